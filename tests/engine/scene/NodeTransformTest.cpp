// Node transforms, coordinate conversion, visiting order, dirty flags, colour and opacity cascade.
#include "engine/scene/CCNode.h"
#include "engine/director/CCDirector.h"
#include "engine/scene/CCCamera.h"
#include "tests/engine/scene/SceneTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

namespace {

using engine::Mat4;
using engine::Node;
using engine::Size;
using engine::Vec2;

constexpr float kTol = 1e-4f;

class NodeTransformTest : public scenetest::SceneGraphTest {};

struct TransformCase {
    const char* what;
    Vec2 anchor;
    Size size;
    Vec2 position;
    float scale;
    float rotation;
    bool ignoreAnchor;
    Vec2 nodePoint;
    Vec2 parentPoint;
};

void PrintTo(const TransformCase& c, std::ostream* out)
{
    *out << c.what;
}

class NodeTransformCaseTest : public scenetest::SceneGraphTest,
                              public ::testing::WithParamInterface<TransformCase> {};

TEST_P(NodeTransformCaseTest, MapsNodePointIntoParentSpace) {
    const TransformCase& c = GetParam();
    Node* node = Node::create();
    node->setContentSize(c.size);
    node->setAnchorPoint(c.anchor);
    node->setPosition(c.position);
    node->setScale(c.scale);
    node->setRotation(c.rotation);
    node->setIgnoreAnchorPointForPosition(c.ignoreAnchor);

    const Vec2 mapped = engine::PointApplyAffineTransform(c.nodePoint, node->getNodeToParentAffineTransform());
    EXPECT_NEAR(mapped.x, c.parentPoint.x, kTol) << c.what;
    EXPECT_NEAR(mapped.y, c.parentPoint.y, kTol) << c.what;

    // The inverse brings it back.
    engine::Vec3 back;
    node->getParentToNodeTransform().transformPoint(engine::Vec3(mapped.x, mapped.y, 0), &back);
    EXPECT_NEAR(back.x, c.nodePoint.x, kTol) << c.what;
    EXPECT_NEAR(back.y, c.nodePoint.y, kTol) << c.what;
}

// what, anchor, content size, position, scale, rotation, ignore anchor, node point, parent point
INSTANTIATE_TEST_SUITE_P(
    Cases, NodeTransformCaseTest,
    ::testing::Values(
        TransformCase{"anchor and scale", {0.5f, 0.5f}, {100, 50}, {10, 20}, 2, 0, false, {0, 0}, {-90, -30}},
        TransformCase{"ignored anchor", {0.5f, 0.5f}, {100, 50}, {10, 20}, 1, 0, true, {0, 0}, {10, 20}},
        TransformCase{"ignored anchor, scaled", {0.5f, 0.5f}, {100, 50}, {10, 20}, 2, 0, true, {0, 0}, {-40, -5}},
        TransformCase{"clockwise rotation", {0, 0}, {10, 10}, {0, 0}, 1, 90, false, {1, 0}, {0, -1}},
        TransformCase{"rotation about the anchor", {0.5f, 0.5f}, {2, 2}, {5, 5}, 1, 90, false, {1, 1}, {5, 5}},
        TransformCase{"rotation about the anchor, corner", {0.5f, 0.5f}, {2, 2}, {5, 5}, 1, 90, false, {2, 1},
                      {5, 4}},
        TransformCase{"plain offset", {0, 0}, {0, 0}, {3, 4}, 1, 0, false, {1, 1}, {4, 5}}));

TEST_F(NodeTransformTest, RotationSkewStaysOutOfTheQuaternion) {
    Node* node = Node::create();
    node->setRotationSkewX(30);
    EXPECT_EQ(node->getRotationSkewY(), 0.0f);
    EXPECT_TRUE(node->getRotationQuat().isIdentity());
    // Only the skew angle of X mixes in: the first column stays, the second leans by 30 degrees.
    const Mat4& m = node->getNodeToParentTransform();
    EXPECT_NEAR(m.m[0], 1.0f, kTol);
    EXPECT_NEAR(m.m[1], 0.0f, kTol);
    EXPECT_NEAR(m.m[4], std::sin(engine::degreesToRadians(30)), kTol);
    EXPECT_NEAR(m.m[5], std::cos(engine::degreesToRadians(30)), kTol);
}

TEST_F(NodeTransformTest, ScaleSettersAndTolerantAnchorCompare) {
    Node* node = Node::create();
    node->setScale(2);
    node->setScale(2, 3);
    EXPECT_EQ(node->getScaleZ(), 2.0f);
    EXPECT_EQ(node->getScaleY(), 3.0f);

    node->setContentSize(Size(10, 10));
    node->setAnchorPoint(Vec2(0.5f, 0.5f));
    node->getNodeToParentTransform();
    node->setAnchorPoint(Vec2(0.5f + 1e-8f, 0.5f));
    EXPECT_EQ(node->getAnchorPoint().x, 0.5f) << "a change below 2^-23 is ignored";
    EXPECT_EQ(node->getAnchorPointInPoints().x, 5.0f);
}

TEST_F(NodeTransformTest, SkewShearsAboutTheAnchor) {
    Node* node = Node::create();
    node->setContentSize(Size(10, 10));
    node->setSkewX(45);
    // tan(45) = 1: y shifts x by y.
    const Vec2 p = engine::PointApplyAffineTransform(Vec2(0, 10), node->getNodeToParentAffineTransform());
    EXPECT_NEAR(p.x, 10.0f, kTol);
    EXPECT_NEAR(p.y, 10.0f, kTol);
}

TEST_F(NodeTransformTest, ConversionsThroughANestedTree) {
    Node* root = Node::create();
    Node* mid = Node::create();
    Node* leaf = Node::create();
    root->addChild(mid);
    mid->addChild(leaf);
    root->setPosition(100, 0);
    mid->setScale(2);
    mid->setPosition(10, 10);
    leaf->setContentSize(Size(20, 10));
    leaf->setAnchorPoint(Vec2(0.5f, 0.5f));
    leaf->setPosition(5, 5);
    leaf->setRotation(180);

    // leaf point (0,0) -> mid: anchor at (5,5), rotated 180 about it -> (15, 10);
    // -> root: scaled 2, moved (10,10) -> (40, 30); -> world: (140, 30).
    const Vec2 world = leaf->convertToWorldSpace(Vec2(0, 0));
    EXPECT_NEAR(world.x, 140, kTol);
    EXPECT_NEAR(world.y, 30, kTol);
    const Vec2 back = leaf->convertToNodeSpace(world);
    EXPECT_NEAR(back.x, 0, kTol);
    EXPECT_NEAR(back.y, 0, kTol);

    // The AR forms measure from the anchor: the anchor itself lies at the node's position in world.
    const Vec2 anchorWorld = leaf->convertToWorldSpaceAR(Vec2(0, 0));
    EXPECT_NEAR(anchorWorld.x, 100 + 10 + 2 * 5, kTol);
    EXPECT_NEAR(anchorWorld.y, 10 + 2 * 5, kTol);
    const Vec2 ar = leaf->convertToNodeSpaceAR(anchorWorld);
    EXPECT_NEAR(ar.x, 0, kTol);
    EXPECT_NEAR(ar.y, 0, kTol);

    // Up to an ancestor leaves the ancestor's own transform out.
    const Mat4 toRoot = leaf->getNodeToParentTransform(root);
    engine::Vec3 inRoot;
    toRoot.transformPoint(engine::Vec3(0, 0, 0), &inRoot);
    EXPECT_NEAR(inRoot.x, 40, kTol);
    EXPECT_NEAR(inRoot.y, 30, kTol);
    const engine::AffineTransform affineToRoot = leaf->getNodeToParentAffineTransform(root);
    EXPECT_NEAR(affineToRoot.tx, toRoot.m[12], kTol);
    EXPECT_NEAR(affineToRoot.ty, toRoot.m[13], kTol);

    const engine::Rect box = leaf->getBoundingBox();
    EXPECT_NEAR(box.origin.x, -5, kTol);
    EXPECT_NEAR(box.origin.y, 0, kTol);
    EXPECT_NEAR(box.size.width, 20, kTol);
    EXPECT_NEAR(box.size.height, 10, kTol);
}

TEST_F(NodeTransformTest, AdditionalTransformAppliesAfterOwnAndCanBeDropped) {
    Node* node = Node::create();
    node->setPosition(10, 0);
    node->getNodeToParentTransform();
    Mat4 extra;
    Mat4::createTranslation(0, 7, 0, &extra);
    node->setAdditionalTransform(&extra);
    EXPECT_NEAR(node->getNodeToParentTransform().m[12], 10, kTol);
    EXPECT_NEAR(node->getNodeToParentTransform().m[13], 7, kTol);

    node->setAdditionalTransform(nullptr);
    node->setPosition(12, 0);  // the next rebuild uses only the node's own properties
    EXPECT_NEAR(node->getNodeToParentTransform().m[12], 12, kTol);
    EXPECT_NEAR(node->getNodeToParentTransform().m[13], 0, kTol);
}

TEST_F(NodeTransformTest, VisitDrawsNegativeChildrenFirstAndSkipsInvisibleSubtrees) {
    auto* parent = scenetest::RecordingNode::make(&journal, "p");
    auto* below = scenetest::RecordingNode::make(&journal, "below");
    auto* above = scenetest::RecordingNode::make(&journal, "above");
    auto* zero = scenetest::RecordingNode::make(&journal, "zero");
    auto* hidden = scenetest::RecordingNode::make(&journal, "hidden");
    auto* hiddenChild = scenetest::RecordingNode::make(&journal, "hiddenChild");
    parent->addChild(above, 1);
    parent->addChild(zero, 0);
    parent->addChild(below, -1);
    parent->addChild(hidden, -5);
    hidden->addChild(hiddenChild);
    hidden->setVisible(false);

    parent->visit(nullptr, Mat4(), 0);
    EXPECT_EQ(journal.entries(), (std::vector<std::string>{"below.draw", "p.draw", "zero.draw", "above.draw"}));
}

TEST_F(NodeTransformTest, VisitRecomputesOnlyDirtyModelViews) {
    auto* parent = scenetest::RecordingNode::make(&journal, "p");
    auto* child = scenetest::RecordingNode::make(&journal, "c");
    parent->addChild(child);
    child->setPosition(3, 4);
    Mat4 root;
    Mat4::createTranslation(100, 0, 0, &root);

    parent->visit(nullptr, root, 0);
    EXPECT_EQ(child->lastDrawFlags & Node::FLAGS_TRANSFORM_DIRTY, Node::FLAGS_TRANSFORM_DIRTY);
    EXPECT_NEAR(child->getModelViewTransform().m[12], 103, kTol);

    parent->visit(nullptr, root, 0);
    EXPECT_EQ(child->lastDrawFlags, 0u) << "nothing changed, nothing is recomputed";

    parent->setPosition(1, 0);
    parent->visit(nullptr, root, 0);
    EXPECT_EQ(child->lastDrawFlags & Node::FLAGS_TRANSFORM_DIRTY, Node::FLAGS_TRANSFORM_DIRTY);
    EXPECT_NEAR(child->getModelViewTransform().m[12], 104, kTol);
}

TEST_F(NodeTransformTest, NormalizedPositionFollowsTheParentSize) {
    Node* parent = Node::create();
    Node* child = Node::create();
    parent->addChild(child);
    parent->setContentSize(Size(200, 100));
    child->setNormalizedPosition(Vec2(0.5f, 0.5f));
    parent->visit(nullptr, Mat4(), 0);
    EXPECT_EQ(child->getPosition().x, 100.0f);
    EXPECT_EQ(child->getPosition().y, 50.0f);

    parent->setContentSize(Size(400, 10));
    parent->visit(nullptr, Mat4(), 0);
    EXPECT_EQ(child->getPosition().x, 200.0f);
    EXPECT_EQ(child->getPosition().y, 5.0f);
}

TEST_F(NodeTransformTest, OpacityCascadesOnlyWhileEnabled) {
    Node* parent = Node::create();
    Node* child = Node::create();
    parent->addChild(child);
    child->setOpacity(128);
    parent->setOpacity(128);
    EXPECT_EQ(child->getDisplayedOpacity(), 128);

    parent->setCascadeOpacityEnabled(true);
    EXPECT_EQ(child->getDisplayedOpacity(), 64) << "128 * 128 / 255.0 = 64.25, truncated";
    EXPECT_EQ(child->getOpacity(), 128);

    Node* late = Node::create();
    parent->addChild(late);
    EXPECT_EQ(late->getDisplayedOpacity(), 128) << "a new child takes the cascade at once";

    parent->setCascadeOpacityEnabled(false);
    EXPECT_EQ(child->getDisplayedOpacity(), 128);
    EXPECT_EQ(parent->getDisplayedOpacity(), 128);
}

TEST_F(NodeTransformTest, ColourCascadesAndDisablingLeavesOwnTint) {
    Node* grand = Node::create();
    Node* parent = Node::create();
    Node* child = Node::create();
    grand->addChild(parent);
    parent->addChild(child);
    grand->setCascadeColorEnabled(true);
    parent->setCascadeColorEnabled(true);
    grand->setColor(engine::Color3B(255, 128, 0));
    parent->setColor(engine::Color3B(128, 255, 255));
    EXPECT_EQ(parent->getDisplayedColor(), engine::Color3B(128, 128, 0));
    EXPECT_EQ(child->getDisplayedColor(), engine::Color3B(128, 128, 0));

    parent->setCascadeColorEnabled(false);
    EXPECT_EQ(child->getDisplayedColor(), engine::Color3B::WHITE);
    EXPECT_EQ(parent->getDisplayedColor(), engine::Color3B(128, 128, 0)) << "own tint stays";
}

TEST_F(NodeTransformTest, CameraMaskReachesDescendantsOnRequest) {
    Node* parent = Node::create();
    Node* child = Node::create();
    parent->addChild(child);
    parent->setCameraMask(4, false);
    EXPECT_EQ(child->getCameraMask(), 1);
    parent->setCameraMask(6, true);
    EXPECT_EQ(child->getCameraMask(), 6);
}

// A 200 x 100 window seen by an orthographic camera: screen points are world points.
TEST_F(NodeTransformTest, ScreenPointHitsTheRectangleOnTheNodesPlane) {
    engine::Director* director = engine::Director::getInstance();
    const Size oldWinSize = director->getWinSize();
    director->setWinSize(Size(200, 100));
    engine::Camera* camera = engine::Camera::createOrthographic(200, 100, -1024, 1024);
    ASSERT_NE(camera, nullptr);
    camera->setPosition3D(engine::Vec3(0, 0, 0));

    Node* node = Node::create();
    node->setPosition(40, 20);
    const Mat4 worldToNode = node->getWorldToNodeTransform();
    const engine::Rect rect(0, 0, 20, 20);
    engine::Vec3 hit;
    EXPECT_TRUE(engine::isScreenPointInRect(Vec2(50, 30), camera, worldToNode, rect, &hit));
    EXPECT_NEAR(hit.x, 10.0f, kTol);
    EXPECT_NEAR(hit.y, 10.0f, kTol);
    EXPECT_NEAR(hit.z, 0.0f, kTol);
    EXPECT_FALSE(engine::isScreenPointInRect(Vec2(70, 30), camera, worldToNode, rect, nullptr));
    EXPECT_FALSE(engine::isScreenPointInRect(Vec2(50, 30), camera, worldToNode, engine::Rect(0, 0, 0, 20), nullptr))
        << "an empty rectangle is never hit";
    EXPECT_FALSE(engine::isScreenPointInRect(Vec2(50, 30), nullptr, worldToNode, rect, nullptr));

    // A node turned edge-on: the viewing ray runs along its plane and never meets it.
    Mat4 edgeOn;
    edgeOn.m[0] = 0.0f;
    edgeOn.m[2] = -1.0f;
    edgeOn.m[8] = 1.0f;
    edgeOn.m[10] = 0.0f;
    EXPECT_FALSE(engine::isScreenPointInRect(Vec2(50, 30), camera, edgeOn, engine::Rect(-1000, -1000, 2000, 2000),
                                             nullptr));
    director->setWinSize(oldWinSize);
}

}  // namespace
