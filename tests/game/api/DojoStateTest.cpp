// The dojo state: the level shown, a pending change, the open state around the end date and by
// progress, the completed ladder, ranking rows of one player, the last season result, record
// orders, and answers that change nothing when malformed.
#include "game/api/DojoInfo.h"
#include "game/api/EventInfo.h"
#include "game/api/FriendInfo.h"
#include "game/api/MapInfo.h"
#include "game/api/PlayerData.h"
#include "game/api/StageInfo.h"
#include "tests/game/api/ApiClientFixture.h"
#include "tests/game/api/ApiTestSupport.h"

#include <gtest/gtest.h>

namespace {

// The fixture puts a small world into the client state: normal and other maps with their stages,
// clear counts per level and level rewards. A test then holds or drops the dojo event, clears
// stages, and sets the level either directly or by feeding JSON to the readers, and afterwards
// asks DojoInfo. What the dojo answers depends on three sources together: the event's end date,
// the player's cleared stages and the level held in DojoInfo. A test that changes one of them has
// to keep the other two under control.
class DojoStateTest : public apiclient::ApiClientTest {
protected:
    DojoStateTest()
    {
        // Events are judged on the server clock, which counts as known while the host is online.
        // Offline, no event would be held and the dojo would stay closed in the cases below.
        host.online = true;
        // The last normal map (2) ends with stage 20; map 3 is of another kind.
        addMap(1, 0);
        addMap(2, 0);
        addMap(3, 1);
        // Stage 30 has the highest id but lies on map 3, so taking simply the last stage of the
        // table would give the wrong goal. Stage 19 is there for the player who is one stage
        // short.
        addStage(10, 1);
        addStage(19, 2);
        addStage(20, 2);
        addStage(30, 3);
        // Pairs of level and clear count. The gaps are wanted: level 6 has no row, so asking for
        // its count must give 0.
        for (const auto& [level, clears] : { std::pair { 0, 2 }, { 1, 3 }, { 5, 6 } }) {
            auto* row = new EventDojoLevelMast();
            row->setData(level, "", clears);
            dojo().eventDojoLevelMastMap.add(row);
        }
        // The rows go in out of order, so a list that comes back as 1, 2, 3 owes its order to the
        // lookup and not to insertion. The amount is ten times the level, which makes level 2
        // worth 20.
        for (int level : { 3, 1, 2 }) {
            auto* row = new EventDojoLevelRewardMast();
            row->setData(level, 101, 0, level * 10);
            dojo().eventDojoLevelRewardMastMap.add(row);
        }
    }

    DojoInfo& dojo() { return *state.getDojoInfo(); }
    int64_t now() const { return host.getServerTime(); }
    void addMap(int id, int type)
    {
        auto* row = new MapMast();
        row->setData(id, type, 0, 0);
        state.getMapInfo()->mapMastMap.add(row);
    }
    void addStage(int id, int map)
    {
        auto* row = new StageMast();
        row->setData(id, 1, map, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
        state.getStageInfo()->stageMastMap.add(row);
    }
    // The dojo event ends that many ms after now.
    void holdDojo(int64_t endFromNow)
    {
        // Dropping the old entries first lets a test call this repeatedly and still have one dojo
        // entry. The start lies a day back, so the end date alone decides whether the event is
        // running.
        state.getEventInfo()->clearEventData();
        state.getEventInfo()->addEventData(
            std::make_unique<EventData>("dj", 1, DojoInfo::kDojoEventType, now() - 86'400'000, now() + endFromNow));
    }
    // The progress lands in the player data, so state.releasePlayerData() takes it away again
    // while the event and the dojo level stay.
    void clearStage(int stageId) { state.getPlayerData()->addStage(stageId, 100, 1, 0); }
    bool read(const std::string& text)
    {
        const auto answer = apitest::parseJson(text);
        return HttpInfo::receiveGetDojoInfo(*answer);
    }
    // The user name is "n" plus the id, so a row can be recognised by either. The item carries no
    // friend status.
    static std::string rankingItem(const std::string& id, int rank, int level)
    {
        return R"({"playerId":")" + id + R"(","userName":"n)" + id
            + R"(","pictureId":3,"titleId":1,"totalLoginDays":2,"stageId":5,"stageFlagCount":1,)"
              R"("stageGreatFlagCount":0,"stageRainbowFlagCount":0,"rank":)"
            + std::to_string(rank) + R"(,"dojoLevel":)" + std::to_string(level) + "}";
    }
    static std::string recordItem(int level, int64_t date)
    {
        return R"({"eventId":"old","dojoLevel":)" + std::to_string(level)
            + R"(,"userName":"u","pictureId":1,"titleId":0,"recordDate":)" + std::to_string(date) + "}";
    }
};

// The end date outranks the rest: with 999 ms left even level 99 gives OPEN_BEFORE. From 1000 ms
// on, level 99 gives OPEN_COMPLETED without any cleared stage, and a lower level needs stage 20
// for OPEN_PLAY.
TEST_F(DojoStateTest, OpenStateAroundTheEndDateByProgressAndAtTheTop)
{
    struct Case {
        const char* name;
        bool held;
        int64_t endFromNow;
        int clearedStage;
        int level;
        int state;
    };
    // name, held, end from now, cleared stage, level, open state
    const Case cases[] = {
        { "no dojo event", false, 0, 20, 3, DojoInfo::OPEN_NONE },
        { "999 ms ahead: closing", true, 999, 20, 3, DojoInfo::OPEN_BEFORE },
        { "1000 ms ahead, last normal stage cleared", true, 1000, 20, 3, DojoInfo::OPEN_PLAY },
        { "1000 ms ahead, one stage short", true, 1000, 19, 3, DojoInfo::OPEN_BEFORE },
        { "another kind of map's stage does not count", true, 1000, 30, 3, DojoInfo::OPEN_BEFORE },
        { "level 99 whatever the progress", true, 1000, 0, 99, DojoInfo::OPEN_COMPLETED },
        { "level 99 closing", true, 999, 0, 99, DojoInfo::OPEN_BEFORE },
    };
    for (const Case& c : cases) {
        // Event and player data are both emptied before the case sets its own. Otherwise stage 20
        // from an earlier case would still open the dojo in the case that clears just stage 19.
        state.getEventInfo()->clearEventData();
        if (c.held)
            holdDojo(c.endFromNow);
        state.releasePlayerData();
        if (c.clearedStage != 0)
            clearStage(c.clearedStage);
        dojo().dojoLevel = c.level;
        EXPECT_EQ(dojo().getOpenState("dj"), c.state) << c.name;
    }
    holdDojo(1000);
    dojo().dojoLevel = 3;
    state.getMapInfo()->mapMastMap.clear();
    EXPECT_EQ(dojo().getOpenState("dj"), DojoInfo::OPEN_BEFORE) << "no normal map";
}

// The shown level depends on the open state as well as on the stored level: a stored -1 is shown
// as 0 while the dojo is open for the player and as -1 otherwise.
TEST_F(DojoStateTest, TheLevelShownAndAPendingChange)
{
    holdDojo(86'400'000);
    clearStage(20);
    ASSERT_TRUE(read(R"({"dojoLevel":-1})"));
    EXPECT_EQ(dojo().getDisplayLevel(), 0) << "no level while open: the entry level";
    EXPECT_FALSE(dojo().isLevelChanged());
    // This removes the cleared stage 20. The event still has a day to run, so the changed answer
    // comes from the missing progress.
    state.releasePlayerData();
    EXPECT_EQ(dojo().getDisplayLevel(), -1) << "not open for the player";

    struct Case {
        int pre, now;
        bool changed;
    };
    // holding no level to the entry level is no change to show
    const Case cases[] = { { -1, 0, false }, { -1, 1, true }, { 3, 4, true }, { 4, 4, false }, { 5, 4, true } };
    // For the comparison -1 counts as 0, so -1 to 0 is no change while -1 to 1 is one. A fall from
    // 5 to 4 is a change just like a rise.
    for (const Case& c : cases) {
        dojo().preDojoLevel = c.pre;
        dojo().dojoLevel = c.now;
        EXPECT_EQ(dojo().isLevelChanged(), c.changed) << c.pre << " -> " << c.now;
        EXPECT_EQ(dojo().isRankChanged(), c.changed);
    }

    const auto result = apitest::parseJson(R"({"coin":1,"clover":1,"preDojoLevel":3,"nowDojoLevel":4})");
    ASSERT_TRUE(HttpInfo::receiveDojoStageResult(*result));
    EXPECT_TRUE(dojo().isLevelChanged());
    // Raising the previous level to the current one settles the pending change, so it is not
    // reported a second time.
    dojo().setPreDojoLevel(4);
    EXPECT_FALSE(dojo().isLevelChanged());
}

// The flag of getLevelReward() decides whether a completed ladder hides the rewards: at level 99,
// true gives null and false still finds the row. Clear counts have no such switch and read 0 at
// level 99, even for level 5, whose row says 6.
TEST_F(DojoStateTest, LevelRewardsAndClearCountsEndAtTheTop)
{
    dojo().dojoLevel = 4;
    ASSERT_NE(dojo().getLevelReward(2, true), nullptr);
    EXPECT_EQ(dojo().getLevelReward(2, true)->amount, 20);
    EXPECT_EQ(dojo().getLevelReward(7, false), nullptr);
    EXPECT_EQ(dojo().getLevelClearCount(5), 6);
    EXPECT_EQ(dojo().getLevelClearCount(6), 0) << "a level without row";
    std::vector<int> levels;
    for (const EventDojoLevelRewardMast* row : dojo().getLevelRewardList())
        levels.push_back(row->dojoLevel);
    EXPECT_EQ(levels, (std::vector<int> { 1, 2, 3 }));

    dojo().dojoLevel = 99;
    EXPECT_TRUE(dojo().isCompleted());
    EXPECT_EQ(dojo().getLevelReward(2, true), nullptr);
    EXPECT_NE(dojo().getLevelReward(2, false), nullptr);
    EXPECT_EQ(dojo().getLevelClearCount(5), 0);
}

// Player "a" comes with rank 1 and again with rank 4. Its place follows from the first row and its
// values from the second, which gives a 4, b 2, c 3, where a fresh sort would give b, c, a.
// Callers must not take the position in the list for the rank.
TEST_F(DojoStateTest, RankingsSortByRankAndAPlayerListedTwiceKeepsOneRowWithTheLaterValues)
{
    ASSERT_TRUE(read(R"({"dojoLevelRankingList":[)" + rankingItem("c", 3, 2) + "," + rankingItem("a", 1, 9) + ","
        + rankingItem("b", 2, 5) + "," + rankingItem("a", 4, 1) + R"(],"preDojoLevelRankingList":[)"
        + rankingItem("p", 1, 7) + "]}"));
    std::vector<std::pair<std::string, int>> rows;
    for (const auto& row : dojo().getRankingList())
        rows.emplace_back(row->getPlayerId(), row->getRank());
    EXPECT_EQ(rows, (std::vector<std::pair<std::string, int>> { { "a", 4 }, { "b", 2 }, { "c", 3 } }))
        << "the later row updates in place, without a new sort";
    EXPECT_EQ(dojo().getRankingList()[0]->getDojoLevel(), 1);
    ASSERT_NE(dojo().findRankingProfile("b"), nullptr);
    EXPECT_EQ(dojo().findRankingProfile("b")->getUserName(), "nb");
    EXPECT_EQ(dojo().findRankingProfile("b")->getFriendStatus(), -1);
    EXPECT_EQ(dojo().findRankingProfile("p"), nullptr) << "the previous season's players are apart";
    ASSERT_EQ(dojo().getPreRankingList().size(), 1u);
    EXPECT_NE(dojo().findPreRankingProfile("p"), nullptr);

    // The stage result reads the current ranking again.
    const auto result = apitest::parseJson(
        R"({"coin":1,"clover":1,"nowDojoLevel":2,"dojoLevelRankingList":[)" + rankingItem("z", 1, 2) + "]}");
    ASSERT_TRUE(HttpInfo::receiveDojoStageResult(*result));
    // The ranking in a stage result replaces the held one instead of being merged into it, so "a"
    // is gone. The previous season's list is not part of that answer and stays.
    ASSERT_EQ(dojo().getRankingList().size(), 1u);
    EXPECT_EQ(dojo().findRankingProfile("a"), nullptr);
    EXPECT_EQ(dojo().getPreRankingList().size(), 1u);
}

// Items are applied one after the other onto a single result. The second reward of s1 (511, 300)
// replaces its first (101, 5), then s2 overwrites level, name and rank but brings no reward list,
// so 511 and 300 remain.
TEST_F(DojoStateTest, TheLastSeasonResultWinsAndIsClearedByTheNextAnswer)
{
    ASSERT_TRUE(read(R"({"dojoLevelResultList":[)"
                     R"({"eventId":"s1","dojoLevel":4,"userName":"u","pictureId":2,"titleId":1,"rank":8,)"
                     R"("dojoLevelRankingRewardList":[{"commodityId":101,"amount":5,"paramId":0},)"
                     R"({"commodityId":511,"amount":300,"paramId":0}]},)"
                     R"({"eventId":"s2","dojoLevel":6,"userName":"v","pictureId":3,"pictureIdFlg":1,"titleId":2,)"
                     R"("rank":2}]})"));
    DojoSeasonResult result = dojo().getSeasonResult();
    EXPECT_TRUE(result.hasResult);
    EXPECT_EQ(result.eventId, "s2");
    EXPECT_EQ(result.dojoLevel, 6);
    EXPECT_EQ(result.pictureIdFlg, 1);
    EXPECT_EQ(result.rank, 2);
    EXPECT_EQ(result.commodityId, 511) << "within one answer an item without rewards keeps the earlier one";
    EXPECT_EQ(result.amount, 300);

    // An answer without a result list resets the flag, the event id and the reward, but not the
    // rank. A caller therefore has to check hasResult before reading the rank, which here still
    // holds the 2 of s2.
    ASSERT_TRUE(read("{}"));
    result = dojo().getSeasonResult();
    EXPECT_FALSE(result.hasResult);
    EXPECT_EQ(result.eventId, "");
    EXPECT_EQ(result.commodityId, 0);
    EXPECT_EQ(result.rank, 2) << "the rank is kept";
}

// getBestRecord() sorts the very list that getRecordList() hands out, so asking for the best
// record changes the order a later reader sees.
TEST_F(DojoStateTest, RecordsComeInAnswerOrderAndTheLatestAndBestReorderThem)
{
    ASSERT_TRUE(read(R"({"dojoLevelRecordList":[)" + recordItem(5, 300) + "," + recordItem(12, 100) + ","
        + recordItem(12, 200) + "]}"));
    const auto levels = [this] {
        std::vector<int> out;
        for (const auto& record : dojo().getRecordList())
            out.push_back(record->getDojoLevel());
        return out;
    };
    EXPECT_EQ(levels(), (std::vector<int> { 5, 12, 12 }));
    ASSERT_NE(dojo().getLatestRecord(), nullptr);
    EXPECT_EQ(dojo().getLatestRecord()->getRecordDate(), 300);
    // Sorted from the latest date down, the records are 300, 200, 100, and their levels again read
    // 5, 12, 12. The level list therefore looks as it did before the call.
    EXPECT_EQ(levels(), (std::vector<int> { 5, 12, 12 }));
    ASSERT_NE(dojo().getBestRecord(), nullptr);
    EXPECT_EQ(dojo().getBestRecord()->getDojoLevel(), 12);
    EXPECT_EQ(levels(), (std::vector<int> { 12, 12, 5 }));

    // An answer without a record list empties the records, and both getters then return null,
    // which callers have to expect.
    ASSERT_TRUE(read("{}"));
    EXPECT_EQ(dojo().getLatestRecord(), nullptr);
    EXPECT_EQ(dojo().getBestRecord(), nullptr);
}

// An answer is taken as a whole or not at all. Most of the broken texts bring a valid level 8
// ahead of the faulty part, so a reader that stored values while still parsing would leave 8 in
// place of 7.
TEST_F(DojoStateTest, AMalformedAnswerChangesNothing)
{
    ASSERT_TRUE(read(R"({"dojoLevel":7,"dojoLevelStepCount":2,"dojoLevelRankingList":[)" + rankingItem("a", 1, 7)
        + R"(],"dojoLevelRecordList":[)" + recordItem(3, 1) + "]}"));
    // The faults lie at different depths: the root is an array, the level is a string, a list is
    // an object, list items lack fields, and in the last text only a reward nested in an otherwise
    // full result is incomplete.
    const char* broken[] = {
        R"([1])",
        R"({"dojoLevel":"8"})",
        R"({"dojoLevel":8,"dojoLevelRankingList":[{"playerId":"b","rank":1}]})",
        R"({"dojoLevel":8,"preDojoLevelRankingList":{}})",
        R"({"dojoLevel":8,"dojoLevelRecordList":[{"eventId":"x","dojoLevel":1}]})",
        R"({"dojoLevel":8,"dojoLevelResultList":[{"eventId":"x"}]})",
        R"({"dojoLevel":8,"dojoLevelResultList":[{"eventId":"s","dojoLevel":4,"userName":"u","pictureId":2,)"
        R"("titleId":1,"rank":8,"dojoLevelRankingRewardList":[{"commodityId":1}]}]})",
    };
    for (const char* text : broken) {
        EXPECT_FALSE(read(text)) << text;
        EXPECT_EQ(dojo().dojoLevel, 7) << text;
        EXPECT_EQ(dojo().getRankingList().size(), 1u) << text;
        EXPECT_EQ(dojo().getRecordList().size(), 1u) << text;
        EXPECT_FALSE(dojo().getSeasonResult().hasResult) << text;
    }
    // The stage result follows the same rule: level 9 is valid by itself but is not taken over,
    // because the ranking item "q" lacks its other fields.
    const auto result = apitest::parseJson(
        R"({"coin":1,"clover":1,"nowDojoLevel":9,"dojoLevelRankingList":[{"playerId":"q"}]})");
    EXPECT_FALSE(HttpInfo::receiveDojoStageResult(*result));
    EXPECT_EQ(dojo().dojoLevel, 7);
    EXPECT_NE(dojo().findRankingProfile("a"), nullptr);
}

} // namespace
