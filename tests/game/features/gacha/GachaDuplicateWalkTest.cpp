// A second copy of a character from the gacha, on the real app and server by touches: the level-up
// presentation draws the map skill's level before the draw, the level it rises to and its top,
// and the map skill's dialog that follows draws the new level and the top, as the character's
// copies set them.
#include "anim/CustomSprite.h"
#include "anim/Player.h"
#include "game/api/ClientState.h"
#include "game/api/HttpInfo.h"
#include "game/api/PlayerData.h"
#include "game/api/QuroInfo.h"
#include "game/app/GameManager.h"
#include "game/features/gacha/GachaConfirmDialogs.h"
#include "game/features/gacha/GachaResultDialogs.h"
#include "game/features/gacha/GachaWnd.h"
#include "game/master/QuroMast.h"
#include "game/master/QuroSkillGrowthMast.h"
#include "game/server/InsideServer.h"
#include "game/server/records/ServerPlayerDatabase.h"
#include "tests/game/app/PlayerFinger.h"
#include "tests/game/features/gacha/GachaRoad.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class GachaDuplicateWalk : public gacharoad::GachaRoadTest {
protected:
    // The digits drawn on a number part of a player; empty when none.
    static std::string digitsOn(anim::Player* owner, const char* part)
    {
        anim::CustomSprite* holder = owner != nullptr ? owner->getPart(part) : nullptr;
        return holder != nullptr && walk::isShown(holder) ? walk::drawnDigits(walk::counterUnder(holder))
                                                          : std::string();
    }
    // The map skill's gauge of the level-up presentation over the gacha window; null when none.
    anim::Player* rollingGauge() const
    {
        GachaWnd* wnd = find<GachaWnd>();
        anim::CustomSprite* gauge = wnd != nullptr ? walk::findPart(wnd, "gacha_guage_rolling") : nullptr;
        return gauge != nullptr && walk::isShown(gauge) ? gauge->getChildPlayer() : nullptr;
    }
};

TEST_F(GachaDuplicateWalk, ASecondCopyDrawsTheMapSkillsLevelsBeforeAndAfter)
{
    ASSERT_NE(mapWithGacha(), nullptr);
    // Every character of the first gacha owned once: whichever the draw gives is a second copy.
    for (int quroId = 1; quroId <= 6; ++quroId)
        own(quroId, 1);

    ASSERT_NE(openWindow(), nullptr) << "the gacha window from the footer";
    ASSERT_TRUE(tapPart("button_gacha_gachapo_act_1", 40));
    ASSERT_NE(find<GachaConfirmDialog>(), nullptr);
    ASSERT_TRUE(tapPart("button_common_ok_1", 10));

    // The presentation: the map skill's gauge with the level before the draw and the top level.
    anim::Player* gauge = nullptr;
    ASSERT_TRUE(runUntil([&] { return (gauge = rollingGauge()) != nullptr; }, 1500)) << "the level-up presentation";
    frames.steps(20);
    GachaWnd* wnd = find<GachaWnd>();
    ASSERT_NE(wnd, nullptr);
    shot("second_copy_presentation");
    gauge = rollingGauge();
    ASSERT_NE(gauge, nullptr);
    const std::string before = digitsOn(gauge, "num_quro_level_now");
    const std::string top = digitsOn(gauge, "num_quro_level_max");
    // A character owned once already holds its map skill at a level, below a top of its own.
    EXPECT_NE(before, "0") << "the map skill's level before the second copy";
    EXPECT_NE(top, "0") << "the map skill's top level";
    // The drawn character, as the server counted its copies.
    int drawn = 0;
    for (const auto& row : server().getPlayerDatabase().playerQuroList)
        if (row->skillLevel == 2)
            drawn = row->quroId;
    ASSERT_NE(drawn, 0) << "one character has its second copy";
    const QuroInfo* quros = QuroInfo::getInstance();
    const QuroMast* quro = quros->getQuroMast(drawn);
    ASSERT_NE(quro, nullptr);
    const QuroSkillGrowthMast* once = quros->getSkillGrowthMast(quro->mapSkillGrowthId, 1);
    const QuroSkillGrowthMast* twice = quros->getSkillGrowthMast(quro->mapSkillGrowthId, 2);
    const QuroSkillGrowthMast* most = quros->getSkillGrowthMast(quro->mapSkillGrowthId, quro->maxSkillLv);
    ASSERT_TRUE(once != nullptr && twice != nullptr && most != nullptr) << "character " << drawn << " has a map skill";
    EXPECT_GE(once->level, 1) << "a character owned has its map skill at level 1 at least";
    EXPECT_EQ(before, std::to_string(once->level)) << "the map skill's level before the second copy";
    EXPECT_EQ(top, std::to_string(most->level)) << "the map skill's top level";

    // Once the gauge has filled, the level the second copy brings, when it rose.
    std::string after;
    runUntil(
        [&] {
            anim::Player* now = rollingGauge();
            after = now != nullptr ? digitsOn(now, "num_quro_level_after") : after;
            return !after.empty();
        },
        600);
    shot("second_copy_gauge_filled");
    if (twice->level > once->level)
        EXPECT_EQ(after, std::to_string(twice->level)) << "the map skill's level after the second copy";
    else
        EXPECT_EQ(after, "") << "no rise is drawn where there was none";

    // The skill dialogs after it: the puzzle skill's only when it rose, then the map skill's, with
    // the level the character's two copies give and the top level.
    GachaResultRollingSkillDialog* rolling = nullptr;
    ASSERT_TRUE(runUntil(
        [&] {
            if (auto* active = find<GachaResultActiveSkillDialog>(); active != nullptr && active->isActive()) {
                tapPart("button_common_ok_1", 10);
                return false;
            }
            rolling = find<GachaResultRollingSkillDialog>();
            return rolling != nullptr && rolling->isActive();
        },
        1500))
        << "the map skill's dialog";
    frames.steps(30);
    shot("second_copy_map_skill");
    anim::Player* info = rolling->player->getPartPlayer("gacha_after_rollingup");
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(digitsOn(info, "num_quro_level_after"), std::to_string(twice->level)) << "the map skill's new level";
    EXPECT_EQ(digitsOn(info, "num_quro_level_max"), std::to_string(most->level)) << "the map skill's top level";
    EXPECT_EQ(player().getPlayerQuro(drawn)->skillLevel, 2);

    ASSERT_TRUE(tapPart("button_common_close2_1", 30));
    ASSERT_TRUE(runUntil([&] { return wnd->isActive(); }, 900));
}

} // namespace
