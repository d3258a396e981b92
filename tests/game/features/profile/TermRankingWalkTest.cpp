// The fest's ranking opened by touch from the fest board's ranking button and its footer: it asks the server
// (scripted: it has no ranking of its own), builds its term pages from the answer, opens on the
// given term, goes to another term and its reward table; a barred player is told.
#include "anim/CustomSprite.h"
#include "anim/Player.h"
#include "engine/renderer/CCImage.h"
#include "game/api/ClientState.h"
#include "game/api/EventData.h"
#include "game/api/EventInfo.h"
#include "game/api/GameData.h"
#include "game/api/HttpInfo.h"
#include "game/api/PlayModeServices.h"
#include "game/api/PlayerData.h"
#include "game/app/ClearTextureCacheScene.h"
#include "game/app/GameManager.h"
#include "game/features/profile/rankings/TermRankingDialogs.h"
#include "game/map/MapWndFest.h"
#include "game/map/MapWndNormal.h"
#include "game/master/EventFesDetailMast.h"
#include "game/ui/CommonDialog.h"
#include "game/ui/FeatureDirectory.h"
#include "game/ui/LoadingDialog.h"
#include "tests/support/features/FeatureWalk.h"
#include "tests/support/features/HeldEvent.h"
#include "tests/support/features/ScriptedAnswers.h"

#include <gtest/gtest.h>

#include <memory>
#include <tuple>

namespace {

constexpr char kFest[] = "fe_rank";

// The share of a picture's pixels that are not black.
double nonBlackShare(const std::string& path)
{
    auto* image = new engine::Image();
    double share = 0;
    if (image->initWithImageFile(path) && image->getWidth() > 0 && image->getHeight() > 0) {
        const int bpp = image->hasAlpha() ? 4 : 3;
        const std::int64_t pixels = static_cast<std::int64_t>(image->getWidth()) * image->getHeight();
        std::int64_t lit = 0;
        for (std::int64_t i = 0; i < pixels; ++i) {
            const unsigned char* at = image->getData() + i * bpp;
            lit += (at[0] | at[1] | at[2]) > 16 ? 1 : 0;
        }
        share = static_cast<double>(lit) / static_cast<double>(pixels);
    }
    image->release();
    return share;
}

class TermRankingWalk : public featureroad::FeatureWalkTest {
protected:
    TermRankingWalk()
        : FeatureWalkTest("profile")
    {
    }

    // The fest in its second term, joined (the board is in play), nothing left to receive.
    static void holdFest()
    {
        featureroad::holdFestInSecondTerm(kFest);
        EventInfo::getInstance()->getOrAddFestData(2);
    }

    std::string rankingMembers() const
    {
        const std::string me = ClientState::getInstance()->getPlayerData()->getPlayerId();
        return R"({"fesDataList":[{"fesTermId":2,"fixFlag":0,"myRank":2,"fesRankingList":[)"
               R"({"playerId":"p1","rank":1,"score":900,"status":1},{"playerId":")"
            + me
            + R"(","rank":2,"score":800,"status":1}],"fesGetRewardList":[]},)"
              R"({"fesTermId":1,"fixFlag":1,"myRank":3,"fesRankingList":[],"fesGetRewardList":[]}],)"
              R"("fesPlayerList":[{"playerId":"p1","userName":"Ai","pictureId":2,"friendStatus":-1,"titleId":1,)"
              R"("totalLoginDays":3,"stageId":9,"stageFlagCount":1,"stageGreatFlagCount":0,"stageRainbowFlagCount":0,)"
              R"("myQuroIdList":[{"quroId":3}]}]})";
    }

    MapWndFest* enterFestMap()
    {
        GameManager::getInstance()->replaceSceneAfterClearCache(ClearTextureCacheScene::SCENE_MAP, 3);
        if (!runUntil([this] { return find<MapWndFest>() != nullptr && find<MapWndFest>()->isActive(); }, 1500))
            return nullptr;
        return find<MapWndFest>();
    }

    static bool shows(anim::Player* owner, const std::string& part)
    {
        anim::CustomSprite* found = owner != nullptr ? owner->getPart(part) : nullptr;
        return found != nullptr && found->isVisible();
    }
};

TEST_F(TermRankingWalk, TheFestRankingByTermAndItsRewardsFromTheFestMap)
{
    launch();
    ASSERT_NE(walkToMap(), nullptr);
    holdFest();
    featureroad::ScriptedAnswers answers(*HttpInfo::getInstance());
    answers.script("/eventFes/fesRanking", rankingMembers());
    ASSERT_NE(enterFestMap(), nullptr);
    ASSERT_EQ(find<MapWndFest>()->getFestState(), MapWndFest::FEST_PLAY);
    frames.steps(20);
    const std::string board = shot("fest_map");
    ASSERT_FALSE(board.empty());
    EXPECT_GT(nonBlackShare(board), 0.5) << "the fest board draws behind its buttons";

    ASSERT_TRUE(tapPart("button_dummy_rank")) << "the fest board's ranking button";
    ASSERT_TRUE(waitActive<FestRankingDialog>());
    FestRankingDialog* ranking = find<FestRankingDialog>();
    ASSERT_TRUE(runUntil([ranking] { return ranking->tabs.size() == 3; })) << "pages once the answer is read";
    EXPECT_EQ(answers.answeredCount("/eventFes/fesRanking"), 1);
    EXPECT_EQ(ranking->initialTerm, 2) << "the running term";
    EXPECT_EQ(ranking->shownTab, 2);
    frames.steps(20);
    EXPECT_FALSE(shot("fest_ranking_term2").empty());

    ASSERT_TRUE(tapPart(FestRankingDialog::tabOf(1)));
    EXPECT_EQ(ranking->shownTab, 1);
    EXPECT_FALSE(shows(ranking->getTabButtonPlayer(), "set_fes_reward_now")) << "not the running term's tab";
    frames.steps(10);
    EXPECT_FALSE(shot("fest_ranking_term1").empty());

    ASSERT_TRUE(tapPart("button_fes_rankreward"));
    ASSERT_TRUE(waitActive<FestRankingRewardDialog>());
    EXPECT_EQ(find<FestRankingRewardDialog>()->initialTerm, 1) << "the reward table opens on the shown term";
    frames.steps(20);
    EXPECT_FALSE(shot("fest_rank_rewards").empty());
    ASSERT_TRUE(tapPart("button_common_close2_1"));
    ASSERT_TRUE(waitGone<FestRankingRewardDialog>());
    ASSERT_TRUE(runUntil([ranking] { return ranking->isActive(); }));
    ASSERT_TRUE(tapPart("button_common_close2_1"));
    ASSERT_TRUE(waitGone<FestRankingDialog>());

    // Every answer brings the server's event list, which keeps no fest: the client then holds none,
    // and the map counts down over its buttons before it is built again for the changed fest.
    EXPECT_EQ(EventInfo::getInstance()->getFestTermState(kFest), 0) << "the answer's event list dropped the fest";
    MapWndFest* leaving = find<MapWndFest>();
    ASSERT_TRUE(runUntil([this] { return find<WaitDialog>() != nullptr; })) << "the countdown of a changed fest";
    EXPECT_FALSE(shot("fest_map_changed").empty());
    ASSERT_TRUE(tapPart("button_footer_fes"));
    EXPECT_EQ(find<FestRankingDialog>(), nullptr) << "the footer under the countdown took the touch";
    ASSERT_TRUE(runUntil(
        [this, leaving] {
            MapWndFest* map = find<MapWndFest>();
            return map != nullptr && map != leaving && map->isActive();
        },
        3000))
        << "the fest map built again after the countdown";

    // With no term running the ranking opens on the last term. The map built for no fest lays out
    // no board and no footer, so it is opened as the footer's fest button does.
    find<MapWndFest>()->openFestRankingDialog();
    ASSERT_TRUE(waitActive<FestRankingDialog>());
    FestRankingDialog* again = find<FestRankingDialog>();
    // The client spaces its requests by a real second: the wait counts in many frames.
    EXPECT_TRUE(runUntil([&answers] { return answers.answeredCount("/eventFes/fesRanking") == 2; }, 5000));
    ASSERT_TRUE(runUntil([again] { return again->tabs.size() == 3; }));
    EXPECT_EQ(again->initialTerm, 3) << "no running term: the last term";
    EXPECT_EQ(again->shownTab, 3);
    EXPECT_FALSE(shows(again->getTabButtonPlayer(), "set_fes_reward_now")) << "no term runs";
    ASSERT_TRUE(tapPart("button_common_close2_1"));
    ASSERT_TRUE(waitGone<FestRankingDialog>());
}

TEST_F(TermRankingWalk, ABarredPlayerIsToldAndTermsOutsideTheThreeReadAsTheLast)
{
    launch();
    ASSERT_NE(walkToMap(), nullptr);
    holdFest();
    for (const int term : { 4, 0, 7 })
        EXPECT_EQ(FestRankingBaseDialog::termOf(term), 3) << term;
    featureroad::ScriptedAnswers answers(*HttpInfo::getInstance());
    answers.script("/eventFes/fesRanking", "{}", 12004);
    ASSERT_NE(enterFestMap(), nullptr);
    find<MapWndFest>()->openFestRankingDialog();
    ASSERT_TRUE(runUntil([this] { return find<CommonDialog>() != nullptr; })) << "the ban message";
    frames.steps(20);
    EXPECT_FALSE(shot("fest_ranking_banned").empty());
    EXPECT_TRUE(find<FestRankingDialog>()->tabs.empty()) << "no pages without a ranking";
}

} // namespace
