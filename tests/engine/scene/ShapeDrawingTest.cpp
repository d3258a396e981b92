// Draw nodes and coloured layers on screen: each buffer drawn by its own call, shapes added after
// a frame shown at the next one, flat and gradient layers.
#include <gtest/gtest.h>

#include "engine/scene/CCDrawNode.h"
#include "engine/scene/CCLayer.h"
#include "tests/engine/scene/SceneGLFixture.h"

using namespace engine;
using testsupport::Rgba;

namespace {

class ShapeDrawingTest : public scenetest::SceneGLTest {};

TEST_F(ShapeDrawingTest, DrawNodeDrawsEachBufferWithItsOwnCall) {
    DrawNode* node = DrawNode::create();
    node->setPosition(Vec2(100, 100));
    node->drawSolidRect(Vec2(0, 0), Vec2(50, 50), Color4F(0, 1, 0, 1));
    drawNode(node);
    EXPECT_EQ(r()->getDrawnBatches(), 1);
    EXPECT_TRUE(testsupport::pixelsMatch(readFrame(), {{125, 125, {0, 255, 0, 255}}, {175, 125, {0, 0, 0, 0}}}));

    // Lines and points added after the first frame are uploaded and shown at the next one.
    node->drawLine(Vec2(60, 0), Vec2(60, 50), Color4F(1, 0, 0, 1));
    node->drawPoint(Vec2(80, 25), 6.0f, Color4F(0, 0, 1, 1));
    node->drawSolidRect(Vec2(0, 60), Vec2(50, 100), Color4F(1, 1, 0, 1));
    glClear(GL_COLOR_BUFFER_BIT);
    drawNode(node);
    EXPECT_EQ(r()->getDrawnBatches(), 3);
    EXPECT_TRUE(testsupport::pixelsMatch(readFrame(), {{125, 125, {0, 255, 0, 255}},
                                                       {125, 180, {255, 255, 0, 255}},
                                                       {180, 125, {0, 0, 255, 255}}}));
    const auto frame = readFrame();
    // A line of width 2 at x = 160 (either pixel column may carry it).
    const bool lineShown = frame.at(160, 125) == Rgba{255, 0, 0, 255} || frame.at(159, 125) == Rgba{255, 0, 0, 255};
    EXPECT_TRUE(lineShown) << frame.at(160, 125);

    node->clear();
    glClear(GL_COLOR_BUFFER_BIT);
    drawNode(node);
    EXPECT_EQ(r()->getDrawnBatches(), 0);
}

TEST_F(ShapeDrawingTest, LayerColorFillsItsRectangle) {
    LayerColor* layer = LayerColor::create(Color4B(0, 0, 255, 255), 100, 50);
    layer->setPosition(Vec2(200, 300));
    drawNode(layer);
    EXPECT_EQ(r()->getDrawnBatches(), 1);
    EXPECT_TRUE(testsupport::pixelsMatch(readFrame(), {{210, 310, {0, 0, 255, 255}},
                                                       {290, 340, {0, 0, 255, 255}},
                                                       {310, 310, {0, 0, 0, 0}},
                                                       {210, 360, {0, 0, 0, 0}}}));
}

TEST_F(ShapeDrawingTest, LayerGradientRunsFromStartToEnd) {
    // Direction (0, -1): start colour at the top, end colour at the bottom.
    LayerGradient* layer = LayerGradient::create(Color4B(255, 0, 0, 255), Color4B(0, 0, 255, 255));
    layer->setContentSize(Size(100, 200));
    layer->setPosition(Vec2(100, 100));
    drawNode(layer);
    EXPECT_TRUE(testsupport::pixelsMatch(readFrame(), {{150, 297, {253, 0, 2, 255}, 6},
                                                       {150, 102, {2, 0, 253, 255}, 6},
                                                       {150, 200, {128, 0, 127, 255}, 6}}));
}

}  // namespace
