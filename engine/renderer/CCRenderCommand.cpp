// Render commands: initialisation, material ids and the shared quad index pattern.
#include "engine/renderer/CCRenderCommand.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <new>

#include <xxhash.h>

#include "engine/renderer/CCRenderHost.h"
#include "engine/renderer/CCGLProgram.h"
#include "engine/renderer/CCGLProgramState.h"
#include "engine/renderer/CCGLStateCache.h"
#include "engine/renderer/CCRenderer.h"
#include "engine/renderer/CCTexture2D.h"
#include "engine/renderer/CCTextureAtlas.h"

namespace engine {

// ---- RenderCommand ----

void RenderCommand::init3D(const Mat4& transform)
{
    // The depth is taken only when a host is registered and a camera is being visited. Otherwise
    // _depth keeps the value it had before, while the 3D flag is still raised.
    RenderHost* host = RenderHost::get();
    if (float depth = 0; host && host->getDepthInVisitingView(transform, &depth))
        _depth = depth;
    set3D(true);
}

void RenderCommand::printID() { std::printf("Command Depth: %f\n", static_cast<double>(_globalOrder)); }

// ---- CustomCommand ----

CustomCommand::CustomCommand() { _type = Type::CUSTOM_COMMAND; }

// Only the order changes here; the 3D flag and depth keep whatever an earlier init left, unlike
// the form that takes a transform.
void CustomCommand::init(float globalZOrder) { _globalOrder = globalZOrder; }

void CustomCommand::init(float globalZOrder, const Mat4& modelViewTransform, uint32_t flags)
{
    RenderCommand::init(globalZOrder, modelViewTransform, flags);
}

void CustomCommand::execute()
{
    // Calling an empty std::function throws std::bad_function_call, so a command whose callback
    // was not set draws nothing instead.
    if (func) func();
}

// ---- GroupCommandManager / GroupCommand ----

GroupCommandManager::GroupCommandManager() { _groupMapping.max_load_factor(1.0f); }

bool GroupCommandManager::init()
{
    // Id 0 is marked as taken up front. GroupCommand hands back only ids above 0, so 0 does not
    // enter the free list through it.
    _groupMapping[0] = true;
    return true;
}

// Reuses the most recently released id before asking the renderer for a new queue, so the number
// of queues follows the peak of groups alive at once. With 3 and then 5 released, the next two
// calls return 5 and then 3. Without a renderer and with an empty free list the answer is 0.
int GroupCommandManager::getGroupID()
{
    int id;
    if (!_unusedIDs.empty()) {
        id = _unusedIDs.back();
        _unusedIDs.pop_back();
    } else {
        RenderHost* host = RenderHost::get();
        Renderer* renderer = host ? host->getRenderer() : nullptr;
        id = renderer ? renderer->createRenderQueue() : 0;
    }
    _groupMapping[id] = true;
    return id;
}

// Release an id once per getGroupID: the list is not searched for duplicates, and an id listed
// twice could be handed to two groups, which would then share one queue.
void GroupCommandManager::releaseGroupID(int groupID)
{
    _groupMapping[groupID] = false;
    _unusedIDs.push_back(groupID);
}

namespace {
// Looked up on each use rather than cached, so group commands can be built and destroyed while no
// host or renderer exists. Callers must handle null.
GroupCommandManager* groupManager()
{
    RenderHost* host = RenderHost::get();
    Renderer* renderer = host ? host->getRenderer() : nullptr;
    return renderer ? renderer->getGroupCommandManager() : nullptr;
}
} // namespace

GroupCommand::GroupCommand()
{
    _type = Type::GROUP_COMMAND;
    if (GroupCommandManager* manager = groupManager()) _renderQueueID = manager->getGroupID();
}

GroupCommand::~GroupCommand()
{
    // An id of -1 (no manager at construction) or 0 did not come from a created queue, so it is
    // not put back for reuse.
    if (GroupCommandManager* manager = groupManager(); manager && _renderQueueID > 0) manager->releaseGroupID(_renderQueueID);
}

void GroupCommand::init(float globalOrder)
{
    _globalOrder = globalOrder;
    GroupCommandManager* manager = groupManager();
    if (!manager) return;
    // The release comes first, so getGroupID normally pops the same id straight back: a command
    // holding queue 4 pushes 4 and receives 4 again. A command built without a manager gets its
    // first id here.
    if (_renderQueueID > 0) manager->releaseGroupID(_renderQueueID);
    _renderQueueID = manager->getGroupID();
}

// ---- TrianglesCommand ----

TrianglesCommand::TrianglesCommand() { _type = Type::TRIANGLES_COMMAND; }

// Every form of init ends here, inlined, so a sprite or a glyph costs a single call per frame.
[[gnu::always_inline]] inline void TrianglesCommand::set(float globalOrder, GLuint textureID,
    GLProgramState* glProgramState, BlendFunc blendType, const Triangles& triangles, const Mat4& mv, uint32_t flags)
{
    // The base part is refreshed on each init, because order, flags and depth may change from
    // frame to frame even when the material does not.
    RenderCommand::init(globalOrder, mv, flags);
    // Member by member: callers build the struct on the stack just before, and one wide copy of
    // fields stored separately stalls on store forwarding, a cost paid once per sprite per frame.
    _triangles.verts = triangles.verts;
    _triangles.indices = triangles.indices;
    _triangles.vertCount = triangles.vertCount;
    // Drops a trailing partial triangle, so the index count is a multiple of three: 8 indices
    // become 6, and 2 become 0.
    _triangles.indexCount = triangles.indexCount - triangles.indexCount % 3;
    _mv = mv;
    // The program is remembered beside its state because a state can be given another program
    // while its own pointer stays the same; comparing the state alone would leave a stale material
    // id.
    GLProgram* program = glProgramState ? glProgramState->getGLProgram() : nullptr;
    // Hashing is skipped while texture, blend function, state and program are unchanged, the usual
    // case for a sprite that merely moves.
    if (_textureID != textureID || _blendType.src != blendType.src || _blendType.dst != blendType.dst ||
        _glProgramState != glProgramState || _glProgram != program) {
        _textureID = textureID;
        _blendType = blendType;
        _glProgramState = glProgramState;
        _glProgram = program;
        generateMaterialID();
    }
}

void TrianglesCommand::init(float globalOrder, GLuint textureID, GLProgramState* glProgramState, BlendFunc blendType,
    const Triangles& triangles, const Mat4& mv, uint32_t flags)
{
    set(globalOrder, textureID, glProgramState, blendType, triangles, mv, flags);
}

void TrianglesCommand::init(float globalOrder, GLuint textureID, GLProgramState* glProgramState, BlendFunc blendType,
                            const Triangles& triangles, const Mat4& mv)
{
    set(globalOrder, textureID, glProgramState, blendType, triangles, mv, 0);
}

void TrianglesCommand::init(float globalOrder, Texture2D* texture, GLProgramState* glProgramState, BlendFunc blendType,
                            const Triangles& triangles, const Mat4& mv, uint32_t flags)
{
    set(globalOrder, texture ? texture->getName() : 0u, glProgramState, blendType, triangles, mv, flags);
    // Set after the common path, and not part of the material hash, which covers the main texture
    // only.
    _alphaTextureID = texture ? texture->getAlphaTextureName() : 0u;
}

void TrianglesCommand::generateMaterialID()
{
    // Custom uniform values are not in the hash, so two commands could match on id and still need
    // different values. Such commands are kept out of batching and given id 0.
    if (_glProgramState && _glProgramState->getUniformCount() > 0) {
        _materialID = 0;
        setSkipBatching(true);
        return;
    }
    // Four 32-bit values in an array leave no padding bytes, so equal materials hash the same
    // bytes. The fixed seed makes the id repeatable between commands.
    const uint32_t record[4] = {_glProgram ? _glProgram->getProgram() : 0u, _textureID, _blendType.src, _blendType.dst};
    _materialID = XXH32(record, sizeof(record), 0);
}

void TrianglesCommand::useMaterial() const
{
    GL::bindTexture2D(_textureID);
    // The alpha texture goes on unit 1, beside the main texture; with none, that unit is left as
    // it was.
    if (_alphaTextureID) GL::bindTexture2DN(1, _alphaTextureID);
    GL::blendFunc(_blendType.src, _blendType.dst);
    if (_glProgramState) _glProgramState->apply(_mv);
}

// ---- QuadCommand ----

int QuadCommand::_sharedIndexSize = -1;
// Owned by the class, not by a command. On growth the old array moves to retiredIndexPatterns
// rather than being deleted.
unsigned short* QuadCommand::_sharedIndices = nullptr;

// The base constructor sets the type, so a quad command reports TRIANGLES_COMMAND and travels the
// same path as plain triangles.
QuadCommand::QuadCommand() = default;

namespace {
// Outgrown index patterns stay alive: commands initialised before a growth still point at
// them until their next init. A command no longer owns any, which keeps it small and its
// destruction trivial, and a command freeing an array another one still used is gone too.
std::vector<std::unique_ptr<unsigned short[]>>& retiredIndexPatterns()
{
    static std::vector<std::unique_ptr<unsigned short[]>> retired;
    return retired;
}
} // namespace

void QuadCommand::reIndex(int indicesCount)
{
    // The first request is raised to 2048, which the next step turns into a capacity of 2560, so
    // small scenes allocate once.
    if (_sharedIndexSize == -1) indicesCount = std::max(indicesCount, 2048);
    // The pattern is written only when the shared array grows: every new command passes through
    // here once, and rewriting up to 65,536 indices each time made a first frame of many sprites slow.
    if (indicesCount > _sharedIndexSize) {
        // A quarter of headroom avoids growing for each extra quad: 3000 indices reserve 3750. The
        // cap holds large requests down, so 60000 reserves 65536 rather than 75000.
        const int capacity = std::min(static_cast<int>(indicesCount * 1.25), 65536);
        auto* grown = new (std::nothrow) unsigned short[static_cast<size_t>(capacity)];
        // On failure the old array and size stay in place, and setQuads then cuts its quad count
        // to what they cover.
        if (!grown) return;
        if (_sharedIndices) retiredIndexPatterns().emplace_back(_sharedIndices);
        _sharedIndices = grown;
        _sharedIndexSize = capacity;
        // Only whole quads are written: a capacity of 2560 covers 426 quads, and the last 4
        // entries stay unset. setQuads asks for multiples of six within the capacity, so they are
        // not read.
        for (int i = 0; i < _sharedIndexSize / 6; ++i) {
            // Quad 2 starts at vertex 8 and gets 8, 9, 10 and 11, 10, 9: two triangles sharing the
            // edge 9-10. The last possible quad, 10,921, ends at vertex 43,687, which still fits
            // an unsigned short.
            const auto base = static_cast<unsigned short>(i * 4);
            _sharedIndices[i * 6 + 0] = base;
            _sharedIndices[i * 6 + 1] = static_cast<unsigned short>(base + 1);
            _sharedIndices[i * 6 + 2] = static_cast<unsigned short>(base + 2);
            _sharedIndices[i * 6 + 3] = static_cast<unsigned short>(base + 3);
            _sharedIndices[i * 6 + 4] = static_cast<unsigned short>(base + 2);
            _sharedIndices[i * 6 + 5] = static_cast<unsigned short>(base + 1);
        }
    }
}

[[gnu::always_inline]] inline void QuadCommand::setQuads(float globalOrder, GLuint textureID, GLProgramState* shader,
    const BlendFunc& blendType, V3F_C4B_T2F_Quad* quads, int64_t quadCount, const Mat4& mv, uint32_t flags)
{
    // NOTE: the shared pattern addresses at most 10,922 quads; more are not drawn.
    quadCount = std::min<int64_t>(quadCount, 65536 / 6);
    if (_sharedIndexSize < quadCount * 6) {
        reIndex(static_cast<int>(quadCount * 6));
        // Matters only if the growth failed. With an old capacity of 2560, at most 426 quads
        // remain; with no array at all the size is -1, which max turns into zero quads.
        quadCount = std::min<int64_t>(quadCount, std::max(_sharedIndexSize, 0) / 6);
    }
    Triangles triangles;
    // The quads are read as one flat vertex array starting at the first one's tl, so
    // V3F_C4B_T2F_Quad must be exactly four V3F_C4B_T2F in a row.
    triangles.verts = &quads->tl;
    triangles.vertCount = static_cast<int>(quadCount * 4);
    triangles.indices = _sharedIndices;
    triangles.indexCount = static_cast<int>(quadCount * 6);
    set(globalOrder, textureID, shader, blendType, triangles, mv, flags);
}

void QuadCommand::init(float globalOrder, GLuint textureID, GLProgramState* shader, const BlendFunc& blendType,
    V3F_C4B_T2F_Quad* quads, int64_t quadCount, const Mat4& mv, uint32_t flags)
{
    setQuads(globalOrder, textureID, shader, blendType, quads, quadCount, mv, flags);
}

void QuadCommand::init(float globalOrder, GLuint textureID, GLProgramState* shader, const BlendFunc& blendType,
                       V3F_C4B_T2F_Quad* quads, int64_t quadCount, const Mat4& mv)
{
    setQuads(globalOrder, textureID, shader, blendType, quads, quadCount, mv, 0);
}

void QuadCommand::init(float globalOrder, Texture2D* texture, GLProgramState* glProgramState, const BlendFunc& blendType,
                       V3F_C4B_T2F_Quad* quads, int64_t quadCount, const Mat4& mv, uint32_t flags)
{
    setQuads(globalOrder, texture ? texture->getName() : 0u, glProgramState, blendType, quads, quadCount, mv, flags);
    _alphaTextureID = texture ? texture->getAlphaTextureName() : 0u;
}

// ---- BatchCommand ----

BatchCommand::BatchCommand() { _type = Type::BATCH_COMMAND; }

void BatchCommand::init(float globalZOrder, GLProgram* shader, BlendFunc blendType, TextureAtlas* textureAtlas,
                        const Mat4& modelViewTransform, uint32_t flags)
{
    RenderCommand::init(globalZOrder, modelViewTransform, flags);
    // The texture name is captured now, while the atlas is asked for its quads only in execute.
    // The atlas pointer is kept without a retain here, so it must outlive the draw.
    _textureID = textureAtlas && textureAtlas->getTexture() ? textureAtlas->getTexture()->getName() : 0u;
    _shader = shader;
    _blendType = blendType;
    _textureAtlas = textureAtlas;
    _mv = modelViewTransform;
}

void BatchCommand::init(float globalZOrder, GLProgram* shader, BlendFunc blendType, TextureAtlas* textureAtlas,
                        const Mat4& modelViewTransform)
{
    init(globalZOrder, shader, blendType, textureAtlas, modelViewTransform, 0);
}

void BatchCommand::execute()
{
    if (_shader) {
        // The program is made current before its uniforms are set, since GL's uniform calls act on
        // the program in use.
        _shader->use();
        _shader->setUniformsForBuiltins(_mv);
    }
    GL::bindTexture2D(_textureID);
    GL::blendFunc(_blendType.src, _blendType.dst);
    if (_textureAtlas) _textureAtlas->drawQuads();
}

} // namespace engine
