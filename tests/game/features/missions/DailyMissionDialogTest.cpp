// The day's mission dialog: its look (first of the day, normal, clear), the flag the map reads,
// the countdown as a clock, the progress and text lines, the campaign's reward, the dinner kind,
// and the just-achieved record the map hands over by its draw number.
#include "engine/core/CCUserDefault.h"
#include "engine/text/CCLabel.h"
#include "game/api/DinnerMissionInfo.h"
#include "game/features/missions/DailyMissionDialog.h"
#include "game/map/MapChainRoles.h"
#include "game/map/MapRoles.h"
#include "game/master/DailyMissionMast.h"
#include "game/ui/FeatureDirectory.h"
#include "game/ui/UiRoles.h"
#include "game/ui/CommonUtil.h"
#include "tests/game/app/PlayerFinger.h"
#include "tests/game/features/missions/MissionsFixture.h"
#include "tests/support/features/NumberCells.h"

namespace {

class DailyMissionDialogTest : public missionstest::MissionsOverTitleTest {
protected:
    void prepare() override
    {
        auto* row = new DailyMissionMast();
        row->dailyMissionId = 7;
        row->missionText = "Clear count stages with name";
        row->missionType = 310;
        row->rewardCommodityId = 101;
        row->rewardAmount = 3;
        missions().dailyMissionMastMap.replace(row);
        engine::UserDefault::getInstance()->setStringForKey("DailyMissionDialog", "0");
    }
    static DailyMissionRecord record(int current, int count, int64_t lotSeq = 11)
    {
        DailyMissionRecord r;
        r.dailyMissionLotSeq = lotSeq;
        r.dailyMissionId = 7;
        r.targetId = -1;
        r.count = count;
        r.currentCount = current;
        return r;
    }
    static std::string label(anim::Player* sheet, const char* part)
    {
        anim::CustomSprite* holder = sheet != nullptr ? sheet->getPart(part) : nullptr;
        if (holder == nullptr)
            return "<none>";
        for (engine::Node* child : holder->getChildren())
            if (auto* text = dynamic_cast<engine::Label*>(child))
                return text->getString();
        return {};
    }
};

TEST_F(DailyMissionDialogTest, TheFirstShowingOfTheDaySetsTheFlagAndAnAchievedMissionShowsItsClearLook)
{
    me().setDailyMission(record(2, 5));
    DailyMissionDialog* first = DailyMissionDialog::create(0);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->getState(), DailyMissionDialog::kFirst);
    EXPECT_EQ(first->getAnimationName(), "dlg_mission_daily_first");
    const long long flag
        = std::stoll(engine::UserDefault::getInstance()->getStringForKey("DailyMissionDialog", "0"));
    const long long now = uirole::serverClock().getServerTime() / 1000;
    EXPECT_GT(flag, now);
    EXPECT_LE(flag, now + 86400) << "the next day's start";
    EXPECT_GE(first->getShownRemain(), 0);

    DailyMissionDialog* again = DailyMissionDialog::create(0);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->getState(), DailyMissionDialog::kNormal) << "later that day";
    EXPECT_EQ(label(again->sheetPlayer(), "ui_systemfont_3"), "2/5");

    // Past the target: the clear look, the progress held at the target, no countdown.
    DailyMissionDialog* clear = DailyMissionDialog::create(0, record(9, 5));
    ASSERT_NE(clear, nullptr);
    EXPECT_EQ(clear->getState(), DailyMissionDialog::kClear);
    EXPECT_EQ(label(clear->sheetPlayer(), "ui_systemfont_3"), "5/5");
    EXPECT_EQ(clear->getShownRemain(), -1);

    // Five hours and a bit before the day changes: the countdown keeps its leading zero, and its
    // colons stand between the pairs.
    CommonUtil::updateEndOfTodayTime();
    const std::int64_t target = (CommonUtil::getEndOfTodayTime() - (5 * 3600 + 3 * 60 + 9)) * 1000;
    frames.clock().setSystemMicroseconds(
        frames.clock().systemMicroseconds() + (target - uirole::serverClock().getServerTime()) * 1000);
    DailyMissionDialog* late = DailyMissionDialog::create(0);
    ASSERT_NE(late, nullptr);
    EXPECT_EQ(late->getShownRemain(), 50309);
    EXPECT_EQ(walk::drawnDigits(featureroad::numberCellOn(late->sheetPlayer()->getPartPlayer("num_time_num_time_daily_1"))),
        "05:03:09");

    // No mission data yet (count 0) is never the clear look.
    engine::UserDefault::getInstance()->setStringForKey("DailyMissionDialog", "0");
    DailyMissionDialog* empty = DailyMissionDialog::create(0, record(0, 0));
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->getState(), DailyMissionDialog::kFirst);
}

// A player without a daily mission (no record yet, or a record of no known row) reads so in words:
// no gift, progress or clock stands for a task it does not have. A mission shows none of those
// words.
TEST_F(DailyMissionDialogTest, WithoutAMissionTheSheetSaysSoAndShowsNoGiftProgressOrClock)
{
    // Columns: the part, whether it is shown without a mission.
    const std::pair<const char*, bool> parts[] = {
        { "ui_txt_daily_none", true },
        { "layout_set_gift_set_gift_2", false },
        { "ui_txt_progress", false },
        { "ui_txt_time_left", false },
        { "num_time_num_time_daily_1", false },
    };
    DailyMissionRecord unknown = record(0, 3);
    unknown.dailyMissionId = 99;
    for (const DailyMissionRecord& held : { DailyMissionRecord {}, unknown }) {
        me().setDailyMission(held);
        DailyMissionDialog* none = DailyMissionDialog::create(0);
        ASSERT_NE(none, nullptr);
        ASSERT_TRUE(openAndSettle(none));
        settle();
        anim::Player* sheet = none->sheetPlayer();
        ASSERT_NE(sheet, nullptr);
        for (const auto& [part, shown] : parts) {
            ASSERT_NE(sheet->getPart(part), nullptr) << part;
            EXPECT_EQ(walk::isShown(sheet->getPart(part)), shown) << part << " of mission " << held.dailyMissionId;
        }
        for (const char* line : { "ui_systemfont_1", "ui_systemfont_2", "ui_systemfont_3" })
            EXPECT_EQ(label(sheet, line), "") << line;
    }
    DailyMissionDialog* mission = DailyMissionDialog::create(0, record(1, 4));
    ASSERT_NE(mission, nullptr);
    ASSERT_TRUE(openAndSettle(mission));
    settle();
    for (const auto& [part, shown] : parts)
        EXPECT_EQ(walk::isShown(mission->sheetPlayer()->getPart(part)), !shown) << part << " with a mission";
}

TEST_F(DailyMissionDialogTest, TextLinesAndTheCampaignOfNow)
{
    DailyMissionDialog* dialog = DailyMissionDialog::create(0, record(1, 4));
    ASSERT_NE(dialog, nullptr);
    anim::Player* sheet = dialog->sheetPlayer();
    // No target: the name is empty, the count put in.
    EXPECT_EQ(label(sheet, "ui_systemfont_1") + label(sheet, "ui_systemfont_2"), "Clear 4 stages with ");

    // A campaign running now: its reward whatever the row's.
    const long long now = uirole::serverClock().getServerTime();
    missions().addRewardEvent(0, { 1, now - 1000, now + 100000 });
    ASSERT_NE(missions().getCurrentDailyMissionRewardEvent(0), nullptr);
    EXPECT_EQ(missions().getCurrentDailyMissionRewardEvent(3), nullptr) << "the dinner kind has its own";
    missions().addRewardEvent(0, { 0, now - 5000, now + 100000 });
    EXPECT_EQ(missions().getCurrentDailyMissionRewardEvent(0)->seq, 0) << "overlapping: the smaller sequence";
}

// The map takes the just-achieved missions in draw order and has their dialogs made by number.
TEST_F(DailyMissionDialogTest, JustAchievedMissionsComeInDrawOrderToTheirDialogs)
{
    missions().addJustAchievedDailyMission(record(5, 5, 30));
    missions().addJustAchievedDailyMission(record(5, 5, 20));
    maprole::MapNotices& chain = maprole::mapNotices();
    int64_t lotSeq = 0;
    ASSERT_TRUE(chain.takeJustAchievedDailyMission(lotSeq));
    EXPECT_EQ(lotSeq, 20);
    BaseDialog* dialog = chain.createAchievedDailyMissionDialog(0, lotSeq);
    auto* daily = dynamic_cast<DailyMissionDialog*>(dialog);
    ASSERT_NE(daily, nullptr);
    EXPECT_EQ(daily->getRecord().dailyMissionLotSeq, 20);
    EXPECT_EQ(daily->getState(), DailyMissionDialog::kClear);
    ASSERT_TRUE(chain.takeJustAchievedDailyMission(lotSeq));
    EXPECT_EQ(lotSeq, 30);
    EXPECT_FALSE(chain.takeJustAchievedDailyMission(lotSeq));

    // The day's mission decides the map's "complete" and "draw due" answers.
    me().setDailyMission(record(5, 5));
    EXPECT_TRUE(chain.isDailyMissionComplete(false));
    EXPECT_FALSE(chain.isDailyMissionComplete(true)) << "no dinner record";
    EXPECT_TRUE(maprole::mapFeatureState().isDailyMissionLotDue(true));
}

} // namespace
