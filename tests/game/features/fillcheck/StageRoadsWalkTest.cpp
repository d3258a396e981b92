// The screens a new player meets around a stage, read as the game fills them: the stage dialog of
// each shape of mission row our stages have (one or two character rows, goal rows, a boss, a row
// of a second phase), and the result of a stage lost as a new player loses it (the moves run out,
// the continue offer declined), the first time ever and after a retry from the pause menu, and the
// flags a clear of one, two and three flags raises on its result and then shows on the stage's
// dialog. Each is reached by touches from the map; pictures go to feature-walk/fillcheck_roads/.
#include "anim/CustomSprite.h"
#include "anim/Player.h"
#include "game/api/ClientState.h"
#include "game/api/CraftInfo.h"
#include "game/api/FreeItemInfo.h"
#include "game/api/QuroInfo.h"
#include "game/api/EventData.h"
#include "game/api/EventInfo.h"
#include "game/api/GameData.h"
#include "game/api/HttpInfo.h"
#include "game/api/StageInfo.h"
#include "game/app/ClearTextureCacheScene.h"
#include "game/app/GameManager.h"
#include "game/map/MapHeaderUI.h"
#include "game/map/MapWndNormal.h"
#include "game/puzzle/QuroBase.h"
#include "game/puzzle/QuroCell.h"
#include "game/puzzle/QuroGroup.h"
#include "game/puzzle/QuroMatrix.h"
#include "game/puzzle/screen/MainWnd.h"
#include "game/puzzle/screen/ResultDialog.h"
#include "game/server/InsideServer.h"
#include "game/server/records/ServerPlayerDatabase.h"
#include "game/server/records/ServerPlayerRecords.h"
#include "game/api/PlayerData.h"
#include "game/ui/BaseDialog.h"
#include "game/ui/TextFormat.h"
#include "game/ui/UiRoles.h"
#include "tests/game/app/PlayerFinger.h"
#include "tests/support/GLFixture.h"
#include "tests/support/features/BoardWalk.h"
#include "tests/support/features/DrawnFlags.h"
#include "tests/support/features/DrawnWords.h"
#include "tests/support/features/FillCheck.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

namespace {

class StageRoads : public featureroad::SeededBoardWalkTest {
protected:
    StageRoads()
        : SeededBoardWalkTest("fillcheck_roads")
    {
    }

    // The faults of what root draws now, with its picture.
    std::vector<std::string> readScreen(const std::string& screen, engine::Node* root)
    {
        std::string file = screen;
        for (char& c : file)
            if (c == '/' || c == ':' || c == ' ')
                c = '_';
        shot(file);
        // A fault the fill walk lists as still open (the same part, the same fault, on its
        // screen of this kind) is left to that list; anything else fails here.
        std::set<std::string> open;
        for (const std::string& line : fillcheck::readKnown(ZQ2_KNOWN_FILL_FAULTS))
            open.insert(afterScreen(line));
        std::vector<std::string> faults;
        const fillcheck::Reading reading = fillcheck::read(root);
        std::vector<std::string> all = fillcheck::faultsOf(reading, screen, frame());
        for (const std::string& f : fillcheck::faultsOfDigits(reading, screen))
            all.push_back(f);
        for (const std::string& f : all)
            if (!open.count(afterScreen(f)))
                faults.push_back(f);
        return faults;
    }
    static std::string afterScreen(const std::string& line)
    {
        const std::size_t bar = line.find(" | ");
        return bar == std::string::npos ? line : line.substr(bar + 3);
    }

    // Past `cleared` stages (none for a fresh home), on the map built again, with the dialogs
    // the map opens on arrival closed by touch.
    bool mapPast(int cleared)
    {
        if (cleared > 0) {
            if (!server().debugClearStages(cleared, 3))
                return false;
            bool read = false;
            GameManager::getInstance()->getHttpInfo()->reqGetPlayerAllData([&read](HttpData*) { read = true; });
            if (!runUntil([&read] { return read; }))
                return false;
            GameManager::getInstance()->replaceSceneAfterClearCache(ClearTextureCacheScene::SCENE_MAP, CREATE_NORMAL_MAP);
            if (!runUntilInRealTime([this] { return currentMap() != nullptr && currentMap()->isActive(); }, 1500))
                return false;
        }
        return closeWhatOpened() && currentMap() != nullptr;
    }

    // Closes by touch the dialogs a screen opens on arrival; false when one stays.
    bool closeWhatOpened()
    {
        for (int tries = 0; tries < 12; ++tries) {
            frames.steps(60);
            BaseDialog* now = top();
            if (now == nullptr)
                break;
            const std::optional<engine::Vec2> at = walk::dismissPoint(now);
            if (!at)
                return false;
            tapAt(at->x, at->y);
            runUntil([now] { return top() != now; }, 300);
        }
        return top() == nullptr;
    }

    // Opens a stage's dialog by its button on the map; null when it does not open.
    BaseDialog* openStageDialog(int stageId)
    {
        if (!tapPart("button_stage_" + std::to_string(stageId), 10))
            return nullptr;
        BaseDialog* dialog = nullptr;
        runUntil(
            [&dialog] {
                dialog = top();
                return dialog != nullptr;
            },
            600);
        frames.steps(40);
        return dialog;
    }

    // Answers every dialog by its cancel, close or next until the map takes taps, through the
    // first clear's tutorial (its name entry opens after the map has stood alone a moment).
    bool closeDownToTheMap()
    {
        return answerUntilTheMap([](BaseDialog*, const std::string&) {}).empty() && currentMap() != nullptr;
    }

    // Where a finger touches the smallest group of a character no mission counts, else the
    // smallest group.
    std::optional<engine::Vec2> groupAvoidingTheMissions() const
    {
        MainWnd* wnd = playWindow();
        QuroMatrix* board = wnd != nullptr ? wnd->getBoard() : nullptr;
        const GameData* game = GameData::getInstance();
        if (board == nullptr || game == nullptr)
            return std::nullopt;
        std::set<int> counted;
        for (const auto& mission : game->getRule().getMissions())
            counted.insert(mission->quroId);
        QuroBase* chosen = nullptr;
        std::size_t chosenSize = 0;
        for (QuroCell* cell : board->getCellList()) {
            QuroBase* piece = cell->getQuro();
            QuroGroup* group = piece != nullptr ? board->findQuroGroup(cell) : nullptr;
            if (group == nullptr || piece->getButton() == nullptr || counted.count(piece->getQuroId()))
                continue;
            const std::size_t size = group->getMemberCells().size();
            if (size >= 2 && (chosen == nullptr || size < chosenSize)) {
                chosen = piece;
                chosenSize = size;
            }
        }
        if (chosen == nullptr)
            return groupPoint(Group::Smallest, 2);
        return walk::buttonPoint(chosen->getButton());
    }

    // Plays the groups of characters no mission counts until the play ends, declines the continue offer by touch and
    // answers what follows until the result stands; the result, or null.
    BaseDialog* loseToTheResult()
    {
        return playToTheResult([this] {
            const std::optional<engine::Vec2> at = groupAvoidingTheMissions();
            if (!at)
                return false;
            tapAt(at->x, at->y);
            runUntil([this] { return !boardWaits(); }, 60);
            return true;
        });
    }

    // Plays each turn the board waits for by `turn` (false: it found nothing to touch), answers by
    // touch every dialog that comes until the result stands; the result, or null.
    BaseDialog* playToTheResult(const std::function<bool()>& turn)
    {
        for (int step = 0; step < 400; ++step) {
            if (BaseDialog* now = top()) {
                frames.steps(40);
                if (top() != now)
                    continue;
                const std::string name = screenOf(now);
                if (name.find("dlg_result") != std::string::npos)
                    return now;
                std::optional<engine::Vec2> at = walk::dismissPoint(now);
                if (!at)
                    return nullptr;
                tapAt(at->x, at->y);
                frames.steps(20);
                continue;
            }
            if (boardWaits() && !turn())
                return nullptr;
            runUntilInRealTime([this] { return boardWaits() || top() != nullptr; }, 600);
        }
        return nullptr;
    }

    // The stage's flag thresholds set so that any clear of it earns `flags` flags: every deletion
    // of our sample stages scores far past their thresholds, so that a play of them always earns
    // three. The client's stage row is what the play ranks its score by.
    static void thresholdsFor(int stageId, int flags)
    {
        StageInfo* stages = StageInfo::getInstance();
        const StageMast* row = stages->findStageMast(stageId);
        ASSERT_NE(row, nullptr) << "stage " << stageId << "'s row";
        auto* edited = new StageMast(*row);
        const int32_t never = std::numeric_limits<int32_t>::max();
        edited->starScore1 = 1;
        edited->starScore2 = flags >= 2 ? 2 : never;
        edited->starScore3 = flags >= 3 ? 3 : never;
        edited->starScore4 = never;
        stages->stageMastMap.replace(edited);
    }

    // The flags drawn where the dialog's parts matching `parts` stand read as `held` says, inside
    // the frame's rim and clear of every word, number and button.
    void expectFlags(const std::string& screen, BaseDialog* dialog, const std::string& parts, const std::string& held)
    {
        const fillcheck::Reading reading = fillcheck::read(dialog);
        const engine::Rect flags = featureroad::flagsBox(reading, parts);
        ASSERT_GT(flags.size.width, 0) << screen << ": no part draws the flags";
        EXPECT_EQ(featureroad::describeFlags(featureroad::flagsIn(frame(), flags)), held) << screen;
        // Inside the frame's rim, as the fill check reads it.
        const engine::Rect& inside = reading.inside;
        EXPECT_TRUE(
            inside.containsPoint(flags.origin) && inside.containsPoint(engine::Vec2(flags.getMaxX(), flags.getMaxY())))
            << screen << ": the flags reach the frame";
        for (const fillcheck::Item& item : reading.items)
            if (item.type != fillcheck::Item::Picture && item.box.intersectsRect(flags))
                ADD_FAILURE() << screen << ": the flags drawn over " << item.path;
    }

    // Plays the largest groups until the play ends and answers what comes until the result
    // stands; the result, or null when none comes.
    BaseDialog* winToTheResult()
    {
        // The last turn ends the play: the board is gone, and the dialogs that follow are answered.
        return playToTheResult([this] {
            if (!groupPoint(Group::Largest, 2))
                return false;
            clearLargestGroup();
            return true;
        });
    }
};

// Columns: how many stages are cleared before, the stage whose dialog opens, what its rows are.
struct DialogCase {
    int cleared;
    int stageId;
    const char* rows;
};

void PrintTo(const DialogCase& c, std::ostream* out)
{
    *out << "stage " << c.stageId << " after " << c.cleared << " cleared, " << c.rows;
}

class StageDialogs : public StageRoads, public ::testing::WithParamInterface<DialogCase> { };

// Every count of a mission row says what it counts by a word beside it: the row's piece stands for
// a character the play picks when it starts, which its "?" alone does not tell.
TEST_P(StageDialogs, EveryMissionCountIsNamedByAWord)
{
    if (!hasContent())
        GTEST_SKIP() << "no built content";
    const DialogCase& c = GetParam();
    launch();
    ASSERT_NE(walkToMap(12000), nullptr);
    ASSERT_TRUE(mapPast(c.cleared));
    BaseDialog* dialog = openStageDialog(c.stageId);
    ASSERT_NE(dialog, nullptr) << "stage " << c.stageId << "'s dialog opened by its button";
    const std::string screen = "stage dialog " + std::to_string(c.stageId);
    std::string faults;
    for (const std::string& f : readScreen(screen, dialog))
        faults += "\n  " + f;
    EXPECT_TRUE(faults.empty()) << c.rows << ":" << faults;

    const fillcheck::Reading reading = fillcheck::read(dialog);
    int counts = 0;
    for (const fillcheck::Item& count : reading.items) {
        if (count.type != fillcheck::Item::Number || count.path.find("mission_sub_null") == std::string::npos)
            continue;
        ++counts;
        bool named = false;
        for (const fillcheck::Item& word : reading.items)
            if (word.type == fillcheck::Item::Word) {
                const engine::Rect& a = count.box;
                const engine::Rect& b = word.box;
                const float dx = std::max({ 0.0f, b.getMinX() - a.getMaxX(), a.getMinX() - b.getMaxX() });
                const float dy = std::max({ 0.0f, b.getMinY() - a.getMaxY(), a.getMinY() - b.getMaxY() });
                named = named || (dx <= 40 && dy <= 40);
            }
        EXPECT_TRUE(named) << c.rows << ": the count " << count.text << " at " << count.path << " has no word beside it";
    }
    EXPECT_GT(counts, 0) << c.rows << ": the dialog draws its mission counts";
}

INSTANTIATE_TEST_SUITE_P(Stages, StageDialogs,
    ::testing::Values(DialogCase { 0, 1, "one character row" }, DialogCase { 3, 4, "two character rows" },
        DialogCase { 8, 9, "two character rows and two boss phases" },
        DialogCase { 9, 10, "a character row and two goal rows" },
        DialogCase { 10, 11, "three character rows, the last of a second phase" }),
    [](const ::testing::TestParamInfo<DialogCase>& c) { return "Stage" + std::to_string(c.param.stageId); });

// Columns: how many stages are cleared before (each with three flags), the stage whose dialog
// opens, the counts its mission row draws left to right, how many bosses it draws.
struct MissionRowCase {
    int cleared;
    int stageId;
    std::vector<int> counts;
    int bosses;
    const char* why;
};

void PrintTo(const MissionRowCase& c, std::ostream* out)
{
    *out << "stage " << c.stageId << " after " << c.cleared << " cleared: " << c.why;
}

class MissionRows : public StageRoads, public ::testing::WithParamInterface<MissionRowCase> { };

// The dialog's mission row is the play's: every mission draws the count its row asks for, the
// pieces to bring down too, and a boss that comes only on a fully flagged map is drawn only there.
TEST_P(MissionRows, TheRowDrawsEveryCountAndOnlyTheBossesThePlayBrings)
{
    if (!hasContent())
        GTEST_SKIP() << "no built content";
    const MissionRowCase& c = GetParam();
    launch();
    ASSERT_NE(walkToMap(12000), nullptr);
    ASSERT_TRUE(mapPast(c.cleared));
    BaseDialog* dialog = openStageDialog(c.stageId);
    ASSERT_NE(dialog, nullptr) << "stage " << c.stageId << "'s dialog opened by its button";
    shot("mission_row_" + std::to_string(c.stageId) + "_after_" + std::to_string(c.cleared));
    const fillcheck::Reading reading = fillcheck::read(dialog);
    std::vector<const fillcheck::Item*> counts;
    std::set<std::string> bosses;
    for (const fillcheck::Item& item : reading.items) {
        if (item.type == fillcheck::Item::Number && item.path.find("mission_sub_null") != std::string::npos)
            counts.push_back(&item);
        for (const char* place : { "/ui_dummy_boss/", "/ui_dummy_boss_2/" })
            if (item.type == fillcheck::Item::Picture && item.path.find(place) != std::string::npos)
                bosses.insert(place);
    }
    std::sort(counts.begin(), counts.end(),
        [](const fillcheck::Item* a, const fillcheck::Item* b) { return a->box.getMinX() < b->box.getMinX(); });
    std::vector<int> drawn;
    for (const fillcheck::Item* count : counts)
        drawn.push_back(std::atoi(count->text.c_str()));
    EXPECT_EQ(drawn, c.counts) << c.why;
    EXPECT_EQ(static_cast<int>(bosses.size()), c.bosses) << c.why;
}

INSTANTIATE_TEST_SUITE_P(Stages, MissionRows,
    ::testing::Values(MissionRowCase { 8, 9, { 28, 17 }, 1, "the second boss waits for a fully flagged map" },
        MissionRowCase { 12, 9, { 28, 17 }, 2, "on a fully flagged map the second boss comes" },
        MissionRowCase { 9, 10, { 30, 2, 1 }, 0, "a character row and two goal rows" }),
    [](const ::testing::TestParamInfo<MissionRowCase>& c) {
        return "Stage" + std::to_string(c.param.stageId) + "After" + std::to_string(c.param.cleared);
    });

// Columns: what runs, the part whose timer the dialog draws, the part whose words beside it name
// what ends, the word drawn there (a word picture's cell; empty: any), the free item running (0:
// none), whether the companion boost runs.
struct TimerCase {
    const char* what;
    const char* timer;
    const char* namedBy;
    const char* says;
    int32_t freeItem;
    bool companion;
};

void PrintTo(const TimerCase& c, std::ostream* out)
{
    *out << c.what;
}

class StageTimers : public StageRoads, public ::testing::WithParamInterface<TimerCase> { };

// A timer on the stage dialog reads: drawn whole at a size one reads, inside the frame, a word
// beside it saying what ends, and nothing drawn over a price.
TEST_P(StageTimers, EveryTimerReadsNamedInsideTheFrameAndClearOfThePrices)
{
    if (!hasContent())
        GTEST_SKIP() << "no built content";
    const TimerCase& c = GetParam();
    launch();
    ASSERT_NE(walkToMap(12000), nullptr);
    ASSERT_TRUE(mapPast(3));
    const int64_t now = uirole::serverClock().getServerTime();
    // Twenty-nine minutes and a little more left, as the player met it.
    const int64_t end = now + (29 * 60 + 27) * 1000LL + 500;
    ClientState* state = ClientState::getInstance();
    state->getFreeItemInfo()->clear();
    if (c.freeItem != 0)
        state->getFreeItemInfo()->set(c.freeItem, end);
    state->getQuroInfo()->setOtomoQuroDelCountDouble(c.companion ? end : 0);
    BaseDialog* dialog = openStageDialog(4);
    ASSERT_NE(dialog, nullptr) << "stage 4's dialog opened by its button";
    frames.steps(70);
    const std::string screen = std::string("stage dialog, ") + c.what;
    std::string faults;
    for (const std::string& f : readScreen(screen, dialog))
        faults += "\n  " + f;
    EXPECT_TRUE(faults.empty()) << faults;

    const fillcheck::Reading reading = fillcheck::read(dialog);
    const fillcheck::Item* timer = nullptr;
    for (const fillcheck::Item& item : reading.items)
        if ((item.type == fillcheck::Item::Number || item.type == fillcheck::Item::Word)
            && item.path.find(c.timer) != std::string::npos && item.text.find(':') != std::string::npos)
            timer = &item;
    ASSERT_NE(timer, nullptr) << "the dialog draws the " << c.timer << " timer";
    EXPECT_NE(timer->text.find("29:2"), std::string::npos) << "the time left: " << timer->text;
    EXPECT_GE(timer->capHeight, 18.0f) << "the timer's digits 9 px tall at the least";
    const engine::Rect& inside = reading.inside;
    EXPECT_TRUE(inside.containsPoint(timer->box.origin)
        && inside.containsPoint(engine::Vec2(timer->box.getMaxX(), timer->box.getMaxY())))
        << "the timer inside the frame";
    const fillcheck::Item* named = nullptr;
    for (const fillcheck::Item& item : reading.items) {
        if (&item == timer)
            continue;
        const engine::Rect& a = timer->box;
        const engine::Rect& b = item.box;
        const float dx = std::max({ 0.0f, b.getMinX() - a.getMaxX(), a.getMinX() - b.getMaxX() });
        const float dy = std::max({ 0.0f, b.getMinY() - a.getMaxY(), a.getMinY() - b.getMaxY() });
        if (item.type == fillcheck::Item::Word && item.text.find(':') == std::string::npos && dx <= 40 && dy <= 40
            && item.path.find(c.namedBy) != std::string::npos && (*c.says == '\0' || item.text == c.says))
            named = &item;
        if (item.type == fillcheck::Item::Number && item.path.find("num_set_") != std::string::npos
            && item.path.find(c.timer) == std::string::npos) {
            EXPECT_FALSE(a.intersectsRect(b)) << "the timer drawn over " << item.path;
        }
    }
    ASSERT_NE(named, nullptr) << "a word beside the timer says what ends" << (*c.says ? ": " : "") << c.says;
    EXPECT_GE(named->capHeight, 18.0f) << "its word 9 px tall at the least: " << named->path;
}

INSTANTIATE_TEST_SUITE_P(Timers, StageTimers,
    ::testing::Values(
        TimerCase { "a free Score Up", "num_set_item_free_1", "num_set_item_free_1", "free_set", 301, false },
        TimerCase { "the companion boost", "badge_otomo_boost", "badge_otomo_boost", "", 0, true }),
    [](const ::testing::TestParamInfo<TimerCase>& c) { return std::string(c.param.freeItem != 0 ? "FreeItem" : "Companion"); });

// Columns: the team's skill points as the player holds them, whether the dialog calls the gauge full.
struct SkillGaugeCase {
    int32_t points;
    bool full;
};

void PrintTo(const SkillGaugeCase& c, std::ostream* out)
{
    *out << c.points << " points";
}

class SkillGaugeWords : public StageRoads, public ::testing::WithParamInterface<SkillGaugeCase> { };

// The skill gauge says in words how full it is, under its name and over its bar, whether the bar
// is empty (a dark bar alone said nothing), part full or full (a bright bar alone said nothing
// either); the points drawn are the player's.
TEST_P(SkillGaugeWords, TheGaugeSaysHowFullItIsUnderItsNameAndOverItsBar)
{
    if (!hasContent())
        GTEST_SKIP() << "no built content";
    const SkillGaugeCase& c = GetParam();
    launch();
    ASSERT_NE(walkToMap(12000), nullptr);
    ASSERT_TRUE(mapPast(3));
    ClientState::getInstance()->getPlayerData()->setActiveSkillPoint(c.points);
    BaseDialog* dialog = openStageDialog(4);
    ASSERT_NE(dialog, nullptr) << "stage 4's dialog opened by its button";
    std::string faults;
    for (const std::string& f : readScreen("stage dialog, skill gauge " + std::to_string(c.points), dialog))
        faults += "\n  " + f;
    EXPECT_TRUE(faults.empty()) << faults;

    const uirole::TextSource& texts = uirole::textSource();
    const std::string expected = c.full
        ? texts.getText("LS_TEXT_SKILL_GAUGE_FULL")
        : uitext::format(texts.getText("LS_TEXT_FORMAT_SKILL_GAUGE"), { c.points });
    ASSERT_FALSE(expected.empty());
    const fillcheck::Reading reading = fillcheck::read(dialog);
    const fillcheck::Item* name = nullptr;
    const fillcheck::Item* words = nullptr;
    const fillcheck::Item* bar = nullptr;
    for (const fillcheck::Item& item : reading.items) {
        if (item.path.find("ui_txt_prepare_skill") != std::string::npos && item.type == fillcheck::Item::Word)
            name = &item;
        else if (item.path.find("ui_txt_skill_gauge") != std::string::npos && item.type != fillcheck::Item::Picture)
            words = &item;
        else if (item.path.find("panel_gauge_base") != std::string::npos)
            bar = &item;
    }
    ASSERT_NE(name, nullptr) << "the gauge's name";
    ASSERT_NE(bar, nullptr) << "the gauge's bar";
    ASSERT_NE(words, nullptr) << "words saying how full the gauge is";
    EXPECT_EQ(words->text, expected);
    EXPECT_GE(words->capHeight, 18.0f) << "9 px tall at the least";
    EXPECT_LE(words->box.getMaxY(), name->box.getMinY() + 1) << "under the gauge's name";
    EXPECT_GE(words->box.getMinY(), bar->box.getMaxY() - 1) << "over the bar";
    EXPECT_TRUE(reading.inside.containsPoint(words->box.origin)
        && reading.inside.containsPoint(engine::Vec2(words->box.getMaxX(), words->box.getMaxY())))
        << "inside the frame";
}

INSTANTIATE_TEST_SUITE_P(Stages, SkillGaugeWords,
    ::testing::Values(SkillGaugeCase { 0, false }, SkillGaugeCase { 40, false }, SkillGaugeCase { 99, false },
        SkillGaugeCase { 100, true }, SkillGaugeCase { 102, true }),
    [](const ::testing::TestParamInfo<SkillGaugeCase>& c) { return "Points" + std::to_string(c.param.points); });

// A new player has one open seat and nobody in it yet: the stage dialog shows that seat as empty
// in words, and the two seats still locked as locked, not as bare frames.
TEST_F(StageRoads, ANewPlayersOpenSeatSaysItIsEmpty)
{
    if (!hasContent())
        GTEST_SKIP() << "no built content";
    launch();
    ASSERT_NE(walkToMap(12000), nullptr);
    BaseDialog* dialog = openStageDialog(1);
    ASSERT_NE(dialog, nullptr) << "stage 1's dialog opened by its button";
    std::set<std::string> words;
    for (const fillcheck::Item& item : fillcheck::read(dialog).items)
        if (item.type == fillcheck::Item::Word)
            words.insert(item.path.substr(item.path.rfind('/') + 1));
    // Columns: the seat's word part, whether a new player's dialog draws it.
    const std::pair<const char*, bool> seats[] = { { "ui_txt_deck_empty_1", true }, { "ui_attendant_lock_1", false },
        { "ui_txt_deck_empty_2", false }, { "ui_attendant_lock_2", true }, { "ui_txt_deck_empty_3", false },
        { "ui_attendant_lock_3", true } };
    for (const auto& [part, drawn] : seats)
        EXPECT_EQ(words.count(part) == 1, drawn) << part;
}

// A new player's first lost stage, and one lost after a retry from the pause menu: the result
// reads clean, and what the map's header plays while it stands (the coins the play earned going to
// the header's count) stays off the result's frame.
TEST_F(StageRoads, ALostStageShowsAResultThatReads)
{
    if (!hasContent())
        GTEST_SKIP() << "no built content";
    launch();
    ASSERT_NE(walkToMap(12000), nullptr);
    // Stage 4 counts two of its four characters: a play around them runs out of moves.
    ASSERT_TRUE(mapPast(3));
    for (const bool retried : { false, true }) {
        const std::string road = retried ? "lost after a retry" : "first lost";
        ASSERT_NE(openStageDialog(4), nullptr) << road;
        ASSERT_NO_FATAL_FAILURE(playFromTheStageDialog());
        if (retried) {
            // A group cleared and Pause touched as soon as the board takes touches again: the
            // group's scores still pop up.
            const std::optional<engine::Vec2> group = groupPoint(Group::Largest, 2);
            ASSERT_TRUE(group.has_value()) << "a group to clear";
            walk::Finger().tap(*group);
            frames.steps(2);
            ASSERT_TRUE(runUntil([this] { return boardWaits(); }, 600)) << "the board after the group";
            ASSERT_TRUE(tapPart("button_puzzle_stop_button_p_1", 2)) << "the play's pause button";
            BaseDialog* pause = nullptr;
            ASSERT_TRUE(runUntil([&pause] { return (pause = top()) != nullptr; }, 300)) << "the pause menu";
            frames.steps(40);
            // The play's pop-ups stay under the menu: the menu's body is drawn the same with the
            // play's effects hidden.
            MainWnd* play = playWindow();
            ASSERT_NE(play, nullptr);
            const engine::Rect body = fillcheck::read(pause).body;
            frames.steps(1);
            const testsupport::Frame drawn = testsupport::Frame::readSurface();
            play->getScreenLayout()->setVisible(false);
            frames.steps(1);
            const testsupport::Frame bare = testsupport::Frame::readSurface();
            play->getScreenLayout()->setVisible(true);
            int over = 0;
            for (int y = static_cast<int>(body.getMinY()); y < static_cast<int>(body.getMaxY()); ++y)
                for (int x = static_cast<int>(body.getMinX()); x < static_cast<int>(body.getMaxX()); ++x) {
                    // The frame's rows run from the top; the body's from the bottom.
                    const int row = drawn.height() - 1 - y;
                    if (x >= 0 && x < drawn.width() && row >= 0 && row < drawn.height() && !(drawn.at(x, row) == bare.at(x, row)))
                        ++over;
                }
            EXPECT_EQ(over, 0) << "pixels of the play's pop-ups drawn over the pause menu";
            std::string pauseFaults;
            for (const std::string& f : readScreen("pause menu", pause))
                pauseFaults += "\n  " + f;
            EXPECT_TRUE(pauseFaults.empty()) << "the pause menu:" << pauseFaults;
            // Its buttons stand in the dialog, clear of the frame's border round the body.
            const fillcheck::Reading menu = fillcheck::read(pause);
            constexpr float kFrameBorder = 16;
            const engine::Rect inner(menu.body.getMinX() + kFrameBorder, menu.body.getMinY() + kFrameBorder,
                menu.body.size.width - 2 * kFrameBorder, menu.body.size.height - 2 * kFrameBorder);
            int buttons = 0;
            for (const fillcheck::Item& item : menu.items)
                if (item.type == fillcheck::Item::Button) {
                    ++buttons;
                    EXPECT_TRUE(inner.containsPoint(item.box.origin)
                        && inner.containsPoint(engine::Vec2(item.box.getMaxX(), item.box.getMaxY())))
                        << "the pause menu's " << item.path << " on the frame";
                }
            EXPECT_EQ(buttons, 3) << "give up, resume and retry";
            ASSERT_TRUE(tapPart("button_dlg_pose_restart_1", 10)) << "the pause menu's retry";
            ASSERT_TRUE(runUntil([pause] { return top() != nullptr && top() != pause; }, 600)) << "the retry dialog";
            ASSERT_NO_FATAL_FAILURE(playFromTheStageDialog());
        }
        BaseDialog* result = loseToTheResult();
        ASSERT_NE(result, nullptr) << road << ": the result after the moves ran out";
        std::string faults;
        for (const std::string& f : readScreen(road + " result", result))
            faults += "\n  " + f;
        EXPECT_TRUE(faults.empty()) << road << ":" << faults;

        // The header's effect while the result stands.
        const fillcheck::Reading dialog = fillcheck::read(result);
        MapHeaderUI* header = find<MapHeaderUI>();
        ASSERT_NE(header, nullptr) << road << ": the map's header";
        anim::Player* effect = nullptr;
        runUntil(
            [&] {
                for (engine::Node* child : header->getChildren())
                    if (auto* player = dynamic_cast<anim::Player*>(child);
                        player != nullptr && player->getPlayPackName().rfind("anm_achieve", 0) == 0)
                        effect = player;
                return effect != nullptr;
            },
            300);
        ASSERT_NE(effect, nullptr) << road << ": the header shows what the play earned";
        // Held while it plays: it lets itself go when it ends.
        effect->retain();
        for (int at = 0; at < 30 && effect->getParent() == header; at += 5) {
            if (at == 10)
                shot(road + "_coins_to_the_header");
            for (const fillcheck::Item& item : fillcheck::read(effect).items)
                EXPECT_FALSE(item.box.intersectsRect(dialog.body))
                    << road << ": the header's " << item.path << " drawn over the result at frame " << at;
            frames.steps(5);
        }
        effect->release();
        ASSERT_TRUE(closeDownToTheMap()) << road << ": the result closed by touch";
    }
}

// Columns: the flags the stage's row gives a clear, the stage played (the stages before it cleared).
struct FlagCase {
    int flags;
    int stageId;
};

void PrintTo(const FlagCase& c, std::ostream* out)
{
    *out << "stage " << c.stageId << ", flags " << c.flags;
}

class ClearedFlags : public StageRoads, public ::testing::WithParamInterface<FlagCase> { };

// A clear raises as many flags on its result as the play earned, each place of the three filled
// for a flag held and the others left empty, clear of every word, number and button, once the
// result's character has come to rest; the stage's dialog then shows the same flags on its bar.
TEST_P(ClearedFlags, TheResultRaisesThePlaysFlagsAndTheDialogKeepsThem)
{
    if (!hasContent())
        GTEST_SKIP() << "no built content";
    const FlagCase& c = GetParam();
    launch();
    ASSERT_NE(walkToMap(12000), nullptr);
    ASSERT_TRUE(mapPast(c.stageId - 1));
    ASSERT_NO_FATAL_FAILURE(thresholdsFor(c.stageId, c.flags));
    ASSERT_NE(openStageDialog(c.stageId), nullptr);
    ASSERT_NO_FATAL_FAILURE(playFromTheStageDialog());
    auto* result = dynamic_cast<ResultDialog*>(winToTheResult());
    ASSERT_NE(result, nullptr) << "the result of the play";
    const GameData* game = GameData::getInstance();
    const int played = std::max(1, game->getStarCount());
    ASSERT_TRUE(result->isCleared()) << "the play cleared the stage";
    ASSERT_EQ(played, c.flags) << "the play's score " << game->getScore()
                               << " earned other flags than the stage's row gives";
    ASSERT_TRUE(resultComesToRest(result)) << "the result's character comes to rest";
    const std::string screen = std::to_string(c.flags) + " flag result";
    shot(std::to_string(c.flags) + "_flag_result");

    // The flags: where the character draws them, read from the picture.
    const std::string held = featureroad::describeRank(featureroad::flagRankOf(c.flags, false), 3);
    expectFlags(screen, result, "^qurogami_clear/(slot|flag)_", held);

    ASSERT_TRUE(closeDownToTheMap()) << "the result closed by touch";
    BaseDialog* dialog = openStageDialog(c.stageId);
    ASSERT_NE(dialog, nullptr) << "the stage's dialog again";
    shot(std::to_string(c.flags) + "_flag_stage_dialog");
    expectFlags(std::to_string(c.flags) + " flag stage dialog", dialog, "/ui_flag_(base|prepare)", held);
}

INSTANTIATE_TEST_SUITE_P(Stages, ClearedFlags,
    ::testing::Values(FlagCase { 1, 1 }, FlagCase { 2, 1 }, FlagCase { 3, 1 }),
    [](const ::testing::TestParamInfo<FlagCase>& c) { return "Flags" + std::to_string(c.param.flags); });

// The world rank as the result and the stage's dialog draw it once the ranking has answered: the
// one player's rank, 1, on the rank's number of the running language, and where the language writes
// a sign after a rank ("1位", "1名") that sign drawn just after its digits, level with them, so that
// the two read as one; English writes none. Each screen reads clean besides.
class WorldRank : public StageRoads {
protected:
    void expectRank(const std::string& screen, BaseDialog* dialog)
    {
        const fillcheck::Item* number = nullptr;
        fillcheck::Reading reading;
        const auto rankDrawn = [&] {
            reading = fillcheck::read(dialog);
            number = nullptr;
            for (const fillcheck::Item& item : reading.items)
                if (item.type == fillcheck::Item::Number && item.path.find("num_set_right_num_7digit_") != std::string::npos)
                    number = &item;
            return number != nullptr;
        };
        ASSERT_TRUE(runUntil(rankDrawn, 600)) << screen << ": no world rank drawn";
        const int language = uirole::textSource().getLanguage();
        const std::string sign = language == 11 ? "位" : language == 1 ? "名" : "";
        EXPECT_EQ(number->text, "1") << screen << ": " << number->path;
        EXPECT_NE(number->path.find(sign.empty() ? "7digit_2" : "7digit_1"), std::string::npos)
            << screen << ": " << number->path;
        const fillcheck::Item* drawn = nullptr;
        for (const fillcheck::Item& item : reading.items)
            if (item.path.ends_with("/ui_txt_num_rank"))
                drawn = &item;
        if (sign.empty()) {
            EXPECT_EQ(drawn, nullptr) << screen << ": a rank sign in English, " << drawn->path;
        } else {
            ASSERT_NE(drawn, nullptr) << screen << ": the rank's sign draws nothing";
            const anim::CellEntry* cell = featureroad::drawnCell(walk::findPart(dialog, "ui_txt_num_rank"));
            const std::string words
                = cell != nullptr ? featureroad::wordOfPicture(*cell, std::string(ZQ2_CONTENT_DIR) + "/labels.json") : "";
            EXPECT_EQ(words, sign) << screen;
            const engine::Rect& digits = number->box;
            const engine::Rect& after = drawn->box;
            EXPECT_GT(after.getMidX(), digits.getMaxX()) << screen << ": the sign stands before the rank's end";
            EXPECT_LE(after.getMinX(), digits.getMaxX() + 12) << screen << ": the sign stands apart from the rank";
            EXPECT_TRUE(after.getMidY() > digits.getMinY() && after.getMidY() < digits.getMaxY())
                << screen << ": the sign is not level with the rank's digits";
        }
        std::string faults;
        for (const std::string& f : readScreen(screen, dialog))
            faults += "\n  " + f;
        EXPECT_TRUE(faults.empty()) << faults;
    }
};

TEST_F(WorldRank, TheResultAndTheStageDialogReadTheOnePlayersRankWithTheLanguagesSign)
{
    if (!hasContent())
        GTEST_SKIP() << "no built content";
    launch();
    ASSERT_NE(walkToMap(12000), nullptr);
    ASSERT_NE(openStageDialog(1), nullptr);
    ASSERT_NO_FATAL_FAILURE(playFromTheStageDialog());
    auto* result = dynamic_cast<ResultDialog*>(winToTheResult());
    ASSERT_NE(result, nullptr) << "the result of the play";
    ASSERT_TRUE(result->isCleared()) << "the play cleared the stage";
    ASSERT_TRUE(resultComesToRest(result)) << "the result's character comes to rest";
    ASSERT_NO_FATAL_FAILURE(expectRank("rank result", result));
    ASSERT_TRUE(closeDownToTheMap()) << "the result closed by touch";
    BaseDialog* dialog = openStageDialog(1);
    ASSERT_NE(dialog, nullptr) << "the stage's dialog again";
    expectRank("rank stage dialog", dialog);
}

// The results of the modes the sample road never plays, as the game opens them over the map once
// a play of the mode ends, read in the running language: each mode's own counter (event, fest and
// craft points, the board game's dice and points) stands by its word, the words of the player's
// records (best score, world rank) stand only over a record drawn there, and the result reads clean.
// Columns: the case, the play mode, the result's code, the layout shown, the counters drawn there,
// whether the play was of a trial stage.
struct ModeResultCase {
    const char* name;
    int mode;
    int code;
    const char* layout;
    std::vector<std::string> counters;
    bool trial = false;
};

void PrintTo(const ModeResultCase& c, std::ostream* out)
{
    *out << c.name;
}

class ModeResults : public StageRoads, public ::testing::WithParamInterface<ModeResultCase> { };

TEST_P(ModeResults, EachModesOwnCounterStandsByItsWordAndTheResultReads)
{
    if (!hasContent())
        GTEST_SKIP() << "no built content";
    const ModeResultCase& c = GetParam();
    launch();
    MapWndNormal* map = walkToMap(12000);
    ASSERT_NE(map, nullptr);
    // The play that ended: a one-digit count of each kind, so that each stands where a short value does.
    GameData* game = GameData::getInstance();
    game->setPlayMode(c.mode);
    game->setScore(1234);
    game->setEventPoint(7);
    game->setTrial(c.trial);
    if (c.mode == GameData::kEventMode) {
        EventInfo::getInstance()->addEventData(std::make_unique<EventData>("ev_points", 1, 4, 0, 0));
        game->setEventId("ev_points");
    }
    CraftInfo::getInstance()->targetCraftItemId = 1;
    CraftInfo::getInstance()->targetCraftItemCount = 7;
    StageInfo* stage = StageInfo::getInstance();
    stage->addStageResultReward(511, 25);
    stage->addStageResultReward(7000, 2);
    stage->addStageResultReward(7010, 8);
    ResultDialog* result = ResultDialog::create(static_cast<ECreateCode>(c.code));
    ASSERT_NE(result, nullptr);
    map->openDialog(result, nullptr, 1, nullptr);
    ASSERT_TRUE(runUntil([result] { return result->isActive(); }, 600)) << "the result takes taps";
    ASSERT_TRUE(resultComesToRest(result)) << "the result's character comes to rest";
    frames.steps(150);
    const fillcheck::Reading reading = fillcheck::read(result);
    for (const std::string& counter : c.counters) {
        const fillcheck::Item* number = nullptr;
        for (const fillcheck::Item& item : reading.items)
            if (item.type == fillcheck::Item::Number && item.path.rfind(std::string(c.layout) + "/" + counter, 0) == 0)
                number = &item;
        ASSERT_NE(number, nullptr) << counter << " drawn nothing";
        // Its word: the nearest one over it or before it, within a digit's reach of its value.
        double nearest = std::numeric_limits<double>::max();
        for (const fillcheck::Item& word : reading.items)
            if (word.type == fillcheck::Item::Word) {
                const double dx = std::max({ 0.0f, word.box.getMinX() - number->box.getMaxX(),
                    number->box.getMinX() - word.box.getMaxX() });
                const double dy = std::max({ 0.0f, word.box.getMinY() - number->box.getMaxY(),
                    number->box.getMinY() - word.box.getMaxY() });
                nearest = std::min(nearest, std::hypot(dx, dy));
            }
        EXPECT_LE(nearest, number->box.size.height * 1.5) << counter << " (" << number->text << ") stands "
                                                          << nearest << " from the nearest word";
    }
    // Columns: a record's word, the parts that draw its value (the rank's placeholder until the
    // ranking answers, its off-list mark when it is past the list).
    const std::pair<const char*, std::vector<std::string>> records[] = {
        { "ui_txt_result_best", { "num_set_right_num_9digit_1" } },
        { "ui_txt_result_worldrank", { "num_set_right_num_7digit_", "num_rank/", "ui_txt_num_rank_out" } },
    };
    const testsupport::Frame shown = frame();
    // A mark shows when its middle differs from the dialog just under it: a part may draw a cell its
    // picture leaves clear.
    const auto seen = [&shown](const fillcheck::Item& item) {
        if (item.type != fillcheck::Item::Picture)
            return true;
        const int x = static_cast<int>(item.box.getMidX());
        const testsupport::Rgba in = shown.at(x, static_cast<int>(item.box.getMidY()));
        const testsupport::Rgba out = shown.at(x, static_cast<int>(item.box.getMinY()) - 6);
        return std::abs(in.r - out.r) + std::abs(in.g - out.g) + std::abs(in.b - out.b) > 60;
    };
    for (const auto& [word, values] : records) {
        const auto drawn = [&reading, &seen](const std::string& part) {
            return std::any_of(reading.items.begin(), reading.items.end(), [&](const fillcheck::Item& item) {
                return item.path.find("/" + part) != std::string::npos && seen(item);
            });
        };
        if (drawn(word)) {
            EXPECT_TRUE(std::any_of(values.begin(), values.end(), drawn)) << word << " stands over nothing";
        }
    }
    std::string faults;
    for (const std::string& f : readScreen(std::string(c.name) + " result", result))
        faults += "\n  " + f;
    EXPECT_TRUE(faults.empty()) << faults;
}

INSTANTIATE_TEST_SUITE_P(Modes, ModeResults,
    ::testing::Values(ModeResultCase { "event_points", GameData::kEventMode, 104, "dlg_clear_event",
                          { "layout_puzzle_eventpoint/num_set_right_num_3digit_1" } },
        ModeResultCase { "fest", GameData::kFestMode, 103, "dlg_failed_fes", { "num_3digit_fes" } },
        ModeResultCase { "craft", GameData::kCraftMode, 101, "dlg_stage_result_craft",
            { "layout_puzzle_craftpoint/num_set_right_num_3digit_1" } },
        ModeResultCase { "board_game", GameData::kSugorokuMode, 101, "dlg_clear_sugoroku",
            { "layout_puzzle_dice_get/num_set_right_num_3digit_1",
                "layout_puzzle_sugorokupoint_ge_1/num_set_right_num_6digit_1" } },
        ModeResultCase { "trial", GameData::kNormalMode, 106, "dlg_clear", { "num_9digit" }, true }),
    [](const ::testing::TestParamInfo<ModeResultCase>& c) { return std::string(c.param.name); });

// A play started with Score Up: the header's pill says so in letters that read at the default
// window (10 pixels and more, standing out from the pill as plain text from its page), drawn
// inside the pill's own picture, in the running language.
TEST_F(StageRoads, APlayWithScoreUpReadsItsPillInTheHeader)
{
    if (!hasContent())
        GTEST_SKIP() << "no built content";
    launch();
    ASSERT_NE(walkToMap(12000), nullptr);
    // Coins enough for the item, read with the stages cleared.
    ServerPlayerEntity* entity = server().getPlayerDatabase().player.get();
    ASSERT_NE(entity, nullptr);
    entity->coin = 10000;
    entity->freeCoin = 10000;
    ASSERT_TRUE(mapPast(3));
    ASSERT_NE(openStageDialog(4), nullptr);
    ASSERT_TRUE(tapPart("button_item_item_a-1_1", 20)) << "the stage dialog's first item, Score Up";
    ASSERT_NO_FATAL_FAILURE(playFromTheStageDialog());
    ASSERT_TRUE(GameData::getInstance()->isScoreUpItemUsed()) << "the play took Score Up";
    frames.steps(30);
    MainWnd* wnd = playWindow();
    ASSERT_NE(wnd, nullptr);
    std::string faults;
    for (const std::string& f : readScreen("play with Score Up", director->getRunningScene()))
        faults += "\n  " + f;
    EXPECT_TRUE(faults.empty()) << faults;

    anim::CustomSprite* pill = walk::findPart(director->getRunningScene(), "badge_scoreup_1");
    ASSERT_NE(pill, nullptr) << "the header's Score Up pill";
    const fillcheck::Item* word = nullptr;
    for (const fillcheck::Item& item : fillcheck::read(director->getRunningScene()).items)
        if (item.type == fillcheck::Item::Word && item.path.size() >= 15
            && item.path.compare(item.path.size() - 15, 15, "badge_scoreup_1") == 0)
            word = &item;
    ASSERT_NE(word, nullptr) << "the pill's words are read";
    EXPECT_GE(word->capHeight, 20.0f) << "letters " << word->capHeight / 2 << " px tall at the default window";
    // The letters' white against the pill under them: the lightest and the darkest point among
    // the letters, by their relative luminance.
    const testsupport::Frame shown = frame();
    const auto luminance = [](const testsupport::Rgba& c) {
        const auto linear = [](std::uint8_t v) {
            const double s = v / 255.0;
            return s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * linear(c.r) + 0.7152 * linear(c.g) + 0.0722 * linear(c.b);
    };
    double lightest = 0, darkest = 1;
    for (int y = static_cast<int>(word->box.getMinY()); y < static_cast<int>(word->box.getMaxY()); ++y)
        for (int x = static_cast<int>(word->box.getMinX()); x < static_cast<int>(word->box.getMaxX()); ++x) {
            const double l = luminance(shown.at(x, y));
            lightest = std::max(lightest, l);
            darkest = std::min(darkest, l);
        }
    EXPECT_GE((lightest + 0.05) / (darkest + 0.05), 4.5) << "the letters stand too close to the pill's colour";
    const engine::Rect drawn = walk::drawnBox(pill);
    EXPECT_TRUE(drawn.containsPoint(word->box.origin)
        && drawn.containsPoint(engine::Vec2(word->box.getMaxX(), word->box.getMaxY())))
        << "the words inside the pill";
    EXPECT_GT(word->box.size.height, word->capHeight) << "the letters' line stands in the pill";
}

// The dojo's stage dialog opens before the server draws which stage of the level plays: it reads
// as a whole dialog, no word over another, no plain block where a word or picture belongs (the
// item the dojo does not allow included), and no turn mode of a stage it cannot know.
TEST_F(StageRoads, TheDojosStageDialogReads)
{
    if (!hasContent())
        GTEST_SKIP() << "no built content";
    launch();
    ASSERT_NE(walkToMap(12000), nullptr);
    // The dojo's door opens past the last normal stage.
    ASSERT_TRUE(mapPast(19));
    ASSERT_TRUE(tapPart("button_dojo", 10)) << "the dojo's button on the map";
    ASSERT_TRUE(runUntilInRealTime(
        [this] { return walk::findPart(director->getRunningScene(), "button_dojo_stage") != nullptr; }, 1500))
        << "the dojo's hall";
    ASSERT_TRUE(closeWhatOpened()) << "a dialog stays over the hall";
    ASSERT_TRUE(tapPart("button_dojo_stage", 10)) << "the hall's stage button";
    ASSERT_TRUE(runUntil([this] { return top() != nullptr; }, 600)) << "the dojo's stage dialog";
    frames.steps(40);
    BaseDialog* dialog = top();
    std::string faults;
    for (const std::string& f : readScreen("dojo stage dialog", dialog))
        faults += "\n  " + f;
    EXPECT_TRUE(faults.empty()) << faults;
    const fillcheck::Reading reading = fillcheck::read(dialog);
    for (const fillcheck::Item& item : reading.items)
        EXPECT_EQ(item.path.find("ui_turn_dlgimg_"), std::string::npos)
            << item.path << " names a turn mode only the drawn stage knows";

    // The dojo takes no Score Up: its slot is covered, and the cover says so in the white letters
    // of the dialog's words, not as a bare band.
    const fillcheck::Item* cover = nullptr;
    for (const fillcheck::Item& item : reading.items)
        if (item.type == fillcheck::Item::Picture && item.setByCode
            && item.path.find("button_item_item_a-1_1/") != std::string::npos)
            cover = &item;
    ASSERT_NE(cover, nullptr) << "the first item's cover";
    const testsupport::Frame drawn = frame();
    int ink = 0;
    int total = 0;
    for (int y = static_cast<int>(cover->box.getMinY()); y < static_cast<int>(cover->box.getMaxY()); ++y)
        for (int x = static_cast<int>(cover->box.getMinX()); x < static_cast<int>(cover->box.getMaxX()); ++x) {
            const testsupport::Rgba c = drawn.at(x, y);
            ink += c.r >= 235 && c.g >= 235 && c.b >= 235 ? 1 : 0;
            ++total;
        }
    EXPECT_GT(total, 0);
    EXPECT_GE(ink * 50, total) << "the cover over Score Up shows no words: " << ink << " of " << total
                               << " pixels white";
}

} // namespace
