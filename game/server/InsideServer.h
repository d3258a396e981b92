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
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class ServerMasterDataManager;
class CommodityLogic;
class DinnerLogic;
class EventLogic;
class PlayerLogic;
class LoginBonusLogic;
class MapPouchEventLogic;
class PlayerBadgeLogic;
class PlayerMissionLogic;
class PlayerQuroLogic;
class ProfilePictureLogic;
class StageLogic;
class RankingLogic;
class TitleLogic;
class TrialStageLogic;
class TutorialLogic;
class BoxGachaLogic;
class LotLogic;
class QuroLogic;
class RollingLotLogic;
class DojoLogic;
class ActivityLogic;
class ServerPlayerDatabase;
class QuroMast;
class PowerDailyMissionMast;
class ServerPlayerPowerDailyMissionProgressEntity;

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
    // The answer text to a body posted to the url, without queue or callback. A request that
    // repeats the last one exactly (url and body) and carries "commSeq" gets the same answer
    // again and changes nothing.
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

    // --- Logic modules (one each, made with the server) -------------------------------------
    CommodityLogic& getCommodityLogic() { return *_commodityLogic; }
    DinnerLogic& getDinnerLogic() { return *_dinnerLogic; }
    EventLogic& getEventLogic() { return *_eventLogic; }
    PlayerLogic& getPlayerLogic() { return *_playerLogic; }
    LoginBonusLogic& getLoginBonusLogic() { return *_loginBonusLogic; }
    MapPouchEventLogic& getMapPouchEventLogic() { return *_mapPouchEventLogic; }
    PlayerBadgeLogic& getPlayerBadgeLogic() { return *_playerBadgeLogic; }
    PlayerMissionLogic& getPlayerMissionLogic() { return *_playerMissionLogic; }
    PlayerQuroLogic& getPlayerQuroLogic() { return *_playerQuroLogic; }
    ProfilePictureLogic& getProfilePictureLogic() { return *_profilePictureLogic; }
    StageLogic& getStageLogic() { return *_stageLogic; }
    RankingLogic& getRankingLogic() { return *_rankingLogic; }
    TitleLogic& getTitleLogic() { return *_titleLogic; }
    TrialStageLogic& getTrialStageLogic() { return *_trialStageLogic; }
    TutorialLogic& getTutorialLogic() { return *_tutorialLogic; }
    BoxGachaLogic& getBoxGachaLogic() { return *_boxGachaLogic; }
    LotLogic& getLotLogic() { return *_lotLogic; }
    QuroLogic& getQuroLogic() { return *_quroLogic; }
    RollingLotLogic& getRollingLotLogic() { return *_rollingLotLogic; }
    DojoLogic& getDojoLogic() { return *_dojoLogic; }
    ActivityLogic& getActivityLogic() { return *_activityLogic; }

    // --- Power daily missions ------------------------------------------------------------------
    // The time (ms) that stands for the power daily day; moves the player's day to today when
    // the stored one has passed.
    std::int64_t getPowerDailyMissionDayTime();
    // Counting into today's records; `active` false counts nothing and `time` (ms) is the day the
    // action belongs to (the start of the stage play). Counts of 0 or less change nothing.
    void countPowerDailyStagePlay(bool active, std::int64_t time);
    void countPowerDailyStageClear(std::int32_t flagCount, bool active, std::int64_t time);
    void countPowerDailyType700(bool active, std::int64_t time);
    void countPowerDailySkillUse(bool active, std::int64_t time);
    void countPowerDailyItemUse(std::int32_t itemId, bool active, std::int64_t time);
    void countPowerDailyType1000(bool active, std::int64_t time);
    void countPowerDailyGacha(std::int32_t count, bool active, std::int64_t time);
    void countPowerDailyType820(std::int32_t count, bool active, std::int64_t time);
    void countPowerDailyMission(std::int32_t conditionType, std::int32_t count, bool active, std::int64_t time);
    // A deleted board object; kind is 0 for normal, trial, event and dojo stages, 3 for dinner.
    void countPowerDailyGimmick(std::int32_t objectId, std::int32_t quroId, std::int32_t count, bool active,
        std::int32_t kind, std::int64_t time);
    void countPowerDailyConditionMap(
        std::int32_t objectId, std::int32_t count, bool active, std::int32_t kind, std::int64_t time);
    void addPowerDailyMissionProgress(
        std::int32_t conditionType, std::int32_t count, std::int32_t targetId, bool active, std::int64_t time);
    // Adds the count to a record of the time's day and pays the mission's rewards at its target.
    void applyPowerDailyProgress(std::int64_t time, std::int32_t count, const PowerDailyMissionMast& row,
        ServerPlayerPowerDailyMissionProgressEntity& record);

    // "objectId:kind", the key of the condition-type map.
    static std::string makeConditionKey(std::int32_t a, std::int32_t b);
    void initConditionTypeMap();
    // The condition type of a deleted object in a play kind, or 0 when the map has none.
    std::int32_t findConditionType(std::int32_t objectId, std::int32_t kind) const;
    const std::map<std::string, std::int32_t>& getConditionTypeMap() const { return _conditionTypeMap; }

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
    std::unique_ptr<CommodityLogic> _commodityLogic;
    std::unique_ptr<DinnerLogic> _dinnerLogic;
    std::unique_ptr<EventLogic> _eventLogic;
    std::unique_ptr<PlayerLogic> _playerLogic;
    std::unique_ptr<LoginBonusLogic> _loginBonusLogic;
    std::unique_ptr<MapPouchEventLogic> _mapPouchEventLogic;
    std::unique_ptr<PlayerBadgeLogic> _playerBadgeLogic;
    std::unique_ptr<PlayerMissionLogic> _playerMissionLogic;
    std::unique_ptr<PlayerQuroLogic> _playerQuroLogic;
    std::unique_ptr<ProfilePictureLogic> _profilePictureLogic;
    std::unique_ptr<StageLogic> _stageLogic;
    std::unique_ptr<RankingLogic> _rankingLogic;
    std::unique_ptr<TitleLogic> _titleLogic;
    std::unique_ptr<TrialStageLogic> _trialStageLogic;
    std::unique_ptr<TutorialLogic> _tutorialLogic;
    std::unique_ptr<BoxGachaLogic> _boxGachaLogic;
    std::unique_ptr<LotLogic> _lotLogic;
    std::unique_ptr<QuroLogic> _quroLogic;
    std::unique_ptr<RollingLotLogic> _rollingLotLogic;
    std::unique_ptr<DojoLogic> _dojoLogic;
    std::unique_ptr<ActivityLogic> _activityLogic;
    std::unique_ptr<DateTimeUtil> _dateTimeUtil;
    std::int64_t _now = 0;
    // The last request answered and its answer: the API client re-sends a request unchanged
    // (same "commSeq", same body) after a transport failure, and must not be paid twice.
    std::string _lastRequestUrl;
    std::string _lastRequestBody;
    std::string _lastAnswer;
    std::map<std::string, std::int32_t> _conditionTypeMap;
    // The same map keyed by (object id, kind) as one number: the result rules look up every
    // played gimmick for every mission.
    std::unordered_map<std::int64_t, std::int32_t> _conditionTypeIndex;
    std::vector<ServerRequest> _requestQueue;
    ICloudBackup _iCloudBackup;
    std::string _setAsidePath;
    engine::Scheduler* _scheduler = nullptr;
};
