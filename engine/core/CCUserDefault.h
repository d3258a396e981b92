// UserDefault: the small persistent settings store (typed values under string keys).
//
// Values live in memory and in one typed file, "Library/Preferences/defaults.xml" below the
// writable folder, saved atomically on flush (and when the store is destroyed). Settings left in
// the old "UserDefault.xml" file (in Library/Caches) are moved into the store key by key as they
// are first asked for, and removed from that file as they go.
#pragma once

#include "engine/core/CCData.h"

#include <cstdint>
#include <functional>
#include <map>
#include <string>

namespace engine {

class UserDefault {
public:
    static UserDefault* getInstance();
    static void destroyInstance();

    virtual ~UserDefault();
    UserDefault(const UserDefault&) = delete;
    UserDefault& operator=(const UserDefault&) = delete;

    bool getBoolForKey(const char* key);
    virtual bool getBoolForKey(const char* key, bool defaultValue);
    int getIntegerForKey(const char* key);
    virtual int getIntegerForKey(const char* key, int defaultValue);
    float getFloatForKey(const char* key);
    virtual float getFloatForKey(const char* key, float defaultValue);
    double getDoubleForKey(const char* key);
    virtual double getDoubleForKey(const char* key, double defaultValue);
    std::string getStringForKey(const char* key);
    virtual std::string getStringForKey(const char* key, const std::string& defaultValue);
    Data getDataForKey(const char* key);
    virtual Data getDataForKey(const char* key, const Data& defaultValue);

    // Setters change memory only; flush saves.
    virtual void setBoolForKey(const char* key, bool value);
    virtual void setIntegerForKey(const char* key, int value);
    virtual void setFloatForKey(const char* key, float value);
    virtual void setDoubleForKey(const char* key, double value);
    virtual void setStringForKey(const char* key, const std::string& value);
    virtual void setDataForKey(const char* key, const Data& value);

    // Saves the store; false (old file kept) when the save failed.
    virtual bool flush();
    virtual void deleteValueForKey(const char* key);
    void removeAllValues();

    bool isXMLFileExist();
    const std::string& getXMLFilePath() const { return _xmlFilePath; }
    const std::string& getStoreFilePath() const { return _storePath; }

private:
    UserDefault();
    void initXMLFilePath();
    void load();

    struct Entry {
        enum class Kind { Bool, Int, Float, Double, String, Data };
        Kind kind = Kind::String;
        std::int64_t integer = 0;
        double real = 0.0;
        std::string text; // string, or raw bytes for Data
    };
    void store(const char* key, Entry entry);
    const Entry* find(const char* key) const;
    // Moves the key's value out of the old XML file through storeText (false: leave it there).
    bool migrate(const char* key, const std::function<bool(const char* text)>& storeText);

    std::map<std::string, Entry> _entries;
    std::string _xmlFilePath;
    std::string _storePath;
    bool _dirty = false;

    static UserDefault* s_userDefault;
};

} // namespace engine
