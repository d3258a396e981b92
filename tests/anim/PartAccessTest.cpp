// Part access: lookups, part state, cell and image overrides, nodes and players on parts,
// texture replacement and cells as sprites.
#include <string>

#include "anim/CustomSprite.h"
#include "anim/ResourceSet.h"
#include "engine/renderer/CCTexture2D.h"
#include "tests/anim/AnimTestSupport.h"

namespace {

// Looks up parts by name and checks the calls that read or change them from outside: state, cells,
// offsets, added nodes, child players and textures. The fixture loads the project and makes a
// player but starts no animation, so each test plays one itself, apart from the one that checks a
// player without any. Cells are numbered through the whole project and not per cell map: m has 0
// and 1, n has 2, o has 3. Maps m and n share one image, which the texture test depends on.
const char* kParts = R"({
  "cellMaps": [
    {"name": "m", "image": "m.png", "shape": {"width": 32, "height": 32, "color": [255, 0, 0, 255]},
     "cells": [{"name": "x", "w": 8, "h": 8}, {"name": "y", "x": 8, "w": 8, "h": 8}]},
    {"name": "n", "image": "m.png", "cells": [{"name": "z", "x": 16, "w": 16, "h": 16}]},
    {"name": "o", "image": "o.png", "shape": {"width": 8, "height": 8, "color": [0, 0, 255, 255]},
     "cells": [{"name": "x", "w": 8, "h": 8}]}
  ],
  "packs": [{"name": "p",
    "parts": [{"name": "root"}, {"name": "a", "colorLabel": "Violet", "bounds": 3, "blend": "add", "type": 1},
              {"name": "b", "parent": "a", "colorLabel": "Pink"}, {"name": "d"}],
    "animations": [{"name": "x", "frames": 12, "canvas": [640, 480], "labels": [["mark", 7]],
      "initial": {"a": {"cell": "m/x", "x": 10, "y": 20, "scaleX": 2, "sizeX": 8, "sizeY": 8},
                  "b": {"cell": "m/y", "x": 5}},
      "keys": {"a": {"x": [[0, 10], [10, 110]]}}},
      {"name": "child", "frames": 9, "labels": [["half", 4]]}]}]})";

class PartAccessTest : public animtest::AnimTest {
protected:
    void SetUp() override
    {
        AnimTest::SetUp();
        if (IsSkipped())
            return;
        ASSERT_EQ(registry()->addData(project("parts", kParts)), "parts");
        p = player("parts");
    }
    anim::Player* p = nullptr;
};

// Parts belong to an animation, so before the first play lookups return -1, null or false, and the
// two setters have to do nothing without failing.
TEST_F(PartAccessTest, WithoutAnAnimationEveryLookupFails)
{
    EXPECT_EQ(p->indexOfPart("a"), -1);
    EXPECT_EQ(p->getPart("a"), nullptr);
    anim::PartStateInfo info;
    EXPECT_FALSE(p->getPartState(info, "a"));
    EXPECT_EQ(p->getPartPlayer("a"), nullptr);
    p->setPartVisible("a", false);
    p->setPartCell("a", "m", "y");
    EXPECT_EQ(p->getCanvasSize().width, 0);
}

TEST_F(PartAccessTest, NamesFindTheFirstPartAndStateReportsTheFrame)
{
    p->play("p/x", 0, 0);
    p->pause();
    EXPECT_EQ(p->indexOfPart("a"), 1);
    EXPECT_EQ(p->indexOfPart("d"), 3);
    EXPECT_EQ(p->indexOfPart("A"), -1);
    EXPECT_EQ(p->getCanvasSize().width, 640);

    p->setPosition(100, 50);
    p->setScale(2);
    anim::PartStateInfo info;
    // Reads frame 10 while the player stays on frame 0. The x key gives 110 there, so x is 100 +
    // 110 x 2 = 320; the size is 8 x part scale 2 x player scale 2 = 32.
    ASSERT_TRUE(p->getPartState(info, "a", 10));
    EXPECT_FLOAT_EQ(info.x, 100 + 110 * 2) << "player position + translation x player scale";
    EXPECT_FLOAT_EQ(info.y, 50 + 20 * 2);
    EXPECT_FLOAT_EQ(info.scaledSizeX, 8 * 2 * 2);
    EXPECT_EQ(info.colorLabel, 6);
    EXPECT_EQ(info.boundsType, 3);
    EXPECT_EQ(info.alphaBlendType, 2);
    EXPECT_EQ(info.partType, 1);
    EXPECT_EQ(p->getFrameNo(), 0) << "the player still shows its frame";
    // A part's own position is relative to the player, so neither the player's place nor its scale
    // shows in it.
    EXPECT_FLOAT_EQ(p->getPart("a")->getPosition().x, 10);
    ASSERT_TRUE(p->getPartState(info, "b"));
    EXPECT_EQ(info.colorLabel, 0) << "an unknown label text";
}

// An empty map name searches all maps, which finds z as cell 2. Hiding the image is kept apart
// from the cell override and reads as -2: resetPartCell leaves it alone, while setPartCell with an
// empty cell name clears it.
TEST_F(PartAccessTest, CellAndImageOverrides)
{
    p->play("p/x", 0, 0);
    p->pause();
    anim::PartStateInfo info;
    p->setPartCell("a", "", "z"); // any cell map
    p->pauseAtFrame(0);
    ASSERT_TRUE(p->getPartState(info, "a"));
    EXPECT_EQ(info.cellIndex, 2);
    p->hidePartImage("a");
    p->pauseAtFrame(0);
    ASSERT_TRUE(p->getPartState(info, "a"));
    EXPECT_EQ(info.cellIndex, -2);
    EXPECT_FLOAT_EQ(p->getPart("a")->getContentSize().width, 0);
    p->resetPartCell();
    p->pauseAtFrame(0);
    ASSERT_TRUE(p->getPartState(info, "a"));
    EXPECT_EQ(info.cellIndex, -2) << "a hidden image stays hidden";
    p->setPartCell("a", "m", "");
    p->pauseAtFrame(0);
    ASSERT_TRUE(p->getPartState(info, "a"));
    EXPECT_EQ(info.cellIndex, 0) << "an empty cell name brings back the animated cell";
    // The offset is added to the animated position: (10, 20) + (3, 4).
    p->setPartPositionOffset("a", 3, 4);
    p->pauseAtFrame(0);
    EXPECT_EQ(p->getPart("a")->getPosition(), engine::Vec2(13, 24));
}

TEST_F(PartAccessTest, NodesAndPlayersOnParts)
{
    p->play("p/x", 0, 0);
    p->pause();
    engine::Node* node = engine::Node::create();
    p->addChildToPart("a", node, 3, "tag");
    p->addChildToPart("none", engine::Node::create(), 0);
    EXPECT_EQ(node->getParent(), p->getPart("a"));
    EXPECT_TRUE(p->getPart("a")->isCascadeOpacityEnabled());

    // With a time the call only sets the clock of a player that is already there; without one it
    // makes the player on first use and returns the same one later.
    EXPECT_EQ(p->getPartPlayer("a", 5.0f), nullptr) << "a time does not create one";
    anim::Player* child = p->getPartPlayer("a");
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(p->getPartPlayer("a"), child);
    EXPECT_EQ(child->getDataKey(), "parts");
    EXPECT_EQ(p->getPartPlayer("a", 5.0f), child);
    EXPECT_FLOAT_EQ(child->getIndependentTime(), 5);

    p->removeAllPartChildren("a");
    EXPECT_EQ(node->getParent(), nullptr);
    EXPECT_EQ(child->getParent(), p->getPart("a")) << "the part keeps its player";

    EXPECT_EQ(p->playPartSection("a", "p/child", 2, 6, 1, false, false), child);
    EXPECT_EQ(child->getFrameNo(), 2);
    EXPECT_EQ(p->pausePartPlayerAtLabel("a", "half"), child);
    EXPECT_TRUE(child->isPausing());
    EXPECT_EQ(child->getFrameNo(), 4);
    EXPECT_EQ(p->setPartPlayerFrame("a", 6), child);
    EXPECT_EQ(child->getFrameNo(), 6);
    // A replay starts at frame 0, not at frame 2 where the last section began, and takes the new
    // loop count.
    EXPECT_EQ(p->replayPartPlayer("a", 2), child);
    EXPECT_EQ(child->getFrameNo(), 0);
    EXPECT_EQ(child->getLoop(), 2);
    int ends = 0;
    p->setPartPlayerEndCallback("a", [&](anim::Player*) { ++ends; });
    child->callPlayEndCallback();
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(p->pausePartPlayerAtFrame("b", 1), nullptr) << "existing players only";
}

TEST_F(PartAccessTest, ReplacedTexturesAndCellsAsSprites)
{
    p->play("p/x", 0, 0);
    p->pause();
    anim::ResourceSet* set = registry()->getData("parts");
    engine::Texture2D* original = set->getReference(0)->texture;
    engine::Texture2D* blue = set->getReference(3)->texture;
    ASSERT_NE(original, blue);
    p->replaceCellMapTexture("absent", blue);
    p->pauseAtFrame(0);
    EXPECT_EQ(p->getPart("a")->getTexture(), original);
    // The replacement goes by image, not by map name: naming n also changes a and b, whose cells
    // come from m.
    p->replaceCellMapTexture("n", blue); // same image as "m"
    p->pauseAtFrame(0);
    EXPECT_EQ(p->getPart("a")->getTexture(), blue);
    EXPECT_EQ(p->getPart("b")->getTexture(), blue);

    // Here an empty map name finds nothing, whereas setPartCell takes it to mean any map.
    EXPECT_EQ(anim::findCell("parts", "", "x"), nullptr) << "both names are needed";
    EXPECT_EQ(anim::findCell("parts", "o", "x"), set->getReference(3));
    anim::Player::_Sprite* sprite = anim::createSpriteFromCell("parts", "m", "y", true);
    ASSERT_NE(sprite, nullptr);
    // The replaced texture belongs to the player p alone; a sprite made from the data set still
    // has the original.
    EXPECT_EQ(sprite->getTexture(), original);
    EXPECT_EQ(sprite->getTextureRect().origin.x, 8);
    EXPECT_TRUE(sprite->isCascadeOpacityEnabled());
    EXPECT_EQ(p->createSpriteFromCell("m", "none"), nullptr);
}

} // namespace
