// Scenes: their default camera survives removeAllChildren; description and anchor set-up.
#include "engine/scene/CCScene.h"
#include "engine/scene/CCCamera.h"
#include "engine/director/CCDirector.h"
#include "engine/director/CCEventDispatcher.h"
#include "tests/engine/scene/SceneTestSupport.h"

#include <gtest/gtest.h>

namespace {

using engine::Node;
using engine::Scene;

// Drives scenes by hand, without the director running them. Each test builds a 320 x 480 scene,
// calls onEnter, render and onExit itself where it needs them, and then reads the child and camera
// lists. Entering fills the camera list and exiting empties it, so the order of calls matters. The
// journal inherited from the fixture records draws.
class SceneTest : public scenetest::SceneGraphTest {};

TEST_F(SceneTest, KeepsItsDefaultCameraAsTheOnlyChildAfterRemoveAll) {
    Scene* scene = Scene::createWithSize(engine::Size(320, 480));
    ASSERT_NE(scene->getDefaultCamera(), nullptr);
    // The default camera is itself a child, so a new scene already counts 1.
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
    // The default camera joined the scene first, so it is the depth of -1 that puts this one at
    // index 0.
    extra->setDepth(-1);
    scene->addChild(extra);
    scene->onEnter();
    const auto& cameras = scene->getCameras();
    ASSERT_EQ(cameras.size(), 2u);
    EXPECT_EQ(cameras[0], extra) << "smaller depth renders first";
    scene->onExit();
    EXPECT_TRUE(scene->getCameras().empty());
}

TEST_F(SceneTest, AHiddenCameraVisitsNothing) {
    Scene* scene = Scene::createWithSize(engine::Size(320, 480));
    scene->addChild(scenetest::RecordingNode::make(&journal, "n"));
    scene->getDefaultCamera()->setVisible(false);
    scene->onEnter();
    scene->render(nullptr, engine::Mat4::IDENTITY, nullptr);
    EXPECT_TRUE(journal.only({"n.draw"}).empty());
    // render must not leave a visiting camera behind, even when nothing was visited.
    EXPECT_EQ(engine::Camera::getVisitingCamera(), nullptr);
    scene->onExit();
}

TEST_F(SceneTest, ProjectionChangeResetsTheDefaultCameraOfAnIdleScene) {
    engine::Director* director = engine::Director::getInstance();
    const engine::Size oldWinSize = director->getWinSize();
    director->setWinSize(engine::Size(320, 480));
    engine::EventDispatcher* dispatcher = director->getEventDispatcher();
    ASSERT_NE(dispatcher, nullptr);
    const bool wasEnabled = dispatcher->isEnabled();
    // A disabled dispatcher would drop the event. The old state and window size go back at the end
    // because the director is shared.
    dispatcher->setEnabled(true);
    Scene* scene = Scene::createWithSize(engine::Size(320, 480));
    engine::Camera* camera = scene->getDefaultCamera();
    const engine::Mat4 standard = camera->getProjectionMatrix();
    ASSERT_TRUE(camera->initOrthographic(10, 10, -1, 1));
    // Shows that the matrix really changed, so the equality after the event has to come from a
    // reset.
    ASSERT_FALSE(camera->getProjectionMatrix() == standard);
    dispatcher->dispatchCustomEvent("director_projection_changed");
    EXPECT_TRUE(camera->getProjectionMatrix() == standard);
    dispatcher->setEnabled(wasEnabled);
    director->setWinSize(oldWinSize);
}

}  // namespace
