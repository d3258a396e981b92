// Compressed data: zlib/gzip inflation, the ccz container (plain and enciphered), and zip
// archives read through minizip from a file or from a block of memory.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <sys/types.h>

namespace engine {

class ResizableBuffer;

class ZipUtils {
public:
    // Inflate a zlib or gzip stream (header detected). Returns the byte count and a malloc block
    // in *out, or 0 with *out null on any error, a truncated stream included.
    static ssize_t inflateMemory(const unsigned char* in, ssize_t inLength, unsigned char** out);
    static ssize_t inflateMemoryWithHint(
        const unsigned char* in, ssize_t inLength, unsigned char** out, ssize_t outLengthHint);

    // Inflates a gzip file; the byte count, or -1 with *out null.
    static int inflateGZipFile(const char* filename, unsigned char** out);
    static bool isGZipFile(const char* filename);
    static bool isGZipBuffer(const unsigned char* buffer, ssize_t len);

    // ccz: 16-byte big-endian header then a zlib stream. The enciphered variant is deciphered in
    // place in the caller's buffer. Returns the uncompressed length, or -1 with *out null.
    static int inflateCCZFile(const char* filename, unsigned char** out);
    static int inflateCCZBuffer(unsigned char* buffer, ssize_t len, unsigned char** out);
    static bool isCCZFile(const char* filename);
    static bool isCCZBuffer(const unsigned char* buffer, ssize_t len);

    // Key of the enciphered ccz variant (four 32-bit words, zero until set).
    static void setEncryptionKeyPart(int index, uint32_t value);
    static void setEncryptionKey(uint32_t keyPart1, uint32_t keyPart2, uint32_t keyPart3, uint32_t keyPart4);
};

struct ZipFilePrivate;

// A zip archive: entries indexed by name, extracted one at a time. Not thread-safe: one archive
// belongs to one thread at a time; extraction and name walking move the same current entry.
class ZipFile {
public:
    // Reads the archive in a file, indexing the entries whose names start with filter.
    explicit ZipFile(const std::string& zipFile, const std::string& filter = std::string());
    virtual ~ZipFile();
    ZipFile(const ZipFile&) = delete;
    ZipFile& operator=(const ZipFile&) = delete;

    // An archive over a block the caller keeps alive (not copied); null when it is not an archive.
    static ZipFile* createFromMemory(const void* buffer, ssize_t size);

    bool setFilter(const std::string& filter);
    bool fileExists(const std::string& fileName) const;

    // The entry's bytes in a malloc block the caller frees, or null (size 0) when the entry is
    // missing or cannot be read whole.
    unsigned char* getFileData(const std::string& fileName, ssize_t* size);
    bool getFileData(const std::string& fileName, ResizableBuffer* buffer);

    std::string getFirstFilename();
    std::string getNextFilename();

private:
    ZipFile();
    [[nodiscard]] bool initWithBuffer(const void* buffer, ssize_t size);

    ZipFilePrivate* _data;
};

} // namespace engine
