// FileUtils: the one place through which the engine and the game find, read and write files.
// Short resource names are resolved through search paths and resolution directories (outer and
// inner loop) and the answers cached; the platform subclass decides what "exists" means.
#pragma once

#include "engine/core/CCData.h"
#include "engine/core/CCValue.h"

#include <cstddef>
#include <mutex>
#include <sys/types.h>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

// Output buffer of FileUtils::getContents.
class ResizableBuffer {
public:
    virtual ~ResizableBuffer() = default;
    // Returns false when the buffer could not take the new size (it is then left as it was).
    virtual bool resize(std::size_t size) = 0;
    virtual void* buffer() const = 0;
};

template <typename T>
class ResizableBufferAdapter;

template <>
class ResizableBufferAdapter<std::string> : public ResizableBuffer {
public:
    explicit ResizableBufferAdapter(std::string* string)
        : _string(string)
    {
    }
    bool resize(std::size_t size) override
    {
        _string->resize(size);
        return true;
    }
    void* buffer() const override { return _string->empty() ? nullptr : &(*_string)[0]; }

private:
    std::string* _string;
};

// Grows only: a smaller size keeps the block (and its size) as it is.
template <>
class ResizableBufferAdapter<Data> : public ResizableBuffer {
public:
    explicit ResizableBufferAdapter(Data* data)
        : _data(data)
    {
    }
    bool resize(std::size_t size) override;
    void* buffer() const override { return _data->getBytes(); }

private:
    Data* _data;
};

class FileUtils {
public:
    enum class Status { OK = 0, NotExists = 1, OpenFailed = 2, ReadFailed = 3 };

    // The shared instance, made on first use (null when its set-up failed; a later call retries).
    static FileUtils* getInstance();
    static void destroyInstance();
    // Replaces the shared instance (deleting the current one); may be null.
    static void setDelegate(FileUtils* delegate);

    virtual ~FileUtils();
    FileUtils(const FileUtils&) = delete;
    FileUtils& operator=(const FileUtils&) = delete;

    virtual void purgeCachedEntries();
    // A copy of the resolved names and their full paths (the debug console's report).
    std::unordered_map<std::string, std::string> getFullPathCache() const;

    // Whole-file reads; any failure, a short read included, gives an empty result.
    virtual std::string getStringFromFile(const std::string& filename);
    virtual Data getDataFromFile(const std::string& filename);
    virtual Status getContents(const std::string& filename, ResizableBuffer* buffer);
    // A malloc block the caller frees, or null with *size 0. The mode is not used.
    virtual unsigned char* getFileData(const std::string& filename, const char* mode, ssize_t* size);
    virtual unsigned char* getFileDataFromZip(const std::string& zipFilePath, const std::string& filename, ssize_t* size);

    virtual std::string fullPathForFilename(const std::string& filename) const;
    virtual std::string fullPathFromRelativeFile(const std::string& filename, const std::string& relativeFile);
    // A property-list dictionary {"metadata": {"version": 1}, "filenames": {name: replacement}}.
    virtual void loadFilenameLookupDictionaryFromFile(const std::string& filename);
    virtual void setFilenameLookupDictionary(const ValueMap& filenameLookupDict);

    virtual void setSearchResolutionsOrder(const std::vector<std::string>& searchResolutionsOrder);
    virtual void addSearchResolutionsOrder(const std::string& order, bool front = false);
    virtual const std::vector<std::string>& getSearchResolutionsOrder() const { return _searchResolutionsOrderArray; }
    virtual void setSearchPaths(const std::vector<std::string>& searchPaths);
    void addSearchPath(const std::string& path, bool front = false);
    virtual const std::vector<std::string>& getSearchPaths() const { return _searchPathArray; }
    const std::string& getDefaultResourceRootPath() const { return _defaultResRootPath; }

    virtual std::string getWritablePath() const = 0;
    virtual void setWritablePath(const std::string& writablePath) { _writablePath = writablePath; }

    virtual void setPopupNotify(bool notify);
    virtual bool isPopupNotify() const;

    // Property lists (XML form). Missing or unparsable files read as empty containers.
    virtual ValueMap getValueMapFromFile(const std::string& filename);
    virtual ValueMap getValueMapFromData(const char* filedata, int filesize);
    virtual ValueVector getValueVectorFromFile(const std::string& filename);

    // Every write saves through AtomicFile: the old file stays whole unless the new one was
    // written completely, and a failure is reported.
    virtual bool writeToFile(ValueMap& dict, const std::string& fullPath);
    virtual bool writeStringToFile(const std::string& dataStr, const std::string& fullPath);
    virtual bool writeDataToFile(const Data& data, const std::string& fullPath);
    // Drops the map's NONE entries (also nested ones) first, in the caller's map.
    virtual bool writeValueMapToFile(ValueMap& dict, const std::string& fullPath);
    // Not compacted: a NONE element makes the write fail.
    virtual bool writeValueVectorToFile(const ValueVector& vecData, const std::string& fullPath);

    virtual std::string getSuitableFOpen(const std::string& filenameUtf8) const { return filenameUtf8; }

    virtual bool isFileExist(const std::string& filename) const;
    virtual std::string getFileExtension(const std::string& filePath) const;
    virtual bool isAbsolutePath(const std::string& path) const;
    virtual bool isDirectoryExist(const std::string& dirPath) const;
    virtual bool createDirectory(const std::string& dirPath);
    virtual bool removeDirectory(const std::string& dirPath);
    virtual bool removeFile(const std::string& filepath);
    virtual bool renameFile(const std::string& path, const std::string& oldname, const std::string& name);
    virtual bool renameFile(const std::string& oldfullpath, const std::string& newfullpath);
    virtual long getFileSize(const std::string& filepath) const;

protected:
    FileUtils();

    [[nodiscard]] virtual bool init();
    virtual std::string getNewFilename(const std::string& filename) const;
    virtual bool isFileExistInternal(const std::string& filename) const = 0;
    virtual bool isDirectoryExistInternal(const std::string& dirPath) const;
    virtual std::string getPathForFilename(
        const std::string& filename, const std::string& resolutionDirectory, const std::string& searchPath) const;
    virtual std::string getFullPathForDirectoryAndFilename(
        const std::string& directory, const std::string& filename) const;
    virtual void valueMapCompact(ValueMap& valueMap);
    virtual void valueVectorCompact(ValueVector& valueVector);

    std::string cachedFullPath(const std::string& filename, bool* found) const;
    void cacheFullPath(const std::string& filename, const std::string& fullPath) const;
    void clearFullPathCache() const;

    ValueMap _filenameLookupDict;
    std::vector<std::string> _searchResolutionsOrderArray;
    std::vector<std::string> _searchPathArray;
    std::string _defaultResRootPath;
    // Worker threads resolve names too, so the cache has its own lock.
    mutable std::mutex _cacheMutex;
    mutable std::unordered_map<std::string, std::string> _fullPathCache;
    std::string _writablePath;

    static FileUtils* s_sharedFileUtils;
};

} // namespace engine
