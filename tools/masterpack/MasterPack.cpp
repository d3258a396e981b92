// Master-data archive packing over minizip; unpacking through the engine's in-memory zip reader.
#include "tools/masterpack/MasterPack.h"

#include "engine/core/CCFileUtils.h"
#include "engine/core/CCZipUtils.h"
#include "game/master/MasterArchive.h"
#include "game/master/ServerMasterDataManager.h"

#include <minizip/zip.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <system_error>
#include <vector>

#include <unistd.h>

namespace masterpack {

namespace {

// minizip writes to a path; the zip is built in a private temporary file and read back.
class TempZipPath {
public:
    // Chooses a name without creating the file. The process id keeps tools running side by side
    // apart, and the counter separates several archives within one process. Without a temporary
    // directory the current one is used.
    TempZipPath()
    {
        std::error_code ec;
        std::filesystem::path dir = std::filesystem::temp_directory_path(ec);
        if (ec)
            dir = ".";
        static int counter = 0;
        _path = dir / ("masterpack-" + std::to_string(::getpid()) + "-" + std::to_string(counter++) + ".zip");
    }
    // Removes the file on every way out of pack, including failed writes. The error_code form does
    // not throw when the file was never created.
    ~TempZipPath()
    {
        std::error_code ec;
        std::filesystem::remove(_path, ec);
    }
    // A copy would delete the same file a second time, possibly while the other object still needs
    // it.
    TempZipPath(const TempZipPath&) = delete;
    TempZipPath& operator=(const TempZipPath&) = delete;

    const std::filesystem::path& path() const { return _path; }

private:
    std::filesystem::path _path;
};

// Writes the entries in name order, as the map holds them. The first error is the one reported:
// later failures are tested with && ok, so closing after a failure does not replace the message.
bool writeZip(const Entries& entries, const std::string& path, std::string& error)
{
    zipFile zip = zipOpen64(path.c_str(), APPEND_STATUS_CREATE);
    if (zip == nullptr) {
        error = "cannot create " + path;
        return false;
    }
    bool ok = true;
    for (const auto& [name, bytes] : entries) {
        // Zeroed info passes no clock time into the entry.
        zip_fileinfo info {};
        if (zipOpenNewFileInZip64(zip, name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                Z_BEST_COMPRESSION, bytes.size() >= 0xffffffffu ? 1 : 0)
            != ZIP_OK) {
            error = "cannot add " + name;
            ok = false;
            break;
        }
        // zipWriteInFileInZip takes at most 4 GiB - 1 at a time.
        std::size_t offset = 0;
        while (ok && offset < bytes.size()) {
            // Pieces of at most 1 GiB keep the cast to unsigned lossless: 2.5 GiB goes out as 1, 1
            // and 0.5 GiB. An empty entry skips the loop and is still opened and closed.
            const std::size_t chunk = std::min<std::size_t>(bytes.size() - offset, 1u << 30);
            if (zipWriteInFileInZip(zip, bytes.data() + offset, static_cast<unsigned>(chunk)) != ZIP_OK) {
                error = "cannot write " + name;
                ok = false;
            }
            offset += chunk;
        }
        // Closed even when a write failed, so the entry is not left open when zipClose runs.
        if (zipCloseFileInZip(zip) != ZIP_OK && ok) {
            error = "cannot finish " + name;
            ok = false;
        }
        if (!ok)
            break;
    }
    // Runs after failures too, since it releases the handle; it also writes the central directory,
    // without which the file is no readable zip.
    if (zipClose(zip, nullptr) != ZIP_OK && ok) {
        error = "cannot finish the archive";
        ok = false;
    }
    return ok;
}

// Reaching the end of the file is normal here; bad() reports a real read error.
bool readWhole(const std::filesystem::path& path, std::string& bytes)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

} // namespace

bool checkDocument(const std::string& text, std::string& error)
{
    // The tables are built just for this test and dropped on return; the parse result is all that
    // counts.
    ServerMasterDataManager tables;
    if (!tables.parse(text)) {
        error = "not a master-data document (see the log above)";
        return false;
    }
    return true;
}

bool pack(const Entries& entries, const std::string& key, std::string& archive, std::string& error, bool checkDocuments)
{
    // The key is checked before any document is parsed or file written, so a bad key costs no
    // work.
    if (!MasterArchive::isValidKey(key)) {
        error = "the key must be 20 ASCII letters and digits";
        return false;
    }
    for (const auto& [name, text] : entries) {
        if (checkDocuments && !checkDocument(text, error)) {
            // Puts the entry name before the reason, which by itself does not say which document
            // failed.
            error = name + ": " + error;
            return false;
        }
    }
    TempZipPath temp;
    if (!writeZip(entries, temp.path().string(), error))
        return false;
    if (!readWhole(temp.path(), archive)) {
        error = "cannot read back " + temp.path().string();
        return false;
    }
    // Scrambling happens in memory after reading back, so the temporary file holds the plain zip.
    MasterArchive::scramble(reinterpret_cast<unsigned char*>(archive.data()), archive.size(), key);
    return true;
}

bool unpack(const std::string& archive, const std::string& key, Entries& entries, std::string& error)
{
    if (!MasterArchive::isValidKey(key)) {
        error = "the key must be 20 ASCII letters and digits";
        return false;
    }
    // Works on a copy because scramble changes the bytes in place and archive is const. Being
    // declared before zip, the copy also outlives the reader opened on it.
    std::string bytes = archive;
    // XOR with the same key undoes itself, so packing and unpacking share this call.
    MasterArchive::scramble(reinterpret_cast<unsigned char*>(bytes.data()), bytes.size(), key);
    std::unique_ptr<engine::ZipFile> zip(
        engine::ZipFile::createFromMemory(bytes.data(), static_cast<ssize_t>(bytes.size())));
    if (zip == nullptr) {
        error = "not a master-data archive under this key";
        return false;
    }
    std::vector<std::string> names;
    // An empty name marks the end of the list. All names are gathered first, so reading entries
    // cannot disturb the walk.
    for (std::string name = zip->getFirstFilename(); !name.empty(); name = zip->getNextFilename())
        names.push_back(name);
    // Cleared once the zip has opened: a wrong key leaves the caller's map as it was, while an
    // unreadable entry leaves those read before it.
    entries.clear();
    for (const std::string& name : names) {
        std::string text;
        engine::ResizableBufferAdapter<std::string> buffer(&text);
        if (!zip->getFileData(name, &buffer)) {
            error = "cannot read entry " + name;
            return false;
        }
        entries[name] = std::move(text);
    }
    return true;
}

} // namespace masterpack
