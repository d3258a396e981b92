// The downloader over a libcurl multi handle: one thread runs every transfer, file tasks go
// through their ".tmp" file, and every report is handed to the main thread.
#include "engine/network/CCDownloaderCurl.h"

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <system_error>

#include "engine/director/CCDirector.h"
#include "engine/core/CCFileUtils.h"
#include "engine/core/CCScheduler.h"
#include "engine/core/CCStringUtils.h"
#include "engine/network/CCDownloadResume.h"
#include "engine/network/CurlSupport.h"

namespace engine::network {

namespace {

// Runs all transfers on one worker thread with a libcurl multi handle. New transfers enter through
// an inbox guarded by a mutex, wait for a free slot, and pass through start, the libcurl callbacks
// and complete. The first body bytes, or completion when there are none, trigger the decision to
// resume, start afresh, buffer in memory or discard. Reports are posted to the main thread and
// dropped if the downloader has been destroyed by then. Interrupted file transfers close their
// temporary file and add a resume trailer where the server's answer allows it.
constexpr std::uint32_t DEFAULT_TIMEOUT = 60;

// Holds nothing: a transfer's state lives in Transfer, so destroying this handle does not stop the
// download.
class DownloadTaskCurl : public IDownloadTask { };

std::string resolveStoragePath(std::string path)
{
    constexpr std::string_view fileScheme = "file://";
    if (path.compare(0, fileScheme.size(), fileScheme) == 0)
        path.erase(0, fileScheme.size());
    if (!path.empty() && path.front() != '/')
        path = FileUtils::getInstance()->getWritablePath() + path;
    return path;
}

// "bytes 100-199/200" -> start 100, total 200 (-1 when "*").
bool parseContentRange(const std::string& value, std::int64_t* start, std::int64_t* total)
{
    long long first = 0;
    long long last = 0;
    // Read as text because the total may be "*"; the width of 31 leaves room for the terminator.
    char whole[32] = {};
    if (std::sscanf(value.c_str(), "bytes %lld-%lld/%31s", &first, &last, whole) != 3)
        return false;
    *start = first;
    *total = std::strcmp(whole, "*") == 0 ? -1 : std::atoll(whole);
    return true;
}

} // namespace

// The state of one attempt at a download. Once taken from the inbox it is used only by the worker
// thread; the progressPending flag is shared with the main thread, which is why it is atomic and
// held by its own shared pointer.
struct DownloaderCurl::Transfer {
    std::shared_ptr<const DownloadTask> task;
    bool isFile = false;
    std::string destPath;
    std::string tmpPath;

    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    char error[CURL_ERROR_SIZE] = {};

    // What the temporary file's trailer said. It matters only when resuming is set, meaning a
    // Range request was sent.
    resume::ResumeInfo saved;
    bool resuming = false;

    // Headers of the latest response.
    std::string etag;
    std::string lastModified;
    std::string contentRange;

    // Makes decide run once per attempt, from the first body bytes or, for an empty body, from
    // complete.
    bool decided = false;
    long status = 0;
    bool discard = false;
    bool restart = false;
    bool fileError = false;
    // Stored at the moment of failure, since later library calls may overwrite errno.
    int fileErrno = 0;
    std::FILE* file = nullptr;
    std::string validator;
    // Bytes kept from earlier attempts; received counts only this one, so offset + received is the
    // amount of data in the file.
    std::int64_t offset = 0;
    std::int64_t received = 0;
    // Full size of the content, including the resumed part; -1 means unknown and turns the final
    // length check off.
    std::int64_t expected = -1;
    std::int64_t sinceReport = 0;
    // Set while a progress report waits for the main thread; bytes meanwhile join the next one.
    std::shared_ptr<std::atomic<bool>> progressPending = std::make_shared<std::atomic<bool>>(false);
    std::vector<unsigned char> data;
    DownloaderCurl* owner = nullptr;

    // The easy handle is cleaned up before the header list, which it may still point to. It must
    // already have been removed from the multi handle.
    ~Transfer()
    {
        if (file != nullptr)
            std::fclose(file);
        if (easy != nullptr)
            curl_easy_cleanup(easy);
        curl_slist_free_all(headers);
    }

    // Called once the final response's headers are in: where the body goes.
    bool decide()
    {
        decided = true;
        curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
        // An error page must reach neither the file nor the buffer. Returning true lets the
        // transfer run to its end, and complete then reports the status.
        if (status >= 400) {
            discard = true;
            return true;
        }
        // A weak ETag (prefix W/) does not promise identical bytes, so the date takes its place.
        // This may leave the validator empty, and then nothing is kept for resuming.
        validator = !etag.empty() && etag.compare(0, 2, "W/") != 0 ? etag : lastModified;
        curl_off_t length = -1;
        curl_easy_getinfo(easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
        if (!isFile) {
            expected = length;
            return true;
        }
        if (resuming && status == 206) {
            std::int64_t start = -1;
            std::int64_t total = -1;
            // NOTE: partial data is kept only when the server confirms it is the same content.
            if (!parseContentRange(contentRange, &start, &total) || validator != saved.validator
                || start != static_cast<std::int64_t>(saved.bytes)) {
                // Returning false makes onData abort the transfer; complete sees the flag and
                // queues a fresh attempt.
                restart = true;
                return false;
            }
            // The trailer has to go before the file is opened for appending, or the new bytes
            // would land behind it.
            if (!resume::stripTrailer(tmpPath, saved))
                return openFailed();
            file = std::fopen(tmpPath.c_str(), "ab");
            if (file == nullptr)
                return openFailed();
            offset = start;
            // The content length of a 206 answer covers only the remainder: with 1000 bytes kept
            // and 500 to come, the full size is 1500.
            expected = total >= 0 ? total : (length >= 0 ? offset + length : -1);
            return true;
        }
        // The error can be ignored because a missing folder makes the fopen below fail, and that
        // is reported.
        std::error_code ignored;
        std::filesystem::create_directories(std::filesystem::path(tmpPath).parent_path(), ignored);
        // Truncates old partial data and its trailer. This is also the path when a resume request
        // is answered with the whole content instead of a 206.
        file = std::fopen(tmpPath.c_str(), "wb");
        if (file == nullptr)
            return openFailed();
        offset = 0;
        expected = length;
        return true;
    }

    // Always returns false, so decide can pass the result straight on to stop the transfer.
    bool openFailed()
    {
        fileError = true;
        fileErrno = errno;
        return false;
    }

    // Leaves what arrived as a resume file when the server gave a validator; else removes it.
    void keepForResume()
    {
        if (file == nullptr)
            return;
        // Closing writes out the buffered data, so the trailer really ends up last in the file.
        std::fclose(file);
        file = nullptr;
        // Counts the earlier part too: 1000 bytes kept and 500 new ones are recorded as 1500.
        resume::ResumeInfo info { task->requestURL, validator, static_cast<std::uint64_t>(offset + received) };
        // A file without a usable trailer cannot be resumed, so it is deleted rather than left
        // behind.
        if (info.bytes == 0 || validator.empty() || !resume::appendTrailer(tmpPath, info))
            std::remove(tmpPath.c_str());
    }

    static std::size_t onHeader(char* buffer, std::size_t size, std::size_t count, void* user)
    {
        auto* self = static_cast<Transfer*>(user);
        const std::string_view line(buffer, size * count);
        // A status line begins a new response, for example after a redirect. Clearing here keeps
        // headers of an earlier response from being taken for those of the final one.
        if (line.substr(0, 5) == "HTTP/") {
            self->etag.clear();
            self->lastModified.clear();
            self->contentRange.clear();
            return size * count;
        }
        const std::string name = curlsupport::headerName(line);
        if (name == "etag")
            self->etag = curlsupport::headerValue(line);
        if (name == "last-modified")
            self->lastModified = curlsupport::headerValue(line);
        if (name == "content-range")
            self->contentRange = curlsupport::headerValue(line);
        return size * count;
    }

    static std::size_t onData(char* buffer, std::size_t size, std::size_t count, void* user)
    {
        auto* self = static_cast<Transfer*>(user);
        const std::size_t bytes = size * count;
        // Returning fewer bytes than offered makes libcurl fail the transfer with a write error;
        // the restart and fileError flags tell complete the real reason.
        if (!self->decided && !self->decide())
            return 0;
        // The bytes are claimed as handled, but not counted or reported as progress.
        if (self->discard)
            return bytes;
        if (self->file != nullptr) {
            if (std::fwrite(buffer, 1, bytes, self->file) != bytes) {
                self->fileError = true;
                self->fileErrno = errno;
                return 0;
            }
        } else {
            self->data.insert(self->data.end(), buffer, buffer + bytes);
        }
        self->received += static_cast<std::int64_t>(bytes);
        self->sinceReport += static_cast<std::int64_t>(bytes);
        // exchange returns the previous value, so a report is posted only if none is waiting. This
        // keeps a fast download from flooding the main thread.
        if (!self->progressPending->exchange(true))
            self->owner->reportProgress(*self);
        return bytes;
    }
};

DownloaderCurl::DownloaderCurl(const DownloaderHints& hints)
    : _hints(hints)
    , _alive(std::make_shared<bool>(true))
{
    curlsupport::ensureGlobalInit();
    if (_hints.maxConcurrentTasks == 0)
        _hints.maxConcurrentTasks = 1;
    if (_hints.timeoutSeconds == 0)
        _hints.timeoutSeconds = DEFAULT_TIMEOUT;
    // The suffix also keeps the download away from the destination until it is complete.
    if (_hints.tempFileSuffix.empty())
        _hints.tempFileSuffix = ".tmp";
    _scheduler = Director::getInstance()->getScheduler();
    _multi = curl_multi_init();
    // Started last, because run reads the hints, the multi handle and the other members set above.
    _thread = std::thread(&DownloaderCurl::run, this);
}

// Must run on the thread that executes the posted functions, because the alive flag is a plain
// bool that they read. Once it is cleared, reports still queued do nothing.
DownloaderCurl::~DownloaderCurl()
{
    *_alive = false;
    {
        std::lock_guard<std::mutex> lock(_mutex);
        _stop = true;
    }
    // Interrupts a poll that could otherwise delay the join by up to a second.
    curl_multi_wakeup(static_cast<CURLM*>(_multi));
    _thread.join();
    // Only after the join, since the worker uses the multi handle until it ends.
    curl_multi_cleanup(static_cast<CURLM*>(_multi));
}

IDownloadTask* DownloaderCurl::createPlatformTask(std::shared_ptr<const DownloadTask>& task)
{
    auto transfer = std::make_unique<Transfer>();
    transfer->task = task;
    transfer->owner = this;
    transfer->isFile = !task->storagePath.empty();
    if (transfer->isFile) {
        transfer->destPath = resolveStoragePath(task->storagePath);
        transfer->tmpPath = transfer->destPath + _hints.tempFileSuffix;
    }
    {
        std::lock_guard<std::mutex> lock(_mutex);
        // From here on the transfer belongs to the worker and must not be touched by this thread.
        _inbox.push_back(std::move(transfer));
    }
    curl_multi_wakeup(static_cast<CURLM*>(_multi));
    return new DownloadTaskCurl();
}

// The function object holds its own reference to the alive flag, so the check still works after
// the downloader is gone, when this must not be used.
void DownloaderCurl::post(std::function<void()> fn)
{
    std::shared_ptr<bool> alive = _alive;
    _scheduler->performFunctionInMainThread([alive, fn = std::move(fn)] {
        if (*alive)
            fn();
    });
}

void DownloaderCurl::reportProgress(Transfer& transfer)
{
    if (transfer.sinceReport == 0)
        return;
    // Values are copied because the transfer may be destroyed before the main thread runs the
    // report.
    const std::int64_t step = transfer.sinceReport;
    const std::int64_t total = transfer.offset + transfer.received;
    const std::int64_t expected = transfer.expected;
    const bool isFile = transfer.isFile;
    transfer.sinceReport = 0;
    // Needed for the call from complete, which has not claimed the flag through exchange.
    transfer.progressPending->store(true);
    post([this, task = transfer.task, step, total, expected, isFile, pending = transfer.progressPending] {
        // Cleared before the callback, so bytes arriving while it runs can already queue the next
        // report.
        pending->store(false);
        if (!onTaskProgress)
            return;
        TransferDataToBuffer none;
        // A memory task holds every byte until it completes, so held and total agree.
        onTaskProgress(*task, isFile ? step : total, total, expected, none);
    });
}

void DownloaderCurl::finish(Transfer& transfer, int code, int internal, const std::string& text)
{
    // Moves the data out of the transfer, which leaves its buffer empty. The lambda is mutable
    // because the callback takes the data by non-const reference.
    post([this, task = transfer.task, code, internal, text, data = std::move(transfer.data)]() mutable {
        if (onTaskFinish)
            onTaskFinish(*task, code, internal, text, data);
    });
}

void DownloaderCurl::run()
{
    auto* multi = static_cast<CURLM*>(_multi);
    // Both containers are local to the worker, so only the inbox needs the lock. Running transfers
    // are keyed by easy handle, which is how libcurl names a finished one.
    std::deque<std::unique_ptr<Transfer>> waiting;
    std::map<CURL*, std::unique_ptr<Transfer>> running;
    const long timeout = static_cast<long>(_hints.timeoutSeconds);

    auto start = [&](std::unique_ptr<Transfer> t) {
        t->easy = curl_easy_init();
        CURL* easy = t->easy;
        curlsupport::setCommonOptions(easy);
        curl_easy_setopt(easy, CURLOPT_URL, t->task->requestURL.c_str());
        curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, t->error);
        curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT, timeout);
        // Fails a transfer that stays below one byte per second for the timeout. There is no limit
        // on total time here, so a large but steady download may take as long as it needs.
        curl_easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, 1L);
        curl_easy_setopt(easy, CURLOPT_LOW_SPEED_TIME, timeout);
        curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &Transfer::onHeader);
        curl_easy_setopt(easy, CURLOPT_HEADERDATA, t.get());
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Transfer::onData);
        curl_easy_setopt(easy, CURLOPT_WRITEDATA, t.get());
        // Resumes only with a sound trailer recorded for the same URL; otherwise the whole content
        // is requested.
        if (t->isFile && resume::readResumeFile(t->tmpPath, &t->saved) && t->saved.url == t->task->requestURL) {
            t->resuming = true;
            t->headers
                = curl_slist_append(t->headers, ("Range: bytes=" + std::to_string(t->saved.bytes) + "-").c_str());
            // Asks the server to honour the range only if the content is unchanged, and to send
            // all of it otherwise.
            t->headers = curl_slist_append(t->headers, ("If-Range: " + t->saved.validator).c_str());
            curl_easy_setopt(easy, CURLOPT_HTTPHEADER, t->headers);
        }
        curl_multi_add_handle(multi, easy);
        running.emplace(easy, std::move(t));
    };

    // The order of the checks matters: restart and fileError come before the libcurl result,
    // because both usually show up there as a mere write error.
    auto complete = [&](std::unique_ptr<Transfer> t, CURLcode result) {
        // An answer without a body never reaches onData, so the decision is made here; an empty
        // file is still created that way. Failures are picked up from the flags below.
        if (!t->decided && result == CURLE_OK)
            t->decide();
        if (t->restart) {
            // The server no longer has the saved content: start over without the stale part.
            std::remove(t->tmpPath.c_str());
            auto fresh = std::make_unique<Transfer>();
            fresh->task = t->task;
            fresh->owner = this;
            fresh->isFile = true;
            fresh->destPath = t->destPath;
            fresh->tmpPath = t->tmpPath;
            // With the temporary file removed, the fresh attempt finds nothing to resume and asks
            // for the whole content. It goes ahead of tasks that have not started yet.
            waiting.push_front(std::move(fresh));
            return;
        }
        if (t->fileError) {
            t->keepForResume();
            finish(*t, DownloadTask::ERROR_FILE_OP_FAILED, t->fileErrno, std::strerror(t->fileErrno));
            return;
        }
        if (result != CURLE_OK) {
            t->keepForResume();
            finish(*t, DownloadTask::ERROR_IMPL_INTERNAL, static_cast<int>(result),
                t->error[0] != '\0' ? t->error : curl_easy_strerror(result));
            return;
        }
        // No file was opened for an error status, so a resume file from an earlier attempt stays
        // usable.
        if (t->status >= 400) {
            finish(*t, DownloadTask::ERROR_IMPL_INTERNAL, 0,
                formatString("Downloader: Failed to download %s with status code (%d)", t->task->requestURL.c_str(),
                    static_cast<int>(t->status)));
            return;
        }
        // Posts the last bytes before the finish report, even if an earlier progress report is
        // still waiting.
        reportProgress(*t);
        if (!t->isFile) {
            finish(*t, DownloadTask::ERROR_NO_ERROR, 0, "");
            return;
        }
        const std::int64_t total = t->offset + t->received;
        // Catches a connection that ended early without libcurl reporting an error; what arrived
        // is kept for the next attempt.
        if (t->expected >= 0 && total != t->expected) {
            t->keepForResume();
            finish(*t, DownloadTask::ERROR_IMPL_INTERNAL, 0,
                formatString("Downloader: the download of %s ended after %lld of %lld bytes",
                    t->task->requestURL.c_str(), static_cast<long long>(total), static_cast<long long>(t->expected)));
            return;
        }
        std::FILE* file = t->file;
        // Ownership moves to the local variable, so the destructor does not close the file a
        // second time.
        t->file = nullptr;
        // The data is forced to disk before the rename, so the destination name is not given to
        // content that a crash could still lose.
        const bool flushed = std::fflush(file) == 0 && ::fsync(::fileno(file)) == 0;
        // Saved because the fclose that follows may change errno.
        const int flushErrno = errno;
        const bool closed = std::fclose(file) == 0;
        // The temporary file differs from the destination only by its suffix, so rename replaces
        // the destination in one step, and only after flush and close have succeeded.
        if (!flushed || !closed || std::rename(t->tmpPath.c_str(), t->destPath.c_str()) != 0) {
            const int error = !flushed ? flushErrno : errno;
            std::remove(t->tmpPath.c_str());
            finish(*t, DownloadTask::ERROR_FILE_OP_FAILED, error, std::strerror(error));
            return;
        }
        finish(*t, DownloadTask::ERROR_NO_ERROR, 0, "");
    };

    for (;;) {
        {
            // Held only to check for a stop and empty the inbox, so creating a task never waits
            // for network work.
            std::lock_guard<std::mutex> lock(_mutex);
            if (_stop)
                break;
            while (!_inbox.empty()) {
                waiting.push_back(std::move(_inbox.front()));
                _inbox.pop_front();
            }
        }
        while (running.size() < _hints.maxConcurrentTasks && !waiting.empty()) {
            std::unique_ptr<Transfer> next = std::move(waiting.front());
            waiting.pop_front();
            start(std::move(next));
        }
        int stillRunning = 0;
        // The header and data callbacks run inside this call, on this thread.
        curl_multi_perform(multi, &stillRunning);
        bool completed = false;
        int left = 0;
        while (CURLMsg* message = curl_multi_info_read(multi, &left)) {
            if (message->msg != CURLMSG_DONE)
                continue;
            // The handle and result are copied first, because the message is no longer valid once
            // the handle is removed.
            CURL* easy = message->easy_handle;
            const CURLcode result = message->data.result;
            curl_multi_remove_handle(multi, easy);
            auto it = running.find(easy);
            // Taken out of the map before complete runs, so the slot is already free; the transfer
            // is destroyed when complete returns.
            std::unique_ptr<Transfer> t = std::move(it->second);
            running.erase(it);
            complete(std::move(t), result);
            completed = true;
        }
        // Bytes that arrived while a report was waiting go out once the main thread took it.
        bool unreported = false;
        for (auto& [easy, t] : running) {
            if (t->sinceReport == 0)
                continue;
            // Claims the flag if the main thread has taken the previous report; otherwise the
            // bytes keep adding up for a later pass.
            if (!t->progressPending->exchange(true)) {
                reportProgress(*t);
            } else {
                unreported = true;
            }
        }
        // After a completion the loop goes round at once to fill the free slot. Otherwise it
        // polls, for only 20 ms while progress is still unreported, since the main thread does not
        // wake the worker when it takes a report.
        if (!completed)
            curl_multi_poll(multi, nullptr, 0, unreported ? 20 : 1000, nullptr);
    }

    // Stopped: running file tasks leave resume files; no report goes out any more.
    for (auto& [easy, t] : running) {
        // Detached here because the transfer's destructor cleans up the easy handle when the map
        // goes out of scope.
        curl_multi_remove_handle(multi, easy);
        // Undecided transfers have opened no file, so an earlier resume file of theirs stays
        // untouched.
        if (t->decided && !t->discard)
            t->keepForResume();
    }
}

} // namespace engine::network
