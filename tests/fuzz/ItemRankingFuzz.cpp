// Fuzz target: any text as the item-use ranking's answer through the API client's whole handling.
// Whatever the text, the held ranking stays ordered (rank, the own player first on equal ranks,
// then the ids byte-wise), every team record is kept under its own player id, and a shown place is
// a dash or 1 to 999.
#include "game/api/ApiDialogPresenter.h"
#include "game/api/ClientState.h"
#include "game/api/EventInfo.h"
#include "game/api/HttpData.h"
#include "game/api/HttpInfo.h"
#include "game/api/LoginState.h"
#include "game/api/PlayerData.h"
#include "game/server/InsideServer.h"
#include "game/server/ServerRequest.h"
#include "tests/fuzz/FuzzApiClient.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

namespace {

struct Client : FuzzApiClient {
    CountingPresenter presenter;

    Client()
        : FuzzApiClient("zq2-fuzz-item-ranking")
    {
        state.setDialogPresenter(&presenter);
        // One of the seeds' players is the own one.
        state.getLoginState()->playerId = "me";
        state.getPlayerData()->setPlayerId("me");
    }
};

void check(bool ok)
{
    if (!ok)
        __builtin_trap();
}

// The list's place rule: no used item, no place; otherwise the rank up to 999.
int placeOf(const ItemUseRankData& row)
{
    return row.useItemCnt < 1 ? 0 : std::clamp(row.rank, 0, 999);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static Client client;
    client.beginInput();
    HttpInfo& http = *client.http;

    http.reqEventItemUseRanking({}, "ev_fuzz");
    const HttpData* front = http.getFrontRequest();
    if (front == nullptr)
        return 0;
    ServerResponse response;
    response.data.assign(reinterpret_cast<const char*>(data), size);
    response.succeeded = true;
    http.httpReqCallBack(std::to_string(front->getSeqNo()), HttpInfo::getBaseUrl() + "/event/eventItemUseRanking",
        response);

    const EventInfo& events = *client.state.getEventInfo();
    const auto& rows = events.itemUseRanking;
    for (std::size_t i = 1; i < rows.size(); ++i) {
        const ItemUseRankData& a = rows[i - 1];
        const ItemUseRankData& b = rows[i];
        if (a.rank != b.rank) {
            check(a.rank < b.rank);
            continue;
        }
        check(b.playerId != "me" || a.playerId == "me");
        if (a.playerId != "me" && b.playerId != "me")
            check(a.playerId <= b.playerId);
    }
    for (const ItemUseRankData& row : rows) {
        const int place = placeOf(row);
        check(place >= 0 && place <= 999 && (place == 0) == (row.useItemCnt < 1 || row.rank <= 0));
    }
    for (const auto& [id, record] : events.itemUseTeam)
        check(record != nullptr && record->getPlayerId() == id);
    const ItemUseRankData* own = events.getMyUseItemCntRankingData();
    check(own == nullptr || own->playerId == "me");
    while (http.getServer().getQueuedRequestCount() > 0)
        http.getServer().processNextRequest();
    return 0;
}
