// The stage dialog's play road against a requester double: what is sent, how each answer ends
// (success closing with 251, event end, maintenance question, no answer), the pending currency,
// and the retry dialog's single stage result per play.
#include "game/puzzle/screen/StageInfoDialog.h"

#include "engine/core/CCEventListener.h"
#include "engine/director/CCEventDispatcher.h"
#include "game/api/ClientState.h"
#include "game/api/GameData.h"
#include "game/api/HttpData.h"
#include "game/api/NoticeInfo.h"
#include "game/api/PlayModeServices.h"
#include "game/api/PlayerData.h"
#include "game/api/StageInfo.h"
#include "game/puzzle/screen/StageDialogRoles.h"
#include "game/ui/CommonDialog.h"
#include "game/ui/EventNames.h"
#include "tests/game/ui/UiTestSupport.h"

#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <memory>
#include <optional>

namespace {

// Records every request; answers are given by the test.
class Requests final : public stagerole::StagePlayRequests {
public:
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
        plays.push_back(
            { stageId, use, free, discount, forcePlay, StageInfo::getInstance()->getUseCommodityIdList(), callback });
    }
    void reqStageResult(const Callback& callback, int32_t resultType) override
    {
        resultTypes.push_back(resultType);
        resultCallbacks.push_back(callback);
    }
    BaseDialog* createFeatureDialog(const std::string& name, int32_t) override
    {
        features.push_back(name);
        return nullptr;
    }
    std::vector<Play> plays;
    std::vector<int32_t> resultTypes;
    std::vector<Callback> resultCallbacks;
    std::vector<std::string> features;
};

// An answer with a result code and, optionally, a stage maintenance status.
class Answer {
public:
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
    HttpData* get() { return &data; }

private:
    rapidjson::Document doc;
    HttpData data;
};

class StageInfoDialogTest : public uitest::WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        state = std::make_unique<ClientState>();
        previous = ClientState::setInstance(state.get());
        stagerole::setStagePlayRequests(&requests);
        stagerole::resetResultLedger();
        PlayerData* player = state->getPlayerData();
        player->setCoin(100);
        player->setRuby(50, 20);
        player->setClover(5);
        host = BaseWnd::create();
        root->addChild(host);
        enterScene();
    }
    void TearDown() override
    {
        stagerole::setStagePlayRequests(nullptr);
        WindowTest::TearDown();
        if (state != nullptr)
            ClientState::setInstance(previous);
    }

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

    std::unique_ptr<ClientState> state;
    ClientState* previous = nullptr;
    Requests requests;
    BaseWnd* host = nullptr;
    std::optional<int> closedWith;
};

TEST_F(StageInfoDialogTest, SuccessBooksThePendingAmountsAndClosesWith251After28Frames)
{
    StageInfoDialog* dialog = open(StageInfoDialog::create(1));
    ASSERT_TRUE(dialog->isActive());
    dialog->getItemSelection().useItems = { 301, 302 };
    dialog->getItemSelection().freeItems = { 304 };
    PlayerData* player = state->getPlayerData();
    player->setPendingItemCoin(100); // exactly what the player has
    player->setPendingItemRuby(30);

    dialog->onTapPlayButton(1);
    ASSERT_EQ(requests.plays.size(), 1u);
    const Requests::Play& play = requests.plays[0];
    EXPECT_EQ(play.stageId, 1);
    EXPECT_EQ(play.use, (std::vector<int32_t> { 301, 302 }));
    EXPECT_EQ(play.free, (std::vector<int32_t> { 304 }));
    EXPECT_FALSE(play.forcePlay);
    // The play list is in place before any answer: use, video (empty), free.
    EXPECT_EQ(play.listAtSend, (std::vector<int32_t> { 301, 302, 304 }));
    EXPECT_FALSE(dialog->isActive());
    dialog->onTapPlayButton(1);
    EXPECT_EQ(requests.plays.size(), 1u) << "a tap while waiting sends nothing";

    Answer ok(0);
    requests.plays[0].callback(ok.get());
    EXPECT_EQ(player->getCoin(), 0);
    EXPECT_EQ(player->getRuby(), 20);
    EXPECT_EQ(player->getPendingItemCoin(), 0);
    EXPECT_EQ(player->getPendingItemRuby(), 0);
    // Frames of the director's animation interval: the 0-frame step, then 28 more.
    const float frame = static_cast<float>(director->getAnimationInterval());
    runFor(27 * frame, frame);
    EXPECT_FALSE(dialog->isClosing());
    runFor(3 * frame, frame);
    ASSERT_TRUE(dialog->isClosing());
    EXPECT_EQ(static_cast<int>(dialog->getCloseResult()), 251);
    for (int i = 0; i < 60 && !closedWith; ++i)
        stepFrames(1);
    ASSERT_TRUE(closedWith.has_value());
    EXPECT_EQ(*closedWith, 251);
}

TEST_F(StageInfoDialogTest, RefusedChecksSendNothingAndKeepTheSelection)
{
    // pending coin, pending ruby, clovers, maintenance offset (ms; 0 none), expected feature dialog,
    // clover plus-button posts
    struct Row {
        int coin;
        int ruby;
        int clovers;
        int64_t maintenance;
        const char* feature;
        int cloverPosts;
    };
    const Row rows[] = {
        { 101, 0, 5, 0, "CoinLackDialog", 0 },
        { 0, 51, 5, 0, "RubyLackDialog", 0 },
        { 0, 0, 5, 180000, "MaintenanceBeforeDialog", 0 },
        { 0, 0, 0, 0, "", 1 },
    };
    director->getEventDispatcher()->setEnabled(true);
    int cloverPosts = 0;
    engine::EventListenerCustom* clover = director->getEventDispatcher()->addCustomEventListener(
        eventname::PlusCloverBtnTapped, [&cloverPosts](engine::EventCustom*) { ++cloverPosts; });
    StageInfoDialog* dialog = open(StageInfoDialog::create(1));
    for (const Row& row : rows) {
        requests.features.clear();
        cloverPosts = 0;
        PlayerData* player = state->getPlayerData();
        player->setPendingItemCoin(row.coin);
        player->setPendingItemRuby(row.ruby);
        player->setClover(row.clovers);
        const int64_t now = ClientState::services()->getServerTime();
        state->getNoticeInfo()->setMaintenanceStartDate(row.maintenance != 0 ? now + row.maintenance : 0);
        dialog->onTapPlayButton(1);
        EXPECT_TRUE(requests.plays.empty()) << row.feature;
        EXPECT_EQ(requests.features,
            row.feature[0] != '\0' ? std::vector<std::string> { row.feature } : std::vector<std::string> {});
        EXPECT_EQ(player->getPendingItemCoin(), row.coin);
        EXPECT_EQ(cloverPosts, row.cloverPosts);
        EXPECT_TRUE(dialog->isActive());
    }
    director->getEventDispatcher()->removeEventListener(clover);
    director->getEventDispatcher()->setEnabled(false);
}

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
    runFor(2.0f);
    EXPECT_FALSE(closedWith.has_value());
}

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

    // The play is refused; the next tap plays at once, without a second result.
    requests.plays[0].callback(nullptr);
    state->getStageInfo()->setStagePlaySeq(77);
    dialog->onTapPlayButton(1);
    EXPECT_EQ(requests.resultTypes.size(), 1u);
    EXPECT_EQ(requests.plays.size(), 2u);
}

} // namespace
