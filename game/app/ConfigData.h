// ConfigData: the device settings (volumes, notification switches, chosen language) and the
// application version that last ran, kept in "config.dat" (a plist dictionary) in the writable
// folder.
#pragma once

#include <cstdint>
#include <string>

class ConfigData {
public:
    static constexpr const char* kFileName = "config.dat";

    static ConfigData* getInstance();

    void setDefaults();
    bool exists() const;
    // True when a non-empty dictionary was read. A file that exists but reads as nothing is moved
    // aside (name plus a time stamp) so that the defaults written next do not bury it.
    bool load();
    // False (and logged) when the file could not be written.
    bool save();
    static std::string path();

    virtual int32_t getConfigFileVersion() const { return _configFileVersion; }
    virtual void setConfigFileVersion(int32_t v) { _configFileVersion = v; }
    virtual std::string getAppVersion() const { return _appVersion; }
    virtual void setAppVersion(const std::string& v) { _appVersion = v; }
    virtual float getVolumeBgm() const { return _volumeBgm; }
    virtual void setVolumeBgm(float v) { _volumeBgm = v; }
    virtual float getVolumeSe() const { return _volumeSe; }
    virtual void setVolumeSe(float v) { _volumeSe = v; }
    virtual bool getRemotePush() const { return _remotePush; }
    virtual void setRemotePush(bool v) { _remotePush = v; }
    virtual bool getLocalPush() const { return _localPush; }
    virtual void setLocalPush(bool v) { _localPush = v; }
    virtual bool getLocalManner() const { return _localManner; }
    virtual void setLocalManner(bool v) { _localManner = v; }
    virtual int32_t getLangId() const { return _langId; }
    virtual void setLangId(int32_t v) { _langId = v; }

protected:
    ConfigData() = default;
    ~ConfigData() = default;

private:
    int32_t _configFileVersion = 1;
    std::string _appVersion = "1.1.1";
    float _volumeBgm = 1.0f;
    float _volumeSe = 1.0f;
    bool _remotePush = true;
    bool _localPush = true;
    bool _localManner = true;
    int32_t _langId = 0;
};
