// The action manager's per-frame step: 10,000 running actions on 2,000 nodes.
#include "engine/actions/CCActionEase.h"
#include "engine/actions/CCActionInstant.h"
#include "engine/actions/CCActionInterval.h"
#include "engine/actions/CCActionManager.h"
#include "engine/actions/CCActionProperty.h"
#include "engine/core/CCAutoreleasePool.h"
#include "engine/scene/CCNode.h"

#include <benchmark/benchmark.h>

#include <vector>

using namespace engine;

namespace {

// Times ActionManager::update in two situations: with a fixed set of endless actions, and with
// one-shot actions added afresh in each iteration. Both benchmarks retain their nodes and clear
// the local pool before timing, so creation and its cleanup are not measured in the first and only
// action turnover is in the second.
constexpr int kNodes = 2000;
constexpr int kActionsPerNode = 5;

void BM_ActionManagerStep(benchmark::State& state) {
    AutoreleasePool pool;
    auto* manager = new ActionManager();
    std::vector<Node*> nodes;
    nodes.reserve(kNodes);
    int calls = 0;
    for (int i = 0; i < kNodes; ++i) {
        Node* node = Node::create();
        // Without this reference the pool.clear() below could destroy the node while the vector
        // still points to it.
        node->retain();
        node->setActionManager(manager);
        nodes.push_back(node);
        // A mix of what screens run: moves, eased scales, fades, tints and looping sequences.
        manager->addAction(RepeatForever::create(MoveBy::create(1.0f, Vec2(10, 0))), node, false);
        manager->addAction(RepeatForever::create(EaseSineInOut::create(ScaleBy::create(0.5f, 1.1f))), node, false);
        manager->addAction(RepeatForever::create(FadeTo::create(2.0f, 10)), node, false);
        manager->addAction(RepeatForever::create(TintBy::create(3.0f, 1, 2, 3)), node, false);
        // The trailing nullptr ends the variadic list. One round lasts 0.25 + 0.25 seconds, so the
        // callback fires about once every 30 steps.
        manager->addAction(
            RepeatForever::create(Sequence::create(DelayTime::create(0.25f), CallFunc::create([&calls] { ++calls; }),
                                                   RotateBy::create(0.25f, 30), nullptr)),
            node, false);
    }
    // Drops the pool's references before timing; the running actions are then kept by the manager.
    pool.clear();

    for (auto _ : state) {
        manager->update(1.0f / 60.0f);
    }
    state.SetItemsProcessed(state.iterations() * kNodes * kActionsPerNode);
    benchmark::DoNotOptimize(calls);

    // The looping actions never end by themselves, and their callbacks refer to the local calls,
    // so they are removed before the function returns.
    manager->removeAllActions();
    for (Node* node : nodes) node->release();
    pool.clear();
    manager->release();
}
BENCHMARK(BM_ActionManagerStep)->Unit(benchmark::kMicrosecond);

// Starting and finishing many short actions: the entry bookkeeping rather than the steps.
void BM_ActionManagerChurn(benchmark::State& state) {
    AutoreleasePool pool;
    auto* manager = new ActionManager();
    std::vector<Node*> nodes;
    for (int i = 0; i < kNodes; ++i) {
        Node* node = Node::create();
        node->retain();
        node->setActionManager(manager);
        nodes.push_back(node);
    }
    pool.clear();

    for (auto _ : state) {
        // Place is instant, so the single update below both runs and finishes it, and the next
        // iteration starts with no actions left over.
        for (Node* node : nodes) manager->addAction(Place::create(Vec2(1, 2)), node, false);
        manager->update(1.0f / 60.0f);
        // Clearing inside the timed loop frees each round's 2,000 actions; otherwise they would
        // collect until the end.
        pool.clear();
    }
    state.SetItemsProcessed(state.iterations() * kNodes);

    for (Node* node : nodes) node->release();
    pool.clear();
    manager->release();
}
BENCHMARK(BM_ActionManagerChurn)->Unit(benchmark::kMicrosecond);

} // namespace
