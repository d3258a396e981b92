// Name lookup through search paths and resolution directories, the lookup cache, whole-file
// reads and the directory operations of FileUtils.
#include "engine/core/CCFileUtilsLinux.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

using engine::FileUtils;
using engine::FileUtilsLinux;
using testsupport::TempDir;
using testsupport::writeFile;

// Checks how FileUtils turns a name into a full path and uses it for sizes, whole-file reads and
// directory checks, and how it manages folders and the writable path. The fixture gives each
// lookup test its own resource and documents folders and resets the search lists. Resolved names
// are cached, so in tests that delete files the order of calls matters. Two tests at the end
// change environment variables by hand and put the old values back.
class FileLookup : public ::testing::Test {
protected:
    void SetUp() override
    {
        utils.setResourceDirectory(resources.str());
        // An empty list still searches the resource root, as the bundleOnly case shows, so this
        // resets the lookup and does not turn it off.
        utils.setSearchPaths({});
        utils.setSearchResolutionsOrder({});
    }

    TempDir resources; // stands in for the application bundle
    TempDir documents; // an absolute search path
    FileUtilsLinux utils;
};

// Each case lays out files, sets search paths and resolution directories, and asks for one name.
struct LookupCase {
    // Also becomes the name of the generated test, so it must be unique in the table and made of
    // letters and digits.
    const char* label;
    std::vector<std::string> files; // "R:" below the resources, "D:" below the documents folder
    std::vector<std::string> searchPaths; // "$D" is replaced by the documents folder
    std::vector<std::string> resolutions;
    const char* name;
    const char* expected; // "R:" or "D:" prefixed, or "" for not found
};

// GoogleTest finds this overload by argument type and prints the label in place of the raw bytes
// of the struct.
void PrintTo(const LookupCase& c, std::ostream* os)
{
    *os << c.label;
}

class FileLookupCases : public FileLookup, public ::testing::WithParamInterface<LookupCase> {
protected:
    // Swaps a two-character marker for its folder. The folder strings end in a slash, so
    // "R:img/a.png" becomes the resource folder plus "img/a.png", and "$D" alone gives the
    // documents folder itself. Other text, such as "sub", passes through and stays relative.
    std::string expand(const std::string& s)
    {
        if (s.rfind("R:", 0) == 0)
            return resources.str() + s.substr(2);
        if (s.rfind("D:", 0) == 0)
            return documents.str() + s.substr(2);
        if (s.rfind("$D", 0) == 0)
            return documents.str() + s.substr(2);
        return s;
    }
};

TEST_P(FileLookupCases, FindsFirstMatchSearchPathsOuterResolutionsInner)
{
    const auto& c = GetParam();
    for (const auto& f : c.files)
        writeFile(expand(f), "x");
    std::vector<std::string> paths;
    for (const auto& p : c.searchPaths)
        paths.push_back(expand(p));
    utils.setSearchPaths(paths);
    utils.setSearchResolutionsOrder(c.resolutions);
    std::string expected = *c.expected ? expand(c.expected) : "";
    EXPECT_EQ(utils.fullPathForFilename(c.name), expected);
    // Both calls must agree on whether the name can be found.
    EXPECT_EQ(utils.isFileExist(c.name), !expected.empty());
}

// A resolution directory goes between the folder of the name and its file part: "img/a.png" with
// "hd" is tried as "img/hd/a.png". All resolutions are tried in one search path before the next
// path, so in firstSearchPathWinsOverBetterResolution the plain file in documents beats the "hd"
// file in the resources.
INSTANTIATE_TEST_SUITE_P(Cases, FileLookupCases,
    ::testing::Values(
        LookupCase { "bundleOnly", { "R:img/a.png" }, {}, {}, "img/a.png", "R:img/a.png" },
        LookupCase { "missing", { "R:img/b.png" }, {}, {}, "img/a.png", "" },
        LookupCase { "resolutionBeforePlain", { "R:img/a.png", "R:img/hd/a.png" }, {}, { "hd" }, "img/a.png",
            "R:img/hd/a.png" },
        LookupCase { "firstSearchPathWinsOverBetterResolution", { "D:img/a.png", "R:img/hd/a.png" }, { "$D" },
            { "hd" }, "img/a.png", "D:img/a.png" },
        LookupCase { "documentsResolutionFirst", { "D:img/hd/a.png", "D:img/a.png" }, { "$D" }, { "hd" },
            "img/a.png", "D:img/hd/a.png" },
        LookupCase { "fallsBackToBundle", { "R:a.txt" }, { "$D" }, {}, "a.txt", "R:a.txt" },
        LookupCase { "relativeSearchPathBelowRoot", { "R:sub/a.txt" }, { "sub" }, {}, "a.txt", "R:sub/a.txt" }),
    [](const ::testing::TestParamInfo<LookupCase>& p) { return std::string(p.param.label); });

// An absolute name comes back as given even when nothing is there, so a non-empty answer does not
// prove that the file exists; isFileExist does the check.
TEST_F(FileLookup, AbsoluteNamesAreReturnedUncheckedAndEmptyIsNotFound)
{
    EXPECT_EQ(utils.fullPathForFilename("/no/such/file"), "/no/such/file");
    EXPECT_EQ(utils.fullPathForFilename(""), "");
    EXPECT_FALSE(utils.isFileExist("/no/such/file"));
}

TEST_F(FileLookup, CacheKeepsAnswerUntilPurgedOrPathsReplaced)
{
    writeFile(resources.path() / "a.txt", "1");
    std::string found = utils.fullPathForFilename("a.txt");
    ASSERT_FALSE(found.empty());
    // Deleting the file behind the cache's back makes a cached answer differ from a new search.
    std::filesystem::remove(found);

    EXPECT_EQ(utils.fullPathForFilename("a.txt"), found) << "a resolved name stays cached";
    utils.addSearchPath(documents.str(), true);
    EXPECT_EQ(utils.fullPathForFilename("a.txt"), found) << "adding a path leaves the cache";
    utils.purgeCachedEntries();
    EXPECT_EQ(utils.fullPathForFilename("a.txt"), "");

    writeFile(resources.path() / "a.txt", "1");
    // Fills the cache again; without this lookup the last check would pass with nothing to clear.
    EXPECT_EQ(utils.fullPathForFilename("a.txt"), found);
    std::filesystem::remove(found);
    utils.setSearchPaths({});
    EXPECT_EQ(utils.fullPathForFilename("a.txt"), "") << "replacing the search paths clears the cache";
}

// A miss is not remembered, so a file that appears later is found without a purge.
TEST_F(FileLookup, FailedLookupsAreNotCached)
{
    EXPECT_EQ(utils.fullPathForFilename("late.txt"), "");
    writeFile(resources.path() / "late.txt", "1");
    EXPECT_EQ(utils.fullPathForFilename("late.txt"), resources.str() + "late.txt");
}

// Non-empty entries gain a trailing slash, and an empty entry, which stands for the root, is
// appended when the caller gave none. If the caller did give one it keeps its place, as { "", "hd"
// } shows, and is not doubled.
TEST_F(FileLookup, SearchListsAreNormalised)
{
    utils.setSearchPaths({ "/x", "" });
    EXPECT_EQ(utils.getSearchPaths(), (std::vector<std::string> { "/x/", "" }));
    utils.setSearchPaths({ "/x" });
    EXPECT_EQ(utils.getSearchPaths(), (std::vector<std::string> { "/x/", "" }));
    utils.setSearchResolutionsOrder({ "hd" });
    EXPECT_EQ(utils.getSearchResolutionsOrder(), (std::vector<std::string> { "hd/", "" }));
    utils.setSearchResolutionsOrder({ "", "hd" });
    EXPECT_EQ(utils.getSearchResolutionsOrder(), (std::vector<std::string> { "", "hd/" }));
    // True puts the new entry in front, so it is tried first.
    utils.addSearchResolutionsOrder("sd", true);
    EXPECT_EQ(utils.getSearchResolutionsOrder().front(), "sd/");
}

// The directory is everything up to the last slash of the second argument; with no slash the name
// is returned alone.
TEST_F(FileLookup, RelativeFileJoinsDirectory)
{
    EXPECT_EQ(utils.fullPathFromRelativeFile("b.png", "/a/c/sheet.plist"), "/a/c/b.png");
    EXPECT_EQ(utils.fullPathFromRelativeFile("b.png", "sheet.plist"), "b.png");
}

// Absolute names are checked directly and relative ones through the search paths. A regular file
// at the path does not count as a directory.
TEST_F(FileLookup, DirectoryExistsThroughSearchPaths)
{
    std::filesystem::create_directories(documents.path() / "sub" / "hd");
    utils.setSearchPaths({ documents.str() });
    EXPECT_TRUE(utils.isDirectoryExist(documents.str() + "sub"));
    EXPECT_TRUE(utils.isDirectoryExist("sub"));
    EXPECT_FALSE(utils.isDirectoryExist("nope"));
    writeFile(documents.path() / "file", "1");
    EXPECT_FALSE(utils.isDirectoryExist(documents.str() + "file"));
}

// The search for the last dot covers the whole string, folders included, so "dir.d/file" gives
// ".d/file". Of "archive.TAR.GZ" only the last part remains.
TEST(FileUtilsNames, FileExtensionIsLastDotLowerCased)
{
    FileUtilsLinux utils;
    const std::pair<const char*, const char*> cases[] = {
        { "archive.TAR.GZ", ".gz" },
        { "A/B.PNG", ".png" },
        { "noext", "" },
        { "dir.d/file", ".d/file" },
        { "", "" },
    };
    for (const auto& [path, ext] : cases)
        EXPECT_EQ(utils.getFileExtension(path), ext) << path;
}

// The two failures differ: a relative name that the lookup cannot find gives 0, while a missing
// absolute path gives -1.
TEST_F(FileLookup, FileSizeCases)
{
    writeFile(resources.path() / "five.bin", "12345");
    EXPECT_EQ(utils.getFileSize("five.bin"), 5);
    EXPECT_EQ(utils.getFileSize(resources.str() + "five.bin"), 5);
    EXPECT_EQ(utils.getFileSize("missing.bin"), 0);
    EXPECT_EQ(utils.getFileSize("/no/such/file"), -1);
}

TEST_F(FileLookup, ContentsStatus)
{
    writeFile(resources.path() / "empty.txt", "");
    // The length is given because the embedded zero would end a plain C string after the first
    // letter. The reads below must return all three bytes.
    writeFile(resources.path() / "text.txt", std::string("a\0b", 3));
    std::filesystem::create_directories(resources.path() / "folder");

    // Starts non-empty, so the later check shows that reading an empty file really clears the
    // buffer.
    std::string s = "junk";
    engine::ResizableBufferAdapter<std::string> buf(&s);
    EXPECT_EQ(utils.getContents("", &buf), FileUtils::Status::NotExists);
    EXPECT_EQ(utils.getContents("missing.txt", &buf), FileUtils::Status::NotExists);
    // The folder is found by name, so the failure comes from the read and the status is not
    // NotExists.
    EXPECT_EQ(utils.getContents("folder", &buf), FileUtils::Status::ReadFailed);
    EXPECT_EQ(utils.getContents("empty.txt", &buf), FileUtils::Status::OK);
    EXPECT_TRUE(s.empty());
    EXPECT_EQ(utils.getStringFromFile("text.txt"), std::string("a\0b", 3));
    EXPECT_EQ(utils.getStringFromFile("missing.txt"), "");

    engine::Data d = utils.getDataFromFile("text.txt");
    ASSERT_EQ(d.getSize(), 3);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(d.getBytes()), 3), std::string("a\0b", 3));
    EXPECT_TRUE(utils.getDataFromFile("folder").isNull());
    ssize_t size = -1;
    // The caller owns the returned block and must free it with std::free.
    unsigned char* raw = utils.getFileData("text.txt", "rb", &size);
    EXPECT_EQ(size, 3);
    std::free(raw);
    EXPECT_EQ(utils.getFileData("missing.txt", "rb", &size), nullptr);
    // A failed read overwrites the size too: the 3 from the call before becomes 0.
    EXPECT_EQ(size, 0);
}

TEST(FileUtilsFolders, CreateRemoveRename)
{
    TempDir tmp;
    FileUtilsLinux utils;
    // The parents a and b do not exist yet, and the double slash must not disturb the creation of
    // the chain.
    std::string deep = tmp.str() + "a/b//c";
    EXPECT_TRUE(utils.createDirectory(deep));
    EXPECT_TRUE(std::filesystem::is_directory(deep));
    EXPECT_TRUE(utils.createDirectory(deep)) << "an existing folder is fine";

    writeFile(tmp.path() / "a" / "b" / "c" / "f.txt", "x");
    // The link is made before its target; the next line creates keep and its file. Removing a must
    // delete the link and leave that file alone.
    std::filesystem::create_symlink(tmp.path() / "keep", tmp.path() / "a" / "link");
    writeFile(tmp.path() / "keep" / "k.txt", "k");
    EXPECT_TRUE(utils.removeDirectory(tmp.str() + "a/"));
    EXPECT_FALSE(std::filesystem::exists(tmp.path() / "a"));
    EXPECT_TRUE(std::filesystem::exists(tmp.path() / "keep" / "k.txt")) << "links are not followed";
    EXPECT_FALSE(utils.removeDirectory(""));

    writeFile(tmp.path() / "dira", "x");
    // The directory and the names are joined as plain text, so "dir" and "a" make "dira". A caller
    // who means a folder has to supply the slash.
    EXPECT_TRUE(utils.renameFile(tmp.str() + "dir", "a", "b"));
    EXPECT_TRUE(std::filesystem::exists(tmp.path() / "dirb"));
    EXPECT_TRUE(utils.removeFile(tmp.str() + "dirb"));
    EXPECT_FALSE(utils.removeFile(tmp.str() + "dirb"));
}

TEST(FileUtilsPaths, WritablePathFollowsHomeAndEndsInSlash)
{
    testsupport::ScopedHome home;
    FileUtilsLinux utils;
    EXPECT_EQ(utils.getWritablePath(), home.dir().str());
    utils.setWritablePath(home.dir().str() + "other/");
    EXPECT_EQ(utils.getWritablePath(), home.dir().str() + "other/");
    // The folder "other" did not exist before, so it was created on the way.
    EXPECT_TRUE(std::filesystem::is_directory(home.dir().path() / "other"));
    std::string tmp = FileUtilsLinux::getTemporaryPath();
    EXPECT_EQ(tmp.substr(tmp.size() - 5), "/zq2/");
}

TEST(FileUtilsPaths, WritablePathFallsBackToXdgData)
{
    TempDir data;
    const char* oldHome = std::getenv("ZQ2_HOME");
    // Copied at once, because changing the environment may invalidate the pointer from getenv.
    // Afterwards the pointer serves only to tell whether the variable was set.
    std::string savedHome = oldHome ? oldHome : "";
    const char* oldXdg = std::getenv("XDG_DATA_HOME");
    std::string savedXdg = oldXdg ? oldXdg : "";
    unsetenv("ZQ2_HOME");
    setenv("XDG_DATA_HOME", data.path().c_str(), 1);
    FileUtilsLinux utils;
    // With ZQ2_HOME unset, the path is a zq2 folder below XDG_DATA_HOME.
    EXPECT_EQ(utils.getWritablePath(), data.str() + "zq2/");
    if (oldHome)
        setenv("ZQ2_HOME", savedHome.c_str(), 1);
    if (oldXdg)
        setenv("XDG_DATA_HOME", savedXdg.c_str(), 1);
    else
        unsetenv("XDG_DATA_HOME");
}

TEST(FileUtilsSingleton, SharedInstanceReadsResourcesFromEnvironment)
{
    // An instance left by earlier code would keep its own resource folder, so it has to go before
    // the variable is set and getInstance() builds a new one.
    FileUtils::destroyInstance();
    TempDir res;
    writeFile(res.path() / "probe.txt", "hello");
    const char* old = std::getenv("ZQ2_RESOURCES");
    std::string saved = old ? old : "";
    setenv("ZQ2_RESOURCES", res.path().c_str(), 1);
    FileUtils* utils = FileUtils::getInstance();
    ASSERT_NE(utils, nullptr);
    EXPECT_EQ(utils, FileUtils::getInstance());
    EXPECT_EQ(utils->getStringFromFile("probe.txt"), "hello");
    // Dropped again so that later users do not inherit a root inside this temporary folder.
    FileUtils::destroyInstance();
    if (old)
        setenv("ZQ2_RESOURCES", saved.c_str(), 1);
    else
        unsetenv("ZQ2_RESOURCES");
}

} // namespace
