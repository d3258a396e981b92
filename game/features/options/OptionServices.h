// What the option menu needs from the app: the settings kept in "config.dat", the sound, the
// system's notification settings, the ways out of the app, the version label, the purchase
// history request, the road back to the title. The app hands one over when it registers the
// feature; until then a stand-in keeps the settings in memory and opens nothing.
#pragma once

#include <functional>

class BaseDialog;
class BaseWnd;

namespace engine {
class Label;
} // namespace engine

namespace options {

class OptionServices {
public:
    virtual ~OptionServices() = default;

    // --- Settings ("config.dat") --------------------------------------------------------------
    virtual float getBgmVolume() const = 0;
    // Stores the music volume and gives it to the music playing now.
    virtual void setBgmVolume(float volume) = 0;
    virtual float getSeVolume() const = 0;
    // Stores the effect volume; every effect, gimmick sound and voice playing stops.
    virtual void setSeVolume(float volume) = 0;
    virtual bool getLocalManner() const = 0;
    virtual void setLocalManner(bool quiet) = 0;
    // 0: follow the device; 1 Japanese, 2 English, 3 traditional Chinese.
    virtual int getLangId() const = 0;
    virtual void setLangId(int langId) = 0;
    // The language in use (1, 2 or 3).
    virtual int getLanguageInUse() const = 0;
    // Writes "config.dat".
    virtual void saveSettings() = 0;

    // --- Sound and system ----------------------------------------------------------------------
    // Asks the audio session again; true when other audio plays (the music is then silent).
    virtual bool refreshOtherAudio() = 0;
    virtual void registerUserNotifications() = 0;
    // Answers on the main thread, possibly later.
    virtual void getNotificationAuthorized(const std::function<void(bool)>& answer) = 0;
    // The app's page of the system settings, when the system can open it.
    virtual void openAppSettings() = 0;
    // The game's account page on the social network, in the in-app browser.
    virtual void openAccountPage() = 0;
    // The inquiry page with the player's parameters, in the outside browser.
    virtual void openInquiryPage() = 0;

    // --- App ----------------------------------------------------------------------------------
    // "Ver.<version>.<build>"; null when it cannot be made.
    virtual engine::Label* createVersionLabel() = 0;
    // Asks for the purchase totals; done runs with whether an answer came, once, also when the
    // request fails or is not sent.
    virtual void requestPurchaseData(const std::function<void(bool)>& done) = 0;
    virtual void goToTitle() = 0;
    // Starts the game again from the title in the language now stored.
    virtual void restartForLanguage() = 0;
    virtual BaseDialog* createProfileConnectDialog() = 0;
    // The day's login bonus sheets again, without stamping; done after the last.
    virtual void showLoginBonusSheets(BaseWnd* window) = 0;
};

// The services the feature was registered with, or the stand-in.
OptionServices& services();
// Null puts the stand-in back. The caller keeps ownership.
void setServices(OptionServices* services);

} // namespace options
