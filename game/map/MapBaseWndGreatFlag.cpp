// MapBaseWnd: great-flag mode. Once every stage of a map has three flags its stage buttons turn
// to their great-flag page one after another, the notice explains it and tutorial 301 plays once.
#include "game/map/MapBaseWnd.h"

#include "anim/Player.h"
#include "engine/core/CCLog.h"
#include "game/api/ClientState.h"
#include "game/api/EventInfo.h"
#include "game/api/GameData.h"
#include "game/api/PlayModeServices.h"
#include "game/api/TutorialInfo.h"
#include "game/map/MapChainRoles.h"
#include "game/map/MapLookups.h"
#include "game/master/StageMast.h"
#include "game/ui/CommonUtil.h"
#include "game/ui/UiFrameRoles.h"

#include <algorithm>
#include <memory>

namespace {

using maplookup::run;

// The ids keep the order of the stage list, and that order is also the one in which the buttons
// turn later. Null rows are dropped, so a map without usable rows yields an empty list, which
// callers must expect.
std::vector<int> stagesOfMap(int mapId)
{
    std::vector<int> ids;
    for (const StageMast* row : ClientState::services()->getStageListByMapId(mapId))
        if (row != nullptr)
            ids.push_back(row->stageId);
    return ids;
}

// Plays a "ma_common" animation once on a new player under the parent; the player removes itself
// when it ends, after running onEnd. Without the animation it would never end: onEnd runs now.
void playOnceAndRemove(
    engine::Node* parent, const engine::Vec2& position, const std::string& anime, const MapBaseWnd::Continuation& onEnd)
{
    anim::Player* effect = anim::Player::create();
    // The data has to be loaded before hasAnime can be asked about it, so the order of these tests
    // matters. A null parent takes the same way out as a missing animation.
    if (parent == nullptr || !effect->setData("ma_common") || !effect->hasAnime(anime)) {
        engine::log("MapBaseWnd: no animation %s; its step completes at once", anime.c_str());
        run(onEnd);
        return;
    }
    effect->setPosition(position);
    parent->addChild(effect);
    effect->setPlayEndCallback([onEnd](anim::Player* ended) {
        ended->setPlayEndCallback(nullptr);
        run(onEnd);
        ended->removeFromParent();
    });
    effect->play(anime, 1, 0);
}

} // namespace

// Tutorial 301 is the gate: once it is no longer due, the whole presentation is skipped and onDone
// runs at once. Otherwise the steps are chained by callbacks: scroll and turn, notice, tutorial,
// then onDone.
void MapBaseWnd::checkAndChangeGreatFlagMode(const Continuation& onDone)
{
    if (!isTutorialDue(301)) {
        run(onDone);
        return;
    }
    std::vector<int> qualifying;
    for (int mapId : areaMapIds)
        if (isAreaFullyCleared(mapId))
            qualifying.push_back(mapId);
    if (qualifying.empty()) {
        run(onDone);
        return;
    }
    // Only the first qualifying map is scrolled to and animated. With maps 3, 5 and 7 in the area
    // and 5 and 7 fully cleared, map 5 turns before the player's eyes and the buttons of map 7 are
    // simply put on page 2 afterwards.
    const int first = qualifying.front();
    changeGreatFlagMode(first, guarded([this, qualifying, first, onDone] {
        for (int mapId : qualifying) {
            if (mapId == first)
                continue;
            for (int stageId : stagesOfMap(mapId))
                showStageButton(stageId, 2);
        }
        openOrSkip(
            maprole::mapReturn().createGreatFlagDialog(), guarded([this, onDone] { playGreatFlagTutorial(onDone); }));
    }));
}

void MapBaseWnd::changeGreatFlagMode(int mapId, const Continuation& onDone)
{
    // Menu and window stay off from the start of the scroll until the last button has turned. Both
    // come back before onDone runs, so the next step finds the window active again.
    setMenuVisible(false);
    setActive(false);
    scrollMap(mapId, guarded([this, mapId, onDone] {
        playStageButtonGreatFlagMode(mapId, guarded([this, onDone] {
            setMenuVisible(true);
            setActive(true);
            run(onDone);
        }),
            5);
    }),
        1.0f);
}

void MapBaseWnd::playStageButtonGreatFlagMode(int mapId, const Continuation& onDone, int stepFrames)
{
    // An own copy of the list fixes which button is the last one, and onDone hangs on that button
    // alone.
    const std::vector<int> stages = stagesOfMap(mapId);
    if (stages.empty()) {
        // Nothing would ever end the change.
        engine::log("MapBaseWnd: map %d has no stages to turn", mapId);
        run(onDone);
        return;
    }
    for (size_t i = 0; i < stages.size(); ++i) {
        const int stageId = stages[i];
        const bool last = i + 1 == stages.size();
        // Captured by value, because most of these turns run frames later, when the list and the
        // loop variables are gone.
        const auto turn = [this, stageId, last, onDone] {
            playStageButton(stageId, STAGE_ANIME_TO_HIGH, 1, [this, stageId, last, onDone] {
                if (last)
                    run(onDone);
                // The turning animation is followed by the resting look of page 2, the same page
                // showStageButton gives the maps that are not animated.
                playStageButton(stageId, STAGE_ANIME_REST_NOW, 2, nullptr);
            });
            playSe(134);
        };
        // The first button turns without delay and the others follow in steps. With stepFrames 5,
        // the fourth button (i = 3) starts 15 frames after the first.
        if (i == 0)
            turn();
        else
            CommonUtil::delayCallFrames(this, turn, static_cast<int>(i) * stepFrames);
    }
}

void MapBaseWnd::playGreatFlagTutorial(const Continuation& onDone)
{
    // The due check is repeated here because the notice has been open since the first one. In
    // event mode the tutorial is left out and the chain simply goes on.
    const GameData* game = GameData::getInstance();
    if ((game != nullptr && game->isEventMode()) || !isTutorialDue(301)) {
        run(onDone);
        return;
    }
    // The listener is registered before the tutorial starts, so that its completion cannot be
    // missed.
    if (onDone)
        eventManager.addListener("event_TutorialCompleted", [onDone](engine::EventCustom*) { onDone(); });
    startTutorial(301);
}

void MapBaseWnd::playStageButtonRainbowFlagMode(const Continuation& onDone)
{
    std::vector<int> stages;
    // A stage takes part only if its challenge is not yet cleared and this map has a button for
    // it.
    if (const EventInfo* events = EventInfo::getInstance())
        for (const auto& [stageId, cleared] : events->getRainbowChallengeStageInfo())
            if (!cleared && stageButtonPlayers.count(stageId) != 0)
                stages.push_back(stageId);
    if (stages.empty()) {
        run(onDone);
        return;
    }
    playOnceAndRemove(this, engine::Vec2::ZERO, "anm_rainbow_all/rainbow_all", nullptr);
    for (size_t i = 0; i < stages.size(); ++i) {
        const int stageId = stages[i];
        // onDone must run once, so only the first stage's effect carries it. All effects start
        // after the same delay, so one can stand for the rest; neither the full-map animation nor
        // the buttons' turn is waited for.
        const Continuation onEffectEnd = i == 0 ? onDone : Continuation();
        CommonUtil::delayCallFrames(
            this,
            [this, stageId, onEffectEnd] {
                // The button is looked up when the delay ends, not when it is set, since the
                // buttons may have changed by then. If it is gone, the effect plays at the origin
                // and onDone still follows.
                const auto button = stageButtonPlayers.find(stageId);
                // getMapPosition answers in the map layer's coordinates, so the effect has to be a
                // child of that layer to land on the button.
                engine::Node* layer = mapLayer != nullptr ? mapLayer : this;
                const engine::Vec2 at
                    = button != stageButtonPlayers.end() ? getMapPosition(button->second) : engine::Vec2::ZERO;
                playOnceAndRemove(layer, at, "anm_stage_rainbow/stage_rainbow", onEffectEnd);
            },
            kRainbowEffectDelayFrames);
        CommonUtil::delayCallFrames(
            this,
            [this, stageId] {
                playStageButton(stageId, STAGE_ANIME_TO_RAINBOW, 1,
                    [this, stageId] { playStageButton(stageId, STAGE_ANIME_REST_NOW, 3, nullptr); });
            },
            kRainbowTurnDelayFrames);
    }
}
