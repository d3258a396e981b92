// The friend screens on the features' road: the real app to the map, the friend screen opened by
// the footer's button through the real requests, each tab touched, the map again; the ask
// dialog's order and its refused request; the notices' results. A picture per screen.
#include "anim/CustomSprite.h"
#include "anim/Player.h"
#include "engine/director/CCDirector.h"
#include "engine/director/CCEventDispatcher.h"
#include "game/api/ClientState.h"
#include "game/api/FriendInfo.h"
#include "game/api/LoginState.h"
#include "game/features/friends/EventUnreachedDialog.h"
#include "game/features/friends/FriendAskDialog.h"
#include "game/features/friends/FriendDialog.h"
#include "game/features/friends/FriendNoticeDialogs.h"
#include "game/features/friends/FriendStageDialog.h"
#include "game/map/MapWndNormal.h"
#include "game/ui/CommonDialog.h"
#include "game/ui/FeatureDirectory.h"
#include "tests/support/features/FeatureWalk.h"
#include "tests/support/features/DrawnWords.h"
#include "tests/game/app/PlayerFinger.h"
#include "engine/ui/UIEditBox.h"

#include <gtest/gtest.h>

#include <ostream>
#include <set>

namespace {

// The word our content drew on the part; empty when it draws none.
std::string wordOn(anim::CustomSprite* part)
{
    // The check comes first because the cell is dereferenced for its name. The name is copied, so
    // the word can be kept after the part is gone.
    return featureroad::drawsWord(part) ? std::string(featureroad::drawnCell(part)->name) : std::string();
}

using Send = PlayerToPlayerSendData;

// Base of the friend screens' walks: it gets the app to the map, puts friends into the client's
// data directly, and opens a dialog over the map while recording how it closes.
class FriendWalk : public featureroad::FeatureWalkTest {
protected:
    FriendWalk()
        : FeatureWalkTest("friends")
    {
    }

    // Boots to the map; false (the test failed) when it does not stand.
    bool toMap()
    {
        launch();
        return walkToMap() != nullptr;
    }

    // Adds a friend with the flag count and last activity.
    static void addFriend(const std::string& id, int64_t lastActive)
    {
        // The last activity is the value the ask list sorts by, so it is what the order cases
        // vary. The record goes straight to the client's data, and the server does not know this
        // friend.
        FriendData record;
        record.setPlayerId(id);
        record.setUserName("name " + id);
        record.setLastActiveDate(lastActive);
        FriendInfo::getInstance()->setFriendData(record);
    }

    // Gives the dialog back with its own type, or null after a recorded failure. EXPECT with an
    // early return is used because ASSERT cannot stand in a function that returns a value.
    template <class Dialog> Dialog* openOnMap(Dialog* dialog, std::vector<int>* results = nullptr)
    {
        MapWndNormal* map = currentMap();
        EXPECT_NE(map, nullptr);
        EXPECT_NE(dialog, nullptr);
        if (map == nullptr || dialog == nullptr)
            return nullptr;
        // The callback keeps the pointer to the list, so the list must outlive the dialog. Every
        // result is appended, which lets a test see a dialog that reports twice as well as one
        // that reports wrongly.
        map->openDialogOnTop(dialog, [results](EResultCode result) {
            if (results != nullptr)
                results->push_back(result);
        });
        runUntil([dialog] { return dialog->isActive(); });
        return dialog;
    }
};

TEST_F(FriendWalk, TheMapOpensTheFriendScreenAndEachTabShows)
{
    ASSERT_TRUE(toMap()) << "the normal map after boot";
    ASSERT_NE(FriendInfo::getInstance()->getMyPlayerData(), nullptr) << "the player data holds the own entry";
    // NOTE: the sample world's "QURO_KATU" flag puts the qurokatu button in the footer's friend slot,
    // so the map's other road to the friend screen is taken.
    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent("event_OpenFriendSearch");
    ASSERT_TRUE(runUntil([this] { return find<FriendDialog>() != nullptr; })) << "the friend screen, not the title";
    // The first wait makes sure the screen exists, and this one dereferences it. A screen that
    // exists may still be opening and not yet take touches.
    ASSERT_TRUE(runUntil([this] { return find<FriendDialog>()->isActive(); })) << "the friend screen takes touches";
    frames.steps(60);
    anim::Player* tabs = find<FriendDialog>()->getTabPlayer();
    ASSERT_NE(tabs, nullptr);
    EXPECT_TRUE(tabs->getPart("ui_dialog_parts_1")->isVisible());
    EXPECT_FALSE(tabs->getPart("ui_dialog_parts_3")->isVisible());
    EXPECT_FALSE(shot("search").empty());

    for (const char* tab : { "button_friend_tab_application", "button_friend_tab_approval" }) {
        ASSERT_TRUE(tapPart(tab)) << tab;
        frames.steps(20);
        // The prefix "button_friend_tab_" is 18 characters long, so the pictures are called
        // "application" and "approval".
        EXPECT_FALSE(shot(std::string(tab).substr(18)).empty());
    }
    ASSERT_TRUE(tapPart("button_common_close2_1")) << "the close button";
    // The screen counts as closed when it can no longer be found. The frames after that let the
    // map settle before it is checked for taking touches.
    ASSERT_TRUE(runUntil([this] { return find<FriendDialog>() == nullptr; }));
    frames.steps(30);
    ASSERT_NE(currentMap(), nullptr) << "the map again";
    EXPECT_TRUE(currentMap()->isActive());
    EXPECT_FALSE(shot("map_again").empty());
}

// The words are gathered in a set, where equal ones fall together. Its size therefore tells
// whether each empty list has a text of its own: two after the request tabs, three after the
// search.
TEST_F(FriendWalk, ListsWithNobodyInThemSaySo)
{
    ASSERT_TRUE(toMap());
    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent("event_OpenFriendSearch");
    ASSERT_TRUE(runUntil([this] { return find<FriendDialog>() != nullptr && find<FriendDialog>()->isActive(); }));
    // Nobody has been asked and nobody asks: each tab's empty list says which list is empty.
    std::set<std::string> said;
    for (const char* tab : { "button_friend_tab_application", "button_friend_tab_approval" }) {
        SCOPED_TRACE(tab);
        ASSERT_TRUE(tapPart(tab));
        frames.steps(20);
        anim::CustomSprite* nobody = findPart("ui_txt_friend_nobody");
        ASSERT_NE(nobody, nullptr) << "the empty list shows its nobody part";
        const std::string word = wordOn(nobody);
        EXPECT_FALSE(word.empty()) << "the nobody part has words";
        said.insert(word);
        // Adding 18 to the pointer skips the same common prefix as above, leaving the tab's own
        // name for the picture.
        EXPECT_FALSE(shot(std::string("nobody_") + (tab + 18)).empty());
    }
    EXPECT_EQ(said.size(), 2u) << "sent and received requests are told apart";
    // The server recommends nobody: the search page keeps its "nobody" words hidden until a search
    // finds nobody.
    ASSERT_TRUE(tapPart("button_friend_tab_search"));
    frames.steps(20);
    EXPECT_EQ(findPart("ui_txt_friend_nobody"), nullptr) << "nobody recommended: no words for a search not made";
    EXPECT_FALSE(shot("nobody_search_recommended").empty());
    std::vector<engine::ui::EditBox*> boxes;
    walk::findNodes<engine::ui::EditBox>(walk::runningScene(), boxes);
    // Exactly one box is demanded, so that taking the first one cannot pick a field with another
    // purpose.
    ASSERT_EQ(boxes.size(), 1u) << "the friend code box";
    // The code is set on the box directly, without the keyboard, and the search itself is started
    // by a real tap on its button.
    boxes.front()->setText("ZZZZZZ");
    ASSERT_TRUE(tapPart("button_frienddata_friend_searc_1"));
    anim::CustomSprite* found = nullptr;
    // The condition stores the part as it finds it, so the pointer is the one from the frame in
    // which the words appeared. The wait covers the search request and its answer.
    ASSERT_TRUE(runUntil([&] { return (found = findPart("ui_txt_friend_nobody")) != nullptr; }))
        << "a search that finds nobody says so";
    said.insert(wordOn(found));
    EXPECT_FALSE(wordOn(found).empty());
    EXPECT_EQ(said.size(), 3u) << "sent and received requests and the players found are told apart";
    EXPECT_FALSE(shot("nobody_search").empty());
    ASSERT_TRUE(tapPart("button_common_close2_1"));
    ASSERT_TRUE(runUntil([this] { return find<FriendDialog>() == nullptr; }));
    // The friend screen must be gone before this, since the ask list has a part of the same name
    // and the search goes by name.
    FriendAskDialog* ask = openOnMap(FriendAskDialog::create());
    ASSERT_NE(ask, nullptr);
    anim::CustomSprite* nobody = findPart("ui_txt_friend_nobody");
    ASSERT_NE(nobody, nullptr) << "no friend to ask yet";
    EXPECT_FALSE(wordOn(nobody).empty()) << "the ask list's nobody part has words";
    EXPECT_FALSE(shot("nobody_to_ask").empty());
}

// The map id is the one the dialog is opened with; in the cases, 0 stands for asking for clover
// and 5 for the unlocking of that map.
struct AskOrderCase {
    const char* name;
    int mapId;
    std::vector<std::tuple<std::string, int64_t, Send::ESendType, int>> friends; // id, last active, sent, map
    std::vector<std::string> expected;
};

void PrintTo(const AskOrderCase& c, std::ostream* out)
{
    *out << c.name;
}

class AskOrderWalk : public FriendWalk, public testing::WithParamInterface<AskOrderCase> { };

// Friends and their sent requests are written first, because the dialog takes its rows from them
// when it is created. It is never opened on the map: only its order is of interest.
TEST_P(AskOrderWalk, AskableFriendsComeFirstTheMostRecentlyActiveFirst)
{
    ASSERT_TRUE(toMap());
    FriendInfo* friends = FriendInfo::getInstance();
    for (const auto& [id, active, kind, mapId] : GetParam().friends) {
        addFriend(id, active);
        // Kind 0 means that nothing was sent to this friend, so no entry is made.
        if (kind != 0)
            friends->addPlayerToPlayerSend(id, kind, mapId);
    }
    // Read before the dialog's own friend-list request is answered (the server knows no friend).
    FriendAskDialog* dialog = FriendAskDialog::createWithMapId(GetParam().mapId);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->rows(), GetParam().expected) << "the own entry is never listed";
}

// The cast gives a name to the zero value, which the test uses as its mark for no request.
const auto kNone = static_cast<Send::ESendType>(0);

// In the first case B was active last (300) but has been asked for clover already, so it falls
// behind C (200) and A (100). In the second case the dialog is for map 5: only B was asked for
// that map and goes last. A was asked for map 4 and C for clover, and neither counts against them
// here.
INSTANTIATE_TEST_SUITE_P(Orders, AskOrderWalk,
    testing::Values(
        AskOrderCase { "CloverAskedTodayGoesLast", 0,
            { { "A", 100, kNone, 0 }, { "B", 300, Send::SEND_TYPE_REQUEST_CLOVER, 0 }, { "C", 200, kNone, 0 } },
            { "C", "A", "B" } },
        AskOrderCase { "AnotherMapsKeyLeavesTheFriendAskable", 5,
            { { "A", 100, Send::SEND_TYPE_REQUEST_MAP_UNLOCK, 4 }, { "B", 300, Send::SEND_TYPE_REQUEST_MAP_UNLOCK, 5 },
                { "C", 200, Send::SEND_TYPE_REQUEST_CLOVER, 0 } },
            { "C", "A", "B" } }),
    [](const testing::TestParamInfo<AskOrderCase>& param) { return std::string(param.param.name); });

// The friend exists only on the client, so the ask is made by a real tap and then refused by the
// embedded server. What is checked is the way back: the message, the list active again and nothing
// recorded.
TEST_F(FriendWalk, AnAskTheServerRefusesShowsTheMessageAndTheListTakesTouchesAgain)
{
    ASSERT_TRUE(toMap());
    std::vector<int> results;
    FriendAskDialog* dialog = openOnMap(FriendAskDialog::create(), &results);
    ASSERT_NE(dialog, nullptr);
    // After the dialog's own friend-list answer, a friend list that holds a friend.
    frames.steps(120);
    addFriend("PAL", 100);
    // The rows are rebuilt during the dispatch itself, as they are compared right after it with no
    // frame between. The cells still need the frames that follow before the button can be tapped.
    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent("event_UpdateFriend");
    ASSERT_EQ(dialog->rows(), std::vector<std::string> { "PAL" });
    frames.steps(30);
    EXPECT_FALSE(shot("ask").empty());
    ASSERT_TRUE(tapPart("button_all_ask_friend_2")) << "the row's ask button";
    ASSERT_TRUE(runUntil([this] { return find<CommonDialog>() != nullptr; })) << "the changed-list message";
    // While the message stands above it the list must not take touches, or the same friend could
    // be asked again.
    EXPECT_FALSE(dialog->isActive());
    frames.steps(30);
    EXPECT_FALSE(shot("ask_refused").empty());
    ASSERT_TRUE(tapPart("button_common_close")) << "the message's button";
    ASSERT_TRUE(runUntil([dialog] { return dialog->isActive(); })) << "the list takes touches again";
    // A recorded request would mark the friend as asked and put it at the end of the list,
    // although nothing was sent.
    EXPECT_TRUE(FriendInfo::getInstance()->canRequestClover("PAL")) << "nothing recorded";
    ASSERT_TRUE(tapPart("button_common_close2_1"));
    ASSERT_TRUE(runUntil([&results] { return !results.empty(); }));
    // The close button of the ask list reports RESULT_OK, and the whole list is compared, so a
    // second report would fail as well.
    EXPECT_EQ(results, std::vector<int> { RESULT_OK });
}

TEST_F(FriendWalk, TheSearchButtonOfTheAskListClosesItWithTheSearchResult)
{
    ASSERT_TRUE(toMap());
    std::vector<int> results;
    FriendAskDialog* dialog = openOnMap(FriendAskDialog::create(), &results);
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->getListPlayer()->getPart("ui_txt_friend_nobody")->isVisible()) << "no friend yet";
    ASSERT_TRUE(tapPart("button_all_foot_search_1"));
    ASSERT_TRUE(runUntil([&results] { return !results.empty(); }));
    // The result differs from the RESULT_OK of the close button, so whoever opened the list can
    // tell that the player wants to search.
    EXPECT_EQ(results, std::vector<int> { RESULT_SEARCH_FRIEND });
}

struct NoticeCase {
    const char* name;
    // The case holds a function and not a dialog, because the parameters are made before any test
    // runs, when no app has been launched yet. The notices that need no player ignore the
    // argument.
    std::function<BaseDialog*(const SimplePlayerData*)> make;
    const char* button;
    int result;
};

void PrintTo(const NoticeCase& c, std::ostream* out)
{
    *out << c.name;
}

class NoticeWalk : public FriendWalk, public testing::WithParamInterface<NoticeCase> { };

// The player and the result list are locals declared before the dialog is made, and they stay
// alive until it has reported its result.
TEST_P(NoticeWalk, ItsButtonClosesItWithItsResult)
{
    ASSERT_TRUE(toMap());
    SimplePlayerData other;
    other.setPlayerId("OTHER");
    other.setUserName("Other");
    std::vector<int> results;
    ASSERT_NE(openOnMap(GetParam().make(&other), &results), nullptr);
    ASSERT_TRUE(tapPart(GetParam().button)) << GetParam().button;
    ASSERT_TRUE(runUntil([&results] { return !results.empty(); }));
    EXPECT_EQ(results, std::vector<int> { GetParam().result });
}

// The two delete cases share one dialog and differ only in the button, which shows that cancel and
// confirm are told apart. The lambdas return their own dialog types, which convert to the common
// base.
INSTANTIATE_TEST_SUITE_P(Notices, NoticeWalk,
    testing::Values(NoticeCase { "DeleteCancel",
                        [](const SimplePlayerData* p) { return FriendDeleteDialog::createWithPlayerData(p); },
                        "button_common_cancel_1", RESULT_CANCEL },
        NoticeCase { "DeleteOk", [](const SimplePlayerData* p) { return FriendDeleteDialog::createWithPlayerData(p); },
            "button_common_ok_1", RESULT_OK },
        NoticeCase { "RefuseAskCancel",
            [](const SimplePlayerData* p) { return FriendRefuseAskDialog::createWithPlayerData(p); },
            "button_common_cancel_1", RESULT_CANCEL },
        NoticeCase { "CloverRequestDone", [](const SimplePlayerData*) { return CloverRequestDoneDialog::create(); },
            "button_common_ok_1", RESULT_OK },
        NoticeCase { "MapUnlockReplyDone", [](const SimplePlayerData*) { return MapUnlockReplyDoneDialog::create(); },
            "button_common_ok_1", RESULT_OK },
        NoticeCase { "Unable", [](const SimplePlayerData*) { return FriendUnableDialog::create(); },
            "button_common_ok_1", RESULT_OK },
        NoticeCase { "EventUnreached", [](const SimplePlayerData*) { return EventUnreachedDialog::create(); },
            "button_common_ok_1", RESULT_OK }),
    [](const testing::TestParamInfo<NoticeCase>& param) { return std::string(param.param.name); });

TEST_F(FriendWalk, TheStageListHoldsTheFriendsAtTheStageAndNeverTheOwnPlayer)
{
    ASSERT_TRUE(toMap());
    // This is the reason an invitation chain that would end in the ranking finishes without a
    // further window.
    EXPECT_EQ(RankingDialog::create(), nullptr) << "the friend ranking is never shown";
    FriendInfo* friends = FriendInfo::getInstance();
    FriendData* me = friends->getMyPlayerData();
    ASSERT_NE(me, nullptr);
    // The own player is put at the very stage that is asked for, so its absence from the rows
    // comes from being the own player and not from the stage.
    me->setStageId(12);
    // A and B stand at stage 12 with equal flag counts, and C at 13 must be left out. Only the
    // great flags differ: A has two and B has none.
    for (const auto& [id, stage, great] :
        { std::tuple { "B", 12, 0 }, std::tuple { "A", 12, 2 }, std::tuple { "C", 13, 0 } }) {
        FriendData record;
        record.setPlayerId(id);
        record.setStageId(stage);
        record.setStageFlagCount(30);
        record.setStageGreatFlagCount(great);
        friends->setFriendData(record);
    }
    std::vector<int> results;
    FriendStageDialog* dialog = openOnMap(FriendStageDialog::create(12), &results);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->rows(), (std::vector<std::string> { "A", "B" }));
    frames.steps(30);
    // Row 1 is B, the one without great flags, so the blank and the number that go with them are
    // hidden together.
    anim::Player* rowB = dialog->getCellPlayer(1);
    ASSERT_NE(rowB, nullptr);
    EXPECT_FALSE(rowB->getPart("ui_dialog_blank_5")->isVisible()) << "no great flag: no blank";
    EXPECT_FALSE(rowB->getPart("num_set_right_num_4digit_2")->isVisible());
    // Each row draws inside the list, the first at its top, the next below it.
    ASSERT_NE(dialog->tableView, nullptr);
    // A node's own origin is its lower left corner and y grows upwards, so adding the height gives
    // the top edge of the list.
    const engine::Vec2 lowerLeft = dialog->tableView->convertToWorldSpace(engine::Vec2::ZERO);
    const engine::Size view = dialog->tableView->getViewSize();
    float above = lowerLeft.y + view.height;
    for (std::int64_t i = 0; i < 2; ++i) {
        anim::Player* row = dialog->getCellPlayer(i);
        ASSERT_NE(row, nullptr) << "row " << i;
        const anim::CustomSprite* base = row->getPart("base");
        // A position is given in the space of the parent, so it is the parent that converts it to
        // world coordinates.
        const engine::Vec2 middle = base->getParent()->convertToWorldSpace(base->getPosition());
        // The row's middle must lie in the middle half of the list: with a width of 600, between
        // 150 and 450 from its left edge.
        EXPECT_GT(middle.x, lowerLeft.x + view.width / 4) << "row " << i << " stands in the list's width";
        EXPECT_LT(middle.x, lowerLeft.x + view.width * 3 / 4) << "row " << i;
        EXPECT_LT(middle.y, above) << "row " << i << " below the list's top or the row before";
        EXPECT_GT(middle.y, above - 120) << "row " << i << " in its own place";
        // The limit moves 60 below the middle of this row. With a list top of 800, a first row
        // centred at 740 puts the limit at 680, and the second must then be centred between 560
        // and 680. Overlapping or far apart rows fail this.
        above = middle.y - 60;
    }
    EXPECT_FALSE(shot("stage_friends").empty());
    ASSERT_TRUE(tapPart("button_common_close2_1"));
    ASSERT_TRUE(runUntil([&results] { return !results.empty(); }));
    // The same kind of close button reports RESULT_CANCEL here, unlike in the ask list.
    EXPECT_EQ(results, std::vector<int> { RESULT_CANCEL });
}

} // namespace
