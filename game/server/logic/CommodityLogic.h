// Purchases of the priced goods of the commodity table (items, refills, continues, unlimited
// clover, coin) and the gacha questions several callers share: lineup weights and badges, the
// number of gachas open to the player and the characters of every lineup.
#pragma once

#include <cstdint>
#include <set>
#include <utility>
#include <vector>

class InsideServer;
class CommodityMast;

class CommodityLogic {
public:
    static constexpr std::int32_t kCoinPerPaidRuby = 300;

    explicit CommodityLogic(InsideServer* server)
        : _server(server)
    {
    }
    virtual ~CommodityLogic() = default;
    CommodityLogic(const CommodityLogic&) = delete;
    CommodityLogic& operator=(const CommodityLogic&) = delete;

    // (value, result code): the moves a continue adds, else 0; code 0 on success. A purchase the
    // player cannot pay is refused with 10009 before anything changes.
    std::pair<std::int32_t, std::int32_t> buyCommodity(std::int32_t commodityId, std::int32_t coinRateId,
        std::int32_t stageKind, std::int32_t stageId, std::int32_t trialFlag, std::int32_t keepCountFlag,
        std::int32_t fixedFlag);
    // The player's coin after the purchase, or -1 when refused.
    std::int32_t buyCoin(std::int32_t platform, std::int32_t coinRateId);
    std::int32_t countContinue(const CommodityMast& commodity, std::int32_t stageId, std::int32_t stageKind,
        std::int32_t trialFlag, std::int32_t keepCountFlag, std::int32_t fixedFlag);
    std::int32_t countStageContinue(const CommodityMast& commodity, std::int32_t stageId, std::int32_t trialFlag,
        std::int32_t keepCountFlag, std::int32_t fixedFlag);
    std::int32_t countDinnerStageContinue(const CommodityMast& commodity, std::int32_t stageId);
    std::int32_t checkEventContinueItem(const CommodityMast& commodity, std::int32_t stageId, std::int32_t stageKind);

    std::int32_t getLineupWeight(std::int32_t gachaId, std::int32_t quroId, std::int64_t nowMs);
    std::int32_t getLineupBadgeFlg(std::int32_t gachaId, std::int32_t quroId, std::int64_t nowMs);
    std::int32_t countOpenGachas(const std::vector<std::int32_t>& gachaIds);
    std::set<std::int32_t> getLineupQuroIdSet();

protected:
    InsideServer* _server;
};
