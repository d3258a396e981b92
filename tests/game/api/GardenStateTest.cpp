// The garden state: gardened beds and held materials read from answers (duplicates, malformed
// lists), which beds are open, affordability with a gap between used slots, the colour of a
// group, and the gardenable-bed test of the character list.
#include "game/api/ClientState.h"
#include "game/api/GardeningInfo.h"
#include "game/api/QuroInfo.h"
#include "tests/game/api/ApiTestSupport.h"

#include <gtest/gtest.h>

namespace {

// Bed queries take kQuro and reach the tree through the character's gardeningTreeId, while
// getTreeRow takes kTree directly; the two differ so that a mix-up finds no row.
constexpr int kQuro = 7;
constexpr int kTree = 70;

// Each test runs against its own ClientState, installed as the global instance while the fixture
// lives. The tables are filled once in the constructor; the tests then change only the gardened
// beds and held materials, through read().
class GardenStateTest : public testing::Test {
protected:
    GardenStateTest()
    {
        // setInstance hands back the instance that was in place, which the destructor needs to
        // restore it.
        previous = ClientState::setInstance(&state);
        auto* quro = new QuroMast();
        quro->quroId = kQuro;
        quro->gardeningTreeId = kTree;
        state.getQuroInfo()->quroMastMap.add(quro);
        // Materials 1 (colour 0), 2 (colour 2), 3 (colour 3).
        for (const auto& [id, colour] : { std::pair { 1, 0 }, { 2, 2 }, { 3, 3 } }) {
            auto* material = new GardeningMaterialMast();
            material->setData(id, 1, colour, "m");
            garden().gardeningMaterialMastMap.add(material);
        }
        group(10, { 1, 2, 0, 0 }, { 5, 1, 0, 0 });
        // A gap: slots 1 and 3 used, slot 2 empty.
        group(11, { 3, 0, 2, 0 }, { 1, 0, 4, 0 });
        // No tree row uses group 12. It exists only for the colour test, as a group whose single
        // material has colour 0.
        group(12, { 1, 0, 0, 0 }, { 1, 0, 0, 0 });
        for (int line = 1; line <= 3; ++line)
            for (int step = 1; step <= 5; ++step) {
                auto* row = new GardeningTreeMast();
                row->setData(kTree, line, step, line == 3 ? 11 : 10, 1201, 0, 10, 0);
                garden().gardeningTreeMastMap.add(row);
            }
    }
    // The destructor body runs before the members are destroyed, so the instance stops pointing at
    // state while state still exists.
    ~GardenStateTest() override { ClientState::setInstance(previous); }

    GardeningInfo& garden() { return *state.getGardeningInfo(); }
    // Entry i of both arrays describes slot i + 1; material 0 with amount 0 marks an unused slot.
    void group(int id, std::array<int, 4> materials, std::array<int, 4> amounts)
    {
        auto* row = new GardeningMaterialGroupMast();
        row->setData(id, materials[0], amounts[0], materials[1], amounts[1], materials[2], amounts[2], materials[3],
            amounts[3]);
        garden().gardeningMaterialGroupMastMap.add(row);
    }
    // Feeds one answer to both readers. The && stops at the first failure, so the materials are
    // not read when the beds are refused.
    bool read(const std::string& text)
    {
        const auto answer = apitest::parseJson(text);
        return garden().addQuroGardeningData(*answer) && garden().addGardeningMaterialData(*answer);
    }
    // The object is left without its closing brace so that callers can append more members; each
    // caller must add the "}" itself. For {1, 2} the text is
    // {"quroGardeningList":[{"quroId":7,"lineNo":1,"stepNo":2}].
    std::string beds(std::initializer_list<std::pair<int, int>> gardened)
    {
        std::string list = R"({"quroGardeningList":[)";
        bool first = true;
        for (const auto& [line, step] : gardened) {
            list += (first ? "" : ",") + std::string(R"({"quroId":7,"lineNo":)") + std::to_string(line)
                + R"(,"stepNo":)" + std::to_string(step) + "}";
            first = false;
        }
        return list + "]";
    }

    ClientState state;
    ClientState* previous = nullptr;
};

TEST_F(GardenStateTest, AnswersReplaceTheListsKeepOneBedAndTheFirstCountAndMalformedOnesChangeNothing)
{
    ASSERT_TRUE(read(beds({ { 1, 1 }, { 1, 1 }, { 1, 2 } })
        + R"(,"gardeningMaterialList":[{"materialId":2,"materialCount":4},{"materialId":2,"materialCount":9}]})"));
    ASSERT_NE(garden().getQuroGardeningList(kQuro), nullptr);
    EXPECT_EQ(garden().getQuroGardeningList(kQuro)->size(), 2u) << "a bed listed twice is one record";
    EXPECT_EQ(garden().getMaterialCount(2), 4) << "the first count stays";
    EXPECT_EQ(garden().getMaterialCount(5), 0);

    // The first text lacks stepNo and the second has an object where the list belongs. Bed (1, 2)
    // from the earlier answer must survive both refusals.
    for (const char* text : { R"({"quroGardeningList":[{"quroId":7,"lineNo":2}]})", R"({"quroGardeningList":{}})" }) {
        EXPECT_FALSE(garden().addQuroGardeningData(*apitest::parseJson(text))) << text;
        EXPECT_TRUE(garden().isGardened(kQuro, 1, 2)) << text;
    }
    const auto badCount = apitest::parseJson(R"({"gardeningMaterialList":[{"materialId":"2","materialCount":1}]})");
    EXPECT_FALSE(garden().addGardeningMaterialData(*badCount));
    EXPECT_EQ(garden().getMaterialCount(2), 4);
    // An empty object is a valid answer, not a failure: it succeeds and clears both beds and
    // materials.
    ASSERT_TRUE(read("{}"));
    EXPECT_FALSE(garden().isGardened(kQuro, 1, 1)) << "an answer without the list leaves it empty";
    EXPECT_EQ(garden().getMaterialCount(2), 0);
}

TEST_F(GardenStateTest, TheTrunkAndTheBranchesOpenBedByBed)
{
    ASSERT_TRUE(read(beds({ { 1, 1 }, { 2, 1 } }) + "}"));
    struct Case {
        int line, step;
        bool owned, open;
    };
    // line, step, character owned, open
    const Case cases[] = {
        { 1, 1, true, false }, // gardened
        { 1, 2, true, true }, // its branch's step before is gardened
        { 1, 3, true, false },
        { 2, 2, true, true },
        { 3, 1, true, true }, // the trunk: (2, 1) is gardened though (2, 5) is not
        { 3, 2, true, false }, // needs (3, 1)
    };
    for (const Case& c : cases)
        EXPECT_EQ(garden().isBedOpen(kQuro, c.line, c.step, c.owned), c.open) << c.line << "," << c.step;
    // With nothing gardened there is no step before to lean on, so the first bed's state depends
    // on ownership alone.
    ASSERT_TRUE(read(beds({}) + "}"));
    EXPECT_TRUE(garden().isBedOpen(kQuro, 1, 1, true));
    EXPECT_FALSE(garden().isBedOpen(kQuro, 1, 1, false)) << "the first bed waits for the character";
}

TEST_F(GardenStateTest, EveryUsedSlotCountsEvenAfterAGapAndTheColourIsTheFirstColouredMaterial)
{
    struct Case {
        const char* name;
        std::string materials;
        bool afford10, afford11;
    };
    // name, held materials, group 10 (slots 1, 2), group 11 (slots 1 and 3, a gap)
    const Case cases[] = {
        { "nothing held", "[]", false, false },
        { "group 10 held", R"([{"materialId":1,"materialCount":5},{"materialId":2,"materialCount":1}])", true, false },
        { "the gap group's first slot only", R"([{"materialId":3,"materialCount":1}])", false, false },
        { "the gap group in full",
            R"([{"materialId":3,"materialCount":1},{"materialId":2,"materialCount":4}])", false, true },
    };
    for (const Case& c : cases) {
        // Each read replaces the held materials, so no case inherits from the one before. The text
        // carries no bed list, so the beds are emptied too.
        ASSERT_TRUE(read(R"({"gardeningMaterialList":)" + c.materials + "}"));
        EXPECT_EQ(garden().canAfford(garden().getTreeRow(kTree, 1, 1)), c.afford10) << c.name;
        // Goes from the character to its tree and on to row (3, 1), which costs group 11. Holding
        // one of material 3 pays slot 1, yet slot 3 still wants four of material 2, so a loop that
        // stopped at empty slot 2 would wrongly accept it.
        EXPECT_EQ(garden().canAffordBed(kQuro, 3, 1), c.afford11) << c.name;
    }
    EXPECT_FALSE(garden().canAfford(nullptr));
    EXPECT_FALSE(garden().canAffordBed(99, 1, 1)) << "no character";
    // The last case left no material 1 in hand and group 10 needs five, so a true result can only
    // come from the amounts passed in.
    EXPECT_TRUE(garden().canAffordWith(garden().getTreeRow(kTree, 1, 1), { { 1, 5 }, { 2, 1 } })) << "a grant";

    EXPECT_EQ(garden().getColorIndex(garden().getMaterialGroupMast(10)), 2) << "material 1 has no colour";
    EXPECT_EQ(garden().getColorSuffix(garden().getMaterialGroupMast(10)), "c");
    // Suffixes do not follow the alphabet: colour 1 is "a", 2 is "c" and 3 is "b". Slot 1 of group
    // 11 holds material 3, whose colour decides.
    EXPECT_EQ(garden().getColorSuffix(garden().getMaterialGroupMast(11)), "b");
    EXPECT_EQ(garden().getColorSuffix(garden().getMaterialGroupMast(12)), "") << "no coloured material";
    EXPECT_EQ(garden().getColorIndex(nullptr), 0);
    EXPECT_EQ(GardeningInfo::getColorSuffix(1), "a");
}

TEST_F(GardenStateTest, AGardenableBedIsOpenAndAffordable)
{
    ASSERT_TRUE(read(beds({}) + R"(,"gardeningMaterialList":[{"materialId":1,"materialCount":5}]})"));
    EXPECT_FALSE(garden().hasGardenableBed(kQuro)) << "the first bed's second material is missing";
    ASSERT_TRUE(read(beds({}) + R"(,"gardeningMaterialList":[{"materialId":1,"materialCount":5},)"
                                R"({"materialId":2,"materialCount":1}]})"));
    EXPECT_TRUE(garden().hasGardenableBed(kQuro)) << "the first bed, owned or not";
    // Lines 1 and 2 gardened in full: only line 3 (group 11) is left.
    ASSERT_TRUE(read(beds({ { 1, 1 }, { 1, 2 }, { 1, 3 }, { 1, 4 }, { 1, 5 }, { 2, 1 }, { 2, 2 }, { 2, 3 }, { 2, 4 },
                         { 2, 5 } })
        + R"(,"gardeningMaterialList":[{"materialId":1,"materialCount":5},{"materialId":2,"materialCount":1}]})"));
    // Bed (3, 1) is open because (2, 1) is gardened, but group 11 wants one of material 3 and four
    // of material 2, and only one of material 2 is held.
    EXPECT_FALSE(garden().hasGardenableBed(kQuro));
    EXPECT_FALSE(garden().hasGardenableBed(99));
}

} // namespace
