#include "game/features/giftbox/GiftboxFeature.h"

#include "engine/core/CCLog.h"
#include "game/api/NoticeInfo.h"
#include "game/features/giftbox/GiftListDialog.h"
#include "game/features/giftbox/LoginBonusDialog.h"
#include "game/map/MapChainRoles.h"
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
}
