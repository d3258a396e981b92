/*
 * Checks the static gimmick table and the functions that derive other ids and levels from a
 * gimmick id, then the two running number counters. The property test walks every id of the
 * expected classes and compares the stored record with the separate query functions, and a second
 * test covers ids outside the table. The mapping tests pin results for chosen ids, mostly at the
 * edges of id runs. Only the counter test needs a GimmickInfo object, since everything else is
 * called statically.
 */
#include "game/api/GimmickInfo.h"

#include <gtest/gtest.h>

#include <tuple>
#include <vector>

namespace {

// One expected record and the ids that share it. Both ends of a range are included, so a single id
// is written as a pair of equal numbers.
struct ClassCase {
    const char* name;
    GimmickProperty property;
    std::vector<std::pair<GimmickId, GimmickId>> ranges;
};

// The table's classes as ranges: every id listed here must carry the class's record, and the
// counts must add up to the whole table.
const std::vector<ClassCase>& classCases()
{
    // Built on the first call and kept, so later calls return the same vector. The order matters:
    // expectedCounts in the count test is matched to it by position.
    static const std::vector<ClassCase> cases = {
        { "P1", { 0, true, true, false, false, false },
            { { 1491, 1492 }, { 1991, 1991 }, { 2201, 2204 }, { 2501, 2504 }, { 2511, 2514 }, { 4101, 4103 },
                { 4201, 4203 }, { 4301, 4303 }, { 4701, 4704 }, { 5131, 5134 }, { 5152, 5152 }, { 5190, 5193 },
                { 5230, 5233 }, { 5280, 5283 } } },
        { "P2", { 0, false, false, true, true, false },
            { { 111, 112 }, { 121, 122 }, { 131, 132 }, { 141, 142 }, { 161, 161 }, { 4901, 4901 } } },
        { "P3", { 0, true, false, true, false, false }, { { 151, 153 }, { 891, 891 }, { 99999, 99999 } } },
        { "P4", { 0, true, false, true, true, false }, { { 1511, 1511 }, { 4602, 4602 } } },
        { "P5", { 0, true, true, true, false, false }, { { 0, 0 } } },
        { "P6", { 0, false, false, true, false, false }, { { 101, 101 } } },
        { "P7", { 1, true, false, false, false, true }, { { 10001, 10003 }, { 20000, 20000 } } },
        { "P8", { 1, true, false, false, true, true }, { { 1, 1 } } },
        { "P9", { 2, true, true, false, false, true },
            { { 201, 203 }, { 220, 229 }, { 231, 231 }, { 311, 311 }, { 900, 915 }, { 1001, 1001 }, { 1301, 1302 },
                { 1322, 1322 }, { 1401, 1402 }, { 1513, 1513 }, { 1801, 1801 }, { 1901, 1901 }, { 2001, 2001 },
                { 2401, 2401 }, { 2601, 2602 }, { 2801, 2809 }, { 3101, 3101 }, { 3311, 3313 }, { 3401, 3402 },
                { 3501, 3504 }, { 3701, 3701 }, { 3791, 3791 }, { 3801, 3801 }, { 4002, 4002 }, { 4402, 4402 },
                { 4501, 4502 }, { 4601, 4601 }, { 5101, 5105 }, { 5111, 5111 }, { 5113, 5115 }, { 5120, 5120 },
                { 5141, 5141 }, { 5151, 5151 }, { 5210, 5210 }, { 5250, 5250 }, { 5254, 5256 }, { 5271, 5271 },
                { 10004, 10004 }, { 30001, 30003 }, { 30005, 30008 }, { 40001, 40003 } } },
        { "P10", { 2, true, true, false, false, false },
            { { 401, 407 }, { 601, 601 }, { 611, 611 }, { 701, 703 }, { 801, 801 }, { 1011, 1011 }, { 1101, 1101 },
                { 1321, 1321 }, { 1611, 1611 }, { 1621, 1621 }, { 1631, 1631 }, { 1641, 1641 }, { 1651, 1651 },
                { 1661, 1661 }, { 1691, 1691 }, { 1711, 1711 }, { 1721, 1721 }, { 1731, 1731 }, { 1741, 1741 },
                { 1751, 1751 }, { 1761, 1761 }, { 1791, 1791 }, { 2100, 2109 }, { 2111, 2119 }, { 2301, 2301 },
                { 2701, 2706 }, { 3001, 3002 }, { 3201, 3204 }, { 4001, 4001 }, { 4801, 4808 }, { 5142, 5142 },
                { 5180, 5182 }, { 5201, 5202 }, { 5211, 5218 }, { 5221, 5228 }, { 5240, 5243 } } },
        { "P11", { 2, false, true, false, true, false },
            { { 301, 305 }, { 361, 365 }, { 371, 375 }, { 1201, 1201 }, { 2901, 2905 }, { 5261, 5269 } } },
        { "P12", { 2, true, false, false, false, true }, { { 3403, 3403 }, { 3901, 3902 }, { 5160, 5170 } } },
        { "P13", { 2, true, false, true, false, true },
            { { 11, 11 }, { 21, 21 }, { 1512, 1512 }, { 3802, 3802 }, { 4603, 4605 }, { 5112, 5112 },
                { 5251, 5253 } } },
        { "P14", { 2, true, true, false, true, false },
            { { 501, 504 }, { 3601, 3603 }, { 4401, 4401 }, { 5001, 5001 }, { 5270, 5270 } } },
        { "P15", { 2, true, false, true, true, false }, { { 3301, 3301 }, { 3803, 3803 }, { 4503, 4503 } } },
    };
    return cases;
}

// Turns a record into a tuple so that two records can be compared with one ==. A field left out
// here would go unnoticed by the comparisons.
auto asTuple(const GimmickProperty& p)
{
    return std::make_tuple(p.category, p.lock, p.skillTarget, p.fixed, p.floorLayer, p.movable);
}

} // namespace

TEST(GimmickInfoTable, EveryClassAndCountMatches)
{
    // One entry per class, in the order of classCases(); a new class needs an entry at the same
    // position or the index below runs past the end. P2, for example, has 2 + 2 + 2 + 2 + 1 + 1 =
    // 10 ids.
    const std::vector<int> expectedCounts = { 45, 10, 5, 2, 1, 1, 4, 1, 100, 97, 30, 14, 11, 10, 3 };
    std::size_t total = 0;
    for (std::size_t i = 0; i < classCases().size(); ++i) {
        const ClassCase& c = classCases()[i];
        int count = 0;
        for (auto [first, last] : c.ranges)
            for (GimmickId id = first; id <= last; ++id) {
                ++count;
                SCOPED_TRACE(testing::Message() << c.name << " id " << id);
                // findProperty answers for unlisted ids too, and its default equals the P10
                // record, so a missing P10 id would pass every comparison below. Only this lookup
                // catches it, and ASSERT ends the test there.
                ASSERT_EQ(GimmickInfo::propertyTable().count(id), 1u);
                EXPECT_EQ(asTuple(GimmickInfo::findProperty(id)), asTuple(c.property));
                EXPECT_EQ(GimmickInfo::isCategory0(id), c.property.category == 0);
                EXPECT_EQ(GimmickInfo::isCategory1(id), c.property.category == 1);
                EXPECT_EQ(GimmickInfo::isCategory2(id), c.property.category == 2);
                // The numbered queries read named fields of the record: 4 is lock, 5 is
                // skillTarget, 6 is fixed and 8 is movable.
                EXPECT_EQ(GimmickInfo::isPropertyFlag4(id), c.property.lock);
                EXPECT_EQ(GimmickInfo::isPropertyFlag5(id), c.property.skillTarget);
                EXPECT_EQ(GimmickInfo::isPropertyFlag6(id), c.property.fixed);
                EXPECT_EQ(GimmickInfo::isFloorLayer(id), c.property.floorLayer);
                EXPECT_EQ(GimmickInfo::isPropertyFlag8(id), c.property.movable);
            }
        EXPECT_EQ(count, expectedCounts[i]) << c.name;
        total += static_cast<std::size_t>(count);
    }
    EXPECT_EQ(total, 334u);
    // Every listed id was found in the table, so with no id listed twice, equal totals mean that
    // the table holds no further ids.
    EXPECT_EQ(GimmickInfo::propertyTable().size(), 334u);
}

TEST(GimmickInfoTable, UnlistedIdsGetDefaultsWithoutThrowing)
{
    // 2110 and 30004 are holes inside otherwise listed runs, -5 is negative and 123456 lies above
    // the largest listed id, 99999. All must act as category 2 with lock and skillTarget set.
    for (GimmickId id : { 7, 2110, 30004, -5, 123456 }) {
        SCOPED_TRACE(id);
        EXPECT_EQ(GimmickInfo::propertyTable().count(id), 0u);
        EXPECT_TRUE(GimmickInfo::isCategory2(id));
        EXPECT_TRUE(GimmickInfo::isLock(id));
        EXPECT_TRUE(GimmickInfo::isSkillTarget(id));
        EXPECT_FALSE(GimmickInfo::isCategory0(id));
        EXPECT_FALSE(GimmickInfo::isCategory1(id));
        EXPECT_FALSE(GimmickInfo::isFloorLayer(id));
        EXPECT_FALSE(GimmickInfo::isFixed(id));
        EXPECT_FALSE(GimmickInfo::isMovable(id));
        EXPECT_NO_THROW(EXPECT_EQ(asTuple(GimmickInfo::findProperty(id)), asTuple(GimmickProperty {})));
    }
}

TEST(GimmickInfoMappings, IdMappingsAsTable)
{
    struct Case {
        GimmickId id;
        // Expected results for one id; -1 in preload or partner means that there is none.
        int hitMax, base, group, score, preload, partner;
    };
    // The rows show that base, group and preload are separate mappings: 203 gives 201, 201 and
    // 202, while 305 gives 301, 305 and 302. In the run from 2111 the hit count is the id minus
    // 2110, so 2119 takes 9, and its preload group is 2100. The unlisted 2110 maps to itself.
    const Case cases[] = {
        { 1, 1, 1, 1, 1, -1, -1 },
        { 1011, 6, 1011, 1011, 1, 1011, -1 },
        { 1101, 15, 1101, 1101, 1, 1101, -1 },
        { 2301, 10, 2301, 2301, 10, 2301, -1 },
        { 3202, 2, 3202, 3202, 2, 3201, -1 },
        { 3204, 4, 3204, 3204, 4, 3201, -1 },
        { 2102, 2, 2102, 2102, 2, 2100, -1 },
        { 2110, 1, 2110, 2110, 1, 2110, -1 },
        { 2111, 1, 2111, 2111, 1, 2100, -1 },
        { 2119, 9, 2119, 2119, 9, 2100, -1 },
        { 203, 1, 201, 201, 1, 202, -1 },
        { 225, 1, 225, 220, 1, 220, -1 },
        { 305, 1, 301, 305, 1, 302, -1 },
        { 361, 1, 361, 361, 1, 301, -1 },
        { 905, 1, 905, 900, 1, 900, -1 },
        { 1691, 1, 1691, 1611, 1, 1611, -1 },
        { 3403, 1, 3403, 3401, 1, 3401, -1 },
        { 5101, 1, 5101, 5102, 1, 5101, -1 },
        { 5102, 1, 5102, 5102, 1, 5101, -1 },
        { 5112, 1, 5112, 5112, 1, 5111, -1 },
        { 5115, 1, 5115, 5113, 1, 5111, -1 },
        { 5242, 1, 5240, 5240, 1, 5240, -1 },
        { 5255, 1, 5255, 5256, 1, 5250, -1 },
        { 1511, 1, 1511, 1511, 1, 1511, 1513 },
        { 4602, 1, 4602, 4602, 1, 4601, 4601 },
        { 4203, 1, 4203, 4203, 1, 4101, -1 },
        { 10002, 1, 10002, 10002, 1, -1, -1 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(GimmickInfo::getHitMax(c.id), c.hitMax);
        EXPECT_EQ(GimmickInfo::getBaseGimmickId(c.id), c.base);
        EXPECT_EQ(GimmickInfo::getGroupGimmickId(c.id), c.group);
        // getFamilyId must agree with getGroupGimmickId, so both are held to the same column;
        // getMissionId and getJuicerPartnerId share the partner column in the same way.
        EXPECT_EQ(GimmickInfo::getFamilyId(c.id), c.group);
        EXPECT_EQ(GimmickInfo::getScoreLevel(c.id), c.score);
        EXPECT_EQ(GimmickInfo::getPreloadGroupId(c.id), c.preload);
        EXPECT_EQ(GimmickInfo::getJuicerPartnerId(c.id), c.partner);
        EXPECT_EQ(GimmickInfo::getMissionId(c.id), c.partner);
    }
}

TEST(GimmickInfoMappings, KindTestsAndLevels)
{
    for (GimmickId id : { 1011, 1101, 2301, 3002, 3201, 3204, 5202, 99999 })
        EXPECT_TRUE(GimmickInfo::isLargeGimmick(id)) << id;
    // 3001, 3205 and 5201 sit directly beside the large ids 3002, 3204 and 5202, so a range that
    // is off by one fails here.
    for (GimmickId id : { 1, 3001, 3205, 5201 })
        EXPECT_FALSE(GimmickInfo::isLargeGimmick(id)) << id;
    EXPECT_TRUE(GimmickInfo::isItemId(30003));
    // 30004 is the hole between the listed runs 30001 to 30003 and 30005 to 30008, so one unbroken
    // range would be wrong.
    EXPECT_FALSE(GimmickInfo::isItemId(30004));
    EXPECT_TRUE(GimmickInfo::isItemId(40003));
    EXPECT_TRUE(GimmickInfo::isChocolateKind(5120));
    EXPECT_TRUE(GimmickInfo::isChocolateKind(5103));
    EXPECT_FALSE(GimmickInfo::isChocolateKind(408));
    EXPECT_TRUE(GimmickInfo::isGimmick401To407(407));
    EXPECT_TRUE(GimmickInfo::isNeriame(5270));

    // Both start at 7, a value no call below should leave behind, so an output that is not written
    // shows up.
    int upper = 7, lower = 7;
    EXPECT_TRUE(GimmickInfo::getCreamEclairLevels(2105, upper, lower));
    EXPECT_EQ(std::make_pair(upper, lower), std::make_pair(5, 0));
    // The level is the distance from 2110, here 3, and goes to the lower output; 2105 above counts
    // from 2100 and goes to the upper one. The unused side is set to 0.
    EXPECT_TRUE(GimmickInfo::getCreamEclairLevels(2113, upper, lower));
    EXPECT_EQ(std::make_pair(upper, lower), std::make_pair(0, 3));
    // An id without levels returns false but still writes both outputs: lower was 3 from the call
    // before and must now be 0.
    EXPECT_FALSE(GimmickInfo::getCreamEclairLevels(2101, upper, lower));
    EXPECT_EQ(std::make_pair(upper, lower), std::make_pair(0, 0));
    int a = 9, b = 9;
    EXPECT_TRUE(GimmickInfo::getKaminariOkoshiLevels(5211, a, b));
    EXPECT_EQ(std::make_pair(a, b), std::make_pair(2, 0));
    // Levels in these runs begin at 2, not 1: 5211 gives 2, and 5228, seven ids after 5221, gives
    // 2 + 7 = 9.
    EXPECT_TRUE(GimmickInfo::getKaminariOkoshiLevels(5228, a, b));
    EXPECT_EQ(std::make_pair(a, b), std::make_pair(0, 9));
    EXPECT_FALSE(GimmickInfo::getKaminariOkoshiLevels(5210, a, b));
}

TEST(GimmickInfoMappings, RelatedIds)
{
    using Set = std::set<GimmickId>;
    // The result need not contain the id that was asked for: 900 is absent from its own set, and
    // 225 below yields only 221 and 231.
    EXPECT_EQ(GimmickInfo::getRelatedGimmickIds(900).count(900), 0u);
    EXPECT_TRUE(GimmickInfo::getRelatedGimmickIds(0).empty());
    EXPECT_TRUE(GimmickInfo::getRelatedGimmickIds(20000).empty());
    EXPECT_EQ(GimmickInfo::getRelatedGimmickIds(30001), Set({ 30001 }));
    EXPECT_EQ(GimmickInfo::getRelatedGimmickIds(225), Set({ 221, 231 }));
    EXPECT_EQ(GimmickInfo::getRelatedGimmickIds(2803), Set({ 2801, 2803 }));
    EXPECT_EQ(GimmickInfo::getRelatedGimmickIds(5103), Set({ 201, 301, 401, 5101, 5102, 5103, 5104 }));
    EXPECT_EQ(GimmickInfo::getRelatedGimmickIds(5261), Set({ 5261 }));
    // 5264 brings in 5261, the first id of its run. For 5261 itself the two are the same, so the
    // set has one member.
    EXPECT_EQ(GimmickInfo::getRelatedGimmickIds(5264), Set({ 5261, 5264 }));
    EXPECT_EQ(GimmickInfo::getRelatedGimmickIds(4702), Set({ 1301, 1302, 4701, 4702, 4703, 4704 }));

    // The stage set: preload groups (5202 folds into 5201), their base ids, the extras of
    // 5201; pieces add nothing.
    EXPECT_TRUE(GimmickInfo::getRelatedGimmickSet({ 0, 1, 11, 10001 }).empty());
    // 1 has no preload group and adds nothing. 203 gives 202 and 201, 305 gives 302 and 301, and
    // 5202 becomes 5201, which brings 801, 1321, 3401 and 5120.
    EXPECT_EQ(GimmickInfo::getRelatedGimmickSet({ 1, 203, 305, 5202 }),
        Set({ 201, 202, 301, 302, 801, 1321, 3401, 5120, 5201 }));
}

TEST(GimmickInfoCounters, NumberedMacaronAndJelly)
{
    GimmickInfo info;
    // A new object counts from 0; numbering starts at 1 only after resetCounters().
    EXPECT_EQ(info.getNextNumberMacaron(), 0);
    info.resetCounters();
    EXPECT_EQ(info.getNextNumberMacaron(), 1);
    EXPECT_EQ(info.getNextNumberJelly(), 1);
    // The counter moves only when the number passed is the one due next. 3 is ignored while 1 is
    // due; 1 and then 2 bring it to 3.
    info.advanceNumberMacaron(3);
    EXPECT_EQ(info.getNextNumberMacaron(), 1);
    info.advanceNumberMacaron(1);
    info.advanceNumberMacaron(2);
    EXPECT_EQ(info.getNextNumberMacaron(), 3);

    info.advanceNumberJelly(1);
    // This 2 is the number due, yet it is refused, because a jelly advance has already happened
    // since the last clear. After clearNumberJellyAdvanced() the same call moves the counter to 3.
    // Macarons have no such limit.
    info.advanceNumberJelly(2);
    EXPECT_EQ(info.getNextNumberJelly(), 2);
    info.clearNumberJellyAdvanced();
    info.advanceNumberJelly(2);
    EXPECT_EQ(info.getNextNumberJelly(), 3);
}
