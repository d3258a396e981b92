// Clearing, resetting and replacing the player database.
#include "game/server/records/ServerPlayerDatabase.h"

#include <tuple>
#include <type_traits>

// Walks the compile-time table list, so a table added to kServerPlayerTables is cleared with no
// edit here. The caches below are not in that list: each new one needs its own line here, and in
// takeSavedState and copyFrom too if it has to travel with the state.
void ServerPlayerDatabase::clear(bool withAuth)
{
    std::apply(
        [&](const auto&... table) {
            auto clearTable = [&](const auto& entry) {
                auto& held = this->*entry.member;
                using Record = typename std::decay_t<decltype(entry)>::RecordType;
                // Tested before the general owned-pointer case, because the account record is held
                // the same way and would otherwise be deleted there even when withAuth is false.
                if constexpr (std::is_same_v<Record, ServerCommonPlayerAuthEntity>) {
                    if (withAuth)
                        held.reset();
                } else if constexpr (requires { held.reset(); }) {
                    // Single records become null here; reset() is what puts fresh ones back.
                    held.reset();
                } else {
                    // A list has no reset(), so it lands here: its owned records are destroyed and
                    // the empty list remains. Raw pointers to records obtained earlier dangle from
                    // here on.
                    held.clear();
                }
            };
            (clearTable(table), ...);
        },
        kServerPlayerTables);

    playerMapPouchPlayStartCache.reset();
    playerDinnerMapPouchPlayStartCache.reset();
    playerGiftBadgeInfo.reset();
    // The sequence caches go back to -1, the same value their member initializers give, so a
    // cleared cache looks like one that was never set.
    playerOtomoQuroDelDoublePlaySeqCache = -1;
    playerOtomoQuroDelDoubleEventPlaySeqCache = -1;
    playerOtomoQuroDelDoubleDinnerPlaySeqCache = -1;
    playerEventSerialClearStagePlayStatusCache = -1;
    playerPuzzleItemlessPlaySeqCache = -1;
    playerPuzzleItemlessEventPlaySeqCache = -1;
    playerOtomoQuroMissionPlaySeqCache = -1;
    playerOtomoQuroMissionEventPlaySeqCache = -1;
    playerFreeItemPlaySeqCache.clear();
    playerFreeItemEventPlaySeqCache.clear();
    playerFreeItemDinnerPlaySeqCache.clear();
    playerMyQuroIdList.clear();
    starChallengeCounts.clear();
    tutotrialRollingFinishTime = 0;
}

// Clearing comes first, so nothing of the old state survives beside the new records. A single
// record in the table list that is not created below stays null, and its users have to test for
// that.
void ServerPlayerDatabase::reset(bool withAuth)
{
    clear(withAuth);
    // Without withAuth the account pointer is left exactly as it was, whether it holds a record or
    // is null.
    if (withAuth)
        commonPlayerAuth = std::make_unique<ServerCommonPlayerAuthEntity>();
    player = std::make_unique<ServerPlayerEntity>();
    playerBadgeCheckInfo = std::make_unique<ServerPlayerBadgeCheckInfoEntity>();
    playerDinnerInfo = std::make_unique<ServerPlayerDinnerInfoEntity>();
    playerDinnerUnlimitedDinnerTicketInfo = std::make_unique<ServerPlayerDinnerUnlimitedDinnerTicketInfoEntity>();
    playerServerAccess = std::make_unique<ServerPlayerServerAccessEntity>();
}

// Ownership changes hands without cloning records, which makes this cheaper than copyFrom but uses
// up the source. Pass a database that is about to be discarded or reset.
void ServerPlayerDatabase::takeSavedState(ServerPlayerDatabase& other)
{
    // The cast limits the move to the table base class; the members declared in
    // ServerPlayerDatabase itself follow one by one. Records held here before are destroyed, while
    // the moved ones keep their addresses under the new owner.
    static_cast<ServerPlayerTables&>(*this) = std::move(static_cast<ServerPlayerTables&>(other));
    playerMapPouchPlayStartCache = std::move(other.playerMapPouchPlayStartCache);
    playerDinnerMapPouchPlayStartCache = std::move(other.playerDinnerMapPouchPlayStartCache);
    playerGiftBadgeInfo = std::move(other.playerGiftBadgeInfo);
    // Plain numbers are copied by the assignment, so the source still shows its old values
    // afterwards, unlike its owned pointers, which become null.
    playerOtomoQuroDelDoublePlaySeqCache = other.playerOtomoQuroDelDoublePlaySeqCache;
    playerOtomoQuroDelDoubleEventPlaySeqCache = other.playerOtomoQuroDelDoubleEventPlaySeqCache;
    playerOtomoQuroDelDoubleDinnerPlaySeqCache = other.playerOtomoQuroDelDoubleDinnerPlaySeqCache;
    playerEventSerialClearStagePlayStatusCache = other.playerEventSerialClearStagePlayStatusCache;
    playerPuzzleItemlessPlaySeqCache = other.playerPuzzleItemlessPlaySeqCache;
    playerPuzzleItemlessEventPlaySeqCache = other.playerPuzzleItemlessEventPlaySeqCache;
    playerOtomoQuroMissionPlaySeqCache = other.playerOtomoQuroMissionPlaySeqCache;
    playerOtomoQuroMissionEventPlaySeqCache = other.playerOtomoQuroMissionEventPlaySeqCache;
    tutotrialRollingFinishTime = other.tutotrialRollingFinishTime;
    playerFreeItemPlaySeqCache = std::move(other.playerFreeItemPlaySeqCache);
    playerFreeItemEventPlaySeqCache = std::move(other.playerFreeItemEventPlaySeqCache);
    playerFreeItemDinnerPlaySeqCache = std::move(other.playerFreeItemDinnerPlaySeqCache);
    playerMyQuroIdList = std::move(other.playerMyQuroIdList);
    saveDate = other.saveDate;
    iCloudSaveDate = other.iCloudSaveDate;
}

// Every owned record is cloned, so the two databases share none and can change independently
// afterwards. The source is left untouched. Earlier records of this database are destroyed, so
// pointers into them must not be kept across the call.
void ServerPlayerDatabase::copyFrom(const ServerPlayerDatabase& other)
{
    // Copying onto itself would empty each list through target before reading it through held,
    // since both would name the same vector.
    if (&other == this)
        return;
    std::apply(
        [&](const auto&... table) {
            auto copy = [&](const auto& entry) {
                const auto& held = other.*entry.member;
                auto& target = this->*entry.member;
                using Record = typename std::decay_t<decltype(entry)>::RecordType;
                // Having get() tells an owned pointer from a list. A null source pointer gives a
                // null target, so an absent account record stays absent in the copy.
                if constexpr (requires { held.get(); }) {
                    target = held ? std::make_unique<Record>(*held) : nullptr;
                } else {
                    // The old records go first, then the clones are added in source order: for a
                    // source of three records, room for three is reserved and three new objects
                    // are appended. Entries are dereferenced unchecked, so a list must never hold
                    // a null pointer.
                    target.clear();
                    target.reserve(held.size());
                    for (const auto& record : held)
                        target.push_back(std::make_unique<Record>(*record));
                }
            };
            (copy(table), ...);
        },
        kServerPlayerTables);
    // Does for the caches outside the table list what the loop does for single records: a new
    // object when one is held, null otherwise.
    auto copyOwned = [](const auto& from) {
        using Held = typename std::decay_t<decltype(from)>::element_type;
        return from ? std::make_unique<Held>(*from) : nullptr;
    };
    playerMapPouchPlayStartCache = copyOwned(other.playerMapPouchPlayStartCache);
    playerDinnerMapPouchPlayStartCache = copyOwned(other.playerDinnerMapPouchPlayStartCache);
    playerGiftBadgeInfo = copyOwned(other.playerGiftBadgeInfo);
    playerOtomoQuroDelDoublePlaySeqCache = other.playerOtomoQuroDelDoublePlaySeqCache;
    playerOtomoQuroDelDoubleEventPlaySeqCache = other.playerOtomoQuroDelDoubleEventPlaySeqCache;
    playerOtomoQuroDelDoubleDinnerPlaySeqCache = other.playerOtomoQuroDelDoubleDinnerPlaySeqCache;
    playerEventSerialClearStagePlayStatusCache = other.playerEventSerialClearStagePlayStatusCache;
    playerPuzzleItemlessPlaySeqCache = other.playerPuzzleItemlessPlaySeqCache;
    playerPuzzleItemlessEventPlaySeqCache = other.playerPuzzleItemlessEventPlaySeqCache;
    playerOtomoQuroMissionPlaySeqCache = other.playerOtomoQuroMissionPlaySeqCache;
    playerOtomoQuroMissionEventPlaySeqCache = other.playerOtomoQuroMissionEventPlaySeqCache;
    tutotrialRollingFinishTime = other.tutotrialRollingFinishTime;
    playerFreeItemPlaySeqCache = other.playerFreeItemPlaySeqCache;
    playerFreeItemEventPlaySeqCache = other.playerFreeItemEventPlaySeqCache;
    playerFreeItemDinnerPlaySeqCache = other.playerFreeItemDinnerPlaySeqCache;
    playerMyQuroIdList = other.playerMyQuroIdList;
    // This and the two id sets below are the parts takeSavedState leaves alone; a full copy has to
    // replace them as well.
    starChallengeCounts = other.starChallengeCounts;
    newlyAcquiredTitleIds = other.newlyAcquiredTitleIds;
    newlyAcquiredProfilePictureIds = other.newlyAcquiredProfilePictureIds;
    saveDate = other.saveDate;
    iCloudSaveDate = other.iCloudSaveDate;
}
