// The clover shop and the dinner-ticket purchase over the map of the booted app, their commodity
// requests answered by the server; and the maintenance checks that stop the endless clover.
#include "anim/CustomSprite.h"
#include "anim/Player.h"
#include "game/api/GameInfo.h"
#include "game/api/HttpInfo.h"
#include "game/api/NoticeInfo.h"
#include "game/api/PlayerData.h"
#include "game/app/LocalizedManager.h"
#include "game/features/shop/CloverShop.h"
#include "game/features/shop/DinnerTicketShop.h"
#include "game/features/shop/MaintenanceBeforeDialog.h"
#include "game/features/shop/RubyShop.h"
#include "game/map/MapWndNormal.h"
#include "game/server/InsideServer.h"
#include "game/ui/CommonDialog.h"
#include "tests/game/features/shop/ShopWalk.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

bool visible(anim::Player* player, const char* part)
{
    anim::CustomSprite* sprite = player != nullptr ? player->getPart(part) : nullptr;
    return sprite != nullptr && sprite->isVisible();
}

class CloverAndTicket : public shopwalk::ShopWalkTest {
protected:
    void boot()
    {
        launch();
        map = walkToMap();
        ASSERT_NE(map, nullptr);
        ASSERT_TRUE(GameManager::getInstance()->getHttpInfo()->getServer().debugSetFreeRuby(100));
        player()->setRuby(100, 100);
    }
    CloverShopDialog* openShop()
    {
        shopClosed.reset();
        map->openShopDialog(
            [] { return CloverShopDialog::create(); }, [this](EResultCode result) { shopClosed = result; }, false);
        return shown<CloverShopDialog>();
    }
    void closeShop()
    {
        if (CloverShopDialog* shop = find<CloverShopDialog>())
            shop->close(RESULT_OK);
        runUntil([this] { return find<CloverShopDialog>() == nullptr; });
    }

    MapWndNormal* map = nullptr;
    std::optional<EResultCode> shopClosed;
};

TEST_F(CloverAndTicket, TheShopsFormsFollowTheCloverSalesCampaign)
{
    ASSERT_NO_FATAL_FAILURE(boot());
    // Columns: campaign (-1: no sale), clovers on sale, endless clover on sale.
    const struct {
        int campaign;
        bool clovers;
        bool endless;
    } cases[]
        = { { -1, false, false }, { 0, true, true }, { 1, true, false }, { 2, false, true }, { 5, false, false } };
    GameInfo* game = GameInfo::getInstance();
    for (const auto& c : cases) {
        game->clearSaleEvents();
        if (c.campaign >= 0)
            game->addSaleEvent(1, now() - 1000, now() + 3600000, 3, 0, c.campaign, "", 0);
        CloverShopDialog* shop = openShop();
        ASSERT_NE(shop, nullptr) << c.campaign;
        anim::Player* body = shop->player;
        EXPECT_EQ(visible(body, "button_num_ruby_change_sale_1"), c.clovers) << c.campaign;
        EXPECT_EQ(visible(body, "button_num_ruby_change_2"), !c.clovers) << c.campaign;
        EXPECT_EQ(visible(body, "button_num_ruby_change_sale_2"), c.endless) << c.campaign;
        EXPECT_EQ(visible(body, "button_num_ruby_change_3"), !c.endless) << c.campaign;
        if (c.campaign == 2)
            shot("clover_shop_sale");
        closeShop();
    }
    game->clearSaleEvents();
}

TEST_F(CloverAndTicket, CloversAreBoughtOnlyWithNoneInHandAndEndlessOnlyFarFromMaintenance)
{
    ASSERT_NO_FATAL_FAILURE(boot());
    // With one clover in hand the clover button shows the error notice and the shop stays.
    player()->setCloverDirect(1);
    CloverShopDialog* shop = openShop();
    ASSERT_NE(shop, nullptr);
    shot("clover_shop");
    shop->openConfirmDialog(COMMODITY_CLOVER, false);
    CloverBuyErrorDialog* error = shown<CloverBuyErrorDialog>();
    ASSERT_NE(error, nullptr);
    shot("clover_error");
    error->close(RESULT_OK);
    ASSERT_NE(shown<CloverShopDialog>(), nullptr);
    EXPECT_EQ(find<CloverBuyConfirmDialog>(), nullptr);

    // With none, the confirmation; without rubies its OK offers the ruby shop, which this
    // edition never opens: the player is told so, and the confirmation stays with nothing sent.
    player()->setCloverDirect(0);
    player()->setRuby(0, 0);
    shop->openConfirmDialog(COMMODITY_CLOVER, false);
    CloverBuyConfirmDialog* confirm = shown<CloverBuyConfirmDialog>();
    ASSERT_NE(confirm, nullptr);
    shot("clover_confirm");
    confirm->onClickOK(nullptr);
    frames.steps(30);
    EXPECT_EQ(find<RubyShopDialog>(), nullptr) << "no ruby shop in this edition";
    EXPECT_EQ(find<CloverBoughtDialog>(), nullptr);
    CommonDialog* told = shown<CommonDialog>();
    ASSERT_NE(told, nullptr) << "the not-sold message";
    EXPECT_EQ(told->message, LocalizedManager::getText("LS_MSG_RUBY_NOT_SOLD"));
    told->close(RESULT_OK);
    ASSERT_TRUE(runUntil([&] { return find<CommonDialog>() == nullptr; }));
    EXPECT_TRUE(confirm->isActive()) << "nothing sent";
    confirm->close(RESULT_CANCEL);
    frames.steps(30);
    EXPECT_FALSE(shopClosed.has_value()) << "a cancel leaves the shop open";
    closeShop();

    // The endless clover: a maintenance 60 minutes ahead or less stops it, 61 minutes or one
    // already begun does not.
    NoticeInfo* board = NoticeInfo::getInstance();
    const struct {
        int64_t aheadMs;
        bool warned;
    } edges[] = { { 61 * 60000, false }, { 60 * 60000, true }, { 1, true }, { -1000, false } };
    for (const auto& edge : edges) {
        board->setMaintenanceStartDate(0);
        ASSERT_NE(openShop(), nullptr);
        // Set just before the tap: the map reacts to a maintenance ahead on its own.
        board->setMaintenanceStartDate(now() + edge.aheadMs);
        EXPECT_EQ(board->isMaintenanceWithinItemTime(111), edge.warned) << edge.aheadMs;
        find<CloverShopDialog>()->openConfirmDialog(COMMODITY_UNLIMITED_CLOVER, false);
        if (edge.warned) {
            MaintenanceBeforeDialog* warning = shown<MaintenanceBeforeDialog>();
            ASSERT_NE(warning, nullptr) << edge.aheadMs;
            board->setMaintenanceStartDate(0);
            warning->close(RESULT_OK);
            ASSERT_TRUE(runUntil([this] { return shopClosed.has_value(); })) << "the shop closes after the warning";
        } else {
            CloverBuyEndlessConfirmDialog* endless = shown<CloverBuyEndlessConfirmDialog>();
            ASSERT_NE(endless, nullptr) << edge.aheadMs;
            board->setMaintenanceStartDate(0);
            endless->close(RESULT_CANCEL);
            frames.steps(30);
            EXPECT_NE(shown<CloverShopDialog>(), nullptr) << "a cancel leaves the shop open";
            closeShop();
        }
    }
    board->setMaintenanceStartDate(0);
    EXPECT_FALSE(board->isMaintenanceSoon());
}

TEST_F(CloverAndTicket, DinnerTicketsAreBoughtOnlyWithNoneInHand)
{
    ASSERT_NO_FATAL_FAILURE(boot());
    int bought = 0;
    int notBought = 0;
    auto buy = [&] {
        DinnerTicketBuyDialog::buyDinnerTicket(
            map, [&] { ++bought; }, [&] { ++notBought; });
    };

    player()->setDinnerTicketCount(1);
    buy();
    DinnerTicketBuyErrorDialog* error = shown<DinnerTicketBuyErrorDialog>();
    ASSERT_NE(error, nullptr);
    error->close(RESULT_OK);
    ASSERT_TRUE(runUntil([&] { return notBought == 1; }));

    // A cancel sends nothing.
    player()->setDinnerTicketCount(0);
    buy();
    DinnerTicketAskDialog* ask = shown<DinnerTicketAskDialog>();
    ASSERT_NE(ask, nullptr);
    ask->close(RESULT_CANCEL);
    ASSERT_TRUE(runUntil([&] { return notBought == 2; }));
    EXPECT_EQ(bought, 0);

    // Without rubies the OK offers the ruby shop, which this edition never opens: the player is
    // told so, and the question stays.
    player()->setRuby(0, 0);
    buy();
    ask = shown<DinnerTicketAskDialog>();
    ASSERT_NE(ask, nullptr);
    shot("ticket_ask");
    ask->onClickOK(nullptr);
    frames.steps(30);
    EXPECT_EQ(find<RubyShopDialog>(), nullptr) << "no ruby shop in this edition";
    EXPECT_EQ(find<DinnerTicketBoughtDialog>(), nullptr);
    CommonDialog* told = shown<CommonDialog>();
    ASSERT_NE(told, nullptr) << "the not-sold message";
    told->close(RESULT_OK);
    ASSERT_TRUE(runUntil([&] { return find<CommonDialog>() == nullptr; }));
    EXPECT_TRUE(ask->isActive());
    ask->close(RESULT_CANCEL);
    ASSERT_TRUE(runUntil([&] { return notBought == 3; }));
    EXPECT_EQ(bought, 0);
}

} // namespace
