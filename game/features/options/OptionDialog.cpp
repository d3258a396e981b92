/*
 * Runs the option menu and the purchase history dialog. The menu's init wires each entry to a call
 * on options::services() or to another dialog, and hangs the version label. Closing hides the
 * label first; closed() then saves the settings and sends the event that tells the rest of the
 * game. The history dialog requests the totals in init, keeps the loading indicator up until the
 * answer or its own exit, and reads the figures from PurchaseProductInfo, not from the callback.
 */
#include "game/features/options/OptionDialog.h"

#include "anim/CustomSprite.h"
#include "anim/Player.h"
#include "engine/actions/CCActionInstant.h"
#include "engine/actions/CCActionInterval.h"
#include "engine/director/CCDirector.h"
#include "engine/director/CCEventDispatcher.h"
#include "engine/text/CCLabel.h"
#include "game/api/NoticeInfo.h"
#include "game/api/PurchaseProductInfo.h"
#include "game/features/options/OptionServices.h"
#include "game/features/options/OptionSettingsDialogs.h"
#include "game/features/options/OptionText.h"
#include "game/ui/CommonDialog.h"
#include "game/ui/CommonUtil.h"
#include "game/ui/EventNames.h"
#include "game/ui/FeatureDirectory.h"
#include "game/ui/LoadingDialog.h"
#include "game/ui/UiRoles.h"

namespace {

// Colour of the purchase totals. showVersion writes the same values out again for its label, so a
// change of shade has to be made in both places.
const engine::Color3B kValueColor(124, 97, 74);

using options::text;

} // namespace

// --- OptionDialog ----------------------------------------------------------------------------

OptionDialog* OptionDialog::create()
{
    return makeDialog<OptionDialog>();
}

void OptionDialog::getDialogButtons(std::vector<DialogButton>& entries) const
{
    entries.push_back({ nullptr, "button_common_close2_1", RESULT_OK });
}

bool OptionDialog::init()
{
    if (!BaseDialog::init())
        return false;
    // Asked every time: the player may have changed the system setting since.
    options::services().registerUserNotifications();
    makeEntries();
    if (anim::Player* entries = player != nullptr ? player->getPartPlayer(kEntries) : nullptr)
        entries->setPartVisible("button_option_qr", false);
    showVersion();
    return true;
}

// Wires nothing when the part player is missing. The handlers call services() at the tap, not
// here, so services set after the menu was built are the ones used.
void OptionDialog::makeEntries()
{
    anim::Player* entries = player != nullptr ? player->getPartPlayer(kEntries) : nullptr;
    if (entries == nullptr)
        return;
    makeButton(entries, "button_all_opt_news_1",
        [this](anim::CustomSprite*) { openWithPreventRepeatTap([] { options::services().openAccountPage(); }); });
    // This dialog, the tutorial index and the profile are created by name, so no header of theirs
    // is needed here; a misspelt name would still compile.
    makeButton(entries, "button_all_opt_event_1",
        [this](anim::CustomSprite*) { openDialogIfActive(createFeatureDialog("BannerIndexDialog"), nullptr); });
    makeButton(entries, "button_all_opt_tutorial_1",
        [this](anim::CustomSprite*) { openDialogIfActive(createFeatureDialog("OptionTutorialIndexDialog"), nullptr); });
    makeButton(entries, "button_all_opt_help_1",
        [this](anim::CustomSprite*) { openWithPreventRepeatTap([] { options::services().openInquiryPage(); }); });
    makeButton(entries, "button_all_opt_profile_1",
        [this](anim::CustomSprite*) { openDialogIfActive(createFeatureDialog("ProfileDialog"), nullptr); });
    makeButton(entries, "button_all_opt_connect_1",
        [this](anim::CustomSprite*) { openDialogOnTop(options::services().createProfileConnectDialog(), nullptr); });
    makeButton(entries, "button_all_opt_sound_1",
        [this](anim::CustomSprite*) { openDialogOnTop(OptionSoundDialog::create(), nullptr); });
    makeButton(entries, "button_all_opt_push_1",
        [this](anim::CustomSprite*) { openDialogIfActive(OptionPushDialog::create(), nullptr); });
    makeButton(entries, "button_all_opt_history_1",
        [this](anim::CustomSprite*) { openDialogIfActive(OptionHistoryDialog::create(), nullptr); });
    if (anim::CustomSprite* login = makeButton(entries, "button_all_opt_login_1",
            [this](anim::CustomSprite*) { options::services().showLoginBonusSheets(this); })) {
        // The entry is wired either way and merely disabled when there is no bonus to show. This
        // is decided once, as the menu is built; bonuses that come later do not enable it.
        const NoticeInfo* notices = NoticeInfo::getInstance();
        login->setButtonEnabled(notices != nullptr && !notices->loginBonuses.empty());
    }
    makeButton(entries, "button_all_opt_language_1",
        [this](anim::CustomSprite*) { openDialogOnTop(OptionLanguageDialog::create(), nullptr); });
    makeButton(entries, "button_option_title", [this](anim::CustomSprite*) { askBackToTitle(); });
}

// Only RESULT_OK leaves for the title; with any other result the menu stays as it was.
void OptionDialog::askBackToTitle()
{
    // Above the menu: the current window is the map under it, where the question would not be seen.
    openDialogOnTop(CommonDialog::createWithText(
                        text("LS_TEXT_OPTION_GOTO_TITLE_TEXT"), text("LS_TEXT_OPTION_GOTO_TITLE_TITLE"), 1),
        [](EResultCode result) {
            if (result == RESULT_OK)
                options::services().goToTitle();
        });
}

void OptionDialog::showVersion()
{
    versionLabel = options::services().createVersionLabel();
    if (versionLabel == nullptr)
        return;
    // In the menu's lower right corner, inside its frame, dark on the light panel: the map's
    // footer bar lies under the window's corner.
    versionLabel->setSystemFontSize(30);
    versionLabel->setAnchorPoint(engine::Vec2(1.0f, 0.0f));
    versionLabel->setPosition(engine::Vec2(262, -400));
    versionLabel->setColor(engine::Color3B(124, 97, 74));
    // Hidden first and revealed after 0.2 seconds. The action runs on the label and captures only
    // the label, not the dialog.
    versionLabel->setVisible(false);
    addChild(versionLabel);
    engine::Label* label = versionLabel;
    label->runAction(engine::Sequence::create(
        engine::DelayTime::create(0.2f), engine::CallFunc::create([label] { label->setVisible(true); }), nullptr));
}

// The label is hidden before the base starts closing, so it is already gone while the dialog
// closes.
void OptionDialog::close(EResultCode result)
{
    if (versionLabel != nullptr)
        versionLabel->setVisible(false);
    BaseDialog::close(result);
}

void OptionDialog::closed()
{
    // The order matters to listeners: the base has finished and the settings have been handed over
    // for saving before the event goes out.
    BaseDialog::closed();
    // Written also when nothing changed: the settings dialogs change the values in place.
    options::services().saveSettings();
    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(eventname::CloseDialogOption);
}

// Maps a tutorial type to the button to point at: 2302 gives "button_all_opt_profile_1", for
// example. An unlisted type or a missing part player gives null. sizeIndex is set to 1 in each
// case, also when null is returned.
anim::CustomSprite* OptionDialog::getTutorialFocusPart(int type, int& sizeIndex)
{
    sizeIndex = 1;
    const char* part = type == 2301 ? "button_all_opt_tutorial_1"
        : type == 2302              ? "button_all_opt_profile_1"
        : type == 2303              ? "button_all_opt_connect_1"
                                    : nullptr;
    anim::Player* entries = player != nullptr ? player->getPartPlayer(kEntries) : nullptr;
    return part != nullptr && entries != nullptr ? entries->getPart(part) : nullptr;
}

// --- OptionHistoryDialog -----------------------------------------------------------------------

OptionHistoryDialog* OptionHistoryDialog::create()
{
    return makeDialog<OptionHistoryDialog>();
}

// Covers a dialog destroyed without onExit having run; otherwise the flag is already false.
OptionHistoryDialog::~OptionHistoryDialog()
{
    *_alive = false;
}

void OptionHistoryDialog::getDialogButtons(std::vector<DialogButton>& entries) const
{
    entries.push_back({ nullptr, "button_common_close2_1", RESULT_OK });
}

bool OptionHistoryDialog::init()
{
    if (!BaseDialog::init())
        return false;
    LoadingDialog::show();
    _indicatorShown = true;
    std::weak_ptr<bool> alive = _alive;
    // The callback holds the flag weakly and tests it before using this, which may be gone by
    // then.
    options::services().requestPurchaseData([this, alive](bool answered) {
        const auto live = alive.lock();
        if (!live || !*live)
            return;
        if (answered)
            dispPurchaseData();
        hideIndicator();
    });
    return true;
}

// Called from both the answer and onExit. The flag lets only the first call through, so the second
// cannot take down an indicator someone else has shown since.
void OptionHistoryDialog::hideIndicator()
{
    if (!_indicatorShown)
        return;
    _indicatorShown = false;
    LoadingDialog::hide();
}

void OptionHistoryDialog::onExit()
{
    // An answer that never comes must not leave the indicator over the menu.
    hideIndicator();
    *_alive = false;
    BaseDialog::onExit();
}

// Leaves the labels as they are when the page, the info object or its data is missing.
void OptionHistoryDialog::dispPurchaseData()
{
    anim::Player* page = player != nullptr ? player->getPartPlayer("dlg_option_history_dlg_history_1") : nullptr;
    const PurchaseProductInfo* info = PurchaseProductInfo::getInstance();
    if (page == nullptr || info == nullptr || !info->playerPurchaseData)
        return;
    const PurchaseProductInfo::PlayerPurchaseData& data = *info->playerPurchaseData;
    // Each part is paired with its total here: free and paid ruby, then free and paid coin. The
    // part numbers must follow the layout.
    const std::pair<const char*, int32_t> labels[] = {
        { "ui_systemfont_1", data.freeRuby },
        { "ui_systemfont_2", data.paidRuby },
        { "ui_systemfont_3", data.freeCoin },
        { "ui_systemfont_4", data.paidCoin },
    };
    for (const auto& [part, value] : labels)
        page->setPartLabel(part, CommonUtil::getCommaNumberStr(value), kValueColor, 0, 1, 30);
}
