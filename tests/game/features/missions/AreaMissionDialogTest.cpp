// The area mission list on the real app and server: its rows in their groups and states, one
// reward and every reward received (request, counters, rows, reward dialog, active flag), the
// complete row, the pages and header, answers that fail or come after the list closed.
#include "game/features/missions/AreaMissionDialog.h"
#include "engine/director/CCDirector.h"
#include "engine/director/CCEventDispatcher.h"
#include "engine/text/CCLabel.h"
#include "game/api/DinnerInfo.h"
#include "game/api/DinnerMissionInfo.h"
#include "game/api/HttpData.h"
#include "game/api/HttpInfo.h"
#include "game/ui/FeatureDirectory.h"
#include "game/ui/ListLayer.h"
#include "game/ui/RewardDialogs.h"
#include "tests/game/app/PlayerFinger.h"
#include "tests/game/features/missions/MissionsFixture.h"
#include "tests/support/features/DrawnWords.h"

#include "game/server/ServerRequest.h"

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

namespace {

using missionstest::MissionsTest;
using State = MissionRowState;

class AreaMissionDialogTest : public MissionsTest {
protected:
    void SetUp() override
    {
        MissionsTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        openWindow(onMap);
        if (HasFatalFailure())
            return;
        // Area 1 as the sample world has it.
        openMaps(1);
        addMission(1, 1, 101, 3, 511, 300);
        addMission(2, 1, 200, 3, 512, 5);
        addMission(3, 1, 300, 200, 101, 5);
        listener = engine::Director::getInstance()->getEventDispatcher()->addCustomEventListener(
            "event_UpdateAreaMission", [this](engine::EventCustom*) { ++updates; });
    }
    void TearDown() override
    {
        if (listener != nullptr)
            engine::Director::getInstance()->getEventDispatcher()->removeEventListener(listener);
        MissionsTest::TearDown();
    }

    AreaMissionDialog* open(int areaId, int mapType = 0)
    {
        AreaMissionDialog* dialog = AreaMissionDialog::create(areaId, mapType);
        if (dialog == nullptr || !openAndSettle(dialog))
            return nullptr;
        return dialog;
    }
    static std::vector<int> rowIds(const AreaMissionDialog& dialog)
    {
        std::vector<int> ids;
        for (const auto& row : dialog.getRows().missions)
            ids.push_back(row ? row->areaMissionId : 0);
        return ids;
    }
    static std::vector<MissionRowState> rowStates(const AreaMissionDialog& dialog)
    {
        std::vector<MissionRowState> states;
        for (const auto& row : dialog.getRows().missions)
            if (row)
                states.push_back(dialog.getDataSource()->stateOf(*row));
        return states;
    }
    template <class T> T* openedOver(AreaMissionDialog* dialog)
    {
        T* found = nullptr;
        runUntil([&] { return (found = findIn<T>(window)) != nullptr && found->isActive(); }, 600);
        (void)dialog;
        return found;
    }
    // The ids of the request at the front of the client's queue, under the member.
    static std::vector<int> queuedIds(const char* member)
    {
        std::vector<int> ids;
        const HttpData* request = HttpInfo::getInstance()->getFrontRequest();
        if (request == nullptr)
            return ids;
        const auto found = request->getRequest().FindMember(member);
        if (found != request->getRequest().MemberEnd() && found->value.IsArray())
            for (const auto& id : found->value.GetArray())
                ids.push_back(id.GetInt());
        return ids;
    }

    engine::EventListenerCustom* listener = nullptr;
    int updates = 0;
    bool onMap = false;
};

// The cases whose requests the server answers.
class AreaMissionRewardTest : public AreaMissionDialogTest {
protected:
    AreaMissionRewardTest() { onMap = true; }

    // An answer the API client handles itself (its message, the request dropped) never reaches
    // the list: the list takes touches again with nothing received.
    void failedRequest()
    {
        me().setAreaMissionProgress(1, 3, 0, 0);
        const int coins = me().getCoin();
        AreaMissionDialog* dialog = open(1);
        ASSERT_NE(dialog, nullptr);
        HttpInfo* http = HttpInfo::getInstance();
        http->setAnswerHook([](const std::string&, std::string&, ServerResponse& response) {
            rapidjson::Document answer;
            answer.Parse(response.data.c_str());
            answer["systemResultCode"].SetInt(60001);
            rapidjson::StringBuffer text;
            rapidjson::Writer<rapidjson::StringBuffer> writer(text);
            answer.Accept(writer);
            response.data = text.GetString();
        });
        ASSERT_TRUE(tapRowPart(dialog->tableView, 0, "button_all_get_1", 0));
        EXPECT_FALSE(dialog->isActive());
        EXPECT_TRUE(runUntil([dialog] { return dialog->isActive(); }, 300));
        http->setAnswerHook(nullptr);
        EXPECT_EQ(me().getCoin(), coins);
        EXPECT_EQ(me().findAreaMissionProgress(1)->isReceivedReward, 0);
        EXPECT_TRUE(dialog->getRows().receivedNowIds.empty());
        EXPECT_EQ(findIn<RewardGetDialog>(window), nullptr);
        EXPECT_EQ(updates, 0);
        dialog->removeFromParent();
    }
    void receiveOne()
    {
        me().setAreaMissionProgress(1, 3, 0, 0);
        addMission(9, 1, 9100, 5, 511, 10);
        const int coins = me().getCoin();
        AreaMissionDialog* dialog = open(1);
        ASSERT_NE(dialog, nullptr);
        ASSERT_EQ(rowIds(*dialog).front(), 1);

        // A row touched outside its get button does nothing.
        ASSERT_TRUE(tapRowPart(dialog->tableView, 0, "ui_systemfont_1", 0));
        EXPECT_TRUE(dialog->isActive());
        EXPECT_EQ(HttpInfo::getInstance()->getFrontRequest(), nullptr);

        ASSERT_TRUE(tapRowPart(dialog->tableView, 0, "button_all_get_1", 0));
        EXPECT_FALSE(dialog->isActive());
        EXPECT_EQ(queuedIds("areaMissionIdList"), (std::vector<int> { 1 }));
        // Inactive: a second touch sends nothing more.
        ASSERT_TRUE(tapRowPart(dialog->tableView, 0, "button_all_get_1", 0));

        auto* reward = openedOver<RewardGetDialog>(dialog);
        ASSERT_NE(reward, nullptr);
        EXPECT_EQ(reward->commodityId, 511);
        EXPECT_EQ(reward->amount, 300);
        EXPECT_EQ(me().getCoin(), coins + 300);
        EXPECT_EQ(me().findAreaMissionProgress(1)->isReceivedReward, 1);
        EXPECT_EQ(me().findAreaMissionProgress(9)->currentCount, 1);
        EXPECT_EQ(dialog->getRows().receivedNowIds, (std::vector<int> { 1 }));
        EXPECT_EQ(updates, 1);
        // Received now: it stays in the top group.
        EXPECT_EQ(rowIds(*dialog).front(), 1);
        EXPECT_EQ(dialog->getDataSource()->stateOf(*dialog->getRows().missions.front()), State::ReceivedNow);
        EXPECT_FALSE(dialog->isActive());

        reward->close(RESULT_OK);
        EXPECT_TRUE(runUntil([dialog] { return dialog->isActive(); }, 300));

        // Opened again, the same mission is done and sorts to the bottom.
        dialog->close(RESULT_CANCEL);
        ASSERT_TRUE(runUntil([this] { return findIn<AreaMissionDialog>(window) == nullptr; }, 300));
        AreaMissionDialog* again = open(1);
        ASSERT_NE(again, nullptr);
        EXPECT_EQ(rowIds(*again).back(), 1);
        EXPECT_EQ(rowStates(*again).back(), State::Received);
    }
    void receiveAll()
    {
        updates = 0;
        me().setAreaMissionProgress(9, 0, 0, 0);
        // Two steps of one series claimable: only the first is a row, both are received.
        addMission(7, 1, 400, 2, 511, 50);
        addMission(8, 1, 400, 4, 511, 70);
        addMission(9, 1, 9100, 5, 512, 1);
        me().setAreaMissionProgress(1, 3, 0, 0);
        me().setAreaMissionProgress(3, 10, 0, 0);
        me().setAreaMissionProgress(7, 4, 0, 0);
        me().setAreaMissionProgress(8, 4, 0, 0);
        const int coins = me().getCoin();
        AreaMissionDialog* dialog = open(1);
        ASSERT_NE(dialog, nullptr);
        const std::vector<int> shownIds = rowIds(*dialog);
        EXPECT_EQ(std::count(shownIds.begin(), shownIds.end(), 8), 0);

        dialog->reqGetAllReward();
        EXPECT_EQ(queuedIds("areaMissionIdList"), (std::vector<int> { 1, 7, 8 }));
        auto* list = openedOver<RewardGetListDialog>(dialog);
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list->getRewards(), (std::vector<RewardValue> { { 511, 0, 420 } }));
        EXPECT_EQ(me().getCoin(), coins + 420);
        EXPECT_EQ(me().findAreaMissionProgress(9)->currentCount, 3);
        EXPECT_EQ(dialog->getRows().receivedNowIds, (std::vector<int> { 1, 7, 8 }));
        EXPECT_EQ(updates, 1);
    }
};

TEST_F(AreaMissionDialogTest, RowsSortInThreeGroupsWithTheirStates)
{
    // The sample area 1: missions 1 (3 clears), 2 (3 three-star clears), 3 (200 pops).
    me().setAreaMissionProgress(1, 1, 0, 0);
    me().setAreaMissionProgress(2, 3, 1, 0);
    me().setAreaMissionProgress(3, 250, 0, 0);
    AreaMissionDialog* dialog = open(1);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(rowIds(*dialog), (std::vector<int> { 3, 1, 2 }));
    EXPECT_EQ(rowStates(*dialog), (std::vector<State> { State::Claimable, State::NotAchieved, State::Received }));
    settle();
    // The claimable row shows its get button; the count shown never passes the target.
    anim::Player* first = dialog->getCellPlayer(0);
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(shown(first, "button_all_get_1"));
    EXPECT_FALSE(shown(first, "ui_mission_img_done"));
    anim::Player* last = dialog->getCellPlayer(2);
    ASSERT_NE(last, nullptr);
    EXPECT_FALSE(shown(last, "button_all_get_1"));
    EXPECT_TRUE(shown(last, "ui_badge_clear"));
    EXPECT_TRUE(featureroad::drawsWord(last->getPart("ui_badge_clear"))) << "the received row's badge has a word";
    EXPECT_TRUE(shown(last, "ui_mission_img_done"));
}

// A met mission's Receive button stands clear of its words, a title of one line and one broken
// into two by the row's text box: the Japanese area titles ("ステージを3回クリアしよう") ran under
// the button, the line breaks left room for the row's mark only.
TEST_F(AreaMissionDialogTest, TheReceiveButtonStandsClearOfTheMissionsWords)
{
    if (!hasContent())
        GTEST_SKIP() << "no built content";
    for (const char* text : { "Clear stages 3 times", "Clear three stages with all three flags raised" }) {
        SCOPED_TRACE(text);
        auto* row = new AreaMissionMast();
        row->setData(1, text, 101, 1, 0, 0, 3, 511, 300);
        missions().areaMissionMastMap.replace(row);
        me().setAreaMissionProgress(1, 3, 0, 0);
        me().setAreaMissionProgress(2, 0, 0, 0);
        me().setAreaMissionProgress(3, 0, 0, 0);
        AreaMissionDialog* dialog = open(1);
        ASSERT_NE(dialog, nullptr);
        settle();
        ASSERT_EQ(rowStates(*dialog).front(), State::Claimable);
        anim::Player* cell = dialog->getCellPlayer(0);
        ASSERT_NE(cell, nullptr);
        anim::Player* get = cell->getPartPlayer("button_all_get_1");
        anim::CustomSprite* face = get != nullptr ? get->getPart("normal") : nullptr;
        ASSERT_TRUE(face != nullptr && walk::isShown(face)) << "the Receive button's face";
        const engine::Rect button = walk::drawnBox(face);
        int words = 0;
        for (const char* line : { "ui_systemfont_1", "ui_systemfont_2", "ui_systemfont_3" })
            for (engine::Node* child : cell->getPart(line)->getChildren())
                if (auto* label = dynamic_cast<engine::Label*>(child);
                    label != nullptr && walk::isShown(label) && !label->getString().empty()) {
                    ++words;
                    EXPECT_FALSE(walk::drawnBox(label).intersectsRect(button))
                        << "\"" << label->getString() << "\" under the Receive button";
                }
        EXPECT_GE(words, 2) << "the title and the count";
        dialog->close(RESULT_CANCEL);
        settle();
    }
}

// One walk per process: the app's second boot in a process is not steady yet. The map's button
// opens the list by touch, then one reward and every reward are received through the server.
TEST_F(AreaMissionRewardTest, TheMapsButtonOpensTheListAndRewardsComeThroughTheServer)
{
    if (!hasContent())
        GTEST_SKIP() << "no built content";
    // The map alone takes the touches; the window comes back for the rest.
    engine::Node* scene = window->getParent();
    window->removeFromParent();
    shot("map");
    ASSERT_TRUE(tapPart("button_mission_dummy"));
    AreaMissionDialog* fromMap = nullptr;
    ASSERT_TRUE(runUntil([&] { return (fromMap = find<AreaMissionDialog>()) != nullptr && fromMap->isActive(); }));
    EXPECT_EQ(fromMap->getAreaId(), 1);
    shot("area_list");
    ASSERT_TRUE(tapPart("button_common_close2_1"));
    ASSERT_TRUE(runUntil([&] { return find<AreaMissionDialog>() == nullptr; }));
    shot("back");
    scene->addChild(window, 100);

    failedRequest();
    if (HasFatalFailure())
        return;
    receiveOne();
    if (HasFatalFailure())
        return;
    for (BaseDialog* open = findIn<BaseDialog>(window); open != nullptr; open = findIn<BaseDialog>(window))
        open->removeFromParent();
    receiveAll();
}

// The list is built before its rows: it still hangs from its anchor down over the page, the first
// row at the top, nothing above the page.
TEST_F(AreaMissionDialogTest, TheRowsHangOnThePageBelowTheHeader)
{
    AreaMissionDialog* dialog = open(1);
    ASSERT_NE(dialog, nullptr);
    settle();
    ListLayer* list = dialog->tableView;
    ASSERT_NE(list, nullptr);
    const float anchorY = list->getParent()->convertToWorldSpace(engine::Vec2::ZERO).y;
    const float viewHeight = list->getViewSize().height;
    EXPECT_FLOAT_EQ(list->convertToWorldSpace(engine::Vec2::ZERO).y, anchorY - viewHeight);
    anim::Player* first = dialog->getCellPlayer(0);
    ASSERT_NE(first, nullptr);
    // The row's panel is centred in the first cell, under the anchor.
    anim::CustomSprite* panel = first->getPart("base");
    ASSERT_NE(panel, nullptr);
    const float panelY = panel->getParent()->convertToWorldSpace(panel->getPosition()).y;
    EXPECT_FLOAT_EQ(panelY, anchorY - missionrow::kRowHeight / 2);
}

// What the list shows reads at the default window: the area's number has its word on its left on
// its line, and each row's Receive word is drawn at a size a person reads (it was squeezed into a
// button a third of the gift box's).
TEST_F(AreaMissionDialogTest, TheAreaNumberIsNamedAndTheReceiveWordsReadWhole)
{
    if (!hasContent())
        GTEST_SKIP() << "no built content";
    for (int id : { 1, 2, 3 })
        me().setAreaMissionProgress(id, 500, 0, 0);
    AreaMissionDialog* dialog = open(1);
    ASSERT_NE(dialog, nullptr);
    settle();
    anim::Player* page = dialog->player->getPartPlayer("dlg_mission_map_dlg_map_1");
    ASSERT_NE(page, nullptr);
    anim::CustomSprite* word = page->getPart("ui_txt_mission_area");
    ASSERT_TRUE(word != nullptr && walk::isShown(word));
    NumberSpriteCell* number = walk::counterUnder(page->getPart("num"));
    EXPECT_EQ(walk::drawnDigits(number), "1");
    const engine::Rect wordBox = walk::drawnBox(word);
    const engine::Rect digits = walk::digitsBox(number);
    EXPECT_LE(wordBox.getMaxX(), digits.getMinX() + 2) << "the word left of the number";
    EXPECT_LE(digits.getMinX() - wordBox.getMaxX(), 60.0f) << "the word beside the number";
    EXPECT_TRUE(digits.getMidY() > wordBox.getMinY() && digits.getMidY() < wordBox.getMaxY()) << "on its line";

    for (int i = 0; i < 3; ++i) {
        anim::Player* row = dialog->getCellPlayer(i);
        ASSERT_NE(row, nullptr);
        anim::CustomSprite* button = row->getPart("button_all_get_1");
        ASSERT_TRUE(button != nullptr && walk::isShown(button)) << "row " << i;
        anim::CustomSprite* label = walk::findPart(row->getPartPlayer("button_all_get_1"), "word_label");
        ASSERT_NE(label, nullptr) << "row " << i;
        const engine::Rect box = walk::drawnBox(label);
        EXPECT_GE(box.size.height, 20.0f) << "row " << i << ": the word's height";
        EXPECT_GE(box.size.width, 2.0f * box.size.height) << "row " << i << ": the word squeezed";
    }
}

TEST_F(AreaMissionDialogTest, AnAllReceivedAreaShowsTheCompleteRowAndReceivesNothing)
{
    for (int id : { 1, 2, 3 })
        me().setAreaMissionProgress(id, 500, 1, 0);
    AreaMissionDialog* dialog = open(1);
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->getRows().isAllCleared);
    EXPECT_EQ(rowIds(*dialog), (std::vector<int> { 0, 1, 2, 3 }));
    if (hasContent()) {
        // The complete row says in words that the area is done, not a mark alone.
        settle();
        anim::Player* complete = dialog->getCellPlayer(0);
        ASSERT_NE(complete, nullptr);
        anim::CustomSprite* words = complete->getPart("ui_txt_mission_complete");
        EXPECT_TRUE(featureroad::drawsWord(words)) << "the complete row's words";
        if (words != nullptr) {
            EXPECT_GE(walk::drawnBox(words).size.height, featureroad::kLeastLetterHeight);
        }
    }

    // Neither the complete row nor the get-all button reaches a request.
    dialog->touchRowButton(0, "button_all_get_1");
    dialog->reqGetAllReward();
    // A row beyond the list is no fault.
    dialog->touchRowButton(9, "button_all_get_1");
    EXPECT_EQ(HttpInfo::getInstance()->getFrontRequest(), nullptr);
    EXPECT_TRUE(dialog->isActive());
    EXPECT_EQ(dialog->getDataSource()->tableCellAtIndex(dialog->tableView, 9) != nullptr, true);
}

TEST_F(AreaMissionDialogTest, PagesFollowTheOpenAreas)
{
    openMaps(3);
    struct Case {
        int maps;
        int areaId;
        int page;
        bool forward;
        bool back;
    };
    const Case cases[] = {
        { 1, 1, 1, false, false },
        { 3, 1, 1, true, false },
        { 3, 2, 2, true, true },
        { 3, 3, 3, false, true },
        // An area that is not open: one page past the last, only return shown.
        { 3, 7, 4, false, true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.areaId);
        me().setLastUnlockedNormalMapId(c.maps);
        AreaMissionDialog* dialog = open(c.areaId);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->getPage(), c.page);
        EXPECT_EQ(shown(dialog->player, "button_common_forward_1"), c.forward);
        EXPECT_EQ(shown(dialog->player, "button_common_return_1"), c.back);
        dialog->removeFromParent();
    }

    // Return from the page past the last goes to the last open area; a wrong page changes nothing.
    AreaMissionDialog* dialog = open(7);
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(tapPart("button_common_return_1"));
    EXPECT_EQ(dialog->getPage(), 3);
    EXPECT_EQ(dialog->getAreaId(), 3);
    ASSERT_TRUE(runUntil([dialog] { return dialog->player->isVisible(); }, 120));
}

TEST(AreaMissionHeader, NumberAndPlaceOfTheAreaShown)
{
    EXPECT_EQ(AreaMissionDialog::headerNumber(12, 0), 12);
    EXPECT_EQ(AreaMissionDialog::headerNumber(100003, 3), 3);
    const std::pair<int, float> places[]
        = { { -5, -48 }, { 0, -48 }, { 1, -48 }, { 9, -48 }, { 10, -24 }, { 99, -24 }, { 100, 0 } };
    for (auto [number, x] : places)
        EXPECT_EQ(AreaMissionDialog::headerNumberX(number), x) << number;
}

TEST_F(AreaMissionDialogTest, AnAnswerAfterTheListClosedChangesNothingOnIt)
{
    me().setAreaMissionProgress(1, 3, 0, 0);
    AreaMissionDialog* dialog = open(1);
    ASSERT_NE(dialog, nullptr);
    // A second list of another area keeps its own rows.
    addMission(40, 2, 100, 1, 511, 5);
    AreaMissionDialog* other = AreaMissionDialog::create(2, 0);
    ASSERT_NE(other, nullptr);
    other->retain();
    dialog->touchRowButton(0, "button_all_get_1");
    dialog->removeFromParent();
    settle(30);
    EXPECT_EQ(findIn<RewardGetDialog>(window), nullptr);
    EXPECT_EQ(updates, 0);
    EXPECT_EQ(rowIds(*other), (std::vector<int> { 40 }));
    other->release();
}

TEST_F(AreaMissionDialogTest, TheDirectoryOpensTheListForTheMapsArea)
{
    engine::ValueMap args;
    args["eventId"] = engine::Value("1");
    BaseDialog* made = createFeatureDialog("AreaMissionDialog", args);
    auto* dialog = dynamic_cast<AreaMissionDialog*>(made);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->getAreaId(), 1);
    EXPECT_EQ(dialog->getMapType(), 0);
}

} // namespace
