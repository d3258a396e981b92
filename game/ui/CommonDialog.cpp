/*
 * Builds a system message box and, through the static helpers, opens it over the current window.
 * Creating a dialog only stores its type, title and message; the visible content is made in
 * onEnter, which wraps the message first because the line count decides both the animation and the
 * part that holds the texts. Title and message must therefore be set before the dialog enters the
 * scene. A button's result travels through closeIfActive to the callback given to open.
 */
#include "game/ui/CommonDialog.h"

#include "anim/Player.h"
#include "anim/ResourceManager.h"
#include "engine/core/CCLog.h"
#include "game/ui/CommonUtil.h"
#include "game/ui/UiFrameRoles.h"

#include <cstdio>
#include <new>

namespace {

constexpr int kMaxLines = 6;

// Must agree with animationFor: type 1 with 4 lines plays "dlg_system_s_2" and needs the "s"
// holder, with 3 lines "dlg_system_xs_2" and the "xs" one.
bool isSmall(int type, size_t lineCount)
{
    return type == 2 || lineCount >= 4;
}

} // namespace

// The constructor of CommonDialog is protected, so a derived class makes the object; nothrow turns
// a failed allocation into null.
class CommonDialogFactory : public CommonDialog {
public:
    static CommonDialog* make() { return new (std::nothrow) CommonDialogFactory(); }
};

CommonDialog* CommonDialog::create(int dialogType)
{
    CommonDialog* dialog = CommonDialogFactory::make();
    if (dialog == nullptr)
        return nullptr;
    if (!dialog->initWithType(dialogType)) {
        dialog->release();
        return nullptr;
    }
    // The caller gets no reference of its own and must add the dialog to a parent or retain it.
    dialog->autorelease();
    return dialog;
}

CommonDialog* CommonDialog::createWithText(const std::string& text, const std::string& heading, int dialogType)
{
    CommonDialog* dialog = CommonDialogFactory::make();
    if (dialog == nullptr)
        return nullptr;
    if (!dialog->initWithText(text, heading, dialogType)) {
        dialog->release();
        return nullptr;
    }
    dialog->autorelease();
    return dialog;
}

// When this returns null the callback is never called.
CommonDialog* CommonDialog::showMessage(
    const std::string& text, const std::string& heading, int dialogType, const CloseCallback& callback)
{
    BaseWnd* window = uirole::currentWindow().getCurrentWnd();
    if (window == nullptr) {
        engine::log("CommonDialog: no current window for the message %s", heading.c_str());
        return nullptr;
    }
    CommonDialog* dialog = create(dialogType);
    if (dialog == nullptr)
        return nullptr;
    // Set before addChild, since entering a running window triggers onEnter, which reads both.
    dialog->title = heading;
    dialog->message = text;
    // Above any dialog already open on the window: a message is often the answer to one of them.
    window->addChild(dialog, window->getTopDialogZOrder());
    dialog->open(callback);
    return dialog;
}

CommonDialog* CommonDialog::showErrorMessage(const std::string& text, const std::string& heading)
{
    return showMessage(text, heading, 0, [](EResultCode) { uirole::appFlow().goToTitle(); });
}

bool CommonDialog::initWithType(int dialogType)
{
    const bool ok = BaseDialog::init();
    if (ok)
        type = dialogType;
    return ok;
}

bool CommonDialog::initWithText(const std::string& text, const std::string& heading, int dialogType)
{
    const bool ok = BaseDialog::init();
    if (ok) {
        type = dialogType;
        title = heading;
        message = text;
    }
    return ok;
}

std::string CommonDialog::animationFor(int dialogType, size_t lineCount)
{
    switch (dialogType) {
    case 1:
        return lineCount < 4 ? "dlg_system_xs_2" : "dlg_system_s_2";
    case 2:
        return "dlg_system_s_3";
    default:
        return lineCount < 4 ? "dlg_system_xs_1" : "dlg_system_s_1";
    }
}

std::string CommonDialog::holderFor(int dialogType, size_t lineCount)
{
    // Named after the first animation of the same size, so the prefix stands twice.
    return std::string("dlg_system_") + (isSmall(dialogType, lineCount) ? "dlg_system_s_1" : "dlg_system_xs_1");
}

std::vector<std::string> CommonDialog::breakLines(const std::string& text) const
{
    // Size 28 must match the size the lines are drawn with in onEnter, or the measured breaks no
    // longer fit.
    return CommonUtil::wrapTextLines(text, 28, 540, false);
}

void CommonDialog::onEnter()
{
    NoTutorialBaseDialog::onEnter();
    lines = breakLines(message);
    const std::string animation = animationFor(type, lines.size());
    anim::ResourceManager* registry = anim::ResourceManager::getInstance();
    if (!registry->isDataKeyExists("ui_menu_main"))
        registry->addData("ui/ui_menu_main.abp");
    if (player != nullptr) {
        // Entering again builds everything anew.
        buttons.clear();
        player->removeFromParent();
        player = nullptr;
    }
    initPlayerWithLayout("ui_menu_main", "anm_dlg_system", animation);

    struct Button {
        const char* part;
        EResultCode result;
    };
    std::vector<Button> entries;
    if (type == 1 || type == 2)
        entries.push_back({ "button_common_cancel", RESULT_CANCEL });
    // Types 0 and 2 both report RESULT_OK, so a callback can't tell close from settings by the
    // code alone.
    if (type == 1)
        entries.push_back({ "button_common_ok", RESULT_OK });
    else if (type == 2)
        entries.push_back({ "button_common_setting", RESULT_OK });
    else
        entries.push_back({ "button_common_close", RESULT_OK });
    for (const Button& b : entries) {
        // Copied by value because the entries are gone when a tap arrives.
        const EResultCode result = b.result;
        // Like every described button: taps count only once the dialog has opened.
        makeButton(player, b.part, [this, result](anim::CustomSprite*) { closeIfActive(result); });
    }

    // The buttons already exist here, so a missing holder costs only the texts.
    anim::Player* holder = player->getPartPlayer(holderFor(type, lines.size()));
    if (holder == nullptr)
        return;
    holder->setPartLabel("systemfont_title", title, engine::Color3B(150, 80, 20), 1, 1, 30);
    char part[32];
    for (size_t i = 0; i < lines.size() && i < kMaxLines; ++i) {
        std::snprintf(part, sizeof part, "systemfont_%d", static_cast<int>(i) + 7);
        holder->setPartLabel(part, lines[i], engine::Color3B(124, 97, 74), 1, 1, 28);
    }
}
