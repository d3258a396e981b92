// The list window's paging arithmetic and where its scene goes when the window closes.
#include "game/features/collection/QuroListScene.h"
#include "game/features/collection/QuroListWnd.h"
#include "game/features/collection/QuroSortOrders.h"
#include "game/features/collection/ZqlistBook.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>
#include <limits>

namespace {

// A page holds eight entries, so the count rounds up: 8 entries fill one page and the 9th starts a
// second. An empty book has 0 pages, not 1, and the paging helpers below each get a case with that
// 0.
TEST(QuroListPaging, PageCountsAreEightAPageAndNoneWhenEmpty)
{
    const std::pair<std::size_t, int> cases[] = { { 0, 0 }, { 1, 1 }, { 8, 1 }, { 9, 2 }, { 16, 2 }, { 17, 3 } };
    for (const auto& [entries, pages] : cases)
        EXPECT_EQ(collection::bookPageCount(entries), pages) << entries;
}

TEST(QuroListPaging, SliderValuesGiveRoundedPagesAndOnePageNeverDividesByZero)
{
    struct Case {
        float value;
        int pages;
        int page;
    };
    const Case cases[] = { { 0.0f, 5, 1 }, { 0.12f, 5, 1 }, { 0.13f, 5, 2 }, { 1.0f, 5, 5 }, { 0.5f, 2, 2 },
        { 0.49f, 2, 1 }, { 0.0f, 1, 1 }, { 0.7f, 1, 1 }, { 1.0f, 1, 1 }, { 0.5f, 0, 0 },
        // A knob pushed past either end, or a broken value, stays within the book.
        { -0.3f, 5, 1 }, { 1.4f, 5, 5 }, { std::numeric_limits<float>::quiet_NaN(), 5, 1 } };
    for (const Case& c : cases)
        EXPECT_EQ(collection::sliderPage(c.value, c.pages), c.page) << c.value << " of " << c.pages;
}

// The inverse of sliderPage: the first page sits at 0 and the last at 596, with equal steps
// between, so page 2 of 5 is at 596 * 1 / 4 = 149. A single page stays at 0, as there is no step
// to divide by.
TEST(QuroListPaging, KnobOffsetsSpreadThePagesOverTheTrack)
{
    struct Case {
        int page;
        int pages;
        float offset;
    };
    const Case cases[] = { { 1, 5, 0.0f }, { 2, 5, 149.0f }, { 5, 5, 596.0f }, { 2, 2, 596.0f }, { 1, 1, 0.0f },
        { 0, 0, 0.0f } };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(collection::sliderKnobOffset(c.page, c.pages), c.offset) << c.page << " of " << c.pages;
    // Every offset maps back to its own page.
    for (int pages = 1; pages <= 12; ++pages)
        for (int page = 1; page <= pages; ++page)
            EXPECT_EQ(collection::sliderPage(collection::sliderKnobOffset(page, pages) / collection::kPageSliderWidth, pages),
                page);
}

// Kept pages count from 0, unlike the slider's: page 5 of a 3-page book becomes 2, its last.
TEST(QuroListPaging, KeptPagesAreClampedToAShorterBook)
{
    const std::tuple<int, int, int> cases[] = { { 0, 3, 0 }, { 2, 3, 2 }, { 5, 3, 2 }, { 4, 0, 0 }, { -1, 3, 0 } };
    for (const auto& [kept, pages, page] : cases)
        EXPECT_EQ(collection::clampBookPage(kept, pages), page) << kept << " of " << pages;
}

// The index counts from 0 but the page from 1: index 8 gives 8 / 8 + 1 = 2. A page beyond the book
// falls back to the first, not the last: index 24 would be page 4 of 3, so it opens page 1.
TEST(QuroListPaging, BookJumpsOpenTheEntrysPageOrTheFirst)
{
    // 17 characters: 3 pages; an absent character stands at the list's size.
    const std::tuple<int, int, int> cases[] = { { 0, 3, 1 }, { 7, 3, 1 }, { 8, 3, 2 }, { 16, 3, 3 }, { 17, 3, 3 },
        { 16, 2, 1 }, { 24, 3, 1 }, { 0, 0, 1 } };
    for (const auto& [index, pages, page] : cases)
        EXPECT_EQ(collection::bookJumpPage(index, pages), page) << index << " of " << pages;
}

TEST(QuroListPaging, FlicksTurnOnlyPastOneHundredPointsAndWithinTheBook)
{
    struct Case {
        float start;
        float end;
        int page;
        int pages;
        int turn;
    };
    // Exactly 100 points is not enough, 101 is. A falling x turns forward (1), a rising x back
    // (-1). Pages count from 0 here, so page 2 of 3 is the last and cannot turn forward.
    const Case cases[] = { { 400, 300, 0, 3, 0 }, { 400, 299, 0, 3, 1 }, { 300, 401, 1, 3, -1 }, { 300, 401, 0, 3, 0 },
        { 400, 200, 2, 3, 0 }, { 400, 100, 0, 0, 0 } };
    for (const Case& c : cases)
        EXPECT_EQ(collection::decideBookSwipe(c.start, c.end, c.page, c.pages), c.turn) << c.start << "->" << c.end;
}

TEST(QuroListPaging, DragGuidesPointAtTheFirstOwnedCharacterOfTheFirstPage)
{
    struct Case {
        int guide;
        std::vector<int> owned;
        const char* animation;
    };
    // The lowest id wins, not the first one owned: { 7, 4 } points at 4. Ids 5-8 are on the right
    // half and count from 1 again, so 5 gives r_1.
    const Case cases[] = { { 301, { 1, 2 }, "anm_info_drag/zqlist_drag_l_1" }, { 301, { 7, 4 }, "anm_info_drag/zqlist_drag_l_4" },
        { 301, { 5, 12 }, "anm_info_drag/zqlist_drag_r_1" }, { 301, { 8 }, "anm_info_drag/zqlist_drag_r_4" },
        // None of 1-8 owned: the hand points past the first page.
        { 301, { 9, 20 }, "anm_info_drag/zqlist_drag_r_5" }, { 301, {}, "anm_info_drag/zqlist_drag_r_5" },
        { 303, { 1 }, "anm_info_drag/zqlist_drag_room" }, { 302, { 1 }, "" } };
    for (const Case& c : cases) {
        const auto owned = [&c](int id) { return std::find(c.owned.begin(), c.owned.end(), id) != c.owned.end(); };
        EXPECT_EQ(collection::dragGuideAnimation(c.guide, owned), c.animation) << c.guide;
    }
}

TEST(QuroListScene, ClosedListsGoToTheMapOrTheGacha)
{
    // 2 and other results the list never gives would leave an empty scene: they go to the map too.
    const std::pair<int, int> cases[] = { { 0, 7 }, { 1, 7 }, { 255, 9 }, { 2, 7 }, { 254, 7 } };
    for (const auto& [result, scene] : cases)
        EXPECT_EQ(collection::sceneAfterList(result), scene) << result;
    std::vector<std::string> files;
    EXPECT_TRUE(QuroListScene::getPreloadFiles(files));
    // Compares the whole list, so an extra file fails as well as a missing one.
    EXPECT_EQ(files, (std::vector<std::string> { "ui/ui_garden.abp" }));
}

} // namespace
