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
    if (fullPath.empty() || fullPath.back() == '/' || (size > 0 && !bytes)) {
        log("AtomicFile: invalid save request for '%s'", fullPath.c_str());
        return false;
    }

    // Keep the permissions of the file being replaced; a new file gets the usual 0644.
    mode_t mode = 0644;
    struct stat old {};
    if (::stat(fullPath.c_str(), &old) == 0)
        mode = old.st_mode & 07777;

    std::string tempPath = fullPath + ".tmp-XXXXXX";
    int fd = -1;
    int openError = 0;
    if (stageAllowed(Stage::Open, fullPath)) {
        fd = ::mkstemp(tempPath.data());
        openError = errno;
    }
    if (fd < 0) {
        report(fullPath, Stage::Open, openError);
        return false;
    }
    ::fchmod(fd, mode);

    auto fail = [&](Stage stage, int err) {
        ::close(fd);
        ::unlink(tempPath.c_str());
        report(fullPath, stage, err);
        return false;
    };

    const auto* p = static_cast<const unsigned char*>(bytes);
    std::size_t left = size;
    bool writeAllowed = stageAllowed(Stage::Write, fullPath);
    // An interrupted save still leaves some bytes in the temporary file, as a crash would.
    if (!writeAllowed)
        left = size / 2;
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return fail(Stage::Write, errno);
        }
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    if (!writeAllowed)
        return fail(Stage::Write, 0);

    if (!stageAllowed(Stage::Flush, fullPath))
        return fail(Stage::Flush, 0);
    if (::fsync(fd) != 0)
        return fail(Stage::Flush, errno);

    struct stat written {};
    if (!stageAllowed(Stage::Check, fullPath))
        return fail(Stage::Check, 0);
    if (::fstat(fd, &written) != 0)
        return fail(Stage::Check, errno);
    if (static_cast<std::size_t>(written.st_size) != size)
        return fail(Stage::Check, EIO);

    if (::close(fd) != 0) {
        int err = errno;
        ::unlink(tempPath.c_str());
        report(fullPath, Stage::Flush, err);
        return false;
    }

    if (!stageAllowed(Stage::Rename, fullPath) || ::rename(tempPath.c_str(), fullPath.c_str()) != 0) {
        int err = errno;
        ::unlink(tempPath.c_str());
        report(fullPath, Stage::Rename, err);
        return false;
    }
    syncFolder(fullPath);
    return true;
}

} // namespace engine
