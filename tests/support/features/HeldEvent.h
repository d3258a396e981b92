// A held event from a test master document: the embedded server's master document with an
// event (its "MastEvent" row around the clock's now and its "MastEventDetail" row) and the
// tables the feature needs, put in place before the client asks for the master data.
#pragma once

#include <cstdint>
#include <string>

class InsideServer;

namespace featureroad {

struct HeldEvent {
    std::string eventId = "ev_test";
    std::string eventName = "Test event";
    // The event's kind ("type" of its detail row).
    int32_t type = 0;
    int32_t eventSubId = 1;
    // Held from a day before the clock's now to a week after it unless set (ms).
    int64_t startDate = 0;
    int64_t endDate = 0;
    int32_t eventButtonFlag = 1;
    // The craft event's aggregation minutes (type 18, which the client's event list drops: the
    // craft state is given the event directly).
    int32_t aggregateTime = 0;
    // Further tables as one JSON object's text ({"MastEventReward":[...], ...}); each replaces
    // the table of that name.
    std::string tables = "{}";
};

// Loads the server's master document of the client's language with the event and the tables into the server.
// False, with the reason in error, when the tables are not a JSON object or the server refuses
// the document.
bool holdEvent(InsideServer& server, const HeldEvent& event, std::string& error);

// A fest the client holds directly (the answers' event list keeps no fest): its three terms, the
// second running now, its entries of kinds 11, 13 (points 200) and 12 (points 60), and the
// fest as the current event.
void holdFestInSecondTerm(const std::string& eventId);

} // namespace featureroad
