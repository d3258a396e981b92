// Atomic file replacement on POSIX: mkstemp beside the target, write all, fsync, fstat, rename.
#include "engine/core/CCAtomicFile.h"
#include "engine/core/CCLog.h"

#include <cerrno>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <deque>
#include <fcntl.h>
#include <mutex>
#include <thread>
#include <vector>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {

namespace {

std::mutex g_hookMutex;
AtomicFile::FaultHook g_hook;

bool stageAllowed(AtomicFile::Stage stage, const std::string& path)
{
    std::lock_guard<std::mutex> lock(g_hookMutex);
    return !g_hook || g_hook(stage, path);
}

const char* stageName(AtomicFile::Stage stage)
{
    switch (stage) {
    case AtomicFile::Stage::Open:
        return "open";
    case AtomicFile::Stage::Write:
        return "write";
    case AtomicFile::Stage::Flush:
        return "flush";
    case AtomicFile::Stage::Check:
        return "check";
    case AtomicFile::Stage::Rename:
        return "rename";
    }
    return "?";
}

void report(const std::string& path, AtomicFile::Stage stage, int err)
{
    log("AtomicFile: cannot save %s (%s: %s)", path.c_str(), stageName(stage),
        err ? std::strerror(err) : "interrupted");
}

std::string folderOf(const std::string& path)
{
    auto slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    if (slash == 0)
        return "/";
    return path.substr(0, slash);
}

// Makes the rename itself durable; a failure here does not undo the save, so it is not reported.
void syncFolder(const std::string& path)
{
    int dirFd = ::open(folderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
}

// Writes all of it, retrying interrupted calls; the errno of a failure, else 0.
int writeAll(int fd, const char* p, std::size_t size)
{
    while (size > 0) {
        const ssize_t n = ::write(fd, p, size);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        p += n;
        size -= static_cast<std::size_t>(n);
    }
    return 0;
}

} // namespace

// The pieces of a large save, written in order by a thread of their own, so the caller makes the
// next piece while the last goes to the file; a few pieces wait at most, in buffers used again.
// Every megabyte written is handed to the disk at once, so the commit's flush waits only for the
// tail.
class AtomicFile::Stream::Writer {
public:
    explicit Writer(int fd)
        : _fd(fd)
        , _thread([this] { run(); })
    {
    }
    ~Writer() { stop(true); }
    Writer(const Writer&) = delete;
    Writer& operator=(const Writer&) = delete;

    // Queues a copy of the piece; the errno of an earlier failed write instead, else 0.
    int push(const char* bytes, std::size_t size)
    {
        Piece piece;
        if (const int error = takeSpare(piece, size))
            return error;
        std::memcpy(piece.bytes.get(), bytes, size);
        piece.size = size;
        return queue(std::move(piece));
    }

    // Queues the piece in its own buffer, which comes back as a spare of at least its capacity.
    int push(std::unique_ptr<char[]>& buffer, std::size_t& capacity, std::size_t size)
    {
        Piece piece;
        if (const int error = takeSpare(piece, capacity))
            return error;
        std::swap(piece.bytes, buffer);
        std::swap(piece.capacity, capacity);
        piece.size = size;
        return queue(std::move(piece));
    }

    // Waits until every queued piece is written; the errno of a failed write, else 0.
    int finish()
    {
        stop(false);
        return _error;
    }

private:
    static constexpr std::size_t kMaxWaiting = 4;
    static constexpr std::size_t kWritebackStep = 1024 * 1024;

    struct Piece {
        std::unique_ptr<char[]> bytes;
        std::size_t size = 0;
        std::size_t capacity = 0;
    };

    // A buffer of at least size bytes, once fewer than kMaxWaiting pieces wait.
    int takeSpare(Piece& piece, std::size_t size)
    {
        {
            std::unique_lock<std::mutex> lock(_mutex);
            _changed.wait(lock, [this] { return _error != 0 || _queue.size() < kMaxWaiting; });
            if (_error != 0)
                return _error;
            if (!_spare.empty()) {
                piece = std::move(_spare.back());
                _spare.pop_back();
            }
        }
        if (piece.capacity < size) {
            piece.bytes.reset(new char[size]);
            piece.capacity = size;
        }
        return 0;
    }

    int queue(Piece&& piece)
    {
        {
            std::lock_guard<std::mutex> lock(_mutex);
            _queue.push_back(std::move(piece));
        }
        _changed.notify_all();
        return 0;
    }

    void stop(bool dropWaiting)
    {
        {
            std::lock_guard<std::mutex> lock(_mutex);
            _closing = true;
            if (dropWaiting)
                _queue.clear();
        }
        _changed.notify_all();
        if (_thread.joinable())
            _thread.join();
    }

    void run()
    {
        std::size_t written = 0, handedToDisk = 0;
        for (;;) {
            Piece piece;
            {
                std::unique_lock<std::mutex> lock(_mutex);
                _changed.wait(lock, [this] { return _closing || !_queue.empty(); });
                if (_queue.empty())
                    return;
                piece = std::move(_queue.front());
                _queue.pop_front();
            }
            _changed.notify_all();
            const int error = writeAll(_fd, piece.bytes.get(), piece.size);
            if (error != 0) {
                {
                    std::lock_guard<std::mutex> lock(_mutex);
                    _error = error;
                    _queue.clear();
                }
                _changed.notify_all();
                return;
            }
            written += piece.size;
#ifdef __linux__
            if (written - handedToDisk >= kWritebackStep) {
                // Only a hint: the commit's fsync still makes the file durable.
                ::sync_file_range(_fd, static_cast<off_t>(handedToDisk), static_cast<off_t>(written - handedToDisk),
                    SYNC_FILE_RANGE_WRITE);
                handedToDisk = written;
            }
#endif
            std::lock_guard<std::mutex> lock(_mutex);
            _spare.push_back(std::move(piece));
        }
    }

    const int _fd;
    std::mutex _mutex;
    std::condition_variable _changed;
    std::deque<Piece> _queue;
    std::vector<Piece> _spare;
    bool _closing = false;
    int _error = 0;
    std::thread _thread;
};

void AtomicFile::setFaultHook(FaultHook hook)
{
    std::lock_guard<std::mutex> lock(g_hookMutex);
    g_hook = std::move(hook);
}

bool AtomicFile::write(const std::string& fullPath, std::string_view bytes)
{
    return write(fullPath, bytes.data(), bytes.size());
}

bool AtomicFile::write(const std::string& fullPath, const void* bytes, std::size_t size)
{
    if (size > 0 && !bytes) {
        log("AtomicFile: invalid save request for '%s'", fullPath.c_str());
        return false;
    }
    Stream stream(fullPath);
    stream._inBackground = false;
    return stream.open() && stream.append(bytes, size) && stream.commit();
}

AtomicFile::Stream::Stream(std::string fullPath)
    : _path(std::move(fullPath))
{
}

AtomicFile::Stream::~Stream()
{
    stopWriter();
    if (_fd >= 0) {
        ::close(_fd);
        ::unlink(_tempPath.c_str());
    }
}

void AtomicFile::Stream::stopWriter()
{
    // Before the file is closed: the thread may be writing to it.
    _writer.reset();
}

bool AtomicFile::Stream::fail(Stage stage, int err)
{
    stopWriter();
    if (_fd >= 0) {
        ::close(_fd);
        _fd = -1;
        ::unlink(_tempPath.c_str());
    }
    _failed = true;
    report(_path, stage, err);
    return false;
}

bool AtomicFile::Stream::open()
{
    if (_failed || _fd >= 0)
        return false;
    if (_path.empty() || _path.back() == '/') {
        _failed = true;
        log("AtomicFile: invalid save request for '%s'", _path.c_str());
        return false;
    }

    // Keep the permissions of the file being replaced; a new file gets the usual 0644.
    mode_t mode = 0644;
    struct stat old { };
    if (::stat(_path.c_str(), &old) == 0) {
        mode = old.st_mode & 07777;
        _expectLarge = static_cast<std::size_t>(old.st_size) >= kBackgroundFrom;
    }

    _tempPath = _path + ".tmp-XXXXXX";
    int openError = 0;
    if (stageAllowed(Stage::Open, _path)) {
        _fd = ::mkstemp(_tempPath.data());
        openError = errno;
    }
    if (_fd < 0)
        return fail(Stage::Open, openError);
    ::fchmod(_fd, mode);
    _writeAllowed = stageAllowed(Stage::Write, _path);
    return true;
}

bool AtomicFile::Stream::append(const void* bytes, std::size_t size)
{
    if (!ready(bytes, size))
        return false;
    const auto* p = static_cast<const char*>(bytes);
    if (!_writeAllowed)
        return interrupted(p, size);
    if (size == 0)
        return true;
    const int error = useWriter(size) ? _writer->push(p, size) : writeAll(_fd, p, size);
    return error != 0 ? fail(Stage::Write, error) : (_size += size, true);
}

bool AtomicFile::Stream::appendBuffer(std::unique_ptr<char[]>& buffer, std::size_t& capacity, std::size_t size)
{
    if (!ready(buffer.get(), size))
        return false;
    if (!_writeAllowed)
        return interrupted(buffer.get(), size);
    if (size == 0)
        return true;
    const int error = useWriter(size) ? _writer->push(buffer, capacity, size) : writeAll(_fd, buffer.get(), size);
    return error != 0 ? fail(Stage::Write, error) : (_size += size, true);
}

bool AtomicFile::Stream::ready(const void* bytes, std::size_t size)
{
    if (_fd < 0)
        return false;
    return size == 0 || bytes || fail(Stage::Write, EINVAL);
}

bool AtomicFile::Stream::interrupted(const char* bytes, std::size_t size)
{
    // An interrupted save still leaves some bytes in the temporary file, as a crash would.
    writeAll(_fd, bytes, size / 2);
    return fail(Stage::Write, 0);
}

bool AtomicFile::Stream::useWriter(std::size_t size)
{
    if (!_writer && _inBackground && (_expectLarge || _size + size >= kBackgroundFrom))
        _writer = std::make_unique<Writer>(_fd);
    return _writer != nullptr;
}

bool AtomicFile::Stream::commit()
{
    if (_fd < 0)
        return false;
    if (!_writeAllowed)
        return fail(Stage::Write, 0);
    if (_writer) {
        const int error = _writer->finish();
        _writer.reset();
        if (error != 0)
            return fail(Stage::Write, error);
    }

    if (!stageAllowed(Stage::Flush, _path))
        return fail(Stage::Flush, 0);
    if (::fsync(_fd) != 0)
        return fail(Stage::Flush, errno);

    struct stat written { };
    if (!stageAllowed(Stage::Check, _path))
        return fail(Stage::Check, 0);
    if (::fstat(_fd, &written) != 0)
        return fail(Stage::Check, errno);
    if (static_cast<std::size_t>(written.st_size) != _size)
        return fail(Stage::Check, EIO);

    const int fd = _fd;
    _fd = -1;
    if (::close(fd) != 0) {
        const int err = errno;
        ::unlink(_tempPath.c_str());
        return fail(Stage::Flush, err);
    }

    if (!stageAllowed(Stage::Rename, _path) || ::rename(_tempPath.c_str(), _path.c_str()) != 0) {
        const int err = errno;
        ::unlink(_tempPath.c_str());
        return fail(Stage::Rename, err);
    }
    syncFolder(_path);
    // Done: a later call has nothing to act on.
    _failed = true;
    return true;
}

} // namespace engine
