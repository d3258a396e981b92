// A headless GL fixture with the engine's GL defaults: configuration probed, render state and
// state cache reset, an orthographic projection over the surface in pixels, and a renderer.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/CCAutoreleasePool.h"
#include "engine/core/CCConfiguration.h"
#include "engine/director/CCDirector.h"
#include "engine/math/CCMat4.h"
#include "engine/math/CCTypes.h"
#include "engine/platform/linux/CCGLViewHeadless.h"
#include "engine/renderer/CCGLProgram.h"
#include "engine/renderer/CCGLProgramCache.h"
#include "engine/renderer/CCGLProgramState.h"
#include "engine/renderer/CCGLStateCache.h"
#include "engine/renderer/CCRenderCommand.h"
#include "engine/renderer/CCRenderState.h"
#include "engine/renderer/CCRenderer.h"
#include "engine/renderer/CCTexture2D.h"
#include "tests/support/GLFixture.h"

namespace rendertest {

// A program state of the flat-colour program, drawing in the given colour; its attributes are
// left unset.
inline engine::GLProgramState* flat(const engine::Vec4& colour)
{
    auto* state = engine::GLProgramState::create(
        engine::GLProgramCache::getInstance()->getGLProgram(engine::GLProgram::SHADER_NAME_POSITION_U_COLOR));
    state->setUniformVec4("u_color", colour);
    state->setUniformFloat("u_pointSize", 1.0f);
    return state;
}

class RendererGLTest : public testsupport::HeadlessGLTest {
protected:
    void SetUp() override
    {
        HeadlessGLTest::SetUp();
        if (HasFatalFailure()) return;
        engine::Configuration::getInstance()->gatherGPUInfo();
        engine::RenderState::initialize();
        director = engine::Director::getInstance();
        // Put back in TearDown: the state cache reset below also resets the director's matrix
        // stacks, and later tests in the same process convert touches through them.
        savedProjection = director->getMatrix(engine::MATRIX_STACK_TYPE::MATRIX_STACK_PROJECTION);
        savedModelView = director->getMatrix(engine::MATRIX_STACK_TYPE::MATRIX_STACK_MODELVIEW);
        matricesSaved = true;
        // Start every test from GL's defaults for what the state cache tracks.
        engine::GL::bindVAO(0);
        engine::GL::invalidateStateCache();
        glBindBuffer(GL_ARRAY_BUFFER, 0);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
        for (GLuint i = 0; i < 16; ++i) glDisableVertexAttribArray(i);
        glUseProgram(0);
        engine::Mat4 ortho;
        engine::Mat4::createOrthographic(0, static_cast<float>(surfaceWidth()), 0, static_cast<float>(surfaceHeight()),
                                         -1024, 1024, &ortho);
        director->loadMatrix(engine::MATRIX_STACK_TYPE::MATRIX_STACK_PROJECTION, ortho);
        director->loadIdentityMatrix(engine::MATRIX_STACK_TYPE::MATRIX_STACK_MODELVIEW);
        renderer = std::make_unique<engine::Renderer>();
        renderer->initGLView();
    }

    void TearDown() override
    {
        // What a test made autoreleased goes while its GL context and renderer still stand.
        engine::PoolManager::getInstance()->getCurrentPool()->clear();
        renderer.reset();
        for (auto* t : textures) t->release();
        textures.clear();
        if (matricesSaved) {
            director->loadMatrix(engine::MATRIX_STACK_TYPE::MATRIX_STACK_PROJECTION, savedProjection);
            director->loadMatrix(engine::MATRIX_STACK_TYPE::MATRIX_STACK_MODELVIEW, savedModelView);
            matricesSaved = false;
        }
    }

    // A nearest-filtered RGBA8888 texture from w x h pixels, first row shown at the top (as images).
    engine::Texture2D* texture(int w, int h, const std::vector<unsigned char>& rgba)
    {
        auto* t = new engine::Texture2D();
        t->setAliasTexParameters();
        EXPECT_TRUE(t->initWithData(rgba.data(), static_cast<int64_t>(rgba.size()), engine::PixelFormat::RGBA8888, w, h,
                                    engine::Size(static_cast<float>(w), static_cast<float>(h))));
        textures.push_back(t);
        return t;
    }

    engine::Texture2D* solid(unsigned char r, unsigned char g, unsigned char b, unsigned char a = 255)
    {
        return texture(1, 1, {r, g, b, a});
    }

    static engine::GLProgramState* spriteState()
    {
        return engine::GLProgramState::getOrCreateWithGLProgramName(
            engine::GLProgram::SHADER_NAME_POSITION_TEXTURE_COLOR_NO_MVP);
    }

    engine::Renderer* r() { return renderer.get(); }

    engine::Director* director = nullptr;
    std::unique_ptr<engine::Renderer> renderer;
    std::vector<engine::Texture2D*> textures;

private:
    engine::Mat4 savedProjection;
    engine::Mat4 savedModelView;
    bool matricesSaved = false;
};

// A director with a window: one small headless view (200 x 100) for the whole run. The view's context is current while the director takes it, so afterwards the
// shared test context is made current again and the director's renderer gets buffers there.
class WindowGLTest : public RendererGLTest {
protected:
    void SetUp() override
    {
        RendererGLTest::SetUp();
        if (HasFatalFailure()) return;
        static engine::GLViewHeadless* view = [this] {
            engine::GLViewHeadless* v = engine::GLViewHeadless::create(200, 100);
            if (v) director->setOpenGLView(v);
            return v;
        }();
        ASSERT_NE(view, nullptr);
        ASSERT_NE(testsupport::sharedHeadlessContext(), nullptr);
        static const bool reinitialised = [this] {
            if (director->getRenderer()) director->getRenderer()->initGLView();
            return true;
        }();
        (void)reinitialised;
        engine::GL::invalidateStateCache();
    }
};

// One quad as a triangles command's geometry; lives as long as the command that uses it.
struct QuadGeometry {
    engine::V3F_C4B_T2F verts[4];
    unsigned short indices[6] = {0, 1, 2, 3, 2, 1};

    QuadGeometry(float x, float y, float w, float h, float z = 0)
    {
        const float xs[4] = {x, x, x + w, x + w};
        const float ys[4] = {y + h, y, y + h, y};
        const float us[4] = {0, 0, 1, 1};
        const float vs[4] = {0, 1, 0, 1};
        for (int i = 0; i < 4; ++i) {
            verts[i].vertices = engine::Vec3(xs[i], ys[i], z);
            verts[i].colors = engine::Color4B(255, 255, 255, 255);
            verts[i].texCoords = engine::Tex2F(us[i], vs[i]);
        }
    }

    engine::TrianglesCommand::Triangles triangles()
    {
        engine::TrianglesCommand::Triangles t;
        t.verts = verts;
        t.indices = indices;
        t.vertCount = 4;
        t.indexCount = 6;
        return t;
    }
};

} // namespace rendertest
