// Which letters of a skill description the level-up results colour: the values that changed
// since the step one level lower, found on the line they landed on.
#include "game/api/QuroInfo.h"
#include "game/features/gacha/GachaResultDialogs.h"
#include "game/master/QuroSkillGrowthMast.h"
#include "game/master/QuroSkillMast.h"

#include <gtest/gtest.h>

namespace {

using Marks = std::vector<std::vector<std::pair<int, int>>>;

QuroSkillGrowthMast step(int level, float effectVal, int probability, float effectVal2)
{
    QuroSkillGrowthMast row;
    row.skillGrowthId = 1;
    row.level = level;
    row.requiredLevel = level;
    row.effectVal = effectVal;
    row.probability = probability;
    row.effectVal2 = effectVal2;
    return row;
}

struct ColourCase {
    const char* name;
    const char* note;
    bool hasLower;
    QuroSkillGrowthMast lower;
    std::vector<std::string> lines;
    Marks marks;
};

TEST(GachaSkillText, ChangedValuesAreMarkedOnTheirOwnLine)
{
    const QuroSkillGrowthMast now = step(3, 2.5f, 40, 12.0f);
    const std::vector<ColourCase> cases = {
        { "one changed value", "Deletes effect_val rows", true, step(2, 2.0f, 40, 12.0f), { "Deletes 2.5 rows" },
            { { { 8, 3 } } } },
        { "unchanged values stay plain", "Deletes effect_val rows", true, step(2, 2.5f, 30, 12.0f),
            { "Deletes 2.5 rows" }, { {} } },
        { "no lower step: nothing marked", "Deletes effect_val rows", false, {}, { "Deletes 2.5 rows" }, { {} } },
        // Letters count, not bytes: the value after two-byte letters starts at letter 3.
        { "letters after multibyte text", "\xc3\xa9\xc3\xa9 effect_val", true, step(2, 1.0f, 40, 12.0f),
            { "\xc3\xa9\xc3\xa9 2.5" }, { { { 3, 3 } } } },
        // The second line's value counts from its own line; the dropped empty line moves it along.
        { "second line after an empty one", "Chance probability%\n\nTimes effect_val2", true, step(2, 2.5f, 35, 10.0f),
            { "Chance 40%", "Times 12" }, { { { 7, 2 } }, { { 6, 2 } } } },
        { "a value opening its line is not marked", "effect_val times", true, step(2, 1.0f, 40, 12.0f), { "2.5 times" },
            { {} } },
    };
    for (const ColourCase& c : cases) {
        SCOPED_TRACE(c.name);
        QuroSkillMast skill;
        skill.note = c.note;
        SkillTextPositions positions;
        const std::string text = QuroInfo::makeSkillText(&skill, &now, &positions);
        const auto lines = GachaResultDialog::skillLines(text, positions, &now, c.hasLower ? &c.lower : nullptr);
        ASSERT_EQ(lines.size(), c.lines.size());
        for (std::size_t i = 0; i < lines.size(); ++i) {
            EXPECT_EQ(lines[i].text, c.lines[i]);
            EXPECT_EQ(lines[i].marked, c.marks[i]) << "line " << i;
        }
    }
}

TEST(GachaSkillText, ASpanReachingPastItsLineIsCutAtTheLineEnd)
{
    const QuroSkillGrowthMast now = step(2, 5.0f, 10, 1.0f);
    const QuroSkillGrowthMast lower = step(1, 4.0f, 10, 1.0f);
    // A downloaded text whose recorded place runs over a line break.
    SkillTextPositions positions { { "effect_val", SkillTextSpan { 3, 10 } } };
    const auto lines = GachaResultDialog::skillLines("ab 5\ncd", positions, &now, &lower);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].marked, (std::vector<std::pair<int, int>> { { 3, 1 } }));
    EXPECT_TRUE(lines[1].marked.empty());
}

} // namespace
