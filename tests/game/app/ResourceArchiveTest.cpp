// Resource archives: descrambling, unpacking into the resource folder (names that climb out are
// never written, an archive counts as done only when every entry was written), the version-list
// entry, and the list lines read into the game info.
#include "game/app/ResourceArchive.h"
#include "engine/core/CCAtomicFile.h"
#include "game/api/ClientState.h"
#include "game/api/GameInfo.h"
#include "game/app/GameManager.h"
#include "game/app/LoadingScene.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>
#include <minizip/zip.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Entries = std::vector<std::pair<std::string, std::string>>;

// A scrambled archive, as the resource server publishes it.
std::string packArchive(const Entries& entries, bool scramble = true)
{
    testsupport::TempDir dir;
    const std::string path = (dir.path() / "a.zip").string();
    zipFile zf = zipOpen64(path.c_str(), APPEND_STATUS_CREATE);
    for (const auto& [name, data] : entries) {
        zip_fileinfo info {};
        // The name goes into the archive exactly as given, so a test can store "../escape.txt". A
        // name ending in "/" with empty data makes a folder entry.
        zipOpenNewFileInZip64(
            zf, name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED, Z_DEFAULT_COMPRESSION, 0);
        zipWriteInFileInZip(zf, data.data(), static_cast<unsigned>(data.size()));
        zipCloseFileInZip(zf);
    }
    // Closing writes the zip's central directory and end record, so the file must be read back
    // only after this.
    zipClose(zf, nullptr);
    std::string bytes = testsupport::readFile(path);
    // The same call scrambles and descrambles, because applying it twice gives back the original
    // bytes.
    if (scramble)
        ResourceArchive::descramble(bytes);
    return bytes;
}

TEST(ResourceArchive, DescramblesOnlyTheFirst500Bytes)
{
    // columns: size, bytes changed
    const std::pair<std::size_t, std::size_t> cases[] = { { 0, 0 }, { 10, 10 }, { 500, 500 }, { 1200, 500 } };
    for (const auto& [size, changed] : cases) {
        const std::string original(size, 'a');
        std::string bytes = original;
        ResourceArchive::descramble(bytes);
        std::size_t differ = 0;
        // Every one of the first 500 bytes has to change for the count to match: with 1200 bytes,
        // 500 differ and the other 700 keep their 'a'.
        for (std::size_t i = 0; i < size; ++i)
            differ += bytes[i] != original[i];
        EXPECT_EQ(differ, changed) << size;
        ResourceArchive::descramble(bytes);
        EXPECT_EQ(bytes, original);
    }
}

TEST(ResourceArchive, EntryNamesThatStayInside)
{
    // Names are judged part by part, not by where they would end up: "ui/..", "./a.png" and
    // "ui//a.png" would all stay inside, yet they are refused. An empty part is allowed only as
    // the trailing slash of a folder name such as "ui/".
    const std::pair<const char*, bool> cases[] = {
        { "a.png", true },
        { "ui/a.png", true },
        { "ui/", true },
        { "", false },
        { "/etc/passwd", false },
        { "../a.png", false },
        { "ui/../../a.png", false },
        { "ui\\..\\a.png", false },
        { "ui//a.png", false },
        { "./a.png", false },
        { "ui/..", false },
    };
    for (const auto& [name, safe] : cases)
        EXPECT_EQ(ResourceArchive::isSafeEntryName(name), safe) << name;
}

TEST(ResourceArchive, UnpacksFoldersAndFilesAndSkipsEscapes)
{
    testsupport::TempDir dir;
    // The folder "r" does not exist yet, and "ch/deep/" has no entry of its own, so unpacking has
    // to create both. The trailing slash matters because entry names are appended directly.
    const std::string folder = (dir.path() / "r").string() + "/";
    const std::string big(3000, 'z');
    const int result
        = ResourceArchive::unpackBytes(packArchive({ { "ui/", "" }, { "ui/a.txt", "alpha" }, { "ch/deep/b.bin", big },
                                           { "../escape.txt", "bad" }, { "empty/", "" } }),
            folder);
    // A refused name does not count as a failed write, so the result is still done.
    EXPECT_EQ(result, ResourceArchive::UNPACK_DONE);
    EXPECT_EQ(testsupport::readFile(folder + "ui/a.txt"), "alpha");
    EXPECT_EQ(testsupport::readFile(folder + "ch/deep/b.bin"), big);
    EXPECT_TRUE(fs::is_directory(folder + "empty"));
    EXPECT_FALSE(fs::exists(dir.path() / "escape.txt"));

    // Not an archive at all, or unscrambled bytes: refused as a bad archive.
    EXPECT_EQ(ResourceArchive::unpackBytes("not a zip", folder), ResourceArchive::UNPACK_BAD_ARCHIVE);
    // Unpacking descrambles its input first, which garbles a plain zip. This one is well under 500
    // bytes, so even its end record is hit.
    EXPECT_EQ(ResourceArchive::unpackBytes(packArchive({ { "x", "y" } }, false), folder),
        ResourceArchive::UNPACK_BAD_ARCHIVE);

    // A write that fails is told, and the other entries are still written.
    engine::AtomicFile::setFaultHook([](engine::AtomicFile::Stage stage, const std::string& path) {
        // Returning false makes that stage fail; only writes to paths containing "fails" are
        // affected.
        return !(stage == engine::AtomicFile::Stage::Write && path.find("fails") != std::string::npos);
    });
    const int failed = ResourceArchive::unpackBytes(packArchive({ { "fails.txt", "x" }, { "next.txt", "n" } }), folder);
    // The hook outlives this call, so it is cleared before anything else writes through
    // AtomicFile.
    engine::AtomicFile::setFaultHook(nullptr);
    EXPECT_EQ(failed, ResourceArchive::UNPACK_WRITE_FAILED);
    // This entry comes after the failing one, so its presence shows that the loop went on.
    EXPECT_EQ(testsupport::readFile(folder + "next.txt"), "n");
}

TEST(ResourceArchive, VersionListEntryIsExtractedAndRead)
{
    testsupport::ScopedHome home;
    testsupport::TempDir tmp;
    // Set before the temporary directory is asked for, so that the archive and list land in this
    // test's own folder.
    setenv("TMPDIR", tmp.path().c_str(), 1);
    GameManager::destroyInstance();
    GameManager* manager = GameManager::getInstance();
    const std::string folder = GameManager::getTemporaryDirectory();
    ASSERT_FALSE(folder.empty());

    const std::string archive = folder + "downloadtmp.zq2";
    // Three lines survive. The others each break one rule: a third column of 2 or -1, a last
    // column of 1206 where 1205 passes, and five or seven fields instead of six.
    testsupport::writeFile(archive,
        packArchive({ { "list.txt",
                          "3,0,1,r/c.zq2,30,1205\n1,2,0,r/a.zq2,10,1\n1,1,0,r/b.zq2,10,1\n"
                          "5,1,2,r/os2.zq2,1,1\n6,1,-1,r/neg.zq2,1,1\n7,1,1,r/new.zq2,1,1206\n"
                          "8,1,1,r/five.zq2,1\n9,1,1,r/seven.zq2,1,1,1\n" },
            { "second.txt", "ignored" } }));
    const std::string list = LoadingScene::extractResourceData(archive);
    EXPECT_EQ(list, folder + "list.txt");
    EXPECT_FALSE(fs::exists(archive));
    LoadingScene::readResourceListFile(list);
    const auto& records = manager->getGameInfo()->getResourceList();
    std::vector<std::string> paths;
    for (const auto& record : records)
        paths.push_back(record->filePath);
    // The file lists c, a, b; the records come back ascending by first and then second column:
    // (1,1), (1,2), (3,0).
    EXPECT_EQ(paths, (std::vector<std::string> { "r/b.zq2", "r/a.zq2", "r/c.zq2" }));

    // A corrupt archive: nothing written, the file stays for the next download to replace.
    testsupport::writeFile(archive, "corrupt");
    EXPECT_EQ(LoadingScene::extractResourceData(archive), "");
    EXPECT_TRUE(fs::exists(archive));
    // An entry name that climbs out writes nothing.
    testsupport::writeFile(archive, packArchive({ { "../out.txt", "x" } }));
    EXPECT_EQ(LoadingScene::extractResourceData(archive), "");
    // The folder ends in a slash, so the first parent_path only strips that and the second climbs:
    // "/t/x/" gives "/t/x", then "/t", where "../out.txt" would land.
    EXPECT_FALSE(fs::exists(fs::path(folder).parent_path().parent_path() / "out.txt"));
    // An empty path, as a failed extraction returns, clears the three records read earlier.
    LoadingScene::readResourceListFile("");
    EXPECT_TRUE(manager->getGameInfo()->getResourceList().empty());
    GameManager::destroyInstance();
    unsetenv("TMPDIR");
}

} // namespace
