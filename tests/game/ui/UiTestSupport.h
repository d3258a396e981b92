// Window tests: projects from the UI project builder, written into a temporary writable folder
// and registered; windows stepped frame by frame by updating their players directly.
#pragma once

#include "tests/support/PartTouch.h"
#include "anim/CustomSprite.h"
#include "anim/Player.h"
#include "engine/core/CCEvent.h"
#include "engine/core/CCScheduler.h"
#include "engine/director/CCEventDispatcher.h"
#include "engine/scene/CCCamera.h"
#include "engine/scene/CCScene.h"
#include "game/ui/BaseDialog.h"
#include "tests/anim/AnimTestSupport.h"
#include "tests/support/UiProjects.h"

#include <functional>
#include <string>
#include <vector>

namespace uitest {

// Every player below the node, parents first.
inline void collectPlayers(engine::Node* node, std::vector<anim::Player*>& out)
{
    if (auto* p = dynamic_cast<anim::Player*>(node))
        out.push_back(p);
    for (engine::Node* child : node->getChildren())
        collectPlayers(child, out);
}

class WindowTest : public animtest::AnimTest {
protected:
    void SetUp() override
    {
        AnimTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        root = engine::Node::create();
        root->retain();
    }
    void TearDown() override
    {
        if (touchScene) {
            engine::EventDispatcher::setFallbackRunningScene(nullptr);
            director->setWinSize(oldWinSize);
            touchScene = false;
        }
        if (touch != nullptr) {
            touch->release();
            touch = nullptr;
        }
        if (scene != nullptr) {
            scene->onExit();
            scene->removeAllChildren();
            scene->release();
            scene = nullptr;
        }
        if (root != nullptr) {
            root->removeAllChildren();
            root->release();
            root = nullptr;
        }
        AnimTest::TearDown();
    }

    // Registers a project described by the builder; returns its data key.
    std::string addProject(const std::string& name, const testsupport::UiWindowLayout& entry)
    {
        return registry()->addData(project(name, testsupport::uiWindowProject(entry)));
    }

    // One frame (1/30 s) for every player under the root; the tree may change while stepping.
    void stepFrames(int count, float dt = 1.0f / 30)
    {
        for (int i = 0; i < count; ++i) {
            std::vector<anim::Player*> all;
            collectPlayers(root, all);
            for (anim::Player* p : all)
                p->retain();
            for (anim::Player* p : all) {
                p->update(dt);
                p->release();
            }
        }
    }

    // Puts the root into a running scene, so that actions and enter / exit hooks run.
    void enterScene()
    {
        scene = engine::Scene::create();
        scene->retain();
        scene->addChild(root);
        scene->onEnter();
    }

    // A running scene of the design size (750 x 1334) that touches reach through the event
    // dispatcher, as the platform layer hands them to the director.
    void enterTouchScene()
    {
        oldWinSize = director->getWinSize();
        director->setWinSize(engine::Size(kDesignW, kDesignH));
        touchScene = true;
        scene = engine::Scene::createWithSize(engine::Size(kDesignW, kDesignH));
        scene->retain();
        engine::Camera* camera = scene->getDefaultCamera();
        ASSERT_TRUE(camera->initOrthographic(kDesignW, kDesignH, -1024, 1024));
        camera->setPosition3D(engine::Vec3(0, 0, 0));
        camera->setRotation3D(engine::Vec3(0, 0, 0));
        scene->addChild(root);
        scene->onEnter();
        engine::EventDispatcher::setFallbackRunningScene(scene);
        director->getEventDispatcher()->setEnabled(true);
    }
    // A world point (lower-left origin, design units) where a touch or the pointer reports it.
    engine::Vec2 viewPoint(const engine::Vec2& world) const
    {
        engine::Touch probe;
        probe.setTouchInfo(0, world.x, world.y);
        return probe.getLocation() == world ? world : director->convertToUI(world);
    }
    // One finger event at a world point (lower-left origin, design units).
    void sendTouch(engine::EventTouch::EventCode code, const engine::Vec2& world)
    {
        if (code == engine::EventTouch::EventCode::BEGAN) {
            if (touch != nullptr)
                touch->release();
            touch = new engine::Touch();
        }
        if (touch == nullptr)
            return;
        const engine::Vec2 view = viewPoint(world);
        touch->setTouchInfo(0, view.x, view.y);
        std::vector<engine::Touch*> touches { touch };
        engine::EventTouch e;
        e.setEventCode(code);
        e.setTouches(touches);
        director->getEventDispatcher()->dispatchEvent(&e);
    }
    void touchAt(const engine::Vec2& world)
    {
        sendTouch(engine::EventTouch::EventCode::BEGAN, world);
        sendTouch(engine::EventTouch::EventCode::ENDED, world);
    }
    // Where a finger lands on a part: the middle of a button's hit area, else the part's origin;
    // world points.
    static engine::Vec2 touchPointOf(anim::CustomSprite* part) { return parttouch::pointOf(part); }
    void touchPart(anim::CustomSprite* part) { touchAt(touchPointOf(part)); }

    // Advances the scheduler (actions, scheduled updates) by the given seconds in steps of dt.
    void runFor(float seconds, float dt = 1.0f / 30)
    {
        for (float t = 0; t < seconds - 1e-4f; t += dt)
            director->getScheduler()->update(dt);
    }

    static constexpr float kDesignW = 750;
    static constexpr float kDesignH = 1334;
    engine::Node* root = nullptr;
    engine::Scene* scene = nullptr;
    engine::Touch* touch = nullptr;
    bool touchScene = false;
    engine::Size oldWinSize;
};

// A dialog described by test data.
class TestDialog : public NoTutorialBaseDialog {
protected:
    TestDialog() = default;

public:
    static TestDialog* create(std::string key, std::vector<DialogButton> entries = {}, bool tutorialAware = false)
    {
        auto* d = new TestDialog();
        d->_key = std::move(key);
        d->_buttons = std::move(entries);
        if (!d->init()) {
            delete d;
            return nullptr;
        }
        d->autorelease();
        return d;
    }
    std::string getDataKey() const override { return _key; }
    std::string getAnimePackName() const override { return "anm_window"; }
    std::string getAnimationName() const override { return "window"; }
    void getDialogButtons(std::vector<DialogButton>& entries) const override
    {
        entries.insert(entries.end(), _buttons.begin(), _buttons.end());
    }
    void closed() override { ++closedCount; }
    void setKey(std::string key) { _key = std::move(key); }
    int closedCount = 0;

private:
    std::string _key;
    std::vector<DialogButton> _buttons;
};

} // namespace uitest
