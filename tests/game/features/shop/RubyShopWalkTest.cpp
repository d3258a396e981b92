// The ruby shop walked by touches. This edition sells no rubies: the lack flow offers nothing even
// with ruby products in the master data. The shop as it is built, opened over a product list set
// by hand: a product's buy button, the store payment (a store double; the server answers no
// purchase path, so those answers are scripted), the bought notice, the shop closed.
#include "game/api/HttpInfo.h"
#include "game/api/PlayerData.h"
#include "game/api/PurchaseProductInfo.h"
#include "game/app/StoreKitManager.h"
#include "game/features/shop/CoinShop.h"
#include "game/features/shop/RubyShop.h"
#include "game/map/MapWndNormal.h"
#include "game/master/PurchaseProductCommodityMast.h"
#include "game/master/PurchaseProductMast.h"
#include "game/puzzle/screen/StageDialogRoles.h"
#include "game/ui/CommonDialog.h"
#include "game/ui/RubyPurchaseDialogs.h"
#include "tests/game/features/shop/ShopStoreDouble.h"
#include "tests/game/features/shop/ShopWalk.h"
#include "tests/support/features/ScriptedAnswers.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace {

constexpr int kWalkRubyProduct = 7;
const char* const kWalkRubyStoreId = "zq.ruby.walk";

class RubyShopWalk : public shopwalk::ShopWalkTest {
protected:
    void SetUp() override
    {
        ShopWalkTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        StoreKitManager::setBackend(store);
    }
    void TearDown() override
    {
        answers.reset();
        StoreKitManager::setBackend(nullptr);
        ShopWalkTest::TearDown();
    }

    static void addRubyProduct()
    {
        PurchaseProductInfo* info = PurchaseProductInfo::getInstance();
        auto* row = new PurchaseProductMast();
        row->setData(kWalkRubyProduct, kWalkRubyStoreId, 1, 1, 120, 1, 0, 120, 1);
        info->purchaseProductMastMap.add(row);
        for (const auto& [commodity, amount] : { std::pair { 502, 100 }, std::pair { 512, 20 } }) {
            auto* content = new PurchaseProductCommodityMast();
            content->purchaseId = kWalkRubyProduct;
            content->commodityId = commodity;
            content->amount = amount;
            info->purchaseProductCommodityMastMap.add(content);
        }
    }

    std::shared_ptr<shopwalk::StoreDouble> store = std::make_shared<shopwalk::StoreDouble>();
    std::unique_ptr<featureroad::ScriptedAnswers> answers;
};

// The walk starts where the roads of the in-play items, the board game and the gacha end: the
// app's ruby lack flow over the map. From the built shop on it goes by touches.
TEST_F(RubyShopWalk, TheLackFlowOffersNothingAndTheBuiltShopSellsByTouch)
{
    launch();
    answers = std::make_unique<featureroad::ScriptedAnswers>(*GameManager::getInstance()->getHttpInfo());
    answers->script("/purchase/beginPurchaseTransaction", R"({"purchaseTransactionId":"W1"})");
    answers->script("/purchase/verifyPurchaseReceipt", R"({"ruby":120,"freeRuby":0,"coin":0})");
    ASSERT_NE(walkToMap(), nullptr);
    BaseWnd* host = currentMap();

    // With or without ruby products the shop is not offered and neither end runs.
    const size_t askedBefore = answers->asked().size();
    int bought = 0;
    int cancelled = 0;
    for (const bool withProduct : { false, true }) {
        PurchaseProductInfo::getInstance()->purchaseProductMastMap.clear();
        PurchaseProductInfo::getInstance()->purchaseProductCommodityMastMap.clear();
        if (withProduct)
            addRubyProduct();
        stagerole::stagePlayRequests().doRubyLack(
            host, [&] { ++bought; }, [&] { ++cancelled; });
        frames.steps(30);
        EXPECT_EQ(find<RubyShopDialog>(), nullptr) << withProduct;
        // It says so instead; its close leads nowhere.
        ASSERT_NE(shown<CommonDialog>(), nullptr) << withProduct;
        ASSERT_TRUE(tapPart("button_common_close"));
        ASSERT_TRUE(runUntil([&] { return find<CommonDialog>() == nullptr && host->isActive(); })) << withProduct;
        EXPECT_EQ(bought + cancelled, 0) << withProduct;
        EXPECT_TRUE(host->shopDialogStack.empty()) << withProduct;
    }
    EXPECT_EQ(answers->asked().size(), askedBefore) << "nothing was asked of the server";

    player()->setRuby(0, 0);
    RubyShopDialog::setProductList(
        { PurchaseProductInfo::getInstance()->getPurchaseProductMast(kWalkRubyProduct) });
    std::optional<EResultCode> closedWith;
    host->openShopDialog(
        [] { return RubyShopDialog::createBuilt(); }, [&](EResultCode result) { closedWith = result; }, true);
    RubyShopDialog* shop = shown<RubyShopDialog>();
    ASSERT_NE(shop, nullptr) << "the built ruby shop";
    EXPECT_EQ(shop->getProductList().size(), 1u);
    shot("ruby_shop");

    ASSERT_TRUE(tapPart("button_change_money"));
    ASSERT_NE(shown<RubyBoughtDialog>(), nullptr) << "the bought notice after the verification";
    shot("ruby_bought");
    EXPECT_EQ(player()->getRuby(), 120);
    EXPECT_EQ(answers->answeredCount("/purchase/verifyPurchaseReceipt"), 1);

    ASSERT_TRUE(tapPart("button_common_ok_1"));
    ASSERT_TRUE(runUntil([&] { return find<RubyBoughtDialog>() == nullptr && shop->isActive(); })) << "the shop again";
    EXPECT_EQ(store->finished, std::vector<std::string> { kWalkRubyStoreId }) << "finished once granted";
    ASSERT_TRUE(tapPart("button_common_close2_1"));
    ASSERT_TRUE(runUntil([&] { return find<RubyShopDialog>() == nullptr; })) << "the shop closed";
    shot("ruby_shop_closed");
    EXPECT_EQ(closedWith, std::optional<EResultCode>(RESULT_CANCEL));
    RubyShopDialog::setProductList({});
}

} // namespace
