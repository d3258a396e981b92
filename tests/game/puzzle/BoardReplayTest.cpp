#include "tools/boardreplay/PlayHarness.h"
#include "tools/boardreplay/ReplayFile.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace {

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

Outcome replay(const ReplayFile& file)
{
    PlayHarness harness;
    std::string error;
    EXPECT_TRUE(harness.loadMasterFile(ZQ2_SAMPLE_MASTER, error)) << error;
    EXPECT_TRUE(harness.start({ file.stageId, file.seed, file.lotted, file.deck, {} }, error)) << error;
    for (const auto& [l, r] : file.taps)
        EXPECT_TRUE(harness.tap(l, r)) << l << "," << r;
    return { harness.getScore(), harness.getMovesUsed(), harness.getEndCode(), harness.dump() };
}

class ReplayTest : public testing::TestWithParam<const char*> { };

} // namespace

TEST_P(ReplayTest, GivesTheRecordedPlayTwice)
{
    ReplayFile file;
    std::string error;
    ASSERT_TRUE(parseReplayFile(readFile(std::string(ZQ2_PUZZLE_TEST_DATA) + "/" + GetParam()), file, error)) << error;
    ASSERT_TRUE(file.expectScore && file.expectMoves && file.expectEnd);
    const Outcome first = replay(file);
    const Outcome second = replay(file);
    EXPECT_EQ(first.score, *file.expectScore);
    EXPECT_EQ(first.moves, *file.expectMoves);
    EXPECT_EQ(first.end, *file.expectEnd);
    EXPECT_EQ(second.score, first.score);
    EXPECT_EQ(second.board, first.board);
}

INSTANTIATE_TEST_SUITE_P(
    Files, ReplayTest, testing::Values("stage1_clear.txt", "stage5_clear.txt", "stage6_no_moves.txt"));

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
    ASSERT_TRUE(parseReplayFile("stage 5\nseed 9\nlotted 1 2\ndeck 3\ntap 1 2\nexpect score 7\n", file, error));
    ReplayFile again;
    ASSERT_TRUE(parseReplayFile(writeReplayFile(file), again, error));
    EXPECT_EQ(again.taps, file.taps);
    EXPECT_EQ(again.lotted, file.lotted);
    EXPECT_EQ(*again.expectScore, 7);
}
