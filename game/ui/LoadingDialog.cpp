#include "game/ui/LoadingDialog.h"

#include "anim/Player.h"
#include "engine/actions/CCActionInstant.h"
#include "engine/core/CCLog.h"
#include "engine/director/CCDirector.h"
#include "engine/scene/CCScene.h"
#include "game/ui/CommonUtil.h"
#include "game/ui/ScreenUtil.h"
#include "game/ui/UiFrameRoles.h"

#include <algorithm>
#include <new>

namespace {

constexpr const char* kLoadingProject = "ui/ui_loading.abp";

} // namespace

LoadingDialog* LoadingDialog::create()
{
    return makeDialog<LoadingDialog>();
}

std::string LoadingDialog::getProjectFile() const
{
    // The connecting indicator must survive every texture-cache clear.
    uirole::keptProjects().addKeepAbp(kLoadingProject, true);
    return kLoadingProject;
}

// The current window, else the running scene itself: a scene without a window (the loading
// scene) still shows the overlay while its requests run.
engine::Node* LoadingDialog::overlayHost()
{
    if (BaseWnd* window = uirole::currentWindow().getCurrentWnd())
        return window;
    return engine::Director::getInstance()->getRunningScene();
}

void LoadingDialog::show()
{
    engine::Node* window = overlayHost();
    if (window == nullptr) {
        engine::log("LoadingDialog: no running scene to show the overlay on");
        return;
    }
    if (auto* shown = dynamic_cast<LoadingDialog*>(window->getChildByTag(kTag))) {
        shown->nestCount += 1;
        return;
    }
    LoadingDialog* dialog = create();
    if (dialog == nullptr)
        return;
    dialog->setTag(kTag);
    // A window stands at the screen's centre and its dialogs at its origin; on a scene without
    // one the overlay takes that place itself, else its ring turns in the corner, mostly off
    // the screen.
    if (dynamic_cast<BaseWnd*>(window) == nullptr)
        setPositionToScreenCenter(dialog);
    window->addChild(dialog);
}

void LoadingDialog::hide()
{
    engine::Node* window = overlayHost();
    if (window == nullptr)
        return;
    auto* shown = dynamic_cast<LoadingDialog*>(window->getChildByTag(kTag));
    if (shown == nullptr)
        return;
    if (shown->nestCount < 1)
        shown->removeFromParentAndCleanup(true);
    else
        shown->nestCount -= 1;
}

WaitDialog* WaitDialog::create()
{
    WaitDialog* dialog = makeDialog<WaitDialog>();
    if (dialog != nullptr)
        dialog->waitCount = 5;
    return dialog;
}

WaitDialog* WaitDialog::show(const CloseCallback& callback)
{
    BaseWnd* window = uirole::currentWindow().getCurrentWnd();
    if (window == nullptr) {
        engine::log("WaitDialog: no current window to count down on");
        return nullptr;
    }
    WaitDialog* dialog = create();
    if (dialog == nullptr)
        return nullptr;
    // Over the window's own parts (added last at their highest order), under the dialogs already
    // open on it, which stay usable until the countdown ends: a map without a window animation
    // hangs its menu straight on the window above its base, and a countdown under the menu would
    // leave its buttons taking touches.
    int z = 0;
    for (const engine::Node* child : window->getChildren())
        if (dynamic_cast<const BaseDialog*>(child) == nullptr && child->getLocalZOrder() <= 999)
            z = std::max(z, child->getLocalZOrder());
    window->addChild(dialog, z);
    dialog->open(callback);
    return dialog;
}

bool WaitDialog::init()
{
    if (!BaseDialog::init())
        return false;
    waitCount = 5;
    return true;
}

void WaitDialog::onEnter()
{
    NoTutorialBaseDialog::onEnter();
    updateWaitTime(waitCount);
    if (player == nullptr || player->getPartPlayer("anm_wait_time") == nullptr) {
        // Without its timer the countdown would never end and the back key stays locked.
        // Closed from the action step, not while the parent may still be walking its children.
        engine::log("WaitDialog: no part anm_wait_time; closing with 0 at once");
        runAction(engine::CallFunc::create([this] { close(RESULT_OK); }));
        return;
    }
    player->setPartPlayerEndCallback("anm_wait_time", [this](anim::Player*) { countDown(); });
}

void WaitDialog::updateWaitTime(int value)
{
    anim::Player* timer = player != nullptr ? player->getPartPlayer("anm_wait_time") : nullptr;
    if (timer == nullptr)
        return;
    // The number goes on the timer's part "num_set_wait".
    CommonUtil::addDigitNumberSprite(timer->getPartPlayer("num_set_wait"), value, 7);
}

void WaitDialog::countDown()
{
    if (waitCount > 0) {
        waitCount -= 1;
        updateWaitTime(waitCount);
        player->replayPartPlayer("anm_wait_loop", 1);
        player->replayPartPlayer("anm_wait_time", 1);
        if (waitCount > 0)
            return;
    }
    close(RESULT_OK);
}
