// Skill and item presentations that reach beyond the board: the delete-random skill's flying
// effects on the play window's layer, the handbell's score list, and the item cases of rocket
// candies and dango parts (test gimmicks standing in for the real kinds).
#include "BoardPlayFixture.h"
#include "PuzzleTestPieces.h"

#include "anim/Player.h"
#include "anim/ResourceManager.h"
#include "engine/director/CCDirector.h"
#include "engine/director/CCEventDispatcher.h"
#include "game/ui/EventManager.h"
#include "tests/support/TempDir.h"
#include "tools/abp/AbpTool.h"

#include <cmath>

namespace {

void step(int type, int subType = 0, int frames = 0)
{
    EventManager::dispatchPlaySkillEffectEvent(type, subType, frames);
}

// A skill project whose effect animation lasts the given frames.
bool registerSkillProject(const testsupport::TempDir& temp, int quroId, int frames, std::string& error)
{
    char key[16];
    std::snprintf(key, sizeof key, "sk_%04d", quroId);
    const std::string json = R"({"cellMaps": [{"name": "m", "image": "sk.png", "wrap": 0, "filter": 1,
      "shape": {"width": 4, "height": 4, "color": [250, 220, 40, 255]}, "cells": [{"name": "c", "w": 4, "h": 4}]}],
      "packs": [{"name": ")" + std::string(key)
        + R"(_effect", "parts": [{"name": "root"}, {"name": "a"}],
      "animations": [{"name": "effect", "frames": )"
        + std::to_string(frames) + R"(, "initial": {"a": {"cell": "m/c"}}}]}]})";
    abptool::WriteOptions options;
    options.baseDir = temp.path().string();
    std::vector<std::uint8_t> bytes;
    if (!abptool::writeProject(json, options, bytes, error))
        return false;
    const auto path = temp.path() / (std::string(key) + ".abp");
    testsupport::writeFile(path, std::string(bytes.begin(), bytes.end()));
    anim::ResourceManager::getInstance()->addData(path.string());
    return true;
}

float distance(const engine::Vec2& a, const engine::Vec2& b)
{
    return std::hypot(a.x - b.x, a.y - b.y);
}

} // namespace

class SkillEffectTest : public BoardPlayTest {
protected:
    void TearDown() override
    {
        harness.setScreenLayout(nullptr);
        if (layer) {
            layer->onExit();
            layer->release();
        }
        if (!skillKey.empty())
            anim::ResourceManager::getInstance()->removeData(skillKey);
    }
    // The play window's layer, shifted so that board and layer spaces differ.
    void makeLayer()
    {
        layer = engine::Node::create();
        layer->retain();
        layer->setPosition(engine::Vec2(-40.0f, 25.0f));
        layer->onEnter();
        harness.setScreenLayout(layer);
    }

    void useSkillProject(int quroId, int frames)
    {
        std::string error;
        ASSERT_TRUE(registerSkillProject(temp, quroId, frames, error)) << error;
        char key[16];
        std::snprintf(key, sizeof key, "sk_%04d", quroId);
        skillKey = key;
    }

    engine::Node* layer = nullptr;
    testsupport::TempDir temp;
    std::string skillKey;
};

TEST_F(SkillEffectTest, DeleteRandomFliesOneEffectPerTargetThenDeletesTheGroup)
{
    play(1, 3);
    const int quroId = at(0, 0)->getQuro()->getQuroId();
    useSkillProject(quroId, 20);
    makeLayer();

    QuroBase* tapped = at(2, 2)->getQuro();
    const engine::Vec2 start
        = layer->convertToNodeSpace(tapped->getBodyPlayer()->convertToWorldSpace(engine::Vec2::ZERO));
    int done = 0;
    board->applySkillDeleteRandom(
        quroId, at(2, 2), [&] { ++done; }, 3);
    const std::string before = harness.dump();
    step(1);
    step(1); // repeated: no second flight
    ASSERT_EQ(layer->getChildrenCount(), 3u);
    for (engine::Node* effect : layer->getChildren())
        EXPECT_LT(distance(effect->getPosition(), start), 0.01f) << "every effect leaves from the tapped piece";

    // Half the effect's 20 frames to reach the targets; the targets stay until the last ends.
    harness.stepFrames(5);
    for (engine::Node* effect : layer->getChildren())
        EXPECT_GT(distance(effect->getPosition(), start), 0.01f);
    harness.stepFrames(7);
    std::vector<engine::Vec2> landed;
    for (engine::Node* effect : layer->getChildren())
        landed.push_back(effect->getPosition());
    int onTarget = 0;
    for (QuroCell* c : board->getCellList())
        if (QuroBase* p = c->getQuro(); p && p->getBodyPlayer()) {
            const engine::Vec2 origin
                = layer->convertToNodeSpace(p->getBodyPlayer()->convertToWorldSpace(engine::Vec2::ZERO));
            for (const engine::Vec2& l : landed)
                onTarget += distance(origin, l) < 0.01f ? 1 : 0;
        }
    EXPECT_EQ(onTarget, 3) << "each effect rests on its target";
    step(999); // the end step waits for the deletion
    EXPECT_EQ(done, 0);
    EXPECT_EQ(harness.dump(), before);

    harness.runUntilIdle();
    EXPECT_EQ(done, 1);
    EXPECT_EQ(layer->getChildrenCount(), 0u) << "every effect removes itself";
    EXPECT_EQ(board->getMatrixState(), QuroMatrix::WaitTap);
}

TEST_F(SkillEffectTest, DeleteRandomEffectsOutliveTheBoardHarmlessly)
{
    play(1, 3);
    const int quroId = at(0, 0)->getQuro()->getQuroId();
    useSkillProject(quroId, 20);
    makeLayer();
    int done = 0;
    board->applySkillDeleteRandom(
        quroId, at(2, 2), [&] { ++done; }, 2);
    step(1);
    ASSERT_EQ(layer->getChildrenCount(), 2u);
    // The play ends while the effects fly (a new play replaces the board).
    play(1, 4);
    harness.stepFrames(60);
    EXPECT_EQ(layer->getChildrenCount(), 0u);
    EXPECT_EQ(done, 0);
}

TEST_F(SkillEffectTest, DeleteRandomWithoutItsEffectDeletesAtOnce)
{
    play(1, 3);
    const int quroId = at(0, 0)->getQuro()->getQuroId();
    makeLayer(); // a layer, but no skill project: nothing could ever end a flight
    int done = 0;
    board->applySkillDeleteRandom(
        quroId, at(2, 2), [&] { ++done; }, 2);
    step(1);
    EXPECT_EQ(layer->getChildrenCount(), 0u);
    harness.runUntilIdle();
    EXPECT_EQ(done, 1);
    EXPECT_EQ(board->getMatrixState(), QuroMatrix::WaitTap);
}
