// The friend paths: the own entry and empty lists, refusals of everything aimed at another
// player, and a bad request for a missing or mistyped member.
#include "tests/game/server/LogicFixtures.h"

#include <ostream>

namespace {

// Sends requests to the friend paths and checks the result code of each answer. Each row below
// names a path, the members to append to the request body, the expected code and the lists that
// must come back empty; one parameterised test runs them all. The friend list has a test of its
// own because it answers an entry, not just a code.
struct FriendPathCase {
    const char* name;
    const char* path;
    // Starts with a comma when not empty, since the text is joined onto members already in the
    // body.
    const char* members; // appended to the envelope
    int result;
    // When this is empty, only the result code is checked.
    std::vector<std::string> emptyLists;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of the
// struct. Without it, a failing case would be printed as raw bytes.
void PrintTo(const FriendPathCase& c, std::ostream* out)
{
    *out << c.name;
}

class FriendHandlersTest : public serverfixtures::ServerLogicTest,
                           public testing::WithParamInterface<FriendPathCase> { };

TEST_P(FriendHandlersTest, AnswersItsFixedResult)
{
    const FriendPathCase& c = GetParam();
    makePlayer();
    rapidjson::Document answer;
    answer.Parse(server->answerRequest(c.path, body(c.members)).c_str());
    ASSERT_FALSE(answer.HasParseError());
    EXPECT_EQ(answer["systemResultCode"].GetInt(), c.result) << c.path;
    for (const std::string& list : c.emptyLists) {
        // RapidJSON asserts on reading a member that does not exist, so presence and array type
        // are checked before Size is called.
        ASSERT_TRUE(answer.HasMember(list.c_str()) && answer[list.c_str()].IsArray()) << list;
        EXPECT_EQ(answer[list.c_str()].Size(), 0u) << list;
    }
}

// The rows below keep pointers from c_str(), so this string must be defined before them, live as
// long as the tests and never change.
const std::string kTarget = R"(,"targetPlayerId":"PL_2")";

// The rows pair a well-formed request with one whose member is missing or has the wrong JSON type,
// which gives 10009. The giftboxSeq in "ReplyGift" is the largest unsigned 64-bit value and must
// get past the member check to reach 50005. Case names become part of the test names, so they must
// be unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Paths, FriendHandlersTest,
    testing::Values(FriendPathCase { "OfferLists", "/friend/friendOfferList", "", 0,
                        { "friendOfferList", "friendOfferedList", "friendRecommendList" } },
        FriendPathCase { "Search", "/friend/searchFriend", R"(,"friendCode":"ABC")", 0, { "playerList" } },
        FriendPathCase { "SearchWithoutCode", "/friend/searchFriend", "", 10009, {} },
        FriendPathCase { "SearchWithNumberCode", "/friend/searchFriend", R"(,"friendCode":12)", 10009, {} },
        FriendPathCase { "CheckBadge", "/player/checkBadge", "", 0, {} },
        FriendPathCase {
            "ReplyOffer", "/friend/replyFriendOffer", R"(,"targetPlayerId":"PL_2","replyType":1)", 50005, {} },
        FriendPathCase { "ReplyOfferWithoutType", "/friend/replyFriendOffer", kTarget.c_str(), 10009, {} },
        FriendPathCase { "SendOffer", "/friend/sendOffer", kTarget.c_str(), 50005, {} },
        FriendPathCase { "StopOffer", "/friend/stopOffer", kTarget.c_str(), 50005, {} },
        FriendPathCase { "Cancel", "/friend/friendCancel", kTarget.c_str(), 50005, {} },
        FriendPathCase { "CancelWithNumberTarget", "/friend/friendCancel", R"(,"targetPlayerId":2)", 10009, {} },
        FriendPathCase { "ReplyGift", "/friend/replyGift",
            R"(,"targetPlayerId":"PL_2","giftboxSeq":18446744073709551615,"sendType":3,"mapId":0)", 50005, {} },
        FriendPathCase { "ReplyGiftWithoutSeq", "/friend/replyGift",
            R"(,"targetPlayerId":"PL_2","sendType":3,"mapId":0)", 10009, {} },
        FriendPathCase { "RequestClover", "/friend/requestClover", kTarget.c_str(), 50007, {} },
        FriendPathCase { "PresentClover", "/friend/presentClover", kTarget.c_str(), 50007, {} },
        FriendPathCase { "PresentCloverWithoutTarget", "/friend/presentClover", "", 10009, {} },
        FriendPathCase {
            "RequestMapUnlock", "/friend/requestMapUnlock", R"(,"targetPlayerId":"PL_2","mapId":3)", 50007, {} },
        FriendPathCase { "RequestMapUnlockWithTextMap", "/friend/requestMapUnlock",
            R"(,"targetPlayerId":"PL_2","mapId":"3")", 10009, {} },
        // Nothing here reaches these: they keep no handler.
        FriendPathCase { "Brag", "/friend/stageOverTakeBrag", "", 980001, {} },
        FriendPathCase { "ShareBonus", "/friend/shareBonus", "", 980001, {} },
        FriendPathCase { "PresentAll", "/tapjoy/cloverAllPresent", "", 980001, {} }),
    [](const testing::TestParamInfo<FriendPathCase>& param) { return std::string(param.param.name); });

using FriendListTest = serverfixtures::ServerLogicTest;

TEST_F(FriendListTest, HoldsTheOwnEntryOnly)
{
    makePlayer("PL_ME");
    rapidjson::Document answer;
    answer.Parse(server->answerRequest("/friend/friendList", body()).c_str());
    ASSERT_EQ(answer["systemResultCode"].GetInt(), 0);
    // Stops the test on an empty list, because element 0 is read next.
    ASSERT_EQ(answer["friendList"].Size(), 1u);
    EXPECT_STREQ(answer["friendList"][0]["playerId"].GetString(), "PL_ME");
    EXPECT_EQ(answer["eventFriendList"].Size(), 0u);
}

} // namespace
