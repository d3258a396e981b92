// The result dialog's chains after the opening step, per mode and outcome: which feature dialogs
// they ask for, that the result buttons wait for those dialogs and come back at the end, and how
// many "event_EndResultDialogAnimation" they post; the craft count through its boosts; the serial
// campaign's badge and reward.
#include "game/puzzle/screen/ResultDialog.h"

#include "anim/CustomSprite.h"
#include "engine/core/CCClock.h"
#include "engine/core/CCEventListener.h"
#include "engine/director/CCEventDispatcher.h"
#include "engine/text/CCLabel.h"
#include "game/api/ClientState.h"
#include "game/api/CraftInfo.h"
#include "game/api/DinnerInfo.h"
#include "game/api/EventData.h"
#include "game/api/EventInfo.h"
#include "game/api/EventStageInfo.h"
#include "game/api/GameData.h"
#include "game/api/NoticeInfo.h"
#include "game/api/PlayModeServices.h"
#include "game/api/PlayerData.h"
#include "game/api/StageInfo.h"
#include "game/api/SugorokuInfo.h"
#include "game/master/DinnerStageStarChallengeMast.h"
#include "game/master/EventFesDetailMast.h"
#include "game/puzzle/screen/StageDialogRoles.h"
#include "game/puzzle/screen/StageSmallDialogs.h"
#include "game/ui/EventNames.h"
#include "game/ui/NumberSpriteCell.h"
#include "game/ui/UiFrameRoles.h"
#include "tests/game/puzzle/BuiltResources.h"
#include "tests/game/ui/UiTestSupport.h"

#include "tests/game/puzzle/screen/OnlineSession.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

// Feature dialogs by name: each request is recorded; with dialogs on, a plain test dialog opens.
class FeatureDialogs final : public stagerole::StagePlayRequests {
public:
    void reqStagePlay(int32_t, const IntList&, const IntList&, const IntList&, bool, bool, const Callback& cb) override
    {
        // Answered with null within the call, so a caller that waits for the answer goes on at
        // once.
        cb(nullptr);
    }
    void reqStageResult(const Callback& cb, int32_t) override { cb(nullptr); }
    BaseDialog* createFeatureDialog(const std::string& name, int32_t) override
    {
        // Noted before dialogKey is checked, so a request counts even when no dialog can be made.
        // This lets the "no dialog made" cases tell a chain that skipped the step from one that
        // asked and went on.
        asked.push_back(name);
        if (dialogKey.empty())
            return nullptr;
        uitest::TestDialog* dialog = uitest::TestDialog::create(dialogKey);
        // A plain pointer that keeps nothing alive. The chain test clears the list at the start of
        // each case, before new dialogs are opened.
        opened.push_back(dialog);
        return dialog;
    }
    BaseDialog* createRewardDialog(const std::string& name, int32_t commodityId, int32_t amount) override
    {
        // One line per request, such as "SugorokuClearRewardDialog 7003 x2", so a test compares
        // name, id and amount in one string.
        rewards.push_back(name + " " + std::to_string(commodityId) + " x" + std::to_string(amount));
        return dialogKey.empty() ? nullptr : uitest::TestDialog::create(dialogKey);
    }
    std::vector<std::string> asked;
    std::vector<uitest::TestDialog*> opened;
    std::vector<std::string> rewards;
    // Key of the registered project the dialogs are built from. While it is empty both factory
    // methods return null, which stands for a dialog that cannot be made.
    std::string dialogKey;
};

// Answers with whatever window points to at the time of the call; the fixture sets it to the host
// and unregisters this object in TearDown.
class HostWindow final : public uirole::CurrentWindow {
public:
    BaseWnd* getCurrentWnd() const override { return window; }
    BaseWnd* window = nullptr;
};

// A craft result project: the craft point panel with its count, the flare, the two effect parts
// and the effect animations.
std::string craftProject()
{
    // Both outcome parts are instances of the same content pack, so the craft panel is there
    // whether the stage was cleared or failed. There is no "result_next" or "result_retry" part,
    // so buttonsEnabled() is true for this project without checking a button.
    return R"({"cellMaps": [
      {"name": "dot", "image": "craft_dot.png", "wrap": 0, "filter": 0,
       "shape": {"width": 8, "height": 8, "color": [200, 120, 40, 255]},
       "cells": [{"name": "dot", "x": 0, "y": 0, "w": 8, "h": 8}]},
      {"name": "ui_dummy_craft_it", "image": "craft_items.png", "wrap": 0, "filter": 0,
       "shape": {"width": 16, "height": 8, "color": [90, 160, 90, 255]},
       "cells": [{"name": "ui_item1", "x": 0, "y": 0, "w": 8, "h": 8}, {"name": "ui_item2", "x": 8, "y": 0, "w": 8, "h": 8}]}],
     "packs": [
      {"name": "count", "parts": [{"name": "root"}], "animations": [{"name": "n", "frames": 2}]},
      {"name": "flare", "parts": [{"name": "root"}, {"name": "face"}],
       "animations": [{"name": "f", "frames": 6, "initial": {"face": {"cell": "dot/dot"}}}]},
      {"name": "panel", "parts": [{"name": "root"}, {"name": "ui_ev000_item1"},
         {"name": "num_set_right_num_3digit_1", "type": 3, "instance": "count/n"}],
       "animations": [{"name": "p", "frames": 2}]},
      {"name": "content", "parts": [{"name": "root"},
         {"name": "layout_puzzle_craftpoint", "type": 3, "instance": "panel/p"},
         {"name": "eff_craft_flare_rot", "type": 3, "instance": "flare/f"}],
       "animations": [{"name": "c", "frames": 2}]},
      {"name": "eff_craft_result", "parts": [{"name": "root"}, {"name": "face"}], "animations": [
         {"name": "eff_craft_cheerboost1", "frames": 6, "initial": {"face": {"cell": "dot/dot"}}},
         {"name": "eff_craft_cheerboost2", "frames": 6, "initial": {"face": {"cell": "dot/dot"}}},
         {"name": "eff_craft_cheerboost3", "frames": 6, "initial": {"face": {"cell": "dot/dot"}}},
         {"name": "eff_craft_clearbonus", "frames": 6, "initial": {"face": {"cell": "dot/dot"}}}]},
      {"name": "ui_menu_stage_04_craft", "parts": [{"name": "root"}, {"name": "result_cheerboost"},
         {"name": "result_clearbonus"}, {"name": "qurogami_clear"}, {"name": "qurogami_failed"},
         {"name": "dlg_stage_result_craft", "type": 3, "instance": "content/c"},
         {"name": "dlg_stage_result_craft_1", "type": 3, "instance": "content/c"}],
       "animations": [{"name": "anm_dlg_result_craft", "fps": 30, "frames": 20,
         "labels": [["open", 0], ["opened", 5], ["close", 10], ["closed", 15]]}]}]})";
}

// A result project of one mode: the root pack with the animation, the character parts, the extra
// root parts and the content parts, each an instance of one content pack. Parts named "num_..."
// get a number player, "dlg_result_challenge_..." a player with the labels "normal" and "act",
// "badge_..." and "layout_..." a holder with the number parts they carry.
std::string modeProject(const std::string& pack, const std::vector<std::string>& animations,
    const std::vector<std::string>& contents, const std::vector<std::string>& contentParts,
    const std::vector<std::string>& rootParts)
{
    // Writes one part as JSON. A raw literal ends at its closing parenthesis and quote, so the
    // name is joined between two of them: "num_9digit" gives a part of type 3 with the instance
    // "count/n".
    const auto part = [](const std::string& name) {
        // rfind() with position 0 can match only at the start of the name, so this is a prefix
        // test that does not search the rest.
        const auto starts = [&name](const char* prefix) { return name.rfind(prefix, 0) == 0; };
        if (starts("num_"))
            return R"({"name": ")" + name + R"(", "type": 3, "instance": "count/n"})";
        if (starts("dlg_result_challenge_"))
            return R"({"name": ")" + name + R"(", "type": 3, "instance": "challenge/c"})";
        if (starts("badge_") || starts("layout_"))
            return R"({"name": ")" + name + R"(", "type": 3, "instance": "holder/h"})";
        // A name without a known prefix becomes a bare part with no player, which is enough for
        // tests that check visibility or hang a label on it.
        return R"({"name": ")" + name + R"("})";
    };
    // Starting with the root part means each further part can be added with a leading comma, and
    // the list stays valid JSON when contentParts is empty.
    std::string content = R"({"name": "root"})";
    for (const std::string& name : contentParts)
        content += ", " + part(name);
    std::string root = R"({"name": "root"}, {"name": "qurogami_clear"}, {"name": "qurogami_failed"})";
    for (const std::string& name : rootParts)
        root += ", " + part(name);
    for (const std::string& name : contents)
        root += R"(, {"name": ")" + name + R"(", "type": 3, "instance": "content/c"})";
    std::string windows;
    // There is no fixed first entry here, so the comma depends on whether something has been
    // written. The window is open at frame 5, a sixth of a second at 30 fps.
    for (const std::string& name : animations)
        windows += std::string(windows.empty() ? "" : ", ") + R"({"name": ")" + name
            + R"(", "fps": 30, "frames": 20, "labels": [["open", 0], ["opened", 5], ["close", 10], ["closed", 15]]})";
    // The layouts named in contents share one "content" pack, so a cleared and a failed layout
    // carry the same parts. A difference between them in a test therefore comes from the dialog,
    // not from the project.
    return R"({"cellMaps": [{"name": "dot", "image": "mode_dot.png", "wrap": 0, "filter": 0,
       "shape": {"width": 8, "height": 8, "color": [90, 160, 200, 255]},
       "cells": [{"name": "dot", "x": 0, "y": 0, "w": 8, "h": 8}]}],
     "packs": [
      {"name": "count", "parts": [{"name": "root"}], "animations": [{"name": "n", "frames": 2}]},
      {"name": "challenge", "parts": [{"name": "root"}, {"name": "face"}], "animations": [{"name": "c",
         "frames": 6, "labels": [["normal", 0], ["act", 3]], "initial": {"face": {"cell": "dot/dot"}}}]},
      {"name": "holder", "parts": [{"name": "root"},
         {"name": "num_set_right_num_3digit_1", "type": 3, "instance": "count/n"},
         {"name": "num_set_right_sugoroku_num_clear", "type": 3, "instance": "count/n"}],
       "animations": [{"name": "h", "frames": 2}]},
      {"name": "content", "parts": [)"
        + content + R"(], "animations": [{"name": "c", "frames": 2}]},
      {"name": ")"
        + pack + R"(", "parts": [)" + root + R"(], "animations": [)" + windows + "]}]}";
}

// The number a part shows (through the players on the path); -1 when none is drawn.
int numberOn(anim::Player* host, const std::vector<std::string>& path)
{
    // A missing step turns host into null and the remaining names are passed over, so a wrong path
    // ends in -1 and not in a crash. With no names, the number is looked for on host itself.
    for (const std::string& name : path)
        host = host != nullptr ? host->getPartPlayer(name) : nullptr;
    const auto* number
        = host != nullptr ? dynamic_cast<NumberSpriteCell*>(host->getChildByName("NumberSprite")) : nullptr;
    // The target is read, not the value on screen, so the result does not depend on how far the
    // digits have counted up.
    return number != nullptr ? number->getTargetValue() : -1;
}

// Opens result dialogs on a host window against a ClientState of its own. A test fills the state,
// calls openResult(), steps time with advance() and then reads the dialog, the recorded requests
// and endCount.
class ResultDialogChainTest : public uitest::WindowTest {
protected:
    stagetest::OnlineSession session;

    void SetUp() override
    {
        WindowTest::SetUp();
        // A skip or fatal failure in the base SetUp does not end this one by itself, so it is
        // checked here. TearDown still runs after the early return, which is why it tests ends and
        // state for null.
        if (IsSkipped() || HasFatalFailure())
            return;
        state = std::make_unique<ClientState>();
        // Held events count on a known server time.
        state->setSessionHost(&session);
        // The instance that was set before is kept so that TearDown can put it back before the
        // fixture, and state with it, is destroyed.
        previous = ClientState::setInstance(state.get());
        host = BaseWnd::create();
        root->addChild(host);
        enterScene();
        // The end event is counted through this dispatcher, so it has to be enabled before a
        // dialog opens.
        director->getEventDispatcher()->setEnabled(true);
        ends = director->getEventDispatcher()->addCustomEventListener(
            eventname::EndResultDialogAnimation, [this](engine::EventCustom*) { ++endCount; });
        stagerole::setStagePlayRequests(&features);
        windows.window = host;
        uirole::setCurrentWindow(&windows);
        // Only registered here; features.dialogKey stays empty until a case copies this key into
        // it.
        featureKey = addProject("feature_dialog", testsupport::UiWindowLayout {});
    }
    void TearDown() override
    {
        // The two roles point at members of this fixture and the listener captures it, so they are
        // taken back before the fixture goes.
        uirole::setCurrentWindow(nullptr);
        stagerole::setStagePlayRequests(nullptr);
        if (ends != nullptr)
            director->getEventDispatcher()->removeEventListener(ends);
        director->getEventDispatcher()->setEnabled(false);
        // The base tears its windows down while this test's state is still the installed one, so a
        // dialog that is open until now does not meet another ClientState as it closes.
        WindowTest::TearDown();
        if (state != nullptr)
            ClientState::setInstance(previous);
    }

    ResultDialog* openResult(int mode, int code)
    {
        // create() is given the result code but no mode, so the mode has to be in GameData before
        // the call.
        state->getGameData()->setPlayMode(mode);
        ResultDialog* dialog = ResultDialog::create(static_cast<ECreateCode>(code));
        // ASSERT_NE cannot be used in a function that returns a value. The null is passed on, and
        // the calling test asserts on it.
        EXPECT_NE(dialog, nullptr);
        if (dialog != nullptr)
            host->openDialog(dialog, nullptr, 1, nullptr);
        return dialog;
    }
    // Frames for the players and the scheduler together, as the director runs them.
    void advance(float seconds)
    {
        const float dt = 1.0f / 30;
        // The margin of 1e-4 absorbs float drift in the sum: advance(1.0f / 30) runs exactly one
        // step, and a long wait does not gain an extra one.
        for (float t = 0; t < seconds - 1e-4f; t += dt) {
            stepFrames(1, dt);
            runFor(dt, dt);
        }
    }
    void stepUntilActive(ResultDialog* dialog)
    {
        // Gives up quietly after 120 frames, 4 seconds, so a dialog that does not become active
        // shows up in the caller's own checks and not as an endless loop.
        for (int i = 0; i < 120 && !dialog->isActive(); ++i)
            advance(1.0f / 30);
    }
    // Enabled state of the result buttons the layout has; true when it has none.
    static bool buttonsEnabled(ResultDialog* dialog)
    {
        // A part the layout lacks is passed over. Where a disabled button is expected, the caller
        // has to ask hasResultButtons() first, since a layout without either button counts as
        // enabled.
        for (const char* part : { "result_next", "result_retry" })
            if (anim::CustomSprite* button = dialog->player->getPart(part))
                if (!button->isButtonEnabled())
                    return false;
        return true;
    }
    static bool hasResultButtons(ResultDialog* dialog)
    {
        return dialog->player->getPart("result_next") != nullptr || dialog->player->getPart("result_retry") != nullptr;
    }
    void closeFeature(uitest::TestDialog* dialog)
    {
        dialog->close(RESULT_OK);
        // close() only starts the closing, so frames are run until the dialog has left its parent,
        // for at most 60 of them.
        for (int i = 0; i < 60 && dialog->getParent() != nullptr; ++i)
            advance(1.0f / 30);
    }

    std::unique_ptr<ClientState> state;
    ClientState* previous = nullptr;
    BaseWnd* host = nullptr;
    engine::EventListenerCustom* ends = nullptr;
    int endCount = 0;
    FeatureDialogs features;
    HostWindow windows;
    std::string featureKey;
};

TEST_F(ResultDialogChainTest, ChainsAskForTheirDialogsEndOnceAndGiveTheButtonsBack)
{
    struct Case {
        const char* name;
        int mode;
        int code;
        bool highScore;
        bool rankUp;
        // Feature dialogs open (each is closed in turn) or none can be made.
        bool dialogsOpen;
        // Names in the order they are requested, whether or not a dialog came of it.
        std::vector<std::string> asked;
        // The fest differs by outcome: 0 after a clear and 1 after a failure. The normal, event
        // and board-game rows expect 1, the dojo, craft and dinner rows 0.
        int endEvents;
        // The play's event collects event points; the board-game stage is a bonus stage.
        bool eventPoint = false;
        bool bonusStage = false;
    };
    const std::string high = "OvertakeHighScoreDialog";
    const std::string rank = "FestRankUpDialog";
    // The high-score flag alone is not enough: it is also set in failed rows and for the cleared
    // craft, and those ask for nothing. When both dialogs are due, the high score comes before the
    // rank-up.
    const Case cases[] = {
        { "normal clear", GameData::kNormalMode, 101, false, false, false, {}, 1 },
        { "normal clear, high score, no dialog made", GameData::kNormalMode, 101, true, false, false, { high }, 1 },
        { "normal clear, high score shown", GameData::kNormalMode, 101, true, false, true, { high }, 1 },
        { "normal failed", GameData::kNormalMode, 103, true, false, true, {}, 1 },
        { "event clear", GameData::kEventMode, 104, false, false, false, {}, 1 },
        { "fest clear, rank-up, no dialog made", GameData::kFestMode, 101, false, true, false, { rank }, 0 },
        { "fest clear, high score then rank-up", GameData::kFestMode, 101, true, true, true, { high, rank }, 0 },
        { "fest clear, rank unchanged", GameData::kFestMode, 101, false, false, true, {}, 0 },
        { "fest failed", GameData::kFestMode, 103, false, true, true, {}, 1 },
        { "dojo failed", GameData::kDojoMode, 111, false, false, false, {}, 0 },
        { "craft clear", GameData::kCraftMode, 101, true, false, true, {}, 0 },
        { "dinner clear", GameData::kDinnerMode, 101, false, false, false, {}, 0 },
        { "board-game clear, high score shown", GameData::kSugorokuMode, 101, true, false, true, { high }, 1 },
        { "board-game failed", GameData::kSugorokuMode, 103, false, false, false, {}, 1 },
        { "event-point clear, high score shown", GameData::kEventMode, 104, true, false, true, { high }, 1, true },
        { "event-point failed", GameData::kEventMode, 103, true, false, true, {}, 1, true },
        { "board-game bonus clear", GameData::kSugorokuMode, 101, true, false, false, { high }, 1, false, true },
        { "board-game bonus failed", GameData::kSugorokuMode, 103, false, false, false, {}, 1, false, true },
        { "dinner failed", GameData::kDinnerMode, 103, true, false, true, {}, 0 },
    };
    // Held once for the whole table; a row takes part in it by making "ev4" the event id of the
    // play.
    state->getEventInfo()->addEventData(std::make_unique<EventData>("ev4", 1, 4, 0, 0));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        state->getNoticeInfo()->hiScoreUpdated = c.highScore;
        // A lower number is a better rank, so 40 before and 12 now is a rank-up, while two zeros
        // mean the rank is unchanged.
        state->getEventInfo()->festPreRank = c.rankUp ? 40 : 0;
        state->getEventInfo()->festNowRank = c.rankUp ? 12 : 0;
        features.asked.clear();
        features.opened.clear();
        // Chosen before the dialog opens, because the chain asks for feature dialogs on its own
        // while frames run.
        features.dialogKey = c.dialogsOpen ? featureKey : "";
        endCount = 0;
        state->getGameData()->setEventId(c.eventPoint ? "ev4" : "");
        state->getSugorokuInfo()->setStopStage(c.bonusStage);

        ResultDialog* dialog = openResult(c.mode, c.code);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->isEventPointEvent(), c.eventPoint);
        EXPECT_EQ(dialog->isBonusStage(), c.bonusStage);
        stepUntilActive(dialog);
        // Gives the opening chain 2 seconds to end, or to reach its first feature dialog and stop
        // there.
        advance(2.0f);
        // Each feature dialog holds the chain (and the buttons) until it closes.
        for (size_t i = 0; i < features.opened.size(); ++i) {
            // The loop reads opened.size() afresh on each pass, because closing one dialog can
            // bring the next. In the fest row with both, the list holds the high-score dialog at
            // first and the rank-up dialog joins during the wait below.
            EXPECT_EQ(endCount, 0) << "no end while " << features.asked[i] << " is open";
            // Without this guard a layout that has no result buttons would fail, as
            // buttonsEnabled() answers true for it.
            if (hasResultButtons(dialog)) {
                EXPECT_FALSE(buttonsEnabled(dialog)) << features.asked[i];
            }
            closeFeature(features.opened[i]);
            // Time for the chain to go on after the close, either to its next dialog or to its
            // end.
            advance(0.5f);
        }
        EXPECT_EQ(features.asked, c.asked);
        EXPECT_EQ(endCount, c.endEvents);
        // Holds for the rows without an end event too: the buttons must come back whether or not
        // one was posted.
        EXPECT_TRUE(buttonsEnabled(dialog));
        advance(3.0f);
        EXPECT_EQ(endCount, c.endEvents) << "never a second end";

        // Closed and stepped out of the host before the next row, so that frames run for one
        // result dialog at a time.
        dialog->onAndroidBackKeyReleased();
        for (int i = 0; i < 60 && dialog->getParent() != nullptr; ++i)
            advance(1.0f / 30);
    }
}

TEST_F(ResultDialogChainTest, CraftCountClimbsThroughTheBoostsToTheAnswersCount)
{
    ASSERT_FALSE(registry()->addData(project("ui_menu_stage_04_craft", craftProject())).empty());
    state->getGameData()->setEventPoint(37);
    // The answer's count is set far from what the boosts can reach from 37 points, so the last
    // step to 500 can be told from a calculated one.
    state->getCraftInfo()->targetCraftItemId = 2;
    state->getCraftInfo()->targetCraftItemCount = 500;
    struct Case {
        const char* name;
        int cheer;
        int code;
        bool cheerEffect;
        bool clearEffect;
        // The counts the number is sent to, in order, from the play's points on.
        std::vector<int> counts;
    };
    // The boost is rounded to the nearest whole, then a clear doubles the result. 37 with 120
    // percent is 81.4, so 81, then 162. With 40 percent it is 51.8, so 52, doubled to 104. 50
    // percent gives 55.5, so 56. The last value is the answer's count, whatever was calculated.
    const Case cases[] = {
        { "cheer 120, cleared", 120, 101, true, true, { 37, 81, 162, 500 } },
        { "cheer 40, cleared: no cheer step", 40, 101, false, true, { 37, 104, 500 } },
        { "cheer 120, failed: no clear bonus", 120, 103, true, false, { 37, 81, 500 } },
        { "cheer 49, failed", 49, 103, false, false, { 37, 500 } },
        { "cheer 50 is the first level", 50, 103, true, false, { 37, 56, 500 } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        state->getCraftInfo()->helpBoostValue = c.cheer;
        ResultDialog* dialog = openResult(GameData::kCraftMode, c.code);
        ASSERT_NE(dialog, nullptr);
        NumberSpriteCell* count = dialog->getCraftCountNumber();
        ASSERT_NE(count, nullptr);
        // Both effect players exist as soon as the dialog is open, before a frame has run, so they
        // can be checked ahead of the count.
        EXPECT_EQ(dialog->getCheerBoostPlayer() != nullptr, c.cheerEffect);
        EXPECT_EQ(dialog->getClearBonusPlayer() != nullptr, c.clearEffect);
        // The first entry is the target right after opening, the play's own points; later ones are
        // added only when the target changes.
        std::vector<int> seen { count->getTargetValue() };
        // Stepped one frame at a time so that a target held for a short while is not missed
        // between two looks.
        for (int frame = 0; frame < 200; ++frame) {
            advance(1.0f / 30);
            if (count->getTargetValue() != seen.back())
                seen.push_back(count->getTargetValue());
        }
        EXPECT_EQ(seen, c.counts);
        // The target jumps from step to step while the shown value follows it, so the two are
        // checked apart.
        EXPECT_EQ(count->getShownValue(), 500) << "the shown count has caught up";
        EXPECT_EQ(dialog->getCheerBoostPlayer(), nullptr) << "the effect leaves when it has played";
        EXPECT_EQ(dialog->getClearBonusPlayer(), nullptr);
        dialog->onAndroidBackKeyReleased();
        for (int i = 0; i < 60 && dialog->getParent() != nullptr; ++i)
            advance(1.0f / 30);
    }
}

TEST_F(ResultDialogChainTest, CampaignBadgeAndRewardFollowTheStageAfterTheOnePlayed)
{
    const int64_t now = ClientState::services()->getServerTime();
    // The event began a second ago and runs for another 86,400,000 ms, one day, so it stays open
    // while the cases are played through.
    auto held = std::make_unique<EventData>("cp", 1, 21, now - 1000, now + 86'400'000LL);
    // Kept because the unique_ptr is moved into EventInfo, which owns the event from then on; the
    // cases change its point through this pointer.
    EventData* campaign = held.get();
    state->getEventInfo()->addEventData(std::move(held));
    struct Case {
        const char* name;
        int mode;
        int code;
        int32_t playedStage;
        int32_t point;
        bool reward;
        bool badge;
        bool rewardOpened;
    };
    // Badge and reward are decided apart: a count of 0 hides the badge but still opens the reward,
    // and 1200 shows the badge with no reward listed. A played stage of 19 makes the next one 20,
    // below 21, so neither appears.
    const Case cases[] = {
        { "a clear in a running chain", GameData::kNormalMode, 101, 30, 7, true, true, true },
        { "a chain above 999", GameData::kNormalMode, 101, 30, 1200, false, true, false },
        { "count 0", GameData::kNormalMode, 101, 30, 0, true, false, true },
        { "a chain not started", GameData::kNormalMode, 101, 30, -1, false, false, false },
        { "a failed stage", GameData::kNormalMode, 103, 30, 7, true, false, false },
        { "the next stage is below 21", GameData::kNormalMode, 101, 19, 7, true, false, false },
        { "not in event mode", GameData::kEventMode, 101, 30, 7, true, false, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        campaign->setPoint(c.point);
        // Emptied for each case, because a reward left from the one before would open a dialog
        // where none is expected.
        state->getEventInfo()->clearCampaignRewards.clear();
        if (c.reward)
            state->getEventInfo()->clearCampaignRewards.push_back({ 512, 0, 1 });
        state->getGameData()->setPlayMode(c.mode);
        // The played stage is stored and the rule looks at the one after it, so 30 here stands for
        // a next stage of 31.
        state->getGameData()->setStageId(c.playedStage);
        const ssize_t before = host->getChildrenCount();
        ResultDialog* dialog = openResult(c.mode, c.code);
        ASSERT_NE(dialog, nullptr);
        advance(1.0f / 30);
        anim::CustomSprite* badge = dialog->player->getPart("badge_clearcp_con");
        ASSERT_NE(badge, nullptr);
        EXPECT_EQ(badge->isVisible(), c.badge);
        // Counted by type among the host's children, since the reward dialog opens beside the
        // result dialog and not inside it.
        int rewards = 0;
        for (engine::Node* child : host->getChildren())
            rewards += dynamic_cast<ClearcpRewardDialog*>(child) != nullptr ? 1 : 0;
        EXPECT_EQ(rewards, c.rewardOpened ? 1 : 0);
        // The total is compared as well, so a further window of another type would be noticed.
        EXPECT_EQ(host->getChildrenCount(), before + 1 + (c.rewardOpened ? 1 : 0));
        // The child list is copied first, because a window that leaves the host while closing
        // would change the list being walked.
        for (engine::Node* child : std::vector<engine::Node*>(host->getChildren().begin(), host->getChildren().end()))
            if (auto* wnd = dynamic_cast<BaseWnd*>(child))
                wnd->close(static_cast<EResultCode>(0));
        for (int i = 0; i < 60 && host->getChildrenCount() > before; ++i)
            advance(1.0f / 30);
    }
}

TEST_F(ResultDialogChainTest, EventPointResultsShowThePointsAndTheEventStagesBest)
{
    state->getEventInfo()->addEventData(std::make_unique<EventData>("ev4", 1, 4, 0, 0));
    state->getGameData()->setPlayMode(GameData::kEventMode);
    state->getGameData()->setStageId(12);
    state->getGameData()->setEventPoint(77);
    // The two records of stage 12 differ on purpose, 5000 here and 900 in the player's data, so
    // the number drawn shows which one was read.
    state->getEventStageInfo()->setPlayerStage(12, 5000, 2, 0);
    state->getPlayerData()->addStage(12, 900, 1, 0);
    struct Case {
        const char* name;
        const char* eventId;
        int code;
        const char* animation;
        const char* content;
        int points; // on the point panel; -1 none
        int best; // -1 none
    };
    // The event id picks the layout: "ev4" is held above and gives the event layout with its point
    // panel, "ev1" gives the plain one. The best score comes from the event stage's record in
    // both, but only after a clear.
    const Case cases[] = {
        { "cleared", "ev4", 104, "anm_dlg_result_event", "dlg_clear_event", 77, 5000 },
        { "failed: no best score", "ev4", 103, "anm_dlg_result_event", "dlg_failed_event", 77, -1 },
        { "an event without points", "ev1", 104, "anm_dlg_result", "dlg_clear", -1, 5000 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        state->getGameData()->setEventId(c.eventId);
        ResultDialog* dialog = openResult(GameData::kEventMode, c.code);
        ASSERT_NE(dialog, nullptr);
        // No frame has run yet, so animation, layout and numbers have to be settled by the time
        // the dialog is open.
        EXPECT_EQ(dialog->getAnimationName(), c.animation);
        ASSERT_NE(dialog->player->getPartPlayer(c.content), nullptr) << "the built project has the layout";
        EXPECT_EQ(dialog->getContentPlayer(), dialog->player->getPartPlayer(c.content));
        EXPECT_EQ(numberOn(dialog->player, { c.content, "layout_puzzle_eventpoint", "num_set_right_num_3digit_1" }),
            c.points);
        EXPECT_EQ(numberOn(dialog->player, { c.content, "num_set_right_num_9digit_1" }), c.best)
            << "the event stage's record, not the normal one";
        dialog->onAndroidBackKeyReleased();
        for (int i = 0; i < 60 && dialog->getParent() != nullptr; ++i)
            advance(1.0f / 30);
    }
}

// On a manual clock, with the clock an hour into term 2: on the wall clock the first case could
// open within the millisecond the terms were laid from, the boundary instant, which belongs to term 1.
TEST_F(ResultDialogChainTest, FestClearShowsTheRunningTermAndTheOwnRow)
{
    engine::ManualClock manual;
    // Declared after the clock it points to, so it is destroyed first and the clock outlives its
    // use.
    engine::ScopedClock scoped(&manual);
    const std::vector<std::string> content
        = { "num_set_right_num_9digit_1", "num_set_right_num_7digit_1", "num_set_right_num_7digit_2", "ui_txt_num_rank",
              "ui_txt_num_rank_out", "ui_dialog_stage_fes-a", "ui_fes_txt_stage_a", "ui_dialog_stage_fes-b",
              "ui_fes_txt_stage_b", "ui_dialog_stage_fes-c", "ui_fes_txt_stage_c" };
    ASSERT_FALSE(registry()
                     ->addData(project("ui_menu_stage_02_fes",
                         modeProject("ui_menu_stage_02_fes", { "anm_dlg_result_fes" },
                             { "dlg_clear_fes", "dlg_failed_fes" }, content, {})))
                     .empty());
    // Read after the manual clock is installed, so the terms below are laid out from that clock.
    const int64_t now = ClientState::services()->getServerTime();
    constexpr int64_t day = 86'400'000;
    constexpr int64_t hour = 3'600'000;
    EventInfo* events = state->getEventInfo();
    // Term 1 begins 25 hours before now, term 2 one hour before and term 3 in 23 hours, so term 2
    // is the one running.
    for (int term = 1; term <= 3; ++term) {
        auto* row = new EventFesDetailMast();
        row->setData("fe1", term, "", now - hour + (term - 2) * day, 900 + term, "");
        events->eventFesDetailMastMap.add(row);
    }
    // Reaches from two days before now to three days after, so it covers the starts of the three
    // terms.
    events->addEventData(std::make_unique<EventData>("fe1", 1, 11, now - 2 * day, now + 3 * day));
    // The own row is found in a ranking by this id.
    state->getPlayerData()->setPlayerId("me");
    state->getGameData()->setEventId("fe1");
    struct Case {
        const char* name;
        int code;
        std::vector<FestRankingData> term2;
        int score; // -1: not drawn
        int rank;
    };
    // The failed case has an own row in term 2 all the same, which shows that the outcome, and not
    // a missing row, keeps score and rank off.
    const Case cases[] = {
        { "own row of the running term", 101, { { "other", 1, 9000, 0 }, { "me", 12, 3456, 0 } }, 3456, 12 },
        { "no own row", 101, { { "other", 1, 9000, 0 } }, -1, -1 },
        { "failed: no rank", 103, { { "me", 12, 3456, 0 } }, -1, -1 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        events->clearFestData();
        // A decoy: the player also has a row in term 1, rank 99 with score 1. Reading the wrong
        // term, or falling back to it when term 2 has no own row, would show these numbers.
        events->getOrAddFestData(1).rankingList = { { "me", 99, 1, 0 } };
        events->getOrAddFestData(2).rankingList = c.term2;
        ResultDialog* dialog = openResult(GameData::kFestMode, c.code);
        ASSERT_NE(dialog, nullptr);
        advance(1.0f / 30);
        anim::Player* layout = dialog->getContentPlayer();
        ASSERT_NE(layout, nullptr);
        EXPECT_FALSE(layout->getPart("ui_dialog_stage_fes-a")->isVisible());
        EXPECT_TRUE(layout->getPart("ui_dialog_stage_fes-b")->isVisible()) << "term 2 runs";
        EXPECT_TRUE(layout->getPart("ui_fes_txt_stage_b")->isVisible());
        EXPECT_FALSE(layout->getPart("ui_dialog_stage_fes-c")->isVisible());
        EXPECT_EQ(numberOn(layout, { "num_set_right_num_9digit_1" }), c.score);
        // Two parts can carry the rank. One that draws nothing gives -1, so the larger of the two
        // is the rank shown, or -1 when neither draws: 12 and -1 give 12.
        const int rank = std::max(
            numberOn(layout, { "num_set_right_num_7digit_1" }), numberOn(layout, { "num_set_right_num_7digit_2" }));
        EXPECT_EQ(rank, c.rank);
        // Part visibility is compared for clears alone; for the failed case the missing numbers
        // above are the check.
        if (c.code == 101) {
            const bool shown = layout->getPart("num_set_right_num_7digit_1")->isVisible()
                || layout->getPart("num_set_right_num_7digit_2")->isVisible();
            EXPECT_EQ(shown, c.rank > 0) << "the rank parts stay hidden without an own row";
        }
        dialog->onAndroidBackKeyReleased();
        for (int i = 0; i < 60 && dialog->getParent() != nullptr; ++i)
            advance(1.0f / 30);
    }
}

TEST_F(ResultDialogChainTest, BoardGameStreakBadgesAndSpecialDice)
{
    // Four layouts, a cleared and a failed one for the normal stage and for the bonus stage. The
    // badges are root parts instead, so they are looked up on the dialog's own player.
    const std::vector<std::string> contents = { "dlg_clear_sugoroku", "dlg_falied_sugoroku", "dlg_clear_sugoroku_bonus",
        "dlg_stage_result_sugoroku_bonu_1" };
    ASSERT_FALSE(
        registry()
            ->addData(project("ui_menu_stage_06_sugoroku",
                modeProject("ui_menu_stage_06_sugoroku", { "anm_dlg_result_sugoroku", "anm_dlg_result_sugoroku_bonus" },
                    contents, { "num_3digit", "num_set_right_num_4digit_1", "num_9digit" },
                    { "badge_sugoroku_clear_con", "badge_sugoroku_clear_con_end" })))
            .empty());
    struct Case {
        const char* name;
        int code;
        bool bonusStage;
        int32_t streak;
        std::map<int32_t, int32_t> rewards;
        const char* badge; // the one shown, or none
        std::vector<std::string> dice;
    };
    const std::string dice = "SugorokuClearRewardDialog ";
    // Streaks 1 to 4 show the first badge, 5 and above the second, and 0 none; a bonus stage shows
    // none even at 4. Of several dice the highest id alone counts: 7004 hides 7001, and 7005 with
    // amount 0 asks for nothing although 7002 has one.
    const Case cases[] = {
        { "no streak", 101, false, 0, {}, nullptr, {} },
        { "streak 1", 101, false, 1, {}, "badge_sugoroku_clear_con", {} },
        { "streak 4", 101, false, 4, { { 7003, 2 } }, "badge_sugoroku_clear_con", { dice + "7003 x2" } },
        { "streak 5 ends the run", 101, false, 5, {}, "badge_sugoroku_clear_con_end", {} },
        { "streak 9", 101, false, 9, {}, "badge_sugoroku_clear_con_end", {} },
        { "failed: the streak still shows", 103, false, 4, {}, "badge_sugoroku_clear_con", {} },
        { "bonus stage: no badge", 101, true, 4, { { 7001, 1 }, { 7004, 3 } }, nullptr, { dice + "7004 x3" } },
        { "the highest die decides, its amount is 0", 101, false, 0, { { 7002, 1 }, { 7005, 0 } }, nullptr, {} },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case runs twice, first with a factory that makes no dialog and then with one that
        // does. The requests must be the same in both passes; the windows on the host are not.
        for (const std::string& key : { std::string(""), featureKey }) {
            state->getSugorokuInfo()->setStopStage(c.bonusStage);
            state->getSugorokuInfo()->getData().stageClearStreak = c.streak;
            // Rewards are added to the stage's list one by one, so those of the pass before have
            // to go first.
            state->getStageInfo()->clearStageResultRewards();
            for (const auto& [id, amount] : c.rewards)
                state->getStageInfo()->addStageResultReward(id, amount);
            features.rewards.clear();
            features.dialogKey = key;
            endCount = 0;
            const ssize_t before = host->getChildrenCount();
            ResultDialog* dialog = openResult(GameData::kSugorokuMode, c.code);
            ASSERT_NE(dialog, nullptr);
            advance(1.0f / 30);
            EXPECT_EQ(features.rewards, c.dice);
            // The die's dialog waits on the window below; without a factory nothing opens.
            const ssize_t dieDialogs = !c.dice.empty() && !key.empty() ? 1 : 0;
            // One window for the result itself, and one more when a die is due and its dialog
            // could be made.
            EXPECT_EQ(host->getChildrenCount(), before + 1 + dieDialogs);
            for (const char* badge : { "badge_sugoroku_clear_con", "badge_sugoroku_clear_con_end" }) {
                const bool shown = c.badge != nullptr && std::string(badge) == c.badge;
                EXPECT_EQ(dialog->player->getPart(badge)->isVisible(), shown) << badge;
                // A hidden badge must not carry a number either, hence -1 there; the visible one
                // shows the streak as it is, such as 9.
                EXPECT_EQ(
                    numberOn(dialog->player, { badge, "num_set_right_sugoroku_num_clear" }), shown ? c.streak : -1)
                    << badge;
            }
            stepUntilActive(dialog);
            advance(2.0f);
            // The die's dialog is still open at this point in the second pass, so unlike a feature
            // dialog it does not hold the chain back.
            EXPECT_EQ(endCount, 1) << "the chain goes on whatever the die's dialog";
            EXPECT_TRUE(buttonsEnabled(dialog));
            // Closes the die's dialog together with the result, so the next pass counts its
            // windows from an empty host again.
            for (engine::Node* child :
                std::vector<engine::Node*>(host->getChildren().begin(), host->getChildren().end()))
                if (auto* wnd = dynamic_cast<BaseWnd*>(child))
                    wnd->close(static_cast<EResultCode>(0));
            for (int i = 0; i < 60 && host->getChildrenCount() > before; ++i)
                advance(1.0f / 30);
        }
    }
}

TEST_F(ResultDialogChainTest, DinnerShowsTheFirstThreeChallengesReachedOrNot)
{
    std::vector<std::string> content = { "num_set_right_num_9digit_1" };
    for (int n = 1; n <= 3; ++n) {
        content.push_back("dlg_result_challenge_" + std::to_string(n));
        // This name matches no prefix of modeProject(), so it becomes a bare part, and the dialog
        // hangs the challenge's text on it as a child.
        content.push_back("ui_systemfont_challenge_" + std::to_string(n));
    }
    ASSERT_FALSE(registry()
                     ->addData(project("ui_menu_stage_05_dinner",
                         modeProject("ui_menu_stage_05_dinner", { "anm_dlg_result_dinner" },
                             { "dlg_clear_dinner", "dlg_faileddinner" }, content, {})))
                     .empty());
    DinnerInfo* dinner = state->getDinnerInfo();
    // Four challenges listed out of order; only the first three by id are shown.
    for (int32_t id : { 40, 10, 30, 20 }) {
        auto* row = new DinnerStageStarChallengeMast();
        row->setData(7, id, "challenge " + std::to_string(id), 1, 0, 0, 1, 0, 0);
        dinner->dinnerStageStarChallengeMastMap.add(row);
    }
    // The dinner record says 4321 and the player's normal record of the same stage 99, so the
    // number drawn tells them apart.
    dinner->addStageRecord({ 7, 4321, 1, 0 });
    state->getPlayerData()->addStage(7, 99, 1, 0);
    state->getGameData()->setPlayMode(GameData::kDinnerMode);
    state->getGameData()->setStageId(7);
    struct Case {
        const char* name;
        int code;
        std::vector<int32_t> listed; // the stage's list; empty: no list
        std::vector<const char*> labels; // rows 1-3
    };
    // A challenge on the list rests at "normal" and one that is not goes to "act". With 20 listed,
    // rows 10 and 30 are at "act" and row 20 is at "normal"; with no list the three rows are at
    // "act".
    const Case cases[] = {
        { "one listed", 101, { 20 }, { "act", "normal", "act" } },
        { "no list", 101, {}, { "act", "act", "act" } },
        { "failed, all listed", 103, { 10, 20, 30, 40 }, { "normal", "normal", "normal" } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The ids add up in DinnerInfo, so without this the "no list" case would still find 20.
        dinner->clearStageChallengeIds();
        for (int32_t id : c.listed)
            dinner->addStageChallengeId(7, id);
        ResultDialog* dialog = openResult(GameData::kDinnerMode, c.code);
        ASSERT_NE(dialog, nullptr);
        anim::Player* layout = dialog->getContentPlayer();
        ASSERT_NE(layout, nullptr);
        // The lowest three of 40, 10, 30 and 20 in rising order; 40 has no row, although the
        // failed case lists it.
        const int32_t ids[] = { 10, 20, 30 };
        for (int n = 1; n <= 3; ++n) {
            anim::Player* row = layout->getPartPlayer("dlg_result_challenge_" + std::to_string(n));
            ASSERT_NE(row, nullptr);
            // Compared as frames: in this project "normal" is frame 0 and "act" frame 3. No time
            // has been stepped since opening, so the row still stands on the frame it was sent to.
            EXPECT_EQ(row->getFrameNo(), row->getLabelFrame(c.labels[n - 1])) << n;
            engine::Node* label
                = layout->getPart("ui_systemfont_challenge_" + std::to_string(n))->getChildByName("label");
            ASSERT_NE(label, nullptr) << n;
            EXPECT_EQ(static_cast<engine::Label*>(label)->getString(), "challenge " + std::to_string(ids[n - 1]));
        }
        // The best score is looked at for clears alone.
        if (c.code == 101) {
            EXPECT_EQ(numberOn(layout, { "num_set_right_num_9digit_1" }), 4321) << "the dinner record's best";
        }
        dialog->onAndroidBackKeyReleased();
        for (int i = 0; i < 60 && dialog->getParent() != nullptr; ++i)
            advance(1.0f / 30);
    }
}

// The shipped dojo and craft results: only this outcome's layout and root buttons show, each shown
// button answers, the corner's close is there only where no root button closes (the cleared dojo
// and the craft close by their own Close alone), the character plays on its part, and the craft
// panel counts on the item picture.
TEST_F(ResultDialogChainTest, BuiltDojoAndCraftResultsShowThisOutcomesButtonsAndCount)
{
    const std::filesystem::path resources = puzzletest::builtResourcesDir();
    // Skips when the craft project has not been built. Only that file is looked for; if the dojo
    // file is absent, the assertion on addData() below reports it.
    if (!std::filesystem::exists(resources / "ui/ui_menu_stage_04_craft.abp"))
        GTEST_SKIP() << "no built content in " << resources;
    for (const char* key : { "ui_menu_stage_03_dojo", "ui_menu_stage_04_craft" }) {
        const std::string path = (resources / "ui" / (std::string(key) + ".abp")).string();
        // Removed first so that a project already registered under the same key cannot stand in
        // for the built file.
        registry()->removeData(key);
        ASSERT_EQ(registry()->addData(path), key) << path;
    }
    state->getGameData()->setEventPoint(12);
    state->getCraftInfo()->targetCraftItemId = 2;
    state->getCraftInfo()->targetCraftItemCount = 40;
    // At 150 percent 12 points become 30, and a clear doubles them to 60, which is above the
    // answer's 40. The count must still finish at 40.
    state->getCraftInfo()->helpBoostValue = 150;
    struct Case {
        const char* name;
        int mode;
        int code;
        const char* layout; // this outcome's
        const char* otherLayout;
        std::vector<std::string> shownButtons;
        std::vector<std::string> hiddenButtons;
        const char* character; // its root part
        bool cornerClose; // the layout holds "button_common_close_1"
    };
    // In the failed dojo the root shows only the retry button, so the layout's corner close is the
    // way out; the other three show a close button at the root and must not have a second one.
    const Case cases[] = {
        { "dojo cleared", GameData::kDojoMode, 110, "dlg_clear", "dlg_failed", { "button_close" },
            { "result_retry", "result_next" }, "qurogami_clear", false },
        { "dojo failed", GameData::kDojoMode, 111, "dlg_failed", "dlg_clear", { "result_retry" },
            { "button_close", "result_next" }, "qurogami_failed", true },
        { "craft cleared", GameData::kCraftMode, 101, "dlg_stage_result_craft", "dlg_stage_result_craft_1",
            { "button_common_close2_1" }, { "result_retry", "result_next" }, "qurogami_clear", false },
        { "craft failed", GameData::kCraftMode, 103, "dlg_stage_result_craft_1", "dlg_stage_result_craft",
            { "button_common_close2_1" }, { "result_retry", "result_next" }, "qurogami_failed", false },
    };
    // Asks the player for the part's state in the current frame. A null player or a part that
    // cannot be found counts as not visible, so a hidden button may also be absent from the
    // layout.
    const auto visible = [](anim::Player* p, const std::string& part) {
        anim::PartStateInfo info;
        return p != nullptr && p->getPartState(info, part) && info.visible;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResultDialog* dialog = openResult(c.mode, c.code);
        ASSERT_NE(dialog, nullptr);
        stepUntilActive(dialog);
        // stepUntilActive() stops without complaint when its frames run out, so the state is
        // asserted before visibility is judged.
        ASSERT_TRUE(dialog->isActive());
        anim::Player* layout = dialog->getContentPlayer();
        ASSERT_NE(layout, nullptr);
        // Ties the layout the dialog works with to the part named for this outcome, so that the
        // number and button checks below look at the layout on screen.
        EXPECT_EQ(layout, dialog->player->getPartPlayer(c.layout));
        EXPECT_TRUE(visible(dialog->player, c.layout));
        EXPECT_FALSE(visible(dialog->player, c.otherLayout));
        for (const std::string& button : c.shownButtons) {
            EXPECT_TRUE(visible(dialog->player, button)) << button;
            anim::CustomSprite* face = dialog->player->getPart(button);
            ASSERT_NE(face, nullptr) << button;
            // Visible is not enough: a button without a callback would be drawn but do nothing
            // when tapped.
            EXPECT_TRUE(face->getTapCallback()) << button;
        }
        for (const std::string& button : c.hiddenButtons)
            EXPECT_FALSE(visible(dialog->player, button)) << button;
        if (c.cornerClose) {
            ASSERT_NE(layout->getPart("button_common_close_1"), nullptr);
            EXPECT_TRUE(layout->getPart("button_common_close_1")->getTapCallback());
        } else {
            EXPECT_EQ(layout->getPart("button_common_close_1"), nullptr) << "a second close beside the root's";
        }
        ASSERT_NE(dialog->getCharacterPlayer(), nullptr) << "the trial character plays";
        // The player must hang on this outcome's part; on the other one it would exist but be in
        // the wrong place.
        EXPECT_EQ(dialog->getCharacterPlayer()->getParent(), dialog->player->getPart(c.character));
        if (c.mode == GameData::kCraftMode) {
            anim::Player* panel = layout->getPartPlayer("layout_puzzle_craftpoint");
            ASSERT_NE(panel, nullptr);
            EXPECT_TRUE(visible(panel, "ui_ev000_item1"));
            ASSERT_NE(dialog->getCraftCountNumber(), nullptr);
            // The number has to sit on the panel's own number part, so that it follows the panel
            // through the animation.
            EXPECT_EQ(dialog->getCraftCountNumber()->getParent(), panel->getPartPlayer("num_set_right_num_3digit_1"));
            // The count reaches the answer's through the cheer boost (and the clear bonus).
            advance(4.0f);
            // Four seconds are enough for the boosts and the final step to have run. The target is
            // checked here, while the climb between is covered by the craft count test.
            EXPECT_EQ(dialog->getCraftCountNumber()->getTargetValue(), 40);
            EXPECT_EQ(dialog->getCheerBoostPlayer(), nullptr) << "the effect has played and left";
            EXPECT_EQ(dialog->getClearBonusPlayer(), nullptr);
        }
        dialog->onAndroidBackKeyReleased();
        for (int i = 0; i < 60 && dialog->getParent() != nullptr; ++i)
            advance(1.0f / 30);
    }
}

} // namespace
