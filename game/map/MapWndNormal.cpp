/*
 * Builds and runs a vertically scrolling map from area pages that are made and released as the
 * view moves. setUpMap first settles where the own icon and the friend icons belong, then makes
 * three neighbouring pages; from then on a scroll leads through onMapScrolled to the page update
 * and the mission button. makeArea and releaseArea are counterparts: what one enters in areaNodes,
 * areaRecords, stageButtonPlayers and the resource manager, the other takes out, so a change to
 * one needs a matching change in the other. Dialog results and posted events come back as lambdas
 * that scroll the map or close it with a result code.
 */
#include "game/map/MapWndNormal.h"

#include "game/map/MapLookups.h"
#include "game/map/MapMissionButton.h"
#include "game/map/MapRoles.h"
#include "game/map/MinimapDialog.h"
#include "game/map/SkipMenuDialog.h"

#include "anim/CustomSprite.h"
#include "anim/Player.h"
#include "anim/ResourceManager.h"
#include "engine/core/CCFileUtils.h"
#include "engine/core/CCLog.h"
#include "engine/director/CCDirector.h"
#include "engine/platform/CCGLView.h"
#include "engine/scene/CCSprite.h"
#include "game/api/ClientState.h"
#include "game/api/DojoInfo.h"
#include "game/api/EventInfo.h"
#include "game/api/GameData.h"
#include "game/api/MapInfo.h"
#include "game/api/PlayModeServices.h"
#include "game/api/PlayerData.h"
#include "game/api/TutorialInfo.h"
#include "game/master/StageMast.h"
#include "game/ui/EventManager.h"
#include "game/ui/UiFrameRoles.h"
#include "game/ui/UiRoles.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

// Until this tutorial is cleared the mission button stands without its in and out steps.
constexpr int kMissionButtonTutorial = 190101;

// The format must hold exactly one integer conversion, and the result is cut at 47 characters.
// "ma_%03d" with area 7 gives ma_007; the same helper also numbers stage slots and menu parts.
std::string areaName(const char* format, int area)
{
    char text[48];
    std::snprintf(text, sizeof text, format, area);
    return text;
}

using maplookup::playerData;

// The lesson that explains the great flag once the first area is flagged.
constexpr int kGreatFlagTutorial = 301;

} // namespace

MapWndNormal* MapWndNormal::create(ECreateCode code)
{
    return makeDialogWith<MapWndNormal>([code](MapWndNormal* window) { return window->initWithCode(code); });
}

// Destroying the node tree alone would leave the references held in stageButtonPlayers and the
// page data in the resource manager, so the pages still listed go through releaseArea. The loop
// runs over a copy and does not depend on what happens to the member meanwhile.
MapWndNormal::~MapWndNormal()
{
    const std::vector<int> built = builtAreas;
    for (int area : built)
        releaseArea(area);
}

bool MapWndNormal::initWithCode(ECreateCode code)
{
    initPlayerWithLayout("ma_common", "anm_layout_fade", "layout_fade");
    GameData* game = GameData::getInstance();
    if (game != nullptr)
        game->setEventId("");
    // The listeners are registered after this point, so a refused base leaves none of them behind.
    if (!MapBaseWnd::initWithCode(code))
        return false;

    setUpAreaMapMenus();

    eventManager.addResultNextButtonEventListener([](int area) {
        // The unlock dialog of the area comes with the unlock flow.
        engine::log("MapWndNormal: next-area request for %d", area);
    });
    // The three refresh listeners below do not rebuild pages: they touch the minimap button, the
    // mission button and the airship of pages that exist at that moment.
    eventManager.addListenerWithFlag(
        "event_UpdateTime1Sec", [this](engine::EventCustom*) { refreshMinimapButton(); }, false);
    eventManager.addListenerWithFlag(
        "event_UpdateAreaMission", [this](engine::EventCustom*) { refreshAreaMissionButton(); }, false);
    eventManager.addListenerWithFlag(
        "event_GetSkipTicket",
        [this](engine::EventCustom*) {
            for (auto& [id, page] : areaNodes)
                if (page.airship != nullptr)
                    page.airship->play("anm_skip-airship/leave", 1, 0);
        },
        false);
    // Listened to once for all pages, so that one post closes the map once.
    eventManager.addListenerWithFlag(
        "event_moveCraftMap", [this](engine::EventCustom*) { close(RESULT_GO_CRAFT_MAP_1); }, false);

    // The view hangs in the layout part when the window's player has one and directly on the
    // window otherwise, so the map still appears with a layout that lacks the part.
    scrollView = createMapScrollView();
    if (scrollView != nullptr) {
        if (player != nullptr && player->getPart(layoutPartName) != nullptr) {
            player->hidePartImage(layoutPartName);
            player->addChildToPart(layoutPartName, scrollView, 0);
        } else {
            addChild(scrollView, 0);
        }
    }
    // makeArea adds its nodes to mapLayer, which has to exist by the time this runs.
    setUpMap();
    initButton();
    dispOtomoMission(false, false);
    initMapScrollPosition();
    announceDojoResult();
    return true;
}

void MapWndNormal::announceDojoResult()
{
    const DojoInfo* dojo = DojoInfo::getInstance();
    if (dojo == nullptr || dojo->getDojoResultNoticeFlag() != 1 || DojoInfo::getHeldDojoEventId().empty())
        return;
    uirole::noticeBoard().pushAnnounce(2, uirole::textSource().getText("LS_TEXT_ANNOUNCE_DOJO"));
}

// Answers from mapRecords, which setUpMap fills; before that it is false for any area. The two
// outer pages are not expected here, which is why callers test kStartArea and kEndArea separately.
bool MapWndNormal::hasMapRecord(int area) const
{
    for (const MapMast* record : mapRecords)
        if (record->mapId == area)
            return true;
    return false;
}

int MapWndNormal::areaOfStage(int stageId)
{
    const StageMast* row = ClientState::services()->findStageMast(stageId);
    return row != nullptr ? row->mapId : 0;
}

// The order matters: placeOwnIcon looks areas up in areaRecords, and makeArea then reads
// myIconMapId and shows the friend icons, so the records, the own icon and the friend data must
// all be settled before the first page is made.
void MapWndNormal::setUpMap()
{
    areaRecords.clear();
    areaNodes.clear();
    mapRecords = layOutAreaPages();
    placeOwnIcon();
    makeFriendIconData(nullptr);

    // While this is set, getStageButtonKind may judge stages differently, so it must cover the
    // makeArea calls below and nothing later; pages made by scrolling use the ordinary rule.
    building = true;
    const GameData* game = GameData::getInstance();
    const int stageId = game != nullptr ? game->getNormalStageId() : 0;
    int area = areaOfStage(stageId);
    // Before any stage is chosen the map opens on its first area.
    if (area == 0)
        area = 1;
    // With records for areas 1 to 5, a stage in area 3 gives pages 2, 3 and 4. Area 1 has no
    // record below it and takes the start page, and area 5 has none above it and takes the end
    // page.
    const int previous = hasMapRecord(area - 1) ? area - 1 : kStartArea;
    const int next = areaRecords.count(area + 1) != 0 && area + 1 != kEndArea ? area + 1 : kEndArea;
    builtAreas.clear();
    for (int wanted : { previous, area, next }) {
        if (wanted == kStartArea || wanted == kEndArea || hasMapRecord(wanted))
            makeArea(wanted, 0);
        // The slot is kept even when no page was made for it, so index 1 stays the middle area,
        // which is the place openMinimap reads.
        builtAreas.push_back(wanted);
    }
    building = false;
}

// Chooses between three places. After a first clear the icon stands on the highest cleared stage.
// Otherwise, if the stage after that one is not open yet and its area is on the map, the icon
// waits at that area with stage id -1. In all other cases it stands on the current stage. Example:
// the last stage of area 1 is cleared and area 2 is locked, so the result is stage -1, area 2.
void MapWndNormal::placeOwnIcon()
{
    const PlayerData* me = playerData();
    if (me == nullptr)
        return;
    const ECreateCode code = getCreateCode();
    const bool advance = code == CREATE_FIRST_CLEAR_LATEST || code == CREATE_FIRST_CLEAR_MAP_END;
    const int highest = me->getHighestClearedStageId();
    if (!advance) {
        const StageMast* next = ClientState::services()->getNextStageMast(highest);
        if (next != nullptr && !me->isStageOpen(next->stageId) && areaRecords.count(next->mapId) != 0) {
            myIconStageId = -1;
            myIconMapId = next->mapId;
            return;
        }
    }
    myIconStageId = advance ? highest : me->getCurrentStageId();
    myIconMapId = areaOfStage(myIconStageId);
}

void MapWndNormal::makeArea(int area, int)
{
    const std::string path = areaName("ma/ma_%03d.abp", area);
    // A missing page file leaves no entry in areaNodes. showAreaFriendIcons and releaseArea both
    // test for the entry, so such an area can pass through them like any other.
    if (!engine::FileUtils::getInstance()->isFileExist(path)) {
        engine::log("MapWndNormal: no page for area %d", area);
        return;
    }
    anim::ResourceManager* resources = anim::ResourceManager::getInstance();
    resources->addData(path);
    AreaNodes nodes;
    nodes.page = anim::Player::create();
    if (!nodes.page->setData(areaName("ma_%03d", area)))
        engine::log("MapWndNormal: page data of area %d refused", area);
    nodes.page->play(areaName("layout_map_%03d/map_all", area), 1, 0);

    float y = 0.0f;
    int z = 0;
    // The end page sits above the last area: with 5 areas its y is 5 x 1334 + 800 = 7470 and the
    // dojo button's is 7010. The start page keeps y 0.
    if (area == kEndArea) {
        y = static_cast<float>(areaCount) * kAreaPageHeight + 800.0f;
        // 60 below the sky's middle: at the map's top the companion gauge's band reaches 382
        // down from the top, and the button must stand clear of it.
        makeDojoButton(static_cast<float>(areaCount) * kAreaPageHeight + 340.0f);
    } else if (area != kStartArea) {
        y = getAreaPositionY(area);
        // A higher area draws beneath the one below it: page 3 at -3 lies under page 2 at -2.
        z = -area;
    }
    nodes.page->setPosition(engine::Vec2(0.0f, y));
    mapLayer->addChild(nodes.page, z);
    areaRecords[area].player = nodes.page;

    if (area != kStartArea && area != kEndArea) {
        nodes.river = anim::Player::create();
        nodes.river->setData("ma_common");
        nodes.river->play("river_sample_1/river", 0, 0);
        nodes.river->setPosition(engine::Vec2(0.0f, y + 1249.0f));
        mapLayer->addChild(nodes.river, -1000);

        nodes.bridgeHolder = engine::Node::create();
        nodes.bridgeHolder->setPosition(engine::Vec2(0.0f, y - 56.0f));
        // 2 - area places the bridge over both pages it joins: for area 3 it is -1, above page 3
        // at -3 and page 2 at -2.
        mapLayer->addChild(nodes.bridgeHolder, 2 - area);
        // The own icon waits beside it while the area is locked.
        areaRecords[area].entrance = nodes.bridgeHolder;

        const PlayerData* me = playerData();
        // Without player data area 1 alone counts as unlocked, so the pages above it get clouds.
        const int lastUnlocked = me != nullptr ? me->getLastUnlockedNormalMapId() : 1;
        // Example with area 3 as the last unlocked: area 4 gets the first cloud look and, if its
        // next stage is still closed, an unlock button in place of the plain sign; area 5 gets the
        // second look and a plain sign; areas 2 and 3 get a bridge. Area 1 keeps an empty holder.
        if (area > lastUnlocked) {
            nodes.cloud = anim::Player::create();
            nodes.cloud->setData("ma_common");
            nodes.cloud->setPosition(engine::Vec2(0.0f, y + 667.0f));
            mapLayer->addChild(nodes.cloud, 200);
            nodes.sign = anim::Player::create();
            nodes.sign->setData("ma_common");
            nodes.bridgeHolder->addChild(nodes.sign);
            bool signIsButton = false;
            if (area == lastUnlocked + 1) {
                nodes.cloud->play("ma_cloud/cloud_wait1", 0, 0);
                const int highest = me != nullptr ? me->getHighestClearedStageId() : 0;
                const StageMast* next = ClientState::services()->getNextStageMast(highest);
                if (next != nullptr && me != nullptr && !me->isStageOpen(next->stageId)) {
                    // The call below receives nothing but the area number, so the nodes made so
                    // far are entered under that number first.
                    areaNodes[area] = nodes;
                    makeMapUnlockButton(area);
                    signIsButton = true;
                }
            } else {
                nodes.cloud->play("ma_cloud/cloud_wait2", 0, 0);
            }
            if (!signIsButton)
                nodes.sign->play("ma_arealock_sign/stop", 0, 0);
        } else if (area > 1) {
            engine::Sprite* bridge = engine::Sprite::createWithSpriteFrameName("ma_bridge");
            if (bridge != nullptr)
                nodes.bridgeHolder->addChild(bridge, 10);
        }
    }
    // This stores a copy. Whatever is added to the page's set afterwards must be written through
    // areaNodes[area], as the airship is below, because a change to the local nodes would no
    // longer reach the map.
    areaNodes[area] = nodes;

    // An area whose stages all hold three flags keeps its buttons on the great-flag page each time
    // the page is built, once the great-flag lesson (when the table has one) is done.
    bool flagMode = isAreaFullyCleared(area);
    uirole::TutorialStep lesson;
    if (flagMode && uirole::tutorials().findTutorial(kGreatFlagTutorial, lesson)) {
        const TutorialInfo* info = TutorialInfo::getInstance();
        flagMode = info != nullptr && info->isCleared(kGreatFlagTutorial);
    }
    const std::vector<const StageMast*> stages = ClientState::services()->getStageListByMapId(area);
    int slot = 1;
    // Null rows use up no slot, and stages beyond the last slot get no button. With 12 stages,
    // slots 1 to 12 receive buttons and the loop after this one hides the placeholders of slots 13
    // to 20.
    for (const StageMast* stage : stages) {
        if (stage == nullptr || slot > kStageSlots)
            continue;
        anim::Player* button = makeStageButton(stage->stageId, flagMode);
        nodes.page->setPartVisible(areaName("dummy_button_stage_%d", slot), false);
        // A node can have one parent at a time, so a button that still hangs somewhere is taken
        // off before it joins the page.
        if (button->getParent() != nullptr)
            button->removeFromParent();
        nodes.page->addChildToPart(areaName("button_stage_%d", slot), button, 0);
        if (stage->stageId == rainbowStageId) {
            for (const char* anime : { "anm_stage_rainbow/stage_rainbow_wait", "anm_eff_stage_kira/rainbow" }) {
                anim::Player* mark = anim::Player::create();
                mark->setData("ma_common");
                mark->play(anime, 0, 0);
                mark->setName("rainbow_icon_tag");
                // The marks are children of mapLayer, not of the button, so the button's origin
                // goes through world space into the layer's own. This works only once the button
                // hangs in the page and the page in the layer.
                mark->setPosition(mapLayer->convertToNodeSpace(button->convertToWorldSpace(engine::Vec2::ZERO)));
                mapLayer->addChild(mark, 0);
            }
        }
        ++slot;
    }
    for (; slot <= kStageSlots; ++slot)
        nodes.page->setPartVisible(areaName("dummy_button_stage_%d", slot), false);

    hideAreaVideoNotice(area);
    nodes.page->setFrameNo(0);
    if (area == myIconMapId) {
        loadUserIconProject();
        playMyIconWait();
    }
    showAreaFriendIcons(area);
    if (area != kStartArea && area != kEndArea) {
        anim::Player* airship = makeSkipAirShip(area);
        if (airship != nullptr) {
            airship->setPosition(engine::Vec2(0.0f, y + 200.0f));
            // One step above the clouds at 200, so the airship is not covered by them.
            mapLayer->addChild(airship, 201);
            areaNodes[area].airship = airship;
        }
    }
}

int MapWndNormal::getSkipAirShipArea() const
{
    const PlayerData* me = playerData();
    if (me == nullptr)
        return 0;
    // After a trial clear the airship still stands where it was, so that it can leave from there.
    // The boss-mission case of a first clear comes with the stage missions.
    if (getCreateCode() == CREATE_TRIAL_CLEARED)
        return me->getPrevTrialMapId();
    return me->getTrialMapId();
}

// Returns the airship without a parent or position; makeArea supplies both. Area 0 is refused
// first because getSkipAirShipArea answers 0 when there is no player data.
anim::Player* MapWndNormal::makeSkipAirShip(int area)
{
    if (area <= 0 || area != getSkipAirShipArea())
        return nullptr;
    if (engine::FileUtils::getInstance()->isFileExist("ui/ui_skip.abp"))
        anim::ResourceManager::getInstance()->addData("ui/ui_skip.abp");
    anim::Player* airship = anim::Player::create();
    if (!airship->setData("ui_skip"))
        engine::log("MapWndNormal: no airship project");
    airship->play("anm_skip-airship/wait", 0, 0);
    makeButtonScroll(airship, "button_skip-airship", [this] {
        const PlayerData* me = playerData();
        // Checked again at the press, since after a trial clear the airship stands on the previous
        // trial area, and that says nothing about a trial being open now.
        if (!isActive() || me == nullptr || me->getTrialMapId() <= 0)
            return;
        SkipMenuDialog* menu = SkipMenuDialog::create();
        if (menu == nullptr)
            return;
        // The callback reads the selection from the menu after it has given its result, so the
        // menu is kept alive until then. The release comes before the early return, which balances
        // the retain for every result.
        menu->retain();
        openDialogOnTop(menu, [this, menu](EResultCode result) {
            const int chosen = menu->getSelected();
            menu->release();
            const PlayerData* owner = playerData();
            if (result != RESULT_OK || owner == nullptr)
                return;
            // The menu yields a stage number, while the trial dialog needs a stage id. A number
            // that matches no record opens nothing.
            for (const PlayerTrialStageData& record : owner->getTrialStages())
                if (record.stageNo == chosen) {
                    dispTrialStageDialog(record.stageId);
                    return;
                }
        });
    });
    return airship;
}

void MapWndNormal::makeDojoButton(float y)
{
    // The button belongs to mapLayer and releaseArea leaves it there, so the tag test keeps a
    // rebuilt end page from adding a second one.
    if (mapLayer->getChildByTag(kDojoButtonTag) != nullptr)
        return;
    anim::ResourceManager::getInstance()->addData("ui/ui_menu_dojo_button.abp");
    anim::Player* dojo = anim::Player::create();
    dojo->setData("ui_menu_dojo_button");
    dojo->setPosition(engine::Vec2(100.0f, y));
    const EventInfo* events = EventInfo::getInstance();
    const bool running = events != nullptr && events->getHeldEventDataByType(16, false) != nullptr;
    dojo->play(running ? "anm_button_dojo/wait" : "anm_button_dojo/reserve", 0, 0);
    // The part to press differs with the look, but both lead to the same map, so the button also
    // works while no event of the type is held.
    makeButtonScroll(dojo, running ? "button_dojo" : "button_dojo_reserve", [this] {
        if (!isActive())
            return;
        playSe(154);
        close(RESULT_GO_DOJO_MAP);
    });
    mapLayer->addChild(dojo, 10000, kDojoButtonTag);
}

void MapWndNormal::makeFriendIconData(engine::EventCustom*)
{
    PlayModeServices* services = ClientState::services();
    // Two lookups are handed over: the area of a stage, and the area of the stage that follows it.
    // Both give 0 when there is no row.
    collectFriendIcons(areaOfStage, [services](int stageId) {
        const StageMast* next = services->getNextStageMast(stageId);
        return next != nullptr ? next->mapId : 0;
    });
}

void MapWndNormal::showAreaFriendIcons(int area)
{
    if (areaNodes.count(area) != 0)
        placeAreaFriendIcons(area, nullptr);
}

// Undoes makeArea from the inside out: icons and buttons leave the page before the page goes, and
// the page data goes last, once the nodes built from it are detached. Areas that were never built
// pass through, as the lookups tolerate missing entries.
void MapWndNormal::releaseArea(int area)
{
    removeAreaFriendIcons(area);
    for (const StageMast* stage : ClientState::services()->getStageListByMapId(area)) {
        if (stage == nullptr)
            continue;
        const auto button = stageButtonPlayers.find(stage->stageId);
        if (button == stageButtonPlayers.end())
            continue;
        // stageButtonPlayers holds a reference of its own, so leaving the page does not free the
        // button; the release must follow and the entry must go with it, or the map would keep a
        // dead pointer.
        button->second->removeFromParent();
        button->second->release();
        stageButtonPlayers.erase(button);
    }
    const auto nodes = areaNodes.find(area);
    if (nodes != areaNodes.end()) {
        // The sign is absent from this list because it is a child of bridgeHolder and leaves with
        // it.
        for (engine::Node* node : std::initializer_list<engine::Node*> { nodes->second.page, nodes->second.river,
                 nodes->second.cloud, nodes->second.bridgeHolder, nodes->second.airship })
            if (node != nullptr)
                node->removeFromParent();
        areaNodes.erase(nodes);
    }
    const auto record = areaRecords.find(area);
    // The record is emptied, not erased. This drops the pointers to the removed nodes, while the
    // key stays, because setUpMap and placeOwnIcon take its presence to mean that the area is on
    // the map.
    if (record != areaRecords.end())
        record->second = AreaRecord();
    anim::ResourceManager* resources = anim::ResourceManager::getInstance();
    const std::string key = areaName("ma_%03d", area);
    if (resources->isDataKeyExists(key))
        resources->removeData(key);
}

// Example with 3 areas: below 400 the pages are 0, 1, 2; from 400 to below 1734 they are 1, 2, 3;
// from 1734 on they are 2, 3 and the end page. With a single area the loop does not run and the
// result is 0, 1 and the end page.
std::vector<int> MapWndNormal::wantedAreas(float s, int areaCount)
{
    for (int k = 1; k <= areaCount - 1; ++k)
        if (s < 400.0f + static_cast<float>(k - 1) * kAreaPageHeight)
            return { k - 1, k, k + 1 };
    return { areaCount - 1, areaCount, kEndArea };
}

// The borders lie 1334 apart, starting at 1067. With 3 areas, area 1 ends at 1067, area 2 at 2401
// and area 3 at 3735; a height exactly on a border belongs to the area above, and from 3735 on the
// answer is 0.
int MapWndNormal::missionAreaAt(float s, int areaCount)
{
    for (int i = 0; i < areaCount; ++i)
        if (s < static_cast<float>(i) * kAreaPageHeight + 1067.0f)
            return i + 1;
    return 0;
}

void MapWndNormal::onMapScrolled()
{
    if (scrollView == nullptr || mapLayer == nullptr)
        return;
    maprole::mapSession().setMapScrollPosition(getScrollKind(), scrollView->getContentOffset());
    const float s = contentHeight();
    updateVisibleAreas(s);
    const int area = missionAreaAt(s, areaCount);
    // Beyond the last area the answer is 0 and the button of the area shown before stays.
    if (area != 0)
        setAreaMissionButton(area);
}

// Called on every scroll step, so the common case of an unchanged area returns at once. A locked
// area returns too, leaving the button on the last unlocked area that was in view.
void MapWndNormal::setAreaMissionButton(int area)
{
    const PlayerData* me = playerData();
    if (area == missionArea || me == nullptr || !me->isMapUnlocked(area) || menuPlayer == nullptr)
        return;
    const int previous = missionArea;
    // Set before the animations start, because setAreaMissionButtonActive and
    // refreshAreaMissionButton take the area from this member. The old value is still needed for
    // the leaving button.
    missionArea = area;
    const TutorialInfo* tutorials = TutorialInfo::getInstance();
    if (tutorials == nullptr || !tutorials->isCleared(kMissionButtonTutorial)) {
        menuPlayer->setPartVisible("anm_missionbutton_button_act_1", true);
        setAreaMissionButtonActive();
        return;
    }
    // Scrolling from area 2 to 3 runs two parts side by side: the in part carries area 3 while the
    // out part carries area 2. The standing button is hidden meanwhile and comes back when the in
    // part ends.
    menuPlayer->setPartVisible("anm_missionbutton_button_in", true);
    mapmission::playButtonAnime(menuPlayer, "anm_missionbutton_button_in", area, 0, "anm_missionbutton/button_in",
        false, guarded([this] {
            menuPlayer->setPartVisible("anm_missionbutton_button_act_1", true);
            menuPlayer->setPartVisible("anm_missionbutton_button_in", false);
            setAreaMissionButtonActive();
        }));
    // On the first call there is no former area, so nothing has to leave and no sound is played.
    if (previous == 0)
        return;
    menuPlayer->setPartVisible("anm_missionbutton_button_act_1", false);
    menuPlayer->setPartVisible("anm_missionbutton_button_out", true);
    mapmission::playButtonAnime(menuPlayer, "anm_missionbutton_button_out", previous, 0,
        "anm_missionbutton/button_out", false,
        guarded([this] { menuPlayer->setPartVisible("anm_missionbutton_button_out", false); }));
    if (menuPlayer->isVisible())
        playSe(57);
}

void MapWndNormal::setAreaMissionButtonActive()
{
    anim::Player* act = menuPlayer != nullptr ? menuPlayer->getPartPlayer("anm_missionbutton_button_act_1") : nullptr;
    if (act == nullptr)
        return;
    // This method runs again for each new area on the same player, so the buttons of the former
    // call are cleared before another is added.
    act->removeButtonsExceptTouched();
    mapmission::playButtonAnime(
        menuPlayer, "anm_missionbutton_button_act_1", missionArea, 0, "anm_missionbutton/button_act", true, {});
    makeButton(act, "button_mission_dummy", [this](anim::CustomSprite*) {
        if (!isActive())
            return;
        // The area is read at the press, not captured, so the dialog matches the area the button
        // stands for at that moment.
        openDialogOnMap(
            maprole::mapDialogs().createFeatureDialog("AreaMissionDialog", std::to_string(missionArea)), nullptr);
    });
    refreshAreaMissionButton();
}

void MapWndNormal::onTutorialStep(int tutorialStepId)
{
    mapmission::showForTutorialStep(menuPlayer, tutorialStepId);
}

anim::CustomSprite* MapWndNormal::getTutorialFocusPartForSubMap(int type)
{
    if (type == 2011)
        return minimapButton != nullptr ? minimapButton->getPart("button_minimap_minimap_1") : nullptr;
    return mapmission::tutorialFocusPart(menuPlayer);
}

void MapWndNormal::refreshAreaMissionButton()
{
    anim::Player* act = menuPlayer != nullptr ? menuPlayer->getPartPlayer("anm_missionbutton_button_act_1") : nullptr;
    const PlayerData* me = playerData();
    if (act == nullptr || me == nullptr)
        return;
    // Parts hidden by an earlier call are shown again first; otherwise the effects would stay dark
    // when a later reward becomes receivable.
    act->resetPartVisible();
    if (!me->hasReceivableAreaMission(missionArea)) {
        act->setPartVisible("effect_1", false);
        act->setPartVisible("eff_flare_rot_2_eff_flare_rot_2", false);
        act->pauseAtFrame(0);
    }
    if (anim::Player* icon = act->getPartPlayer("button_mission_dummy"))
        icon->setPartVisible("ui_badge_fin", me->isAreaMissionAllCleared(missionArea));
}

bool MapWndNormal::isAreaFullyCleared(int area)
{
    const GameData* game = GameData::getInstance();
    const int played = game != nullptr ? game->getCurrentStageId() : 0;
    for (const StageMast* stage : ClientState::services()->getStageListByMapId(area)) {
        if (stage == nullptr)
            continue;
        int flags = getStageFlagCount(stage->stageId);
        // The result of the stage just played counts even if the player record is lower: a record
        // of 2 flags with a star count of 3 counts as 3. A stage without a record counts as 0.
        if (stage->stageId == played && game != nullptr)
            flags = std::max(flags, game->getStarCount());
        if (flags < 3)
            return false;
    }
    // An empty stage list also ends here and counts as fully cleared.
    return true;
}

int MapWndNormal::getStageButtonKind(int stageId)
{
    const PlayerData* me = playerData();
    if (me == nullptr)
        return 0;
    // Pages made with a first clear show the next stage still locked until its unlock plays.
    if (building && getCreateCode() == CREATE_FIRST_CLEAR_LATEST)
        return me->isStageCleared(stageId) ? 1 : 0;
    return me->isStageOpen(stageId) ? 1 : 0;
}

int MapWndNormal::getStageFlagCount(int stageId)
{
    const PlayerData* me = playerData();
    const PlayerStageData* record = me != nullptr ? me->findClearedStage(stageId) : nullptr;
    return record != nullptr ? record->star : 0;
}

void MapWndNormal::initButton()
{
    for (int i = 1; i <= 3; ++i)
        menuPlayer->setPartVisible(areaName("layout_time_eventmap_%d", i), false);
    minimapButton = makeMinimapButton([this] { openMinimap(); });
}

// Runs on the one-second event, so unlocking area 2 brings the button out without a rebuild of the
// map.
void MapWndNormal::refreshMinimapButton()
{
    if (minimapButton == nullptr || minimapButton->isVisible())
        return;
    const PlayerData* me = playerData();
    if (me != nullptr && me->getLastUnlockedNormalMapId() > 1)
        minimapButton->setVisible(true);
}

void MapWndNormal::openMinimap()
{
    if (!isActive())
        return;
    uirole::Tutorials& tutorials = uirole::tutorials();
    uirole::TutorialStep step;
    // A running tutorial blocks the minimap unless its current step belongs to tutorial 801. If no
    // current step can be read, the block holds as well.
    if (tutorials.isPlaying() && !(tutorials.getCurrentStep(step) && step.tutorialId == 801))
        return;
    const int current = builtAreas.size() > 1 ? builtAreas[1] : 0;
    MinimapDialog* dialog = MinimapDialog::create(MapInfo::MAP_TYPE_NORMAL, current);
    if (dialog == nullptr) {
        engine::log("MapWndNormal: the minimap cannot be made");
        return;
    }
    // Hidden only after the dialog exists, so a failed creation leaves the button in place. The
    // callback shows it again for any result.
    minimapButton->setVisible(false);
    openDialogOnTop(dialog, [this](EResultCode result) {
        minimapButton->setVisible(true);
        if (result == RESULT_GO_DINNER_MAP) {
            close(RESULT_GO_DINNER_MAP);
        } else if (result == RESULT_GO_CHOSEN_AREA) {
            const MapInfo* maps = MapInfo::getInstance();
            // The dojo row selects -1, the far end of the map where the dojo entrance stands.
            const int area = maps != nullptr ? maps->getSelectedMapId() : 0;
            // Input is off while the map travels to the chosen area and comes back in the scroll's
            // end callback, so a press cannot open a dialog or close the map on the way.
            setActive(false);
            scrollMap(
                area, [this] { setActive(true); }, 1.0f);
        }
    });
}
