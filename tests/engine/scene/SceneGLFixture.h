#pragma once
// Drawing scene-graph tests: the renderer fixture's GL set-up, drawing through the director's own
// renderer (the one that direct GL draws report their statistics to), and the autorelease pool
// drained after each test.
#include "engine/core/CCAutoreleasePool.h"
#include "engine/scene/CCNode.h"
#include "tests/engine/renderer/RendererFixture.h"

namespace scenetest {

class SceneGLTest : public rendertest::RendererGLTest {
protected:
    void SetUp() override {
        RendererGLTest::SetUp();
        if (HasFatalFailure()) return;
        if (testsupport::sharedHeadlessContext() == nullptr) GTEST_SKIP() << "no headless GL";
        static const bool ready = [this] {
            director->getRenderer()->initGLView();
            return true;
        }();
        (void)ready;
        glClearStencil(0);
        glClear(GL_STENCIL_BUFFER_BIT);
    }
    void TearDown() override {
        engine::PoolManager::getInstance()->getCurrentPool()->clear();
        RendererGLTest::TearDown();
    }
    engine::Renderer* r() { return director->getRenderer(); }
    // Visits a node as a scene would and renders what it queued.
    void drawNode(engine::Node* node, uint32_t flags = engine::Node::FLAGS_TRANSFORM_DIRTY) {
        r()->clearDrawStats();
        node->visit(r(), engine::Mat4::IDENTITY, flags);
        r()->render();
    }
};

}  // namespace scenetest
