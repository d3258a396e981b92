// A temporary folder that lives as long as the object, and a scoped ZQ2_HOME over it.
#pragma once

#include <filesystem>
#include <string>

namespace testsupport {

class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return _path; }
    // Folder path ending in "/", as the engine's folder getters return them.
    std::string str() const { return _path.string() + "/"; }

private:
    std::filesystem::path _path;
};

// Points ZQ2_HOME at a fresh temporary folder and restores the old value on destruction.
class ScopedHome {
public:
    ScopedHome();
    ~ScopedHome();
    ScopedHome(const ScopedHome&) = delete;
    ScopedHome& operator=(const ScopedHome&) = delete;

    const TempDir& dir() const { return _dir; }

private:
    TempDir _dir;
    bool _hadOld = false;
    std::string _old;
};

std::string readFile(const std::filesystem::path& path);
void writeFile(const std::filesystem::path& path, const std::string& bytes);

} // namespace testsupport
