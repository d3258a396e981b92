// The room book of the character list over the real app, by touches: its switch shows the rooms,
// a hold drags a room into the deck's room, a tap opens its detail and the detail pages through
// the rooms, the sort chooser reorders them, and the close sends the deck with its room.
#include "anim/CustomSprite.h"
#include "anim/Player.h"
#include "engine/text/CCLabel.h"
#include "game/api/GardeningInfo.h"
#include "game/api/HttpData.h"
#include "game/api/QuroInfo.h"
#include "game/features/collection/BgListBook.h"
#include "game/features/collection/QuroListSortDialog.h"
#include "game/features/collection/QuroListWnd.h"
#include "game/features/collection/ZqlistDialogs.h"
#include "game/map/MapWndNormal.h"
#include "game/server/InsideServer.h"
#include "game/server/logic/PlayerLogic.h"
#include "game/server/records/ServerPlayerDatabase.h"
#include "game/ui/CommonDialog.h"
#include "game/ui/EventManager.h"
#include "game/ui/FeatureDirectory.h"
#include "game/ui/LocalFlags.h"
#include "game/ui/UiFrameRoles.h"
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

// The garden's dialog as the directory would give it: a message, closed by the test.
class RoomWalkGardenStandIn : public CommonDialog {
public:
    static RoomWalkGardenStandIn* create()
    {
        return makeDialogWith<RoomWalkGardenStandIn>(
            [](RoomWalkGardenStandIn* dialog) { return dialog->initWithText("A garden", "Garden", 1); });
    }
};

// A slot-unlock tutorial running, its steps counted.
class RoomWalkUnlockTutorial : public uirole::Tutorials {
public:
    bool findTutorial(int, uirole::TutorialStep&) const override { return false; }
    void startTutorial(int) override { }
    bool isSkippedTutorial(int) const override { return false; }
    void endTutorial(bool) override { }
    void nextStep() override { ++steps; }
    bool isPlaying() const override { return true; }
    bool getCurrentStep(uirole::TutorialStep&) const override { return false; }
    void sendTutorialLog(int) override { }
    void setSkipAll(bool) override { }
    BaseDialog* createTalkDialog(int, const std::function<void()>&) override { return nullptr; }
    void openReviewGuide(const std::function<void()>& done) override { done(); }
    bool isPlayingTutorial(int id) const override { return id == 401101; }

    int steps = 0;
};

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

// The map's new badge asks about the rooms before the characters: with every character seen, the
// rooms the book has not shown yet (those past its first page) still light it, and it goes out
// once every room was seen.
TEST_F(QuroListRoomWalk, UnseenRoomsLightTheMapsNewBadge)
{
    MapWndNormal* map = boot();
    ASSERT_NE(map, nullptr);
    ASSERT_TRUE(giveCharactersAndRooms(map));
    for (const auto& [id, record] : player().getPlayerQuroMap())
        setNewlyQuroDisplayed(id);
    // The map sets the badge as it opens: through the character list and back.
    auto reopenMap = [this] {
        ASSERT_TRUE(runUntil([this] { return currentMap() != nullptr && currentMap()->isActive(); }, 1500));
        ASSERT_TRUE(tapPart("button_all_foot_quro_1", 2));
        ASSERT_TRUE(
            runUntil([this] { return find<QuroListWnd>() != nullptr && find<QuroListWnd>()->isActive(); }, 1500));
        ASSERT_TRUE(tapPart("button_zqlist_close", 2));
        ASSERT_TRUE(runUntil([this] { return currentMap() != nullptr && currentMap()->isActive(); }, 1500));
    };
    reopenMap();
    int unseen = 0;
    for (int id : kRoomIds)
        unseen += id != 0 && !isNewBgSeen(id) ? 1 : 0;
    ASSERT_GT(unseen, 0) << "the book showed every room";
    EXPECT_NE(findPart("badge_new_quro"), nullptr) << unseen << " rooms not seen yet";
    shot("new_badge_rooms");

    for (int id : kRoomIds)
        setNewBgSeen(id);
    reopenMap();
    EXPECT_EQ(findPart("badge_new_quro"), nullptr) << "everything seen";
}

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

TEST_F(QuroListRoomWalk, TheGardenWaitsForTheSentDeckTheSlotUnlockTutorialTargetsAndRoomPages)
{
    MapWndNormal* map = boot();
    ASSERT_NE(map, nullptr);
    ASSERT_TRUE(giveCharactersAndRooms(map));
    struct GardenOpening {
        int quroId, direction, lineNo, stepNo;
        bool operator==(const GardenOpening&) const = default;
    };
    std::vector<GardenOpening> gardens;
    feature::featureHost().registerDialog("GardenMainDialog", [&gardens](const engine::ValueMap& args) -> BaseDialog* {
        gardens.push_back({ args.at("quroId").asInt(), args.at("direction").asInt(), args.at("lineNo").asInt(),
            args.at("stepNo").asInt() });
        return RoomWalkGardenStandIn::create();
    });
    runUntil([this] { return currentMap() != nullptr && currentMap()->isActive(); });
    ASSERT_TRUE(tapPart("button_all_foot_quro_1", 2));
    ASSERT_TRUE(runUntil([this] { return find<QuroListWnd>() != nullptr && find<QuroListWnd>()->isActive(); }, 1500));
    QuroListWnd* list = find<QuroListWnd>();

    // After a change the deck goes first; the window takes no touch until the answer.
    ASSERT_TRUE(tapPart("button_zqlist_return"));
    ASSERT_TRUE(list->isDeckChanged());
    EventManager::dispatchOpenGardenMainEvent(2, 3, 1);
    EXPECT_FALSE(list->isActive());
    EXPECT_TRUE(gardens.empty());
    ASSERT_TRUE(runUntil([this] { return find<RoomWalkGardenStandIn>() != nullptr && find<RoomWalkGardenStandIn>()->isActive(); }));
    EXPECT_EQ(count("/quro/setMyQuro"), 1);
    EXPECT_EQ(gardens, (std::vector<GardenOpening> { { 2, 0, 3, 1 } }));
    EXPECT_FALSE(list->isDeckChanged());
    // Forward: the next released character's garden, entered from its side at the start.
    int next = 0;
    const std::vector<const QuroMast*>& shown = list->getQuroList();
    for (std::size_t i = 0; i + 1 < shown.size(); ++i)
        if (shown[i]->quroId == 2)
            next = shown[i + 1]->quroId;
    ASSERT_TRUE(QuroInfo::getInstance()->isReleased(next));
    find<RoomWalkGardenStandIn>()->close(RESULT_NEXT_QURO);
    ASSERT_TRUE(runUntil([&gardens] { return gardens.size() == 2; }));
    EXPECT_EQ(gardens.back(), (GardenOpening { next, 2, 0, 0 }));
    ASSERT_TRUE(runUntil([this] { return find<RoomWalkGardenStandIn>() != nullptr && find<RoomWalkGardenStandIn>()->isActive(); }));
    find<RoomWalkGardenStandIn>()->close(RESULT_CANCEL);
    ASSERT_TRUE(runUntil([this, list] { return find<RoomWalkGardenStandIn>() == nullptr && list->isActive(); }));
    // Unchanged: at once, nothing sent.
    EventManager::dispatchOpenGardenMainEvent(1, 0, 0);
    ASSERT_TRUE(runUntil([&gardens] { return gardens.size() == 3; }));
    EXPECT_EQ(count("/quro/setMyQuro"), 1);
    ASSERT_TRUE(runUntil([this] { return find<RoomWalkGardenStandIn>() != nullptr && find<RoomWalkGardenStandIn>()->isActive(); }));
    EXPECT_FALSE(shot("garden_stand_in").empty());
    find<RoomWalkGardenStandIn>()->close(RESULT_CANCEL);
    ASSERT_TRUE(runUntil([this, list] { return find<RoomWalkGardenStandIn>() == nullptr && list->isActive(); }));

    // What the tutorial steps point at, and how large the hole is.
    struct FocusCase {
        int step;
        const char* part;
        int sizeIndex;
    };
    const FocusCase focuses[] = { { 1001, "button_zqlist_close", 2 }, { 4621, "button_room_zqlist", 2 },
        { 4631, "button_zqlist_card", 2 }, { 4301, nullptr, 1 }, { 4201, "set_status_1", 7 }, { 70407, nullptr, 7 } };
    for (const FocusCase& c : focuses) {
        int sizeIndex = 7;
        anim::CustomSprite* part = list->getTutorialFocusPart(c.step, sizeIndex);
        EXPECT_EQ(sizeIndex, c.sizeIndex) << c.step;
        if (c.part != nullptr) {
            anim::Player* owner = c.step == 4201 ? list->player->getPartPlayer("otomoset_ro_1") : list->player;
            ASSERT_NE(part, nullptr) << c.step;
            EXPECT_EQ(part, owner->getPart(c.part)) << c.step;
        } else if (c.step == 4301) {
            // The touch button of the deck's first character.
            ASSERT_NE(part, nullptr);
            EXPECT_EQ(part, list->getMyQuroManager().findPiece(1)->getButton());
        } else {
            EXPECT_EQ(part, nullptr) << c.step;
        }
    }

    // A slot-unlock tutorial: the window waits for the new slot's effect, then shows the slot.
    RoomWalkUnlockTutorial tutorial;
    uirole::setTutorials(&tutorial);
    list->setActive(false);
    list->opened();
    EXPECT_FALSE(list->isActive());
    ASSERT_TRUE(runUntil([list] { return list->isActive(); }, 120));
    anim::Player* icons = list->player->getPartPlayer("otomoset_ro_1");
    const std::string slot = std::to_string(player().getMyQuroCount());
    EXPECT_FALSE(shows(icons, ("ui_otomolock_img_" + slot).c_str()));
    EXPECT_TRUE(shows(icons, ("set_status_" + slot).c_str()));
    EXPECT_TRUE(shows(icons, ("eff_quroset_" + slot).c_str()));
    // A slot with no effect to wait for opens at once.
    const int usable = player().getMyQuroCount();
    player().setMyQuroCount(4);
    list->setActive(false);
    list->opened();
    EXPECT_TRUE(list->isActive());
    player().setMyQuroCount(usable);

    // The drag guide points at the first owned character and leaves when a character is set.
    list->playDragGuide(301);
    anim::Player* guide = nullptr;
    for (engine::Node* child : list->getChildren())
        if (auto* candidate = dynamic_cast<anim::Player*>(child); candidate != nullptr && candidate->getDataKey() == "ui_info")
            guide = candidate;
    ASSERT_NE(guide, nullptr);
    guide->retain();
    EXPECT_EQ(guide->getPlayAnimeKey(), "anm_info_drag/zqlist_drag_l_1");
    frames.steps(20);
    EXPECT_FALSE(shot("drag_guide").empty());
    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent("event_ChangeMyQuro");
    EXPECT_EQ(tutorial.steps, 1);
    EXPECT_TRUE(runUntil([list, guide] { return guide->getParent() != list; }, 120));
    guide->release();
    uirole::setTutorials(nullptr);

    // The default room's page: its own layout, no character, the default name; a room entered
    // backwards plays the backward labels.
    list->openBgDetailDialog(0, 1);
    ASSERT_TRUE(runUntil([this] { return find<ZqlistBgDetailDialog>() != nullptr && find<ZqlistBgDetailDialog>()->isActive(); }));
    ZqlistBgDetailDialog* room = find<ZqlistBgDetailDialog>();
    EXPECT_EQ(room->getAnimationName(), "dlg_zqlist_bg_default");
    EXPECT_FALSE(shows(room->getContentPlayer(), "ch_dummy"));
    anim::CustomSprite* name = room->getContentPlayer()->getPart("systemfont_bg-name");
    ASSERT_NE(name, nullptr);
    auto* label = dynamic_cast<engine::Label*>(name->getChildByName("text"));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getString(), "Meadow");
    EXPECT_LE(room->getNameFontSize(), 26);
    EXPECT_FALSE(shot("default_room").empty());
    // The first room of the list: back opens nothing.
    room->close(RESULT_PREV_QURO);
    ASSERT_TRUE(runUntil([this, list] { return find<ZqlistBgDetailDialog>() == nullptr && list->isActive(); }, 120));
    struct LabelCase {
        int direction;
        const char* open;
        const char* closed;
    };
    for (const LabelCase& c : { LabelCase { 0, "open", "closed" }, LabelCase { 1, "return_in", "return_out_end" },
             LabelCase { 2, "forward_in", "forward_out_end" } }) {
        ZqlistBgDetailDialog* made = ZqlistBgDetailDialog::create(3, c.direction);
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(made->getAnimationName(), "dlg_zqlist_bg");
        EXPECT_STREQ(made->getOpenLabel(), c.open);
        EXPECT_STREQ(made->getClosedLabel(), c.closed);
    }

    // The room sort chooser opened on order 1: its header names it, its button cannot be chosen.
    BgListSortDialog* sort = BgListSortDialog::create(1);
    ASSERT_NE(sort, nullptr);
    anim::Player* sorts = sort->player->getPartPlayer("dlg_sort_bg");
    ASSERT_NE(sorts, nullptr);
    EXPECT_TRUE(sorts->getPart("button_sort_list_1")->isButtonEnabled());
    EXPECT_FALSE(sorts->getPart("button_sort_list_2")->isButtonEnabled());
    EXPECT_EQ(sort->getSortId(), 1);
}

} // namespace
