// The value-pack list and the check before a pack is bought: which packs are listed and in which
// order, the countdowns, the limit badge, a row's buy button leading to the check, the event
// pictures and the real-goods purchase.
#include "game/features/shop/PackPurchase.h"
#include "game/features/shop/PackBoughtDialog.h"
#include "anim/CustomSprite.h"
#include "anim/Player.h"
#include "engine/director/CCDirector.h"
#include "engine/director/CCEventDispatcher.h"
#include "engine/renderer/CCTexture2D.h"
#include "engine/scene/CCSprite.h"
#include "engine/scene/CCSpriteFrame.h"
#include "engine/scene/CCSpriteFrameCache.h"
#include "engine/text/CCLabel.h"
#include "game/api/EventData.h"
#include "game/api/EventInfo.h"
#include "game/api/PurchaseProductInfo.h"
#include "game/app/GameManager.h"
#include "game/app/LocalizedManager.h"
#include "game/app/StoreKitManager.h"
#include "game/master/PackPurchaseProductCommodityMast.h"
#include "game/master/PackPurchaseProductMast.h"
#include "game/master/PackPurchaseProductTermMast.h"
#include "game/master/PurchaseProductMast.h"
#include "game/ui/ListDataSource.h"
#include "game/ui/ListLayer.h"
#include "game/ui/NumberSpriteCell.h"
#include "tests/game/features/shop/ShopStoreDouble.h"
#include "tests/game/features/shop/ShopWalk.h"
#include "tests/support/features/ScriptedAnswers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr int64_t kPackDayMs = 86'400'000;

TEST(PackCountdown, DaysAboveAHundredShowNinetyNineAndTheLastDayCountsSeconds)
{
    const int64_t now = 1'700'000'000'000;
    // Columns: time left (ms), days shown (-1 none), number shown, hhmmss.
    const struct {
        int64_t left;
        int days;
        bool number;
        int hhmmss;
    } cases[] = {
        { 150 * kPackDayMs, 99, false, 0 },
        { 100 * kPackDayMs, 100, false, 0 },
        { 98 * kPackDayMs + 5000, 98, false, 0 },
        { kPackDayMs, 1, false, 0 },
        { kPackDayMs - 1000, -1, true, 235959 },
        { (3600 + 120 + 3) * 1000, -1, true, 10203 },
        { 1000, -1, true, 1 },
        { 999, -1, false, 0 },
        { -5000, -1, false, 0 },
    };
    for (const auto& c : cases) {
        const packtime::Remaining shown = packtime::remainingOf(now + c.left, now);
        EXPECT_EQ(shown.days, c.days) << c.left;
        EXPECT_EQ(shown.numberShown, c.number) << c.left;
        EXPECT_EQ(shown.hhmmss, c.hhmmss) << c.left;
    }
}

class PackList : public shopwalk::ShopWalkTest {
protected:
    struct Pack {
        int id;
        std::vector<int> orders; // one pack commodity row per order
        bool sale = true;
        int64_t startMs = -kPackDayMs; // from now
        int64_t endMs = 150 * kPackDayMs;
        int limit = 0;
        int bought = 0;
    };

    void boot()
    {
        launch();
        ASSERT_NE(walkToMap(), nullptr);
    }

    // Product, pack row, commodity rows and sale of a normal pack; the product row for the list.
    const PurchaseProductMast* addPack(const Pack& pack, const std::string& saleKind = "NormalPack0002",
        const std::string& eventId = "")
    {
        PurchaseProductInfo* info = PurchaseProductInfo::getInstance();
        const std::string saleId = saleKind + "_" + std::to_string(pack.id);
        auto* product = new PurchaseProductMast();
        product->setData(pack.id, "zq.pack_set" + std::to_string(pack.id), 1, 1, 980, 101, 0, 2000, 1);
        info->purchaseProductMastMap.add(product);
        auto* row = new PackPurchaseProductMast();
        row->setData(saleId, pack.id, eventId, 1);
        info->packPurchaseProductMastMap.add(row);
        auto* term = new PackPurchaseProductTermMast();
        term->setData(saleId, 0, 0, pack.limit, 0, 0, "Pack " + std::to_string(pack.id));
        info->packPurchaseProductTermMastMap.add(term);
        const int commodities[] = { 511, 512, 401, 402 };
        for (size_t i = 0; i < pack.orders.size(); ++i) {
            auto* content = new PackPurchaseProductCommodityMast();
            content->setData(pack.id, pack.orders[i], commodities[i % 4], 1000, 0);
            info->packPurchaseProductCommodityMastMap.add(content);
        }
        if (pack.sale)
            info->setPackSaleData(
                { saleId, pack.id, now() + pack.startMs, now() + pack.endMs, pack.bought, pack.limit });
        return info->getPurchaseProductMast(pack.id);
    }

    static std::string labelsOf(engine::Node* node)
    {
        std::string text;
        if (auto* label = dynamic_cast<engine::Label*>(node))
            text += label->getString();
        if (node != nullptr)
            for (engine::Node* child : node->getChildren())
                text += labelsOf(child);
        return text;
    }
};

TEST_F(PackList, ListsPacksOnSaleNotSoldOutBySingleRowOrder)
{
    ASSERT_NO_FATAL_FAILURE(boot());
    EXPECT_EQ(PackPurchaseListDialog::create(), nullptr) << "the list does not open in this edition";
    EXPECT_EQ(PackPurchaseListDialog::createWithPackKind(10), nullptr);

    std::vector<const PurchaseProductMast*> candidates;
    for (const Pack& pack : {
             Pack { 11, { 5 } },
             Pack { 12, { 1, 2 }, true, -kPackDayMs, kPackDayMs, 1, 0 }, // two rows: key 0, never stops a scan
             Pack { 13, { 2 } }, Pack { 14, { 1 }, true, -kPackDayMs, kPackDayMs, 3, 3 }, // sold out
             Pack { 15, { 9 }, true, -kPackDayMs, kPackDayMs, 0, 9 }, // no limit
             Pack { 16, { 1 }, true, 0, kPackDayMs, 3, 1 }, // starts now
             Pack { 17, { 1 }, true, -kPackDayMs, -1 }, // ended
             Pack { 18, { 1 }, false }, // no sale
             Pack { 19, {}, true, -kPackDayMs, kPackDayMs, 1, 0 }, // no rows: key 0
         })
        candidates.push_back(addPack(pack));
    PackPurchaseListDialog* list = PackPurchaseListDialog::createBuilt(candidates);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(PackPurchaseListDialog::shownPurchaseIds(), (std::vector<int32_t> { 12, 19, 16, 13, 11, 15 }));
    currentMap()->openDialogOnTop(list, nullptr);
    ASSERT_NE(shown<PackPurchaseListDialog>(), nullptr);
    shot("pack_list");

    // The limit badge: once only, else what is left of the limit; a pack without contents keeps
    // its row as drawn.
    // Columns: row, badge text.
    const struct {
        int row;
        const char* text;
    } badges[] = { { 0, "Once only" }, { 1, "" } };
    for (const auto& badge : badges) {
        anim::Player* row = list->getCellPlayer(badge.row);
        ASSERT_NE(row, nullptr) << badge.row;
        EXPECT_EQ(labelsOf(row->getPartPlayer("badge_limit_badge_limit_1")), badge.text) << badge.row;
    }
    // Each shown row counts down; the rows' timers go with a rebuild.
    EXPECT_FALSE(PackPurchaseListDialog::timers().empty());

    // A rebuild that drops rows recycles the old ones past the end without harm.
    PurchaseProductInfo* info = PurchaseProductInfo::getInstance();
    for (int id : { 11, 13, 15 })
        info->setPackSaleData({ "NormalPack0002_" + std::to_string(id), id, now() - 1000, now() - 1, 0, 0 });
    list->refreshList();
    frames.steps(5);
    EXPECT_EQ(PackPurchaseListDialog::shownPurchaseIds(), (std::vector<int32_t> { 12, 19, 16 }));

    list->close(RESULT_CANCEL);
    ASSERT_TRUE(runUntil([this] { return find<PackPurchaseListDialog>() == nullptr; }));
    EXPECT_TRUE(PackPurchaseListDialog::timers().empty()) << "the timers go with the list";
}

TEST_F(PackList, ARowsBuyButtonShowsTheCheckWithEverythingThePackBrings)
{
    ASSERT_NO_FATAL_FAILURE(boot());
    const PurchaseProductMast* once = addPack({ 21, { 1, 2, 3 }, true, -kPackDayMs, 150 * kPackDayMs, 1, 0 });
    const PurchaseProductMast* soon = addPack({ 22, { 4 }, true, -kPackDayMs, (3600 + 120 + 3) * 1000, 3, 1 });
    PackPurchaseListDialog* list = PackPurchaseListDialog::createBuilt({ once, soon });
    ASSERT_NE(list, nullptr);
    currentMap()->openDialogOnTop(list, nullptr);
    ASSERT_NE(shown<PackPurchaseListDialog>(), nullptr);

    // What is left of a limit of three after one purchase.
    anim::Player* second = list->getCellPlayer(1);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(labelsOf(second->getPartPlayer("badge_limit_badge_limit_1")), "2 left");

    // Columns: row, what the check shows: gift rows, limit mark, none-days mark, days text.
    const struct {
        int row;
        size_t gifts;
        bool limitMark;
        bool noDays;
        const char* days;
    } checks[] = { { 0, 3, true, true, "" }, { 1, 1, false, false, "" } };
    for (const auto& c : checks) {
        // The list shows one pack and a part of the next: the second row's button is dragged in.
        ASSERT_TRUE(tapRowPart(list->tableView, c.row, "button_change_money")) << "the buy button of row " << c.row;
        PackPurchaseCheckDialog* check = shown<PackPurchaseCheckDialog>();
        ASSERT_NE(check, nullptr) << c.row;
        shot("pack_check_" + std::to_string(c.row));
        EXPECT_EQ(check->tableView != nullptr
                ? check->tableView->getDataSource()->numberOfCellsInTableView(check->tableView)
                : 0,
            static_cast<int64_t>(c.gifts))
            << c.row;
        anim::Player* body = check->player->getPartPlayer("dlg_otokushop_check");
        ASSERT_NE(body, nullptr);
        EXPECT_EQ(body->getPart("ui_otoku_limitbase")->isVisible(), c.limitMark) << c.row;
        EXPECT_EQ(body->getPart("ui_otoku_daybase_none")->isVisible(), c.noDays) << c.row;
        EXPECT_EQ(labelsOf(body->getPartPlayer("num_time_num_time_event_1")), c.days) << c.row;
        // The last day counts down in seconds.
        ASSERT_NE(check->timeNumber, nullptr);
        EXPECT_EQ(check->timeNumber->isVisible(), c.row == 1) << c.row;
        check->close(RESULT_CANCEL);
        ASSERT_TRUE(runUntil([&] { return find<PackPurchaseCheckDialog>() == nullptr && list->isActive(); }));
    }
    list->close(RESULT_CANCEL);
    ASSERT_TRUE(runUntil([this] { return find<PackPurchaseListDialog>() == nullptr; }));
}

// Packs of an event trade their own pictures for the event's: the text and pack parts lose their
// own image and take the event sheet's frame where there is one; a board-game pack keeps its own.
// A real-goods pack (Japanese only, marked by its event) goes through the notes and the check, and
// once bought closes the list and hands over to the gift box.
TEST_F(PackList, EventPacksShowTheEventsPicturesAndARealGoodsPackEndsInTheGiftBox)
{
    auto store = std::make_shared<shopwalk::StoreDouble>();
    StoreKitManager::setBackend(store);
    ASSERT_NO_FATAL_FAILURE(boot());
    // The store and the language go back whichever way the test ends.
    struct Restore {
        int language = LocalizedManager::getInstance()->getLanguage();
        ~Restore()
        {
            StoreKitManager::setBackend(nullptr);
            LocalizedManager::getInstance()->setLanguage(language);
        }
    } restore;
    LocalizedManager::getInstance()->setLanguage(11);
    featureroad::ScriptedAnswers answers(*GameManager::getInstance()->getHttpInfo());
    answers.script("/purchase/beginPurchaseTransaction", R"({"purchaseTransactionId":"T1"})");
    answers.script("/purchase/verifyPurchaseReceipt", R"({"ruby":0,"freeRuby":0,"coin":0})");

    EventInfo* events = EventInfo::getInstance();
    auto goods = std::make_unique<EventData>("rg1", 1, 23, now() - kPackDayMs, now() + kPackDayMs);
    EventData::Details marked;
    marked.extInfos = { { 31, 1 } };
    goods->setDetails(marked);
    events->addEventData(std::move(goods));
    events->addEventData(std::make_unique<EventData>("ev5", 1, 1, now() - kPackDayMs, now() + kPackDayMs));
    // The event's sheet brings its pack picture but no text picture.
    engine::Texture2D* pixel = new engine::Texture2D();
    const unsigned char white[4] = { 255, 255, 255, 255 };
    ASSERT_TRUE(pixel->initWithData(white, 4, engine::Texture2D::PixelFormat::RGBA8888, 1, 1, engine::Size(1, 1)));
    engine::SpriteFrameCache::getInstance()->addSpriteFrame(
        engine::SpriteFrame::createWithTexture(pixel, engine::Rect(0, 0, 1, 1)), "ui_ev5_otoku_img_pack.png");
    pixel->release();

    const PurchaseProductMast* realGoods = addPack({ 31, { 1 } }, "EventPack", "rg1");
    const PurchaseProductMast* eventPack = addPack({ 32, { 2 } }, "EventPack", "ev5");
    const PurchaseProductMast* board = addPack({ 33, { 3 } }, "SugorokuPack", "ev5");
    PurchaseProductInfo* info = PurchaseProductInfo::getInstance();
    ASSERT_EQ(info->getPackKind(realGoods), PurchaseProductInfo::kPackKindRealGoods);
    PackPurchaseListDialog* list = PackPurchaseListDialog::createBuilt({ eventPack, board });
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(PackPurchaseListDialog::shownPurchaseIds(), (std::vector<int32_t> { 32, 33 }));
    currentMap()->openDialogOnTop(list, nullptr);
    ASSERT_NE(shown<PackPurchaseListDialog>(), nullptr);
    shot("pack_list_event");

    // Columns: row, the event picture hung on the pack part. The sheet has no text picture, so
    // no row hangs one.
    const struct {
        int row;
        bool eventPicture;
    } pictures[] = { { 0, true }, { 1, false } };
    for (const auto& p : pictures) {
        anim::Player* row = list->getCellPlayer(p.row);
        ASSERT_NE(row, nullptr) << p.row;
        anim::CustomSprite* pack = row->getPart("ui_otoku_img_pack");
        ASSERT_NE(pack, nullptr) << p.row;
        bool hung = false;
        for (engine::Node* child : pack->getChildren())
            hung = hung || dynamic_cast<engine::Sprite*>(child) != nullptr;
        EXPECT_EQ(hung, p.eventPicture) << p.row;
        if (anim::CustomSprite* text = row->getPart("ui_otoku_packtxt")) {
            EXPECT_TRUE(text->getChildren().empty()) << p.row;
        }
    }
    list->close(RESULT_CANCEL);
    ASSERT_TRUE(runUntil([this] { return find<PackPurchaseListDialog>() == nullptr; }));

    list = PackPurchaseListDialog::createBuilt({ realGoods });
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(PackPurchaseListDialog::shownPurchaseIds(), (std::vector<int32_t> { 31 }));
    currentMap()->openDialogOnTop(list, nullptr);
    ASSERT_NE(shown<PackPurchaseListDialog>(), nullptr);

    int giftBoxAsked = 0;
    auto* listener = engine::Director::getInstance()->getEventDispatcher()->addCustomEventListener(
        "event_OpenDialogGiftBox", [&](engine::EventCustom*) { ++giftBoxAsked; });
    ASSERT_TRUE(tapRowPart(list->tableView, 0, "button_change_money")) << "the real-goods pack's buy button";
    RealGoodsBeforeBuyingDialog* notes = shown<RealGoodsBeforeBuyingDialog>();
    ASSERT_NE(notes, nullptr) << "a real-goods pack first shows its notes";
    shot("pack_realgoods_notes");
    notes->close(RESULT_OK);
    PackPurchaseCheckDialog* check = shown<PackPurchaseCheckDialog>();
    ASSERT_NE(check, nullptr) << "then the check";
    check->close(RESULT_OK);
    PackBoughtDialog* bought = shown<PackBoughtDialog>();
    ASSERT_NE(bought, nullptr) << "the bought notice";
    shot("pack_realgoods_bought");
    bought->close(RESULT_OK);
    ASSERT_TRUE(runUntil([&] { return giftBoxAsked == 1; }, 900)) << "bought: the gift box is asked for";
    ASSERT_TRUE(runUntil([this] { return find<PackPurchaseListDialog>() == nullptr; }));
    EXPECT_EQ(store->finished, (std::vector<std::string> { "zq.pack_set31" }));
    engine::Director::getInstance()->getEventDispatcher()->removeEventListener(listener);
}

} // namespace
