// The cloud backup of the device save, its safe restore and the save-data choice.
#include "game/app/ICloudDataManager.h"

#include "engine/core/CCAtomicFile.h"
#include "engine/core/CCLog.h"
#include "game/app/AppShared.h"
#include "game/app/CommonPlatform.h"
#include "game/app/PlatformBackend.h"
#include "game/server/InsideServer.h"
#include "game/server/records/PlayerDataFile.h"
#include "game/server/records/ServerPlayerDatabase.h"

#include <algorithm>
#include <charconv>
#include <cinttypes>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

namespace {

// A folder of its own lets the copied backup carry the real save file name, which checkSaveFile
// insists on, without touching the save next to it.
constexpr const char* kRestoreFolder = "restore/";

using appshell::readWhole;

// Accepts text only if all of it is a number that fits T: "12" passes, while "12a", " 12" and an
// overflow fail. On false the value may already have changed, as "12a" leaves 12 in it, so callers
// must drop it.
template <class T> bool readNumber(const std::string& text, T& value)
{
    if (text.empty())
        return false;
    const char* end = text.data() + text.size();
    auto [ptr, error] = std::from_chars(text.data(), end, value);
    return error == std::errc() && ptr == end;
}

// Returns 0 to 15, or -1 for any other character, which urlDecode uses as its test.
int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Turns "+" into a space and "%" with two hex digits into one byte: "a%20b+c" becomes "a b c". An
// incomplete or wrong sequence such as "%4" or "%zz" stays as it is.
std::string urlDecode(const std::string& text)
{
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '+') {
            out += ' ';
        } else if (text[i] == '%' && i + 2 < text.size() && hexValue(text[i + 1]) >= 0 && hexValue(text[i + 2]) >= 0) {
            // For "%2F" this is 2 * 16 + 15 = 47, the character "/". The index then skips the two
            // digits, and the loop itself steps over the "%".
            out += static_cast<char>(hexValue(text[i + 1]) * 16 + hexValue(text[i + 2]));
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

// The backup folder's files in name order, so that "earlier listed" means the same everywhere.
bool listFiles(const std::string& folder, std::vector<fs::path>& files)
{
    // Uses the error code forms, so a folder that vanishes or cannot be read gives false instead
    // of an exception. On false, files may hold part of the listing, and callers do not use it.
    std::error_code error;
    if (folder.empty() || !fs::is_directory(folder, error))
        return false;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
        files.push_back(it->path());
    if (error)
        return false;
    std::sort(files.begin(), files.end());
    return true;
}

} // namespace

// --- File names ----------------------------------------------------------------------------------

std::string makeSaveFileName(const SaveSlotInfo& info)
{
    // A "/" would make the name a path; nothing else in the device name is changed.
    std::string device = info.deviceName;
    std::replace(device.begin(), device.end(), '/', '-');
    // Time 1700000000, device "My/Pad" and stage 12 give "1700000000_My-Pad_12.dat".
    // parseSaveFileName depends on this order and on the two outer "_".
    return std::to_string(info.saveTime) + "_" + device + "_" + std::to_string(info.stageId) + ".dat";
}

SaveSlotInfo parseSaveFileName(const std::string& fileName)
{
    // NOTE: the time ends at the first "_" and the stage starts after the last one, so a device
    // name with "_" in it ("Simulator(x86_64)") reads back whole.
    const std::size_t first = fileName.find('_');
    const std::size_t last = fileName.rfind('_');
    // Fewer than two "_" cannot hold three parts. The answer is then a default SaveSlotInfo.
    if (first == std::string::npos || last == first)
        return SaveSlotInfo {};
    // Searched from the last "_" on, so a dot in the device name does not end the stage number.
    // Without any dot, the rest of the name is taken as the stage.
    const std::size_t dot = fileName.find('.', last);
    SaveSlotInfo info;
    // Both numbers must read fully, otherwise a fresh default is returned and not the half-filled
    // info.
    if (!readNumber(fileName.substr(0, first), info.saveTime)
        || !readNumber(
            fileName.substr(last + 1, dot == std::string::npos ? std::string::npos : dot - last - 1), info.stageId))
        return SaveSlotInfo {};
    info.deviceName = urlDecode(fileName.substr(first + 1, last - first - 1));
    return info;
}

// --- The server's save -------------------------------------------------------------------------------

InsideServerSaveHost::InsideServerSaveHost(InsideServer& server, std::string saveKey)
    : _server(server)
    , _saveKey(saveKey.empty() ? InsideServer::kDefaultSaveKey : std::move(saveKey))
{
}

std::string InsideServerSaveHost::saveFilePath()
{
    return _server.getSaveFolder() + PlayerDataFile::kFileName;
}

// Tests whether a file would load as a save, without touching the running server: it is read with
// the same key and decoded into a scratch database. The file must bear the real save name, because
// the reader is given only a folder.
bool InsideServerSaveHost::checkSaveFile(const std::string& path)
{
    const fs::path file(path);
    if (file.filename() != PlayerDataFile::kFileName)
        return false;
    PlayerDataFile reader(file.parent_path().string() + "/", _saveKey);
    PlayerDataFile::ReadResult read = reader.readPlayerDataFile();
    // An empty save would load as an empty database: it is no player to restore.
    if (read.status != PlayerDataFile::ReadStatus::Read || read.text.empty())
        return false;
    ServerPlayerDatabase scratch;
    // The scratch database is brought to a defined start before decoding and is thrown away on
    // return; only the yes or no is kept.
    scratch.reset(true);
    std::string reason;
    if (!decodePlayerData(read.text, scratch, reason)) {
        engine::log("ICloudDataManager: the backup does not load (%s)", reason.c_str());
        return false;
    }
    return true;
}

bool InsideServerSaveHost::reloadSave()
{
    return _server.loadPlayerData();
}

std::int64_t InsideServerSaveHost::iCloudSaveDateMilliseconds()
{
    return _server.getICloudSaveDate();
}

std::int32_t InsideServerSaveHost::clearedStageId()
{
    return _server.getClearedStageId();
}

// --- ICloudDataManager ---------------------------------------------------------------------------

ICloudDataManager* ICloudDataManager::getInstance()
{
    // Created on first use and never deleted, so the backup function that connectServer gives to
    // the server can keep a plain this pointer.
    static ICloudDataManager* instance = new ICloudDataManager();
    return instance;
}

void ICloudDataManager::setSaveHost(std::shared_ptr<PlayerSaveHost> host)
{
    _host = std::move(host);
}

// Makes the server's save the one to back up and restore, and has the server call backup() with
// the save date in seconds. The host keeps a reference to the server, which must therefore outlive
// it.
void ICloudDataManager::connectServer(InsideServer& server, std::function<std::int32_t()> highestClearedStage)
{
    auto host = std::make_shared<InsideServerSaveHost>(server);
    setSaveHost(host);
    server.setICloudBackup([this, host, stage = std::move(highestClearedStage)](std::int64_t saveDateSeconds) {
        SaveSlotInfo info;
        info.saveTime = saveDateSeconds;
        info.deviceName = CommonPlatform::getDeviceModelName();
        // The caller's stage function wins; without one the host is asked. The host is captured as
        // a shared pointer, so it stays alive here even if setSaveHost() later installs another.
        info.stageId = stage ? stage() : host->clearedStageId();
        backup(info);
    });
}

// An empty result means that there is no cloud container; backup() and listFiles() both stop on
// it.
std::string ICloudDataManager::backupFolder()
{
    const std::string container = CommonPlatform::getBackend().cloudContainer();
    return container.empty() ? std::string() : container + "Library/";
}

// Copies the device save into the backup folder under a name made from info, then removes the
// others. Every failure before that leaves the existing backups in place.
void ICloudDataManager::backup(const SaveSlotInfo& info)
{
    const std::string folder = backupFolder();
    if (folder.empty() || !_host)
        return;
    const std::string destination = folder + makeSaveFileName(info);
    std::error_code error;
    fs::create_directories(folder, error);
    // The same time, device and stage give the same name. That backup is kept and the older ones
    // are not cleared in this call.
    if (fs::exists(destination, error)) {
        engine::log("ICloudDataManager: the backup %s exists; nothing written", destination.c_str());
        return;
    }
    std::string bytes;
    if (!readWhole(_host->saveFilePath(), bytes)) {
        engine::log("ICloudDataManager: no device save to back up");
        return;
    }
    if (!engine::AtomicFile::write(destination, bytes))
        return;
    // The older backups go only once the new one is complete.
    std::vector<fs::path> files;
    if (!listFiles(folder, files))
        return;
    for (const fs::path& file : files)
        if (file != fs::path(destination))
            fs::remove_all(file, error);
}

// Goes by the file's write time, not by the time in its name. Subfolders and files whose time
// cannot be read are passed over.
std::optional<std::string> ICloudDataManager::findNewestBackup()
{
    std::vector<fs::path> files;
    if (!listFiles(backupFolder(), files))
        return std::nullopt;
    std::optional<std::string> newest;
    fs::file_time_type best = fs::file_time_type::min();
    for (const fs::path& file : files) {
        std::error_code error;
        if (!fs::is_regular_file(file, error))
            continue;
        const fs::file_time_type time = fs::last_write_time(file, error);
        if (error)
            continue;
        // The first usable file is always taken. With equal times the strict > keeps the earlier
        // one in name order, so repeated calls agree on the same file.
        if (!newest || time > best) {
            best = time;
            newest = file.string();
        }
    }
    return newest;
}

bool ICloudDataManager::hasBackup()
{
    return findNewestBackup().has_value();
}

void ICloudDataManager::readNewestBackup(const std::function<void()>& then)
{
    // Reading the item once is what brings a cloud item onto the device; here it is local already.
    if (std::optional<std::string> newest = findNewestBackup()) {
        std::string bytes;
        if (!readWhole(*newest, bytes))
            engine::log("ICloudDataManager: cannot read the backup %s", newest->c_str());
    }
    // NOTE: then comes in every case, so the title never waits for a read that does not happen.
    if (then)
        then();
}

void ICloudDataManager::load()
{
    // Reset first, so that an earlier success does not pass for this one. The restore runs inside
    // readNewestBackup(), so the outcome is known when load() returns.
    _restored = false;
    readNewestBackup([this] { restore(); });
}

// Replaces the device save with the newest backup in steps: copy beside, check, keep the old save,
// swap, reload, clean up. The save itself is not touched before the swap, and the backups are
// deleted only after the server has loaded the new save.
void ICloudDataManager::restore()
{
    std::optional<std::string> newest = findNewestBackup();
    if (!newest || !_host)
        return;
    const std::string save = _host->saveFilePath();
    const fs::path saveFolder = fs::path(save).parent_path();
    const std::string candidate = (saveFolder / kRestoreFolder / PlayerDataFile::kFileName).string();
    const std::string keptOld = save + "tmp";
    std::error_code error;

    // reach() stands before every step, and false ends the restore right there, with the files
    // left as the earlier steps made them.
    if (!reach(RestoreStep::CopyBeside))
        return;
    std::string bytes;
    fs::create_directories(fs::path(candidate).parent_path(), error);
    if (!readWhole(*newest, bytes) || !engine::AtomicFile::write(candidate, bytes)) {
        engine::log("ICloudDataManager: the backup could not be copied beside the save; nothing changed");
        return;
    }
    if (!reach(RestoreStep::Check))
        return;
    if (!_host->checkSaveFile(candidate)) {
        engine::log("ICloudDataManager: the backup does not load; the device save stays");
        fs::remove(candidate, error);
        return;
    }
    if (!reach(RestoreStep::KeepOld))
        return;
    std::string oldBytes;
    // Remembered for the way back: with no earlier save there is nothing to put back, and a failed
    // restore removes the new file instead.
    const bool hadSave = fs::exists(save, error);
    if (hadSave && (!readWhole(save, oldBytes) || !engine::AtomicFile::write(keptOld, oldBytes))) {
        engine::log("ICloudDataManager: the device save could not be kept aside; nothing changed");
        fs::remove(candidate, error);
        return;
    }
    if (!reach(RestoreStep::Swap))
        return;
    // The rename replaces the old save in one step, with no moment at which a half-written file
    // stands under its name. The copy was made beside the save beforehand for this.
    fs::rename(candidate, save, error);
    if (error) {
        engine::log("ICloudDataManager: the backup could not take the save's place (%s); nothing changed",
            error.message().c_str());
        fs::remove(candidate, error);
        fs::remove(keptOld, error);
        return;
    }
    if (!reach(RestoreStep::Reload))
        return;
    if (!_host->reloadSave()) {
        engine::log("ICloudDataManager: the restored save did not load; the device save is put back");
        // Puts the old file back and then loads it again, because the failed load may have left
        // the server without the player's data.
        if (hadSave)
            fs::rename(keptOld, save, error);
        else
            fs::remove(save, error);
        _host->reloadSave();
        return;
    }
    // Set before the cleanup, so a restore that stops there still counts as done: the new save is
    // already loaded.
    _restored = true;
    if (!reach(RestoreStep::Cleanup))
        return;
    deleteAllBackups();
    fs::remove(keptOld, error);
}

void ICloudDataManager::deleteAllBackups()
{
    std::vector<fs::path> files;
    if (!listFiles(backupFolder(), files))
        return;
    std::error_code error;
    for (const fs::path& file : files)
        fs::remove_all(file, error);
}

// The details come from the file name alone; the backup is not opened. Without a backup, or with a
// name that does not parse, a default info is returned.
SaveSlotInfo ICloudDataManager::getBackupInfo()
{
    std::optional<std::string> newest = findNewestBackup();
    if (!newest)
        return {};
    return parseSaveFileName(fs::path(*newest).filename().string());
}

SaveSlotInfo ICloudDataManager::getDeviceInfo()
{
    SaveSlotInfo info;
    info.deviceName = CommonPlatform::getDeviceModelName();
    if (_host) {
        // The host gives milliseconds, while backup names hold seconds. 1700000000999 becomes
        // 1700000000, and only in the same unit can init() compare the two.
        info.saveTime = _host->iCloudSaveDateMilliseconds() / 1000;
        info.stageId = _host->clearedStageId();
    }
    return info;
}

// --- The save-data choice ---------------------------------------------------------------------------

bool SaveDataChoice::init()
{
    ICloudDataManager* manager = ICloudDataManager::getInstance();
    _iCloud = manager->getBackupInfo();
    _device = manager->getDeviceInfo();
    _selected = Side::Device;
    // The choice is worth showing only if there is a backup with a readable time that differs from
    // the device's. Equal times are taken as the same save, whatever device or stage they name.
    return _iCloud.saveTime != 0 && _iCloud.saveTime != _device.saveTime;
}

// Cuts the name to its first 15 bytes for the label; a shorter or empty name comes back whole.
std::string SaveDataChoice::labelName(const std::string& deviceName)
{
    return deviceName.substr(0, 15);
}

// Only 0 confirms; any other result changes nothing and returns false. True says that the choice
// was carried out, not that a restore succeeded, which succeeded() tells.
bool SaveDataChoice::decideCallback(int confirmResult)
{
    if (confirmResult != 0)
        return false;
    if (_selected == Side::ICloud)
        ICloudDataManager::getInstance()->load();
    else
        ICloudDataManager::getInstance()->deleteAllBackups();
    return true;
}

void SaveDataChoice::closed()
{
    const bool success = succeeded();
    // NOTE: the opener goes on after the failure message too, so the title never stays stuck.
    CommonPlatform::showMessage(
        success ? "LS_TEXT_ICLOUD_DATA_LOAD_SUCCESS_TEXT" : "LS_TEXT_ICLOUD_DATA_LOAD_FAILED_TEXT",
        "LS_TEXT_ICLOUD_DATA_LOAD_TITLE", _closeCallback);
}

// Keeping the device save needs no restore and counts as success by itself. With the cloud side
// selected, the answer depends on the last load().
bool SaveDataChoice::succeeded() const
{
    return ICloudDataManager::getInstance()->isRestored() || _selected == Side::Device;
}
