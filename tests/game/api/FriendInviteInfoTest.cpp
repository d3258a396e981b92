// The invitation holder: invited players merged by their count, rewards by their total, inviters
// by id, the running campaign, and the two answers that fill it.
#include "tests/game/api/ApiClientFixture.h"
#include "tests/game/api/ApiTestSupport.h"

#include "game/api/FriendInviteInfo.h"
#include "game/api/HttpInfo.h"

#include <gtest/gtest.h>

namespace {

using apiclient::ApiClientTest;

// Sets just the fields these tests compare. The count is the argument that matters most, since the
// holder uses it as the key.
InvitePlayerData invited(int32_t count, const char* id, int32_t status = 3)
{
    InvitePlayerData data;
    data.inviteCount = count;
    data.playerId = id;
    data.friendStatus = status;
    return data;
}

void addCampaign(FriendInviteInfo& info, const char* id, int64_t start, int32_t limit)
{
    auto* row = new EventInviteMast();
    row->setData(id, id, start, limit);
    info.eventInviteMastMap.add(row);
}

// Gives the counts in list order, so a single comparison shows a wrong order, a duplicate and a
// missing record alike.
std::vector<int32_t> counts(const FriendInviteInfo& info)
{
    std::vector<int32_t> out;
    for (const auto& record : info.getInvitePlayerList())
        out.push_back(record->inviteCount);
    return out;
}

TEST(FriendInviteInfo, InvitedPlayersStayAscendingAndUpdateInPlace)
{
    FriendInviteInfo info;
    // The records arrive as 3, 1, 2 and all carry the same player id. Three separate records must
    // result, which shows that the count identifies a record and the id does not.
    for (int32_t count : { 3, 1, 2 })
        info.setInvitePlayerData(invited(count, "p"));
    EXPECT_EQ(counts(info), (std::vector<int32_t> { 1, 2, 3 }));
    const InvitePlayerData* second = info.getInvitePlayerData(2);
    info.setInvitePlayerData(invited(2, "again", 1));
    // Same record, new content: a reader's pointer keeps seeing the update.
    EXPECT_EQ(info.getInvitePlayerData(2), second);
    EXPECT_EQ(second->playerId, "again");
    EXPECT_EQ(counts(info), (std::vector<int32_t> { 1, 2, 3 }));
    EXPECT_EQ(info.getInvitePlayerData(7), nullptr);

    // Rewards are merged by count as well but are not sorted: 5 came first and stays ahead of 2.
    // The third call finds the entry for 5 and changes its amount from 10 to 30 without adding a
    // row.
    info.setAchievementRewardData({ 5, 1, 0, 10 });
    info.setAchievementRewardData({ 2, 1, 0, 20 });
    info.setAchievementRewardData({ 5, 2, 0, 30 });
    ASSERT_EQ(info.getAchievementRewardList().size(), 2u);
    EXPECT_EQ(info.getAchievementRewardList()[0]->inviteCount, 5);
    EXPECT_EQ(info.getAchievementRewardData(5)->amount, 30);

    info.setEventId("IV");
    info.setInviteCount(4);
    // This clears the two lists alone. The campaign id and the invite count belong to the holder
    // and outlive it.
    info.clearInviteData();
    EXPECT_TRUE(info.getInvitePlayerList().empty());
    EXPECT_TRUE(info.getAchievementRewardList().empty());
    EXPECT_EQ(info.getEventId(), "IV");
    EXPECT_EQ(info.getInviteCount(), 4);
}

// An empty id asks for the first inviter. b7 is stored before a9, so getting a9 back shows that id
// order decides and not arrival. The last part clears the inviters and expects the invited players
// to stay.
TEST(FriendInviteInfo, FirstInviterIsTheSmallestIdAndClearsAreApart)
{
    FriendInviteInfo info;
    // With no inviter stored, the empty id has nothing to fall back on and gives null.
    EXPECT_EQ(info.getInvitedMeData(""), nullptr);
    for (const char* id : { "b7", "a9" }) {
        InvitedMeData data;
        data.playerId = id;
        info.setInvitedMeData(data);
    }
    ASSERT_NE(info.getInvitedMeData(""), nullptr);
    EXPECT_EQ(info.getInvitedMeData("")->playerId, "a9");
    EXPECT_EQ(info.getInvitedMeData("b7")->playerId, "b7");
    EXPECT_EQ(info.getInvitedMeData("zz"), nullptr);

    info.setInvitePlayerData(invited(1, "p"));
    info.clearInvitedMeData();
    EXPECT_EQ(info.getInvitedMeData(""), nullptr);
    EXPECT_EQ(info.getInvitePlayerList().size(), 1u);
}

// The campaign with the last id in text order wins among those whose start lies before now. As
// text \"9\" sorts after \"10\", so it is chosen although \"10\" started later. A start equal to
// now does not count as started.
TEST(FriendInviteInfo, CurrentCampaignIsTheLastStartedInIdTextOrder)
{
    struct Case {
        const char* name;
        std::vector<std::pair<const char*, int64_t>> campaigns;
        const char* expected;
    };
    const int64_t now = 1000;
    const Case cases[] = {
        { "empty", {}, nullptr },
        { "text order: 9 after 10", { { "9", 10 }, { "10", 20 } }, "9" },
        { "future and exactly now", { { "1", now }, { "2", now + 1 } }, nullptr },
        { "a later id not yet started", { { "1", 5 }, { "2", now + 5 } }, "1" },
    };
    for (const Case& c : cases) {
        FriendInviteInfo info;
        for (const auto& [id, start] : c.campaigns)
            addCampaign(info, id, start, 2);
        const EventInviteMast* current = info.getCurrentEventInviteMast(now);
        // EXPECT does not stop the test, so a missing campaign is compared as an empty text and
        // not dereferenced.
        if (c.expected == nullptr)
            EXPECT_EQ(current, nullptr) << c.name;
        else
            EXPECT_EQ(current != nullptr ? current->eventId : "", c.expected) << c.name;
    }
}

TEST(FriendInviteInfo, RewardRowsByCampaignAndType)
{
    FriendInviteInfo info;
    // Two of the three rows are alike in every field, and both must come back for type 1, so the
    // map may not merge equal rows.
    for (int32_t type : { 1, 2, 1 }) {
        auto* row = new EventInviteRewardMast();
        row->setData("IV", type, type, 0, 0, 0);
        info.eventInviteRewardMastMap.add(row);
    }
    EXPECT_EQ(info.getEventInviteRewardMastList("IV", 1).size(), 2u);
    EXPECT_EQ(info.getEventInviteRewardMastList("IV", 2).size(), 1u);
    EXPECT_TRUE(info.getEventInviteRewardMastList("XX", 1).empty());
}

class InviteAnswerTest : public ApiClientTest { };

// The elements are applied in turn to lists that were emptied first. Counts 3 and 1 come from A,
// then 1 and 2 from B, which leaves 1, 2, 3 with B's record at 1. The event id and invite count
// are those of the last element.
TEST_F(InviteAnswerTest, PlayerDataMergesElementsAndKeepsInviters)
{
    FriendInviteInfo& info = *state.getFriendInviteInfo();
    InvitedMeData inviter;
    inviter.playerId = "IN";
    info.setInvitedMeData(inviter);
    // No element of the answer has count 9, so its absence afterwards shows that old records are
    // dropped before the merge.
    info.setInvitePlayerData(invited(9, "stale"));
    const auto answer = apitest::parseJson(R"({"inviteDataList":[
        {"eventId":"A","inviteCount":2,"invitePlayerList":[
            {"playerId":"p3","playerName":"c","pictureId":1,"titleId":0,"friendStatus":1,"commodityId":1,
             "paramId":0,"amount":5,"inviteCount":3},
            {"playerId":"p1","playerName":"a","pictureId":1,"pictureIdFlg":2,"titleId":0,"friendStatus":3,
             "commodityId":1,"paramId":0,"amount":5,"inviteCount":1}],
         "achievementRewardList":[{"inviteCount":3,"commodityId":1,"paramId":0,"amount":50}]},
        {"eventId":"B","inviteCount":5,"invitePlayerList":[
            {"playerId":"p1b","playerName":"b","pictureId":1,"titleId":0,"friendStatus":4,"commodityId":1,
             "paramId":0,"amount":5,"inviteCount":1},
            {"playerId":"p2","playerName":"b","pictureId":1,"titleId":0,"friendStatus":4,"commodityId":1,
             "paramId":0,"amount":5,"inviteCount":2}],
         "achievementRewardList":[]}]})");
    ASSERT_TRUE(HttpInfo::receiveInviteDataListData(*answer));
    EXPECT_EQ(info.getEventId(), "B");
    EXPECT_EQ(info.getInviteCount(), 5);
    EXPECT_EQ(counts(info), (std::vector<int32_t> { 1, 2, 3 }));
    EXPECT_EQ(info.getInvitePlayerData(1)->playerId, "p1b");
    // The first element's record for count 1 had flag 2 and the second one's lacks the member.
    // Reading 0 shows that an update replaces the whole record and does not keep old values for
    // absent members.
    EXPECT_EQ(info.getInvitePlayerData(1)->pictureIdFlg, 0);
    // B's empty reward list leaves A's reward in place, because the lists are emptied once per
    // answer and not once per element.
    EXPECT_EQ(info.getAchievementRewardData(3)->amount, 50);
    EXPECT_NE(info.getInvitedMeData("IN"), nullptr);

    // Absent list: both lists empty, id and count kept.
    ASSERT_TRUE(HttpInfo::receiveInviteDataListData(*apitest::parseJson("{}")));
    EXPECT_TRUE(info.getInvitePlayerList().empty());
    EXPECT_TRUE(info.getAchievementRewardList().empty());
    EXPECT_EQ(info.getEventId(), "B");
    // A malformed element is refused and changes nothing.
    info.setInvitePlayerData(invited(1, "kept"));
    // The invite count is text here. The kept player and the old id both survive, so the elements
    // have to be checked before the lists are emptied.
    EXPECT_FALSE(HttpInfo::receiveInviteDataListData(
        *apitest::parseJson(R"({"inviteDataList":[{"eventId":"C","inviteCount":"x"}]})")));
    EXPECT_EQ(info.getInvitePlayerList().size(), 1u);
    EXPECT_EQ(info.getEventId(), "B");
}

} // namespace
