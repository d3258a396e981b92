// Sprite drawing costs per frame: 2,000 sprites visited and rendered from one texture and from
// eight (self-rendered, batched by the renderer where textures allow), and the same 2,000 from
// one texture through a sprite batch node; each frame also moves every sprite.
// The eight-texture case is also run against a hand-written GLES 2 loop making the same draw calls (the
// same quads, a texture bind and a draw per sprite) frame by frame beside it, and reports the
// sprites' time over the loop's as its "ratio" counter.
#include <benchmark/benchmark.h>

#include <GLES2/gl2.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

#include "bench/support/BenchGL.h"
#include "engine/core/CCAutoreleasePool.h"
#include "engine/core/CCConfiguration.h"
#include "engine/director/CCDirector.h"
#include "engine/platform/CCGLContextAttrs.h"
#include "engine/platform/linux/CCHeadlessGLContext.h"
#include "engine/renderer/CCGLProgram.h"
#include "engine/renderer/CCGLProgramCache.h"
#include "engine/renderer/CCGLStateCache.h"
#include "engine/renderer/CCRenderState.h"
#include "engine/renderer/CCRenderer.h"
#include "engine/renderer/CCTexture2D.h"
#include "engine/scene/CCSprite.h"
#include "engine/scene/CCSpriteBatchNode.h"

using namespace engine;

namespace {

constexpr int kSprites = 2000;

HeadlessGLContext* spriteContext()
{
    static bool projected = false;
    HeadlessGLContext* ctx = benchsupport::headlessContext(512, 512);
    if (ctx && !projected) {
        projected = true;
        Mat4 ortho;
        Mat4::createOrthographic(0, 512, 0, 512, -1024, 1024, &ortho);
        Director::getInstance()->loadMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_PROJECTION, ortho);
        Director::getInstance()->getRenderer()->initGLView();
    }
    return ctx;
}

std::vector<Texture2D*> makeTextures(int count) {
    std::vector<Texture2D*> textures;
    for (int i = 0; i < count; ++i) {
        std::vector<unsigned char> rgba(16 * 16 * 4, static_cast<unsigned char>(40 + i * 25));
        auto* t = new Texture2D();
        if (!t->initWithData(rgba.data(), static_cast<int64_t>(rgba.size()), PixelFormat::RGBA8888, 16, 16,
                             Size(16, 16))) {
            t->release();
            continue;
        }
        textures.push_back(t);
    }
    return textures;
}

void place(std::vector<Sprite*>& sprites, float t) {
    for (size_t i = 0; i < sprites.size(); ++i) {
        sprites[i]->setPosition(static_cast<float>(i % 50) * 10.0f + t, static_cast<float>(i / 50) * 12.0f);
    }
}

// kSprites sprites under one root, textures taken in turn.
class SpriteScene {
public:
    SpriteScene(const std::vector<Texture2D*>& textures, bool batched)
        : _renderer(Director::getInstance()->getRenderer())
    {
        _root = batched ? static_cast<Node*>(SpriteBatchNode::createWithTexture(textures[0], kSprites)) : Node::create();
        _root->retain();
        for (int i = 0; i < kSprites; ++i) {
            Sprite* s = Sprite::createWithTexture(textures[static_cast<size_t>(i) % textures.size()]);
            _root->addChild(s);
            _sprites.push_back(s);
        }
    }
    ~SpriteScene() { _root->release(); }
    SpriteScene(const SpriteScene&) = delete;
    SpriteScene& operator=(const SpriteScene&) = delete;

    void frame(float t)
    {
        place(_sprites, t);
        _root->visit(_renderer, Mat4::IDENTITY, Node::FLAGS_TRANSFORM_DIRTY);
        _renderer->render();
    }

private:
    Renderer* _renderer;
    Node* _root = nullptr;
    std::vector<Sprite*> _sprites;
};

// The same sprites drawn by hand: their quads placed as the sprites are, one upload, then a
// texture bind and a draw per sprite, as the renderer must when neighbours differ in texture.
class HandWrittenSprites {
public:
    explicit HandWrittenSprites(const std::vector<Texture2D*>& textures)
        : _textures(textures)
        , _quads(kSprites)
        , _program(GLProgramCache::getInstance()->getGLProgram(GLProgram::SHADER_NAME_POSITION_TEXTURE_COLOR_NO_MVP))
    {
        std::vector<GLushort> indices(static_cast<size_t>(kSprites) * 6);
        for (int i = 0; i < kSprites; ++i) {
            const auto base = static_cast<GLushort>(i * 4);
            const GLushort pattern[6] = {base, static_cast<GLushort>(base + 1), static_cast<GLushort>(base + 2),
                                         static_cast<GLushort>(base + 3), static_cast<GLushort>(base + 2),
                                         static_cast<GLushort>(base + 1)};
            std::copy(pattern, pattern + 6, indices.begin() + i * 6);
        }
        glGenBuffers(2, _buffers);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _buffers[1]);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * 2), indices.data(),
                     GL_STATIC_DRAW);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    }
    ~HandWrittenSprites()
    {
        glDeleteBuffers(2, _buffers);
        GL::invalidateStateCache();
    }
    HandWrittenSprites(const HandWrittenSprites&) = delete;
    HandWrittenSprites& operator=(const HandWrittenSprites&) = delete;

    void frame(float t)
    {
        for (int i = 0; i < kSprites; ++i) {
            const float x = static_cast<float>(i % 50) * 10.0f + t - 8.0f;
            const float y = static_cast<float>(i / 50) * 12.0f - 8.0f;
            auto& q = _quads[static_cast<size_t>(i)];
            q.bl.vertices = Vec3(x, y, 0);
            q.br.vertices = Vec3(x + 16, y, 0);
            q.tl.vertices = Vec3(x, y + 16, 0);
            q.tr.vertices = Vec3(x + 16, y + 16, 0);
            q.tl.colors = q.bl.colors = q.tr.colors = q.br.colors = Color4B(255, 255, 255, 255);
            q.tl.texCoords = Tex2F(0, 0);
            q.bl.texCoords = Tex2F(0, 1);
            q.tr.texCoords = Tex2F(1, 0);
            q.br.texCoords = Tex2F(1, 1);
        }
        // Behind the state cache's back, so it must forget what it knew before the renderer runs again.
        GL::invalidateStateCache();
        GL::bindVAO(0);
        _program->use();
        _program->setUniformsForBuiltins(Mat4::IDENTITY);
        glActiveTexture(GL_TEXTURE0);
        glEnable(GL_BLEND);
        glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _buffers[1]);
        glBindBuffer(GL_ARRAY_BUFFER, _buffers[0]);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_quads.size() * sizeof(V3F_C4B_T2F_Quad)), _quads.data(),
                     GL_DYNAMIC_DRAW);
        for (int i = 0; i < 3; ++i) glEnableVertexAttribArray(static_cast<GLuint>(i));
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 24, reinterpret_cast<void*>(0));
        glVertexAttribPointer(1, 4, GL_UNSIGNED_BYTE, GL_TRUE, 24, reinterpret_cast<void*>(12));
        glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, 24, reinterpret_cast<void*>(16));
        for (int i = 0; i < kSprites; ++i) {
            glBindTexture(GL_TEXTURE_2D, _textures[static_cast<size_t>(i) % _textures.size()]->getName());
            glDrawElements(GL_TRIANGLES, 6, GL_UNSIGNED_SHORT,
                           reinterpret_cast<void*>(static_cast<uintptr_t>(i) * 6 * sizeof(GLushort)));
        }
        for (int i = 0; i < 3; ++i) glDisableVertexAttribArray(static_cast<GLuint>(i));
        glBindBuffer(GL_ARRAY_BUFFER, 0);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
        GL::invalidateStateCache();
    }

private:
    std::vector<Texture2D*> _textures;
    std::vector<V3F_C4B_T2F_Quad> _quads;
    GLProgram* _program;
    GLuint _buffers[2] = {};
};

void renderSprites(benchmark::State& state, int textureCount, bool batched) {
    if (spriteContext() == nullptr) {
        state.SkipWithError("no headless GL");
        return;
    }
    AutoreleasePool pool;
    std::vector<Texture2D*> textures = makeTextures(textureCount);
    {
        SpriteScene scene(textures, batched);
        float t = 0.0f;
        for (auto _ : state) {
            t = t > 10.0f ? 0.0f : t + 0.5f;
            scene.frame(t);
        }
    }
    state.SetItemsProcessed(state.iterations() * kSprites);
    for (Texture2D* tex : textures) tex->release();
}

// Both frame by frame, alternating, each finished on the GPU before its time is taken.
void renderSpritesAgainstHandWritten(benchmark::State& state, int textureCount)
{
    if (spriteContext() == nullptr) {
        state.SkipWithError("no headless GL");
        return;
    }
    AutoreleasePool pool;
    std::vector<Texture2D*> textures = makeTextures(textureCount);
    {
        SpriteScene scene(textures, false);
        HandWrittenSprites hand(textures);
        using Steady = std::chrono::steady_clock;
        Steady::duration sceneTime{}, handTime{};
        // One untimed frame each first: a first draw may wait on shader variants being built or
        // read from the driver's disk cache, seconds on a busy disk, and that is not drawing.
        scene.frame(0.0f);
        hand.frame(0.0f);
        glFinish();
        float t = 0.0f;
        for (auto _ : state) {
            t = t > 10.0f ? 0.0f : t + 0.5f;
            const auto t0 = Steady::now();
            scene.frame(t);
            glFinish();
            const auto t1 = Steady::now();
            hand.frame(t);
            glFinish();
            const auto t2 = Steady::now();
            sceneTime += t1 - t0;
            handTime += t2 - t1;
        }
        if (handTime.count() > 0)
            state.counters["ratio"] = static_cast<double>(sceneTime.count()) / static_cast<double>(handTime.count());
    }
    state.SetItemsProcessed(state.iterations() * kSprites);
    for (Texture2D* tex : textures) tex->release();
}

void BM_Render2000SpritesOneTexture(benchmark::State& state) { renderSprites(state, 1, false); }
void BM_Render2000SpritesEightTextures(benchmark::State& state) { renderSprites(state, 8, false); }
void BM_Render2000SpritesBatchNode(benchmark::State& state) { renderSprites(state, 1, true); }
BENCHMARK(BM_Render2000SpritesOneTexture);
BENCHMARK(BM_Render2000SpritesEightTextures);
BENCHMARK(BM_Render2000SpritesBatchNode);

void BM_Render2000SpritesEightTexturesOverHandWrittenRatio(benchmark::State& state)
{
    renderSpritesAgainstHandWritten(state, 8);
}
BENCHMARK(BM_Render2000SpritesEightTexturesOverHandWrittenRatio)->Unit(benchmark::kMillisecond);

}  // namespace
