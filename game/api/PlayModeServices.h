// What the client state asks of the app shell: the lookups that pick the normal, event or
// dinner tables and player records by the current play mode, the server clock, the tutorial
// flag and the board's turn direction. The app shell implements it and registers it with the
// client state (ClientState::setServices); tests register a double.
#pragma once

#include "game/master/MastContainers.h"

#include <cstdint>
#include <optional>
#include <vector>

class StageAddGimmickMast;
class StageAdjustMast;
class StageMast;
class StageMissionMast;
class StageSetMast;
class StageSetWallMast;

class PlayModeServices {
public:
    virtual ~PlayModeServices() = default;

    // Milliseconds since the epoch on the server clock (the device clock when never synced).
    virtual int64_t getServerTime() const = 0;

    // Master lookups of the current play mode (normal, event or dinner tables).
    virtual const StageMast* findStageMast(int32_t stageId) = 0;
    virtual const StageMast* getNextStageMast(int32_t stageId) = 0;
    virtual std::vector<const StageMast*> getStageListByMapId(int32_t mapId) = 0;
    virtual const StageAdjustMast* getStageAdjustMast(int32_t stageId) = 0;
    virtual const MastList<StageMissionMast>* getStageMissionMast(int32_t stageId) = 0;

    // The stage's content rows of the current mode: the event tables in event play and on a
    // board-game stop stage. Without an override they come from the normal tables, which is
    // what a client state without the app shell plays.
    virtual const MastList<StageSetMast>* getStageSetMastList(int32_t stageId);
    virtual const MastList<StageAddGimmickMast>* getStageAddGimmickMast(int32_t stageId);
    virtual std::vector<const StageSetMast*> getStageInitMast(int32_t stageId);
    virtual std::vector<const StageSetMast*> getStageQuroMast(int32_t stageId, int32_t phase);
    virtual std::vector<const StageSetMast*> getStageSetMastForStart(int32_t stageId);
    virtual std::vector<const StageSetMast*> getStageSetMast(int32_t stageId, int32_t phase);
    virtual std::vector<const StageSetMast*> getStageSetEmptyMast(int32_t stageId);
    virtual std::vector<const StageSetWallMast*> getStageSetWallMastForStart(int32_t stageId);
    // Item kinds 1 handbell, 2 snow tambourine, 3 xylophone, by the stage row of the mode.
    virtual bool isStageItemEnabled(int32_t stageId, int32_t kind);

    // The star (flag) count of the player's record of a stage in the current mode; none
    // without a record.
    virtual std::optional<int32_t> findPlayerStageStar(int32_t stageId) = 0;
    // Inserts or updates the player's record of a stage in the current mode.
    virtual void setPlayerStage(int32_t stageId, int32_t score, int32_t star, int32_t continueCount) = 0;
    // The current (next playable) stage id of the current mode.
    virtual int32_t getCurrentStageId() = 0;
    // Whether every stage of the stage's map had three flags or more, as the mode counts it.
    virtual bool isMapAllFlaggedForMode(int32_t stageId) = 0;

    // True while a tutorial step runs; mission counts do not change then.
    virtual bool isTutorialPlaying() = 0;
    // Sets the board's turn direction back to 0 (characters facing right).
    virtual void resetTurnDirection() = 0;
};
