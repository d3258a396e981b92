// Screen helpers for several frame sizes under the game's resolution policy.
#include "game/ui/ScreenUtil.h"

#include "engine/renderer/CCTexture2D.h"
#include "engine/scene/CCSprite.h"
#include "engine/scene/CCSpriteFrame.h"
#include "engine/scene/CCSpriteFrameCache.h"
#include "game/ui/CommonUtil.h"

#include "engine/director/CCDirector.h"
#include "engine/platform/CCGLView.h"
#include "engine/scene/CCNode.h"

#include "tests/support/GLFixture.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

using engine::ResolutionPolicy;

// Each test gives the director a GL view with a chosen frame size, then compares the screen
// helpers or the cover sprites with numbers worked out by hand. The view's platform hooks are
// empty, so no real window is needed. The helpers find the view through the director, which means
// installView must run before any call that depends on the frame. The view is detached from the
// director before the test releases it.
class PlainGLView : public engine::GLView {
public:
    void end() override { }
    bool isOpenGLReady() override { return true; }
    void swapBuffers() override { }
    void setIMEKeyboardState(bool) override { }
};

// Origins are in design points: negative when the screen reaches beyond the 750 x 1334 area,
// positive when it shows less than that height.
struct FrameCase {
    const char* name;
    float frameWidth;
    float frameHeight;
    // expected: scaled frame size and screen rectangle origin
    float scaledWidth;
    float scaledHeight;
    float rectX;
    float rectY;
};

// GoogleTest finds this overload by argument type and prints the case name in failures instead of
// raw bytes.
void PrintTo(const FrameCase& c, std::ostream* out)
{
    *out << c.name;
}

class ScreenUtilTest : public testsupport::HeadlessGLTest, public ::testing::WithParamInterface<FrameCase> {
protected:
    void TearDown() override
    {
        // The director lets go first, then the reference from new is dropped. The pointer is still
        // null in a test that installed no view.
        engine::Director::getInstance()->setOpenGLView(nullptr);
        if (_view != nullptr)
            _view->release();
    }

    // The frame size comes first because the resolution policy works out its scale from it. A
    // second call overwrites _view, so the caller must detach and release the earlier view
    // beforehand.
    void installView(float width, float height)
    {
        _view = new PlainGLView();
        _view->setFrameSize(width, height);
        engine::Director::getInstance()->setOpenGLView(_view);
        _view->setDesignResolutionSize(750, 1334, ResolutionPolicy::FIT_EXPAND);
    }

    PlainGLView* _view = nullptr;
};

TEST_P(ScreenUtilTest, ScreenRectangleFitsTheWidthAndCentresTheDesignArea)
{
    const FrameCase& c = GetParam();
    installView(c.frameWidth, c.frameHeight);
    const engine::Size scaled = getScaledFrameSize();
    EXPECT_FLOAT_EQ(scaled.width, c.scaledWidth);
    EXPECT_FLOAT_EQ(scaled.height, c.scaledHeight);
    const engine::Rect rect = getScreenRect();
    EXPECT_FLOAT_EQ(rect.origin.x, c.rectX);
    EXPECT_FLOAT_EQ(rect.origin.y, c.rectY);
    EXPECT_FLOAT_EQ(rect.size.width, c.scaledWidth);
    EXPECT_FLOAT_EQ(rect.size.height, c.scaledHeight);

    // Bottom keeps its distance from the physical edge; the others follow the visible area.
    engine::Node* node = engine::Node::create();
    // For TallPhone the expected y is -145 + 50 = -95, and for Wide 167 + 50 = 217: in both, 50
    // points above the physical bottom edge.
    setPositionToScreenBottom(node, 350, 50);
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    const engine::Vec2 origin = engine::Director::getInstance()->getVisibleOrigin();
    EXPECT_FLOAT_EQ(node->getPosition().x, visible.width / 2 + 350);
    EXPECT_FLOAT_EQ(node->getPosition().y, c.rectY + 50);

    setPositionToScreenBottomCenter(node);
    EXPECT_FLOAT_EQ(node->getPosition().x, origin.x + visible.width / 2);
    EXPECT_FLOAT_EQ(node->getPosition().y, origin.y);

    // The node itself is returned, so the call can be used inside an expression.
    EXPECT_EQ(setPositionToScreenCenter(node), node);
    EXPECT_FLOAT_EQ(node->getPosition().x, getScreenCenterX());
    EXPECT_FLOAT_EQ(node->getPosition().y, getScreenCenterY());
    EXPECT_FLOAT_EQ(getScreenCenterPoint().y, origin.y + visible.height / 2);

    setPositionToTopEdge(node);
    // 667 is half the design height and is expected for each frame size, so this position does not
    // follow the visible area as the centre does.
    EXPECT_EQ(node->getPosition(), engine::Vec2(0, 667));
    EXPECT_FLOAT_EQ(getOffscreenBottomY(), -667);
}

// The frame is scaled so that its width becomes 750. TallPhone: 2436 * 750 / 1125 = 1624, and
// (1334 - 1624) / 2 = -145. Wide: 2048 * 750 / 1536 = 1000, and (1334 - 1000) / 2 = 167. The names
// become part of the test names, so they must be unique and hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Frames, ScreenUtilTest,
    ::testing::Values(
        // name, frame, scaled frame, rectangle origin
        FrameCase { "DesignSize", 750, 1334, 750, 1334, 0, 0 },
        FrameCase { "TwiceTheDesign", 1500, 2668, 750, 1334, 0, 0 },
        FrameCase { "TallPhone", 1125, 2436, 750, 1624, 0, -145 }, FrameCase { "Wide", 1536, 2048, 750, 1000, 0, 167 }),
    [](const ::testing::TestParamInfo<FrameCase>& param) { return std::string(param.param.name); });

// This is a plain test on the parametrized fixture, so GetParam() must not be called and the frame
// size is written out.
TEST_F(ScreenUtilTest, DesignAreaVisibleGivesItsCentre)
{
    installView(750, 1334);
    EXPECT_EQ(getScreenCenterPoint(), engine::Vec2(375, 667));
    EXPECT_FLOAT_EQ(getScreenCenterX(), 375);
    // Despite its general name, getScreenCenter() gives the vertical centre; the horizontal one
    // comes from getScreenCenterX().
    EXPECT_FLOAT_EQ(getScreenCenter(), 667);
    engine::Node* node = engine::Node::create();
    setPositionToScreenBottomCenter(node);
    EXPECT_EQ(node->getPosition(), engine::Vec2(375, 0));
}

TEST_F(ScreenUtilTest, NoViewGivesTheDesignSizeAndNullNodesAreLeftAlone)
{
    // No view is installed at this point, so the helpers have to fall back to the design size and
    // a zero origin.
    const engine::Size scaled = getScaledFrameSize();
    EXPECT_EQ(scaled, engine::Size(750, 1334));
    EXPECT_EQ(getScreenRect().origin, engine::Vec2(0, 0));

    // A view whose frame has not been sized yet divides nothing.
    installView(0, 0);
    EXPECT_EQ(getScaledFrameSize(), engine::Size(750, 1334));

    // These calls pass simply by returning, since there is no node whose position could be read.
    setPositionToScreenBottom(nullptr, 1, 2);
    setPositionToScreenBottomCenter(nullptr);
    setPositionToTopEdge(nullptr);
    EXPECT_EQ(setPositionToScreenCenter(nullptr), nullptr);
}

// The two lists belong to two separate calls: sides to addScreenCovers, topBottom to
// addScreenCoversTopBottom.
struct CoverCase {
    const char* name;
    float frameWidth;
    float frameHeight;
    // Cover frame names with their position, in the order they are added; empty: none.
    std::vector<std::pair<std::string, engine::Vec2>> sides;
    std::vector<std::pair<std::string, engine::Vec2>> topBottom;
};

// Covers are 40 x 100 frames; the side covers stand at half their height, the others at half
// their width, on the margin lines of the design area.
TEST_F(ScreenUtilTest, CoversOnlyWhereTheScreenHasNoMarginAcross)
{
    engine::Texture2D* texture = new engine::Texture2D();
    const std::vector<unsigned char> pixels(4 * 4 * 4, 200);
    // The 4 x 4 RGBA pixels make up the 64 bytes, while the content size of 40 x 100 is given
    // separately and matches the frame rectangle below.
    ASSERT_TRUE(texture->initWithData(pixels.data(), 64, engine::PixelFormat::RGBA8888, 4, 4, engine::Size(40, 100)));
    // The cover helpers look these names up in the shared cache, so the frames must be registered
    // before the first scene is built.
    for (const char* name : { "ui_cover_l.png", "ui_cover_r.png", "ui_cover_b.png", "ui_cover_t.png" })
        engine::SpriteFrameCache::getInstance()->addSpriteFrame(
            engine::SpriteFrame::createWithTexture(texture, engine::Rect(0, 0, 40, 100)), name);
    // The sprite frames keep the texture alive from here on.
    texture->release();

    // A margin along one axis removes the covers of the other: TallPhone gets no side covers and
    // Wide no top or bottom ones, while the exact design size gets both. The far covers stand one
    // design length past the near ones: 145 + 1334 = 1479 and 125 + 750 = 875.
    const CoverCase cases[] = {
        { "DesignSize", 750, 1334, { { "l", { 0, 50 } }, { "r", { 750, 50 } } },
            { { "b", { 20, 0 } }, { "t", { 20, 1334 } } } },
        // 750 x 1624 in design points: a margin of 145 above and below.
        { "TallPhone", 1125, 2436, {}, { { "b", { 20, 145 } }, { "t", { 20, 1479 } } } },
        // 1000 x 1334: a margin of 125 left and right.
        { "Wide", 1500, 2001, { { "l", { 125, 50 } }, { "r", { 875, 50 } } }, {} },
    };
    for (const CoverCase& c : cases) {
        SCOPED_TRACE(c.name);
        installView(c.frameWidth, c.frameHeight);
        for (bool sides : { true, false }) {
            // A new node for each call keeps the child count to the covers of that call alone.
            engine::Node* scene = engine::Node::create();
            if (sides)
                CommonUtil::addScreenCovers(scene);
            else
                CommonUtil::addScreenCoversTopBottom(scene);
            const auto& expected = sides ? c.sides : c.topBottom;
            // Stops here on a mismatch, because the loop below reads the children by index and so
            // also fixes their order.
            ASSERT_EQ(scene->getChildren().size(), expected.size());
            for (size_t i = 0; i < expected.size(); ++i) {
                auto* cover = dynamic_cast<engine::Sprite*>(scene->getChildren().at(i));
                ASSERT_NE(cover, nullptr);
                EXPECT_EQ(cover->getPosition(), expected[i].second) << expected[i].first;
                // Side covers must lie above ordinary content; the top and bottom ones keep the
                // default order.
                EXPECT_EQ(cover->getLocalZOrder(), sides ? 1000 : 0);
                const engine::Vec2 anchor = cover->getAnchorPoint();
                const std::string& side = expected[i].first;
                // Each anchor is on the edge that faces the design area, so the cover reaches
                // outwards from its margin line. In Wide, the left cover ends at x = 125 and the
                // right one begins at 875.
                EXPECT_EQ(anchor,
                    side == "l"       ? engine::Vec2(1, 0.5f)
                        : side == "r" ? engine::Vec2(0, 0.5f)
                        : side == "b" ? engine::Vec2(0.5f, 1)
                                      : engine::Vec2(0.5f, 0));
            }
        }
        engine::Director::getInstance()->setOpenGLView(nullptr);
        _view->release();
        // Cleared so that TearDown does not release the same view a second time.
        _view = nullptr;
    }
    // The cache is a singleton and would carry these frames into later tests.
    engine::SpriteFrameCache::getInstance()->removeSpriteFrames();
}

} // namespace
