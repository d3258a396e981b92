// QuroBase's animation core, touch button and animated operations: pop-up, refill moves through
// reservations and sodas, spring-out, shoot-out, deletion, change, turn-around and hints.
//
// Only the body player moves; the node stays at the board's origin. Every operation that takes a
// completion stores it under an action tag and runs it through completeAction when the animation
// (or, for a missing animation, the 30-frame stand-in) ends.
//
//   move(ref, done) ─┬─ on own cell ───────────────────────────────> completeAction(Move)
//                    ├─ route ─> waypoint step (0.4 s) / warp ─────> move(ref, done) again
//                    └─ no route ─> waypoint step / own cell / wait a frame ─> move(ref, done)
#include "game/puzzle/QuroBase.h"

#include "anim/CustomSprite.h"
#include "anim/HostServices.h"
#include "anim/Player.h"
#include "engine/actions/CCActionEase.h"
#include "engine/actions/CCActionInstant.h"
#include "engine/actions/CCActionInterval.h"
#include "engine/actions/CCActionProperty.h"
#include "engine/core/CCLog.h"
#include "engine/core/CCRandom.h"

#include <memory>
#include <random>
#include "game/api/ClientState.h"
#include "game/api/GimmickInfo.h"
#include "game/api/PlayerData.h"
#include "game/api/StageShuffle.h"
#include "game/puzzle/MovingPieceRegistry.h"
#include "game/puzzle/PiecePlayer.h"
#include "game/puzzle/PuzzleServices.h"
#include "game/puzzle/QuroCell.h"
#include "game/puzzle/QuroGimmickWallBase.h"
#include "game/puzzle/QuroNotice.h"
#include "game/ui/CommonUtil.h"
#include "game/ui/EventManager.h"
#include "game/ui/StageRuleChangeTracker.h"

#include <cassert>
#include <cmath>
#include <utility>

namespace {

// Part name inside the layout that initWithIds plays on _ssButton. buildButton and getButton both
// look it up, so that layout has to be playing before a button is made.
const char* const kButtonPart = "button_ch_dummy:ch_dummy_1";
// Duration in seconds handed to the two move actions. runMoveAction spends it in two halves, 0.2 s
// to an overshoot point and 0.2 s back. runMoveActionWithoutPush moves for only one half, so a
// waypoint step travels for 0.2 s.
constexpr float kMoveStepSeconds = 0.4f;
// Seconds since the start of a shoot-out. The pieces keep full size until kShrinkStart, then
// shrink until kFlightEnd, when update() ends the flight.
constexpr float kFlightEnd = 0.67f;
constexpr float kShrinkStart = 0.469f;
constexpr double kGravity = -4200.0;

// The kinds whose resting animation is type 1 instead of 0; playQuroStop asks this after the wall
// case. A kind left out here rests in animation 0.
bool isSodaOrColaKind(GimmickId id)
{
    switch (id) {
    case 111:
    case 112:
    case 121:
    case 122:
    case 131:
    case 132:
    case 141:
    case 142:
    case 161:
    case 4901:
        return true;
    default:
        return false;
    }
}

// Kinds 30001 to 30008 without 30004. A change into one of them keeps the raised draw order and
// skips the return to the resting animation, see changeQuroAfter and onChangeEnd.
bool isBigSuperKind(GimmickId id)
{
    return id >= 30001 && id <= 30008 && id != 30004;
}

} // namespace

// --- helpers -----------------------------------------------------------------------------------

// Presentation draws (delays, flight, poses) have their own fixed-seed engine: how many of them
// a turn makes must not move the board's draws, or a replay would depend on the animations.
static std::mt19937& presentationEngine()
{
    static std::mt19937 presentation(0x7a71u);
    return presentation;
}

// Draws for looks only: pop-up delay, flight, turn-around delay. n must be positive, because it is
// cast to an unsigned type without the check drawBelow has; a negative n would become a huge
// bound.
int QuroBase::drawMod(int n)
{
    return static_cast<int>(stageshuffle::drawBelow(presentationEngine(), static_cast<std::size_t>(n)));
}

// Draws from the play engine, so a call changes the draws that follow it. For n of 0 or less it
// returns 0 without touching the engine, and the sequence does not advance.
int QuroBase::drawBelow(int n)
{
    return n <= 0 ? 0
                  : static_cast<int>(stageshuffle::drawBelow(engine::getPlayRandomEngine(), static_cast<std::size_t>(n)));
}

void QuroBase::seedPresentationDraws(unsigned seed)
{
    presentationEngine().seed(seed);
}

// The sound id doubles as the channel number, so a sound shares its channel only with other plays
// of the same id.
void QuroBase::playSeOnOwnChannel(int seId, bool replace)
{
    if (anim::HostServices* host = anim::hostServices())
        host->playSeOnChannel(seId, seId, replace, false);
}

// With 0 or fewer frames fn runs at once, before this call returns. Callers must therefore have
// finished their own setup, such as storing the action callback, before they call it.
void QuroBase::afterFrames(int frames, const std::function<void()>& fn)
{
    if (frames <= 0) {
        fn();
        return;
    }
    CommonUtil::delayCallFrames(this, fn, frames);
}

// The body has one end hook and a new one replaces the old. An operation that starts an animation
// has to set or clear it, or the previous operation's continuation would run when the new
// animation ends.
void QuroBase::setBodyEndCallback(const std::function<void(anim::Player*)>& callback)
{
    if (_ssPlayer)
        _ssPlayer->setPlayEndCallback(callback);
}

// Arranges the end for an animation the player's data lacks. The serial ties the delayed call to
// this one request. If it is 4 here and another missing animation raises it to 5 within the 30
// frames, the first timer finds 5, not 4, and stays silent. Without that check it would fire the
// hook of the later operation too early.
void QuroBase::scheduleMissingAnimeEnd(anim::Player* player)
{
    // The caller's continuation hangs on the end callback; a missing animation still ends.
    const unsigned serial = ++_playSerials[player];
    // The player is released with the call, also when the call never comes (the piece goes first).
    player->retain();
    std::shared_ptr<anim::Player> held(player, [](anim::Player* p) { p->release(); });
    CommonUtil::delayCallFrames(
        this,
        [this, held, serial] {
            if (_playSerials[held.get()] == serial)
                held->callPlayEndCallback();
        },
        30);
}

// The registry is told to forget this cell as a target before the reservation itself is dropped.
// Pieces that leave the board call this before detachFromCell, while _cell is still set.
void QuroBase::releaseReservation()
{
    if (_cell)
        getMovingPieceRegistry().forgetTarget(_cell);
    reserveCell(nullptr);
}

engine::Vec2 QuroBase::getBodyPosition() const
{
    return _ssPlayer ? _ssPlayer->getPosition() : getPosition();
}

// Moves the body and takes the button along. The move actions shift only the body player, so the
// button stays behind during a step and catches up when the step settles through this method.
void QuroBase::placeBody(const engine::Vec2& position)
{
    if (_ssPlayer)
        _ssPlayer->setPosition(position);
    else
        setPosition(position);
    if (_ssButton)
        _ssButton->setPosition(position + engine::Vec2(0.0f, getButtonOffsetY(_currentAnimeType)));
}

void QuroBase::placeBodyAt(const QuroCellIndex& index)
{
    if (_ssPlayer)
        _ssPlayer->setRotation(0.0f);
    placeBody(getPositionFromIndex(index));
}

// Depth by height: the lower the body stands, the higher the order and the further in front it is
// drawn. With base 10000 a body at y 250.5 gives 9749.5, truncated to 9749, and one at y 100 gives
// 9900.
int QuroBase::getLocalZOrderFor(int baseZ) const
{
    return static_cast<int>(std::trunc(static_cast<float>(baseZ) - getBodyPosition().y));
}

// --- life --------------------------------------------------------------------------------------

bool QuroBase::initWithIds(GimmickId gimmickId, int quroId)
{
    if (!engine::Node::init())
        return false;
    _quroId = quroId;
    _gimmickId = gimmickId;
    onTap = nullptr;
    onPress = nullptr;
    onRelease = nullptr;
    _cell = nullptr;

    // The three players are made before the rest of the setup, which uses them without further
    // checks. The shadow player is not made here, which is why the loops over body and shadow skip
    // null.
    _ssPlayer = createPiecePlayer();
    _ssEffect = createPiecePlayer();
    _ssButton = createPiecePlayer();
    if (!_ssPlayer || !_ssEffect || !_ssButton)
        return false;
    _ssPlayer->setPosition(engine::Vec2::ZERO);
    addChild(_ssPlayer, 0, 0);
    changeLocalZOrder(10000);
    scheduleUpdate();
    _ssEffect->setPosition(engine::Vec2::ZERO);
    _ssEffect->setVisible(false);
    addChild(_ssEffect, 1);
    _ssButton->setData("ch_all");
    _ssButton->play("layout_button_dummy/ch_dummy", 0, 0);
    addChild(_ssButton, 2);
    // Has to follow the button layout's play() above, because the resting animation also builds
    // the touch button from a part of that layout.
    playQuroStop();
    _isFacingRight = PuzzleServices::turnDirection() == 0;
    return true;
}

// Runs every frame and does three jobs: hiding under a boss, advancing a shoot-out, and refreshing
// the draw order. The flight branch returns early, so the draw order is left alone while a piece
// flies.
void QuroBase::update(float dt)
{
    // A standing boss is drawn whole over its four cells: the pieces there are neither drawn nor
    // touched until it lifts off (the depth by height would draw the lower ones over it). Only
    // what this rule hid is shown again: a piece its owner hides stays hidden.
    const bool covered = _cell && _cell->getQuro() == this && _cell->isCoveredByBoss();
    if (covered && isVisible()) {
        setVisible(false);
        _hiddenByBoss = true;
    } else if (!covered && _hiddenByBoss) {
        _hiddenByBoss = false;
        setVisible(true);
    }
    if (_isFlying) {
        _flyElapsed += dt;
        // The position is computed from the elapsed time and the start values, not added up frame
        // by frame, so the path does not depend on the frame rate. Rotation grows with the square
        // of the time: spin 50 ends near 11.2 degrees at 0.67 s.
        const double t = _flyElapsed;
        const float x = _flyStartX + _flyVelocityX * static_cast<float>(t);
        const double y
            = (static_cast<double>(_flyStartY) + static_cast<double>(_flyVelocityY) * t) + 0.5 * (t * t * kGravity);
        const float rotation = static_cast<float>(0.5 * t * t * _flySpin);
        for (anim::Player* p : { _ssPlayer, _ssShadow }) {
            if (!p)
                continue;
            p->setPosition(x, static_cast<float>(y));
            p->setRotation(rotation);
            if (t >= kShrinkStart) {
                // k falls from 1 at 0.469 s to 0 at 0.67 s, taking the scale from 1.0 to 0.7.
                // Halfway, at 0.5695 s, k is 0.5 and the scale 0.5 * 0.7 + 0.5 = 0.85.
                const float k = static_cast<float>((kFlightEnd - t) / (kFlightEnd - kShrinkStart));
                p->setScale((1.0f - k) * 0.7f + k);
            }
        }
        if (t >= kFlightEnd) {
            _isFlying = false;
            for (anim::Player* p : { _ssPlayer, _ssShadow }) {
                if (!p)
                    continue;
                p->setRotation(0.0f);
                p->setScale(1.0f);
            }
            // Must stay the last use of the piece in this branch. The completion may remove it
            // from its parent and release it, as playBossDelete's does, so the object can be gone
            // when the call returns.
            completeAction(ShootOut);
        }
        return;
    }
    const float y = getBodyPosition().y;
    // Resets the base to 10000 whenever the body's height has changed. A raised base, such as the
    // 15000 of a deletion, therefore holds only while the body keeps its height.
    if (y != _lastBodyY) {
        _lastBodyY = y;
        changeLocalZOrder(10000);
    }
}

// --- animation core ----------------------------------------------------------------------------

const std::string& QuroBase::getAnimeName(EAnimeType, int&)
{
    return _animeName;
}

// Common entry for the body and its shadow. Kind 101 leaves before anything changes, so no end
// callback will come from it; operations that wait for the end have to handle that kind
// themselves, as playGrowth does.
void QuroBase::playQuroAnime(EAnimeType type, int loop, int startFrame, int endFrame)
{
    if (_gimmickId == 101)
        return;
    _currentAnimeType = type;
    // Nodes attached to the previous animation, such as a notice, go when the next one starts. The
    // list is emptied by the exchange before the first node is removed, so the loop walks a
    // separate list.
    for (engine::Node* node : std::exchange(_attachedNodes, {}))
        node->removeFromParent();
    for (anim::Player* p : { _ssPlayer, _ssShadow }) {
        if (!p)
            continue;
        p->resetPartCell();
        p->resetPartVisible();
    }
    // The data is chosen before the name lookup and before the shadow is compared, so that both
    // players search the same data for the animation.
    setAbpData(type);
    if (_ssShadow && _ssPlayer && _ssShadow->getDataKey() != _ssPlayer->getDataKey())
        _ssShadow->setData(_ssPlayer->getDataKey());
    int loopCount = loop;
    const std::string name = getAnimeName(type, loopCount);
    int resumeFrame = startFrame;
    if (!name.empty() && _ssPlayer) {
        resumeFrame = playQuroAnimeCore(type, _ssPlayer, name, loopCount, startFrame, endFrame);
        if (_ssShadow)
            playQuroAnimeCore(type, _ssShadow, name, loopCount, startFrame, endFrame);
    }
    // Swapped part cells were reset above and are set again only after the animation has started.
    // The players are then resumed from the requested start frame.
    changePartCell(type);
    for (anim::Player* p : { _ssPlayer, _ssShadow })
        if (p && p->getResourceSet() && !p->getPlayAnimeKey().empty())
            p->resumeFromFrame(resumeFrame);
    if (_ssButton)
        _ssButton->setPosition(getBodyPosition() + engine::Vec2(0.0f, getButtonOffsetY(_currentAnimeType)));
}

int QuroBase::playQuroAnimeCore(
    EAnimeType, anim::Player* player, const std::string& name, int loop, int startFrame, int endFrame)
{
    if (!player)
        return startFrame;
    if (player->hasAnime(name)) {
        // An end frame of -1 means play to the end. The length is known only once the animation is
        // loaded, so it is played briefly to read it: 60 frames give an end frame of 59, and
        // playSection then starts the section proper.
        if (endFrame == -1) {
            player->play(name, 1, 0);
            endFrame = player->getMaxFrame() - 1;
        }
        player->playSection(name, startFrame, endFrame, loop, false, false);
        player->setPartVisible("ch_shadow", _isShadowVisible);
        notePlayStarted(player);
    } else {
        scheduleMissingAnimeEnd(player);
    }
    return startFrame;
}

// Clears the end hook first, so an operation that was waiting on the body does not continue when
// this animation ends. The button is rebuilt so the piece can still be touched.
void QuroBase::playAnimeOnce(EAnimeType type)
{
    setBodyEndCallback(nullptr);
    playQuroAnime(type, 1, 0, -1);
    makeButton();
}

void QuroBase::playAnimeWithEndCallback(EAnimeType type, const std::function<void(anim::Player*)>& callback)
{
    setBodyEndCallback(callback);
    playQuroAnime(type, 1, 0, -1);
}

// Shows the deletion's final picture without running it: with 30 frames the body jumps to frame
// 29. No action callback is stored, so nothing is reported or removed.
void QuroBase::showDeleted()
{
    playQuroAnime(4, 1, 0, -1);
    if (_ssPlayer && _ssPlayer->getMaxFrame() > 0)
        _ssPlayer->resumeFromFrame(_ssPlayer->getMaxFrame() - 1);
}

bool QuroBase::hasAnimeFor(EAnimeType type)
{
    int loop = 1;
    return _ssPlayer && _ssPlayer->hasAnime(getAnimeName(type, loop));
}

// Returns by value, so the name stays valid and unchanged after a later getAnimeName call rewrites
// the member behind the reference.
std::string QuroBase::getAnimeNameCopy(EAnimeType type)
{
    int loop = 1;
    return getAnimeName(type, loop);
}

// Brings the piece back to rest and picks its resting animation by kind. The end hooks are cleared
// first because type 0 is played once and ends as well; a leftover hook would then run an
// operation's continuation a second time.
void QuroBase::playQuroStop()
{
    setBodyEndCallback(nullptr);
    if (_ssEffect)
        _ssEffect->setPlayEndCallback(nullptr);
    // The wall case needs a cell as well as the kind. A wall not yet on the board, as during
    // initWithIds, falls through to the general cases below.
    auto* wall = isWall() && _cell ? dynamic_cast<QuroGimmickWallBase*>(this) : nullptr;
    if (wall)
        wall->playDefaultWallAnime();
    else if (isSodaOrColaKind(_gimmickId))
        playQuroAnime(1, 0, 0, -1);
    else if ((_gimmickId == 11 || _gimmickId == 21) && _cell && isUncovered())
        playQuroAnime(1, 0, 0, -1);
    else
        playQuroAnime(0, 1, 0, -1);
    // With the hook that rebuilds it: a touch the board refused (the start's hold, a turn) uses up
    // the one-shot tap, and a resting piece would stay deaf until it next moved.
    if (_ssButton && _ssPlayer && !_ssPlayer->getPlayAnimeKey().empty())
        makeButton();
    // Ends the acting state that turns, soda passes and spring-outs set. Those paths rely on
    // coming through here or on clearing the flag themselves.
    _isActing = false;
}

void QuroBase::resetToStop()
{
    onTap = nullptr;
    onPress = nullptr;
    onRelease = nullptr;
    playQuroStop();
}

void QuroBase::playDark()
{
    if (_gimmickId == 101)
        return;
    _isActing = false;
    setBodyEndCallback(nullptr);
    playQuroAnime(27, 1, 0, -1);
}

// Puts body, button and shadow on the cell's position and takes out any rotation. move() compares
// positions for exact equality, so landing on this computed value, not near it, is what lets a
// move finish.
void QuroBase::resetPosition()
{
    if (_ssPlayer)
        _ssPlayer->setRotation(0.0f);
    placeBody(getCellPosition());
    if (_ssShadow)
        _ssShadow->setPosition(getBodyPosition());
}

// Only the five kinds listed earn points; the rest give 0. A _scoreUpQuroId of -1 means no
// score-up is active and the stage score counts, otherwise the skill value for that id does.
int QuroBase::getScore() const
{
    switch (_gimmickId) {
    case 1:
    case 11:
    case 21:
    case 40002:
    case 40003:
        break;
    default:
        return 0;
    }
    ClientState* state = ClientState::getInstance();
    PlayerData* player = state ? state->getPlayerData() : nullptr;
    if (!player)
        return 0;
    if (_scoreUpQuroId == -1)
        return player->getQuroScoreInStage(getQuroId(), true);
    return player->getQuroSkillValue(getQuroId(), _scoreUpQuroId);
}

bool QuroBase::isMissionTarget() const
{
    return isMissionTarget(_gimmickId, getQuroId());
}

bool QuroBase::isMissionTarget(GimmickId gimmickId, int quroId)
{
    PuzzleServices* services = PuzzleServices::getInstance();
    return services && services->isMissionTarget(gimmickId, quroId);
}

void QuroBase::clearShaders()
{
    for (anim::Player* p : { _ssButton, _ssPlayer, _ssShadow, _ssEffect })
        if (p)
            p->clearPartShaders();
}

// --- touch button ------------------------------------------------------------------------------

void QuroBase::buildButton(bool withUnselectedHook)
{
    if (!_ssButton)
        return;
    _ssButton->removeButtonsExceptTouched();
    anim::CustomSprite* part = _ssButton->makeButton(
        kButtonPart,
        [this](anim::CustomSprite*) {
            if (!onTap)
                return;
            _isPressed = false;
            // The handler runs from a local copy because it may replace or clear onTap itself, for
            // example through resetToStop, while it is still executing.
            const PieceCallback tap = onTap;
            tap(this);
        },
        true, true,
        [this](anim::CustomSprite*) {
            if (_isPressed)
                return;
            _isPressed = true;
            if (onPress) {
                const PieceCallback press = onPress;
                press(this);
            }
        },
        [this](anim::CustomSprite* other) {
            // Sliding from the button to another node of the same piece is not a release. Only
            // leaving the piece, or a null target, resets the pressed state.
            if (other && containsNode(other))
                return;
            _isPressed = false;
            if (onRelease) {
                const PieceCallback release = onRelease;
                release(this);
            }
        });
    if (!part)
        return;
    // These three are handed to the part when it is built, unlike the handlers above. After
    // changing one of them the button has to be rebuilt before the new one is used.
    part->touchBeganCallback = onTouchBegan;
    part->touchMovedCallback = onTouchMoved;
    part->touchEndedCallback = onTouchEnded;
    if (withUnselectedHook)
        part->leaveCallback = [this](anim::CustomSprite*) { refreshButton(); };
    _ssButton->setTapSeId(0);
}

void QuroBase::makeButton()
{
    buildButton(true);
}

// Does nothing while the piece is pressed, so that the button is not exchanged under the finger.
void QuroBase::refreshButton()
{
    if (_isPressed)
        return;
    if (_ssButton)
        _ssButton->removeButtonsExceptTouched();
    makeButton();
}

anim::CustomSprite* QuroBase::getButton() const
{
    return _ssButton ? _ssButton->getPart(kButtonPart) : nullptr;
}

void QuroBase::clearButtonTapSound()
{
    if (anim::CustomSprite* part = getButton())
        if (anim::Player* player = part->getChildPlayer())
            player->setTapSeId(0);
}

void QuroBase::hideButton()
{
    if (_ssButton)
        _ssButton->setVisible(false);
}

// Climbs the parent chain from the given node, so the piece counts as containing itself. A null
// node gives false.
bool QuroBase::containsNode(const engine::Node* node) const
{
    for (const engine::Node* n = node; n; n = n->getParent())
        if (n == this)
            return true;
    return false;
}

// --- appear and refill -------------------------------------------------------------------------

void QuroBase::popUp(Callback done)
{
    popUp(std::move(done), drawMod(7));
}

// The start delay is set on body and shadow alike so they appear together. It stays on the player
// until the completion sets it back to 0; otherwise later animations would start late too.
void QuroBase::popUp(Callback done, int delayFrames)
{
    assert(_ssPlayer && "popUp needs the body player: init the piece with initWithIds");
    if (!_ssPlayer) {
        engine::log("QuroBase: pop-up of kind %d without body", _gimmickId);
        if (done)
            done();
        return;
    }
    setActionCallback(
        [this, done] {
            _ssPlayer->setStartDelay(0);
            if (_ssShadow)
                _ssShadow->setStartDelay(0);
            playQuroStop();
            if (done)
                done();
        },
        PopUp);
    resetPosition();
    _ssPlayer->setStartDelay(static_cast<float>(delayFrames));
    if (_ssShadow)
        _ssShadow->setStartDelay(static_cast<float>(delayFrames));
    setBodyEndCallback([this](anim::Player*) { completeAction(PopUp); });
    playQuroAnime(2, 1, 0, -1);
    changeLocalZOrder(10000);
}

// Starts the body 10 index steps outside its own cell, on the side the current turn direction
// feeds from, and lets move() bring it in. A cell at (2, 3) starts from (12, 3) or, with direction
// 0, from (2, 13).
void QuroBase::fillIn(QuroBase* ref, Callback done, int delayFrames)
{
    assert(_ssPlayer && "fillIn needs the body player: init the piece with initWithIds");
    if (!_ssPlayer || !_cell) {
        engine::log("QuroBase: fill-in of kind %d without body or cell", _gimmickId);
        if (done)
            done();
        return;
    }
    const QuroCellIndex own = _cell->getIndex();
    if (PuzzleServices::turnDirection() != 0)
        placeBodyAt(own.leftIndex + 10, own.rightIndex);
    else
        placeBodyAt(own.leftIndex, own.rightIndex + 10);
    changeLocalZOrder(10000);
    if (delayFrames != 0)
        afterFrames(delayFrames, [this, ref, done] { move(ref, done); });
    else
        move(ref, std::move(done));
}

// Takes one step and then calls itself again, through an action or a later frame, until the body
// stands on its own cell. The decision is made afresh on each entry, so routes and reservations
// that changed meanwhile are respected. The callback is stored again each time under the same tag,
// and completeAction runs it on arrival.
void QuroBase::move(QuroBase* ref, Callback done)
{
    assert(_ssPlayer && "move needs the body player: init the piece with initWithIds");
    if (!_ssPlayer || !_cell) {
        engine::log("QuroBase: move of kind %d without body or cell", _gimmickId);
        if (done)
            done();
        return;
    }
    setActionCallback(done, Move);
    changeLocalZOrder(10000);
    // An exact comparison works because the settle steps write the computed target position after
    // the motion. A change that leaves the body a fraction off would keep the piece moving instead
    // of completing.
    if (getBodyPosition() == getCellPosition()) {
        completeAction(Move);
        return;
    }
    auto retry = [this, ref, done] { afterFrames(1, [this, ref, done] { move(ref, done); }); };
    auto again = [this, ref, done] { return engine::CallFunc::create([this, ref, done] { move(ref, done); }); };
    // A cell is blocked only by another piece's reservation. The piece's own reservation must not
    // count, or it would wait for itself.
    auto takenByOther = [this](const QuroCell* c) { return c->getIncomingPiece() && c->getIncomingPiece() != this; };

    MovingPieceRegistry& registry = getMovingPieceRegistry();
    QuroCell* own = _cell;
    if (registry.hasRoute(own)) {
        QuroCell* soda = registry.getNextRouteCell(own);
        registry.addQueueEntry(soda, own);
        // The piece enters the soda when it has already reserved it or its body stands exactly
        // there. Otherwise it heads for the waypoint towards the soda.
        if (soda == _reservedCell || (soda && getBodyPosition() == getPositionFromIndex(soda->getIndex()))) {
            reserveCell(soda);
            playWarpInOut(ref, soda, done);
            return;
        }
        QuroCell* v = registry.getWaypoint(soda, own);
        // Without a free waypoint the piece stays put and asks again on the next frame, keeping
        // its place in the soda's queue.
        if (!v || takenByOther(v)) {
            retry();
            return;
        }
        reserveCell(v);
        runMoveActionWithoutPush(v->getIndex(), again(), kMoveStepSeconds);
        return;
    }

    QuroCell* v = own;
    // With a group soda on the way up, the piece joins the queues and takes its target from the
    // registry. Without one, the target stays its own cell and the piece goes there directly.
    if (own->findFirstGroupSodaOnRise()) {
        registry.addQueueEntries(own);
        v = registry.getWaypointForCell(own);
    }
    if (!v) {
        retry();
        return;
    }
    if (v == own) {
        // On the last leg the destination is the piece's own cell, so the reservation of an
        // intermediate cell is given up and others may use it. The queue entries go only after
        // landing, and the move() that follows finds the body in place and completes.
        reserveCell(nullptr);
        runMoveAction(own, engine::CallFunc::create([this, ref, done] {
            if (_cell)
                getMovingPieceRegistry().removeQueueEntries(_cell);
            move(ref, done);
        }),
            kMoveStepSeconds);
        return;
    }
    // Already standing on the waypoint means the way ahead has not opened yet. Waiting a frame
    // also avoids calling move() again without any progress.
    if (getBodyPosition() == getPositionFromIndex(v->getIndex()) || takenByOther(v)) {
        retry();
        return;
    }
    reserveCell(v);
    runMoveActionWithoutPush(v->getIndex(), again(), kMoveStepSeconds);
}

// Moves straight to the own cell in the given number of frames, without routes, queues or a
// completion. The null follow-up simply ends the action sequence early.
void QuroBase::move(int frames)
{
    assert(_ssPlayer && "move needs the body player: init the piece with initWithIds");
    if (!_ssPlayer || !_cell)
        return;
    changeLocalZOrder(10000);
    runMoveAction(_cell, nullptr, CommonUtil::framesToSeconds(frames));
}

// Slides to a point 10 units past the target, nudges the neighbour there and swings back. With a
// target at (100, 200) and direction 0 the turning point is (90, 210). The target should be the
// piece's own cell, as in both calls here, because the settle step uses resetPosition, which
// places the body on _cell.
void QuroBase::runMoveAction(QuroCell* target, engine::FiniteTimeAction* followUp, float duration)
{
    if (!_ssPlayer || !target)
        return;
    const engine::Vec2 p = getPositionFromIndex(target->getIndex());
    const engine::Vec2 q = p + engine::Vec2(PuzzleServices::turnDirection() == 0 ? -10.0f : 10.0f, 10.0f);
    // The neighbour is looked up when the body reaches the turning point, not when the motion is
    // planned, since the cell's contents can change in between.
    auto* push = engine::CallFunc::create([this] {
        QuroCell* rise = _cell ? _cell->getCellInRiseDirection() : nullptr;
        if (rise && rise->getQuro())
            rise->getQuro()->playQuroPushed();
    });
    auto* settle = engine::CallFunc::create([this] { resetPosition(); });
    _ssPlayer->runAction(
        engine::Sequence::create(engine::EaseIn::create(engine::MoveTo::create(duration * 0.5f, q), 2.0f), push,
            engine::EaseOut::create(engine::MoveTo::create(duration * 0.5f, p), 2.0f), settle, followUp, nullptr));
}

// Used for intermediate stops, where no neighbour is pushed. It places the body at the given
// index, not on the piece's own cell, which may still be several steps away.
void QuroBase::runMoveActionWithoutPush(const QuroCellIndex& target, engine::FiniteTimeAction* followUp, float duration)
{
    if (!_ssPlayer)
        return;
    const engine::Vec2 p = getPositionFromIndex(target);
    auto* settle = engine::CallFunc::create([this, p] {
        if (getBodyPosition() != p)
            placeBody(p);
        else
            placeBody(getBodyPosition());
    });
    _ssPlayer->runAction(engine::Sequence::create(
        engine::EaseIn::create(engine::MoveTo::create(duration * 0.5f, p), 2.0f), settle, followUp, nullptr));
}

void QuroBase::playWarpInOut(QuroBase* ref, QuroCell* soda, Callback done)
{
    // Runs when the entry animation has finished and the piece is out of sight. The soda's queue
    // entry is removed first, then the exit cell is reserved and the body moved there. Without a
    // partner the piece comes out where it went in.
    setBodyEndCallback([this, ref, soda, done](anim::Player*) {
        if (_cell && soda)
            getMovingPieceRegistry().removeQueueEntryFrom(soda, _cell);
        if (soda && soda->getSodaPartner()) {
            QuroCell* partner = soda->getSodaPartner();
            reserveCell(partner);
            placeBody(getPositionFromIndex(partner->getIndex()));
        }
        playWarpOut(ref, done);
    });
    playQuroAnime(59, 1, 0, -1);
    playSeOnOwnChannel(105, true);
}

void QuroBase::playWarpOut(QuroBase* ref, Callback done)
{
    setBodyEndCallback([this, ref, done](anim::Player*) { onWarpOutEnd(ref, done); });
    playQuroAnime(60, 1, 0, -1);
}

void QuroBase::onWarpOutEnd(QuroBase* ref, Callback done)
{
    setBodyEndCallback(nullptr);
    playQuroStop();
    // The used leg is taken off the route before move() is entered again, because move() asks the
    // registry for the next route cell and must not be given the soda just passed.
    if (_cell)
        getMovingPieceRegistry().popRoute(_cell);
    move(ref, std::move(done));
}

// Lets the piece emerge on its own cell: it stays hidden for 0.1 s, then plays the warp-out. The
// end goes through onWarpOutEnd, so the route is popped and move() runs, which completes at once
// if the body is on the cell.
void QuroBase::springOut(QuroBase* ref, Callback done)
{
    if (!_ssPlayer || !_cell) {
        engine::log("QuroBase: spring-out of kind %d without body or cell", _gimmickId);
        if (done)
            done();
        return;
    }
    placeBody(getPositionFromIndex(_cell->getIndex()));
    changeLocalZOrder(10000);
    _ssPlayer->setVisible(false);
    _ssPlayer->stop();
    _ssPlayer->pauseAtFrame(0);
    setBodyEndCallback(nullptr);
    _isActing = true;
    CommonUtil::delayCall(
        this,
        [this, ref, done] {
            _ssPlayer->setVisible(true);
            _ssPlayer->stop();
            _ssPlayer->pauseAtFrame(0);
            playQuroAnime(60, 1, 0, -1);
            playSeOnOwnChannel(105, true);
            setBodyEndCallback([this, ref, done](anim::Player*) { onWarpOutEnd(ref, done); });
        },
        0.1f);
}

// --- soda, cola, shoot-out ---------------------------------------------------------------------

void QuroBase::playSodaInOut(QuroCell* soda, Callback done)
{
    _sodaOutHandler = [this, done] {
        playQuroStop();
        resetPosition();
        if (done)
            done();
    };
    _isActing = true;
    QuroCell* partner = soda ? soda->getSodaPartner() : nullptr;
    if (soda && partner) {
        // Kind 1 sits in the cell's quro slot, every other kind in its gimmick slot. The old cell
        // is cleared before the partner takes the piece.
        if (_gimmickId == 1) {
            soda->setQuro(nullptr);
            partner->setQuro(this);
        } else {
            soda->setGimmick(nullptr);
            partner->setGimmick(this);
        }
    }
    setBodyEndCallback([this, partner](anim::Player*) {
        if (partner)
            placeBody(getPositionFromIndex(partner->getIndex()));
        setBodyEndCallback([this](anim::Player*) {
            // Moved out before it runs: the handler may start another soda pass.
            Callback handler = std::exchange(_sodaOutHandler, Callback {});
            if (handler)
                handler();
            // If the handler started another pass, the end hook now belongs to that pass and must
            // stay. It is cleared only when no new handler was stored.
            if (!_sodaOutHandler)
                setBodyEndCallback(nullptr);
        });
        playQuroAnime(60, 1, 0, -1);
        playSeOnOwnChannel(105, true);
    });
    playQuroAnime(59, 1, 0, -1);
    playSeOnOwnChannel(105, true);
}

void QuroBase::playGulpColaIn(Callback done)
{
    _isActing = true;
    setBodyEndCallback([this, done](anim::Player*) {
        // Detaching and the callback may drop the references that keep the piece alive. The extra
        // one holds it until removeFromParent has run. The same pattern closes a deletion and a
        // boss delete.
        retain();
        releaseReservation();
        detachFromCell();
        if (done)
            done();
        removeFromParent();
        release();
    });
    playQuroAnime(59, 1, 0, -1);
    if (anim::HostServices* host = anim::hostServices())
        host->playGimmickSe(4901, 0, true);
}

// Throws the body off in an arc. The flight is set up before the animation starts, and update()
// moves it and completes the action.
void QuroBase::shootOut(Callback done)
{
    playQuroStop();
    _isFlying = true;
    _flyElapsed = 0.0f;
    const engine::Vec2 start = getBodyPosition();
    _flyStartX = start.x;
    _flyStartY = start.y;
    setActionCallback(std::move(done), ShootOut);
    // A draw of 0 gives speed 1400 and an angle of 40 degrees; the angle is turned into radians by
    // the factor below. Straight up at 1400 the body is about 5 units under its start after 0.67
    // s: 938 up minus roughly 943 of fall.
    const int speed = drawMod(701) + 1400;
    const double radians = static_cast<double>(drawMod(101) + 40) * 0.017453292;
    _flyVelocityX = static_cast<float>(std::cos(radians) * speed);
    _flyVelocityY = static_cast<float>(std::sin(radians) * speed);
    _flySpin = static_cast<float>(drawMod(101) - 50);
    playSeOnOwnChannel(21, false);
    // The flight itself runs from the per-frame update.
    playQuroAnime(58, 1, 0, -1);
}

void QuroBase::playBossDelete()
{
    // A piece under a landing boss leaves the board: its reservation goes with it.
    releaseReservation();
    detachFromCell();
    shootOut([this] {
        retain();
        removeFromParent();
        release();
    });
}

// --- deletion ----------------------------------------------------------------------------------

void QuroBase::deleteFromCell(Callback done, int delayFrames, bool flag, int interval)
{
    startDeleting([this, done] {
        // With _reportsBaseKind set, the deletion counts for the kind's family instead of the kind
        // itself.
        const GimmickId id = _reportsBaseKind ? GimmickInfo::getFamilyId(_gimmickId) : _gimmickId;
        dispatchDeleteMission(id, getQuroId(), getBossId(), getBodyPosition(), true);
        retain();
        releaseReservation();
        detachFromCell();
        if (done)
            done();
        removeFromParent();
        release();
    });
    playDeleteSE(_gimmickId, delayFrames, interval);
    deleteProc(delayFrames, flag);
}

// Reports the deletion at its start, not at the end of the animation. The tracker needs the cell's
// indices, so this has to run before the piece is detached.
void QuroBase::startDeleting(Callback done)
{
    setActionCallback(std::move(done), Deleting);
    reportDeleted();
    if (_cell)
        getStageMissionTracker()->onQuroDeleted(_cell->getLeftIndex(), _cell->getRightIndex());
    removeSkillEffect();
}

// The piece stands in animation 0 through the delay and then plays the deletion. The base of 15000
// lifts it over pieces at the usual 10000.
void QuroBase::deleteProc(int delayFrames, bool)
{
    playQuroAnime(0, 1, 0, -1);
    afterFrames(delayFrames, [this] {
        changeLocalZOrder(15000);
        setBodyEndCallback([this](anim::Player* player) { deleteActionCallback(player); });
        playQuroAnime(4, 1, 0, -1);
    });
}

void QuroBase::deleteActionCallback(anim::Player*)
{
    completeAction(Deleting);
}

void QuroBase::dispatchDeleteMission(
    GimmickId gimmickId, int quroId, int bossId, const engine::Vec2& pos, bool isMissionDec)
{
    EventManager::dispatchDeleteMissionEvent(gimmickId, quroId, bossId, pos, isMissionDec);
}

QuroBase::DeleteSound QuroBase::getDeleteSound(GimmickId kind, int delayFrames, int interval)
{
    switch (kind) {
    case 1: {
        // The step within a chain of deletions, from which the sound rises. With an interval of 3,
        // a delay of 6 gives step 2 and sound 13, a delay of 27 gives step 9 and sound 80, and a
        // delay of 33 gives step 11 and the last sound, 82. An interval of 0 counts as step 0,
        // which avoids a division by zero.
        const int k = interval == 0 ? 0 : delayFrames / interval;
        if (k >= 0 && k <= 7)
            return { 11 + k, false, false };
        if (k >= 8 && k <= 10)
            return { 79 + (k - 8), false, false };
        return { 82, true, false };
    }
    case 1101:
    case 2301:
        return { 138, true, false };
    case 10001:
        return { 67, true, false };
    case 10002:
    case 10003:
        return { 66, true, false };
    case 20000:
    case 30005:
    case 30007:
    case 30008:
        return { 68, true, false };
    case 30006:
        return { 19, false, true };
    case 99999:
        return { 86, false, true };
    default:
        return {};
    }
}

void QuroBase::playDeleteSE(GimmickId kind, int delayFrames, int interval)
{
    const DeleteSound sound = getDeleteSound(kind, delayFrames, interval);
    if (sound.seId == 0)
        return;
    // Captures only the sound, not the piece, because it may run after the piece has been removed.
    auto play = [sound] {
        anim::HostServices* host = anim::hostServices();
        if (!host)
            return;
        if (sound.plain)
            host->playSe(sound.seId);
        else
            host->playSeOnChannel(sound.seId, sound.seId, sound.replace, false);
    };
    // Counted on the parent: the piece may be gone when the sound is due.
    engine::Node* clock = getParent() ? getParent() : this;
    if (delayFrames <= 0)
        play();
    else
        CommonUtil::delayCallFrames(clock, play, delayFrames);
}

void QuroBase::moveForDelete(const QuroCellIndex& index, Callback done)
{
    setActionCallback(std::move(done), MoveForDelete);
    if (!_ssPlayer) {
        completeAction(MoveForDelete);
        return;
    }
    _ssPlayer->runAction(engine::Sequence::create(
        engine::EaseIn::create(
            engine::MoveTo::create(CommonUtil::framesToSeconds(14), getPositionFromIndex(index)), 2.0f),
        engine::CallFunc::create([this] { completeAction(MoveForDelete); }), nullptr));
}

// --- change ------------------------------------------------------------------------------------

void QuroBase::changeQuro(Callback done, GimmickId kind)
{
    changeQuroBefore([this, done, kind] { changeQuroAfter(done, kind); }, 21);
}

void QuroBase::changeQuroByRainbow(Callback done, GimmickId kind, int delayFrames)
{
    changeQuroBefore([this, done, kind] { changeQuroAfter(done, kind); }, delayFrames, 23);
}

void QuroBase::changeQuroBefore(Callback done, int delayFrames, EAnimeType effectType)
{
    if (delayFrames != 0)
        afterFrames(delayFrames, [this, done, effectType] { changeQuroBefore(done, effectType); });
    else
        changeQuroBefore(std::move(done), effectType);
}

// First half of a change. To the missions and skills the old piece is gone: kind 1 charges its
// skill, other kinds are reported as deleted. The node itself stays on its cell and is reused for
// the new kind.
void QuroBase::changeQuroBefore(Callback done, EAnimeType effectType)
{
    setActionCallback(std::move(done), ChangeQuro);
    reportDeleted();
    removeSkillEffect();
    changeLocalZOrder(_gimmickId == 1 ? 15000 : 30000);
    setBodyEndCallback([this](anim::Player*) { onChangeBeforeEnd(); });
    playQuroAnime(18, 1, 0, -1);
    playEffectAnime(effectType, 1, 0);
    if (_gimmickId == 1) {
        playDeleteNormalQuroAnime(0, nullptr);
        EventManager::dispatchChargeSkillEvent(getQuroId(), getBodyPosition());
    } else {
        dispatchDeleteMission(_gimmickId, getQuroId(), getBossId(), getBodyPosition(), true);
    }
}

void QuroBase::onChangeBeforeEnd()
{
    setBodyEndCallback(nullptr);
    completeAction(ChangeQuro);
}

// Second half. It stores the caller's callback under the same tag the first half used, so it may
// start only from that half's completion, as changeQuro does.
void QuroBase::changeQuroAfter(Callback done, GimmickId kind)
{
    clearScoreUp();
    setActionCallback(std::move(done), ChangeQuro);
    _nextGimmickId = kind;
    if (!isBigSuperKind(kind))
        changeLocalZOrder(10000);
    playSeOnOwnChannel(22, true);
    setBodyEndCallback([this](anim::Player*) { onChangeEnd(); });
    playQuroAnime(19, 1, 0, -1);
    playEffectAnime(22, 1, 0);
    // Set last, so the animation and effect calls above still run with the old _gimmickId, with
    // the coming one in _nextGimmickId. onChangeEnd then works with the new kind.
    _gimmickId = kind;
}

void QuroBase::onChangeEnd()
{
    if (!isBigSuperKind(_gimmickId))
        playQuroStop();
    resetHit();
    completeAction(ChangeQuro);
}

// Type 20 stands for no effect and leaves the effect player as it is. Otherwise the effect is
// placed on the body's current position and does not follow it afterwards.
void QuroBase::playEffectAnime(EAnimeType type, int loop, int startFrame)
{
    if (type == 20 || !_ssEffect)
        return;
    _ssEffect->setVisible(true);
    _ssEffect->setPosition(getBodyPosition());
    setAbpData(type);
    int ignored = loop;
    const std::string name = getAnimeName(type, ignored);
    if (_ssEffect->hasAnime(name)) {
        _ssEffect->play(name, loop, startFrame);
        notePlayStarted(_ssEffect);
    } else {
        scheduleMissingAnimeEnd(_ssEffect);
    }
}

// Back to -1, which makes getScore use the stage score again, and the visible skill effect goes
// with it.
void QuroBase::clearScoreUp()
{
    _scoreUpQuroId = -1;
    removeSkillEffect();
}

void QuroBase::removeSkillEffect()
{
    if (_skillEffectPlayer) {
        _skillEffectPlayer->removeFromParent();
        _skillEffectPlayer = nullptr;
    }
}

// --- gimmick growth and wait --------------------------------------------------------------------

void QuroBase::playGrowth(Callback done)
{
    setActionCallback(std::move(done), Appear);
    setBodyEndCallback([this](anim::Player*) {
        setBodyEndCallback(nullptr);
        completeAction(Appear);
    });
    // Without an animation of the type nothing would end it.
    if (_gimmickId == 101 || !_ssPlayer || getAnimeNameCopy(55).empty()) {
        setBodyEndCallback(nullptr);
        completeAction(Appear);
        return;
    }
    playQuroAnime(55, 1, 0, -1);
}

void QuroBase::playWait(Callback done)
{
    setActionCallback(std::move(done), Action);
    setBodyEndCallback([this](anim::Player*) {
        setBodyEndCallback(nullptr);
        completeAction(Action);
    });
    // Without an animation of the type nothing would end it.
    if (_gimmickId == 101 || !_ssPlayer || getAnimeNameCopy(16).empty()) {
        setBodyEndCallback(nullptr);
        completeAction(Action);
        return;
    }
    playQuroAnime(16, 1, 0, -1);
}

// --- turn-around, hints, reactions -------------------------------------------------------------

void QuroBase::turnAround(Callback done)
{
    setActionCallback(std::move(done), TurnAround);
    _isActing = true;
    if (_ssPlayer)
        _ssPlayer->setStartDelay(static_cast<float>(drawMod(5)));
    setBodyEndCallback([this](anim::Player*) {
        _isActing = false;
        onCompleteTurnAround();
    });
    playQuroAnime(12, 1, 0, -1);
    // Updated once the first half has started and before the second begins, so type 12 is looked
    // up with the old facing and type 13 with the new one.
    _isFacingRight = PuzzleServices::turnDirection() == 0;
}

void QuroBase::onCompleteTurnAround()
{
    setBodyEndCallback([this](anim::Player*) { onTurnAroundEnd(); });
    playQuroAnime(13, 1, 0, -1);
}

void QuroBase::onTurnAroundEnd()
{
    playQuroStop();
    completeAction(TurnAround);
}

void QuroBase::playGuide()
{
    setBodyEndCallback(nullptr);
    playQuroAnime(14, 0, 0, -1);
    makeButton();
}

void QuroBase::playGuide2()
{
    setBodyEndCallback(nullptr);
    playQuroAnime(15, 0, 0, -1);
    makeButton();
}

void QuroBase::showNotice(int kind)
{
    PuzzleServices* services = PuzzleServices::getInstance();
    engine::Node* layer = services ? services->getNoticeLayer() : nullptr;
    QuroNotice* notice = layer ? QuroNotice::create(kind, getQuroId()) : nullptr;
    if (notice) {
        notice->setPosition(getPosition() + getBodyPosition());
        layer->addChild(notice);
    }
    playAnimeOnce(11);
    // Attached only after playAnimeOnce, because starting an animation removes the nodes attached
    // so far. The notice thus stays until the next animation starts. It sits in another layer, so
    // its position adds the node's and the body's.
    if (notice)
        _attachedNodes.push_back(notice);
}

// Swings the body 40 frames out and 40 frames back without end. It has to be ended with
// stopWobble.
void QuroBase::startWobble()
{
    if (!_ssPlayer)
        return;
    const engine::Vec2 shift(PuzzleServices::turnDirection() == 0 ? -8.0f : 8.0f, 5.0f);
    const float seconds = CommonUtil::framesToSeconds(40);
    _ssPlayer->runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::MoveBy::create(seconds, shift), engine::MoveBy::create(seconds, -shift), nullptr)));
}

// The swing can be stopped halfway, so the body is put back on its cell. Stopping covers every
// action on the body: a move under way would end too, without its follow-up step.
void QuroBase::stopWobble()
{
    if (_ssPlayer)
        _ssPlayer->stopAllActions();
    resetPosition();
}

// Replays the current type only if its name has changed since, for example after a change of
// state. The old name is copied first because getAnimeName may rewrite the member it is compared
// with. The end hook and the attached nodes stay as they are, unlike with playQuroAnime.
void QuroBase::refreshAnime()
{
    const std::string before = _animeName;
    int loop = 1;
    const std::string name = getAnimeName(_currentAnimeType, loop);
    if (name == before)
        return;
    playQuroAnimeCore(_currentAnimeType, _ssPlayer, name, loop, 0, -1);
    if (_ssShadow)
        playQuroAnimeCore(_currentAnimeType, _ssShadow, name, loop, 0, -1);
    changePartCell(_currentAnimeType);
}
