// The beginner missions: rows per series, the shown step, page numbers and jumps, the rewards
// received through the API client and the completion message that closes the list.
#include "game/features/missions/BeginnerMissionDialog.h"
#include "engine/director/CCDirector.h"
#include "engine/director/CCEventDispatcher.h"
#include "game/api/BeginnerMissionInfo.h"
#include "game/api/HttpData.h"
#include "game/api/HttpInfo.h"
#include "game/master/BeginnerMissionMast.h"
#include "game/master/BeginnerMissionRewardMast.h"
#include "game/server/ServerRequest.h"
#include "game/ui/CommonDialog.h"
#include "game/ui/FeatureDirectory.h"
#include "game/ui/GiftDialogs.h"
#include "game/ui/RewardDialogs.h"
#include "tests/game/features/missions/MissionsFixture.h"

#include <functional>
#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <climits>

namespace {

// The entries below keep the address of the row returned here, so callers hold it in a named local
// that outlives the entries and the groups built from them.
BeginnerMissionMast beginnerRow(int id, int type, int count)
{
    BeginnerMissionMast row;
    row.setData(id, "Challenge " + std::to_string(id), "", type, count);
    return row;
}

TEST(BeginnerMissionRowsTest, ReceivableMissionsStandAloneTheRestShareARow)
{
    const BeginnerMissionMast a = beginnerRow(1, 100, 10);
    const BeginnerMissionMast b = beginnerRow(2, 100, 30);
    const BeginnerMissionMast c = beginnerRow(3, 100, 50);
    const BeginnerMissionMast d = beginnerRow(4, 50, 1);
    // Each entry pairs a row with its progress: mission id, count reached, received flag. With 30
    // reached, the target of 10 is met and already received, 30 is met and still to receive, and
    // 50 is not met. Mission 4 is complete at 1 of 1 and received.
    std::vector<BeginnerMissionEntry> entries = {
        { &a, { 1, 30, 1, 0 } },
        { &b, { 2, 30, 0, 0 } },
        { &c, { 3, 30, 0, 0 } },
        { &d, { 4, 1, 1, 0 } },
    };
    // The input lists type 100 before type 50, so the expected order also proves the sort by type.
    // The result is {4}, {2}, {1, 3}.
    const std::vector<BeginnerMissionGroup> groups = beginnermission::buildGroups(entries);
    ASSERT_EQ(groups.size(), 3u);
    // Type 50 first; its one mission is done, so the row shows it, the last.
    EXPECT_EQ(beginnermission::shownEntry(groups[0]).progress.missionId, 4);
    // The receivable second step alone, first of its type.
    ASSERT_EQ(groups[1].size(), 1u);
    EXPECT_EQ(groups[1][0].progress.missionId, 2);
    // The received first and the unachieved third share a row showing the third.
    ASSERT_EQ(groups[2].size(), 2u);
    EXPECT_EQ(beginnermission::shownEntry(groups[2]).progress.missionId, 3);
}

TEST(BeginnerMissionRowsTest, TutorialPagesAndJumps)
{
    // Only a text that is a number from first to last character counts. A leading space, a
    // trailing letter or a value too large for an int gives 0, while a negative number passes
    // through unchanged.
    const std::pair<const char*, int> pages[]
        = { { "3", 3 }, { "", 0 }, { "x", 0 }, { "3a", 0 }, { " 3", 0 }, { "99999999999", 0 }, { "-2", -2 } };
    for (auto [text, page] : pages)
        EXPECT_EQ(beginnermission::tutorialPage(text), page) << text;

    struct Jump {
        int type;
        const char* event;
        bool closes;
    };
    const Jump jumps[] = { { 100, "event_OpenStageInfo", true }, { 9402, "event_OpenStageInfo", true },
        { 9406, "event_CloseMapAndOpenBook", false }, { 1202, "event_CloseMapAndOpenGacha", false },
        { 9407, "event_OpenFriendSearch", true }, { 5, nullptr, false } };
    for (const Jump& j : jumps) {
        // Starts as the opposite of the expected value, so a jumpEvent that leaves the flag
        // unwritten fails the case. This holds for type 5 too, which has no event but must still
        // set false.
        bool closes = !j.closes;
        const char* event = beginnermission::jumpEvent(j.type, closes);
        // Compared as strings, since comparing two char pointers would compare addresses. A null
        // event is turned into an empty string first because std::string cannot be built from
        // null.
        EXPECT_EQ(event == nullptr ? std::string() : std::string(event), j.event == nullptr ? "" : j.event) << j.type;
        EXPECT_EQ(closes, j.closes) << j.type;
    }
}

class BeginnerMissionDialogTest : public missionstest::MissionsOverTitleTest {
protected:
    // The info is a singleton shared by the whole process, so rows or progress left in it would
    // add groups and upset the counts and cell positions the tests rely on.
    void prepare() override
    {
        info().clearMasterData();
        info().clearProgress();
    }
    BeginnerMissionInfo& info() { return *BeginnerMissionInfo::getInstance(); }
    // A mission is receivable when done reaches count and received is 0. Every reward row carries
    // the mission's id, which ties it to the mission. The rows are handed to the info's maps as
    // raw pointers and not deleted here.
    void addMission(int id, int type, int count, int done, int received, std::vector<std::pair<int, int>> rewards)
    {
        auto* row = new BeginnerMissionMast();
        row->setData(id, "Challenge " + std::to_string(id), "2", type, count);
        info().beginnerMissionMastMap.add(row);
        for (auto [commodity, amount] : rewards) {
            auto* reward = new BeginnerMissionRewardMast();
            reward->setData(id, commodity, 0, amount);
            info().beginnerMissionRewardMastMap.add(reward);
        }
        info().setProgress({ id, done, received, 0 });
    }
    // Made by name through the feature directory, as the app would do it. Returns null when the
    // directory gives another type or the dialog does not settle, so callers check it before use.
    BeginnerMissionDialog* open()
    {
        auto* dialog = dynamic_cast<BeginnerMissionDialog*>(createFeatureDialog("BeginnerMissionDialog"));
        if (dialog == nullptr || !openAndSettle(dialog))
            return nullptr;
        return dialog;
    }
};

TEST_F(BeginnerMissionDialogTest, RowsShowUpToThreeRewardsAndGetAllSkipsCharacters)
{
    // Four rewards, one more than a row shows.
    addMission(1, 100, 1, 1, 0, { { 511, 10 }, { 512, 1 }, { 631, 2 }, { 503, 4 } });
    addMission(2, 200, 1, 1, 0, { { 801, 1 } });
    // At 0 of 5 this one is not receivable, and its single reward leaves the second gift place
    // hidden.
    addMission(3, 300, 5, 0, 0, { { 511, 10 } });
    BeginnerMissionDialog* dialog = open();
    ASSERT_NE(dialog, nullptr);
    // Three different types give three groups in type order, so cell 0 is mission 1 and cell 2 is
    // mission 3.
    ASSERT_EQ(dialog->getGroups().size(), 3u);
    settle();
    anim::Player* first = dialog->getCellPlayer(0);
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(shown(first, "ui_gift_3"));
    EXPECT_TRUE(shown(first, "button_all_get_1"));
    EXPECT_TRUE(shown(first, "button_quro_challenge_tuto_1"));
    anim::Player* last = dialog->getCellPlayer(2);
    ASSERT_NE(last, nullptr);
    EXPECT_FALSE(shown(last, "ui_gift_2"));
    EXPECT_TRUE(shown(last, "ui_qurochallenge_img_none"));
    EXPECT_FALSE(shown(last, "button_all_get_1"));

    // The tutorial page opens over the list; closed without agreeing, it jumps nowhere and the list
    // takes touches again.
    ASSERT_TRUE(tapRowPart(dialog->tableView, 0, "button_quro_challenge_tuto_1", 0)) << "button_quro_challenge_tuto_1";
    EXPECT_FALSE(dialog->isActive());
    BaseDialog* page = nullptr;
    // Walks the whole running scene, not just the window, and skips the list itself, which is a
    // BaseDialog too. It is a std::function because a lambda cannot call itself by name. When
    // several dialogs match, the last one visited is kept.
    std::function<void(engine::Node*)> look = [&](engine::Node* node) {
        if (auto* other = dynamic_cast<BaseDialog*>(node); other != nullptr && other != dialog)
            page = other;
        for (engine::Node* child : node->getChildren())
            look(child);
    };
    look(engine::Director::getInstance()->getRunningScene());
    ASSERT_NE(page, nullptr) << "the tutorial page";
    page->close(RESULT_CANCEL);
    EXPECT_TRUE(runUntil([dialog] { return dialog->isActive(); }, 300));

    // Get-all takes mission 1 only (mission 2 gives a character); it asks first.
    dialog->getReward(0);
    // One mission can still be taken, so the question must come up and not the failure dialog.
    EXPECT_EQ(findIn<GiftFailGetAllDialog>(window), nullptr);
    auto* ask = findIn<GiftAskGetAllDialog>(window);
    ASSERT_NE(ask, nullptr);
    ask->close(RESULT_CANCEL);
    EXPECT_TRUE(runUntil([dialog] { return dialog->isActive(); }, 300));
    // Cancelling the question must leave the client's queue empty.
    EXPECT_EQ(HttpInfo::getInstance()->getFrontRequest(), nullptr);
}

// The title's player gets no progress back: the last mission is received, the completion message
// opens with the reward over it, and closing the message closes the list.
TEST_F(BeginnerMissionDialogTest, TheLastRewardEndsInTheCompletionMessage)
{
    addMission(1, 100, 1, 1, 0, { { 511, 25 } });
    HttpInfo* http = HttpInfo::getInstance();
    // Rewrites the body of the server's answer before the client reads it, and stays in place
    // until it is cleared below.
    http->setAnswerHook([](const std::string&, std::string&, ServerResponse& response) {
        rapidjson::Document answer;
        answer.Parse(response.data.c_str());
        // Removing or adding members is only valid on a JSON object, so any other body goes
        // through unchanged.
        if (!answer.IsObject())
            return;
        // AddMember does not replace an existing key but would add a second one, hence the removal
        // first. RemoveMember simply returns false when the key is absent.
        answer.RemoveMember("systemResultCode");
        answer.AddMember("systemResultCode", 0, answer.GetAllocator());
        rapidjson::Value empty(rapidjson::kArrayType);
        answer.RemoveMember("beginnerMissionProgress");
        // AddMember moves the value, so the empty array now belongs to the document. With no
        // progress in the answer the list ends up without groups, as checked below.
        answer.AddMember("beginnerMissionProgress", empty, answer.GetAllocator());
        rapidjson::StringBuffer text;
        rapidjson::Writer<rapidjson::StringBuffer> writer(text);
        answer.Accept(writer);
        response.data = text.GetString();
    });
    const int coins = me().getCoin();
    BeginnerMissionDialog* dialog = open();
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(tapRowPart(dialog->tableView, 0, "button_all_get_1", 0)) << "button_all_get_1";
    EXPECT_FALSE(dialog->isActive());
    // Read straight after the touch, while the request is still queued and before any frames run
    // to bring the answer.
    const HttpData* request = http->getFrontRequest();
    ASSERT_NE(request, nullptr);
    ASSERT_TRUE(request->getRequest().HasMember("missionIdList"));
    EXPECT_EQ(request->getRequest()["missionIdList"][0].GetInt(), 1);

    RewardGetDialog* reward = nullptr;
    ASSERT_TRUE(runUntil([&] { return (reward = findIn<RewardGetDialog>(window)) != nullptr; }, 600));
    EXPECT_EQ(reward->commodityId, 511);
    EXPECT_EQ(reward->amount, 25);
    EXPECT_EQ(me().getCoin(), coins + 25);
    EXPECT_EQ(dialog->getRewardList(), (std::vector<RewardValue> { { 511, 0, 25 } }));
    EXPECT_TRUE(dialog->getGroups().empty());
    // The message is already there when the reward dialog is found, so it needs no wait of its
    // own.
    CommonDialog* completed = findIn<CommonDialog>(window);
    ASSERT_NE(completed, nullptr);
    // The client is a singleton, so a hook left set would go on changing the answers of later
    // tests.
    http->setAnswerHook(nullptr);

    reward->close(RESULT_OK);
    settle(20);
    completed->close(RESULT_OK);
    // Looks the list up by type instead of asking the dialog pointer, which may be dangling once
    // the list has closed.
    EXPECT_TRUE(runUntil([this] { return findIn<BeginnerMissionDialog>(window) == nullptr; }, 600));
}

} // namespace
