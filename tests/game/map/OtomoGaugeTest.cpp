// The companion's gain effect after a stage: nothing without a pending count or a gauge; the gauge waits
// 62 frames, a completed mission shows its reward before the next mission's progress, and the
// shown mission catches up with the current one once, at the end.
#include "tests/game/map/MapTestSupport.h"

#include "anim/Player.h"
#include "engine/text/CCLabel.h"
#include "game/api/MissionInfo.h"
#include "game/api/QuroInfo.h"
#include "game/map/MapChainRoles.h"
#include "game/ui/CommonUtil.h"
#include "game/ui/GaugeSprite.h"

#include <gtest/gtest.h>

namespace maptest {
namespace {

// Fixture with an entered scene, two mission records and one helper that writes the companion's
// whole state. Mission 1 wants 10 pieces and pays 1101, mission 2 wants 20 and pays 8000. Ids
// without a record, such as the 3 and 9 used below, are wanted as such by their rows, so a third
// record must not take them.
class OtomoGaugeTest : public MapTest {
protected:
    void SetUp() override
    {
        MapTest::SetUp();
        // A skip or fatal failure in the base SetUp returns only from that function, so it has to
        // be asked for here before the scene is touched.
        if (IsSkipped() || HasFatalFailure())
            return;
        enterScene();
        for (const auto& [id, target, reward] : { std::tuple { 1, 10, 1101 }, std::tuple { 2, 20, 8000 } }) {
            auto* mission = new OtomoQuroMissionMast();
            mission->otomoQuroMissionId = id;
            mission->targetCount = target;
            mission->rewardCommodityId = reward;
            MissionInfo::getInstance()->otomoQuroMissionMastMap.add(mission);
        }
    }
    // The shown pair is what the gauge last drew, the current pair what the player has reached,
    // and pending the pieces not yet played as an effect. They are set independently, so a case
    // can pair a moved count with nothing pending. All five values are overwritten, which keeps
    // one case from leaking into the next.
    void setMission(int shownId, int shownCount, int currentId, int currentCount, int pending)
    {
        QuroInfo* quros = QuroInfo::getInstance();
        quros->prevOtomoQuroMissionId = shownId;
        quros->prevOtomoQuroMissionCount = shownCount;
        quros->setOtomoQuroMissionId(currentId);
        quros->setOtomoQuroMissionCount(currentCount);
        quros->otomoQuroDelCount = pending;
    }
};

// The count goes from 3 to 6 in each row, so the rows differ only in the gauge, the pending count
// and the mission reached. Rows that show no effect must still call the continuation, since
// whatever follows the effect goes on from there.
TEST_F(OtomoGaugeTest, GainEffectRunsItsContinuationOnceAndSyncsTheGauge)
{
    struct Case {
        const char* name;
        bool hasGauge;
        int pending;
        int shownId;
        int currentId;
        // True where the effect plays, which takes both a gauge and a pending count above zero.
        bool waits;
        const char* dialogs;
    };
    const Case cases[] = {
        { "nothing pending", true, 0, 1, 1, false, "" },
        { "no gauge", false, 3, 1, 1, false, "" },
        { "same mission", true, 3, 1, 1, true, "" },
        { "mission completed", true, 3, 1, 2, true, "OtomoMissionRewardGetDialog 1101" },
    };
    // One frame short of the 62 the gauge waits, so a continuation that comes early is caught.
    const float sixtyOneFrames = CommonUtil::framesToSeconds(61);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The recorder outlives a case; without the clear, dialogs of an earlier row would be
        // joined into this one's text.
        dialogs.others.clear();
        setMission(c.shownId, 3, c.currentId, 6, c.pending);
        TestMap* map = makeMap();
        anim::Player* gauge = anim::Player::create();
        // The player is made in either case but handed to the map only here; in the row without a
        // gauge it stays outside the map and is not looked at again.
        if (c.hasGauge) {
            map->otomoGaugePlayer = gauge;
            map->addChild(gauge);
        }
        int runs = 0;
        // The continuation writes to a counter local to this iteration, so the effect has to end,
        // or the map leave, before the iteration does.
        map->effectAddOtomoQuro([&runs] { ++runs; });
        EXPECT_EQ(QuroInfo::getInstance()->otomoQuroDelCount, 0) << "the pending count is taken";
        if (c.waits) {
            EXPECT_EQ(runs, 0);
            EXPECT_FALSE(gauge->isVisible()) << "the effect's gauge stands in for the map's";
            runFor(sixtyOneFrames);
            EXPECT_EQ(runs, 0) << "the gauge waits 62 frames";
        }
        // A completed mission waits again for the next mission's fill after its reward.
        runFor(2.5f);
        // Read after the long run and not at the first call, so that a second call would show as
        // 2.
        EXPECT_EQ(runs, 1);
        std::string opened;
        for (const std::string& o : dialogs.others)
            opened += o;
        // The entries are joined without a separator, so a reward opened twice reads as a doubled
        // text and fails.
        EXPECT_EQ(opened, c.dialogs);
        if (c.waits) {
            EXPECT_TRUE(gauge->isVisible());
            // In the completed row this means mission 2 at 6: the shown pair moves to the new
            // mission instead of staying with mission 1 at its target.
            EXPECT_EQ(QuroInfo::getInstance()->prevOtomoQuroMissionId, c.currentId);
            EXPECT_EQ(QuroInfo::getInstance()->prevOtomoQuroMissionCount, 6);
        }
        map->removeFromParent();
    }
}

// Back on the map from a play, whatever the play's return code, the gauge draws the count the
// server's answer holds once the chain has run: a first clear of a stage that was not the current
// one counts the companion's pieces as any first clear does, and its completed mission shows its
// reward. Columns: the return code, the pieces the answer counted, the mission and count it
// reached (shown before: mission 1 at 0 of 10), the reward dialog the chain opens.
TEST_F(OtomoGaugeTest, EveryReturnLeavesTheGaugeAtTheServersCount)
{
    struct Case {
        int code;
        int pending;
        int reachedId;
        int reachedCount;
        const char* dialogs;
    };
    // In the row with 12 pieces, mission 1 takes 10 to reach its target and the other 2 land on
    // mission 2. Hence mission 2 at 2, with the reward 1101 of mission 1.
    const Case cases[] = {
        { 104, 6, 1, 6, "" },
        { 105, 6, 1, 6, "" },
        // An answer whose count moved with no pieces pending: no effect to show, the count stands.
        { 104, 0, 1, 6, "" },
        { 102, 6, 1, 6, "" },
        { 102, 12, 2, 2, "OtomoMissionRewardGetDialog 1101" },
        // A replay counts nothing, but the answer's count stands even when the gauge lagged behind.
        { 101, 0, 1, 6, "" },
        { 103, 0, 1, 6, "" },
        // A play the client found no record for.
        { 0, 6, 1, 6, "" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.code) + " counted " + std::to_string(c.pending));
        dialogs.others.clear();
        // The shown side starts at mission 1 with 0 while the rows end at 6, or at 2 on mission 2,
        // so a gauge left unsynced fails in each of them.
        setMission(1, 0, c.reachedId, c.reachedCount, c.pending);
        game().setPlayMode(GameData::kEventMode);
        game().setCurrentStageId(5);
        TestMap* map = makeMap(0, static_cast<ECreateCode>(c.code));
        anim::Player* gauge = anim::Player::create();
        map->otomoGaugePlayer = gauge;
        map->addChild(gauge);
        int runs = 0;
        // Entering the chain at the result dialog's close leaves the dialog itself out of the
        // test.
        map->onCloseResultDialog([&runs] { ++runs; });
        runFor(4.0f);
        EXPECT_EQ(runs, 1) << "the chain ends once";
        const QuroInfo* quros = QuroInfo::getInstance();
        // With nothing pending no gain effect plays, yet the rows with 0 pieces want the shown
        // count moved from 0 to 6 all the same.
        EXPECT_EQ(quros->prevOtomoQuroMissionId, c.reachedId) << "the mission the gauge draws";
        EXPECT_EQ(quros->prevOtomoQuroMissionCount, c.reachedCount) << "the count the gauge draws";
        std::string opened;
        for (const std::string& o : dialogs.others)
            opened += o;
        EXPECT_EQ(opened, c.dialogs);
        map->removeFromParent();
    }
}

// Two outputs are checked, the stage the gauge stands at and a state number. The rows first take
// three ways to draw nothing, then stage 8 still to clear, then stage 8 cleared with and without a
// stage 9 to move to, and last a mission without a record.
TEST_F(OtomoGaugeTest, GaugeStateFollowsTheMissionAndThePlayersProgress)
{
    struct Case {
        const char* name;
        bool hideOnly;
        // Compared with the clock fixed at 1000: 500 is over, 5000 is still running.
        int64_t endDate;
        bool normalValid;
        int shownId;
        // Read together with highest: 8 and 7 mean the next stage is not cleared yet, so the gauge
        // stands at 8. With 8 and 8 it is cleared, and the gauge goes on to 9 where the next map
        // has stages, or stays at 8 with state 1.
        int next;
        int highest;
        int pending;
        bool nextMapHasStages;
        bool showFinished;
        // -5: nothing drawn.
        int stageId;
        int state;
    };
    const Case cases[] = {
        { "hidden on the dinner map", true, 5000, true, 1, 8, 7, 0, false, false, -5, -1 },
        { "period over", false, 500, true, 1, 8, 7, 0, false, false, -5, -1 },
        { "not valid on the normal map", false, 5000, false, 1, 8, 7, 0, false, false, -5, -1 },
        { "running", false, 5000, true, 1, 8, 7, 0, false, false, 8, 0 },
        { "all cleared, next map ready", false, 5000, true, 1, 8, 8, 0, true, false, 9, 0 },
        { "all cleared", false, 5000, true, 1, 8, 8, 0, false, true, 8, 1 },
        { "no mission record", false, 5000, true, 3, 8, 7, 0, false, true, 8, 2 },
    };
    uitest::FixedClock clock(1000);
    ClearedUpTo cleared;
    // The role points at a local, so the reset after the loop has to be reached. That is why the
    // loop uses EXPECT throughout: an ASSERT would return early and leave the pointer behind.
    maprole::setMapTutorials(&cleared);
    // Stage 8 is put on map 1. The row added in the loop puts stage 9 on map 2, so going on to it
    // crosses to another map.
    session.rows[8] = { 8, 1 };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QuroInfo* quros = QuroInfo::getInstance();
        setMission(c.shownId, 3, c.shownId, 3, c.pending);
        quros->setOtomoQuroMissionEndDate(c.endDate);
        quros->otomoQuroMissionNormalMapValid = c.normalValid;
        features.nextStage = c.next;
        cleared.highest = c.highest;
        playModes.stageRows.clear();
        if (c.nextMapHasStages) {
            StageMast row;
            row.stageId = 9;
            row.mapId = 2;
            playModes.stageRows.push_back(row);
        }
        game().setPlayMode(GameData::kNormalMode);
        TestMap* map = makeMap();
        // Markers planted before the call. If dispOtomoMission draws nothing they stay as they
        // are, which is what the first three rows expect.
        map->otomoStageId = -5;
        map->otomoGaugeState = -1;
        map->dispOtomoMission(c.hideOnly, c.showFinished);
        EXPECT_EQ(map->otomoStageId, c.stageId);
        EXPECT_EQ(map->otomoGaugeState, c.state);
        map->removeFromParent();
    }
    maprole::setMapTutorials(nullptr);
}

// The gauge's own project under the name the window draws from: the gauge with its labels, the
// reward icon with the boost set, and the gain effect holding its own copy of the gauge.
std::string gaugeProject()
{
    // The lambdas write JSON fragments. This one gives a part's starting entry and brings no
    // comma; plain and holder give a part and begin with a comma, so they have to follow the root
    // part.
    const auto image = [](const std::string& part) { return R"(")" + part + R"(": {"cell": "ui_otomo_mission/bar"})"; };
    const auto plain = [](const std::string& part) { return R"(, {"name": ")" + part + R"(", "parent": "root"})"; };
    // A holder shows another pack's animation, named as pack/animation. Its starting entry is the
    // instance form below, not a cell.
    const auto holder = [](const std::string& part, const std::string& instance) {
        return R"(, {"name": ")" + part + R"(", "parent": "root", "type": 3, "instance": ")" + instance + R"("})";
    };
    const std::string instanced = R"({"instance": {"start": 0, "end": 9, "loop": 0, "flags": 1}})";
    const std::vector<std::string> icons = { "ui_gifticon_otomo_boost_5m", "ui_gifticon_otomo_boost_15m",
        "ui_gifticon_otomo_boost_30m", "ui_gifticon_otomo_boost_1h" };
    // A 32 by 8 shape of one colour is split into halves 16 wide: the left one serves as the bar
    // and the gauge, the right one as the gauge's mask.
    std::string j = R"({"cellMaps": [{"name": "ui_otomo_mission", "image": "ui_otomo_mission.png", "wrap": 0,
        "filter": 0, "shape": {"width": 32, "height": 8, "color": [240, 120, 40, 255]},
        "cells": [{"name": "bar", "x": 0, "y": 0, "w": 16, "h": 8},
          {"name": "ui_map_otomo_mission_gauge", "x": 0, "y": 0, "w": 16, "h": 8},
          {"name": "ui_map_otomo_mission_gauge_mask", "x": 16, "y": 0, "w": 16, "h": 8}]}], "packs": [)";
    // The packs nest: boost is held by reward, reward by gauge, and gauge by the effect. Each
    // instance text has to match the pack and animation names written here, so a rename must be
    // made in both places.
    j += R"({"name": "boost", "parts": [{"name": "root"})";
    for (const std::string& icon : icons)
        j += plain(icon);
    j += R"(], "animations": [{"name": "boost", "fps": 30, "frames": 10, "labels": [], "initial": {)";
    // The comma goes before each entry but the first, as JSON allows none after the last.
    for (size_t i = 0; i < icons.size(); ++i)
        j += (i ? ", " : "") + image(icons[i]);
    j += "}}]}, ";
    j += R"({"name": "reward", "parts": [{"name": "root"})" + plain("ui_gifticon_dummy")
        + holder("set_gift_otomo_boost_icon", "boost/boost")
        + R"(], "animations": [{"name": "reward", "fps": 30, "frames": 10, "labels": [], "initial": {)"
        + image("ui_gifticon_dummy") + R"(, "set_gift_otomo_boost_icon": )" + instanced + "}}]}, ";
    const std::vector<std::string> gaugeImages
        = { "ui_systemfont_count_down", "num_time_mission", "ui_systemfont_count", "ui_map_otomo_mission_gauge",
              "eff_otomo_mission_gauge_up", "eff_otomo_mission_gauge_full" };
    j += R"({"name": "gauge", "parts": [{"name": "root"})";
    for (const std::string& part : gaugeImages)
        j += plain(part);
    j += holder("otomo_mission_map_reward", "reward/reward")
        + R"(], "animations": [{"name": "gauge", "fps": 30, "frames": 10, "labels": [], "initial": {)";
    // Here a comma may follow each entry, because the reward's entry comes right after the loop.
    for (const std::string& part : gaugeImages)
        j += image(part) + ", ";
    j += R"("otomo_mission_map_reward": )" + instanced + "}}]}, ";
    // 400 frames at 30 a second last about 13 seconds, longer than the tests below run, so the
    // effect's animation does not reach its end while they watch it.
    j += R"({"name": "anm_map_otomo_mission_eff", "parts": [{"name": "root"})" + plain("otomo_add_position")
        + holder("menu_otomo_mission_gauge", "gauge/gauge")
        + R"(], "animations": [{"name": "otomo_add", "fps": 30, "frames": 400, "labels": [], "initial": {)"
        + image("otomo_add_position") + R"(, "menu_otomo_mission_gauge": )" + instanced + "}}]}]}";
    return j;
}

// The map tests run without the shipped resources; the labels are checked where a font loads.
bool hasFont()
{
    // Making a label is the probe itself: it comes back null where the font cannot be loaded.
    return engine::Label::createWithTTF("a", "fonts/TT_SPSeurat-EB.ttf", 20) != nullptr;
}

// A missing player, part or child named label gives "(none)", so the test fails on a text mismatch
// instead of following a null pointer.
std::string labelText(anim::Player* player, const std::string& part)
{
    anim::CustomSprite* sprite = player != nullptr ? player->getPart(part) : nullptr;
    auto* label = sprite != nullptr ? dynamic_cast<engine::Label*>(sprite->getChildByName("label")) : nullptr;
    return label != nullptr ? label->getString() : std::string("(none)");
}

// The tests above use blank players and check state. Here a registered project gives the players
// real parts, so labels, icons and the bar can be read back.
class OtomoGaugeTextTest : public OtomoGaugeTest {
protected:
    void SetUp() override
    {
        OtomoGaugeTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // Registered before a test makes its map or player, since the gain effect and gauge() draw
        // from the project of this name.
        registry()->addDataWithKey("ui_menu_main", project("ui_menu_main", gaugeProject()), "");
    }
    anim::Player* gauge()
    {
        anim::Player* host = player("ui_menu_main");
        // Zero seconds pass in the update after this, so the animation is set up on its first
        // frame without moving on, and the nested gauge can be fetched.
        host->play("anm_map_otomo_mission_eff/otomo_add", 1, 0);
        host->update(0);
        return host->getPartPlayer("menu_otomo_mission_gauge");
    }
};

// The count gets thousands separators and is not capped at the target, as 1,234/10 shows. The
// commodity 8000 swaps the plain icon for the boost set, and a mission without a record reads as
// target 0 with the plain icon.
TEST_F(OtomoGaugeTextTest, CountAndTimeLabelsAndTheRewardIconByCommodity)
{
    struct Case {
        const char* name;
        int missionId;
        int count;
        bool visible;
        const char* countText;
        // The boost set, then the plain icon.
        bool boostShown;
        bool iconShown;
    };
    const Case cases[] = {
        { "plain reward", 1, 1234, true, "1,234/10", false, true },
        { "plain reward hidden", 1, 3, false, "3/10", false, false },
        { "companion boost", 2, 20000, true, "20,000/20", true, false },
        { "companion boost hidden", 2, 0, false, "0/20", false, false },
        { "no mission record", 9, 5, true, "5/0", false, true },
    };
    uitest::FixedClock clock(1000);
    // The end lies exactly three hours after the fixed clock, the same span that is given to
    // getLeftTimeStr below.
    QuroInfo::getInstance()->setOtomoQuroMissionEndDate(1000 + 3 * 3600 * 1000LL);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Shown and current are equal, so the text does not depend on which of the two is drawn.
        setMission(c.missionId, c.count, c.missionId, c.count, 0);
        TestMap* map = makeMap();
        anim::Player* g = gauge();
        ASSERT_NE(g, nullptr);
        map->showOtomoCountOf(g);
        map->showOtomoReward(g, c.visible);
        map->updateOtomoMissionTime(g);
        if (hasFont()) {
            EXPECT_EQ(labelText(g, "ui_systemfont_count"), c.countText);
            EXPECT_EQ(labelText(g, "ui_systemfont_count_down"), CommonUtil::getLeftTimeStr(3 * 3600 * 1000LL));
        }
        EXPECT_FALSE(partShown(g, "num_time_mission"));
        anim::Player* reward = g->getPartPlayer("otomo_mission_map_reward");
        ASSERT_NE(reward, nullptr);
        EXPECT_EQ(partShown(reward, "set_gift_otomo_boost_icon"), c.boostShown);
        EXPECT_EQ(partShown(reward, "ui_gifticon_dummy"), c.iconShown);
        if (c.boostShown) {
            anim::Player* boost = reward->getPartPlayer("set_gift_otomo_boost_icon");
            // Three of the four boost icons must be hidden and the fourth shown, so a set left
            // with several icons visible fails.
            for (const char* icon :
                { "ui_gifticon_otomo_boost_5m", "ui_gifticon_otomo_boost_15m", "ui_gifticon_otomo_boost_1h" })
                EXPECT_FALSE(partShown(boost, icon)) << icon;
            EXPECT_TRUE(partShown(boost, "ui_gifticon_otomo_boost_30m"));
        }
        map->removeFromParent();
    }
}

// A mission at 3 of 10 reaching 7: the effect's gauge counts up to 7/10 on a bar at 0.7, and the
// companion flies into the gauge and is gone after its 18 frames.
TEST_F(OtomoGaugeTextTest, GainEffectCountsTheEffectsGaugeUpAndTheCompanionFliesIn)
{
    // The 3 shown and the 4 pending add up to the current 7.
    setMission(1, 3, 1, 7, 4);
    TestMap* map = makeMap();
    anim::Player* shown = anim::Player::create();
    map->otomoGaugePlayer = shown;
    map->addChild(shown);
    int runs = 0;
    map->effectAddOtomoQuro([&runs] { ++runs; });
    anim::Player* effect = nullptr;
    // The map does not hand the effect out, so it is found by its content; the blank shown player
    // has no such part and is passed over.
    for (engine::Node* child : map->getChildren())
        if (auto* p = dynamic_cast<anim::Player*>(child); p != nullptr && p->getPartPlayer("menu_otomo_mission_gauge"))
            effect = p;
    ASSERT_NE(effect, nullptr);
    anim::Player* effectGauge = effect->getPartPlayer("menu_otomo_mission_gauge");
    const bool labels = hasFont();
    if (labels) {
        EXPECT_EQ(labelText(effectGauge, "ui_systemfont_count"), "3/10") << "the shown count before the fill";
    }
    anim::CustomSprite* barPart = effectGauge->getPart("ui_map_otomo_mission_gauge");
    ASSERT_NE(barPart, nullptr);
    // The bar is not part of the project above but a child hung on the gauge part, so it is looked
    // up by type.
    GaugeSprite* bar = nullptr;
    for (engine::Node* child : barPart->getChildren())
        if (auto* g = dynamic_cast<GaugeSprite*>(child))
            bar = g;
    ASSERT_NE(bar, nullptr);
    EXPECT_FLOAT_EQ(bar->getRate(), 0.3f);
    anim::CustomSprite* position = effect->getPart("otomo_add_position");
    ASSERT_NE(position, nullptr);
    ASSERT_EQ(position->getChildrenCount(), 1u) << "the flying companion";
    // Two frames more than the 18 of the flight.
    runFor(CommonUtil::framesToSeconds(20));
    EXPECT_EQ(position->getChildrenCount(), 0u) << "the companion leaves after its flight";
    // 60 frames in all, two short of the fill's start.
    runFor(CommonUtil::framesToSeconds(40));
    EXPECT_FLOAT_EQ(bar->getRate(), 0.3f) << "the fill waits 62 frames";
    // 68 frames in all, so the fill has run for about 6 and the rate must lie strictly between its
    // two ends.
    runFor(CommonUtil::framesToSeconds(8));
    const float during = bar->getRate();
    // Text and rate are read at the same moment, because the next run takes both to their final
    // values.
    const std::string duringText = labelText(effectGauge, "ui_systemfont_count");
    EXPECT_GT(during, 0.3f);
    EXPECT_LT(during, 0.7f);
    runFor(2.0f);
    EXPECT_FLOAT_EQ(bar->getRate(), 0.7f);
    if (labels) {
        // The expected count is cut down, not rounded: a rate of 0.45 reads 4/10.
        EXPECT_EQ(duringText, std::to_string(static_cast<int>(during * 10)) + "/10") << "the label follows the bar";
        EXPECT_EQ(labelText(effectGauge, "ui_systemfont_count"), "7/10");
    }
    EXPECT_EQ(runs, 1);
    map->removeFromParent();
}
} // namespace
} // namespace maptest
