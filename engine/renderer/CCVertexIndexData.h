// Retained geometry: VertexData says which buffer feeds which vertex attribute, Primitive is a
// drawable range over it (indexed when it has an index buffer), and PrimitiveCommand draws one.
#pragma once

#include "engine/core/CCRef.h"
#include "engine/math/CCMat4.h"
#include "engine/math/CCTypes.h"
#include "engine/renderer/CCGL.h"
#include "engine/renderer/CCRenderCommand.h"

#include <map>

namespace engine {

class GLProgramState;
class IndexBuffer;
class VertexBuffer;

// Where one vertex attribute lies in a buffer; semantic is the attribute index.
struct VertexAttributeLayout {
    bool normalize = false;
    int offset = 0;
    int semantic = 0;
    int type = GL_FLOAT;
    int size = 0;
};

class VertexData : public Ref {
public:
    static VertexData* create();

    ~VertexData() override;

    // False for a null buffer; replaces (and releases) a stream of the same semantic.
    bool setStream(VertexBuffer* buffer, const VertexAttributeLayout& layout);
    void removeStream(int semantic);
    const VertexAttributeLayout* getStreamAttribute(int semantic) const;
    VertexBuffer* getStreamBuffer(int semantic) const;
    int getStreamCount() const { return static_cast<int>(_streams.size()); }
    // The fewest vertices any stream's buffer holds; 0 without streams.
    int getVertexCapacity() const;

    // Enables the streams' attribute arrays and points them at their buffers.
    void use();

protected:
    VertexData() = default;

    struct Stream {
        VertexBuffer* buffer = nullptr;
        VertexAttributeLayout layout;
    };
    std::map<int, Stream> _streams;
};

class Primitive : public Ref {
public:
    // Null for null vertex data. indices may be null.
    static Primitive* create(VertexData* verts, IndexBuffer* indices, GLenum type);

    ~Primitive() override;

    const VertexData* getVertexData() const { return _verts; }
    const IndexBuffer* getIndexData() const { return _indices; }
    GLenum getType() const { return _type; }
    int getStart() const { return _start; }
    void setStart(int start) { _start = start; }
    int getCount() const { return _count; }
    void setCount(int count) { _count = count; }

    // A range past the end of its buffers draws nothing (logged).
    void draw();

protected:
    Primitive() = default;

    VertexData* _verts = nullptr;
    IndexBuffer* _indices = nullptr;
    int _start = 0;
    int _count = 0;
    GLenum _type = GL_POINTS;
};

class PrimitiveCommand : public RenderCommand {
public:
    PrimitiveCommand();
    ~PrimitiveCommand() override = default;

    void init(float globalOrder, GLuint textureID, GLProgramState* glProgramState, BlendFunc blendType,
        Primitive* primitive, const Mat4& mv, uint32_t flags = 0);

    GLuint getTextureID() const { return _textureID; }
    GLProgramState* getGLProgramState() const { return _glProgramState; }
    BlendFunc getBlendType() const { return _blendType; }
    const Mat4& getModelView() const { return _mv; }

    void execute() const;

protected:
    GLuint _textureID = 0;
    GLProgramState* _glProgramState = nullptr;
    BlendFunc _blendType { GL_ONE, GL_ZERO };
    Primitive* _primitive = nullptr;
    Mat4 _mv;
};

} // namespace engine
