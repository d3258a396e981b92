// Window tests: projects from the UI project builder, written into a temporary writable folder
// and registered; windows stepped frame by frame by updating their players directly.
#pragma once

#include "anim/Player.h"
#include "engine/core/CCScheduler.h"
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

    // Advances the scheduler (actions, scheduled updates) by the given seconds in steps of dt.
    void runFor(float seconds, float dt = 1.0f / 30)
    {
        for (float t = 0; t < seconds - 1e-4f; t += dt)
            director->getScheduler()->update(dt);
    }

    engine::Node* root = nullptr;
    engine::Scene* scene = nullptr;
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
