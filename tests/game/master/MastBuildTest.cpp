// The common builder of the record classes: rows, order, defaults and input outside the format.
#include "MastTestSupport.h"
#include "game/master/DailyMissionMast.h"
#include "game/master/DinnerDailyMissionMast.h"
#include "game/master/DinnerStageMast.h"
#include "game/master/GachaLineupMast.h"
#include "game/master/GachaMast.h"
#include "game/master/QuroMast.h"
#include "game/master/StageRewardMast.h"
#include "game/master/TutorialTextMast.h"

#include <ostream>

using masttest::build;

namespace {

// The values all differ from one another, so two members read into each other's fields would show
// up.
TEST(MastBuildTest, ReadsEveryFieldOfARow)
{
    const auto records = build(&GachaMast::make, R"({"MastGacha": [{
        "gachaId": 12, "gachaType": 1, "gachaRateId": 3, "name": "Spring", "beginDate": 1735689600000,
        "endDate": 1738368000000, "normalCommodityId": 501, "gachapoCommodityId": 502,
        "firstCommodityId": 503, "limit": 10, "availableTime": 24}]})");
    ASSERT_EQ(records.size(), 1u);
    const GachaMast& g = *records[0];
    EXPECT_EQ(g.gachaId, 12);
    EXPECT_EQ(g.gachaType, 1);
    EXPECT_EQ(g.gachaRateId, 3);
    EXPECT_EQ(g.name, "Spring");
    // Dates in milliseconds exceed 32 bits, so a narrower field or read would change this value.
    EXPECT_EQ(g.beginDate, 1735689600000);
    EXPECT_EQ(g.endDate, 1738368000000);
    EXPECT_EQ(g.normalCommodityId, 501);
    EXPECT_EQ(g.gachapoCommodityId, 502);
    EXPECT_EQ(g.firstCommodityId, 503);
    EXPECT_EQ(g.limit, 10);
    EXPECT_EQ(g.availableTime, 24);
}

// An empty object is still a row: it gives a record with zeros and empty texts instead of being
// skipped.
TEST(MastBuildTest, EmptyRowGivesEveryDefault)
{
    const auto records = build(&QuroMast::make, R"({"MastQuro": [{}]})");
    ASSERT_EQ(records.size(), 1u);
    const QuroMast& q = *records[0];
    EXPECT_EQ(q.quroId, 0);
    EXPECT_EQ(q.quroName, "");
    EXPECT_EQ(q.deliverDate, 0);
    EXPECT_EQ(q.eventStatus, 0);
    EXPECT_EQ(q.scoreupText, "");
}

// The same row is written twice, once in another order and with two members the record does not
// know, "note" and "extra". Both records then go through the same checks.
TEST(MastBuildTest, MemberOrderAndUnknownMembersDoNotMatter)
{
    const auto plain = build(&TutorialTextMast::make,
        R"({"MastTutorialText": [{"tutorialId": 4, "seq": 1, "text": "Hi", "focusScaleX": 1.25, "qurogamiPositionY": -8}]})");
    const auto shuffled = build(&TutorialTextMast::make,
        R"({"MastTutorialText": [{"qurogamiPositionY": -8, "note": "x", "focusScaleX": 1.25, "text": "Hi", "extra": [1], "seq": 1, "tutorialId": 4}]})");
    ASSERT_EQ(plain.size(), 1u);
    ASSERT_EQ(shuffled.size(), 1u);
    for (const auto* r : { plain[0].get(), shuffled[0].get() }) {
        EXPECT_EQ(r->tutorialId, 4);
        EXPECT_EQ(r->seq, 1);
        EXPECT_EQ(r->text, "Hi");
        EXPECT_FLOAT_EQ(r->focusScaleX, 1.25f);
        // Neither row names focusScaleY, so it keeps its default beside a focusScaleX that was
        // read.
        EXPECT_FLOAT_EQ(r->focusScaleY, 0.0f);
        EXPECT_EQ(r->qurogamiPositionY, -8);
    }
}

// The row is read in one pass: a name met again later, in whatever order, leaves the first.
TEST(MastBuildTest, AMemberNamedTwiceReadsItsFirstWhateverTheOrder)
{
    // In the first row seq comes as 2 and then 9, and tutorialId as 4 and then 7; 2 and 4 must
    // remain. In the second row the later, well-formed "late" must not replace the failed first
    // "text".
    const auto records = build(&TutorialTextMast::make, R"({"MastTutorialText": [
        {"seq": 2, "tutorialId": 4, "seq": 9, "text": "A", "tutorialId": 7},
        {"text": 5, "seq": 3, "text": "late"}]})");
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0]->tutorialId, 4);
    EXPECT_EQ(records[0]->seq, 2);
    EXPECT_EQ(records[0]->text, "A");
    // The first "text" is of the wrong type: the field keeps its default.
    EXPECT_EQ(records[1]->text, "");
    EXPECT_EQ(records[1]->seq, 3);
}

// The builder does not look at keys, so both rows of stage 5 arrive, with amounts 1 and 3. Dealing
// with repeated keys is left to whoever receives the records.
TEST(MastBuildTest, RowsReachTheCallbackInOrderDuplicatesIncluded)
{
    const auto records = build(&StageRewardMast::make, R"({"MastStageReward": [
        {"stageId": 5, "amount": 1}, {"stageId": 6, "amount": 2}, {"stageId": 5, "amount": 3}]})");
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[0]->amount, 1);
    EXPECT_EQ(records[1]->amount, 2);
    EXPECT_EQ(records[2]->stageId, 5);
    EXPECT_EQ(records[2]->amount, 3);
}

// Columns: label, masterData text, records expected.
struct TableCase {
    const char* label;
    const char* json;
    std::size_t records;
};

// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in the namespace
// of TableCase. Without it a failure would print the raw bytes of the struct.
void PrintTo(const TableCase& c, std::ostream* out)
{
    *out << c.label;
}

// A table that is absent, misspelt in case or of the wrong shape counts as empty and is no error.
// In the last row, six elements hold two objects, {"stageId": 1} and {}, so two records come out.
const TableCase kTableCases[] = {
    { "empty_array", R"({"MastStageReward": []})", 0 },
    { "table_missing", R"({"MastStage": [{}]})", 0 },
    { "other_case_table_name", R"({"mastStageReward": [{}]})", 0 },
    { "table_not_array", R"({"MastStageReward": {"stageId": 1}})", 0 },
    { "table_null", R"({"MastStageReward": null})", 0 },
    { "master_data_not_object", R"([{"MastStageReward": [{}]}])", 0 },
    { "rows_not_objects_skipped", R"({"MastStageReward": [1, {"stageId": 1}, "x", null, [], {}]})", 2 },
};

class MastTableShapeTest : public testing::TestWithParam<TableCase> { };

// Counting is enough here; the contents of the rows are checked by the other tests.
TEST_P(MastTableShapeTest, CountsRecords)
{
    EXPECT_EQ(build(&StageRewardMast::make, GetParam().json).size(), GetParam().records);
}

// GoogleTest requires the generated names to be unique and made of letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Shapes, MastTableShapeTest, testing::ValuesIn(kTableCases), masttest::caseLabel<TableCase>);

// Nothing is converted: the text "12" does not become 12, and 1.5 is not cut to 1 but gives 0. The
// well-formed gachaType beside them is still read.
TEST(MastBuildTest, WrongTypedMemberReadsAsDefaultAndKeepsTheRow)
{
    const auto records
        = build(&GachaMast::make, R"({"MastGacha": [{"gachaId": "12", "name": 5, "beginDate": 1.5, "gachaType": 2}]})");
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0]->gachaId, 0);
    EXPECT_EQ(records[0]->name, "");
    EXPECT_EQ(records[0]->beginDate, 0);
    EXPECT_EQ(records[0]->gachaType, 2);
}

// Calling an empty std::function throws std::bad_function_call, so make must not call it even
// though the table has a row.
TEST(MastBuildTest, EmptyCallbackReadsNothingAndDoesNotThrow)
{
    auto document = masttest::parseJson(R"({"MastGacha": [{"gachaId": 1}]})");
    EXPECT_NO_THROW(GachaMast::make(*document, std::function<void(GachaMast*)>()));
}

// The row carries starScore1 900 and starScore4 5000, yet both fields must stay 0, while the other
// stage members are read as usual.
TEST(MastBuildTest, DinnerStageFillsStageFieldsAndNeverTheStarScores)
{
    const auto records = build(&DinnerStageMast::make, R"({"MastDinnerStage": [{
        "stageId": 100001, "stageNumber": 2, "mapId": 301, "moveCount": 20, "starScore1": 900,
        "starScore4": 5000, "mapPouchFlg": 1, "itemXylophone": 1}]})");
    ASSERT_EQ(records.size(), 1u);
    // The checks go through the base type, as code that handles both kinds of stage would see the
    // record.
    const StageMast& stage = *records[0];
    EXPECT_EQ(stage.stageId, 100001);
    EXPECT_EQ(stage.stageNumber, 2);
    EXPECT_EQ(stage.mapId, 301);
    EXPECT_EQ(stage.moveCount, 20);
    EXPECT_EQ(stage.starScore1, 0);
    EXPECT_EQ(stage.starScore4, 0);
    EXPECT_EQ(stage.mapPouchFlg, 1);
    EXPECT_EQ(stage.itemXylophone, 1);
    // The record must really be a DinnerStageMast, not a plain StageMast filled from the dinner
    // table.
    EXPECT_NE(dynamic_cast<const DinnerStageMast*>(&stage), nullptr);
}

TEST(MastBuildTest, DinnerDailyMissionReadsTheChallengeStarKeys)
{
    // One row text serves both tables and holds both pairs of keys, so the difference in the
    // results comes from the record class alone: 10 and 20 for the dinner mission, 1 and 2 for the
    // daily one.
    const char* row = R"({"dailyMissionId": 7, "missionText": "Clear", "weight": 3,
        "starMin": 1, "starMax": 2, "challengeStarMin": 10, "challengeStarMax": 20})";
    const auto dinner
        = build(&DinnerDailyMissionMast::make, std::string(R"({"MastDinnerDailyMission": [)") + row + "]}");
    const auto daily = build(&DailyMissionMast::make, std::string(R"({"MastDailyMission": [)") + row + "]}");
    ASSERT_EQ(dinner.size(), 1u);
    ASSERT_EQ(daily.size(), 1u);
    EXPECT_EQ(dinner[0]->starMin, 10);
    EXPECT_EQ(dinner[0]->starMax, 20);
    EXPECT_EQ(dinner[0]->weight, 3);
    EXPECT_EQ(dinner[0]->missionText, "Clear");
    EXPECT_EQ(daily[0]->starMin, 1);
    EXPECT_EQ(daily[0]->starMax, 2);
}

// Filling a record by hand and building it from a row must agree field by field. The arguments of
// setData follow the order of the members in the row above.
TEST(MastBuildTest, SetDataGivesTheRecordThatMakeGivesAndCopiesOwnTheirText)
{
    const auto made = build(&GachaLineupMast::make, R"({"MastGachaLineup": [{"gachaId": 3, "quroId": 40,
        "outOfLineupDate": 4102444800000, "weight": 25, "badgeFlg": 1, "rate": "2.50"}]})");
    ASSERT_EQ(made.size(), 1u);
    GachaLineupMast set;
    set.setData(3, 40, 4102444800000, 25, 1, "2.50");
    EXPECT_EQ(set.gachaId, made[0]->gachaId);
    EXPECT_EQ(set.quroId, made[0]->quroId);
    EXPECT_EQ(set.outOfLineupDate, made[0]->outOfLineupDate);
    EXPECT_EQ(set.weight, made[0]->weight);
    EXPECT_EQ(set.badgeFlg, made[0]->badgeFlg);
    EXPECT_EQ(set.rate, made[0]->rate);

    // Changing the text of the copy must leave the source at "2.50", so the two cannot share one
    // buffer.
    GachaLineupMast copy = set;
    copy.rate = "9.99";
    EXPECT_EQ(set.rate, "2.50");
}

} // namespace
