// The fest map entered from another screen (create code 3) on the features' road: the fest held
// by a test state (this edition's event list keeps no fest), its term result, the term's rank
// and lucky rewards, the point-ranking rewards, then the ranking missions with get all, each
// closed or pressed by touch.
#include "anim/CustomSprite.h"
#include "anim/Player.h"
#include "game/api/ClientState.h"
#include "game/api/EventData.h"
#include "game/api/EventInfo.h"
#include "game/api/GameData.h"
#include "game/api/HttpInfo.h"
#include "game/api/PlayModeServices.h"
#include "game/api/PlayerData.h"
#include "game/app/ClearTextureCacheScene.h"
#include "game/app/GameManager.h"
#include "game/features/event/fest/FestRankingMissionDialog.h"
#include "game/features/event/fest/FestResultDialogs.h"
#include "game/map/MapWndFest.h"
#include "game/master/EventFesDetailMast.h"
#include "game/master/EventRewardMast.h"
#include "game/ui/GiftDialogs.h"
#include "game/ui/RewardDialogs.h"
#include "tests/support/features/FeatureWalk.h"
#include "tests/support/features/HeldEvent.h"
#include "tests/support/features/ScriptedAnswers.h"

#include <gtest/gtest.h>

namespace {

// Walks one player through a finished fest term and on to the missions, on the client's running
// scenes. holdFest writes the fest, the rankings and the unclaimed rewards straight into the
// shared client state, and the scene change then opens the fest map over that state. Closing each
// dialog brings up the next, so the taps have to follow the order result, rank rewards, lucky
// rewards, point rewards. The fest map takes touches only after the last one, and then the
// missions are opened and collected against a scripted answer.
constexpr char kWalkFest[] = "fe_walk";

class FestMapWalk : public featureroad::FeatureWalkTest {
protected:
    FestMapWalk()
        : FeatureWalkTest("event")
    {
    }
    // The fest in its second term, with its point entries and a reward mission list.
    void holdFest()
    {
        featureroad::holdFestInSecondTerm(kWalkFest);
        ClientState* state = ClientState::getInstance();
        EventInfo& events = *state->getEventInfo();
        auto* reward = new EventRewardMast();
        // One mission reward: sub 1, box 1, index 1, which needs 100 points and gives 2 of
        // commodity 101.
        reward->setData(kWalkFest, 1, 1, 1, "", 100, 101, 0, 2);
        events.eventRewardMastMap.add(reward);
        const std::string self = state->getPlayerData()->getPlayerId();
        FestData& term1 = events.getOrAddFestData(1);
        // Matches the player's own row in the ranking list below, which also stands at rank 2.
        term1.myRank = 2;
        term1.rankingList = { { "p1", 1, 9000, 1 }, { self, 2, 8000, 1 }, { "p3", 3, 7000, 1 } };
        // The last field is the kind the reward dialogs are told apart by: two entries of kind 1,
        // one of kind 2. Both kinds are needed, since the walk waits for a dialog of each.
        term1.getRewardList = { { 101, 0, 30, 1 }, { 511, 0, 500, 1 }, { 502, 0, 5, 2 } };
        // Rank 4 here is the rank the point-reward dialog is expected to show.
        events.festPointRankingList = { { self, 4, 1200 } };
        events.festPointRankingGetRewardList = { { 511, 0, 900 } };
    }
    template <class T> bool shows() { return find<T>() != nullptr && find<T>()->isActive(); }
};

TEST_F(FestMapWalk, TermResultRewardsPointRewardsThenMissionsByTouch)
{
    launch();
    ASSERT_NE(walkToMap(), nullptr);
    // Has to come after launch, which brings up the client state it writes to, and before the
    // scene change that builds the fest map from it.
    holdFest();
    featureroad::ScriptedAnswers answers(*HttpInfo::getInstance());
    answers.script("/eventFes/getPointReward", "{}");
    GameManager::getInstance()->replaceSceneAfterClearCache(ClearTextureCacheScene::SCENE_MAP, 3);

    ASSERT_TRUE(runUntil([this] { return shows<FestRankResultDialog>(); }, 1200)) << "the term's result";
    ASSERT_NE(find<MapWndFest>(), nullptr);
    EXPECT_EQ(find<FestRankResultDialog>()->fesTermId, 1);
    shot("fest_map_term_result");
    ASSERT_TRUE(tapPart("button_common_close2_1"));
    const int kinds[] = { 1, 2 };
    for (int kind : kinds) {
        // Both kinds use the same dialog class, so the type alone could match the previous dialog;
        // rewardType makes sure the next one has come.
        ASSERT_TRUE(runUntil([this, kind] {
            return shows<FestRewardGetListDialog>() && find<FestRewardGetListDialog>()->rewardType == kind;
        })) << "the term's rewards of kind "
            << kind;
        shot(kind == 1 ? "fest_map_rank_rewards" : "fest_map_lucky_rewards");
        ASSERT_TRUE(tapPart("button_common_close2_1"));
    }
    ASSERT_TRUE(runUntil([this] {
        // The same dialog class once more; term id 4 marks the point-ranking rewards, while the
        // fest's own data lies under term 1.
        return shows<FestRewardGetListDialog>() && find<FestRewardGetListDialog>()->fesTermId == 4;
    })) << "the point-ranking rewards";
    EXPECT_EQ(find<FestRewardGetListDialog>()->rank, 4);
    shot("fest_map_point_rewards");
    ASSERT_TRUE(tapPart("button_common_close2_1"));
    ASSERT_TRUE(runUntil([this] { return find<MapWndFest>() != nullptr && find<MapWndFest>()->isActive(); }))
        << "the fest map takes touches";
    // Showing the rewards uses them up: both lists filled by holdFest must be empty, or the
    // dialogs could come again.
    EXPECT_TRUE(EventInfo::getInstance()->getOrAddFestData(1).getRewardList.empty()) << "the chain is done";
    EXPECT_TRUE(EventInfo::getInstance()->festPointRankingGetRewardList.empty());

    ASSERT_TRUE(tapPart("button_fes_mission"));
    ASSERT_TRUE(runUntil([this] { return shows<FestRankingMissionDialog>(); })) << "the ranking missions";
    shot("fest_map_missions");
    ASSERT_TRUE(tapPart("button_all_get_all_1"));
    ASSERT_TRUE(runUntil([this] { return find<GiftAskGetAllDialog>() != nullptr; })) << "get all asks";
    // The condition never holds, so this simply lets 30 steps pass before the OK button is tapped.
    runUntil([] { return false; }, 30);
    ASSERT_TRUE(tapPart("button_common_ok_1"));
    ASSERT_TRUE(runUntil([this] {
        return find<RewardGetToGiftboxDialog>() != nullptr || find<RewardGetListDialog>() != nullptr;
    })) << "what was got shows";
    // Get all sends a single request, however many rewards it covers.
    EXPECT_EQ(answers.answeredCount("/eventFes/getPointReward"), 1);
    runUntil([] { return false; }, 30);
    shot("fest_map_missions_got");
}

} // namespace
