// The gift box's road on the real app and server, by touches alone: the day's login bonus sheets
// after the first login (the daily stamp, its notice, the milestone stamp, its notice), then the
// gift box from the map's footer with the day's rewards in it, receive all, the summary, back.
// A picture per screen.
#include "anim/CustomSprite.h"
#include "anim/Player.h"
#include "engine/text/CCLabel.h"
#include "game/api/ClientState.h"
#include "game/api/CommodityInfo.h"
#include "game/api/EventInfo.h"
#include "game/api/HttpInfo.h"
#include "game/api/NoticeInfo.h"
#include "game/api/PlayerInfo.h"
#include "game/api/TutorialInfo.h"
#include "game/app/GameManager.h"
#include "game/features/giftbox/GiftListDialog.h"
#include "game/features/giftbox/LoginBonusDialog.h"
#include "game/server/InsideServer.h"
#include "game/server/logic/PlayerLogic.h"
#include "game/server/records/ServerPlayerDatabase.h"
#include "game/map/MapChainRoles.h"
#include "game/master/CommodityMast.h"
#include "game/map/MapHeaderUI.h"
#include "game/map/MapWndNormal.h"
#include "game/ui/FeatureDirectory.h"
#include "game/ui/FixedDialogs.h"
#include "game/ui/GiftDialogs.h"
#include "game/ui/ListLayer.h"
#include "game/ui/UiRoles.h"
#include "tests/game/app/PlayerFinger.h"
#include "tests/support/GLFixture.h"
#include "tests/support/features/DrawnWords.h"
#include "tests/support/features/FeatureWalk.h"
#include "tests/support/features/FillCheck.h"
#include "tests/support/features/LabelWords.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <iterator>
#include <map>
#include <set>

namespace {

class GiftboxWalk : public featureroad::FeatureWalkTest {
protected:
    GiftboxWalk()
        : FeatureWalkTest("giftbox")
    {
    }
    PlayerInfo& gifts() { return *GameManager::getInstance()->getClientState()->getPlayerInfo(); }
    template <class T> T* activeDialog()
    {
        T* dialog = find<T>();
        return dialog != nullptr && dialog->isActive() ? dialog : nullptr;
    }
    template <class T> bool waitFor(int budget = 900)
    {
        return runUntil([this] { return activeDialog<T>() != nullptr; }, budget);
    }
    void tapOn(anim::CustomSprite* part)
    {
        ASSERT_NE(part, nullptr);
        const engine::Vec2 point = screenPointOf(part);
        tapAt(point.x, point.y);
        frames.steps(30);
    }
    // The digits the map header draws on a currency's counter part.
    std::string drawnOnHeader(const char* part)
    {
        MapHeaderUI* header = find<MapHeaderUI>();
        anim::CustomSprite* holder = header != nullptr && header->getPlayer() != nullptr
            ? header->getPlayer()->getPart(part)
            : nullptr;
        return walk::drawnDigits(walk::counterUnder(holder));
    }
    // Boots to the map, lets fill put the box's gifts on the server (the box emptied first), and
    // opens the box from the footer once its lesson counts as seen. Without fill, the box holds
    // what the server gives a new player.
    void openBoxFilledBy(const std::function<void(PlayerLogic&)>& fill)
    {
        launch();
        ASSERT_NE(walkToMap(), nullptr) << "the normal map after boot";
        if (fill) {
            InsideServer& server = GameManager::getInstance()->getHttpInfo()->getServer();
            server.getPlayerDatabase().playerGiftboxList.clear();
            fill(server.getPlayerLogic());
        }
        TutorialInfo::getInstance()->addCleared(kGiftboxTutorialId);
        currentMap()->updateFooterButtons();
        frames.steps(120);
        ASSERT_TRUE(tapPart("button_all_foot_gift_1")) << "the footer's gift button";
        ASSERT_TRUE(waitFor<GiftListDialog>()) << "the gift box after its list answer";
        frames.steps(30);
    }
    // Taps the notice's OK button and waits until it has gone.
    template <class T> bool closeNotice()
    {
        if (!tapPart("button_common_ok_1"))
            return false;
        return runUntil([this] { return find<T>() == nullptr; });
    }
};

TEST_F(GiftboxWalk, LoginBonusSheetsThenTheGiftBoxFromTheFooterReceiveAllAndBack)
{
    launch();
    // The login bonus sheets the map opens on arrival are this walk's own screens.
    ASSERT_NE(walkToMap(5000, false), nullptr) << "the normal map after boot";

    // The day's sheets: the daily bonus stamps today's slot, its notice, then the milestone.
    ASSERT_TRUE(runUntil([this] {
        auto* sheet = find<LoginBonusDialog>();
        return sheet != nullptr && sheet->isCloseButtonEnabled();
    })) << "the daily sheet, stamped";
    LoginBonusDialog* sheet = find<LoginBonusDialog>();
    EXPECT_EQ(sheet->player->getPlayAnimeName(), "dlg_loginbonus_1");
    EXPECT_TRUE(sheet->isMilestoneToday()) << "the total login day 1 has a milestone row";
    {
        // The big gift comes today: the sheet says so in words, not "0" days to go.
        anim::Player* page = sheet->getSheetPlayer();
        ASSERT_NE(page, nullptr);
        anim::CustomSprite* today = page->getPart("ui_txt_login_gift_today");
        EXPECT_TRUE(featureroad::drawsWord(today) && walk::isShown(today)) << "no words saying it is today";
        for (const char* part : { "num_logoinbonus", "ui_txt_login_days_left" })
            EXPECT_FALSE(page->getPart(part) != nullptr && walk::isShown(page->getPart(part))) << part;
    }
    EXPECT_FALSE(shot("daily_sheet").empty());
    ASSERT_TRUE(tapPart("button_common_close"));
    ASSERT_TRUE(waitFor<MapVideoRewardDialog>()) << "the daily reward's notice";
    EXPECT_FALSE(shot("daily_notice").empty());
    {
        // The reward went to the gift box (the box below holds it), and the notice says so.
        anim::CustomSprite* where = findPart("ui_txt_sent_to_giftbox");
        ASSERT_TRUE(featureroad::drawsWord(where)) << "the notice says where the reward went";
        EXPECT_GE(featureroad::letterHeight(testsupport::Frame::readSurface(), walk::drawnBox(where)),
            featureroad::kLeastLetterHeight);
    }
    ASSERT_TRUE(closeNotice<MapVideoRewardDialog>());
    ASSERT_TRUE(runUntil([this] {
        auto* again = find<LoginBonusDialog>();
        return again != nullptr && !again->isMilestoneToday() && again->isCloseButtonEnabled();
    })) << "the milestone stamp";
    EXPECT_FALSE(shot("milestone_stamp").empty());
    ASSERT_TRUE(tapPart("button_common_close"));
    ASSERT_TRUE(waitFor<MapVideoRewardDialog>()) << "the milestone's notice";
    EXPECT_FALSE(shot("milestone_notice").empty());
    ASSERT_TRUE(closeNotice<MapVideoRewardDialog>());
    ASSERT_TRUE(runUntil([this] { return find<LoginBonusDialog>() == nullptr; }));
    EXPECT_FALSE(NoticeInfo::getInstance()->loginBonusGetFlag) << "the chain ends with the flag cleared";

    // The gift box: the day's rewards of both bonuses wait in it. Its footer button opens once the
    // gift-box tutorial is done (the tutorials feature plays it; here it counts as done).
    TutorialInfo::getInstance()->addCleared(kGiftboxTutorialId);
    currentMap()->updateFooterButtons();
    frames.steps(120);
    const int rubyBefore = MapHeaderMiniUI::shownRuby();
    const int coinBefore = MapHeaderMiniUI::shownCoin();
    EXPECT_EQ(drawnOnHeader("num_header_ruby"), walk::grouped(rubyBefore)) << "the rubies the map header draws";
    EXPECT_EQ(drawnOnHeader("num_header_coin"), walk::grouped(coinBefore)) << "the coins the map header draws";
    // An event character's clover notice still waiting is dropped once the box shows the gifts.
    EventInfo::getInstance()->pushNpcCloverGift("ev_npc", 3);
    ASSERT_TRUE(tapPart("button_all_foot_gift_1")) << "the footer's gift button";
    ASSERT_TRUE(waitFor<GiftListDialog>()) << "the gift box after its list answer";
    EXPECT_TRUE(EventInfo::getInstance()->getNpcCloverGiftQueue().empty());
    GiftListDialog* box = find<GiftListDialog>();
    const size_t before = box->getGifts().size();
    EXPECT_GE(before, 2u) << "the daily and the total bonus rewards";
    EXPECT_FALSE(shot("giftbox").empty());

    ASSERT_TRUE(tapPart("button_all_get_all"));
    ASSERT_TRUE(waitFor<GiftAskGetAllDialog>());
    frames.steps(10);
    EXPECT_FALSE(shot("receive_all_ask").empty());
    // What receiving all leaves in the box, in words large enough to read in the default window.
    EXPECT_GE(featureroad::letterHeight(testsupport::Frame::readSurface(), walk::drawnBox(findPart("ui_txt_giftall_note"))),
        featureroad::kLeastLetterHeight);
    ASSERT_TRUE(tapPart("button_common_ok_1"));
    ASSERT_TRUE(waitFor<GiftGetAllDialog>()) << "the summary after the get answer";
    EXPECT_FALSE(find<GiftGetAllDialog>()->getRows().empty());
    EXPECT_FALSE(shot("receive_all_summary").empty());
    // Both the summary and the box have a close button of this name: touch the summary's.
    tapOn(find<GiftGetAllDialog>()->player->getPart("button_common_close2_1"));
    ASSERT_TRUE(runUntil([this, before] {
        GiftListDialog* list = activeDialog<GiftListDialog>();
        return list != nullptr && find<GiftGetAllDialog>() == nullptr && list->getGifts().size() < before;
    })) << "the box reloaded without the received gifts "
        << (find<GiftGetAllDialog>() != nullptr) << " " << (activeDialog<GiftListDialog>() != nullptr) << " "
        << find<GiftListDialog>()->getGifts().size() << " " << gifts().getSortedGiftList().size();
    // What stays is what receive-all never takes (special, character and the like).
    EXPECT_FALSE(gifts().hasReceivableGifts());
    EXPECT_EQ(find<GiftListDialog>()->getGifts().size(), gifts().getSortedGiftList().size());
    EXPECT_FALSE(shot("giftbox_after").empty());

    ASSERT_TRUE(tapPart("button_common_close2_1"));
    ASSERT_TRUE(runUntil([this] { return find<GiftListDialog>() == nullptr; }));
    // The received currencies count up on the header to what is held.
    EXPECT_GT(MapHeaderMiniUI::shownRuby() + MapHeaderMiniUI::shownCoin(), rubyBefore + coinBefore)
        << "the day's rewards hold rubies or coins";
    EXPECT_TRUE(runUntil([this] {
        return drawnOnHeader("num_header_ruby") == walk::grouped(MapHeaderMiniUI::shownRuby())
            && drawnOnHeader("num_header_coin") == walk::grouped(MapHeaderMiniUI::shownCoin());
    })) << "the header draws rubies " << drawnOnHeader("num_header_ruby") << " of " << MapHeaderMiniUI::shownRuby()
        << " and coins " << drawnOnHeader("num_header_coin") << " of " << MapHeaderMiniUI::shownCoin();
    EXPECT_FALSE(shot("map_again").empty());
}

// Where a part's picture is drawn on the screen, in the engine's coordinates (origin lower left).
engine::Rect drawnBox(anim::CustomSprite* part)
{
    const engine::Size size = part->getContentSize();
    const engine::Vec2 a = part->convertToWorldSpace(engine::Vec2::ZERO);
    const engine::Vec2 b = part->convertToWorldSpace(engine::Vec2(size.width, size.height));
    return engine::Rect(std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y));
}

bool holds(const engine::Rect& outer, const engine::Rect& inner)
{
    const float slack = 1;
    return inner.getMinX() >= outer.getMinX() - slack && inner.getMaxX() <= outer.getMaxX() + slack
        && inner.getMinY() >= outer.getMinY() - slack && inner.getMaxY() <= outer.getMaxY() + slack;
}

std::string describe(const engine::Rect& r)
{
    return "(" + std::to_string(r.getMinX()) + ".." + std::to_string(r.getMaxX()) + ", " + std::to_string(r.getMinY())
        + ".." + std::to_string(r.getMaxY()) + ")";
}

// A full box opened from the map's footer: the first row's frame is drawn at the top of the list's
// view, inside it, and dragging the list brings the last row's frame wholly into view.
TEST_F(GiftboxWalk, TheRowsAreDrawnInTheirSlotsFromTheFirstToTheLast)
{
    constexpr int kGifts = 9;
    ASSERT_NO_FATAL_FAILURE(openBoxFilledBy([](PlayerLogic& logic) {
        for (int i = 0; i < kGifts; ++i)
            logic.addGiftbox(511, 10 + i, 1, 0, 0);
    }));
    GiftListDialog* box = find<GiftListDialog>();
    ASSERT_EQ(box->getGifts().size(), static_cast<size_t>(kGifts));
    ListLayer* list = box->tableView;
    ASSERT_NE(list, nullptr);
    const engine::Rect view = list->getViewRect();
    EXPECT_FALSE(shot("full_box_top").empty());

    anim::Player* first = box->getCellPlayer(0);
    ASSERT_NE(first, nullptr) << "the first row on screen";
    const engine::Rect top = drawnBox(first->getPart("base"));
    EXPECT_TRUE(holds(view, top)) << "first row " << describe(top) << " in view " << describe(view);
    EXPECT_LT(view.getMaxY() - top.getMaxY(), 20.0f) << "the first row starts at the top of the view";
    // The top slot shows a row as the one below it does, not the list's background: the same
    // point of both slots is drawn alike.
    const int x = static_cast<int>(top.getMidX());
    const int y = static_cast<int>(view.getMaxY()) - 16;
    const testsupport::Rgba topSlot = frame().at(x, y);
    const testsupport::Rgba secondSlot = frame().at(x, y - 120);
    EXPECT_EQ(topSlot, secondSlot) << "the top slot against the second; row " << describe(top) << " view "
                                   << describe(view);

    const std::int64_t last = kGifts - 1;
    bool shown = false;
    for (int drag = 0; drag < 12 && !shown; ++drag) {
        anim::Player* row = box->getCellPlayer(last);
        shown = row != nullptr && holds(view, drawnBox(row->getPart("base")));
        if (!shown) {
            dragAt(view.getMidX(), static_cast<float>(H) - view.getMidY(), 0, -200);
            frames.steps(60);
        }
    }
    anim::Player* bottom = box->getCellPlayer(last);
    ASSERT_NE(bottom, nullptr) << "the last row on screen";
    EXPECT_TRUE(shown) << "last row " << describe(drawnBox(bottom->getPart("base"))) << " in view "
                       << describe(view);
    EXPECT_FALSE(shot("full_box_bottom").empty());
}

// The gifts whose rows say the most (columns: commodity, type, character): the titles of a new
// high score, of passing a friend, of a serial count, the unlimited clovers' line under the
// title, and the present a character found rolling along the map (its name in the title). Each
// row reads clear of its receive button and of its icon's line, however its lines run.
struct LongRow {
    int commodity;
    int type;
    int quroId;
};
const LongRow kLongestRows[] = {
    { 511, 29, 0 },
    { 511, 9, 0 },
    { 511, 8, 0 },
    { 6000, 39, 0 },
    { 109, 10, 0 },
    { 110, 10, 0 },
    { 111, 10, 0 },
    { 501, 14, 1 },
};

TEST_F(GiftboxWalk, EveryRowsWordsStandClearOfItsReceiveButton)
{
    ASSERT_NO_FATAL_FAILURE(openBoxFilledBy([](PlayerLogic& logic) {
        for (const LongRow& row : kLongestRows)
            logic.addGiftbox(row.commodity, row.quroId != 0 ? 1000 : 1, row.type, row.quroId, 0);
    }));
    GiftListDialog* box = find<GiftListDialog>();
    ASSERT_EQ(box->getGifts().size(), std::size(kLongestRows));
    ListLayer* list = box->tableView;
    ASSERT_NE(list, nullptr);
    const engine::Rect view = list->getViewRect();
    // Every row in turn, dragged into sight, read as the fill check reads a screen.
    std::set<std::string> faults;
    EXPECT_FALSE(shot("longest_rows").empty());
    for (int drag = 0; drag < 6; ++drag) {
        const fillcheck::Reading reading = fillcheck::read(box);
        for (const std::string& fault : fillcheck::faultsOf(reading, "gift box", frame()))
            if (fault.find("/anc_list_item/") != std::string::npos)
                faults.insert(fault);
        dragAt(view.getMidX(), static_cast<float>(H) - view.getMidY(), 0, -200);
        frames.steps(60);
    }
    for (const std::string& fault : faults)
        ADD_FAILURE() << fault;
}

// Pixels of the box drawn within `tolerance` of a colour in every channel.
int pixelsNear(const testsupport::Frame& frame, const engine::Rect& box, testsupport::Rgba colour, int tolerance = 14)
{
    int count = 0;
    for (int y = static_cast<int>(box.getMinY()); y < static_cast<int>(box.getMaxY()); ++y)
        for (int x = static_cast<int>(box.getMinX()); x < static_cast<int>(box.getMaxX()); ++x) {
            const testsupport::Rgba c = frame.at(x, y);
            count += std::abs(c.r - colour.r) <= tolerance && std::abs(c.g - colour.g) <= tolerance
                && std::abs(c.b - colour.b) <= tolerance;
        }
    return count;
}

// The share of the box taken by its most common colour (channels in steps of 16): a flat
// stand-in square is nearly all one colour, a picture is not.
double largestColourShare(const testsupport::Frame& frame, const engine::Rect& box)
{
    std::map<int, int> counts;
    int total = 0;
    for (int y = static_cast<int>(box.getMinY()); y < static_cast<int>(box.getMaxY()); ++y)
        for (int x = static_cast<int>(box.getMinX()); x < static_cast<int>(box.getMaxX()); ++x) {
            const testsupport::Rgba c = frame.at(x, y);
            ++counts[(c.r / 16) << 8 | (c.g / 16) << 4 | (c.b / 16)];
            ++total;
        }
    int most = 0;
    for (const auto& [colour, count] : counts)
        most = std::max(most, count);
    return total > 0 ? static_cast<double>(most) / total : 1.0;
}

// The commodity kinds the sample data gives as gifts and rewards, and the picture a gift row must
// show for each (columns: kind, what the player recognises, a colour that fills a good part of
// that picture and no part of the row around it).
struct KindPicture {
    int kind;
    const char* what;
    testsupport::Rgba colour;
};
const KindPicture kSampleKinds[] = {
    { 101, "clover", { 90, 190, 70, 255 } },
    { 111, "unlimited clover", { 90, 190, 70, 255 } },
    { 301, "score up", { 250, 150, 40, 255 } },
    { 311, "free score up", { 250, 150, 40, 255 } },
    { 302, "rainbow", { 235, 60, 60, 255 } },
    { 312, "free rainbow", { 235, 60, 60, 255 } },
    { 303, "drum set", { 220, 60, 60, 255 } },
    { 313, "free drum set", { 220, 60, 60, 255 } },
    { 304, "moves up", { 70, 140, 240, 255 } },
    { 314, "free moves up", { 70, 140, 240, 255 } },
    { 401, "handbell", { 250, 200, 60, 255 } },
    { 411, "free handbell", { 250, 200, 60, 255 } },
    { 402, "snow tambourine", { 190, 230, 250, 255 } },
    { 412, "free snow tambourine", { 190, 230, 250, 255 } },
    { 403, "xylophone", { 250, 170, 40, 255 } },
    { 413, "free xylophone", { 250, 170, 40, 255 } },
    { 501, "coins", { 255, 225, 110, 255 } },
    { 511, "free coins", { 255, 225, 110, 255 } },
    { 502, "rubies", { 230, 40, 80, 255 } },
    { 512, "free rubies", { 230, 40, 80, 255 } },
    { 503, "gacha points", { 200, 60, 60, 255 } },
    { 2101, "clear ticket", { 120, 210, 250, 255 } },
    { 6000, "dinner ticket", { 250, 170, 70, 255 } },
    { 920, "activity tickets", { 110, 190, 245, 255 } },
};

// A gift of every kind the sample sends, in one box: each row's icon is drawn as a picture of its
// own (its colour in it, not a flat square), and the system's gifts carry the mascot's face as
// their sender rather than a blank plate.
TEST_F(GiftboxWalk, EverySampleKindIsDrawnAsItsPictureAndTheSystemAsTheMascot)
{
    ASSERT_NO_FATAL_FAILURE(openBoxFilledBy([](PlayerLogic& logic) {
        for (const KindPicture& k : kSampleKinds)
            logic.addGiftbox(k.kind, 1, 1, 0, 0);
    }));
    GiftListDialog* box = find<GiftListDialog>();
    const std::vector<GiftboxData> gifts = box->getGifts();
    ASSERT_EQ(gifts.size(), std::size(kSampleKinds));
    const engine::Rect view = box->tableView->getViewRect();
    EXPECT_FALSE(shot("every_kind_top").empty());

    std::set<int> checked;
    for (size_t i = 0; i < gifts.size(); ++i) {
        const auto row = static_cast<std::int64_t>(i);
        for (int drag = 0; drag < 30; ++drag) {
            anim::Player* cell = box->getCellPlayer(row);
            if (cell != nullptr && holds(view, drawnBox(cell->getPart("base"))))
                break;
            dragAt(view.getMidX(), static_cast<float>(H) - view.getMidY(), 0, -120);
            frames.steps(60);
        }
        anim::Player* cell = box->getCellPlayer(row);
        ASSERT_NE(cell, nullptr) << "row " << i << " on screen";
        const auto* expected = std::find_if(std::begin(kSampleKinds), std::end(kSampleKinds),
            [&](const KindPicture& k) { return k.kind == gifts[i].commodityId; });
        ASSERT_NE(expected, std::end(kSampleKinds)) << "row " << i << " holds kind " << gifts[i].commodityId;
        checked.insert(expected->kind);
        anim::CustomSprite* icon = cell->getPart("ui_gifticon");
        ASSERT_TRUE(icon != nullptr && walk::isShown(icon)) << expected->what << ": its icon is shown";
        const engine::Rect drawn = drawnBox(icon);
        const testsupport::Frame picture = frame();
        const double area = drawn.size.width * drawn.size.height;
        EXPECT_GT(pixelsNear(picture, drawn, expected->colour), area * 0.04)
            << expected->what << " (" << expected->kind << ") drawn in its colour " << expected->colour << " in "
            << describe(drawn);
        EXPECT_LT(largestColourShare(picture, drawn), 0.75) << expected->what << " is a picture, not a flat square";
        // How many of it (or how long it lasts) is written right of the icon, on the icon's line:
        // of a count broken over lines, its last.
        std::vector<engine::Label*> countLines;
        walk::findNodes<engine::Label>(cell->getPart("systemfont_3"), countLines);
        engine::Label* count = countLines.empty() ? nullptr : countLines.back();
        ASSERT_TRUE(count != nullptr && !count->getString().empty()) << expected->what << ": its count";
        // ... and of what, in words: the icon alone names no item (an unlimited clover says its
        // time instead).
        if (expected->kind != 111) {
            std::string said;
            for (engine::Label* line : countLines)
                said += line->getString();
            const CommodityMast* named = CommodityInfo::getInstance()->getCommodityMast(expected->kind);
            ASSERT_NE(named, nullptr) << expected->what << " has a name in the master data";
            EXPECT_NE(featureroad::wordsOf(said).find(featureroad::wordsOf(named->name)), std::string::npos)
                << expected->what << ": \"" << said << "\" names it";
        }
        const engine::Vec2 countAt = count->convertToWorldSpace(engine::Vec2::ZERO);
        const engine::Vec2 countEnd = count->convertToWorldSpace(
            engine::Vec2(count->getContentSize().width, count->getContentSize().height));
        EXPECT_GE(countAt.x, drawn.getMaxX() - 2) << expected->what << ": its count right of its icon";
        EXPECT_LE(countAt.x - drawn.getMaxX(), 40.0f) << expected->what << ": its count beside its icon";
        const float countMid = (countAt.y + countEnd.y) / 2;
        EXPECT_TRUE(countMid > drawn.getMinY() && countMid < drawn.getMaxY())
            << expected->what << ": its count on its icon's line";
        // The system's gifts: the sender plate shows the mascot's pale face.
        anim::Player* sender = cell->getPartPlayer("set_usericon_usericon_2");
        anim::CustomSprite* face = sender != nullptr ? sender->getPart("ui_usericon_dummy") : nullptr;
        ASSERT_NE(face, nullptr);
        const engine::Rect faceBox = drawnBox(face);
        EXPECT_GT(pixelsNear(picture, faceBox, { 250, 250, 255, 255 }, 8), faceBox.size.width * faceBox.size.height * 0.15)
            << "the mascot's face as the sender of " << expected->what;
        EXPECT_LT(pixelsNear(picture, faceBox, { 200, 160, 240, 255 }, 8), 10) << "no blank plate as the sender";
    }
    EXPECT_EQ(checked.size(), std::size(kSampleKinds)) << "each kind met once";
    EXPECT_FALSE(shot("every_kind_bottom").empty());
}

// A gift a character brought back from its roll over the map (the lottery) shows that character
// in the sender's place, its own picture, where every other row shows its sender's icon; the
// sender's icon is not shown under it.
TEST_F(GiftboxWalk, ACharactersRollGiftShowsThatCharacterAsItsSender)
{
    constexpr int kRollingGift = 14, kSora = 1;
    ASSERT_NO_FATAL_FAILURE(openBoxFilledBy([](PlayerLogic& logic) {
        logic.addGiftbox(511, 300, kRollingGift, kSora, 0);
        logic.addGiftbox(511, 100, 1, 0, 0);
    }));
    GiftListDialog* box = find<GiftListDialog>();
    ASSERT_NE(box, nullptr);
    const std::vector<GiftboxData> gifts = box->getGifts();
    ASSERT_EQ(gifts.size(), 2u);
    EXPECT_FALSE(shot("rolling_gift").empty());
    uirole::IconServices* icons = uirole::iconServices();
    ASSERT_NE(icons, nullptr);
    for (size_t i = 0; i < gifts.size(); ++i) {
        anim::Player* cell = box->getCellPlayer(static_cast<std::int64_t>(i));
        ASSERT_NE(cell, nullptr) << "row " << i;
        anim::CustomSprite* character = cell->getPart("ch_dummy_r");
        ASSERT_NE(character, nullptr) << "the row's place for a character";
        if (gifts[i].type != kRollingGift) {
            EXPECT_FALSE(walk::isShown(character)) << "a login bonus shows no character";
            continue;
        }
        ASSERT_TRUE(walk::isShown(character)) << "the rolling character's place is shown";
        const engine::Rect drawn = drawnBox(character);
        EXPECT_GT(drawn.size.width, 20.0f) << "the character drawn as large as a sender's icon";
        EXPECT_GT(drawn.size.height, 20.0f);
        EXPECT_TRUE(holds(drawnBox(cell->getPart("base")), drawn)) << "the character on its row";
        EXPECT_NE(character->getTexture(), nullptr);
        EXPECT_EQ(character->getTexture(), icons->getQuroTexture(kSora)) << "the picture is that character's";
        EXPECT_FALSE(walk::isShown(cell->getPart("set_usericon_usericon_2"))) << "no sender icon under it";
    }
}

// Dark outline pixels of the letters of a label word (faces are green or light without them).
int outlinedPixelsIn(const testsupport::Frame& frame, const engine::Rect& box)
{
    int count = 0;
    for (int y = static_cast<int>(box.getMinY()); y < static_cast<int>(box.getMaxY()); ++y)
        for (int x = static_cast<int>(box.getMinX()); x < static_cast<int>(box.getMaxX()); ++x) {
            const testsupport::Rgba c = frame.at(x, y);
            count += c.r < 110 && c.g < 90 && c.b < 60 && c.a > 200;
        }
    return count;
}

// One gift received by the receive button of its own row: a touch where the row's button is
// drawn, the notice of that gift, and the box back without it. The second row is touched too, so
// that a row below the first answers as well.
TEST_F(GiftboxWalk, ARowsReceiveButtonTouchedReceivesThatGiftAlone)
{
    ASSERT_NO_FATAL_FAILURE(openBoxFilledBy(nullptr));

    for (const std::int64_t row : { std::int64_t { 1 }, std::int64_t { 0 } }) {
        GiftListDialog* box = activeDialog<GiftListDialog>();
        ASSERT_NE(box, nullptr);
        const std::vector<GiftboxData> before = box->getGifts();
        ASSERT_GT(before.size(), static_cast<size_t>(row)) << "the day's login rewards wait in the box";
        const uint64_t touched = before[static_cast<size_t>(row)].giftboxSeq;
        anim::Player* cell = box->getCellPlayer(row);
        ASSERT_NE(cell, nullptr) << "row " << row << " on screen";
        // The button says what it does in a word a person can read in the window (half size).
        anim::Player* face = cell->getPartPlayer("button_all_get_1");
        anim::CustomSprite* word = face != nullptr ? face->getPart("word_label") : nullptr;
        ASSERT_TRUE(word != nullptr && walk::isShown(word)) << "the word on row " << row << "'s button";
        const engine::Rect wordBox = drawnBox(word);
        EXPECT_GE(wordBox.size.height, 40.0f) << "the word's line, " << describe(wordBox);
        EXPECT_GT(outlinedPixelsIn(testsupport::Frame::readSurface(), wordBox), 60) << "the word's letters drawn";
        tapOn(cell->getPart("button_all_get_1"));
        ASSERT_TRUE(waitFor<GiftGetDialog>()) << "the notice of the gift of row " << row;
        EXPECT_FALSE(shot("row_" + std::to_string(row) + "_received").empty());
        ASSERT_TRUE(closeNotice<GiftGetDialog>());
        ASSERT_TRUE(runUntil([this, &before] {
            GiftListDialog* list = activeDialog<GiftListDialog>();
            return list != nullptr && list->getGifts().size() + 1 == before.size();
        })) << "the box reloaded with one gift fewer";
        for (const GiftboxData& gift : find<GiftListDialog>()->getGifts())
            EXPECT_NE(gift.giftboxSeq, touched) << "the touched row's gift stays in the box";
    }
    EXPECT_FALSE(shot("giftbox_after_rows").empty());
}

// An empty box says so in words, under a picture, where the rows would stand; its receive-all
// then answers that nothing can be received at once.
TEST_F(GiftboxWalk, AnEmptyBoxSaysItIsEmptyAndReceiveAllFindsNothing)
{
    ASSERT_NO_FATAL_FAILURE(openBoxFilledBy([](PlayerLogic&) {}));
    ASSERT_TRUE(find<GiftListDialog>()->getGifts().empty());
    EXPECT_FALSE(shot("empty_box").empty());
    const testsupport::Frame frame = testsupport::Frame::readSurface();
    anim::CustomSprite* words = findPart("ui_txt_giftbox_empty");
    ASSERT_TRUE(featureroad::drawsWord(words)) << "the empty box's words";
    EXPECT_GE(featureroad::letterHeight(frame, walk::drawnBox(words)), featureroad::kLeastLetterHeight);
    const anim::CellEntry* picture = featureroad::drawnCell(findPart("ui_img_fail"));
    ASSERT_NE(picture, nullptr) << "the empty box's picture";
    EXPECT_NE(std::string(picture->cellMapName), "panel") << "a plain block in place of the picture";

    ASSERT_TRUE(tapPart("button_all_get_all"));
    EXPECT_TRUE(waitFor<GiftFailGetAllDialog>()) << "receive-all in an empty box";
}

} // namespace

// Receive all sums the coins and rubies it took, each kind on a row of the summary drawn over the
// box, under the header that counts the same coins: each row writes its amount as the header
// writes a count, a comma between the thousands, the coins' row as the header's count of them.
TEST_F(GiftboxWalk, ReceiveAllWritesItsAmountsAsTheHeaderWritesItsCounts)
{
    constexpr int kCoin = 511, kRuby = 512;
    ASSERT_NO_FATAL_FAILURE(openBoxFilledBy([](PlayerLogic& logic) {
        logic.addGiftbox(kCoin, 900, 1, 0, 0);
        logic.addGiftbox(kCoin, 500, 1, 0, 0);
        logic.addGiftbox(kRuby, 50, 1, 0, 0);
    }));
    const int coinBefore = MapHeaderMiniUI::shownCoin();
    ASSERT_TRUE(tapPart("button_all_get_all"));
    ASSERT_TRUE(waitFor<GiftAskGetAllDialog>());
    ASSERT_TRUE(tapPart("button_common_ok_1"));
    ASSERT_TRUE(waitFor<GiftGetAllDialog>()) << "the summary after the get answer";
    frames.steps(30);
    EXPECT_FALSE(shot("receive_all_amounts").empty());
    GiftGetAllDialog* summary = find<GiftGetAllDialog>();
    const std::vector<RewardValue>& rows = summary->getRows();
    ASSERT_EQ(rows.size(), 2u) << "a row for the coins, one for the rubies";
    std::map<int, std::string> expected { { kCoin, "1,400" }, { kRuby, "50" } };
    for (size_t i = 0; i < rows.size(); ++i) {
        anim::Player* cell = summary->getCellPlayer(static_cast<std::int64_t>(i));
        ASSERT_NE(cell, nullptr) << "row " << i;
        anim::CustomSprite* holder = cell->getPart("num_set_right_num_6digit_1");
        EXPECT_EQ(walk::drawnDigits(walk::counterUnder(holder)), expected[rows[i].commodityId])
            << "the amount of commodity " << rows[i].commodityId;
    }
    // The header counts the same coins in the same form once the summary closes.
    tapOn(summary->player->getPart("button_common_close2_1"));
    ASSERT_TRUE(runUntil([this] { return find<GiftGetAllDialog>() == nullptr; }));
    EXPECT_EQ(MapHeaderMiniUI::shownCoin(), coinBefore + 1400);
    EXPECT_TRUE(runUntil([this] { return drawnOnHeader("num_header_coin") == walk::grouped(MapHeaderMiniUI::shownCoin()); }));
}
