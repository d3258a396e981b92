// Characters and decks: new records, drawn characters, the own slots and the deck list.
#include "game/server/logic/PlayerQuroLogic.h"
#include "tests/game/server/LogicFixtures.h"

namespace {

// Fixture for character and deck tests. Rows are put straight into the stored lists, so a test can
// set up states such as shared slots or repeated deck positions.
class PlayerQuroLogicTest : public serverfixtures::ServerLogicTest {
protected:
    PlayerQuroLogic& logic() { return server->getPlayerQuroLogic(); }

    void addDeckRow(std::int32_t deckId, std::int32_t index, std::int32_t quroId)
    {
        auto row = std::make_unique<ServerPlayerQuroDeckEntity>();
        row->deckId = deckId;
        row->quroIndex = index;
        row->quroId = quroId;
        db().playerQuroDeckList.push_back(std::move(row));
    }
};

TEST_F(PlayerQuroLogicTest, CreatedAndDrawnCharacters)
{
    loadTables(R"("MastQuro":[{"quroId":5,"maxSkillLv":3}],"MastTitle":[{"titleId":8,"type":20,"target":1}])");
    makePlayer();
    EXPECT_EQ(logic().createQuro(6), nullptr);
    // The new record belongs to the caller and is not in the player's list yet, as the empty list
    // below confirms.
    std::unique_ptr<ServerPlayerQuroEntity> created = logic().createQuro(5);
    ASSERT_NE(created, nullptr);
    EXPECT_EQ(created->playerId, "PL_1");
    EXPECT_EQ(created->level, 1);
    EXPECT_EQ(created->skillLevel, 1);
    EXPECT_EQ(created->myQuroIndex, -1);
    EXPECT_TRUE(db().playerQuroList.empty());

    std::int32_t addLimit = -1;
    std::int32_t addScore = -1;
    std::unique_ptr<ServerPlayerQuroEntity> made;
    // For a character not yet owned the new record is handed over through the last argument, and
    // the returned pointer merely refers to it. The two add values stay untouched.
    ServerPlayerQuroEntity* drawn = logic().addDrawnQuro(5, nullptr, addLimit, addScore, made);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(drawn, made.get());
    EXPECT_EQ(db().newlyAcquiredTitleIds, (std::set<std::int32_t> { 8 }));
    EXPECT_EQ(addLimit, -1);
    made->skillLevel = 2;
    made->addLimitLevel = 4;
    made->addScore = 7;
    std::unique_ptr<ServerPlayerQuroEntity> none;
    // Passing the owned record makes this a duplicate: the skill level rises from 2 to 3 and the
    // record's add values are copied out.
    EXPECT_EQ(logic().addDrawnQuro(5, made.get(), addLimit, addScore, none), made.get());
    EXPECT_EQ(made->skillLevel, 3);
    EXPECT_EQ(addLimit, 4);
    EXPECT_EQ(addScore, 7);
    // At the maximum of 3 nothing can be raised, and null tells the caller so.
    EXPECT_EQ(logic().addDrawnQuro(5, made.get(), addLimit, addScore, none), nullptr);
    EXPECT_EQ(made->skillLevel, 3);
    EXPECT_EQ(none, nullptr);
}

TEST_F(PlayerQuroLogicTest, OwnSlotsAndTheDeckList)
{
    makePlayer();
    for (const auto& [quroId, slot] :
        std::vector<std::pair<int, int>> { { 1, -1 }, { 2, 2 }, { 3, 0 }, { 4, 1 }, { 5, 0 } }) {
        auto quro = std::make_unique<ServerPlayerQuroEntity>();
        quro->quroId = quroId;
        quro->myQuroIndex = slot;
        db().playerQuroList.push_back(std::move(quro));
    }
    std::vector<int> slots;
    for (const ServerPlayerQuroEntity* quro : logic().getMyQuroList())
        slots.push_back(quro->quroId);
    // Characters without a slot (-1) are left out and the rest are sorted by slot. 3 and 5 share
    // slot 0 and keep their list order, which also decides the first slot below.
    EXPECT_EQ(slots, (std::vector<int> { 3, 5, 4, 2 }));
    ASSERT_NE(logic().getFirstSlotQuro(), nullptr);
    EXPECT_EQ(logic().getFirstSlotQuro()->quroId, 3);
    EXPECT_EQ(logic().getOwnedQuroIds(), (std::vector<std::int32_t> { 1, 2, 3, 4, 5 }));

    addDeckRow(1, 0, 11);
    // Index 100 marks the background character and not a deck position. Deck 1 gets two such rows,
    // and the later one, 13, wins.
    addDeckRow(1, 100, 12);
    addDeckRow(2, 1, 21);
    addDeckRow(1, 100, 13);
    addDeckRow(1, 1, 14);
    addDeckRow(4, 0, 41);
    rapidjson::Document doc(rapidjson::kObjectType);
    rapidjson::Value decks;
    logic().writeQuroDeckList(decks, doc);
    // Decks 1 to 3 are always written, so deck 3 appears empty and the row for deck 4 is dropped.
    ASSERT_EQ(decks.Size(), 3u);
    EXPECT_EQ(serverfixtures::memberNames(decks[0]),
        (std::vector<std::string> { "deckId", "quroIdList", "backgroundQuroId" }));
    EXPECT_EQ(decks[0]["backgroundQuroId"].GetInt(), 13);
    ASSERT_EQ(decks[0]["quroIdList"].Size(), 2u);
    EXPECT_EQ(decks[0]["quroIdList"][1]["quroId"].GetInt(), 14);
    // Without a background row the member is still present, with 0.
    EXPECT_EQ(decks[1]["backgroundQuroId"].GetInt(), 0);
    EXPECT_EQ(decks[2]["deckId"].GetInt(), 3);
    EXPECT_TRUE(decks[2]["quroIdList"].GetArray().Empty());
}

} // namespace
