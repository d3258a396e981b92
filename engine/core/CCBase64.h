// Base64 decoding and encoding (standard alphabet, "=" padding).
#pragma once

namespace engine {

// Decodes into out (room for inLength / 4 * 3 + 1 bytes suffices). Characters outside the
// alphabet are skipped; decoding stops at the first "=". Returns 0 on success, 1 on failure.
int base64Decode(const unsigned char* in, unsigned int inLength, unsigned char* out, unsigned int* outLength);

// Allocates the output with malloc (the caller frees it) and returns the decoded length;
// 0 with a null output on failure.
int base64Decode(const unsigned char* in, unsigned int inLength, unsigned char** out);

// Allocates a NUL-terminated text with malloc and returns its length without the NUL.
int base64Encode(const unsigned char* in, unsigned int inLength, char** out);

} // namespace engine
