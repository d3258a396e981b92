// The map's header and footer as a new player meets them: each button's face shows its word or
// sign, and a touch on it opens its screen (or the platform's notice), which a touch on its close
// button shuts; a button the player has not earned yet is drawn dimmed and a touch opens nothing.
// Pictures go to feature-walk/map/.
#include "anim/CustomSprite.h"
#include "engine/director/CCDirector.h"
#include "game/features/eventmodes/activity/QurokatuDialogs.h"
#include "game/features/options/OptionDialog.h"
#include "game/features/shop/CloverShop.h"
#include "game/features/shop/CoinShop.h"
#include "game/api/TutorialInfo.h"
#include "game/map/MapWndNormal.h"
#include "game/ui/UiRoles.h"
#include "game/ui/CommonDialog.h"
#include "tests/support/GLFixture.h"
#include "tests/support/features/FeatureWalk.h"
#include "tests/support/features/LabelWords.h"
#include "tests/support/features/TopDialog.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ostream>

namespace {

using testsupport::Frame;

template <class T> bool is(BaseDialog* dialog)
{
    return dynamic_cast<T*>(dialog) != nullptr;
}

struct MenuButton {
    const char* part;
    bool (*opened)(BaseDialog*); // null: not earned by a new player, drawn disabled
    const char* closer;
};

void PrintTo(const MenuButton& button, std::ostream* out)
{
    *out << button.part;
}

// Columns: the button's part, the dialog a touch opens, the part that closes it.
const MenuButton kButtons[] = {
    { "button_all_foot_quro_1", nullptr, nullptr },
    { "button_all_foot_gacha_1", nullptr, nullptr },
    { "button_all_foot_gift_1", nullptr, nullptr },
    { "button_all_foot_otoku_1", nullptr, nullptr },
    { "button_all_foot_qurokatu", is<QurokatuListDialog>, "button_common_close2_1" },
    // The leaderboard needs a signed-in player: the platform says so in the one-button message.
    { "button_all_foot_friend_1", is<CommonDialog>, "button_common_close" },
    { "button_all_foot_option", is<OptionDialog>, "button_common_close2_1" },
    { "button_common_plus_coin", is<CoinShopDialog>, "button_common_close2_1" },
    // No rubies are sold in this edition: the one-button message says so.
    { "button_common_plus_ruby", is<CommonDialog>, "button_common_close" },
    { "button_common_plus_clover", is<CloverShopDialog>, "button_common_close2_1" },
    { "button_common_plus_dinner", nullptr, nullptr },
};

// Pixels of the label's dark outline (the faces are green and white without one) in a box
// around a screen point.
int outlinePixelsAround(const Frame& frame, engine::Vec2 at)
{
    int count = 0;
    const int cx = static_cast<int>(at.x);
    const int cy = frame.height() - static_cast<int>(at.y);
    for (int y = cy - 16; y <= cy + 16; ++y)
        for (int x = cx - 40; x <= cx + 40; ++x) {
            const testsupport::Rgba c = frame.at(x, y);
            count += c.r < 110 && c.g < 90 && c.b < 60 && c.a > 200;
        }
    return count;
}

// The share of pixels that differ clearly between two frames of one size.
double changedShare(const Frame& a, const Frame& b)
{
    if (a.width() != b.width() || a.height() != b.height() || a.empty())
        return 1.0;
    std::size_t changed = 0;
    const auto& pa = a.rgba();
    const auto& pb = b.rgba();
    for (std::size_t i = 0; i + 3 < pa.size(); i += 4)
        changed += std::abs(pa[i] - pb[i]) + std::abs(pa[i + 1] - pb[i + 1]) + std::abs(pa[i + 2] - pb[i + 2]) > 60;
    return static_cast<double>(changed) / (pa.size() / 4);
}

class MapMenuWalk : public featureroad::FeatureWalkTest, public ::testing::WithParamInterface<MenuButton> {
protected:
    MapMenuWalk()
        : FeatureWalkTest("map")
    {
    }

    BaseDialog* topDialog() const { return featureroad::topDialogBelow(director->getRunningScene()); }
};

TEST_P(MapMenuWalk, EachButtonSaysWhatItDoesAndATouchOpensItOrItIsShownDisabled)
{
    const MenuButton& button = GetParam();
    launch();
    ASSERT_NE(walkToMap(), nullptr) << "the normal map after boot";
    frames.steps(30);

    anim::CustomSprite* part = findPart(button.part);
    ASSERT_NE(part, nullptr) << button.part << " shows on the map";
    const engine::Vec2 at = screenPointOf(part);
    const Frame before = Frame::readSurface();
    EXPECT_GT(outlinePixelsAround(before, at), 20) << "no word drawn on " << button.part << " at " << at.x << ","
                                                   << at.y;

    if (button.opened == nullptr) {
        EXPECT_FALSE(part->isButtonEnabled()) << "a new player has not earned " << button.part;
        ASSERT_TRUE(tapPart(button.part, 60));
        EXPECT_EQ(topDialog(), nullptr) << "a disabled button opens nothing";
        ASSERT_NE(currentMap(), nullptr);
        EXPECT_TRUE(currentMap()->isActive());
        EXPECT_LT(changedShare(before, Frame::readSurface()), 0.02);
        return;
    }

    ASSERT_TRUE(part->isButtonEnabled()) << button.part;
    ASSERT_TRUE(tapPart(button.part, 1));
    ASSERT_TRUE(runUntil([&] {
        BaseDialog* dialog = topDialog();
        return dialog != nullptr && button.opened(dialog) && dialog->isActive();
    })) << "the screen of " << button.part << " after a touch";
    frames.steps(20);
    EXPECT_GT(changedShare(before, Frame::readSurface()), 0.1) << "the opened screen is drawn";
    EXPECT_FALSE(shot(button.part).empty());

    ASSERT_TRUE(tapPart(button.closer, 1)) << "the close button of the screen of " << button.part;
    ASSERT_TRUE(runUntil([&] {
        MapWndNormal* map = currentMap();
        return topDialog() == nullptr && map != nullptr && map->isActive();
    })) << "back on the map, taking touches";
}

INSTANTIATE_TEST_SUITE_P(HeaderAndFooter, MapMenuWalk, ::testing::ValuesIn(kButtons),
    [](const ::testing::TestParamInfo<MenuButton>& param) { return std::string(param.param.part); });

} // namespace

namespace {

// Deals opens with its tutorial (stage 17's clear gives it), though this edition sells no pack: a touch on
// the open button says so in the one-button message, and its close leads back to the map.
TEST_F(MapMenuWalk, DealsOpenedByItsTutorialSaysThatNoPackIsSold)
{
    launch();
    ASSERT_NE(walkToMap(), nullptr) << "the normal map after boot";
    // The deals tutorial behind the player, as stage 17's clear leaves it.
    TutorialInfo::getInstance()->addCleared(180001);
    currentMap()->updateFooterButtons();
    frames.steps(30);
    anim::CustomSprite* deals = findPart("button_all_foot_otoku_1");
    ASSERT_NE(deals, nullptr);
    ASSERT_TRUE(deals->isButtonEnabled()) << "open once its tutorial is behind the player";
    ASSERT_TRUE(tapPart("button_all_foot_otoku_1", 1));
    ASSERT_TRUE(runUntil([&] {
        BaseDialog* dialog = topDialog();
        return dialog != nullptr && is<CommonDialog>(dialog) && dialog->isActive();
    })) << "a touch on the open Deals button answers";
    EXPECT_NE(featureroad::drawnWords(topDialog())
                  .find(featureroad::wordsOf(uirole::textSource().getText("LS_MSG_DEALS_NOT_SOLD"))),
        std::string::npos)
        << featureroad::drawnWords(topDialog());
    EXPECT_FALSE(shot("deals_open").empty());
    ASSERT_TRUE(tapPart("button_common_close", 1));
    EXPECT_TRUE(runUntil([&] {
        MapWndNormal* map = currentMap();
        return topDialog() == nullptr && map != nullptr && map->isActive();
    })) << "back on the map, taking touches";
}

} // namespace
