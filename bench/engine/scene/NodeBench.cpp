// Scene-graph costs per frame: 2,000 nodes moved every frame (dirty transforms) and visited, and
// a visit of the same tree when nothing changed.
#include "engine/core/CCAutoreleasePool.h"
#include "engine/scene/CCNode.h"

#include <benchmark/benchmark.h>

#include <vector>

using namespace engine;

namespace {

// Both benchmarks build the same three-level tree and visit it without a renderer, so they measure
// traversal and transforms, not drawing. The count covers leaves only; the root and 20 groups come
// on top.
constexpr int kNodes = 2000;

// A root with 20 groups of 100 leaves each.
Node* buildTree(std::vector<Node*>* leaves) {
    Node* root = Node::create();
    // The caller must release the root. The leaves are returned as plain pointers, valid while the
    // tree lives.
    root->retain();
    for (int g = 0; g < kNodes / 100; ++g) {
        Node* group = Node::create();
        group->setPosition(static_cast<float>(g * 10), 0.0f);
        // Z orders cycle through -1, 0 and 1 here and -2 to 2 for leaves, so children are not
        // added in sorted order.
        root->addChild(group, g % 3 - 1);
        for (int i = 0; i < 100; ++i) {
            Node* leaf = Node::create();
            leaf->setContentSize(Size(16, 16));
            leaf->setAnchorPoint(Vec2(0.5f, 0.5f));
            group->addChild(leaf, i % 5 - 2);
            leaves->push_back(leaf);
        }
    }
    return root;
}

void BM_MoveAndVisit2000Nodes(benchmark::State& state) {
    AutoreleasePool pool;
    std::vector<Node*> leaves;
    Node* root = buildTree(&leaves);
    float t = 0.0f;
    for (auto _ : state) {
        // Growing t gives every leaf a new position and rotation each frame.
        t += 1.0f;
        for (Node* leaf : leaves) {
            leaf->setPosition(leaf->getPositionX() + 0.5f, t);
            leaf->setRotation(t);
        }
        root->visit(nullptr, Mat4(), 0);
    }
    state.SetItemsProcessed(state.iterations() * kNodes);
    root->release();
}
BENCHMARK(BM_MoveAndVisit2000Nodes);

void BM_VisitUnchanged2000Nodes(benchmark::State& state) {
    AutoreleasePool pool;
    std::vector<Node*> leaves;
    Node* root = buildTree(&leaves);
    // An untimed first visit settles the new tree's pending work.
    root->visit(nullptr, Mat4(), 0);
    for (auto _ : state) root->visit(nullptr, Mat4(), 0);
    state.SetItemsProcessed(state.iterations() * kNodes);
    root->release();
}
BENCHMARK(BM_VisitUnchanged2000Nodes);

}  // namespace
