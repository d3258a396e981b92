// The stage dialog's plain decisions: the pre-game item lists and the price reservations of
// their taps, the campaign's item rule, the caption cells, the free-item count-down text, the
// mode forms' resources and the ticket rules.
#include "game/api/GameData.h"
#include "game/master/StageMast.h"
#include "game/puzzle/screen/PreGameItemSelection.h"
#include "game/puzzle/screen/StagePlayFlow.h"
#include "game/puzzle/screen/StageSmallDialogs.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>
#include <vector>

namespace {

// Gives each test a selection with four item ids and every slot allowed, so that it changes just
// what it is about. Chosen units, free uses and second-unit marks keep their defaults; simulate()
// relies on nothing being chosen yet, since its first tap has to take the first unit.
PreGameItemSelection allItems()
{
    PreGameItemSelection s;
    s.itemIds = { 301, 302, 303, 304 };
    s.setAllowed(true, true, true, true);
    return s;
}

// Writes the selection's fields directly instead of tapping, so the two list builders are checked
// apart from the tap logic. A slot's id is repeated once per chosen unit: counts { 2, 0, 0, 1 }
// give 301, 301, 304.
TEST(PreGameItemSelectionTest, ListsFollowCountsSwitchesAndTheServerClock)
{
    struct Case {
        const char* name;
        std::array<int32_t, 4> ids;
        std::array<bool, 4> allowed;
        std::array<int, 4> selected;
        std::array<int, 4> free;
        // Only the free list depends on this. Without a known server time it stays empty, even
        // with a free use in every slot, while the bought items are still listed.
        bool serverTime;
        std::vector<int32_t> use;
        std::vector<int32_t> freeList;
    };
    // Both lists skip a slot that is not allowed or has id 0, whatever its counts say. In the last
    // row slots 2 and 3 hold chosen units and slot 2 a free use, yet only 301 comes out.
    const Case cases[] = {
        { "counts in slot order", { 301, 302, 303, 304 }, { true, true, true, true }, { 2, 0, 0, 1 }, { 0, 1, 0, 0 },
            true, { 301, 301, 304 }, { 302 } },
        { "a switched-off slot adds nothing", { 301, 302, 303, 304 }, { true, false, true, true }, { 1, 2, 0, 0 },
            { 0, 1, 0, 0 }, true, { 301 }, {} },
        { "no server time: no free items", { 301, 302, 303, 304 }, { true, true, true, true }, { 0, 1, 0, 0 },
            { 1, 1, 1, 1 }, false, { 302 }, {} },
        { "a tutorial id in its slot", { 301, 312, 303, 304 }, { true, true, true, true }, { 0, 1, 0, 0 },
            { 0, 0, 0, 0 }, true, { 312 }, {} },
        // Fewer than four items in the table: the missing slot is never used.
        { "a slot without an item", { 301, 302, 0, 0 }, { true, true, true, true }, { 1, 0, 1, 2 }, { 0, 0, 1, 0 },
            true, { 301 }, {} },
    };
    for (const Case& c : cases) {
        PreGameItemSelection s;
        s.itemIds = c.ids;
        s.allowed = c.allowed;
        s.selected = c.selected;
        s.freeCount = c.free;
        EXPECT_EQ(s.getUseItemList(), c.use) << c.name;
        EXPECT_EQ(s.getFreeItemList(c.serverTime), c.freeList) << c.name;
    }
}

// A stage row's item switches become the allowed flags of the slots, with 0 meaning forbidden. The
// score-up switch belongs to slot 0, so it is the one slot that is refused here.
TEST(PreGameItemSelectionTest, StageSwitchesAllowTheirSlots)
{
    PreGameItemSelection s = allItems();
    StageMast row;
    row.itemScoreup = 0;
    row.itemRainbow = 1;
    row.itemDrumset = 1;
    row.itemMovesup = 1;
    s.setAllowedFromStage(&row);
    EXPECT_FALSE(s.isAllowed(0));
    EXPECT_TRUE(s.isAllowed(1) && s.isAllowed(2) && s.isAllowed(3));
    // No stage row forbids all four slots. The call comes after a row that allowed three of them,
    // so it also shows that the earlier flags are overwritten and not merely left alone.
    s.setAllowedFromStage(nullptr);
    for (size_t i = 0; i < 4; ++i)
        EXPECT_FALSE(s.isAllowed(i));
    // Slot numbers past the last one are answered quietly: not allowed, no change from a
    // first-face tap, and an empty step list from a second-face tap. A caller may therefore pass
    // an index without checking it first.
    EXPECT_FALSE(s.isAllowed(7)) << "an index past the four";
    EXPECT_FALSE(s.tapFirstFace(7));
    EXPECT_TRUE(s.tapSecondFace(9).empty());
}

// Runs taps through the refreshes as the dialog does and counts the reserved prices and the
// owned badge.
struct Simulated {
    // Net number of prices held after all taps. It is a sum of signed steps, so giving a unit back
    // lowers it again, and a count that does not return to 0 after a release means that a price
    // was left behind.
    int reserved = 0;
    int badge = 0;
};
// Each character of taps is one touch on slot 0: '1' is the first face, and any other character
// the second. After every change the faces are worked out anew and the price step is added, which
// makes the result depend on the order of the taps and not only on the final count.
Simulated simulate(const std::string& taps, bool secondUnit, int owned)
{
    PreGameItemSelection s = allItems();
    s.secondUnit[0] = secondUnit;
    Simulated out;
    const auto refresh = [&] {
        // The faces are taken from the selection as it is now, so refresh has to run after the new
        // state is written. Run before it, the price step would belong to the previous selection.
        const stageflow::ItemFaces faces = stageflow::itemFaces(s.selected[0], secondUnit, s.secondUnitReady[0]);
        out.reserved += stageflow::priceStep(faces.reserve, s.selected[0], owned, false);
    };
    for (const char tap : taps) {
        if (tap == '1') {
            // A tap that reports no change must not refresh, because each refresh adds another
            // price step to the total.
            if (s.tapFirstFace(0))
                refresh();
        } else {
            // One second-face tap can return several steps. Each is stored and refreshed by
            // itself, since a refresh books one price step: releasing two unowned units has to
            // take two prices off the total, which a single refresh at the last step would not do.
            for (const PreGameItemSelection::Step& step : s.tapSecondFace(0)) {
                s.selected[0] = step.selected;
                s.secondUnitReady[0] = step.secondUnitReady;
                refresh();
            }
        }
    }
    // The badge is read once at the end, from the units still chosen: it is what remains of the
    // owned items, and not less than 0. Two owned and one chosen show 1; one owned and two chosen
    // show 0.
    out.badge = stageflow::ownedBadgeNumber(owned, s.selected[0], false);
    return out;
}

// Owned items are used up first, and only the units above them hold a price. For "12" with one
// owned, the first unit is covered and the second holds one price, so reserved is 1 and the badge
// 0. A further second-face tap releases both, giving reserved 0 and badge 1.
TEST(PreGameItemSelectionTest, EveryUnitBeyondTheOwnedCountHoldsOnePrice)
{
    struct Case {
        const char* taps; // 1 first face, 2 second face
        bool secondUnit;
        int owned;
        int reserved;
        int badge;
    };
    const Case cases[] = {
        { "1", false, 0, 1, 0 },
        { "11", false, 0, 0, 0 },
        { "1", false, 1, 0, 0 },
        { "11", false, 1, 0, 1 },
        { "12", true, 0, 2, 0 },
        // The second face's release gives both units back.
        { "122", true, 0, 0, 0 },
        { "1", true, 2, 0, 1 },
        { "12", true, 2, 0, 0 },
        { "12", true, 1, 1, 0 },
        { "122", true, 1, 0, 1 },
        { "12212", true, 0, 2, 0 },
    };
    for (const Case& c : cases) {
        const Simulated s = simulate(c.taps, c.secondUnit, c.owned);
        EXPECT_EQ(s.reserved, c.reserved) << c.taps << " owned " << c.owned;
        EXPECT_EQ(s.badge, c.badge) << c.taps << " owned " << c.owned;
    }
    EXPECT_EQ(stageflow::ownedBadgeNumber(0, 0, true), 1) << "the tutorial counts one more";
    EXPECT_EQ(stageflow::priceStep(true, 2, 0, true), 0) << "the tutorial reserves nothing";
}

// The rule tightens with the campaign count: below 2 nothing is forbidden, from 2 the drum set,
// and from 5 the rainbow item as well.
TEST(PreGameItemSelectionTest, CampaignCountForbidsItemsAndCaptionCells)
{
    struct Case {
        int32_t point;
        // Matters for a count of -1: with it both items are forbidden, without it neither. The
        // dialog passes through both states when its campaign explanation ends, so the same count
        // has to give two answers.
        bool afterTutorial;
        bool rainbow;
        bool drum;
    };
    const Case cases[] = { { 0, false, false, false }, { 1, false, false, false }, { 2, false, false, true },
        { 4, false, false, true }, { 5, false, true, true }, { 9, true, true, true }, { -1, true, true, true },
        { -1, false, false, false } };
    for (const Case& c : cases) {
        const stageflow::CampaignItemRule rule = stageflow::campaignItemRule(c.point, c.afterTutorial);
        EXPECT_EQ(rule.forbidRainbow, c.rainbow) << c.point;
        EXPECT_EQ(rule.forbidDrumSet, c.drum) << c.point;
    }
    // In the caption cell the first number is the slot plus one and the second the units, bought
    // and free together: slot 0 with 1 + 1 gives a-1-2. With no unit the second number is still 1,
    // and an index past the four slots gives the general "select" cell.
    EXPECT_EQ(stageflow::itemCaptionCell(0, 1, 1), "ui_txt_item_a-1-2") << "a free unit and one on top";
    EXPECT_EQ(stageflow::itemCaptionCell(3, 0, 0), "ui_txt_item_a-4-1");
    EXPECT_EQ(stageflow::itemCaptionCell(4, 2, 0), "ui_txt_item_select");
}

// The count-down has no day part, so a whole day goes into the hours. Here left is 93,784 seconds,
// which is 24 + 2 hours, 3 minutes and 4 seconds, and the text reads 26:03:04.
TEST(FreeItemTimeTest, HoursCountTheDaysAndEndedItemsShowZero)
{
    const int64_t now = 1'700'000'000'000;
    const int64_t left = ((24 + 2) * 3600 + 3 * 60 + 4) * 1000LL;
    EXPECT_EQ(stageflow::freeItemTimeText(now + left, now), "26:03:04");
    // Part seconds are cut off and not rounded up: 999 ms already shows zero. The hour has no
    // leading zero here, unlike the companion boost's text, which writes 05:06:07.
    EXPECT_EQ(stageflow::freeItemTimeText(now + 999, now), "0:00:00");
    EXPECT_EQ(stageflow::freeItemTimeText(now - 5000, now), "0:00:00");
    // Answers far apart neither overflow nor go negative.
    EXPECT_EQ(stageflow::freeItemTimeText(LLONG_MIN, LLONG_MAX), "0:00:00");
    // The true difference of these two values does not fit in 64 bits, and signed overflow is
    // undefined in C++. Only some text is required, because no exact count could be right.
    EXPECT_FALSE(stageflow::freeItemTimeText(LLONG_MAX, LLONG_MIN).empty());
}

// Follows one choice from the form and the stage's look to the project file, its animation and the
// part that is shown. An exact match on every name matters because a wrong part name would only be
// noticed on screen.
TEST(StageVariantResourcesTest, EachFormHasItsProjectAndContent)
{
    using stageflow::StageVariant;
    struct Case {
        StageVariant variant;
        bool dinner;
        bool boss;
        bool stopStage;
        int32_t stageValue;
        const char* project;
        const char* animation;
        const char* content;
        // Names the second content part of an animation that holds two of them. The empty default
        // stands for a form with a single content, which is what most of the rows have.
        const char* sibling = "";
    };
    // The form is decided before the stage's look. A boss stage changes the plain form, but not
    // the trial or the festival; dinner moves the trial to another project while its animation and
    // content stay. In the two sugoroku bonus rows, content and sibling change places.
    const Case cases[] = {
        { StageVariant::Plain, false, true, false, 0, "ui/ui_menu_stage_01_normal.abp", "anm_dlg_prepare_boss",
            "dlg_stage_prepare_boss", "dlg_stage_prepare_boss_2" },
        { StageVariant::Trial, false, true, false, 0, "ui/ui_menu_stage_01_normal.abp", "anm_dlg_prepare_trial",
            "dlg_prepare_trial" },
        { StageVariant::Trial, true, false, false, 0, "ui/ui_menu_stage_05_dinner.abp", "anm_dlg_prepare_trial",
            "dlg_prepare_trial" },
        // The festival form keeps its own look on a boss stage.
        { StageVariant::Fest, false, true, false, 0, "ui/ui_menu_stage_02_fes.abp", "anm_dlg_prepare_fes",
            "dlg_prepare_fes" },
        { StageVariant::Dojo, false, false, false, 0, "ui/ui_menu_stage_03_dojo.abp", "anm_dlg_prepare_dojo",
            "dlg_prepare_dojo" },
        { StageVariant::Craft, false, false, false, 0, "ui/ui_menu_stage_04_craft.abp", "anm_dlg_prepare_craft",
            "dlg_prepare_craft" },
        { StageVariant::Sugoroku, false, false, false, 3, "ui/ui_menu_stage_06_sugoroku.abp",
            "anm_dlg_prepare_sugoroku", "dlg_prepare_sugoroku_normal" },
        { StageVariant::Sugoroku, false, false, true, 0, "ui/ui_menu_stage_06_sugoroku.abp",
            "anm_dlg_prepare_sugoroku_bonus", "dlg_prepare_sugoroku_bonus_1", "dlg_prepare_sugoroku_bonus_2" },
        { StageVariant::Sugoroku, false, true, true, 3, "ui/ui_menu_stage_06_sugoroku.abp",
            "anm_dlg_prepare_sugoroku_bonus", "dlg_prepare_sugoroku_bonus_2", "dlg_prepare_sugoroku_bonus_1" },
    };
    for (const Case& c : cases) {
        stageflow::StageLook look;
        look.dinner = c.dinner;
        look.boss = c.boss;
        const stageflow::StageResources r = stageflow::variantResources(c.variant, look, { c.stopStage, c.stageValue });
        EXPECT_EQ(r.projectFile, c.project) << c.content;
        EXPECT_EQ(r.animation, c.animation) << c.content;
        EXPECT_EQ(r.contentPart, c.content);
        EXPECT_EQ(r.siblingPart, c.sibling) << c.content;
        // The pack is the project's file name without folder and extension. Cutting the three
        // characters of "ui/" from ui/ui_menu_stage_02_fes.abp leaves ui_menu_stage_02_fes.abp, so
        // pack and file cannot drift apart when a form is added.
        EXPECT_EQ(r.pack + ".abp", r.projectFile.substr(3)) << c.content;
    }
}

// The skip ticket is offered in normal mode alone; the clear ticket in the event mode too.
TEST(TicketRulesTest, OfferedButtonsAndAnswers)
{
    EXPECT_TRUE(stageflow::isSkipTicketOffered(GameData::kNormalMode, 1, false));
    EXPECT_FALSE(stageflow::isSkipTicketOffered(GameData::kNormalMode, 0, false));
    EXPECT_FALSE(stageflow::isSkipTicketOffered(GameData::kNormalMode, 1, true));
    for (const int32_t mode :
        { GameData::kEventMode, GameData::kFestMode, GameData::kDinnerMode, GameData::kSugorokuMode })
        EXPECT_FALSE(stageflow::isSkipTicketOffered(mode, 1, false)) << mode;

    struct Case {
        stageflow::ClearTicketInput in;
        bool offered;
    };
    // The first row is offered, and each refused row differs from it in a single field. A failure
    // therefore points at the one condition that was lost; keep this when adding rows.
    const Case cases[] = {
        { { false, GameData::kNormalMode, false, true, true }, true },
        { { false, GameData::kEventMode, false, true, true }, true },
        { { true, GameData::kNormalMode, false, true, true }, false },
        { { false, GameData::kNormalMode, true, true, true }, false },
        { { false, GameData::kNormalMode, false, false, true }, false },
        { { false, GameData::kNormalMode, false, true, false }, false },
        { { false, GameData::kFestMode, false, true, true }, false },
        { { false, GameData::kDinnerMode, false, true, true }, false },
        { { false, GameData::kSugorokuMode, false, true, true }, false },
    };
    for (const Case& c : cases)
        EXPECT_EQ(stageflow::isClearTicketOffered(c.in), c.offered) << c.in.mode << c.in.skipTicketOffered;

    using stageflow::TicketAction;
    // Whether an answer came at all is asked before its code. Without one the code here is 0,
    // which would otherwise count as success and record a clear that the server never confirmed.
    EXPECT_EQ(stageflow::decideTicketAnswer(false, 0), TicketAction::NoAnswer);
    EXPECT_EQ(stageflow::decideTicketAnswer(true, 0), TicketAction::Record);
    EXPECT_EQ(stageflow::decideTicketAnswer(true, 10902), TicketAction::EventEnded);
    EXPECT_EQ(stageflow::decideTicketAnswer(true, 17001), TicketAction::EventEnded);
    EXPECT_EQ(stageflow::decideTicketAnswer(true, 12002), TicketAction::Refused);
}

// The count and the tier are separate values. During the explanation a count of -1 shows 0 but
// already uses tier 5; afterwards the same -1 shows 5 in both. A retry shows 0 for both, and large
// counts stop at 999.
TEST(CampaignRulesTest, CountTierAndTimeLeft)
{
    struct Case {
        int32_t point;
        bool explanation;
        bool retry;
        int count;
        int tier;
    };
    const Case cases[] = { { 3, false, false, 3, 3 }, { 1200, false, false, 999, 999 }, { -1, false, false, 5, 5 },
        { -1, true, false, 0, 5 }, { 7, false, true, 0, 0 }, { 0, false, false, 0, 0 } };
    for (const Case& c : cases) {
        const stageflow::CampaignCount shown = stageflow::campaignCount(c.point, c.explanation, c.retry);
        EXPECT_EQ(shown.count, c.count) << c.point;
        EXPECT_EQ(shown.tier, c.tier) << c.point;
    }
    // Below a day the time goes into one number for the cell: 20 hours become 20 * 10000 = 200000,
    // and days stays 0. With two days left, days is used and the cell is hidden; once the time is
    // over, neither is shown.
    const stageflow::CampaignTime twentyHours = stageflow::campaignTime(20LL * 3600 * 1000);
    EXPECT_TRUE(twentyHours.cellShown);
    EXPECT_EQ(twentyHours.cellValue, 200000);
    EXPECT_EQ(twentyHours.days, 0);
    const stageflow::CampaignTime twoDays = stageflow::campaignTime(2LL * 86'400'000 + 5);
    EXPECT_EQ(twoDays.days, 2);
    EXPECT_FALSE(twoDays.cellShown);
    const stageflow::CampaignTime over = stageflow::campaignTime(-1);
    EXPECT_EQ(over.days, 0);
    EXPECT_FALSE(over.cellShown);
    // This far end is more than 100 billion days away, beyond a 32-bit integer, so the day count
    // has to be limited before it is narrowed or it could turn zero or negative.
    EXPECT_GT(stageflow::campaignTime(LLONG_MAX).days, 0) << "no overflow on a far end";
}

// None means that the play kind has no answer of its own for the code. The same code may mean
// different things: 17001 is nothing special to the festival, but ends the sugoroku play with 409.
TEST(ModePlayRulesTest, OwnCodesStageArgumentsAndSuccessEnds)
{
    using stageflow::KindAnswer;
    using stageflow::PlayKind;
    struct Case {
        PlayKind kind;
        int32_t code;
        KindAnswer answer;
    };
    const Case cases[] = {
        { PlayKind::Normal, 10902, KindAnswer::None },
        { PlayKind::Fest, 10902, KindAnswer::EventEnded },
        { PlayKind::Fest, 17001, KindAnswer::None },
        { PlayKind::Fest, 12002, KindAnswer::FestTermEnd },
        { PlayKind::Fest, 12003, KindAnswer::FestTermEnd },
        { PlayKind::Fest, 12004, KindAnswer::FestBan },
        { PlayKind::Dojo, 10902, KindAnswer::EventEnded },
        { PlayKind::Dojo, 12004, KindAnswer::None },
        { PlayKind::Craft, 12002, KindAnswer::None },
        { PlayKind::Craft, 17001, KindAnswer::None },
        { PlayKind::Sugoroku, 10902, KindAnswer::EventEndedClose409 },
        { PlayKind::Sugoroku, 17001, KindAnswer::EventEndedClose409 },
        { PlayKind::Sugoroku, 12003, KindAnswer::FestTermEnd },
        { PlayKind::Sugoroku, 12004, KindAnswer::FestBan },
        { PlayKind::Sugoroku, 0, KindAnswer::None },
    };
    for (const Case& c : cases)
        EXPECT_EQ(stageflow::kindAnswerCode(c.kind, c.code), c.answer)
            << static_cast<int>(c.kind) << " code " << c.code;

    // What is sent as the stage depends on the kind. Dojo sends 0, sugoroku the stage itself, and
    // craft the chosen item's index plus one: 2 becomes 3. An index out of range, such as 9, falls
    // back to 1.
    EXPECT_EQ(stageflow::playStageArgument(PlayKind::Dojo, 77, 2), 0);
    EXPECT_EQ(stageflow::playStageArgument(PlayKind::Craft, 77, 2), 3);
    EXPECT_EQ(stageflow::playStageArgument(PlayKind::Craft, 77, 1), 2);
    EXPECT_EQ(stageflow::playStageArgument(PlayKind::Craft, 77, 9), 1);
    EXPECT_EQ(stageflow::playStageArgument(PlayKind::Sugoroku, 77, 2), 77);
    // Dojo and craft skip the mission change, so their dialogs can close right after the answer
    // instead of waiting for it to play.
    EXPECT_FALSE(stageflow::playsMissionChange(PlayKind::Dojo));
    EXPECT_FALSE(stageflow::playsMissionChange(PlayKind::Craft));
    EXPECT_TRUE(stageflow::playsMissionChange(PlayKind::Fest));
    EXPECT_TRUE(stageflow::playsMissionChange(PlayKind::Sugoroku));
}

// The conditions have an order, and the first that fits wins: state 0 ends the challenge whatever
// else holds, then a map that is not empty means the date changed. Only after these do an open
// next area or more flags than the full count (4 against 3) give HighFlag; equal counts give
// NextArea.
TEST(ModePlayRulesTest, RainbowDialogChoice)
{
    using stageflow::RainbowDialogKind;
    struct Case {
        int32_t state;
        bool mapEmpty;
        bool nextOpen;
        int32_t flagged;
        int32_t full;
        RainbowDialogKind dialog;
    };
    const Case cases[] = {
        { 0, false, true, 3, 1, RainbowDialogKind::End },
        { 1, false, false, 3, 3, RainbowDialogKind::DateChanged },
        { 1, true, true, 3, 3, RainbowDialogKind::HighFlag },
        { 1, true, false, 4, 3, RainbowDialogKind::HighFlag },
        { 1, true, false, 3, 3, RainbowDialogKind::NextArea },
    };
    for (const Case& c : cases)
        EXPECT_EQ(stageflow::chooseRainbowDialog(c.state, c.mapEmpty, c.nextOpen, c.flagged, c.full), c.dialog)
            << c.state << c.mapEmpty << c.nextOpen << c.flagged << c.full;
}

// The bonus loses one point per whole second since the check date and stops at 0. After 240,999
// ms, 240 points are gone and 2160 remain; after 239,500 ms only 239 are gone, leaving 2161.
TEST(FestBonusRulesTest, DrainFacesAndAnswerDefaults)
{
    const int64_t now = 1'700'000'000'000;
    struct Case {
        int32_t point;
        int64_t checkDate;
        int32_t bonus;
    };
    const Case cases[] = {
        { 2400, now, 2400 },
        { 2400, now - 240'999, 2160 },
        { 2400, now - 239'500, 2161 },
        { 100, now - 1'000'000, 0 },
        // A check date after now leaves the bonus as answered, never above it.
        { 2400, now + 50'000, 2400 },
        { 2400, LLONG_MIN, 0 },
        { -5, now, 0 },
    };
    for (const Case& c : cases)
        EXPECT_EQ(stageflow::festBonusNow(c.point, c.checkDate, now), c.bonus) << c.point << " " << c.checkDate;
    EXPECT_FALSE(stageflow::isBonusDrinkFull(2160)) << "2160 shows the tappable face";
    EXPECT_TRUE(stageflow::isBonusDrinkFull(2161));

    // With no answer to read from, the bonus is taken as the full 2400 starting now. The festival
    // dialog relies on this after a drink whose answer carries no bonus.
    const stageflow::ScoreBonus none = stageflow::readScoreBonus(nullptr, now);
    EXPECT_EQ(none.point, 2400);
    EXPECT_EQ(none.checkDate, now);
}

// A chain lists the animations in playing order: the changes up to the rank, then one wait at the
// end. Ranks 4 and 5 share the first three changes and part at the fourth; sounds rise from 46 by
// rank and stay at 49 from rank 4.
TEST(ResultCharacterRulesTest, ChainsPerStarRankAndMode)
{
    using Chain = std::vector<std::string>;
    const std::string q = "result_qurogami/";
    EXPECT_EQ(stageflow::resultStarRank(0), 1) << "a clear with no star plays the one-star chain";
    EXPECT_EQ(stageflow::resultStarSound(stageflow::resultStarRank(0)), 46);
    EXPECT_EQ(stageflow::resultStarSound(2), 47);
    EXPECT_EQ(stageflow::resultStarSound(3), 48);
    EXPECT_EQ(stageflow::resultStarSound(4), 49);
    EXPECT_EQ(stageflow::resultStarSound(5), 49);

    EXPECT_EQ(stageflow::clearChain(1, true), (Chain { q + "clear_change_1", q + "clear_wait1" }));
    EXPECT_EQ(stageflow::clearChain(3, true),
        (Chain { q + "clear_change_1", q + "clear_change_2", q + "clear_change_3_ev", q + "clear_wait3_ev" }));
    // The high wait has no event suffix; the rainbow change has none either.
    EXPECT_EQ(stageflow::clearChain(4, true),
        (Chain { q + "clear_change_1", q + "clear_change_2", q + "clear_change_3_ev", q + "clear_change_4_high_ev",
            q + "clear_wait4_high" }));
    EXPECT_EQ(stageflow::clearChain(5, true),
        (Chain { q + "clear_change_1", q + "clear_change_2", q + "clear_change_3_ev", q + "clear_change_4_rainbow",
            q + "clear_wait4_rainbow" }));
    EXPECT_EQ(stageflow::clearChain(4, false).back(), q + "clear_wait4_high");
    // Index 2 is the third change, the first step whose name differs between event and normal
    // stages. Without the event flag it has no "_ev".
    EXPECT_EQ(stageflow::clearChain(3, false)[2], q + "clear_change_3");
    const std::string f = "result_qurogami_fes/";
    // The festival has no fourth step, so every rank above 3, here 5, ends in the third wait.
    EXPECT_EQ(stageflow::festClearChain(5),
        (Chain { f + "clear_change_1", f + "clear_change_2", f + "clear_change_3", f + "clear_wait3" }));
    EXPECT_EQ(stageflow::festClearChain(2), (Chain { f + "clear_change_1", f + "clear_change_2", f + "clear_wait2" }));
}

// Only flag 3 has an event version; flags 1 and 4 keep their names with the event switch on, and 0
// gives an empty name, meaning no flag.
TEST(PanelRulesTest, FlagsTurnImagesAndRewardBoost)
{
    EXPECT_EQ(stageflow::flagPart(0, false), "");
    EXPECT_EQ(stageflow::flagPart(1, true), "ui_flag_prepare_1");
    EXPECT_EQ(stageflow::flagPart(2, false), "ui_flag_prepare_2");
    EXPECT_EQ(stageflow::flagPart(3, false), "ui_flag_prepare_3");
    EXPECT_EQ(stageflow::flagPart(3, true), "ui_flag_prepare_3_ev");
    EXPECT_EQ(stageflow::flagPart(4, true), "ui_flag_prepare_4");
    EXPECT_EQ(stageflow::flagPart(5, false), "ui_flag_prepare_rainbow");

    struct Turn {
        int32_t mode;
        bool turnSwitch;
        bool rowMissing;
        bool hideA;
        bool hideB;
    };
    // Without the switch, and with its row present, mode 0 hides A, 1 hides B, 2 hides both and 7
    // hides none. The switch or an absent row hides both, overriding the mode.
    const Turn turns[] = { { 0, false, false, true, false }, { 1, false, false, false, true },
        { 2, false, false, true, true }, { 7, false, false, false, false }, { 0, true, false, true, true },
        { 1, true, false, true, true }, { 1, false, true, true, true } };
    for (const Turn& t : turns) {
        const stageflow::TurnImages images = stageflow::turnImages(t.mode, t.turnSwitch, t.rowMissing);
        EXPECT_EQ(images.hideA, t.hideA) << t.mode << t.turnSwitch << t.rowMissing;
        EXPECT_EQ(images.hideB, t.hideB) << t.mode << t.turnSwitch << t.rowMissing;
    }

    EXPECT_EQ(stageflow::rewardBoostTimes(2, false, false), 2);
    EXPECT_EQ(stageflow::rewardBoostTimes(3, false, false), 3);
    EXPECT_EQ(stageflow::rewardBoostTimes(4, false, false), 0);
    EXPECT_EQ(stageflow::rewardBoostTimes(2, true, false), 0) << "a cleared stage has no boost";
    EXPECT_EQ(stageflow::rewardBoostTimes(3, false, true), 0) << "not in the event, fest or dinner modes";
}

// The base input passes every condition, and each check then breaks a single one. Stage 12 with 11
// as the highest cleared is just new enough; with 12 it counts as cleared. The end time is
// exclusive, so now == boostEnd no longer shows the badge.
TEST(PanelRulesTest, CompanionBoostBadge)
{
    stageflow::CompanionBoostInput base;
    base.serverTimeKnown = true;
    base.playMode = 0;
    base.stageId = 12;
    base.highestClearedStageId = 11;
    base.now = 1000;
    base.boostEnd = 2000;
    EXPECT_TRUE(stageflow::isCompanionBoostShown(base));
    // Works on a copy, so that no change reaches the base or the checks that follow.
    const auto with = [&base](const std::function<void(stageflow::CompanionBoostInput&)>& change) {
        stageflow::CompanionBoostInput in = base;
        change(in);
        return stageflow::isCompanionBoostShown(in);
    };
    EXPECT_TRUE(with([](auto& in) { in.playMode = 1; })) << "the event map too";
    EXPECT_FALSE(with([](auto& in) { in.trial = true; }));
    EXPECT_FALSE(with([](auto& in) { in.highestClearedStageId = 12; })) << "a cleared stage";
    EXPECT_FALSE(with([](auto& in) { in.serverTimeKnown = false; }));
    EXPECT_FALSE(with([](auto& in) { in.now = 2000; })) << "the boost has ended";
    for (const int32_t mode : { 2, 3, 4 })
        EXPECT_FALSE(with([mode](auto& in) { in.playMode = mode; })) << mode;

    // From a day on, whole days go through the localized format and the rest is dropped; below a
    // day it is a clock with two-digit hours. Nothing left gives an empty text.
    EXPECT_EQ(stageflow::companionBoostText(3LL * 86'400'000 + 5, "%d days"), "3 days");
    EXPECT_EQ(stageflow::companionBoostText((5 * 3600 + 6 * 60 + 7) * 1000LL, "%d days"), "05:06:07");
    EXPECT_EQ(stageflow::companionBoostText(0, "%d days"), "");
    // A broken localized format is shown as it is, never handed to printf unchecked.
    EXPECT_EQ(stageflow::companionBoostText(2LL * 86'400'000, "%s left"), "%s left");
}

TEST(PanelRulesTest, EventPointBoost)
{
    // Pairs of an id and its rate. Id 4 finds 2, and id 5, which is not in the list, gets 0. The
    // cell's number stops at 9, so rate 12 uses the cell of 9.
    const std::vector<std::pair<int32_t, int32_t>> ext { { 4, 2 }, { 7, 3 }, { 9, 12 } };
    EXPECT_EQ(stageflow::eventPointBoostRate(ext, 4), 2);
    EXPECT_EQ(stageflow::eventPointBoostRate(ext, 5), 0);
    EXPECT_EQ(stageflow::eventPointBoostCell(2), "ui_txt_point_boost_2");
    EXPECT_EQ(stageflow::eventPointBoostCell(3), "") << "rate 3 keeps the badge's own art";
    EXPECT_EQ(stageflow::eventPointBoostCell(12), "ui_txt_point_boost_9");
}

} // namespace
