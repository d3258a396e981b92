// The character holder's lookups, the maximum score with garden trees, the release test at the
// exact clock, skill texts with their value positions, and the list the character book shows.
#include "tests/game/api/ApiClientFixture.h"

#include "game/api/GachaInfo.h"
#include "game/api/GardeningInfo.h"
#include "game/api/PlayerData.h"
#include "game/api/QuroInfo.h"
#include "game/master/ServerMasterDataManager.h"
#include "game/ui/UiRoles.h"

#include <cmath>
#include <cstring>
#include <limits>

namespace {

using apiclient::ApiClientTest;

// Sets the fields that the book and release tests read; the others keep the defaults of QuroMast
// until a test fills them in.
QuroMast* quro(int id, int dispOrder, int64_t deliverDate = 0)
{
    auto* row = new QuroMast();
    row->quroId = id;
    row->quroGrade = 1;
    row->dispOrder = dispOrder;
    row->deliverDate = deliverDate;
    return row;
}

QuroSkillGrowthMast* step(int growthId, int level, int requiredLevel)
{
    auto* row = new QuroSkillGrowthMast();
    row->setData(growthId, level, requiredLevel, 1.0f, 10, 0.0f);
    return row;
}

// Replaces the clock that uirole uses for as long as the object lives. The destructor sets it back
// to null and not to an earlier clock, so two of these must not overlap. Changing now moves the
// time in the middle of a test.
class FixedClock : public uirole::ServerClock {
public:
    explicit FixedClock(long long at)
        : now(at)
    {
        uirole::setServerClock(this);
    }
    ~FixedClock() override { uirole::setServerClock(nullptr); }
    bool hasServerTime() const override { return true; }
    long long getServerTime() const override { return now; }
    long long now;
};

class QuroInfoTest : public ApiClientTest {
protected:
    // The first-gacha table is static and is filled once, so a table learned in an earlier test
    // would answer here for the wrong lineup.
    void SetUp() override { QuroInfo::resetFirstGachaTable(); }
    void TearDown() override { QuroInfo::resetFirstGachaTable(); }

    QuroInfo& quros() { return *state.getQuroInfo(); }
    // Goes into the master data of the test server by way of JSON, while currentLineup fills the
    // client's gacha state. The book needs both: the first says where a character can be drawn,
    // the second which gachas are on offer.
    void lineup(int gachaId, int quroId)
    {
        rapidjson::Document doc;
        const std::string text = R"({"MastGachaLineup":[{"gachaId":)" + std::to_string(gachaId) + R"(,"quroId":)"
            + std::to_string(quroId) + R"(,"outOfLineupDate":0,"weight":1,"badgeFlg":0,"rate":""}]})";
        doc.Parse(text.c_str());
        http->getServer().getMasterData().AddGachaLineupMastFromJson(doc);
    }
    void currentLineup(std::initializer_list<int> ids)
    {
        for (int id : ids) {
            auto data = std::make_unique<GachaLineupData>();
            data->gachaId = id;
            data->gachaType = 1;
            state.getGachaInfo()->addLineupData(std::move(data));
        }
    }
    std::vector<int> collection()
    {
        std::vector<int> ids;
        for (const QuroMast* row : quros().getCollectionQuroList())
            ids.push_back(row->quroId);
        return ids;
    }
};

TEST_F(QuroInfoTest, LookupsAnswerPresentIdsAndNullOrDefaultsForAbsentOnes)
{
    QuroMast* first = quro(1, 5);
    first->formationId = 0;
    first->baseScore = 100;
    first->maxLv = 30;
    quros().quroMastMap.add(first);
    QuroMast* again = quro(1, 9);
    again->baseScore = 999;
    EXPECT_FALSE(quros().quroMastMap.add(again)) << "a repeated row is dropped";
    QuroMast* second = quro(2, 6);
    second->formationId = 3;
    quros().quroMastMap.add(second);
    auto* cost = new QuroLevelupCostMast();
    cost->setData(1, 4, 700);
    quros().quroLevelupCostMastMap.add(cost);

    ASSERT_NE(quros().getQuroMast(1), nullptr);
    EXPECT_EQ(quros().getQuroMast(1)->baseScore, 100);
    EXPECT_EQ(quros().getQuroMast(7), nullptr);
    EXPECT_EQ(quros().getSkillMast(7), nullptr);
    ASSERT_NE(quros().getLevelRecord(1, 4), nullptr);
    EXPECT_EQ(quros().getLevelRecord(1, 4)->levelupCoin, 700);
    EXPECT_EQ(quros().getLevelRecord(1, 5), nullptr);
    EXPECT_EQ(quros().getLevelRecord(7, 4), nullptr);

    // Display type: at least 1, 1 without a row.
    EXPECT_EQ(quros().getDisplayType(1), 1);
    EXPECT_EQ(quros().getDisplayType(2), 3);
    EXPECT_EQ(quros().getDisplayType(7), 1);

    int maxLevel = -1;
    EXPECT_EQ(quros().getScoreParams(maxLevel, 1), 100);
    EXPECT_EQ(maxLevel, 30);
    // The out parameter is written on both paths, 30 with a row and 0 without one, so a caller
    // does not go on with the level of an earlier call.
    EXPECT_EQ(quros().getScoreParams(maxLevel, 7), 0);
    EXPECT_EQ(maxLevel, 0);
}

TEST_F(QuroInfoTest, NeighbouringGrowthStepsGoByLevel)
{
    // Steps out of order, with the skill levels 1, 2 and 3 at required levels 1, 5 and 10.
    quros().quroSkillGrowthMastMap.add(step(4, 3, 10));
    quros().quroSkillGrowthMastMap.add(step(4, 1, 1));
    quros().quroSkillGrowthMastMap.add(step(4, 2, 5));
    // Level 7 lies between the required levels 5 and 10, so the step in force is the one from 5.
    // Its neighbours are found by level, although the rows were added in the order 3, 1, 2.
    const QuroSkillGrowthMast* atSeven = quros().getSkillGrowthMast(4, 7);
    ASSERT_NE(atSeven, nullptr);
    EXPECT_EQ(atSeven->level, 2);
    ASSERT_NE(quros().getNextSkillGrowthMast(atSeven), nullptr);
    EXPECT_EQ(quros().getNextSkillGrowthMast(atSeven)->requiredLevel, 10);
    ASSERT_NE(quros().getPrevSkillGrowthMast(atSeven), nullptr);
    EXPECT_EQ(quros().getPrevSkillGrowthMast(atSeven)->requiredLevel, 1);
    EXPECT_EQ(quros().getNextSkillGrowthMast(quros().getSkillGrowthMast(4, 10)), nullptr);
    EXPECT_EQ(quros().getPrevSkillGrowthMast(quros().getSkillGrowthMast(4, 1)), nullptr);
    // A null step has no neighbour, so a lookup's null answer can be passed straight on.
    EXPECT_EQ(quros().getNextSkillGrowthMast(nullptr), nullptr);
}

TEST_F(QuroInfoTest, TheOwnedCharactersStepIsTheHoldersStep)
{
    // With steps at required levels 1 and 5 for skill levels 1 and 2, five points give level 2:
    // the board and the screens read the same step.
    quros().quroSkillGrowthMastMap.add(step(4, 1, 1));
    quros().quroSkillGrowthMastMap.add(step(4, 2, 5));
    // This step has skill level 5 but requires 50. Taking the owned value 5 for a skill level
    // would pick it instead of the step at required level 5.
    quros().quroSkillGrowthMastMap.add(step(4, 5, 50));
    QuroMast* row = quro(1, 1);
    row->activeSkillGrowthId = 4;
    row->mapSkillGrowthId = 4;
    quros().quroMastMap.add(row);
    const PlayerQuroData* owned = state.getPlayerData()->setPlayerQuro(1, 1, 5, -1, false, 0, 0);
    ASSERT_NE(owned->skill1Growth, nullptr);
    // The pointers are equal: the owned character refers to the holder's row and keeps no copy of
    // it.
    EXPECT_EQ(owned->skill1Growth, quros().getSkillGrowthMast(4, 5));
    EXPECT_EQ(owned->skill1Growth->level, 2);
}

TEST_F(QuroInfoTest, TheMaximumScoreAddsEveryTreeStepOfItsKind)
{
    QuroMast* row = quro(1, 1);
    row->baseScore = 100;
    row->growthScore = 10;
    row->maxLv = 50;
    row->gardeningTreeId = 8;
    quros().quroMastMap.add(row);
    QuroMast* bare = quro(2, 2);
    bare->baseScore = 60;
    bare->growthScore = 5;
    bare->maxLv = 3;
    quros().quroMastMap.add(bare);
    // Among the rows of tree 8, 1201 adds to the score, 30 + 20, 1202 raises the level by 5, and
    // 1101 counts for neither.
    const int steps[][2] = { { 1201, 30 }, { 1202, 5 }, { 1101, 400 }, { 1201, 20 } };
    for (const auto& s : steps) {
        auto* tree = new GardeningTreeMast();
        tree->gardeningTreeId = 8;
        tree->commodityId = s[0];
        tree->amount = s[1];
        state.getGardeningInfo()->gardeningTreeMastMap.add(tree);
    }
    int bonus = -1;
    int level = -1;
    // The level is 50 + 5 = 55, and growth counts from the second level on: 100 + 10 * 54 + 50 =
    // 690. Character 2 gets 60 + 5 * 2 = 70 in the same way.
    EXPECT_EQ(quros().calcScore(bonus, level, 1), 690);
    EXPECT_EQ(bonus, 50);
    EXPECT_EQ(level, 55);
    EXPECT_EQ(quros().calcScore(bonus, level, 2), 70) << "no tree adds nothing";
    EXPECT_EQ(level, 3);
    EXPECT_EQ(quros().calcScore(bonus, level, 9), 0);
    EXPECT_EQ(bonus, 0);
    EXPECT_EQ(level, 0);

    // A score past 32 bits is clamped, not wrapped.
    QuroMast* huge = quro(3, 3);
    huge->baseScore = 2000000000;
    huge->growthScore = 2000000000;
    huge->maxLv = 3;
    quros().quroMastMap.add(huge);
    // Two levels of growth and the base make 6,000,000,000, far over the limit of 2,147,483,647,
    // so the sum needs a wider type before it is clamped.
    EXPECT_EQ(quros().calcScore(bonus, level, 3), std::numeric_limits<int32_t>::max());
}

TEST_F(QuroInfoTest, ACharacterIsReleasedFromTheExactMillisecondOfItsDate)
{
    quros().quroMastMap.add(quro(1, 1, 5000));
    FixedClock clock(4999);
    EXPECT_FALSE(quros().isReleased(1));
    clock.now = 5000;
    EXPECT_TRUE(quros().isReleased(1));
    EXPECT_FALSE(quros().isReleased(2)) << "no row, not released";
}

TEST_F(QuroInfoTest, TheBookListsOwnedUnofferedAndCurrentlyOfferedCharactersByDisplayOrder)
{
    // 1: only in gacha 1; 2: in gachas 2 and 3 (first 2); 3: in no gacha; 4: owned, in gacha 5;
    // 5: only in gacha 3; 6: only in gacha 0 (never counted, so offered by none).
    const int rows[][2] = { { 1, 40 }, { 2, 30 }, { 3, 20 }, { 4, 10 }, { 5, 50 }, { 6, 60 } };
    for (const auto& r : rows)
        quros().quroMastMap.add(quro(r[0], r[1]));
    // For character 2, gacha 3 is loaded before gacha 2, so its first gacha is the lowest id and
    // not the first row loaded.
    lineup(3, 2);
    lineup(1, 1);
    lineup(2, 2);
    lineup(5, 4);
    lineup(3, 5);
    lineup(0, 6);
    // Owning 4 keeps it in the book, although its gacha 5 is not on offer at any point here.
    state.getPlayerData()->setPlayerQuro(4, 1, 1, -1, false, 0, 0);

    // No lineup yet: gacha 1 stands for it.
    EXPECT_EQ(collection(), (std::vector<int> { 4, 3, 1, 6 }));

    // Gacha 3 holds 2 too, but its first gacha is 2, which is not offered.
    currentLineup({ 3 });
    // Character 1 leaves, as gacha 1 counted just while there was no lineup, and 5 comes in
    // through gacha 3.
    EXPECT_EQ(collection(), (std::vector<int> { 4, 3, 5, 6 }));

    // The first-gacha table is learned once: a later lineup row changes nothing.
    lineup(1, 5);
    // Had the table been learned again, gacha 1 would be the first of character 5, and 5 would
    // drop out because gacha 1 is not offered.
    EXPECT_EQ(collection(), (std::vector<int> { 4, 3, 5, 6 }));
}

TEST_F(QuroInfoTest, AHugeGachaIdCostsOneLookUp)
{
    quros().quroMastMap.add(quro(1, 1));
    // An array sized by gacha id, or a loop counting up to it, would need two billion entries or
    // steps for this one row.
    lineup(2000000000, 1);
    currentLineup({ 2000000000 });
    EXPECT_EQ(collection(), (std::vector<int> { 1 }));
}

TEST(QuroSkillTextTest, PlaceholdersTakeValuesAndRecordWhereTheyLanded)
{
    QuroSkillMast skill;
    // effect_val is also the start of effect_val2, so the longer name has to be matched first.
    // Otherwise its 2 would be left standing behind the shorter one's value, as 1.52.
    skill.note = "effect_val2 and effect_val at probability%";
    QuroSkillGrowthMast growth;
    growth.setData(1, 1, 1, 1.5f, 25, 2.0f);
    SkillTextPositions positions;
    const std::string text = QuroInfo::makeSkillText(&skill, &growth, &positions);
    EXPECT_EQ(text, "2 and 1.5 at 25%");
    // Each span names its value in the final text: earlier spans moved with later replacements.
    for (const auto& [name, value] : std::map<std::string, std::string> {
             { "probability", "25" }, { "effect_val2", "2" }, { "effect_val", "1.5" } }) {
        // The test stops here if a name is missing, because positions[name] below would create an
        // empty entry for it.
        ASSERT_EQ(positions.count(name), 1u) << name;
        // The spans count in the finished text: probability starts at 30 in the note, but its
        // value starts at 13 because the values before it are shorter than their names.
        EXPECT_EQ(text.substr(positions[name].start, positions[name].length), value) << name;
    }
    // Without placeholders the note stays; without a record the text is empty.
    skill.note = "no values";
    EXPECT_EQ(QuroInfo::makeSkillText(&skill, &growth), "no values");
    EXPECT_EQ(QuroInfo::makeSkillText(&skill, nullptr), "");
    EXPECT_EQ(QuroInfo::makeSkillText(nullptr, &growth), "");
}

// Whole values drop the decimal, which takes splitting off the tenth as an int. 1e20 does not fit
// one, so it is printed with one decimal as it is, showing the exact value of the nearest float.
TEST(QuroSkillTextTest, ValuesOutsideIntsRangeKeepOneDecimal)
{
    struct Case {
        float value;
        const char* text;
    };
    const Case cases[] = {
        { 1.0f, "1" },
        { -1.5f, "-1" }, // the remainder keeps the sign, so negative tenths never show
        { 2.5f, "2.5" },
        { 1e20f, "100000002004087734272.0" },
        { std::numeric_limits<float>::infinity(), "inf" },
        { -std::numeric_limits<float>::infinity(), "-inf" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(QuroInfo::formatSkillValue(c.value), c.text) << c.value;
    // The sign a NaN is printed with can differ between platforms, so the check looks for nan
    // anywhere in the text.
    EXPECT_NE(QuroInfo::formatSkillValue(std::nanf("")).find("nan"), std::string::npos);
}

} // namespace
