// The invitation notices' chains on a host window, the invite page of the friend screen, and the
// friend ranking's rows on a cell player of its project.
#include "anim/CustomSprite.h"
#include "anim/Player.h"
#include "anim/ResourceManager.h"
#include "engine/core/CCFileUtils.h"
#include "engine/director/CCDirector.h"
#include "engine/director/CCEventDispatcher.h"
#include "engine/text/CCLabel.h"
#include "game/api/ClientState.h"
#include "game/api/FriendInfo.h"
#include "game/api/FriendInviteInfo.h"
#include "game/api/HttpInfo.h"
#include "game/api/LoginState.h"
#include "game/api/PlayerData.h"
#include "game/features/friends/FriendDialog.h"
#include "game/features/friends/FriendInviteDialog.h"
#include "game/features/friends/FriendTabs.h"
#include "game/features/friends/RankingDialog.h"
#include "game/map/MapWndNormal.h"
#include "game/server/ServerRequest.h"
#include "game/ui/BaseWnd.h"
#include "game/ui/CommonDialog.h"
#include "game/ui/EventManager.h"
#include "game/ui/SharePlatform.h"
#include "game/ui/UiRoles.h"
#include "tests/support/features/FeatureWalk.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>

namespace {

// Shared ground for the invitation tests: it fills the invitation data directly and then plays the
// player who closes each window. The chain, inviter and invite page tests build on it.
class InviteWalk : public featureroad::FeatureWalkTest {
protected:
    InviteWalk()
        : FeatureWalkTest("friends")
    {
    }

    static FriendInviteInfo& invites() { return *FriendInviteInfo::getInstance(); }

    // The limit is the highest invite count that still counts as within the campaign: with 2, the
    // invitations 1 and 2 are within it and 3 is past it. The tests leave start at its default.
    static void campaign(int32_t limit, int64_t start = 1)
    {
        auto* row = new EventInviteMast();
        row->setData("IV", "invite", start, limit);
        invites().eventInviteMastMap.add(row);
    }

    // Closes each notice as it comes and names it; the friend screen at the end is named too.
    std::vector<std::string> walkChain(int& ends)
    {
        // Each round waits for one of three things, the end callback, a notice or the friend
        // screen, then names and closes the window it finds. Twenty rounds bound the walk, so a
        // chain that never ends fails on its list of names instead of hanging the test.
        std::vector<std::string> shown;
        for (int guard = 0; guard < 20; ++guard) {
            const bool more = runUntil(
                [this, &ends] {
                    // The end counts as something to wait for, because a chain with nothing to
                    // show opens no window at all.
                    return ends > 0 || find<FriendInviteBase>() != nullptr || find<FriendDialog>() != nullptr;
                },
                200);
            // An end that has already run does not stop the walk while a window still stands. That
            // window is named and closed first, so the last one is not lost from the list.
            if (!more || (ends > 0 && find<FriendInviteBase>() == nullptr && find<FriendDialog>() == nullptr))
                break;
            // All notices are found through their common base, and the name of the content part
            // tells them apart. This name is what the expected lists hold.
            if (FriendInviteBase* notice = find<FriendInviteBase>()) {
                runUntil([notice] { return notice->isActive(); });
                shown.push_back(notice->getContentPartName());
                // One picture per walk is enough, so only the first notice is taken.
                if (shown.size() == 1)
                    shot("invite_" + shown.back());
                notice->close(RESULT_OK);
                // The wait is for this notice to go, not for there to be none: the next one of the
                // chain may already stand when it does.
                runUntil([this, notice] { return find<FriendInviteBase>() != notice; });
            } else if (FriendDialog* screen = find<FriendDialog>()) {
                runUntil([screen] { return screen->isActive(); });
                shown.push_back("FriendDialog");
                screen->close(RESULT_OK);
                runUntil([this] { return find<FriendDialog>() == nullptr; });
            }
        }
        // A few frames more give a second call of the end callback the chance to show up in the
        // count that the tests compare with 1.
        frames.steps(5);
        return shown;
    }
};

struct ChainCase {
    const char* name;
    // A negative limit sets up no campaign at all, while 0 sets one up in which even the first
    // invitation is past the limit.
    int32_t limit;
    std::vector<std::pair<int32_t, int32_t>> players; // inviteCount, friendStatus
    // The notice for a bonus is expected directly after the first notice of the invitation whose
    // count equals the total.
    std::vector<int32_t> bonuses;                      // totals with a reward
    std::vector<std::string> expected;
};

// GoogleTest picks this up by argument type and prints the case's name on a failure; without it
// the parameter would appear as raw bytes.
void PrintTo(const ChainCase& c, std::ostream* out)
{
    *out << c.name;
}

class InviteChainWalk : public InviteWalk, public testing::WithParamInterface<ChainCase> { };

// The campaign, the invited players and the rewards must all be in place before the chain is
// started, since the chain is built from them.
TEST_P(InviteChainWalk, ShowsTheNoticesInOrderAndEndsOnce)
{
    launch();
    BaseWnd* window = walkToMap();
    ASSERT_NE(window, nullptr);
    const ChainCase& c = GetParam();
    if (c.limit >= 0)
        campaign(c.limit);
    for (const auto& [count, status] : c.players) {
        InvitePlayerData data;
        // The id is made from the count, so the counts within one case must differ or two players
        // would share an id.
        data.playerId = "P" + std::to_string(count);
        data.playerName = "Invited " + std::to_string(count);
        data.inviteCount = count;
        data.friendStatus = status;
        data.amount = 5;
        invites().setInvitePlayerData(data);
    }
    for (int32_t total : c.bonuses)
        invites().setAchievementRewardData({ total, 1, 0, 30 });
    int ends = 0;
    // The callback holds a reference to the same counter that walkChain watches, so the counter
    // has to live until the walk is over.
    FriendInviteDialog::dispFriendInviteDialogs(window, [&ends] { ++ends; });
    EXPECT_EQ(walkChain(ends), c.expected);
    EXPECT_EQ(ends, 1) << "the end runs exactly once";
}

// Within the limit every invitation shows its "get" notice, then a result by friend status: 1 and
// 2 give the full notice, 3 the accept notice, 4 none. Past the limit the "get" notice is dropped
// and the result has its own version, while 4 shows nothing. In the first case, with limit 2,
// players 1 and 2 give two notices each and player 3 with status 1 gives only "friend_full_2". The
// friend screen closes the chain when the last player's status is 1 or 2, but not after 3 or 5.
INSTANTIATE_TEST_SUITE_P(Chains, InviteChainWalk,
    testing::Values(
        ChainCase { "PastTheLimitOnlyItsFriendNoticeThenTheRequests", 2, { { 1, 3 }, { 2, 3 }, { 3, 1 } }, {},
            { "dlg_invite_1_get", "dlg_invite_4_friend_accept", "dlg_invite_1_get", "dlg_invite_4_friend_accept",
                "dlg_invite_5_friend_full_2", "FriendDialog" } },
        ChainCase { "ABonusFollowsItsTotal", 2, { { 1, 3 }, { 2, 2 } }, { 2 },
            { "dlg_invite_1_get", "dlg_invite_4_friend_accept", "dlg_invite_1_get", "dlg_invite_2_bonus",
                "dlg_invite_3_friend_full", "FriendDialog" } },
        ChainCase { "StatusFourWithinTheLimitHasNoResultNotice", 5, { { 1, 4 }, { 2, 1 } }, {},
            { "dlg_invite_1_get", "dlg_invite_1_get", "dlg_invite_3_friend_full", "FriendDialog" } },
        ChainCase { "StatusFourPastTheLimitShowsNothing", 1, { { 1, 1 }, { 2, 4 }, { 3, 2 } }, {},
            { "dlg_invite_1_get", "dlg_invite_3_friend_full", "dlg_invite_5_friend_full_2", "FriendDialog" } },
        // The friend ranking cannot be made: the chain still ends.
        ChainCase { "ALastPlayerNotYetAFriendEndsWithoutTheRanking", 3, { { 1, 3 } }, {},
            { "dlg_invite_1_get", "dlg_invite_4_friend_accept" } },
        ChainCase { "PastTheLimitAcceptTheRankingEnds", 0, { { 1, 5 } }, {}, { "dlg_invite_6_friend_accept_2" } },
        ChainCase { "NoInvitedPlayers", 2, {}, {}, {} },
        ChainCase { "NoCampaignStarted", -1, { { 1, 1 } }, {}, {} }),
    [](const testing::TestParamInfo<ChainCase>& param) { return std::string(param.param.name); });

struct InvitedMeCase {
    const char* name;
    bool campaign;
    // A value of 0 or more is given to both inviters of the test.
    int32_t friendStatus; // -1: no inviter
    std::vector<std::string> expected;
};

void PrintTo(const InvitedMeCase& c, std::ostream* out)
{
    *out << c.name;
}

class InvitedMeWalk : public InviteWalk, public testing::WithParamInterface<InvitedMeCase> { };

// Two inviters are stored but the expected list has notices for one. They share status and amount,
// so the result does not depend on which of them is taken as the first.
TEST_P(InvitedMeWalk, ShowsTheFirstInviterThenTheFriendResult)
{
    launch();
    BaseWnd* window = walkToMap();
    ASSERT_NE(window, nullptr);
    const InvitedMeCase& c = GetParam();
    if (c.campaign)
        campaign(3);
    if (c.friendStatus >= 0)
        for (const char* id : { "b7", "a9" }) {
            InvitedMeData data;
            data.playerId = id;
            data.playerName = id;
            data.friendStatus = c.friendStatus;
            data.amount = 10;
            invites().setInvitedMeData(data);
        }
    int ends = 0;
    // This chain reports its end in the same way as the other, so the same walk serves both, and
    // the end must come once even when nothing is shown.
    FriendInviteDialog::dispFriendInvitedMeDialog(window, [&ends] { ++ends; });
    EXPECT_EQ(walkChain(ends), c.expected);
    EXPECT_EQ(ends, 1);
}

// Status 4 does give an accept notice here, unlike in the chain for the players one has invited.
// In the last case the inviters are stored but no campaign is, and that alone keeps every notice
// away.
INSTANTIATE_TEST_SUITE_P(Inviters, InvitedMeWalk,
    testing::Values(InvitedMeCase { "AFriend", true, 2, { "dlg_invited_1_get", "dlg_invited_2_friend_full" } },
        InvitedMeCase { "StatusFourAccepts", true, 4, { "dlg_invited_1_get", "dlg_invited_2_friend_accept" } },
        InvitedMeCase { "NoInviter", true, -1, {} }, InvitedMeCase { "NoCampaign", false, 1, {} }),
    [](const testing::TestParamInfo<InvitedMeCase>& param) { return std::string(param.param.name); });

// A share platform that only counts the posts.
class CountingShare final : public uirole::SharePlatform {
public:
    // The post is only counted and no result is reported back, so the page stays in its waiting
    // state until the test itself dispatches the share event.
    int posts = 0;
    void postInviteToTwitter(const std::string&, const std::string&) override { ++posts; }
    void postToTwitter(const std::string&, const std::string&) override { }
    void postToInstagram(const std::string&, const std::string&) override { }
    void shareImage(const std::string&) override { }
    // The callback is answered at once, so that a caller waiting for it is not left hanging.
    void saveImageToAlbum(const std::string&, std::function<void(int)> done) override { done(1); }
    void openAppSettings() override { }
};

class InviteTabWalk : public InviteWalk {
protected:
    // Gives the invite page of an open friend screen, or null when the map or the screen does not
    // come up. The page is fetched by its index because its tab button may be hidden, and the cast
    // also yields null if another kind of page stands there.
    FriendTabInvite* openTab()
    {
        launch();
        if (walkToMap() == nullptr)
            return nullptr;
        engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent("event_OpenFriendSearch");
        if (!runUntil([this] { return find<FriendDialog>() != nullptr && find<FriendDialog>()->isActive(); }))
            return nullptr;
        return dynamic_cast<FriendTabInvite*>(find<FriendDialog>()->getPage(3));
    }
    // The platform is held globally by address and the counting one is a member of this fixture.
    // The former one is put back first, so nothing in the base's teardown or in a later test
    // reaches a destroyed object.
    void TearDown() override
    {
        if (_previous != nullptr)
            uirole::setSharePlatform(_previous);
        InviteWalk::TearDown();
    }
    void useCountingShare()
    {
        // The current platform is remembered before it is replaced. One call per test is right: a
        // second would remember the counting platform itself.
        _previous = &uirole::sharePlatform();
        uirole::setSharePlatform(&share);
    }
    CountingShare share;

private:
    uirole::SharePlatform* _previous = nullptr;
};

TEST_F(InviteTabWalk, APostIsCancelledByThePlatformAndTheButtonIsFreeAgain)
{
    FriendTabInvite* tab = openTab();
    ASSERT_NE(tab, nullptr);
    EXPECT_TRUE(std::filesystem::exists(FriendTabInvite::imagePath())) << "the invitation picture is copied";
    ASSERT_NE(tab->getCountLabel(), nullptr);
    // The sample player has taken this period's bonus: the page is closed to posts.
    PlayerData* me = ClientState::getInstance()->getPlayerData();
    // The checks of the closed counter rest on this state of the sample data, so the test stops
    // here if it differs.
    ASSERT_FALSE(me->isShareEnabled());
    EXPECT_EQ(tab->getCountLabel()->getString(), "0/1");
    EXPECT_EQ(tab->getCountLabel()->getLetter(0)->getColor(), engine::Color3B(255, 115, 92));
    // With the next allowed time at 0 sharing is open at once. The label does not follow by itself
    // and is refreshed by the call after it.
    me->setNextShareEnableTime(0);
    tab->updateShareCount();
    EXPECT_EQ(tab->getCountLabel()->getString(), "1/1");
    // A cancel of a post that is not the tab's changes nothing.
    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent("event_ShareCancel");
    // No post is pending at this moment, so neither the cancel nor the failed share belongs to the
    // page. It must stay ready and open no message.
    EventManager::dispatchShareSNSEvent(false);
    frames.steps(5);
    EXPECT_TRUE(tab->isReady());
    EXPECT_EQ(find<CommonDialog>(), nullptr) << "no error for somebody else's post";

    // From here until the platform's cancel arrives the page is not ready. The wait is kept to 60
    // so that a cancel which never comes shows up quickly.
    tab->post();
    EXPECT_FALSE(tab->isReady());
    // The app's platform posts nothing here, tells the player so and cancels a frame later.
    ASSERT_TRUE(runUntil([tab] { return tab->isReady(); }, 60));
    EXPECT_NE(find<CommonDialog>(), nullptr) << "the player is told that nothing was posted";
}

TEST_F(InviteTabWalk, AConfirmedPostTakesOneBonusAndClosesTheCounter)
{
    FriendTabInvite* tab = openTab();
    ASSERT_NE(tab, nullptr);
    ClientState::getInstance()->getPlayerData()->setNextShareEnableTime(0);
    // The swap comes before the first post. The app's own platform would cancel the post by
    // itself, while this one leaves it pending for the second tap to meet.
    useCountingShare();
    tab->post();
    tab->post();
    EXPECT_EQ(share.posts, 1) << "the second tap is ignored while the first is pending";
    int bonusRequests = 0;
    // This is one day ahead in milliseconds. Sent back as the next allowed time, it closes sharing
    // again, and so the counter is expected to return from 1/1 to 0/1.
    const int64_t later = uirole::serverClock().getServerTime() + 86400000;
    // The hook sees every request of the client. Others are left as they are by the early return;
    // only the bonus request is counted and given a made-up successful answer.
    HttpInfo::getInstance()->setAnswerHook(
        [&bonusRequests, later](const std::string& url, std::string&, ServerResponse& response) {
            if (url.find("/friend/shareBonus") == std::string::npos)
                return;
            ++bonusRequests;
            response.succeeded = true;
            response.data = R"({"commResult":0,"systemResultCode":0,"nextShareEnableTime":)" + std::to_string(later)
                + "}";
        });
    // The confirmation sets off the bonus request, and the page becomes ready again only after the
    // answer has been worked in.
    EventManager::dispatchShareSNSEvent(true);
    ASSERT_TRUE(runUntil([tab] { return tab->isReady(); }, 300));
    // The hook refers to a local counter, so it must be gone before this function returns.
    HttpInfo::getInstance()->setAnswerHook(nullptr);
    EXPECT_EQ(bonusRequests, 1);
    EXPECT_EQ(tab->getCountLabel()->getString(), "0/1");
    EXPECT_NE(find<CommonDialog>(), nullptr) << "the success message";
    // The page's button is hidden while invitations are stopped; the picture shows the page all the same.
    find<FriendDialog>()->selectTab("button_friend_tab_invite");
    frames.steps(20);
    shot("invite_bonus");
    // Sharing is closed now: a further confirmed post sends nothing.
    find<CommonDialog>()->close(RESULT_OK);
    frames.steps(20);
    tab->post();
    EventManager::dispatchShareSNSEvent(true);
    frames.steps(30);
    EXPECT_TRUE(tab->isReady());
    EXPECT_EQ(bonusRequests, 1);
}

// No dialog is opened here: the rows are sorted by RankingRows, and RankingDataSource then dresses
// single cells that the test makes itself.
TEST_F(InviteWalk, RankingRowsShowPlacesFlagsAndLastLogin)
{
    launch();
    ASSERT_NE(walkToMap(), nullptr);
    // The project has to be loaded before a cell player can take its data by name further down.
    anim::ResourceManager::getInstance()->addData("ui/ui_menu_friendranking.abp");
    FriendInfo* friends = FriendInfo::getInstance();
    const std::string me = ClientState::getInstance()->getLoginState()->playerId;
    const int64_t now = uirole::serverClock().getServerTime();
    const int64_t hour = 3600000;
    struct Row {
        std::string id;
        int32_t rank;
        int64_t lastActive;
        int32_t great;
        int32_t rainbow;
    };
    // The entries stand out of order and hold one tie at rank 2, between a friend and the own
    // player. The last one was active an hour in the future, as can happen when clocks differ.
    const Row rows[] = { { "R2", 2, now - 23 * hour, 0, 2 }, { me, 2, now, 1, 1 }, { "R1", 1, now - 72 * hour, 1, 0 },
        { "R4", 4, now - 14 * 24 * hour, 0, 0 }, { "RB", 1500, now + hour, 0, 0 } };
    for (const Row& r : rows) {
        FriendData record;
        record.setPlayerId(r.id);
        record.setRank(r.rank);
        record.setLastActiveDate(r.lastActive);
        record.setStageGreatFlagCount(r.great);
        record.setStageRainbowFlagCount(r.rainbow);
        friends->setFriendData(record);
    }
    RankingRows ranking;
    ranking.rebuild(*friends);
    // Other players of the sample list may hold rank 0 and come first; only the order of ours counts.
    std::vector<std::string> ours;
    for (const std::string& id : ranking.playerIds)
        if (id == me || id.rfind("R", 0) == 0)
            ours.push_back(id);
    EXPECT_EQ(ours, (std::vector<std::string> { "R1", me, "R2", "R4", "RB" })) << "the own row first on equal ranks";

    RankingDataSource source(&ranking);
    // Sets up one cell in the order it needs: project data, then the animation the source names
    // for the row, then the row's contents, and at last a resume at frame 0.
    const auto cellOf = [&](const std::string& id) {
        anim::Player* cell = anim::Player::create();
        EXPECT_TRUE(cell->setData("ui_menu_friendranking"));
        // The position is looked up in the full list, not in the filtered one, because players of
        // the sample data may stand before ours. The id must be in the list, or the index would
        // lie past its end.
        const auto at = std::find(ranking.playerIds.begin(), ranking.playerIds.end(), id) - ranking.playerIds.begin();
        cell->play(source.getAnimeKey(at), 1, 0);
        source.playerSetting(cell, at);
        cell->resumeFromFrame(0);
        return cell;
    };
    anim::Player* first = cellOf("R1");
    // R1 has place 1, so the badge replaces the number; it has one great flag and no rainbow flag.
    EXPECT_TRUE(first->getPart("ui_badge_rank_1")->isVisible());
    EXPECT_FALSE(first->getPart("num_set_center_num_rank_1")->isVisible());
    EXPECT_FALSE(first->getPart("ui_dialog_blank_6")->isVisible()) << "no rainbow flag";
    // R2 is the opposite case, with no great flag and two rainbow flags. Blank 5 and number 2 go
    // with the great flags, blank 6 and number 3 with the rainbow ones.
    anim::Player* second = cellOf("R2");
    EXPECT_FALSE(second->getPart("ui_dialog_blank_5")->isVisible());
    EXPECT_FALSE(second->getPart("num_set_right_num_4digit_2")->isVisible());
    EXPECT_TRUE(second->getPart("num_set_right_num_4digit_3")->isVisible());
    anim::Player* own = cellOf(me);
    EXPECT_FALSE(own->getPart("button_all_clover_send_1")->isVisible()) << "no clover for the own row";
    EXPECT_TRUE(own->getPart("systemfont_login")->getChildren().empty()) << "no login text on the own row";
    // Place 4 is the first without a badge, so the number shows instead.
    EXPECT_TRUE(cellOf("R4")->getPart("num_set_center_num_rank_1")->isVisible());
    EXPECT_FALSE(cellOf("R4")->getPart("ui_badge_rank_1")->isVisible());

    struct Login {
        int64_t elapsed;
        const char* key;
    };
    // The bounds belong to the next step: exactly 72 hours is already "within 7 days", and exactly
    // 14 days is already the last text, while 13 days still reads "within 14 days". A negative
    // time, from a last login ahead of the clock, counts as the most recent step.
    for (const Login& l : { Login { 23 * hour, "LS_TEXT_FRIEND_WITHIN_1DAY" },
             Login { 72 * hour, "LS_TEXT_FRIEND_WITHIN_7DAYS" }, Login { 48 * hour, "LS_TEXT_FRIEND_WITHIN_3DAYS" },
             Login { 13 * 24 * hour, "LS_TEXT_FRIEND_WITHIN_14DAYS" },
             Login { 14 * 24 * hour, "LS_TEXT_FRIEND_MORE_15DAYS" }, Login { -hour, "LS_TEXT_FRIEND_WITHIN_1DAY" } })
        EXPECT_STREQ(RankingDataSource::lastLoginKey(l.elapsed), l.key) << l.elapsed;
}

} // namespace
