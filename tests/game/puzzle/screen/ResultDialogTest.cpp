// The result dialog by create code and play mode: its buttons, the reward event's clear flag
// after the opening step, the end of its animations, and the world rank on a ranking answer.
#include "game/puzzle/screen/ResultDialog.h"

#include "engine/core/CCClock.h"
#include "engine/core/CCEventListener.h"
#include "engine/director/CCEventDispatcher.h"
#include "game/api/ClientState.h"
#include "game/api/EventInfo.h"
#include "game/api/GameData.h"
#include "game/api/StageInfo.h"
#include "game/ui/EventNames.h"
#include "tests/game/ui/UiTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace {

// Opens real result dialogs under a host window in a running scene and reads back what they
// report. SetUp swaps in a fresh ClientState, because the play mode and the event data that shape
// the dialog are read from it. Two listeners and the close callback write into the fixture's
// fields: the reward flag, the count of end events and the close result. A test sets the mode,
// opens a dialog by code, steps frames until it is active and then compares those fields. TearDown
// unhooks the listeners before the fixture goes away, since they hold a pointer to it.
class ResultDialogTest : public uitest::WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        // A base SetUp that skipped or failed stops here, so state and ends stay null; TearDown
        // tests both for that reason.
        if (IsSkipped() || HasFatalFailure())
            return;
        state = std::make_unique<ClientState>();
        // The former instance is kept so that TearDown can put it back; the new one dies with the
        // fixture and must not stay installed.
        previous = ClientState::setInstance(state.get());
        host = BaseWnd::create();
        root->addChild(host);
        enterScene();
        // The dispatcher delivers only while enabled (the director's loop enables it).
        director->getEventDispatcher()->setEnabled(true);
        rewards.addGetRewardEventListener([this](bool clear) { rewardClear = clear; });
        ends = engine::Director::getInstance()->getEventDispatcher()->addCustomEventListener(
            eventname::EndResultDialogAnimation, [this](engine::EventCustom*) { ++endCount; });
    }
    void TearDown() override
    {
        if (ends != nullptr)
            engine::Director::getInstance()->getEventDispatcher()->removeEventListener(ends);
        rewards.removeAllListeners();
        director->getEventDispatcher()->setEnabled(false);
        WindowTest::TearDown();
        // Restored after the base has taken the window down, so the test's ClientState is still in
        // place while that happens.
        if (state != nullptr)
            ClientState::setInstance(previous);
    }

    ResultDialog* openResult(int code)
    {
        ResultDialog* dialog = ResultDialog::create(static_cast<ECreateCode>(code));
        EXPECT_NE(dialog, nullptr);
        if (dialog == nullptr)
            return nullptr;
        // The callback fires when the dialog closes, so closedWith stays empty for as long as it
        // is open.
        host->openDialog(
            dialog, [this](EResultCode result) { closedWith = static_cast<int>(result); }, 1, nullptr);
        return dialog;
    }
    void stepUntilActive(ResultDialog* dialog)
    {
        // Gives up after 120 rounds without reporting anything, so the caller has to check
        // isActive() itself. Each round steps one frame and then runs a thirtieth of a second.
        for (int i = 0; i < 120 && !dialog->isActive(); ++i) {
            stepFrames(1);
            runFor(1.0f / 30);
        }
    }

    std::unique_ptr<ClientState> state;
    ClientState* previous = nullptr;
    BaseWnd* host = nullptr;
    EventManager rewards;
    engine::EventListenerCustom* ends = nullptr;
    // Optional so that a reward event carrying false can be told from no event at all.
    std::optional<bool> rewardClear;
    std::optional<int> closedWith;
    int endCount = 0;
};

TEST_F(ResultDialogTest, OpeningStepReleasesTheButtonsAndPostsTheClearFlag)
{
    // play mode, create code, the reward event's clear flag, end events posted
    const std::tuple<int, int, bool, int> rows[] = {
        { GameData::kNormalMode, 103, false, 1 }, { GameData::kNormalMode, 101, true, 1 },
        { GameData::kNormalMode, 104, true, 1 },
        { GameData::kDojoMode, 111, true, 0 }, // a failed dojo stage still reports a clear, and never ends
    };
    for (const auto& [mode, code, clear, endsPosted] : rows) {
        SCOPED_TRACE(code);
        state->getGameData()->setPlayMode(mode);
        // Both records are cleared for each row; otherwise the flag or the count of the row before
        // could satisfy this one.
        rewardClear.reset();
        endCount = 0;
        ResultDialog* dialog = openResult(code);
        ASSERT_NE(dialog, nullptr);
        EXPECT_FALSE(dialog->isActive()) << "held until the opening step";
        // The dialog's own outcome and the reward flag are separate: code 111 is not cleared here,
        // yet its reward event below carries true.
        EXPECT_EQ(dialog->isCleared(), code != 103 && code != 111);
        stepUntilActive(dialog);
        EXPECT_TRUE(dialog->isActive());
        // Stops the test before the dereference below if no reward event came.
        ASSERT_TRUE(rewardClear.has_value());
        EXPECT_EQ(*rewardClear, clear);
        // A chain whose character animations are missing still ends, once; a failed stage's end
        // comes 1 s after it was shown.
        runFor(1.2f);
        EXPECT_EQ(endCount, endsPosted);
        // The back key closes with 103 whatever the create code was, the same result the close
        // button carries. Closing takes some frames, so the loop waits up to 60 for the dialog to
        // leave its parent.
        dialog->onAndroidBackKeyReleased();
        for (int i = 0; i < 60 && dialog->getParent() != nullptr; ++i)
            stepFrames(1);
        ASSERT_TRUE(closedWith.has_value());
        EXPECT_EQ(*closedWith, 103);
        closedWith.reset();
    }
}

// The dialogs here are created but never opened, so the list depends on the create code and play
// mode alone. Only the clear, 101, offers result_next, and the close button's parent part follows
// the outcome.
TEST_F(ResultDialogTest, ButtonListFollowsTheOutcome)
{
    state->getGameData()->setPlayMode(GameData::kNormalMode);
    // code, entries as "parent/part=result"
    const std::pair<int, const char*> rows[] = {
        { 101, "result_retry=102 result_next=101 dlg_clear/button_common_close_1=103 " },
        { 103, "result_retry=102 dlg_failed/button_common_close_1=103 " },
    };
    for (const auto& [code, expected] : rows) {
        ResultDialog* dialog = ResultDialog::create(static_cast<ECreateCode>(code));
        ASSERT_NE(dialog, nullptr);
        std::vector<BaseDialog::DialogButton> entries;
        dialog->getDialogButtons(entries);
        std::string text;
        // Entries are joined in list order, so the comparison also fixes the order of the buttons.
        // One without a parent part gets no prefix, as in "result_retry=102 ".
        for (const auto& e : entries)
            text += std::string(e.parentPart != nullptr ? std::string(e.parentPart) + "/" : "") + e.buttonPart + "="
                + std::to_string(static_cast<int>(e.result)) + " ";
        EXPECT_EQ(text, expected);
    }
}

TEST_F(ResultDialogTest, FestGaugeRisesAfterAClearAndDrainsAfterAFailure)
{
    engine::ManualClock manual;
    engine::ScopedClock scoped(&manual);
    // The clock counts microseconds and the check date is in milliseconds, hence the division.
    const int64_t now = manual.systemMicroseconds() / 1000;
    state->getGameData()->setPlayMode(GameData::kFestMode);
    EventInfo* events = state->getEventInfo();
    events->scoreBonusPoint = 300;
    events->scoreBonusPointCheckDate = now;

    ResultDialog* cleared = openResult(101);
    ASSERT_NE(cleared, nullptr);
    // The start value is floored: 300 - 480 would be -180, so 0 is shown and the gauge then climbs
    // to 300.
    EXPECT_EQ(cleared->getShownBonus(), 0) << "a clear starts 480 below, not below 0";
    stepUntilActive(cleared);
    runFor(2.0f);
    EXPECT_EQ(cleared->getShownBonus(), 300);
    EXPECT_EQ(endCount, 0) << "the fest chain posts no end";

    // Dates the 300 points ten seconds back, 10'000 ms. The dialog still opens on 300, and the
    // first step takes off one point for each second gone: 300 - 10 = 290.
    events->scoreBonusPointCheckDate = now - 10'000;
    ResultDialog* failed = openResult(103);
    ASSERT_NE(failed, nullptr);
    EXPECT_EQ(failed->getShownBonus(), 300);
    runFor(1.0f / 30);
    EXPECT_EQ(failed->getShownBonus(), 290) << "drains one a second with the server clock";
}

} // namespace
