/*
 * Turns the dinner event's tables into map pages on demand and takes them down again. Setup first
 * lays out the area records, then decides where the player's and friends' icons belong, and only
 * then builds the page in focus with its neighbours, because building a page reads all of these.
 * After that, scrolling saves the offset and lets MapWnd call makeArea and releaseArea through the
 * page hooks, so what one attaches the other has to take off. areaRecords keeps its keys when a
 * page goes, areaNodes loses the entry, and the bags stay in their table to be attached again.
 */
#include "game/map/MapWndDinner.h"

#include "anim/CustomSprite.h"
#include "anim/Player.h"
#include "anim/ResourceManager.h"
#include "engine/core/CCFileUtils.h"
#include "engine/core/CCLog.h"
#include "engine/director/CCDirector.h"
#include "engine/platform/CCGLView.h"
#include "engine/scene/CCSprite.h"
#include "game/api/ClientState.h"
#include "game/api/DinnerInfo.h"
#include "game/api/GameData.h"
#include "game/api/MapInfo.h"
#include "game/api/PlayerData.h"
#include "game/map/MapBagButton.h"
#include "game/map/MapRoles.h"
#include "game/map/MapWndNormal.h"
#include "game/master/DinnerStageMast.h"
#include "game/master/MapMast.h"
#include "game/ui/BaseDialog.h"
#include "game/ui/EventManager.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

// The format must take exactly one int. The buffer holds 47 characters and the terminator;
// snprintf cuts a longer result short instead of overrunning it.
std::string formatted(const char* format, int value)
{
    char text[48];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

// Without dinner data this gives 0, which is below all dinner ids, so makeArea then treats each
// dinner area as locked.
int lastUnlockedArea()
{
    const DinnerInfo* dinner = DinnerInfo::getInstance();
    return dinner != nullptr ? dinner->getLastUnlockedMapId() : 0;
}

// Page 0 and the end page keep their ids; dinner areas are 100000 + page.
int pageToArea(int page)
{
    return page == MapWndDinner::kStartArea || page == MapWndDinner::kEndArea ? page : MapWndDinner::kAreaBase + page;
}

} // namespace

MapWndDinner* MapWndDinner::create(ECreateCode code)
{
    return makeDialogWith<MapWndDinner>([code](MapWndDinner* window) { return window->initWithCode(code); });
}

MapWndDinner::~MapWndDinner()
{
    // A window closed with 601 leaves the area mission pictures to the map that follows.
    if (static_cast<int>(getCloseResult()) != 601)
        maprole::mapTextures().releaseAreaMissionTextures();
    // The loop runs over a copy, so a change to builtAreas during a release cannot invalidate the
    // iteration.
    const std::vector<int> built = builtAreas;
    for (int area : built)
        releaseArea(area);
    for (auto& [stageId, bag] : bags)
        if (anim::Player* bagPlayer = bag->getPlayer())
            bagPlayer->removeFromParent();
    bags.clear();
}

// Scans the whole stage table on each call. The pointers still belong to DinnerInfo's rows, so use
// them at once and do not keep them across a reload of the table.
std::vector<const DinnerStageMast*> MapWndDinner::stagesOfArea(int area)
{
    std::vector<const DinnerStageMast*> stages;
    const DinnerInfo* dinner = DinnerInfo::getInstance();
    if (dinner == nullptr)
        return stages;
    for (const auto& [stageId, row] : dinner->dinnerStageMastMap)
        if (row->mapId == area)
            stages.push_back(row.get());
    return stages;
}

// The 0 for a missing row has the same value as kStartArea. setUpMap reads it as "no area", and
// makeArea returns for the start page before it compares with myIconMapId, so the two are not
// mixed up there.
int MapWndDinner::areaOfStage(int stageId)
{
    const DinnerInfo* dinner = DinnerInfo::getInstance();
    const DinnerStageMast* row = dinner != nullptr ? dinner->dinnerStageMastMap.find(stageId) : nullptr;
    return row != nullptr ? row->mapId : 0;
}

// Newest means the highest id, not the latest in time, so the order of the records does not
// matter: cleared stages 7 and 3 with an uncleared 8 give 7.
int MapWndDinner::newestClearedStage()
{
    const DinnerInfo* dinner = DinnerInfo::getInstance();
    int newest = 0;
    if (dinner != nullptr)
        for (const DinnerStageRecord& record : dinner->getStageRecords())
            if (record.isClear != 0)
                newest = std::max(newest, record.stageId);
    return newest;
}

bool MapWndDinner::isAreaAllStarCleared(int area)
{
    const DinnerInfo* dinner = DinnerInfo::getInstance();
    // The emptiness check is needed because all_of over no stages would answer true.
    const std::vector<const DinnerStageMast*> stages = stagesOfArea(area);
    if (dinner == nullptr || stages.empty())
        return false;
    return std::all_of(stages.begin(), stages.end(),
        [dinner](const DinnerStageMast* row) { return dinner->getClearedStarCount(row->stageId) >= 3; });
}

bool MapWndDinner::initWithCode(ECreateCode code)
{
    initPlayerWithLayout("ma_common", "anm_layout_fade", "layout_fade");
    if (GameData* game = GameData::getInstance())
        game->setEventId("");
    // The listeners, the scroll view and the pages come only after the base has succeeded; a
    // failure here leaves none of them behind.
    if (!MapBaseWnd::initWithCode(code))
        return false;

    setUpAreaMapMenus();
    dispOtomoMission(true, false);

    eventManager.addResultNextButtonEventListener([this](int area) { dispUnlockDialog(area); });
    eventManager.addListenerWithFlag(
        "event_moveCraftMap", [this](engine::EventCustom*) { close(RESULT_GO_CRAFT_MAP_1); }, false);
    // Once a second the bags are brought up to date and the minimap button is reconsidered. This
    // listener only ever shows the button: it appears when the last unlocked normal area reaches 2
    // and is not hidden again here.
    eventManager.addListenerWithFlag(
        "event_UpdateTime1Sec",
        [this](engine::EventCustom*) {
            for (auto& [stageId, bag] : bags)
                bag->update();
            const PlayerData* me = ClientState::getInstance() != nullptr && ClientState::getInstance()->hasPlayerData()
                ? ClientState::getInstance()->getPlayerData()
                : nullptr;
            if (minimapButton != nullptr && !minimapButton->isVisible() && me != nullptr
                && me->getLastUnlockedNormalMapId() > 1)
                minimapButton->setVisible(true);
        },
        false);
    eventManager.addListenerWithFlag(
        "event_UpdateAreaMission", [this](engine::EventCustom*) { refreshAreaMissionButton(); }, false);

    scrollView = createMapScrollView();
    // The scroll view takes the place of the layout part's image, so it follows that part of the
    // layout. Without the part it hangs directly on the window.
    if (scrollView != nullptr) {
        if (player != nullptr && player->getPart(layoutPartName) != nullptr) {
            player->hidePartImage(layoutPartName);
            player->addChildToPart(layoutPartName, scrollView, 0);
        } else {
            addChild(scrollView, 0);
        }
    }
    setUpMap();
    initButton();
    initMapScrollPosition();
    return true;
}

// Accepts a dinner id or a plain page number. With pages 1334 high, area 100001 is page 1 and lies
// at 1334 - 934 = 400, and area 100002 lies at 1734.
float MapWndDinner::getAreaPositionY(int area)
{
    const int page = area >= kAreaBase ? area - kAreaBase : area;
    return static_cast<float>(page) * kAreaPageHeight - 934.0f;
}

// Knows only the rows returned by layOutAreaPages, so it is meaningful only after setUpMap has
// filled mapRecords.
bool MapWndDinner::hasMapRecord(int area) const
{
    return std::any_of(mapRecords.begin(), mapRecords.end(), [area](const MapMast* r) { return r->mapId == area; });
}

void MapWndDinner::setUpMap()
{
    // The old records are dropped before layOutAreaPages fills them anew, since makeArea refuses
    // an area without a record. The icon places are settled next, because makeArea compares each
    // area with myIconMapId and shows the friends of the page it has just made.
    areaRecords.clear();
    areaNodes.clear();
    mapRecords = layOutAreaPages();
    placeOwnIcon();
    makeFriendIconData(nullptr);

    // While this is set, getStageButtonKind may report stages as still locked; pages built later
    // by scrolling no longer get that treatment.
    building = true;
    const GameData* game = GameData::getInstance();
    const int focus = game != nullptr ? game->getDinnerStageId() : 0;
    const int area = areaOfStage(focus);
    builtAreas.clear();
    std::vector<int> first;
    // The focused stage's area is built with one page on either side. A missing neighbour is
    // replaced by the start or end page: for 100001, id 100000 has no row, so page 0 is taken.
    // Without a usable focus only the start and end pages are built.
    if (area == 0 || !hasMapRecord(area)) {
        first = { kStartArea, kEndArea };
    } else {
        first.push_back(hasMapRecord(area - 1) ? area - 1 : kStartArea);
        first.push_back(area);
        first.push_back(hasMapRecord(area + 1) ? area + 1 : kEndArea);
    }
    for (int wanted : first) {
        makeArea(wanted, 0);
        builtAreas.push_back(wanted);
    }
    building = false;
}

// After a first clear the icon starts on the highest cleared stage instead of the current one,
// which leaves the step forward to be shown afterwards. A stage without a row gives area 0, and
// then no page plays the own icon.
void MapWndDinner::placeOwnIcon()
{
    const DinnerInfo* dinner = DinnerInfo::getInstance();
    const ECreateCode code = getCreateCode();
    const bool advance = code == CREATE_FIRST_CLEAR_LATEST || code == CREATE_FIRST_CLEAR_MAP_END;
    myIconStageId = advance ? newestClearedStage() : (dinner != nullptr ? dinner->getCurrentStageId() : 0);
    myIconMapId = areaOfStage(myIconStageId);
}

// Builds one page with its river, lock or bridge, stage buttons, icons and bags. An area without a
// record or a page file is left unbuilt, and no entry is made in areaNodes, so callers must not
// assume that one exists.
void MapWndDinner::makeArea(int area, int)
{
    if (areaRecords.count(area) == 0)
        return;
    const int page = area >= kAreaBase ? area - kAreaBase : area;
    // Area 100003 gives page 3, key "ma_di003" and file "ma/ma_di003.abp"; the start page gives
    // "ma_di000" and the end page "ma_999". releaseArea derives the same key to unload the data,
    // so the two must change together.
    const std::string key = area == kEndArea ? formatted("ma_%03d", kEndArea) : formatted("ma_di%03d", page);
    const std::string path = "ma/" + key + ".abp";
    if (!engine::FileUtils::getInstance()->isFileExist(path)) {
        engine::log("MapWndDinner: no page for area %d", area);
        return;
    }
    anim::ResourceManager::getInstance()->addData(path);
    AreaNodes nodes;
    nodes.page = anim::Player::create();
    if (!nodes.page->setData(key))
        engine::log("MapWndDinner: page data of area %d refused", area);
    nodes.page->play(formatted("layout_map_%03d/map_all_dinner", page), 0, 0);

    float y = 0.0f;
    // Lower pages are drawn over higher ones: page 1 has order -1 and page 2 has -2.
    int z = 0;
    if (area == kEndArea) {
        y = static_cast<float>(areaCount) * kAreaPageHeight + 800.0f;
    } else if (area != kStartArea) {
        y = getAreaPositionY(area);
        z = -page;
    }
    nodes.page->setPosition(engine::Vec2(0.0f, y));
    mapLayer->addChild(nodes.page, z);
    areaRecords[area].player = nodes.page;
    // areaNodes holds a copy of the local struct, so it has to be stored again after more nodes
    // are added. The start and end pages are complete at this point and return just below.
    areaNodes[area] = nodes;
    if (area == kStartArea || area == kEndArea)
        return;

    nodes.river = anim::Player::create();
    nodes.river->setData("ma_common");
    nodes.river->play("river_sample_1/river_dinner", 0, 0);
    nodes.river->setPosition(engine::Vec2(0.0f, y + 1249.0f));
    mapLayer->addChild(nodes.river, -1000);
    nodes.lockHolder = engine::Node::create();
    nodes.lockHolder->setPosition(engine::Vec2(0.0f, y - 56.0f));
    // The order 2 - page puts the holder above its own page and above the one below it, whose edge
    // the sign or bridge may overlap. For page 3 the holder has -1, page 3 has -3 and page 2 has
    // -2.
    mapLayer->addChild(nodes.lockHolder, 2 - page);
    areaRecords[area].entrance = nodes.lockHolder;

    const int lastUnlocked = lastUnlockedArea();
    bool signIsButton = false;
    // With 100002 as the last unlocked area, 100003 gets the first cloud and perhaps a tappable
    // sign, while 100004 and beyond get the second cloud and a still sign. Unlocked areas from
    // 100002 upwards carry a bridge instead; 100001 has none.
    if (area > lastUnlocked) {
        nodes.cloud = anim::Player::create();
        nodes.cloud->setData("ma_common");
        nodes.cloud->setPosition(engine::Vec2(0.0f, y + 667.0f));
        mapLayer->addChild(nodes.cloud, 200);
        nodes.sign = anim::Player::create();
        nodes.sign->setData("ma_common");
        nodes.lockHolder->addChild(nodes.sign);
        // Stored before makeMapUnlockButton is called, so that the cloud and sign are already in
        // the table for whatever runs from there.
        areaNodes[area] = nodes;
        if (area == lastUnlocked + 1) {
            nodes.cloud->play("ma_cloud/cloud_wait1", 0, 0);
            const DinnerInfo* dinner = DinnerInfo::getInstance();
            const int newest = newestClearedStage();
            // The sign becomes a button only if some stage row has a higher id than the newest
            // cleared stage. Once the last row is cleared the sign stays still.
            const bool rowFollows = dinner != nullptr
                && std::any_of(dinner->dinnerStageMastMap.begin(), dinner->dinnerStageMastMap.end(),
                    [newest](const auto& entry) { return entry.first > newest; });
            if (rowFollows) {
                makeMapUnlockButton(area);
                signIsButton = true;
            }
        } else {
            nodes.cloud->play("ma_cloud/cloud_wait2", 0, 0);
        }
        if (!signIsButton)
            nodes.sign->play("ma_arealock_sign/stop", 0, 0);
    } else if (area >= kFirstArea + 1) {
        // The bridge is a cell of the map's own data: no sprite sheet holds it.
        if (engine::Sprite* bridge = anim::createSpriteFromCell("ma_common", "ma_common", "ma_bridge", true))
            nodes.lockHolder->addChild(bridge, 10);
    }
    areaNodes[area] = nodes;

    // The n-th stage of the area goes into part button_stage_n, and the slot's dummy is hidden.
    // Stages past the 20th get no button. With 12 stages, the second loop carries on from slot 13
    // and hides the unused dummies up to 20.
    int slot = 1;
    for (const DinnerStageMast* stage : stagesOfArea(area)) {
        if (slot > kStageSlots)
            break;
        anim::Player* button = makeStageButton(stage->stageId, false);
        nodes.page->setPartVisible(formatted("dummy_button_stage_%d", slot), false);
        // A button can still hang on a parent when it is handed over; a node can have only one, so
        // it is detached before it joins the slot.
        if (button->getParent() != nullptr)
            button->removeFromParent();
        if (nodes.page->getPart(formatted("button_stage_%d", slot)) != nullptr)
            nodes.page->addChildToPart(formatted("button_stage_%d", slot), button, 0);
        ++slot;
    }
    for (; slot <= kStageSlots; ++slot)
        nodes.page->setPartVisible(formatted("dummy_button_stage_%d", slot), false);
    hideAreaVideoNotice(area);
    nodes.page->setFrameNo(0);
    if (area == myIconMapId) {
        loadUserIconProject();
        playMyIconWait();
    }
    // The bags first: a friend on a stage whose bag is still valid stays hidden under it.
    placeMapBags(area);
    showAreaFriendIcons(area);
}

// Undoes makeArea for one area and copes with an area that was never fully built, since each table
// is looked up before use. The friend icons go first, while the buttons and the entrance they
// stand on still exist.
void MapWndDinner::releaseArea(int area)
{
    removeAreaFriendIcons(area);
    for (const DinnerStageMast* stage : stagesOfArea(area)) {
        // The bag stays in the table; only its player leaves the map.
        if (const auto bag = bags.find(stage->stageId); bag != bags.end() && bag->second->getPlayer() != nullptr)
            bag->second->getPlayer()->removeFromParent();
        const auto button = stageButtonPlayers.find(stage->stageId);
        if (button == stageButtonPlayers.end())
            continue;
        // The button is detached before the table's reference is given up, so the pointer is still
        // valid for both calls; then the entry goes, so that no stale pointer remains.
        button->second->removeFromParent();
        button->second->release();
        stageButtonPlayers.erase(button);
    }
    const auto nodes = areaNodes.find(area);
    if (nodes != areaNodes.end()) {
        // unlockSign points to a sign owned by the page, so it is cleared before that sign goes.
        // The sign is not in the list below because it is a child of lockHolder and leaves with
        // it.
        if (nodes->second.sign == unlockSign)
            unlockSign = nullptr;
        for (engine::Node* node : std::initializer_list<engine::Node*> {
                 nodes->second.page, nodes->second.cloud, nodes->second.river, nodes->second.lockHolder })
            if (node != nullptr)
                node->removeFromParent();
        areaNodes.erase(nodes);
    }
    // The record is emptied but its key stays. If it were erased, makeArea would return at its
    // first check and the area could not be built again.
    const auto record = areaRecords.find(area);
    if (record != areaRecords.end())
        record->second = AreaRecord();
    // The page data goes last, after the players using it have left the map. The key check covers
    // pages whose file was missing. The shared "ma_common" data is not unloaded, since other pages
    // use it too.
    anim::ResourceManager* resources = anim::ResourceManager::getInstance();
    const int page = area >= kAreaBase ? area - kAreaBase : area;
    const std::string key = area == kEndArea ? formatted("ma_%03d", kEndArea) : formatted("ma_di%03d", page);
    if (resources->isDataKeyExists(key))
        resources->removeData(key);
}

std::vector<int> MapWndDinner::wantedAreas(float s, int count)
{
    // The normal map's page choice, its area numbers turned into dinner ids.
    std::vector<int> wanted;
    // If the normal map wants pages 1, 2 and 999, this gives 100001, 100002 and 999.
    for (int page : MapWndNormal::wantedAreas(s, count))
        wanted.push_back(pageToArea(page));
    return wanted;
}

// The guard skips scroll callbacks that come before both the scroll view and the map layer exist.
// A mission area of 0 leaves the button as it is.
void MapWndDinner::onMapScrolled()
{
    if (scrollView == nullptr || mapLayer == nullptr)
        return;
    maprole::mapSession().setMapScrollPosition(getScrollKind(), scrollView->getContentOffset());
    const float height = contentHeight();
    updateVisibleAreas(height);
    const int area = missionAreaAt(height, static_cast<int>(mapRecords.size()));
    if (area != 0)
        setAreaMissionButton(area);
}

// If stage 7 is the newest cleared during setup after a first clear, stage 7 gets 1 and stage 8
// gets 0. In all other cases the answer is 1, even for stages in a locked area, where the cloud
// and sign show the lock.
int MapWndDinner::getStageButtonKind(int stageId)
{
    // Pages made after a clear show the next stages still locked until their unlock plays.
    if (building && getCreateCode() == CREATE_FIRST_CLEAR_LATEST)
        return newestClearedStage() >= stageId ? 1 : 0;
    return 1;
}

int MapWndDinner::getStageFlagCount(int stageId)
{
    const DinnerInfo* dinner = DinnerInfo::getInstance();
    return dinner != nullptr ? dinner->getClearedStarCount(stageId) : 0;
}

// Returns the animation name and adds the part values it needs to parts. Entries the caller has
// already put there are kept, because emplace does not overwrite.
std::string MapWndDinner::getStageButtonAnime(
    int type, int kind, std::map<std::string, int>& parts, int flagsShown, int flagsNow, bool)
{
    // The first value given for a part wins.
    const auto put = [&parts](const std::string& part, int value) { parts.emplace(part, value); };
    switch (type) {
    case STAGE_ANIME_REST_BEFORE:
    case STAGE_ANIME_REST_NOW: {
        // The look before a change uses the flags already shown, the look now uses the current
        // count. It is held to 0-3: a count of 5 gives "button_stage_dinner/button_stage_3".
        const int from = type == STAGE_ANIME_REST_NOW ? flagsNow : flagsShown;
        const int look = std::min(std::max(from, 0), 3);
        // The tap part carries the look's number, as setStageButtonsEnabled expects.
        put(formatted("button_stage_dinner_%d", look), kind);
        return formatted("button_stage_dinner/button_stage_%d", look);
    }
    case STAGE_ANIME_OPEN:
        put("button_stage_2_normal", 1);
        put("button_stage_2_disable", 0);
        return "ma_stage_open/ma_stage_open";
    // Going from 1 to 3 flags sets parts 3, 1 and 0 and plays "ma_stage_change_dinner/1_3". When
    // starting from 0, part 0 is already set through flagsShown. The counts are not clamped here.
    case STAGE_ANIME_FLAG_CHANGE: {
        put(formatted("set_button_stage_dinner_%d", flagsNow), 1);
        put(formatted("set_button_stage_dinner_%d", flagsShown), 1);
        if (flagsShown > 0)
            put("set_button_stage_dinner_0", 1);
        char name[64];
        std::snprintf(name, sizeof name, "ma_stage_change_dinner/%d_%d", flagsShown, flagsNow);
        return name;
    }
    case STAGE_ANIME_TO_HIGH:
        put("set_button_stage_0", 1);
        put("set_button_stage_3", 1);
        put("set_button_stage_h_3", 2);
        return "ma_stage_change_2/change_h";
    case STAGE_ANIME_TO_RAINBOW:
        put("set_button_stage_h_0", 2);
        put("set_button_stage_h_4_high", 2);
        put("set_button_stage_r_4_high", 3);
        return "ma_stage_change_2/change_r";
    default:
        return {};
    }
}

// The continuation runs before this returns, so a caller must have its own state ready first. An
// empty one is allowed.
void MapWndDinner::playStageButtonUnlock(int, const Continuation& continuation)
{
    if (continuation)
        continuation();
}

// The event is not used, which lets setUpMap call this directly with null. Without dinner data the
// table is still collected, with every stage at area 0, so icons from an earlier call do not
// linger.
void MapWndDinner::makeFriendIconData(engine::EventCustom*)
{
    const DinnerInfo* dinner = DinnerInfo::getInstance();
    if (dinner == nullptr) {
        collectFriendIcons([](int) { return 0; }, [](int) { return 0; });
        return;
    }
    collectFriendIcons(
        [dinner](int stageId) {
            const DinnerStageMast* row = dinner->dinnerStageMastMap.find(stageId);
            return row != nullptr ? row->mapId : 0;
        },
        [dinner](int stageId) {
            // Takes the first row whose id is greater, which is the next stage as long as the
            // table runs in ascending order. With rows 10, 11 and 21, stage 11 leads to the area
            // of 21, and stage 21 leads to 0.
            const auto next = std::find_if(dinner->dinnerStageMastMap.begin(), dinner->dinnerStageMastMap.end(),
                [stageId](const auto& row) { return row.first > stageId; });
            return next != dinner->dinnerStageMastMap.end() && next->second != nullptr ? next->second->mapId : 0;
        });
}

// Only a built page can carry icons. A stage counts as hidden while its bag has a player.
void MapWndDinner::showAreaFriendIcons(int area)
{
    if (areaNodes.count(area) == 0)
        return;
    placeAreaFriendIcons(area, [this](int stageId) {
        const auto bag = bags.find(stageId);
        return bag != bags.end() && bag->second->getPlayer() != nullptr;
    });
}
