// The friend state: ranks kept locally, counts, the send checks and their daily reset, and the
// send wrappers' answer rule against the embedded server.
#include "tests/game/api/ApiClientFixture.h"

#include "game/api/FriendInfo.h"
#include "game/api/PlayerInfo.h"
#include "game/api/StageInfo.h"

#include <ostream>

namespace {

using apiclient::ApiClientTest;
using FriendSend = PlayerToPlayerSendData;

// A friends map of (id, flag count, rank, picture flag) rows; "ME" is the own player.
class FriendStateTest : public ApiClientTest {
protected:
    // The own player is recognised by the login state's id, so it has to be set before a test
    // counts, ranks or presents.
    FriendStateTest() { state.getLoginState()->playerId = "ME"; }
    FriendInfo& info() { return *state.getFriendInfo(); }
    // The rank is stored as given, so a test can lay out a starting order without the ranking code
    // moving anyone.
    void add(const std::string& id, int32_t flags, int32_t rank, int32_t picture = 0)
    {
        FriendData record;
        record.setPlayerId(id);
        record.setStageFlagCount(flags);
        record.setRank(rank);
        record.setFacebookFlg(picture);
        info().setFriendData(record);
    }
    // Keyed by player id, so one comparison covers both who is in the map and which rank each
    // holds.
    std::map<std::string, int32_t> ranks()
    {
        std::map<std::string, int32_t> out;
        for (const auto& [id, record] : info().getPlayerDataMap())
            out[id] = record->getRank();
        return out;
    }
};

TEST_F(FriendStateTest, TheOwnEntryNeverCountsWhateverItsPictureFlag)
{
    add("ME", 10, 1, 1);
    EXPECT_EQ(info().getFriendCount(), 0);
    EXPECT_EQ(info().countPlayersWithFacebookFlg(1), 0);
    add("A", 5, 2, 0);
    add("B", 5, 2, 1);
    // Three entries are held here and both counts are 1, so getFriendCount is not simply the map's
    // size less the own entry: the picture flag matters to it.
    EXPECT_EQ(info().getFriendCount(), 1);
    EXPECT_EQ(info().countPlayersWithFacebookFlg(1), 1);
    // Without the own entry nothing is taken off.
    info().friends().erase("ME");
    EXPECT_EQ(info().getMyPlayerData(), nullptr);
    // B alone carries flag 1 now. Taking one off for an own entry that is gone would give 0.
    EXPECT_EQ(info().countPlayersWithFacebookFlg(1), 1);
    // No map row for the player's last map: no limit.
    EXPECT_EQ(info().getMaxFriendCount(), 0);
}

// The newcomer has 20 flags like A, so both share rank 2. B, with 10, moves from 3 to 4 because
// three players now stand above it, and the own player's rank 1 is untouched.
TEST_F(FriendStateTest, ANewFriendIsRankedByFlagCountAndEqualCountsMoveNobody)
{
    add("ME", 30, 1);
    add("A", 20, 2);
    add("B", 10, 3);
    SimplePlayerData newcomer;
    newcomer.setPlayerId("N");
    newcomer.setStageFlagCount(20);
    // Set to a value other than 0 so that the check below can tell a dropped date from one that
    // was never there.
    newcomer.setOfferDate(123);
    info().addFriend(&newcomer);
    EXPECT_EQ(ranks(), (std::map<std::string, int32_t> { { "A", 2 }, { "B", 4 }, { "ME", 1 }, { "N", 2 } }));
    const FriendData* added = info().getPlayerData("N");
    ASSERT_NE(added, nullptr);
    // A summary brings no friend status, so the new record holds -1, not 0.
    EXPECT_EQ(added->getFriendStatus(), -1);
    EXPECT_EQ(added->getOfferDate(), 0) << "the offer date is not a friend's";
}

TEST_F(FriendStateTest, RemovingAFriendMovesTheLowerRanksUpAndDropsItsStageRow)
{
    // Builds A to E with ranks 1 to 5 and flag counts 9 down to 5.
    for (int32_t rank = 1; rank <= 5; ++rank)
        add(std::string(1, static_cast<char>('A' + rank - 1)), 10 - rank, rank);
    state.getStageInfo()->addScoreRank("B", 2, 500);
    state.getStageInfo()->addScoreRank("C", 3, 400);
    // An unknown id returns false and must leave the ranks alone, since the full comparison below
    // runs after both calls.
    EXPECT_FALSE(info().removeFriend("nobody"));
    EXPECT_TRUE(info().removeFriend("B"));
    // B held rank 2, so C, D and E each move up by one, while A, above the gap, keeps its rank.
    EXPECT_EQ(ranks(), (std::map<std::string, int32_t> { { "A", 1 }, { "C", 2 }, { "D", 3 }, { "E", 4 } }));
    ASSERT_EQ(state.getStageInfo()->getFriendRanking().size(), 1u);
    EXPECT_EQ(state.getStageInfo()->getFriendRanking()[0]->getPlayerId(), "C");
}

TEST_F(FriendStateTest, TheDailyResetFreesCloversButKeepsMapKeys)
{
    add("ME", 1, 1);
    add("A", 1, 1);
    info().addPlayerToPlayerSend("A", FriendSend::SEND_TYPE_REQUEST_CLOVER, 0);
    // A map key request is recorded for its map: after asking for map 3, map 4 is still open.
    info().addPlayerToPlayerSend("A", FriendSend::SEND_TYPE_REQUEST_MAP_UNLOCK, 3);
    info().setPresentedCloverAll();
    EXPECT_EQ(info().getPlayerToPlayerSendData("ME"), nullptr) << "the own player gets no present";
    EXPECT_FALSE(info().canRequestClover("A"));
    EXPECT_FALSE(info().canPresentClover("A"));
    // A is the one friend besides the own player and has had its present, so nobody is left.
    EXPECT_FALSE(info().existsPresentableFriend());
    EXPECT_FALSE(info().canRequestMapUnlock("A", 3));
    EXPECT_TRUE(info().canRequestMapUnlock("A", 4));
    EXPECT_TRUE(info().canRequestClover("stranger"));
    // The reset lifts both clover limits on A. The request for map 3 has to survive it, or the
    // same key could be asked for again each day.
    info().resetDailySendData();
    EXPECT_TRUE(info().canRequestClover("A"));
    EXPECT_TRUE(info().canPresentClover("A"));
    EXPECT_FALSE(info().canRequestMapUnlock("A", 3));
}

TEST_F(FriendStateTest, SendRecordsFromAnswersReplaceEveryEarlierOneAndSkipMalformedRows)
{
    info().addPlayerToPlayerSend("OLD", FriendSend::SEND_TYPE_REQUEST_CLOVER, 0);
    rapidjson::Document answer;
    // A's row must be taken although B's row beside it has text as its type. The row of type 5 is
    // what makes canRequestMapUnlock refuse map 4 below.
    answer.Parse(R"({"playerToPlayerSend":[{"playerId":"A","sendType":5,"mapId":4},{"playerId":"B","sendType":"x"}]})");
    info().SetPlayerToPlayerSendFromJson(answer);
    EXPECT_EQ(info().getPlayerToPlayerSendData("OLD"), nullptr);
    EXPECT_EQ(info().getPlayerToPlayerSendData("B"), nullptr);
    EXPECT_FALSE(info().canRequestMapUnlock("A", 4));
}

// --- Send wrappers -------------------------------------------------------------------------------

struct SendCase {
    const char* name;
    int32_t result;
    bool recorded; // the send record is written and the completion runs
    const char* title; // the changed-list message's title, empty for none
};

// GoogleTest finds this overload through the type's namespace and prints the case name in its
// messages, where it would otherwise dump the struct's bytes.
void PrintTo(const SendCase& c, std::ostream* out)
{
    *out << c.name;
}

class SendWrapperTest : public FriendStateTest, public testing::WithParamInterface<SendCase> { };

// Each case sends one clover request and checks four things: whether the completion ran, whether
// the send was recorded, which dialog opened, and what closing that dialog sets off.
TEST_P(SendWrapperTest, OnlyASuccessfulAnswerRecordsAndCompletes)
{
    const SendCase& c = GetParam();
    givePlayer("ME");
    // The commResult stays 0 in each case, so the refusals come from the system result code alone.
    answerWith("/friend/requestClover", R"({"commResult":0,"systemResultCode":)" + std::to_string(c.result) + "}");
    int completions = 0, failures = 0;
    info().reqRequestClover(
        "A", [&completions] { ++completions; }, [&failures] { ++failures; });
    settle();
    EXPECT_EQ(completions, c.recorded ? 1 : 0);
    EXPECT_EQ(info().canRequestClover("A"), !c.recorded);
    // An empty title covers two cases: success, which opens no dialog, and the unserved code,
    // which opens one whose text is not compared. Neither goes on to the list-changed steps.
    if (std::string(c.title).empty()) {
        EXPECT_EQ(presenter.dialogs.size(), c.result == 0 ? 0u : 1u);
        return;
    }
    ASSERT_EQ(presenter.dialogs.size(), 1u);
    EXPECT_EQ(presenter.dialogs[0].dialog.titleKey, c.title);
    EXPECT_EQ(presenter.dialogs[0].dialog.messageKeys, std::vector<std::string> { "LS_MSG_UPDATED_FRIEND_LIST" });
    // Closing the message re-reads the friend list and gives the asker its turn back.
    answeredUrls.clear();
    presenter.closeLast();
    settle();
    // Counted after the dialog is closed, because the asker gets its turn back through that step.
    EXPECT_EQ(failures, 1);
    ASSERT_FALSE(answeredUrls.empty());
    EXPECT_TRUE(InsideServer::isPath(answeredUrls.back(), "/friend/friendList"));
}

INSTANTIATE_TEST_SUITE_P(Results, SendWrapperTest,
    testing::Values(SendCase { "Success", 0, true, "" },
        SendCase { "ListChanged", 50007, false, "LS_TEXT_REQUEST_LIST" },
        SendCase { "NoSuchPlayer", 50005, false, "LS_TEXT_REQUEST_LIST" },
        // No handler: the client's own error dialog, and the title.
        SendCase { "Unserved", 980001, false, "" }),
    [](const testing::TestParamInfo<SendCase>& param) { return std::string(param.param.name); });

TEST_F(FriendStateTest, PresentingToAllRecordsEveryOtherFriendOnlyOnSuccess)
{
    givePlayer("ME");
    add("ME", 3, 1);
    add("A", 2, 2);
    add("B", 1, 3);
    answerWith("/tapjoy/cloverAllPresent", R"({"commResult":0,"systemResultCode":50007})");
    // One counter serves both sends: 0 after the refusal and 1 at the end show that the second
    // alone completed.
    int completions = 0;
    info().reqPresentCloverAll(1, [&completions] { ++completions; });
    settle();
    EXPECT_EQ(completions, 0);
    EXPECT_TRUE(info().canPresentClover("A")) << "a refused send records nobody";
    ASSERT_EQ(presenter.dialogs.size(), 1u);
    EXPECT_EQ(presenter.dialogs[0].dialog.titleKey, "LS_TEXT_PRESENT_CLOVER");
    presenter.closeLast();
    settle();
    // Closing the message re-read the friend list, which the server holds without them.
    add("A", 2, 2);
    add("B", 1, 3);

    // Presenting to all marks the friends held locally, so A and B had to be back in the map
    // before this second send, or there would be nobody to record.
    answerWith("/tapjoy/cloverAllPresent", R"({"commResult":0,"systemResultCode":0})");
    info().reqPresentCloverAll(1, [&completions] { ++completions; });
    settle();
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(info().canPresentClover("A"));
    EXPECT_FALSE(info().canPresentClover("B"));
    EXPECT_TRUE(info().canPresentClover("ME")) << "never the own player";
}

// The kind comes from the gift's type and commodity. Type 13 with commodity 101 is a clover reply,
// type 14 is a map key reply even with commodity 101, and type 13 with commodity 301 is the other
// kind.
TEST_F(FriendStateTest, RepliesPickTheirKindAndRecordMapKeysBeforeTheAnswer)
{
    givePlayer("ME");
    answerOk();
    std::vector<FriendSend::ESendType> kinds;
    GiftboxData clover;
    clover.type = 13;
    clover.commodityId = 101;
    clover.sendPlayerId = "A";
    clover.giftboxSeq = 7;
    info().reqReplyGift(&clover, [&kinds](FriendSend::ESendType kind) { kinds.push_back(kind); });
    // The body is read before settle, while the request still waits at the front of the queue.
    EXPECT_NE(frontBody().find(R"("sendType":3)"), std::string::npos) << frontBody();
    settle();
    // A clover reply leaves no send record, unlike the map key reply that follows.
    EXPECT_EQ(info().getPlayerToPlayerSendData("A"), nullptr);

    // The copy keeps commodity 101, so this case also shows that type 14 decides before the
    // commodity does.
    GiftboxData key = clover;
    key.type = 14;
    key.mapId = 5;
    info().reqReplyGift(&key, [&kinds](FriendSend::ESendType kind) { kinds.push_back(kind); });
    EXPECT_FALSE(info().canReplyGiftMapUnlock("A", 5)) << "recorded before the answer";
    settle();
    GiftboxData other = clover;
    other.commodityId = 301;
    info().reqReplyGift(&other, [&kinds](FriendSend::ESendType kind) { kinds.push_back(kind); });
    settle();
    // The callback was given one kind per reply, in the order the replies were sent.
    EXPECT_EQ(kinds,
        (std::vector<FriendSend::ESendType> { FriendSend::SEND_TYPE_REPLY_GIFT_CLOVER,
            FriendSend::SEND_TYPE_REPLY_GIFT_MAP_UNLOCK, FriendSend::SEND_TYPE_REPLY_GIFT_OTHER }));
}

TEST_F(FriendStateTest, ThePlayerDataAnswerHoldsTheOwnRecord)
{
    givePlayer("ME");
    EXPECT_EQ(info().getMyPlayerData(), nullptr);
    http->reqGetPlayerAllData([](HttpData*) {});
    settle();
    // The player data answer puts the own player into the friends map, so the pointer that was
    // null before the call is now set. The friend count below still stays 0.
    ASSERT_NE(info().getMyPlayerData(), nullptr);
    EXPECT_EQ(info().getMyPlayerData()->getPlayerId(), "ME");
    EXPECT_EQ(info().getFriendCount(), 0);
}

} // namespace
