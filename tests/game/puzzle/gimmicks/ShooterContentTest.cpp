// The shipped art of the shooting, dropping and sweet kinds: the packs, parts and cells their
// classes name beyond the standard animations.
#include "GimmickTestBoard.h"

#include "anim/ResourceManager.h"
#include "anim/ResourceSet.h"
#include "engine/core/CCFileUtils.h"
#include "tests/game/puzzle/BuiltResources.h"

#include <cstdio>
#include <filesystem>
#include <unistd.h>

namespace {

// Builds the names of packs, animations, parts and cells from gimmick ids and asks the loaded art
// whether each one exists. The test first fills a table of cases, partly by loops, then loads one
// pack per case through load and checks its names on the player. Packs go into a shared registry,
// so the fixture notes those it added and removes them at the end. Without built art on disk the
// test is skipped.
std::string shooterKey(GimmickId id)
{
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "gi_%05d", id);
    return buffer;
}

// The pattern must hold exactly one int conversion, such as %d or %02d. A result longer than 95
// characters is cut.
std::string format(const char* pattern, int value)
{
    char buffer[96];
    std::snprintf(buffer, sizeof buffer, pattern, value);
    return buffer;
}

// An empty map accepts the cell from any cell map. A player without a resource set has no cells,
// so the answer is false.
bool hasCell(const anim::Player* player, const std::string& map, const std::string& cell)
{
    const anim::ResourceSet* set = player->getResourceSet();
    for (int i = 0; set && i < set->getCellCount(); ++i)
        if (const anim::CellEntry* c = set->getReference(i);
            c && c->name == cell && (map.empty() || c->cellMapName == map))
            return true;
    return false;
}

class ShooterContentTest : public GimmickBoardTest {
protected:
    void SetUp() override
    {
        GimmickBoardTest::SetUp();
        resources = puzzletest::builtResourcesDir();
    }
    void TearDown() override
    {
        // Only packs this test registered are removed; one that was there before stays for its
        // owner.
        for (const std::string& k : added)
            anim::ResourceManager::getInstance()->removeData(k);
        GimmickBoardTest::TearDown();
    }
    // Registers the pack unless its key is already known, then returns a new player on it. Null
    // means that the file could not be added or that the player did not accept the key.
    anim::Player* load(const std::string& folder, const std::string& dataKey)
    {
        auto* registry = anim::ResourceManager::getInstance();
        if (!registry->isDataKeyExists(dataKey)) {
            if (registry->addData(folder + "/" + dataKey + ".abp").empty())
                return nullptr;
            // Noted only after a successful add, so the teardown never removes a key that failed
            // to load.
            added.push_back(dataKey);
        }
        anim::Player* player = anim::Player::create();
        return player && player->setData(dataKey) ? player : nullptr;
    }
    std::filesystem::path resources;
    std::vector<std::string> added;
};

TEST_F(ShooterContentTest, EveryNameTheKindsAskForIsShipped)
{
    // One known pack stands for the whole build: if it is missing, the test skips instead of
    // failing on every name.
    if (!std::filesystem::exists(resources / "gi/gi_01001.abp"))
        GTEST_SKIP() << "no built content in " << resources;
    // The packs are loaded by relative paths such as "gi/gi_01001.abp", so the folder has to be
    // searchable before the first load.
    engine::FileUtils::getInstance()->addSearchPath(resources.string() + "/", true);
    struct Case {
        GimmickId id;
        std::vector<std::string> animations;
        std::vector<std::string> parts;
        std::vector<std::pair<std::string, std::string>> cells; // map, cell
    };
    // The order of these rows matters, because the loops below reach them by index: 1 is 1001, 2
    // is 3101, 3 is 1011, 4 and 5 are 5201 and 5202. A new row belongs at the end.
    std::vector<Case> cases = {
        { 1801,
            { "gi_01801_del_rare/del_1", "gi_01801_del_rare/del_2", "gi_01801_del_normal/del_1",
                "gi_01801_del_normal/del_2" },
            {}, {} },
        { 1001, {}, { "gi_01001_eff_2", "gi_01001_eff_3", "gi_01001_eff_4" }, {} },
        { 3101, {}, { "gi_01001_eff_2", "gi_01001_eff_3", "gi_01001_eff_4" }, {} },
        { 1011, { "gi_01011_del_base/del_1", "gi_01011_del_base/del_2", "gi_01011_del_base/hit" },
            { "effect", "gi_01011_base", "popcorn_num_6", "popcorn_num_base" }, { { "", "gi_01011_img1" } } },
        { 5201, {}, {}, {} },
        { 5202, {}, {}, {} },
        { 3902, { "gi_03902_pop/pop_1", "gi_03902_pop/pop_2" }, {}, {} },
    };
    for (int k = 1; k <= 3; ++k) {
        cases[1].animations.push_back(format("gi_01001_pop/pop_%d", k));
        cases[1].animations.push_back(format("gi_01001_pop/pop_miss_%d", k));
        // 3101 is asked only for the plain pops, not for the miss versions that 1001 and 1011
        // need.
        cases[2].animations.push_back(format("gi_03101_pop/pop_%d", k));
        cases[3].animations.push_back(format("gi_01011_pop/pop_%d", k));
        cases[3].animations.push_back(format("gi_01011_pop/pop_miss_%d", k));
    }
    for (int n = 0; n <= 6; ++n)
        cases[3].cells.push_back({ "", format("popcorn_num_%02d", n) });
    for (int i = 1; i <= 4; ++i)
        for (std::size_t c : { 4u, 5u })
            cases[c].animations.push_back(shooterKey(cases[c].id) + format("_pop/pop_%d", i));
    for (GimmickId id = 2701; id <= 2706; ++id) {
        Case rocket { id, { shooterKey(id) + "_count/down" },
            { "gi_num_w_5", "gi_num_w_4", "gi_2701_star_b", "gi_2701_star_pi", "gi_2701_star_pu", "gi_2701_star_y" },
            {} };
        // All six rockets look for the digits 0 to 5 in the cell map of 2701, whatever their own
        // id.
        for (int n = 0; n <= 5; ++n)
            rocket.cells.push_back({ "gi_02701", format("gi_num_w_%d", n) });
        // Only 2701 is asked for pop animations.
        if (id == 2701)
            for (int i = 1; i <= 4; ++i)
                rocket.animations.push_back(format("gi_02701_pop/pop_%d", i));
        cases.push_back(rocket);
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        anim::Player* player = load("gi", shooterKey(c.id));
        ASSERT_TRUE(player);
        // A length above 0 is taken as proof that the animation exists.
        for (const std::string& name : c.animations)
            EXPECT_GT(player->getAnimeMaxFrame(name), 0) << name;
        for (const std::string& part : c.parts) {
            // The wait is started before the lookup, so each part is checked with that animation
            // playing.
            player->play(shooterKey(c.id) + "_wait/wait", 1, 0);
            EXPECT_GE(player->indexOfPart(part), 0) << part;
        }
        for (const auto& [map, cell] : c.cells)
            EXPECT_TRUE(hasCell(player, map, cell)) << map << " " << cell;
    }
    // The thrown balloon pieces carry the product on "gi_dummy".
    anim::Player* balloon = load("gi", "gi_05202");
    ASSERT_TRUE(balloon);
    balloon->play("gi_05202_pop/pop_1", 1, 0);
    EXPECT_GE(balloon->indexOfPart("gi_dummy"), 0);
    // This pack lies in the "ch" folder and has no gimmick id, so it is checked outside the table.
    anim::Player* overlay = load("ch", "ef_puzzle_item");
    ASSERT_TRUE(overlay);
    for (int i = 1; i <= 6; ++i) {
        const std::string name = format("ef_use_item_over_rocketcandy/ef_use_item_over_rocket_%d", i);
        EXPECT_GT(overlay->getAnimeMaxFrame(name), 0) << name;
    }
}

} // namespace
