// The gift box's road on the real app and server, by touches alone: the day's login bonus sheets
// after the first login (the daily stamp, its notice, the milestone stamp, its notice), then the
// gift box from the map's footer with the day's rewards in it, receive all, the summary, back.
// A picture per screen.
#include "anim/CustomSprite.h"
#include "anim/Player.h"
#include "game/api/ClientState.h"
#include "game/api/EventInfo.h"
#include "game/api/HttpInfo.h"
#include "game/api/NoticeInfo.h"
#include "game/api/PlayerInfo.h"
#include "game/api/TutorialInfo.h"
#include "game/app/GameManager.h"
#include "game/features/giftbox/GiftListDialog.h"
#include "game/features/giftbox/LoginBonusDialog.h"
#include "game/map/MapChainRoles.h"
#include "game/map/MapWndNormal.h"
#include "game/ui/FeatureDirectory.h"
#include "game/ui/FixedDialogs.h"
#include "game/ui/GiftDialogs.h"
#include "tests/support/features/FeatureWalk.h"

#include <gtest/gtest.h>

namespace {

class GiftboxWalk : public featureroad::FeatureWalkTest {
protected:
    GiftboxWalk()
        : FeatureWalkTest("giftbox")
    {
    }
    PlayerInfo& gifts() { return *GameManager::getInstance()->getClientState()->getPlayerInfo(); }
    template <class T> T* activeDialog()
    {
        T* dialog = find<T>();
        return dialog != nullptr && dialog->isActive() ? dialog : nullptr;
    }
    template <class T> bool waitFor(int budget = 900)
    {
        return runUntil([this] { return activeDialog<T>() != nullptr; }, budget);
    }
    void tapOn(anim::CustomSprite* part)
    {
        ASSERT_NE(part, nullptr);
        const engine::Vec2 point = screenPointOf(part);
        tapAt(point.x, point.y);
        frames.steps(30);
    }
    // Taps the notice's OK button and waits until it has gone.
    template <class T> bool closeNotice()
    {
        if (!tapPart("button_common_ok_1"))
            return false;
        return runUntil([this] { return find<T>() == nullptr; });
    }
};

TEST_F(GiftboxWalk, LoginBonusSheetsThenTheGiftBoxFromTheFooterReceiveAllAndBack)
{
    launch();
    // The login bonus sheets the map opens on arrival are this walk's own screens.
    ASSERT_NE(walkToMap(5000, false), nullptr) << "the normal map after boot";

    // The day's sheets: the daily bonus stamps today's slot, its notice, then the milestone.
    ASSERT_TRUE(runUntil([this] {
        auto* sheet = find<LoginBonusDialog>();
        return sheet != nullptr && sheet->isCloseButtonEnabled();
    })) << "the daily sheet, stamped";
    LoginBonusDialog* sheet = find<LoginBonusDialog>();
    EXPECT_EQ(sheet->player->getPlayAnimeName(), "dlg_loginbonus_1");
    EXPECT_TRUE(sheet->isMilestoneToday()) << "the total login day 1 has a milestone row";
    EXPECT_FALSE(shot("daily_sheet").empty());
    ASSERT_TRUE(tapPart("button_common_close"));
    ASSERT_TRUE(waitFor<MapVideoRewardDialog>()) << "the daily reward's notice";
    EXPECT_FALSE(shot("daily_notice").empty());
    ASSERT_TRUE(closeNotice<MapVideoRewardDialog>());
    ASSERT_TRUE(runUntil([this] {
        auto* again = find<LoginBonusDialog>();
        return again != nullptr && !again->isMilestoneToday() && again->isCloseButtonEnabled();
    })) << "the milestone stamp";
    EXPECT_FALSE(shot("milestone_stamp").empty());
    ASSERT_TRUE(tapPart("button_common_close"));
    ASSERT_TRUE(waitFor<MapVideoRewardDialog>()) << "the milestone's notice";
    EXPECT_FALSE(shot("milestone_notice").empty());
    ASSERT_TRUE(closeNotice<MapVideoRewardDialog>());
    ASSERT_TRUE(runUntil([this] { return find<LoginBonusDialog>() == nullptr; }));
    EXPECT_FALSE(NoticeInfo::getInstance()->loginBonusGetFlag) << "the chain ends with the flag cleared";

    // The gift box: the day's rewards of both bonuses wait in it. Its footer button opens once the
    // gift-box tutorial is done (the tutorials feature plays it; here it counts as done).
    TutorialInfo::getInstance()->addCleared(kGiftboxTutorialId);
    currentMap()->updateFooterButtons();
    frames.steps(120);
    // An event character's clover notice still waiting is dropped once the box shows the gifts.
    EventInfo::getInstance()->pushNpcCloverGift("ev_npc", 3);
    ASSERT_TRUE(tapPart("button_all_foot_gift_1")) << "the footer's gift button";
    ASSERT_TRUE(waitFor<GiftListDialog>()) << "the gift box after its list answer";
    EXPECT_TRUE(EventInfo::getInstance()->getNpcCloverGiftQueue().empty());
    GiftListDialog* box = find<GiftListDialog>();
    const size_t before = box->getGifts().size();
    EXPECT_GE(before, 2u) << "the daily and the total bonus rewards";
    EXPECT_FALSE(shot("giftbox").empty());

    ASSERT_TRUE(tapPart("button_all_get_all"));
    ASSERT_TRUE(waitFor<GiftAskGetAllDialog>());
    EXPECT_FALSE(shot("receive_all_ask").empty());
    ASSERT_TRUE(tapPart("button_common_ok_1"));
    ASSERT_TRUE(waitFor<GiftGetAllDialog>()) << "the summary after the get answer";
    EXPECT_FALSE(find<GiftGetAllDialog>()->getRows().empty());
    EXPECT_FALSE(shot("receive_all_summary").empty());
    // Both the summary and the box have a close button of this name: touch the summary's.
    tapOn(find<GiftGetAllDialog>()->player->getPart("button_common_close2_1"));
    ASSERT_TRUE(runUntil([this, before] {
        GiftListDialog* list = activeDialog<GiftListDialog>();
        return list != nullptr && find<GiftGetAllDialog>() == nullptr && list->getGifts().size() < before;
    })) << "the box reloaded without the received gifts "
        << (find<GiftGetAllDialog>() != nullptr) << " " << (activeDialog<GiftListDialog>() != nullptr) << " "
        << find<GiftListDialog>()->getGifts().size() << " " << gifts().getSortedGiftList().size();
    // What stays is what receive-all never takes (special, character and the like).
    EXPECT_FALSE(gifts().hasReceivableGifts());
    EXPECT_EQ(find<GiftListDialog>()->getGifts().size(), gifts().getSortedGiftList().size());
    EXPECT_FALSE(shot("giftbox_after").empty());

    ASSERT_TRUE(tapPart("button_common_close2_1"));
    ASSERT_TRUE(runUntil([this] { return find<GiftListDialog>() == nullptr; }));
    EXPECT_FALSE(shot("map_again").empty());
}

} // namespace
