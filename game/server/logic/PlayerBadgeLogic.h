// The gift box badge: the number of gifts received since the player last looked, counted at most
// once a minute unless a gift is added.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

class InsideServer;
class ServerPlayerBadgeCheckInfoEntity;
struct GiftBadgeInfo;

class PlayerBadgeLogic {
public:
    explicit PlayerBadgeLogic(InsideServer* server)
        : _server(server)
    {
    }
    virtual ~PlayerBadgeLogic() = default;
    PlayerBadgeLogic(const PlayerBadgeLogic&) = delete;
    PlayerBadgeLogic& operator=(const PlayerBadgeLogic&) = delete;

    // (badgeId, badgeCount) pairs for "badgeCountList".
    std::vector<std::pair<std::int32_t, std::int32_t>> getBadgeCounts();
    const GiftBadgeInfo& getGiftBadge(const ServerPlayerBadgeCheckInfoEntity* record, std::int64_t time);
    void clearGiftBadge();
    void updateGiftBadge();
    std::int32_t countGiftsReceivedAfter(std::int64_t time);

    std::int64_t getCachePeriod() const { return _cachePeriod; }

protected:
    InsideServer* _server;
    std::int64_t _cachePeriod = 60000;
};
