// zlib/gzip/ccz inflation and zip archives through minizip, with the memory I/O table that lets
// minizip read an archive held in memory.
#include "engine/core/CCZipUtils.h"

#include "engine/core/CCFileUtils.h"
#include "engine/core/CCLog.h"

#include <minizip/unzip.h>
#include <zlib.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>
#include <new>
#include <unordered_map>

namespace engine {

namespace {

// Deflate cannot expand by more than about 1032:1; anything claiming more is damaged, and no
// inflation may grow past this bound however the input is made.
constexpr uint64_t kMaxDeflateRatio = 1032;
constexpr uint64_t kInflateSlack = 64 * 1024;
constexpr uint64_t kMaxInflatedSize = uint64_t(1) << 30;

uint64_t inflateBound(uint64_t inLength)
{
    return std::min(kMaxInflatedSize, inLength * kMaxDeflateRatio + kInflateSlack);
}

std::string suitablePath(const char* filename)
{
    FileUtils* utils = FileUtils::getInstance();
    return utils ? utils->getSuitableFOpen(filename) : std::string(filename);
}

std::string readWholeFile(const char* filename)
{
    FileUtils* utils = FileUtils::getInstance();
    return utils && filename ? utils->getStringFromFile(filename) : std::string();
}

uint16_t readBE16(const unsigned char* p)
{
    return static_cast<uint16_t>((p[0] << 8) | p[1]);
}

uint32_t readBE32(const unsigned char* p)
{
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
}

// --- enciphered ccz key stream -----------------------------------------------------------------

constexpr int kKeyStreamWords = 1024;
constexpr int kFullyEnciphered = 512;
constexpr int kSparseStep = 64;

std::mutex g_keyMutex;
uint32_t g_key[4] = { 0, 0, 0, 0 };
uint32_t g_keyStream[kKeyStreamWords] = {};
bool g_keyStreamCurrent = false;

// The published XXTEA block cipher (encipher direction).
void xxteaEncipher(uint32_t* v, int n, const uint32_t key[4])
{
    constexpr uint32_t kDelta = 0x9e3779b9;
    unsigned rounds = 6 + 52 / static_cast<unsigned>(n);
    uint32_t sum = 0;
    uint32_t z = v[n - 1];
    uint32_t y;
    auto mx = [&](unsigned p, unsigned e) {
        return (((z >> 5) ^ (y << 2)) + ((y >> 3) ^ (z << 4))) ^ ((sum ^ y) + (key[(p & 3) ^ e] ^ z));
    };
    do {
        sum += kDelta;
        unsigned e = (sum >> 2) & 3;
        unsigned p;
        for (p = 0; p < static_cast<unsigned>(n - 1); ++p) {
            y = v[p + 1];
            z = v[p] += mx(p, e);
        }
        y = v[0];
        z = v[n - 1] += mx(p, e);
    } while (--rounds);
}

void decipherCCZ(unsigned char* buffer, ssize_t len)
{
    std::lock_guard<std::mutex> lock(g_keyMutex);
    if (!g_keyStreamCurrent) {
        // The table is enciphered again from its current state, not from zeros.
        xxteaEncipher(g_keyStream, kKeyStreamWords, g_key);
        g_keyStreamCurrent = true;
    }
    unsigned char* words = buffer + 12;
    const ssize_t n = (len - 12) / 4;
    int k = 0;
    auto xorWord = [&](ssize_t i) {
        uint32_t w;
        std::memcpy(&w, words + i * 4, 4);
        w ^= g_keyStream[k];
        std::memcpy(words + i * 4, &w, 4);
        k = (k + 1) % kKeyStreamWords;
    };
    ssize_t i = 0;
    for (; i < n && i < kFullyEnciphered; ++i)
        xorWord(i);
    for (; i < n; i += kSparseStep)
        xorWord(i);
}

// --- memory I/O for minizip --------------------------------------------------------------------

struct MemorySource {
    const void* base;
    uint64_t size;
};

struct MemoryHandle {
    unsigned char* base;
    uint64_t size;
    uint64_t limit;
    uint64_t position;
};

voidpf ZCALLBACK memoryOpen(voidpf, const void* filename, int mode)
{
    const auto* source = static_cast<const MemorySource*>(filename);
    if (!source || !source->base || source->size == 0)
        return nullptr;
    auto* handle = static_cast<MemoryHandle*>(std::calloc(1, sizeof(MemoryHandle)));
    if (!handle)
        return nullptr;
    handle->base = static_cast<unsigned char*>(const_cast<void*>(source->base));
    handle->size = source->size;
    handle->limit = (mode & ZLIB_FILEFUNC_MODE_CREATE) ? 0 : source->size;
    handle->position = 0;
    return handle;
}

uLong ZCALLBACK memoryRead(voidpf, voidpf stream, void* buf, uLong size)
{
    auto* h = static_cast<MemoryHandle*>(stream);
    uint64_t n = std::min<uint64_t>(size, h->size - h->position);
    std::memcpy(buf, h->base + h->position, n);
    h->position += n;
    return static_cast<uLong>(n);
}

uLong ZCALLBACK memoryWrite(voidpf, voidpf stream, const void* buf, uLong size)
{
    auto* h = static_cast<MemoryHandle*>(stream);
    uint64_t n = std::min<uint64_t>(size, h->size - h->position);
    std::memcpy(h->base + h->position, buf, n);
    h->position += n;
    h->limit = std::max(h->limit, h->position);
    return static_cast<uLong>(n);
}

ZPOS64_T ZCALLBACK memoryTell(voidpf, voidpf stream)
{
    return static_cast<MemoryHandle*>(stream)->position;
}

long ZCALLBACK memorySeek(voidpf, voidpf stream, ZPOS64_T offset, int origin)
{
    auto* h = static_cast<MemoryHandle*>(stream);
    uint64_t start;
    switch (origin) {
    case ZLIB_FILEFUNC_SEEK_SET:
        start = 0;
        break;
    case ZLIB_FILEFUNC_SEEK_CUR:
        start = h->position;
        break;
    case ZLIB_FILEFUNC_SEEK_END:
        start = h->limit;
        break;
    default:
        return -1;
    }
    // Unsigned wrap-around makes a target before the start huge, so it fails like one past the end.
    uint64_t target = start + offset;
    if (target > h->size)
        return 1;
    if (target > h->limit)
        std::memset(h->base + h->limit, 0, target - h->limit);
    h->position = target;
    return 0;
}

int ZCALLBACK memoryClose(voidpf, voidpf stream)
{
    std::free(stream);
    return 0;
}

int ZCALLBACK memoryError(voidpf, voidpf)
{
    return 0;
}

unzFile openMemoryArchive(const void* buffer, uint64_t size)
{
    zlib_filefunc64_def io {};
    io.zopen64_file = memoryOpen;
    io.zread_file = memoryRead;
    io.zwrite_file = memoryWrite;
    io.ztell64_file = memoryTell;
    io.zseek64_file = memorySeek;
    io.zclose_file = memoryClose;
    io.zerror_file = memoryError;
    io.opaque = nullptr;
    MemorySource source { buffer, size };
    return unzOpen2_64(&source, &io);
}

// Reads the current entry (already opened) whole; false when it is shorter, longer or fails
// its checksum.
bool readCurrentEntry(unzFile zip, unsigned char* dest, uint64_t size)
{
    uint64_t done = 0;
    while (done < size) {
        unsigned chunk = static_cast<unsigned>(std::min<uint64_t>(size - done, 1u << 30));
        int n = unzReadCurrentFile(zip, dest + done, chunk);
        if (n <= 0)
            break;
        done += static_cast<uint64_t>(n);
    }
    unsigned char extra;
    bool trailing = done == size && unzReadCurrentFile(zip, &extra, 1) != 0;
    int closed = unzCloseCurrentFile(zip);
    return done == size && !trailing && closed == UNZ_OK;
}

} // namespace

// --- ZipUtils ----------------------------------------------------------------------------------

ssize_t ZipUtils::inflateMemory(const unsigned char* in, ssize_t inLength, unsigned char** out)
{
    return inflateMemoryWithHint(in, inLength, out, 256 * 1024);
}

ssize_t ZipUtils::inflateMemoryWithHint(
    const unsigned char* in, ssize_t inLength, unsigned char** out, ssize_t outLengthHint)
{
    if (!out)
        return 0;
    *out = nullptr;
    if (!in || inLength <= 0 || static_cast<uint64_t>(inLength) > UINT_MAX)
        return 0;

    const uint64_t bound = inflateBound(static_cast<uint64_t>(inLength));
    uint64_t bufferSize = std::min<uint64_t>(outLengthHint > 0 ? static_cast<uint64_t>(outLengthHint) : 256 * 1024, bound);
    auto* buffer = static_cast<unsigned char*>(std::malloc(bufferSize));
    if (!buffer)
        return 0;

    z_stream strm {};
    strm.next_in = const_cast<Bytef*>(in);
    strm.avail_in = static_cast<uInt>(inLength);
    strm.next_out = buffer;
    strm.avail_out = static_cast<uInt>(bufferSize);
    if (inflateInit2(&strm, 15 + 32) != Z_OK) {
        std::free(buffer);
        return 0;
    }

    bool ok = false;
    for (;;) {
        int err = inflate(&strm, Z_NO_FLUSH);
        if (err == Z_STREAM_END) {
            ok = true;
            break;
        }
        if (err == Z_NEED_DICT || err == Z_DATA_ERROR || err == Z_MEM_ERROR || err == Z_STREAM_ERROR)
            break;
        // Input used up with room left: the stream is truncated and can make no more progress.
        if (strm.avail_out > 0)
            break;
        if (bufferSize >= bound)
            break;
        uint64_t newSize = std::min(bufferSize * 2, bound);
        if (newSize > UINT_MAX)
            break;
        auto* grown = static_cast<unsigned char*>(std::realloc(buffer, newSize));
        if (!grown)
            break;
        buffer = grown;
        strm.next_out = buffer + bufferSize;
        strm.avail_out = static_cast<uInt>(newSize - bufferSize);
        bufferSize = newSize;
    }
    const uint64_t produced = bufferSize - strm.avail_out;
    inflateEnd(&strm);
    if (!ok) {
        std::free(buffer);
        return 0;
    }
    *out = buffer;
    return static_cast<ssize_t>(produced);
}

int ZipUtils::inflateGZipFile(const char* filename, unsigned char** out)
{
    if (!out)
        return -1;
    *out = nullptr;
    if (!filename)
        return -1;
    gzFile in = gzopen(suitablePath(filename).c_str(), "rb");
    if (!in)
        return -1;

    uint64_t request = 512 * 1024;
    uint64_t total = request;
    uint64_t len = 0;
    auto* buffer = static_cast<unsigned char*>(std::malloc(total));
    bool ok = buffer != nullptr;
    while (ok) {
        int n = gzread(in, buffer + len, static_cast<unsigned>(request));
        if (n < 0) {
            ok = false;
            break;
        }
        len += static_cast<uint64_t>(n);
        if (static_cast<uint64_t>(n) < request)
            break;
        request *= 2;
        if (total + request > static_cast<uint64_t>(INT_MAX)) {
            ok = false;
            break;
        }
        auto* grown = static_cast<unsigned char*>(std::realloc(buffer, total + request));
        if (!grown) {
            ok = false;
            break;
        }
        buffer = grown;
        total += request;
    }
    // A gzip member cut short reads as a short final read; zlib keeps the error.
    int errnum = Z_OK;
    if (ok) {
        gzerror(in, &errnum);
        ok = errnum == Z_OK;
    }
    if (gzclose(in) != Z_OK)
        ok = false;
    if (!ok) {
        std::free(buffer);
        return -1;
    }
    *out = buffer;
    return static_cast<int>(len);
}

bool ZipUtils::isGZipBuffer(const unsigned char* buffer, ssize_t len)
{
    return buffer && len >= 2 && buffer[0] == 0x1F && buffer[1] == 0x8B;
}

bool ZipUtils::isGZipFile(const char* filename)
{
    std::string bytes = readWholeFile(filename);
    return isGZipBuffer(reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<ssize_t>(bytes.size()));
}

bool ZipUtils::isCCZBuffer(const unsigned char* buffer, ssize_t len)
{
    return buffer && len >= 16 && buffer[0] == 'C' && buffer[1] == 'C' && buffer[2] == 'Z'
        && (buffer[3] == '!' || buffer[3] == 'p');
}

bool ZipUtils::isCCZFile(const char* filename)
{
    std::string bytes = readWholeFile(filename);
    return isCCZBuffer(reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<ssize_t>(bytes.size()));
}

int ZipUtils::inflateCCZBuffer(unsigned char* buffer, ssize_t len, unsigned char** out)
{
    if (!out)
        return -1;
    *out = nullptr;
    if (!isCCZBuffer(buffer, len))
        return -1;
    const uint16_t compressionType = readBE16(buffer + 4);
    const uint16_t version = readBE16(buffer + 6);
    if (compressionType != 0)
        return -1;
    if (buffer[3] == '!') {
        if (version > 2)
            return -1;
    } else {
        if (version != 0)
            return -1;
        decipherCCZ(buffer, len);
    }

    const uint32_t length = readBE32(buffer + 12);
    // A header promising more than the stream could ever give is damaged; do not allocate it.
    if (length > static_cast<uint32_t>(INT_MAX) || length > inflateBound(static_cast<uint64_t>(len - 16)))
        return -1;
    auto* block = static_cast<unsigned char*>(std::malloc(std::max<uint32_t>(length, 1)));
    if (!block)
        return -1;
    uLongf destLen = length;
    int err = uncompress(block, &destLen, buffer + 16, static_cast<uLong>(len - 16));
    if (err != Z_OK || destLen != length) {
        std::free(block);
        return -1;
    }
    *out = block;
    return static_cast<int>(length);
}

int ZipUtils::inflateCCZFile(const char* filename, unsigned char** out)
{
    if (out)
        *out = nullptr;
    std::string bytes = readWholeFile(filename);
    if (bytes.empty())
        return -1;
    return inflateCCZBuffer(reinterpret_cast<unsigned char*>(bytes.data()), static_cast<ssize_t>(bytes.size()), out);
}

void ZipUtils::setEncryptionKeyPart(int index, uint32_t value)
{
    if (index < 0 || index > 3)
        return;
    std::lock_guard<std::mutex> lock(g_keyMutex);
    if (g_key[index] != value) {
        g_key[index] = value;
        g_keyStreamCurrent = false;
    }
}

void ZipUtils::setEncryptionKey(uint32_t keyPart1, uint32_t keyPart2, uint32_t keyPart3, uint32_t keyPart4)
{
    setEncryptionKeyPart(0, keyPart1);
    setEncryptionKeyPart(1, keyPart2);
    setEncryptionKeyPart(2, keyPart3);
    setEncryptionKeyPart(3, keyPart4);
}

// --- ZipFile -----------------------------------------------------------------------------------

struct ZipEntryInfo {
    unz64_file_pos pos;
    uint64_t uncompressedSize;
    uint64_t compressedSize;
    bool stored;
};

struct ZipFilePrivate {
    unzFile zipFile = nullptr;
    std::unordered_map<std::string, ZipEntryInfo> fileList;
};

namespace {

constexpr std::size_t kIndexNameBuffer = 256;
constexpr std::size_t kWalkNameBuffer = 1025;

} // namespace

ZipFile::ZipFile()
    : _data(new ZipFilePrivate)
{
    _data->fileList.max_load_factor(1.0f);
}

ZipFile::ZipFile(const std::string& zipFile, const std::string& filter)
    : ZipFile()
{
    _data->zipFile = unzOpen(FileUtils::getInstance() ? FileUtils::getInstance()->getSuitableFOpen(zipFile).c_str()
                                                      : zipFile.c_str());
    setFilter(filter);
}

ZipFile::~ZipFile()
{
    if (_data && _data->zipFile)
        unzClose(_data->zipFile);
    delete _data;
}

ZipFile* ZipFile::createFromMemory(const void* buffer, ssize_t size)
{
    auto* zip = new (std::nothrow) ZipFile();
    if (zip && zip->initWithBuffer(buffer, size))
        return zip;
    delete zip;
    return nullptr;
}

bool ZipFile::initWithBuffer(const void* buffer, ssize_t size)
{
    if (!buffer || size <= 0)
        return false;
    _data->zipFile = openMemoryArchive(buffer, static_cast<uint64_t>(size));
    if (!_data->zipFile)
        return false;
    setFilter("");
    return true;
}

bool ZipFile::setFilter(const std::string& filter)
{
    if (!_data->zipFile)
        return false;
    _data->fileList.clear();

    char name[kIndexNameBuffer];
    unz_file_info64 info;
    for (int err = unzGoToFirstFile(_data->zipFile); err == UNZ_OK; err = unzGoToNextFile(_data->zipFile)) {
        if (unzGetCurrentFileInfo64(_data->zipFile, &info, name, sizeof(name), nullptr, 0, nullptr, 0) != UNZ_OK)
            continue;
        if (info.size_filename >= sizeof(name)) {
            log("ZipFile: skipping an entry whose name is %lu bytes long", static_cast<unsigned long>(info.size_filename));
        } else {
            unz64_file_pos pos;
            if (unzGetFilePos64(_data->zipFile, &pos) == UNZ_OK
                && (filter.empty() || std::strncmp(name, filter.c_str(), filter.size()) == 0)) {
                _data->fileList[name] = ZipEntryInfo { pos, info.uncompressed_size, info.compressed_size,
                    info.compression_method == 0 };
            }
        }
    }
    return true;
}

bool ZipFile::fileExists(const std::string& fileName) const
{
    return _data->fileList.count(fileName) > 0;
}

unsigned char* ZipFile::getFileData(const std::string& fileName, ssize_t* size)
{
    if (size)
        *size = 0;
    if (!_data->zipFile || fileName.empty())
        return nullptr;
    auto it = _data->fileList.find(fileName);
    if (it == _data->fileList.end())
        return nullptr;
    const ZipEntryInfo& entry = it->second;
    const uint64_t limit = entry.stored ? entry.compressedSize : inflateBound(entry.compressedSize);
    if (entry.uncompressedSize > limit || entry.uncompressedSize > kMaxInflatedSize) {
        log("ZipFile: entry %s claims an impossible size", fileName.c_str());
        return nullptr;
    }
    if (unzGoToFilePos64(_data->zipFile, &entry.pos) != UNZ_OK || unzOpenCurrentFile(_data->zipFile) != UNZ_OK)
        return nullptr;

    auto* buffer = static_cast<unsigned char*>(std::malloc(std::max<uint64_t>(entry.uncompressedSize, 1)));
    if (!buffer) {
        unzCloseCurrentFile(_data->zipFile);
        return nullptr;
    }
    if (!readCurrentEntry(_data->zipFile, buffer, entry.uncompressedSize)) {
        log("ZipFile: entry %s is damaged", fileName.c_str());
        std::free(buffer);
        return nullptr;
    }
    if (size)
        *size = static_cast<ssize_t>(entry.uncompressedSize);
    return buffer;
}

bool ZipFile::getFileData(const std::string& fileName, ResizableBuffer* buffer)
{
    if (!buffer)
        return false;
    ssize_t size = 0;
    unsigned char* bytes = getFileData(fileName, &size);
    if (!bytes)
        return false;
    bool ok = buffer->resize(static_cast<std::size_t>(size)) && (size == 0 || buffer->buffer());
    if (ok && size > 0)
        std::memcpy(buffer->buffer(), bytes, static_cast<std::size_t>(size));
    std::free(bytes);
    return ok;
}

namespace {

std::string currentEntryName(unzFile zip)
{
    char name[kWalkNameBuffer];
    unz_file_info64 info;
    if (unzGetCurrentFileInfo64(zip, &info, name, sizeof(name), nullptr, 0, nullptr, 0) != UNZ_OK)
        return "";
    if (info.size_filename >= sizeof(name)) {
        log("ZipFile: an entry name of %lu bytes is too long", static_cast<unsigned long>(info.size_filename));
        return "";
    }
    return std::string(name, info.size_filename);
}

} // namespace

std::string ZipFile::getFirstFilename()
{
    if (!_data->zipFile || unzGoToFirstFile(_data->zipFile) != UNZ_OK)
        return "";
    return currentEntryName(_data->zipFile);
}

std::string ZipFile::getNextFilename()
{
    if (!_data->zipFile || unzGoToNextFile(_data->zipFile) != UNZ_OK)
        return "";
    return currentEntryName(_data->zipFile);
}

} // namespace engine
