// Checked reads of request members for the server's .cpp files (brings in RapidJSON).
// Request bodies are outside input: a member that is absent or of another JSON type gives the
// fallback, never an undefined read.
#pragma once

#include <rapidjson/document.h>

#include <cstdint>
#include <string>

namespace serverjson {

inline const rapidjson::Value* findMember(const rapidjson::Value& object, const char* key)
{
    if (!object.IsObject())
        return nullptr;
    auto found = object.FindMember(key);
    return found == object.MemberEnd() ? nullptr : &found->value;
}

inline bool hasInt(const rapidjson::Value& object, const char* key)
{
    const rapidjson::Value* value = findMember(object, key);
    return value && value->IsInt();
}

inline bool hasInt64(const rapidjson::Value& object, const char* key)
{
    const rapidjson::Value* value = findMember(object, key);
    return value && value->IsInt64();
}

inline std::int32_t getInt(const rapidjson::Value& object, const char* key, std::int32_t fallback = 0)
{
    const rapidjson::Value* value = findMember(object, key);
    return value && value->IsInt() ? value->GetInt() : fallback;
}

inline std::int64_t getInt64(const rapidjson::Value& object, const char* key, std::int64_t fallback = 0)
{
    const rapidjson::Value* value = findMember(object, key);
    return value && value->IsInt64() ? value->GetInt64() : fallback;
}

inline std::string getString(const rapidjson::Value& object, const char* key, const std::string& fallback = {})
{
    const rapidjson::Value* value = findMember(object, key);
    return value && value->IsString() ? std::string(value->GetString(), value->GetStringLength()) : fallback;
}

} // namespace serverjson
