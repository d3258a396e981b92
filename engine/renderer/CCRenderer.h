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
    int64_t getSubQueueSize(Group group) const { return static_cast<int64_t>(_commands[group].size()); }

    void saveRenderState();
    void restoreRenderState();

protected:
    std::vector<RenderCommand*> _commands[QUEUE_COUNT];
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
    // Fills the command's vertices (and indices, once off the quad pattern) and extends or opens a batch.
    void queueTriangles(TrianglesCommand* command);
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
    V3F_C4B_T2F* beginVertexFill();
    // How many vertices the run of triangles commands from _runNext on can put in one batch.
    int runVertexBound() const;
    void processCommands(const std::vector<RenderCommand*>& list);
    void processRenderCommand(RenderCommand* command);
    void visitRenderQueue(RenderQueue& queue);
    void set2DState();

    struct TriBatchToDraw {
        TrianglesCommand* cmd;
        uint32_t indicesToDraw;
        uint32_t offset;
    };

    Color4F _clearColor = Color4F(0, 0, 0, 1);
    std::stack<int> _commandGroupStack;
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
    V3F_C4B_T2F* _fillTarget = _verts;
    bool _fillMapped = false;
    int _fillCapacity = VBO_SIZE;
    // The command being processed and the end of its list, for sizing a mapped batch.
    RenderCommand* const* _runNext = nullptr;
    RenderCommand* const* _runEnd = nullptr;
    int _filledVertex = 0;
    int _filledIndex = 0;
    int _currentBatch = 0;
    int _prevMaterialID = -1;
    bool _quadIndices = false;
    bool _glViewAssigned = false;
    int64_t _drawnBatches = 0;
    int64_t _drawnVertices = 0;
    bool _isRendering = false;
    bool _isDepthTestFor2D = false;
    GroupCommandManager* _groupCommandManager = nullptr;
};

} // namespace engine
