// Page settings to addresses.
#include "game/ui/PageAddress.h"

#include "engine/core/CCFileUtils.h"
#include "engine/core/CCLog.h"

#include <filesystem>
#include <system_error>

namespace uipage {

std::string pageAddress(const std::string& setting)
{
    // The mark counts wherever it stands in the setting, not just at the start.
    if (setting.find("://") != std::string::npos)
        return setting;
    engine::FileUtils* files = engine::FileUtils::getInstance();
    const std::string path = files != nullptr ? files->fullPathForFilename(setting) : std::string();
    if (path.empty() || !files->isFileExist(path)) {
        engine::log("pageAddress: the game ships no page %s", setting.c_str());
        return setting;
    }
    std::error_code error;
    const std::filesystem::path whole = std::filesystem::absolute(path, error);
    return "file://" + (error ? path : whole.lexically_normal().string());
}

} // namespace uipage
