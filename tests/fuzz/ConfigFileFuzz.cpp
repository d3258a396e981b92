// Fuzz target: "config.dat" as found on the device, loaded into the settings; volumes always
// end up inside 0..1.
#include "engine/core/CCFileUtils.h"
#include "game/app/ConfigData.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const std::string home = [] {
        const char* base = std::getenv("TMPDIR");
        std::string folder = std::string(base && *base ? base : "/tmp") + "/zq2-fuzz-config-XXXXXX";
        const char* made = ::mkdtemp(folder.data());
        setenv("ZQ2_HOME", made ? made : folder.c_str(), 1);
        return engine::FileUtils::getInstance()->getWritablePath();
    }();
    std::ofstream(ConfigData::path(), std::ios::binary).write(reinterpret_cast<const char*>(data), size);
    ConfigData* config = ConfigData::getInstance();
    config->setDefaults();
    config->load();
    const float bgm = config->getVolumeBgm();
    const float se = config->getVolumeSe();
    if (!(bgm >= 0.0f && bgm <= 1.0f) || !(se >= 0.0f && se <= 1.0f))
        __builtin_trap();
    // An unreadable file was moved aside; nothing may pile up between runs.
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(home, error))
        std::filesystem::remove_all(entry.path(), error);
    return 0;
}
