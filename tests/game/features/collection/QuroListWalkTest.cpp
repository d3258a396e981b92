// The character list over the real app: the map's footer closes the map, the list opens as its
// own scene, a hold drags a character into the deck, a tap opens its detail, and the close sends
// the deck before the map returns. Touches only; a picture per screen.
#include "anim/CustomSprite.h"
#include "anim/Player.h"
#include "anim/ResourceSet.h"
#include "engine/director/CCDirector.h"
#include "engine/director/CCEventDispatcher.h"
#include "engine/text/CCLabel.h"
#include "game/api/ClientState.h"
#include "game/api/HttpInfo.h"
#include "game/api/PlayerData.h"
#include "game/api/QuroInfo.h"
#include "game/api/TutorialInfo.h"
#include "game/features/collection/QuroListScene.h"
#include "game/features/collection/QuroListWnd.h"
#include "game/features/collection/SaveDataDialogs.h"
#include "game/features/collection/ZqlistBook.h"
#include "game/features/collection/ZqlistDialogs.h"
#include "game/map/MapWndNormal.h"
#include "game/master/QuroMast.h"
#include "game/master/QuroSkillGrowthMast.h"
#include "game/puzzle/Quro.h"
#include "game/server/InsideServer.h"
#include "game/server/logic/PlayerLogic.h"
#include "game/server/records/ServerPlayerDatabase.h"
#include "game/ui/FeatureDirectory.h"
#include "game/ui/FeatureScenes.h"
#include "game/ui/NumberSpriteCell.h"
#include "tests/game/app/PlayerFinger.h"
#include "tests/game/features/collection/CollectionMapWalk.h"
#include "tests/support/GLFixture.h"
#include "tests/support/features/CurrencyHeader.h"
#include "tests/support/features/DrawnWords.h"
#include "tests/support/features/FeatureWalk.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <iterator>
#include <functional>
#include <limits>
#include <string>
#include <utility>
#include <vector>

namespace {

class QuroListWalk : public CollectionMapWalk {
protected:
    // Characters 1-3 and coins enough; character 1 goes into the deck through the server, which
    // lets the map's footer button open the list.
    bool giveCharacters(MapWndNormal* map)
    {
        InsideServer& server = GameManager::getInstance()->getHttpInfo()->getServer();
        std::vector<int32_t> achieved;
        for (int id = 1; id <= 3; ++id) {
            server.getPlayerLogic().grantQuro(id, achieved);
            player().setPlayerQuro(id, 1, 1, -1, false, 0, 0);
        }
        if (ServerPlayerEntity* entity = server.getPlayerDatabase().player.get())
            entity->freeCoin = 100000;
        player().setCoin(100000);
        bool answered = false;
        player().setMyQuroDataToServer(
            { 1 }, 0, [&answered](HttpData*) { answered = true; }, false);
        if (!runUntil([&answered] { return answered; }))
            return false;
        map->updateFooterButtons();
        paths.clear();
        return player().getMyQuroIdList() == std::vector<int32_t> { 1 };
    }

    // A new player's map with characters 1-3, the list opened from its footer.
    QuroListWnd* openListWithCharacters()
    {
        MapWndNormal* map = boot();
        if (map == nullptr || !giveCharacters(map)) {
            ADD_FAILURE() << "no map, or the characters were not given";
            return nullptr;
        }
        return openListFromMap();
    }

    QuroListWnd* openListFromMap()
    {
        runUntil([this] { return currentMap() != nullptr && currentMap()->isActive(); });
        if (!tapPart("button_all_foot_quro_1", 2)) {
            ADD_FAILURE() << "no footer button";
            return nullptr;
        }
        if (!runUntil([this] { return find<QuroListWnd>() != nullptr && find<QuroListWnd>()->isActive(); }, 1500)) {
            ADD_FAILURE() << "map " << (currentMap() != nullptr) << " list " << (find<QuroListWnd>() != nullptr);
            return nullptr;
        }
        return find<QuroListWnd>();
    }

    static Quro* bookPiece(QuroListWnd* list, int quroId)
    {
        for (const auto& half : list->getQuroBook()->getHalves())
            for (Quro* piece : half->getPieces())
                if (piece->getQuroId() == quroId)
                    return piece;
        return nullptr;
    }

    // From the open team chooser: the team saved in place 1, its notice closed, the list again.
    bool saveInPlaceOne(QuroListWnd* list)
    {
        return tapPart("button_save_list_1")
            && runUntil(
                [this] {
                    return find<SaveConfirmSavedDialog>() != nullptr && find<SaveConfirmSavedDialog>()->isActive();
                },
                900)
            && tapPart("button_common_ok_1") && runUntil([list] { return list->isActive(); });
    }

    static engine::Vec2 screenOf(engine::Node* node)
    {
        return walk::toScreen(node->convertToWorldSpace(engine::Vec2::ZERO));
    }

    walk::Finger finger;
};

TEST_F(QuroListWalk, FromTheMapIntoTheDeckAndBack)
{
    MapWndNormal* map = boot();
    ASSERT_NE(map, nullptr);
    ASSERT_NE(feature::featureHost().answerer<feature::SceneMaker>("QuroListScene"), nullptr);
    ASSERT_TRUE(giveCharacters(map));

    QuroListWnd* list = openListFromMap();
    ASSERT_NE(list, nullptr) << "the footer closes the map with 254 and the list opens as scene 10";
    ASSERT_NE(find<QuroListScene>(), nullptr);
    ASSERT_NE(list->getQuroBook(), nullptr);
    EXPECT_EQ(list->getShownPageNumber(), 1);
    frames.steps(20);
    EXPECT_FALSE(shot("list").empty());

    // A hold on an owned character lifts a copy; dropped on the deck it fills the first slot.
    Quro* piece = bookPiece(list, 2);
    ASSERT_NE(piece, nullptr);
    const engine::Vec2 from = screenOf(piece);
    anim::CustomSprite* seat = list->player->getPartPlayer("otomoset_ro_1") != nullptr
        ? list->player->getPartPlayer("otomoset_ro_1")->getPart("scale_1")
        : nullptr;
    ASSERT_NE(seat, nullptr);
    const engine::Vec2 to = screenOf(seat);
    finger.down(from);
    frames.steps(3);
    finger.move(from + engine::Vec2(2, 0));
    EXPECT_EQ(list->getDragQuro(), nullptr) << "a short hold is no drag yet";
    frames.steps(15);
    finger.move(from + engine::Vec2(4, -4));
    ASSERT_NE(list->getDragQuro(), nullptr) << "held 200 ms: the copy follows the finger";
    for (int i = 1; i <= 6; ++i) {
        finger.move(from + (to - from) * (i / 6.0f));
        frames.steps(2);
    }
    EXPECT_FALSE(shot("drag").empty());
    finger.up(to);
    frames.steps(10);
    EXPECT_EQ(list->getDragQuro(), nullptr);
    EXPECT_EQ(player().getMyQuroIdList(), (std::vector<int32_t> { 2 }));
    EXPECT_TRUE(list->isDeckChanged());

    // Layout 1 is saved through the server, then loaded back over the deck of the opening.
    ASSERT_TRUE(tapPart("button_zqlist_save"));
    ASSERT_TRUE(runUntil(
        [this] { return find<QuroListSaveDataDialog>() != nullptr && find<QuroListSaveDataDialog>()->isActive(); }));
    EXPECT_FALSE(shot("save_list").empty());
    ASSERT_TRUE(tapPart("button_save_list_1"));
    ASSERT_TRUE(runUntil(
        [this] { return find<SaveConfirmSavedDialog>() != nullptr && find<SaveConfirmSavedDialog>()->isActive(); },
        900));
    EXPECT_EQ(count("/quro/quroDeckSave"), 1);
    ASSERT_NE(player().getQuroDeck(1), nullptr);
    EXPECT_EQ(player().getQuroDeck(1)->quroIdList, (std::array<int32_t, 3> { 2, 0, 0 }));
    ASSERT_TRUE(tapPart("button_common_ok_1"));
    ASSERT_TRUE(runUntil([list] { return list->isActive(); }));
    ASSERT_TRUE(tapPart("button_zqlist_return"));
    EXPECT_EQ(player().getMyQuroIdList(), (std::vector<int32_t> { 1 }));
    ASSERT_TRUE(tapPart("button_zqlist_load"));
    ASSERT_TRUE(runUntil(
        [this] { return find<QuroListSaveDataDialog>() != nullptr && find<QuroListSaveDataDialog>()->isActive(); }));
    // An empty layout takes no touch in load mode.
    tapPart("button_save_list_2");
    EXPECT_TRUE(find<QuroListSaveDataDialog>()->isActive());
    ASSERT_TRUE(tapPart("button_save_list_1"));
    ASSERT_TRUE(runUntil(
        [this] { return find<SaveConfirmLoadedDialog>() != nullptr && find<SaveConfirmLoadedDialog>()->isActive(); }));
    EXPECT_EQ(player().getMyQuroIdList(), (std::vector<int32_t> { 2 }));
    EXPECT_EQ(count("/quro/quroDeckSave"), 1) << "loading sends nothing";
    ASSERT_TRUE(tapPart("button_common_ok_1"));
    ASSERT_TRUE(runUntil([list] { return list->isActive(); }));

    // A tap opens the character's detail.
    Quro* other = bookPiece(list, 1);
    ASSERT_NE(other, nullptr);
    finger.tap(screenOf(other));
    ASSERT_TRUE(
        runUntil([this] { return find<ZqlistDetailDialog>() != nullptr && find<ZqlistDetailDialog>()->isActive(); }));
    EXPECT_FALSE(shot("detail").empty());
    ASSERT_TRUE(tapPart("button_common_close2_1_1"));
    ASSERT_TRUE(runUntil([this, list] { return find<ZqlistDetailDialog>() == nullptr && list->isActive(); }));

    // The close sends the deck and the map comes back.
    ASSERT_TRUE(tapPart("button_zqlist_close", 2));
    ASSERT_TRUE(runUntil([this] { return currentMap() != nullptr; }, 1500));
    EXPECT_EQ(count("/quro/setMyQuro"), 1);
    // The answer refilled the characters from the server's record: it holds the new deck.
    EXPECT_EQ(player().getMyQuroIdList(), (std::vector<int32_t> { 2 }));
    frames.steps(20);
    EXPECT_FALSE(shot("map_again").empty());
}

} // namespace

namespace {

std::string wordOfPicture(const anim::CellEntry& cell)
{
    return featureroad::wordOfPicture(cell, std::string(ZQ2_CONTENT_DIR) + "/labels.json");
}

// The team's undo button puts the team back as it stood when the list opened (here the auto-set
// team goes and character 1 comes back, the list stays), and the word drawn on it says so.
TEST_F(QuroListWalk, TheUndoButtonSaysUndoAndPutsTheOpeningTeamBack)
{
    QuroListWnd* list = openListWithCharacters();
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(tapPart("button_zqlist_autoset"));
    ASSERT_NE(player().getMyQuroIdList(), (std::vector<int32_t> { 1 })) << "auto set changed the team";
    frames.steps(10);
    anim::CustomSprite* button = findPart("button_zqlist_return");
    ASSERT_TRUE(button != nullptr && walk::isShown(button));
    anim::Player* face = button->getChildPlayer();
    anim::CustomSprite* word = face != nullptr ? face->getPart("word_label") : nullptr;
    ASSERT_TRUE(word != nullptr && walk::isShown(word)) << "the button carries a word";
    ASSERT_NE(face->getResourceSet(), nullptr);
    const anim::CellEntry* picture = face->getResourceSet()->getReference(word->getState().cellIndex);
    ASSERT_NE(picture, nullptr) << "the word is drawn";
    const std::string said = wordOfPicture(*picture);
    EXPECT_TRUE(said == "Undo" || said == "元にもどす" || said == "復原") << "the button says " << said;
    shot("undo_button");

    ASSERT_TRUE(tapPart("button_zqlist_return"));
    EXPECT_EQ(player().getMyQuroIdList(), (std::vector<int32_t> { 1 })) << "the team of the opening, not an empty one";
    EXPECT_EQ(find<QuroListWnd>(), list) << "the list stays open";
    EXPECT_TRUE(list->isActive());
}

} // namespace

namespace {

// The list keeps the map's currency header: the coin count stands on the coin plate beside its
// coin, across the top above the list's own buttons, and no count is left loose over the book.
TEST_F(QuroListWalk, TheCoinCountStandsOnTheHeaderBesideItsCoinAboveTheList)
{
    QuroListWnd* list = openListWithCharacters();
    ASSERT_NE(list, nullptr);
    frames.steps(20);
    EXPECT_FALSE(shot("header").empty());

    engine::Rect plate;
    ASSERT_EQ(featureroad::coinHeaderFault(list->mapHeader, 100000, &plate), "");
    for (const char* button :
        { "button_zqlist_card", "button_zqlist_camera", "button_room_zqlist", "button_zqlist_close" }) {
        anim::Player* face = list->player->getPartPlayer(button);
        ASSERT_NE(face, nullptr) << button;
        anim::CustomSprite* normal = face->getPart("normal");
        ASSERT_NE(normal, nullptr) << button;
        EXPECT_GE(plate.getMinY(), featureroad::worldRect(normal).getMaxY() - 1.0f) << button << " under the header";
    }
}

TEST_F(QuroListWalk, PagesSortsReturnAndAHeldDragAcrossARefresh)
{
    MapWndNormal* map = boot();
    ASSERT_NE(map, nullptr);
    ASSERT_TRUE(giveCharacters(map));
    // Characters in no gacha always show: 14 more make a book of 20, three pages.
    for (int id = 101; id <= 114; ++id) {
        auto* extra = new QuroMast(*QuroInfo::getInstance()->getQuroMast(1));
        extra->quroId = id;
        extra->dispOrder = 1000 + id;
        // Two not released yet: every order puts them last.
        if (id == 102 || id == 103)
            extra->deliverDate = std::numeric_limits<int64_t>::max() / 2;
        QuroInfo::getInstance()->quroMastMap.replace(extra);
    }
    player().setPlayerQuro(3, 5, 1, -1, false, 0, 0);
    QuroListWnd* list = openListFromMap();
    ASSERT_NE(list, nullptr);
    ZqlistBook* book = list->getQuroBook();
    ASSERT_EQ(book->getPageCount(), 3);
    EXPECT_EQ(list->getPageCount(), 3);

    // The corner turns a page with a flip; meanwhile the number reads the page being left.
    ASSERT_TRUE(tapPart("button_zqlist_book_area_tap_2", 1));
    EXPECT_TRUE(book->isFlipping());
    EXPECT_EQ(list->getShownPageNumber(), 1);
    ASSERT_TRUE(runUntil([book] { return !book->isFlipping(); }));
    EXPECT_EQ(book->getCurrentPage(), 1);
    EXPECT_EQ(list->getShownPageNumber(), 2);
    EXPECT_FLOAT_EQ(list->getKnobOffset(), 298.0f);
    // The slider turns one page with a flip, two at once without.
    list->onSlider(0.0f);
    EXPECT_TRUE(book->isFlipping());
    ASSERT_TRUE(runUntil([book] { return !book->isFlipping(); }));
    EXPECT_EQ(book->getCurrentPage(), 0);
    list->onSlider(1.0f);
    EXPECT_FALSE(book->isFlipping());
    EXPECT_EQ(book->getCurrentPage(), 2);
    EXPECT_EQ(list->getShownPageNumber(), 3);
    frames.steps(5);
    EXPECT_FALSE(shot("last_page").empty());

    // One long quick swipe over a character, with many moves, turns one page, once, when the
    // finger lifts; the touch then drags nothing.
    Quro* swiped = list->getQuroBook()->getHalves().front()->getPieces().front();
    const engine::Vec2 start = screenOf(swiped);
    finger.down(start);
    for (int i = 1; i <= 8; ++i)
        finger.move(start + engine::Vec2(60.0f * i, 0));
    EXPECT_EQ(book->getCurrentPage(), 2) << "no turn while the finger moves";
    finger.up(start + engine::Vec2(480, 0));
    EXPECT_EQ(book->getCurrentPage(), 1);
    ASSERT_TRUE(runUntil([book] { return !book->isFlipping(); }));
    EXPECT_EQ(list->getDragQuro(), nullptr);
    list->onSlider(1.0f);
    ASSERT_TRUE(runUntil([book] { return !book->isFlipping(); }));

    struct SortCase {
        EResultCode result;
        int sortId;
        bool ownedOnly;
        int pageAfter;
        int pagesAfter;
    };
    // Nothing but 0 applies; the same choice changes nothing, not even the page; the filter
    // switch starts again on the first page.
    const SortCase sorts[] = { { RESULT_CANCEL, 1, true, 2, 3 }, { RESULT_OK, 0, false, 2, 3 },
        { RESULT_OK, 1, false, 2, 3 }, { RESULT_OK, 1, true, 0, 1 } };
    for (const SortCase& c : sorts) {
        list->applyQuroSort(c.result, c.sortId, c.ownedOnly);
        runUntil([book] { return !book->isFlipping(); });
        EXPECT_EQ(book->getCurrentPage(), c.pageAfter) << c.sortId << c.ownedOnly;
        EXPECT_EQ(book->getPageCount(), c.pagesAfter) << c.sortId << c.ownedOnly;
    }
    EXPECT_EQ(list->getSortId(), 1);
    // Score high to low: character 3 at level 5 leads the owned ones.
    ASSERT_FALSE(list->getQuroList().empty());
    EXPECT_EQ(list->getQuroList().front()->quroId, 3);

    // Auto-set takes the strongest; the return button brings back the deck of the opening.
    ASSERT_TRUE(tapPart("button_zqlist_autoset"));
    EXPECT_EQ(player().getMyQuroIdList(), (std::vector<int32_t> { 3 }));
    ASSERT_TRUE(tapPart("button_zqlist_return"));
    EXPECT_EQ(player().getMyQuroIdList(), (std::vector<int32_t> { 1 }));
    EXPECT_TRUE(list->isDeckChanged());

    // A refresh under a held drag ends the drag first; the finger lifted later changes nothing.
    Quro* piece = bookPiece(list, 2);
    ASSERT_NE(piece, nullptr);
    const engine::Vec2 from = screenOf(piece);
    finger.down(from);
    frames.steps(15);
    finger.move(from + engine::Vec2(0, -30));
    ASSERT_NE(list->getDragQuro(), nullptr);
    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent("event_UpdateCoin");
    EXPECT_EQ(list->getDragQuro(), nullptr);
    finger.move(from + engine::Vec2(0, -60));
    finger.up(from + engine::Vec2(0, -60));
    frames.steps(5);
    EXPECT_EQ(player().getMyQuroIdList(), (std::vector<int32_t> { 1 }));

    // Closed and opened again: the sort comes back, the filter is off again.
    ASSERT_TRUE(tapPart("button_zqlist_close", 2));
    ASSERT_TRUE(runUntil([this] { return currentMap() != nullptr; }, 1500));
    list = openListFromMap();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->getSortId(), 1);
    EXPECT_FALSE(list->isOwnedOnly());
    EXPECT_EQ(list->getQuroBook()->getPageCount(), 3);

    // Detail paging: forward from the last released character opens nothing (the unreleased
    // ones after it are skipped, no wrap); back from one opens the released one before it.
    list->applyQuroSort(RESULT_OK, 0, false);
    struct PageCase {
        int from;
        int result;
        int opened;
        int direction;
    };
    const PageCase pagings[] = { { 114, 104, 0, 0 }, { 104, 103, 101, 1 }, { 101, 104, 104, 2 } };
    for (const PageCase& c : pagings) {
        list->openDetailDialog(c.from, 0);
        ASSERT_TRUE(runUntil([this] {
            return find<ZqlistDetailDialogBase>() != nullptr && find<ZqlistDetailDialogBase>()->isActive();
        }));
        auto* shown = find<ZqlistDetailDialogBase>();
        shown->close(static_cast<EResultCode>(c.result));
        // The next one enters from its side: its mode holds until its opening ends.
        runUntil([this, shown] { return find<ZqlistDetailDialogBase>() != shown; }, 60);
        auto* next = find<ZqlistDetailDialogBase>();
        if (c.opened == 0) {
            frames.steps(30);
            EXPECT_EQ(find<ZqlistDetailDialogBase>(), nullptr) << c.from;
            continue;
        }
        ASSERT_NE(next, nullptr) << c.from;
        EXPECT_EQ(next->getQuroId(), c.opened);
        EXPECT_EQ(next->getOpenMode(), c.direction);
        ASSERT_TRUE(runUntil([next] { return next->isActive(); }));
        next->close(RESULT_CANCEL);
        ASSERT_TRUE(runUntil([this, list] { return find<ZqlistDetailDialogBase>() == nullptr && list->isActive(); }));
    }

    // What a still page costs against making its players and pieces directly: one run's ratio.
    constexpr int kBuilds = 20;
    const auto timed = [](const std::function<void()>& build) {
        const auto began = std::chrono::steady_clock::now();
        for (int i = 0; i < kBuilds; ++i)
            build();
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - began).count();
    };
    ZqlistBook* shown = list->getQuroBook();
    const double bookMs = timed([shown] { shown->setPage(0); });
    engine::Node* scratch = engine::Node::create();
    list->addChild(scratch);
    const double directMs = timed([scratch] {
        scratch->removeAllChildren();
        anim::Player* page = anim::Player::create();
        page->setData("ui_zqlist");
        page->play("set_zqlist_book_ch", "book_ch", 1, 0);
        scratch->addChild(page);
        for (const char* half : { "set_zqlist_book_half_book_l", "set_zqlist_book_half_book_r" })
            for (const char* slot :
                { "set_quro_set_quro_1", "set_quro_set_quro_2", "set_quro_set_quro_5", "set_quro_set_quro_6" })
                if (anim::Player* place
                    = page->getPartPlayer(half) != nullptr ? page->getPartPlayer(half)->getPartPlayer(slot) : nullptr)
                    place->addChild(Quro::create(1));
    });
    scratch->removeFromParent();
    RecordProperty("still_page_ratio", std::to_string(bookMs / std::max(directMs, 1e-3)));
    std::printf("still page: book %.2f ms, direct %.2f ms, ratio %.2f\n", bookMs / kBuilds, directMs / kBuilds,
        bookMs / std::max(directMs, 1e-3));
}

} // namespace

namespace {

using testsupport::Frame;

// Where a node draws its box on the screen (engine coordinates, origin lower left).
engine::Rect worldBox(const engine::Node* node)
{
    const engine::Size size = node->getContentSize();
    const engine::Vec2 a = node->convertToWorldSpace(engine::Vec2::ZERO);
    const engine::Vec2 b = node->convertToWorldSpace(engine::Vec2(size.width, size.height));
    return engine::Rect(std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y));
}

bool holds(const engine::Rect& outer, const engine::Rect& inner, float slack = 1.0f)
{
    return inner.getMinX() >= outer.getMinX() - slack && inner.getMaxX() <= outer.getMaxX() + slack
        && inner.getMinY() >= outer.getMinY() - slack && inner.getMaxY() <= outer.getMaxY() + slack;
}

// The label the game wrote on a part, null when none.
engine::Label* labelOn(anim::CustomSprite* part)
{
    if (part == nullptr)
        return nullptr;
    for (engine::Node* child : part->getChildren())
        if (auto* label = dynamic_cast<engine::Label*>(child))
            return label;
    return nullptr;
}

// How tall the ink of a colour stands in a box of the frame: from its lowest row to its highest.
int inkHeight(const Frame& frame, const engine::Rect& box, testsupport::Rgba colour, int tolerance)
{
    int low = -1, high = -1;
    for (int y = static_cast<int>(box.getMinY()); y < static_cast<int>(box.getMaxY()); ++y)
        for (int x = static_cast<int>(box.getMinX()); x < static_cast<int>(box.getMaxX()); ++x) {
            const testsupport::Rgba c = frame.at(x, y);
            if (std::abs(c.r - colour.r) <= tolerance && std::abs(c.g - colour.g) <= tolerance
                && std::abs(c.b - colour.b) <= tolerance) {
                low = low < 0 ? y : low;
                high = y;
                break;
            }
        }
    return low < 0 ? 0 : high - low + 1;
}

// How many pixels of a box of the frame are of a colour.
int inkArea(const Frame& frame, const engine::Rect& box, testsupport::Rgba colour, int tolerance)
{
    int area = 0;
    for (int y = static_cast<int>(box.getMinY()); y < static_cast<int>(box.getMaxY()); ++y)
        for (int x = static_cast<int>(box.getMinX()); x < static_cast<int>(box.getMaxX()); ++x) {
            const testsupport::Rgba c = frame.at(x, y);
            area += std::abs(c.r - colour.r) <= tolerance && std::abs(c.g - colour.g) <= tolerance
                && std::abs(c.b - colour.b) <= tolerance;
        }
    return area;
}

const testsupport::Rgba kNameInk { 124, 97, 74, 255 };
// The face of character 1 as the sample content paints it.
const testsupport::Rgba kFaceOfOne { 250, 170, 190, 255 };
const testsupport::Rgba kWordFill { 255, 255, 255, 255 };

// What the list shows reads in the window, which is half the design size, so nothing a player
// reads stands under 12 window pixels: a seat's name on its plate, the book's names and tags clear
// of each other, the knob's page and page count either side of its word, the order on the sort
// button's plate; and a seat emptied by a drag says it is empty in place of a score and shows no
// face.
TEST_F(QuroListWalk, WhatTheListShowsReadsAtTheDefaultWindow)
{
    QuroListWnd* list = openListWithCharacters();
    ASSERT_NE(list, nullptr);
    frames.steps(20);
    Frame frame = Frame::readSurface();
    shot("legible");
    const std::string name1 = QuroInfo::getInstance()->getQuroMast(1)->quroName;

    // Seat 1 holds character 1: its name on the name plate, tall enough to read.
    anim::Player* room = list->player->getPartPlayer("otomoset_ro_1");
    ASSERT_NE(room, nullptr);
    anim::Player* status = room->getPartPlayer("set_status_1");
    ASSERT_NE(status, nullptr);
    engine::Label* seatName = labelOn(status->getPart("systemfont"));
    ASSERT_NE(seatName, nullptr);
    EXPECT_EQ(seatName->getString(), name1);
    const engine::Rect seatNameBox = worldBox(seatName);
    EXPECT_TRUE(worldBox(status->getPart("ui_dialog_namebase_2"))
                    .containsPoint(engine::Vec2(seatNameBox.getMidX(), seatNameBox.getMidY())))
        << "on the name plate";
    EXPECT_GE(inkHeight(frame, seatNameBox, kNameInk, 40), 16) << "the seat's name";
    EXPECT_FALSE(walk::isShown(room->getPartPlayer("eff_quroset_1"))) << "a filled seat is not marked empty";
    // Around the seat, far from the book: where the seated face is drawn.
    const engine::Vec2 seatAt = room->getPart("scale_1")->convertToWorldSpace(engine::Vec2::ZERO);
    const engine::Rect seatBox(seatAt.x - 90, seatAt.y - 90, 180, 180);
    EXPECT_GT(inkArea(frame, seatBox, kFaceOfOne, 24), 1000) << "the seated character's face";

    // The book: each owned character's name over it, tall enough; the team's tag and the new tag
    // clear of the name and of each other, their words drawn.
    for (int id = 1; id <= 3; ++id) {
        SCOPED_TRACE("character " + std::to_string(id));
        Quro* piece = bookPiece(list, id);
        ASSERT_NE(piece, nullptr);
        auto* slot = dynamic_cast<anim::Player*>(piece->getParent());
        ASSERT_NE(slot, nullptr);
        engine::Label* name = nullptr;
        for (engine::Node* child : slot->getPart("systemfont")->getChildren())
            if (auto* label = dynamic_cast<engine::Label*>(child); label != nullptr && label->isVisible())
                name = label;
        ASSERT_NE(name, nullptr);
        const engine::Rect nameBox = worldBox(name);
        EXPECT_GE(inkHeight(frame, nameBox, kNameInk, 40), 16) << name->getString();
        std::vector<engine::Rect> tags;
        for (const char* tag : { "ui_badge_attendant", "ui_badge_new_2" }) {
            if (!walk::isShown(slot->getPart(tag)))
                continue;
            anim::CustomSprite* plate = slot->getPartPlayer(tag)->getPart("plate");
            const engine::Rect box = worldBox(plate);
            EXPECT_GE(box.size.height, 30.0f) << tag;
            EXPECT_FALSE(box.intersectsRect(nameBox)) << tag << " clear of the name";
            EXPECT_GE(inkHeight(frame, box, kWordFill, 30), 10) << tag << "'s word";
            // Inside the place (240 points tall about its middle), not on its top edge over the
            // place above.
            EXPECT_LE(box.getMaxY(), slot->convertToWorldSpace(engine::Vec2(0, 120)).y + 0.5f) << tag << " on the top edge";
            for (const engine::Rect& other : tags)
                EXPECT_FALSE(box.intersectsRect(other)) << tag << " clear of the other tag";
            tags.push_back(box);
        }
        EXPECT_EQ(walk::isShown(slot->getPart("ui_badge_attendant")), id == 1) << "only the seated one is in the team";
    }

    // The knob: "1 of 1", the two numbers either side of the word and on the knob.
    anim::Player* slider = list->player->getPartPlayer("slider_page");
    anim::Player* knob = slider != nullptr ? slider->getPartPlayer("button_zqlist_page_page_1") : nullptr;
    ASSERT_NE(knob, nullptr);
    const engine::Rect face = worldBox(knob->getPart("normal"));
    const engine::Rect of = worldBox(knob->getPart("ui_txt_page_of"));
    NumberSpriteCell* page = walk::counterUnder(knob->getPart("num_set_right_num_page_1"));
    NumberSpriteCell* pages = walk::counterUnder(knob->getPart("num_set_right_num_page_2"));
    ASSERT_TRUE(page != nullptr && pages != nullptr);
    EXPECT_EQ(walk::drawnDigits(page), "1");
    EXPECT_EQ(walk::drawnDigits(pages), "1");
    for (auto [counter, leftOfWord] : { std::pair { page, true }, std::pair { pages, false } }) {
        anim::Player* digits = counter->getDigitPlayer();
        const std::string front = NumberSpriteCell::cellStyle(counter->style).frontPrefix;
        for (int i = 0; i < digits->getPartCount(); ++i) {
            anim::CustomSprite* cell = digits->getPartByIndex(i);
            if (cell == nullptr || !walk::isShown(cell) || !cell->getState().visible)
                continue;
            const anim::CellEntry* entry = digits->getResourceSet()->getReference(cell->getState().cellIndex);
            if (entry == nullptr || std::string(entry->name).rfind(front, 0) != 0)
                continue;
            const engine::Rect box = worldBox(cell);
            EXPECT_TRUE(holds(face, box)) << "a page digit on the knob";
            EXPECT_GE(box.size.height, 24.0f) << "a page digit 12 window pixels tall";
            EXPECT_TRUE(leftOfWord ? box.getMaxX() <= of.getMinX() + 1 : box.getMinX() >= of.getMaxX() - 1)
                << "the page left of the word, the count right of it";
        }
    }

    // The sort button: its word over the order on a plate, and no marker of the sort list.
    anim::Player* sort = list->player->getPartPlayer("button_sort");
    ASSERT_NE(sort, nullptr);
    EXPECT_EQ(sort->getPart("ui_sortlist_point"), nullptr);
    engine::Label* order = labelOn(sort->getPart("ui_systemfont_sort"));
    ASSERT_NE(order, nullptr);
    const engine::Rect orderBox = worldBox(order);
    EXPECT_TRUE(holds(worldBox(sort->getPart("ui_sort_plate")), orderBox, 2.0f)) << order->getString();
    EXPECT_TRUE(holds(worldBox(sort->getPart("normal")), worldBox(sort->getPart("ui_sort_plate"))));
    EXPECT_GE(inkHeight(frame, orderBox, kNameInk, 40), 16) << order->getString();

    // Held and dragged down into the book, the seated character leaves: the seat says it is empty,
    // over a status box that shows no number.
    Quro* seated = nullptr;
    for (engine::Node* child : room->getPartPlayer("scale_1")->getChildren())
        if (auto* piece = dynamic_cast<Quro*>(child))
            seated = piece;
    ASSERT_NE(seated, nullptr);
    const engine::Vec2 from = screenOf(seated);
    const engine::Vec2 to = screenOf(bookPiece(list, 3));
    finger.down(from);
    frames.steps(15);
    finger.move(from + engine::Vec2(0, 6));
    ASSERT_NE(list->getDragQuro(), nullptr);
    for (int i = 1; i <= 6; ++i) {
        finger.move(from + (to - from) * (i / 6.0f));
        frames.steps(2);
    }
    finger.up(to);
    frames.steps(10);
    ASSERT_TRUE(player().getMyQuroIdList().empty());
    frame = Frame::readSurface();
    shot("seat_emptied");
    ASSERT_TRUE(walk::isShown(room->getPartPlayer("eff_quroset_1"))) << "the empty seat's plate";
    const engine::Rect emptyBox = worldBox(room->getPartPlayer("eff_quroset_1")->getPart("plate"));
    EXPECT_TRUE(holds(emptyBox, worldBox(status->getPart("ui_txt_oto_score")))) << "over the score plate";
    EXPECT_TRUE(holds(emptyBox, worldBox(status->getPart("ui_dialog_namebase_2")))) << "over the name plate";
    EXPECT_GT(room->indexOfPart("eff_quroset_1"), room->indexOfPart("set_status_1")) << "drawn over the status box";
    EXPECT_GE(inkHeight(frame, emptyBox, kWordFill, 30), 20) << "its word";
    for (const char* number : { "num_quro_score", "num_quro_score_double", "num_quro_score_double_4digit" })
        EXPECT_FALSE(walk::isShown(status->getPart(number))) << number;
    EXPECT_LT(inkArea(frame, seatBox, kFaceOfOne, 24), 20) << "the face left the seat with its character";
    // Still empty once the pieces have rested.
    frames.steps(60);
    EXPECT_LT(inkArea(Frame::readSurface(), seatBox, kFaceOfOne, 24), 20) << "no face comes back to the empty seat";
}

} // namespace

namespace {

// Tapped in the book, an owned character's detail names its skill's level and cap with their
// values; a character without a map skill (the sample's character 1, its map skill taken off
// here) has no row drawn for it at all rather than one naming a level without a skill.
TEST_F(QuroListWalk, TheDetailDrawsNoRowForAMapSkillTheCharacterHasNot)
{
    QuroListWnd* list = openListWithCharacters();
    ASSERT_NE(list, nullptr);
    QuroInfo* quros = QuroInfo::getInstance();
    ASSERT_NE(quros->getQuroMast(1), nullptr);
    auto* bare = new QuroMast(*quros->getQuroMast(1));
    bare->mapSkillId = 0;
    bare->mapSkillGrowthId = 0;
    quros->quroMastMap.replace(bare);
    const QuroMast* quro = quros->getQuroMast(1);
    Quro* piece = bookPiece(list, 1);
    ASSERT_NE(piece, nullptr);
    finger.tap(screenOf(piece));
    ASSERT_TRUE(
        runUntil([this] { return find<ZqlistDetailDialog>() != nullptr && find<ZqlistDetailDialog>()->isActive(); }));
    frames.steps(20);
    const Frame frame = Frame::readSurface();
    shot("detail_skills");
    anim::Player* content = find<ZqlistDetailDialog>()->getContentPlayer();
    ASSERT_NE(content, nullptr);

    const std::string top = std::to_string(
        QuroInfo::getInstance()->getSkillGrowthMast(quro->activeSkillGrowthId, quro->maxSkillLv)->level);
    struct Row {
        const char* suffix;
        bool drawn;
    };
    for (const Row& row : { Row { "_1", true }, Row { "_2", false } }) {
        SCOPED_TRACE(std::string("row ") + row.suffix);
        const std::string s = row.suffix;
        // Each named value shows its digits, or neither the name nor the value is there.
        for (const char* part : { "ui_txt_detail_skill", "num_quro_level_now", "ui_txt_detail_level_max",
                 "num_quro_level_max", "ui_txt_guage_num_dummy" })
            EXPECT_EQ(walk::isShown(content->getPart(part + s)), row.drawn) << part;
        const engine::Rect word = worldBox(content->getPart("ui_txt_detail_skill" + s));
        EXPECT_EQ(inkHeight(frame, word, kWordFill, 30) >= 10, row.drawn) << "the word Skill Lv";
        if (row.drawn) {
            EXPECT_EQ(walk::drawnDigits(walk::counterUnder(content->getPart("num_quro_level_now" + s))), "1");
            EXPECT_EQ(walk::drawnDigits(walk::counterUnder(content->getPart("num_quro_level_max" + s))), top);
        } else {
            EXPECT_EQ(content->getPart("ui_zqlist_guage" + s)->getChildByName("gauge"), nullptr);
            EXPECT_FALSE(walk::isShown(content->getPart("ui_zqlist_guage" + s))) << "no bare gauge";
        }
    }
}

// Where the rim a plate draws along its right end begins, read along a row of the frame: the
// leftmost of the rim-coloured pixels met from the right end inwards.
float rimStart(const Frame& frame, const engine::Rect& plate, float y)
{
    const testsupport::Rgba rim { 180, 140, 90, 255 };
    int x = static_cast<int>(plate.getMaxX()) - 1;
    auto isRim = [&](int at) {
        const testsupport::Rgba c = frame.at(at, static_cast<int>(y));
        return std::abs(c.r - rim.r) <= 30 && std::abs(c.g - rim.g) <= 30 && std::abs(c.b - rim.b) <= 30;
    };
    while (x > plate.getMinX() && !isRim(x))
        --x; // the plate's antialiased edge
    while (x > plate.getMinX() && isRim(x - 1))
        --x;
    return static_cast<float>(x);
}

// Every score the book shows reads whole on its plate: its digits inside the plate and left of
// the rim the plate draws at its right end, which would cut the last one; the not-owned
// characters' 50 as much as the owned ones' scores, and the seat's score too.
TEST_F(QuroListWalk, TheBookAndSeatScoresStandWholeOnTheirPlates)
{
    QuroListWnd* list = openListWithCharacters();
    ASSERT_NE(list, nullptr);
    frames.steps(20);
    const Frame frame = Frame::readSurface();
    shot("book_scores");
    struct Place {
        anim::Player* holder;
        const char* plate;
        std::string expected;
    };
    std::vector<Place> places;
    for (int id = 1; id <= 6; ++id) {
        Quro* piece = bookPiece(list, id);
        ASSERT_NE(piece, nullptr) << id;
        auto* slot = dynamic_cast<anim::Player*>(piece->getParent());
        ASSERT_NE(slot, nullptr);
        const bool owned = player().getPlayerQuro(id) != nullptr;
        places.push_back({ slot, "ui_zqlist_scorebase_1",
            owned ? std::to_string(player().getQuroScoreInStage(id, false)) : std::string("50") });
    }
    anim::Player* status = list->player->getPartPlayer("otomoset_ro_1")->getPartPlayer("set_status_1");
    ASSERT_NE(status, nullptr);
    places.push_back({ status, "ui_txt_oto_score", std::to_string(player().getQuroScoreInStage(1, false)) });
    for (const Place& place : places) {
        SCOPED_TRACE(place.expected);
        NumberSpriteCell* counter = walk::counterUnder(place.holder->getPart("num_quro_score"));
        ASSERT_NE(counter, nullptr);
        EXPECT_EQ(walk::drawnDigits(counter), place.expected);
        const engine::Rect digits = walk::digitsBox(counter);
        const engine::Rect plate = worldBox(place.holder->getPart(place.plate));
        EXPECT_TRUE(holds(plate, digits, 0.0f)) << "on the plate";
        // Read on a row between the digits and the plate's lower edge, where only the rim is drawn.
        ASSERT_GE(digits.getMinY() - plate.getMinY(), 4.0f);
        const float rim = rimStart(frame, plate, (digits.getMinY() + plate.getMinY()) / 2);
        EXPECT_GT(plate.getMaxX() - rim, 4.0f) << "the plate's rim is drawn";
        EXPECT_LE(digits.getMaxX(), rim + 0.5f) << "the last digit left of the rim";
    }
}

// The pictures of words a player's part shows, the row's own and its parts' alike, with where each
// is drawn.
void collectWords(anim::Player* player, std::vector<std::pair<anim::CustomSprite*, engine::Rect>>& out)
{
    if (player == nullptr || player->getResourceSet() == nullptr)
        return;
    for (int i = 0; i < player->getPartCount(); ++i) {
        anim::CustomSprite* part = player->getPartByIndex(i);
        if (part == nullptr || !walk::isShown(part) || !part->getState().visible || part->getState().opacity <= 0)
            continue;
        if (anim::Player* child = part->getChildPlayer())
            collectWords(child, out);
        const anim::CellEntry* cell = player->getResourceSet()->getReference(part->getState().cellIndex);
        if (cell != nullptr && std::string(cell->cellMapName) == "words")
            out.emplace_back(part, worldBox(part));
    }
}

// The team chooser as the list opens it: an empty place says it is empty in one word that nothing
// is drawn over; a saved team's place shows the character's own face, not a stand-in.
TEST_F(QuroListWalk, SaveSlotsSayTheyAreEmptyOrShowTheSavedFaces)
{
    QuroListWnd* list = openListWithCharacters();
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(tapPart("button_zqlist_save"));
    ASSERT_TRUE(runUntil(
        [this] { return find<QuroListSaveDataDialog>() != nullptr && find<QuroListSaveDataDialog>()->isActive(); }));
    frames.steps(10);
    shot("save_slots_empty");
    auto rowOf = [this](const char* content, int slot) -> anim::Player* {
        auto* chooser = find<QuroListSaveDataDialog>();
        anim::Player* holder = chooser != nullptr ? chooser->player->getPartPlayer(content) : nullptr;
        return holder != nullptr ? holder->getPartPlayer("button_save_list_" + std::to_string(slot)) : nullptr;
    };
    for (int slot = 1; slot <= 3; ++slot) {
        SCOPED_TRACE("slot " + std::to_string(slot));
        anim::Player* row = rowOf("dlg_save_list_save", slot);
        ASSERT_NE(row, nullptr);
        std::vector<std::pair<anim::CustomSprite*, engine::Rect>> words;
        collectWords(row, words);
        ASSERT_EQ(words.size(), 1u) << "one word on an empty place";
        EXPECT_EQ(words.front().first, row->getPart("ui_txt_save_nothing")) << "the word that says the place is empty";
        EXPECT_GE(words.front().second.size.height, 18.0f) << "tall enough to read at the default window";
    }

    // The deck (character 1) saved in place 1, then the chooser opened to load.
    ASSERT_TRUE(saveInPlaceOne(list));
    ASSERT_TRUE(tapPart("button_zqlist_load"));
    ASSERT_TRUE(runUntil(
        [this] { return find<QuroListSaveDataDialog>() != nullptr && find<QuroListSaveDataDialog>()->isActive(); }));
    frames.steps(10);
    const Frame frame = Frame::readSurface();
    shot("save_slots_filled");
    anim::Player* saved = rowOf("dlg_save_list_load", 1);
    ASSERT_NE(saved, nullptr);
    std::vector<std::pair<anim::CustomSprite*, engine::Rect>> words;
    collectWords(saved, words);
    EXPECT_TRUE(words.empty()) << "a saved place carries no word over its team";
    anim::Player* face = saved->getPartPlayer("set_quro_save_1");
    ASSERT_TRUE(face != nullptr && walk::isShown(face));
    EXPECT_FALSE(walk::isShown(saved->getPart("set_quro_save_2"))) << "no second character saved";
    EXPECT_GT(inkArea(frame, worldBox(face->getPart("ch_dummy")), kFaceOfOne, 24), 400)
        << "character 1's face in the saved place";
    NumberSpriteCell* score = walk::counterUnder(face->getPart("num_quro_score"));
    EXPECT_EQ(walk::drawnDigits(score), std::to_string(player().getQuroScore(1)));
}

} // namespace

namespace {

// A new player's team is empty: its one seat says "Empty seat". A character held in the book and
// dragged by the finger onto those words sits there, however long the hold before the finger
// moves; while its copy follows the finger the book's piece stays out of sight.
TEST_F(QuroListWalk, ACharacterDraggedOntoTheEmptySeatSitsThere)
{
    MapWndNormal* map = boot();
    ASSERT_NE(map, nullptr);
    InsideServer& server = GameManager::getInstance()->getHttpInfo()->getServer();
    std::vector<int32_t> achieved;
    for (int id = 1; id <= 3; ++id) {
        server.getPlayerLogic().grantQuro(id, achieved);
        player().setPlayerQuro(id, 1, 1, -1, false, 0, 0);
    }
    // The team's lesson is over, so its footer button opens the list over the empty team.
    ClientState::getInstance()->getTutorialInfo()->addCleared(70301);
    map->updateFooterButtons();
    ASSERT_TRUE(player().getMyQuroIdList().empty());
    QuroListWnd* list = openListFromMap();
    ASSERT_NE(list, nullptr);
    frames.steps(20);
    anim::Player* room = list->player->getPartPlayer("otomoset_ro_1");
    ASSERT_NE(room, nullptr);
    const engine::Vec2 seatAt = room->getPart("scale_1")->convertToWorldSpace(engine::Vec2::ZERO);
    const engine::Rect seatBox(seatAt.x - 90, seatAt.y - 90, 180, 180);

    struct Hold {
        const char* what;
        int stillFrames; // the finger held still after it lands
        int steps; // moves from the book to the seat's words
        int framesPerStep;
    };
    // Frames of a sixtieth of a second: a hold of 200 ms or more starts the drag at the next move.
    const Hold holds[] = {
        { "quick: moving at once", 0, 16, 2 },
        { "slow", 15, 40, 3 },
        { "long", 120, 6, 2 },
    };
    for (const Hold& hold : holds) {
        SCOPED_TRACE(hold.what);
        ASSERT_TRUE(walk::isShown(room->getPartPlayer("eff_quroset_1")));
        const engine::Rect words = worldBox(room->getPartPlayer("eff_quroset_1")->getPart("plate"));
        Frame frame = Frame::readSurface();
        EXPECT_GE(inkHeight(frame, words, kWordFill, 30), 20) << "the seat says it is empty";
        EXPECT_LT(inkArea(frame, seatBox, kFaceOfOne, 24), 20) << "no face on the empty seat";

        Quro* piece = bookPiece(list, 1);
        ASSERT_NE(piece, nullptr);
        const engine::Vec2 pieceAt = piece->convertToWorldSpace(engine::Vec2::ZERO);
        const engine::Rect pieceBox(pieceAt.x - 50, pieceAt.y - 50, 100, 100);
        EXPECT_GT(inkArea(frame, pieceBox, kFaceOfOne, 24), 300) << "the face in the book";
        const engine::Vec2 from = screenOf(piece);
        const engine::Vec2 to = walk::toScreen(engine::Vec2(words.getMidX(), words.getMidY()));
        finger.down(from);
        frames.steps(hold.stillFrames);
        for (int i = 1; i <= hold.steps; ++i) {
            finger.move(from + (to - from) * (static_cast<float>(i) / hold.steps));
            frames.steps(hold.framesPerStep);
            if (i == hold.steps * 3 / 4) {
                ASSERT_NE(list->getDragQuro(), nullptr) << "the copy follows the finger";
                frames.steps(2);
                EXPECT_LT(inkArea(Frame::readSurface(), pieceBox, kFaceOfOne, 24), 20)
                    << "the book's piece is out of sight while its copy is dragged";
            }
        }
        finger.up(to);
        frames.steps(30);
        EXPECT_EQ(list->getDragQuro(), nullptr);
        EXPECT_EQ(player().getMyQuroIdList(), (std::vector<int32_t> { 1 })) << "the team holds the character";
        frame = Frame::readSurface();
        shot("seat_filled");
        EXPECT_FALSE(walk::isShown(room->getPartPlayer("eff_quroset_1"))) << "no longer marked empty";
        EXPECT_GT(inkArea(frame, seatBox, kFaceOfOne, 24), 1000) << "the seated character's face";
        // The name plate keeps the labels of earlier names hidden under the shown one.
        engine::Label* seatName = nullptr;
        for (engine::Node* child : room->getPartPlayer("set_status_1")->getPart("systemfont")->getChildren())
            if (auto* label = dynamic_cast<engine::Label*>(child); label != nullptr && walk::isShown(label))
                seatName = label;
        ASSERT_NE(seatName, nullptr);
        EXPECT_EQ(seatName->getString(), QuroInfo::getInstance()->getQuroMast(1)->quroName);
        EXPECT_GE(inkHeight(frame, worldBox(seatName), kNameInk, 40), 16) << "the seated character's name";
        EXPECT_GT(inkArea(frame, pieceBox, kFaceOfOne, 24), 300) << "the face back in the book";

        // The return button empties the team again, as it was when the list opened.
        ASSERT_TRUE(tapPart("button_zqlist_return"));
        ASSERT_TRUE(player().getMyQuroIdList().empty());
        room = list->player->getPartPlayer("otomoset_ro_1");
        ASSERT_NE(room, nullptr);
        frames.steps(20);
    }
}

} // namespace

namespace {

// One character's score, where a player reads it: its book card, its team seat, its own page and a
// saved team, the same before and after a level-up made on its page.
TEST_F(QuroListWalk, ACharactersScoreReadsTheSameEverywhereBeforeAndAfterALevelUp)
{
    QuroListWnd* list = openListWithCharacters();
    ASSERT_NE(list, nullptr);
    constexpr int kQuro = 1;
    // The team (character 1) saved in place 1.
    ASSERT_TRUE(tapPart("button_zqlist_save"));
    ASSERT_TRUE(runUntil(
        [this] { return find<QuroListSaveDataDialog>() != nullptr && find<QuroListSaveDataDialog>()->isActive(); }));
    ASSERT_TRUE(saveInPlaceOne(list));

    const auto digitsOn = [](anim::Player* holder, const char* part) {
        NumberSpriteCell* counter = holder != nullptr ? walk::counterUnder(holder->getPart(part)) : nullptr;
        return counter != nullptr ? walk::drawnDigits(counter) : std::string("(none)");
    };
    const auto card = [&] {
        Quro* piece = bookPiece(list, kQuro);
        return digitsOn(piece != nullptr ? dynamic_cast<anim::Player*>(piece->getParent()) : nullptr, "num_quro_score");
    };
    const auto seat = [&] {
        anim::Player* room = list->player->getPartPlayer("otomoset_ro_1");
        return digitsOn(room != nullptr ? room->getPartPlayer("set_status_1") : nullptr, "num_quro_score");
    };
    const auto page = [&] {
        auto* detail = find<ZqlistDetailDialog>();
        return digitsOn(detail != nullptr ? detail->getContentPlayer() : nullptr, "num_score");
    };
    const auto saved = [&] {
        if (!tapPart("button_zqlist_load"))
            return std::string("(no load button)");
        if (!runUntil([this] {
                auto* chooser = find<QuroListSaveDataDialog>();
                return chooser != nullptr && chooser->isActive();
            }))
            return std::string("(no chooser)");
        anim::Player* holder = find<QuroListSaveDataDialog>()->player->getPartPlayer("dlg_save_list_load");
        anim::Player* row = holder != nullptr ? holder->getPartPlayer("button_save_list_1") : nullptr;
        const std::string read = digitsOn(row != nullptr ? row->getPartPlayer("set_quro_save_1") : nullptr, "num_quro_score");
        tapPart("button_common_close2_1");
        runUntil([this, list] { return find<QuroListSaveDataDialog>() == nullptr && list->isActive(); });
        return read;
    };
    // The copies the puzzle skill's next level still needs, as the page draws them.
    const auto copiesToGo = [&] {
        auto* detail = find<ZqlistDetailDialog>();
        const anim::CellEntry* cell
            = detail != nullptr ? featureroad::drawnCell(detail->getContentPlayer()->getPart("ui_txt_guage_num_dummy_1"))
                                : nullptr;
        return cell != nullptr ? std::string(cell->name) : std::string("(none)");
    };
    const auto expectedCopies = [&] {
        const QuroMast* quro = QuroInfo::getInstance()->getQuroMast(kQuro);
        const QuroSkillGrowthMast* now
            = QuroInfo::getInstance()->getSkillGrowthMast(quro->activeSkillGrowthId, player().getPlayerQuro(kQuro)->skillLevel);
        const QuroSkillGrowthMast* next = now != nullptr ? QuroInfo::getInstance()->getNextSkillGrowthMast(now) : nullptr;
        return next != nullptr
            ? "ui_txt_guage_num_" + std::to_string(next->requiredLevel - player().getPlayerQuro(kQuro)->skillLevel)
            : std::string("(top)");
    };
    const auto openPage = [&] {
        finger.tap(screenOf(bookPiece(list, kQuro)));
        return runUntil(
            [this] { return find<ZqlistDetailDialog>() != nullptr && find<ZqlistDetailDialog>()->isActive(); });
    };
    const auto closePage = [&] {
        return tapPart("button_common_close2_1_1")
            && runUntil([this, list] { return find<ZqlistDetailDialog>() == nullptr && list->isActive(); });
    };

    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round == 0 ? "as the list opens" : "after a level-up");
        const std::string score = std::to_string(player().getQuroScore(kQuro));
        EXPECT_EQ(card(), score) << "the book card";
        EXPECT_EQ(seat(), score) << "the team seat";
        EXPECT_EQ(saved(), score) << "the saved team";
        ASSERT_TRUE(openPage());
        EXPECT_EQ(page(), score) << "its own page";
        // A level-up leaves the skill's count of copies as it was.
        EXPECT_EQ(copiesToGo(), expectedCopies());
        if (round == 1) {
            shot("score_after_level_up");
            break;
        }
        const std::string copiesBefore = copiesToGo();
        const int level = player().getPlayerQuro(kQuro)->level;
        ASSERT_TRUE(tapPart("button_zqlist_levelup_1"));
        ASSERT_TRUE(runUntil([this] {
            auto* confirm = find<ZqlistLevelUpConfirmDialog>();
            return confirm != nullptr && confirm->isActive();
        }));
        ASSERT_TRUE(tapPart("button_common_ok_1", 2));
        ASSERT_TRUE(runUntil(
            [this] { return find<ZqlistLevelUpDialog>() != nullptr && find<ZqlistLevelUpDialog>()->isActive(); }, 900));
        ASSERT_EQ(player().getPlayerQuro(kQuro)->level, level + 1);
        ASSERT_TRUE(tapPart("button_common_close2_"));
        runUntil([this] {
            auto* again = find<ZqlistLevelUpConfirmDialog>();
            return again != nullptr && again->isActive();
        });
        if (find<ZqlistLevelUpConfirmDialog>() != nullptr) {
            ASSERT_TRUE(tapPart("button_common_cancel_1"));
        }
        ASSERT_TRUE(runUntil([this] {
            auto* detail = find<ZqlistDetailDialog>();
            return find<ZqlistLevelUpConfirmDialog>() == nullptr && detail != nullptr && detail->isActive();
        }));
        EXPECT_EQ(page(), std::to_string(player().getQuroScore(kQuro))) << "its own page, just after";
        EXPECT_EQ(copiesToGo(), copiesBefore) << "a level-up is no copy";
        ASSERT_TRUE(closePage());
    }
    ASSERT_TRUE(closePage());
    // A copy drawn again (the draw's answer holds the raised points) counts one copy down.
    const PlayerQuroData* owned = player().getPlayerQuro(kQuro);
    const std::string before = expectedCopies();
    player().setPlayerQuro(kQuro, owned->level, owned->skillLevel + 1, owned->myQuroIndex, false, owned->addLimitLevel,
        owned->addScore);
    ASSERT_NE(expectedCopies(), before);
    ASSERT_TRUE(openPage());
    EXPECT_EQ(copiesToGo(), expectedCopies());
    shot("copies_after_a_copy");
}

} // namespace
