#pragma once
// Shared helpers of the scene-graph tests: a journal of lifecycle and draw calls and a node that
// writes to it, and a fixture that drains the autorelease pool after each test.
#include <initializer_list>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/CCAutoreleasePool.h"
#include "engine/scene/CCNode.h"

namespace scenetest {

class Journal {
public:
    void add(const std::string& entry) { _entries.push_back(entry); }
    const std::vector<std::string>& entries() const { return _entries; }
    bool empty() const { return _entries.empty(); }
    void clear() { _entries.clear(); }
    // The entries that start with one of the prefixes.
    std::vector<std::string> only(std::initializer_list<std::string> prefixes) const {
        std::vector<std::string> out;
        for (const std::string& e : _entries) {
            for (const std::string& p : prefixes) {
                if (e.compare(0, p.size(), p) == 0) {
                    out.push_back(e);
                    break;
                }
            }
        }
        return out;
    }

private:
    std::vector<std::string> _entries;
};

class RecordingNode : public engine::Node {
public:
    static RecordingNode* make(Journal* journal, const std::string& label) {
        auto* node = new RecordingNode(journal, label);
        node->autorelease();
        return node;
    }
    void onEnter() override {
        _journal->add(_label + ".enter" + parentState());
        engine::Node::onEnter();
    }
    void onEnterTransitionDidFinish() override {
        _journal->add(_label + ".finish");
        engine::Node::onEnterTransitionDidFinish();
    }
    void onExitTransitionDidStart() override {
        _journal->add(_label + ".exitStart");
        engine::Node::onExitTransitionDidStart();
    }
    void onExit() override {
        _journal->add(_label + ".exit" + parentState());
        engine::Node::onExit();
    }
    void cleanup() override {
        _journal->add(_label + ".cleanup");
        engine::Node::cleanup();
    }
    void draw(engine::Renderer*, const engine::Mat4&, uint32_t flags) override {
        _journal->add(_label + ".draw");
        lastDrawFlags = flags;
    }
    uint32_t lastDrawFlags = 0;

private:
    RecordingNode(Journal* journal, std::string label) : _journal(journal), _label(std::move(label)) {}
    std::string parentState() const {
        if (_parent == nullptr) return "";
        return _parent->isRunning() ? "(parent running)" : "(parent idle)";
    }
    Journal* _journal;
    std::string _label;
};

class SceneGraphTest : public ::testing::Test {
protected:
    void TearDown() override { engine::PoolManager::getInstance()->getCurrentPool()->clear(); }
    // Outlives the autoreleased nodes that write to it.
    Journal journal;
};

}  // namespace scenetest
