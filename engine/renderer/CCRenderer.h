// Renderer: sorts one frame's render commands into queues by global order and 3D flags, merges
// consecutive triangle commands of one material into single indexed draws out of one big
// client-side buffer, runs the other commands directly, then empties the queues.
//
// Frame: nodes call addCommand during the visit (group commands push/pop their own queue);
// render() sorts every queue, visits queue 0 group by group:
//   NEGATIVE_Z (2D state) -> OPAQUE_3D -> TRANSPARENT_3D -> ZERO_Z -> POSITIVE_Z (2D state)
// flushing the pending triangles between groups, and finally clean() empties everything.
// Thread note: main (GL) thread only.
#pragma once

#include <cstdint>
#include <stack>
#include <vector>

#include "engine/math/CCGeometry.h"
#include "engine/math/CCMat4.h"
#include "engine/math/CCTypes.h"
#include "engine/renderer/CCGL.h"

namespace engine {

class GroupCommandManager;
class MeshCommand;
class RenderCommand;
class TrianglesCommand;

class RenderQueue {
public:
    enum Group { GLOBALZ_NEG = 0, OPAQUE_3D = 1, TRANSPARENT_3D = 2, GLOBALZ_ZERO = 3, GLOBALZ_POS = 4, QUEUE_COUNT = 5 };

    RenderQueue();
    void push_back(RenderCommand* command);
    int64_t size() const;
    void sort();
    RenderCommand* operator[](int64_t index) const;
    void clear();
    void realloc(int64_t reserveSize);
    std::vector<RenderCommand*>& getSubQueue(Group group) { return _commands[group]; }
    const std::vector<RenderCommand*>& getSubQueue(Group group) const { return _commands[group]; }
    // The vertex counts of the group's runs of triangles commands, in list order: a run ends at
    // a command of a kind that flushes the batch.
    const std::vector<int64_t>& getTriangleRuns(Group group) const { return _triangleRuns[group]; }
    int64_t getSubQueueSize(Group group) const { return static_cast<int64_t>(_commands[group].size()); }

    void saveRenderState();
    void restoreRenderState();

protected:
    void noteRun(Group group, const RenderCommand* command);
    void rebuildRuns(Group group);

    std::vector<RenderCommand*> _commands[QUEUE_COUNT];
    // Counted as the commands arrive, while they are still in the cache, so the renderer need not
    // walk a run before drawing it; recounted for the groups that are sorted.
    std::vector<int64_t> _triangleRuns[QUEUE_COUNT];
    bool _runOpen[QUEUE_COUNT] = {};
    bool _isCullEnabled = false;
    bool _isDepthEnabled = false;
    GLboolean _isDepthWrite = GL_FALSE;
};

struct RenderStackElement {
    int renderQueueID;
    int64_t currentIndex;
};

class Renderer {
public:
    static constexpr int VBO_SIZE = 65536;
    static constexpr int INDEX_VBO_SIZE = VBO_SIZE * 6 / 4;
    static constexpr int BATCH_TRIAGCOMMAND_RESERVED_SIZE = 64;
    static constexpr int MATERIAL_ID_DO_NOT_BATCH = 0;
    // Runs of at least this many vertices are written into a mapped buffer.
    static constexpr int MAPPED_RUN_MIN_VERTICES = 4096;

    Renderer();
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    void initGLView();
    void addCommand(RenderCommand* command);
    void addCommand(RenderCommand* command, int renderQueue);
    void pushGroup(int renderQueueID);
    void popGroup();
    int createRenderQueue();
    void render();
    void clean();
    void clear();
    void setClearColor(const Color4F& clearColor) { _clearColor = clearColor; }
    const Color4F& getClearColor() const { return _clearColor; }

    int64_t getDrawnBatches() const { return _drawnBatches; }
    void addDrawnBatches(int64_t number) { _drawnBatches += number; }
    int64_t getDrawnVertices() const { return _drawnVertices; }
    void addDrawnVertices(int64_t number) { _drawnVertices += number; }
    void clearDrawStats()
    {
        _drawnBatches = 0;
        _drawnVertices = 0;
    }

    // While set, batched draws into the window's own framebuffer are left out (everything else
    // still runs: materials, uploads, render textures): a frame drawn only for its side effects.
    void setWindowDrawsSkipped(bool skipped) { _windowDrawsSkipped = skipped; }

    void setDepthTest(bool enable);
    GroupCommandManager* getGroupCommandManager() const { return _groupCommandManager; }
    bool checkVisibility(const Mat4& transform, const Size& size);
    void mapBuffers();

    bool isRendering() const { return _isRendering; }
    size_t getRenderQueueCount() const { return _renderGroups.size(); }

protected:
    void setupBuffer();
    void setupVBOAndVAO();
    void setupVBO();
    void drawBatchedTriangles();
    // Queues the run of triangles commands starting at `at`, holding runVertices vertices; returns
    // the command that ends it.
    RenderCommand* const* queueTrianglesRun(RenderCommand* const* at, RenderCommand* const* end, int64_t runVertices);
    // Queues the commands from `at` on that continue the open batch of quads, in its draw or in
    // new ones, stopping at the first that needs more; runVertices drops by the vertices queued.
    RenderCommand* const* queueQuads(RenderCommand* const* at, RenderCommand* const* end, int64_t& runVertices);
    // Fills the command's vertices (and indices, once off the quad pattern) and extends or opens a
    // batch; runVertices are what is left of its run, the command's own included.
    void queueTriangles(TrianglesCommand* command, int64_t runVertices);
    void flush();
    void flush2D();
    void flush3D();
    // Appends the command's vertices (transformed) to `vertices` and its indices to _indices.
    void fillVerticesAndIndices(const TrianglesCommand* command, V3F_C4B_T2F* vertices);
    // Appends the command's vertices only: its indices continue the quad pattern already in
    // the static quad index buffer.
    void fillVertices(const TrianglesCommand* command, V3F_C4B_T2F* vertices);
    // Whether the command's indices, placed at the current fill position, continue the quad pattern.
    bool continuesQuadPattern(const TrianglesCommand* command) const;
    void setupQuadIndexBuffer();
    // Where the next batch's vertices go: the mapped vertex buffer for a big run where the driver
    // can map it, else _verts.
    V3F_C4B_T2F* beginVertexFill(int bound);
    // The vertices of the run of triangles commands from `at` on.
    static int64_t runVertices(RenderCommand* const* at, RenderCommand* const* end);
    void processCommands(const RenderQueue& queue, RenderQueue::Group group);
    void processRenderCommand(RenderCommand* command);
    void visitRenderQueue(RenderQueue& queue);
    void set2DState();

    struct TriBatchToDraw {
        TrianglesCommand* cmd;
        uint32_t indicesToDraw;
        uint32_t offset;
    };

    Color4F _clearColor = Color4F(0, 0, 0, 1);
    std::stack<int, std::vector<int>> _commandGroupStack;
    std::vector<RenderQueue> _renderGroups;
    MeshCommand* _lastBatchedMeshCommand = nullptr;
    int _queuedTriangleCount = 0;
    V3F_C4B_T2F _verts[VBO_SIZE];
    GLushort _indices[INDEX_VBO_SIZE];
    GLuint _buffersVAO = 0;
    GLuint _buffersVBO[2] = {0, 0};
    // The quad pattern over the whole vertex buffer, uploaded once: batches of quads draw from it
    // instead of building and uploading their indices every frame.
    GLuint _quadIndexBuffer = 0;
    int _triBatchesToDrawCapacity = -1;
    TriBatchToDraw* _triBatchesToDraw = nullptr;
    // Big runs are written into this one, mapped; buffer 0 takes the small runs' uploads, and
    // sharing it, each would re-specify the other's storage.
    GLuint _mappedVBO = 0;
    GLsizeiptr _mappedVBOBytes = 0;
    // The array buffer the vertex array object's attributes point into.
    GLuint _vaoArrayBuffer = 0;
    V3F_C4B_T2F* _fillTarget = _verts;
    bool _fillMapped = false;
    int _fillCapacity = VBO_SIZE;
    int _filledVertex = 0;
    int _filledIndex = 0;
    int _currentBatch = 0;
    int _prevMaterialID = -1;
    bool _quadIndices = false;
    bool _glViewAssigned = false;
    bool _windowDrawsSkipped = false;
    int64_t _drawnBatches = 0;
    int64_t _drawnVertices = 0;
    bool _isRendering = false;
    bool _isDepthTestFor2D = false;
    GroupCommandManager* _groupCommandManager = nullptr;
};

} // namespace engine
