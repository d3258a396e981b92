// The companion's gain effect after a stage: nothing without a pending count or a gauge; the gauge waits
// 62 frames, a completed mission shows its reward before the next mission's progress, and the
// shown mission catches up with the current one once, at the end.
#include "tests/game/map/MapTestSupport.h"

#include "anim/Player.h"
#include "game/api/MissionInfo.h"
#include "game/api/QuroInfo.h"
#include "game/map/MapChainRoles.h"
#include "game/ui/CommonUtil.h"

#include <gtest/gtest.h>

namespace maptest {
namespace {

class Cleared : public maprole::MapTutorials {
public:
    int findTutorialByTrigger(int, int) const override { return 0; }
    int getHighestClearedStageId() const override { return highest; }
    bool hasClearedRecord(int) const override { return true; }
    int getLastUnlockedNormalMapId() const override { return 0; }
    bool hasOwnQuros() const override { return false; }
    int getGachaCount(int) const override { return 0; }
    bool needsTitleTutorial() const override { return false; }
    int getAccountLinkState() const override { return 0; }
    void markTutorialDone(int) override { }
    int highest = 0;
};

class OtomoGaugeTest : public MapTest {
protected:
    void SetUp() override
    {
        MapTest::SetUp();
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

TEST_F(OtomoGaugeTest, GainEffectRunsItsContinuationOnceAndSyncsTheGauge)
{
    struct Case {
        const char* name;
        bool hasGauge;
        int pending;
        int shownId;
        int currentId;
        bool waits;
        const char* dialogs;
    };
    const Case cases[] = {
        { "nothing pending", true, 0, 1, 1, false, "" },
        { "no gauge", false, 3, 1, 1, false, "" },
        { "same mission", true, 3, 1, 1, true, "" },
        { "mission completed", true, 3, 1, 2, true, "OtomoMissionRewardGetDialog 1101" },
    };
    const float sixtyOneFrames = CommonUtil::framesToSeconds(61);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dialogs.others.clear();
        setMission(c.shownId, 3, c.currentId, 6, c.pending);
        TestMap* map = makeMap();
        anim::Player* gauge = anim::Player::create();
        if (c.hasGauge) {
            map->otomoGaugePlayer = gauge;
            map->addChild(gauge);
        }
        int runs = 0;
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
        EXPECT_EQ(runs, 1);
        std::string opened;
        for (const std::string& o : dialogs.others)
            opened += o;
        EXPECT_EQ(opened, c.dialogs);
        if (c.waits) {
            EXPECT_TRUE(gauge->isVisible());
            EXPECT_EQ(QuroInfo::getInstance()->prevOtomoQuroMissionId, c.currentId);
            EXPECT_EQ(QuroInfo::getInstance()->prevOtomoQuroMissionCount, 6);
        }
        map->removeFromParent();
    }
}

TEST_F(OtomoGaugeTest, GaugeStateFollowsTheMissionAndThePlayersProgress)
{
    struct Case {
        const char* name;
        bool hideOnly;
        int64_t endDate;
        bool normalValid;
        int shownId;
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
    Cleared cleared;
    maprole::setMapTutorials(&cleared);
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
        map->otomoStageId = -5;
        map->otomoGaugeState = -1;
        map->dispOtomoMission(c.hideOnly, c.showFinished);
        EXPECT_EQ(map->otomoStageId, c.stageId);
        EXPECT_EQ(map->otomoGaugeState, c.state);
        map->removeFromParent();
    }
    maprole::setMapTutorials(nullptr);
}

} // namespace
} // namespace maptest
