// The headless GL context the drawing benchmarks share.
#include "bench/support/BenchGL.h"

#include "engine/core/CCConfiguration.h"
#include "engine/platform/CCGLContextAttrs.h"
#include "engine/platform/linux/CCHeadlessGLContext.h"
#include "engine/renderer/CCRenderState.h"

#include <memory>

namespace benchsupport {

engine::HeadlessGLContext* headlessContext(int width, int height)
{
    static std::unique_ptr<engine::HeadlessGLContext> context;
    static bool tried = false;
    if (!tried) {
        tried = true;
        auto made = std::make_unique<engine::HeadlessGLContext>();
        const engine::GLContextAttrs attrs { 8, 8, 8, 8, 24, 8, 0 };
        if (made->init(width, height, attrs)) {
            engine::Configuration::getInstance()->gatherGPUInfo();
            engine::RenderState::initialize();
            context = std::move(made);
        }
    }
    if (context)
        (void)context->makeCurrent();
    return context.get();
}

} // namespace benchsupport
