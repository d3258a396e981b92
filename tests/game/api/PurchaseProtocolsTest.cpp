// Purchase-transaction, purchase-balance, login-bonus and player event-information protocols.
#include "tests/game/api/ApiClientFixture.h"
#include "tests/game/api/ApiTestSupport.h"

#include "game/api/GameData.h"
#include "game/api/NoticeInfo.h"
#include "game/api/PlayerData.h"
#include "game/api/PurchaseProductInfo.h"
#include "game/server/ServerRequest.h"

#include <ostream>

namespace {

using apiclient::ApiClientTest;
using apiclient::readTestData;

using PurchaseCb = const HttpInfo::Callback&;

// One request call and what it must produce. members is the JSON text of the request's own
// members, including the trailing comma, because commSeq follows directly; it is empty for a
// request without members.
struct PurchaseBodyCase {
    const char* name;
    std::function<void(HttpInfo&, PurchaseCb)> call;
    int32_t protocol;
    bool loading;
    const char* members;
};

void PrintTo(const PurchaseBodyCase& c, std::ostream* out)
{
    *out << c.name;
}

// The client fixture is already a GoogleTest fixture, so just the parameter interface is added;
// TestWithParam would bring in a second testing::Test base.
class PurchaseBodyTest : public ApiClientTest, public testing::WithParamInterface<PurchaseBodyCase> { };

TEST_P(PurchaseBodyTest, WritesItsMembersInOrder)
{
    const PurchaseBodyCase& c = GetParam();
    {
        // The builders copy their texts: the caller's strings may go at once.
        c.call(*http, [](HttpData*) {});
    }
    // No frame has run yet, so the request still waits at the front of the queue and its body can
    // be read.
    ASSERT_NE(http->getFrontRequest(), nullptr);
    EXPECT_EQ(http->getFrontRequest()->getProtocol(), c.protocol);
    // Compares the start of the body, so the order of the members counts and whatever follows
    // commSeq is left open. For "Begin" the start must be {"purchaseId":3001,"commSeq":1, with no
    // blanks.
    EXPECT_EQ(frontBody().rfind(std::string("{") + c.members + "\"commSeq\":1,", 0), 0u) << frontBody();
    EXPECT_EQ(presenter.loadingShown, c.loading ? 1 : 0);
}

// Beginning, cancelling, failing, pending and deferring show no loading display, while verifying
// the receipt does. An empty signature or transaction id is still written as an empty member and
// not left out. The last lambda turns the case name into the test name, so names must be unique
// and free of blanks.
INSTANTIATE_TEST_SUITE_P(Requests, PurchaseBodyTest,
    testing::Values(
        PurchaseBodyCase { "EventInfo", [](HttpInfo& h, PurchaseCb cb) { h.reqGetPlayerEventInfo(cb); }, 11, true, "" },
        PurchaseBodyCase { "LoginBonus", [](HttpInfo& h, PurchaseCb cb) { h.reqLoginBonus(cb); }, 14, true, "" },
        PurchaseBodyCase {
            "Balances", [](HttpInfo& h, PurchaseCb cb) { h.reqGetPlayerPurchaseData(cb); }, 15, true, "" },
        PurchaseBodyCase { "Begin", [](HttpInfo& h, PurchaseCb cb) { h.reqBeginPurchaseTransaction(cb, 3001, false); },
            16, false, R"("purchaseId":3001,)" },
        PurchaseBodyCase { "VerifyWithoutSignature",
            [](HttpInfo& h, PurchaseCb cb) {
                // Both strings end with this lambda, before the body is compared.
                const std::string id = "TX1";
                const std::string receipt = "RECEIPT";
                h.reqVerifyPurchaseReceipt(cb, id, receipt, "", 0, true);
            },
            17, true, R"("purchaseTransactionId":"TX1","storeReceipt":"RECEIPT","signature":"","reSendStatus":0,)" },
        PurchaseBodyCase { "Cancel", [](HttpInfo& h, PurchaseCb cb) { h.reqCancelPurchaseTransaction(cb, "TX1"); }, 18,
            false, R"("purchaseTransactionId":"TX1",)" },
        PurchaseBodyCase { "Fail",
            [](HttpInfo& h, PurchaseCb cb) { h.reqFailPurchaseTransaction(cb, "TX1", "Failure"); }, 19, false,
            R"("purchaseTransactionId":"TX1","message":"Failure",)" },
        PurchaseBodyCase { "EmptyTransactionId",
            [](HttpInfo& h, PurchaseCb cb) { h.reqPendingPurchaseTransaction(cb, ""); }, 20, false,
            R"("purchaseTransactionId":"",)" },
        PurchaseBodyCase { "Deferred",
            [](HttpInfo& h, PurchaseCb cb) { h.reqDeferredPurchaseTransaction(cb, "TX1", "wait"); }, 21, false,
            R"("purchaseTransactionId":"TX1","message":"wait",)" }),
    [](const testing::TestParamInfo<PurchaseBodyCase>& param) { return std::string(param.param.name); });

TEST_F(ApiClientTest, LoginBonusesShowTypesOneAndTwoFirstThenByEndDateAndTypeThreeLast)
{
    // Starts at 4 so that the 5 at the end can be put down to the login bonus answer.
    state.getPlayerData()->setTotalLoginDays(4);
    // The answer has to be in place before settle() runs the exchange.
    answerWith("/player/loginBonus", readTestData("loginBonus.json"));
    http->reqLoginBonus([](HttpData*) {});
    settle();
    EXPECT_EQ(presenter.openCount(), 0u);
    std::vector<int32_t> ids;
    for (const LoginBonusData& bonus : state.getNoticeInfo()->loginBonuses)
        ids.push_back(bonus.loginBonusId);
    // Id 12 stands before 11, so the middle part goes by end date and not by id.
    EXPECT_EQ(ids, (std::vector<int32_t> { 1, 2, 12, 11, 3 }));
    // A bonus without its type takes its id as the type.
    EXPECT_EQ(state.getNoticeInfo()->loginBonuses[1].loginBonusType, 2);
    EXPECT_TRUE(state.getNoticeInfo()->loginBonusGetFlag);
    EXPECT_EQ(state.getPlayerData()->getTotalLoginDays(), 5);
}

TEST_F(ApiClientTest, PurchaseBalancesAndTheVerifiedTotals)
{
    const auto balances = apitest::parseJson(R"({"paidRuby":10,"freeRuby":5,"paidCoin":100,"freeCoin":7})");
    // The receive functions are static and are called here without a request; what they write is
    // then read back through the fixture's state.
    ASSERT_TRUE(HttpInfo::receiveGetPlayerPurchaseData(*balances));
    ASSERT_TRUE(state.getPurchaseProductInfo()->playerPurchaseData.has_value());
    EXPECT_EQ(state.getPurchaseProductInfo()->playerPurchaseData->freeCoin, 7);

    const auto verified = apitest::parseJson(R"({"ruby":40,"freeRuby":15,"coin":300})");
    ASSERT_TRUE(HttpInfo::receiveVerifyPurchaseReceipt(*verified));
    EXPECT_EQ(state.getPlayerData()->getRuby(), 40);
    // The paid part is not in the answer but follows from it: 40 in total less 15 free gives 25.
    EXPECT_EQ(state.getPlayerData()->getPaidRuby(), 25);
    EXPECT_EQ(state.getPlayerData()->getCoin(), 300);
    const auto partial = apitest::parseJson(R"({"ruby":1})");
    // An answer lacking some of the totals is refused before anything is stored: its ruby of 1 is
    // not taken over and 40 remains.
    EXPECT_FALSE(HttpInfo::receiveVerifyPurchaseReceipt(*partial));
    EXPECT_EQ(state.getPlayerData()->getRuby(), 40);
}

} // namespace

namespace {

// The steps after a payment end the purchase whatever the server answers: their refusals reach
// the caller, never a dialog or the title. The shop's own codes reach the caller of 16 too.
TEST_F(ApiClientTest, ThePurchaseStepsAfterThePaymentHearEveryAnswer)
{
    givePlayer();
    std::vector<int> codes;
    // The lambda holds a reference to codes, so the requests must be finished before this test
    // ends; settle() sees to that.
    auto record = [&codes](HttpData* data) { codes.push_back(data->getSystemResultCode()); };
    http->reqCancelPurchaseTransaction(record, "T");
    http->reqFailPurchaseTransaction(record, "T", "Failure");
    http->reqDeferredPurchaseTransaction(record, "T", "Deferred");
    settle();
    // One code for each of the three requests: no refusal is swallowed and none is delivered
    // twice.
    EXPECT_EQ(codes, (std::vector<int> { 980001, 980001, 980001 }));
    EXPECT_TRUE(presenter.dialogs.empty());
    EXPECT_EQ(host.titles, 0);

    codes.clear();
    for (int code : { 10028, 10029, 10030 }) {
        // The hook changes the server's answer on its way to the client, putting the shop's code
        // in place of the real one. The member must already exist, as rapidjson's operator[]
        // asserts on a missing name.
        http->setAnswerHook([code](const std::string&, std::string&, ServerResponse& response) {
            rapidjson::Document answer;
            answer.Parse(response.data.c_str());
            answer["systemResultCode"].SetInt(code);
            response.data = apiclient::compact(answer);
        });
        // Each code gets its own request and its own settle(), because the next round replaces the
        // hook; requests queued together would all meet the last code.
        http->reqBeginPurchaseTransaction(record, 1, false);
        settle();
    }
    http->setAnswerHook(nullptr);
    EXPECT_EQ(codes, (std::vector<int> { 10028, 10029, 10030 }));
    EXPECT_TRUE(presenter.dialogs.empty());
    EXPECT_EQ(host.titles, 0);
}

// Requests of groups the embedded server does not serve end in one undefined-error dialog and the
// title, with nothing left in flight.
struct UnservedCase {
    const char* name;
    std::function<void(HttpInfo&, const HttpInfo::Callback&)> call;
};

void PrintTo(const UnservedCase& c, std::ostream* out)
{
    *out << c.name;
}

class UnservedRequestTest : public apiclient::ApiClientTest, public testing::WithParamInterface<UnservedCase> { };

TEST_P(UnservedRequestTest, EndsInOneDialogAndTheTitle)
{
    givePlayer();
    state.getGameData()->setPlayMode(GameData::kSugorokuMode);
    state.getGameData()->setEventId("EV");
    int calls = 0;
    // The callback just counts. Its count has to stay 0, as this kind of failure is told to the
    // player and not to the caller.
    GetParam().call(*http, [&calls](HttpData*) { ++calls; });
    frames(1);
    ASSERT_EQ(presenter.dialogs.size(), 1u);
    // The same 980001 that reaches the callers of the steps after a payment is shown here as the
    // number in the dialog.
    EXPECT_EQ(presenter.dialogs[0].dialog.intArgument, 980001);
    presenter.closeLast();
    frames(2);
    // The title follows the closing of the dialog. The request must also have left both the
    // in-flight state and the queue by then, or it would stand in the way of the next one.
    EXPECT_EQ(host.titles, 1);
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(http->isInFlight());
    EXPECT_EQ(http->getQueuedCount(), 0u);
}

// "Purchase" uses the same call that passes 10028 to 10030 on to its caller; with 980001 it ends
// in the dialog, so the code decides and not the protocol alone.
INSTANTIATE_TEST_SUITE_P(Groups, UnservedRequestTest,
    testing::Values(
        UnservedCase { "Purchase",
            [](HttpInfo& h, const HttpInfo::Callback& cb) { h.reqBeginPurchaseTransaction(cb, 1, false); } },
        UnservedCase { "FestRanking", [](HttpInfo& h, const HttpInfo::Callback& cb) { h.reqFestRanking(cb, "FE"); } },
        UnservedCase {
            "BoardGameInfo", [](HttpInfo& h, const HttpInfo::Callback& cb) { h.reqGetSugorokuInfo(cb, 1, 0); } },
        UnservedCase {
            "StartDraw", [](HttpInfo& h, const HttpInfo::Callback& cb) { h.reqBuyStartGacha(cb, 1, 502, 0); } },
        UnservedCase { "AccountLink", [](HttpInfo& h, const HttpInfo::Callback& cb) { h.reqLinkProvider(cb); } }),
    [](const testing::TestParamInfo<UnservedCase>& param) { return std::string(param.param.name); });

} // namespace
