/*
 * Shows the held materials and a list of the beds that can be gardened now, across the characters
 * the player owns. buildReadyBeds fills one vector shared by the whole file; the data source, the
 * touch handler and the tutorial check read it by index. After a rebuild the table must be
 * reloaded, or its rows no longer match the vector, and refresh does both in that order. A tap on
 * a row's button sends an event with the character, line and step of its bed.
 */
#include "game/features/garden/GardenStrageDialog.h"

#include "anim/CustomSprite.h"
#include "anim/Player.h"
#include "engine/core/CCLog.h"
#include "engine/text/CCLabel.h"
#include "game/api/ClientState.h"
#include "game/api/CommodityInfo.h"
#include "game/api/GameInfo.h"
#include "game/api/GardeningInfo.h"
#include "game/api/PlayerData.h"
#include "game/api/QuroInfo.h"
#include "game/api/TutorialInfo.h"
#include "game/features/garden/GardenLookups.h"
#include "game/features/garden/GardenMainDialog.h"
#include "game/features/garden/GardenMaterials.h"
#include "game/map/MapBaseWnd.h"
#include "game/ui/CommonUtil.h"
#include "game/ui/EventManager.h"
#include "game/ui/FeatureDirectory.h"
#include "game/ui/ListLayer.h"
#include "game/ui/ListTouch.h"
#include "game/ui/ScrollBarView.h"
#include "game/ui/TextFormat.h"
#include "game/ui/UiRoles.h"

#include <algorithm>

namespace {

// The tutorial whose start closes this dialog. It is not garden::kGardenTutorial, 401, which the
// dialog starts itself.
constexpr int kGardenStartTutorial = 501;
constexpr int kCountNumberStyle = 4;
using garden::kHelpPage;
constexpr int32_t kMedalCommodity = 1501;
constexpr int32_t kIconCommodity = 1502;
const engine::Color3B kRewardColour { 124, 97, 74 };
const char* const kRoomParts[] = { "reward_icon_room", "ui_ga_icon_room_base", "ro_0000_b", "ro_0000_f" };

// The single list behind the dialog and its rows. A rebuild clears it, so no pointer or reference
// to an entry may be kept across one.
std::vector<GardenReadyBed>& ready()
{
    static std::vector<GardenReadyBed> beds;
    return beds;
}

using garden::tutorialCleared;

// Null for an index outside the present list; the pointer holds only until the next rebuild.
const GardenReadyBed* bedAt(std::int64_t index)
{
    return index >= 0 && index < static_cast<std::int64_t>(ready().size()) ? &ready()[static_cast<std::size_t>(index)]
                                                                           : nullptr;
}

void showMaterial(anim::Player* slot, int materialId, int count, const char* digits)
{
    if (slot == nullptr)
        return;
    // Without icon services the number is still drawn, over the icon the layout already has.
    if (uirole::iconServices() != nullptr)
        uirole::iconServices()->setGachaItemIcon(slot, "ui_gifticon_dummy", materialId);
    CommonUtil::addNumberSprite(slot->getPartPlayer(digits), count, kCountNumberStyle);
}

} // namespace

// --- the rows -----------------------------------------------------------------------------------

std::int64_t GardeningQuroDataSource::numberOfCellsInTableView(TableView*)
{
    return static_cast<std::int64_t>(ready().size());
}

std::string GardeningQuroDataSource::rewardText(int quroId, const GardeningTreeMast& row)
{
    const CommodityInfo* commodities = CommodityInfo::getInstance();
    const CommodityMast* commodity = commodities != nullptr ? commodities->getCommodityMast(row.commodityId) : nullptr;
    // Without the commodity's row the text is empty. From here on the commodity's own name is the
    // fallback for a missing character or title.
    if (commodity == nullptr)
        return {};
    switch (row.commodityId) {
    case GardeningInfo::kBackgroundCommodity: {
        const QuroInfo* quros = QuroInfo::getInstance();
        const QuroMast* quro = quros != nullptr ? quros->getQuroMast(quroId) : nullptr;
        return quro != nullptr ? quro->backgroundName : commodity->name;
    }
    case kMedalCommodity: {
        const GameInfo* game = GameInfo::getInstance();
        const TitleMast* title = game != nullptr ? game->findTitleMast(row.paramId) : nullptr;
        return title != nullptr ? title->titleName : commodity->name;
    }
    case kIconCommodity:
        return commodity->name;
    default:
        // Only these carry the amount: an amount of 3 adds " +3" to the name. Rooms, titles and
        // icons are shown by name alone.
        return uitext::format("%s +%d", { commodity->name, row.amount });
    }
}

void GardeningQuroDataSource::setupCell(anim::Player* cell, std::int64_t index)
{
    const GardenReadyBed* bed = bedAt(index);
    if (cell == nullptr || bed == nullptr)
        return;
    if (uirole::iconServices() != nullptr)
        if (engine::Texture2D* picture = uirole::iconServices()->getQuroTexture(bed->quroId))
            cell->replaceCellMapTexture("ch_dummy", picture);
    const GardeningTreeMast& row = *bed->row;
    // Table cells are reused, so each part is set to shown or hidden outright; a part left alone
    // could keep the look of an earlier row.
    cell->setPartVisible("ui_ga_icon_limit-break", row.commodityId == GardeningInfo::kLimitBreakCommodity);
    cell->setPartVisible("ui_ga_icon_scoreup", row.commodityId == GardeningInfo::kScoreUpCommodity);
    const bool room = row.commodityId == GardeningInfo::kBackgroundCommodity;
    for (const char* part : kRoomParts)
        cell->setPartVisible(part, room);
    if (room)
        if (engine::Texture2D* picture = GardenScrollLayer::roomTexture(bed->quroId))
            cell->replaceCellMapTexture("ui_dummy_ro", picture);
    // Gift means none of the three kinds with an icon of their own, so exactly one kind of icon is
    // shown in a row.
    const bool gift = !room && row.commodityId != GardeningInfo::kLimitBreakCommodity
        && row.commodityId != GardeningInfo::kScoreUpCommodity;
    cell->setPartVisible("ui_gifticon_ruby", gift);
    if (gift)
        CommonUtil::setRewardIcon(cell, "ui_gifticon_ruby", row.commodityId, row.paramId, false, false, false);

    if (anim::CustomSprite* part = cell->getPart("systemfont_reward")) {
        // Takes away the label of an earlier fill, found by the name given below; without this,
        // texts would pile up in a reused cell.
        part->removeChildByName("reward", true);
        engine::Label* label
            = CommonUtil::createLabel(rewardText(bed->quroId, row), engine::Vec2(0.0f, 0.5f), kRewardColour, 28);
        if (label != nullptr) {
            label->setName("reward");
            part->addChild(label);
        }
    }
    const GardeningMaterialGroupMast& group = *bed->group;
    // Puts the four pairs of fields in order so that the loop can match them to the parts: n = 2
    // fills "layout_set_ga_required_2" from useMaterialId2 and useAmount2. A slot with an id below
    // 1 is hidden.
    const std::pair<int32_t, int32_t> slots[]
        = { { group.useMaterialId1, group.useAmount1 }, { group.useMaterialId2, group.useAmount2 },
              { group.useMaterialId3, group.useAmount3 }, { group.useMaterialId4, group.useAmount4 } };
    for (int n = 1; n <= 4; ++n) {
        const auto [materialId, amount] = slots[n - 1];
        const std::string part = uitext::format("layout_set_ga_required_%d", { n });
        cell->setPartVisible(part, materialId >= 1);
        if (materialId >= 1)
            showMaterial(cell->getPartPlayer(part), materialId, amount, "num_3digit");
    }
}

// --- the ready list -----------------------------------------------------------------------------

const std::vector<GardenReadyBed>& GardenStrageDialog::readyBeds()
{
    return ready();
}

void GardenStrageDialog::buildReadyBeds()
{
    std::vector<GardenReadyBed>& beds = ready();
    // Cleared before the checks, so that missing state leaves an empty list rather than an old
    // one.
    beds.clear();
    const GardeningInfo* garden = GardeningInfo::getInstance();
    const QuroInfo* quros = QuroInfo::getInstance();
    ClientState* state = ClientState::getInstance();
    if (garden == nullptr || quros == nullptr || state == nullptr || !state->hasPlayerData())
        return;
    const PlayerData* me = state->getPlayerData();
    std::vector<const QuroMast*> owned;
    for (const auto& [quroId, quro] : quros->quroMastMap)
        if (me->getPlayerQuro(quroId) != nullptr)
            owned.push_back(quro.get());
    // Stable, so characters with the same dispOrder keep the order they have in quroMastMap.
    std::stable_sort(
        owned.begin(), owned.end(), [](const QuroMast* a, const QuroMast* b) { return a->dispOrder < b->dispOrder; });
    for (const QuroMast* quro : owned)
        for (int line = 1; line <= GardeningInfo::GARDEN_LINE_COUNT; ++line)
            for (int step = 1; step <= GardeningInfo::GARDEN_STEP_COUNT; ++step) {
                const GardeningTreeMast* row = garden->getTreeRow(quro->gardeningTreeId, line, step);
                // Ownership can be passed as true, because only owned characters reach this loop.
                if (row == nullptr || !garden->isBedOpen(quro->quroId, line, step, true))
                    continue;
                const GardeningMaterialGroupMast* group = garden->getMaterialGroupMast(row->materialGroupId);
                // The tutorial's grants count towards the cost, so a bed may be listed that the
                // stored materials alone do not cover. Each bed is judged by itself: two beds in
                // the list may rely on the same materials.
                if (group == nullptr || !garden->canAffordWith(row, garden::tutorialGrants(*group)))
                    continue;
                // The entry points to the master rows and does not copy them, so they must outlive
                // the list.
                beds.push_back({ quro->quroId, row, group });
            }
}

// --- the dialog ---------------------------------------------------------------------------------

const std::vector<std::pair<const char*, int>>& GardenStrageDialog::panelSlots()
{
    // Ties each part of the panel to a material id. The letters do not follow the ids: the b parts
    // show 13, 23 and 33, the c parts 12, 22 and 32.
    static const std::vector<std::pair<const char*, int>> slots { { "set_item_a_1", 11 }, { "set_item_a_2", 21 },
        { "set_item_a_3", 31 }, { "set_item_b_1", 13 }, { "set_item_b_2", 23 }, { "set_item_b_3", 33 },
        { "set_item_c_1", 12 }, { "set_item_c_2", 22 }, { "set_item_c_3", 32 }, { "set_item_f_1", 101 },
        { "set_item_f_2", 102 } };
    return slots;
}

GardenStrageDialog::~GardenStrageDialog()
{
    // The list outlives the dialog, so it is emptied here and keeps no pointers to master rows.
    ready().clear();
}

void GardenStrageDialog::getDialogButtons(std::vector<DialogButton>& entries) const
{
    entries.push_back({ nullptr, "button_common_close2_2", RESULT_CANCEL });
}

bool GardenStrageDialog::init()
{
    // Has to come before the base init, so that the table made there finds its rows.
    buildReadyBeds();
    if (!UiListBaseDialog::init())
        return false;
    if (tableView != nullptr)
        scrollBar = ScrollBarView::create(tableView, 2);
    makeButton(player, "button_common_info", [this](anim::CustomSprite*) {
        engine::ValueMap args { { "page", engine::Value(kHelpPage) } };
        BaseDialog* help = createFeatureDialog("OptionTutorialIndexDialog", args);
        if (help == nullptr) {
            engine::log("GardenStrageDialog: no help index; the storage stays as it is");
            return;
        }
        openDialogOnTop(help, nullptr);
    });
    refresh(true);
    eventManager.addListenerWithFlag(
        "event_GardeningResult", [this](engine::EventCustom*) { refresh(false); }, false);
    eventManager.addListenerWithFlag(
        "event_TutorialStart",
        [this](engine::EventCustom* event) {
            // The event's data is read as the tutorial's id; an event without data, or with
            // another id, leaves the dialog open.
            const auto* started = static_cast<const engine::Value*>(event->getUserData());
            if (started != nullptr && started->asInt() == kGardenStartTutorial)
                close(RESULT_OK);
        },
        false);
    // The garden tutorial's grants end once it is cleared, so the panel is counted again along
    // with the list.
    eventManager.addListenerWithFlag(
        "event_TutorialCompleted", [this](engine::EventCustom*) { refresh(true); }, false);
    return true;
}

void GardenStrageDialog::refresh(bool withPanel)
{
    // The list comes first because the empty text and the table both read it; the scroll bar comes
    // last, after the table has its new rows.
    buildReadyBeds();
    if (withPanel)
        fillPanel();
    if (anim::Player* list = player != nullptr ? player->getPartPlayer("garden_list") : nullptr)
        list->setPartVisible("ui_garden_txt_list-empty", ready().empty());
    if (tableView != nullptr)
        tableView->reloadData();
    refreshScrollBar();
}

void GardenStrageDialog::fillPanel()
{
    anim::Player* panel = player != nullptr ? player->getPartPlayer("garden_strage") : nullptr;
    if (panel == nullptr)
        return;
    // shownMaterialCount includes the tutorial's grants, so the panel agrees with the beds listed
    // as ready.
    for (const auto& [part, materialId] : panelSlots())
        showMaterial(panel->getPartPlayer(part), materialId, garden::shownMaterialCount(materialId), "num_4digit");
}

ListLayer* GardenStrageDialog::createTableView()
{
    anim::Player* list = player != nullptr ? player->getPartPlayer("garden_list") : nullptr;
    if (list == nullptr) {
        engine::log("GardenStrageDialog: no list part");
        return nullptr;
    }
    // The list part's anchor and area stand once it has drawn its frame.
    list->update(0);
    return UIBaseLayer::createTableView(this, new GardeningQuroDataSource(), ListLayer::Direction::VERTICAL, list);
}

void GardenStrageDialog::tableCellTouched(engine::extension::TableView*, engine::extension::TableViewCell* cell)
{
    std::int64_t index = 0;
    std::string part;
    if (!takeTouchedRow(cell, static_cast<std::int64_t>(ready().size()), index, part))
        return;
    // Until the garden tutorial is cleared only the first row answers, the one
    // getTutorialFocusPart points at.
    if (index != 0 && !tutorialCleared(garden::kGardenTutorial))
        return;
    // Touches on the rest of the row do nothing.
    if (part != "buttongarden_l_check")
        return;
    const GardenReadyBed& bed = ready()[static_cast<std::size_t>(index)];
    EventManager::dispatchOpenGardenMainEvent(bed.quroId, bed.row->lineNo, bed.row->stepNo);
}

void GardenStrageDialog::opened()
{
    UiListBaseDialog::opened();
    // The tutorial starts only when it can run; without its row it is not due and the storage
    // stays touchable.
    if (ready().empty() || ready().front().row->commodityId != GardeningInfo::kScoreUpCommodity
        || !MapBaseWnd::isTutorialDue(garden::kGardenTutorial))
        return;
    setActive(false);
    // Holds the list still, so that the first row cannot be dragged away from where the tutorial
    // points.
    if (tableView != nullptr)
        tableView->touchMoveEnabled = false;
    startTutorial(garden::kGardenTutorial);
}

anim::CustomSprite* GardenStrageDialog::getTutorialFocusPart(int type, int& sizeIndex)
{
    if (type != kFocusFirstCheck)
        return nullptr;
    // There may be no first cell, as with an empty list; sizeIndex is set only when there is one.
    anim::Player* first = getCellPlayer(0);
    if (first == nullptr)
        return nullptr;
    sizeIndex = 2;
    return first->getPart("buttongarden_l_check");
}
