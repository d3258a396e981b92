// The device's scrambled key files: a value file and a verification file beside it. The value is
// scrambled so it does not read as text; the verification file holds a digest of the value, so a
// value file edited or half-written is told apart from a good one. Both are written atomically.
#pragma once

#include <optional>
#include <string>

namespace UserKeyStore {

bool exists(const std::string& valuePath);
// The value when both files are present and agree; nothing otherwise.
std::optional<std::string> loadVerified(const std::string& valuePath, const std::string& verifyPath);
// The value file alone; nothing when it cannot be read.
std::optional<std::string> loadUnverified(const std::string& valuePath);
// Writes the verification file first, then the value; false when either write failed.
bool store(const std::string& valuePath, const std::string& verifyPath, const std::string& value);

} // namespace UserKeyStore
