#pragma once
// Shared set-up of the scroll and table view tests: a 320 x 480 GL view at one pixel per point (so
// touch locations are plain design points), touches made in GL coordinates, and scheduler frames.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/CCAutoreleasePool.h"
#include "engine/director/CCDirector.h"
#include "engine/core/CCEvent.h"
#include "engine/core/CCScheduler.h"
#include "engine/platform/CCGLView.h"
#include "engine/scene/CCNode.h"
#include "tests/support/GLFixture.h"

namespace extensiontest {

class PlainGLView : public engine::GLView {
public:
    void end() override { release(); }
    bool isOpenGLReady() override { return true; }
    void swapBuffers() override { }
    void setIMEKeyboardState(bool) override { }
};

// 7/160 inch at 163 dpi and one pixel per point.
constexpr float kThresholdPoints = 7.0f / 160.0f * 163.0f;

class ExtensionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Sprites and labels made here build shaders and textures that the engine caches for the
        // whole process; with no context current they would be dead for the drawing tests after.
        (void)testsupport::sharedHeadlessContext();
        director = engine::Director::getInstance();
        if (director->getOpenGLView() == nullptr) {
            auto* view = new PlainGLView();
            view->setFrameSize(320, 480);
            director->setOpenGLView(view);
            view->release();
            view->setDesignResolutionSize(320, 480, engine::ResolutionPolicy::STRETCH);
        }
        root = engine::Node::create();
        root->retain();
        root->onEnter();
    }
    void TearDown() override
    {
        root->onExit();
        root->cleanup();
        root->release();
        for (auto* t : touches)
            t->release();
        engine::PoolManager::getInstance()->getCurrentPool()->clear();
    }

public:
    // A touch at (x, y) in GL points (origin lower left).
    engine::Touch* touchAt(int id, float x, float y)
    {
        auto* t = new engine::Touch();
        t->setTouchInfo(id, x, 480.0f - y);
        touches.push_back(t);
        return t;
    }
    static void moveTo(engine::Touch* t, float x, float y) { t->setTouchInfo(t->getID(), x, 480.0f - y); }

    void frames(int count)
    {
        for (int i = 0; i < count; ++i)
            director->getScheduler()->update(1.0f / 60.0f);
    }

    engine::Director* director = nullptr;
    engine::Node* root = nullptr;
    std::vector<engine::Touch*> touches;
};

} // namespace extensiontest
