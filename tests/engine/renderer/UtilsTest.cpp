// Engine utilities: powers of two, the bounded decimal reader, child searches and bounding boxes.
#include <gtest/gtest.h>

#include "engine/scene/CCUtils.h"
#include "engine/scene/CCNode.h"

using namespace engine;

// Zero stays zero and exact powers stay as they are; other values go up to the next power.
TEST(Utils, NextPowerOfTwo)
{
    const unsigned int cases[][2] = {{0, 0}, {1, 1}, {5, 8}, {1024, 1024}, {1025, 2048}};
    for (const auto& c : cases) EXPECT_EQ(utils::nextPowerOfTwo(c[0]), c[1]) << c[0];
}

TEST(Utils, AtofKeepsSevenDecimalsAndStopsAtTheBuffer)
{
    // Digits after the seventh decimal are cut, not rounded: rounding 3.14159265 would give
    // 3.1415927.
    EXPECT_DOUBLE_EQ(utils::atof("3.14159265358979"), 3.1415926);
    EXPECT_DOUBLE_EQ(utils::atof(nullptr), 0.0);
    EXPECT_DOUBLE_EQ(utils::atof("-2.5"), -2.5);
    std::string longText(300, '1');
    // Of the 300 ones 256 are read, which gives about 1.1e255.
    EXPECT_GT(utils::atof(longText.c_str()), 1e250);
    // Only the first 256 characters are read.
    EXPECT_DOUBLE_EQ(utils::atof((std::string(255, '0') + "5").c_str()), 5.0);
    EXPECT_DOUBLE_EQ(utils::atof((std::string(256, '0') + "5").c_str()), 0.0);
}

TEST(Utils, FindChildPrefersDirectChildrenAndCascadeBoxSkipsHidden)
{
    Node* root = Node::create();
    Node* first = Node::create();
    Node* grandchild = Node::create();
    Node* second = Node::create();
    grandchild->setName("target");
    grandchild->setTag(7);
    second->setName("target");
    first->addChild(grandchild);
    root->addChild(first);
    root->addChild(second);
    // The grandchild comes first in a depth-first walk, so this result shows that direct children
    // are looked at before going deeper.
    EXPECT_EQ(utils::findChild(root, "target"), second);
    EXPECT_EQ(utils::findChild(root, 7), grandchild);
    EXPECT_EQ(utils::findChild(root, ""), nullptr);
    EXPECT_EQ(utils::findChild(root, -1), nullptr);
    EXPECT_EQ(utils::findChild(nullptr, "target"), nullptr);

    // No node has a size yet, so there is nothing to enclose.
    EXPECT_TRUE(utils::getCascadeBoundingBox(root).equals(Rect()));
    first->setContentSize(Size(10, 20));
    first->setPosition(Vec2(5, 5));
    second->setContentSize(Size(100, 100));
    second->setVisible(false);
    // The hidden 100 x 100 node would enlarge the box if it counted.
    EXPECT_TRUE(utils::getCascadeBoundingBox(root).equals(Rect(5, 5, 10, 20)));
}
