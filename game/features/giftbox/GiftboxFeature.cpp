#include "game/features/giftbox/GiftboxFeature.h"

#include "engine/core/CCLog.h"
#include "game/api/NoticeInfo.h"
#include "game/features/giftbox/GiftListDialog.h"
#include "game/features/giftbox/LoginBonusDialog.h"
#include "game/map/MapChainRoles.h"
#include "game/map/MapRoles.h"
#include "game/ui/CommonUtil.h"
#include "game/ui/FeatureDirectory.h"
#include "game/ui/UiFrameRoles.h"

#include <charconv>
#include <memory>

namespace {

// The map's notice calls this feature answers; the others are never routed here.
class GiftboxNotices final : public maprole::MapNotices {
public:
    void requestNoticeData(const std::function<void()>& done) override { done(); }
    bool isLoginBonusPending() const override
    {
        const NoticeInfo* notices = NoticeInfo::getInstance();
        return notices != nullptr && notices->loginBonusGetFlag;
    }
    void showLoginBonusDialogs(BaseWnd* window, const std::function<void()>& done) override
    {
        LoginBonusDialog::dispLoginBonusDialogs(window, done, false, false);
    }
    bool isFirstStageCleared() const override { return false; }
    bool isDailyMissionComplete(bool) const override { return false; }
    bool takeJustAchievedDailyMission(int64_t&) override { return false; }
    BaseDialog* createAchievedDailyMissionDialog(int, int64_t) override { return nullptr; }
    bool hasPowerDailyMissionAchievement() const override { return false; }
    BaseDialog* createPowerDailyMissionAchievementDialog() override { return nullptr; }
    std::vector<std::string> getPackNoticeIds() const override { return {}; }
    BaseDialog* createPackNewsDialog(const std::string&) override { return nullptr; }
    void clearAnnounceNodes() override { }
};

// The map's state calls this feature answers: the happy login buttons. The others are never
// routed here.
class GiftboxMapState final : public maprole::MapFeatureState {
public:
    // One button per pending event login bonus (not the daily, its total or the comeback).
    std::vector<maprole::HappyLogin> getHappyLogins() const override
    {
        std::vector<maprole::HappyLogin> logins;
        const NoticeInfo* notices = NoticeInfo::getInstance();
        if (notices != nullptr)
            for (const LoginBonusData& data : notices->loginBonuses)
                if (data.loginBonusType != 1 && data.loginBonusType != 2 && data.loginBonusType != 3)
                    logins.push_back({ data.resourceId, data.loginBonusId, data.beginDate, data.endDate });
        return logins;
    }
    bool isGogoActive() const override { return false; }
    bool isGogoTargetStage(int) const override { return false; }
    int getRainbowChallengeState() const override { return 0; }
    bool isRollingDrawDue() const override { return false; }
    std::vector<maprole::GachaLineup> getGachaLineups() const override { return {}; }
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
    int getFirstRainbowChallengeStageId() const override { return 0; }
    std::string getEventImageBase(const std::string&) const override { return {}; }
    bool hasUndoneEventStartTutorial(const std::string&) const override { return false; }
    bool takeBoardGamePurchasePending() override { return false; }
};

// A whole-number argument given as a number or as its decimal text; unreadable is 0.
int intArgument(const engine::ValueMap& args, const char* key)
{
    const auto found = args.find(key);
    if (found == args.end())
        return 0;
    if (found->second.getType() != engine::Value::Type::STRING)
        return found->second.asInt();
    const std::string text = found->second.asString();
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() ? value : 0;
}

// The happy sheet of one login bonus, opened again from its map button: without stamping.
class HappySheetOpener {
public:
    static BaseDialog* make(const engine::ValueMap& args)
    {
        // The map names the bonus in its event-id argument.
        const int id = intArgument(args, args.count("loginBonusId") != 0 ? "loginBonusId" : "eventId");
        // The map opens the returned sheet itself.
        LoginBonusDialog::prepareHappySheet();
        return EventLoginBonusDialog::create(id);
    }
};

} // namespace

void registerGiftboxFeature(feature::FeatureHost& host)
{
    host.registerDialog("GiftListDialog", [](const engine::ValueMap&) { return GiftListDialog::create(); });
    host.registerDialog("LoginBonusDialog", &HappySheetOpener::make);
    GiftboxNotices& notices = host.keep(std::make_unique<GiftboxNotices>());
    host.answer<maprole::MapNotices>(&notices, { "isLoginBonusPending", "showLoginBonusDialogs" });
    GiftboxMapState& state = host.keep(std::make_unique<GiftboxMapState>());
    host.answer<maprole::MapFeatureState>(&state, { "getHappyLogins" });
}
