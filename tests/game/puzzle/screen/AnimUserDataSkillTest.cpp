// The skill user-data text: keys by line, defaults, overrides and malformed values.
#include "game/puzzle/screen/AnimUserDataSkill.h"

#include <gtest/gtest.h>

namespace {

// Small texts go through AnimUserDataSkill::parse, and its result and the three fields are
// compared. The result tells only whether a non-empty name was read: a text with just a valid loop
// still gives false.
TEST(AnimUserDataSkillTest, LinesSetNameTargetAndLoop)
{
    const struct {
        const char* text;
        bool named;
        const char* name;
        bool pos;
        int loop;
    } cases[] = {
        { "", false, "", true, 1 },
        { "animeName:sk_0001_ef\npos:target\nloop:3", true, "sk_0001_ef", true, 3 },
        { "animeName:a\r\npos:board\r\nloop:2\r\n", true, "a", false, 2 },
        { "pos", false, "", false, 1 },
        { "pos:", false, "", false, 1 },
        { "animeName:\nloop:", false, "", true, 1 },
        { "animeName:a:b", true, "a:b", true, 1 },
        { "animeName:first\nanimeName:second\nloop:4\nloop:5", true, "second", true, 5 },
        { "loop:x", false, "", true, 1 },
        { "loop:12abc", false, "", true, 1 },
        { "loop:99999999999999999999", false, "", true, 1 },
        { "loop:-2", false, "", true, -2 },
        // The first key found decides a line.
        { "animeName:loop:7", true, "loop:7", true, 1 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        AnimUserDataSkill data;
        // A value that is no default shows that parse resets the field.
        data.loop = 9;
        EXPECT_EQ(data.parse(c.text), c.named) << c.text;
        EXPECT_EQ(data.animeName, c.name) << c.text;
        EXPECT_EQ(data.pos, c.pos) << c.text;
        EXPECT_EQ(data.loop, c.loop) << c.text;
    }
}

TEST(AnimUserDataSkillTest, LoopValueWithAnEmbeddedNulIsNoNumber)
{
    AnimUserDataSkill data;
    // The length of 10 takes in both NULs, the x and the literal's own closing NUL. Without it the
    // string would end at "loop:3" and give 3.
    EXPECT_FALSE(data.parse(std::string("loop:3\0\0x", 10)));
    EXPECT_EQ(data.loop, 1);
}

} // namespace
