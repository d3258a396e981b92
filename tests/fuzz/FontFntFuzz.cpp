// Fuzz target: bitmap-font descriptions (text and binary .fnt), read from a file the way a label
// opens them; every character and kerning read is looked at.
#include "engine/core/CCFileUtils.h"
#include "engine/text/CCFontFNT.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <unistd.h>

namespace {

std::string g_path;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    const char* tmp = std::getenv("TMPDIR");
    std::string folder = std::string(tmp && *tmp ? tmp : "/tmp") + "/zq2-fuzz-fnt-XXXXXX";
    if (!mkdtemp(folder.data())) {
        std::perror("mkdtemp");
        std::abort();
    }
    setenv("ZQ2_HOME", folder.c_str(), 1);
    g_path = folder + "/font.fnt";
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FILE* file = std::fopen(g_path.c_str(), "wb");
    if (!file) std::abort();
    std::fwrite(data, 1, size, file);
    std::fclose(file);

    auto* configuration = new engine::BMFontConfiguration();
    if (configuration->initWithFNTfile(g_path)) {
        float sum = 0;
        for (unsigned int id : *configuration->getCharacterSet()) {
            auto it = configuration->getFontDefDictionary().find(id);
            if (it != configuration->getFontDefDictionary().end())
                sum += it->second.rect.size.width + static_cast<float>(it->second.xAdvance);
        }
        for (const auto& [pair, amount] : configuration->getKerningDictionary()) sum += static_cast<float>(amount);
        (void)configuration->description();
        if (sum == 0.5f) configuration->retain();  // keeps the reads from being optimised away
    }
    configuration->release();
    return 0;
}
