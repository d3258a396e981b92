// The one local player's state inside the embedded server: the account and player records, the
// other single records, every list (ServerPlayerTables, generated), the play caches that carry
// state from a stage's start to its result, and the dates of the last saves.
#pragma once

#include "game/server/records/ServerPlayerRecords.h"

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

// What a stage play opened on a map pouch event remembers until its result.
struct MapPouchPlayStartCache {
    std::int64_t mapPouchEventSeq = 0;
    std::int64_t startDate = 0;
    std::int32_t stageId = 0;
};

// The gift badge count and when it was counted.
struct GiftBadgeInfo {
    std::int32_t count = 0;
    std::int64_t checkDate = 0;
};

// Main thread only. The single records are owned pointers (the account record may be absent);
// the lists always exist and are empty after a clear.
class ServerPlayerDatabase : public ServerPlayerTables {
public:
    ServerPlayerDatabase() = default;
    ServerPlayerDatabase(const ServerPlayerDatabase&) = delete;
    ServerPlayerDatabase& operator=(const ServerPlayerDatabase&) = delete;

    // Deletes every record (the account record only with withAuth) and sets each cache to its
    // empty value. The newly acquired id sets and the two save dates are kept.
    void clear(bool withAuth);
    // clear(withAuth), then fresh single records (the account record only with withAuth).
    void reset(bool withAuth);
    // Moves every saved part of `other` (records, lists, caches, dates) into this database; the
    // unsaved parts (star challenge counts, newly acquired ids) stay as they are here.
    void takeSavedState(ServerPlayerDatabase& other);
    // Makes this database a deep copy of `other`, every part included (saved or not).
    void copyFrom(const ServerPlayerDatabase& other);

    std::unique_ptr<MapPouchPlayStartCache> playerMapPouchPlayStartCache;
    std::unique_ptr<MapPouchPlayStartCache> playerDinnerMapPouchPlayStartCache;
    std::unique_ptr<GiftBadgeInfo> playerGiftBadgeInfo;
    std::int64_t playerOtomoQuroDelDoublePlaySeqCache = -1;
    std::int64_t playerOtomoQuroDelDoubleEventPlaySeqCache = -1;
    std::int64_t playerOtomoQuroDelDoubleDinnerPlaySeqCache = -1;
    std::int64_t playerEventSerialClearStagePlayStatusCache = -1;
    std::int64_t playerPuzzleItemlessPlaySeqCache = -1;
    std::int64_t playerPuzzleItemlessEventPlaySeqCache = -1;
    std::int64_t playerOtomoQuroMissionPlaySeqCache = -1;
    std::int64_t playerOtomoQuroMissionEventPlaySeqCache = -1;
    // Seconds since the epoch, 0 when unset.
    std::int64_t tutotrialRollingFinishTime = 0;
    // Item id -> play sequence, both decimal texts, ordered byte-wise by key.
    std::map<std::string, std::string> playerFreeItemPlaySeqCache;
    std::map<std::string, std::string> playerFreeItemEventPlaySeqCache;
    std::map<std::string, std::string> playerFreeItemDinnerPlaySeqCache;
    std::vector<std::int32_t> playerMyQuroIdList;

    // Not saved.
    std::map<std::string, std::int64_t> starChallengeCounts;
    std::set<std::int32_t> newlyAcquiredTitleIds;
    std::set<std::int32_t> newlyAcquiredProfilePictureIds;

    // Milliseconds since the epoch: the last save, and the last save made for an iCloud backup.
    std::int64_t saveDate = 0;
    std::int64_t iCloudSaveDate = 0;
};
