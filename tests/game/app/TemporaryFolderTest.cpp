// Emptying the temporary folder takes everything inside it, folders included, and nothing
// beside it; the folder itself stays for the next download.
#include "game/app/CommonPlatform.h"
#include "game/app/GameManager.h"
#include "tests/game/app/AppSceneFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;

class TemporaryFolderTest : public apptest::AppSceneTest { };

TEST_F(TemporaryFolderTest, EverythingInsideGoesTheFolderAndItsNeighboursStay)
{
    GameManager* manager = GameManager::getInstance();
    const fs::path folder = CommonPlatform::getTemporaryPath();
    ASSERT_FALSE(folder.empty());
    fs::create_directories(folder / "banners" / "deep");
    std::ofstream(folder / "bn_001.png") << "picture";
    std::ofstream(folder / "banners" / "deep" / "half.tmp") << "partial";
    const fs::path beside = folder.parent_path().parent_path() / "beside_the_temporary_folder.txt";
    std::ofstream(beside) << "keep";

    manager->clearTemporaryFolder();
    EXPECT_TRUE(fs::is_directory(folder));
    EXPECT_TRUE(fs::is_empty(folder));
    EXPECT_TRUE(fs::exists(beside));

    // An empty or missing folder is no failure.
    manager->clearTemporaryFolder();
    fs::remove_all(folder);
    manager->clearTemporaryFolder();
    EXPECT_TRUE(fs::exists(beside));
    fs::remove(beside);
}

} // namespace
