// Touches in a scene with several cameras: each camera visits the listeners of the nodes it sees,
// last camera first, and a handler hit-tests through the camera that is visiting.
#include "engine/director/CCDirector.h"
#include "engine/core/CCEvent.h"
#include "engine/director/CCEventDispatcher.h"
#include "engine/core/CCEventListener.h"
#include "engine/core/CCAutoreleasePool.h"
#include "engine/scene/CCCamera.h"
#include "engine/scene/CCNode.h"
#include "engine/scene/CCScene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace engine;

// A 200 x 100 window. The scene's default camera looks at world x 0..200; a second camera with
// flag USER1 looks at world x -100..100, so screen x 150 shows world x 50 through it.
class TouchThroughCameras : public ::testing::Test {
protected:
    void SetUp() override
    {
        director = Director::getInstance();
        oldWinSize = director->getWinSize();
        director->setWinSize(Size(200, 100));

        scene = Scene::createWithSize(Size(200, 100));
        scene->retain();
        mainCamera = scene->getDefaultCamera();
        ortho(mainCamera, 0);
        shifted = Camera::createOrthographic(200, 100, -1024, 1024);
        shifted->setCameraFlag(CameraFlag::USER1);
        ortho(shifted, -100);
        scene->addChild(shifted);

        seenByMain = box(static_cast<unsigned short>(CameraFlag::DEFAULT));
        seenByShifted = box(static_cast<unsigned short>(CameraFlag::USER1));
        scene->onEnter();

        EventDispatcher::setFallbackRunningScene(scene);
        dispatcher = new EventDispatcher();
        dispatcher->setEnabled(true);
    }

    void TearDown() override
    {
        dispatcher->release();
        EventDispatcher::setFallbackRunningScene(nullptr);
        scene->onExit();
        scene->release();
        director->setWinSize(oldWinSize);
        PoolManager::getInstance()->getCurrentPool()->clear();
    }

    static void ortho(Camera* camera, float x)
    {
        ASSERT_TRUE(camera->initOrthographic(200, 100, -1024, 1024));
        camera->setPosition3D(Vec3(x, 0, 0));
        camera->setRotation3D(Vec3(0, 0, 0));
    }

    // A 100 x 100 node at the world origin, seen by the cameras of the mask.
    Node* box(unsigned short mask)
    {
        Node* node = Node::create();
        node->setContentSize(Size(100, 100));
        node->setCameraMask(mask, false);
        scene->addChild(node);
        return node;
    }

    // A swallowing single-touch listener that claims touches inside its node as the visiting
    // camera sees them, and logs "tag@camera" for every began it is asked about.
    void listen(Node* node, const std::string& tag, bool hitTest = true)
    {
        auto* l = EventListenerTouchOneByOne::create();
        l->setSwallowTouches(true);
        l->onTouchBegan = [this, node, tag, hitTest](Touch* t, Event*) {
            const Camera* camera = Camera::getVisitingCamera();
            log.push_back(tag + "@" + (camera == mainCamera ? "main" : camera == shifted ? "shifted" : "none"));
            if (!hitTest)
                return false;
            const Rect bounds(Vec2::ZERO, node->getContentSize());
            return isScreenPointInRect(t->getLocation(), camera, node->getWorldToNodeTransform(), bounds, nullptr);
        };
        l->onTouchEnded = [this, tag](Touch*, Event*) { log.push_back(tag + ":ended"); };
        dispatcher->addListenerForNode(l, node);
    }

    void tap(float x, float y)
    {
        Touch touch;
        touch.setTouchInfo(0, x, y);
        std::vector<Touch*> touches { &touch };
        for (auto code : { EventTouch::EventCode::BEGAN, EventTouch::EventCode::ENDED }) {
            EventTouch e;
            e.setEventCode(code);
            e.setTouches(touches);
            dispatcher->dispatchEvent(&e);
        }
    }

    Director* director = nullptr;
    Size oldWinSize;
    Scene* scene = nullptr;
    Camera* mainCamera = nullptr;
    Camera* shifted = nullptr;
    Node* seenByMain = nullptr;
    Node* seenByShifted = nullptr;
    EventDispatcher* dispatcher = nullptr;
    std::vector<std::string> log;
};

using TouchLog = std::vector<std::string>;

TEST_F(TouchThroughCameras, TouchGoesToTheNodeUnderTheCameraThatSeesIt)
{
    listen(seenByMain, "main-box");
    listen(seenByShifted, "shifted-box");

    // Screen x 150: outside the main camera's box (world 150), inside the shifted one's (world 50).
    tap(150, 50);
    EXPECT_EQ(log, (TouchLog { "main-box@main", "shifted-box@shifted", "shifted-box:ended" }));
    EXPECT_EQ(Camera::getVisitingCamera(), nullptr) << "no camera visits after the delivery";

    // Screen x 50: the main camera's box claims and swallows; the shifted camera is not asked.
    log.clear();
    tap(50, 50);
    EXPECT_EQ(log, (TouchLog { "main-box@main", "main-box:ended" }));
}

TEST_F(TouchThroughCameras, CamerasVisitFromLastInRenderOrderAndSkipInvisibleOnes)
{
    // The default camera (depth 0) renders after the shifted one (depth -1), so it is asked first;
    // a node both cameras see is asked once per camera.
    seenByMain->setCameraMask(static_cast<unsigned short>(CameraFlag::DEFAULT) |
                                  static_cast<unsigned short>(CameraFlag::USER1),
        false);
    listen(seenByMain, "both", false);
    tap(10, 10);
    EXPECT_EQ(log, (TouchLog { "both@main", "both@shifted" }));

    log.clear();
    mainCamera->setVisible(false);
    tap(10, 10);
    EXPECT_EQ(log, (TouchLog { "both@shifted" }));

    log.clear();
    mainCamera->setVisible(true);
    shifted->setDepth(5);
    tap(10, 10);
    EXPECT_EQ(log, (TouchLog { "both@shifted", "both@main" })) << "a deeper camera is visited first";
}

TEST_F(TouchThroughCameras, CameraRemovedDuringDeliveryIsStillSafeToVisit)
{
    seenByShifted->setCameraMask(static_cast<unsigned short>(CameraFlag::DEFAULT) |
                                     static_cast<unsigned short>(CameraFlag::USER1),
        false);
    auto* l = EventListenerTouchOneByOne::create();
    l->onTouchBegan = [this](Touch*, Event*) {
        const Camera* camera = Camera::getVisitingCamera();
        log.push_back(camera == mainCamera ? "main" : "other");
        if (camera == mainCamera && shifted->getParent())
            shifted->removeFromParent();
        return false;
    };
    dispatcher->addListenerForNode(l, seenByShifted);
    tap(10, 10);
    EXPECT_EQ(log, (TouchLog { "main", "other" }));
    EXPECT_EQ(scene->getCameras().size(), 1u);
}

} // namespace
