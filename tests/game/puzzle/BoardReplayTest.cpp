/*
 * Plays recorded games on a PlayHarness and checks the reader and writer of the text format they
 * are stored in. For each recording the parsed file goes through replay, which starts the stage
 * with the recorded seed, characters and deck, sends the taps with the skill and item uses between
 * them, and returns an Outcome. The first Outcome must match the expectations in the file, and a
 * second run of the same file must match the first. The ReplayFileTest cases need no board: they
 * parse short texts, check the errors and write the result back.
 */
#include "tools/boardreplay/PlayHarness.h"
#include "tools/boardreplay/ReplayFile.h"

#include <gtest/gtest.h>

#include <array>
#include <fstream>
#include <sstream>

namespace {

// A file that cannot be opened gives an empty string here, not an error; the caller's assertions
// on the parse and on the expect lines then stop the test.
std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

struct Outcome {
    int score;
    int moves;
    int end;
    std::string board;
};

// Each call builds its own harness, so the two runs of one recording share nothing through it.
Outcome replay(const ReplayFile& file)
{
    PlayHarness harness;
    std::string error;
    // The recorded plays keep the master data they were recorded on: a change of the sample
    // stages deals other boards and would void every recorded tap.
    EXPECT_TRUE(harness.loadMasterFile(std::string(ZQ2_PUZZLE_TEST_DATA) + "/replay_master.json", error)) << error;
    EXPECT_TRUE(harness.start({ file.stageId, file.seed, file.lotted, file.deck, {} }, error)) << error;
    // Runs the uses recorded for one gap between taps. Scanning the whole list keeps the file's
    // order when several uses share a gap.
    auto uses = [&](std::size_t beforeTap) {
        for (const ReplayFile::Use& u : file.uses) {
            if (u.beforeTap != beforeTap)
                continue;
            int completions = 0;
            EXPECT_TRUE(u.skill
                    ? harness.useSkill(u.id, u.quroId, u.left, u.right, u.count, u.success, u.steps, &completions)
                    : harness.useItem(u.id, u.left, u.right, &completions))
                << u.id;
            EXPECT_EQ(completions, 1) << u.id;
        }
    };
    std::size_t index = 0;
    for (const auto& [l, r] : file.taps) {
        uses(index++);
        EXPECT_TRUE(harness.tap(l, r)) << l << "," << r;
    }
    // Uses written after the last tap carry the tap count as their place, which the loop never
    // passes. With two taps the loop asks for 0 and 1, and this call asks for 2.
    uses(file.taps.size());
    return { harness.getScore(), harness.getMovesUsed(), harness.getEndCode(), harness.dump() };
}

class ReplayTest : public testing::TestWithParam<const char*> { };

} // namespace

TEST_P(ReplayTest, GivesTheRecordedPlayTwice)
{
    ReplayFile file;
    std::string error;
    ASSERT_TRUE(parseReplayFile(readFile(std::string(ZQ2_PUZZLE_TEST_DATA) + "/" + GetParam()), file, error)) << error;
    // The three expectations are optional in the format, but they are dereferenced below, so a
    // recording without one must stop here.
    ASSERT_TRUE(file.expectScore && file.expectMoves && file.expectEnd);
    const Outcome first = replay(file);
    const Outcome second = replay(file);
    EXPECT_EQ(first.score, *file.expectScore);
    EXPECT_EQ(first.moves, *file.expectMoves);
    EXPECT_EQ(first.end, *file.expectEnd);
    EXPECT_EQ(second.score, first.score);
    EXPECT_EQ(second.board, first.board);
}

INSTANTIATE_TEST_SUITE_P(Files, ReplayTest,
    testing::Values("stage1_clear.txt", "stage5_clear.txt", "stage6_no_moves.txt", "stage9_boss_skills.txt",
        "stage10_quroppo_skills.txt"));

TEST(ReplayFileTest, BadLinesAreOneLineErrors)
{
    struct Case {
        const char* text;
        const char* error; // empty: accepted
    };
    const Case cases[] = {
        { "stage 5\nseed 3\ntap 1 2\nexpect end 112\n", "" },
        { "# only a comment\n\n", "" },
        { "stage 0\n", "line 1: stage takes one positive number" },
        { "stage 1\nseed -1\n", "line 2: seed takes one number from 0 to 4294967295" },
        { "tap 1\n", "line 1: tap takes a left and a right index from 0 to 64" },
        { "tap 1 99999999999999999999\n", "line 1: tap takes a left and a right index from 0 to 64" },
        { "lotted 1 x\n", "line 1: character ids are positive numbers" },
        { "expect stars 3\n", "line 1: expect knows score, moves and end" },
        { "jump 1\n", "line 1: unknown statement" },
    };
    for (const Case& c : cases) {
        ReplayFile file;
        std::string error;
        const bool ok = parseReplayFile(c.text, file, error);
        EXPECT_EQ(ok, std::string(c.error).empty()) << c.text;
        EXPECT_EQ(error, c.error) << c.text;
    }
    ReplayFile file;
    std::string error;
    // Parse, write and parse again: the comparison is between the two parsed values, so the
    // written text may differ in form from this one.
    ASSERT_TRUE(parseReplayFile("stage 5\nseed 9\nlotted 1 2\ndeck 3\ntap 1 2\nexpect score 7\n", file, error));
    ReplayFile again;
    ASSERT_TRUE(parseReplayFile(writeReplayFile(file), again, error));
    EXPECT_EQ(again.taps, file.taps);
    EXPECT_EQ(again.lotted, file.lotted);
    EXPECT_EQ(*again.expectScore, 7);
}

TEST(ReplayFileTest, SkillAndItemLinesKeepTheirPlaceAmongTheTaps)
{
    // This text must already be in the writer's own form, down to the empty lotted and deck lines,
    // because it is compared with the written text character by character.
    const std::string text = "stage 9\nseed 3\nlotted\ndeck\nskill 451 2 1 1 -3 1 1:0:4 999:99:0\ntap 1 0\n"
                             "item 402 5 3\ntap 4 2\nskill 11 1 0 0 3 0\n";
    ReplayFile file;
    std::string error;
    ASSERT_TRUE(parseReplayFile(text, file, error)) << error;
    ASSERT_EQ(file.uses.size(), 3u);
    // The place of a use is the number of taps read before it: the skill ahead of the first tap
    // gets 0, the item after one tap 1, the last skill 2.
    EXPECT_EQ(file.uses[0].beforeTap, 0u);
    EXPECT_EQ(file.uses[0].count, -3);
    EXPECT_EQ(file.uses[0].steps, (std::vector<std::array<int, 3>> { { 1, 0, 4 }, { 999, 99, 0 } }));
    EXPECT_FALSE(file.uses[1].skill);
    EXPECT_EQ(file.uses[1].beforeTap, 1u);
    EXPECT_EQ(file.uses[2].beforeTap, 2u);
    EXPECT_FALSE(file.uses[2].success);
    EXPECT_EQ(writeReplayFile(file), text);

    for (const char* bad : { "skill 1 1 0 0 0\n", "skill 1 1 0 0 0 2\n", "skill 1 1 0 0 0 1 1:2\n",
             "skill 1 1 0 0 0 1 1:2:3:4\n", "item 401 0\n", "item 401 0 99\n", "skill 1 1 0 0 0 1 a:b:c\n" }) {
        ReplayFile f;
        EXPECT_FALSE(parseReplayFile(bad, f, error)) << bad;
        // A search from position 0 backwards can only match at the start, so this checks the
        // prefix and leaves the wording open.
        EXPECT_EQ(error.rfind("line 1: ", 0), 0u) << bad;
    }
}
