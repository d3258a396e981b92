// The gift box: the list (newest first, trimmed to 999 and saved only then, badge cleared), every
// receipt rule and outcome as a table, the bulk refusals and malformed requests.
#include "game/server/records/PlayerDataFile.h"
#include "tests/game/server/LogicFixtures.h"

#include <filesystem>
#include <functional>

using serverfixtures::kWednesdayNoon;
using serverfixtures::memberNames;

namespace {

// The record dates compared with this are in milliseconds, while kWednesdayNoon counts seconds.
constexpr std::int64_t kGiftNowMs = kWednesdayNoon * 1000;

// The fixture builds gifts and the records their receipt depends on directly in the database, then
// sends requests and compares the answer, the records and the bytes of the save file. A test that
// needs a clean start for each pass calls SetUp again itself.
class GiftboxHandlersTest : public serverfixtures::ServerLogicTest {
public:
    // The case table's steps reach these through the fixture.
    using ServerLogicTest::db;
    using ServerLogicTest::player;

    void SetUp() override
    {
        // Only these ids are known to the master data. The cases for unknown items use ids left
        // out here: character 77, title 41 and picture 2002.
        loadTables(R"("MastQuro":[{"quroId":5,"maxLv":30,"maxSkillLv":5},{"quroId":6,"maxLv":30,"maxSkillLv":5}],)"
                   R"("MastTitle":[{"titleId":40,"type":30,"target":1}],)"
                   R"("MastProfilePicture":[{"pictureId":2001,"type":10}])");
        makePlayer();
        // Emptied so that the gifts a test adds are the only ones, and their seqs cannot meet an
        // existing one.
        db().playerGiftboxList.clear();
        server->savePlayerData(_now);
    }

    // Which field names the item depends on the gift: a character or picture gift carries its id
    // in quroId, a title or key gift in mapId. The returned reference is good until that gift
    // leaves the box, because the list holds pointers and may grow without moving the gift.
    ServerPlayerGiftboxEntity& addGift(std::int64_t seq, std::int32_t commodityId, std::int32_t number,
        std::int32_t type = 1, std::int32_t quroId = 0, std::int32_t mapId = 0, const char* sender = "PL_1")
    {
        auto gift = std::make_unique<ServerPlayerGiftboxEntity>();
        gift->giftboxSeq = seq;
        gift->playerId = "PL_1";
        gift->commodityId = commodityId;
        gift->number = number;
        gift->type = type;
        gift->quroId = quroId;
        gift->mapId = mapId;
        gift->sendPlayerId = sender;
        // A higher seq means an older gift: seq 1 arrived one second ago and seq 999 came 999
        // seconds ago. The order checks of the list rely on this.
        gift->receiveDate = static_cast<std::uint64_t>(kGiftNowMs - seq * 1000);
        db().playerGiftboxList.push_back(std::move(gift));
        return *db().playerGiftboxList.back();
    }

    // Looks at the records in memory, not at the save file, so a receipt counts as soon as the
    // handler has removed the gift.
    bool hasGift(std::int64_t seq)
    {
        for (const auto& gift : db().playerGiftboxList)
            if (gift->giftboxSeq == seq)
                return true;
        return false;
    }

    // Replaces a dinner record that is already there, so the ticket count is exactly the one
    // given.
    void addDinner(std::int32_t tickets)
    {
        db().playerDinnerInfo = std::make_unique<ServerPlayerDinnerInfoEntity>();
        db().playerDinnerInfo->playerId = "PL_1";
        db().playerDinnerInfo->dinnerTicketCount = tickets;
    }

    void addQuro(std::int32_t quroId, std::int32_t level)
    {
        auto quro = std::make_unique<ServerPlayerQuroEntity>();
        quro->playerId = "PL_1";
        quro->quroId = quroId;
        quro->level = level;
        // Skill 1 is below the maxSkillLv of 5, which leaves a skill item something to raise.
        quro->skillLevel = 1;
        db().playerQuroList.push_back(std::move(quro));
    }
};

TEST_F(GiftboxHandlersTest, ListNewestFirstTrimmedTo999AndBadgeCleared)
{
    // The two counts stand on either side of the trim: 999 gifts all stay, while with 1000 the one
    // with seq 1000 has to go.
    for (int count : { 999, 1000 }) {
        db().playerGiftboxList.clear();
        for (int i = 0; i < count; ++i)
            addGift(count - i, 101, 1); // oldest first in the list
        server->savePlayerData(_now - 10);
        // The bytes are taken after the setup's own save, so a later difference comes from the
        // request.
        const std::string saved = saveFileBytes();
        const rapidjson::Document answer = ask("/giftbox/getGiftBoxList", R"(,"langId":1)");
        ASSERT_EQ(answer["systemResultCode"].GetInt(), 0);
        const rapidjson::Value& list = answer["giftList"];
        ASSERT_EQ(list.Size(), 999u) << count;
        EXPECT_EQ(list[0]["giftboxSeq"].GetInt64(), 1) << "newest first";
        EXPECT_EQ(list[998]["giftboxSeq"].GetInt64(), 999) << "the oldest beyond 999 are gone";
        EXPECT_EQ(db().playerGiftboxList.size(), 999u);
        // Only the trimmed pass may write the file. With 999 gifts the badge records still change
        // in memory, as the next two checks show, but that alone causes no save.
        EXPECT_EQ(saveFileBytes() != saved, count == 1000) << count;
        EXPECT_EQ(db().playerBadgeCheckInfo->lastCheckGiftDate, static_cast<std::uint64_t>(kGiftNowMs));
        EXPECT_EQ(db().playerGiftBadgeInfo->count, 0);
    }
    // The names are compared as a list, so their order in the answer is fixed as well.
    EXPECT_EQ(memberNames(ask("/giftbox/getGiftBoxList")["giftList"][0]),
        (std::vector<std::string> { "giftboxSeq", "type", "quroId", "mapId", "sendPlayerId", "displayName", "pictureId",
            "pictureIdFlg", "titleId", "commodityId", "paramId", "number", "receiveDate", "limitDate",
            "giftboxMessage" }));
}

// One row of the receipt table: what the player has, the gift in the box, what the request adds,
// and the expected outcome.
struct ReceiptCase {
    const char* name;
    std::function<void(GiftboxHandlersTest&)> prepare;
    std::function<void(GiftboxHandlersTest&)> gift; // adds gift seq 1
    // Appended straight after the seq list, so text here has to begin with a comma.
    const char* members; // extra request members
    // With 0, an entry code or -1 the request itself succeeds with result 0; -1 means that both
    // lists come back empty. A refusal fails the whole request and carries no lists.
    int code; // 0 receipt, >0 error entry code, -1 neither, 10009/10301 refused
    // In this table the gift leaves the box only with code 0; an error entry, a silent skip and a
    // refusal all keep it for another try.
    bool kept;
};

TEST_F(GiftboxHandlersTest, EveryReceiptRuleAndOutcome)
{
    using T = GiftboxHandlersTest;
    auto none = [](T&) {};
    // The caps are tried on both sides and a gift is never received in part: 10 + 5 clover fits
    // while 99995 + 5 = 100000 does not, and 3 + 2 = 5 dinner tickets fit while 3 + 3 = 6 do not.
    const ReceiptCase cases[] = {
        { "clover within the cap", [](T& t) { t.player().clover = 10; }, [](T& t) { t.addGift(1, 101, 5); }, "", 0,
            false },
        { "clover over the cap", [](T& t) { t.player().clover = 99995; }, [](T& t) { t.addGift(1, 101, 5); }, "", 26,
            true },
        { "dinner tickets to 5", [](T& t) { t.addDinner(3); }, [](T& t) { t.addGift(1, 6000, 2); }, "", 0, false },
        { "dinner tickets to 6", [](T& t) { t.addDinner(3); }, [](T& t) { t.addGift(1, 6000, 3); }, "", 26, true },
        { "dinner tickets without dinner", [](T& t) { t.db().playerDinnerInfo = nullptr; },
            [](T& t) { t.addGift(1, 6000, 1); }, "", 35, true },
        { "dinner tickets while unlimited runs",
            [](T& t) {
                // No tickets are held, so the cap on them cannot be what stops this gift.
                t.addDinner(0);
                t.db().playerDinnerUnlimitedDinnerTicketInfo
                    = std::make_unique<ServerPlayerDinnerUnlimitedDinnerTicketInfoEntity>();
                // An end time equal to now still counts as running.
                t.db().playerDinnerUnlimitedDinnerTicketInfo->unlimitedDinnerTicketEndTime = kGiftNowMs;
            },
            [](T& t) { t.addGift(1, 6000, 1); }, "", 36, true },
        { "unlimited tickets started", [](T& t) { t.addDinner(0); }, [](T& t) { t.addGift(1, 6011, 1); }, "", 0,
            false },
        { "unlimited tickets refused while running",
            [](T& t) {
                t.addDinner(0);
                t.db().playerDinnerUnlimitedDinnerTicketInfo
                    = std::make_unique<ServerPlayerDinnerUnlimitedDinnerTicketInfoEntity>();
                // Five milliseconds remain, and that is enough to refuse a second unlimited gift;
                // the times are not added together.
                t.db().playerDinnerUnlimitedDinnerTicketInfo->unlimitedDinnerTicketEndTime = kGiftNowMs + 5;
            },
            [](T& t) { t.addGift(1, 6010, 1); }, "", 36, true },
        { "character before tutorial and stage 8", [](T& t) { t.player().progressStageId = 7; },
            [](T& t) { t.addGift(1, 801, 1, 1, 5); }, "", 27, true },
        { "character at stage 8", [](T& t) { t.player().progressStageId = 8; },
            [](T& t) { t.addGift(1, 801, 1, 1, 5); }, "", 0, false },
        { "character unknown to the master data", [](T& t) { t.player().progressStageId = 8; },
            [](T& t) { t.addGift(1, 801, 1, 1, 77); }, "", 27, true },
        { "key sent by another player", none, [](T& t) { t.addGift(1, 701, 1, 1, 0, 4, "SOMEONE"); }, "", 0, false },
        { "nothing to apply", none, [](T& t) { t.addGift(1, 503, 40, 13); }, "", 0, false },
        { "title", none, [](T& t) { t.addGift(1, 1501, 1, 1, 0, 40); }, "", 0, false },
        { "title id 0", none, [](T& t) { t.addGift(1, 1501, 1, 1, 0, 0); }, "", 10009, true },
        { "title unknown", none, [](T& t) { t.addGift(1, 1501, 1, 1, 0, 41); }, "", -1, true },
        { "picture", none, [](T& t) { t.addGift(1, 1502, 1, 1, 2001); }, "", 0, false },
        { "picture unknown", none, [](T& t) { t.addGift(1, 1502, 1, 1, 2002); }, "", -1, true },
        { "level item", [](T& t) { t.addQuro(5, 3); }, [](T& t) { t.addGift(1, 631, 1); }, R"(,"paramId":5)", 0,
            false },
        { "level item without target", [](T& t) { t.addQuro(5, 3); }, [](T& t) { t.addGift(1, 631, 1); }, "", 10009,
            true },
        { "level item for an unowned one", none, [](T& t) { t.addGift(1, 632, 1); }, R"(,"paramId":6)", -1, true },
        { "skill item", [](T& t) { t.addQuro(6, 3); }, [](T& t) { t.addGift(1, 621, 1); }, R"(,"paramId":6)", 0,
            false },
        { "skill item for an unowned one", none, [](T& t) { t.addGift(1, 621, 1); }, R"(,"paramId":6)", 10009, true },
        { "unknown commodity", none, [](T& t) { t.addGift(1, 9999, 1); }, "", -1, true },
    };
    for (const ReceiptCase& c : cases) {
        // A fresh player and box for each row, so that records made by an earlier receipt cannot
        // decide a later one.
        SetUp();
        c.prepare(*this);
        c.gift(*this);
        // Saved with the row's state in place, so an untouched file can be recognised after a
        // refusal.
        server->savePlayerData(_now);
        const std::string saved = saveFileBytes();
        const std::int32_t coins = player().coin;
        const rapidjson::Document answer = ask("/giftbox/getGift", std::string(R"(,"giftSeqList":[1])") + c.members);
        const int result = answer["systemResultCode"].GetInt();
        EXPECT_EQ(hasGift(1), c.kept) << c.name;
        if (c.code == 10009 || c.code == 10301) {
            EXPECT_EQ(result, c.code) << c.name;
            EXPECT_FALSE(answer.HasMember("giftList")) << c.name;
            EXPECT_EQ(saveFileBytes(), saved) << c.name;
            continue;
        }
        ASSERT_EQ(result, 0) << c.name;
        const rapidjson::Value& receipts = answer["giftList"];
        const rapidjson::Value& errors = answer["giftErrorList"];
        EXPECT_EQ(receipts.Size(), c.code == 0 ? 1u : 0u) << c.name;
        EXPECT_EQ(errors.Size(), c.code > 0 ? 1u : 0u) << c.name;
        // The size is tested again because a failed EXPECT goes on, and indexing an empty list
        // would then end the run.
        if (c.code > 0 && errors.Size() == 1) {
            EXPECT_EQ(errors[0]["errorCode"].GetInt(), c.code) << c.name;
        }
        // No row gives coins, so a change here would mean that a gift was booked to the wrong
        // balance.
        EXPECT_EQ(player().coin, coins) << c.name;
    }
}

TEST_F(GiftboxHandlersTest, ReceiptDetails)
{
    // The unlimited ticket gifts below need a dinner record; without one, tickets end in error 35.
    addDinner(0);
    player().progressStageId = 8;
    addGift(1, 801, 1, 1, 5);
    EXPECT_EQ(memberNames(ask("/giftbox/getGift", R"(,"giftSeqList":[1])")["giftList"][0]),
        (std::vector<std::string> { "giftboxSeq", "commodityId", "number", "quro", "paramId" }));
    EXPECT_EQ(db().playerQuroList.back()->quroId, 5);

    addGift(2, 503, 40, 13);
    addGift(3, 6010, 1);
    rapidjson::Document answer = ask("/giftbox/getGift", R"(,"giftSeqList":[2])");
    // With type 13 nothing is applied and the receipt says 0 instead of 40. The same commodity
    // with type 1 adds gacha points, as the last step of this test shows.
    EXPECT_EQ(answer["giftList"][0]["number"].GetInt(), 0);
    answer = ask("/giftbox/getGift", R"(,"giftSeqList":[3])");
    // 1800000 ms is 30 minutes for commodity 6010; 6011 below gives 60.
    EXPECT_EQ(answer["unlimitedDinnerTicketEndTime"].GetInt64(), kGiftNowMs + 1800000);
    // The period just started would make the next gift fail with error 36.
    db().playerDinnerUnlimitedDinnerTicketInfo = nullptr;
    addGift(5, 6011, 1);
    answer = ask("/giftbox/getGift", R"(,"giftSeqList":[5])");
    EXPECT_EQ(answer["unlimitedDinnerTicketEndTime"].GetInt64(), kGiftNowMs + 3600000);
    EXPECT_EQ(db().playerDinnerUnlimitedDinnerTicketInfo->playerId, "PL_1") << "a new record takes the dinner's id";
    EXPECT_EQ(answer["quroActivityId"].GetInt(), 999999);

    // A key from the player itself opens the key, alone; in a bulk it waits.
    addGift(4, 701, 2, 1, 0, 4, "PL_1");
    addGift(6, 503, 1);
    answer = ask("/giftbox/getGift", R"(,"giftSeqList":[4,6])");
    EXPECT_EQ(answer["giftList"].Size(), 1u);
    // The bulk request is not refused for the key: gift 6 is received and the key simply stays in
    // the box.
    EXPECT_TRUE(hasGift(4));
    answer = ask("/giftbox/getGift", R"(,"giftSeqList":[4])");
    // paramId repeats the map id stored in the gift.
    EXPECT_EQ(answer["giftList"][0]["paramId"].GetInt(), 4);
    EXPECT_FALSE(db().playerMapUnlockKeyList.empty());

    // The same seq twice is received once.
    addGift(7, 503, 3);
    const std::int32_t points = player().gachaPoint;
    answer = ask("/giftbox/getGift", R"(,"giftSeqList":[7,7])");
    EXPECT_EQ(answer["giftList"].Size(), 1u);
    // Three points are added, not six.
    EXPECT_EQ(player().gachaPoint, points + 3);
}

TEST_F(GiftboxHandlersTest, BulkAndMalformedRequestsChangeNothing)
{
    addQuro(5, 3);
    addGift(1, 101, 5);
    // Each of these commodities must be received alone. Beside another gift it has the whole
    // request refused with 10301, even when a target is given in paramId.
    for (int alone : { 621, 631, 632, 633, 801, 1502, 6010, 6011 }) {
        SetUp();
        addQuro(5, 3);
        addGift(1, 101, 5);
        addGift(2, alone, 1, 1, 5);
        server->savePlayerData(_now);
        const std::string saved = saveFileBytes();
        const std::int32_t clover = player().clover;
        const rapidjson::Document answer = ask("/giftbox/getGift", R"(,"giftSeqList":[1,2],"paramId":5)");
        EXPECT_EQ(answer["systemResultCode"].GetInt(), 10301) << alone;
        // Gift 1 comes first in the list and could be received by itself, so unchanged clover
        // shows that the refusal comes before the first gift is applied.
        EXPECT_EQ(player().clover, clover) << alone;
        EXPECT_TRUE(hasGift(1) && hasGift(2)) << alone;
        EXPECT_EQ(saveFileBytes(), saved) << alone;
    }
    std::string tooLong = R"(,"giftSeqList":[)";
    // A thousand entries are too many, although all of them name the same gift.
    for (int i = 0; i < 1000; ++i)
        tooLong += (i ? ",1" : "1");
    tooLong += "]";
    // In order: the list missing, not an array, a text entry, a fraction, a null after a good seq,
    // and too many entries. One bad entry is enough to refuse the good ones with it.
    for (const std::string& members :
        { std::string(), std::string(R"(,"giftSeqList":1)"), std::string(R"(,"giftSeqList":["1"])"),
            std::string(R"(,"giftSeqList":[1.5])"), std::string(R"(,"giftSeqList":[1,null])"), tooLong }) {
        // The text is cut so that a failure does not print all thousand entries.
        EXPECT_EQ(ask("/giftbox/getGift", members)["systemResultCode"].GetInt(), 10009) << members.substr(0, 40);
        EXPECT_TRUE(hasGift(1));
    }
    // A bulk of plain gifts goes through.
    player().clover = 0;
    addGift(3, 503, 2);
    // Seq 99 is not in the box; it is passed over without a receipt and without failing the other
    // two.
    const rapidjson::Document answer = ask("/giftbox/getGift", R"(,"giftSeqList":[1,3,99])");
    EXPECT_EQ(answer["giftList"].Size(), 2u);
    EXPECT_FALSE(hasGift(1) || hasGift(3));
}

} // namespace
