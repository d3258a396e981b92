/*
 * Answers the option menu by passing each call on to the app's singletons, the platform layer or
 * the game manager. A volume change goes to the audio manager for the running sound and to the
 * config for the kept value; nothing reaches the config's save until saveSettings is called.
 * Questions whose answer comes later take a callback, which may be empty. The object keeps no
 * state beyond a reference to the manager, so the settings are read afresh from the config each
 * time.
 */
#include "game/app/AppOptionServices.h"

#include "game/api/GachaInfo.h"
#include "game/api/HttpData.h"
#include "game/api/NoticeInfo.h"
#include "game/app/AudioManager.h"
#include "game/app/CommonPlatform.h"
#include "game/app/ConfigData.h"
#include "game/app/GameManager.h"
#include "game/app/LocalizedManager.h"
#include "game/app/ProfileConnectDialog.h"
#include "game/app/TitleDialogs.h"
#include "game/features/giftbox/LoginBonusDialog.h"
#include "game/features/options/OptionServices.h"
#include "game/ui/CommonUtil.h"
#include "game/ui/PageAddress.h"

namespace {

// The pointer is dereferenced without a test, so the config singleton has to exist before a
// setting is read or written.
ConfigData& config()
{
    return *ConfigData::getInstance();
}

class AppOptionServices final : public options::OptionServices {
public:
    explicit AppOptionServices(GameManager& manager)
        : _manager(manager)
    {
    }

    float getBgmVolume() const override { return config().getVolumeBgm(); }
    void setBgmVolume(float volume) override
    {
        // Without an audio manager the sound part is skipped, but the new volume still goes into
        // the config below.
        if (AudioManager* audio = AudioManager::getInstance()) {
            audio->setBgmVolume(volume);
            audio->applyBgmVolume();
        }
        config().setVolumeBgm(volume);
    }
    float getSeVolume() const override { return config().getVolumeSe(); }
    void setSeVolume(float volume) override
    {
        if (AudioManager* audio = AudioManager::getInstance()) {
            audio->setSeVolume(volume);
            // Effects already sounding are stopped when the volume changes; the music setter has
            // no such step.
            audio->stopAllEffects();
        }
        config().setVolumeSe(volume);
    }
    bool getLocalManner() const override { return config().getLocalManner(); }
    void setLocalManner(bool quiet) override { config().setLocalManner(quiet); }
    int getLangId() const override { return config().getLangId(); }
    void setLangId(int langId) override { config().setLangId(langId); }
    // The language of the loaded texts, which can differ from the chosen one: after setLangId(2)
    // the config holds 2, while this still reports what the text manager holds. With no text
    // manager it reports 1.
    int getLanguageInUse() const override
    {
        const LocalizedManager* texts = LocalizedManager::getInstance();
        return texts != nullptr ? texts->getLangId() : 1;
    }
    void saveSettings() override { config().save(); }

    bool refreshOtherAudio() override
    {
        if (AudioManager* audio = AudioManager::getInstance())
            audio->refreshOtherAudio();
        return CommonPlatform::isOtherAudioPlaying();
    }
    void registerUserNotifications() override { CommonPlatform::registerUserNotifications(); }
    void getNotificationAuthorized(const std::function<void(bool)>& answer) override
    {
        // The switch says whether reminders reach the player: a system that allows them and
        // shows none leaves them off.
        CommonPlatform::getNotificationAuthorized([answer](bool authorized) {
            // Both conditions must hold: authorized true with showsNotifications() false answers
            // false. The second is asked when the system replies, not when the question is put.
            if (answer)
                answer(authorized && CommonPlatform::showsNotifications());
        });
    }
    void openAppSettings() override { CommonPlatform::openSettingsIfPossible(); }
    void openAccountPage() override { CommonPlatform::openInAppBrowser(uipage::pageAddress(TitleHelpDialog::kSocialPageUrl)); }
    void openInquiryPage() override { CommonUtil::openUrlWithUserInfo(TitleHelpDialog::kInquiryUrl); }

    engine::Label* createVersionLabel() override { return _manager.createVersionLabel(); }
    void requestPurchaseData(const std::function<void(bool)>& done) override
    {
        _manager.reqPlayerPurchaseData([done](HttpData* data) {
            // True means that a reply object arrived; its result code is not looked at here.
            if (done)
                done(data != nullptr);
        });
    }
    void goToTitle() override { _manager.goToTitle(); }
    void restartForLanguage() override
    {
        _manager.clearTemporaryFolder();
        if (NoticeInfo* notices = NoticeInfo::getInstance()) {
            notices->clearInfoBanners();
            notices->clearAdminMessages();
        }
        // The lineup is asked for again in the new language.
        if (GachaInfo* gacha = GachaInfo::getInstance())
            gacha->setLineupTime(0);
        // Comes last, so the old notices and the lineup time are already cleared when the scene is
        // replaced.
        _manager.replaceSceneAfterClearCache(1, 0);
    }
    BaseDialog* createProfileConnectDialog() override { return ProfileConnectDialog::create(); }
    void showLoginBonusSheets(BaseWnd* window) override
    {
        LoginBonusDialog::dispLoginBonusDialogs(window, nullptr, true, false);
    }

private:
    GameManager& _manager;
};

} // namespace

std::unique_ptr<options::OptionServices> makeOptionServices(GameManager& manager)
{
    return std::make_unique<AppOptionServices>(manager);
}
