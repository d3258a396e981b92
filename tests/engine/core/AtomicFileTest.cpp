// Saving through AtomicFile: a finished save replaces the file; a save interrupted at any step
// leaves the old file whole and no temporary file behind.
#include "engine/core/CCAtomicFile.h"
#include "engine/core/CCFileUtilsLinux.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstring>
#include <filesystem>
#include <memory>
#include <ostream>
#include <sys/resource.h>
#include <sys/stat.h>

namespace {

using engine::AtomicFile;
using testsupport::readFile;
using testsupport::TempDir;
using testsupport::writeFile;

// Saves into fresh temporary folders and checks two things after each attempt: what the target
// file holds, and how many entries the folder has, since a leftover temporary file would count as
// a second one. A save is either one AtomicFile::write call or a Stream taken through open, append
// and commit, and the target changes only at the commit. Failures come from a hook that refuses
// one stage, from a file size limit, or from unusable paths. The hook and the limit apply to the
// whole process, so they are put back afterwards.
std::size_t entriesIn(const std::filesystem::path& dir)
{
    std::size_t n = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir))
        ++n;
    return n;
}

class AtomicFileFault : public ::testing::TestWithParam<AtomicFile::Stage> {
protected:
    // The hook is static and would otherwise make saves in later tests fail; an empty one clears
    // it.
    void TearDown() override { AtomicFile::setFaultHook({}); }
    TempDir dir;
};

TEST_P(AtomicFileFault, InterruptedSaveKeepsOldFile)
{
    const std::string path = dir.str() + "save.dat";
    writeFile(path, "old contents");
    const AtomicFile::Stage failAt = GetParam();
    // Returning false makes a stage fail. Only the chosen stage does, so the ones before it really
    // run and leave something to clean up.
    AtomicFile::setFaultHook([failAt](AtomicFile::Stage stage, const std::string&) { return stage != failAt; });

    EXPECT_FALSE(AtomicFile::write(path, std::string(4096, 'n')));
    EXPECT_EQ(readFile(path), "old contents");
    EXPECT_EQ(entriesIn(dir.path()), 1u) << "the temporary file is removed";

    {
        // The same save in pieces fails at the same step, and stays failed.
        AtomicFile::Stream stream(path);
        // Which call reports the failure depends on the stage, so the results are joined and only
        // the outcome is checked; once one fails, the rest are skipped.
        bool ok = stream.open();
        for (int piece = 0; piece < 3; ++piece)
            ok = ok && stream.append("pieces", 6);
        ok = ok && stream.commit();
        EXPECT_FALSE(ok);
        // A failed stream cannot be picked up again: neither more data nor a second commit may
        // succeed.
        EXPECT_FALSE(stream.append("more", 4));
        EXPECT_FALSE(stream.commit());
    }
    EXPECT_EQ(readFile(path), "old contents");
    EXPECT_EQ(entriesIn(dir.path()), 1u);

    engine::FileUtilsLinux utils;
    EXPECT_FALSE(utils.writeStringToFile("new", path)) << "FileUtils saves through the same helper";
    EXPECT_EQ(readFile(path), "old contents");
}

// Indexed by the numeric value of the stage, so the order must match the enum. The test names and
// PrintTo both use it.
const char* const kStageNames[] = { "Open", "Write", "Flush", "Check", "Rename" };

INSTANTIATE_TEST_SUITE_P(Stages, AtomicFileFault,
    ::testing::Values(AtomicFile::Stage::Open, AtomicFile::Stage::Write, AtomicFile::Stage::Flush,
        AtomicFile::Stage::Check, AtomicFile::Stage::Rename),
    [](const ::testing::TestParamInfo<AtomicFile::Stage>& p) { return kStageNames[static_cast<int>(p.param)]; });

} // namespace

// Beside the enum, where the printer looks for it.
namespace engine {

void PrintTo(AtomicFile::Stage stage, std::ostream* out)
{
    *out << "fails at " << kStageNames[static_cast<int>(stage)];
}

} // namespace engine

namespace {

TEST(AtomicFileSave, ReplacesAndKeepsMode)
{
    TempDir dir;
    const std::string path = dir.str() + "save.dat";
    ASSERT_TRUE(AtomicFile::write(path, std::string_view("first")));
    EXPECT_EQ(readFile(path), "first");
    ::chmod(path.c_str(), 0600);
    // An empty save is a valid one: it replaces the old contents with nothing.
    ASSERT_TRUE(AtomicFile::write(path, std::string_view("")));
    EXPECT_EQ(readFile(path), "");
    struct stat st { };
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    // The mode set on the old file must carry over to the one that replaces it. The mask drops the
    // file type bits, which st_mode also holds.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    EXPECT_EQ(entriesIn(dir.path()), 1u);
}

// A folder holding an earlier save, "old", for a stream to replace.
class AtomicFileStream : public ::testing::Test {
protected:
    void SetUp() override { writeFile(path, "old"); }
    TempDir dir;
    // Declared after dir because it is built from it, and members are initialised in order of
    // declaration.
    const std::string path = dir.str() + "save.dat";
};

TEST_F(AtomicFileStream, JoinsItsPiecesAndOneDroppedUnfinishedChangesNothing)
{
    {
        AtomicFile::Stream dropped(path);
        ASSERT_TRUE(dropped.open());
        ASSERT_TRUE(dropped.append("never", 5));
        // The old file and the stream's temporary file; the second goes when the stream is
        // destroyed without a commit.
        EXPECT_EQ(entriesIn(dir.path()), 2u);
    }
    EXPECT_EQ(readFile(path), "old");
    EXPECT_EQ(entriesIn(dir.path()), 1u) << "the temporary file is removed";

    AtomicFile::Stream stream(path);
    ASSERT_TRUE(stream.open());
    EXPECT_FALSE(stream.open()) << "a stream saves once";
    const std::string big(100000, 'b');
    // A null pointer with length 0 counts as an empty piece and does not fail the stream.
    ASSERT_TRUE(stream.append("first,", 6) && stream.append(nullptr, 0) && stream.append(big.data(), big.size()));
    EXPECT_EQ(readFile(path), "old") << "nothing replaced before the commit";
    ASSERT_TRUE(stream.commit());
    EXPECT_EQ(readFile(path), "first," + big);
    EXPECT_EQ(entriesIn(dir.path()), 1u);
    EXPECT_FALSE(stream.append("late", 4));
    EXPECT_EQ(readFile(path), "first," + big);
}

// Pieces of every size, copied and handed over, past the size at which a thread writes them.
std::string appendMixedPieces(AtomicFile::Stream& stream, std::size_t total, bool* ok)
{
    std::string expected;
    // As large as the biggest entry in sizes, so each fill below fits.
    std::size_t capacity = 300000;
    auto buffer = std::make_unique<char[]>(capacity);
    const std::size_t sizes[] = { 7, 65536, 300000, 1, 262144, 131071 };
    *ok = true;
    // The total is a lower limit, as pieces are not cut. One round of the six sizes is 758759
    // bytes, so asking for 3000000 ends after four rounds with 3035036.
    for (std::size_t n = 0; expected.size() < total && *ok; ++n) {
        const std::size_t size = sizes[n % std::size(sizes)];
        // Each piece has a different letter from its neighbours, so swapped or lost pieces change
        // the result.
        const char fill = static_cast<char>('a' + n % 26);
        // Even pieces are copied and odd ones handed over. With six sizes, each size keeps to one
        // route: 7, 300000 and 262144 are copied, 65536, 1 and 131071 handed over.
        if (n % 2 == 0) {
            const std::string piece(size, fill);
            expected += piece;
            *ok = stream.append(piece.data(), piece.size());
        } else {
            std::memset(buffer.get(), fill, size);
            expected.append(buffer.get(), size);
            // appendBuffer may give back a different buffer and update the capacity. It must not
            // be smaller, or a later fill would run past its end.
            const std::size_t before = capacity;
            *ok = stream.appendBuffer(buffer, capacity, size);
            EXPECT_GE(capacity, before) << "the buffer given back holds what the one handed over held";
            EXPECT_NE(buffer, nullptr);
        }
    }
    return expected;
}

TEST_F(AtomicFileStream, LargePiecesArriveWholeAndInOrder)
{
    {
        // Dropped while its thread may still be writing: nothing changes.
        AtomicFile::Stream dropped(path);
        ASSERT_TRUE(dropped.open());
        bool ok = false;
        appendMixedPieces(dropped, 3'000'000, &ok);
        ASSERT_TRUE(ok);
    }
    EXPECT_EQ(readFile(path), "old");
    EXPECT_EQ(entriesIn(dir.path()), 1u);

    AtomicFile::Stream stream(path);
    ASSERT_TRUE(stream.open());
    bool ok = false;
    const std::string expected = appendMixedPieces(stream, 6'000'000, &ok);
    ASSERT_TRUE(ok);
    ASSERT_TRUE(stream.commit());
    // Compared as a plain truth so that a failure prints the sizes and not megabytes of text.
    EXPECT_TRUE(readFile(path) == expected) << "the file holds " << readFile(path).size() << " bytes, not "
                                            << expected.size();
    EXPECT_EQ(entriesIn(dir.path()), 1u);
}

// A write refused partway (here by a file size limit, as a full disk would) fails the save,
// whichever thread wrote the piece, and leaves the old file. A save replacing a large file hands
// its pieces to the writer thread from the first one; one replacing a small file writes the first
// megabytes itself.
TEST_F(AtomicFileStream, AWriteRefusedPartwayFailsTheSaveAndKeepsTheOldFile)
{
    for (const std::size_t oldSize : { std::size_t { 3 }, std::size_t { 3'000'000 } }) {
        SCOPED_TRACE("replacing a file of " + std::to_string(oldSize) + " bytes");
        const std::string old(oldSize, 'o');
        // Written before the limit is lowered, since the larger old file is itself over that
        // limit.
        writeFile(path, old);
        rlimit before {};
        ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &before), 0);
        // By default this signal ends the process when a write passes the limit; ignored, the
        // write simply returns an error.
        auto* previousHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limited = before;
        // Only the soft limit is lowered, so it can be raised again without privileges. The save
        // of at least 4000000 bytes is sure to pass it.
        limited.rlim_cur = 1'000'000;
        ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limited), 0);
        bool saved = false;
        {
            AtomicFile::Stream stream(path);
            bool ok = stream.open();
            if (ok)
                appendMixedPieces(stream, 4'000'000, &ok);
            // A piece written by the other thread may fail after its append returned true, so the
            // commit has to report it.
            saved = ok && stream.commit();
        }
        ::setrlimit(RLIMIT_FSIZE, &before);
        // Limit and handler are restored before the checks, so that nothing after this point runs
        // under them.
        std::signal(SIGXFSZ, previousHandler);
        EXPECT_FALSE(saved);
        EXPECT_TRUE(readFile(path) == old);
        EXPECT_EQ(entriesIn(dir.path()), 1u) << "the temporary file is removed";
    }
}

TEST(AtomicFileSave, MissingFolderOrBadPathFails)
{
    TempDir dir;
    EXPECT_FALSE(AtomicFile::write(dir.str() + "no/such/folder/f", std::string_view("x")));
    // The target is the folder itself, which a file cannot replace.
    EXPECT_FALSE(AtomicFile::write(dir.str(), std::string_view("x")));
    EXPECT_FALSE(AtomicFile::write("", std::string_view("x")));
    AtomicFile::Stream stream(dir.str() + "no/such/folder/f");
    // The missing folder shows at open, and the later calls then fail as well.
    EXPECT_FALSE(stream.open());
    EXPECT_FALSE(stream.append("x", 1));
    EXPECT_FALSE(stream.commit());
}

} // namespace
