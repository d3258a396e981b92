// The help pages: the index opened at a page opens it once; the garden entries; where the index
// starts by page (a page past the end shows the end); a page's whole picture or its pieces
// stacked, piece 1 on top and stopping at the first gap; the page's frames freed with it; the
// names other features open them by.
#include "game/features/options/OptionTutorialDialogs.h"

#include "anim/CustomSprite.h"
#include "anim/Player.h"
#include "engine/director/CCDirector.h"
#include "engine/renderer/CCImage.h"
#include "engine/renderer/CCTexture2D.h"
#include "engine/scene/CCSprite.h"
#include "engine/scene/CCSpriteFrame.h"
#include "engine/scene/CCSpriteFrameCache.h"
#include "game/api/ConfigInfo.h"
#include "game/ui/FeatureDirectory.h"
#include "tests/support/features/FeatureWalk.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

namespace {

// Over the built content: the list area is 560 x 717 (seven rows), the index 24 rows of 102.4.
class OptionTutorialTest : public featureroad::FeatureWalkTest {
protected:
    // The scroll offset that shows the top of the index: view height less content height, -1741.
    // Offsets rise from there to 0, which shows the last rows. The content height of 2458 is 24
    // rows of 102.4, or 2457.6, rounded up.
    static constexpr float kIndexTop = 717.0f - 2458.0f;

    OptionTutorialTest()
        : FeatureWalkTest("options")
    {
    }
    void SetUp() override
    {
        FeatureWalkTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        window = launchToHostWindow();
        ASSERT_NE(window, nullptr);
        // The config is a singleton and the garden test writes to it, so it is emptied both before
        // and after a test.
        ConfigInfo::getInstance()->clear();
    }
    void TearDown() override
    {
        ConfigInfo::getInstance()->clear();
        FeatureWalkTest::TearDown();
    }
    // A frame of a plain picture, registered under the name.
    void addFrame(const std::string& name, int width, int height)
    {
        // Four bytes of 255 per pixel, which is opaque white. A frame of 400 x 900 takes 1,440,000
        // bytes.
        std::vector<unsigned char> pixels(static_cast<std::size_t>(width * height * 4), 255);
        engine::Image image;
        ASSERT_TRUE(image.initWithRawData(pixels.data(), static_cast<int64_t>(pixels.size()), width, height, 8));
        auto* texture = new engine::Texture2D();
        ASSERT_TRUE(texture->initWithImage(&image));
        texture->autorelease();
        engine::SpriteFrameCache::getInstance()->addSpriteFrame(
            engine::SpriteFrame::createWithTexture(texture, engine::Rect(0, 0, width, height)), name);
    }
    // Passes null through so that the caller's own check reports it. Otherwise it opens the dialog
    // and waits for it to become active; a wait that runs out is not reported, and the dialog is
    // returned all the same.
    template <class T> T* openOnWindow(T* dialog, const BaseWnd::CloseCallback& closed = nullptr)
    {
        if (dialog == nullptr)
            return nullptr;
        window->openDialogOnTop(dialog, closed);
        runUntil([dialog] { return dialog->isActive(); }, 120);
        return dialog;
    }
    static std::vector<float> heightsFromTop(OptionTutorialPageDialog* page)
    {
        std::vector<std::pair<float, float>> pieces;
        for (engine::Node* child : page->scrollView->getContainer()->getChildren())
            pieces.emplace_back(child->getPositionY(), child->getContentSize().height);
        // y grows upwards, so the highest piece comes first: a height of 200 at y 0 and one of 500
        // at y 200 give 500, 200.
        std::sort(pieces.begin(), pieces.end(), [](auto a, auto b) { return a.first > b.first; });
        std::vector<float> out;
        for (const auto& piece : pieces)
            out.push_back(piece.second);
        return out;
    }

    BaseWnd* window = nullptr;
};

TEST_F(OptionTutorialTest, TheIndexOpenedAtAPageOpensItOnceAndStartsWhereThePageIs)
{
    OptionTutorialIndexDialog* atNine = openOnWindow(OptionTutorialIndexDialog::create(9));
    ASSERT_NE(atNine, nullptr);
    ASSERT_NE(atNine->scrollView, nullptr);
    // The requested page is set back to 0 once it has been opened, which leaves no request behind
    // to open it a second time.
    EXPECT_EQ(atNine->page, 0);
    EXPECT_EQ(atNine->getOpenDialogCount(), 1) << "page 9 opened over the index";
    EXPECT_NE(atNine->scrollBar, nullptr);

    // Seven rows fit, so pages up to 6 need no scrolling, and each later page moves the index by
    // one row. Page 9 gives -1741 + 3 * 102.4 = -1433.8; page 40 would go past the end and is held
    // at 0.
    struct Case {
        int page;
        float offset;
    } cases[] = { { 0, kIndexTop }, { 6, kIndexTop }, { 7, kIndexTop + 102.4f }, { 9, kIndexTop + 3 * 102.4f },
        { 40, 0.0f } };
    for (const Case& c : cases) {
        // Created but not opened: the offset must be right from creation on.
        OptionTutorialIndexDialog* index = OptionTutorialIndexDialog::create(c.page);
        ASSERT_NE(index, nullptr);
        ASSERT_NE(index->scrollView, nullptr);
        EXPECT_NEAR(index->scrollView->getContentOffset().y, c.offset, 0.01f) << c.page;
    }
    OptionTutorialIndexDialog* plain = openOnWindow(OptionTutorialIndexDialog::create());
    EXPECT_EQ(plain->getOpenDialogCount(), 0);
}

TEST_F(OptionTutorialTest, GardenEntriesShowOnlyWithTheGardenOn)
{
    for (bool garden : { false, true }) {
        ConfigInfo::getInstance()->set("GARDEN", garden ? "ON" : "OFF");
        // Built anew in each round, after the setting is written, so that it starts with the value
        // under test.
        OptionTutorialIndexDialog* index = OptionTutorialIndexDialog::create();
        ASSERT_NE(index, nullptr);
        anim::Player* entries = index->getIndexPlayer();
        ASSERT_NE(entries, nullptr);
        entries->update(0);
        for (int entry : { 8, 9, 10 }) {
            char name[32];
            std::snprintf(name, sizeof(name), "button_all_tuto_%03d", entry);
            // Entry 8 is the control, visible in both rounds; 9 and 10 belong to the garden and
            // follow the setting.
            EXPECT_EQ(entries->getPart(name)->isVisible(), garden || entry == 8) << entry << " garden " << garden;
        }
    }
}

TEST_F(OptionTutorialTest, APageStacksItsPiecesFromTheTopAndStopsAtTheFirstGap)
{
    addFrame("ui_tuto_031.png", 400, 900);
    // Page 32's first piece is named without the leading zero and its second with it; the page
    // must find both to give 500, 200.
    addFrame("ui_tuto_32-1.png", 400, 500);
    addFrame("ui_tuto_032-2.png", 400, 200);
    addFrame("ui_tuto_033-1.png", 400, 250);
    // Piece 2 of page 33 is absent, so this third piece must not be drawn.
    addFrame("ui_tuto_033-3.png", 400, 300);
    struct Case {
        int page;
        std::vector<float> heights;
    } cases[] = { { 31, { 900 } }, { 32, { 500, 200 } }, { 33, { 250 } }, { 34, {} } };
    for (const Case& c : cases) {
        OptionTutorialPageDialog* page = OptionTutorialPageDialog::create(c.page);
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->textureName, OptionTutorialPageDialog::sheetOf(c.page));
        ASSERT_NE(page->scrollView, nullptr) << "a page without art still scrolls, empty";
        EXPECT_EQ(heightsFromTop(page), c.heights) << c.page;
        if (!c.heights.empty()) {
            EXPECT_EQ(page->scrollView->getViewSize().width, 400) << "narrowed to the picture";
        }
    }
}

TEST_F(OptionTutorialTest, TheBeginnerPageHasTheChallengeAndItsOwnClose)
{
    // Declared before the dialog because the close callback writes to it. The wait below watches
    // this list and not the dialog, which may be gone once it has closed.
    std::vector<int> results;
    OptionBeginnerTutorialPageDialog* page = openOnWindow(
        OptionBeginnerTutorialPageDialog::create(3), [&results](EResultCode r) { results.push_back(r); });
    ASSERT_NE(page, nullptr);
    anim::CustomSprite* challenge = page->player->getPart("button_quro_challenge_challeng_1");
    ASSERT_NE(challenge, nullptr);
    ASSERT_TRUE(challenge->getTapCallback());
    const engine::Vec2 point = screenPointOf(challenge);
    tapAt(point.x, point.y);
    ASSERT_TRUE(runUntil([&results] { return !results.empty(); }, 300));
    // A single entry: the tap closes the dialog once, with OK.
    EXPECT_EQ(results, (std::vector<int> { RESULT_OK }));
}

TEST_F(OptionTutorialTest, OtherFeaturesOpenThePagesByName)
{
    // Each name gets the same page parameter and only creation is checked; none of these dialogs
    // is opened.
    for (const char* name :
        { "OptionTutorialIndexDialog", "OptionTutorialPageDialog", "OptionBeginnerTutorialPageDialog" })
        EXPECT_NE(createFeatureDialog(name, { { "page", engine::Value(2) } }), nullptr) << name;
}

} // namespace
