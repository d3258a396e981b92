/*
 * Runs the sound, notification and language dialogs and the question asked before a language
 * restart. Switches and sliders pass each change to options::services() at once; the sound and
 * notification dialogs ask for saving when they have closed. The language dialog remembers the
 * language in effect when it opened, compares it on OK, and restarts the game from closed() only
 * after the player has agreed. Notification answers may come late, so a shared flag guards them.
 */
#include "game/features/options/OptionSettingsDialogs.h"

#include "anim/CustomSprite.h"
#include "anim/Player.h"
#include "game/features/options/OptionServices.h"
#include "game/features/options/OptionText.h"
#include "game/ui/CommonDialog.h"
#include "game/ui/EventNames.h"
#include "game/ui/GaugeSprite.h"
#include "game/ui/UiRoles.h"

namespace {

using options::text;

// The gauge under a slider's knob, in place of the slider's own image.
GaugeSprite* hangGauge(anim::Player* page, const char* slider, float rate)
{
    anim::Player* track = page != nullptr ? page->getPartPlayer(slider) : nullptr;
    if (track == nullptr)
        return nullptr;
    GaugeSprite* gauge = GaugeSprite::create("ui_menu_option", "ui_common", "ui_soundguage", "ui_soundguage_mask");
    // The slider callbacks test the gauge for null because of this return and the one above.
    if (gauge == nullptr)
        return nullptr;
    // The part's own image is hidden before the gauge goes on the same part, so the two do not
    // draw over each other.
    track->hidePartImageAndGetPart("guage");
    track->addChildToPart("guage", gauge, 0);
    gauge->setRate(rate);
    return gauge;
}

} // namespace

// --- The two-part switch ---------------------------------------------------------------------

void OptionSettingDialog::showCheckState(anim::Player* target, const char* onPart, const char* offPart, bool state)
{
    if (target == nullptr)
        return;
    target->setPartVisible(onPart, state);
    target->setPartVisible(offPart, !state);
}

// Builds a switch from two buttons of which one is visible. With the on part showing, a tap on it
// shows the off part and calls callback(false); a tap on the off part does the reverse. The part
// names are captured as plain pointers, so they must outlive the buttons, as string literals do.
void OptionSettingDialog::makeCheckButton(anim::Player* target, const char* onPart, const char* offPart, bool state,
    const std::function<void(bool)>& callback, bool swallow, bool oneShot)
{
    if (target == nullptr)
        return;
    makeButton(
        target, onPart,
        [target, onPart, offPart, callback](anim::CustomSprite*) {
            // The parts change before the callback runs, so the callback sees the new state and
            // may still rearrange other switches.
            showCheckState(target, onPart, offPart, false);
            if (callback)
                callback(false);
        },
        swallow, oneShot);
    makeButton(
        target, offPart,
        [target, onPart, offPart, callback](anim::CustomSprite*) {
            showCheckState(target, onPart, offPart, true);
            if (callback)
                callback(true);
        },
        swallow, oneShot);
    // Sets the starting state without calling the callback, so opening a dialog changes no
    // setting.
    showCheckState(target, onPart, offPart, state);
}

// --- Sound -------------------------------------------------------------------------------------

OptionSoundDialog* OptionSoundDialog::create()
{
    return makeDialog<OptionSoundDialog>();
}

void OptionSoundDialog::getDialogButtons(std::vector<DialogButton>& entries) const
{
    entries.push_back({ nullptr, "button_common_close2_1", RESULT_OK });
}

bool OptionSoundDialog::init()
{
    if (!BaseDialog::init())
        return false;
    anim::Player* page = player != nullptr ? player->getPartPlayer("dlg_option_sound") : nullptr;
    // Without its page the dialog still opens, just with no sliders.
    if (page == nullptr)
        return true;
    options::OptionServices& settings = options::services();
    const float bgm = settings.getBgmVolume();
    const float se = settings.getSeVolume();
    page->makeSliderWithButton(
        "slider_slider_1",
        [this](float rate, bool) {
            // The volume is passed on even when no gauge could be made.
            options::services().setBgmVolume(rate);
            if (bgmGauge != nullptr)
                bgmGauge->setRate(rate);
        },
        bgm);
    page->makeSliderWithButton(
        "slider_slider_2",
        [this](float rate, bool) {
            options::services().setSeVolume(rate);
            if (seGauge != nullptr)
                seGauge->setRate(rate);
        },
        se);
    bgmGauge = hangGauge(page, "slider_slider_1", bgm);
    seGauge = hangGauge(page, "slider_slider_2", se);
    // While other audio plays, a notice takes the place of the music slider; the effect slider
    // stays. This is asked once, as the dialog opens.
    const bool otherAudio = settings.refreshOtherAudio();
    page->setPartVisible("slider_slider_1", !otherAudio);
    page->setPartVisible("ui_txt_bgm_other", otherAudio);
    return true;
}

void OptionSoundDialog::closed()
{
    BaseDialog::closed();
    // Saved once here, not at each movement of a slider.
    options::services().saveSettings();
}

// --- Notifications -----------------------------------------------------------------------------

OptionPushDialog* OptionPushDialog::create()
{
    return makeDialog<OptionPushDialog>();
}

OptionPushDialog::~OptionPushDialog()
{
    *_alive = false;
}

void OptionPushDialog::getDialogButtons(std::vector<DialogButton>& entries) const
{
    entries.push_back({ nullptr, "button_common_close2_1", RESULT_OK });
}

void OptionPushDialog::showAuthorized(bool authorized)
{
    showCheckState(player != nullptr ? player->getPartPlayer(kPage) : nullptr, "button_push_push_on_2",
        "button_push_push_off_2", authorized);
}

// Asks for the system permission twice over: now, to wire the buttons and show the state, and on
// each return to the foreground, to refresh the state only.
bool OptionPushDialog::init()
{
    if (!BaseDialog::init())
        return false;
    std::weak_ptr<bool> alive = _alive;
    // The player comes back from the system settings with a new answer.
    foregroundListener = eventManager.addListenerWithFlag(
        eventname::EnterForeground,
        [this, alive](engine::EventCustom*) {
            // The flag is tested in the inner answer, which may come after the dialog has closed.
            options::services().getNotificationAuthorized([this, alive](bool authorized) {
                if (const auto live = alive.lock(); live && *live)
                    showAuthorized(authorized);
            });
        },
        false);
    options::services().getNotificationAuthorized([this, alive](bool authorized) {
        const auto live = alive.lock();
        if (!live || !*live)
            return;
        // Looked up when the answer comes. Until then the two permission buttons do nothing.
        anim::Player* page = player != nullptr ? player->getPartPlayer(kPage) : nullptr;
        if (page == nullptr)
            return;
        // Above this dialog, which the current window (the map) would hide it under.
        auto ask = [this](anim::CustomSprite*) {
            openDialogIfActive(CommonDialog::createWithText(text("LS_TEXT_NOTIFICATION_CHANGE_CONFIRM_TEXT"),
                                   text("LS_TEXT_NOTIFICATION_CHANGE_CONFIRM_TITLE"), 1),
                [](EResultCode result) {
                    if (result == RESULT_OK)
                        options::services().openAppSettings();
                });
        };
        // Both parts ask the same question instead of flipping, since the permission belongs to
        // the system. What they show changes only through showAuthorized(). The last argument,
        // false, is oneShot, so they can be tapped again after a cancel.
        makeButton(page, "button_push_push_on_2", ask, true, false);
        makeButton(page, "button_push_push_off_2", ask, true, false);
        showAuthorized(authorized);
    });
    // This switch is the game's own setting, so it flips at once and does not wait for the
    // permission answer.
    makeCheckButton(player != nullptr ? player->getPartPlayer(kPage) : nullptr, "button_push_push_on_3",
        "button_push_push_off_3", options::services().getLocalManner(),
        [](bool quiet) { options::services().setLocalManner(quiet); });
    return true;
}

void OptionPushDialog::closed()
{
    BaseDialog::closed();
    // The listener captures this, so it is removed as the dialog closes; the flag below then stops
    // answers still on their way.
    eventManager.removeListener(foregroundListener);
    foregroundListener = nullptr;
    *_alive = false;
    options::services().saveSettings();
}

// --- Language ----------------------------------------------------------------------------------

const OptionLanguageDialog::Row OptionLanguageDialog::kRows[3] = {
    { 1, "button_push_push_on_1", "button_push_push_off_1" },
    { 2, "button_push_push_on_2", "button_push_push_off_2" },
    { 3, "button_push_push_on_3", "button_push_push_off_3" },
};

OptionLanguageDialog* OptionLanguageDialog::create()
{
    return makeDialog<OptionLanguageDialog>();
}

bool OptionLanguageDialog::init()
{
    if (!BaseDialog::init())
        return false;
    options::OptionServices& settings = options::services();
    selectedLangId = settings.getLangId();
    // Id 0 means follow the device, and no row stands for it. With 0 stored and language 1 in use,
    // selectedLangId becomes 1 and the first row shows as on.
    if (selectedLangId == 0)
        selectedLangId = settings.getLanguageInUse();
    anim::Player* page = player != nullptr ? player->getPartPlayer(kPage) : nullptr;
    // The handlers keep a reference to the row, which is valid after the loop because kRows is
    // static.
    for (const Row& row : kRows) {
        makeCheckButton(page, row.onPart, row.offPart, selectedLangId == row.langId, [page, &row](bool on) {
            if (!on) {
                // The shown language switched off: follow the device.
                options::services().setLangId(0);
                return;
            }
            options::services().setLangId(row.langId);
            // Only one language may show as on. The other rows are just redrawn; their callbacks
            // do not run, as those would set the id back to 0.
            for (const Row& other : kRows)
                if (&other != &row)
                    showCheckState(page, other.onPart, other.offPart, false);
        });
    }
    // Not one-shot: after a cancelled question the player can press OK again.
    makeButton(
        page, "button_common_ok_1", [this](anim::CustomSprite*) { confirm(); }, true, false);
    return true;
}

void OptionLanguageDialog::confirm()
{
    // While the question is open the dialog is inactive: a second OK must not stack another.
    if (!isActive())
        return;
    options::OptionServices& settings = options::services();
    // Resolved in the same way as in init, so the two can be compared. Opened with 0 stored and
    // language 1 in use, a tap on row 2 gives 2 against 1 and asks; switching row 2 off again
    // gives 0, hence 1, and closes without a restart.
    const int current = settings.getLangId() != 0 ? settings.getLangId() : settings.getLanguageInUse();
    if (current == selectedLangId) {
        languageChanged = false;
        close(RESULT_OK);
        return;
    }
    // Above this dialog, not under the menu where it would not be seen.
    openDialogOnTop(AskTitleBackDialog::create(), [this](EResultCode result) {
        if (result != RESULT_OK)
            return;
        // Set before close(), because closed() reads it to decide on the restart. The save also
        // comes first, so the chosen language is stored by then.
        languageChanged = true;
        options::services().saveSettings();
        close(RESULT_OK);
    });
}

void OptionLanguageDialog::closed()
{
    BaseDialog::closed();
    if (!languageChanged)
        return;
    // Runs after the base has finished closing, and only when the question was answered with OK.
    options::services().restartForLanguage();
}

// --- The question before the restart -----------------------------------------------------------

AskTitleBackDialog* AskTitleBackDialog::create()
{
    return makeDialog<AskTitleBackDialog>();
}

// RESULT_OK is the one answer confirm() acts on; with RESULT_CANCEL the language dialog stays
// open.
void AskTitleBackDialog::getDialogButtons(std::vector<DialogButton>& entries) const
{
    entries.push_back({ "dlg_option_ask_titleback", "button_common_cancel_1", RESULT_CANCEL });
    entries.push_back({ "dlg_option_ask_titleback", "button_common_ok_1", RESULT_OK });
}
