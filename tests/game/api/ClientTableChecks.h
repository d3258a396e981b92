// Comparisons of master containers for the tests that walk every client table.
#pragma once

#include "game/master/MastContainers.h"

#include <cstddef>

template <class T, auto Key> std::size_t countRecords(const MastRecordMap<T, Key>& map)
{
    return map.size();
}

template <class T, auto Key> std::size_t countRecords(const MastListMap<T, Key>& map)
{
    std::size_t count = 0;
    for (const auto& [key, list] : map)
        count += list.size();
    return count;
}

// The same keys in the same order; for lists, the same number of records under each key.
template <class A, class B> bool sameKeys(const A& client, const B& server)
{
    if (client.size() != server.size())
        return false;
    auto s = server.begin();
    for (auto c = client.begin(); c != client.end(); ++c, ++s) {
        if (!(c->first == s->first))
            return false;
        if constexpr (requires { c->second.size(); }) {
            if (c->second.size() != s->second.size())
                return false;
        }
    }
    return true;
}
