// The header's art for counted targets: the deleted target flies from the board into its
// mission panel (or the boss panel) and is counted when it lands.
#include "anim/CustomSprite.h"
#include "anim/Player.h"
#include "anim/ResourceManager.h"
#include "engine/actions/CCActionEase.h"
#include "engine/actions/CCActionInstant.h"
#include "engine/actions/CCActionInterval.h"
#include "engine/actions/CCActionProperty.h"
#include "engine/core/CCLog.h"
#include "engine/text/CCLabel.h"
#include "game/api/BossInfo.h"
#include "game/api/CraftInfo.h"
#include "game/api/EventInfo.h"
#include "game/api/GameData.h"
#include "game/master/BossMast.h"
#include "game/puzzle/PuzzleServices.h"
#include "game/puzzle/Quro.h"
#include "game/puzzle/QuroBoss.h"
#include "game/puzzle/gimmicks/QuroGimmick.h"
#include "game/puzzle/screen/PuzzleHeaderUI.h"
#include "game/ui/CommonUtil.h"
#include "game/ui/GaugeSprite.h"

#include <cstdio>
#include <string>

QuroBase* PuzzleHeaderUI::makeFlyingTarget(int gimmickId, int quroId, int bossId)
{
    if (gimmickId == 1 || (gimmickId >= 40001 && gimmickId <= 40003))
        return Quro::createWithIds(11, quroId);
    if ((gimmickId >= 10001 && gimmickId <= 10003) || gimmickId == 20000)
        return Quro::createWithIds(gimmickId, quroId);
    if (gimmickId == QuroBase::kBossGimmickId)
        return QuroBoss::create(bossId);
    return QuroGimmick::create(gimmickId, quroId);
}

engine::Vec2 PuzzleHeaderUI::missionPanelPosition(size_t index, bool boss, const engine::Vec2& fallback) const
{
    if (_headerLayout == nullptr)
        return fallback;
    // The boss flies to its panel: the two-boss panel's own part, else the panel's dummy.
    std::string part = _extendedBoss ? "sub_boss" : "ui_puzzel_boss_dummy";
    if (!boss) {
        char name[40];
        std::snprintf(name, sizeof name, "anm_sub_normal_%zu", _missionStates.size() - index);
        part = name;
    }
    const anim::CustomSprite* sprite = _headerLayout->getPart(part);
    if (sprite == nullptr || sprite->getParent() == nullptr)
        return fallback;
    return convertToNodeSpace(sprite->getParent()->convertToWorldSpace(sprite->getPosition()));
}

bool PuzzleHeaderUI::flyMissionTarget(
    size_t index, int gimmickId, int quroId, int bossId, const engine::Vec2& at, bool isMissionDec)
{
    QuroBase* target = makeFlyingTarget(gimmickId, quroId, bossId);
    if (target == nullptr) {
        engine::log("PuzzleHeaderUI: no flying target for gimmick %d", gimmickId);
        return false;
    }
    const engine::Vec2 from = convertToNodeSpace(at);
    const engine::Vec2 rise = from + engine::Vec2(0, -20);
    const engine::Vec2 to = missionPanelPosition(index, gimmickId == QuroBase::kBossGimmickId, rise);
    // A piece orders itself by its height on the board; a holder keeps the flight at z 1.
    engine::Node* flight = engine::Node::create();
    flight->addChild(target);
    flight->setPosition(from);
    flight->setScale(target->isLargeGimmick() ? 0.4f : 0.6f);
    flight->setName("mission_flight");
    addChild(flight, 1);
    const float riseTime = CommonUtil::framesToSeconds(6);
    const float flightTime = CommonUtil::framesToSeconds(34);
    auto arrive = engine::CallFunc::create(
        [this, index, gimmickId, isMissionDec] { onMissionArrival(index, gimmickId, isMissionDec); });
    flight->runAction(engine::Sequence::create(engine::EaseSineInOut::create(engine::MoveTo::create(riseTime, rise)),
        engine::Spawn::create(engine::MoveBy::create(flightTime, engine::Vec2(to.x - rise.x, 0)),
            engine::EaseSineIn::create(engine::MoveBy::create(flightTime, engine::Vec2(0, to.y - rise.y))), nullptr),
        arrive, engine::RemoveSelf::create(), nullptr));
    return true;
}

void PuzzleHeaderUI::playScoreBarChange(int bossId)
{
    auto* change = anim::Player::create();
    if (_headerLayout == nullptr || change == nullptr
        || !anim::ResourceManager::getInstance()->isDataKeyExists("ui_puzzle") || !change->setData("ui_puzzle")
        || !change->hasAnime("anm_score_bar/scorebar_change") || _headerLayout->getPart("score_bar") == nullptr) {
        rebuildScoreBarForBoss(bossId);
        return;
    }
    CommonUtil::attachNodeToPart(_headerLayout, "score_bar", change);
    change->setPlayEndCallback([this, bossId](anim::Player* ended) {
        ended->setPlayEndCallback(nullptr);
        rebuildScoreBarForBoss(bossId);
        CommonUtil::removeNextFrame(this, ended);
    });
    change->play("anm_score_bar/scorebar_change", 1, 0);
}

void PuzzleHeaderUI::rebuildScoreBarForBoss(int bossId)
{
    showBossRecord(bossId);
    if (_headerLayout == nullptr || _headerLayout->getPart("score_bar") == nullptr)
        return;
    if (_gauge != nullptr)
        _gauge->removeFromParent();
    _gauge = GaugeSprite::create("ui_puzzle", "ui_puzzle", "ui_score_bar3", "ui_score_bar_mask");
    if (_gauge == nullptr)
        return;
    _gauge->setReverse(true);
    _gauge->setRate(1.0f);
    CommonUtil::attachNodeToPart(_headerLayout, "score_bar", _gauge);
}

void PuzzleHeaderUI::showBossRecord(int bossId)
{
    const BossInfo* bosses = BossInfo::getInstance();
    const BossMast* boss = bosses != nullptr ? bosses->getBossMast(bossId) : nullptr;
    _bossHp = boss != nullptr ? boss->hitPoint : 0;
    _shownScore = _bossHp;
    _bossName = boss != nullptr ? boss->bossName : std::string();
    setBossMoveNum(boss != nullptr ? boss->moveFreq : 0);
    if (_headerLayout == nullptr)
        return;
    if (_headerLayout->getPart("systemfont") == nullptr)
        return;
    _headerLayout->removeAllPartChildren("systemfont");
    if (engine::Label* label
        = CommonUtil::createLabel(_bossName, engine::Vec2(0.5f, 0.5f), engine::Color3B(249, 126, 45), 14.0f))
        _headerLayout->addChildToPart("systemfont", label, 0);
}

void PuzzleHeaderUI::initBossPanel()
{
    _subBoss = nullptr;
    if (_headerLayout != nullptr) {
        if (_extendedBoss) {
            _subBoss = _headerLayout->getPartPlayer("sub_boss");
        } else {
            // The base's frame stays for the panel hung on it; the dummy boss is the panel's.
            _headerLayout->hidePartImage("ui_puzzle_header_bossbase");
            _headerLayout->setPartVisible("ui_puzzel_boss_dummy", false);
            _subBoss = _headerLayout->getPartPlayer("ui_puzzle_header_bossbase");
        }
    }
    const char* anime = _extendedBoss ? "anm_sub_boss_2/anm_sub_boss_active_1" : "anm_sub_boss/anm_sub_boss_active";
    _subBossAnimes.push_back(anime);
    if (_subBoss != nullptr && _subBoss->hasAnime(anime))
        _subBoss->play(anime, 0, 0);
    else
        engine::log("PuzzleHeaderUI: no boss panel animation \"%s\"", anime);
}

void PuzzleHeaderUI::playSubBoss(const std::string& anime, const std::function<void()>& onEnd)
{
    _subBossAnimes.push_back(anime);
    playOnce(_subBoss, anime, onEnd);
}

void PuzzleHeaderUI::setBossIcon(const char* part, int bossId)
{
    if (_subBoss == nullptr)
        return;
    anim::Player* holder = part != nullptr ? _subBoss->getPartPlayer(part) : _subBoss;
    PuzzleServices* services = PuzzleServices::getInstance();
    engine::Texture2D* texture = services != nullptr ? services->getBossTexture(bossId) : nullptr;
    if (holder != nullptr && texture != nullptr)
        holder->replaceCellMapTexture("ui_dummy_boss", texture);
}

int PuzzleHeaderUI::bossIdOfPhase(int phase) const
{
    const auto it = _bossIdByPhase.find(phase);
    return it != _bossIdByPhase.end() ? it->second : 0;
}

void PuzzleHeaderUI::initCraftBadge()
{
    const CraftInfo* craft = CraftInfo::getInstance();
    _craftBadgeRank = craft != nullptr ? craft->getHelpBoostLevel() : 0;
    if (_craftBadgeRank <= 0 || _layout == nullptr || _layout->getPart("layout_header") == nullptr)
        return;
    const char* anime = "anm_badge_scoreup/badge_scoreup_craft";
    auto* badge = anim::Player::create();
    if (badge == nullptr || !anim::ResourceManager::getInstance()->isDataKeyExists("ui_puzzle")
        || !badge->setData("ui_puzzle") || !badge->hasAnime(anime)) {
        engine::log("PuzzleHeaderUI: no badge \"%s\"", anime);
        return;
    }
    badge->setName("CraftBadge");
    CommonUtil::attachNodeToPart(_layout, "layout_header", badge);
    badge->setPositionY(-667.0f);
    badge->play(anime, 0, 0);
    for (int rank = 1; rank <= 5; ++rank)
        badge->setPartVisible("badge_scoreup_craft_" + std::to_string(rank), rank == _craftBadgeRank);
}

PuzzleHeaderUI::ScoreUpBadge PuzzleHeaderUI::scoreUpBadgeFor(bool fest, int level, int festBonus)
{
    ScoreUpBadge badge;
    const bool bonus = fest && festBonus > 0;
    if (level >= 1)
        badge.anime = bonus ? "anm_badge_scoreup/badge_double" : "anm_badge_scoreup/badge_scoreup";
    else if (bonus)
        badge.anime = "anm_badge_scoreup/badge_scoreup_fes";
    if (level >= 1)
        badge.hiddenPart = level == 1 ? "badge_scoreup_2" : "badge_scoreup_1";
    if (fest && !badge.anime.empty() && (level < 1 || bonus))
        badge.festTier = festBonus <= 720 ? 1 : festBonus < 1321 ? 2 : festBonus < 1801 ? 3 : festBonus <= 2160 ? 4 : 5;
    return badge;
}

void PuzzleHeaderUI::initScoreUpBadge()
{
    const GameData* g = GameData::getInstance();
    _scoreUpBadgeAnime.clear();
    if (g == nullptr)
        return;
    const bool fest = g->getPlayMode() == GameData::kFestMode;
    // The boss header and the craft header carry no score-up badge of their own here.
    if (!fest && (g->getRule().hasBossMission() || g->getPlayMode() == GameData::kCraftMode))
        return;
    const EventInfo* events = EventInfo::getInstance();
    const ScoreUpBadge badge
        = scoreUpBadgeFor(fest, g->getScoreUpItemCount(), fest && events != nullptr ? events->scoreBonusPoint : 0);
    _scoreUpBadgeAnime = badge.anime;
    if (badge.anime.empty() || _layout == nullptr || _layout->getPart("layout_header") == nullptr)
        return;
    auto* player = anim::Player::create();
    if (player == nullptr || !anim::ResourceManager::getInstance()->isDataKeyExists("ui_puzzle")
        || !player->setData("ui_puzzle") || !player->hasAnime(badge.anime)) {
        engine::log("PuzzleHeaderUI: no badge \"%s\"", badge.anime.c_str());
        return;
    }
    CommonUtil::attachNodeToPart(_layout, "layout_header", player);
    player->setPositionY(-667.0f);
    player->play(badge.anime, 0, 0);
    if (_scoreUpBadge != nullptr)
        _scoreUpBadge->release();
    _scoreUpBadge = player;
    _scoreUpBadge->retain();
    // Overrides of the player, not of the sprites: every frame sets the sprites again.
    if (!badge.hiddenPart.empty())
        player->setPartVisible(badge.hiddenPart, false);
    if (badge.festTier > 0)
        for (int tier = 1; tier <= 5; ++tier)
            if (tier != badge.festTier)
                player->setPartVisible("badge_scoreup_fes_" + std::to_string(tier), false);
}

void PuzzleHeaderUI::playScoreUpBadgeFadeOut(const std::string& badgePart, bool playOnce)
{
    if (_scoreUpBadge == nullptr)
        return;
    const std::string fadeOut = "fadeout_" + badgePart;
    if (_scoreUpBadge->getPart(badgePart) == nullptr || _scoreUpBadge->getPart(fadeOut) == nullptr) {
        engine::log("PuzzleHeaderUI: the badge has no \"%s\" or \"%s\"", badgePart.c_str(), fadeOut.c_str());
        return;
    }
    _scoreUpBadge->setPartVisible(badgePart, false);
    _scoreUpBadge->setPartVisible(fadeOut, true);
    if (playOnce)
        _scoreUpBadge->replayPartPlayer(fadeOut, 1);
}
