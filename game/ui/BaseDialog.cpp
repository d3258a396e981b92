/*
 * Turns the answers of virtual getters into a working window: initWithCode registers the project,
 * builds the player, then adds the buttons and labels. Buttons made here close the dialog through
 * closeIfActive. The rest guards against repeated taps: a slow action runs behind the shared
 * loading overlay, and one flag ensures that either the timer or the exit hides it.
 */
#include "game/ui/BaseDialog.h"

#include "anim/CustomSprite.h"
#include "anim/HostServices.h"
#include "anim/Player.h"
#include "anim/ResourceManager.h"
#include "engine/actions/CCActionInstant.h"
#include "engine/actions/CCActionInterval.h"
#include "engine/text/CCLabel.h"
#include "game/ui/CommonUtil.h"
#include "game/ui/LoadingDialog.h"
#include "game/ui/UiFrameRoles.h"

bool BaseDialog::init()
{
    return initWithCode(CREATE_DEFAULT);
}

bool BaseDialog::initWithCode(ECreateCode code)
{
    (void)BaseWnd::initWithCode(code);
    // The getters are virtual, so they are read here and not in the constructor, where a derived
    // class's overrides would not be reached yet.
    projectFile = getProjectFile();
    dataKey = getDataKey();
    animePackName = getAnimePackName();
    animationName = getAnimationName();
    anim::ResourceManager* registry = anim::ResourceManager::getInstance();
    // The registry is shared between dialogs, so a project whose key is already known is not added
    // again.
    if (!projectFile.empty() && !registry->isDataKeyExists(anim::ResourceManager::getDataKeyOfPath(projectFile)))
        registry->addData(projectFile);
    // Without a data key there is no player to hang parts on, so the buttons and labels are not
    // even asked for.
    if (dataKey.empty())
        return true;

    std::vector<DialogButton> dialogButtons;
    getDialogButtons(dialogButtons);
    initPlayerWithLayout(dataKey, animePackName, animationName);
    for (const DialogButton& entry : dialogButtons) {
        // May be null when the named part has no player; makeButtonWithResultCode then skips that
        // button and the dialog still initialises.
        anim::Player* target = entry.parentPart != nullptr ? player->getPartPlayer(entry.parentPart) : player;
        makeButtonWithResultCode(target, entry.buttonPart, entry.result);
    }
    std::vector<DialogLabel> dialogLabels;
    getDialogLabels(dialogLabels);
    for (const DialogLabel& entry : dialogLabels) {
        anim::Player* target = entry.parentPart != nullptr ? player->getPartPlayer(entry.parentPart) : player;
        engine::Node* part = target != nullptr && entry.part != nullptr ? target->getPart(entry.part) : nullptr;
        if (part == nullptr || entry.text == nullptr)
            continue;
        if (engine::Label* label
            = CommonUtil::createLabel(entry.text, engine::Vec2(0, 0.5f), engine::Color3B(124, 97, 74), 18))
            part->addChild(label);
    }
    return true;
}

void BaseDialog::open(const CloseCallback& callback)
{
    BaseWnd::open(callback);
    playOpenCloseSe(true);
}

void BaseDialog::playOpenAnime()
{
    BaseWnd::playOpenAnime();
    playOpenCloseSe(true);
}

void BaseDialog::playAnime(const char* startLabel, const char* endLabel)
{
    BaseWnd::playAnime(startLabel, endLabel);
    playOpenCloseSe(true);
}

anim::CustomSprite* BaseDialog::makeButtonWithResultCode(anim::Player* target, const char* part, EResultCode result)
{
    if (target == nullptr)
        return nullptr;
    return makeButton(target, part, [this, result](anim::CustomSprite*) { closeIfActive(result); });
}

void BaseDialog::playOpenCloseSe(bool isOpen)
{
    if (anim::HostServices* sound = anim::hostServices())
        sound->playSe(isOpen ? 2 : 3);
}

// Replaces the inherited step instead of extending it, so the dialog must be made active here
// before its buttons can respond.
void NoTutorialBaseDialog::opened()
{
    setActive(true);
}

void BaseDialog::openWithPreventRepeatTap(const std::function<void()>& action)
{
    if (!active)
        return;
    setActive(false);
    LoadingDialog::show();
    _overlayHidePending = true;
    // Both steps are actions of the dialog: they are dropped with it.
    runAction(engine::Sequence::create(engine::DelayTime::create(0.2f), engine::CallFunc::create([action] {
        if (action)
            action();
    }),
        nullptr));
    // Both delays start together, so this runs 1.8 s after the action whether or not its work has
    // finished.
    runAction(engine::Sequence::create(engine::DelayTime::create(2.0f), engine::CallFunc::create([this] {
        hideRepeatTapOverlay();
        setActive(true);
    }),
        nullptr));
}

void BaseDialog::hideRepeatTapOverlay()
{
    // Both the timer and onExit come here; the flag lets only the first one hide the overlay, so a
    // late call cannot take down one shown by someone else.
    if (!_overlayHidePending)
        return;
    _overlayHidePending = false;
    LoadingDialog::hide();
}

void BaseDialog::onExit()
{
    // A dialog that leaves within the 2.0 s would leave the overlay swallowing every touch.
    hideRepeatTapOverlay();
    BasePurchaseWnd::onExit();
}

void BaseDialog::setPartVisibleIfNextLevelHigher(anim::Player* target, const std::string& partName)
{
    if (target == nullptr)
        return;
    const uirole::FriendLimits& limits = uirole::friendLimits();
    const int map = limits.getCurrentMapId();
    const int current = limits.getFriendLimit(map);
    const int next = limits.getFriendLimit(map + 1);
    // A negative limit for the next map never counts as higher. With 30 now, 35 next shows the
    // part, while 30 or -1 hides it.
    target->setPartVisible(partName, next >= 0 && next > current);
}
