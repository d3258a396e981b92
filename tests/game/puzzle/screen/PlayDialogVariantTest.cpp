// The continue offer and give-up question a play opens by its mode: the board game's stop stage,
// the gogo event's stage and the plain forms; a stop stage without continues left, and without
// the board game's skip dialog, ends as a declined offer.
#include "game/api/GogoQuroInfo.h"
#include "game/api/SugorokuInfo.h"
#include "game/puzzle/screen/PlayDialogs.h"
#include "tests/game/puzzle/screen/PlayWindowFixture.h"

namespace {

// Each test opens a play window, ends or pauses the game and checks by dynamic type which dialog
// comes out on top, then which result reaches the shell. The mode goes in through openWindow,
// while the event and the stop stage live in singletons that GogoAndBoardGame fills, so that
// object has to exist before the window opens. Results pile up in the shell, which is replaced
// before a second offer is played in the same test.
class PlayDialogVariantTest : public playwindow::Fixture {
protected:
    // Steps until the end's cut-ins have played out: an offer opened or a result on its way.
    void settleToOfferOrResult()
    {
        // An offer counts only once it is active; being on top is not enough.
        auto reached = [this] {
            const ContinueDialog* offer = topDialog<ContinueDialog>();
            return (offer != nullptr && offer->isActive()) || !shell.resultTypes.empty();
        };
        // Gives up after 80 rounds of 10 frames without failing, so callers assert on the outcome
        // themselves. A result already in the shell ends the wait at once.
        for (int frames = 0; frames < 800 && !reached(); frames += 10)
            settle(10);
    }
};

class GogoAndBoardGame {
public:
    GogoAndBoardGame(bool gogo, bool stopStage, int stageId)
    {
        previous = ClientState::getInstance()->getSessionHost();
        ClientState::getInstance()->setSessionHost(&clock);
        GogoQuroInfo& info = *GogoQuroInfo::getInstance();
        // An end time of 0 switches the event off, even though the type, streak and target stage
        // below are filled in either way.
        info.endTime = gogo ? 5000 : 0;
        info.gogoType = 2;
        info.serialClearCount = 1;
        info.targetStageIds = { stageId };
        SugorokuInfo::getInstance()->setStopStage(stopStage);
    }
    // The session host points at this object's own clock, so the previous host must be back before
    // the clock is destroyed.
    ~GogoAndBoardGame()
    {
        GogoQuroInfo::getInstance()->endTime = 0;
        GogoQuroInfo::getInstance()->targetStageIds.clear();
        SugorokuInfo::getInstance()->setStopStage(false);
        ClientState::getInstance()->setSessionHost(previous);
    }
    // A copy would run the restoring destructor a second time.
    GogoAndBoardGame(const GogoAndBoardGame&) = delete;
    GogoAndBoardGame& operator=(const GogoAndBoardGame&) = delete;

private:
    playwindow::ClockHost clock;
    ApiSessionHost* previous = nullptr;
};

enum class VariantOffer { Plain, BoardGame, StopStage, Gogo };

// A null dialog fails all the casts and comes out as Plain, so check for null before calling.
VariantOffer offerKind(const ContinueDialog* dialog)
{
    if (dynamic_cast<const SugorokuStopStageContinueDialog*>(dialog) != nullptr)
        return VariantOffer::StopStage;
    if (dynamic_cast<const SugorokuContinueDialog*>(dialog) != nullptr)
        return VariantOffer::BoardGame;
    if (dynamic_cast<const GogoQuroContinueDialog*>(dialog) != nullptr)
        return VariantOffer::Gogo;
    return VariantOffer::Plain;
}

TEST_F(PlayDialogVariantTest, ContinueOfferAndGiveUpQuestionFollowTheModeAndEvent)
{
    const struct {
        int mode;
        bool gogo;
        bool stopStage;
        VariantOffer offer;
        // True only for normal mode with the event on; event mode keeps the plain question
        // although the event is running.
        bool gogoGiveUp;
    } cases[] = {
        { GameData::kNormalMode, false, false, VariantOffer::Plain, false },
        { GameData::kNormalMode, true, false, VariantOffer::Gogo, true },
        { GameData::kEventMode, true, false, VariantOffer::Plain, false },
        { GameData::kSugorokuMode, false, false, VariantOffer::BoardGame, false },
        { GameData::kSugorokuMode, false, true, VariantOffer::StopStage, false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << " gogo " << c.gogo << " stop " << c.stopStage);
        GogoAndBoardGame state(c.gogo, c.stopStage, 1);
        openWindow(1, c.mode);
        wnd->onGameEnd(112);
        settleToOfferOrResult();
        ContinueDialog* offer = topDialog<ContinueDialog>();
        ASSERT_NE(offer, nullptr);
        EXPECT_EQ(offerKind(offer), c.offer);
        offer->close(RESULT_CANCEL);
        settleToOfferOrResult();
        EXPECT_EQ(shell.resultTypes, std::vector<int>({ 0 }));
        closeScene();
        // Drops the recorded 0; left in place, it would end the next row's wait early and add a
        // second entry to its results.
        shell = playwindow::ItemShell();

        openWindow(1, c.mode);
        wnd->openPauseGiveUpAskDialog(RESULT_GIVEUP_1);
        settle(20);
        EXPECT_EQ(topDialog<GogoQuroPauseGiveUpAskDialog>() != nullptr, c.gogoGiveUp);
        EXPECT_EQ(topDialog<PauseGiveUpAskDialog>() != nullptr, !c.gogoGiveUp);
        closeScene();
    }
    // The play mode sits in a singleton and would otherwise carry over from the last board game
    // row into later tests.
    GameData::getInstance()->setPlayMode(GameData::kNormalMode);
}

TEST_F(PlayDialogVariantTest, GogoOfferShowsTheTypesLayoutAndOnlyForATargetStage)
{
    {
        GogoAndBoardGame state(true, false, 1);
        openWindow(1);
        wnd->onGameEnd(112);
        settleToOfferOrResult();
        auto* offer = dynamic_cast<GogoQuroContinueDialog*>(topDialog<ContinueDialog>());
        ASSERT_NE(offer, nullptr);
        EXPECT_EQ(offer->getAnimationName(), "continue_b");
        closeScene();
    }
    // Another stage than the event's target gets the plain offer.
    GogoAndBoardGame state(true, false, 2);
    openWindow(1);
    EXPECT_FALSE(isGogoStagePlay());
    // The target now matches the open stage 1, which leaves the zero streak as the only reason for
    // a false answer.
    GogoQuroInfo::getInstance()->targetStageIds = { 1 };
    GogoQuroInfo::getInstance()->serialClearCount = 0;
    EXPECT_FALSE(isGogoStagePlay()) << "no clear streak";
}

TEST_F(PlayDialogVariantTest, StopStageCancelAndNoContinueLeftEndAsDeclinedWithoutTheSkipDialog)
{
    GogoAndBoardGame state(false, true, 1);
    openWindow(1, GameData::kSugorokuMode);
    wnd->onGameEnd(112);
    settleToOfferOrResult();
    auto* offer = dynamic_cast<SugorokuStopStageContinueDialog*>(topDialog<ContinueDialog>());
    ASSERT_NE(offer, nullptr);
    offer->onCancelTapped();
    // Waits for the result alone, since settleToOfferOrResult would also stop at an offer that is
    // still active.
    for (int frames = 0; frames < 800 && shell.resultTypes.empty(); frames += 10)
        settle(10);
    EXPECT_EQ(shell.resultTypes, std::vector<int>({ 0 }));
    closeScene();

    shell = playwindow::ItemShell();
    openWindow(1, GameData::kSugorokuMode);
    // Set after the window opens and before the game ends; with 5 continues used no offer appears
    // and the result is 0, as after a cancel.
    GameData::getInstance()->setContinueCount(5);
    wnd->onGameEnd(112);
    settleToOfferOrResult();
    EXPECT_EQ(topDialog<ContinueDialog>(), nullptr);
    EXPECT_EQ(shell.resultTypes, std::vector<int>({ 0 }));
    closeScene();
    GameData::getInstance()->setPlayMode(GameData::kNormalMode);
}

} // namespace
