// Fuzz target: replay files (any text); an accepted file is written and read back unchanged.
#include "tools/boardreplay/ReplayFile.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

// Parses the input as a replay, writes the accepted result out, parses that text again and aborts
// if any compared field differs; rejected input ends the run quietly.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    ReplayFile file;
    std::string error;
    if (!parseReplayFile(std::string(reinterpret_cast<const char*>(data), size), file, error))
        return 0;
    ReplayFile again;
    // Equal uses sizes are established here, so the loop below can index both lists with one
    // counter.
    if (!parseReplayFile(writeReplayFile(file), again, error) || again.taps != file.taps || again.lotted != file.lotted
        || again.stageId != file.stageId || again.seed != file.seed || again.uses.size() != file.uses.size())
        std::abort();
    for (std::size_t i = 0; i < file.uses.size(); ++i)
        if (again.uses[i].beforeTap != file.uses[i].beforeTap || again.uses[i].id != file.uses[i].id
            || again.uses[i].count != file.uses[i].count || again.uses[i].steps != file.uses[i].steps)
            std::abort();
    return 0;
}
