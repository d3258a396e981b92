// CommonPlatform: the game's one door to the operating system. Static operations with plain
// arguments over one PlatformBackend (the Linux stand-ins unless a test installs another).
//
// Results that a phone delivers later reach their function object exactly once, on the main
// thread, on a later frame, never from inside the call:
//
//   CommonPlatform::signInWithApple(cb) --> backend answers at once
//        --> deliverLater(answer): scheduler queue (frame N) --> queue again (frame N+1) --> cb
//
// The second hop keeps a call made inside the scheduler's own queue from being answered in the
// same frame. Thread note: every operation belongs to the main thread.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class PlatformBackend;

namespace engine {
class EventDispatcher;
class Scheduler;
} // namespace engine

class CommonPlatform {
public:
    CommonPlatform() = delete;

    // --- Set-up ---------------------------------------------------------------------------------
    // Installs the backend; null goes back to the Linux stand-ins. Clears the cached folders.
    static void setBackend(std::shared_ptr<PlatformBackend> backend);
    static PlatformBackend& getBackend();
    // The scheduler that delivers later results and the dispatcher that carries the platform's
    // events; null (the default) means the director's.
    static void setScheduler(engine::Scheduler* scheduler);
    static engine::Scheduler* getScheduler();
    static void setEventDispatcher(engine::EventDispatcher* dispatcher);
    static engine::EventDispatcher* getEventDispatcher();
    // Runs the function on a later frame, on the main thread.
    static void deliverLater(std::function<void()> function);
    // Posts a custom event; value (when given) is handed over as a bool*.
    static void postEvent(const std::string& name);
    static void postEvent(const std::string& name, bool value);

    // A message dialog with the localized text and title of the keys (the text's "%s" filled with
    // the argument); onClose runs when it closes. The app shell installs the real one; until then
    // the message is logged and closed at once.
    using MessagePresenter = std::function<void(const std::string& textKey, const std::string& titleKey,
        std::function<void()> onClose, const std::string& argument)>;
    static void setMessagePresenter(MessagePresenter presenter);
    static void showMessage(const std::string& textKey, const std::string& titleKey, std::function<void()> onClose,
        const std::string& argument = std::string());

    // --- Device and system ----------------------------------------------------------------------
    static std::string getDeviceModelName();
    // The display name of a machine identifier; an unknown identifier comes back unchanged.
    static std::string deviceModelNameFor(const std::string& machine);
    static std::string getMachineName();
    static std::string getSystemName();
    static std::string getSystemVersion();
    static void logMessage(const std::string& text);
    static void setAlternateIconName(const std::string& name);

    // --- Folders and files ----------------------------------------------------------------------
    static std::string getCachesPath();
    static std::string getTemporaryPath();
    static std::string getLibraryPath();
    static void excludeFromBackup(const std::string& path);
    static void copyToPasteboard(const std::string& text);
    // callback receives 0 when the picture was kept, 1 when it could not be (a missing file too).
    static void saveImageToAlbum(
        const std::string& imagePath, std::function<void(int)> callback, const std::string& fileName = "");

    // --- Browser, addresses and settings -------------------------------------------------------
    static void openInAppBrowser(const std::string& url);
    static bool canOpenUrl(const std::string& url);
    static bool openUrl(const std::string& url);
    static bool openUrlAndNotify(const std::string& url) { return openUrl(url); }
    static void openAppSettings();
    static void openSettingsIfPossible();
    static void openReviewGuide(std::function<void()> done);

    // --- Sharing --------------------------------------------------------------------------------
    static void shareImage(const std::string& imagePath);
    static void shareText(const std::string& imagePath) { shareImage(imagePath); }
    static void shareTextWithSubject(const std::string& subject, const std::string& text);
    static void postToInstagram(const std::string& text, const std::string& imagePath);
    static void openInstagram();
    // Every post ends with exactly one outcome event; nothing is posted here, so it is cancelled.
    static void postToTwitter(const std::string& text, const std::string& imagePath);
    static void postInviteToTwitter(const std::string& text, const std::string& imagePath);

    // --- Audio-session hint ----------------------------------------------------------------------
    static void refreshOtherAudioHint();
    static bool isOtherAudioPlaying();
    // Puts back a flag saved earlier (the sound manager keeps it across a video).
    static void setOtherAudioPlaying(bool playing);
    static void resetAudioSession();

    // --- Hooks that do nothing in this edition --------------------------------------------------
    static void recordDiagnosticNote(const std::string& key, const std::string& text);
    static void setDiagnosticKey(const std::string& key);
    static void recordDiagnosticKey(const std::string& key) { setDiagnosticKey(key); }
    static void setDiagnosticUserId(const std::string& userKey);
    static void showShortNotice(const std::string& text);
    static void postTextAndImage(const std::string& text, const std::string& imagePath);
    static void postInvitation(const std::string& text, const std::string& imagePath);

    // --- Store (StoreKitManager.h) ---------------------------------------------------------------
    static void startPurchase(const std::string& productId, std::function<void(int, const std::string&)> callback);
    static void finishTransaction(const std::string& productId);
    static void storeDidEnterBackground();
    static void storeWillEnterForeground();
    static void requestUpdateTransaction();
    static void setUpProductPriceInfo(const std::vector<std::string>& productIds, std::function<void(int)> callback);
    static std::string getPriceString(const std::string& productId);

    // --- Local notifications --------------------------------------------------------------------
    static void scheduleLocalNotification(const std::string& text, std::int64_t delaySeconds, int id);
    static void cancelLocalNotifications(int id);

    // --- Game Center, Sign in with Apple, network time, notification permission ----------------
    static void gameCenterAuth(std::function<void()> onSignedIn);
    static void gameCenterRanking(const std::string& leaderboardId);
    static void reportScore(const std::string& leaderboardId, std::int64_t score);
    static std::string getGameCenterDisplayName();
    static std::string getLocalPlayerName() { return getGameCenterDisplayName(); }
    static bool isGameCenterAuthenticated();
    static void signInWithApple(std::function<void(const std::string&)> onResult);
    static bool isSignInWithAppleAvailable();
    static void fetchNetworkTime(
        std::function<void(std::int64_t)> onSuccess, std::function<void(std::int64_t)> onFailure);
    static void registerForNotifications();
    static void registerUserNotifications() { registerForNotifications(); }
    static void isNotificationAuthorized(std::function<void(bool)> onResult);
    // Whether the system shows the app's notifications to the player at all.
    static bool showsNotifications();
    static void getNotificationAuthorized(std::function<void(bool)> onResult)
    {
        isNotificationAuthorized(std::move(onResult));
    }

    // Forgets every process-wide value (cached folders, flags); for tests.
    static void resetForTesting();
};

// Analytics hooks: called at purchases, draws, shares, clears and level-ups; they do nothing.
void trackPurchase(int commodityId);
void trackSeriesGacha();
void trackStartGacha();
void trackBoxGacha();
void trackShareRecord();
void trackShareStage();
void trackQuroLevelUp();
void trackRolling();
void trackAccountLink(const std::string& text);
void trackFirstClear(int stageId);
void trackDinnerFirstClear(int stageId);
void trackStageClear(int stageId);

class FirebaseManager {
public:
    static FirebaseManager* getInstance();
    virtual ~FirebaseManager() = default;

    void logEvent(int commodityId);
    void logGachaPurchase(const std::string& eventName);
    void logBoxGachaPurchase();
    void logShareRecord();
    void logShareStage();
    void logQuroLevelUp();
    void logFirstClear(int stageId);
    void logDinnerFirstClear(int stageId);
    void logResult();
    void logResultWithCode103();

private:
    FirebaseManager() = default;
};
