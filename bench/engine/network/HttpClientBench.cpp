// 200 GETs of 64 KiB through HttpClient (queue, worker thread, main-thread delivery) against the
// same GETs made by a bare libcurl loop on one thread, both from the local server. The "ratio"
// counter is the client's time over the bare loop's.
#include <curl/curl.h>

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <thread>

#include "engine/director/CCDirector.h"
#include "engine/core/CCScheduler.h"
#include "engine/network/HttpClient.h"
#include "engine/network/HttpRequest.h"
#include "engine/network/HttpResponse.h"
#include "tests/support/LocalHttpServer.h"

using namespace engine::network;

namespace {

// Fetches the same body from an in-process server, first through the engine's client and then
// through plain libcurl, and adds up the time of each half. The client half queues all its
// requests at once and then drives the director's scheduler until every response is counted, while
// the bare half makes one blocking transfer after another.
constexpr int kRequests = 200;
constexpr std::size_t kBody = 64 * 1024;

testsupport::LocalHttpServer& server()
{
    // The static keeps one server alive for the whole process, started on first use; every request
    // gets the same 65,536-byte body.
    static testsupport::LocalHttpServer instance([](const testsupport::HttpRequestSeen&) {
        testsupport::HttpReply reply;
        reply.body.assign(kBody, 'x');
        return reply;
    });
    return instance;
}

void throughClient(const std::string& url)
{
    int done = 0;
    for (int i = 0; i < kRequests; ++i) {
        auto* request = new HttpRequest();
        request->setUrl(url);
        request->setRequestType(HttpRequest::Type::GET);
        request->setResponseCallback([&done](HttpClient*, HttpResponse* response) {
            // Only a complete body counts towards the total that ends the wait below.
            if (response->getResponseData()->size() == kBody)
                ++done;
        });
        HttpClient::getInstance()->send(request);
        // Gives up the reference from new; from here on the request lives through the client's
        // own.
        request->release();
    }
    engine::Scheduler* scheduler = engine::Director::getInstance()->getScheduler();
    // The callbacks write to the local done, so the function stays here until all 200 have been
    // counted.
    while (done < kRequests) {
        scheduler->update(0.0f);
        std::this_thread::yield();
    }
}

std::size_t sink(char*, std::size_t size, std::size_t count, void* user)
{
    *static_cast<std::size_t*>(user) += size * count;
    // libcurl treats any other return value as a write error and aborts the transfer.
    return size * count;
}

void bareLoop(const std::string& url)
{
    // One handle serves all the requests, which lets libcurl reuse its connection.
    CURL* handle = curl_easy_init();
    for (int i = 0; i < kRequests; ++i) {
        std::size_t received = 0;
        curl_easy_setopt(handle, CURLOPT_URL, url.c_str());
        curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, sink);
        curl_easy_setopt(handle, CURLOPT_WRITEDATA, &received);
        curl_easy_perform(handle);
        benchmark::DoNotOptimize(received);
    }
    curl_easy_cleanup(handle);
}

void BM_HttpClientOverBareCurlRatio(benchmark::State& state)
{
    const std::string url = server().url("/blob");
    using Steady = std::chrono::steady_clock;
    Steady::duration clientTime {}, bareTime {};
    for (auto _ : state) {
        const auto t0 = Steady::now();
        throughClient(url);
        const auto t1 = Steady::now();
        bareLoop(url);
        const auto t2 = Steady::now();
        clientTime += t1 - t0;
        bareTime += t2 - t1;
    }
    if (bareTime.count() > 0)
        state.counters["ratio"] = static_cast<double>(clientTime.count()) / static_cast<double>(bareTime.count());
    state.SetItemsProcessed(state.iterations() * kRequests);
    // Shuts the client down after timing, so the next run starts with a new one.
    HttpClient::destroyInstance();
}

} // namespace

// A fixed count replaces the library's own calibration: 3 iterations make 600 requests on each
// side.
BENCHMARK(BM_HttpClientOverBareCurlRatio)->Unit(benchmark::kMillisecond)->Iterations(3);
