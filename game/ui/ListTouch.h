// What a touch on a list row names: the row and the button part tapped on it. Main thread only.
#pragma once

#include <cstdint>
#include <string>

namespace engine::extension {
class TableViewCell;
}

// A touched list cell's index and the button part tapped on it, which the cell forgets; false for
// a cell of another class or an index outside the rowCount rows the list now holds.
bool takeTouchedRow(
    engine::extension::TableViewCell* cell, std::int64_t rowCount, std::int64_t& index, std::string& part);
