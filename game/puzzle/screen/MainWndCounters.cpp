// The play window's counters under the header (craft points, the serial-clear campaign's count,
// the board game's clear streak), its reactions to the board's events (appearing super pieces,
// the big wave, the return to the foreground, gardening-material drops), the added-moves digits
// and the mission cut-in's slots.
#include "anim/CustomSprite.h"
#include "anim/Player.h"
#include "anim/ResourceManager.h"
#include "engine/core/CCLog.h"
#include "game/api/CraftInfo.h"
#include "game/api/EventData.h"
#include "game/api/EventInfo.h"
#include "game/api/GameData.h"
#include "game/api/SugorokuInfo.h"
#include "game/puzzle/Quro.h"
#include "game/puzzle/QuroBoss.h"
#include "game/puzzle/QuroCell.h"
#include "game/puzzle/QuroCellIndex.h"
#include "game/puzzle/QuroMatrix.h"
#include "game/puzzle/gimmicks/QuroGimmick.h"
#include "game/puzzle/screen/MainWnd.h"
#include "game/puzzle/screen/PlayScreenServices.h"
#include "game/puzzle/screen/PlayScreenShared.h"
#include "game/puzzle/screen/StagePlayFlow.h"
#include "game/ui/CommonUtil.h"
#include "game/ui/EventManager.h"
#include "game/ui/NumberSpriteCell.h"

#include <algorithm>
#include <cstdio>

namespace {

using playscreen::kPuzzleData;
// In setMissionDetailSlots a mission entry with this gimmickId is a boss mission, identified by
// its bossId and phase instead of a piece and a count.
constexpr int kBossKind = 99999;

using playscreen::gameData;
using playscreen::playMode;

// With no board data this answers false, so a missing SugorokuInfo never counts as a stop stage.
bool sugorokuStopStage()
{
    const SugorokuInfo* board = SugorokuInfo::getInstance();
    return board != nullptr && board->isStopStage();
}

// A "ui_puzzle" player for one animation; null (logged) without the art.
anim::Player* makeEffectPlayer(const std::string& animation)
{
    if (!anim::ResourceManager::getInstance()->isDataKeyExists(kPuzzleData)) {
        engine::log("MainWnd: no \"%s\" for \"%s\"", kPuzzleData, animation.c_str());
        return nullptr;
    }
    anim::Player* player = anim::Player::create();
    // The tests run left to right and rely on it: hasAnime is asked after setData has succeeded,
    // because the animation is looked up in the data just set.
    if (player == nullptr || !player->setData(kPuzzleData) || !player->hasAnime(animation)) {
        engine::log("MainWnd: no effect \"%s\"", animation.c_str());
        return nullptr;
    }
    return player;
}

} // namespace

// --- counters under the header ---------------------------------------------------------------------

void MainWnd::initPlayCounters()
{
    // The craft picture is put into the cell map before updateCraftPoint, which then points the
    // item parts at cells. In the other modes the craft part is hidden instead.
    if (_layoutPlayer != nullptr && playMode() == GameData::kCraftMode) {
        if (anim::Player* craft = _layoutPlayer->getPartPlayer("anm_eff_point_craft"))
            if (PlayScreenServices* services = PlayScreenServices::getInstance())
                if (engine::Texture2D* picture = services->loadCraftItemTexture())
                    craft->replaceCellMapTexture("ui_dummy_craft_it", picture);
        updateCraftPoint();
    } else if (_layoutPlayer != nullptr) {
        _layoutPlayer->setPartVisible("anm_eff_point_craft", false);
    }

    // The count stays -1 outside normal play and in a trial, and becomes 0 in normal play without
    // a held campaign. updateClearCampaignCount hides both of its parts for either value, yet
    // still stores which one it was.
    int count = -1;
    const GameData* g = gameData();
    if (g != nullptr && playMode() == GameData::kNormalMode && !g->isTrial()) {
        const EventInfo* events = EventInfo::getInstance();
        _clearCampaignEvent = events != nullptr ? events->getHeldClearCampaignEvent(g->getStageId()) : nullptr;
        count = _clearCampaignEvent != nullptr ? _clearCampaignEvent->getPoint() : 0;
    }
    updateClearCampaignCount(count, false);
    updateSugorokuClearCount();
    // The counter follows the play through this event: whoever changes the event points has to
    // dispatch it, or the digits keep the old total until the next refresh.
    eventManager.addListenerWithFlag(
        "event_UpdateGameCraftItemCount", [this](engine::EventCustom*) { updateCraftPoint(); }, false);
}

// Gives the value the counter is heading for, not the digits it may be passing through. Without a
// counter it is 0, so the first refresh with any points counts as a gain.
int MainWnd::getShownCraftPoint() const
{
    return _craftPointCounter != nullptr ? _craftPointCounter->getTargetValue() : 0;
}

// Rebuilds the craft counter from GameData's event points. The old sprite is dropped and a new one
// made on each call, and the comparison of the two totals picks the animation: going from 12 to 15
// plays eventpoint_get, while 15 to 15 plays eventpoint_wait.
void MainWnd::updateCraftPoint()
{
    const GameData* g = gameData();
    const int points = g != nullptr ? g->getEventPoint() : 0;
    // This has to be read before the block below clears _craftPointCounter; afterwards it would be
    // 0 and every refresh with points would look like a gain.
    const int shown = getShownCraftPoint();
    if (_craftPointCounter != nullptr) {
        // The window holds its own reference, taken at the end of this method, so leaving the
        // parent does not end the sprite before release. Setting the pointer to null keeps
        // getShownCraftPoint from reading a released sprite when an early return follows.
        _craftPointCounter->removeFromParent();
        _craftPointCounter->release();
        _craftPointCounter = nullptr;
    }
    anim::Player* craft = _layoutPlayer != nullptr ? _layoutPlayer->getPartPlayer("anm_eff_point_craft") : nullptr;
    if (craft == nullptr)
        return;
    const std::string animation
        = points > shown ? "anm_eff_point_craft/eventpoint_get" : "anm_eff_point_craft/eventpoint_wait";
    // Frames are numbered from 0, so the last one is the maximum minus 1: an animation of 40
    // frames plays 0 to 39.
    if (craft->hasAnime(animation))
        craft->playSection(animation, 0, craft->getAnimeMaxFrame(animation) - 1, 1);
    // Every play starts without cell overrides: the craft item's picture goes on again.
    const CraftInfo* info = CraftInfo::getInstance();
    // Without CraftInfo the selected index falls back to 0, and craftItemIndex turns the index
    // into the number that ends the cell name.
    const std::string cell
        = "ui_item" + std::to_string(stageflow::craftItemIndex(info != nullptr ? info->selectedCraftIndex : 0));
    craft->setPartCell("ui_ev000_item1", "ui_dummy_craft_it", cell);
    craft->setPartCell("ui_ev000_item1_1", "ui_dummy_craft_it", cell);
    anim::Player* holder = craft->getPartPlayer("layout_puzzle_craftpoint_craft_1");
    anim::Player* digits = holder != nullptr ? holder->getPartPlayer("num_set_right_num_3digit_1") : nullptr;
    // The digits go on after the section has started. The result may be null, for instance when
    // the digit part is missing, so the retain is conditional.
    _craftPointCounter = CommonUtil::addNumberSprite(digits, points, 4);
    if (_craftPointCounter != nullptr)
        _craftPointCounter->retain();
}

// Shows one of two counter parts, the plain one or the "cl" one for a cleared stage. The choice of
// part and the visibility of both come from the same two arguments, so the two are never shown
// together.
void MainWnd::updateClearCampaignCount(int count, bool cleared)
{
    // Stored ahead of the layout check, so the count is kept even when there is no layout to draw
    // it on.
    _clearCampaignCount = count;
    if (_layoutPlayer == nullptr)
        return;
    const char* shownPart = cleared ? "layout_puzzle_clearcp_count_cl" : "layout_puzzle_clearcp_count";
    // Both parts are set on every call. Switching from plain to cleared therefore hides the old
    // part, and a count below 1 hides both.
    _layoutPlayer->setPartVisible("layout_puzzle_clearcp_count", !cleared && count >= 1);
    _layoutPlayer->setPartVisible("layout_puzzle_clearcp_count_cl", cleared && count >= 1);
    if (count < 1)
        return;
    anim::Player* counter = _layoutPlayer->getPartPlayer(shownPart);
    anim::Player* digits = counter != nullptr ? counter->getPartPlayer("num_set_center_clearcp") : nullptr;
    // The display stops at 999 while _clearCampaignCount keeps the full number: a count of 1200 is
    // drawn as 999 and stored as 1200.
    CommonUtil::addDigitNumberSprite(digits, std::min(count, 999), 5);
}

void MainWnd::updateSugorokuClearCount()
{
    if (_layoutPlayer == nullptr)
        return;
    const SugorokuInfo* board = SugorokuInfo::getInstance();
    const int streak = board != nullptr ? board->getData().stageClearStreak : 0;
    // All three conditions must hold: the board game's mode, a stage that is not a stop stage, and
    // a streak of at least 1. The part is hidden explicitly otherwise, so a streak that falls to 0
    // also takes the counter away.
    const bool shown = playMode() == GameData::kSugorokuMode && !sugorokuStopStage() && streak > 0;
    _layoutPlayer->setPartVisible("layout_puzzle_clear_sugoroku", shown);
    if (!shown)
        return;
    anim::Player* counter = _layoutPlayer->getPartPlayer("layout_puzzle_clear_sugoroku");
    anim::Player* digits = counter != nullptr ? counter->getPartPlayer("num_set_right_sugoroku_num_clear") : nullptr;
    CommonUtil::addNumberSprite(digits, streak, 5);
}

// --- reactions to the board's events ---------------------------------------------------------------

void MainWnd::initPlayReactions()
{
    eventManager.addListenerWithFlag(
        "event_UseBigwave",
        [this](engine::EventCustom*) {
            // The name is copied into the end callback, which needs it after this handler has
            // returned to close that same cut-in.
            const std::string animation = "ef_use_item_over_rainbow_2/over_rainbowdouble_2";
            playCutIn("ef_puzzle_item", animation, [this, animation] { closeCutIn(animation); });
        },
        false);
    eventManager.addListenerWithFlag(
        "event_EnterForeground", [this](engine::EventCustom*) { resetPartShaders(); }, false);
    eventManager.addGetGardeningMaterialDropEventListener([this](int x, int y) { reqGetDropGardeningMaterial(x, y); });
    // The piece is put on the effect layer, not on the board, so it serves as a passing effect
    // here and has to be removed by this handler.
    eventManager.addAppearQuroppoQuroEventListener([this](int quroId, int left, int right) {
        Quro* piece = Quro::createWithGimmick(11, quroId);
        if (piece == nullptr)
            return;
        piece->setPosition(getPositionFromIndex(left, right));
        _effectLayer->addChild(piece, 0);
        // The start effect can outlast the window. The weak pointer is tested before the callback
        // touches the window, for an expired owner first and then for a pointer that has been set
        // to null.
        std::weak_ptr<BaseWnd*> alive = _alive;
        piece->playStartEff([this, alive, piece] {
            if (alive.expired() || *alive.lock() == nullptr)
                return;
            // Removal waits ten frames after the effect ends, so the piece is not taken from its
            // parent inside its own callback.
            CommonUtil::delayCallFrames(
                this, [piece] { piece->removeFromParent(); }, 10);
        });
    });
}

void MainWnd::resetPartShaders()
{
    // Covers the footer, the turn flag, the layout and the cut-in. Any of them may not exist yet
    // when the app returns to the foreground, hence the null test.
    for (anim::Player* each : { getFooterPartPlayer(), getTurnFlagPlayer(), _layoutPlayer, _cutInPlayer })
        if (each != nullptr)
            each->clearPartShaders();
    // The item badges are the footer's part players; only those already made.
    if (anim::Player* footer = getFooterPartPlayer())
        for (int i = 1; i <= 3; ++i)
            if (anim::CustomSprite* slot = footer->getPart("badge_item_badge_item_" + std::to_string(i)))
                if (anim::Player* badge = slot->getChildPlayer())
                    badge->clearPartShaders();
    // Cells without a piece are passed over, since a cell on the board can be empty.
    if (_board != nullptr)
        for (QuroCell* cell : _board->getCellList())
            if (QuroBase* piece = cell->getQuro())
                piece->clearShaders();
}

// Maps a material id to its drop animation, or to an empty string for an id that has none; the
// caller takes the empty string as nothing to show. In the two-digit ids the last digit picks the
// letter (1 a, 3 b, 2 c) and the first digit the number, so 21 gives "drop_a_2". Ids 101 and 102
// do not follow this pattern, and a new id needs its own row.
std::string MainWnd::gardenDropAnime(int materialId)
{
    static const struct {
        int materialId;
        const char* animation;
    } kDrops[] = { { 11, "drop_a_1" }, { 21, "drop_a_2" }, { 31, "drop_a_3" }, { 13, "drop_b_1" }, { 23, "drop_b_2" },
        { 33, "drop_b_3" }, { 12, "drop_c_1" }, { 22, "drop_c_2" }, { 32, "drop_c_3" }, { 101, "drop_f_1" },
        { 102, "drop_f_2" } };
    for (const auto& drop : kDrops)
        if (drop.materialId == materialId)
            return drop.animation;
    return {};
}

void MainWnd::reqGetDropGardeningMaterial(int x, int y)
{
    PlayScreenServices* services = PlayScreenServices::getInstance();
    if (services == nullptr)
        return;
    // The answer arrives later, possibly after the window has gone, so the callback checks this
    // before it uses any member.
    std::weak_ptr<BaseWnd*> alive = _alive;
    services->reqGetDropGardeningMaterialForMode([this, alive, x, y](HttpData* answer) {
        // No answer leaves the play's drop of an earlier request: nothing new dropped.
        if (answer == nullptr || alive.expired() || *alive.lock() == nullptr)
            return;
        // The answer itself is tested for null and not read further: the material and its count
        // come from GameData.
        const GameData* g = gameData();
        const int materialId = g != nullptr ? g->getDropMaterialId() : 0;
        const int count = g != nullptr ? g->getDropMaterialCount() : 0;
        const std::string drop = gardenDropAnime(materialId);
        // A drop needs a positive id, a positive count and a known animation. If one is missing,
        // neither the effect nor the sound is played.
        if (materialId <= 0 || count <= 0 || drop.empty())
            return;
        const std::string animation = "anm_eff_garden_drop/" + drop;
        // Missing art skips the picture alone; the sound below still plays.
        if (anim::Player* effect = makeEffectPlayer(animation)) {
            effect->setPosition(engine::Vec2(static_cast<float>(x), static_cast<float>(y)));
            _effectLayer->addChild(effect, 100);
            // The callback is set before play, and the removal is put off to the next frame
            // because the player is still running its own callback at this point.
            effect->setPlayEndCallback([this](anim::Player* ended) {
                ended->setPlayEndCallback(nullptr);
                CommonUtil::removeNextFrame(this, ended);
            });
            effect->play(animation, 1, 0);
        }
        if (PlayScreenServices* sounds = PlayScreenServices::getInstance())
            sounds->playSeOnChannel(153, true);
    });
}

// --- added moves and the mission cut-in ------------------------------------------------------------

void MainWnd::playMovePlus(int moves, const std::function<void()>& callback)
{
    playCutIn("anm_eff_move_plus/eff_move_plus", callback);
    // playCutIn may not have started this cut-in. Without the name check the digit cells would be
    // set on whatever other cut-in the player holds.
    if (_cutInPlayer == nullptr || _lastCutIn != "anm_eff_move_plus/eff_move_plus")
        return;
    // The overrides must follow playCutIn, since starting a play drops them. For 5 moves the white
    // and black parts take "ui_num_56_w_5" and "ui_num_56_b_5", so the number has to be one with a
    // cell of its own.
    _cutInPlayer->setPartCell("ui_num_w_dummy", "ui_num", "ui_num_56_w_" + std::to_string(moves));
    _cutInPlayer->setPartCell("ui_num_b_dummy", "ui_num", "ui_num_56_b_" + std::to_string(moves));
}

// Picks the animation and the dialog part that belong together. Without a boss the other two flags
// have no effect.
std::pair<std::string, std::string> MainWnd::missionDetailForm(bool boss, bool dinner, bool second)
{
    if (!boss)
        return { "anm_puzzle_mission/mission_normal", "dlg_puzzle_mission_normal_1" };
    // A boss stage by the dinner art and the second boss's offer.
    static const char* const kBossForms[2][2][2] = {
        { { "anm_puzzle_mission/mission_boss", "dlg_puzzle_mission_boss_1" },
            { "anm_puzzle_mission/mission_boss_2", "dlg_puzzle_mission_boss_2" } },
        { { "anm_puzzle_mission/mission_boss_di", "dlg_puzzle_mission_boss_di" },
            { "anm_puzzle_mission/mission_boss_2_di", "dlg_puzzle_mission_boss_2_di" } },
    };
    // The first index is dinner and the second is the second boss, so dinner without a second boss
    // reads [1][0], "mission_boss_di".
    const char* const* form = kBossForms[dinner ? 1 : 0][second ? 1 : 0];
    return { form[0], form[1] };
}

// Fills the named part of the running cut-in with one icon per mission that has one. The cut-in
// must already be playing, as the part is looked up in _cutInPlayer; if it is not found the call
// does nothing.
void MainWnd::setMissionDetailSlots(const std::string& holderPart)
{
    const GameData* g = gameData();
    if (g == nullptr || _cutInPlayer == nullptr || _cutInPlayer->getPart(holderPart) == nullptr)
        return;
    anim::Player* holder = _cutInPlayer->getPartPlayer(holderPart);
    if (holder == nullptr)
        return;
    // Icons added below become children of the holder, and with cascading opacity they fade
    // together with it.
    holder->setCascadeOpacityEnabled(true);
    // The hiding comes before the loop, so it cannot undo what the icon calls set up.
    CommonUtil::hidePartRange(holder, "sub_normal_%d", 1, 4);
    const auto& missions = g->getRule().getMissions();
    const int n = static_cast<int>(missions.size());
    // Each icon call gets the total n and its own index i. An entry that yields no icon still
    // keeps its index: with three missions and the second skipped, the others are placed as 0 and
    // 2 of 3.
    for (int i = 0; i < n; ++i) {
        const GameRule::MissionEntry& entry = *missions[static_cast<size_t>(i)];
        // The gimmickId decides both the piece to draw and the kind of slot: 11 and 21 use the
        // goal slot, which takes no count, while the other non-boss kinds use the normal slot with
        // entry.count.
        switch (entry.gimmickId) {
        case 1:
            CommonUtil::setMissionIcon(
                holder, "sub_normal_puzzle/sub_normal", n, i, Quro::create(entry.quroId), entry.count);
            break;
        case 11:
            CommonUtil::setMissionGoalIcon(holder, "sub_goal_puzzle/sub_goal", n, i, Quro::create(entry.quroId));
            break;
        case 21:
            CommonUtil::setMissionGoalIcon(
                holder, "sub_goal_puzzle/sub_goal", n, i, Quro::createWithGimmick(21, entry.quroId));
            break;
        case 10001:
        case 10002:
        case 10003:
        case 20000:
            CommonUtil::setMissionIcon(
                holder, "sub_normal_puzzle/sub_normal", n, i, Quro::createWithIds(entry.gimmickId, 0), entry.count);
            break;
        case kBossKind:
            // A boss that cannot be created is left out. Its icon takes the phase and neither n
            // nor i.
            if (QuroBoss* boss = QuroBoss::create(entry.bossId))
                CommonUtil::setMissionBossIcon(holder, boss, entry.phase);
            break;
        default:
            // Ids of 0 or below have no gimmick to create and get no icon.
            if (entry.gimmickId > 0)
                CommonUtil::setMissionIcon(
                    holder, "sub_normal_puzzle/sub_normal", n, i, QuroGimmick::create(entry.gimmickId), entry.count);
            break;
        }
    }
}
