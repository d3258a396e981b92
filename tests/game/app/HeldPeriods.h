// Answers that list a rainbow-flag and a map-pouch period held around a moment: what the boot
// and the map read when such periods run.
#pragma once

#include <rapidjson/document.h>

#include <cstdint>
#include <string>
#include <utility>

namespace apptest {

// An answer hook (for the scene fixture's extra answer) adding both periods, an hour either side
// of now (milliseconds), to every answer.
inline auto heldRainbowFlagAndMapPouchPeriods(std::int64_t now)
{
    return [now](const std::string&, rapidjson::Document& answer) {
        auto& a = answer.GetAllocator();
        rapidjson::Value rainbow(rapidjson::kObjectType);
        rainbow.AddMember("rainbowFlagEventSeq", 1, a);
        rainbow.AddMember("startDate", now - 3600000, a);
        rainbow.AddMember("endDate", now + 3600000, a);
        rainbow.AddMember("stageCnt", 3, a);
        rapidjson::Value pouch(rapidjson::kObjectType);
        pouch.AddMember("mapPouchEventSeq", 2, a);
        pouch.AddMember("startDate", now - 3600000, a);
        pouch.AddMember("endDate", now + 3600000, a);
        for (auto& [key, entry] :
            { std::pair { "rainbowFlagEventList", &rainbow }, std::pair { "mapPouchEventList", &pouch } }) {
            rapidjson::Value list(rapidjson::kArrayType);
            list.PushBack(rapidjson::Value(*entry, a), a);
            answer.RemoveMember(key);
            answer.AddMember(rapidjson::StringRef(key), list, a);
        }
    };
}

} // namespace apptest
