// The page view and its indicator: defaults, settling and flicks between pages, turn events,
// the dots' places and colours, and lists of pages that belong to each view.
#include "engine/ui/UIPageView.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/CCClock.h"
#include "engine/core/CCObjectFactory.h"
#include "engine/scene/CCCamera.h"
#include "engine/scene/CCSprite.h"
#include "engine/ui/UIPageViewIndicator.h"
#include "tests/engine/ui/ScrollWidgetTestSupport.h"
#include "tests/engine/scene/SceneGLFixture.h"

using namespace engine;
using engine::ui::Layout;
using engine::ui::PageView;

namespace {

// Drives page views 100 points wide, so page k rests at inner x -100 * k. makeView builds and
// places a view, flick drags and releases it at a chosen speed, and settle runs the scheduler
// until the page has come to rest; `turns` counts the events raised meanwhile. A second fixture
// checks the indicator by reading its dots as nodes, without any touch.
class PageViewTest : public uitest::ScrollWidgetTest {
protected:
    // A 100 x 100 page view at the origin with `n` pages, showing page `current`.
    PageView* makeView(int n, ssize_t current)
    {
        PageView* view = PageView::create();
        view->setContentSize(Size(100, 100));
        for (int i = 0; i < n; ++i)
            view->addPage(Layout::create());
        // The listener is attached before the starting page is set, so an event raised by that
        // placement would be counted too.
        view->addEventListener([this](Ref*, PageView::EventType) { ++turns; });
        root->addChild(view);
        view->setCurrentPageIndex(current);
        return view;
    }
    // A horizontal drag from x 50 by the steps, each `dt` apart, then the release.
    void flick(PageView* view, const std::vector<float>& steps, float dt, float startX = 50)
    {
        Touch* t = touchAt(0, startX, 50);
        // ASSERT_TRUE returns from the enclosing function on failure, so this helper has to return
        // void.
        ASSERT_TRUE(view->onTouchBegan(t, nullptr));
        float x = startX;
        for (float s : steps) {
            // The clock moves before each step, so the speed is the step divided by dt. The
            // release follows the last move with no time between.
            clock.advanceSeconds(dt);
            x += s;
            moveTo(t, x, 50);
            view->onTouchMoved(t, nullptr);
        }
        view->onTouchEnded(t, nullptr);
    }
    void settle()
    {
        // Two seconds at 60 frames a second. The clock and the scheduler are advanced together by
        // the same amount.
        for (int i = 0; i < 120; ++i) {
            clock.advanceSeconds(1.0 / 60.0);
            director->getScheduler()->update(1.0f / 60.0f);
        }
    }
    int turns = 0;
};

TEST_F(PageViewTest, NewViewIsHorizontalSnapsToTheCentreAndSizesItsPages)
{
    PageView* view = makeView(3, 0);
    EXPECT_EQ(view->getDirection(), ui::ScrollView::Direction::HORIZONTAL);
    EXPECT_EQ(view->getMagneticType(), ui::ListView::MagneticType::CENTER);
    EXPECT_FALSE(view->isScrollBarEnabled());
    EXPECT_EQ(view->getPage(1)->getContentSize(), Size(100, 100));
    // Index 3 is one past the last of three pages and gives null.
    EXPECT_EQ(view->getPage(3), nullptr);
    EXPECT_EQ(view->getCurrentPageIndex(), 0);

    PageView* other = makeView(1, 0);
    const auto mine = view->getPages();
    const auto theirs = other->getPages();
    EXPECT_EQ(mine.size(), 3);
    EXPECT_EQ(theirs.size(), 1) << "each view answers with its own pages";
    EXPECT_EQ(mine.size(), 3) << "an earlier answer is not changed by a later call";
    EXPECT_NE(dynamic_cast<PageView*>(ObjectFactory::getInstance()->createObject("PageView")), nullptr);
}

TEST_F(PageViewTest, FlicksTurnOnePageAndStopAtTheEnds)
{
    // One row of the table: the pages in the view, the page it starts on, the x step made twice,
    // then the page and number of turn events expected.
    struct Case {
        int pages;
        ssize_t start;
        float step;
        ssize_t expected;
        int turns;
    };
    const Case cases[] = {
        { 3, 1, -10.0f, 2, 1 }, // left: the next page
        { 3, 2, -10.0f, 2, 0 }, // the last page stays
        { 3, 0, 10.0f, 0, 0 }, // right on the first page stays
        { 3, 1, 10.0f, 0, 1 }, // right: the previous page
    };
    for (const Case& c : cases) {
        // Reset before makeView, so the rows that expect 0 also show that starting on page 2
        // raises no event.
        turns = 0;
        PageView* view = makeView(c.pages, c.start);
        // The drag covers only 20 points, less than half a page, so it is the speed and not the
        // distance that turns the page.
        flick(view, { c.step, c.step }, 0.005f); // 2,000 points a second
        settle();
        EXPECT_EQ(view->getCurrentPageIndex(), c.expected) << c.start << " by " << c.step;
        EXPECT_NEAR(view->getInnerContainerPosition().x, -100.0f * static_cast<float>(c.expected), 0.5f);
        EXPECT_EQ(turns, c.turns) << c.start << " by " << c.step;
        // Takes the finished view off the root before the next row adds its own.
        view->removeFromParent();
    }
}

TEST_F(PageViewTest, SlowDragSettlesOnTheNearerPage)
{
    PageView* view = makeView(3, 0);
    // 50 points a second, too slow to count as a flick. Inner x reaches -60, which is 40 from page
    // 1's place and 60 from page 0's.
    flick(view, { -10, -10, -10, -10, -10, -10 }, 0.2f, 90); // 60 points: page 1 is nearer
    settle();
    EXPECT_EQ(view->getCurrentPageIndex(), 1);
    EXPECT_EQ(turns, 1);
    // Inner x goes from -100 to -120, 20 from page 1 and 80 from page 2.
    flick(view, { -10, -10 }, 0.2f, 90); // 20 points: back to page 1
    settle();
    EXPECT_EQ(view->getCurrentPageIndex(), 1);
    EXPECT_EQ(turns, 1) << "no turn when it settles on the page it started on";
}

class PageIndicatorTest : public scenetest::SceneGLTest { };

TEST_F(PageIndicatorTest, DotsSitInARowWithTheCurrentOneMarked)
{
    PageView* view = PageView::create();
    view->setContentSize(Size(300, 200));
    view->setIndicatorEnabled(true);
    for (int i = 0; i < 3; ++i)
        view->addPage(Layout::create());
    ui::PageViewIndicator* indicator = view->getIndicator();
    ASSERT_NE(indicator, nullptr);
    // Half of the width 300 and a tenth of the height 200. In the vertical direction the two
    // fractions change places.
    EXPECT_EQ(indicator->getPosition(), Vec2(150, 20));
    const auto& dots = indicator->getIndexNodes();
    ASSERT_EQ(dots.size(), 3);
    // The row is centred on x 0 with 55 points between neighbouring dots.
    EXPECT_EQ(dots.at(0)->getPosition(), Vec2(-55, 16));
    EXPECT_EQ(dots.at(1)->getPosition(), Vec2(0, 16));
    EXPECT_EQ(dots.at(2)->getPosition(), Vec2(55, 16));
    EXPECT_EQ(dots.at(1)->getColor(), Color3B::WHITE);
    EXPECT_EQ(dots.at(1)->getOpacity(), 76);
    // The current page is marked by a node of its own, so the dots keep their plain colour.
    EXPECT_EQ(indicator->getCurrentIndexNode()->getColor(), Color3B(100, 100, 255));

    view->setDirection(ui::ScrollView::Direction::VERTICAL);
    EXPECT_EQ(view->getIndicatorPositionAsAnchorPoint(), Vec2(0.1f, 0.5f));
    EXPECT_EQ(dots.at(0)->getPosition(), Vec2(16, 55)) << "a column from the top";

    // Kept from the time when there were three dots. Two more are appended behind it, and reset(3)
    // removes from the front, so old index 2 becomes index 0.
    Sprite* last = dots.at(2);
    view->addPage(Layout::create());
    view->addPage(Layout::create());
    ASSERT_EQ(indicator->getIndexNodes().size(), 5);
    indicator->reset(3);
    ASSERT_EQ(indicator->getIndexNodes().size(), 3);
    EXPECT_EQ(indicator->getIndexNodes().at(0), last) << "the first two dots went";
}

} // namespace
