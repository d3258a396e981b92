// The render pass: queue sorting, group state, batching and drawing.
#include "engine/renderer/CCRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "engine/renderer/CCGLExtensions.h"
#include "engine/renderer/CCGLProgram.h"
#include "engine/renderer/CCGLStateCache.h"
#include "engine/renderer/CCMeshCommand.h"
#include "engine/renderer/CCRenderCommand.h"
#include "engine/renderer/CCRenderHost.h"
#include "engine/renderer/CCRenderState.h"
#include "engine/renderer/CCVertexIndexData.h"

namespace engine {

namespace {

// May come back null, so callers test it first. They write to it the same depth, blend and cull
// settings they give GL, so that the block and the driver agree.
RenderState::StateBlock* defaultBlock() { return RenderState::StateBlock::getDefaultState(); }

// 0 1 2 3 2 1, then the same four vertices on, over the whole index buffer.
const GLushort* quadPattern()
{
    // Built once, on the first call, and never changed after. The returned pointer therefore stays
    // valid, and callers may compare with it or copy from it.
    static const std::vector<GLushort> pattern = [] {
        std::vector<GLushort> out(static_cast<size_t>(Renderer::INDEX_VBO_SIZE));
        static constexpr GLushort step[6] = {0, 1, 2, 3, 2, 1};
        // Each group of six indices moves on by four vertices: k = 9 is in the second quad, so 9 /
        // 6 * 4 + step[3] = 4 + 3 = 7.
        for (size_t k = 0; k < out.size(); ++k) out[k] = static_cast<GLushort>(k / 6 * 4 + step[k % 6]);
        return out;
    }();
    return pattern.data();
}

} // namespace

// ---- RenderQueue ----

RenderQueue::RenderQueue() = default;

namespace {

// Whether a command ends a run of triangles commands: every other kind flushes the batch, but for
// the two kinds no command has, which the renderer ignores.
bool endsTriangleRun(RenderCommand::Type type)
{
    // noteRun, runVertices and queueTrianglesRun all use this one test, so the vertex totals
    // counted ahead cover the same commands the queueing loop later walks.
    return type != RenderCommand::Type::TRIANGLES_COMMAND && type != RenderCommand::Type::UNKNOWN_COMMAND
        && type != RenderCommand::Type::QUAD_COMMAND;
}

} // namespace

// Picks the group by global order first: a 3D command with order -1 goes to GLOBALZ_NEG, not to a
// 3D group. Only order zero looks at the 3D and transparent flags. The raw pointer is kept until
// clear(), so the command must outlive the frame's render.
void RenderQueue::push_back(RenderCommand* command)
{
    const float z = command->getGlobalOrder();
    Group group;
    if (z < 0)
        group = GLOBALZ_NEG;
    else if (z > 0)
        group = GLOBALZ_POS;
    else if (command->is3D())
        group = command->isTransparent() ? TRANSPARENT_3D : OPAQUE_3D;
    else
        group = GLOBALZ_ZERO;
    _commands[group].push_back(command);
    noteRun(group, command);
}

// Keeps one vertex total for each unbroken run of triangles commands. Triangles of 4 and 4
// vertices, a custom command, then triangles of 6 give the totals {8, 6}.
void RenderQueue::noteRun(Group group, const RenderCommand* command)
{
    const RenderCommand::Type type = command->getType();
    if (type == RenderCommand::Type::TRIANGLES_COMMAND) {
        if (!_runOpen[group]) {
            _triangleRuns[group].push_back(0);
            _runOpen[group] = true;
        }
        _triangleRuns[group].back() += static_cast<const TrianglesCommand*>(command)->getVertexCount();
    } else if (endsTriangleRun(type)) {
        // Only marks the run as closed. The next triangles command opens the new total, so several
        // custom commands in a row add no empty entries.
        _runOpen[group] = false;
    }
}

// Counts the runs afresh from the present order of the list. Needed after a sort, because sorting
// changes which commands are neighbours and so where the runs begin and end.
void RenderQueue::rebuildRuns(Group group)
{
    _triangleRuns[group].clear();
    _runOpen[group] = false;
    for (const RenderCommand* command : _commands[group])
        noteRun(group, command);
}

int64_t RenderQueue::size() const
{
    int64_t total = 0;
    for (const auto& list : _commands) total += static_cast<int64_t>(list.size());
    return total;
}

// OPAQUE_3D and GLOBALZ_ZERO are left in the order they were added.
void RenderQueue::sort()
{
    // Larger depth first, for instance 9, 4, 1. This group is drawn with depth writes off, so the
    // draw order alone decides how its blended commands stack.
    std::sort(_commands[TRANSPARENT_3D].begin(), _commands[TRANSPARENT_3D].end(),
              [](RenderCommand* a, RenderCommand* b) { return a->getDepth() > b->getDepth(); });
    auto byGlobalOrder = [](RenderCommand* a, RenderCommand* b) { return a->getGlobalOrder() < b->getGlobalOrder(); };
    std::sort(_commands[GLOBALZ_NEG].begin(), _commands[GLOBALZ_NEG].end(), byGlobalOrder);
    std::sort(_commands[GLOBALZ_POS].begin(), _commands[GLOBALZ_POS].end(), byGlobalOrder);
    // A list of one command cannot have been reordered, so its totals from push_back still hold.
    for (Group group : { TRANSPARENT_3D, GLOBALZ_NEG, GLOBALZ_POS })
        if (_commands[group].size() > 1)
            rebuildRuns(group);
}

// Treats the group lists as one long list in group order. With 3 commands in the first and 2 in
// the second, index 4 becomes 4 - 3 = 1, the second list's last command. An index past the end
// gives nullptr.
RenderCommand* RenderQueue::operator[](int64_t index) const
{
    for (const auto& list : _commands) {
        if (index < static_cast<int64_t>(list.size())) return list[static_cast<size_t>(index)];
        index -= static_cast<int64_t>(list.size());
    }
    return nullptr;
}

// The vectors keep their capacity, so later frames of a like size need no new allocation. The run
// totals must go together with the commands, or processCommands would pair old totals with new
// runs.
void RenderQueue::clear()
{
    for (auto& list : _commands) list.clear();
    for (auto& runs : _triangleRuns)
        runs.clear();
    for (bool& open : _runOpen)
        open = false;
}

// Drops the queued commands as well as the old storage: each list is replaced by a new, empty one
// with the asked room reserved. Rebuilding the runs over empty lists then resets the totals and
// the open flags.
void RenderQueue::realloc(int64_t reserveSize)
{
    for (auto& list : _commands) {
        list = std::vector<RenderCommand*>();
        list.reserve(static_cast<size_t>(reserveSize));
    }
    for (int group = 0; group < QUEUE_COUNT; ++group)
        rebuildRuns(static_cast<Group>(group));
}

// Asks the driver itself, not the state block. The answers are kept in the queue, so when a group
// command visits another queue, that visit has its own saved values and the outer ones survive.
void RenderQueue::saveRenderState()
{
    _isDepthEnabled = glIsEnabled(GL_DEPTH_TEST) != GL_FALSE;
    _isCullEnabled = glIsEnabled(GL_CULL_FACE) != GL_FALSE;
    glGetBooleanv(GL_DEPTH_WRITEMASK, &_isDepthWrite);
}

// Each setting goes both to GL and to the state block. Restoring only one side would leave the
// block describing a state the driver is not in.
void RenderQueue::restoreRenderState()
{
    RenderState::StateBlock* block = defaultBlock();
    if (_isCullEnabled) glEnable(GL_CULL_FACE);
    else glDisable(GL_CULL_FACE);
    if (block) block->setCullFace(_isCullEnabled);
    if (_isDepthEnabled) glEnable(GL_DEPTH_TEST);
    else glDisable(GL_DEPTH_TEST);
    if (block) block->setDepthTest(_isDepthEnabled);
    glDepthMask(_isDepthWrite);
    if (block) block->setDepthWrite(_isDepthWrite != GL_FALSE);
}

// ---- Renderer ----

Renderer::Renderer()
{
    _groupCommandManager = new GroupCommandManager();
    // Queue 0 is the main queue: render() starts from it, and commands go to it until pushGroup
    // names another.
    _commandGroupStack.push(0);
    _renderGroups.emplace_back();
    std::memset(static_cast<void*>(_verts), 0, sizeof(_verts));
    _triBatchesToDrawCapacity = 500;
    // Taken with malloc because queueTriangles grows it with realloc, so it has to be given back
    // with free, not delete.
    _triBatchesToDraw = static_cast<TriBatchToDraw*>(std::malloc(sizeof(TriBatchToDraw) * _triBatchesToDrawCapacity));
}

Renderer::~Renderer()
{
    _renderGroups.clear();
    _groupCommandManager->release();
    // The GL names exist only once initGLView has run. Without it just the batch records are
    // freed, and GL is not called.
    if (_glViewAssigned) {
        glDeleteBuffers(2, _buffersVBO);
        if (_quadIndexBuffer) glDeleteBuffers(1, &_quadIndexBuffer);
        if (_mappedVBO)
            glDeleteBuffers(1, &_mappedVBO);
        std::free(_triBatchesToDraw);
        if (GL::supportsVAO() && _buffersVAO) {
            glext::deleteVertexArrays(1, &_buffersVAO);
            // Goes through the state cache, so that the cache does not go on holding the deleted
            // vertex array as the bound one.
            GL::bindVAO(0);
        }
    } else {
        std::free(_triBatchesToDraw);
    }
}

void Renderer::initGLView()
{
    setupBuffer();
    _glViewAssigned = true;
}

void Renderer::setupBuffer()
{
    if (GL::supportsVAO()) setupVBOAndVAO();
    else setupVBO();
}

// The vertex array records the enabled attributes, the buffer each attribute pointer reads from
// and the element buffer binding, so a later draw needs only to bind it and correct what has
// changed.
void Renderer::setupVBOAndVAO()
{
    glext::genVertexArrays(1, &_buffersVAO);
    GL::bindVAO(_buffersVAO);
    glGenBuffers(2, _buffersVBO);
    glBindBuffer(GL_ARRAY_BUFFER, _buffersVBO[0]);
    glBufferData(GL_ARRAY_BUFFER, sizeof(_verts), _verts, GL_DYNAMIC_DRAW);
    glEnableVertexAttribArray(GLProgram::VERTEX_ATTRIB_POSITION);
    glEnableVertexAttribArray(GLProgram::VERTEX_ATTRIB_COLOR);
    glEnableVertexAttribArray(GLProgram::VERTEX_ATTRIB_TEX_COORD);
    // The pointers take the array buffer bound at this moment, so the bind above has to come
    // first.
    GL::setVertexAttribPointersPosColorTex();
    // Remembers which buffer the recorded pointers read from. drawBatchedTriangles sets them again
    // only when a batch lies in the other vertex buffer.
    _vaoArrayBuffer = _buffersVBO[0];
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _buffersVBO[1]);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, sizeof(_indices), _indices, GL_STATIC_DRAW);
    // The vertex array is unbound before the element buffer: in the reverse order, binding element
    // buffer 0 would be recorded in it and erase its index binding.
    GL::bindVAO(0);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glGenBuffers(1, &_quadIndexBuffer);
    glGenBuffers(1, &_mappedVBO);
    // Zero means no storage yet, so the first mapped fill specifies it.
    _mappedVBOBytes = 0;
    setupQuadIndexBuffer();
}

// Without vertex arrays no attribute layout can be stored, so only the names are made here;
// drawBatchedTriangles sets the layout for each draw.
void Renderer::setupVBO()
{
    glGenBuffers(2, _buffersVBO);
    glGenBuffers(1, &_quadIndexBuffer);
    glGenBuffers(1, &_mappedVBO);
    _mappedVBOBytes = 0;
    setupQuadIndexBuffer();
}

void Renderer::setupQuadIndexBuffer()
{
    // The element buffer binding belongs to the bound vertex array. With array 0 bound, the binds
    // below leave _buffersVAO as it was.
    GL::bindVAO(0);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _quadIndexBuffer);
    // The size is that of _indices while the data comes from quadPattern(), so the pattern must
    // hold at least as many entries as _indices.
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, sizeof(_indices), quadPattern(), GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
}

// Specifies the storage of the buffers again under the names they already have. It generates no
// names, so setupBuffer must have run before.
void Renderer::mapBuffers()
{
    GL::bindVAO(0);
    glBindBuffer(GL_ARRAY_BUFFER, _buffersVBO[0]);
    glBufferData(GL_ARRAY_BUFFER, sizeof(_verts), _verts, GL_DYNAMIC_DRAW);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _buffersVBO[1]);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, sizeof(_indices), _indices, GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    setupQuadIndexBuffer();
    // Its storage is specified again on its next use.
    _mappedVBOBytes = 0;
}

// Every drawn node calls this each frame: the queueing is inlined into it whole.
[[gnu::flatten]] void Renderer::addCommand(RenderCommand* command)
{
    // The top of the group stack is the queue in use: between pushGroup(3) and its popGroup,
    // commands land in queue 3.
    addCommand(command, _commandGroupStack.top());
}

void Renderer::addCommand(RenderCommand* command, int renderQueue)
{
    // A null command or an unknown queue id is dropped silently. pushGroup does not check its id,
    // so this is where a bad one is caught.
    if (!command || renderQueue < 0 || renderQueue >= static_cast<int>(_renderGroups.size())) return;
    _renderGroups[static_cast<size_t>(renderQueue)].push_back(command);
}

void Renderer::pushGroup(int renderQueueID) { _commandGroupStack.push(renderQueueID); }

void Renderer::popGroup()
{
    // The main queue stays at the bottom whatever the callers do.
    if (_commandGroupStack.size() > 1) _commandGroupStack.pop();
}

// The returned id is the queue's index. clean() empties the queues but does not remove them, so an
// id stays usable from frame to frame.
int Renderer::createRenderQueue()
{
    _renderGroups.emplace_back();
    return static_cast<int>(_renderGroups.size()) - 1;
}

// For 2D content, depth testing and depth writing go on or off together, as setDepthTest last
// chose. Blending is always on and culling always off.
void Renderer::set2DState()
{
    RenderState::StateBlock* block = defaultBlock();
    if (_isDepthTestFor2D) {
        glEnable(GL_DEPTH_TEST);
        glDepthMask(GL_TRUE);
    } else {
        glDisable(GL_DEPTH_TEST);
        glDepthMask(GL_FALSE);
    }
    glEnable(GL_BLEND);
    if (block) {
        block->setDepthTest(_isDepthTestFor2D);
        block->setDepthWrite(_isDepthTestFor2D);
        block->setBlend(true);
    }
    glDisable(GL_CULL_FACE);
    if (block) block->setCullFace(false);
}

void Renderer::processRenderCommand(RenderCommand* command)
{
    switch (command->getType()) {
    case RenderCommand::Type::TRIANGLES_COMMAND: {
        // A single command goes through the same path as a run: an array of one, with its own
        // vertex count as the run's total.
        RenderCommand* const one[1] = { command };
        queueTrianglesRun(one, one + 1, static_cast<TrianglesCommand*>(command)->getVertexCount());
        break;
    }
    case RenderCommand::Type::CUSTOM_COMMAND:
        // The triangles queued so far come earlier in the order, so they must be drawn before this
        // command draws or changes GL state.
        flush();
        static_cast<CustomCommand*>(command)->execute();
        break;
    case RenderCommand::Type::BATCH_COMMAND:
        flush();
        static_cast<BatchCommand*>(command)->execute();
        break;
    case RenderCommand::Type::GROUP_COMMAND: {
        flush();
        const int id = static_cast<GroupCommand*>(command)->getRenderQueueID();
        // Draws the whole named queue at this point in the order, recursively if it holds group
        // commands itself. An id outside the list draws nothing.
        if (id >= 0 && id < static_cast<int>(_renderGroups.size())) visitRenderQueue(_renderGroups[static_cast<size_t>(id)]);
        break;
    }
    case RenderCommand::Type::MESH_COMMAND: {
        // Only the 2D batch is drawn here. A full flush would also close the mesh run this command
        // may be able to join.
        flush2D();
        auto* cmd = static_cast<MeshCommand*>(command);
        // Id 0 was never generated: such a command never joins a run.
        const bool batchable = !cmd->isSkipBatching() && cmd->getMaterialID() != 0;
        if (batchable && _lastBatchedMeshCommand != nullptr &&
            _lastBatchedMeshCommand->getMaterialID() == cmd->getMaterialID()) {
            // The state set by the run's first command still holds, so only the draw is needed.
            // Material ids 5, 5, 7 give: prepare and draw, draw, close, prepare and draw.
            cmd->batchDraw();
            break;
        }
        flush3D();
        if (!batchable) {
            cmd->execute();
        } else {
            cmd->preBatchDraw();
            cmd->batchDraw();
            // Leaves the run open for the next command. flush3D closes it later, on this same
            // command.
            _lastBatchedMeshCommand = cmd;
        }
        break;
    }
    case RenderCommand::Type::PRIMITIVE_COMMAND:
        flush();
        static_cast<PrimitiveCommand*>(command)->execute();
        break;
    default:
        break;
    }
}

void Renderer::processCommands(const RenderQueue& queue, RenderQueue::Group group)
{
    const std::vector<RenderCommand*>& list = queue.getSubQueue(group);
    const std::vector<int64_t>& runs = queue.getTriangleRuns(group);
    // Moves on by one total for each run of triangles met, so totals and runs pair up in list
    // order.
    auto run = runs.begin();
    RenderCommand* const* it = list.data();
    RenderCommand* const* const end = it + list.size();
    while (it != end) {
        // Runs of triangles commands, nearly all of a 2D frame, are queued in one loop.
        if ((*it)->getType() == RenderCommand::Type::TRIANGLES_COMMAND) {
            // The lists are only ever appended to, so the runs counted then are these; should
            // they not be, the run is counted again.
            const int64_t vertices = run != runs.end() ? *run++ : runVertices(it, end);
            // Returns at the command that ended the run, or at the end of the list. That command
            // has not been handled yet and goes through processRenderCommand on the next turn.
            it = queueTrianglesRun(it, end, vertices);
        } else {
            processRenderCommand(*it);
            ++it;
        }
    }
}

// Draws the groups in a fixed order: negative global order, opaque 3D, transparent 3D, zero, then
// positive. Each group ends with a flush, because batches still waiting would otherwise be drawn
// under the next group's state.
void Renderer::visitRenderQueue(RenderQueue& queue)
{
    queue.saveRenderState();
    RenderState::StateBlock* block = defaultBlock();

    auto& negative = queue.getSubQueue(RenderQueue::GLOBALZ_NEG);
    if (!negative.empty()) {
        set2DState();
        processCommands(queue, RenderQueue::GLOBALZ_NEG);
        flush();
    }
    auto& opaque = queue.getSubQueue(RenderQueue::OPAQUE_3D);
    if (!opaque.empty()) {
        // Opaque commands write depth, so the transparent group after them can be tested against
        // it.
        glEnable(GL_DEPTH_TEST);
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
        glEnable(GL_CULL_FACE);
        if (block) {
            block->setDepthTest(true);
            block->setDepthWrite(true);
            block->setBlend(false);
            block->setCullFace(true);
        }
        processCommands(queue, RenderQueue::OPAQUE_3D);
        flush();
    }
    auto& transparent = queue.getSubQueue(RenderQueue::TRANSPARENT_3D);
    if (!transparent.empty()) {
        glEnable(GL_DEPTH_TEST);
        // Transparent commands are tested against depth but do not write it, so one of them cannot
        // hide another drawn after it.
        glDepthMask(GL_FALSE);
        glEnable(GL_BLEND);
        glEnable(GL_CULL_FACE);
        if (block) {
            block->setDepthTest(true);
            block->setDepthWrite(false);
            block->setBlend(true);
            block->setCullFace(true);
        }
        processCommands(queue, RenderQueue::TRANSPARENT_3D);
        flush();
    }
    for (auto group : {RenderQueue::GLOBALZ_ZERO, RenderQueue::GLOBALZ_POS}) {
        auto& list = queue.getSubQueue(group);
        // An empty group costs no state changes.
        if (list.empty()) continue;
        set2DState();
        processCommands(queue, group);
        flush();
    }
    queue.restoreRenderState();
}

void Renderer::render()
{
    _isRendering = true;
    if (_glViewAssigned) {
        // All queues are sorted before any is drawn, because group commands in the main queue
        // visit the others during the drawing below.
        for (auto& queue : _renderGroups) queue.sort();
        visitRenderQueue(_renderGroups[0]);
    }
    // Runs even when there is no GL view and nothing was drawn; otherwise the queues would grow
    // from frame to frame and hold old command pointers.
    clean();
    _isRendering = false;
}

// A count of zero queued triangles is what makes queueTriangles start a new batch, so the fill
// positions have to go back to zero together with it.
void Renderer::clean()
{
    for (auto& queue : _renderGroups) queue.clear();
    _queuedTriangleCount = 0;
    _filledVertex = 0;
    _filledIndex = 0;
    _lastBatchedMeshCommand = nullptr;
}

void Renderer::clear()
{
    // glClear obeys the depth mask: with writes off, the depth buffer would keep its contents.
    // Writes are turned off again afterwards, and the state block is told so.
    glDepthMask(GL_TRUE);
    glClearColor(_clearColor.r, _clearColor.g, _clearColor.b, _clearColor.a);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glDepthMask(GL_FALSE);
    if (RenderState::StateBlock* block = defaultBlock()) block->setDepthWrite(false);
}

void Renderer::setDepthTest(bool enable)
{
    RenderState::StateBlock* block = defaultBlock();
    if (enable) {
        glClearDepthf(1.0f);
        glEnable(GL_DEPTH_TEST);
        // With less-or-equal, a fragment at the same depth as an earlier one still passes, so the
        // later of two commands at one depth is drawn on top.
        glDepthFunc(GL_LEQUAL);
        if (block) {
            block->setDepthTest(true);
            block->setDepthFunction(GL_LEQUAL);
        }
    } else {
        glDisable(GL_DEPTH_TEST);
        if (block) block->setDepthTest(false);
    }
    // set2DState reads this for each 2D group, so the choice lasts beyond the GL calls above.
    _isDepthTestFor2D = enable;
}

namespace {

using Lane = float __attribute__((vector_size(16)));
using LaneBits = std::uint32_t __attribute__((vector_size(16)));

// Copied and transformed in one pass, a whole vertex at a time: the position and the colour
// behind it are one 16-byte load, the position becomes the sum of the matrix columns scaled by
// x, y and z, in Mat4::transformPoint's order so the positions come out the same to the bit, and
// the colour is put back in the fourth lane untouched. The columns are loaded whole: their
// fourth lanes only ever reach the lane the colour replaces.
inline void transformVertices(const float* m, const V3F_C4B_T2F* from, V3F_C4B_T2F* to, int count)
{
    // Both loads depend on this layout: bytes 0 to 15 are the position and colour, bytes 16 to 23
    // the texture coordinates.
    static_assert(sizeof(V3F_C4B_T2F) == 24 && offsetof(V3F_C4B_T2F, texCoords) == 16, "vertex layout");
    Lane c0, c1, c2, c3;
    std::memcpy(&c0, m, sizeof c0);
    std::memcpy(&c1, m + 4, sizeof c1);
    std::memcpy(&c2, m + 8, sizeof c2);
    std::memcpy(&c3, m + 12, sizeof c3);
    const LaneBits position = { ~0u, ~0u, ~0u, 0u };
    const auto one = [&](int i) {
        const auto* in = reinterpret_cast<const unsigned char*>(from + i);
        auto* out = reinterpret_cast<unsigned char*>(to + i);
        Lane v;
        // Copied with memcpy, so the vertices need no 16-byte alignment.
        std::memcpy(&v, in, sizeof v);
        std::uint64_t texCoords;
        std::memcpy(&texCoords, in + 16, sizeof texCoords);
        // Broadcast from the loaded lanes: taken one by one, each coordinate is loaded again.
        const Lane x = __builtin_shufflevector(v, v, 0, 0, 0, 0), y = __builtin_shufflevector(v, v, 1, 1, 1, 1),
                   z = __builtin_shufflevector(v, v, 2, 2, 2, 2);
        // With an identity matrix whose last column is (10, 20, 0), the position (2, 3, 0) becomes
        // (12, 23, 0).
        const Lane moved = c0 * x + c1 * y + c2 * z + c3;
        LaneBits movedBits, vertexBits;
        std::memcpy(&movedBits, &moved, sizeof moved);
        std::memcpy(&vertexBits, &v, sizeof v);
        // Joined as integer bits: the mask takes three lanes from the moved position and the
        // fourth from the source, so the colour bytes never go through float arithmetic.
        const LaneBits merged = (movedBits & position) | (vertexBits & ~position);
        std::memcpy(out, &merged, sizeof merged);
        std::memcpy(out + 16, &texCoords, sizeof texCoords);
    };
    // One quad, a sprite or a glyph, nearly every command: straight-line code.
    if (count == 4) {
        one(0);
        one(1);
        one(2);
        one(3);
        return;
    }
    for (int i = 0; i < count; ++i)
        one(i);
}

} // namespace

// Writes vertices only. The quad index buffer already holds the indices, so here they are just
// counted, which later tells how many to write out if the batch stops being all quads. The caller
// has checked that there is room.
void Renderer::fillVertices(const TrianglesCommand* cmd, V3F_C4B_T2F* vertices)
{
    const int vertexCount = static_cast<int>(cmd->getVertexCount());
    transformVertices(cmd->getModelView().m, cmd->getVertices(), vertices + _filledVertex, vertexCount);
    _filledVertex += vertexCount;
    _filledIndex += static_cast<int>(cmd->getIndexCount());
}

void Renderer::fillVerticesAndIndices(const TrianglesCommand* cmd, V3F_C4B_T2F* vertices)
{
    const int vertexCount = static_cast<int>(cmd->getVertexCount());
    transformVertices(cmd->getModelView().m, cmd->getVertices(), vertices + _filledVertex, vertexCount);
    const unsigned short* indices = cmd->getIndices();
    const int indexCount = static_cast<int>(cmd->getIndexCount());
    // A command's indices count from its own first vertex, so they are moved by the vertices
    // already filled: with 8 in place, index 2 becomes 10. _filledVertex may therefore only
    // advance after this loop.
    for (int i = 0; i < indexCount; ++i)
        _indices[_filledIndex + i] = static_cast<GLushort>(_filledVertex + indices[i]);
    _filledVertex += vertexCount;
    _filledIndex += indexCount;
}

namespace {

// Whether the triangles, placed where a run of whole quads ends, continue the quad pattern.
inline bool isQuadPattern(const TrianglesCommand::Triangles& triangles, const unsigned short* sharedIndices)
{
    // Whole quads: four vertices and six indices each.
    if (triangles.vertCount % 4 != 0 || triangles.vertCount * 3 != triangles.indexCount * 2)
        return false;
    // Four vertices with six indices pass the test above, since 4 * 3 = 6 * 2. The shared quad
    // indices are known by their address, which spares the comparison; others are compared entry
    // by entry. Callers check the index room first, so the comparison stays within the pattern.
    return triangles.indices == sharedIndices
        || std::memcmp(triangles.indices, quadPattern(), static_cast<size_t>(triangles.indexCount) * sizeof(GLushort))
        == 0;
}

} // namespace

bool Renderer::continuesQuadPattern(const TrianglesCommand* cmd) const
{
    return isQuadPattern(cmd->getTriangles(), QuadCommand::getSharedIndices());
}

// The fast path for an open batch that is all quads so far; it needs _queuedTriangleCount above
// zero and _quadIndices set. It stops at the first command it cannot take and returns it untouched
// for the slow path, with runVertices lowered by what it did take.
RenderCommand* const* Renderer::queueQuads(RenderCommand* const* it, RenderCommand* const* end, int64_t& runVertices)
{
    // Held in locals: the vertex stores may alias anything, and the members would be reloaded
    // after every vertex.
    V3F_C4B_T2F* const target = _fillTarget;
    int material = _prevMaterialID;
    // The capacity of the present target: the mapped size when the buffer is mapped, VBO_SIZE for
    // _verts.
    const int vertexRoom = _fillCapacity;
    // A new batch record needs one to spare behind it; the slow path grows the block.
    const int lastRecord = _triBatchesToDrawCapacity - 2;
    const unsigned short* const sharedIndices = QuadCommand::getSharedIndices();
    int filledVertex = _filledVertex, filledIndex = _filledIndex, queued = 0, current = _currentBatch;
    TriBatchToDraw* batch = _triBatchesToDraw + current;
    uint32_t batchIndices = batch->indicesToDraw;
    TrianglesCommand* last = batch->cmd;
    int64_t left = runVertices;
    for (; it != end; ++it) {
        RenderCommand* const command = *it;
        if (command->getType() != RenderCommand::Type::TRIANGLES_COMMAND)
            break;
        auto* cmd = static_cast<TrianglesCommand*>(command);
        const TrianglesCommand::Triangles& triangles = cmd->getTriangles();
        const int vertexCount = triangles.vertCount, indexCount = triangles.indexCount;
        if (cmd->isSkipBatching() || vertexCount == 0 || indexCount == 0 || filledVertex + vertexCount > vertexRoom
            || filledIndex + indexCount > INDEX_VBO_SIZE || !isQuadPattern(triangles, sharedIndices))
            break;
        const int commandMaterial = static_cast<int>(cmd->getMaterialID());
        // After a command that skips batching the material is -1, so the next command opens a
        // record of its own here.
        if (commandMaterial != material) {
            // Another texture or blend: the batch so far is one draw, this command opens the next.
            if (current >= lastRecord)
                break;
            batch->indicesToDraw = batchIndices;
            batch->cmd = last;
            // Offsets count indices, not bytes: a batch at offset 12 with 18 indices puts the next
            // one at 30.
            const uint32_t offset = batch->offset + batchIndices;
            batch = _triBatchesToDraw + ++current;
            batch->offset = offset;
            batchIndices = 0;
            material = commandMaterial;
        }
        transformVertices(cmd->getModelView().m, triangles.verts, target + filledVertex, vertexCount);
        filledVertex += vertexCount;
        filledIndex += indexCount;
        batchIndices += static_cast<uint32_t>(indexCount);
        // What is left sizes the next vertex fill, should the batch be drawn before the run ends.
        left -= vertexCount;
        last = cmd;
        ++queued;
    }
    // Written back however the loop ended, even if it took nothing, because the slow path carries
    // on from these members.
    _filledVertex = filledVertex;
    _filledIndex = filledIndex;
    batch->indicesToDraw = batchIndices;
    batch->cmd = last;
    _currentBatch = current;
    _prevMaterialID = material;
    _queuedTriangleCount += queued;
    runVertices = left;
    return it;
}

RenderCommand* const* Renderer::queueTrianglesRun(
    RenderCommand* const* it, RenderCommand* const* end, int64_t runVertices)
{
    // Closes an open mesh run before any triangles are queued, so that 2D and mesh work are never
    // pending together.
    flush3D();
    while (it != end) {
        // The first command of a batch always takes the slow path below, which sets up the target
        // and the first record; the fast path needs both.
        if (_queuedTriangleCount != 0 && _quadIndices) {
            it = queueQuads(it, end, runVertices);
            if (it == end)
                break;
        }
        const RenderCommand::Type type = (*it)->getType();
        if (type != RenderCommand::Type::TRIANGLES_COMMAND) {
            if (endsTriangleRun(type))
                break;
            // A kind the renderer ignores does not break the run, just as noteRun did not close it
            // there.
            ++it;
            continue;
        }
        auto* cmd = static_cast<TrianglesCommand*>(*it);
        ++it;
        const int64_t vertexCount = cmd->getVertexCount(), indexCount = cmd->getIndexCount();
        // Taken before the subtraction, so it still includes this command. If the command opens a
        // batch, the vertex fill must have room for it as well as for the rest of the run.
        const int64_t left = runVertices;
        runVertices -= vertexCount;
        // Nothing to draw; a batch of only such commands would map an empty buffer (a GL error).
        if (vertexCount == 0 || indexCount == 0)
            continue;
        // Filling up exactly is allowed: with room for 100 vertices and 96 filled, one more quad
        // fits. Beyond that the batch is drawn, and this command opens a new one from position
        // zero.
        if (_filledVertex + vertexCount > _fillCapacity || _filledIndex + indexCount > INDEX_VBO_SIZE)
            drawBatchedTriangles();
        // NOTE: a single command larger than the whole buffer cannot be drawn; it is dropped.
        if (vertexCount > VBO_SIZE || indexCount > INDEX_VBO_SIZE)
            continue;
        queueTriangles(cmd, left);
    }
    return it;
}

void Renderer::queueTriangles(TrianglesCommand* cmd, int64_t runVertices)
{
    // Filled as queued, so each command is walked once; the batches are drawn on the next flush.
    const bool firstCommand = _queuedTriangleCount == 0;
    if (firstCommand) {
        // Record 0 starts with no indices, so a first command that can be batched may simply be
        // added to it below.
        _triBatchesToDraw[0] = {nullptr, 0, 0};
        _currentBatch = 0;
        _prevMaterialID = -1;
        // Every batch starts out as all quads and loses that on the first command that does not
        // fit the pattern.
        _quadIndices = _quadIndexBuffer != 0;
        // The rest of the run is the upper bound for the fill, held between 0 and VBO_SIZE. A run
        // larger than that is split over several batches.
        _fillTarget = beginVertexFill(static_cast<int>(std::min<int64_t>(std::max<int64_t>(runVertices, 0), VBO_SIZE)));
    }
    ++_queuedTriangleCount;
    int currentMaterialID = static_cast<int>(cmd->getMaterialID());
    const bool batchable = !cmd->isSkipBatching();
    if (_quadIndices && continuesQuadPattern(cmd)) {
        fillVertices(cmd, _fillTarget);
    } else {
        if (_quadIndices) {
            // The earlier quads' indices were only counted, not stored. They are written out now,
            // before this command's own: after three quads, 18 entries are copied and the new ones
            // start at entry 18.
            std::memcpy(_indices, quadPattern(), sizeof(_indices[0]) * static_cast<size_t>(_filledIndex));
            _quadIndices = false;
        }
        fillVerticesAndIndices(cmd, _fillTarget);
    }
    if (batchable && (_prevMaterialID == currentMaterialID || firstCommand)) {
        _triBatchesToDraw[_currentBatch].indicesToDraw += static_cast<uint32_t>(cmd->getIndexCount());
        _triBatchesToDraw[_currentBatch].cmd = cmd;
    } else {
        if (!firstCommand) {
            ++_currentBatch;
            // The new batch begins where the previous one's indices end, so the batches lie in the
            // index buffer without gaps.
            _triBatchesToDraw[_currentBatch].offset =
                _triBatchesToDraw[_currentBatch - 1].offset + _triBatchesToDraw[_currentBatch - 1].indicesToDraw;
        }
        _triBatchesToDraw[_currentBatch].cmd = cmd;
        _triBatchesToDraw[_currentBatch].indicesToDraw = static_cast<uint32_t>(cmd->getIndexCount());
        // Keeps the next command from joining this batch, even one with the same material.
        if (!batchable) currentMaterialID = -1;
    }
    // Checked after each command, so that a record is free before the next one may need it. A
    // capacity of 500 grows to 700 when record 499 comes into use.
    if (_currentBatch + 1 >= _triBatchesToDrawCapacity) {
        const int capacity = static_cast<int>(_triBatchesToDrawCapacity * 1.4);
        // The old pointer is replaced only if realloc succeeds; on failure it still owns the
        // records.
        auto* grown = static_cast<TriBatchToDraw*>(std::realloc(_triBatchesToDraw, sizeof(TriBatchToDraw) * capacity));
        if (grown) {
            _triBatchesToDraw = grown;
            _triBatchesToDrawCapacity = capacity;
        }
    }
    _prevMaterialID = currentMaterialID;
}

// Does the same count as noteRun, but from a given command on; the fallback when processCommands
// has no stored total left.
int64_t Renderer::runVertices(RenderCommand* const* at, RenderCommand* const* end)
{
    int64_t vertices = 0;
    for (RenderCommand* const* it = at; it != end; ++it) {
        const RenderCommand::Type type = (*it)->getType();
        if (type == RenderCommand::Type::TRIANGLES_COMMAND)
            vertices += static_cast<const TrianglesCommand*>(*it)->getVertexCount();
        else if (endsTriangleRun(type))
            break;
    }
    return vertices;
}

V3F_C4B_T2F* Renderer::beginVertexFill(int bound)
{
    // The defaults for _verts come first, so that each early return, and a mapping that fails,
    // leaves flag and capacity matching the array returned.
    _fillMapped = false;
    _fillCapacity = VBO_SIZE;
    if (!_glViewAssigned || _mappedVBO == 0 || !glext::hasMapBuffer())
        return _verts;
    // A big run is written straight into the driver's storage: through _verts every vertex would
    // be walked twice more (our store, then the upload's read). A small run is not worth a mapping.
    if (bound < MAPPED_RUN_MIN_VERTICES) return _verts;
    // At 24 bytes a vertex, a bound of 1000 asks for 24000 bytes.
    const auto bytes = static_cast<GLsizeiptr>(sizeof(_verts[0]) * static_cast<size_t>(bound));
    glBindBuffer(GL_ARRAY_BUFFER, _mappedVBO);
    void* mapped = nullptr;
    if (glext::hasMapBufferRange()) {
        // Invalidated, the storage a draw may still read is replaced where the driver must, and
        // reused where it need not: an orphaning always takes new storage, cleared by some drivers.
        if (_mappedVBOBytes < bytes) {
            glBufferData(GL_ARRAY_BUFFER, bytes, nullptr, GL_DYNAMIC_DRAW);
            _mappedVBOBytes = bytes;
        }
        mapped
            = glext::mapBufferRange(GL_ARRAY_BUFFER, 0, bytes, GL_MAP_WRITE_BIT_EXT | GL_MAP_INVALIDATE_BUFFER_BIT_EXT);
    } else {
        // Plain mapping has no flag to invalidate the old contents, so new storage is specified
        // each time; otherwise the map could wait for a draw still reading them.
        glBufferData(GL_ARRAY_BUFFER, bytes, nullptr, GL_DYNAMIC_DRAW);
        _mappedVBOBytes = bytes;
        mapped = glext::mapBuffer(GL_ARRAY_BUFFER, GL_WRITE_ONLY_OES);
    }
    // Unbinding does not end the mapping. drawBatchedTriangles binds the buffer again to unmap it.
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    if (!mapped) return _verts;
    _fillMapped = true;
    // The mapping covers just this many vertices, so the room checks must use it in place of
    // VBO_SIZE.
    _fillCapacity = bound;
    return static_cast<V3F_C4B_T2F*>(mapped);
}

void Renderer::drawBatchedTriangles()
{
    if (_queuedTriangleCount == 0) return;
    const int batchesTotal = _currentBatch + 1;
    // Uploading the gathered vertices orphans the buffer's last contents, so a draw still
    // reading them never stalls the upload.
    const auto vertexBytes = static_cast<GLsizeiptr>(sizeof(_verts[0]) * static_cast<size_t>(_filledVertex));
    const bool useVAO = GL::supportsVAO() && _buffersVAO != 0;
    const bool mappedThisBatch = _fillMapped;
    const GLuint arrayBuffer = mappedThisBatch ? _mappedVBO : _buffersVBO[0];
    if (mappedThisBatch) {
        glBindBuffer(GL_ARRAY_BUFFER, arrayBuffer);
        // The fill members go back to _verts before the unmap is checked, because the mapped
        // pointer is dead whether or not the unmap succeeds.
        _fillMapped = false;
        _fillTarget = _verts;
        // A buffer must not be mapped while a draw reads from it, so the unmap comes before any of
        // the drawing below.
        _fillCapacity = VBO_SIZE;
        // The driver may drop a mapping's contents (a display mode change): that batch is lost.
        if (glext::unmapBuffer(GL_ARRAY_BUFFER) == GL_FALSE) {
            glBindBuffer(GL_ARRAY_BUFFER, 0);
            _queuedTriangleCount = 0;
            _filledVertex = 0;
            _filledIndex = 0;
            return;
        }
        glBindBuffer(GL_ARRAY_BUFFER, 0);
    }
    if (useVAO) {
        GL::bindVAO(_buffersVAO);
        // New data under the same buffer name needs no new pointers; only a change between the
        // mapped and the plain buffer does. A mapped batch whose buffer the array already points
        // to needs no work here.
        const bool repoint = _vaoArrayBuffer != arrayBuffer;
        if (!mappedThisBatch || repoint) {
            glBindBuffer(GL_ARRAY_BUFFER, arrayBuffer);
            if (!mappedThisBatch)
                glBufferData(GL_ARRAY_BUFFER, vertexBytes, _verts, GL_DYNAMIC_DRAW);
            if (repoint) {
                GL::setVertexAttribPointersPosColorTex();
                _vaoArrayBuffer = arrayBuffer;
            }
            glBindBuffer(GL_ARRAY_BUFFER, 0);
        }
    } else {
        glBindBuffer(GL_ARRAY_BUFFER, arrayBuffer);
        if (!mappedThisBatch) glBufferData(GL_ARRAY_BUFFER, vertexBytes, _verts, GL_DYNAMIC_DRAW);
        // No vertex array holds the layout on this path, so it is set again for each draw while
        // the array buffer is bound.
        GL::enableVertexAttribs(GL::VERTEX_ATTRIB_FLAG_POS_COLOR_TEX);
        GL::setVertexAttribPointersPosColorTex();
    }
    if (_quadIndices) {
        // Bound for each draw, since the vertex array keeps the last element buffer and the
        // previous batch may have used the other one.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _quadIndexBuffer);
    } else {
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _buffersVBO[1]);
        const auto indexBytes = static_cast<GLsizeiptr>(sizeof(_indices[0]) * static_cast<size_t>(_filledIndex));
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, indexBytes, _indices, GL_DYNAMIC_DRAW);
    }

    bool drawn = true;
    // The binding is asked for only when window draws are skipped. Framebuffer 0 then gets no draw
    // calls, while other framebuffers are drawn as usual.
    if (_windowDrawsSkipped) {
        GLint framebuffer = 0;
        glGetIntegerv(GL_FRAMEBUFFER_BINDING, &framebuffer);
        drawn = framebuffer != 0;
    }
    for (int i = 0; i < batchesTotal; ++i) {
        const TriBatchToDraw& batch = _triBatchesToDraw[i];
        // The record keeps the last command added to it. Any command of the batch would do, as
        // they share one material.
        batch.cmd->useMaterial();
        if (!drawn) {
            // A skipped draw is counted like a real one, so the totals do not depend on the
            // skipping.
            _drawnBatches++;
            _drawnVertices += batch.indicesToDraw;
            continue;
        }
        // A program state may have switched the attribute arrays; in the plain path the
        // layout above is what the batch buffer needs.
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(batch.indicesToDraw), GL_UNSIGNED_SHORT,
                       reinterpret_cast<GLvoid*>(static_cast<uintptr_t>(batch.offset) * sizeof(_indices[0])));
        _drawnBatches++;
        _drawnVertices += batch.indicesToDraw;
    }

    if (useVAO) {
        // The vertex array is released first and keeps its element buffer binding; the buffers
        // need unbinding only on the plain path.
        GL::bindVAO(0);
    } else {
        glBindBuffer(GL_ARRAY_BUFFER, 0);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    }
    _queuedTriangleCount = 0;
    _filledVertex = 0;
    _filledIndex = 0;
}

// At most one of the two has work waiting: queueing triangles closes the mesh run first, and a
// mesh command first draws the triangles.
void Renderer::flush()
{
    flush2D();
    flush3D();
}

void Renderer::flush2D() { drawBatchedTriangles(); }

void Renderer::flush3D()
{
    // The command held here is the one that opened the run, not the last to join it, so
    // postBatchDraw is called on the same command as preBatchDraw.
    if (_lastBatchedMeshCommand != nullptr) {
        _lastBatchedMeshCommand->postBatchDraw();
        _lastBatchedMeshCommand = nullptr;
    }
}

// Tests the centre of the transformed box against the visible area widened by the box's half
// extents, which avoids testing four corners.
bool Renderer::checkVisibility(const Mat4& transform, const Size& size)
{
    RenderHost* host = RenderHost::get();
    const float hSizeX = size.width / 2;
    const float hSizeY = size.height / 2;
    Vec3 v3p(hSizeX, hSizeY, 0);
    transform.transformPoint(&v3p);
    Vec2 v2p;
    Rect visibleRect;
    // Without a host or a projection the answer is visible, so in doubt a node is drawn.
    if (!host || !host->projectForCulling(v3p, &v2p, &visibleRect)) return true;
    // The larger of the two diagonals' reach along x. An unrotated 100 by 50 box gives 50; turned
    // by 90 degrees it gives 25.
    const float wshw = std::max(std::fabs(hSizeX * transform.m[0] + hSizeY * transform.m[4]),
                                std::fabs(hSizeX * transform.m[0] - hSizeY * transform.m[4]));
    const float wshh = std::max(std::fabs(hSizeX * transform.m[1] + hSizeY * transform.m[5]),
                                std::fabs(hSizeX * transform.m[1] - hSizeY * transform.m[5]));
    // Grown by the half extent on each side, hence twice that in width. With a visible x range of
    // 0 to 800 and a half width of 50, a centre at -30 still counts as visible and one at -60 does
    // not.
    visibleRect.origin.x -= wshw;
    visibleRect.origin.y -= wshh;
    visibleRect.size.width += wshw * 2;
    visibleRect.size.height += wshh * 2;
    return visibleRect.containsPoint(v2p);
}

} // namespace engine
