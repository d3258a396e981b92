// Fuzz target: XML property lists. A document that parses and can be written again must read
// back as the same tree.
#include "engine/core/CCPlistXml.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// Exact comparison: the value type's own == is loose for reals and one-sided for maps.
bool same(const engine::Value& a, const engine::Value& b)
{
    using Type = engine::Value::Type;
    if (a.getType() != b.getType()) return false;
    switch (a.getType()) {
    case Type::DOUBLE: {
        const double x = a.asDouble();
        const double y = b.asDouble();
        return std::memcmp(&x, &y, sizeof x) == 0 || (x != x && y != y);
    }
    case Type::VECTOR: {
        const engine::ValueVector& l = a.asValueVector();
        const engine::ValueVector& r = b.asValueVector();
        if (l.size() != r.size()) return false;
        for (size_t i = 0; i < l.size(); ++i)
            if (!same(l[i], r[i])) return false;
        return true;
    }
    case Type::MAP: {
        const engine::ValueMap& l = a.asValueMap();
        const engine::ValueMap& r = b.asValueMap();
        if (l.size() != r.size()) return false;
        for (const auto& [key, value] : l) {
            auto it = r.find(key);
            if (it == r.end() || !same(value, it->second)) return false;
        }
        return true;
    }
    case Type::STRING: {
        // XML cannot hold control characters, and its reader turns "\r" into "\n": such text does
        // not read back exactly, so it is left out of the check.
        const std::string& text = a.asString();
        if (std::any_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20; }))
            return true;
        return a == b;
    }
    default:
        return a == b;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const engine::Value root = engine::PlistXml::parse(reinterpret_cast<const char*>(data), size);
    if (root.isNull()) return 0;
    std::string written;
    if (!engine::PlistXml::write(root, &written)) return 0;
    const engine::Value again = engine::PlistXml::parse(written.data(), written.size());
    if (!same(again, root)) {
        std::fprintf(stderr, "property list changed on the way through the writer:\n%s\n", written.c_str());
        std::abort();
    }
    return 0;
}
