// The character paths over small tables: level-ups paid with coin, the my-character list and
// the deck save.
#include "game/master/QuroMast.h"
#include "game/server/logic/QuroLogic.h"
#include "game/server/records/PlayerDataFile.h"
#include "tests/game/server/LogicFixtures.h"

namespace {

// Sends level-up, my-character and deck requests as one player and checks the result code, the
// answer and the in-memory database. SetUp gives "PL_1" characters 1 and 2 and 250 coins, then
// saves, so a test starts from the same state. Accepted requests come first in each handler test
// because they build the state that the refused ones run against. Refusals are proved by encoding
// the database before and after and comparing the texts.
class QuroHandlersTest : public serverfixtures::ServerLogicTest {
protected:
    void SetUp() override
    {
        // Characters 5 and 9 are in the master data but not owned, and 77 is in neither, so "not
        // owned" and "unknown" can be told apart. The cost of -1 at level 3 marks the end of the
        // levels.
        loadTables(R"("MastQuro":[{"quroId":1,"quroGrade":3},{"quroId":2,"quroGrade":3},{"quroId":5},{"quroId":9}],
            "MastQuroLevelupCost":[{"quroGrade":3,"level":1,"levelupCoin":100},{"quroGrade":3,"level":2,"levelupCoin":200},
                {"quroGrade":3,"level":3,"levelupCoin":-1}])");
        makePlayer();
        own(1);
        own(2);
        player().coin = 250;
        player().myQuroCount = 2;
        server->savePlayerData(_now);
    }

    void own(std::int32_t quroId)
    {
        auto row = std::make_unique<ServerPlayerQuroEntity>();
        row->playerId = "PL_1";
        row->quroId = quroId;
        row->level = 1;
        row->skillLevel = 1;
        row->myQuroIndex = -1;
        db().playerQuroList.push_back(std::move(row));
    }

    std::int32_t code(const std::string& path, const std::string& members)
    {
        return ask(path, members)["systemResultCode"].GetInt();
    }

    std::string databaseText() { return encodePlayerData(db(), 0); }
};

TEST_F(QuroHandlersTest, FirstLevelUpIsFreeThenCoinIsNeededUpToTheMaximum)
{
    // The first level-up takes nothing and reaches level 2. The second pays that level's row: 250
    // - 200 = 50, and reaches level 3.
    EXPECT_EQ(code("/quro/levelUpQuro", R"(,"quroId":1)"), 0);
    EXPECT_EQ(player().coin, 250);
    EXPECT_EQ(code("/quro/levelUpQuro", R"(,"quroId":1)"), 0);
    EXPECT_EQ(player().coin, 50);
    EXPECT_EQ(db().playerQuroList[0]->level, 3);
    const std::string arrived = databaseText();
    // (members, code)
    const std::pair<const char*, std::int32_t> cases[] = {
        { R"(,"quroId":1)", 10202 },
        { R"(,"quroId":2)", 10018 },
        { R"(,"quroId":5)", 10203 },
        { R"(,"quroId":77)", 10002 },
        { "", 10009 },
        { R"(,"quroId":"1")", 10009 },
    };
    // The free level-up belongs to the player, not to each character: character 2 is still at
    // level 1, yet it is asked for 100 with 50 left and gets 10018.
    for (const auto& [members, expected] : cases) {
        EXPECT_EQ(code("/quro/levelUpQuro", members), expected) << members;
        EXPECT_EQ(databaseText(), arrived) << members;
    }
}

TEST_F(QuroHandlersTest, MyCharacterListChecksLengthIdsAndOwnership)
{
    rapidjson::Document set = ask("/quro/setMyQuro", R"(,"myQuroIdList":[2,1])");
    ASSERT_EQ(set["systemResultCode"].GetInt(), 0);
    // The index is the position in the sent list, so [2,1] gives character 2 index 0 and character
    // 1 index 1. The rows themselves keep their order.
    EXPECT_EQ(db().playerQuroList[0]->myQuroIndex, 1);
    EXPECT_EQ(db().playerQuroList[1]->myQuroIndex, 0);
    EXPECT_EQ(db().playerMyQuroIdList, (std::vector<std::int32_t> { 2, 1 }));
    ASSERT_EQ(set["playerQuro"].Size(), 2u);
    EXPECT_EQ(set["playerQuro"][1]["quroId"].GetInt(), 2);
    EXPECT_EQ(set["quroDeckList"].Size(), 3u);

    const std::string arrived = databaseText();
    // Three ids exceed the player's myQuroCount of 2. Character 5 is not owned either, so 10201
    // shows that length is checked before ownership.
    EXPECT_EQ(code("/quro/setMyQuro", R"(,"myQuroIdList":[1,2,5])"), 10201);
    EXPECT_EQ(code("/quro/setMyQuro", R"(,"myQuroIdList":[1,1])"), 10009);
    EXPECT_EQ(code("/quro/setMyQuro", R"(,"myQuroIdList":[1,5])"), 10203);
    EXPECT_EQ(databaseText(), arrived);

    // A request without the list is accepted and clears it, setting the indexes back to -1.
    EXPECT_EQ(code("/quro/setMyQuro", ""), 0);
    EXPECT_EQ(db().playerQuroList[0]->myQuroIndex, -1);
    EXPECT_EQ(db().playerQuroList[1]->myQuroIndex, -1);
    EXPECT_TRUE(db().playerMyQuroIdList.empty());
}

TEST_F(QuroHandlersTest, DeckSaveReplacesOneDeck)
{
    ASSERT_EQ(code("/quro/quroDeckSave", R"(,"deckId":1,"quroIdList":[1])"), 0);
    // A deck may name characters the player does not own, here 5 and 9. Deck n is answered at
    // index n - 1.
    rapidjson::Document saved = ask("/quro/quroDeckSave", R"(,"deckId":2,"quroIdList":[5,9],"backgroundId":5)");
    ASSERT_EQ(saved["systemResultCode"].GetInt(), 0);
    const auto& deck2 = saved["quroDeckList"][1];
    EXPECT_EQ(deck2["quroIdList"].Size(), 2u);
    EXPECT_EQ(deck2["quroIdList"][1]["quroId"].GetInt(), 9);
    EXPECT_EQ(deck2["backgroundQuroId"].GetInt(), 5);
    EXPECT_EQ(saved["quroDeckList"][0]["quroIdList"].Size(), 1u);
    EXPECT_EQ(db().playerQuroDeckList.size(), 5u);

    const std::string arrived = databaseText();
    EXPECT_EQ(code("/quro/quroDeckSave", R"(,"deckId":4,"quroIdList":[1])"), 10009);
    EXPECT_EQ(code("/quro/quroDeckSave", R"(,"deckId":2,"backgroundId":-1)"), 10009);
    EXPECT_EQ(code("/quro/quroDeckSave", R"(,"deckId":2,"quroIdList":[9,9])"), 10009);
    EXPECT_EQ(databaseText(), arrived);
}

TEST(QuroLogicTest, DeliveredFromItsDateOn)
{
    QuroMast quro;
    quro.deliverDate = 1000;
    EXPECT_FALSE(QuroLogic::isDelivered(&quro, 999));
    EXPECT_TRUE(QuroLogic::isDelivered(&quro, 1000));
    EXPECT_FALSE(QuroLogic::isDelivered(nullptr, 1000));
}

} // namespace
