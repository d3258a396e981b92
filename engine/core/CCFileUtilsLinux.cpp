// FileUtilsLinux: resource folder, writable folder and existence tests on the file system.
#include "engine/core/CCFileUtilsLinux.h"

#include <climits>
#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {

namespace {

std::string withSlash(std::string path)
{
    if (!path.empty() && path.back() != '/')
        path += '/';
    return path;
}

// An unset variable and one set to nothing both give "", so callers fall through to their next
// choice in either case.
std::string envOrEmpty(const char* name)
{
    const char* value = std::getenv(name);
    return value ? std::string(value) : std::string();
}

// stat follows symbolic links, so a link to a folder counts as one; a failed stat of whatever
// cause reads as false.
bool isDirectory(const std::string& path)
{
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Makes a relative folder absolute against the working folder, so that every path the lookup
// returns is absolute.
std::string absoluteFolder(const std::string& path)
{
    if (path.empty() || path[0] == '/')
        return withSlash(path);
    char cwd[PATH_MAX];
    // When the working folder cannot be read, the path stays relative and only gains its slash.
    if (!::getcwd(cwd, sizeof(cwd)))
        return withSlash(path);
    return withSlash(std::string(cwd)) + withSlash(path);
}

void makeFolders(const std::string& path)
{
    // Starting at 1 skips the root slash; each later slash creates the folder before it, so
    // "/a/b/" makes "/a" and then "/a/b". A last part without a trailing slash is not created,
    // hence the withSlash in the callers. mkdir results are ignored because parents usually exist
    // already.
    for (std::size_t slash = path.find('/', 1); slash != std::string::npos; slash = path.find('/', slash + 1))
        ::mkdir(path.substr(0, slash).c_str(), 0777);
}

std::string executableFolder()
{
    char buf[PATH_MAX];
    ssize_t n = ::readlink("/proc/self/exe", buf, sizeof(buf) - 1);
    if (n <= 0)
        return "";
    // readlink writes no terminator, so the string is built from the returned length.
    std::string exe(buf, static_cast<std::size_t>(n));
    auto slash = exe.rfind('/');
    return slash == std::string::npos ? "" : exe.substr(0, slash + 1);
}

std::string defaultResourceDirectory()
{
    std::string fromEnv = envOrEmpty("ZQ2_RESOURCES");
    if (!fromEnv.empty())
        return absoluteFolder(fromEnv);
    std::string exeDir = executableFolder();
    if (!exeDir.empty()) {
        if (isDirectory(exeDir + "resources"))
            return exeDir + "resources/";
        if (isDirectory(exeDir + "../resources"))
            return exeDir + "../resources/";
    }
    // Last resort, returned without testing that the folder exists.
    return absoluteFolder("resources");
}

} // namespace

FileUtilsLinux::FileUtilsLinux()
    : _resourceDirectory(defaultResourceDirectory())
{
}

FileUtilsLinux::~FileUtilsLinux() = default;

void FileUtilsLinux::setResourceDirectory(const std::string& directory)
{
    _resourceDirectory = absoluteFolder(directory);
    // Cached answers may have been built on the old root and would keep pointing there.
    clearFullPathCache();
}

std::string FileUtilsLinux::getWritablePath() const
{
    std::string path;
    if (!_writablePath.empty()) {
        path = _writablePath;
    } else if (std::string home = envOrEmpty("ZQ2_HOME"); !home.empty()) {
        // Unlike XDG_DATA_HOME below, which is skipped when relative, this value is taken as it
        // stands.
        path = withSlash(home);
    } else if (std::string data = envOrEmpty("XDG_DATA_HOME"); !data.empty() && data[0] == '/') {
        path = withSlash(data) + "zq2/";
    } else {
        // With HOME unset the result is relative: ".local/share/zq2/".
        path = withSlash(envOrEmpty("HOME")) + ".local/share/zq2/";
    }
    path = withSlash(path);
    if (!isDirectory(path))
        makeFolders(path);
    return path;
}

std::string FileUtilsLinux::getTemporaryPath()
{
    std::string tmp = envOrEmpty("TMPDIR");
    std::string path = withSlash(tmp.empty() ? std::string("/tmp") : tmp) + "zq2/";
    if (!isDirectory(path))
        makeFolders(path);
    return path;
}

std::string FileUtilsLinux::getCachesPath() const
{
    // Only the writable folder is created here; the two levels below it are not.
    return getWritablePath() + "Library/Caches/";
}

bool FileUtilsLinux::isFileExistInternal(const std::string& filename) const
{
    if (filename.empty())
        return false;
    std::string path = isAbsolutePath(filename) ? filename : _resourceDirectory + filename;
    struct stat st {};
    // A plain stat, so a folder passes as well as a file.
    return ::stat(path.c_str(), &st) == 0;
}

std::string FileUtilsLinux::getFullPathForDirectoryAndFilename(
    const std::string& directory, const std::string& filename) const
{
    // Joined without a separator, so directory must bring its own trailing slash: "img/" and
    // "a.png" give "img/a.png", then the root goes in front.
    std::string path = directory + filename;
    if (!isAbsolutePath(directory))
        path = _resourceDirectory + path;
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 ? path : "";
}

} // namespace engine
