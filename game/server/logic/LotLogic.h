// The weighted draws of the gacha, the rolling draw and the letters. Every pick takes one number
// from InsideServer::drawRandom and uses its remainder modulo the weight total.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

class InsideServer;
class GachaMast;
class GachaLineupMast;
class RollingRateMast;
class QurogamiLetterTextMast;
class RollingGetCoinAmountMast;
class ServerPlayerQuroEntity;

// One lineup row with the weight and badge that hold at the draw's time.
struct GachaLineupCandidate {
    std::int32_t quroId = 0;
    std::int32_t weight = 0;
    std::int32_t badgeFlg = 0;
};

class LotLogic {
public:
    static constexpr std::int32_t kNothingToDraw = -999;

    explicit LotLogic(InsideServer* server)
        : _server(server)
    {
    }
    virtual ~LotLogic() = default;
    LotLogic(const LotLogic&) = delete;
    LotLogic& operator=(const LotLogic&) = delete;

    // The drawn character, kNothingToDraw, or -1 when a pick fails; changes nothing.
    std::int32_t drawGacha(const std::vector<std::unique_ptr<ServerPlayerQuroEntity>>& owned, const GachaMast& gacha);
    std::vector<std::int32_t> getMaxedQuroIds(const std::vector<std::unique_ptr<ServerPlayerQuroEntity>>& owned);
    std::vector<std::int32_t> getUnavailableQuroIds(std::int64_t timeMs);
    std::vector<GachaLineupCandidate> makeLineupCandidates(std::int64_t timeMs, std::int32_t gachaId);
    // True when some candidate of the gacha can be drawn by the player now.
    bool canDrawGacha(const std::vector<std::unique_ptr<ServerPlayerQuroEntity>>& owned, const GachaMast& gacha);

    // The index of the weighted pick over the weights (running sums in order), or -1.
    static std::int32_t pickWeighted(const std::vector<std::int64_t>& weights);

protected:
    InsideServer* _server;
};
