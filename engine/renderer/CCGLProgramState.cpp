// Program states, their uniform and attribute values, and the shared-state cache.
#include "engine/renderer/CCGLProgramState.h"

#include <algorithm>
#include <cstring>

#include "engine/renderer/CCGLProgram.h"
#include "engine/renderer/CCGLProgramCache.h"
#include "engine/renderer/CCGLStateCache.h"
#include "engine/renderer/CCTexture2D.h"

namespace engine {

// ---- UniformValue ----

UniformValue::UniformValue() { std::memset(&_value, 0, sizeof(_value)); }

UniformValue::UniformValue(Uniform* uniform, GLProgram* glprogram)
    : _uniform(uniform)
    , _glprogram(glprogram)
{
    std::memset(&_value, 0, sizeof(_value));
}

UniformValue::UniformValue(const UniformValue& o) { *this = o; }

UniformValue& UniformValue::operator=(const UniformValue& o)
{
    if (this == &o) return *this;
    if (_type == Type::CALLBACK) releaseCallback();
    _uniform = o._uniform;
    _glprogram = o._glprogram;
    _type = o._type;
    if (o._type == Type::CALLBACK) {
        _value.callback = new std::function<void(GLProgram*, Uniform*)>(*o._value.callback);
    } else {
        std::memcpy(&_value, &o._value, sizeof(_value));
    }
    return *this;
}

UniformValue::~UniformValue()
{
    if (_type == Type::CALLBACK) releaseCallback();
}

void UniformValue::releaseCallback()
{
    delete _value.callback;
    _value.callback = nullptr;
}

void UniformValue::setFloat(float value)
{
    if (_type == Type::CALLBACK) releaseCallback();
    _value.floatValue = value;
    _type = Type::VALUE;
}

void UniformValue::setInt(int value)
{
    if (_type == Type::CALLBACK) releaseCallback();
    _value.intValue = value;
    _type = Type::VALUE;
}

void UniformValue::setFloatv(int64_t size, const float* pointer)
{
    if (_type == Type::CALLBACK) releaseCallback();
    _value.floatv.pointer = pointer;
    _value.floatv.size = static_cast<GLsizei>(size);
    _type = Type::POINTER;
}

void UniformValue::setVec2(const Vec2& value)
{
    if (_type == Type::CALLBACK) releaseCallback();
    _value.v2Value[0] = value.x;
    _value.v2Value[1] = value.y;
    _type = Type::VALUE;
}

void UniformValue::setVec3(const Vec3& value)
{
    if (_type == Type::CALLBACK) releaseCallback();
    _value.v3Value[0] = value.x;
    _value.v3Value[1] = value.y;
    _value.v3Value[2] = value.z;
    _type = Type::VALUE;
}

void UniformValue::setVec4(const Vec4& value)
{
    if (_type == Type::CALLBACK) releaseCallback();
    _value.v4Value[0] = value.x;
    _value.v4Value[1] = value.y;
    _value.v4Value[2] = value.z;
    _value.v4Value[3] = value.w;
    _type = Type::VALUE;
}

void UniformValue::setMat4(const Mat4& value)
{
    if (_type == Type::CALLBACK) releaseCallback();
    std::memcpy(_value.matrixValue, value.m, sizeof(_value.matrixValue));
    _type = Type::VALUE;
}

void UniformValue::setCallback(const std::function<void(GLProgram*, Uniform*)>& callback)
{
    if (_type == Type::CALLBACK) releaseCallback();
    _value.callback = new std::function<void(GLProgram*, Uniform*)>(callback);
    _type = Type::CALLBACK;
}

void UniformValue::setTexture(GLuint textureId, GLuint textureUnit)
{
    if (_type == Type::CALLBACK) releaseCallback();
    _value.tex.textureId = textureId;
    _value.tex.textureUnit = textureUnit;
    _type = Type::VALUE;
}

void UniformValue::apply()
{
    if (!_uniform || !_glprogram) return;
    const GLint location = _uniform->location;
    if (_type == Type::CALLBACK) {
        (*_value.callback)(_glprogram, _uniform);
        return;
    }
    if (_type == Type::POINTER) {
        const auto n = static_cast<unsigned int>(_value.floatv.size);
        switch (_uniform->type) {
        case GL_FLOAT: _glprogram->setUniformLocationWith1fv(location, _value.floatv.pointer, n); break;
        case GL_FLOAT_VEC2: _glprogram->setUniformLocationWith2fv(location, _value.floatv.pointer, n); break;
        case GL_FLOAT_VEC3: _glprogram->setUniformLocationWith3fv(location, _value.floatv.pointer, n); break;
        case GL_FLOAT_VEC4: _glprogram->setUniformLocationWith4fv(location, _value.floatv.pointer, n); break;
        default: break;
        }
        return;
    }
    switch (_uniform->type) {
    case GL_SAMPLER_2D:
        _glprogram->setUniformLocationWith1i(location, static_cast<GLint>(_value.tex.textureUnit));
        GL::bindTexture2DN(_value.tex.textureUnit, _value.tex.textureId);
        break;
    case GL_SAMPLER_CUBE:
        _glprogram->setUniformLocationWith1i(location, static_cast<GLint>(_value.tex.textureUnit));
        GL::bindTextureN(_value.tex.textureUnit, _value.tex.textureId, GL_TEXTURE_CUBE_MAP);
        break;
    case GL_INT: _glprogram->setUniformLocationWith1i(location, _value.intValue); break;
    case GL_FLOAT: _glprogram->setUniformLocationWith1f(location, _value.floatValue); break;
    case GL_FLOAT_VEC2: _glprogram->setUniformLocationWith2f(location, _value.v2Value[0], _value.v2Value[1]); break;
    case GL_FLOAT_VEC3:
        _glprogram->setUniformLocationWith3f(location, _value.v3Value[0], _value.v3Value[1], _value.v3Value[2]);
        break;
    case GL_FLOAT_VEC4:
        _glprogram->setUniformLocationWith4f(location, _value.v4Value[0], _value.v4Value[1], _value.v4Value[2],
                                             _value.v4Value[3]);
        break;
    case GL_FLOAT_MAT4: _glprogram->setUniformLocationWithMatrix4fv(location, _value.matrixValue, 1); break;
    default: break;
    }
}

// ---- VertexAttribValue ----

VertexAttribValue::VertexAttribValue() { std::memset(&_value, 0, sizeof(_value)); }

VertexAttribValue::VertexAttribValue(VertexAttrib* vertexAttrib)
    : _vertexAttrib(vertexAttrib)
{
    std::memset(&_value, 0, sizeof(_value));
}

VertexAttribValue::VertexAttribValue(const VertexAttribValue& o) { *this = o; }

VertexAttribValue& VertexAttribValue::operator=(const VertexAttribValue& o)
{
    if (this == &o) return *this;
    if (_useCallback) releaseCallback();
    _vertexAttrib = o._vertexAttrib;
    _useCallback = o._useCallback;
    _enabled = o._enabled;
    if (o._useCallback) _value.callback = new std::function<void(VertexAttrib*)>(*o._value.callback);
    else std::memcpy(&_value, &o._value, sizeof(_value));
    return *this;
}

VertexAttribValue::~VertexAttribValue()
{
    if (_useCallback) releaseCallback();
}

void VertexAttribValue::releaseCallback()
{
    delete _value.callback;
    _value.callback = nullptr;
}

void VertexAttribValue::setPointer(GLint size, GLenum type, GLboolean normalized, GLsizei stride, GLvoid* pointer)
{
    if (_useCallback) releaseCallback();
    _value.pointer = {size, type, normalized, stride, pointer};
    _useCallback = false;
    _enabled = true;
}

void VertexAttribValue::setCallback(const std::function<void(VertexAttrib*)>& callback)
{
    if (_useCallback) releaseCallback();
    _value.callback = new std::function<void(VertexAttrib*)>(callback);
    _useCallback = true;
    _enabled = true;
}

void VertexAttribValue::apply()
{
    if (!_enabled || !_vertexAttrib) return;
    if (_useCallback) {
        (*_value.callback)(_vertexAttrib);
    } else {
        glVertexAttribPointer(_vertexAttrib->index, _value.pointer.size, _value.pointer.type, _value.pointer.normalized,
                              _value.pointer.stride, _value.pointer.pointer);
    }
}

// ---- GLProgramState ----

std::vector<GLProgramState::AutoBindingResolver*> GLProgramState::_customAutoBindingResolvers;

GLProgramState::AutoBindingResolver::AutoBindingResolver() { _customAutoBindingResolvers.push_back(this); }

GLProgramState::AutoBindingResolver::~AutoBindingResolver()
{
    auto& list = _customAutoBindingResolvers;
    auto it = std::find(list.begin(), list.end(), this);
    if (it != list.end()) list.erase(it);
}

GLProgramState* GLProgramState::create(GLProgram* glprogram)
{
    auto* state = new (std::nothrow) GLProgramState();
    if (state && state->init(glprogram)) {
        state->autorelease();
        return state;
    }
    delete state;
    return nullptr;
}

GLProgramState* GLProgramState::getOrCreateWithGLProgram(GLProgram* glprogram)
{
    return GLProgramStateCache::getInstance()->getGLProgramState(glprogram);
}

GLProgramState* GLProgramState::getOrCreateWithGLProgramName(const std::string& glProgramName)
{
    GLProgram* program = GLProgramCache::getInstance()->getGLProgram(glProgramName);
    return program ? getOrCreateWithGLProgram(program) : nullptr;
}

GLProgramState* GLProgramState::getOrCreateWithGLProgramName(const std::string& glProgramName, Texture2D* texture)
{
    std::string key = glProgramName;
    if (texture && texture->getAlphaTextureName()) {
        if (key == GLProgram::SHADER_NAME_POSITION_TEXTURE_COLOR)
            key = GLProgram::SHADER_NAME_ETC1AS_POSITION_TEXTURE_COLOR;
        else if (key == GLProgram::SHADER_NAME_POSITION_TEXTURE_COLOR_NO_MVP)
            key = GLProgram::SHADER_NAME_ETC1AS_POSITION_TEXTURE_COLOR_NO_MVP;
        else if (key == GLProgram::SHADER_NAME_POSITION_GRAYSCALE)
            key = GLProgram::SHADER_NAME_ETC1AS_POSITION_TEXTURE_GRAY_NO_MVP;
    }
    return getOrCreateWithGLProgramName(key);
}

GLProgramState* GLProgramState::getOrCreateWithShaders(const std::string& vertexShader, const std::string& fragShader,
                                                       const std::string& compileTimeDefines)
{
    GLProgramCache* cache = GLProgramCache::getInstance();
    const std::string key = vertexShader + "+" + fragShader + "+" + compileTimeDefines;
    GLProgram* program = cache->getGLProgram(key);
    if (!program) {
        program = GLProgram::createWithFilenames(vertexShader, fragShader, compileTimeDefines);
        if (program) cache->addGLProgram(program, key);
    }
    return program ? create(program) : nullptr;
}

GLProgramState::GLProgramState() = default;

GLProgramState::~GLProgramState()
{
    if (_glprogram) _glprogram->release();
}

GLProgramState* GLProgramState::clone() const
{
    auto* copy = new GLProgramState();
    copy->_glprogram = _glprogram;
    if (_glprogram) _glprogram->retain();
    copy->_attributes = _attributes;
    copy->_vertexAttribsFlags = _vertexAttribsFlags;
    copy->_uniformsByName = _uniformsByName;
    copy->_uniforms = _uniforms;
    copy->_uniformAttributeValueDirty = _uniformAttributeValueDirty;
    copy->_textureUnitIndex = _textureUnitIndex;
    copy->_boundTextureUnits = _boundTextureUnits;
    copy->_autoBindings = _autoBindings;
    copy->_nodeBinding = nullptr;
    copy->autorelease();
    return copy;
}

bool GLProgramState::init(GLProgram* glprogram)
{
    if (!glprogram) return false;
    _glprogram = glprogram;
    _glprogram->retain();
    for (auto& attrib : _glprogram->getVertexAttribs()) {
        _attributes[attrib.first] = VertexAttribValue(_glprogram->getVertexAttrib(attrib.first));
    }
    for (auto& uniform : _glprogram->getUserUniforms()) {
        Uniform* record = _glprogram->getUniform(uniform.first);
        _uniforms[record->location] = UniformValue(record, _glprogram);
        _uniformsByName[uniform.first] = record->location;
    }
    return true;
}

void GLProgramState::resetGLProgram()
{
    if (_glprogram) _glprogram->release();
    _glprogram = nullptr;
    _uniforms.clear();
    _attributes.clear();
    _vertexAttribsFlags = 0;
    _textureUnitIndex = 1;
    _nodeBinding = nullptr;
}

void GLProgramState::setGLProgram(GLProgram* glprogram)
{
    if (_glprogram == glprogram) return;
    resetGLProgram();
    (void)init(glprogram);
}

void GLProgramState::updateUniformsAndAttributes()
{
    if (!_uniformAttributeValueDirty || !_glprogram) return;
    for (auto& entry : _uniformsByName) {
        UniformValue& value = _uniforms[entry.second];
        value._uniform = _glprogram->getUniform(entry.first);
        value._glprogram = _glprogram;
    }
    _vertexAttribsFlags = 0;
    for (auto& entry : _attributes) {
        entry.second._vertexAttrib = _glprogram->getVertexAttrib(entry.first);
        if (entry.second._enabled && entry.second._vertexAttrib)
            _vertexAttribsFlags |= 1u << entry.second._vertexAttrib->index;
    }
    _uniformAttributeValueDirty = false;
}

void GLProgramState::apply(const Mat4& modelView)
{
    applyGLProgram(modelView);
    applyAttributes();
    applyUniforms();
}

void GLProgramState::applyGLProgram(const Mat4& modelView)
{
    updateUniformsAndAttributes();
    if (!_glprogram) return;
    _glprogram->use();
    _glprogram->setUniformsForBuiltins(modelView);
}

void GLProgramState::applyAttributes(bool applyAttribFlags)
{
    updateUniformsAndAttributes();
    if (_vertexAttribsFlags == 0) return;
    if (applyAttribFlags) GL::enableVertexAttribs(_vertexAttribsFlags);
    for (auto& attribute : _attributes) attribute.second.apply();
}

void GLProgramState::applyUniforms()
{
    updateUniformsAndAttributes();
    for (auto& uniform : _uniforms) uniform.second.apply();
}

UniformValue* GLProgramState::getUniformValue(GLint uniformLocation)
{
    updateUniformsAndAttributes();
    auto it = _uniforms.find(uniformLocation);
    return it == _uniforms.end() ? nullptr : &it->second;
}

UniformValue* GLProgramState::getUniformValue(const std::string& uniformName)
{
    updateUniformsAndAttributes();
    auto it = _uniformsByName.find(uniformName);
    return it == _uniformsByName.end() ? nullptr : getUniformValue(it->second);
}

VertexAttribValue* GLProgramState::getVertexAttribValueInternal(const std::string& attributeName)
{
    auto it = _attributes.find(attributeName);
    return it == _attributes.end() ? nullptr : &it->second;
}

VertexAttribValue* GLProgramState::getVertexAttribValue(const std::string& attributeName)
{
    updateUniformsAndAttributes();
    return getVertexAttribValueInternal(attributeName);
}

void GLProgramState::setVertexAttribCallback(const std::string& name, const std::function<void(VertexAttrib*)>& callback)
{
    VertexAttribValue* value = getVertexAttribValue(name);
    if (!value || !value->_vertexAttrib) return;
    value->setCallback(callback);
    _vertexAttribsFlags |= 1u << value->_vertexAttrib->index;
}

void GLProgramState::setVertexAttribPointer(const std::string& name, GLint size, GLenum type, GLboolean normalized,
                                            GLsizei stride, GLvoid* pointer)
{
    VertexAttribValue* value = getVertexAttribValue(name);
    if (!value || !value->_vertexAttrib) return;
    value->setPointer(size, type, normalized, stride, pointer);
    _vertexAttribsFlags |= 1u << value->_vertexAttrib->index;
}

#define ZQ2_UNIFORM_SETTERS(Name, Arg, Call)                                        \
    void GLProgramState::setUniform##Name(const std::string& uniformName, Arg value)  \
    {                                                                                \
        if (UniformValue* v = getUniformValue(uniformName)) v->Call(value);          \
    }                                                                                \
    void GLProgramState::setUniform##Name(GLint uniformLocation, Arg value)           \
    {                                                                                \
        if (UniformValue* v = getUniformValue(uniformLocation)) v->Call(value);      \
    }

ZQ2_UNIFORM_SETTERS(Int, int, setInt)
ZQ2_UNIFORM_SETTERS(Float, float, setFloat)
ZQ2_UNIFORM_SETTERS(Vec2, const Vec2&, setVec2)
ZQ2_UNIFORM_SETTERS(Vec3, const Vec3&, setVec3)
ZQ2_UNIFORM_SETTERS(Vec4, const Vec4&, setVec4)
ZQ2_UNIFORM_SETTERS(Mat4, const Mat4&, setMat4)
ZQ2_UNIFORM_SETTERS(Callback, const std::function<void(GLProgram*, Uniform*)>&, setCallback)
#undef ZQ2_UNIFORM_SETTERS

void GLProgramState::setUniformFloatv(const std::string& uniformName, int64_t size, const float* pointer)
{
    if (UniformValue* v = getUniformValue(uniformName)) v->setFloatv(size, pointer);
}

void GLProgramState::setUniformFloatv(GLint uniformLocation, int64_t size, const float* pointer)
{
    if (UniformValue* v = getUniformValue(uniformLocation)) v->setFloatv(size, pointer);
}

void GLProgramState::setUniformTextureInternal(UniformValue* value, GLuint textureId)
{
    if (!value || !value->_uniform) return;
    const std::string& name = value->_uniform->name;
    auto it = _boundTextureUnits.find(name);
    if (it != _boundTextureUnits.end()) {
        value->setTexture(textureId, static_cast<GLuint>(it->second));
    } else {
        value->setTexture(textureId, static_cast<GLuint>(_textureUnitIndex));
        _boundTextureUnits[name] = _textureUnitIndex++;
    }
}

void GLProgramState::setUniformTexture(const std::string& uniformName, Texture2D* texture)
{
    setUniformTexture(uniformName, texture ? texture->getName() : 0u);
}

void GLProgramState::setUniformTexture(const std::string& uniformName, GLuint textureId)
{
    setUniformTextureInternal(getUniformValue(uniformName), textureId);
}

void GLProgramState::setUniformTexture(GLint uniformLocation, Texture2D* texture)
{
    setUniformTexture(uniformLocation, texture ? texture->getName() : 0u);
}

void GLProgramState::setUniformTexture(GLint uniformLocation, GLuint textureId)
{
    setUniformTextureInternal(getUniformValue(uniformLocation), textureId);
}

void GLProgramState::setNodeBinding(Node* node)
{
    _nodeBinding = node;
    for (const auto& binding : _autoBindings) resolveAutoBinding(binding.first, binding.second);
}

void GLProgramState::setParameterAutoBinding(const std::string& uniformName, const std::string& autoBinding)
{
    _autoBindings[uniformName] = autoBinding;
    if (_nodeBinding) resolveAutoBinding(uniformName, autoBinding);
}

void GLProgramState::resolveAutoBinding(const std::string& uniformName, const std::string& autoBinding)
{
    for (AutoBindingResolver* resolver : _customAutoBindingResolvers) {
        if (resolver->resolveAutoBinding(this, _nodeBinding, uniformName, autoBinding)) break;
    }
}

// ---- GLProgramStateCache ----

namespace {
GLProgramStateCache* sStateCache = nullptr;
} // namespace

GLProgramStateCache::GLProgramStateCache() { _glProgramStates.max_load_factor(1.0f); }

GLProgramStateCache::~GLProgramStateCache() { removeAllGLProgramState(); }

GLProgramStateCache* GLProgramStateCache::getInstance()
{
    if (!sStateCache) sStateCache = new GLProgramStateCache();
    return sStateCache;
}

void GLProgramStateCache::destroyInstance()
{
    delete sStateCache;
    sStateCache = nullptr;
}

GLProgramState* GLProgramStateCache::getGLProgramState(GLProgram* program)
{
    auto it = _glProgramStates.find(program);
    if (it != _glProgramStates.end()) return it->second;
    auto* state = new (std::nothrow) GLProgramState();
    if (!state || !state->init(program)) {
        delete state;
        return nullptr;
    }
    _glProgramStates[program] = state; // the creation reference becomes the cache's
    return state;
}

void GLProgramStateCache::removeUnusedGLProgramState()
{
    for (auto it = _glProgramStates.begin(); it != _glProgramStates.end();) {
        if (it->second->getReferenceCount() == 1) {
            it->second->release();
            it = _glProgramStates.erase(it);
        } else {
            ++it;
        }
    }
}

void GLProgramStateCache::removeAllGLProgramState()
{
    for (auto& entry : _glProgramStates) entry.second->release();
    _glProgramStates.clear();
}

} // namespace engine
