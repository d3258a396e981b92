// The play window on a stage of the sample master data: the end of a play (continue offer,
// purchase, one stage result, close and return code), the pause menu and its give-up path.
// The app shell is a double that keeps the requests until the test answers them.
#include "game/puzzle/screen/MainWnd.h"
#include "engine/core/CCAutoreleasePool.h"
#include "engine/director/CCDirector.h"
#include "engine/director/CCEventDispatcher.h"
#include "engine/renderer/CCTexture2D.h"
#include "engine/scene/CCSprite.h"
#include "engine/scene/CCSpriteFrameCache.h"
#include "game/api/CommodityInfo.h"
#include "game/api/GameData.h"
#include "game/api/HttpData.h"
#include "game/api/PlayerData.h"
#include "game/api/PlayerInfo.h"
#include "game/api/TurnResultLog.h"
#include "game/master/CommodityMast.h"
#include "game/puzzle/QuroCell.h"
#include "game/puzzle/QuroMatrix.h"
#include "game/puzzle/screen/MainScene.h"
#include "game/puzzle/screen/PlayDialogs.h"
#include "game/puzzle/screen/PlayScreenServices.h"
#include "game/puzzle/screen/PuzzleHeaderUI.h"
#include "game/ui/EventManager.h"
#include "tests/game/puzzle/screen/SampleCommodities.h"
#include "tests/support/TempDir.h"
#include "tools/boardreplay/PlayHarness.h"

#include <rapidjson/document.h>

#include <gtest/gtest.h>

#include <functional>
#include <list>
#include <vector>

namespace {

using puzzletest::dropCampaignContinueRows;

// Keeps the callbacks of results and purchases unanswered, so a test can look at the window
// between request and answer. results[i] belongs to resultTypes[i] and buyAnswers[i] to buys[i].
// Sounds, music and closes are logged in the order they come.
class ShellDouble : public PlayScreenServices {
public:
    void reqStageResultForMode(int resultType, const AnswerCallback& callback) override
    {
        resultTypes.push_back(resultType);
        results.push_back(callback);
    }
    void reqBuyCommodityForMode(int commodityId, bool discount, const AnswerCallback& callback) override
    {
        buys.push_back(commodityId);
        (void)discount;
        buyAnswers.push_back(callback);
    }
    int updateStageClearRecord() override
    {
        ++clearRecords;
        // A value the tests can recognise: 42 as a return code in closed shows that the window
        // took it from this call.
        return 42;
    }
    void addStageContinueCount() override { ++stageContinues; }
    void reqUseSkillForMode(int quroId) override { skillsSent.push_back(quroId); }
    bool isContinueCampaignActive() const override { return campaign; }
    void playSe(int id) override { sounds.push_back(id); }
    void playJingle(int id) override { jingles.push_back(id); }
    void playBgm(int id) override { music.push_back("bgm " + std::to_string(id)); }
    void playBgmThen(int first, int next) override
    {
        // The pair of tracks makes one entry, so the order against "stop" can be read from a
        // single list.
        music.push_back("bgm " + std::to_string(first) + " then " + std::to_string(next));
    }
    void stopBgm() override { music.emplace_back("stop"); }
    void playVoice(int id) override { voices.push_back(id); }
    void onPlayClosed(int closeCode, int returnCode) override { closed.push_back({ closeCode, returnCode }); }

    std::vector<int> resultTypes;
    std::vector<AnswerCallback> results;
    std::vector<int> buys;
    std::vector<AnswerCallback> buyAnswers;
    std::vector<int> sounds;
    std::vector<int> skillsSent;
    std::vector<int> jingles;
    std::vector<std::string> music;
    std::vector<int> voices;
    std::vector<std::pair<int, int>> closed;
    int clearRecords = 0;
    int stageContinues = 0;
    bool campaign = false;
};

// Drives the real window through its end and pause flows with the shell double in place. The
// window is not opened in SetUp, so that a test can first set the play mode, the gauge or the
// campaign, which the opening or the later flow reads.
class MainWndTest : public testing::Test {
protected:
    void SetUp() override
    {
        std::string error;
        ASSERT_TRUE(harness.loadMasterFile(ZQ2_SAMPLE_MASTER, error)) << error;
        ASSERT_TRUE(harness.start({ 1, 7, {}, { 1, 2 }, {} }, error)) << error;
        PlayScreenServices::setInstance(&shell);
        // Enough for the continues the tests buy; the test of an unaffordable one lowers it
        // itself.
        PlayerInfo::getPlayerData()->setRuby(100, 0);
    }
    void TearDown() override
    {
        // Tests that leave the scene themselves set it to null, so that it is not left and
        // released a second time here.
        if (scene != nullptr) {
            scene->onExit();
            scene->release();
        }
        engine::PoolManager::getInstance()->getCurrentPool()->clear();
        PlayScreenServices::setInstance(nullptr);
    }
    void openWindow()
    {
        scene = MainScene::create();
        ASSERT_NE(scene, nullptr);
        // Keeps the scene over the pool clearing in settle. Each call needs its exit and release,
        // from TearDown or from a test that opens another window.
        scene->retain();
        scene->onEnter();
        wnd = scene->getWindow();
        ASSERT_NE(wnd, nullptr);
        // The opening and the mission panel play out before the board takes taps.
        for (int frames = 0; frames < 600 && wnd->getBoard()->getMatrixState() != QuroMatrix::WaitTap; frames += 10)
            settle(10);
        // The wait above is limited to 600 frames, so a window stuck in its opening fails here.
        ASSERT_EQ(wnd->getBoard()->getMatrixState(), QuroMatrix::WaitTap);
        ASSERT_TRUE(wnd->isActive());
    }
    void settle(int frames = 120)
    {
        harness.stepFrames(frames);
        // Objects held by the pool alone go here; a dialog pointer from before a settle must not
        // be used after it.
        engine::PoolManager::getInstance()->getCurrentPool()->clear();
    }
    // Steps until the flow reaches what the test reads; the cut-ins on the way play out.
    void settleUntil(const std::function<bool()>& reached)
    {
        // Asks before each ten frames, so a state already reached costs none. After 800 frames it
        // returns without a failure; the caller has to check what it waited for.
        for (int frames = 0; frames < 800 && !reached(); frames += 10)
            settle(10);
    }
    // One tap on the first tappable group while the board waits; the turn then plays out.
    bool tapAGroup()
    {
        QuroMatrix* board = wnd->getBoard();
        // Taps outside WaitTap would not count, so the caller is told at once.
        if (board->getMatrixState() != QuroMatrix::WaitTap)
            return false;
        for (QuroCell* cell : board->getCellList()) {
            QuroBase* piece = cell->getQuro();
            // A cell without a piece, or whose piece belongs to no group, cannot be tapped.
            if (piece == nullptr || board->findQuroGroup(cell) == nullptr)
                continue;
            board->quroOnTapped(piece);
            // The state changes inside the tap if the board takes it, before a frame is stepped.
            // If it does not, the search goes on with the next cell.
            if (board->getMatrixState() != QuroMatrix::WaitTap) {
                // A turn that ends the play need not return to WaitTap, so an offer or a result
                // also ends the wait; otherwise it would run its full 800 frames.
                settleUntil(
                    [this, board] { return board->getMatrixState() == QuroMatrix::WaitTap || offerOrResult(); });
                return true;
            }
        }
        return false;
    }
    // The two ways the end of a play shows itself. Once a result was sent this stays true for the
    // rest of the test, so further waits on it return at once.
    bool offerOrResult() const { return openDialog<ContinueDialog>() != nullptr || !shell.resultTypes.empty(); }
    template <class T> T* openDialog() const
    {
        // After the close the scene has no window; the waits still ask, and get null.
        if (scene->getWindow() == nullptr)
            return nullptr;
        T* found = nullptr;
        // The last open match among the window's direct children. Dialogs already closing are
        // passed over, so a menu that was just answered is not taken for the next one.
        for (engine::Node* child : scene->getWindow()->getChildren())
            if (auto* dialog = dynamic_cast<T*>(child); dialog != nullptr && !dialog->isClosing())
                found = dialog;
        return found;
    }
    HttpData* answer(const char* json)
    {
        // Kept in lists, whose elements stay in place as more are added, so earlier answers remain
        // valid.
        documents.emplace_back();
        documents.back().Parse(json);
        answers.emplace_back();
        answers.back().setResponse(documents.back());
        return &answers.back();
    }
    void answerResult(size_t index, const char* json)
    {
        ASSERT_LT(index, shell.results.size());
        // A null json stands for a request that brought no answer object. The answer runs the
        // window's flow at once; the frames after it let the close finish.
        shell.results[index](json != nullptr ? answer(json) : nullptr);
        settle(20);
    }
    void answerBuy(size_t index, const char* json)
    {
        ASSERT_LT(index, shell.buyAnswers.size());
        shell.buyAnswers[index](json != nullptr ? answer(json) : nullptr);
        // Longer than after a result, but not enough for the restart cut-in; tests that play on
        // wait for isPlayEnded to turn false.
        settle(40);
    }
    // Closing a dialog without art finishes at once; the window's flow follows.
    template <class T> void closeDialog(EResultCode result)
    {
        // Null here means that the flow did not reach the expected dialog, so the helper doubles
        // as a check of the step before.
        T* dialog = openDialog<T>();
        ASSERT_NE(dialog, nullptr);
        dialog->close(result);
        settle(20);
    }

    testsupport::ScopedHome home;
    PlayHarness harness;
    ShellDouble shell;
    MainScene* scene = nullptr;
    MainWnd* wnd = nullptr;
    std::list<rapidjson::Document> documents;
    std::list<HttpData> answers;
};

TEST_F(MainWndTest, BoardPlayedToItsEndSendsOneResultAndCloses)
{
    openWindow();
    int code = 0;
    // At most 200 taps, so a board that does not end the play fails the checks below instead of
    // looping.
    int taps = 0;
    // Tap a piece of the first group in cell order until the board ends the play.
    while (shell.resultTypes.empty() && openDialog<ContinueDialog>() == nullptr && taps < 200) {
        QuroMatrix* board = wnd->getBoard();
        ASSERT_EQ(board->getMatrixState(), QuroMatrix::WaitTap) << "after " << taps << " taps";
        bool tapped = false;
        for (QuroCell* cell : board->getCellList()) {
            QuroBase* piece = cell->getQuro();
            if (piece != nullptr && board->findQuroGroup(cell) != nullptr) {
                board->quroOnTapped(piece);
                // A tap counts when the board leaves WaitTap inside the call; an ignored one moves
                // on to the next cell.
                tapped = board->getMatrixState() != QuroMatrix::WaitTap;
                if (tapped)
                    break;
            }
        }
        ASSERT_TRUE(tapped);
        ++taps;
        // Up to 400 rounds of 20 frames for one turn, ended early by the next WaitTap, an offer or
        // a sent result.
        for (int i = 0; i < 400 && board->getMatrixState() != QuroMatrix::WaitTap && shell.resultTypes.empty()
             && openDialog<ContinueDialog>() == nullptr;
             ++i)
            settle(20);
    }
    // The board may end either way, and both are accepted: with moves used up the offer is open
    // and nothing is sent yet; with the stage cleared a result is already waiting.
    if (openDialog<ContinueDialog>() != nullptr) {
        code = 112;
        // The header is lifted to 6 while the offer stands; during play it lies at 3.
        EXPECT_EQ(wnd->getHeaderZOrder(), 6);
        closeDialog<ContinueDialog>(RESULT_CANCEL);
        settleUntil([this] { return offerOrResult(); });
        ASSERT_EQ(shell.resultTypes, std::vector<int>({ 0 }));
        answerResult(0, R"({"systemResultCode": 0})");
        EXPECT_EQ(shell.closed, (std::vector<std::pair<int, int>> { { 112, 0 } }));
        // A failed play does not touch the clear record.
        EXPECT_EQ(shell.clearRecords, 0);
    } else {
        ASSERT_EQ(shell.resultTypes, std::vector<int>({ 1 })) << "taps " << taps;
        answerResult(0, R"({"systemResultCode": 0})");
        ASSERT_EQ(shell.closed.size(), 1u);
        code = shell.closed[0].first;
        // Both codes stand for a cleared play, which sends result type 1 and returns the clear
        // record's 42.
        EXPECT_TRUE(code == 110 || code == 111);
        EXPECT_EQ(shell.closed[0].second, 42);
    }
    EXPECT_EQ(scene->getWindow(), nullptr);
    EXPECT_EQ(shell.results.size(), 1u) << "one result per play";
}

TEST_F(MainWndTest, ContinuesUpToTheLimitThenTheFailureEnding)
{
    openWindow();
    GameData& game = *GameData::getInstance();
    // Read before the first continue, as the base for the sums below.
    const int limit = game.getMoveLimit();
    for (int round = 0; round < 2; ++round) {
        wnd->onGameEnd(112);
        settleUntil([this] { return offerOrResult(); });
        ASSERT_NE(openDialog<ContinueDialog>(), nullptr) << round;
        EXPECT_EQ(shell.sounds.back(), 10);
        closeDialog<ContinueDialog>(RESULT_OK);
        ASSERT_EQ(shell.buys.size(), static_cast<size_t>(round + 1));
        // Each continue has its own commodity: 201 for the first, 202 for the second.
        EXPECT_EQ(shell.buys.back(), round == 0 ? 201 : 202);
        answerBuy(round, R"({"systemResultCode": 0, "continueAddMove": 5})");
        // The restart cut-in plays out; the play goes on after it.
        settleUntil([this] { return !wnd->isPlayEnded(); });
        EXPECT_EQ(game.getContinueCount(), round + 1);
        // Each answer adds 5 moves: from a limit L the first round gives L + 5 and the second L +
        // 10.
        EXPECT_EQ(game.getMoveLimit(), limit + 5 * (round + 1));
        EXPECT_EQ(wnd->getBoard()->getMatrixState(), QuroMatrix::WaitTap);
        EXPECT_TRUE(wnd->isActive());
        EXPECT_EQ(wnd->getHeaderZOrder(), 3);
        EXPECT_FALSE(wnd->hasMiniHeader());
        EXPECT_EQ(shell.sounds.back(), 74);
    }
    EXPECT_EQ(shell.stageContinues, 1) << "only commodity 201 counts on the stage record";
    // Two continues are used, so this third end makes no offer and goes straight to result type 0.
    wnd->onGameEnd(112);
    settleUntil([this] { return offerOrResult(); });
    EXPECT_EQ(openDialog<ContinueDialog>(), nullptr);
    ASSERT_EQ(shell.resultTypes, std::vector<int>({ 0 }));
    answerResult(0, R"({"systemResultCode": 0})");
    EXPECT_EQ(shell.closed, (std::vector<std::pair<int, int>> { { 112, 0 } }));
}

TEST_F(MainWndTest, APlayContinuedByTapsEndsAgainInAnOfferOrTheFailureEnding)
{
    openWindow();
    GameData& game = *GameData::getInstance();
    // Leaves exactly one move, so a single tap uses up the play.
    game.setMovesUsed(game.getMoveLimit() - 1);
    ASSERT_TRUE(tapAGroup());
    ASSERT_NE(openDialog<ContinueDialog>(), nullptr) << "the last move leads to the offer";
    // Two bought continues of one move each, each played out by a tap on the board.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        closeDialog<ContinueDialog>(RESULT_OK);
        // One added move per continue makes each round last one tap. From a limit M the play
        // stands at M of M after the first tap, and at M + 1 of M + 1 after the first continued
        // one.
        answerBuy(static_cast<size_t>(round), R"({"systemResultCode": 0, "continueAddMove": 1})");
        settleUntil([this] { return !wnd->isPlayEnded(); });
        ASSERT_EQ(wnd->getBoard()->getMatrixState(), QuroMatrix::WaitTap);
        ASSERT_TRUE(tapAGroup()) << "the continued play takes taps";
        settleUntil([this] { return offerOrResult(); });
        // The added move was really spent: the play ended because the moves ran out and not for
        // another reason.
        EXPECT_EQ(game.getMovesUsed(), game.getMoveLimit());
        if (round == 0) {
            ASSERT_NE(openDialog<ContinueDialog>(), nullptr) << "the continued play ends in the next offer";
        }
    }
    // The continues are used up: the failure ending sends the one result and closes.
    EXPECT_EQ(openDialog<ContinueDialog>(), nullptr);
    ASSERT_EQ(shell.resultTypes, std::vector<int>({ 0 }));
    answerResult(0, R"({"systemResultCode": 0})");
    EXPECT_EQ(shell.closed, (std::vector<std::pair<int, int>> { { 112, 0 } }));
}

TEST_F(MainWndTest, ThePuzzleSceneStopsTheMapMusicFirstAndCoversTheSides)
{
    engine::Texture2D* texture = new engine::Texture2D();
    // 4 by 4 pixels of four bytes, the 64 bytes passed as the length below.
    const std::vector<unsigned char> pixels(4 * 4 * 4, 200);
    ASSERT_TRUE(texture->initWithData(pixels.data(), 64, engine::PixelFormat::RGBA8888, 4, 4, engine::Size(40, 100)));
    // The frames must be in the cache before the window opens, because the scene builds its covers
    // from them then.
    for (const char* name : { "ui_cover_l.png", "ui_cover_r.png" })
        engine::SpriteFrameCache::getInstance()->addSpriteFrame(
            engine::SpriteFrame::createWithTexture(texture, engine::Rect(0, 0, 40, 100)), name);
    // Gives up the test's own reference; the sprite frames keep the texture from here on.
    texture->release();
    openWindow();
    settleUntil([this] { return shell.music.size() >= 2; });
    ASSERT_GE(shell.music.size(), 2u);
    EXPECT_EQ(shell.music.front(), "stop") << "the map's music stops before the stage's starts";
    EXPECT_NE(shell.music[1], "stop");
    int covers = 0;
    // The covers are recognised by being sprites at z order 1000 among the scene's direct
    // children.
    for (engine::Node* child : scene->getChildren())
        if (dynamic_cast<engine::Sprite*>(child) != nullptr && child->getLocalZOrder() == 1000)
            ++covers;
    EXPECT_EQ(covers, 2);
    // The frame cache is shared, so the made-up covers must not stay for later tests.
    engine::SpriteFrameCache::getInstance()->removeSpriteFrames();
}

TEST_F(MainWndTest, EndCodesGiveResultTypesCloseAndReturnCodes)
{
    // Columns run from the play mode and end code to what the shell must see. Code 113 is sent as
    // a failure and closes as 112; in dojo mode it returns 111 instead of 0. With answer code
    // 12002 a cleared play still closes with 110, but returns 109 and leaves the clear record
    // alone.
    const struct {
        int mode;
        int code;
        const char* answer;
        int type;
        int close;
        int returnCode;
        int clearRecords;
    } cases[] = {
        { GameData::kNormalMode, 110, R"({"systemResultCode": 0})", 1, 110, 42, 1 },
        { GameData::kNormalMode, 111, R"({"systemResultCode": 0})", 1, 111, 42, 1 },
        { GameData::kNormalMode, 113, R"({"systemResultCode": 0})", 0, 112, 0, 0 },
        { GameData::kDojoMode, 113, R"({"systemResultCode": 0})", 0, 112, 111, 0 },
        { GameData::kDojoMode, 110, R"({"systemResultCode": 0})", 1, 110, 42, 1 },
        { GameData::kNormalMode, 110, R"({"systemResultCode": 12002})", 1, 110, 109, 0 },
        // No answer object: close with the code, no local clear.
        { GameData::kNormalMode, 110, nullptr, 1, 110, 0, 0 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << " code " << c.code);
        // Assigning keeps the double at its address, so the instance installed in SetUp stays
        // valid while its lists start empty.
        shell = ShellDouble();
        // Set before the window opens, which reads the mode for its play.
        GameData::getInstance()->setPlayMode(c.mode);
        openWindow();
        wnd->onGameEnd(c.code);
        settleUntil([this] { return offerOrResult(); });
        EXPECT_EQ(openDialog<ContinueDialog>(), nullptr);
        ASSERT_EQ(shell.resultTypes, std::vector<int>({ c.type }));
        answerResult(0, c.answer);
        EXPECT_EQ(shell.closed, (std::vector<std::pair<int, int>> { { c.close, c.returnCode } }));
        EXPECT_EQ(shell.clearRecords, c.clearRecords);
        scene->onExit();
        scene->release();
        // TearDown must not release this scene again, and the next row opens its own.
        scene = nullptr;
        GameData::getInstance()->setPlayMode(GameData::kNormalMode);
    }
}

TEST_F(MainWndTest, OneEndAndOneResultPerPlay)
{
    openWindow();
    wnd->onGameEnd(110);
    // Code 112 alone would bring the continue offer. After the first end it is ignored, so no
    // dialog opens.
    wnd->onGameEnd(112);
    settleUntil([this] { return offerOrResult(); });
    EXPECT_EQ(openDialog<ContinueDialog>(), nullptr);
    // The result of the first end is already on its way, so this call adds neither a request nor a
    // second close.
    wnd->sendResultAndClose(105);
    EXPECT_EQ(shell.resultTypes, std::vector<int>({ 1 }));
    answerResult(0, R"({"systemResultCode": 0})");
    EXPECT_EQ(shell.closed.size(), 1u);
}

TEST_F(MainWndTest, TheBoardReachesTheWindowsEffectLayerOnlyWhileTheWindowHostsIt)
{
    openWindow();
    engine::Node* layer = wnd->getBoard()->getScreenLayout();
    ASSERT_NE(layer, nullptr);
    // The layer is the window's own child, so it goes with the window.
    EXPECT_EQ(layer->getParent(), wnd);
    scene->onExit();
    scene->release();
    scene = nullptr;
    // The host can still be asked when the window is gone; it then answers null and not the layer
    // of the closed window.
    EXPECT_EQ(PuzzleBoardHost::get().getScreenLayout(), nullptr);
}

TEST_F(MainWndTest, EventEndedAnswerStopsTheFlowWithItsNotice)
{
    openWindow();
    wnd->onGameEnd(110);
    settleUntil([this] { return offerOrResult(); });
    // Unlike 12002, which still closes the window, this code ends the flow before the close and
    // before the clear record.
    answerResult(0, R"({"systemResultCode": 10902})");
    EXPECT_TRUE(shell.closed.empty()) << "the notice leads to the title instead";
    EXPECT_EQ(shell.clearRecords, 0);
}

TEST_F(MainWndTest, OfferFailuresEndOrReopenWithoutStranding)
{
    // A buy never answered reopens the offer; an unaffordable one ends the play.
    openWindow();
    wnd->onGameEnd(112);
    settleUntil([this] { return offerOrResult(); });
    closeDialog<ContinueDialog>(RESULT_OK);
    // With no answer nothing was bought: the continue count stays 0 and the offer comes back for
    // another try.
    answerBuy(0, nullptr);
    ASSERT_NE(openDialog<ContinueDialog>(), nullptr);
    EXPECT_EQ(GameData::getInstance()->getContinueCount(), 0);
    // Three rubies do not cover the continue, so accepting sends no second purchase; the play ends
    // with result type 0.
    PlayerInfo::getPlayerData()->setRuby(3, 0);
    closeDialog<ContinueDialog>(RESULT_OK);
    settleUntil([this] { return offerOrResult(); });
    EXPECT_EQ(shell.buys.size(), 1u);
    EXPECT_EQ(shell.resultTypes, std::vector<int>({ 0 }));
}

TEST_F(MainWndTest, UnexpectedOfferResultEndsAsDeclined)
{
    openWindow();
    wnd->onGameEnd(112);
    settleUntil([this] { return offerOrResult(); });
    // The flow must not wait on a result it does not know: nothing is bought and the play ends
    // like a declined offer.
    closeDialog<ContinueDialog>(static_cast<EResultCode>(77));
    settleUntil([this] { return offerOrResult(); });
    EXPECT_TRUE(shell.buys.empty());
    EXPECT_EQ(shell.resultTypes, std::vector<int>({ 0 }));
}

TEST_F(MainWndTest, ContinueWithoutItsCommodityRowIsNotOffered)
{
    // Without the campaign's continue rows (211-214), which the sample data hold.
    shell.campaign = true;
    openWindow();
    // Dropped before the play ends, because the offer looks for its commodity row then. Without
    // the row the flow goes directly to the failure result.
    dropCampaignContinueRows();
    wnd->onGameEnd(112);
    settleUntil([this] { return offerOrResult(); });
    EXPECT_EQ(openDialog<ContinueDialog>(), nullptr);
    EXPECT_EQ(shell.resultTypes, std::vector<int>({ 0 }));
}

TEST_F(MainWndTest, PauseOnlyWhileIdleAndResumeRestoresTheState)
{
    openWindow();
    QuroMatrix* board = wnd->getBoard();
    // The states are set by hand, which gives each one without playing a turn.
    board->setMatrixState(QuroMatrix::Turn);
    wnd->onAndroidBackKeyReleased();
    EXPECT_EQ(openDialog<PauseDialog>(), nullptr) << "no pause mid-turn";
    // A state other than WaitTap on purpose: resuming must bring back the remembered state, and a
    // fixed return to WaitTap would fail the check below.
    board->setMatrixState(QuroMatrix::TutorialWaitTap);
    wnd->onAndroidBackKeyReleased();
    ASSERT_NE(openDialog<PauseDialog>(), nullptr);
    // While the menu is open the board is held in Dialog, which keeps taps away from it.
    EXPECT_EQ(board->getMatrixState(), QuroMatrix::Dialog);
    closeDialog<PauseDialog>(RESULT_RESUME);
    EXPECT_EQ(board->getMatrixState(), QuroMatrix::TutorialWaitTap);
    board->setMatrixState(QuroMatrix::WaitTap);
    // The window going to the background pauses as the button does.
    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent("event_EnterBackground");
    ASSERT_NE(openDialog<PauseDialog>(), nullptr);
    closeDialog<PauseDialog>(static_cast<EResultCode>(55));
    EXPECT_EQ(board->getMatrixState(), QuroMatrix::WaitTap) << "any other close resumes";
    // Neither way of resuming may send a result.
    EXPECT_TRUE(shell.resultTypes.empty());
}

TEST_F(MainWndTest, GiveUpAsksThenSendsTheOneResult)
{
    openWindow();
    QuroMatrix* board = wnd->getBoard();
    wnd->requestPause();
    closeDialog<PauseDialog>(RESULT_GIVEUP_1);
    ASSERT_NE(openDialog<PauseGiveUpAskDialog>(), nullptr);
    // The first question is declined, which leads back to the menu with the board still held; the
    // second pass then confirms.
    closeDialog<PauseGiveUpAskDialog>(RESULT_CANCEL);
    ASSERT_NE(openDialog<PauseDialog>(), nullptr) << "no: back to the pause menu";
    EXPECT_EQ(board->getMatrixState(), QuroMatrix::Dialog);
    closeDialog<PauseDialog>(RESULT_GIVEUP_1);
    closeDialog<PauseGiveUpAskDialog>(RESULT_OK);
    // The board is put into Leave before the answer arrives, so it takes no more taps while the
    // result is on its way.
    EXPECT_EQ(board->getMatrixState(), QuroMatrix::Leave);
    ASSERT_EQ(shell.resultTypes, std::vector<int>({ 2 }));
    // A game end arriving while the give-up's result is on its way is ignored.
    wnd->onGameEnd(112);
    settle(20);
    EXPECT_EQ(openDialog<ContinueDialog>(), nullptr);
    answerResult(0, R"({"systemResultCode": 0})");
    // A give-up closes with 105 and return code 0; the game end sent in between has not changed
    // the code to 112.
    EXPECT_EQ(shell.closed, (std::vector<std::pair<int, int>> { { 105, 0 } }));
    EXPECT_EQ(shell.results.size(), 1u);
}

TEST_F(MainWndTest, SceneResetsTheTurnLogAndTheHeaderPointerLeavesWithIt)
{
    TurnResultLog* log = TurnResultLog::getInstance();
    ASSERT_NE(log, nullptr);
    // Leaves a record in the shared log, so that finding it empty after the opening proves the
    // reset.
    log->addTurnScore(std::make_unique<TurnScoreData>());
    openWindow();
    EXPECT_TRUE(log->getTurnRecords().empty());
    EXPECT_EQ(PuzzleHeaderUI::sInstance, wnd->getHeader());
    // As the director leaves a scene: exit, stop its actions and timers, release.
    scene->onExit();
    scene->cleanup();
    scene->release();
    scene = nullptr;
    // The pool may hold the last references. Once they are dropped the header is gone, and its
    // static pointer must be null instead of pointing at it.
    engine::PoolManager::getInstance()->getCurrentPool()->clear();
    EXPECT_EQ(PuzzleHeaderUI::sInstance, nullptr);
}

TEST_F(MainWndTest, GameStartPlaysJingleVoiceAndChargesTheDeckOnce)
{
    // Set before the opening, so the charge at the start shows: 10 plus one charge of 2 gives 12,
    // while two charges would give 14.
    PlayerInfo::getPlayerData()->setActiveSkillPoint(10);
    openWindow();
    EXPECT_EQ(shell.jingles, std::vector<int>({ 2 }));
    EXPECT_EQ(shell.voices, std::vector<int>({ 1 }));
    EXPECT_EQ(PlayerInfo::getPlayerData()->getActiveSkillPoint(), 12) << "the forced charge of a stage start";
    EXPECT_EQ(wnd->getLastCutIn(), "anm_puzzle_mission/mission_normal");
}

TEST_F(MainWndTest, HeaderAnswersWhetherAMissionStillCountsAPiece)
{
    openWindow();
    GameData& game = *GameData::getInstance();
    const auto& missions = game.getRule().getMissions();
    ASSERT_FALSE(missions.empty());
    // Taken from the stage's first mission instead of a fixed id, so the checks follow the sample
    // data.
    const int character = missions[0]->quroId;
    PuzzleHeaderUI* header = wnd->getHeader();
    EXPECT_TRUE(header->isMissionOpenFor(1, character));
    EXPECT_TRUE(header->isMissionOpenFor(40002, character)) << "item pieces count as the character";
    EXPECT_FALSE(header->isMissionOpenFor(1, character + 1000));
    // Hits the target as often as the mission still counts; the loop variable is just the number
    // of hits left.
    for (int i = missions[0]->count; i > 0; --i)
        game.onTargetHit(1, character);
    EXPECT_FALSE(header->isMissionOpenFor(1, character)) << "an accomplished mission counts no more";
}

TEST_F(MainWndTest, ButtonTutorialsPrepareTheSkillGaugeAndTheTutorialItems)
{
    openWindow();
    PlayerData& player = *PlayerInfo::getPlayerData();
    player.setActiveSkillPoint(40);
    wnd->setUpButtonTutorial(3004);
    EXPECT_EQ(player.getActiveSkillPoint(), 100);
    // State 1 is the buttons' start animation, a passing state; the wait lets it lead on to 0,
    // active.
    settleUntil([this] { return wnd->getSkillButtonState() != 1; });
    EXPECT_EQ(wnd->getSkillButtonState(), 0);
    // A second call on a full gauge must not add to it, as a forced charge would, which goes on to
    // 102.
    wnd->setUpButtonTutorial(3004);
    EXPECT_EQ(player.getActiveSkillPoint(), 100) << "a full gauge stays as it is";
    wnd->setUpButtonTutorial(3002);
    EXPECT_EQ(player.getItemCount(412), 1);
}

TEST_F(MainWndTest, AddedMovesLightTheFooterAtFiveOrFewer)
{
    openWindow();
    GameData& game = *GameData::getInstance();
    const struct {
        int remaining;
        int effectType;
        bool light;
        bool cutIn;
    } cases[] = { { 5, 2, true, false }, { 6, 3, false, true }, { 0, 4, true, false }, { 30, 1, false, true } };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.remaining << " left, effect " << c.effectType);
        // The moves left are the limit minus the moves used, so the limit is set to give exactly
        // the number in the row.
        game.setMoveLimit(game.getMovesUsed() + c.remaining);
        // Overwrites the last cut-in, so a row cannot pass on the name its predecessor left.
        wnd->playCutIn("none", nullptr);
        // With 5 and 0 moves left the footer lights and no cut-in plays; with 6 and 30 it is the
        // other way round. So 5 is the last count that lights it.
        EventManager::dispatchAddMovesEvent(3, c.effectType);
        EXPECT_EQ(wnd->isFooterLightOn(), c.light);
        EXPECT_EQ(wnd->getLastCutIn() == "anm_eff_move_plus/eff_move_plus", c.cutIn);
    }
}

TEST_F(MainWndTest, SkillGaugeChargesToFullAndArmsTheButtons)
{
    openWindow();
    PlayerData& player = *PlayerInfo::getPlayerData();
    // A charge adds 2. From 40 it gives 42, which is not full: no sound, the button stays at 3.
    // From 98 it reaches 100 and arms the button. At 100 an unforced charge does nothing at all,
    // while a forced one goes to 102 and sounds and arms again.
    const struct {
        int points;
        bool force;
        int after;
        bool fullSound;
        int buttonState;
    } cases[] = {
        { 40, false, 42, false, 3 },
        { 98, false, 100, true, 0 },
        { 100, false, 100, false, 3 },
        { 100, true, 102, true, 0 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.points << (c.force ? " forced" : ""));
        player.setActiveSkillPoint(c.points);
        // Back to 3 in each row, so a button armed by the row before does not count for this one.
        wnd->setSkillButtonState(3);
        shell.sounds.clear();
        wnd->chargeSkillPoint(c.force);
        EXPECT_EQ(player.getActiveSkillPoint(), c.after);
        EXPECT_EQ(!shell.sounds.empty() && shell.sounds.back() == 92, c.fullSound);
        // The buttons' start animation, where the art has one, leads on to active.
        settleUntil([this] { return wnd->getSkillButtonState() != 1; });
        EXPECT_EQ(wnd->getSkillButtonState(), c.buttonState);
    }
}

TEST_F(MainWndTest, SkillRunsFromTheButtonToItsEndAndFreesTheBoard)
{
    openWindow();
    // One unforced charge of 2 lifts 98 to the full 100 that arms the buttons.
    PlayerInfo::getPlayerData()->setActiveSkillPoint(98);
    wnd->chargeSkillPoint(false);
    settleUntil([this] { return wnd->getSkillButtonState() != 1; });
    ASSERT_EQ(wnd->getSkillButtonState(), 0);
    int ended = 0;
    EventManager events;
    events.addListenerWithFlag(
        "event_ActiveSkillEnd", [&ended](engine::EventCustom*) { ++ended; }, false);
    // Character 1's skill (kind 11) takes no target: any tap on the board starts it.
    wnd->useSkill(0);
    EXPECT_EQ(wnd->getSkillPhase(), 1);
    // Phase 1 waits for the target: the board is in SkillTarget, and nothing has been sent to the
    // shell yet.
    EXPECT_EQ(wnd->getBoard()->getMatrixState(), QuroMatrix::SkillTarget);
    wnd->onTappedSkillButton(1);
    EXPECT_EQ(wnd->getSkillPhase(), 1) << "one skill at a time";
    wnd->onSkillTargetTapped(nullptr);
    // Waits for both, because the phase and the button go back separately.
    settleUntil([this] { return wnd->getSkillPhase() == 0 && wnd->getSkillButtonState() == 3; });
    EXPECT_EQ(shell.skillsSent, std::vector<int>({ 1 }));
    // Using the skill empties the whole gauge instead of taking off a part.
    EXPECT_EQ(PlayerInfo::getPlayerData()->getActiveSkillPoint(), 0);
    EXPECT_EQ(wnd->getSkillPhase(), 0);
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(wnd->getBoard()->getMatrixState(), QuroMatrix::WaitTap);
    EXPECT_EQ(wnd->getSkillButtonState(), 3);
    // The skill's data are cleared at its end, so nothing of it is left for the next one.
    EXPECT_EQ(wnd->getActiveSkillData().getQuroData(), nullptr);
    // A target tap with no skill in selection does nothing.
    wnd->onSkillTargetTapped(nullptr);
    EXPECT_EQ(shell.skillsSent.size(), 1u);
}

} // namespace
