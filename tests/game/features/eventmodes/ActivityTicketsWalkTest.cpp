// A new player earns activity tickets within the first plays, by touches alone: the first login's
// stamp sends tickets to the gift box, and clearing a new stage is one of the first area's goals,
// whose reward is tickets. Each reward is received where the game puts it, and the count the
// activity counter draws rises by it.
#include "anim/CustomSprite.h"
#include "anim/Player.h"
#include "game/features/eventmodes/activity/QurokatuDialogs.h"
#include "game/features/giftbox/GiftListDialog.h"
#include "game/features/missions/AreaMissionDialog.h"
#include "game/map/MapWndNormal.h"
#include "game/puzzle/QuroMatrix.h"
#include "game/puzzle/screen/MainScene.h"
#include "game/puzzle/screen/MainWnd.h"
#include "game/puzzle/screen/ResultDialog.h"
#include "game/puzzle/screen/StageInfoDialog.h"
#include "game/ui/GiftDialogs.h"
#include "game/ui/ListLayer.h"
#include "game/ui/RewardDialogs.h"
#include "tests/support/StageTutorial.h"
#include "tests/game/app/PlayerChoice.h"
#include "tests/game/app/PlayerFinger.h"
#include "tests/support/features/FeatureWalk.h"
#include "tests/support/features/NumberCells.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

constexpr int kTickets = 920;

class ActivityTicketsWalk : public featureroad::FeatureWalkTest {
protected:
    ActivityTicketsWalk()
        : FeatureWalkTest("eventmodes")
    {
    }

    static MainWnd* board()
    {
        MainScene* scene = walk::onScreen<MainScene>();
        return scene != nullptr ? scene->getWindow() : nullptr;
    }
    bool mapStandsAlone() const
    {
        MapWndNormal* map = currentMap();
        return map != nullptr && map->isActive() && walk::topDialog() == nullptr && find<ResultDialog>() == nullptr;
    }
    template <class T> T* waitShown(int budget = 900)
    {
        T* dialog = nullptr;
        runUntil(
            [&] {
                dialog = find<T>();
                return dialog != nullptr && dialog->isActive();
            },
            budget);
        return dialog != nullptr && dialog->isActive() ? dialog : nullptr;
    }
    // The digits a dialog draws on a number part; empty when none.
    static std::string digitsOn(engine::Node* dialog, const char* part)
    {
        anim::CustomSprite* holder = walk::findPart(dialog, part);
        return holder != nullptr && walk::isShown(holder) ? walk::drawnDigits(walk::counterUnder(holder))
                                                          : std::string();
    }

    // The tickets the activity counter draws once it stands with the activity's answer, read by
    // opening it from the map's footer; it is closed again. Empty when it did not open.
    std::string ticketsOnTheCounter(const std::string& picture)
    {
        if (!tapPart("button_all_foot_qurokatu"))
            return "the counter's button is not shown";
        QurokatuListDialog* list = nullptr;
        if (!runUntil([&] {
                list = find<QurokatuListDialog>();
                return list != nullptr && list->isActive() && !qurokatu::shownLineUp().empty();
            }))
            return "the counter did not open";
        frames.steps(10);
        anim::Player* menu = list->player->getPartPlayer("dlg_qurokatu_menu");
        anim::Player* own = menu != nullptr ? menu->getPartPlayer("set_qurokatu_own_ticket_7_quro_1") : nullptr;
        const std::string drawn = walk::drawnDigits(
            featureroad::numberCellOn(own != nullptr ? own->getPartPlayer("num_set_right_num_7digit_1") : nullptr));
        shot(picture);
        EXPECT_TRUE(tapPart("button_common_close2_1"));
        EXPECT_TRUE(runUntil([this] { return find<QurokatuListDialog>() == nullptr && mapStandsAlone(); }));
        return drawn;
    }

    // Stage 1 from its button on the map to the map after its result: the board's groups tapped
    // toward a clear, every dialog on the way closed by its own button.
    bool clearStageOne()
    {
        if (!tapPart("button_stage_1") || waitShown<StageInfoDialog>() == nullptr)
            return false;
        shot("stage1_dialog");
        if (!tapPart("button_all_play_1"))
            return false;
        bool played = false;
        int tick = 0;
        // The chain after the result may leave the map alone for some frames before its next
        // dialog (the first tutorial's name entry): the map is back once it has stayed alone.
        int alone = 0;
        return runUntilInRealTime(
            [&] {
                MainWnd* wnd = board();
                played = played || wnd != nullptr;
                alone = played && wnd == nullptr && mapStandsAlone() ? alone + 1 : 0;
                if (alone > 30)
                    return true;
                if (++tick % 5 != 0)
                    return false;
                // Stage 1's lesson first: its talk and its lit group, as a player follows them.
                if (const auto lesson = tick % 10 == 0 ? stagetutorial::nextTouch() : std::nullopt) {
                    const engine::Vec2 at = walk::toScreen(*lesson);
                    tapAt(at.x, at.y);
                    return false;
                }
                if (stagetutorial::holdsThePlay())
                    return false;
                if (BaseDialog* top = walk::topDialog()) {
                    if (tick % 10 == 0)
                        if (auto point = walk::dismissPoint(top))
                            tapAt(point->x, point->y);
                    return false;
                }
                if (wnd != nullptr && wnd->isActive() && wnd->getBoard() != nullptr && wnd->getBoard()->isWaitTap()) {
                    QuroBase* piece = walk::chooseGroup(wnd->getBoard(), false);
                    if (const auto point = piece != nullptr ? walk::buttonPoint(piece->getButton()) : std::nullopt)
                        tapAt(point->x, point->y);
                }
                return false;
            },
            30000);
    }
};

TEST_F(ActivityTicketsWalk, TheFirstLoginAndTheFirstClearEarnTicketsTheCounterDraws)
{
    launch();
    if (!hasContent())
        GTEST_SKIP() << "no built content";
    // The first login's sheets and their notices, closed by touch.
    ASSERT_NE(walkToMap(), nullptr) << "the normal map after boot";
    EXPECT_EQ(ticketsOnTheCounter("tickets_at_first"), "0") << "a new player holds no tickets";

    ASSERT_TRUE(clearStageOne()) << "stage 1 cleared and the map back";
    shot("map_after_stage1");

    // The area's goals: clearing a new stage is done, its reward is tickets.
    ASSERT_TRUE(tapPart("button_mission_dummy")) << "the area missions' button";
    AreaMissionDialog* goals = waitShown<AreaMissionDialog>();
    ASSERT_NE(goals, nullptr);
    frames.steps(20);
    shot("area_goals");
    std::optional<std::int64_t> ticketRow;
    const auto& rows = goals->getRows().missions;
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (rows[i] && rows[i]->rewardCommodityId == kTickets)
            ticketRow = static_cast<std::int64_t>(i);
    ASSERT_TRUE(ticketRow.has_value()) << "no goal of the first area gives tickets";
    ASSERT_TRUE(tapRowPart(goals->tableView, *ticketRow, "button_all_get_1")) << "the goal's reward can be taken";
    RewardGetDialog* reward = waitShown<RewardGetDialog>();
    ASSERT_NE(reward, nullptr) << "the goal's reward";
    frames.steps(30);
    const std::string fromGoal = digitsOn(reward, "num_set_right_num_3digit_1");
    shot("goal_reward");
    EXPECT_FALSE(fromGoal.empty()) << "the reward says how many tickets";
    ASSERT_TRUE(tapPart("button_common_ok_1"));
    ASSERT_TRUE(runUntil([&] { return find<RewardGetDialog>() == nullptr && goals->isActive(); }));
    ASSERT_TRUE(tapPart("button_common_close2_1"));
    ASSERT_TRUE(runUntil([this] { return find<AreaMissionDialog>() == nullptr && mapStandsAlone(); }));
    EXPECT_EQ(ticketsOnTheCounter("tickets_after_goal"), fromGoal);

    // The first login's stamp: its tickets wait in the gift box, opened from the footer now that a
    // stage is cleared.
    ASSERT_TRUE(tapPart("button_all_foot_gift_1")) << "the footer's gift button";
    GiftListDialog* box = waitShown<GiftListDialog>();
    ASSERT_NE(box, nullptr);
    frames.steps(30);
    shot("giftbox");
    std::optional<std::int64_t> giftRow;
    for (std::size_t i = 0; i < box->getGifts().size(); ++i)
        if (box->getGifts()[i].commodityId == kTickets)
            giftRow = static_cast<std::int64_t>(i);
    ASSERT_TRUE(giftRow.has_value()) << "no tickets wait in the gift box";
    ASSERT_TRUE(tapRowPart(box->tableView, *giftRow, "button_all_get_1"));
    GiftGetDialog* got = waitShown<GiftGetDialog>();
    ASSERT_NE(got, nullptr) << "the received gift's notice";
    frames.steps(30);
    const std::string fromLogin = digitsOn(got, "num_set_right_num_3digit_1");
    shot("gift_tickets");
    EXPECT_FALSE(fromLogin.empty()) << "the notice says how many tickets";
    ASSERT_TRUE(tapPart("button_common_ok_1"));
    ASSERT_TRUE(runUntil([this] { return find<GiftGetDialog>() == nullptr && find<GiftListDialog>() != nullptr
                                      && find<GiftListDialog>()->isActive(); }));
    ASSERT_TRUE(tapPart("button_common_close2_1"));
    ASSERT_TRUE(runUntil([this] { return find<GiftListDialog>() == nullptr && mapStandsAlone(); }));

    if (!fromGoal.empty() && !fromLogin.empty()) {
        EXPECT_EQ(ticketsOnTheCounter("tickets_after_gift"), std::to_string(std::stoi(fromGoal) + std::stoi(fromLogin)));
    }
}

} // namespace
