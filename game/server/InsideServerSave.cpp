// Loading, saving, undoing and importing the player database through the save file.
#include "game/server/InsideServer.h"

#include "engine/core/CCFileUtils.h"
#include "engine/core/CCLog.h"
#include "game/server/DeviceClock.h"
#include "game/server/records/PlayerDataFile.h"
#include "game/server/records/ServerPlayerDatabase.h"

namespace {

// The device's time, for naming a save that is set aside.
using insideserver::deviceSeconds;

} // namespace

// Both results end in a slash. The writable path is joined without a separator, so it has to bring
// its own.
std::string InsideServer::defaultSaveFolder()
{
    engine::FileUtils* files = engine::FileUtils::getInstance();
    if (!files) {
        engine::log("InsideServer: no file service; the save folder is zqd/ in the working folder");
        return "zqd/";
    }
    return files->getWritablePath() + "Library/zqd/";
}

// A missing or empty save counts as success and leaves the fresh, empty database. An unusable save
// also leaves it empty, but is set aside and gives false.
bool InsideServer::loadPlayerData()
{
    resetPlayerData(true);
    PlayerDataFile file(_settings.saveFolder, _settings.saveKey);
    PlayerDataFile::ReadResult read = file.readPlayerDataFile();
    if (read.status == PlayerDataFile::ReadStatus::NoFile
        || (read.status == PlayerDataFile::ReadStatus::Read && read.text.empty()))
        return true;

    // Decoding goes into a separate database, so a text that fails halfway leaves nothing behind
    // in the real one.
    ServerPlayerDatabase loaded;
    loaded.reset(true);
    std::string reason = "it cannot be read";
    // An unreadable file skips the decoding, and the reason set above is the one logged.
    if (read.status == PlayerDataFile::ReadStatus::Unreadable || !decodePlayerData(read.text, loaded, reason)) {
        engine::log("InsideServer: the save %s is unusable (%s); starting with an empty database",
            read.path.c_str(), reason.c_str());
        _setAsidePath = file.setAside(read.path, deviceSeconds());
        return false;
    }
    _playerDatabase->takeSavedState(loaded);
    return true;
}

// Differs from loadPlayerData in when it clears: the database in memory is given up only once the
// save has been decoded. A missing, empty or unusable save gives false and changes nothing in
// memory.
bool InsideServer::rollbackPlayerData()
{
    PlayerDataFile file(_settings.saveFolder, _settings.saveKey);
    PlayerDataFile::ReadResult read = file.readPlayerDataFile();
    if (read.status == PlayerDataFile::ReadStatus::NoFile
        || (read.status == PlayerDataFile::ReadStatus::Read && read.text.empty())) {
        engine::log("InsideServer: no save to undo a failed request from; the database in memory is kept");
        return false;
    }
    ServerPlayerDatabase loaded;
    loaded.reset(true);
    std::string reason = "it cannot be read";
    if (read.status == PlayerDataFile::ReadStatus::Unreadable || !decodePlayerData(read.text, loaded, reason)) {
        engine::log("InsideServer: the save %s is unusable (%s); the database in memory is kept",
            read.path.c_str(), reason.c_str());
        _setAsidePath = file.setAside(read.path, deviceSeconds());
        return false;
    }
    _playerDatabase->clear(true);
    _playerDatabase->takeSavedState(loaded);
    return true;
}

bool InsideServer::savePlayerData(std::int64_t now)
{
    return writePlayerData(now, false);
}

bool InsideServer::savePlayerDataForICloud(std::int64_t now)
{
    return writePlayerData(now, true);
}

// Takes now in seconds and stores milliseconds, so 5 becomes 5000.
bool InsideServer::writePlayerData(std::int64_t now, bool forICloud)
{
    ServerPlayerDatabase& database = *_playerDatabase;
    const std::int64_t previousICloudSaveDate = database.iCloudSaveDate;
    // Set before writing, because the writer is handed this database and the file should carry the
    // new date. A failed write puts the old date back.
    if (forICloud)
        database.iCloudSaveDate = now * 1000;
    PlayerDataFile file(_settings.saveFolder, _settings.saveKey);
    if (!file.writePlayerDataFile(database, now)) {
        engine::log("InsideServer: the player data could not be saved; the previous save stays");
        database.iCloudSaveDate = previousICloudSaveDate;
        return false;
    }
    // Moves on only after a successful write, so a failure leaves the date of the last good save.
    database.saveDate = now * 1000;
    return true;
}

// Tests the text in a throwaway database, writes it as the save and then loads it back, so memory
// is filled the same way as at a normal load. If the test or the write fails, the database in
// memory is untouched.
bool InsideServer::importPlayerData(const std::string& text)
{
    // A text that would not load must not replace a good save.
    ServerPlayerDatabase check;
    check.reset(true);
    std::string reason;
    if (!decodePlayerData(text, check, reason)) {
        engine::log("InsideServer: the imported player data is unusable (%s); nothing changed", reason.c_str());
        return false;
    }
    PlayerDataFile file(_settings.saveFolder, _settings.saveKey);
    if (!file.writePlayerDataFile(text))
        return false;
    resetPlayerData(true);
    return loadPlayerData();
}
