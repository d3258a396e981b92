// A stage play without a screen: the client state with the master data, the play set up as the
// stage dialog would (lotted list, deck, GameData::initStage, turn direction 0), the board with
// a silent screen double, stepped frame by frame on the scheduler. Taps go to the board while it
// waits for one. One harness at a time (it registers the process-wide services).
#pragma once

#include "game/api/PlayModeServices.h"
#include "game/puzzle/PuzzleBoardHost.h"
#include "game/puzzle/PuzzleServices.h"

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class ApiSessionHost;
class ClientState;
namespace engine {
class ManualClock;
class Clock;
class Node;
}
class QuroCell;
class QuroMatrix;

class PlayHarness final : public PlayModeServices, public PuzzleServices, public PuzzleBoardHost {
public:
    struct Setup {
        int stageId = 1;
        unsigned seed = 1;
        std::vector<int> lotted;
        std::vector<int> deck;
        // Pre-game items chosen for the play (commodity ids).
        std::vector<int> items;
        // An event play: the stage and its rows come from the event stage tables.
        bool eventPlay = false;
    };

    PlayHarness();
    ~PlayHarness() override;
    PlayHarness(const PlayHarness&) = delete;
    PlayHarness& operator=(const PlayHarness&) = delete;

    // Reads a master-data document ({"masterVersion", "masterData"}).
    [[nodiscard]] bool loadMasterFile(const std::string& path, std::string& error);
    [[nodiscard]] bool loadMasterText(const std::string& json, std::string& error);
    // With a frame, the board stands in a node of the design size (750 x 1334) at the place the
    // play window gives it, so that the frame can be drawn as a whole. Set before start.
    void setFramed(bool framed) { _framed = framed; }
    engine::Node* getFrame() const { return _frame; }
    // Sets the play up and lays the stage out; false when the stage is unknown. An empty lotted
    // list takes the stage's character group in order.
    [[nodiscard]] bool start(const Setup& setup, std::string& error);

    // Frames until the board waits for a tap, the game has ended, or maxFrames have run.
    void runUntilIdle(int maxFrames = 20000);
    void stepFrames(int count);
    // A tap on the piece of a cell while the board waits; false (nothing done) otherwise.
    bool tap(int left, int right);
    // A character's skill as the play window would run it: the skill operation of its kind on
    // the target cell, then the step events the skill animation sends ({type, subType, step},
    // a few frames apart), then frames until the board waits again. False (nothing done) when
    // the board does not wait for a tap or the kind is not one the board runs; completions counts
    // how often the skill called back.
    bool useSkill(int kind, int quroId, int left, int right, int count, bool success,
        const std::vector<std::array<int, 3>>& steps, int* completions = nullptr);
    // An in-play item (401-403, 411-413) on the target cell's piece.
    bool useItem(int itemId, int left, int right, int* completions = nullptr);
    // The cell of a largest tappable group (the first in cell order among equals), or null.
    QuroCell* findLargestGroupCell() const;

    bool isWaitingForTap() const;
    bool hasEnded() const { return _endCode != 0; }
    int getEndCode() const { return _endCode; }
    // How often the board called its game-end callback.
    int getEndCalls() const { return _endCalls; }
    int getMovesUsed() const;
    int getMovesLeft() const;
    // The running total of the turn score records.
    int getScore() const;
    int getFrames() const { return _frames; }
    QuroMatrix* getBoard() const { return _board; }
    // One line per right index: each cell as kind:character ("." for an empty cell, "x" closed).
    std::string dump() const;

    // --- PlayModeServices ----------------------------------------------------------------------
    int64_t getServerTime() const override { return 1'700'000'000'000LL; }
    const StageMast* findStageMast(int32_t stageId) override;
    const StageMast* getNextStageMast(int32_t stageId) override;
    std::vector<const StageMast*> getStageListByMapId(int32_t mapId) override;
    const StageAdjustMast* getStageAdjustMast(int32_t stageId) override;
    const MastList<StageMissionMast>* getStageMissionMast(int32_t stageId) override;
    std::optional<int32_t> findPlayerStageStar(int32_t stageId) override;
    void setPlayerStage(int32_t, int32_t, int32_t, int32_t) override { }
    int32_t getCurrentStageId() override { return _stageId; }
    bool isMapAllFlaggedForMode(int32_t) override { return _mapAllFlagged; }
    // Every stage's map counts as all flagged (the extended stages); set before start.
    void setMapAllFlagged(bool flagged) { _mapAllFlagged = flagged; }
    bool isTutorialPlaying() override { return _tutorial; }
    void resetTurnDirection() override { _direction = 0; }
    // The stage's rows: the event tables in an event play, else the normal ones.
    const MastList<StageSetMast>* getStageSetMastList(int32_t stageId) override;
    const MastList<StageAddGimmickMast>* getStageAddGimmickMast(int32_t stageId) override;
    std::vector<const StageSetMast*> getStageInitMast(int32_t stageId) override;
    std::vector<const StageSetMast*> getStageQuroMast(int32_t stageId, int32_t phase) override;
    std::vector<const StageSetMast*> getStageSetMastForStart(int32_t stageId) override;
    std::vector<const StageSetMast*> getStageSetMast(int32_t stageId, int32_t phase) override;
    std::vector<const StageSetMast*> getStageSetEmptyMast(int32_t stageId) override;
    std::vector<const StageSetWallMast*> getStageSetWallMastForStart(int32_t stageId) override;

    // --- PuzzleServices ------------------------------------------------------------------------
    int getTurnDirection() const override { return _direction; }
    // The pictures by their names in the resources; only a framed play draws.
    engine::Texture2D* getQuroTexture(int quroId, bool big) override;
    engine::Texture2D* getBossTexture(int bossId) override;

    // --- PuzzleBoardHost -----------------------------------------------------------------------
    void setFallDirection(int direction) override { _direction = direction; }
    void playSe(int id) override { _sounds.push_back(id); }
    const std::vector<int>& getSounds() const { return _sounds; }
    bool getTutorialStep(int& type, int& tutorialId) const override
    {
        type = _tutorialType;
        tutorialId = 1;
        return _tutorial;
    }
    bool isTutorialPlaying() const override { return _tutorial; }
    // A tutorial step of a type plays (0: none).
    void setTutorialStep(int type)
    {
        _tutorial = type != 0;
        _tutorialType = type;
    }
    void setMoves(int remaining) override { _shownMoves = remaining; }
    int getShownMoves() const { return _shownMoves; }
    void playMovesWarning() override { ++_warnings; }
    void makePopup(const engine::Vec2&) override { ++_popups; }
    void playNormalScore(int, const engine::Vec2&, int) override { ++_normalScores; }
    void playDeleteScore(int pieces, int, const engine::Vec2&) override { _deleteScorePieces.push_back(pieces); }
    void playAllsScoreAnime(int score, const engine::Vec2& at) override
    {
        _allsScores.push_back(score);
        _allsPlaces.emplace_back(at);
    }
    void playAllsScoreAnime(int score) override
    {
        _allsScores.push_back(score);
        _allsPlaces.emplace_back(std::nullopt);
    }
    // The missions the board marked done, (GimmickId, character) in call order.
    void completeMission(int gimmickId, int quroId) override { _completedMissions.emplace_back(gimmickId, quroId); }
    const std::vector<std::pair<int, int>>& getCompletedMissions() const { return _completedMissions; }
    const std::vector<int>& getAllsScores() const { return _allsScores; }
    // Where each one-shot score stood on the board; none for the screen's fixed place.
    const std::vector<std::optional<engine::Vec2>>& getAllsPlaces() const { return _allsPlaces; }
    int getPopups() const { return _popups; }
    int getNormalScores() const { return _normalScores; }
    const std::vector<int>& getDeleteScorePieces() const { return _deleteScorePieces; }
    // The campaign effect plays at once; its counts in call order.
    void playClearCpEffect(int count, Callback callback) override
    {
        _clearCpEffects.push_back(count);
        if (callback)
            callback();
    }
    const std::vector<int>& getClearCpEffects() const { return _clearCpEffects; }
    bool hasBossMission() const override { return _bossMission; }
    bool areMissionSlotsOk() const override { return _slotsOk; }
    void setMissionSlotsOk(bool ok) { _slotsOk = ok; }
    void setBossMission(bool boss) { _bossMission = boss; }
    void setBossMoveCount(int count) override { _bossMoveCount = count; }
    int getBossMoveCount() const { return _bossMoveCount; }
    int getWarnings() const { return _warnings; }
    // Called after every frame the harness runs (pictures in the middle of an animation).
    void setFrameHook(std::function<void()> hook) { _frameHook = std::move(hook); }
    // The node standing for the play window's skill-effect layer (null: none, as before).
    void setScreenLayout(engine::Node* layer) { _screenLayout = layer; }
    engine::Node* getScreenLayout() override { return _screenLayout; }

private:
    void step();
    void releaseBoard();

    std::unique_ptr<ApiSessionHost> _session;
    std::unique_ptr<ClientState> _state;
    ClientState* _previousState = nullptr;
    std::unique_ptr<engine::ManualClock> _clock;
    engine::Clock* _previousClock = nullptr;
    QuroMatrix* _board = nullptr;
    int _stageId = 0;
    int _direction = 0;
    int _endCode = 0;
    int _endCalls = 0;
    int _frames = 0;
    int _phaseOkPosted = 0;
    bool _framed = false;
    bool _mapAllFlagged = false;
    bool _eventPlay = false;
    engine::Node* _frame = nullptr;
    bool _dispatcherWasEnabled = false;
    std::vector<int> _sounds;
    bool _tutorial = false;
    int _tutorialType = 0;
    int _shownMoves = -1;
    int _warnings = 0;
    int _popups = 0;
    int _normalScores = 0;
    std::vector<int> _deleteScorePieces;
    std::vector<std::pair<int, int>> _completedMissions;
    std::vector<int> _allsScores;
    std::vector<std::optional<engine::Vec2>> _allsPlaces;
    std::vector<int> _clearCpEffects;
    bool _bossMission = false;
    bool _slotsOk = true;
    int _bossMoveCount = -1;
    engine::Node* _screenLayout = nullptr;
    std::function<void()> _frameHook;
    std::map<int, std::vector<int>> _quroGroups;
};
