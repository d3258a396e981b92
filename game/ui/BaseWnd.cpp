/*
 * Runs a window's life around one animation player: the opening section leads to opened(), close()
 * plays the closing section, and finishClose() reports the result and removes the window. In
 * between, the active flag gates dialogs and notices; opening a dialog clears it and that dialog's
 * close callback sets it again. Shops opened from nested windows share one stack on the outermost
 * window. The window also checks once a second for a maintenance notice and plays the steps of the
 * shared tutorial state, moving that state on when a step's event or callback arrives.
 */
#include "game/ui/BaseWnd.h"

#include "anim/CustomSprite.h"
#include "anim/Player.h"
#include "engine/core/CCEventListener.h"
#include "engine/core/CCLog.h"
#include "engine/core/CCStringUtils.h"
#include "engine/core/CCValue.h"
#include "engine/director/CCDirector.h"
#include "engine/director/CCEventDispatcher.h"
#include "engine/text/CCLabel.h"
#include "game/ui/BaseDialog.h"
#include "game/ui/CommonDialog.h"
#include "game/ui/CommonUtil.h"
#include "game/ui/LoadingDialog.h"
#include "game/ui/SaleEventChecker.h"
#include "game/ui/ScreenUtil.h"
#include "game/ui/TextFormat.h"
#include "game/ui/TutorialLayers.h"
#include "game/ui/UiFrameRoles.h"
#include "game/ui/UiRoles.h"

#include <algorithm>
#include <new>

// Callbacks that may outlive the window hold a weak_ptr to this cell. They must both lock it and
// compare its content with null: the destructor clears the content first, so a callback that runs
// during destruction finds null although the cell itself still exists.
BaseWnd::BaseWnd()
    : _alive(std::make_shared<BaseWnd*>(this))
{
}

BaseWnd::~BaseWnd()
{
    *_alive = nullptr;
    // Listeners added straight to the dispatcher capture a bare this, so one left registered would
    // call into a destroyed window.
    engine::EventDispatcher* dispatcher = engine::Director::getInstance()->getEventDispatcher();
    if (tutorialEndListener != nullptr)
        dispatcher->removeEventListener(tutorialEndListener);
    for (engine::EventListenerCustom* listener : _stepListeners)
        dispatcher->removeEventListener(listener);
    for (PlayingAnnounce& entry : _playingAnnounces)
        entry.player->release();
}

BaseWnd* BaseWnd::create()
{
    auto* wnd = new (std::nothrow) BaseWnd();
    if (wnd != nullptr && wnd->init()) {
        wnd->autorelease();
        return wnd;
    }
    delete wnd;
    return nullptr;
}

bool BaseWnd::init()
{
    return initWithCode(CREATE_DEFAULT);
}

bool BaseWnd::initWithCode(ECreateCode code)
{
    (void)UIBaseLayer::init();
    // The window stays inactive until opened() runs, so closeIfActive, openDialogIfActive and the
    // maintenance notice do nothing during the opening.
    setActive(false);
    createCode = code;
    scheduleUpdate();
    return true;
}

void BaseWnd::initPlayerWithLayout(const std::string& key, const std::string& packName, const std::string& animName)
{
    dataKey = key;
    animePackName = packName;
    animationName = animName;
    // The full key names the animation inside its pack: "shop" and "main" give "shop/main". It
    // must be set before playWindowSection, which looks it up, while onPlayEnd compares the short
    // animationName.
    animeKey = packName + "/" + animName;
    player = anim::Player::create();
    player->setData(dataKey);
    player->setPlayEndCallback([this](anim::Player* ended) { onPlayEnd(ended); });
    addChild(player);
    if (!playWindowSection(getOpenLabel(), getOpenedLabel())) {
        // A window that cannot play its opening would never become active.
        opened();
    }
}

void BaseWnd::initPlayer(const std::string& key, const std::string& packName, const std::string& animName,
    const std::string& closeButtonPart)
{
    initPlayerWithLayout(key, packName, animName);
    if (closeButtonPart.empty())
        return;
    // This button is made on the player directly and does not enter the buttons list, so
    // setButtonsEnabled and setButtonsReact do not reach it.
    player->makeButton(
        closeButtonPart, [this](anim::CustomSprite*) { close(RESULT_OK); }, true, true);
}

anim::CustomSprite* BaseWnd::makeButton(anim::Player* target, const char* partName,
    const std::function<void(anim::CustomSprite*)>& tapCallback, bool swallowTouches, bool oneShot,
    const std::function<void(anim::CustomSprite*)>& pressCallback,
    const std::function<void(anim::CustomSprite*)>& releaseCallback)
{
    if (target == nullptr || partName == nullptr)
        return nullptr;
    anim::CustomSprite* button
        = target->makeButton(partName, tapCallback, swallowTouches, oneShot, pressCallback, releaseCallback);
    if (button != nullptr)
        buttons.push_back(button);
    return button;
}

void BaseWnd::setButtonsEnabled(bool enabled)
{
    for (anim::CustomSprite* button : buttons)
        button->setButtonEnabled(enabled);
}

void BaseWnd::setButtonsReact(bool react)
{
    for (anim::CustomSprite* button : buttons)
        button->reacts = react;
}

// Returns whether the caller may wait for onPlayEnd. On false no matching end can be relied on,
// and the caller must complete the step itself, with opened() or finishClose(); otherwise the
// window would hang half open or half closed.
bool BaseWnd::playWindowSection(const char* startLabel, const char* endLabel)
{
    if (player == nullptr || !player->hasAnime(animeKey)) {
        engine::log("BaseWnd: no animation %s in %s; section %s-%s completes at once", animeKey.c_str(),
            dataKey.c_str(), startLabel, endLabel);
        return false;
    }
    // The section is started before the labels are checked, so a missing label still lets the
    // player try; the false below only tells the caller not to wait.
    player->playSectionByLabel(animeKey, startLabel, endLabel, 1, true, false);
    if (player->getLabelFrame(startLabel) < 0 || player->getLabelFrame(endLabel) < 0) {
        engine::log(
            "BaseWnd: %s lacks label %s or %s; the section completes at once", animeKey.c_str(), startLabel, endLabel);
        return false;
    }
    return true;
}

// Only keeps the callback. The opening animation already began in initPlayerWithLayout, and the
// callback runs from finishClose with the result passed to close().
void BaseWnd::open(const CloseCallback& callback)
{
    closeCallback = callback;
}

void BaseWnd::playOpenAnime()
{
    if (closing)
        return;
    if (!playWindowSection(getOpenLabel(), getOpenedLabel()))
        opened();
}

void BaseWnd::playAnime(const char* startLabel, const char* endLabel)
{
    if (closing || player == nullptr)
        return;
    player->playSectionByLabel(animeKey, startLabel, endLabel, 1, true, false);
}

// The first call wins: later ones return at once and cannot change the result. When the closing
// section cannot play, finishClose runs inside this call, so the window may be destroyed on
// return; a caller that goes on using it needs its own reference.
void BaseWnd::close(EResultCode result)
{
    if (closing)
        return;
    closeResult = result;
    closing = true;
    setActive(false);
    if (!playWindowSection(getCloseLabel(), getClosedLabel()))
        finishClose();
}

void BaseWnd::closeIfActive(EResultCode result)
{
    if (active)
        close(result);
}

void BaseWnd::setActive(bool value)
{
    active = value;
}

void BaseWnd::setBackKeyLocked(bool locked)
{
    backKeyLocked = locked;
}

bool BaseWnd::isBackKeyLocked() const
{
    return backKeyLocked;
}

const char* BaseWnd::getOpenLabel() const
{
    return "open";
}

const char* BaseWnd::getOpenedLabel() const
{
    return "opened";
}

const char* BaseWnd::getCloseLabel() const
{
    return "close";
}

const char* BaseWnd::getClosedLabel() const
{
    return "closed";
}

bool BaseWnd::hasChildWnd()
{
    return hasChildWnd(this);
}

bool BaseWnd::hasChildWnd(engine::Node* node)
{
    if (node == nullptr)
        return false;
    for (engine::Node* child : node->getChildren()) {
        if (dynamic_cast<BaseWnd*>(child) != nullptr)
            return true;
    }
    return false;
}

void BaseWnd::onAndroidBackKeyReleased()
{
    close(RESULT_CANCEL);
}

bool BaseWnd::isBackKeyUsableInTutorial() const
{
    return false;
}

bool BaseWnd::showsInvalidBackKeyNotice() const
{
    return true;
}

int BaseWnd::getDialogZOrder() const
{
    return 2;
}

// Null makes openDialog add the dialog to the opening window itself.
engine::Node* BaseWnd::getDialogParent()
{
    return nullptr;
}

// Tells the sections apart by the frame they stop on. With "opened" at frame 20 and "closed" at
// 40, a stop at 20 calls opened() and a stop at 40 calls finishClose(), but only while closing. A
// section from playAnime that stops elsewhere does nothing, while one that stops on the opened
// frame runs opened() again.
void BaseWnd::onPlayEnd(anim::Player* ended)
{
    if (ended == nullptr || ended != player || ended->getPlayAnimeName() != animationName)
        return;
    const int frame = ended->getFrameNo();
    if (frame == ended->getLabelFrame(getOpenedLabel())) {
        opened();
        return;
    }
    if (closing && frame == ended->getLabelFrame(getClosedLabel()))
        finishClose();
}

void BaseWnd::finishClose()
{
    // The callback may drop the last outside reference; stay alive until removal is done.
    retain();
    closed();
    // The callback runs while the window is still in the tree, so a dialog it opens through
    // getTopDialogZOrder on the same parent is laid above this one, and onExit has not run yet.
    callCloseCallback();
    removeFromParentAndCleanup(true);
    release();
}

void BaseWnd::opened()
{
    setActive(true);
    uirole::TutorialStep step;
    // A tutorial that is already running goes on in the window that has just opened, from its
    // current step.
    if (uirole::tutorials().isPlaying() && uirole::tutorials().getCurrentStep(step))
        playTutorial(step.tutorialId);
}

void BaseWnd::closed() { }

void BaseWnd::callCloseCallback()
{
    if (closeCallback)
        closeCallback(closeResult);
}

void BaseWnd::update(float delta)
{
    UIBaseLayer::update(delta);
    elapsed += delta;
    if (elapsed >= 1.0f) {
        // The remainder is dropped: with long frames the check runs less often.
        elapsed = 0.0f;
        checkMaintenanceTime();
    }
}

// Children above 999 are left out, so the header at 1001 does not push dialogs over itself.
// Children at 2, 5 and 1001 give 6; no children give 1; the result never exceeds 1000.
int BaseWnd::getTopDialogZOrder() const
{
    int highest = 0;
    for (const engine::Node* child : getChildren()) {
        const int z = child->getLocalZOrder();
        if (z <= 999)
            highest = std::max(highest, z);
    }
    return highest + 1;
}

void BaseWnd::openDialog(BaseDialog* dialog, const CloseCallback& callback, int zOrder, engine::Node* parent)
{
    if (dialog == nullptr)
        return;
    openDialogCount += 1;
    setActive(false);
    engine::Node* target = parent != nullptr ? parent : this;
    target->addChild(dialog, zOrder);
    // The dialog is positioned against its parent, so it is added first; open() comes last, when
    // the dialog is in place.
    CommonUtil::adjustDialogPosition(target, dialog);
    // The opener may be gone by the time the dialog closes (removed by another path); the wrapper
    // then touches nothing of it.
    std::weak_ptr<BaseWnd*> opener = _alive;
    dialog->open([opener, callback](EResultCode result) {
        const std::shared_ptr<BaseWnd*> alive = opener.lock();
        if (!alive || *alive == nullptr) {
            engine::log("BaseWnd: a dialog closed with %d after its opener was destroyed", static_cast<int>(result));
            return;
        }
        BaseWnd* wnd = *alive;
        // The opener is active again before the callback runs, so the callback can itself use
        // openDialogIfActive or openDialogFromFactory.
        wnd->setActive(true);
        wnd->openDialogCount -= 1;
        if (callback)
            callback(result);
    });
}

void BaseWnd::openDialogOnTop(BaseDialog* dialog, const CloseCallback& callback)
{
    openDialog(dialog, callback, getTopDialogZOrder(), nullptr);
}

void BaseWnd::openDialogIfActive(BaseDialog* dialog, const CloseCallback& callback)
{
    if (active)
        openDialogOnTop(dialog, callback);
}

void BaseWnd::openDialogFromFactory(const std::function<BaseDialog*()>& factory, const CloseCallback& callback)
{
    // The factory is called only when the dialog will be shown, so an inactive window creates no
    // dialog that nobody would take.
    if (!active || !factory)
        return;
    openDialogOnTop(factory(), callback);
}

void BaseWnd::checkMaintenanceTime()
{
    checkMaintenanceTimeAt(uirole::serverClock().getServerTime());
}

// Times are in milliseconds, and a start below 1 means no maintenance is set. The tests run from
// the nearest window to the farthest, so the first match is the tightest: 200000 left falls in the
// 5 minute window, not the 30 minute one. More than an hour ahead nothing is shown.
void BaseWnd::checkMaintenanceTimeAt(long long now)
{
    uirole::NoticeBoard& notices = uirole::noticeBoard();
    const long long start = notices.getMaintenanceTime();
    if (start < 1)
        return;
    const long long d = start - now;
    // Ten minutes after the start the shared values are reset, with -1 meaning that no notice has
    // been shown yet, so a later maintenance counts down from the beginning. Until then the passed
    // start is kept and nothing is shown.
    if (d <= -600000) {
        notices.setMaintenanceTime(0);
        notices.setMaintenanceLastMinutes(-1);
        return;
    }
    if (d <= 0)
        return;
    // The three nearest windows pass 0 and so keep their round count; dividing the rest would tell
    // 0 minutes for anything under 60000.
    if (d <= 60000)
        playMaintenanceNotice(1, 0);
    else if (d <= 180000)
        playMaintenanceNotice(3, 0);
    else if (d <= 300000)
        playMaintenanceNotice(5, 0);
    else if (d <= 1800000)
        playMaintenanceNotice(30, d);
    else if (d <= 3600000)
        playMaintenanceNotice(60, d);
}

void BaseWnd::playMaintenanceNotice(int minutes, long long remainingMs)
{
    // Returning before anything is stored keeps the notice due: the check tries again a second
    // later, or in another window, until one is free to show it.
    if (!active || maintenanceNoticePlayer != nullptr)
        return;
    uirole::NoticeBoard& notices = uirole::noticeBoard();
    const int last = notices.getMaintenanceLastMinutes();
    // The last count is shared by all windows, so each window of time is announced once. If the
    // first notice comes at 3000000 left, it tells and stores 50. The 60 minute window is then
    // refused (60 >= 50), the next notice is the 30 minute one (30 < 50), and 5, 3 and 1 follow.
    if (last != -1 && minutes >= last)
        return;
    // The first notice tells the true minutes left, not its time window's count.
    if (last == -1 && remainingMs > 0)
        minutes = static_cast<int>(remainingMs / 60000);
    notices.setMaintenanceLastMinutes(minutes);
    maintenanceNoticePlayer = anim::Player::create();
    maintenanceNoticePlayer->setData("ui_announce");
    std::weak_ptr<BaseWnd*> self = _alive;
    maintenanceNoticePlayer->setPlayEndCallback([self](anim::Player* ended) {
        const std::shared_ptr<BaseWnd*> alive = self.lock();
        // The field is cleared only if it still names the player that ended. The player is removed
        // in either case, even when the window is gone.
        if (alive && *alive != nullptr && (*alive)->maintenanceNoticePlayer == ended)
            (*alive)->maintenanceNoticePlayer = nullptr;
        ended->removeFromParentAndCleanup(true);
    });
    maintenanceNoticePlayer->play("anm_maintenance/maintenance", 1, 0);
    addChild(maintenanceNoticePlayer);

    // Localized formats go through the checked formatter: a broken one shows unformatted.
    const uirole::TextSource& texts = uirole::textSource();
    const std::string minText = uitext::format(texts.getText("LS_TEXT_NOTICE_MAINTENANCE_MIN"), { minutes });
    const std::string text = uitext::format(texts.getText("LS_TEXT_NOTICE_MAINTENANCE"), { minText });
    engine::Label* label = CommonUtil::createLabel(text, engine::Vec2(0.5f, 0.5f), engine::Color3B(124, 97, 74), 30);
    anim::Player* notice = maintenanceNoticePlayer->getPartPlayer("notice_maintenance");
    engine::Node* part = notice != nullptr ? notice->getPart("systemfont_maintennance") : nullptr;
    if (label == nullptr || part == nullptr)
        return;
    part->addChild(label);
    // Letters are addressed by character, not by byte, so the search runs on UTF-16: a three-byte
    // character before the minutes would shift a UTF-8 offset by two. Failing to convert or to
    // find the part only leaves the text in one colour.
    std::u16string whole, minutesPart;
    if (!engine::StringUtils::utf8ToUtf16(text, whole) || !engine::StringUtils::utf8ToUtf16(minText, minutesPart)
        || minutesPart.empty())
        return;
    const size_t at = whole.find(minutesPart);
    if (at == std::u16string::npos)
        return;
    for (size_t i = at; i < at + minutesPart.size(); ++i) {
        if (engine::Sprite* letter = label->getLetter(static_cast<int>(i)))
            letter->setColor(engine::Color3B(255, 81, 142));
    }
}

// Goes on to the root instead of stopping at the first window found, so a main window, its dialog
// and a shop on that dialog all reach the same stack. A window without an outer one returns
// itself.
BaseWnd* BaseWnd::findOuterWnd()
{
    BaseWnd* outer = this;
    for (engine::Node* node = getParent(); node != nullptr; node = node->getParent()) {
        if (auto* wnd = dynamic_cast<BaseWnd*>(node))
            outer = wnd;
    }
    return outer;
}

void BaseWnd::pushShopDialog(BaseWnd* dialog)
{
    if (dialog != nullptr)
        findOuterWnd()->shopDialogStack.push_back(dialog);
}

void BaseWnd::onExit()
{
    // A shop removed by any path leaves the stack, or the next opening would read a dangling entry.
    BaseWnd* outer = findOuterWnd();
    if (outer != this) {
        auto& stack = outer->shopDialogStack;
        stack.erase(std::remove(stack.begin(), stack.end(), this), stack.end());
    }
    UIBaseLayer::onExit();
}

void BaseWnd::openShopDialog(
    const std::function<BaseDialog*()>& factory, const CloseCallback& onClose, bool allowOnOtherShop)
{
    // A ruby shop on top refuses every further shop, even with allowOnOtherShop; another kind of
    // shop on top refuses only when the flag is false. An empty stack refuses nothing.
    const std::vector<BaseWnd*>& stack = findOuterWnd()->shopDialogStack;
    if (!stack.empty() && (stack.back()->isRubyShopDialog() || !allowOnOtherShop))
        return;
    if (!shopDialogEnabled || !factory)
        return;
    BaseDialog* dialog = factory();
    if (dialog == nullptr)
        return;
    pushShopDialog(dialog);
    std::weak_ptr<BaseWnd*> self = _alive;
    BaseWnd* shop = dialog;
    openDialog(
        dialog,
        [self, shop, factory, onClose, allowOnOtherShop](EResultCode result) {
            const std::shared_ptr<BaseWnd*> alive = self.lock();
            if (!alive || *alive == nullptr)
                return;
            BaseWnd* wnd = *alive;
            auto& entries = wnd->findOuterWnd()->shopDialogStack;
            // The closed shop must leave the stack before a reopening. Its close callback runs
            // before its removal, so onExit has not taken it out yet, and openShopDialog would
            // find it on top and could refuse the new one.
            entries.erase(std::remove(entries.begin(), entries.end(), shop), entries.end());
            // A reopening builds a fresh dialog from the same factory and passes onClose on, so
            // onClose waits for a close with another result.
            if (result == RESULT_REOPEN)
                wnd->openShopDialog(factory, onClose, allowOnOtherShop);
            else if (onClose)
                onClose(result);
        },
        getDialogZOrder(), getDialogParent());
}

void BaseWnd::makeMapHeader(anim::Player* headerPlayer)
{
    engine::Node* header = uirole::mapHeaders().createMapHeader(headerPlayer);
    if (header == nullptr)
        return;
    mapHeader = header;
    addChild(header, 3);
    // The header may be made more than once, but the listener only once; a second one would answer
    // each tap twice.
    if (_plusCoinListener != nullptr)
        return;
    _plusCoinListener = eventManager.addListenerWithFlag(
        "event_PlusCoinBtnTapped",
        [this](engine::EventCustom*) {
            if (uirole::tutorials().isPlaying())
                return;
            openShopDialog([] { return uirole::windowServices().createCoinShopDialog(); },
                [](EResultCode) {
                    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent("event_CoinShopClose");
                },
                false);
        },
        false);
}

void BaseWnd::makeHeader()
{
    engine::Node* header = uirole::mapHeaders().createMapHeader(nullptr);
    if (header == nullptr)
        return;
    mapHeader = header;
    // Above the 999 limit of getTopDialogZOrder, so dialogs opened on top stay below this header.
    // The map header at 3 is counted there like any other child.
    addChild(header, 1001);
}

void BaseWnd::removeHeader()
{
    if (mapHeader == nullptr)
        return;
    mapHeader->removeFromParent();
    mapHeader = nullptr;
}

// The listed codes show a message first and act when it is done: the first group calls onUpdate,
// the other two close the window. Any other code calls onOther at once, before this method
// returns.
void BaseWnd::handleBuyAnswerCode(int code, const std::function<void()>& onOther, const std::function<void()>& onUpdate)
{
    // Continuations run after the player closed the message; the window may be gone by then.
    std::weak_ptr<BaseWnd*> self = _alive;
    auto closeWithOk = [self] {
        const std::shared_ptr<BaseWnd*> alive = self.lock();
        if (alive && *alive != nullptr)
            (*alive)->close(RESULT_OK);
    };
    switch (code) {
    case 10015:
    case 10016:
    case 10017:
    case 10028:
    case 10029:
        GachaSaleEventChecker::showUpdateMessageDialog([self, onUpdate] {
            const std::shared_ptr<BaseWnd*> alive = self.lock();
            if (alive && *alive != nullptr && onUpdate)
                onUpdate();
        });
        return;
    case 10027:
        GachaSaleEventChecker::showSuspendRubyMessageDialog(closeWithOk);
        return;
    case 10030:
        GachaSaleEventChecker::showSuspendPackMessageDialog(closeWithOk);
        return;
    default:
        if (onOther)
            onOther();
        return;
    }
}

void BaseWnd::hideOverlayAndReopen()
{
    LoadingDialog::hide();
    // openShopDialog answers this result by making the dialog anew from its factory.
    close(RESULT_REOPEN);
}

void BaseWnd::confirmAndApplicationEnd()
{
    const uirole::TextSource& texts = uirole::textSource();
    CommonDialog::showMessage(
        texts.getText("LS_MSG_CONFIRM_END"), texts.getText("LS_TEXT_CONFIRM_END"), 1, [](EResultCode result) {
            if (result == RESULT_OK)
                engine::Director::getInstance()->end();
        });
}

void BaseWnd::listenOnce(const std::string& event, const std::function<void()>& callback)
{
    engine::EventDispatcher* dispatcher = engine::Director::getInstance()->getEventDispatcher();
    // The listener exists only after registration, but its own callback needs it for removal; the
    // shared holder carries it there. Clearing the holder on the first event makes a repeated
    // event do nothing.
    auto holder = std::make_shared<engine::EventListenerCustom*>(nullptr);
    *holder = dispatcher->addCustomEventListener(event, [this, holder, callback](engine::EventCustom*) {
        engine::EventListenerCustom* listener = *holder;
        if (listener == nullptr)
            return;
        *holder = nullptr;
        // The listener leaves both the list and the dispatcher before the callback runs, so the
        // callback may listen for the same event again, as two tap steps in a row do, and the
        // destructor does not remove it twice.
        _stepListeners.erase(std::remove(_stepListeners.begin(), _stepListeners.end(), listener), _stepListeners.end());
        engine::Director::getInstance()->getEventDispatcher()->removeEventListener(listener);
        // The callback may close the window and drop its last reference; it stays alive until the
        // callback returns.
        retain();
        if (callback)
            callback();
        release();
    });
    _stepListeners.push_back(*holder);
}

void BaseWnd::listenForTutorialEnd()
{
    // Steps in a row share one listener. It clears the field when the tutorial ends, so the next
    // tutorial can register again.
    if (tutorialEndListener != nullptr)
        return;
    tutorialEndListener = engine::Director::getInstance()->getEventDispatcher()->addCustomEventListener(
        "event_TutorialEnd", [this](engine::EventCustom*) {
            setButtonsReact(true);
            engine::EventListenerCustom* listener = tutorialEndListener;
            tutorialEndListener = nullptr;
            engine::Director::getInstance()->getEventDispatcher()->removeEventListener(listener);
        });
}

void BaseWnd::advanceTutorial(int nextId)
{
    // The shared state moves on first, then the step plays. A nextId of 0 plays nothing, which
    // ends the chain on this window.
    uirole::tutorials().nextStep();
    playTutorial(nextId);
}

void BaseWnd::startTutorial(int tutorialId)
{
    // The event carries a pointer to this local value, so a listener must read it during the
    // dispatch and not keep the pointer.
    engine::Value id(tutorialId);
    engine::EventDispatcher* dispatcher = engine::Director::getInstance()->getEventDispatcher();
    dispatcher->dispatchCustomEvent("event_TutorialStart", &id);
    uirole::Tutorials& tutorials = uirole::tutorials();
    tutorials.startTutorial(tutorialId);
    if (!tutorials.isSkippedTutorial(tutorialId)) {
        playTutorial(tutorialId);
        return;
    }
    if (tutorialId != 10301) {
        tutorials.endTutorial(true);
        return;
    }
    tutorials.sendTutorialLog(10303);
    engine::Value one(1);
    dispatcher->dispatchCustomEvent("event_UpdateBadgeCount", &one);
    tutorials.endTutorial(false);
    setActive(true);
}

// Chooses how a step is shown and what ends it by its type. Id 0, an unknown id and a type that
// matches no branch do nothing. Branches that mute the buttons must also arrange the event that
// gives them back, or the window would stop answering taps.
void BaseWnd::playTutorial(int tutorialId)
{
    if (tutorialId == 0)
        return;
    uirole::TutorialStep step;
    if (!uirole::tutorials().findTutorial(tutorialId, step))
        return;
    const int type = step.type;
    const int nextId = step.nextId;
    if (type == 1 || type == 2 || type == 3 || type == 11) {
        setButtonsReact(false);
        playMatrixGuide(tutorialId);
        listenOnce(type == 11 ? "event_TutorialOnSelectedQuro" : "event_TapEnd", [this, nextId] {
            setButtonsReact(true);
            advanceTutorial(nextId);
        });
        return;
    }
    if (type == 201) {
        if (playTutorialListener != nullptr)
            eventManager.removeListener(playTutorialListener);
        playTutorialListener
            = eventManager.addPlayTutorialEventListener([this](int id, int seq) { playQurogamiTutorial(id, seq); });
        setActive(false);
        std::weak_ptr<BaseWnd*> owner = _alive;
        BaseDialog* talk = uirole::tutorials().createTalkDialog(tutorialId, [owner] {
            const std::shared_ptr<BaseWnd*> alive = owner.lock();
            if (alive && *alive != nullptr)
                (*alive)->stopQurogamiTutorial();
        });
        if (talk == nullptr) {
            // Without its talk the window would stay inactive for good.
            engine::log("BaseWnd: no talk dialog for tutorial %d; the step is passed", tutorialId);
            eventManager.removeListener(playTutorialListener);
            playTutorialListener = nullptr;
            setActive(true);
            advanceTutorial(nextId);
            return;
        }
        // The talk may open on another window than this one. openDialog then deactivates and
        // reactivates that host, so this window's own flag is cleared above and set again in the
        // callback.
        BaseWnd* host = uirole::currentWindow().getCurrentWnd();
        if (host == nullptr)
            host = this;
        std::weak_ptr<BaseWnd*> self = _alive;
        host->openDialog(
            talk,
            [self, nextId](EResultCode result) {
                const std::shared_ptr<BaseWnd*> alive = self.lock();
                if (!alive || *alive == nullptr)
                    return;
                BaseWnd* wnd = *alive;
                wnd->setActive(true);
                if (result == RESULT_SKIP_ALL_TUTORIALS)
                    uirole::tutorials().setSkipAll(true);
                if (result == RESULT_SKIP_TUTORIAL || result == RESULT_SKIP_ALL_TUTORIALS)
                    uirole::tutorials().endTutorial(true);
                else
                    wnd->advanceTutorial(nextId);
            },
            // Over the veil a balloon may show, under the guide who speaks it.
            tutoriallayers::kTalkZOrder, nullptr);
        playQurogamiTutorial(tutorialId, 0);
        return;
    }
    if (type == 401) {
        playNameEntry(nextId);
        return;
    }
    // The step's end is not awaited here; the buttons come back only with the tutorial's end
    // event.
    if (type == 301 || type == 303) {
        setButtonsReact(false);
        listenForTutorialEnd();
        playDragGuide(type);
        return;
    }
    if (type == 901) {
        std::weak_ptr<BaseWnd*> self = _alive;
        uirole::tutorials().openReviewGuide([self, nextId] {
            const std::shared_ptr<BaseWnd*> alive = self.lock();
            if (alive && *alive != nullptr)
                (*alive)->advanceTutorial(nextId);
        });
        return;
    }
    if (type >= 1001) {
        setButtonsReact(false);
        listenForTutorialEnd();
        if (getTutorialButtonPart(type) == nullptr) {
            // No button can end this step: give the buttons back and pass it.
            engine::log("BaseWnd: tutorial %d names no button on this window; the step is passed", tutorialId);
            setButtonsReact(true);
            finishTutorialStep(type);
            return;
        }
        // All listed buttons are mute at this point; enabledButtonForTutorial gives the reaction
        // back to the step's part alone.
        playButtonGuide(type);
    }
}

anim::CustomSprite* BaseWnd::getTutorialButtonPart(int type)
{
    int sizeIndex = 2;
    return getTutorialFocusPart(type, sizeIndex);
}

// Moves the shared state on without playing the next step here, unlike advanceTutorial.
void BaseWnd::finishTutorialStep(int)
{
    uirole::tutorials().nextStep();
}

void BaseWnd::playButtonGuide(int type)
{
    setUpButtonTutorial(type);
    enabledButtonForTutorial(type);
    // Zero stands for no focus laid by this step. It stays so when a focus is already shown, and
    // the tap listener then leaves that focus alone.
    _buttonFocusSerial = 0;
    if (isFocusShown()) {
        playFocusGuide(FOCUS_GUIDE_TAP, 0);
        return;
    }
    int sizeIndex = 2;
    anim::CustomSprite* part = getTutorialFocusPart(type, sizeIndex);
    const engine::Vec2 position
        = toTutorialSpace(part != nullptr ? part->convertToWorldSpace(engine::Vec2::ZERO) : engine::Vec2::ZERO);
    // The size index picks the row: 0 gives a hole scaled 2.0 by 1.1, and the preset 2 gives 1.0
    // by 1.0 if the lookup leaves it unchanged. An index outside 0 to 2 gives scale 0.
    static const float kHoleScales[][2] = { { 2.0f, 1.1f }, { 1.5f, 1.0f }, { 1.0f, 1.0f } };
    const bool known = sizeIndex >= 0 && sizeIndex <= 2;
    const float scaleX = known ? kHoleScales[sizeIndex][0] : 0.0f;
    const float scaleY = known ? kHoleScales[sizeIndex][1] : 0.0f;
    const int hand = type == 2009 || type == 2011 || type == 4631 ? FOCUS_GUIDE_TAP_MIRRORED : FOCUS_GUIDE_TAP;
    showFocus(position, hand, scaleX, scaleY);
    // The next step may be played on this window before this listener runs (the tap ends the
    // step first) and lay its own focus: only this step's goes.
    const int laid = shownFocusSerial();
    // The listener from enabledButtonForTutorial was registered earlier but reads this field only
    // at the tap, so setting it now is in time.
    _buttonFocusSerial = laid;
    listenOnce("event_ButtonTapCallback", [this, laid] {
        if (shownFocusSerial() == laid)
            removeFocus();
    });
}

void BaseWnd::playNameEntry(int nextId)
{
    // Each dialog leads to the next when it closes; one that cannot be made is passed over, so
    // the chain always reaches its next step.
    std::weak_ptr<BaseWnd*> self = _alive;
    auto finish = [self, nextId] {
        const std::shared_ptr<BaseWnd*> alive = self.lock();
        if (!alive || *alive == nullptr)
            return;
        BaseWnd* wnd = *alive;
        // The window is handed over as a plain pointer and the continuation may close it, so a
        // reference is held across the call.
        wnd->retain();
        uirole::tutorials().showFriendInvitedMe(wnd, [self, nextId] {
            const std::shared_ptr<BaseWnd*> still = self.lock();
            if (still && *still != nullptr)
                (*still)->advanceTutorial(nextId);
        });
        wnd->release();
    };
    auto openIcon = [self, finish] {
        const std::shared_ptr<BaseWnd*> alive = self.lock();
        if (!alive || *alive == nullptr)
            return;
        BaseDialog* icon = uirole::tutorials().createIconInitialDialog();
        if (icon == nullptr) {
            engine::log("BaseWnd: no icon dialog for the name entry; passed");
            finish();
            return;
        }
        (*alive)->openDialogOnTop(icon, [finish](EResultCode) { finish(); });
    };
    BaseDialog* name = uirole::tutorials().createNameEntryDialog();
    if (name == nullptr) {
        engine::log("BaseWnd: no name dialog for the name entry; passed");
        openIcon();
        return;
    }
    openDialogOnTop(name, [openIcon](EResultCode) { openIcon(); });
}

void BaseWnd::enabledButtonForTutorial(int type)
{
    if (anim::CustomSprite* part = getTutorialButtonPart(type)) {
        part->postsTapEvent = true;
        part->reacts = true;
    }
    listenOnce("event_ButtonTapCallback", [this, type] {
        // The part is looked up again at the tap instead of being captured, since the pointer
        // taken when the step began may no longer be valid.
        if (anim::CustomSprite* part = getTutorialButtonPart(type))
            part->postsTapEvent = false;
        // The step's own focus goes before the next step plays: on this window that step would
        // otherwise find it still shown and lay none of its own over its own button.
        if (_buttonFocusSerial != 0 && shownFocusSerial() == _buttonFocusSerial)
            removeFocus();
        uirole::TutorialStep step;
        // The step is read from the shared state at the tap, not taken from the captured type;
        // without a current step the type passed is 0.
        finishTutorialStep(uirole::tutorials().getCurrentStep(step) ? step.type : 0);
    });
}
