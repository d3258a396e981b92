// zq2: opens a window at half the design size and plays, or with --headless runs a number of
// frames offscreen at the design size and can save the last one.
//
//   zq2 [--resources DIR] [--open-url URL]
//   zq2 --headless [--frames N] [--screenshot FILE.png] [--resources DIR] [--open-url URL]
//   zq2 --help
#include "engine/core/CCClock.h"
#include "engine/core/CCFileUtilsLinux.h"
#include "engine/core/CCLog.h"
#include "engine/core/CCScheduler.h"
#include "engine/director/CCDirector.h"
#include "engine/platform/CCGLView.h"
#include "engine/platform/linux/CCGLViewHeadless.h"
#include "engine/platform/linux/CCGLViewImpl.h"
#include "game/app/AppDelegate.h"
#include "game/app/BoardSeed.h"
#include "game/app/Screenshot.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace {

// The defaults describe a plain windowed run. An empty string means that the option was not given.
struct Options {
    bool headless = false;
    unsigned int frames = 1;
    std::string screenshot;
    std::string resources;
    std::string openUrl;
    bool help = false;
};

// The caller picks the stream: stdout when help was asked for, stderr after a usage error.
void printUsage(std::FILE* out)
{
    std::fprintf(out,
        "usage: zq2 [--resources DIR] [--open-url URL]\n"
        "       zq2 --headless [--frames N] [--screenshot FILE.png] [--resources DIR] [--open-url URL]\n"
        "       zq2 --help\n"
        "\n"
        "  --headless         run offscreen at the design size (750x1334)\n"
        "  --frames N         with --headless: run N frames, then stop (default 1)\n"
        "  --screenshot FILE  with --headless: write the last frame as PNG\n"
        "  --resources DIR    the resources folder (default: beside the binary; or ZQ2_RESOURCES)\n"
        "  --open-url URL     hand the URL to the game after launch, as the app's URL scheme would\n"
        "\n"
        "The writable folder is ZQ2_HOME, else $XDG_DATA_HOME/zq2.\n");
}

// An explicitly named resources folder must exist and hold the master data.
bool checkResources(const std::string& folder)
{
    // With an error code passed in, the filesystem checks report a failure as false instead of
    // throwing.
    std::error_code error;
    if (!std::filesystem::is_directory(folder, error)) {
        std::fprintf(stderr, "zq2: resources folder \"%s\" does not exist\n", folder.c_str());
        return false;
    }
    if (!std::filesystem::is_regular_file(std::filesystem::path(folder) / "masterData/mast.saz", error)) {
        std::fprintf(stderr, "zq2: resources folder \"%s\" has no masterData/mast.saz\n", folder.c_str());
        return false;
    }
    return true;
}

// Nothing is returned when an argument is wrong, and the reason has been printed by then, so main
// only adds the usage text. When an option is repeated, the last value stands.
std::optional<Options> parseOptions(int argc, char** argv)
{
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // An option that needs a value but comes last matches none of the value branches and ends
        // in the final else, which reports it as incomplete. The value branches step i forward
        // themselves, so the value is not read as an option.
        const bool hasValue = i + 1 < argc;
        if (arg == "--help" || arg == "-h") {
            options.help = true;
        } else if (arg == "--open-url" && hasValue) {
            options.openUrl = argv[++i];
        } else if (arg == "--headless") {
            options.headless = true;
        } else if (arg == "--frames" && hasValue) {
            const char* value = argv[++i];
            const char* end = value + std::strlen(value);
            unsigned int frames = 0;
            const auto [ptr, ec] = std::from_chars(value, end, frames);
            // The whole text must be consumed: "12x" stops at the x, so ptr is not end. A minus
            // sign or a number too large for unsigned int sets ec, and 0 is refused because at
            // least one frame has to run.
            if (ec != std::errc() || ptr != end || frames == 0) {
                std::fprintf(stderr, "zq2: --frames wants a positive whole number, not \"%s\"\n", value);
                return std::nullopt;
            }
            options.frames = frames;
        } else if (arg == "--screenshot" && hasValue) {
            options.screenshot = argv[++i];
        } else if (arg == "--resources" && hasValue) {
            options.resources = argv[++i];
        } else {
            std::fprintf(stderr, "zq2: unknown or incomplete option \"%s\"\n", arg.c_str());
            return std::nullopt;
        }
    }
    // Checked after the loop, so --screenshot may stand before --headless on the command line.
    if (!options.headless && !options.screenshot.empty()) {
        std::fprintf(stderr, "zq2: --screenshot needs --headless\n");
        return std::nullopt;
    }
    return options;
}

} // namespace

int main(int argc, char** argv)
{
    const std::optional<Options> options = parseOptions(argc, argv);
    if (!options) {
        printUsage(stderr);
        return 2;
    }
    // Help is answered only once the whole line has parsed; a wrong option beside --help still
    // ends with 2.
    if (options->help) {
        printUsage(stdout);
        return 0;
    }

    // The command line goes before the environment variable. When neither names a folder, no check
    // is made and the default location applies.
    std::string resources = options->resources;
    if (resources.empty()) {
        if (const char* fromEnv = std::getenv("ZQ2_RESOURCES"))
            resources = fromEnv;
    }
    if (!resources.empty() && !checkResources(resources))
        return 1;
    if (!boardseed::applyFromEnvironment()) {
        std::fprintf(stderr, "zq2: %s must be a whole number from 0 to 4294967295\n", boardseed::kVariable);
        return 2;
    }

    if (!options->resources.empty()) {
        if (auto* files = dynamic_cast<engine::FileUtilsLinux*>(engine::FileUtils::getInstance()))
            files->setResourceDirectory(options->resources);
    }

    // Read before another clock is installed below, so this is the real time unless the variable
    // replaces it.
    std::int64_t clockStart = engine::SystemClock::getInstance()->systemMicroseconds();
    const char* startText = std::getenv(boardseed::kClockStartVariable);
    const std::optional<std::uint32_t> startSeconds = boardseed::parse(startText);
    // The text pointer tells an unset variable, which is fine, from one that is set but does not
    // parse, which ends the run.
    if (startText != nullptr && !startSeconds) {
        std::fprintf(stderr, "zq2: %s must be a whole number of seconds from 0 to 4294967295\n",
            boardseed::kClockStartVariable);
        return 2;
    }
    // Widened to 64 bits before multiplying: the largest start, 4294967295 seconds, is about
    // 4.3e15 microseconds and would not fit in 32 bits.
    if (startSeconds)
        clockStart = static_cast<std::int64_t>(*startSeconds) * 1'000'000;

    // Headless runs step time by one frame interval per frame, so they come out the same on
    // every machine; the device's time of day still starts from the real one (or the one named).
    std::unique_ptr<engine::Clock> runClock;
    // Declared after runClock so that it is destroyed first, while the clock it was given still
    // exists. Both stand before the app, so they also outlive it.
    std::unique_ptr<engine::ScopedClock> clockInstall;
    // A windowed run without a named start installs nothing and stays on the system clock.
    if (options->headless)
        runClock = std::make_unique<engine::ManualClock>(clockStart);
    else if (startSeconds)
        runClock = std::make_unique<engine::StartedClock>(clockStart);
    if (runClock)
        clockInstall = std::make_unique<engine::ScopedClock>(runClock.get());

    AppDelegate app;
    // The context attributes have to be set before a view is created, since the view is made with
    // them.
    app.initGLContextAttrs();

    engine::GLView* view = nullptr;
    if (options->headless) {
        view = engine::GLViewHeadless::create(
            static_cast<int>(AppDelegate::DESIGN_WIDTH), static_cast<int>(AppDelegate::DESIGN_HEIGHT));
    } else {
        view = engine::GLViewImpl::createWithRect(
            "zq2", engine::Rect(0, 0, AppDelegate::DESIGN_WIDTH / 2, AppDelegate::DESIGN_HEIGHT / 2));
    }
    if (!view) {
        std::fprintf(
            stderr, "zq2: no GL surface%s\n", options->headless ? "" : " (is there a display? try --headless)");
        return 1;
    }
    engine::Director* director = engine::Director::getInstance();
    director->setOpenGLView(view);

    if (!options->openUrl.empty()) {
        // The URL arrives after the launch, as the phone hands it over once the app runs.
        const std::string url = options->openUrl;
        // The app is captured by reference, which holds because it lives in main until after run()
        // returns; the URL is copied.
        director->getScheduler()->performFunctionInMainThread([&app, url] { app.applicationOpenURL(url); });
    }

    if (options->headless)
        app.setFrameLimit(options->frames);
    app.run();

    int status = 0;
    if (options->headless) {
        if (!options->screenshot.empty()) {
            // The picture is taken after the last frame and before the director is ended, while
            // the view can still be asked for its size.
            const engine::Size frame = view->getFrameSize();
            const std::string path = std::filesystem::absolute(options->screenshot).string();
            if (!Screenshot::save(path, static_cast<int>(frame.width), static_cast<int>(frame.height))) {
                // A failed picture changes only the exit status; the director is still ended
                // below.
                std::fprintf(stderr, "zq2: could not write %s\n", path.c_str());
                status = 1;
            }
        }
        // The window case ended the director already; a headless run ends it here.
        director->end();
        director->mainLoop();
    }
    return status;
}
