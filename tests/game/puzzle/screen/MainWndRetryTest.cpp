// The play window's retry path: the pause menu's restart opens the retry stage dialog of the
// mode; the dialog sends the left play's result once, and the window then sends none for it.
#include "engine/core/CCAutoreleasePool.h"
#include "game/api/GameData.h"
#include "game/api/HttpData.h"
#include "game/api/NoticeInfo.h"
#include "game/api/PlayerData.h"
#include "game/api/PlayerInfo.h"
#include "game/puzzle/QuroMatrix.h"
#include "game/puzzle/screen/MainScene.h"
#include "game/puzzle/screen/MainWnd.h"
#include "game/puzzle/screen/PlayDialogs.h"
#include "game/puzzle/screen/PlayScreenServices.h"
#include "game/puzzle/screen/StageDialogRoles.h"
#include "game/puzzle/screen/StageInfoDialog.h"
#include "game/ui/CommonDialog.h"
#include "tests/support/TempDir.h"
#include "tools/boardreplay/PlayHarness.h"

#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <list>

namespace {

// Answers each window request at once with a null answer, inside the request itself, so a close
// that waits for the result needs no help from the test. What the window asked for stays in the
// vectors for the checks.
class Shell final : public PlayScreenServices {
public:
    void reqStageResultForMode(int resultType, const AnswerCallback& callback) override
    {
        // Recorded before the callback runs, so whatever the window does inside the callback
        // already finds the request counted.
        windowResults.push_back(resultType);
        if (callback)
            callback(nullptr);
    }
    void reqBuyCommodityForMode(int, bool, const AnswerCallback& callback) override
    {
        if (callback)
            callback(nullptr);
    }
    int updateStageClearRecord() override { return 0; }
    void onPlayClosed(int closeCode, int returnCode) override { closed.push_back({ closeCode, returnCode }); }

    std::vector<int> windowResults;
    std::vector<std::pair<int, int>> closed;
};

// Unlike Shell, this double holds the callbacks back, so a test decides when each request is
// answered and with what. results[i] answers the request whose type is resultTypes[i]; plays is
// filled in tap order.
class RetryRequests final : public stagerole::StagePlayRequests {
public:
    void reqStagePlay(
        int32_t, const IntList&, const IntList&, const IntList&, bool, bool, const Callback& callback) override
    {
        plays.push_back(callback);
    }
    void reqStageResult(const Callback& callback, int32_t resultType) override
    {
        resultTypes.push_back(resultType);
        results.push_back(callback);
    }
    std::vector<Callback> plays;
    std::vector<int32_t> resultTypes;
    std::vector<Callback> results;
};

// Results of the left play can come by two roads, and the fixture records them apart: those the
// retry dialog sends land in requests.resultTypes, those the window sends land in
// shell.windowResults. The tests tell from the two lists who reported the play and that it was
// reported once.
class MainWndRetryTest : public testing::Test {
protected:
    void SetUp() override
    {
        std::string error;
        ASSERT_TRUE(harness.loadMasterFile(ZQ2_SAMPLE_MASTER, error)) << error;
        ASSERT_TRUE(harness.start({ 1, 7, {}, { 1, 2 }, {} }, error)) << error;
        PlayScreenServices::setInstance(&shell);
        stagerole::setStagePlayRequests(&requests);
        // The ledger lives outside the fixture, so it is reset here to keep one test's sent result
        // from counting for the next.
        stagerole::resetResultLedger();
        PlayerInfo::getPlayerData()->setClover(5);
        scene = MainScene::create();
        ASSERT_NE(scene, nullptr);
        // settle clears the autorelease pool, so the fixture takes its own reference to the scene;
        // TearDown gives it back.
        scene->retain();
        scene->onEnter();
        wnd = scene->getWindow();
        ASSERT_NE(wnd, nullptr);
        // The opening and the mission panel play out before the board takes taps.
        for (int frames = 0; frames < 600 && wnd->getBoard()->getMatrixState() != QuroMatrix::WaitTap; frames += 10)
            settle(10);
        // The wait above ends after 600 frames at the latest, so a board that does not get to
        // WaitTap fails here instead of hanging the run.
        ASSERT_EQ(wnd->getBoard()->getMatrixState(), QuroMatrix::WaitTap);
        GameData::getInstance()->setStagePlaySeq(41);
    }
    void TearDown() override
    {
        // A failed ASSERT in SetUp still leads here, possibly before the scene was made, hence the
        // check. The scene leaves first and the doubles are unset last, because leaving may still
        // call them; they are members and would dangle if they stayed registered.
        if (scene != nullptr) {
            scene->onExit();
            scene->release();
        }
        engine::PoolManager::getInstance()->getCurrentPool()->clear();
        stagerole::setStagePlayRequests(nullptr);
        PlayScreenServices::setInstance(nullptr);
    }
    void settle(int frames)
    {
        harness.stepFrames(frames);
        // Drops what the pool alone still held, so a pointer kept across settle needs an owner in
        // the scene tree or a reference of its own.
        engine::PoolManager::getInstance()->getCurrentPool()->clear();
    }
    template <class T> T* openDialog() const
    {
        // Once the play has closed, the scene has no window, and the search then answers null
        // instead of reading its children.
        if (scene->getWindow() == nullptr)
            return nullptr;
        T* found = nullptr;
        // Looks at the window's direct children and keeps the last match. A closing dialog may
        // still be a child while it goes, so it is passed over; otherwise a menu on its way out
        // would pass for an open one.
        for (engine::Node* child : scene->getWindow()->getChildren())
            if (auto* dialog = dynamic_cast<T*>(child); dialog != nullptr && !dialog->isClosing())
                found = dialog;
        return found;
    }
    HttpData* answer(const char* json)
    {
        // Lists do not move their elements when they grow, so the pointers handed out for earlier
        // answers stay valid until the fixture ends.
        documents.emplace_back();
        documents.back().Parse(json);
        answers.emplace_back();
        answers.back().setResponse(documents.back());
        return &answers.back();
    }
    RetryStageInfoDialog* openRetry()
    {
        wnd->requestPause();
        settle(5);
        PauseDialog* pause = openDialog<PauseDialog>();
        // ASSERT cannot be used in a function that returns a value, so a missing menu is noted
        // here and null goes back; the callers assert on the result.
        EXPECT_NE(pause, nullptr);
        if (pause == nullptr)
            return nullptr;
        pause->close(RESULT_RESTART);
        settle(60);
        RetryStageInfoDialog* retry = openDialog<RetryStageInfoDialog>();
        return retry;
    }

    testsupport::ScopedHome home;
    PlayHarness harness;
    Shell shell;
    RetryRequests requests;
    MainScene* scene = nullptr;
    MainWnd* wnd = nullptr;
    std::list<rapidjson::Document> documents;
    std::list<HttpData> answers;
};

TEST_F(MainWndRetryTest, RetrySendsOneResultThenTheNewPlayClosesTheWindowWith108)
{
    RetryStageInfoDialog* dialog = openRetry();
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(dialog->isActive());
    dialog->onTapPlayButton(dialog->getStageId());
    // The first tap asks for the left play's result and not yet for the new play; the play request
    // follows when that result is answered with code 0.
    ASSERT_EQ(requests.resultTypes, (std::vector<int32_t> { 3 }));
    requests.results[0](answer(R"({"systemResultCode": 0})"));
    ASSERT_EQ(requests.plays.size(), 1u);
    // The play is refused; the second tap plays without a second result.
    requests.plays[0](nullptr);
    ASSERT_TRUE(dialog->isActive());
    dialog->onTapPlayButton(dialog->getStageId());
    // The count stays at one because the result was already accepted on the first tap; this tap
    // goes straight to the play request, the second in plays.
    EXPECT_EQ(requests.resultTypes.size(), 1u);
    ASSERT_EQ(requests.plays.size(), 2u);
    requests.plays[1](answer(R"({"systemResultCode": 0})"));
    settle(60);
    ASSERT_EQ(shell.closed.size(), 1u);
    EXPECT_EQ(shell.closed[0].first, 108);
    EXPECT_TRUE(shell.windowResults.empty()) << "the window sends no result for the left play";
}

TEST_F(MainWndRetryTest, ALeaveAfterTheRetryResultSendsNoSecondResult)
{
    RetryStageInfoDialog* dialog = openRetry();
    ASSERT_NE(dialog, nullptr);
    dialog->onTapPlayButton(dialog->getStageId());
    ASSERT_EQ(requests.resultTypes.size(), 1u);
    requests.results[0](answer(R"({"systemResultCode": 0})"));
    // The rainbow challenge moved on: the dialog leaves with 601.
    dialog->close(static_cast<EResultCode>(601));
    settle(60);
    ASSERT_EQ(shell.closed.size(), 1u);
    // The dialog's code 601 becomes the window's close code, with return code 0.
    EXPECT_EQ(shell.closed[0], (std::pair<int, int> { 601, 0 }));
    EXPECT_TRUE(shell.windowResults.empty());
}

// The counterpart of the test above: no play button was tapped, so the dialog has reported nothing
// and the window must send the result itself before it closes.
TEST_F(MainWndRetryTest, ALeaveBeforeAnyRetryResultSendsTheWindowsResult)
{
    RetryStageInfoDialog* dialog = openRetry();
    ASSERT_NE(dialog, nullptr);
    dialog->close(static_cast<EResultCode>(601));
    settle(60);
    EXPECT_EQ(shell.windowResults.size(), 1u);
    ASSERT_EQ(shell.closed.size(), 1u);
    EXPECT_EQ(shell.closed[0].first, 601);
}

TEST_F(MainWndRetryTest, CloseGoesBackToThePauseMenu)
{
    RetryStageInfoDialog* dialog = openRetry();
    ASSERT_NE(dialog, nullptr);
    dialog->close(RESULT_CANCEL);
    settle(60);
    EXPECT_NE(openDialog<PauseDialog>(), nullptr);
    // Cancelling the retry is no leave: the play is still paused, so the shell hears of no close.
    EXPECT_TRUE(shell.closed.empty());
}

} // namespace
