// FileUtilsLinux: the desktop FileUtils. Resources are read from a root folder standing in for
// the application bundle; the writable area is a per-user data folder.
//
//   resources: FileUtilsLinux::setResourceDirectory (the --resources switch), else $ZQ2_RESOURCES,
//              else "resources" beside the executable or one folder up (build/bin -> build/resources)
//   writable:  setWritablePath, else $ZQ2_HOME, else $XDG_DATA_HOME/zq2/, else ~/.local/share/zq2/
//   temporary: $TMPDIR/zq2/ (default /tmp/zq2/)
#pragma once

#include "engine/core/CCFileUtils.h"

namespace engine {

class FileUtilsLinux : public FileUtils {
public:
    FileUtilsLinux();
    ~FileUtilsLinux() override;

    // Folder standing in for the application bundle; relative names with an empty search path
    // resolve below it. Takes effect at once and clears the full-path cache.
    void setResourceDirectory(const std::string& directory);
    const std::string& getResourceDirectory() const { return _resourceDirectory; }

    // Folder paths ending in "/", created when missing; computed anew on every call.
    std::string getWritablePath() const override;
    static std::string getTemporaryPath();
    // Where the phone kept its caches (Library/Caches below the writable folder).
    std::string getCachesPath() const;

protected:
    bool isFileExistInternal(const std::string& filename) const override;
    std::string getFullPathForDirectoryAndFilename(
        const std::string& directory, const std::string& filename) const override;

private:
    std::string _resourceDirectory;
};

} // namespace engine
