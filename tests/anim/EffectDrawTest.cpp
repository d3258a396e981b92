// Effects drawn with pool sprites on the headless GL fixture: colours, blends, a transparent host
// or particle, and effect parts of a playing animation.
#include <string>
#include <vector>

#include "anim/AnimEffectRender.h"
#include "anim/CustomSprite.h"
#include "anim/ResourceSet.h"
#include "tests/anim/AnimTestSupport.h"

namespace {

using testsupport::Rgba;

// Four still particles at the emission point, 8 x 8 white cell scaled by 2, coloured by the
// initial colour (0xAARRGGBB). "red" is opaque red, "clear" has alpha 0, "keep" blends with 2.
std::string effectProject()
{
    auto effect = [](const char* name, const char* color, int blend) {
        return std::string(R"({"name": ")") + name + R"(", "emitters": [{"cell": "m/dot", "blend": )"
            + std::to_string(blend) + R"(, "elements": [
              {"kind": "basic", "maxParticles": 4, "perEmission": 4, "interval": 1, "lifetime": 30,
               "lifeMin": 30, "lifeMax": 30},
              {"kind": "initColor", "min": )"
            + color + R"(, "max": )" + color + R"(},
              {"kind": "size", "xMin": 2, "xMax": 2, "yMin": 2, "yMax": 2, "scaleMin": 1, "scaleMax": 1}]}]})";
    };
    return R"({"cellMaps": [{"name": "m", "image": "dot.png", "shape": {"width": 8, "height": 8, "color": [255, 255, 255, 255]},
        "cells": [{"name": "dot", "w": 8, "h": 8}]}],
      "packs": [{"name": "p", "parts": [{"name": "root"}, {"name": "fx", "effect": "red"}],
        "animations": [{"name": "x", "frames": 10, "initial": {"fx": {"x": 100, "y": 100}}},
          {"name": "keyed", "fps": 30, "frames": 10,
           "initial": {"fx": {"effect": {"keyFrame": 3, "startTime": 4, "speed": 2}}}},
          {"name": "free", "fps": 30, "frames": 10,
           "initial": {"fx": {"effect": {"startTime": 4, "speed": 0.5, "flags": 1}}}}]}],
      "effects": [)"
        + effect("red", "4294901760", 0) + "," + effect("clear", "16711680", 0) + "," + effect("keep", "4294901760", 2)
        + "]}";
}

class EffectDrawTest : public animtest::AnimTest {
protected:
    void SetUp() override
    {
        AnimTest::SetUp();
        if (IsSkipped())
            return;
        ASSERT_EQ(registry()->addData(project("fx", effectProject())), "fx");
        pool = anim::AnimManager::getInstance();
        pool->createSprites(16);
        host = anim::CustomSprite::create();
        host->retain();
        host->setPosition(100, 100);
    }
    void TearDown() override
    {
        if (host != nullptr)
            host->release();
        anim::AnimManager::destroyInstance();
        AnimTest::TearDown();
    }
    const anim::AnimEffectModel* model(const char* name) { return registry()->getData("fx")->findEffectModel(name); }
    // Draws the effect at frame 5 into the host; returns the sprites taken from the pool.
    int drawAt5(anim::AnimEffectRenderV2& r, const char* name)
    {
        pool->markUsed();
        pool->recycle();
        r.setSpritePool(pool);
        r.setParentSprite(host);
        r.setEffectData(model(name));
        r.setFrame(5);
        r.play();
        r.update();
        r.draw();
        return pool->getNextIndex();
    }
    anim::AnimManager* pool = nullptr;
    anim::CustomSprite* host = nullptr;
};

TEST_F(EffectDrawTest, ParticlesAreDrawnInTheirColourWithPoolSprites)
{
    anim::AnimEffectRenderV2 r;
    ASSERT_EQ(drawAt5(r, "red"), 4);
    ASSERT_EQ(host->getChildrenCount(), 4u);
    const engine::BlendFunc alpha { GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA };
    for (engine::Node* child : host->getChildren()) {
        auto* s = dynamic_cast<anim::CustomSprite*>(child);
        ASSERT_NE(s, nullptr);
        EXPECT_TRUE(s->isVisible());
        EXPECT_EQ(s->getOpacity(), 255);
        EXPECT_EQ(s->getColor(), engine::Color3B(255, 0, 0));
        EXPECT_FLOAT_EQ(s->getScaleX(), 2);
        const engine::BlendFunc b = s->getBlendFunc();
        if (!s->getTexture()->hasPremultipliedAlpha()) {
            EXPECT_TRUE(b.src == alpha.src && b.dst == alpha.dst);
        }
    }
    drawNode(host);
    const testsupport::Frame frame = readFrame();
    EXPECT_TRUE(testsupport::pixelsMatch(frame,
        { { 100, 100, Rgba { 255, 0, 0, 255 } }, { 106, 94, Rgba { 255, 0, 0, 255 } },
            { 112, 100, Rgba { 0, 0, 0, 0 } } }));
}

TEST_F(EffectDrawTest, NothingIsTakenForAnInvisibleHostOrParticle)
{
    {
        anim::AnimEffectRenderV2 r;
        host->setOpacity(0);
        EXPECT_EQ(drawAt5(r, "red"), 0);
        host->setOpacity(255);
    }
    {
        anim::AnimEffectRenderV2 r;
        EXPECT_EQ(drawAt5(r, "clear"), 0); // alpha byte 0
    }
    {
        anim::AnimEffectRenderV2 r;
        pool->createSprites(2); // fewer sprites than particles: the rest is not drawn
        EXPECT_EQ(drawAt5(r, "red"), 2);
        EXPECT_EQ(host->getChildrenCount(), 2u);
    }
}

TEST_F(EffectDrawTest, BlendKindTwoKeepsTheSpritesBlend)
{
    // Sprites that already show the cell's texture (a new texture would reset the blend).
    const engine::BlendFunc custom { GL_ZERO, GL_ONE };
    for (int i = 0; i < 16; ++i) {
        anim::CustomSprite* s = pool->getSprite();
        s->setTexture(model("keep")->nodes[1]->texture);
        s->setBlendFunc(custom);
    }
    anim::AnimEffectRenderV2 r;
    ASSERT_EQ(drawAt5(r, "keep"), 4);
    for (engine::Node* child : host->getChildren()) {
        const engine::BlendFunc b = static_cast<anim::CustomSprite*>(child)->getBlendFunc();
        EXPECT_TRUE(b.src == custom.src && b.dst == custom.dst);
    }
}

TEST_F(EffectDrawTest, EffectPartOfAPlayingAnimation)
{
    anim::Player* p = player("fx");
    p->play("p/x", 0, 0);
    anim::CustomSprite* fx = p->getPart("fx");
    ASSERT_NE(fx, nullptr);
    ASSERT_NE(fx->getEffectRender(), nullptr);
    EXPECT_FALSE(fx->getEffectRender()->isPlay()); // the play call's frame leaves effects alone
    EXPECT_EQ(fx->getChildrenCount(), 0u);
    p->update(1.0f / 30);
    EXPECT_TRUE(fx->getEffectRender()->isPlay());
    EXPECT_EQ(fx->getChildrenCount(), 4u);
    drawNode(p);
    EXPECT_TRUE(testsupport::pixelMatches(readFrame(), 100, 100, Rgba { 255, 0, 0, 255 }));

    // Restarting gives a fresh seed; the next update hands the pool sprites back first.
    const std::uint32_t seed = fx->getEffectRender()->getSeed();
    p->restartEffects();
    EXPECT_NE(fx->getEffectRender()->getSeed(), seed);
    p->update(1.0f / 30);
    EXPECT_EQ(fx->getChildrenCount(), 4u);
    // A hidden part's effect draws nothing once the pool took its sprites back.
    drawNode(p);
    p->setPartVisible("fx", false);
    p->update(1.0f / 30);
    EXPECT_EQ(fx->getChildrenCount(), 0u);
}

TEST_F(EffectDrawTest, EffectClockFollowsKeyFrameSpeedAndStartTime)
{
    anim::Player* p = player("fx");
    p->play("p/keyed", 0, 0);
    anim::AnimEffectRenderV2* r = p->getPart("fx")->getEffectRender();
    ASSERT_NE(r, nullptr);
    const float dt = 1.0f / 30;
    struct Step {
        int frame;
        bool playing;
        float time;
    } steps[] = { { 1, false, 0 }, { 2, false, 0 }, { 3, true, 4 }, { 4, true, 6 }, { 6, true, 10 } };
    for (const Step& s : steps) {
        while (p->getFrameNo() < s.frame)
            p->update(dt);
        EXPECT_EQ(r->isPlay(), s.playing) << s.frame;
        EXPECT_FLOAT_EQ(r->getFrame(), s.time) << s.frame;
        EXPECT_FALSE(r->isLoop());
    }
}

TEST_F(EffectDrawTest, IndependentEffectRunsOnItsOwnClockAndLoops)
{
    anim::Player* p = player("fx");
    p->play("p/free", 0, 0);
    anim::AnimEffectRenderV2* r = p->getPart("fx")->getEffectRender();
    ASSERT_NE(r, nullptr);
    p->update(1.0f / 30); // starts the clock at 4, then 1 frame x 0.5
    EXPECT_FLOAT_EQ(r->getFrame(), 4.5f);
    EXPECT_TRUE(r->isLoop());
    p->pause();
    p->update(1.0f / 30); // the player's pause does not stop an independent effect
    EXPECT_FLOAT_EQ(r->getFrame(), 5.0f);
}

} // namespace
