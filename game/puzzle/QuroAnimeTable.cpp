/*
 * Turns an animation type number and a snapshot of a piece's state into what has to be shown: the
 * animation's name, its player and data set, the button offset, the part names, the facing and the
 * list of part image steps. The functions store nothing and touch no player; Quro supplies the
 * state and applies the results. The tables depend on one another, since the data set chosen for a
 * type must contain the name chosen for the same type and state. The step list is put together by
 * PartCellPlan, which takes its part names from getQuroPartNames and its facing from the caller. A
 * new type therefore has to be considered in each table.
 */
#include "game/puzzle/QuroAnimeTable.h"

namespace {

// Chooses between two variants of an animation. Without a pick function the first variant is used.
bool pickOf(const QuroAnimeContext& c)
{
    return c.pick ? c.pick() : true;
}

// Kind 21 (propeller mission piece), kind 11 (mission piece), or an ordinary name.
std::string byMission(const QuroAnimeContext& c, const char* k21, const char* k11, std::string other)
{
    if (c.kind == 21)
        return k21;
    if (c.kind == 11)
        return k11;
    return other;
}

// Each call may make a draw, so it is placed after the mission checks: pieces of kind 11 and 21
// return without using one up.
std::string picked(const QuroAnimeContext& c, const char* first, const char* second)
{
    return pickOf(c) ? first : second;
}

// 30004 is left out on purpose of the ranges, as no table here has an entry for it.
bool isMadeBigItem(int id)
{
    return (id >= 30001 && id <= 30003) || (id >= 30005 && id <= 30008);
}

// The animation of the piece's own deletion. Kinds without one, 11 and 21 among them, give no
// value.
std::optional<std::string> deleteName(const QuroAnimeContext& c)
{
    const bool f = c.facing;
    switch (c.kind) {
    case 1:
    case 40002:
    case 40003:
        // The special variant for mission targets is held back while a tutorial is playing.
        return std::string(c.missionTarget && !c.tutorialPlaying ? "ef_del_ch/ef_del_ch_03" : "ef_del_ch/ef_del_ch_01");
    case 10001:
        return std::string("ef_use_item/ef_use_item_circle");
    case 10002:
        // 10002 and 10003 are mirror images: with facing set the first plays line_1 and the second
        // line_2, and without it they swap. 30007 and 30008 follow the same pattern.
        return std::string(f ? "ef_use_item/ef_use_item_line_1" : "ef_use_item/ef_use_item_line_2");
    case 10003:
        return std::string(f ? "ef_use_item/ef_use_item_line_2" : "ef_use_item/ef_use_item_line_1");
    case 20000:
        return std::string("ef_use_item/ef_use_item_rainbow");
    case 30001:
        return std::string("ef_use_item/ef_use_item_crossline");
    case 30002:
        return std::string("ef_use_item/ef_use_item_bigcircle");
    case 30003:
        return std::string("ef_use_item/ef_use_item_circleline");
    case 30005:
        return std::string("ef_use_item/ef_use_item_rainbowcircle");
    case 30006:
        return std::string("ef_use_item/ef_use_item_rainbowdouble");
    case 30007:
        return std::string(f ? "ef_use_item/ef_use_item_rainbowline_1" : "ef_use_item/ef_use_item_rainbowline_2");
    case 30008:
        return std::string(f ? "ef_use_item/ef_use_item_rainbowline_2" : "ef_use_item/ef_use_item_rainbowline_1");
    default:
        return std::nullopt;
    }
}

// Depends on the kind being made and not on the present one. The default covers everything that is
// not a big item, and getQuroAbpData makes the same split when it picks the data set for type 19.
std::string makeBigItemName(const QuroAnimeContext& c)
{
    switch (c.nextGimmickId) {
    case 30001:
        return "ef_make_bigitem/ef_make_item_crossline";
    case 30002:
        return "ef_make_bigitem/ef_make_item_bigcircle";
    case 30003:
        return "ef_make_bigitem/ef_make_item_circleline";
    case 30005:
        return "ef_make_bigitem/ef_make_item_rainbowcircle";
    case 30006:
        return "ef_make_bigitem/ef_make_item_rainbowdouble";
    case 30007:
        // Goes by the board's turn and not by the facing flag used for deletion, and the sense is
        // inverted: not turned gives 30007 its line_1.
        return !c.turned ? "ef_make_bigitem/ef_make_item_rainbowline_1" : "ef_make_bigitem/ef_make_item_rainbowline_2";
    case 30008:
        return !c.turned ? "ef_make_bigitem/ef_make_item_rainbowline_2" : "ef_make_bigitem/ef_make_item_rainbowline_1";
    default:
        return "ef_del_ch/ef_del_ch_item_2";
    }
}

// Kinds share effects here, for example 30005 with 10001 and 30007 with 10002. Unlike deleteName
// there is a default, so a name always comes back.
std::string overName(const QuroAnimeContext& c)
{
    const bool f = c.facing;
    switch (c.kind) {
    case 10001:
    case 30005:
        return "ef_use_item_over_circle/ef_use_item_over_circle";
    case 10002:
    case 30007:
        // The numbers run opposite to those in deleteName: with facing set, 10002 plays line_1 on
        // the body but over_line_2 as its effect.
        return f ? "ef_use_item_over_line/ef_use_item_over_line_2" : "ef_use_item_over_line/ef_use_item_over_line_1";
    case 10003:
    case 30008:
        return f ? "ef_use_item_over_line/ef_use_item_over_line_1" : "ef_use_item_over_line/ef_use_item_over_line_2";
    case 20000:
        return "ef_use_item_over_rainbow/over_rainbow";
    case 30001:
        return "ef_use_item_over_crossline/ef_use_item_over_crossline";
    case 30002:
        return "ef_use_item_over_bigcircle/ef_use_item_over_bigcircle";
    case 30003:
    case 40002:
        return "ef_use_item_over_circleline/ef_use_item_over_circleline";
    case 30006:
        return "ef_use_item_over_rainbow/over_rainbowdouble";
    default:
        return "ef_del_over/ef_del_over_01";
    }
}

// Kind 21, turned, step 1 gives "ch_mainly_propeller_anm/ch_mainly_turn_l_1". Steps 1 and 2 are
// the halves played by types 12 and 13.
std::string turnName(const QuroAnimeContext& c, int step)
{
    const char* side = c.turned ? "l" : "r";
    const char* base = c.kind == 21 ? "ch_mainly_propeller_anm/ch_mainly_turn_"
        : c.kind == 11              ? "ch_mainly_anm/ch_mainly_turn_"
                                    : "ch_anm/ef_ch_turn_";
    return std::string(base) + side + "_" + std::to_string(step);
}

// The order matters: type 30 + i uses entry i, so type 34 is entry 4, "selected_1_r". Each pose
// takes three entries, one left and two right, and getQuroFacingSuffix lists the same types by
// side. Inserting or moving an entry shifts the types behind it.
const char* const kListPoses[] = {
    "ch_anm_zqlist/inbisible_1_l",
    "ch_anm_zqlist/inbisible_1_r",
    "ch_anm_zqlist/inbisible_2_r",
    "ch_anm_zqlist/selected_1_l",
    "ch_anm_zqlist/selected_1_r",
    "ch_anm_zqlist/selected_2_r",
    "ch_anm_zqlist/set_1_l",
    "ch_anm_zqlist/set_1_r",
    "ch_anm_zqlist/set_2_r",
    "ch_anm_zqlist/stop_1_l",
    "ch_anm_zqlist/stop_1_r",
    "ch_anm_zqlist/stop_2_r",
    "ch_anm_zqlist/wait_1_l",
    "ch_anm_zqlist/wait_1_r",
    "ch_anm_zqlist/wait_2_r",
};

} // namespace

// 40002 and 40003 do not count as super pieces; the data choice for type 21 adds them separately.
bool isSuperQuroKind(GimmickId kind)
{
    return (kind >= 10001 && kind <= 10003) || kind == 20000 || isMadeBigItem(kind);
}

// No value means that the type, or this kind within it, has no animation. Callers must handle that
// case, as type 4 has none for mission pieces.
std::optional<std::string> getQuroAnimeName(int type, const QuroAnimeContext& c)
{
    const bool rainbow = c.kind == 20000;
    switch (type) {
    // Type 75 looks the same by name; its difference lies in the part steps, which force the
    // normal-size image.
    case 0:
    case 75:
        return byMission(
            c, "ch_mainly_propeller_anm/ch_mainly_stop", "ch_mainly_anm/ch_mainly_stop", "ch_anm/ef_ch_stop");
    case 1:
        if (c.kind == 21)
            return std::string(
                c.turned ? "ch_mainly_propeller_anm/ch_mainly_wait_l" : "ch_mainly_propeller_anm/ch_mainly_wait_r");
        if (c.kind == 11)
            return std::string(c.turned ? "ch_mainly_anm/ch_mainly_wait_l" : "ch_mainly_anm/ch_mainly_wait_r");
        return picked(c, "ch_anm/ef_ch_wait_1", "ch_anm/ef_ch_wait_2");
    case 2:
        // The test keeps mission pieces from reaching the draw below. It also means that the empty
        // last argument is never returned.
        if (c.kind == 21 || c.kind == 11)
            return byMission(c, "ch_mainly_propeller_anm/ch_mainly_appear", "ch_mainly_anm/ch_mainly_appear", "");
        return picked(c, "ch_anm/ef_ch_appear_1", "ch_anm/ef_ch_appear_2");
    case 3:
        return std::string(
            c.kind == 21 ? "ch_mainly_propeller_anm/ch_mainly_appear" : "ch_mainly_anm/ch_mainly_appear");
    case 4:
        return deleteName(c);
    case 5:
        return std::string("ef_del_ch/ef_del_ch_02");
    case 6:
        if (c.kind == 21 || c.kind == 11)
            return byMission(c, "ch_mainly_propeller_anm/ch_mainly_pushed", "ch_mainly_anm/ch_mainly_pushed", "");
        return picked(c, "ch_anm/ef_ch_pushed_1", "ch_anm/ef_ch_pushed_2");
    case 7:
        if (c.kind == 21 || c.kind == 11)
            return byMission(c, "ch_mainly_propeller_anm/ch_mainly_surprised", "ch_mainly_anm/ch_mainly_surprised", "");
        return picked(c, "ch_anm/ef_ch_surprised_1", "ch_anm/ef_ch_surprised_2");
    case 8:
        return std::string("ch_anm/ef_ch_surprised_1");
    case 9:
        return std::string("ch_anm/ef_ch_pushed_1");
    case 10:
        return std::string("ch_anm/ef_ch_change");
    case 11:
        return std::string(rainbow ? "ch_anm/ef_ch_tap_rainbow" : "ch_anm/ef_ch_tap");
    case 12:
        return turnName(c, 1);
    case 13:
        return turnName(c, 2);
    case 14:
        return std::string("ch_guide/ch_guide_01");
    case 15:
        return std::string(rainbow ? "ch_guide/ch_guide_rainbow" : "ch_guide/ch_guide_02");
    case 17:
        return std::string("ch_anm_sub_lock/anm_sub_lock");
    case 18:
        return std::string("ef_del_ch/ef_del_ch_item_1");
    case 19:
        return makeBigItemName(c);
    case 21:
        return overName(c);
    case 22:
        return std::string("ef_del_over/ef_del_over_item_2");
    case 23:
        return std::string("ef_used_rainbow_change/ef_used_rainbow_change");
    case 24:
        return std::string("ef_used_rainbow_del/ef_used_rainbow_del");
    case 27:
        if (c.kind == 11)
            return std::string("ch_mainly_anm/ch_mainly_dark");
        if (c.kind == 21)
            return std::string("ch_mainly_propeller_anm/ch_mainly_dark");
        return std::string(rainbow ? "ch_anm/ef_ch_dark_rainbow" : "ch_anm/ef_ch_dark");
    case 28:
        return std::string(c.kind == 21 ? "ch_mainly_propeller_anm/ch_mainly_jump" : "ch_anm/ef_ch_jump");
    case 29:
        return std::string("ch_anm/ef_ch_jump_fade");
    // Entry 10 is the pose of type 40; type 45 hides the character and the shadows in its part
    // steps.
    case 45:
        return std::string(kListPoses[10]);
    case 46:
        // Places count from 0 but the names from 1, so place 0 plays "ch_footer_wait_1".
        return "ch_footer/ch_footer_wait_" + std::to_string(c.myQuroIndex + 1);
    case 47:
        return "ch_footer/ch_footer_glow_" + std::to_string(c.myQuroIndex + 1);
    case 48:
        return std::string("ch_zqlist_book/quro_gained");
    case 49:
        return std::string("ch_zqlist_book/quro_ungained");
    case 50:
        return std::string("ch_zqlist_book/quro_drug");
    case 51:
        return std::string(rainbow ? "ch_anm/ef_ch_tap_rainbow" : "ch_anm/ef_ch_stop_glow");
    case 52:
        return std::string("ch_anm_zqlist/wait_gacha");
    case 53:
        return std::string("ch_gacha_2/ch_gacha_open");
    case 54:
        return std::string("ch_gacha_2/ch_gacha_wait");
    case 57:
        return std::string(c.kind == 21 ? "ch_anm_mission_pr/ch_sub_change" : "ch_anm_mission/ch_sub_change");
    case 58:
        return std::string(rainbow ? "ch_anm/ef_ch_fade_rainbow" : "ch_anm/ef_ch_fade");
    case 59:
        return std::string("ch_anm/ef_ch_in");
    case 60:
        return std::string("ch_anm/ef_ch_out");
    case 61:
        return std::string("ef_del_ch/del_00501");
    default:
        // The range matches the fifteen entries of kListPoses: 30 gives index 0 and 44 gives index
        // 14.
        if (type >= 30 && type <= 44)
            return std::string(kListPoses[type - 30]);
        return std::nullopt;
    }
}

// An empty choice tells setAbpData to leave the loaded data alone. Types outside 0 to 75 get the
// same answer.
QuroAbpChoice getQuroAbpData(int type, const QuroAnimeContext& c)
{
    using P = QuroAnimePlayer;
    if (type < 0 || type > 75)
        return {};
    switch (type) {
    case 4:
        // Has to agree with deleteName: the super pieces' "ef_use_item" animations go with the
        // item set, the ordinary deletion with the character set.
        return { P::Body, isSuperQuroKind(c.kind) ? "ef_puzzle_item" : "ch_puzzle" };
    case 19:
        // Tests the next kind, because the animation shows what is being made. Making a 10001
        // therefore still uses the character set.
        return { P::Body, isMadeBigItem(c.nextGimmickId) ? "ef_puzzle_item" : "ch_puzzle" };
    case 21: {
        const bool item = isSuperQuroKind(c.kind) || c.kind == 40002 || c.kind == 40003;
        return { P::Effect, item ? "ef_puzzle_item" : "ch_puzzle" };
    }
    case 22:
        return { P::Effect, "ch_puzzle" };
    case 23:
    case 24:
        return { P::Effect, "ef_puzzle_item" };
    case 46:
    case 47:
    case 57:
        return { P::Body, "ch_menu" };
    case 16:
    case 20:
    case 25:
    case 26:
    case 56:
        return {};
    default:
        break;
    }
    if (type >= 62 && type <= 74)
        return {};
    // The list, book and gacha types share one set. Types 46 and 47 do not get here, since they
    // returned with the menu set above.
    if ((type >= 30 && type <= 45) || (type >= 48 && type <= 50) || (type >= 52 && type <= 54))
        return { P::Body, "ui_zqlist" };
    return { P::Body, "ch_puzzle" };
}

float getQuroButtonOffsetY(int type, int myQuroIndex)
{
    if ((type >= 30 && type <= 41) || type == 52)
        return 41.0f;
    // Each place lies 84 further on from a start of 35: place 0 gives 35, place 1 gives 119 and
    // place 2 gives 203.
    if (type == 46 || type == 47)
        return static_cast<float>(myQuroIndex * 84 + 35);
    return 0.0f;
}

// Only the names that differ from the struct's defaults are set, so a case not listed keeps the
// default parts.
QuroPartNames getQuroPartNames(int type, GimmickId kind, int nextGimmickId)
{
    QuroPartNames names;
    const bool mission = kind == 11 || kind == 21;
    switch (type) {
    case 4:
        names.item = "item_dummy";
        names.glow = "item_glow_dummy";
        names.rainbow = "ch_item_rainbow_dummy";
        break;
    case 5:
    case 18:
        // Kinds other than 1 and 20000 keep the default names here.
        if (kind == 1) {
            names.glow = "ch_glow_dummy";
        } else if (kind == 20000) {
            names.character = "ch_item_rainbow_l";
            names.glow = "ch_item_common_glow";
            names.rainbow = "ch_item_rainbow_dummy_r";
        }
        break;
    case 11:
    case 27:
    case 58:
        if (kind == 20000) {
            names.character = "ch_item_rainbow_l";
            names.glow = "ch_item_common_glow";
        } else if (mission) {
            names.glow = "ch_glow_dummy";
        }
        break;
    case 19:
        // A big item's animation has a part for the piece that goes into it, so the item name
        // points to "item_before_dummy" and not to a part for the result.
        if (isMadeBigItem(nextGimmickId)) {
            names.item = "item_before_dummy";
            names.rainbow = "ch_item_rainbow_dummy";
        } else {
            names.glow = "ch_glow_dummy";
        }
        break;
    case 46:
    case 47:
        // The capital letters belong to the part name and differ from the glow part; the steps for
        // types 46 and 47 spell both the same way.
        names.character = "CH_dummy_l_1";
        names.glow = "ch_dummy_l_glow_1";
        break;
    default:
        if ((type >= 0 && type <= 3) || (type >= 6 && type <= 8) || (type >= 12 && type <= 15) || type == 28
            || type == 29 || type == 55 || type == 75)
            names.glow = "ch_glow_dummy";
        break;
    }
    return names;
}

// Checked from fixed to general: list poses have a built-in side, then comes the first half of a
// turn, then the holding floor, and last the board's turn.
const char* getQuroFacingSuffix(int type, const QuroFacingState& state)
{
    switch (type) {
    case 31:
    case 32:
    case 34:
    case 35:
    case 37:
    case 38:
    case 40:
    case 41:
    case 43:
    case 44:
        return "r";
    case 30:
    case 33:
    case 36:
    case 39:
    case 42:
        return "l";
    // The first half of a turn still shows the old facing.
    case 12:
        // The turn flag already has its new value while type 12 plays, so the answer is the
        // reverse of the last line: turned still gives "r".
        return state.turned ? "r" : "l";
    default:
        break;
    }
    // On a holding floor the side is "l" only when floorFlag4 is set and the piece does not face
    // right. Type 61 skips this rule and follows the board's turn.
    if (state.onHoldingFloor && type != 61)
        return !state.floorFlag4 || state.facingRight ? "r" : "l";
    return state.turned ? "l" : "r";
}

namespace {

// Collects the steps for one type in the order in which they will be applied. It keeps a reference
// to the context, which must therefore outlive the plan.
class PartCellPlan {
public:
    PartCellPlan(int type, const QuroPartCellContext& c)
        : _c(c)
        , _names(getQuroPartNames(type, c.kind, c.nextGimmickId))
        , _right(c.facing == "r")
    {
    }

    void cell(const std::string& part, const char* map, const std::string& cell)
    {
        // The kind is not set here, so this relies on Cell being the default kind of a step.
        QuroPartCellStep s;
        s.part = part;
        s.cellMap = map;
        s.cell = cell;
        _steps.push_back(std::move(s));
    }
    void hide(const std::string& part)
    {
        QuroPartCellStep s;
        s.kind = QuroPartCellStep::Kind::Hide;
        s.part = part;
        _steps.push_back(std::move(s));
    }
    void texture(int quroId, bool big, int delayFrames)
    {
        QuroPartCellStep s;
        s.kind = QuroPartCellStep::Kind::Texture;
        s.quroId = quroId;
        s.big = big;
        s.delayFrames = delayFrames;
        _steps.push_back(std::move(s));
    }
    std::string withFacing(const char* prefix) const { return prefix + _c.facing; }

    void characterCell() { cell(_names.character, "ch_dummy", withFacing("ch_0000_")); }
    void glowCells() { cell(_names.glow, "ch_dummy", withFacing("ch_0000_") + "_glow"); }
    // Needs two steps: the rainbow cell on the part, then the character's image as a sprite added
    // to that part. The second carries only the side in its cell field, and changePartCell
    // completes the name from it.
    void rainbowImage(const std::string& part)
    {
        cell(part, "ch_common", withFacing("ch_item_rainbow_"));
        QuroPartCellStep s;
        s.kind = QuroPartCellStep::Kind::RainbowSprite;
        s.part = part;
        s.cell = _c.facing;
        s.quroId = _c.quroId;
        _steps.push_back(std::move(s));
    }
    // Kinds without an item cell add no step, so callers may pass any kind. The two line items
    // share two images and swap them with the facing: 10002 uses "ch_item_line" facing right and
    // the turned one facing left.
    void itemCell(GimmickId k, const std::string& part)
    {
        switch (k) {
        case 10001:
            cell(part, "ch_common", "ch_item_circle");
            break;
        case 10002:
            cell(part, "ch_common", _right ? "ch_item_line" : "ch_item_line_turn");
            break;
        case 10003:
            cell(part, "ch_common", _right ? "ch_item_line_turn" : "ch_item_line");
            break;
        case 20000:
            rainbowImage(part);
            break;
        default:
            break;
        }
    }
    void rainbowCharacterOnRainbowPart() { cell(_names.rainbow, "ch_dummy", withFacing("ch_item_rainbow_0000_")); }

    // The usual images for a piece's kind. The flag adds the glow for ordinary and item pieces;
    // mission pieces get their glow cells either way. Big items have no character cell here and
    // receive at most the common glow.
    void kindCells(bool glow)
    {
        const GimmickId k = _c.kind;
        const bool mission = k == 11 || k == 21;
        if (glow) {
            if (k == 1)
                glowCells();
            else if (!mission)
                cell(_names.glow, "ch_common", "ch_item_common_glow");
        }
        if (k == 1 || k == 40002 || k == 40003) {
            characterCell();
        } else if (mission) {
            characterCell();
            cell(_names.glow, "ch_dummy", withFacing("ch_0000_") + "_glow");
            cell(_names.glowAdd, "ch_dummy", withFacing("ch_0000_") + "_glow");
        } else if (k >= 10001 && k <= 10003) {
            itemCell(k, _names.character);
        } else if (k == 20000) {
            // With the glow, the rainbow piece uses a ready-made cell on its rainbow part and not
            // the added sprite. Character 0 has one cell for both sides, so its name carries no
            // suffix.
            if (!glow)
                rainbowImage(_names.character);
            else
                cell(_names.rainbow, "ch_dummy",
                    _c.quroId == 0 ? std::string("ch_item_rainbow_0000") : withFacing("ch_item_rainbow_0000_"));
        }
    }

    const QuroPartCellContext& _c;
    QuroPartNames _names;
    bool _right;
    std::vector<QuroPartCellStep> _steps;
};

} // namespace

std::vector<QuroPartCellStep> getQuroPartCellSteps(int type, const QuroPartCellContext& c)
{
    PartCellPlan plan(type, c);
    const GimmickId k = c.kind;
    const bool mission = k == 11 || k == 21;
    // Comes first so that the cells set afterwards show the right character. The big image is used
    // when the score-up id equals the character's id, for example 12 and 12; any other pair gives
    // the normal one.
    plan.texture(c.quroId, c.scoreUpQuroId == c.quroId, 0);
    switch (type) {
    case 2:
        if (mission) {
            plan.hide(plan._names.character);
            plan.hide(plan._names.glow);
            plan.hide(plan._names.glowAdd);
            plan.hide("layout_cornermode_sample:sampl_1");
            plan.hide("ch_shadow");
        }
        plan.kindCells(false);
        if (mission) {
            plan.cell(plan._names.glow, "ch_dummy", plan.withFacing("ch_0000_") + "_glow");
            plan.cell(plan._names.glowAdd, "ch_dummy", plan.withFacing("ch_0000_") + "_glow");
        }
        break;
    case 4:
        if (k == 20000)
            plan.rainbowCharacterOnRainbowPart();
        else if (k == 1 || k == 40002 || k == 40003)
            plan.characterCell();
        break;
    case 14:
    case 15:
        plan.hide("ch_tap_item_notice:ch_tap_item_1");
        plan.kindCells(true);
        break;
    case 5:
    case 11:
    case 18:
    case 48:
    case 50:
    case 51:
    case 53:
    case 54:
    case 58:
        plan.kindCells(true);
        break;
    case 9:
    case 75:
        // Overrides the opening texture step, so these two types show the normal-size image even
        // for a score-up character.
        plan.texture(c.quroId, false, 0);
        plan.characterCell();
        break;
    case 10:
        plan.characterCell();
        // The old character is shown first, and after 10 frames the texture of the whole
        // "ch_dummy" map changes to the new one. As "ch_dummy_after" uses the same map, both parts
        // change together. With -1 there is no new character and the image stays.
        if (c.quroSubState != -1)
            plan.texture(c.quroSubState, c.quroSubState == c.scoreUpQuroId, 10);
        plan.cell("ch_dummy_after", "ch_dummy", plan.withFacing("ch_0000_"));
        break;
    case 19: {
        const int next = c.nextGimmickId;
        // A simple item shows the piece being made, so the next kind selects the cell.
        if ((next >= 10001 && next <= 10003) || next == 20000) {
            plan.itemCell(next, plan._names.item);
        } else if (next >= 30005 && next <= 30008) {
            // These results show the piece that goes into them. A rainbow piece puts its character
            // on the rainbow part; a circle or line piece hides that part and shows its own item.
            if (k == 20000) {
                plan.rainbowCharacterOnRainbowPart();
            } else if (k >= 10001 && k <= 10003) {
                plan.hide(plan._names.rainbow);
                plan.itemCell(k, plan._names.item);
            }
        } else if (next >= 30001 && next <= 30003) {
            // Shows the present kind: a 10001 turning into 30002 puts "ch_item_circle" on
            // "item_before_dummy".
            plan.itemCell(k, plan._names.item);
        }
        break;
    }
    case 27:
        if (k == 20000)
            plan.rainbowCharacterOnRainbowPart();
        else
            plan.kindCells(false);
        break;
    case 45:
        plan.hide(plan._names.character);
        plan.hide("ch_shadow");
        plan.hide("ui_zqlist_shadow");
        break;
    case 46:
    case 47:
        // The footer pieces face left whatever the context says, so the side is written out.
        plan.cell("CH_dummy_l_1", "ch_dummy", "ch_0000_l");
        plan.cell("ch_dummy_l_glow_1", "ch_dummy", "ch_0000_l_glow");
        break;
    case 49:
        // The image of a character not yet gained exists without a side, and its glow is fixed to
        // the right one.
        plan.cell(plan._names.character, "ch_dummy", "ch_0000_ungained");
        plan.cell(plan._names.glow, "ch_dummy", "ch_0000_r_glow");
        break;
    case 57:
        plan.kindCells(false);
        // Starts with the image of character 0, which overrides the opening texture step, and
        // changes to the piece's own character after 16 frames.
        plan.texture(0, c.scoreUpQuroId == 0, 0);
        plan.texture(c.quroId, c.scoreUpQuroId == c.quroId, 16);
        plan.cell("ch_dummy_after", "ch_dummy", plan.withFacing("ch_0000_"));
        break;
    default:
        plan.kindCells(false);
        break;
    }
    // The list is a member of the plan, which a plain return would copy; the move hands it over
    // instead, and the plan is not used afterwards.
    return std::move(plan._steps);
}
