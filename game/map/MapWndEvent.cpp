/*
 * Builds and runs the map window of a single event, from its stage page and treasure boxes to its
 * point counter, mission button and friend icons. initWithCode fixes eventId and the open stage
 * list first, since nearly every later lookup goes through them; then setUpMap chooses the area
 * and makeArea fills its page. The buttons and badges placed afterwards depend on the stage
 * buttons and layer made there. Optional features hang on findEntry, where a null entry means the
 * event lacks that feature. After a play, getBestStar is set against the recorded stars to find
 * what was newly won and which animations are due.
 */
#include "game/map/MapWndEvent.h"

#include "anim/CustomSprite.h"
#include "anim/Player.h"
#include "anim/ResourceManager.h"
#include "engine/actions/CCActionEase.h"
#include "engine/actions/CCActionInstant.h"
#include "engine/actions/CCActionInterval.h"
#include "engine/actions/CCActionProperty.h"
#include "engine/core/CCFileUtils.h"
#include "engine/core/CCLog.h"
#include "engine/director/CCDirector.h"
#include "engine/scene/CCSprite.h"
#include "engine/scene/CCSpriteFrameCache.h"
#include "game/api/ClientState.h"
#include "game/api/EventGetRewardData.h"
#include "game/api/EventInfo.h"
#include "game/api/EventStageInfo.h"
#include "game/api/EventTutorialInfo.h"
#include "game/api/FriendInfo.h"
#include "game/api/GameData.h"
#include "game/api/MapInfo.h"
#include "game/api/NoticeInfo.h"
#include "game/api/PlayerData.h"
#include "game/api/QuroInfo.h"
#include "game/map/MapLookups.h"
#include "game/master/EventAreaMissionMast.h"
#include "game/master/EventAreaOpenMast.h"
#include "game/master/EventRewardMast.h"
#include "game/master/MapMast.h"
#include "game/ui/CommonUtil.h"
#include "game/ui/EventManager.h"
#include "game/ui/NumberSpriteCell.h"
#include "game/ui/RewardDialogs.h"
#include "game/ui/ScreenUtil.h"
#include "game/ui/TextFormat.h"
#include "game/ui/UiFrameRoles.h"
#include "game/ui/UiRoles.h"

#include <algorithm>
#include <cstdio>

namespace {

// Entry type for findEntry: the entry of this type supplies eventSubId, and the area mission
// queries use the same number.
constexpr int kEntryEvent = 1;
using maplookup::kEntryPoints;
// makeArea asks for the same entry type with a plain 32, so the two have to agree.
constexpr int kEntryFlagChallenge = 32;
using maplookup::kCharacterCommodity;

// Builds numbered part names such as "treasure_3" from "treasure_%d". The format must take exactly
// one int, and a result longer than 63 characters is cut off.
std::string formattedPart(const char* format, int value)
{
    char text[64];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

using maplookup::playerData;

// Fetched anew at each use and possibly null, so callers test it and fall back to 0, false or an
// early return.
EventStageInfo* eventStages()
{
    return EventStageInfo::getInstance();
}

// The area that the event's area-open row of the sub id opens; 0 without a row.
int openedArea(const std::string& eventId, int subId)
{
    const EventInfo* events = EventInfo::getInstance();
    if (const auto* rows = events != nullptr ? events->getEventAreaOpenList(eventId) : nullptr)
        for (const auto& row : *rows)
            if (row->eventSubId == subId)
                return row->mapId;
    return 0;
}

} // namespace

MapWndEvent* MapWndEvent::create(ECreateCode code)
{
    return makeDialogWith<MapWndEvent>([code](MapWndEvent* window) { return window->initWithCode(code); });
}

// Takes back what the window set outside itself: the player's event screen flag from initWithCode
// and the page data loaded by makeArea.
MapWndEvent::~MapWndEvent()
{
    if (PlayerData* me = playerData())
        me->setEventScreen(false);
    anim::ResourceManager* resources = anim::ResourceManager::getInstance();
    // makeArea sets the key before it knows whether the page file exists, so a key alone does not
    // prove that data was loaded.
    if (!areaDataKey.empty() && resources->isDataKeyExists(areaDataKey))
        resources->removeData(areaDataKey);
    treasureButtons.clear();
    unlockShown.clear();
}

// One list shared by all instances. It outlives the window, which is why initWithCode empties it
// before a new map fills it.
std::vector<std::unique_ptr<EventGetRewardData>>& MapWndEvent::bagList()
{
    static std::vector<std::unique_ptr<EventGetRewardData>> list;
    return list;
}

bool MapWndEvent::initWithCode(ECreateCode code)
{
    const GameData* game = GameData::getInstance();
    eventId = game != nullptr ? game->getEventId() : std::string();
    if (EventTutorialInfo* tutorials = EventTutorialInfo::getInstance())
        tutorials->setupEventTutorial(eventId);
    // The open list is made before the current stage is updated, and both come before the base
    // window is set up, because the page building further down reads them.
    if (EventStageInfo* stages = eventStages()) {
        stages->makeOpenStageList(eventId);
        stages->updateCurrentStage();
    }
    const EventData* main = findEntry(kEntryEvent);
    eventSubId = main != nullptr ? main->getEventSubId() : 0;
    if (PlayerData* me = playerData())
        me->setEventScreen(true);
    bagList().clear();
    // The event's own pictures (its how-to-play page among them) come from its sheet.
    if (uirole::IconServices* icons = uirole::iconServices(); icons != nullptr && !eventId.empty())
        icons->hasEventImage(eventId);

    initPlayerWithLayout("ma_common", "anm_layout_fade", "layout_fade");
    addBlankEventButton();
    if (!MapBaseWnd::initWithCode(code))
        return false;

    if (footerPlayer != nullptr)
        makeButton(footerPlayer, "button_all_foot_friend_1", [this](anim::CustomSprite*) {
            if (isActive())
                uirole::platformBridge().showLeaderboard("01");
        });
    // A current stage of 0 means none is chosen yet; the event's own current stage fills the gap.
    // A stage already set, such as one just played, is kept.
    if (GameData* play = GameData::getInstance(); play != nullptr && play->getCurrentStageId() == 0) {
        const EventStageInfo* stages = eventStages();
        play->setCurrentStageId(stages != nullptr ? stages->getCurrentStageId() : 0);
    }
    for (const char* part : { "button_mission_area_mission_001", "anm_missionbutton_button_act_1",
             "anm_missionbutton_button_in", "anm_missionbutton_button_out", "button_mission_event_2" })
        menuPlayer->setPartVisible(part, false);
    menuPlayer->setPartVisible("button_normalmap_normalmap_1", true);
    eventManager.addListenerWithFlag(
        "event_UpdateAreaMission", [this](engine::EventCustom*) { refreshEventMissionButton(); }, false);
    dispOtomoMission(false, false);

    // The event point counter.
    const EventData* points = findEntry(kEntryPoints);
    anim::Player* header = menuPlayer->getPartPlayer("layout_header_eventpoint_event_1");
    if (points != nullptr) {
        // When the map opens after a clear, the counter starts from the total before the play:
        // with 120 at the start and 150 now it shows 120, until event_UpdateEventPoint brings it
        // to 150. The test compares a range of create codes, so it depends on their order in the
        // enum.
        const int shown = code >= CREATE_CLEARED_AGAIN && code <= CREATE_FIRST_CLEAR_MAP_END && game != nullptr
            ? game->getEventPointAtStart()
            : points->getPoint();
        anim::Player* cell = header != nullptr ? header->getPartPlayer("num_set_right_num_3digit_1") : nullptr;
        if (cell != nullptr)
            pointNumber = CommonUtil::addNumberSprite(cell, shown, 4);
        applyPointState(shown);
        eventManager.addListenerWithFlag(
            "event_UpdateEventPoint",
            [this](engine::EventCustom*) {
                // The entry is looked up again at each event instead of being captured, so the
                // handler does not hold on to an old pointer.
                const EventData* entry = findEntry(kEntryPoints);
                if (entry == nullptr)
                    return;
                if (pointNumber != nullptr)
                    pointNumber->setNumberDeferred(entry->getPoint());
                applyPointState(entry->getPoint());
            },
            false);
    } else {
        menuPlayer->setPartVisible("layout_header_eventpoint_event_1", false);
    }

    scrollView = createMapScrollView();
    if (scrollView != nullptr) {
        // With the layout part present, the scroll view takes the place of its image; otherwise it
        // goes straight onto the window, so the map appears either way.
        if (player != nullptr && player->getPart(layoutPartName) != nullptr) {
            player->hidePartImage(layoutPartName);
            player->addChildToPart(layoutPartName, scrollView, 0);
        } else {
            addChild(scrollView, 0);
        }
    }
    // The order matters: setUpMap puts its layer into the scroll view made above, placeBoostBadges
    // needs that layer and the stage buttons, and the scroll position comes last, when the content
    // size is known.
    setUpMap();
    initButton();
    placeBoostBadges();
    initMapScrollPosition();
    return true;
}

// Stores the total and switches the full-treasure picture. The limit is inclusive, so a total
// equal to kPointFullFrom already shows it. The total is stored even when the header part is
// absent.
void MapWndEvent::applyPointState(int point)
{
    shownPoint = point;
    anim::Player* header
        = menuPlayer != nullptr ? menuPlayer->getPartPlayer("layout_header_eventpoint_event_1") : nullptr;
    if (header != nullptr)
        header->setPartVisible("ui_event_treasure_full", point >= kPointFullFrom);
}

void MapWndEvent::opened()
{
    MapBaseWnd::opened();
    const MapInfo* maps = MapInfo::getInstance();
    if (maps == nullptr)
        return;
    // Map ids serve as tutorial ids here. The loop stops at the first one that starts, so an
    // opening starts one tutorial at most.
    for (const MapMast* record : maps->getMapListByType(getMapType()))
        if (checkAndPlayEventTutorial(record->mapId))
            return;
}

// Returns true only if a tutorial was started. It must exist in the master data, must not be
// cleared for this event, and no other tutorial may be playing.
bool MapWndEvent::checkAndPlayEventTutorial(int tutorialId)
{
    const EventTutorialInfo* info = EventTutorialInfo::getInstance();
    if (info == nullptr || info->tutorialMastMap.find(tutorialId) == nullptr)
        return false;
    if (uirole::tutorials().isPlaying() || info->isCleared(eventId, tutorialId))
        return false;
    startTutorial(tutorialId);
    return true;
}

void MapWndEvent::close(EResultCode result)
{
    // On to the character list or the gacha: their books show this event's boost marks.
    if (result == RESULT_OPEN_QURO_LIST || result == RESULT_OPEN_GACHA) {
        const EventInfo* events = EventInfo::getInstance();
        const auto* boosts = events != nullptr ? events->findListByEventId(eventId) : nullptr;
        QuroInfo* quros = QuroInfo::getInstance();
        // The flag is set only for an event that has boost rows, and before the base class closes
        // the window.
        if (boosts != nullptr && !boosts->empty() && quros != nullptr)
            quros->setBookJumpFlag(true);
    }
    MapBaseWnd::close(result);
}

// Serves both to read an entry and to ask whether the event has a feature at all. Null covers
// missing event data as well as a missing entry, so callers need just one test.
const EventData* MapWndEvent::findEntry(int type) const
{
    const EventInfo* events = EventInfo::getInstance();
    return events != nullptr ? events->getEventDataByType(eventId, type) : nullptr;
}

void MapWndEvent::setUpMap()
{
    areaRecords.clear();
    areaMapIds.clear();
    const EventInfo* events = EventInfo::getInstance();
    int areaId = 0;
    // The first area-open row with the window's sub id decides the area; later rows with the same
    // sub id are ignored.
    if (const auto* rows = events != nullptr ? events->getEventAreaOpenList(eventId) : nullptr)
        for (const auto& row : *rows)
            if (row->eventSubId == eventSubId) {
                areaId = row->mapId;
                break;
            }
    const MapInfo* maps = MapInfo::getInstance();
    // The area counts only if the map list of this window's type also has it. Otherwise areaMapIds
    // stays empty, no page is built and areaCount is 0.
    if (areaId != 0 && maps != nullptr)
        for (const MapMast* record : maps->getMapListByType(getMapType()))
            if (record->mapId == areaId)
                areaMapIds.push_back(areaId);
    areaCount = static_cast<int>(areaMapIds.size());

    mapLayer = engine::Node::create();
    setPositionToScreenBottomCenter(mapLayer);
    // The height starts at 0 and makeArea adds the canvas height of its page, so the scroll view
    // gets its content size only after the areas are built.
    contentSize = engine::Size(750.0f, 0.0f);
    if (scrollView != nullptr)
        scrollView->getContainer()->addChild(mapLayer);
    else
        addChild(mapLayer);

    // The records have to exist before the own icon is placed, since that choice tests areaRecords
    // for the next stage's area.
    areaRecords[0] = AreaRecord();
    for (int id : areaMapIds)
        areaRecords[id] = AreaRecord();
    areaRecords[999] = AreaRecord();

    // The own icon.
    const EventStageInfo* stages = eventStages();
    const ECreateCode code = getCreateCode();
    const auto areaOf = [stages](int stageId) {
        const EventStageMast* row = stages != nullptr ? stages->findStageMast(stageId) : nullptr;
        return row != nullptr ? row->mapId : 0;
    };
    // Straight after a first clear the icon stands on the stage just cleared, not yet on the one
    // that follows it.
    if (stages != nullptr && (code == CREATE_FIRST_CLEAR_LATEST || code == CREATE_FIRST_CLEAR_MAP_END)) {
        myIconStageId = stages->getClearedStageId();
        myIconMapId = areaOf(myIconStageId);
    } else if (stages != nullptr) {
        const StageMast* next = stages->getNextStageMast(stages->getClearedStageId());
        // If the next stage exists in a known area but is not open, the icon waits there without a
        // stage, marked by -1. With stage 12 cleared and 13 still closed, it gets stage -1 and the
        // area of 13. In other cases it stands on the current stage.
        if (next != nullptr && !stages->isStageOpen(next->stageId) && areaRecords.count(next->mapId) != 0) {
            myIconStageId = -1;
            myIconMapId = next->mapId;
        } else {
            myIconStageId = stages->getCurrentStageId();
            myIconMapId = areaOf(myIconStageId);
        }
    }

    // The friend lists have to be ready before makeArea, which shows the icons of its area as it
    // goes.
    makeFriendIconData(nullptr);
    // Read by getStageButtonKind, which answers differently while the buttons are first made. It
    // has to go back to false afterwards so that later questions get the real state.
    building = true;
    for (int id : areaMapIds)
        makeArea(id, 0);
    if (scrollView != nullptr)
        scrollView->setContentSize(contentSize);
    building = false;
}

// Builds the whole page of an area: layout, stage buttons, icons, treasures, reward bags and lock
// sign. The second parameter is not used. If the page file is missing, it stops before anything is
// added, so the area has no page and adds no height.
void MapWndEvent::makeArea(int area, int)
{
    areaDataKey = "ma_" + eventId;
    const std::string path = "ma/" + areaDataKey + ".abp";
    if (!engine::FileUtils::getInstance()->isFileExist(path)) {
        engine::log("MapWndEvent: no page for event %s", eventId.c_str());
        return;
    }
    // The data is loaded before the player asks for it by key; the destructor removes it under the
    // same key.
    anim::ResourceManager::getInstance()->addData(path);
    anim::Player* page = anim::Player::create();
    if (!page->setData(areaDataKey))
        engine::log("MapWndEvent: page data of event %s refused", eventId.c_str());
    const EventStageInfo* stages = eventStages();
    // Layout 1 is used while some stage is still unopened. Layout 999 needs the last stage of a
    // map cleared and that animation present in the data; everything else gets 2. An event id of
    // "ev1" then plays "layout_map_all_ev1_2/map_all".
    int layout = 2;
    const auto layoutName = [this](int t) {
        char name[128];
        std::snprintf(name, sizeof name, "layout_map_all_%s_%d/map_all", eventId.c_str(), t);
        return std::string(name);
    };
    if (stages != nullptr && stages->getHasUnopenedStage())
        layout = 1;
    else if (stages != nullptr && stages->getClearedStageId() != 0
        && stages->isLastStageOfMap(stages->getClearedStageId()) && page->hasAnime(layoutName(999)))
        layout = 999;
    page->play(layoutName(layout), 0, 0);
    page->setPosition(engine::Vec2::ZERO);
    // The negative order puts higher area ids further back, while the lock holder added below at
    // 10 lies in front of the page.
    mapLayer->addChild(page, -area);
    areaPage = page;
    areaRecords[area].player = page;

    engine::Node* lockHolder = engine::Node::create();
    lockHolder->setPosition(engine::Vec2(0.0f, -56.0f));
    mapLayer->addChild(lockHolder, 10);
    areaRecords[area].entrance = lockHolder;

    // Stage buttons of the released stages, the flag look by the area's completion.
    int slot = 1;
    if (stages != nullptr)
        for (const StageMast* stage : stages->getStageListByMapId(area)) {
            // A null stage does not use up a slot, and stages beyond kStageSlots get no button
            // because the page has no place for them.
            if (stage == nullptr || slot > kStageSlots)
                continue;
            anim::Player* button = makeStageButton(stage->stageId, isAreaFullyCleared(area));
            page->setPartVisible(formattedPart("dummy_button_stage_%d", slot), false);
            // The button may already hang on a node when it comes back from makeStageButton. It
            // has to leave that parent before a part of the page takes it, as a node can have only
            // one.
            if (button->getParent() != nullptr)
                button->removeFromParent();
            if (page->getPart(formattedPart("button_stage_%d", slot)) != nullptr)
                page->addChildToPart(formattedPart("button_stage_%d", slot), button, 0);
            ++slot;
        }
    // Goes on from the slot where the stages ended, so the placeholders of unused slots vanish
    // too. With 6 stages it starts at slot 7.
    for (; slot <= kStageSlots; ++slot)
        page->setPartVisible(formattedPart("dummy_button_stage_%d", slot), false);
    hideAreaVideoNotice(area);
    // Done after the stage buttons, since the own icon and the friend icons stand at places given
    // by those buttons.
    if (area == myIconMapId) {
        loadUserIconProject();
        playMyIconWait();
    }
    showAreaFriendIcons(area);
    contentSize.height += page->getCanvasSize().height;

    // Treasure boxes on their stages.
    const EventInfo* events = EventInfo::getInstance();
    if (findEntry(kEntryPoints) != nullptr && events != nullptr)
        if (const auto* rows = events->eventRewardMastMap.find(eventId))
            for (const auto& row : *rows) {
                const int box = row->rewardBoxId;
                // Several reward rows can name the same box, so a box that is already made is
                // passed over. Box 0 has no stage; its row is used by onFlagCountTapped for the
                // whole challenge.
                if (box == 0 || treasureButtons.count(box) != 0)
                    continue;
                // The box id is tried as a stage id, because the parts are numbered by stage
                // number: a box whose stage has number 3 goes to "treasure_3". Without such a
                // stage the id itself is the number.
                const EventStageMast* stage = stages != nullptr ? stages->findStageMast(box) : nullptr;
                const int number = stage != nullptr ? stage->stageNumber : box;
                if (page->getPart(formattedPart("treasure_%d", number)) != nullptr)
                    if (anim::Player* made = makeTreasureBox(box))
                        page->addChildToPart(formattedPart("treasure_%d", number), made, 0);
                // The placeholder goes away even when no box could be made for it.
                page->setPartVisible(formattedPart("treasurechest_%d", number), false);
            }

    // Reward bags of types 8 and 32, then the great-flag box.
    if (events != nullptr && findEntry(8) != nullptr)
        if (const auto* rows = events->eventRewardMastMap.find(eventId)) {
            // Type 8 hands over every reward row of the event, while type 32 below first picks out
            // those with its own sub id.
            std::vector<const EventRewardMast*> all;
            for (const auto& row : *rows)
                all.push_back(row.get());
            placeEventBags(page, all, 8);
        }
    if (const EventData* flagChallenge = findEntry(32); events != nullptr && flagChallenge != nullptr)
        if (const auto* rows = events->eventRewardMastMap.find(eventId)) {
            std::vector<const EventRewardMast*> ofSub;
            for (const auto& row : *rows)
                if (row->eventSubId == flagChallenge->getEventSubId())
                    ofSub.push_back(row.get());
            placeEventBags(page, ofSub, 32);
        }
    if (const EventData* greatFlag = findEntry(33); events != nullptr && greatFlag != nullptr) {
        bool hasRows = false;
        if (const auto* rows = events->eventRewardMastMap.find(eventId))
            hasRows = std::any_of(rows->begin(), rows->end(),
                [greatFlag](const auto& row) { return row->eventSubId == greatFlag->getEventSubId(); });
        // The great-flag box is made only if some reward row has the sub id of entry 33; otherwise
        // the page keeps its placeholder as it is.
        if (hasRows) {
            page->setPartVisible("dummy_treasurechest_great_flag", false);
            anim::Player* box = makeTreasureFlagBox(0);
            if (box != nullptr && page->getPart("treasurechest_great_flag") != nullptr)
                page->addChildToPart("treasurechest_great_flag", box, 0);
            // If this play completed the area, the box is hidden at first and comes in with an
            // animation.
            if (box != nullptr && isGreatFlagBoxDeployDue(area))
                deployGreatFlagBox(page, box);
        }
    }

    // Only the event's own lock sign: event area ids are not normal-map progress.
    if (page->getPart("arealock") != nullptr) {
        anim::Player* sign = anim::Player::create();
        sign->setData("ma_common");
        sign->playSection("events_ma_arealock_sign/stop", 0, 0, 1, false, false);
        // The hit part may be named with an underscore or with a colon, so the name found on the
        // sign is used; the colon form is the fallback.
        const char* hit = sign->getPart("events_button_sign_hit_events__1") != nullptr
            ? "events_button_sign_hit_events__1"
            : "events_button_sign_hit:events__1";
        makeButtonScroll(sign, hit, [this] { onLockSignTapped(); });
        page->addChildToPart("arealock", sign, 0);
    }
}

// Marks the boosted stages, whose ids are the keys of the point entry's extInfos. A stage has to
// be open and have a button, as the badge takes its position from that button. This is why it runs
// after setUpMap.
void MapWndEvent::placeBoostBadges()
{
    const EventData* points = findEntry(kEntryPoints);
    const EventStageInfo* stages = eventStages();
    if (points == nullptr || stages == nullptr || mapLayer == nullptr)
        return;
    for (const auto& [stageId, value] : points->getDetails().extInfos) {
        (void)value;
        const StageMast* stage = stages->findOpenStage(stageId);
        const auto button = stageButtonPlayers.find(stageId);
        if (stage == nullptr || button == stageButtonPlayers.end())
            continue;
        anim::Player* badge = anim::Player::create();
        badge->setData("ma_common");
        badge->play("ma_badge_boost/boost_wait", 0, 0);
        badge->setPosition(getMapPosition(button->second));
        // The badges sit on the map layer at 120, in front of the page and the lock holder, and
        // scroll along with both.
        mapLayer->addChild(badge, 120);
    }
}

void MapWndEvent::initButton()
{
    makeButton(menuPlayer, "button_normalmap_normalmap_1", [this](anim::CustomSprite*) {
        if (isActive())
            close(RESULT_GO_NORMAL_MAP);
    });
    setEventAreaMissionButton();
}

void MapWndEvent::setEventAreaMissionButton()
{
    if (anim::Player* act = menuPlayer->getPartPlayer("anm_eventbutton_2_act")) {
        makeButton(act, "button_mission_event_2", [this](anim::CustomSprite*) {
            if (!isActive())
                return;
            openDialogOnMap(maprole::mapDialogs().createFeatureDialog("EventAreaMissionDialog", eventId),
                [this](EResultCode) { refreshTreasureButtons(); });
        });
        if (anim::Player* button = act->getPartPlayer("button_mission_event_2")) {
            engine::SpriteFrameCache* frames = engine::SpriteFrameCache::getInstance();
            // Each event brings its own button pictures: "ev1" looks for
            // ui_ev1_button_mission_2_n.png, _t.png and _d.png. A frame that is not in the cache
            // is skipped, and that state keeps its look.
            const std::string picture = "ui_" + eventId + "_button_mission_2";
            for (const auto& [suffix, state] : { std::pair<const char*, const char*> { "_n.png", "normal" },
                     { "_t.png", "tap" }, { "_d.png", "disable" } })
                if (engine::SpriteFrame* frame = frames->getSpriteFrameByName(picture + suffix))
                    button->addChildToPart(state, engine::Sprite::createWithSpriteFrame(frame), 0);
            // The mission timer's number: made with the button, shown by nothing on this map.
            if (anim::Player* mission = button->getPartPlayer("num_time_num_time_mission_1"))
                if (NumberSpriteCell* cell = CommonUtil::makeNumberSpriteOfType(mission, 5, 0, 6)) {
                    mission->addChild(cell);
                    cell->setVisible(false);
                }
            // Dropped first so that a button without a timer part or style part leaves this null
            // and not with an old label.
            eventTimerFont.reset();
            if (anim::Player* timer = button->getPartPlayer("num_time_num_time_event_1")) {
                auto font = std::make_unique<AnimFontData>();
                if (font->initWithPart(timer, "ui_dummy_systemfont")) {
                    font->partName = "ui_systemfont_data";
                    font->fontSize = uirole::textSource().getLanguage() == 0 ? 16 : 21;
                    font->fontColor = engine::Color3B(255, 255, 255);
                    font->makeLabelOnPlayer(timer, "");
                    // The font data is handed to the window only after the style part was found;
                    // on failure the local object is freed at the end of the block.
                    eventTimerFont = std::move(font);
                } else {
                    engine::log("MapWndEvent: no style part for the event timer");
                }
            }
            button->setPartVisible("ui_txt_event_end", false);
        }
    }
    refreshEventMissionButton();
    // update writes the label only when the rate differs from shownRate. The value -1 forces one
    // write at once, now that the button exists.
    shownRate = -1;
    update(0);
}

// Answers false when the event data is missing, so no effect invites the player to a reward that
// cannot be looked up.
bool MapWndEvent::hasReceivableAreaMission() const
{
    const EventInfo* events = EventInfo::getInstance();
    return events != nullptr && events->hasReceivableAreaMission(eventId, kEntryEvent);
}

bool MapWndEvent::isAllAreaMissionCleared() const
{
    const EventInfo* events = EventInfo::getInstance();
    return events != nullptr && events->isAllAreaMissionCleared(eventId, kEntryEvent);
}

// Called when the button is made and at every event_UpdateAreaMission, so it has to switch both
// ways: a waiting reward restarts the animation and shows the effects, otherwise it rests on its
// first frame.
void MapWndEvent::refreshEventMissionButton()
{
    anim::Player* act = menuPlayer != nullptr ? menuPlayer->getPartPlayer("anm_eventbutton_2_act") : nullptr;
    if (act == nullptr)
        return;
    const bool receivable = hasReceivableAreaMission();
    act->setPartVisible("effect_1", receivable);
    act->setPartVisible("eff_flare_rot_2_eff_flare_rot_2", receivable);
    if (receivable)
        act->replay();
    else
        act->pauseAtFrame(0);
    if (anim::Player* button = act->getPartPlayer("button_mission_event_2"))
        button->setPartVisible("ui_badge_fin", isAllAreaMissionCleared());
}

// Together with getModeHighestClearedStageId this answers from the event's stage data; both return
// 0 when there is none.
int MapWndEvent::getModeNextPlayableStageId() const
{
    const EventStageInfo* stages = eventStages();
    return stages != nullptr ? stages->getCurrentStageId() : 0;
}

int MapWndEvent::getModeHighestClearedStageId() const
{
    const EventStageInfo* stages = eventStages();
    return stages != nullptr ? stages->getClearedStageId() : 0;
}

void MapWndEvent::update(float delta)
{
    MapBaseWnd::update(delta);
    // The rate changes rarely: the label is written only when it does.
    const int rate = maprole::mapFeatureState().getEventCompletionRate(eventId);
    // On most frames the rate is unchanged and the work ends here, before any text is looked up or
    // formatted.
    if (rate == shownRate || menuPlayer == nullptr)
        return;
    shownRate = rate;
    anim::Player* act = menuPlayer->getPartPlayer("anm_eventbutton_2_act");
    anim::Player* button = act != nullptr ? act->getPartPlayer("button_mission_event_2") : nullptr;
    if (button == nullptr)
        return;
    const std::string text
        = uitext::format(uirole::textSource().getText("LS_TEXT_EVENT_MISSION_RATE_EVENT_BUTTON"), { rate });
    button->setPartLabel("ui_systemfont_acv_rate", text, engine::Color3B(255, 255, 255), 1, 1, 26);
}

// Stores the offset in the map session at every scroll, filed under getScrollKind so that it
// belongs to this kind of map.
void MapWndEvent::onMapScrolled()
{
    if (scrollView != nullptr)
        maprole::mapSession().setMapScrollPosition(getScrollKind(), scrollView->getContentOffset());
}

// Only events with entry 33 can have a fully cleared area, and each stage there needs more than 2
// flags. An area with no stages passes the loop and returns true.
bool MapWndEvent::isAreaFullyCleared(int area)
{
    const EventStageInfo* stages = eventStages();
    if (findEntry(33) == nullptr || stages == nullptr)
        return false;
    const GameData* game = GameData::getInstance();
    for (const EventStageMast* stage : stages->getMapStageListByMapId(area)) {
        if (stage == nullptr)
            continue;
        // The stage just played counts with its best result before the play. If it went from 2 to
        // 3 flags and all others have 3, this still says false, so the page is first built with
        // the old look.
        const bool played = game != nullptr && stage->eventStageId == game->getCurrentStageId();
        const int flags = played ? game->getBestStar() : getStageFlagCount(stage->eventStageId);
        if (flags <= 2)
            return false;
    }
    return true;
}

// Returns 1 for an open stage and 0 for a locked one. Say stage 7 was just cleared for the first
// time: stage 8 is open but not cleared, so it gets 0 while the page is built and 1 afterwards.
int MapWndEvent::getStageButtonKind(int stageId)
{
    const EventStageInfo* stages = eventStages();
    if (stages == nullptr)
        return 0;
    // Built after a first clear, the next stage shows locked so that its opening can play.
    if (building && getCreateCode() == CREATE_FIRST_CLEAR_LATEST)
        return stages->isStageCleared(stageId) ? 1 : 0;
    return stages->isStageOpen(stageId) ? 1 : 0;
}

// A stage without a cleared record has 0 flags, the same as one cleared without stars.
int MapWndEvent::getStageFlagCount(int stageId)
{
    const EventStageInfo* stages = eventStages();
    const PlayerEventStage* record = stages != nullptr ? stages->findClearedPlayerStage(stageId) : nullptr;
    return record != nullptr ? record->star : 0;
}

void MapWndEvent::playFlagOnStageBtn(const Continuation& onDone)
{
    MapBaseWnd::playFlagOnStageBtn(guarded([this, onDone] {
        // The box on the stage just flagged plays its unlock first.
        const GameData* game = GameData::getInstance();
        const int stageId = game != nullptr ? game->getCurrentStageId() : 0;
        const auto button = treasureButtons.find(stageId);
        // True only when this very play brought the third flag: the earlier best was 2 or less and
        // the record now has 3. A later replay starts from a best of 3 and does not unlock the box
        // again.
        if (game != nullptr && game->getBestStar() <= 2 && getStageFlagCount(stageId) >= 3
            && button != treasureButtons.end() && button->second->applyState) {
            // The continuation goes to the box, which takes over the duty to call it, so it must
            // not also be called here.
            unlockShown[stageId] = true;
            button->second->applyState(TreasureButton::STATE_UNLOCK, onDone);
            return;
        }
        if (onDone)
            onDone();
    }));
}

// Runs two animations side by side, the scroll over the page and the change of the stage buttons.
// Both report to the same join, and onGreatFlagStepDone goes on only after the second report.
void MapWndEvent::changeGreatFlagMode(int mapId, const Continuation& onDone)
{
    setMenuVisible(false);
    setActive(false);
    // Set before either half starts, because the scroll half reports at once when there is no
    // scroll view. The number has to match the count of join users below.
    greatFlagCountdown = 2;
    const auto join = guarded([this, onDone] { onGreatFlagStepDone(onDone); });
    changeGreatFlagModeScroll(join);
    playStageButtonGreatFlagMode(mapId, join, 10);
}

// The first report lowers the count from 2 to 1 and returns; the second reaches 0 and plays the
// change animation. Menu and input come back only after that, or at once if the animation is
// missing.
void MapWndEvent::onGreatFlagStepDone(const Continuation& onDone)
{
    if (--greatFlagCountdown != 0)
        return;
    const auto finish = guarded([this, onDone] {
        setMenuVisible(true);
        setActive(true);
        if (onDone)
            onDone();
    });
    anim::Player* change = anim::Player::create();
    if (!change->setData("ma_common") || !change->hasAnime("treasure_flag_chg/treasure_flag_chg")) {
        engine::log("MapWndEvent: no great-flag change animation; the map comes back at once");
        finish();
        return;
    }
    // The animation goes onto the window that is current at this moment, or onto the map itself if
    // there is none.
    engine::Node* host = uirole::currentWindow().getCurrentWnd();
    (host != nullptr ? host : this)->addChild(change);
    change->setPlayEndCallback([finish](anim::Player* ended) {
        ended->setPlayEndCallback(nullptr);
        finish();
        ended->removeFromParent();
    });
    change->play("treasure_flag_chg/treasure_flag_chg", 1, 0);
}

// Shows the whole page by scrolling to its bottom and then slowly up to its top. It reports
// through onDone half a second after the top is reached.
void MapWndEvent::changeGreatFlagModeScroll(const Continuation& onDone)
{
    if (scrollView == nullptr) {
        // Without a scroll view this half has nothing to show; the join must still hear of it.
        if (onDone)
            onDone();
        return;
    }
    const engine::Vec2 offset = scrollView->getContentOffset();
    // The earlier state is restored at the end and not simply set to active: called from
    // changeGreatFlagMode the map is already inactive and stays so until both halves are done.
    const bool wasActive = isActive();
    setActive(false);
    // Actions do not run on a paused node, so the view is resumed for the scroll. The qualified
    // call picks Node's own resume and passes by any override in the scroll view.
    scrollView->engine::Node::resume();
    const float visibleHeight = engine::Director::getInstance()->getVisibleSize().height;
    auto* toBottom = engine::EaseInOut::create(
        engine::MoveTo::create(CommonUtil::framesToSeconds(20), engine::Vec2(offset.x, 0.0f)), 5.0f);
    // Offset 0 is the bottom of the content; the top is the visible height minus the content
    // height. With 1334 visible and 2400 of content, the view travels from 0 to -1066.
    auto* toTop = engine::MoveTo::create(
        CommonUtil::framesToSeconds(180), engine::Vec2(offset.x, visibleHeight - contentSize.height));
    auto* finish = engine::CallFunc::create(guarded([this, wasActive, onDone] {
        setActive(wasActive);
        if (onDone)
            onDone();
    }));
    scrollView->runScrollAction(
        engine::Sequence::create(toBottom, toTop, engine::DelayTime::create(0.5f), finish, nullptr));
}

void MapWndEvent::makeFriendIconData(engine::EventCustom*)
{
    // The icons are made anew for the new lists.
    clearFriendIcons();
    const FriendInfo* friends = FriendInfo::getInstance();
    const EventStageInfo* stages = eventStages();
    const std::vector<EventFriendData>* list = friends != nullptr ? friends->findEventFriends(eventId) : nullptr;
    if (list == nullptr || stages == nullptr)
        return;
    const PlayerData* me = playerData();
    const std::string self = me != nullptr ? me->getPlayerId() : std::string();
    for (const EventFriendData& data : *list) {
        // Leaves out the player's own entry, entries without a stage and players who are not in
        // the friend list.
        if (data.playerId == self || data.eventStageId <= 0 || friends->findFriend(data.playerId) == nullptr)
            continue;
        // The area comes from the open stage if there is one, else from the stage's master row,
        // and stays 0 if neither knows the stage.
        int area = 0;
        if (const StageMast* released = stages->findOpenStage(data.eventStageId))
            area = released->mapId;
        else if (const EventStageMast* row = stages->findStageMast(data.eventStageId))
            area = row->mapId;
        // The lookup creates an empty slot that is filled on first use, so friends on the same
        // stage share one icon: two friends on stage 12 give one entry with two player ids.
        mapIconInfo*& info = friendIcons[area][data.eventStageId];
        if (info == nullptr)
            info = new mapIconInfo();
        info->playerIds.push_back(data.playerId);
    }
}

void MapWndEvent::showAreaFriendIcons(int area)
{
    const auto icons = friendIcons.find(area);
    if (icons == friendIcons.end() || mapLayer == nullptr)
        return;
    const EventStageInfo* stages = eventStages();
    const bool heldBack = stages != nullptr && stages->getHasUnopenedStage();
    // The map of buttons is ordered by stage id, so its last key is the highest stage that has a
    // button.
    const int highest = stageButtonPlayers.empty() ? 0 : stageButtonPlayers.rbegin()->first;
    for (auto& [stageId, info] : icons->second) {
        int place = stageId;
        if (stageId != -1 && stageButtonPlayers.count(stageId) == 0) {
            // A friend may be further than the stages shown here. With buttons up to 8 and a
            // friend on 10, the icon stands at 8 while stages are still unopened; otherwise it is
            // left out. An id below the highest without a button is left out as well.
            if (!heldBack || stageButtonPlayers.empty() || stageId <= highest)
                continue;
            place = highest;
        }
        if (info == nullptr)
            continue;
        // The player is made on first showing and used again when the icons of the area are shown
        // anew.
        if (info->player == nullptr) {
            info->player = makeFriendIconPlayer();
        }
        // An icon at the same place as the player's own gets a different animation from the
        // waiting one.
        const bool underMe = area == myIconMapId && place == myIconStageId;
        playFriendsIcon(info, underMe ? ICON_REFUGE_SHOWN : ICON_WAIT, nullptr);
        info->player->setPosition(getIconPosition(area, place));
    }
}

// Returns the stages with more than 2 stars and the number of all stages, counted over the area
// that sub id 1 opens. Four such stages out of ten give {4, 10}; missing stage data gives {0, 0}.
std::pair<int, int> MapWndEvent::getFlagChallengeCount() const
{
    const EventStageInfo* stages = eventStages();
    if (stages == nullptr)
        return { 0, 0 };
    int flagged = 0;
    int count = 0;
    for (const EventStageMast* stage : stages->getMapStageListByMapId(openedArea(eventId, 1))) {
        if (stage == nullptr)
            continue;
        ++count;
        const PlayerEventStage* record = stages->findClearedPlayerStage(stage->eventStageId);
        if (record != nullptr && record->star > 2)
            ++flagged;
    }
    return { flagged, count };
}

// Without a flag challenge the base class plays the usual icon. With one, the icon has its own
// animations and a tappable badge that shows the count, such as "4/10".
void MapWndEvent::playMyIcon(anim::Player* icon, bool moving)
{
    if (icon == nullptr || findEntry(kEntryFlagChallenge) == nullptr) {
        MapBaseWnd::playMyIcon(icon, moving);
        return;
    }
    if (moving)
        icon->play("ma_user_icon_myself_flag/move_myself", 1, 0);
    else
        icon->play("ma_user_icon_myself_flag/wait_myself", 0, 0);
    anim::Player* badge = icon->getPartPlayer("flag_count");
    if (badge == nullptr)
        return;
    const auto [flagged, count] = getFlagChallengeCount();
    // The count has to be above 0, otherwise an event without stage data would show 0 of 0 as
    // complete.
    if (count > 0 && flagged >= count)
        badge->play("flag_count/anm_flag_complete", 0, 0);
    makeButtonScroll(badge, "button_flag_count_falg_1", [this] { onFlagCountTapped(); });
    if (anim::Player* label = badge->getPartPlayer("button_flag_count_falg_1"))
        label->setPartLabel("ui_systemfont_flag_count", uitext::format("%d/%d", { flagged, count }),
            engine::Color3B(255, 255, 255), 1, 1, 20);
}

void MapWndEvent::onFlagCountTapped()
{
    if (!isActive())
        return;
    openDialogOnTop(
        maprole::mapDialogs().createFeatureDialog("EventFlagChallengeDialog", eventId), [this](EResultCode result) {
            // Only result 0 goes on to fetch the reward; any other way of closing the dialog ends
            // here.
            if (static_cast<int>(result) != 0)
                return;
            const EventData* entry = findEntry(kEntryFlagChallenge);
            if (entry == nullptr)
                return;
            // The character for the whole challenge is the row of box 0.
            for (const EventRewardMast* row : rewardRows(entry->getEventSubId(), 0)) {
                if (row->commodityId != kCharacterCommodity)
                    continue;
                // The values are copied out of the row because the request answers later, and the
                // callback then needs no pointer into the master data.
                const int sub = row->eventSubId;
                const int index = row->index;
                const RewardValue reward { row->commodityId, row->paramId, row->amount };
                reqGetReward({ EventGetRewardData(sub, 0, index) }, kEntryFlagChallenge, [this, sub, index, reward] {
                    // The reward is marked as taken locally only in the request's callback, before
                    // the dialog shows it.
                    if (EventInfo* events = EventInfo::getInstance())
                        events->addAlreadyGotReward(eventId, sub, 0, index);
                    openDialogOnTop(RewardBagGetListDialog::create({ reward }), nullptr);
                });
                // One character row is requested at most; further rows of box 0 are not looked at.
                return;
            }
        });
}

// Due when the stage just played gained its third flag in this play and thereby left the whole
// area flagged. A stage without a record counts as 0 flags, so the answer is then false.
bool MapWndEvent::isGreatFlagBoxDeployDue(int area) const
{
    const GameData* game = GameData::getInstance();
    const EventStageInfo* stages = eventStages();
    if (game == nullptr || stages == nullptr)
        return false;
    const PlayerEventStage* record = stages->findClearedPlayerStage(game->getCurrentStageId());
    const int flags = record != nullptr ? record->star : 0;
    return game->getBestStar() <= 2 && flags == 3 && stages->isMapAllFlagged(area);
}

// Keeps the box hidden until event_VisibleTreasureFlagBox arrives, then plays the deploy animation
// and shows the box at its end.
void MapWndEvent::deployGreatFlagBox(anim::Player* page, anim::Player* box)
{
    box->setVisible(false);
    // The area-completion flow sends the event after the great-flag change.
    eventManager.addListenerWithFlag(
        "event_VisibleTreasureFlagBox",
        [page, box](engine::EventCustom*) {
            // A further event finds the box visible and does nothing, so the animation is not
            // played over a box that is already there.
            if (box->isVisible())
                return;
            anim::Player* deploy = anim::Player::create();
            if (!deploy->setData("ma_common") || !deploy->hasAnime("ma_deploy_treasure/ma_deploy_treasure")
                || page->getPart("treasurechest_great_flag") == nullptr) {
                engine::log("MapWndEvent: no deploy animation; the great-flag box shows at once");
                box->setVisible(true);
                return;
            }
            // Placed at order 1 on the part that holds the box at 0, so the animation covers the
            // spot where the box then appears.
            page->addChildToPart("treasurechest_great_flag", deploy, 1);
            deploy->setPlayEndCallback([box](anim::Player* ended) {
                ended->setPlayEndCallback(nullptr);
                box->setVisible(true);
                ended->removeFromParent();
            });
            deploy->play("ma_deploy_treasure/ma_deploy_treasure", 1, 0);
        },
        false);
}

// Finds the event's news banner by its picture name inside the banner's address: "ev1" looks for
// "bn_ev1_02_news_l_rel.png". The first match is returned, and null when there are no notices or
// none fits.
const InfoBanner* MapWndEvent::findNewsBanner() const
{
    const ClientState* state = ClientState::getInstance();
    const NoticeInfo* notices = state != nullptr ? state->getNoticeInfo() : nullptr;
    if (notices == nullptr)
        return nullptr;
    const std::string picture = "bn_" + eventId + "_02_news_l_rel.png";
    for (const InfoBanner& banner : notices->getInfoBanners())
        if (banner.popUpUrl.find(picture) != std::string::npos)
            return &banner;
    return nullptr;
}

// The sign reacts only if the event has a news banner. The banner is used just for this test; the
// dialog receives the event id.
void MapWndEvent::onLockSignTapped()
{
    if (!isActive() || findNewsBanner() == nullptr)
        return;
    // The banner dialog itself comes with the notices' banner base; its stand-in names the event.
    openDialog(maprole::mapDialogs().createFeatureDialog("BannerPopupDialog", eventId), nullptr, 0, nullptr);
}
