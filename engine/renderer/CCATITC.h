// Software decoder for ATC (ATI compressed texture) levels: RGB, explicit and interpolated alpha.
#pragma once

#include <cstdint>

namespace engine {

enum class ATITCDecodeFlag { ATC_RGB = 1, ATC_EXPLICIT_ALPHA = 3, ATC_INTERPOLATED_ALPHA = 5 };

// Same block walk and output layout as decodeS3TC; the caller guarantees the level's bytes.
void decodeATITC(const uint8_t* encodeData, uint32_t* decodeData, int width, int height,
                 ATITCDecodeFlag mode);

// Input bytes of one level: ceil(w / 4) * ceil(h / 4) blocks of 8 (RGB) or 16 bytes.
int64_t atitcLevelSize(int width, int height, ATITCDecodeFlag mode);

} // namespace engine
