/*
 * Connects the notice data to the rest of the game. Three role objects, for the ticker, the map's
 * daily request and the banners, forward to the one NoticeInfo holder and keep no state
 * themselves, so what one call writives there a later call of another can read. The holder is
 * fetched anew at each call and may be null: reads then give a neutral value and writes are
 * dropped. The dialogs are registered by name, with factories that take their arguments from a
 * value map.
 */
#include "game/features/notices/NoticesFeature.h"

#include "anim/ResourceManager.h"
#include "game/api/EventInfo.h"
#include "game/api/GameData.h"
#include "game/api/GameInfo.h"
#include "game/api/NoticeInfo.h"
#include "game/features/notices/AdminMessageDialogs.h"
#include "game/features/notices/RecommendAndOfferDialogs.h"
#include "game/map/MapChainRoles.h"
#include "game/map/MapNeutralRoles.h"
#include "game/ui/BannerDialogs.h"
#include "game/ui/FeatureDirectory.h"
#include "game/ui/UiFrameRoles.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

NoticeInfo* notices()
{
    return NoticeInfo::getInstance();
}

// The ticker's queue and texts. The maintenance time stays with the app's router.
class TickerBoard final : public uirole::NoticeBoard {
public:
    long long getMaintenanceTime() const override { return notices() ? notices()->getMaintenanceStartTime() : 0; }
    void setMaintenanceTime(long long ms) override
    {
        if (notices())
            notices()->setMaintenanceStartTime(ms);
    }
    // Without the holder the answer is -1, not 0, so it can't be taken for zero minutes.
    int getMaintenanceLastMinutes() const override { return notices() ? notices()->getMaintenanceNoticeMinutes() : -1; }
    void setMaintenanceLastMinutes(int minutes) override
    {
        if (notices())
            notices()->setMaintenanceNoticeMinutes(minutes);
    }
    void pushAnnounce(int type, const std::string& text) override
    {
        if (notices())
            notices()->pushAnnounce(type, text);
    }
    // Copies the front entry out and leaves it queued; popAnnounce removes it. With an empty queue
    // or no holder it returns false and out keeps its old content.
    bool frontAnnounce(uirole::Announcement& out) const override
    {
        const AnnounceData* front = notices() ? notices()->getFrontAnnounce() : nullptr;
        if (front == nullptr)
            return false;
        out.type = front->type;
        out.text = front->text;
        return true;
    }
    void popAnnounce() override
    {
        if (notices())
            notices()->popAnnounce();
    }
    // This text and the two below come from static functions, so they need no holder and no null
    // test.
    std::string makeSaleEndText(int saleTarget, int campaignType, int hours) const override
    {
        return NoticeInfo::getSaleAnnounceText(saleTarget, campaignType, hours);
    }
    std::string makePackEndText(const std::string& productId, int hours) const override
    {
        return NoticeInfo::getPackSaleAnnounceText(productId, hours);
    }
    std::string makeGachaLimitText(int hours) const override { return NoticeInfo::getLimitSaleAnnounceText(hours); }
};

// The map's daily notice request and whether it brought a login bonus; the other calls are
// other features'.
class DailyNotices final : public maprole::NeutralMapNotices {
public:
    // Each window owns the tickers it plays and stops them when it goes; nothing is held here.
    void clearAnnounceNodes() override { }
    // Calls done on both paths: at once without a holder, otherwise when the request answers,
    // whatever its result flag says. A caller that waits for done therefore goes on after a failed
    // request too.
    void requestNoticeData(const std::function<void()>& done) override
    {
        NoticeInfo* holder = notices();
        if (holder == nullptr) {
            if (done)
                done();
            return;
        }
        // The callback is captured by copy, since the reference passed in may be gone by the time
        // the answer arrives.
        holder->reqNoticeData([done](bool) {
            if (done)
                done();
        });
    }
    bool isLoginBonusPending() const override
    {
        const NoticeInfo* holder = notices();
        // Both conditions are needed: a set flag with an empty bonus list counts as nothing
        // pending.
        return holder != nullptr && holder->loginBonusGetFlag && !holder->loginBonuses.empty();
    }
    // Shows nothing and calls done at once, so a chain waiting on it isn't held up.
    void showLoginBonusDialogs(BaseWnd*, const std::function<void()>& done) override
    {
        if (done)
            done();
    }
};

// The news banners, the gacha banners active now and the resource base, for banners and pages.
// A banner's key is its picture address.
class NoticeBanners final : public uirole::NeutralBannerSource {
public:
    // Writes to out only after a match; on false the caller's banner is unchanged.
    bool findBanner(const std::string& imagePath, Banner& out) const override
    {
        const BannerData* found = notices() ? notices()->findInfoBannerByImagePath(imagePath) : nullptr;
        if (found == nullptr)
            return false;
        out.key = found->bannerUrl;
        out.dateText = found->bannerText;
        out.endTime = found->indexEndDate;
        return true;
    }
    bool findActiveNotice(const std::string& imagePath, Notice& out) const override
    {
        // Held by value, unlike the news banner's pointer above, so the result doesn't depend on
        // the holder's list staying as it is.
        const std::optional<GachaBannerData> found
            = notices() ? notices()->findActiveGachaBannerByImagePath(imagePath) : std::nullopt;
        if (!found)
            return false;
        out = noticeOf(*found);
        return true;
    }
    // Several active banners can share one key, so every match is returned, in the holder's order;
    // the result is empty when none matches.
    std::vector<Notice> activeNoticesWithKey(const std::string& key) const override
    {
        std::vector<Notice> out;
        if (notices() != nullptr)
            for (const GachaBannerData& banner : notices()->getActiveGachaBanners())
                if (banner.bannerUrl == key)
                    out.push_back(noticeOf(banner));
        return out;
    }
    // The list is refreshed from the banners held whenever it is shown.
    std::vector<NewsBanner> newsBanners() const override
    {
        std::vector<NewsBanner> out;
        NoticeInfo* holder = notices();
        if (holder == nullptr)
            return out;
        // Must come before the banners are read, so that the list reflects the refresh. It changes
        // the shared holder although this method is const.
        holder->updateActiveInfoBanners();
        // The values are matched to the fields of NewsBanner by position; two texts swapped here
        // would still compile.
        for (const BannerData& banner : holder->getIndexBanners())
            out.push_back({ banner.infoBannerNo, banner.bannerText, banner.bannerUrl, banner.bannerImagePath,
                banner.popUpUrl, banner.linkUrl, banner.bannerType });
        return out;
    }
    std::string resourceBaseUrl() const override { return GameInfo::getResourceUrl(); }

private:
    // The one conversion for both the single lookup and the list by key, so the two give the same
    // fields. These too go by position.
    static Notice noticeOf(const GachaBannerData& banner)
    {
        return { banner.gachaType, banner.bannerUrl, banner.endDate };
    }
};

// A missing key gives an empty string, so callers can't tell it from an empty argument; the
// factories below rely on this for their defaults.
std::string textArg(const engine::ValueMap& args, const char* key)
{
    const auto found = args.find(key);
    return found != args.end() ? found->second.asString() : std::string();
}

// A missing key gives 0, the same as an argument of 0.
int intArg(const engine::ValueMap& args, const char* key)
{
    const auto found = args.find(key);
    return found != args.end() ? found->second.asInt() : 0;
}

// Arguments "infoBannerNo", "popUpUrl", "linkUrl", "bannerText", "bannerType"; or "eventId", whose
// news banner (page "bn_<id>_02_news_l_rel.png") is looked up; null when there is none.
BaseDialog* createBannerPopup(const engine::ValueMap& args)
{
    // The presence of the key decides, not its text: with an empty "popUpUrl" the arguments are
    // still used as given and "eventId" is not looked at.
    if (args.count("popUpUrl") != 0)
        return BannerPopupDialog::create(intArg(args, "infoBannerNo"), textArg(args, "popUpUrl"),
            textArg(args, "linkUrl"), textArg(args, "bannerText"), intArg(args, "bannerType"));
    const std::string eventId = textArg(args, "eventId");
    // The event id "12" searches for "bn_12_02_news_l_rel.png". An empty id is ruled out first, as
    // it would search for a page name without an id.
    const BannerData* banner = notices() != nullptr && !eventId.empty()
        ? notices()->findInfoBannerContainingPopUpUrl("bn_" + eventId + "_02_news_l_rel.png")
        : nullptr;
    if (banner == nullptr)
        return nullptr;
    return BannerPopupDialog::create(
        banner->infoBannerNo, banner->popUpUrl, banner->linkUrl, banner->bannerText, banner->bannerType);
}

// Arguments "dataKey" and "animeKey"; without them (the stage dialog's fest bonus) the bonus
// explanation. The project of the key is loaded when it is not yet.
BaseDialog* createEventDetail(const engine::ValueMap& args)
{
    std::string dataKey = textArg(args, "dataKey");
    std::string animeKey = textArg(args, "animeKey");
    // Only the animation key is tested. Both keys are then replaced together, so a "dataKey"
    // passed alone is dropped and never paired with the default animation.
    if (animeKey.empty()) {
        dataKey = "ui_menu_option";
        animeKey = "set_tuto_bonus/set_tuto_bonus";
    }
    anim::ResourceManager* registry = anim::ResourceManager::getInstance();
    // Done before the dialog is created from these keys. The key "ui_menu_option" loads
    // "ui/ui_menu_option.abp"; a project already registered isn't added again, and an empty key
    // loads nothing.
    if (!dataKey.empty() && !registry->isDataKeyExists(dataKey))
        registry->addData("ui/" + dataKey + ".abp");
    EventDetailDialog* dialog = EventDetailDialog::create(dataKey, animeKey);
    if (dialog == nullptr)
        return nullptr;
    // The event id and the boost ids are set after create, so code run during creation doesn't see
    // them yet. Without the game or event data the dialog keeps its initial values.
    if (const GameData* game = GameData::getInstance())
        dialog->eventId = game->getEventId();
    if (const EventInfo* events = EventInfo::getInstance())
        for (int slot = 1; slot <= 2; ++slot)
            dialog->boostQuroIds[slot - 1] = events->getFestBoostQuroId(slot, true);
    return dialog;
}

} // namespace

void registerNoticesFeature(feature::FeatureHost& host)
{
    // The host takes ownership and gives back a reference, whose address is then registered; a
    // local object would be gone when this function returns.
    TickerBoard& board = host.keep(std::make_unique<TickerBoard>());
    // The names leave out the board's four maintenance calls, although the class implements them.
    // A newly offered call needs its name here as well as its override.
    host.answer<uirole::NoticeBoard>(&board,
        { "pushAnnounce", "frontAnnounce", "popAnnounce", "makeSaleEndText", "makePackEndText", "makeGachaLimitText" });
    DailyNotices& daily = host.keep(std::make_unique<DailyNotices>());
    // showLoginBonusDialogs is not among the names, as this feature only reports whether a bonus
    // is pending.
    host.answer<maprole::MapNotices>(&daily, { "requestNoticeData", "isLoginBonusPending", "clearAnnounceNodes" });
    NoticeBanners& banners = host.keep(std::make_unique<NoticeBanners>());
    host.answer<uirole::BannerSource>(
        &banners, { "findBanner", "findActiveNotice", "activeNoticesWithKey", "newsBanners", "resourceBaseUrl" });
    host.registerDialog("BannerPopupDialog", createBannerPopup);
    // Argument "messageGroupSeq".
    host.registerDialog("AdminMessagePopupDialog", [](const engine::ValueMap& args) -> BaseDialog* {
        // Without the argument the group number is 0, and the list is empty if no message has it.
        return AdminMessagePopupDialog::create(intArg(args, "messageGroupSeq"));
    });
    // Arguments "eventId" and "imageName" (empty: the event's own picture).
    host.registerDialog("BannerEventDialog", [](const engine::ValueMap& args) -> BaseDialog* {
        return BannerEventDialog::create(textArg(args, "eventId"), textArg(args, "imageName"));
    });
    host.registerDialog("EventDetailDialog", createEventDetail);
    // Takes the value map only to fit the factory signature; the dialog gets no arguments.
    host.registerDialog("RecommendDialog", [](const engine::ValueMap&) { return RecommendDialog::create(); });
    // Argument "url": the offerwall's address (empty: no page).
    host.registerDialog(
        "GreeAdsDialog", [](const engine::ValueMap& args) { return GreeAdsDialog::create(textArg(args, "url")); });
}
