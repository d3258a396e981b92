// The engine configuration: what the GL driver offers, its limits, and a dictionary of settings.
//
// Thread note: main thread only. The GPU keys are absent until the first gatherGPUInfo(), which
// the director runs with a GL context current; without a context every capability stays false.
#pragma once

#include "engine/core/CCRef.h"
#include "engine/core/CCValue.h"

#include <string>

namespace engine {

class EventCustom;

// The engine version text.
const char* engineVersion();

class Configuration : public Ref {
public:
    static Configuration* getInstance();
    static void destroyInstance();

    ~Configuration() override;

    [[nodiscard]] bool init();
    // Probes the current GL context (vendor, limits, extensions) into the fields and the dictionary.
    void gatherGPUInfo();
    bool checkForGLExtension(const std::string& searchName) const;

    int getMaxTextureSize() const { return _maxTextureSize; }
    int getMaxTextureUnits() const { return _maxTextureUnits; }
    int getMaxSamplesAllowed() const { return _maxSamplesAllowed; }
    bool supportsNPOT() const { return _supportsNPOT; }
    bool supportsPVRTC() const { return _supportsPVRTC; }
    // ETC1 and S3TC are always decoded in software, whatever the driver offers.
    bool supportsETC() const { return false; }
    bool supportsS3TC() const { return false; }
    bool supportsATITC() const { return _supportsATITC; }
    bool supportsBGRA8888() const { return _supportsBGRA8888; }
    bool supportsDiscardFramebuffer() const { return _supportsDiscardFramebuffer; }
    bool supportsShareableVAO() const { return _supportsShareableVAO; }
    bool supportsVertexArrayObject() const { return _supportsShareableVAO; }
    // Vertex buffers are always mapped.
    bool supportsMapBuffer() const { return true; }
    bool supportsOESMapBuffer() const { return _supportsOESMapBuffer; }
    bool supportsOESDepth24() const { return _supportsOESDepth24; }
    bool supportsOESPackedDepthStencil() const { return _supportsOESPackedDepthStencil; }

    int getMaxSupportDirLightInShader() const { return _maxDirLightInShader; }
    int getMaxSupportPointLightInShader() const { return _maxPointLightInShader; }
    int getMaxSupportSpotLightInShader() const { return _maxSpotLightInShader; }
    int getAnimate3DQuality() const { return _animate3DQuality; }

    // The stored value, or the given default (which is not stored).
    const Value& getValue(const std::string& key, const Value& defaultValue = Value::Null) const;
    void setValue(const std::string& key, const Value& value);
    // The dictionary as text, for logs and the console.
    std::string getInfo() const;
    // Merges the "data" dictionary of a property list whose "metadata" "format" is 1; keys already
    // present keep their values.
    void loadConfigFile(const std::string& filename);

    Configuration(const Configuration&) = delete;
    Configuration& operator=(const Configuration&) = delete;

private:
    Configuration();

    int _maxTextureSize = 0;
    // Never set or read; clang's unused-field check flags it in some compile batches and not alone.
    [[maybe_unused]] int _maxModelviewStackDepth = 0;
    bool _supportsPVRTC = false;
    bool _supportsETC1 = false;
    bool _supportsS3TC = false;
    bool _supportsATITC = false;
    bool _supportsNPOT = false;
    bool _supportsBGRA8888 = false;
    bool _supportsDiscardFramebuffer = false;
    bool _supportsShareableVAO = false;
    bool _supportsOESMapBuffer = false;
    bool _supportsOESDepth24 = false;
    bool _supportsOESPackedDepthStencil = false;
    int _maxSamplesAllowed = 0;
    int _maxTextureUnits = 0;
    const char* _glExtensions = nullptr; // owned by the driver
    int _maxDirLightInShader = 1;
    int _maxPointLightInShader = 1;
    int _maxSpotLightInShader = 1;
    int _animate3DQuality = 1;
    ValueMap _valueDict;
    EventCustom* _loadedEvent = nullptr;
};

} // namespace engine
