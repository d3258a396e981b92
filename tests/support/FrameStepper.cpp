// Manual frame stepping for director-driven tests.
#include "tests/support/FrameStepper.h"

#include "engine/director/CCDirector.h"

#include <cmath>

namespace testsupport {

FrameStepper::FrameStepper()
    : _install(&_clock)
{
}

FrameStepper::~FrameStepper() = default;

void FrameStepper::step(float seconds)
{
    _clock.advanceMicroseconds(static_cast<std::int64_t>(std::llround(static_cast<double>(seconds) * 1e6)));
    engine::Director::getInstance()->mainLoop();
}

void FrameStepper::steps(int count, float seconds)
{
    for (int i = 0; i < count; ++i)
        step(seconds);
}

} // namespace testsupport
