// The shared gift and reward dialogs on the shipped layouts: the layout and number part each
// amount takes, the events each commodity posts, the receive-all summary, the wait-limit time,
// the bag titles and every notice's button.
#include "game/ui/CommonUtil.h"
#include "game/ui/GiftDialogs.h"
#include "game/ui/ListLayer.h"
#include "game/ui/RewardDialogs.h"
#include "tests/game/features/giftbox/GiftboxFixture.h"

#include <functional>

namespace {

using giftboxtest::GiftboxTest;
using giftboxtest::PostedEvents;

GiftValue gift(int commodityId, int number, int type = 1)
{
    GiftValue value;
    value.giftboxSeq = 7;
    value.type = type;
    value.commodityId = commodityId;
    value.number = number;
    value.displayName = "Momo";
    return value;
}

std::string digitPart(int n)
{
    return "num_set_right_num_" + std::to_string(n) + "digit_1";
}

TEST_F(GiftboxTest, AGiftShowsItsAmountInThePartOfItsDigitCount)
{
    struct Case {
        int commodityId, number;
        const char* layout;
        const char* part;
        int digits;
    };
    // commodity, amount, layout, gift part, digit part shown
    const Case cases[] = {
        { 511, 5, "dlg_giftlist_get_coin", "dlg_giftlist_get_coin", 6 },
        { 301, 5, "dlg_giftlist_get", "dlg_giftllist_get", 2 },
        { 301, 100, "dlg_giftlist_get", "dlg_giftllist_get", 3 },
        { 101, 1000, "dlg_giftlist_get", "dlg_giftllist_get", 4 },
        { 920, 1000, "dlg_giftlist_get_giftticket", "dlg_giftlist_get_giftticket", 4 },
        { 920, 10000, "dlg_giftlist_get_giftticket", "dlg_giftlist_get_giftticket", 5 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.commodityId) + " x " + std::to_string(c.number));
        GiftGetDialog* dialog = GiftGetDialog::create(gift(c.commodityId, c.number));
        ASSERT_NE(dialog, nullptr);
        window->openDialogOnTop(dialog, nullptr);
        settle();
        EXPECT_EQ(dialog->player->getPlayAnimeName(), c.layout);
        anim::Player* part = dialog->player->getPartPlayer(c.part);
        ASSERT_NE(part, nullptr);
        EXPECT_EQ(shownNumber(part->getPartPlayer(digitPart(c.digits))), c.number);
        for (int n = 2; n <= 5; ++n)
            if (n != c.digits && c.digits != 6) {
                EXPECT_FALSE(shown(part, digitPart(n))) << n;
            }
        dialog->removeFromParent();
    }
}

TEST_F(GiftboxTest, EachCommodityPostsItsOwnPresentationEvent)
{
    struct Case {
        int commodityId, type;
        bool present;
        const char* event; // empty: none
    };
    const Case cases[] = {
        { 101, 1, false, "event_PlayGetClover" },
        { 101, 13, false, "" }, // a clover request plays no clover
        { 101, 12, true, "event_PlayGetClover2" },
        { 511, 1, false, "event_PlayGetCoin" },
        { 512, 1, false, "event_PlayGetRuby" },
        { 6010, 1, false, "event_PlayGetDinnerTicket" },
        { 7003, 1, false, "event_UpdateSugorokuItem" },
        { 301, 1, false, "" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.commodityId);
        PostedEvents events(giftboxtest::giftEvents());
        BaseDialog* dialog = c.present
            ? static_cast<BaseDialog*>(GiftGetPresentDialog::create(gift(c.commodityId, 1, c.type)))
            : GiftGetDialog::create(gift(c.commodityId, 1, c.type));
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(events.posted, *c.event ? std::vector<std::string> { c.event } : std::vector<std::string> {});
    }
}

TEST_F(GiftboxTest, ThePresentDialogOffersOneSendButtonAndClosesWithZeroOnIt)
{
    GiftGetPresentDialog* dialog = GiftGetPresentDialog::create(gift(101, 3, 12));
    ASSERT_NE(dialog, nullptr);
    std::vector<int> results;
    ASSERT_TRUE(openAndSettle(dialog, [&](EResultCode r) { results.push_back(r); }));
    anim::Player* part = dialog->player->getPartPlayer("dlg_giftlist_getsend");
    ASSERT_NE(part, nullptr);
    EXPECT_FALSE(shown(part, "button_all_send_2"));
    EXPECT_EQ(shownNumber(part->getPartPlayer("num_set_right_num_1digit_1")), 3);
    ASSERT_TRUE(tapPart("button_all_send_1"));
    ASSERT_TRUE(runUntil([&] { return !results.empty(); }, 300));
    EXPECT_EQ(results, std::vector<int>({ RESULT_OK }));
}

TEST_F(GiftboxTest, ReceiveAllSumsAmountsPerKindAndPostsEachKindOnce)
{
    std::vector<GiftValue> received = { gift(511, 100), gift(301, 2), gift(511, 100), gift(301, 3), gift(511, 100) };
    PostedEvents events(giftboxtest::giftEvents());
    GiftGetAllDialog* dialog = GiftGetAllDialog::create(received);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->getRows(), (std::vector<RewardValue> { { 511, 0, 300 }, { 301, 0, 5 } }));
    EXPECT_EQ(events.count("event_UpdateCoin"), 1);
    window->openDialogOnTop(dialog, nullptr);
    settle(20);
    ASSERT_NE(dialog->tableView, nullptr);
    EXPECT_EQ(shownNumber(dialog->getCellPlayer(0)->getPartPlayer("num_set_right_num_6digit_1")), 300);
    EXPECT_EQ(shownNumber(dialog->getCellPlayer(1)->getPartPlayer("num_set_right_num_6digit_1")), 5);
}

TEST_F(GiftboxTest, TheWaitLimitShowsTheTimeLeftOnceOrNothingWithoutAnInterval)
{
    EXPECT_EQ(GiftFailBridgeWaitLimitDialog::remainingSeconds(5999, 5000), 0);
    EXPECT_EQ(GiftFailBridgeWaitLimitDialog::remainingSeconds(3723000 + 400, 400), 3723);
    EXPECT_EQ(CommonUtil::secondsToHhmmss(3723), 10203);

    GiftFailBridgeWaitLimitDialog* none = GiftFailBridgeWaitLimitDialog::create(7, 0);
    ASSERT_NE(none, nullptr);
    window->openDialogOnTop(none, nullptr);
    settle();
    anim::Player* part = none->player->getPartPlayer("dlg_giftlist_fail_bridge_3");
    EXPECT_FALSE(shown(part, "num_time_num_time_friend_1"));
    EXPECT_FALSE(shown(part, "ui_txt_time_bridge"));

    BeginnerGiftFailBridgeWaitLimitDialog* beginner = BeginnerGiftFailBridgeWaitLimitDialog::create(7, 1);
    ASSERT_NE(beginner, nullptr);
    EXPECT_EQ(beginner->player->getPlayAnimeName(), "dlg_giftlist_fail_bridge_4");
}

TEST_F(GiftboxTest, EveryNoticeClosesWithItsButtonOnTheNamedPart)
{
    struct Case {
        std::function<BaseDialog*()> make;
        const char* layout;
        const char* buttonPart;
    };
    const Case cases[] = {
        { [] { return GiftFailGetAllDialog::create(); }, "dlg_giftlist_fail_all", "dlg_giftlist_fail_all" },
        { [] { return GiftFailGetCloverDialog::create(); }, "dlg_giftlist_fail_clover", "dlg_giftlist_fail_clover" },
        { [] { return GiftFailGetCloverEndlessDialog::create(); }, "dlg_giftlist_fail_endless",
            "dlg_giftlist_fail_endless" },
        { [] { return GiftFailGetItemDialog::create(); }, "dlg_giftlist_fail_item", "dlg_giftlist_get" },
        { [] { return GiftFailGetTicketDialog::create(); }, "dlg_giftlist_fail_ticket", "dlg_giftlist_fail_ticket" },
        { [] { return GiftNotReceiveTicketDialog::create(); }, "dlg_giftlist_not_receive_ticket",
            "dlg_giftlist_not_receive" },
        { [] { return GiftFailBridgeUnlockedDialog::create(); }, "dlg_giftlist_fail_bridge_1",
            "dlg_giftlist_fail_bridge_1" },
        { [] { return GiftFailBridgeOverflowDialog::create(); }, "dlg_giftlist_fail_bridge_2",
            "dlg_giftlist_fail_bridge_2" },
        { [] { return AfterReleasingQuroBookDialog::create(); }, "dlg_qr_locked", "qr_scan_release" },
        { [] { return RewardGetDialog::create(501, 3); }, "dlg_giftlist_get_coin", "dlg_giftlist_get_coin" },
        { [] { return RewardGetToGiftboxDialog::create(503, 3, 0); }, "dlg_giftget_toBox_item",
            "dlg_giftget_toBox_item" },
        { [] { return CraftRewardGetToGiftboxDialog::create(511, 3, -1); }, "dlg_giftget_toBox_coin",
            "dlg_giftget_toBox_coin" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.layout);
        BaseDialog* dialog = c.make();
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->player->getPlayAnimeName(), c.layout);
        std::vector<int> results;
        ASSERT_TRUE(openAndSettle(dialog, [&](EResultCode r) { results.push_back(r); }));
        anim::Player* part = dialog->player->getPartPlayer(c.buttonPart);
        ASSERT_NE(part, nullptr);
        anim::CustomSprite* ok = part->getPart("button_common_ok_1");
        ASSERT_NE(ok, nullptr);
        ASSERT_TRUE(std::find(dialog->buttons.begin(), dialog->buttons.end(), ok) != dialog->buttons.end());
        const engine::Vec2 point = screenPointOf(ok);
        tapAt(point.x, point.y);
        ASSERT_TRUE(runUntil([&] { return !results.empty(); }, 300));
        EXPECT_EQ(results, std::vector<int>({ RESULT_OK }));
    }
}

TEST_F(GiftboxTest, OneRewardShowsItsKindsLayoutAndPostsOnlyForItsCurrencies)
{
    struct Case {
        int commodityId, amount;
        const char* layout;
        const char* event;
    };
    const Case cases[] = {
        { 511, 300, "dlg_giftlist_get_coin", "event_PlayGetCoin" },
        { 501, 300, "dlg_giftlist_get_coin", "" },
        { 270001, 40, "dlg_giftlist_get_coin", "" },
        { 101, 5, "dlg_giftlist_get", "event_PlayGetClover" },
        { 512, 5, "dlg_giftlist_get", "event_PlayGetRuby" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.commodityId);
        PostedEvents events(giftboxtest::giftEvents());
        RewardGetDialog* dialog = RewardGetDialog::create(c.commodityId, c.amount);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->player->getPlayAnimeName(), c.layout);
        EXPECT_EQ(dialog->paramId, -1);
        anim::Player* part
            = dialog->player->getPartPlayer(RewardGetDialog::kindPartName(RewardGetDialog::kindOf(c.commodityId)));
        ASSERT_NE(part, nullptr);
        ASSERT_NE(part->getPart("num"), nullptr);
        auto* number = dynamic_cast<NumberSpriteCell*>(
            part->getPart("num")->getChildren().empty() ? nullptr : part->getPart("num")->getChildren().back());
        ASSERT_NE(number, nullptr);
        EXPECT_EQ(number->getTargetValue(), c.amount);
        EXPECT_EQ(events.posted, *c.event ? std::vector<std::string> { c.event } : std::vector<std::string> {});
    }
    // Gift tickets take the five-digit part and no "num" display.
    RewardGetDialog* tickets = RewardGetDialog::create(920, 12000);
    ASSERT_NE(tickets, nullptr);
    window->openDialogOnTop(tickets, nullptr);
    settle();
    anim::Player* part = tickets->player->getPartPlayer("dlg_giftlist_get_giftticket");
    EXPECT_EQ(shownNumber(part->getPartPlayer(digitPart(5))), 12000);
    EXPECT_FALSE(shown(part, digitPart(3)));
    EXPECT_TRUE(part->getPart("num")->getChildren().empty());
}

TEST_F(GiftboxTest, BagListsTakeTheirTitleAndTheirFormByKind)
{
    // rewards, title key
    const std::pair<std::vector<RewardValue>, const char*> titles[] = {
        { { { 1501, 4, 1 } }, "LS_MSG_REWARDBAG_GET_TITLE" },
        { { { 1502, 4, 1 } }, "" },
        { { { 511, 0, 100 }, { 920, 0, 3 } }, "LS_MSG_REWARDBAG_GET_TICKET" },
        { { { 511, 0, 100 }, { 1501, 4, 1 } }, "LS_MSG_REWARDBAG_GET" },
    };
    for (const auto& [rewards, key] : titles)
        EXPECT_STREQ(RewardBagGetListDialog::titleKeyOf(rewards), key);

    RewardBagListDialog* beginner = RewardBagListDialog::create(2, 12, { { 511, 0, 100 } });
    ASSERT_NE(beginner, nullptr);
    EXPECT_EQ(beginner->player->getPlayAnimeName(), "dlg_rewardbag_list_be");
    RewardBagListDialog* normal = RewardBagListDialog::create(1, 12, { { 511, 0, 100 }, { 801, 3, 1 } });
    ASSERT_NE(normal, nullptr);
    EXPECT_EQ(normal->player->getPlayAnimeName(), "dlg_rewardbag_list");
    EXPECT_EQ(normal->getRewards().size(), 2u);

    PostedEvents events(giftboxtest::giftEvents());
    RewardGetListDialog* list = RewardGetListDialog::create({ { 101, 0, 5 }, { 511, 0, 50 } });
    ASSERT_NE(list, nullptr);
    window->openDialogOnTop(list, nullptr);
    settle(20);
    // Made and rebuilt rows post their header updates again.
    EXPECT_EQ(events.count("event_UpdateClover"), 1);
    EXPECT_GE(events.count("event_UpdateCoin"), 2);

    ProfilePictureRewardGetDialog* failed = ProfilePictureRewardGetDialog::create(9, 0);
    ASSERT_NE(failed, nullptr);
    EXPECT_EQ(failed->player->getPlayAnimeName(), "dlg_giftget_usericon_fail");
    EXPECT_TRUE(failed->getRewards().empty());
}

} // namespace
