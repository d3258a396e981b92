// Property lists in their XML form, to and from Value trees. Integers read as INT64 and reals as
// DOUBLE; data and date elements read as NONE. Values a property list cannot hold (NONE, int-key
// maps) make writing fail.
#pragma once

#include "engine/core/CCValue.h"

#include <cstddef>
#include <string>

namespace engine {

class PlistXml {
public:
    // The root object of the document, or NONE when the text is not a property list.
    static Value parse(const char* text, std::size_t size);
    // A whole document around the root; false (out untouched) when the tree holds a value a
    // property list cannot hold.
    [[nodiscard]] static bool write(const Value& root, std::string* out);
};

} // namespace engine
