/*
 * Builds the dialogs that show what a gardened bed gave a character. The two number dialogs share
 * initWithQuroId, which loads the values, opens the base dialog and writes the fields ending in
 * "_1"; each initWithGain then rewrites those that differed before the gain and fills the after
 * side. The room dialog sits directly on BaseDialog and repeats the ownership check for itself. A
 * character that is not owned or has no master row makes init fail, while a missing layout player
 * leaves the dialog open without its numbers or texts.
 */
#include "game/features/garden/GardeningResultDialogs.h"

#include "anim/CustomSprite.h"
#include "anim/HostServices.h"
#include "anim/Player.h"
#include "engine/core/CCLog.h"
#include "game/api/ClientState.h"
#include "game/api/PlayerData.h"
#include "game/api/QuroInfo.h"
#include "game/features/garden/GardenLookups.h"
#include "game/features/garden/GardenMainDialog.h"
#include "game/puzzle/Quro.h"
#include "game/ui/CommonUtil.h"

#include <algorithm>
#include <cstdint>

namespace {

constexpr int kNumberStyle = 6;
constexpr int kCapStyle = 4;
constexpr int kScoreSe = 100;
constexpr int kRoomSe = 152;
constexpr int kPieceAnime = 51;
const engine::Color3B kRoomNameColor { 118, 90, 67 };

using garden::quroMast;

// Null when there is no client state, when the player data has not arrived, or when the lookup
// finds no record; callers treat all of these as "not owned".
const PlayerQuroData* ownQuro(int quroId)
{
    ClientState* state = ClientState::getInstance();
    return state != nullptr && state->hasPlayerData() ? state->getPlayerData()->getPlayerQuro(quroId) : nullptr;
}

// Sums are made in 64 bits and brought back here, so a total past the int range sticks at the
// limit instead of wrapping to the other sign.
int clampWide(int64_t value)
{
    return static_cast<int>(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX));
}

void playSe(int id)
{
    if (anim::HostServices* host = anim::hostServices())
        host->playSe(id);
}

// A null layout player is let through, so the init methods can write their fields without testing
// the player first.
void number(anim::Player* r, const char* part, int value, int style = kNumberStyle)
{
    if (r != nullptr)
        CommonUtil::addNumberSpriteTo(r->getPartPlayer(part), value, style);
}

void hide(anim::Player* r, std::initializer_list<const char*> parts)
{
    if (r == nullptr)
        return;
    for (const char* part : parts)
        r->setPartVisible(part, false);
}

// The character waiting on the dialog's "ch_dummy".
void attachPiece(anim::Player* dialog, int quroId)
{
    if (dialog == nullptr)
        return;
    if (Quro* piece = Quro::create(quroId)) {
        piece->setupAnime(kPieceAnime, true, nullptr);
        CommonUtil::attachNodeToPart(dialog, "ch_dummy", piece);
    }
}

} // namespace

// --- the score dialogs' common part ---------------------------------------------------------------

void GardeningResultBaseDialog::getDialogButtons(std::vector<DialogButton>& entries) const
{
    entries.push_back({ nullptr, "button_common_close2_", RESULT_OK });
}

// Opening has a sound of its own; closing keeps the one BaseDialog plays.
void GardeningResultBaseDialog::playOpenCloseSe(bool isOpen)
{
    if (isOpen)
        playSe(kScoreSe);
    else
        BaseDialog::playOpenCloseSe(false);
}

anim::Player* GardeningResultBaseDialog::getResultPlayer()
{
    return player != nullptr ? player->getPartPlayer(getResultLayoutName()) : nullptr;
}

// Returns false with out untouched when the record or the master row is missing, so a caller never
// sees half-filled values.
bool GardeningResultBaseDialog::readValues(int quroId, Values& out)
{
    const PlayerQuroData* own = ownQuro(quroId);
    const QuroMast* mast = quroMast(quroId);
    if (own == nullptr || mast == nullptr)
        return false;
    out.level = own->level;
    out.addScore = own->addScore;
    // Level 1 has the base score alone and each further level adds one growth step: base 100,
    // growth 10 and level 5 give 100 + 10 * 4 = 140. An added score of 25 then makes the total
    // 165. The factor is widened before the multiplication so that the product cannot overflow an
    // int.
    out.levelScore = clampWide(int64_t { mast->baseScore } + int64_t { mast->growthScore } * (own->level - 1));
    out.totalScore = clampWide(int64_t { out.levelScore } + own->addScore);
    out.levelCap = clampWide(int64_t { mast->maxLv } + own->addLimitLevel);
    return true;
}

// The values are read before BaseDialog::init, so an unknown character fails before the dialog is
// set up. Derived dialogs rely on values being filled once this returns true.
bool GardeningResultBaseDialog::initWithQuroId(int id)
{
    quroId = id;
    if (!readValues(quroId, values)) {
        engine::log("GardeningResult: character %d is not owned or has no master row", quroId);
        return false;
    }
    if (!BaseDialog::init())
        return false;
    attachPiece(player, quroId);
    anim::Player* r = getResultPlayer();
    // Without the layout's player there is nowhere to write, but the dialog still opens and can be
    // closed, so this is not a failure.
    if (r == nullptr)
        return true;
    if (const QuroMast* mast = quroMast(quroId))
        CommonUtil::setTwoLineName(
            r->getPartPlayer("gacha_name_gacha_name_1"), mast->quroName, mast->productionName, "ui_dummy_systemfont_name1");
    number(r, "num_quro_level_1", values.level);
    number(r, "num_quro_level_max_1", values.levelCap);
    hide(r, { "num_quro_level_limit-break" });
    number(r, "num_quro_score_sum_1", values.totalScore);
    number(r, "num_quro_score_old_4digit_1", values.totalScore);
    // The total goes into both the plain and the "4digit" field, and hiding the plain one keeps
    // the two from showing over each other.
    hide(r, { "num_quro_score_sum_1" });
    number(r, "num_quro_score_org_1", values.levelScore);
    number(r, "num_quro_score_plus_1", values.addScore);
    return true;
}

// --- score up -------------------------------------------------------------------------------------

GardeningResultScoreUpDialog* GardeningResultScoreUpDialog::create(int quroId, int gain)
{
    return makeDialogWith<GardeningResultScoreUpDialog>(
        [=](GardeningResultScoreUpDialog* dialog) { return dialog->initWithGain(quroId, gain); });
}

// The base has just written the figures after the gain on both sides' shared "_1" fields; the
// lines below replace them with the older ones. A null r needs no test, as number and hide accept
// it.
bool GardeningResultScoreUpDialog::initWithGain(int id, int gain)
{
    if (!initWithQuroId(id))
        return false;
    anim::Player* r = getResultPlayer();
    // The gain is part of the added score, so it comes off both the total and the added part while
    // the level's own score stays. A total of 1650 with 400 added and a gain of 150 shows 1500 and
    // 250 before.
    const int before = clampWide(int64_t { values.totalScore } - gain);
    number(r, "num_quro_score_sum_1", before);
    number(r, "num_quro_score_old_4digit_1", before);
    hide(r, { "num_quro_score_sum_1" });
    number(r, "num_quro_score_org_1", values.levelScore);
    number(r, "num_quro_score_plus_1", clampWide(int64_t { values.addScore } - gain));
    number(r, "num_quro_level_2", values.level);
    hide(r, { "num_quro_level_new" });
    number(r, "num_quro_level_max_2", values.levelCap);
    hide(r, { "num_quro_level_max_new", "num_quro_level_limit-break_new" });
    number(r, "num_quro_score_after_4digit", values.totalScore);
    hide(r, { "num_quro_score_after", "num_quro_score_sum_2_4digit", "num_quro_score_sum_2" });
    number(r, "num_quro_score_org_2", values.levelScore);
    number(r, "num_quro_score_plus_2", values.addScore);
    number(r, "num_quro_score_plus_new", values.addScore);
    // The added score is what changed here, so the "new" field stays visible and the plain one is
    // hidden; the level cap dialog does the reverse.
    hide(r, { "num_quro_score_plus_2" });
    return true;
}

// Type 1001 points at the close button and sets sizeIndex; other types, or a dialog without its
// player, go to the base.
anim::CustomSprite* GardeningResultScoreUpDialog::getTutorialFocusPart(int type, int& sizeIndex)
{
    if (type != 1001 || player == nullptr)
        return BaseDialog::getTutorialFocusPart(type, sizeIndex);
    sizeIndex = 2;
    return player->getPart("button_common_close2_");
}

// --- level cap ------------------------------------------------------------------------------------

GardeningResultScoreLevelLimitBreakDialog* GardeningResultScoreLevelLimitBreakDialog::create(int quroId, int gain)
{
    return makeDialogWith<GardeningResultScoreLevelLimitBreakDialog>(
        [=](GardeningResultScoreLevelLimitBreakDialog* dialog) { return dialog->initWithGain(quroId, gain); });
}

// A raised cap leaves the scores alone, so the base's "_1" scores stand and the cap is the one
// field there to be rewritten.
bool GardeningResultScoreLevelLimitBreakDialog::initWithGain(int id, int gain)
{
    if (!initWithQuroId(id))
        return false;
    anim::Player* r = getResultPlayer();
    // With a cap of 55 after a gain of 5, this side shows 50 and "num_quro_level_after" shows 55.
    number(r, "num_quro_level_max_1", clampWide(int64_t { values.levelCap } - gain));
    hide(r, { "num_quro_level_limit-break" });
    number(r, "num_quro_level_2", values.level);
    hide(r, { "num_quro_level_new" });
    number(r, "num_quro_level_after", values.levelCap, kCapStyle);
    hide(r, { "num_quro_level_max_2", "num_quro_level_limit-break_new" });
    number(r, "num_quro_score_sum_2", values.totalScore);
    number(r, "num_quro_score_sum_2_4digit", values.totalScore);
    hide(r, { "num_quro_score_after", "num_quro_score_sum_2", "num_quro_score_after_4digit" });
    number(r, "num_quro_score_org_2", values.levelScore);
    number(r, "num_quro_score_plus_2", values.addScore);
    number(r, "num_quro_score_plus_new", values.addScore);
    hide(r, { "num_quro_score_plus_new" });
    return true;
}

// --- room background ------------------------------------------------------------------------------

GardeningResultGetRoomBgDialog* GardeningResultGetRoomBgDialog::create(int quroId, int roomId)
{
    return makeDialogWith<GardeningResultGetRoomBgDialog>(
        [=](GardeningResultGetRoomBgDialog* dialog) { return dialog->initWithRoom(quroId, roomId); });
}

void GardeningResultGetRoomBgDialog::getDialogButtons(std::vector<DialogButton>& entries) const
{
    entries.push_back({ nullptr, "button_common_close2_", RESULT_OK });
}

void GardeningResultGetRoomBgDialog::playOpenCloseSe(bool isOpen)
{
    if (isOpen)
        playSe(kRoomSe);
    else
        BaseDialog::playOpenCloseSe(false);
}

// The name comes from the character's master row and the picture from roomId, so the caller has to
// pass the room that belongs to this character.
bool GardeningResultGetRoomBgDialog::initWithRoom(int quroId, int roomId)
{
    const QuroMast* mast = quroMast(quroId);
    if (ownQuro(quroId) == nullptr || mast == nullptr) {
        engine::log("GardeningResult: character %d is not owned or has no master row", quroId);
        return false;
    }
    if (!BaseDialog::init())
        return false;
    attachPiece(player, quroId);
    anim::Player* r = player != nullptr ? player->getPartPlayer(getResultLayoutName()) : nullptr;
    if (r == nullptr)
        return true;
    // The name is shrunk to fit its part but never drawn above 26: a fitted size of 19 is used as
    // it is, one of 40 becomes 26. If the measuring part is absent, 26 is taken unmeasured.
    const int size = r->getPart("ui_dummy_systemfont_bg-name") != nullptr
        ? std::min(26, CommonUtil::getFitFontSizeForPart(r, mast->backgroundName, 26, "ui_dummy_systemfont_bg-name"))
        : 26;
    r->setPartLabel("systemfont_bg-name", mast->backgroundName, kRoomNameColor, 1, 1, static_cast<float>(size));
    // When the room has no texture the layout keeps the picture it came with.
    if (engine::Texture2D* room = GardenScrollLayer::roomTexture(roomId))
        r->replaceCellMapTexture("ui_dummy_ro", room);
    return true;
}
