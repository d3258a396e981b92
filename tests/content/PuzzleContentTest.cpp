// The puzzle pieces' projects hold every animation, part and cell the pieces' own tables ask
// for, and the character and boss pictures exist under the names the game loads.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <vector>

#include "anim/AbpFormat.h"
#include "game/puzzle/QuroAnimeTable.h"
#include "game/puzzle/QuroCell.h"
#include "game/puzzle/QuroNotice.h"
#include "game/puzzle/screen/AnimUserDataSkill.h"
#include "tests/content/ContentPicture.h"
#include "tests/content/LoadedProject.h"

#include <rapidjson/document.h>

namespace {

using contenttest::resources;

// Adds part lookups to a loaded project. Both start from an animation's key, written
// pack/animation, and then search the part list of the pack it belongs to, so two animations of
// one pack give the same answer for a part name.
class PuzzleProject : public contenttest::LoadedProject {
public:
    using LoadedProject::LoadedProject;

    // An unknown animation key and an unknown part both answer false, so a failed check alone does
    // not tell which of the two is absent. The part name has to match in full.
    bool hasPart(const std::string& key, const std::string& part) const
    {
        const anim::AnimationEntry* a = animation(key);
        if (!a)
            return false;
        for (const anim::abp::PartRecord& p : a->pack->parts)
            if (part == set->view().string(p.name))
                return true;
        return false;
    }
    // The animation that a part plays inside itself, as a key of the same pack/animation form. The
    // first part with the name decides; an unknown animation or part gives an empty string, which
    // fails a comparison with an expected key.
    std::string instanceOf(const std::string& key, const std::string& part) const
    {
        const anim::AnimationEntry* a = animation(key);
        if (!a)
            return {};
        for (const anim::abp::PartRecord& p : a->pack->parts)
            if (part == set->view().string(p.name))
                return set->view().string(p.instanceAnime);
        return {};
    }
};

// The board's data sets and their files.
const std::map<std::string, std::string> kDataSets { { "ch_puzzle", "ch/ch_puzzle.abp" },
    { "ef_puzzle_item", "ch/ef_puzzle_item.abp" } };

// The 17 kinds a piece can have here. Each is crossed with the 13 next kinds below and 16 flag
// sets, so one animation type is asked for 17 * 13 * 16 = 3536 contexts.
const GimmickId kKinds[]
    = { 1, 11, 21, 10001, 10002, 10003, 20000, 30001, 30002, 30003, 30005, 30006, 30007, 30008, 40001, 40002, 40003 };
const int kNextKinds[] = { 1, 10001, 10002, 10003, 20000, 30001, 30002, 30003, 30004, 30005, 30006, 30007, 30008 };

// The types a board piece plays (the list and book poses belong to other screens' projects).
bool isBoardType(int type)
{
    // Lets through 0 to 29, 51 and 55 to 75, which is 52 of the 76 types the test walks.
    return type <= 29 || type == 51 || (type >= 55 && type <= 75);
}

// GoogleTest builds a new fixture for each test, so the projects held here are shared within one
// test and loaded again for the next.
class PuzzleContent : public ::testing::Test {
protected:
    // Loads a data set on its first request and hands back the same project afterwards. The name
    // must be a key of kDataSets: at() throws on another one, so a caller with a name from a table
    // looks it up first.
    const PuzzleProject& project(const std::string& dataSet)
    {
        auto& p = projects[dataSet];
        if (!p) {
            p = std::make_unique<PuzzleProject>(kDataSets.at(dataSet));
            // An EXPECT, because GoogleTest's ASSERT can only return from a void function and this
            // one has to return a project. The failure is reported once, since the entry stays in
            // the map even when its set is null.
            EXPECT_NE(p->set, nullptr) << dataSet << ": " << p->error;
        }
        return *p;
    }
    std::map<std::string, std::unique_ptr<PuzzleProject>> projects;
};

} // namespace

TEST_F(PuzzleContent, EveryCharacterPieceAnimationPartAndCellExists)
{
    // Many contexts lead to the same animation, so misses are gathered in a set and each distinct
    // one is reported once, after the loops.
    std::set<std::string> missing;
    int checked = 0;
    for (int type = 0; type <= 75; ++type) {
        if (!isBoardType(type))
            continue;
        for (GimmickId kind : kKinds)
            for (int next : kNextKinds)
                for (int flags = 0; flags < 16; ++flags) {
                    // The four bits of flags fill the four yes-or-no inputs, so 0 to 15 covers
                    // every mix. For example 5 is 4 + 1: turned and missionTarget are set, facing
                    // and pick are not.
                    QuroAnimeContext c;
                    c.kind = kind;
                    c.nextGimmickId = next;
                    c.turned = flags & 1;
                    c.facing = flags & 2;
                    c.missionTarget = flags & 4;
                    const bool pick = flags & 8;
                    // pick is a function the name lookup may call, not a plain flag. A fixed
                    // answer for each pass brings both outcomes into the walk; the value is
                    // captured by copy, so the callback does not depend on the loop's variable.
                    c.pick = [pick] { return pick; };
                    const std::optional<std::string> name = getQuroAnimeName(type, c);
                    const QuroAbpChoice abp = getQuroAbpData(type, c);
                    // Contexts with no animation name, no data set or a data set outside kDataSets
                    // are skipped. The null test has to come before count(), which builds a
                    // std::string from the pointer, and count() has to come before project(),
                    // whose at() would throw.
                    if (!name || !abp.dataSet || !kDataSets.count(abp.dataSet))
                        continue;
                    const PuzzleProject& p = project(abp.dataSet);
                    // Counted before the lookup, so a missing animation still counts as checked.
                    ++checked;
                    if (!p.animation(*name)) {
                        missing.insert(std::string(abp.dataSet) + ": animation " + *name);
                        continue;
                    }
                    // Part and cell steps are checked for the Body player alone; for the other
                    // players it is enough that the animation exists.
                    if (abp.player != QuroAnimePlayer::Body)
                        continue;
                    QuroPartCellContext pc;
                    pc.kind = kind;
                    // The character and the sub state stay fixed through the walk, so the steps
                    // checked are the ones for quroId 1 and quroSubState 2.
                    pc.quroId = 1;
                    pc.nextGimmickId = next;
                    pc.quroSubState = 2;
                    pc.facing = c.turned ? "l" : "r";
                    for (const QuroPartCellStep& step : getQuroPartCellSteps(type, pc)) {
                        // Texture steps are left out before the part is looked at. A Cell step
                        // needs both its part and its cell, and the remaining steps need the part
                        // alone.
                        if (step.kind == QuroPartCellStep::Kind::Texture)
                            continue;
                        if (!p.hasPart(*name, step.part))
                            missing.insert(*name + ": part " + step.part);
                        if (step.kind == QuroPartCellStep::Kind::Cell && !p.hasCell(step.cellMap, step.cell))
                            missing.insert(std::string(abp.dataSet) + ": cell " + step.cellMap + "/" + step.cell);
                    }
                }
    }
    // Guards against an empty pass: if the lookups stopped giving names or known data sets, the
    // loops would skip everything and missing would stay empty.
    EXPECT_GT(checked, 1000);
    for (const std::string& m : missing)
        ADD_FAILURE() << m;
}

// Checks fixed names in one project after another. Each project opened here is asserted to have
// loaded before it is asked for anything, so one that fails to load ends the test and the projects
// after it go unchecked.
TEST_F(PuzzleContent, NoticeCoinButtonFloorGoalAndBossNamesExist)
{
    const PuzzleProject& puzzle = project("ch_puzzle");
    const char* notice = "ch_tap_item_notice/ch_tap_item_notice";
    for (const char* part : { "ch_item_rainbow_dummy", "ch_dummy", "ch_glow_dummy", "ch_item_circle" })
        EXPECT_TRUE(puzzle.hasPart(notice, part)) << part;
    for (int kind : { 10001, 10002, 10003, 20000 })
        for (bool turned : { false, true }) {
            const char* cell = QuroNotice::getItemCell(kind, turned);
            // An empty name means this kind and turn has no cell of its own, and there is nothing
            // to look for.
            if (*cell) {
                EXPECT_TRUE(puzzle.hasCell("ch_common", cell)) << cell;
            }
        }

    PuzzleProject all("ch/ch_all.abp");
    ASSERT_NE(all.set, nullptr) << all.error;
    EXPECT_TRUE(all.hasPart("layout_button_dummy/ch_dummy", "button_ch_dummy:ch_dummy_1"));
    for (const char* cell : { "ch_0000_r", "ch_0000_l", "ch_0000_r_glow", "ch_0000_l_glow", "ch_item_rainbow_0000_r",
             "ch_item_rainbow_0000_l" })
        EXPECT_TRUE(all.hasCell("ch_dummy", cell)) << cell;

    PuzzleProject skill("ch/sk_common.abp");
    ASSERT_NE(skill.set, nullptr) << skill.error;
    EXPECT_TRUE(skill.hasPart("sk_eff_coin_1/coin", "sk_num_2digit_2"));
    for (const char* key : { "sk_num_coin_1/num_1digit", "sk_num_coin_2/num_1digit", "sk_num_coin_2/num_2digit" })
        for (const char* part : { "ski_0009_center", "ski_0009_right" })
            EXPECT_TRUE(skill.hasPart(key, part)) << key << " " << part;
    for (int d = 0; d < 10; ++d)
        EXPECT_TRUE(skill.hasCell("sk_coinget", "ski_coin_" + std::to_string(d)));
    // The play window's skill cut-in and the header's skill numbers, score-up and counter.
    for (const char* key : { "sk_common_intro/skill_intro", "sk_eff_scoreup/eff_1", "sk_eff_scoreup/eff_2" })
        EXPECT_NE(skill.animation(key), nullptr) << key;
    // The longest number each pack has to show. Every length from 1 up to it is an animation of
    // its own with one part per place: length 3 of sk_num_tekazu is num_3digit and needs
    // ski_num_1, ski_num_2 and ski_num_3.
    const struct {
        const char* pack;
        int most;
    } numbers[] = { { "sk_num_score", 7 }, { "sk_num_tekazu", 3 } };
    for (const auto& n : numbers)
        for (int digits = 1; digits <= n.most; ++digits) {
            const std::string key = std::string(n.pack) + "/num_" + std::to_string(digits) + "digit";
            for (int place = 1; place <= digits; ++place)
                EXPECT_TRUE(skill.hasPart(key, "ski_num_" + std::to_string(place))) << key << " " << place;
        }
    for (int d = 0; d < 10; ++d)
        EXPECT_TRUE(skill.hasCell("sk_num_p", "p_" + std::to_string(d)));
    // The count inside skill_add is drawn by nested animations, so it is not enough that the parts
    // exist: each has to point at the coin number with the matching count of digits.
    EXPECT_EQ(skill.instanceOf("sk_chadd/skill_add", "sk_num_chadd_count:doun_1digit_1"), "sk_num_coin_1/num_1digit");
    EXPECT_EQ(skill.instanceOf("sk_chadd/skill_add", "sk_num_chadd_count:doun_2digit_1"), "sk_num_coin_2/num_2digit");

    PuzzleProject board("ch/ch_puzzle.abp");
    ASSERT_NE(board.set, nullptr) << board.error;
    EXPECT_NE(board.animation("ef_del_kon/ef_del_kon"), nullptr);

    // The floor tile and the goal every play loads, and the looks an event's and a dinner's plays
    // load them in besides (the scene before the play asks for each).
    for (const std::string look : { "", "_ev001", "_di" }) {
        // The look goes into the file name alone: "_di" opens gi/gi_00101_di.abp, while the
        // animations and cells inside keep the same names for every look.
        PuzzleProject tile("gi/gi_00101" + look + ".abp");
        ASSERT_NE(tile.set, nullptr) << look << " " << tile.error;
        EXPECT_NE(tile.animation("gi_00101_wait/part_0_wait"), nullptr) << look;
        EXPECT_NE(tile.animation("gi_00101_wait/part_0_dark"), nullptr) << look;
        EXPECT_TRUE(tile.hasCell("gi_00101", "gi_00101")) << look;

        PuzzleProject goal("gi/gi_00001" + look + ".abp");
        ASSERT_NE(goal.set, nullptr) << look << " " << goal.error;
        // Mode 2 starts at 1 and the other modes at 0, all up to 5, which makes 6 + 6 + 5 + 6 = 23
        // goal animations for each look.
        for (int mode = 0; mode <= 3; ++mode)
            for (int n = mode == 2 ? 1 : 0; n <= 5; ++n) {
                const std::string key = QuroCell::getGoalAnimeName(mode, n);
                EXPECT_NE(goal.animation(key), nullptr) << look << " " << key;
                // A goal for n characters has seats numbered from 1 to n, so n = 3 needs
                // ch_dummy_1 to ch_dummy_3 and n = 0 needs none. Mode 3 is checked for its
                // animation only.
                for (int i = 1; i <= n && mode != 3; ++i)
                    EXPECT_TRUE(goal.hasPart(key, "ch_dummy_" + std::to_string(i))) << key << " seat " << i;
            }
        EXPECT_TRUE(goal.hasPart("gi_00001_goal_out/goal_out", "gi_wait")) << look;
    }

    PuzzleProject boss("gi/gi_99999.abp");
    ASSERT_NE(boss.set, nullptr) << boss.error;
    for (const char* key : { "gi_99999_wait/boss_stop", "gi_99999_wait/boss_wait", "gi_99999_hit/boss_hit",
             "gi_99999_hit/boss_hit_loop", "gi_99999_wait/boss_glow", "gi_99999_move/boss_move_1",
             "gi_99999_move/boss_move_2", "gi_99999_wait/boss_dark" })
        EXPECT_NE(boss.animation(key), nullptr) << key;
    EXPECT_TRUE(boss.hasCell("gi_99999_dummy", "boss"));

    // The rainbow drum's beat on each piece it takes.
    EXPECT_NE(project("ef_puzzle_item").animation("ef_item_b3/item_b3"), nullptr);
}

TEST_F(PuzzleContent, PuzzleItemEffectsLastLongEnoughForTheirBoardOperations)
{
    const PuzzleProject& items = project("ef_puzzle_item");
    for (const char* key : { "ef_item_b1/item_b1", "ef_item_b2/item_b2", "ef_item_b3-all/item_b3-all" })
        EXPECT_NE(items.animation(key), nullptr) << key;
    // The xylophone's board operation comes at the end of frame 21, its second part after it.
    if (const auto* drum = items.animation("ef_item_b3-all/item_b3-all")) {
        // More than 22 means at least 23 frames, numbered 0 to 22, so at least one whole frame is
        // left once frame 21 has ended.
        EXPECT_GT(drum->anime.frameCount, 22);
    }
}

namespace {

// Every user-data record of an animation, frame by frame.
void forEachUserData(const PuzzleProject& project, const anim::AnimationEntry& a,
    const std::function<void(const anim::abp::UserDataRecord&)>& each)
{
    const anim::abp::ProjectView& view = project.set->view();
    for (int frame = 0; frame < a.anime.frameCount; ++frame) {
        // A frame without user data gives null. Otherwise the pointer leads to a 16-bit count
        // followed directly by that many records.
        const std::uint8_t* p = view.userData(a.anime, frame);
        if (p == nullptr)
            continue;
        const int count = anim::abp::u16(p);
        p += 2;
        for (int i = 0; i < count; ++i) {
            anim::abp::UserDataRecord record;
            // The decoder returns where the next record begins, so the records can only be read in
            // order, and the result has to be stored back in p before the next round.
            p = anim::abp::decodeUserData(p, record);
            // The record lives for this round of the loop only; a callback that wants to keep
            // something has to copy it.
            each(record);
        }
    }
}

} // namespace

// Opens the projects sk_0001 to sk_0006 one by one. The number in the project's name also begins
// the names of its packs, so sk_0003 has to hold sk_0003_effect and sk_0003_item.
TEST(PuzzleContentSkills, EachSampleCharactersSkillNamesAnEffectOfItsOwnProject)
{
    for (int quroId = 1; quroId <= 6; ++quroId) {
        char name[16];
        std::snprintf(name, sizeof name, "sk_%04d", quroId);
        SCOPED_TRACE(name);
        PuzzleProject skill(std::string("ch/") + name + ".abp");
        ASSERT_NE(skill.set, nullptr) << skill.error;
        for (const char* effect : { "effect", "effect_r", "effect_l", "back", "front" })
            EXPECT_NE(skill.animation(std::string(name) + "_effect/" + effect), nullptr) << effect;
        const anim::AnimationEntry* window = skill.animation(std::string(name) + "_item/anime_1");
        ASSERT_NE(window, nullptr);
        // The window's animation drives the board through the text of its user data.
        int named = 0;
        const anim::abp::ProjectView& view = skill.set->view();
        forEachUserData(skill, *window, [&](const anim::abp::UserDataRecord& record) {
            // Only records with this flag carry text; the others are passed over and do not count
            // towards named.
            if ((record.flags & anim::abp::kUdString) == 0)
                return;
            AnimUserDataSkill data;
            // An ASSERT inside the lambda leaves the lambda, not the test. Text that does not
            // parse therefore skips the increment below, and the count after the walk fails as
            // well.
            ASSERT_TRUE(data.parse(view.string(record.string)));
            EXPECT_TRUE(data.pos);
            EXPECT_EQ(data.loop, 1);
            // The text has to name an animation in the character's own project, since the lookup
            // goes through the same skill project.
            EXPECT_NE(skill.animation(data.animeName), nullptr) << data.animeName;
            ++named;
        });
        // Exactly one record with text is expected: none would leave the effect unnamed, and a
        // second one fails too.
        EXPECT_EQ(named, 1);
    }
}

TEST(PuzzleContentSkills, ScorePopUpsHaveEveryAnimationPartAndCellTheCellsAsk)
{
    PuzzleProject numbers("ch/ef_puzzle_num.abp");
    ASSERT_NE(numbers.set, nullptr) << numbers.error;
    // Each format is the key of an animation with the digit count left open, and most is the
    // longest number of that sort. With 3 digits the first gives ef_num_normal/ef_num_3digit.
    const struct {
        const char* format;
        int most;
    } kinds[] = { { "ef_num_normal/ef_num_%ddigit", 5 }, { "ef_num_add/ef_num_add_%ddigit", 6 },
        { "ef_num_all/ef_num_all_%ddigit", 7 }, { "ef_num_all/ef_num_all_%ddigit_s", 7 } };
    for (const auto& k : kinds)
        for (int digits = 1; digits <= k.most; ++digits) {
            char key[64];
            std::snprintf(key, sizeof key, k.format, digits);
            ASSERT_NE(numbers.animation(key), nullptr) << key;
            // Part names carry the number's length and the place but not the sort of pop-up: every
            // 3-digit animation needs ef_del_num_w_3digit_1 to _3 and ef_del_num_dummy_3digit_1 to
            // _3.
            for (int i = 1; i <= digits; ++i)
                for (const char* prefix : { "ef_del_num_w_", "ef_del_num_dummy_" })
                    EXPECT_TRUE(numbers.hasPart(key, prefix + std::to_string(digits) + "digit_" + std::to_string(i)))
                        << key << " " << prefix << i;
        }
    for (const char* key :
        { "ef_num_qurobonus/ef_num_qurobonus", "ef_num_drumbonus/ef_num_drumbonus", "ef_num_combo/ef_num_comobo" })
        for (const char* part : { "ef_del_num_w_2digit_3", "ef_del_num_dummy_2digit_1", "ef_del_txt_bonus" })
            EXPECT_TRUE(numbers.hasPart(key, part)) << key << " " << part;
    // Each of the six digit styles has to hold all ten digits, as any of them can turn up in a
    // score.
    for (int d = 0; d < 10; ++d) {
        const std::string digit = std::to_string(d);
        for (const char* prefix : { "ef_del_num_w_", "ef_del_num_1_", "ef_del_num_damage_", "ef_del_num_drum_",
                 "ef_del_num_combo_", "ef_del_num_7_" })
            EXPECT_TRUE(numbers.hasCell("eff_del_num", prefix + digit)) << prefix << d;
    }
    for (int size = 1; size <= 7; ++size)
        for (const char* format : { "ef_del_num_%d_comma", "ef_del_txt_%d", "ef_del_txt_bonus_%d" }) {
            char cell[48];
            std::snprintf(cell, sizeof cell, format, size);
            EXPECT_TRUE(numbers.hasCell("eff_del_num", cell)) << cell;
        }
}

// A number's sprite, scaled and filtered, samples the pixels just past its cell's edge: each cell of
// the pop-ups' pictures keeps its drawing inside it, with clear pixels around it, or a neighbour's
// ink shows beside the number (a comma's tail over the drum bonus's percent).
TEST(PuzzlePictures, EveryNumberCellStandsApartFromItsNeighbours)
{
    PuzzleProject numbers("ch/ef_puzzle_num.abp");
    ASSERT_NE(numbers.set, nullptr) << numbers.error;
    const anim::abp::ProjectView& view = numbers.set->view();
    // Keyed by image path, so a picture shared by many cells is read from disk once.
    std::map<std::string, std::unique_ptr<contenttest::Picture>> pictures;
    for (int i = 0; i < numbers.set->getCellCount(); ++i) {
        const anim::CellEntry* cell = numbers.set->getReference(i);
        // A cell does not name its picture itself: its record points at a cell map, and the cell
        // map holds the image path, taken here as relative to the ch folder.
        const std::string image = view.string(anim::abp::readCellMap(view.at(cell->record.cellMap)).imagePath);
        auto& picture = pictures[image];
        if (!picture)
            picture = std::make_unique<contenttest::Picture>(resources() / "ch" / image);
        // With a width of 0 the bounds test below would turn away every pixel, no ink would be
        // counted and the cell would pass unexamined.
        ASSERT_GT(picture->width, 0) << image;
        // The minimum is the cell's first pixel and the maximum is one past its last. A cell from
        // 10 to 20 covers pixels 10 to 19, so its ring lies at 9 and 20.
        const int x0 = static_cast<int>(cell->rect.getMinX()), y0 = static_cast<int>(cell->rect.getMinY());
        const int x1 = static_cast<int>(cell->rect.getMaxX()), y1 = static_cast<int>(cell->rect.getMaxY());
        // The ring of pixels just outside the cell, within the picture.
        int inked = 0;
        for (int y = y0 - 1; y <= y1; ++y)
            for (int x = x0 - 1; x <= x1; ++x) {
                // Keeps the outermost rows and columns of the enlarged rectangle. A 10 by 10 cell
                // is walked as 12 by 12 and leaves 144 - 100 = 44 ring pixels.
                const bool ring = x == x0 - 1 || x == x1 || y == y0 - 1 || y == y1;
                // The bounds are tested before at() is called, because a cell on the picture's
                // border has ring pixels outside it. Channel 3 is the alpha, and even the faintest
                // value above 0 counts as ink.
                if (ring && x >= 0 && y >= 0 && x < picture->width && y < picture->height && picture->at(x, y)[3] > 0)
                    ++inked;
            }
        EXPECT_EQ(inked, 0) << cell->cellMapName << "/" << cell->name << " in " << image << ": ink on "
                            << inked << " pixels around it";
    }
}

TEST(PuzzlePictures, CharacterAndBossPicturesExist)
{
    // Id 0 is included along with the six sample characters, and each id needs a plain picture and
    // a "_b" one, 14 files in all.
    for (int id = 0; id <= 6; ++id)
        for (const char* suffix : { "", "_b" }) {
            char name[64];
            std::snprintf(name, sizeof name, "ch/texture/ch_%04d%s.png", id, suffix);
            EXPECT_TRUE(std::filesystem::exists(resources() / name)) << name;
        }
    // Every boss of the sample data has its picture (a normal stage's key: the resource id in
    // three digits); a board or stage dialog without it shows a plain square.
    std::ifstream in(ZQ2_SAMPLE_MASTER);
    std::stringstream text;
    text << in.rdbuf();
    rapidjson::Document doc;
    // Also catches a file that could not be opened: the text is then empty, and rapidjson reports
    // an empty document as a parse error.
    ASSERT_FALSE(doc.Parse(text.str().c_str()).HasParseError());
    const rapidjson::Value& bosses = doc["masterData"]["MastBoss"];
    // An empty table would let the loop below pass without looking at a single picture.
    ASSERT_FALSE(bosses.Empty());
    for (const auto& row : bosses.GetArray()) {
        char name[48];
        // The file is chosen by resourceId, not by bossId; a resource id of 7 gives
        // boss/gi_99999_007.png. The boss id appears only in the message.
        std::snprintf(name, sizeof name, "boss/gi_99999_%03d.png", row["resourceId"].GetInt());
        EXPECT_TRUE(std::filesystem::exists(resources() / name)) << "boss " << row["bossId"].GetInt() << ": " << name;
    }
}

namespace {

// The board steps ("event_PlaySkillEffect" types) each skill kind of the sample characters acts
// on; a skill whose animation never sends them ends having done nothing, and the delete skills
// would keep the board in their skill turn.
const std::map<int, std::set<int>> kStepsActedOn { { 1, { 1 } }, { 11, { 1 } }, { 101, { 1 } }, { 113, { 1 } },
    { 201, { 1 } }, { 303, { 1 } }, { 401, { 1 } }, { 451, { 1 } }, { 521, { 1 } } };

// Does not report a parse error itself: rapidjson leaves the document null then, so callers assert
// IsObject() before reading members. Parse() copies the strings it keeps, so the temporary text
// may go away.
rapidjson::Document contentJson(const std::filesystem::path& file)
{
    rapidjson::Document doc;
    doc.Parse(contenttest::readText(std::filesystem::path(ZQ2_CONTENT_DIR) / file).c_str());
    return doc;
}

// The board steps the window's animation sends before it ends.
std::set<int> stepsSent(const PuzzleProject& skill, const anim::AnimationEntry& window)
{
    std::set<int> steps;
    forEachUserData(skill, window, [&steps](const anim::abp::UserDataRecord& record) {
        // A step is a record with a rectangle whose first number is 1 and whose second, the step
        // itself, is not 0. So 1, 1 sends step 1, while 1, 0 and 2, 1 send nothing. The flag is
        // tested first, as the rectangle means something only with it.
        if ((record.flags & anim::abp::kUdRect) != 0 && record.rect[0] == 1 && record.rect[1] != 0)
            steps.insert(record.rect[1]);
    });
    return steps;
}

} // namespace

TEST(PuzzleContentSkills, EverySampleSkillAnimationSendsTheStepsItsKindActsOn)
{
    const rapidjson::Document master = contentJson("masterData/quroquroMasterEN.json");
    ASSERT_TRUE(master.IsObject() && master.HasMember("masterData"));
    // Joins the two tables: a character's row holds only the id of its active skill, and the kind
    // is in the skill's row. It has to be filled before the characters are walked.
    std::map<int, int> kindOfSkill;
    for (const auto& row : master["masterData"]["MastQuroSkill"].GetArray())
        kindOfSkill[row["skillId"].GetInt()] = row["type"].GetInt();
    int checked = 0;
    for (const auto& row : master["masterData"]["MastQuro"].GetArray()) {
        const int quroId = row["quroId"].GetInt();
        // An active skill with no row of its own gets kind 0 from operator[]. Kind 0 is not in
        // kStepsActedOn, so the assertion below stops the test on it.
        const int kind = kindOfSkill[row["activeSkillId"].GetInt()];
        char name[16];
        std::snprintf(name, sizeof name, "sk_%04d", quroId);
        SCOPED_TRACE(std::string(name) + " kind " + std::to_string(kind));
        const auto wanted = kStepsActedOn.find(kind);
        // A character with a new skill kind fails here until the kind gets an entry in
        // kStepsActedOn, so it cannot slip through unchecked.
        ASSERT_NE(wanted, kStepsActedOn.end()) << "a skill kind whose steps this check does not know";
        PuzzleProject skill(std::string("ch/") + name + ".abp");
        ASSERT_NE(skill.set, nullptr) << skill.error;
        const anim::AnimationEntry* window = skill.animation(std::string(name) + "_item/anime_1");
        ASSERT_NE(window, nullptr);
        const std::set<int> sent = stepsSent(skill, *window);
        // Every wanted step has to be among those sent; further steps in the animation do no harm
        // to the check.
        for (int step : wanted->second)
            EXPECT_TRUE(sent.count(step)) << "step " << step << " never sent";
        ++checked;
    }
    EXPECT_GE(checked, 6);
}

// The sheets that stand in for a character until the piece puts its own face on them: an effect
// played apart from a piece that draws one of their cells shows the stand-in's "?".
TEST(PuzzleContentSkills, NoEffectDrawsACellOfTheStandInSheets)
{
    struct Effects {
        std::string project;
        // Animations the screen plays on their own; empty for every animation of the project
        // that hides the piece's face, and so plays over no face of its own.
        std::vector<std::string> own;
    };
    // ch_puzzle is listed twice on purpose of the two rules: once for the one animation named, and
    // once with an empty list for those that hide the face. An animation that meets both is
    // counted twice.
    std::vector<Effects> effects { { "ch/ch_puzzle.json", { "ef_del_kon/ef_del_kon" } },
        { "ch/ch_puzzle.json", {} }, { "ch/ef_puzzle_item.json", {} } };
    for (int quroId = 1; quroId <= 6; ++quroId) {
        char name[16];
        std::snprintf(name, sizeof name, "ch/sk_%04d.json", quroId);
        // The "*" takes in every animation of a skill project, whether or not it hides a face.
        effects.push_back({ name, { "*" } });
    }
    int checked = 0;
    for (const Effects& e : effects) {
        const rapidjson::Document doc = contentJson(std::filesystem::path("abp") / e.project);
        ASSERT_TRUE(doc.IsObject() && doc.HasMember("packs")) << e.project;
        std::set<std::string> standIns;
        for (const auto& map : doc["cellMaps"].GetArray())
            if (std::string(map["name"].GetString()) == "ch_dummy"
                || (map.HasMember("image") && std::string(map["image"].GetString()) == "ch_dummy.png"))
                standIns.insert(map["name"].GetString());
        for (const auto& pack : doc["packs"].GetArray()) {
            const std::string packName = pack["name"].GetString();
            if (packName == "dummy")
                continue;
            for (const auto& a : pack["animations"].GetArray()) {
                const std::string key = packName + "/" + a["name"].GetString();
                const rapidjson::Value& initial = a["initial"];
                // Each HasMember() guards the lookup after it, since rapidjson does not allow
                // operator[] on a member that is absent. An animation without a ch_dummy part, or
                // with one that is not hidden, does not count as hiding the face.
                const bool hidesFace = initial.HasMember("ch_dummy") && initial["ch_dummy"].HasMember("hide")
                    && initial["ch_dummy"]["hide"].GetBool();
                const bool listed = std::find(e.own.begin(), e.own.end(), key) != e.own.end()
                    || std::find(e.own.begin(), e.own.end(), "*") != e.own.end();
                // An empty list selects by the hidden face, a filled one by name or "*"; the two
                // rules are not combined.
                if (!(e.own.empty() ? hidesFace : listed))
                    continue;
                ++checked;
                for (const auto& part : initial.GetObject()) {
                    const rapidjson::Value& s = part.value;
                    if (!s.HasMember("cell") || (s.HasMember("hide") && s["hide"].GetBool()))
                        continue;
                    const std::string cell = s["cell"].GetString();
                    // The sheet is what stands before the slash: "ch_dummy/ch_0000_r" gives
                    // "ch_dummy". Without a slash, find() returns npos and the whole text is
                    // taken.
                    const std::string map = cell.substr(0, cell.find('/'));
                    EXPECT_FALSE(standIns.count(map)) << e.project << " " << key << " part "
                                                      << part.name.GetString() << " draws " << cell;
                }
            }
        }
    }
    // One animation from each of the six skill projects and ef_del_kon already make 7, so a lower
    // count means that at least one of them was not examined.
    EXPECT_GE(checked, 7);
}
