/*
 * Holds the registered object of each basic UI role (clock, texts, platform, images and others)
 * and falls back to a built-in one while its pointer is null. Accessors look at the pointer on
 * every call, so a registration takes effect at the next call and null brings the fallback back.
 * The flow and icon services have no fallback: their accessors return pointers that may be null.
 * The setters store the pointer without taking ownership, so the object must stay alive while
 * registered.
 */
#include "game/ui/UiRoles.h"
#include "game/ui/StandInLog.h"

#include "engine/core/CCClock.h"
#include "engine/core/CCLog.h"
#include "engine/director/CCDirector.h"
#include "engine/director/CCEventDispatcher.h"
#include "engine/platform/CCApplication.h"
#include "engine/renderer/CCTextureCache.h"
#include "game/ui/CommonUtil.h"
#include "game/ui/EventNames.h"
#include "game/ui/ExternalImageResult.h"

#include <sys/utsname.h>

namespace uirole {
namespace {

// Gives the device's time in milliseconds but denies having a server time. Code that must not
// depend on the device's clock has to ask hasServerTime first, since getServerTime answers either
// way.
class DeviceClock final : public ServerClock {
public:
    bool hasServerTime() const override { return false; }
    long long getServerTime() const override { return engine::Clock::getInstance()->systemMilliseconds(); }
};

// Every lookup succeeds by returning its own key: getText("title") gives "title", so a label shows
// the key rather than staying blank.
class KeyTexts final : public TextSource {
public:
    int getLanguage() const override { return 11; }
    int getLangId() const override { return 1; }
    std::string getText(const std::string& key) const override { return key; }
};

class NoReports final : public ErrorReporter {
public:
    void sendErrorReport(const std::string&) override { }
};

// The player id is empty and the box gacha time is 0 for every argument; neither call is logged.
class NoPlayer final : public PlayerState {
public:
    std::string getPlayerId() const override { return {}; }
    long long getBoxGachaTime(int) const override { return 0; }
};

// Answers the platform questions from uname and sends addresses through the engine's application
// object.
class LinuxBridge final : public PlatformBridge {
public:
    std::string getSystemVersion() const override
    {
        uirole::logStandIn("PlatformBridge", "getSystemVersion");
        utsname name {};
        // uname returns 0 on success; on failure the version is an empty string, so callers must
        // accept one.
        return uname(&name) == 0 ? std::string(name.release) : std::string();
    }
    std::string getDeviceModelName() const override
    {
        uirole::logStandIn("PlatformBridge", "getDeviceModelName");
        utsname name {};
        // Joins system name and machine, for example "Linux x86_64". The first part is wrapped in
        // std::string because two char arrays cannot be added with +. If uname fails, the plain
        // system name is the answer.
        return uname(&name) == 0 ? std::string(name.sysname) + " " + name.machine : std::string("Linux");
    }
    std::string getAppVersion() const override
    {
        uirole::logStandIn("PlatformBridge", "getAppVersion");
        return "1.1.1";
    }
    bool openUrl(const std::string& url) override
    {
        uirole::logStandIn("PlatformBridge", "openUrl");
        // The application may not exist yet; then the address is only reported as not opened.
        // Otherwise the result is whatever openURL returns.
        if (engine::Application* app = engine::Application::getInstance())
            return app->openURL(url);
        engine::log("openUrl: no application to open an address");
        return false;
    }
    // No web engine here: the address goes out as any other.
    void openInAppBrowser(const std::string& url) override
    {
        // openUrl logs as well, so one call here passes two method names to logStandIn. Its result
        // is dropped because this method has none to give.
        uirole::logStandIn("PlatformBridge", "openInAppBrowser");
        (void)openUrl(url);
    }
    void showLeaderboard(const std::string&) override { uirole::logStandIn("PlatformBridge", "showLeaderboard"); }
};

// Answers from the texture cache alone: a picture not there is reported as failed.
class CacheOnlyFetcher final : public ImageFetcher {
public:
    void getExternalImage(const std::string& url, bool) override
    {
        uirole::logStandIn("ImageFetcher", "getExternalImage");
        ExternalImageResult result;
        // The cache is searched under the hash of the address, not the address itself, so a
        // texture is found only if it was stored under this same key.
        result.key = CommonUtil::hashString(url);
        engine::Director* director = engine::Director::getInstance();
        // The cache pointer is tested before the lookup; without a cache the picture counts as
        // failed, just like one that is not stored.
        result.succeeded = director->getTextureCache() && director->getTextureCache()->getTextureForKey(result.key);
        // The event carries the address of a local variable, so listeners must copy what they need
        // and not keep the pointer. The outcome is sent for failures too, so a waiting listener
        // gets its answer in both cases.
        director->getEventDispatcher()->dispatchCustomEvent(eventname::ExternalImageDownloaded, &result);
    }
};

// Finds no banner or notice. The output arguments are not written, so callers may use them only
// after a true result.
class NoBanners final : public BannerSource {
public:
    bool findBanner(const std::string&, Banner&) const override
    {
        uirole::logStandIn("BannerSource", "findBanner");
        return false;
    }
    bool findActiveNotice(const std::string&, Notice&) const override
    {
        uirole::logStandIn("BannerSource", "findActiveNotice");
        return false;
    }
    std::vector<Notice> activeNoticesWithKey(const std::string&) const override
    {
        uirole::logStandIn("BannerSource", "activeNoticesWithKey");
        return {};
    }
    bool activeSaleBanner(int, std::string&) const override
    {
        uirole::logStandIn("BannerSource", "activeSaleBanner");
        return false;
    }
};

// Shows nothing, so show and hide need no pairing here, and neither call is logged.
class NoOverlay final : public LoadingOverlay {
public:
    void show() override { }
    void hide() override { }
};

// Reports no rewards: the lists are empty and the yes-or-no questions answer false. The term id is
// the one answer that is not empty.
class NoEventRewards final : public EventRewards {
public:
    bool hasFesRankingRewards(const std::string&) const override
    {
        uirole::logStandIn("EventRewards", "hasFesRankingRewards");
        return false;
    }
    std::vector<RankingReward> getFesRankingRewardList(const std::string&, int, int, int) const override
    {
        uirole::logStandIn("EventRewards", "getFesRankingRewardList");
        return {};
    }
    std::vector<RankingReward> getFesLuckyRewardList(const std::string&, int) const override
    {
        uirole::logStandIn("EventRewards", "getFesLuckyRewardList");
        return {};
    }
    int getCurrentFestTermId() const override
    {
        uirole::logStandIn("EventRewards", "getCurrentFestTermId");
        return 4;
    }
    // False leaves the vector as it was; entries the caller already had in it are not cleared.
    bool getEventRewardList(const std::string&, std::vector<Reward>&) const override
    {
        uirole::logStandIn("EventRewards", "getEventRewardList");
        return false;
    }
    bool hasCraftEvent(const std::string&) const override
    {
        uirole::logStandIn("EventRewards", "hasCraftEvent");
        return false;
    }
    std::vector<RankingReward> getCraftRankingRewardList(const std::string&, int, int) const override
    {
        uirole::logStandIn("EventRewards", "getCraftRankingRewardList");
        return {};
    }
};

// The fallbacks have static storage, so a reference returned by an accessor stays valid while the
// program runs. None of them holds data of its own.
DeviceClock deviceClock;
NoEventRewards noEventRewards;

// Without the app nothing is shared; the album save fails at once.
class NoPictureSharing final : public PictureSharing {
public:
    void saveImageToAlbum(const std::string&, const std::function<void(int)>& done) override
    {
        uirole::logStandIn("PictureSharing", "saveImageToAlbum");
        // An empty std::function must not be called. The callback gets 1, the failure status,
        // before this method returns, so the caller's state must be ready when it asks for the
        // save.
        if (done)
            done(1);
    }
    // Sharing and posting have no callback, so the caller gets no sign that nothing was sent.
    void shareImage(const std::string&) override { uirole::logStandIn("PictureSharing", "shareImage"); }
    void postToInstagram(const std::string&, const std::string&) override
    {
        uirole::logStandIn("PictureSharing", "postToInstagram");
    }
    void postToTwitter(const std::string&, const std::string&) override
    {
        uirole::logStandIn("PictureSharing", "postToTwitter");
    }
    void openAppSettings() override { uirole::logStandIn("PictureSharing", "openAppSettings"); }
};
NoPictureSharing noPictureSharing;
NoBanners noBanners;
NoOverlay noOverlay;
CacheOnlyFetcher cacheOnlyFetcher;
LinuxBridge linuxBridge;
KeyTexts keyTexts;
NoReports noReports;
NoPlayer noPlayer;

// Null selects the fallback, except for currentQuroFlow and currentIcons, where null is passed on
// to the caller.
ServerClock* currentClock = nullptr;
TextSource* currentTexts = nullptr;
ErrorReporter* currentReporter = nullptr;
PlayerState* currentPlayer = nullptr;
PlatformBridge* currentBridge = nullptr;
ImageFetcher* currentFetcher = nullptr;
BannerSource* currentBanners = nullptr;
LoadingOverlay* currentOverlay = nullptr;
QuroFlowServices* currentQuroFlow = nullptr;
IconServices* currentIcons = nullptr;
EventRewards* currentRewards = nullptr;
PictureSharing* currentSharing = nullptr;

} // namespace

// Only later serverClock calls see the new clock; a reference taken earlier still points to the
// former one, which must not be destroyed while such a reference is in use.
void setServerClock(ServerClock* clock)
{
    currentClock = clock;
}
void setTextSource(TextSource* texts)
{
    currentTexts = texts;
}
void setErrorReporter(ErrorReporter* reporter)
{
    currentReporter = reporter;
}
void setPlayerState(PlayerState* player)
{
    currentPlayer = player;
}
void setPlatformBridge(PlatformBridge* bridge)
{
    currentBridge = bridge;
}
void setImageFetcher(ImageFetcher* fetcher)
{
    currentFetcher = fetcher;
}
void setBannerSource(BannerSource* banners)
{
    currentBanners = banners;
}
void setLoadingOverlay(LoadingOverlay* overlay)
{
    currentOverlay = overlay;
}
void setQuroFlowServices(QuroFlowServices* services)
{
    currentQuroFlow = services;
}
void setIconServices(IconServices* services)
{
    currentIcons = services;
}

void setEventRewards(EventRewards* rewards)
{
    currentRewards = rewards;
}
void setPictureSharing(PictureSharing* sharing)
{
    currentSharing = sharing;
}

// With a clock registered its object answers; after setServerClock(nullptr) the next call gives
// deviceClock again.
ServerClock& serverClock()
{
    return currentClock ? *currentClock : deviceClock;
}
TextSource& textSource()
{
    return currentTexts ? *currentTexts : keyTexts;
}
ErrorReporter& errorReporter()
{
    return currentReporter ? *currentReporter : noReports;
}
PlayerState& playerState()
{
    return currentPlayer ? *currentPlayer : noPlayer;
}
PlatformBridge& platformBridge()
{
    return currentBridge ? *currentBridge : linuxBridge;
}
ImageFetcher& imageFetcher()
{
    return currentFetcher ? *currentFetcher : cacheOnlyFetcher;
}
BannerSource& bannerSource()
{
    return currentBanners ? *currentBanners : noBanners;
}
LoadingOverlay& loadingOverlay()
{
    return currentOverlay ? *currentOverlay : noOverlay;
}
EventRewards& eventRewards()
{
    return currentRewards ? *currentRewards : noEventRewards;
}
PictureSharing& pictureSharing()
{
    return currentSharing ? *currentSharing : noPictureSharing;
}
// Null until services are registered, so each caller has to test the pointer before using it.
QuroFlowServices* quroFlowServices()
{
    return currentQuroFlow;
}
// Follows the same rule as quroFlowServices: without a registration there is no object to call.
IconServices* iconServices()
{
    return currentIcons;
}

} // namespace uirole
