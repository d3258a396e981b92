// The request pipeline: envelope, sequence numbers, one request in flight, the spacing on steady
// time, re-sends, stale answers, the sequence check, refused ids and the loading overlay.
#include "tests/game/api/ApiClientFixture.h"

#include "game/api/TutorialInfo.h"

#include <ostream>

namespace {

using apiclient::ApiClientTest;

// Milliseconds, as written into clientDate. It must equal the time at which the fixture's clock
// starts, since bodies are compared with it literally.
constexpr int64_t kStart = 1700000000000;

// Builds the end of a body, so there is no opening brace and rest must start with its own comma.
// With 1, kStart and ",\"isOnline\":0" it gives
// "commSeq":1,"clientDate":1700000000000,"isOnline":0}. The closing brace makes the match fail if
// another member follows.
std::string envelope(int seq, int64_t date, const char* rest)
{
    return "\"commSeq\":" + std::to_string(seq) + ",\"clientDate\":" + std::to_string(date) + rest + "}";
}

// protocol, what the body ends with after its builder's members (none here)
struct EnvelopeCase {
    HttpInfo::PROTOCOL protocol;
    bool online;
    bool dailyMissions;
    const char* tail;
};

void PrintTo(const EnvelopeCase& c, std::ostream* out)
{
    *out << HttpInfo::getProtocolPath(c.protocol) << (c.online ? ", online" : ", offline")
         << (c.dailyMissions ? ", daily missions" : "");
}

class EnvelopeTest : public ApiClientTest, public testing::WithParamInterface<EnvelopeCase> { };

// The body is read straight after queueing, without running a frame, so the host and player state
// must be set before the request is made.
TEST_P(EnvelopeTest, CarriesTheMembersOfItsProtocolInOrderWithIntegerFlags)
{
    const EnvelopeCase& c = GetParam();
    host.online = c.online;
    if (c.dailyMissions)
        state.getTutorialInfo()->addCleared(180101);
    // Set for each row, including those whose protocol doesn't send them. That way a missing
    // playerId or token in the expected tail shows that the protocol leaves it out, not that it
    // was empty.
    state.getLoginState()->playerId = "P1";
    state.getLoginState()->token = "T1";
    if (c.protocol == HttpInfo::REPORT_SEND_ERROR_REPORT)
        http->reqSendErrorReport("x", {});
    else
        queue(c.protocol);
    const std::string body = frontBody();
    EXPECT_NE(body.find(envelope(1, kStart, c.tail)), std::string::npos) << body;
}

// The rows fall into three groups: the first three carry only isOnline, the next two add player,
// token and the daily-mission flag, and the error report has the player but no token. The second
// row sets daily missions and still expects no flag for them.
INSTANTIATE_TEST_SUITE_P(Protocols, EnvelopeTest,
    testing::Values(EnvelopeCase { HttpInfo::MASTER_GET_MASTER_VERSION, false, false, ",\"isOnline\":0" },
        EnvelopeCase { HttpInfo::MASTER_GET_ALL_MASTER_DATA, true, true, ",\"isOnline\":1" },
        EnvelopeCase { HttpInfo::LOGIN_LOGIN, true, false, ",\"isOnline\":1" },
        EnvelopeCase { HttpInfo::LOGIN_GET_SERVER_URL, false, false,
            ",\"isOnline\":0,\"playerId\":\"P1\",\"token\":\"T1\",\"dailyMissionIsValid\":0" },
        EnvelopeCase { HttpInfo::PLAYER_GET_PLAYER_ALL_DATA, true, true,
            ",\"isOnline\":1,\"playerId\":\"P1\",\"token\":\"T1\",\"dailyMissionIsValid\":1" },
        EnvelopeCase { HttpInfo::REPORT_SEND_ERROR_REPORT, false, false,
            ",\"isOnline\":0,\"playerId\":\"P1\",\"dailyMissionIsValid\":0" }));

TEST_F(ApiClientTest, TheFirstRequestAfterClearRequestsCarriesCommSeqOneAndTheDroppedAnswerIsDiscarded)
{
    answerOk();
    queue(HttpInfo::PLAYER_GET_PLAYER_EVENT_INFO);
    queue(HttpInfo::PLAYER_GET_PLAYER_EVENT_INFO);
    EXPECT_NE(frontBody().find("\"commSeq\":1"), std::string::npos);
    http->clearRequests();
    queue(HttpInfo::PLAYER_GET_PLAYER_EVENT_INFO);
    EXPECT_NE(frontBody().find("\"commSeq\":1"), std::string::npos);
    // One is the abandoned request and the other its replacement. The second request queued at the
    // start had not been sent, so it adds nothing here.
    EXPECT_EQ(http->getServer().getQueuedRequestCount(), 2u);

    frames(3);
    // The first answer carried tag 1 too; it was dropped unread, not taken as the new one's.
    EXPECT_EQ(answeredTags, std::vector<std::string>({ "1" }));
    ASSERT_EQ(callbacks.size(), 1u);
    EXPECT_EQ(presenter.dialogs.size(), 0u);
    EXPECT_FALSE(http->isInFlight());
}

// The client allows one request in flight and leaves a second between an answer and the next send.
// The test stops just short of that limit and then steps over it.
TEST_F(ApiClientTest, OneRequestIsInFlightAndTheNextWaitsASecondOfSteadyTimeEvenWithTheClockSetBack)
{
    answerOk();
    queue(HttpInfo::PLAYER_GET_PLAYER_EVENT_INFO);
    queue(HttpInfo::PLAYER_LOGIN_BONUS);
    EXPECT_EQ(http->getServer().getQueuedRequestCount(), 1u);
    frames(1);
    ASSERT_EQ(callbacks.size(), 1u);
    EXPECT_EQ(http->getFrontRequest()->getSendCount(), 0);

    // The device clock jumps a day back: the spacing does not depend on it.
    stepper.clock().setSystemMicroseconds((kStart - 86400000) * 1000);
    frames(59); // 983 ms after the answer
    EXPECT_EQ(http->getFrontRequest()->getSendCount(), 0);
    EXPECT_TRUE(http->isSendDeferred());
    // Brings the wait to 61 frames, about 1017 ms, which is past the second. The send count
    // therefore goes from 0 to 1 here and not earlier.
    frames(2);
    EXPECT_EQ(http->getFrontRequest()->getSendCount(), 1);
    frames(1);
    EXPECT_EQ(callbacks.size(), 2u);
    EXPECT_EQ(http->getQueuedCount(), 0u);
}

TEST_F(ApiClientTest, AReSendKeepsItsBodyAndTheFifthFailureOpensTheNetworkDialog)
{
    hook = [](std::string&, ServerResponse& response) { response.data = "{not json"; };
    // Protocol 9 sees every result code, so the last answer (the server's) reaches it.
    queue(HttpInfo::PLAYER_SEND_ADVERTISEMENT_ID);
    const std::string firstBody = frontBody();
    int sends = 0;
    // The limit of 600 frames, ten seconds, keeps a client that never opens the dialog from
    // hanging the test.
    for (int frame = 0; frame < 600 && presenter.dialogs.empty(); ++frame) {
        frames(1);
        if (http->getFrontRequest())
            sends = http->getFrontRequest()->getSendCount();
        // Compared in each frame while the clock moves on, so a re-send that wrote a new commSeq
        // or clientDate would be noticed.
        ASSERT_EQ(frontBody(), firstBody);
    }
    EXPECT_EQ(sends, 5);
    ASSERT_EQ(presenter.dialogs.size(), 1u);
    EXPECT_EQ(presenter.dialogs[0].dialog.titleKey, "LS_TEXT_NETWORK_ERROR");
    EXPECT_EQ(answeredTags, std::vector<std::string>(5, "1"));
    EXPECT_TRUE(callbacks.empty());

    // The close tries once more; its failure opens the dialog again.
    presenter.closeLast();
    // The failure count doesn't start over after the close: one more failed send, the sixth, is
    // enough to open the dialog again. Two seconds of frames leave room for the spacing before it.
    for (int frame = 0; frame < 120 && presenter.openCount() == 0; ++frame)
        frames(1);
    EXPECT_EQ(http->getFrontRequest()->getSendCount(), 6);
    EXPECT_EQ(presenter.openCount(), 1u);

    // A good answer ends it.
    hook = nullptr;
    presenter.closeLast();
    settle();
    EXPECT_EQ(callbacks, std::vector<int>({ -1 }));
}

// An answer whose tag differs from the request's number can't be matched to it. The client then
// holds everything back until the player closes the dialog.
TEST_F(ApiClientTest, ASequenceMismatchBlocksUntilTheSwitchAndReportsWithoutADialogOfItsOwn)
{
    hook = [](std::string& tag, ServerResponse&) { tag = "99"; };
    queue(HttpInfo::PLAYER_GET_PLAYER_EVENT_INFO);
    frames(1);
    hook = nullptr;
    ASSERT_EQ(presenter.dialogs.size(), 1u);
    EXPECT_EQ(presenter.dialogs[0].dialog.titleKey, "LS_MSG_SEQ_ERROR");
    EXPECT_TRUE(http->isInFlight());
    EXPECT_TRUE(http->isBlocked());

    queue(HttpInfo::PLAYER_LOGIN_BONUS);
    // Two seconds, well past the normal spacing, so it is the block that holds the new request
    // back. The queue has the mismatched request and the new one, and neither is at the server.
    frames(120);
    EXPECT_EQ(http->getServer().getQueuedRequestCount(), 0u);
    EXPECT_EQ(http->getQueuedCount(), 2u);

    presenter.closeLast();
    EXPECT_EQ(host.titles, 1);
    // The switch to the title drops the two waiting requests. The single entry left is the report,
    // which names both numbers: 1 was sent and 99 came back.
    ASSERT_EQ(http->getQueuedCount(), 1u);
    EXPECT_EQ(http->getFrontRequest()->getProtocol(), HttpInfo::REPORT_SEND_ERROR_REPORT);
    EXPECT_NE(
        frontBody().find("[1.1.1.1205] [HttpException::ErrCode::SEQ_ERROR] seqNo=1, resTag=99"), std::string::npos);
    settle();
    // The server has no report handler; the report fails quietly.
    EXPECT_EQ(presenter.dialogs.size(), 1u);
    EXPECT_FALSE(http->isBlocked());
    EXPECT_EQ(http->getQueuedCount(), 0u);
}

TEST_F(ApiClientTest, AnUnknownProtocolIsRefusedWithANullCallbackAndSendsNothing)
{
    queue(static_cast<HttpInfo::PROTOCOL>(160), true);
    EXPECT_EQ(callbacks, std::vector<int>({ -2 }));
    EXPECT_EQ(http->getQueuedCount(), 0u);
    EXPECT_EQ(http->getServer().getQueuedRequestCount(), 0u);
    // Only the balance is checked: an overlay that was shown for the refused request must have
    // been hidden again, and one that was never shown passes too.
    EXPECT_EQ(presenter.loadingShown, presenter.loadingHidden);
}

TEST_F(ApiClientTest, TheLoadingOverlayIsHiddenOnceByTheRequestThatShowedItHoweverItEnds)
{
    answerOk();
    queue(HttpInfo::PLAYER_GET_PLAYER_EVENT_INFO, true);
    queue(HttpInfo::PLAYER_LOGIN_BONUS, true);
    // The overlay is counted when a request is queued, so the second one counts although it hasn't
    // been sent yet.
    EXPECT_EQ(presenter.loadingShown, 2);
    frames(1);
    EXPECT_EQ(presenter.loadingHidden, 1);
    // Dropping a request that is still waiting has to hide its overlay too, or the count would
    // stay one short and the screen would remain covered.
    http->clearRequests();
    EXPECT_EQ(presenter.loadingHidden, 2);

    // A request without the overlay hides nothing, not even on the codes that hide it.
    hook = [](std::string&, ServerResponse& response) { response.data = R"({"systemResultCode":12031})"; };
    queue(HttpInfo::PLAYER_GET_PLAYER_EVENT_INFO);
    frames(2);
    EXPECT_EQ(presenter.loadingHidden, 2);
    // The one call belongs to the first request. The cleared request and the one answered with
    // 12031 never reach their callbacks.
    EXPECT_TRUE(callbacks.size() == 1u);
}

TEST_F(ApiClientTest, AClientDestroyedWhileASendWaitsLeavesNothingScheduled)
{
    answerOk();
    queue(HttpInfo::PLAYER_GET_PLAYER_EVENT_INFO);
    queue(HttpInfo::PLAYER_LOGIN_BONUS);
    frames(1);
    ASSERT_TRUE(http->isSendDeferred());
    // The earlier instance is put back before the client is destroyed, so the static instance
    // doesn't point at a dead object during the frames below.
    HttpInfo::setInstance(previous);
    http.reset();
    // About 1333 ms, past the moment at which the waiting send would have been due. A scheduled
    // call that survived would run against the destroyed client here.
    frames(80);
    EXPECT_EQ(callbacks.size(), 1u);
}

// The dialog is expected without running a frame, since the missing address is noticed as soon as
// the request is queued. Nothing reaches the server.
TEST_F(ApiClientTest, AnEmptyBaseAddressBlocksAndOffersTheTitle)
{
    HttpInfo::setBaseUrl("");
    queue(HttpInfo::PLAYER_GET_PLAYER_EVENT_INFO);
    ASSERT_EQ(presenter.dialogs.size(), 1u);
    EXPECT_EQ(presenter.dialogs[0].dialog.titleKey, "LS_TEXT_SERVER_INFO_REACQUIRE");
    EXPECT_TRUE(http->isBlocked());
    EXPECT_EQ(http->getServer().getQueuedRequestCount(), 0u);
    // The base address is static and would carry over into later tests, so it is restored before
    // the close.
    HttpInfo::setBaseUrl(HttpInfo::getDefaultBaseUrl());
    presenter.closeLast();
    EXPECT_EQ(host.titles, 1);
    EXPECT_FALSE(http->isBlocked());
}

} // namespace
