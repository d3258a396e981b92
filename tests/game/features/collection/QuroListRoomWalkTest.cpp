// The room book of the character list over the real app, by touches: its switch shows the rooms,
// a hold drags a room into the deck's room, a tap opens its detail and the detail pages through
// the rooms, the sort chooser reorders them, and the close sends the deck with its room.
#include "anim/CustomSprite.h"
#include "anim/Player.h"
#include "game/api/GardeningInfo.h"
#include "game/api/HttpData.h"
#include "game/features/collection/BgListBook.h"
#include "game/features/collection/QuroListSortDialog.h"
#include "game/features/collection/QuroListWnd.h"
#include "game/features/collection/ZqlistDialogs.h"
#include "game/map/MapWndNormal.h"
#include "game/server/InsideServer.h"
#include "game/server/logic/PlayerLogic.h"
#include "game/server/records/ServerPlayerDatabase.h"
#include "tests/game/app/PlayerFinger.h"
#include "tests/game/features/collection/CollectionMapWalk.h"

#include <gtest/gtest.h>
#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

// Rooms 0-6 have pictures; 201-203 belong to no character the book knows.
constexpr int kRoomIds[] = { 0, 1, 2, 3, 4, 5, 6, 201, 202, 203 };

class QuroListRoomWalk : public CollectionMapWalk {
protected:
    // The embedded server keeps no rooms: its set-deck answer carries the client's rooms back,
    // the one sent set for the deck, as a server that keeps them would.
    void editAnswer(const std::string& path, ServerResponse& response) override
    {
        if (path != "/quro/setMyQuro")
            return;
        const HttpData* request = GameManager::getInstance()->getHttpInfo()->getFrontRequest();
        if (request != nullptr && request->getRequest().HasMember("backgroundId"))
            sentBackgrounds.push_back(request->getRequest()["backgroundId"].GetInt());
        const int deck = sentBackgrounds.empty() ? 0 : sentBackgrounds.back();
        rapidjson::Document answer;
        answer.Parse(response.data.c_str());
        rapidjson::Value list(rapidjson::kArrayType);
        for (int id : kRoomIds) {
            rapidjson::Value room(rapidjson::kObjectType);
            room.AddMember("quroId", id, answer.GetAllocator());
            room.AddMember("deckSetFlag", id == deck ? 1 : 0, answer.GetAllocator());
            room.AddMember("getDate", static_cast<int64_t>(1000 + id), answer.GetAllocator());
            list.PushBack(room, answer.GetAllocator());
        }
        answer.RemoveMember("quroBackgroundList");
        answer.AddMember("quroBackgroundList", list, answer.GetAllocator());
        rapidjson::StringBuffer buffer;
        rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
        answer.Accept(writer);
        response.data = buffer.GetString();
    }

    // Characters 1-3 on both sides, character 1 in the deck; the rooms come with that answer.
    bool giveCharactersAndRooms(MapWndNormal* map)
    {
        InsideServer& server = GameManager::getInstance()->getHttpInfo()->getServer();
        std::vector<int32_t> achieved;
        for (int id = 1; id <= 3; ++id)
            server.getPlayerLogic().grantQuro(id, achieved);
        bool answered = false;
        player().setMyQuroDataToServer({ 1 }, 0, [&answered](HttpData*) { answered = true; }, false);
        if (!runUntil([&answered] { return answered; }))
            return false;
        map->updateFooterButtons();
        paths.clear();
        sentBackgrounds.clear();
        return GardeningInfo::getInstance()->getQuroBackgroundMap().size() == std::size(kRoomIds);
    }

    // The room slot of the open page (1-8), in world space.
    static engine::Vec2 roomWorld(BgListBook* book, int slot)
    {
        anim::Player* page = book->getPagePlayer();
        anim::Player* half = page->getPartPlayer(slot <= 4 ? "set_zqlist_book_half_bg_l" : "set_zqlist_book_half_bg_r");
        char name[32];
        std::snprintf(name, sizeof name, "set_zqlist_bg_%d", (slot - 1) % 4 + 1);
        anim::CustomSprite* part = half->getPart(name);
        return part->getParent()->convertToWorldSpace(part->getPosition());
    }

    // Where a finger touches it.
    static engine::Vec2 roomPoint(BgListBook* book, int slot) { return walk::toScreen(roomWorld(book, slot)); }

    static bool shows(anim::Player* owner, const char* part)
    {
        anim::CustomSprite* found = owner != nullptr ? owner->getPart(part) : nullptr;
        return found != nullptr && found->isVisible();
    }

    std::vector<int> roomIds(QuroListWnd* list) const
    {
        std::vector<int> ids;
        for (const QuroBackgroundData* room : list->getBgList())
            ids.push_back(room->getQuroId());
        return ids;
    }

    std::vector<int> sentBackgrounds;
    walk::Finger finger;
};

TEST_F(QuroListRoomWalk, RoomsIntoTheDeckTheirDetailAndSortAndTheCloseSendsTheRoom)
{
    MapWndNormal* map = boot();
    ASSERT_NE(map, nullptr);
    ASSERT_TRUE(giveCharactersAndRooms(map));
    runUntil([this] { return currentMap() != nullptr && currentMap()->isActive(); });
    ASSERT_TRUE(tapPart("button_all_foot_quro_1", 2));
    ASSERT_TRUE(runUntil([this] { return find<QuroListWnd>() != nullptr && find<QuroListWnd>()->isActive(); }, 1500));
    QuroListWnd* list = find<QuroListWnd>();
    BgListBook* book = list->getBgBook();
    ASSERT_NE(book, nullptr);
    EXPECT_FALSE(book->isVisible());

    // The switch shows the rooms: ten rooms, two pages, the default room first.
    ASSERT_TRUE(tapPart("button_room_zqlist"));
    EXPECT_EQ(list->getMode(), 1);
    EXPECT_TRUE(book->isVisible());
    EXPECT_FALSE(list->getQuroBook()->isVisible());
    EXPECT_EQ(book->getPageCount(), 2);
    EXPECT_EQ(list->getPageCount(), 2);
    EXPECT_EQ(list->getShownPageNumber(), 1);
    EXPECT_EQ(roomIds(list), (std::vector<int> { 0, 1, 2, 3, 4, 5, 6, 201, 202, 203 }));
    frames.steps(10);
    EXPECT_FALSE(shot("rooms").empty());

    // A hold on room 3 lifts its icon; dropped on the deck's room it becomes the deck's.
    const engine::Vec2 from = roomPoint(book, 4);
    ASSERT_EQ(book->hitTest(roomWorld(book, 4)), 3);
    anim::CustomSprite* seat = list->player->getPartPlayer("otomoset_ro_1")->getPart("scale_2");
    const engine::Vec2 to = walk::toScreen(seat->convertToWorldSpace(engine::Vec2::ZERO));
    finger.down(from);
    frames.steps(15);
    finger.move(from + engine::Vec2(3, -3));
    ASSERT_NE(list->getBgDragIcon(), nullptr) << "held 200 ms: the room follows the finger";
    for (int i = 1; i <= 5; ++i) {
        finger.move(from + (to - from) * (i / 5.0f));
        frames.steps(2);
    }
    EXPECT_FALSE(shot("room_drag").empty());
    finger.up(to);
    frames.steps(5);
    EXPECT_EQ(list->getBgDragIcon(), nullptr);
    EXPECT_EQ(GardeningInfo::getInstance()->getDeckSetBackgroundId(), 3);
    EXPECT_TRUE(list->isDeckChanged());
    EXPECT_EQ(find<ZqlistBgDetailDialog>(), nullptr) << "released away from the room: no detail";
    EXPECT_FALSE(shot("room_set").empty());

    // A tap on a room opens its detail; forward pages to the next room of the list, no wrap.
    finger.tap(roomPoint(book, 4));
    ASSERT_TRUE(runUntil([this] { return find<ZqlistBgDetailDialog>() != nullptr && find<ZqlistBgDetailDialog>()->isActive(); }));
    ZqlistBgDetailDialog* detail = find<ZqlistBgDetailDialog>();
    EXPECT_EQ(detail->getBgId(), 3);
    EXPECT_TRUE(shows(detail->getContentPlayer(), "ui_badge_attendant-bg"));
    EXPECT_FALSE(shot("room_detail").empty());
    ASSERT_TRUE(tapPart("button_common_forward"));
    ASSERT_TRUE(runUntil([this, detail] { return find<ZqlistBgDetailDialog>() != nullptr && find<ZqlistBgDetailDialog>() != detail; }));
    ZqlistBgDetailDialog* next = find<ZqlistBgDetailDialog>();
    EXPECT_EQ(next->getBgId(), 4);
    ASSERT_TRUE(runUntil([next] { return next->isActive(); }));
    EXPECT_FALSE(shows(next->getContentPlayer(), "ui_badge_attendant-bg"));
    ASSERT_TRUE(tapPart("button_common_close2_1"));
    ASSERT_TRUE(runUntil([this, list] { return find<ZqlistBgDetailDialog>() == nullptr && list->isActive(); }));

    // The sort chooser: the newest room first.
    ASSERT_TRUE(tapPart("button_sort"));
    ASSERT_TRUE(runUntil([this] { return find<BgListSortDialog>() != nullptr && find<BgListSortDialog>()->isActive(); }));
    EXPECT_FALSE(shot("room_sort").empty());
    ASSERT_TRUE(tapPart("button_sort_list_2"));
    ASSERT_TRUE(runUntil([this, list] { return find<BgListSortDialog>() == nullptr && list->isActive(); }));
    EXPECT_EQ(list->getBgSortId(), 1);
    EXPECT_EQ(roomIds(list).front(), 203);

    // A quick swipe from a room turns to the second page once the finger lifts.
    const engine::Vec2 start = roomPoint(book, 6);
    finger.down(start);
    for (int i = 1; i <= 4; ++i)
        finger.move(start + engine::Vec2(-40.0f * i, 0));
    finger.up(start + engine::Vec2(-160, 0));
    EXPECT_EQ(book->getCurrentPage(), 1);
    ASSERT_TRUE(runUntil([book] { return !book->isFlipping(); }));
    EXPECT_EQ(list->getShownPageNumber(), 2);
    frames.steps(5);
    EXPECT_FALSE(shot("rooms_page_2").empty());

    // Back to the characters; the close sends the deck with its room.
    ASSERT_TRUE(tapPart("button_room_zqlist"));
    EXPECT_EQ(list->getMode(), 0);
    EXPECT_FALSE(book->isVisible());
    ASSERT_TRUE(tapPart("button_zqlist_close", 2));
    ASSERT_TRUE(runUntil([this] { return currentMap() != nullptr; }, 1500));
    EXPECT_EQ(sentBackgrounds, (std::vector<int> { 3 }));
    EXPECT_EQ(GardeningInfo::getInstance()->getDeckSetBackgroundId(), 3);
}

} // namespace
