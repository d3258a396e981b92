// Field reads of the hand-written anchors: the plainest way to take a member out of a document.
#pragma once

#include <rapidjson/document.h>

namespace benchsupport {

// The member as an int; 0 when it is missing or not an int.
inline int intOf(const rapidjson::Value& o, const char* key)
{
    const auto m = o.FindMember(key);
    return m != o.MemberEnd() && m->value.IsInt() ? m->value.GetInt() : 0;
}

} // namespace benchsupport
