#pragma once
// engine::network::IDownloaderImpl: what the downloader's front asks of a platform implementation.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine::network {

class DownloadTask;
class IDownloadTask;

class IDownloaderImpl {
public:
    virtual ~IDownloaderImpl() = default;

    // Copies held bytes into a buffer: (buffer, length) -> bytes copied.
    using TransferDataToBuffer = std::function<std::int64_t(void* buffer, std::int64_t length)>;

    std::function<void(const DownloadTask& task, std::int64_t bytesReceived, std::int64_t totalBytesReceived,
        std::int64_t totalBytesExpected, TransferDataToBuffer& transferDataToBuffer)>
        onTaskProgress;
    std::function<void(const DownloadTask& task, int errorCode, int errorCodeInternal, const std::string& errorStr,
        std::vector<unsigned char>& data)>
        onTaskFinish;

    // Starts the task, or queues it behind the running ones.
    virtual IDownloadTask* createPlatformTask(std::shared_ptr<const DownloadTask>& task) = 0;
};

} // namespace engine::network
