// LinuxPlatformBackend: the desktop stand-ins for the phone's services. Each operation writes one
// log line. Nothing leaves the machine: no purchases, accounts, network time or shown
// notifications; web addresses go to the desktop browser, kept pictures to the pictures folder.
//
// Folders (each ending in "/"): caches $XDG_CACHE_HOME/zq2/ (else ~/.cache/zq2/), temporary
// $TMPDIR/zq2/, library "Library/" in the writable folder, the cloud container "cloud/" in the
// writable folder, pictures $XDG_PICTURES_DIR/zq2/ (from user-dirs.dirs, else ~/Pictures/zq2/).
//
// The notification permission and schedule live in one state file in the writable folder; a file
// that cannot be read is moved aside (name plus a timestamp) and reported, never a crash.
#pragma once

#include "game/app/PlatformBackend.h"

#include <vector>

class LinuxPlatformBackend : public PlatformBackend {
public:
    // Any folder left empty is found as described above.
    struct Folders {
        std::string writable;
        std::string caches;
        std::string temporary;
        std::string pictures;
    };

    static constexpr const char* kNotificationFileName = "localNotifications.json";

    LinuxPlatformBackend();
    explicit LinuxPlatformBackend(Folders folders);

    std::string machineName() override;
    std::string systemName() override;
    std::string systemVersion() override;
    void logLine(const std::string& text) override;

    std::string cachesFolder() override;
    std::string temporaryFolder() override;
    std::string libraryFolder() override;
    std::string cloudContainer() override;
    void copyToPasteboard(const std::string& text) override;

    bool canOpenUrl(const std::string& url) override;
    bool openUrl(const std::string& url) override;
    int saveImageToAlbum(const std::string& path, const std::string& fileName) override;
    void share(const std::string& what) override;
    bool otherAudioHint() override;

    bool isGameCenterAuthenticated() override;
    std::string gameCenterDisplayName() override;
    void reportScore(const std::string& leaderboardId, std::int64_t score) override;
    bool isSignInWithAppleAvailable() override;
    std::string signInWithApple() override;

    std::optional<std::int64_t> networkTimeMilliseconds() override;

    void registerForNotifications() override;
    bool isNotificationAuthorized() override;
    bool showsNotifications() override;
    void scheduleLocalNotification(const std::string& text, std::int64_t delaySeconds, int id) override;
    void cancelLocalNotifications(int id) override;

    // --- The notification state file -------------------------------------------------------------
    struct ScheduledNotification {
        int id = 0;
        // Seconds since the epoch.
        std::int64_t fireTime = 0;
        std::string text;
    };
    struct NotificationState {
        bool authorized = false;
        std::vector<ScheduledNotification> scheduled;
    };
    // Reads the text of a state file; false (state untouched) when it is not one.
    static bool parseNotificationState(const std::string& text, NotificationState& state);
    static std::string formatNotificationState(const NotificationState& state);
    // The state on disk; an unreadable file is moved aside and the empty state answered.
    NotificationState loadNotificationState();
    bool saveNotificationState(const NotificationState& state);
    std::string notificationFilePath();

    // The folder where kept pictures go.
    std::string picturesFolder();

private:
    std::string writableFolder();

    Folders _folders;
};
