// The character skill animation: its cut-in carries user-data records that post the board's
// skill steps and order the window's effects on the pieces the skill touched.
#include "anim/CustomSprite.h"
#include "anim/Player.h"
#include "anim/ResourceManager.h"
#include "engine/actions/CCActionInstant.h"
#include "engine/actions/CCActionInterval.h"
#include "engine/actions/CCActionProperty.h"
#include "engine/core/CCLog.h"
#include "engine/core/CCVector.h"
#include "game/api/PlayerData.h"
#include "game/puzzle/QuroBase.h"
#include "game/puzzle/QuroCell.h"
#include "game/puzzle/QuroCellIndex.h"
#include "game/puzzle/QuroMatrix.h"
#include "game/puzzle/screen/AnimUserDataSkill.h"
#include "game/puzzle/screen/MainWnd.h"
#include "game/puzzle/screen/SkillEffectPlan.h"
#include "game/ui/CommonUtil.h"
#include "game/ui/EventManager.h"

#include <algorithm>
#include <cstdio>
#include <memory>

namespace {

// Character 7 gives "sk_0007". The remainder keeps at most four digits, so 12345 gives "sk_2345"
// and the name fits the buffer.
std::string skillData(int quroId)
{
    char name[16];
    std::snprintf(name, sizeof name, "sk_%04d", quroId % 10000);
    return name;
}

// An effect that has played out leaves on the next frame, not inside its own end callback.
void removeOnEnd(engine::Node* owner, anim::Player* effect)
{
    effect->setPlayEndCallback([owner](anim::Player* ended) {
        ended->setPlayEndCallback(nullptr);
        CommonUtil::removeNextFrame(owner, ended);
    });
}

// A player of a skill project, or null (logged) when the project is not loaded.
anim::Player* skillPlayer(const std::string& data)
{
    // The player comes back with its project set but with no parent, position or animation; the
    // caller supplies these.
    auto* player = anim::Player::create();
    if (player == nullptr || !anim::ResourceManager::getInstance()->isDataKeyExists(data) || !player->setData(data)) {
        engine::log("MainWnd: no skill data \"%s\"", data.c_str());
        return nullptr;
    }
    return player;
}

// The loop count goes straight to the player, where 0 repeats for ever. When the animation is
// missing, the player keeps whatever it was showing.
void playIfThere(anim::Player* player, const std::string& anime, int loop)
{
    if (player->hasAnime(anime))
        player->play(anime, loop, 0);
    else
        engine::log("MainWnd: no skill effect \"%s\"", anime.c_str());
}

engine::Vec2 cellPosition(const QuroCell* cell)
{
    return getPositionFromIndex(cell->getIndex());
}

// The skill's result cells that exist, in order.
std::vector<QuroCell*> presentCells(const std::vector<QuroCell*>& cells)
{
    // The effect plans index this shortened list, not the original: from A, null, B the indices
    // are 0 for A and 1 for B.
    std::vector<QuroCell*> present;
    for (QuroCell* cell : cells)
        if (cell != nullptr)
            present.push_back(cell);
    return present;
}

} // namespace

// Plays the character's cut-in and, from the same project, a background behind the board. The
// cut-in's end reports the animation half of the skill through onEnd; the background's end only
// restores the board's height and the event point.
void MainWnd::playSkillAnime(int quroId, const std::function<void()>& onEnd)
{
    const std::string data = skillData(quroId);
    const std::string cutIn = data + "_item/anime_1";
    std::weak_ptr<BaseWnd*> alive = _alive;
    playCutIn(data, cutIn, [this, alive, onEnd, cutIn] {
        if (alive.expired() || *alive.lock() == nullptr)
            return;
        // This event goes out before onEnd, which may finish the skill and clear its data.
        EventManager::dispatchPlaySkillEffectEvent(999, 0, 0);
        if (onEnd)
            onEnd();
        closeCutIn(cutIn);
    });
    // The records are hooked up only if this very cut-in is showing. Otherwise the callback would
    // land on some other cut-in's player.
    if (_cutInPlayer != nullptr && _lastCutIn == cutIn)
        _cutInPlayer->setUserDataCallback([this, alive](anim::Player*, const anim::UserData* record) {
            if (alive.expired() || *alive.lock() == nullptr)
                return;
            playSkillEffect(record);
        });
    playSe(94);
    if (_board != nullptr) {
        int footerZ = 1;
        if (_layoutPlayer != nullptr)
            if (anim::CustomSprite* footer = _layoutPlayer->getPart("layout_footer_layout_footer_1"))
                footerZ = footer->getLocalZOrder();
        // Closing the dialog put the board back to 2, so it has to be raised above the footer
        // again for the animation.
        _board->setLocalZOrder(footerZ + 1);
    }

    // The background sits just below the raised board; without one the board comes down at once.
    auto background = anim::Player::create();
    const std::string bg = data + "_bg/bg";
    if (background == nullptr || !anim::ResourceManager::getInstance()->isDataKeyExists(data)
        || !background->setData(data) || !background->hasAnime(bg) || _board == nullptr) {
        if (_board != nullptr)
            _board->setLocalZOrder(2);
        setEventPointActive(true);
        return;
    }
    engine::Node* parent = _layoutPlayer != nullptr ? static_cast<engine::Node*>(_layoutPlayer) : this;
    // One below the raised board is the footer's own z-order: a board at 6 puts the background at
    // 5.
    parent->addChild(background, _board->getLocalZOrder() - 1);
    background->setPlayEndCallback([this, alive](anim::Player* ended) {
        if (alive.expired() || *alive.lock() == nullptr)
            return;
        ended->setPlayEndCallback(nullptr);
        if (_board != nullptr)
            _board->setLocalZOrder(2);
        setEventPointActive(true);
        CommonUtil::removeNextFrame(this, ended);
    });
    background->play(bg, 1, 0);
}

// One record can ask for up to three things: a board step (rect[1] to rect[3]), a window effect
// chosen by integer, and an effect on the target described by its text. A record whose first rect
// value is not 1 is ignored.
void MainWnd::playSkillEffect(const anim::UserData* record)
{
    if (record == nullptr || record->rect[0] != 1)
        return;
    // Zero means no board step. rect[3] also serves commands 21, 31 and 41 as a frame count, so a
    // record of 1, 0, 0, 12 with integer 41 posts nothing and draws the chain with 12 frames.
    if (record->rect[1] != 0)
        EventManager::dispatchPlaySkillEffectEvent(record->rect[1], record->rect[2], record->rect[3]);
    const PlayerQuroData* quro = _activeSkill.getQuroData();
    const std::string data = skillData(quro != nullptr ? quro->quroId : 0);
    const std::string effect = data + "_effect/effect";
    QuroCell* resultCell = _activeSkill.getResultCell();
    switch (record->integer) {
    case 1: {
        // A skill keeps a single cell, a list or neither, depending on its stored tag, so both
        // sources are gathered and null entries skipped.
        std::vector<QuroCell*> cells { resultCell };
        for (QuroCell* cell : _activeSkill.getResultCells())
            cells.push_back(cell);
        for (QuroCell* cell : cells) {
            if (cell == nullptr)
                continue;
            // The piece on the cell comes first and the gimmick second; a cell with neither gets
            // no effect.
            QuroBase* on = cell->getQuro() != nullptr ? cell->getQuro() : cell->getGimmick();
            if (on != nullptr)
                playSkillPieceEffect(on, data, effect, 1, "quro_effect");
        }
        break;
    }
    case 11:
        // Loop 0 keeps this effect running until command 12 or finishSkill removes it by name.
        if (resultCell != nullptr && resultCell->getGimmick() != nullptr)
            playSkillPieceEffect(resultCell->getGimmick(), data, effect, 0, "quro_effect");
        break;
    case 12:
        removeEffectByName("quro_effect");
        break;
    case 42:
        removeSkillEffectNodes();
        break;
    case 61: {
        auto* ending = anim::Player::create();
        // The result rolled in applySkill picks the ending, for example "sk_0007_finally/success"
        // for character 7.
        const std::string name = data + "_finally/" + (_activeSkill.getSuccess() ? "success" : "faild");
        if (ending == nullptr || !anim::ResourceManager::getInstance()->isDataKeyExists(data) || !ending->setData(data)
            || !ending->hasAnime(name)) {
            engine::log("MainWnd: no skill ending \"%s\"", name.c_str());
            break;
        }
        // Over the layout and the board, with the cut-ins: below them it would play unseen.
        addChild(ending, 4);
        removeOnEnd(this, ending);
        ending->play(name, 1, 0);
        break;
    }
    case 21:
    case 31:
        playSkillEffectAction(record->integer, record->rect[3]);
        break;
    case 41:
        playSkillEffectList(record->rect[3]);
        break;
    case 51:
        playSkillEffectCoin();
        break;
    default:
        break;
    }

    // The text is read by its stated length, so it need not end in a zero byte.
    if (record->str == nullptr || record->strSize <= 0)
        return;
    AnimUserDataSkill text;
    if (!text.parse(std::string(record->str, static_cast<std::size_t>(record->strSize))) || !text.pos)
        return;
    // Loop 0 plays for ever; a negative count from the text would too, so it plays once.
    if (QuroBase* target = _activeSkill.getTarget())
        playSkillPieceEffect(target, data, text.animeName, text.loop < 0 ? 1 : text.loop, text.animeName);
}

// The effect becomes a child of the board at the piece's present position, not of the piece. It
// therefore does not follow a moving piece and stays when the piece is removed.
void MainWnd::playSkillPieceEffect(QuroBase* piece, const std::string& projectKey, const std::string& animation,
    int loop, const std::string& childName)
{
    if (piece == nullptr || _board == nullptr)
        return;
    auto* effect = anim::Player::create();
    if (effect == nullptr || !anim::ResourceManager::getInstance()->isDataKeyExists(projectKey)
        || !effect->setData(projectKey)) {
        engine::log("MainWnd: no effect data \"%s\"", projectKey.c_str());
        return;
    }
    // Art drawn per facing carries "_r"/"_l"; the board here always faces right.
    std::string name = animation;
    // If "sk_0007_effect/effect" is missing, "sk_0007_effect/effect_r" is tried before giving up.
    if (!effect->hasAnime(name))
        name += "_r";
    if (!effect->hasAnime(name)) {
        engine::log("MainWnd: no effect \"%s\"", animation.c_str());
        return;
    }
    effect->setName(childName);
    effect->setPosition(piece->getPosition());
    _board->addChild(effect, 100);
    // Only a counted effect removes itself. One with loop 0 has to be taken away through its child
    // name.
    if (loop > 0)
        removeOnEnd(this, effect);
    effect->play(name, loop, 0);
}

void MainWnd::removeEffectByName(const std::string& childName)
{
    // An empty name would match every unnamed piece of the board.
    if (_board == nullptr || childName.empty())
        return;
    // Several pieces can carry an effect of the same name and each lookup gives one child, so this
    // repeats until none is left.
    while (engine::Node* child = _board->getChildByName(childName))
        child->removeFromParent();
}

void MainWnd::removeSkillEffectNodes()
{
    // Each node holds a reference taken in playSkillEffectList, so the pointer stays valid even if
    // the node has already left the board. That reference is given back here, and clearing the
    // list keeps it from being released twice.
    for (engine::Node* node : _skillEffectNodes) {
        node->removeFromParent();
        node->release();
    }
    _skillEffectNodes.clear();
}

// Sends a single effect over the result cells. The plan turns the cell count and the directions
// between cells into steps; this method turns those steps into one action sequence.
void MainWnd::playSkillEffectAction(int command, int frames)
{
    const std::vector<QuroCell*> cells = presentCells(_activeSkill.getResultCells());
    if (cells.empty() || _board == nullptr)
        return;
    const PlayerQuroData* quro = _activeSkill.getQuroData();
    const std::string data = skillData(quro != nullptr ? quro->quroId : 0);
    const skilleffect::MovePlan plan
        = skilleffect::planMovingEffect(data, command, static_cast<int>(cells.size()), [&cells](int from, int to) {
              return cells[static_cast<std::size_t>(from)]->getDirectionTo(cells[static_cast<std::size_t>(to)]);
          });
    if (!plan.drawn)
        return;
    anim::Player* effect = skillPlayer(data);
    if (effect == nullptr)
        return;
    effect->setPosition(cellPosition(cells.front()));
    _board->addChild(effect, 100);
    effect->setCascadeOpacityEnabled(true);
    // The effect starts half transparent, so a fade-in step takes it from 127 to 255.
    effect->setOpacity(127);
    if (!plan.firstAnime.empty())
        playIfThere(effect, plan.firstAnime, 0);
    // The duration applies to each step, not to the whole path: three moves with 10 frames take 30
    // frames. A negative count becomes 0.
    const float d = CommonUtil::framesToSeconds(std::max(frames, 0));
    engine::Vector<engine::FiniteTimeAction*> steps;
    for (const skilleffect::MoveStep& step : plan.steps) {
        // The animation changes before the step's movement begins, so the art already fits the
        // direction of travel.
        if (!step.anime.empty()) {
            const std::string anime = step.anime;
            steps.pushBack(engine::CallFunc::create([effect, anime] { playIfThere(effect, anime, 0); }));
        }
        engine::FiniteTimeAction* fade = step.fadeIn
            ? static_cast<engine::FiniteTimeAction*>(engine::FadeTo::create(d, 255))
            : step.fadeOut ? engine::FadeOut::create(d)
                           : nullptr;
        // A negative target means that the effect stays where it is during this step.
        engine::FiniteTimeAction* move = step.target >= 0
            ? engine::MoveTo::create(d, cellPosition(cells[static_cast<std::size_t>(step.target)]))
            : nullptr;
        // A fade and a move of the same step run together and take one duration. A step with
        // neither adds only its change of animation.
        if (fade != nullptr && move != nullptr)
            steps.pushBack(engine::Spawn::createWithTwoActions(fade, move));
        else if (fade != nullptr || move != nullptr)
            steps.pushBack(fade != nullptr ? fade : move);
    }
    // The animations here loop for ever and never report an end, so the sequence itself must
    // remove the effect. It also means the sequence is never empty.
    steps.pushBack(engine::RemoveSelf::create());
    effect->runAction(engine::Sequence::create(steps));
}

// Draws a chain with a separate player for each planned link. The links stay on the board after
// they have played, until command 42 or finishSkill removes them together.
void MainWnd::playSkillEffectList(int frames)
{
    const std::vector<QuroCell*> cells = presentCells(_activeSkill.getResultCells());
    if (cells.empty() || _board == nullptr)
        return;
    const PlayerQuroData* quro = _activeSkill.getQuroData();
    const std::string data = skillData(quro != nullptr ? quro->quroId : 0);
    const std::vector<skilleffect::ChainPiece> pieces
        = skilleffect::planChainEffect(data, static_cast<int>(cells.size()), frames, [&cells](int from, int to) {
              return cells[static_cast<std::size_t>(from)]->getDirectionTo(cells[static_cast<std::size_t>(to)]);
          });
    // An empty plan draws nothing at all rather than a broken chain.
    if (pieces.empty()) {
        engine::log("MainWnd: no chain over %zu cells that do not all touch", cells.size());
        return;
    }
    for (const skilleffect::ChainPiece& piece : pieces) {
        anim::Player* link = skillPlayer(data);
        if (link == nullptr)
            return;
        const QuroCell* cell = cells[static_cast<std::size_t>(piece.cell)];
        // A cell whose piece has gone still shows its link, on the cell itself.
        const QuroBase* on = cell->getQuro();
        link->setPosition(on != nullptr ? on->getPosition() : cellPosition(cell));
        _board->addChild(link, 100 + piece.layer);
        // This reference belongs to _skillEffectNodes and is released in removeSkillEffectNodes.
        // Every node put on the list must be retained like this.
        link->retain();
        _skillEffectNodes.push_back(link);
        // The name is copied because the plan is gone by the time the delayed call runs.
        const std::string anime = piece.anime;
        CommonUtil::delayCallFrames(
            link, [link, anime] { playIfThere(link, anime, 1); }, piece.delayFrames);
    }
}

// Shows the coins kept from the board operation. The plan chooses an animation from sk_common and
// the cells to put on its parts, so the amount is drawn with art instead of a text label.
void MainWnd::playSkillEffectCoin()
{
    const skilleffect::CoinDigits digits = skilleffect::planCoinDigits(_activeSkill.getResultValue());
    if (digits.anime.empty()) {
        engine::log("MainWnd: no coin digits for %d coins", _activeSkill.getResultValue());
        return;
    }
    anim::Player* coins = skillPlayer("sk_common");
    if (coins == nullptr)
        return;
    // The animation is checked before the player joins the window, so a missing one leaves no node
    // behind.
    if (!coins->hasAnime(digits.anime)) {
        engine::log("MainWnd: no coin digits \"%s\"", digits.anime.c_str());
        return;
    }
    addChild(coins);
    removeOnEnd(this, coins);
    coins->play(digits.anime, 1, 0);
    // Each entry pairs a part of the animation with the "sk_coinget" cell it has to show.
    for (const auto& [part, cell] : digits.cells)
        coins->setPartCell(part, "sk_coinget", cell);
}
