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
#include "game/ui/NumberSpriteCell.h"

#include <cstdio>
#include <string>

// Puts the header's moving art on screen: flights of counted targets, mission panels, the boss
// panel with its score bar, and the score-up badges. Most steps look up a named part of
// _headerLayout or _layout, hang a player on it and return early when the art is missing; the
// plain values behind the getters are stored before that point. A flight is built from
// makeFlyingTarget and missionPanelPosition and ends in onMissionArrival. playScoreBarChange
// reaches rebuildScoreBarForBoss with or without its animation. showMissionPlayer builds a panel
// and replaceMissionAnmQuro then fills it from _missionStates, so a mission's state must be stored
// before its panel is shown.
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

// Returns a point in the header's own node space, the space the flight moves in. A missing layout,
// part or parent gives the caller's fallback instead of an error, so a flight can still run and
// land.
engine::Vec2 PuzzleHeaderUI::missionPanelPosition(size_t index, bool boss, const engine::Vec2& fallback) const
{
    if (_headerLayout == nullptr)
        return fallback;
    // The boss flies to its panel: the two-boss panel's own part, else the panel's dummy.
    std::string part = _extendedBoss ? "sub_boss" : "ui_puzzel_boss_dummy";
    if (!boss) {
        char name[40];
        // Panels are numbered from 1 in reverse mission order: with three missions, index 0 goes
        // to anm_sub_normal_3 and index 2 to anm_sub_normal_1. The count comes from
        // _missionStates, so that vector must be complete and index must be below its size, or the
        // unsigned subtraction wraps.
        std::snprintf(name, sizeof name, "anm_sub_normal_%zu", _missionStates.size() - index);
        part = name;
    }
    const anim::CustomSprite* sprite = _headerLayout->getPart(part);
    if (sprite == nullptr || sprite->getParent() == nullptr)
        return fallback;
    // The part's position is relative to its own parent, so it goes through world space before it
    // can be used in the header's space.
    return convertToNodeSpace(sprite->getParent()->convertToWorldSpace(sprite->getPosition()));
}

bool PuzzleHeaderUI::flyMissionTarget(
    size_t index, int gimmickId, int quroId, int bossId, const engine::Vec2& at, bool isMissionDec)
{
    QuroBase* target = makeFlyingTarget(gimmickId, quroId, bossId);
    // Nothing has been added to the scene yet, so a false return leaves no flight behind and
    // onMissionArrival will not run for this target.
    if (target == nullptr) {
        engine::log("PuzzleHeaderUI: no flying target for gimmick %d", gimmickId);
        return false;
    }
    const engine::Vec2 from = convertToNodeSpace(at);
    // The first leg changes only y, by -20. Its end is also the fallback for the panel position:
    // without a panel the second leg moves by zero and the target is still counted after the full
    // time.
    const engine::Vec2 rise = from + engine::Vec2(0, -20);
    const engine::Vec2 to = missionPanelPosition(index, gimmickId == QuroBase::kBossGimmickId, rise);
    // A piece orders itself by its height on the board; a holder keeps the flight at z 1.
    engine::Node* flight = engine::Node::create();
    flight->addChild(target);
    flight->setPosition(from);
    // The scale goes on the holder, which leaves the target's own scale as its class set it.
    flight->setScale(target->isLargeGimmick() ? 0.4f : 0.6f);
    flight->setName("mission_flight");
    addChild(flight, 1);
    const float riseTime = CommonUtil::framesToSeconds(6);
    const float flightTime = CommonUtil::framesToSeconds(34);
    // Values are captured by copy but the header by pointer; the action runs on a child of the
    // header, which ties the callback to the header's lifetime.
    auto arrive = engine::CallFunc::create(
        [this, index, gimmickId, isMissionDec] { onMissionArrival(index, gimmickId, isMissionDec); });
    // After 6 frames to the first point, x moves evenly while y starts slowly, both over 34
    // frames, which bends the path. From (100, 400) to (300, 600) the halfway point is x 200 but y
    // only about 459. The two legs are MoveBy because they run together on one node and must add
    // up; two MoveTo actions would overwrite each other. The arrival comes before RemoveSelf, so
    // the mission counts the target while the flight still exists.
    flight->runAction(engine::Sequence::create(engine::EaseSineInOut::create(engine::MoveTo::create(riseTime, rise)),
        engine::Spawn::create(engine::MoveBy::create(flightTime, engine::Vec2(to.x - rise.x, 0)),
            engine::EaseSineIn::create(engine::MoveBy::create(flightTime, engine::Vec2(0, to.y - rise.y))), nullptr),
        arrive, engine::RemoveSelf::create(), nullptr));
    return true;
}

void PuzzleHeaderUI::playScoreBarChange(int bossId)
{
    auto* change = anim::Player::create();
    // The order matters: the null checks guard the calls after them, and setData must succeed
    // before hasAnime can be asked about this animation. If anything is missing, the new boss's
    // values are still put in place, within this call.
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
        // The ended player is still running its own callback here, so its removal waits for the
        // next frame.
        CommonUtil::removeNextFrame(this, ended);
    });
    change->play("anm_score_bar/scorebar_change", 1, 0);
}

void PuzzleHeaderUI::rebuildScoreBarForBoss(int bossId)
{
    // Comes before the art checks, so hit points, name and move count change to the new boss even
    // if the bar cannot be rebuilt.
    showBossRecord(bossId);
    if (_headerLayout == nullptr || _headerLayout->getPart("score_bar") == nullptr)
        return;
    if (_gauge != nullptr)
        _gauge->removeFromParent();
    // The old gauge has left its parent by now, and the assignment replaces its pointer even when
    // creation fails; _gauge is then null rather than pointing at a removed node.
    _gauge = GaugeSprite::create("ui_puzzle", "ui_puzzle", "ui_score_bar3", "ui_score_bar_mask");
    if (_gauge == nullptr)
        return;
    // A boss bar starts full and runs reversed, since the number beside it is what the boss has
    // left.
    _gauge->setReverse(true);
    _gauge->setRate(1.0f);
    CommonUtil::attachNodeToPart(_headerLayout, "score_bar", _gauge);
}

void PuzzleHeaderUI::showBossRecord(int bossId)
{
    const BossInfo* bosses = BossInfo::getInstance();
    // An unknown boss, or no BossInfo at all, gives 0 hit points, an empty name and 0 moves, so
    // nothing of the previous boss stays on show.
    const BossMast* boss = bosses != nullptr ? bosses->getBossMast(bossId) : nullptr;
    _bossHp = boss != nullptr ? boss->hitPoint : 0;
    _shownScore = _bossHp;
    // Set at once: a new boss's hit points should not count up from the old number.
    showScoreNumber(false);
    _bossName = boss != nullptr ? boss->bossName : std::string();
    setBossMoveNum(boss != nullptr ? boss->moveFreq : 0);
    if (_headerLayout == nullptr)
        return;
    if (_headerLayout->getPart("systemfont") == nullptr)
        return;
    // Clears the previous boss's label first; otherwise a change of boss would draw two names over
    // each other.
    _headerLayout->removeAllPartChildren("systemfont");
    if (engine::Label* label
        = CommonUtil::createLabel(_bossName, engine::Vec2(0.5f, 0.5f), engine::Color3B(249, 126, 45), 14.0f))
        _headerLayout->addChildToPart("systemfont", label, 0);
}

void PuzzleHeaderUI::initBossPanel()
{
    // The panel's player belongs to the header layout and is only borrowed here, without a retain.
    // It stays null without the layout, which setBossIcon checks for.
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
    // Recorded before the art is checked, so the list also holds animations that could not be
    // played.
    _subBossAnimes.push_back(anime);
    if (_subBoss != nullptr && _subBoss->hasAnime(anime))
        _subBoss->play(anime, 0, 0);
    else
        engine::log("PuzzleHeaderUI: no boss panel animation \"%s\"", anime);
}

void PuzzleHeaderUI::playSubBoss(const std::string& anime, const std::function<void()>& onEnd)
{
    _subBossAnimes.push_back(anime);
    // _subBoss may be null here; playOnce copes with that and still brings onEnd.
    playOnce(_subBoss, anime, onEnd);
}

void PuzzleHeaderUI::setBossIcon(const char* part, int bossId)
{
    if (_subBoss == nullptr)
        return;
    anim::Player* holder = part != nullptr ? _subBoss->getPartPlayer(part) : _subBoss;
    PuzzleServices* services = PuzzleServices::getInstance();
    engine::Texture2D* texture = services != nullptr ? services->getBossTexture(bossId) : nullptr;
    // Without a holder or a texture the panel keeps the picture it has.
    if (holder != nullptr && texture != nullptr)
        holder->replaceCellMapTexture("ui_dummy_boss", texture);
}

// Gives 0 for a phase without a boss. It uses find because operator[] would insert an entry and
// cannot be called on a const map.
int PuzzleHeaderUI::bossIdOfPhase(int phase) const
{
    const auto it = _bossIdByPhase.find(phase);
    return it != _bossIdByPhase.end() ? it->second : 0;
}

void PuzzleHeaderUI::initCraftBadge()
{
    const CraftInfo* craft = CraftInfo::getInstance();
    // Stored before the art checks, so getCraftBadgeRank is right even when no badge can be shown.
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
    // Leaves one rank part visible: rank 3 shows badge_scoreup_craft_3 and hides the other four. A
    // rank above 5 would hide all five.
    for (int rank = 1; rank <= 5; ++rank)
        badge->setPartVisible("badge_scoreup_craft_" + std::to_string(rank), rank == _craftBadgeRank);
    // Gives back the reference taken by an earlier call before the pointer is replaced. The new
    // badge is retained because setScoreUpBadgesShown uses it later, when the layout it hangs on
    // may already be gone.
    if (_craftBadge != nullptr)
        _craftBadge->release();
    _craftBadge = badge;
    _craftBadge->retain();
}

// Decides from its arguments alone, without art or game state. Fest with level 0 and bonus 800
// gives badge_scoreup_fes, no hidden part and tier 2. Fest with level 2 and bonus 1800 gives
// badge_double, hides badge_scoreup_1 and gives tier 3. Level 0 without a fest bonus leaves the
// animation empty, which means no badge.
PuzzleHeaderUI::ScoreUpBadge PuzzleHeaderUI::scoreUpBadgeFor(bool fest, int level, int festBonus)
{
    ScoreUpBadge badge;
    const bool bonus = fest && festBonus > 0;
    if (level >= 1)
        badge.anime = bonus ? "anm_badge_scoreup/badge_double" : "anm_badge_scoreup/badge_scoreup";
    else if (bonus)
        badge.anime = "anm_badge_scoreup/badge_scoreup_fes";
    // The animation holds both level parts, so the one that does not apply is hidden. Each level
    // from 2 up counts as level 2.
    if (level >= 1)
        badge.hiddenPart = level == 1 ? "badge_scoreup_2" : "badge_scoreup_1";
    // Tiers by bonus: up to 720 is 1, 721 to 1320 is 2, 1321 to 1800 is 3, 1801 to 2160 is 4, and
    // above that 5. A level without a fest bonus keeps tier 0, because its animation is the plain
    // one.
    if (fest && !badge.anime.empty() && (level < 1 || bonus))
        badge.festTier = festBonus <= 720 ? 1 : festBonus < 1321 ? 2 : festBonus < 1801 ? 3 : festBonus <= 2160 ? 4 : 5;
    return badge;
}

void PuzzleHeaderUI::initScoreUpBadge()
{
    const GameData* g = GameData::getInstance();
    // Cleared before the early returns, so a play without a badge does not report an earlier name.
    _scoreUpBadgeAnime.clear();
    if (g == nullptr)
        return;
    const bool fest = g->getPlayMode() == GameData::kFestMode;
    // The boss header and the craft header carry no score-up badge of their own here.
    if (!fest && (g->getRule().hasBossMission() || g->getPlayMode() == GameData::kCraftMode))
        return;
    const EventInfo* events = EventInfo::getInstance();
    // The fest bonus is passed as 0 outside the fest or without event data, which rules out the
    // double and fest badges.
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

void PuzzleHeaderUI::setScoreUpBadgesShown(bool shown)
{
    // Hides the players as a whole, so the part choices made at init and by the fade-out still
    // hold when the badges come back. Either pointer may be null.
    for (anim::Player* badge : { _scoreUpBadge, _craftBadge })
        if (badge != nullptr)
            badge->setVisible(shown);
}

void PuzzleHeaderUI::playScoreUpBadgeFadeOut(const std::string& badgePart, bool playOnce)
{
    if (_scoreUpBadge == nullptr)
        return;
    const std::string fadeOut = "fadeout_" + badgePart;
    // Both parts are checked before either is changed; a badge lacking one keeps its level instead
    // of losing it with no fade-out in its place.
    if (_scoreUpBadge->getPart(badgePart) == nullptr || _scoreUpBadge->getPart(fadeOut) == nullptr) {
        engine::log("PuzzleHeaderUI: the badge has no \"%s\" or \"%s\"", badgePart.c_str(), fadeOut.c_str());
        return;
    }
    _scoreUpBadge->setPartVisible(badgePart, false);
    _scoreUpBadge->setPartVisible(fadeOut, true);
    // Without playOnce the fade-out part is only made visible and its player is not restarted.
    if (playOnce)
        _scoreUpBadge->replayPartPlayer(fadeOut, 1);
}

// Shows whatever _shownScore holds, so callers must update that first.
void PuzzleHeaderUI::showScoreNumber(bool deferred)
{
    if (_scoreNum == nullptr)
        return;
    if (deferred)
        _scoreNum->setNumberDeferred(_shownScore);
    else
        _scoreNum->setNumber(_shownScore);
}

bool PuzzleHeaderUI::showMissionPlayer(size_t index, int state, const std::function<void()>& onEnd)
{
    const GameData* g = GameData::getInstance();
    if (_headerLayout == nullptr || g == nullptr || index >= g->getRule().getMissions().size())
        return false;
    const GameRule::MissionEntry& mission = *g->getRule().getMissions()[index];
    // The three tables are indexed by MissionState, so their entries must keep the enum's order:
    // active, getting, OK, locked, unlocking. The state is not range-checked; a new state needs an
    // entry in each table.
    static const char* const kGoal[] = { "anm_sub_goal_eff/anm_sub_goal_active",
        "anm_sub_normal_eff/anm_sub_normal_get", "anm_sub_goal_eff/anm_sub_goal_OK",
        "anm_sub_goal_eff/anm_sub_goal_lock", "anm_sub_goal_eff/anm_sub_goal_unlock" };
    static const char* const kGoalPr[] = { "anm_sub_goal_pr_eff/anm_sub_goal_active",
        "anm_sub_normal_eff/anm_sub_normal_get", "anm_sub_goal_pr_eff/anm_sub_goal_OK",
        "anm_sub_goal_pr_eff/anm_sub_goal_lock", "anm_sub_goal_pr_eff/anm_sub_goal_unlock" };
    static const char* const kNormal[] = { "anm_sub_normal_eff/anm_sub_normal_active",
        "anm_sub_normal_eff/anm_sub_normal_get", "anm_sub_normal_eff/anm_sub_normal_OK",
        "anm_sub_normal_eff/anm_sub_normal_lock", "anm_sub_normal_eff/anm_sub_normal_unlock" };
    const char* const* table = mission.gimmickId == 11 ? kGoal : mission.gimmickId == 21 ? kGoalPr : kNormal;
    const std::string anime = table[state];
    anim::Player* player = anim::Player::create();
    // The checks that can fail come before the old panel is touched. A false return therefore
    // leaves the previous panel standing, and onEnd has not been called.
    if (player == nullptr || !anim::ResourceManager::getInstance()->isDataKeyExists("ui_puzzle")
        || !player->setData("ui_puzzle"))
        return false;
    if (!player->hasAnime(anime)) {
        engine::log("PuzzleHeaderUI: no mission animation \"%s\"; counted as played", anime.c_str());
        return false;
    }
    // Missions may be shown in any order; slots skipped by the resize hold null, which
    // getMissionPlayer and replaceMissionAnmQuro accept.
    if (_missionPlayers.size() <= index)
        _missionPlayers.resize(index + 1, nullptr);
    char part[40];
    std::snprintf(part, sizeof part, "anm_sub_normal_%zu", index + 1);
    // Hides the layout's placeholder numbered index + 1, not the one this panel sits on. With
    // three missions, index 0 hides part 1 but takes its place from part 3; once all missions have
    // been shown, parts 1 to 3 are all hidden.
    _headerLayout->setPartVisible(part, false);
    // Mission 0 sits at the highest-numbered part (the states are still being filled at init).
    std::snprintf(part, sizeof part, "anm_sub_normal_%zu", g->getRule().getMissions().size() - index);
    // The player becomes a child of _headerLayout, so a part directly under the layout gives its
    // position as it is, while a deeper one is converted through world space.
    if (const anim::CustomSprite* holder = _headerLayout->getPart(part); holder != nullptr && holder->getParent())
        player->setPosition(holder->getParent() == _headerLayout
                ? holder->getPosition()
                : _headerLayout->convertToNodeSpace(holder->getParent()->convertToWorldSpace(holder->getPosition())));
    if (_missionPlayers[index] != nullptr)
        _missionPlayers[index]->removeFromParent();
    _missionPlayers[index] = player;
    _headerLayout->addChild(player, 100);
    player->setPlayEndCallback([onEnd](anim::Player* ended) {
        ended->setPlayEndCallback(nullptr);
        if (onEnd)
            onEnd();
    });
    // Only the active pose gets loop count 0; the other states play once, and onEnd hangs on that
    // play ending.
    player->play(anime, state == MissionActive ? 0 : 1, 0);
    for (const char* status : { "ch_status_glow_1", "ch_status_stop_1", "ch_status_dark_1", "ch_status_lock_1" })
        player->setPartVisible(status, false);
    // Every open mission shows how many are still to come, a goal of one piece too: a panel
    // without its count leaves the player guessing.
    if (state != MissionOk) {
        player->setPartVisible("num_mission_header_1", false);
        // At init _missionNumbers may not reach this index yet, so the count then comes from the
        // game data.
        const int count = index < _missionNumbers.size() ? _missionNumbers[index]
                                                         : g->getMissionRemainCountAt(static_cast<int>(index));
        if (player->getPart("num") != nullptr)
            if (NumberSpriteCell* number = CommonUtil::makeNumberPlayer(16, count)) {
                // Only the placeholder's image is hidden, not the whole part, because the real
                // number hangs on that same part.
                player->hidePartImage("num");
                player->addChildToPart("num", number, 10, "num");
            }
    }
    // Works from the stored _missionStates[index], not from the state argument, so the two must
    // agree and the entry must already exist.
    replaceMissionAnmQuro(index);
    return true;
}

void PuzzleHeaderUI::replaceMissionAnmQuro(size_t index)
{
    const GameData* g = GameData::getInstance();
    anim::Player* player = index < _missionPlayers.size() ? _missionPlayers[index] : nullptr;
    if (player == nullptr || g == nullptr || index >= g->getRule().getMissions().size())
        return;
    const GameRule::MissionEntry& mission = *g->getRule().getMissions()[index];
    // A boss mission has no piece to hang here.
    if (mission.gimmickId == QuroBase::kBossGimmickId)
        return;
    const int state = _missionStates[index];
    // Makes a new object on each call, because a node can have only one parent and an unlocking
    // panel needs three. Unlike makeFlyingTarget it takes the mission's own kinds: 11 and 21 are
    // handled here as pieces.
    auto makeTarget = [&mission]() -> QuroBase* {
        const int id = mission.gimmickId;
        if (id == 1 || id == 11)
            return Quro::create(mission.quroId);
        if (id == 21 || (id >= 10001 && id <= 10003) || id == 20000)
            return Quro::createWithIds(id, mission.quroId);
        return QuroGimmick::create(id);
    };
    // Kind 51 glows, kind 17 is the locked pose.
    auto hang = [&](const char* part, int pose) {
        if (player->getPart(part) == nullptr)
            return;
        // Emptied before the new target is made, so pieces do not pile up; if none can be made,
        // the part stays empty.
        player->removeAllPartChildren(part);
        QuroBase* target = makeTarget();
        if (target == nullptr)
            return;
        if (target->isLargeGimmick())
            target->setScale(0.66f);
        if (pose < 0)
            target->playQuroStop();
        else
            target->playAnime(pose, 1);
        player->addChildToPart(part, target, 0);
    };
    // Active and getting fill only "stop", OK adds "glow", locked fills only "lock", and unlocking
    // fills all three because its animation passes from the locked look to the open one.
    if (state == MissionActive || state == MissionGetting || state == MissionOk || state == MissionUnlocking)
        hang("stop", -1);
    if (state == MissionOk || state == MissionUnlocking)
        hang("glow", 51);
    if (state == MissionLocked || state == MissionUnlocking)
        hang("lock", 17);
}
