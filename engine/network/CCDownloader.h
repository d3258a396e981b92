#pragma once
// engine::network::Downloader: fetches URLs into files or into memory and reports progress,
// success and errors through function objects, always on the main thread.
//
// A file task writes to its storage path plus the hints' suffix (".tmp") and renames that over the
// destination only when the download is complete and its length checked; an interrupted download
// leaves the ".tmp" file behind as the resume file of the next task for the same path.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine::network {

class IDownloaderImpl;

// The platform side of one task.
class IDownloadTask {
public:
    virtual ~IDownloadTask() = default;
};

struct DownloaderHints {
    // Tasks running at once; 0 counts as 1.
    std::uint32_t maxConcurrentTasks = 6;
    // A transfer silent this long fails; 0 means the default of 60 s.
    std::uint32_t timeoutSeconds = 45;
    std::string tempFileSuffix = ".tmp";
};

class DownloadTask {
public:
    static constexpr int ERROR_NO_ERROR = 0;
    static constexpr int ERROR_INVALID_PARAMS = -1;
    static constexpr int ERROR_FILE_OP_FAILED = -2;
    static constexpr int ERROR_IMPL_INTERNAL = -3;

    DownloadTask();
    virtual ~DownloadTask();
    DownloadTask(const DownloadTask&) = delete;
    DownloadTask& operator=(const DownloadTask&) = delete;

    std::string identifier;
    std::string requestURL;
    // Empty for a memory (data) task.
    std::string storagePath;

private:
    friend class Downloader;
    mutable std::unique_ptr<IDownloadTask> _platformTask;
};

class Downloader {
public:
    Downloader();
    explicit Downloader(const DownloaderHints& hints);
    // Stops every transfer at once; no callback comes after this. Running file tasks leave their
    // resume files.
    ~Downloader();
    Downloader(const Downloader&) = delete;
    Downloader& operator=(const Downloader&) = delete;

    std::function<void(const DownloadTask& task, std::vector<unsigned char>& data)> onDataTaskSuccess;
    std::function<void(const DownloadTask& task)> onFileTaskSuccess;
    std::function<void(const DownloadTask& task, std::int64_t bytesReceived, std::int64_t totalBytesReceived,
        std::int64_t totalBytesExpected)>
        onTaskProgress;
    std::function<void(const DownloadTask& task, int errorCode, int errorCodeInternal, const std::string& errorStr)>
        onTaskError;

    std::shared_ptr<const DownloadTask> createDownloadDataTask(
        const std::string& srcUrl, const std::string& identifier = "");
    // A relative storage path lies under the writable folder; a "file://" prefix is dropped.
    std::shared_ptr<const DownloadTask> createDownloadFileTask(
        const std::string& srcUrl, const std::string& storagePath, const std::string& identifier = "");

private:
    std::unique_ptr<IDownloaderImpl> _impl;
};

} // namespace engine::network
