// The point rewards of a point event (event data of kind 2 or 3) as missions: each row asks for
// a number of event points. One reward, or every reached reward, is received at a time; after
// the event's end, rows never reached show as failed.
//
//   get button -> (unlimited clover: ask) -> inactive -> reward request -> answer: held
//     counters, rows received (received now for this answer's) -> reward dialog -> active again
//
// Rows are kept by each dialog; answers after the dialog has gone do nothing. Main thread only.
#pragma once

#include "game/api/EventGetRewardData.h"
#include "game/features/missions/MissionListDialog.h"
#include "game/features/missions/MissionRows.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

// One reward row of a point event (or of a craft event's point kinds).
struct EventRewardData {
    int eventSubId = 0;
    int rewardBoxId = 0;
    int index = 0;
    std::string eventText;
    int currentPoint = 0;
    int needPoint = 0;
    int commodityId = 0;
    int amount = 0;
    int paramId = 0;
    int isReceived = 0;

    bool isAchieved() const { return currentPoint >= needPoint; }
    bool isClaimable() const { return isReceived == 0 && isAchieved(); }
    EventGetRewardData key() const { return EventGetRewardData(eventSubId, rewardBoxId, index); }
};

// The rows of one dialog; an empty entry 0 stands for "every reward received".
struct EventRewardRows {
    std::vector<std::optional<EventRewardData>> missionList;
    std::vector<EventGetRewardData> receivedNowRewards;
    bool isEventOver = false;
    bool isAllReceived = false;

    bool isReceivedNow(const EventRewardData& row) const;
    bool isDone(const EventRewardData& row) const { return row.isReceived != 0 && !isReceivedNow(row); }
    MissionRowState stateOf(const EventRewardData& row) const;
    // Claimable and received now, then not reached, then done; `allReceived` puts the complete
    // row on top.
    void sort(bool allReceived);
};

class EventData;

class MissionEventDialog : public MissionListDialog {
public:
    static MissionEventDialog* create(const std::string& eventId);
    [[nodiscard]] virtual bool initWithEventId(const std::string& eventId);

    std::string getProjectFile() const override { return "ui/ui_menu_mission.abp"; }
    std::string getDataKey() const override { return "ui_menu_mission"; }
    std::string getAnimePackName() const override { return "anm_dlg_mission_event"; }
    std::string getAnimationName() const override { return "dlg_mission_event"; }
    ListLayer* createTableView() override;

    void touchRowButton(std::int64_t index, const std::string& partName) override;
    void getOneReward(const EventRewardData& row);
    void reqGetReward(const std::vector<EventGetRewardData>& targets, const std::function<void()>& done);
    void reqGetAllReward();
    void buildRewardList();
    void reloadRewardList();

    const EventRewardRows& getRows() const { return rows; }
    const std::vector<RewardValue>& getRewardList() const { return rewardList; }

protected:
    MissionEventDialog() = default;
    ~MissionEventDialog() override = default;

    anim::Player* pagePlayer() const;
    // The event's point data: kind 2, else kind 3; null without either.
    const EventData* pointEvent() const;
    void applyReceived(const std::vector<EventGetRewardData>& targets);

    std::string eventId;
    std::vector<RewardValue> rewardList;
    EventRewardRows rows;
};
