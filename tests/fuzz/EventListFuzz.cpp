// Fuzz target: any event-information answer through the API client, then every question the
// maps and screens ask of the event state. The state must hold no entry of a kind this edition
// drops, every entry under its own event id, and each (event, NPC) gift queued once.
#include "game/api/ClientState.h"
#include "game/api/EventData.h"
#include "game/api/EventInfo.h"
#include "game/api/HttpData.h"
#include "game/api/HttpInfo.h"
#include "game/server/InsideServer.h"
#include "game/server/ServerRequest.h"
#include "tests/fuzz/FuzzApiClient.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <utility>

namespace {

struct Client : SilentFuzzApiClient {
    Client()
        : SilentFuzzApiClient("zq2-fuzz-event-list")
    {
    }
};

void check(bool holds)
{
    if (!holds)
        __builtin_trap();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static Client client;
    client.beginInput();
    HttpInfo& http = *client.http;

    http.commonRequestProc(HttpInfo::PLAYER_GET_PLAYER_EVENT_INFO, {}, nullptr, false);
    const HttpData* front = http.getFrontRequest();
    if (!front)
        return 0;
    ServerResponse response;
    response.data.assign(reinterpret_cast<const char*>(data), size);
    response.succeeded = true;
    http.httpReqCallBack(std::to_string(front->getSeqNo()), HttpInfo::getBaseUrl() + "/fuzz", response);

    EventInfo& events = *client.state.getEventInfo();
    for (const auto& [eventId, entries] : events.getEventDataMap())
        for (const auto& entry : entries) {
            check(entry != nullptr);
            check(entry->getEventId() == eventId);
            check(!EventData::isUnsupportedType(entry->getType()));
            check(events.getEventDataBySubId(eventId, entry->getEventSubId()) != nullptr);
            check(events.getEventDataByType(eventId, entry->getType()) != nullptr);
        }
    for (int32_t type = -1; type <= 40; ++type)
        for (const bool grace : { false, true })
            if (const EventData* held = events.getHeldEventDataByType(type, grace))
                check(held->getType() == type);
    std::set<std::pair<std::string, int32_t>> queued;
    for (const GiftCloverNpcExtInfo& gift : events.getNpcCloverGiftQueue())
        check(queued.emplace(gift.eventId, gift.npcId).second);

    while (http.getServer().getQueuedRequestCount() > 0)
        http.getServer().processNextRequest();
    return 0;
}
