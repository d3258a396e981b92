// The weighted picks and the gacha draw built on them: one number per pick (also for an empty
// list), its remainder modulo the total, the first entry whose running total passes it.
#include "game/server/logic/LotLogic.h"
#include "engine/core/CCRandom.h"
#include "game/master/GachaRateMast.h"
#include "game/master/QurogamiLetterTextMast.h"
#include "game/master/RollingGetCoinAmountMast.h"
#include "game/master/RollingRateMast.h"
#include "game/master/ServerMasterDataManager.h"
#include "tests/game/server/LogicFixtures.h"

namespace {

class LotLogicTest : public serverfixtures::ServerLogicTest {
protected:
    // The number the next pick will draw, without moving the shared engine.
    static std::int32_t peekNumber(unsigned seed)
    {
        engine::setRandomSeed(seed);
        const std::int32_t r = InsideServer::drawRandom();
        engine::setRandomSeed(seed);
        return r;
    }
};

TEST_F(LotLogicTest, PickFollowsTheRemainderOfOneNumber)
{
    std::vector<std::unique_ptr<RollingRateMast>> owned;
    std::vector<const RollingRateMast*> rows;
    for (const auto& [id, weight] : { std::pair { 10, 1 }, std::pair { 20, 0 }, std::pair { 30, 3 } }) {
        owned.push_back(std::make_unique<RollingRateMast>());
        owned.back()->rollingResultId = id;
        owned.back()->weight = weight;
        rows.push_back(owned.back().get());
    }
    for (unsigned seed = 1; seed <= 40; ++seed) {
        const std::int32_t r = peekNumber(seed);
        EXPECT_EQ(LotLogic::lotEntryByWeight(rows), r % 4 == 0 ? 10 : 30) << seed;
    }

    // Empty and all-zero lists give each pick's own "none", and still take their number.
    const auto takesOneNumber = [&](auto pick, std::int32_t none) {
        engine::setRandomSeed(7);
        InsideServer::drawRandom();
        const std::int32_t second = InsideServer::drawRandom();
        engine::setRandomSeed(7);
        EXPECT_EQ(pick(), none);
        EXPECT_EQ(InsideServer::drawRandom(), second);
    };
    takesOneNumber([] { return LotLogic::lotEntryByWeight({}); }, 1);
    takesOneNumber([] { return LotLogic::lotQurogamiLetterByWeight({}); }, 1);
    takesOneNumber([] { return LotLogic::lotRateByWeight({}); }, 0);
    takesOneNumber([] { return LotLogic::lotByWeight({}); }, -1);
    takesOneNumber([] { return LotLogic::lotByWeightNamed({ { 5, 0, 0 } }); }, -1);
    owned[0]->weight = 0;
    owned[2]->weight = 0;
    takesOneNumber([&] { return LotLogic::lotEntryByWeight(rows); }, 1);
}

TEST_F(LotLogicTest, DrawTakesTheFirstRateRowOfAGradeAndOnlyDrawableCharacters)
{
    // Grade 3 is listed twice (rate 0 first, so grade 3 is never picked); character 3 is maxed,
    // character 4 is delivered only later and character 5 has no master row.
    loadTables(R"("MastQuro":[{"quroId":1,"quroGrade":3,"maxSkillLv":5},{"quroId":2,"quroGrade":4,"maxSkillLv":5},
            {"quroId":3,"quroGrade":5,"maxSkillLv":1},{"quroId":4,"quroGrade":4,"maxSkillLv":5,"deliverDate":99999999999999}],
        "MastGacha":[{"gachaId":1,"gachaType":1,"gachaRateId":1},{"gachaId":2,"gachaType":1,"gachaRateId":2},
            {"gachaId":3,"gachaType":1,"gachaRateId":3}],
        "MastGachaLineup":[{"gachaId":1,"quroId":1,"weight":50},{"gachaId":1,"quroId":2,"weight":5},
            {"gachaId":1,"quroId":3,"weight":50},{"gachaId":1,"quroId":4,"weight":50},{"gachaId":1,"quroId":5,"weight":50},
            {"gachaId":2,"quroId":3,"weight":10},{"gachaId":3,"quroId":1,"weight":10}],
        "MastGachaRate":[{"gachaRateId":1,"quroGrade":3,"rate":0},{"gachaRateId":1,"quroGrade":3,"rate":90},
            {"gachaRateId":1,"quroGrade":4,"rate":10},{"gachaRateId":1,"quroGrade":5,"rate":90},
            {"gachaRateId":2,"quroGrade":5,"rate":10},{"gachaRateId":3,"quroGrade":3,"rate":0}])");
    makePlayer();
    auto maxed = std::make_unique<ServerPlayerQuroEntity>();
    maxed->quroId = 3;
    maxed->skillLevel = 1;
    db().playerQuroList.push_back(std::move(maxed));
    const ServerMasterDataManager& master = server->getMasterData();
    LotLogic& lot = server->getLotLogic();

    EXPECT_EQ(lot.getMaxedQuroIds(db().playerQuroList), std::vector<std::int32_t> { 3 });
    EXPECT_EQ(lot.getUnavailableQuroIds(_now * 1000), std::vector<std::int32_t> { 4 });
    for (int i = 0; i < 30; ++i)
        EXPECT_EQ(lot.drawGacha(db().playerQuroList, *master.getGachaMast(1)), 2);
    // Nothing drawable, no rate rows, or only rates of 0.
    EXPECT_EQ(lot.drawGacha(db().playerQuroList, *master.getGachaMast(2)), LotLogic::kNothingToDraw);
    EXPECT_EQ(lot.drawGacha(db().playerQuroList, *master.getGachaMast(3)), -1);
}

} // namespace
