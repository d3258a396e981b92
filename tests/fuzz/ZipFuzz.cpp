// Fuzz target: compressed data. The first byte picks the reader (zlib/gzip inflation, inflation
// from a size hint, the ccz container, a zip archive in memory), the rest is its input.
#include "engine/core/CCFileUtils.h"
#include "engine/core/CCZipUtils.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

// Walks the archive the way a reader of a bundle would: every name, each entry read whole.
void readArchive(const uint8_t* data, size_t size)
{
    std::unique_ptr<engine::ZipFile> zip(engine::ZipFile::createFromMemory(data, static_cast<ssize_t>(size)));
    if (!zip) return;
    std::vector<std::string> names;
    for (std::string name = zip->getFirstFilename(); !name.empty() && names.size() < 64;
         name = zip->getNextFilename())
        names.push_back(name);
    for (const std::string& name : names) {
        if (!zip->fileExists(name)) continue;
        ssize_t length = 0;
        std::free(zip->getFileData(name, &length));
        std::string whole;
        engine::ResizableBufferAdapter<std::string> buffer(&whole);
        (void)zip->getFileData(name, &buffer);
    }
    if (!names.empty()) (void)zip->setFilter(names.front().substr(0, 1));
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    engine::ZipUtils::setEncryptionKey(0x1234abcd, 0x0badf00d, 0x5eed5eed, 0x77777777);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1) return 0;
    const uint8_t mode = data[0] % 4;
    const uint8_t* in = data + 1;
    const ssize_t length = static_cast<ssize_t>(size - 1);
    unsigned char* out = nullptr;
    switch (mode) {
    case 0:
        (void)engine::ZipUtils::inflateMemory(in, length, &out);
        break;
    case 1:
        (void)engine::ZipUtils::inflateMemoryWithHint(in, length, &out, 16);
        break;
    case 2: {
        std::vector<unsigned char> copy(in, in + length);  // the enciphered variant works in place
        (void)engine::ZipUtils::inflateCCZBuffer(copy.data(), length, &out);
        break;
    }
    default:
        readArchive(in, static_cast<size_t>(length));
        break;
    }
    std::free(out);
    return 0;
}
