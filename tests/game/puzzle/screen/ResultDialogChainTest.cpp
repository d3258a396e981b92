// The result dialog's chains after the opening step, per mode and outcome: which feature dialogs
// they ask for, that the result buttons wait for those dialogs and come back at the end, and how
// many "event_EndResultDialogAnimation" they post; the craft count through its boosts; the serial
// campaign's badge and reward.
#include "game/puzzle/screen/ResultDialog.h"

#include "anim/CustomSprite.h"
#include "engine/core/CCEventListener.h"
#include "engine/director/CCEventDispatcher.h"
#include "game/api/ClientState.h"
#include "game/api/CraftInfo.h"
#include "game/api/EventData.h"
#include "game/api/EventInfo.h"
#include "game/api/GameData.h"
#include "game/api/NoticeInfo.h"
#include "game/api/PlayModeServices.h"
#include "game/puzzle/screen/StageDialogRoles.h"
#include "game/puzzle/screen/StageSmallDialogs.h"
#include "game/ui/EventNames.h"
#include "game/ui/NumberSpriteCell.h"
#include "game/ui/UiFrameRoles.h"
#include "tests/game/ui/UiTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Feature dialogs by name: each request is recorded; with dialogs on, a plain test dialog opens.
class FeatureDialogs final : public stagerole::StagePlayRequests {
public:
    void reqStagePlay(int32_t, const IntList&, const IntList&, const IntList&, bool, bool, const Callback& cb) override
    {
        cb(nullptr);
    }
    void reqStageResult(const Callback& cb, int32_t) override { cb(nullptr); }
    BaseDialog* createFeatureDialog(const std::string& name, int32_t) override
    {
        asked.push_back(name);
        if (dialogKey.empty())
            return nullptr;
        uitest::TestDialog* dialog = uitest::TestDialog::create(dialogKey);
        opened.push_back(dialog);
        return dialog;
    }
    std::vector<std::string> asked;
    std::vector<uitest::TestDialog*> opened;
    std::string dialogKey;
};

class HostWindow final : public uirole::CurrentWindow {
public:
    BaseWnd* getCurrentWnd() const override { return window; }
    BaseWnd* window = nullptr;
};

// A craft result project: the craft point panel with its count, the flare, the two effect parts
// and the effect animations.
std::string craftProject()
{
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

class ResultDialogChainTest : public uitest::WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        state = std::make_unique<ClientState>();
        previous = ClientState::setInstance(state.get());
        host = BaseWnd::create();
        root->addChild(host);
        enterScene();
        director->getEventDispatcher()->setEnabled(true);
        ends = director->getEventDispatcher()->addCustomEventListener(
            eventname::EndResultDialogAnimation, [this](engine::EventCustom*) { ++endCount; });
        stagerole::setStagePlayRequests(&features);
        windows.window = host;
        uirole::setCurrentWindow(&windows);
        featureKey = addProject("feature_dialog", testsupport::UiWindowLayout {});
    }
    void TearDown() override
    {
        uirole::setCurrentWindow(nullptr);
        stagerole::setStagePlayRequests(nullptr);
        if (ends != nullptr)
            director->getEventDispatcher()->removeEventListener(ends);
        director->getEventDispatcher()->setEnabled(false);
        WindowTest::TearDown();
        if (state != nullptr)
            ClientState::setInstance(previous);
    }

    ResultDialog* openResult(int mode, int code)
    {
        state->getGameData()->setPlayMode(mode);
        ResultDialog* dialog = ResultDialog::create(static_cast<ECreateCode>(code));
        EXPECT_NE(dialog, nullptr);
        if (dialog != nullptr)
            host->openDialog(dialog, nullptr, 1, nullptr);
        return dialog;
    }
    // Frames for the players and the scheduler together, as the director runs them.
    void advance(float seconds)
    {
        const float dt = 1.0f / 30;
        for (float t = 0; t < seconds - 1e-4f; t += dt) {
            stepFrames(1, dt);
            runFor(dt, dt);
        }
    }
    void stepUntilActive(ResultDialog* dialog)
    {
        for (int i = 0; i < 120 && !dialog->isActive(); ++i)
            advance(1.0f / 30);
    }
    // Enabled state of the result buttons the layout has; true when it has none.
    static bool buttonsEnabled(ResultDialog* dialog)
    {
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
        std::vector<std::string> asked;
        int endEvents;
    };
    const std::string high = "OvertakeHighScoreDialog";
    const std::string rank = "FestRankUpDialog";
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
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        state->getNoticeInfo()->hiScoreUpdated = c.highScore;
        state->getEventInfo()->festPreRank = c.rankUp ? 40 : 0;
        state->getEventInfo()->festNowRank = c.rankUp ? 12 : 0;
        features.asked.clear();
        features.opened.clear();
        features.dialogKey = c.dialogsOpen ? featureKey : "";
        endCount = 0;

        ResultDialog* dialog = openResult(c.mode, c.code);
        ASSERT_NE(dialog, nullptr);
        stepUntilActive(dialog);
        advance(2.0f);
        // Each feature dialog holds the chain (and the buttons) until it closes.
        for (size_t i = 0; i < features.opened.size(); ++i) {
            EXPECT_EQ(endCount, 0) << "no end while " << features.asked[i] << " is open";
            if (hasResultButtons(dialog)) {
                EXPECT_FALSE(buttonsEnabled(dialog)) << features.asked[i];
            }
            closeFeature(features.opened[i]);
            advance(0.5f);
        }
        EXPECT_EQ(features.asked, c.asked);
        EXPECT_EQ(endCount, c.endEvents);
        EXPECT_TRUE(buttonsEnabled(dialog));
        advance(3.0f);
        EXPECT_EQ(endCount, c.endEvents) << "never a second end";

        dialog->onAndroidBackKeyReleased();
        for (int i = 0; i < 60 && dialog->getParent() != nullptr; ++i)
            advance(1.0f / 30);
    }
}

TEST_F(ResultDialogChainTest, CraftCountClimbsThroughTheBoostsToTheAnswersCount)
{
    ASSERT_FALSE(registry()->addData(project("ui_menu_stage_04_craft", craftProject())).empty());
    state->getGameData()->setEventPoint(37);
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
        EXPECT_EQ(dialog->getCheerBoostPlayer() != nullptr, c.cheerEffect);
        EXPECT_EQ(dialog->getClearBonusPlayer() != nullptr, c.clearEffect);
        std::vector<int> seen { count->getTargetValue() };
        for (int frame = 0; frame < 200; ++frame) {
            advance(1.0f / 30);
            if (count->getTargetValue() != seen.back())
                seen.push_back(count->getTargetValue());
        }
        EXPECT_EQ(seen, c.counts);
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
    auto held = std::make_unique<EventData>("cp", 1, 21, now - 1000, now + 86'400'000LL);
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
        state->getEventInfo()->clearCampaignRewards.clear();
        if (c.reward)
            state->getEventInfo()->clearCampaignRewards.push_back({ 512, 0, 1 });
        state->getGameData()->setPlayMode(c.mode);
        state->getGameData()->setStageId(c.playedStage);
        const ssize_t before = host->getChildrenCount();
        ResultDialog* dialog = openResult(c.mode, c.code);
        ASSERT_NE(dialog, nullptr);
        advance(1.0f / 30);
        anim::CustomSprite* badge = dialog->player->getPart("badge_clearcp_con");
        ASSERT_NE(badge, nullptr);
        EXPECT_EQ(badge->isVisible(), c.badge);
        int rewards = 0;
        for (engine::Node* child : host->getChildren())
            rewards += dynamic_cast<ClearcpRewardDialog*>(child) != nullptr ? 1 : 0;
        EXPECT_EQ(rewards, c.rewardOpened ? 1 : 0);
        EXPECT_EQ(host->getChildrenCount(), before + 1 + (c.rewardOpened ? 1 : 0));
        for (engine::Node* child : std::vector<engine::Node*>(host->getChildren().begin(), host->getChildren().end()))
            if (auto* wnd = dynamic_cast<BaseWnd*>(child))
                wnd->close(static_cast<EResultCode>(0));
        for (int i = 0; i < 60 && host->getChildrenCount() > before; ++i)
            advance(1.0f / 30);
    }
}

} // namespace
