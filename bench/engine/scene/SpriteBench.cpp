// Sprite drawing costs per frame: 2,000 sprites visited and rendered from one texture and from
// eight (self-rendered, batched by the renderer where textures allow), and the same 2,000 from
// one texture through a sprite batch node; each frame also moves every sprite.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "bench/support/BenchGL.h"
#include "engine/core/CCAutoreleasePool.h"
#include "engine/core/CCConfiguration.h"
#include "engine/director/CCDirector.h"
#include "engine/platform/CCGLContextAttrs.h"
#include "engine/platform/linux/CCHeadlessGLContext.h"
#include "engine/renderer/CCRenderState.h"
#include "engine/renderer/CCRenderer.h"
#include "engine/renderer/CCTexture2D.h"
#include "engine/scene/CCSprite.h"
#include "engine/scene/CCSpriteBatchNode.h"

using namespace engine;

namespace {

constexpr int kSprites = 2000;

HeadlessGLContext* context()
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

void renderSprites(benchmark::State& state, int textureCount, bool batched) {
    if (context() == nullptr) {
        state.SkipWithError("no headless GL");
        return;
    }
    AutoreleasePool pool;
    std::vector<Texture2D*> textures = makeTextures(textureCount);
    Renderer* renderer = Director::getInstance()->getRenderer();
    Node* root = batched ? static_cast<Node*>(SpriteBatchNode::createWithTexture(textures[0], kSprites))
                         : Node::create();
    root->retain();
    std::vector<Sprite*> sprites;
    for (int i = 0; i < kSprites; ++i) {
        Sprite* s = Sprite::createWithTexture(textures[static_cast<size_t>(i) % textures.size()]);
        root->addChild(s);
        sprites.push_back(s);
    }
    float t = 0.0f;
    for (auto _ : state) {
        t = t > 10.0f ? 0.0f : t + 0.5f;
        place(sprites, t);
        root->visit(renderer, Mat4::IDENTITY, Node::FLAGS_TRANSFORM_DIRTY);
        renderer->render();
    }
    state.SetItemsProcessed(state.iterations() * kSprites);
    root->release();
    for (Texture2D* tex : textures) tex->release();
}

void BM_Render2000SpritesOneTexture(benchmark::State& state) { renderSprites(state, 1, false); }
void BM_Render2000SpritesEightTextures(benchmark::State& state) { renderSprites(state, 8, false); }
void BM_Render2000SpritesBatchNode(benchmark::State& state) { renderSprites(state, 1, true); }
BENCHMARK(BM_Render2000SpritesOneTexture);
BENCHMARK(BM_Render2000SpritesEightTextures);
BENCHMARK(BM_Render2000SpritesBatchNode);

}  // namespace
