// The activity-ticket counter on the shared road: the map's footer button opens the list from the
// real activity answer, a row's exchange goes through the question and the real exchange, and
// the list shows what is left; the stepper, the list order, the name fitting and the time-ups.
#include "game/features/eventmodes/activity/QurokatuDialogs.h"

#include "anim/CustomSprite.h"
#include "anim/Player.h"
#include "game/api/ClientState.h"
#include "game/api/HttpInfo.h"
#include "game/api/PlayerData.h"
#include "game/app/GameManager.h"
#include "game/map/MapWndNormal.h"
#include "game/server/InsideServer.h"
#include "game/server/ServerRequest.h"
#include "game/server/logic/ActivityLogic.h"
#include "game/server/records/ServerPlayerDatabase.h"
#include "game/ui/CommonUtil.h"
#include "game/ui/NumberSpriteCell.h"
#include "engine/text/CCLabel.h"
#include "tests/game/app/PlayerFinger.h"
#include "tests/support/GLFixture.h"
#include "tests/support/features/DrawnWords.h"
#include "tests/support/features/FeatureWalk.h"
#include "tests/support/features/NumberCells.h"
#include "tests/support/features/ScriptedAnswers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

namespace {

// Drives the ticket counter by touch against the embedded server and reads back what is drawn,
// from labels, digit cells and the pixels of a frame. Tickets and rubies go into the server's
// records before the list opens, since the answer to that opening carries them to the client's
// player. Most walks share one path: openList, tapRow on a row's button, then waitActive for the
// dialog that follows. The stepper runs on a dialog built by hand, and sorting and name fitting
// are called directly. The time-up walk adds an answer hook to the same fixture and must remove it
// again at teardown.
engine::Label* labelOn(anim::Player* owner, const char* part);

// The client's copy of the player, separate from the server's record: tickets added on the server
// show up here after an answer has brought them.
PlayerData& player()
{
    return *ClientState::getInstance()->getPlayerData();
}

// Holds the steps the walks share. They report a timeout with EXPECT, as ASSERT cannot be used in
// a function that returns a value, so callers still check the returned pointer before using it.
class ActivityWalk : public featureroad::FeatureWalkTest {
protected:
    ActivityWalk()
        : FeatureWalkTest("eventmodes")
    {
    }

    InsideServer& server() { return GameManager::getInstance()->getHttpInfo()->getServer(); }

    // Opens the counter from the map's footer, so the map must be in front. Being active is not
    // enough: the wait also needs a line-up that is not empty, because the rows come from the
    // server's answer and a tap on a row before that would find nothing.
    QurokatuListDialog* openList()
    {
        EXPECT_TRUE(tapPart("button_all_foot_qurokatu"));
        QurokatuListDialog* list = nullptr;
        EXPECT_TRUE(runUntil([&] {
            list = find<QurokatuListDialog>();
            return list != nullptr && list->isActive() && !qurokatu::shownLineUp().empty();
        }));
        return list;
    }

    // Taps a part of one row of the list where a finger would.
    bool tapRow(QurokatuListDialog* list, int row, const char* part)
    {
        anim::Player* cell = list->getCellPlayer(row);
        anim::CustomSprite* button = cell != nullptr ? cell->getPart(part) : nullptr;
        // A hidden button is refused, so a true result also tells that this row was showing that
        // very button. Callers rely on it to tell trade_1 from trade_2.
        if (button == nullptr || !button->isVisible())
            return false;
        const engine::Vec2 at = screenPointOf(button);
        tapAt(at.x, at.y);
        return true;
    }

    // Waits for a dialog of type T that is both on screen and active, as one still opening is
    // found before it can take touches. After a timeout the result may be null or a dialog that is
    // not yet active; the failure is recorded either way.
    template <class T> T* waitActive()
    {
        T* dialog = nullptr;
        EXPECT_TRUE(runUntil([&] {
            dialog = find<T>();
            return dialog != nullptr && dialog->isActive();
        }));
        return dialog;
    }
};

TEST_F(ActivityWalk, TheMapOpensTheCounterAndAnExchangeGoesThroughTheServer)
{
    launch();
    ASSERT_NE(walkToMap(), nullptr);
    // Enough for one exchange of the character, which costs 30, and for a few rubies after it. It
    // must come before openList, whose answer brings the count to the client.
    server().getActivityLogic().addActivityTickets(40);
    // Free and bought rubies are kept apart on the server; 20 and 5 make the 25 that the ruby row
    // has to show.
    server().getPlayerDatabase().player->freeRuby = 20;
    server().getPlayerDatabase().player->iosRuby = 5;
    QurokatuListDialog* list = openList();
    ASSERT_NE(list, nullptr);
    shot("activity_list");
    // Goods with exchanges left first by display order (the character, the rubies, the skill
    // power-up), then the unlimited item.
    std::vector<int> order;
    for (const QurokatuLineUpData& good : qurokatu::shownLineUp())
        order.push_back(good.commodityId);
    EXPECT_EQ(order, (std::vector<int> { 801, 512, 621, 301 }));
    EXPECT_EQ(player().getQuroActivityTicketCount(), 40);
    // The rubies' "You have" is the rubies the player holds, free and bought.
    engine::Label* rubiesHeld = labelOn(list->getCellPlayer(1), "ui_systemfont_3");
    ASSERT_NE(rubiesHeld, nullptr);
    EXPECT_EQ(rubiesHeld->getString(), "25");
    anim::Player* unlimited = list->getCellPlayer(3);
    ASSERT_NE(unlimited, nullptr);
    // The unlimited good has no number of exchanges to show, so its count part is hidden, while
    // the character's row shows one.
    EXPECT_FALSE(unlimited->getPart("num_set_right_num_3digit_1")->isVisible());
    EXPECT_TRUE(list->getCellPlayer(0)->getPart("num_set_right_num_3digit_1")->isVisible());

    ASSERT_TRUE(tapRow(list, 0, "button_qurokatu_trade_1"));
    auto* ask = waitActive<QurokatuTradeAskDialog>();
    ASSERT_NE(ask, nullptr);
    shot("activity_ask");
    // One exchange left: the plus does nothing.
    ASSERT_TRUE(tapPart("button_qurokatu_plus"));
    EXPECT_EQ(ask->getCount(), 1);
    ASSERT_TRUE(tapPart("button_common_ok_1"));
    auto* done = waitActive<QurokatuTradeDoneDialog>();
    ASSERT_NE(done, nullptr);
    shot("activity_done");
    // 40 tickets less the character's price of 30 leave 10. The client's count already has the new
    // value when the notice is up.
    EXPECT_EQ(player().getQuroActivityTicketCount(), 10);
    // The character waits in the gift box, and the notice says so.
    anim::Player* doneForm = done->player->getPartPlayer("dlg_qurokatu_trade_done");
    ASSERT_NE(doneForm, nullptr);
    anim::CustomSprite* road = doneForm->getPart("ui_txt_togiftbox");
    ASSERT_TRUE(road != nullptr && walk::isShown(road)) << "where the traded reward went";
    ASSERT_TRUE(tapPart("button_common_ok_1"));
    // The notice has to be gone and the list active again before the rows are read or the next
    // button is touched.
    ASSERT_TRUE(runUntil([&] { return find<QurokatuTradeDoneDialog>() == nullptr && list->isActive(); }));
    // The character is taken: no exchange left, neither button; the rows keep their places.
    anim::Player* taken = list->getCellPlayer(0);
    ASSERT_NE(taken, nullptr);
    // The good stays at index 0 with nothing left, although a fresh sort would put it behind the
    // goods that still have exchanges. The open list is not sorted again after a trade.
    EXPECT_EQ(qurokatu::shownLineUp()[0].commodityId, 801);
    EXPECT_EQ(qurokatu::shownLineUp()[0].availableCount, 0);
    // trade_1 is the button of a trade the tickets cover and trade_2 that of one they do not. A
    // good with no exchange left shows neither.
    EXPECT_FALSE(taken->getPart("button_qurokatu_trade_1")->isVisible());
    EXPECT_FALSE(taken->getPart("button_qurokatu_trade_2")->isVisible());
    // 10 tickets: the rubies (2 each) can be had, the cheaper item too.
    EXPECT_TRUE(list->getCellPlayer(1)->getPart("button_qurokatu_trade_1")->isVisible());

    ASSERT_TRUE(tapPart("button_common_close2_1"));
    ASSERT_TRUE(runUntil([&] { return find<QurokatuListDialog>() == nullptr; }));
    shot("activity_back_on_map");
    EXPECT_NE(currentMap(), nullptr);
}

// The footer badge draws the player's tickets: the count the list's answer brings, then what an
// exchange leaves.
TEST_F(ActivityWalk, TheFooterBadgeShowsTheTicketsHeld)
{
    launch();
    MapWndNormal* map = walkToMap();
    ASSERT_NE(map, nullptr);
    // Reads the value from the badge's digit cell, looking the map up anew each time. Any missing
    // link in the chain gives -1, which cannot be mistaken for a real count such as 0.
    auto shownOnBadge = [this]() -> int {
        MapWndNormal* now = currentMap();
        anim::Player* badge = now != nullptr && now->footerPlayer != nullptr
            ? now->footerPlayer->getPartPlayer("badge_qurokatu_count")
            : nullptr;
        NumberSpriteCell* cell = featureroad::numberCellOn(
            badge != nullptr ? badge->getPartPlayer("num_set_right_num_5digit_1") : nullptr);
        return cell != nullptr ? cell->getShownValue() : -1;
    };
    ASSERT_NE(findPart("badge_qurokatu_count"), nullptr) << "the badge is not drawn";
    server().getActivityLogic().addActivityTickets(40);
    QurokatuListDialog* list = openList();
    ASSERT_NE(list, nullptr);
    // The badge under the open list already has the new count, so the list's answer alone updates
    // it, with no return to the map needed.
    EXPECT_EQ(shownOnBadge(), 40);

    ASSERT_TRUE(tapRow(list, 0, "button_qurokatu_trade_1"));
    ASSERT_NE(waitActive<QurokatuTradeAskDialog>(), nullptr);
    ASSERT_TRUE(tapPart("button_common_ok_1"));
    ASSERT_NE(waitActive<QurokatuTradeDoneDialog>(), nullptr);
    ASSERT_TRUE(tapPart("button_common_ok_1"));
    ASSERT_TRUE(runUntil([&] { return find<QurokatuTradeDoneDialog>() == nullptr && list->isActive(); }));
    ASSERT_TRUE(tapPart("button_common_close2_1"));
    ASSERT_TRUE(runUntil([&] { return find<QurokatuListDialog>() == nullptr; }));
    shot("activity_badge");
    // Row 0 costs 30, so 40 tickets become 10, and the badge must follow the exchange without a
    // new opening of the list.
    EXPECT_EQ(shownOnBadge(), 10);
}

// The text a part carries as a label, null when none.
engine::Label* labelOn(anim::Player* owner, const char* part)
{
    // A null owner is accepted, so a caller can pass the result of a player lookup straight in and
    // check just the label.
    anim::CustomSprite* holder = owner != nullptr ? owner->getPart(part) : nullptr;
    return holder != nullptr ? walk::findNode<engine::Label>(holder) : nullptr;
}

// One read of a thing a row shows beside the thing that names it: on one line, the name first.
::testing::AssertionResult namedOnItsLeft(const engine::Rect& name, const engine::Rect& value)
{
    // An empty box means the part is not drawn. It is refused first, since the distance checks
    // below would say nothing about it.
    if (name.size.width <= 0 || value.size.width <= 0)
        return ::testing::AssertionFailure() << "not drawn";
    // Two points of overlap are allowed. With a value starting at 100, a name ending at 102 passes
    // and one ending at 103 fails.
    if (name.getMaxX() > value.getMinX() + 2)
        return ::testing::AssertionFailure() << "the name ends at " << name.getMaxX() << ", the value starts at "
                                             << value.getMinX();
    // A gap above 60 points no longer reads as one phrase, so order alone does not pass.
    if (value.getMinX() - name.getMaxX() > 60)
        return ::testing::AssertionFailure() << "the value stands " << value.getMinX() - name.getMaxX()
                                             << " points right of its name";
    // The value's middle has to lie within the name's height. Boxes of different heights can thus
    // share a line without their edges matching.
    if (value.getMidY() < name.getMinY() || value.getMidY() > name.getMaxY())
        return ::testing::AssertionFailure() << "not on the name's line";
    return ::testing::AssertionSuccess();
}

// A count, then the word that says what it counts, on one line ("3 trades left").
::testing::AssertionResult namedOnItsRight(const engine::Rect& name, const engine::Rect& value)
{
    if (name.size.width <= 0 || value.size.width <= 0)
        return ::testing::AssertionFailure() << "not drawn";
    // The mirror of the check above: the name is still the first argument though it is drawn
    // second, so swapping the arguments would test the wrong order.
    if (name.getMinX() < value.getMaxX() - 2)
        return ::testing::AssertionFailure() << "the name starts at " << name.getMinX() << ", the value ends at "
                                             << value.getMaxX();
    if (name.getMinX() - value.getMaxX() > 60)
        return ::testing::AssertionFailure() << "the name stands " << name.getMinX() - value.getMaxX()
                                             << " points right of its value";
    if (value.getMidY() < name.getMinY() || value.getMidY() > name.getMaxY())
        return ::testing::AssertionFailure() << "not on the name's line";
    return ::testing::AssertionSuccess();
}

// Counts the pixels of a box that pass the test. Edges are cut to whole numbers and the far edge
// is left out: a box from 10.6 to 13.2 covers columns 10, 11 and 12. An empty box gives 0.
int pixelsWhere(const testsupport::Frame& frame, const engine::Rect& box,
    const std::function<bool(const testsupport::Rgba&)>& test)
{
    int count = 0;
    for (int y = static_cast<int>(box.getMinY()); y < static_cast<int>(box.getMaxY()); ++y)
        for (int x = static_cast<int>(box.getMinX()); x < static_cast<int>(box.getMaxX()); ++x)
            count += test(frame.at(x, y)) ? 1 : 0;
    return count;
}

// A row as a player reads it: what they have right of its word, how many trades are left before
// theirs, each clear of the good's icon; the trade's price in tickets, the ticket drawn left of the price on
// the button; and the end date, white, on a dark strip rather than the light body.
TEST_F(ActivityWalk, EachRowNamesItsCountsAndPricesItsTradesInTickets)
{
    launch();
    ASSERT_NE(walkToMap(), nullptr);
    server().getActivityLogic().addActivityTickets(40);
    QurokatuListDialog* list = openList();
    ASSERT_NE(list, nullptr);
    // The condition never holds, so this simply spends its budget of 20 and lets the list settle
    // before the frame is read.
    runUntil([] { return false; }, 20);
    // One frame serves the pixel checks of every row and of the date, so nothing may move the list
    // between this read and the boxes measured below.
    const testsupport::Frame frame = testsupport::Frame::readSurface();
    shot("activity_rows_named");
    const auto& goods = qurokatu::shownLineUp();
    // Stops here if the line-up differs, as the loop would otherwise pass over missing rows in
    // silence.
    ASSERT_EQ(goods.size(), 4u);
    // The panel the rows lie on: its frame covers about its last 20 points.
    anim::CustomSprite* panel = list->player->getPart("body");
    ASSERT_NE(panel, nullptr);
    const float panelRight = walk::drawnBox(panel).getMaxX();
    ASSERT_NE(list->tableView, nullptr);
    // The size is asked of the data source, which the table lays its rows out by, not measured
    // from a drawn row.
    const engine::Size rowSize = list->tableView->getDataSource()->cellSizeForTable(list->tableView);
    EXPECT_EQ(rowSize.width, 580.0f);
    EXPECT_EQ(rowSize.height, 120.0f);
    for (std::size_t i = 0; i < goods.size(); ++i) {
        const QurokatuLineUpData& good = goods[i];
        SCOPED_TRACE("row " + std::to_string(i) + ", commodity " + std::to_string(good.commodityId));
        anim::Player* row = list->getCellPlayer(static_cast<std::int64_t>(i));
        ASSERT_NE(row, nullptr);
        // The good's icon stands at the row's left; nothing the row reads is drawn over it.
        anim::CustomSprite* iconPart = row->getPart("ui_gifticon_dummy");
        ASSERT_NE(iconPart, nullptr);
        // The icon part is a placeholder, so its own size is not used: a box of 60 by 60 is laid
        // around its anchor. An anchor at (100, 200) gives 70 to 130 across and 170 to 230 up.
        const engine::Vec2 iconAt = iconPart->convertToWorldSpace(iconPart->getAnchorPointInPoints());
        const engine::Rect icon(iconAt.x - 30, iconAt.y - 30, 60, 60);

        engine::Label* owned = labelOn(row, "ui_systemfont_3");
        ASSERT_NE(owned, nullptr);
        EXPECT_EQ(owned->getString(), std::to_string(good.ownCount));
        anim::CustomSprite* ownWord = row->getPart("ui_txt_trade_own");
        ASSERT_TRUE(ownWord != nullptr && walk::isShown(ownWord));
        EXPECT_TRUE(namedOnItsLeft(walk::drawnBox(ownWord), walk::drawnBox(owned))) << "what the player has";
        EXPECT_FALSE(walk::drawnBox(ownWord).intersectsRect(icon)) << "the word over the icon";

        anim::Player* left = row->getPartPlayer("num_set_right_num_3digit_1");
        anim::CustomSprite* leftWord = row->getPart("ui_qurokatu_txt_item_num_1");
        ASSERT_NE(leftWord, nullptr);
        // Zero is a real count and is drawn; a negative number means unlimited, and then the word
        // for trades left has to be hidden.
        if (good.availableCount >= 0) {
            NumberSpriteCell* counter = featureroad::numberCellOn(left);
            EXPECT_EQ(walk::drawnDigits(counter), std::to_string(good.availableCount));
            ASSERT_TRUE(walk::isShown(leftWord));
            const engine::Rect digits = walk::digitsBox(counter);
            EXPECT_TRUE(namedOnItsRight(walk::drawnBox(leftWord), digits)) << "the trades left";
            EXPECT_FALSE(digits.intersectsRect(icon)) << "the count over the icon";
            EXPECT_GE(digits.size.height, 20.0f) << "at least 10 window pixels tall";
            // Of these 40 points the panel's frame takes about 20, so about 20 stay free between
            // the last digit and the frame.
            EXPECT_LE(digits.getMaxX(), panelRight - 40.0f) << "room between the count and the panel's frame";
        } else {
            EXPECT_FALSE(walk::isShown(leftWord)) << "an unlimited good counts no trades";
        }

        // Which button a row shows depends on whether 40 tickets cover its price. Both are built
        // from the same parts, so the price checks below serve either one.
        const char* shown = row->getPart("button_qurokatu_trade_1")->isVisible() ? "button_qurokatu_trade_1"
                                                                                 : "button_qurokatu_trade_2";
        anim::Player* button = row->getPartPlayer(shown);
        ASSERT_NE(button, nullptr);
        const engine::Rect face = walk::drawnBox(button->getPart("normal"));
        NumberSpriteCell* price = featureroad::numberCellOn(button->getPartPlayer("num_set_right_num_gift_1"));
        EXPECT_EQ(walk::drawnDigits(price), std::to_string(good.ticketCost));
        anim::CustomSprite* ticket = button->getPart("ui_icon_ticket");
        ASSERT_TRUE(ticket != nullptr && walk::isShown(ticket)) << "the price's currency";
        const engine::Rect ticketBox = walk::drawnBox(ticket);
        const engine::Rect priceBox = walk::digitsBox(price);
        EXPECT_TRUE(namedOnItsLeft(ticketBox, priceBox)) << "the ticket beside the price";
        // Only the middles of ticket and price must lie on the button's face; their boxes may
        // reach a little past its edge.
        EXPECT_TRUE(face.containsPoint(engine::Vec2(ticketBox.getMidX(), ticketBox.getMidY()))) << "on the face";
        EXPECT_TRUE(face.containsPoint(engine::Vec2(priceBox.getMidX(), priceBox.getMidY()))) << "on the face";
        // The ticket's own blue, not the button's green.
        EXPECT_GT(pixelsWhere(frame, ticketBox,
                      [](const testsupport::Rgba& c) { return c.b > 200 && c.r < 150 && c.g > 150 && c.g < 220; }),
            ticketBox.size.width * ticketBox.size.height * 0.2)
            << "the ticket is drawn";
    }
    // The end date: light glyphs over a dark strip.
    anim::Player* menu = list->player->getPartPlayer("dlg_qurokatu_menu");
    engine::Label* date = labelOn(menu, "ui_systemfont_date");
    ASSERT_NE(date, nullptr);
    ASSERT_FALSE(date->getString().empty());
    const engine::Rect dateBox = walk::drawnBox(date);
    // Both limits below are shares of this area. For a box of 200 by 24 it is 4800, so more than
    // 240 light pixels and more than 1600 dark ones are needed.
    const int area = static_cast<int>(dateBox.size.width * dateBox.size.height);
    EXPECT_GT(pixelsWhere(frame, dateBox, [](const testsupport::Rgba& c) { return c.r > 220 && c.g > 220 && c.b > 220; }),
        area / 20)
        << "the date's glyphs";
    // A sum below 330 means less than 110 a channel on average, which the light body of the panel
    // does not reach. This is what tells a dark strip from light glyphs on a light ground.
    EXPECT_GT(pixelsWhere(frame, dateBox, [](const testsupport::Rgba& c) { return c.r + c.g + c.b < 330; }), area / 3)
        << "the dark strip under them";
}

// Opens the help from the list and returns. The list must stay inactive while the page is over it
// and become active again once the page is closed.
TEST_F(ActivityWalk, TheExplanationButtonOpensTheDetailPageOverTheList)
{
    launch();
    ASSERT_NE(walkToMap(), nullptr);
    server().getActivityLogic().addActivityTickets(40);
    QurokatuListDialog* list = openList();
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(tapPart("button_qurokatu_tuto_1"));
    auto* detail = waitActive<QurokatuDetailDialog>();
    ASSERT_NE(detail, nullptr);
    // The page is this project's own, with the tickets' number on it.
    ASSERT_NE(detail->detailPlayer, nullptr);
    EXPECT_NE(detail->detailPlayer->getPart("num_set_right_num_5digit_1"), nullptr);
    EXPECT_FALSE(list->isActive());
    shot("activity_detail");
    // Its title reads in the default window, on a line of its own above the page.
    anim::Player* page = detail->player->getPartPlayer("dlg_qurokatu_tuto_dlg_tuto_1");
    ASSERT_NE(page, nullptr);
    anim::CustomSprite* title = page->getPart("word_label");
    ASSERT_TRUE(title != nullptr && walk::isShown(title)) << "the help's title";
    // A title's line, not a word squeezed under the rim: its box at least 20 window pixels tall.
    EXPECT_GE(walk::drawnBox(title).size.height, 40.0f) << "the help's title";
    // Letter height is measured from the pixels of a fresh frame, because a tall box alone does
    // not prove that the letters in it are large enough to read.
    EXPECT_GE(featureroad::letterHeight(testsupport::Frame::readSurface(), walk::drawnBox(title)),
        featureroad::kLeastLetterHeight);
    ASSERT_TRUE(tapPart("button_common_ok_1"));
    ASSERT_TRUE(runUntil([&] { return find<QurokatuDetailDialog>() == nullptr && list->isActive(); }));
}

// With 5 tickets against a price of 30, row 0 shows trade_2, and touching it brings the notice in
// place of the question. tapRow would return false if the row showed the other button.
TEST_F(ActivityWalk, TooFewTicketsShowsTheNotEnoughNotice)
{
    launch();
    ASSERT_NE(walkToMap(), nullptr);
    server().getActivityLogic().addActivityTickets(5);
    QurokatuListDialog* list = openList();
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(tapRow(list, 0, "button_qurokatu_trade_2"));
    ASSERT_NE(waitActive<QurokatuTradeNonDialog>(), nullptr);
    shot("activity_not_enough");
    ASSERT_TRUE(tapPart("button_common_ok_1"));
    ASSERT_TRUE(runUntil([&] { return find<QurokatuTradeNonDialog>() == nullptr; }));
}

TEST_F(ActivityWalk, TheStepperStaysWithinTicketsAndExchangesLeft)
{
    launch();
    ASSERT_NE(walkToMap(), nullptr);
    struct Case {
        const char* name;
        int tickets;
        int available;
        int cost;
        int taps; // plus taps
        int count; // count afterwards
    };
    // The expected count is the smallest of tickets divided by cost, exchanges left, and 999. 35
    // tickets at 10 each give 3, 1000 tickets with 3 exchanges left give 3, and 5000 tickets at 1
    // each stop at 999. An available count of -1 sets no limit.
    const Case cases[] = {
        { "tickets for one exchange", 10, -1, 10, 3, 1 },
        { "limited by exchanges left", 1000, 3, 1, 5, 3 },
        { "limited by tickets", 35, -1, 10, 5, 3 },
        { "unlimited stops at 999", 5000, -1, 1, 1000, 999 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The dialog takes its limit from the client's player, so the count is set there directly,
        // before the dialog is created, and no server answer is involved.
        player().setQuroActivityTicketCount(c.tickets);
        QurokatuTradeAskDialog* ask = QurokatuTradeAskDialog::create({ 301, 0, c.available, c.cost, 0, 1 });
        ASSERT_NE(ask, nullptr);
        // The extra reference keeps the dialog alive through its closing; the release at the end
        // of the pass gives it back.
        ask->retain();
        openHostWindow()->openDialogOnTop(ask, nullptr);
        ASSERT_TRUE(runUntil([ask] { return ask->isActive(); }));
        // Steps past the limit have to be ignored: five steps with a limit of 3 end at 3. They are
        // direct calls, so even 1000 of them need no touches.
        for (int i = 0; i < c.taps; ++i)
            ask->stepUp();
        EXPECT_EQ(ask->getCount(), c.count);
        // The condition turns true on its third call, which gives the count displays a moment to
        // follow the last step.
        int played = 0;
        runUntil([&played] { return ++played > 2; });
        anim::Player* part = ask->player->getPartPlayer("dlg_qurokatu_trade_ask");
        ASSERT_NE(part, nullptr);
        // One count display shows, by the number of digits.
        const int digits = c.count < 10 ? 1 : (c.count < 100 ? 2 : 3);
        EXPECT_EQ(part->getPart("num_set_right_num_1digit_1")->isVisible(), digits == 1);
        EXPECT_EQ(part->getPart("num_set_right_num_2digit_1")->isVisible(), digits == 2);
        EXPECT_EQ(part->getPart("num_set_right_num_3digit_2")->isVisible(), digits == 3);
        // One is the lowest count: a step down from 1 stays at 1, while 999 goes to 998.
        if (c.count == 1) {
            ask->stepDown();
            EXPECT_EQ(ask->getCount(), 1);
        } else {
            ask->stepDown();
            EXPECT_EQ(ask->getCount(), c.count - 1);
        }
        ask->close(RESULT_CANCEL);
        // The next pass opens a dialog of the same type, so this one must be off the screen first.
        ASSERT_TRUE(runUntil([this] { return find<QurokatuTradeAskDialog>() == nullptr; }));
        ask->release();
    }
}

// Runs the sort on plain data, with the third value as exchanges left and the last as display
// order. It covers goods with some left, with none and without limit.
TEST(ActivityRows, GoodsWithExchangesLeftComeFirst)
{
    // Exchanges left first by display order; none left and unlimited after, by display order,
    // ties in lineup order.
    const std::vector<QurokatuLineUpData> lineUp = {
        { 1, 0, 0, 1, 0, 2 }, { 2, 0, -1, 1, 0, 1 }, { 3, 0, 2, 1, 0, 5 }, { 4, 0, 1, 1, 0, 3 }, { 5, 0, 0, 1, 0, 1 },
    };
    std::vector<int> ids;
    for (const QurokatuLineUpData& good : qurokatu::sortedLineUp(lineUp))
        ids.push_back(good.commodityId);
    // Goods 4 and 3 have exchanges left and follow their orders 3 and 5. Goods 2 and 5 share order
    // 1 and keep their line-up places, so the unlimited one comes first here; good 1 with order 2
    // ends the list.
    EXPECT_EQ(ids, (std::vector<int> { 4, 3, 2, 5, 1 }));
}

// Checks both ends of the fitting: a short name keeps size 26 and one line, and a name too long
// for two lines at size 11 falls to size 10.
TEST_F(ActivityWalk, ANameFitsInTwoLinesOrDropsToSizeTen)
{
    launch();
    const qurokatu::FittedName shortName = qurokatu::fitName("Coin", 240);
    EXPECT_EQ(shortName.fontSize, 26);
    EXPECT_EQ(shortName.line1, "Coin");
    EXPECT_EQ(shortName.line2, "");
    const std::string longName = "A very long name of a good that runs on and on well past two lines of the row";
    const qurokatu::FittedName fitted = qurokatu::fitName(longName, 120);
    const auto at11 = CommonUtil::wrapTextLines(longName, 11, 120, false);
    // Confirms that the name really is too long at size 11, and makes the two indexes below valid.
    ASSERT_GT(at11.size(), 2u);
    EXPECT_EQ(fitted.fontSize, 10);
    // The size is 10 but the expected lines are those of the wrap at size 11; words beyond the
    // second line are not shown.
    EXPECT_EQ(fitted.line1, at11[0]);
    EXPECT_EQ(fitted.line2, at11[1]);
}

// The embedded server never answers the time-up; the answer is rewritten on its way back.
class ActivityTimeupWalk : public ActivityWalk {
protected:
    void SetUp() override
    {
        ActivityWalk::SetUp();
    }
    // Rewrites the next answers of the activity request into time-ups, as many as the counter
    // says. It is called once the map is up, when the game manager and its HttpInfo exist.
    void hookTimeups()
    {
        GameManager::getInstance()->getHttpInfo()->setAnswerHook(
            [this](const std::string& url, std::string&, ServerResponse& response) {
                // Other requests pass unchanged, and so does this one when the counter is 0, so
                // the real line-up arrives after the last time-up.
                if (url.find("/activity/getQuroActivityInfo") == std::string::npos || timeups == 0)
                    return;
                // The counter drops before the id is built from it: a single time-up carries id
                // 1000000, and two in a row carry 1000001 and then 1000000.
                --timeups;
                response.data = featureroad::withMembers(response.data,
                    R"({"systemResultCode":18000,"quroActivityId":)" + std::to_string(1000000 + timeups) + "}");
            });
    }
    void TearDown() override
    {
        // The hook holds a pointer to this fixture, so it is taken off before the base teardown.
        // Both pointers are checked, since a walk that stopped early may have no manager.
        if (GameManager* manager = GameManager::getInstance())
            if (HttpInfo* http = manager->getHttpInfo())
                http->setAnswerHook(nullptr);
        ActivityWalk::TearDown();
    }
    // How many coming activity answers still turn into time-ups; the hook counts it down.
    int timeups = 0;
};

TEST_F(ActivityTimeupWalk, OneTimeUpAsksAgainTwoInARowGoToTheTitle)
{
    launch();
    ASSERT_NE(walkToMap(), nullptr);
    hookTimeups();
    timeups = 1;
    ASSERT_TRUE(tapPart("button_all_foot_qurokatu"));
    ASSERT_NE(waitActive<QurokatuTimeupDialog>(), nullptr);
    shot("activity_timeup");
    // The id from the time-up answer has reached the client's player, so the next request starts
    // from the new activity.
    EXPECT_EQ(player().getQuroActivityId(), 1000000);
    ASSERT_TRUE(tapPart("button_common_close2_1"));
    QurokatuListDialog* list = nullptr;
    // Closing the notice asks again by itself, with no second touch on the footer. The counter is
    // now 0, so the real answer fills the list.
    ASSERT_TRUE(runUntil([&] {
        list = find<QurokatuListDialog>();
        return list != nullptr && list->isActive() && !qurokatu::shownLineUp().empty();
    }));
    // With a good answer in, the list counts no retry, so a later time-up would again be treated
    // as the first.
    EXPECT_EQ(list->getRetryCount(), 0);
    ASSERT_TRUE(tapPart("button_common_close2_1"));
    ASSERT_TRUE(runUntil([&] { return find<QurokatuListDialog>() == nullptr; }));

    // Both the first request and the repeated one now get a time-up, so the second notice ends on
    // the title in place of a third request.
    timeups = 2;
    ASSERT_TRUE(tapPart("button_all_foot_qurokatu"));
    ASSERT_NE(waitActive<QurokatuTimeupDialog>(), nullptr);
    ASSERT_TRUE(tapPart("button_common_close2_1"));
    ASSERT_NE(waitActive<QurokatuTimeupDialog>(), nullptr);
    ASSERT_TRUE(tapPart("button_common_close2_1"));
    // Back at the title: the map is gone.
    EXPECT_TRUE(runUntil([&] { return currentMap() == nullptr && find<QurokatuListDialog>() == nullptr; }, 1200));
}

} // namespace
