// The legacy sound engine: short sounds decoded whole into OpenAL buffers (addressed by small
// sound IDs) and played on a fixed set of sources divided into source groups; CDSoundSource for
// direct control of one source; property modifiers that fade gain, pan, pitch or volume over
// time. It shares the audio engine's OpenAL device and context. The game never calls it.
//
// Notifications are custom events on the director's dispatcher, always sent on the main thread.
// Thread note: buffer loading may run on a loader thread (loadBuffersAsynchronously) and is
// serialised on the engine's buffer lock; everything else belongs to the main thread.
#pragma once

#include "engine/core/CCRef.h"

#include <atomic>
#include <mutex>
#include <string>
#include <vector>

struct ALCcontext_struct;

namespace engine::legacy {

// Posted when a play fails with no current OpenAL context.
extern const char* const kCDN_BadAlContext;
// Posted when an asynchronous buffer load has finished.
extern const char* const kCDN_AsynchLoadComplete;

constexpr int CD_SOURCE_LIMIT = 32;
constexpr int CD_BUFFERS_START = 64;
constexpr int CD_BUFFERS_INCREMENT = 16;
constexpr unsigned int kCDNoSource = 0xFEEDFAC;
constexpr unsigned int kCDMuted = 0xFEEDBAB;
constexpr float CD_SAMPLE_RATE_DEFAULT = 44100.0f;

// Mute and enable switches shared by everything a CDAudioInterruptTargetGroup can hold.
class CDAudioInterruptProtocol {
public:
    virtual ~CDAudioInterruptProtocol() = default;
    virtual bool mute() const = 0;
    virtual void setMute(bool mute) = 0;
    virtual bool enabled() const = 0;
    virtual void setEnabled(bool enabled) = 0;
};

// Decodes a whole file to 16-bit PCM for one OpenAL buffer. False for a file that cannot be
// decoded (or has more than two channels); the data holds what the stream really held.
bool loadOpenALAudioData(const std::string& path, std::vector<char>& data, int& format, int& frequency);

class CDUtilities {
public:
    // An absolute path as it is; otherwise the file the search paths find, or the input.
    static std::string fullPathFromRelativePath(const std::string& path);
};

struct CDBufferLoadRequest {
    int soundId;
    std::string filePath;
};

class CDSoundSource;

class CDSoundEngine : public Ref, public CDAudioInterruptProtocol {
public:
    struct BufferInfo {
        unsigned int bufferId = 0;
        int bufferState = 0; // 0 empty, 1 loaded, 2 failed
        int format = 0;
        int sizeInBytes = 0;
        int frequencyInHertz = 0;
    };
    struct SourceInfo {
        bool usable = false;
        unsigned int sourceId = 0;
        unsigned int attachedBufferId = 0;
    };
    struct SourceGroup {
        int startIndex = 0;
        int currentIndex = 0;
        int totalSources = 0;
        bool disabled = false;
        bool nonInterruptible = false;
        std::vector<int> sourceStatuses; // source index x 2, +1 while locked
    };

    // Remembered for the next initialisation; this OpenAL mixes at the device's own rate.
    static void setMixerSampleRate(float sampleRate);

    CDSoundEngine();
    ~CDSoundEngine() override;
    CDSoundEngine(const CDSoundEngine&) = delete;
    CDSoundEngine& operator=(const CDSoundEngine&) = delete;

    // Refused (false, groups unchanged) when the definitions ask for more sources than exist.
    bool defineSourceGroups(const std::vector<int>& definitions);
    int sourceGroupTotal() const { return static_cast<int>(_sourceGroups.size()); }
    // The shared context the engine plays on, or null.
    ALCcontext_struct* openALContext() const;
    int sourceTotal() const { return _sourceTotal; }
    bool functioning() const { return _functioning; }
    int lastErrorCode() const { return _lastErrorCode; }
    bool getGainWorks() const { return _getGainWorks; }
    float asynchLoadProgress() const { return _asynchLoadProgress; }
    void setAsynchLoadProgress(float progress) { _asynchLoadProgress = progress; }
    int bufferTotal() const;

    bool loadBuffer(int soundId, const std::string& filePath);
    bool loadBufferFromData(int soundId, const void* data, int format, int size, int frequency);
    // Loads on a thread of its own; progress goes from 0 to 1, then kCDN_AsynchLoadComplete.
    void loadBuffersAsynchronously(const std::vector<CDBufferLoadRequest>& requests);
    bool unloadBuffer(int soundId);
    bool validateBufferId(int soundId) const;
    float bufferDurationInSeconds(int soundId) const;
    int bufferSizeInBytes(int soundId) const;
    int bufferFrequencyInHertz(int soundId) const;

    float masterGain() const;
    void setMasterGain(float gain);
    bool mute() const override { return _mute; }
    void setMute(bool mute) override;
    bool enabled() const override { return _enabled; }
    void setEnabled(bool enabled) override;

    // The source's OpenAL name, kCDNoSource, or kCDMuted.
    unsigned int playSound(int soundId, int sourceGroupId, float pitch, float pan, float gain, bool loop);
    // Autoreleased; null when no source of the group can be had or the sound cannot be attached.
    CDSoundSource* soundSourceForSound(int soundId, int sourceGroupId);

    void stopSourceGroup(int sourceGroupId);
    void stopSound(unsigned int sourceId);
    void stopAllSounds();
    void pauseSound(unsigned int sourceId);
    void pauseAllSounds();
    void resumeSound(unsigned int sourceId);
    void resumeAllSounds();
    void setSourceGroupNonInterruptible(int sourceGroupId, bool nonInterruptible);
    void setSourceGroupEnabled(int sourceGroupId, bool enabled);
    bool sourceGroupEnabled(int sourceGroupId) const;

protected:
    friend class CDSoundSource;

    bool _initOpenAL();
    void _lazyInitOpenAL();
    void _generateSources();
    bool _generateBuffers(int startIndex, int endIndex);
    void _testGetGain();
    int _getSourceIndexForSourceGroup(int sourceGroupId);
    bool _soundSourceAttachToBuffer(CDSoundSource* source, int soundId);
    void _soundSourcePreRelease(CDSoundSource* source);
    void _lockSource(int sourceIndex, bool lock);
    void freeSourceGroups();
    bool validGroup(int sourceGroupId) const { return sourceGroupId >= 0 && sourceGroupId < sourceGroupTotal(); }
    void postBadContextIfNeeded();

    std::vector<BufferInfo> _buffers;
    SourceInfo _sources[CD_SOURCE_LIMIT];
    int _sourceTotal = 0;
    std::vector<SourceGroup> _sourceGroups;
    bool _hasDevice = false;
    int _lastErrorCode = 0;
    bool _functioning = false;
    bool _mute = false;
    bool _enabled = true;
    float _preMuteGain = 1.0f;
    std::atomic<float> _asynchLoadProgress { 0.0f };
    bool _getGainWorks = false;
    mutable std::recursive_mutex _mutexBufferLoad;
};

class CDSoundSource : public Ref, public CDAudioInterruptProtocol {
public:
    CDSoundSource(unsigned int sourceId, int sourceIndex, CDSoundEngine* engine);
    ~CDSoundSource() override;
    CDSoundSource(const CDSoundSource&) = delete;
    CDSoundSource& operator=(const CDSoundSource&) = delete;

    void setPitch(float pitch);
    void setGain(float gain);
    void setPan(float pan);
    void setLooping(bool looping);
    float pitch() const;
    float gain() const;
    float pan() const;
    bool looping() const;
    bool isPlaying() const;
    bool play();
    bool stop();
    bool pause();
    bool rewind();
    void setSoundId(int soundId);
    int soundId() const { return _soundId; }
    float durationInSeconds() const;
    int lastError() const { return _lastError; }
    bool mute() const override { return _mute; }
    void setMute(bool mute) override;
    bool enabled() const override { return _enabled; }
    void setEnabled(bool enabled) override;

protected:
    friend class CDSoundEngine;

    unsigned int _sourceId;
    int _sourceIndex;
    CDSoundEngine* _engine;
    int _soundId = -1;
    mutable int _lastError = 0;
    bool _enabled = true;
    bool _mute = false;
    float _preMuteGain = 1.0f;
};

// Interpolation between two values: 0 linear, 1 S-curve, 2 exponential.
class CDFloatInterpolator {
public:
    enum { kIT_Linear = 0, kIT_SCurve = 1, kIT_Exponential = 2 };

    CDFloatInterpolator(int type, float startValue, float endValue)
        : start(startValue)
        , end(endValue)
        , interpolationType(type)
    {
    }
    float interpolate(float t) const;

    float start;
    float end;
    int interpolationType;
};

// Changes one property of a retained target over time; modify(t) with t from 0 to 1.
class CDPropertyModifier : public Ref {
public:
    CDPropertyModifier(Ref* target, int interpolationType, float startVal, float endVal);
    ~CDPropertyModifier() override;
    CDPropertyModifier(const CDPropertyModifier&) = delete;
    CDPropertyModifier& operator=(const CDPropertyModifier&) = delete;

    void modify(float t);
    float startValue() const { return _startValue; }
    void setStartValue(float value);
    float endValue() const { return _endValue; }
    void setEndValue(float value);
    int interpolationType() const { return _interpolator.interpolationType; }
    void setInterpolationType(int type) { _interpolator.interpolationType = type; }
    bool stopTargetWhenComplete = false;

protected:
    virtual void _setTargetProperty(float value) { }
    virtual float _getTargetProperty() const { return 0.0f; }
    virtual void _stopTarget() { }

    Ref* _target;
    float _startValue;
    float _endValue;
    CDFloatInterpolator _interpolator;
};

class CDSoundSourceFader : public CDPropertyModifier {
public:
    CDSoundSourceFader(CDSoundSource* target, int type, float startVal, float endVal);

protected:
    void _setTargetProperty(float value) override;
    float _getTargetProperty() const override;
    void _stopTarget() override;
};

class CDSoundSourcePanner : public CDPropertyModifier {
public:
    CDSoundSourcePanner(CDSoundSource* target, int type, float startVal, float endVal);

protected:
    void _setTargetProperty(float value) override;
    float _getTargetProperty() const override;
    void _stopTarget() override;
};

class CDSoundSourcePitchBender : public CDPropertyModifier {
public:
    CDSoundSourcePitchBender(CDSoundSource* target, int type, float startVal, float endVal);

protected:
    void _setTargetProperty(float value) override;
    float _getTargetProperty() const override;
    void _stopTarget() override;
};

class CDSoundEngineFader : public CDPropertyModifier {
public:
    CDSoundEngineFader(CDSoundEngine* target, int type, float startVal, float endVal);

protected:
    void _setTargetProperty(float value) override;
    float _getTargetProperty() const override;
    void _stopTarget() override;
};

} // namespace engine::legacy
