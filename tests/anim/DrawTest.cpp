// Drawing parts on the headless GL fixture: blend functions, vertex colours, the colour-blend
// shader's selectors, transparent texels, the white stand-in texture, a missing picture and the
// foreground path.
#include <string>
#include <vector>

#include "anim/CustomSprite.h"
#include "anim/ResourceSet.h"
#include "engine/renderer/CCGLProgramCache.h"
#include "engine/renderer/CCGLProgramState.h"
#include "engine/renderer/CCImage.h"
#include "engine/renderer/CCTexture2D.h"
#include "tests/anim/AnimTestSupport.h"

namespace {

using testsupport::Rgba;

// One part "a" of an 8 x 8 red cell, drawn 32 x 32 at the player's position; "b" is the same
// with a transparent border (its corners have alpha 0). Animation "blend<T>" gives "a" the blend
// type T; "cb<S>" adds a colour blend of selector S (blue, rate 0.5).
std::string drawProject()
{
    std::string anims;
    // The array index doubles as the type number: blends[2] is "add", so pack "t2" holds the part
    // that the test table calls type 2.
    const char* blends[] = { "mix", "multiply", "add", "subtract" };
    std::string packs;
    // Each pass writes one pack with a "plain" and a "cb" animation, and t also becomes the
    // colour-blend selector, so for t = 1 the path "t1/cb" means multiply with selector 1. The
    // comma goes in front of every pack but the first to keep the JSON list valid.
    for (int t = 0; t < 4; ++t) {
        packs += std::string(t ? "," : "") + R"({"name": "t)" + std::to_string(t)
            + R"(", "parts": [{"name": "root"}, {"name": "a", "blend": ")" + blends[t] + R"("}],
          "animations": [{"name": "plain", "initial": {"a": {"cell": "m/red", "scaleX": 4, "scaleY": 4}}},
                         {"name": "cb", "initial": {"a": {"cell": "m/red", "scaleX": 4, "scaleY": 4}},
                          "keys": {"a": {"colorBlend": [[0, {"type": )"
            + std::to_string(t) + R"(, "all": [0.5, 255]}]]}}}]})";
    }
    return R"({"cellMaps": [
        {"name": "m", "image": "red.png", "shape": {"width": 8, "height": 8, "color": [255, 0, 0, 255]},
         "cells": [{"name": "red", "w": 8, "h": 8}]},
        {"name": "edge", "image": "edge.png",
         "shape": {"width": 8, "height": 8, "color": [255, 0, 0, 255], "border": 2, "borderColor": [0, 0, 0, 0]},
         "cells": [{"name": "e", "w": 8, "h": 8}]}],
      "packs": [)"
        + packs + R"(, {"name": "edge", "parts": [{"name": "root"}, {"name": "b", "blend": "add"}],
          "animations": [{"name": "cb", "initial": {"b": {"cell": "edge/e", "scaleX": 4, "scaleY": 4}},
            "keys": {"b": {"colorBlend": [[0, {"type": 2, "all": [1, 255]}]]}}}]},
        {"name": "move", "parts": [{"name": "root"}, {"name": "holder"}, {"name": "dot", "parent": "holder"}],
          "animations": [{"name": "x", "frames": 2, "initial": {"dot": {"cell": "m/red", "scaleX": 2, "scaleY": 2}},
            "keys": {"holder": {"x": [[0, 0], [1, 60]], "rotZ": [[0, 0], [1, 90]]}}}]}]})";
}

// Fixture that registers the project above under the key "draw" and keeps one player of it at
// (100, 100). Tests that need a fresh state per case make their own players from the same key.
class DrawTest : public animtest::AnimTest {
protected:
    void SetUp() override
    {
        AnimTest::SetUp();
        // A skip in the base SetUp returns from that function alone, so it has to be checked again
        // here before the registry is used.
        if (IsSkipped())
            return;
        ASSERT_EQ(registry()->addData(project("draw", drawProject())), "draw");
        p = player("draw");
        p->setPosition(100, 100);
    }
    // Makes an 8 x 8 opaque white texture without premultiplied alpha. It has the size of red.png,
    // so the cell "m/red" fits it unchanged. The reference from new is not released here but kept
    // in textures; callers just borrow the pointer.
    engine::Texture2D* plainWhite()
    {
        auto* image = new engine::Image();
        std::vector<unsigned char> white(8 * 8 * 4, 255);
        EXPECT_TRUE(image->initWithRawData(white.data(), static_cast<int64_t>(white.size()), 8, 8, 8, false));
        auto* t = new engine::Texture2D();
        EXPECT_TRUE(t->initWithImage(image));
        image->release();
        textures.push_back(t);
        return t;
    }
    anim::Player* p = nullptr;
};

TEST_F(DrawTest, BlendFunctionsFollowTypeColourBlendingAndPremultiplication)
{
    constexpr unsigned ZERO = GL_ZERO, ONE = GL_ONE, SA = GL_SRC_ALPHA, OMSA = GL_ONE_MINUS_SRC_ALPHA,
                       DC = GL_DST_COLOR, SC = GL_SRC_COLOR, OMSC = GL_ONE_MINUS_SRC_COLOR;
    // Expected blend factors for one combination of blend type, colour blending and texture alpha.
    struct Case {
        int type;
        bool colorBlend, premultiplied;
        unsigned src, dst;
    };
    // With colour blending on, the texture's alpha kind makes no difference, as the two rows of
    // type 2 show. With it off, each type has one pair for premultiplied textures and another for
    // plain ones: type 0 changes its source factor from ONE to SRC_ALPHA.
    const Case cases[] = {
        { 0, true, true, SA, OMSA },
        { 1, true, false, DC, OMSA },
        { 2, true, true, SA, ONE },
        { 2, true, false, SA, ONE },
        { 3, true, true, ZERO, OMSC },
        { 0, false, true, ONE, OMSA },
        { 0, false, false, SA, OMSA },
        { 1, false, true, DC, OMSA },
        { 1, false, false, ZERO, SC },
        { 2, false, true, ONE, ONE },
        { 2, false, false, SA, ONE },
        { 3, false, true, OMSA, OMSC },
        { 3, false, false, ZERO, OMSC },
    };
    engine::Texture2D* plain = plainWhite();
    for (const Case& c : cases) {
        SCOPED_TRACE("type " + std::to_string(c.type) + (c.colorBlend ? " colour blend" : "")
            + (c.premultiplied ? " premultiplied" : ""));
        // A new player per case, so that a texture replaced in one row does not carry over to a
        // later row that expects the premultiplied picture.
        anim::Player* q = player("draw");
        // The picture loaded from the project is expected to be premultiplied; swapping in the
        // white texture gives the other half of the table.
        if (!c.premultiplied)
            q->replaceCellMapTexture("m", plain);
        q->play("t" + std::to_string(c.type) + (c.colorBlend ? "/cb" : "/plain"), 0, 0);
        anim::CustomSprite* a = q->getPart("a");
        EXPECT_EQ(a->getTexture()->hasPremultipliedAlpha(), c.premultiplied);
        EXPECT_EQ(a->getBlendFunc().src, c.src);
        EXPECT_EQ(a->getBlendFunc().dst, c.dst);
        EXPECT_EQ(a->getUseCustomShader(), c.colorBlend);
        EXPECT_EQ(a->getPartBlend(), c.type);
    }
}

TEST_F(DrawTest, ThePlainPartDrawsItsCellWithVertexColours)
{
    p->replaceCellMapTexture("m", plainWhite());
    p->setPlayerColor(255, 128, 0);
    p->play("t0/plain", 0, 0);
    drawNode(p);
    const testsupport::Frame frame = readFrame();
    // The 8 x 8 cell scaled by 4 covers 84 to 116 around the player, so 114 is still inside and
    // 118 is outside. White texels times the player colour leave exactly (255, 128, 0).
    EXPECT_TRUE(testsupport::pixelsMatch(frame,
        { { 100, 100, Rgba { 255, 128, 0, 255 } }, { 114, 114, Rgba { 255, 128, 0, 255 } },
            { 118, 100, Rgba { 0, 0, 0, 0 } } }));
}

TEST_F(DrawTest, ColourBlendSelectorsMixOrAddTheColour)
{
    struct Case {
        int selector;
        Rgba expected;
    };
    // Red texel, blue at rate 0.5 (alpha 127): selector 0 mixes by the rate, 1 mixes towards
    // texel x colour, 2 and 3 add colour x rate.
    const Case cases[] = { { 0, { 128, 0, 127, 255 } }, { 1, { 128, 0, 0, 255 } }, { 2, { 255, 0, 127, 255 } },
        { 3, { 255, 0, 127, 255 } } };
    // The numbers follow from 127 / 255 as the weight: selector 0 keeps 255 - 127 = 128 of the red
    // and takes 127 of blue. For selector 1, red times blue is black, so only the 128 of red
    // remains. Selectors 2 and 3 keep the full red and add 127 of blue.
    for (const Case& c : cases) {
        SCOPED_TRACE("selector " + std::to_string(c.selector));
        anim::Player* q = player("draw");
        q->setPosition(100, 100);
        q->play("t0/cb", 0, 0);
        // Keep the mix blend function, change only the selector the shader sees.
        q->getPart("a")->setColorBlendSelector(c.selector);
        glClear(GL_COLOR_BUFFER_BIT);
        drawNode(q);
        EXPECT_TRUE(testsupport::pixelMatches(readFrame(), 100, 100, c.expected, 3));
    }
}

TEST_F(DrawTest, TransparentTexelsAreNeverDrawn)
{
    // The background is neither black nor transparent, so that colour added by a transparent texel
    // would show up against it.
    glClearColor(40 / 255.0f, 80 / 255.0f, 120 / 255.0f, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    // The clear colour is global GL state. Resetting it after the clear keeps the filled
    // background and lets later clears give transparent black again.
    glClearColor(0, 0, 0, 0);
    p->play("edge/cb", 0, 0);
    drawNode(p);
    const testsupport::Frame frame = readFrame();
    // The two-texel border becomes 8 points wide at scale 4, so (86, 86) lies in it and must keep
    // the background. In the middle, red plus blue at rate 1 is (255, 0, 255); added to (40, 80,
    // 120) it saturates to (255, 80, 255).
    EXPECT_TRUE(testsupport::pixelsMatch(
        frame, { { 86, 86, Rgba { 40, 80, 120, 255 }, 1 }, { 100, 100, Rgba { 255, 80, 255, 255 }, 3 } }));
}

TEST_F(DrawTest, ANullTextureDrawsWhiteAndKeepsTheColourShader)
{
    anim::CustomSprite* s = anim::CustomSprite::create();
    s->changeShader(true);
    ASSERT_TRUE(s->getUseCustomShader());
    // Remembered to show that setting a null texture does not swap the program state chosen by
    // changeShader.
    engine::GLProgramState* own = s->getGLProgramState();
    s->setTexture(nullptr);
    EXPECT_EQ(s->getGLProgramState(), own);
    ASSERT_NE(s->getTexture(), nullptr);
    s->changeShader(false);
    // The sprite has no cell to give it a size. A 2 x 2 rectangle scaled by 8 makes a 16 x 16
    // square that covers the point read at (50, 50).
    s->setTextureRect(engine::Rect(0, 0, 2, 2));
    s->setScale(8);
    s->setPosition(50, 50);
    drawNode(s);
    EXPECT_TRUE(testsupport::pixelMatches(readFrame(), 50, 50, Rgba { 255, 255, 255, 255 }));
}

// A part whose picture did not load has no texture and an empty quad: its size cannot stretch a
// quad of no width, but its corner offsets move the quad's corners all the same and the white
// stand-in texture fills them; a loaded cell follows both.
TEST_F(DrawTest, APartWhosePictureIsMissingFollowsItsCornersInWhite)
{
    // Two cells, one loaded and one missing, are each enlarged in two ways: by size keys and by
    // corner offsets of 20. The offsets move the loaded cell's corners from 4 to 24 points off the
    // middle, and those of the empty quad from 0 to 20.
    const char* json = R"({"cellMaps": [
        {"name": "m", "image": "red.png", "shape": {"width": 8, "height": 8, "color": [255, 0, 0, 255]},
         "cells": [{"name": "red", "w": 8, "h": 8}]},
        {"name": "gone", "image": "gone.png", "cells": [{"name": "g", "w": 8, "h": 8}]}],
      "packs": [{"name": "p", "parts": [{"name": "root"}, {"name": "a"}], "animations": [
        {"name": "sized", "initial": {"a": {"cell": "m/red"}}, "keys": {"a": {"sizeX": [[0, 40]], "sizeY": [[0, 40]]}}},
        {"name": "cornered", "initial": {"a": {"cell": "m/red"}},
         "keys": {"a": {"vertex": [[0, {"tl": [-20, 20], "tr": [20, 20], "bl": [-20, -20], "br": [20, -20]}]]}}},
        {"name": "gone_sized", "initial": {"a": {"cell": "gone/g"}}, "keys": {"a": {"sizeX": [[0, 40]], "sizeY": [[0, 40]]}}},
        {"name": "gone_cornered", "initial": {"a": {"cell": "gone/g"}},
         "keys": {"a": {"vertex": [[0, {"tl": [-20, 20], "tr": [20, 20], "bl": [-20, -20], "br": [20, -20]}]]}}}]}]})";
    ASSERT_EQ(registry()->addData(project("missing", json)), "missing");
    struct Case {
        const char* animation;
        Rgba drawn; // at the part's middle and 15 points off it, both within 40 x 40
    };
    const Rgba none { 0, 0, 0, 0 };
    const Rgba white { 255, 255, 255, 255 };
    // An unstretched 8 x 8 cell would end at 104, so colour at (115, 115) proves that the size or
    // the corners took effect.
    const Case cases[] = { { "p/sized", Rgba { 255, 0, 0, 255 } }, { "p/cornered", Rgba { 255, 0, 0, 255 } },
        { "p/gone_sized", none }, { "p/gone_cornered", white } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.animation);
        anim::Player* q = player("missing");
        q->setPosition(100, 100);
        q->play(c.animation, 0, 0);
        // Needed between cases: "p/gone_sized" expects an empty frame right after a case that
        // painted the same place red.
        glClear(GL_COLOR_BUFFER_BIT);
        drawNode(q);
        EXPECT_TRUE(testsupport::pixelsMatch(readFrame(), { { 100, 100, c.drawn }, { 115, 115, c.drawn } }));
    }
}

TEST_F(DrawTest, TheForegroundPathRebuildsProgramAndProgramState)
{
    p->play("t0/cb", 0, 0);
    anim::CustomSprite* a = p->getPart("a");
    engine::GLProgramState* before = a->getGLProgramState();
    before->retain(); // keep its address from being reused
    engine::GLProgram* program = anim::CustomSprite::getShaderProgram();
    // Kept alive for the same reason as the state: the rebuilt program is compared with this
    // address after the cache has dropped it.
    program->retain();

    // The order matters: the cached program goes first, then the parts let go of their shaders,
    // and the next applied frame has to build both anew.
    anim::CustomSprite::removeShaderProgram();
    EXPECT_EQ(engine::GLProgramCache::getInstance()->getGLProgram("AnimPlayerShader"), nullptr);
    p->clearPartShaders();
    EXPECT_FALSE(a->getUseCustomShader());
    // Applying frame 0 again runs the colour-blend key, which turns the custom shader back on.
    p->pauseAtFrame(0);
    EXPECT_TRUE(a->getUseCustomShader());
    EXPECT_NE(a->getGLProgramState(), before);
    engine::GLProgram* rebuilt = engine::GLProgramCache::getInstance()->getGLProgram("AnimPlayerShader");
    ASSERT_NE(rebuilt, nullptr);
    EXPECT_NE(rebuilt, program);
    EXPECT_EQ(a->getGLProgramState()->getGLProgram(), rebuilt);
    drawNode(p);
    // The same result as selector 0 at rate 0.5, which shows that the rebuilt shader works and
    // receives its colour-blend values.
    EXPECT_TRUE(testsupport::pixelMatches(readFrame(), 100, 100, Rgba { 128, 0, 127, 255 }, 3));
    before->release();
    program->release();
}

TEST_F(DrawTest, APartFollowsItsMovingParentFromFrameToFrame)
{
    p->play("move/x", 0, 0);
    p->pause();
    drawNode(p);
    EXPECT_TRUE(testsupport::pixelsMatch(readFrame(), { { 100, 100, Rgba { 255, 0, 0, 255 } } }));
    p->pauseAtFrame(1);
    // Without this the red square of frame 0 would still be at (100, 100), where the part must be
    // gone.
    glClear(GL_COLOR_BUFFER_BIT);
    drawNode(p, 0); // the player itself did not move: only the parts' own transforms are dirty
    // The holder's x of 60 carries the dot from 100 to 160. At scale 2 the dot is 16 x 16 and
    // reaches 8 points from its middle, so (160, 107) is inside; the 90 degree turn leaves a
    // square's outline as it was.
    EXPECT_TRUE(testsupport::pixelsMatch(readFrame(),
        { { 100, 100, Rgba { 0, 0, 0, 0 } }, { 160, 100, Rgba { 255, 0, 0, 255 } },
            { 160, 107, Rgba { 255, 0, 0, 255 } } }));
}

} // namespace
