// Frame application: draw slots, visibility, cells and anchors, quads, UV edits, colours,
// instance parts and matrices.
#include <cmath>
#include <string>

#include "anim/CustomSprite.h"
#include "anim/ResourceSet.h"
#include "engine/renderer/CCImage.h"
#include "engine/renderer/CCTexture2D.h"
#include "tests/anim/AnimTestSupport.h"

namespace {

// Builds small animations from one JSON project and checks what a frame does to the parts when it
// is applied. The fixture loads the project into the registry and keeps one player on it; a test
// starts an animation, stands it on chosen frames and reads back slots, quads, matrices or child
// players. After changing an override or a player setting, a test applies a frame again before it
// checks the result. The expected numbers come from the keys and cells in this JSON, so both
// change together.
const char* kFrames = R"({
  "cellMaps": [{"name": "m", "image": "m.png", "shape": {"width": 64, "height": 64, "color": [255, 255, 255, 255]},
    "cells": [{"name": "c0", "w": 20, "h": 10}, {"name": "c1", "x": 20, "w": 10, "h": 10},
              {"name": "c2", "x": 30, "w": 10, "h": 10}, {"name": "c3", "x": 40, "w": 8, "h": 8, "pivotX": 0.2, "pivotY": 0.1}]}],
  "packs": [
    {"name": "p",
     "parts": [{"name": "root"}, {"name": "a"}, {"name": "b", "parent": "a"}, {"name": "c"}],
     "animations": [{"name": "x", "frames": 6,
       "initial": {"a": {"cell": "m/c0", "x": 5}, "b": {"cell": "m/c1", "opacity": 1}, "c": {"cell": "m/c3"}},
       "keys": {
         "a": {"x": [[0, 5], [1, 5], [2, 50]], "sizeX": [[3, 40]], "uvMoveX": [[4, 0.25]], "uvScaleX": [[4, 2]]},
         "b": {"hide": [[1, true]]},
         "c": {"flipX": [[1, true]], "uvRotation": [[5, 90]]}
       },
       "order": [[1, ["root", "b", "a", "c"]]]}]},
    {"name": "i",
     "parts": [{"name": "root"}, {"name": "inst", "type": 3, "instance": "child/run"}],
     "animations": [{"name": "host", "frames": 30,
       "initial": {"inst": {"instance": {"keyFrame": 10, "start": 0, "end": 4, "loop": 2, "speed": 1}}}},
       {"name": "pingpong", "frames": 30,
       "initial": {"inst": {"instance": {"keyFrame": 10, "start": 0, "end": 4, "loop": 2, "speed": 1, "flags": 4}}}}]},
    {"name": "child", "parts": [{"name": "root"}], "animations": [{"name": "run", "frames": 5}]},
    {"name": "self", "parts": [{"name": "root"}, {"name": "me", "type": 3, "instance": "self/loop"}],
     "animations": [{"name": "loop", "frames": 2}]}
  ]})";

class FrameTest : public animtest::AnimTest {
protected:
    // A skip raised in the base set-up ends that function alone, so it has to be asked for here
    // before the registry is used. p then stays null and the test body does not run.
    void SetUp() override
    {
        AnimTest::SetUp();
        if (IsSkipped())
            return;
        ASSERT_EQ(registry()->addData(project("frames", kFrames)), "frames");
        p = player("frames");
    }
    anim::Player* p = nullptr;
};

// Parts are numbered root 0, a 1, b 2, c 3. Frame 0 has no order key, so slot 1 holds part 1; the
// key at frame 1 draws b before a, which swaps slots 1 and 2.
TEST_F(FrameTest, SlotsFollowTheFramesDrawOrder)
{
    p->play("p/x", 0, 0);
    EXPECT_EQ(p->getSlotPartIndex(1), 1);
    p->pauseAtFrame(1);
    EXPECT_EQ(p->getSlotPartIndex(1), 2);
    EXPECT_EQ(p->getSlotPartIndex(2), 1);
    EXPECT_EQ(p->getPart("b")->getLocalZOrder(), 1);
    EXPECT_EQ(p->getPart("a")->getLocalZOrder(), 2);
}

// Part b has frame opacity 1, right on the edge: 128 x 1 / 255 truncates to 0 and hides it, while
// 255 x 1 / 255 is 1 and shows it. An override beats the frame's hide flag but not an opacity of
// 0.
TEST_F(FrameTest, VisibilityFromFlagsOverridesAndOpacity)
{
    p->play("p/x", 0, 0);
    p->pause();
    struct Case {
        const char* name;
        int frame, baseOpacity, override;
        const char* part;
        bool visible;
    };
    const Case cases[] = {
        { "shown", 0, 255, -1, "a", true },
        { "base 128 x frame opacity 1 gives 0", 0, 128, -1, "b", false },
        { "opacity 1 at full base", 0, 255, -1, "b", true },
        { "hidden by the frame", 1, 255, -1, "b", false },
        { "override 5 shows a hidden part", 1, 255, 5, "b", true },
        { "override 0 hides", 0, 255, 0, "a", false },
        { "opacity 0 hides whatever the override", 0, 1, 5, "b", false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        p->resetPartVisible();
        p->setBaseOpacity(c.baseOpacity);
        // The frame comes before the override because an override goes to the slot the part holds
        // at that moment: b sits in slot 2 at frame 0 and in slot 1 at frame 1.
        p->pauseAtFrame(c.frame);
        if (c.override != -1) {
            p->setPartVisible(c.part, c.override);
            p->pauseAtFrame(c.frame);
        }
        EXPECT_EQ(p->getPart(c.part)->isVisible(), c.visible);
    }
}

TEST_F(FrameTest, AnOverrideStaysWithItsSlot)
{
    p->play("p/x", 0, 0);
    p->pause();
    p->setPartVisible("a", false); // slot 1 at frame 0
    p->pauseAtFrame(1); // b is now drawn in slot 1
    EXPECT_TRUE(p->getPart("a")->isVisible());
    EXPECT_FALSE(p->getPart("b")->isVisible());
}

// A flip negates the pivot on its own axis: 0.5 + 0.2 becomes 0.5 - 0.2 when flipX is set at frame
// 1, while the y anchor stays 0.5 + 0.1.
TEST_F(FrameTest, CellOverridesAndPivotsSetTheAnchor)
{
    p->play("p/x", 0, 0);
    p->pause();
    anim::PartStateInfo info;
    ASSERT_TRUE(p->getPartState(info, "c"));
    EXPECT_NEAR(info.pivotX, 0.7f, 1e-6); // 0.5 + pivot 0.2, not flipped
    p->pauseAtFrame(1);
    ASSERT_TRUE(p->getPartState(info, "c"));
    EXPECT_NEAR(info.pivotX, 0.3f, 1e-6); // flipped
    EXPECT_NEAR(info.pivotY, 0.6f, 1e-6);

    p->pauseAtFrame(0);
    p->setPartCell("a", "m", "c3");
    p->pauseAtFrame(0);
    ASSERT_TRUE(p->getPartState(info, "a"));
    EXPECT_EQ(info.cellIndex, 3);
    EXPECT_NEAR(info.pivotX, 0.7f, 1e-6);
    EXPECT_FLOAT_EQ(p->getPart("a")->getContentSize().width, 8);
}

TEST_F(FrameTest, SizeMovesTheQuadCornersAboutTheirCentre)
{
    p->play("p/x", 0, 0);
    p->pauseAtFrame(2);
    const auto& before = p->getPart("a")->quad();
    // Worked out before frame 3 is applied, since the reference above may show the new corners
    // afterwards.
    const float centre = (before.tl.vertices.x + before.tr.vertices.x) / 2;
    EXPECT_FLOAT_EQ(before.tr.vertices.x - before.tl.vertices.x, 20);
    p->pauseAtFrame(3);
    const auto& q = p->getPart("a")->quad();
    EXPECT_FLOAT_EQ(q.tl.vertices.x, centre - 20);
    EXPECT_FLOAT_EQ(q.br.vertices.x, centre + 20);
}

// If c0 covers u 0 to 20/64 = 0.3125, its middle 0.15625 moves to 0.40625. The scale of 2 then
// widens it about that new middle, to 0.09375 and 0.71875; the move itself is not doubled.
TEST_F(FrameTest, UvMoveComesBeforeUvScaleAndRotationTurnsAboutTheCentre)
{
    p->play("p/x", 0, 0);
    p->pauseAtFrame(0);
    const float u0 = p->getPart("a")->quad().tl.texCoords.u;
    const float u1 = p->getPart("a")->quad().tr.texCoords.u;
    p->pauseAtFrame(4);
    const auto& q = p->getPart("a")->quad();
    const float cu = (u0 + u1) / 2 + 0.25f;
    EXPECT_NEAR(q.tl.texCoords.u, cu - (u1 - u0), 1e-5);
    EXPECT_NEAR(q.tr.texCoords.u, cu + (u1 - u0), 1e-5);

    // A copy, because frame 5 writes new coordinates into the part's quad.
    const engine::V3F_C4B_T2F_Quad plain = p->getPart("c")->quad(); // frame 4: flipped, not rotated
    p->pauseAtFrame(5); // rotated by 90 degrees
    const engine::V3F_C4B_T2F_Quad& r = p->getPart("c")->quad();
    const float ru = (plain.tl.texCoords.u + plain.br.texCoords.u) / 2;
    const float rv = (plain.tl.texCoords.v + plain.br.texCoords.v) / 2;
    // (cu + d, cv) goes to (cu, rv + d).
    const engine::V3F_C4B_T2F* before[4] = { &plain.tl, &plain.tr, &plain.bl, &plain.br };
    const engine::V3F_C4B_T2F* after[4] = { &r.tl, &r.tr, &r.bl, &r.br };
    // A quarter turn sends an offset (du, dv) from the middle to (-dv, du): c3 is 8/64 = 0.125
    // wide and high, so a corner at (-0.0625, -0.0625) ends at (0.0625, -0.0625).
    for (int k = 0; k < 4; ++k) {
        EXPECT_NEAR(after[k]->texCoords.u, ru - (before[k]->texCoords.v - rv), 1e-5) << k;
        EXPECT_NEAR(after[k]->texCoords.v, rv + (before[k]->texCoords.u - ru), 1e-5) << k;
    }
}

// The child's frame follows from parent frame - keyFrame 10, with 5 frames to a run. At 17 that is
// 7, so frame 2 of the second run. Flag 4 turns the second run round, so 16 gives 4 - 1 = 3. At 25
// both runs are over and frame 4 stays.
TEST_F(FrameTest, InstancePartsDriveTheirChildsFrame)
{
    struct Case {
        const char* anime;
        int frame, childFrame;
    };
    const Case cases[] = { { "i/host", 17, 2 }, { "i/host", 25, 4 }, { "i/pingpong", 17, 2 }, { "i/pingpong", 12, 2 },
        { "i/pingpong", 16, 3 }, { "i/host", 5, -99 } };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.anime) + " frame " + std::to_string(c.frame));
        p->play(c.anime, 0, 0);
        anim::Player* child = p->getPart("inst")->getChildPlayer();
        ASSERT_NE(child, nullptr);
        // A marker that no animation has as a frame. Parent frame 5 lies before the key frame, so
        // there the marker survives.
        child->setFrameNo(-99);
        p->pauseAtFrame(c.frame);
        EXPECT_EQ(child->getFrameNo(), c.childFrame);
        EXPECT_EQ(child->getLoop(), c.frame < 10 ? 0 : 2);
    }
}

// A child made here would need a child of its own, and so on without end. The update afterwards
// has to run with the part left empty.
TEST_F(FrameTest, AnInstanceOfItsOwnAnimationIsNotMade)
{
    p->play("self/loop", 0, 0);
    EXPECT_EQ(p->getPart("me")->getChildPlayer(), nullptr);
    p->update(0.1f);
}

// No frame produces a scale of 7, so where the sentinel is still found nothing was rebuilt. b has
// no x of its own; its 50 in m[12], the x translation, comes from its parent a.
TEST_F(FrameTest, MatricesAreRebuiltOnlyForChangedParts)
{
    p->play("p/x", 0, 0);
    p->pause();
    engine::Mat4 sentinel;
    engine::Mat4::createScale(7, 7, 7, &sentinel);
    p->getPart("c")->setPartMatrix(sentinel); // c does not change from frame 0 to 0
    p->getPart("a")->setPartMatrix(sentinel);
    p->pauseAtFrame(0);
    EXPECT_EQ(p->getPart("c")->getPartMatrix(), sentinel) << "unchanged: not rebuilt";
    p->pauseAtFrame(2); // a moves, so a and its child b are rebuilt
    EXPECT_FLOAT_EQ(p->getPart("a")->getPartMatrix().m[12], 50);
    EXPECT_FLOAT_EQ(p->getPart("b")->getPartMatrix().m[12], 50);
    p->setFlippedX(true);
    p->pauseAtFrame(2);
    EXPECT_FLOAT_EQ(p->getPart("a")->getPartMatrix().m[12], -50) << "a player flip rebuilds from part 0";
}

TEST_F(FrameTest, VertexColoursFollowPlayerAndPartColourAndPremultiplication)
{
    p->play("p/x", 0, 0);
    p->pause();
    // The generated PNG loads premultiplied.
    p->setPlayerColor(255, 255, 255);
    p->pauseAtFrame(0);
    const engine::Color4B full = p->getPart("a")->quad().tl.colors;
    EXPECT_EQ(full, engine::Color4B(255, 255, 255, 255));

    // A texture without premultiplied alpha: red = 255 x 128 x 255 / 65025.
    auto* image = new engine::Image();
    std::vector<unsigned char> white(64 * 64 * 4, 255);
    ASSERT_TRUE(image->initWithRawData(white.data(), static_cast<int64_t>(white.size()), 64, 64, 8, false));
    auto* plain = new engine::Texture2D();
    ASSERT_TRUE(plain->initWithImage(image));
    image->release();
    ASSERT_FALSE(plain->hasPremultipliedAlpha());
    p->replaceCellMapTexture("m", plain);
    plain->release(); // the player keeps its own reference
    p->setPlayerColor(128, 255, 255);
    p->setBaseOpacity(128);
    p->pauseAtFrame(0);
    // Green staying at 255 shows that the opacity was not multiplied into the colour; with
    // premultiplied alpha it would drop to 128 like red.
    const engine::Color4B c = p->getPart("a")->quad().br.colors;
    EXPECT_EQ(c, engine::Color4B(128, 255, 255, 128));
}

// Animation x has frames 0 to 5. Frame 6 is refused rather than clamped to the last one, which
// would have put a at 50.
TEST_F(FrameTest, FramesOutsideTheAnimationApplyNothing)
{
    p->play("p/x", 0, 0);
    p->pause();
    const engine::Vec2 before = p->getPart("a")->getPosition();
    p->pauseAtFrame(6);
    p->pauseAtFrame(-1);
    EXPECT_EQ(p->getPart("a")->getPosition(), before);
    anim::PartStateInfo info;
    EXPECT_FALSE(p->getPartState(info, "a", 6));
    EXPECT_TRUE(p->getPartState(info, "a", 2));
    EXPECT_FLOAT_EQ(info.x, 50);
}

} // namespace
