// Quro's animations: data sets and part images per type, the idle wait, deletion, coins, the
// random super piece, skill choreographies, reactions, the propeller move and the static
// character images other screens show.
#include "game/puzzle/Quro.h"

#include "anim/CustomSprite.h"
#include "anim/HostServices.h"
#include "anim/Player.h"
#include "engine/actions/CCActionInstant.h"
#include "engine/actions/CCActionInterval.h"
#include "engine/actions/CCActionProperty.h"
#include "engine/core/CCLog.h"
#include "engine/core/CCRandom.h"
#include "engine/director/CCDirector.h"
#include "game/api/GameData.h"
#include "game/api/StageShuffle.h"
#include "game/puzzle/PiecePlayer.h"
#include "game/puzzle/PuzzleServices.h"
#include "game/puzzle/QuroCell.h"
#include "game/ui/CommonUtil.h"
#include "game/ui/EventManager.h"

#include <cmath>
#include <cstdio>
#include <new>
#include <utility>

namespace {

// Null means that the services or the image are not there; the callers then leave the texture
// already in use.
engine::Texture2D* quroTexture(int quroId, bool big)
{
    PuzzleServices* services = PuzzleServices::getInstance();
    return services ? services->getQuroTexture(quroId, big) : nullptr;
}

// Text longer than 63 characters is cut by snprintf. "sk_%04d" with 7 gives "sk_0007", and an id
// above 9999 keeps all its digits.
std::string formatId(const char* format, int id)
{
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, format, id);
    return buffer;
}

std::string skillSetName(int id)
{
    return formatId("sk_%04d", id);
}

// Id 12 gives "sk_0012_effect/effect". makeSkillEffectPlayer adds "_r" or "_l" when the overlay
// depends on the facing.
std::string skillEffectName(int id)
{
    return formatId("sk_%04d", id) + "_effect/effect";
}

} // namespace

// --- creation ----------------------------------------------------------------------------------

Quro* Quro::create(int quroId)
{
    return createForDisplay(1, quroId, true);
}

// The piece comes back autoreleased, so the caller has to add it to a parent or retain it. Every
// failure gives null, and a piece whose init failed is deleted here because it has not been
// autoreleased yet.
Quro* Quro::createForDisplay(GimmickId gimmickId, int quroId, bool isShadowVisible)
{
    auto* quro = new (std::nothrow) Quro();
    if (!quro)
        return nullptr;
    if (!quro->initWithQuroId(quroId, gimmickId, isShadowVisible)) {
        delete quro;
        return nullptr;
    }
    quro->autorelease();
    return quro;
}

Quro::~Quro()
{
    // Destroyed, never called.
    _skillCallback = nullptr;
    _propellerCallback = nullptr;
}

bool Quro::initWithQuroId(int quroId, GimmickId gimmickId, bool isShadowVisible)
{
    return initWithGimmickId(gimmickId, quroId, isShadowVisible);
}

// Starts from Node's init instead of the base's. The three players are stacked by z-order: body at
// 0, effects at 1 and the button at 2, so an effect covers the character.
bool Quro::initWithGimmickId(GimmickId gimmickId, int quroId, bool isShadowVisible)
{
    if (!engine::Node::init())
        return false;
    setQuroAndGimmickId(quroId, gimmickId);
    onTap = nullptr;
    _ssPlayer = createPiecePlayer();
    _ssEffect = createPiecePlayer();
    _ssButton = createPiecePlayer();
    _cell = nullptr;
    // Tested before the first addChild, which must not be handed a null player.
    if (!_ssPlayer || !_ssEffect || !_ssButton)
        return false;
    addChild(_ssPlayer, 0, 0);
    addChild(_ssEffect, 1, 0);
    _isShadowVisible = isShadowVisible;
    _ssButton->setData("ch_all");
    _ssButton->play("layout_button_dummy/ch_dummy", 0, 0);
    addChild(_ssButton, 2);
    resetToStop();
    return true;
}

// The end callback goes straight onto the body player and is in place before the animation starts.
// A loop count of 0 stands for endless play, 1 for a single run.
void Quro::setupAnime(EAnimeType type, bool loop, const std::function<void(anim::Player*)>& onEnd)
{
    if (_ssPlayer)
        _ssPlayer->setPlayEndCallback(onEnd);
    playQuroAnime(type, loop ? 0 : 1, 0, -1);
    makeButton();
}

// Builds the sprite from the placeholder cell, then puts the character's texture under the same
// rectangle, which relies on character images sharing the placeholder's layout. An unknown
// character falls back to the image of id 0; if that is absent too, the cell's own texture stays.
// Only a missing cell gives null.
engine::Sprite* Quro::createQuroAnime(const char* cellName, int quroId)
{
    anim::Player::_Sprite* sprite = anim::Player::createSpriteFromCell("ch_all", "ch_dummy", cellName, true);
    if (!sprite)
        return nullptr;
    engine::Texture2D* texture = quroTexture(quroId, false);
    if (!texture)
        texture = quroTexture(0, false);
    if (texture) {
        // Read before the texture changes and set again afterwards, so the sprite keeps showing
        // the cell's cut-out and not another area of the new image.
        const engine::Rect rect = sprite->getTextureRect();
        sprite->setTexture(texture);
        sprite->setTextureRect(rect);
    }
    return sprite;
}

engine::Sprite* Quro::createQuroAnimeFacing(int quroId, bool facingRight)
{
    return createQuroAnime(facingRight ? "ch_0000_r" : "ch_0000_l", quroId);
}

engine::Sprite* Quro::createQuroAnimeCurrentFacing(int quroId)
{
    // Turn direction 0 means facing right; any other value selects the left image.
    return createQuroAnimeFacing(quroId, PuzzleServices::turnDirection() == 0);
}

engine::Sprite* Quro::createQuroGlowAnime(int quroId)
{
    return createQuroAnime(PuzzleServices::turnDirection() == 0 ? "ch_0000_r_glow" : "ch_0000_l_glow", quroId);
}

engine::Sprite* Quro::createQuroRainbowItemAnime(int quroId, const std::string& facing)
{
    // The joined name is a temporary that lives until the call returns, so the pointer must not be
    // kept beyond it.
    engine::Sprite* sprite = createQuroAnime(("ch_item_rainbow_0000_" + facing).c_str(), quroId);
    if (sprite)
        sprite->setPosition(-2.0f, 15.0f);
    return sprite;
}

// --- animation tables --------------------------------------------------------------------------

void Quro::setAbpData(EAnimeType type)
{
    const QuroAbpChoice choice = getAbpData(type);
    // A type without a data set leaves the player with the set it already holds.
    if (!choice.dataSet)
        return;
    anim::Player* player = choice.player == QuroAnimePlayer::Effect ? _ssEffect : _ssPlayer;
    // Setting data again is skipped when the player already holds the wanted set.
    if (player && player->getDataKey() != choice.dataSet)
        player->setData(choice.dataSet);
}

int Quro::playQuroAnimeCore(
    EAnimeType type, anim::Player* player, const std::string& name, int loop, int startFrame, int endFrame)
{
    // For types 5 and 18 a piece that is not of kind 1 ignores the requested name and shows only
    // frame 4 of the tap animation, with its own variant for kind 20000. The requested start frame
    // is returned in place of the base's result.
    if ((type == 5 || type == 18) && _gimmickId != 1) {
        QuroBase::playQuroAnimeCore(
            type, player, _gimmickId == 20000 ? "ch_anm/ef_ch_tap_rainbow" : "ch_anm/ef_ch_tap", 1, 4, 4);
        return startFrame;
    }
    // Type 13 is the second half of a turn. A facing overlay has the side in its animation name,
    // so it must be rebuilt here or it would keep the old side. _quroFlag tells that the last
    // overlay was made with a facing, and the player test keeps effect animations from triggering
    // this.
    if (type == 13 && _scoreUpQuroId != -1 && _quroFlag && player == _ssPlayer) {
        removeSkillEffect();
        if (anim::Player* overlay = makeSkillEffectPlayer(true, true)) {
            addChild(overlay);
            _skillEffectPlayer = overlay;
        }
    }
    return QuroBase::playQuroAnimeCore(type, player, name, loop, startFrame, endFrame);
}

QuroPartCellContext Quro::makePartCellContext(EAnimeType type) const
{
    QuroPartCellContext context;
    context.kind = _gimmickId;
    context.quroId = _quroId;
    context.nextGimmickId = _nextGimmickId;
    context.scoreUpQuroId = _scoreUpQuroId;
    context.quroSubState = _quroSubState;
    context.facing = getFacingSuffix(type);
    return context;
}

void Quro::changePartCell(EAnimeType type)
{
    if (!_ssPlayer)
        return;
    // Steps are applied in list order, so a later step for the same part or texture replaces an
    // earlier one.
    for (const QuroPartCellStep& step : getQuroPartCellSteps(type, makePartCellContext(type))) {
        switch (step.kind) {
        case QuroPartCellStep::Kind::Cell:
            _ssPlayer->setPartCell(step.part, step.cellMap, step.cell);
            break;
        case QuroPartCellStep::Kind::Hide:
            _ssPlayer->setPartVisible(step.part, false);
            break;
        // Here step.cell holds only the side, "r" or "l". Unlike a cell change this adds a child
        // node to the part, so the node is also noted in _attachedNodes. A missing part or sprite
        // is skipped.
        case QuroPartCellStep::Kind::RainbowSprite: {
            anim::CustomSprite* part = _ssPlayer->getPart(step.part);
            engine::Sprite* sprite = part ? createQuroRainbowItemAnime(step.quroId, step.cell) : nullptr;
            if (sprite) {
                CommonUtil::addChildCentered(part, sprite);
                _attachedNodes.push_back(sprite);
            }
            break;
        }
        case QuroPartCellStep::Kind::Texture: {
            const int quroId = step.quroId;
            const bool big = step.big;
            // The id and size are copied because the step belongs to the loop's temporary list,
            // which is gone when a delayed change runs. If no texture is found then, the old one
            // stays.
            auto apply = [this, quroId, big] {
                if (engine::Texture2D* texture = quroTexture(quroId, big))
                    _ssPlayer->replaceCellMapTexture("ch_dummy", texture);
            };
            // Without a delay the texture changes immediately, ahead of the steps that follow it
            // in the list.
            if (step.delayFrames > 0)
                CommonUtil::delayCallFrames(this, apply, step.delayFrames);
            else
                apply();
            break;
        }
        }
    }
}

// --- per frame ---------------------------------------------------------------------------------

void Quro::update(float dt)
{
    // Only an ordinary piece at rest may start the wait: type 0 must be playing and no skill, coin
    // or propeller action may be running, as the wait replaces the body's end callback.
    if (_gimmickId == 1 && !isFixedKind() && isUncovered() && !_isActing && _currentAnimeType == 0) {
        int n = 30;
        GameData* game = GameData::getInstance();
        // The rule's divisor applies while more than 5 moves are left or once every mission is
        // complete. With a limit of 20, 14 used moves leave 6 and take the rule's value; 15 leave
        // 5 and keep 30.
        if (game && (game->getMoveLimit() - game->getMovesUsed() > 5 || game->isAllMissionComplete()))
            n = game->getRule().getIdleDivisor();
        // The draw modulo n: about 2 in n frames start the wait.
        const int w = n > 0 ? drawMod(n) : 0;
        // With n = 30 two of thirty results match, so a resting piece starts a wait about every 15
        // frames. With n of 1 or less w is 0 and the wait does not start; the test on n also
        // avoids a division by zero.
        if (w == 1 || w == 2) {
            // Going back to type 0 is what lets the draw above happen again, since it requires
            // that type.
            setBodyEndCallback([this](anim::Player*) {
                playQuroAnime(0, 1, 0, -1);
                makeButton();
                setBodyEndCallback(nullptr);
            });
            playQuroAnime(1, 1, 0, -1);
            makeButton();
        }
    }
    // The overlay is not a child of the character part, so it copies the part's position, scale
    // and rotation on each update. Part offsets are relative to the body, hence the added body
    // position.
    if (_skillEffectPlayer && _ssPlayer) {
        anim::PartStateInfo state;
        bool found = _ssPlayer->getPartState(state, "ch_dummy");
        // While "ch_dummy" is hidden the overlay follows "ch_dummy_after", the part that types 10
        // and 57 fill. If that is absent, the overlay keeps its last placement.
        if (found && !state.visible)
            found = _ssPlayer->getPartState(state, "ch_dummy_after");
        if (found) {
            _skillEffectPlayer->setPosition(getBodyPosition() + engine::Vec2(state.x, state.y));
            _skillEffectPlayer->setScaleX(state.scaleX);
            _skillEffectPlayer->setScaleY(state.scaleY);
            _skillEffectPlayer->setRotation(state.rotationZ);
        }
    }
    QuroBase::update(dt);
}

// --- deletion ----------------------------------------------------------------------------------

void Quro::deleteWithAnime(Callback done, int delayFrames)
{
    // The callback is handed over first, so it is registered before an animation can end. Effect
    // type 20 has no entry in the name and data tables.
    startDeleting(std::move(done));
    deleteProc(delayFrames, 5, isSpecialQuro() ? 20 : 21);
}

void Quro::deleteProc(int delayFrames, bool byRainbow)
{
    deleteProc(delayFrames, 4, byRainbow ? 24 : 21);
}

// Common path of both deletions. The body rests for delayFrames, then the body and effect
// animations start together, and the body's end leads to deleteActionCallback.
void Quro::deleteProc(int delayFrames, EAnimeType bodyType, EAnimeType effectType)
{
    playQuroAnime(0, 1, 0, -1);
    // The charge event is sent when the delay is over and not when the animation ends, and only
    // for pieces of kind 1.
    afterFrames(delayFrames, [this, bodyType, effectType] {
        if (_gimmickId == 1)
            EventManager::dispatchChargeSkillEvent(getQuroId(), getBodyPosition());
        // Raised above its neighbours so that its effects are not covered; special pieces go above
        // ordinary ones that are being deleted.
        changeLocalZOrder(isSpecialQuro() ? 20000 : 15000);
        setBodyEndCallback([this](anim::Player* player) { deleteActionCallback(player); });
        playQuroAnime(bodyType, 1, 0, -1);
        playEffectAnime(effectType, 1, 0);
    });
}

// Shows the deletion of the ordinary character on a temporary copy of kind 1 while this piece
// keeps its own state. The copy is a child of this piece, so it disappears with it. If no copy can
// be made, done runs at once so that the caller does not wait.
void Quro::playDeleteNormalQuroAnime(int delayFrames, Callback done)
{
    Quro* copy = Quro::create(_quroId);
    if (!copy) {
        if (done)
            done();
        return;
    }
    copy->setPosition(getBodyPosition());
    addChild(copy);
    // The texture step picks the big image by comparing this id with the character's id, so the
    // copy needs the same value to look like this piece.
    copy->setScoreUpQuroId(_scoreUpQuroId);
    copy->resetToStop();
    CommonUtil::delayCall(
        this,
        [this, copy, done] {
            if (copy->_ssPlayer)
                copy->_ssPlayer->setPlayEndCallback([this, copy, done](anim::Player*) {
                    dispatchDeleteMission(
                        copy->getGimmickId(), copy->getQuroId(), copy->getBossId(), copy->getPosition(), true);
                    // Removal may drop the last reference to the copy, and with it the closure
                    // that holds done. The extra reference keeps both alive until done has
                    // returned.
                    copy->retain();
                    copy->removeFromParent();
                    if (done)
                        done();
                    copy->release();
                });
            copy->playQuroAnime(4, 1, 0, -1);
        },
        CommonUtil::framesToSeconds(delayFrames));
}

// --- coins and the random super piece ----------------------------------------------------------

void Quro::setCoinCell(anim::Player* number, const char* part, int digit)
{
    // Digit 7 selects the cell "ski_coin_7". The nested number player may be missing, in which
    // case nothing is shown.
    if (number)
        number->setPartCell(part, "sk_coinget", "ski_coin_" + std::to_string(digit));
}

// Turns the piece into a coin effect and removes it at the end of that animation. _isActing is not
// cleared on this path, because the piece leaves the board.
void Quro::changeCoin(int amount, Callback done)
{
    _isActing = true;
    removeSkillEffect();
    reportDeleted();
    if (!_ssPlayer) {
        if (done)
            done();
        return;
    }
    _ssPlayer->setData("sk_common");
    // The reservation and the cell are given up before done runs, so done already finds the cell
    // without this piece. The piece retains itself because detaching, done or the removal could
    // otherwise free it halfway through.
    setBodyEndCallback([this, done](anim::Player*) {
        retain();
        releaseReservation();
        detachFromCell();
        if (done)
            done();
        removeFromParent();
        release();
    });
    _ssPlayer->play("sk_eff_coin_1/coin", 1, 0);
    // An animation that the data lacks would not report an end, so one is scheduled in its place;
    // otherwise the piece would stay and done would not run.
    if (_ssPlayer->hasAnime("sk_eff_coin_1/coin"))
        notePlayStarted(_ssPlayer);
    else
        scheduleMissingAnimeEnd(_ssPlayer);
    anim::Player* number = _ssPlayer->getPartPlayer("sk_num_2digit_2");
    // The nested player belongs to the two-digit layout, so one digit needs another animation.
    // Frames count from 0: an animation of 24 frames plays from 0 to 23.
    if (amount < 10) {
        if (number && number->hasAnime("sk_num_coin_1/num_1digit")) {
            const int last = number->getAnimeMaxFrame("sk_num_coin_1/num_1digit") - 1;
            number->playSection("sk_num_coin_1/num_1digit", 0, last, 1, false, false);
        }
        setCoinCell(number, "ski_0009_center", amount);
    } else {
        // 34 puts 3 in the center and 4 on the right. The split suits amounts from 10 to 99.
        setCoinCell(number, "ski_0009_center", amount / 10);
        setCoinCell(number, "ski_0009_right", amount % 10);
    }
    _ssPlayer->resumeFromFrame(0);
    playEffectAnime(22, 1, 0);
    if (anim::HostServices* host = anim::hostServices())
        host->playSe(41);
}

void Quro::playGetCoin(int amount)
{
    // The player is added to the parent, one z-order below this piece, so the number goes on
    // playing even if the piece is removed. It removes itself when it ends.
    engine::Node* parent = getParent();
    anim::Player* player = parent ? createPiecePlayer() : nullptr;
    if (!player)
        return;
    player->setData("sk_common");
    parent->addChild(player, getLocalZOrder() - 1);
    player->setPlayEndCallback([](anim::Player* p) { p->removeFromParent(); });
    player->setPosition(getBodyPosition());
    // The cast cuts off the fraction: 7 gives 1.85 and so 1 digit, 34 gives 2.53 and so 2. Zero
    // and negative amounts skip the logarithm, which has no finite value for them, and count as
    // one digit.
    const int digits = amount >= 1 ? static_cast<int>(std::log10(static_cast<double>(amount)) + 1) : 1;
    player->play(formatId("sk_num_coin_2/num_%ddigit", digits), 1, 0);
    if (digits == 2) {
        setCoinCell(player, "ski_0009_right", amount % 10);
        setCoinCell(player, "ski_0009_center", amount / 10);
    } else {
        setCoinCell(player, "ski_0009_center", amount);
    }
}

void Quro::changeRandomSuperQuro(Callback done)
{
    // Reported before the change, while the piece still has its old kind and character.
    reportDeleted();
    // The draw gives an index from 0 to 3, so the table must keep at least four kinds.
    const GimmickId kind = kRandomSuperQuroKinds[static_cast<std::size_t>(drawBelow(4))];
    changeQuroAfter(std::move(done), kind);
}

// --- reactions ---------------------------------------------------------------------------------

bool Quro::canReact() const
{
    // A reaction replaces the body's end callback. Playing one during an action would throw away
    // the callback which that action needs to finish.
    return isUncovered() && !isSpecialQuro() && !_isActing;
}

void Quro::playQuroPushed()
{
    if (!canReact())
        return;
    setBodyEndCallback([this](anim::Player*) { playQuroStop(); });
    playQuroAnime(6, 1, 0, -1);
}

void Quro::playQuroSurprised()
{
    if (!canReact())
        return;
    setBodyEndCallback([this](anim::Player*) { playQuroStop(); });
    playQuroAnime(7, 1, 0, -1);
}

void Quro::playDark()
{
    QuroBase::playDark();
    if (_ssButton)
        makeButton();
}

void Quro::playStartEff(Callback done)
{
    setBodyEndCallback([done](anim::Player*) {
        if (done)
            done();
    });
    // Type 3 has mission animations only: kind 21 gets the propeller one and every other kind the
    // plain mission one.
    playQuroAnime(3, 1, 0, -1);
}

void Quro::playReleaseDounut(const Callback& done, int delayFrames)
{
    // The countdown of 1 is set before the delay starts, so it exists when the animation's end
    // counts it down. Reaching zero puts the piece back to rest and only then calls done.
    setCountdownCallback(
        [this, done] {
            playQuroStop();
            if (done)
                done();
        },
        1);
    afterFrames(delayFrames, [this] {
        setBodyEndCallback([this](anim::Player*) { countDown(); });
        playQuroAnime(61, 1, 0, -1);
        if (PuzzleServices::turnDirection() != 0)
            playSeOnOwnChannel(21, true);
    });
}

void Quro::playReleaseAgar(int delayFrames)
{
    // The same countdown scheme with the first half of a turn as the animation; there is no one to
    // notify.
    setCountdownCallback([this] { playQuroStop(); }, 1);
    afterFrames(delayFrames, [this] {
        setBodyEndCallback([this](anim::Player*) { countDown(); });
        playQuroAnime(12, 1, 0, -1);
    });
}

// --- skills and the propeller ------------------------------------------------------------------

anim::Player* Quro::makePlayer(const std::string& dataKey, const std::string& animeName, bool loop)
{
    // The player comes back without a parent, so the caller must add it. A single run removes
    // itself at its end; a looping one stays until someone removes it.
    anim::Player* player = createPiecePlayer();
    if (!player)
        return nullptr;
    player->setPosition(getBodyPosition());
    player->setData(dataKey);
    if (!loop)
        player->setPlayEndCallback([](anim::Player* p) { p->removeFromParent(); });
    player->play(animeName, loop ? 0 : 1, 0);
    return player;
}

// Stores the facing flag that playQuroAnimeCore reads at type 13. Id 12 with facing and turn
// direction 0 gives "sk_0012_effect/effect_r". Without facing the name has no side, and the
// choreographies mirror the player themselves.
anim::Player* Quro::makeSkillEffectPlayer(bool loop, bool facing)
{
    _quroFlag = facing;
    std::string name = skillEffectName(_scoreUpQuroId);
    if (facing)
        name += PuzzleServices::turnDirection() == 0 ? "_r" : "_l";
    return makePlayer(skillSetName(_scoreUpQuroId), name, loop);
}

void Quro::doSkillCallback(anim::Player*)
{
    // Kept alive until it returns; a callback it stores meanwhile stays.
    Callback callback = std::exchange(_skillCallback, Callback {});
    // Cleared before the callback runs, because the callback may start the next action, whose flag
    // would otherwise be wiped out.
    _isActing = false;
    if (callback)
        callback();
}

// Uses its own slot, so a propeller move that ends does not consume a waiting skill callback. The
// flag is cleared first here as well.
void Quro::doPropellerCallback()
{
    Callback callback = std::exchange(_propellerCallback, Callback {});
    _isActing = false;
    if (callback)
        callback();
}

void Quro::playActiveSkillMoveAnime(const engine::Vec2& target, EAnimeType type, int frames)
{
    playQuroAnime(type, 1, 0, -1);
    if (!_ssPlayer) {
        doSkillCallback(nullptr);
        return;
    }
    // Zero means as long as the animation. The length is read from the body player, so the
    // animation has to be started before this.
    if (frames == 0)
        frames = _ssPlayer->getMaxFrame();
    // Only the body player moves; this node stays in place. The skill finishes with the move and
    // not with the animation: a 20-frame move under a 30-frame animation calls back after 20
    // frames.
    _ssPlayer->runAction(engine::Sequence::create(engine::MoveTo::create(CommonUtil::framesToSeconds(frames), target),
        engine::CallFunc::create([this] { doSkillCallback(nullptr); }), nullptr));
}

void Quro::moveBackToCell(EAnimeType type, int frames)
{
    // Without a cell the target is the present position, so the piece stays put but the timing and
    // the callback still work.
    playActiveSkillMoveAnime(_cell ? getPositionFromIndex(_cell->getIndex()) : getBodyPosition(), type, frames);
}

// There is one callback slot, and a second call before the first has finished replaces the stored
// callback. The piece counts as acting during the delay too, which blocks waits and reactions.
void Quro::playActiveSkillAnime(int type, int step, Callback done, int delayFrames, int frames)
{
    _isActing = true;
    _skillCallback = std::move(done);
    if (delayFrames < 1) {
        startSkillChoreography(type, step, frames);
        return;
    }
    runAction(engine::Sequence::create(engine::DelayTime::create(CommonUtil::framesToSeconds(delayFrames)),
        engine::CallFunc::create([this, type, step, frames] { startSkillChoreography(type, step, frames); }), nullptr));
}

// The type selects the skill family and step the phase in it. A phase may finish at the end of the
// body animation, an overlay, an effect or a move, or at once. A new branch has to reach
// doSkillCallback, or _isActing stays set and done does not run.
void Quro::startSkillChoreography(int type, int step, int frames)
{
    auto fireAtBodyEnd = [this] { setBodyEndCallback([this](anim::Player* p) { doSkillCallback(p); }); };
    const bool turned = PuzzleServices::turnDirection() != 0;
    switch (type) {
    case 1:
    case 3:
    case 4:
    case 5:
    case 6:
        if (step == 3) {
            // The old overlay goes first, because _skillEffectPlayer holds only one. The new one
            // loops, and update moves it along with the character.
            removeSkillEffect();
            if (anim::Player* overlay = makeSkillEffectPlayer(true, true)) {
                addChild(overlay);
                _skillEffectPlayer = overlay;
            }
            fireAtBodyEnd();
            playQuroAnime(10, 1, 0, -1);
        } else if (step == 4) {
            if (anim::Player* overlay = makeSkillEffectPlayer(false, false)) {
                overlay->setFlippedX(turned);
                overlay->setPosition(getBodyPosition());
                addChild(overlay);
            }
            playQuroAnime(75, 1, 0, -1);
            // The end callback is set only when type 10 starts. Set earlier, it could fire at the
            // end of type 75 and finish the skill too soon.
            afterFrames(25, [this, fireAtBodyEnd] {
                fireAtBodyEnd();
                playQuroAnime(10, 1, 0, -1);
            });
        } else {
            anim::Player* overlay = makeSkillEffectPlayer(false, false);
            // An overlay whose animation is missing never ends: the skill must not wait for it.
            if (overlay && !overlay->hasAnime(overlay->getPlayAnimeKey()))
                overlay = nullptr;
            if (overlay) {
                overlay->setFlippedX(turned);
                overlay->setPosition(getBodyPosition());
                // This replaces the callback from makePlayer that removed the overlay, so the
                // removal is done here. The skill then finishes after one further run of the
                // resting animation.
                overlay->setPlayEndCallback([this, fireAtBodyEnd](anim::Player* p) {
                    fireAtBodyEnd();
                    playQuroAnime(0, 1, 0, -1);
                    p->removeFromParent();
                });
                addChild(overlay);
            } else {
                fireAtBodyEnd();
            }
            playQuroAnime(step != 0 ? 10 : 9, 1, 0, -1);
        }
        return;
    case 2:
        if (step == -1) {
            fireAtBodyEnd();
            playQuroAnime(1, 1, 0, -1);
        } else {
            removeSkillEffect();
            fireAtBodyEnd();
            if (anim::Player* overlay = makeSkillEffectPlayer(true, true)) {
                addChild(overlay);
                _skillEffectPlayer = overlay;
            }
            playQuroAnime(1, 1, 0, -1);
        }
        return;
    case 101:
    case 102:
        // Frames 0 to 6 of the push serve as a wind-up, and the move to the cell starts when they
        // end. The callback is then cleared so that the end of the jump does not start the move
        // again.
        setBodyEndCallback([this, frames](anim::Player*) {
            moveBackToCell(28, frames);
            setBodyEndCallback(nullptr);
            playSeOnOwnChannel(21, true);
        });
        playQuroAnime(6, 1, 0, 6);
        return;
    case 111:
    case 112:
    case 113:
        if (step == -1) {
            playQuroStop();
            doSkillCallback(nullptr);
        } else if (step == 2) {
            // These effects take the piece's own id, while the overlays above use the score-up id.
            // The two players sit one z-order below and above the body, so the character stands
            // between them.
            const std::string data = skillSetName(_quroId);
            const std::string prefix = data + "_effect/";
            const int bodyZ = _ssPlayer ? _ssPlayer->getLocalZOrder() : 0;
            if (anim::Player* back = makePlayer(data, prefix + "back", false))
                addChild(back, bodyZ - 1);
            if (anim::Player* front = makePlayer(data, prefix + "front", false))
                addChild(front, bodyZ + 1);
            playQuroAnime(28, 1, 0, -1);
        } else {
            moveBackToCell(28, frames);
        }
        return;
    case 201:
    case 202:
    case 203:
        if (step == -1) {
            fireAtBodyEnd();
            playQuroAnime(8, 1, 0, -1);
            if (_ssPlayer)
                _ssPlayer->setPartVisible("ch_glow", true);
        } else if (step == 2) {
            // This phase waits for the effect player, not the body, so the callback goes there.
            if (_ssEffect)
                _ssEffect->setPlayEndCallback([this](anim::Player* p) { doSkillCallback(p); });
            playEffectAnime(21, 1, 0);
            // The id is taken over before type 0 starts, so the resting piece already shows the
            // new character. Resetting _quroSubState to -1 makes the change happen once.
            if (_quroSubState != -1)
                _quroId = std::exchange(_quroSubState, -1);
            clearScoreUp();
            playQuroAnime(0, 1, 0, -1);
        } else {
            // Type 10 starts before the id is taken over, because its part plan shows the old
            // character and changes to _quroSubState 10 frames later. With the ids exchanged
            // first, that delayed change would be lost.
            fireAtBodyEnd();
            playQuroAnime(10, 1, 0, -1);
            if (_quroSubState != -1)
                _quroId = std::exchange(_quroSubState, -1);
            clearScoreUp();
        }
        return;
    case 211:
        if (step == 0) {
            // The 0 makes the move last as long as the animation; the frames argument is not used
            // for this type.
            playActiveSkillMoveAnime(engine::Vec2(-240.0f, -704.0f), 29, 0);
        } else {
            if (anim::Player* effect = makePlayer(skillSetName(_quroId), skillEffectName(_quroId), false))
                addChild(effect);
            fireAtBodyEnd();
            afterFrames(2, [this] { playQuroAnime(29, 1, 0, -1); });
        }
        return;
    case 301:
    case 302:
    case 303:
    case 304:
        // The target is relative: 400 to the right of wherever the body is now.
        playActiveSkillMoveAnime(getBodyPosition() + engine::Vec2(400.0f, 0.0f), 29, frames);
        return;
    case 501:
        fireAtBodyEnd();
        playQuroAnime(10, 1, 0, -1);
        return;
    default:
        // An unknown type finishes at once, so the caller still gets its callback.
        doSkillCallback(nullptr);
        return;
    }
}

// Plays the same wind-up as skill types 101 and 102, then the flight to the cell, but reports
// through the propeller callback.
void Quro::playPropellerQuroppoMoveAnime(Callback done, int delayFrames, int frames)
{
    _isActing = true;
    _propellerCallback = std::move(done);
    auto start = [this, frames] {
        setBodyEndCallback([this, frames](anim::Player*) {
            playPropellerQuroppoMoveAnime(
                _cell ? getPositionFromIndex(_cell->getIndex()) : getBodyPosition(), 28, frames);
            setBodyEndCallback(nullptr);
            playSeOnOwnChannel(139, true);
        });
        playQuroAnime(6, 1, 0, 6);
    };
    if (delayFrames < 1) {
        start();
        return;
    }
    runAction(engine::Sequence::create(
        engine::DelayTime::create(CommonUtil::framesToSeconds(delayFrames)), engine::CallFunc::create(start), nullptr));
}

void Quro::playPropellerQuroppoMoveAnime(const engine::Vec2& target, EAnimeType type, int frames)
{
    playQuroAnime(type, 1, 0, -1);
    if (!_ssPlayer) {
        doPropellerCallback();
        return;
    }
    if (frames == 0)
        frames = _ssPlayer->getMaxFrame();
    _ssPlayer->runAction(engine::Sequence::create(engine::MoveTo::create(CommonUtil::framesToSeconds(frames), target),
        engine::CallFunc::create([this] {
            // The endless wait starts before the callback, so an animation started by the callback
            // is not overwritten.
            playQuroAnime(1, 0, 0, -1);
            doPropellerCallback();
        }),
        nullptr));
}
