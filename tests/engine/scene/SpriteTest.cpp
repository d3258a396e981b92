// Sprites: texture rectangles, frames with trim offsets, flips, rotated frames, colour.
#include "engine/scene/CCSprite.h"
#include "engine/scene/CCSpriteBatchNode.h"
#include "engine/core/CCAutoreleasePool.h"
#include "engine/core/CCConfiguration.h"
#include "engine/renderer/CCGLProgramState.h"
#include "engine/renderer/CCTexture2D.h"
#include "engine/renderer/CCTextureAtlas.h"
#include "tests/support/GLFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::Rect;
using engine::Size;
using engine::Sprite;
using engine::SpriteFrame;
using engine::Texture2D;
using engine::Vec2;

// Builds sprites from small generated textures on a headless GL context and checks their quads,
// texture coordinates, vertex colours and descriptions. The base fixture must be set up first, and
// the GPU information is gathered before a test body makes its first texture. Textures made
// through the helper go into a list that holds their creation references for the length of the
// test. TearDown gives those references up and then empties the autorelease pool, so objects
// waiting there end with the test that made them.
class SpriteTest : public testsupport::HeadlessGLTest {
protected:
    void SetUp() override {
        testsupport::HeadlessGLTest::SetUp();
        if (testsupport::sharedHeadlessContext() == nullptr) GTEST_SKIP() << "no headless GL";
        engine::Configuration::getInstance()->gatherGPUInfo();
    }
    void TearDown() override {
        // This also runs after a skipped SetUp, when the list is empty and nothing is released.
        for (Texture2D* t : textures) t->release();
        engine::PoolManager::getInstance()->getCurrentPool()->clear();
    }
    // An opaque texture of one colour.
    Texture2D* texture(int w, int h, std::uint8_t r = 255, std::uint8_t g = 255, std::uint8_t b = 255) {
        // Four bytes per pixel, so a 64 by 32 texture takes 8192 bytes.
        std::vector<std::uint8_t> pixels(static_cast<std::size_t>(w * h * 4));
        for (std::size_t i = 0; i < pixels.size(); i += 4) {
            pixels[i] = r;
            pixels[i + 1] = g;
            pixels[i + 2] = b;
            pixels[i + 3] = 255;
        }
        auto* t = new Texture2D();
        EXPECT_TRUE(t->initWithData(pixels.data(), static_cast<int64_t>(pixels.size()), engine::PixelFormat::RGBA8888,
                                    w, h, Size(static_cast<float>(w), static_cast<float>(h))));
        textures.push_back(t);
        return t;
    }
    std::vector<Texture2D*> textures;
};

void expectTex(const engine::V3F_C4B_T2F& v, float u, float t) {
    EXPECT_FLOAT_EQ(v.texCoords.u, u);
    EXPECT_FLOAT_EQ(v.texCoords.v, t);
}

TEST_F(SpriteTest, EmptySpriteShowsTheWhiteTexture) {
    Sprite* sprite = Sprite::create();
    ASSERT_NE(sprite, nullptr);
    ASSERT_NE(sprite->getTexture(), nullptr);
    EXPECT_EQ(sprite->getTexture()->getPixelsWide(), 2);
    EXPECT_EQ(sprite->getContentSize(), Size(0, 0));
    EXPECT_EQ(sprite->getAnchorPoint(), Vec2(0.5f, 0.5f));
}

TEST_F(SpriteTest, TextureRectGivesQuadAndCoordinates) {
    Sprite* sprite = Sprite::createWithTexture(texture(64, 32), Rect(16, 8, 32, 16));
    ASSERT_NE(sprite, nullptr);
    const auto& q = sprite->getQuad();
    EXPECT_EQ(q.tr.vertices, engine::Vec3(32, 16, 0));
    // The rectangle spans x 16 to 48 of 64 and y 8 to 24 of 32, so both coordinates run from 0.25
    // to 0.75.
    expectTex(q.tl, 0.25f, 0.25f);
    expectTex(q.br, 0.75f, 0.75f);

    sprite->setFlippedX(true);
    sprite->setTextureRect(Rect(16, 8, 32, 16));
    // With the flip on, left and right u change places, while v and the corner's position stay as
    // they were.
    expectTex(sprite->getQuad().tl, 0.75f, 0.25f);
    EXPECT_EQ(sprite->getQuad().tl.vertices, engine::Vec3(0, 16, 0)) << "the flip lives in the coordinates";
}

TEST_F(SpriteTest, TrimOffsetPlacesTheRectangleAndFlipsMirrorIt) {
    Texture2D* t = texture(32, 32);
    SpriteFrame* frame = SpriteFrame::createWithTexture(t, Rect(0, 0, 10, 10), false, Vec2(4, 0), Size(20, 10));
    Sprite* sprite = Sprite::createWithSpriteFrame(frame);
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getContentSize(), Size(20, 10));
    // The trimmed 10 wide picture is centred in the 20 wide original, (20 - 10) / 2 = 5, and then
    // moved by the trim offset: 5 + 4 = 9.
    EXPECT_EQ(sprite->getOffsetPosition(), Vec2(9, 0));
    sprite->setFlippedX(true);
    sprite->setSpriteFrame(frame);
    // Mirroring negates the trim offset but not the centring: 5 - 4 = 1.
    EXPECT_EQ(sprite->getOffsetPosition(), Vec2(1, 0));
    EXPECT_TRUE(sprite->isFrameDisplayed(frame));
}

TEST_F(SpriteTest, RotatedFrameTurnsTheCoordinates) {
    Texture2D* t = texture(64, 64);
    // Stored turned: 16 wide by 32 high on screen, 32 by 16 in the texture.
    SpriteFrame* frame = SpriteFrame::createWithTexture(t, Rect(0, 0, 16, 32), true, Vec2(), Size(16, 32));
    Sprite* sprite = Sprite::createWithSpriteFrame(frame);
    const auto& q = sprite->getQuad();
    // Width and height change places inside the texture, so u reaches 32 / 64 = 0.5 and v reaches
    // 16 / 64 = 0.25. Moving right on screen therefore moves down in the texture, and moving up on
    // screen moves right in it.
    const float left = 0, right = 32.0f / 64, top = 0, bottom = 16.0f / 64;
    expectTex(q.bl, left, top);
    expectTex(q.br, left, bottom);
    expectTex(q.tl, right, top);
    expectTex(q.tr, right, bottom);
}

TEST_F(SpriteTest, NewFrameTextureRestoresTheDefaultProgram) {
    Sprite* sprite = Sprite::createWithTexture(texture(8, 8));
    engine::GLProgramState* defaultState = sprite->getGLProgramState();
    sprite->setGLProgramState(engine::GLProgramState::getOrCreateWithGLProgramName("ShaderPositionTexture"));
    // Without this check the test would pass even if both names led to the same state.
    ASSERT_NE(sprite->getGLProgramState(), defaultState);
    // The frame brings a different texture from the one shown, which is the case that resets the
    // program.
    sprite->setSpriteFrame(SpriteFrame::createWithTexture(texture(4, 4), Rect(0, 0, 4, 4)));
    EXPECT_EQ(sprite->getGLProgramState(), defaultState);
}

TEST_F(SpriteTest, OpacityScalesVertexColoursOnlyWithPremultipliedAlpha) {
    Sprite* sprite = Sprite::createWithTexture(texture(4, 4));
    sprite->setColor(engine::Color3B(200, 100, 50));
    sprite->setOpacity(128);
    EXPECT_EQ(sprite->getQuad().bl.colors, engine::Color4B(200, 100, 50, 128)) << "not premultiplied";
    sprite->setOpacityModifyRGB(true);
    // Each colour channel is scaled by 128 / 255: 200 becomes 100, 100 becomes 50 and 50 becomes
    // 25. Alpha itself is not scaled.
    EXPECT_EQ(sprite->getQuad().bl.colors, engine::Color4B(100, 50, 25, 128));
}

TEST_F(SpriteTest, DescriptionNamesTheTextureDrawn) {
    Texture2D* t = texture(4, 4);
    Sprite* sprite = Sprite::createWithTexture(t);
    sprite->setTag(7);
    const std::string expected = "<Sprite | Tag = 7, TextureID = " + std::to_string(t->getName()) + ">";
    EXPECT_EQ(sprite->getDescription(), expected);

    engine::SpriteBatchNode* batch = engine::SpriteBatchNode::createWithTexture(t, 4);
    ASSERT_NE(batch, nullptr);
    batch->addChild(sprite);
    // The second description is meaningful only if the sprite has really joined the batch, since
    // its texture is then looked up through the batch's atlas.
    ASSERT_EQ(sprite->getBatchNode(), batch);
    EXPECT_EQ(sprite->getDescription(),
              "<Sprite | Tag = 7, TextureID = " + std::to_string(batch->getTextureAtlas()->getTexture()->getName()) + ">");
}

// Creators answer unusable input with null, not with an empty sprite, so callers have to check the
// result.
TEST_F(SpriteTest, CreatorsFailForMissingInput) {
    EXPECT_EQ(Sprite::create(""), nullptr);
    EXPECT_EQ(Sprite::create("no/such/image.png"), nullptr);
    EXPECT_EQ(Sprite::createWithSpriteFrame(nullptr), nullptr);
    EXPECT_EQ(Sprite::createWithSpriteFrameName("no such frame"), nullptr);
}

}  // namespace
