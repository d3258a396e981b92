// The embedded game server: answers the game API inside the process from the player database.
//
// Road of one request (main thread only; no locks):
//
//   pushRequest ──► requestQueue ──► update (one per frame) ──► processNextRequest
//       ──► processRequest: parse body ─┬─ parse error: {"systemResultCode":10009}
//                                       └─ now = clientDate / 1000 (or the device clock) ──► route
//       ──► addSystemStatus ("commSeq", "systemStatus", "configList") ──► "commResult" 0
//       ──► ServerResponse to the request's callback
//
//   route: open paths answer at once; other paths need a consistent player, then the day's
//   bookkeeping runs, the path's handler runs, a failed handler is undone from the save file and a
//   successful one gets the common lists. Handlers save the database themselves.
//
// The JSON-taking members are templates over the JSON library's document type so that this header
// stays free of it; they are instantiated in the server's .cpp files only.
#pragma once

#include "game/server/DateTimeUtil.h"
#include "game/server/ServerRequest.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class ServerMasterDataManager;
class ServerPlayerDatabase;
class QuroMast;

namespace engine {
class Scheduler;
}

class InsideServer {
public:
    // The project's scramble key of the save file, used unless the settings name another one.
    static constexpr const char* kDefaultSaveKey = "ZqRoSvK";
    static constexpr std::int32_t kRevision = 1205;

    struct Settings {
        // Folder of the save file, ending in "/". Empty: "Library/zqd/" under the writable path.
        std::string saveFolder;
        // Key the save file is scrambled with (byte i with key byte i mod length).
        std::string saveKey = kDefaultSaveKey;
        // The scheduler whose per-frame update works the queue; null: the director's.
        engine::Scheduler* scheduler = nullptr;
        // Tests drive update() themselves and may leave the server unscheduled.
        bool scheduleUpdate = true;
        // The master data loaded at start (1 Japanese, 2 English, 3 traditional Chinese); 0 loads none.
        std::int32_t masterLanguage = 1;
    };

    // Builds the server and loads the save file (a missing or damaged one leaves an empty database).
    static std::unique_ptr<InsideServer> create(Settings settings);
    static std::unique_ptr<InsideServer> create() { return create(Settings {}); }

    InsideServer(const InsideServer&) = delete;
    InsideServer& operator=(const InsideServer&) = delete;
    virtual ~InsideServer();

    // --- Request queue -------------------------------------------------------------------------
    // Queues the request; it is answered in a later update, never from within this call.
    void pushRequest(ServerRequest request);
    // The per-frame update: answers the oldest queued request, if any. The delta is not used.
    void update(float delta);
    void processNextRequest();
    // Works one request in full and calls its callback with the answer.
    void processRequest(const ServerRequest& request);
    // The answer text to a body posted to the url, without queue or callback.
    std::string answerRequest(std::string_view url, std::string_view body);
    std::size_t getQueuedRequestCount() const { return _requestQueue.size(); }

    // True when url ends with path.
    static bool isPath(std::string_view url, std::string_view path);
    static std::int32_t getRevision() { return kRevision; }

    template <class JsonDocument>
    void route(const JsonDocument& request, JsonDocument& answer, std::string_view url);
    template <class JsonDocument>
    bool addSystemStatus(const JsonDocument& request, JsonDocument& answer);
    template <class JsonDocument>
    void addConfigList(JsonDocument& answer);
    template <class JsonDocument>
    typename JsonDocument::ValueType makeConfigEntry(const char* name, const char* value, JsonDocument& answer);

    // --- Time and helpers ---------------------------------------------------------------------
    // The current request's time in whole seconds; times stored or answered are now * 1000.
    std::int64_t getNow() const { return _now; }
    DateTimeUtil& getDateTimeUtil() { return *_dateTimeUtil; }

    // A uniform number from 0 to 2147483647 from the engine's shared generator, for every lottery.
    static std::int32_t drawRandom();

    // --- Master data ---------------------------------------------------------------------------
    ServerMasterDataManager& getMasterData() { return *_masterData; }
    bool reloadMasterData(std::int32_t language);
    // Empties every master table and parses the master-data JSON text into them.
    bool loadMasterDataFromString(const std::string& text);
    // The character master row of id 1, or null.
    const QuroMast* getMasterDataVersionKey() const;

    // --- Power daily missions ------------------------------------------------------------------
    // The time (ms) that stands for the power daily day; moves the player's day to today when
    // the stored one has passed.
    std::int64_t getPowerDailyMissionDayTime();

    // --- Player database -------------------------------------------------------------------------
    ServerPlayerDatabase& getPlayerDatabase() { return *_playerDatabase; }
    const ServerPlayerDatabase& getPlayerDatabase() const { return *_playerDatabase; }
    void resetPlayerData(bool withAuth);
    void clearPlayerData(bool withAuth);
    std::int64_t getSaveDate() const;
    std::int64_t getICloudSaveDate() const;
    // The player record's "clearedStageId", 0 without a player record.
    std::int32_t getClearedStageId() const;

    // --- Save file -----------------------------------------------------------------------------
    // Resets the database and fills it from the save file. No file (or an empty one) gives an empty
    // database and true; a file that cannot be read or parsed is set aside (see getSetAsidePath)
    // and false is returned, leaving the database empty.
    bool loadPlayerData();
    // Undoes the changes of a failed request by reading the save file again. When there is no save
    // file, or it cannot be read, the live database is kept (a damaged file is set aside).
    bool rollbackPlayerData();
    // Both return whether the file was written; a failed write keeps the old file and the dates.
    bool savePlayerData(std::int64_t now);
    bool savePlayerDataForICloud(std::int64_t now);
    bool writePlayerData(std::int64_t now, bool forICloud);
    // Writes the text as the save file, then loads it.
    bool importPlayerData(const std::string& text);
    // Where the last unreadable save file was moved to; empty when none was.
    const std::string& getSetAsidePath() const { return _setAsidePath; }
    const std::string& getSaveFolder() const { return _settings.saveFolder; }

    // Hands the save date (seconds) to the app shell's iCloud copy, when one is installed.
    void backupToICloud();
    using ICloudBackup = std::function<void(std::int64_t saveDateSeconds)>;
    void setICloudBackup(ICloudBackup backup) { _iCloudBackup = std::move(backup); }

    // --- Debug ---------------------------------------------------------------------------------
    void setTestPlayer();
    void printPlayerAuth() const;

private:
    explicit InsideServer(Settings settings);
    static std::string defaultSaveFolder();
    template <class JsonDocument>
    void appendCommonLists(JsonDocument& answer);

    Settings _settings;
    std::unique_ptr<ServerPlayerDatabase> _playerDatabase;
    std::unique_ptr<ServerMasterDataManager> _masterData;
    std::unique_ptr<DateTimeUtil> _dateTimeUtil;
    std::int64_t _now = 0;
    std::vector<ServerRequest> _requestQueue;
    ICloudBackup _iCloudBackup;
    std::string _setAsidePath;
    engine::Scheduler* _scheduler = nullptr;
};
