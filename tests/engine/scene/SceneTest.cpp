// Scenes: their default camera survives removeAllChildren; description and anchor set-up.
#include "engine/scene/CCScene.h"
#include "engine/renderer/CCCamera.h"
#include "tests/engine/scene/SceneTestSupport.h"

#include <gtest/gtest.h>

namespace {

using engine::Node;
using engine::Scene;

class SceneTest : public scenetest::SceneGraphTest {};

TEST_F(SceneTest, KeepsItsDefaultCameraAsTheOnlyChildAfterRemoveAll) {
    Scene* scene = Scene::createWithSize(engine::Size(320, 480));
    ASSERT_NE(scene->getDefaultCamera(), nullptr);
    EXPECT_EQ(scene->getChildrenCount(), 1);
    EXPECT_EQ(scene->getAnchorPoint(), engine::Vec2(0.5f, 0.5f));
    EXPECT_TRUE(scene->isIgnoreAnchorPointForPosition());
    EXPECT_EQ(scene->getContentSize(), engine::Size(320, 480));

    scene->addChild(Node::create());
    scene->addChild(Node::create());
    scene->removeAllChildren();
    ASSERT_EQ(scene->getChildrenCount(), 1);
    EXPECT_EQ(scene->getChildren().at(0), scene->getDefaultCamera());
    EXPECT_EQ(scene->getDescription(), "<Scene | tag = -1>");
}

TEST_F(SceneTest, EnteredCamerasJoinTheListInRenderOrder) {
    Scene* scene = Scene::createWithSize(engine::Size(320, 480));
    engine::Camera* extra = engine::Camera::create();
    extra->setDepth(-1);
    scene->addChild(extra);
    scene->onEnter();
    const auto& cameras = scene->getCameras();
    ASSERT_EQ(cameras.size(), 2u);
    EXPECT_EQ(cameras[0], extra) << "smaller depth renders first";
    scene->onExit();
    EXPECT_TRUE(scene->getCameras().empty());
}

}  // namespace
