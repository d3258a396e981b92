// The master-data archive's key and scramble.
#include "game/master/MasterArchive.h"

#include <cctype>

#ifndef ZQ2_MASTER_ARCHIVE_KEY
#error "ZQ2_MASTER_ARCHIVE_KEY is set by game/master/CMakeLists.txt"
#endif

const std::string& MasterArchive::defaultKey()
{
    // Built on the first call and kept for the rest of the run, so the returned reference does not
    // dangle.
    static const std::string key = ZQ2_MASTER_ARCHIVE_KEY;
    return key;
}

bool MasterArchive::isValidKey(const std::string& key)
{
    if (key.size() != kKeyLength)
        return false;
    for (const char c : key) {
        // The cast matters where char is signed: isalnum on a negative value is undefined.
        if (!std::isalnum(static_cast<unsigned char>(c)))
            return false;
    }
    return true;
}

void MasterArchive::scramble(unsigned char* bytes, std::size_t size, const std::string& key)
{
    // Without this test the modulo below would divide by zero; an empty key leaves the bytes as
    // they are.
    if (key.empty())
        return;
    for (std::size_t i = 0; i < size; ++i)
        bytes[i] ^= static_cast<unsigned char>(key[i % key.size()]);
}

const char* MasterArchive::entryName(int32_t language)
{
    switch (language) {
    case 1:
        return "quroquroMasterJP.json";
    case 2:
        return "quroquroMasterEN.json";
    case 3:
        return "quroquroMasterZHTW.json";
    default:
        return nullptr;
    }
}
