// The character piece's part images per animation type, as data.
#include "game/puzzle/QuroAnimeTable.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Kind = QuroPartCellStep::Kind;

// Leaves kind at the struct's default, so the expected steps rely on that default being the one
// that sets a cell image.
QuroPartCellStep cell(const std::string& part, const std::string& map, const std::string& name)
{
    QuroPartCellStep s;
    s.part = part;
    s.cellMap = map;
    s.cell = name;
    return s;
}

QuroPartCellStep hide(const std::string& part)
{
    QuroPartCellStep s;
    s.kind = Kind::Hide;
    s.part = part;
    return s;
}

// The delay is in frames and defaults to none, so only a swap partway through an animation has to
// name one.
QuroPartCellStep texture(int quroId, bool big, int delay = 0)
{
    QuroPartCellStep s;
    s.kind = Kind::Texture;
    s.quroId = quroId;
    s.big = big;
    s.delayFrames = delay;
    return s;
}

// Fields not set here, such as nextGimmickId and scoreUpQuroId, keep their defaults; tests that
// need them set them afterwards.
QuroPartCellContext context(GimmickId kind, const char* facing, int quroId = 5)
{
    QuroPartCellContext c;
    c.kind = kind;
    c.quroId = quroId;
    c.facing = facing;
    return c;
}

} // namespace

TEST(QuroPartCellTest, StepsByTypeKindAndFacing)
{
    // Columns: type, context, the steps after the character texture.
    struct Case {
        const char* what;
        int type;
        QuroPartCellContext c;
        std::vector<QuroPartCellStep> steps;
    };
    // The piece is character 5 while its sub state and score-up character are both 9. Its own
    // leading texture is therefore small, but the one swapped in at frame 10 is big.
    QuroPartCellContext subState = context(1, "r");
    subState.quroSubState = 9;
    subState.scoreUpQuroId = 9;
    // Type 19 depends on what the piece is and what it becomes. A rainbow becoming 30006 shows its
    // rainbow image, a line becoming 30007 hides that part and shows the line it was, and an
    // ordinary piece becoming 10001 shows the circle it will be.
    QuroPartCellContext toBigRainbow = context(20000, "l");
    toBigRainbow.nextGimmickId = 30006;
    QuroPartCellContext lineToBig = context(10002, "r");
    lineToBig.nextGimmickId = 30007;
    QuroPartCellContext into = context(1, "r");
    into.nextGimmickId = 10001;
    // Order matters within a row, since a part may be hidden and then shown again, as in the
    // quroppo row. Facing can swap the line images: 10003 facing left uses the same image as 10002
    // facing right. In the last row character 0 replaces the leading texture at once and character
    // 5 returns at frame 16.
    const Case cases[] = {
        { "first turn half shows the old facing", 12, context(1, "l"), { cell("ch_dummy", "ch_dummy", "ch_0000_l") } },
        { "second turn half the new one", 13, context(1, "r"), { cell("ch_dummy", "ch_dummy", "ch_0000_r") } },
        { "line piece facing right", 0, context(10002, "r"), { cell("ch_dummy", "ch_common", "ch_item_line") } },
        { "turned line piece facing right", 0, context(10003, "r"),
            { cell("ch_dummy", "ch_common", "ch_item_line_turn") } },
        { "turned line piece facing left", 0, context(10003, "l"), { cell("ch_dummy", "ch_common", "ch_item_line") } },
        { "tap with glow", 11, context(1, "r"),
            { cell("ch_dummy_r_glow", "ch_dummy", "ch_0000_r_glow"), cell("ch_dummy", "ch_dummy", "ch_0000_r") } },
        { "guide hides the notice first", 14, context(10001, "r"),
            { hide("ch_tap_item_notice:ch_tap_item_1"), cell("ch_glow_dummy", "ch_common", "ch_item_common_glow"),
                cell("ch_dummy", "ch_common", "ch_item_circle") } },
        { "quroppo appear hides then shows glow", 2, context(11, "r"),
            { hide("ch_dummy"), hide("ch_glow_dummy"), hide("ch_glow_dummy_add"),
                hide("layout_cornermode_sample:sampl_1"), hide("ch_shadow"), cell("ch_dummy", "ch_dummy", "ch_0000_r"),
                cell("ch_glow_dummy", "ch_dummy", "ch_0000_r_glow"),
                cell("ch_glow_dummy_add", "ch_dummy", "ch_0000_r_glow"),
                cell("ch_glow_dummy", "ch_dummy", "ch_0000_r_glow"),
                cell("ch_glow_dummy_add", "ch_dummy", "ch_0000_r_glow") } },
        { "list pose hides and sets no cell", 45, context(1, "r"),
            { hide("ch_dummy"), hide("ch_shadow"), hide("ui_zqlist_shadow") } },
        { "footer pose always faces left", 46, context(1, "r"),
            { cell("CH_dummy_l_1", "ch_dummy", "ch_0000_l"),
                cell("ch_dummy_l_glow_1", "ch_dummy", "ch_0000_l_glow") } },
        { "book of an ungained character", 49, context(1, "l"),
            { cell("ch_dummy", "ch_dummy", "ch_0000_ungained"),
                cell("ch_dummy_r_glow", "ch_dummy", "ch_0000_r_glow") } },
        { "change swaps the character 10 frames in", 10, subState,
            { cell("ch_dummy", "ch_dummy", "ch_0000_r"), texture(9, true, 10),
                cell("ch_dummy_after", "ch_dummy", "ch_0000_r") } },
        { "plain texture for the pushed pose", 9, context(1, "r"),
            { texture(5, false), cell("ch_dummy", "ch_dummy", "ch_0000_r") } },
        { "rainbow piece turning into a big rainbow", 19, toBigRainbow,
            { cell("ch_item_rainbow_dummy", "ch_dummy", "ch_item_rainbow_0000_l") } },
        { "line piece turning into a big rainbow line", 19, lineToBig,
            { hide("ch_item_rainbow_dummy"), cell("item_before_dummy", "ch_common", "ch_item_line") } },
        { "ordinary piece made into a circle", 19, into, { cell("ch_item_dummy", "ch_common", "ch_item_circle") } },
        { "deleted big piece sets nothing", 4, context(30002, "r"), {} },
        { "dark rainbow piece", 27, context(20000, "r"),
            { cell("ch_item_rainbow_dummy_r", "ch_dummy", "ch_item_rainbow_0000_r") } },
        { "mission change shows character 0 then its own", 57, context(1, "r"),
            { cell("ch_dummy", "ch_dummy", "ch_0000_r"), texture(0, false), texture(5, false, 16),
                cell("ch_dummy_after", "ch_dummy", "ch_0000_r") } },
    };
    for (const Case& c : cases) {
        std::vector<QuroPartCellStep> steps = getQuroPartCellSteps(c.type, c.c);
        // The steps must not be empty, because front and erase below are undefined on an empty
        // vector. This holds even for the deleted big piece, whose only step is the character
        // texture.
        ASSERT_FALSE(steps.empty()) << c.what;
        // The leading texture is big only when the score-up character is the piece's own; in the
        // change row 9 differs from 5, so it is small.
        EXPECT_EQ(steps.front(), texture(c.c.quroId, c.c.scoreUpQuroId == c.c.quroId)) << c.what;
        // Dropping the shared first step lets each row list only what its type adds.
        steps.erase(steps.begin());
        EXPECT_EQ(steps, c.steps) << c.what;
    }
}

TEST(QuroPartCellTest, RainbowImageAddsTheCharacterSpriteAndTheBigTextureFollowsOwnScoreUp)
{
    QuroPartCellContext c = context(20000, "l", 7);
    // Matching the piece's own character 7 is what makes the first texture big.
    c.scoreUpQuroId = 7;
    const std::vector<QuroPartCellStep> steps = getQuroPartCellSteps(0, c);
    ASSERT_EQ(steps.size(), 3u);
    EXPECT_EQ(steps[0], texture(7, true));
    EXPECT_EQ(steps[1], cell("ch_dummy", "ch_common", "ch_item_rainbow_l"));
    // No helper builds this kind of step, so its fields are checked one by one. Its cell field
    // carries just the facing, not an image name.
    EXPECT_EQ(steps[2].kind, Kind::RainbowSprite);
    EXPECT_EQ(steps[2].part, "ch_dummy");
    EXPECT_EQ(steps[2].cell, "l");
    EXPECT_EQ(steps[2].quroId, 7);

    // With glow the rainbow part shows the character; character 0 has no facing art.
    QuroPartCellContext none = context(20000, "r", 0);
    // Character 0 drops the facing suffix from the image name but not from the part name, whereas
    // character 5 in the dark rainbow row above keeps it in both. Only the last step is compared,
    // so the glow steps before it are left open here.
    const std::vector<QuroPartCellStep> glow = getQuroPartCellSteps(11, none);
    EXPECT_EQ(glow.back(), cell("ch_item_rainbow_dummy_r", "ch_dummy", "ch_item_rainbow_0000"));
}
