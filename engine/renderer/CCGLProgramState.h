// GLProgramState: a program plus the values of its user uniforms and vertex attributes; applying
// it before a draw makes the program current and sends what it holds. Built-in programs share
// one state each through GLProgramStateCache.
// Thread note: main (GL) thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/CCRef.h"
#include "engine/math/CCMat4.h"
#include "engine/math/CCVec2.h"
#include "engine/math/CCVec3.h"
#include "engine/math/CCVec4.h"
#include "engine/renderer/CCGL.h"

namespace engine {

class GLProgram;
class Node;
class Texture2D;
struct Uniform;
struct VertexAttrib;

class UniformValue {
public:
    enum class Type { VALUE, POINTER, CALLBACK };

    UniformValue();
    UniformValue(Uniform* uniform, GLProgram* glprogram);
    UniformValue(const UniformValue& o);
    UniformValue& operator=(const UniformValue& o);
    ~UniformValue();

    void setFloat(float value);
    void setInt(int value);
    void setFloatv(int64_t size, const float* pointer);
    void setVec2(const Vec2& value);
    void setVec3(const Vec3& value);
    void setVec4(const Vec4& value);
    void setMat4(const Mat4& value);
    void setCallback(const std::function<void(GLProgram*, Uniform*)>& callback);
    void setTexture(GLuint textureId, GLuint textureUnit);

    void apply();

    Type getType() const { return _type; }
    Uniform* getUniform() const { return _uniform; }

protected:
    void releaseCallback();

    Uniform* _uniform = nullptr;
    GLProgram* _glprogram = nullptr;
    Type _type = Type::VALUE;

    union U {
        float floatValue;
        int intValue;
        float v2Value[2];
        float v3Value[3];
        float v4Value[4];
        float matrixValue[16];
        struct {
            GLuint textureId;
            GLuint textureUnit;
        } tex;
        struct {
            const float* pointer;
            GLsizei size;
        } floatv;
        std::function<void(GLProgram*, Uniform*)>* callback;
    } _value;

    friend class GLProgramState;
};

class VertexAttribValue {
public:
    VertexAttribValue();
    explicit VertexAttribValue(VertexAttrib* vertexAttrib);
    VertexAttribValue(const VertexAttribValue& o);
    VertexAttribValue& operator=(const VertexAttribValue& o);
    ~VertexAttribValue();

    void setPointer(GLint size, GLenum type, GLboolean normalized, GLsizei stride, GLvoid* pointer);
    void setCallback(const std::function<void(VertexAttrib*)>& callback);
    void apply();

    bool isEnabled() const { return _enabled; }
    VertexAttrib* getVertexAttrib() const { return _vertexAttrib; }

protected:
    void releaseCallback();

    VertexAttrib* _vertexAttrib = nullptr;
    bool _useCallback = false;
    bool _enabled = false;

    union U {
        struct {
            GLint size;
            GLenum type;
            GLboolean normalized;
            GLsizei stride;
            GLvoid* pointer;
        } pointer;
        std::function<void(VertexAttrib*)>* callback;
    } _value;

    friend class GLProgramState;
};

class GLProgramState : public Ref {
public:
    class AutoBindingResolver {
    public:
        AutoBindingResolver();
        virtual ~AutoBindingResolver();
        virtual bool resolveAutoBinding(GLProgramState* state, Node* node, const std::string& uniform,
                                        const std::string& autoBinding) = 0;
    };

    static GLProgramState* create(GLProgram* glprogram);
    static GLProgramState* getOrCreateWithGLProgram(GLProgram* glprogram);
    static GLProgramState* getOrCreateWithGLProgramName(const std::string& glProgramName);
    static GLProgramState* getOrCreateWithGLProgramName(const std::string& glProgramName, Texture2D* texture);
    static GLProgramState* getOrCreateWithShaders(const std::string& vertexShader, const std::string& fragShader,
                                                  const std::string& compileTimeDefines);
    // The names the game and engine use for the program-name lookups.
    static GLProgramState* getOrCreateWithProgramName(const std::string& name) { return getOrCreateWithGLProgramName(name); }
    static GLProgramState* getOrCreateWithProgramName(const std::string& name, Texture2D* texture)
    {
        return getOrCreateWithGLProgramName(name, texture);
    }

    GLProgramState();
    ~GLProgramState() override;

    GLProgramState* clone() const;
    [[nodiscard]] bool init(GLProgram* program);
    void setGLProgram(GLProgram* glprogram);
    GLProgram* getGLProgram() const { return _glprogram; }
    void resetGLProgram();

    void apply(const Mat4& modelView);
    void applyGLProgram(const Mat4& modelView);
    void applyAttributes(bool applyAttribFlags = true);
    void applyUniforms();

    uint32_t getVertexAttribsFlags() const { return _vertexAttribsFlags; }
    int64_t getVertexAttribCount() const { return static_cast<int64_t>(_attributes.size()); }
    int64_t getUniformCount() const { return static_cast<int64_t>(_uniforms.size()); }

    UniformValue* getUniformValue(GLint uniformLocation);
    UniformValue* getUniformValue(const std::string& uniformName);
    VertexAttribValue* getVertexAttribValue(const std::string& attributeName);

    void setVertexAttribCallback(const std::string& name, const std::function<void(VertexAttrib*)>& callback);
    void setVertexAttribPointer(const std::string& name, GLint size, GLenum type, GLboolean normalized, GLsizei stride,
                                GLvoid* pointer);

    void setUniformInt(const std::string& uniformName, int value);
    void setUniformFloat(const std::string& uniformName, float value);
    void setUniformFloatv(const std::string& uniformName, int64_t size, const float* pointer);
    void setUniformVec2(const std::string& uniformName, const Vec2& value);
    void setUniformVec3(const std::string& uniformName, const Vec3& value);
    void setUniformVec4(const std::string& uniformName, const Vec4& value);
    void setUniformMat4(const std::string& uniformName, const Mat4& value);
    void setUniformCallback(const std::string& uniformName, const std::function<void(GLProgram*, Uniform*)>& callback);
    void setUniformTexture(const std::string& uniformName, Texture2D* texture);
    void setUniformTexture(const std::string& uniformName, GLuint textureId);

    void setUniformInt(GLint uniformLocation, int value);
    void setUniformFloat(GLint uniformLocation, float value);
    void setUniformFloatv(GLint uniformLocation, int64_t size, const float* pointer);
    void setUniformVec2(GLint uniformLocation, const Vec2& value);
    void setUniformVec3(GLint uniformLocation, const Vec3& value);
    void setUniformVec4(GLint uniformLocation, const Vec4& value);
    void setUniformMat4(GLint uniformLocation, const Mat4& value);
    void setUniformCallback(GLint uniformLocation, const std::function<void(GLProgram*, Uniform*)>& callback);
    void setUniformTexture(GLint uniformLocation, Texture2D* texture);
    void setUniformTexture(GLint uniformLocation, GLuint textureId);

    Node* getNodeBinding() const { return _nodeBinding; }
    void setNodeBinding(Node* node);
    void setParameterAutoBinding(const std::string& uniformName, const std::string& autoBinding);

protected:
    void updateUniformsAndAttributes();
    VertexAttribValue* getVertexAttribValueInternal(const std::string& attributeName);
    void resolveAutoBinding(const std::string& uniformName, const std::string& autoBinding);
    void setUniformTextureInternal(UniformValue* value, GLuint textureId);

    bool _uniformAttributeValueDirty = true;
    std::unordered_map<std::string, GLint> _uniformsByName;
    std::unordered_map<GLint, UniformValue> _uniforms;
    std::unordered_map<std::string, VertexAttribValue> _attributes;
    std::unordered_map<std::string, int> _boundTextureUnits;
    int _textureUnitIndex = 4;
    uint32_t _vertexAttribsFlags = 0;
    GLProgram* _glprogram = nullptr;
    Node* _nodeBinding = nullptr;
    std::unordered_map<std::string, std::string> _autoBindings;

    static std::vector<AutoBindingResolver*> _customAutoBindingResolvers;
};

class GLProgramStateCache {
public:
    static GLProgramStateCache* getInstance();
    static void destroyInstance();

    GLProgramState* getGLProgramState(GLProgram* program);
    void removeUnusedGLProgramState();
    void removeAllGLProgramState();

    GLProgramStateCache(const GLProgramStateCache&) = delete;
    GLProgramStateCache& operator=(const GLProgramStateCache&) = delete;

private:
    GLProgramStateCache();
    ~GLProgramStateCache();

    std::unordered_map<GLProgram*, GLProgramState*> _glProgramStates;
};

} // namespace engine
