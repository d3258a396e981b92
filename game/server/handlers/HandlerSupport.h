// Small helpers of the request handlers: result codes and checked reads of request lists.
#pragma once

#include "game/json/CheckedJson.h"

#include <rapidjson/document.h>

#include <cstdint>
#include <vector>

namespace serverhandlers {

constexpr std::int32_t kSuccess = 0;
constexpr std::int32_t kNoRecord = 10001;
constexpr std::int32_t kBadRequest = 10009;

inline void addResultCode(rapidjson::Document& answer, std::int32_t code)
{
    answer.AddMember("systemResultCode", code, answer.GetAllocator());
}

// Fails with 10009 (and returns false) so that a handler can `return fail(answer)`.
inline bool fail(rapidjson::Document& answer, std::int32_t code)
{
    addResultCode(answer, code);
    return false;
}

inline rapidjson::Value emptyArray()
{
    return rapidjson::Value(rapidjson::kArrayType);
}

} // namespace serverhandlers
