// One touch dispatched over a running tree of 1,000 nodes, each with a single-touch listener.
#include "engine/core/CCEvent.h"
#include "engine/director/CCEventDispatcher.h"
#include "engine/core/CCEventListener.h"
#include "engine/scene/CCNode.h"

#include <benchmark/benchmark.h>

namespace {

using namespace engine;

// Builds a three-level tree, gives every node its own listener, then dispatches one reused touch
// event per iteration. The root stands in as the running scene while the dispatcher is in use, and
// is released only after the dispatcher.
void BM_TouchOverThousandNodes(benchmark::State& state)
{
    Node* root = Node::create();
    root->retain();
    // One root, 100 groups and 900 leaves make 1,001 nodes. The mixed z orders give the sorting
    // something to do.
    for (int i = 0; i < 100; ++i) {
        Node* group = Node::create();
        root->addChild(group, i % 3 - 1);
        for (int j = 0; j < 9; ++j)
            group->addChild(Node::create(), j % 2);
    }
    root->onEnter();
    EventDispatcher::setFallbackRunningScene(root);
    auto* dispatcher = new EventDispatcher();
    dispatcher->setEnabled(true);
    int began = 0;
    std::function<void(Node*)> attach = [&](Node* n) {
        auto* l = EventListenerTouchOneByOne::create();
        l->onTouchBegan = [&began](Touch*, Event*) {
            ++began;
            // Declining the touch leaves it unclaimed, so the listeners after this one are asked
            // as well.
            return false;
        };
        dispatcher->addListenerForNode(l, n);
        for (Node* c : n->getChildren())
            attach(c);
    };
    attach(root);

    Touch touch;
    touch.setTouchInfo(0, 100, 100);
    EventTouch event;
    event.setEventCode(EventTouch::EventCode::BEGAN);
    event.setTouches({ &touch });
    // Re-sorting after a z-order change is part of what one touch can cost.
    const bool resort = state.range(0) != 0;
    for (auto _ : state) {
        if (resort)
            dispatcher->setDirtyForNode(root);
        dispatcher->dispatchEvent(&event);
    }
    benchmark::DoNotOptimize(began);
    dispatcher->release();
    EventDispatcher::setFallbackRunningScene(nullptr);
    root->release();
}
BENCHMARK(BM_TouchOverThousandNodes)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace
