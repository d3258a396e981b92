#include "game/ui/FixedDialogs.h"

#include "anim/Player.h"
#include "anim/ResourceManager.h"
#include "engine/platform/CCApplication.h"
#include "game/ui/UiFrameRoles.h"
#include "game/ui/UiRoles.h"

#include <new>

namespace {

template <class T> T* makeDialog()
{
    struct Made : T { };
    T* dialog = new (std::nothrow) Made();
    if (dialog == nullptr)
        return nullptr;
    if (!dialog->init()) {
        dialog->release();
        return nullptr;
    }
    dialog->autorelease();
    return dialog;
}

} // namespace

anim::Player* FixedDialog::getHolderPlayer()
{
    const std::string holder = getHolderPartName();
    if (player == nullptr || holder.empty())
        return player;
    return player->getPartPlayer(holder);
}

GreatFlagDialog* GreatFlagDialog::create()
{
    return makeDialog<GreatFlagDialog>();
}

std::string GreatFlagDialog::getAnimationName() const
{
    return uirole::appFlow().isEventMode() ? "dlg_flag_high_ev" : "dlg_flag_high";
}

void GreatFlagDialog::getDialogButtons(std::vector<DialogButton>& entries) const
{
    entries.push_back({ nullptr, "button_common_ok_1", RESULT_OK });
}

UpdateDialog* UpdateDialog::create()
{
    return makeDialog<UpdateDialog>();
}

bool UpdateDialog::init()
{
    if (!BaseDialog::init())
        return false;
    makeButton(getHolderPlayer(), "button_common_ok_2", [this](anim::CustomSprite*) {
        close(RESULT_OK);
        if (engine::Application* app = engine::Application::getInstance())
            app->openURL(uirole::appFlow().getStorePageUrl());
    });
    return true;
}

UpdateAskDialog* UpdateAskDialog::create()
{
    return makeDialog<UpdateAskDialog>();
}

void UpdateAskDialog::getDialogButtons(std::vector<DialogButton>& entries) const
{
    entries.push_back({ "dlg_update_ios_dlg_update_ios_1", "button_common_cancel_2", RESULT_CANCEL });
}

EventEndDialog* EventEndDialog::create()
{
    return makeDialog<EventEndDialog>();
}

EventEndDialog* EventEndDialog::showErrorMessage()
{
    BaseWnd* window = uirole::currentWindow().getCurrentWnd();
    if (window == nullptr)
        return nullptr;
    EventEndDialog* dialog = create();
    if (dialog == nullptr)
        return nullptr;
    window->addChild(dialog);
    dialog->open([](EResultCode) { uirole::appFlow().goToTitle(); });
    return dialog;
}

void EventEndDialog::getDialogButtons(std::vector<DialogButton>& entries) const
{
    entries.push_back({ nullptr, "button_common_ok_1", RESULT_OK });
}

ArcadeNewGachaDialog* ArcadeNewGachaDialog::create()
{
    return makeDialog<ArcadeNewGachaDialog>();
}

bool ArcadeNewGachaDialog::init()
{
    if (!BaseDialog::init())
        return false;
    anim::Player* holder = getHolderPlayer();
    if (holder == nullptr)
        return true;
    const uirole::TextSource& texts = uirole::textSource();
    const char* keys[]
        = { "LS_TEXT_NEW_GACHA_OPEN_TEXT1", "LS_TEXT_NEW_GACHA_OPEN_TEXT2", "LS_TEXT_NEW_GACHA_OPEN_TEXT3" };
    for (int i = 0; i < 3; ++i) {
        holder->setPartLabel(
            "systemfont_" + std::to_string(i + 1), texts.getText(keys[i]), engine::Color3B(118, 90, 67), 0, 1, 30);
    }
    return true;
}

void ArcadeNewGachaDialog::getDialogButtons(std::vector<DialogButton>& entries) const
{
    entries.push_back({ "dlg_gacha_open", "button_common_go_gacha", RESULT_OK });
    entries.push_back({ "dlg_gacha_open", "button_common_close2", RESULT_CANCEL });
}

ClearTicketConfirmDialog* ClearTicketConfirmDialog::create()
{
    return makeDialog<ClearTicketConfirmDialog>();
}

bool ClearTicketConfirmDialog::init()
{
    if (!BaseDialog::init())
        return false;
    if (anim::Player* holder = getHolderPlayer()) {
        makeButton(holder, "button_clear-ticket_tuto_clear_1", [this](anim::CustomSprite*) {
            openDialogOnTop(uirole::windowServices().createOptionTutorialPageDialog(23), nullptr);
        });
    }
    return true;
}

void ClearTicketConfirmDialog::getDialogButtons(std::vector<DialogButton>& entries) const
{
    entries.push_back({ "dlg_clear-ticket_confirm", "button_common_ok_1", RESULT_OK });
    entries.push_back({ "dlg_clear-ticket_confirm", "button_common_cancel_1", RESULT_CANCEL });
}

BonusMaxDrinkConfirmDialog* BonusMaxDrinkConfirmDialog::create()
{
    return makeDialog<BonusMaxDrinkConfirmDialog>();
}

bool BonusMaxDrinkConfirmDialog::init()
{
    if (!BaseDialog::init())
        return false;
    if (anim::Player* holder = getHolderPlayer()) {
        makeButton(holder, "button_fes_drink_bonus_info", [this](anim::CustomSprite*) {
            anim::ResourceManager* registry = anim::ResourceManager::getInstance();
            if (!registry->isDataKeyExists("ui_menu_option"))
                registry->addData("ui/ui_menu_option.abp");
            openDialogOnTop(
                uirole::windowServices().createEventDetailDialog("ui_menu_option", "set_tuto_bonus/set_tuto_bonus"),
                nullptr);
        });
    }
    return true;
}

void BonusMaxDrinkConfirmDialog::getDialogButtons(std::vector<DialogButton>& entries) const
{
    const char* holder = "dlg_fes_drink_bonus_use_confirm";
    entries.push_back({ holder, "button_common_ok_1", RESULT_OK });
    entries.push_back({ holder, "button_common_cancel_1", RESULT_CANCEL });
}

MaintenanceDialog* MaintenanceDialog::create()
{
    return makeDialog<MaintenanceDialog>();
}

bool MaintenanceDialog::init()
{
    if (!BaseDialog::init())
        return false;
    makeButton(getHolderPlayer(), "button_all_opt_news_1", [this](anim::CustomSprite*) {
        openWithPreventRepeatTap([] { uirole::platformBridge().openInAppBrowser(uirole::appFlow().getNewsPageUrl()); });
    });
    return true;
}

void MaintenanceDialog::getDialogButtons(std::vector<DialogButton>& entries) const
{
    entries.push_back({ nullptr, "button_common_close", RESULT_CANCEL });
}
