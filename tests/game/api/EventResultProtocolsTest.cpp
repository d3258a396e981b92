// Stage-result answers of the fest, dojo and craft modes read into the client state.
#include "tests/game/api/ApiClientFixture.h"
#include "tests/game/api/ApiTestSupport.h"

#include "game/api/CraftInfo.h"
#include "game/api/DojoInfo.h"
#include "game/api/NoticeInfo.h"
#include "game/api/PlayerData.h"
#include "game/api/StageInfo.h"

namespace {

// The closing brace is left off on purpose: a test appends either a brace or a comma with more
// members and then the brace. Both reward rows name commodity 270001, so their amounts must add up
// to 40 + 2 = 42.
const std::string kCommon = R"({"hiScoreUpdateFlg":1,"rewardList":[{"commodityId":270001,"amount":40},)"
                            R"({"commodityId":270001,"amount":2}],"packNoticeList":[{"packSaleId":"P"}],)"
                            R"("coin":70,"clover":9,"eventAreaMissionProgress":[],"beginnerMissionProgress":[])";

using apiclient::ApiClientTest;

TEST_F(ApiClientTest, FestDojoAndCraftResultsShareTheirCommonPartAndKeepTheirOwn)
{
    using Reader = bool (*)(const rapidjson::Value&);
    // The readers are static and share one signature, so a plain function pointer can run the same
    // checks on each.
    for (const Reader reader :
        { &HttpInfo::receiveFestStageResult, &HttpInfo::receiveDojoStageResult, &HttpInfo::receiveCraftStageResult }) {
        // Reset in each round, or the flag set by the reader before would hide one that fails to
        // set it.
        state.getNoticeInfo()->hiScoreUpdated = false;
        const auto answer = apitest::parseJson(kCommon + "}");
        ASSERT_TRUE(reader(*answer));
        EXPECT_TRUE(state.getNoticeInfo()->hiScoreUpdated);
        // Still 42 in the second and third round, so a result replaces the rewards of the last
        // one. Adding them up would give 84 and then 126.
        EXPECT_EQ(state.getStageInfo()->getStageResultRewards().at(270001), 42);
        EXPECT_EQ(state.getNoticeInfo()->packNotices, std::vector<std::string> { "P" });
        EXPECT_TRUE(state.getPlayerData()->hasPendingCoinClover());
    }
    // Without their own members the dojo levels read -1 and the craft target 0.
    const DojoInfo& dojo = *state.getDojoInfo();
    EXPECT_EQ(dojo.preDojoLevel, -1);
    EXPECT_EQ(dojo.dojoLevel, -1);
    ASSERT_EQ(dojo.levelRewards.size(), 2u);
    EXPECT_EQ(state.getCraftInfo()->targetCraftItemId, 0);

    const auto dojoAnswer
        = apitest::parseJson(kCommon + R"(,"preDojoLevel":4,"nowDojoLevel":5,"dojoLevelStepCount":2})");
    // The answer calls the new level nowDojoLevel, and it is stored as dojoLevel.
    ASSERT_TRUE(HttpInfo::receiveDojoStageResult(*dojoAnswer));
    EXPECT_EQ(dojo.preDojoLevel, 4);
    EXPECT_EQ(dojo.dojoLevel, 5);
    const auto craftAnswer = apitest::parseJson(kCommon + R"(,"targetCraftItemId":3,"targetCraftItemCount":6})");
    ASSERT_TRUE(HttpInfo::receiveCraftStageResult(*craftAnswer));
    EXPECT_EQ(state.getCraftInfo()->targetCraftItemCount, 6);

    // Coins are required: a result without them changes nothing.
    state.getNoticeInfo()->packNotices.clear();
    // Clover is present, so the missing coin alone causes the refusal. The notice Q must not be
    // stored.
    const auto broken = apitest::parseJson(R"({"packNoticeList":[{"packSaleId":"Q"}],"clover":1})");
    EXPECT_FALSE(HttpInfo::receiveFestStageResult(*broken));
    EXPECT_TRUE(state.getNoticeInfo()->packNotices.empty());
}

} // namespace
