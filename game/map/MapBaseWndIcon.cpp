// MapBaseWnd: the own icon and the friends' icons. After the first clear of the latest stage the
// own icon walks to its new place; a friend icon standing there steps aside, and the one at the
// stage left behind steps back. The walk's end resumes pendingFollowUp.
#include "game/map/MapBaseWnd.h"

#include "anim/Player.h"
#include "engine/actions/CCActionInstant.h"
#include "engine/actions/CCActionInterval.h"
#include "engine/actions/CCActionProperty.h"
#include "engine/core/CCLog.h"
#include "game/api/EventStageInfo.h"
#include "game/api/FriendInfo.h"
#include "game/api/GameData.h"
#include "game/map/MapChainRoles.h"
#include "game/map/MapLookups.h"
#include "game/map/MapRoles.h"
#include "game/ui/CommonUtil.h"
#include "game/ui/TextFormat.h"
#include "game/ui/UiFrameRoles.h"

#include <algorithm>

namespace {

using maplookup::run;

// The follow-up may store a new one while it runs; the copy keeps the running one alive.
void resumeFollowUp(const MapBaseWnd::Continuation& pending)
{
    const MapBaseWnd::Continuation next = pending;
    run(next);
}

} // namespace

// Later sources override earlier ones: the spot the icon stands on, the friend's record, then on
// map type 1 the friend's entry for the current event. The first player id speaks for the whole
// group, and 0 means there is nobody to ask about.
int MapBaseWnd::getFriendIconStage(const mapIconInfo* info) const
{
    if (info == nullptr || info->playerIds.empty())
        return 0;
    const std::string& first = info->playerIds.front();
    // The spot the icon stands on, unless the friend's record says more.
    int stage = 0;
    // Compared by player and not by the info's address, because the tap handler in playFriendsIcon
    // passes a copy.
    for (const auto& [mapId, stages] : friendIcons)
        for (const auto& [stageId, spot] : stages)
            if (spot != nullptr && spot->player == info->player)
                stage = stageId;
    const FriendInfo* friends = FriendInfo::getInstance();
    if (const FriendData* record = friends != nullptr ? friends->findFriend(first) : nullptr)
        stage = record->getStageId();
    if (getMapType() != 1)
        return stage;
    const GameData* game = GameData::getInstance();
    const std::vector<EventFriendData>* inEvent
        = friends != nullptr && game != nullptr ? friends->findEventFriends(game->getEventId()) : nullptr;
    if (inEvent != nullptr)
        for (const EventFriendData& data : *inEvent)
            if (data.playerId == first)
                stage = data.eventStageId;
    // A friend beyond the stages held back by time is shown the last stage this map has.
    const EventStageInfo* event = EventStageInfo::getInstance();
    // If the last button is stage 12 and the friend is at 15, the result is 12. A stage without a
    // button below 12 is left alone, and so is -1, which stands for an area entrance and not for a
    // stage.
    if (stage != -1 && stageButtonPlayers.count(stage) == 0 && event != nullptr && event->getHasUnopenedStage()
        && !stageButtonPlayers.empty() && stage > stageButtonPlayers.rbegin()->first)
        stage = stageButtonPlayers.rbegin()->first;
    return stage;
}

// Asks with find, so that a mere question adds no empty entry. Callers check here before they use
// friendIcons[mapId][stageId], which would otherwise create a null one.
bool MapBaseWnd::hasFriendIcon(int mapId, int stageId) const
{
    const auto map = friendIcons.find(mapId);
    return map != friendIcons.end() && map->second.count(stageId) != 0;
}

engine::Vec2 MapBaseWnd::getMapPosition(engine::Node* node)
{
    // A node's position counts in its parent's space, so without a parent or a map layer there is
    // nothing to convert and the origin is returned.
    if (node == nullptr || mapLayer == nullptr || node->getParent() == nullptr)
        return engine::Vec2::ZERO;
    // Going through world space makes the result independent of how deep the node sits in the
    // tree.
    const engine::Vec2 world = node->getParent()->convertToWorldSpace(node->getPosition());
    return mapLayer->convertToNodeSpace(world);
}

engine::Vec2 MapBaseWnd::getAreaIconPosition(int mapId)
{
    const auto found = areaRecords.find(mapId);
    if (found == areaRecords.end() || found->second.entrance == nullptr)
        return engine::Vec2::ZERO;
    // The icon stands beside the entrance, not on it: an entrance at (500, 300) gives (420, 178).
    return getMapPosition(found->second.entrance) + engine::Vec2(-80, -122);
}

engine::Vec2 MapBaseWnd::getIconPosition(int mapId, int stageId)
{
    // Stage id -1 means the entrance of the map's area. For real stages the map id is not used, as
    // the button is found by stage id alone.
    if (stageId == -1)
        return getAreaIconPosition(mapId);
    const auto found = stageButtonPlayers.find(stageId);
    return found != stageButtonPlayers.end() ? getMapPosition(found->second) : engine::Vec2::ZERO;
}

// Works from myIconMapId and myIconStageId, so whoever moves the icon must set both before asking
// for the target.
engine::Vec2 MapBaseWnd::getMyIconPosition()
{
    engine::Vec2 at = getIconPosition(myIconMapId, myIconStageId);
    // The flags stand over the stage's circle, where the icon would cover them (the last stage,
    // once cleared, keeps the icon).
    constexpr float kAboveTheFlags = 40;
    if (myIconStageId != -1 && stageButtonPlayers.count(myIconStageId) != 0 && getStageFlagCount(myIconStageId) > 0)
        at.y += kAboveTheFlags;
    return at;
}

void MapBaseWnd::playFriendsIcon(mapIconInfo* info, EIconAnime anime, const std::function<void(anim::Player*)>& onEnd)
{
    if (info == nullptr || info->player == nullptr)
        return;
    anim::Player* icon = info->player;
    // Each call binds the tap button anew further down, so the buttons of earlier calls are
    // cleared first.
    icon->removeButtonsExceptTouched();
    // The animation name ends in the number of friends, capped at 4: six friends stepping back
    // play "back_friend-4". The cap also bounds the picture choice below.
    const int n = static_cast<int>(std::min<size_t>(info->playerIds.size(), 4));
    const char* format = nullptr;
    if (anime == ICON_WAIT || anime == ICON_WAIT_2)
        format = "ma_user_icon_friends/wait_friend-%d";
    else if (anime == ICON_BACK)
        format = "ma_user_icon_friends/back_friend-%d";
    else if (anime == ICON_REFUGE || anime == ICON_REFUGE_SHOWN)
        format = "ma_user_icon_friends/refuge_friend-%d";
    // An animation kind without a name here keeps what the icon is already playing; pictures, end
    // callback and tap are still renewed.
    if (format != nullptr) {
        const std::string name = uitext::format(format, { n });
        if (!icon->hasAnime(name)) {
            // The end would never come; whoever waits for it goes on now.
            engine::log("MapBaseWnd: no friend-icon animation %s", name.c_str());
            if (onEnd)
                onEnd(icon);
            return;
        }
        icon->play(name, 1, 0);
    }
    if (n == 2)
        CommonUtil::setPlayerPicture(icon, { info->playerIds[1] }, "set_usericon_ma_3_1", nullptr, -1);
    if (n >= 1)
        CommonUtil::setPlayerPicture(icon, { info->playerIds[0] }, "set_usericon_ma_2", nullptr, -1);
    // Set even when onEnd is empty, so that a callback left from an earlier animation does not
    // fire at the end of this one.
    icon->setPlayEndCallback(onEnd);
    // ICON_REFUGE_SHOWN uses the same animation as ICON_REFUGE but starts at its end, so the
    // friend appears already moved aside. With 30 frames it resumes from 29; the lower bound keeps
    // an animation of no frames at 0.
    icon->resumeFromFrame(anime == ICON_REFUGE_SHOWN ? std::max(0, icon->getMaxFrame() - 1) : 0);
    // A copy: the tap may come after the icons were rebuilt.
    makeButtonScroll(icon, "button_dummy_icon", [this, spot = *info] {
        // Taps are ignored while the window is inactive, as during a great-flag change, or while a
        // tutorial plays.
        if (!isActive() || uirole::tutorials().isPlaying())
            return;
        // The friend's stage is worked out at the tap, so progress that has arrived since the icon
        // was drawn is taken into account.
        openDialogOnTop(
            maprole::mapDialogs().createFeatureDialog("FriendStageDialog", std::to_string(getFriendIconStage(&spot))),
            [this](EResultCode result) {
                if (static_cast<int>(result) == 201)
                    openDialogOnTop(maprole::mapDialogs().createFeatureDialog("FriendDialog", {}), nullptr);
            });
    });
}

// Only the animation is chosen here; callers refresh the picture afterwards with
// updateMyIconPicture.
void MapBaseWnd::playMyIcon(anim::Player* icon, bool moving)
{
    if (icon == nullptr)
        return;
    if (moving)
        icon->play("ma_user_icon_myself/move_myself", 1, 0);
    else
        icon->play("ma_user_icon_myself/wait_myself", 0, 0);
}

void MapBaseWnd::updateMyIconPicture()
{
    FriendInfo* friends = FriendInfo::getInstance();
    const FriendData* me = friends != nullptr ? friends->getMyPlayerData() : nullptr;
    if (myIconPlayer == nullptr || me == nullptr)
        return;
    CommonUtil::setPlayerPicture(
        myIconPlayer, { me->getPlayerId(), me->getPictureId(), me->getPictureIdFlg() }, "set_icon_myself", nullptr, -1);
}

void MapBaseWnd::playMyIconWait()
{
    // The icon is made on first use and placed only then. Later calls leave it where it is and
    // just return it to waiting.
    if (myIconPlayer == nullptr) {
        myIconPlayer = anim::Player::create();
        if (!myIconPlayer->setData("ui_map_user"))
            engine::log("MapBaseWnd: no own-icon project ui_map_user");
        engine::Node* parent = mapLayer != nullptr ? mapLayer : this;
        parent->addChild(myIconPlayer, 110);
        myIconPlayer->setPosition(getMyIconPosition());
    }
    // Drops the callback that playMyIconMove set, which would otherwise lead back here from the
    // waiting animation.
    myIconPlayer->setPlayEndCallback(nullptr);
    playMyIcon(myIconPlayer, false);
    updateMyIconPicture();
}

void MapBaseWnd::playMyIconMove(const Continuation& onDone)
{
    const GameData* game = GameData::getInstance();
    if (game != nullptr && game->isDinnerMode()) {
        run(onDone);
        return;
    }
    // The map's own mode's progress: on the event map the normal map's next stage is no stage of
    // this map, and the icon would walk off the page.
    int stageId = getModeNextPlayableStageId();
    maprole::StageRow row;
    int mapId = maprole::mapSession().findStageRow(stageId, row) ? row.areaNo : 0;
    // Highest cleared equal to next playable means there is no further stage to walk to. The icon
    // then goes to the entrance of the next map, provided this page has a record of that area:
    // after stage 20, with map 3 next, the target becomes map 3 and stage -1. Without such a
    // record it stays with stage 20.
    if (getModeHighestClearedStageId() == stageId) {
        maprole::NextStage next;
        if (maprole::mapReturn().findNextStage(stageId, next) && areaRecords.count(next.mapId) != 0) {
            stageId = -1;
            mapId = next.mapId;
        }
    }
    // Already at the target, so there is no walk whose end could resume the caller.
    if (stageId == myIconStageId && mapId == myIconMapId) {
        run(onDone);
        return;
    }
    // From here on the caller is resumed by the arrival, or by the friend icon's animation after
    // it.
    pendingFollowUp = onDone;
    playSe(5);
    // Must come before the ids below change: a newly made icon is placed by the old ids, so the
    // walk starts from the place being left.
    if (myIconPlayer == nullptr)
        playMyIconWait();
    // Ends only the walking animation. The movement across the map is a separate action, and the
    // follow-up depends on that one.
    myIconPlayer->setPlayEndCallback([this](anim::Player*) { playMyIconWait(); });
    playMyIcon(myIconPlayer, true);
    updateMyIconPicture();
    // The new place is recorded before the movement is built, because getMyIconPosition reads
    // these two fields for its target.
    myIconStageId = stageId;
    myIconMapId = mapId;
    // On arrival a friend icon at the same place steps aside first, and the follow-up waits until
    // it has done so. With no friend there it resumes at once.
    auto* arrive = engine::CallFunc::create(guarded([this, mapId, stageId] {
        if (!hasFriendIcon(mapId, stageId)) {
            resumeFollowUp(pendingFollowUp);
            return;
        }
        playFriendsIcon(friendIcons[mapId][stageId], ICON_REFUGE, [this](anim::Player* icon) {
            icon->setPlayEndCallback(nullptr);
            resumeFollowUp(pendingFollowUp);
        });
    }));
    myIconPlayer->runAction(engine::Sequence::create(
        engine::MoveTo::create(CommonUtil::framesToSeconds(90), getMyIconPosition()), arrive, nullptr));
}

// A friend icon steps back only when the own icon has left its place. The test reads the recorded
// position, so the stage left behind counts as free as soon as playMyIconMove has stored the new
// target.
void MapBaseWnd::moveBackFriendIcon(int mapId, int stageId, const Continuation& onDone)
{
    pendingFollowUp = onDone;
    if (!hasFriendIcon(mapId, stageId) || (mapId == myIconMapId && stageId == myIconStageId)) {
        run(onDone);
        return;
    }
    playFriendsIcon(friendIcons[mapId][stageId], ICON_BACK, [this](anim::Player* icon) {
        icon->setPlayEndCallback(nullptr);
        resumeFollowUp(pendingFollowUp);
    });
}

void MapBaseWnd::overtakeProc(const Continuation& onDone)
{
    // Hides or shows the own icon and the friends' icons together; entries without an info or a
    // player are passed over.
    const auto showIcons = [this](bool shown) {
        if (myIconPlayer != nullptr)
            myIconPlayer->setVisible(shown);
        for (auto& [mapId, stages] : friendIcons)
            for (auto& [stageId, info] : stages)
                if (info != nullptr && info->player != nullptr)
                    info->player->setVisible(shown);
    };
    // The map is first brought to the own icon's recorded place, and the dialog is made only when
    // the scroll reports back.
    scrollToStage(myIconMapId, myIconStageId, [this, onDone, showIcons] {
        BaseDialog* presentation = maprole::mapDialogs().createFeatureDialog("OvertakeDialog", "");
        if (presentation == nullptr) {
            if (onDone)
                onDone();
            return;
        }
        // Hidden only once the dialog exists, so a dialog that cannot be made leaves the icons
        // visible.
        showIcons(false);
        openDialogOnTop(presentation, [onDone, showIcons](EResultCode) {
            // The icons return whatever the dialog's result, and before onDone, so the next step
            // finds them on the map.
            showIcons(true);
            if (onDone)
                onDone();
        });
    });
}
