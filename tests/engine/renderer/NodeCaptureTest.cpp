// Node capture and sprites from Base64 image data, drawn through the director's renderer.
#include <gtest/gtest.h>

#include <cstdlib>
#include <png.h>

#include "ImageFixtures.h"
#include "RendererFixture.h"
#include "engine/core/CCBase64.h"
#include "engine/scene/CCUtils.h"
#include "engine/renderer/CCImage.h"
#include "engine/scene/CCRenderTexture.h"
#include "engine/renderer/CCTextureCache.h"
#include "engine/scene/CCSprite.h"

using namespace engine;
using namespace rendertest;

namespace {

// Red top left, green top right, blue bottom left, white bottom right.
const std::vector<unsigned char> kQuadrantPixels {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255};

using Rgb = std::vector<int>;

// Rows are read as tightly packed. RGB888 takes 3 bytes a pixel and other formats are read as 4,
// with the last byte dropped: in a 32 wide four-byte image the pixel (24, 8) starts at (8 * 32 +
// 24) * 4 = 1120.
Rgb pixel(Image* image, int x, int y)
{
    const int bpp = image->getRenderFormat() == PixelFormat::RGB888 ? 3 : 4;
    const unsigned char* p = image->getData() + (static_cast<size_t>(y) * image->getWidth() + x) * bpp;
    return {p[0], p[1], p[2]};
}

// Probes of the four quadrants of an image whose first row is the top.
void expectQuadrants(Image* image, int w, int h)
{
    // A failed ASSERT returns from this helper only, not from the test that called it, so callers
    // still check the image for null before releasing it.
    ASSERT_NE(image, nullptr);
    ASSERT_EQ(image->getWidth(), w);
    ASSERT_EQ(image->getHeight(), h);
    // The probes sit in the middle of each quadrant, away from the seams: at 8 and 24 for a side
    // of 32 pixels, at 4 and 12 for a side of 16.
    EXPECT_EQ(pixel(image, w / 4, h / 4), (Rgb {255, 0, 0})) << "top left";
    EXPECT_EQ(pixel(image, 3 * w / 4, h / 4), (Rgb {0, 255, 0})) << "top right";
    EXPECT_EQ(pixel(image, w / 4, 3 * h / 4), (Rgb {0, 0, 255})) << "bottom left";
    EXPECT_EQ(pixel(image, 3 * w / 4, 3 * h / 4), (Rgb {255, 255, 255})) << "bottom right";
}

std::string base64(const imagefixtures::Bytes& bytes)
{
    char* text = nullptr;
    // The encoder allocates the text and the caller frees it. Copying by the returned length needs
    // no terminator.
    const int length = base64Encode(bytes.data(), static_cast<unsigned int>(bytes.size()), &text);
    std::string result(text, static_cast<size_t>(length));
    std::free(text);
    return result;
}

} // namespace

class NodeCaptureGLTest : public WindowGLTest {
protected:
    // A 32 x 32 node far from the origin, anchored in its middle, showing the quadrants.
    Node* quadrantNode()
    {
        Node* node = Node::create();
        node->setContentSize(Size(32, 32));
        node->setAnchorPoint(Vec2(0.5f, 0.5f));
        // With the middle anchor the node covers (134, 54) to (166, 86), wholly outside a 32 x 32
        // target at the origin, so a capture that did not move it would miss it.
        node->setPosition(Vec2(150, 70));
        Sprite* sprite = Sprite::createWithTexture(texture(2, 2, kQuadrantPixels));
        sprite->setAnchorPoint(Vec2::ZERO);
        // 2 x 2 texels times 16 fill the node's 32 x 32 content.
        sprite->setScale(16);
        node->addChild(sprite);
        return node;
    }

    // Draws a sprite into a fresh render texture of its size and reads it back.
    Image* drawn(Sprite* sprite)
    {
        const Size size = sprite->getContentSize() * 16;
        RenderTexture* rt = RenderTexture::create(static_cast<int>(size.width), static_cast<int>(size.height));
        if (!rt) return nullptr;
        sprite->setAnchorPoint(Vec2::ZERO);
        sprite->setScale(16);
        rt->beginWithClear(0, 0, 0, 1);
        sprite->visit();
        rt->end();
        // visit() only queues draw commands; they have to run here, before the pixels are read
        // back.
        director->getRenderer()->render();
        // The caller owns the image and releases it. It comes with the top row first, as
        // expectQuadrants() needs.
        return rt->newImage(true);
    }
};

TEST_F(NodeCaptureGLTest, CapturesTheNodeUprightAtItsSizeAndRestoresItsPosition)
{
    Node* node = quadrantNode();
    Image* image = utils::captureNode(node);
    expectQuadrants(image, 32, 32);
    if (image) image->release();
    EXPECT_EQ(node->getPosition(), Vec2(150, 70));
    EXPECT_TRUE(director->isNextDeltaTimeZero());
    // The capture left this flag set on the director; clearing it keeps it from outliving the
    // test.
    director->setNextDeltaTimeZero(false);
}

TEST_F(NodeCaptureGLTest, ScaledCaptureKeepsTheLayout)
{
    Image* image = utils::captureNode(quadrantNode(), 0.5f);
    expectQuadrants(image, 16, 16);
    if (image) image->release();
    director->setNextDeltaTimeZero(false);
    EXPECT_EQ(utils::captureNode(nullptr), nullptr);
}

TEST_F(NodeCaptureGLTest, SpriteFromBase64ShowsTheDecodedImage)
{
    const std::string text = base64(imagefixtures::png(2, 2, PNG_COLOR_TYPE_RGBA, 8, kQuadrantPixels));
    Sprite* sprite = utils::createSpriteFromBase64(text.c_str());
    ASSERT_NE(sprite, nullptr);
    ASSERT_NE(sprite->getTexture(), nullptr);
    EXPECT_EQ(sprite->getTexture()->getPixelsWide(), 2);
    Image* image = drawn(sprite);
    expectQuadrants(image, 32, 32);
    if (image) image->release();
}

TEST_F(NodeCaptureGLTest, CachedSpriteFromBase64SharesOneTexturePerKey)
{
    TextureCache* cache = director->getTextureCache();
    ASSERT_NE(cache, nullptr);
    const std::string key = "test/base64-quadrants";
    const std::string text = base64(imagefixtures::png(2, 2, PNG_COLOR_TYPE_RGBA, 8, kQuadrantPixels));
    Sprite* first = utils::createSpriteFromBase64Cached(text.c_str(), key.c_str());
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(cache->getTextureForKey(key), first->getTexture());
    // The key decides: the text is not decoded again.
    Sprite* second = utils::createSpriteFromBase64Cached("not an image", key.c_str());
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->getTexture(), first->getTexture());
    // Drops the entry so that the cache does not keep the test's texture.
    cache->removeTextureForKey(key);
}

TEST_F(NodeCaptureGLTest, UndecodableBase64GivesNoSpriteAndCachesNothing)
{
    // Valid Base64 whose bytes are no image, so the decoding of the text succeeds and the loading
    // of the image has to fail.
    const std::string garbage = base64(imagefixtures::Bytes {1, 2, 3, 4, 5, 6, 7, 8, 9});
    // 40 characters decode to 30 bytes: the 8-byte PNG signature is intact, but the first chunk,
    // which ends at byte 33, is cut short.
    const std::string truncated =
        base64(imagefixtures::png(2, 2, PNG_COLOR_TYPE_RGBA, 8, kQuadrantPixels)).substr(0, 40);
    for (const std::string& text : {std::string(), garbage, truncated}) {
        EXPECT_EQ(utils::createSpriteFromBase64(text.c_str()), nullptr) << text;
        EXPECT_EQ(utils::createSpriteFromBase64Cached(text.c_str(), "test/bad"), nullptr) << text;
        // All three texts use one key, so an entry left behind by any failure would show up here.
        EXPECT_EQ(director->getTextureCache()->getTextureForKey("test/bad"), nullptr);
    }
    EXPECT_EQ(utils::createSpriteFromBase64(nullptr), nullptr);
}
