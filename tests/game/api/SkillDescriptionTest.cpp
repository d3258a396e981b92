// A skill's growth step by level and its description with the step's values in place.
#include "game/api/QuroInfo.h"

#include <gtest/gtest.h>

namespace {

QuroSkillGrowthMast* growthRow(int growthId, int level, int requiredLevel, float effect, int probability, float effect2)
{
    auto* row = new QuroSkillGrowthMast();
    row->setData(growthId, level, requiredLevel, effect, probability, effect2);
    return row;
}

QuroSkillMast* skill(int skillId, const std::string& note)
{
    auto* row = new QuroSkillMast();
    row->skillId = skillId;
    row->note = note;
    return row;
}

class SkillDescriptionTest : public testing::Test {
protected:
    void SetUp() override
    {
        // Steps of growth 7 out of order, two of them at required level 5.
        quros.quroSkillGrowthMastMap.add(growthRow(7, 3, 10, 3.0f, 30, 0.0f));
        quros.quroSkillGrowthMastMap.add(growthRow(7, 1, 1, 1.0f, 10, 0.0f));
        quros.quroSkillGrowthMastMap.add(growthRow(7, 2, 5, 1.5f, 20, 2.0f));
        // Shares required level 5 with the step of level 2 and is loaded after it, so an answer of
        // level 9 would mean that a tie goes to the last row.
        quros.quroSkillGrowthMastMap.add(growthRow(7, 9, 5, 9.0f, 90, 9.0f));
        // effect_val stands here twice to show that just its first occurrence is replaced.
        quros.quroSkillMastMap.add(skill(1, "probability% chance: effect_val2 then effect_val, effect_val again"));
    }
    QuroInfo quros;
};

// Level 7 has passed the required levels 1 and 5 but not 10, so it gets step 2. Level 0 lies below
// the first step, and growth 8 has no steps at all.
TEST_F(SkillDescriptionTest, TheStepInForceIsTheHighestRequiredLevelReached)
{
    struct Case {
        int growthId;
        int level;
        int expectedStepLevel; // 0: no step
    };
    const Case cases[] = {
        { 7, 0, 0 },
        { 7, 1, 1 },
        { 7, 4, 1 },
        { 7, 5, 2 }, // the first loaded of the two at 5
        { 7, 7, 2 },
        { 7, 10, 3 },
        { 7, 99, 3 },
        { 8, 5, 0 },
    };
    for (const Case& c : cases) {
        const QuroSkillGrowthMast* found = quros.getSkillGrowthMast(c.growthId, c.level);
        // No step loaded here has level 0, so 0 can stand for a null answer.
        EXPECT_EQ(found != nullptr ? found->level : 0, c.expectedStepLevel) << c.growthId << "@" << c.level;
    }
}

// An effect of 0 is written as 0 and not left blank, as effect_val2 shows at levels 1 and 10.
TEST_F(SkillDescriptionTest, PlaceholdersTakeTheValuesOfTheLevel)
{
    struct Case {
        int level;
        const char* text;
    };
    const Case cases[] = {
        { 1, "10% chance: 0 then 1, effect_val again" },
        { 5, "20% chance: 2 then 1.5, effect_val again" },
        { 10, "30% chance: 0 then 3, effect_val again" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(quros.getSkillDescription(1, 7, c.level), c.text) << c.level;
    // No step at that level, or no skill: nothing.
    EXPECT_EQ(quros.getSkillDescription(1, 7, 0), "");
    // Growth 7 does have a step at level 5, so the empty text comes from the missing skill 2.
    EXPECT_EQ(quros.getSkillDescription(2, 7, 5), "");
}

// 1.05 has no full tenth, so it shows as 1.
TEST(SkillValueTextTest, TenthsShowOnlyWhenPresent)
{
    struct Case {
        float value;
        const char* text;
    };
    const Case cases[] = { { 1.0f, "1" }, { 1.5f, "1.5" }, { 1.05f, "1" }, { 2.5f, "2.5" }, { 0.0f, "0" } };
    QuroSkillMast note;
    note.note = "x effect_val";
    for (const Case& c : cases) {
        QuroSkillGrowthMast row;
        row.effectVal = c.value;
        EXPECT_EQ(QuroInfo::makeSkillText(&note, &row), std::string("x ") + c.text) << c.value;
    }
}

// A value put in never joins the note around it into another placeholder, and each recorded
// place names its own value.
TEST(SkillValueTextTest, ValuesNeverFormAnotherPlaceholder)
{
    // Replacing the names one after another could fail here: 25 put in for probability first gives
    // effect_val25, which then reads as effect_val2 and a 5.
    QuroSkillMast note;
    note.note = "effect_valprobability effect_val2";
    QuroSkillGrowthMast row;
    row.effectVal = 1.5f;
    row.effectVal2 = 3.0f;
    row.probability = 25;
    SkillTextPositions positions;
    const std::string text = QuroInfo::makeSkillText(&note, &row, &positions);
    EXPECT_EQ(text, "1.525 3");
    ASSERT_EQ(positions.size(), 3u);
    // The values start at 0, 3 and 6 in the text. The first two touch, yet each span covers its
    // own value alone.
    EXPECT_EQ(text.substr(positions.at("effect_val").start, positions.at("effect_val").length), "1.5");
    EXPECT_EQ(text.substr(positions.at("probability").start, positions.at("probability").length), "25");
    EXPECT_EQ(text.substr(positions.at("effect_val2").start, positions.at("effect_val2").length), "3");
}

} // namespace
