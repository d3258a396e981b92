// The gacha holder: what a lineup answer leaves, which gachas are open and how they are styled,
// the box and spotlight progress, and the lineup's fetch time.
#include "tests/game/api/ApiClientFixture.h"

#include "engine/core/CCClock.h"
#include "game/api/GachaInfo.h"
#include "game/api/HttpInfoPlayerLists.h"
#include "game/api/PlayerData.h"
#include "game/master/BoxGachaLineupMast.h"
#include "game/master/GachaMast.h"

namespace {

using apiclient::ApiClientTest;

// Checks the GachaInfo held by the client state, either filled directly through the helpers below
// or fed by a canned answer: answerWith prepares it, a request is made, settle lets it finish, and
// the getters are read. Whether a gacha is open depends on the engine clock, so put dates its
// entries relative to now(). Master rows have to be in place before an answer is handled, because
// the lineup is ordered by their type.
class GachaInfoTest : public ApiClientTest {
protected:
    // Bound to the object the requests and the player data reader also write to, so a test sees
    // their effect without fetching the holder again.
    GachaInfo& gacha = *state.getGachaInfo();

    // The boundary cases rely on this clock reading the same in put and in the later check: one
    // millisecond on, the case -1..1 would have reached its end and be closed.
    int64_t now() const { return engine::Clock::getInstance()->systemMilliseconds(); }

    void master(int32_t gachaId, int32_t type)
    {
        auto* row = new GachaMast();
        row->gachaId = gachaId;
        row->gachaType = type;
        gacha.gachaMastMap.add(row);
    }
    // A lineup entry of any type, open from begin to end (ms relative to now).
    void put(int32_t gachaId, int32_t type, int64_t begin = -1000, int64_t end = 1000)
    {
        // addAnyLineupData also takes types that the lineup answer drops, such as 3, which the
        // event gacha tests need.
        auto data = std::make_unique<GachaLineupData>();
        data->gachaId = gachaId;
        data->gachaType = type;
        data->beginDate = static_cast<uint64_t>(now() + begin);
        data->endDate = static_cast<uint64_t>(now() + end);
        gacha.addAnyLineupData(std::move(data));
    }
    // One master row of a box: order names the slot and quroId the character in it.
    // initBoxGachaPlayerData later turns such rows into player slots.
    void boxRow(int32_t gachaId, int32_t order, int32_t quroId)
    {
        auto* row = new BoxGachaLineupMast();
        row->setData(gachaId, order, quroId);
        gacha.boxGachaLineupMastMap.add(row);
    }
};

TEST_F(GachaInfoTest, ALineupAnswerKeepsCharacterGachasInPassOrderWithSortedRows)
{
    // Gacha 7 is type 4 here but type 1 in the answer, where it also comes after 6, so its place
    // at the front follows neither the answer's order nor its type.
    master(5, 3);
    master(6, 1);
    master(7, 4);
    answerWith("/commodity/getGachaLineup",
        R"({"commResult":0,"systemResultCode":0,"lineupList":[)"
        R"({"gachaId":5,"gachaType":3,"beginDate":1,"endDate":2},)"
        R"({"gachaId":6,"gachaType":1,"beginDate":1,"endDate":2,"expirationDate":-1,"lineup":[)"
        R"({"quroId":30,"badgeFlg":0},{"quroId":10,"badgeFlg":2},{"quroId":20,"badgeFlg":1},{"quroId":5}]},)"
        R"({"gachaId":7,"gachaType":1,"beginDate":1,"endDate":2,"expirationDate":9}]})");
    bool done = false;
    gacha.reqGetGachaLineup([&] { done = true; });
    // The callback has run by the time settle returns, so done is checked here, before the lineup
    // is read.
    settle();
    ASSERT_TRUE(done);
    // Master type 4 goes before type 1; the answer's type 3 is dropped.
    EXPECT_EQ(gacha.getLineupGachaIds(), (std::vector<int32_t> { 7, 6 }));
    const GachaLineupData* six = gacha.findLineupData(6);
    ASSERT_NE(six, nullptr);
    // The answer's -1 is stored as 0, whereas the positive 9 of gacha 7 is kept.
    EXPECT_EQ(six->expirationDate, 0);
    EXPECT_EQ(gacha.findLineupData(7)->expirationDate, 9);
    std::vector<std::pair<int32_t, int32_t>> rows;
    for (const auto& row : six->entries)
        rows.emplace_back(row->badgeFlg, row->quroId);
    // Sorted by badge descending, then by character ascending: 10 and 20 lead with badges 2 and 1.
    // Character 5 has no badgeFlg in the answer, counts as 0 and so goes before 30.
    EXPECT_EQ(rows, (std::vector<std::pair<int32_t, int32_t>> { { 2, 10 }, { 1, 20 }, { 0, 5 }, { 0, 30 } }));
    EXPECT_EQ(gacha.getLineupCount(6), 4);
    EXPECT_EQ(gacha.getLineupCount(5), 0);
    EXPECT_EQ(gacha.findLineupMast(6, 20)->badgeFlg, 1);
    // Null both for a character outside the lineup and for a gacha that is not there.
    EXPECT_EQ(gacha.findLineupMast(6, 99), nullptr);
    EXPECT_EQ(gacha.findLineupMast(8, 20), nullptr);
    // The answer's server time is the lineup's fetch time.
    EXPECT_EQ(gacha.getLineupTime(), now());
}

TEST_F(GachaInfoTest, AFailedLineupRequestNeitherStampsNorCallsBack)
{
    // commResult is 0 as in the successful answer; the non-zero systemResultCode is what makes
    // this one fail.
    answerWith("/commodity/getGachaLineup", R"({"commResult":0,"systemResultCode":10001})");
    bool done = false;
    // A marker to compare with: still 5 afterwards means that the failed answer did not stamp its
    // own time.
    gacha.setLineupTime(5);
    gacha.reqGetGachaLineup([&] { done = true; });
    settle();
    EXPECT_FALSE(done);
    EXPECT_EQ(gacha.getLineupTime(), 5);
}

TEST_F(GachaInfoTest, OpenMeansStrictlyInsideBothDates)
{
    struct Case {
        int64_t begin, end;
        bool open;
    };
    // Both ends are exclusive: with begin 0 the gacha starts at this very millisecond and is still
    // closed, and with end 0 it is closed already.
    const Case cases[] = { { -1, 1, true }, { 0, 1, false }, { -1, 0, false }, { 1, 2, false }, { -2, -1, false } };
    for (const Case& c : cases) {
        // The cases share id 1, so the previous entry has to go before the next lookup.
        gacha.clearLineup();
        put(1, 1, c.begin, c.end);
        EXPECT_EQ(gacha.isGachaOpen(1), c.open) << c.begin << ".." << c.end;
        EXPECT_EQ(gacha.isGachaOpenOrNone(1), c.open);
    }
    // Id 0 stands for no gacha: it is not open, yet it passes the OrNone check, while the unknown
    // id 2 does not.
    EXPECT_FALSE(gacha.isGachaOpen(0));
    EXPECT_TRUE(gacha.isGachaOpenOrNone(0));
    EXPECT_FALSE(gacha.isGachaOpenOrNone(2));
}

TEST_F(GachaInfoTest, TheGachaOfATypeIsTheOpenOneThatBeganLast)
{
    put(1, 4, -500);
    // 2 and 3 began at the same time; the tie goes to 2, which was added first and has the lower
    // id.
    put(2, 4, -200);
    put(3, 4, -200);
    put(4, 4, -100, 0); // closed, though it began last
    EXPECT_EQ(gacha.getGachaIdByType(4), 2);
    EXPECT_TRUE(gacha.hasBeginnerGacha());
    EXPECT_EQ(gacha.getGachaIdByType(6), -1);
    // Event gachas go by id, the greatest first, whatever their begin dates.
    put(10, 3, -100);
    put(20, 3, -900);
    EXPECT_EQ(gacha.getGachaIdByType(3), 20);
    // The argument is a position among the open event gachas by descending id, so 0 would be 20
    // and 1 is 10. A position past the end or below 0 gives -1.
    EXPECT_EQ(gacha.getOpenEventGachaId(1), 10);
    EXPECT_EQ(gacha.getOpenEventGachaId(2), -1);
    EXPECT_EQ(gacha.getOpenEventGachaId(-1), -1);
}

TEST_F(GachaInfoTest, EventAndSpotlightStylesFollowDescendingIds)
{
    EXPECT_EQ(gacha.getSpotlightGachaStyle(30), 5);
    for (int32_t id : { 7, 9, 12, 20 })
        put(id, 3);
    put(15, 3, 10, 20); // not open yet
    struct Case {
        int32_t gachaId, style;
    };
    // Styles run 1, 2, 3 and start over down the descending ids, so 20, 12, 9 and 7 give 1, 2, 3,
    // 1. A gacha that is unknown or not open gets 0 and takes no place in the count; otherwise 15
    // would push 12 on to style 3.
    for (const Case& c : { Case { 20, 1 }, Case { 12, 2 }, Case { 9, 3 }, Case { 7, 1 }, Case { 15, 0 }, Case { 1, 0 } })
        EXPECT_EQ(gacha.getEventGachaStyle(c.gachaId), c.style) << c.gachaId;

    put(30, 5);
    EXPECT_EQ(gacha.getSpotlightGachaStyle(30), 6);
    // An id outside the list gets the style of the last open one. The spotlight expectations fit 5
    // + n % 3, where n is how many ids are stepped through in descending order up to the match: 40
    // gives n = 1 and style 6, while 30 as the third gives 5 + 0.
    EXPECT_EQ(gacha.getSpotlightGachaStyle(99), 6);
    put(40, 5);
    for (const Case& c : { Case { 40, 6 }, Case { 30, 7 }, Case { 99, 7 } })
        EXPECT_EQ(gacha.getSpotlightGachaStyle(c.gachaId), c.style) << c.gachaId;
    put(35, 5);
    for (const Case& c : { Case { 40, 6 }, Case { 35, 7 }, Case { 30, 5 }, Case { 99, 5 } })
        EXPECT_EQ(gacha.getSpotlightGachaStyle(c.gachaId), c.style) << c.gachaId;
}

TEST_F(GachaInfoTest, BoxSlotsAreSeededUpdatedAndCounted)
{
    boxRow(40, 1, 100);
    boxRow(40, 2, 200);
    boxRow(40, 3, 300);
    EXPECT_EQ(gacha.getBoxGachaQuroId(40, 2), 200);
    EXPECT_EQ(gacha.getBoxGachaQuroId(40, 9), -1);
    EXPECT_EQ(gacha.getBoxGachaQuroId(41, 1), -1);

    // A value no count could produce, so finding it again shows that the outs were not written.
    int32_t remaining = -7, total = -7;
    gacha.getBoxGachaCounts(remaining, total);
    EXPECT_EQ(remaining, -7); // no current box: the outs stay
    EXPECT_EQ(gacha.getCurrentBoxGachaId(), -1);
    EXPECT_FALSE(gacha.hasBoxGachaRemaining());

    gacha.initBoxGachaPlayerData(41); // no lineup rows: nothing
    EXPECT_TRUE(gacha.getBoxGachaPlayerDataList(41).empty());
    // Seeds one slot for each of the three lineup rows. Order 5 below has no row and adds a
    // fourth, hence the size 4.
    gacha.initBoxGachaPlayerData(40);
    gacha.setBoxGachaPlayerData(40, 500, 5, 1);
    gacha.setBoxGachaPlayerData(40, 501, 5, 0); // the same order twice: one entry, the second values
    ASSERT_EQ(gacha.getBoxGachaPlayerDataList(40).size(), 4u);
    EXPECT_EQ(gacha.findBoxGachaPlayerData(40, 5)->quroId, 501);
    EXPECT_EQ(gacha.findBoxGachaPlayerData(40, 7), nullptr);

    // An update takes effect when gacha, character and order match one entry; status 1 marks that
    // slot as drawn.
    gacha.updateBoxGachaStatus(40, 200, 2, 1);
    gacha.updateBoxGachaStatus(40, 999, 3, 1); // another character in that slot: unchanged
    gacha.updateBoxGachaStatus(40, 501, 5, 1);
    // The counts read the current box, so it has to be chosen first. Slots 2 and 5 are drawn by
    // now, which leaves 1 and 3: 2 of 4.
    gacha.setCurrentBoxGachaId(40);
    gacha.getBoxGachaCounts(remaining, total);
    EXPECT_EQ(total, 4);
    EXPECT_EQ(remaining, 2);
    EXPECT_TRUE(gacha.hasBoxGachaRemaining());
    gacha.updateBoxGachaStatus(40, 100, 1, 1);
    // Status 2 takes a slot out of the remaining ones just as status 1 does.
    gacha.updateBoxGachaStatus(40, 300, 3, 2);
    EXPECT_FALSE(gacha.hasBoxGachaRemaining());

    gacha.setBoxGachaBonusReward(512, 0, 30);
    EXPECT_EQ(gacha.getBoxBonusCommodityId(), 512);
    gacha.clearBoxGachaBonusReward();
    EXPECT_EQ(gacha.getBoxBonusCommodityId(), 0);
    EXPECT_EQ(gacha.getBoxBonusAmount(), 0);
}

TEST_F(GachaInfoTest, SpotlightUndrawnListsKeepListOrder)
{
    // The arguments are gacha, character, number and status. Characters 3, 1, 2 hold the numbers
    // 1, 2, 3, so a lookup that confused the two would show below.
    gacha.setSpotlightGachaPlayerData(30, 3, 1, 0);
    gacha.setSpotlightGachaPlayerData(30, 1, 2, 1);
    gacha.setSpotlightGachaPlayerData(30, 2, 3, 0);
    // Character 3 becomes drawn and 1 was drawn from the start, which leaves 2. The next update
    // misses because number 3 belongs to character 2.
    gacha.updateSpotlightStatus(30, 3, 1, 1);
    gacha.updateSpotlightStatus(30, 9, 3, 1); // wrong character: unchanged
    std::vector<int32_t> undrawn;
    for (const SpotlightGachaPlayerData& entry : gacha.getSpotlightUndrawnList(30))
        undrawn.push_back(entry.quroId);
    EXPECT_EQ(undrawn, (std::vector<int32_t> { 2 }));
    EXPECT_EQ(gacha.countSpotlightUndrawn(30), 1);
    EXPECT_EQ(gacha.countSpotlightUndrawn(31), 0);
    // Found by character, not by number: character 1 has number 2, whereas the entry with number 1
    // is character 3.
    EXPECT_EQ(gacha.findSpotlightGachaPlayerData(30, 1)->number, 2);
    EXPECT_EQ(gacha.findSpotlightGachaPlayerData(30, 7), nullptr);
}

TEST_F(GachaInfoTest, OwnedLineupCountAsksThePlayersCharacters)
{
    auto data = std::make_unique<GachaLineupData>();
    GachaLineupMast a, b, c;
    a.quroId = 1;
    b.quroId = 2;
    c.quroId = 3;
    data->setData(9, 1, 1, 2, -3, { &a, &b, &c });
    EXPECT_EQ(data->expirationDate, 0);
    gacha.addLineupData(std::move(data));
    // The player gets character 2 but neither 1 nor 3, so one of the three entries counts as
    // owned.
    state.getPlayerData()->setPlayerQuro(2, 1, 1, 0, false, 0, 0);
    EXPECT_EQ(gacha.getOwnedLineupCount(9), 1);
    EXPECT_EQ(gacha.getOwnedLineupCount(8), 0);
}

TEST_F(GachaInfoTest, PlayerDataReplacesTheBoxSlotsAndAMalformedListChangesNothing)
{
    // A slot of a box the answer does not name. It has to vanish, since the list replaces the
    // whole set instead of merging into it.
    gacha.setBoxGachaPlayerData(77, 1, 1, 0);
    rapidjson::Document answer;
    answer.Parse(R"({"boxGachaPlayerDataList":[{"gachaId":40,"lineupList":[)"
                 R"({"quroId":8,"order":1,"status":0},{"quroId":9,"order":2,"status":1},{"quroId":7,"order":1,"status":1}]}]})");
    // Reading takes two steps: this call checks the JSON and returns a Reader, and calling the
    // Reader applies the data. A Reader that tests false reports a malformed list.
    playerlists::Reader read = playerlists::readBoxGachaPlayerData(answer);
    ASSERT_TRUE(read);
    read();
    EXPECT_TRUE(gacha.getBoxGachaPlayerDataList(77).empty());
    // Order 1 comes twice, with character 8 and then 7. The later row wins, so three rows make two
    // slots.
    ASSERT_EQ(gacha.getBoxGachaPlayerDataList(40).size(), 2u);
    EXPECT_EQ(gacha.findBoxGachaPlayerData(40, 1)->quroId, 7);

    rapidjson::Document broken;
    // The row lacks order and status, which is enough to reject the list.
    broken.Parse(R"({"boxGachaPlayerDataList":[{"gachaId":40,"lineupList":[{"quroId":8}]}]})");
    EXPECT_FALSE(playerlists::readBoxGachaPlayerData(broken));
    rapidjson::Document absent;
    absent.Parse("{}");
    // A missing list is no error: the Reader is valid, and calling it leaves the two slots as they
    // were.
    playerlists::Reader none = playerlists::readBoxGachaPlayerData(absent);
    ASSERT_TRUE(none);
    none();
    EXPECT_EQ(gacha.getBoxGachaPlayerDataList(40).size(), 2u);
}

} // namespace
