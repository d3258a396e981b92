// Design resolution policies: the scales, the adjusted design size, the viewport and the
// visible area they give.
#include "engine/director/CCDirector.h"
#include "engine/platform/CCGLView.h"
#include "engine/scene/CCCamera.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

using engine::Rect;
using engine::ResolutionPolicy;
using engine::Size;
using engine::Vec2;

// A view with no surface: only the design-resolution arithmetic runs.
class PlainGLView : public engine::GLView {
public:
    // These overrides do nothing, so no window or GL context is touched. isOpenGLReady answers
    // true so that code asking first is not held back.
    void end() override {}
    bool isOpenGLReady() override { return true; }
    void swapBuffers() override {}
    void setIMEKeyboardState(bool) override {}
};

// One row of the table: three inputs, then everything the view should derive from them. The
// initialisers are positional, so a new or moved field means changing every row.
struct PolicyCase {
    // Becomes the test's name suffix through the generator at the end of the table, so it must be
    // unique and made only of characters allowed in an identifier.
    const char* name;
    Size screen;
    Size design;
    ResolutionPolicy policy;
    // expected: scale X, scale Y, adjusted design size, viewport, visible size and origin
    float scaleX;
    // Differs from scaleX only under STRETCH and UNSET, which scale each axis by itself: 750 / 640
    // = 1.171875 and 1334 / 1136 = 1.174296.
    float scaleY;
    // A recomputed side is rounded up to a whole unit. Under FIT_EXPAND 1334 / 1.171875 = 1138.35
    // becomes 1139.
    Size adjustedDesign;
    // In pixels and centred on the screen, so its origin is negative when the scaled design is
    // larger: 1139 * 1.171875 = 1334.77, and (1334 - 1334.77) / 2 = -0.38.
    Rect viewport;
    // In design units. It is smaller than the design only where the policy crops: under FILL_CROP
    // 750 / 1.174296 = 638.68 of the 640 units show, starting at (640 - 638.68) / 2 = 0.66.
    Size visibleSize;
    Vec2 visibleOrigin;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the same namespace as
// PolicyCase. It makes a failure print the case name in place of the raw bytes.
std::ostream& operator<<(std::ostream& out, const PolicyCase& c)
{
    return out << c.name;
}

class ResolutionPolicyTest : public ::testing::TestWithParam<PolicyCase> {};

TEST_P(ResolutionPolicyTest, ScalesDesignAndViewport)
{
    const PolicyCase& c = GetParam();
    PlainGLView view;
    // The frame size has to come first: with no screen size the next call would store the design
    // and compute no scales.
    view.setFrameSize(c.screen.width, c.screen.height);
    // This also updates the window size of the shared director, although the view was never set on
    // it; the last check reads it there.
    view.setDesignResolutionSize(c.design.width, c.design.height, c.policy);

    // Viewport and visible values carry fractions cut short in the table, so they need a
    // tolerance. Adjusted design sizes are whole numbers and are compared directly.
    constexpr float tol = 1e-3f;
    EXPECT_NEAR(view.getScaleX(), c.scaleX, 1e-5f);
    EXPECT_NEAR(view.getScaleY(), c.scaleY, 1e-5f);
    EXPECT_EQ(view.getDesignResolutionSize(), c.adjustedDesign);
    EXPECT_NEAR(view.getViewPortRect().origin.x, c.viewport.origin.x, tol);
    EXPECT_NEAR(view.getViewPortRect().origin.y, c.viewport.origin.y, tol);
    EXPECT_NEAR(view.getViewPortRect().size.width, c.viewport.size.width, tol);
    EXPECT_NEAR(view.getViewPortRect().size.height, c.viewport.size.height, tol);
    EXPECT_NEAR(view.getVisibleSize().width, c.visibleSize.width, tol);
    EXPECT_NEAR(view.getVisibleSize().height, c.visibleSize.height, tol);
    EXPECT_NEAR(view.getVisibleOrigin().x, c.visibleOrigin.x, tol);
    EXPECT_NEAR(view.getVisibleOrigin().y, c.visibleOrigin.y, tol);
    EXPECT_EQ(view.getResolutionPolicy(), c.policy);
    // The director lays out in the adjusted design size.
    EXPECT_EQ(engine::Director::getInstance()->getWinSize(), c.adjustedDesign);
}

// TALL_SCREEN_SWITCH is covered on both of its branches. 1125 x 2436 keeps the design at the
// width's scale, 1125 / 750 = 1.5, leaving bars of (2436 - 1334 * 1.5) / 2 = 217.5. 1536 x 2048
// takes the height's scale, 2048 / 1334 = 1.535232, and widens the design to 1536 / 1.535232 =
// 1000.5, rounded up to 1001. MATCH_WIDTH_KEEP leaves bars in the same way: (1334 - 1136 *
// 1.171875) / 2 = 1.375.
INSTANTIATE_TEST_SUITE_P(Policies, ResolutionPolicyTest,
    ::testing::Values(
        // name, screen, design, policy, scale X, scale Y, adjusted design, viewport, visible size, visible origin
        PolicyCase { "FitExpandPhone", { 750, 1334 }, { 640, 1136 }, ResolutionPolicy::FIT_EXPAND, 1.171875f,
            1.171875f, { 640, 1139 }, { 0, -0.3828125f, 750, 1334.765625f }, { 640, 1139 }, { 0, 0 } },
        PolicyCase { "FillCropPhone", { 750, 1334 }, { 640, 1136 }, ResolutionPolicy::FILL_CROP, 1.174296f,
            1.174296f, { 640, 1136 }, { -0.774658f, 0, 751.549316f, 1334 }, { 638.6807f, 1136 }, { 0.6597f, 0 } },
        PolicyCase { "StretchKeepsBothScales", { 750, 1334 }, { 640, 1136 }, ResolutionPolicy::STRETCH, 1.171875f,
            1.174296f, { 640, 1136 }, { 0, 0, 750, 1334 }, { 640, 1136 }, { 0, 0 } },
        PolicyCase { "UnsetActsAsStretch", { 750, 1334 }, { 640, 1136 }, ResolutionPolicy::UNSET, 1.171875f,
            1.174296f, { 640, 1136 }, { 0, 0, 750, 1334 }, { 640, 1136 }, { 0, 0 } },
        PolicyCase { "MatchHeightWidensDesign", { 750, 1334 }, { 640, 1136 }, ResolutionPolicy::MATCH_HEIGHT,
            1.174296f, 1.174296f, { 639, 1136 }, { -0.1875f, 0, 750.375f, 1334 }, { 639, 1136 }, { 0, 0 } },
        PolicyCase { "MatchWidthHeightensDesign", { 750, 1334 }, { 640, 1136 }, ResolutionPolicy::MATCH_WIDTH,
            1.171875f, 1.171875f, { 640, 1139 }, { 0, -0.3828125f, 750, 1334.765625f }, { 640, 1139 }, { 0, 0 } },
        PolicyCase { "MatchWidthKeepLeavesBars", { 750, 1334 }, { 640, 1136 }, ResolutionPolicy::MATCH_WIDTH_KEEP,
            1.171875f, 1.171875f, { 640, 1136 }, { 0, 1.375f, 750, 1331.25f }, { 640, 1136 }, { 0, 0 } },
        PolicyCase { "TallScreenKeepsDesign", { 1125, 2436 }, { 750, 1334 }, ResolutionPolicy::TALL_SCREEN_SWITCH,
            1.5f, 1.5f, { 750, 1334 }, { 0, 217.5f, 1125, 2001 }, { 750, 1334 }, { 0, 0 } },
        PolicyCase { "WideScreenRecomputesDesign", { 1536, 2048 }, { 750, 1334 },
            ResolutionPolicy::TALL_SCREEN_SWITCH, 1.535232f, 1.535232f, { 1001, 1334 },
            { -0.38385f, 0, 1536.7677f, 2048 }, { 1001, 1334 }, { 0, 0 } },
        PolicyCase { "GameDesignOnTallPhone", { 1125, 2436 }, { 750, 1334 }, ResolutionPolicy::FIT_EXPAND, 1.5f,
            1.5f, { 750, 1624 }, { 0, 0, 1125, 2436 }, { 750, 1624 }, { 0, 0 } },
        PolicyCase { "GameDesignInHalfSizeWindow", { 375, 667 }, { 750, 1334 }, ResolutionPolicy::FIT_EXPAND, 0.5f,
            0.5f, { 750, 1334 }, { 0, 0, 375, 667 }, { 750, 1334 }, { 0, 0 } }),
    [](const ::testing::TestParamInfo<PolicyCase>& param) { return std::string(param.param.name); });

TEST(GLViewDesignResolution, ZeroSideIsIgnored)
{
    PlainGLView view;
    view.setFrameSize(750, 1334);
    view.setDesignResolutionSize(640, 1136, ResolutionPolicy::FIT_EXPAND);
    // One zero side is enough to drop the whole call. The policy is not taken either, so size and
    // policy both remain those of the FIT_EXPAND call.
    view.setDesignResolutionSize(0, 500, ResolutionPolicy::STRETCH);
    view.setDesignResolutionSize(500, 0, ResolutionPolicy::STRETCH);
    EXPECT_EQ(view.getDesignResolutionSize(), Size(640, 1139));
    EXPECT_EQ(view.getResolutionPolicy(), ResolutionPolicy::FIT_EXPAND);
}

TEST(GLViewDesignResolution, NothingIsComputedWithoutAScreen)
{
    PlainGLView view;
    view.setDesignResolutionSize(640, 1136, ResolutionPolicy::FIT_EXPAND);
    // The requested size is stored unadjusted: 1136 and not the 1139 that FIT_EXPAND gives on a
    // 750 x 1334 screen. The scale keeps its initial 1.
    EXPECT_EQ(view.getDesignResolutionSize(), Size(640, 1136));
    EXPECT_EQ(view.getScaleX(), 1.0f);
    // A frame size that arrives later does not recompute the scales.
    view.setFrameSize(750, 1334);
    // Code that learns the screen size late has to set the design resolution again to get real
    // scales.
    EXPECT_EQ(view.getScaleX(), 1.0f);
    // A design size is already present, so this first frame size does not replace it, unlike in
    // the next test.
    EXPECT_EQ(view.getDesignResolutionSize(), Size(640, 1136));
}

TEST(GLViewDesignResolution, FirstFrameSizeBecomesTheDesignSize)
{
    PlainGLView view;
    view.setFrameSize(750, 1334);
    EXPECT_EQ(view.getDesignResolutionSize(), Size(750, 1334));
    // Only the first frame size fills an empty design size. Later ones change the frame alone, so
    // a resize does not alter the layout units.
    view.setFrameSize(375, 667);
    EXPECT_EQ(view.getFrameSize(), Size(375, 667));
    EXPECT_EQ(view.getDesignResolutionSize(), Size(750, 1334));
}

TEST(GLViewDesignResolution, SafeAreaOfAnInsetFreeViewIsTheDesignArea)
{
    // The Linux views compute it from zero insets. Under FIT_EXPAND that is the whole design area
    // up to the viewport's fraction of a pixel, under either projection.
    class InsetFreeView : public PlainGLView {
    public:
        Rect getSafeAreaRect() const override { return safeAreaRectForInsets(0, 0, 0, 0); }
    };
    // Created on the heap because the director shares ownership by reference count; the release at
    // the end gives up the reference that new returned.
    auto* view = new InsetFreeView();
    view->setFrameSize(750, 1334);
    engine::Director* director = engine::Director::getInstance();
    // The view is set on the director before the design size and projection, since the safe area
    // is worked out with the director's current state.
    director->setOpenGLView(view);
    view->setDesignResolutionSize(640, 1136, ResolutionPolicy::FIT_EXPAND);
    for (auto projection : { engine::Director::Projection::_2D, engine::Director::Projection::_3D }) {
        director->setProjection(projection);
        // Read again after each projection change. The screen shows 1334 / 1.171875 = 1138.35 of
        // the 1139 units, well within the tolerance of 3.
        const Rect safe = view->getSafeAreaRect();
        EXPECT_NEAR(safe.origin.x, 0, 3);
        EXPECT_NEAR(safe.origin.y, 0, 3);
        EXPECT_NEAR(safe.size.width, 640, 3);
        EXPECT_NEAR(safe.size.height, 1139, 3);
    }
    // Detached before the release, so the shared director does not hold on to this view in later
    // tests.
    director->setOpenGLView(nullptr);
    view->release();
}

TEST(GLViewDesignResolution, ViewportInPointsBecomesTheCamerasDefaultViewport)
{
    // 200 x 100 kept on 400 x 300 at the width's scale 2: bars of 50 pixels above and below.
    PlainGLView view;
    view.setFrameSize(400, 300);
    view.setDesignResolutionSize(200, 100, ResolutionPolicy::MATCH_WIDTH_KEEP);
    // A copy, not a reference: the default viewport is static and the next call overwrites it.
    const engine::Viewport saved = engine::Camera::getDefaultViewport();
    // Points are multiplied by the scale and moved by the viewport's origin (0, 50): left 10 * 2 +
    // 0 = 20, bottom 5 * 2 + 50 = 60, width 50 * 2 = 100, height 20 * 2 = 40.
    view.setViewPortInPoints(10, 5, 50, 20);
    const engine::Viewport& vp = engine::Camera::getDefaultViewport();
    EXPECT_FLOAT_EQ(vp._left, 20);
    EXPECT_FLOAT_EQ(vp._bottom, 60);
    EXPECT_FLOAT_EQ(vp._width, 100);
    EXPECT_FLOAT_EQ(vp._height, 40);
    // Restores the static value for the tests that follow. The checks above are EXPECT and not
    // ASSERT, so a failure there still reaches this line.
    engine::Camera::setDefaultViewport(saved);
}

} // namespace
