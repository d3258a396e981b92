// The master-data archive: a zip of one master-data document per language, every byte XORed
// with a 20-character key that starts over every 20 bytes. The key is a build setting
// (ZQ2_MASTER_ARCHIVE_KEY); the packing tool and the loader take the same default.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

class MasterArchive {
public:
    // Path of the archive below the resources.
    static constexpr const char* kPath = "masterData/mast.saz";
    static constexpr std::size_t kKeyLength = 20;

    // The key this build scrambles and reads archives with.
    static const std::string& defaultKey();
    // A key is 20 ASCII letters and digits.
    static bool isValidKey(const std::string& key);
    // XORs byte i with key[i mod 20], in place; scrambling twice gives the bytes back.
    static void scramble(unsigned char* bytes, std::size_t size, const std::string& key);
    // The archive entry of a language (1 Japanese, 2 English, 3 traditional Chinese); null otherwise.
    static const char* entryName(int32_t language);
};
