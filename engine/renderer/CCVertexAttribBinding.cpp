// Vertex attribute bindings and the mesh data they bind.
#include "engine/renderer/CCVertexAttribBinding.h"

#include "engine/core/CCLog.h"
#include "engine/renderer/CCGLExtensions.h"
#include "engine/renderer/CCGLProgram.h"
#include "engine/renderer/CCGLStateCache.h"
#include "engine/renderer/CCVertexIndexBuffer.h"

#include <algorithm>
#include <cstdint>
#include <new>

namespace engine {

namespace {

// Registry of bindings that create can hand out again. It holds plain pointers without retaining
// them; the destructor takes each binding out, so no entry outlives its object.
std::vector<VertexAttribBinding*>& liveBindings()
{
    static std::vector<VertexAttribBinding*> bindings;
    return bindings;
}

// GL's limit, asked once: 0 until asked.
GLint s_maxVertexAttribs = 0;

// Maps a mesh attribute kind to the name the shader program uses for it. Null for an unknown kind,
// which init takes as "set no pointer, but still step over its bytes".
const char* attributeName(int kind)
{
    switch (kind) {
    case GLProgram::VERTEX_ATTRIB_POSITION:
        return GLProgram::ATTRIBUTE_NAME_POSITION;
    case GLProgram::VERTEX_ATTRIB_COLOR:
        return GLProgram::ATTRIBUTE_NAME_COLOR;
    case GLProgram::VERTEX_ATTRIB_TEX_COORD:
        return GLProgram::ATTRIBUTE_NAME_TEX_COORD;
    case GLProgram::VERTEX_ATTRIB_TEX_COORD1:
        return GLProgram::ATTRIBUTE_NAME_TEX_COORD1;
    case GLProgram::VERTEX_ATTRIB_TEX_COORD2:
        return GLProgram::ATTRIBUTE_NAME_TEX_COORD2;
    case GLProgram::VERTEX_ATTRIB_TEX_COORD3:
        return GLProgram::ATTRIBUTE_NAME_TEX_COORD3;
    case GLProgram::VERTEX_ATTRIB_NORMAL:
        return GLProgram::ATTRIBUTE_NAME_NORMAL;
    case GLProgram::VERTEX_ATTRIB_BLEND_WEIGHT:
        return GLProgram::ATTRIBUTE_NAME_BLEND_WEIGHT;
    case GLProgram::VERTEX_ATTRIB_BLEND_INDEX:
        return GLProgram::ATTRIBUTE_NAME_BLEND_INDEX;
    case GLProgram::VERTEX_ATTRIB_TANGENT:
        return GLProgram::ATTRIBUTE_NAME_TANGENT;
    case GLProgram::VERTEX_ATTRIB_BINORMAL:
        return GLProgram::ATTRIBUTE_NAME_BINORMAL;
    default:
        return nullptr;
    }
}

} // namespace

// --- mesh data ------------------------------------------------------------------------------------

MeshVertexData* MeshVertexData::create(VertexBuffer* buffer, const std::vector<MeshVertexAttrib>& attribs)
{
    if (buffer == nullptr)
        return nullptr;
    auto* data = new (std::nothrow) MeshVertexData();
    if (data == nullptr)
        return nullptr;
    // The mesh data shares ownership of the buffer, balanced by the release in the destructor; the
    // attribute list is copied.
    buffer->retain();
    data->_buffer = buffer;
    data->_attribs = attribs;
    data->autorelease();
    return data;
}

MeshVertexData::~MeshVertexData()
{
    if (_buffer != nullptr)
        _buffer->release();
}

MeshIndexData* MeshIndexData::create(MeshVertexData* vertexData, IndexBuffer* indexBuffer)
{
    if (vertexData == nullptr || indexBuffer == nullptr)
        return nullptr;
    auto* data = new (std::nothrow) MeshIndexData();
    if (data == nullptr)
        return nullptr;
    // Both parts are retained, so a binding that holds only this object can still reach the vertex
    // and index buffers.
    vertexData->retain();
    indexBuffer->retain();
    data->_vertexData = vertexData;
    data->_indexBuffer = indexBuffer;
    data->autorelease();
    return data;
}

MeshIndexData::~MeshIndexData()
{
    if (_indexBuffer != nullptr)
        _indexBuffer->release();
    if (_vertexData != nullptr)
        _vertexData->release();
}

// --- the binding ----------------------------------------------------------------------------------

VertexAttribBinding* VertexAttribBinding::create(MeshIndexData* meshIndexData, GLProgramState* glProgramState)
{
    if (meshIndexData == nullptr || glProgramState == nullptr)
        return nullptr;
    // One binding exists per pair, compared by address. A live binding retains both objects, so
    // neither address can be reused while its entry is listed. The match is returned without an
    // extra retain; a caller that keeps it must retain it.
    for (VertexAttribBinding* live : liveBindings())
        if (live->_meshIndexData == meshIndexData && live->_glProgramState == glProgramState)
            return live;
    auto* binding = new (std::nothrow) VertexAttribBinding();
    if (binding == nullptr)
        return nullptr;
    // NOTE: a binding that could not be set up is not handed out half made (the caller could not
    // tell it from a live one, nor know it owns it).
    if (!binding->init(meshIndexData, glProgramState)) {
        // The binding has not been autoreleased or listed yet, so it is deleted directly; the
        // destructor finds no entry to remove.
        delete binding;
        return nullptr;
    }
    binding->autorelease();
    // Listed only after init succeeded, so the search above never returns an unfinished binding.
    liveBindings().push_back(binding);
    return binding;
}

std::size_t VertexAttribBinding::getLiveBindingCount()
{
    return liveBindings().size();
}

VertexAttribBinding::~VertexAttribBinding()
{
    auto& live = liveBindings();
    live.erase(std::remove(live.begin(), live.end(), this), live.end());
    if (_meshIndexData != nullptr)
        _meshIndexData->release();
    if (_glProgramState != nullptr)
        _glProgramState->release();
    _attributes.clear();
    // The handle stays 0 where vertex array objects are unsupported, and then there is nothing to
    // delete.
    if (_handle != 0) {
        // The state cache must not keep a name the driver may hand out again.
        GL::bindVAO(0);
        glext::deleteVertexArrays(1, &_handle);
        _handle = 0;
    }
}

bool VertexAttribBinding::init(MeshIndexData* meshIndexData, GLProgramState* glProgramState)
{
    if (s_maxVertexAttribs == 0) {
        glGetIntegerv(GL_MAX_VERTEX_ATTRIBS, &s_maxVertexAttribs);
        if (s_maxVertexAttribs <= 0) {
            // A negative answer is reset to 0 so that the next create asks GL again.
            s_maxVertexAttribs = 0;
            log("VertexAttribBinding: GL reports no vertex attributes");
            return false;
        }
    }
    meshIndexData->retain();
    glProgramState->retain();
    _meshIndexData = meshIndexData;
    _glProgramState = glProgramState;
    // Has to run before the loop below: it fills the map that setVertexAttribPointer searches and
    // clears the flags that it sets.
    parseAttributes();

    const MeshVertexData* vertices = meshIndexData->getMeshVertexData();
    const GLsizei stride = vertices->getVertexBuffer()->getSizePerVertex();
    // Attributes are interleaved in list order, and the offset is the running sum of their byte
    // sizes. Position (12 bytes), colour (4) and texture coordinate (8) start at 0, 12 and 16 in a
    // 24-byte stride. The offset is passed as a pointer because GL reads it relative to the bound
    // vertex buffer.
    std::uintptr_t offset = 0;
    for (const MeshVertexAttrib& attrib : vertices->getAttribs()) {
        if (const char* name = attributeName(attrib.vertexAttrib))
            setVertexAttribPointer(name, attrib.size, attrib.type, GL_FALSE, stride, reinterpret_cast<GLvoid*>(offset));
        // Advances even when the kind is unknown or the program lacks the attribute, since the
        // bytes are in the buffer regardless.
        offset += static_cast<std::uintptr_t>(attrib.attribSizeBytes);
    }

    if (GL::supportsVAO()) {
        glBindBuffer(GL_ARRAY_BUFFER, 0);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
        glext::genVertexArrays(1, &_handle);
        GL::bindVAO(_handle);
        // GL ties each attribute pointer to the array buffer bound when the pointer is set, so
        // this bind must come before the values are applied.
        glBindBuffer(GL_ARRAY_BUFFER, vertices->getVertexBuffer()->getVBO());
        // Each set bit in the flags is an attribute index: flags of 5 enable arrays 0 and 2. The
        // enabled state is stored in the vertex array object.
        for (GLuint index = 0; index < 32; ++index)
            if ((_vertexAttribsFlags & (1u << index)) != 0)
                glEnableVertexAttribArray(index);
        // The index buffer binding is part of the vertex array object, so it is made while the
        // object is bound.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, meshIndexData->getIndexBuffer()->getVBO());
        for (auto& [name, value] : _attributes)
            value.apply();
        // Unbinding ends the recording; later buffer and attribute calls would otherwise change
        // this object.
        GL::bindVAO(0);
    }
    return true;
}

void VertexAttribBinding::parseAttributes()
{
    _attributes.clear();
    _vertexAttribsFlags = 0;
    GLProgram* program = _glProgramState->getGLProgram();
    // Without a program the map and flags stay empty, so no attribute is set or enabled.
    if (program == nullptr)
        return;
    for (const auto& [name, attrib] : program->getVertexAttribs())
        _attributes.emplace(name, VertexAttribValue(program->getVertexAttrib(name)));
}

// With a vertex array object one bind restores everything init recorded. Otherwise the buffers,
// enabled arrays and pointers are set again on every call, with the vertex buffer bound before the
// values are applied.
void VertexAttribBinding::bind()
{
    if (_handle != 0) {
        GL::bindVAO(_handle);
        return;
    }
    glBindBuffer(GL_ARRAY_BUFFER, _meshIndexData->getMeshVertexData()->getVertexBuffer()->getVBO());
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _meshIndexData->getIndexBuffer()->getVBO());
    GL::enableVertexAttribs(_vertexAttribsFlags);
    for (auto& [name, value] : _attributes)
        value.apply();
}

void VertexAttribBinding::unbind()
{
    // Takes the same branch as bind, so the two are used as a pair.
    if (_handle != 0) {
        GL::bindVAO(0);
        return;
    }
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
}

VertexAttribValue* VertexAttribBinding::getVertexAttribValue(const std::string& name)
{
    const auto found = _attributes.find(name);
    // Points into _attributes, so it is good only until parseAttributes clears the map or the
    // binding is destroyed. Null when the program has no attribute of that name.
    return found != _attributes.end() ? &found->second : nullptr;
}

void VertexAttribBinding::setVertexAttribPointer(
    const std::string& name, GLint size, GLenum type, GLboolean normalized, GLsizei stride, GLvoid* pointer)
{
    VertexAttribValue* value = getVertexAttribValue(name);
    // Mesh attributes that the program does not use are skipped silently, so one mesh can serve
    // programs that read fewer attributes.
    if (value == nullptr || value->getVertexAttrib() == nullptr)
        return;
    value->setPointer(size, type, normalized, stride, pointer);
    // Only attributes present in both mesh and program get a bit; index 3 adds 8. init and bind
    // enable arrays from these bits.
    _vertexAttribsFlags |= 1u << value->getVertexAttrib()->index;
}

} // namespace engine
