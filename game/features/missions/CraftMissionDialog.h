// The craft event's point rewards as missions: two lists on one page (the point kinds 20 and 19
// of the event), each row asking for points and giving one reward. One reward from its row, or
// every claimable reward of a countable commodity of both lists at once. The event-ended codes
// (12019, 12020, 10902) open the event-ended dialog and change nothing. Rows are kept by each
// dialog. Main thread only.
#pragma once

#include "game/features/missions/MissionEventDialog.h"

#include <array>

struct CraftMissionRows {
    // List 0: kind 20; list 1: kind 19. An empty entry 0 stands for "every reward received".
    std::array<std::vector<std::optional<EventRewardData>>, 2> lists;
    std::array<bool, 2> isAllReceived { false, false };
    bool isEventOver = false;

    MissionRowState stateOf(const EventRewardData& row) const;
    // Claimable first, then not reached, then received; the complete row on top when all are received.
    static void sort(std::vector<std::optional<EventRewardData>>& list, bool& allReceived);
};

class CraftMissionDialog : public MissionListDialog {
public:
    static constexpr int kCraftType = 18;

    static CraftMissionDialog* create();
    [[nodiscard]] bool init() override;

    std::string getProjectFile() const override { return "ui/ui_menu_craft_wnd.abp"; }
    std::string getDataKey() const override { return "ui_menu_craft_wnd"; }
    std::string getAnimePackName() const override { return "anm_dlg_craft_menu_mission"; }
    std::string getAnimationName() const override { return "dlg_craft_menu_mission"; }
    void getDialogButtons(std::vector<DialogButton>&) const override { }
    // The two lists are made on the page, not through the single-list hook.
    ListLayer* createTableView() override { return nullptr; }
    void tableCellTouched(engine::extension::TableView* table, engine::extension::TableViewCell* cell) override;
    void touchRowButton(std::int64_t, const std::string&) override { }
    void scrollViewDidScroll(engine::extension::ScrollView* view) override;

    void initButton(anim::Player* page);
    void touchRow(int list, std::int64_t index, const std::string& partName);
    void reqGetAllReward();
    void buildMissionList(int kind);
    void applyGotRewards(const std::vector<EventGetRewardData>& targets);

    const CraftMissionRows& getRows() const { return rows; }
    const std::vector<RewardValue>& getRewardList() const { return rewardList; }
    const std::string& getEventId() const { return eventId; }
    ListLayer* getTable(int list) const { return tables[static_cast<size_t>(list)]; }

protected:
    CraftMissionDialog() = default;
    ~CraftMissionDialog() override = default;

    anim::Player* pagePlayer() const;
    void request(const std::vector<EventGetRewardData>& targets, const std::function<void()>& done);

    std::string eventId;
    std::int64_t endDate = 0;
    std::array<ListLayer*, 2> tables { nullptr, nullptr };
    std::array<ScrollBarView*, 2> scrollBars { nullptr, nullptr };
    std::vector<RewardValue> rewardList;
    CraftMissionRows rows;
};
