// GLProgram compile, link, introspection and the uniform value cache.
#include "engine/renderer/CCGLProgram.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "engine/renderer/CCRenderHost.h"
#include "engine/core/CCFileUtils.h"
#include "engine/core/CCLog.h"
#include "engine/core/CCRandom.h"
#include "engine/math/CCMat4.h"
#include "engine/renderer/CCGLStateCache.h"

namespace engine {

// Builds GL programs from source text or files and feeds them their uniforms. The create functions
// compile both stages, link, and then look up the built-in uniforms, in that order, because
// locations exist only after linking. Linking also records the program's attributes and its own
// uniforms by name. While drawing, setUniformsForBuiltins() supplies matrices, time and random
// values, and the uniform setters pass through a cache of the last bytes sent, which skips GL
// calls that would change nothing. That cache holds only while the program is in use and its
// uniforms are set through this class.
const char* GLProgram::SHADER_NAME_POSITION_TEXTURE_COLOR = "ShaderPositionTextureColor";
const char* GLProgram::SHADER_NAME_POSITION_TEXTURE_COLOR_NO_MVP = "ShaderPositionTextureColor_noMVP";
const char* GLProgram::SHADER_NAME_POSITION_TEXTURE_ALPHA_TEST = "ShaderPositionTextureColorAlphaTest";
const char* GLProgram::SHADER_NAME_POSITION_TEXTURE_ALPHA_TEST_NO_MV = "ShaderPositionTextureColorAlphaTest_NoMV";
const char* GLProgram::SHADER_NAME_POSITION_COLOR = "ShaderPositionColor";
const char* GLProgram::SHADER_NAME_POSITION_COLOR_TEXASPOINTSIZE = "ShaderPositionColorTexAsPointsize";
const char* GLProgram::SHADER_NAME_POSITION_COLOR_NO_MVP = "ShaderPositionColor_noMVP";
const char* GLProgram::SHADER_NAME_POSITION_TEXTURE = "ShaderPositionTexture";
const char* GLProgram::SHADER_NAME_POSITION_TEXTURE_U_COLOR = "ShaderPositionTexture_uColor";
const char* GLProgram::SHADER_NAME_POSITION_TEXTURE_A8_COLOR = "ShaderPositionTextureA8Color";
const char* GLProgram::SHADER_NAME_POSITION_U_COLOR = "ShaderPosition_uColor";
const char* GLProgram::SHADER_NAME_POSITION_LENGTH_TEXTURE_COLOR = "ShaderPositionLengthTextureColor";
const char* GLProgram::SHADER_NAME_LABEL_DISTANCEFIELD_NORMAL = "ShaderLabelDFNormal";
const char* GLProgram::SHADER_NAME_LABEL_DISTANCEFIELD_GLOW = "ShaderLabelDFGlow";
const char* GLProgram::SHADER_NAME_POSITION_GRAYSCALE = "ShaderUIGrayScale";
const char* GLProgram::SHADER_NAME_LABEL_NORMAL = "ShaderLabelNormal";
const char* GLProgram::SHADER_NAME_LABEL_OUTLINE = "ShaderLabelOutline";
const char* GLProgram::SHADER_3D_POSITION = "Shader3DPosition";
const char* GLProgram::SHADER_3D_POSITION_TEXTURE = "Shader3DPositionTexture";
const char* GLProgram::SHADER_3D_SKINPOSITION_TEXTURE = "Shader3DSkinPositionTexture";
const char* GLProgram::SHADER_3D_POSITION_NORMAL = "Shader3DPositionNormal";
const char* GLProgram::SHADER_3D_POSITION_NORMAL_TEXTURE = "Shader3DPositionNormalTexture";
const char* GLProgram::SHADER_3D_SKINPOSITION_NORMAL_TEXTURE = "Shader3DSkinPositionNormalTexture";
const char* GLProgram::SHADER_3D_POSITION_BUMPEDNORMAL_TEXTURE = "Shader3DPositionBumpedNormalTexture";
const char* GLProgram::SHADER_3D_SKINPOSITION_BUMPEDNORMAL_TEXTURE = "Shader3DSkinPositionBumpedNormalTexture";
const char* GLProgram::SHADER_3D_PARTICLE_TEXTURE = "Shader3DParticleTexture";
const char* GLProgram::SHADER_3D_PARTICLE_COLOR = "Shader3DParticleColor";
const char* GLProgram::SHADER_3D_SKYBOX = "Shader3DSkybox";
const char* GLProgram::SHADER_3D_TERRAIN = "Shader3DTerrain";
const char* GLProgram::SHADER_CAMERA_CLEAR = "ShaderCameraClear";
const char* GLProgram::SHADER_NAME_ETC1AS_POSITION_TEXTURE_COLOR = "#ShaderETC1ASPositionTextureColor";
const char* GLProgram::SHADER_NAME_ETC1AS_POSITION_TEXTURE_COLOR_NO_MVP = "#ShaderETC1ASPositionTextureColor_noMVP";
const char* GLProgram::SHADER_NAME_ETC1AS_POSITION_TEXTURE_GRAY = "#ShaderETC1ASPositionTextureGray";
const char* GLProgram::SHADER_NAME_ETC1AS_POSITION_TEXTURE_GRAY_NO_MVP = "#ShaderETC1ASPositionTextureGray_noMVP";

// These names must match the declarations in kUniformHeader and the entries of kBuiltinNames.
// CC_AmbientColor is not declared in the header, so a shader that wants it declares it itself.
const char* GLProgram::UNIFORM_NAME_AMBIENT_COLOR = "CC_AmbientColor";
const char* GLProgram::UNIFORM_NAME_P_MATRIX = "CC_PMatrix";
const char* GLProgram::UNIFORM_NAME_MV_MATRIX = "CC_MVMatrix";
const char* GLProgram::UNIFORM_NAME_MVP_MATRIX = "CC_MVPMatrix";
const char* GLProgram::UNIFORM_NAME_NORMAL_MATRIX = "CC_NormalMatrix";
const char* GLProgram::UNIFORM_NAME_TIME = "CC_Time";
const char* GLProgram::UNIFORM_NAME_SIN_TIME = "CC_SinTime";
const char* GLProgram::UNIFORM_NAME_COS_TIME = "CC_CosTime";
const char* GLProgram::UNIFORM_NAME_RANDOM01 = "CC_Random01";
const char* GLProgram::UNIFORM_NAME_SAMPLER0 = "CC_Texture0";
const char* GLProgram::UNIFORM_NAME_SAMPLER1 = "CC_Texture1";
const char* GLProgram::UNIFORM_NAME_SAMPLER2 = "CC_Texture2";
const char* GLProgram::UNIFORM_NAME_SAMPLER3 = "CC_Texture3";
const char* GLProgram::UNIFORM_NAME_ALPHA_TEST_VALUE = "CC_alpha_value";

// link() ties the position, colour, texture coordinate and normal names to fixed indices; the
// blend, tangent and binormal names get whatever location the linker chooses.
const char* GLProgram::ATTRIBUTE_NAME_COLOR = "a_color";
const char* GLProgram::ATTRIBUTE_NAME_POSITION = "a_position";
const char* GLProgram::ATTRIBUTE_NAME_TEX_COORD = "a_texCoord";
const char* GLProgram::ATTRIBUTE_NAME_TEX_COORD1 = "a_texCoord1";
const char* GLProgram::ATTRIBUTE_NAME_TEX_COORD2 = "a_texCoord2";
const char* GLProgram::ATTRIBUTE_NAME_TEX_COORD3 = "a_texCoord3";
const char* GLProgram::ATTRIBUTE_NAME_NORMAL = "a_normal";
const char* GLProgram::ATTRIBUTE_NAME_BLEND_WEIGHT = "a_blendWeight";
const char* GLProgram::ATTRIBUTE_NAME_BLEND_INDEX = "a_blendIndex";
const char* GLProgram::ATTRIBUTE_NAME_TANGENT = "a_tangent";
const char* GLProgram::ATTRIBUTE_NAME_BINORMAL = "a_binormal";

namespace {

// Put in front of both stages, so shader sources use these uniforms without declaring them;
// declaring one again may fail to compile. Those a shader does not use are dropped by the linker
// and report location -1.
const char* kUniformHeader = "uniform mat4 CC_PMatrix;\n"
                             "uniform mat4 CC_MVMatrix;\n"
                             "uniform mat4 CC_MVPMatrix;\n"
                             "uniform mat3 CC_NormalMatrix;\n"
                             "uniform vec4 CC_Time;\n"
                             "uniform vec4 CC_SinTime;\n"
                             "uniform vec4 CC_CosTime;\n"
                             "uniform vec4 CC_Random01;\n"
                             "uniform sampler2D CC_Texture0;\n"
                             "uniform sampler2D CC_Texture1;\n"
                             "uniform sampler2D CC_Texture2;\n"
                             "uniform sampler2D CC_Texture3;\n"
                             "//CC INCLUDES END\n\n";

// The order must follow the UNIFORM_ enumerators, because updateUniforms() stores the location of
// name i at index i and other code reads it by enumerator.
const char* kBuiltinNames[GLProgram::UNIFORM_MAX] = {
    "CC_AmbientColor", "CC_PMatrix", "CC_MVMatrix", "CC_MVPMatrix", "CC_NormalMatrix", "CC_Time", "CC_SinTime",
    "CC_CosTime", "CC_Random01", "CC_Texture0", "CC_Texture1", "CC_Texture2", "CC_Texture3",
};

std::string infoLog(GLuint object, bool program)
{
    GLint length = 0;
    if (program) glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
    else glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    if (length <= 0) return std::string();
    // The reported length counts the terminator; the extra zeroed byte keeps the text terminated
    // in any case.
    std::vector<char> buffer(static_cast<size_t>(length) + 1, 0);
    if (program) glGetProgramInfoLog(object, length, nullptr, buffer.data());
    else glGetShaderInfoLog(object, length, nullptr, buffer.data());
    return std::string(buffer.data());
}

} // namespace

GLProgram::GLProgram() = default;

GLProgram::~GLProgram()
{
    // The shader names are non-zero here if linking was not reached or failed, since a successful
    // link() deletes them and sets them to 0.
    if (_vertShader) glDeleteShader(_vertShader);
    if (_fragShader) glDeleteShader(_fragShader);
    _vertShader = _fragShader = 0;
    if (_program) GL::deleteProgram(_program);
    clearHashedUniforms();
}

void GLProgram::clearHashedUniforms()
{
    // The map holds raw malloc blocks that erasing an entry would not free, so they are freed
    // before the map is cleared.
    for (auto& entry : _hashForUniforms) std::free(entry.second.first);
    _hashForUniforms.clear();
}

GLProgram* GLProgram::createWithByteArrays(const GLchar* v, const GLchar* f) { return createWithByteArrays(v, f, ""); }

GLProgram* GLProgram::createWithByteArrays(const GLchar* v, const GLchar* f, const std::string& defines)
{
    auto* program = new (std::nothrow) GLProgram();
    if (!program) return nullptr;
    // When compiling fails, the destructor run by delete removes the GL program and the shaders
    // made so far.
    if (!program->initWithByteArrays(v, f, defines)) {
        delete program;
        return nullptr;
    }
    // A program that did not link is not handed back: drawing with it would silently draw nothing.
    if (!program->link()) {
        program->release();
        return nullptr;
    }
    // Has to come after link(), as uniform locations do not exist earlier. It also makes this
    // program the current one.
    program->updateUniforms();
    program->autorelease();
    return program;
}

GLProgram* GLProgram::createWithFilenames(const std::string& v, const std::string& f)
{
    return createWithFilenames(v, f, "");
}

GLProgram* GLProgram::createWithFilenames(const std::string& v, const std::string& f, const std::string& defines)
{
    auto* program = new (std::nothrow) GLProgram();
    if (!program) return nullptr;
    // Apart from reading its sources from files, this path follows the same order as
    // createWithByteArrays(): compile, link, look up uniforms, autorelease.
    if (!program->initWithFilenames(v, f, defines)) {
        delete program;
        return nullptr;
    }
    // A program that did not link is not handed back: drawing with it would silently draw nothing.
    if (!program->link()) {
        program->release();
        return nullptr;
    }
    program->updateUniforms();
    program->autorelease();
    return program;
}

// Turns a list separated by semicolons into preprocessor lines: "A;B 1" gives "\n#define
// A\n#define B 1\n". Write a value after a space, as the piece is copied unchanged behind #define.
std::string GLProgram::definesText(const std::string& compileTimeDefines)
{
    if (compileTimeDefines.empty()) return std::string();
    std::string defines = compileTimeDefines;
    // With a separator guaranteed at the end, find() below succeeds for each piece and end + 1
    // cannot start from npos.
    if (defines.back() != ';') defines += ';';
    std::string result;
    size_t start = 0;
    while (start < defines.size()) {
        const size_t end = defines.find(';', start);
        const std::string piece = defines.substr(start, end - start);
        // Empty pieces, as in "A;;B", are skipped, since a bare #define would not compile.
        if (!piece.empty()) result += "\n#define " + piece;
        start = end + 1;
    }
    return result + "\n";
}

bool GLProgram::initWithByteArrays(const GLchar* v, const GLchar* f) { return initWithByteArrays(v, f, ""); }

bool GLProgram::initWithByteArrays(const GLchar* v, const GLchar* f, const std::string& compileTimeDefines)
{
    _program = glCreateProgram();
    const std::string defines = definesText(compileTimeDefines);
    _vertShader = _fragShader = 0;
    // A null source leaves its stage out, and its shader name stays 0. After a failure the program
    // and shader names are kept, so that the logs can still be read and the destructor can delete
    // them.
    if (v && !compileShader(&_vertShader, GL_VERTEX_SHADER, v, defines)) return false;
    if (f && !compileShader(&_fragShader, GL_FRAGMENT_SHADER, f, defines)) return false;
    if (_vertShader) glAttachShader(_program, _vertShader);
    if (_fragShader) glAttachShader(_program, _fragShader);
    _hashForUniforms.clear();
    return true;
}

bool GLProgram::initWithFilenames(const std::string& v, const std::string& f)
{
    return initWithFilenames(v, f, "");
}

bool GLProgram::initWithFilenames(const std::string& v, const std::string& f, const std::string& defines)
{
    FileUtils* files = FileUtils::getInstance();
    if (!files) return false;
    const std::string vertexSource = files->getStringFromFile(files->fullPathForFilename(v));
    const std::string fragmentSource = files->getStringFromFile(files->fullPathForFilename(f));
    // c_str() is not null even for an empty string, so both stages get compiled on this path.
    return initWithByteArrays(vertexSource.c_str(), fragmentSource.c_str(), defines);
}

bool GLProgram::compileShader(GLuint* shader, GLenum type, const GLchar* source, const std::string& defines)
{
    if (!source) return false;
    // The order matters. Precision comes first because fragment shaders in GLES 2 have no default
    // precision for float, which the uniform declarations need. The defines follow the header, so
    // they affect the shader's own source and not the header. As this text precedes the source,
    // the source cannot begin with a #version line, which must be the first thing in a shader.
    const GLchar* sources[] = {
        type == GL_VERTEX_SHADER ? "precision highp float;\n precision highp int;\n"
                                 : "precision mediump float;\n precision mediump int;\n",
        kUniformHeader,
        defines.c_str(),
        source,
    };
    *shader = glCreateShader(type);
    // A null length array tells GL that the four strings are zero-terminated.
    glShaderSource(*shader, 4, sources, nullptr);
    glCompileShader(*shader);
    GLint status = 0;
    glGetShaderiv(*shader, GL_COMPILE_STATUS, &status);
    // On failure the shader name stays in *shader, where getVertexShaderLog() or
    // getFragmentShaderLog() can read the reason.
    return status == GL_TRUE;
}

bool GLProgram::link()
{
    if (!_program) return false;
    static const struct {
        const char* name;
        GLuint index;
    } attributes[] = {
        {ATTRIBUTE_NAME_POSITION, VERTEX_ATTRIB_POSITION},   {ATTRIBUTE_NAME_COLOR, VERTEX_ATTRIB_COLOR},
        {ATTRIBUTE_NAME_TEX_COORD, VERTEX_ATTRIB_TEX_COORD}, {ATTRIBUTE_NAME_TEX_COORD1, VERTEX_ATTRIB_TEX_COORD1},
        {ATTRIBUTE_NAME_TEX_COORD2, VERTEX_ATTRIB_TEX_COORD2}, {ATTRIBUTE_NAME_TEX_COORD3, VERTEX_ATTRIB_TEX_COORD3},
        {ATTRIBUTE_NAME_NORMAL, VERTEX_ATTRIB_NORMAL},
    };
    // GL applies bound locations when it links, so this must precede glLinkProgram. Fixed indices
    // let drawing code set up its vertex pointers without asking the program; names the shader
    // lacks are ignored.
    for (const auto& a : attributes) glBindAttribLocation(_program, a.index, a.name);
    glLinkProgram(_program);
    GLint status = GL_TRUE;
    glGetProgramiv(_program, GL_LINK_STATUS, &status);
    if (status == GL_TRUE) {
        parseVertexAttribs();
        parseUniforms();
        // GL only flags a shader that is still attached and frees it with the program, so the
        // linked program keeps working. From here on the shader logs are empty.
        if (_vertShader) glDeleteShader(_vertShader);
        if (_fragShader) glDeleteShader(_fragShader);
        _vertShader = _fragShader = 0;
    } else {
        log("GLProgram: the program did not link");
        GL::deleteProgram(_program);
        // Zero makes a further link() return false at once and keeps the destructor from deleting
        // the program twice.
        _program = 0;
    }
    return status == GL_TRUE;
}

void GLProgram::parseVertexAttribs()
{
    GLint count = 0;
    glGetProgramiv(_program, GL_ACTIVE_ATTRIBUTES, &count);
    if (count <= 0) return;
    GLint maxLength = 0;
    glGetProgramiv(_program, GL_ACTIVE_ATTRIBUTE_MAX_LENGTH, &maxLength);
    // GL's maximum length includes the terminator, so each name fits and one byte is spare.
    std::vector<GLchar> name(static_cast<size_t>(maxLength) + 1, 0);
    for (GLint i = 0; i < count; ++i) {
        VertexAttrib attribute;
        GLsizei length = 0;
        glGetActiveAttrib(_program, static_cast<GLuint>(i), maxLength, &length, &attribute.size, &attribute.type,
                          name.data());
        name[std::min<size_t>(static_cast<size_t>(length), name.size() - 1)] = 0;
        attribute.name = name.data();
        // The index i that enumerates active attributes is not their location, so the location is
        // asked for by name.
        attribute.index = static_cast<GLuint>(glGetAttribLocation(_program, name.data()));
        _vertexAttribs[attribute.name] = attribute;
    }
}

void GLProgram::parseUniforms()
{
    GLint count = 0;
    glGetProgramiv(_program, GL_ACTIVE_UNIFORMS, &count);
    if (count <= 0) return;
    GLint maxLength = 0;
    glGetProgramiv(_program, GL_ACTIVE_UNIFORM_MAX_LENGTH, &maxLength);
    std::vector<GLchar> name(static_cast<size_t>(maxLength) + 1, 0);
    for (GLint i = 0; i < count; ++i) {
        Uniform uniform;
        GLsizei length = 0;
        glGetActiveUniform(_program, static_cast<GLuint>(i), maxLength, &length, &uniform.size, &uniform.type,
                           name.data());
        name[std::min<size_t>(static_cast<size_t>(length), name.size() - 1)] = 0;
        std::string cut = name.data();
        // Built-in uniforms are handled by updateUniforms(), so a custom uniform whose name starts
        // with "CC_" cannot be found through getUniform().
        if (cut.compare(0, 3, "CC_") == 0) continue;
        const size_t bracket = cut.rfind('[');
        // GL reports an array by its first element, so "u_colors[0]" is stored as "u_colors"; its
        // size field still tells how many elements there are.
        if (bracket != std::string::npos) cut = cut.substr(0, bracket);
        uniform.name = cut;
        uniform.location = glGetUniformLocation(_program, cut.c_str());
        // Reads and discards one pending GL error, so a failed lookup does not surface at some
        // later check.
        glGetError();
        _userUniforms[cut] = uniform;
    }
}

Uniform* GLProgram::getUniform(const std::string& name)
{
    auto it = _userUniforms.find(name);
    // Points to the stored entry, not a copy, so it must not be used after the program is
    // destroyed. Null means the linked program has no such active uniform.
    return it == _userUniforms.end() ? nullptr : &it->second;
}

VertexAttrib* GLProgram::getVertexAttrib(const std::string& name)
{
    auto it = _vertexAttribs.find(name);
    return it == _vertexAttribs.end() ? nullptr : &it->second;
}

void GLProgram::bindAttribLocation(const std::string& name, GLuint index) const
{
    // Has no effect on a program that is already linked; the binding is used at the next link.
    glBindAttribLocation(_program, index, name.c_str());
}

GLint GLProgram::getAttribLocation(const std::string& name) const { return glGetAttribLocation(_program, name.c_str()); }

GLint GLProgram::getUniformLocation(const std::string& name) const { return glGetUniformLocation(_program, name.c_str()); }

GLint GLProgram::getUniformLocationForName(const char* name) const
{
    // Returns -1 for a null name, the same answer GL gives for an unknown one, and the cached
    // setters ignore a negative location.
    return name ? glGetUniformLocation(_program, name) : -1;
}

void GLProgram::updateUniforms()
{
    // Unused built-ins get -1. The flags derived from this let setUniformsForBuiltins() skip work,
    // such as a matrix inversion, that no shader stage would read.
    for (int i = 0; i < UNIFORM_MAX; ++i) _builtInUniforms[i] = glGetUniformLocation(_program, kBuiltinNames[i]);
    _flags.usesP = _builtInUniforms[UNIFORM_P_MATRIX] != -1;
    _flags.usesMV = _builtInUniforms[UNIFORM_MV_MATRIX] != -1;
    _flags.usesMVP = _builtInUniforms[UNIFORM_MVP_MATRIX] != -1;
    _flags.usesNormal = _builtInUniforms[UNIFORM_NORMAL_MATRIX] != -1;
    // One flag covers three uniforms; the setters drop those of the three whose location is -1.
    _flags.usesTime = _builtInUniforms[UNIFORM_TIME] != -1 || _builtInUniforms[UNIFORM_SIN_TIME] != -1 ||
                      _builtInUniforms[UNIFORM_COS_TIME] != -1;
    _flags.usesRandom = _builtInUniforms[UNIFORM_RANDOM01] != -1;
    // The glUniform calls act on the current program, so this one must be in use before the
    // samplers are set.
    use();
    for (int unit = 0; unit < 4; ++unit) {
        const GLint location = _builtInUniforms[UNIFORM_SAMPLER0 + unit];
        // CC_Texture0 to CC_Texture3 read from texture units 0 to 3. Uniform values stay with the
        // program, so setting them once after linking is enough.
        if (location != -1) setUniformLocationWith1i(location, unit);
    }
}

void GLProgram::use() { GL::useProgram(_program); }

// Returns true when the caller has to send the value to GL, and records the bytes in the same
// step. For a float, the first call with 1.0 stores four bytes and returns true, a second call
// with 1.0 returns false, and 2.0 returns true again.
bool GLProgram::updateUniformLocation(GLint location, const GLvoid* data, unsigned int bytes)
{
    if (location < 0) return false;
    auto it = _hashForUniforms.find(location);
    if (it == _hashForUniforms.end()) {
        void* copy = std::malloc(bytes);
        // Without memory for a copy the value is still sent; it just is not cached, so the next
        // call sends it again.
        if (!copy) return true;
        std::memcpy(copy, data, bytes);
        _hashForUniforms.emplace(location, std::make_pair(copy, bytes));
        return true;
    }
    // The block grows when an array uniform is set with more elements than before, for instance
    // from 16 to 64 bytes.
    if (it->second.second < bytes) {
        void* grown = std::realloc(it->second.first, bytes);
        if (!grown) return true;
        std::memcpy(grown, data, bytes);
        it->second = {grown, bytes};
        return true;
    }
    // Compares only as many bytes as are being set. A shorter array leaves the rest of the stored
    // copy alone, just as GL leaves the remaining elements unchanged. The comparison is bitwise,
    // so 0.0 and -0.0 count as different.
    if (std::memcmp(it->second.first, data, bytes) == 0) return false;
    std::memcpy(it->second.first, data, bytes);
    return true;
}

void GLProgram::setUniformLocationWith1i(GLint location, GLint i1)
{
    // The cache is updated before the GL call, so this program must be current. Otherwise the
    // value would be recorded here but set on another program, and repeating the call later would
    // send nothing.
    if (updateUniformLocation(location, &i1, sizeof(i1))) glUniform1i(location, i1);
}

void GLProgram::setUniformLocationWith2i(GLint location, GLint i1, GLint i2)
{
    // Packed into an array so that the components are cached as one block; a change in one of them
    // sends them all.
    const GLint v[2] = {i1, i2};
    if (updateUniformLocation(location, v, sizeof(v))) glUniform2i(location, i1, i2);
}

void GLProgram::setUniformLocationWith3i(GLint location, GLint i1, GLint i2, GLint i3)
{
    const GLint v[3] = {i1, i2, i3};
    if (updateUniformLocation(location, v, sizeof(v))) glUniform3i(location, i1, i2, i3);
}

void GLProgram::setUniformLocationWith4i(GLint location, GLint i1, GLint i2, GLint i3, GLint i4)
{
    const GLint v[4] = {i1, i2, i3, i4};
    if (updateUniformLocation(location, v, sizeof(v))) glUniform4i(location, i1, i2, i3, i4);
}

void GLProgram::setUniformLocationWith2iv(GLint location, GLint* ints, unsigned int n)
{
    // n counts vectors, not integers: with n = 3, six integers (24 bytes) are read from the
    // pointer.
    if (updateUniformLocation(location, ints, sizeof(GLint) * 2 * n)) glUniform2iv(location, static_cast<GLsizei>(n), ints);
}

void GLProgram::setUniformLocationWith3iv(GLint location, GLint* ints, unsigned int n)
{
    if (updateUniformLocation(location, ints, sizeof(GLint) * 3 * n)) glUniform3iv(location, static_cast<GLsizei>(n), ints);
}

void GLProgram::setUniformLocationWith4iv(GLint location, GLint* ints, unsigned int n)
{
    if (updateUniformLocation(location, ints, sizeof(GLint) * 4 * n)) glUniform4iv(location, static_cast<GLsizei>(n), ints);
}

void GLProgram::setUniformLocationWith1f(GLint location, GLfloat f1)
{
    if (updateUniformLocation(location, &f1, sizeof(f1))) glUniform1f(location, f1);
}

void GLProgram::setUniformLocationWith2f(GLint location, GLfloat f1, GLfloat f2)
{
    const GLfloat v[2] = {f1, f2};
    if (updateUniformLocation(location, v, sizeof(v))) glUniform2f(location, f1, f2);
}

void GLProgram::setUniformLocationWith3f(GLint location, GLfloat f1, GLfloat f2, GLfloat f3)
{
    const GLfloat v[3] = {f1, f2, f3};
    if (updateUniformLocation(location, v, sizeof(v))) glUniform3f(location, f1, f2, f3);
}

void GLProgram::setUniformLocationWith4f(GLint location, GLfloat f1, GLfloat f2, GLfloat f3, GLfloat f4)
{
    const GLfloat v[4] = {f1, f2, f3, f4};
    if (updateUniformLocation(location, v, sizeof(v))) glUniform4f(location, f1, f2, f3, f4);
}

void GLProgram::setUniformLocationWith1fv(GLint location, const GLfloat* floats, unsigned int n)
{
    // The caller must supply n floats here, and 2, 3 or 4 times n in the vector versions below,
    // since the cache reads them all.
    if (updateUniformLocation(location, floats, sizeof(GLfloat) * n)) glUniform1fv(location, static_cast<GLsizei>(n), floats);
}

void GLProgram::setUniformLocationWith2fv(GLint location, const GLfloat* floats, unsigned int n)
{
    if (updateUniformLocation(location, floats, sizeof(GLfloat) * 2 * n))
        glUniform2fv(location, static_cast<GLsizei>(n), floats);
}

void GLProgram::setUniformLocationWith3fv(GLint location, const GLfloat* floats, unsigned int n)
{
    if (updateUniformLocation(location, floats, sizeof(GLfloat) * 3 * n))
        glUniform3fv(location, static_cast<GLsizei>(n), floats);
}

void GLProgram::setUniformLocationWith4fv(GLint location, const GLfloat* floats, unsigned int n)
{
    if (updateUniformLocation(location, floats, sizeof(GLfloat) * 4 * n))
        glUniform4fv(location, static_cast<GLsizei>(n), floats);
}

void GLProgram::setUniformLocationWithMatrix2fv(GLint location, const GLfloat* m, unsigned int n)
{
    // A 2 x 2 matrix takes four floats, and n counts matrices.
    if (updateUniformLocation(location, m, sizeof(GLfloat) * 4 * n))
        glUniformMatrix2fv(location, static_cast<GLsizei>(n), GL_FALSE, m);
}

void GLProgram::setUniformLocationWithMatrix3fv(GLint location, const GLfloat* m, unsigned int n)
{
    if (updateUniformLocation(location, m, sizeof(GLfloat) * 9 * n))
        glUniformMatrix3fv(location, static_cast<GLsizei>(n), GL_FALSE, m);
}

void GLProgram::setUniformLocationWithMatrix4fv(GLint location, const GLfloat* m, unsigned int n)
{
    // One matrix is 16 floats, or 64 bytes, so comparing it costs little next to a redundant
    // upload.
    if (updateUniformLocation(location, m, sizeof(GLfloat) * 16 * n))
        glUniformMatrix4fv(location, static_cast<GLsizei>(n), GL_FALSE, m);
}

void GLProgram::setUniformsForBuiltins()
{
    RenderHost* host = RenderHost::get();
    // Without a host there is no matrix stack to read, and identity is used instead.
    setUniformsForBuiltins(host ? host->getMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_MODELVIEW) : Mat4::IDENTITY);
}

void GLProgram::setUniformsForBuiltins(const Mat4& matrixMV)
{
    RenderHost* host = RenderHost::get();
    const Mat4 matrixP = host ? host->getMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_PROJECTION) : Mat4::IDENTITY;
    if (_flags.usesP) setUniformLocationWithMatrix4fv(_builtInUniforms[UNIFORM_P_MATRIX], matrixP.m, 1);
    if (_flags.usesMV) setUniformLocationWithMatrix4fv(_builtInUniforms[UNIFORM_MV_MATRIX], matrixMV.m, 1);
    if (_flags.usesMVP) {
        // Projection on the left means that a vertex goes through the model-view matrix first.
        const Mat4 matrixMVP = matrixP * matrixMV;
        setUniformLocationWithMatrix4fv(_builtInUniforms[UNIFORM_MVP_MATRIX], matrixMVP.m, 1);
    }
    if (_flags.usesNormal) {
        Mat4 mv = matrixMV;
        // Normals are directions, so the translation is cleared. The inverse transpose then keeps
        // them perpendicular to surfaces under uneven scaling: where x is scaled by 2, the x part
        // of a normal is scaled by 0.5.
        mv.m[12] = mv.m[13] = mv.m[14] = 0.0f;
        mv = mv.getInversed();
        mv.transpose();
        // Takes the first three entries of each of the first three columns, leaving out m[3], m[7]
        // and m[11].
        const GLfloat normal[9] = {mv.m[0], mv.m[1], mv.m[2], mv.m[4], mv.m[5], mv.m[6], mv.m[8], mv.m[9], mv.m[10]};
        setUniformLocationWithMatrix3fv(_builtInUniforms[UNIFORM_NORMAL_MATRIX], normal, 1);
    }
    if (_flags.usesTime && host) {
        // Time follows the frame count and not a clock: 120 frames at an interval of 1/60 give 2,
        // so CC_Time becomes (0.2, 2, 4, 8). Without a host the time uniforms keep their last
        // values.
        const float time = static_cast<float>(host->getTotalFrames()) * host->getAnimationInterval();
        setUniformLocationWith4f(_builtInUniforms[UNIFORM_TIME], time / 10.0f, time, time * 2, time * 4);
        setUniformLocationWith4f(_builtInUniforms[UNIFORM_SIN_TIME], time / 8.0f, time / 4.0f, time / 2.0f,
                                 std::sin(time));
        setUniformLocationWith4f(_builtInUniforms[UNIFORM_COS_TIME], time / 8.0f, time / 4.0f, time / 2.0f,
                                 std::cos(time));
    }
    if (_flags.usesRandom) {
        // Four draws of 31 bits from the shared, seedable engine, each scaled by 2^-31.
        auto next = [] { return static_cast<float>((getRandomEngine()() >> 1) * (1.0 / 2147483648.0)); };
        // Separate declarations fix the order of the draws, which function arguments would leave
        // open, so a given seed yields the same vector. Programs that do not use CC_Random01 take
        // nothing from the shared engine.
        const float r0 = next(), r1 = next(), r2 = next(), r3 = next();
        setUniformLocationWith4f(_builtInUniforms[UNIFORM_RANDOM01], r0, r1, r2, r3);
    }
}

void GLProgram::reset()
{
    // The GL names are dropped without being deleted, which suits a lost context, where they no
    // longer refer to anything. In a live context the objects would stay allocated. Before drawing
    // again the program must be initialised, linked and passed through updateUniforms().
    _vertShader = _fragShader = 0;
    for (GLint& l : _builtInUniforms) l = 0;
    _program = 0;
    // The new program object starts with default uniform values, so old cached bytes would wrongly
    // suppress the first uploads.
    clearHashedUniforms();
}

// Useful after a failed compile. Once the shader name is 0, the length in infoLog() stays 0 and
// the result is an empty string.
std::string GLProgram::getVertexShaderLog() const { return infoLog(_vertShader, false); }
std::string GLProgram::getFragmentShaderLog() const { return infoLog(_fragShader, false); }
std::string GLProgram::getProgramLog() const { return infoLog(_program, true); }

std::string GLProgram::getDescription() const
{
    char buffer[160];
    // snprintf cuts the text to the buffer size and terminates it, so a long pointer value cannot
    // overrun the array.
    std::snprintf(buffer, sizeof(buffer), "<GLProgram = %08zX | Program = %i, VertexShader = %i, FragmentShader = %i>",
                  reinterpret_cast<size_t>(this), _program, _vertShader, _fragShader);
    return buffer;
}

} // namespace engine
