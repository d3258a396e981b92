// Weighted draws: the gacha's grade then character.
#include "game/server/logic/LotLogic.h"

#include "game/master/ServerMasterDataManager.h"
#include "game/server/InsideServer.h"
#include "game/server/logic/CommodityLogic.h"
#include "game/server/logic/LogicSupport.h"
#include "game/server/records/ServerPlayerDatabase.h"

#include <algorithm>

using namespace serverlogic;

std::int32_t LotLogic::pickWeighted(const std::vector<std::int64_t>& weights)
{
    std::int64_t total = 0;
    for (std::int64_t weight : weights)
        total += weight;
    if (total <= 0)
        return -1;
    const std::int64_t r = InsideServer::drawRandom() % total;
    std::int64_t running = 0;
    for (std::size_t i = 0; i < weights.size(); ++i) {
        running += weights[i];
        if (running > 0 && running > r)
            return static_cast<std::int32_t>(i);
    }
    return -1;
}

std::vector<std::int32_t> LotLogic::getMaxedQuroIds(const std::vector<std::unique_ptr<ServerPlayerQuroEntity>>& owned)
{
    std::vector<std::int32_t> ids;
    for (const auto& row : owned)
        if (const QuroMast* quro = _server->getMasterData().getQuroMast(row->quroId))
            if (row->skillLevel == quro->maxSkillLv)
                ids.push_back(row->quroId);
    return ids;
}

std::vector<std::int32_t> LotLogic::getUnavailableQuroIds(std::int64_t timeMs)
{
    std::vector<std::int32_t> ids;
    for (const auto& [quroId, quro] : _server->getMasterData().getTables().quroMasts)
        if (quro->deliverDate > timeMs)
            ids.push_back(quroId);
    return ids;
}

std::vector<GachaLineupCandidate> LotLogic::makeLineupCandidates(std::int64_t timeMs, std::int32_t gachaId)
{
    std::vector<GachaLineupCandidate> candidates;
    const auto* rows = _server->getMasterData().getGachaLineupMast(gachaId);
    if (!rows)
        return candidates;
    CommodityLogic& commodities = _server->getCommodityLogic();
    for (const auto& row : *rows) {
        const std::int32_t weight = commodities.getLineupWeight(gachaId, row->quroId, timeMs);
        if (weight > 0)
            candidates.push_back({ row->quroId, weight, commodities.getLineupBadgeFlg(gachaId, row->quroId, timeMs) });
    }
    return candidates;
}

namespace {

struct DrawPlan {
    std::vector<GachaLineupCandidate> entries;
    std::vector<std::int32_t> grades;
    std::vector<std::int64_t> rates;
};

} // namespace

static DrawPlan planDraw(InsideServer& server, LotLogic& lot,
    const std::vector<std::unique_ptr<ServerPlayerQuroEntity>>& owned, const GachaMast& gacha)
{
    DrawPlan plan;
    const ServerMasterDataManager& master = server.getMasterData();
    const std::int64_t now = nowMs(server);
    const std::vector<std::int32_t> maxed = lot.getMaxedQuroIds(owned);
    for (const GachaLineupCandidate& entry : lot.makeLineupCandidates(now, gacha.gachaId))
        if (!containsId(maxed, entry.quroId) && master.getQuroMast(entry.quroId))
            plan.entries.push_back(entry);
    const auto* rates = master.getGachaRateMast(gacha.gachaRateId);
    if (!rates)
        return plan;
    for (const auto& rate : *rates) {
        if (containsId(plan.grades, rate->quroGrade))
            continue;
        const bool present = std::any_of(plan.entries.begin(), plan.entries.end(),
            [&](const auto& entry) { return master.getQuroMast(entry.quroId)->quroGrade == rate->quroGrade; });
        if (present) {
            plan.grades.push_back(rate->quroGrade);
            plan.rates.push_back(std::max(0, rate->rate));
        }
    }
    return plan;
}

bool LotLogic::canDrawGacha(const std::vector<std::unique_ptr<ServerPlayerQuroEntity>>& owned, const GachaMast& gacha)
{
    return !planDraw(*_server, *this, owned, gacha).grades.empty();
}

std::int32_t LotLogic::drawGacha(
    const std::vector<std::unique_ptr<ServerPlayerQuroEntity>>& owned, const GachaMast& gacha)
{
    // Undelivered characters carry no lineup weight (getLineupWeight is -1 for them).
    const DrawPlan plan = planDraw(*_server, *this, owned, gacha);
    if (plan.grades.empty())
        return kNothingToDraw;
    const std::int32_t gradeIndex = pickWeighted(plan.rates);
    if (gradeIndex < 0)
        return -1;
    const std::int32_t grade = plan.grades[static_cast<std::size_t>(gradeIndex)];
    const ServerMasterDataManager& master = _server->getMasterData();
    std::vector<const GachaLineupCandidate*> ofGrade;
    std::vector<std::int64_t> weights;
    for (const GachaLineupCandidate& entry : plan.entries)
        if (master.getQuroMast(entry.quroId)->quroGrade == grade) {
            ofGrade.push_back(&entry);
            weights.push_back(entry.weight);
        }
    const std::int32_t pick = pickWeighted(weights);
    return pick < 0 ? -1 : ofGrade[static_cast<std::size_t>(pick)]->quroId;
}
