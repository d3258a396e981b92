// The daily rolling draw over the player's my-characters: the lane character rolls its map
// skill, the others roll letters, a score-up character of the day or coin.
#pragma once

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

class InsideServer;
class RollingRateMast;
class ServerPlayerEntity;
class ServerPlayerQuroEntity;

// One rolled result; commodityId 0 is an empty result that carries no reward.
struct RollingResult {
    std::int32_t quroId = 0;
    std::int32_t commodityId = 0;
    std::int32_t paramId = 0;
    std::int32_t countOrId = 0;
};

class RollingLotLogic {
public:
    explicit RollingLotLogic(InsideServer* server)
        : _server(server)
    {
    }
    virtual ~RollingLotLogic() = default;
    RollingLotLogic(const RollingLotLogic&) = delete;
    RollingLotLogic& operator=(const RollingLotLogic&) = delete;

    // The results in my-character order and the skill lane (0 to 2).
    std::pair<std::vector<RollingResult>, std::int32_t> drawLots(const ServerPlayerEntity& player);
    bool isTutorialDraw();
    RollingResult drawLaneSkill(const ServerPlayerQuroEntity& quro);
    RollingResult drawResult(const ServerPlayerQuroEntity& quro, const std::vector<const RollingRateMast*>& rows);
    std::int32_t drawQurogamiLetter();
    std::int32_t drawScoreUpQuro(const std::vector<std::unique_ptr<ServerPlayerQuroEntity>>& owned);
    std::int32_t drawCoinAmount();
    // -1 when the player owns no character.
    std::int32_t pickOwnedQuro(const std::vector<std::unique_ptr<ServerPlayerQuroEntity>>& owned);
    std::int32_t pickLineupOrOwnedQuro(const std::vector<std::unique_ptr<ServerPlayerQuroEntity>>& owned);

protected:
    InsideServer* _server;
};
