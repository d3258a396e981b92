#include "game/features/giftbox/GiftboxFeature.h"

#include "engine/core/CCLog.h"
#include "game/api/NoticeInfo.h"
#include "game/features/giftbox/GiftListDialog.h"
#include "game/features/giftbox/LoginBonusDialog.h"
#include "game/map/MapChainRoles.h"
#include "game/map/MapNeutralRoles.h"
#include "game/ui/CommonUtil.h"
#include "game/ui/FeatureDirectory.h"
#include "game/ui/UiFrameRoles.h"

#include <charconv>
#include <memory>

namespace {

// The map's notice calls this feature answers; the others are never routed here.
class GiftboxNotices final : public maprole::NeutralMapNotices {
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
};

// The map's state calls this feature answers: the happy login buttons. The others are never
// routed here.
class GiftboxMapState final : public maprole::NeutralMapFeatureState {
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
