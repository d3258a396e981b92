// The dinner challenge board and clear dialog from the shipped dinner project: which bar shows a
// challenge, lit or dim, and which achieved challenges the clear dialog lists; both close by touch.
#include "game/features/eventmodes/dinner/DinnerChallengeDialogs.h"

#include "anim/CustomSprite.h"
#include "anim/Player.h"
#include "game/api/ClientState.h"
#include "game/api/DinnerInfo.h"
#include "game/app/AppRoleTable.h"
#include "game/map/MapChainRoles.h"
#include "game/map/MapRoles.h"
#include "game/ui/FeatureDirectory.h"
#include "tests/support/features/FeatureWalk.h"

#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <string>
#include <vector>

namespace {

// Drives the two dinner challenge dialogs by filling the shared DinnerInfo, creating a dialog by
// name and reading back its parts. The fixture supplies the steps: challenges() adds master rows
// for one stage, open() shows the dialog and waits until it is active, and closeBy() taps a button
// and waits for the result code. The DinnerInfo belongs to the client state, so the dialog tests
// launch and reach the map before filling it. Another test checks that the feature host answers
// the table rows listed for this feature.
constexpr int kBoardStage = 990001;

class DinnerChallengeWalk : public featureroad::FeatureWalkTest {
protected:
    DinnerChallengeWalk()
        : FeatureWalkTest("eventmodes")
    {
    }

    // Dereferences both pointers unchecked, so call it only once the client state exists; the
    // tests here call launch() first.
    DinnerInfo& dinner() { return *ClientState::getInstance()->getDinnerInfo(); }

    // A stage of its own with challenges of the given rewards (ids 1, 2, ...).
    void challenges(const std::vector<int>& rewards)
    {
        auto* stage = new DinnerStageMast();
        stage->stageId = kBoardStage;
        stage->mapId = 100001;
        dinner().dinnerStageMastMap.add(stage);
        // The test runs before the decrement, so the unsigned index stops at 0 without wrapping:
        // three rewards add ids 3, 2, 1, and an empty list adds none.
        for (size_t i = rewards.size(); i-- > 0;) { // out of order: the board sorts them
            auto* row = new DinnerStageStarChallengeMast();
            row->stageId = kBoardStage;
            row->challengeId = static_cast<int>(i) + 1;
            row->challengeText = "Challenge " + std::to_string(i + 1);
            row->rewardCommodityId = rewards[i];
            row->rewardAmount = rewards[i] == 511 ? 1500 : 5;
            dinner().dinnerStageStarChallengeMastMap.add(row);
        }
    }

    // Opens the dialog over a bare window and plays until it is active.
    void open(BaseDialog* dialog)
    {
        // A code left from an earlier dialog would make closeBy() return at once with the old
        // result.
        closedWith.reset();
        openHostWindow()->openDialogOnTop(dialog, [this](EResultCode code) { closedWith = code; });
        EXPECT_TRUE(runUntil([dialog] { return dialog->isActive(); }));
    }
    EResultCode closeBy(const char* button)
    {
        EXPECT_TRUE(tapPart(button));
        EXPECT_TRUE(runUntil([this] { return closedWith.has_value(); }));
        // If the wait runs out there is no code to read; -1 stands in, so the caller's comparison
        // fails instead of value() throwing.
        return closedWith.value_or(static_cast<EResultCode>(-1));
    }

    std::optional<EResultCode> closedWith;
};

TEST_F(DinnerChallengeWalk, AnswersEveryRowTheTableGivesIt)
{
    launch();
    feature::FeatureHost& host = feature::featureHost();
    int answered = 0;
    for (const approle::FeatureCall& row : approle::featureCalls()) {
        if (std::strcmp(row.feature, "eventmodes") != 0)
            continue;
        const std::string role = row.role;
        // Stays null for a role none of the branches knows, so a new kind of row fails here until
        // a branch is added. hasDialog() yields only yes or no, so the host's address serves as
        // the non-null answer.
        const void* answer = nullptr;
        if (role == "maprole::MapReturn")
            answer = host.answerer<maprole::MapReturn>(row.call);
        else if (role == "maprole::MapDialogs")
            answer = host.answerer<maprole::MapDialogs>(row.call);
        else if (role == "feature dialog")
            answer = host.hasDialog(row.call) ? &host : nullptr;
        EXPECT_NE(answer, nullptr) << role << " " << row.call;
        ++answered;
    }
    // Without the count, a table with no matching rows would pass with nothing checked. Adding or
    // removing a row for this feature means changing this number.
    EXPECT_EQ(answered, 19);
}

TEST_F(DinnerChallengeWalk, TheBoardLightsTheAchievedChallengesOnTheirRewardsBar)
{
    launch();
    ASSERT_NE(walkToMap(), nullptr);
    struct Case {
        const char* name;
        std::vector<int> rewards;
        bool played;
        std::vector<int> remaining; // empty with played: no list, every challenge achieved
        std::vector<const char*> bars; // per bar: "ruby", "coin" or "" (both hidden)
        // Indexed by bar like the names; the entry for a bar named "" is never read.
        std::vector<int> lit;
    };
    const Case cases[] = {
        { "never played", { 502, 511, 512 }, false, { 3 }, { "ruby", "coin", "ruby" }, { 0, 0, 0 } },
        { "played, the third remaining", { 502, 511, 512 }, true, { 3 }, { "ruby", "coin", "ruby" }, { 1, 1, 0 } },
        { "two challenges only", { 511, 502 }, true, {}, { "coin", "ruby", "" }, { 1, 1, 0 } },
        { "a reward no bar shows", { 502, 301, 511 }, true, { 1 }, { "ruby", "", "coin" }, { 0, 0, 1 } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases reuse one stage id and the same challenge ids, so rows, progress or remaining
        // ids left behind would leak into the next case. The two-challenge case, for instance,
        // would still find the third row of the case before it.
        dinner().clearMasterData();
        dinner().clearStageRecords();
        dinner().clearRemainingChallenges();
        challenges(c.rewards);
        if (c.played)
            dinner().addStageProgress(kBoardStage, 100, 1, 0);
        // A played stage lights what is not listed here: with 3 remaining, bars 1 and 2 are lit
        // and bar 3 is dim. An unplayed stage lights nothing, even though only 3 is listed.
        for (int id : c.remaining)
            dinner().addRemainingChallenge(kBoardStage, id);
        BaseDialog* made = createFeatureDialog("DinnerChallengeDialog", { { "stageId", engine::Value(kBoardStage) } });
        auto* dialog = dynamic_cast<DinnerChallengeDialog*>(made);
        ASSERT_NE(dialog, nullptr);
        open(dialog);
        anim::Player* board = dialog->player->getPartPlayer("dlg_dinner_challenge_board");
        ASSERT_NE(board, nullptr);
        if (!c.played)
            shot("challenge_board");
        for (int n = 1; n <= 3; ++n) {
            // Reward 511 is expected on the coin bar, 502 and 512 on the ruby bar, and 301 on
            // neither.
            const std::string kind = c.bars[static_cast<size_t>(n - 1)];
            const std::string bar = "dlg_challenge_bar_" + std::to_string(n);
            const std::string coin = "dlg_challenge_bar_coin_" + std::to_string(n);
            EXPECT_EQ(board->getPart(bar)->isVisible(), kind == "ruby") << bar;
            EXPECT_EQ(board->getPart(coin)->isVisible(), kind == "coin") << coin;
            if (kind.empty())
                continue;
            anim::Player* shown = board->getPartPlayer(kind == "coin" ? coin : bar);
            ASSERT_NE(shown, nullptr);
            // Lit or dim is read from the timeline: the bar must stand exactly on the frame of its
            // "act" or "normal" label.
            EXPECT_EQ(shown->getFrameNo(), shown->getLabelFrame(c.lit[static_cast<size_t>(n - 1)] ? "act" : "normal"))
                << "bar " << n;
        }
        EXPECT_EQ(closeBy("button_common_close2_1"), RESULT_CANCEL);
    }
}

TEST_F(DinnerChallengeWalk, TheClearDialogListsAtMostThreeJustAchievedChallenges)
{
    launch();
    ASSERT_NE(walkToMap(), nullptr);
    challenges({ 502, 511, 512 });
    dinner().clearLastResultChallenges();
    dinner().addLastResultChallenge(kBoardStage, { 1, true, false, 502, 5 });
    // Ids 2 to 5 carry true in the third field where id 1 carries false, which gives the count of
    // 4 below. The dialog has three slots, so one of the four gets no row.
    for (int id : { 2, 3, 4, 5 })
        dinner().addLastResultChallenge(kBoardStage, { id, true, true, id == 2 ? 511 : 512, 10 * id });
    EXPECT_EQ(maprole::mapReturn().countNewlyClearedDinnerChallenges(), 4);
    auto* dialog = dynamic_cast<DinnerChallengeClearDialog*>(
        createFeatureDialog("DinnerChallengeClearDialog", { { "stageId", engine::Value(kBoardStage) } }));
    ASSERT_NE(dialog, nullptr);
    open(dialog);
    shot("challenge_clear");
    anim::Player* board = dialog->player->getPartPlayer("dlg_dinner_challenge_clear");
    ASSERT_NE(board, nullptr);
    std::vector<std::string> rows;
    for (int n = 1; n <= 3; ++n)
        for (engine::Node* child : board->getPart("challenge_clear_" + std::to_string(n))->getChildren())
            if (auto* row = dynamic_cast<anim::Player*>(child))
                rows.push_back(row->getPlayAnimeKey());
    // Id 2 has reward 511 and comes first as the coin row; the 512 rewards after it give ruby
    // rows.
    EXPECT_EQ(rows,
        (std::vector<std::string> { "dlg_dinner_board_clear_bar/challenge_bar_coin",
            "dlg_dinner_board_clear_bar/challenge_bar_ruby", "dlg_dinner_board_clear_bar/challenge_bar_ruby" }));
    EXPECT_EQ(closeBy("button_common_ok_1"), RESULT_OK);
}

} // namespace
