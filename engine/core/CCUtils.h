// Engine utilities: a bounded decimal reader, time, and powers of two.
#pragma once

#include <cstdint>
namespace engine::utils {

// The system library's atof on a copy cut to at most 7 digits after the point.
double atof(const char* str);
// Seconds since the epoch, through the clock seam.
double gettime();
// Milliseconds since the epoch, through the clock seam.
int64_t getTimeInMilliseconds();

inline unsigned int nextPowerOfTwo(unsigned int x)
{
    x = x - 1;
    x = x | (x >> 1);
    x = x | (x >> 2);
    x = x | (x >> 4);
    x = x | (x >> 8);
    x = x | (x >> 16);
    return x + 1;
}

} // namespace engine::utils
