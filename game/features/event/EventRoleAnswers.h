// What the event state answers of the roles the map and the reward helpers declare. Main thread.
#pragma once

#include "game/map/MapChainRoles.h"
#include "game/map/MapNeutralRoles.h"
#include "game/ui/UiRoles.h"

namespace eventfeature {

// The map's questions about events; the other calls of the role answer neutrally (their
// features answer them).
class EventMapState final : public maprole::NeutralMapFeatureState {
public:
    int getRainbowChallengeState() const override;
    bool isRollingDrawDue() const override;
    bool hasEventBoostList(const std::string& eventId) const override;
    bool isEventBonusPending() const override;
    bool findFestGraceMinutes(const std::string& eventId, int& minutes) const override;
    bool findRunningRainbowFlagEvent(int64_t& startTime, int64_t& endTime) const override;
    bool hasEventButtonReward(int kind, const std::string& eventId) const override;
    std::vector<const EventData*> getCurrentEventList() const override;
    int getEventMasterDispOrder(const std::string& eventId) const override;
    int getEventCompletionRate(const std::string& eventId) const override;
    int countOpenEventMaps(int& complete) const override;
    int getFirstRainbowChallengeStageId() const override;
    std::string getEventImageBase(const std::string& eventId) const override;
};

class EventMapReturn final : public maprole::NeutralMapReturn {
public:
    // (intro, loop) of an event with music of its own, or (loop); empty for the others.
    std::vector<int> getEventMapBgm(const std::string& eventId) const override;
    bool hasGreatFlagEntry(const std::string& eventId) const override;
};

class EventMapDialogs final : public maprole::NeutralMapDialogs {
public:
    // Once per rainbow-flag period; done runs at once when the period's stage is known.
    void requestRainbowChallengeStage(const std::function<void()>& done) override;
};

class EventMapRolling final : public maprole::MapRolling {
public:
    std::vector<int> getSelectedQuroIds() const override { return {}; }
    void clearScoreUpQuro() override { }
    void requestDrawLots(const std::function<void()>& done) override;
    std::vector<Result> getResults() const override;
    int getSkillLane() const override;
    void sendTutorialLog(int) override { }
    BaseDialog* createResultDialog(int index) override;
    engine::Node* createQuroAnime(const std::string&, int) override { return nullptr; }
};

// The fest's ranking rewards and the event reward rows; the craft calls are the craft's.
class EventRewardRows final : public uirole::EventRewards {
public:
    bool hasFesRankingRewards(const std::string& eventId) const override;
    std::vector<RankingReward> getFesRankingRewardList(
        const std::string& eventId, int rewardType, int fesTermId, int tier) const override;
    std::vector<RankingReward> getFesLuckyRewardList(const std::string& eventId, int fesTermId) const override;
    int getCurrentFestTermId() const override;
    bool getEventRewardList(const std::string& eventId, std::vector<Reward>& out) const override;
    bool hasCraftEvent(const std::string&) const override { return false; }
    std::vector<RankingReward> getCraftRankingRewardList(const std::string&, int, int) const override { return {}; }
};

} // namespace eventfeature
