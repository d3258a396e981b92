// Screen helpers for several frame sizes under the game's resolution policy.
#include "game/ui/ScreenUtil.h"

#include "engine/director/CCDirector.h"
#include "engine/platform/CCGLView.h"
#include "engine/scene/CCNode.h"

#include "tests/support/GLFixture.h"

#include <gtest/gtest.h>

namespace {

using engine::ResolutionPolicy;

class PlainGLView : public engine::GLView {
public:
    void end() override { }
    bool isOpenGLReady() override { return true; }
    void swapBuffers() override { }
    void setIMEKeyboardState(bool) override { }
};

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

class ScreenUtilTest : public testsupport::HeadlessGLTest, public ::testing::WithParamInterface<FrameCase> {
protected:
    void TearDown() override
    {
        engine::Director::getInstance()->setOpenGLView(nullptr);
        if (_view != nullptr)
            _view->release();
    }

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
    setPositionToScreenBottom(node, 350, 50);
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    const engine::Vec2 origin = engine::Director::getInstance()->getVisibleOrigin();
    EXPECT_FLOAT_EQ(node->getPosition().x, visible.width / 2 + 350);
    EXPECT_FLOAT_EQ(node->getPosition().y, c.rectY + 50);

    setPositionToScreenBottomCenter(node);
    EXPECT_FLOAT_EQ(node->getPosition().x, origin.x + visible.width / 2);
    EXPECT_FLOAT_EQ(node->getPosition().y, origin.y);

    EXPECT_EQ(setPositionToScreenCenter(node), node);
    EXPECT_FLOAT_EQ(node->getPosition().x, getScreenCenterX());
    EXPECT_FLOAT_EQ(node->getPosition().y, getScreenCenterY());
    EXPECT_FLOAT_EQ(getScreenCenterPoint().y, origin.y + visible.height / 2);

    setPositionToTopEdge(node);
    EXPECT_EQ(node->getPosition(), engine::Vec2(0, 667));
    EXPECT_FLOAT_EQ(getOffscreenBottomY(), -667);
}

INSTANTIATE_TEST_SUITE_P(Frames, ScreenUtilTest,
    ::testing::Values(
        // name, frame, scaled frame, rectangle origin
        FrameCase { "DesignSize", 750, 1334, 750, 1334, 0, 0 },
        FrameCase { "TwiceTheDesign", 1500, 2668, 750, 1334, 0, 0 },
        FrameCase { "TallPhone", 1125, 2436, 750, 1624, 0, -145 }, FrameCase { "Wide", 1536, 2048, 750, 1000, 0, 167 }),
    [](const ::testing::TestParamInfo<FrameCase>& param) { return std::string(param.param.name); });

TEST_F(ScreenUtilTest, DesignAreaVisibleGivesItsCentre)
{
    installView(750, 1334);
    EXPECT_EQ(getScreenCenterPoint(), engine::Vec2(375, 667));
    EXPECT_FLOAT_EQ(getScreenCenterX(), 375);
    EXPECT_FLOAT_EQ(getScreenCenter(), 667);
    engine::Node* node = engine::Node::create();
    setPositionToScreenBottomCenter(node);
    EXPECT_EQ(node->getPosition(), engine::Vec2(375, 0));
}

TEST_F(ScreenUtilTest, NoViewGivesTheDesignSizeAndNullNodesAreLeftAlone)
{
    const engine::Size scaled = getScaledFrameSize();
    EXPECT_EQ(scaled, engine::Size(750, 1334));
    EXPECT_EQ(getScreenRect().origin, engine::Vec2(0, 0));

    // A view whose frame has not been sized yet divides nothing.
    installView(0, 0);
    EXPECT_EQ(getScaledFrameSize(), engine::Size(750, 1334));

    setPositionToScreenBottom(nullptr, 1, 2);
    setPositionToScreenBottomCenter(nullptr);
    setPositionToTopEdge(nullptr);
    EXPECT_EQ(setPositionToScreenCenter(nullptr), nullptr);
}

} // namespace
