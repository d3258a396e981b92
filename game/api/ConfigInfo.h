// ConfigInfo: the server's feature flags, as the last answer that carried "configList" gave them.
// Empty at first, so every flag reads as off until such an answer arrives. Main thread only.
#pragma once

#include <cstdint>
#include <map>
#include <string>

class ConfigInfo {
public:
    ConfigInfo() = default;
    virtual ~ConfigInfo() = default;
    ConfigInfo(const ConfigInfo&) = delete;
    ConfigInfo& operator=(const ConfigInfo&) = delete;

    // The process-wide table, created empty on first use.
    static ConfigInfo* getInstance();

    void clear() { _flags.clear(); }
    void set(const std::string& name, const std::string& value) { _flags[name] = value; }
    // The value, or a shared empty string when the name is absent.
    const std::string& get(const std::string& name) const;
    // Base-10 value (leading white space skipped, stops at the first non-digit); the fallback when
    // absent, not starting with a number, or outside the int range.
    int32_t getInt(const std::string& name, int32_t fallback) const;
    bool equals(const std::string& name, const std::string& value) const { return get(name) == value; }
    bool isOn(const std::string& name) const { return equals(name, "ON"); }
    int32_t getServerType() const { return getInt("SERVER_TYPE", 0); }
    const std::map<std::string, std::string>& getFlags() const { return _flags; }

private:
    std::map<std::string, std::string> _flags;
};
