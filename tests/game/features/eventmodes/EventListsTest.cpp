// The map's event lists from their shipped projects: the list of every area event (order,
// rewards, percentages, the chosen event), the revived events (grace, request reuse) and the
// "more" list of the event-button column (kinds, the chosen copy's own tap).
#include "game/features/eventmodes/events/EventListDialogs.h"

#include "anim/CustomSprite.h"
#include "anim/Player.h"
#include "engine/core/CCClock.h"
#include "game/api/EventData.h"
#include "game/api/EventInfo.h"
#include "game/api/GameData.h"
#include "game/api/HttpInfo.h"
#include "game/app/GameManager.h"
#include "game/app/LocalizedManager.h"
#include "game/map/EventButtonInfo.h"
#include "game/map/MapRoles.h"
#include "game/map/MapWndNormal.h"
#include "game/server/InsideServer.h"
#include "game/server/ServerRequest.h"
#include "game/ui/FeatureDirectory.h"
#include "game/ui/GaugeSprite.h"
#include "game/ui/ListLayer.h"
#include "tests/game/features/eventmodes/EventModesWalk.h"
#include "tests/support/features/HeldEvent.h"
#include "tests/support/features/LabelWords.h"

#include <gtest/gtest.h>
#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <algorithm>
#include <cctype>
#include <memory>

#include <optional>
#include <string>
#include <vector>

namespace {

constexpr std::int64_t kDayMs = 86400000;

std::string eventRow(const std::string& id, int dispOrder, std::int64_t start, std::int64_t end)
{
    return "{\"eventId\":\"" + id + "\",\"eventName\":\"" + id + "\",\"startDate\":" + std::to_string(start)
        + ",\"endDate\":" + std::to_string(end) + ",\"extraId\":\"\",\"eventButtonFlag\":1,\"dispOrder\":"
        + std::to_string(dispOrder) + "}";
}

std::string detailRow(const std::string& id)
{
    return "{\"eventId\":\"" + id + "\",\"eventSubId\":1,\"subName\":\"\",\"type\":1,\"termCondition\":\"\"}";
}

std::string rewardRow(const std::string& id, int box, int index, int kind, int param)
{
    return "{\"eventId\":\"" + id + "\",\"eventSubId\":1,\"rewardBoxId\":" + std::to_string(box)
        + ",\"index\":" + std::to_string(index) + ",\"eventText\":\"\",\"needPoint\":0,\"commodityId\":"
        + std::to_string(kind) + ",\"paramId\":" + std::to_string(param) + ",\"amount\":1}";
}

class EventListsWalk : public eventmodestest::EventModesWalk {
protected:
    InsideServer& server() { return GameManager::getInstance()->getHttpInfo()->getServer(); }

    // Two area events (display orders 5 and 9); the second has rewards: three characters, two
    // items, and one character twice.
    void bootWithEvents()
    {
        launch();
        const std::int64_t now = engine::Clock::getInstance()->systemMicroseconds() / 1000;
        featureroad::HeldEvent event;
        event.eventId = "ev_a";
        event.type = 1;
        event.tables = "{\"MastEvent\":[" + eventRow("ev_a", 5, now - kDayMs, now + 7 * kDayMs) + ","
            + eventRow("ev_b", 9, now - kDayMs, now + 7 * kDayMs) + "],\"MastEventDetail\":[" + detailRow("ev_a")
            + "," + detailRow("ev_b") + "],\"MastEventReward\":[" + rewardRow("ev_b", 1, 1, 1501, 3) + ","
            + rewardRow("ev_b", 1, 2, 801, 1) + "," + rewardRow("ev_b", 1, 3, 801, 2) + ","
            + rewardRow("ev_b", 1, 4, 1502, 4) + "," + rewardRow("ev_b", 1, 5, 801, 3) + ","
            + rewardRow("ev_b", 2, 1, 801, 2) + "]}";
        std::string error;
        ASSERT_TRUE(featureroad::holdEvent(server(), event, error)) << error;
        ASSERT_NE(walkToMap(), nullptr);
    }

    bool tapRowPart(UiListBaseDialog* dialog, int row, const char* part)
    {
        anim::Player* cell = dialog->getCellPlayer(row);
        anim::CustomSprite* target = cell != nullptr ? cell->getPart(part) : nullptr;
        if (target == nullptr)
            return false;
        const engine::Vec2 at = screenPointOf(target);
        tapAt(at.x, at.y);
        return true;
    }
};

TEST_F(EventListsWalk, TheEventListOrdersRowsAndChoosingAnotherEventAnswers402)
{
    bootWithEvents();
    GameData::getInstance()->setEventId("ev_a");
    auto* list = openOnMap<ArcadeEventListDialog>(createFeatureDialog("ArcadeEventListDialog"));
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->getRows().size(), 2u);
    EXPECT_EQ(list->getRows()[0]->getEventId(), "ev_b") << "display order 9 before 5";
    shot("event_list");

    anim::Player* row = list->getCellPlayer(0) != nullptr ? list->getCellPlayer(0)->getPartPlayer("button_event_list")
                                                          : nullptr;
    ASSERT_NE(row, nullptr);
    // Characters first (one entry for character 2 of two rows), then the medal; the fifth is not shown.
    for (int n = 1; n <= 3; ++n) {
        EXPECT_TRUE(row->getPart("reward_quro_" + std::to_string(n))->isVisible()) << n;
        EXPECT_FALSE(row->getPart("reward_item_" + std::to_string(n))->isVisible()) << n;
    }
    EXPECT_TRUE(row->getPart("reward_item_4")->isVisible());
    // Nothing received: 0 of 6, a gauge below 100.
    EXPECT_FALSE(row->getPart("ui_revival_guage_complete")->isVisible());
    ASSERT_NE(row->getPart("ui_revival_guage_base")->getChildByName("gauge"), nullptr);
    // The event without anything to do counts as 0% and as complete.
    anim::Player* other = list->getCellPlayer(1)->getPartPlayer("button_event_list");
    EXPECT_FALSE(other->getPart("ui_revival_guage_complete")->isVisible());

    ASSERT_TRUE(tapRowPart(list, 0, "button_event_list"));
    ASSERT_TRUE(runUntil([this] { return closedWith.has_value(); }));
    EXPECT_EQ(static_cast<int>(*closedWith), 402);
    EXPECT_EQ(GameData::getInstance()->getEventId(), "ev_b");
}

TEST_F(EventListsWalk, TheCurrentEventsRowClosesWithNothingChanged)
{
    bootWithEvents();
    GameData::getInstance()->setEventId("ev_a");
    auto* list = openOnMap<ArcadeEventListDialog>(createFeatureDialog("ArcadeEventListDialog"));
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(tapRowPart(list, 1, "button_event_list"));
    ASSERT_TRUE(runUntil([this] { return closedWith.has_value(); }));
    EXPECT_EQ(*closedWith, RESULT_OK);
    EXPECT_EQ(GameData::getInstance()->getEventId(), "ev_a");
}

TEST_F(EventListsWalk, RewardsMergeAndPercentagesFollowTheReceivedRows)
{
    bootWithEvents();
    EventInfo* info = EventInfo::getInstance();
    // Character 2 appears in boxes 1 and 2; receiving either clears the one entry.
    info->addAlreadyGotReward("ev_b", 1, 2, 1);
    const std::vector<eventlist::RewardEntry> rewards = eventlist::collectRewards("ev_b");
    std::vector<std::pair<int, int>> seen;
    for (const auto& reward : rewards)
        seen.emplace_back(reward.kind, reward.id);
    EXPECT_EQ(seen, (std::vector<std::pair<int, int>> { { 801, 1 }, { 801, 2 }, { 801, 3 }, { 1501, 3 }, { 1502, 4 } }));
    EXPECT_FALSE(rewards[0].cleared);
    EXPECT_TRUE(rewards[1].cleared);
    // 1 of 6 rows: 16%; all of them: 100%.
    EXPECT_EQ(eventlist::completionPercent("ev_b"), 16);
    for (int index = 1; index <= 5; ++index)
        info->addAlreadyGotReward("ev_b", 1, 1, index);
    EXPECT_EQ(eventlist::completionPercent("ev_b"), 100);
    auto* list = openOnMap<ArcadeEventListDialog>(createFeatureDialog("ArcadeEventListDialog"));
    ASSERT_NE(list, nullptr);
    anim::Player* row = list->getCellPlayer(0)->getPartPlayer("button_event_list");
    EXPECT_TRUE(row->getPart("ui_revival_guage_complete")->isVisible());
    EXPECT_EQ(row->getPart("ui_revival_guage_base")->getChildByName("gauge"), nullptr);
}

// The list counts, as the map's Event button does, the prizes received: an event counts whole once
// every prize of its missions and boxes is received, and each row's share is of those prizes. The
// words name them so (a player who cleared every stage but took no prize read "Events cleared: 0/1").
struct ListWords {
    int language;      // the game's language
    const char* name;  // the case's name
    const char* prize; // the language's word for the prizes, as the Event button says it
};
void PrintTo(const ListWords& c, std::ostream* out)
{
    *out << c.name;
}

class EventListWords : public EventListsWalk, public ::testing::WithParamInterface<ListWords> {
protected:
    void TearDown() override
    {
        LocalizedManager::getInstance()->setLanguage(spoken);
        EventListsWalk::TearDown();
    }
    int spoken = LocalizedManager::kEnglish;
};

TEST_P(EventListWords, TheCountAndEachRowsShareNameThePrizesReceived)
{
    const ListWords& c = GetParam();
    bootWithEvents();
    if (HasFatalFailure())
        return;
    spoken = LocalizedManager::getInstance()->getLanguage();
    ASSERT_TRUE(LocalizedManager::getInstance()->setLanguage(c.language));
    // One of ev_b's six prizes received; ev_a has none to take and counts whole.
    EventInfo::getInstance()->addAlreadyGotReward("ev_b", 1, 1, 1);
    auto* list = openOnMap<ArcadeEventListDialog>(createFeatureDialog("ArcadeEventListDialog"));
    ASSERT_NE(list, nullptr);
    frames.steps(2);
    anim::Player* body = list->player != nullptr ? list->player->getPartPlayer("dlg_ev_list") : nullptr;
    ASSERT_NE(body, nullptr);
    // Read without case: a word may begin a sentence.
    const auto words = [](engine::Node* node) {
        std::string drawn = featureroad::drawnWords(node);
        std::transform(drawn.begin(), drawn.end(), drawn.begin(),
            [](unsigned char ch) { return static_cast<char>(std::tolower(ch)); });
        return drawn;
    };
    const std::string header = words(body->getPart("ui_systemfont_date"));
    EXPECT_NE(header.find("1/2"), std::string::npos) << "the list's count reads \"" << header << "\"";
    EXPECT_NE(header.find(c.prize), std::string::npos) << "the list's count reads \"" << header << "\"";
    const struct {
        int row;
        const char* share;
    } rows[] = { { 0, "16%" }, { 1, "0%" } };
    for (const auto& r : rows) {
        anim::Player* cell = list->getCellPlayer(r.row);
        anim::Player* row = cell != nullptr ? cell->getPartPlayer("button_event_list") : nullptr;
        ASSERT_NE(row, nullptr) << r.row;
        const std::string share = words(row->getPart("ui_systemfont_level"));
        EXPECT_NE(share.find(r.share), std::string::npos) << "row " << r.row << " reads \"" << share << "\"";
        EXPECT_NE(share.find(c.prize), std::string::npos) << "row " << r.row << " reads \"" << share << "\"";
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, EventListWords,
    ::testing::Values(ListWords { LocalizedManager::kEnglish, "en", "prize" },
        ListWords { LocalizedManager::kJapanese, "ja", "報酬" },
        ListWords { LocalizedManager::kTraditionalChinese, "zh_TW", "獎勵" }),
    [](const ::testing::TestParamInfo<ListWords>& shown) { return std::string(shown.param.name); });

// The "more" list over buttons of the map's kinds: blank slots and the "more" button stay out,
// and the chosen copy runs the tap of the button it copies.
TEST_F(EventListsWalk, TheMoreListShowsCopiesAndRunsTheChosenOnesTap)
{
    launch();
    ASSERT_NE(walkToMap(), nullptr);
    int tapped = -1;
    std::vector<std::unique_ptr<EventButtonInfo>> owned;
    std::vector<EventButtonInfo*> buttons;
    for (int kind : { 7, static_cast<int>(EventButtonInfo::KIND_BLANK), 15, static_cast<int>(EventButtonInfo::KIND_MORE), 11 }) {
        owned.push_back(std::make_unique<EventButtonInfo>(
            kind, "b" + std::to_string(kind), 0, 0, EventButtonInfo::kNoEnd, nullptr,
            [&tapped, kind](anim::CustomSprite*) { tapped = kind; }));
        buttons.push_back(owned.back().get());
    }
    EventListButtonDialog* more = openOnMap<EventListButtonDialog>(
        maprole::mapDialogs().createEventListButtonDialog(buttons, [](EventButtonInfo* chosen) {
            if (chosen->tapCallback)
                chosen->tapCallback(nullptr);
        }));
    ASSERT_NE(more, nullptr);
    std::vector<int> kinds;
    for (const auto& copy : EventListButtonDialog::rows())
        kinds.push_back(copy->kind);
    EXPECT_EQ(kinds, (std::vector<int> { 7, 15, 11 }));
    EXPECT_EQ(more->getCellPlayer(2)->getPlayAnimeKey(), "anm_button_event_revival/wait");
    shot("more_list");
    // A tap on the second row.
    anim::Player* second = more->getCellPlayer(1);
    ASSERT_NE(second, nullptr);
    const engine::Vec2 point = second->convertToWorldSpace(engine::Vec2(0, 0));
    tapAt(point.x, 1334 - point.y);
    ASSERT_TRUE(runUntil([this] { return closedWith.has_value(); }));
    EXPECT_TRUE(runUntil([&tapped] { return tapped >= 0; }));
    EXPECT_EQ(tapped, 15);
    // The copies go with the dialog.
    ASSERT_TRUE(runUntil([this] { return find<EventListButtonDialog>() == nullptr; }));
    EXPECT_TRUE(EventListButtonDialog::rows().empty());
}

// Revived events: listed through a day of grace after their end, at most three rows; the
// player-event request only when the shown list changes. The embedded server reopens no event:
// its event lists are marked reopened on their way back.
class RevivalWalk : public EventListsWalk {
protected:
    void TearDown() override
    {
        if (GameManager* manager = GameManager::getInstance())
            if (HttpInfo* http = manager->getHttpInfo())
                http->setAnswerHook(nullptr);
        EventListsWalk::TearDown();
    }
    void markReopened()
    {
        GameManager::getInstance()->getHttpInfo()->setAnswerHook(
            [this](const std::string& url, std::string&, ServerResponse& response) {
                asked.push_back(url.substr(url.find('/', 8)));
                rapidjson::Document answer;
                answer.Parse(response.data.c_str());
                if (answer.HasParseError() || !answer.IsObject() || !answer.HasMember("eventList")
                    || !answer["eventList"].IsArray())
                    return;
                for (auto& entry : answer["eventList"].GetArray())
                    if (entry.IsObject() && entry.HasMember("reOpenFlag"))
                        entry["reOpenFlag"].SetInt(1);
                rapidjson::StringBuffer buffer;
                rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
                answer.Accept(writer);
                response.data = buffer.GetString();
            });
    }
    long askedFor(const std::string& path) const { return std::count(asked.begin(), asked.end(), path); }
    std::vector<std::string> asked;
};

TEST_F(RevivalWalk, RevivedEventsListWithGraceAndAskOnlyWhenTheirListChanges)
{
    launch();
    const std::int64_t now = engine::Clock::getInstance()->systemMicroseconds() / 1000;
    struct Revived {
        const char* id;
        std::int64_t end;
    };
    // Ended half a day ago (still in its grace), ends in 1, 2 and 3 days.
    const Revived revived[] = { { "ev_r1", now + 3 * kDayMs }, { "ev_r2", now - kDayMs / 2 },
        { "ev_r3", now + kDayMs }, { "ev_r4", now + 2 * kDayMs } };
    std::string events;
    std::string details;
    for (const Revived& r : revived) {
        events += std::string(events.empty() ? "" : ",") + eventRow(r.id, 1, now - 10 * kDayMs, r.end);
        details += std::string(details.empty() ? "" : ",") + detailRow(r.id);
    }
    featureroad::HeldEvent event;
    event.type = 1;
    event.tables = "{\"MastEvent\":[" + events + "],\"MastEventDetail\":[" + details + "]}";
    std::string error;
    ASSERT_TRUE(featureroad::holdEvent(server(), event, error)) << error;
    markReopened();
    ASSERT_NE(walkToMap(), nullptr);
    EXPECT_EQ(eventlist::openRevivedEvents(), (std::vector<std::string> { "ev_r2", "ev_r3", "ev_r4", "ev_r1" }));

    const long before = askedFor("/player/getPlayerEventInfo");
    auto* dialog = openOnMap<EventRevivalDialog>(createFeatureDialog("EventRevivalDialog"));
    ASSERT_NE(dialog, nullptr);
    anim::Player* body = dialog->player->getPartPlayer("dlg_event_revival");
    ASSERT_TRUE(runUntil([&] { return body->getPart("button_event_list_3")->isVisible(); }));
    shot("revival_list");
    EXPECT_EQ(askedFor("/player/getPlayerEventInfo"), before + 1);
    ASSERT_TRUE(tapPart("button_common_close2_1"));
    ASSERT_TRUE(runUntil([this] { return closedWith.has_value(); }));
    // The same list again: the rows fill at once, nothing is asked.
    dialog = openOnMap<EventRevivalDialog>(createFeatureDialog("EventRevivalDialog"));
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->player->getPartPlayer("dlg_event_revival")->getPart("button_event_list_3")->isVisible());
    EXPECT_EQ(askedFor("/player/getPlayerEventInfo"), before + 1);
    // The first row is the earliest end: choosing it makes it current.
    ASSERT_TRUE(tapPart("button_event_list_1"));
    ASSERT_TRUE(runUntil([this] { return closedWith.has_value(); }));
    EXPECT_EQ(static_cast<int>(*closedWith), 402);
    EXPECT_EQ(GameData::getInstance()->getEventId(), "ev_r2");
}

TEST_F(EventListsWalk, WithoutRevivedEventsTheRevivalDialogIsNotMade)
{
    launch();
    ASSERT_NE(walkToMap(), nullptr);
    EXPECT_EQ(createFeatureDialog("EventRevivalDialog"), nullptr);
}

} // namespace
