// Headless GL test support: read-back, probes and failure images.
#include "tests/support/GLFixture.h"

#include "tests/support/FrameStepper.h"

#include "engine/platform/linux/CCHeadlessGLContext.h"

#include <EGL/egl.h>
#include <GLES2/gl2.h>
#include <png.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <ostream>
#include <sstream>

#ifndef ZQ2_TEST_FAILURE_DIR
// Used when the build defines no directory; being relative, it depends on the working directory of
// the test run.
#define ZQ2_TEST_FAILURE_DIR "test-failures"
#endif

namespace testsupport {

std::ostream& operator<<(std::ostream& out, const Rgba& colour)
{
    // The casts make the channels print as numbers; a std::uint8_t would go out as a character.
    return out << "(" << int(colour.r) << ", " << int(colour.g) << ", " << int(colour.b) << ", " << int(colour.a) << ")";
}

Frame Frame::read(int x, int y, int width, int height)
{
    Frame frame;
    // An empty frame is the sign for "nothing read": pixelsMatch turns it into a failure and
    // writePng refuses it.
    if (width <= 0 || height <= 0)
        return frame;
    frame._width = width;
    frame._height = height;
    // If glReadPixels fails, it leaves the buffer alone and the frame stays transparent black.
    frame._pixels.assign(static_cast<size_t>(width) * height * 4, 0);
    // The last stepped frame may have left out its window draws, so they have to be made up before
    // the pixels are copied.
    drawPendingFrame();
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, frame._pixels.data());
    return frame;
}

Frame Frame::readSurface()
{
    EGLDisplay display = eglGetCurrentDisplay();
    EGLSurface surface = eglGetCurrentSurface(EGL_DRAW);
    EGLint width = 0;
    EGLint height = 0;
    // Without a current display or surface there is no size to read, and the caller gets the empty
    // frame.
    if (display == EGL_NO_DISPLAY || surface == EGL_NO_SURFACE || !eglQuerySurface(display, surface, EGL_WIDTH, &width)
        || !eglQuerySurface(display, surface, EGL_HEIGHT, &height))
        return {};
    glFinish();
    return read(0, 0, width, height);
}

Rgba Frame::at(int x, int y) const
{
    if (x < 0 || y < 0 || x >= _width || y >= _height)
        return {};
    // Four bytes per pixel, rows from the bottom up: in a frame 750 wide, at(2, 1) starts at byte
    // (750 + 2) * 4 = 3008.
    const std::uint8_t* p = &_pixels[(static_cast<size_t>(y) * _width + x) * 4];
    return { p[0], p[1], p[2], p[3] };
}

namespace {

// libpng reports errors by longjmp; nothing with a destructor may live between setjmp and
// the calls that can jump, so the row table is built by the caller.
bool writeRows(FILE* file, int width, int height, png_bytep* rows)
{
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!png)
        return false;
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    // setjmp returns 0 when set up, and non-zero when a libpng call below fails and jumps back
    // here. Both structs are then freed; the file stays open for the caller to close.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8, PNG_COLOR_TYPE_RGBA,
        PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    png_write_image(png, rows);
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

} // namespace

bool Frame::writePng(const std::string& path) const
{
    if (empty())
        return false;
    std::vector<png_bytep> rows(static_cast<size_t>(_height));
    // PNG wants the top row first, while the pixels start at the bottom: with 1334 rows, PNG row 0
    // points to stored row 1333. Nothing is copied, and the const_cast is there only because
    // libpng takes non-const pointers that it reads from when writing.
    for (int row = 0; row < _height; ++row)
        rows[static_cast<size_t>(row)] = const_cast<png_bytep>(&_pixels[static_cast<size_t>(_height - 1 - row) * _width * 4]);
    // An error here is not looked at, as a missing directory makes fopen fail next.
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        return false;
    const bool ok = writeRows(file, _width, _height, rows.data());
    // fclose comes first so that the file is closed even after a failed write, and so that an
    // error in flushing the last bytes counts too.
    return std::fclose(file) == 0 && ok;
}

std::string failureImagePath()
{
    std::string dir = ZQ2_TEST_FAILURE_DIR;
    // The environment wins over the built-in directory; an empty variable counts as unset.
    if (const char* env = std::getenv("ZQ2_TEST_FAILURE_DIR"); env && *env)
        dir = env;
    std::string name = "unknown";
    // There is no current test outside a running one, and the name then stays "unknown".
    if (const auto* info = ::testing::UnitTest::GetInstance()->current_test_info())
        name = std::string(info->test_suite_name()) + "." + info->name();
    // Names of parameterised tests contain slashes, which would otherwise turn into directories.
    for (char& c : name) {
        if (c == '/' || c == '\\' || c == ' ')
            c = '_';
    }
    static std::map<std::string, int> counts;
    // Counted per name for the life of the process: the first image has no suffix, the second gets
    // "-2". Each call uses up a number, so a caller should ask once per image and keep the path.
    const int n = counts[name]++;
    if (n > 0)
        name += "-" + std::to_string(n + 1);
    return (std::filesystem::path(dir) / (name + ".png")).string();
}

::testing::AssertionResult pixelsMatch(const Frame& frame, std::initializer_list<Probe> probes)
{
    if (frame.empty())
        return ::testing::AssertionFailure() << "no frame was read (is a GL context current?)";
    std::ostringstream mismatches;
    bool failed = false;
    for (const Probe& probe : probes) {
        const Rgba got = frame.at(probe.x, probe.y);
        // The limit is inclusive: with a tolerance of 2, an expected 128 accepts 126 to 130. All
        // four channels have to pass, alpha included.
        const auto near = [&](std::uint8_t a, std::uint8_t b) { return std::abs(int(a) - int(b)) <= probe.tolerance; };
        if (near(got.r, probe.expected.r) && near(got.g, probe.expected.g) && near(got.b, probe.expected.b)
            && near(got.a, probe.expected.a))
            continue;
        failed = true;
        mismatches << "\n  at (" << probe.x << ", " << probe.y << "): expected " << probe.expected << " +-"
                   << probe.tolerance << ", got " << got;
    }
    if (!failed)
        return ::testing::AssertionSuccess();
    // Asked for only after a mismatch, so that passing checks use up no file numbers.
    const std::string path = failureImagePath();
    auto result = ::testing::AssertionFailure() << "pixel probes failed on a " << frame.width() << " x "
                                                << frame.height() << " frame:" << mismatches.str();
    // A frame that cannot be written only changes the message; the probes' failure is reported
    // either way.
    if (frame.writePng(path))
        result << "\n  frame written to " << path;
    else
        result << "\n  (could not write the frame to " << path << ")";
    return result;
}

::testing::AssertionResult pixelMatches(const Frame& frame, int x, int y, Rgba expected, int tolerance)
{
    return pixelsMatch(frame, { Probe { x, y, expected, tolerance } });
}

engine::HeadlessGLContext* sharedHeadlessContext()
{
    static std::unique_ptr<engine::HeadlessGLContext> context;
    static bool tried = false;
    if (!tried) {
        // Set before the attempt, so a failed start is not repeated and later calls return null.
        tried = true;
        auto made = std::make_unique<engine::HeadlessGLContext>();
        const engine::GLContextAttrs attrs { 8, 8, 8, 8, 24, 8, 0 };
        if (made->init(engine::HeadlessGLContext::DEFAULT_WIDTH, engine::HeadlessGLContext::DEFAULT_HEIGHT, attrs))
            context = std::move(made);
    }
    // Done on every call, since another context may have become current in the meantime.
    if (context && !context->makeCurrent())
        return nullptr;
    return context.get();
}

void HeadlessGLTest::SetUp()
{
    auto* context = sharedHeadlessContext();
    // A fatal failure in SetUp keeps the test body from running, so tests need no check of their
    // own.
    ASSERT_NE(context, nullptr) << "no headless EGL context (Mesa's surfaceless platform is needed)";
    // The window's framebuffer has to be bound first, or the clear below would go to whatever
    // target an earlier test left bound.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, context->getWidth(), context->getHeight());
    // glClear respects the scissor box, so a leftover one would leave old pixels outside it.
    glDisable(GL_SCISSOR_TEST);
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
}

int HeadlessGLTest::surfaceWidth() const
{
    // The shared context is created with these same constants, so the size matches without asking
    // the context.
    return engine::HeadlessGLContext::DEFAULT_WIDTH;
}

int HeadlessGLTest::surfaceHeight() const
{
    return engine::HeadlessGLContext::DEFAULT_HEIGHT;
}

Frame HeadlessGLTest::readFrame() const
{
    glFinish();
    return Frame::read(0, 0, surfaceWidth(), surfaceHeight());
}

} // namespace testsupport
