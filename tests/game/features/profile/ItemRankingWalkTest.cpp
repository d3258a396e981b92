// The item-use ranking over the real app: the map gives no button for the event's kind, so the
// ranking is opened by its name over the map with scripted answers (the embedded server has no
// ranking of its own); from there on touches only: the received rewards, a row's profile, a
// deleted player's row, the rules page and the reward table. Also the row's place rule, the
// aggregating and empty answers, a failed request and a layout that does not load.
#include "anim/CustomSprite.h"
#include "anim/Player.h"
#include "game/api/ClientState.h"
#include "game/api/EventInfo.h"
#include "game/api/HttpInfo.h"
#include "game/api/PlayerData.h"
#include "game/app/GameManager.h"
#include "game/features/profile/ProfileDialogs.h"
#include "game/features/profile/rankings/ItemRankingDialogs.h"
#include "game/map/MapWndNormal.h"
#include "game/server/InsideServer.h"
#include "game/server/ServerRequest.h"
#include "game/ui/FeatureDirectory.h"
#include "tests/support/features/FeatureWalk.h"
#include "tests/support/features/HeldEvent.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

constexpr char kEvent[] = "ev_itemrank";
constexpr int64_t kDay = 86400000;

// Places 1, 2, 3 and the brackets 4-10 and 11-50, one to three rewards each.
const char kRewardRows[] = R"({"MastEventItemUseRankingReward":[
 {"eventId":"ev_itemrank","rankDispOrder":1,"rewardDispOrder":1,"commodityId":801,"paramId":1,"amount":1,"dispRankFrom":1,"dispRankTo":1},
 {"eventId":"ev_itemrank","rankDispOrder":1,"rewardDispOrder":2,"commodityId":1,"paramId":0,"amount":3000,"dispRankFrom":1,"dispRankTo":1},
 {"eventId":"ev_itemrank","rankDispOrder":2,"rewardDispOrder":1,"commodityId":1,"paramId":0,"amount":2000,"dispRankFrom":2,"dispRankTo":2},
 {"eventId":"ev_itemrank","rankDispOrder":3,"rewardDispOrder":1,"commodityId":1,"paramId":0,"amount":1000,"dispRankFrom":3,"dispRankTo":3},
 {"eventId":"ev_itemrank","rankDispOrder":4,"rewardDispOrder":1,"commodityId":1,"paramId":0,"amount":500,"dispRankFrom":4,"dispRankTo":10},
 {"eventId":"ev_itemrank","rankDispOrder":5,"rewardDispOrder":1,"commodityId":1,"paramId":0,"amount":100,"dispRankFrom":11,"dispRankTo":50}]})";

std::string member(const char* id, const char* name, int deleted)
{
    return std::string(R"({"playerId":")") + id + R"(","userName":")" + name
        + R"(","pictureId":2,"pictureIdFlg":0,"friendStatus":2,"titleId":0,"totalLoginDays":12,"stageId":8,)"
          R"("stageFlagCount":3,"stageGreatFlagCount":1,"stageRainbowFlagCount":0,"myBackgroundQuroId":0,)"
          R"("totalDinnerStageClearCount":0,"totalDinnerStageChallengeStarCount":0,"deleteAccountFlag":)"
        + std::to_string(deleted) + "}";
}

class ItemRankingWalk : public featureroad::FeatureWalkTest {
protected:
    ItemRankingWalk()
        : FeatureWalkTest("profile")
    {
    }

    InsideServer& server() { return GameManager::getInstance()->getHttpInfo()->getServer(); }

    MapWndNormal* boot()
    {
        launch();
        featureroad::HeldEvent event;
        event.eventId = kEvent;
        event.type = 22;
        event.tables = kRewardRows;
        std::string error;
        if (!featureroad::holdEvent(server(), event, error)) {
            ADD_FAILURE() << error;
            return nullptr;
        }
        MapWndNormal* map = walkToMap();
        if (map == nullptr)
            return nullptr;
        me = ClientState::getInstance()->getPlayerData()->getPlayerId();
        HttpInfo::getInstance()->setAnswerHook([this](const std::string& url, std::string&, ServerResponse& r) {
            if (url.find("/event/eventItemUseRanking") == std::string::npos)
                return;
            ++asked;
            if (answer.empty())
                return;
            r.data = answer;
            r.succeeded = true;
        });
        return map;
    }

    // The list's players (the own one second), rewards when asked for.
    std::string rankingAnswer(bool withRewards) const
    {
        const std::string rows = R"([{"playerId":"p_none","rank":1234,"useItemCnt":5},)"
                                 R"({"playerId":"p_del","rank":4,"useItemCnt":12},)"
                                 R"({"playerId":"p_b","rank":3,"useItemCnt":0},{"playerId":")"
            + me + R"(","rank":2,"useItemCnt":40},{"playerId":"p_a","rank":1,"useItemCnt":55}])";
        const std::string rewards
            = withRewards ? R"([{"commodityId":801,"paramId":1,"amount":1},{"commodityId":1,"paramId":0,"amount":2000}])"
                          : "[]";
        return R"({"commResult":0,"systemResultCode":0,"useItemCntRankingList":)" + rows
            + R"(,"useItemGetRewardList":)" + rewards + R"(,"useItemTeamPlayerList":[)" + member("p_a", "Alpha", 0)
            + "," + member("p_b", "Bravo", 0) + "," + member("p_del", "Gone", 1) + "]}";
    }

    // Holds the event's entry (the answers' event list drops its kind), its reward notice set.
    EventData* holdEntry(int64_t start, int64_t end, int aggregateMinutes = 0)
    {
        auto entry = std::make_unique<EventData>(kEvent, 1, 22, start, end);
        entry->setFesRankingRewardNoticeFlag(1);
        entry->setAggregateTime(aggregateMinutes);
        EventData* held = entry.get();
        EventInfo::getInstance()->addEventData(std::move(entry));
        return held;
    }

    int64_t now() const { return ClientState::services()->getServerTime(); }

    EventItemRankingDialog* openRanking(MapWndNormal* map)
    {
        engine::ValueMap args { { "eventId", engine::Value(kEvent) } };
        BaseDialog* dialog = createFeatureDialog("EventItemRankingDialog", args);
        if (dialog == nullptr)
            return nullptr;
        map->openDialogOnTop(dialog, nullptr);
        return dynamic_cast<EventItemRankingDialog*>(dialog);
    }

    // A finger on a part of a list row.
    bool tapRowPart(EventItemRankingDialog* ranking, int index, const char* part)
    {
        anim::Player* cell = ranking->getCellPlayer(index);
        anim::CustomSprite* found = cell != nullptr ? cell->getPart(part) : nullptr;
        if (found == nullptr)
            return false;
        const engine::Vec2 at = screenPointOf(found);
        tapAt(at.x, at.y);
        frames.steps(30);
        return true;
    }

    static bool shows(anim::Player* owner, const std::string& part)
    {
        anim::CustomSprite* found = owner != nullptr ? owner->getPart(part) : nullptr;
        return found != nullptr && found->isVisible();
    }

    std::string me;
    std::string answer;
    int asked = 0;
};

TEST_F(ItemRankingWalk, TheReceivedRewardsTheRowsProfilesRulesAndRewardTableByTouches)
{
    MapWndNormal* map = boot();
    ASSERT_NE(map, nullptr);
    holdEntry(now() - 2 * kDay, now() + kDay);
    ASSERT_TRUE(EventInfo::getInstance()->hasItemUseRankingRewardNotice(kEvent));
    answer = rankingAnswer(true);
    EventItemRankingDialog* ranking = openRanking(map);
    ASSERT_NE(ranking, nullptr);

    // Rewards came with the answer: their list opens over the ranking, the notice is cleared.
    ASSERT_TRUE(waitActive<EventItemRankingRewardGetDialog>());
    EventItemRankingRewardGetDialog* got = find<EventItemRankingRewardGetDialog>();
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(got->getRows().size(), 2u);
    EXPECT_EQ(got->getOwnPlace(), 2);
    EXPECT_FALSE(EventInfo::getInstance()->hasItemUseRankingRewardNotice(kEvent));
    frames.steps(20);
    EXPECT_FALSE(shot("itemrank_received").empty());
    ASSERT_TRUE(tapPart("button_common_close2_1"));
    ASSERT_TRUE(waitGone<EventItemRankingRewardGetDialog>());
    ASSERT_TRUE(runUntil([ranking] { return ranking->isActive(); }));

    // Rank order, the own row before an equal rank; a row without a used item shows a dash.
    std::vector<std::string> ids;
    for (const ItemUseRankData& row : ranking->getRows())
        ids.push_back(row.playerId);
    EXPECT_EQ(ids, (std::vector<std::string> { "p_a", me, "p_b", "p_del", "p_none" }));
    EXPECT_TRUE(ranking->hasReceivedRewards());
    EXPECT_TRUE(ranking->getPanel().empty());
    anim::Player* dashRow = ranking->getCellPlayer(2);
    ASSERT_NE(dashRow, nullptr);
    anim::Player* place = dashRow->getPartPlayer("set_itemrank");
    EXPECT_FALSE(shows(place, "ui_badge_rank_item_3")) << "rank 3 without a used item has no place";
    EXPECT_TRUE(shows(place, "ui_badge_rank_item_10"));
    EXPECT_TRUE(shows(place->getPartPlayer("num_rank_item"), "ui_num_28_b_minus"));
    EXPECT_TRUE(shows(ranking->getCellPlayer(0)->getPartPlayer("set_itemrank"), "ui_badge_rank_item_1"));
    frames.steps(20);
    EXPECT_FALSE(shot("itemrank_list").empty());

    // A team member's picture opens a profile on its own copy of the record; a deleted account's none.
    ASSERT_TRUE(tapRowPart(ranking, 0, "button_dummy_prof_icon"));
    ASSERT_TRUE(waitActive<ProfileFriendDialog>());
    EXPECT_EQ(find<ProfileFriendDialog>()->getRecord().getUserName(), "Alpha");
    frames.steps(20);
    EXPECT_FALSE(shot("itemrank_profile").empty());
    ASSERT_TRUE(tapPart("button_common_close2_1"));
    ASSERT_TRUE(waitGone<ProfileFriendDialog>());
    ASSERT_TRUE(runUntil([ranking] { return ranking->isActive(); }));
    ASSERT_TRUE(tapRowPart(ranking, 3, "button_dummy_prof_icon"));
    EXPECT_EQ(find<ProfileFriendDialog>(), nullptr) << "a deleted account opens nothing";

    // The rules page.
    ASSERT_TRUE(tapPart("button_all_event_tuto_2"));
    ASSERT_TRUE(waitActive<EventItemRankingDetailDialog>());
    frames.steps(20);
    EXPECT_FALSE(shot("itemrank_rules").empty());
    ASSERT_TRUE(tapPart("button_common_close"));
    ASSERT_TRUE(waitGone<EventItemRankingDetailDialog>());
    ASSERT_TRUE(runUntil([ranking] { return ranking->isActive(); }));

    // The reward table: a row of one place badges it once, a bracket both its ends.
    ASSERT_TRUE(tapPart("button_itemrank_reward"));
    ASSERT_TRUE(waitActive<EventItemRankingRewardDialog>());
    anim::Player* table = find<EventItemRankingRewardDialog>()->getTablePlayer();
    ASSERT_NE(table, nullptr);
    EXPECT_TRUE(shows(table->getPartPlayer("set_itemrank_set_rank_1"), "ui_badge_rank_item_1"));
    EXPECT_FALSE(shows(table->getPartPlayer("set_itemrank_set_rank_1"), "ui_badge_rank_item_10"));
    for (const char* bracketEnd : { "set_itemrank_set_rank_4", "set_itemrank_set_rank_10", "set_itemrank_set_rank_50" }) {
        EXPECT_TRUE(shows(table->getPartPlayer(bracketEnd), "ui_badge_rank_item_10")) << bracketEnd;
        EXPECT_FALSE(shows(table->getPartPlayer(bracketEnd)->getPartPlayer("num_rank_item"), "ui_num_28_b_minus"))
            << bracketEnd;
    }
    frames.steps(20);
    EXPECT_FALSE(shot("itemrank_rewards").empty());
    ASSERT_TRUE(tapPart("button_common_close2_1"));
    ASSERT_TRUE(waitGone<EventItemRankingRewardDialog>());
    ASSERT_TRUE(runUntil([ranking] { return ranking->isActive(); }));
    ASSERT_TRUE(tapPart("button_common_close2_1"));
    ASSERT_TRUE(waitGone<EventItemRankingDialog>());
    EXPECT_TRUE(runUntil([this] { return currentMap() != nullptr && currentMap()->isActive(); }));
}

// What one answer leaves on the list: rows, the aggregating or matching panel, or nothing.
TEST_F(ItemRankingWalk, AggregatingEmptyAndFailedAnswersLeaveTheListAsTheyShould)
{
    ASSERT_NE(boot(), nullptr);
    struct Case {
        const char* name;
        bool aggregating;
        bool empty;
        bool answered;
        size_t rows;
        const char* panel;
    };
    const Case cases[] = {
        { "no entries", false, true, true, 0, "dlg_itemrank_tab_ranking/tab_matching" },
        { "entries", false, false, true, 5, "" },
        // The entries arrive, but the list stays empty while they are counted.
        { "aggregating", true, false, true, 0, "dlg_itemrank_tab_ranking/tab_ranking_aggregate" },
        // The client's failure report comes last: what follows it is the client's error road.
        { "no answer", false, false, false, 0, "" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EventInfo::getInstance()->itemUseRanking.clear();
        // Ended ten minutes ago: within the default fifteen minutes of aggregation.
        if (c.aggregating)
            holdEntry(now() - 3 * kDay, now() - 600000);
        answer = !c.answered ? std::string()
            : c.empty ? R"({"commResult":0,"systemResultCode":0,"useItemCntRankingList":[],"useItemGetRewardList":[],"useItemTeamPlayerList":[]})"
                      : rankingAnswer(false);
        const int before = asked;
        ASSERT_TRUE(runUntil([this] { return currentMap() != nullptr && currentMap()->isActive(); }));
        EventItemRankingDialog* ranking = openRanking(currentMap());
        ASSERT_NE(ranking, nullptr);
        ASSERT_TRUE(runUntil([this, before] { return asked > before; }));
        frames.steps(30);
        EXPECT_EQ(ranking->getRows().size(), c.rows);
        EXPECT_EQ(ranking->getPanel(), c.panel);
        EXPECT_EQ(find<EventItemRankingRewardGetDialog>(), nullptr);
        if (c.aggregating) {
            EXPECT_FALSE(shot("itemrank_aggregating").empty());
        }
        if (!c.answered)
            break;
        ranking->close(RESULT_CANCEL);
        ASSERT_TRUE(waitGone<EventItemRankingDialog>());
    }
}

// A layout that cannot be loaded makes no dialog.
class UnloadableItemRanking : public EventItemRankingDialog {
public:
    std::string getProjectFile() const override { return "ui/no_such_project.abp"; }
    std::string getDataKey() const override { return "no_such_project"; }
};

TEST_F(ItemRankingWalk, APlaceNeedsAUsedItemAndStopsAt999AndABrokenLayoutMakesNoDialog)
{
    ASSERT_NE(boot(), nullptr);
    const struct {
        int rank;
        int used;
        int place;
    } cases[] = { { 1, 0, 0 }, { 1, 1, 1 }, { 4, 7, 4 }, { 1234, 5, 999 }, { 0, 3, 0 } };
    for (const auto& c : cases)
        EXPECT_EQ(itemrank::placeOf(ItemUseRankData { "p", c.rank, c.used }), c.place) << c.rank << "/" << c.used;
    auto* broken = makeDialogWith<UnloadableItemRanking>(
        [](UnloadableItemRanking* dialog) { return dialog->initWithEventId(kEvent); });
    EXPECT_EQ(broken, nullptr);
}

} // namespace
