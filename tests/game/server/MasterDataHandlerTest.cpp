// "/master/getAllMasterData" and "/master/getMasterVersion" over a packed master-data archive.
#include "engine/core/CCFileUtils.h"
#include "game/master/MasterArchive.h"
#include "tests/game/server/LogicFixtures.h"
#include "tools/masterpack/MasterPack.h"

#include <filesystem>
#include <optional>

namespace {

// Points the resource folder at a temporary one holding a packed archive with two languages, then
// asks the handlers for documents and versions. The environment variable and the FileUtils
// instance belong to the whole process, so the destructor puts both back for the tests that
// follow.
class MasterDataHandlerTest : public serverfixtures::ServerLogicTest {
protected:
    MasterDataHandlerTest()
    {
        // Copied into a string before setenv, which may make the pointer from getenv invalid.
        if (const char* old = std::getenv("ZQ2_RESOURCES"))
            _old = old;
        setenv("ZQ2_RESOURCES", _resources.str().c_str(), 1);
        // Drops the instance so that the next use is created with the new folder.
        engine::FileUtils::destroyInstance();
        std::filesystem::create_directories(_resources.path() / "masterData");
        // The two documents differ in version and stage count, so an answer shows which one it
        // came from.
        const masterpack::Entries entries = {
            { "quroquroMasterJP.json",
                R"({"masterVersion":"jp-7","masterData":{"MastStage":[{"stageId":1},{"stageId":2}]}})" },
            { "quroquroMasterEN.json", R"({"masterVersion":"en-7","masterData":{"MastStage":[{"stageId":1}]}})" },
        };
        std::string archive;
        std::string error;
        EXPECT_TRUE(masterpack::pack(entries, MasterArchive::defaultKey(), archive, error)) << error;
        std::ofstream(_resources.path() / MasterArchive::kPath, std::ios::binary) << archive;
    }
    ~MasterDataHandlerTest() override
    {
        // A variable that was not set before is removed, not left empty.
        if (_old)
            setenv("ZQ2_RESOURCES", _old->c_str(), 1);
        else
            unsetenv("ZQ2_RESOURCES");
        engine::FileUtils::destroyInstance();
    }

    testsupport::TempDir _resources;
    std::optional<std::string> _old;
};

TEST_F(MasterDataHandlerTest, AnswersTheLanguagesDocumentAndRefusesOthers)
{
    rapidjson::Document first = ask("/master/getAllMasterData", R"(,"langId":1)");
    EXPECT_EQ(serverfixtures::memberNames(first),
        (std::vector<std::string> { "systemResultCode", "masterVersion", "masterData", "commResult" }));
    EXPECT_EQ(first["systemResultCode"].GetInt(), 0);
    EXPECT_EQ(std::string(first["masterVersion"].GetString()), "jp-7");
    EXPECT_EQ(first["masterData"]["MastStage"].Size(), 2u);
    // The same language answers the same data again, without the archive.
    std::filesystem::remove(_resources.path() / MasterArchive::kPath);
    rapidjson::Document again = ask("/master/getAllMasterData", R"(,"langId":1)");
    EXPECT_EQ(again["masterData"], first["masterData"]);
    EXPECT_EQ(std::string(ask("/master/getMasterVersion")["masterVersion"].GetString()), "jp-7");

    // A language number without a document is refused.
    EXPECT_EQ(ask("/master/getAllMasterData", R"(,"langId":4)")["systemResultCode"].GetInt(), 10009);
    // A failed switch keeps the language held before.
    EXPECT_EQ(ask("/master/getAllMasterData", R"(,"langId":2)")["systemResultCode"].GetInt(), 10009);
    EXPECT_EQ(std::string(ask("/master/getMasterVersion")["masterVersion"].GetString()), "jp-7");
}

} // namespace
