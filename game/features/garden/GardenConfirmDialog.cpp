/*
 * Builds the dialog that confirms one step of a character's garden, showing its reward, the
 * materials it needs and those held. All the work happens in a single init pass: the master rows
 * are read first, the number of materials picks the layout, and the rest fills that layout's
 * parts. Two results, whether the prerequisite is met and whether the materials suffice, then
 * decide which buttons exist and which line of text is shown. The layout is found again through
 * the stored material count, so that count must be set before any lookup.
 */
#include "game/features/garden/GardenConfirmDialog.h"

#include "anim/Player.h"
#include "game/api/ClientState.h"
#include "game/api/GardeningInfo.h"
#include "game/api/PlayerData.h"
#include "game/api/QuroInfo.h"
#include "game/features/garden/GardenMainDialog.h"
#include "game/features/garden/GardenMaterials.h"
#include "game/ui/CommonUtil.h"
#include "game/ui/TextFormat.h"
#include "game/ui/UiRoles.h"

#include <array>

namespace {

// Indexed by colour number minus one, so colour 2 is "c" and colour 3 is "b". The order is not
// alphabetical and must not be sorted.
const char* const kSuffixes[] = { "a", "c", "b" };

} // namespace

GardenConfirmDialog* GardenConfirmDialog::create(int quroId, int lineNo, int stepNo)
{
    return makeDialogWith<GardenConfirmDialog>(
        [=](GardenConfirmDialog* dialog) { return dialog->initWithQuroData(quroId, lineNo, stepNo); });
}

std::string GardenConfirmDialog::layoutFor(int slotCount)
{
    // The smallest layout has two slots, so 0, 1 and 2 materials share it; the spare slots are
    // hidden during init.
    return slotCount >= 4 ? "confirm_resource_4" : slotCount == 3 ? "confirm_resource_3" : "confirm_resource_2";
}

anim::Player* GardenConfirmDialog::getLayoutPlayer()
{
    // Depends on materialSlotCount: before init has counted the materials, this would name the
    // two-slot layout whatever the group holds.
    return player != nullptr ? player->getPartPlayer(layoutFor(materialSlotCount)) : nullptr;
}

anim::CustomSprite* GardenConfirmDialog::getTutorialFocusPart(int type, int& sizeIndex)
{
    anim::Player* layout = getLayoutPlayer();
    // Only type 1002 has a target here. sizeIndex is written only when a part is looked up, so the
    // caller's value survives a null result.
    if (type != 1002 || layout == nullptr)
        return nullptr;
    sizeIndex = 2;
    return layout->getPart("button_common_ok_1");
}

bool GardenConfirmDialog::initWithQuroData(int quroId_, int lineNo_, int stepNo_)
{
    quroId = quroId_;
    lineNo = lineNo_;
    stepNo = stepNo_;
    const GardeningInfo* garden = GardeningInfo::getInstance();
    const QuroInfo* quros = QuroInfo::getInstance();
    const QuroMast* quro = quros != nullptr ? quros->getQuroMast(quroId) : nullptr;
    // Each lookup needs the one before it, so a missing garden, character or tree row all end as a
    // null row, and init fails before any of the dialog is built.
    const GardeningTreeMast* row
        = garden != nullptr && quro != nullptr ? garden->getTreeRow(quro->gardeningTreeId, lineNo, stepNo) : nullptr;
    if (row == nullptr)
        return false;
    const GardeningMaterialGroupMast* group = garden->getMaterialGroupMast(row->materialGroupId);
    std::array<std::pair<int, int>, 4> slots {};
    if (group != nullptr)
        slots = { { { group->useMaterialId1, group->useAmount1 }, { group->useMaterialId2, group->useAmount2 },
            { group->useMaterialId3, group->useAmount3 }, { group->useMaterialId4, group->useAmount4 } } };
    // NOTE: only the used slots are listed, wherever they stand in the group, so a group with a
    // gap shows (and counts) the same materials as the garden's own test.
    std::vector<std::pair<int, int>> used;
    // With material ids 5, 0, 7, 0 the list holds 5 and 7, so the count is 2 and they fill slots 1
    // and 2. A missing group leaves the list empty.
    for (const auto& slot : slots)
        if (slot.first > 0)
            used.push_back(slot);
    materialSlotCount = static_cast<int>(used.size());

    ClientState* state = ClientState::getInstance();
    const bool owned
        = state != nullptr && state->hasPlayerData() && state->getPlayerData()->getPlayerQuro(quroId) != nullptr;
    int preLine = 0, preStep = 0;
    // A step that has a predecessor needs that one gardened; a step without one needs only that
    // the character is owned.
    const bool prerequisite = GardeningInfo::getPrerequisite(lineNo, stepNo, preLine, preStep)
        ? garden->isGardened(quroId, preLine, preStep)
        : owned;
    if (!BaseDialog::init())
        return false;
    anim::Player* layout = getLayoutPlayer();
    if (layout == nullptr)
        return false;

    const int colour = garden->getColorIndex(group);
    // All nine marks are switched off first, so only those chosen below can show.
    for (const char* suffix : kSuffixes)
        for (const char* look : { "act_", "off_", "clear_" })
            layout->setPartVisible(std::string("ui_ga_mission_") + look + suffix, false);
    // The range test also guards the table index. Colour 2 with the prerequisite met shows act_c
    // and clear_c; any other number leaves every mark hidden.
    if (colour >= 1 && colour <= 3) {
        const std::string suffix = kSuffixes[colour - 1];
        layout->setPartVisible((prerequisite ? "ui_ga_mission_act_" : "ui_ga_mission_off_") + suffix, true);
        layout->setPartVisible("ui_ga_mission_clear_" + suffix, true);
    }

    for (const char* kind : { "gift_item", "gift_room", "limit-break", "scoreup" })
        layout->setPartVisible(std::string("set_ga_confirm_") + kind, false);
    engine::Texture2D* picture
        = uirole::iconServices() != nullptr ? uirole::iconServices()->getQuroTexture(quroId) : nullptr;
    switch (row->commodityId) {
    case GardeningInfo::kBackgroundCommodity:
        layout->setPartVisible("set_ga_confirm_gift_room", true);
        if (anim::Player* mark = layout->getPartPlayer("set_ga_confirm_gift_room"))
            if (engine::Texture2D* room = GardenScrollLayer::roomTexture(quroId))
                mark->replaceCellMapTexture("ui_dummy_ro", room);
        break;
    case GardeningInfo::kScoreUpCommodity:
        layout->setPartVisible("set_ga_confirm_scoreup", true);
        if (anim::Player* mark = layout->getPartPlayer("set_ga_confirm_scoreup")) {
            if (picture != nullptr)
                mark->replaceCellMapTexture("ch_dummy", picture);
            // Only the amounts 10 and 20 have a picture; any other amount shows neither.
            mark->setPartVisible("ui_ga_reward_score_10", row->amount == 10);
            mark->setPartVisible("ui_ga_reward_score_20", row->amount == 20);
        }
        break;
    case GardeningInfo::kLimitBreakCommodity:
        layout->setPartVisible("set_ga_confirm_limit-break", true);
        if (anim::Player* mark = layout->getPartPlayer("set_ga_confirm_limit-break"); mark != nullptr && picture)
            mark->replaceCellMapTexture("ch_dummy", picture);
        break;
    // Every commodity without a case of its own is shown as an ordinary gift, with its icon and
    // amount.
    default:
        layout->setPartVisible("set_ga_confirm_gift_item", true);
        if (anim::Player* mark = layout->getPartPlayer("set_ga_confirm_gift_item"))
            CommonUtil::setGiftIconWithAmount(
                mark->getPartPlayer("layout_set_gift_set_gift_3"), row->commodityId, row->amount, row->paramId);
        break;
    }

    bool enough = true;
    for (int n = 1; n <= materialSlotCount; ++n) {
        // Part names count from 1, the list from 0.
        const auto [materialId, amount] = used[static_cast<std::size_t>(n - 1)];
        const std::string required = uitext::format("set_ga_item_required_%d", { n });
        const std::string storage = uitext::format("set_ga_item_starage_%d", { n });
        const int held = garden::shownMaterialCount(materialId);
        for (const auto& [part, count, digits] :
            { std::tuple { required, amount, "num_3digit" }, std::tuple { storage, held, "num_4digit" } })
            if (anim::Player* item = layout->getPartPlayer(part)) {
                if (uirole::iconServices() != nullptr)
                    uirole::iconServices()->setGachaItemIcon(item, "ui_gifticon_dummy", materialId);
                CommonUtil::addNumberSprite(item->getPartPlayer(digits), count, 4);
            }
        // The badge is judged per slot, while enough stays true only if every slot passes: needing
        // 30 and holding 12 hides that badge and blocks the step whatever the other slots hold.
        // With no materials at all, enough remains true.
        layout->setPartVisible(uitext::format("ui_ga_badge_ok_s_%d", { n }), held >= amount);
        enough = enough && held >= amount;
    }
    // A layout holds at least two slots: those the group leaves unused show no stand-in material,
    // and a bed that uses none names no rows of materials.
    for (int n = materialSlotCount + 1; n <= 4; ++n)
        for (const char* part : { "set_ga_item_required_%d", "set_ga_item_starage_%d", "ui_ga_badge_ok_s_%d" })
            layout->setPartVisible(uitext::format(part, { n }), false);
    for (const char* words : { "ui_garden_txt_needed", "ui_garden_txt_held" })
        layout->setPartVisible(words, materialSlotCount > 0);

    // The OK button is made only when the step can be taken. Otherwise a single close button
    // replaces the pair, and it returns the same result as cancel.
    gardenable = prerequisite && enough;
    if (gardenable) {
        makeButtonWithResultCode(layout, "button_common_ok_1", RESULT_OK);
        makeButtonWithResultCode(layout, "button_common_cancel_1", RESULT_CANCEL);
        layout->setPartVisible("button_common_close2_2", false);
    } else {
        layout->setPartVisible("button_common_ok_1", false);
        layout->setPartVisible("button_common_cancel_1", false);
        makeButtonWithResultCode(layout, "button_common_close2_2", RESULT_CANCEL);
    }

    // Groups the rewards as the switch above does: backgrounds and ordinary items count as gifts,
    // while score and limit-break rewards belong to the character.
    const bool gift = row->commodityId != GardeningInfo::kScoreUpCommodity
        && row->commodityId != GardeningInfo::kLimitBreakCommodity;
    // The first obstacle wins, so a character that is not owned is reported as such even if
    // materials are short too. The confirming texts come up only when nothing stands in the way.
    verdict = !owned    ? "ui_garden_txt_ungained"
        : !prerequisite ? "ui_garden_txt_unqualified"
        : !enough       ? "ui_garden_txt_shortage"
        : gift          ? "ui_garden_txt_confirm_gift"
                        : "ui_garden_txt_confirm_ch";
    for (const char* text : { "ui_garden_txt_confirm_ch", "ui_garden_txt_confirm_gift", "ui_garden_txt_shortage",
             "ui_garden_txt_unqualified", "ui_garden_txt_ungained" })
        layout->setPartVisible(text, verdict == text);
    return true;
}
