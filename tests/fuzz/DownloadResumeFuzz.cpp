// Fuzz target: the downloader's resume trailer. A tail that reads as a resume file must be exactly
// the trailer our writer makes for what was read.
#include "engine/network/CCDownloadResume.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 8)
        return 0;
    // The first eight bytes say how much partial data precedes the tail.
    std::uint64_t before = 0;
    for (int i = 0; i < 8; ++i)
        before = (before << 8) | data[i];
    before &= 0xFFFFFFFFu;
    const std::string_view tail(reinterpret_cast<const char*>(data + 8), size - 8);
    engine::network::resume::ResumeInfo info;
    std::size_t trailerSize = 0;
    if (!engine::network::resume::parseTrailer(tail, before + tail.size(), &info, &trailerSize))
        return 0;
    const std::string again = engine::network::resume::makeTrailer(info);
    if (again.size() != trailerSize || tail.substr(tail.size() - trailerSize) != again
        || info.bytes != before + tail.size() - trailerSize) {
        std::fprintf(stderr, "a resume trailer read differently from how it is written\n");
        std::abort();
    }
    return 0;
}
