/*
 * Lays out a map's area pages, builds and releases them as the view scrolls, groups friends into
 * icons, and carries an area unlock from request to closing animation. layOutAreaPages has to run
 * before friends are collected, because grouping looks areas up in areaRecords. Collecting only
 * fills friendIcons; the players for those icons come and go with their area through the place and
 * remove methods. Animated steps are chained through playThen, which also goes on when an
 * animation is missing, so a chain does not stall on incomplete data.
 */
#include "game/map/MapWnd.h"

#include "anim/CustomSprite.h"
#include "anim/Player.h"
#include "anim/ResourceManager.h"
#include "engine/core/CCFileUtils.h"
#include "engine/core/CCLog.h"
#include "engine/director/CCDirector.h"
#include "engine/director/CCEventDispatcher.h"
#include "engine/platform/CCGLView.h"
#include "game/api/ClientState.h"
#include "game/api/CommodityInfo.h"
#include "game/api/EventTutorialInfo.h"
#include "game/api/FriendInfo.h"
#include "game/api/GameData.h"
#include "game/api/HttpData.h"
#include "game/api/HttpInfo.h"
#include "game/api/MapInfo.h"
#include "game/api/NoticeInfo.h"
#include "game/api/PlayerData.h"
#include "game/map/MapLookups.h"
#include "game/master/CommodityMast.h"
#include "game/master/MapMast.h"
#include "game/ui/UiFrameRoles.h"
#include "game/ui/UiRoles.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

constexpr float kDesignWidth = 750.0f;

// Half the design width beyond the fixed 750, as the app's screen margin.
float screenMarginX()
{
    engine::GLView* view = engine::Director::getInstance()->getOpenGLView();
    if (view == nullptr)
        return 0.0f;
    // A design width of 900 gives (900 - 750) / 2 = 75; exactly 750 gives 0.
    return (view->getDesignResolutionSize().width - kDesignWidth) / 2.0f;
}

using maplookup::playerData;

} // namespace

// Returns the map records in list order and fills areaCount and areaMapIds from the same list, so
// index i means the same area in both. Without MapInfo the list is empty, and only the start and
// end areas get a record.
std::vector<const MapMast*> MapWnd::layOutAreaPages()
{
    const MapInfo* maps = MapInfo::getInstance();
    std::vector<const MapMast*> records
        = maps != nullptr ? maps->getMapListByType(getMapType()) : std::vector<const MapMast*>();
    areaCount = static_cast<int>(records.size());
    areaMapIds.clear();
    for (const MapMast* record : records)
        areaMapIds.push_back(record->mapId);

    engine::Director* director = engine::Director::getInstance();
    const engine::Size visible = director->getVisibleSize();
    const engine::Vec2 origin = director->getVisibleOrigin();
    mapLayer = engine::Node::create();
    mapLayer->setPosition(engine::Vec2(visible.width * 0.5f + origin.x, origin.y));
    // Height grows by one page per area plus a fixed 800, so three areas give 3 * kAreaPageHeight
    // + 800, and an empty list still leaves 800 to scroll.
    contentSize = engine::Size(kDesignWidth, static_cast<float>(areaCount) * kAreaPageHeight + 800.0f);
    // With a scroll view the layer lives in its container and moves left by twice the margin, 150
    // for a margin of 75. Without one it hangs directly on the window and keeps its centred
    // position.
    if (scrollView != nullptr) {
        scrollView->getContainer()->addChild(mapLayer);
        mapLayer->setPositionX(mapLayer->getPositionX() - 2.0f * screenMarginX());
        scrollView->setContentSize(contentSize);
    } else {
        addChild(mapLayer);
    }

    areaRecords[kStartArea] = AreaRecord();
    for (int id : areaMapIds)
        areaRecords[id] = AreaRecord();
    areaRecords[kEndArea] = AreaRecord();
    return records;
}

// True only when a tutorial was really started. An id without a master row, another tutorial still
// playing, or one already cleared for the running event all give false and change nothing.
bool IndoorMapWnd::checkAndPlayEventTutorial(int tutorialId)
{
    const EventTutorialInfo* info = EventTutorialInfo::getInstance();
    if (info == nullptr || info->tutorialMastMap.find(tutorialId) == nullptr)
        return false;
    const GameData* game = GameData::getInstance();
    const std::string runningEvent = game != nullptr ? game->getEventId() : std::string();
    if (uirole::tutorials().isPlaying() || info->isCleared(runningEvent, tutorialId))
        return false;
    startTutorial(tutorialId);
    return true;
}

// next may run before this returns: with no target or no such animation it is called on the spot.
// Callers must therefore have their state ready before the call.
void MapWnd::playThen(anim::Player* target, const std::string& anime, const Continuation& next)
{
    if (target == nullptr || !target->hasAnime(anime)) {
        // An animation the data lacks would never end; the step completes now.
        engine::log("MapWnd: no animation %s; its step completes at once", anime.c_str());
        if (next)
            next();
        return;
    }
    // The callback takes itself off before next runs, because next may start another animation on
    // the same player and set its own callback there.
    target->setPlayEndCallback([next](anim::Player* ended) {
        ended->setPlayEndCallback(nullptr);
        if (next)
            next();
    });
    target->play(anime, 1, 0);
}

// Works on the difference between the two lists: with 1, 2, 3 built and 2, 3, 4 wanted, page 1 is
// released, page 4 is made, and 2 and 3 stay untouched. Releasing comes first, so old and new
// pages are not all held together.
void MapWnd::updateVisibleAreas(float s)
{
    const std::vector<int> wanted = wantedPagesAt(s);
    // A copy, so the loops below stay valid even if releasing or making a page alters builtAreas.
    const std::vector<int> built = builtAreas;
    for (int area : built)
        if (std::find(wanted.begin(), wanted.end(), area) == wanted.end())
            releaseAreaPage(area);
    for (int area : wanted) {
        if (std::find(built.begin(), built.end(), area) != built.end())
            continue;
        if (area == kStartArea || area == kEndArea || hasAreaPageRecord(area))
            makeAreaPage(area);
    }
    // The whole wanted list is stored, including an area skipped for lack of a page record; it is
    // not tried again until it has left the wanted range.
    builtAreas = wanted;
}

float MapWnd::contentHeight() const
{
    if (scrollView == nullptr || mapLayer == nullptr)
        return 0.0f;
    return std::fabs(scrollView->getContentOffset().y + mapLayer->getPositionY());
}

// Returns the new total and the new free part. With total 10, free 3 and price 5, paid is 7; 3
// come from free and 2 from paid, leaving { 5, 0 }. A price above the total empties both parts
// instead of going negative, and a negative price counts as 0.
std::pair<int, int> MapWnd::spendRubies(int total, int freeRubies, int price)
{
    const int paid = std::max(0, total - freeRubies);
    const int fromFree = std::min(std::max(freeRubies, 0), std::max(price, 0));
    const int fromPaid = std::min(paid, std::max(price, 0) - fromFree);
    const int freeLeft = std::max(freeRubies, 0) - fromFree;
    return { freeLeft + paid - fromPaid, freeLeft };
}

void MapWnd::payUnlockRubies(PlayerData& owner)
{
    // Taken free part first, as the server spends rubies, so that total = free + paid holds.
    ClientState* state = ClientState::getInstance();
    const CommodityInfo* commodities = state != nullptr ? state->getCommodityInfo() : nullptr;
    const CommodityMast* row = commodities != nullptr ? commodities->getCommodityMast(kUnlockCommodityId) : nullptr;
    // Without a commodity row the price is 0, so nothing is deducted, yet the update event below
    // is still sent.
    const auto [total, free] = spendRubies(owner.getRuby(), owner.getFreeRuby(), row != nullptr ? row->price : 0);
    owner.setRuby(total, free);
    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent("event_UpdateRuby");
}

// Runs in strict order: bridge, old cloud leaving, new cloud arriving, done. nextCloud is called
// only after the old cloud has gone, so the upper cloud need not exist when the sequence starts.
void MapWnd::playBridgeAndClouds(
    anim::Player* sign, anim::Player* cloud, const std::function<anim::Player*()>& nextCloud, const Continuation& done)
{
    anim::Player* bridge = anim::Player::create();
    bridge->setData("ma_common");
    if (sign->getParent() != nullptr)
        sign->getParent()->addChild(bridge, 10);
    playSe(7);
    playThen(bridge, "ma_bridge_built/bridge_built", guarded([this, cloud, nextCloud, done] {
        playSe(56);
        playThen(cloud, "ma_cloud/cloud_away", guarded([this, nextCloud, done] {
            // The last area has no area above it, and so no cloud to bring in.
            anim::Player* next = nextCloud();
            if (next == nullptr) {
                done();
                return;
            }
            // The arrived cloud is switched to its waiting animation before done runs, so done
            // finds it already in its resting state.
            playThen(next, "ma_cloud/cloud_appear", guarded([next, done] {
                next->play("ma_cloud/cloud_wait1", 0, 0);
                done();
            }));
        }));
    }));
}

void MapWnd::loadUserIconProject()
{
    if (engine::FileUtils::getInstance()->isFileExist("ui/ui_map_user.abp"))
        anim::ResourceManager::getInstance()->addData("ui/ui_map_user.abp");
}

// Returns a player even when the project is missing; the icon then has no data but can still be
// positioned and removed. mapLayer must already exist.
anim::Player* MapWnd::makeFriendIconPlayer()
{
    loadUserIconProject();
    anim::Player* icon = anim::Player::create();
    if (!icon->setData("ui_map_user"))
        engine::log("MapWnd: no friend-icon project ui_map_user");
    mapLayer->addChild(icon, 100);
    return icon;
}

// friendIcons owns its mapIconInfo records, so they are deleted here. The player is taken out of
// the scene first, since the record holds the pointer needed to find it.
void MapWnd::clearFriendIcons()
{
    for (auto& [mapId, stages] : friendIcons)
        for (auto& [stageId, info] : stages) {
            if (info != nullptr && info->player != nullptr)
                info->player->removeFromParent();
            delete info;
        }
    friendIcons.clear();
}

// Groups friends by area and place, so friends on the same stage share one record and one icon.
// Both lookups answer 0 for no area. Old records are dropped first, so the map ends up empty when
// client state or friend data is absent.
void MapWnd::collectFriendIcons(
    const std::function<int(int)>& areaOfStage, const std::function<int(int)>& areaAfterStage)
{
    clearFriendIcons();
    ClientState* state = ClientState::getInstance();
    const FriendInfo* friends = FriendInfo::getInstance();
    if (state == nullptr || friends == nullptr)
        return;
    const std::string self = state->hasPlayerData() ? state->getPlayerData()->getPlayerId() : std::string();
    const NoticeInfo* notices = state->getNoticeInfo();
    for (const auto& [playerId, record] : friends->friends()) {
        if (record == nullptr || playerId == self)
            continue;
        if (notices != nullptr) {
            const auto& overtakes = notices->getStageOvertakes();
            // A friend whose overtake is still to be told appears with that notice.
            const std::string& friendId = playerId;
            // The lambda captures friendId because C++17 does not let it capture the structured
            // binding playerId.
            if (std::any_of(overtakes.begin(), overtakes.end(),
                    [&friendId](const StageOvertakeNotice& notice) { return notice.playerId == friendId; }))
                continue;
        }
        const int stageId = record->getStageId();
        if (stageId < 1)
            continue;
        int area = 0;
        int place = stageId;
        // Place -1 means the bridge into an area. A friend on stage 15 with the flag set and next
        // area 3 goes to friendIcons[3][-1]. If there is no next area, or this map has no record
        // of it, the friend falls back to the area of stage 15.
        if (record->getOnBridgeFlag() != 0) {
            const int next = areaAfterStage(stageId);
            if (next != 0 && areaRecords.count(next) != 0) {
                area = next;
                place = -1;
            }
        }
        if (area == 0)
            area = areaOfStage(stageId);
        if (area == 0)
            continue;
        mapIconInfo*& info = friendIcons[area][place];
        if (info == nullptr)
            info = new mapIconInfo();
        info->playerIds.push_back(playerId);
    }
}

// Creates missing players and refreshes existing ones, so it can be called again for the same
// area. Friends must have been collected before; an area without any is left alone.
void MapWnd::placeAreaFriendIcons(int area, const std::function<bool(int)>& hiddenAt)
{
    const auto icons = friendIcons.find(area);
    if (icons == friendIcons.end() || mapLayer == nullptr)
        return;
    for (auto& [stageId, info] : icons->second) {
        // A stage needs its button before an icon can stand there; the bridge place -1 has none
        // and is let through.
        if (info == nullptr || (stageId != -1 && stageButtonPlayers.count(stageId) == 0))
            continue;
        if (info->player == nullptr)
            info->player = makeFriendIconPlayer();
        // Friends who share the player's own place get the refuge state, all others the waiting
        // one.
        const bool underMe = area == myIconMapId && stageId == myIconStageId;
        playFriendsIcon(info, underMe ? ICON_REFUGE_SHOWN : ICON_WAIT, nullptr);
        info->player->setPosition(getIconPosition(area, stageId));
        info->player->setVisible(!hiddenAt || !hiddenAt(stageId));
    }
}

// Removes only the players and keeps the grouped ids, so placeAreaFriendIcons can restore the
// icons without collecting again.
void MapWnd::removeAreaFriendIcons(int area)
{
    const auto icons = friendIcons.find(area);
    if (icons == friendIcons.end())
        return;
    for (auto& [stageId, info] : icons->second)
        if (info != nullptr && info->player != nullptr) {
            info->player->removeFromParent();
            // Must be nulled, because placeAreaFriendIcons makes a new player only when this is
            // null.
            info->player = nullptr;
        }
}

anim::Player* MapWnd::makeMinimapButton(const std::function<void()>& onTap)
{
    anim::Player* button = anim::Player::create();
    if (!button->setData(getMenuDataName()))
        engine::log("MapWnd: no minimap button project");
    button->play("anm_minimap/minimap_button", 0, 0);
    // Playing and then pausing at once selects the animation but holds it still.
    button->pause();
    makeButton(button, "button_minimap_minimap_1", [onTap](anim::CustomSprite*) { onTap(); });
    if (menuPlayer->getPart("map_null") != nullptr)
        menuPlayer->addChildToPart("map_null", button, 0);
    else
        menuPlayer->addChild(button);
    const PlayerData* me = playerData();
    // Hidden without player data and while the last unlocked normal map is 1; it shows from map 2
    // on.
    button->setVisible(me != nullptr && me->getLastUnlockedNormalMapId() > 1);
    return button;
}

// The footer is optional here, but menuPlayer must already exist.
void MapWnd::setUpAreaMapMenus()
{
    if (footerPlayer != nullptr) {
        makeButton(footerPlayer, "button_all_foot_friend_1", [this](anim::CustomSprite*) {
            if (isActive())
                uirole::platformBridge().showLeaderboard("01");
        });
        footerPlayer->setPartVisible("button_all_foot_eventrank_1", false);
        footerPlayer->setPartVisible("button_all_foot_friend_1", true);
    }
    for (const char* part : { "button_mission_area_mission_001", "anm_missionbutton_button_act_1",
             "anm_missionbutton_button_in", "anm_missionbutton_button_out", "anm_eventbutton_2_act",
             "button_mission_event_2", "layout_header_eventpoint_event_1" })
        menuPlayer->setPartVisible(part, false);
}

// On success the order is ruby payment, applied, then done, so applied already sees the reduced
// balance. On a missing client, a failed answer or lost player data the window closes back to the
// title and neither callback runs.
void MapWnd::sendAreaUnlock(int area, int unlockType, anim::Player* sign, UnlockRequest send,
    const std::function<void(PlayerData&)>& applied, const Continuation& done)
{
    setActive(false);
    // Replaces the sign's tap handler with an empty one, so another tap cannot send a second
    // unlock.
    if (sign != nullptr)
        makeButtonScroll(sign, hitAreaPartName, [] {});
    HttpInfo* http = HttpInfo::getInstance();
    if (http == nullptr) {
        engine::log("MapWnd: no API client for the unlock of area %d", area);
        close(RESULT_BACK_TO_TITLE);
        return;
    }
    PlayerMapUnlockLogData unlock;
    unlock.mapId = area;
    unlock.unlockType = unlockType;
    // The guarded step takes no arguments, so the answer reaches it through this shared slot,
    // which the response handler fills just before calling it.
    auto answer = std::make_shared<HttpData*>(nullptr);
    const auto onAnswer = guarded([this, answer, unlockType, applied, done] {
        const HttpData* data = *answer;
        PlayerData* owner = playerData();
        if (data == nullptr || !data->isResultOk() || owner == nullptr) {
            close(RESULT_BACK_TO_TITLE);
            return;
        }
        // Only unlock type 2 costs rubies; other types leave the balance as it is.
        if (unlockType == 2)
            payUnlockRubies(*owner);
        applied(*owner);
        if (done)
            done();
    });
    (http->*send)(
        [answer, onAnswer](HttpData* data) {
            *answer = data;
            onAnswer();
        },
        unlock);
}
