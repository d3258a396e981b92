// Render commands: what a node hands the renderer during a visit, executed after sorting.
// Custom (a callback), group (a nested queue), triangles and quads (batched by material) and
// batch (a whole texture atlas). Commands are owned by their nodes, never by the renderer.
#pragma once

#include <cstdint>
#include <functional>
#include <unordered_map>
#include <vector>

#include "engine/core/CCRef.h"
#include "engine/math/CCMat4.h"
#include "engine/math/CCTypes.h"
#include "engine/renderer/CCGL.h"

namespace engine {

// Holds the state that a node fills through init and the renderer reads back to sort and draw.
// RenderCommand carries the sort keys; the derived classes add what is to be drawn, and the
// constructors set the type tag by which a command can be told apart. Geometry, programs and
// atlases are kept as raw pointers, so what they point at must live until the command has been
// executed. Triangle commands also derive a material id, and quad commands reduce to triangles
// over an index array shared by the class. Call init again whenever the inputs change, before the
// command is submitted.
class GLProgram;
class GLProgramState;
class Texture2D;
class TextureAtlas;

// The common part of the commands. Its constructor and destructor are protected, so it exists only
// as a base, and outside code cannot delete a command through a RenderCommand pointer.
class RenderCommand {
public:
    enum class Type { UNKNOWN_COMMAND = 0, QUAD_COMMAND, CUSTOM_COMMAND, BATCH_COMMAND, GROUP_COMMAND, MESH_COMMAND,
                      PRIMITIVE_COMMAND, TRIANGLES_COMMAND };
    // The flag a node passes down a visit to say it is drawn as 3D (Node::FLAGS_RENDER_AS_3D).
    static constexpr uint32_t kRenderAs3D = 8;

    // Not virtual: derived classes hide it with their own init and call it by qualified name.
    // Flags of 12 contain the bit 8 and take the 3D path; flags of 4 do not.
    void init(float globalZOrder, const Mat4& modelViewTransform, uint32_t flags)
    {
        _globalOrder = globalZOrder;
        if (flags & kRenderAs3D) {
            init3D(modelViewTransform);
        } else {
            // Commands are reused between frames, so a command that was 3D last time must have its
            // flag and depth cleared here.
            _is3D = false;
            _depth = 0;
        }
    }

    float getGlobalOrder() const { return _globalOrder; }
    Type getType() const { return _type; }
    bool isTransparent() const { return _isTransparent; }
    void setTransparent(bool isTransparent) { _isTransparent = isTransparent; }
    bool isSkipBatching() const { return _skipBatching; }
    void setSkipBatching(bool value) { _skipBatching = value; }
    bool is3D() const { return _is3D; }
    void set3D(bool value) { _is3D = value; }
    float getDepth() const { return _depth; }
    void printID();

protected:
    RenderCommand() = default;
    virtual ~RenderCommand() = default;
    // The depth in the visiting camera's view, for a command drawn as 3D.
    void init3D(const Mat4& modelViewTransform);

    Type _type = Type::UNKNOWN_COMMAND;
    float _globalOrder = 0.0f;
    bool _isTransparent = true;
    bool _skipBatching = false;
    bool _is3D = false;
    // Zero for a flat command. For a 3D one it is refreshed only while a camera is being visited.
    float _depth = 0.0f;
};

class CustomCommand : public RenderCommand {
public:
    CustomCommand();
    ~CustomCommand() override = default;

    void init(float globalZOrder);
    void init(float globalZOrder, const Mat4& modelViewTransform, uint32_t flags);
    void execute();

    // Run by execute, possibly well after init, so anything it captures by reference or pointer
    // must still be alive then.
    std::function<void()> func;
};

// Hands out render queue ids to group commands and takes them back for reuse. The queues
// themselves are created by the renderer.
class GroupCommandManager : public Ref {
public:
    GroupCommandManager();
    ~GroupCommandManager() override = default;

    [[nodiscard]] bool init();
    int getGroupID();
    void releaseGroupID(int groupID);

private:
    // True while an id is handed out, false once released. Ids are picked from _unusedIDs, not by
    // searching this map.
    std::unordered_map<int, bool> _groupMapping;
    std::vector<int> _unusedIDs;
};

// Holds one queue id for its lifetime: taken in the constructor, renewed by init and given back by
// the destructor. A copy would hold the same id and release it a second time, so do not copy one.
class GroupCommand : public RenderCommand {
public:
    GroupCommand();
    ~GroupCommand() override;

    void init(float globalOrder);
    int getRenderQueueID() const { return _renderQueueID; }

protected:
    // -1 until a manager has supplied an id, which lets init and the destructor tell that there is
    // nothing to release.
    int _renderQueueID = -1;
};

class TrianglesCommand : public RenderCommand {
public:
    // A view of geometry owned elsewhere. Copying it copies the two pointers, not the vertices or
    // indices.
    struct Triangles {
        V3F_C4B_T2F* verts = nullptr;
        unsigned short* indices = nullptr;
        int vertCount = 0;
        int indexCount = 0;
    };

    TrianglesCommand();
    ~TrianglesCommand() override = default;

    void init(float globalOrder, GLuint textureID, GLProgramState* glProgramState, BlendFunc blendType,
              const Triangles& triangles, const Mat4& mv, uint32_t flags);
    void init(float globalOrder, GLuint textureID, GLProgramState* glProgramState, BlendFunc blendType,
              const Triangles& triangles, const Mat4& mv);
    void init(float globalOrder, Texture2D* texture, GLProgramState* glProgramState, BlendFunc blendType,
              const Triangles& triangles, const Mat4& mv, uint32_t flags);
    void useMaterial() const;

    uint32_t getMaterialID() const { return _materialID; }
    GLuint getTextureID() const { return _textureID; }
    const Triangles& getTriangles() const { return _triangles; }
    int64_t getVertexCount() const { return _triangles.vertCount; }
    int64_t getIndexCount() const { return _triangles.indexCount; }
    const V3F_C4B_T2F* getVertices() const { return _triangles.verts; }
    const unsigned short* getIndices() const { return _triangles.indices; }
    GLProgramState* getGLProgramState() const { return _glProgramState; }
    BlendFunc getBlendType() const { return _blendType; }
    const Mat4& getModelView() const { return _mv; }
    GLuint getAlphaTextureID() const { return _alphaTextureID; }

protected:
    void set(float globalOrder, GLuint textureID, GLProgramState* glProgramState, BlendFunc blendType,
        const Triangles& triangles, const Mat4& mv, uint32_t flags);
    void generateMaterialID();

    // Zero is the starting value and also the id given to commands with custom uniforms, so equal
    // ids mean equal materials only when isSkipBatching is false.
    uint32_t _materialID = 0;
    GLuint _textureID = 0;
    GLProgramState* _glProgramState = nullptr;
    // The program seen at the last material update, kept only to notice that the state has
    // switched programs.
    GLProgram* _glProgram = nullptr;
    BlendFunc _blendType = BlendFunc::DISABLE;
    Triangles _triangles;
    Mat4 _mv;
    GLuint _alphaTextureID = 0;
};

class QuadCommand : public TrianglesCommand {
public:
    QuadCommand();
    ~QuadCommand() override = default;

    void init(float globalOrder, GLuint textureID, GLProgramState* shader, const BlendFunc& blendType,
              V3F_C4B_T2F_Quad* quads, int64_t quadCount, const Mat4& mv, uint32_t flags);
    void init(float globalOrder, GLuint textureID, GLProgramState* shader, const BlendFunc& blendType,
              V3F_C4B_T2F_Quad* quads, int64_t quadCount, const Mat4& mv);
    void init(float globalOrder, Texture2D* texture, GLProgramState* glProgramState, const BlendFunc& blendType,
              V3F_C4B_T2F_Quad* quads, int64_t quadCount, const Mat4& mv, uint32_t flags);

    // The shared index pattern's current capacity in indices (-1 before the first quad command).
    static int getSharedIndexCapacity() { return _sharedIndexSize; }
    // Null until the first allocation succeeds. A later growth replaces the array, so fetch the
    // pointer again rather than pairing an old one with the new capacity.
    static const unsigned short* getSharedIndices() { return _sharedIndices; }

protected:
    void setQuads(float globalOrder, GLuint textureID, GLProgramState* shader, const BlendFunc& blendType,
        V3F_C4B_T2F_Quad* quads, int64_t quadCount, const Mat4& mv, uint32_t flags);
    static void reIndex(int indices);

    static int _sharedIndexSize;
    static unsigned short* _sharedIndices;
};

// Draws a whole atlas in one execute, with its own program, blend function and transform; it has
// no material id to batch by.
class BatchCommand : public RenderCommand {
public:
    BatchCommand();
    ~BatchCommand() override = default;

    void init(float globalZOrder, GLProgram* shader, BlendFunc blendType, TextureAtlas* textureAtlas,
              const Mat4& modelViewTransform, uint32_t flags);
    void init(float globalZOrder, GLProgram* shader, BlendFunc blendType, TextureAtlas* textureAtlas,
              const Mat4& modelViewTransform);
    void execute();

protected:
    GLuint _textureID = 0;
    GLProgram* _shader = nullptr;
    BlendFunc _blendType = BlendFunc::DISABLE;
    TextureAtlas* _textureAtlas = nullptr;
    Mat4 _mv;
};

} // namespace engine
