// Sprite batch nodes: atlas growth, atlas order of nested sprites, removal, and many sprites drawn
// with one call.
#include "engine/scene/CCSpriteBatchNode.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/CCAutoreleasePool.h"
#include "engine/renderer/CCTextureAtlas.h"
#include "engine/scene/CCSprite.h"
#include "tests/engine/scene/SceneGLFixture.h"

using namespace engine;

namespace {

// Checks that a batch node keeps its child tree, its list of descendants in drawing order and the
// quads of its texture atlas in step. Sprites get an atlas index on joining, sorting or removal
// renumbers them, and their quads hold positions in the batch node's space. Some tests read
// indices and quads directly, others render and count batches or compare pixels. The two-colour
// sheet serves as the batch texture throughout.
class SpriteBatchNodeTest : public scenetest::SceneGLTest {
protected:
    void TearDown() override {
        SceneGLTest::TearDown();
    }
    // A 2 x 2 sheet: left column red, right column blue.
    Texture2D* sheet() {
        // Four RGBA texels, row by row: both rows are red then blue, so each column has one colour
        // whichever row counts as the top.
        return texture(2, 2, {255, 0, 0, 255, 0, 0, 255, 255, 255, 0, 0, 255, 0, 0, 255, 255});
    }
    std::vector<ssize_t> atlasIndices(const std::vector<Sprite*>& sprites) {
        std::vector<ssize_t> out;
        for (Sprite* s : sprites) out.push_back(s->getAtlasIndex());
        return out;
    }
};

TEST_F(SpriteBatchNodeTest, AtlasGrowsByAThirdWhenFull) {
    Texture2D* tex = sheet();
    SpriteBatchNode* batch = SpriteBatchNode::createWithTexture(tex, 0);
    ASSERT_NE(batch, nullptr);
    EXPECT_EQ(batch->getTextureAtlas()->getCapacity(), 29);
    for (int i = 0; i < 29; ++i) batch->addChild(Sprite::createWithTexture(tex));
    EXPECT_EQ(batch->getTextureAtlas()->getCapacity(), 29);
    // A requested capacity of 0 became 29. The 30th sprite finds all 29 slots taken and makes the
    // atlas grow: (29 + 1) * 4 / 3 = 40.
    batch->addChild(Sprite::createWithTexture(tex));
    EXPECT_EQ(batch->getTextureAtlas()->getCapacity(), 40);
    EXPECT_EQ(batch->getTextureAtlas()->getTotalQuads(), 30);
    EXPECT_EQ(SpriteBatchNode::createWithTexture(nullptr), nullptr);
}

TEST_F(SpriteBatchNodeTest, ChildrenBelowZeroComeBeforeTheirParent) {
    Texture2D* tex = sheet();
    SpriteBatchNode* batch = SpriteBatchNode::createWithTexture(tex);
    Sprite* parent = Sprite::createWithTexture(tex);
    Sprite* below = Sprite::createWithTexture(tex);
    Sprite* above = Sprite::createWithTexture(tex);
    batch->addChild(parent);
    // above is added before below, so insertion order alone would not give the expected result;
    // the z values and the sort do.
    parent->addChild(above, 1);
    parent->addChild(below, -1);
    batch->sortAllChildren();
    const std::vector<Sprite*> expected = {below, parent, above};
    EXPECT_EQ(batch->getDescendants(), expected);
    EXPECT_EQ(atlasIndices(expected), (std::vector<ssize_t>{0, 1, 2}));
    // The return value is the next free index: numbering starts at 0 and three sprites take 0, 1
    // and 2. Rebuilding a sorted tree changes no index.
    EXPECT_EQ(batch->rebuildIndexInOrder(batch, 0), 3);
    EXPECT_EQ(atlasIndices(expected), (std::vector<ssize_t>{0, 1, 2}));
    EXPECT_EQ(batch->highestAtlasIndexInChild(parent), 2);
    EXPECT_EQ(batch->lowestAtlasIndexInChild(parent), 0);
}

TEST_F(SpriteBatchNodeTest, RemovingASpriteRenumbersTheRest) {
    Texture2D* tex = sheet();
    SpriteBatchNode* batch = SpriteBatchNode::createWithTexture(tex);
    std::vector<Sprite*> sprites;
    for (int i = 0; i < 3; ++i) {
        sprites.push_back(Sprite::createWithTexture(tex));
        batch->addChild(sprites.back());
    }
    // A sprite of another batch node leaves this atlas alone.
    SpriteBatchNode* other = SpriteBatchNode::createWithTexture(tex);
    Sprite* stranger = Sprite::createWithTexture(tex);
    other->addChild(stranger);
    batch->removeChild(stranger, true);
    EXPECT_EQ(batch->getTextureAtlas()->getTotalQuads(), 3);
    EXPECT_EQ(stranger->getBatchNode(), other);

    // Removal cuts the sprite's link to the batch and resets its index. The two behind it move
    // from 1 and 2 to 0 and 1, so the atlas keeps no gap.
    batch->removeChild(sprites[0], true);
    EXPECT_EQ(sprites[0]->getBatchNode(), nullptr);
    EXPECT_EQ(sprites[0]->getAtlasIndex(), Sprite::INDEX_NOT_INITIALIZED);
    EXPECT_EQ(atlasIndices({sprites[1], sprites[2]}), (std::vector<ssize_t>{0, 1}));
    EXPECT_EQ(batch->getTextureAtlas()->getTotalQuads(), 2);
    batch->removeAllChildrenWithCleanup(true);
    EXPECT_TRUE(batch->getDescendants().empty());
    EXPECT_EQ(batch->getTextureAtlas()->getTotalQuads(), 0);
}

TEST_F(SpriteBatchNodeTest, OnlySpritesOfItsTextureJoin) {
    Texture2D* tex = sheet();
    SpriteBatchNode* batch = SpriteBatchNode::createWithTexture(tex);
    // Two refusals: a node that is no sprite, and a sprite with another texture, which one draw
    // call could not show together with the rest.
    batch->addChild(Node::create());
    batch->addChild(Sprite::createWithTexture(solid(1, 2, 3)));
    EXPECT_EQ(batch->getChildrenCount(), 0);
    EXPECT_EQ(batch->getTextureAtlas()->getTotalQuads(), 0);
}

TEST_F(SpriteBatchNodeTest, EmptyBatchSubmitsNothing) {
    SpriteBatchNode* batch = SpriteBatchNode::createWithTexture(sheet());
    // With no quads the visit must not add a draw call.
    drawNode(batch);
    EXPECT_EQ(r()->getDrawnBatches(), 0);
}

TEST_F(SpriteBatchNodeTest, ManySpritesDrawInOneCall) {
    Texture2D* tex = sheet();
    SpriteBatchNode* batch = SpriteBatchNode::createWithTexture(tex);
    batch->setPosition(Vec2(10, 20));
    // 200 sprites of 10 x 10 points on a grid; even ones show the red half, odd ones the blue.
    for (int i = 0; i < 200; ++i) {
        // A source rectangle one texel wide and two high picks a single column: x = 0 for even i,
        // 1 for odd. Scaled by 10 and 5 it becomes a 10 x 10 square.
        Sprite* s = Sprite::createWithTexture(tex, Rect(static_cast<float>(i % 2), 0, 1, 2));
        s->setScale(10.0f, 5.0f);
        s->setAnchorPoint(Vec2::ZERO);
        // Twenty per row at steps of 12 leave a gap of 2 between squares; the pixel checked at x =
        // 21 lies in the gap from 20 to 22.
        s->setPosition(Vec2(static_cast<float>((i % 20) * 12), static_cast<float>((i / 20) * 12)));
        batch->addChild(s);
    }
    drawNode(batch);
    EXPECT_EQ(r()->getDrawnBatches(), 1);
    EXPECT_EQ(r()->getDrawnVertices(), 200 * 6);
    auto frame = readFrame();
    // Sprite 0 at (10, 20), sprite 1 at (22, 20), sprite 199 at (10 + 19 x 12, 20 + 9 x 12).
    EXPECT_TRUE(testsupport::pixelsMatch(frame, {{15, 25, {255, 0, 0, 255}},
                                                 {27, 25, {0, 0, 255, 255}},
                                                 {243, 133, {0, 0, 255, 255}},
                                                 {21, 25, {0, 0, 0, 0}}}));

    // A sprite made invisible collapses at the next draw; a moved one follows.
    auto* first = static_cast<Sprite*>(batch->getChildren().at(0));
    auto* second = static_cast<Sprite*>(batch->getChildren().at(1));
    first->setVisible(false);
    second->setPosition(Vec2(0, 300));
    glClear(GL_COLOR_BUFFER_BIT);
    // The parent flags are 0, so nothing from above marks the sprites dirty; their own changes
    // must reach the quads. Sprite 1 ends at (10 + 0, 20 + 300), which puts pixel (15, 325) inside
    // it.
    batch->visit(r(), Mat4::IDENTITY, 0);
    r()->render();
    frame = readFrame();
    EXPECT_TRUE(testsupport::pixelsMatch(frame, {{15, 25, {0, 0, 0, 0}},
                                                 {27, 25, {0, 0, 0, 0}},
                                                 {15, 325, {0, 0, 255, 255}}}));
}

TEST_F(SpriteBatchNodeTest, HiddenParentSpriteHidesItsChildren) {
    Texture2D* tex = sheet();
    SpriteBatchNode* batch = SpriteBatchNode::createWithTexture(tex);
    Sprite* parent = Sprite::createWithTexture(tex);
    Sprite* child = Sprite::createWithTexture(tex);
    parent->setPosition(Vec2(50, 50));
    parent->addChild(child);
    batch->addChild(parent);
    // Only the parent is hidden; the child keeps its own visible flag. Shown, the child's quad
    // would run from 48 to 50 on both axes, so zeros in two opposite corners mean it was
    // collapsed.
    parent->setVisible(false);
    batch->visit(r(), Mat4::IDENTITY, Node::FLAGS_TRANSFORM_DIRTY);
    r()->render();
    for (const V3F_C4B_T2F& v : {child->getQuad().bl, child->getQuad().tr}) {
        EXPECT_EQ(v.vertices.x, 0.0f);
        EXPECT_EQ(v.vertices.y, 0.0f);
    }
}

TEST_F(SpriteBatchNodeTest, ReorderingMovesQuadsWithTheirSprites) {
    Texture2D* tex = sheet();
    SpriteBatchNode* batch = SpriteBatchNode::createWithTexture(tex);
    std::vector<Sprite*> sprites;
    for (int i = 0; i < 3; ++i) {
        sprites.push_back(Sprite::createWithTexture(tex));
        sprites.back()->setPosition(Vec2(static_cast<float>(100 * i), 0));
        batch->addChild(sprites.back());
    }
    batch->reorderChild(sprites[0], 5);
    batch->sortAllChildren();
    const std::vector<Sprite*> expected = {sprites[1], sprites[2], sprites[0]};
    EXPECT_EQ(batch->getDescendants(), expected);
    EXPECT_EQ(atlasIndices(expected), (std::vector<ssize_t>{0, 1, 2}));
    // Each quad follows its sprite: the quad at index i is the one drawn for expected[i].
    for (Sprite* s : expected) s->updateTransform();
    const V3F_C4B_T2F_Quad* quads = batch->getTextureAtlas()->getQuads();
    for (size_t i = 0; i < expected.size(); ++i) {
        // A sprite 2 wide and anchored at its centre starts 1 to the left of its position, so the
        // quads begin at 99, 199 and -1.
        EXPECT_FLOAT_EQ(quads[i].bl.vertices.x, expected[i]->getPositionX() - 1.0f) << i;
    }
}

TEST_F(SpriteBatchNodeTest, QuadsPlacedByTheCallerGrowTheAtlas) {
    Texture2D* tex = sheet();
    SpriteBatchNode* batch = SpriteBatchNode::createWithTexture(tex, 2);
    std::vector<Sprite*> letters;
    for (int i = 0; i < 5; ++i) {
        Sprite* letter = Sprite::createWithTexture(tex, Rect(0, 0, 1, 1));
        letter->setPosition(Vec2(static_cast<float>(10 * i), 0));
        // The caller names the slot here instead of leaving it to addChild. The third quad already
        // exceeds the requested capacity of 2, so the atlas must grow on the way.
        batch->insertQuadFromSprite(letter, i);
        letters.push_back(letter);
    }
    EXPECT_EQ(batch->getTextureAtlas()->getTotalQuads(), 5);
    EXPECT_GE(batch->getTextureAtlas()->getCapacity(), 5);
    EXPECT_EQ(letters[4]->getBatchNode(), batch);
    EXPECT_EQ(letters[4]->getAtlasIndex(), 4);
    // The quad was written in batch space at once.
    EXPECT_FLOAT_EQ(batch->getTextureAtlas()->getQuads()[4].bl.vertices.x, 39.5f);

    letters[4]->setPosition(Vec2(100, 0));
    // Rewrites slot 4 in place: the left edge goes from 40 - 0.5 to 100 - 0.5, half the one-texel
    // width, and the quad count stays 5.
    batch->updateQuadFromSprite(letters[4], 4);
    EXPECT_FLOAT_EQ(batch->getTextureAtlas()->getQuads()[4].bl.vertices.x, 99.5f);
    EXPECT_EQ(batch->getTextureAtlas()->getTotalQuads(), 5);
}

}  // namespace
