// Fuzz target: the lines of a downloaded resource version list, read into the client's resource
// list and then asked for the download list.
#include "game/api/ClientState.h"
#include "game/api/GameInfo.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> lines;
    std::string::size_type start = 0;
    while (start <= text.size()) {
        const auto end = text.find('\n', start);
        lines.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    ClientState state;
    ScopedClientState registration(&state);
    GameInfo& game = *state.getGameInfo();
    game.addResourceMastFromList(lines);
    std::vector<const ResourceMast*> installed;
    for (const auto& record : game.getResourceList()) {
        if (record->clientRev > 1205 || record->osCode > 1)
            __builtin_trap();
        if (installed.size() < 3)
            installed.push_back(record.get());
    }
    (void)game.getDownloadList(installed);
    return 0;
}
