// Small node, timing and file helpers: immediate and delayed calls, random draws from a seeded
// engine, counting, centring on the parent and the screen, and file copies.
#include "game/ui/CommonUtil.h"

#include "engine/core/CCFileUtils.h"
#include "engine/core/CCRandom.h"
#include "engine/director/CCDirector.h"
#include "engine/scene/CCNode.h"
#include "tests/support/TempDir.h"

#include "engine/actions/CCActionManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

namespace {

TEST(NodeHelpers, DelaysRandomAndCounting)
{
    int calls = 0;
    CommonUtil::delayCall(
        nullptr, [&] { ++calls; }, 0.0f);
    EXPECT_EQ(calls, 1); // at once, before returning

    // The node has no parent or scene, so the test does by hand what a scene would: retain keeps
    // it alive and onEnter sets it running. Actions of a node that is not running stay paused.
    engine::Node* node = engine::Node::create();
    node->retain();
    node->onEnter();
    CommonUtil::delayCall(
        node, [&] { ++calls; }, 0.5f);
    EXPECT_EQ(calls, 1);
    // The delay is driven by the action manager, not by a clock: 40 updates of 1/60 s make about
    // 0.67 s, past the 0.5 s delay.
    for (int i = 0; i < 40; ++i)
        engine::Director::getInstance()->getActionManager()->update(1.0f / 60.0f);
    EXPECT_EQ(calls, 2);
    node->onExit();
    node->release();

    engine::setRandomSeed(42);
    std::vector<bool> first;
    for (int i = 0; i < 16; ++i)
        first.push_back(CommonUtil::randomBool());
    engine::setRandomSeed(42);
    std::vector<bool> second;
    for (int i = 0; i < 16; ++i)
        second.push_back(CommonUtil::randomBool());
    EXPECT_EQ(first, second);
    // Both values must turn up in 16 draws; a generator stuck on one value would still pass the
    // comparison above.
    EXPECT_NE(std::count(first.begin(), first.end(), true), 0);
    EXPECT_NE(std::count(first.begin(), first.end(), false), 0);

    std::map<int, int> counts;
    // A key not seen before counts from zero, so 3 twice and 9 once give 2 and 1.
    CommonUtil::countUp(counts, 3);
    CommonUtil::countUp(counts, 3);
    CommonUtil::countUp(counts, 9);
    EXPECT_EQ(counts, (std::map<int, int> { { 3, 2 }, { 9, 1 } }));
}

TEST(NodeHelpers, CentringOnTheParentAndTheScreen)
{
    engine::Node* parent = engine::Node::create();
    parent->setContentSize(engine::Size(200, 100));
    engine::Node* child = engine::Node::create();
    // The position set before the call stays as an offset from the centre: 200 / 2 + 5 = 105 and
    // 100 / 2 - 5 = 45.
    child->setPosition(5, -5);
    CommonUtil::addChildAtCenter(parent, child);
    EXPECT_EQ(child->getPosition(), engine::Vec2(105, 45));

    engine::Director* director = engine::Director::getInstance();
    const float centre = director->getVisibleSize().height / 2 + director->getVisibleOrigin().y;
    engine::Node* window = engine::Node::create();
    engine::Node* dialog = engine::Node::create();
    dialog->setPositionY(10);
    CommonUtil::centerOnScreen(window, dialog);
    EXPECT_FLOAT_EQ(dialog->getPositionY(), 10 + centre);
    // With a centre of 0, -centre equals centre, so the last two checks below would contradict
    // each other.
    if (centre != 0.0f) {
        window->setPositionY(centre); // already centred: no second shift
        CommonUtil::centerOnScreen(window, dialog);
        EXPECT_FLOAT_EQ(dialog->getPositionY(), 10 + centre);
        EXPECT_TRUE(CommonUtil::isCenteredOnScreen(window));
        window->setPositionY(-centre);
        EXPECT_FALSE(CommonUtil::isCenteredOnScreen(window));
    }
}

TEST(NodeHelpers, CopyFile)
{
    testsupport::TempDir dir;
    // The explicit length keeps the zero byte; from the bare literal the string would end after x,
    // and a copy cut short there would go unnoticed.
    testsupport::writeFile(dir.path() / "a.bin", std::string("x\0y", 3));
    CommonUtil::copyFile((dir.path() / "a.bin").string(), (dir.path() / "b.bin").string());
    EXPECT_EQ(testsupport::readFile(dir.path() / "b.bin"), std::string("x\0y", 3));
    CommonUtil::copyFile((dir.path() / "missing").string(), (dir.path() / "c.bin").string());
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "c.bin"));
}

} // namespace
