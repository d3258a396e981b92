// The built-in program table: loading, reloading in place and keyed storage.
#include "engine/renderer/CCGLProgramCache.h"

#include <cstdio>

#include "engine/core/CCConfiguration.h"
#include "engine/core/CCEventListener.h"
#include "engine/core/CCMainLoopServices.h"
#include "engine/renderer/CCGLProgram.h"
#include "engine/renderer/CCShaders.h"

namespace engine {

namespace {

GLProgramCache* sSharedCache = nullptr;

struct ProgramSources {
    const char* key;
    const char* vertex;
    const char* fragment;
    bool lights;
    bool normalMapping;
};

const char* const kNormalMapping = "\n#define USE_NORMAL_MAPPING 1 \n";

ProgramSources sourcesFor(int type)
{
    using namespace shaders;
    switch (type) {
    case GLProgramCache::kShaderType_PositionTextureColor:
        return {GLProgram::SHADER_NAME_POSITION_TEXTURE_COLOR, positionTextureColorVert, positionTextureColorFrag, false, false};
    case GLProgramCache::kShaderType_PositionTextureColor_noMVP:
        return {GLProgram::SHADER_NAME_POSITION_TEXTURE_COLOR_NO_MVP, positionTextureColorNoMVPVert, positionTextureColorFrag, false, false};
    case GLProgramCache::kShaderType_PositionTextureColorAlphaTest:
        return {GLProgram::SHADER_NAME_POSITION_TEXTURE_ALPHA_TEST, positionTextureColorVert, positionTextureColorAlphaTestFrag, false, false};
    case GLProgramCache::kShaderType_PositionTextureColorAlphaTestNoMV:
        return {GLProgram::SHADER_NAME_POSITION_TEXTURE_ALPHA_TEST_NO_MV, positionTextureColorNoMVPVert, positionTextureColorAlphaTestFrag, false, false};
    case GLProgramCache::kShaderType_PositionColor:
        return {GLProgram::SHADER_NAME_POSITION_COLOR, positionColorVert, positionColorFrag, false, false};
    case GLProgramCache::kShaderType_PositionColorTextureAsPointsize:
        return {GLProgram::SHADER_NAME_POSITION_COLOR_TEXASPOINTSIZE, positionColorTexAsPointsizeVert, positionColorFrag, false, false};
    case GLProgramCache::kShaderType_PositionColor_noMVP:
        return {GLProgram::SHADER_NAME_POSITION_COLOR_NO_MVP, positionTextureColorNoMVPVert, positionColorFrag, false, false};
    case GLProgramCache::kShaderType_PositionTexture:
        return {GLProgram::SHADER_NAME_POSITION_TEXTURE, positionTextureVert, positionTextureFrag, false, false};
    case GLProgramCache::kShaderType_PositionTexture_uColor:
        return {GLProgram::SHADER_NAME_POSITION_TEXTURE_U_COLOR, positionTextureVert, positionTextureUColorFrag, false, false};
    case GLProgramCache::kShaderType_PositionTextureA8Color:
        return {GLProgram::SHADER_NAME_POSITION_TEXTURE_A8_COLOR, positionTextureColorVert, positionTextureA8ColorFrag, false, false};
    case GLProgramCache::kShaderType_Position_uColor:
        return {GLProgram::SHADER_NAME_POSITION_U_COLOR, positionUColorVert, positionColorFrag, false, false};
    case GLProgramCache::kShaderType_PositionLengthTexureColor:
        return {GLProgram::SHADER_NAME_POSITION_LENGTH_TEXTURE_COLOR, positionLengthTextureColorVert, positionLengthTextureColorFrag, false, false};
    case GLProgramCache::kShaderType_LabelDistanceFieldNormal:
        return {GLProgram::SHADER_NAME_LABEL_DISTANCEFIELD_NORMAL, positionTextureColorVert, labelDistanceFieldNormalFrag, false, false};
    case GLProgramCache::kShaderType_LabelDistanceFieldGlow:
        return {GLProgram::SHADER_NAME_LABEL_DISTANCEFIELD_GLOW, positionTextureColorVert, labelDistanceFieldGlowFrag, false, false};
    case GLProgramCache::kShaderType_UIGrayScale:
        return {GLProgram::SHADER_NAME_POSITION_GRAYSCALE, positionTextureColorNoMVPVert, grayScaleFrag, false, false};
    case GLProgramCache::kShaderType_LabelNormal:
        return {GLProgram::SHADER_NAME_LABEL_NORMAL, positionTextureColorVert, labelNormalFrag, false, false};
    case GLProgramCache::kShaderType_LabelOutline:
        return {GLProgram::SHADER_NAME_LABEL_OUTLINE, positionTextureColorVert, labelOutlineFrag, false, false};
    case GLProgramCache::kShaderType_3DPosition:
        return {GLProgram::SHADER_3D_POSITION, positionVert3D, colorFrag3D, false, false};
    case GLProgramCache::kShaderType_3DPositionTex:
        return {GLProgram::SHADER_3D_POSITION_TEXTURE, positionVert3D, colorTextureFrag3D, false, false};
    case GLProgramCache::kShaderType_3DSkinPositionTex:
        return {GLProgram::SHADER_3D_SKINPOSITION_TEXTURE, skinPositionTextureVert3D, colorTextureFrag3D, false, false};
    case GLProgramCache::kShaderType_3DPositionNormal:
        return {GLProgram::SHADER_3D_POSITION_NORMAL, positionNormalTextureVert3D, colorNormalFrag3D, true, false};
    case GLProgramCache::kShaderType_3DPositionNormalTex:
        return {GLProgram::SHADER_3D_POSITION_NORMAL_TEXTURE, positionNormalTextureVert3D, colorNormalTextureFrag3D, true, false};
    case GLProgramCache::kShaderType_3DSkinPositionNormalTex:
        return {GLProgram::SHADER_3D_SKINPOSITION_NORMAL_TEXTURE, skinPositionNormalTextureVert3D, colorNormalTextureFrag3D, true, false};
    case GLProgramCache::kShaderType_3DPositionBumpedNormalTex:
        return {GLProgram::SHADER_3D_POSITION_BUMPEDNORMAL_TEXTURE, positionNormalTextureVert3D, colorNormalTextureFrag3D, true, true};
    case GLProgramCache::kShaderType_3DSkinPositionBumpedNormalTex:
        return {GLProgram::SHADER_3D_SKINPOSITION_BUMPEDNORMAL_TEXTURE, skinPositionNormalTextureVert3D, colorNormalTextureFrag3D, true, true};
    case GLProgramCache::kShaderType_3DParticleTex:
        return {GLProgram::SHADER_3D_PARTICLE_TEXTURE, particleVert3D, particleTextureFrag3D, false, false};
    case GLProgramCache::kShaderType_3DParticleColor:
        return {GLProgram::SHADER_3D_PARTICLE_COLOR, particleVert3D, particleColorFrag3D, false, false};
    case GLProgramCache::kShaderType_3DSkyBox:
        return {GLProgram::SHADER_3D_SKYBOX, skyboxVert3D, skyboxFrag3D, false, false};
    case GLProgramCache::kShaderType_3DTerrain:
        return {GLProgram::SHADER_3D_TERRAIN, terrainVert3D, terrainFrag3D, false, false};
    case GLProgramCache::kShaderType_CameraClear:
        return {GLProgram::SHADER_CAMERA_CLEAR, cameraClearVert, cameraClearFrag, false, false};
    case GLProgramCache::kShaderType_ETC1ASPositionTextureColor:
        return {GLProgram::SHADER_NAME_ETC1AS_POSITION_TEXTURE_COLOR, positionTextureColorVert, etc1ASPositionTextureColorFrag, false, false};
    case GLProgramCache::kShaderType_ETC1ASPositionTextureColor_noMVP:
        return {GLProgram::SHADER_NAME_ETC1AS_POSITION_TEXTURE_COLOR_NO_MVP, positionTextureColorNoMVPVert, etc1ASPositionTextureColorFrag, false, false};
    case GLProgramCache::kShaderType_ETC1ASPositionTextureGray:
        return {GLProgram::SHADER_NAME_ETC1AS_POSITION_TEXTURE_GRAY, positionTextureColorVert, etc1ASPositionTextureGrayFrag, false, false};
    case GLProgramCache::kShaderType_ETC1ASPositionTextureGray_noMVP:
        return {GLProgram::SHADER_NAME_ETC1AS_POSITION_TEXTURE_GRAY_NO_MVP, positionTextureColorNoMVPVert, etc1ASPositionTextureGrayFrag, false, false};
    default:
        return {nullptr, nullptr, nullptr, false, false};
    }
}

// Loading order: the two particle programs are loaded 26 before 25.
int loadingOrder(int index)
{
    if (index == GLProgramCache::kShaderType_3DParticleTex) return GLProgramCache::kShaderType_3DParticleColor;
    if (index == GLProgramCache::kShaderType_3DParticleColor) return GLProgramCache::kShaderType_3DParticleTex;
    return index;
}

} // namespace

GLProgramCache* GLProgramCache::getInstance()
{
    if (!sSharedCache) {
        sSharedCache = new (std::nothrow) GLProgramCache();
        if (sSharedCache && !sSharedCache->init()) {
            delete sSharedCache;
            sSharedCache = nullptr;
        }
    }
    return sSharedCache;
}

void GLProgramCache::destroyInstance()
{
    if (sSharedCache) sSharedCache->release();
    sSharedCache = nullptr;
}

GLProgramCache::GLProgramCache() { _programs.max_load_factor(1.0f); }

GLProgramCache::~GLProgramCache()
{
    if (_lightsListener) {
        if (EventSink* dispatcher = MainLoopServices::eventSink())
            dispatcher->removeEventListener(_lightsListener);
    }
    for (auto& entry : _programs) {
        if (entry.second) entry.second->release();
    }
    _programs.clear();
}

const char* GLProgramCache::keyForType(int type) { return sourcesFor(type).key; }

bool GLProgramCache::init()
{
    loadDefaultGLPrograms();
    EventSink* dispatcher = MainLoopServices::eventSink();
    if (dispatcher) {
        _lightsListener = EventListenerCustom::create(
            "config_file_loaded", [this](EventCustom*) { reloadDefaultGLProgramsRelativeToLights(); });
        dispatcher->addListenerWithFixedPriority(_lightsListener, -1);
    }
    return true;
}

void GLProgramCache::loadDefaultGLPrograms()
{
    for (int i = 0; i < kShaderType_MAX; ++i) {
        const int type = loadingOrder(i);
        auto* program = new GLProgram();
        loadDefaultGLProgram(program, type);
        const char* key = keyForType(type);
        if (_programs.find(key) == _programs.end()) _programs.emplace(key, program);
        else program->release();
    }
}

void GLProgramCache::reloadDefaultGLPrograms()
{
    for (int type = 0; type < kShaderType_ETC1ASPositionTextureColor; ++type) {
        GLProgram* program = getGLProgram(keyForType(type));
        if (!program) continue;
        program->reset();
        loadDefaultGLProgram(program, type);
    }
}

void GLProgramCache::reloadDefaultGLProgramsRelativeToLights()
{
    for (int type = kShaderType_3DPositionNormal; type <= kShaderType_3DSkinPositionBumpedNormalTex; ++type) {
        GLProgram* program = getGLProgram(keyForType(type));
        if (!program) continue;
        program->reset();
        loadDefaultGLProgram(program, type);
    }
}

void GLProgramCache::loadDefaultGLProgram(GLProgram* program, int type)
{
    const ProgramSources sources = sourcesFor(type);
    if (!sources.key) return;
    std::string prefix;
    if (sources.lights) prefix += getShaderMacrosForLight();
    if (sources.normalMapping) prefix += kNormalMapping;
    const std::string vertex = prefix + sources.vertex;
    const std::string fragment = prefix + sources.fragment;
    // A source that does not compile is not reported: the program then fails to link and
    // draws nothing, but its key still answers.
    (void)program->initWithByteArrays(vertex.c_str(), fragment.c_str());
    if (type == kShaderType_Position_uColor) program->bindAttribLocation("aVertex", GLProgram::VERTEX_ATTRIB_POSITION);
    program->link();
    program->updateUniforms();
}

GLProgram* GLProgramCache::getGLProgram(const std::string& key)
{
    auto it = _programs.find(key);
    return it == _programs.end() ? nullptr : it->second;
}

void GLProgramCache::addGLProgram(GLProgram* program, const std::string& key)
{
    auto it = _programs.find(key);
    if (it != _programs.end()) {
        if (it->second == program) return;
        if (it->second) it->second->release();
        _programs.erase(it);
    }
    if (program) {
        program->retain();
        _programs.emplace(key, program);
    }
}

void GLProgramCache::removeGLProgram(const std::string& key)
{
    auto it = _programs.find(key);
    if (it == _programs.end()) return;
    if (it->second) it->second->release();
    _programs.erase(it);
}

std::string GLProgramCache::getShaderMacrosForLight() const
{
    const Configuration* configuration = Configuration::getInstance();
    const int directional = configuration ? configuration->getMaxSupportDirLightInShader() : 1;
    const int point = configuration ? configuration->getMaxSupportPointLightInShader() : 1;
    const int spot = configuration ? configuration->getMaxSupportSpotLightInShader() : 1;
    char buffer[256];
    std::snprintf(buffer, 255,
                  "\n#define MAX_DIRECTIONAL_LIGHT_NUM %d \n\n#define MAX_POINT_LIGHT_NUM %d \n\n#define MAX_SPOT_LIGHT_NUM %d \n",
                  directional, point, spot);
    return buffer;
}

} // namespace engine
