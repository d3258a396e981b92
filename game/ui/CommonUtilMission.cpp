// Mission slots shown before and during a stage, and character pictures on cell maps. Board
// objects come from the board; what they are is asked of the icon services.
#include "game/ui/CommonUtil.h"

#include "anim/CustomSprite.h"
#include "anim/Player.h"
#include "game/ui/NumberSpriteCell.h"
#include "game/ui/UiRoles.h"

#include <cstdio>

namespace {

// Removal and naming in showSlotNumber both use this name; a cell hung under another name would
// not be found and would stay under the new one.
constexpr const char* kSlotNumber = "NumberSprite";

// Finds the player nested in one mission slot. Part names carry the mission count and a one-based
// index, so missionCount 3 with index 0 asks for "mission_sub_null_3_1". A null player or an
// absent part gives nullptr, which callers take as nothing to do.
anim::Player* missionSlot(anim::Player* player, int missionCount, int index)
{
    if (player == nullptr)
        return nullptr;
    char name[64];
    std::snprintf(name, sizeof(name), "mission_sub_null_%d_%d", missionCount, index + 1);
    return player->getPart(name) ? player->getPartPlayer(name) : nullptr;
}

// The count on "num_mission_1" in the mission number style; a cell left by an earlier call goes.
void showSlotNumber(anim::Player* slot, int number)
{
    anim::Player* host = slot->getPart("num_mission_1") ? slot->getPartPlayer("num_mission_1") : nullptr;
    if (host == nullptr)
        return;
    // The old cell goes before the new one is made, so when none can be made the slot shows no
    // number instead of an outdated one.
    host->removeChildByName(kSlotNumber, true);
    // Row 15 of the number styles is the mission one, with digit images chosen by digit count. The
    // cell comes back unnamed and unattached, hence the two steps below.
    NumberSpriteCell* cell = CommonUtil::makeNumberSpriteOfType(host, 15, number, 0);
    if (cell == nullptr)
        return;
    cell->setName(kSlotNumber);
    host->addChild(cell);
}

// Hangs the object on the part as "quro", its own cell hidden, fading with the slot.
void hangOnPart(anim::Player* slot, const char* part, engine::Node* object)
{
    anim::CustomSprite* sprite = slot->hidePartImageAndGetPart(part);
    if (sprite == nullptr || object == nullptr)
        return;
    // Opacity travels from parent to child only where cascading is on, so both the sprite between
    // slot and object and the object itself need it.
    sprite->setCascadeOpacityEnabled(true);
    // Removing and adding use the same child name, so repeated calls leave one object on the part.
    slot->removePartChildByName(part, "quro");
    slot->addChildToPart(part, object, 0, "quro");
    object->setCascadeOpacityEnabled(true);
}

// Shared by both change calls: takes off the object that hangOnPart left on "ch_dummy", plays the
// change animation and hangs the new picture on "ch_anm".
void changeSlot(anim::Player* slot, const char* animeKey, engine::Node* node)
{
    slot->removePartChildByName("ch_dummy", "quro");
    slot->hidePartImage("ch_dummy");
    slot->play(animeKey, 1, 0);
    slot->setPartVisible("ch_anm_mission_ch_sub_change_1", false);
    // The part is looked up after play, when the change animation is already set. Without a node
    // or without the part the animation still runs, with no new picture.
    if (node != nullptr && slot->getPart("ch_anm"))
        slot->addChildToPart("ch_anm", node, 0);
}

} // namespace

// Swaps the texture behind "ch_dummy" and leaves the part in place. Without a texture for the id,
// the earlier picture stays.
void CommonUtil::setQuroPicture(anim::Player* player, int quroId)
{
    uirole::IconServices* services = uirole::iconServices();
    if (player == nullptr || services == nullptr)
        return;
    if (engine::Texture2D* texture = services->getQuroTexture(quroId))
        player->replaceCellMapTexture("ch_dummy", texture);
}

// Fills one slot: starts its animation, hangs the board object and writes the count. The number
// goes on even when boardObject is null.
void CommonUtil::setMissionSubQuro(anim::Player* player, const std::string& animeName, int missionCount, int index,
    engine::Node* boardObject, int number)
{
    anim::Player* slot = missionSlot(player, missionCount, index);
    if (slot == nullptr)
        return;
    slot->play(animeName, 0, 0);
    slot->setCascadeOpacityEnabled(true);
    // The parent needs cascading too, or a fade started further up would stop before it reached
    // the slot.
    if (slot->getParent() != nullptr)
        slot->getParent()->setCascadeOpacityEnabled(true);
    uirole::IconServices* services = uirole::iconServices();
    // Without services or an object the answer is false, so the ordinary "ch_dummy" part is used.
    const bool large = services != nullptr && boardObject != nullptr && services->isLargeGimmick(boardObject);
    // hangOnPart hides only the image of the part it hangs on, here "gi_big_dummy", so the
    // ordinary placeholder has to be hidden separately.
    if (large)
        slot->hidePartImage("ch_dummy");
    hangOnPart(slot, large ? "gi_big_dummy" : "ch_dummy", boardObject);
    showSlotNumber(slot, number);
}

// The goal version of a slot: the same hanging step but no number, which setMissionSubGoalCount
// writes separately.
void CommonUtil::setMissionSubGoal(
    anim::Player* player, const std::string& animeName, int missionCount, int index, engine::Node* boardObject)
{
    anim::Player* slot = missionSlot(player, missionCount, index);
    if (slot == nullptr)
        return;
    slot->play(animeName, 1, 0);
    if (slot->getParent() != nullptr)
        slot->getParent()->setCascadeOpacityEnabled(true);
    if (slot->getPart("ch_dummy"))
        hangOnPart(slot, "ch_dummy", boardObject);
}

// The number is written after changeSlot, so "num_mission_1" is looked up once the change
// animation has been started.
void CommonUtil::changeMissionSubNormal(
    anim::Player* player, int missionCount, int index, engine::Node* node, int number)
{
    anim::Player* slot = missionSlot(player, missionCount, index);
    if (slot == nullptr)
        return;
    changeSlot(slot, "sub_normal/sub_normal_change", node);
    showSlotNumber(slot, number);
}

void CommonUtil::changeMissionSubGoal(anim::Player* player, int missionCount, int index, engine::Node* node)
{
    if (anim::Player* slot = missionSlot(player, missionCount, index))
        changeSlot(slot, "sub_goal/sub_goal_change", node);
}

// The boss hangs directly on the given player, not in a numbered slot. Size 1 picks
// "ui_dummy_boss"; every other size picks "ui_dummy_boss_2".
void CommonUtil::setMissionSubBoss(anim::Player* player, engine::Node* boss, int size)
{
    if (player == nullptr || boss == nullptr)
        return;
    if (uirole::IconServices* services = uirole::iconServices())
        services->playBossAnimation(boss);
    boss->setCascadeOpacityEnabled(true);
    const char* part = size == 1 ? "ui_dummy_boss" : "ui_dummy_boss_2";
    if (player->hidePartImageAndGetPart(part) != nullptr)
        player->addChildToPart(part, boss, 0);
}

// Rewrites the count alone; the slot's animation and hung object are left as they are.
void CommonUtil::setMissionSubGoalCount(anim::Player* player, int missionCount, int index, int number)
{
    if (anim::Player* slot = missionSlot(player, missionCount, index))
        showSlotNumber(slot, number);
}
