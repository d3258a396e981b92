// The engine configuration.
#include "engine/core/CCConfiguration.h"

#include "engine/core/CCMainLoopServices.h"
#include "engine/core/CCEvent.h"
#include "engine/core/CCFileUtils.h"
#include "engine/core/CCLog.h"

#include <GLES2/gl2.h>
#include <GLES2/gl2ext.h>

#include <cstring>

namespace engine {

namespace {

// Keeps one dictionary of settings, filled with build facts at creation, with the GL driver's
// answers by gatherGPUInfo() and with property list data by loadConfigFile(). The probe writes
// limits and extension answers both to fields and to "gl." keys, and a repeated probe replaces
// them. File data never replaces a key already present, so whatever was set earlier wins. Four
// shader settings are then copied from the dictionary to their fields before the loaded event goes
// out.
Configuration* s_sharedConfiguration = nullptr;

constexpr const char* kEngineVersion = "engine-3.13.1";

// GL_MAX_SAMPLES_APPLE and the other multisample extensions share this enum.
constexpr GLenum kMaxSamples = 0x8D57;

const char* glText(GLenum name)
{
    const GLubyte* text = glGetString(name);
    return text != nullptr ? reinterpret_cast<const char*>(text) : nullptr;
}

} // namespace

const char* engineVersion() { return kEngineVersion; }

Configuration* Configuration::getInstance()
{
    if (s_sharedConfiguration == nullptr) {
        s_sharedConfiguration = new Configuration();
        (void)s_sharedConfiguration->init();
    }
    return s_sharedConfiguration;
}

void Configuration::destroyInstance()
{
    // Drops the singleton's own reference instead of deleting, as the object is reference counted.
    // The next getInstance() builds a new one, without GPU keys until it is probed.
    if (s_sharedConfiguration != nullptr)
        s_sharedConfiguration->release();
    s_sharedConfiguration = nullptr;
}

Configuration::Configuration()
    : _loadedEvent(new EventCustom("config_file_loaded"))
{
}

Configuration::~Configuration() { _loadedEvent->release(); }

bool Configuration::init()
{
    _valueDict["engine.version"] = Value(kEngineVersion);
    _valueDict["engine.compiled_with_profiler"] = Value(false);
    _valueDict["engine.compiled_with_gl_state_cache"] = Value(true);
    _valueDict["engine.build_type"] = Value("RELEASE");
    return true;
}

void Configuration::gatherGPUInfo()
{
    // NOTE: with no current context the driver answers null; the probe then leaves every
    // capability false instead of querying a context that is not there.
    const char* version = glText(GL_VERSION);
    if (version == nullptr)
        return;
    const char* vendor = glText(GL_VENDOR);
    const char* renderer = glText(GL_RENDERER);
    _valueDict["gl.vendor"] = Value(vendor);
    _valueDict["gl.renderer"] = Value(renderer);
    _valueDict["gl.version"] = Value(version);

    // The driver's own string is kept, not a copy. It must be set before the extension checks
    // below, which search it and answer false while it is null.
    _glExtensions = glText(GL_EXTENSIONS);

    // Zeroed before each query, because a failed glGetIntegerv leaves its output untouched; the
    // limit then reads 0 instead of the previous answer.
    GLint value = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &value);
    _maxTextureSize = value;
    _valueDict["gl.max_texture_size"] = Value(_maxTextureSize);

    value = 0;
    glGetIntegerv(GL_MAX_COMBINED_TEXTURE_IMAGE_UNITS, &value);
    _maxTextureUnits = value;
    _valueDict["gl.max_texture_units"] = Value(_maxTextureUnits);

    // Asked only where an extension defines it, so that the probe raises no GL error.
    value = 0;
    // The names carry no vendor prefix, so the substring search finds the extension under any
    // vendor's prefix.
    if (checkForGLExtension("framebuffer_multisample") || checkForGLExtension("multisampled_render_to_texture"))
        glGetIntegerv(kMaxSamples, &value);
    _maxSamplesAllowed = value;
    _valueDict["gl.max_samples_allowed"] = Value(_maxSamplesAllowed);

    // Records what the driver offers; supportsETC() and supportsS3TC() answer false whatever is
    // stored here.
    _supportsETC1 = checkForGLExtension("GL_OES_compressed_ETC1_RGB8_texture");
    _valueDict["gl.supports_ETC1"] = Value(_supportsETC1);

    _supportsS3TC = checkForGLExtension("GL_EXT_texture_compression_s3tc");
    _valueDict["gl.supports_S3TC"] = Value(_supportsS3TC);

    _supportsATITC = checkForGLExtension("GL_AMD_compressed_ATC_texture");
    _valueDict["gl.supports_ATITC"] = Value(_supportsATITC);

    _supportsPVRTC = checkForGLExtension("GL_IMG_texture_compression_pvrtc");
    _valueDict["gl.supports_PVRTC"] = Value(_supportsPVRTC);

    // Set without asking the driver, yet still false until a probe has found a context.
    _supportsNPOT = true;
    _valueDict["gl.supports_NPOT"] = Value(_supportsNPOT);

    _supportsBGRA8888 = checkForGLExtension("GL_IMG_texture_format_BGRA888");
    _valueDict["gl.supports_BGRA8888"] = Value(_supportsBGRA8888);

    _supportsDiscardFramebuffer = checkForGLExtension("GL_EXT_discard_framebuffer");
    _valueDict["gl.supports_discard_framebuffer"] = Value(_supportsDiscardFramebuffer);

    _supportsShareableVAO = checkForGLExtension("vertex_array_object");
    _valueDict["gl.supports_vertex_array_object"] = Value(_supportsShareableVAO);

    _supportsOESMapBuffer = checkForGLExtension("GL_OES_mapbuffer");
    _valueDict["gl.supports_OES_map_buffer"] = Value(_supportsOESMapBuffer);

    _supportsOESDepth24 = checkForGLExtension("GL_OES_depth24");
    _valueDict["gl.supports_OES_depth24"] = Value(_supportsOESDepth24);

    _supportsOESPackedDepthStencil = checkForGLExtension("GL_OES_packed_depth_stencil");
    _valueDict["gl.supports_OES_packed_depth_stencil"] = Value(_supportsOESPackedDepthStencil);
}

bool Configuration::checkForGLExtension(const std::string& searchName) const
{
    // A plain substring search, not a comparison of whole names: a short name also matches inside
    // a longer one.
    return _glExtensions != nullptr && std::strstr(_glExtensions, searchName.c_str()) != nullptr;
}

const Value& Configuration::getValue(const std::string& key, const Value& defaultValue) const
{
    // The result refers to the stored entry or to the caller's own default, so a temporary passed
    // as default must not be used after the calling expression ends.
    auto it = _valueDict.find(key);
    return it != _valueDict.end() ? it->second : defaultValue;
}

// Changes the dictionary alone. Getters backed by fields keep their values, though a later
// successful loadConfigFile() copies the four shader keys from here.
void Configuration::setValue(const std::string& key, const Value& value) { _valueDict[key] = value; }

std::string Configuration::getInfo() const { return Value(_valueDict).getDescription(); }

void Configuration::loadConfigFile(const std::string& filename)
{
    ValueMap dict = FileUtils::getInstance()->getValueMapFromFile(filename);

    auto metadata = dict.find("metadata");
    if (metadata == dict.end() || metadata->second.getType() != Value::Type::MAP) {
        log("Configuration: no metadata in %s", filename.c_str());
        return;
    }
    const ValueMap& meta = metadata->second.asValueMap();
    auto format = meta.find("format");
    // Each of these early returns leaves the dictionary and the fields as they were and sends no
    // event.
    if (format == meta.end() || format->second.asInt() != 1) {
        log("Configuration: %s has an unsupported format", filename.c_str());
        return;
    }
    auto data = dict.find("data");
    if (data == dict.end() || data->second.getType() != Value::Type::MAP) {
        log("Configuration: no data in %s", filename.c_str());
        return;
    }
    for (const auto& [key, value] : data->second.asValueMap())
        _valueDict.emplace(key, value); // keeps a value already present

    // Runs after the merge, so it sees the winning values. If a first file sets the point light
    // limit to 4 and a second says 8, the field stays 4. A key found nowhere is added with the
    // field's current value, 1 by default.
    const struct {
        const char* key;
        int* field;
    } shaderLimits[] = {
        { "engine.3d.max_dir_light_in_shader", &_maxDirLightInShader },
        { "engine.3d.max_point_light_in_shader", &_maxPointLightInShader },
        { "engine.3d.max_spot_light_in_shader", &_maxSpotLightInShader },
        { "engine.3d.animate_quality", &_animate3DQuality },
    };
    for (const auto& limit : shaderLimits) {
        auto it = _valueDict.find(limit.key);
        if (it != _valueDict.end())
            *limit.field = it->second.asInt();
        else
            _valueDict[limit.key] = Value(*limit.field);
    }

    // Without an event sink the settings are still merged; just the notice is left out.
    if (EventSink* dispatcher = MainLoopServices::eventSink())
        dispatcher->dispatchEvent(_loadedEvent);
}

} // namespace engine
