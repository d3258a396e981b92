// The fest ranking dialogs' term pages: which page lists and which shows a notice by the running
// term and its state, and, made by name on a page part, the ranking list with its own row placed
// below the top, profile touches, and the reward table.
#include "game/features/event/fest/FestRankingTabs.h"
#include "anim/CustomSprite.h"
#include "anim/Player.h"
#include "anim/ResourceManager.h"
#include "game/api/ClientState.h"
#include "game/api/EventData.h"
#include "game/api/EventInfo.h"
#include "game/api/FriendInfo.h"
#include "game/api/PlayerData.h"
#include "game/ui/EventManager.h"
#include "game/ui/FeaturePages.h"
#include "game/ui/ListDataSource.h"
#include "game/ui/ListLayer.h"
#include "tests/support/features/FeatureWalk.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

TEST(FestRankingTabShows, NoticeBeforeItsTermAndWhileItIsAggregated)
{
    using Shows = FestRankingTab::Shows;
    struct Case {
        const char* name;
        int term, current, state;
        Shows shows;
    };
    const Case cases[] = {
        { "term 2 runs: term 1 lists", 1, 2, 2, Shows::List },
        { "term 2 runs: term 2 lists", 2, 2, 2, Shows::List },
        { "term 2 runs: term 3 not begun", 3, 2, 2, Shows::NotBegun },
        { "term 2 aggregated: term 2 notice", 2, 2, 3, Shows::Aggregating },
        { "term 2 aggregated: term 1 lists", 1, 2, 3, Shows::List },
        { "no term runs: term 1 lists", 1, 4, 4, Shows::List },
        { "no term runs: term 3 lists", 3, 4, 0, Shows::List },
    };
    for (const Case& c : cases)
        EXPECT_EQ(FestRankingTab::showsFor(c.term, c.current, c.state), c.shows) << c.name;
}

class FestTabWalk : public featureroad::FeatureWalkTest {
protected:
    FestTabWalk()
        : FeatureWalkTest("event")
    {
    }
    // A page part as the rankings' tab dialogs give their pages, on the host window.
    anim::Player* pagePart(BaseWnd* host)
    {
        anim::ResourceManager* registry = anim::ResourceManager::getInstance();
        if (!registry->isDataKeyExists("ui_menu_fes"))
            registry->addData("ui/ui_menu_fes.abp");
        anim::Player* page = anim::Player::create();
        if (page == nullptr || !page->setData("ui_menu_fes"))
            return nullptr;
        page->play("holder_fes_tab_page/fes_tab_page", 1, 0);
        page->update(0);
        page->setPosition(320, 568);
        host->addChild(page);
        return page;
    }
};

// Made by name, a ranking page lists its term with the own (first) row 260 points below the top;
// a touch on a row's picture asks for that player's profile, not for a deleted account's; a reward
// page shows its term's table; an unknown page name gives null.
TEST_F(FestTabWalk, RankingAndRewardPagesByNameAndTouch)
{
    launch();
    ASSERT_NE(walkToMap(), nullptr);
    BaseWnd* host = openHostWindow();
    ASSERT_NE(host, nullptr);
    EventInfo& events = *EventInfo::getInstance();
    const std::string me = ClientState::getInstance()->getPlayerData()->getPlayerId();
    FestData& term1 = events.getOrAddFestData(1);
    term1.rankingList
        = { { me, 1, 9000, 1 }, { "p1", 2, 8000, 1 }, { "p3", 3, 7000, 1 }, { "p4", 1200, 10, 1 }, { "p5", 5, 0, 0 } };
    auto known = std::make_unique<FriendData>();
    known->setUserName("Aki");
    events.festPlayers["p1"] = std::move(known);
    auto gone = std::make_unique<FriendData>();
    gone->setUserName("Old");
    gone->setDeleteAccountFlag(1);
    events.festPlayers["p3"] = std::move(gone);

    anim::Player* page = pagePart(host);
    ASSERT_NE(page, nullptr);
    engine::ValueMap args;
    args["term"] = engine::Value(1);
    auto* ranking = dynamic_cast<FestRankingTab*>(createFeaturePage("FestRankingTab", page, args));
    ASSERT_NE(ranking, nullptr);
    host->addChild(ranking);
    ASSERT_EQ(ranking->shows, FestRankingTab::Shows::List);
    ListLayer* list = ranking->list;
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->getParent(), static_cast<engine::Node*>(page->getPart("anc_list_item")));
    EXPECT_EQ(list->getDataSource()->numberOfCellsInTableView(list), 5);
    engine::extension::TableViewCell* own = list->cellAtIndex(0);
    ASSERT_NE(own, nullptr);
    EXPECT_FLOAT_EQ(list->getPosition().y + list->getContainerOffset().y + own->getPosition().y + 120, -260)
        << "the own row stands 260 points below the list's top";
    runUntil([] { return false; }, 5);
    shot("fest_ranking_tab");

    std::vector<std::string> asked;
    EventManager listener;
    listener.addProfileDialogEventListener([&asked](const std::string& playerId) { asked.push_back(playerId); });
    for (const std::int64_t row : { std::int64_t { 2 }, std::int64_t { 1 } }) {
        engine::extension::TableViewCell* cell = list->cellAtIndex(row);
        ASSERT_NE(cell, nullptr) << row;
        anim::Player* cellPlayer = getPlayerChild(cell);
        ASSERT_NE(cellPlayer, nullptr);
        anim::CustomSprite* icon = cellPlayer->getPart("button_dummy_prof_icon");
        ASSERT_NE(icon, nullptr);
        const engine::Vec2 at = screenPointOf(icon);
        tapAt(at.x, at.y);
        runUntil([] { return false; }, 20);
    }
    EXPECT_EQ(asked, std::vector<std::string> { "p1" }) << "the deleted account's picture opens nothing";

    host->removeChild(ranking, true);
    page->setVisible(false);
    anim::Player* rewardPart = pagePart(host);
    ASSERT_NE(rewardPart, nullptr);
    auto* rewards = dynamic_cast<FestRankRewardTab*>(createFeaturePage("FestRankRewardTab", rewardPart, args));
    ASSERT_NE(rewards, nullptr);
    host->addChild(rewards);
    EXPECT_NE(rewards->table, nullptr);
    runUntil([] { return false; }, 5);
    shot("fest_rank_reward_tab");

    EXPECT_EQ(createFeaturePage("NoSuchPage", rewardPart, args), nullptr);
}

} // namespace
