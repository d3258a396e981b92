// Atlas nodes: tile counts, colour premultiplied by opacity, and tiles drawn from the quad buffer.
#include "engine/scene/CCAtlasNode.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/CCAutoreleasePool.h"
#include "engine/renderer/CCImage.h"
#include "engine/renderer/CCTextureAtlas.h"
#include "tests/engine/scene/SceneGLFixture.h"

using namespace engine;

namespace {

class AtlasNodeTest : public scenetest::SceneGLTest {
protected:
    // The pool is cleared first so that autoreleased nodes drop their textures before this fixture
    // releases its own, and both happen before the base class tears down. The scale factor is put
    // back because one test sets it to 2 on the director.
    void TearDown() override {
        director->setContentScaleFactor(1.0f);
        PoolManager::getInstance()->getCurrentPool()->clear();
        for (Texture2D* t : premultiplied) t->release();
        SceneGLTest::TearDown();
    }
    // A texture made from an image that says its alpha is premultiplied.
    Texture2D* premultipliedTexture(int w, int h) {
        // Every byte is 255, so the pixels are opaque white and read the same with straight or
        // premultiplied alpha. Only the last argument of initWithRawData marks the alpha as
        // premultiplied.
        std::vector<unsigned char> rgba(static_cast<size_t>(w * h * 4), 255);
        auto* image = new Image();
        EXPECT_TRUE(image->initWithRawData(rgba.data(), static_cast<int64_t>(rgba.size()), w, h, 8, true));
        auto* t = new Texture2D();
        EXPECT_TRUE(t->initWithImage(image));
        image->release();
        // The reference from new stays in this list until TearDown, so callers must not release
        // the texture themselves.
        premultiplied.push_back(t);
        return t;
    }
    std::vector<Texture2D*> premultiplied;
};

// Writes one quad per tile index, each tile drawn at (index x tile width, 0).
class TileRow : public AtlasNode {
public:
    // The number of tiles fixes the size of the quad buffer. The quads are written last because
    // updateAtlasValues needs the texture and _itemsPerRow from the init as well as _tiles.
    static TileRow* make(Texture2D* texture, int tile, const std::vector<int>& tiles) {
        auto* node = new TileRow();
        EXPECT_TRUE(node->initWithTexture(texture, tile, tile, static_cast<int>(tiles.size())));
        node->autorelease();
        node->_tiles = tiles;
        node->updateAtlasValues();
        return node;
    }
    void updateAtlasValues() override {
        const float texW = static_cast<float>(getTexture()->getPixelsWide());
        const float texH = static_cast<float>(getTexture()->getPixelsHigh());
        for (size_t i = 0; i < _tiles.size(); ++i) {
            // Tile numbers run along a row first. With 8 pixel tiles on a 16 x 8 sheet, tile 1
            // gives row 0 and column 1, hence l = 0.5, r = 1, t = 0 and b = 1. _itemsPerRow must
            // not be zero here.
            const int row = _tiles[i] / _itemsPerRow;
            const int col = _tiles[i] % _itemsPerRow;
            const float l = static_cast<float>(col * _itemWidth) / texW;
            const float r = static_cast<float>((col + 1) * _itemWidth) / texW;
            const float t = static_cast<float>(row * _itemHeight) / texH;
            const float b = static_cast<float>((row + 1) * _itemHeight) / texH;
            const float x = static_cast<float>(i * static_cast<size_t>(_itemWidth));
            const float w = static_cast<float>(_itemWidth);
            const float h = static_cast<float>(_itemHeight);
            V3F_C4B_T2F_Quad q{};
            // Rows count down from the top of the image while y points up on screen, so the larger
            // coordinate b belongs to the two bottom corners. Swapping t and b would flip each
            // tile.
            q.bl = {Vec3(x, 0, 0), Color4B(255, 255, 255, 255), Tex2F(l, b)};
            q.br = {Vec3(x + w, 0, 0), Color4B(255, 255, 255, 255), Tex2F(r, b)};
            q.tl = {Vec3(x, h, 0), Color4B(255, 255, 255, 255), Tex2F(l, t)};
            q.tr = {Vec3(x + w, h, 0), Color4B(255, 255, 255, 255), Tex2F(r, t)};
            _textureAtlas->updateQuad(&q, static_cast<int64_t>(i));
        }
    }

private:
    std::vector<int> _tiles;
};

TEST_F(AtlasNodeTest, TilesPerRowAndColumnInPointsOrPixels) {
    // At a factor of 2 the 512 x 128 pixel texture measures 256 x 64 points, which holds 16 x 4
    // tiles of 16 points.
    director->setContentScaleFactor(2.0f);
    Texture2D* tex = texture(512, 128, std::vector<unsigned char>(512 * 128 * 4, 255));
    auto* node = new AtlasNode();
    node->autorelease();
    ASSERT_TRUE(node->initWithTexture(tex, 16, 16, 4));
    EXPECT_EQ(node->getItemsPerRow(), 16);
    EXPECT_EQ(node->getItemsPerColumn(), 4);
    node->setIgnoreContentScaleFactor(true);
    // The same node is initialised again after the flag is set, and the counts are now in pixels:
    // 512 / 16 = 32 and 128 / 16 = 8.
    ASSERT_TRUE(node->initWithTexture(tex, 16, 16, 4));
    EXPECT_EQ(node->getItemsPerRow(), 32);
    EXPECT_EQ(node->getItemsPerColumn(), 8);
    EXPECT_EQ(node->getQuadsToDraw(), 4);
    EXPECT_EQ(node->getTextureAtlas()->getCapacity(), 4);
}

TEST_F(AtlasNodeTest, ZeroTileSizeGivesNoTilesInsteadOfDividingByZero) {
    auto* node = new AtlasNode();
    node->autorelease();
    // The init still has to succeed with a zero tile size; the counts just stay at zero.
    ASSERT_TRUE(node->initWithTexture(solid(255, 255, 255), 0, 0, 1));
    EXPECT_EQ(node->getItemsPerRow(), 0);
    EXPECT_EQ(node->getItemsPerColumn(), 0);
}

TEST_F(AtlasNodeTest, PremultipliedColourFollowsOpacity) {
    auto* node = new AtlasNode();
    node->autorelease();
    ASSERT_TRUE(node->initWithTexture(premultipliedTexture(4, 4), 2, 2, 1));
    EXPECT_TRUE(node->isOpacityModifyRGB());
    EXPECT_EQ(node->getBlendFunc(), BlendFunc::ALPHA_PREMULTIPLIED);
    node->setOpacity(128);
    node->setColor(Color3B(255, 255, 255));
    // White at opacity 128 is scaled to 255 * 128 / 255 = 128 per channel, while getColor keeps
    // reporting the colour as it was set.
    EXPECT_EQ(node->getDisplayedColor(), Color3B(128, 128, 128));
    EXPECT_EQ(node->getColor(), Color3B(255, 255, 255));
    // Full opacity must bring back full white without another setColor. That works only if the
    // unscaled colour is kept, since scaling the 128 again could not recover 255.
    node->setOpacity(255);
    EXPECT_EQ(node->getDisplayedColor(), Color3B(255, 255, 255));

    // Without premultiplied alpha the colour is passed on unchanged.
    auto* plain = new AtlasNode();
    plain->autorelease();
    ASSERT_TRUE(plain->initWithTexture(solid(255, 255, 255), 1, 1, 1));
    EXPECT_FALSE(plain->isOpacityModifyRGB());
    EXPECT_EQ(plain->getBlendFunc(), BlendFunc::ALPHA_NON_PREMULTIPLIED);
    plain->setOpacity(128);
    // Had opacity been applied, these channels would come out at about half, so the exact match
    // shows they were left alone.
    plain->setColor(Color3B(200, 100, 50));
    EXPECT_EQ(plain->getDisplayedColor(), Color3B(200, 100, 50));
}

TEST_F(AtlasNodeTest, DrawsTheChosenTilesInOneCall) {
    // A 2 x 1 tile sheet: tile 0 red, tile 1 green (8 x 8 pixels each).
    std::vector<unsigned char> rgba(16 * 8 * 4);
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 16; ++x) {
            unsigned char* p = &rgba[static_cast<size_t>((y * 16 + x) * 4)];
            p[0] = x < 8 ? 255 : 0;
            p[1] = x < 8 ? 0 : 255;
            p[2] = 0;
            p[3] = 255;
        }
    }
    // Scaled by 4, each tile is 32 pixels wide, so the row spans x = 100 to 196. The samples at
    // 116, 148 and 180 are the tile centres, and 212 lies past the last tile.
    TileRow* row = TileRow::make(texture(16, 8, rgba), 8, {1, 0, 1});
    row->setPosition(Vec2(100, 100));
    row->setScale(4.0f);
    drawNode(row);
    // Three quads from one texture must share a single batch.
    EXPECT_EQ(r()->getDrawnBatches(), 1);
    const auto frame = readFrame();
    EXPECT_TRUE(testsupport::pixelsMatch(frame, {{116, 116, {0, 255, 0, 255}},
                                                 {148, 116, {255, 0, 0, 255}},
                                                 {180, 116, {0, 255, 0, 255}},
                                                 {212, 116, {0, 0, 0, 0}}}));
}

TEST_F(AtlasNodeTest, NoQuadsToDrawDrawsNothing) {
    TileRow* row = TileRow::make(solid(255, 255, 255), 1, {0, 0});
    row->setPosition(Vec2(10, 10));
    row->setQuadsToDraw(0);
    drawNode(row);
    EXPECT_EQ(r()->getDrawnVertices(), 0);
    // Asking for more quads than the buffer holds draws only what is there.
    row->setQuadsToDraw(1000);
    // The buffer was made for two tiles, and two quads of two triangles come to 12 vertices,
    // however many quads are asked for.
    row->visit(r(), Mat4::IDENTITY, Node::FLAGS_TRANSFORM_DIRTY);
    r()->render();
    EXPECT_LE(r()->getDrawnVertices(), 12);
}

}  // namespace
