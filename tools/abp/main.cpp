// abptool: the animation project writer and inspector.
//
//   abptool write DESC.json OUT.abp          write a project (shapes as PNGs beside OUT.abp)
//   abptool dump FILE.abp [--layout]         print the canonical description, or the record layout
//   abptool render FILE.abp PACK/ANIME [--frame N] [--out F.png] [--press PART]
//                                            draw one frame headless (PART pressed as a button)
//
// The output file is replaced only when written whole.
#include "engine/core/CCAtomicFile.h"
#include "tools/abp/AbpRender.h"
#include "tools/abp/AbpTool.h"
#include "tools/ToolFiles.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using tools::readFile;

// Returns 2 so that a script can tell a wrong command line from a failed job, for which fail()
// returns 1.
int usage()
{
    std::fprintf(stderr,
        "usage: abptool write DESC.json OUT.abp\n"
        "       abptool dump FILE.abp [--layout]\n"
        "       abptool render FILE.abp PACK/ANIME [--frame N] [--out F.png] [--press PART]\n");
    return 2;
}

// Reports on stderr, which keeps stdout free for the text that dump prints. The returned 1 is
// meant to be handed straight back from main.
int fail(const std::string& message)
{
    std::fprintf(stderr, "abptool: %s\n", message.c_str());
    return 1;
}

} // namespace

int main(int argc, char** argv)
{
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty())
        return usage();
    const std::string& command = args[0];
    // Each command also checks its argument count, so a known command with too few or too many
    // arguments falls through to the usage text at the end.
    if (command == "write" && args.size() == 3) {
        std::string json;
        if (!readFile(args[1], json))
            return fail("cannot read " + args[1]);
        abptool::WriteOptions options;
        // Relative paths are taken from the folder of the output, not of the description: with
        // OUT.abp given as build/ui/a.abp, the base is build/ui.
        options.baseDir = std::filesystem::path(args[2]).parent_path().string();
        std::vector<std::uint8_t> bytes;
        std::string error;
        if (!abptool::writeProject(json, options, bytes, error))
            return fail(args[1] + ": " + error);
        if (!engine::AtomicFile::write(args[2], bytes.data(), bytes.size()))
            return fail("cannot write " + args[2]);
        return 0;
    }
    if (command == "dump" && (args.size() == 2 || (args.size() == 3 && args[2] == "--layout"))) {
        std::string raw;
        if (!readFile(args[1], raw))
            return fail("cannot read " + args[1]);
        const std::vector<std::uint8_t> bytes(raw.begin(), raw.end());
        std::string text, error;
        // The test above lets a third argument through only when it is --layout, so the count
        // alone picks the report.
        const bool ok = args.size() == 3 ? abptool::describeLayout(bytes, text, error)
                                         : abptool::describeProject(bytes, text, error);
        if (!ok)
            return fail(args[1] + ": " + error);
        // Written by length and with no newline added, so stdout gets exactly the bytes of the
        // report.
        std::fwrite(text.data(), 1, text.size(), stdout);
        return 0;
    }
    // The command, file and animation make three arguments and each option adds a pair, so a valid
    // count is odd. Six arguments, for example, mean an option without its value.
    if (command == "render" && args.size() >= 3 && args.size() % 2 == 1) {
        long frame = 0;
        std::string out = "render.png", press;
        for (std::size_t i = 3; i + 1 < args.size(); i += 2) {
            if (args[i] == "--frame") {
                char* end = nullptr;
                frame = std::strtol(args[i + 1].c_str(), &end, 10);
                // Anything left after the digits is refused: "12x" stops at the x and shows the
                // usage instead of drawing frame 12.
                if (end == nullptr || *end != 0)
                    return usage();
            } else if (args[i] == "--out") {
                out = args[i + 1];
            } else if (args[i] == "--press") {
                press = args[i + 1];
            } else {
                // An unknown option ends the run before anything is drawn. A repeated option is
                // accepted and its last value wins.
                return usage();
            }
        }
        std::string error;
        if (!abptool::renderFrame(args[1], args[2], static_cast<int>(frame), out, error, press))
            return fail(error);
        return 0;
    }
    return usage();
}
