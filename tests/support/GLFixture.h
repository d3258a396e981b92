// Headless GL for tests: a shared pbuffer context, frame read-back, tolerant pixel probes at
// chosen points, and a PNG of the frame written whenever a probe fails.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <iosfwd>
#include <string>
#include <vector>

namespace engine {
class HeadlessGLContext;
}

namespace testsupport {

struct Rgba {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t a = 0;

    bool operator==(const Rgba&) const = default;
};
std::ostream& operator<<(std::ostream& out, const Rgba& colour);

// A copy of pixels of the current GL read framebuffer. Rows are kept bottom-up as GL reads
// them, so at(x, y) takes GL window coordinates: origin at the lower left, as the engine's.
class Frame {
public:
    Frame() = default;

    // The rectangle (x, y, width, height) of the current read framebuffer.
    static Frame read(int x, int y, int width, int height);
    // The whole current EGL draw surface (what the running GL view draws into).
    static Frame readSurface();

    int width() const { return _width; }
    int height() const { return _height; }
    bool empty() const { return _pixels.empty(); }
    // Transparent black outside the frame.
    Rgba at(int x, int y) const;
    const std::vector<std::uint8_t>& rgba() const { return _pixels; }

    // An 8-bit RGBA PNG, top row first (so it looks as it did on screen).
    bool writePng(const std::string& path) const;

private:
    int _width = 0;
    int _height = 0;
    std::vector<std::uint8_t> _pixels;
};

// One point to check, in frame pixels (origin lower left), and the colour expected there;
// each channel may differ by up to the tolerance.
struct Probe {
    int x = 0;
    int y = 0;
    Rgba expected;
    int tolerance = 2;
};

// Success when every probe matches. On failure the frame is written as a PNG named after the
// running test (see failureImagePath) and the message lists each mismatch and the file.
::testing::AssertionResult pixelsMatch(const Frame& frame, std::initializer_list<Probe> probes);
::testing::AssertionResult pixelMatches(const Frame& frame, int x, int y, Rgba expected, int tolerance = 2);

// Where the next failure image of the running test goes: $ZQ2_TEST_FAILURE_DIR, else
// build/test-failures, file "<Suite>.<Test>.png" (a counter is added for later images).
std::string failureImagePath();

// The process-wide headless context, made on first use (750 x 1334, RGBA8, depth 24, stencil 8)
// and made current by every call. Null, with a log line, when EGL cannot give one.
engine::HeadlessGLContext* sharedHeadlessContext();

// Fixture for tests that draw: the shared headless context is current for each test, with the
// viewport over the whole surface and the frame cleared to transparent black.
class HeadlessGLTest : public ::testing::Test {
protected:
    void SetUp() override;

    int surfaceWidth() const;
    int surfaceHeight() const;
    // The whole surface after glFinish.
    Frame readFrame() const;
};

} // namespace testsupport
