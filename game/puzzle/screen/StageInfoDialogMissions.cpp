// The stage dialog's mission cells and the mission change before play: the goal rows show the
// characters the play will ask for. A cell whose part player is missing is skipped with its
// piece; a goal row without an appearing character keeps its plain piece. Until the change, a
// caption under the row says that its plain pieces stand for characters the play picks.
#include "anim/CustomSprite.h"
#include "anim/Player.h"
#include "anim/ResourceManager.h"
#include "engine/core/CCLog.h"
#include "game/api/ClientState.h"
#include "game/api/CraftInfo.h"
#include "game/api/GameData.h"
#include "game/api/PlayModeServices.h"
#include "game/api/StageInfo.h"
#include "game/master/StageMissionMast.h"
#include "game/puzzle/Quro.h"
#include "game/puzzle/QuroBoss.h"
#include "game/puzzle/gimmicks/QuroGimmick.h"
#include "game/puzzle/screen/PlayScreenServices.h"
#include "game/puzzle/screen/StageInfoDialog.h"
#include "game/ui/CommonUtil.h"

#include <cstdio>

namespace {

// Mission rows with this gimmick id are drawn through the boss node instead of a numbered cell, so
// they also skip the check that the cell exists.
constexpr int32_t kBossGimmick = 99999;
// Shown by initMissionCells when a plain piece was placed, and hidden by playSubGoalAppear once no
// plain piece is left.
constexpr const char* kPlainPieceCaption = "ui_txt_mission_any";

// Pads the id to five digits: 21 with the suffix "_di" gives "gi/gi_00021_di.abp". snprintf cuts a
// path that would not fit into the 64 bytes, terminator included.
std::string gimmickPath(int32_t id, const char* suffix = "")
{
    char path[64];
    std::snprintf(path, sizeof path, "gi/gi_%05d%s.abp", static_cast<int>(id), suffix);
    return path;
}

} // namespace

// Has to run before the gimmick or boss is created, as the callers here do, so that its animation
// data is already registered. The plain path goes on the list whatever addData returns, while the
// extra path is listed only after a non-empty result.
void StageInfoDialog::registerGimmickData(int32_t gimmickId)
{
    anim::ResourceManager* registry = anim::ResourceManager::getInstance();
    const std::string plain = gimmickPath(gimmickId);
    gimmickDataList.push_back(plain);
    (void)registry->addData(plain);
    ClientState* state = ClientState::getInstance();
    const GameData* game = state != nullptr ? state->getGameData() : nullptr;
    if (game == nullptr)
        return;
    // The event's and dinner's own art is listed only when it exists.
    std::string extra;
    // Event mode is asked first, so a game that reports both modes takes the event's art and not
    // the dinner's.
    if (game->isEventMode())
        extra = gimmickPath(gimmickId, ("_" + game->getEventId()).c_str());
    else if (game->isDinnerMode())
        extra = gimmickPath(gimmickId, "_di");
    if (!extra.empty() && !registry->addData(extra).empty())
        gimmickDataList.push_back(extra);
}

// Each row's gimmick id decides which kind of piece stands in its cell. Craft stages go to their
// own set-up, and dojo stages and boss stages of the sugoroku mode get no cells here. The pieces
// for ids 1, 11 and 21 are placeholders until playSubGoalAppear replaces them.
void StageInfoDialog::initMissionCells()
{
    if (isCraft() && contentPlayer != nullptr) {
        initCraftMissionCell();
        return;
    }
    if (isDojo() || isCraft() || contentPlayer == nullptr)
        return;
    if (isSugoroku() && bossStage)
        return;
    const MastList<StageMissionMast>* missions = ClientState::services()->getStageMissionMast(stageId);
    if (missions == nullptr)
        return;
    const int count = static_cast<int>(missions->size());
    const bool secondBoss = bossStage && ClientState::services()->isMapAllFlaggedForMode(stageId);
    bool plainPieces = false;
    for (int i = 0; i < count; ++i) {
        const StageMissionMast& row = *(*missions)[static_cast<size_t>(i)];
        // The art has a separate set of cells for each number of missions, and its numbering
        // starts at 1: the second of three missions stands in "mission_sub_null_3_2". The count
        // therefore includes every row, even those that draw nothing.
        const std::string cell = "mission_sub_null_" + std::to_string(count) + "_" + std::to_string(i + 1);
        if (row.gimmickId != kBossGimmick && contentPlayer->getPart(cell) == nullptr)
            continue;
        switch (row.gimmickId) {
        case -1:
            break;
        case 1:
            CommonUtil::setMissionCell(contentPlayer, "sub_normal/sub_normal", count, i, Quro::create(0), row.count);
            // Marks that a placeholder is on show; the caption after the loop depends on it. The
            // piece is made with character 0, and the real one comes from the appear list later.
            plainPieces = true;
            break;
        case 11:
            CommonUtil::setGoalMissionCell(contentPlayer, "sub_goal/sub_goal", count, i, Quro::create(0));
            CommonUtil::setMissionSubGoalCount(contentPlayer, count, i, row.count);
            plainPieces = true;
            break;
        case 21:
            CommonUtil::setGoalMissionCell(contentPlayer, "sub_goal/sub_goal", count, i, Quro::createWithIds(21, 0));
            CommonUtil::setMissionSubGoalCount(contentPlayer, count, i, row.count);
            plainPieces = true;
            break;
        case 10001:
        case 10002:
        case 10003:
        case 20000:
            CommonUtil::setMissionCell(
                contentPlayer, "sub_normal/sub_normal", count, i, Quro::createWithIds(row.gimmickId, 0), row.count);
            break;
        case kBossGimmick:
            // A later phase's boss comes only on a fully flagged map, as the play's rule has it.
            if (row.phase >= 2 && !secondBoss)
                break;
            registerGimmickData(kBossGimmick);
            if (QuroBoss* boss = QuroBoss::create(row.bossId))
                CommonUtil::setBossMissionNode(contentPlayer, boss, row.phase);
            break;
        default:
            registerGimmickData(row.gimmickId);
            if (QuroGimmick* gimmick = QuroGimmick::create(row.gimmickId))
                CommonUtil::setMissionCell(contentPlayer, "sub_normal/sub_normal", count, i, gimmick, row.count);
            break;
        }
    }
    contentPlayer->setPartVisible(kPlainPieceCaption, plainPieces);
}

// A craft stage aims at the chosen craft item: its gimmick stands in the cell, its picture beside.
void StageInfoDialog::initCraftMissionCell()
{
    const CraftInfo* craft = CraftInfo::getInstance();
    const int32_t gimmickId = craft != nullptr ? craft->getTargetGimmickId() : -1;
    if (GameData* game = GameData::getInstance())
        game->setCraftItemGimmickId(gimmickId);
    if (gimmickId != -1) {
        registerGimmickData(gimmickId);
        if (QuroGimmick* gimmick = QuroGimmick::create(gimmickId)) {
            // Lets an opacity set on the gimmick reach its child nodes, so that it fades as one
            // piece.
            gimmick->setCascadeOpacityEnabled(true);
            if (anim::CustomSprite* cell = contentPlayer->getPart("gimmick1"))
                cell->addChild(gimmick);
        }
    }
    // When no texture is loaded, the cell map keeps the one it has. The cells are set either way,
    // and without craft data the picture falls back to "ui_item1".
    if (PlayScreenServices* services = PlayScreenServices::getInstance())
        if (engine::Texture2D* texture = services->loadCraftItemTexture())
            contentPlayer->replaceCellMapTexture("ui_dummy_craft_it", texture);
    const std::string cell = "ui_item" + std::to_string(craft != nullptr ? craft->getSelectedCraftItemId() : 1);
    contentPlayer->setPartCell("ui_ev000_item1", "ui_dummy_craft_it", cell);
    contentPlayer->setPartCell("ui_ev000_item1_1", "ui_dummy_craft_it", cell);
}

// Swaps the placeholders for the characters in the stage's appear list. Returns true when at least
// one cell was changed; false also covers missing mission or stage data, in which case nothing on
// the dialog is touched.
bool StageInfoDialog::playSubGoalAppear()
{
    const MastList<StageMissionMast>* missions = ClientState::services()->getStageMissionMast(stageId);
    const StageInfo* stage = StageInfo::getInstance();
    if (missions == nullptr || stage == nullptr)
        return false;
    const std::vector<int32_t> appear = stage->getAppearQuroList();
    const int count = static_cast<int>(missions->size());
    bool changed = false;
    bool plainLeft = false;
    for (int i = 0; i < count; ++i) {
        // The appear list is read by mission row, not by a count of goal rows. If row 0 has
        // gimmick 10001 and row 1 has gimmick 11, row 1 takes appear[1] and appear[0] goes unused.
        const StageMissionMast& row = *(*missions)[static_cast<size_t>(i)];
        if (row.gimmickId != 1 && row.gimmickId != 11 && row.gimmickId != 21)
            continue;
        // The stage data should name a character for every goal row; without one the cell
        // keeps its plain piece.
        if (static_cast<size_t>(i) >= appear.size()) {
            engine::log(
                "stage dialog: no appearing character for mission row %d of stage %d", i, static_cast<int>(stageId));
            plainLeft = true;
            continue;
        }
        // Rows of gimmick 11 make the same kind of piece as rows of gimmick 1; they differ in the
        // cell that holds it. Gimmick 21 keeps its own id.
        Quro* piece = Quro::createWithIds(row.gimmickId == 21 ? 21 : 1, appear[static_cast<size_t>(i)]);
        if (piece == nullptr) {
            plainLeft = true;
            continue;
        }
        piece->setCascadeOpacityEnabled(true);
        // A goal cell takes its piece and its count in two calls, while the normal cell gets both
        // in one.
        if (row.gimmickId == 1)
            CommonUtil::changeMissionCell(contentPlayer, count, i, piece, row.count);
        else {
            CommonUtil::changeGoalMissionCell(contentPlayer, count, i, piece);
            CommonUtil::setMissionSubGoalCount(contentPlayer, count, i, row.count);
        }
        changed = true;
    }
    // One row that kept its plain piece is enough to leave the caption up, since its words still
    // apply to that row.
    if (contentPlayer != nullptr && !plainLeft)
        contentPlayer->setPartVisible(kPlainPieceCaption, false);
    // Stands after the loop so that the sound is asked for once, however many cells were changed.
    if (changed)
        if (PlayScreenServices* services = PlayScreenServices::getInstance())
            services->playSe(65);
    return changed;
}
