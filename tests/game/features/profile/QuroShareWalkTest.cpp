// The room picture on the features' road: opened as the character list's camera opens it, the picture is
// written (750 x 750, 8-bit RGB) before its buttons work, the album keeps it with the saved
// notice, and Instagram, missing here, is told without a hang.
#include "anim/CustomSprite.h"
#include "anim/Player.h"
#include "engine/core/CCFileUtils.h"
#include "game/features/profile/pictures/OvertakeDialogs.h"
#include "game/features/profile/pictures/QuroShareDialog.h"
#include "game/map/MapWndNormal.h"
#include "game/ui/CommonDialog.h"
#include "game/ui/FeatureDirectory.h"
#include "tests/support/features/FeatureWalk.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

class QuroShareWalk : public featureroad::FeatureWalkTest {
protected:
    QuroShareWalk()
        : FeatureWalkTest("profile")
    {
    }
};

std::vector<unsigned char> pngHead(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::vector<unsigned char> bytes(26, 0);
    in.read(reinterpret_cast<char*>(bytes.data()), 26);
    return bytes;
}

TEST_F(QuroShareWalk, TheCameraDrawsTheRoomAndTheAlbumKeepsIt)
{
    launch();
    ASSERT_NE(walkToMap(), nullptr);
    const std::string file = engine::FileUtils::getInstance()->getWritablePath() + QuroShareDialog::kFileName;
    std::filesystem::remove(file);
    // NOTE: opened by the name the character list's camera opens, over the map.
    currentMap()->openDialogOnTop(createFeatureDialog("QuroShareDialog"), nullptr);
    ASSERT_TRUE(runUntil([this] { return find<QuroShareDialog>() != nullptr; }));
    QuroShareDialog* share = find<QuroShareDialog>();
    ASSERT_TRUE(runUntil([share] { return share->isActive(); })) << "active once the picture is written";
    EXPECT_TRUE(share->isPictureWritten());
    const std::vector<unsigned char> head = pngHead(file);
    EXPECT_EQ((head[16] << 24) | (head[17] << 16) | (head[18] << 8) | head[19], 750);
    EXPECT_EQ((head[20] << 24) | (head[21] << 16) | (head[22] << 8) | head[23], 750);
    EXPECT_EQ(head[24], 8);
    EXPECT_EQ(head[25], 2) << "RGB without alpha";
    std::filesystem::copy_file(file, walkDir() + "/QuroShare.png", std::filesystem::copy_options::overwrite_existing);
    frames.steps(20);
    EXPECT_FALSE(shot("room_picture").empty());

    // Instagram goes through the album: the saved notice first, then the missing app is told.
    ASSERT_TRUE(tapPart("button_share_instagram"));
    ASSERT_TRUE(runUntil([this] { return find<ShareSavePictureDialog>() != nullptr; })) << "the picture-saved notice";
    frames.steps(20);
    EXPECT_FALSE(shot("room_saved").empty());
    find<ShareSavePictureDialog>()->close(RESULT_OK);
    ASSERT_TRUE(runUntil([share] { return share->isActive(); })) << "never left inactive";
    frames.steps(30);
    if (CommonDialog* message = find<CommonDialog>())
        message->close(RESULT_OK);
    frames.steps(20);
    share->close(RESULT_CANCEL);
    ASSERT_TRUE(runUntil([this] { return find<QuroShareDialog>() == nullptr; }));
    EXPECT_TRUE(runUntil([this] { return currentMap()->isActive(); })) << "the map again";
}

} // namespace
