// Unpacking a scrambled resource archive into the resource folder, against raw minizip extraction
// of its unscrambled copy into plain files. NOTE: every entry of ours goes through the atomic
// file writer (temporary file, flush to disk, rename), which is most of the difference.
#include "game/app/ResourceArchive.h"
#include "tests/support/TempDir.h"

#include <benchmark/benchmark.h>
#include <minizip/unzip.h>
#include <minizip/zip.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

namespace {

using Steady = std::chrono::steady_clock;

std::string makeArchive(int files, std::size_t bytes)
{
    testsupport::TempDir dir;
    const std::string path = (dir.path() / "a.zip").string();
    zipFile zf = zipOpen64(path.c_str(), APPEND_STATUS_CREATE);
    std::string data(bytes, '\0');
    for (std::size_t i = 0; i < bytes; ++i)
        data[i] = static_cast<char>((i * 31 + i / 7) & 0xFF);
    for (int f = 0; f < files; ++f) {
        const std::string name = "ui/file" + std::to_string(f) + ".bin";
        zip_fileinfo info {};
        zipOpenNewFileInZip64(
            zf, name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED, Z_DEFAULT_COMPRESSION, 0);
        zipWriteInFileInZip(zf, data.data(), static_cast<unsigned>(data.size()));
        zipCloseFileInZip(zf);
    }
    zipClose(zf, nullptr);
    return testsupport::readFile(path);
}

// Extracts every entry of the plain archive file with minizip into plain files (no temporary
// file, no flush to disk).
std::size_t rawExtract(const std::string& path, const std::string& folder)
{
    unzFile zf = unzOpen64(path.c_str());
    std::size_t total = 0;
    std::vector<char> buffer(1 << 16);
    int index = 0;
    for (int rc = unzGoToFirstFile(zf); rc == UNZ_OK; rc = unzGoToNextFile(zf)) {
        unzOpenCurrentFile(zf);
        std::FILE* out = std::fopen((folder + std::to_string(index++)).c_str(), "wb");
        for (int n; (n = unzReadCurrentFile(zf, buffer.data(), static_cast<unsigned>(buffer.size()))) > 0;) {
            total += static_cast<std::size_t>(n);
            std::fwrite(buffer.data(), 1, static_cast<std::size_t>(n), out);
        }
        std::fclose(out);
        unzCloseCurrentFile(zf);
    }
    unzClose(zf);
    return total;
}

void BM_UnpackOverRawMinizipRatio(benchmark::State& state)
{
    const std::string plain = makeArchive(static_cast<int>(state.range(0)), 64 * 1024);
    std::string scrambled = plain;
    ResourceArchive::descramble(scrambled);
    testsupport::TempDir dir;
    const std::string plainPath = (dir.path() / "plain.zip").string();
    testsupport::writeFile(plainPath, plain);
    const std::string folder = (dir.path() / "r").string() + "/";
    const std::string anchorFolder = dir.path().string() + "/raw-";
    Steady::duration unpackTime {}, anchorTime {};
    for (auto _ : state) {
        const auto t0 = Steady::now();
        benchmark::DoNotOptimize(ResourceArchive::unpackBytes(scrambled, folder));
        const auto t1 = Steady::now();
        benchmark::DoNotOptimize(rawExtract(plainPath, anchorFolder));
        const auto t2 = Steady::now();
        unpackTime += t1 - t0;
        anchorTime += t2 - t1;
    }
    if (anchorTime.count() > 0)
        state.counters["ratio"] = static_cast<double>(unpackTime.count()) / static_cast<double>(anchorTime.count());
}
BENCHMARK(BM_UnpackOverRawMinizipRatio)->Arg(32)->Unit(benchmark::kMillisecond);

} // namespace
