// GLProgram: one linked GLES 2 program compiled with the engine's shader header, with its
// attributes, user uniforms, built-in uniform locations and a cache of the last uniform values.
// Thread note: main (GL) thread only.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>

#include "engine/core/CCRef.h"
#include "engine/renderer/CCGL.h"

namespace engine {

// Declares the GL program wrapper used to build shaders from source text or files, link them, look
// up attribute and uniform locations, and send uniform values. GL imposes the order of calls:
// initialise, bind attribute indices, link, look up locations, then make the program current
// before setting uniforms. Integer enums index the built-in slots, while name-keyed maps hold the
// reflected attributes and uniforms. The uniform setters share one cache keyed by location, which
// holds good just for the current link of the program.
class Mat4;

// The default index 0 is also a real attribute slot, so a default-constructed entry cannot be told
// from slot 0 by its index alone.
struct VertexAttrib {
    GLuint index = 0;
    GLint size = 0;
    GLenum type = 0;
    std::string name;
};

struct Uniform {
    // GL reports a name that is not an active uniform as -1 and silently ignores writes to that
    // location, so an unfilled entry is harmless to set. Location 0 is a valid one.
    GLint location = -1;
    GLint size = 0;
    GLenum type = 0;
    std::string name;
};

class GLProgram : public Ref {
public:
    // The values double as GL attribute indices, so the order matters: position is 0, the first
    // texture coordinate 2 and the binormal 10. GLES 2 guarantees just eight slots (0 to 7), so
    // the use of 8 to 10 depends on the device's limit.
    enum {
        VERTEX_ATTRIB_POSITION,
        VERTEX_ATTRIB_COLOR,
        VERTEX_ATTRIB_TEX_COORD,
        VERTEX_ATTRIB_TEX_COORD1,
        VERTEX_ATTRIB_TEX_COORD2,
        VERTEX_ATTRIB_TEX_COORD3,
        VERTEX_ATTRIB_NORMAL,
        VERTEX_ATTRIB_BLEND_WEIGHT,
        VERTEX_ATTRIB_BLEND_INDEX,
        VERTEX_ATTRIB_TANGENT,
        VERTEX_ATTRIB_BINORMAL,
        VERTEX_ATTRIB_MAX,
        // An alias for the value 2, not a new slot. It stands after VERTEX_ATTRIB_MAX with an
        // explicit value, so the maximum stays 11.
        VERTEX_ATTRIB_TEX_COORDS = VERTEX_ATTRIB_TEX_COORD,
    };

    // These are positions in _builtInUniforms, not GL locations. Insert new entries before
    // UNIFORM_MAX, now 13, because it sizes that array. The four samplers are consecutive, 9 to
    // 12, so UNIFORM_SAMPLER0 + 2 is UNIFORM_SAMPLER2.
    enum {
        UNIFORM_AMBIENT_COLOR,
        UNIFORM_P_MATRIX,
        UNIFORM_MV_MATRIX,
        UNIFORM_MVP_MATRIX,
        UNIFORM_NORMAL_MATRIX,
        UNIFORM_TIME,
        UNIFORM_SIN_TIME,
        UNIFORM_COS_TIME,
        UNIFORM_RANDOM01,
        UNIFORM_SAMPLER0,
        UNIFORM_SAMPLER1,
        UNIFORM_SAMPLER2,
        UNIFORM_SAMPLER3,
        UNIFORM_MAX,
    };

    static const char* SHADER_NAME_POSITION_TEXTURE_COLOR;
    static const char* SHADER_NAME_POSITION_TEXTURE_COLOR_NO_MVP;
    static const char* SHADER_NAME_POSITION_TEXTURE_ALPHA_TEST;
    static const char* SHADER_NAME_POSITION_TEXTURE_ALPHA_TEST_NO_MV;
    static const char* SHADER_NAME_POSITION_COLOR;
    static const char* SHADER_NAME_POSITION_COLOR_TEXASPOINTSIZE;
    static const char* SHADER_NAME_POSITION_COLOR_NO_MVP;
    static const char* SHADER_NAME_POSITION_TEXTURE;
    static const char* SHADER_NAME_POSITION_TEXTURE_U_COLOR;
    static const char* SHADER_NAME_POSITION_TEXTURE_A8_COLOR;
    static const char* SHADER_NAME_POSITION_U_COLOR;
    static const char* SHADER_NAME_POSITION_LENGTH_TEXTURE_COLOR;
    static const char* SHADER_NAME_LABEL_DISTANCEFIELD_NORMAL;
    static const char* SHADER_NAME_LABEL_DISTANCEFIELD_GLOW;
    static const char* SHADER_NAME_POSITION_GRAYSCALE;
    static const char* SHADER_NAME_LABEL_NORMAL;
    static const char* SHADER_NAME_LABEL_OUTLINE;
    static const char* SHADER_3D_POSITION;
    static const char* SHADER_3D_POSITION_TEXTURE;
    static const char* SHADER_3D_SKINPOSITION_TEXTURE;
    static const char* SHADER_3D_POSITION_NORMAL;
    static const char* SHADER_3D_POSITION_NORMAL_TEXTURE;
    static const char* SHADER_3D_SKINPOSITION_NORMAL_TEXTURE;
    static const char* SHADER_3D_POSITION_BUMPEDNORMAL_TEXTURE;
    static const char* SHADER_3D_SKINPOSITION_BUMPEDNORMAL_TEXTURE;
    static const char* SHADER_3D_PARTICLE_TEXTURE;
    static const char* SHADER_3D_PARTICLE_COLOR;
    static const char* SHADER_3D_SKYBOX;
    static const char* SHADER_3D_TERRAIN;
    static const char* SHADER_CAMERA_CLEAR;
    static const char* SHADER_NAME_ETC1AS_POSITION_TEXTURE_COLOR;
    static const char* SHADER_NAME_ETC1AS_POSITION_TEXTURE_COLOR_NO_MVP;
    static const char* SHADER_NAME_ETC1AS_POSITION_TEXTURE_GRAY;
    static const char* SHADER_NAME_ETC1AS_POSITION_TEXTURE_GRAY_NO_MVP;

    static const char* UNIFORM_NAME_AMBIENT_COLOR;
    static const char* UNIFORM_NAME_P_MATRIX;
    static const char* UNIFORM_NAME_MV_MATRIX;
    static const char* UNIFORM_NAME_MVP_MATRIX;
    static const char* UNIFORM_NAME_NORMAL_MATRIX;
    static const char* UNIFORM_NAME_TIME;
    static const char* UNIFORM_NAME_SIN_TIME;
    static const char* UNIFORM_NAME_COS_TIME;
    static const char* UNIFORM_NAME_RANDOM01;
    static const char* UNIFORM_NAME_SAMPLER0;
    static const char* UNIFORM_NAME_SAMPLER1;
    static const char* UNIFORM_NAME_SAMPLER2;
    static const char* UNIFORM_NAME_SAMPLER3;
    static const char* UNIFORM_NAME_ALPHA_TEST_VALUE;

    static const char* ATTRIBUTE_NAME_COLOR;
    static const char* ATTRIBUTE_NAME_POSITION;
    static const char* ATTRIBUTE_NAME_TEX_COORD;
    static const char* ATTRIBUTE_NAME_TEX_COORD1;
    static const char* ATTRIBUTE_NAME_TEX_COORD2;
    static const char* ATTRIBUTE_NAME_TEX_COORD3;
    static const char* ATTRIBUTE_NAME_NORMAL;
    static const char* ATTRIBUTE_NAME_BLEND_WEIGHT;
    static const char* ATTRIBUTE_NAME_BLEND_INDEX;
    static const char* ATTRIBUTE_NAME_TANGENT;
    static const char* ATTRIBUTE_NAME_BINORMAL;

    GLProgram();
    // The override compiles only because Ref has a virtual destructor, so deleting through a Ref
    // pointer also runs this one.
    ~GLProgram() override;

    static GLProgram* createWithByteArrays(const GLchar* vShaderByteArray, const GLchar* fShaderByteArray);
    static GLProgram* createWithByteArrays(const GLchar* vShaderByteArray, const GLchar* fShaderByteArray,
                                           const std::string& compileTimeDefines);
    static GLProgram* createWithFilenames(const std::string& vShaderFilename, const std::string& fShaderFilename);
    static GLProgram* createWithFilenames(const std::string& vShaderFilename, const std::string& fShaderFilename,
                                          const std::string& compileTimeDefines);

    // Shader errors surface only at run time, through the returned flag. It is nodiscard so that a
    // caller who drops it gets a compiler diagnostic instead of going on with an unusable program.
    [[nodiscard]] bool initWithByteArrays(const GLchar* vShaderByteArray, const GLchar* fShaderByteArray);
    [[nodiscard]] bool initWithByteArrays(const GLchar* vShaderByteArray, const GLchar* fShaderByteArray,
                                          const std::string& compileTimeDefines);
    [[nodiscard]] bool initWithFilenames(const std::string& vShaderFilename, const std::string& fShaderFilename);
    [[nodiscard]] bool initWithFilenames(const std::string& vShaderFilename, const std::string& fShaderFilename,
                                         const std::string& compileTimeDefines);

    Uniform* getUniform(const std::string& name);
    VertexAttrib* getVertexAttrib(const std::string& name);
    // Returns the live map, not a copy. The reference must not outlive the program, and iterators
    // must not be kept across anything that rebuilds the map.
    const std::unordered_map<std::string, Uniform>& getUserUniforms() const { return _userUniforms; }
    const std::unordered_map<std::string, VertexAttrib>& getVertexAttribs() const { return _vertexAttribs; }

    // GL applies an attribute binding at the next link, so a call made after linking changes
    // nothing until the program is linked again. It can be const because the change lands in GL
    // state, not in a member.
    void bindAttribLocation(const std::string& attributeName, GLuint index) const;
    GLint getAttribLocation(const std::string& attributeName) const;
    GLint getUniformLocation(const std::string& attributeName) const;
    GLint getUniformLocationForName(const char* name) const;
    // There is no range check: index must be 0 to 12, and UNIFORM_MAX itself would read past the
    // end. Pass an enum value, not a GL location.
    GLint getBuiltinUniformLocation(int index) const { return _builtInUniforms[index]; }

    // Linking is where GL fixes attribute and uniform locations and sets the program's uniforms
    // back to zero. Locations and cached values from an earlier link therefore cannot be carried
    // over.
    bool link();
    void use();
    // GL can answer location queries only for a successfully linked program, so this belongs after
    // link().
    void updateUniforms();
    void setUniformsForBuiltins();
    void setUniformsForBuiltins(const Mat4& modelView);
    void reset();

    // GL writes a uniform into the program currently in use, so use() has to come before this and
    // the other setters. Samplers are set through the integer form, with a texture unit number
    // such as 0 rather than a texture id.
    void setUniformLocationWith1i(GLint location, GLint i1);
    void setUniformLocationWith2i(GLint location, GLint i1, GLint i2);
    void setUniformLocationWith3i(GLint location, GLint i1, GLint i2, GLint i3);
    void setUniformLocationWith4i(GLint location, GLint i1, GLint i2, GLint i3, GLint i4);
    // The integer array setters take a non-const pointer, unlike the float ones, so a const array
    // cannot be passed directly.
    void setUniformLocationWith2iv(GLint location, GLint* ints, unsigned int numberOfArrays);
    void setUniformLocationWith3iv(GLint location, GLint* ints, unsigned int numberOfArrays);
    void setUniformLocationWith4iv(GLint location, GLint* ints, unsigned int numberOfArrays);
    void setUniformLocationWith1f(GLint location, GLfloat f1);
    void setUniformLocationWith2f(GLint location, GLfloat f1, GLfloat f2);
    void setUniformLocationWith3f(GLint location, GLfloat f1, GLfloat f2, GLfloat f3);
    void setUniformLocationWith4f(GLint location, GLfloat f1, GLfloat f2, GLfloat f3, GLfloat f4);
    // GL's array uniform calls count vectors, not floats: a count of 3 reads 3 floats in the 1fv
    // form but 9 in the 3fv form.
    void setUniformLocationWith1fv(GLint location, const GLfloat* floats, unsigned int numberOfArrays);
    void setUniformLocationWith2fv(GLint location, const GLfloat* floats, unsigned int numberOfArrays);
    void setUniformLocationWith3fv(GLint location, const GLfloat* floats, unsigned int numberOfArrays);
    void setUniformLocationWith4fv(GLint location, const GLfloat* floats, unsigned int numberOfArrays);
    // The count is in whole matrices, stored column by column as GLES 2 requires. One matrix takes
    // 4, 9 or 16 floats in the 2, 3 and 4 forms.
    void setUniformLocationWithMatrix2fv(GLint location, const GLfloat* matrixArray, unsigned int numberOfMatrices);
    void setUniformLocationWithMatrix3fv(GLint location, const GLfloat* matrixArray, unsigned int numberOfMatrices);
    void setUniformLocationWithMatrix4fv(GLint location, const GLfloat* matrixArray, unsigned int numberOfMatrices);

    // GL keeps a shader's log with the shader object, so the text can be read only while that
    // object exists.
    std::string getVertexShaderLog() const;
    std::string getFragmentShaderLog() const;
    std::string getProgramLog() const;
    virtual std::string getDescription() const;

    GLuint getProgram() const { return _program; }

    // The text placed before each shader for the given defines ("A;B 1" -> "\n#define A\n#define B 1\n").
    static std::string definesText(const std::string& compileTimeDefines);

    // Test seam: answers whether the value differs from the cached one (and caches it).
    bool updateUniformLocation(GLint location, const GLvoid* data, unsigned int bytes);

private:
    // The GL id comes back through the shader pointer, leaving the return value free to report
    // success.
    bool compileShader(GLuint* shader, GLenum type, const GLchar* source, const std::string& defines);
    void parseVertexAttribs();
    void parseUniforms();
    // The cache stores raw void pointers, which the map does not free when it erases entries. Each
    // buffer has to be released before its entry goes, or it leaks.
    void clearHashedUniforms();

    // GL never gives 0 to a real program or shader, so 0 in these three ids means that nothing is
    // held, and deleting 0 is ignored.
    GLuint _program = 0;
    GLuint _vertShader = 0;
    GLuint _fragShader = 0;
    // Starts as all zeros, and 0 is a valid GL location rather than the -1 for "absent", so the
    // entries mean nothing until the lookup has filled them.
    GLint _builtInUniforms[UNIFORM_MAX] = {};
    std::unordered_map<std::string, Uniform> _userUniforms;
    std::unordered_map<std::string, VertexAttrib> _vertexAttribs;
    // Maps a location to its buffer and the buffer's size in bytes; one 4x4 float matrix takes 64.
    // A uniform written straight through GL does not pass through here and leaves the stored value
    // stale.
    std::unordered_map<GLint, std::pair<void*, unsigned int>> _hashForUniforms;

    // Each flag is one unsigned bit and keeps just the lowest bit of what is assigned: storing 2
    // gives 0. Assign a comparison result, not a location or count. The initialiser list below has
    // one zero per flag, in declaration order.
    struct Flags {
        unsigned int usesTime : 1;
        unsigned int usesNormal : 1;
        unsigned int usesMVP : 1;
        unsigned int usesMV : 1;
        unsigned int usesP : 1;
        unsigned int usesRandom : 1;
    } _flags = {0, 0, 0, 0, 0, 0};
};

} // namespace engine
