// The gacha paths: the lineup with its rates, one draw and ten draws.
#include "game/server/handlers/ServerHandlers.h"

#include "engine/core/CCLog.h"
#include "game/master/ServerMasterDataManager.h"
#include "game/server/InsideServer.h"
#include "game/server/handlers/HandlerSupport.h"
#include "game/server/logic/CommodityLogic.h"
#include "game/server/logic/LogicSupport.h"
#include "game/server/logic/LotLogic.h"
#include "game/server/logic/PlayerLogic.h"
#include "game/server/logic/PlayerMissionLogic.h"
#include "game/server/logic/PlayerQuroLogic.h"
#include "game/server/logic/TitleLogic.h"
#include "game/server/records/ServerPlayerDatabase.h"

#include <cmath>
#include <cstdio>
#include <map>

using namespace serverhandlers;
using namespace serverlogic;

namespace {

// Shows which gachas a player may draw from, with a printed rate for the characters in them, and
// sells one draw or ten. A purchase checks the request and the balance first, lets LotLogic pick a
// character, raises or adds its row in the shared ServerPlayerDatabase, and takes the price only
// after that. A failure in the middle of ten draws leaves earlier changes behind, so it returns
// through fail and relies on the router to restore the database. The count row of gacha 0 decides
// whether the lineup offers that gacha alone or the others. Mission progress is gathered during a
// purchase and written to the answer at its end.
constexpr std::int32_t kAtMaximum = 10202;
// The code sent to the client. LotLogic::kNothingToDraw is a separate value that drawGacha
// returns, so the qualifier matters wherever both appear.
constexpr std::int32_t kNothingToDraw = 11001;
// Counted once for each draw that raises a character the player already owns, while
// kGachaCondition counts the draws bought, 1 or 10 at a time.
constexpr std::int32_t kSkillRiseCondition = 9408;
constexpr std::int32_t kGachaCondition = 1202;

// Writes the balances as they stand at the moment of the call, so a purchase must call it after
// the price and any refund are booked. The player record has to exist, since the pointer is
// dereferenced without a test.
void addBalances(InsideServer& server, rapidjson::Document& answer)
{
    const ServerPlayerEntity& player = *server.getPlayerDatabase().player;
    auto& allocator = answer.GetAllocator();
    answer.AddMember("freeRuby", player.freeRuby, allocator);
    // This total already contains freeRuby, so the two members must not be added up again. The
    // saturating sum keeps two large balances from wrapping to a negative total.
    answer.AddMember("ruby", saturatingAdd(player.iosRuby, player.freeRuby), allocator);
    answer.AddMember("freeCoin", player.freeCoin, allocator);
    answer.AddMember("coin", player.coin, allocator);
    answer.AddMember("qurogamiGachaCount", -1, allocator);
    answer.AddMember("gachaPoint", player.gachaPoint, allocator);
}

// Returns null when the character is not owned. The list holds unique_ptr rows, so the pointer
// survives a later push_back but not the removal of its row.
ServerPlayerQuroEntity* findOwned(ServerPlayerDatabase& database, std::int32_t quroId)
{
    return findFirst(database.playerQuroList, [&](const auto& row) { return row.quroId == quroId; });
}

// What a draw paid: the price, in its own currency, when the balance covered it.
struct DrawPayment {
    bool paid = false;
    std::int64_t unitPrice = 0;
    std::int32_t priceType = 0;
};

} // namespace

// Goes through each gacha's rows twice: the first pass sums the weights per grade, the second
// divides each character's weight by the sum of its grade. The rates cannot be worked out in one
// pass, because a grade's total is known only after its last row.
bool handleCommodityGetGachaLineup(InsideServer& server, const rapidjson::Document&, rapidjson::Document& answer)
{
    ServerPlayerDatabase& database = server.getPlayerDatabase();
    const ServerMasterDataManager& master = server.getMasterData();
    CommodityLogic& commodities = server.getCommodityLogic();
    LotLogic& lot = server.getLotLogic();
    const std::int64_t now = nowMs(server);
    // Until gacha 0 has a count of 1 or more, the answer offers nothing else. A missing row counts
    // as 0 draws.
    const auto* firstCount = findLast(database.playerGachaCountList, [](const auto& row) { return row.gachaId == 0; });
    const std::int32_t drawn = firstCount ? firstCount->count : 0;
    const std::vector<std::int32_t> maxed = lot.getMaxedQuroIds(database.playerQuroList);
    std::int32_t open = 1;
    if (drawn >= 1) {
        std::vector<std::int32_t> ids;
        for (const auto& [id, gacha] : master.getTables().gachaMasts)
            ids.push_back(id);
        open = commodities.countOpenGachas(ids);
    }
    auto& allocator = answer.GetAllocator();
    rapidjson::Value lineupList(rapidjson::kArrayType);
    for (std::int32_t i = 0; i < open; ++i) {
        // Before the first draw the loop runs once, with id 0. Afterwards the ids start at 1: open
        // = 3 gives gachas 1, 2 and 3, and gacha 0 is no longer listed.
        const std::int32_t gachaId = drawn >= 1 ? i + 1 : 0;
        const GachaMast* gacha = master.getGachaMast(gachaId);
        const auto* rows = master.getGachaLineupMast(gachaId);
        // An id that fails here is left out but still uses up one of the open places, as the loop
        // bound does not grow.
        if (!gacha || gacha->gachaType != 1 || !rows || rows->empty())
            continue;
        // A grade gets a key only when at least one of its characters can be drawn. The rate code
        // below tests for that key, not for a sum of 0.
        std::map<std::int32_t, std::int64_t> gradeWeight;
        for (const auto& row : *rows) {
            const QuroMast* quro = master.getQuroMast(row->quroId);
            // The second pass opens with the same date test. The two must stay alike, or a listed
            // character would be measured against a total that leaves it out.
            if (!quro || quro->deliverDate > now)
                continue;
            const std::int32_t weight = commodities.getLineupWeight(gachaId, row->quroId, now);
            if (weight >= 1 && !containsId(maxed, row->quroId))
                gradeWeight[quro->quroGrade] += weight;
        }
        rapidjson::Value lineup(rapidjson::kArrayType);
        const auto* rates = master.getGachaRateMast(gacha->gachaRateId);
        for (const auto& row : *rows) {
            const QuroMast* quro = master.getQuroMast(row->quroId);
            if (!quro || quro->deliverDate > now)
                continue;
            const ServerPlayerQuroEntity* owned = findOwned(database, row->quroId);
            const bool isMaxed = containsId(maxed, row->quroId);
            // Maxed characters added no weight above. They stay in the list with this fixed text
            // and skip the weight test that can drop other rows.
            std::string rate = "0.0";
            if (!isMaxed) {
                // A grade without drawable characters hands its rate to the first row of rate 1 or more.
                std::vector<std::int64_t> values;
                // Sums the rates of the empty grades. Rates of 10, 30 and 60 with the first grade
                // empty become 0, 30 and 60 with 10 absent, then 0, 40 and 60, so the sum is still
                // 100.
                std::int64_t absent = 0;
                if (rates)
                    for (const auto& rateRow : *rates) {
                        const bool present = gradeWeight.count(rateRow->quroGrade) != 0;
                        values.push_back(present ? rateRow->rate : 0);
                        absent += present ? 0 : rateRow->rate;
                    }
                if (absent > 0)
                    for (std::int64_t& value : values)
                        if (value >= 1) {
                            value += absent;
                            break;
                        }
                // -1 marks a grade without a rate row, which differs from a rate of 0: the first
                // drops the character from the list, the second shows it as 0.00.
                std::int64_t gradeRate = -1;
                if (rates)
                    for (std::size_t r = 0; r < rates->size(); ++r)
                        if ((*rates)[r]->quroGrade == quro->quroGrade) {
                            gradeRate = values[r];
                            break;
                        }
                const std::int32_t weight = commodities.getLineupWeight(gachaId, row->quroId, now);
                if (gradeRate < 0 || weight <= 0)
                    continue;
                // The key exists by now, because this character added its own weight in the first
                // pass. For an absent grade, operator[] would insert the key and make the grade
                // look present to the rows that follow.
                const std::int64_t total = gradeWeight[quro->quroGrade];
                // Multiplying before dividing keeps five digits of the fraction in whole numbers:
                // weight 1 of a total of 3 gives 33333.
                const std::int64_t share = total == 0 ? 0 : 100000 * static_cast<std::int64_t>(weight) / total;
                double x = static_cast<double>(share * (gradeRate * 1000));
                // The scale factors cancel out to fraction times grade rate, rounded to two
                // decimals. A share of 33333 and a grade rate of 60 make x 1999980000, which the
                // division turns into 19.9998 and the rounding into 20.00.
                x = std::round(x * 100 / 10000000000.0 * 100) / 100;
                char text[32];
                std::snprintf(text, sizeof(text), "%.2f", x);
                rate = text;
                engine::log("gacha %d character %d rate %s", gachaId, row->quroId, text);
            }
            rapidjson::Value entry(rapidjson::kObjectType);
            entry.AddMember("quroId", row->quroId, allocator);
            entry.AddMember("badgeFlg", commodities.getLineupBadgeFlg(gachaId, row->quroId, now), allocator);
            // The allocator overload copies the text, which is needed because rate is destroyed at
            // the end of this loop pass.
            entry.AddMember("rate", rapidjson::Value(rate.c_str(), allocator), allocator);
            // 0 is not owned, 1 is owned and 2 is owned and maxed.
            entry.AddMember("quroStatus", owned ? (isMaxed ? 2 : 1) : 0, allocator);
            entry.AddMember("outOfLineupDate", 0, allocator);
            lineup.PushBack(entry, allocator);
        }
        rapidjson::Value object(rapidjson::kObjectType);
        object.AddMember("gachaId", gachaId, allocator);
        object.AddMember("gachaType", gacha->gachaType, allocator);
        object.AddMember("beginDate", gacha->beginDate, allocator);
        object.AddMember("endDate", gacha->endDate, allocator);
        object.AddMember("lineup", lineup, allocator);
        lineupList.PushBack(object, allocator);
    }
    answer.AddMember("lineupList", lineupList, allocator);
    answer.AddMember("gachaBannerList", emptyArray(), allocator);
    addResultCode(answer, kSuccess);
    return true;
}

// Works in the order check, draw, change the character, pay, count, answer, save. Each fail return
// stands before the character is changed or the price is taken, so a refused draw costs nothing.
bool handleCommodityBuyGacha(InsideServer& server, const rapidjson::Document& request, rapidjson::Document& answer)
{
    std::int32_t gachaId = -1;
    std::int32_t commodityId = -1;
    std::int32_t discount = 0;
    std::int32_t stressTest = -1;
    std::int32_t dailyMission = 0;
    // A missing member takes the default named here. A false return ends the request before the
    // player's data is touched.
    if (!readOptionalInt(request, "gachaId", -1, gachaId) || !readOptionalInt(request, "commodityId", -1, commodityId)
        || !readOptionalInt(request, "discountFlg", 0, discount)
        || !readOptionalInt(request, "stressTestFlag", -1, stressTest)
        || !readOptionalInt(request, "dailyMissionIsValid", 0, dailyMission))
        return fail(answer, kBadRequest);
    ServerPlayerDatabase& database = server.getPlayerDatabase();
    ServerPlayerEntity& player = *database.player;
    const ServerMasterDataManager& master = server.getMasterData();
    const GachaMast* gacha = master.getGachaMast(gachaId);
    // The commodity must be one of the three this gacha names, so the price of another gacha
    // cannot be used for this draw.
    if (!gacha
        || (commodityId != gacha->gachapoCommodityId && commodityId != gacha->normalCommodityId
            && commodityId != gacha->firstCommodityId))
        return fail(answer, kBadRequest);
    const CommodityMast* commodity = master.getCommodityMast(commodityId);
    PlayerLogic& playerLogic = server.getPlayerLogic();
    // A draw is never handed out unpaid.
    if (!commodity || (stressTest != 1 && !playerLogic.canPayPrice(&player, commodity, 1, 0)))
        return fail(answer, kBadRequest);
    const std::int32_t quroId = server.getLotLogic().drawGacha(database.playerQuroList, *gacha);
    // Compared before the sign test, so that an exhausted gacha keeps its own answer code even if
    // the sentinel is negative.
    if (quroId == LotLogic::kNothingToDraw)
        return fail(answer, kNothingToDraw);
    if (quroId < 0)
        return fail(answer, kNoRecord);
    MissionIdList just;
    PlayerMissionLogic& missions = server.getPlayerMissionLogic();
    ServerPlayerQuroEntity* record = findOwned(database, quroId);
    // A duplicate raises the skill level instead of adding a second row. With a maximum of 6,
    // level 5 becomes 6, and a draw at level 6 is refused.
    if (record) {
        const QuroMast* quro = master.getQuroMast(quroId);
        if (!quro || record->skillLevel >= quro->maxSkillLv)
            return fail(answer, kAtMaximum);
        record->skillLevel += 1;
        missions.countBeginnerMissions(kSkillRiseCondition, 1, just);
    } else {
        std::unique_ptr<ServerPlayerQuroEntity> made = server.getPlayerQuroLogic().createQuro(quroId);
        if (!made)
            return fail(answer, kNoMasterRow);
        // Called before the push_back, hence the + 1: with 4 characters owned, the title logic is
        // told 5.
        server.getTitleLogic().addTitle(20, static_cast<std::int64_t>(database.playerQuroList.size()) + 1);
        // Taken before the move, which empties made. The object itself stays where it is, so
        // record is still valid when the answer is written.
        record = made.get();
        database.playerQuroList.push_back(std::move(made));
    }
    // The balance check above hangs on the same flag and the same quantity of 1. Change them
    // together, so that whatever is charged has been checked.
    if (stressTest != 1)
        playerLogic.payPrice(&player, commodity, 1, 0);
    // Price type 10 is the one the ten draws give back through addCoin. Draws paid in another way
    // do not reach this daily count.
    if (commodity->priceType == 10)
        server.countPowerDailyGacha(
            commodity->price, dailyMission != 0, static_cast<std::int64_t>(player.lastStagePlayTime));
    missions.countBeginnerMissions(kGachaCondition, 1, just);
    // Takes the last matching row, as the lineup does for gacha 0. The first purchase finds none
    // and starts a row at 1.
    auto* count = findLast(database.playerGachaCountList, [&](const auto& row) { return row.gachaId == gachaId; });
    if (count) {
        count->count = saturatingAdd(count->count, 1);
    } else {
        auto row = std::make_unique<ServerPlayerGachaCountEntity>();
        row->playerId = accountPlayerId(database);
        row->gachaId = gachaId;
        row->gachaType = gacha->gachaType;
        row->count = 1;
        database.playerGachaCountList.push_back(std::move(row));
    }
    auto& allocator = answer.GetAllocator();
    answer.AddMember("quroId", quroId, allocator);
    answer.AddMember("level", record->level, allocator);
    answer.AddMember("skillLevel", record->skillLevel, allocator);
    answer.AddMember("myQuroIndex", record->myQuroIndex, allocator);
    answer.AddMember("addLimitLevel", record->addLimitLevel, allocator);
    answer.AddMember("addScore", record->addScore, allocator);
    addBalances(server, answer);
    answer.AddMember("boostTargetFlag", 0, allocator);
    // Needs both mission counts above to be done, since just collects their results.
    addBeginnerProgress(server, answer, just);
    addResultCode(answer, kSuccess);
    // Reached on success only, with the save ahead of the backup call.
    server.savePlayerDataForICloud(server.getNow());
    server.backupToICloud();
    return true;
}

// Draws ten times against a list that grows as it goes, then charges for ten and gives back the
// share of the draws that found nothing. Nothing is charged while the loop runs, so a failure
// inside it has only character and mission changes to undo.
bool handleCommodityBuySerialGacha(
    InsideServer& server, const rapidjson::Document& request, rapidjson::Document& answer)
{
    std::int32_t paramId = 0;
    std::int32_t gachaId = -1;
    std::int32_t commodityId = -1;
    std::int32_t discount = 0;
    std::int32_t stressTest = -1;
    if (!readOptionalInt(request, "paramId", 0, paramId) || !readOptionalInt(request, "gachaId", -1, gachaId)
        || !readOptionalInt(request, "commodityId", -1, commodityId)
        || !readOptionalInt(request, "discountFlg", 0, discount)
        || !readOptionalInt(request, "stressTestFlag", -1, stressTest))
        return fail(answer, kBadRequest);
    ServerPlayerDatabase& database = server.getPlayerDatabase();
    ServerPlayerEntity& player = *database.player;
    const ServerMasterDataManager& master = server.getMasterData();
    const GachaMast* gacha = master.getGachaMast(gachaId);
    // Stricter than the single draw: gachas of type 4 are refused, and of the gacha's commodities
    // only the normal one is accepted.
    if (!gacha || gacha->gachaType == 4 || commodityId != gacha->normalCommodityId)
        return fail(answer, kBadRequest);
    const CommodityMast* price = master.getCommodityMast(gacha->normalCommodityId);
    PlayerLogic& playerLogic = server.getPlayerLogic();
    // The balance must cover all ten draws, even if some are refunded later: at a price of 300 the
    // player needs 3000.
    if (!price || (stressTest != 1 && !playerLogic.canPayPrice(&player, price, 10, 0)))
        return fail(answer, kBadRequest);
    LotLogic& lot = server.getLotLogic();
    // Refuses before the loop when nothing can be drawn at all. Running dry later is no error and
    // only adds to undrawn.
    if (!lot.canDrawGacha(database.playerQuroList, *gacha))
        return fail(answer, kNothingToDraw);

    MissionIdList just;
    PlayerMissionLogic& missions = server.getPlayerMissionLogic();
    auto& allocator = answer.GetAllocator();
    rapidjson::Value results(rapidjson::kArrayType);
    std::int32_t undrawn = 0;
    for (std::int32_t i = 1; i <= 10; ++i) {
        // Sees the list as the earlier draws left it: a character added by draw 2 is already owned
        // if draw 5 hits it again.
        const std::int32_t quroId = lot.drawGacha(database.playerQuroList, *gacha);
        if (quroId == LotLogic::kNothingToDraw) {
            // The index is used up all the same. If draw 3 finds nothing, the results carry 1, 2,
            // 4 and so on.
            ++undrawn;
            continue;
        }
        if (quroId < 0)
            return fail(answer, kNoRecord);
        ServerPlayerQuroEntity* owned = findOwned(database, quroId);
        std::int32_t addLimitLevel = 0;
        std::int32_t addScore = 0;
        std::unique_ptr<ServerPlayerQuroEntity> created;
        ServerPlayerQuroEntity* record
            = server.getPlayerQuroLogic().addDrawnQuro(quroId, owned, addLimitLevel, addScore, created);
        // An owned or a created row means the character was known but could not be raised; with
        // neither, its master row is missing. Up to nine earlier draws may already be in the
        // database here, so the failure has to reach the router.
        if (!record)
            return fail(answer, created || owned ? kAtMaximum : kNoMasterRow);
        // The row must enter the list before the next draw, or a second hit would create the
        // character again. Moving the pointer leaves record valid.
        if (created)
            database.playerQuroList.push_back(std::move(created));
        else
            missions.countBeginnerMissions(kSkillRiseCondition, 1, just);
        // The numbers are copied now, so two hits on one character show its state after each of
        // them.
        rapidjson::Value entry(rapidjson::kObjectType);
        entry.AddMember("resultIndex", i, allocator);
        entry.AddMember("myQuroIndex", record->myQuroIndex, allocator);
        entry.AddMember("level", record->level, allocator);
        entry.AddMember("quroId", quroId, allocator);
        entry.AddMember("skillLevel", record->skillLevel, allocator);
        entry.AddMember("addLimitLevel", addLimitLevel, allocator);
        entry.AddMember("addScore", addScore, allocator);
        entry.AddMember("boostTargetFlag", 0, allocator);
        results.PushBack(entry, allocator);
    }
    // Each draw that found nothing gives its share back, in the currency that was paid.
    std::int64_t returned = 0;
    if (stressTest != 1) {
        // All ten are charged first, then the undrawn ones go back: at a price of 300 with 2
        // undrawn, 3000 is taken and 600 returned.
        playerLogic.payPrice(&player, price, 10, 0);
        // The 64-bit product cannot wrap, and a negative price counts as 0. A price of 300000000
        // with 8 undrawn makes 2400000000, which the clamp cuts to 2147483647.
        const std::int64_t back = static_cast<std::int64_t>(std::max(0, price->price)) * undrawn;
        if (back > 0) {
            const std::int32_t amount = clampToInt32(back);
            // Only the two ruby cases set returned, so returnRuby stays 0 when coins or gacha
            // points go back. A new price type needs its own case here, or its undrawn share is
            // not returned.
            switch (price->priceType) {
            case 0:
                playerLogic.addRuby(player, 1, 512, amount);
                returned = amount;
                break;
            case 1:
                playerLogic.addRuby(player, 1, 502, amount);
                returned = amount;
                break;
            case 10:
                playerLogic.addCoin(511, amount);
                break;
            case 20:
                playerLogic.addGachaPoint(&player, amount);
                break;
            default:
                break;
            }
        }
    }
    // Counts the ten draws bought, whatever undrawn says.
    missions.countBeginnerMissions(kGachaCondition, 10, just);
    answer.AddMember("gachaResultList", results, allocator);
    addBalances(server, answer);
    answer.AddMember("returnRuby", clampToInt32(returned), allocator);
    answer.AddMember("addGachaPoint", 0, allocator);
    addBeginnerProgress(server, answer, just);
    addResultCode(answer, kSuccess);
    server.savePlayerDataForICloud(server.getNow());
    server.backupToICloud();
    return true;
}
