// Steps the director frame by frame on a manual clock, so that no test depends on wall time.
#pragma once

#include "engine/core/CCClock.h"

namespace testsupport {

// Draws the running scene at full size when the last stepped frame left out its draws into the
// window and the window's framebuffer is bound; every read of the window calls it first.
void drawPendingFrame();

// Installs a ManualClock for its lifetime (restoring the previous clock afterwards).
// step(dt) moves the clock by dt seconds and runs one main-loop call of the director, drawing
// nothing into the window until a test reads it (see drawPendingFrame).
// NOTE: the first frame after Director::startAnimation or resume has a delta of 0 whatever
// the step, as the director forces it.
class FrameStepper {
public:
    FrameStepper();
    ~FrameStepper();
    FrameStepper(const FrameStepper&) = delete;
    FrameStepper& operator=(const FrameStepper&) = delete;

    void step(float seconds = 1.0f / 60.0f);
    void steps(int count, float seconds = 1.0f / 60.0f);
    engine::ManualClock& clock() { return _clock; }

private:
    engine::ManualClock _clock;
    engine::ScopedClock _install;
};

} // namespace testsupport
