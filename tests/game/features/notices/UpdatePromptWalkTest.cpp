// The optional update's prompt on the real map: shown once, then not again before the next
// midnight of the game's clock (UTC+9), which it stores; its cancel button closes it.
#include "engine/core/CCUserDefault.h"
#include "game/app/GameManager.h"
#include "game/ui/CommonUtil.h"
#include "game/ui/FixedDialogs.h"
#include "game/ui/LocalFlags.h"
#include "tests/support/features/FeatureWalk.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

class UpdatePromptWalk : public featureroad::FeatureWalkTest {
protected:
    UpdatePromptWalk()
        : FeatureWalkTest("notices")
    {
    }
};

TEST(UpdatePromptTime, TheNextMidnightOfTheGameClock)
{
    const struct {
        std::int64_t now, next;
    } cases[] = {
        { 0, 54000 }, // 09:00 there: midnight comes at 15:00 UTC
        { 53999, 54000 }, { 54000, 140400 }, // midnight itself: the next one
        { -1, 54000 }, { -32401, -32400 }, // before the epoch, on the day before
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CommonUtil::getTomorrowStartTime(c.now), c.next) << c.now;
        EXPECT_EQ(CommonUtil::getTomorrowStartTimeString(c.now), std::to_string(c.next));
    }
}

TEST_F(UpdatePromptWalk, ShownOnceADayAndClosedByCancel)
{
    launch();
    ASSERT_NE(walkToMap(), nullptr);
    GameManager* manager = GameManager::getInstance();
    engine::UserDefault* store = engine::UserDefault::getInstance();
    const std::int64_t now = manager->getServerTime() / 1000;

    store->setStringForKey(localflag::UpdateAskDialog, "0");
    ASSERT_TRUE(manager->showUpdateAskDialog());
    EXPECT_EQ(store->getStringForKey(localflag::UpdateAskDialog), CommonUtil::getTomorrowStartTimeString(now));
    ASSERT_TRUE(runUntil([this] { return find<UpdateAskDialog>() != nullptr && find<UpdateAskDialog>()->isActive(); }));
    frames.steps(10);
    EXPECT_FALSE(shot("update_prompt").empty());
    EXPECT_FALSE(manager->showUpdateAskDialog()) << "not again the same day";
    ASSERT_TRUE(tapPart("button_common_cancel_2"));
    ASSERT_TRUE(runUntil([this] { return find<UpdateAskDialog>() == nullptr; }));

    // The stored second itself is not yet past; a second later it is, and a broken entry counts as 0.
    for (const auto& [stored, shown] : { std::pair { std::to_string(now + 5), false },
             std::pair { std::to_string(now - 1), true }, std::pair { std::string("garbage"), true } }) {
        store->setStringForKey(localflag::UpdateAskDialog, stored);
        EXPECT_EQ(manager->showUpdateAskDialog(), shown) << stored;
        if (shown) {
            ASSERT_TRUE(runUntil([this] { return find<UpdateAskDialog>() != nullptr; }));
            find<UpdateAskDialog>()->close(RESULT_CANCEL);
            ASSERT_TRUE(runUntil([this] { return find<UpdateAskDialog>() == nullptr; }));
        }
    }
}

} // namespace
