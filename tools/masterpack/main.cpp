// masterpack: the master-data archive tool.
//
//   masterpack pack OUT.saz ENTRY=FILE... [--key KEY]   zip and scramble the documents
//   masterpack unpack IN.saz OUTDIR [--key KEY]          unscramble and write every entry
//   masterpack synth OUT.json STAGES                     write a synthesised document
//
// KEY defaults to this build's archive key. Every document is checked to load as master
// data before it is packed; files are replaced only when written whole.
#include "engine/core/CCAtomicFile.h"
#include "game/master/MasterArchive.h"
#include "tools/masterpack/MasterPack.h"
#include "tools/masterpack/MasterSynth.h"
#include "tools/ToolFiles.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using tools::readFile;

int usage()
{
    std::fprintf(stderr,
        "usage: masterpack pack OUT.saz ENTRY=FILE... [--key KEY]\n"
        "       masterpack unpack IN.saz OUTDIR [--key KEY]\n"
        "       masterpack synth OUT.json STAGES\n");
    return 2;
}

int fail(const std::string& message)
{
    std::fprintf(stderr, "masterpack: %s\n", message.c_str());
    return 1;
}

// An entry name is written as a file of that name: a plain name, nothing that leaves the folder.
bool isPlainName(const std::string& name)
{
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos
        && name.find('\\') == std::string::npos;
}

int runPack(const std::string& out, const std::vector<std::string>& entryArgs, const std::string& key)
{
    masterpack::Entries entries;
    for (const std::string& entryArg : entryArgs) {
        const auto eq = entryArg.find('=');
        if (eq == std::string::npos)
            return usage();
        const std::string name = entryArg.substr(0, eq);
        const std::string path = entryArg.substr(eq + 1);
        if (!isPlainName(name))
            return fail("entry name '" + name + "' is not a plain file name");
        if (!readFile(path, entries[name]))
            return fail("cannot read " + path);
    }
    std::string archive;
    std::string error;
    if (!masterpack::pack(entries, key, archive, error))
        return fail(error);
    if (!engine::AtomicFile::write(out, archive))
        return fail("cannot write " + out);
    return 0;
}

int runUnpack(const std::string& in, const std::string& outDir, const std::string& key)
{
    std::string archive;
    if (!readFile(in, archive))
        return fail("cannot read " + in);
    masterpack::Entries entries;
    std::string error;
    if (!masterpack::unpack(archive, key, entries, error))
        return fail(error);
    std::error_code ec;
    std::filesystem::create_directories(outDir, ec);
    for (const auto& [name, text] : entries) {
        if (!isPlainName(name))
            return fail("entry name '" + name + "' is not a plain file name; nothing written for it");
        if (!engine::AtomicFile::write((std::filesystem::path(outDir) / name).string(), text))
            return fail("cannot write " + name);
        std::printf("%s (%zu bytes)\n", name.c_str(), text.size());
    }
    return 0;
}

int runSynth(const std::string& out, const std::string& count)
{
    char* end = nullptr;
    const long stages = std::strtol(count.c_str(), &end, 10);
    if (end == count.c_str() || *end != '\0' || stages < 1 || stages > 1000000)
        return fail("STAGES must be a number from 1 to 1000000");
    if (!engine::AtomicFile::write(out, masterpack::synthesiseDocument(static_cast<int>(stages))))
        return fail("cannot write " + out);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string key = MasterArchive::defaultKey();
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--key") {
            if (i + 1 >= args.size())
                return usage();
            key = args[i + 1];
            args.erase(args.begin() + static_cast<long>(i), args.begin() + static_cast<long>(i) + 2);
            break;
        }
    }
    if (args.size() < 2)
        return usage();
    const std::string& command = args[0];
    if (command == "pack" && args.size() >= 3)
        return runPack(args[1], std::vector<std::string>(args.begin() + 2, args.end()), key);
    if (command == "unpack" && args.size() == 3)
        return runUnpack(args[1], args[2], key);
    if (command == "synth" && args.size() == 3)
        return runSynth(args[1], args[2]);
    return usage();
}
