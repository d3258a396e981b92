// CommonPlatform: the static operations over the installed backend, the later delivery of
// results, and the hooks that do nothing in this edition.
#include "game/app/CommonPlatform.h"

#include "engine/core/CCLog.h"
#include "engine/core/CCScheduler.h"
#include "engine/core/CCValue.h"
#include "engine/director/CCDirector.h"
#include "engine/director/CCEventDispatcher.h"
#include "game/app/AppShared.h"
#include "game/app/InAppBrowser.h"
#include "game/app/LinuxPlatformBackend.h"
#include "game/app/PlatformBackend.h"

#include <map>
#include <optional>

namespace {

// Carries platform requests from the game to an installed backend and answers them in the game's
// own terms: a callback, a custom event or a message to the player. The state declared here is
// shared by the operations below and is reached through state(). Requests go through getBackend(),
// which installs a Linux backend if none is set. Most callback answers pass through
// deliverLater(), so the caller has usually returned before it hears back. Notices go through
// showMessage(), whose close callback clears the flag that holds back a second copy. The analytics
// functions at the end forward to a manager whose log methods are empty.
struct PlatformState {
    std::shared_ptr<PlatformBackend> backend;
    // Neither this pointer nor the dispatcher below is owned. Null means that the Director's own
    // object is used, looked up again at each call of the getter.
    engine::Scheduler* scheduler = nullptr;
    engine::EventDispatcher* dispatcher = nullptr;
    CommonPlatform::MessagePresenter presenter;
    // The folder paths are optional so that "not asked yet" differs from an empty answer: an empty
    // path from the backend is remembered like any other. They belong to the current backend and
    // are dropped when it is replaced.
    std::optional<std::string> cachesPath;
    std::optional<std::string> temporaryPath;
    std::optional<std::string> libraryPath;
    // The last known answer, not a live one. It changes only through the audio-session functions
    // and resetForTesting().
    bool otherAudioPlaying = false;
    // True while the Game Center notice is on screen.
    bool gameCenterNoticeShown = false;
    // True while the nothing-shared notice is on screen.
    bool shareNoticeShown = false;
    // True while the no-settings notice is on screen.
    bool settingsNoticeShown = false;
    bool browserNoticeShown = false;
};

// The object is built on the first call, so it is ready even for code that runs during static
// initialisation. The language guards only that construction; the fields carry no lock.
PlatformState& state()
{
    static PlatformState s;
    return s;
}

// Machine identifier -> display name.
const std::map<std::string, std::string>& deviceNames()
{
    // Keys are exact machine identifiers and must be unique within the list. Several identifiers
    // may share a display name ("iPhone10,3" and "iPhone10,6" are both "iPhone X"), so a name
    // cannot be turned back into one identifier.
    static const std::map<std::string, std::string> names {
        { "i386", "Simulator(i386)" },
        { "x86_64", "Simulator(x86_64)" },
        { "arm64", "Simulator(arm64)" },
        { "iPod1,1", "iPod Touch 1th" },
        { "iPod2,1", "iPod Touch 2th" },
        { "iPod3,1", "iPod Touch 3th" },
        { "iPod4,1", "iPod Touch 4th" },
        { "iPod5,1", "iPod Touch 5th" },
        { "iPod7,1", "iPod Touch 6th" },
        { "iPod9,1", "iPod touch 7th" },
        { "iPhone1,1", "iPhone" },
        { "iPhone1,2", "iPhone" },
        { "iPhone2,1", "iPhone" },
        { "iPhone3,1", "iPhone 4" },
        { "iPhone3,2", "iPhone 4" },
        { "iPhone3,3", "iPhone 4" },
        { "iPhone4,1", "iPhone 4S" },
        { "iPhone5,1", "iPhone 5" },
        { "iPhone5,2", "iPhone 5" },
        { "iPhone5,3", "iPhone 5c" },
        { "iPhone5,4", "iPhone 5c" },
        { "iPhone6,1", "iPhone 5s" },
        { "iPhone6,2", "iPhone 5s" },
        { "iPhone7,1", "iPhone 6 Plus" },
        { "iPhone7,2", "iPhone 6" },
        { "iPhone8,1", "iPhone 6S" },
        { "iPhone8,2", "iPhone 6S Plus" },
        { "iPhone8,4", "iPhone SE" },
        { "iPhone9,1", "iPhone 7" },
        { "iPhone9,3", "iPhone 7" },
        { "iPhone9,2", "iPhone 7 Plus" },
        { "iPhone9,4", "iPhone 7 Plus" },
        { "iPhone10,1", "iPhone 8" },
        { "iPhone10,4", "iPhone 8" },
        { "iPhone10,2", "iPhone 8 Plus" },
        { "iPhone10,5", "iPhone 8 Plus" },
        { "iPhone10,3", "iPhone X" },
        { "iPhone10,6", "iPhone X" },
        { "iPhone11,8", "iPhone XR" },
        { "iPhone11,2", "iPhone XS" },
        { "iPhone11,4", "iPhone XS Max" },
        { "iPhone11,6", "iPhone XS Max" },
        { "iPhone12,1", "iPhone 11" },
        { "iPhone12,3", "iPhone 11 Pro" },
        { "iPhone12,5", "iPhone 11 Pro Max" },
        { "iPhone12,8", "iPhone SE (2nd generation)" },
        { "iPhone13,1", "iPhone 12 mini" },
        { "iPhone13,2", "iPhone 12" },
        { "iPhone13,3", "iPhone 12 Pro" },
        { "iPhone13,4", "iPhone 12 Pro Max" },
        { "iPhone14,4", "iPhone 13 mini" },
        { "iPhone14,5", "iPhone 13" },
        { "iPhone14,2", "iPhone 13 Pro" },
        { "iPhone14,3", "iPhone 13 Pro Max" },
        { "iPhone14,6", "iPhone SE (3rd generation)" },
        { "iPhone14,7", "iPhone 14" },
        { "iPhone14,8", "iPhone 14 Plus" },
        { "iPhone15,2", "iPhone 14 Pro" },
        { "iPhone15,3", "iPhone 14 Pro Max" },
        { "iPhone15,4", "iPhone 15" },
        { "iPhone15,5", "iPhone 15 Plus" },
        { "iPhone16,1", "iPhone 15 Pro" },
        { "iPhone16,2", "iPhone 15 Pro Max" },
        { "iPhone17,1", "iPhone 16 Pro" },
        { "iPhone17,2", "iPhone 16 Pro Max" },
        { "iPhone17,3", "iPhone 16" },
        { "iPhone17,4", "iPhone 16 Plus" },
        { "iPad1,1", "iPad 1 " },
        { "iPad2,1", "iPad 2 WiFi" },
        { "iPad2,4", "iPad 2 WiFi" },
        { "iPad2,2", "iPad 2 Cell" },
        { "iPad2,3", "iPad 2 Cell" },
        { "iPad2,5", "iPad Mini WiFi" },
        { "iPad2,6", "iPad Mini Cell" },
        { "iPad2,7", "iPad Mini Cell" },
        { "iPad3,1", "iPad 3 WiFi" },
        { "iPad3,2", "iPad 3 Cell" },
        { "iPad3,3", "iPad 3 Cell" },
        { "iPad3,4", "iPad 4 WiFi" },
        { "iPad3,5", "iPad 4 Cell" },
        { "iPad3,6", "iPad 4 Cell" },
        { "iPad4,1", "iPad Air WiFi" },
        { "iPad4,2", "iPad Air Cell" },
        { "iPad4,4", "iPad Mini 2 WiFi" },
        { "iPad4,5", "iPad Mini 2 Cell" },
        { "iPad4,6", "iPad Mini 2 China" },
        { "iPad4,7", "iPad Mini 3 WiFi" },
        { "iPad4,8", "iPad Mini 3 Cell" },
        { "iPad4,9", "iPad Mini 3 China" },
        { "iPad5,1", "iPad Mini 4 WiFi" },
        { "iPad5,2", "iPad Mini 4 Cell" },
        { "iPad11,1", "iPad mini 5 WiFi" },
        { "iPad11,2", "iPad mini 5" },
        { "iPad14,1", "iPad mini 6 WiFi" },
        { "iPad14,2", "iPad mini 6 WiFi+Cellular" },
        { "iPad5,3", "iPad Air 2 WiFi" },
        { "iPad5,4", "iPad Air 2 Cell" },
        { "iPad6,3", "iPad Pro 9.7inch WiFi" },
        { "iPad6,4", "iPad Pro 9.7inch Cell" },
        { "iPad6,7", "iPad Pro 12.9inch WiFi" },
        { "iPad6,8", "iPad Pro 12.9inch Cell" },
        { "iPad6,11", "iPad (5th generation)" },
        { "iPad6,12", "iPad (5th generation)" },
        { "iPad7,1", "iPad Pro (12.9-inch, 2nd generation)" },
        { "iPad7,2", "iPad Pro (12.9-inch, 2nd generation)" },
        { "iPad7,3", "iPad Pro (10.5-inch)" },
        { "iPad7,4", "iPad Pro (10.5-inch)" },
        { "iPad7,5", "iPad (6th generation)" },
        { "iPad7,6", "iPad (6th generation)" },
        { "iPad7,11", "iPad (7th generation)" },
        { "iPad7,12", "iPad (7th generation)" },
        { "iPad11,6", "iPad (8th generation)" },
        { "iPad11,7", "iPad (8th generation)" },
        { "iPad12,1", "iPad (9th generation)" },
        { "iPad12,2", "iPad (9th generation)" },
        { "iPad13,18", "iPad (10th generation)" },
        { "iPad13,19", "iPad (10th generation)" },
        { "iPad14,3", "iPad Pro (11-inch 4th Gen)" },
        { "iPad14,4", "iPad Pro (11-inch 4th Gen)" },
        { "iPad14,5", "iPad Pro (12.9-inch 6th Gen)" },
        { "iPad14,6", "iPad Pro (12.9-inch 6th Gen)" },
        { "iPad14,8", "iPad Air (6th Gen)" },
        { "iPad14,9", "iPad Air (6th Gen)" },
        { "iPad14,10", "iPad Air (7th Gen)" },
        { "iPad14,11", "iPad Air (7th Gen)" },
        { "iPad16,3", "iPad Pro (11-inch 5th Gen)" },
        { "iPad16,4", "iPad Pro (11-inch 5th Gen)" },
        { "iPad16,5", "iPad Pro (12.9-inch 7th Gen)" },
        { "iPad16,6", "iPad Pro (12.9-inch 7th Gen)" },
    };
    return names;
}

using appshell::isWebAddress;

} // namespace

// --- Set-up ------------------------------------------------------------------------------------

void CommonPlatform::setBackend(std::shared_ptr<PlatformBackend> backend)
{
    state().backend = std::move(backend);
    // The remembered folders came from the previous backend; without these resets the getters
    // would go on returning its paths. The presenter, the notice flags and the audio hint are
    // kept.
    state().cachesPath.reset();
    state().temporaryPath.reset();
    state().libraryPath.reset();
}

// Creates the Linux backend on first use, and again after setBackend() was given null. The
// reference stays valid only while that backend is installed or otherwise owned, so callers should
// ask again and not store it.
PlatformBackend& CommonPlatform::getBackend()
{
    if (!state().backend)
        state().backend = std::make_shared<LinuxPlatformBackend>();
    return *state().backend;
}

void CommonPlatform::setScheduler(engine::Scheduler* scheduler)
{
    state().scheduler = scheduler;
}

// An installed scheduler wins; passing null to setScheduler() goes back to the Director's.
engine::Scheduler* CommonPlatform::getScheduler()
{
    if (state().scheduler)
        return state().scheduler;
    return engine::Director::getInstance()->getScheduler();
}

void CommonPlatform::setEventDispatcher(engine::EventDispatcher* dispatcher)
{
    state().dispatcher = dispatcher;
}

engine::EventDispatcher* CommonPlatform::getEventDispatcher()
{
    if (state().dispatcher)
        return state().dispatcher;
    return engine::Director::getInstance()->getEventDispatcher();
}

// Queues a function that, when it runs, queues the real one, so the call takes two trips through
// the scheduler's queue. The scheduler is picked once, now, and both trips use it even if another
// is installed in between; it is held as a raw pointer and must outlive the first trip.
void CommonPlatform::deliverLater(std::function<void()> function)
{
    engine::Scheduler* scheduler = getScheduler();
    // The lambda has to be mutable: the captured function is moved out when the second trip is
    // queued, which a const capture would turn into a copy.
    scheduler->performFunctionInMainThread([scheduler, function = std::move(function)]() mutable {
        scheduler->performFunctionInMainThread(std::move(function));
    });
}

void CommonPlatform::postEvent(const std::string& name)
{
    getEventDispatcher()->dispatchCustomEvent(name);
}

void CommonPlatform::postEvent(const std::string& name, bool value)
{
    // The outcome events carry the form their listeners read: a map with "isSucceed".
    engine::ValueMap payload;
    payload.emplace("isSucceed", engine::Value(value));
    // The payload is a local and is passed by address, so a listener that needs the values after
    // this call must copy them.
    getEventDispatcher()->dispatchCustomEvent(name, &payload);
}

void CommonPlatform::setMessagePresenter(MessagePresenter presenter)
{
    state().presenter = std::move(presenter);
}

// With a presenter installed, calling onClose becomes the presenter's duty. Without one the
// message is only logged and counts as closed a little later. The once-at-a-time notices depend on
// this: if onClose is never called, their flag stays set and further notices of that kind are held
// back.
void CommonPlatform::showMessage(
    const std::string& textKey, const std::string& titleKey, std::function<void()> onClose, const std::string& argument)
{
    if (state().presenter) {
        state().presenter(textKey, titleKey, std::move(onClose), argument);
        return;
    }
    // Title key T, text key M and argument x are logged as "CommonPlatform message T: M x"; an
    // empty argument adds no trailing space.
    getBackend().logLine("CommonPlatform message " + titleKey + ": " + textKey + (argument.empty() ? "" : " " + argument));
    if (onClose)
        deliverLater(std::move(onClose));
}

// --- Device and system ------------------------------------------------------------------------

std::string CommonPlatform::deviceModelNameFor(const std::string& machine)
{
    // The lookup is exact, and an unknown identifier is returned unchanged, so the caller gets
    // some text for new devices too. "iPhone12,8" gives "iPhone SE (2nd generation)" and "x86_64"
    // gives "Simulator(x86_64)", while an unlisted "Device9,9" stays "Device9,9".
    auto found = deviceNames().find(machine);
    return found == deviceNames().end() ? machine : found->second;
}

std::string CommonPlatform::getDeviceModelName()
{
    return deviceModelNameFor(getBackend().machineName());
}

std::string CommonPlatform::getMachineName()
{
    return getBackend().machineName();
}

std::string CommonPlatform::getSystemName()
{
    return getBackend().systemName();
}

std::string CommonPlatform::getSystemVersion()
{
    return getBackend().systemVersion();
}

void CommonPlatform::logMessage(const std::string& text)
{
    getBackend().logLine(text);
}

void CommonPlatform::setAlternateIconName(const std::string& name)
{
    getBackend().logLine("CommonPlatform setAlternateIconName " + name + " (no icons here)");
}

// --- Folders and files ------------------------------------------------------------------------

std::string CommonPlatform::getCachesPath()
{
    // The backend is asked once and its answer kept until setBackend() or resetForTesting(). A
    // folder that changes in between is not noticed. The temporary and library folders work the
    // same way.
    if (!state().cachesPath)
        state().cachesPath = getBackend().cachesFolder();
    return *state().cachesPath;
}

std::string CommonPlatform::getTemporaryPath()
{
    if (!state().temporaryPath)
        state().temporaryPath = getBackend().temporaryFolder();
    return *state().temporaryPath;
}

std::string CommonPlatform::getLibraryPath()
{
    if (!state().libraryPath)
        state().libraryPath = getBackend().libraryFolder();
    return *state().libraryPath;
}

void CommonPlatform::excludeFromBackup(const std::string& path)
{
    getBackend().logLine("CommonPlatform excludeFromBackup " + path + " (nothing is backed up here)");
}

void CommonPlatform::copyToPasteboard(const std::string& text)
{
    getBackend().copyToPasteboard(text);
}

// The saving itself happens before this returns; only the answer is delayed. A null callback drops
// the answer but the image is still saved.
void CommonPlatform::saveImageToAlbum(
    const std::string& imagePath, std::function<void(int)> callback, const std::string& fileName)
{
    // NOTE: a missing file is answered too (1), so a caller waiting for the answer never hangs.
    const int result = getBackend().saveImageToAlbum(imagePath, fileName);
    if (callback)
        deliverLater([callback = std::move(callback), result] { callback(result); });
}

// --- Browser, addresses and settings -----------------------------------------------------------

namespace {

// The desktop's browser could not be started (no xdg-open): the player is told, once at a time,
// rather than left waiting for a page that never comes, and where the page is. The address is
// shown up to its query: the player's id and device details after it would only run off the box.
void tellNoBrowser(const std::string& url)
{
    if (state().browserNoticeShown)
        return;
    // Set before the message is shown, because a presenter may close it at once. Setting it
    // afterwards would overwrite the cleared flag and silence later notices.
    state().browserNoticeShown = true;
    // Without a '?' find() returns npos and substr() keeps the whole text; "page?id=7" becomes
    // "page". The closing lambda captures nothing and reaches the flag through state(), so it does
    // not depend on this call's locals.
    CommonPlatform::showMessage(
        "LS_MSG_NO_BROWSER", "LS_TEXT_NO_BROWSER", [] { state().browserNoticeShown = false; },
        url.substr(0, url.find('?')));
}

} // namespace

void CommonPlatform::openInAppBrowser(const std::string& url)
{
    getBackend().logLine("CommonPlatform openInAppBrowser " + url);
    // In the game window when there is one; headless, the desktop's browser stands in.
    if (InAppBrowser::present(url))
        return;
    // The notice appears only when the backend accepts the address but fails to start a browser.
    // An address it does not accept ends here with just the line logged above.
    if (getBackend().canOpenUrl(url) && !getBackend().openUrl(url))
        tellNoBrowser(url);
}

// Both tests must pass, and the backend is not asked about an address that isWebAddress() turns
// down.
bool CommonPlatform::canOpenUrl(const std::string& url)
{
    return isWebAddress(url) && getBackend().canOpenUrl(url);
}

// True means the backend reported that it opened the address. False covers two cases: a refused
// address, which is only logged, and a failed start, which also shows the no-browser notice.
// Callers cannot tell them apart from the result.
bool CommonPlatform::openUrl(const std::string& url)
{
    if (!canOpenUrl(url)) {
        getBackend().logLine("CommonPlatform openUrl refused " + url);
        return false;
    }
    if (!getBackend().openUrl(url)) {
        tellNoBrowser(url);
        return false;
    }
    return true;
}

namespace {

// There is no settings app here: the player who asked for it is told, once at a time.
void tellNoSettingsPage()
{
    if (state().settingsNoticeShown)
        return;
    // As with the browser notice, the flag goes up before the message so that a presenter closing
    // it immediately leaves it cleared. Both settings functions share this flag, so asking through
    // one while the other's notice is open shows nothing new.
    state().settingsNoticeShown = true;
    CommonPlatform::showMessage(
        "LS_MSG_NO_SETTINGS_PAGE", "LS_TEXT_NO_SETTINGS_PAGE", [] { state().settingsNoticeShown = false; });
}

} // namespace

void CommonPlatform::openAppSettings()
{
    getBackend().logLine("CommonPlatform openAppSettings (no settings app here)");
    tellNoSettingsPage();
}

void CommonPlatform::openSettingsIfPossible()
{
    getBackend().logLine("CommonPlatform openSettingsIfPossible (no settings app here)");
    tellNoSettingsPage();
}

// A null callback still logs the request; there is then nothing to deliver.
void CommonPlatform::openReviewGuide(std::function<void()> done)
{
    // The system's review prompt: shown (here: logged) and done on the next frame.
    getBackend().logLine("CommonPlatform openReviewGuide");
    if (done)
        deliverLater(std::move(done));
}

// --- Sharing -----------------------------------------------------------------------------------

namespace {

// Nothing leaves the machine here: the player is told the share did not go out, once at a time.
void tellNothingShared()
{
    if (state().shareNoticeShown)
        return;
    // Raised before the message for the same reason as the other notices. The flag is common to
    // image, text, post and invitation shares, so two quick shares of different kinds give one
    // notice.
    state().shareNoticeShown = true;
    CommonPlatform::showMessage(
        "LS_MSG_SHARE_ERROR", "LS_TEXT_POSTING_ERROR", [] { state().shareNoticeShown = false; });
}

} // namespace

void CommonPlatform::shareImage(const std::string& imagePath)
{
    // The backend receives the request even when the notice is held back, so repeated shares each
    // reach it.
    getBackend().share("image " + imagePath);
    tellNothingShared();
}

void CommonPlatform::shareTextWithSubject(const std::string& subject, const std::string& text)
{
    getBackend().share("text \"" + text + "\" with subject \"" + subject + "\"");
    tellNothingShared();
}

void CommonPlatform::postToInstagram(const std::string& text, const std::string& imagePath)
{
    const bool opened = openUrl("instagram://app");
    if (!opened)
        showMessage("LS_MSG_NEED_INSTAGRAM", "LS_TEXT_POSTING_ERROR", nullptr);
    // The outcome is dispatched within this call, not through deliverLater(), so a listener can
    // run before the caller continues. The event goes out for success and failure alike, after any
    // failure message has been requested.
    postEvent("event_SNS_Result", opened);
}

void CommonPlatform::openInstagram()
{
    // The argument is evaluated first, so the opening attempt is over before the event carries its
    // result. Failure adds no message of its own here, unlike postToInstagram().
    postEvent("event_ShareToSNS", openUrl("instagram://app"));
}

void CommonPlatform::postToTwitter(const std::string& text, const std::string& imagePath)
{
    getBackend().share("post \"" + text + "\" with " + imagePath);
    tellNothingShared();
    // The cancel event is delayed so that the caller has returned before its listeners react. It
    // is posted for every call, even when the notice was held back, and uses the dispatcher
    // installed at delivery time, not the one present now.
    deliverLater([] { postEvent("event_ShareCancel"); });
}

void CommonPlatform::postInviteToTwitter(const std::string& text, const std::string& imagePath)
{
    getBackend().share("invitation \"" + text + "\" with " + imagePath);
    tellNothingShared();
    deliverLater([] { postEvent("event_ShareCancel"); });
}

// --- Audio-session hint ------------------------------------------------------------------------

void CommonPlatform::refreshOtherAudioHint()
{
    // This is where the backend is asked. Until the next refresh, isOtherAudioPlaying() repeats
    // this answer unless a caller overrides it with setOtherAudioPlaying() or resetAudioSession().
    state().otherAudioPlaying = getBackend().otherAudioHint();
}

bool CommonPlatform::isOtherAudioPlaying()
{
    return state().otherAudioPlaying;
}

void CommonPlatform::setOtherAudioPlaying(bool playing)
{
    state().otherAudioPlaying = playing;
}

void CommonPlatform::resetAudioSession()
{
    // Assumes that nothing else is playing without asking the backend; a refresh afterwards can
    // turn the hint on again.
    state().otherAudioPlaying = false;
}

// --- Hooks ---------------------------------------------------------------------------------------

void CommonPlatform::recordDiagnosticNote(const std::string&, const std::string&) { }
void CommonPlatform::setDiagnosticKey(const std::string&) { }
void CommonPlatform::setDiagnosticUserId(const std::string&) { }
void CommonPlatform::showShortNotice(const std::string&) { }
// Unlike the other share operations, this one and the invitation below reach no backend, show no
// notice and post no outcome event.
void CommonPlatform::postTextAndImage(const std::string&, const std::string&) { }
void CommonPlatform::postInvitation(const std::string&, const std::string&) { }

// --- Local notifications ------------------------------------------------------------------------

void CommonPlatform::scheduleLocalNotification(const std::string& text, std::int64_t delaySeconds, int id)
{
    // The text, delay and id are handed on unchecked, so a zero or negative delay is left to the
    // backend to interpret.
    getBackend().scheduleLocalNotification(text, delaySeconds, id);
}

void CommonPlatform::cancelLocalNotifications(int id)
{
    getBackend().cancelLocalNotifications(id);
}

// --- Game Center, Sign in with Apple, network time, notification permission -------------------

void CommonPlatform::gameCenterAuth(std::function<void()> onSignedIn)
{
    if (getBackend().isGameCenterAuthenticated()) {
        // The callback runs inside this call, unlike the delayed answers elsewhere, so the caller
        // must be ready for it before calling. A player who is not signed in gets no callback at
        // all, only a log line.
        if (onSignedIn)
            onSignedIn();
        return;
    }
    // The sign-in screen of the phone: none here, so a player who is not signed in stays so.
    getBackend().logLine("CommonPlatform gameCenterAuth not signed in");
}

void CommonPlatform::gameCenterRanking(const std::string& leaderboardId)
{
    // For a signed-in player the request is just logged; no ranking screen is opened. Otherwise
    // the player is told to sign in, once at a time.
    if (getBackend().isGameCenterAuthenticated()) {
        getBackend().logLine("CommonPlatform gameCenterRanking " + leaderboardId);
        return;
    }
    if (state().gameCenterNoticeShown)
        return;
    // Raised before showMessage() so that an immediate close is not overwritten.
    state().gameCenterNoticeShown = true;
    showMessage("LS_TEXT_GAMECENTER_NOT_AUTHENTICATED_TEXT", "LS_TEXT_GAMECENTER_NOT_AUTHENTICATED_TITLE",
        [] { state().gameCenterNoticeShown = false; });
}

void CommonPlatform::reportScore(const std::string& leaderboardId, std::int64_t score)
{
    getBackend().reportScore(leaderboardId, score);
}

std::string CommonPlatform::getGameCenterDisplayName()
{
    // The name is requested only for a signed-in player; otherwise the result is an empty string,
    // which callers can meet in normal use.
    return getBackend().isGameCenterAuthenticated() ? getBackend().gameCenterDisplayName() : std::string();
}

bool CommonPlatform::isGameCenterAuthenticated()
{
    return getBackend().isGameCenterAuthenticated();
}

void CommonPlatform::signInWithApple(std::function<void(const std::string&)> onResult)
{
    // Every call is answered once, so a second sign-in never leaves the first caller waiting.
    std::string token = getBackend().signInWithApple();
    // The token is obtained before this point and travels inside the lambda, so the answer does
    // not depend on which backend is installed when it is delivered.
    if (onResult)
        deliverLater([onResult = std::move(onResult), token = std::move(token)] { onResult(token); });
}

bool CommonPlatform::isSignInWithAppleAvailable()
{
    return getBackend().isSignInWithAppleAvailable();
}

void CommonPlatform::fetchNetworkTime(
    std::function<void(std::int64_t)> onSuccess, std::function<void(std::int64_t)> onFailure)
{
    // The time is read now but handed over later, so the value is already slightly old when the
    // callback sees it.
    std::optional<std::int64_t> time = getBackend().networkTimeMilliseconds();
    deliverLater([time, onSuccess = std::move(onSuccess), onFailure = std::move(onFailure)] {
        // The outer test alone chooses the branch: when a time was obtained but onSuccess is null,
        // nothing is called, and onFailure is not used as a substitute.
        if (time) {
            if (onSuccess)
                onSuccess(*time);
        } else if (onFailure) {
            // The failure callback receives -1 in place of a time, whatever the cause, because the
            // backend's empty optional carries no reason.
            onFailure(-1);
        }
    });
}

void CommonPlatform::registerForNotifications()
{
    getBackend().registerForNotifications();
}

bool CommonPlatform::showsNotifications()
{
    return getBackend().showsNotifications();
}

void CommonPlatform::isNotificationAuthorized(std::function<void(bool)> onResult)
{
    // The permission is read at call time; a change before delivery is not reflected in the
    // answer.
    const bool authorized = getBackend().isNotificationAuthorized();
    if (onResult)
        deliverLater([onResult = std::move(onResult), authorized] { onResult(authorized); });
}

// Puts remembered values back between tests. The backend, scheduler and dispatcher stay installed,
// so a test that replaced one must restore it itself.
void CommonPlatform::resetForTesting()
{
    PlatformState& s = state();
    s.cachesPath.reset();
    s.temporaryPath.reset();
    s.libraryPath.reset();
    s.otherAudioPlaying = false;
    s.gameCenterNoticeShown = false;
    s.shareNoticeShown = false;
    s.settingsNoticeShown = false;
    // With the presenter gone, showMessage() returns to logging and closes messages by itself.
    s.presenter = nullptr;
}

// --- Analytics -----------------------------------------------------------------------------------

void trackPurchase(int commodityId)
{
    // This and the other forwarding functions give game code a fixed set of names to call; the
    // manager's log methods have empty bodies, so the call has no effect beyond creating the
    // manager on first use.
    FirebaseManager::getInstance()->logEvent(commodityId);
}
void trackSeriesGacha()
{
    FirebaseManager::getInstance()->logGachaPurchase("buy_10ren_gacha");
}
void trackStartGacha()
{
    FirebaseManager::getInstance()->logGachaPurchase("buy_start_gacha");
}
void trackBoxGacha()
{
    FirebaseManager::getInstance()->logBoxGachaPurchase();
}
void trackShareRecord()
{
    FirebaseManager::getInstance()->logShareRecord();
}
void trackShareStage()
{
    FirebaseManager::getInstance()->logShareStage();
}
void trackQuroLevelUp()
{
    FirebaseManager::getInstance()->logQuroLevelUp();
}
// Returns without reaching the manager, as do trackAccountLink() and trackStageClear().
void trackRolling() { }
void trackAccountLink(const std::string&) { }
void trackFirstClear(int stageId)
{
    FirebaseManager::getInstance()->logFirstClear(stageId);
}
void trackDinnerFirstClear(int stageId)
{
    FirebaseManager::getInstance()->logDinnerFirstClear(stageId);
}
void trackStageClear(int) { }

FirebaseManager* FirebaseManager::getInstance()
{
    // The manager is created on the first call and never deleted, so the pointer stays valid until
    // the process ends, even for calls made while static objects are being destroyed. Callers must
    // not delete it.
    static FirebaseManager* instance = new FirebaseManager();
    return instance;
}

// Arguments are ignored here and in the methods below, so any id or event name is accepted and
// nothing is stored or sent.
void FirebaseManager::logEvent(int) { }
void FirebaseManager::logGachaPurchase(const std::string&) { }
void FirebaseManager::logBoxGachaPurchase() { }
void FirebaseManager::logShareRecord() { }
void FirebaseManager::logShareStage() { }
void FirebaseManager::logQuroLevelUp() { }
void FirebaseManager::logFirstClear(int) { }
void FirebaseManager::logDinnerFirstClear(int) { }
void FirebaseManager::logResult() { }
void FirebaseManager::logResultWithCode103() { }
