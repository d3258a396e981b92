// The headless GL context the drawing benchmarks share.
#include "bench/support/BenchGL.h"

#include "engine/core/CCConfiguration.h"
#include "engine/platform/CCGLContextAttrs.h"
#include "engine/platform/linux/CCHeadlessGLContext.h"
#include "engine/renderer/CCRenderState.h"

#include "engine/core/CCFileUtils.h"

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <unistd.h>

namespace benchsupport {

// One headless context serves the whole process and is made current again on each call, while
// drawingResources builds on it to find the resources folder. Only the first call tries to make
// it: later sizes have no effect, and a failed try leaves every later call with null.
engine::HeadlessGLContext* headlessContext(int width, int height)
{
    static std::unique_ptr<engine::HeadlessGLContext> context;
    static bool tried = false;
    if (!tried) {
        tried = true;
        auto made = std::make_unique<engine::HeadlessGLContext>();
        const engine::GLContextAttrs attrs { 8, 8, 8, 8, 24, 8, 0 };
        // The context is stored only once init succeeds; otherwise the local pointer destroys it
        // and the static one stays null.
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

std::string drawingResources(int width, int height, const char* probe, std::string& skip)
{
    namespace fs = std::filesystem;
    if (headlessContext(width, height) == nullptr) {
        skip = "no headless GL context";
        return {};
    }
    fs::path resources = "build/resources";
    // A variable set to an empty string counts as not set.
    if (const char* dir = std::getenv("ZQ2_RESOURCES"); dir && *dir) {
        resources = dir;
    } else {
        // readlink adds no terminator, so the string is built from the returned length. A program
        // at /x/bin/bench gives /x/resources; if the link cannot be read, the relative
        // build/resources stays.
        char self[4096] = {};
        const ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
        if (n > 0)
            resources = fs::path(std::string(self, static_cast<std::size_t>(n))).parent_path().parent_path() / "resources";
    }
    if (!fs::exists(resources / probe)) {
        skip = "no built resources";
        return {};
    }
    engine::FileUtils::getInstance()->addSearchPath(resources.string() + "/", true);
    return resources.string();
}

} // namespace benchsupport
