// The power-daily missions from the map's button, by touch on the real app and server: the day's
// list, the reward totals after their id-list answer, back to the list and the map. Pictures go
// with the daily screens' walk folder.
#include "anim/CustomSprite.h"
#include "anim/Player.h"
#include "game/api/HttpData.h"
#include "game/api/HttpInfo.h"
#include "game/api/TutorialInfo.h"
#include "game/features/missions/PowerDailyMissionDialogs.h"
#include "game/map/EventButtonInfo.h"
#include "game/map/MapWndNormal.h"
#include "tests/support/features/FeatureWalk.h"

#include <gtest/gtest.h>

namespace {

constexpr int kDailyGuideTutorial = 180101;

class PowerDailyWalk : public featureroad::FeatureWalkTest {
protected:
    PowerDailyWalk()
        : FeatureWalkTest("giftbox")
    {
    }
    template <class T> bool waitFor(int budget = 900)
    {
        return runUntil(
            [this] {
                T* dialog = find<T>();
                return dialog != nullptr && dialog->isActive();
            },
            budget);
    }
    bool tapIn(BaseDialog* dialog, anim::Player* holder, const std::string& part)
    {
        anim::CustomSprite* sprite = holder != nullptr ? holder->getPart(part) : nullptr;
        if (dialog == nullptr || sprite == nullptr)
            return false;
        const engine::Vec2 point = screenPointOf(sprite);
        tapAt(point.x, point.y);
        frames.steps(30);
        return true;
    }
};

TEST_F(PowerDailyWalk, TheMapsPowerDailyButtonOpensTheListAndItsTotals)
{
    launch();
    if (!hasContent())
        GTEST_SKIP() << "no built content";
    ASSERT_NE(walkToMap(), nullptr) << "the normal map after boot";
    // The daily missions' tutorial (the tutorials feature plays it) counts as done: the requests
    // then say the daily missions are valid, and the server offers the power-daily ones.
    TutorialInfo::getInstance()->addCleared(kDailyGuideTutorial);
    bool read = false;
    HttpInfo::getInstance()->reqGetPlayerEventInfo([&read](HttpData*) { read = true; });
    ASSERT_TRUE(runUntil([&read] { return read; }));
    currentMap()->refreshEventButtons(true);
    frames.steps(60);
    // The server offers the power-daily missions: their button stands in the event column.
    EventButtonInfo* button = nullptr;
    for (EventButtonInfo* entry : currentMap()->eventButtons)
        if (entry->kind == EventButtonInfo::KIND_POWER_DAILY)
            button = entry;
    ASSERT_NE(button, nullptr) << "the power-daily button";
    ASSERT_NE(button->player, nullptr);
    anim::CustomSprite* face = button->player->getPart("button_mission_daily");
    ASSERT_NE(face, nullptr);
    EXPECT_FALSE(shot("map_power_daily_button").empty());
    const engine::Vec2 point = screenPointOf(face);
    tapAt(point.x, point.y);
    frames.steps(30);
    ASSERT_TRUE(waitFor<EventPowerDailyMissionDialog>()) << "the day's power-daily list";
    auto* list = find<EventPowerDailyMissionDialog>();
    frames.steps(30);
    EXPECT_FALSE(shot("power_daily_list").empty());

    anim::Player* content = list->player->getPartPlayer("dlg_mission_daily_new");
    ASSERT_TRUE(tapIn(list, content, "button_all_reward_detail_1")) << "the totals button";
    ASSERT_TRUE(waitFor<EventPowerDailyMissionDetailRewardDialog>()) << "the totals after the id-list answer";
    auto* totals = find<EventPowerDailyMissionDetailRewardDialog>();
    frames.steps(30);
    EXPECT_FALSE(shot("power_daily_totals").empty());
    ASSERT_TRUE(tapIn(totals, totals->player, "button_common_close2_1"));
    ASSERT_TRUE(runUntil([this] {
        return find<EventPowerDailyMissionDetailRewardDialog>() == nullptr
            && find<EventPowerDailyMissionDialog>() != nullptr && find<EventPowerDailyMissionDialog>()->isActive();
    }));
    ASSERT_TRUE(tapIn(list, list->player, "button_common_close2_1"));
    ASSERT_TRUE(runUntil([this] { return find<EventPowerDailyMissionDialog>() == nullptr; }));
    EXPECT_FALSE(shot("power_daily_back").empty());
}

} // namespace
