// The real-goods address page (its address, the button that opens it once, the result it reports)
// and the special shop's countdown.
#include "anim/Player.h"
#include "anim/ResourceManager.h"
#include "game/api/EventData.h"
#include "game/api/EventInfo.h"
#include "game/features/shop/PurchaseNoticeDialogs.h"
#include "game/features/shop/RealGoodsAddressDialog.h"
#include "game/map/MapWndNormal.h"
#include "game/ui/FeatureDirectory.h"
#include "game/ui/UiRoles.h"
#include "tests/support/features/FeatureWalk.h"
#include "tests/support/features/NumberCells.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace {

// Type 0 gets the production host, and the two other types tried, 1 and 7, both get the other
// host. An empty event id keeps its key, so the query always has the same three parameters.
// Reserved characters are percent-encoded: "ev 1&x=2" becomes "ev%201%26x%3D2", since a bare & or
// = inside an id would be read as a further parameter.
TEST(RealGoodsAddress, TheAddressNamesTheHostByServerTypeAndEncodesItsValues)
{
    const std::string production = "https://present.zq2.example/login_present.php";
    const std::string other = "https://present-dev.zq2.example/login_present.php";
    // Columns: server type, event id, player id, commodity id, address.
    const struct {
        int serverType;
        const char* eventId;
        const char* playerId;
        int commodityId;
        std::string url;
    } cases[] = {
        { 0, "ev_rg01", "P100", 9001, production + "?eventId=ev_rg01&playerId=P100&commodityId=9001" },
        { 1, "ev_rg01", "P100", 9001, other + "?eventId=ev_rg01&playerId=P100&commodityId=9001" },
        { 7, "", "P100", 9001, other + "?eventId=&playerId=P100&commodityId=9001" },
        { 0, "ev 1&x=2", "P/1?", 0, production + "?eventId=ev%201%26x%3D2&playerId=P%2F1%3F&commodityId=0" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(RealGoodsAddressDialog::makeAddressUrl(c.serverType, c.eventId, c.playerId, c.commodityId), c.url)
            << c.serverType << " " << c.eventId;
}

// The value packs hours, minutes and seconds into decimal digits: 3661000 ms is 3661 s, or 1 h 1
// min 1 s, giving 1 * 10000 + 1 * 100 + 1 = 10101. Part seconds are dropped, so 1999 ms gives 1,
// and a time already past gives 0. Hours do not wrap at a day: 90061000 ms is 25 h 1 min 1 s,
// giving 250101.
TEST(SpecialShop, TheCountdownShowsWholeSecondsLeftAndStopsAtZero)
{
    const int64_t now = 1797260400000;
    // Columns: ms left, hhmmss shown.
    const struct {
        int64_t left;
        int shown;
    } cases[] = { { -86400000, 0 }, { 0, 0 }, { 999, 0 }, { 1000, 1 }, { 1999, 1 }, { 3661000, 10101 },
        { 86399000, 235959 }, { 90061000, 250101 } };
    for (const auto& c : cases)
        EXPECT_EQ(RubyDoduzudaDialog::countdownValue(now + c.left, now), c.shown) << c.left;
}

// Both ways of opening an address record into the same list, so a test can count openings without
// knowing which one the page uses.
class Browser final : public uirole::PlatformBridge {
public:
    std::string getSystemVersion() const override { return "1"; }
    std::string getDeviceModelName() const override { return "test"; }
    std::string getAppVersion() const override { return "1.0"; }
    bool openUrl(const std::string& url) override
    {
        opened.push_back(url);
        return true;
    }
    void openInAppBrowser(const std::string& url) override { opened.push_back(url); }
    std::vector<std::string> opened;
};

class RealGoodsPage : public featureroad::FeatureWalkTest {
protected:
    RealGoodsPage()
        : FeatureWalkTest("shop")
    {
    }
    void TearDown() override
    {
        // Still null when boot() ended before the swap, and then there is nothing to put back.
        // Otherwise the bridge must be restored here, because browser is a member and dies with
        // the fixture while the global setting would go on pointing at it.
        if (previous != nullptr)
            uirole::setPlatformBridge(previous);
        FeatureWalkTest::TearDown();
    }
    // A failed assertion leaves only this method, so callers wrap it in ASSERT_NO_FATAL_FAILURE to
    // stop as well.
    void boot()
    {
        launch();
        ASSERT_NE(walkToMap(), nullptr);
        // Read before the swap; afterwards this would return the test's own browser.
        previous = &uirole::platformBridge();
        uirole::setPlatformBridge(&browser);
    }
    // The page for a gift over the map; false when it does not show.
    bool openPage()
    {
        // Forgets the result of an earlier page; otherwise a later wait for closed to hold a value
        // would end at once on the old one.
        closed.reset();
        engine::ValueMap args;
        args["commodityId"] = engine::Value(9001);
        args["limitDate"] = engine::Value(static_cast<double>(GameManager::getInstance()->getServerTime() + 86400000));
        BaseDialog* page = createFeatureDialog("RealGoodsAddressDialog", args);
        if (page == nullptr)
            return false;
        currentMap()->openDialogOnTop(page, [this](EResultCode result) { closed = result; });
        // Being found is not enough: the wait goes on until the page is active, so that the taps
        // that follow reach a page ready for them.
        return runUntil([this] {
            auto* shown = find<RealGoodsAddressDialog>();
            return shown != nullptr && shown->isActive();
        });
    }

    Browser browser;
    uirole::PlatformBridge* previous = nullptr;
    // Empty until the page's close callback runs, which tells "not closed yet" apart from every
    // result code.
    std::optional<EResultCode> closed;
};

TEST_F(RealGoodsPage, TheAddressButtonOpensThePageOnceAndTheCloseReportsIt)
{
    ASSERT_NO_FATAL_FAILURE(boot());
    // Without a running real-goods event the page goes with an empty event id.
    ASSERT_TRUE(openPage());
    shot("real_goods_address");
    ASSERT_TRUE(tapPart("button_common_close2_1"));
    ASSERT_TRUE(runUntil([this] { return closed.has_value(); }));
    EXPECT_EQ(*closed, RESULT_CANCEL) << "closed without opening the page";
    EXPECT_TRUE(browser.opened.empty());

    // The time window runs from a second ago to a day ahead, so the event counts as running. The
    // page's arguments carry no event id, so the ev_rg01 expected in the address below can only
    // come from this entry.
    auto event = std::make_unique<EventData>("ev_rg01", 1, 23, GameManager::getInstance()->getServerTime() - 1000,
        GameManager::getInstance()->getServerTime() + 86400000);
    EventInfo::getInstance()->addEventData(std::move(event));
    ASSERT_TRUE(openPage());
    ASSERT_TRUE(tapPart("button_address_address"));
    // The tap's own result is left unchecked, since what counts is that the list still holds one
    // address.
    tapPart("button_address_address");
    ASSERT_EQ(browser.opened.size(), 1u) << "a second tap opens nothing";
    // The match starts at the path and stops before the player id's value, so it depends on
    // neither the host nor the booted player.
    EXPECT_NE(browser.opened[0].find("/login_present.php?eventId=ev_rg01&playerId="), std::string::npos)
        << browser.opened[0];
    EXPECT_NE(browser.opened[0].find("&commodityId=9001"), std::string::npos) << browser.opened[0];
    ASSERT_TRUE(tapPart("button_common_close2_1"));
    ASSERT_TRUE(runUntil([this] { return closed.has_value(); }));
    EXPECT_EQ(*closed, RESULT_OK);
}

class SpecialShopWalk : public featureroad::FeatureWalkTest {
protected:
    SpecialShopWalk()
        : FeatureWalkTest("shop")
    {
    }
};

// The shop opened over the map draws its countdown on its time part, six digits, and counts down
// with the server clock.
TEST_F(SpecialShopWalk, TheCountdownIsDrawnOnItsPartAndCountsDown)
{
    launch();
    ASSERT_NE(walkToMap(), nullptr);
    NoticeInfo::getInstance()->setDoduzudaShop(DoduzudaShopData { 2, 1 });
    const int64_t now = GameManager::getInstance()->getServerTime();
    // The extra 500 ms vanish in whole seconds, so the display still reads 10101 if up to half a
    // second passes while the shop opens.
    RubyDoduzudaDialog* shop = RubyDoduzudaDialog::create(now + 3661000 + 500, false);
    ASSERT_NE(shop, nullptr);
    currentMap()->openDialogOnTop(shop, nullptr);
    ASSERT_TRUE(runUntil([shop] { return shop->isActive(); }));
    EXPECT_EQ(shop->entries.size(), 1u) << "the special shops the answers reported";
    anim::Player* layout = shop->player->getPartPlayer("dlg_specialshop");
    ASSERT_NE(layout, nullptr);
    anim::Player* host = layout->getPartPlayer(RubyDoduzudaDialog::kCountdownPart);
    NumberSpriteCell* shown = featureroad::numberCellOn(host);
    ASSERT_NE(shown, nullptr) << "the countdown stands on its part";
    EXPECT_EQ(shown->getShownValue(), 10101);
    // 10101 has five digits, yet all six places must show, the leading zero of the hours included.
    for (int position = 1; position <= 6; ++position)
        EXPECT_TRUE(host->getPart("ui_num_w_" + std::to_string(position))->isVisible()) << position;
    EXPECT_FALSE(shot("special_shop").empty());
    frames.steps(130);
    // Packed digits still fall across a minute change: two seconds below 10101 is 10059. Less-than
    // avoids depending on the exact second reached.
    EXPECT_LT(shown->getShownValue(), 10101) << "two seconds later";
}

// The digit-count helper shows a value on the one part of its digit count, on the shop's own price
// art; zero counts as two digits.
TEST_F(SpecialShopWalk, ANumberStandsOnThePartOfItsDigitCount)
{
    launch();
    ASSERT_NE(walkToMap(), nullptr);
    anim::ResourceManager::getInstance()->addData("ui/ui_menu_trade.abp");
    anim::Player* price = anim::Player::create();
    ASSERT_TRUE(price->setData("ui_menu_trade"));
    price->play("ruby_price", "ruby_price", 0, 0);
    currentMap()->addChild(price, 500);
    // The %d takes the digit count, so 45 lands on num_set_right_num_2digit_1.
    const char* format = "num_set_right_num_%ddigit_1";
    // Columns: value, digit count (the part shown).
    const struct {
        int value;
        int digits;
    } cases[] = { { 0, 2 }, { 7, 1 }, { 45, 2 }, { 999, 3 }, { 1234, 4 } };
    for (const auto& c : cases) {
        // One player serves all cases, so each case also proves that the part shown by the one
        // before is hidden again: 7 after 0 must turn the two-digit part off.
        EXPECT_EQ(RubyDoduzudaDialog::setNumberInDigitPart(price, format, c.value, 4), c.digits) << c.value;
        frames.steps(1);
        for (int n = 1; n <= 4; ++n) {
            const std::string part = "num_set_right_num_" + std::to_string(n) + "digit_1";
            EXPECT_EQ(price->getPart(part)->isVisible(), n == c.digits) << c.value << " " << part;
        }
        NumberSpriteCell* shown = featureroad::numberCellOn(price->getPartPlayer(
            "num_set_right_num_" + std::to_string(c.digits) + "digit_1"));
        ASSERT_NE(shown, nullptr) << c.value;
        EXPECT_EQ(shown->getTargetValue(), c.value);
    }
    price->removeFromParent();
}

} // namespace
