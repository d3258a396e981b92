// The shops' questions read as drawn at the default window, walked by touches from the map header:
// every number of the clover, unlimited-clover and coin questions has its word just after it, large
// enough to read and clear of the digits; the unlimited clover says how long it runs instead of a
// count it does not have; the shop's offer picture says in words whether an offer event runs.
#include "anim/CustomSprite.h"
#include "anim/Player.h"
#include "game/api/HttpInfo.h"
#include "game/app/GameManager.h"
#include "game/features/shop/CloverShop.h"
#include "game/features/shop/CoinShop.h"
#include "game/server/InsideServer.h"
#include "game/ui/NumberSpriteCell.h"
#include "game/ui/TextFormat.h"
#include "game/ui/UiRoles.h"
#include "engine/text/CCLabel.h"
#include "tests/game/app/PlayerFinger.h"
#include "tests/game/features/shop/ShopWalk.h"
#include "tests/support/GLFixture.h"
#include "tests/support/features/DrawnWords.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using featureroad::drawnCell;
using featureroad::drawsWord;
using featureroad::kLeastLetterHeight;
using featureroad::letterHeight;

class ShopWordsWalk : public shopwalk::ShopWalkTest {
protected:
    void boot()
    {
        launch();
        ASSERT_NE(walkToMap(), nullptr);
        ASSERT_TRUE(GameManager::getInstance()->getHttpInfo()->getServer().debugSetFreeRuby(100));
        player()->setRuby(100, 100);
        player()->setCloverDirect(0);
    }
    // Empty when the number under `group` in `holder` is drawn with the word `word` just after it on
    // its row, tall enough and clear of its digits; else what is wrong.
    static std::string namedNumberFault(
        const testsupport::Frame& frame, anim::Player* holder, const char* word, const char* group)
    {
        anim::CustomSprite* label = holder != nullptr ? holder->getPart(word) : nullptr;
        if (!drawsWord(label))
            return std::string(word) + " draws no word";
        NumberSpriteCell* counter = walk::counterUnder(holder->getPart(group));
        if (counter == nullptr || walk::drawnDigits(counter).empty())
            return std::string(group) + " draws no number";
        const engine::Rect wordBox = walk::drawnBox(label);
        const engine::Rect digits = walk::digitsBox(counter);
        if (letterHeight(frame, wordBox) < kLeastLetterHeight)
            return std::string(word) + "'s letters stand " + std::to_string(letterHeight(frame, wordBox)) + " points";
        if (digits.size.height < kLeastLetterHeight)
            return std::string(group) + "'s digits stand " + std::to_string(digits.size.height) + " points";
        if (wordBox.getMinX() < digits.getMaxX() - 2)
            return std::string(word) + " is not right of " + group + "'s digits";
        if (wordBox.getMinX() - digits.getMaxX() > 40)
            return std::string(word) + " stands " + std::to_string(wordBox.getMinX() - digits.getMaxX())
                + " points from " + group + "'s digits";
        const float up = std::min(wordBox.getMaxY(), digits.getMaxY()) - std::max(wordBox.getMinY(), digits.getMinY());
        if (up < digits.size.height / 2)
            return std::string(word) + " is not on the row of " + group;
        return {};
    }
};

TEST_F(ShopWordsWalk, TheCloverShopsQuestionsNameEveryValueAndTheUnlimitedCloverSaysHowLongItRuns)
{
    ASSERT_NO_FATAL_FAILURE(boot());
    ASSERT_TRUE(tapPart("button_common_plus_clover"));
    CloverShopDialog* shop = shown<CloverShopDialog>();
    ASSERT_NE(shop, nullptr) << "the clover shop";
    frames.steps(10);
    shot("words_clover_shop");
    testsupport::Frame frame = testsupport::Frame::readSurface();
    // The offer picture the shop shows says in words that no offer event runs.
    anim::CustomSprite* offer = shop->player->getPart("button_offer_offer_1");
    ASSERT_TRUE(drawsWord(offer)) << "the offer picture is a word, not a plain plate";
    EXPECT_GE(letterHeight(frame, walk::drawnBox(offer)), kLeastLetterHeight);
    // The unlimited clover the shop sells runs 60 minutes; so says its icon.
    const anim::CellEntry* icon = drawnCell(findPart("ui_icon_shop_clover_endless"));
    ASSERT_NE(icon, nullptr);
    EXPECT_STREQ(icon->name, "ui_gifticon_clover_endless_60");

    // The unlimited clover's question: no count, the time it runs, its price named.
    ASSERT_TRUE(tapPart("button_num_ruby_change_3"));
    CloverBuyEndlessConfirmDialog* endless = shown<CloverBuyEndlessConfirmDialog>();
    ASSERT_NE(endless, nullptr);
    frames.steps(10);
    shot("words_clover_endless_ask");
    frame = testsupport::Frame::readSurface();
    anim::Player* body = endless->player->getPartPlayer("dlg_clover_ask_3");
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(walk::counterUnder(body->getPart("num_set_right_num_1digit_1")), nullptr) << "no count to show";
    EXPECT_FALSE(drawsWord(body->getPart("ui_txt_ask_clover"))) << "no count to name";
    anim::CustomSprite* lasts = body->getPart("ui_txt_ask_clover_endless");
    ASSERT_TRUE(drawsWord(lasts)) << "how long it runs";
    EXPECT_GE(letterHeight(frame, walk::drawnBox(lasts)), kLeastLetterHeight);
    EXPECT_EQ(namedNumberFault(frame, body, "ui_txt_price_ruby", "num_set_ruby_num_set_2"), "");
    ASSERT_TRUE(tapPart("button_common_cancel_2"));
    ASSERT_TRUE(runUntil([this] { return find<CloverBuyEndlessConfirmDialog>() == nullptr; }));

    // The clovers' question: the count and the price, each named.
    ASSERT_TRUE(tapPart("button_num_ruby_change_2"));
    CloverBuyConfirmDialog* clovers = shown<CloverBuyConfirmDialog>();
    ASSERT_NE(clovers, nullptr);
    frames.steps(10);
    shot("words_clover_ask");
    frame = testsupport::Frame::readSurface();
    body = clovers->player->getPartPlayer("dlg_clover_ask_2");
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(namedNumberFault(frame, body, "ui_txt_ask_clover", "num_set_right_num_1digit_1"), "");
    EXPECT_EQ(namedNumberFault(frame, body, "ui_txt_price_ruby", "num_set_ruby_num_set_2"), "");
    ASSERT_TRUE(tapPart("button_common_cancel_2"));
    ASSERT_TRUE(runUntil([this] { return find<CloverBuyConfirmDialog>() == nullptr; }));
    ASSERT_TRUE(tapPart("button_common_close2_1"));
    ASSERT_TRUE(runUntil([this] { return find<CloverShopDialog>() == nullptr; }));

    // The coins' question: the coins and their price, each named.
    ASSERT_TRUE(tapPart("button_common_plus_coin"));
    ASSERT_NE(shown<CoinShopDialog>(), nullptr);
    ASSERT_TRUE(tapPart("button_num_ruby_change_5"));
    CoinAskDialog* coins = shown<CoinAskDialog>();
    ASSERT_NE(coins, nullptr);
    frames.steps(10);
    shot("words_coin_ask");
    frame = testsupport::Frame::readSurface();
    body = coins->player->getPartPlayer("dlg_coin_ask_2");
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(namedNumberFault(frame, body, "ui_txt_price_coin", "num_set_right_num_6digit_1"), "");
    EXPECT_EQ(namedNumberFault(frame, body, "ui_txt_price_ruby", "num_set_ruby_num_set_2"), "");
}

// Bought by touches, the unlimited clovers' notice says the minutes still left; 58 minutes on, the
// same notice opened from the header's clover says 2, not the hour the clovers were bought for.
TEST_F(ShopWordsWalk, TheUnlimitedCloversNoticeSaysTheMinutesLeftByTheClock)
{
    ASSERT_NO_FATAL_FAILURE(boot());
    const auto timeLeft = [](CloverBoughtEndlessDialog* notice) {
        anim::Player* body = notice->player->getPartPlayer("dlg_clover_endless");
        anim::CustomSprite* line = body != nullptr ? body->getPart("ui_systemfont_time") : nullptr;
        auto* label = line != nullptr ? dynamic_cast<engine::Label*>(line->getChildByName("label")) : nullptr;
        return label != nullptr && label->isVisible() ? label->getString() : std::string();
    };
    const auto said = [](int minutes) {
        return uitext::format(
            uirole::textSource().getText("LS_TEXT_CLOVER_ENDLESS_LEFT"), { uitext::FormatArg(minutes) });
    };
    ASSERT_TRUE(tapPart("button_common_plus_clover"));
    ASSERT_NE(shown<CloverShopDialog>(), nullptr);
    ASSERT_TRUE(tapPart("button_num_ruby_change_3"));
    ASSERT_NE(shown<CloverBuyEndlessConfirmDialog>(), nullptr);
    ASSERT_TRUE(tapPart("button_common_ok_1"));
    CloverBoughtEndlessDialog* bought = shown<CloverBoughtEndlessDialog>();
    ASSERT_NE(bought, nullptr) << "the purchase's notice";
    ASSERT_TRUE(player()->isCloverUnlimited());
    EXPECT_EQ(timeLeft(bought), said(60));
    frames.steps(10);
    shot("clover_endless_bought");
    ASSERT_TRUE(tapPart("button_common_ok_1"));
    ASSERT_TRUE(runUntil([this] { return find<CloverBoughtEndlessDialog>() == nullptr; }));
    if (find<CloverShopDialog>() != nullptr) {
        ASSERT_TRUE(tapPart("button_common_close2_1"));
        ASSERT_TRUE(runUntil([this] { return find<CloverShopDialog>() == nullptr; }));
    }

    // The device's clock moves on; the frames keep their own pace.
    const auto later = [this](int seconds) {
        frames.clock().setSystemMicroseconds(frames.clock().systemMicroseconds() + seconds * 1'000'000LL);
        frames.steps(2);
    };
    later(58 * 60);
    ASSERT_TRUE(tapPart("button_common_plus_clover"));
    CloverBoughtEndlessDialog* running = shown<CloverBoughtEndlessDialog>();
    ASSERT_NE(running, nullptr) << "the notice in place of the shop";
    EXPECT_EQ(timeLeft(running), said(2));
    frames.steps(10);
    shot("clover_endless_58_minutes_on");
    // The notice stands open as the last minute begins.
    later(61);
    EXPECT_EQ(timeLeft(running), said(1));
}

} // namespace
