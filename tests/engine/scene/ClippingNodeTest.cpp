// Clipping nodes, checked by pixels: stencil clipping (plain and inverted), the alpha threshold,
// nested levels; and the stencil's lifecycle as a separately owned node.
#include "engine/scene/CCClippingNode.h"

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "engine/actions/CCActionProperty.h"
#include "engine/renderer/CCStencilStateManager.h"
#include "engine/scene/CCDrawNode.h"
#include "engine/scene/CCSprite.h"
#include "tests/engine/scene/SceneGLFixture.h"
#include "tests/engine/scene/SceneTestSupport.h"

using namespace engine;
using testsupport::Rgba;

namespace {

constexpr Rgba kRed{255, 0, 0, 255};
constexpr Rgba kNone{0, 0, 0, 0};

class ClippingNodeTest : public scenetest::SceneGLTest {
protected:
    // A sprite of w x h points from a texture, anchored at its lower left corner.
    Sprite* box(Texture2D* tex, float x, float y, float w, float h) {
        Sprite* s = Sprite::createWithTexture(tex);
        s->setAnchorPoint(Vec2::ZERO);
        s->setPosition(Vec2(x, y));
        s->setScale(w / tex->getContentSize().width, h / tex->getContentSize().height);
        return s;
    }
    // A clipping node at (100, 100) whose content is a red 200 x 200 square.
    ClippingNode* clipped(Node* stencil) {
        ClippingNode* clip = ClippingNode::create(stencil);
        clip->setPosition(Vec2(100, 100));
        clip->addChild(box(solid(255, 0, 0), 0, 0, 200, 200));
        return clip;
    }
    scenetest::Journal journal;
};

struct StencilCase {
    bool inverted;
    Rgba left;
    Rgba right;
};

void PrintTo(const StencilCase& c, std::ostream* out)
{
    *out << (c.inverted ? "inverted" : "not inverted");
}

class ClippingNodeStencil : public ClippingNodeTest, public ::testing::WithParamInterface<StencilCase> {};

TEST_P(ClippingNodeStencil, ChildrenShowOnlyOnTheirSideOfTheStencil) {
    // The stencil covers the left half of the content.
    ClippingNode* clip = clipped(box(solid(255, 255, 255), 0, 0, 100, 200));
    clip->setInverted(GetParam().inverted);
    drawNode(clip);
    EXPECT_TRUE(testsupport::pixelsMatch(readFrame(), {{150, 200, GetParam().left},
                                                       {250, 200, GetParam().right},
                                                       {350, 200, kNone}}));
    EXPECT_EQ(StencilStateManager::currentLayer(), -1);
    EXPECT_FALSE(glIsEnabled(GL_STENCIL_TEST));
}

INSTANTIATE_TEST_SUITE_P(Sides, ClippingNodeStencil,
                         ::testing::Values(StencilCase{false, kRed, kNone}, StencilCase{true, kNone, kRed}));

TEST_F(ClippingNodeTest, AlphaThresholdKeepsOnlyTexelsAboveIt) {
    // Three texels across: alpha 0, 127 (just below one half) and 255.
    Texture2D* mask = texture(3, 1, {255, 255, 255, 0, 255, 255, 255, 127, 255, 255, 255, 255});
    ClippingNode* clip = clipped(box(mask, 0, 0, 150, 200));
    clip->setAlphaThreshold(0.5f);
    EXPECT_FLOAT_EQ(clip->getAlphaThreshold(), 0.5f);
    drawNode(clip);
    EXPECT_TRUE(testsupport::pixelsMatch(readFrame(), {{125, 200, kNone}, {175, 200, kNone}, {225, 200, kRed},
                                                       {275, 200, kNone}}));

    // At the default threshold of 1 every fragment of the stencil counts, transparent or not.
    glClear(GL_COLOR_BUFFER_BIT);
    ClippingNode* plain = clipped(box(texture(3, 1, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}), 0, 0, 150, 200));
    drawNode(plain);
    EXPECT_TRUE(testsupport::pixelsMatch(readFrame(), {{125, 200, kRed}, {225, 200, kRed}, {275, 200, kNone}}));
}

TEST_F(ClippingNodeTest, NestedLevelsShowOnlyWhereBothStencilsDrew) {
    Texture2D* white = solid(255, 255, 255);
    // Outer: left half; inner: bottom half. Only the lower left quarter stays.
    ClippingNode* outer = ClippingNode::create(box(white, 0, 0, 100, 200));
    outer->setPosition(Vec2(100, 100));
    ClippingNode* inner = ClippingNode::create(box(white, 0, 0, 200, 100));
    inner->addChild(box(solid(255, 0, 0), 0, 0, 200, 200));
    outer->addChild(inner);
    drawNode(outer);
    EXPECT_TRUE(testsupport::pixelsMatch(readFrame(), {{150, 150, kRed},
                                                       {150, 250, kNone},
                                                       {250, 150, kNone},
                                                       {250, 250, kNone}}));
    EXPECT_EQ(StencilStateManager::currentLayer(), -1);
}

TEST_F(ClippingNodeTest, WithoutChildrenNothingIsVisited) {
    auto* stencil = scenetest::RecordingNode::make(&journal, "stencil");
    ClippingNode* clip = ClippingNode::create(stencil);
    drawNode(clip);
    EXPECT_TRUE(journal.empty());
    EXPECT_FALSE(clip->hasContent());

    clip->addChild(Node::create());
    drawNode(clip);
    EXPECT_EQ(journal.entries(), std::vector<std::string>{"stencil.draw"});
}

TEST_F(ClippingNodeTest, StencilFollowsTheLifecycle) {
    auto* first = scenetest::RecordingNode::make(&journal, "first");
    auto* second = scenetest::RecordingNode::make(&journal, "second");
    ClippingNode* clip = ClippingNode::create(first);
    clip->onEnter();
    clip->onEnterTransitionDidFinish();
    EXPECT_EQ(journal.entries(), (std::vector<std::string>{"first.enter", "first.finish"}));
    journal.clear();

    // Replacing the stencil of a running node exits the old one and enters the new one at once.
    clip->setStencil(second);
    EXPECT_EQ(journal.entries(),
              (std::vector<std::string>{"first.exitStart", "first.exit", "second.enter", "second.finish"}));
    EXPECT_FALSE(first->isRunning());
    EXPECT_TRUE(second->isRunning());
    journal.clear();

    clip->onExitTransitionDidStart();
    clip->onExit();
    EXPECT_EQ(journal.entries(), (std::vector<std::string>{"second.exitStart", "second.exit"}));
}

TEST_F(ClippingNodeTest, DestroyingTheNodeStopsTheStencilsActions) {
    Node* stencil = Node::create();
    stencil->retain();  // another owner keeps it alive
    auto* clip = new ClippingNode();
    ASSERT_TRUE(clip->init(stencil));
    stencil->runAction(RotateBy::create(10.0f, 90.0f));
    EXPECT_EQ(stencil->getNumberOfRunningActions(), 1);
    clip->release();
    EXPECT_EQ(stencil->getNumberOfRunningActions(), 0);
    stencil->release();
}

TEST_F(ClippingNodeTest, DrawnShapeServesAsStencil) {
    DrawNode* circle = DrawNode::create();
    circle->drawSolidCircle(Vec2(100, 100), 50.0f, 0.0f, 48, Color4F(1, 1, 1, 1));
    ClippingNode* clip = clipped(circle);
    drawNode(clip);
    EXPECT_TRUE(testsupport::pixelsMatch(readFrame(), {{200, 200, kRed}, {240, 200, kRed}, {110, 110, kNone},
                                                       {290, 290, kNone}}));
}

}  // namespace
