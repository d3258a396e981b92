// Weighted draws: the gacha's grade then character, and the picks of the rolling draw.
#include "game/server/logic/LotLogic.h"

#include "game/master/ServerMasterDataManager.h"
#include "game/server/InsideServer.h"
#include "game/server/logic/CommodityLogic.h"
#include "game/server/logic/LogicSupport.h"
#include "game/server/logic/QuroLogic.h"
#include "game/server/records/ServerPlayerDatabase.h"

#include <algorithm>

namespace {

// Turns lists of master rows into weighted random picks and runs the gacha draw on top of them.
// The public lot methods hand their rows to one template, which collects the weights in row order,
// lets pickWeighted choose an index and maps it back to a value or to the caller's fallback. A
// gacha draw first plans: lineup rows are filtered down to what the player can get now, then the
// rate rows down to grades that still have such a character. Only then are the grade and a
// character of that grade picked. Player data is read, not written.
template <class Rows, class Weight, class Value>
std::int32_t pickRow(const Rows& rows, Weight weight, Value value, std::int32_t none)
{
    std::vector<std::int64_t> weights;
    weights.reserve(rows.size());
    for (const auto& row : rows)
        weights.push_back(weight(row));
    // The index is valid for rows because the weights were pushed in the same order, one for each
    // row.
    const std::int32_t index = LotLogic::pickWeighted(weights);
    return index < 0 ? none : value(rows[static_cast<std::size_t>(index)]);
}

} // namespace

std::int32_t LotLogic::pickWeighted(const std::vector<std::int64_t>& weights)
{
    // Summed in 64 bits: a master table's weights never wrap.
    std::int64_t total = 0;
    for (std::int64_t weight : weights)
        total += weight;
    // The number is drawn before the total is looked at, so each call moves the random sequence on
    // by exactly one step whatever the list holds.
    std::int64_t r = InsideServer::drawRandom();
    // A total of 0 would make the remainder a division by zero, so the raw number is kept; with
    // all weights at 0 the loop below then finds no entry.
    if (total != 0)
        r %= total;
    std::int64_t running = 0;
    for (std::size_t i = 0; i < weights.size(); ++i) {
        running += weights[i];
        // Worked through: weights 0, 30, 70 and a drawn number of 230 give a total of 100 and r =
        // 30. The first entry leaves running at 0 and is passed over, the second reaches 30, which
        // is not above 30, and the third reaches 100, so index 2 wins. The strict comparison gives
        // the second entry exactly the remainders 0 to 29.
        if (running != 0 && running > r)
            return static_cast<std::int32_t>(i);
    }
    return -1;
}

std::int32_t LotLogic::lotByWeight(const std::vector<const GachaRateMast*>& rates)
{
    return pickRow(
        rates, [](const GachaRateMast* row) { return row->rate; },
        [](const GachaRateMast* row) { return row->quroGrade; }, -1);
}

std::int32_t LotLogic::lotByWeightNamed(const std::vector<GachaLineupCandidate>& candidates)
{
    return pickRow(
        candidates, [](const GachaLineupCandidate& row) { return row.weight; },
        [](const GachaLineupCandidate& row) { return row.quroId; }, -1);
}

std::int32_t LotLogic::lotRateByWeight(const std::vector<const RollingGetCoinAmountMast*>& rows)
{
    // The fallback of 0 means an empty or weightless list yields no coins, so a caller can add the
    // result without testing for a failed pick.
    return pickRow(
        rows, [](const RollingGetCoinAmountMast* row) { return row->weight; },
        [](const RollingGetCoinAmountMast* row) { return row->amount; }, 0);
}

std::int32_t LotLogic::lotEntryByWeight(const std::vector<const RollingRateMast*>& rows)
{
    // The fallback is a result id like any other, so the caller cannot tell a failed pick from a
    // drawn result 1.
    return pickRow(
        rows, [](const RollingRateMast* row) { return row->weight; },
        [](const RollingRateMast* row) { return row->rollingResultId; }, 1);
}

std::int32_t LotLogic::lotQurogamiLetterByWeight(const std::vector<const QurogamiLetterTextMast*>& rows)
{
    return pickRow(
        rows, [](const QurogamiLetterTextMast* row) { return row->weight; },
        [](const QurogamiLetterTextMast* row) { return row->qurogamiLetterId; }, 1);
}

bool LotLogic::containsId(const std::vector<std::int32_t>& ids, std::int32_t value)
{
    return std::find(ids.begin(), ids.end(), value) != ids.end();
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
    QuroLogic& quros = _server->getQuroLogic();
    for (const auto& [quroId, quro] : _server->getMasterData().getTables().quroMasts)
        if (!quros.isDelivered(quro.get(), timeMs))
            ids.push_back(quroId);
    return ids;
}

std::vector<GachaLineupCandidate> LotLogic::makeLineupCandidates(
    std::int64_t timeMs, const std::vector<std::unique_ptr<GachaLineupMast>>& rows)
{
    std::vector<GachaLineupCandidate> candidates;
    CommodityLogic& commodities = _server->getCommodityLogic();
    for (const auto& row : rows) {
        // The weight is asked for at timeMs and not taken from the row, so the same lineup can
        // give different candidates at different times.
        const std::int32_t weight = commodities.getLineupWeight(row->gachaId, row->quroId, timeMs);
        if (weight > 0)
            candidates.push_back(
                { row->quroId, weight, commodities.getLineupBadgeFlg(row->gachaId, row->quroId, timeMs) });
    }
    return candidates;
}

std::vector<GachaLineupCandidate> LotLogic::makeLineupCandidates(std::int64_t timeMs, std::int32_t gachaId)
{
    const auto* rows = _server->getMasterData().getGachaLineupMast(gachaId);
    // A gacha without lineup rows gives an empty list, which later ends in kNothingToDraw.
    return rows ? makeLineupCandidates(timeMs, *rows) : std::vector<GachaLineupCandidate> {};
}

namespace {

// The drawable candidates and the first rate row of each grade that has one.
struct DrawPlan {
    std::vector<GachaLineupCandidate> drawable;
    std::vector<const GachaRateMast*> grades;
};

DrawPlan planDraw(InsideServer& server, LotLogic& lot,
    const std::vector<std::unique_ptr<ServerPlayerQuroEntity>>& owned, const GachaMast& gacha)
{
    DrawPlan plan;
    const ServerMasterDataManager& master = server.getMasterData();
    // One time value serves both the delivery check and the lineup weights, so the two cannot
    // disagree when a period ends during the draw.
    const std::int64_t now = serverlogic::nowMs(server);
    const std::vector<std::int32_t> maxed = lot.getMaxedQuroIds(owned);
    const std::vector<std::int32_t> undelivered = lot.getUnavailableQuroIds(now);
    // An entry stays only if its master row exists, the player has not maxed it and it is
    // delivered now. The master check also backs the unchecked dereferences of getQuroMast further
    // down and in drawGacha.
    for (const GachaLineupCandidate& entry : lot.makeLineupCandidates(now, gacha.gachaId))
        if (master.getQuroMast(entry.quroId) && !LotLogic::containsId(maxed, entry.quroId)
            && !LotLogic::containsId(undelivered, entry.quroId))
            plan.drawable.push_back(entry);
    const auto* rates = master.getGachaRateMast(gacha.gachaRateId);
    // Without rate rows grades stays empty, even if drawable has entries; callers decide by grades
    // alone.
    if (!rates || rates->empty())
        return plan;
    for (const auto& rate : *rates) {
        // The first rate row of a grade counts and later ones are dropped. With rows (grade 3,
        // 80), (grade 3, 10) and (grade 4, 20), and both grades present, the pick runs over 80 and
        // 20.
        const bool taken = std::any_of(plan.grades.begin(), plan.grades.end(),
            [&](const GachaRateMast* row) { return row->quroGrade == rate->quroGrade; });
        // This reads drawable, so that list must be complete before the rates are walked. A grade
        // without a drawable character is left out, and its share falls to the remaining grades
        // instead of leading to an empty pool.
        const bool present = std::any_of(plan.drawable.begin(), plan.drawable.end(),
            [&](const auto& entry) { return master.getQuroMast(entry.quroId)->quroGrade == rate->quroGrade; });
        if (present && !taken)
            plan.grades.push_back(rate.get());
    }
    return plan;
}

} // namespace

bool LotLogic::canDrawGacha(const std::vector<std::unique_ptr<ServerPlayerQuroEntity>>& owned, const GachaMast& gacha)
{
    // Uses the same plan as drawGacha, so the answer matches what a draw at that moment would
    // find.
    return !planDraw(*_server, *this, owned, gacha).grades.empty();
}

std::int32_t LotLogic::drawGacha(
    const std::vector<std::unique_ptr<ServerPlayerQuroEntity>>& owned, const GachaMast& gacha)
{
    const DrawPlan plan = planDraw(*_server, *this, owned, gacha);
    if (plan.grades.empty())
        return kNothingToDraw;
    const std::int32_t grade = lotByWeight(plan.grades);
    const ServerMasterDataManager& master = _server->getMasterData();
    std::vector<GachaLineupCandidate> pool;
    for (const GachaLineupCandidate& entry : plan.drawable)
        if (master.getQuroMast(entry.quroId)->quroGrade == grade)
            pool.push_back(entry);
    // The chance of a character is its grade's share times its share within the grade. With rates
    // 80 and 20, a character of weight 3 beside one of weight 1 in the second grade comes up in
    // 20% times 3/4, or 15% of draws.
    return lotByWeightNamed(pool);
}
