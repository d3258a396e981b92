// The news by touch over the real app: map, option menu, news list, the admin line's row, its
// message (an empty line kept as an empty row); the map's ticker with an area mission just
// achieved. A picture per screen.
#include "engine/core/CCFileUtils.h"
#include "engine/director/CCDirector.h"
#include "game/api/ClientState.h"
#include "game/api/MissionInfo.h"
#include "game/api/NoticeInfo.h"
#include "game/api/PlayerData.h"
#include "game/features/notices/AdminMessageDialogs.h"
#include "game/map/MapWndNormal.h"
#include "game/ui/BannerDialogs.h"
#include "game/ui/CommonUtil.h"
#include "game/ui/ListLayer.h"
#include "game/ui/UiRoles.h"
#include "tests/support/features/FeatureWalk.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class NoticeWalk : public featureroad::FeatureWalkTest {
protected:
    NoticeWalk()
        : FeatureWalkTest("notices")
    {
    }
    // Waits until a dialog of type T is found and active, and returns false when the budget runs
    // out. The dialog is looked up afresh on each poll, since it may not exist yet, or may exist
    // before it is active.
    template <class T> bool waitActive(int budget = 600)
    {
        return runUntil(
            [this] {
                T* dialog = find<T>();
                return dialog != nullptr && dialog->isActive();
            },
            budget);
    }
};

TEST_F(NoticeWalk, AnAdminLineFromTheNewsList)
{
    launch();
    ASSERT_NE(walkToMap(), nullptr);
    const long long now = uirole::serverClock().getServerTime();
    // Added before the news is opened, and valid from a second ago until an hour ahead, which
    // leaves the walk time to spare.
    NoticeInfo::getInstance()->addAdminMessage(
        { 8, 1, "", "First paragraph.\n\nSecond paragraph.", now - 1000, now + 3600000 });
    engine::FileUtils::getInstance()->createDirectory(CommonUtil::getTemporaryPath());

    ASSERT_TRUE(tapPart("button_all_foot_option"));
    ASSERT_TRUE(runUntil([this] { return findPart("button_all_opt_event_1") != nullptr; }));
    frames.steps(20);
    ASSERT_TRUE(tapPart("button_all_opt_event_1"));
    ASSERT_TRUE(waitActive<BannerBaseDialog>());
    BannerBaseDialog* news = find<BannerBaseDialog>();
    ASSERT_NE(news->tableView, nullptr);
    engine::extension::TableViewCell* row = news->tableView->cellAtIndex(0);
    ASSERT_NE(row, nullptr);
    EXPECT_FALSE(shot("news_list").empty());

    // A point inside the first row, in the row's own coordinates. World y counts up from the
    // bottom while tapAt counts down from the top, so y is subtracted from the window height: 700
    // in a window 1000 high is tapped at 300.
    const engine::Vec2 centre = row->convertToWorldSpace(engine::Vec2(300, 75));
    tapAt(centre.x, engine::Director::getInstance()->getWinSize().height - centre.y);
    ASSERT_TRUE(waitActive<AdminMessagePopupDialog>());
    AdminMessagePopupDialog* message = find<AdminMessagePopupDialog>();
    EXPECT_EQ(message->messageGroupSeq, 8);
    // The two line breaks must give an empty string between the paragraphs; without it the gap
    // between them would be lost.
    EXPECT_EQ(message->getLines(), (std::vector<std::string> { "First paragraph.", "", "Second paragraph." }));
    frames.steps(10);
    EXPECT_FALSE(shot("admin_message").empty());
    ASSERT_TRUE(tapPart("button_common_ok_1"));
    ASSERT_TRUE(runUntil([this] { return find<AdminMessagePopupDialog>() == nullptr; }));
}

TEST_F(NoticeWalk, TheMapTicksAnAreaMissionJustAchieved)
{
    launch();
    MapWndNormal* map = walkToMap();
    ASSERT_NE(map, nullptr);
    ClientState* state = ClientState::getInstance();
    const std::vector<const AreaMissionMast*> missions = state->getMissionInfo()->getAreaMissionList(1);
    ASSERT_FALSE(missions.empty()) << "the sample world's first map has area missions";
    const AreaMissionMast* mission = missions.front();
    // A mission without text would leave the ticker nothing to show, so the sample data is checked
    // first.
    ASSERT_FALSE(mission->missionText.empty());

    // As a stage-clear answer reports it: the mission's name goes on the ticker.
    state->getPlayerData()->setAreaMissionProgress(mission->areaMissionId, mission->count, 0, 1);
    ASSERT_TRUE(runUntil([this] {
        // The map is fetched again on each poll instead of using the pointer from walkToMap, and
        // the null check covers a poll that finds no map.
        MapWndNormal* shown = currentMap();
        return shown != nullptr && shown->getPlayingAnnounceCount() > 0;
    })) << "the map plays the announcement";
    uirole::Announcement left;
    // Playing takes the announcement off the holder's queue, so the same entry is not there to be
    // played a second time.
    EXPECT_FALSE(uirole::noticeBoard().frontAnnounce(left)) << "it left the queue";
    frames.steps(40);
    EXPECT_FALSE(shot("ticker").empty());
    // The budget of 1200 gives the animation time to run to its end; the count falls back to 0
    // only then.
    ASSERT_TRUE(runUntil([this] {
        MapWndNormal* shown = currentMap();
        return shown != nullptr && shown->getPlayingAnnounceCount() == 0;
    }, 1200)) << "the banner leaves when its animation ends";
}

} // namespace
