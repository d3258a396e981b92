// The passed friends walking past the player's icon over the map, opened by name (the game has no
// opener): who walks, what each coin effect carries, the held-back coins paid out as the effects
// land, and the presentation closing itself when nobody was passed.
#include "anim/Player.h"
#include "engine/director/CCDirector.h"
#include "engine/extension/CCScrollView.h"
#include "game/api/ClientState.h"
#include "game/api/FriendInfo.h"
#include "game/api/NoticeInfo.h"
#include "game/api/PlayerData.h"
#include "game/features/profile/pictures/OvertakeDialog.h"
#include "tests/game/features/profile/NamedDialogWalk.h"
#include "tests/support/features/NumberCells.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {

class OvertakeMapWalk : public NamedDialogWalk {
protected:
    void addFriend(const std::string& id, int stageId)
    {
        auto record = std::make_unique<FriendData>();
        record->setPlayerId(id);
        record->setUserName("Friend " + id);
        record->setStageId(stageId);
        FriendInfo::getInstance()->friends()[id] = std::move(record);
    }

    PlayerData* player() { return ClientState::getInstance()->getPlayerData(); }

    // The dialog's child player now playing that animation; null when none is.
    static anim::Player* playing(OvertakeDialog* dialog, const std::string& pack, const std::string& anime)
    {
        for (engine::Node* child : dialog->getChildren()) {
            auto* shown = dynamic_cast<anim::Player*>(child);
            if (shown != nullptr && shown->getPlayPackName() == pack && shown->getPlayAnimeName() == anime)
                return shown;
        }
        return nullptr;
    }

    // Opened over the map and kept alive past its closing, so it can be asked afterwards.
    OvertakeDialog* openKept()
    {
        auto* dialog = dynamic_cast<OvertakeDialog*>(createFeatureDialog("OvertakeDialog", {}));
        MapWndNormal* map = currentMap();
        if (dialog == nullptr || map == nullptr)
            return nullptr;
        dialog->retain();
        kept.reset(dialog);
        closedWith.reset();
        map->openDialogOnTop(dialog, [this](EResultCode code) { closedWith = code; });
        return dialog;
    }

    struct Release {
        void operator()(OvertakeDialog* dialog) const { dialog->release(); }
    };
    std::unique_ptr<OvertakeDialog, Release> kept;
};

TEST_F(OvertakeMapWalk, FivePassedFriendsWalkByAndThreeCoinEffectsPayTheHeldCoins)
{
    launch();
    ASSERT_NE(walkToMap(), nullptr);
    NoticeInfo* noticeInfo = NoticeInfo::getInstance();
    noticeInfo->clearStageOvertakes();
    const std::pair<const char*, int> rows[] = { { "PA", 10 }, { "PB", 20 }, { "PC", 30 }, { "PD", 40 }, { "PE", 50 } };
    for (const auto& [id, coins] : rows) {
        addFriend(id, 2);
        noticeInfo->addStageOvertake({ 2, id, coins });
    }
    // Not walking: a friend without progress, and a friend nobody passed.
    addFriend("PX", 0);
    noticeInfo->addStageOvertake({ 2, "PX", 7 });
    addFriend("PY", 2);
    player()->setCoin(1000);
    player()->holdBackCoin(157);
    ASSERT_EQ(player()->getCoin(), 843);
    // The player has cleared three stages: the friends walk up to stage 3.
    for (int stage = 1; stage <= 3; ++stage)
        player()->addStage(stage, 1000, 1, 0);

    OvertakeDialog* dialog = openKept();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->passedFriendIds(), (std::vector<std::string> { "PA", "PB", "PC", "PD", "PE" }));
    EXPECT_EQ(dialog->getCoinEffectCount(), 3);
    // The last effect carries the rest, from 100 on in three digits.
    EXPECT_EQ(dialog->coinEffectAmount(1), 10);
    EXPECT_EQ(dialog->coinEffectAmount(2), 20);
    EXPECT_EQ(dialog->coinEffectAmount(3), 120);

    ASSERT_TRUE(runUntil([dialog] { return dialog->isActive(); }));
    frames.steps(60);
    EXPECT_FALSE(shot("overtake_map_walking").empty());
    EXPECT_NE(playing(dialog, "ma_user_icon_friends", "move_friend-1"), nullptr) << "the later friends hop up the road";
    EXPECT_NE(playing(dialog, "anm_overtake_eff", "overtake_eff"), nullptr);
    // Each effect before the last adds its own coins as it lands.
    ASSERT_TRUE(runUntil([this] { return player()->getCoin() == 853; }, 600));
    EXPECT_FALSE(shot("overtake_map_coins").empty());
    ASSERT_TRUE(runUntil([this] { return player()->getCoin() == 873; }, 600));
    // The third effect carries friends 3 to 5 in three digits.
    anim::Player* third = nullptr;
    ASSERT_TRUE(runUntil([&] {
        third = playing(dialog, "eff_overtake_coinget", "overtake_coinget_3digit");
        return third != nullptr;
    }, 600));
    NumberSpriteCell* carried = featureroad::numberCellOn(third->getPartPlayer("num_set_right_num_3digit_1"));
    ASSERT_NE(carried, nullptr);
    EXPECT_EQ(carried->getTargetValue(), 120);
    ASSERT_TRUE(runUntil([this] { return closedWith.has_value(); }, 900));
    EXPECT_EQ(*closedWith, RESULT_OK);
    EXPECT_EQ(player()->getCoin(), 1000) << "the last effect gives back what the result held";
    EXPECT_TRUE(noticeInfo->getStageOvertakes().empty());
    EXPECT_FALSE(shot("overtake_map_closed").empty());
}

TEST_F(OvertakeMapWalk, WithNobodyPassedItClosesItselfAndGivesBackHeldCoins)
{
    launch();
    ASSERT_NE(walkToMap(), nullptr);
    struct Case {
        int held;
        int shownAfter;
    };
    // Held coins come back; with none held the counter stays as it is.
    for (const Case& c : { Case { 30, 500 }, Case { 0, 500 } }) {
        SCOPED_TRACE(c.held);
        NoticeInfo::getInstance()->clearStageOvertakes();
        NoticeInfo::getInstance()->addStageOvertake({ 2, "NOT_A_FRIEND", c.held });
        player()->setCoin(500);
        if (c.held > 0)
            player()->holdBackCoin(c.held);
        OvertakeDialog* dialog = openKept();
        ASSERT_NE(dialog, nullptr);
        EXPECT_TRUE(dialog->passedFriendIds().empty());
        ASSERT_TRUE(runUntil([this] { return closedWith.has_value(); }, 300));
        EXPECT_EQ(*closedWith, RESULT_OK);
        EXPECT_EQ(player()->getCoin(), c.shownAfter);
        EXPECT_TRUE(NoticeInfo::getInstance()->getStageOvertakes().empty());
        frames.steps(30);
    }
    EXPECT_FALSE(shot("overtake_map_nobody").empty());
}

// The map's own step: scrolled to the player first, its icons hidden under the presentation and
// shown again once it has closed, then the chain goes on.
TEST_F(OvertakeMapWalk, TheMapScrollsToThePlayerHidesItsIconsAndGoesOnWhenThePresentationCloses)
{
    launch();
    ASSERT_NE(walkToMap(), nullptr);
    MapWndNormal* map = currentMap();
    ASSERT_NE(map->scrollView, nullptr);
    ASSERT_NE(map->mapLayer, nullptr);
    // The player's own icon as the map shows it after a stage.
    map->playMyIconWait();
    ASSERT_NE(map->myIconPlayer, nullptr);
    NoticeInfo::getInstance()->clearStageOvertakes();
    NoticeInfo::getInstance()->addStageOvertake({ 2, "NOT_A_FRIEND", 0 });
    // Scrolled far from the player: the step brings the player's place back into view.
    const engine::Vec2 at = map->scrollView->getContentOffset();
    const float low = map->scrollView->minContainerOffset().y;
    const float high = map->scrollView->maxContainerOffset().y;
    const engine::Vec2 far(at.x, std::abs(at.y - low) > std::abs(at.y - high) ? low : high);
    map->scrollView->setContentOffset(far, false);
    frames.steps(2);
    const engine::Vec2 before = map->scrollView->getContentOffset();
    bool done = false;
    bool presented = false;
    bool hiddenWhileShown = false;
    map->overtakeProc([&done] { done = true; });
    ASSERT_TRUE(runUntil([&] {
        if (find<OvertakeDialog>() != nullptr) {
            presented = true;
            hiddenWhileShown = hiddenWhileShown || !map->myIconPlayer->isVisible();
        }
        return done;
    }, 900));
    EXPECT_TRUE(presented);
    EXPECT_TRUE(hiddenWhileShown) << "the map's own icon hides under the presentation";
    EXPECT_TRUE(map->myIconPlayer->isVisible()) << "and shows again after it";
    EXPECT_NE(map->scrollView->getContentOffset(), before) << "scrolled to the player";
    const engine::Vec2 place = map->mapLayer->convertToWorldSpace(map->getMyIconPosition());
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    EXPECT_TRUE(place.y >= 0 && place.y <= visible.height) << "the player's place in view at y " << place.y;
    EXPECT_FALSE(shot("overtake_map_step_done").empty());
}

} // namespace
