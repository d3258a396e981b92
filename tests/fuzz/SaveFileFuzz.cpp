// Fuzz target: the text of the server's save file. Whatever a text gives, saving it and reading
// the save back must give the same database.
#include "game/server/records/PlayerDataFile.h"
#include "game/server/records/ServerPlayerDatabase.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    constexpr std::int64_t kNow = 1'700'000'000;
    ServerPlayerDatabase database;
    database.reset(true);
    std::string reason;
    if (!decodePlayerData(std::string_view(reinterpret_cast<const char*>(data), size), database, reason)) return 0;

    const std::string saved = encodePlayerData(database, kNow);
    ServerPlayerDatabase reread;
    reread.reset(true);
    if (!decodePlayerData(saved, reread, reason) || encodePlayerData(reread, kNow) != saved) {
        std::fprintf(stderr, "a save does not read back (%s):\n%s\n", reason.c_str(), saved.c_str());
        std::abort();
    }
    return 0;
}
