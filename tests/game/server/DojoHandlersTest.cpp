// The dojo paths over the sample master data with a dojo event: the unlock, the stage draw, the
// level rise with its rewards, the event's open window and the refusals that leave nothing.
#include "game/master/ServerMasterDataManager.h"
#include "game/server/logic/DojoLogic.h"
#include "game/server/logic/StageLogic.h"
#include "game/server/records/PlayerDataFile.h"
#include "tests/game/server/LogicFixtures.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <set>

using serverfixtures::kWednesdayNoon;

namespace {

// Event dates in the tables built below are in milliseconds, while the fixture clock counts
// seconds, hence the factor of 1000.
constexpr std::int64_t kNowMs = kWednesdayNoon * 1000;
constexpr std::int64_t kMinute = 60000;

// Tests call useDojo first, since it loads the event and creates the player that play and result
// act on. Those two send requests through ask, and the checks then read the answer, the live
// database through db() and record(), or the bytes of the save file.
class DojoHandlersTest : public serverfixtures::ServerLogicTest {
protected:
    // The sample data with the dojo event "dj" ending endOffsetMs from now; level 1 needs two
    // steps and gives 3 free ruby, level 2 needs one and gives activity tickets.
    void useDojo(std::int64_t endOffsetMs = 10 * 3600000, const char* levelOneStages = "3,1,3")
    {
        // The whole sample is loaded and single tables are swapped in it, so rules on stages,
        // items and prices keep their sample rows while the dojo tables hold exactly the rows
        // listed here.
        rapidjson::Document master;
        master.Parse(serverfixtures::readSampleMasterData().c_str());
        ASSERT_TRUE(master.IsObject());
        // The event starts one hour before now. A negative endOffsetMs gives an event that has
        // already ended: -540000 ends it nine minutes ago, still after its start. Offsets of
        // -3600000 or less would put the end at or before the start.
        const std::string tables = R"({"MastEvent":[{"eventId":"dj","startDate":)" + std::to_string(kNowMs - 3600000)
            + R"(,"endDate":)" + std::to_string(kNowMs + endOffsetMs)
            + R"(}],"MastEventDetail":[{"eventId":"dj","eventSubId":1,"type":16}],
            "MastEventDojoLevelStage":[{"dojoLevel":1,"stageId":")"
            + levelOneStages + R"("},{"dojoLevel":2,"stageId":"5"},{"dojoLevel":100,"stageId":"7"}],
            "MastEventDojoLevel":[{"dojoLevel":1,"dojoLevelName":"a","clearCount":2},
                {"dojoLevel":2,"dojoLevelName":"b","clearCount":1},{"dojoLevel":100,"dojoLevelName":"c","clearCount":1}],
            "MastEventDojoLevelReward":[{"dojoLevel":1,"commodityId":512,"paramId":0,"amount":3},
                {"dojoLevel":2,"commodityId":920,"paramId":0,"amount":4}]})";
        // The loop below moves names and values out of this document without copying them, so
        // master then points into memory owned by extra. It has to stay alive until master has
        // been written to text.
        rapidjson::Document extra;
        extra.Parse(tables.c_str());
        ASSERT_TRUE(extra.IsObject());
        for (auto& member : extra.GetObject()) {
            // AddMember does not look for an existing name, so without this removal the object
            // would hold the table twice and a lookup would find the sample's one first. It must
            // also come before AddMember, which moves the name away and leaves it null.
            master["masterData"].RemoveMember(member.name.GetString());
            master["masterData"].AddMember(member.name, member.value, master.GetAllocator());
        }
        // The loader takes text, so the merged document is serialised again. This also ends the
        // dependence on the memory of extra.
        rapidjson::StringBuffer text;
        rapidjson::Writer<rapidjson::StringBuffer> writer(text);
        master.Accept(writer);
        ASSERT_TRUE(server->loadMasterDataFromString(text.GetString()));
        // The player is made after the tables are loaded. Map 2 and one star on its last stage
        // satisfy the unlock, and zero coins make each later coin balance the plain sum of what
        // the test gave.
        makePlayer();
        player().lastUnlockedNormalMapId = 2;
        player().coin = 0;
        setLastStageStar(1);
        server->savePlayerData(_now);
    }

    // With star 0 the dojo is locked for the player, with star 1 it is open. The change is made in
    // memory only, so a test that compares save files has to save after calling this.
    void setLastStageStar(std::int32_t star)
    {
        auto row = std::make_unique<ServerPlayerStageEntity>();
        row->playerId = "PL_1";
        // The id is asked from the stage logic, so lastUnlockedNormalMapId must be set before this
        // call.
        row->stageId = server->getStageLogic().getLastStageIdOfLastNormalMap();
        row->star = star;
        // Clearing first means a second call replaces the row. Otherwise the old star would still
        // be in the list beside the new one.
        db().playerStageList.clear();
        db().playerStageList.push_back(std::move(row));
    }

    // The text in extra is pasted behind the last member, so it must begin with a comma, as in
    // ,"useCommodityIdList":[302,301].
    rapidjson::Document play(const std::string& extra = "")
    {
        return ask("/eventDojo/dojoStagePlay", R"(,"eventId":"dj","forcePlayFlg":0)" + extra);
    }

    // Type 1 is a clear and adds a step, type 0 is a failure that still pays coins, and type 2
    // pays nothing. The score is fixed at 100 and activeSkillPoint at 4, the value the level test
    // expects back.
    rapidjson::Document result(std::int32_t type, std::int32_t star, std::int32_t gimmickCoin = 0,
        std::int32_t skillCoin = 0, const std::string& extra = "")
    {
        return ask("/eventDojo/dojoStageResult",
            R"(,"eventId":"dj","score":100,"eventPoint":0,"activeSkillPoint":4,"playResultType":)"
                + std::to_string(type) + ",\"star\":" + std::to_string(star) + ",\"gimmickCoin\":"
                + std::to_string(gimmickCoin) + ",\"skillCoin\":" + std::to_string(skillCoin) + extra);
    }

    static std::int32_t code(const rapidjson::Document& answer) { return answer["systemResultCode"].GetInt(); }

    // Null means that no record exists for the player yet. The pointer refers to the live record,
    // so it shows changes made by later requests.
    const ServerPlayerEventDojoInfoEntity* record() { return server->getDojoLogic().findDojoRecord("dj"); }

    // Snapshots are encoded with the same second argument, 0, so that argument cannot account for
    // a difference between two texts.
    std::string databaseText() { return encodePlayerData(db(), 0); }
};

// An entry that is no number is skipped, so "x,2," still yields 2, but an empty entry at the front
// yields nothing: ",1" draws 0 and not 1. Only the stage table is needed here, so neither useDojo
// nor a player is involved.
TEST_F(DojoHandlersTest, StageDrawTakesEachListedIdOnceAndSkipsWhatIsNoNumber)
{
    // Columns: stage id text of level 1; the ids that may be drawn (empty: none, 0).
    const std::pair<const char*, std::set<std::int32_t>> cases[] = {
        { "3,1,3", { 1, 3 } },
        { "x,2,", { 2 } },
        { "7", { 7 } },
        { ",1", {} },
        { "", {} },
        { "a,b", {} },
    };
    for (const auto& [text, expected] : cases) {
        // The tables are loaded anew for each case, so ids of the previous text must not turn up
        // in the next draws.
        loadTables(std::string(R"("MastEventDojoLevelStage":[{"dojoLevel":1,"stageId":")") + text + R"("}])");
        std::set<std::int32_t> drawn;
        // Sixty draws make it practically certain that both ids of a two-id list appear. With
        // equal odds the chance of missing one is about 2 in 2 to the power of 60.
        for (int i = 0; i < 60; ++i)
            drawn.insert(server->getDojoLogic().lotDojoStage(1));
        // The set must be exactly {0}, so one draw of any other id among the sixty fails the case.
        if (expected.empty())
            EXPECT_EQ(drawn, std::set<std::int32_t> { 0 }) << text;
        else
            EXPECT_EQ(drawn, expected) << text;
        // Levels 0 and 2 have no row in this table, and a level without a row draws 0 just as an
        // empty list does.
        EXPECT_EQ(server->getDojoLogic().lotDojoStage(0), 0);
        EXPECT_EQ(server->getDojoLogic().lotDojoStage(2), 0);
    }
}

// Play and result are refused with 14003, while getDojoInfo still answers with code 0 and shows
// the missing record as level -1.
TEST_F(DojoHandlersTest, LockedPlayerCanNeitherPlayNorMakeARecord)
{
    useDojo();
    // This replaces the one star set by useDojo. The save that follows brings the file in line
    // with memory, so the bytes read next are a valid baseline.
    setLastStageStar(0);
    server->savePlayerData(_now);
    const std::string before = saveFileBytes();
    EXPECT_EQ(code(play()), 14003);
    // A three-star clear would normally create the record, so the null check after it shows that
    // the lock is tested before anything is made.
    EXPECT_EQ(code(result(1, 3)), 14003);
    EXPECT_EQ(record(), nullptr);
    EXPECT_EQ(saveFileBytes(), before);
    rapidjson::Document info = ask("/eventDojo/getDojoInfo", R"(,"eventId":"dj")");
    EXPECT_EQ(code(info), 0);
    EXPECT_EQ(info["dojoLevel"].GetInt(), -1);
    EXPECT_EQ(info["isOutOfTerm"].GetInt(), 0);
}

// The stored level is the last one completed, and the steps count towards the next. A player
// without a record is at -1, the first result brings 0, and two clears at 0 complete level 1.
TEST_F(DojoHandlersTest, ClearsAddStepsRaiseLevelsAndSendTheLevelRewards)
{
    useDojo();
    rapidjson::Document started = play();
    ASSERT_EQ(code(started), 0);
    EXPECT_EQ(serverfixtures::memberNames(started).front(), "systemResultCode");
    // No record exists yet, but the draw already uses level 1, whose list "3,1,3" allows stages 1
    // and 3.
    const std::int32_t stage = started["eventStageId"].GetInt();
    EXPECT_TRUE(stage == 1 || stage == 3) << stage;
    // Dojo plays take their number from the player's general stage play counter, not from one of
    // their own.
    EXPECT_EQ(started["eventStagePlaySeq"].GetInt64(), player().lastStagePlaySeq);
    EXPECT_STREQ(started["keepData"].GetString(), "pliwcpizFzndcbPkmqBuqd");
    EXPECT_EQ(player().clover, PlayerLogic::kCloverCap);

    // Columns: result type, star, gimmick coin, skill coin; coins given, pre level, now level, steps.
    struct Case {
        std::int32_t type, star, gimmickCoin, skillCoin, coins, preLevel, nowLevel, steps;
    };
    // The rows build on each other and cannot be reordered. Row one makes the first step; the
    // failure keeps it; row three is the second of two needed clears and gives level 1 with 0
    // steps; type 2 changes nothing; the last clear is the one that level 2 needs. In row three
    // 300 + 10 + 5 gives 315 coins, while in row one 300 + 800 + 100 would be 1200 and 999 is
    // paid.
    const Case cases[] = {
        { 1, 3, 800, 100, 999, -1, 0, 1 },
        { 0, 0, 0, 0, 5, 0, 0, 1 },
        { 1, 1, 10, 5, 315, 0, 1, 0 },
        { 2, 0, 50, 0, 0, 1, 1, 0 },
        { 1, 2, 0, 0, 300, 1, 2, 0 },
    };
    std::int32_t coin = 0;
    for (const Case& c : cases) {
        rapidjson::Document answer = result(c.type, c.star, c.gimmickCoin, c.skillCoin);
        ASSERT_EQ(code(answer), 0) << c.coins;
        // The answer carries the balance, not the gain, so the expected values add up: 999, 1004,
        // 1319, 1319, 1619.
        coin += c.coins;
        EXPECT_EQ(answer["coin"].GetInt(), coin);
        EXPECT_EQ(answer["rewardList"].Size(), c.type == 2 ? 0u : 1u);
        EXPECT_EQ(answer["preDojoLevel"].GetInt(), c.preLevel);
        EXPECT_EQ(answer["nowDojoLevel"].GetInt(), c.nowLevel);
        EXPECT_EQ(answer["dojoLevelStepCount"].GetInt(), c.steps);
        // Going from -1 to 0 changes the number but completes no level, so it has no reward. The
        // third and fifth rows have one each.
        EXPECT_EQ(answer["dojoLevelUpRewardList"].Size(), c.nowLevel != c.preLevel && c.preLevel >= 0 ? 1u : 0u);
        EXPECT_EQ(answer["activeSkillPoint"].GetInt(), 4);
    }
    // Level 1 sent 3 free ruby as a gift of type 35; level 2 added 4 activity tickets.
    std::vector<std::pair<std::int32_t, std::int32_t>> dojoGifts;
    // Other gifts may lie in the box too, so only type 35 is collected. The level 2 tickets must
    // not be among them; they show up in ticketCount below.
    for (const auto& gift : db().playerGiftboxList)
        if (gift->type == 35)
            dojoGifts.emplace_back(gift->commodityId, gift->number);
    EXPECT_EQ(dojoGifts, (std::vector<std::pair<std::int32_t, std::int32_t>> { { 512, 3 } }));
    rapidjson::Document last = result(0, 0);
    std::vector<std::string> names = serverfixtures::memberNames(last);
    // Only the order of the first sixteen members is fixed here. A shorter answer would be padded
    // with empty names and fail the comparison as well.
    names.resize(16);
    EXPECT_EQ(names,
        (std::vector<std::string> { "systemResultCode", "clover", "coin", "rewardList", "activeSkillPoint",
            "preDojoLevel", "nowDojoLevel", "dojoLevelStepCount", "dojoLevelUpRewardList", "dojoLevelRankingList",
            "eventAllAreaMissionProgress", "packNoticeList", "greatDoduzudaShopList", "beginnerMissionProgress",
            "quroActivityId", "ticketCount" }));
    EXPECT_EQ(last["ticketCount"].GetInt(), 4);
    EXPECT_EQ(last["quroActivityId"].GetInt(), 999999);
    EXPECT_EQ(ask("/eventDojo/getDojoInfo", R"(,"eventId":"dj")")["dojoLevel"].GetInt(), 2);

    // The next play draws from level 3, which has no stages.
    EXPECT_EQ(code(play()), 14002);
}

// Level 99 is the ceiling, even though the tables hold a level 100.
TEST_F(DojoHandlersTest, HighestLevelStaysWhileStepsGrow)
{
    useDojo();
    // Any accepted result creates the record, and no play has to come before it. The test needs
    // that record to edit it in place.
    ASSERT_EQ(code(result(0, 0)), 0);
    auto* made = server->getDojoLogic().findDojoRecord("dj");
    // Level 100 asks for one clear, so going from 5 to 6 steps would be more than enough to reach
    // it. The clear is still counted, but the level stays and no level reward is sent.
    made->dojoLevel = 99;
    made->dojoLevelStepCount = 5;
    rapidjson::Document answer = result(1, 3);
    ASSERT_EQ(code(answer), 0);
    EXPECT_EQ(answer["nowDojoLevel"].GetInt(), 99);
    EXPECT_EQ(answer["dojoLevelStepCount"].GetInt(), 6);
    EXPECT_EQ(answer["dojoLevelUpRewardList"].Size(), 0u);
}

// The extra time applies to play and item use. getDojoInfo does not follow it and reports
// isOutOfTerm 0 even eleven minutes after the end.
TEST_F(DojoHandlersTest, EventStaysOpenTenMinutesAfterItsEnd)
{
    // Columns: minutes since the end; play's code.
    const std::pair<std::int64_t, std::int32_t> cases[] = { { 9, 0 }, { 11, 14001 } };
    for (const auto& [minutes, expected] : cases) {
        // The end is moved while the clock stands still: 9 minutes gives an offset of -540000 ms,
        // 11 minutes gives -660000 ms.
        useDojo(-minutes * kMinute);
        EXPECT_EQ(code(play()), expected) << minutes;
        // Both outcomes are refusals, and the code tells how far the request got. Inside the
        // window it reaches the item check and gets 10009; outside it gets 10902, where play
        // answers 14001.
        EXPECT_EQ(code(ask("/eventDojo/dojoUseCommodity", R"(,"eventId":"dj","commodityId":301)")),
            expected == 0 ? 10009 : 10902)
            << minutes;
        rapidjson::Document info = ask("/eventDojo/getDojoInfo", R"(,"eventId":"dj")");
        EXPECT_EQ(code(info), 0);
        EXPECT_EQ(info["isOutOfTerm"].GetInt(), 0);
    }
    // An id that no event has is refused, unlike the empty id below.
    rapidjson::Document unknown = ask("/eventDojo/getDojoInfo", R"(,"eventId":"nope")");
    EXPECT_EQ(code(unknown), 14001);
    // An empty id answers the out-of-term form and counts as a success: the common lists follow.
    rapidjson::Document empty = ask("/eventDojo/getDojoInfo", R"(,"eventId":"")");
    EXPECT_EQ(code(empty), 0);
    EXPECT_EQ(empty["isOutOfTerm"].GetInt(), 1);
    EXPECT_EQ(empty["dojoLevel"].GetInt(), -1);
    EXPECT_TRUE(empty.HasMember("badgeCountList"));
}

// A play first takes items the player holds and charges coins for the rest, and free items follow
// a rule of their own.
TEST_F(DojoHandlersTest, ItemsAreUsedPaidOrFreeAndCountedOnce)
{
    useDojo();
    // This has to follow useDojo, which sets the coins to 0. After 500 for item 301, 100 remain.
    player().coin = 600;
    auto item = std::make_unique<ServerPlayerItemEntity>();
    item->playerId = "PL_1";
    item->commodityId = 302;
    item->number = 1;
    db().playerItemList.push_back(std::move(item));
    server->savePlayerData(_now);
    // 302 is held and used; 301 is bought for 500 coin.
    rapidjson::Document started = play(R"(,"useCommodityIdList":[302,301])");
    ASSERT_EQ(code(started), 0);
    EXPECT_EQ(player().coin, 100);
    // A used-up item keeps its row with number 0; the row is not removed.
    EXPECT_EQ(db().playerItemList[0]->number, 0);
    // The real sequence goes into the next request, so that its refusal comes from the free item
    // and not from a wrong play number.
    const std::int64_t seq = started["eventStagePlaySeq"].GetInt64();
    // No free item was recorded for the play, so a free use is refused.
    EXPECT_EQ(code(ask("/eventDojo/dojoUseCommodity",
                  R"(,"eventId":"dj","commodityId":303,"freeItemFlg":1,"eventStagePlaySeq":)" + std::to_string(seq))),
        10040);
    // A continue is bought with ruby through the commodity rules.
    player().freeRuby = 10;
    // The ten free ruby cover the price exactly, which leaves 0.
    rapidjson::Document bought = ask("/eventDojo/dojoBuyCommodity", R"(,"eventId":"dj","commodityId":201)");
    ASSERT_EQ(code(bought), 0);
    EXPECT_EQ(serverfixtures::memberNames(bought).front(), "systemResultCode");
    EXPECT_EQ(player().freeRuby, 0);
}

// The play comes first, so the snapshots describe a player in the middle of a dojo run. Coins are
// 0 after useDojo, which is why each use of the priced item 301 is refused.
TEST_F(DojoHandlersTest, RefusalsLeaveTheDatabaseAndTheSaveFile)
{
    useDojo();
    ASSERT_EQ(code(play()), 0);
    // Two snapshots are needed: the text shows a change left in memory, the file bytes show a save
    // that should not have happened.
    const std::string database = databaseText();
    const std::string file = saveFileBytes();
    // Columns: path, members, code.
    const std::tuple<const char*, std::string, std::int32_t> cases[] = {
        { "/eventDojo/dojoStagePlay", R"(,"eventId":"dj","forcePlayFlg":0,"useCommodityIdList":[301])", 10009 },
        { "/eventDojo/dojoStagePlay", R"(,"eventId":"dj","forcePlayFlg":0,"movieCommodityIdList":[511])", 10009 },
        { "/eventDojo/dojoStagePlay", R"(,"eventId":"dj","forcePlayFlg":0,"freeUseCommodityIdList":[301])", 10040 },
        { "/eventDojo/dojoStagePlay", R"(,"eventId":"dj")", 10009 },
        { "/eventDojo/dojoStagePlay", R"(,"forcePlayFlg":0)", 10009 },
        { "/eventDojo/dojoStagePlay", R"(,"eventId":"","forcePlayFlg":0)", 14001 },
        { "/eventDojo/dojoStageResult",
            R"(,"eventId":"dj","score":1,"eventPoint":0,"activeSkillPoint":0,"playResultType":1,"star":0,"gimmickCoin":0,"skillCoin":0)",
            10009 },
        { "/eventDojo/dojoStageResult",
            R"(,"eventId":"dj","score":1,"eventPoint":0,"activeSkillPoint":0,"playResultType":1,"star":6,"gimmickCoin":0,"skillCoin":0)",
            10009 },
        { "/eventDojo/dojoStageResult",
            R"(,"eventId":"dj","score":1,"eventPoint":0,"activeSkillPoint":0,"playResultType":0,"star":0,"gimmickCoin":-9,"skillCoin":0)",
            10009 },
        { "/eventDojo/dojoStageResult",
            R"(,"eventId":"dj","score":1,"eventPoint":0,"activeSkillPoint":0,"playResultType":1,"star":2,"gimmickCoin":0,"skillCoin":0,"playGimmickList":[{"gimmickId":1,"quroId":1,"count":-1}])",
            10009 },
        { "/eventDojo/dojoStageResult", R"(,"eventId":"dj","score":1)", 10009 },
        { "/eventDojo/dojoUseSkill", R"(,"eventId":"dj","quroId":77)", 10001 },
        { "/eventDojo/dojoUseSkill", R"(,"eventId":"","quroId":1)", 10009 },
        { "/eventDojo/dojoUseCommodity", R"(,"eventId":"dj","commodityId":301)", 10009 },
        { "/eventDojo/dojoUseCommodity", R"(,"eventId":"dj","commodityId":9999)", 10009 },
        { "/eventDojo/dojoBuyCommodity", R"(,"eventId":"dj","commodityId":301)", 10009 },
        { "/eventDojo/dojoBuyCommodity", R"(,"eventId":"dj","commodityId":9999)", 10009 },
        { "/eventDojo/getDojoInfo", "", 10009 },
    };
    // Each case is compared with the same two snapshots, so a change left by one refusal also
    // fails the cases after it. The table pairs near misses: a clear with star 0 or 6 is refused
    // on either side of the allowed range, and an empty event id gives 14001 on play but 10009 on
    // dojoUseSkill.
    for (const auto& [path, members, expected] : cases) {
        EXPECT_EQ(code(ask(path, members)), expected) << path << members;
        EXPECT_EQ(databaseText(), database) << path << members;
        EXPECT_EQ(saveFileBytes(), file) << path << members;
    }
}

} // namespace
