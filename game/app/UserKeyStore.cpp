/*
 * Keeps a value on disk as two files that must agree. Storing writes a digest of the plain value,
 * then the scrambled value; verified loading undoes the scrambling and compares the digest again.
 */
#include "game/app/UserKeyStore.h"

#include "engine/core/CCAtomicFile.h"

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <sys/stat.h>

namespace {

constexpr unsigned char kMask[] = { 0x3C, 0xA7, 0x51, 0x9E, 0x2B, 0xD4, 0x68, 0xF1 };

// XOR with a repeating mask undoes itself, so storing and loading share this function. Changing
// the mask makes existing value files unreadable.
std::string scramble(const std::string& text)
{
    std::string out = text;
    for (std::size_t i = 0; i < out.size(); ++i)
        out[i] = static_cast<char>(static_cast<unsigned char>(out[i]) ^ kMask[i % sizeof kMask]);
    return out;
}

std::string digest(const std::string& value)
{
    uint64_t hash = 1469598103934665603ULL;
    for (unsigned char c : value) {
        hash ^= c;
        hash *= 1099511628211ULL;
    }
    // Sixteen hex digits, padded with zeros, and the terminator.
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
    return text;
}

std::optional<std::string> readAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

} // namespace

namespace UserKeyStore {

bool exists(const std::string& valuePath)
{
    struct stat info { };
    return ::stat(valuePath.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

std::optional<std::string> loadUnverified(const std::string& valuePath)
{
    std::optional<std::string> bytes = readAll(valuePath);
    if (!bytes)
        return std::nullopt;
    return scramble(*bytes);
}

std::optional<std::string> loadVerified(const std::string& valuePath, const std::string& verifyPath)
{
    std::optional<std::string> value = loadUnverified(valuePath);
    std::optional<std::string> check = readAll(verifyPath);
    // The digest is taken over the unscrambled value, matching what store() wrote.
    if (!value || !check || *check != digest(*value))
        return std::nullopt;
    return value;
}

bool store(const std::string& valuePath, const std::string& verifyPath, const std::string& value)
{
    // When the first write fails, the && stops there and the value file is left untouched.
    return engine::AtomicFile::write(verifyPath, digest(value))
        && engine::AtomicFile::write(valuePath, scramble(value));
}

} // namespace UserKeyStore
