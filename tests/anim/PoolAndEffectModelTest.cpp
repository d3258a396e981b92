// The shared sprite pool, and effect models as the loader builds them.
#include <string>

#include "anim/AnimEffectModel.h"
#include "anim/CustomSprite.h"
#include "anim/ResourceSet.h"
#include "tests/anim/AnimTestSupport.h"

namespace {

// Exercises the sprite pool and the effect models that come out of a loaded project. The pool is
// one shared instance, so it is destroyed after each test and no sprites or flags carry over. Its
// sprites are handed out by a rising index, and recycling resets that index only if the pool was
// marked as used since the last time. The effect test goes through the registry instead: a JSON
// description is written as a project, loaded under its key, and the resulting node tree is
// compared with the description.
class PoolTest : public animtest::AnimTest {
protected:
    void TearDown() override
    {
        // The pool goes first, while whatever the base fixture provides is still there for its
        // sprites.
        anim::AnimManager::destroyInstance();
        AnimTest::TearDown();
    }
};

TEST_F(PoolTest, SpritesGoBackOnlyAfterAFrameUsedThem)
{
    anim::AnimManager::destroyInstance();  // a fresh pool, whatever earlier tests did
    anim::AnimManager* pool = anim::AnimManager::getInstance();
    pool->createSpritePool(3);
    pool->createSpritePool(8);
    EXPECT_EQ(pool->getSpriteCount(), 3) << "only while the pool is empty";
    engine::Node* parent = engine::Node::create();
    anim::CustomSprite* a = pool->takeSprite();
    anim::CustomSprite* b = pool->getSprite();
    anim::CustomSprite* c = pool->getSprite();
    // Both ways of fetching a sprite draw on the same index, so three calls use up the three
    // sprites and the fourth gets null.
    EXPECT_EQ(pool->getSprite(), nullptr);
    EXPECT_FALSE(a->isVisible());
    a->setVisible(true);
    parent->addChild(a);
    parent->addChild(b);
    (void)c;

    pool->recycle(); // used flag set from creation
    EXPECT_EQ(pool->getNextIndex(), 0);
    EXPECT_EQ(a->getParent(), nullptr);
    EXPECT_FALSE(a->isVisible());

    // The index is back at 0, so this hands out the first sprite again, which is why the check
    // after the next recycle looks at a.
    parent->addChild(pool->getSprite());
    pool->recycle(); // nothing drew since: the flag is clear
    EXPECT_EQ(pool->getNextIndex(), 1);
    EXPECT_EQ(a->getParent(), parent);
    pool->markUsed();
    pool->recycle();
    // Recycling clears the flag each time, so it takes a new mark before the index returns to 0.
    EXPECT_EQ(pool->getNextIndex(), 0);

    pool->createSprites(2);
    // The new batch replaces the old sprites: the count is 2, not 3 + 2.
    EXPECT_EQ(pool->getSpriteCount(), 2);
}

TEST_F(PoolTest, EffectModelsCopyNodesElementsAndCellsWithSwappedColours)
{
    const std::string json = R"({
      "cellMaps": [{"name": "m", "image": "fx.png", "shape": {"width": 8, "height": 8, "color": [255, 255, 255, 255]},
        "cells": [{"name": "dot", "x": 2, "w": 4, "h": 4, "pivotX": 0.5}]}],
      "effects": [
        {"name": "fx", "fps": 30, "seedLocked": true, "lockedSeed": 7, "layoutScale": [50, 200],
         "emitters": [{"cell": "m/dot", "blend": "add", "elements": [
           {"kind": "basic", "maxParticles": 12, "speedMax": 2.5, "lifetime": 10},
           {"kind": "initColor", "min": 4278190335, "max": 16711680},
           {"kind": "infiniteEmit"}]},
          {"parent": 0, "elements": [{"kind": "delay", "delay": 3}]}]},
        {"name": "other", "fps": 10}
      ]})";
    ASSERT_EQ(registry()->addData(project("effects", json)), "effects");
    const anim::ResourceSet* set = registry()->getData("effects");
    EXPECT_EQ(set->findEffectModel("absent"), nullptr);
    const anim::AnimEffectModel* fx = set->findEffectModel("fx");
    ASSERT_NE(fx, nullptr);
    EXPECT_EQ(fx->fps, 30);
    EXPECT_TRUE(fx->seedLocked);
    EXPECT_EQ(fx->lockedSeed, 7);
    EXPECT_EQ(fx->layoutScaleY, 200);
    // Root, emitter, particle node, child emitter under the particle node, its particle node.
    ASSERT_EQ(fx->nodes.size(), 5u);
    const anim::AnimEffectNode* emitter = fx->nodes[1].get();
    // The cast only matches the element type of the children list; nothing is changed through it.
    EXPECT_EQ(fx->root()->children, std::vector<anim::AnimEffectNode*> { const_cast<anim::AnimEffectNode*>(emitter) });
    EXPECT_EQ(fx->nodes[2]->children.size(), 1u);
    EXPECT_EQ(emitter->nodeType, 1);
    EXPECT_EQ(emitter->blendType, 1); // additive particles
    EXPECT_EQ(emitter->cellName, "dot");
    EXPECT_EQ(emitter->rect.origin.x, 2);
    EXPECT_FLOAT_EQ(emitter->pivotX, 0.5f);
    EXPECT_NE(emitter->texture, nullptr);
    ASSERT_EQ(emitter->behavior.elements.size(), 3u);
    const auto* basic = dynamic_cast<const anim::ParticleElementBasic*>(emitter->behavior.elements[0].get());
    ASSERT_NE(basic, nullptr);
    EXPECT_EQ(basic->maxParticles, 12);
    EXPECT_FLOAT_EQ(basic->speedMax, 2.5f);
    const auto* color = dynamic_cast<const anim::ParticleElementInitColor*>(emitter->behavior.elements[1].get());
    ASSERT_NE(color, nullptr);
    // In hex the JSON minimum 4278190335 is FF0000FF and the maximum 16711680 is 00FF0000.
    // Exchanging the lowest byte with the third gives FFFF0000 and 000000FF, while the top byte
    // stays.
    EXPECT_EQ(color->colorMin, 0xFFFF0000u) << "bits 0-7 and 16-23 swapped";
    EXPECT_EQ(color->colorMax, 0x000000FFu);
    EXPECT_EQ(emitter->behavior.elements[2]->kind, 17);
    // Node 3 is the second emitter; its "parent": 0 counts emitters in the JSON, not nodes in this
    // list.
    EXPECT_EQ(fx->nodes[3]->behavior.elements.at(0)->kind, 3);
    ASSERT_NE(set->findEffectModel("other"), nullptr);
}

} // namespace
