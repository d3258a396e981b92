// JsonUtil: member reads with defaults over RapidJSON values, for the API client's answer parsers
// and the other readers of game documents. An absent member is never an error: list helpers
// report false, value helpers give the caller's default. A member of another type reads as
// absent (and is logged), so outside input never reaches an unchecked accessor.
#pragma once

#include <rapidjson/fwd.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class JsonUtil {
public:
    using Callback = std::function<void(const rapidjson::Value&)>;

    JsonUtil() = delete;

    // Calls f for each element of the named array, in order; false when there is no such array.
    static bool ForEach(const rapidjson::Value& object, const char* name, const Callback& f);
    static bool ForEachImpl(const rapidjson::Value& object, const char* name, const Callback& f);
    // Calls f with the named member's value (of any type, null included); false when absent.
    static bool WithMember(const rapidjson::Value& object, const char* name, const Callback& f);
    static bool WithMemberImpl(const rapidjson::Value& object, const char* name, const Callback& f);

    // The int elements of the named array in order (elements of another type are skipped).
    static std::vector<int> ExtractIntList(const rapidjson::Value& object, const char* name);

    static int GetInt(const rapidjson::Value& object, const char* name, int defaultValue);
    // The 64-bit readers take an int default, widened with its sign (-1 gives the largest uint64).
    static std::int64_t GetInt64(const rapidjson::Value& object, const char* name, int defaultValue);
    static std::uint64_t GetUint64(const rapidjson::Value& object, const char* name, int defaultValue);
    // The member's text up to its first zero character.
    static std::string GetString(const rapidjson::Value& object, const char* name, const std::string& defaultValue);
};
