// The character skill animation: its cut-in carries user-data records that post the board's
// skill steps and order the window's effects on the pieces the skill touched.
#include "anim/CustomSprite.h"
#include "anim/Player.h"
#include "anim/ResourceManager.h"
#include "engine/core/CCLog.h"
#include "game/api/PlayerData.h"
#include "game/puzzle/QuroBase.h"
#include "game/puzzle/QuroCell.h"
#include "game/puzzle/QuroMatrix.h"
#include "game/puzzle/screen/AnimUserDataSkill.h"
#include "game/puzzle/screen/MainWnd.h"
#include "game/ui/CommonUtil.h"
#include "game/ui/EventManager.h"

#include <cstdio>
#include <memory>

namespace {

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
        ended->retain();
        CommonUtil::delayCallFrames(
            owner,
            [ended] {
                ended->removeFromParent();
                ended->release();
            },
            1);
    });
}

} // namespace

void MainWnd::playSkillAnime(int quroId, const std::function<void()>& onEnd)
{
    const std::string data = skillData(quroId);
    const std::string cutIn = data + "_item/anime_1";
    std::weak_ptr<BaseWnd*> alive = _alive;
    playCutIn(data, cutIn, [this, alive, onEnd, cutIn] {
        if (alive.expired() || *alive.lock() == nullptr)
            return;
        EventManager::dispatchPlaySkillEffectEvent(999, 0, 0);
        if (onEnd)
            onEnd();
        closeCutIn(cutIn);
    });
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
    parent->addChild(background, _board->getLocalZOrder() - 1);
    background->setPlayEndCallback([this, alive](anim::Player* ended) {
        if (alive.expired() || *alive.lock() == nullptr)
            return;
        ended->setPlayEndCallback(nullptr);
        if (_board != nullptr)
            _board->setLocalZOrder(2);
        setEventPointActive(true);
        ended->retain();
        CommonUtil::delayCallFrames(
            this,
            [ended] {
                ended->removeFromParent();
                ended->release();
            },
            1);
    });
    background->play(bg, 1, 0);
}

void MainWnd::playSkillEffect(const anim::UserData* record)
{
    if (record == nullptr || record->rect[0] != 1)
        return;
    if (record->rect[1] != 0)
        EventManager::dispatchPlaySkillEffectEvent(record->rect[1], record->rect[2], record->rect[3]);
    const PlayerQuroData* quro = _activeSkill.getQuroData();
    const std::string data = skillData(quro != nullptr ? quro->quroId : 0);
    const std::string effect = data + "_effect/effect";
    QuroCell* resultCell = _activeSkill.getResultCell();
    switch (record->integer) {
    case 1: {
        std::vector<QuroCell*> cells { resultCell };
        for (QuroCell* cell : _activeSkill.getResultCells())
            cells.push_back(cell);
        for (QuroCell* cell : cells) {
            if (cell == nullptr)
                continue;
            QuroBase* on = cell->getQuro() != nullptr ? cell->getQuro() : cell->getGimmick();
            if (on != nullptr)
                playSkillPieceEffect(on, data, effect, 1, "quro_effect");
        }
        break;
    }
    case 11:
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
        const std::string name = data + "_finally/" + (_activeSkill.getSuccess() ? "success" : "faild");
        if (ending == nullptr || !anim::ResourceManager::getInstance()->isDataKeyExists(data) || !ending->setData(data)
            || !ending->hasAnime(name)) {
            engine::log("MainWnd: no skill ending \"%s\"", name.c_str());
            break;
        }
        addChild(ending);
        removeOnEnd(this, ending);
        ending->play(name, 1, 0);
        break;
    }
    case 21:
    case 31:
    case 41:
    case 51:
        // The moving, chain and coin effects are presentation only; the board's steps above
        // already went out.
        engine::log("MainWnd: skill effect command %d is not drawn", record->integer);
        break;
    default:
        break;
    }

    if (record->str == nullptr || record->strSize <= 0)
        return;
    AnimUserDataSkill text;
    if (!text.parse(std::string(record->str, static_cast<std::size_t>(record->strSize))) || !text.pos)
        return;
    // Loop 0 plays for ever; a negative count from the text would too, so it plays once.
    if (QuroBase* target = _activeSkill.getTarget())
        playSkillPieceEffect(target, data, text.animeName, text.loop < 0 ? 1 : text.loop, text.animeName);
}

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
    if (!effect->hasAnime(name))
        name += "_r";
    if (!effect->hasAnime(name)) {
        engine::log("MainWnd: no effect \"%s\"", animation.c_str());
        return;
    }
    effect->setName(childName);
    effect->setPosition(piece->getPosition());
    _board->addChild(effect, 100);
    if (loop > 0)
        removeOnEnd(this, effect);
    effect->play(name, loop, 0);
}

void MainWnd::removeEffectByName(const std::string& childName)
{
    // An empty name would match every unnamed piece of the board.
    if (_board == nullptr || childName.empty())
        return;
    while (engine::Node* child = _board->getChildByName(childName))
        child->removeFromParent();
}

void MainWnd::removeSkillEffectNodes()
{
    for (engine::Node* node : _skillEffectNodes) {
        node->removeFromParent();
        node->release();
    }
    _skillEffectNodes.clear();
}
