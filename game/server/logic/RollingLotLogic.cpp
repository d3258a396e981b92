// The daily rolling draw.
#include "game/server/logic/RollingLotLogic.h"

#include "game/master/ServerMasterDataManager.h"
#include "game/server/InsideServer.h"
#include "game/server/logic/CommodityLogic.h"
#include "game/server/logic/LogicSupport.h"
#include "game/server/logic/LotLogic.h"
#include "game/server/logic/PlayerQuroLogic.h"
#include "game/server/records/ServerPlayerDatabase.h"

#include <cmath>

using namespace serverlogic;

namespace {

// Draws one result for each character in the player's own slots. drawLots picks a lane; the
// character standing there tries its own map skill, and the others draw from a weighted table that
// can give a letter, a score-up character, coins or nothing (commodity 0). Results are returned
// for the caller to grant, but a drawn letter is counted as read in the player database at once.
// The first draw after the tutorial uses fixed values instead of random ones for the lane and the
// skill roll.
constexpr std::int32_t kTutorialRolling = 90301;

// Callers pass -1 as skippedId to leave nothing out.
std::vector<const RollingRateMast*> rateRows(InsideServer& server, std::int32_t typeId, std::int32_t skippedId)
{
    std::vector<const RollingRateMast*> rows;
    for (const auto& [id, row] : server.getMasterData().getTables().rollingRateMasts)
        if (row->rollingTypeId == typeId && id != skippedId)
            rows.push_back(row.get());
    return rows;
}

std::int32_t pickAt(const std::vector<std::int32_t>& ids)
{
    // Guards the modulo below against a size of 0; -1 tells the caller that this pool had nothing.
    if (ids.empty())
        return -1;
    return ids[static_cast<std::size_t>(InsideServer::drawRandom()) % ids.size()];
}

} // namespace

bool RollingLotLogic::isTutorialDraw()
{
    ServerPlayerDatabase& database = _server->getPlayerDatabase();
    const bool tutorial = findFirst(database.playerTutorialProgressList, [](const auto& row) {
        return row.tutorialId == kTutorialRolling;
    }) != nullptr;
    // The finish time is in seconds and the recovery time in milliseconds, hence the 1000. Once a
    // recovery time later than the tutorial's end is set, draws are ordinary again.
    return tutorial && database.player
        && database.tutotrialRollingFinishTime * 1000
        >= static_cast<std::int64_t>(database.player->nextRollingRecoveryTime);
}

std::pair<std::vector<RollingResult>, std::int32_t> RollingLotLogic::drawLots(const ServerPlayerEntity&)
{
    const bool tutorial = isTutorialDraw();
    const std::vector<ServerPlayerQuroEntity*> my = _server->getPlayerQuroLogic().getMyQuroList();
    const std::int32_t lane = tutorial ? 0 : InsideServer::drawRandom() % 3;
    const std::vector<const RollingRateMast*> table = rateRows(*_server, 1, -1);
    // The same table without entry 2, the score-up. Characters drawn after a score-up use it, so
    // one draw gives at most one.
    const std::vector<const RollingRateMast*> withoutScoreUp = rateRows(*_server, 1, 2);
    bool scoreUp = false;
    std::vector<RollingResult> results;
    for (const ServerPlayerQuroEntity* quro : my) {
        RollingResult result;
        if (quro->myQuroIndex == lane) {
            result = drawLaneSkill(*quro);
        } else {
            result = drawResult(*quro, scoreUp ? withoutScoreUp : table);
            // Judged by the commodity received, not the entry drawn: entry 2 may end as a letter,
            // and then a later character can still win the score-up.
            scoreUp = scoreUp || result.commodityId == 1001;
        }
        results.push_back(result);
    }
    return { results, lane };
}

RollingResult RollingLotLogic::drawLaneSkill(const ServerPlayerQuroEntity& quro)
{
    const ServerMasterDataManager& master = _server->getMasterData();
    RollingResult result { quro.quroId, 0, 0, 0 };
    const QuroMast* row = master.getQuroMast(quro.quroId);
    const QuroSkillMast* skill = row ? master.getQuroSkillMast(row->mapSkillId) : nullptr;
    const auto* growths = row ? master.getQuroSkillGrowthMast(row->mapSkillGrowthId) : nullptr;
    // The growth row must match the character's skill level exactly; there is no fallback to a
    // lower level.
    const QuroSkillGrowthMast* growth = nullptr;
    if (growths)
        for (const auto& candidate : *growths)
            if (candidate->level == quro.skillLevel)
                growth = candidate.get();
    // Without a skill or a growth row of its level the lane character wins nothing.
    if (!skill || !growth)
        return result;
    const std::int32_t r = isTutorialDraw() ? 0 : InsideServer::drawRandom() % 100;
    // r runs from 0 to 99, so a probability of 30 wins on 0 to 29, 100 wins on each roll and 0 on
    // none. The tutorial's r of 0 wins with any probability above 0.
    if (growth->probability > r) {
        result.commodityId = skill->commodityId;
        const double value = std::trunc(static_cast<double>(growth->effectVal));
        // Clamped while still a double, because converting an out-of-range double to an integer is
        // undefined. A fraction is dropped: 12.9 gives 12.
        result.countOrId = clampToInt32(static_cast<std::int64_t>(std::clamp(value, -2147483648.0, 2147483647.0)));
    } else {
        // A failed skill still pays 600 coins.
        result.commodityId = 511;
        result.countOrId = 600;
    }
    return result;
}

RollingResult RollingLotLogic::drawResult(
    const ServerPlayerQuroEntity& quro, const std::vector<const RollingRateMast*>& rows)
{
    const std::int32_t id = LotLogic::lotEntryByWeight(rows);
    switch (id) {
    case 1:
        return { quro.quroId, 901, 0, drawQurogamiLetter() };
    case 2: {
        const std::int32_t scoreUp = drawScoreUpQuro(_server->getPlayerDatabase().playerQuroList);
        // A negative id means no score-up character could be found, and a letter is given instead.
        if (scoreUp >= 0)
            return { quro.quroId, 1001, 0, scoreUp };
        return { quro.quroId, 901, 0, drawQurogamiLetter() };
    }
    // Entries 3 and 6 both pay coins; the amount comes from a weighted table of its own.
    case 3:
    case 6:
        return { quro.quroId, 511, 0, drawCoinAmount() };
    default:
        return { quro.quroId, 0, 0, 0 };
    }
}

// Picks a letter by weight and raises its read count, creating the row on the first reading.
// Calling it just to look at a letter would change the player's data.
std::int32_t RollingLotLogic::drawQurogamiLetter()
{
    std::vector<const QurogamiLetterTextMast*> rows;
    for (const auto& [id, row] : _server->getMasterData().getTables().qurogamiLetterTextMasts)
        rows.push_back(row.get());
    const std::int32_t letterId = LotLogic::lotQurogamiLetterByWeight(rows);
    ServerPlayerDatabase& database = _server->getPlayerDatabase();
    auto* read = findFirst(
        database.playerQurogamiLetterReadList, [&](const auto& row) { return row.qurogamiLetterId == letterId; });
    if (read) {
        read->readCount = saturatingAdd(read->readCount, 1);
    } else {
        auto row = std::make_unique<ServerPlayerQurogamiLetterReadEntity>();
        row->playerId = playerRecordId(database);
        row->qurogamiLetterId = letterId;
        row->readCount = 1;
        database.playerQurogamiLetterReadList.push_back(std::move(row));
    }
    return letterId;
}

// Type 2 rows decide which pool the character comes from. Entry 4 prefers the owned characters and
// turns to the lineup if there are none; entry 5 uses lineup and owned together. Any other entry
// gives -1.
std::int32_t RollingLotLogic::drawScoreUpQuro(const std::vector<std::unique_ptr<ServerPlayerQuroEntity>>& owned)
{
    const std::int32_t kind = LotLogic::lotEntryByWeight(rateRows(*_server, 2, -1));
    if (kind == 4) {
        const std::int32_t id = pickOwnedQuro(owned);
        return id >= 0 ? id : pickLineupOrOwnedQuro(owned);
    }
    if (kind == 5) {
        const std::int32_t id = pickLineupOrOwnedQuro(owned);
        return id >= 0 ? id : pickOwnedQuro(owned);
    }
    return -1;
}

std::int32_t RollingLotLogic::drawCoinAmount()
{
    std::vector<const RollingGetCoinAmountMast*> rows;
    for (const auto& [id, row] : _server->getMasterData().getTables().rollingGetCoinAmountMasts)
        rows.push_back(row.get());
    return LotLogic::lotRateByWeight(rows);
}

std::int32_t RollingLotLogic::pickOwnedQuro(const std::vector<std::unique_ptr<ServerPlayerQuroEntity>>& owned)
{
    std::vector<std::int32_t> ids;
    for (const auto& row : owned)
        ids.push_back(row->quroId);
    return pickAt(ids);
}

// Lineup ids already owned are left out before the owned ones are appended, so being in both does
// not double a character's chance. Lineup 1, 2, 3 with owned 2, 5 gives 1, 3, 2, 5, one chance in
// four each.
std::int32_t RollingLotLogic::pickLineupOrOwnedQuro(const std::vector<std::unique_ptr<ServerPlayerQuroEntity>>& owned)
{
    std::vector<std::int32_t> ownedIds;
    for (const auto& row : owned)
        ownedIds.push_back(row->quroId);
    std::vector<std::int32_t> ids;
    for (std::int32_t id : _server->getCommodityLogic().getLineupQuroIdSet())
        if (!containsId(ownedIds, id))
            ids.push_back(id);
    ids.insert(ids.end(), ownedIds.begin(), ownedIds.end());
    return pickAt(ids);
}
