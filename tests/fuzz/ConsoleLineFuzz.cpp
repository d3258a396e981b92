// Fuzz target: console lines through the line parser and the command table. A line that parses has
// a non-empty command word and no control bytes; running it (for a client that is not connected,
// with the main-thread work run at once) never crashes.
#include "engine/director/CCDirector.h"
#include "engine/core/CCScheduler.h"
#include "engine/scene/CCConsole.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static engine::Console* console = new engine::Console();
    const std::string line(reinterpret_cast<const char*>(data), size);
    std::string command, args;
    if (!engine::Console::parseLine(line, &command, &args))
        return 0;
    if (command.empty() || line.size() > engine::Console::MAX_LINE) {
        std::fprintf(stderr, "parsed an empty command or an overlong line\n");
        std::abort();
    }
    for (unsigned char c : command + args) {
        if ((c < 0x20 && c != '\t') || c == 0x7f) {
            std::fprintf(stderr, "a control byte passed the parser\n");
            std::abort();
        }
    }
    // Ending the director or the process is not what is being tested.
    if (command == "director" || command == "exit")
        return 0;
    if (const engine::Console::Command* cmd = console->getCommand(command)) {
        cmd->run(*console, 12345, args);
        engine::Director::getInstance()->getScheduler()->update(0);
    }
    return 0;
}
