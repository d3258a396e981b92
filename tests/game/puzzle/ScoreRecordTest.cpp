/*
 * Checks how counted pieces become score records and how a log adds those records up. A
 * QuroCountMap is filled by hand, makeScoreRecord turns it into a TurnScoreData, and its entries
 * and sums are compared. The log tests feed whole records and single entries to a TurnResultLog
 * and follow the running total from one record to the next. Each of them starts with a log of its
 * own, so totals begin at zero.
 */
#include "game/api/TurnResultLog.h"
#include "game/puzzle/QuroCountMap.h"
#include "tools/boardreplay/PlayHarness.h"

#include <gtest/gtest.h>

#include <climits>

// Without player data every character scores 50 (not owned).
TEST(ScoreRecordTest, SizeBonusCases)
{
    struct Case {
        const char* name;
        int kind;
        int pieces; // ordinary pieces of character 1
        int gimmicks;
        int supers;
        int bonus;
    };
    // Columns: case, deleting kind, pieces, gimmicks, super pieces, size bonus.
    const Case cases[] = {
        { "group of 5", 1, 5, 0, 0, 450 }, // 50 x 0.5 x (5 x 4 - 2)
        { "group of 2", 1, 2, 0, 0, 0 },
        { "one object never subtracts", 1, 1, 0, 0, 0 },
        { "circle with 5 pieces", 10001, 5, 0, 1, 1400 }, // 50 x 7 x 8 / 2
        { "line with 3 gimmicks", 10002, 0, 3, 1, 750 }, // 25 x 4 x 5 + 50 x 5
        { "one piece per character", 10002, 1, 0, 0, 0 },
    };
    // The bonus for a plain group of n is 25 x (n x (n - 1) - 2), stopping at zero: n = 5 gives 25
    // x 18 = 450, n = 2 gives 0, and n = 1 would give -50 but must score 0.
    for (const Case& c : cases) {
        QuroCountMap map;
        for (int i = 0; i < c.pieces; ++i)
            QuroCountMap::addCount(map.quroCounts, 1);
        for (int i = 0; i < c.gimmicks; ++i)
            QuroCountMap::addNestedCount(map.gimmickCounts, 201, 0);
        for (int i = 0; i < c.supers; ++i)
            QuroCountMap::addNestedCount(map.superQuroCounts, c.kind, 1);
        // Super pieces go into the map but into neither the base score nor the piece count: the
        // line case has 3 gimmicks and 1 super piece, so it expects 50 x 3 = 150 and a count of 3.
        std::unique_ptr<TurnScoreData> record = map.makeScoreRecord(c.kind, 1, 50, true);
        EXPECT_EQ(record->sizeBonus, c.bonus) << c.name;
        EXPECT_EQ(record->baseScore, 50 * (c.pieces + c.gimmicks)) << c.name;
        EXPECT_EQ(record->pieceCount, c.pieces + c.gimmicks) << c.name;
    }
}

TEST(ScoreRecordTest, LinesOrderAndCountOnlyRecords)
{
    QuroCountMap map;
    // Character 2 is counted before character 1, yet the entries must come out by rising id, with
    // gimmicks after the pieces and super pieces last.
    QuroCountMap::addCount(map.quroCounts, 2);
    QuroCountMap::addCount(map.quroCounts, 1);
    QuroCountMap::addNestedCount(map.gimmickCounts, 2301, 0); // score level 10
    QuroCountMap::addNestedCount(map.superQuroCounts, 10001, 1);
    // The 60 prices only the gimmick, 10 x 60 = 600; the two pieces stay at 50 each.
    std::unique_ptr<TurnScoreData> scored = map.makeScoreRecord(1, 1, 60, true);
    ASSERT_EQ(scored->entries.size(), 4u);
    EXPECT_EQ(scored->entries[0]->id, 1);
    EXPECT_EQ(scored->entries[1]->id, 2);
    EXPECT_EQ(scored->entries[2]->kind, 2301);
    EXPECT_EQ(scored->entries[2]->totalScore, 600);
    EXPECT_EQ(scored->entries[3]->kind, 10001);
    EXPECT_EQ(scored->entries[3]->totalScore, 0); // super pieces count in neither sum
    EXPECT_EQ(scored->baseScore, 50 + 50 + 600);
    // With its default arguments the call only counts: entries keep their counts, but unit scores
    // and sums are zero.
    std::unique_ptr<TurnScoreData> counted = map.makeScoreRecord(1, 1);
    EXPECT_EQ(counted->baseScore, 0);
    EXPECT_EQ(counted->sizeBonus, 0);
    EXPECT_EQ(counted->pieceCount, 0);
    EXPECT_FLOAT_EQ(counted->averageScore, 50.0f);
    EXPECT_EQ(counted->entries[0]->count, 1);
    EXPECT_EQ(counted->entries[0]->unitScore, 0);
}

TEST(ScoreRecordTest, HugeCountsSaturate)
{
    QuroCountMap map;
    // 50 x INT_MAX does not fit an int, so both sums have to stop at INT_MAX instead of wrapping
    // to a negative number.
    map.quroCounts[1] = INT_MAX;
    std::unique_ptr<TurnScoreData> record = map.makeScoreRecord(1, 1, 50, true);
    EXPECT_EQ(record->sizeBonus, INT_MAX);
    EXPECT_EQ(record->baseScore, INT_MAX);
    EXPECT_GE(map.calcPatternBonus(), 0);
}

TEST(TurnResultLogTest, RunningTotalsEntriesAndTheTutorialGate)
{
    TurnResultLog log;
    auto record = [](int total) {
        auto r = std::make_unique<TurnScoreData>();
        r->total = total;
        return r;
    };
    log.addTurnScore(record(100));
    log.addTurnScore(record(250));
    EXPECT_EQ(log.getTurnRecords().back()->runningTotal, 350);
    // An entry raises the newest record and does not start one: 250 + 500 = 750 for the record,
    // 350 + 500 = 850 for the running total.
    log.addQuroScoreEntry(3, 500, 11);
    const TurnScoreData& last = *log.getTurnRecords().back();
    EXPECT_EQ(last.total, 750);
    EXPECT_EQ(last.runningTotal, 850);
    EXPECT_EQ(last.baseScore, 0);
    EXPECT_EQ(last.pieceCount, 1);
    log.addItemEntry(1, 2, 30);
    EXPECT_EQ(log.getTurnRecords().back()->baseScore, 30);
    log.addItemTurn(1, 2, true, 40);
    EXPECT_EQ(log.getTurnRecords().back()->kind, 40001);
    EXPECT_EQ(log.getTurnRecords().back()->runningTotal, 880 + 40);

    PlayHarness harness; // registers the play-mode services the gate asks
    harness.setTutorialStep(1);
    // With a tutorial step set, neither a record nor an entry may reach the log, so its size and
    // the total of 920 stay as they were.
    const std::size_t before = log.getTurnRecords().size();
    EXPECT_EQ(log.addTurnScore(record(5)), nullptr);
    log.addGimmickScoreEntry(500, 1513);
    EXPECT_EQ(log.getTurnRecords().size(), before);
    EXPECT_EQ(log.getTurnRecords().back()->runningTotal, 920);
    harness.setTutorialStep(0);

    // An entry with no record yet appends an empty one first.
    TurnResultLog fresh;
    fresh.addGimmickScoreEntry(1000, 1513);
    ASSERT_EQ(fresh.getTurnRecords().size(), 1u);
    EXPECT_EQ(fresh.getTurnRecords()[0]->kind, -1);
    EXPECT_EQ(fresh.getTurnRecords()[0]->runningTotal, 1000);
    fresh.addTurnScore(record(INT_MAX));
    EXPECT_EQ(fresh.getTurnRecords().back()->runningTotal, INT_MAX);
}

TEST(TurnResultLogTest, ClearingKeepsTheUseCountsAndTheDeletionsKeepTheirFirstOrder)
{
    TurnResultLog log;
    log.countCommodityUse(402);
    log.countCommodityUse(402);
    log.countDeletedGimmick(601, -1);
    log.countDeletedGimmick(1, 3);
    // The second 601 raises the first entry to 2 without moving it behind (1, 3). Both ids
    // together form the key, so (1, 4) counts 0.
    log.countDeletedGimmick(601, -1);
    log.addEachTurnResult({ 1, 0, 29, 0, 0, 50, 50 });
    log.addTurnScore(std::make_unique<TurnScoreData>());
    ASSERT_EQ(log.getDeletedGimmicks().size(), 2u);
    EXPECT_EQ(log.getDeletedGimmicks()[0].gimmickId, 601);
    EXPECT_EQ(log.getDeletedGimmicks()[0].count, 2);
    EXPECT_EQ(log.getDeletedGimmickCount(1, 3), 1);
    EXPECT_EQ(log.getDeletedGimmickCount(1, 4), 0);

    log.clearRecords();
    EXPECT_TRUE(log.getTurnRecords().empty());
    EXPECT_TRUE(log.getDeletedGimmicks().empty());
    EXPECT_TRUE(log.getEachTurnResults().empty());
    EXPECT_EQ(log.getCommodityCount(402), 2);
    EXPECT_FALSE(log.hasCommodity(401));
    // With no items chosen for the stage a new play starts with no uses.
    log.reset();
    EXPECT_FALSE(log.hasCommodity(402));
}
