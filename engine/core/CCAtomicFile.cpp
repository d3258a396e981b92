// Atomic file replacement on POSIX: mkstemp beside the target, write all, fsync, fstat, rename.
#include "engine/core/CCAtomicFile.h"
#include "engine/core/CCLog.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <mutex>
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

} // namespace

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
    return stream.open() && stream.append(bytes, size) && stream.commit();
}

AtomicFile::Stream::Stream(std::string fullPath)
    : _path(std::move(fullPath))
{
}

AtomicFile::Stream::~Stream()
{
    if (_fd >= 0) {
        ::close(_fd);
        ::unlink(_tempPath.c_str());
    }
}

bool AtomicFile::Stream::fail(Stage stage, int err)
{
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
    if (::stat(_path.c_str(), &old) == 0)
        mode = old.st_mode & 07777;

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
    if (_fd < 0)
        return false;
    if (size > 0 && !bytes)
        return fail(Stage::Write, EINVAL);
    const auto* p = static_cast<const unsigned char*>(bytes);
    // An interrupted save still leaves some bytes in the temporary file, as a crash would.
    std::size_t left = _writeAllowed ? size : size / 2;
    while (left > 0) {
        ssize_t n = ::write(_fd, p, left);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return fail(Stage::Write, errno);
        }
        p += n;
        left -= static_cast<std::size_t>(n);
        _size += static_cast<std::size_t>(n);
    }
    if (!_writeAllowed)
        return fail(Stage::Write, 0);
    return true;
}

bool AtomicFile::Stream::commit()
{
    if (_fd < 0)
        return false;
    if (!_writeAllowed)
        return fail(Stage::Write, 0);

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
