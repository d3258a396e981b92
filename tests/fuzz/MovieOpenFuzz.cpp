// Fuzz target: the movie opener over arbitrary bytes (container probing, the choice of the video
// stream, the picture-size limits). The bytes go through a scratch file, as a movie would.
#include "engine/ui/UIMovieDecoder.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const std::string path
        = (std::filesystem::temp_directory_path() / ("zq2-fuzz-movie-" + std::to_string(getpid()))).string();
    if (FILE* f = std::fopen(path.c_str(), "wb")) {
        if (size > 0)
            std::fwrite(data, 1, size, f);
        std::fclose(f);
    } else {
        return 0;
    }
    engine::ui::MovieDecoder decoder;
    if (decoder.open(path)) {
        // An opened movie keeps the limits it was checked against.
        if (decoder.width() <= 0 || decoder.height() <= 0 || decoder.width() > engine::ui::MovieDecoder::kMaxDimension
            || decoder.height() > engine::ui::MovieDecoder::kMaxDimension)
            __builtin_trap();
    }
    return 0;
}
