/*
 * Runs the header of the play screen: the moves digits, the score number with its gauge and flags,
 * the mission slots, the boss panel and the skill counters. Game events registered in create()
 * enter through the playAdd..., playCountQuroEff and fix-number methods, which write score and
 * move limit into GameData and then redraw from it. The mission slots keep their own state and
 * number, because a target is counted by the play before it has flown to the header. Finished
 * slots and beaten bosses are reported by posting the phase OK and all OK events. initLayout() has
 * to run before any of these events arrive, as it finds the header part and fills the flag keys
 * and mission states they rely on.
 */
#include "game/puzzle/screen/PuzzleHeaderUI.h"

#include "anim/CustomSprite.h"
#include "anim/Player.h"
#include "anim/ResourceManager.h"
#include "engine/core/CCLog.h"
#include "engine/director/CCDirector.h"
#include "engine/director/CCEventDispatcher.h"
#include "game/api/BossInfo.h"
#include "game/api/GameData.h"
#include "game/master/BossMast.h"
#include "game/puzzle/PuzzleServices.h"
#include "game/puzzle/screen/PlayScreenServices.h"
#include "game/puzzle/screen/PlayScreenShared.h"
#include "game/ui/CommonUtil.h"
#include "game/ui/GaugeSprite.h"

#include <algorithm>
#include <cstdio>
#include <limits>
#include <new>

// The header created last. The destructor clears it only while it still points to the dying
// header, so a newer one is not lost.
PuzzleHeaderUI* PuzzleHeaderUI::sInstance = nullptr;

namespace {

// Cap of the number drawn, not of the score itself: stars and gauge are worked out from the
// uncapped total.
constexpr int kShownScoreMax = 999999999;

using playscreen::gameData;
using playscreen::playSe;
using playscreen::post;

// Without game data the mode counts as normal, so initLayout() still has a layout name to build.
int modeOf(const GameData* g)
{
    return g != nullptr ? g->getPlayMode() : GameData::kNormalMode;
}

// Gives 0 when the boss table or the row is missing; updateScore() then subtracts nothing for the
// first boss.
int bossHitPoints(int bossId)
{
    const BossInfo* bosses = BossInfo::getInstance();
    const BossMast* boss = bosses != nullptr ? bosses->getBossMast(bossId) : nullptr;
    return boss != nullptr ? boss->hitPoint : 0;
}

} // namespace

// Returns an autoreleased header, so the caller has to add it to a parent or retain it. Until
// autorelease() is called the object belongs to this function, which is why a failed init() is
// answered with a plain delete.
PuzzleHeaderUI* PuzzleHeaderUI::create(anim::Player* layoutPlayer)
{
    auto* header = new (std::nothrow) PuzzleHeaderUI();
    if (header == nullptr)
        return nullptr;
    if (!header->init()) {
        delete header;
        return nullptr;
    }
    header->autorelease();
    // Must be set before initLayout(), which looks up the header part in it.
    header->_layout = layoutPlayer;
    header->_fixNumInterval = std::numeric_limits<float>::max();
    header->initLayout();
    // The listeners hold a bare pointer to the header, so _events must not deliver to them once
    // the header is gone.
    header->_events.addAddScoreEventListener([header](int score, int type) { header->playAddScore(score, type); });
    header->_events.addAddMovesEventListener([header](int moves, int type) { header->playAddMove(moves, type); });
    header->_events.addPlayAddScoreSkillEventListener([header](engine::Vec2 at) { header->playAddScoreSkill(at); });
    header->_events.addPlaySkillFillQuroFixNumEventListener(
        [header](int quroId, int num, bool change) { header->setSkillFillQuroFixNum(quroId, num, change); });
    header->_events.addDeleteMissionEventListener(
        [header](int gimmickId, int quroId, int bossId, engine::Vec2 at, bool dec) {
            header->playCountQuroEff(gimmickId, quroId, bossId, at, dec);
        });
    header->scheduleUpdate();
    // Set last, so a creation that fails leaves the earlier instance in place.
    sInstance = header;
    return header;
}

PuzzleHeaderUI::~PuzzleHeaderUI()
{
    if (sInstance == this)
        sInstance = nullptr;
    // The header gives up one reference of its own for each badge, so whatever stores a badge here
    // has to have retained it.
    if (_scoreUpBadge != nullptr)
        _scoreUpBadge->release();
    if (_craftBadge != nullptr)
        _craftBadge->release();
}

void PuzzleHeaderUI::onExit()
{
    unscheduleUpdate();
    _missionPlayers.clear();
    engine::Node::onExit();
}

// Picks the header animation from mode, boss and number of missions, then fills it. Three missions
// in dinner mode without a boss give "layout_header_dinner/layout_header_dinner_3". The flags
// _bossStage and _extendedBoss are set first because the later steps, initMission() among them,
// branch on them.
void PuzzleHeaderUI::initLayout()
{
    const GameData* g = gameData();
    _bossStage = g != nullptr && g->getRule().hasBossMission();
    _headerLayout = _layout != nullptr ? _layout->getPartPlayer("layout_header") : nullptr;
    const size_t missions = g != nullptr ? g->getRule().getMissions().size() : 0;
    const int mode = modeOf(g);
    // Fest and craft mode keep their own layout even with a boss mission, so _bossStage can be
    // true while bossLayout is false.
    const bool bossLayout = _bossStage && mode != GameData::kFestMode && mode != GameData::kCraftMode;
    // bossLayout can be true only with game data, so g is read after that test.
    _extendedBoss = bossLayout && g->isExtendedStage();
    char anime[96];
    if (mode == GameData::kFestMode)
        std::snprintf(anime, sizeof anime, "layout_header_fes/layout_header_fes_%zu", missions);
    else if (mode == GameData::kCraftMode)
        std::snprintf(anime, sizeof anime, "layout_header_normal/layout_header_normal_%zu", missions);
    else if (_extendedBoss)
        std::snprintf(anime, sizeof anime, "layout_header_boss_2/layout_header_boss_2_1");
    else if (bossLayout)
        std::snprintf(anime, sizeof anime, "layout_header_boss/layout_header_boss");
    else if (mode == GameData::kDinnerMode)
        std::snprintf(anime, sizeof anime, "layout_header_dinner/layout_header_dinner_%zu", missions);
    else
        std::snprintf(anime, sizeof anime, "layout_header_normal/layout_header_normal_%zu", missions);
    _layoutAnime = anime;
    // Started before the steps below, because they look up parts inside this animation.
    if (_headerLayout != nullptr) {
        if (_headerLayout->hasAnime(anime))
            _headerLayout->playSection(anime, 0, 0, 1);
        else
            engine::log("PuzzleHeaderUI: no header layout \"%s\"", anime);
    }
    if (bossLayout)
        initBossPanel();
    if (mode == GameData::kCraftMode)
        initCraftBadge();
    if (mode == GameData::kDinnerMode && !bossLayout)
        initDinnerChallenges();
    initScoreUpBadge();
    initMission();
    playMoveStop();
    _shownStars = 0;
    _firstFlagByMissions = false;
    if (_headerLayout != nullptr && anim::ResourceManager::getInstance()->isDataKeyExists("ui_puzzle")) {
        _gauge = GaugeSprite::create(
            "ui_puzzle", "ui_puzzle", _bossStage ? "ui_score_bar2" : "ui_score_bar", "ui_score_bar_mask");
        if (_gauge != nullptr) {
            // On a boss stage updateScore() passes the share of damage dealt as the rate, growing
            // from 0 to 1, and the gauge is drawn reversed for it.
            _gauge->setReverse(_bossStage);
            CommonUtil::attachNodeToPart(_headerLayout, _extendedBoss ? "score_bar" : "ui_score_bar", _gauge);
        }
    }
    if (anim::ResourceManager::getInstance()->isDataKeyExists("ui_puzzle")) {
        anim::Player* effect = anim::Player::create();
        if (effect != nullptr && effect->setData("ui_puzzle")) {
            // The shuffle texts find this player again by its name.
            effect->setName("HeaderEffect");
            addChild(effect);
        }
    }
    if (_headerLayout != nullptr)
        _scoreNum = CommonUtil::addNumberSprite(_headerLayout->getPartPlayer("num_score_header"), 0, 4);
    if (_bossStage) {
        const auto& rows = g->getRule().getMissions();
        // The first mission's boss; a stage whose first mission is no boss shows the first boss.
        int bossId = 0;
        // An id of 0 means none found yet, so the first boss row wins and later ones are passed
        // over.
        for (const auto& mission : rows)
            if (bossId == 0 && mission->gimmickId == 99999)
                bossId = mission->bossId;
        showBossRecord(bossId);
    } else if (mode != GameData::kDinnerMode) {
        initFlags();
    }
}

// Name of a flag's resting animation. Key 3 in event mode gives "eff_flag_get/flag_3_ev_stop"; for
// keys 4 and 5 the mode makes no difference.
std::string PuzzleHeaderUI::flagStopAnime(int key, int mode)
{
    const bool fest = mode == GameData::kFestMode;
    switch (key) {
    case 1:
    case 2:
        return std::string(fest ? "eff_flag_fes_get/flag_" : "eff_flag_get/flag_") + std::to_string(key) + "_stop";
    case 3:
        return fest                        ? "eff_flag_fes_get/flag_3_stop"
            : mode == GameData::kEventMode ? "eff_flag_get/flag_3_ev_stop"
                                           : "eff_flag_get/flag_3_stop";
    case 5:
        return "eff_flag_get/flag_4_rainbow_stop";
    default:
        return "eff_flag_get/flag_4_hign_stop";
    }
}

// Places one flag for each of the first four star thresholds, along the gauge in proportion to the
// last one. With thresholds 1000, 2000 and 4000 the first flag stands at x = 228 * 0.25 * 0.9 +
// 119 = 170.3 and the last at 324.2. The factor 0.9 is the one updateScore() uses for the gauge,
// so bar and flags meet; change both together.
void PuzzleHeaderUI::initFlags()
{
    const GameData* g = gameData();
    const std::vector<int32_t>& thresholds = g->getRule().getStarThresholds();
    for (size_t i = 0; i < thresholds.size() && i < 4; ++i) {
        // The fourth threshold gets key 5 on a rainbow challenge and key 4 otherwise, which
        // decides the flag played for it in updateScore().
        const int key = i < 3 ? static_cast<int>(i) + 1 : (g->isRainbowChallenge() ? 5 : 4);
        // Stored before the art is checked, so updateScore() still recognises the star when the
        // flag cannot be drawn.
        _flagKeys.push_back(key);
        // The last threshold is the divisor of the position below, so it has to be above 0.
        if (_headerLayout == nullptr || thresholds.back() <= 0)
            continue;
        anim::Player* flag = anim::Player::create();
        if (flag == nullptr || !flag->setData("ui_puzzle")) {
            continue;
        }
        flag->setPosition(engine::Vec2(228.0f * thresholds[i] / thresholds.back() * 0.9f + 119.0f, -105.0f));
        _headerLayout->addChild(flag, 35);
        _flagPlayers[key] = flag;
        const std::string stop = flagStopAnime(key, g->getPlayMode());
        if (flag->hasAnime(stop))
            flag->play(stop, 1, 0);
        else
            engine::log("PuzzleHeaderUI: no flag animation \"%s\"", stop.c_str());
    }
}

// --- moves ---------------------------------------------------------------------------------------

void PuzzleHeaderUI::setBossMoveNum(int count)
{
    _bossMoves = count < 0 ? 0 : count;
    if (_headerLayout != nullptr && _bossStage)
        if (anim::Player* digits = _headerLayout->getPartPlayer("num_set_center_num_boss_move_1"))
            CommonUtil::addDigitNumberSprite(digits, _bossMoves, 4);
}

void PuzzleHeaderUI::setMoveNum(int remaining)
{
    _moves = remaining < 0 ? 0 : remaining;
    showMoves();
}

// The moves digits hang on the moves animation's number part; a new moves animation may have
// made that part anew, so it is looked up every time.
void PuzzleHeaderUI::showMoves()
{
    anim::Player* part
        = _headerLayout != nullptr ? _headerLayout->getPartPlayer("anm_puzzle_move_move_stop_1") : nullptr;
    if (anim::Player* digits = part != nullptr ? part->getPartPlayer("num_set_center_num_moves_1") : nullptr)
        CommonUtil::addDigitNumberSprite(digits, _moves, 5);
}

// Remaining moves are the limit less the moves used, so a limit of 20 with 14 used shows 6. Both
// are read from GameData each time; a change of the limit shows after the next refresh.
void PuzzleHeaderUI::refreshMoves()
{
    const GameData* g = gameData();
    if (g != nullptr)
        setMoveNum(g->getMoveLimit() - g->getMovesUsed());
}

// Plays one of the moves animations and keeps the digits up to date. An end below 0 plays from
// start to the animation's own end. If the part or the animation is missing, onEnd still runs one
// frame later, so a chain such as the one in playAddMove() goes on without the art.
void PuzzleHeaderUI::playMoveAnime(
    const std::string& anime, int loop, int start, int end, const std::function<void()>& onEnd)
{
    _moveAnime = anime;
    refreshMoves();
    anim::Player* part
        = _headerLayout != nullptr ? _headerLayout->getPartPlayer("anm_puzzle_move_move_stop_1") : nullptr;
    if (part == nullptr || !part->hasAnime(anime)) {
        if (onEnd)
            CommonUtil::delayCallFrames(this, onEnd, 1);
        return;
    }
    part->setPlayEndCallback([onEnd](anim::Player* ended) {
        // Cleared before onEnd runs, because onEnd may start the next animation and set a new
        // callback; clearing afterwards would wipe that one out.
        ended->setPlayEndCallback(nullptr);
        if (onEnd)
            onEnd();
    });
    if (end < 0)
        part->play(anime, loop, start);
    else
        part->playSection(anime, start, end, loop);
    // Drawn a second time because starting the animation may have replaced the part that
    // refreshMoves() wrote to above.
    showMoves();
}

void PuzzleHeaderUI::playMoveStop()
{
    ++_moveStopCount;
    playMoveAnime("anm_puzzle_move/move_stop", 1, 0, -1, nullptr);
}

void PuzzleHeaderUI::playMoveAlarm()
{
    playMoveAnime("anm_puzzle_move/move_alarm", 0, 0, -1, nullptr);
}

void PuzzleHeaderUI::playMoveBonus()
{
    playMoveAnime("anm_puzzle_move/move_bonus", 1, 0, -1, nullptr);
}

// At 5 moves or fewer the alarm is started; at 6 or more the running animation is left alone. The
// phase check follows on every call, whatever the count.
void PuzzleHeaderUI::updateMoves()
{
    refreshMoves();
    if (_moves <= 5)
        playMoveAlarm();
    checkPhaseAndDispatchEvent();
}

// Adds moves in one of two ways, and other effect types do nothing. Types 2 and 3 raise the limit
// after frame 25 of the move-plus animation, so until then GameData still has the old limit. Type
// 4 raises it at once but redraws the digits when the skill number has played its first part.
void PuzzleHeaderUI::playAddMove(int moves, int effectType)
{
    // Shared end of both ways: it redraws from GameData and picks the resting or alarm animation
    // by the new count, with the same limit of 5 as updateMoves().
    auto settle = [this] {
        playSe(74);
        refreshMoves();
        if (_moves > 5)
            playMoveStop();
        else
            playMoveAlarm();
    };
    if (effectType == 2 || effectType == 3) {
        // The moves count from the end of the first part of the move-plus animation.
        playMoveAnime("anm_puzzle_move/move_plus", 1, 0, 25, [this, moves, settle] {
            // Fetched again because this runs frames later, when the game data may no longer be
            // there.
            if (GameData* g = gameData())
                g->addMoveLimit(moves);
            playMoveAnime("anm_puzzle_move/move_plus", 1, 26, -1, settle);
        });
    } else if (effectType == 4) {
        if (GameData* g = gameData())
            g->addMoveLimit(moves);
        playSkillAnime(4, moves, settle);
    }
}

// --- score, gauge and flags ----------------------------------------------------------------------

void PuzzleHeaderUI::playAddScore(int points, int effectType)
{
    if (effectType == 0)
        updateScore(points);
    else if (effectType == 1)
        playSkillAnime(1, points, [this, points] { updateScore(points); });
}

// Stores the clamped rate even without a gauge. On a stage without a boss the last threshold gives
// 0.9, so the bar becomes full at about 1.11 times that score.
void PuzzleHeaderUI::setGaugeRate(float rate)
{
    _gaugeRate = std::clamp(rate, 0.0f, 1.0f);
    if (_gauge != nullptr)
        _gauge->setRate(_gaugeRate);
}

void PuzzleHeaderUI::playFlag(int key, const std::string& anime)
{
    _flagAnimes.push_back(anime);
    const auto it = _flagPlayers.find(key);
    if (it != _flagPlayers.end() && it->second->hasAnime(anime))
        it->second->play(anime, 1, 0);
}

// Books points in GameData and redraws what follows from them. On a boss stage the number shown is
// the boss's remaining hit points and no flags are played. Elsewhere it is the total score, and
// passed thresholds play their flags. Zero or negative points change nothing.
void PuzzleHeaderUI::updateScore(int points)
{
    GameData* g = gameData();
    if (points <= 0 || g == nullptr)
        return;
    const int mode = g->getPlayMode();
    const int top = g->getGaugeTarget();
    if (_bossStage) {
        const int hp = _bossHp;
        // Only the damage the boss could still take is booked. With 300 hit points left, 500
        // points add 300 to the score and leave the boss at 0.
        const int dealt = std::min(points, hp);
        _bossHp = std::max(hp - points, 0);
        _shownScore = _bossHp;
        showScoreNumber(true);
        g->addScore(dealt);
        // From phase 2 on the score still contains the damage done to the first boss, which is
        // taken off before measuring. With a first boss of 1000, a score of 1250 and a target of
        // 500, the rate is 250 / 500 = 0.5.
        int phaseOneHp = 0;
        if (g->getCurrentPhase() >= 2) {
            const auto it = _bossIdByPhase.find(1);
            phaseOneHp = it != _bossIdByPhase.end() ? bossHitPoints(it->second) : 0;
        }
        setGaugeRate(top > 0 ? static_cast<float>(g->getScore() - phaseOneHp) / static_cast<float>(top) : 0.0f);
        return;
    }
    const int total = g->addScore(points);
    _shownScore = std::min(total, kShownScoreMax);
    showScoreNumber(true);
    const int stars = g->getStarCountForScore(total);
    bool played = false;
    // Goes up one star at a time, since one gain can pass several thresholds: from 0 to 3 stars
    // plays flags 1, 2 and 3.
    while (_shownStars < stars) {
        const int previous = _shownStars;
        _shownStars += 1;
        // A star without a key is counted but not played. On a rainbow stage the keys are 1, 2, 3
        // and 5, so star 4 passes silently and star 5 plays the rainbow flag.
        if (std::find(_flagKeys.begin(), _flagKeys.end(), _shownStars) == _flagKeys.end())
            continue;
        std::string anime;
        char name[64];
        if (previous == 4) {
            anime = "eff_flag_get/flag_4_rainbow_get";
        } else if (previous == 3) {
            anime = "eff_flag_get/flag_4_high_get";
        } else if (previous == 2) {
            anime = mode == GameData::kFestMode ? "eff_flag_fes_get/flag_3_get"
                : mode == GameData::kEventMode  ? "eff_flag_get/flag_3_ev_get"
                                                : "eff_flag_get/flag_3_get";
        } else {
            std::snprintf(name, sizeof name,
                mode == GameData::kFestMode ? "eff_flag_fes_get/flag_%d_get" : "eff_flag_get/flag_%d_get", _shownStars);
            anime = name;
        }
        playFlag(_shownStars, anime);
        played = true;
    }
    // One sound for the whole gain, however many flags were played.
    if (played)
        playSe(8);
    if (mode == GameData::kDinnerMode)
        return;
    if (top <= 0) {
        // No top threshold: nothing to measure the gauge against.
        setGaugeRate(0.0f);
        return;
    }
    const std::vector<int32_t>& thresholds = g->getRule().getStarThresholds();
    // When the missions gave the first flag, the bar already stands at the first threshold, and
    // measuring the lower total would pull it back. With first 1000, total 300, a gain of 50 and
    // top 5000, the rate is 1050 * 0.9 / 5000 = 0.189 and not 0.054.
    const int first = thresholds.empty() ? 0 : thresholds.front();
    if (_firstFlagByMissions && total < first)
        setGaugeRate(static_cast<float>(static_cast<double>(first + points) * 0.9 / top));
    else
        setGaugeRate(static_cast<float>(static_cast<double>(total) * 0.9 / top));
}

// Gives the first flag for completed missions when the score has not yet earned one. It asks
// GameData and not the slots, so it can come while targets are still flying.
void PuzzleHeaderUI::playFirstFlagByMission()
{
    GameData* g = gameData();
    if (_shownStars != 0 || g == nullptr || !g->isAllMissionComplete())
        return;
    playFlag(1, g->getPlayMode() == GameData::kFestMode ? "eff_flag_fes_get/flag_1_get" : "eff_flag_get/flag_1_get");
    playSe(8);
    const std::vector<int32_t>& thresholds = g->getRule().getStarThresholds();
    const int top = g->getGaugeTarget();
    if (top > 0 && !thresholds.empty())
        setGaugeRate(static_cast<float>(static_cast<double>(thresholds.front()) * 0.9 / top));
    // Counts the flag as shown, so updateScore() starts with star 2 and does not play it again.
    _shownStars = 1;
    _firstFlagByMissions = true;
}

// --- skill numbers -------------------------------------------------------------------------------

std::vector<int> PuzzleHeaderUI::skillNumberDigits(int value)
{
    std::vector<int> digits;
    for (int rest = value; rest > 0; rest /= 10)
        digits.push_back(rest % 10);
    return digits;
}

// Shows a skill's number over the play screen, with the animation chosen by digit count: 150 uses
// the three-digit one and sets parts 1 to 3 to 0, 5 and 1. The callback runs after frame 57,
// between the two halves. If the number cannot be drawn, the callback runs at once, inside this
// call, unlike the one-frame delay of playMoveAnime().
void PuzzleHeaderUI::playSkillAnime(int type, int value, const std::function<void()>& callback)
{
    const std::vector<int> digits = skillNumberDigits(value);
    anim::Player* number = nullptr;
    char anime[64];
    std::snprintf(
        anime, sizeof anime, type == 1 ? "sk_num_score/num_%zudigit" : "sk_num_tekazu/num_%zudigit", digits.size());
    // The number is added to the header's parent and not to the header, so it needs a parent to be
    // drawn.
    if (!digits.empty() && getParent() != nullptr
        && anim::ResourceManager::getInstance()->isDataKeyExists("sk_common")) {
        number = anim::Player::create();
        if (number != nullptr && (!number->setData("sk_common") || !number->hasAnime(anime)))
            number = nullptr;
    }
    if (number == nullptr) {
        if (digits.empty())
            engine::log("PuzzleHeaderUI: skill number %d has no digits", value);
        if (callback)
            callback();
        return;
    }
    for (size_t i = 0; i < digits.size(); ++i) {
        char part[32];
        char cell[32];
        std::snprintf(part, sizeof part, "ski_num_%zu", i + 1);
        std::snprintf(cell, sizeof cell, "p_%d", digits[i]);
        CommonUtil::setPartTexture(number, part, cell);
    }
    getParent()->addChild(number, 4);
    const std::string name = anime;
    number->setPlayEndCallback([callback, name](anim::Player* ended) {
        // Replaced before the second half starts, so that the end of that half removes the player
        // instead of running the callback again.
        ended->setPlayEndCallback([](anim::Player* done) { done->removeFromParent(); });
        if (callback)
            callback();
        ended->playSection(name, 58, ended->getMaxFrame(), 1);
    });
    number->playSection(anime, 0, 57, 1);
}

void PuzzleHeaderUI::playAddScoreSkill(const engine::Vec2& at)
{
    if (!anim::ResourceManager::getInstance()->isDataKeyExists("sk_common"))
        return;
    anim::Player* effect = anim::Player::create();
    if (effect == nullptr || !effect->setData("sk_common") || !effect->hasAnime("sk_eff_scoreup/eff_1"))
        return;
    effect->setPosition(at);
    addChild(effect);
    effect->setPlayEndCallback([](anim::Player* ended) {
        ended->setPlayEndCallback([](anim::Player* done) { done->removeFromParent(); });
        ended->play("sk_eff_scoreup/eff_2", 1, 0);
    });
    // The first part stops two frames before the animation's maximum frame, and the end callback
    // then goes on with the second part. The lower bound of 0 covers an animation shorter than
    // that.
    effect->playSection("sk_eff_scoreup/eff_1", 0, std::max(0, effect->getMaxFrame() - 2), 1);
}

// Sets the skill counter. Without change it jumps to the number and draws it. With change it only
// sets target and pace, and update() counts there from the number shown at that moment, even in
// the middle of an earlier count. From 10 to 4 is six steps of about 0.083 seconds.
void PuzzleHeaderUI::setSkillFillQuroFixNum(int quroId, int num, bool change)
{
    _fixNumElapsed = 0.0f;
    _fixNumQuroId = quroId;
    if (!change) {
        _fixNumShown = num;
        _fixNumTarget = num;
        _fixNumInterval = std::numeric_limits<float>::max();
        updateSkillFillQuroFixNum();
        return;
    }
    _fixNumTarget = num;
    const int steps = std::abs(num - _fixNumShown);
    // The count always takes half a second, whatever its length.
    _fixNumInterval = steps == 0 ? std::numeric_limits<float>::max() : 0.5f / static_cast<float>(steps);
}

void PuzzleHeaderUI::update(float delta)
{
    if (_fixNumShown == _fixNumTarget)
        return;
    _fixNumElapsed += delta;
    // Takes several steps after a long frame. With an interval of 0.1, a delta of 0.25 makes two
    // steps and keeps 0.05 for the next frame. Checking the target in the loop keeps the count
    // from running past it.
    while (_fixNumElapsed > _fixNumInterval && _fixNumShown != _fixNumTarget) {
        _fixNumElapsed -= _fixNumInterval;
        _fixNumShown += _fixNumTarget > _fixNumShown ? 1 : -1;
        updateSkillFillQuroFixNum();
    }
}

// Draws the counter, making its player at first use and finding it by name afterwards. The number
// drawn is held to 0 to 99, while _fixNumShown keeps the real value.
void PuzzleHeaderUI::updateSkillFillQuroFixNum()
{
    const int n = std::clamp(_fixNumShown, 0, 99);
    auto* counter = dynamic_cast<anim::Player*>(getChildByName("SkillFillQuroFixNum"));
    if (counter == nullptr && anim::ResourceManager::getInstance()->isDataKeyExists("sk_common")) {
        counter = anim::Player::create();
        if (counter != nullptr && counter->setData("sk_common")) {
            counter->setName("SkillFillQuroFixNum");
            addChild(counter);
            if (counter->hasAnime("sk_chadd/skill_add"))
                counter->play("sk_chadd/skill_add", 1, 0);
        } else {
            counter = nullptr;
        }
    }
    if (counter == nullptr)
        return;
    anim::Player* one = counter->getPartPlayer("sk_num_chadd_count:doun_1digit_1");
    anim::Player* two = counter->getPartPlayer("sk_num_chadd_count:doun_2digit_1");
    char cell[16];
    if (n <= 9) {
        std::snprintf(cell, sizeof cell, "ski_coin_%d", n);
        if (one != nullptr) {
            CommonUtil::setPartTexture(one, "ski_coin_9", cell);
            one->setVisible(true);
        }
        if (two != nullptr)
            two->setVisible(false);
        // Once the count is below 1 the counter stays for 30 frames and is then removed. The test
        // is repeated at that time because a new count may have begun meanwhile and uses the same
        // player.
        if (_fixNumShown < 1)
            CommonUtil::delayCallFrames(
                this,
                [this] {
                    if (_fixNumShown < 1)
                        removeChildByName("SkillFillQuroFixNum");
                },
                30);
        return;
    }
    // Units and tens are separate parts: for 42, ski_coin_10 gets the cell of 2 and ski_coin_9 the
    // cell of 4.
    if (two != nullptr) {
        std::snprintf(cell, sizeof cell, "ski_coin_%d", n % 10);
        CommonUtil::setPartTexture(two, "ski_coin_10", cell);
        std::snprintf(cell, sizeof cell, "ski_coin_%d", n / 10);
        CommonUtil::setPartTexture(two, "ski_coin_9", cell);
        two->setVisible(true);
    }
    if (one != nullptr)
        one->setVisible(false);
}

// --- shuffle texts -------------------------------------------------------------------------------

void PuzzleHeaderUI::playOnce(anim::Player* player, const std::string& anime, const std::function<void()>& onEnd)
{
    if (player == nullptr || !player->hasAnime(anime)) {
        if (onEnd)
            CommonUtil::delayCallFrames(this, onEnd, 1);
        return;
    }
    player->setPlayEndCallback([onEnd](anim::Player* ended) {
        ended->setPlayEndCallback(nullptr);
        if (onEnd)
            onEnd();
    });
    player->play(anime, 1, 0);
}

void PuzzleHeaderUI::playShuffleText()
{
    auto* effect = dynamic_cast<anim::Player*>(getChildByName("HeaderEffect"));
    playOnce(effect, "anm_txt_shuffle/txt_shuffle", nullptr);
}

void PuzzleHeaderUI::playShuffleText2(const std::function<void()>& callback)
{
    auto* effect = dynamic_cast<anim::Player*>(getChildByName("HeaderEffect"));
    playOnce(effect, "anm_txt_shuffle/txt_shuffle_2", callback);
}

// --- missions ------------------------------------------------------------------------------------

void PuzzleHeaderUI::initMission()
{
    const GameData* g = gameData();
    _missionStates.clear();
    _missionNumbers.clear();
    _bossIdByPhase.clear();
    if (g == nullptr)
        return;
    const auto& missions = g->getRule().getMissions();
    for (size_t i = 0; i < missions.size(); ++i) {
        const auto& mission = *missions[i];
        // The entry has to exist before playMissionAnime() below, which refuses an index past the
        // end of _missionStates.
        _missionStates.push_back(MissionActive);
        _missionNumbers.push_back(g->getMissionRemainCountAt(static_cast<int>(i)));
        // Boss rows go to the boss panel and are remembered by phase. Other missions become slots,
        // open for phases below 2 and locked for later ones.
        if (mission.gimmickId == 99999) {
            _bossIdByPhase[mission.phase] = mission.bossId;
            const char* part = !_extendedBoss ? nullptr
                : mission.phase == 1          ? "anm_sub_boss_anm_sub_boss_acti_1"
                                              : "anm_sub_boss_anm_sub_boss_lock_1";
            setBossIcon(part, mission.bossId);
        } else
            playMissionAnime(i, mission.phase < 2 ? MissionActive : MissionLocked, nullptr);
    }
}

int PuzzleHeaderUI::getMissionState(size_t index) const
{
    return index < _missionStates.size() ? _missionStates[index] : -1;
}

// A boss in phase 1 changes how a stage ends: the slot checks below then never report completion,
// and the end comes through playBossOK().
bool PuzzleHeaderUI::hasFirstPhaseBoss() const
{
    const GameData* g = gameData();
    return g != nullptr && g->getRule().findMission(99999, 0, 1) != nullptr;
}

bool PuzzleHeaderUI::isMissionOK(size_t index) const
{
    return !hasFirstPhaseBoss() && getMissionState(index) == MissionOk;
}

int PuzzleHeaderUI::getMissionNumber(size_t index) const
{
    return index < _missionNumbers.size() ? _missionNumbers[index] : 0;
}

// Puts a slot into a state and shows it. The state is stored before anything is drawn, so checks
// made right after the call already see it. A wrong index or state changes nothing but still runs
// onEnd, at once. When showMissionPlayer() returns true, calling onEnd is left to it.
void PuzzleHeaderUI::playMissionAnime(size_t index, int state, const std::function<void()>& onEnd)
{
    if (index >= _missionStates.size() || state < MissionActive || state > MissionUnlocking) {
        if (onEnd)
            onEnd();
        return;
    }
    _missionStates[index] = state;
    if (showMissionPlayer(index, state, onEnd))
        return;
    // The mission players are the header's art; without it the state counts as shown.
    if (onEnd)
        CommonUtil::delayCallFrames(this, onEnd, 1);
}

// Asks the play's own count, not the slot's number, so it turns false as soon as the last target
// is counted, even if that one is still in flight.
bool PuzzleHeaderUI::isMissionOpenFor(int gimmickId, int quroId) const
{
    const GameData* g = gameData();
    if (g == nullptr)
        return false;
    const int index = g->getRule().findMissionIndex(gimmickId, quroId);
    return index >= 0 && g->getMissionRemainCountAt(index) > 0;
}

// Sends a deleted target to its slot. Nothing flies during a tutorial, for a target without a
// mission, or to a slot that is already OK.
void PuzzleHeaderUI::playCountQuroEff(int gimmickId, int quroId, int bossId, const engine::Vec2& at, bool isMissionDec)
{
    const GameData* g = gameData();
    if (g == nullptr || PuzzleServices::tutorialPlaying())
        return;
    const int found = g->getRule().findMissionIndex(gimmickId, quroId);
    if (found < 0 || static_cast<size_t>(found) >= _missionStates.size()
        || _missionStates[static_cast<size_t>(found)] == MissionOk)
        return;
    if (gimmickId >= 30001 && gimmickId <= 30008 && gimmickId != 30004)
        return;
    // The target's flight to its mission: a short rise, then 34 frames across; a target that
    // cannot be drawn lands after the same time.
    const auto index = static_cast<size_t>(found);
    // Counted before the flight starts, so an arrival always finds itself counted. Each count has
    // to be matched by one onMissionArrival(), or releaseClearAfterLastFlight() would wait for
    // ever.
    ++_targetsInFlight;
    if (flyMissionTarget(index, gimmickId, quroId, bossId, at, isMissionDec))
        return;
    CommonUtil::delayCallFrames(
        this, [this, index, gimmickId, isMissionDec] { onMissionArrival(index, gimmickId, isMissionDec); }, 40);
}

// Handles one landing: a boss target goes to the boss panel, any other flashes its slot and may
// lower its number. At 0 the slot turns OK, and the last slot to do so posts the all OK event when
// its animation ends.
void PuzzleHeaderUI::onMissionArrival(size_t index, int gimmickId, bool isMissionDec)
{
    if (_targetsInFlight > 0)
        --_targetsInFlight;
    const GameData* g = gameData();
    if (g == nullptr || index >= _missionStates.size())
        return;
    if (gimmickId == 99999) {
        playBossOK();
        return;
    }
    if (_missionStates[index] == MissionActive)
        playMissionAnime(index, MissionGetting, [this, index] {
            // The slot may have turned OK while the flash was playing, and must not be set back to
            // active then.
            if (index < _missionStates.size() && _missionStates[index] == MissionGetting)
                playMissionAnime(index, MissionActive, nullptr);
        });
    // These two are counted in completeMission(), so a landing does not lower their number here.
    if (gimmickId == 11 || gimmickId == 21) {
        releaseClearAfterLastFlight();
        return;
    }
    if (isMissionDec && _missionStates[index] != MissionOk) {
        // One per landing. The play counts a target when its deletion starts, before it flies,
        // so the play's count runs ahead of the landings: it only bounds the number from below,
        // and a mission never shows OK while the play still counts it.
        const int remain = g->getMissionRemainCountAt(static_cast<int>(index));
        // With 5 shown and 3 left in the play, a landing shows 4. With 1 shown and 1 still left in
        // the play, it stays at 1.
        _missionNumbers[index] = std::max({ 0, _missionNumbers[index] - 1, remain });
    }
    if (_missionStates[index] == MissionOk || _missionNumbers[index] != 0) {
        releaseClearAfterLastFlight();
        return;
    }
    playSe(24);
    // A stage with a first-phase boss is never all OK: its end comes through the boss panel.
    const bool last = !hasFirstPhaseBoss() && [this, index] {
        for (size_t i = 0; i < _missionStates.size(); ++i)
            if (i != index && _missionStates[i] != MissionOk
                && gameData()->getRule().getMissions()[i]->gimmickId != 99999)
                return false;
        return true;
    }();
    playMissionAnime(index, MissionOk, [last] {
        if (last)
            post("event_PuzzleHeaderMissionAllOK");
    });
    // For the last slot the event above reports the end, so the phase check and the release are
    // skipped.
    if (!last) {
        checkPhaseAndDispatchEvent();
        releaseClearAfterLastFlight();
    }
}

// NOTE: a cleared stage waits for the slots still turning OK. When the last target has landed
// and a slot still shows a count the play has already met (a target that was counted but never
// flew), nothing more would turn it OK: the clear is let go on rather than kept waiting.
void PuzzleHeaderUI::releaseClearAfterLastFlight()
{
    const GameData* g = gameData();
    // Waits while anything is in flight. If all slots are OK there is nothing to release, since
    // the all OK event comes from the landing itself.
    if (_targetsInFlight > 0 || g == nullptr || hasFirstPhaseBoss() || areAllMissionsOk())
        return;
    const auto& missions = g->getRule().getMissions();
    // A slot that is not OK holds the clear back only while the play still counts something for
    // it. A slot showing 1 with 0 left in the play does not.
    for (size_t i = 0; i < missions.size() && i < _missionStates.size(); ++i)
        if (missions[i]->gimmickId != 99999 && _missionStates[i] != MissionOk
            && g->getMissionRemainCountAt(static_cast<int>(i)) > 0)
            return;
    post("event_PuzzleHeaderMissionAllOK");
}

// Marks a mission as done from the play's side. Ordinary missions turn OK at once, whatever number
// they show. The goal kinds 11 and 21 lower it by one per call: a goal of two pieces goes from 2
// to 1 with a flash, then to 0 and OK.
void PuzzleHeaderUI::completeMission(int gimmickId, int quroId)
{
    const GameData* g = gameData();
    const int found = g != nullptr ? g->getRule().findMissionIndex(gimmickId, quroId) : -1;
    const bool goal = gimmickId == 11 || gimmickId == 21;
    if (found >= 0 && !goal) {
        playMissionAnime(static_cast<size_t>(found), MissionOk, nullptr);
    } else if (found >= 0 && static_cast<size_t>(found) < _missionStates.size()
        && _missionStates[static_cast<size_t>(found)] != MissionOk) {
        // Each arrival at the goal counts one piece; a goal of several pieces is done at the last.
        const auto index = static_cast<size_t>(found);
        _missionNumbers[index]
            = std::max({ 0, _missionNumbers[index] - 1, g->getMissionRemainCountAt(found) });
        // A slot that is neither active nor getting, such as a locked one, just takes the new
        // number and keeps its state.
        if (_missionNumbers[index] == 0)
            playMissionAnime(index, MissionOk, nullptr);
        else if (_missionStates[index] == MissionActive || _missionStates[index] == MissionGetting)
            // Played again to draw the lowered count.
            playMissionAnime(index, MissionGetting, [this, index] {
                if (index < _missionStates.size() && _missionStates[index] == MissionGetting)
                    playMissionAnime(index, MissionActive, nullptr);
            });
    }
    checkPhaseAndDispatchEvent();
}

// Opens the slots of a phase, each going from unlocking to active. The sound plays in any case,
// but stages with a boss mission leave their slots as they are.
void PuzzleHeaderUI::playMissionUnlock(int phase)
{
    playSe(73);
    const GameData* g = gameData();
    if (g == nullptr || g->getRule().hasBossMission())
        return;
    const auto& missions = g->getRule().getMissions();
    for (size_t i = 0; i < missions.size() && i < _missionStates.size(); ++i)
        if (missions[i]->phase == phase)
            playMissionAnime(i, MissionUnlocking, [this, i] { playMissionAnime(i, MissionActive, nullptr); });
}

// True when no slot of the current phase is left open; a phase without missions, or no game data,
// also counts as complete. With a first-phase boss, any mission in the current phase makes it
// false. Boss rows are otherwise passed over, as they never turn OK as slots.
bool PuzzleHeaderUI::isPhaseMissionAllOK() const
{
    const GameData* g = gameData();
    if (g == nullptr)
        return true;
    const auto& missions = g->getRule().getMissions();
    const bool boss = hasFirstPhaseBoss();
    for (size_t i = 0; i < missions.size() && i < _missionStates.size(); ++i)
        if (missions[i]->phase == g->getCurrentPhase()
            && (boss || (missions[i]->gimmickId != 99999 && _missionStates[i] != MissionOk)))
            return false;
    return true;
}

bool PuzzleHeaderUI::areAllMissionsOk() const
{
    const GameData* g = gameData();
    if (g == nullptr)
        return true;
    if (hasFirstPhaseBoss())
        return false;
    const auto& missions = g->getRule().getMissions();
    for (size_t i = 0; i < missions.size() && i < _missionStates.size(); ++i)
        if (missions[i]->gimmickId != 99999 && _missionStates[i] != MissionOk)
            return false;
    return true;
}

// The phase is tested now and the event follows 50 frames later without a second test. Each call
// made while the phase is complete posts its own event.
void PuzzleHeaderUI::checkPhaseAndDispatchEvent()
{
    if (!isPhaseMissionAllOK())
        return;
    CommonUtil::delayCallFrames(
        this, [] { post("event_PuzzleHeaderMissionPhaseOK"); }, 50);
}

// Shows the beaten boss and then ends the phase. A two-boss panel plays the change to the second
// boss in phase 1 and the final OK afterwards; a single-boss panel has one animation for both.
void PuzzleHeaderUI::playBossOK()
{
    GameData* g = gameData();
    if (g == nullptr)
        return;
    const int phase = g->getCurrentPhase();
    const int first = bossIdOfPhase(1);
    const int second = bossIdOfPhase(2);
    // The bar of a stage with a second boss starts again with that boss's hit points.
    const bool next = phase == 1 && _bossIdByPhase.count(2) != 0;
    // The phase is over when the panel has shown the beaten boss (next frame without the art).
    auto ended = [this, next, first, second] {
        if (next) {
            _subBossAnimes.push_back("anm_sub_boss_2/anm_sub_boss_active_2");
            if (_subBoss != nullptr && _subBoss->hasAnime(_subBossAnimes.back()))
                _subBoss->play(_subBossAnimes.back(), 0, 0);
            setBossIcon("anm_sub_boss_anm_sub_boss_done_1", first);
            setBossIcon("anm_sub_boss_anm_sub_boss_acti_1", second);
        }
        post("event_PuzzleHeaderMissionPhaseOK");
    };
    if (_extendedBoss && phase == 1) {
        playSubBoss("anm_sub_boss_2/anm_sub_boss_change", ended);
        setBossIcon("anm_sub_boss_anm_sub_boss_OK_1", first);
        setBossIcon("anm_sub_boss_anm_sub_boss_lock_1", second);
        setBossIcon("anm_sub_boss_anm_sub_boss_unlo_1", second);
    } else if (_extendedBoss) {
        playSubBoss("anm_sub_boss_2/anm_sub_boss_OK_2", ended);
        setBossIcon("anm_sub_boss_anm_sub_boss_done_1", first);
        setBossIcon("anm_sub_boss_anm_sub_boss_acti_1", second);
        setBossIcon("anm_sub_boss_anm_sub_boss_OK_1", second);
    } else {
        playSubBoss("anm_sub_boss/anm_sub_boss_OK", ended);
        setBossIcon(nullptr, first);
    }
    // Starts at once, alongside the panel animation, and does not wait for ended.
    if (next)
        playScoreBarChange(second);
}
