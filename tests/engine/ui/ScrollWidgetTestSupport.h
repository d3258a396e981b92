#pragma once
// Shared set-up of the scrolling widget tests: the extension test's view and touches, an
// orthographic camera over the 320 x 480 design, and a manual clock that the frames advance.
#include "engine/core/CCClock.h"
#include "engine/scene/CCCamera.h"
#include "tests/engine/extension/ExtensionTestSupport.h"

namespace uitest {

class ScrollWidgetTest : public extensiontest::ExtensionTest {
protected:
    void SetUp() override
    {
        ExtensionTest::SetUp();
        camera = engine::Camera::createOrthographic(320, 480, -1024, 1024);
        camera->retain();
        engine::Camera::setVisitingCamera(camera);
    }
    void TearDown() override
    {
        engine::Camera::setVisitingCamera(nullptr);
        camera->release();
        ExtensionTest::TearDown();
    }
    // Scheduler frames `dt` apart, the clock moving with them.
    void frames(int n, float dt = 1.0f / 60.0f)
    {
        for (int i = 0; i < n; ++i) {
            clock.advanceSeconds(dt);
            director->getScheduler()->update(dt);
        }
    }
    engine::ManualClock clock;
    engine::ScopedClock scoped { &clock };
    engine::Camera* camera = nullptr;
};

} // namespace uitest
