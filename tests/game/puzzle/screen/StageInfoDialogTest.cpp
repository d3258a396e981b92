// The stage dialog's play road against a requester double: what is sent, how each answer ends
// (success closing with 251, event end, maintenance question, no answer), the pending currency,
// and the retry dialog's single stage result per play.
#include "game/puzzle/screen/StageInfoDialog.h"

#include "anim/CustomSprite.h"
#include "engine/core/CCEventListener.h"
#include "engine/director/CCEventDispatcher.h"
#include "game/api/ApiSessionHost.h"
#include "game/api/ClientState.h"
#include "game/api/CommodityInfo.h"
#include "game/api/CraftInfo.h"
#include "game/api/EventData.h"
#include "game/api/EventInfo.h"
#include "game/api/FreeItemInfo.h"
#include "game/api/FriendInfo.h"
#include "game/api/GameData.h"
#include "game/api/HttpData.h"
#include "game/api/NoticeInfo.h"
#include "game/api/PlayModeServices.h"
#include "game/api/PlayerData.h"
#include "game/api/QuroInfo.h"
#include "game/api/StageInfo.h"
#include "game/api/WorldRecordPlayerData.h"
#include "game/api/TutorialInfo.h"
#include "game/master/CommodityMast.h"
#include "game/master/StageMast.h"
#include "game/master/StageMissionMast.h"
#include "game/master/TutorialMast.h"
#include "game/puzzle/screen/StageDialogRoles.h"
#include "game/puzzle/screen/StageInfoDialogVariants.h"
#include "game/puzzle/screen/StageSmallDialogs.h"
#include "game/ui/CommonDialog.h"
#include "game/ui/EventNames.h"
#include "game/ui/FixedDialogs.h"
#include "game/ui/ListDataSource.h"
#include "tests/game/api/ApiTestSupport.h"
#include "tests/game/puzzle/screen/OnlineSession.h"
#include "tests/game/ui/UiDoubles.h"
#include "tests/game/ui/UiTestSupport.h"

#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <memory>
#include <optional>

namespace {

// Records every request; answers are given by the test.
class InfoRequests final : public stagerole::StagePlayRequests {
public:
    // One play request as it was sent. The callback is kept so that the test decides when and how
    // the answer comes, which leaves time to look at the dialog while it waits.
    struct Play {
        int32_t stageId;
        IntList use;
        IntList free;
        bool discount;
        bool forcePlay;
        std::vector<int32_t> listAtSend;
        Callback callback;
    };
    void reqStagePlay(int32_t stageId, const IntList& use, const IntList&, const IntList& free, bool discount,
        bool forcePlay, const Callback& callback) override
    {
        // The stage's commodity list is read while the request is being made, not afterwards. That
        // proves the dialog fills it before sending; read later, a list set by the answer would
        // look the same.
        plays.push_back(
            { stageId, use, free, discount, forcePlay, StageInfo::getInstance()->getUseCommodityIdList(), callback });
    }
    void reqStageResult(const Callback& callback, int32_t resultType) override
    {
        // Results and their callbacks are stored in step, so the entry at one index in each list
        // belongs to the same request.
        resultTypes.push_back(resultType);
        resultCallbacks.push_back(callback);
    }
    BaseDialog* createFeatureDialog(const std::string& name, int32_t) override
    {
        // Only the name is noted and no dialog is made. The caller gets null and has to go on
        // without a feature dialog.
        features.push_back(name);
        return nullptr;
    }
    BaseDialog* createProfileDialog(const std::string& name, const std::string& playerId, int32_t kind) override
    {
        // Name, player and kind are joined into one text such as "ProfileDialog me 0", so a single
        // comparison checks all three and the order of the taps.
        profiles.push_back(name + " " + playerId + " " + std::to_string(kind));
        return nullptr;
    }
    std::vector<std::string> profiles;
    void reqUseSkipTicket(int32_t stageId, const Callback& callback) override
    {
        ticketStages.push_back(stageId);
        // Copies the score at the moment of the request. A ticket clear needs the first star's
        // score to be set beforehand, and reading it after the answer could not tell when that
        // happened.
        scoreAtTicket = GameData::getInstance()->getScore();
        ticketCallbacks.push_back(callback);
    }
    void reqUseCommodityForMode(int32_t commodityId, bool, const Callback& callback) override
    {
        usedCommodities.push_back(commodityId);
        useCallbacks.push_back(callback);
    }
    std::vector<int32_t> usedCommodities;
    std::vector<Callback> useCallbacks;
    int recordTicketClear() override
    {
        // Counts the recorded clears. The skip-ticket test needs this number to stay at 0 for a
        // null or refused answer and to rise by one for a success.
        ++clearRecords;
        return 101;
    }
    std::vector<int32_t> ticketStages;
    std::vector<Callback> ticketCallbacks;
    // Starts at a value that no real score has, so a ticket request that was never made cannot
    // pass for one made with score 0.
    int32_t scoreAtTicket = -1;
    int clearRecords = 0;
    std::vector<Play> plays;
    std::vector<int32_t> resultTypes;
    std::vector<Callback> resultCallbacks;
    std::vector<std::string> features;
};

using stagetest::OnlineSession;

// An answer with a result code and, optionally, a stage maintenance status.
class Answer {
public:
    // Builds the smallest server answer the dialog reads. With status 0 the maintenance members
    // are left out altogether, so the dialog also meets answers in which they are absent. A code
    // of 0 together with status 2 is a success that still has to be asked about.
    explicit Answer(int code, int status = 0)
    {
        doc.SetObject();
        doc.AddMember("systemResultCode", code, doc.GetAllocator());
        if (status != 0) {
            doc.AddMember("stageMaintenanceStatus", status, doc.GetAllocator());
            doc.AddMember("stageMaintenanceMessage", "under maintenance", doc.GetAllocator());
        }
        data.setResponse(doc);
    }
    // Points into this object, so the Answer must stay alive while the callback runs. The tests
    // keep it as a local variable and call the callback in the same scope.
    HttpData* get() { return &data; }

private:
    rapidjson::Document doc;
    HttpData data;
};

// The normal stage dialog with only its ranking: a list area 720 x 150 whose rows (232 x 140)
// carry the profile icon and clover buttons side by side.
std::string rankingProject()
{
    // Gives the list just enough drawing data to lay out and touch its rows without the built
    // project. The area is a 2 x 2 cell scaled by 360 and 75, hence 720 x 150, and the list anchor
    // at (-360, 75) is its corner. Each button gets a see-through 60 x 60 hit area.
    const std::string face = R"({"start": 0, "end": 0, "loop": 0, "flags": 1})";
    std::string rows;
    // One animation per kind of row: record holder, monthly and ordinary player. All of them place
    // the same two buttons, so a test can touch any row by the same part name.
    for (const char* kind : { "set_user_king", "set_user_monthly", "set_user_1" })
        rows += std::string(rows.empty() ? "" : ", ") + R"({"name": ")" + kind + R"(", "frames": 1, "initial": {
          "button_dummy_prof_icon": {"x": 50, "y": 90, "instance": )"
            + face + R"(}, "button_all_clover_send_1": {"x": 140, "y": 90, "instance": )" + face + "}}}";
    return R"({"cellMaps": [{"name": "m", "image": "m.png",
        "shape": {"width": 8, "height": 8, "color": [9, 9, 9, 255]}, "cells": [{"name": "c", "w": 2, "h": 2}]}],
      "packs": [
        {"name": "btn", "parts": [{"name": "root"}, {"name": "_hit_area", "parent": "root"}],
         "animations": [{"name": "b", "frames": 8, "labels": [["normal", 0], ["tap", 2], ["disable", 4], ["active", 6]],
           "initial": {"_hit_area": {"x": -30, "y": -30, "cell": "m/c", "scaleX": 30, "scaleY": 30, "opacity": 0}}}]},
        {"name": "set_user_1", "parts": [{"name": "root"},
           {"name": "button_dummy_prof_icon", "type": 3, "instance": "btn/b"},
           {"name": "button_all_clover_send_1", "type": 3, "instance": "btn/b"}],
         "animations": [)"
        + rows + R"(]},
        {"name": "scroll", "parts": [{"name": "root"}, {"name": "anc_list_item"}, {"name": "scroll_area"}],
         "animations": [{"name": "scroll", "frames": 1, "initial": {"anc_list_item": {"x": -360, "y": 75},
           "scroll_area": {"cell": "m/c", "scaleX": 360, "scaleY": 75, "opacity": 0}}}]},
        {"name": "ui_menu_stage_01_normal", "parts": [{"name": "root"},
           {"name": "scroll_ranking", "type": 3, "instance": "scroll/scroll"}],
         "animations": [{"name": "anm_dlg_prepare", "fps": 30, "frames": 15,
           "labels": [["open", 0], ["opened", 6], ["close", 8], ["closed", 14]],
           "initial": {"scroll_ranking": {"instance": )"
        + face + "}}}]}]}";
}

// Holds everything a stage dialog talks to: a client state of its own, a session, the request
// double and a host window. The order matters in both directions, as the dialogs reach the state
// and the requests through global pointers that have to be valid for as long as a dialog exists.
class StageInfoDialogTest : public uitest::WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        // The base set-up can skip or fail, and that does not leave this function by itself.
        // Returning here leaves state empty, which TearDown checks before restoring the previous
        // instance.
        if (IsSkipped() || HasFatalFailure())
            return;
        state = std::make_unique<ClientState>();
        previous = ClientState::setInstance(state.get());
        modes = std::make_unique<apitest::FakePlayModeServices>(*state);
        state->setServices(modes.get());
        state->setSessionHost(&session);
        stagerole::setStagePlayRequests(&requests);
        // The ledger of sent results lives outside the fixture. Cleared here, a play sequence used
        // by one test, such as 77, does not count as already sent in another.
        stagerole::resetResultLedger();
        PlayerData* player = state->getPlayerData();
        // The balances are picked for the limit checks: 100 coins and 50 rubies can just be spent,
        // 101 and 51 can not.
        player->setCoin(100);
        player->setRuby(50, 20);
        player->setClover(5);
        host = BaseWnd::create();
        root->addChild(host);
        // The dialogs stand in the middle of the screen, where a finger reaches their rows.
        enterTouchScene();
        root->setPosition(kDesignW / 2, kDesignH / 2);
    }
    void TearDown() override
    {
        // The double is a member of this fixture, so the global pointer to it has to go before the
        // fixture does.
        stagerole::setStagePlayRequests(nullptr);
        // Takes the windows down while the test's client state is still installed, because closing
        // dialogs may still use it. Only then does the previous instance come back.
        WindowTest::TearDown();
        if (state != nullptr)
            ClientState::setInstance(previous);
    }

    // Opens a dialog through the host and waits for it to take taps, at most 120 steps of 1/30
    // second. The close code ends up in closedWith through the callback. The checks are EXPECT
    // because gtest's ASSERT needs a function that returns nothing.
    template <class Dialog> Dialog* open(Dialog* dialog)
    {
        EXPECT_NE(dialog, nullptr);
        host->openDialog(
            dialog, [this](EResultCode code) { closedWith = static_cast<int>(code); }, 1, nullptr);
        // With or without the built project: the dialog takes taps once it has opened.
        for (int i = 0; i < 120 && dialog != nullptr && !dialog->isActive(); ++i) {
            stepFrames(1);
            runFor(1.0f / 30);
        }
        EXPECT_TRUE(dialog != nullptr && dialog->isActive());
        return dialog;
    }

    // A stage row allowing every item and the four item commodities: 301 and 304 for coins,
    // 302 and 303 for rubies.
    void addStageAndItems(int32_t stageId)
    {
        // Call this before creating the dialog that is to use the row, as its item switches decide
        // which slots are allowed. The first star's 500 is also the score the skip-ticket test
        // expects.
        auto* row = new StageMast();
        row->stageId = stageId;
        row->stageNumber = stageId;
        // The small board, no stage rows: room for every start piece.
        row->boardId = 1;
        row->starScore1 = 500;
        row->itemScoreup = row->itemRainbow = row->itemDrumset = row->itemMovesup = 1;
        state->getStageInfo()->stageMastMap.add(row);
        for (int32_t id = 301; id <= 304; ++id) {
            auto* item = new CommodityMast();
            item->commodityId = id;
            item->type = 3;
            item->priceType = id == 301 || id == 304 ? 10 : 0;
            item->price = id == 301 || id == 304 ? 30 : 5;
            // Far below both normal prices, so a wrongly applied discount shows at once: two units
            // of 301 must hold 60 coins, not 2.
            item->discountPrice = 1;
            state->getCommodityInfo()->commodityMastMap.add(item);
        }
    }

    std::unique_ptr<ClientState> state;
    std::unique_ptr<apitest::FakePlayModeServices> modes;
    OnlineSession session;
    ClientState* previous = nullptr;
    InfoRequests requests;
    BaseWnd* host = nullptr;
    // Empty until the close callback has run, which keeps "not closed yet" apart from every
    // possible close code. Tests that open several dialogs reset it in between.
    std::optional<int> closedWith;
};

// Follows one successful play from the tap to the close: request, answer, booking, a short wait,
// then the close code. Items and pending amounts are set by hand, so the result does not depend on
// the tap logic or on item prices.
TEST_F(StageInfoDialogTest, SuccessBooksThePendingAmountsAndClosesWith251After28Frames)
{
    StageInfoDialog* dialog = open(StageInfoDialog::create(1));
    ASSERT_TRUE(dialog->isActive());
    PreGameItemSelection& items = dialog->getItemSelection();
    items.itemIds = { 301, 302, 303, 304 };
    items.setAllowed(true, true, true, true);
    items.selected = { 1, 1, 0, 0 };
    items.freeCount = { 0, 0, 0, 1 };
    PlayerData* player = state->getPlayerData();
    // Spending the last coin has to be allowed, so the check may only refuse a pending amount
    // above the balance, not one equal to it.
    player->setPendingItemCoin(100); // exactly what the player has
    player->setPendingItemRuby(30);

    dialog->onTapPlayButton(1);
    ASSERT_EQ(requests.plays.size(), 1u);
    const InfoRequests::Play& play = requests.plays[0];
    EXPECT_EQ(play.stageId, 1);
    EXPECT_EQ(play.use, (std::vector<int32_t> { 301, 302 }));
    EXPECT_EQ(play.free, (std::vector<int32_t> { 304 }));
    EXPECT_FALSE(play.forcePlay);
    // The play list is in place before any answer: use, video (empty), free.
    EXPECT_EQ(play.listAtSend, (std::vector<int32_t> { 301, 302, 304 }));
    // The dialog turns inactive as soon as the request is out, and this alone stops the second
    // tap. Without it, a fast double tap would start and pay for two plays.
    EXPECT_FALSE(dialog->isActive());
    dialog->onTapPlayButton(1);
    EXPECT_EQ(requests.plays.size(), 1u) << "a tap while waiting sends nothing";

    Answer ok(0);
    requests.plays[0].callback(ok.get());
    // Pending amounts become real costs only now: 100 - 100 leaves 0 coins and 50 - 30 leaves 20
    // rubies. They must also fall back to 0, or closing the dialog would count them again.
    EXPECT_EQ(player->getCoin(), 0);
    EXPECT_EQ(player->getRuby(), 20);
    EXPECT_EQ(player->getPendingItemCoin(), 0);
    EXPECT_EQ(player->getPendingItemRuby(), 0);
    // Frames of the director's animation interval: the 0-frame step, then 28 more.
    const float frame = static_cast<float>(director->getAnimationInterval());
    // Brackets the wait from both sides: after 27 frames the dialog must still be open, and three
    // frames later it must be closing. Stepping by the director's own interval keeps the frame
    // count exact.
    runFor(27 * frame, frame);
    EXPECT_FALSE(dialog->isClosing());
    runFor(3 * frame, frame);
    ASSERT_TRUE(dialog->isClosing());
    // The code is fixed when closing begins, while the callback only comes once the close has
    // finished. Both are checked, as the caller sees only the second.
    EXPECT_EQ(static_cast<int>(dialog->getCloseResult()), 251);
    for (int i = 0; i < 60 && !closedWith; ++i)
        stepFrames(1);
    ASSERT_TRUE(closedWith.has_value());
    EXPECT_EQ(*closedWith, 251);
}

// Each check that fails before sending leaves the dialog as it was: active, with its pending
// amounts kept and no request made. One dialog goes through all the rows, so a row also proves
// that the refusal before it did no lasting harm.
TEST_F(StageInfoDialogTest, RefusedChecksSendNothingAndKeepTheSelection)
{
    // pending coin, pending ruby, clovers, maintenance offset (ms; 0 none), the message that says
    // why (none: no message), expected feature dialog, clover plus-button posts
    struct Row {
        int coin;
        int ruby;
        int clovers;
        int64_t maintenance;
        const char* message;
        const char* feature;
        int cloverPosts;
    };
    // The amounts lie one above the balance: 101 coins against 100, 51 rubies against 50. The
    // maintenance row starts three minutes from now, and the last row has no clovers, which posts
    // an event instead of asking for a dialog.
    const Row rows[] = {
        { 101, 0, 5, 0, "LS_MSG_ITEM_COIN_LACK", "CoinLackDialog", 0 },
        { 0, 51, 5, 0, "LS_MSG_ITEM_RUBY_LACK", "RubyLackDialog", 0 },
        { 0, 0, 5, 180000, nullptr, "MaintenanceBeforeDialog", 0 },
        { 0, 0, 0, 0, nullptr, "", 1 },
    };
    // The dispatcher has to be enabled for the clover event to reach the listener. It is switched
    // off again at the end so the next test starts without it.
    director->getEventDispatcher()->setEnabled(true);
    int cloverPosts = 0;
    engine::EventListenerCustom* clover = director->getEventDispatcher()->addCustomEventListener(
        eventname::PlusCloverBtnTapped, [&cloverPosts](engine::EventCustom*) { ++cloverPosts; });
    StageInfoDialog* dialog = open(StageInfoDialog::create(1));
    for (const Row& row : rows) {
        SCOPED_TRACE(row.feature);
        requests.features.clear();
        cloverPosts = 0;
        PlayerData* player = state->getPlayerData();
        player->setPendingItemCoin(row.coin);
        player->setPendingItemRuby(row.ruby);
        player->setClover(row.clovers);
        const int64_t now = ClientState::services()->getServerTime();
        // Writing 0 matters as much as the date: otherwise the maintenance of the third row would
        // still be set in the fourth and refuse it before the clovers are looked at.
        state->getNoticeInfo()->setMaintenanceStartDate(row.maintenance != 0 ? now + row.maintenance : 0);
        dialog->onTapPlayButton(1);
        EXPECT_TRUE(requests.plays.empty());
        if (row.message != nullptr) {
            // The player reads why before any shop is offered.
            CommonDialog* told = nullptr;
            // A message from an earlier row may still be a child while it closes, so closing ones
            // are passed over.
            for (engine::Node* child : dialog->getChildren())
                if (auto* d = dynamic_cast<CommonDialog*>(child); d != nullptr && !d->isClosing())
                    told = d;
            ASSERT_NE(told, nullptr);
            EXPECT_EQ(told->message, row.message);
            EXPECT_TRUE(requests.features.empty()) << "no shop before the message is read";
            // Half a second lets the message finish opening before it is closed; the second wait
            // lets its close callback run, which is what asks for the shop.
            runFor(0.5f);
            told->close(RESULT_OK);
            runFor(0.5f);
        }
        EXPECT_EQ(requests.features,
            row.feature[0] != '\0' ? std::vector<std::string> { row.feature } : std::vector<std::string> {});
        EXPECT_EQ(player->getPendingItemCoin(), row.coin);
        EXPECT_EQ(cloverPosts, row.cloverPosts);
        EXPECT_TRUE(dialog->isActive());
    }
    // The listener holds a reference to a local counter and must not outlive this function.
    director->getEventDispatcher()->removeEventListener(clover);
    director->getEventDispatcher()->setEnabled(false);
}

// Two failures with different outcomes. Without an answer nothing is known, so the player can
// simply try again with the same selection; after an ended event the play is off and its
// reservation is dropped. In neither case are coins taken.
TEST_F(StageInfoDialogTest, EventEndClearsThePendingAmountsAndNoAnswerMakesTheDialogActive)
{
    StageInfoDialog* dialog = open(StageInfoDialog::create(1));
    PlayerData* player = state->getPlayerData();
    player->setPendingItemCoin(10);
    dialog->onTapPlayButton(1);
    ASSERT_EQ(requests.plays.size(), 1u);
    requests.plays[0].callback(nullptr);
    EXPECT_TRUE(dialog->isActive());
    EXPECT_EQ(player->getPendingItemCoin(), 10) << "no answer keeps the selection";
    EXPECT_EQ(player->getCoin(), 100);

    dialog->onTapPlayButton(1);
    ASSERT_EQ(requests.plays.size(), 2u);
    Answer ended(10902);
    requests.plays[1].callback(ended.get());
    EXPECT_EQ(player->getPendingItemCoin(), 0);
    EXPECT_EQ(player->getCoin(), 100);
    // Two seconds are far more than a successful play needs to close, so this shows that the ended
    // event does not start the close by itself.
    runFor(2.0f);
    EXPECT_FALSE(closedWith.has_value());
}

// The result code is 0, yet status 2 holds the play back until the player agrees. Only the repeat
// carries forcePlay, and its answer goes straight to success. If it were asked about again, the
// same answer would bring the question up without end.
TEST_F(StageInfoDialogTest, MaintenanceQuestionRepeatsWithForcePlayOnce)
{
    StageInfoDialog* dialog = open(StageInfoDialog::create(1));
    dialog->onTapPlayButton(1);
    ASSERT_EQ(requests.plays.size(), 1u);
    Answer maintenance(0, 2);
    requests.plays[0].callback(maintenance.get());
    CommonDialog* question = nullptr;
    for (engine::Node* child : dialog->getChildren())
        if (auto* d = dynamic_cast<CommonDialog*>(child))
            question = d;
    ASSERT_NE(question, nullptr);
    runFor(0.5f);
    question->close(RESULT_OK);
    runFor(0.5f);
    ASSERT_EQ(requests.plays.size(), 2u);
    EXPECT_TRUE(requests.plays[1].forcePlay);
    // The repeat's answer is not asked about again, even with status 2.
    requests.plays[1].callback(maintenance.get());
    for (int i = 0; i < 120 && !closedWith; ++i) {
        stepFrames(1);
        runFor(1.0f / 30);
    }
    ASSERT_TRUE(closedWith.has_value());
    EXPECT_EQ(*closedWith, 251);
}

// A retry first reports the play it leaves behind and starts the new one only when that report is
// answered. The report is tied to the play sequence, 77 here, so the ledger can tell that it has
// been sent.
TEST_F(StageInfoDialogTest, RetrySendsOneResultPerPlay)
{
    state->getStageInfo()->setStagePlaySeq(77);
    StageInfoDialog* dialog = open(RetryStageInfoDialog::create(1));
    dialog->onTapPlayButton(1);
    ASSERT_EQ(requests.resultTypes, (std::vector<int32_t> { 3 }));
    ASSERT_EQ(requests.resultCallbacks.size(), 1u);
    EXPECT_TRUE(requests.plays.empty()) << "the play waits for the result's answer";
    Answer ok(0);
    requests.resultCallbacks[0](ok.get());
    ASSERT_EQ(requests.plays.size(), 1u);
    EXPECT_TRUE(stagerole::isResultSent(77));

    // The play is refused; the next tap plays at once, without a second result, although
    // starting the play reset the stage's sequence.
    requests.plays[0].callback(nullptr);
    // Starting the play has set the sequence back to -1, so the second tap cannot look up 77 any
    // more. The dialog still has to know that its result is sent, or the same play would be
    // reported twice.
    EXPECT_EQ(state->getStageInfo()->getStagePlaySeq(), -1);
    dialog->onTapPlayButton(1);
    EXPECT_EQ(requests.resultTypes.size(), 1u);
    EXPECT_EQ(requests.plays.size(), 2u);
}

TEST_F(StageInfoDialogTest, ModeFormsAnswerTheirQuestionsAndOnlyTheTrialKeepsItsFlag)
{
    // The retry forms created without a stage take it from the game data, hence 4 in their rows
    // and 2 in all the others.
    state->getGameData()->setStageId(4);
    struct Case {
        const char* name;
        std::function<StageInfoDialog*()> make;
        bool trial, fest, dojo, craft, sugoroku, retry;
        int32_t stageId;
    };
    const Case cases[] = {
        { "plain", [] { return StageInfoDialog::create(2); }, false, false, false, false, false, false, 2 },
        { "trial", [] { return TrialStageInfoDialog::create(2); }, true, false, false, false, false, false, 2 },
        { "fest", [] { return FestStageInfoDialog::create(2); }, false, true, false, false, false, false, 2 },
        { "dojo", [] { return DojoStageInfoDialog::create(2); }, false, false, true, false, false, false, 2 },
        { "craft", [] { return CraftStageInfoDialog::create(2); }, false, false, false, true, false, false, 2 },
        { "board game", [] { return SugorokuStageInfoDialog::create(2); }, false, false, false, false, true, false, 2 },
        { "retry", [] { return RetryStageInfoDialog::create(); }, false, false, false, false, false, true, 4 },
        { "trial retry", [] { return TrialRetryStageInfoDialog::create(); }, true, false, false, false, false, true,
            4 },
        { "fest retry", [] { return FestRetryStageInfoDialog::create(); }, false, true, false, false, false, true, 4 },
        { "craft retry", [] { return CraftRetryStageInfoDialog::create(); }, false, false, false, true, false, true,
            4 },
        { "board-game retry", [] { return SugorokuRetryStageInfoDialog::create(); }, false, false, false, false, true,
            true, 4 },
    };
    for (const Case& c : cases) {
        // The flag starts out opposite to what is expected, so each dialog has to write it,
        // whether the right value is true or false. A form that left it alone would carry a trial
        // over into a normal stage.
        state->getGameData()->setTrial(!c.trial);
        StageInfoDialog* dialog = c.make();
        ASSERT_NE(dialog, nullptr) << c.name;
        EXPECT_EQ(dialog->isTrial(), c.trial) << c.name;
        EXPECT_EQ(dialog->isFest(), c.fest) << c.name;
        EXPECT_EQ(dialog->isDojo(), c.dojo) << c.name;
        EXPECT_EQ(dialog->isCraft(), c.craft) << c.name;
        EXPECT_EQ(dialog->isSugoroku(), c.sugoroku) << c.name;
        EXPECT_EQ(dialog->isRetry(), c.retry) << c.name;
        EXPECT_EQ(dialog->getStageId(), c.stageId) << c.name;
        EXPECT_EQ(state->getGameData()->isTrialStage(), c.trial) << c.name;
    }
}

// A craft stage aims at the chosen item: its target gimmick goes to the play and its picture
// into the item cells; without a condition row no gimmick is aimed at.
TEST_F(StageInfoDialogTest, CraftDialogAimsAtTheChosenItemsGimmick)
{
    // The condition row pairs item number 3 with gimmick 2001, and the item number is the chosen
    // index plus one. Index 2 therefore finds the row, while index 0 looks for item 1 and finds
    // nothing.
    CraftInfo& craft = *state->getCraftInfo();
    craft.heldCraftEventOverride = CraftInfo::HeldCraftEvent { "cr1", 9'000'000'000'000, 0 };
    craft.deliverablesLevel = 1;
    auto* row = new EventCraftConditionMast();
    row->setData("cr1", 1, 3, 2001, 4);
    craft.eventCraftConditionMastMap.add(row);
    struct Case {
        int index;
        int32_t gimmickId;
        const char* cell;
    };
    const Case cases[] = { { 2, 2001, "ui_item3" }, { 0, -1, "ui_item1" } };
    for (const Case& c : cases) {
        craft.selectedCraftIndex = c.index;
        // Reset to a value that neither case expects. The -1 of the second case must come from the
        // dialog and not be left over from before.
        state->getGameData()->setCraftItemGimmickId(0);
        StageInfoDialog* dialog = CraftStageInfoDialog::create(2);
        ASSERT_NE(dialog, nullptr) << c.index;
        EXPECT_EQ(state->getGameData()->getCraftItemGimmickId(), c.gimmickId) << c.index;
        const auto& listed = dialog->getGimmickDataList();
        // The picture's file name holds the gimmick id with five digits. It has to be listed
        // exactly once with a gimmick and not at all without one.
        EXPECT_EQ(std::count(listed.begin(), listed.end(), "gi/gi_02001.abp"), c.gimmickId == -1 ? 0 : 1) << c.index;
    }
}

// Runs real taps with real prices through a refused play and a cancel. The reservation lives in
// the player data, outside the dialog, so the dialog has to undo on closing whatever it has not
// spent.
TEST_F(StageInfoDialogTest, ItemTapsReserveUnownedUnitsAndClosingGivesThemBack)
{
    addStageAndItems(1);
    uitest::FixedClock clock(1'700'000'000'000, true);
    state->getPlayerData()->setCoin(1000);
    StageInfoDialog* dialog = open(StageInfoDialog::create(1));
    PlayerData* player = state->getPlayerData();
    ASSERT_TRUE(dialog->getItemSelection().isAllowed(0));
    EXPECT_TRUE(dialog->getItemSelection().secondUnit[0]) << "301 offers a second unit";

    // Two units of 301 at 30 coins make 60, and one of 302 adds 5 rubies. The caption index is the
    // slot tapped last, 1.
    dialog->onTapItemButton(0);
    dialog->onTapItemSecondButton(0);
    dialog->onTapItemButton(1);
    EXPECT_EQ(player->getPendingItemCoin(), 60);
    EXPECT_EQ(player->getPendingItemRuby(), 5);
    EXPECT_EQ(dialog->getCaptionIndex(), 1);
    // The second face again gives both units of 301 back.
    dialog->onTapItemSecondButton(0);
    EXPECT_EQ(player->getPendingItemCoin(), 0);
    // Chooses one unit of 301 again and adds 303, so the play gets three different ids and the
    // rubies stand at 5 + 5 = 10.
    dialog->onTapItemButton(0);
    dialog->onTapItemButton(2);

    dialog->onTapPlayButton(1);
    ASSERT_EQ(requests.plays.size(), 1u);
    EXPECT_EQ(requests.plays[0].use, (std::vector<int32_t> { 301, 302, 303 }));
    requests.plays[0].callback(nullptr);
    ASSERT_TRUE(dialog->isActive());
    EXPECT_EQ(player->getPendingItemRuby(), 10) << "no answer keeps the selection";

    // Cancelling must bring both pending amounts back to 0, or the next dialog would start with
    // money held for items that nobody chose.
    dialog->close(RESULT_CANCEL);
    for (int i = 0; i < 60 && !closedWith; ++i)
        stepFrames(1);
    EXPECT_EQ(player->getPendingItemCoin(), 0);
    EXPECT_EQ(player->getPendingItemRuby(), 0);
}

// A free item's face never charges: its taps take the free use back and give it again, the play
// gets exactly what the face shows, and no price is ever reserved for it.
TEST_F(StageInfoDialogTest, FreeItemFaceNeverChargesAndThePlayGetsWhatItShows)
{
    addStageAndItems(1);
    // The client's clock and the server's are set to the same moment, so the item, free for
    // another 600 seconds, cannot run out while the dialog opens.
    engine::ManualClock manual;
    engine::ScopedClock scoped(&manual);
    uitest::FixedClock clock(manual.systemMicroseconds() / 1000, true);
    state->getFreeItemInfo()->set(301, manual.systemMicroseconds() / 1000 + 600'000);
    state->getPlayerData()->setCoin(905);
    StageInfoDialog* dialog = open(StageInfoDialog::create(1));
    PlayerData* player = state->getPlayerData();
    const PreGameItemSelection& items = dialog->getItemSelection();
    anim::Player* content = dialog->getContentPlayer();
    // Null when the project is not built. The selection is checked either way, the drawn face only
    // when there is one.
    anim::CustomSprite* face = content != nullptr ? content->getPart("button_item_item_a-1_free") : nullptr;
    // Columns: the free uses the play gets, the face shown chosen.
    const struct {
        int free;
        bool chosen;
    } afterTaps[] = { { 1, true }, { 0, false }, { 1, true } };
    // The first pass makes no tap and looks at the state after opening: the free use is already
    // chosen. One tap takes it back and the next gives it again, while the bought units and the
    // pending coins stay at 0 throughout.
    for (int tap = 0; tap < 3; ++tap) {
        SCOPED_TRACE(testing::Message() << tap << " taps");
        if (tap > 0)
            dialog->onTapItemButton(0);
        EXPECT_EQ(items.freeCount[0], afterTaps[tap].free);
        EXPECT_EQ(items.selected[0], 0) << "no bought unit on a free item";
        EXPECT_EQ(player->getPendingItemCoin(), 0) << "nothing charged for a free item";
        EXPECT_EQ(items.getFreeItemList(true).size(), static_cast<size_t>(afterTaps[tap].free));
        if (face != nullptr) {
            EXPECT_EQ(face->active, afterTaps[tap].chosen);
        }
    }
    // The last state has the free use chosen, so 301 travels in the free list and the list of
    // bought items is empty. In both lists it would be paid for as well.
    dialog->onTapPlayButton(1);
    ASSERT_EQ(requests.plays.size(), 1u);
    EXPECT_TRUE(requests.plays[0].use.empty());
    EXPECT_EQ(requests.plays[0].free, (std::vector<int32_t> { 301 }));
}

// The free time runs out while the dialog is open. However often the timer ticks or the event
// comes, the player sees one end dialog, and closing it ends the stage dialog with code 3.
TEST_F(StageInfoDialogTest, FreeItemIsUsedAndItsExpiryOpensOneEndDialogAndOneCloseWith3)
{
    addStageAndItems(1);
    engine::ManualClock manual;
    engine::ScopedClock scoped(&manual);
    uitest::FixedClock clock(manual.systemMicroseconds() / 1000, true);
    const int64_t now = manual.systemMicroseconds() / 1000;
    state->getFreeItemInfo()->set(302, now + 1500);
    StageInfoDialog* dialog = open(StageInfoDialog::create(1));
    EXPECT_EQ(dialog->getItemSelection().freeCount[1], 1);
    EXPECT_EQ(dialog->getItemSelection().getFreeItemList(true), (std::vector<int32_t> { 302 }));

    director->getEventDispatcher()->setEnabled(true);
    int posts = 0;
    engine::EventListenerCustom* counter = director->getEventDispatcher()->addCustomEventListener(
        eventname::OpneItemFreeEndDialog, [&posts](engine::EventCustom*) { ++posts; });
    // Two seconds pass the expiry at 1500 ms. Several ticks follow because the timer goes on
    // running after the end and has to remember that it has posted already.
    manual.advanceSeconds(2.0);
    for (int tick = 0; tick < 3; ++tick)
        dialog->updateFreeItemTime();
    const auto endDialogs = [dialog] {
        std::vector<ItemFreeEndDialog*> found;
        for (engine::Node* child : dialog->getChildren())
            if (auto* end = dynamic_cast<ItemFreeEndDialog*>(child))
                found.push_back(end);
        return found;
    };
    // The timer is only there with the built project; the event is what the timer posts.
    if (dialog->getFreeItemTimers().empty()) {
        director->getEventDispatcher()->dispatchCustomEvent(eventname::OpneItemFreeEndDialog);
    } else {
        EXPECT_EQ(posts, 1) << "one post per expiry";
    }
    // Posts the event once more while an end dialog is up. The dialog has to notice the one it
    // shows instead of stacking a second on top.
    director->getEventDispatcher()->dispatchCustomEvent(eventname::OpneItemFreeEndDialog);
    std::vector<ItemFreeEndDialog*> ends = endDialogs();
    ASSERT_EQ(ends.size(), 1u) << "one end dialog at a time";
    // The id comes from the timer that ran out, so it can only be checked when timers exist.
    if (!dialog->getFreeItemTimers().empty()) {
        EXPECT_EQ(ends[0]->getCommodityId(), 302);
    }
    runFor(0.5f);
    ends[0]->close(RESULT_OK);
    for (int i = 0; i < 90 && !closedWith; ++i) {
        stepFrames(1);
        runFor(1.0f / 30);
    }
    ASSERT_TRUE(closedWith.has_value());
    EXPECT_EQ(*closedWith, 3);
    director->getEventDispatcher()->removeEventListener(counter);
    director->getEventDispatcher()->setEnabled(false);
}

// Using a ticket counts as a clear only when the server confirms it, so the same dialog goes
// through no answer, a refusal and a success in turn. The success closes with 252, not with the
// 251 of a started play.
TEST_F(StageInfoDialogTest, SkipTicketRecordsTheClearOnlyForResult0)
{
    addStageAndItems(1);
    state->getPlayerData()->setSkipTicketFlag(1);
    StageInfoDialog* dialog = open(StageInfoDialog::create(1));
    EXPECT_TRUE(dialog->isSkipTicketOffered());
    EXPECT_FALSE(dialog->isClearTicketOffered()) << "never both";

    // No answer, then an ended event: nothing recorded, the dialog takes taps again.
    dialog->reqUseSkipTicket(1);
    EXPECT_FALSE(dialog->isActive());
    // This is starScore1 of the stage row: a ticket clear is worth exactly one star's score.
    EXPECT_EQ(requests.scoreAtTicket, 500) << "the first star's score before the request";
    requests.ticketCallbacks.back()(nullptr);
    EXPECT_TRUE(dialog->isActive());
    dialog->reqUseSkipTicket(1);
    Answer ended(10902);
    requests.ticketCallbacks.back()(ended.get());
    EXPECT_EQ(requests.clearRecords, 0);
    EXPECT_FALSE(dialog->isClosing());

    // Gives the message about the ended event time to open before the last request is made.
    runFor(0.5f);
    dialog->reqUseSkipTicket(1);
    Answer ok(0);
    requests.ticketCallbacks.back()(ok.get());
    EXPECT_EQ(requests.clearRecords, 1);
    ASSERT_TRUE(dialog->isClosing());
    EXPECT_EQ(static_cast<int>(dialog->getCloseResult()), 252);
}

// A campaign is held only for a stage that is new, above 20 and not a trial. A retry still has the
// event but counts 0, which is why held and count are separate columns.
TEST_F(StageInfoDialogTest, CampaignIsHeldForNewStagesAboveTwentyAndCountsItsClears)
{
    const int64_t now = ClientState::services()->getServerTime();
    auto campaign = std::make_unique<EventData>("cp", 1, 21, now - 1000, now + 20LL * 3600 * 1000);
    // The pointer is taken before ownership moves to the event info, which keeps the object alive.
    // Each case then changes the points of this same event.
    EventData* event = campaign.get();
    state->getEventInfo()->addEventData(std::move(campaign));
    state->getPlayerData()->addStage(30, 100, 3, 0);

    struct Case {
        const char* name;
        std::function<StageInfoDialog*()> make;
        int32_t point;
        bool held;
        int count;
        int tier;
    };
    const Case cases[] = {
        { "a new stage", [] { return StageInfoDialog::create(25); }, 3, true, 3, 3 },
        { "a long chain", [] { return StageInfoDialog::create(25); }, 1200, true, 999, 999 },
        { "stages 1-20 never", [] { return StageInfoDialog::create(20); }, 3, false, 0, 0 },
        { "a cleared stage never", [] { return StageInfoDialog::create(30); }, 3, false, 0, 0 },
        { "a retry counts 0", [] { return RetryStageInfoDialog::create(25); }, 3, true, 0, 0 },
        { "not on a trial", [] { return TrialStageInfoDialog::create(25); }, 3, false, 0, 0 },
    };
    for (const Case& c : cases) {
        event->setPoint(c.point);
        StageInfoDialog* dialog = c.make();
        ASSERT_NE(dialog, nullptr) << c.name;
        EXPECT_EQ(dialog->getClearCampaignEvent() != nullptr, c.held) << c.name;
        EXPECT_EQ(dialog->getShownCampaignCount().count, c.count) << c.name;
        EXPECT_EQ(dialog->getShownCampaignCount().tier, c.tier) << c.name;
    }
    // Stage 0 leaves out the tests on the stage and asks only whether a campaign is running.
    EXPECT_EQ(state->getEventInfo()->getHeldClearCampaignEvent(0), event) << "stage 0 asks for the held event";
}

// The forbidden items change in the middle of this dialog's life. At -1 the item rule forbids
// nothing until the explanation is over, and both items afterwards, so the dialog has to apply the
// rule a second time when it ends.
TEST_F(StageInfoDialogTest, CampaignExplanationEndsWithItemsTwoAndThreeForbidden)
{
    addStageAndItems(25);
    const int64_t now = ClientState::services()->getServerTime();
    state->getEventInfo()->addEventData(std::make_unique<EventData>("cp", 1, 21, now - 1000, now + 86'400'000LL * 3));
    state->getEventInfo()->getHeldEventDataByType(21, false)->setPoint(-1);
    director->getEventDispatcher()->setEnabled(true);
    StageInfoDialog* dialog = StageInfoDialog::create(25);
    ASSERT_NE(dialog, nullptr);
    // Opened by hand, because open() would wait until the dialog takes taps, and by then the
    // explanation would be over.
    host->openDialog(
        dialog, [this](EResultCode code) { closedWith = static_cast<int>(code); }, 1, nullptr);
    EXPECT_EQ(dialog->getShownCampaignCount().tier, 5) << "the explanation shows tier 5";
    EXPECT_TRUE(dialog->getItemSelection().isAllowed(1)) << "nothing forbidden before the explanation ends";
    EXPECT_TRUE(dialog->getItemSelection().isAllowed(2)) << "a chain not yet started still counts below 2";
    const float frame = static_cast<float>(director->getAnimationInterval());
    // After 200 frames the explanation must still hold the dialog, and after 260 it must have let
    // go. Slots 1 and 2 are now forbidden, slot 0 is untouched, and the count moves from 0 to 5
    // with the tier unchanged.
    runFor(200 * frame, frame);
    EXPECT_FALSE(dialog->isActive()) << "inactive during the explanation";
    runFor(60 * frame, frame);
    EXPECT_TRUE(dialog->isActive());
    EXPECT_FALSE(dialog->getItemSelection().isAllowed(1));
    EXPECT_FALSE(dialog->getItemSelection().isAllowed(2));
    EXPECT_TRUE(dialog->getItemSelection().isAllowed(0));
    EXPECT_EQ(dialog->getShownCampaignCount().count, 5);
    director->getEventDispatcher()->setEnabled(false);
}

// Plays one request per mode to the end and checks the stage number sent, the time to the close
// and its code.
TEST_F(StageInfoDialogTest, ModeRequestsSendTheirStageArgumentAndEndTheirOwnWay)
{
    struct Case {
        const char* name;
        std::function<StageInfoDialog*()> make;
        int32_t sentStage;
        int answerCode;
        // Frames from the answer to the close at most, and the close code.
        int closeWithinFrames;
        int closeCode;
    };
    // Craft sends this index plus one, so 2 goes out and not the stage number 7.
    state->getCraftInfo()->selectedCraftIndex = 1;
    // Three frames are enough where no mission change plays; the festival gets 40 because its
    // change runs first. In the 409 row the count begins after the player has closed the message.
    const Case cases[] = {
        { "dojo closes at once", [] { return DojoStageInfoDialog::create(7); }, 0, 0, 3, 251 },
        { "craft sends its item index", [] { return CraftStageInfoDialog::create(7); }, 2, 0, 3, 251 },
        { "fest waits for the mission change", [] { return FestStageInfoDialog::create(7); }, 7, 0, 40, 251 },
        { "an ended board game closes with 409", [] { return SugorokuStageInfoDialog::create(7); }, 7, 17001, 90, 409 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases share one fixture. Without these resets the second dialog would find the first
        // one's request and close code.
        requests.plays.clear();
        closedWith.reset();
        StageInfoDialog* dialog = open(c.make());
        dialog->onTapPlayButton(7);
        ASSERT_EQ(requests.plays.size(), 1u);
        EXPECT_EQ(requests.plays[0].stageId, c.sentStage);
        Answer answer(c.answerCode);
        requests.plays[0].callback(answer.get());
        if (c.closeCode == 409) {
            EventEndDialog* ended = nullptr;
            for (engine::Node* child : dialog->getChildren())
                if (auto* d = dynamic_cast<EventEndDialog*>(child))
                    ended = d;
            ASSERT_NE(ended, nullptr);
            EXPECT_FALSE(dialog->isClosing()) << "the ended message comes first";
            runFor(0.5f);
            ended->close(RESULT_OK);
        }
        const float frame = static_cast<float>(director->getAnimationInterval());
        // Stops at the first frame in which the dialog closes, so the number is an upper limit and
        // not an exact time.
        for (int i = 0; i < c.closeWithinFrames && !dialog->isClosing(); ++i)
            runFor(frame, frame);
        ASSERT_TRUE(dialog->isClosing());
        EXPECT_EQ(static_cast<int>(dialog->getCloseResult()), c.closeCode);
        for (int i = 0; i < 60 && !closedWith; ++i)
            stepFrames(1);
    }
}

// The stage was part of the challenge when the dialog was made, but the term is over when the
// player taps. Instead of sending a play, the dialog explains this and closes with a code of its
// own, 601.
TEST_F(StageInfoDialogTest, ARainbowStageNoLongerInTheChallengeTellsWhyAndClosesWith601)
{
    state->getEventInfo()->setRainbowChallengeStageInfo(8, false);
    StageInfoDialog* dialog = open(StageInfoDialog::create(8));
    ASSERT_TRUE(dialog->isRainbowStage());
    // No running rainbow-flag term: the state is cleared and the decision made at once.
    dialog->onTapPlayButton(8);
    EXPECT_TRUE(requests.plays.empty());
    RainbowEndDialog* told = nullptr;
    for (engine::Node* child : dialog->getChildren())
        if (auto* d = dynamic_cast<RainbowEndDialog*>(child))
            told = d;
    ASSERT_NE(told, nullptr) << "state 0: the end dialog";
    runFor(0.5f);
    told->close(RESULT_OK);
    for (int i = 0; i < 60 && !closedWith; ++i)
        stepFrames(1);
    ASSERT_TRUE(closedWith.has_value());
    EXPECT_EQ(*closedWith, 601);
}

// The bonus shown is worked out from a point value and a date, not counted down in memory. 2200
// points checked 40 seconds ago show 2160, and three seconds later 2157.
TEST_F(StageInfoDialogTest, FestBonusDrainsWithTheClockAndADrinkRestartsIt)
{
    engine::ManualClock manual;
    engine::ScopedClock scoped(&manual);
    const int64_t now = manual.systemMicroseconds() / 1000;
    EventInfo* events = state->getEventInfo();
    events->scoreBonusPoint = 2200;
    events->scoreBonusPointCheckDate = now - 40'000;
    StageInfoDialog* dialog = open(FestStageInfoDialog::create(3));
    runFor(1.0f / 30);
    EXPECT_EQ(dialog->getShownBonusPoint(), 2160);
    manual.advanceSeconds(3.0);
    runFor(1.0f / 30);
    EXPECT_EQ(dialog->getShownBonusPoint(), 2157);

    // A use answer without the bonus restores the full 2400 at the answer's server time.
    dialog->reqUseBonusMaxDrink();
    EXPECT_FALSE(dialog->isActive());
    // This 2200 is the id of the drink's commodity and has nothing to do with the 2200 points set
    // above.
    ASSERT_EQ(requests.usedCommodities, (std::vector<int32_t> { 2200 }));
    Answer used(0);
    requests.useCallbacks[0](used.get());
    EXPECT_TRUE(dialog->isActive());
    EXPECT_EQ(events->scoreBonusPoint, 2400);
    // The date has to move together with the points. With the old one, the full 2400 would at once
    // lose the seconds that passed before the drink.
    EXPECT_EQ(events->scoreBonusPointCheckDate, manual.systemMicroseconds() / 1000);
    runFor(1.0f / 30);
    EXPECT_EQ(dialog->getShownBonusPoint(), 2400);

    // An ended event leaves the dialog inactive behind the message.
    dialog->reqUseBonusMaxDrink();
    Answer ended(10902);
    requests.useCallbacks[1](ended.get());
    // Other than after a success, the dialog stays inactive, and the bonus keeps its value because
    // the drink was not accepted.
    EXPECT_FALSE(dialog->isActive());
    EXPECT_EQ(events->scoreBonusPoint, 2400);
}

// The rows are built from three sources: the record holder, the friends and the player. A ranked
// player who is none of these, like "stranger", gets no row.
TEST_F(StageInfoDialogTest, RankingRowsComeFromTheStageRankingAndKnownPlayersOnly)
{
    director->getEventDispatcher()->setEnabled(true);
    state->getPlayerData()->setPlayerId("me");
    auto pal = std::make_unique<FriendData>();
    pal->setPlayerId("pal");
    pal->setUserName("Pal");
    state->getFriendInfo()->friends()["pal"] = std::move(pal);
    StageInfo* stage = state->getStageInfo();
    stage->addScoreRank("pal", 1, 900);
    stage->addScoreRank("stranger", 2, 800);
    stage->addScoreRank("me", 3, 700);
    // Has to be registered before the dialog is created, since the dialog looks its project up by
    // this name.
    ASSERT_EQ(registry()->addData(project("ui_menu_stage_01_normal", rankingProject())), "ui_menu_stage_01_normal");

    StageInfoDialog* dialog = open(StageInfoDialog::create(25));
    ASSERT_NE(dialog->player, nullptr);
    ASSERT_NE(dialog->player->getPart("scroll_ranking"), nullptr);
    runFor(1.0f / 30);
    EXPECT_FALSE(dialog->player->getPart("scroll_ranking")->isVisible()) << "no rows yet: no empty strip";
    director->getEventDispatcher()->dispatchCustomEvent(eventname::UpdateFriend);
    EXPECT_EQ(UiStageBaseDialog::rankingRows().size(), 2u) << "no record holder: the friends are ranked all the same";
    runFor(1.0f / 30);
    EXPECT_TRUE(dialog->player->getPart("scroll_ranking")->isVisible());

    stage->worldRecordPlayer = std::make_unique<WorldRecordPlayerData>();
    stage->worldRecordPlayer->setPlayerId("w");
    stage->worldRecordPlayer->setUserName("World");
    stage->worldRecordPlayer->setScore(5000);
    // The stage's ranking answer rebuilds the rows as the friends' update does.
    director->getEventDispatcher()->dispatchCustomEvent(eventname::UpdateRanking);
    runFor(1.0f / 30);
    const auto& rows = UiStageBaseDialog::rankingRows();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].getKind(), 1);
    EXPECT_EQ(rows[0].getUserName(), "World");
    // The record holder stands outside the friends' ranking, so this row and the best friend both
    // have rank 1.
    EXPECT_EQ(rows[0].getRank(), 1);
    EXPECT_EQ(rows[1].getPlayerId(), "pal");
    EXPECT_EQ(rows[1].getRank(), 1);
    // The friend's name is not copied into the row although the friend data has one, so a row must
    // be matched by its player id.
    EXPECT_TRUE(rows[1].getUserName().empty());
    EXPECT_EQ(rows[2].getPlayerId(), "me");
    EXPECT_EQ(rows[2].getScore(), 700);

    // A profile is asked for by the row's player and kind, not by the stage.
    const auto touchRow = [this, dialog](int index, const char* part) {
        anim::Player* row = dialog->getCellPlayer(index);
        ASSERT_NE(row, nullptr) << index;
        ASSERT_NE(row->getPart(part), nullptr) << index;
        touchPart(row->getPart(part));
    };
    for (int index = 0; index < 3; ++index)
        touchRow(index, "button_dummy_prof_icon");
    // The row decides which profile opens: the record holder as another player with kind 1, the
    // friend as a friend, and the player's own row as the plain profile.
    EXPECT_EQ(requests.profiles,
        (std::vector<std::string> { "ProfileOtherDialog w 1", "ProfileFriendDialog pal 0", "ProfileDialog me 0" }));
    requests.profiles.clear();

    // Another dialog empties the shared rows: a touch on an old row does nothing.
    StageInfoDialog* other = StageInfoDialog::create(26);
    ASSERT_NE(other, nullptr);
    EXPECT_TRUE(UiStageBaseDialog::rankingRows().empty());
    touchRow(2, "button_dummy_prof_icon");
    EXPECT_TRUE(requests.features.empty());
    EXPECT_TRUE(requests.profiles.empty());
    director->getEventDispatcher()->setEnabled(false);
}

// Each goal row takes one entry from the list of drawn characters. The rows cover three sorts of
// goal, so the walk over them meets every branch with lists both shorter than and equal to their
// number.
TEST_F(StageInfoDialogTest, MissionChangeNeedsAnAppearingCharacterPerGoalRow)
{
    // Rows: a plain piece goal (1), a gimmick (7001), a goal line (11).
    const int32_t gimmicks[] = { 1, 7001, 11 };
    int32_t missionId = 1;
    for (const int32_t gimmick : gimmicks) {
        auto* row = new StageMissionMast();
        row->stageId = 31;
        row->stageMissionId = missionId++;
        row->gimmickId = gimmick;
        row->count = 4;
        state->getStageInfo()->stageMissionMastMap.add(row);
    }
    StageInfoDialog* dialog = open(StageInfoDialog::create(31));
    StageInfo* stage = state->getStageInfo();
    // No appearing character: nothing changes. Shorter lists than the goal rows read nothing past
    // their end (the pieces themselves need the board's art, absent here).
    stage->resetForStage(31);
    EXPECT_FALSE(dialog->playSubGoalAppear());
    for (const std::vector<int32_t>& appear : { std::vector<int32_t> { 3 }, std::vector<int32_t> { 3, 4, 5 } }) {
        stage->resetForStage(31);
        stage->setLottedList(appear);
        (void)dialog->playSubGoalAppear();
    }
}

// The companion boost shares the end dialog and the close code 3 with the free items, but has a
// timer of its own. That timer too must hide the badge and post the event just once, however often
// it ticks after the end.
TEST_F(StageInfoDialogTest, CompanionBoostEndAsksForTheEndDialogOnceAndClosesWith3)
{
    engine::ManualClock manual;
    engine::ScopedClock scoped(&manual);
    const int64_t now = manual.systemMicroseconds() / 1000;
    state->getQuroInfo()->setOtomoQuroDelCountDouble(now + 1500);
    director->getEventDispatcher()->setEnabled(true);
    int posts = 0;
    engine::EventListenerCustom* counter = director->getEventDispatcher()->addCustomEventListener(
        eventname::OpneItemFreeEndDialog, [&posts](engine::EventCustom*) { ++posts; });
    StageInfoDialog* dialog = open(StageInfoDialog::create(2));
    ASSERT_TRUE(dialog->isCompanionBoostBadgeShown());
    // Two seconds take the clock past the boost's end at 1500 ms.
    manual.advanceSeconds(2.0);
    for (int tick = 0; tick < 3; ++tick)
        dialog->updateOtomoBoostTime();
    EXPECT_FALSE(dialog->isCompanionBoostBadgeShown());
    EXPECT_EQ(posts, 1);
    ItemFreeEndDialog* end = nullptr;
    for (engine::Node* child : dialog->getChildren())
        if (auto* d = dynamic_cast<ItemFreeEndDialog*>(child))
            end = d;
    ASSERT_NE(end, nullptr);
    // Id 0 tells the end dialog that no commodity has run out, so it has no item to show.
    EXPECT_EQ(end->getCommodityId(), 0) << "no free item has ended: the boost's end shows none";
    runFor(0.5f);
    end->close(RESULT_OK);
    for (int i = 0; i < 90 && !closedWith; ++i) {
        stepFrames(1);
        runFor(1.0f / 30);
    }
    ASSERT_TRUE(closedWith.has_value());
    EXPECT_EQ(*closedWith, 3);
    director->getEventDispatcher()->removeEventListener(counter);
    director->getEventDispatcher()->setEnabled(false);
}

} // namespace

namespace {

// A stage's own lesson starts when the stage's dialog opens: the lowest id of the rows with the
// dialog's trigger (1) and the stage, unless the player has seen it to its end or another lesson
// plays; a lesson of the board's trigger (2) waits for the play.
struct DialogLesson {
    const char* name;
    int trigger;
    int stage;
    bool cleared;
    bool playing;
    // Ids of the lessons expected to start, in order; an empty list means that none may start.
    std::vector<int> started;
};

// gtest finds this by its name and the type's namespace and uses it in failure messages. Without
// it, a failed case would be printed as raw bytes.
void PrintTo(const DialogLesson& c, std::ostream* out)
{
    *out << c.name;
}

class StageDialogLessonTest : public StageInfoDialogTest, public testing::WithParamInterface<DialogLesson> { };

TEST_P(StageDialogLessonTest, OpeningStartsTheStagesOwnLessonOnce)
{
    const DialogLesson& c = GetParam();
    TutorialInfo* tutorials = state->getTutorialInfo();
    ASSERT_NE(tutorials, nullptr);
    // Two lessons of the same trigger and stage: the lower id is the one that starts.
    for (const int id : { 910201, 910101 }) {
        // The higher id is added first, so starting simply the first row found would be noticed.
        auto* row = new TutorialMast();
        row->setData(id, 2101, c.trigger, c.stage, 0);
        tutorials->tutorialMastMap.add(row);
    }
    // Marks the lower lesson as seen. The matching case expects nothing to start, so the higher id
    // must not move up into its place.
    if (c.cleared)
        tutorials->addCleared(910101);
    // Has to exist before the dialog opens: it tells the dialog whether another lesson is playing
    // and notes each lesson that is started.
    uitest::TutorialRunning lessons;
    lessons.playing = c.playing;
    open(StageInfoDialog::create(3));
    EXPECT_EQ(lessons.started, c.started);
}

// name, trigger, stage of the rows, the first lesson seen to its end, another lesson playing,
// the lessons started
INSTANTIATE_TEST_SUITE_P(Lessons, StageDialogLessonTest,
    testing::Values(DialogLesson { "TheStagesOwn", 1, 3, false, false, { 910101 } },
        DialogLesson { "SeenToItsEnd", 1, 3, true, false, {} },
        DialogLesson { "AnotherPlays", 1, 3, false, true, {} },
        DialogLesson { "AnotherStages", 1, 4, false, false, {} },
        DialogLesson { "TheBoardsLesson", 2, 3, false, false, {} }),
    [](const testing::TestParamInfo<DialogLesson>& info) { return std::string(info.param.name); });

} // namespace
