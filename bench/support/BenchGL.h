// The headless GL context the drawing benchmarks share.
#pragma once

#include <string>

namespace engine {
class HeadlessGLContext;
}

namespace benchsupport {

// Made on the first call with that call's size, with the GPU limits gathered and the render
// state set up; made current on every call. Null when no headless EGL context can be made.
engine::HeadlessGLContext* headlessContext(int width, int height);

// The built resources folder (ZQ2_RESOURCES, else resources/ beside bin/), made a search path once
// the headless context stands and the probe file is there. Empty, with the reason in skip, when not.
std::string drawingResources(int width, int height, const char* probe, std::string& skip);

} // namespace benchsupport
