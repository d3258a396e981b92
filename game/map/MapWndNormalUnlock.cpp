// The area unlock of the normal map: the sign that becomes a button, the unlock dialogs, the
// request and the bridge-and-cloud presentation.
#include "anim/CustomSprite.h"
#include "anim/Player.h"
#include "engine/core/CCLog.h"
#include "engine/director/CCDirector.h"
#include "engine/director/CCEventDispatcher.h"
#include "engine/text/CCLabel.h"
#include "game/api/ClientState.h"
#include "game/api/CommodityInfo.h"
#include "game/api/HttpData.h"
#include "game/api/HttpInfo.h"
#include "game/api/MapInfo.h"
#include "game/api/PlayModeServices.h"
#include "game/api/PlayerData.h"
#include "game/map/AreaUnlockDialogs.h"
#include "game/map/MapLookups.h"
#include "game/map/MapWndNormal.h"
#include "game/master/CommodityMast.h"
#include "game/master/MapMast.h"
#include "game/master/StageMast.h"
#include "game/ui/BaseDialog.h"
#include "game/ui/CommonUtil.h"
#include "game/ui/TextFormat.h"
#include "game/ui/UiFrameRoles.h"
#include "game/ui/UiRoles.h"

#include <algorithm>
#include <memory>

namespace {

using maplookup::playerData;

// Counts the keys held for one area only; keys for other areas don't help. dispUnlockDialog asks
// for at least 3.
int countUnlockKeys(const PlayerData& me, int area)
{
    const auto& keys = me.getMapUnlockKeys();
    return static_cast<int>(
        std::count_if(keys.begin(), keys.end(), [area](const PlayerMapUnlockKeyData& k) { return k.mapId == area; }));
}

// Spends every key of one area and keeps the rest with all four of their fields, in their old
// order.
void removeUnlockKeys(PlayerData& me, int area)
{
    // Taken by value because the player's own list is cleared next, while the loop still has to
    // read the old entries.
    const std::vector<PlayerMapUnlockKeyData> keys = me.getMapUnlockKeys();
    me.clearMapUnlockKeys();
    for (const PlayerMapUnlockKeyData& k : keys)
        if (k.mapId != area)
            me.addMapUnlockKey(k.mapId, k.order, k.fromPlayerId, k.fromGiftboxSeq);
}

} // namespace

// Does nothing for an area without a sign. The tap handler is attached only when the opening
// animation has ended, so the sign can't be tapped while it is still opening.
void MapWndNormal::makeMapUnlockButton(int area)
{
    const auto nodes = areaNodes.find(area);
    if (nodes == areaNodes.end() || nodes->second.sign == nullptr)
        return;
    anim::Player* sign = nodes->second.sign;
    // Kept for reqMapUnlock, which hands it to sendAreaUnlock; onMapUnlocked sets it back to null.
    unlockSign = sign;
    playThen(sign, "ma_arealock_sign/open", guarded([this, sign, area] {
        sign->play("ma_arealock_sign/wait", 0, 0);
        makeButtonScroll(sign, hitAreaPartName, [this, area] {
            // The first tap deactivates the map, so a quick second tap stops here and can't open a
            // second dialog.
            if (!isActive())
                return;
            setActive(false);
            dispUnlockDialog(area);
        });
    }));
}

// Picks one of three dialogs, and the order of the tests matters: a player who already qualifies
// gets the completion dialog even where the map record allows the video route. Without player data
// only the other two remain.
void MapWndNormal::dispUnlockDialog(int area)
{
    const PlayerData* me = playerData();
    const MapInfo* maps = MapInfo::getInstance();
    const MapMast* record = maps != nullptr ? maps->getMapMast(area) : nullptr;
    BaseDialog* dialog = nullptr;
    // Either condition is enough. For area 5 that means area 4 has all its flags, or at least
    // three keys with mapId 5 are held.
    if (me != nullptr && (me->isMapAllFlagged(area - 1) || countUnlockKeys(*me, area) >= 3)) {
        dialog = CompUnlockDialog::create(area);
    } else if (record != nullptr && record->mapUnlockVideoAllowFlag != 0) {
        // The free route's tutorial comes with the tutorials; the beginner dialog offers it here.
        dialog = BeginnerMapUnlockDialog::create(area);
    } else {
        dialog = MapUnlockDialog::create(area);
    }
    if (dialog == nullptr) {
        // The tap deactivated the map; without a dialog nothing would activate it again.
        engine::log("MapWndNormal: no unlock dialog for area %d", area);
        setActive(true);
        return;
    }
    openDialogOnMap(dialog, [this, area](EResultCode result) { onCloseMapUnlockDialog(result, area); });
}

// Turns the dialog's result into the next step. A code without a case, such as a plain close,
// starts nothing.
void MapWndNormal::onCloseMapUnlockDialog(EResultCode result, int area)
{
    switch (static_cast<int>(result)) {
    case 201:
        openDialogOnTop(maprole::mapDialogs().createFeatureDialog("FriendDialog", ""), nullptr);
        return;
    case RESULT_UNLOCK_AREA_1:
    case RESULT_UNLOCK_AREA_2:
    case RESULT_UNLOCK_AREA_3:
    case RESULT_UNLOCK_AREA_4:
        // The subtraction needs the four unlock codes to be consecutive and in this order:
        // RESULT_UNLOCK_AREA_1 becomes type 1 and RESULT_UNLOCK_AREA_3 becomes type 3, the type
        // that spends keys. The presentation is passed on as the continuation of the request.
        reqMapUnlock(area, static_cast<int>(result) - RESULT_UNLOCK_AREA_1 + 1,
            guarded([this, area] { playUnlockPresentation(area); }));
        return;
    case RESULT_SHOW_WAY_TO_AREA: {
        // Leads to the first stage of the previous area, in list order, that has fewer than three
        // flags: with counts 3, 2, 0 it scrolls to the second stage and then opens its dialog. If
        // no stage qualifies, nothing happens.
        for (const StageMast* stage : ClientState::services()->getStageListByMapId(area - 1)) {
            if (stage == nullptr || getStageFlagCount(stage->stageId) >= 3)
                continue;
            const int stageId = stage->stageId;
            scrollToStage(area - 1, stageId, guarded([this, stageId] { dispStageDialog(stageId); }));
            return;
        }
        return;
    }
    default:
        return;
    }
}

void MapWndNormal::reqMapUnlock(int area, int unlockType, const Continuation& done)
{
    PlayerData* me = playerData();
    // An area at or below the last unlocked one needs no request, but the continuation still runs.
    // With 5 as the last unlocked area, area 5 goes straight to done and area 6 is sent.
    if (me == nullptr || area <= me->getLastUnlockedNormalMapId()) {
        if (done)
            done();
        return;
    }
    sendAreaUnlock(
        area, unlockType, unlockSign, &HttpInfo::reqMapUnlock,
        [area, unlockType](PlayerData& owner) {
            // Only type 3 pays with keys; after the other types the area's keys stay in the player
            // data.
            if (unlockType == 3)
                removeUnlockKeys(owner, area);
            owner.setLastUnlockedNormalMapId(area);
            // Comes after the new last area is set, so the current stage is worked out with that
            // area open. onMapUnlocked later reads this stage to choose the button to unlock.
            owner.updateCurrentStage();
        },
        done);
}

// Hides the menu and stops scrolling while the bridge is built; onMapUnlocked undoes both, so
// every path through here has to end there.
void MapWndNormal::playUnlockPresentation(int area)
{
    const auto nodes = areaNodes.find(area);
    if (nodes == areaNodes.end() || nodes->second.sign == nullptr) {
        onMapUnlocked(area);
        return;
    }
    anim::Player* sign = nodes->second.sign;
    anim::Player* cloud = nodes->second.cloud;
    sign->setVisible(false);
    menuPlayer->setVisible(false);
    if (scrollView != nullptr)
        scrollView->setTouchEnabled(false);
    showAreaOpenedNotice(area);
    playBridgeAndClouds(
        sign, cloud,
        [this, area]() -> anim::Player* {
            const auto next = areaNodes.find(area + 1);
            return next != areaNodes.end() ? next->second.cloud : nullptr;
        },
        [this, area] { onMapUnlocked(area); });
}

// Common end of the unlock, with or without the presentation.
void MapWndNormal::showAreaOpenedNotice(int area)
{
    // Drops a notice still on screen first, so at most one exists and areaOpenedNotice is null if
    // the new one can't be built.
    hideAreaOpenedNotice();
    const std::string words = uitext::format(uirole::textSource().getText("LS_MSG_FORMAT_MAP_AREA_OPENED"), { area });
    anim::Player* notice = anim::Player::create();
    if (words.empty() || !notice->setData(getMenuDataName()) || !notice->hasAnime("area_opened/notice")) {
        engine::log("MapWndNormal: no notice that area %d is open", area);
        return;
    }
    notice->play("area_opened/notice", 1, 0);
    // Where the header stood (hidden while the bridge is built), on a bar of its own, placed as
    // the menu is.
    if (engine::Label* label
        = CommonUtil::createLabel(words, engine::Vec2(0.5f, 0.5f), engine::Color3B(124, 97, 74), 36))
        notice->addChildToPart("ui_txt_area_opened", label, 0);
    if (player != nullptr && player->getPart(layoutPartName) != nullptr)
        player->addChildToPart(layoutPartName, notice, 2);
    else
        addChild(notice, 2);
    // Stored only once the notice has a parent, since hideAreaOpenedNotice takes it down by
    // removing it from that parent.
    areaOpenedNotice = notice;
}

void MapWndNormal::hideAreaOpenedNotice()
{
    if (areaOpenedNotice == nullptr)
        return;
    areaOpenedNotice->removeFromParent();
    areaOpenedNotice = nullptr;
}

void MapWndNormal::onMapUnlocked(int area)
{
    // The header comes back where the notice stood.
    hideAreaOpenedNotice();
    menuPlayer->setVisible(true);
    if (scrollView != nullptr)
        scrollView->setTouchEnabled(true);
    // The map stays inactive until the next stage button has played its unlock; the closure below
    // activates it again.
    setActive(false);
    unlockSign = nullptr;
    const PlayerData* me = playerData();
    const int next = me != nullptr ? me->getCurrentStageId() : 0;
    // The unlock answer may have started the week's companion missions: the gauge is drawn anew.
    const auto opened = [this, area] {
        setActive(true);
        checkAndPlayMapUnlockTutorial(area);
        dispOtomoMission(false, false);
    };
    // Without a button for the current stage there is no animation to wait for, so the map is
    // activated at once.
    if (stageButtonPlayers.count(next) == 0) {
        opened();
        return;
    }
    playStageButtonUnlock(next, guarded(opened));
}
