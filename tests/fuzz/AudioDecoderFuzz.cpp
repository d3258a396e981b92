// Fuzz target: the audio decoder's open, read and seek over arbitrary bytes. The first byte
// chooses where to seek; the rest is the file, handed over through an in-memory file.
#include "engine/audio/AudioDecoder.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    const int fd = memfd_create("audio", 0);
    if (fd < 0)
        return 0;
    if (write(fd, data + 1, size - 1) != static_cast<ssize_t>(size - 1)) {
        close(fd);
        return 0;
    }
    char path[64];
    std::snprintf(path, sizeof(path), "/proc/self/fd/%d", fd);

    engine::experimental::AudioDecoder decoder;
    if (decoder.open(path)) {
        std::vector<char> pcm(4096 * static_cast<size_t>(decoder.getBytesPerFrame()));
        // A bounded amount of decoding: a tiny file may claim hours of audio.
        for (int i = 0; i < 64 && decoder.read(4096, pcm.data()) > 0; ++i) { }
        const uint32_t target = static_cast<uint32_t>(static_cast<uint64_t>(decoder.getTotalFrames()) * data[0] / 255);
        if (decoder.seek(target))
            decoder.readFixedFrames(1024, pcm.data());
        (void)decoder.tell();
        decoder.seek(0);
        decoder.read(4096, pcm.data());
    }
    decoder.close();
    close(fd);
    return 0;
}
