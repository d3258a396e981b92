// The answer checks: the result-code table, the exception table, the protocols that see every
// code, the no-handler path of a real embedded server, error reports and dialogs that cannot show.
#include "tests/game/api/ApiClientFixture.h"

#include "game/api/GameInfo.h"
#include "game/api/PlayerData.h"

#include <filesystem>
#include <ostream>

namespace {

using apiclient::ApiClientTest;

// At most one of the host's two counters moves on a close: Title raises host.titles, Login raises
// host.logins, and None leaves both at zero.
enum class Close { None, Title, Login };

// code, dialog title key (empty: no dialog), message key, with the code as argument, blocks,
// what closing does, whether the requester's callback runs
struct ResultCase {
    // The value -1 makes the test send an answer with no systemResultCode at all. It is also the
    // number the dialog is then expected to show, so a missing code and a literal -1 share one
    // row.
    int code;
    const char* titleKey;
    const char* messageKey;
    // When true, the dialog must carry the code as its integer argument; when false, the argument
    // must be unset, not merely zero.
    bool withCode;
    bool blocks;
    Close close;
    bool callbackRuns;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the same namespace as
// ResultCase. Otherwise a failing row would be printed as raw bytes.
void PrintTo(const ResultCase& c, std::ostream* out)
{
    *out << "result " << c.code;
}

// WithParamInterface adds GetParam to the fixture, so each row runs with a new client, host and
// presenter, and the counters below start from zero.
class ResultCodeTest : public ApiClientTest, public testing::WithParamInterface<ResultCase> { };

// Follows one answer from arrival to the closing of its dialog. The row says what is expected at
// each stage, and the request must be finished whichever row applies.
TEST_P(ResultCodeTest, TheRowDecidesDialogBlockCloseAndCallback)
{
    const ResultCase& c = GetParam();
    const std::string answer = c.code == -1 ? std::string(R"({"commResult":0})")
                                            : R"({"commResult":0,"systemResultCode":)" + std::to_string(c.code) + "}";
    // The lambda holds its own copy of the text, so the hook doesn't depend on the lifetime of
    // this local.
    hook = [answer](std::string&, ServerResponse& response) { response.data = answer; };
    queue(HttpInfo::PLAYER_GET_PLAYER_EVENT_INFO);
    frames(1);

    // A dialog and a callback are separate outcomes. Code 10016 gives only the callback, 10009
    // only the dialog, and 12031 neither.
    EXPECT_EQ(callbacks.size(), c.callbackRuns ? 1u : 0u);
    // A result code finishes the request even when the client is blocked afterwards. This differs
    // from the exception cases below, where the request stays at the front of the queue.
    EXPECT_EQ(http->getQueuedCount(), 0u);
    EXPECT_FALSE(http->isInFlight());
    EXPECT_EQ(http->isBlocked(), c.blocks);
    // Rows without a dialog end here because there is nothing to close. Their Close column has to
    // be None, as nothing would check another value.
    if (std::string(c.titleKey).empty()) {
        EXPECT_TRUE(presenter.dialogs.empty());
        return;
    }
    ASSERT_EQ(presenter.dialogs.size(), 1u);
    const ApiDialog& dialog = presenter.dialogs[0].dialog;
    EXPECT_EQ(dialog.titleKey, c.titleKey);
    ASSERT_FALSE(dialog.messageKeys.empty());
    EXPECT_EQ(dialog.messageKeys[0], c.messageKey);
    EXPECT_EQ(dialog.intArgument.has_value(), c.withCode);
    if (c.withCode) {
        EXPECT_EQ(*dialog.intArgument, c.code);
    }
    // Closing must release the block as well as switch the scene. For 60001 it does neither: that
    // dialog never blocked, and both counters stay at zero.
    presenter.closeLast();
    EXPECT_EQ(host.titles, c.close == Close::Title ? 1 : 0);
    EXPECT_EQ(host.logins, c.close == Close::Login ? 1 : 0);
    EXPECT_FALSE(http->isBlocked());
}

// Codes that share texts can still differ in the close: 80006 and 99996 show the same title and
// message, but the first leads to the title and the second to the login. The last three rows show
// that a missing code, 980001 and an unlisted code such as 12345 all take the undefined-error row.
INSTANTIATE_TEST_SUITE_P(Rows, ResultCodeTest,
    testing::Values(ResultCase { 10016, "", "", false, false, Close::None, true },
        ResultCase { 70013, "", "", false, false, Close::None, true },
        ResultCase { 80003, "", "", false, false, Close::None, true },
        ResultCase {
            10009, "LS_TEXT_INVALID_REQUEST_VALUE", "LS_MSG_INVALID_REQUEST_VALUE", false, true, Close::Title, false },
        ResultCase { 10022, "LS_TEXT_DELETED_PLAYER", "LS_MSG_DELETED_PLAYER", false, true, Close::Login, false },
        ResultCase { 10101, "LS_TEXT_CLOVER_OVERFLOW", "LS_MSG_CLOVER_OVERFLOW", false, true, Close::Login, false },
        ResultCase { 12031, "", "", false, false, Close::None, false },
        ResultCase { 60001, "LS_TEXT_ERROR_MOVIE_TOO_SHORT_INTERVAL", "LS_MSG_ERROR_MOVIE_TOO_SHORT_INTERVAL", false,
            false, Close::None, false },
        ResultCase { 80006, "LS_TEXT_ACQUIRE_LATEST_DATA", "LS_MSG_FORMAT_ACQUIRE_LATEST_DATA", true, true,
            Close::Title, false },
        ResultCase { 80019, "LS_TEXT_LINK_ERROR", "LS_MSG_LINK_ERROR", false, true, Close::Title, false },
        ResultCase { 80021, "LS_TEXT_LINK_ERROR", "LS_MSG_LINK_DATA_ERROR", true, true, Close::Title, false },
        ResultCase { 90002, "LS_TEXT_LOGIN_AUTHENTICATION", "LS_MSG_LOGIN_AGAIN", false, true, Close::Title, false },
        ResultCase { 90003, "LS_TEXT_LOGIN", "LS_MSG_NO_OPERATION_FOR_LONG_TIME", false, true, Close::Login, false },
        ResultCase { 99996, "LS_TEXT_ACQUIRE_LATEST_DATA", "LS_MSG_FORMAT_ACQUIRE_LATEST_DATA", true, true,
            Close::Login, false },
        ResultCase {
            -1, "LS_TEXT_ACQUIRE_LATEST_DATA", "LS_MSG_FORMAT_ERROR_UNDEFINED", true, true, Close::Title, false },
        ResultCase {
            980001, "LS_TEXT_ACQUIRE_LATEST_DATA", "LS_MSG_FORMAT_ERROR_UNDEFINED", true, true, Close::Title, false },
        ResultCase {
            12345, "LS_TEXT_ACQUIRE_LATEST_DATA", "LS_MSG_FORMAT_ERROR_UNDEFINED", true, true, Close::Title, false }));

// Three answers in sequence on one client, so the order matters: the stored link code first, then
// the 90003 message on a start-up request, then the same code on a common one.
TEST_F(ApiClientTest, LinkErrorCodesAreStoredAndTheLapseMessageDependsOnTheStartUpMarker)
{
    hook = [](std::string&, ServerResponse& response) { response.data = R"({"systemResultCode":80011})"; };
    queue(HttpInfo::PLAYER_GET_PLAYER_EVENT_INFO);
    frames(1);
    // The code is stored in the login state and the requester still gets its callback with the
    // same number. No dialog comes from it, since the next check finds only the one opened by
    // 90003.
    EXPECT_EQ(state.getLoginState()->linkErrorCode, 80011);
    EXPECT_EQ(callbacks, std::vector<int>({ 80011 }));

    // 90003 on a start-up request: one message line, and the close switches nothing.
    hook = [](std::string&, ServerResponse& response) { response.data = R"({"systemResultCode":90003})"; };
    // Lets the one-second gap between an answer and the next send go by. At 60 frames a second, 70
    // frames are about 1167 ms; without the wait the next request would still be held back when
    // its answer is expected.
    frames(70);
    http->reqMakePlayerData({});
    frames(1);
    ASSERT_EQ(presenter.dialogs.size(), 1u);
    EXPECT_EQ(
        presenter.dialogs[0].dialog.messageKeys, std::vector<std::string>({ "LS_MSG_NO_OPERATION_FOR_LONG_TIME" }));
    presenter.closeLast();
    EXPECT_EQ(host.logins, 0);

    // The same on a common request adds the game-info line.
    host.goToTitle();
    frames(70);
    queue(HttpInfo::PLAYER_LOGIN_BONUS);
    frames(1);
    // The presenter's list keeps dialogs that were already closed, so the second one is read at
    // index 1 and the count is 2, not 1.
    ASSERT_EQ(presenter.dialogs.size(), 2u);
    EXPECT_EQ(presenter.dialogs[1].dialog.messageKeys,
        std::vector<std::string>({ "LS_MSG_NO_OPERATION_FOR_LONG_TIME", "LS_MSG_ACQUIRE_GAME_INFO" }));
}

// The three answers are ones that open a dialog for other protocols: 10009, 980001 and a missing
// code. Here they must go to the requester and show nothing.
TEST_F(ApiClientTest, ProtocolsNineAndSeventeenSeeEveryCode)
{
    for (const char* answer : { R"({"systemResultCode":10009})", R"({"systemResultCode":980001})", R"({})" }) {
        const std::string text = answer;
        hook = [text](std::string&, ServerResponse& response) { response.data = text; };
        queue(HttpInfo::PLAYER_SEND_ADVERTISEMENT_ID);
        queue(HttpInfo::PURCHASE_VERIFY_PURCHASE_RECEIPT);
        // Both requests have to finish before the next round replaces the hook, or the second one
        // would be answered with the following text.
        settle();
    }
    // Each answer serves two requests, so the codes come in pairs. The empty object yields -1, the
    // value used for an absent code.
    EXPECT_EQ(callbacks, std::vector<int>({ 10009, 10009, 980001, 980001, -1, -1 }));
    EXPECT_TRUE(presenter.dialogs.empty());
}

// No answer text is supplied here, so the code 980001 comes from the handling of the unserved
// path, and then takes the same row as an undefined code in an answer.
TEST_F(ApiClientTest, APathWithoutAHandlerEndsInOneUndefinedErrorDialogAndATitleSwitch)
{
    givePlayer();
    queue(HttpInfo::FRIEND_SHARE_BONUS);
    frames(1);
    ASSERT_EQ(presenter.dialogs.size(), 1u);
    EXPECT_EQ(presenter.dialogs[0].dialog.messageKeys[0], "LS_MSG_FORMAT_ERROR_UNDEFINED");
    EXPECT_EQ(presenter.dialogs[0].dialog.intArgument, 980001);
    EXPECT_TRUE(callbacks.empty());
    presenter.closeLast();
    EXPECT_EQ(host.titles, 1);
    // Gives a re-send or a second error two frames to show up. The queue must stay empty and the
    // dialog count must remain 1, so the failure isn't reported twice.
    frames(2);
    EXPECT_FALSE(http->isInFlight());
    EXPECT_EQ(http->getQueuedCount(), 0u);
    EXPECT_EQ(presenter.dialogs.size(), 1u);
}

// how the answer is spoiled, dialog kind, title key, first message key, whether a report is
// queued by the close, the result the dialog is closed with, titles after the close, resent
struct ExceptionCase {
    // Also becomes the test's name suffix in the table below, so it must be unique and contain
    // only letters, digits or underscores.
    const char* name;
    const char* answer;
    // Creates the linking file before the request. The same answer then leads to the data-link
    // dialog instead of the master-update one.
    bool linking;
    ApiDialog::Kind kind;
    const char* titleKey;
    // An empty string skips the message check. It doesn't claim that the dialog has no message.
    const char* messageKey;
    // The text expected in the error report after the close, or an empty string when no report is
    // looked for.
    const char* report;
    // The choice handed to the dialog's close. It matters for maintenance, where 1 goes to the
    // title and 0 sends the request again.
    int closeResult;
    int titles;
    bool blocks;
};

void PrintTo(const ExceptionCase& c, std::ostream* out)
{
    *out << c.name;
}

class ExceptionTest : public ApiClientTest, public testing::WithParamInterface<ExceptionCase> { };

// Covers answers that are refused before their result code counts. The requester hears nothing,
// and the close decides whether the request is dropped or tried again.
TEST_P(ExceptionTest, TheCodeDecidesDialogCloseAndReport)
{
    const ExceptionCase& c = GetParam();
    if (c.linking) {
        // Asserted because the later check that the file is gone would also pass if it had never
        // been created.
        ASSERT_TRUE(PlayerData::createLinkingFile());
    }
    const std::string answer = c.answer;
    hook = [answer](std::string&, ServerResponse& response) { response.data = answer; };
    queue(HttpInfo::PLAYER_GET_PLAYER_EVENT_INFO);
    frames(1);
    // Only the first answer is spoiled. A re-send or a report that follows the close gets whatever
    // the server itself gives.
    hook = nullptr;

    ASSERT_EQ(presenter.dialogs.size(), 1u);
    const ApiDialog& dialog = presenter.dialogs[0].dialog;
    EXPECT_EQ(dialog.kind, c.kind);
    EXPECT_EQ(dialog.titleKey, c.titleKey);
    if (*c.messageKey) {
        EXPECT_EQ(dialog.messageKeys, std::vector<std::string>({ c.messageKey }));
    }
    EXPECT_TRUE(callbacks.empty());
    EXPECT_EQ(http->getQueuedCount(), 1u) << "the request stays at the front";
    EXPECT_FALSE(http->isInFlight());
    EXPECT_EQ(http->isBlocked(), c.blocks);
    if (c.linking) {
        // Checked before the close: the linking file is already removed when the dialog opens, so
        // the removal doesn't depend on the player's answer to it.
        EXPECT_FALSE(PlayerData::existsLinkingFile());
    }

    // Before this call the queue held the refused request. After it, the queue holds either the
    // report alone, or, on a maintenance retry, that same request.
    presenter.closeLast(c.closeResult);
    EXPECT_EQ(host.titles, c.titles);
    if (*c.report) {
        ASSERT_EQ(http->getQueuedCount(), 1u);
        EXPECT_EQ(http->getFrontRequest()->getProtocol(), HttpInfo::REPORT_SEND_ERROR_REPORT);
        // The closing quote is part of the searched text, so nothing may follow the error name.
        // For the Invalid row the member has to end in "[HttpException::ErrCode::INVALID]".
        EXPECT_NE(frontBody().find(std::string("\"errorInfo\":\"[1.1.1.1205] ") + c.report + "\""), std::string::npos)
            << frontBody();
    } else if (c.titles == 0) {
        // Re-sent after the spacing: the same tag is answered again.
        frames(70);
        // Two equal tags show that the retry keeps its sequence number. A request built anew would
        // have been answered with tag 2.
        EXPECT_EQ(answeredTags, std::vector<std::string>({ "1", "1" }));
    }
}

// Two pairs of rows share one answer. The maintenance rows differ only in the close result, and
// MasterUpdate and DataLink only in the linking file. Invalid has systemResultCode 0 and is still
// refused, because commResult is 1.
INSTANTIATE_TEST_SUITE_P(Codes, ExceptionTest,
    testing::Values(ExceptionCase { "Invalid", R"({"commResult":1,"systemResultCode":0})", false,
                        ApiDialog::Kind::Common, "LS_TEXT_ERROR_CODE_INVALID", "LS_MSG_ERROR_CODE_INVALID",
                        "[HttpException::ErrCode::INVALID]", 0, 1, true },
        ExceptionCase { "MaintenanceToTitle", R"({"systemStatus":{"serverStatus":1,"statusMessage":"later"}})", false,
            ApiDialog::Kind::Maintenance, "", "", "", 1, 1, false },
        ExceptionCase { "MaintenanceResends", R"({"systemStatus":{"serverStatus":1,"statusMessage":"later"}})", false,
            ApiDialog::Kind::Maintenance, "", "", "", 0, 0, false },
        ExceptionCase { "ClientUpdate", R"({"systemStatus":{"serverStatus":0,"clientUpdate":2}})", false,
            ApiDialog::Kind::Update, "", "", "", 0, 1, true },
        ExceptionCase { "MasterUpdate", R"({"systemStatus":{"masterDataUpdate":1}})", false, ApiDialog::Kind::Common,
            "LS_MSG_MASTER_UPDATE", "LS_MSG_GAME_DATA_UPDATED", "[HttpException::ErrCode::MASTER_UPDATE]", 0, 1, true },
        ExceptionCase { "DataLink", R"({"systemStatus":{"masterDataUpdate":1}})", true, ApiDialog::Kind::Message,
            "LS_TEXT_DATA_LINK_ERROR", "LS_MSG_DATA_LINK_ERROR", "", 0, 1, true }),
    [](const testing::TestParamInfo<ExceptionCase>& param) { return std::string(param.param.name); });

TEST_F(ApiClientTest, AnErrorReportCarriesNoCredentialAndItsFailureOpensNothing)
{
    state.getLoginState()->playerId = "P7";
    // Token and user key both contain the word SECRET, so one search of the body further down
    // covers the two of them.
    state.getLoginState()->token = "SECRET-TOKEN";
    host.userKey = "SECRET-KEY";
    http->reqSendErrorReport("boom", {});
    const std::string body = frontBody();
    // rfind with position 0 matches only at the start, which makes this a prefix check. It fixes
    // the member order and shows that userKey is sent empty although the host holds one, while
    // playerId is filled.
    EXPECT_EQ(body.rfind(R"({"userKey":"","playerId":"P7","errorInfo":"[1.1.1.1205] boom","commSeq":1,)", 0), 0u)
        << body;
    EXPECT_EQ(body.find("SECRET"), std::string::npos);
    EXPECT_TRUE(http->getFrontRequest()->isBootRequest());
    // The report has been answered by now. Its failure must leave no dialog, no block and no
    // queued retry, or reporting one error could lead to another.
    frames(2);
    EXPECT_TRUE(presenter.dialogs.empty());
    EXPECT_FALSE(http->isBlocked());
    EXPECT_EQ(http->getQueuedCount(), 0u);
}

// The block is normally released by closing the dialog. When none can be shown there is nothing to
// close, so the close action has to run by itself or the client would stay blocked.
TEST_F(ApiClientTest, ADialogThatCannotBeShownRunsItsCloseAtOnce)
{
    presenter.canShow = false;
    queue(HttpInfo::PLAYER_GET_PLAYER_EVENT_INFO);
    frames(1);
    EXPECT_EQ(host.titles, 1);
    EXPECT_FALSE(http->isBlocked());
    EXPECT_EQ(http->getQueuedCount(), 0u);
}

// A clientUpdate of 1 is only a notice: the dialog opens, the value is stored and the callback
// still receives 0. The value 2 in the ClientUpdate row above blocks and withholds the callback.
TEST_F(ApiClientTest, TheReleaseNoticeDoesNotStopTheMasterVersionAnswer)
{
    answerWith("/master/getMasterVersion",
        R"({"commResult":0,"systemResultCode":0,"masterVersion":"7","systemStatus":{"clientUpdate":1}})");
    http->reqGetMasterVersion([this](HttpData* data) { callbacks.push_back(data->getSystemResultCode()); });
    frames(1);
    EXPECT_EQ(callbacks, std::vector<int>({ 0 }));
    ASSERT_EQ(presenter.dialogs.size(), 1u);
    EXPECT_EQ(presenter.dialogs[0].dialog.type, 1);
    EXPECT_EQ(presenter.dialogs[0].dialog.messageKeys[0], "LS_MSG_APPLICATION_RELEASE");
    EXPECT_EQ(state.getLoginState()->clientUpdate, 1);
}

TEST_F(ApiClientTest, AMalformedListChangesNoHolderAndTakesTheUndefinedRow)
{
    // The entry that must survive. Its banner text "kept" tells it apart from the "new" one in the
    // answer.
    state.getGameInfo()->addSaleEvent(5, 0, 1, 1, 1, 1, "kept", 0);
    // The first element is well formed; the second has its number as a string and lacks the other
    // members. If elements were applied while being read, the first would already have replaced
    // the held entry before the second failed.
    hook = [](std::string&, ServerResponse& response) {
        response.data = R"({"systemResultCode":0,"saleEventList":[{"shopSaleEventSeq":6,"startDate":0,"endDate":1,)"
                        R"("saleTarget":1,"shopType":1,"campaignType":1,"bannerUrl":"new","paramId":0},)"
                        R"({"shopSaleEventSeq":"7"}],"configList":[{"configName":"GARDEN","configString":"ON"}]})";
    };
    queue(HttpInfo::PLAYER_GET_PLAYER_EVENT_INFO);
    frames(1);
    ASSERT_EQ(state.getGameInfo()->getSaleEvents().size(), 1u);
    EXPECT_EQ(state.getGameInfo()->getSaleEvents()[0]->getBannerUrl(), "kept");
    ASSERT_EQ(presenter.dialogs.size(), 1u);
    // The answer's own code is 0, so this dialog comes from the failed reading of the list, and
    // the requester isn't told of success.
    EXPECT_EQ(presenter.dialogs[0].dialog.messageKeys[0], "LS_MSG_FORMAT_ERROR_UNDEFINED");
    EXPECT_TRUE(callbacks.empty());
}

// Two kinds of bad answer with different outcomes. "[1,2]" is valid JSON but not an object, so the
// request is sent again; an object with wrongly typed members is still accepted.
TEST_F(ApiClientTest, ANonObjectAnswerIsReSentAndAMistypedEnvelopeMemberCountsAsAbsent)
{
    int count = 0;
    // The first call returns the array and later ones the object. Read as numbers, its two strings
    // "1" would mean a refused commResult and maintenance; counted as absent, they let code 0
    // reach the callback.
    hook = [&count](std::string&, ServerResponse& response) {
        response.data
            = ++count == 1 ? "[1,2]" : R"({"commResult":"1","systemStatus":{"serverStatus":"1"},"systemResultCode":0})";
    };
    queue(HttpInfo::PLAYER_GET_PLAYER_EVENT_INFO);
    settle();
    EXPECT_EQ(count, 2);
    EXPECT_EQ(callbacks, std::vector<int>({ 0 }));
    EXPECT_TRUE(presenter.dialogs.empty());
}

} // namespace
