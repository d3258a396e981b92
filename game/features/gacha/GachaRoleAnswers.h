// The calls of the map's and the UI helpers' roles that the gacha feature answers: the lineup
// request, the lineup rows the map badges, a gacha's banner. Every other call of these roles
// gives the neutral answer (the app never routes them here). Main thread only.
#pragma once

#include "game/map/MapRoles.h"
#include "game/ui/UiRoles.h"

namespace gacha {

class GachaMapState final : public maprole::MapFeatureState {
public:
    std::vector<maprole::GachaLineup> getGachaLineups() const override;

    bool isGogoActive() const override { return false; }
    bool isGogoTargetStage(int) const override { return false; }
    int getRainbowChallengeState() const override { return 0; }
    bool isRollingDrawDue() const override { return false; }
    bool hasUnseenQuroOrBackground() const override { return false; }
    bool hasFreeItemOrBoost() const override { return false; }
    bool hasEventBoostList(const std::string&) const override { return false; }
    bool isEventBonusPending() const override { return false; }
    int getQurokatuTicketCount() const override { return 0; }
    int getCurrentNormalStageId() const override { return 0; }
    int getNextPlayableStageId() const override { return 0; }
    bool isDailyMissionLotDue(bool) const override { return false; }
    bool findFestGraceMinutes(const std::string&, int&) const override { return false; }
    int getGogoMedalCount() const override { return 0; }
    int getGogoCourse() const override { return 0; }
    int64_t getGogoEndTime() const override { return 0; }
    bool hasBeginnerMissions() const override { return false; }
    bool isPowerDailyMissionOn() const override { return false; }
    bool findRunningRainbowFlagEvent(int64_t&, int64_t&) const override { return false; }
    bool hasEventButtonReward(int, const std::string&) const override { return false; }
    std::vector<const EventData*> getCurrentEventList() const override { return {}; }
    int getEventMasterDispOrder(const std::string&) const override { return 0; }
    bool findEventPackSaleEnd(const std::string&, int64_t&) const override { return false; }
    int getEventCompletionRate(const std::string&) const override { return 0; }
    int countOpenEventMaps(int&) const override { return 0; }
    std::vector<maprole::HappyLogin> getHappyLogins() const override { return {}; }
    int getFirstRainbowChallengeStageId() const override { return 0; }
    std::string getEventImageBase(const std::string&) const override { return {}; }
    bool hasUndoneEventStartTutorial(const std::string&) const override { return false; }
    bool takeBoardGamePurchasePending() override { return false; }
};

class GachaMapDialogs final : public maprole::MapDialogs {
public:
    // With refresh the last answer's time is forgotten first; done runs after a good answer.
    void requestGachaLineup(bool refresh, const std::function<void()>& done) override;

    BaseDialog* createStageDialog(maprole::StageDialogKind, int) override { return nullptr; }
    BaseDialog* createOptionDialog() override { return nullptr; }
    BaseDialog* createItemFreeListDialog() override { return nullptr; }
    BaseDialog* createEventBoostDialog(const std::string&) override { return nullptr; }
    BaseDialog* createDailyMissionDialog(int) override { return nullptr; }
    BaseDialog* createGiftListDialog() override { return nullptr; }
    BaseDialog* createFeatureDialog(const std::string&, const std::string&) override { return nullptr; }
    BaseDialog* createFestDialog(const std::string&, const std::string&, const maprole::FestDialogArgs&) override
    {
        return nullptr;
    }
    void requestDailyMissionLot(const std::function<void()>&) override { }
    void requestGiftBoxList(const std::function<void()>&) override { }
    void requestRainbowChallengeStage(const std::function<void()>&) override { }
    void requestTutorialLog(int, int, const std::function<void()>&) override { }
    bool requestBoardGameSkipPurchase(const std::function<void(int)>&) override { return false; }
};

class GachaBannerSource final : public uirole::BannerSource {
public:
    // The first banner of the gacha: its cached picture path and end time.
    bool findGachaBanner(int gachaId, std::string& path, long long& endTime) const override;

    bool findBanner(const std::string&, Banner&) const override { return false; }
    bool findActiveNotice(const std::string&, Notice&) const override { return false; }
    std::vector<Notice> activeNoticesWithKey(const std::string&) const override { return {}; }
    bool activeSaleBanner(int, std::string&) const override { return false; }
};

} // namespace gacha
