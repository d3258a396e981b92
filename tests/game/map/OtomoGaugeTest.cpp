// The companion's gain effect after a stage: nothing without pieces or a gauge; the gauge waits
// 62 frames, a completed mission shows its reward before the next mission's progress, and the
// shown mission catches up with the current one once, at the end.
#include "tests/game/map/MapTestSupport.h"

#include "anim/Player.h"
#include "game/api/MissionInfo.h"
#include "game/api/QuroInfo.h"
#include "game/ui/CommonUtil.h"

#include <gtest/gtest.h>

namespace maptest {
namespace {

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
        { "no pieces", true, 0, 1, 1, false, "" },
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
        EXPECT_EQ(QuroInfo::getInstance()->otomoQuroDelCount, 0) << "the pending pieces are taken";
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

} // namespace
} // namespace maptest
