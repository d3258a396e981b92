// The fixed rules of a play's end: result types, continue limits and commodities, the moves a
// continue answer gives, affordability and the map's return code.
#include "game/puzzle/screen/PlayEndRules.h"

#include "game/api/GameData.h"
#include "game/api/HttpData.h"

#include <rapidjson/document.h>

#include <gtest/gtest.h>

namespace {

// Results don't follow the order of the codes: 107, 112, 113 and 253 give 0, while 601 shares type
// 2 with 105 and 106. The table therefore pins single codes, not ranges.
TEST(PlayEndRulesTest, CloseCodesGiveResultTypes)
{
    const struct {
        int code;
        int type;
    } cases[] = { { 105, 2 }, { 106, 2 }, { 601, 2 }, { 107, 0 }, { 108, 3 }, { 110, 1 }, { 111, 1 }, { 112, 0 },
        { 113, 0 }, { 253, 0 } };
    for (const auto& c : cases)
        EXPECT_EQ(playend::toStagePlayResultType(c.code), c.type) << c.code;
}

// The commodity is checked for up to four continues bought, even past the limit, so its lookup
// must not lean on the limit. In normal mode with the campaign, 0 to 3 bought give 211 to 214, and
// a fourth stays at 214. Sugoroku keeps 201 at every count although its campaign limit is 4.
TEST(PlayEndRulesTest, ContinueLimitsAndCommoditiesByModeAndCampaign)
{
    const struct {
        int mode;
        bool campaign;
        int limit;
        std::vector<int> commodities; // for 0, 1, 2, 3, 4 continues bought
    } cases[] = {
        { GameData::kNormalMode, false, 2, { 201, 202, 202, 202, 202 } },
        { GameData::kNormalMode, true, 4, { 211, 212, 213, 214, 214 } },
        { GameData::kEventMode, false, 2, { 201, 202, 202, 202, 202 } },
        { GameData::kFestMode, false, 1, { 201, 202, 202, 202, 202 } },
        { GameData::kCraftMode, true, 1, { 211, 212, 213, 214, 214 } },
        { GameData::kSugorokuMode, true, 4, { 201, 201, 201, 201, 201 } },
    };
    for (const auto& c : cases) {
        EXPECT_EQ(playend::getContinueLimit(c.mode, c.campaign), c.limit) << c.mode;
        for (int n = 0; n < 5; ++n)
            EXPECT_EQ(playend::getContinueCommodityId(c.mode, c.campaign, n), c.commodities[n])
                << "mode " << c.mode << " campaign " << c.campaign << " bought " << n;
    }
}

// An answer's moves count only when they are a positive whole number that fits an int. Text, zero,
// a negative, a fraction, 99999999999, a missing field or an array in place of the object all
// leave the offer of 7.
TEST(PlayEndRulesTest, ContinueAnswerMovesFallBackToTheOffer)
{
    const struct {
        const char* answer;
        int moves;
    } cases[] = {
        { R"({"systemResultCode": 0, "continueAddMove": 5})", 5 },
        { R"({"systemResultCode": 0, "continueAddMove": 12})", 12 },
        { R"({"systemResultCode": 0})", 7 },
        { R"({"systemResultCode": 0, "continueAddMove": "5"})", 7 },
        { R"({"systemResultCode": 0, "continueAddMove": 0})", 7 },
        { R"({"systemResultCode": 0, "continueAddMove": -3})", 7 },
        { R"({"systemResultCode": 0, "continueAddMove": 5.5})", 7 },
        { R"({"systemResultCode": 0, "continueAddMove": 99999999999})", 7 },
        { R"([1, 2])", 7 },
    };
    for (const auto& c : cases) {
        rapidjson::Document doc;
        doc.Parse(c.answer);
        HttpData answer;
        answer.setResponse(doc);
        EXPECT_EQ(playend::readContinueAddMove(&answer, 7), c.moves) << c.answer;
    }
    // With no answer at all the offer comes back as it was. It is 4 here, so a result fixed at 7
    // would show.
    EXPECT_EQ(playend::readContinueAddMove(nullptr, 4), 4);
}

// The last two arguments are two balances. Price type 0 reads the first and type 10 the second, so
// 1000 in the wrong one doesn't help. A balance equal to the price is enough, and type 3 matches
// neither and is refused.
TEST(PlayEndRulesTest, AffordabilityComparesTheBalanceOfThePriceType)
{
    EXPECT_TRUE(playend::canAfford(0, 10, 10, 0));
    EXPECT_FALSE(playend::canAfford(0, 10, 9, 1000));
    EXPECT_TRUE(playend::canAfford(10, 300, 0, 300));
    EXPECT_FALSE(playend::canAfford(10, 300, 1000, 299));
    EXPECT_FALSE(playend::canAfford(3, 1, 1000, 1000));
}

// The callable may run only for a zero answer with close code 110 or 111. A non-zero answer gives
// 109 whatever the close code, and close code 112 gives 111 in dojo mode but 0 in normal mode.
TEST(PlayEndRulesTest, ReturnCodesByAnswerCloseAndMode)
{
    const struct {
        int answer;
        int close;
        int mode;
        int expected;
        bool recorded;
    } cases[] = {
        { 0, 110, GameData::kNormalMode, 77, true },
        { 0, 111, GameData::kNormalMode, 77, true },
        { 0, 112, GameData::kNormalMode, 0, false },
        { 0, 105, GameData::kNormalMode, 0, false },
        { 0, 110, GameData::kDojoMode, 77, true },
        { 0, 112, GameData::kDojoMode, 111, false },
        { 12002, 110, GameData::kNormalMode, 109, false },
        { 12003, 112, GameData::kDojoMode, 109, false },
    };
    for (const auto& c : cases) {
        bool recorded = false;
        EXPECT_EQ(playend::returnCodeFor(c.answer, c.close, c.mode,
                      [&recorded] {
                          recorded = true;
                          // 77 appears nowhere else in the rules tested here, so finding it in the
                          // result shows that the callable's value is passed on unchanged.
                          return 77;
                      }),
            c.expected)
            << c.answer << " " << c.close << " " << c.mode;
        EXPECT_EQ(recorded, c.recorded) << c.answer << " " << c.close;
    }
}

} // namespace

#include "game/puzzle/screen/MainScene.h"

namespace {

// Codes 110 and 111 hand the return code on as the create code. 112 lets just 109 and 111 through:
// 0 and 42 both become 103. 601 drops its return code, 9 giving 0, and the codes 1 and 0 lead to
// scene 4.
TEST(PlayEndRulesTest, CloseCodesChooseTheNextScene)
{
    const struct {
        int close;
        int returnCode;
        int scene;
        int create;
    } cases[] = { { 105, 0, 7, 107 }, { 106, 0, 7, 112 }, { 107, 0, 7, 113 }, { 108, 0, 8, 0 }, { 110, 42, 7, 42 },
        { 111, 5, 7, 5 }, { 112, 0, 7, 103 }, { 112, 109, 7, 109 }, { 112, 111, 7, 111 }, { 112, 42, 7, 103 },
        { 253, 0, 7, 104 }, { 601, 9, 7, 0 }, { 1, 0, 4, 0 }, { 0, 0, 4, 0 } };
    for (const auto& c : cases) {
        const MainScene::NextScene next = MainScene::nextSceneFor(c.close, c.returnCode);
        EXPECT_EQ(next.sceneCode, c.scene) << c.close << " " << c.returnCode;
        EXPECT_EQ(next.createCode, c.create) << c.close << " " << c.returnCode;
    }
}

} // namespace
