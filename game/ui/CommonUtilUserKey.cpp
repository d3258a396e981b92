// The user-key file store: a value in a data file and its digest in a verify file, both scrambled.
//
// A save never touches the old pair until a complete new one is on disk:
//   1. write data.new and verify.new (each through AtomicFile), read both back and check them;
//   2. rename data.new over data, then verify.new over verify.
// A crash leaves one of: no .new files or an unchecked new pair (the old pair loads; the leftovers
// are removed), a checked new pair (load finishes the switch), or data renamed with verify.new
// still waiting (data and verify.new check: load finishes the switch).
#include "game/ui/CommonUtil.h"

#include "engine/core/CCAtomicFile.h"
#include "engine/core/CCData.h"
#include "engine/core/CCFileUtils.h"
#include "engine/core/CCLog.h"
#include "game/ui/MD5.h"
#include "game/ui/UiRoles.h"
#include "game/ui/UserKeyErrors.h"

#include <filesystem>
#include <system_error>

namespace xorstore {
namespace {
XorStoreSettings current;
}
void setSettings(const XorStoreSettings& settings)
{
    current = settings;
}
const XorStoreSettings& settings()
{
    return current;
}
} // namespace xorstore

namespace {

const char* const kPending = ".new";

std::string scramble(const std::string& text)
{
    const int addend = xorstore::settings().addend;
    std::string out(text.size(), '\0');
    for (size_t i = 0; i < text.size(); ++i)
        out[i] = static_cast<char>(static_cast<unsigned char>(text[i]) ^ ((i + static_cast<size_t>(addend)) & 0xFF));
    return out;
}

std::string digestText(const std::string& value)
{
    return MD5(xorstore::settings().prefix + value).toHexString();
}

bool exists(const std::string& path)
{
    std::error_code error;
    return std::filesystem::exists(path, error);
}

void removeQuietly(const std::string& path)
{
    std::error_code error;
    std::filesystem::remove(path, error);
}

bool renameOver(const std::string& from, const std::string& to)
{
    std::error_code error;
    std::filesystem::rename(from, to, error);
    if (error)
        engine::log("user-key store: cannot rename %s: %s", from.c_str(), error.message().c_str());
    return !error;
}

// The unscrambled file, or nothing when it cannot be read.
bool readPlain(const std::string& path, std::string& out)
{
    if (!exists(path))
        return false;
    try {
        out = CommonUtil::readXorFile(path);
        return true;
    } catch (const LoadUserKeyError&) {
        return false;
    }
}

bool pairChecks(const std::string& dataPath, const std::string& verifyPath)
{
    std::string value, verify;
    return readPlain(dataPath, value) && readPlain(verifyPath, verify) && verify == digestText(value);
}

// Ends a save that a crash interrupted (see the top of the file).
void finishPendingSave(const std::string& dataPath, const std::string& verifyPath)
{
    const std::string dataNew = dataPath + kPending;
    const std::string verifyNew = verifyPath + kPending;
    if (!exists(verifyNew)) {
        removeQuietly(dataNew);
        return;
    }
    if (exists(dataNew)) {
        if (!pairChecks(dataNew, verifyNew)) {
            removeQuietly(dataNew);
            removeQuietly(verifyNew);
            return;
        }
        if (!renameOver(dataNew, dataPath))
            return; // the checked pair waits for the next try
    } else if (!pairChecks(dataPath, verifyNew)) {
        removeQuietly(verifyNew);
        return;
    }
    renameOver(verifyNew, verifyPath);
}

} // namespace

void CommonUtil::writeXorFile(const std::string& fullPath, const std::string& text)
{
    if (!engine::AtomicFile::write(fullPath, scramble(text)))
        throw SaveXorStringError("failed to write " + fullPath);
}

std::string CommonUtil::readXorFile(const std::string& fullPath)
{
    if (!exists(fullPath))
        throw LoadUserKeyError("file is not found");
    const engine::Data data = engine::FileUtils::getInstance()->getDataFromFile(fullPath);
    if (data.isNull())
        return {};
    return scramble(std::string(reinterpret_cast<const char*>(data.getBytes()), data.getSize()));
}

std::string CommonUtil::makeXorVerifyString(const std::string& value)
{
    return scramble(digestText(value));
}

bool CommonUtil::isValidXorString(const std::string& value, const std::string& storedVerify)
{
    return makeXorVerifyString(value) == storedVerify;
}

void CommonUtil::saveXorString(
    const std::string& dataFileName, const std::string& verifyFileName, const std::string& value)
{
    const std::string digest = digestText(value);
    if (digest.empty())
        throw SaveXorStringError("failed make md5 hash");

    const std::string folder = engine::FileUtils::getInstance()->getWritablePath();
    const std::string dataPath = folder + dataFileName;
    const std::string verifyPath = folder + verifyFileName;
    finishPendingSave(dataPath, verifyPath);

    const std::string dataNew = dataPath + kPending;
    const std::string verifyNew = verifyPath + kPending;
    try {
        writeXorFile(dataNew, value);
        writeXorFile(verifyNew, digest);
    } catch (const SaveXorStringError&) {
        removeQuietly(dataNew);
        removeQuietly(verifyNew);
        throw SaveXorStringError("failed to write the new pair (" + std::to_string(value.size()) + " bytes)");
    }
    std::string readBack;
    if (!readPlain(dataNew, readBack) || readBack != value || !pairChecks(dataNew, verifyNew)) {
        removeQuietly(dataNew);
        removeQuietly(verifyNew);
        throw SaveXorStringError("the new pair did not read back");
    }
    if (!renameOver(dataNew, dataPath))
        throw SaveXorStringError("failed to replace the data file");
    if (!renameOver(verifyNew, verifyPath))
        throw SaveXorStringError("failed to replace the verify file");
}

std::string CommonUtil::loadXorString(const std::string& dataFileName, const std::string& verifyFileName)
{
    const std::string folder = engine::FileUtils::getInstance()->getWritablePath();
    const std::string dataPath = folder + dataFileName;
    const std::string verifyPath = folder + verifyFileName;
    finishPendingSave(dataPath, verifyPath);

    if (!exists(dataPath))
        return {};
    const std::string value = readXorFile(dataPath);
    if (!exists(verifyPath)) {
        uirole::errorReporter().sendErrorReport(
            "[loadXorString] verify file missing. length=" + std::to_string(value.size()));
        throw LoadUserKeyError("verify file is not found");
    }
    const std::string stored = readXorFile(verifyPath);
    if (stored != digestText(value)) {
        uirole::errorReporter().sendErrorReport("[loadXorString] verify failed. length=" + std::to_string(value.size())
            + ", vrf length=" + std::to_string(stored.size()));
        throw LoadUserKeyError("verify failed");
    }
    return value;
}
