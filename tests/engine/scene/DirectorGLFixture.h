#pragma once
// Scene tests that run the director's whole frame on the shared headless context: a GL view over
// that context, the manual clock, full-window colour scenes and pixel probes of the drawn frame.
// Each test ends with a purged director, whose successor gets a renderer ready for the other
// drawing tests of this binary.
#include <string>
#include <vector>

#include "engine/core/CCAutoreleasePool.h"
#include "engine/core/CCConfiguration.h"
#include "engine/director/CCDirector.h"
#include "engine/platform/CCGLView.h"
#include "engine/renderer/CCRenderState.h"
#include "engine/renderer/CCRenderer.h"
#include "engine/scene/CCLayer.h"
#include "engine/scene/CCScene.h"
#include "tests/support/FrameStepper.h"
#include "tests/support/GLFixture.h"

namespace scenetest {

// Draws into whatever context is current: the shared headless one.
class SurfaceView : public engine::GLView {
public:
    SurfaceView(float width, float height) { setFrameSize(width, height); }
    void end() override { release(); }
    bool isOpenGLReady() override { return true; }
    void swapBuffers() override { }
    void setIMEKeyboardState(bool) override { }
    bool makeContextCurrent() override { return testsupport::sharedHeadlessContext() != nullptr; }
};

// Records the lifecycle notices of a scene as "<name>.<notice>".
class NoticeScene : public engine::Scene {
public:
    static NoticeScene* create(std::vector<std::string>* log, const std::string& name, const engine::Color4B& color)
    {
        auto* scene = new NoticeScene(log, name);
        if (!scene->init()) {
            delete scene;
            return nullptr;
        }
        scene->addChild(engine::LayerColor::create(color));
        scene->autorelease();
        return scene;
    }
    void onEnter() override
    {
        _log->push_back(_name + ".enter");
        Scene::onEnter();
    }
    void onEnterTransitionDidFinish() override
    {
        _log->push_back(_name + ".enterDone");
        Scene::onEnterTransitionDidFinish();
    }
    void onExitTransitionDidStart() override
    {
        _log->push_back(_name + ".exitStart");
        Scene::onExitTransitionDidStart();
    }
    void onExit() override
    {
        _log->push_back(_name + ".exit");
        Scene::onExit();
    }
    void cleanup() override
    {
        _log->push_back(_name + ".cleanup");
        Scene::cleanup();
    }

private:
    NoticeScene(std::vector<std::string>* log, std::string name)
        : _log(log)
        , _name(std::move(name))
    {
    }
    std::vector<std::string>* _log;
    std::string _name;
};

class DirectorGLTest : public testsupport::HeadlessGLTest {
protected:
    static constexpr int W = 750;
    static constexpr int H = 1334;
    static constexpr testsupport::Rgba RED { 255, 0, 0, 255 };
    static constexpr testsupport::Rgba BLUE { 0, 0, 255, 255 };
    static constexpr testsupport::Rgba BLACK { 0, 0, 0, 255 };

    void SetUp() override
    {
        HeadlessGLTest::SetUp();
        if (HasFatalFailure())
            return;
        if (testsupport::sharedHeadlessContext() == nullptr)
            GTEST_SKIP() << "no headless GL";
        engine::Configuration::getInstance()->gatherGPUInfo();
        engine::RenderState::initialize();
        director = engine::Director::getInstance();
        auto* view = new SurfaceView(W, H);
        director->setOpenGLView(view);
        view->release();
        view->setDesignResolutionSize(W, H, engine::ResolutionPolicy::STRETCH);
        director->setProjection(engine::Director::Projection::_2D);
    }
    void TearDown() override
    {
        if (director == nullptr)
            return;
        director->end();
        director->mainLoop();
        engine::PoolManager::getInstance()->getCurrentPool()->clear();
        engine::Director::getInstance()->getRenderer()->initGLView();
    }

    NoticeScene* red(const std::string& name = "red")
    {
        return NoticeScene::create(&notices, name, engine::Color4B(255, 0, 0, 255));
    }
    NoticeScene* blue(const std::string& name = "blue")
    {
        return NoticeScene::create(&notices, name, engine::Color4B(0, 0, 255, 255));
    }
    // Shows the scene and draws its first frame.
    void start(engine::Scene* scene)
    {
        director->runWithScene(scene);
        frames.step(0);
    }
    testsupport::Frame frame() const { return testsupport::Frame::readSurface(); }

    testsupport::FrameStepper frames;
    engine::Director* director = nullptr;
    std::vector<std::string> notices;
};

} // namespace scenetest
