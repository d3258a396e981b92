// Flip actions: they set the sprite's flag at once, and their reverses undo each other.
#include "engine/actions/CCActionInstant.h"
#include "engine/core/CCAutoreleasePool.h"
#include "engine/core/CCConfiguration.h"
#include "engine/scene/CCSprite.h"
#include "tests/support/GLFixture.h"

#include <gtest/gtest.h>

namespace {

// Applies flips to a real sprite without an action manager: startWithTarget picks the sprite and
// update(1) sets the flag. Forward, reversed and cloned flips share one sprite, so the expected
// flags build on the steps before.
class FlipActionTest : public testsupport::HeadlessGLTest {
protected:
    void SetUp() override {
        testsupport::HeadlessGLTest::SetUp();
        // Without a context the test is skipped before any sprite is created.
        if (testsupport::sharedHeadlessContext() == nullptr) GTEST_SKIP() << "no headless GL";
        engine::Configuration::getInstance()->gatherGPUInfo();
    }
    // Releases the autoreleased sprite and actions so that they do not pile up across tests.
    void TearDown() override { engine::PoolManager::getInstance()->getCurrentPool()->clear(); }
};

TEST_F(FlipActionTest, SetsTheFlagAndReversesToTheOppositeFlip) {
    engine::Sprite* sprite = engine::Sprite::create();
    ASSERT_NE(sprite, nullptr);

    engine::FlipX* flipX = engine::FlipX::create(true);
    flipX->startWithTarget(sprite);
    flipX->update(1.0f);
    EXPECT_TRUE(sprite->isFlippedX());
    engine::FlipX* backX = flipX->reverse();
    backX->startWithTarget(sprite);
    backX->update(1.0f);
    EXPECT_FALSE(sprite->isFlippedX());

    engine::FlipY* flipY = engine::FlipY::create(true);
    engine::FlipY* copyY = flipY->clone();
    copyY->startWithTarget(sprite);
    copyY->update(1.0f);
    EXPECT_TRUE(sprite->isFlippedY());
    // The X flag was cleared above and must not change with a flip in Y.
    EXPECT_FALSE(sprite->isFlippedX());
}

} // namespace
