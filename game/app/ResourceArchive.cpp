/*
 * Turns a scrambled archive into files on disk by way of memory: the bytes are read whole,
 * descrambled in place and opened as a zip, and an entry is copied into a string before it is
 * written. Names are checked before a path is built from them, so a refused name creates neither
 * folder nor file. Full unpacking and the extraction of one entry share these steps but report
 * differently, by a result code and by the written path.
 */
#include "game/app/ResourceArchive.h"

#include "engine/core/CCAtomicFile.h"
#include "engine/core/CCLog.h"
#include "engine/core/CCZipUtils.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <vector>

namespace fs = std::filesystem;

namespace {

bool readFile(const std::string& path, std::string& out)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return true;
}

struct Freer {
    void operator()(unsigned char* p) const { std::free(p); }
};

// Reads one entry whole; false when it cannot be read (a checksum error included).
bool readEntry(engine::ZipFile& zip, const std::string& name, std::string& out)
{
    ssize_t size = 0;
    std::unique_ptr<unsigned char, Freer> data(zip.getFileData(name, &size));
    if (!data) {
        // An empty entry reads as no block; it still counts as read.
        out.clear();
        return size == 0 && zip.fileExists(name);
    }
    out.assign(reinterpret_cast<const char*>(data.get()), static_cast<std::size_t>(size));
    return true;
}

// Lists the names before the caller reads an entry, so the walk does not depend on the archive's
// position after a read. It ends at the first empty name.
std::vector<std::string> entryNames(engine::ZipFile& zip)
{
    std::vector<std::string> names;
    for (std::string name = zip.getFirstFilename(); !name.empty(); name = zip.getNextFilename())
        names.push_back(name);
    return names;
}

} // namespace

namespace ResourceArchive {

// XOR with the same key undoes itself, so one function serves both directions. A 2000-byte archive
// changes in its first 500 bytes, a 3-byte one in all three.
void descramble(std::string& bytes)
{
    const std::size_t n = std::min(bytes.size(), kScrambledPrefix);
    for (std::size_t i = 0; i < n; ++i)
        bytes[i] = static_cast<char>(static_cast<unsigned char>(bytes[i]) ^ kScrambleKey);
}

bool isSafeEntryName(const std::string& name)
{
    if (name.empty() || name.front() == '/' || name.front() == '\\')
        return false;
    std::size_t start = 0;
    // The "<=" lets the empty part after a final separator be examined too: "a/b/" gives "a", "b"
    // and "" at the end, and passes, while "a//b" has its empty part in the middle and is refused.
    while (start <= name.size()) {
        std::size_t end = name.find_first_of("/\\", start);
        if (end == std::string::npos)
            end = name.size();
        const std::string part = name.substr(start, end - start);
        // A trailing "/" marks a folder; other empty parts, "." and ".." are refused.
        if (part == ".." || part == "." || (part.empty() && end != name.size()))
            return false;
        start = end + 1;
    }
    return true;
}

int unpackBytes(std::string bytes, const std::string& folder)
{
    descramble(bytes);
    std::unique_ptr<engine::ZipFile> zip(
        engine::ZipFile::createFromMemory(bytes.data(), static_cast<ssize_t>(bytes.size())));
    if (!zip)
        return UNPACK_BAD_ARCHIVE;
    // A failed entry changes the code and nothing sets it back; the loop still goes on to the
    // remaining entries.
    int result = UNPACK_DONE;
    std::string data;
    for (const std::string& name : entryNames(*zip)) {
        if (!isSafeEntryName(name)) {
            engine::log("ResourceArchive: entry \"%s\" skipped (outside the resource folder)", name.c_str());
            continue;
        }
        const fs::path target = fs::path(folder) / name;
        std::error_code error;
        if (name.back() == '/') {
            fs::create_directories(target, error);
            if (error)
                result = UNPACK_WRITE_FAILED;
            continue;
        }
        // The parent folder is made here because a file's entry may come without a folder entry
        // before it.
        fs::create_directories(target.parent_path(), error);
        if (error || !readEntry(*zip, name, data) || !engine::AtomicFile::write(target.string(), data)) {
            engine::log("ResourceArchive: entry \"%s\" could not be written", name.c_str());
            result = UNPACK_WRITE_FAILED;
        }
    }
    return result;
}

int unpackFile(const std::string& archivePath, const std::string& folder)
{
    std::string bytes;
    if (!readFile(archivePath, bytes))
        return UNPACK_BAD_ARCHIVE;
    const int result = unpackBytes(std::move(bytes), folder);
    // The archive is deleted whatever unpackBytes returned, so another try needs a new copy. Only
    // a file that could not be read returns earlier.
    std::remove(archivePath.c_str());
    return result;
}

std::string extractFirstEntry(const std::string& archivePath, const std::string& folder, bool* openFailed)
{
    if (openFailed)
        *openFailed = false;
    std::string bytes;
    if (!readFile(archivePath, bytes)) {
        if (openFailed)
            *openFailed = true;
        return "";
    }
    descramble(bytes);
    std::unique_ptr<engine::ZipFile> zip(
        engine::ZipFile::createFromMemory(bytes.data(), static_cast<ssize_t>(bytes.size())));
    if (!zip) {
        if (openFailed)
            *openFailed = true;
        return "";
    }
    std::string written;
    const std::string name = zip->getFirstFilename();
    std::string data;
    // The name check comes first because it refuses an empty name, on which back() must not be
    // called.
    if (isSafeEntryName(name) && name.back() != '/') {
        const fs::path target = fs::path(folder) / name;
        std::error_code error;
        fs::create_directories(target.parent_path(), error);
        if (!error && readEntry(*zip, name, data) && engine::AtomicFile::write(target.string(), data))
            written = target.string();
        else
            engine::log("ResourceArchive: the list entry \"%s\" could not be written", name.c_str());
    }
    zip.reset();
    std::remove(archivePath.c_str());
    return written;
}

} // namespace ResourceArchive
