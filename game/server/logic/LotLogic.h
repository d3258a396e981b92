// The weighted draws of the gacha, the rolling draw and the letters. Every pick takes one number
// from InsideServer::drawRandom (also for an empty list) and uses its remainder modulo the
// weight total; the first entry whose running total is above 0 and above that number wins.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

class InsideServer;
class GachaMast;
class GachaLineupMast;
class GachaRateMast;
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
    // Characters not delivered at the time, in character id order.
    std::vector<std::int32_t> getUnavailableQuroIds(std::int64_t timeMs);
    // The lineup rows with the weight and badge of the time; rows without weight are left out.
    std::vector<GachaLineupCandidate> makeLineupCandidates(
        std::int64_t timeMs, const std::vector<std::unique_ptr<GachaLineupMast>>& rows);
    std::vector<GachaLineupCandidate> makeLineupCandidates(std::int64_t timeMs, std::int32_t gachaId);
    // True when some candidate of the gacha can be drawn by the player now.
    bool canDrawGacha(const std::vector<std::unique_ptr<ServerPlayerQuroEntity>>& owned, const GachaMast& gacha);
    static bool containsId(const std::vector<std::int32_t>& ids, std::int32_t value);

    // --- Weighted picks ------------------------------------------------------------------------
    // The grade of a rate row (weight "rate"), -1 when none.
    static std::int32_t lotByWeight(const std::vector<const GachaRateMast*>& rates);
    // The character of a candidate (weight "weight"), -1 when none.
    static std::int32_t lotByWeightNamed(const std::vector<GachaLineupCandidate>& candidates);
    // The coin amount of a row, 0 when none.
    static std::int32_t lotRateByWeight(const std::vector<const RollingGetCoinAmountMast*>& rows);
    // The rolling result of a row, 1 when none.
    static std::int32_t lotEntryByWeight(const std::vector<const RollingRateMast*>& rows);
    // The letter of a row, 1 when none.
    static std::int32_t lotQurogamiLetterByWeight(const std::vector<const QurogamiLetterTextMast*>& rows);

    // The index of the weighted pick over the weights, or -1.
    static std::int32_t pickWeighted(const std::vector<std::int64_t>& weights);

protected:
    InsideServer* _server;
};
