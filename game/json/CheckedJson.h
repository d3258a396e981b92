// Checked reads of JSON members, shared by master data, the server, the UI helpers and the API
// client. Include from .cpp files only (it brings in RapidJSON).
//
// Every document these layers read is outside input: a member that is absent or of another JSON
// type gives the fallback, never an undefined read. "has" tells the two apart where a caller
// must refuse the document instead of defaulting.
#pragma once

#include <rapidjson/document.h>

#include <cstdint>
#include <string>
#include <vector>

namespace checkedjson {

// The first member of that name (RapidJSON walks members in order), or null when the value is
// no object or has no such member.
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

inline bool hasString(const rapidjson::Value& object, const char* key)
{
    const rapidjson::Value* value = findMember(object, key);
    return value && value->IsString();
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

inline double getDouble(const rapidjson::Value& object, const char* key, double fallback = 0.0)
{
    const rapidjson::Value* value = findMember(object, key);
    return value && value->IsNumber() ? value->GetDouble() : fallback;
}

inline bool getBool(const rapidjson::Value& object, const char* key, bool fallback = false)
{
    const rapidjson::Value* value = findMember(object, key);
    return value && value->IsBool() ? value->GetBool() : fallback;
}

inline std::string getString(const rapidjson::Value& object, const char* key, const std::string& fallback = {})
{
    const rapidjson::Value* value = findMember(object, key);
    return value && value->IsString() ? std::string(value->GetString(), value->GetStringLength()) : fallback;
}

// The member when it is an array (or object), else null.
inline const rapidjson::Value* findArray(const rapidjson::Value& object, const char* key)
{
    const rapidjson::Value* value = findMember(object, key);
    return value && value->IsArray() ? value : nullptr;
}

inline const rapidjson::Value* findObject(const rapidjson::Value& object, const char* key)
{
    const rapidjson::Value* value = findMember(object, key);
    return value && value->IsObject() ? value : nullptr;
}

// An optional array of integers: absent gives an empty list and true; a member of another type,
// or an element that is no int32, gives false (out then holds the elements read before it).
inline bool readIntArray(const rapidjson::Value& object, const char* key, std::vector<std::int32_t>& out)
{
    out.clear();
    const rapidjson::Value* value = findMember(object, key);
    if (!value)
        return true;
    if (!value->IsArray())
        return false;
    for (const auto& element : value->GetArray()) {
        if (!element.IsInt())
            return false;
        out.push_back(element.GetInt());
    }
    return true;
}

} // namespace checkedjson
