// The decisions of the stage dialogs: play-tap checks, answers, resources, buttons, rewards.
#include "game/puzzle/screen/StagePlayFlow.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

using stageflow::PlayCheck;
using stageflow::PlayCheckInput;

// Event ends and maintenance starts in the table are offsets from this value in milliseconds, so
// kFlowNow - 1 reads as one millisecond before the tap.
constexpr int64_t kFlowNow = 1'700'000'000'000;

// Builds a tap that passes every check, which the first table entry proves by changing nothing.
// Fields not set here keep the defaults of PlayCheckInput, so a new default there can shift many
// cases at once.
PlayCheckInput ready()
{
    PlayCheckInput in;
    in.serverTime = kFlowNow;
    // The coin and ruby balances differ on purpose of the checks: 51 pending rubies must fail
    // against 50 rubies, and would pass if they were compared with the 100 coins by mistake.
    in.coin = 100;
    in.ruby = 50;
    in.clovers = 5;
    return in;
}

// name, change to a ready tap, expected check
struct TapCase {
    // Also becomes the test's name once cleaned up, so two entries must still differ after
    // punctuation and spaces turn into underscores; gtest rejects duplicate names.
    const char* name;
    // A plain function pointer, so the lambdas in the table must not capture anything.
    void (*change)(PlayCheckInput&);
    PlayCheck expected;
};

// gtest finds this by argument-dependent lookup, so it has to stay in the namespace of TapCase.
// Without it a failing case would be printed as raw bytes.
void PrintTo(const TapCase& c, std::ostream* out)
{
    *out << c.name;
}

// Entries that break two conditions at once pin the order of the checks, while pairs one unit
// apart pin the exact limits. A new check in checkPlayTap needs both kinds.
const TapCase kTapCases[] = {
    { "ready", [](PlayCheckInput&) {}, PlayCheck::StartPlay },
    { "inactive wins over everything",
        [](PlayCheckInput& in) {
            // Nine pending coins against a balance of 0 would give CoinLack on an active dialog,
            // so Inactive here shows that this check runs before the coin check.
            in.active = false;
            in.coin = 0;
            in.pendingCoin = 9;
        },
        PlayCheck::Inactive },
    { "exact pending coins pass",
        [](PlayCheckInput& in) {
            // Pending amounts equal to the balances, 100 of 100 coins and 50 of 50 rubies, are
            // still covered; the shortage starts at one more.
            in.pendingCoin = 100;
            in.pendingRuby = 50;
        },
        PlayCheck::StartPlay },
    { "one coin short", [](PlayCheckInput& in) { in.pendingCoin = 101; }, PlayCheck::CoinLack },
    { "coins before rubies",
        [](PlayCheckInput& in) {
            // Both balances are short by one, and only the first shortage is reported.
            in.pendingCoin = 101;
            in.pendingRuby = 51;
        },
        PlayCheck::CoinLack },
    { "one ruby short", [](PlayCheckInput& in) { in.pendingRuby = 51; }, PlayCheck::RubyLack },
    { "event ending exactly now",
        [](PlayCheckInput& in) {
            in.hasEvent = true;
            // An end date equal to the server time still counts as running; the next case moves it
            // back by 1 ms and the event is over.
            in.eventEndDate = kFlowNow;
        },
        PlayCheck::StartPlay },
    { "event ended a millisecond ago",
        [](PlayCheckInput& in) {
            in.hasEvent = true;
            in.eventEndDate = kFlowNow - 1;
        },
        PlayCheck::EventEnded },
    { "dinner without tickets",
        [](PlayCheckInput& in) {
            in.dinnerDialog = true;
            // The clovers stay at 5, so they cannot stand in for a missing dinner ticket.
            in.dinnerTickets = 0;
        },
        PlayCheck::NoDinnerTicket },
    { "dinner with unlimited tickets",
        [](PlayCheckInput& in) {
            in.dinnerDialog = true;
            in.dinnerTicketUnlimited = true;
            // The unlimited flag alone lets the tap through; with clovers at 0 as well, the pass
            // cannot come from them.
            in.clovers = 0;
        },
        PlayCheck::StartPlay },
    { "dinner never checks clovers",
        [](PlayCheckInput& in) {
            in.dinnerDialog = true;
            // One ticket is the smallest count that passes.
            in.dinnerTickets = 1;
            in.clovers = 0;
        },
        PlayCheck::StartPlay },
    { "no clovers",
        [](PlayCheckInput& in) {
            in.clovers = 0;
            // Tickets are at 0 too, yet the answer is NoClover: outside the dinner dialog the
            // ticket count plays no part.
            in.dinnerTickets = 0;
        },
        PlayCheck::NoClover },
    { "board-game stop stage without clovers",
        [](PlayCheckInput& in) {
            in.clovers = 0;
            // This flag waives the clover that the previous case found missing.
            in.boardGameStopStage = true;
        },
        PlayCheck::StartPlay },
    { "maintenance in 180000 ms", [](PlayCheckInput& in) { in.maintenanceStart = kFlowNow + 180000; },
        PlayCheck::MaintenanceSoon },
    { "maintenance in 180001 ms", [](PlayCheckInput& in) { in.maintenanceStart = kFlowNow + 180001; },
        PlayCheck::StartPlay },
    { "maintenance already started", [](PlayCheckInput& in) { in.maintenanceStart = kFlowNow; }, PlayCheck::StartPlay },
    { "no maintenance planned", [](PlayCheckInput& in) { in.maintenanceStart = 0; }, PlayCheck::StartPlay },
    { "retry sends the left play's result", [](PlayCheckInput& in) { in.retry = true; }, PlayCheck::SendRetryResult },
    { "retry after its result went plays at once",
        [](PlayCheckInput& in) {
            in.retry = true;
            // With the result marked as sent, the retry flag no longer diverts the tap. A caller
            // that never set this mark would get SendRetryResult on each further tap.
            in.retryResultSent = true;
        },
        PlayCheck::StartPlay },
    { "retry with maintenance soon sends nothing",
        [](PlayCheckInput& in) {
            in.retry = true;
            // Maintenance counts as soon from 1 to 180000 ms ahead: the cases above accept 180001
            // ms and a start equal to now. It outranks the retry, so no result is sent for a play
            // that cannot begin.
            in.maintenanceStart = kFlowNow + 1;
        },
        PlayCheck::MaintenanceSoon },
};

// Needs no state of its own, because each case builds its whole input from ready().
class PlayTapTest : public testing::TestWithParam<TapCase> { };

TEST_P(PlayTapTest, FirstCheckThatHoldsEndsTheTap)
{
    // A fresh input per case keeps one entry's changes from reaching the next.
    PlayCheckInput in = ready();
    GetParam().change(in);
    EXPECT_EQ(stageflow::checkPlayTap(in), GetParam().expected);
}

// The last argument turns each entry's text into a test name. Adding a row to the table is enough
// to get a new test.
INSTANTIATE_TEST_SUITE_P(
    Cases, PlayTapTest, testing::ValuesIn(kTapCases), [](const testing::TestParamInfo<TapCase>& param) {
        // gtest accepts only letters, digits and underscores here, so "board-game stop stage
        // without clovers" becomes "board_game_stop_stage_without_clovers". The cast to unsigned
        // char matters because isalnum is undefined for negative values.
        std::string name = param.param.name;
        for (char& c : name)
            if (!std::isalnum(static_cast<unsigned char>(c)))
                c = '_';
        return name;
    });

// A plain TEST may share the fixture's name, since the parameterized cases are registered under
// Cases/PlayTapTest.
TEST(PlayTapTest, MaintenanceFarAwayDoesNotOverflow)
{
    // The first argument is the maintenance start and the second the current time. The distance
    // here does not fit into int64_t, so it must not be computed by a signed subtraction.
    EXPECT_FALSE(stageflow::isMaintenanceSoon(INT64_MAX, INT64_MIN + 1));
    // A start far in the past. Wrapped to 64 bits, INT64_MIN - INT64_MAX is 1, which would fall
    // inside the window and look like maintenance in 1 ms.
    EXPECT_FALSE(stageflow::isMaintenanceSoon(INT64_MIN, INT64_MAX));
    // The start is 1 ms away, but adding 180000 to the current time would overflow, so that form
    // of the comparison fails as well.
    EXPECT_TRUE(stageflow::isMaintenanceSoon(INT64_MAX, INT64_MAX - 1));
}

TEST(StagePlayAnswerTest, ActionsByStatusCodeAndRepeat)
{
    using stageflow::AnswerAction;
    // status, code, maintenance read, expected
    struct Row {
        int status;
        int code;
        // False stands for the repeated request. It silences status 2 only: a result code such as
        // 10902 still ends in EventEnded on the repeat.
        bool read;
        AnswerAction expected;
    };
    // Statuses 1 and 3 give Inform, and the row with 3 and 10902 shows that this comes before the
    // result code. Codes 10015 and 10030 continue to PurchaseCheck just like 0.
    const Row rows[] = {
        { 0, 0, true, AnswerAction::PurchaseCheck },
        { 2, 0, true, AnswerAction::AskForcePlay },
        { 2, 0, false, AnswerAction::PurchaseCheck }, // the repeat is not asked again
        { 1, 0, true, AnswerAction::Inform },
        { 3, 10902, true, AnswerAction::Inform },
        { 0, 10902, true, AnswerAction::EventEnded },
        { 0, 17001, true, AnswerAction::EventEnded },
        { 2, 10902, false, AnswerAction::EventEnded },
        { 0, 10015, true, AnswerAction::PurchaseCheck },
        { 0, 10030, true, AnswerAction::PurchaseCheck },
    };
    // The answer is created inside the loop so that no field survives from the row before.
    for (const Row& row : rows) {
        stageflow::StagePlayAnswer answer;
        answer.maintenanceStatus = row.status;
        answer.resultCode = row.code;
        EXPECT_EQ(stageflow::decideAnswer(true, answer, row.read), row.expected)
            << "status " << row.status << " code " << row.code << " read " << row.read;
    }
    EXPECT_EQ(stageflow::decideAnswer(false, {}, true), AnswerAction::NoAnswer);
    stageflow::StagePlayAnswer none;
    // A null answer has to be reported through the return value rather than read.
    EXPECT_FALSE(stageflow::readStagePlayAnswer(nullptr, none));
    EXPECT_EQ(stageflow::successCloseFrames(true), 54);
    EXPECT_EQ(stageflow::successCloseFrames(false), 28);
}

TEST(StagePlayAnswerTest, RetryResultHandler)
{
    using stageflow::RetryAction;
    // Code 99999 stands for any code without a branch of its own: it starts the play like 0, so a
    // new blocking code needs an explicit entry in decideRetryAnswer.
    const std::pair<int, RetryAction> rows[] = {
        { 0, RetryAction::StartPlay },
        { 12002, RetryAction::FestTermEnd },
        { 12003, RetryAction::FestTermEnd },
        { 12004, RetryAction::FestBan },
        { 10902, RetryAction::EventEnded },
        { 17001, RetryAction::EventEnded },
        { 99999, RetryAction::StartPlay },
    };
    for (const auto& [code, expected] : rows)
        EXPECT_EQ(stageflow::decideRetryAnswer(true, code), expected) << code;
    EXPECT_EQ(stageflow::decideRetryAnswer(false, 0), RetryAction::NoAnswer);
}

TEST(StageInfoResourcesTest, NamesByDinnerCampaignBossAndSecondForm)
{
    // dinner, campaign, boss, extended -> project, animation, layout, content part
    struct Row {
        // Filled by position in the rows below, so reordering the members of StageLook would
        // silently change what each row means.
        stageflow::StageLook look;
        const char* project;
        const char* animation;
        const char* layout;
        const char* content;
        // The other form of the same animation, hidden by the dialog.
        const char* sibling = "";
    };
    // Layout and content part do not vary in step, so neither can be derived from the other: the
    // extended campaign boss uses layout dlg_prepare_boss_2 with content
    // dlg_prepare_clearcp_boss_2. Only boss rows have a sibling, and extended swaps it with the
    // content part.
    const Row rows[] = {
        { { false, false, false, false }, "ui/ui_menu_stage_01_normal.abp", "anm_dlg_prepare", "dlg_prepare_normal",
            "dlg_prepare_normal" },
        { { false, false, true, false }, "ui/ui_menu_stage_01_normal.abp", "anm_dlg_prepare_boss", "dlg_prepare_boss",
            "dlg_stage_prepare_boss", "dlg_stage_prepare_boss_2" },
        { { false, false, true, true }, "ui/ui_menu_stage_01_normal.abp", "anm_dlg_prepare_boss", "dlg_prepare_boss_2",
            "dlg_stage_prepare_boss_2", "dlg_stage_prepare_boss" },
        { { false, true, false, false }, "ui/ui_menu_stage_01_normal.abp", "anm_dlg_prepare_clearcp",
            "dlg_prepare_clearcp_1", "dlg_prepare_clearcp_1" },
        { { false, true, true, true }, "ui/ui_menu_stage_01_normal.abp", "anm_dlg_prepare_boss_clearcp",
            "dlg_prepare_boss_2", "dlg_prepare_clearcp_boss_2", "dlg_prepare_clearcp_boss" },
        { { true, false, false, false }, "ui/ui_menu_stage_05_dinner.abp", "anm_dlg_prepare_dinner",
            "dlg_prepare_dinner", "dlg_prepare_dinner" },
        { { true, false, true, false }, "ui/ui_menu_stage_05_dinner.abp", "anm_dlg_prepare_boss_dinner",
            "dlg_prepare_boss", "dlg_prepare_boss_dinner", "dlg_prepare_boss_dinner_2" },
    };
    for (const Row& row : rows) {
        const stageflow::StageResources r = stageflow::stageInfoResources(row.look);
        SCOPED_TRACE(row.content);
        EXPECT_EQ(r.projectFile, row.project);
        EXPECT_EQ(r.animation, row.animation);
        EXPECT_EQ(r.layout, row.layout);
        EXPECT_EQ(r.contentPart, row.content);
        EXPECT_EQ(r.siblingPart, row.sibling);
    }
}

// Turns a mode word into the flags of ResultLook. An unknown word, "normal" among them, sets no
// mode flag, so a misspelled mode would quietly test the normal dialog.
stageflow::ResultLook look(const char* mode, bool cleared, bool hard = false)
{
    stageflow::ResultLook l;
    const std::string m = mode;
    l.trial = m == "trial";
    l.fest = m == "fest";
    l.dojo = m == "dojo";
    l.craft = m == "craft";
    l.dinner = m == "dinner";
    // "bonus" sets this flag together with bonusStage, whereas "sugoroku" sets this one alone; the
    // tables must therefore look at bonusStage before they settle for the general form.
    l.sugoroku = m == "sugoroku" || m == "bonus";
    l.bonusStage = m == "bonus";
    l.eventPoint = m == "eventpoint";
    l.cleared = cleared;
    l.hardMode = hard;
    return l;
}

TEST(ResultDialogTablesTest, ResourcesPerModeAndOutcome)
{
    // mode, cleared, pack, animation, layout, result part
    struct Row {
        const char* mode;
        bool cleared;
        const char* pack;
        const char* animation;
        const char* layout;
        const char* part;
    };
    const Row rows[] = {
        { "normal", true, "ui_menu_stage_01_normal", "anm_dlg_result", "dlg_result_clear", "dlg_clear" },
        { "normal", false, "ui_menu_stage_01_normal", "anm_dlg_result", "dlg_result_failed", "dlg_failed" },
        { "trial", true, "ui_menu_stage_01_normal", "anm_dlg_result_trial", "dlg_result_clear_trial", "dlg_clear" },
        { "fest", false, "ui_menu_stage_02_fes", "anm_dlg_result_fes", "dlg_result_failed", "dlg_failed_fes" },
        { "dojo", true, "ui_menu_stage_03_dojo", "anm_dlg_result_dojo", "dlg_result_clear_dojo", "dlg_clear" },
        { "craft", false, "ui_menu_stage_04_craft", "anm_dlg_result_craft", "dlg_result_craft_failed",
            "dlg_stage_result_craft_1" },
        { "dinner", false, "ui_menu_stage_05_dinner", "anm_dlg_result_dinner", "dlg_result_dinner_failed",
            "dlg_faileddinner" },
        { "sugoroku", false, "ui_menu_stage_06_sugoroku", "anm_dlg_result_sugoroku", "dlg_result_sugoroku_failed",
            "dlg_falied_sugoroku" },
        { "bonus", false, "ui_menu_stage_06_sugoroku", "anm_dlg_result_sugoroku_bonus", "dlg_result_sugoroku_failed",
            "dlg_stage_result_sugoroku_bonu_1" },
        { "eventpoint", true, "ui_menu_stage_01_normal", "anm_dlg_result_event", "dlg_result_clear",
            "dlg_clear_event" },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.mode) + (row.cleared ? " cleared" : " failed"));
        const stageflow::StageResources r = stageflow::resultResources(look(row.mode, row.cleared));
        EXPECT_EQ(r.pack, row.pack);
        // The project path is the pack name between "ui/" and ".abp", so the table needs to list
        // the pack only.
        EXPECT_EQ(r.projectFile, std::string("ui/") + row.pack + ".abp");
        EXPECT_EQ(r.animation, row.animation);
        EXPECT_EQ(r.layout, row.layout);
        EXPECT_EQ(r.contentPart, row.part);
    }
    // The failed codes are not one unbroken range: 103 and 111 belong to them, but 110 between
    // them does not.
    EXPECT_TRUE(stageflow::isFailedCode(103));
    EXPECT_TRUE(stageflow::isFailedCode(111));
    EXPECT_FALSE(stageflow::isFailedCode(110));
    EXPECT_FALSE(stageflow::isFailedCode(0));
}

// Flattens the buttons in their given order, so the comparison covers order as well as content.
// Each entry ends with a space, which is why the expected texts do too.
std::string describe(const std::vector<stageflow::ResultButton>& buttons)
{
    std::string out;
    for (const auto& b : buttons)
        out += (b.parentPart.empty() ? "" : b.parentPart + "/") + b.buttonPart + "=" + std::to_string(b.result) + " ";
    return out;
}

TEST(ResultDialogTablesTest, ButtonsPerModeAndOutcome)
{
    // Hard mode swaps the retry button only after a failure; a cleared hard stage keeps
    // result_retry. Codes belong to the mode, not to the button: result_next gives 101 normally
    // but 103 in trial, and result_retry gives 101 on a bonus stage. The close button inside the
    // result part comes last and gives 103.
    const std::tuple<stageflow::ResultLook, const char*> rows[] = {
        { look("normal", true), "result_retry=102 result_next=101 dlg_clear/button_common_close_1=103 " },
        { look("normal", false), "result_retry=102 dlg_failed/button_common_close_1=103 " },
        { look("normal", false, true), "hardmode_result_retry=102 dlg_failed/button_common_close_1=103 " },
        { look("normal", true, true), "result_retry=102 result_next=101 dlg_clear/button_common_close_1=103 " },
        { look("dinner", false, true), "hardmode_result_retry=102 dlg_faileddinner/button_common_close_1=103 " },
        { look("trial", true), "result_retry=102 result_next=103 dlg_clear/button_common_close_1=103 " },
        { look("fest", true), "result_retry=102 fes_result_close=103 dlg_clear_fes/button_common_close_1=103 " },
        { look("dojo", true), "button_close=103 dlg_clear/button_common_close_1=103 " },
        { look("dojo", false), "result_retry=102 dlg_failed/button_common_close_1=103 " },
        { look("craft", true), "button_common_close2_1=103 dlg_stage_result_craft/button_common_close_1=103 " },
        { look("bonus", true),
            "button_stage_close_1=103 result_retry=101 dlg_clear_sugoroku_bonus/button_common_close_1=103 " },
        { look("sugoroku", false),
            "button_stage_close=103 result_next=101 dlg_falied_sugoroku/button_common_close_1=103 " },
    };
    for (const auto& [l, expected] : rows)
        EXPECT_EQ(describe(stageflow::resultButtons(l)), expected);
}

TEST(ResultDialogTablesTest, RewardNumbers)
{
    std::string drawn;
    // With the flag false, 1500 of id 511 is cut to 999 to fit three digits. Id 42 is the unknown
    // one, and 7002 and 7005 compete for the special die instead of adding numbers.
    const stageflow::RewardDisplay d = stageflow::rewardDisplay(
        { { 511, 1500 }, { 7000, 2 }, { 7002, 1 }, { 7005, 0 }, { 7010, 30 }, { 42, 9 } }, false);
    for (const auto& n : d.numbers)
        drawn += (n.parentPart.empty() ? "" : n.parentPart + "/") + n.part + "=" + std::to_string(n.amount) + " ";
    // Clover shows 0 when missing; coins are capped; unknown ids draw nothing.
    EXPECT_EQ(drawn,
        "num_3digit_2=0 num_3digit=999 layout_puzzle_dice_get/num_set_right_num_3digit_1=2 "
        "layout_puzzle_sugorokupoint_ge_1/num_set_right_num_6digit_1=30 ");
    // The highest special die decides, even with amount 0.
    EXPECT_EQ(d.specialDieId, 7005);
    EXPECT_EQ(d.specialDieAmount, 0);

    // With the flag true the same 1500 goes to a four-digit part and is shown uncut.
    const stageflow::RewardDisplay bonus = stageflow::rewardDisplay({ { 101, 3 }, { 511, 1500 } }, true);
    // Stops the test here on a wrong size, since the lines below index both entries.
    ASSERT_EQ(bonus.numbers.size(), 2u);
    EXPECT_EQ(bonus.numbers[0].amount, 3);
    EXPECT_EQ(bonus.numbers[1].part, "num_set_right_num_4digit_1");
    EXPECT_EQ(bonus.numbers[1].amount, 1500);
}

TEST(ResultDialogTablesTest, WorldRankBounds)
{
    // Ranks are shown from 1 up to seven digits; 10'000'000 is the first one too long.
    EXPECT_TRUE(stageflow::isWorldRankShown(1));
    EXPECT_TRUE(stageflow::isWorldRankShown(9'999'999));
    EXPECT_FALSE(stageflow::isWorldRankShown(10'000'000));
    EXPECT_FALSE(stageflow::isWorldRankShown(-1));
}

} // namespace
