// Fuzz target: the master-data archive file, loaded the way the game loads it (read from the
// resources, unscrambled with this build's key, unzipped, each language's document parsed).
#include "engine/core/CCFileUtils.h"
#include "game/master/MasterArchive.h"
#include "game/master/ServerMasterDataManager.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

namespace {

std::string g_archivePath;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // A resources folder of our own, set before the file utilities first look for one.
    const char* tmp = std::getenv("TMPDIR");
    std::string folder = std::string(tmp && *tmp ? tmp : "/tmp") + "/zq2-fuzz-master-XXXXXX";
    if (!mkdtemp(folder.data())) {
        std::perror("mkdtemp");
        std::abort();
    }
    setenv("ZQ2_RESOURCES", folder.c_str(), 1);
    setenv("ZQ2_HOME", folder.c_str(), 1);
    mkdir((folder + "/masterData").c_str(), 0700);
    g_archivePath = folder + "/" + MasterArchive::kPath;
    (void)engine::FileUtils::getInstance();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FILE* file = std::fopen(g_archivePath.c_str(), "wb");
    if (!file) std::abort();
    std::fwrite(data, 1, size, file);
    std::fclose(file);

    ServerMasterDataManager manager;
    for (int32_t language = 1; language <= 3; ++language) (void)manager.load(language);
    return 0;
}
