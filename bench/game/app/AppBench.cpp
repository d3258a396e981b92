// The cloud backup of a large save against a raw copy plus fsync of the same bytes, and 1,000
// sound effects through the sound manager against 1,000 raw AudioEngine::play2d of the same file.
// Each "ratio" counter is the app shell's time over its anchor's, both measured in one run.
#include "engine/audio/AudioEngine.h"
#include "engine/core/CCFileUtils.h"
#include "engine/core/CCFileUtilsLinux.h"
#include "engine/core/CCScheduler.h"
#include "game/app/AudioManager.h"
#include "game/app/CommonPlatform.h"
#include "game/app/ICloudDataManager.h"
#include "game/app/LinuxPlatformBackend.h"
#include "tests/support/AudioFixtures.h"
#include "tests/support/TempDir.h"

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>

namespace {

using Steady = std::chrono::steady_clock;
namespace fs = std::filesystem;

// A save of the given size that backups copy.
class FileSaveHost : public PlayerSaveHost {
public:
    explicit FileSaveHost(std::string path)
        : _path(std::move(path))
    {
    }
    std::string saveFilePath() override { return _path; }
    // Accepts whatever path it is asked about, so this host adds no checking work of its own to
    // the measured backup.
    bool checkSaveFile(const std::string&) override { return true; }
    bool reloadSave() override { return true; }
    // Fixed zeros for the date and the stage keep the host's answers the same on each pass.
    std::int64_t iCloudSaveDateMilliseconds() override { return 0; }
    std::int32_t clearedStageId() override { return 0; }

private:
    std::string _path;
};

// The anchor: the bytes read, written to a new file and flushed to the disk.
bool copyAndSync(const std::string& from, const std::string& to)
{
    std::ifstream in(from, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), {});
    // Truncates an existing file, so each pass rewrites the same anchor file from length zero.
    const int fd = ::open(to.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0)
        return false;
    // A short write counts as failure and skips the fsync. The result is kept in a variable so
    // that the descriptor is closed on either outcome.
    const bool ok = ::write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size()) && ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

void BM_BackupOverCopyAndSyncRatio(benchmark::State& state)
{
    testsupport::TempDir root;
    const std::string home = root.str() + "home/";
    // The folders given to the backend lie under the temporary directory, apart from the user's
    // own.
    CommonPlatform::setBackend(std::make_shared<LinuxPlatformBackend>(
        LinuxPlatformBackend::Folders { home, root.str() + "cache/", root.str() + "tmp/", root.str() + "pictures/" }));
    const std::string save = root.str() + "playerData.sDat";
    {
        // The inner block closes the stream, which flushes its buffer before a backup reads the
        // file.
        std::ofstream out(save, std::ios::binary);
        std::string chunk(4096, '\0');
        // The cast keeps the low byte: index 1 gives 131 and index 2 gives 262 - 256 = 6. As 131
        // is odd, each run of 256 bytes holds every byte value once.
        for (std::size_t i = 0; i < chunk.size(); ++i)
            chunk[i] = static_cast<char>(i * 131);
        // Writes whole chunks until the size is reached: 4 << 20 bytes take 1,024 chunks of 4,096.
        // A size that is no multiple of the chunk would be rounded up.
        for (std::int64_t written = 0; written < state.range(0); written += static_cast<std::int64_t>(chunk.size()))
            out << chunk;
    }
    ICloudDataManager* manager = ICloudDataManager::getInstance();
    manager->setSaveHost(std::make_shared<FileSaveHost>(save));
    Steady::duration backupTime {}, anchorTime {};
    // Goes up by one per pass, so no two backups are given the same values.
    std::int64_t n = 1;
    for (auto _ : state) {
        const auto t0 = Steady::now();
        manager->backup({ n, 1, "bench" });
        const auto t1 = Steady::now();
        if (!copyAndSync(save, root.str() + "anchor.dat"))
            state.SkipWithError("the anchor copy failed");
        const auto t2 = Steady::now();
        backupTime += t1 - t0;
        anchorTime += t2 - t1;
        ++n;
    }
    if (anchorTime.count() > 0)
        state.counters["ratio"] = static_cast<double>(backupTime.count()) / static_cast<double>(anchorTime.count());
    state.SetBytesProcessed(state.iterations() * state.range(0));
    // The manager and the platform backend outlive this function, while the save and its folders
    // vanish with the temporary directory. Both registrations are therefore dropped here.
    manager->setSaveHost(nullptr);
    CommonPlatform::setBackend(nullptr);
}
BENCHMARK(BM_BackupOverCopyAndSyncRatio)->Arg(4 << 20)->Unit(benchmark::kMillisecond);

void BM_PlaySeOverPlay2dRatio(benchmark::State& state)
{
    using engine::experimental::AudioEngine;
    testsupport::TempDir root;
    fs::create_directories(root.path() / "sound/se");
    const fs::path file = root.path() / "sound/se/01_tap.m4a";
    // Without an encoder the benchmark is skipped before the resource directory is touched, so
    // there is nothing to restore on this early return.
    if (!testsupport::writeAudioFile(file, testsupport::AudioContainer::M4A, 22050, 1, 2205)) {
        state.SkipWithError("no AAC encoder");
        return;
    }
    auto* files = dynamic_cast<engine::FileUtilsLinux*>(engine::FileUtils::getInstance());
    // Remembered because the file utilities are shared by the process; the last line puts it back.
    const std::string oldResources = files->getResourceDirectory();
    files->setResourceDirectory(root.path().string());
    engine::Scheduler* scheduler = new engine::Scheduler();
    {
        // The manager is given the scheduler, so it lives in an inner block that ends before the
        // scheduler is released.
        AudioManager manager(std::make_shared<EngineAudioOutput>(), scheduler);
        // Looked up after the resource directory was switched. The anchor plays this path
        // directly, while the manager starts from the number 1.
        const std::string path = AudioManager::getSeFilePath(1);
        Steady::duration managerTime {}, anchorTime {};
        for (auto _ : state) {
            const auto t0 = Steady::now();
            for (int i = 0; i < 1000; ++i)
                benchmark::DoNotOptimize(manager.playSe(1));
            // Stopping counts towards the manager's time, as the anchor's own stop does below. It
            // also keeps this half's sounds from running on into the other half.
            manager.stopAll();
            const auto t1 = Steady::now();
            for (int i = 0; i < 1000; ++i)
                benchmark::DoNotOptimize(AudioEngine::play2d(path, false, 1.0f));
            AudioEngine::stopAll();
            const auto t2 = Steady::now();
            managerTime += t1 - t0;
            anchorTime += t2 - t1;
        }
        if (anchorTime.count() > 0)
            state.counters["ratio"]
                = static_cast<double>(managerTime.count()) / static_cast<double>(anchorTime.count());
        // Counts 1,000 effects per pass, though both halves together start 2,000.
        state.SetItemsProcessed(state.iterations() * 1000);
        manager.shutdown();
    }
    scheduler->release();
    files->setResourceDirectory(oldResources);
}
BENCHMARK(BM_PlaySeOverPlay2dRatio)->Unit(benchmark::kMillisecond);

} // namespace
