// TurnResultLog: what one play did, for the stage result: the commodity use counts, the scored
// turns, the deleted-gimmick counts and one result row per score or coin addition. The board
// makes one TurnScoreData per deletion (filled from its count map) and hands it over; the goal,
// juicer and handbell add entries to the newest record. Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

// One scored kind within a turn.
struct TurnScoreEntry {
    int32_t kind = 0; // GimmickId; 1 for a character line
    int32_t id = -1; // character id, -1 for a kind without one
    int32_t unitScore = 0;
    int32_t totalScore = 0;
    bool boosted = false; // item flag
    bool doubleScore = false; // score-up flag
    int32_t count = 0;
};

// The score record of one turn; the log owns its entries.
struct TurnScoreData {
    TurnScoreData() = default;
    TurnScoreData(const TurnScoreData&) = delete;
    TurnScoreData& operator=(const TurnScoreData&) = delete;

    int32_t kind = -1; // trigger GimmickId
    int32_t quroId = -1; // trigger character id
    int32_t pieceCount = 0; // deleted count
    bool showScore = true; // turn flag
    std::vector<std::unique_ptr<TurnScoreEntry>> entries;
    float averageScore = 0.0f;
    int32_t baseScore = 0;
    int32_t sizeBonus = 0; // group bonus
    int32_t comboPercent = 0; // bonus rate
    int32_t comboBonus = 0; // rate bonus
    int32_t bossHitCount = 0; // multiplier count
    int32_t bossHitBonus = 0; // multiplier bonus
    int32_t total = 0; // turn score
    int32_t runningTotal = 0; // cumulative score
    bool spareFlag1 = false;
    bool spareFlag2 = false;
    int32_t bossGoalScore = 0; // extra bonus
    bool gameEndDeletion = false; // group flag
};

// One row of "playGimmickList".
struct DeleteGimmickData {
    int32_t gimmickId = 0;
    int32_t quroId = -1;
    int32_t count = 0;
};

// One row of "eachTurnResultList".
struct EachTurnResult {
    int32_t index = 0; // moves used
    int32_t mnpInfo = 0;
    int32_t residualMove = 0;
    int32_t coin = 0; // coins of this row
    int32_t totalCoin = 0;
    int32_t score = 0; // points of this row
    int32_t totalScore = 0;
};

class TurnResultLog {
public:
    // The registered state's log, or null.
    static TurnResultLog* getInstance();
    // Whether one of the special-stage tutorials plays (markItemTurn changes nothing then); the
    // play window installs the tutorial manager's answer, without one none plays. Whether any
    // tutorial step plays is the play-mode services' answer.
    static void setSpecialTutorialGate(std::function<bool()> playing);

    // Empties the turn records, deleted-gimmick counts and result rows; the use counts stay.
    void clearRecords();
    // A new play: empty log, then one use per commodity id chosen before the play (the stage's
    // use list; an id listed n times counts n).
    void reset();

    void countCommodityUse(int32_t commodityId);
    bool hasCommodity(int32_t commodityId) const { return _commodityCounts.count(commodityId) != 0; }
    // The id's count; 0 when never used.
    int32_t getCommodityCount(int32_t commodityId) const;
    const std::map<int32_t, int32_t>& getCommodityCounts() const { return _commodityCounts; }

    void countDeletedGimmick(int32_t gimmickId, int32_t quroId);
    int32_t getDeletedGimmickCount(int32_t gimmickId, int32_t quroId) const;
    // In order of first occurrence.
    const std::vector<DeleteGimmickData>& getDeletedGimmicks() const { return _deleted; }
    // The deletions of the first character of the player's deck.
    int32_t getLeaderQuroDeleteCount() const;

    void addEachTurnResult(const EachTurnResult& row) { _results.push_back(row); }
    const std::vector<EachTurnResult>& getEachTurnResults() const { return _results; }

    const std::vector<std::unique_ptr<TurnScoreData>>& getTurnRecords() const { return _records; }

    // Takes the record; its cumulative score continues the newest record's. During a tutorial
    // the record is dropped and null returned; otherwise the stored record.
    TurnScoreData* addTurnScore(std::unique_ptr<TurnScoreData> record);
    void addQuroScoreEntry(int32_t quroId, int32_t score, int32_t gimmickId);
    void addGimmickScoreEntry(int32_t score, int32_t gimmickId);
    void markItemTurn();
    void addItemTurn(int32_t gimmickId, int32_t quroId, bool itemFlag, int32_t score);
    void addItemEntry(int32_t gimmickId, int32_t quroId, int32_t score);

private:
    TurnScoreData& lastRecord();
    void appendEntry(int32_t gimmickId, int32_t quroId, int32_t score, bool itemFlag, bool scoreUp, bool toBase);

    std::map<int32_t, int32_t> _commodityCounts;
    std::vector<std::unique_ptr<TurnScoreData>> _records;
    std::vector<DeleteGimmickData> _deleted;
    std::vector<EachTurnResult> _results;
};
