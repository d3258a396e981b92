/*
 * Builds the scrolling area list of the minimap and reports which row was tapped. The dialog turns
 * the map records of one type into a flat list of row values, kept in static storage together with
 * the map type, and the data source answers the table's questions about size, animation and
 * content from it. Both must be stored before the table asks. A tap on a row button stores the
 * row's value as the selected map id and closes the dialog, whose destructor empties the rows.
 */
#include "game/map/MinimapDialog.h"

#include "anim/Player.h"
#include "engine/core/CCLog.h"
#include "game/api/ClientState.h"
#include "game/api/DinnerInfo.h"
#include "game/api/EventInfo.h"
#include "game/api/MapInfo.h"
#include "game/api/PlayModeServices.h"
#include "game/api/PlayerData.h"
#include "game/map/MapRoles.h"
#include "game/master/MapMast.h"
#include "game/api/StageInfo.h"
#include "game/ui/CommonUtil.h"
#include "game/ui/ListDataSource.h"
#include "game/ui/ListLayer.h"
#include "game/ui/ScrollBarView.h"

#include <algorithm>
#include <iterator>
#include <new>

namespace {

// Dinner area ids follow this base; their pictures are numbered from 1.
constexpr int kDinnerMapBase = 100000;

bool isDojoHeld()
{
    const EventInfo* events = EventInfo::getInstance();
    return events != nullptr && events->getHeldEventDataByType(16, false) != nullptr;
}

// Null until player data is loaded; the rows of the normal map then show as locked and get no
// counts.
const PlayerData* loadedPlayerData()
{
    ClientState* state = ClientState::getInstance();
    return state != nullptr && state->hasPlayerData() ? state->getPlayerData() : nullptr;
}

void showCount(anim::Player* row, const char* part, int count)
{
    if (anim::Player* digits = row->getPartPlayer(part))
        CommonUtil::addNumberSprite(digits, count, 4);
}

} // namespace

std::vector<int>& MinimapMapIdDataSource::rows()
{
    static std::vector<int> values;
    return values;
}

// Read by rowAnime and setupCell to tell dinner rows from normal ones, so it has to match the type
// that rows() was built for.
int& MinimapMapIdDataSource::mapType()
{
    static int type = 0;
    return type;
}

// Walks the ids backwards so that the last area comes first, with a dot after every id except 1.
// For the normal map with ids 1, 2, 3 the result is -1, 0, 3, 0, 2, 0, 1; other types get no dojo
// row or dot in front.
std::vector<int> MinimapMapIdDataSource::makeRows(int type, const std::vector<int>& mapIds)
{
    std::vector<int> values;
    if (type == MapInfo::MAP_TYPE_NORMAL) {
        values.push_back(kDojoRow);
        values.push_back(kDotRow);
    }
    for (auto id = mapIds.rbegin(); id != mapIds.rend(); ++id) {
        values.push_back(*id);
        if (*id != 1)
            values.push_back(kDotRow);
    }
    return values;
}

// The scroll position in initWithMapType adds up these heights, so a change here also moves the
// area shown on opening.
float MinimapMapIdDataSource::rowHeight(int value)
{
    if (value == kDojoRow)
        return 120.0f;
    return value == kDotRow ? 20.0f : 100.0f;
}

// The order of the tests matters: dojo and dot are markers, not map ids, and must be sorted out
// before the value is looked up in the player data. Dinner rows share one animation whatever their
// progress.
std::string MinimapMapIdDataSource::rowAnime(int value)
{
    if (value == kDojoRow)
        return isDojoHeld() ? "set_minimap/set_area_dojo" : "set_minimap/set_area_dojo_reserve";
    if (value == kDotRow)
        return "set_minimap/set_dot";
    if (mapType() == MapInfo::MAP_TYPE_DINNER)
        return "set_minimap/set_area_dinner";
    const PlayerData* me = loadedPlayerData();
    if (me == nullptr || !me->isMapUnlocked(value))
        return "set_minimap/set_lock";
    return me->isMapAllFlagged(value) ? "set_minimap/set_area_high_2" : "set_minimap/set_area_normal";
}

engine::Size MinimapMapIdDataSource::tableCellSizeForIndex(TableView*, std::int64_t index)
{
    const std::vector<int>& values = rows();
    // An index outside the list is given the height of a dot instead of reading past the end.
    const int value = index >= 0 && index < static_cast<std::int64_t>(values.size()) ? values[index] : kDotRow;
    return engine::Size(kRowWidth, rowHeight(value));
}

engine::Size MinimapMapIdDataSource::cellSizeForTable(TableView*)
{
    // The height of the tallest row, the dojo entry; the real height of each row comes from
    // tableCellSizeForIndex.
    return engine::Size(kRowWidth, 120.0f);
}

std::int64_t MinimapMapIdDataSource::numberOfCellsInTableView(TableView*)
{
    return static_cast<std::int64_t>(rows().size());
}

std::string MinimapMapIdDataSource::getAnimeKey(std::int64_t index) const
{
    const std::vector<int>& values = rows();
    if (index < 0 || index >= static_cast<std::int64_t>(values.size()))
        return {};
    return rowAnime(values[index]);
}

// The same names are offered for every row, whatever its index. Each must also be listed in
// tableCellTouched, or a tap on it is ignored there.
void MinimapMapIdDataSource::getButtonNames(std::vector<const char*>& names, std::int64_t) const
{
    names.push_back("button_minimap_area");
    names.push_back("button_minimap_area_minimap_ar_1");
    names.push_back(isDojoHeld() ? "button_dojo_minimap" : "button_dojo_minimap_reserve");
}

void MinimapMapIdDataSource::setupCell(anim::Player* player, std::int64_t index)
{
    const std::vector<int>& values = rows();
    if (player == nullptr || index < 0 || index >= static_cast<std::int64_t>(values.size()))
        return;
    const int value = values[index];
    if (value == kDotRow)
        return;
    const bool dinner = mapType() == MapInfo::MAP_TYPE_DINNER;
    // Dinner pictures are numbered from 1, so the base is taken off: map id 100003 asks for
    // picture 3. Normal ids are used as they are.
    if (engine::Texture2D* picture
        = maprole::mapTextures().getAreaMissionTexture(dinner ? value - kDinnerMapBase : value, mapType()))
        player->replaceCellMapTexture("ui_mission", picture);
    if (dinner) {
        const DinnerInfo* info = DinnerInfo::getInstance();
        if (info == nullptr)
            return;
        int stages = 0;
        const int stars = info->getMapStarCount(value, &stages);
        // Complete means three stars for every stage: an area with 5 stages needs 15.
        // getMapStarCount also fills in the number of stages.
        player->setPartVisible("ui_minimap_dinner_base_comp", stars >= 3 * stages);
        showCount(player, "num_set_right_num_2digit_4", stars);
        player->setPartVisible("ui_badge_fin", info->isAreaMissionAllCleared(value));
        return;
    }
    const PlayerData* me = loadedPlayerData();
    if (me == nullptr || !me->isMapUnlocked(value))
        return;
    const StageInfo* stageInfo = StageInfo::getInstance();
    const int stages = stageInfo != nullptr ? static_cast<int>(stageInfo->getStageListByMapId(value).size()) : 0;
    const int c3 = me->countMapStagesWithFlags(value, 3);
    showCount(player, "num_set_right_num_2digit_1", c3);
    // The counts for 4 and 5 flags appear only once the count for 3 covers every stage. With 10
    // stages and counts of 10, 10 and 7, all three numbers are shown, the high mark is on and the
    // rainbow mark is off.
    if (c3 >= stages) {
        const int c4 = me->countMapStagesWithFlags(value, 4);
        const int c5 = me->countMapStagesWithFlags(value, 5);
        showCount(player, "num_set_right_num_2digit_2", c4);
        showCount(player, "num_set_right_num_2digit_3", c5);
        player->setPartVisible("ui_minimap_flagcomp_high", c4 >= stages);
        player->setPartVisible("ui_minimap_flagcomp_rainbow", c5 >= stages);
    }
    player->setPartVisible("ui_badge_fin", me->isAreaMissionAllCleared(value));
}

MinimapDialog* MinimapDialog::create(int mapType, int mapId)
{
    auto* dialog = new (std::nothrow) MinimapDialog();
    if (dialog == nullptr)
        return nullptr;
    // A dialog that fails to initialize is deleted directly, which is right only because
    // autorelease has not been called on it yet.
    if (!dialog->initWithMapType(mapType, mapId)) {
        delete dialog;
        return nullptr;
    }
    dialog->autorelease();
    return dialog;
}

MinimapDialog::~MinimapDialog()
{
    MinimapMapIdDataSource::rows().clear();
}

bool MinimapDialog::initWithMapType(int type, int mapId)
{
    _mapType = type;
    // Type and rows are stored ahead of the base init, so they are in place whenever the table
    // that belongs to it starts asking.
    MinimapMapIdDataSource::mapType() = type;
    std::vector<int> ids;
    if (const MapInfo* maps = MapInfo::getInstance())
        for (const MapMast* record : maps->getMapListByType(type))
            ids.push_back(record->mapId);
    MinimapMapIdDataSource::rows() = MinimapMapIdDataSource::makeRows(type, ids);

    if (!UiListBaseDialog::init())
        return false;
    // The handler is empty, so a tap on this part neither closes the dialog nor selects anything.
    if (player != nullptr)
        makeButton(player, "button_minimap_minimap_1", [](anim::CustomSprite*) {});
    if (tableView != nullptr) {
        tableView->setBounceable(false);
        tableView->reloadData();
        const std::vector<int>& values = MinimapMapIdDataSource::rows();
        // Adds up the heights of the rows above the wanted area. With areas 1 to 3 on the normal
        // map and mapId 2, that is 120 + 20 + 100 + 20 = 260, so y is the view height minus 380.
        // If mapId is not among the rows, the offset is left as it is.
        float above = 0.0f;
        for (size_t i = 0; i < values.size(); ++i) {
            if (values[i] == mapId) {
                float y = tableView->getViewSize().height - above - 120.0f;
                // Index 2 is the topmost area on the normal map, below the dojo and its dot: 140
                // above it, 120 and this 160 make y the view height minus 420.
                if (i == 2)
                    y -= 160.0f;
                tableView->setContentOffset(engine::Vec2(0.0f, y), false);
                break;
            }
            above += MinimapMapIdDataSource::rowHeight(values[i]);
        }
        scrollBar = ScrollBarView::create(tableView, 1);
    }
    if (player != nullptr) {
        // While the dinner map is closed there is nothing to switch to, so both buttons disappear,
        // the one for the normal map too.
        if (maprole::mapSession().isDinnerOpen()) {
            makeButtonWithResultCode(player, "button_minimap_normal", RESULT_GO_NORMAL_MAP);
            makeButtonWithResultCode(player, "button_minimap_dinner", RESULT_GO_DINNER_MAP);
        } else {
            player->setPartVisible("button_minimap_normal", false);
            player->setPartVisible("button_minimap_dinner", false);
        }
        if (anim::Player* list = player->getPartPlayer("minimap_minimap_1"))
            makeButtonWithResultCode(list, "button_minimap_minimap_close_1", RESULT_OK);
    }
    return true;
}

// Returns null without a player, which is why initWithMapType tests tableView before using it. The
// list goes into the nested minimap part, or into the player itself if that part is missing.
ListLayer* MinimapDialog::createTableView()
{
    if (player == nullptr)
        return nullptr;
    player->update(0);
    anim::Player* host = player->getPartPlayer("minimap_minimap_1");
    return UIBaseLayer::createTableView(
        this, new MinimapMapIdDataSource(), ListLayer::Direction::VERTICAL, host != nullptr ? host : player);
}

void MinimapDialog::tableCellTouched(engine::extension::TableView*, engine::extension::TableViewCell* cell)
{
    auto* row = dynamic_cast<ListViewCell*>(cell);
    if (!isActive() || row == nullptr)
        return;
    // Copied and then cleared, so that a later touch of the same cell can't be taken for a tap on
    // the old button.
    const std::string tapped = row->touchedPartName;
    row->touchedPartName.clear();
    const std::vector<int>& values = MinimapMapIdDataSource::rows();
    const std::int64_t index = row->getIdx();
    if (index < 0 || index >= static_cast<std::int64_t>(values.size()))
        return;
    static const char* const kRowButtons[] = { "button_minimap_area", "button_minimap_area_minimap_ar_1",
        "button_dojo_minimap", "button_dojo_minimap_reserve" };
    // Touches on a row outside its buttons end here and leave the dialog open.
    if (std::find(std::begin(kRowButtons), std::end(kRowButtons), tapped) == std::end(kRowButtons))
        return;
    // Stored before closing, so the choice is there when the result is handled. The dojo row
    // stores -1, which readers of the selected id must expect.
    if (MapInfo* maps = MapInfo::getInstance())
        maps->setSelectedMapId(values[index]);
    close(RESULT_GO_CHOSEN_AREA);
}
