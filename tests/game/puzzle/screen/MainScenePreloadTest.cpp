// The projects the puzzle scene asks to be loaded before it opens: the fixed ones, the deck's
// skill animations and the art of every gimmick the stage can show, by play mode.
#include "game/api/GameData.h"
#include "game/api/PlayerData.h"
#include "game/api/PlayerInfo.h"
#include "game/puzzle/screen/MainScene.h"
#include "tools/boardreplay/PlayHarness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>

namespace {

// The play is set up from an altered sample master and a deck, the mode, stage and event are
// written into the shared game data, and MainScene::getPreloadFiles is asked for its list without
// a scene being opened. The expected list is built in the same order: these fixed projects, one
// skill project for each deck entry, then the gimmick projects, form by form.
const std::vector<std::string> kFixed
    = { "ui/ui_map_user.abp", "ui/ui_puzzle.abp", "ch/ef_puzzle_item.abp", "ch/ef_puzzle_num.abp", "ch/sk_common.abp" };

class MainScenePreloadTest : public testing::Test {
protected:
    void SetUp() override
    {
        std::ifstream in(ZQ2_SAMPLE_MASTER);
        std::stringstream text;
        text << in.rdbuf();
        std::string master = text.str();
        // Stage 1 places a jelly of level 2 and a super piece: the jelly's family is loaded, the
        // super piece brings nothing.
        const std::string plain = "{\"stageId\": 1, \"gimmickId\": 1, ";
        for (const char* id : { "302", "10001" }) {
            // The search starts from the top each time. A changed row no longer matches, since its
            // id is not 1, so the second pass changes the next plain row and stage 1 ends up with
            // both pieces.
            const std::size_t at = master.find(plain);
            ASSERT_NE(at, std::string::npos);
            master.replace(at, plain.size(), std::string("{\"stageId\": 1, \"gimmickId\": ") + id + ", ");
        }
        std::string error;
        ASSERT_TRUE(harness.loadMasterText(master, error)) << error;
    }
    void start(const std::vector<int32_t>& deck)
    {
        std::string error;
        ASSERT_TRUE(harness.start({ 1, 3, {}, deck, {} }, error)) << error;
    }
    PlayHarness harness;
};

std::vector<std::string> gimmickFiles(const std::vector<int>& ids, const std::string& suffix)
{
    std::vector<std::string> files;
    for (int id : ids) {
        char path[64];
        // The id is padded to five digits and the suffix follows it: 302 with "_ev07" gives
        // gi/gi_00302_ev07.abp.
        std::snprintf(path, sizeof path, "gi/gi_%05d%s.abp", id, suffix.c_str());
        files.emplace_back(path);
    }
    return files;
}

TEST_F(MainScenePreloadTest, TheListFollowsTheDeckTheStageAndThePlayMode)
{
    // 301 to 305 come from the one 302 placed in SetUp. The 10001 adds no entry, which the exact
    // comparison below would show.
    const std::vector<int> stageIds = { 1, 101, 301, 302, 303, 304, 305 };
    struct Case {
        int mode;
        const char* eventId;
        std::vector<int32_t> deck;
        std::vector<std::string> suffixes; // the gimmick forms, in order
    };
    const Case cases[] = {
        { GameData::kNormalMode, "", { 1, 2 }, { "" } },
        { GameData::kNormalMode, "", {}, { "" } },
        { GameData::kEventMode, "ev07", { 3 }, { "", "_ev07" } },
        { GameData::kDinnerMode, "ev07", { 1 }, { "", "_di" } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << ", deck of " << c.deck.size());
        start(c.deck);
        GameData::getInstance()->setPlayMode(c.mode);
        GameData::getInstance()->setStageId(1);
        GameData::getInstance()->setEventId(c.eventId);
        std::vector<std::string> expected = kFixed;
        for (int32_t quroId : PlayerInfo::getPlayerData()->getMyQuroIdList()) {
            char path[32];
            std::snprintf(path, sizeof path, "ch/sk_%04d.abp", quroId);
            expected.emplace_back(path);
        }
        // The expected skill files are read from the same player data the scene can use, so a deck
        // lost at the start would go unnoticed without this count.
        EXPECT_EQ(expected.size(), kFixed.size() + c.deck.size());
        // Event play reads the event stage tables, where stage 1 places nothing.
        const std::vector<int> ids = c.mode == GameData::kEventMode ? std::vector<int> { 1, 101 } : stageIds;
        // The suffix is the outer loop: all plain forms come first, then all forms of the event or
        // the dinner.
        for (const std::string& suffix : c.suffixes)
            for (const std::string& file : gimmickFiles(ids, suffix))
                expected.push_back(file);

        std::vector<std::string> files = { "kept" };
        EXPECT_TRUE(MainScene::getPreloadFiles(files));
        ASSERT_FALSE(files.empty());
        EXPECT_EQ(files.front(), "kept") << "the list is appended to";
        files.erase(files.begin());
        // Whole vectors are compared, so a changed order, a duplicate or an extra file fails too.
        EXPECT_EQ(files, expected);
    }
}

TEST_F(MainScenePreloadTest, AFestPlayLoadsTheFamilyOf900EvenWhereTheStagePlacesNone)
{
    start({});
    GameData::getInstance()->setPlayMode(GameData::kFestMode);
    GameData::getInstance()->setStageId(1);
    std::vector<std::string> files;
    MainScene::getPreloadFiles(files);
    // Only membership is checked here: one file of the added family, and 302 to show that the
    // stage's own gimmicks are still listed.
    EXPECT_NE(std::find(files.begin(), files.end(), "gi/gi_00901.abp"), files.end());
    EXPECT_NE(std::find(files.begin(), files.end(), "gi/gi_00302.abp"), files.end());
}

} // namespace
