// The room picture on the features' road: the character list's camera opens it by a touch, the picture is
// written (750 x 750, 8-bit RGB) before its buttons work, the album keeps it with the saved
// notice, and Instagram, missing here, is told without a hang.
#include "anim/CustomSprite.h"
#include "anim/Player.h"
#include "anim/ResourceManager.h"
#include "engine/core/CCFileUtils.h"
#include "game/api/ClientState.h"
#include "game/api/HttpInfo.h"
#include "game/api/PlayerData.h"
#include "game/app/AppDelegate.h"
#include "game/app/LocalizedManager.h"
#include "game/features/collection/QuroListWnd.h"
#include "game/features/profile/pictures/OvertakeDialogs.h"
#include "game/features/profile/pictures/QuroShareDialog.h"
#include "game/map/MapWndNormal.h"
#include "game/server/InsideServer.h"
#include "game/server/logic/PlayerLogic.h"
#include "game/ui/CommonDialog.h"
#include "game/ui/FeatureDirectory.h"
#include "tests/support/GLFixture.h"
#include "tests/support/features/DrawnWords.h"
#include "tests/support/features/FeatureWalk.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

// Photographs the character room and checks both the file and the dialog around it. mapWithADeck
// prepares a player with a deck, the footer opens the character list, and the list's camera opens
// QuroShareDialog. One test reads the written PNG's header and follows the Instagram button
// through to the list again. The other opens the dialog once per language and measures the words
// on its buttons in the drawn frame.
class QuroShareWalk : public featureroad::FeatureWalkTest {
protected:
    QuroShareWalk()
        : FeatureWalkTest("profile")
    {
    }
    // The map with a deck of one character, so that the footer opens the character list.
    MapWndNormal* mapWithADeck()
    {
        launch();
        MapWndNormal* map = walkToMap();
        if (map == nullptr)
            return nullptr;
        // The characters are granted directly on the embedded server, since the deck request sent
        // next names character 1 and is answered there.
        InsideServer& server = GameManager::getInstance()->getHttpInfo()->getServer();
        std::vector<int32_t> achieved;
        for (int id = 1; id <= 3; ++id)
            server.getPlayerLogic().grantQuro(id, achieved);
        bool answered = false;
        ClientState::getInstance()->getPlayerData()->setMyQuroDataToServer(
            { 1 }, 0, [&answered](HttpData*) { answered = true; }, false);
        // The footer is refreshed only after the answer; before it, the deck would not yet be
        // confirmed. No answer gives null, on which the tests stop.
        if (!runUntil([&answered] { return answered; }))
            return nullptr;
        map->updateFooterButtons();
        runUntil([this] { return currentMap() != nullptr && currentMap()->isActive(); });
        return map;
    }
};

// Reads the first 26 bytes of a PNG: 8 of signature, 8 of chunk length and type, then width at 16,
// height at 20, bit depth at 24 and colour type at 25. A missing or short file leaves zeros, so
// the checks fail on values and never read past the end.
std::vector<unsigned char> pngHead(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::vector<unsigned char> bytes(26, 0);
    in.read(reinterpret_cast<char*>(bytes.data()), 26);
    return bytes;
}

TEST_F(QuroShareWalk, TheCameraDrawsTheRoomAndTheAlbumKeepsIt)
{
    ASSERT_NE(mapWithADeck(), nullptr);
    const std::string file = engine::FileUtils::getInstance()->getWritablePath() + QuroShareDialog::kFileName;
    // A picture left by an earlier run would let the header checks pass without a new one being
    // written. Removing a file that is not there is no error.
    std::filesystem::remove(file);
    ASSERT_TRUE(tapPart("button_all_foot_quro_1", 2)) << "the footer's character list";
    ASSERT_TRUE(runUntil([this] { return find<QuroListWnd>() != nullptr && find<QuroListWnd>()->isActive(); }, 1500));
    QuroListWnd* list = find<QuroListWnd>();
    frames.steps(20);
    EXPECT_FALSE(shot("character_list").empty());
    ASSERT_TRUE(tapPart("button_zqlist_camera")) << "the list's camera";
    ASSERT_TRUE(runUntil([this] { return find<QuroShareDialog>() != nullptr; }));
    QuroShareDialog* share = find<QuroShareDialog>();
    ASSERT_TRUE(runUntil([share] { return share->isActive(); })) << "active once the picture is written";
    EXPECT_TRUE(share->isPictureWritten());
    const std::vector<unsigned char> head = pngHead(file);
    // PNG stores numbers with the highest byte first: 750 is 0, 0, 2, 238, and 2 * 256 + 238 =
    // 750.
    EXPECT_EQ((head[16] << 24) | (head[17] << 16) | (head[18] << 8) | head[19], 750);
    EXPECT_EQ((head[20] << 24) | (head[21] << 16) | (head[22] << 8) | head[23], 750);
    // Bits per channel.
    EXPECT_EQ(head[24], 8);
    EXPECT_EQ(head[25], 2) << "RGB without alpha";
    // Keeps the picture beside the walk's shots; without overwriting, a second run would throw on
    // the existing file.
    std::filesystem::copy_file(file, walkDir() + "/QuroShare.png", std::filesystem::copy_options::overwrite_existing);
    frames.steps(20);
    EXPECT_FALSE(shot("room_picture").empty());

    // Instagram goes through the album: the saved notice first, then the missing app is told.
    ASSERT_TRUE(tapPart("button_share_instagram"));
    ASSERT_TRUE(runUntil([this] { return find<ShareSavePictureDialog>() != nullptr; })) << "the picture-saved notice";
    frames.steps(20);
    EXPECT_FALSE(shot("room_saved").empty());
    find<ShareSavePictureDialog>()->close(RESULT_OK);
    // The share dialog must take input again after the notice, whether or not a message about the
    // app follows.
    ASSERT_TRUE(runUntil([share] { return share->isActive(); })) << "never left inactive";
    frames.steps(30);
    // Looked for and not asserted: the message is closed if it is there, so that it does not lie
    // over the share dialog when that closes.
    if (CommonDialog* message = find<CommonDialog>())
        message->close(RESULT_OK);
    frames.steps(20);
    share->close(RESULT_CANCEL);
    ASSERT_TRUE(runUntil([this] { return find<QuroShareDialog>() == nullptr; }));
    // The list stayed open beneath the share dialog, so the pointer taken earlier is still the one
    // to ask.
    EXPECT_TRUE(runUntil([list] { return list->isActive(); })) << "the character list again";
}

// The photo's share and save buttons say what they do in letters that read at the default window
// (9 pixels), in each language, each word on its own button.
TEST_F(QuroShareWalk, ThePhotosButtonsReadInEachLanguage)
{
    // The list is opened once and stays open; each language starts again from its camera button.
    ASSERT_NE(mapWithADeck(), nullptr);
    ASSERT_TRUE(tapPart("button_all_foot_quro_1", 2)) << "the footer's character list";
    ASSERT_TRUE(runUntil([this] { return find<QuroListWnd>() != nullptr && find<QuroListWnd>()->isActive(); }, 1500));
    // The destructor runs on every way out, including an ASSERT that returns in the middle of a
    // language, so later tests find the English folders again.
    struct EnglishAgain {
        ~EnglishAgain() { AppDelegate::setResourceSearchPaths(LocalizedManager::kEnglish); }
    } englishAgain;
    const struct {
        int language;
        const char* name;
    } languages[] = { { LocalizedManager::kEnglish, "en" }, { LocalizedManager::kJapanese, "jp" },
        { LocalizedManager::kTraditionalChinese, "zhtw" } };
    for (const auto& language : languages) {
        // Names the language in a failure, since the same checks run three times.
        SCOPED_TRACE(language.name);
        // As the app starts in that language: its folder first, the dialog's project read afresh.
        AppDelegate::setResourceSearchPaths(language.language);
        // Must come after the paths change and before the camera is tapped: data still cached from
        // the previous language would otherwise be used again.
        anim::ResourceManager::getInstance()->removeData("ui_quro_share");
        ASSERT_TRUE(tapPart("button_zqlist_camera")) << "the list's camera";
        ASSERT_TRUE(runUntil([this] { return find<QuroShareDialog>() != nullptr; }));
        QuroShareDialog* share = find<QuroShareDialog>();
        ASSERT_TRUE(runUntil([share] { return share->isActive(); }));
        frames.steps(20);
        EXPECT_FALSE(shot(std::string("photo_buttons_") + language.name).empty());
        // Read once, after the dialog has settled, so that all four words are measured on the same
        // pixels.
        const testsupport::Frame frame = testsupport::Frame::readSurface();
        // Starts empty for each language, so words are compared only with others on the same
        // screen.
        std::vector<engine::Rect> boxes;
        for (const char* button :
            { "button_share_twitter", "button_share_instagram", "button_share_share_other", "button_rendition_save_img_1" }) {
            SCOPED_TRACE(button);
            // Measures the word and not the button, whose larger picture would hide letters that
            // are too small.
            anim::CustomSprite* word = featureroad::buttonWord(findPart(button));
            // An ASSERT, because the box and letter height below mean nothing if no word is drawn.
            ASSERT_TRUE(featureroad::drawsWord(word));
            const engine::Rect box = walk::drawnBox(word);
            EXPECT_GE(featureroad::letterHeight(frame, box), featureroad::kLeastLetterHeight);
            // Checks the left and right edges, where a longer translation would run out of the
            // window.
            EXPECT_GE(box.getMinX(), 0.0f);
            EXPECT_LE(box.getMaxX(), static_cast<float>(frame.width()));
            // Compares with the words already measured, so each pair is tested once: 0 + 1 + 2 + 3
            // = 6 comparisons for four buttons.
            for (const engine::Rect& other : boxes)
                EXPECT_FALSE(box.intersectsRect(other)) << "a word over another button's word";
            boxes.push_back(box);
        }
        share->close(RESULT_CANCEL);
        // The old dialog must be gone before the next round, or find would return it instead of
        // the one in the new language.
        ASSERT_TRUE(runUntil([this] { return find<QuroShareDialog>() == nullptr; }));
        frames.steps(10);
    }
}

} // namespace
