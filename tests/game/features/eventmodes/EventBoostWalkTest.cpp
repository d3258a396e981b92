// The event boost dialog from its shipped project: reached from the event map's boost button,
// its layout by slot count and event half, the slots each position shows, the score part by
// rate and size, the help pages' character list, and where a tapped character sends the player.
#include "game/features/eventmodes/events/EventBoostDialog.h"

#include "anim/CustomSprite.h"
#include "anim/Player.h"
#include "game/api/ClientState.h"
#include "game/api/EventInfo.h"
#include "game/api/GachaInfo.h"
#include "game/api/GameData.h"
#include "game/api/HttpInfo.h"
#include "game/api/PlayerData.h"
#include "game/api/QuroInfo.h"
#include "game/app/ClearTextureCacheScene.h"
#include "game/app/GameManager.h"
#include "game/app/MapScene.h"
#include "game/map/MapWndEvent.h"
#include "game/server/InsideServer.h"
#include "game/server/records/ServerPlayerDatabase.h"
#include "game/ui/FeatureDirectory.h"
#include "game/ui/UiRoles.h"
#include "tests/game/features/eventmodes/EventModesWalk.h"
#include "tests/support/features/HeldEvent.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace {

// Checks the boost dialog on two levels: the rules for score parts and shown positions are called
// directly without a running game, while the walks launch the game and hold an event built from
// JSON rows. Each walk picks its layout and event half through the two numbers it gives boot():
// how many boost rows there are and how late the area's stage opens. boot() has to come first,
// since the dialog, the map and the player data are used after it. boostRows() ties characters to
// positions by a formula, which the walks repeat to find the slot of a position.
TEST(EventBoostParts, TheScorePartFollowsRateAndSize)
{
    struct Case {
        int score;
        int rate;
        const char* part;
    };
    // The boundary between the two part lengths is 1000: at rate 200, 999 takes the plain name and
    // 1000 the "_4digit" one. Rate 200 is spelled "double" in the part names, and rates 0 and 100
    // share the part without a suffix.
    const Case cases[] = {
        { 850, 150, "num_quro_score_150" },
        { 1200, 150, "num_quro_score_150_4digit" },
        { 999, 200, "num_quro_score_double" },
        { 1000, 200, "num_quro_score_double_4digit" },
        { 500, 100, "num_quro_score" },
        { 50, 0, "num_quro_score" },
        { 999, 160, "num_quro_score_160" },
        { 4000, 120, "num_quro_score_120_4digit" },
        // No part: a large score without a listed rate, or a rate outside the list.
        { 1000, 100, nullptr },
        { 500, 130, nullptr },
        { 500, 300, nullptr },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.score) + " at " + std::to_string(c.rate));
        const char* part = EventBoostDialog::scorePartName(c.score, c.rate);
        if (c.part == nullptr)
            EXPECT_EQ(part, nullptr);
        else
            EXPECT_STREQ(part, c.part);
    }
    // Positions 2, 7, 8 and 9 are missing here because they are held back until the latter half,
    // which the second argument of isPositionShown() stands for.
    const std::vector<int> firstHalf = { 1, 3, 4, 5, 6, 10 };
    for (int p = 1; p <= 10; ++p) {
        const bool early = std::find(firstHalf.begin(), firstHalf.end(), p) != firstHalf.end();
        EXPECT_EQ(EventBoostDialog::isPositionShown(p, false), early) << p;
        EXPECT_TRUE(EventBoostDialog::isPositionShown(p, true)) << p;
    }
}

// Only the id and the delay vary. The mapId 5001 has to match the MastEventAreaOpen row in boot(),
// which ties the stage to the event's area.
std::string stageRow(int id, int openDelayDay)
{
    return "{\"eventStageId\":" + std::to_string(id) + ",\"stageNumber\":1,\"mapId\":5001,\"boardId\":1,"
        + "\"quroGroupId\":1,\"quroTypeCount\":3,\"moveCount\":20,\"turnMode\":1,\"difficulty\":0,"
          "\"starScore1\":100,\"starScore2\":200,\"starScore3\":300,\"starScore4\":400,\"itemScoreup\":1,"
          "\"itemRainbow\":1,\"itemDrumset\":1,\"itemMovesup\":1,\"itemHandbell\":0,\"itemSnowtamb\":0,"
          "\"itemXylophone\":0,\"openDelayDay\":"
        + std::to_string(openDelayDay) + ",\"openDelayHour\":0}";
}

// Position p names character ((p - 1) % 6) + 1 at the rate of the list.
std::string boostRows(int positions)
{
    // Five rates run against six characters, so a character that comes back has another rate:
    // character 1 has 150 at position 1 and 120 at position 7.
    const int rates[] = { 150, 120, 200, 160, 100 };
    std::string rows;
    // With no positions the loop adds nothing, and the caller's brackets then make a valid empty
    // table.
    for (int p = 1; p <= positions; ++p) {
        if (p > 1)
            rows += ",";
        rows += "{\"eventId\":\"ev_boost\",\"quroId\":" + std::to_string((p - 1) % 6 + 1)
            + ",\"boostRate\":" + std::to_string(rates[(p - 1) % 5]) + ",\"dispOrder\":" + std::to_string(p)
            + ",\"nextBoostFlg\":0,\"boostAgainFlg\":0}";
    }
    return rows;
}

class EventBoostWalk : public eventmodestest::EventModesWalk {
protected:
    // An area event with boost rows for the positions; its area's stage opens after the delay
    // (days from the event's start, a day ago): 0 puts the event in its latter half.
    void boot(int positions, int openDelayDay)
    {
        // The order matters: the server is reached through the launched game's HttpInfo, and the
        // event has to be held before the map is entered.
        launch();
        featureroad::HeldEvent event;
        event.eventId = "ev_boost";
        event.eventName = "Boost days";
        event.type = 1;
        event.tables = "{\"MastEventAreaBoostQuro\":[" + boostRows(positions)
            + "],\"MastEventAreaOpen\":[{\"eventId\":\"ev_boost\",\"eventSubId\":1,\"index\":1,\"mapId\":5001}],"
              "\"MastEventStage\":["
            + stageRow(5101, openDelayDay) + "]}";
        std::string error;
        ASSERT_TRUE(featureroad::holdEvent(GameManager::getInstance()->getHttpInfo()->getServer(), event, error))
            << error;
        ASSERT_NE(walkToMap(), nullptr);
    }

    // Answers false as long as there is no player data, so slotOf() would then name the ungained
    // slot.
    static bool owns(int quroId)
    {
        ClientState* state = ClientState::getInstance();
        return state != nullptr && state->hasPlayerData() && state->getPlayerData()->getPlayerQuro(quroId) != nullptr;
    }

    // The slot of the position as the dialog chose it (gained when owned).
    static anim::CustomSprite* slotOf(EventBoostDialog* dialog, int position, int quroId)
    {
        // The holder's name comes from the dialog, so the same slot names are found in whichever
        // layout it chose.
        anim::Player* holder = dialog->player->getPartPlayer(dialog->getSlotHolderName());
        if (holder == nullptr)
            return nullptr;
        // Positions 1 to 3 are main slots; from 4 on the limited slots count from 1 again.
        // Position 10 with a character not owned gives "quro_limited_ungained_7".
        const bool main = position <= 3;
        const std::string name = std::string(main ? "quro_main_" : "quro_limited_") + (owns(quroId) ? "gained_" : "ungained_")
            + std::to_string(main ? position : position - 3);
        return holder->getPart(name);
    }
};

TEST_F(EventBoostWalk, TheEventMapsBoostButtonOpensTheSlotsAndACharacterLeadsToTheList)
{
    // Ten rows keep the dialog out of the nine-slot layout, and a delay of three days on an event
    // begun a day ago keeps it in the first half.
    boot(10, 3);
    ASSERT_NE(currentMap(), nullptr);
    ASSERT_TRUE(enterMapPastTheFirstArea());
    frames.steps(60);
    shot("boost_normal_map");
    // The event's button in the map's event column takes the player to the event map.
    ASSERT_TRUE(tapPart("button_event_event_dummy_1"));
    ASSERT_TRUE(runUntil([this] { return currentEventMap() != nullptr && currentEventMap()->isActive(); }, 3000));
    EXPECT_EQ(GameData::getInstance()->getEventId(), "ev_boost");
    shot("boost_event_map");

    ASSERT_TRUE(tapPart("button_main_event_boost_1"));
    ASSERT_TRUE(waitActive<EventBoostDialog>());
    EventBoostDialog* dialog = findActive<EventBoostDialog>();
    ASSERT_NE(dialog, nullptr);
    shot("boost_dialog_first_half");
    EXPECT_FALSE(dialog->isNineSlotLayout());
    EXPECT_FALSE(dialog->isLatterHalf());
    EXPECT_STREQ(dialog->getSlotHolderName(), "dlg_e_boost_first");
    // A held-back slot still exists in the layout and is only invisible, so the lookup has to
    // succeed for all ten positions.
    for (int p = 1; p <= 10; ++p) {
        anim::CustomSprite* slot = slotOf(dialog, p, (p - 1) % 6 + 1);
        ASSERT_NE(slot, nullptr) << p;
        EXPECT_EQ(slot->isVisible(), p != 2 && p != 7 && p != 8 && p != 9) << p;
    }
    // Only shown main slots go to the help pages; position 2's character goes along hidden.
    EXPECT_EQ(dialog->getTutorialQuroIds(), (std::vector<int> { 1, 3 }));
    EXPECT_EQ(dialog->getSecondQuroId(), 2);

    // Position 1: rate 150, one badge, one score part.
    anim::Player* first = slotOf(dialog, 1, 1)->getChildPlayer();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->getPart("badge_score_150")->isVisible());
    for (const char* other : { "badge_score_120", "badge_score_160", "badge_score_double" })
        EXPECT_FALSE(first->getPart(other)->isVisible()) << other;
    // The score is read from the player rather than fixed, so the expected part follows it: 850
    // would give "num_quro_score_150", 1200 the "_4digit" one. Rate 150 has a part for both
    // lengths, so the name is not null.
    const int score = ClientState::getInstance()->getPlayerData()->getQuroScoreInStage(1, true);
    const char* shown = EventBoostDialog::scorePartName(score, 150);
    ASSERT_NE(shown, nullptr);
    EXPECT_TRUE(first->getPart(shown)->isVisible());
    EXPECT_FALSE(first->getPart("num_quro_score")->isVisible());
    // A visible part alone does not show that the score was drawn; the digits are a child added to
    // it.
    EXPECT_NE(first->getPartPlayer(shown)->getChildByName("NumberSprite"), nullptr);

    // The help button opens the boost pages over the dialog; closing them comes back.
    ASSERT_TRUE(tapPart("button_event_boost"));
    // The dialog stays alive under the help pages and only turns inactive, so its pointer can
    // still be polled here.
    ASSERT_TRUE(runUntil([dialog] { return !dialog->isActive(); }));
    shot("boost_help_pages");
    ASSERT_TRUE(tapPart("button_common_close"));
    ASSERT_TRUE(runUntil([dialog] { return dialog->isActive(); }));

    // A character: to the character list, which opens on it.
    const engine::Vec2 at = screenPointOf(first->getPart("button_zqlist_main"));
    tapAt(at.x, at.y);
    // The tap makes the dialog leave, so it is looked up by type from here on; neither dialog nor
    // first may be used after this.
    ASSERT_TRUE(runUntil([this] { return find<EventBoostDialog>() == nullptr; }));
    EXPECT_EQ(QuroInfo::getInstance()->getBookJumpQuroId(), 1);
    ASSERT_TRUE(runUntil([this] { return find<MapScene>() == nullptr; }, 3000)) << "the map did not close for the list";
}

TEST_F(EventBoostWalk, NineRowsInTheLatterHalfShowEveryRow)
{
    // A delay of 0 means the stage opened when the event began, a day ago, which is the latter
    // half.
    boot(9, 0);
    // This walk makes the dialog directly, without the map's event button that sets the current
    // event in the walk above.
    GameData::getInstance()->setEventId("ev_boost");
    auto* dialog = openOnMap<EventBoostDialog>(
        createFeatureDialog("EventBoostDialog", { { "eventId", engine::Value("ev_boost") } }));
    ASSERT_NE(dialog, nullptr);
    shot("boost_dialog_latter_half");
    EXPECT_TRUE(dialog->isNineSlotLayout());
    EXPECT_TRUE(dialog->isLatterHalf());
    EXPECT_STREQ(dialog->getSlotHolderName(), "dlg_e_boost_latter_first_time");
    for (int p = 1; p <= 9; ++p) {
        anim::CustomSprite* slot = slotOf(dialog, p, (p - 1) % 6 + 1);
        ASSERT_NE(slot, nullptr) << p;
        EXPECT_TRUE(slot->isVisible()) << p;
    }
    // Position 2 is shown in this half, so its character now joins 1 and 3 on the help pages.
    EXPECT_EQ(dialog->getTutorialQuroIds(), (std::vector<int> { 1, 2, 3 }));
    EXPECT_EQ(closeBy("button_common_close2"), RESULT_OK);
}

TEST_F(EventBoostWalk, AnEventWithoutRowsShowsItsNameAndTheHelpButtonOnly)
{
    boot(0, 3);
    auto* dialog = openOnMap<EventBoostDialog>(
        createFeatureDialog("EventBoostDialog", { { "eventId", engine::Value("ev_boost") } }));
    ASSERT_NE(dialog, nullptr);
    EXPECT_STREQ(dialog->getSlotHolderName(), "dlg_e_boost_first_first_time");
    anim::Player* holder = dialog->player->getPartPlayer(dialog->getSlotHolderName());
    ASSERT_NE(holder, nullptr);
    // The slots belong to the layout even without a row to fill them, so they are expected hidden,
    // not absent.
    for (int n = 1; n <= 3; ++n)
        EXPECT_FALSE(holder->getPart("quro_main_gained_" + std::to_string(n))->isVisible()) << n;
    EXPECT_TRUE(dialog->getTutorialQuroIds().empty());
    EXPECT_NE(holder->getPart("ui_systemfont_event_name")->getChildrenCount(), 0u);
    EXPECT_NE(findPart("button_event_boost"), nullptr);
}

// Not owned and offered by an open gacha: the gacha; not offered: the list.
TEST_F(EventBoostWalk, AnUnownedCharacterGoesToTheGachaOnlyWhenAnOpenGachaOffersIt)
{
    // The latter half shows all positions, so whichever character turns out not to be owned has a
    // slot to tap; in the first half position 2 would be hidden.
    boot(10, 0);
    int unowned = 0;
    // Ids 1 to 6 are exactly the characters the boost rows name; the loop stops at the first one
    // not owned.
    for (int id = 1; id <= 6 && unowned == 0; ++id)
        if (!owns(id))
            unowned = id;
    if (unowned == 0)
        GTEST_SKIP() << "the road's player owns every character";
    // For the first six rows position and character id are equal: character 4 stands at position
    // 4, the first limited slot.
    const int position = unowned;
    for (const bool offered : { false, true }) {
        SCOPED_TRACE(offered ? "offered" : "not offered");
        GachaInfo* gachas = GachaInfo::getInstance();
        ASSERT_NE(gachas, nullptr);
        // Emptied in both rounds, so the line-up added below is the only one that can offer the
        // character.
        gachas->clearLineup();
        if (offered) {
            auto lineup = std::make_unique<GachaLineupData>();
            GachaLineupMast row;
            row.gachaId = 77;
            row.quroId = unowned;
            // The line-up's window is laid around the server's current time, starting 1000 before
            // it and ending 3600000 after it, so it counts as open.
            const std::int64_t now = uirole::serverClock().getServerTime();
            lineup->setData(77, 1, static_cast<std::uint64_t>(now - 1000), static_cast<std::uint64_t>(now + 3600000), 0,
                { &row });
            gachas->addLineupData(std::move(lineup));
        }
        auto* dialog = openOnMap<EventBoostDialog>(
            createFeatureDialog("EventBoostDialog", { { "eventId", engine::Value("ev_boost") } }));
        ASSERT_NE(dialog, nullptr);
        anim::CustomSprite* slot = slotOf(dialog, position, unowned);
        ASSERT_NE(slot, nullptr);
        anim::Player* look = slot->getChildPlayer();
        ASSERT_NE(look, nullptr);
        // The button sits in the slot's child player, and its name differs between main and
        // limited slots.
        const engine::Vec2 at = screenPointOf(look->getPart(position <= 3 ? "button_zqlist_main" : "button_zqlist_limited"));
        tapAt(at.x, at.y);
        ASSERT_TRUE(runUntil([this] { return closedWith.has_value(); }));
        // The dialog's closing result carries the destination: 255 for the gacha, 254 for the
        // character list.
        EXPECT_EQ(static_cast<int>(*closedWith), offered ? 255 : 254);
    }
}

} // namespace
