// The currency headers: capped counters that sound only when they rise, plus buttons that post
// their events while enabled, the per-frame clover, ticket and sale marks, the reward animations
// that apply the held-back coins and clovers when they end, and the header seam.
#include "tests/game/map/MapTestSupport.h"

#include "anim/CustomSprite.h"
#include "engine/director/CCDirector.h"
#include "engine/director/CCEventDispatcher.h"
#include "game/api/DinnerInfo.h"
#include "game/api/EventInfo.h"
#include "game/api/PlayerData.h"
#include "game/map/MapHeaderUI.h"
#include "game/ui/NumberSpriteCell.h"
#include "game/ui/EventManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>

namespace maptest {
namespace {

// The order matters: the tap test touches the buttons in this order and expects their events in
// the same one.
const char* const kPlusButtons[] = { "button_common_plus_ruby", "button_common_plus_coin", "button_common_plus_clover",
    "button_common_plus_dinner" };
// The parts a header project must contain. The last two are places for the counters rather than
// marks, so the visibility test skips names starting with "num_".
const char* const kMarks[] = { "ui_badge_sale_clover", "ui_badge_sale_ticket", "ui_badge_sale_coin",
    "ui_badge_sale_ruby", "ui_clover_endless", "ui_txt_full", "ui_txt_full_1", "ui_txt_recovery_ticket",
    "ui_ticket_time_base", "ui_ticket_endless", "num_header_ruby", "num_header_coin" };

// "ui_menu_main" with the header and the clover effect; "ui_menu_stage_01_normal" with the
// stage-reward animations and the parts they hide.
std::string headerProject()
{
    std::vector<std::pair<std::string, std::string>> parts;
    for (const char* button : kPlusButtons)
        parts.emplace_back(button, "button/button");
    for (const char* mark : kMarks)
        parts.emplace_back(mark, "");
    std::string j = R"({"cellMaps": [{"name": "dl", "image": "dl.png", "wrap": 0, "filter": 0,
        "shape": {"width": 8, "height": 8, "color": [90, 160, 40, 255]},
        "cells": [{"name": "c", "x": 0, "y": 0, "w": 8, "h": 8}]}], "packs": [)";
    // The four buttons go to x = 100, 240, 380 and 520 at y = -100. Left at one point, a touch
    // could not single out one of them.
    j += spreadParts(layoutPack("menu_header", { "menu_header", "menu_header_ruby" }, parts, "[]"),
        { std::begin(kPlusButtons), std::end(kPlusButtons) }, 100, -100);
    j += ", " + layoutPack("eff_clover", { "clover_add" }, { { "menu_header_menu_header_1", "" } }, "[]");
    // Supplies the "button/button" animation that the plus-button parts instance, with the labels
    // for its normal, tapped, disabled and active looks.
    j += ", "
        + layoutPack("button", { "button" }, { { "_hit_area", "" } },
            R"([["normal", 0], ["tap", 2], ["disable", 5], ["active", 7]])");
    return j + "]}";
}

std::string rewardProject()
{
    std::vector<std::pair<std::string, std::string>> parts;
    for (const char* part : { "ui_icon_clover_glow", "ui_icon_clover_glow_1", "ef_clover_add", "ef_coin_add_1",
             "ui_icon_event_point_1", "ui_icon_event_point_4" })
        parts.emplace_back(part, "");
    std::string j = R"({"cellMaps": [{"name": "dl", "image": "dl.png", "wrap": 0, "filter": 0,
        "shape": {"width": 8, "height": 8, "color": [160, 90, 40, 255]},
        "cells": [{"name": "c", "x": 0, "y": 0, "w": 8, "h": 8}]}], "packs": [)";
    // Both packs carry the same parts and both outcomes, so the key found by the reward test shows
    // what the header chose and not merely what was available.
    j += layoutPack("anm_achieve_add", { "achieve_clear", "achieve_failed" }, parts, "[]");
    j += ", " + layoutPack("anm_achieve_event_add", { "achieve_clear", "achieve_failed" }, parts, "[]");
    return j + "]}";
}

class MapHeaderTest : public MapTest {
protected:
    void SetUp() override
    {
        MapTest::SetUp();
        // A skip or fatal failure in the base SetUp only returns from that function, so it is
        // checked here before its fixtures are used.
        if (IsSkipped() || HasFatalFailure())
            return;
        // Registered before any test builds a header, since the header looks for its parts in this
        // project.
        registry()->addData(project("ui_menu_main", headerProject()));
        enterTouchScene();
        me = state->getPlayerData();
        // End times before any server time are over.
        me->setUnlimitedCloverEndTime(-1);
        me->setUnlimitedDinnerTicketEndTime(-1);
    }
    // Once added, the header is kept alive by the root node. Null is passed back so that the
    // test's own ASSERT reports the failure.
    MapHeaderUI* makeHeader()
    {
        MapHeaderUI* header = MapHeaderUI::create();
        if (header != nullptr)
            root->addChild(header);
        return header;
    }
    static void post(const char* name)
    {
        engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(name);
    }
    // Counts exact matches in the whole sound log, so results add up over a test and do not
    // restart for each step.
    int heard(const std::string& call) const
    {
        return static_cast<int>(std::count(sounds.calls.begin(), sounds.calls.end(), call));
    }

    PlayerData* me = nullptr;
};

TEST_F(MapHeaderTest, CountersAreCappedLessTheHeldBackItemsAndSoundOnlyWhenRising)
{
    // Both amounts start above their caps: 12000 rubies must read 9999, and 100000000 coins must
    // read 99999999.
    me->setRuby(12000, 12000);
    me->setCoin(100000000);
    MapHeaderUI* header = makeHeader();
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(header->getRubyValue(), 9999);
    EXPECT_EQ(header->getCoinValue(), 99999999);

    struct Step {
        const char* label;
        int ruby;
        int pendingRuby;
        int coin;
        const char* event;
        int rubyShown;
        int coinShown;
        int rubySounds;
        int coinSounds;
    };
    // The rows build on each other and the sound columns are running totals. Holding 30 of 150
    // rubies back shows 120, a fall and so silent; the cancel event then raises it to 150, still
    // silent, so the total stays 1. Coins keep showing 99999999 through the ruby rows, because
    // only a coin event refreshes them.
    const Step steps[] = {
        { "ruby falls", 100, 0, 500, "event_UpdateRuby", 100, 99999999, 0, 0 },
        { "ruby rises", 150, 0, 500, "event_UpdateRuby", 150, 99999999, 1, 0 },
        { "an item holds rubies back", 150, 30, 500, "event_UpdateRuby", 120, 99999999, 1, 0 },
        { "the item is cancelled", 150, 0, 500, "event_UpdateRubyAtItemCancel", 150, 99999999, 1, 0 },
        { "coins fall", 150, 0, 500, "event_UpdateCoin", 150, 500, 1, 0 },
        { "coins rise", 150, 0, 900, "event_UpdateCoin", 150, 900, 1, 1 },
        { "coins set without a sound", 150, 0, 2000, "event_UpdateCoinAtItemCancel", 150, 2000, 1, 1 },
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.label);
        // All values are set before the one event is posted, so a counter that reacted to the
        // wrong event would show up as a mismatch.
        me->setRuby(s.ruby, s.ruby);
        me->setPendingItemRuby(s.pendingRuby);
        me->setCoin(s.coin);
        post(s.event);
        EXPECT_EQ(header->getRubyValue(), s.rubyShown);
        EXPECT_EQ(header->getCoinValue(), s.coinShown);
        EXPECT_EQ(heard("se 42"), s.rubySounds);
        EXPECT_EQ(heard("se 41"), s.coinSounds);
    }
}

// The counters a header draws, wherever they hang under it.
int countersUnder(engine::Node* node)
{
    // Counts the node itself and then its whole subtree, so a counter nested several levels down
    // is still found.
    int found = dynamic_cast<NumberSpriteCell*>(node) != nullptr ? 1 : 0;
    for (engine::Node* child : node->getChildren())
        found += countersUnder(child);
    return found;
}

// A header look with the counters' places draws each on its place; one without them (a hall whose
// project draws no header) draws none, rather than unnamed ones in the window's middle, and still
// follows the currencies.
TEST_F(MapHeaderTest, CountersHangOnTheirPlacesOrAreNotDrawn)
{
    // The counters' digits come from the digits project.
    registry()->addData(project("ui_num_all", R"({"cellMaps": [{"name": "dl", "image": "dl.png", "wrap": 0,
        "filter": 0, "shape": {"width": 8, "height": 8, "color": [40, 40, 40, 255]},
        "cells": [{"name": "c", "x": 0, "y": 0, "w": 8, "h": 8}]}], "packs": [)"
            + layoutPack("num_set_right", { "num_header_coin" }, { { "ui_num_w_1", "" } }, "[]") + "]}"));
    me->setRuby(40, 40);
    MapHeaderUI* full = makeHeader();
    ASSERT_NE(full, nullptr);
    for (const char* part : { "num_header_ruby", "num_header_coin" }) {
        anim::CustomSprite* place = full->getPlayer()->getPart(part);
        ASSERT_NE(place, nullptr) << part;
        EXPECT_EQ(countersUnder(place), 1) << part;
    }
    // With one counter under each place, a total of two proves that none hangs anywhere else under
    // the header.
    EXPECT_EQ(countersUnder(full), 2);

    // A player with no project loaded has none of the counter places, which stands for the hall
    // without a header.
    anim::Player* bare = anim::Player::create();
    root->addChild(bare);
    MapHeaderUI* placeless = MapHeaderUI::createWithPlayer(bare);
    ASSERT_NE(placeless, nullptr);
    root->addChild(placeless);
    EXPECT_EQ(countersUnder(placeless), 0);
    me->setRuby(55, 55);
    post("event_UpdateRuby");
    // The value is read from the header and not from a drawn counter, so it must follow the event
    // even with nothing on screen.
    EXPECT_EQ(placeless->getRubyValue(), 55);
}

TEST_F(MapHeaderTest, PlusButtonsPostTheirEventsOnlyWhileEnabled)
{
    // The dinner button is enabled only while dinner is open; without this setup its event would
    // be absent from the expected four.
    session.dinnerOpen = true;
    DinnerInfo::getInstance()->addStageRecord({ 1, 10, 1, 0 });
    MapHeaderUI* header = makeHeader();
    ASSERT_NE(header, nullptr);
    std::vector<std::string> posted;
    EventManager listeners;
    for (const char* name : { "event_PlusRubyBtnTapped", "event_PlusCoinBtnTapped", "event_PlusCloverBtnTapped",
             "event_PlusDinnerTicketBtnTapped" })
        listeners.addListenerWithFlag(
            name, [&posted, name](engine::EventCustom*) { posted.emplace_back(name); }, false);
    // A missing button is passed over here without a failure of its own, but its event is then
    // missing from the expected list, so the test still fails.
    const auto tapAll = [this, header] {
        for (const char* part : kPlusButtons)
            if (anim::CustomSprite* button = header->getPlayer()->getPart(part))
                touchPart(button);
    };
    tapAll();
    EXPECT_EQ(posted,
        std::vector<std::string>({ "event_PlusRubyBtnTapped", "event_PlusCoinBtnTapped", "event_PlusCloverBtnTapped",
            "event_PlusDinnerTicketBtnTapped" }));
    // Disabling is done by event as well. The list is cleared before the second round, so a tap
    // that still got through would be seen.
    post("event_PlusBtnDisable");
    posted.clear();
    tapAll();
    EXPECT_TRUE(posted.empty());
    post("event_PlusBtnEnable");
    tapAll();
    // The order was checked in the first round; here the count is enough to show that all four
    // buttons came back.
    EXPECT_EQ(posted.size(), 4u);
}

TEST_F(MapHeaderTest, CloverTicketAndSaleMarksFollowTheStateEveryFrame)
{
    struct Case {
        const char* label;
        int clovers;
        bool cloversUnlimited;
        bool dinnerOpen;
        int tickets;
        bool ticketsUnlimited;
        std::set<int> sales;
        std::vector<std::string> shown;
    };
    // Milliseconds since the epoch, far enough ahead that the unlimited periods count as running.
    constexpr int64_t kFarFuture = 4102444800000; // 2100
    // The rows pin the edges. 99999 clovers are full and 99998 are not, and unlimited clovers hide
    // the full texts even at 99999. Five tickets drop the recovery text that two tickets show, as
    // do unlimited tickets. Closed dinner hides the ticket marks, except that unlimited tickets
    // bring back the base and the endless mark.
    const std::vector<Case> cases = {
        { "plain", 10, false, true, 2, false, {}, { "ui_txt_recovery_ticket", "ui_ticket_time_base" } },
        { "clovers full", 99999, false, true, 5, false, {}, { "ui_txt_full", "ui_txt_full_1", "ui_ticket_time_base" } },
        { "just below full", 99998, false, true, 2, false, {}, { "ui_txt_recovery_ticket", "ui_ticket_time_base" } },
        { "unlimited", 99999, true, true, 2, true, {},
            { "ui_clover_endless", "ui_ticket_time_base", "ui_ticket_endless" } },
        { "dinner closed", 10, false, false, 5, false, {}, {} },
        { "dinner closed, tickets unlimited", 10, false, false, 5, true, {},
            { "ui_ticket_time_base", "ui_ticket_endless" } },
        { "sales", 10, false, false, 2, false, { 1, 2, 3, 13 },
            { "ui_badge_sale_ruby", "ui_badge_sale_coin", "ui_badge_sale_clover", "ui_badge_sale_ticket" } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        freshState();
        // Fetched again because the pointer taken in SetUp belongs to the state from before the
        // reset.
        me = state->getPlayerData();
        session.dinnerOpen = c.dinnerOpen;
        DinnerInfo::getInstance()->addStageRecord({ 1, 10, 1, 0 });
        me->setUnlimitedCloverEndTime(c.cloversUnlimited ? kFarFuture : -1);
        me->setCloverDirect(c.clovers);
        me->setUnlimitedDinnerTicketEndTime(c.ticketsUnlimited ? kFarFuture : -1);
        me->setDinnerTicketCount(c.tickets);
        shell.sales = c.sales;
        MapHeaderUI* header = makeHeader();
        ASSERT_NE(header, nullptr);
        // One update with no elapsed time is enough: the marks are worked out from the current
        // state on each frame, not from a timer.
        header->update(0);
        std::vector<std::string> shown;
        for (const char* mark : kMarks)
            if (std::string(mark).rfind("num_", 0) != 0 && partShown(header->getPlayer(), mark))
                shown.emplace_back(mark);
        std::vector<std::string> expected = c.shown;
        // Both lists are sorted, so a row in the table may name its marks in any order.
        std::sort(expected.begin(), expected.end());
        std::sort(shown.begin(), shown.end());
        EXPECT_EQ(shown, expected);
        anim::CustomSprite* dinner = header->getPlayer()->getPart("button_common_plus_dinner");
        ASSERT_NE(dinner, nullptr);
        // The plus button follows whether dinner is open and nothing else: with unlimited tickets
        // but dinner closed, it stays disabled.
        EXPECT_EQ(dinner->isButtonEnabled(), c.dinnerOpen);
        // Taken off the root so that the next row does not run beside a header built for the
        // previous one.
        header->removeFromParent();
    }
    // The last row leaves four sales set, which would otherwise outlive the loop.
    shell.sales.clear();
}

TEST_F(MapHeaderTest, RewardAnimationAppliesHeldBackValuesOnlyWhenItEnds)
{
    MapHeaderUI* header = makeHeader();
    ASSERT_NE(header, nullptr);
    me->setCoin(100);
    // The held-back numbers are new totals, not additions: 100 coins with 700 pending become 700,
    // not 800.
    me->setPendingCoinClover(700, 3);

    // Without the stage-reward project the values apply at once instead of never.
    header->playGetRewardAnime(true);
    EXPECT_EQ(me->getCoin(), 700);
    EXPECT_EQ(header->getCoinValue(), 700) << "the applied coins reach the counter";

    // Registered only now, because the call above has to find the project missing. From here on
    // the header has an animation to play and delays the values.
    registry()->addData(project("ui_menu_stage_01_normal", rewardProject()));
    me->setPendingCoinClover(900, 3);
    game().setEventId("ev1");
    // The current event id and this record have to match for the header to take the event pack
    // instead of the plain one.
    EventInfo::getInstance()->addEventData(std::make_unique<EventData>("ev1", 1, 4, 0, 0));
    game().setEventPoint(0);
    header->playGetRewardAnime(false);
    anim::Player* effect = nullptr;
    // The effect is found among the header's direct children by the start of its animation key, as
    // the header offers no handle to it.
    for (engine::Node* child : header->getChildren())
        if (auto* played = dynamic_cast<anim::Player*>(child);
            played != nullptr && played->getPlayAnimeKey().rfind("anm_achieve", 0) == 0)
            effect = played;
    ASSERT_NE(effect, nullptr);
    // The key shows both choices at once: the pack follows from the running event, and
    // "achieve_failed" from passing false.
    EXPECT_EQ(effect->getPlayAnimeKey(), "anm_achieve_event_add/achieve_failed");
    for (const char* part : { "ef_clover_add", "ef_coin_add_1", "ui_icon_event_point_1", "ui_icon_event_point_4" })
        EXPECT_FALSE(partShown(effect, part)) << part << ": no event points earned";
    // Still the 700 from the first part of the test; the pending 900 must not show before the end.
    EXPECT_EQ(me->getCoin(), 100 + 600) << "held back while the animation plays";
    // The animation has 20 frames at 30 fps, about 0.67 s, so two seconds run well past its end.
    runFor(2.0f);
    EXPECT_EQ(me->getCoin(), 900);
    EXPECT_EQ(effect->getParent(), nullptr) << "it removes itself";
}

TEST_F(MapHeaderTest, TheSeamBuildsTheFullHeaderOnAWindowAndTheSmallOneAlone)
{
    // The factory is installed globally, so it is cleared again at the end to keep other tests
    // from building real headers.
    uirole::setMapHeaders(&MapHeaderFactory::shared());
    TestMap* map = makeMap();
    ASSERT_NE(map, nullptr);
    map->makeMapHeader(map->player);
    EXPECT_NE(dynamic_cast<MapHeaderUI*>(map->mapHeader), nullptr);
    engine::Node* mini = uirole::mapHeaders().createMiniHeader();
    ASSERT_NE(mini, nullptr);
    // Both casts are needed: the first rules out the full header, the second confirms the small
    // one.
    EXPECT_EQ(dynamic_cast<MapHeaderUI*>(mini), nullptr);
    EXPECT_NE(dynamic_cast<MapHeaderMiniUI*>(mini), nullptr);
    uirole::setMapHeaders(nullptr);
}

} // namespace
} // namespace maptest
