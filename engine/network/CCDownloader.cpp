// engine::network::Downloader: the front that creates tasks and turns the implementation's single
// finish report into a success or an error callback.
#include "engine/network/CCDownloader.h"

#include "engine/network/CCDownloaderCurl.h"

namespace engine::network {

// Creates task objects, hands them to the libcurl implementation and routes its reports to the
// user's callbacks. A task is filled in completely before it is passed on, and the caller gets
// only a const view of it. Parameter errors are reported directly from the create call; everything
// else arrives later through the two handlers installed in the constructor.
DownloadTask::DownloadTask() = default;
DownloadTask::~DownloadTask() = default;

Downloader::Downloader()
    : Downloader(DownloaderHints {})
{
}

Downloader::Downloader(const DownloaderHints& hints)
    : _impl(std::make_unique<DownloaderCurl>(hints))
{
    // The handlers look up the user's callbacks at each call, so these may be set or replaced
    // after construction. The raw this is valid because the implementation is owned by this
    // object.
    _impl->onTaskProgress
        = [this](const DownloadTask& task, std::int64_t bytesReceived, std::int64_t totalBytesReceived,
              std::int64_t totalBytesExpected, IDownloaderImpl::TransferDataToBuffer&) {
              if (onTaskProgress)
                  onTaskProgress(task, bytesReceived, totalBytesReceived, totalBytesExpected);
          };
    _impl->onTaskFinish = [this](const DownloadTask& task, int errorCode, int errorCodeInternal,
                              const std::string& errorStr, std::vector<unsigned char>& data) {
        // A non-zero code goes to the error callback whatever the task's kind; on success, an
        // empty storage path marks a data task.
        if (errorCode != DownloadTask::ERROR_NO_ERROR) {
            if (onTaskError)
                onTaskError(task, errorCode, errorCodeInternal, errorStr);
        } else if (!task.storagePath.empty()) {
            if (onFileTaskSuccess)
                onFileTaskSuccess(task);
        } else if (onDataTaskSuccess) {
            // Passed by non-const reference, so the callback may move the bytes out instead of
            // copying them.
            onDataTaskSuccess(task, data);
        }
    };
}

Downloader::~Downloader()
{
    // The implementation goes first, while the callbacks its handlers refer to still exist.
    _impl.reset();
}

std::shared_ptr<const DownloadTask> Downloader::createDownloadDataTask(
    const std::string& srcUrl, const std::string& identifier)
{
    auto task = std::make_shared<DownloadTask>();
    task->requestURL = srcUrl;
    task->identifier = identifier;
    std::shared_ptr<const DownloadTask> shared = task;
    if (srcUrl.empty()) {
        // Runs before this function returns, so the caller sees the error callback before it
        // receives the null pointer.
        if (onTaskError)
            onTaskError(*task, DownloadTask::ERROR_INVALID_PARAMS, 0, "URL or is empty.");
        return nullptr;
    }
    // The returned raw pointer is owned from here on. The implementation keeps its own shared
    // reference to the task, so dropping the returned handle does not cancel the download.
    task->_platformTask.reset(_impl->createPlatformTask(shared));
    return shared;
}

std::shared_ptr<const DownloadTask> Downloader::createDownloadFileTask(
    const std::string& srcUrl, const std::string& storagePath, const std::string& identifier)
{
    auto task = std::make_shared<DownloadTask>();
    task->requestURL = srcUrl;
    task->storagePath = storagePath;
    task->identifier = identifier;
    std::shared_ptr<const DownloadTask> shared = task;
    // Both are required: with an empty path the implementation would treat this as a data task.
    if (srcUrl.empty() || storagePath.empty()) {
        if (onTaskError)
            onTaskError(*task, DownloadTask::ERROR_INVALID_PARAMS, 0, "URL or storage path is empty.");
        return nullptr;
    }
    task->_platformTask.reset(_impl->createPlatformTask(shared));
    return shared;
}

} // namespace engine::network
