// Private to the API client: array builders for the request builders' body fillers. Integers stay
// JSON integers and the arrays keep the order of their source.
#pragma once

#include <rapidjson/document.h>

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace httpjson {

// Members of a request body; keys are the protocol's literal names, so they are not copied.
inline void addInt(rapidjson::Document& body, const char* key, int32_t value)
{
    body.AddMember(rapidjson::StringRef(key), value, body.GetAllocator());
}

inline void addInt64(rapidjson::Document& body, const char* key, int64_t value)
{
    body.AddMember(rapidjson::StringRef(key), rapidjson::Value(value), body.GetAllocator());
}

inline void addString(rapidjson::Document& body, const char* key, const std::string& value)
{
    auto& allocator = body.GetAllocator();
    body.AddMember(rapidjson::StringRef(key),
        rapidjson::Value(value.c_str(), static_cast<rapidjson::SizeType>(value.size()), allocator), allocator);
}

using Allocator = rapidjson::Document::AllocatorType;

inline rapidjson::Value makeJsonInt64Array(const std::vector<int64_t>& ids, Allocator& allocator)
{
    rapidjson::Value array(rapidjson::kArrayType);
    for (int64_t id : ids)
        array.PushBack(rapidjson::Value(id), allocator);
    return array;
}

inline rapidjson::Value makeJsonStringArray(const std::vector<std::string>& texts, Allocator& allocator)
{
    rapidjson::Value array(rapidjson::kArrayType);
    for (const std::string& text : texts)
        array.PushBack(
            rapidjson::Value(text.c_str(), static_cast<rapidjson::SizeType>(text.size()), allocator), allocator);
    return array;
}

// One object per element, made by the callback, in key order.
template <class Key, class Element>
rapidjson::Value makeJsonObjectArray(const std::map<Key, Element>& elements, Allocator& allocator,
    const std::function<void(const Key&, const Element&, rapidjson::Value& object, Allocator&)>& fill)
{
    rapidjson::Value array(rapidjson::kArrayType);
    for (const auto& [key, element] : elements) {
        rapidjson::Value object(rapidjson::kObjectType);
        fill(key, element, object, allocator);
        array.PushBack(object, allocator);
    }
    return array;
}

// One object per record pointer, filled by the element writer, in list order.
template <class Record>
rapidjson::Value makeObjectListJson(const std::vector<const Record*>& records, Allocator& allocator,
    const std::function<void(const Record&, rapidjson::Value& object, Allocator&)>& write)
{
    rapidjson::Value array(rapidjson::kArrayType);
    for (const Record* record : records) {
        rapidjson::Value object(rapidjson::kObjectType);
        write(*record, object, allocator);
        array.PushBack(object, allocator);
    }
    return array;
}

} // namespace httpjson
