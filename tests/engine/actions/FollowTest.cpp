// Follow: holding a node at the screen centre, within a world rectangle, and ending when the followed
// node stops running. Also the director's own action manager, stepped frame by frame on a manual clock.
#include "ActionTestSupport.h"

#include "engine/actions/CCActionProperty.h"
#include "engine/director/CCDirector.h"
#include "engine/platform/CCGLView.h"
#include "tests/support/FrameStepper.h"

#include "engine/scene/CCScene.h"

using namespace engine;
using namespace actiontest;

namespace {

// A surface-less 400 x 300 view, so the director reports that window size.
class FixedView : public GLView {
public:
    FixedView() { setFrameSize(400, 300); }
    void end() override { release(); }
    bool isOpenGLReady() override { return true; }
    void swapBuffers() override {}
    void setIMEKeyboardState(bool) override {}
};

class FollowTest : public ActionFixture {
protected:
    FollowTest() {
        auto* view = new FixedView();
        Director::getInstance()->setOpenGLView(view);
        view->release();
        view->setDesignResolutionSize(400, 300, ResolutionPolicy::FIT_EXPAND);
        layer = makeNode();
        followed = makeNode();
        layer->addChild(followed);
        followed->onEnter(); // running, as in a running scene
    }
    ~FollowTest() override {
        followed->onExit();
        Director::getInstance()->end();
        Director::getInstance()->mainLoop();
    }

    Node* layer = nullptr;
    Node* followed = nullptr;
};

} // namespace

TEST_F(FollowTest, HoldsTheFollowedNodeAtTheCentrePlusOffset) {
    followed->setPosition(100, 50);
    run(Follow::createWithOffset(followed, 10, 20), layer);
    frame(0.1f);
    EXPECT_EQ(layer->getPosition(), Vec2(110, 120));
    followed->setPosition(300, 0);
    frame(0.1f);
    EXPECT_EQ(layer->getPosition(), Vec2(-90, 170));
    EXPECT_EQ(running(layer), 1);
}

TEST_F(FollowTest, WorldRectOfTheWindowSizeNeverMoves) {
    layer->setPosition(5, 5);
    followed->setPosition(300, 0);
    run(Follow::create(followed, Rect(0, 0, 400, 300)), layer);
    frame(0.1f);
    EXPECT_EQ(layer->getPosition(), Vec2(5, 5));
}

TEST_F(FollowTest, WiderWorldClampsX) {
    run(Follow::create(followed, Rect(0, 0, 1000, 300)), layer);
    // Columns: followed x, layer x (clamped to [-600, 0]).
    const float cases[][2] = {{900, -600}, {500, -300}, {50, 0}};
    for (const auto& c : cases) {
        followed->setPosition(c[0], 150);
        frame(0.1f);
        EXPECT_EQ(layer->getPosition(), Vec2(c[1], 0)) << c[0];
    }
}

TEST_F(FollowTest, NarrowWorldHoldsItsMiddle) {
    // 200 wide in a 400 wide window: left = 150, right = -50, both become 50.
    run(Follow::create(followed, Rect(50, 0, 200, 600)), layer);
    followed->setPosition(0, 0);
    frame(0.1f);
    EXPECT_FLOAT_EQ(layer->getPositionX(), 50);
}

TEST_F(FollowTest, DoneWhenTheFollowedNodeStopsRunning) {
    run(Follow::create(followed), layer);
    frame(0.1f);
    EXPECT_EQ(running(layer), 1);
    followed->onExit();
    frame(0.1f);
    EXPECT_EQ(running(layer), 0);
    followed->onEnter();
}

TEST_F(FollowTest, ReverseIsACopyAndNullIsRejected) {
    Follow* follow = Follow::createWithOffset(followed, 1, 2, Rect(0, 0, 800, 600));
    Follow* reversed = follow->reverse();
    ASSERT_NE(reversed, nullptr);
    EXPECT_NE(reversed, follow);
    EXPECT_TRUE(reversed->isBoundarySet());
    EXPECT_EQ(Follow::create(nullptr), nullptr);
    EXPECT_EQ(Speed::create(nullptr, 2), nullptr);
}

TEST(DirectorActions, TheDirectorsManagerRunsActionsEachFrame) {
    testsupport::FrameStepper stepper;
    Director* director = Director::getInstance();
    auto* view = new FixedView();
    director->setOpenGLView(view);
    view->release();
    Scene* scene = Scene::create();
    director->runWithScene(scene);
    Node* node = Node::create();
    scene->addChild(node);
    director->getActionManager()->addAction(MoveBy::create(0.5f, Vec2(100, 0)), node, false);

    stepper.step(0.25f); // the first frame's delta is 0 (and the scene is switched in): t = 0
    stepper.step(0.25f);
    EXPECT_FLOAT_EQ(node->getPositionX(), 50);
    stepper.step(0.25f);
    EXPECT_FLOAT_EQ(node->getPositionX(), 100);
    EXPECT_EQ(director->getActionManager()->getNumberOfRunningActionsInTarget(node), 0);

    director->end();
    director->mainLoop();
}
