// JsonUtil's readers over any parsed JSON: every member of every object is read with every
// helper; none may touch a value of the wrong type.
#include "game/json/JsonUtil.h"

#include <rapidjson/document.h>

#include <cstddef>
#include <cstdint>
#include <string>

namespace {

void readAll(const rapidjson::Value& value, int depth)
{
    if (depth > 16)
        return;
    if (value.IsArray()) {
        for (const rapidjson::Value& element : value.GetArray())
            readAll(element, depth + 1);
        return;
    }
    if (!value.IsObject())
        return;
    for (auto it = value.MemberBegin(); it != value.MemberEnd(); ++it) {
        const char* name = it->name.GetString();
        (void)JsonUtil::GetInt(value, name, -1);
        (void)JsonUtil::GetInt64(value, name, -1);
        (void)JsonUtil::GetUint64(value, name, -1);
        (void)JsonUtil::GetString(value, name, "d");
        (void)JsonUtil::ExtractIntList(value, name);
        // Elements are only touched here; WithMember walks into each member once, so the work
        // stays linear in the document.
        std::size_t elements = 0;
        JsonUtil::ForEach(value, name, [&elements](const rapidjson::Value&) { ++elements; });
        JsonUtil::WithMember(value, name, [depth](const rapidjson::Value& v) { readAll(v, depth + 1); });
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    rapidjson::Document doc;
    doc.Parse(reinterpret_cast<const char*>(data), size);
    if (!doc.HasParseError())
        readAll(doc, 0);
    return 0;
}
