// Layers: defaults, coloured and gradient corners, the multiplexer.
#include "engine/director/CCEventDispatcher.h"
#include "engine/core/CCEventListener.h"
#include "engine/scene/CCLayer.h"
#include "tests/engine/scene/SceneTestSupport.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

using engine::Color4B;
using engine::Color4F;
using engine::Layer;
using engine::LayerColor;
using engine::LayerGradient;
using engine::LayerMultiplex;
using engine::Vec2;

class LayerTest : public scenetest::SceneGraphTest {};

void expectColor(const Color4F& actual, const Color4F& expected, const char* what) {
    EXPECT_NEAR(actual.r, expected.r, 1e-5f) << what;
    EXPECT_NEAR(actual.g, expected.g, 1e-5f) << what;
    EXPECT_NEAR(actual.b, expected.b, 1e-5f) << what;
    EXPECT_NEAR(actual.a, expected.a, 1e-5f) << what;
}

TEST_F(LayerTest, NewLayerIsCentredOnItsOriginWithNoListeners) {
    Layer* layer = Layer::create();
    EXPECT_EQ(layer->getAnchorPoint(), Vec2(0.5f, 0.5f));
    EXPECT_TRUE(layer->isIgnoreAnchorPointForPosition());
    EXPECT_EQ(layer->getTouchMode(), Layer::TouchDispatchMode::ALL_AT_ONCE);
    EXPECT_TRUE(layer->isSwallowsTouches());
    EXPECT_EQ(layer->getTouchListener(), nullptr);
    layer->setSwallowsTouches(false);
    EXPECT_FALSE(layer->isSwallowsTouches());
    EXPECT_EQ(layer->getDescription(), "<Layer | Tag = -1>");
}

TEST_F(LayerTest, ColourLayerCornersCarryColourAndOpacity) {
    LayerColor* layer = LayerColor::create(Color4B(255, 0, 0, 128), 40, 20);
    EXPECT_EQ(layer->getDisplayedOpacity(), 128);
    for (int i = 0; i < 4; ++i) expectColor(layer->getSquareColors()[i], Color4F(1, 0, 0, 128 / 255.0f), "corner");
    EXPECT_EQ(layer->getSquareVertices()[3], Vec2(40, 20));
    EXPECT_EQ(layer->getBlendFunc().src, engine::BlendFunc::ALPHA_NON_PREMULTIPLIED.src);
    layer->changeWidth(10);
    EXPECT_EQ(layer->getSquareVertices()[1], Vec2(10, 0));
    EXPECT_EQ(layer->getSquareVertices()[3], Vec2(10, 20));
}

TEST_F(LayerTest, TouchListenerFollowsModeAndSwallowing) {
    auto* dispatcher = new engine::EventDispatcher();
    Layer* layer = Layer::create();
    layer->setEventDispatcher(dispatcher);
    layer->setSwallowsTouches(false);  // disabled: only stored
    EXPECT_EQ(layer->getTouchListener(), nullptr);

    layer->setTouchEnabled(true);
    ASSERT_NE(layer->getTouchListener(), nullptr);
    EXPECT_EQ(layer->getTouchListener()->getType(), engine::EventListener::Type::TOUCH_ALL_AT_ONCE);

    layer->setTouchMode(engine::Touch::DispatchMode::ONE_BY_ONE);
    auto* oneByOne = dynamic_cast<engine::EventListenerTouchOneByOne*>(layer->getTouchListener());
    ASSERT_NE(oneByOne, nullptr) << "the listener is rebuilt for the new mode";
    EXPECT_FALSE(oneByOne->isSwallowTouches());
    EXPECT_TRUE(oneByOne->onTouchBegan(nullptr, nullptr)) << "the base layer claims every touch";

    layer->setKeyboardEnabled(true);
    EXPECT_NE(layer->getKeyboardListener(), nullptr);
    layer->setTouchEnabled(false);
    layer->setKeyboardEnabled(false);
    EXPECT_EQ(layer->getTouchListener(), nullptr);
    EXPECT_EQ(layer->getKeyboardListener(), nullptr);
    layer->setEventDispatcher(nullptr);
    dispatcher->release();
}

struct GradientCase {
    const char* what;
    Vec2 direction;
    bool compressed;
    Color4F corners[4];  // bottom left, bottom right, top left, top right
};

void PrintTo(const GradientCase& c, std::ostream* out)
{
    *out << c.what;
}

class LayerGradientTest : public scenetest::SceneGraphTest, public ::testing::WithParamInterface<GradientCase> {};

TEST_P(LayerGradientTest, CornerColours) {
    const GradientCase& c = GetParam();
    LayerGradient* layer = LayerGradient::create(Color4B(255, 0, 0, 255), Color4B(0, 0, 255, 255), c.direction);
    layer->setCompressedInterpolation(c.compressed);
    for (int i = 0; i < 4; ++i) expectColor(layer->getSquareColors()[i], c.corners[i], c.what);
}

const Color4F kLayerRed(1, 0, 0, 1), kBlue(0, 0, 1, 1), kPurple(0.5f, 0, 0.5f, 1);
const Color4F kNearRed(0.8535534f, 0, 0.1464466f, 1), kNearBlue(0.1464466f, 0, 0.8535534f, 1);

// what, direction from start to end, compressed interpolation, corner colours
INSTANTIATE_TEST_SUITE_P(Cases, LayerGradientTest,
    ::testing::Values(GradientCase { "downwards", { 0, -1 }, true, { kBlue, kBlue, kLayerRed, kLayerRed } },
        GradientCase { "to the right", { 1, 0 }, true, { kLayerRed, kBlue, kLayerRed, kBlue } },
        GradientCase {
            "no direction keeps the flat start", { 0, 0 }, true, { kLayerRed, kLayerRed, kLayerRed, kLayerRed } },
        GradientCase { "diagonal reaches both ends", { 1, 1 }, true, { kLayerRed, kPurple, kPurple, kBlue } },
        // Without compression only diagonal directions reach the pure colours.
        GradientCase { "uncompressed to the right", { 1, 0 }, false, { kNearRed, kNearBlue, kNearRed, kNearBlue } }));

TEST_F(LayerTest, GradientStartAlphaLivesInStartOpacity) {
    LayerGradient* layer = LayerGradient::create(Color4B(0, 255, 0, 51), Color4B(0, 0, 0, 255));
    EXPECT_EQ(layer->getOpacity(), 255);
    EXPECT_EQ(layer->getStartOpacity(), 51);
    EXPECT_EQ(layer->getStartColor(), engine::Color3B(0, 255, 0));
    // Downwards: the top corners show the start.
    EXPECT_NEAR(layer->getSquareColors()[2].a, 0.2f, 1e-5f);
    EXPECT_NEAR(layer->getSquareColors()[0].a, 1.0f, 1e-5f);
}

TEST_F(LayerTest, MultiplexShowsOneLayerAtATime) {
    Layer* a = Layer::create();
    Layer* b = Layer::create();
    Layer* c = Layer::create();
    LayerMultiplex* multiplex = LayerMultiplex::create(a, b, c, nullptr);
    EXPECT_EQ(multiplex->getChildrenCount(), 1);
    EXPECT_EQ(a->getParent(), multiplex);
    EXPECT_EQ(multiplex->getDescription(), "<LayerMultiplex | Tag = -1, Layers = 1");

    multiplex->switchTo(2);
    EXPECT_EQ(a->getParent(), nullptr);
    EXPECT_EQ(c->getParent(), multiplex);
    multiplex->switchTo(0);
    EXPECT_EQ(a->getParent(), multiplex) << "a switched-out layer can be shown again";

    const unsigned int before = a->getReferenceCount();
    multiplex->switchToAndReleaseCurrent(1);
    EXPECT_EQ(a->getReferenceCount(), before - 2) << "neither a child nor in the list any more";
    EXPECT_EQ(b->getParent(), multiplex);
}

}  // namespace
