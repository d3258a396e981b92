// The play window opened on the built "ui/ui_puzzle.abp": the footer's section and turn flag, the
// skill gauge and buttons of the deck, the header's score number and mission panels, as the
// shipped layouts carry them.
#include "anim/CustomSprite.h"
#include "anim/Player.h"
#include "anim/ResourceManager.h"
#include "engine/core/CCFileUtils.h"
#include "engine/director/CCDirector.h"
#include "engine/director/CCEventDispatcher.h"
#include "engine/text/CCLabel.h"
#include "game/api/QuroInfo.h"
#include "game/master/QuroMast.h"
#include "game/master/QuroSkillMast.h"
#include "game/master/StageMast.h"
#include "game/puzzle/Quro.h"
#include "game/puzzle/screen/PlayDialogs.h"
#include "game/puzzle/screen/PuzzleHeaderUI.h"
#include "game/puzzle/screen/StageDialogRoles.h"
#include "game/ui/EventManager.h"
#include "game/ui/GaugeSprite.h"
#include "game/ui/NumberSpriteCell.h"
#include "tests/game/puzzle/BuiltResources.h"
#include "tests/game/puzzle/screen/PlayWindowFixture.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <ostream>
#include <sstream>

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

namespace {

// The gimmick guide stands in as a pause menu; the names asked for are kept.
class GuideFactory final : public stagerole::StagePlayRequests {
public:
    void reqStagePlay(int32_t, const IntList&, const IntList&, const IntList&, bool, bool, const Callback&) override { }
    void reqStageResult(const Callback&, int32_t) override { }
    BaseDialog* createFeatureDialog(const std::string& name, int32_t) override
    {
        // The name is kept before the choice is made, so a request that gets a null dialog is
        // recorded too.
        asked.push_back(name);
        return name == "GimmickTutorialIndexDialog" ? PauseDialog::create() : nullptr;
    }
    std::vector<std::string> asked;
};

// Both animation projects are open before a test body runs, but no window is. Each test sets the
// player data or the master first and then opens the window, because the footer and header are
// built from what they find at that moment.
class PlayWindowArtTest : public playwindow::BuiltFixture {
protected:
    void SetUp() override
    {
        playwindow::BuiltFixture::SetUp();
        // A fatal assertion or a skip in the base set-up leaves just that function, so the state
        // has to be asked for here before more projects are opened.
        if (skippedOrFailed())
            return;
        ASSERT_TRUE(useProject("ui/ui_puzzle.abp", true));
        // The characters' cells for the buttons' art.
        ASSERT_TRUE(useProject("ch/ch_all.abp"));
    }
    static bool partShown(anim::Player* player, const char* name)
    {
        // A missing player or part reads as not shown. A false result alone therefore doesn't
        // prove that the layout has the part, and tests that expect false assert the part's
        // presence separately.
        const anim::CustomSprite* part = player != nullptr ? player->getPart(name) : nullptr;
        return part != nullptr && part->isVisible();
    }
    // The sample master with every stage in one turn mode.
    void useTurnMode(int turnMode)
    {
        // The master is read from disk anew on each call, so the turn mode of an earlier call
        // doesn't carry over into the next.
        std::ifstream in(ZQ2_SAMPLE_MASTER);
        std::stringstream text;
        text << in.rdbuf();
        rapidjson::Document doc;
        doc.Parse(text.str().c_str());
        ASSERT_FALSE(doc.HasParseError());
        for (auto& stage : doc["masterData"]["MastStage"].GetArray())
            stage["turnMode"].SetInt(turnMode);
        // The harness takes the master as text, so the changed document is written out again. This
        // has to happen before the window opens, since the footer's section is chosen from the
        // turn mode.
        rapidjson::StringBuffer out;
        rapidjson::Writer<rapidjson::StringBuffer> writer(out);
        doc.Accept(writer);
        std::string error;
        ASSERT_TRUE(harness.loadMasterText(out.GetString(), error)) << error;
    }
};

TEST_F(PlayWindowArtTest, FooterPlaysTheAutoTurnSectionWithItsFlagGaugeAndWaitingButtons)
{
    // Starting from nothing makes the gauge show the stage-start charge alone: 0 + 2 points of 100
    // is the rate 0.02 expected below.
    PlayerInfo::getPlayerData()->setActiveSkillPoint(0);
    openWindow(1);
    anim::Player* footer = wnd->getFooterPartPlayer();
    ASSERT_NE(footer, nullptr);
    EXPECT_EQ(footer->getPlayAnimeKey(), "layout_footer/layout_footer_auto");
    // The flag hangs on the auto holder and waits facing right.
    anim::Player* flag = wnd->getTurnFlagPlayer();
    ASSERT_NE(flag, nullptr);
    EXPECT_EQ(flag->getParent(), footer->getPart("set_turn_auto_auto_stop_l"));
    EXPECT_EQ(flag->getPlayAnimeKey(), "set_turn_auto/auto_wait_r");
    // The deck of two: the wait buttons, the gauge on its part with the stage-start charge, no
    // skill bar light; the tutorial focus part of the turn control is there.
    EXPECT_EQ(wnd->getSkillButtonAnime(), "ch_set_skillbutton/wait_2");
    // The button states met in these tests are 3 while waiting, 1 during the start animation and 0
    // once the buttons can be tapped. The button count stays at zero until that last state.
    EXPECT_EQ(wnd->getSkillButtonState(), 3);
    EXPECT_EQ(wnd->getSkillButtonCount(), 0u);
    EXPECT_TRUE(partShown(footer, "ch_set_skillbutton_active_3"));
    ASSERT_NE(wnd->getSkillGauge(), nullptr);
    EXPECT_EQ(wnd->getSkillGauge()->getParent(), footer->getPart("ui_puzzle_skillguage_1"));
    EXPECT_FLOAT_EQ(wnd->getSkillGaugeRate(), 0.02f);
    EXPECT_FALSE(partShown(footer, "eff_skillbar"));
    EXPECT_EQ(wnd->getNoSkillBadges().size(), 2u);
    int size = 0;
    EXPECT_EQ(wnd->getTutorialFocusPart(3104, size), footer->getPart("tapi_focus"));

    // The board's end stops the flag.
    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent("event_FotterTapiokaStop");
    // The flag stops on the side it was facing: it waited on the r animation, so it must end on
    // the r stop and not swing over to l.
    EXPECT_EQ(flag->getPlayAnimeKey(), "set_turn_auto/auto_stop_r");
}

TEST_F(PlayWindowArtTest, TurnModesChooseTheFooterSectionAndTheTurnControl)
{
    const struct {
        int turnMode;
        const char* section;
        const char* holder;
        const char* wait;
        const char* stop;
    } cases[] = {
        { 0, "layout_footer/layout_footer_switch", "set_turn_switch_switch_stop_l", "set_turn_switch/switch_wait_r",
            "set_turn_switch/switch_stop_r" },
        { 2, "layout_footer/layout_footer_normal", nullptr, nullptr, nullptr },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "turn mode " << c.turnMode);
        // The new master must be in place before the window is opened, because an open window has
        // already picked its section.
        useTurnMode(c.turnMode);
        openWindow(1);
        anim::Player* footer = wnd->getFooterPartPlayer();
        ASSERT_NE(footer, nullptr);
        EXPECT_EQ(footer->getPlayAnimeKey(), c.section);
        anim::Player* flag = wnd->getTurnFlagPlayer();
        // Turn mode 2 has no turn control, so the flag player must be null and the rest of the row
        // has nothing to touch. The scene is still closed before going on, as the next row opens
        // its own.
        if (c.holder == nullptr) {
            EXPECT_EQ(flag, nullptr);
            closeScene();
            continue;
        }
        ASSERT_NE(flag, nullptr);
        EXPECT_EQ(flag->getParent(), footer->getPart(c.holder));
        EXPECT_EQ(flag->getPlayAnimeKey(), c.wait);
        // The switch's button turns the pieces while the board waits.
        anim::CustomSprite* button = flag->getPart("button_turn_button_turn_1");
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(button->getTapCallback());
        // The direction is compared with its earlier value instead of a fixed one, so the check
        // holds whichever way the pieces fall at the start.
        const int before = wnd->getFallDirection();
        touchPart(button);
        EXPECT_NE(wnd->getFallDirection(), before);
        // Turning the pieces occupies the board. The stop event is sent once it waits again, so
        // the flag is not caught in the middle of a turn.
        ASSERT_TRUE(settleUntil([this] { return wnd->getBoard()->getMatrixState() == QuroMatrix::WaitTap; }));
        // The board's end stops the flag and leaves the button inert.
        engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent("event_FotterTapiokaStop");
        // The tap has changed the direction, so the stop animation has to be worked out from it. A
        // non-zero direction stands for l, and the last letter of the row's key is swapped:
        // switch_stop_r becomes switch_stop_l.
        const std::string side = wnd->getFallDirection() != 0 ? "l" : "r";
        EXPECT_EQ(flag->getPlayAnimeKey(), std::string(c.stop).replace(std::string(c.stop).size() - 1, 1, side));
        // The part is looked up again after the flag has changed animation, so the check reads the
        // button the stop animation shows.
        button = flag->getPart("button_turn_button_turn_1");
        EXPECT_FALSE(button->getTapCallback());
        closeScene();
    }
}

TEST_F(PlayWindowArtTest, WithNoTeamTheFooterShowsNoSkillGaugeNorItsWord)
{
    std::string error;
    // The play is started by hand instead of through openWindow, since the three lists of the
    // start must be empty here.
    ASSERT_TRUE(harness.start({ 1, 7, {}, {}, {} }, error)) << error;
    // A fatal assertion inside a helper ends just the helper. This wrapper ends the test as well,
    // before the window pointer is used.
    ASSERT_NO_FATAL_FAILURE(enterPlayScene());
    // The layout goes on playing after the set-up, and its frames could bring a hidden part back.
    // The parts are looked at after 30 of them.
    settle(30);
    anim::Player* footer = wnd->getFooterPartPlayer();
    ASSERT_NE(footer, nullptr);
    for (const char* part : { "ui_puzzle_skillguage_base_1", "skill_gauge_word", "ch_set_skillbutton_active_3" }) {
        // A part missing from the layout would also count as not shown, so its presence is
        // asserted first.
        ASSERT_NE(footer->getPart(part), nullptr) << part;
        EXPECT_FALSE(partShown(footer, part)) << part;
    }
}

TEST_F(PlayWindowArtTest, FullGaugePlaysTheStartThenActiveButtonsTakeTheDeckTaps)
{
    PlayerInfo::getPlayerData()->setActiveSkillPoint(0);
    openWindow(1);
    // The window opened at 0 so that its own charge would not fill the gauge. From 98, one charge
    // of 2 reaches exactly 100, the smallest step that sets off the start animation.
    PlayerInfo::getPlayerData()->setActiveSkillPoint(98);
    wnd->chargeSkillPoint(false);
    anim::Player* footer = wnd->getFooterPartPlayer();
    EXPECT_EQ(wnd->getSkillButtonAnime(), "ch_set_skillbutton/start_2");
    EXPECT_EQ(wnd->getSkillButtonState(), 1);
    // The buttons may be the part's own player or a child named skill_buttons hung on that part.
    // The test accepts both, and the later checks use whichever was found.
    anim::Player* buttons = footer->getPartPlayer("ch_set_skillbutton_active_3");
    if (buttons == nullptr)
        buttons = dynamic_cast<anim::Player*>(
            footer->getPart("ch_set_skillbutton_active_3")->getChildByName("skill_buttons"));
    ASSERT_NE(buttons, nullptr);
    // The deck's characters on the animated dummies and on every face of their buttons.
    for (const char* dummy : { "ch_dummy_1", "ch_dummy_2" })
        EXPECT_EQ(buttons->getPart(dummy)->getChildrenCount(), 1u) << dummy;
    // A button swaps faces when it is pressed or disabled. The character has to hang on each of
    // the three, or it would vanish during a tap.
    for (const char* face : { "normal", "tap", "disable" })
        EXPECT_EQ(buttons->getPartPlayer("button_chara_chara_2")->getPart(face)->getChildrenCount(), 1u) << face;
    EXPECT_TRUE(wnd->isSkillBarLit());
    EXPECT_FLOAT_EQ(wnd->getSkillGaugeRate(), 1.0f);
    // The start animation's end arms the buttons.
    ASSERT_TRUE(settleUntil([this] { return wnd->getSkillButtonState() == 0; }, 120));
    EXPECT_TRUE(partShown(footer, "eff_skillbar"));
    EXPECT_EQ(wnd->getSkillButtonAnime(), "ch_set_skillbutton/active_2");
    // The count goes from zero to one button per character in the deck of two, and just now do the
    // parts carry a tap callback.
    ASSERT_EQ(wnd->getSkillButtonCount(), 2u);
    anim::CustomSprite* first = buttons->getPart("button_chara_chara_1");
    ASSERT_NE(first, nullptr);
    ASSERT_TRUE(first->getTapCallback());
    // Character 1's skill (kind 11) may be used on stage 1: no badge, and a tap chooses it.
    ASSERT_FALSE(wnd->getNoSkillBadges().at(0));
    touchPart(first);
    EXPECT_EQ(wnd->getSkillPhase(), 1);
    ASSERT_NE(wnd->getSkillUseDialog(), nullptr);
    // It takes no target: any tap starts it; the intro's end empties the gauge, the end
    // animation leads the buttons back to waiting.
    wnd->onSkillTargetTapped(nullptr);
    // Both conditions are awaited together because the skill's end and the buttons' end animation
    // need not fall on the same frame. The gauge and button checks below describe the state after
    // both.
    ASSERT_TRUE(settleUntil([this] { return wnd->getSkillPhase() == 0 && wnd->getSkillButtonState() == 3; }, 900));
    EXPECT_FLOAT_EQ(wnd->getSkillGaugeRate(), 0.0f);
    EXPECT_FALSE(wnd->isSkillBarLit());
    EXPECT_EQ(wnd->getSkillButtonAnime(), "ch_set_skillbutton/wait_2");
    EXPECT_EQ(wnd->getSkillButtonCount(), 0u);
}

TEST_F(PlayWindowArtTest, ItemSlotsShowTheirButtonIconNameAndBadgeOnlyWhereTheStageSwitchesThemOn)
{
    const struct {
        int stageId;
        int mode;
        bool shown[3];
    } cases[] = {
        { 1, GameData::kNormalMode, { false, false, false } },
        { 7, GameData::kNormalMode, { true, true, false } },
        { 1, GameData::kDojoMode, { true, true, true } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "stage " << c.stageId << " mode " << c.mode);
        // With the sale on, the badge depends on the slot alone, so one expected value serves the
        // button, icon, name and badge of a slot.
        shell.sale = true;
        openWindow(c.stageId, c.mode);
        // The frames the footer plays after the set-up keep the choice.
        settle(30);
        anim::Player* footer = wnd->getFooterPartPlayer();
        ASSERT_NE(footer, nullptr);
        // Slots are numbered from 1 in the part names and the window, while the table counts from
        // 0. On stage 7, slot 3 reads shown[2], which is false.
        for (int i = 1; i <= 3; ++i) {
            SCOPED_TRACE(testing::Message() << "slot " << i);
            const std::string n = std::to_string(i);
            ASSERT_NE(footer->getPart("item_icon_" + n), nullptr);
            EXPECT_EQ(partShown(footer, ("button_puzzle_item_puzzle_i_" + n).c_str()), c.shown[i - 1]);
            EXPECT_EQ(partShown(footer, ("item_icon_" + n).c_str()), c.shown[i - 1]);
            // A slot the stage leaves off names no item.
            ASSERT_NE(footer->getPart("item_name_" + n), nullptr);
            EXPECT_EQ(partShown(footer, ("item_name_" + n).c_str()), c.shown[i - 1]);
            EXPECT_EQ(partShown(footer, ("ui_badge_sale_" + n).c_str()), c.shown[i - 1]);
            EXPECT_EQ(wnd->isItemSlotEnabled(i), c.shown[i - 1]);
        }
        closeScene();
    }
}

TEST_F(PlayWindowArtTest, InformationButtonOpensTheGimmickGuideOnlyOnStagesWithGimmicks)
{
    GuideFactory guides;
    stagerole::setStagePlayRequests(&guides);
    struct Restore {
        // The factory is registered globally but lives on this test's stack. The destructor
        // unregisters it even when an assertion returns early, and since it is declared after the
        // factory it runs while the factory still exists.
        ~Restore() { stagerole::setStagePlayRequests(nullptr); }
    } restore;
    for (const int stageId : { 1, 10 }) {
        SCOPED_TRACE(testing::Message() << "stage " << stageId);
        // One factory serves both stages, so the names recorded for the earlier one are dropped.
        guides.asked.clear();
        openWindow(stageId);
        settle(10);
        // The information button belongs to the layout that holds the board, not to the footer, so
        // it is reached through the board's parent.
        anim::Player* layout = dynamic_cast<anim::Player*>(wnd->getBoard()->getParent());
        ASSERT_NE(layout, nullptr);
        const bool gimmicks = !wnd->getStageRelatedGimmicks().empty();
        // The window's own gimmick list drives the checks below. Comparing it with the stage first
        // makes sure that both branches are run: stage 1 without gimmicks, stage 10 with them.
        EXPECT_EQ(gimmicks, stageId != 1);
        EXPECT_EQ(partShown(layout, "button_puzzle_info"), gimmicks);
        EXPECT_EQ(partShown(layout, "info_mark"), gimmicks);
        anim::CustomSprite* button = layout->getPart("button_puzzle_info");
        ASSERT_NE(button, nullptr);
        // A button without gimmicks has no callback at all, so hiding the part is not the sole
        // thing that keeps it from opening the guide.
        ASSERT_EQ(static_cast<bool>(button->getTapCallback()), gimmicks);
        if (!gimmicks) {
            closeScene();
            continue;
        }
        // Mid-turn the tap is ignored; on a waiting board it opens the guide and holds the board.
        wnd->getBoard()->setMatrixState(QuroMatrix::Dialog);
        touchPart(button);
        EXPECT_TRUE(guides.asked.empty());
        wnd->getBoard()->setMatrixState(QuroMatrix::WaitTap);
        touchPart(button);
        EXPECT_EQ(guides.asked, std::vector<std::string>({ "GimmickTutorialIndexDialog" }));
        PauseDialog* guide = topDialog<PauseDialog>();
        ASSERT_NE(guide, nullptr);
        // The open guide keeps the board in its dialog state, and closing it must lead back to
        // waiting. Without that return the player could tap no more pieces.
        EXPECT_EQ(wnd->getBoard()->getMatrixState(), QuroMatrix::Dialog);
        guide->close(RESULT_CANCEL);
        settle(20);
        EXPECT_EQ(wnd->getBoard()->getMatrixState(), QuroMatrix::WaitTap);
        closeScene();
    }
}

TEST_F(PlayWindowArtTest, BackgroundThemeFollowsTheModeAndIsHeldForThePlay)
{
    // The name's source changes with the mode. Map 7 is padded to 007, and dinner map 100012 keeps
    // its last three digits behind di. Event mode takes the event id and ignores the map. Fest
    // mode with an id that isn't known gives an empty name, and sugoroku has its own name on a
    // stop stage alone.
    const struct {
        int mode;
        int mapId;
        const char* eventId;
        bool stopStage;
        const char* name;
    } cases[] = {
        { GameData::kNormalMode, 7, "", false, "007" },
        { GameData::kDojoMode, 123, "", false, "123" },
        { GameData::kEventMode, 7, "ev_spring", false, "ev_spring" },
        { GameData::kFestMode, 7, "no_such_event", false, "" },
        { GameData::kDinnerMode, 100012, "", false, "di012" },
        { GameData::kSugorokuMode, 4, "", true, "sugoroku" },
        { GameData::kSugorokuMode, 4, "", false, "004" },
        { GameData::kCraftMode, 4, "", false, "craft" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(MainWnd::backgroundNameFor(c.mode, c.mapId, c.eventId, c.stopStage), c.name) << c.mode;

    // One load when the window is made, one release when it goes.
    openWindow(1);
    // The map id is read from the stage the rule holds, so the expected name follows the sample
    // master instead of repeating a number from it.
    const StageMast* stage = GameData::getInstance()->getRule().getStageMast();
    ASSERT_NE(stage, nullptr);
    const std::string name = MainWnd::backgroundNameFor(GameData::kNormalMode, stage->mapId, "", false);
    EXPECT_EQ(wnd->getBackgroundName(), name);
    // The shell logs a load as + and a release as -, in order. Comparing the whole list catches a
    // second load as well as a missing one.
    EXPECT_EQ(shell.backgrounds, std::vector<std::string>({ "+" + name }));
    // The director cleans a scene it replaces; that lets go of the window's pending actions.
    scene->cleanup();
    closeScene();
    // The release must name the same background as the load, and it appears once the scene is
    // closed.
    EXPECT_EQ(shell.backgrounds, std::vector<std::string>({ "+" + name, "-" + name }));
}

TEST_F(PlayWindowArtTest, HeaderShowsTheScoreNumberAndAPanelPerMissionKind)
{
    // A panel's animation depends on the kind of mission and its state. Stage 11 has three
    // missions of one kind, of which the third is still locked and so plays the lock animation in
    // place of the active one.
    const struct {
        int stageId;
        std::vector<std::string> panels;
    } cases[] = {
        { 1, { "anm_sub_normal_eff/anm_sub_normal_active" } },
        { 10,
            { "anm_sub_normal_eff/anm_sub_normal_active", "anm_sub_goal_eff/anm_sub_goal_active",
                "anm_sub_goal_pr_eff/anm_sub_goal_active" } },
        { 11,
            { "anm_sub_normal_eff/anm_sub_normal_active", "anm_sub_normal_eff/anm_sub_normal_active",
                "anm_sub_normal_eff/anm_sub_normal_lock" } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "stage " << c.stageId);
        openWindow(c.stageId);
        PuzzleHeaderUI* header = wnd->getHeader();
        ASSERT_NE(header, nullptr);
        for (size_t i = 0; i < c.panels.size(); ++i) {
            anim::Player* panel = header->getMissionPlayer(i);
            ASSERT_NE(panel, nullptr) << "mission " << i;
            EXPECT_EQ(panel->getPlayAnimeKey(), c.panels[i]) << "mission " << i;
        }
        // Mission 0 sits on the highest-numbered panel part.
        anim::Player* layout = header->getMissionPlayer(0)->getParent() != nullptr
            ? dynamic_cast<anim::Player*>(header->getMissionPlayer(0)->getParent())
            : nullptr;
        ASSERT_NE(layout, nullptr);
        // The panel parts are filled from the highest number downwards. With three missions,
        // mission 0 takes anm_sub_normal_3; with a single one it takes anm_sub_normal_1.
        const std::string last = "anm_sub_normal_" + std::to_string(c.panels.size());
        ASSERT_NE(layout->getPart(last), nullptr);
        EXPECT_NEAR(header->getMissionPlayer(0)->getPosition().x, layout->getPart(last)->getPosition().x, 0.5f);
        EXPECT_NEAR(header->getMissionPlayer(0)->getPosition().y, layout->getPart(last)->getPosition().y, 0.5f);

        // The three flags of the stage's thresholds wait on the score bar.
        for (int key = 1; key <= 3; ++key) {
            anim::Player* flag = header->getFlagPlayer(key);
            ASSERT_NE(flag, nullptr) << "flag " << key;
            EXPECT_EQ(flag->getPlayAnimeKey(), "eff_flag_get/flag_" + std::to_string(key) + "_stop");
        }

        NumberSpriteCell* score = header->getScoreNumberCell();
        ASSERT_NE(score, nullptr);
        // The expected total is built on the score at this moment, because updateScore adds to it:
        // a start of 0 gives 1234.
        const int before = GameData::getInstance()->getScore();
        header->updateScore(1234);
        EXPECT_EQ(score->getTargetValue(), before + 1234);
        // The target jumps at once while the shown digits run up to it, so the two are compared
        // after a wait.
        EXPECT_TRUE(settleUntil([score] { return score->getShownValue() == score->getTargetValue(); }, 300));
        closeScene();
    }
}

TEST_F(PlayWindowArtTest, DeletedGroupCountsIntoTheHeaderScoreThroughItsPopUp)
{
    openWindow(1);
    PuzzleHeaderUI* header = wnd->getHeader();
    // A score of zero is the base for the wait below, which takes any score above zero as the
    // deleted group's.
    ASSERT_EQ(GameData::getInstance()->getScore(), 0);
    // The first tap the board takes deletes a group; its pop-up's total reaches the header.
    bool tapped = false;
    // The search goes on past cells whose tap the board refuses, such as pieces without a group.
    // Once one is taken, the flag keeps the remaining cells from being tapped.
    for (QuroCell* cell : wnd->getBoard()->getCellList())
        if (!tapped && cell->getQuro() != nullptr && cell->getQuro()->getGimmickId() == 1)
            tapped = harness.tap(cell->getLeftIndex(), cell->getRightIndex());
    ASSERT_TRUE(tapped);
    ASSERT_TRUE(settleUntil([] { return GameData::getInstance()->getScore() > 0; }, 900));
    // The header's target is compared with the game's own score, so the pop-up must have passed on
    // the whole amount and not a part of it.
    EXPECT_EQ(header->getScoreNumberCell()->getTargetValue(), GameData::getInstance()->getScore());
}

TEST_F(PlayWindowArtTest, EveryOpenMissionPanelDrawsItsCountGoalsOfOnePieceToo)
{
    // The panels' digits.
    ASSERT_TRUE(useProject("ui/ui_num_all.abp"));
    // Stage 10: pieces of one character, a goal of two quroppo pieces, a goal of one propeller one.
    openWindow(10);
    PuzzleHeaderUI* header = wnd->getHeader();
    const auto& missions = GameData::getInstance()->getRule().getMissions();
    // These three assertions tie the test to the sample master. If stage 10 changes there, the
    // test stops here instead of passing without a goal of one piece.
    ASSERT_EQ(missions.size(), 3u);
    ASSERT_EQ(missions[2]->gimmickId, 21);
    ASSERT_EQ(missions[2]->count, 1);
    for (std::size_t i = 0; i < missions.size(); ++i) {
        SCOPED_TRACE("mission " + std::to_string(i));
        anim::Player* panel = header->getMissionPlayer(i);
        ASSERT_NE(panel, nullptr);
        // The search goes depth first and returns the first number cell, or null when the panel
        // has none. It is a std::function because a lambda held in auto could not call itself by
        // name.
        std::function<NumberSpriteCell*(engine::Node*)> countUnder = [&](engine::Node* node) -> NumberSpriteCell* {
            if (auto* number = dynamic_cast<NumberSpriteCell*>(node))
                return number;
            for (engine::Node* child : node->getChildren())
                if (NumberSpriteCell* number = countUnder(child))
                    return number;
            return nullptr;
        };
        NumberSpriteCell* count = countUnder(panel);
        ASSERT_NE(count, nullptr) << "the panel draws no count";
        EXPECT_EQ(count->getTargetValue(), missions[i]->count);
        EXPECT_TRUE(count->isVisible());
    }
}

TEST_F(PlayWindowArtTest, CompletedMissionPlaysItsOkPanelOnce)
{
    openWindow(10);
    PuzzleHeaderUI* header = wnd->getHeader();
    const auto& missions = GameData::getInstance()->getRule().getMissions();
    ASSERT_EQ(missions.size(), 3u);
    // Each arrival at the goal counts one piece, as the board counts it; the mission of two
    // pieces is done at the second.
    ASSERT_EQ(missions[1]->count, 2);
    // The game data counts the piece first and the header is told afterwards. In the opposite
    // order the header would read the count from before this piece and lag one behind.
    GameData::getInstance()->onQuroTargetDeleted(11, missions[1]->quroId);
    header->completeMission(11, missions[1]->quroId);
    EXPECT_FALSE(header->isMissionOK(1)) << "done with a piece still to come";
    // One of two pieces has arrived, so 2 - 1 = 1 is left and the mission stays open. The second
    // arrival takes it to zero.
    EXPECT_EQ(header->getMissionNumber(1), 1);
    GameData::getInstance()->onQuroTargetDeleted(11, missions[1]->quroId);
    header->completeMission(11, missions[1]->quroId);
    anim::Player* panel = header->getMissionPlayer(1);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->getPlayAnimeKey(), "anm_sub_goal_eff/anm_sub_goal_OK");
    EXPECT_TRUE(header->isMissionOK(1));
    // Completing one goal must leave its neighbours alone; mission 0 has had no piece counted.
    EXPECT_FALSE(header->isMissionOK(0));
    // The OK panel plays once and stays.
    settle(60);
    // The same player still being there shows that the panel was not rebuilt, and its having
    // stopped shows that the animation doesn't loop.
    EXPECT_EQ(header->getMissionPlayer(1), panel);
    EXPECT_FALSE(panel->isPlaying());
    // Its tick is seen at a glance in the half-size window: at least 15 of its pixels tall.
    anim::PartStateInfo tick;
    ASSERT_TRUE(panel->getPartState(tick, "mark"));
    EXPECT_TRUE(tick.visible);
    // 30 units at half size are 15 pixels. The absolute value is taken because a mirrored part has
    // a negative scale, which would fail the comparison whatever its size.
    EXPECT_GE(std::fabs(tick.scaledSizeY), 30.0f) << tick.sizeY << " x " << tick.scaleY;
    EXPECT_GE(std::fabs(tick.scaledSizeX), 30.0f) << tick.sizeX << " x " << tick.scaleX;
}

// The charge sparkle needs the board's effect project beside the window's.
class SkillChargeTest : public PlayWindowArtTest {
protected:
    void SetUp() override
    {
        PlayWindowArtTest::SetUp();
        // The base set-up can stop early, and this check keeps the next project from being opened
        // after that.
        if (skippedOrFailed())
            return;
        ASSERT_TRUE(useProject("ch/ch_puzzle.abp"));
    }
    // Sparkles are told apart by name among the window's direct children. The count falls as they
    // arrive, so zero means that nothing is left in flight.
    int sparkles() const
    {
        int n = 0;
        for (engine::Node* child : wnd->getChildren())
            n += child->getName() == "skill_charge" ? 1 : 0;
        return n;
    }
};

TEST_F(SkillChargeTest, DeletedDeckPiecesFlyToTheGaugeAndChargeOnlyWhileItIsNotFull)
{
    openWindow(1);
    // The player data is shared by all rows and the window is opened once, so each row sets its
    // own points before posting its charges.
    PlayerData& player = *PlayerInfo::getPlayerData();
    // Each arrival adds 2 points. Three charges from 50 give 56, while two from 98 stop at 100
    // because the second lands on a full gauge. With a full gauge, or a character outside the
    // deck, no sparkle starts at all.
    struct Case {
        int points;
        int quroId;
        int charges; // posted in one frame
        int flying;
        int after;
    };
    // The deck holds characters 1 and 2.
    const Case cases[] = {
        { 50, 1, 1, 1, 52 }, { 50, 2, 3, 3, 56 },
        { 98, 1, 2, 2, 100 }, // both in flight when the gauge fills: the second finds it full
        { 100, 2, 1, 0, 100 }, { 50, 3, 1, 0, 50 }, // not in the deck
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.points << " character " << c.quroId);
        player.setActiveSkillPoint(c.points);
        // The sounds are counted per row, so those of the row before must go.
        shell.sounds.clear();
        for (int i = 0; i < c.charges; ++i)
            EventManager::dispatchChargeSkillEvent(c.quroId, engine::Vec2(10.0f * i, 100.0f));
        EXPECT_EQ(sparkles(), c.flying);
        // Points are added on arrival, not on posting. A charge booked at once would make the
        // gauge jump ahead of its sparkle.
        EXPECT_EQ(player.getActiveSkillPoint(), c.points) << "charged before the sparkle arrived";
        ASSERT_TRUE(settleUntil([this] { return sparkles() == 0; }));
        EXPECT_EQ(player.getActiveSkillPoint(), c.after);
        // Rows that add nothing skip the gauge. Their points were set on the player data directly,
        // and no arriving charge has told the window of them.
        if (c.after != c.points) {
            EXPECT_FLOAT_EQ(wnd->getSkillGaugeRate(), std::min(c.after, 100) / 100.0f);
        }
        // Sound 92 marks the moment the gauge fills. The row from 98 expects it once although two
        // sparkles land, and the row that starts at 100 expects none.
        EXPECT_EQ(std::count(shell.sounds.begin(), shell.sounds.end(), 92), c.after >= 100 && c.points < 100 ? 1 : 0);
    }
}

TEST_F(SkillChargeTest, AChargeArrivingAfterThePlayEndedChangesNothing)
{
    openWindow(1);
    PlayerData& player = *PlayerInfo::getPlayerData();
    player.setActiveSkillPoint(40);
    EventManager::dispatchChargeSkillEvent(1, engine::Vec2(0.0f, 100.0f));
    ASSERT_EQ(sparkles(), 1);
    // The play ends while the sparkle is still in the air, so the end has to be checked on arrival
    // and not just when the charge is posted.
    wnd->onGameEnd(113);
    // The result of this wait is left unchecked on purpose: whether the sparkle lands or is cut
    // off, the points must stay at 40.
    settleUntil([this] { return sparkles() == 0; });
    EXPECT_EQ(player.getActiveSkillPoint(), 40);
    // Nor does one posted after the end.
    EventManager::dispatchChargeSkillEvent(1, engine::Vec2(0.0f, 100.0f));
    EXPECT_EQ(sparkles(), 0);
    settle(60);
    EXPECT_EQ(player.getActiveSkillPoint(), 40);
}

TEST_F(SkillChargeTest, TheSkillOverlayShowsTheCharacterAndItsLevelledDescription)
{
    openWindow(1);
    // The overlay is built for both ways of use, and each must carry the same picture and
    // description.
    for (const bool selectMode : { true, false }) {
        SCOPED_TRACE(selectMode);
        SkillUseDialog* dialog = SkillUseDialog::create(1, selectMode);
        ASSERT_NE(dialog, nullptr);
        // The dialog is not put into any scene here, so the test holds its own reference until the
        // release at the end of the pass.
        dialog->retain();
        anim::Player* body = dialog->player;
        ASSERT_NE(body, nullptr);
        anim::CustomSprite* picture = body->getPart("ch_skill_select_skill_select_1");
        ASSERT_NE(picture, nullptr);
        EXPECT_NE(picture->getChildByName("skill_character"), nullptr);

        const PlayerQuroData* quro = PlayerInfo::getPlayerData()->getPlayerQuro(1);
        ASSERT_TRUE(quro != nullptr && quro->skill1 != nullptr);
        const QuroInfo* quros = QuroInfo::getInstance();
        // The expected text comes from the skill, the growth id in the master and the player's
        // level, so it follows the data instead of repeating a sentence.
        const std::string described = quros->getSkillDescription(
            quro->skill1->skillId, quros->quroMastMap.find(1)->activeSkillGrowthId, quro->skillLevel);
        // The word would be a placeholder left in the text where the levelled value belongs.
        EXPECT_EQ(described.find("probability"), std::string::npos) << described;
        const engine::Label* line = nullptr;
        if (anim::CustomSprite* part = body->getPart("systemfont_1"))
            for (engine::Node* child : part->getChildren())
                if (auto* label = dynamic_cast<engine::Label*>(child))
                    line = label;
        ASSERT_NE(line, nullptr);
        // The part holds the first line alone. When the text has no line break, find gives npos
        // and substr returns the whole of it.
        EXPECT_EQ(line->getString(), described.substr(0, described.find('\n')));
        // Fitted to the line's measure across the overlay: no larger than asked, and this short line
        // not shrunk below what reads at the default window (half the design size).
        EXPECT_LE(line->getRenderingFontSize(), 28.0f);
        EXPECT_GE(line->getRenderingFontSize(), 26.0f) << line->getString();
        dialog->release();
    }
}

TEST_F(SkillChargeTest, DeletingDeckPiecesFillsTheGaugeUntilATouchedButtonPlaysTheSkillsOwnArt)
{
    // The skill projects, as the transit loads them before the play.
    for (const char* path : { "ch/sk_common.abp", "ch/sk_0001.abp" })
        ASSERT_TRUE(useProject(path)) << path;
    // The start charge brings 80 to 82, so 18 points are missing: nine deck pieces at 2 points
    // each. That leaves the filling to real taps while keeping their number small.
    PlayerInfo::getPlayerData()->setActiveSkillPoint(80);
    openWindow(1);
    // Taps on the largest group until the deck's pieces have filled the gauge.
    for (int taps = 0; taps < 30 && wnd->getSkillButtonState() != 0 && !wnd->isPlayEnded(); ++taps) {
        QuroCell* cell = harness.findLargestGroupCell();
        ASSERT_NE(cell, nullptr);
        ASSERT_TRUE(harness.tap(cell->getLeftIndex(), cell->getRightIndex()));
        // The next tap waits until the sparkles have landed and the board is ready, as a tap on a
        // busy board would be refused.
        settleUntil([this] { return sparkles() == 0 && wnd->getBoard()->getMatrixState() == QuroMatrix::WaitTap; });
        // State 1 is the start animation. Waiting for it to pass lets the loop condition see state
        // 0 instead of tapping once more on a gauge that is already full.
        settleUntil([this] { return wnd->getSkillButtonState() != 1; });
    }
    ASSERT_EQ(wnd->getSkillButtonState(), 0) << PlayerInfo::getPlayerData()->getActiveSkillPoint();
    EXPECT_GE(PlayerInfo::getPlayerData()->getActiveSkillPoint(), 100);

    anim::Player* buttons = wnd->getFooterPartPlayer()->getPartPlayer("ch_set_skillbutton_active_3");
    ASSERT_NE(buttons, nullptr);
    anim::CustomSprite* first = buttons->getPart("button_chara_chara_1");
    ASSERT_TRUE(first != nullptr && first->getTapCallback());
    touchPart(first);
    ASSERT_EQ(wnd->getSkillPhase(), 1);
    wnd->onSkillTargetTapped(nullptr);
    // The intro of the shared project, then character 1's own cut-in.
    auto showing = [this](const char* animation) {
        for (engine::Node* child : wnd->getScreenLayout()->getChildren())
            if (auto* player = dynamic_cast<anim::Player*>(child); player && player->getPlayAnimeKey() == animation)
                return true;
        return false;
    };
    EXPECT_TRUE(showing("sk_common_intro/skill_intro"));
    // The cut-in follows the intro, so it is waited for, whereas the intro must already be there
    // straight after the tap.
    EXPECT_TRUE(settleUntil([&showing] { return showing("sk_0001_item/anime_1"); }, 300));
    ASSERT_TRUE(settleUntil([this] { return wnd->getSkillPhase() == 0; }, 900));
    EXPECT_EQ(PlayerInfo::getPlayerData()->getActiveSkillPoint(), 0);
}

} // namespace

namespace {

// The two ways a target is chosen: a lit skill button and an item slot. Each puts a prompt over
// the board that must stay while the player chooses and play out when the choice is given up.
struct PromptCase {
    const char* name;
    bool skill;
    const char* prompt;
};

// GoogleTest finds this function through the type's namespace and prints the name for a failing
// case instead of the struct's raw bytes.
void PrintTo(const PromptCase& c, std::ostream* out)
{
    *out << c.name;
}

// The parameter interface is added to the existing fixture, so each choice runs with the same
// projects and helpers as the plain tests.
class SelectPromptTest : public SkillChargeTest, public testing::WithParamInterface<PromptCase> { };

TEST_P(SelectPromptTest, ThePromptHoldsWhileChoosingAndPlaysOutWhenTheChoiceIsGivenUp)
{
    const PromptCase& c = GetParam();
    // Full after the stage's start charge.
    PlayerInfo::getPlayerData()->setActiveSkillPoint(98);
    // The item branch needs some of item 401 in stock to choose a target for. The stock is set in
    // the skill case too, where it goes unused.
    PlayerInfo::getPlayerData()->setItemCount(401, 3);
    openWindow(1);
    // Both cases wait until the buttons are armed, so the item case also starts with the gauge
    // full and its start animation over.
    ASSERT_TRUE(settleUntil([this] { return wnd->getSkillButtonState() == 0; }));
    if (c.skill) {
        anim::CustomSprite* first
            = wnd->getFooterPartPlayer()->getPartPlayer("ch_set_skillbutton_active_3")->getPart("button_chara_chara_1");
        ASSERT_TRUE(first != nullptr && first->getTapCallback());
        touchPart(first);
        ASSERT_EQ(wnd->getSkillPhase(), 1);
    } else {
        wnd->useItem(1);
        ASSERT_EQ(wnd->getItemPhase(), MainWnd::ItemSelecting);
    }
    // Far longer than the prompt's whole animation.
    settle(90);
    anim::Player* prompt = wnd->getSelectTextPlayer();
    ASSERT_NE(prompt, nullptr);
    EXPECT_EQ(prompt->getPlayAnimeKey(), c.prompt);
    // The prompt has to rest on the label opened. Had it run on, 90 frames would have carried it
    // past the close label and the words would be gone while the player still chooses.
    EXPECT_EQ(prompt->getFrameNo(), prompt->getLabelFrame("opened"));
    const anim::CustomSprite* words = prompt->getPart("text");
    ASSERT_NE(words, nullptr);
    EXPECT_EQ(words->getDisplayedOpacity(), 255);

    // The window lets go of the prompt when the choice is cancelled. This reference keeps the
    // object alive so that its parent and frame can still be read afterwards.
    prompt->retain();
    if (c.skill)
        wnd->getSkillUseDialog()->requestCancel();
    else
        wnd->getItemUseDialog()->requestCancel();
    EXPECT_TRUE(settleUntil([this] { return wnd->getSelectTextPlayer() == nullptr; }, 60));
    settle(3);
    // Being off the tree or past the close label both count as playing out. A prompt still
    // standing at opened would fail.
    EXPECT_TRUE(prompt->getParent() == nullptr || prompt->getFrameNo() > prompt->getLabelFrame("close"))
        << "the prompt plays out";
    prompt->release();
    // The window's own pointer is already null by now, so the whole tree below it is searched for
    // a player that still shows this prompt.
    auto anyPrompt = [this, &c] {
        std::vector<anim::Player*> players;
        std::function<void(engine::Node*)> collect = [&](engine::Node* node) {
            if (auto* player = dynamic_cast<anim::Player*>(node); player && player->getPlayAnimeKey() == c.prompt)
                players.push_back(player);
            for (engine::Node* child : node->getChildren())
                collect(child);
        };
        collect(wnd);
        return !players.empty();
    };
    EXPECT_TRUE(settleUntil([&anyPrompt] { return !anyPrompt(); }, 60)) << "the played-out prompt stays";
    // Giving up the choice must hand the board back to the player, ready for an ordinary tap.
    EXPECT_EQ(wnd->getBoard()->getMatrixState(), QuroMatrix::WaitTap);
}

// The last argument turns each case's name into the end of the test's name, so it has to be unique
// and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Choices, SelectPromptTest,
    testing::Values(PromptCase { "Skill", true, "anm_skill_select_txt/skill_select_txt_probablly" },
        PromptCase { "Item", false, "anm_item_select_txt/item_select_txt" }),
    [](const testing::TestParamInfo<PromptCase>& choice) { return std::string(choice.param.name); });

TEST_F(SkillChargeTest, TheSkillIntroCarriesTheCharacterAndItsGlowFacingThePiecesWay)
{
    ASSERT_TRUE(useProject("ch/sk_common.abp"));
    PlayerInfo::getPlayerData()->setActiveSkillPoint(98);
    openWindow(1);
    ASSERT_TRUE(settleUntil([this] { return wnd->getSkillButtonState() == 0; }));
    anim::CustomSprite* first
        = wnd->getFooterPartPlayer()->getPartPlayer("ch_set_skillbutton_active_3")->getPart("button_chara_chara_1");
    touchPart(first);
    wnd->onSkillTargetTapped(ordinaryPiece());
    // Phase 1 is choosing and phase 2 the skill running. Checking it here shows that the piece was
    // accepted as a target before the intro is searched for.
    ASSERT_EQ(wnd->getSkillPhase(), 2);
    anim::Player* intro = nullptr;
    for (engine::Node* child : wnd->getScreenLayout()->getChildren())
        if (auto* player = dynamic_cast<anim::Player*>(child);
            player && player->getPlayAnimeKey() == "sk_common_intro/skill_intro")
            intro = player;
    ASSERT_NE(intro, nullptr);
    settle(12); // the character crosses the band
    // Character 1's texture on both dummies, the art and its glow as the pieces face now.
    const std::pair<const char*, const char*> dummies[]
        = { { "ch_dummy_r", "ch_0000_r" }, { "ch_dummy_r_glow", "ch_0000_r_glow" } };
    // One sprite of character 1 gives the texture expected on both dummies, as the plain and the
    // glow cell lie on the same texture.
    engine::Sprite* reference = Quro::createQuroAnime("ch_0000_r", 1);
    ASSERT_NE(reference, nullptr);
    for (const auto& [part, cell] : dummies) {
        SCOPED_TRACE(part);
        anim::CustomSprite* dummy = intro->getPart(part);
        ASSERT_NE(dummy, nullptr);
        // Exactly one child means that the character was hung on the dummy once. A second would
        // draw over the first.
        ASSERT_EQ(dummy->getChildren().size(), 1u);
        auto* art = dynamic_cast<engine::Sprite*>(dummy->getChildren().front());
        ASSERT_NE(art, nullptr);
        EXPECT_EQ(art->getTexture(), reference->getTexture());
        engine::Sprite* expected = Quro::createQuroAnime(cell, 1);
        // The texture shows whose art it is and the rectangle which cell of it. Art facing the
        // other way would share the texture and differ here.
        EXPECT_TRUE(art->getTextureRect().equals(expected->getTextureRect()));
        EXPECT_TRUE(dummy->isVisible());
    }
    // The skill is played to its end, which also shows that an intro with the character attached
    // still leads back to phase 0.
    ASSERT_TRUE(settleUntil([this] { return wnd->getSkillPhase() == 0; }, 900));
}

} // namespace
