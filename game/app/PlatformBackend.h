// PlatformBackend: the one interface between CommonPlatform and the services a phone would supply
// (device, folders, pasteboard, desktop browser, album, accounts, time, notifications, cloud).
// The Linux stand-ins (LinuxPlatformBackend) are the only implementation the program uses; tests
// install doubles to reach the roads the stand-ins never take (a granted sign-in, a failed time).
//
// Every operation answers at once. CommonPlatform turns the answers that a phone delivers later
// into callbacks on a later frame; a backend never calls the game back itself.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

class PlatformBackend {
public:
    virtual ~PlatformBackend() = default;

    // --- Device ---------------------------------------------------------------------------------
    // The machine identifier (uname's machine field).
    virtual std::string machineName() = 0;
    virtual std::string systemName() = 0;
    virtual std::string systemVersion() = 0;
    virtual void logLine(const std::string& text) = 0;

    // --- Folders, each ending in "/" ----------------------------------------------------------
    virtual std::string cachesFolder() = 0;
    virtual std::string temporaryFolder() = 0;
    virtual std::string libraryFolder() = 0;
    // The stand-in for the cloud container; empty when there is none.
    virtual std::string cloudContainer() = 0;

    virtual void copyToPasteboard(const std::string& text) = 0;

    // --- Desktop ------------------------------------------------------------------------------
    // Whether the desktop can take the address (http and https only).
    virtual bool canOpenUrl(const std::string& url) = 0;
    // Hands an address that canOpenUrl accepted to the desktop browser.
    virtual bool openUrl(const std::string& url) = 0;
    // Keeps a copy of the picture; 0 saved, 1 failed.
    virtual int saveImageToAlbum(const std::string& path, const std::string& fileName) = 0;
    // Sharing: nothing leaves the machine; what would have been shared is described.
    virtual void share(const std::string& what) = 0;
    // Whether another program's audio asks the game to keep its music silent.
    virtual bool otherAudioHint() = 0;

    // --- Accounts -----------------------------------------------------------------------------
    virtual bool isGameCenterAuthenticated() = 0;
    virtual std::string gameCenterDisplayName() = 0;
    virtual void reportScore(const std::string& leaderboardId, std::int64_t score) = 0;
    virtual bool isSignInWithAppleAvailable() = 0;
    // The identity token, or "" when the sign-in failed or was cancelled.
    virtual std::string signInWithApple() = 0;

    // --- Time ---------------------------------------------------------------------------------
    // The present time in milliseconds, or none when it cannot be had.
    virtual std::optional<std::int64_t> networkTimeMilliseconds() = 0;

    // --- Notifications ------------------------------------------------------------------------
    virtual void registerForNotifications() = 0;
    virtual bool isNotificationAuthorized() = 0;
    // Whether the system puts the app's notifications in front of the player at all (a desktop
    // may take them and show none).
    virtual bool showsNotifications() = 0;
    virtual void scheduleLocalNotification(const std::string& text, std::int64_t delaySeconds, int id) = 0;
    virtual void cancelLocalNotifications(int id) = 0;
};
