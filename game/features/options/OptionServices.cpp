#include "game/features/options/OptionServices.h"

#include "engine/core/CCLog.h"

#include <set>
#include <string>

namespace options {
namespace {

// insert() reports true only for a name not yet in the set, so a second "saveSettings" logs
// nothing.
void logOnce(const char* call)
{
    static std::set<std::string> logged;
    if (logged.insert(call).second)
        engine::log("options: no app services for %s", call);
}

// Settings in memory; nothing leaves the app.
class StandInServices final : public OptionServices {
public:
    float getBgmVolume() const override { return _bgm; }
    void setBgmVolume(float volume) override { _bgm = volume; }
    float getSeVolume() const override { return _se; }
    void setSeVolume(float volume) override { _se = volume; }
    bool getLocalManner() const override { return _manner; }
    void setLocalManner(bool quiet) override { _manner = quiet; }
    int getLangId() const override { return _langId; }
    void setLangId(int langId) override { _langId = langId; }
    // With the initial language id 0, the language dialog falls back to this and shows row 1 as
    // on.
    int getLanguageInUse() const override { return 1; }
    void saveSettings() override { logOnce("saveSettings"); }
    bool refreshOtherAudio() override { return false; }
    void registerUserNotifications() override { }
    void getNotificationAuthorized(const std::function<void(bool)>& answer) override
    {
        if (answer)
            answer(false);
    }
    void openAppSettings() override { logOnce("openAppSettings"); }
    void openAccountPage() override { logOnce("openAccountPage"); }
    void openInquiryPage() override { logOnce("openInquiryPage"); }
    engine::Label* createVersionLabel() override { return nullptr; }
    // done runs inside the call, so a caller must have its state ready before asking.
    void requestPurchaseData(const std::function<void(bool)>& done) override
    {
        logOnce("requestPurchaseData");
        if (done)
            done(false);
    }
    void goToTitle() override { logOnce("goToTitle"); }
    void restartForLanguage() override { logOnce("restartForLanguage"); }
    BaseDialog* createProfileConnectDialog() override
    {
        logOnce("createProfileConnectDialog");
        return nullptr;
    }
    void showLoginBonusSheets(BaseWnd*) override { logOnce("showLoginBonusSheets"); }

private:
    float _bgm = 1.0f;
    float _se = 1.0f;
    bool _manner = true;
    int _langId = 0;
};

OptionServices* g_services = nullptr;

} // namespace

// Looked up anew on each call. A reference kept across setServices() still points to the earlier
// object, so callbacks that run later should call this again.
OptionServices& services()
{
    static StandInServices standIn;
    return g_services != nullptr ? *g_services : standIn;
}

void setServices(OptionServices* services)
{
    g_services = services;
}

} // namespace options
