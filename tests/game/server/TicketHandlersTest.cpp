// Skip and clear tickets over small tables: the checks in order, the one-star clear and the
// campaign's gift on every fifth clear.
#include "tests/game/server/LogicFixtures.h"

using serverfixtures::kWednesdayNoon;

namespace {

// The fixture's player owns one ticket (commodity 2101), stands at stage 1 and has map 2 open, so
// the trial belongs to map 3. The stage 3 mission row makes that stage a boss stage, which the
// skip test relies on.
class TicketHandlersTest : public serverfixtures::ServerLogicTest {
protected:
    void SetUp() override
    {
        setNow(kWednesdayNoon + 2 * 86400); // a Friday: the campaign is on
        loadTables(R"("MastMap":[{"mapId":1,"mapType":0},{"mapId":2,"mapType":0},{"mapId":3,"mapType":0}],
            "MastStage":[{"stageId":1,"mapId":2,"starScore1":100},{"stageId":2,"mapId":2,"starScore1":120},
                {"stageId":3,"mapId":2,"starScore1":150}],
            "MastStageMission":[{"stageId":3,"gimmickId":99999}],
            "MastStageReward":[{"stageId":0,"commodityId":511,"rewardType":0,"amount":20}],
            "MastCommodity":[{"commodityId":2101,"type":4,"number":1}])");
        makePlayer();
        player().lastUnlockedNormalMapId = 2;
        player().progressStageId = 1;
        auto item = std::make_unique<ServerPlayerItemEntity>();
        item->commodityId = 2101;
        item->number = 1;
        db().playerItemList.push_back(std::move(item));
        server->savePlayerData(_now);
    }

    // Gives only the result code, for checks where the rest of the answer does not matter. The
    // body fragment starts with a comma because it continues the request's fields.
    std::int32_t clear(std::int32_t stageId)
    {
        return ask("/commodity/useClearTicket", ",\"stageId\":" + std::to_string(stageId))["systemResultCode"].GetInt();
    }
};

TEST_F(TicketHandlersTest, ClearTicketChecksThenClearsTheProgressStage)
{
    // Stage 2 is not yet the progress stage, so the request is refused and the ticket must not be
    // spent.
    EXPECT_EQ(clear(2), 10009);
    EXPECT_EQ(db().playerItemList[0]->number, 1);
    // The trial of map 3 is open: a ticket clear needs its header row.
    EXPECT_EQ(clear(1), 12015);
    db().playerTrialStageInfoList.push_back(std::make_unique<ServerPlayerTrialStageInfoEntity>());
    auto serial = std::make_unique<ServerPlayerEventSerialClearCountEntity>();
    serial->eventId = "cp001";
    // With 4 clears already counted, the next one is the fifth and brings the gift.
    serial->serialClearCount = 4;
    // The campaign weekend's start: Friday 00:00 JST.
    serial->serialEventStartDate = static_cast<std::uint64_t>((kWednesdayNoon + 2 * 86400 - 12 * 3600) * 1000);
    db().playerEventSerialClearCountList.push_back(std::move(serial));
    // The box may already hold gifts, so the check below compares with this count and not with
    // zero.
    const std::size_t gifts = db().playerGiftboxList.size();

    rapidjson::Document answer = ask("/commodity/useClearTicket", R"(,"stageId":1)");
    ASSERT_EQ(answer["systemResultCode"].GetInt(), 0);
    EXPECT_EQ(db().playerItemList[0]->number, 0);
    EXPECT_EQ(player().clearedStageId, 1);
    EXPECT_EQ(player().progressStageId, 2);
    ASSERT_EQ(db().playerStageList.size(), 1u);
    EXPECT_EQ(db().playerStageList[0]->star, 1);
    // The score is the stage's own starScore1: 100 for stage 1, just enough for the one star.
    EXPECT_EQ(db().playerStageList[0]->score, 100);
    EXPECT_EQ(answer["rewardList"][0]["amount"].GetInt(), 20);
    // 4 + 1 = 5, the count that triggers the campaign's gift.
    EXPECT_EQ(db().playerEventSerialClearCountList[0]->serialClearCount, 5);
    ASSERT_TRUE(answer.HasMember("eventRewardList"));
    // This must stop the test on failure, since back() on an empty list is undefined.
    ASSERT_EQ(db().playerGiftboxList.size(), gifts + 1);
    EXPECT_EQ(db().playerGiftboxList.back()->commodityId, 512);
    EXPECT_EQ(db().playerGiftboxList.back()->type, 39);

    // Stage 2 is now the progress stage, so it is the used-up ticket that refuses this clear.
    EXPECT_EQ(clear(2), 10020);
    // A new ticket takes that refusal away and lets the score check answer: 121 is above stage 2's
    // starScore1 of 120.
    db().playerItemList[0]->number = 1;
    auto scored = std::make_unique<ServerPlayerStageEntity>();
    scored->stageId = 2;
    scored->score = 121;
    db().playerStageList.push_back(std::move(scored));
    EXPECT_EQ(clear(2), 12018);
    EXPECT_EQ(clear(9), 10009);
}

TEST_F(TicketHandlersTest, SkipTicketNeedsAClearedOpenTrial)
{
    EXPECT_EQ(ask("/commodity/useSkipTicket", R"(,"stageId":1)")["systemResultCode"].GetInt(), 12017);
    // Row 0 is the trial's header and keeps the map id in stageId; the rows after it are the
    // trial's stages.
    auto addTrial = [&](std::int32_t no, std::int32_t stageId, std::int32_t star) {
        auto row = std::make_unique<ServerPlayerTrialStageInfoEntity>();
        row->stageNo = no;
        row->stageId = stageId;
        row->star = star;
        db().playerTrialStageInfoList.push_back(std::move(row));
    };
    addTrial(0, 3, 0);
    // Two stars mark this trial stage as cleared, which the skip needs.
    addTrial(1, 5, 2);
    rapidjson::Document answer = ask("/commodity/useSkipTicket", R"(,"stageId":2)");
    ASSERT_EQ(answer["systemResultCode"].GetInt(), 0);
    EXPECT_EQ(db().playerTrialStageInfoList[0]->star, 1);
    // Stage 3, the new progress, is a boss stage: the trial ends.
    EXPECT_EQ(db().playerTrialStageInfoList[0]->playCount, 1);
    EXPECT_EQ(answer["trialStageInfoList"][0]["skipTicketFlag"].GetInt(), 0);
    EXPECT_EQ(player().progressStageId, 3);
    // The ended trial gives the same code as having no rows at all.
    EXPECT_EQ(ask("/commodity/useSkipTicket", R"(,"stageId":1)")["systemResultCode"].GetInt(), 12017);
}

} // namespace
