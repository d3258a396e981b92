// MapBaseWnd: the chain after a stage. The result dialog (with the gogo notices over it), then on
// its close the follow-ups of the create code (icon walk, companion effect, flags, unlock, area
// completion), the notices, and last what the player chose (next, retry or back to the map).
//
//   dispResultDialog -> music later; dinner challenges -> openResultDialog -> ResultDialog
//   close r -> inactive -> onCloseResultDialog(next | retry | stay)
//           -> steps of the code -> F: flag cache, notices, shop -> the chosen step
//
// Every step hands its continuation on and runs it exactly once.
#include "game/map/MapBaseWnd.h"

#include "anim/Player.h"
#include "anim/ResourceManager.h"
#include "engine/core/CCLog.h"
#include "engine/director/CCDirector.h"
#include "engine/director/CCEventDispatcher.h"
#include "game/api/ClientState.h"
#include "game/api/GameData.h"
#include "game/api/GogoQuroInfo.h"
#include "game/api/PlayModeServices.h"
#include "game/api/TutorialInfo.h"
#include "game/map/MapChainDialogs.h"
#include "game/map/MapChainRoles.h"
#include "game/map/MapLookups.h"
#include "game/ui/CommonUtil.h"
#include "game/ui/TextFormat.h"
#include "game/ui/UiFrameRoles.h"
#include "game/ui/UiRoles.h"

#include <algorithm>
#include <memory>

namespace {

using maplookup::isTutorialCleared;
using maplookup::postEvent;

// Without game data the stage id is 0, so callers must accept 0 as a possible stage number.
int currentStageId()
{
    const GameData* game = GameData::getInstance();
    return game != nullptr ? game->getCurrentStageId() : 0;
}

// Missing game data counts as normal mode: restartMapMusic then takes its default track and
// onCloseResultDialog runs the full chain.
int playMode()
{
    const GameData* game = GameData::getInstance();
    return game != nullptr ? game->getPlayMode() : GameData::kNormalMode;
}

// Code 103 is left out on purpose of the test in openResultDialog, where it has a branch of its
// own; 106 and 110 to 113 give false as well.
bool isFirstClearCode(int code)
{
    return code == 101 || code == 102 || code == 104 || code == 105;
}

// The same continuation, safe against a second call.
MapBaseWnd::Continuation runOnce(const MapBaseWnd::Continuation& continuation)
{
    // The continuation sits behind a shared pointer because the returned function gets copied into
    // lambdas and members. A run through one copy empties it for the others too.
    auto pending = std::make_shared<MapBaseWnd::Continuation>(continuation);
    return [pending] {
        if (!*pending)
            return;
        // The stored function is taken out and cleared before it runs, so a call that comes back
        // in from inside run() finds it empty and returns. The explicit null is needed because a
        // moved-from std::function is not guaranteed to be empty.
        const MapBaseWnd::Continuation run = std::move(*pending);
        *pending = nullptr;
        run();
    };
}

using maplookup::run;

} // namespace

// --- music --------------------------------------------------------------------------------------

void MapBaseWnd::restartMapMusic()
{
    maprole::MapReturn& roles = maprole::mapReturn();
    switch (playMode()) {
    case GameData::kCraftMode:
        roles.playBgm(7, true);
        return;
    // After a change of dojo rank no track is started here, and whatever is playing goes on.
    case GameData::kDojoMode:
        if (!roles.isDojoRankChanged())
            roles.playBgm(6, true);
        return;
    case GameData::kSugorokuMode:
        roles.playBgm(9, true);
        return;
    case GameData::kEventMode: {
        const GameData* game = GameData::getInstance();
        // The size of the list picks the call: two or more ids give an intro and a follow-up
        // track, one id gives a single track, and an empty list falls back to track 2, the same as
        // the default map.
        const std::vector<int> ids = roles.getEventMapBgm(game != nullptr ? game->getEventId() : std::string());
        if (ids.size() >= 2)
            roles.playBgmWithIntro(ids[0], ids[1]);
        else if (ids.size() == 1)
            roles.playBgm(ids[0], true);
        else
            roles.playBgm(2, true);
        return;
    }
    default:
        roles.playBgm(2, true);
        return;
    }
}

// --- the result dialog --------------------------------------------------------------------------

void MapBaseWnd::dispResultDialog(ECreateCode code)
{
    // The delay counts from this point and not from the opening of the result dialog, so the map
    // music can already start while a dinner challenge dialog is still open.
    const float delay = getCreateCode() == 103 ? 2.3f : 5.5f;
    CommonUtil::delayCall(
        this, [this] { restartMapMusic(); }, delay);
    // The result dialog opens only from this continuation. The code passed along is not used
    // there: openResultDialog reads getCreateCode() again.
    openDinnerChallengeClearDialog(code, [this, code] { openResultDialog(code); });
}

void MapBaseWnd::openDinnerChallengeClearDialog(ECreateCode, const Continuation& onDone)
{
    maprole::MapReturn& roles = maprole::mapReturn();
    const GameData* game = GameData::getInstance();
    // Outside dinner mode, or with no newly cleared challenge, the continuation runs at once
    // within this call, so the result dialog is opened before dispResultDialog returns.
    if (game == nullptr || !game->isDinnerMode() || roles.countNewlyClearedDinnerChallenges() <= 0) {
        run(onDone);
        return;
    }
    BaseDialog* dialog = roles.createDinnerChallengeClearDialog(game->getCurrentStageId());
    if (dialog == nullptr) {
        engine::log("MapBaseWnd: the dinner challenge dialog cannot be made; the result follows");
        run(onDone);
        return;
    }
    openDialogOnMap(dialog, [onDone](EResultCode) { run(onDone); });
}

void MapBaseWnd::openResultDialog(ECreateCode)
{
    const int code = static_cast<int>(getCreateCode());
    const GameData* game = GameData::getInstance();
    const GogoQuroInfo* gogo = GogoQuroInfo::getInstance();
    // The stage answer already moved the target list on; the stage just played is judged on the
    // list it was played under.
    const bool gogoStage = game != nullptr && game->isNormalMode() && gogo != nullptr
        && gogo->endTime > uirole::serverClock().getServerTime()
        && std::find(gogo->prevTargetStageIds.begin(), gogo->prevTargetStageIds.end(), game->getCurrentStageId())
            != gogo->prevTargetStageIds.end();
    // The medal and member cases exclude each other, since isFirstClearCode is false for 103. The
    // listener below relies on that and treats "not medal" as member.
    const bool medal = gogoStage && isFirstClearCode(code);
    // A member notice needs a run that existed before this play: code 103 with a previous count of
    // 2 qualifies, with a previous count of 0 it does not.
    const bool member = gogoStage && code == 103 && gogo->prevSerialClearCount >= 1;
    if (medal || member) {
        // From here on the block must be lifted again. Four paths do so through liftGogoBlock: the
        // delayed step after the animation, the time limit, the close of the result dialog and
        // onExit.
        gogoBlockActive = true;
        maprole::mapReturn().setTouchEffectPassThrough(false);
        // A listener left from an earlier result would answer the same event a second time, so it
        // is removed before the new one is added.
        if (gogoListener != nullptr)
            eventManager.removeListener(gogoListener);
        gogoListener = eventManager.addListenerWithFlag(
            "event_EndResultDialogAnimation",
            [this, medal](engine::EventCustom*) {
                // One run: the dialog may post its end again.
                if (gogoListener == nullptr)
                    return;
                gogoListener = nullptr;
                // The counts are read when the animation ends, not when the dialog opened. Without
                // the info both are 0, which shows no medal and, in the member case, selects the
                // fail dialog.
                const GogoQuroInfo* info = GogoQuroInfo::getInstance();
                const int serial = info != nullptr ? info->serialClearCount : 0;
                const int attend = info != nullptr ? info->attendNum : 0;
                // Medals exist for counts 1 to 7. A count of 3 plays
                // anm_dlg_gogo_quroquro_medal/medal_3, while 7 has its own medal_clear animation;
                // any other count shows none.
                if (medal && serial >= 1 && serial <= 7) {
                    anim::ResourceManager* registry = anim::ResourceManager::getInstance();
                    // The registry is shared, so the animation data is added only the first time
                    // and found by its key afterwards.
                    if (!registry->isDataKeyExists("ui_gogo_quroquro"))
                        registry->addData("ui/ui_gogo_quroquro.abp");
                    anim::Player* medalPlayer = anim::Player::create();
                    const std::string name = serial == 7
                        ? std::string("anm_dlg_gogo_quroquro_medal_clear/medal_7")
                        : uitext::format("anm_dlg_gogo_quroquro_medal/medal_%d", { serial });
                    // The player joins the map only when both the data and the named animation are
                    // there; otherwise the gap is logged and the notices below still follow.
                    if (medalPlayer->setData("ui_gogo_quroquro") && medalPlayer->hasAnime(name)) {
                        medalPlayer->play(name, 1, 0);
                        addChild(medalPlayer, 100);
                    } else {
                        engine::log("MapBaseWnd: no gogo medal animation %s", name.c_str());
                    }
                }
                // The medal starts at once, the notice dialogs 60 frames later. The values are
                // captured by copy because this lambda runs after the listener has returned.
                CommonUtil::delayCall(
                    this,
                    [this, medal, serial, attend] {
                        // Only the first medal of a run brings a start dialog; counts from 2 up
                        // show the medal alone. The null callback means that the chain does not
                        // wait for this dialog.
                        if (medal && serial == 1)
                            openDialogOnMap(
                                maprole::mapDialogs().createFeatureDialog("GogoQuroTutoEventStartDialog", {}), nullptr);
                        // An attendance of 3 or more gives the end dialog, 0 to 2 the fail dialog.
                        if (!medal)
                            openDialogOnMap(
                                maprole::mapDialogs().createFeatureDialog(
                                    attend > 2 ? "GogoQuroMemberEndDialog" : "GogoQuroMemberFailDialog", {}),
                                nullptr);
                        // The block is lifted even when no dialog was opened, as for a medal count
                        // of 4.
                        liftGogoBlock();
                    },
                    CommonUtil::framesToSeconds(60));
            },
            false);
        // This is the upper limit for the block in case the animation never posts its end. When
        // the block is already gone the call does nothing.
        CommonUtil::delayCall(
            this, [this] { liftGogoBlock(); }, kGogoBlockMaxSeconds);
    }

    // The dialog is made after the listener is in place, so an end event posted early still finds
    // its receiver.
    BaseDialog* dialog = maprole::mapReturn().createResultDialog(code);
    if (dialog == nullptr) {
        // Without the dialog the map would wait for a close that never comes: back to the map.
        engine::log("MapBaseWnd: the result dialog cannot be made; back to the map");
        // Result 103 takes the stay branch, so the follow-ups of the create code still run
        // although no dialog was shown.
        onResultDialogClosed(static_cast<EResultCode>(103));
        return;
    }
    openDialogOnMap(dialog, [this](EResultCode result) { onResultDialogClosed(result); });
}

// Several paths may call this for one block. The flag lets the first one restore the pass-through
// and turns the others into no-ops.
void MapBaseWnd::liftGogoBlock()
{
    if (!gogoBlockActive)
        return;
    gogoBlockActive = false;
    maprole::mapReturn().setTouchEffectPassThrough(true);
}

void MapBaseWnd::onExit()
{
    // The pass-through setting belongs to the object behind mapReturn() and not to this window, so
    // it has to be restored before the window goes.
    liftGogoBlock();
    BasePurchaseWnd::onExit();
}

void MapBaseWnd::onResultDialogClosed(EResultCode result)
{
    liftGogoBlock();
    setActive(false);
    const int code = static_cast<int>(getCreateCode());
    const int r = static_cast<int>(result);
    // The stage id is taken before the chain starts and captured by the retry and next steps, so
    // both refer to the stage just played whatever the follow-ups change.
    const int stageId = currentStageId();
    // Besides result 103, one case overrides the player's choice: a first clear of stage 200 while
    // dinner is open and tutorial 801 is not cleared. Even next (101) or retry (102) then leads
    // back to the map, where the dinner tutorial can be checked.
    const bool stay = r == 103
        || (stageId == 200 && isFirstClearCode(code) && !isTutorialCleared(801)
            && maprole::mapSession().isDinnerOpen());

    if (stay) {
        onCloseResultDialog([this] {
            // The map becomes active only in the continuation of the tutorial check, so it takes
            // no input before that check is through.
            checkAndPlayTutorial(guarded([this] { setActive(true); }));
            // The dinner tutorial is considered only if the check above has not left a tutorial
            // playing; otherwise two would overlap.
            if (!uirole::tutorials().isPlaying() && maprole::mapSession().isStageSevenCleared())
                checkAndPlayDinnerOpenTutorial();
            // The event goes out right after the checks and does not wait for a tutorial to
            // finish.
            postEvent("event_CloseDialogResult");
        });
        return;
    }
    if (r == 102) {
        onCloseResultDialog([this, stageId] {
            checkAndPlayTutorial(guarded([this, stageId] {
                const GameData* game = GameData::getInstance();
                // The trial test comes first, so a trial stage gets its own dialog whatever the
                // play mode is.
                if (game != nullptr && game->isTrialStage())
                    dispTrialStageDialog(stageId);
                else if (game != nullptr && game->isDojoMode())
                    dispDojoStageDialog(stageId);
                else if (game != nullptr && game->isCraftMode())
                    dispCraftStageDialog(stageId);
                else
                    dispStageDialog(stageId);
            }));
        });
        return;
    }
    if (r == 101) {
        onCloseResultDialog([this, stageId] {
            checkAndPlayTutorial(guarded([this, stageId] {
                maprole::MapReturn& roles = maprole::mapReturn();
                // On the board the next stage comes from the board itself, so the search by stage
                // order and the open check below are skipped.
                if (playMode() == GameData::kSugorokuMode) {
                    dispStageDialog(roles.getBoardGameNextStageId());
                    return;
                }
                maprole::NextStage next;
                // A next stage on a map without an area record counts as no next stage: the player
                // stays on the map, which has to be made active again here.
                if (!roles.findNextStage(stageId, next) || areaRecords.count(next.mapId) == 0) {
                    setActive(true);
                    return;
                }
                if (roles.isStageOpen(next.stageId)) {
                    dispStageDialog(next.stageId);
                    return;
                }
                // A stage that is not open yet is left to the unlock flow, which gets the map id
                // through this event. Only a map without such a flow is reactivated here, since
                // nothing else in this branch would do it.
                EventManager::dispatchResultNextButtonEvent(next.mapId);
                if (!hasResultNextUnlockFlow()) {
                    engine::log("MapBaseWnd: stage %d is not open and this map has no unlock flow", next.stageId);
                    setActive(true);
                }
            }));
        });
        return;
    }
    engine::log("MapBaseWnd: result %d continues nothing", r);
}

void MapBaseWnd::onCloseResultDialog(const Continuation& played)
{
    // However the play came back, the gauge ends at the count the server's answer holds: the gain
    // effect catches it up where it runs, and this catches up the returns that show no gain.
    const Continuation onDone = [this, played] {
        catchUpOtomoMission();
        run(played);
    };
    const int mode = playMode();
    // Craft and sugoroku skip the whole chain: no flags, no notices, and the shop flag stays as it
    // was.
    if (mode == GameData::kCraftMode || mode == GameData::kSugorokuMode) {
        run(onDone);
        return;
    }
    // The shop stays off while the steps run. Each way out below has to switch it on again before
    // onDone, including those that bypass finalStep.
    shopDialogEnabled = false;
    const Continuation finalStep = runOnce(guarded([this, onDone] {
        // The best star must not be updated earlier: dispAreaComplete compares getBestStar() with
        // the new flag count, and an early update would make the two equal and suppress the
        // fireworks.
        if (GameData* game = GameData::getInstance())
            game->updateStageBestStar();
        const Continuation finish = [this, onDone] {
            shopDialogEnabled = true;
            run(onDone);
        };
        if (maprole::mapSession().isNoticeDue())
            checkAndDispNotice(guarded(finish));
        else
            finish();
    }));
    // The member shares the run-once state with the copies in the chain, so whichever is called
    // first does the work and later calls do nothing.
    pendingFollowUp = finalStep;

    const int code = static_cast<int>(getCreateCode());
    const auto flagsThenArea
        = [this, finalStep] { playFlagOnStageBtn(guarded([this, finalStep] { dispAreaComplete(finalStep); })); };
    switch (code) {
    case 101:
    case 102:
        // A first clear away from the current stage counts the companion's pieces too (a replay
        // counts none, and the effect then shows nothing).
        effectAddOtomoQuro(guarded([flagsThenArea] { flagsThenArea(); }));
        return;
    case 104:
        playMyIconMove(guarded([this, finalStep] {
            effectAddOtomoQuro(guarded([this, finalStep] {
                // The skip-ticket event is posted after the companion effect and before the flags,
                // and only when there is no trial map id.
                if (maprole::mapReturn().getTrialMapId() == 0)
                    postEvent("event_GetSkipTicket");
                playFlagOnStageBtn(guarded([this, finalStep] {
                    maprole::NextStage next;
                    // Code 104 ends with the unlock of the next stage button instead of the area
                    // completion. With no next stage the chain goes straight to finalStep, or it
                    // would stop here.
                    if (maprole::mapReturn().findNextStage(currentStageId(), next))
                        playStageButtonUnlock(next.stageId, finalStep);
                    else
                        finalStep();
                }));
            }));
        }));
        return;
    case 105:
        // Code 105 walks and plays the companion effect like 104, but then checks the area
        // completion rather than unlocking a button.
        playMyIconMove(
            guarded([this, flagsThenArea] { effectAddOtomoQuro(guarded([flagsThenArea] { flagsThenArea(); })); }));
        return;
    case 106: {
        // Only the third trial stage gives the skip ticket. Both outcomes of this case go directly
        // to onDone, so the best star update and the notices in finalStep are not reached.
        if (maprole::mapReturn().findTrialStageNo(currentStageId()) != 3) {
            shopDialogEnabled = true;
            run(onDone);
            return;
        }
        const auto afterSkip = [this, onDone](EResultCode) {
            shopDialogEnabled = true;
            postEvent("event_GetSkipTicket");
            run(onDone);
        };
        SkipGetDialog* dialog = SkipGetDialog::create();
        if (dialog == nullptr) {
            engine::log("MapBaseWnd: the skip-ticket dialog cannot be made");
            // The close handler is called by hand so that the ticket event, the shop flag and the
            // continuation still follow when there is no dialog.
            afterSkip(RESULT_OK);
            return;
        }
        openDialogOnTop(dialog, afterSkip);
        return;
    }
    case 110:
    case 111:
    case 112:
    case 113:
        shopDialogEnabled = true;
        run(onDone);
        return;
    default:
        // Code 103 and codes not listed have no steps of their own, but still get the best star
        // update and the notices.
        finalStep();
        return;
    }
}

// --- the fest map -------------------------------------------------------------------------------

void MapBaseWnd::dispFestResultDialog(ECreateCode)
{
    maprole::MapReturn& roles = maprole::mapReturn();
    const float delay = getCreateCode() == 103 ? 2.3f : 5.5f;
    CommonUtil::delayCall(
        this, [] { maprole::mapReturn().playBgm(8, true); }, delay);
    BaseDialog* dialog = roles.createResultDialog(static_cast<int>(getCreateCode()));
    if (dialog == nullptr) {
        engine::log("MapBaseWnd: the result dialog cannot be made; back to the map");
        // As on the normal map, a missing dialog is treated as a return to the map, so the window
        // does not wait for a close.
        onFestResultDialogClosed(static_cast<EResultCode>(103));
        return;
    }
    openDialogOnMap(dialog, [this](EResultCode result) { onFestResultDialogClosed(result); });
}

void MapBaseWnd::onFestResultDialogClosed(EResultCode result)
{
    setActive(false);
    // The track is requested on close as well, since the player may close the dialog before the
    // delayed call has fired.
    maprole::mapReturn().playBgm(8, true);
    const int r = static_cast<int>(result);
    if (r == 103) {
        onCloseFestResultDialog([this] { checkAndPlayTutorial(guarded([this] { setActive(true); })); });
    } else if (r == 102) {
        // The id is read before the chain, so a retry opens the stage just played.
        const int stageId = currentStageId();
        onCloseFestResultDialog(
            [this, stageId] { checkAndPlayTutorial(guarded([this, stageId] { dispFestStageDialog(stageId); })); });
    }
}

// The fest map has a shorter chain: best star update, then notices, with none of the steps chosen
// by create code.
void MapBaseWnd::onCloseFestResultDialog(const Continuation& onDone)
{
    shopDialogEnabled = false;
    if (GameData* game = GameData::getInstance())
        game->updateStageBestStar();
    const Continuation finish = [this, onDone] {
        shopDialogEnabled = true;
        run(onDone);
    };
    if (maprole::mapSession().isNoticeDue())
        checkAndDispNotice(guarded(finish));
    else
        finish();
}

// --- flags, area completion and unlocks ---------------------------------------------------------

void MapBaseWnd::playFlagOnStageBtn(const Continuation& onDone)
{
    const int stageId = currentStageId();
    maprole::StageRow row;
    // A missing row ends only this step; the continuation still runs so that area completion or
    // unlock can follow.
    if (!maprole::mapSession().findStageRow(stageId, row)) {
        engine::log("MapBaseWnd: no stage row for stage %d; no flags to show", stageId);
        run(onDone);
        return;
    }
    playStageButtonStarGet(stageId, guarded([this, stageId, row, onDone] {
        const int code = static_cast<int>(getCreateCode());
        // Only 104 and 105 moved the player's icon in onCloseResultDialog, and only then is the
        // friend icon moved back.
        if (code == 104 || code == 105)
            moveBackFriendIcon(row.areaNo, stageId, onDone);
        else
            run(onDone);
    }));
}

void MapBaseWnd::dispAreaComplete(const Continuation& onDone)
{
    const int stageId = currentStageId();
    const GameData* game = GameData::getInstance();
    const int before = game != nullptr ? game->getBestStar() : 0;
    const int now = getStageFlagCount(stageId);
    // Only a gain goes further: from 2 to 3 flags passes, a replay that stays at 3 ends here.
    // Without game data the old count is 0, so any flag counts as a gain.
    if (before >= now) {
        run(onDone);
        return;
    }
    maprole::StageRow row;
    if (!maprole::mapSession().findStageRow(stageId, row)) {
        engine::log("MapBaseWnd: no stage row for stage %d; no area completion", stageId);
        run(onDone);
        return;
    }
    const int mapId = row.areaNo;
    maprole::MapReturn& roles = maprole::mapReturn();
    const int mapType = getMapType();

    // The menu is hidden before the dialog is made. On failure the callback is called directly,
    // because it is the callback that shows the menu again.
    const auto showFireworks = [this](FireworksDialog::EFireworksType type, const CloseCallback& next) {
        setMenuVisible(false);
        FireworksDialog* dialog = FireworksDialog::create(type);
        if (dialog == nullptr) {
            engine::log("MapBaseWnd: fireworks %d cannot be made", static_cast<int>(type));
            next(RESULT_OK);
            return;
        }
        openDialogOnTop(dialog, next);
    };
    const CloseCallback plainClose = [this, onDone](EResultCode) {
        setActive(false);
        setMenuVisible(true);
        run(onDone);
    };

    // The branch follows the count reached, not the counts passed on the way: a jump from 2 to 4
    // skips this one and is tested against 4 below.
    if (now == 3 && roles.isMapAllFlagged(mapId, 3)) {
        FireworksDialog::EFireworksType type = FireworksDialog::FIREWORKS_FLAG;
        bool greatFlagFollows = true;
        if (mapType == GameData::kEventMode) {
            // On an event map the great flag entry decides both the kind of fireworks and whether
            // the great flag change follows after them.
            const bool entry = roles.hasGreatFlagEntry(game != nullptr ? game->getEventId() : std::string());
            type = entry ? FireworksDialog::FIREWORKS_FLAG_CHANGE : FireworksDialog::FIREWORKS_FLAG;
            greatFlagFollows = entry;
        } else if (mapType == GameData::kDinnerMode) {
            type = FireworksDialog::FIREWORKS_DINNER;
        }
        showFireworks(type, [this, mapId, greatFlagFollows, onDone](EResultCode) {
            setMenuVisible(true);
            const GameData* current = GameData::getInstance();
            if (current != nullptr && current->isEventMode()) {
                // Without an entry the event chain ends here, right after the fireworks.
                if (!greatFlagFollows) {
                    setActive(false);
                    run(onDone);
                    return;
                }
                changeGreatFlagMode(mapId, guarded([this, onDone] {
                    setMenuVisible(false);
                    setActive(false);
                    postEvent("event_VisibleTreasureFlagBox");
                    // The menu stays hidden for 80 frames after the treasure box event, and only
                    // then does the great flag dialog open.
                    CommonUtil::delayCallFrames(
                        this,
                        [this, onDone] {
                            setMenuVisible(true);
                            setActive(true);
                            openOrSkip(maprole::mapReturn().createGreatFlagDialog(), [this, onDone] {
                                setActive(false);
                                run(onDone);
                            });
                        },
                        80);
                }));
                return;
            }
            // Outside events the unlock notice comes first. A dinner map stops after it; the
            // others go on with the flag change, the great flag dialog and its tutorial, each
            // started from the end of the one before.
            dispGetUnlock(guarded([this, mapId, onDone] {
                if (getMapType() == GameData::kDinnerMode) {
                    setActive(false);
                    run(onDone);
                    return;
                }
                changeGreatFlagMode(mapId, guarded([this, onDone] {
                    openOrSkip(maprole::mapReturn().createGreatFlagDialog(), [this, onDone] {
                        playGreatFlagTutorial(guarded([this, onDone] {
                            setActive(false);
                            run(onDone);
                        }));
                    });
                }));
            }));
        });
        return;
    }
    // Dinner maps are excluded for 4 flags but not for 5, so a dinner map reaching 4 falls through
    // to the plain continuation.
    if (now == 4 && mapType != GameData::kDinnerMode && roles.isMapAllFlagged(mapId, 4)) {
        showFireworks(FireworksDialog::FIREWORKS_FLAG_HIGH, plainClose);
        return;
    }
    if (now == 5 && roles.isMapAllFlagged(mapId, 5)) {
        showFireworks(FireworksDialog::FIREWORKS_FLAG_RAINBOW, plainClose);
        return;
    }
    // Code 105 gets plain fireworks only when no flag show was due, for example when the count
    // rises from 0 to 1.
    if (static_cast<int>(getCreateCode()) == 105 && mapType != GameData::kDinnerMode) {
        showFireworks(FireworksDialog::FIREWORKS_PLAIN, plainClose);
        return;
    }
    run(onDone);
}

// Takes a freshly made dialog that may be null; either way the continuation follows, and the
// result code of the dialog is ignored.
void MapBaseWnd::openOrSkip(BaseDialog* dialog, const Continuation& onClosed)
{
    if (dialog == nullptr) {
        engine::log("MapBaseWnd: a dialog of the chain cannot be made; the chain goes on");
        run(onClosed);
        return;
    }
    openDialogOnTop(dialog, [onClosed](EResultCode) { run(onClosed); });
}

void MapBaseWnd::dispGetUnlock(const Continuation& onDone)
{
    maprole::StageRow row;
    // The last map has no map after it: no way opens there, so none is announced.
    PlayModeServices* services = ClientState::services();
    // The row lookup must stay first, as the later tests use the row it fills in. For area 4 they
    // ask about map 5: if that is already unlocked or has no stages, the notice is skipped.
    if (!maprole::mapSession().findStageRow(currentStageId(), row)
        || maprole::mapReturn().isMapUnlocked(row.areaNo + 1) || services == nullptr
        || services->getStageListByMapId(row.areaNo + 1).empty()) {
        run(onDone);
        return;
    }
    GetUnlockDialog* dialog = GetUnlockDialog::create();
    if (dialog == nullptr) {
        engine::log("MapBaseWnd: the unlock notice cannot be made");
        run(onDone);
        return;
    }
    openDialogOnMap(dialog, [this, onDone](EResultCode) {
        // The map is set inactive again because the great flag steps may still follow.
        setActive(false);
        run(onDone);
    });
}

