// Helpers for the server's tests and benchmarks: a time zone held for a scope and JSON member names
// in order. Filled records and databases are in DatabaseFill.h.
#pragma once

#include "game/server/records/ServerPlayerDatabase.h"

#include <rapidjson/document.h>

#include <cstdlib>
#include <ctime>
#include <string>
#include <tuple>
#include <vector>

namespace serverfixtures {

// The member names of a JSON object, in order.
inline std::vector<std::string> memberNames(const rapidjson::Value& object)
{
    std::vector<std::string> names;
    for (const auto& member : object.GetObject())
        names.emplace_back(member.name.GetString(), member.name.GetStringLength());
    return names;
}

// Sets the process's local time zone for the life of the object.
class ScopedTimeZone {
public:
    explicit ScopedTimeZone(const char* zone)
    {
        if (const char* old = std::getenv("TZ")) {
            _hadOld = true;
            _old = old;
        }
        setenv("TZ", zone, 1);
        tzset();
    }
    ~ScopedTimeZone()
    {
        if (_hadOld)
            setenv("TZ", _old.c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }
    ScopedTimeZone(const ScopedTimeZone&) = delete;
    ScopedTimeZone& operator=(const ScopedTimeZone&) = delete;

private:
    bool _hadOld = false;
    std::string _old;
};

} // namespace serverfixtures
