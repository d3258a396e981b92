// The common answer lists: what each writes, what an absent or empty member leaves, and the
// lists that replace against those that accumulate.
#include "tests/game/api/ApiClientFixture.h"

#include "engine/core/CCEvent.h"
#include "engine/core/CCEventListener.h"
#include "engine/core/CCValue.h"
#include "engine/director/CCDirector.h"
#include "engine/director/CCEventDispatcher.h"
#include "game/api/ConfigInfo.h"
#include "game/api/DinnerInfo.h"
#include "game/api/EventInfo.h"
#include "game/api/FreeItemInfo.h"
#include "game/api/GameInfo.h"
#include "game/api/MissionInfo.h"
#include "game/api/NoticeInfo.h"
#include "game/api/PlayerData.h"
#include "game/api/PlayerInfo.h"
#include "game/api/PurchaseProductInfo.h"
#include "game/api/QuroInfo.h"
#include "game/api/StageInfo.h"

namespace {

using apiclient::ApiClientTest;

// Hands JSON answers to the list receivers of HttpInfo and checks what they leave in the client
// state, usually with a second answer that omits, empties or changes a list. Most tests call a
// receiver directly; the config list test goes through the request queue, because what it checks
// depends on the protocol, and the last one uses a ConfigInfo of its own. Texts go through this
// helper, which records a failure for invalid JSON but still returns the document. The dispatcher
// and the shared ConfigInfo outlive a test, so tests that change them put them back.
rapidjson::Document parse(const std::string& text)
{
    rapidjson::Document document;
    document.Parse(text.c_str());
    EXPECT_FALSE(document.HasParseError()) << text;
    return document;
}

// One list element without the surrounding list, so that two tests can embed it. The second
// extInfoList entry has no eventStageId on purpose.
const char* kEvent = R"({"eventId":"E1","eventSubId":2,"type":28,"startDate":1,"endDate":2,"reOpenFlag":0,)"
                     R"("eventButtonFlag":1,"point":5,"maxPoint":9,"extInfoList":[{"eventStageId":11,"value":1},)"
                     R"({"value":2}],"alreadyGetRewardList":[{"rewardBoxId":3,"index":4}]})";

TEST_F(ApiClientTest, TheEventListIsKeptWhenAbsentClearedWhenEmptyAndType28QueuesItsNpcGifts)
{
    EventInfo& events = *state.getEventInfo();
    ASSERT_TRUE(HttpInfo::receiveEventList(parse(std::string(R"({"eventList":[)") + kEvent + "]}")));
    ASSERT_EQ(events.getEventDataMap().size(), 1u);
    // Refers into the stored map, so it must not be used after the last answer below has cleared
    // the list.
    const EventData& event = *events.getEventDataMap().at("E1").front();
    EXPECT_EQ(event.getPoint(), 5);
    EXPECT_EQ(event.getDetails().maxPoint, 9);
    EXPECT_EQ(event.getDetails().alreadyGetRewards, (std::vector<std::pair<int32_t, int32_t>> { { 3, 4 } }));
    const auto& gifts = events.getNpcCloverGiftQueue();
    ASSERT_EQ(gifts.size(), 2u);
    EXPECT_EQ(gifts[0].eventId, "E1");
    // The gift's NPC id comes from the entry's eventStageId. The second entry has none and is
    // queued all the same, with id 0.
    EXPECT_EQ(gifts[0].npcId, 11);
    EXPECT_EQ(gifts[1].npcId, 0);

    // An absent list is not an error: the call succeeds and keeps the event. An empty array counts
    // as the complete new list and removes it.
    ASSERT_TRUE(HttpInfo::receiveEventList(parse(R"({"other":1})")));
    EXPECT_EQ(events.getEventDataMap().size(), 1u);
    ASSERT_TRUE(HttpInfo::receiveEventList(parse(R"({"eventList":[]})")));
    EXPECT_TRUE(events.getEventDataMap().empty());
}

TEST_F(ApiClientTest, ABadgeCountPostsAnEventOnlyWhenItChanges)
{
    std::vector<int> posted;
    // The dispatcher is enabled once a view is set; here there is none.
    engine::EventDispatcher* dispatcher = engine::Director::getInstance()->getEventDispatcher();
    const bool wasEnabled = dispatcher->isEnabled();
    dispatcher->setEnabled(true);
    auto* listener = engine::Director::getInstance()->getEventDispatcher()->addCustomEventListener(
        "event_UpdateBadgeCount", [&posted](engine::EventCustom* event) {
            // The event carries a pointer to an engine::Value with the badge's id, not its count;
            // the number is read out inside the callback.
            posted.push_back(static_cast<engine::Value*>(event->getUserData())->asInt());
        });
    // Badge 1 arrives with 0, which equals the count of a badge never set, so only badge 2 posts.
    // In the next answer badge 2 repeats its 3 and badge 1 goes from 0 to 4, so only badge 1
    // posts. Together that gives 2, 1.
    ASSERT_TRUE(HttpInfo::receiveBadgeCountList(
        parse(R"({"badgeCountList":[{"badgeId":1,"badgeCount":0},{"badgeId":2,"badgeCount":3}]})")));
    ASSERT_TRUE(HttpInfo::receiveBadgeCountList(
        parse(R"({"badgeCountList":[{"badgeId":2,"badgeCount":3},{"badgeId":1,"badgeCount":4}]})")));
    // The listener writes to a local vector by reference, so it has to be removed before the test
    // returns.
    dispatcher->removeEventListener(listener);
    dispatcher->setEnabled(wasEnabled);
    EXPECT_EQ(posted, std::vector<int>({ 2, 1 }));
    EXPECT_EQ(state.getNoticeInfo()->getBadgeCount(1), 4);
}

TEST_F(ApiClientTest, TheMaintenancePlanIsTheFirstFutureDateInListOrder)
{
    const int64_t now = host.getServerTime();
    // list, expected start (-1: the member is absent, the stored value stays)
    const std::pair<std::vector<int64_t>, int64_t> cases[] = {
        { { now - 5, now + 200, now + 100 }, now + 200 },
        { { now - 5, now }, 0 },
        { { now + 7 }, now + 7 },
    };
    // The cases run on the same state. The first picks now + 200 although now + 100 is nearer,
    // because list order decides. In the second, a date equal to now does not count as future, and
    // the resulting 0 overwrites the earlier plan. The third leaves now + 7, which the answer
    // without the member then has to keep.
    for (const auto& [dates, expected] : cases) {
        std::string text = R"({"maintenancePlanList":[)";
        for (std::size_t i = 0; i < dates.size(); ++i)
            text += (i ? "," : "") + std::string(R"({"startDate":)") + std::to_string(dates[i]) + "}";
        ASSERT_TRUE(HttpInfo::receiveMaintenancePlanList(parse(text + "]}")));
        EXPECT_EQ(state.getNoticeInfo()->getMaintenanceStartDate(), expected);
    }
    ASSERT_TRUE(HttpInfo::receiveMaintenancePlanList(parse("{}")));
    EXPECT_EQ(state.getNoticeInfo()->getMaintenanceStartDate(), now + 7);
}

TEST_F(ApiClientTest, OptionalElementMembersTakeTheirDefaultsAndRequiredOnesRefuseTheList)
{
    ASSERT_TRUE(HttpInfo::receiveMapPouchEventList(
        parse(R"({"mapPouchEventList":[{"mapPouchEventSeq":8,"startDate":1,"endDate":2}]})")));
    // The element leaves out the type and the limit date, which become 1 and 0.
    const MapPouchEvent& pouch = state.getEventInfo()->getMapPouchEvents().at(8);
    EXPECT_EQ(pouch.eventType, 1);
    EXPECT_EQ(pouch.limitDate, 0);

    // The dinner list requires what the map list defaults: nothing is replaced.
    state.getDinnerInfo()->addMapDinnerPouchEvent({ 1, 1, 0, 0, 0 });
    EXPECT_FALSE(HttpInfo::receiveMapDinnerPouchEventList(
        parse(R"({"mapDinnerPouchEventList":[{"mapPouchEventSeq":8,"startDate":1,"endDate":2}]})")));
    EXPECT_EQ(state.getDinnerInfo()->getMapDinnerPouchEvents().count(1), 1u);

    // A list member of another type is malformed too.
    EXPECT_FALSE(HttpInfo::receiveFreeItemInfo(parse(R"({"freeItemInfo":{"commodityId":301}})")));
    // The object holds a commodityId, but it is not taken as a list of one: the answer is refused
    // and nothing is stored.
    EXPECT_EQ(state.getFreeItemInfo()->find(301), nullptr);
}

TEST_F(ApiClientTest, ReplacedListsMirrorTheLastAnswerAndAccumulatedOnesGrow)
{
    const std::string first
        = R"({"stageRewardEventList":[{"stageRewardEventSeq":1,"startDate":1,"endDate":4102444800000,)"
          R"("rewardType":1,"commodityId":511,"timesCount":2}],)"
          R"("dailyMissionRewardEventList":[{"dailyMissionRewardEventSeq":4,"startDate":1,"endDate":2}],)"
          R"("newlyAcquiredTitleList":[{"titleId":3}],"newlyAcquiredProfilePictureList":[{"pictureId":6}],)"
          R"("packSaleList":[{"packSaleId":"A","purchaseId":1,"startDate":1,"endDate":2,"limitCount":3}],)"
          R"("offerWallEventList":[{"offerWallEventSeq":5,"startDate":1,"endDate":2}],)"
          R"("freeItemInfo":[{"commodityId":301,"expireDate":100}],"greeAdsRewardFlg":2,)"
          R"("otomoQuroDelCountDouble":99,"penaltyList":[{"penaltyType":2,"endDate":50},{"penaltyType":4,"endDate":0}]})";
    // Covers three situations at once: lists sent empty (stage rewards, missions, penalties),
    // lists sent again with new content, and members left out altogether, such as the profile
    // pictures.
    const std::string second
        = R"({"stageRewardEventList":[],"dailyMissionRewardEventList":[],)"
          R"("newlyAcquiredTitleList":[{"titleId":4}],)"
          R"("packSaleList":[{"packSaleId":"A","purchaseId":1,"startDate":1,"endDate":2,"buyCount":1,"limitCount":3}],)"
          R"("offerWallEventList":[{"offerWallEventSeq":6,"startDate":1,"endDate":2}],)"
          R"("freeItemInfo":[{"commodityId":301,"expireDate":200}],"penaltyList":[]})";
    ASSERT_TRUE(HttpInfo::receiveCommonLists(parse(first)));
    // The event's period runs from 1 to a date far in the future, so it is active at the time of
    // the test.
    ASSERT_NE(state.getStageInfo()->getActiveStageRewardEvent(), nullptr);
    EXPECT_EQ(state.getStageInfo()->getActiveStageRewardEvent()->commodityId, 511);
    EXPECT_EQ(state.getMissionInfo()->getRewardEvents(0).size(), 1u);
    // The first answer has no buyCount, which reads as 0; the second sends the same pack with 1
    // and updates it.
    EXPECT_EQ(state.getPurchaseProductInfo()->findPackSale("A")->buyCount, 0);
    EXPECT_TRUE(state.getEventInfo()->getGreeAdsRewardFlg());
    EXPECT_EQ(state.getQuroInfo()->getOtomoQuroDelCountDouble(), 99);
    // The later entry of type 4 does not displace type 2, which stays the reported penalty type
    // even though the player also counts as suspended forever.
    EXPECT_EQ(state.getPlayerInfo()->getPenaltyType(), 2);
    EXPECT_TRUE(state.getPlayerInfo()->isSuspendedForever());

    ASSERT_TRUE(HttpInfo::receiveCommonLists(parse(second)));
    EXPECT_TRUE(state.getMissionInfo()->getRewardEvents(0).empty());
    EXPECT_EQ(state.getStageInfo()->getActiveStageRewardEvent(), nullptr);
    // Titles accumulate across answers, in order of arrival. The picture list is absent from the
    // second answer and keeps its 6.
    EXPECT_EQ(state.getPlayerData()->getTitleIdList(), std::vector<int32_t>({ 3, 4 }));
    EXPECT_EQ(state.getPlayerData()->getProfilePictureIdList(), std::vector<int32_t>({ 6 }));
    EXPECT_EQ(state.getPurchaseProductInfo()->findPackSale("A")->buyCount, 1);
    // The second answer names only event 6, and event 5 stays, unlike the stage and mission
    // rewards, which an empty list clears.
    EXPECT_EQ(state.getEventInfo()->getOfferwallEvents().size(), 2u);
    // The same commodity takes the later expiry date.
    EXPECT_EQ(state.getFreeItemInfo()->find(301)->getExpireDate(), 200);
    // An empty penalty list lifts both the penalty type and the permanent suspension.
    EXPECT_EQ(state.getPlayerInfo()->getPenaltyType(), 0);
    EXPECT_FALSE(state.getPlayerInfo()->isSuspendedForever());
}

TEST_F(ApiClientTest, TheConfigListIsReadForEveryProtocolAndProtocol97SkipsTheOtherLists)
{
    // ConfigInfo is a shared instance that outlives the fixture. It is cleared here so that older
    // flags do not disturb the count, and again at the end so that GARDEN does not reach other
    // tests.
    ConfigInfo::getInstance()->clear();
    // The answer also carries a usable event, the same text that fills the map in the first test,
    // so an empty map afterwards means that the list was skipped.
    answerWith("/handshake/handshake",
        std::string(R"({"systemResultCode":0,"eventList":[)") + kEvent
            + R"(],"configList":[{"configName":"GARDEN","configString":"OFF"},{"configName":"GARDEN","configString":"ON"}]})");
    queue(HttpInfo::HANDSHAKE_HANDSHAKE);
    frames(1);
    EXPECT_EQ(callbacks, std::vector<int>({ 0 }));
    EXPECT_TRUE(state.getEventInfo()->getEventDataMap().empty());
    // GARDEN is sent twice, OFF and then ON: the later entry overwrites the earlier one, leaving a
    // single flag.
    EXPECT_TRUE(ConfigInfo::getInstance()->isOn("GARDEN"));
    EXPECT_EQ(ConfigInfo::getInstance()->getFlags().size(), 1u);
    ConfigInfo::getInstance()->clear();
}

TEST(ConfigInfoFlags, OnlyTheExactOnIsOnAndNumbersConvertLikeStrtol)
{
    ConfigInfo config;
    config.set("A", "ON");
    config.set("B", "on");
    // Leading spaces are skipped and reading stops at the first letter, which gives 42. "abc" has
    // no digits and gives the fallback 7, where plain strtol would return 0. 99999999999 does not
    // fit a 32-bit int and also gives the fallback instead of being clamped or cut off.
    config.set("N", "  42abc");
    config.set("X", "abc");
    config.set("BIG", "99999999999");
    EXPECT_TRUE(config.isOn("A"));
    EXPECT_FALSE(config.isOn("B"));
    EXPECT_FALSE(config.isOn("missing"));
    EXPECT_EQ(config.get("missing"), "");
    // name, fallback, expected
    const std::tuple<const char*, int, int> cases[]
        = { { "N", 7, 42 }, { "X", 7, 7 }, { "BIG", 7, 7 }, { "missing", -3, -3 } };
    for (const auto& [name, fallback, expected] : cases)
        EXPECT_EQ(config.getInt(name, fallback), expected) << name;
    // The server type is read from this entry and converted from text to a number.
    config.set("SERVER_TYPE", "2");
    EXPECT_EQ(config.getServerType(), 2);
}

} // namespace
