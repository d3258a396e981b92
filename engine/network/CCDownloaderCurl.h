#pragma once
// Internal: the downloader's implementation over a libcurl multi handle on one thread of its own.
//
//   main: createPlatformTask -> inbox -> downloader thread: start while fewer than the limit run
//         -> transfer (file tasks write "<path><suffix>") -> finish: check, flush, rename
//         -> Scheduler::performFunctionInMainThread -> main: onTaskProgress / onTaskFinish
//
// Thread note: construction, destruction and createPlatformTask belong to the main thread; the
// transfers belong to the downloader thread; reports reach the front on the main thread only
// while the implementation lives.
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>

#include "engine/network/CCDownloader.h"
#include "engine/network/CCIDownloaderImpl.h"

namespace engine {
class Scheduler;
}

namespace engine::network {

class DownloaderCurl : public IDownloaderImpl {
public:
    explicit DownloaderCurl(const DownloaderHints& hints);
    ~DownloaderCurl() override;

    IDownloadTask* createPlatformTask(std::shared_ptr<const DownloadTask>& task) override;

    struct Transfer;

private:
    void run();
    void post(std::function<void()> fn);
    void reportProgress(Transfer& transfer);
    void finish(Transfer& transfer, int code, int internal, const std::string& text);

    DownloaderHints _hints;
    Scheduler* _scheduler = nullptr;
    // Main thread only: cleared on destruction so reports already posted are dropped.
    std::shared_ptr<bool> _alive;
    void* _multi = nullptr;

    std::mutex _mutex;
    std::deque<std::unique_ptr<Transfer>> _inbox;
    bool _stop = false;
    std::thread _thread;
};

} // namespace engine::network
