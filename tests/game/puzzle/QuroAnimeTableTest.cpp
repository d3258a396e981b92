/*
 * Pins the lookups that turn an animation type number and a piece's state into an animation name,
 * a button offset, a data set, part names and a facing suffix. Most tests run rows of literal
 * expectations through one free function, with the state packed into a context. Others ask a real
 * Quro, to show that it feeds its own state into the same lookups and remembers its last name. The
 * final test sets a piece on a real board, because the floor under it can change which way it
 * faces.
 */
#include "game/puzzle/QuroAnimeTable.h"
#include "game/puzzle/Quro.h"

#include <gtest/gtest.h>

namespace {

// One lookup: all fields but the last are inputs, and name is the expected result.
struct NameCase {
    int type;
    GimmickId kind;
    bool turned;
    bool facing;
    bool pick;
    int nextGimmickId;
    const char* name; // null: no entry
};

// Fills only the inputs a row names; missionTarget, tutorialPlaying and myQuroIndex keep their
// defaults and have their own tests.
QuroAnimeContext contextOf(const NameCase& c)
{
    QuroAnimeContext context;
    context.kind = c.kind;
    context.turned = c.turned;
    context.facing = c.facing;
    context.nextGimmickId = c.nextGimmickId;
    // The context asks a callable to choose between variants. A fixed answer makes that
    // repeatable: type 1 with pick false must give ef_ch_wait_2. The local copy lets the lambda
    // hold a plain bool instead of a reference to the row.
    const bool pick = c.pick;
    context.pick = [pick] { return pick; };
    return context;
}

// Rows are grouped by type and differ in the input that matters there. For type 4, kind 10002
// gives line_1 when facing is true and line_2 when it is false, while kind 10003 gives line_2 when
// facing is true. Type 21 pairs them the other way: 10002 with facing true gives line_2. Type 19
// goes by nextGimmickId, so kind 1 gives ef_del_ch_item_2 for 30004 but ef_make_item_bigcircle for
// 30002. The last rows have no entry, among them 76 and -1, just beyond types 75 and 0, which do.
const NameCase kNameCases[] = {
    { 0, 1, false, true, true, 1, "ch_anm/ef_ch_stop" },
    { 75, 21, false, true, true, 1, "ch_mainly_propeller_anm/ch_mainly_stop" },
    { 0, 11, false, true, true, 1, "ch_mainly_anm/ch_mainly_stop" },
    { 1, 21, true, true, true, 1, "ch_mainly_propeller_anm/ch_mainly_wait_l" },
    { 1, 11, false, true, true, 1, "ch_mainly_anm/ch_mainly_wait_r" },
    { 1, 1, false, true, false, 1, "ch_anm/ef_ch_wait_2" },
    { 2, 1, false, true, true, 1, "ch_anm/ef_ch_appear_1" },
    { 2, 11, false, true, false, 1, "ch_mainly_anm/ch_mainly_appear" },
    { 3, 1, false, true, true, 1, "ch_mainly_anm/ch_mainly_appear" },
    { 3, 21, false, true, true, 1, "ch_mainly_propeller_anm/ch_mainly_appear" },
    { 4, 1, false, true, true, 1, "ef_del_ch/ef_del_ch_01" },
    { 4, 10002, false, true, true, 1, "ef_use_item/ef_use_item_line_1" },
    { 4, 10003, false, true, true, 1, "ef_use_item/ef_use_item_line_2" },
    { 4, 10002, false, false, true, 1, "ef_use_item/ef_use_item_line_2" },
    { 4, 30007, false, false, true, 1, "ef_use_item/ef_use_item_rainbowline_2" },
    { 4, 30004, false, true, true, 1, nullptr },
    { 4, 11, false, true, true, 1, nullptr },
    { 6, 1, false, true, false, 1, "ch_anm/ef_ch_pushed_2" },
    { 7, 21, false, true, true, 1, "ch_mainly_propeller_anm/ch_mainly_surprised" },
    { 11, 20000, false, true, true, 1, "ch_anm/ef_ch_tap_rainbow" },
    { 12, 1, false, true, true, 1, "ch_anm/ef_ch_turn_r_1" },
    { 12, 1, true, true, true, 1, "ch_anm/ef_ch_turn_l_1" },
    { 13, 1, false, true, true, 1, "ch_anm/ef_ch_turn_r_2" },
    { 13, 21, true, true, true, 1, "ch_mainly_propeller_anm/ch_mainly_turn_l_2" },
    { 13, 11, false, true, true, 1, "ch_mainly_anm/ch_mainly_turn_r_2" },
    { 15, 20000, false, true, true, 1, "ch_guide/ch_guide_rainbow" },
    { 19, 1, false, true, true, 30004, "ef_del_ch/ef_del_ch_item_2" },
    { 19, 1, false, true, true, 30009, "ef_del_ch/ef_del_ch_item_2" },
    { 19, 1, false, true, true, 30002, "ef_make_bigitem/ef_make_item_bigcircle" },
    { 19, 1, true, true, true, 30007, "ef_make_bigitem/ef_make_item_rainbowline_2" },
    { 21, 1, false, true, true, 1, "ef_del_over/ef_del_over_01" },
    { 21, 40002, false, true, true, 1, "ef_use_item_over_circleline/ef_use_item_over_circleline" },
    { 21, 10002, false, true, true, 1, "ef_use_item_over_line/ef_use_item_over_line_2" },
    { 21, 30008, false, false, true, 1, "ef_use_item_over_line/ef_use_item_over_line_2" },
    { 27, 20000, false, true, true, 1, "ch_anm/ef_ch_dark_rainbow" },
    { 27, 11, false, true, true, 1, "ch_mainly_anm/ch_mainly_dark" },
    { 28, 11, false, true, true, 1, "ch_anm/ef_ch_jump" },
    { 30, 1, false, true, true, 1, "ch_anm_zqlist/inbisible_1_l" },
    { 44, 1, false, true, true, 1, "ch_anm_zqlist/wait_2_r" },
    { 45, 1, false, true, true, 1, "ch_anm_zqlist/stop_1_r" },
    { 51, 1, false, true, true, 1, "ch_anm/ef_ch_stop_glow" },
    { 57, 21, false, true, true, 1, "ch_anm_mission_pr/ch_sub_change" },
    { 58, 1, false, true, true, 1, "ch_anm/ef_ch_fade" },
    { 61, 1, false, true, true, 1, "ef_del_ch/del_00501" },
    { 16, 1, false, true, true, 1, nullptr },
    { 20, 1, false, true, true, 1, nullptr },
    { 55, 1, false, true, true, 1, nullptr },
    { 62, 1, false, true, true, 1, nullptr },
    { 74, 1, false, true, true, 1, nullptr },
    { 76, 1, false, true, true, 1, nullptr },
    { -1, 1, false, true, true, 1, nullptr },
};

TEST(QuroAnimeTableTest, NamesByTypeKindTurnAndFacing)
{
    for (const NameCase& c : kNameCases) {
        SCOPED_TRACE(testing::Message() << "type " << c.type << " kind " << c.kind);
        const auto name = getQuroAnimeName(c.type, contextOf(c));
        // The streamed *name is evaluated only when the expectation fails, that is when a name
        // exists, so an empty optional is not dereferenced. In the other branch the fallback text
        // turns a missing entry into an ordinary mismatch.
        if (!c.name)
            EXPECT_FALSE(name.has_value()) << *name;
        else
            EXPECT_EQ(name.value_or("<none>"), c.name);
    }
}

TEST(QuroAnimeTableTest, MissionTargetDeleteIsPlainDuringTutorial)
{
    QuroAnimeContext context;
    context.kind = 40003;
    context.missionTarget = true;
    EXPECT_EQ(*getQuroAnimeName(4, context), "ef_del_ch/ef_del_ch_03");
    // missionTarget is still set, so the change from 03 back to 01 shows that the tutorial flag
    // takes precedence.
    context.tutorialPlaying = true;
    EXPECT_EQ(*getQuroAnimeName(4, context), "ef_del_ch/ef_del_ch_01");
}

TEST(QuroAnimeTableTest, FooterNamesAndButtonOffsetFollowTheListIndex)
{
    QuroAnimeContext context;
    // The index counts from zero and the names from one, so index 2 gives the suffix _3.
    context.myQuroIndex = 2;
    EXPECT_EQ(*getQuroAnimeName(46, context), "ch_footer/ch_footer_wait_3");
    EXPECT_EQ(*getQuroAnimeName(47, context), "ch_footer/ch_footer_glow_3");
    const struct {
        int type;
        float offset;
    } offsets[]
        = { { 46, 203.0f }, { 47, 203.0f }, { 30, 41.0f }, { 41, 41.0f }, { 42, 0.0f }, { 52, 41.0f }, { 0, 0.0f } };
    // All rows use list index 2. The comparison is exact, so the offsets must come out as
    // precisely these values.
    for (const auto& o : offsets)
        EXPECT_EQ(getQuroButtonOffsetY(o.type, 2), o.offset) << o.type;
}

// The choice has two halves: which player takes the data, and the data set's name. Types without
// data give P::None with a null name. Some types need more than the number: type 4 stays in
// ch_puzzle for kind 30004 but moves to ef_puzzle_item for 30008, and type 19 makes the same split
// by the next id, 30004 against 30005.
TEST(QuroAnimeTableTest, DataSetsByType)
{
    using P = QuroAnimePlayer;
    const struct {
        int type;
        GimmickId kind;
        int next;
        P player;
        const char* dataSet;
    } cases[] = {
        { 4, 1, 1, P::Body, "ch_puzzle" },
        { 4, 30008, 1, P::Body, "ef_puzzle_item" },
        { 4, 30004, 1, P::Body, "ch_puzzle" },
        { 19, 1, 30004, P::Body, "ch_puzzle" },
        { 19, 1, 30005, P::Body, "ef_puzzle_item" },
        { 21, 40003, 1, P::Effect, "ef_puzzle_item" },
        { 21, 1, 1, P::Effect, "ch_puzzle" },
        { 22, 20000, 1, P::Effect, "ch_puzzle" },
        { 24, 1, 1, P::Effect, "ef_puzzle_item" },
        { 45, 1, 1, P::Body, "ui_zqlist" },
        { 51, 1, 1, P::Body, "ch_puzzle" },
        { 53, 1, 1, P::Body, "ui_zqlist" },
        { 47, 1, 1, P::Body, "ch_menu" },
        { 57, 1, 1, P::Body, "ch_menu" },
        { 75, 1, 1, P::Body, "ch_puzzle" },
        { 16, 1, 1, P::None, nullptr },
        { 56, 1, 1, P::None, nullptr },
        { 70, 1, 1, P::None, nullptr },
        { 76, 1, 1, P::None, nullptr },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        QuroAnimeContext context;
        context.kind = c.kind;
        context.nextGimmickId = c.next;
        const QuroAbpChoice choice = getQuroAbpData(c.type, context);
        EXPECT_EQ(choice.player, c.player);
        // Null becomes an empty text on both sides, so a null and an empty name count as equal
        // here.
        EXPECT_STREQ(choice.dataSet ? choice.dataSet : "", c.dataSet ? c.dataSet : "");
    }
}

// Compares the free function with the piece's own answer, not with fixed values, so the two have
// to be changed together when a kind becomes or stops being special.
TEST(QuroAnimeTableTest, SuperKindsMatchThePieceAndTheRandomList)
{
    for (GimmickId kind : { 1, 11, 21, 10001, 10003, 20000, 30001, 30004, 30008, 40002 }) {
        Quro* quro = Quro::createWithIds(kind, 0);
        EXPECT_EQ(isSuperQuroKind(kind), quro->isSpecialQuro()) << kind;
    }
    // Arrays compare element by element, so the order of the list is pinned as well as its
    // contents.
    EXPECT_EQ(kRandomSuperQuroKinds, (std::array<GimmickId, 4> { 10002, 10003, 10001, 20000 }));
}

TEST(QuroAnimeTableTest, PieceKeepsItsPreviousNameForTypesWithoutEntry)
{
    Quro* quro = Quro::createWithIds(1, 3);
    int loop = 7;
    // The order of these calls matters. Type 10 has an entry and sets the remembered name; type 16
    // has none, so the same name comes back; type 4 then replaces it.
    EXPECT_EQ(quro->getAnimeName(10, loop), "ch_anm/ef_ch_change");
    EXPECT_EQ(quro->getAnimeName(16, loop), "ch_anm/ef_ch_change");
    // Neither the found nor the missing entry may touch the caller's loop value.
    EXPECT_EQ(loop, 7);
    EXPECT_EQ(quro->getAnimeName(4, loop), "ef_del_ch/ef_del_ch_01");
    // The same type now gives 03 in place of 01, so the piece passes its own mission flag into the
    // lookup.
    quro->setMissionTarget(true);
    EXPECT_EQ(quro->getAnimeName(4, loop), "ef_del_ch/ef_del_ch_03");
}

// The kind or the next id can change single parts of a type. Type 5 swaps only the glow name
// between kinds 1 and 10001. Type 19 with next id 30006 has its own item, glow and rainbow names,
// but with 30004 it gives the same row as type 1.
TEST(QuroAnimeTableTest, PartNamesByTypeAndKind)
{
    const struct {
        int type;
        GimmickId kind;
        int next;
        const char *item, *character, *glow, *rainbow;
    } cases[] = {
        { 1, 1, 1, "ch_item_dummy", "ch_dummy", "ch_glow_dummy", "ch_item_rainbow_dummy_r" },
        { 4, 1, 1, "item_dummy", "ch_dummy", "item_glow_dummy", "ch_item_rainbow_dummy" },
        { 5, 1, 1, "ch_item_dummy", "ch_dummy", "ch_glow_dummy", "ch_item_rainbow_dummy_r" },
        { 18, 20000, 1, "ch_item_dummy", "ch_item_rainbow_l", "ch_item_common_glow", "ch_item_rainbow_dummy_r" },
        { 5, 10001, 1, "ch_item_dummy", "ch_dummy", "ch_dummy_r_glow", "ch_item_rainbow_dummy_r" },
        { 27, 21, 1, "ch_item_dummy", "ch_dummy", "ch_glow_dummy", "ch_item_rainbow_dummy_r" },
        { 58, 1, 1, "ch_item_dummy", "ch_dummy", "ch_dummy_r_glow", "ch_item_rainbow_dummy_r" },
        { 19, 1, 30006, "item_before_dummy", "ch_dummy", "ch_dummy_r_glow", "ch_item_rainbow_dummy" },
        { 19, 1, 30004, "ch_item_dummy", "ch_dummy", "ch_glow_dummy", "ch_item_rainbow_dummy_r" },
        { 47, 1, 1, "ch_item_dummy", "CH_dummy_l_1", "ch_dummy_l_glow_1", "ch_item_rainbow_dummy_r" },
        { 9, 1, 1, "ch_item_dummy", "ch_dummy", "ch_dummy_r_glow", "ch_item_rainbow_dummy_r" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.type << " kind " << c.kind);
        const QuroPartNames names = getQuroPartNames(c.type, c.kind, c.next);
        // The comparison is case-sensitive, which matters for type 47, whose character part is
        // spelled CH_dummy_l_1 in capitals.
        EXPECT_STREQ(names.item, c.item);
        EXPECT_STREQ(names.character, c.character);
        EXPECT_STREQ(names.glow, c.glow);
        EXPECT_STREQ(names.rainbow, c.rainbow);
        // This name is the same for every row, so it is not a column of the table.
        EXPECT_STREQ(names.glowAdd, "ch_glow_dummy_add");
    }
}

TEST(QuroAnimeTableTest, FacingSuffix)
{
    const QuroFacingState plain;
    QuroFacingState turned;
    turned.turned = true;
    // On a holding floor with floorFlag4 set, facingRight false gives l for type 0, although
    // turned is false and a piece elsewhere would show r. Type 61 gives the opposite letter.
    QuroFacingState heldLeft;
    heldLeft.onHoldingFloor = true;
    heldLeft.floorFlag4 = true;
    heldLeft.facingRight = false;
    heldLeft.turned = false;
    // Differs from heldLeft in two fields, floorFlag4 off and turned on, and both answers swap:
    // type 0 goes from l to r and type 61 from r to l.
    QuroFacingState heldPlainFloor = heldLeft;
    heldPlainFloor.floorFlag4 = false;
    heldPlainFloor.turned = true;
    const struct {
        int type;
        const QuroFacingState* state;
        const char* suffix;
    } cases[] = {
        // A turn shows the old facing first, the new one in its second half.
        { 12, &plain, "l" },
        { 13, &plain, "r" },
        { 12, &turned, "r" },
        { 13, &turned, "l" },
        { 31, &turned, "r" },
        { 42, &plain, "l" },
        { 0, &heldLeft, "l" },
        { 61, &heldLeft, "r" },
        { 0, &heldPlainFloor, "r" },
        { 61, &heldPlainFloor, "l" },
        { 12, &heldLeft, "l" },
    };
    for (const auto& c : cases)
        EXPECT_STREQ(getQuroFacingSuffix(c.type, *c.state), c.suffix) << c.type;
}

} // namespace

#include "PuzzleTestPieces.h"
#include "game/puzzle/QuroCell.h"
#include "game/puzzle/QuroMatrix.h"

namespace {

// Finds a usable floor id in the property data instead of fixing one here. The scan covers 2 to
// 5999 and returns -1 when no id has the flag, which the caller must check.
GimmickId firstLockId()
{
    for (GimmickId id = 2; id < 6000; ++id)
        if (GimmickInfo::isPropertyFlag4(id))
            return id;
    return -1;
}

TEST(QuroFacingTest, AHoldingFloorKeepsThePieceOwnFacing)
{
    const GimmickId lockId = firstLockId();
    ASSERT_NE(lockId, -1);
    QuroMatrix* matrix = QuroMatrix::create([](int) {});
    matrix->retain();
    ASSERT_TRUE(matrix->buildGrid(5));
    QuroCell* cell = matrix->findMatrix(3, 3);
    Quro* quro = Quro::createWithIds(10002, 1);
    quro->retain();
    cell->setQuro(quro);
    // Piece and cell are linked in both directions by hand, as the piece has to reach the floor
    // through its cell.
    quro->setCell(cell);
    quro->setFacingRight(false);
    int loop = 1;
    // The piece's own facing is already set to left, but without a holding floor it is ignored and
    // the board's direction gives r.
    EXPECT_STREQ(quro->getFacingSuffix(0), "r");
    EXPECT_EQ(quro->getAnimeName(4, loop), "ef_use_item/ef_use_item_line_1");

    TestPiece* floor = TestPiece::create(lockId);
    cell->setFloorGimmick(floor);
    // With the floor in place the piece's own facing counts. The suffix turns to l, type 61 shows
    // the opposite, and the type 4 effect changes from line_1 to line_2.
    EXPECT_STREQ(quro->getFacingSuffix(0), "l");
    EXPECT_STREQ(quro->getFacingSuffix(61), "r");
    EXPECT_EQ(quro->getAnimeName(4, loop), "ef_use_item/ef_use_item_line_2");
    // A floor on its way out no longer holds the piece's facing.
    floor->setActionCallback([] {}, QuroBase::Deleting);
    EXPECT_STREQ(quro->getFacingSuffix(0), "r");

    // The floor is taken out first, so that only the board's direction can decide the next
    // answers.
    cell->setFloorGimmick(nullptr);
    {
        // Direction 1 lasts until the closing brace. Type 0 flips to l, and type 12 shows r
        // because the first half of a turn still has the old facing.
        TestDirection turned(1);
        EXPECT_STREQ(quro->getFacingSuffix(0), "l");
        EXPECT_STREQ(quro->getFacingSuffix(12), "r");
        EXPECT_FALSE(quro->getEffectFacing());
    }
    // The cell lets go of the piece before the test drops its own reference, and the matrix goes
    // last.
    cell->setQuro(nullptr);
    quro->release();
    matrix->release();
}

} // namespace
