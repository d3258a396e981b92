// The missions that span every area of an event (event types 6, 9 and 15, the last the garden's
// missions with its own project): listed like an area's event missions, in groups or in the old
// format, after the progress answer that opening asks for. One reward or every countable reward
// that still fits the holding limits is received at a time.
//
//   opening -> progress request -> answer: rows, end date, get-all button shown when it would take
//   get button -> (unlimited clover: ask) -> inactive -> reward request -> answer: holdings,
//     received flags, 9100 counts per period group, rows -> reward dialog -> active again
//
// Rows are kept by each dialog; answers after the dialog has gone do nothing. Main thread only.
#pragma once

#include "game/features/missions/EventAreaMissionDialog.h"

class EventAllAreaMissionMast;

// A row of the list: the fields of an area mission row.
using MissionData = EventAreaMissionData;

class AllAreaMissionEventDialog : public MissionListDialog {
public:
    static constexpr int kKimagureType = 6;
    static constexpr int kArtEventType = 9;
    static constexpr int kGardenType = 15;

    static AllAreaMissionEventDialog* create(const std::string& eventId, int eventType);
    [[nodiscard]] virtual bool initWithEventId(const std::string& eventId, int eventType);

    std::string getProjectFile() const override;
    std::string getDataKey() const override;
    std::string getAnimePackName() const override;
    std::string getAnimationName() const override;
    virtual std::string getListPartName() const;
    ListLayer* createTableView() override;
    void opened() override;

    void touchRowButton(std::int64_t index, const std::string& partName) override;
    void getOneReward(const MissionData& row);
    // True when get-all would take a mission; unless only checking it also asks and receives.
    bool reqGetAllReward(bool checkOnly);
    void reqGetReward(const std::vector<int>& ids, const std::function<void()>& done);
    void reloadMissionList();
    void applyReceivedRewards(const std::vector<int>& ids);

    const EventAreaMissionRows& getRows() const { return rows; }
    const std::vector<RewardValue>& getRewardList() const { return rewardList; }
    const std::string& getArtEventId() const { return artEventId; }
    int getEventType() const { return eventType; }

protected:
    AllAreaMissionEventDialog() = default;
    ~AllAreaMissionEventDialog() override = default;

    anim::Player* listPlayer() const;
    void onProgressAnswer();

    std::string eventId;
    int eventType = 0;
    std::string artEventId;
    std::vector<RewardValue> rewardList;
    EventAreaMissionRows rows;
};
