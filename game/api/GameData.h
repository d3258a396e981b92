// GameData: the state of the stage being played and of the play mode the player is in: the
// current stage of each mode, and during a stage the score, moves, continues, coins, missions
// with their remaining counts, event points and the star rank reached.
//
// Stage start:  stage dialog -> StageInfo::resetForStage -> stage-play answer fills StageInfo
//               -> initStage (copies stage id and sequence, builds the GameRule, counts)
// During play:  board and pieces -> useMove, addScore, on*Hit/Deleted -> TurnResultLog
// Main thread only.
#pragma once

#include "game/api/GameRule.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

class GameData {
public:
    // Play modes.
    static constexpr int32_t kNormalMode = 0;
    static constexpr int32_t kEventMode = 1;
    static constexpr int32_t kFestMode = 2;
    static constexpr int32_t kDinnerMode = 3;
    static constexpr int32_t kSugorokuMode = 4;
    static constexpr int32_t kDojoMode = 5;
    static constexpr int32_t kCraftMode = 6;

    GameData() = default;
    virtual ~GameData() = default;
    GameData(const GameData&) = delete;
    GameData& operator=(const GameData&) = delete;

    static GameData* getInstance();

    // After the all-player-data answer: normal mode, no trial, no event; the normal stage is
    // the player's current stage, the dinner stage DinnerInfo's; the other modes' stages 0.
    void reset();
    void resetPlayState() { reset(); }
    // Prepares a stage start from StageInfo's stage, sequence and mission characters.
    void initStage();

    virtual int64_t getStagePlaySeq() const { return _stagePlaySeq; }
    virtual void setStagePlaySeq(int64_t seq) { _stagePlaySeq = seq; }
    virtual int32_t getResidualMoves() const { return _residualMoves; }
    virtual int32_t getNextContinueMove() const { return _nextContinueMove; }
    virtual void setNextContinueMove(int32_t moves) { _nextContinueMove = moves; }
    virtual int32_t getGardeningMaterialDropTapCount() const { return _gardeningMaterialDropTapCount; }
    virtual void setGardeningMaterialDropTapCount(int32_t count) { _gardeningMaterialDropTapCount = count; }
    // The used-move count at which the next gardening material drops; 0 for none.
    virtual int32_t getGardeningDropMove() const { return _gardeningDropMove; }
    virtual void setGardeningDropMove(int32_t move) { _gardeningDropMove = move; }
    virtual int32_t getDropMaterialId() const { return _dropMaterialId; }
    virtual void setDropMaterialId(int32_t id) { _dropMaterialId = id; }
    virtual int32_t getDropMaterialCount() const { return _dropMaterialCount; }
    virtual void setDropMaterialCount(int32_t count) { _dropMaterialCount = count; }
    virtual int32_t getPlayMode() const { return _playMode; }
    virtual void setPlayMode(int32_t mode) { _playMode = mode; }
    virtual bool isTrialStage() const { return _isTrialStage; }
    virtual void setTrialStage(bool trial) { _isTrialStage = trial; }
    virtual const std::string& getEventId() const { return _eventId; }
    virtual void setEventId(const std::string& eventId) { _eventId = eventId; }
    virtual int32_t getNormalStageId() const { return _stageIds[kNormalMode]; }
    virtual int32_t getEventStageId() const { return _stageIds[kEventMode]; }
    virtual int32_t getFestStageId() const { return _stageIds[kFestMode]; }
    virtual int32_t getDinnerStageId() const { return _stageIds[kDinnerMode]; }
    virtual int32_t getDojoStageId() const { return _stageIds[kDojoMode]; }
    virtual int32_t getCraftStageId() const { return _stageIds[kCraftMode]; }
    virtual int32_t getSugorokuStageId() const { return _stageIds[kSugorokuMode]; }
    virtual int32_t getBestStar() const { return _bestStar; }
    virtual bool getIsMapAllFlagged() const { return _isMapAllFlagged; }
    // The stage offers its fourth threshold and its second boss: every stage of its map had three
    // flags when the play started (never in the fest, dinner, board-game and dojo modes).
    bool isExtendedStage() const { return _isMapAllFlagged; }
    virtual bool isRainbowChallenge() const { return _isRainbowChallenge; }
    virtual int32_t getPhase() const { return _phase; }
    virtual int32_t getContinueCount() const { return _continueCount; }
    virtual int32_t getSkillCoin() const { return _skillCoin; }
    virtual int32_t getGimmickCoin() const { return _gimmickCoin; }
    virtual int32_t getFortuneHits() const { return _fortuneHits; }
    virtual int32_t getEventPointAtStart() const { return _eventPointAtStart; }
    virtual int32_t getCraftItemGimmickId() const { return _craftItemGimmickId; }
    virtual void setCraftItemGimmickId(int32_t gimmickId) { _craftItemGimmickId = gimmickId; }
    virtual const std::string& getKeepData() const { return _keepData; }
    virtual void setKeepData(const std::string& keepData) { _keepData = keepData; }

    // Names the callers use for the operations above.
    bool isTrial() const { return isTrialStage(); }
    bool isTrialPlay() const { return isTrialStage(); }
    void setTrial(bool trial) { setTrialStage(trial); }
    int32_t getCurrentPhase() const { return getPhase(); }
    int32_t getCurrentStageId() const { return getStageId(); }
    void setCurrentStageId(int32_t stageId) { setStageId(stageId); }
    int32_t getMapId() const { return getStageId(); }

    bool isNormalMode() const { return _playMode == kNormalMode; }
    bool isEventMode() const { return _playMode == kEventMode; }
    bool isFestMode() const { return _playMode == kFestMode; }
    bool isDinnerMode() const { return _playMode == kDinnerMode; }
    bool isSugorokuMode() const { return _playMode == kSugorokuMode; }
    bool isDojoMode() const { return _playMode == kDojoMode; }
    bool isCraftMode() const { return _playMode == kCraftMode; }

    // The stage id of the current mode (any unknown mode reads the normal slot).
    int32_t getStageId() const { return _stageIds[slot()]; }
    void setStageId(int32_t stageId) { _stageIds[slot()] = stageId; }
    void updateStageBestStar();
    // The map of the current stage for the continue campaign; 0 in the fest, board-game, dojo
    // and craft modes, for a trial stage and without a stage row.
    int32_t getContinueCampaignMapId() const;

    int32_t getScore() const { return _score; }
    void setScore(int32_t score) { _score = score; }
    int32_t getMovesUsed() const { return _movesUsed; }
    void setMovesUsed(int32_t moves) { _movesUsed = moves; }
    int32_t getMoveLimit() const { return _moveLimit; }
    void setMoveLimit(int32_t moves) { _moveLimit = moves; }
    // Saturates: the moves added come from answers.
    void addMoveLimit(int32_t moves);
    int32_t getEventPoint() const { return _eventPoint; }
    void setEventPoint(int32_t points) { _eventPoint = points; }
    void addEventPoint(int32_t points) { _eventPoint += points; }
    void setPhase(int32_t phase) { _phase = phase; }
    void setContinueCount(int32_t count) { _continueCount = count; }
    const GameRule& getRule() const { return _rule; }

    // Star rank of the current score / of a score: the index of the first threshold the
    // score is below, the number of thresholds when it reaches all; 4 becomes 5 on a
    // rainbow-challenge stage.
    int32_t getStarCount() const { return getStarCountForScore(_score); }
    // The star value a result sends: the star rank, raised to 1 for a cleared play (type 1).
    int32_t getResultStar(int32_t playResultType) const;
    // The stage result's integrity string: MD5 of score, skill coins, gimmick coins, points (-1:
    // the play's event points), the star value (0 in dinner mode), the result type and 0,
    // followed by the keep-data token; 32 lower-case hex digits.
    std::string makeMatchString(int32_t playResultType, int32_t points = -1) const;
    // The craft result's points: the play's points with the help boost (percent), doubled for a
    // cleared play.
    int32_t getCraftEventPoint(int32_t playResultType, int32_t helpBoostValue) const;
    int32_t getStarCountForScore(int32_t score) const;
    // What the header gauge aims at: the boss's hit points on a boss stage, else the third
    // threshold (the fourth when the map is all flagged).
    int32_t getGaugeTarget() const;
    // A boss mission of phase 1.
    bool hasBossMission() const;

    // Counters; the score and coin operations append a turn record to the play log.
    int32_t addScore(int32_t points);
    void addSkillCoin(int32_t coins);
    void addGimmickCoin(int32_t coins);
    void addFortuneHit(int32_t hits) { _fortuneHits += hits; }
    // movesUsed + 1, residual moves kept in step; returns movesUsed.
    int32_t useMove();
    // (points + (points x percent + 50) / 100) doubled `doublings` times (taken mod 32),
    // computed wide and saturated to the int range.
    int32_t getEventPointWithBonus(int32_t percent, int32_t doublings) const;

    std::vector<const GameRule::MissionEntry*> getMissionsOfKind(int32_t kind) const;
    // The entries of a kind in turn, each as often as its count (at least once); null afterwards
    // (posting a debug event).
    const GameRule::MissionEntry* pickMissionOfKind(int32_t kind);
    void resetMissionPicks() { _missionPickIndex.clear(); }
    int32_t getMissionRemainCount(int32_t kind, int32_t id) const;
    int32_t getMissionRemainCountAt(int32_t index) const;

    // Hits: each counts down the mission it matches (not during a tutorial) and logs the
    // deletion for the stage result.
    void onTargetHit(int32_t kind, int32_t id);
    void onQuroTargetDeleted(int32_t kind, int32_t id) { onTargetHit(kind, id); }
    void onQuroDeleted(int32_t quroId);
    void onTargetDeleted(int32_t gimmickId);
    void onBossDamaged(int32_t bossId);

    bool isQuroppoMissionComplete() const;
    bool isQuroppoMissionDone() const { return isQuroppoMissionComplete(); }
    bool isAllMissionComplete();
    bool isPhaseMissionComplete() const;

    // Continues.
    int32_t getContinueCommodityId() const;
    int32_t getContinueMoveCount(int32_t base, bool noBonus) const;
    int32_t getContinueMoves(int32_t base, bool noBonus) const { return getContinueMoveCount(base, noBonus); }

    // Pre-game items chosen for the play (the play log's set).
    bool isItemSelected(int32_t commodityId) const;
    bool isScoreUpItemUsed() const { return isItemSelected(301) || isItemSelected(311); }
    bool isPreGameItem302Used() const { return isItemSelected(302) || isItemSelected(312); }
    bool isPreGameItem303Used() const { return isItemSelected(303) || isItemSelected(313); }
    bool isPreGameItem304Used() const { return isItemSelected(304) || isItemSelected(314); }
    int32_t getPreGameItemCount(int32_t id, int32_t freeId) const;
    int32_t getScoreUpItemCount() const { return getPreGameItemCount(301, 311); }
    int32_t getPreGameItem304Count() const { return getPreGameItemCount(304, 314); }

private:
    int32_t slot() const { return _playMode >= kNormalMode && _playMode <= kCraftMode ? _playMode : kNormalMode; }
    void decrementMission(int32_t kind, int32_t id, int32_t phase);
    void logTurn(int32_t coins, int32_t points);
    void logDeletion(int32_t kind, int32_t id);
    int32_t remainOf(const GameRule::MissionEntry* entry) const;

    int32_t _score = 0;
    int64_t _stagePlaySeq = 0;
    int32_t _movesUsed = 0;
    int32_t _moveLimit = 0;
    int32_t _residualMoves = 0;
    int32_t _nextContinueMove = 0;
    int32_t _gardeningMaterialDropTapCount = 0;
    int32_t _dropMaterialId = 0;
    int32_t _dropMaterialCount = 0;
    int32_t _playMode = kNormalMode;
    bool _isTrialStage = false;
    int32_t _gardeningDropMove = 0;
    std::string _eventId;
    // Indexed by play mode: normal, event, fest, dinner, board game, dojo, craft.
    int32_t _stageIds[7] = {};
    int32_t _bestStar = 0;
    bool _isMapAllFlagged = false;
    bool _isRainbowChallenge = false;
    int32_t _phase = 0;
    int32_t _continueCount = 0;
    int32_t _skillCoin = 0;
    int32_t _gimmickCoin = 0;
    int32_t _fortuneHits = 0;
    int32_t _eventPoint = 0;
    int32_t _eventPointAtStart = 0;
    int32_t _craftItemGimmickId = -1;
    std::string _keepData;
    GameRule _rule;
    // Remaining count per mission, parallel to the rule's missions.
    std::vector<int32_t> _missionRemain;
    std::map<int32_t, int32_t> _missionPickIndex;
    bool _allMissionCompleteCache = false;
};
