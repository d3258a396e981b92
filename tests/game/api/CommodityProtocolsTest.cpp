// The commodity protocols: bodies per play mode and guard, and the buy, use and continue-bonus
// answers read into the client state from fixtures written from the answer formats.
#include "tests/game/api/ApiClientFixture.h"
#include "tests/game/api/ApiTestSupport.h"

#include "engine/core/CCEvent.h"
#include "engine/core/CCEventListener.h"
#include "engine/director/CCDirector.h"
#include "engine/director/CCEventDispatcher.h"
#include "game/api/EventInfo.h"
#include "game/api/GameData.h"
#include "game/api/PlayerData.h"

#include <ostream>

namespace {

using apiclient::ApiClientTest;
using apiclient::readTestData;

// Records the custom events posted while it lives.
class PostedEvents {
public:
    // The enabled state is read in the initialiser list, before the body changes it, so that the
    // destructor can put it back. Each name gets its own listener, but all of them append to one
    // vector, which therefore shows the order across different events as well as how often each
    // was posted.
    explicit PostedEvents(std::vector<std::string> names)
        : _names(std::move(names))
        , _wasEnabled(dispatcher()->isEnabled())
    {
        // These tests set no view, so the dispatcher has to be switched on by hand for the
        // listeners to be called.
        dispatcher()->setEnabled(true);
        for (const std::string& name : _names)
            dispatcher()->addCustomEventListener(name, [this, name](engine::EventCustom*) { posted.push_back(name); });
    }
    ~PostedEvents()
    {
        // Removal goes by name, so it also takes away listeners that others registered under the
        // same name; two recorders of one event should not overlap. It must happen before this
        // object is gone, because the listeners write to it through `this`.
        for (const std::string& name : _names)
            dispatcher()->removeCustomEventListeners(name);
        dispatcher()->setEnabled(_wasEnabled);
    }
    // The listeners hold this object's address, so a copy would share their removal without
    // receiving any events. Deleting the copy operations also leaves the class without a move.
    PostedEvents(const PostedEvents&) = delete;
    PostedEvents& operator=(const PostedEvents&) = delete;

    // One entry for each event received, in dispatch order and with repeats kept.
    std::vector<std::string> posted;

private:
    // Static, so the initialiser list can call it before the members exist.
    static engine::EventDispatcher* dispatcher() { return engine::Director::getInstance()->getEventDispatcher(); }
    std::vector<std::string> _names;
    bool _wasEnabled;
};

// Selects the request method to call. The switch in the test is needed because the signatures
// differ: the coin request takes only a rate, and the bonus request takes a status instead of a
// flag.
enum class Builder {
    Buy,
    Use,
    EventBuy,
    EventUse,
    FestBuy,
    FestUse,
    DojoBuy,
    DojoUse,
    CraftBuy,
    CraftUse,
    Coin,
    Bonus
};

// builder, play mode, trial, play sequence, held event (type, id), commodity id,
// expected protocol (0: refused with a null callback), expected members before the envelope
struct CommodityBodyCase {
    // Also used as the googletest parameter name, so it must be unique in the table and made of
    // letters, digits or underscores.
    const char* name;
    Builder builder;
    int32_t mode;
    bool trial;
    // With -1 there is no play in progress; the buy body then carries -1 for the stage as well.
    int64_t seq;
    // 0 adds no event; any other type puts an event with the id "HELD" into the event list before
    // the request.
    int32_t eventType;
    // Not used by the coin case, whose request takes no commodity id; the 501 in that body is the
    // builder's own.
    int32_t commodityId;
    int32_t protocol;
    // Raw JSON from just after the opening brace, including the trailing comma, because the test
    // appends the envelope's first member directly to it.
    const char* members;
};

// Googletest finds this overload by argument-dependent lookup and prints the case's name in
// failures instead of the bytes of the struct.
void PrintTo(const CommodityBodyCase& c, std::ostream* out)
{
    *out << c.name;
}

class CommodityBodyTest : public ApiClientTest, public testing::WithParamInterface<CommodityBodyCase> { };

TEST_P(CommodityBodyTest, WritesTheModesMembersOrCallsBackWithNull)
{
    host.online = true; // held events count on the server clock only
    const CommodityBodyCase& c = GetParam();
    GameData& game = *state.getGameData();
    game.setPlayMode(c.mode);
    game.setTrialStage(c.trial);
    game.setStagePlaySeq(c.seq);
    // Set in every case, so the "stageId":-1 expected in NoPlay shows that the builder ignores the
    // stored stage when no play is running.
    game.setStageId(12);
    // Differs on purpose from the held event's "HELD": the event and fest bodies carry "EV" from
    // the game data, the dojo and craft bodies the id of the held event.
    game.setEventId(c.mode == GameData::kNormalMode ? "" : "EV");
    if (c.eventType != 0) {
        // The period has to surround the server's current time, or the event would not count as
        // held.
        const int64_t now = host.getServerTime();
        state.getEventInfo()->addEventData(
            std::make_unique<EventData>("HELD", 1, c.eventType, now - 1000, now + 100000));
    }
    // Stores whether each call got null, so one comparison covers both the number of calls and
    // their argument.
    std::vector<bool> nullCalls;
    const HttpInfo::Callback done = [&nullCalls](HttpData* data) { nullCalls.push_back(data == nullptr); };
    // Reaches the buy bodies as "discountFlg":1 and the use bodies as "freeItemFlg":1.
    const bool flag = true;
    switch (c.builder) {
    case Builder::Buy:
        http->reqBuyCommodity(done, c.commodityId, flag);
        break;
    case Builder::Use:
        http->reqUseCommodity(done, c.commodityId, flag);
        break;
    case Builder::EventBuy:
        http->reqEventBuyCommodity(done, c.commodityId, flag);
        break;
    case Builder::EventUse:
        http->reqEventUseCommodity(done, c.commodityId, flag);
        break;
    case Builder::FestBuy:
        http->reqFestBuyCommodity(done, c.commodityId, flag);
        break;
    case Builder::FestUse:
        http->reqFestUseCommodity(done, c.commodityId, flag);
        break;
    case Builder::DojoBuy:
        http->reqDojoBuyCommodity(done, c.commodityId, flag);
        break;
    case Builder::DojoUse:
        http->reqDojoUseCommodity(done, c.commodityId, flag);
        break;
    case Builder::CraftBuy:
        http->reqCraftBuyCommodity(done, c.commodityId, flag);
        break;
    case Builder::CraftUse:
        http->reqCraftUseCommodity(done, c.commodityId, flag);
        break;
    case Builder::Coin:
        http->reqBuyCoin(done, 7);
        break;
    case Builder::Bonus:
        http->reqBuyEventContinueBonus(done, c.commodityId, 1);
        break;
    }
    if (c.protocol == 0) {
        // A refused request calls back exactly once, with null, before the method returns, and
        // leaves nothing in the queue.
        EXPECT_EQ(nullCalls, std::vector<bool>({ true }));
        EXPECT_EQ(http->getQueuedCount(), 0u);
        return;
    }
    EXPECT_TRUE(nullCalls.empty());
    ASSERT_NE(http->getFrontRequest(), nullptr);
    EXPECT_EQ(http->getFrontRequest()->getProtocol(), c.protocol);
    // rfind with position 0 matches only at the start, so this is a prefix test. It fixes the
    // order of the members as well as their values, and leaves the envelope after commSeq
    // unchecked.
    EXPECT_EQ(frontBody().rfind(std::string("{") + c.members + "\"commSeq\":1,", 0), 0u) << frontBody();
}

using namespace apitest::modes;

// The cases come in contrasting sets. A trial moves a buy from protocol 50 to 51 and a use from 58
// to 59. continueEventFlg is 1 for 211 and for 214 in the trial, but 0 for 215 in the same play.
// Dojo needs a held event of type 16 and craft one of type 18: the NoEvent cases are in the right
// mode without it, while CraftUseOutOfMode holds a type 18 event, so there the mode alone causes
// the refusal.
INSTANTIATE_TEST_SUITE_P(Modes, CommodityBodyTest,
    testing::Values(
        CommodityBodyCase { "NoPlay", Builder::Buy, N, false, -1, 0, 301, 50,
            R"("stagePlaySeq":-1,"stageId":-1,"continueEventFlg":0,"commodityId":301,"rateId":-1,"discountFlg":1,)" },
        CommodityBodyCase { "InPlay211", Builder::Buy, N, false, 77, 0, 211, 50,
            R"("stagePlaySeq":77,"stageId":12,"continueEventFlg":1,"commodityId":211,"rateId":-1,"discountFlg":1,)" },
        CommodityBodyCase { "Trial214", Builder::Buy, N, true, 77, 0, 214, 51,
            R"("stagePlaySeq":77,"stageId":12,"continueEventFlg":1,"commodityId":214,"rateId":-1,"discountFlg":1,)" },
        CommodityBodyCase { "Flag215", Builder::Buy, N, false, 77, 0, 215, 50,
            R"("stagePlaySeq":77,"stageId":12,"continueEventFlg":0,"commodityId":215,"rateId":-1,"discountFlg":1,)" },
        CommodityBodyCase {
            "Use", Builder::Use, N, false, 77, 0, 401, 58, R"("stagePlaySeq":77,"commodityId":401,"freeItemFlg":1,)" },
        CommodityBodyCase { "TrialUse", Builder::Use, N, true, 77, 0, 401, 59,
            R"("stagePlaySeq":77,"commodityId":401,"freeItemFlg":1,)" },
        CommodityBodyCase { "EventBuy", Builder::EventBuy, E, false, 5, 0, 210, 77,
            R"("eventStagePlaySeq":5,"eventStageId":12,"eventId":"EV","continueEventFlg":0,"commodityId":210,"rateId":-1,"discountFlg":1,)" },
        CommodityBodyCase { "EventUse", Builder::EventUse, E, false, 5, 0, 301, 78,
            R"("eventId":"EV","eventStagePlaySeq":5,"commodityId":301,"freeItemFlg":1,)" },
        CommodityBodyCase { "FestUse", Builder::FestUse, GameData::kFestMode, false, 5, 0, 301, 113,
            R"("eventId":"EV","eventStagePlaySeq":5,"commodityId":301,"freeItemFlg":1,)" },
        CommodityBodyCase { "DojoBuy", Builder::DojoBuy, GameData::kDojoMode, false, 5, 16, 302, 122,
            R"("eventStagePlaySeq":5,"eventStageId":12,"eventId":"HELD","continueEventFlg":0,"commodityId":302,"rateId":-1,"discountFlg":1,)" },
        CommodityBodyCase { "CraftUse", Builder::CraftUse, GameData::kCraftMode, false, 5, 18, 303, 132,
            R"("eventId":"HELD","eventStagePlaySeq":5,"commodityId":303,"freeItemFlg":1,)" },
        CommodityBodyCase { "Coin", Builder::Coin, N, false, 77, 0, 501, 50,
            R"("commodityId":501,"rateId":7,"stagePlaySeq":-1,"stageId":-1,"discountFlg":0,)" },
        CommodityBodyCase {
            "Bonus", Builder::Bonus, N, false, -1, 0, 4000, 60, R"("commodityId":4000,"buyStatus":1,)" },
        // Failed guards: out of their mode, without an event id or without the held event.
        CommodityBodyCase { "EventBuyOutOfMode", Builder::EventBuy, N, false, 5, 0, 301, 0, "" },
        CommodityBodyCase { "EventUseOutOfMode", Builder::EventUse, N, false, 5, 0, 301, 0, "" },
        CommodityBodyCase { "FestBuyOutOfMode", Builder::FestBuy, E, false, 5, 0, 301, 0, "" },
        CommodityBodyCase { "FestUseOutOfMode", Builder::FestUse, E, false, 5, 0, 301, 0, "" },
        CommodityBodyCase { "DojoBuyNoEvent", Builder::DojoBuy, GameData::kDojoMode, false, 5, 0, 301, 0, "" },
        CommodityBodyCase { "DojoUseNoEvent", Builder::DojoUse, GameData::kDojoMode, false, 5, 0, 301, 0, "" },
        CommodityBodyCase { "CraftBuyNoEvent", Builder::CraftBuy, GameData::kCraftMode, false, 5, 0, 301, 0, "" },
        CommodityBodyCase { "CraftUseOutOfMode", Builder::CraftUse, E, false, 5, 18, 301, 0, "" }),
    [](const testing::TestParamInfo<CommodityBodyCase>& param) { return std::string(param.param.name); });

TEST_F(ApiClientTest, ABuyAnswerSetsTheCountsAndPostsCoinOnlyWhenItDidNotRise)
{
    PlayerData& player = *state.getPlayerData();
    // Differs from the 5 expected at the end, so the test fails if the answer's items are not
    // applied.
    player.setItemCount(301, 2);
    // previous coin, answer coin, events expected
    struct Case {
        int32_t before;
        int32_t after;
        std::vector<std::string> posted;
    };
    // Only a strict rise suppresses the coin event: 100 to 900 posts none, while an unchanged 900
    // still does. Ruby and item updates are posted every time, in this order.
    const Case cases[] = {
        { 100, 900, { "event_UpdateRuby", "event_UpdateItem" } },
        { 900, 900, { "event_UpdateRuby", "event_UpdateCoin", "event_UpdateItem" } },
        { 900, 100, { "event_UpdateRuby", "event_UpdateCoin", "event_UpdateItem" } },
    };
    for (const Case& c : cases) {
        // The answer is judged against the stored coin, and the previous pass left its own value
        // there, so it is set again for each case.
        player.setCoin(c.before);
        rapidjson::Document answer;
        answer.Parse(readTestData("buyCommodity.json").c_str());
        // Replaces the fixture's value so that one file serves all three cases. The member must
        // already exist in the file, because rapidjson's operator[] does not add it.
        answer["coin"] = c.after;
        HttpData data;
        data.setResponse(answer);
        // A new recorder for each case starts with an empty list. event_AddClover is watched
        // although no case expects it, so posting it would fail the comparison.
        PostedEvents events({ "event_UpdateRuby", "event_UpdateCoin", "event_UpdateItem", "event_AddClover" });
        ASSERT_TRUE(HttpInfo::receiveBuyCommodity(&data));
        EXPECT_EQ(events.posted, c.posted) << c.before << " -> " << c.after;
        EXPECT_EQ(player.getCoin(), c.after);
    }
    EXPECT_EQ(player.getClover(), 12);
    EXPECT_EQ(player.getRuby(), 80);
    EXPECT_EQ(player.getPaidRuby(), 50);
    EXPECT_EQ(player.getItemCount(301), 5);
    EXPECT_EQ(player.getItemCount(403), 1);
}

TEST_F(ApiClientTest, AUseAnswerWithoutItemsStillPostsTheItemUpdate)
{
    state.getPlayerData()->setItemCount(301, 4);
    PostedEvents events({ "event_UpdateItem" });
    rapidjson::Document answer;
    // The item object is present but empty: an item it does not name keeps its count, so 301 stays
    // at 4 and is not reset to zero.
    answer.Parse(R"({"itemData":{}})");
    HttpData data;
    data.setResponse(answer);
    ASSERT_TRUE(HttpInfo::receiveUseCommodity(&data));
    EXPECT_EQ(state.getPlayerData()->getItemCount(301), 4);
    EXPECT_EQ(events.posted, std::vector<std::string>({ "event_UpdateItem" }));
}

TEST_F(ApiClientTest, TheContinueBonusAnswerUpdatesTheHeldCampaign)
{
    host.online = true; // held events count on the server clock only
    const int64_t now = host.getServerTime();
    auto campaign = std::make_unique<EventData>("CP", 1, 21, now - 1000, now + 100000);
    EventData::Details details;
    // Two entries, so that the test can tell an update of one from an update of all: the answer's
    // continueBonusStatus 2 lands in the first entry's value and the second stays 0.
    details.extInfos = { { 3, 0 }, { 4, 0 } };
    campaign->setDetails(details);
    // The pointer is empty after the move, which is why the campaign is looked up again once the
    // answer has been handled.
    state.getEventInfo()->addEventData(std::move(campaign));
    PostedEvents events({ "event_continueClearCpEventData" });
    // Has to be in place before settle() lets the queued request run.
    answerWith("/commodity/buyEventContinueBonus",
        R"({"commResult":0,"systemResultCode":0,"ruby":30,"freeRuby":10,"coin":55,"serialClearCount":6,"continueBonusStatus":2})");
    http->reqBuyEventContinueBonus([](HttpData*) {}, 4000, 1);
    settle();
    const EventData* held = state.getEventInfo()->getEventDataByType("CP", 21);
    ASSERT_NE(held, nullptr);
    // The campaign's point is taken from serialClearCount.
    EXPECT_EQ(held->getPoint(), 6);
    EXPECT_EQ(held->getDetails().extInfos.front().second, 2);
    EXPECT_EQ(held->getDetails().extInfos.back().second, 0);
    EXPECT_EQ(state.getPlayerData()->getCoin(), 55);
    EXPECT_EQ(events.posted.size(), 1u);
}

} // namespace
