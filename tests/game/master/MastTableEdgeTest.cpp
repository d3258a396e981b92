// Edge cases of single tables: wide dates and ids, text ids, numbers given as text, partial rows.
#include "MastTestSupport.h"
#include "game/master/EventAreaOpenMast.h"
#include "game/master/EventDojoLevelStageMast.h"
#include "game/master/EventFesDetailMast.h"
#include "game/master/EventMapPouchMast.h"
#include "game/master/EventMapPouchPositionMast.h"
#include "game/master/EventStageMast.h"
#include "game/master/GardeningMaterialGroupMast.h"
#include "game/master/QuroMast.h"
#include "game/master/QuroSkillGrowthMast.h"
#include "game/master/ServerMasterDataManager.h"

#include <functional>
#include <ostream>

using masttest::build;

namespace {

// Columns: label, a check that builds one table and looks at its records.
struct EdgeCase {
    // Becomes the test's name through caseLabel, so it must be unique in the table and hold only
    // letters, digits and underscores.
    const char* label;
    // Must return void, because the ASSERT macros leave a function with a plain return. A failed
    // one ends the check before later lines index a missing record.
    std::function<void()> check;
};

void PrintTo(const EdgeCase& c, std::ostream* out)
{
    *out << c.label;
}

const EdgeCase kEdgeCases[] = {
    { "event_stage_without_open_delay",
        [] {
            // The builders take the inside of masterData directly, so the text has no
            // masterVersion wrapper. The two delay members are missing from the row and must come
            // out as 0 while mapId is still read.
            const auto r = build(&EventStageMast::make, R"({"MastEventStage": [{"eventStageId": 3, "mapId": 7}]})");
            ASSERT_EQ(r.size(), 1u);
            EXPECT_EQ(r[0]->openDelayDay, 0);
            EXPECT_EQ(r[0]->openDelayHour, 0);
            EXPECT_EQ(r[0]->mapId, 7);
        } },
    { "character_release_date_beyond_32_bits",
        [] {
            // 1767225600000 is far above 2147483647, the largest 32-bit value, so the field and
            // each step on the way to it must be 64 bits wide.
            const auto r = build(&QuroMast::make, R"({"MastQuro": [{"quroId": 1, "deliverDate": 1767225600000}]})");
            ASSERT_EQ(r.size(), 1u);
            EXPECT_EQ(r[0]->deliverDate, 1767225600000);
        } },
    { "skill_growth_floats",
        [] {
            // The integer 2 is accepted for a float field, and the missing effectVal2 becomes 0.
            // The values 0.5 and 1.5 are exact in binary, so plain equality is enough.
            const auto r = build(&QuroSkillGrowthMast::make,
                R"({"MastQuroSkillGrowth": [{"effectVal": 2}, {"effectVal": 0.5, "effectVal2": 1.5}]})");
            ASSERT_EQ(r.size(), 2u);
            EXPECT_EQ(r[0]->effectVal, 2.0f);
            EXPECT_EQ(r[0]->effectVal2, 0.0f);
            EXPECT_EQ(r[1]->effectVal, 0.5f);
            EXPECT_EQ(r[1]->effectVal2, 1.5f);
        } },
    { "event_area_index_is_text",
        [] {
            // "1" and "01" must stay different, which a numeric index would lose. The third row
            // gives a number where text is expected: the index becomes empty, but the row is kept
            // and its mapId is still read.
            const auto r = build(&EventAreaOpenMast::make,
                R"({"MastEventAreaOpen": [{"index": "1"}, {"index": "01"}, {"index": 1, "mapId": 4}]})");
            ASSERT_EQ(r.size(), 3u);
            EXPECT_EQ(r[0]->index, "1");
            EXPECT_EQ(r[1]->index, "01");
            EXPECT_EQ(r[2]->index, "");
            EXPECT_EQ(r[2]->mapId, 4);
        } },
    { "dojo_stage_list_given_as_number",
        [] {
            // The number 15 is not turned into the text "15"; it reads as empty, just like the
            // member missing from the second row.
            const auto r = build(&EventDojoLevelStageMast::make,
                R"({"MastEventDojoLevelStage": [{"dojoLevel": 2, "stageId": 15}, {"dojoLevel": 3}]})");
            ASSERT_EQ(r.size(), 2u);
            EXPECT_EQ(r[0]->dojoLevel, 2);
            EXPECT_EQ(r[0]->stageId, "");
            EXPECT_EQ(r[1]->stageId, "");
        } },
    { "fest_term_start_small_and_wide",
        [] {
            // A small number and one beyond 32 bits in the same column must both reach the 64-bit
            // field unchanged.
            const auto r = build(&EventFesDetailMast::make,
                R"({"MastEventFesDetail": [{"startDate": 5}, {"startDate": 1767225600000}]})");
            ASSERT_EQ(r.size(), 2u);
            EXPECT_EQ(r[0]->startDate, 5);
            EXPECT_EQ(r[1]->startDate, 1767225600000);
        } },
    { "garden_group_with_one_material",
        [] {
            // Only the first material and amount pair is given; the record is still handed out,
            // with the unused slots at 0.
            const auto r = build(&GardeningMaterialGroupMast::make,
                R"({"MastGardeningMaterialGroup": [{"materialGroupId": 4, "useMaterialId1": 9, "useAmount1": 2}]})");
            ASSERT_EQ(r.size(), 1u);
            EXPECT_EQ(r[0]->useMaterialId1, 9);
            EXPECT_EQ(r[0]->useAmount1, 2);
            EXPECT_EQ(r[0]->useMaterialId2, 0);
            EXPECT_EQ(r[0]->useAmount4, 0);
        } },
    { "map_pouch_ids_beyond_32_bits_still_join",
        [] {
            // Lookup by id across two tables belongs to the manager, so this case parses a whole
            // document instead of running one builder.
            ServerMasterDataManager manager;
            ASSERT_TRUE(manager.parse(R"({"masterVersion": "1", "masterData": {
              "MastEventMapPouch": [{"mapPouchEventSeq": 8589934593, "limitTime": 0}],
              "MastEventMapPouchPosition": [{"mapPouchEventSeq": 8589934593, "mapPouchRewardId": 2},
                                            {"mapPouchEventSeq": 1, "mapPouchRewardId": 3}]}})"));
            // 8589934593 is 2^33 + 1, so cutting it to 32 bits would leave 1. That is why the
            // second position row uses the id 1 and why looking up pouch 1 must find nothing.
            ASSERT_NE(manager.getEventMapPouchMast(8589934593), nullptr);
            EXPECT_EQ(manager.getEventMapPouchMast(1), nullptr);
            const MastList<EventMapPouchPositionMast>* positions = manager.getEventMapPouchPositionMast(8589934593);
            ASSERT_NE(positions, nullptr);
            // With ids cut to 32 bits both position rows would fall under one key and the size
            // would be 2.
            ASSERT_EQ(positions->size(), 1u);
            EXPECT_EQ((*positions)[0]->mapPouchRewardId, 2);
        } },
    { "event_tutorial_ids_compare_as_text",
        [] {
            ServerMasterDataManager manager;
            // Read as numbers, "ev001" and "ev01" would both be 1. As text they are separate keys,
            // and the first and third rows share a list although another id stands between them.
            ASSERT_TRUE(manager.parse(R"({"masterVersion": "1", "masterData": {
              "MastEventTutorialStageSet": [{"eventId": "ev001"}, {"eventId": "ev01"}, {"eventId": "ev001"}]}})"));
            ASSERT_NE(manager.getEventTutorialStageSetMast("ev001"), nullptr);
            EXPECT_EQ(manager.getEventTutorialStageSetMast("ev001")->size(), 2u);
            ASSERT_NE(manager.getEventTutorialStageSetMast("ev01"), nullptr);
            EXPECT_EQ(manager.getEventTutorialStageSetMast("ev01")->size(), 1u);
            // An id that is in no row gives null, not an empty list.
            EXPECT_EQ(manager.getEventTutorialStageSetMast("ev1"), nullptr);
        } },
};

class MastTableEdgeTest : public testing::TestWithParam<EdgeCase> { };

TEST_P(MastTableEdgeTest, Holds)
{
    // A fatal failure inside the check returns only from the check; GoogleTest still marks this
    // test as failed.
    GetParam().check();
}

INSTANTIATE_TEST_SUITE_P(Tables, MastTableEdgeTest, testing::ValuesIn(kEdgeCases), masttest::caseLabel<EdgeCase>);

} // namespace
