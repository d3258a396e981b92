// The area unlock of the dinner map: the sign that becomes a button, the unlock dialogs by stars
// and materials, the request and the bridge-and-cloud presentation, after which every stage of
// the area opens.
#include "anim/CustomSprite.h"
#include "anim/Player.h"
#include "engine/core/CCLog.h"
#include "engine/director/CCDirector.h"
#include "engine/director/CCEventDispatcher.h"
#include "game/api/ClientState.h"
#include "game/api/CommodityInfo.h"
#include "game/api/DinnerInfo.h"
#include "game/api/GameData.h"
#include "game/api/HttpData.h"
#include "game/api/HttpInfo.h"
#include "game/api/PlayerData.h"
#include "game/map/AreaUnlockDialogs.h"
#include "game/map/MapChainDialogs.h"
#include "game/map/MapWndDinner.h"
#include "game/map/MapWndNormal.h"
#include "game/master/CommodityMast.h"
#include "game/master/DinnerStageMast.h"
#include "game/ui/BaseDialog.h"

#include <memory>

// Does nothing for an area without a sign. The sign is also remembered in unlockSign, which
// reqMapUnlock passes on with the request and onMapUnlocked clears.
void MapWndDinner::makeMapUnlockButton(int area)
{
    const auto nodes = areaNodes.find(area);
    if (nodes == areaNodes.end() || nodes->second.sign == nullptr)
        return;
    anim::Player* sign = nodes->second.sign;
    unlockSign = sign;
    sign->play("ma_arealock_sign/wait", 0, 0);
    makeButtonScroll(sign, hitAreaPartName, [this, area] {
        if (!isActive())
            return;
        // Deactivating before the dialog opens makes a second tap fail the isActive test, so two
        // dialogs cannot be stacked.
        setActive(false);
        dispUnlockDialog(area);
    });
}

void MapWndDinner::dispUnlockDialog(int area)
{
    const DinnerInfo* dinner = DinnerInfo::getInstance();
    const int materials = dinner != nullptr ? dinner->getUnlockMaterialCount(area) : 0;
    BaseDialog* dialog = nullptr;
    // Either condition is enough: with 3 materials the first dialog opens even if the previous
    // area still misses stars, while with 2 it takes all the stars there. Missing dinner data
    // counts as 0 materials.
    if (isAreaAllStarCleared(area - 1) || materials > 2)
        dialog = DinnerCompUnlockDialog::create(area);
    else
        dialog = DinnerMapUnlockDialog::create(area);
    if (dialog == nullptr) {
        // The tap deactivated the map; without a dialog nothing would activate it again.
        engine::log("MapWndDinner: no unlock dialog for area %d", area);
        setActive(true);
        return;
    }
    openDialogOnMap(dialog, [this, area](EResultCode result) { onCloseMapUnlockDialog(result, area); });
}

void MapWndDinner::onCloseMapUnlockDialog(EResultCode result, int area)
{
    switch (static_cast<int>(result)) {
    case 201:
        openDialogOnTop(maprole::mapDialogs().createFeatureDialog("FriendDialog", ""), nullptr);
        return;
    case RESULT_UNLOCK_AREA_1:
    case RESULT_UNLOCK_AREA_2:
    case RESULT_UNLOCK_AREA_3:
        // The request wants an unlock type counted from 1, so RESULT_UNLOCK_AREA_2 becomes 2 when
        // the codes follow each other. The three result codes must therefore stay consecutive and
        // in this order.
        reqMapUnlock(area, static_cast<int>(result) - RESULT_UNLOCK_AREA_1 + 1,
            guarded([this, area] { playUnlockPresentation(area); }));
        return;
    case RESULT_SHOW_WAY_TO_AREA:
        // Looks in the area before the locked one for the first stage with fewer than 3 flags,
        // scrolls there and then opens its dialog. Only that stage is visited; if every stage has
        // its flags, nothing scrolls.
        for (const DinnerStageMast* stage : stagesOfArea(area - 1)) {
            if (getStageFlagCount(stage->stageId) >= 3)
                continue;
            const int stageId = stage->stageId;
            scrollToStageOfArea(area - 1, stageId, guarded([this, stageId] { dispStageDialog(stageId); }));
            return;
        }
        return;
    default:
        return;
    }
}

// An area that is already unlocked needs no request, so done runs at once and the presentation
// still follows. With a last unlocked id of 12, calls for 11 and 12 take this short way and 13 is
// sent. Missing dinner data is treated alike.
void MapWndDinner::reqMapUnlock(int area, int unlockType, const Continuation& done)
{
    const DinnerInfo* dinner = DinnerInfo::getInstance();
    if (dinner == nullptr || dinner->getLastUnlockedMapId() >= area) {
        if (done)
            done();
        return;
    }
    sendAreaUnlock(
        area, unlockType, unlockSign, &HttpInfo::reqDinnerMapUnlock, [](PlayerData&) {}, done);
}

// Clears the screen for the bridge and clouds by hiding the sign, rolling button, menu and header
// and by stopping scroll touches. onMapUnlocked restores all of these but the sign, so each way
// out of here has to end in it.
void MapWndDinner::playUnlockPresentation(int area)
{
    const auto nodes = areaNodes.find(area);
    if (nodes == areaNodes.end() || nodes->second.sign == nullptr) {
        onMapUnlocked(area);
        return;
    }
    anim::Player* sign = nodes->second.sign;
    anim::Player* cloud = nodes->second.cloud;
    sign->setVisible(false);
    if (rollingButton != nullptr)
        rollingButton->setVisible(false);
    menuPlayer->setVisible(false);
    if (mapHeader != nullptr)
        mapHeader->setVisible(false);
    if (scrollView != nullptr)
        scrollView->setTouchEnabled(false);
    playBridgeAndClouds(
        sign, cloud,
        [this, area]() -> anim::Player* {
            // The next area's cloud is looked up when the presentation asks for it, not in
            // advance. The last area has no following entry and yields null.
            const auto next = areaNodes.find(area + 1);
            return next != areaNodes.end() ? next->second.cloud : nullptr;
        },
        [this, area] { onMapUnlocked(area); });
}

void MapWndDinner::onMapUnlocked(int area)
{
    if (rollingButton != nullptr)
        rollingButton->setVisible(true);
    menuPlayer->setVisible(true);
    if (mapHeader != nullptr)
        mapHeader->setVisible(true);
    if (scrollView != nullptr)
        scrollView->setTouchEnabled(true);
    // The map stays inactive through a chain of steps: the own icon moves, the friend icon moves
    // back, the stage buttons open, and only then does the map activate and the tutorial check
    // run. A step that drops its continuation would leave the map without input.
    setActive(false);
    unlockSign = nullptr;
    playMyIconMove(guarded([this, area] {
        moveBackFriendIcon(area, -1, nullptr);
        playMapButtonUnlock(area, guarded([this, area] {
            setActive(true);
            checkAndPlayMapUnlockTutorial(area);
        }));
    }));
}

void MapWndDinner::playMapButtonUnlock(int area, const Continuation& done)
{
    std::vector<int> stages;
    // Only stages with a built button are collected, as the end of the last button's animation is
    // what calls done.
    for (const DinnerStageMast* stage : stagesOfArea(area))
        if (stageButtonPlayers.count(stage->stageId) != 0)
            stages.push_back(stage->stageId);
    if (stages.empty()) {
        // Nothing would call back and the map would stay inactive.
        engine::log("MapWndDinner: area %d has no stage buttons to open", area);
        if (done)
            done();
        return;
    }
    playSe(4);
    for (size_t i = 0; i < stages.size(); ++i) {
        const int stageId = stages[i];
        // All the buttons start opening in the same pass, and the last one reports for the group:
        // with three stages only index 2 calls done. Each button then goes over to its resting
        // animation by itself.
        const bool last = i + 1 == stages.size();
        playStageButton(stageId, STAGE_ANIME_OPEN, 1, [this, stageId, last, done] {
            if (last && done)
                done();
            playStageButton(stageId, STAGE_ANIME_REST_NOW, 1, nullptr);
        });
    }
}

// A link in a chain of notices: each early way out calls onDone itself so that the chain goes on,
// and the normal way calls it after the dialog closes. The notice is for the area of the current
// dinner stage, once all its stars are there.
void MapWndDinner::dispGetUnlock(const Continuation& onDone)
{
    const GameData* game = GameData::getInstance();
    const int area = areaOfStage(game != nullptr ? game->getDinnerStageId() : 0);
    if (area == 0 || !isAreaAllStarCleared(area)) {
        if (onDone)
            onDone();
        return;
    }
    DinnerGetUnlockDialog* dialog = DinnerGetUnlockDialog::create();
    if (dialog == nullptr) {
        engine::log("MapWndDinner: the star notice cannot be made; the chain goes on");
        if (onDone)
            onDone();
        return;
    }
    const auto after = guarded([this, onDone] {
        // The map is made inactive again after the dialog, before the next link of the chain runs.
        setActive(false);
        if (onDone)
            onDone();
    });
    openDialogOnMap(dialog, [after](EResultCode) { after(); });
}
