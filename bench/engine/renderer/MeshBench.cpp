// Mesh commands: N commands of one material through the renderer's mesh runs (one preparation,
// N draws) against a hand-written loop issuing the same N draw calls from the same buffers. The
// ratio benchmark alternates both per frame and reports the renderer's time over the loop's.
#include <benchmark/benchmark.h>

#include <GLES2/gl2.h>

#include <chrono>
#include <memory>
#include <vector>

#include "bench/support/BenchGL.h"
#include "engine/director/CCDirector.h"
#include "engine/platform/linux/CCHeadlessGLContext.h"
#include "engine/renderer/CCGLProgram.h"
#include "engine/renderer/CCGLProgramCache.h"
#include "engine/renderer/CCGLProgramState.h"
#include "engine/renderer/CCGLStateCache.h"
#include "engine/renderer/CCMeshCommand.h"
#include "engine/renderer/CCRenderer.h"

using namespace engine;

namespace {

// One quad's buffers and program state are shared by two loops, one queueing mesh commands on the
// director's renderer and one calling GL directly. The benchmark obtains a context, initialises
// the renderer once, builds the buffers and then times one frame of each loop in turn. Both loops
// end in glFinish, so neither leaves GPU work to be charged to the other. The direct loop also
// resets the engine's GL state cache around its calls, because the two share one context.
HeadlessGLContext* meshContext()
{
    return benchsupport::headlessContext(256, 256);
}

// One quad in a vertex and an index buffer, and a flat-colour program state reading it.
struct MeshBuffers {
    GLuint vbo = 0;
    GLuint ibo = 0;
    GLProgramState* state = nullptr;

    MeshBuffers()
    {
        // Corners in the order bottom left, bottom right, top left, top right, from (10, 10) to
        // (60, 60). The triangles 0-1-2 and 1-3-2 share the diagonal between vertices 1 and 2.
        const float v[12] = { 10, 10, 0, 60, 10, 0, 10, 60, 0, 60, 60, 0 };
        const GLushort i[6] = { 0, 1, 2, 1, 3, 2 };
        glGenBuffers(1, &vbo);
        glBindBuffer(GL_ARRAY_BUFFER, vbo);
        glBufferData(GL_ARRAY_BUFFER, sizeof(v), v, GL_STATIC_DRAW);
        glGenBuffers(1, &ibo);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, sizeof(i), i, GL_STATIC_DRAW);
        glBindBuffer(GL_ARRAY_BUFFER, 0);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
        state = GLProgramState::create(
            GLProgramCache::getInstance()->getGLProgram(GLProgram::SHADER_NAME_POSITION_U_COLOR));
        // Keeps the state alive for the life of this object; the destructor gives the reference
        // back.
        state->retain();
        state->setUniformVec4("u_color", Vec4(1, 0, 0, 1));
        state->setUniformFloat("u_pointSize", 1.0f);
        state->setVertexAttribPointer("a_position", 3, GL_FLOAT, GL_FALSE, 0, nullptr);
    }
    ~MeshBuffers()
    {
        state->release();
        glDeleteBuffers(1, &vbo);
        glDeleteBuffers(1, &ibo);
    }
    // A copy would delete the same buffers and release the same state twice.
    MeshBuffers(const MeshBuffers&) = delete;
    MeshBuffers& operator=(const MeshBuffers&) = delete;
};

// Queues n identical commands per frame. The renderer is handed pointers into the vector, so it is
// sized once in the constructor and must not be resized between addCommand() and render().
class MeshLoop {
public:
    MeshLoop(int n, MeshBuffers& buffers)
        : _commands(static_cast<size_t>(n))
        , _buffers(buffers)
    {
    }

    void frame()
    {
        Renderer* renderer = Director::getInstance()->getRenderer();
        for (MeshCommand& c : _commands) {
            c.init(0, 0, _buffers.state, nullptr, _buffers.vbo, _buffers.ibo, GL_TRIANGLES, GL_UNSIGNED_SHORT, 6,
                Mat4::IDENTITY, 0);
            // Identical inputs for every command give them one material, which is what lets the
            // renderer treat them as a run.
            c.genMaterialID(0, _buffers.state, _buffers.vbo, _buffers.ibo, BlendFunc::DISABLE);
            renderer->addCommand(&c);
        }
        renderer->render();
        glFinish();
    }

private:
    std::vector<MeshCommand> _commands;
    // Held by reference, so the buffers must outlive the loop; the benchmark declares them first.
    MeshBuffers& _buffers;
};

// The same draw calls with the state set once, as a person would write them.
class HandWrittenMeshLoop {
public:
    HandWrittenMeshLoop(int n, MeshBuffers& buffers)
        : _n(n)
        , _buffers(buffers)
    {
    }

    void frame()
    {
        // The renderer ran just before, so the cache is cleared to make the following state calls
        // really reach GL.
        GL::invalidateStateCache();
        GL::bindVAO(0);
        _buffers.state->apply(Mat4::IDENTITY);
        glBindBuffer(GL_ARRAY_BUFFER, _buffers.vbo);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _buffers.ibo);
        glEnableVertexAttribArray(GLProgram::VERTEX_ATTRIB_POSITION);
        // With a buffer bound, the null pointer means byte offset 0 in it, not client memory.
        glVertexAttribPointer(GLProgram::VERTEX_ATTRIB_POSITION, 3, GL_FLOAT, GL_FALSE, 0, nullptr);
        for (int i = 0; i < _n; ++i)
            glDrawElements(GL_TRIANGLES, 6, GL_UNSIGNED_SHORT, nullptr);
        glFinish();
        glBindBuffer(GL_ARRAY_BUFFER, 0);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
        // The raw binds above bypassed the cache, so it must not carry stale entries into the
        // renderer's next frame.
        GL::invalidateStateCache();
    }

private:
    int _n;
    MeshBuffers& _buffers;
};

void BM_MeshCommandsOverHandWrittenRatio(benchmark::State& state)
{
    // Must come before MeshBuffers, whose constructor already makes GL calls.
    if (!meshContext()) {
        state.SkipWithError("no headless GL context");
        return;
    }
    // A static initialiser runs once per process, although this function is entered again for each
    // argument and trial run.
    static const bool ready = [] {
        Director::getInstance()->getRenderer()->initGLView();
        return true;
    }();
    (void)ready;
    const int n = static_cast<int>(state.range(0));
    MeshBuffers buffers;
    MeshLoop meshes(n, buffers);
    HandWrittenMeshLoop hand(n, buffers);
    using Steady = std::chrono::steady_clock;
    Steady::duration meshTime {}, handTime {};
    for (auto _ : state) {
        const auto t0 = Steady::now();
        meshes.frame();
        const auto t1 = Steady::now();
        hand.frame();
        const auto t2 = Steady::now();
        meshTime += t1 - t0;
        handTime += t2 - t1;
    }
    if (handTime.count() > 0)
        state.counters["ratio"] = static_cast<double>(meshTime.count()) / static_cast<double>(handTime.count());
    state.SetItemsProcessed(state.iterations() * n);
}

BENCHMARK(BM_MeshCommandsOverHandWrittenRatio)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

} // namespace
