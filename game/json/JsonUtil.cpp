/*
 * Builds on checkedjson::findMember and adds a log line where a value has the wrong type. The
 * readers go through member(), which gives null for a non-object, an absent member or a wrong
 * type; the callback readers turn that into false and the value readers into the caller's default.
 * Plain absence is not logged.
 */
#include "game/json/JsonUtil.h"

#include "engine/core/CCLog.h"
#include "game/json/CheckedJson.h"

namespace {

// The named member when it is of the wanted kind; a member of another kind is logged and read as
// absent.
template <typename Test>
const rapidjson::Value* member(const rapidjson::Value& object, const char* name, const char* kind, Test isKind)
{
    if (!object.IsObject()) {
        engine::log("JsonUtil: reading \"%s\" from a value that is no object", name);
        return nullptr;
    }
    const rapidjson::Value* value = checkedjson::findMember(object, name);
    // A JSON null is present but fails the typed tests, so it is logged and then read as absent.
    if (value && !isKind(*value)) {
        engine::log("JsonUtil: member \"%s\" is no %s; read as absent", name, kind);
        return nullptr;
    }
    return value;
}

} // namespace

bool JsonUtil::ForEach(const rapidjson::Value& object, const char* name, const Callback& f)
{
    // Loops on a copy, so a callback that replaces the caller's function object does not change
    // the one in use.
    Callback copy = f;
    return ForEachImpl(object, name, copy);
}

bool JsonUtil::ForEachImpl(const rapidjson::Value& object, const char* name, const Callback& f)
{
    const rapidjson::Value* array
        = member(object, name, "array", [](const rapidjson::Value& v) { return v.IsArray(); });
    if (!array)
        return false;
    // An empty array calls nothing and still gives true. The size is read once, so f must not
    // shrink the array.
    const rapidjson::SizeType count = array->Size();
    for (rapidjson::SizeType i = 0; i < count; ++i)
        f((*array)[i]);
    return true;
}

bool JsonUtil::WithMember(const rapidjson::Value& object, const char* name, const Callback& f)
{
    return WithMemberImpl(object, name, f);
}

bool JsonUtil::WithMemberImpl(const rapidjson::Value& object, const char* name, const Callback& f)
{
    // The test accepts every type, so a null member reaches f.
    const rapidjson::Value* value = member(object, name, "value", [](const rapidjson::Value&) { return true; });
    if (!value)
        return false;
    f(*value);
    return true;
}

std::vector<int> JsonUtil::ExtractIntList(const rapidjson::Value& object, const char* name)
{
    std::vector<int> list;
    // Skipped elements leave no gap: [1, "2", 3] gives 1, 3. A missing array and an empty one both
    // give an empty list.
    ForEach(object, name, [&list, name](const rapidjson::Value& element) {
        if (element.IsInt())
            list.push_back(element.GetInt());
        else
            engine::log("JsonUtil: an element of \"%s\" is no int; skipped", name);
    });
    return list;
}

int JsonUtil::GetInt(const rapidjson::Value& object, const char* name, int defaultValue)
{
    const rapidjson::Value* value = member(object, name, "int", [](const rapidjson::Value& v) { return v.IsInt(); });
    // 3000000000 is beyond int and 5.0 is a double, so both give the default.
    return value ? value->GetInt() : defaultValue;
}

std::int64_t JsonUtil::GetInt64(const rapidjson::Value& object, const char* name, int defaultValue)
{
    const rapidjson::Value* value
        = member(object, name, "int64", [](const rapidjson::Value& v) { return v.IsInt64(); });
    return value ? value->GetInt64() : static_cast<std::int64_t>(defaultValue);
}

std::uint64_t JsonUtil::GetUint64(const rapidjson::Value& object, const char* name, int defaultValue)
{
    const rapidjson::Value* value
        = member(object, name, "uint64", [](const rapidjson::Value& v) { return v.IsUint64(); });
    // A negative member is no uint64 and gives the default.
    return value ? value->GetUint64() : static_cast<std::uint64_t>(static_cast<std::int64_t>(defaultValue));
}

std::string JsonUtil::GetString(const rapidjson::Value& object, const char* name, const std::string& defaultValue)
{
    const rapidjson::Value* value
        = member(object, name, "string", [](const rapidjson::Value& v) { return v.IsString(); });
    return value ? std::string(value->GetString()) : defaultValue;
}
