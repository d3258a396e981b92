// The headless context and the pixel fixture everyone's drawing tests stand on.
#include "engine/platform/linux/CCHeadlessGLContext.h"
#include "tests/support/GLFixture.h"
#include "tests/support/TempDir.h"

#include <GLES2/gl2.h>
#include <gtest/gtest.h>
#include <png.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <utility>
#include <vector>

namespace {

using testsupport::Frame;
using testsupport::Probe;
using testsupport::Rgba;

// Checks that the headless GL context gives a surface of the requested size and format, that
// frames are read back with the right origin, and that contexts can come and go without disturbing
// one another. The fixture tests draw two colours with plain clears, read the frame into memory
// and probe single pixels; a probe that fails on purpose has to leave a PNG behind. Other tests
// create their own context, which takes over as the current one, and then fetch the shared context
// again. The last test watches the process's resident memory over a thousand swapped frames.
constexpr Rgba RED { 255, 0, 0, 255 };
constexpr Rgba BLUE { 0, 0, 255, 255 };

class HeadlessContextTest : public testsupport::HeadlessGLTest {
protected:
    // Left half (below y = 100) red, the rest blue: tells the frame's orientation apart.
    void drawQuadrants()
    {
        // glClear obeys the scissor box, so the whole surface is painted blue first and red then
        // lands in x 0 to 374, y 0 to 99.
        glClearColor(0, 0, 1, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        glEnable(GL_SCISSOR_TEST);
        glScissor(0, 0, surfaceWidth() / 2, 100);
        glClearColor(1, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        // The scissor test is context state; left on, it would clip whatever is cleared or drawn
        // next.
        glDisable(GL_SCISSOR_TEST);
    }
};

TEST_F(HeadlessContextTest, SurfaceHasTheRequestedSizeAndBuffers)
{
    EXPECT_EQ(surfaceWidth(), 750);
    EXPECT_EQ(surfaceHeight(), 1334);
    GLint bits[6] = {};
    glGetIntegerv(GL_RED_BITS, &bits[0]);
    glGetIntegerv(GL_GREEN_BITS, &bits[1]);
    glGetIntegerv(GL_BLUE_BITS, &bits[2]);
    glGetIntegerv(GL_ALPHA_BITS, &bits[3]);
    glGetIntegerv(GL_DEPTH_BITS, &bits[4]);
    glGetIntegerv(GL_STENCIL_BITS, &bits[5]);
    EXPECT_EQ(bits[0], 8);
    EXPECT_EQ(bits[1], 8);
    EXPECT_EQ(bits[2], 8);
    EXPECT_EQ(bits[3], 8);
    EXPECT_EQ(bits[4], 24);
    EXPECT_EQ(bits[5], 8);
    // glGetString returns null when no context is current, hence the assertion before a string is
    // built from it.
    const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    ASSERT_NE(version, nullptr);
    // rfind with position 0 can match at the start alone, so this is a prefix test.
    EXPECT_EQ(std::string(version).rfind("OpenGL ES", 0), 0u) << version;
}

TEST_F(HeadlessContextTest, ProbesUseLowerLeftOrigin)
{
    drawQuadrants();
    // The probes sit on both sides of the red area's edges: (374, 99) is its last pixel, (375, 0)
    // and (0, 100) are the first blue ones. (749, 1333) is the last pixel of the surface.
    const Frame frame = readFrame();
    EXPECT_TRUE(testsupport::pixelsMatch(frame,
        {
            Probe { 0, 0, RED },
            Probe { 374, 99, RED },
            Probe { 375, 0, BLUE },
            Probe { 0, 100, BLUE },
            Probe { 749, 1333, BLUE },
        }));
    // A read outside the frame yields a default Rgba, without touching memory beyond the pixels.
    EXPECT_EQ(frame.at(-1, 0), Rgba {});
    EXPECT_EQ(frame.at(750, 0), Rgba {});
}

TEST_F(HeadlessContextTest, FailedProbeWritesTheFrameUpright)
{
    testsupport::TempDir dir;
    // pixelsMatch writes its picture into the directory named here; the last argument replaces a
    // value that is already set.
    setenv("ZQ2_TEST_FAILURE_DIR", dir.path().c_str(), 1);
    drawQuadrants();
    const Frame frame = readFrame();
    const auto result = testsupport::pixelsMatch(frame, { Probe { 10, 10, BLUE, 10 }, Probe { 10, 500, BLUE } });
    // Unset before the first assertion, because a failing ASSERT returns at once and would leave
    // the variable set for later tests.
    unsetenv("ZQ2_TEST_FAILURE_DIR");
    ASSERT_FALSE(result);
    const std::string message = result.message();
    EXPECT_NE(message.find("at (10, 10)"), std::string::npos) << message;
    EXPECT_EQ(message.find("at (10, 500)"), std::string::npos) << "a matching probe is not a mismatch";

    std::vector<std::filesystem::path> written;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
        written.push_back(entry.path());
    // One failed check gives one picture, named after the running suite and test.
    ASSERT_EQ(written.size(), 1u);
    EXPECT_EQ(written[0].filename(), "HeadlessContextTest.FailedProbeWritesTheFrameUpright.png");
    EXPECT_NE(message.find(written[0].string()), std::string::npos);

    // libpng's simplified API wants the struct zeroed and its version filled in before the first
    // call.
    png_image image {};
    image.version = PNG_IMAGE_VERSION;
    ASSERT_TRUE(png_image_begin_read_from_file(&image, written[0].c_str()));
    // The format has to be chosen before the buffer is sized, since PNG_IMAGE_SIZE depends on it:
    // 750 x 1334 x 4 = 4,002,000 bytes.
    image.format = PNG_FORMAT_RGBA;
    std::vector<png_byte> pixels(PNG_IMAGE_SIZE(image));
    ASSERT_TRUE(png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr));
    ASSERT_EQ(image.width, 750u);
    ASSERT_EQ(image.height, 1334u);
    // The red band is at the bottom of the picture, as it was on screen.
    const auto pixel = [&](unsigned x, unsigned y) {
        const png_byte* p = &pixels[(y * image.width + x) * 4];
        return Rgba { p[0], p[1], p[2], p[3] };
    };
    // PNG rows run from the top and GL rows from the bottom, so GL row 0 is picture row 1333.
    EXPECT_EQ(pixel(10, 1333), RED);
    EXPECT_EQ(pixel(10, 0), BLUE);
}

TEST(HeadlessGLContext, RejectsAnEmptySurface)
{
    engine::HeadlessGLContext context;
    // The height is valid, so a width of zero is enough for init to refuse, and the context must
    // not report itself usable afterwards.
    EXPECT_FALSE(context.init(0, 100, engine::GLContextAttrs { 8, 8, 8, 8, 24, 8, 0 }));
    EXPECT_FALSE(context.isReady());
    EXPECT_FALSE(context.makeCurrent());
}

TEST(HeadlessGLContext, TwoContextsDrawIndependently)
{
    auto small = std::make_unique<engine::HeadlessGLContext>();
    // init leaves the new context current: the GL calls below reach its 64 x 32 surface without a
    // call to makeCurrent.
    ASSERT_TRUE(small->init(64, 32, engine::GLContextAttrs { 8, 8, 8, 8, 24, 8, 0 }));
    glClearColor(0, 1, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    EXPECT_TRUE(testsupport::pixelMatches(Frame::readSurface(), 63, 31, Rgba { 0, 255, 0, 255 }));
    EXPECT_EQ(Frame::readSurface().width(), 64);

    // The shared context keeps working after the other one (and its use of the display) is gone.
    small.reset();
    // The current context has just been destroyed. After this call GL commands go to the shared
    // 750-pixel-wide surface again, so it must come before the clear.
    ASSERT_NE(testsupport::sharedHeadlessContext(), nullptr);
    glClearColor(1, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    const Frame frame = Frame::readSurface();
    EXPECT_EQ(frame.width(), 750);
    EXPECT_TRUE(testsupport::pixelMatches(frame, 1, 1, RED));
}

} // namespace

namespace {

// The second number in statm is the resident set in pages, counted here as 4 KB each, so 1000
// pages give 4000. Returns -1 if the file cannot be opened or parsed, which the caller takes as a
// reason to skip.
long residentKilobytes()
{
    std::FILE* f = std::fopen("/proc/self/statm", "r");
    if (f == nullptr)
        return -1;
    long pages = 0;
    long resident = 0;
    const int read = std::fscanf(f, "%ld %ld", &pages, &resident);
    std::fclose(f);
    return read == 2 ? resident * 4 : -1;
}

// Builds a program that stretches a texture over the clip-space square: position -1 becomes
// texture coordinate 0, and 1 becomes 1. The caller owns the program and must delete it while its
// context is current.
GLuint texturedProgram()
{
    const char* vertex = "attribute vec4 a_position; varying vec2 v_uv;"
                         "void main() { v_uv = a_position.xy * 0.5 + 0.5; gl_Position = a_position; }";
    const char* fragment = "precision mediump float; uniform sampler2D u_texture; varying vec2 v_uv;"
                           "void main() { gl_FragColor = texture2D(u_texture, v_uv); }";
    const GLuint program = glCreateProgram();
    const std::pair<GLenum, const char*> stages[] = { { GL_VERTEX_SHADER, vertex }, { GL_FRAGMENT_SHADER, fragment } };
    for (const auto& [type, source] : stages) {
        const GLuint shader = glCreateShader(type);
        glShaderSource(shader, 1, &source, nullptr);
        glCompileShader(shader);
        glAttachShader(program, shader);
        // An attached shader is just marked for deletion here and goes away with the program.
        glDeleteShader(shader);
    }
    // Attribute locations take effect at link time, so this must come before glLinkProgram. The
    // test relies on location 0.
    glBindAttribLocation(program, 0, "a_position");
    glLinkProgram(program);
    return program;
}

} // namespace

// A headless run keeps nothing from one frame to the next: a thousand frames, each drawing a
// picture made for it and dropped after it (as a label whose text changes does), leave the
// resident memory where it stood after the first frames.
TEST(HeadlessGLContext, FramesKeepNothingOnceSwapped)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the address sanitizer holds freed memory back, so resident memory says nothing here";
#endif
    if (residentKilobytes() < 0)
        GTEST_SKIP() << "no /proc/self/statm";
    auto context = std::make_unique<engine::HeadlessGLContext>();
    ASSERT_TRUE(context->init(64, 64, engine::GLContextAttrs { 8, 8, 8, 8, 24, 8, 0 }));
    const GLuint program = texturedProgram();
    glUseProgram(program);
    std::vector<unsigned char> pixels(64 * 64 * 4, 0);
    // Four corners of a triangle strip, x, y, z, w each. GL reads this array from client memory at
    // every draw, so it has to outlive the loop.
    const float quad[] = { -1, -1, 0, 1, 1, -1, 0, 1, -1, 1, 0, 1, 1, 1, 0, 1 };
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 4, GL_FLOAT, GL_FALSE, 0, quad);

    long settled = 0;
    for (int frame = 0; frame < 1000; ++frame) {
        glClearColor(0, 0, 1, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
        // Changes one byte per frame, so the uploaded picture differs from the one before it.
        pixels[static_cast<std::size_t>(frame) % pixels.size()] = static_cast<unsigned char>(frame);
        GLuint texture = 0;
        glGenTextures(1, &texture);
        glBindTexture(GL_TEXTURE_2D, texture);
        // The default minification filter needs mipmaps; without this line the single-level
        // texture would be incomplete and could not be sampled properly.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 64, 64, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
        glDeleteTextures(1, &texture);
        context->swapBuffers();
        // The baseline is taken after 21 frames, when one-time allocations for the program and the
        // first draws are in place.
        if (frame == 20)
            settled = residentKilobytes();
    }
    // One 64 x 64 RGBA picture is 16 KB, so keeping the textures of the 979 frames since the
    // baseline would alone add about 15 MB, well over the 4 MB allowed.
    const long after = residentKilobytes();
    // Kept frames grow by tens of megabytes within the run; finished ones leave nothing behind.
    EXPECT_LT(after - settled, 4 * 1024) << "resident " << settled << " KB after 20 frames, " << after
                                         << " KB after 1000";
    // Deleted before the context goes, since GL names can be freed only while their context is
    // current.
    glDeleteProgram(program);
    context.reset();
    // Fetches the shared context again so that tests running later do not draw without a current
    // one.
    ASSERT_NE(testsupport::sharedHeadlessContext(), nullptr);
}
