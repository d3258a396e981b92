// Renderer throughput: N textured quads through the renderer's batching against a minimal
// hand-written GLES 2 loop drawing the same quads from one buffer; and decoding a large PNG.
// The ratio benchmark runs both quad loops and reports the renderer's time over the hand-written
// one as its "ratio" counter.
#include <benchmark/benchmark.h>

#include <GLES2/gl2.h>
#include <png.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

#include "bench/support/BenchGL.h"
#include "engine/core/CCConfiguration.h"
#include "engine/director/CCDirector.h"
#include "engine/platform/CCGLContextAttrs.h"
#include "engine/platform/linux/CCHeadlessGLContext.h"
#include "engine/renderer/CCGLProgram.h"
#include "engine/renderer/CCGLProgramCache.h"
#include "engine/renderer/CCGLProgramState.h"
#include "engine/renderer/CCGLStateCache.h"
#include "engine/renderer/CCImage.h"
#include "engine/renderer/CCRenderCommand.h"
#include "engine/renderer/CCRenderState.h"
#include "engine/renderer/CCRenderer.h"
#include "engine/renderer/CCTexture2D.h"

using namespace engine;

namespace {

// Two loops draw the same generated quads with the same program, a shared one-pixel texture and
// premultiplied blending: one sends a command per quad through a renderer of its own, the other
// uploads all quads and draws them in large chunks. They are timed separately and also in
// alternation for the ratio. Every GL benchmark gets the context before building a loop, since the
// constructors need it current, and every frame ends in glFinish so that GPU work is counted. The
// PNG benchmark needs no context: it encodes an image in memory once and then times decoding
// alone.
HeadlessGLContext* quadContext() { return benchsupport::headlessContext(256, 256); }

// Builds n white quads of 8 by 8 whose origins step by one unit, 200 to a row, so neighbours
// overlap heavily. Quad 450 has its origin at (50, 2); positions repeat after 40,000 quads.
struct Quads {
    std::vector<V3F_C4B_T2F_Quad> quads;
    explicit Quads(int n)
        : quads(static_cast<size_t>(n))
    {
        for (int i = 0; i < n; ++i) {
            const float x = static_cast<float>(i % 200), y = static_cast<float>((i / 200) % 200);
            auto& q = quads[static_cast<size_t>(i)];
            q.tl.vertices = Vec3(x, y + 8, 0);
            q.bl.vertices = Vec3(x, y, 0);
            q.tr.vertices = Vec3(x + 8, y + 8, 0);
            q.br.vertices = Vec3(x + 8, y, 0);
            q.tl.colors = q.bl.colors = q.tr.colors = q.br.colors = Color4B(255, 255, 255, 255);
            // The texture's v runs downwards, 0 at the top corners and 1 at the bottom ones.
            q.tl.texCoords = Tex2F(0, 0);
            q.bl.texCoords = Tex2F(0, 1);
            q.tr.texCoords = Tex2F(1, 0);
            q.br.texCoords = Tex2F(1, 1);
        }
    }
};

// Created on the first call, which needs a current context, and then kept for the whole process so
// that both loops bind the same texture.
Texture2D* whiteTexture()
{
    static Texture2D* texture = [] {
        auto* t = new Texture2D();
        const unsigned char pixel[4] = {255, 255, 255, 255};
        (void)t->initWithData(pixel, 4, PixelFormat::RGBA8888, 1, 1, Size(1, 1));
        return t;
    }();
    return texture;
}

// N quads as N commands through the renderer's batching.
class RendererLoop {
public:
    explicit RendererLoop(int n)
        : _quads(n)
        , _commands(static_cast<size_t>(n))
        , _renderer(std::make_unique<Renderer>())
        , _programState(
              GLProgramState::getOrCreateWithGLProgramName(GLProgram::SHADER_NAME_POSITION_TEXTURE_COLOR_NO_MVP))
    {
        _renderer->initGLView();
    }

    void frame()
    {
        // All commands agree in texture, program state, blend function and transform, so nothing
        // forces a batch to break. Each one points at its quad in _quads, which must stay in place
        // until render() returns.
        for (size_t i = 0; i < _commands.size(); ++i) {
            _commands[i].init(0, whiteTexture(), _programState, BlendFunc::ALPHA_PREMULTIPLIED, &_quads.quads[i], 1,
                              Mat4::IDENTITY, 0);
            _renderer->addCommand(&_commands[i]);
        }
        _renderer->render();
        glFinish();
    }

private:
    Quads _quads;
    std::vector<QuadCommand> _commands;
    std::unique_ptr<Renderer> _renderer;
    GLProgramState* _programState;
};

// The same quads in one buffer, one program, one draw per 16,384 quads (16-bit indices).
class HandWrittenLoop {
public:
    explicit HandWrittenLoop(int n)
        : _n(n)
        , _quads(n)
    {
        // 16,384 quads of 4 vertices are 65,536 vertices, so the highest index is 16383 * 4 + 3 =
        // 65535, the largest a GLushort can hold. A bigger chunk would wrap round.
        std::vector<GLushort> indices(static_cast<size_t>(16384) * 6);
        for (int i = 0; i < 16384; ++i) {
            const GLushort base = static_cast<GLushort>(i * 4);
            // Two triangles over the quad's four consecutive vertices, 0-1-2 and 3-2-1. Quad 2
            // starts at vertex 8 and gets 8, 9, 10, 11, 10, 9.
            const GLushort pattern[6] = {base, static_cast<GLushort>(base + 1), static_cast<GLushort>(base + 2),
                                         static_cast<GLushort>(base + 3), static_cast<GLushort>(base + 2),
                                         static_cast<GLushort>(base + 1)};
            std::copy(pattern, pattern + 6, indices.begin() + i * 6);
        }
        glGenBuffers(2, _buffers);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _buffers[1]);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * 2), indices.data(),
                     GL_STATIC_DRAW);
        _program = GLProgramCache::getInstance()->getGLProgram(GLProgram::SHADER_NAME_POSITION_TEXTURE_COLOR_NO_MVP);
    }

    ~HandWrittenLoop()
    {
        glBindBuffer(GL_ARRAY_BUFFER, 0);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
        glDeleteBuffers(2, _buffers);
        // GL may hand out the deleted buffer names again, so the cache must not go on believing
        // they are bound.
        GL::invalidateStateCache();
    }

    // The destructor deletes the GL buffers, so a copy would delete them twice.
    HandWrittenLoop(const HandWrittenLoop&) = delete;
    HandWrittenLoop& operator=(const HandWrittenLoop&) = delete;

    void frame()
    {
        // Behind the state cache's back, so it must forget what it knew before the renderer runs again.
        GL::invalidateStateCache();
        GL::bindVAO(0);
        glUseProgram(_program->getProgram());
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, whiteTexture()->getName());
        glEnable(GL_BLEND);
        glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _buffers[1]);
        glBindBuffer(GL_ARRAY_BUFFER, _buffers[0]);
        // The whole quad array is uploaded again every frame, so the upload is part of the
        // measured time.
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_quads.quads.size() * sizeof(V3F_C4B_T2F_Quad)),
                     _quads.quads.data(), GL_DYNAMIC_DRAW);
        for (int i = 0; i < 3; ++i) glEnableVertexAttribArray(static_cast<GLuint>(i));
        // GLES 2 has no base-vertex draw, so each chunk reuses the same indices and moves the
        // attribute pointers instead. With 20,000 quads the second pass starts at quad 16,384 and
        // draws the remaining 3,616; the registered sizes fit in one pass.
        for (int start = 0; start < _n; start += 16384) {
            const GLintptr offset = static_cast<GLintptr>(start) * static_cast<GLintptr>(sizeof(V3F_C4B_T2F_Quad));
            // A vertex takes 24 bytes: three floats of position at 0, four colour bytes at 12, two
            // floats of texture coordinate at 16. The colour bytes are normalised, so 255 reaches
            // the shader as 1.0.
            glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 24, reinterpret_cast<void*>(offset));
            glVertexAttribPointer(1, 4, GL_UNSIGNED_BYTE, GL_TRUE, 24, reinterpret_cast<void*>(offset + 12));
            glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, 24, reinterpret_cast<void*>(offset + 16));
            glDrawElements(GL_TRIANGLES, std::min(16384, _n - start) * 6, GL_UNSIGNED_SHORT, nullptr);
        }
        glFinish();
        for (int i = 0; i < 3; ++i) glDisableVertexAttribArray(static_cast<GLuint>(i));
        // The calls above went straight to GL, so the cache is cleared again for whoever draws
        // next.
        GL::invalidateStateCache();
    }

private:
    int _n;
    Quads _quads;
    GLuint _buffers[2] = {};
    GLProgram* _program = nullptr;
};

void BM_RendererQuads(benchmark::State& state)
{
    if (!quadContext()) {
        state.SkipWithError("no headless GL context");
        return;
    }
    // Built outside the timed loop, so allocation and program lookup are not measured.
    RendererLoop loop(static_cast<int>(state.range(0)));
    for (auto _ : state) loop.frame();
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_HandWrittenQuads(benchmark::State& state)
{
    if (!quadContext()) {
        state.SkipWithError("no headless GL context");
        return;
    }
    HandWrittenLoop loop(static_cast<int>(state.range(0)));
    for (auto _ : state) loop.frame();
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// Both loops frame by frame, alternating, so they share the machine's conditions; the
// "ratio" counter is the renderer's time over the hand-written loop's time.
void BM_RendererOverHandWrittenRatio(benchmark::State& state)
{
    if (!quadContext()) {
        state.SkipWithError("no headless GL context");
        return;
    }
    const int n = static_cast<int>(state.range(0));
    RendererLoop renderer(n);
    HandWrittenLoop hand(n);
    using Steady = std::chrono::steady_clock;
    Steady::duration rendererTime{}, handTime{};
    // One untimed frame each first, so that neither pays the driver's first-draw setup.
    renderer.frame();
    hand.frame();
    for (auto _ : state) {
        const auto t0 = Steady::now();
        renderer.frame();
        const auto t1 = Steady::now();
        hand.frame();
        const auto t2 = Steady::now();
        rendererTime += t1 - t0;
        handTime += t2 - t1;
    }
    // Guards the division; without any measured time the counter is simply left out.
    if (handTime.count() > 0)
        state.counters["ratio"] =
            static_cast<double>(rendererTime.count()) / static_cast<double>(handTime.count());
    state.SetItemsProcessed(state.iterations() * n);
}

BENCHMARK(BM_RendererQuads)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HandWrittenQuads)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RendererOverHandWrittenRatio)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// libpng calls this with each piece of output; the pointer registered in bigPng() is the vector to
// append to.
void writeBytes(png_structp png, png_bytep data, png_size_t length)
{
    auto* out = static_cast<std::vector<unsigned char>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

// Passed explicitly because a null flush callback makes libpng fall back to its default, which
// treats the I/O pointer as a FILE.
void flushNothing(png_structp) {}

// Encodes a 2048 by 2048 RGBA image into memory. libpng fixes the order: header, info, every row
// from top to bottom, then the end.
std::vector<unsigned char> bigPng()
{
    const int size = 2048;
    std::vector<unsigned char> out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_set_write_fn(png, &out, writeBytes, flushNothing);
    png_set_IHDR(png, info, size, size, 8, PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    std::vector<unsigned char> row(static_cast<size_t>(size) * 4);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // The casts keep the low 8 bits, so the channels repeat every 256 pixels. Pixel (300,
            // 5) becomes 44, 5, 41, 49.
            row[static_cast<size_t>(x) * 4 + 0] = static_cast<unsigned char>(x);
            row[static_cast<size_t>(x) * 4 + 1] = static_cast<unsigned char>(y);
            row[static_cast<size_t>(x) * 4 + 2] = static_cast<unsigned char>(x ^ y);
            row[static_cast<size_t>(x) * 4 + 3] = static_cast<unsigned char>(x + y);
        }
        // The row is consumed during the call, so one buffer serves all rows.
        png_write_row(png, row.data());
    }
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return out;
}

void BM_DecodePng2048(benchmark::State& state)
{
    // Static, so the slow encoding happens once, before timing starts, however often the benchmark
    // is entered.
    static const std::vector<unsigned char> file = bigPng();
    for (auto _ : state) {
        auto* image = new Image();
        benchmark::DoNotOptimize(image->initWithImageData(file.data(), static_cast<int64_t>(file.size())));
        // Drops the reference from new, so freeing the decoded pixels is timed as well.
        image->release();
    }
    // Counts decoded bytes, 16,777,216 per iteration, not the size of the compressed file.
    state.SetBytesProcessed(state.iterations() * 2048 * 2048 * 4);
}

BENCHMARK(BM_DecodePng2048)->Unit(benchmark::kMillisecond);

} // namespace
