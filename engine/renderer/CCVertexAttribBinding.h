// Vertex attribute bindings: which buffers of a mesh feed which attributes of a program, kept
// together (in a vertex array object when the configuration reports them) so that a pass binds
// them with one call. A binding is shared by every user of the same mesh data and program state.
// Thread note: main (GL) thread only.
#pragma once

#include "engine/core/CCRef.h"
#include "engine/renderer/CCGL.h"
#include "engine/renderer/CCGLProgramState.h"

#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class IndexBuffer;
class VertexBuffer;

// One attribute of a mesh's vertex layout, in the order it lies in a vertex.
struct MeshVertexAttrib {
    GLint size = 0;
    GLenum type = GL_FLOAT;
    // The attribute's kind: GLProgram::VERTEX_ATTRIB_POSITION … VERTEX_ATTRIB_BINORMAL.
    int vertexAttrib = 0;
    int attribSizeBytes = 0;
};

// A mesh's vertices: the buffer and the layout of one vertex.
class MeshVertexData : public Ref {
public:
    // Null for a null buffer.
    static MeshVertexData* create(VertexBuffer* buffer, const std::vector<MeshVertexAttrib>& attribs);
    ~MeshVertexData() override;
    MeshVertexData(const MeshVertexData&) = delete;
    MeshVertexData& operator=(const MeshVertexData&) = delete;

    VertexBuffer* getVertexBuffer() const { return _buffer; }
    const std::vector<MeshVertexAttrib>& getAttribs() const { return _attribs; }

protected:
    MeshVertexData() = default;

    VertexBuffer* _buffer = nullptr;
    std::vector<MeshVertexAttrib> _attribs;
};

// A mesh's indices over its vertices.
class MeshIndexData : public Ref {
public:
    // Null for null vertex data or a null index buffer.
    static MeshIndexData* create(MeshVertexData* vertexData, IndexBuffer* indexBuffer);
    ~MeshIndexData() override;
    MeshIndexData(const MeshIndexData&) = delete;
    MeshIndexData& operator=(const MeshIndexData&) = delete;

    MeshVertexData* getMeshVertexData() const { return _vertexData; }
    IndexBuffer* getIndexBuffer() const { return _indexBuffer; }

protected:
    MeshIndexData() = default;

    MeshVertexData* _vertexData = nullptr;
    IndexBuffer* _indexBuffer = nullptr;
};

class VertexAttribBinding : public Ref {
public:
    // The live binding of the same mesh data and program state, else a new one pointing each
    // attribute of the mesh at its place in a vertex. Null when GL reports no vertex attributes.
    static VertexAttribBinding* create(MeshIndexData* meshIndexData, GLProgramState* glProgramState);

    ~VertexAttribBinding() override;
    VertexAttribBinding(const VertexAttribBinding&) = delete;
    VertexAttribBinding& operator=(const VertexAttribBinding&) = delete;

    // Binds the vertex array object, or else the buffers, the enabled arrays and every value.
    void bind();
    void unbind();

    // Null when the program has no attribute of that name.
    VertexAttribValue* getVertexAttribValue(const std::string& name);
    // Nothing when the program has no attribute of that name.
    void setVertexAttribPointer(
        const std::string& name, GLint size, GLenum type, GLboolean normalized, GLsizei stride, GLvoid* pointer);

    uint32_t getVertexAttribsFlags() const { return _vertexAttribsFlags; }
    GLuint getVertexArrayObject() const { return _handle; }
    MeshIndexData* getMeshIndexData() const { return _meshIndexData; }
    GLProgramState* getGLProgramState() const { return _glProgramState; }

    // How many bindings are alive to be shared.
    static std::size_t getLiveBindingCount();

protected:
    VertexAttribBinding() = default;
    [[nodiscard]] bool init(MeshIndexData* meshIndexData, GLProgramState* glProgramState);
    void parseAttributes();

    GLuint _handle = 0;
    MeshIndexData* _meshIndexData = nullptr;
    GLProgramState* _glProgramState = nullptr;
    std::unordered_map<std::string, VertexAttribValue> _attributes;
    uint32_t _vertexAttribsFlags = 0;
};

} // namespace engine
