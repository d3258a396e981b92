// FileUtils: lookup through search paths and resolution directories, whole-file reads and
// the directory operations of the writable area.
#include "engine/core/CCFileUtils.h"

#include "engine/core/CCAtomicFile.h"
#include "engine/core/CCFileUtilsLinux.h"
#include "engine/core/CCLog.h"
#include "engine/core/CCPlistXml.h"
#include "engine/core/CCZipUtils.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <ftw.h>
#include <new>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {

// Turns resource names into full paths and reads, writes and manages files through one shared
// object. A lookup tries the cache, then maps the name through the dictionary and tests each
// search path with each resolution directory, remembering the first hit. The setters that replace
// the dictionary or a search list clear the cache, since its entries were found under the old
// settings. Whole-file reads meet in getContents, which fills a string or Data through an adapter,
// and property lists are parsed from such bytes. Writes take a full path, skip the lookup and go
// through AtomicFile.
FileUtils* FileUtils::s_sharedFileUtils = nullptr;

namespace {

// Shared by the whole process rather than kept per object, so the setting survives destroyInstance
// and setDelegate.
std::atomic<bool> g_popupNotify { true };

// An empty string stays empty on purpose: as a resolution entry it means no extra directory, and a
// lone slash would change the paths built from it.
void ensureTrailingSlash(std::string& path)
{
    if (!path.empty() && path.back() != '/')
        path += '/';
}

} // namespace

FileUtils* FileUtils::getInstance()
{
    if (!s_sharedFileUtils) {
        auto* utils = new (std::nothrow) FileUtilsLinux();
        if (utils && !utils->init()) {
            delete utils;
            utils = nullptr;
        }
        // When creation or init fails this stores null, so the next call tries again instead of
        // remembering the failure.
        s_sharedFileUtils = utils;
    }
    return s_sharedFileUtils;
}

// Resetting the pointer lets the next getInstance build a new object; search paths, dictionary and
// cache set on the old one are lost. Pointers obtained earlier from getInstance become invalid.
void FileUtils::destroyInstance()
{
    delete s_sharedFileUtils;
    s_sharedFileUtils = nullptr;
}

// Takes ownership: the delegate is deleted by destroyInstance or by the next setDelegate, so it
// must come from new. Passing null makes the next getInstance create the default object.
void FileUtils::setDelegate(FileUtils* delegate)
{
    delete s_sharedFileUtils;
    s_sharedFileUtils = delegate;
}

FileUtils::FileUtils()
{
    _fullPathCache.max_load_factor(1.0f);
}

FileUtils::~FileUtils() = default;

bool FileUtils::init()
{
    // The root is copied into the list by value, so _defaultResRootPath must have its final value
    // before this runs.
    _searchPathArray.push_back(_defaultResRootPath);
    _searchResolutionsOrderArray.push_back("");
    return true;
}

void FileUtils::purgeCachedEntries()
{
    clearFullPathCache();
}

std::string FileUtils::cachedFullPath(const std::string& filename, bool* found) const
{
    std::lock_guard<std::mutex> lock(_cacheMutex);
    auto it = _fullPathCache.find(filename);
    *found = it != _fullPathCache.end();
    // The path is copied out while the lock is held, so no reference into the map escapes to a
    // caller that another thread's clear could leave dangling.
    return *found ? it->second : std::string();
}

void FileUtils::cacheFullPath(const std::string& filename, const std::string& fullPath) const
{
    std::lock_guard<std::mutex> lock(_cacheMutex);
    _fullPathCache[filename] = fullPath;
}

std::unordered_map<std::string, std::string> FileUtils::getFullPathCache() const
{
    std::lock_guard<std::mutex> lock(_cacheMutex);
    return _fullPathCache;
}

void FileUtils::clearFullPathCache() const
{
    std::lock_guard<std::mutex> lock(_cacheMutex);
    _fullPathCache.clear();
}

// ---------------------------------------------------------------------------------------------
// Lookup

std::string FileUtils::fullPathForFilename(const std::string& filename) const
{
    if (filename.empty())
        return "";
    // An absolute path comes back unchanged and unchecked, so a non-empty result does not prove
    // that the file exists.
    if (isAbsolutePath(filename))
        return filename;

    bool found = false;
    std::string cached = cachedFullPath(filename, &found);
    // A hit is returned without asking the disk again; after files have been moved or deleted,
    // purgeCachedEntries makes the lookup start afresh.
    if (found)
        return cached;

    const std::string newFilename = getNewFilename(filename);
    // Search paths form the outer loop, so an earlier path wins with any of its resolutions over a
    // later path. With paths A/ and B/ and resolutions hd/ and empty, the order is A/hd/, A/,
    // B/hd/, B/.
    for (const auto& searchPath : _searchPathArray) {
        for (const auto& resolution : _searchResolutionsOrderArray) {
            std::string fullPath = getPathForFilename(newFilename, resolution, searchPath);
            if (!fullPath.empty()) {
                // The key is the name as the caller gave it, not the mapped one, so the next call
                // can skip the dictionary too. Misses are not stored, which lets a file created
                // later be found.
                cacheFullPath(filename, fullPath);
                return fullPath;
            }
        }
    }
    (void)isPopupNotify();
    return "";
}

// The mapping is applied once: if a maps to b and b maps to c, asking for a gives b. A name
// without an entry is returned as it is.
std::string FileUtils::getNewFilename(const std::string& filename) const
{
    auto it = _filenameLookupDict.find(filename);
    return it == _filenameLookupDict.end() ? filename : it->second.asString();
}

std::string FileUtils::getPathForFilename(
    const std::string& filename, const std::string& resolutionDirectory, const std::string& searchPath) const
{
    std::string file = filename;
    std::string filePath;
    auto slash = filename.find_last_of('/');
    if (slash != std::string::npos) {
        filePath = filename.substr(0, slash + 1);
        file = filename.substr(slash + 1);
    }
    // The resolution directory goes between the file's own folder and its name. For ui/button.png
    // with hd/ below /res/ the directory is /res/ui/hd/ and the file button.png, giving
    // /res/ui/hd/button.png.
    return getFullPathForDirectoryAndFilename(searchPath + filePath + resolutionDirectory, file);
}

std::string FileUtils::getFullPathForDirectoryAndFilename(
    const std::string& directory, const std::string& filename) const
{
    std::string ret = directory;
    if (!directory.empty() && directory.back() != '/')
        ret += '/';
    ret += filename;
    // An empty result is how the lookup loop learns that this candidate is missing and moves on to
    // the next one.
    return isFileExistInternal(ret) ? ret : "";
}

// Places the file next to relativeFile without testing that it exists: tiles.png relative to
// maps/one.tmx gives maps/tiles.png. If relativeFile has no slash, the mapped name is returned
// alone.
std::string FileUtils::fullPathFromRelativeFile(const std::string& filename, const std::string& relativeFile)
{
    auto slash = relativeFile.rfind('/');
    std::string dir = slash == std::string::npos ? "" : relativeFile.substr(0, slash + 1);
    return dir + getNewFilename(filename);
}

void FileUtils::setFilenameLookupDictionary(const ValueMap& filenameLookupDict)
{
    clearFullPathCache();
    _filenameLookupDict = filenameLookupDict;
}

void FileUtils::loadFilenameLookupDictionaryFromFile(const std::string& filename)
{
    const std::string fullPath = fullPathForFilename(filename);
    if (fullPath.empty())
        return;
    ValueMap dict = getValueMapFromFile(fullPath);
    if (dict.empty())
        return;
    auto metadata = dict.find("metadata");
    auto filenames = dict.find("filenames");
    // Anything but a well-formed version 1 file is ignored.
    if (metadata == dict.end() || metadata->second.getType() != Value::Type::MAP)
        return;
    const ValueMap& meta = metadata->second.asValueMap();
    auto version = meta.find("version");
    if (version == meta.end() || version->second.asInt() != 1)
        return;
    if (filenames == dict.end() || filenames->second.getType() != Value::Type::MAP)
        return;
    setFilenameLookupDictionary(filenames->second.asValueMap());
}

void FileUtils::setSearchResolutionsOrder(const std::vector<std::string>& searchResolutionsOrder)
{
    clearFullPathCache();
    _searchResolutionsOrderArray.clear();
    bool sawEmpty = false;
    // Each entry is taken by value because the slash is added to it. The empty entry, meaning the
    // plain folder, is appended unless the caller placed it, so the list {hd} becomes {hd/, empty}
    // and files without an hd version are still found.
    for (auto entry : searchResolutionsOrder) {
        if (entry.empty())
            sawEmpty = true;
        ensureTrailingSlash(entry);
        _searchResolutionsOrderArray.push_back(entry);
    }
    if (!sawEmpty)
        _searchResolutionsOrderArray.push_back("");
}

// Adding at the back puts the entry behind the ones already there, including the empty one: {hd/,
// empty} plus sd becomes {hd/, empty, sd/}, so sd/ is tried after the plain folder.
void FileUtils::addSearchResolutionsOrder(const std::string& order, bool front)
{
    std::string entry = order;
    ensureTrailingSlash(entry);
    if (front)
        _searchResolutionsOrderArray.insert(_searchResolutionsOrderArray.begin(), entry);
    else
        _searchResolutionsOrderArray.push_back(entry);
}

void FileUtils::setSearchPaths(const std::vector<std::string>& searchPaths)
{
    clearFullPathCache();
    _searchPathArray.clear();
    bool sawRoot = false;
    for (const auto& path : searchPaths) {
        // Relative paths are taken to lie below the default root, while absolute ones stand alone.
        std::string entry = isAbsolutePath(path) ? path : _defaultResRootPath + path;
        ensureTrailingSlash(entry);
        if (entry == _defaultResRootPath)
            sawRoot = true;
        _searchPathArray.push_back(entry);
    }
    // The default root remains the last resort unless the caller listed it, in which case it keeps
    // the caller's position and is not added twice.
    if (!sawRoot)
        _searchPathArray.push_back(_defaultResRootPath);
}

void FileUtils::addSearchPath(const std::string& path, bool front)
{
    std::string entry = isAbsolutePath(path) ? path : _defaultResRootPath + path;
    ensureTrailingSlash(entry);
    if (front)
        _searchPathArray.insert(_searchPathArray.begin(), entry);
    else
        _searchPathArray.push_back(entry);
}

void FileUtils::setPopupNotify(bool notify)
{
    g_popupNotify = notify;
}

bool FileUtils::isPopupNotify() const
{
    return g_popupNotify;
}

bool FileUtils::isAbsolutePath(const std::string& path) const
{
    return !path.empty() && path[0] == '/';
}

// ---------------------------------------------------------------------------------------------
// Reading

FileUtils::Status FileUtils::getContents(const std::string& filename, ResizableBuffer* buffer)
{
    if (filename.empty())
        return Status::NotExists;
    std::string fullPath = fullPathForFilename(filename);
    if (fullPath.empty())
        return Status::NotExists;

    FILE* fp = std::fopen(getSuitableFOpen(fullPath).c_str(), "rb");
    if (!fp)
        return Status::OpenFailed;

    struct stat st {};
    // Opening a directory for reading can succeed on Linux, so the file type is checked here.
    // Asking the open descriptor rather than the path ensures that the file measured is the one
    // being read.
    if (::fstat(::fileno(fp), &st) != 0 || !S_ISREG(st.st_mode)) {
        std::fclose(fp);
        return Status::ReadFailed;
    }
    const auto size = static_cast<std::size_t>(st.st_size);
    // A size of zero needs no memory, so a null buffer is accepted for an empty file, which counts
    // as a successful read.
    if (!buffer->resize(size) || (size > 0 && !buffer->buffer())) {
        std::fclose(fp);
        log("FileUtils: no memory for %zu bytes of %s", size, fullPath.c_str());
        return Status::ReadFailed;
    }
    std::size_t readSize = size > 0 ? std::fread(buffer->buffer(), 1, size, fp) : 0;
    std::fclose(fp);
    // The file may have become shorter since it was measured. One that has grown is read only up
    // to the measured size.
    if (readSize < size) {
        // A short read is a failure: the caller must not see a buffer with unread bytes.
        buffer->resize(readSize);
        return Status::ReadFailed;
    }
    return Status::OK;
}

// An empty file and a failed read both give an empty string; a caller that must tell them apart
// should use getContents and its status.
std::string FileUtils::getStringFromFile(const std::string& filename)
{
    std::string s;
    ResizableBufferAdapter<std::string> buf(&s);
    if (getContents(filename, &buf) != Status::OK)
        return "";
    return s;
}

// Grows only: a block that is already large enough is kept with its size as it is. The callers in
// this file start from a newly made Data.
bool ResizableBufferAdapter<Data>::resize(std::size_t size)
{
    if (static_cast<std::int64_t>(size) <= _data->getSize())
        return true;
    auto* grown = static_cast<unsigned char*>(std::realloc(_data->getBytes(), size));
    // A failed realloc leaves the old block valid and still held by _data, so returning here loses
    // nothing.
    if (!grown)
        return false;
    // After a successful realloc the old pointer may be invalid, so the new one has to be stored
    // before anything else uses _data.
    _data->fastSet(grown, static_cast<std::int64_t>(size));
    return true;
}

Data FileUtils::getDataFromFile(const std::string& filename)
{
    Data d;
    ResizableBufferAdapter<Data> buf(&d);
    if (getContents(filename, &buf) != Status::OK)
        return Data();
    return d;
}

// The mode is ignored and the file is read as binary. On failure the result is null and the size,
// if asked for, is 0.
unsigned char* FileUtils::getFileData(const std::string& filename, const char* /*mode*/, ssize_t* size)
{
    Data d;
    ResizableBufferAdapter<Data> buf(&d);
    if (getContents(filename, &buf) != Status::OK) {
        if (size)
            *size = 0;
        return nullptr;
    }
    std::int64_t taken = 0;
    // The block is detached from d, which would otherwise release it on return. The caller owns it
    // and must release it with free, since the adapter obtained it from realloc.
    unsigned char* bytes = d.takeBuffer(&taken);
    if (size)
        *size = static_cast<ssize_t>(taken);
    return bytes;
}

unsigned char* FileUtils::getFileDataFromZip(const std::string& zipFilePath, const std::string& filename, ssize_t* size)
{
    // Cleared first so that every early or failed return leaves a defined size.
    if (size)
        *size = 0;
    if (zipFilePath.empty())
        return nullptr;
    // The archive reader refuses entries whose claimed size cannot be right and checks that each
    // entry reads whole, so a damaged archive gives null rather than a huge or half-filled block.
    ZipFile zip(getSuitableFOpen(zipFilePath));
    return zip.getFileData(filename, size);
}

// ---------------------------------------------------------------------------------------------
// Property lists

ValueMap FileUtils::getValueMapFromFile(const std::string& filename)
{
    Data d = getDataFromFile(filename);
    if (d.isNull())
        return ValueMap();
    return getValueMapFromData(reinterpret_cast<const char*>(d.getBytes()), static_cast<int>(d.getSize()));
}

ValueMap FileUtils::getValueMapFromData(const char* filedata, int filesize)
{
    if (!filedata || filesize <= 0)
        return ValueMap();
    Value root = PlistXml::parse(filedata, static_cast<std::size_t>(filesize));
    // A list whose top level is an array or anything else but a dictionary gives an empty map, the
    // same answer as for missing data.
    if (root.getType() != Value::Type::MAP)
        return ValueMap();
    // The root is a local about to be destroyed, so its content is moved out instead of copying
    // the whole tree.
    return std::move(root.asValueMap());
}

ValueVector FileUtils::getValueVectorFromFile(const std::string& filename)
{
    const std::string fullPath = fullPathForFilename(filename);
    if (fullPath.empty())
        return ValueVector();
    Data d = getDataFromFile(fullPath);
    if (d.isNull())
        return ValueVector();
    Value root = PlistXml::parse(reinterpret_cast<const char*>(d.getBytes()), static_cast<std::size_t>(d.getSize()));
    if (root.getType() != Value::Type::VECTOR)
        return ValueVector();
    return std::move(root.asValueVector());
}

void FileUtils::valueMapCompact(ValueMap& valueMap)
{
    for (auto it = valueMap.begin(); it != valueMap.end();) {
        Value& v = it->second;
        if (v.getType() == Value::Type::NONE) {
            // Erasing returns the next element, so the loop must not advance again or it would
            // skip one.
            it = valueMap.erase(it);
            continue;
        }
        // Nested containers are cleaned in place. One that ends up empty is itself kept, since
        // only values of type NONE are removed.
        if (v.getType() == Value::Type::MAP)
            valueMapCompact(v.asValueMap());
        else if (v.getType() == Value::Type::VECTOR)
            valueVectorCompact(v.asValueVector());
        ++it;
    }
}

void FileUtils::valueVectorCompact(ValueVector& valueVector)
{
    for (auto it = valueVector.begin(); it != valueVector.end();) {
        if (it->getType() == Value::Type::NONE) {
            it = valueVector.erase(it);
            continue;
        }
        if (it->getType() == Value::Type::MAP)
            valueMapCompact(it->asValueMap());
        else if (it->getType() == Value::Type::VECTOR)
            valueVectorCompact(it->asValueVector());
        ++it;
    }
}

// ---------------------------------------------------------------------------------------------
// Writing

bool FileUtils::writeToFile(ValueMap& dict, const std::string& fullPath)
{
    return writeValueMapToFile(dict, fullPath);
}

bool FileUtils::writeValueMapToFile(ValueMap& dict, const std::string& fullPath)
{
    // This changes the caller's own map: entries of type NONE are gone from it after the call,
    // even if the write then fails.
    valueMapCompact(dict);
    std::string xml;
    if (!PlistXml::write(Value(dict), &xml)) {
        log("FileUtils: %s holds a value a property list cannot hold", fullPath.c_str());
        // Leaving before AtomicFile is called means a failed conversion does not touch a file
        // already at that path.
        return false;
    }
    return AtomicFile::write(fullPath, xml);
}

bool FileUtils::writeValueVectorToFile(const ValueVector& vecData, const std::string& fullPath)
{
    std::string xml;
    if (!PlistXml::write(Value(vecData), &xml)) {
        log("FileUtils: %s holds a value a property list cannot hold", fullPath.c_str());
        return false;
    }
    return AtomicFile::write(fullPath, xml);
}

bool FileUtils::writeStringToFile(const std::string& dataStr, const std::string& fullPath)
{
    return AtomicFile::write(fullPath, dataStr.data(), dataStr.size());
}

bool FileUtils::writeDataToFile(const Data& data, const std::string& fullPath)
{
    return AtomicFile::write(fullPath, data.getBytes(), static_cast<std::size_t>(data.getSize()));
}

// ---------------------------------------------------------------------------------------------
// Files and directories

bool FileUtils::isFileExist(const std::string& filename) const
{
    if (isAbsolutePath(filename))
        return isFileExistInternal(filename);
    return !fullPathForFilename(filename).empty();
}

std::string FileUtils::getFileExtension(const std::string& filePath) const
{
    auto dot = filePath.find_last_of('.');
    if (dot == std::string::npos)
        return "";
    std::string ext = filePath.substr(dot);
    // The lambda takes an unsigned char because tolower is undefined for negative values, which
    // plain char can hold for non-ASCII bytes. The dot is kept, so Hero.PNG gives .png.
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return ext;
}

bool FileUtils::isDirectoryExistInternal(const std::string& dirPath) const
{
    struct stat st {};
    return ::stat(dirPath.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool FileUtils::isDirectoryExist(const std::string& dirPath) const
{
    if (isAbsolutePath(dirPath))
        return isDirectoryExistInternal(dirPath);

    bool found = false;
    std::string cached = cachedFullPath(dirPath, &found);
    // Unlike a file lookup, a cached directory is tested again on disk. If it has gone, the answer
    // is false without trying the other search paths.
    if (found)
        return isDirectoryExistInternal(cached);

    for (const auto& searchPath : _searchPathArray) {
        for (const auto& resolution : _searchResolutionsOrderArray) {
            std::string fullPath = fullPathForFilename(searchPath + dirPath + resolution);
            // For an absolute candidate fullPathForFilename returns its input unchecked, so this
            // test is what establishes that the directory exists.
            if (!fullPath.empty() && isDirectoryExistInternal(fullPath)) {
                cacheFullPath(dirPath, fullPath);
                return true;
            }
        }
    }
    return false;
}

bool FileUtils::createDirectory(const std::string& path)
{
    if (isDirectoryExist(path))
        return true;

    std::vector<std::string> dirs;
    std::size_t start = 0;
    std::size_t found;
    // Both kinds of slash separate folders, and empty pieces from a leading or doubled slash are
    // dropped. For /save/a//b the pieces are save and a here, and b is added after the loop.
    while ((found = path.find_first_of("/\\", start)) != std::string::npos) {
        std::string piece = path.substr(start, found - start);
        if (!piece.empty())
            dirs.push_back(piece);
        start = found + 1;
    }
    if (start == 0)
        return true; // no separator at all: nothing to create
    if (start < path.size())
        dirs.push_back(path.substr(start));

    // The leading slash was lost in the split and is put back here. The loop then extends the path
    // one folder at a time, /save/, /save/a/, /save/a/b/, because mkdir does not create missing
    // parents.
    std::string subpath = isAbsolutePath(path) ? "/" : "";
    for (const auto& dir : dirs) {
        subpath += dir + "/";
        if (DIR* d = ::opendir(subpath.c_str())) {
            ::closedir(d);
            continue;
        }
        // EEXIST is tolerated because another process may create the folder between the opendir
        // test and this call. The mode 0777 is reduced by the process umask.
        if (::mkdir(subpath.c_str(), 0777) != 0 && errno != EEXIST) {
            log("FileUtils: cannot create folder %s: %s", subpath.c_str(), std::strerror(errno));
            return false;
        }
    }
    return true;
}

namespace {

int removeEntry(const char* path, const struct stat*, int, struct FTW*)
{
    if (std::remove(path) != 0) {
        log("Fail to remove: %s ", path);
        // A nonzero result stops nftw, which passes it on, so removeDirectory reports false.
        // Entries removed before that point stay removed.
        return -1;
    }
    return 0;
}

} // namespace

bool FileUtils::removeDirectory(const std::string& path)
{
    if (path.empty())
        return false;
    // FTW_DEPTH visits the contents before their folder, which remove needs because it deletes
    // only empty folders. FTW_PHYS does not follow symbolic links, so a link is removed and its
    // target left alone. The 64 limits how many directories are held open at once.
    return ::nftw(path.c_str(), removeEntry, 64, FTW_DEPTH | FTW_PHYS) == 0;
}

bool FileUtils::removeFile(const std::string& filepath)
{
    return std::remove(filepath.c_str()) == 0;
}

bool FileUtils::renameFile(const std::string& path, const std::string& oldname, const std::string& name)
{
    // The parts are joined without a separator, so path must end with a slash.
    return renameFile(path + oldname, path + name);
}

bool FileUtils::renameFile(const std::string& oldfullpath, const std::string& newfullpath)
{
    // On POSIX an existing file at the new path is replaced, and a move to another file system
    // fails.
    return std::rename(oldfullpath.c_str(), newfullpath.c_str()) == 0;
}

// A relative name that the lookup cannot find gives 0, just like an empty file, while a path that
// cannot be examined gives -1.
long FileUtils::getFileSize(const std::string& filepath) const
{
    std::string fullpath = filepath;
    if (!isAbsolutePath(filepath)) {
        fullpath = fullPathForFilename(filepath);
        if (fullpath.empty())
            return 0;
    }
    struct stat st {};
    if (::stat(fullpath.c_str(), &st) != 0)
        return -1;
    return static_cast<long>(st.st_size);
}

} // namespace engine
