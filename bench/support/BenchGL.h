// The headless GL context the drawing benchmarks share.
#pragma once

namespace engine {
class HeadlessGLContext;
}

namespace benchsupport {

// Made on the first call with that call's size, with the GPU limits gathered and the render
// state set up; made current on every call. Null when no headless EGL context can be made.
engine::HeadlessGLContext* headlessContext(int width, int height);

} // namespace benchsupport
