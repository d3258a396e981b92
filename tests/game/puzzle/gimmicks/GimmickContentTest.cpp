// The shipped gimmick art: every project loads and holds every animation its class asks for.
#include "GimmickTestBoard.h"

#include "anim/ResourceManager.h"
#include "engine/core/CCFileUtils.h"
#include "tests/game/puzzle/BuiltResources.h"

#include <cstdio>
#include <filesystem>
#include <unistd.h>

namespace {

// Pads the id to five digits, so 111 gives gi_00111; these eight characters and the end mark fit
// the buffer.
std::string key(GimmickId id)
{
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "gi_%05d", id);
    return buffer;
}

// Projects this test registered leave with it, so the other tests keep meeting missing art.
class GimmickContentTest : public GimmickBoardTest {
protected:
    void TearDown() override
    {
        for (const std::string& k : added)
            anim::ResourceManager::getInstance()->removeData(k);
        GimmickBoardTest::TearDown();
    }
    // Holds only the keys this test added itself. Data that was registered before is left alone at
    // the end.
    std::vector<std::string> added;
};

TEST_F(GimmickContentTest, EveryProjectHoldsWhatItsClassAsksFor)
{
    const std::filesystem::path resources = puzzletest::builtResourcesDir();
    if (!std::filesystem::exists(resources / "gi/gi_00111.abp"))
        GTEST_SKIP() << "no built content in " << resources;
    // The relative names below, such as gi/gi_00111.abp, are found through this path.
    engine::FileUtils::getInstance()->addSearchPath(resources.string() + "/", true);
    auto* registry = anim::ResourceManager::getInstance();
    if (!registry->isDataKeyExists("ch_puzzle")) {
        ASSERT_FALSE(registry->addData("ch/ch_puzzle.abp").empty());
        added.push_back("ch_puzzle");
    }
    std::vector<GimmickId> ids;
    for (const auto& [id, property] : GimmickInfo::propertyTable())
        if (id >= 111 && id <= 5283)
            ids.push_back(id);
    // All projects are registered before the first object is placed, because a random id such as
    // 1691 turns into another kind whose art must be there too.
    for (GimmickId id : ids) {
        if (!registry->isDataKeyExists(key(id))) {
            ASSERT_FALSE(registry->addData("gi/" + key(id) + ".abp").empty()) << id;
            added.push_back(key(id));
        }
    }

    const int types[]
        = { 0, 1, 2, 4, 5, 11, 12, 13, 16, 17, 27, 28, 51, 55, 58, 59, 60, 62, 63, 64, 65, 66, 67, 68, 76 };
    for (GimmickId id : ids) {
        SCOPED_TRACE(id);
        // Character 2 is given so that kinds that show a character have one.
        QuroGimmick* g = place(3, 3, id, 2);
        ASSERT_TRUE(g);
        anim::Player* body = g->getBodyPlayer();
        // Checks one type under the current settings. setAbpData comes first because hasAnime
        // answers for the data the body holds at that moment. An empty name means that the kind
        // asks for nothing there, and passes.
        auto expectHas = [&](int type) {
            g->setAbpData(type);
            const std::string name = g->getAnimeNameCopy(type);
            if (!name.empty()) {
                EXPECT_TRUE(body->hasAnime(name)) << "type " << type << " " << name;
            }
        };
        // Both facings are tried since turning and changing names differ between right and left.
        for (int direction : { 0, 1 }) {
            services.direction = direction;
            for (int type : types)
                expectHas(type);
        }
        // The target is the id the object now carries, which for random kinds is not the one
        // placed. It makes type 4 ask for the mission's delete animation.
        services.targets = { g->getGimmickId() };
        expectHas(4);
        services.targets.clear();
        // Now type 4 asks for the delete-all name; the flag is put back before the checks that
        // follow.
        g->setReportsBaseKind(true);
        expectHas(4);
        g->setReportsBaseKind(false);
        if (dynamic_cast<QuroGimmickMaker*>(g)) {
            for (int i = 1; i <= 5; ++i) {
                EXPECT_TRUE(body->hasAnime(key(g->getGimmickId()) + "_pop/pop_" + std::to_string(i)));
            }
        }
        if (auto* plate = dynamic_cast<QuroGimmickCookie*>(g)) {
            // Each cookie left on the plate has its own two-digit animation, so the third is
            // looked up as 03_del.
            for (int i = 1; i <= plate->getRemaining(); ++i) {
                char name[48];
                std::snprintf(name, sizeof name, "%s_cookie/%02d_del", key(id).c_str(), i);
                EXPECT_TRUE(body->hasAnime(name)) << name;
            }
            for (const char* half : { "_del_base/del_1", "_del_base/del_2", "_del_cover/del_1", "_del_cover/del_2" })
                EXPECT_GT(body->getAnimeMaxFrame(key(id) + half), 0) << half;
        }
        matrix->removeQuro(g);
        // Clears whatever gimmick is still on any cell, so that the next id meets an empty board.
        for (QuroCell* cell : matrix->getCellList())
            if (QuroBase* left = cell->getGimmick())
                matrix->removeQuro(left);
    }
    // Long, joined and box kinds: their part-numbered, join and number art.
    anim::Player* art = anim::Player::create();
    // The one player changes its data on every call. A failed ASSERT in a lambda leaves just the
    // lambda, so a missing project is reported and the remaining names are still tried.
    auto expectAnime = [art](GimmickId id, const std::string& name) {
        ASSERT_TRUE(art->setData(key(id))) << id;
        EXPECT_TRUE(art->hasAnime(key(id) + "_" + name)) << key(id) << "_" << name;
    };
    // The # stands for the part number: wait_#/glow with part 2 is looked up as
    // gi_02101_wait_2/glow.
    for (GimmickId set : { 2101, 2111, 5211, 5221 })
        for (const std::string part : { "1", "2", "3" })
            for (const std::string name :
                { "wait_#/wait", "wait_#/glow", "wait_#/dark", "appear_#/appear", "del_#/del_1" })
                expectAnime(set, name.substr(0, name.find('#')) + part + name.substr(name.find('#') + 1));
    for (const char* name : { "wait/wait", "appear/appear", "wait/glow", "wait/lock", "wait/dark", "del/del_1" })
        expectAnime(2100, name);
    expectAnime(5211, "pop/pop_1");
    expectAnime(5211, "pop/pop_2");
    for (GimmickId id = 5111; id <= 5115; ++id)
        for (const char* name : { "join/join_1", "join/join_2", "join/join_3" })
            expectAnime(id, name);
    for (GimmickId id = 5250; id <= 5256; ++id)
        expectAnime(id, "union/union");
    for (GimmickId id = 5101; id <= 5105; ++id)
        for (const char* name : { "del/del_1_noobject", "del/del_2_noobject" })
            expectAnime(id, name);
    expectAnime(221, "count/down");
    // The box numbers are single cells and not animations, so each is tested by making a sprite of
    // it, from 0 up to and including 10.
    for (int n = 0; n <= 10; ++n) {
        EXPECT_TRUE(art->createSpriteFromCell("gi_00221", "ui_num_56_w_" + std::to_string(n))) << n;
    }

    anim::Player* effect = anim::Player::create();
    ASSERT_TRUE(effect->setData("ch_puzzle"));
    EXPECT_TRUE(effect->hasAnime("ef_del_over/ef_del_over_01"));
}

TEST_F(GimmickContentTest, SidesCupsParfaitAndNeriameHoldTheirOwnNames)
{
    const std::filesystem::path resources = puzzletest::builtResourcesDir();
    if (!std::filesystem::exists(resources / "gi/gi_00111.abp"))
        GTEST_SKIP() << "no built content in " << resources;
    engine::FileUtils::getInstance()->addSearchPath(resources.string() + "/", true);
    auto* registry = anim::ResourceManager::getInstance();
    // Loads a project on first use, notes it for TearDown and returns a new player set to it.
    auto player = [&](GimmickId id) {
        if (!registry->isDataKeyExists(key(id))) {
            EXPECT_FALSE(registry->addData("gi/" + key(id) + ".abp").empty()) << id;
            added.push_back(key(id));
        }
        anim::Player* p = anim::Player::create();
        EXPECT_TRUE(p && p->setData(key(id))) << id;
        return p;
    };
    // The two lists are read by the same index and must stay in step. 151 and 152 use the first
    // list throughout, but 153 takes its pack name from the second and its animation from the
    // first: index 1 gives gi_00153_part_l_3_wait/part_l_back_wait. The right half runs side
    // before back in this list and 3c before 3 in the other, so the pairs still match.
    const char* variants[] = { "l_all", "l_back", "l_side", "l_center", "r_all", "r_side", "r_back", "r_center" };
    const char* whiteSets[] = { "l_all", "l_3", "l_3c", "l_2", "r_all", "r_3c", "r_3", "r_2" };
    anim::Player* fixed = player(151);
    anim::Player* protrude = player(152);
    anim::Player* white = player(153);
    ASSERT_TRUE(fixed && protrude && white);
    // Eight sided variants come from the lists; the ninth pass is the center, which has the same
    // name in both.
    for (int i = 0; i < 9; ++i) {
        const std::string v = i < 8 ? variants[i] : "center";
        const std::string set = i < 8 ? whiteSets[i] : "center";
        for (const char* pose : { "wait", "dark" })
            EXPECT_TRUE(fixed->hasAnime("gi_00151_wait/part_" + v + "_" + pose)) << v << pose;
        for (const char* pose : { "wait", "dark", "down", "pop" }) {
            const std::string anime = "part_" + v + "_" + pose;
            EXPECT_TRUE(protrude->hasAnime("gi_00152_part_" + v + "_" + pose + "/" + anime)) << anime;
            EXPECT_TRUE(white->hasAnime("gi_00153_part_" + set + "_" + pose + "/" + anime)) << anime;
        }
        EXPECT_TRUE(protrude->hasAnime("gi_00152_stay_" + v + "_wait/stay_" + v + "_wait"));
        EXPECT_TRUE(white->hasAnime("gi_00153_stay_" + set + "_wait/stay_" + v + "_wait"));
    }
    // The cups have two delete packs, and the animation inside is named del_1 in both.
    for (GimmickId cup : { 1991, 5152, 3791 }) {
        anim::Player* p = player(cup);
        ASSERT_TRUE(p);
        EXPECT_TRUE(p->hasAnime(key(cup) + "_del_1/del_1"));
        EXPECT_TRUE(p->hasAnime(key(cup) + "_del_2/del_1"));
    }
    anim::Player* parfait = player(3201);
    ASSERT_TRUE(parfait);
    EXPECT_TRUE(parfait->hasAnime("gi_03201_del_null/all_null"));
    for (int i = 1; i <= 4; ++i)
        EXPECT_GT(parfait->getAnimeMaxFrame("gi_03201_sweets/sweets" + std::to_string(i) + "_del"), 0) << i;
    // The parfait pauses, shows and dresses each sweet through its own part player.
    parfait->play("gi_03201_del_null/all_null", 1, 0);
    for (int i = 1; i <= 4; ++i)
        for (const char* pose : { "stop", "hit", "del" }) {
            // For the second sweet and pose hit this is gi_03201_sweets_sweets2_hit_1.
            const std::string part = "gi_03201_sweets_sweets" + std::to_string(i) + "_" + pose + "_1";
            anim::Player* sweet = parfait->getPartPlayer(part);
            ASSERT_NE(sweet, nullptr) << part;
            // The three poses have separate part players, but all of them play the same delete
            // animation of their sweet.
            EXPECT_EQ(sweet->getPlayAnimeKey(), "gi_03201_sweets/sweets" + std::to_string(i) + "_del") << part;
        }
    anim::Player* neriame = player(5270);
    ASSERT_TRUE(neriame);
    // 5270 keeps its growth in a numbered pack, while 5120 has it in a plain one.
    EXPECT_TRUE(neriame->hasAnime("gi_05270_growth_1/growth"));
    EXPECT_TRUE(player(5120)->hasAnime("gi_05120_growth/growth"));
}

} // namespace
