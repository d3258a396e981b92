// Digest texts.
#include "game/ui/CommonUtil.h"

#include "game/ui/MD5.h"

#include <nettle/sha2.h>

#include <cstdio>

std::string CommonUtil::md5Hex(const std::string& text)
{
    return MD5(text).toHexString();
}

std::string CommonUtil::sha256Hex(const std::string& text)
{
    sha256_ctx context;
    sha256_init(&context);
    sha256_update(&context, text.size(), reinterpret_cast<const std::uint8_t*>(text.data()));
    unsigned char digest[SHA256_DIGEST_SIZE];
    sha256_digest(&context, sizeof(digest), digest);
    char buffer[SHA256_DIGEST_SIZE * 2 + 1];
    for (size_t i = 0; i < sizeof(digest); ++i)
        std::snprintf(buffer + i * 2, 3, "%02x", digest[i]);
    return std::string(buffer, SHA256_DIGEST_SIZE * 2);
}
