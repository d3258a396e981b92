// Shared helpers of the action tests: a journal, probe actions that write their start, updates and
// stop into it, and a fixture with its own autorelease pool, scheduler and action manager (stepped
// by the scheduler at the system priority, frame by frame with a chosen delta).
#pragma once

#include "engine/actions/CCActionInstant.h"
#include "engine/actions/CCActionInterval.h"
#include "engine/actions/CCActionManager.h"
#include "engine/core/CCAutoreleasePool.h"
#include "engine/core/CCScheduler.h"
#include "engine/core/CCStringUtils.h"
#include "engine/scene/CCNode.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace actiontest {

class Journal {
public:
    void add(const std::string& entry) {
        if (!_text.empty()) _text += ' ';
        _text += entry;
    }
    // Everything since the last take, then starts afresh.
    std::string take() {
        std::string text;
        text.swap(_text);
        return text;
    }

private:
    std::string _text;
};

// An interval action that records "<name>.start", "<name>(t)" and "<name>.stop".
class Probe : public engine::ActionInterval {
public:
    static Probe* create(Journal* journal, const std::string& name, float duration) {
        auto* probe = new Probe();
        (void)probe->initWithDuration(duration);
        probe->_journal = journal;
        probe->_name = name;
        probe->autorelease();
        return probe;
    }
    void startWithTarget(engine::Node* target) override {
        engine::ActionInterval::startWithTarget(target);
        _journal->add(_name + ".start");
    }
    void update(float t) override { _journal->add(engine::formatString("%s(%.4g)", _name.c_str(), t)); }
    void stop() override {
        _journal->add(_name + ".stop");
        engine::ActionInterval::stop();
    }
    Probe* clone() const override { return create(_journal, _name, _duration); }
    Probe* reverse() const override { return create(_journal, _name + "'", _duration); }

private:
    Journal* _journal = nullptr;
    std::string _name;
};

inline engine::CallFunc* note(Journal* journal, const std::string& text) {
    return engine::CallFunc::create([journal, text] { journal->add(text); });
}

class ActionFixture : public testing::Test {
protected:
    ActionFixture() {
        scheduler->scheduleUpdate(manager, engine::Scheduler::PRIORITY_SYSTEM, false);
        node = makeNode();
    }

    ~ActionFixture() override {
        scheduler->unscheduleUpdate(manager);
        manager->removeAllActions();
        for (engine::Node* n : nodes) n->release();
        pool.clear();
        scheduler->release();
        manager->release();
    }

    // A node held by the test (one reference besides the pool's, which drain() drops).
    engine::Node* makeNode() {
        engine::Node* n = engine::Node::create();
        n->retain();
        n->setActionManager(manager);
        nodes.push_back(n);
        return n;
    }

    void run(engine::Action* action, engine::Node* target) { manager->addAction(action, target, false); }
    void run(engine::Action* action) { run(action, node); }
    void frame(float dt) { scheduler->update(dt); }
    void frames(int count, float dt) {
        for (int i = 0; i < count; ++i) frame(dt);
    }
    // Drops the autorelease pool's references, as the main loop does after each frame.
    void drain() { pool.clear(); }
    ssize_t running(engine::Node* target) const { return manager->getNumberOfRunningActionsInTarget(target); }
    ssize_t running() const { return running(node); }

    engine::AutoreleasePool pool;
    engine::Scheduler* scheduler = new engine::Scheduler();
    engine::ActionManager* manager = new engine::ActionManager();
    std::vector<engine::Node*> nodes;
    engine::Node* node = nullptr;
    Journal journal;
};

} // namespace actiontest
