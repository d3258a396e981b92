/*
 * Wraps one Nettle MD5 context: update feeds it bytes, finalize freezes the digest and toHexString
 * prints it. The finalized flag gates all three, so bytes count only before finalize and digits
 * appear only after it.
 */
#include "game/ui/MD5.h"

#include <nettle/md5.h>

#include <cstdio>

MD5::MD5()
    : _context(std::make_unique<md5_ctx>())
{
    md5_init(_context.get());
}

MD5::MD5(const std::string& text)
    : MD5()
{
    // Fed in pieces: update takes a 32-bit length.
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    size_t left = text.size();
    while (left > 0) {
        const unsigned piece = left > 0x40000000u ? 0x40000000u : static_cast<unsigned>(left);
        update(bytes, piece);
        bytes += piece;
        left -= piece;
    }
    finalize();
}

MD5::~MD5() = default;

void MD5::update(const unsigned char* bytes, unsigned length)
{
    if (_finalized || length == 0)
        return;
    md5_update(_context.get(), length, bytes);
}

MD5& MD5::finalize()
{
    // md5_digest also resets the context, so running it again would replace the digest with that
    // of empty input.
    if (!_finalized) {
        md5_digest(_context.get(), _digest.size(), _digest.data());
        _finalized = true;
    }
    return *this;
}

std::string MD5::toHexString() const
{
    if (!_finalized)
        return {};
    // Each call writes two digits and a terminator that the next call overwrites; the last one
    // lands in buffer[32].
    char buffer[33];
    for (size_t i = 0; i < _digest.size(); ++i)
        std::snprintf(buffer + i * 2, 3, "%02x", _digest[i]);
    return std::string(buffer, 32);
}
