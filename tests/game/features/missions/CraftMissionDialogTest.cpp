// The craft event's point lists: rows by kind in their order and states, the complete row, the
// shortfall text, get-all's choice over both lists, and the answers: the event-ended codes change
// nothing, a success records the rewards; without a server handler the list is never left
// waiting.
#include "game/api/EventInfo.h"
#include "game/features/missions/CraftMissionDialog.h"
#include "game/master/EventRewardMast.h"
#include "game/ui/FeatureDirectory.h"
#include "game/ui/FixedDialogs.h"
#include "game/ui/GiftDialogs.h"
#include "game/ui/ListLayer.h"
#include "game/ui/RewardDialogs.h"
#include "game/ui/UiRoles.h"
#include "tests/game/features/missions/MissionsFixture.h"
#include "tests/support/features/FillCheck.h"

namespace {

using State = MissionRowState;

class CraftMissionDialogTest : public missionstest::MissionsOverTitleTest {
protected:
    void prepare() override
    {
        const long long now = uirole::serverClock().getServerTime();
        events().addEventData(std::make_unique<EventData>("ev_craft", 1, 18, now - 3600000, now + 3600000));
        auto kind20 = std::make_unique<EventData>("ev_craft", 2, 20, now - 3600000, now + 3600000);
        kind20->setPoint(100);
        events().addEventData(std::move(kind20));
        auto kind19 = std::make_unique<EventData>("ev_craft", 3, 19, now - 3600000, now + 3600000);
        kind19->setPoint(50);
        events().addEventData(std::move(kind19));
        addReward(2, 1, 80, 511, 10);
        addReward(2, 2, 130, 511, 20);
        addReward(2, 3, 90, 1501, 1, 4);
        addReward(3, 1, 40, 512, 3);
    }
    EventInfo& events() { return *state().getEventInfo(); }
    void addReward(int subId, int index, int needPoint, int commodityId, int amount, int paramId = 0)
    {
        auto* row = new EventRewardMast();
        row->setData("ev_craft", subId, 1, index, "Craft " + std::to_string(index), needPoint, commodityId, paramId, amount);
        events().eventRewardMastMap.add(row);
    }
    // The lists read as drawn, with their picture: nothing over anything else, every word whole and
    // set off its ground, the rows' buttons inside their plates' rims.
    void expectReads(const std::string& screen, engine::Node* dialog)
    {
        shot(screen);
        const fillcheck::Reading reading = fillcheck::read(dialog);
        for (const std::string& fault : fillcheck::faultsOfListDialog(reading, screen, frame()))
            ADD_FAILURE() << fault;
    }
    static std::vector<int> indexes(const std::vector<std::optional<EventRewardData>>& list)
    {
        std::vector<int> out;
        for (const auto& row : list)
            out.push_back(row ? row->index : 0);
        return out;
    }
};

TEST_F(CraftMissionDialogTest, ListsByKindAndTheEventEndedAnswers)
{
    int code = 10902;
    scriptResultCode(&code);
    auto* dialog = dynamic_cast<CraftMissionDialog*>(createFeatureDialog("CraftMissionDialog"));
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(openAndSettle(dialog));
    EXPECT_EQ(dialog->getEventId(), "ev_craft");
    ASSERT_NE(dialog->getTable(0), nullptr);
    ASSERT_NE(dialog->getTable(1), nullptr);
    // Kind 20 in list 0: claimable (80, 90), then not reached (130).
    EXPECT_EQ(indexes(dialog->getRows().lists[0]), (std::vector<int> { 1, 3, 2 }));
    EXPECT_EQ(indexes(dialog->getRows().lists[1]), (std::vector<int> { 1 }));

    // The event has ended: its dialog, nothing recorded.
    dialog->touchRow(0, 0, "button_all_get_1");
    EXPECT_NE(frontBody().find("\"targetList\":[{\"eventSubId\":2,\"rewardBoxId\":1,\"index\":1}]"), std::string::npos)
        << frontBody();
    ASSERT_NE(openedOver<EventEndDialog>(), nullptr);
    EXPECT_FALSE(events().isRewardAlreadyGot("ev_craft", 2, 1, 1));
    findIn<EventEndDialog>(window)->close(RESULT_OK);
    ASSERT_TRUE(runUntil([dialog] { return dialog->isActive(); }, 300));

    // 12019 is the API client's own to handle for this request: nothing recorded here.
    code = 12019;
    dialog->touchRow(0, 0, "button_all_get_1");
    settle(60);
    EXPECT_FALSE(events().isRewardAlreadyGot("ev_craft", 2, 1, 1));
    EXPECT_EQ(findIn<CraftRewardGetToGiftboxDialog>(window), nullptr);
}

TEST_F(CraftMissionDialogTest, GetAllTakesCountablesOfBothListsAndTheCompleteRowLeads)
{
    int code = 0;
    scriptResultCode(&code);
    // The host window stands at the screen's left edge; a game window's dialogs open at its centre.
    window->setPositionX(window->getPositionX() + director->getVisibleSize().width / 2);
    auto* dialog = CraftMissionDialog::create();
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(openAndSettle(dialog));
    expectReads("craft missions met", dialog);
    dialog->reqGetAllReward();
    auto* ask = openedOver<GiftAskGetAllDialog>();
    ASSERT_NE(ask, nullptr);
    ask->close(RESULT_OK);
    ASSERT_NE(openedOver<CraftRewardGetListToGiftboxDialog>(), nullptr);
    // Kind 20 first; the medal (1501) only from its own row.
    EXPECT_EQ(dialog->getRewardList(), (std::vector<RewardValue> { { 511, 0, 10 }, { 512, 0, 3 } }));
    EXPECT_FALSE(events().isRewardAlreadyGot("ev_craft", 2, 1, 3));
    ASSERT_TRUE(dialog->getRows().isAllReceived[1]);
    EXPECT_EQ(indexes(dialog->getRows().lists[1]), (std::vector<int> { 0, 1 })) << "the complete row leads";
    // The complete row has no get action.
    findIn<CraftRewardGetListToGiftboxDialog>(window)->close(RESULT_OK);
    ASSERT_TRUE(runUntil([dialog] { return dialog->isActive(); }, 300));
    settle(30);
    expectReads("craft missions received", dialog);
    dialog->touchRow(1, 0, "button_all_get_1");
    EXPECT_EQ(HttpInfo::getInstance()->getFrontRequest(), nullptr);
}

// No server handler: the API client's own error handling takes the answer; the list is not left
// waiting for it.
TEST_F(CraftMissionDialogTest, WithoutAHandlerTheListIsNeverLeftWaiting)
{
    auto* dialog = CraftMissionDialog::create();
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(openAndSettle(dialog));
    dialog->touchRow(0, 0, "button_all_get_1");
    EXPECT_FALSE(dialog->isActive());
    settle(60);
    EXPECT_FALSE(events().isRewardAlreadyGot("ev_craft", 2, 1, 1));
    EXPECT_EQ(HttpInfo::getInstance()->getFrontRequest(), nullptr) << "the request went and was answered";
}

} // namespace
