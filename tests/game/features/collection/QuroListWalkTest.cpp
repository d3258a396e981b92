// The character list over the real app: the map's footer closes the map, the list opens as its
// own scene, a hold drags a character into the deck, a tap opens its detail, and the close sends
// the deck before the map returns. Touches only; a picture per screen.
#include "anim/CustomSprite.h"
#include "anim/Player.h"
#include "engine/director/CCDirector.h"
#include "game/api/ClientState.h"
#include "game/api/HttpInfo.h"
#include "game/api/PlayerData.h"
#include "game/api/QuroInfo.h"
#include "engine/director/CCEventDispatcher.h"
#include "game/features/collection/QuroListScene.h"
#include "game/features/collection/QuroListWnd.h"
#include "game/features/collection/SaveDataDialogs.h"
#include "game/features/collection/ZqlistBook.h"
#include "game/features/collection/ZqlistDialogs.h"
#include "game/map/MapWndNormal.h"
#include "game/puzzle/Quro.h"
#include "game/server/InsideServer.h"
#include "game/server/logic/PlayerLogic.h"
#include "game/server/records/ServerPlayerDatabase.h"
#include "game/ui/FeatureDirectory.h"
#include "game/ui/FeatureScenes.h"
#include "tests/game/app/PlayerFinger.h"
#include "tests/game/features/collection/CollectionMapWalk.h"
#include "tests/support/features/CurrencyHeader.h"
#include "tests/support/features/FeatureWalk.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <functional>
#include <limits>
#include <string>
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
        player().setMyQuroDataToServer({ 1 }, 0, [&answered](HttpData*) { answered = true; }, false);
        if (!runUntil([&answered] { return answered; }))
            return false;
        map->updateFooterButtons();
        paths.clear();
        return player().getMyQuroIdList() == std::vector<int32_t> { 1 };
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
    ASSERT_TRUE(runUntil([this] { return find<QuroListSaveDataDialog>() != nullptr && find<QuroListSaveDataDialog>()->isActive(); }));
    EXPECT_FALSE(shot("save_list").empty());
    ASSERT_TRUE(tapPart("button_save_list_1"));
    ASSERT_TRUE(runUntil([this] { return find<SaveConfirmSavedDialog>() != nullptr && find<SaveConfirmSavedDialog>()->isActive(); }, 900));
    EXPECT_EQ(count("/quro/quroDeckSave"), 1);
    ASSERT_NE(player().getQuroDeck(1), nullptr);
    EXPECT_EQ(player().getQuroDeck(1)->quroIdList, (std::array<int32_t, 3> { 2, 0, 0 }));
    ASSERT_TRUE(tapPart("button_common_ok_1"));
    ASSERT_TRUE(runUntil([list] { return list->isActive(); }));
    ASSERT_TRUE(tapPart("button_zqlist_return"));
    EXPECT_EQ(player().getMyQuroIdList(), (std::vector<int32_t> { 1 }));
    ASSERT_TRUE(tapPart("button_zqlist_load"));
    ASSERT_TRUE(runUntil([this] { return find<QuroListSaveDataDialog>() != nullptr && find<QuroListSaveDataDialog>()->isActive(); }));
    // An empty layout takes no touch in load mode.
    tapPart("button_save_list_2");
    EXPECT_TRUE(find<QuroListSaveDataDialog>()->isActive());
    ASSERT_TRUE(tapPart("button_save_list_1"));
    ASSERT_TRUE(runUntil([this] { return find<SaveConfirmLoadedDialog>() != nullptr && find<SaveConfirmLoadedDialog>()->isActive(); }));
    EXPECT_EQ(player().getMyQuroIdList(), (std::vector<int32_t> { 2 }));
    EXPECT_EQ(count("/quro/quroDeckSave"), 1) << "loading sends nothing";
    ASSERT_TRUE(tapPart("button_common_ok_1"));
    ASSERT_TRUE(runUntil([list] { return list->isActive(); }));

    // A tap opens the character's detail.
    Quro* other = bookPiece(list, 1);
    ASSERT_NE(other, nullptr);
    finger.tap(screenOf(other));
    ASSERT_TRUE(runUntil([this] { return find<ZqlistDetailDialog>() != nullptr && find<ZqlistDetailDialog>()->isActive(); }));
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

// The list keeps the map's currency header: the coin count stands on the coin plate beside its
// coin, across the top above the list's own buttons, and no count is left loose over the book.
TEST_F(QuroListWalk, TheCoinCountStandsOnTheHeaderBesideItsCoinAboveTheList)
{
    MapWndNormal* map = boot();
    ASSERT_NE(map, nullptr);
    ASSERT_TRUE(giveCharacters(map));
    QuroListWnd* list = openListFromMap();
    ASSERT_NE(list, nullptr);
    frames.steps(20);
    EXPECT_FALSE(shot("header").empty());

    engine::Rect plate;
    ASSERT_EQ(featureroad::coinHeaderFault(list->mapHeader, 100000, &plate), "");
    for (const char* button : { "button_zqlist_card", "button_zqlist_camera", "button_room_zqlist", "button_zqlist_close" }) {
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
        ASSERT_TRUE(runUntil([this] { return find<ZqlistDetailDialogBase>() != nullptr && find<ZqlistDetailDialogBase>()->isActive(); }));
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
            for (const char* slot : { "set_quro_set_quro_1", "set_quro_set_quro_2", "set_quro_set_quro_5", "set_quro_set_quro_6" })
                if (anim::Player* place = page->getPartPlayer(half) != nullptr ? page->getPartPlayer(half)->getPartPlayer(slot) : nullptr)
                    place->addChild(Quro::create(1));
    });
    scratch->removeFromParent();
    RecordProperty("still_page_ratio", std::to_string(bookMs / std::max(directMs, 1e-3)));
    std::printf("still page: book %.2f ms, direct %.2f ms, ratio %.2f\n", bookMs / kBuilds, directMs / kBuilds,
        bookMs / std::max(directMs, 1e-3));
}

} // namespace
