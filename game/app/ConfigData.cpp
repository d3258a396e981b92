/*
 * Moves the settings between the single ConfigData object and its dictionary file. load() checks
 * each value as it takes it over and passes the volumes on to AudioManager; setDefaults() and
 * save() leave the audio side alone. After a load() that returned false the fields hold what they
 * held before.
 */
#include "game/app/ConfigData.h"

#include "engine/core/CCClock.h"
#include "engine/core/CCFileUtils.h"
#include "engine/core/CCLog.h"
#include "engine/core/CCValue.h"
#include "game/app/AudioManager.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

bool isNumber(const engine::Value& v)
{
    using T = engine::Value::Type;
    const T t = v.getType();
    if (t == T::STRING) {
        const std::string text = v.asString();
        char* end = nullptr;
        // The text counts only if strtof consumes all of it: "0.5" passes, "0.5x" does not. An
        // empty text also leaves end at the terminator, hence the separate empty() test.
        std::strtof(text.c_str(), &end);
        return !text.empty() && end && *end == '\0';
    }
    return t == T::INTEGER || t == T::FLOAT || t == T::DOUBLE;
}

// A volume outside 0..1 is brought into it; one that is no number keeps the default.
float volumeOf(const engine::Value& v, float fallback)
{
    if (!isNumber(v))
        return fallback;
    const float f = v.asFloat();
    // The texts "inf" and "nan" pass isNumber(), and a NaN would slip through both comparisons
    // below. Finite values are clamped: 1.5 gives 1, -0.2 gives 0.
    if (!std::isfinite(f))
        return fallback;
    return f < 0.0f ? 0.0f : (f > 1.0f ? 1.0f : f);
}

} // namespace

ConfigData* ConfigData::getInstance()
{
    static ConfigData* instance = new ConfigData();
    return instance;
}

std::string ConfigData::path()
{
    return engine::FileUtils::getInstance()->getWritablePath() + kFileName;
}

void ConfigData::setDefaults()
{
    *this = ConfigData();
}

bool ConfigData::exists() const
{
    return engine::FileUtils::getInstance()->isFileExist(path());
}

bool ConfigData::load()
{
    if (!exists())
        return false;
    const std::string file = path();
    engine::ValueMap dict = engine::FileUtils::getInstance()->getValueMapFromFile(file);
    if (dict.empty()) {
        char aside[64];
        // The suffix is the clock in whole seconds, so 1700000000500000 microseconds give
        // "config.dat.1700000000".
        std::snprintf(aside, sizeof aside, ".%lld",
            static_cast<long long>(engine::Clock::getInstance()->systemMicroseconds() / 1000000));
        if (std::rename(file.c_str(), (file + aside).c_str()) == 0)
            engine::log("ConfigData: %s could not be read; moved aside as %s%s", file.c_str(), kFileName, aside);
        return false;
    }
    auto find = [&dict](const char* key) -> const engine::Value* {
        auto it = dict.find(key);
        return it == dict.end() ? nullptr : &it->second;
    };
    const engine::Value* v = find("KEY_CONFIG_FILE_VERSION");
    // Unlike the settings below, which keep their current value when the key is absent, a missing
    // version becomes 0 or an empty text.
    _configFileVersion = v ? v->asInt() : 0;
    v = find("KEY_APP_VERSION");
    _appVersion = v ? v->asString() : "";
    if ((v = find("KEY_VOLUME_BGM")))
        _volumeBgm = volumeOf(*v, 1.0f);
    if ((v = find("KEY_VOLUME_SE")))
        _volumeSe = volumeOf(*v, 1.0f);
    AudioManager::getInstance()->setBgmVolume(_volumeBgm);
    AudioManager::getInstance()->setSeVolume(_volumeSe);
    if ((v = find("KEY_REMOTE_PUSH")))
        _remotePush = v->asBool();
    if ((v = find("KEY_LOCAL_PUSH")))
        _localPush = v->asBool();
    if ((v = find("KEY_LOCAL_MANNER")))
        _localManner = v->asBool();
    if ((v = find("KEY_LANG_ID")))
        _langId = v->asInt();
    return true;
}

bool ConfigData::save()
{
    engine::ValueMap dict;
    dict["KEY_CONFIG_FILE_VERSION"] = engine::Value(1);
    dict["KEY_APP_VERSION"] = engine::Value("1.1.1");
    dict["KEY_VOLUME_BGM"] = engine::Value(_volumeBgm);
    dict["KEY_VOLUME_SE"] = engine::Value(_volumeSe);
    dict["KEY_REMOTE_PUSH"] = engine::Value(_remotePush);
    dict["KEY_LOCAL_PUSH"] = engine::Value(_localPush);
    dict["KEY_LOCAL_MANNER"] = engine::Value(_localManner);
    // 0 is not written. load() leaves the field alone without the key, so a newly made object
    // still reads back as 0.
    if (_langId != 0)
        dict["KEY_LANG_ID"] = engine::Value(_langId);
    if (!engine::FileUtils::getInstance()->writeValueMapToFile(dict, path())) {
        engine::log("ConfigData: %s could not be written", path().c_str());
        return false;
    }
    return true;
}
