// MD5 digests (RFC 1321) over Nettle: the user-key store's verify files and the stage-result check
// value. Not for security; the store's pairs only detect edits and half-written files.
#pragma once

#include <array>
#include <memory>
#include <string>

struct md5_ctx;

class MD5 {
public:
    MD5();
    // The digest of the text's bytes, already finalized.
    explicit MD5(const std::string& text);
    ~MD5();

    MD5(const MD5&) = delete;
    MD5& operator=(const MD5&) = delete;

    // Ignored once finalized.
    void update(const unsigned char* bytes, unsigned length);
    // Computes the digest; a second call does nothing.
    MD5& finalize();
    // 32 lower-case hexadecimal digits; empty until finalized.
    std::string toHexString() const;

private:
    std::unique_ptr<md5_ctx> _context;
    std::array<unsigned char, 16> _digest {};
    bool _finalized = false;
};
