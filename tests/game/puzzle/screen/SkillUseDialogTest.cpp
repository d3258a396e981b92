// The skill overlay of the play window: the prompt text of each skill kind, the overlay while a
// target is chosen (a cancel ends the skill, the activation closes it) and the board's z-order.
#include "game/api/PlayerData.h"
#include "game/api/PlayerInfo.h"
#include "game/puzzle/screen/PuzzleItemDialogs.h"
#include "tests/game/puzzle/screen/PlayWindowFixture.h"

namespace {

// Two kinds stand for each of the five answers. The last pair, 0 and 999, holds the rule that a
// kind with no prompt gives an empty text and does not fall back to one of the others.
TEST(SkillSelectTextTest, PromptTextByKind)
{
    const std::pair<int, const char*> cases[] = {
        { 1, "anm_skill_select_txt/skill_select_txt_whole" },
        { 521, "anm_skill_select_txt/skill_select_txt_whole" },
        { 2, "anm_skill_select_txt/skill_select_txt" },
        { 451, "anm_skill_select_txt/skill_select_txt" },
        { 11, "anm_skill_select_txt/skill_select_txt_probablly" },
        { 402, "anm_skill_select_txt/skill_select_txt_probablly" },
        { 113, "anm_skill_select_txt/skill_select_txt_random" },
        { 303, "anm_skill_select_txt/skill_select_txt_random" },
        { 0, "" },
        { 999, "" },
    };
    for (const auto& [kind, text] : cases)
        EXPECT_EQ(skillSelectText(kind), text) << kind;
}

using SkillUseDialogTest = playwindow::Fixture;

// Both uses run in one window and the gauge is filled only once, so the second use also relies on
// the cancel having kept the 100 points.
TEST_F(SkillUseDialogTest, CancelWhileChoosingEndsTheSkillAndActivationClosesTheOverlay)
{
    openWindow(1);
    PlayerInfo::getPlayerData()->setActiveSkillPoint(100);
    wnd->setSkillButtonState(1);
    wnd->useSkill(0);
    SkillUseDialog* overlay = wnd->getSkillUseDialog();
    // Fatal on null, because the lines below call through this pointer.
    ASSERT_NE(overlay, nullptr);
    EXPECT_TRUE(overlay->isSelectMode());
    EXPECT_LT(overlay->getLocalZOrder(), wnd->getBoard()->getLocalZOrder()) << "the board lies above the overlay";
    settle(20); // the overlay opens
    overlay->requestCancel();
    // The overlay closes during these frames, so the checks after them ask the window again and
    // leave the old pointer alone.
    settle(20);
    EXPECT_EQ(wnd->getSkillUseDialog(), nullptr);
    EXPECT_EQ(wnd->getSkillPhase(), 0);
    EXPECT_EQ(wnd->getBoard()->getMatrixState(), QuroMatrix::WaitTap);
    EXPECT_EQ(wnd->getBoard()->getLocalZOrder(), 2);
    EXPECT_EQ(PlayerInfo::getPlayerData()->getActiveSkillPoint(), 100) << "a cancelled skill keeps its points";

    wnd->useSkill(0);
    ASSERT_NE(wnd->getSkillUseDialog(), nullptr);
    // The activation is driven without a piece: a null target still closes the overlay and takes
    // the points from 100 to 0.
    wnd->onSkillTargetTapped(nullptr);
    settle(20);
    EXPECT_EQ(wnd->getSkillUseDialog(), nullptr);
    EXPECT_EQ(PlayerInfo::getPlayerData()->getActiveSkillPoint(), 0);
    EXPECT_EQ(wnd->getBoard()->getLocalZOrder(), 2);
}

} // namespace
