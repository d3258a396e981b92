// What the event state answers of the roles the map and the reward helpers declare. Main thread.
#pragma once

#include "game/map/MapChainRoles.h"
#include "game/map/MapRoles.h"
#include "game/ui/UiRoles.h"

namespace eventfeature {

// The map's questions about events; the other calls of the role answer neutrally (their
// features answer them).
class EventMapState final : public maprole::MapFeatureState {
public:
    bool isGogoActive() const override { return false; }
    bool isGogoTargetStage(int) const override { return false; }
    int getRainbowChallengeState() const override;
    bool isRollingDrawDue() const override;
    std::vector<maprole::GachaLineup> getGachaLineups() const override { return {}; }
    bool hasUnseenQuroOrBackground() const override { return false; }
    bool hasFreeItemOrBoost() const override { return false; }
    bool hasEventBoostList(const std::string& eventId) const override;
    bool isEventBonusPending() const override;
    int getQurokatuTicketCount() const override { return 0; }
    int getCurrentNormalStageId() const override { return 0; }
    int getNextPlayableStageId() const override { return 0; }
    bool isDailyMissionLotDue(bool) const override { return false; }
    bool findFestGraceMinutes(const std::string& eventId, int& minutes) const override;
    int getGogoMedalCount() const override { return 0; }
    int getGogoCourse() const override { return 0; }
    int64_t getGogoEndTime() const override { return 0; }
    bool hasBeginnerMissions() const override { return false; }
    bool isPowerDailyMissionOn() const override { return false; }
    bool findRunningRainbowFlagEvent(int64_t& startTime, int64_t& endTime) const override;
    bool hasEventButtonReward(int kind, const std::string& eventId) const override;
    std::vector<const EventData*> getCurrentEventList() const override;
    int getEventMasterDispOrder(const std::string& eventId) const override;
    bool findEventPackSaleEnd(const std::string&, int64_t&) const override { return false; }
    int getEventCompletionRate(const std::string& eventId) const override;
    int countOpenEventMaps(int& complete) const override;
    std::vector<maprole::HappyLogin> getHappyLogins() const override { return {}; }
    int getFirstRainbowChallengeStageId() const override;
    std::string getEventImageBase(const std::string& eventId) const override;
    bool hasUndoneEventStartTutorial(const std::string&) const override { return false; }
    bool takeBoardGamePurchasePending() override { return false; }
};

class EventMapReturn final : public maprole::MapReturn {
public:
    void playBgm(int, bool) override { }
    void playBgmWithIntro(int, int) override { }
    // (intro, loop) of an event with music of its own, or (loop); empty for the others.
    std::vector<int> getEventMapBgm(const std::string& eventId) const override;
    bool isDojoRankChanged() const override { return false; }
    BaseDialog* createResultDialog(int) override { return nullptr; }
    BaseDialog* createDinnerChallengeClearDialog(int) override { return nullptr; }
    BaseDialog* createGreatFlagDialog() override { return nullptr; }
    int countNewlyClearedDinnerChallenges() const override { return 0; }
    void setTouchEffectPassThrough(bool) override { }
    bool findNextStage(int, maprole::NextStage&) const override { return false; }
    bool isStageOpen(int) const override { return false; }
    int getBoardGameNextStageId() const override { return 0; }
    int getTrialMapId() const override { return 0; }
    int findTrialStageNo(int) const override { return 0; }
    bool isMapAllFlagged(int, int) const override { return false; }
    bool isMapUnlocked(int) const override { return false; }
    bool hasGreatFlagEntry(const std::string& eventId) const override;
};

class EventMapDialogs final : public maprole::MapDialogs {
public:
    BaseDialog* createStageDialog(maprole::StageDialogKind, int) override { return nullptr; }
    BaseDialog* createOptionDialog() override { return nullptr; }
    BaseDialog* createItemFreeListDialog() override { return nullptr; }
    BaseDialog* createEventBoostDialog(const std::string&) override { return nullptr; }
    BaseDialog* createDailyMissionDialog(int) override { return nullptr; }
    BaseDialog* createGiftListDialog() override { return nullptr; }
    BaseDialog* createFeatureDialog(const std::string&, const std::string&) override { return nullptr; }
    void requestDailyMissionLot(const std::function<void()>&) override { }
    void requestGiftBoxList(const std::function<void()>&) override { }
    // Once per rainbow-flag period; done runs at once when the period's stage is known.
    void requestRainbowChallengeStage(const std::function<void()>& done) override;
    void requestGachaLineup(bool, const std::function<void()>&) override { }
    void requestTutorialLog(int, int, const std::function<void()>&) override { }
    bool requestBoardGameSkipPurchase(const std::function<void(int)>&) override { return false; }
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
