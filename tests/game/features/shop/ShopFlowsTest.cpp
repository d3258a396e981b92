// The shops' answers to the map and the play screen through the booted app's routers: the pack
// news ids and the real-goods pack sale's end, and the lack and plus flows opened over a window.
#include "game/api/EventData.h"
#include "game/api/EventInfo.h"
#include "game/api/FreeItemInfo.h"
#include "game/api/NoticeInfo.h"
#include "game/api/PlayerData.h"
#include "game/api/PurchaseProductInfo.h"
#include "game/app/LocalizedManager.h"
#include "game/features/shop/CloverShop.h"
#include "game/features/shop/CoinShop.h"
#include "game/features/shop/DinnerTicketShop.h"
#include "game/features/shop/RubyShop.h"
#include "game/map/MapChainRoles.h"
#include "game/map/MapRoles.h"
#include "game/map/MapWndNormal.h"
#include "game/puzzle/screen/StageDialogRoles.h"
#include "game/ui/CommonDialog.h"
#include "tests/game/features/shop/ShopWalk.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace {

class ShopFlows : public shopwalk::ShopWalkTest {
protected:
    void boot()
    {
        launch();
        map = walkToMap();
        ASSERT_NE(map, nullptr);
    }
    template <class T> void closeAll(EResultCode result)
    {
        while (T* dialog = find<T>()) {
            dialog->close(result);
            runUntil([dialog, this] { return find<T>() != dialog; });
        }
    }

    MapWndNormal* map = nullptr;
};

TEST_F(ShopFlows, TheMapReadsThePackNewsAndTheRealGoodsSaleFromTheShops)
{
    ASSERT_NO_FATAL_FAILURE(boot());
    NoticeInfo* board = NoticeInfo::getInstance();
    board->clearPackSaleIds();
    for (const char* id : { "pack_b", "pack_a", "pack_c" })
        board->addPackSaleId(id);
    EXPECT_EQ(maprole::mapNotices().getPackNoticeIds(), (std::vector<std::string> { "pack_b", "pack_a", "pack_c" }))
        << "server order, not sorted";
    board->clearPackSaleIds();
    EXPECT_TRUE(maprole::mapNotices().getPackNoticeIds().empty());

    // A real-goods event names its pack's purchase in its first extension row.
    PurchaseProductInfo* packs = PurchaseProductInfo::getInstance();
    packs->setPackSaleData({ "pack_real", 7001, now() - 1000, now() + 86400000, 0, 1 });
    EventInfo* events = EventInfo::getInstance();
    auto addEvent = [&](const char* id, int type, std::vector<EventData::ExtInfo> ext) {
        auto event = std::make_unique<EventData>(id, 1, type, now() - 1000, now() + 86400000);
        EventData::Details details;
        details.extInfos = std::move(ext);
        event->setDetails(details);
        events->addEventData(std::move(event));
    };
    addEvent("ev_real", 23, { { 7001, 0 } });
    addEvent("ev_other_type", 5, { { 7001, 0 } });
    addEvent("ev_no_ext", 23, {});
    addEvent("ev_unsold", 23, { { 7999, 0 } });
    // Columns: event id, found.
    const struct {
        const char* eventId;
        bool found;
    } cases[] = { { "ev_real", true }, { "ev_other_type", false }, { "ev_no_ext", false }, { "ev_unsold", false },
        { "ev_missing", false } };
    for (const auto& c : cases) {
        int64_t end = -5;
        EXPECT_EQ(maprole::mapFeatureState().findEventPackSaleEnd(c.eventId, end), c.found) << c.eventId;
        EXPECT_EQ(end, c.found ? now() + 86400000 : -5) << c.eventId;
    }
}

TEST_F(ShopFlows, TheMapShowsTheFreeItemButtonWhileAFreeItemIsUnexpired)
{
    ASSERT_NO_FATAL_FAILURE(boot());
    FreeItemInfo* items = FreeItemInfo::getInstance();
    ASSERT_NE(items, nullptr);
    // Columns: the free item's expiry (from now, ms; none: no item), the button's question.
    const struct {
        std::optional<int64_t> expiresIn;
        bool shown;
    } cases[] = { { std::nullopt, false }, { 60000, true }, { -60000, false } };
    for (const auto& c : cases) {
        if (c.expiresIn)
            items->setFreeItem(FreeItemInfo::kDeletionBoostCommodityId, now() + *c.expiresIn);
        EXPECT_EQ(maprole::mapFeatureState().hasFreeItemOrBoost(), c.shown) << c.expiresIn.value_or(0);
    }
}

TEST_F(ShopFlows, TheCloverPlusShowsTheEndlessNoticeWhileUnlimitedCloversRunElseTheShop)
{
    ASSERT_NO_FATAL_FAILURE(boot());
    // Columns: unlimited clovers end (from now, ms), the notice shows (else the shop).
    const struct {
        int64_t endFromNow;
        bool notice;
    } cases[] = { { 3600000, true }, { 1000, true }, { -1000, false } };
    for (const auto& c : cases) {
        player()->setUnlimitedCloverEndTime(now() + c.endFromNow);
        stagerole::stagePlayRequests().openCloverPlus(map);
        if (c.notice) {
            EXPECT_NE(shown<CloverBoughtEndlessDialog>(), nullptr) << c.endFromNow;
            EXPECT_EQ(find<CloverShopDialog>(), nullptr) << c.endFromNow;
            closeAll<CloverBoughtEndlessDialog>(RESULT_OK);
        } else {
            EXPECT_NE(shown<CloverShopDialog>(), nullptr) << c.endFromNow;
            EXPECT_EQ(map->shopDialogStack.size(), 1u) << "opened as a shop";
            closeAll<CloverShopDialog>(RESULT_CANCEL);
        }
        EXPECT_TRUE(map->shopDialogStack.empty());
    }
    player()->setUnlimitedCloverEndTime(0);
}

TEST_F(ShopFlows, TheLackFlowsReportTheShopsEndOnceAndAReopenNever)
{
    ASSERT_NO_FATAL_FAILURE(boot());
    int bought = 0;
    int cancelled = 0;
    auto onBuy = [&] { ++bought; };
    auto onCancel = [&] { ++cancelled; };

    // The ruby shop never opens in this edition: neither follow-up runs, and the player is told
    // why instead.
    stagerole::stagePlayRequests().doRubyLack(map, onBuy, onCancel);
    CommonDialog* told = shown<CommonDialog>();
    ASSERT_NE(told, nullptr);
    EXPECT_EQ(told->message, LocalizedManager::getText("LS_MSG_RUBY_NOT_SOLD"));
    EXPECT_EQ(find<RubyShopDialog>(), nullptr);
    closeAll<CommonDialog>(RESULT_OK);
    frames.steps(30);
    EXPECT_EQ(bought + cancelled, 0);
    EXPECT_TRUE(map->shopDialogStack.empty());
    EXPECT_TRUE(map->isActive());

    // The coin shop: 0 buys, 1 cancels, 10 reopens it with neither.
    // Columns: results the shop closes with in turn, then bought, cancelled.
    const struct {
        std::vector<EResultCode> results;
        int bought;
        int cancelled;
    } cases[] = {
        { { RESULT_OK }, 1, 0 },
        { { RESULT_CANCEL }, 0, 1 },
        { { RESULT_REOPEN, RESULT_OK }, 1, 0 },
        { { RESULT_REOPEN, RESULT_REOPEN, RESULT_CANCEL }, 0, 1 },
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        bought = cancelled = 0;
        stagerole::stagePlayRequests().doCoinLack(map, onBuy, onCancel);
        for (EResultCode result : cases[i].results) {
            CoinShopDialog* shop = shown<CoinShopDialog>();
            ASSERT_NE(shop, nullptr) << i;
            EXPECT_EQ(bought + cancelled, 0) << i;
            shop->close(result);
            runUntil([&] { return find<CoinShopDialog>() != shop; });
        }
        frames.steps(30);
        EXPECT_EQ(find<CoinShopDialog>(), nullptr) << i;
        EXPECT_EQ(bought, cases[i].bought) << i;
        EXPECT_EQ(cancelled, cases[i].cancelled) << i;
    }

    // Nothing to do after a purchase: the coin shop is not offered.
    stagerole::stagePlayRequests().doCoinLack(map, nullptr, onCancel);
    frames.steps(30);
    EXPECT_EQ(find<CoinShopDialog>(), nullptr);
}

TEST_F(ShopFlows, TheDinnerTicketFlowRunsExactlyOneEnd)
{
    ASSERT_NO_FATAL_FAILURE(boot());
    int bought = 0;
    int notBought = 0;
    player()->setDinnerTicketCount(1);
    stagerole::stagePlayRequests().buyDinnerTicket(
        map, [&] { ++bought; }, [&] { ++notBought; });
    DinnerTicketBuyErrorDialog* error = shown<DinnerTicketBuyErrorDialog>();
    ASSERT_NE(error, nullptr);
    error->close(RESULT_OK);
    ASSERT_TRUE(runUntil([&] { return notBought == 1; }));
    EXPECT_EQ(bought, 0);
}

// Without a shop the stand-in takes the cancel road at once, whatever the window.
TEST(ShopStandIn, EveryFlowEndsAsCancelled)
{
    stagerole::NeutralStagePlayRequests standIn;
    int ends = 0;
    int buys = 0;
    auto end = [&] { ++ends; };
    auto buy = [&] { ++buys; };
    standIn.doCoinLack(nullptr, buy, end);
    standIn.doRubyLack(nullptr, buy, end);
    standIn.buyDinnerTicket(nullptr, buy, end);
    standIn.openCloverPlus(nullptr);
    EXPECT_EQ(ends, 3);
    EXPECT_EQ(buys, 0);
    // Empty follow-ups are allowed.
    standIn.doCoinLack(nullptr, nullptr, nullptr);
    standIn.buyDinnerTicket(nullptr, nullptr, nullptr);
}

} // namespace
