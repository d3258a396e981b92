// The rewards of a flag-challenge event as missions: each asks for 4 or more flags on one stage
// of the event's map (reward box 2 and up names the stage) or on every stage of it (box 0 or 1).
// One reward or every reached reward is received at a time; received rows keep their place.
// The list closes with 0 when it received something (the map then refreshes its flag box), else 1.
//
// Rows are kept by each dialog; answers after the dialog has gone do nothing. Main thread only.
#pragma once

#include "game/api/EventGetRewardData.h"
#include "game/features/missions/MissionListDialog.h"
#include "game/features/missions/MissionRows.h"

#include <functional>
#include <string>
#include <vector>

class EventRewardMast;

// What a flag-challenge row's goal and state are made of.
struct FlagChallengeRows {
    std::vector<const EventRewardMast*> missionList;
    std::string eventId;
    int mapId = 0;

    bool isReceived(const EventRewardMast& row) const;
    // Every stage of the map at 4 flags (a map without stages never), or the box's stage at 4.
    bool isAchieved(const EventRewardMast& row) const;
    bool isClaimable(const EventRewardMast& row) const { return isAchieved(row) && !isReceived(row); }
    MissionRowState stateOf(const EventRewardMast& row) const;
    // The achievement "done/target": stages of the map at 4 flags of its stages, or 0/1 and 1/1.
    std::pair<int, int> achievement(const EventRewardMast& row) const;
    // Claimable first, then not achieved, then received; each by reward box.
    void sort();
};

class EventFlagChallengeMissionDialog : public MissionListDialog {
public:
    static constexpr int kFlagChallengeType = 33;

    static EventFlagChallengeMissionDialog* create(const std::string& eventId);
    [[nodiscard]] virtual bool initWithEventId(const std::string& eventId);

    std::string getProjectFile() const override { return "ui/ui_area_event_renewal.abp"; }
    std::string getDataKey() const override { return "ui_area_event_renewal"; }
    std::string getAnimePackName() const override { return "anm_dlg_flag_chg"; }
    std::string getAnimationName() const override { return "dlg_s_flag_chg_mission"; }
    void getDialogButtons(std::vector<DialogButton>& entries) const override;
    ListLayer* createTableView() override;
    void close(EResultCode result) override;

    void touchRowButton(std::int64_t index, const std::string& partName) override;
    void reqGetReward(const std::vector<EventGetRewardData>& targets, const std::function<void()>& done);
    void reqGetAllReward();
    void reloadMissionList();

    const FlagChallengeRows& getRows() const { return rows; }
    const std::vector<RewardValue>& getRewardList() const { return rewardList; }
    int getEventSubId() const { return eventSubId; }

protected:
    EventFlagChallengeMissionDialog() = default;
    ~EventFlagChallengeMissionDialog() override = default;

    anim::Player* listPlayer() const;

    std::string eventId;
    int eventSubId = 0;
    bool hasReceived = false;
    std::vector<RewardValue> rewardList;
    FlagChallengeRows rows;
};
