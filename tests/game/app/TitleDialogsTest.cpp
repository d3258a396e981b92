// The title window's own state and the dialogs it opens: building the title forgets the last
// session's notices and event pick.
#include "game/api/ClientState.h"
#include "game/api/EventInfo.h"
#include "game/api/NoticeInfo.h"
#include "tests/game/app/AppSceneFixture.h"

#include <gtest/gtest.h>

namespace {

using apptest::findTitleWindow;
using TitleDialogsTest = apptest::AppSceneTest;

TEST_F(TitleDialogsTest, BuildingTheTitleForgetsTheSessionsNoticesAndEventPick)
{
    ClientState* state = GameManager::getInstance()->getClientState();
    NoticeInfo* notices = state->getNoticeInfo();
    notices->loginBonuses.push_back(LoginBonusData { 1, 1, 1, 0, 0, 0 });
    notices->loginBonusGetFlag = true;
    notices->setMaintenanceStartDate(123);
    notices->addInfoBanner(InfoBanner {});
    notices->addAdminMessage(AdminMessage {});
    notices->addGachaBanner(GachaBannerData {});
    notices->addRecommendBanner(RecommendBanner {});
    notices->addStageOvertake(StageOvertakeNotice { 1, "P2", 10 });
    notices->worldRecordUpdated = true;
    notices->hiScoreUpdated = true;
    notices->setDoduzudaShop(DoduzudaShopData { 1, 1 });
    notices->pushAnnounce("old news");
    notices->setBadgeCount(3, 4);
    notices->packNotices.push_back("pack");
    state->getEventInfo()->setCurrentSelection(2);

    director->runWithScene(TitleScene::createScene());
    frames.step();
    ASSERT_NE(findTitleWindow(director->getRunningScene()), nullptr);

    EXPECT_TRUE(notices->loginBonuses.empty());
    EXPECT_FALSE(notices->loginBonusGetFlag);
    EXPECT_EQ(notices->getMaintenanceStartDate(), 0);
    EXPECT_TRUE(notices->getInfoBanners().empty());
    EXPECT_TRUE(notices->getAdminMessages().empty());
    EXPECT_TRUE(notices->getGachaBanners().empty());
    EXPECT_TRUE(notices->getRecommendBanners().empty());
    EXPECT_TRUE(notices->getStageOvertakes().empty());
    EXPECT_FALSE(notices->worldRecordUpdated);
    EXPECT_TRUE(notices->getDoduzudaShops().empty());
    EXPECT_TRUE(notices->getAnnouncements().empty());
    EXPECT_EQ(state->getEventInfo()->getCurrentSelection(), -1);
    // Kept: badges, pack-sale notices and the stage result's own flags.
    EXPECT_EQ(notices->getBadgeCount(3), 4);
    EXPECT_EQ(notices->packNotices.size(), 1u);
    EXPECT_TRUE(notices->hiScoreUpdated);
}

} // namespace
