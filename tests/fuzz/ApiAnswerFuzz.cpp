// Fuzz target: (protocol id, answer text) through the API client's whole answer handling. The
// first two bytes pick the protocol (ids beyond the table included), the rest is the answer.
// Afterwards the request must be gone, or the pipeline blocked with a dialog recorded, or the
// request waiting to be sent again: never in flight with nothing handed to the server.
#include "game/api/ApiDialogPresenter.h"
#include "game/api/ClientState.h"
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
#include <string>

namespace {

struct Client : FuzzApiClient {
    CountingPresenter presenter;

    Client()
        : FuzzApiClient("zq2-fuzz-api")
    {
        state.setDialogPresenter(&presenter);
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static Client client;
    if (size < 2)
        return 0;
    client.beginInput();
    HttpInfo& http = *client.http;

    const int32_t protocol = (data[0] | (data[1] << 8)) % 170;
    http.commonRequestProc(static_cast<HttpInfo::PROTOCOL>(protocol), {}, nullptr, data[0] & 1);
    const HttpData* front = http.getFrontRequest();
    if (!front)
        return 0; // refused: an id outside the table
    const std::size_t handedOver = http.getServer().getQueuedRequestCount();
    const int dialogsBefore = client.presenter.opened;

    ServerResponse response;
    response.data.assign(reinterpret_cast<const char*>(data + 2), size - 2);
    response.succeeded = true;
    http.httpReqCallBack(std::to_string(front->getSeqNo()), HttpInfo::getBaseUrl() + "/fuzz", response);

    const bool removed = http.getQueuedCount() == 0;
    const bool blockedWithDialog = http.isBlocked() && client.presenter.opened > dialogsBefore;
    // In flight with nothing new handed over: the answer just handled was the only one to come.
    const bool waitingOnNothing = http.isInFlight() && http.getServer().getQueuedRequestCount() == handedOver;
    if (!removed && !blockedWithDialog && waitingOnNothing)
        __builtin_trap();
    // Let the server answer what it holds, so the queue does not grow from run to run.
    while (http.getServer().getQueuedRequestCount() > 0)
        http.getServer().processNextRequest();
    return 0;
}
