// Private to the API client: checked reads of answer members for the answer parsers. A parser
// first reads every element into plain records and hands them to its holder only when all were
// well formed, so a malformed answer changes nothing.
#pragma once

#include "game/json/CheckedJson.h"

#include <cstdint>
#include <string>
#include <vector>

namespace httpjson {

inline bool required(const rapidjson::Value& object, const char* key, int32_t& out)
{
    const rapidjson::Value* value = checkedjson::findMember(object, key);
    if (!value || !value->IsInt())
        return false;
    out = value->GetInt();
    return true;
}

inline bool required(const rapidjson::Value& object, const char* key, int64_t& out)
{
    const rapidjson::Value* value = checkedjson::findMember(object, key);
    if (!value || !value->IsInt64())
        return false;
    out = value->GetInt64();
    return true;
}

inline bool required(const rapidjson::Value& object, const char* key, uint64_t& out)
{
    const rapidjson::Value* value = checkedjson::findMember(object, key);
    if (!value || !value->IsUint64())
        return false;
    out = value->GetUint64();
    return true;
}

inline bool required(const rapidjson::Value& object, const char* key, std::string& out)
{
    const rapidjson::Value* value = checkedjson::findMember(object, key);
    if (!value || !value->IsString())
        return false;
    out.assign(value->GetString(), value->GetStringLength());
    return true;
}

// An optional member: absent gives the fallback; present with another type is malformed.
template <class T> bool optional(const rapidjson::Value& object, const char* key, T& out, const T& fallback)
{
    if (!checkedjson::findMember(object, key)) {
        out = fallback;
        return true;
    }
    return required(object, key, out);
}

// Reads the array member element by element into records. Absent: `present` false and true.
// Present and no array, or an element the reader refuses: false.
template <class Record, class Read>
bool readList(
    const rapidjson::Value& answer, const char* member, std::vector<Record>& records, bool& present, Read read)
{
    records.clear();
    const rapidjson::Value* list = checkedjson::findMember(answer, member);
    present = list != nullptr;
    if (!list)
        return true;
    if (!list->IsArray())
        return false;
    for (const auto& element : list->GetArray()) {
        Record record {};
        if (!element.IsObject() || !read(element, record))
            return false;
        records.push_back(std::move(record));
    }
    return true;
}

} // namespace httpjson
