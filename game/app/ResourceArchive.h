// The scrambled zip archives of the resource server: the version-list archive (its first entry
// is the list text) and the resource archives (every entry is a file or folder below the
// resource folder). Entry names that are absolute or climb out with ".." are never written.
// Safe to call from a worker thread: it touches only the files it is given.
#pragma once

#include <string>

namespace ResourceArchive {

constexpr unsigned char kScrambleKey = 0xB9;
constexpr std::size_t kScrambledPrefix = 500;

// Applies (or undoes) the scrambling of the first min(size, 500) bytes.
void descramble(std::string& bytes);
// A relative name without "..", "." or empty components.
bool isSafeEntryName(const std::string& name);

enum UnpackResult { UNPACK_DONE = 0, UNPACK_WRITE_FAILED = -2, UNPACK_BAD_ARCHIVE = -3 };

// Unpacks every entry of the scrambled bytes below folder (ending in "/"). DONE only when every
// entry was read whole and written; WRITE_FAILED when any entry could not be read or written.
int unpackBytes(std::string bytes, const std::string& folder);
// The same from a file, which is deleted afterwards.
int unpackFile(const std::string& archivePath, const std::string& folder);

// Writes the first entry of the scrambled archive file into folder and deletes the archive.
// Returns the written file's path; empty when the archive does not open, the name is unsafe or
// the write failed (a half-written file is never handed on). openFailed tells the first case.
std::string extractFirstEntry(const std::string& archivePath, const std::string& folder, bool* openFailed = nullptr);

} // namespace ResourceArchive
