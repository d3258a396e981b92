// HttpClient against the local scripted server: callback order and frame, status and header text,
// bodies by method, transport failures, stalls, oversized answers and destroyInstance.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "NetworkTestSupport.h"
#include "engine/network/HttpClient.h"
#include "engine/network/HttpRequest.h"
#include "engine/network/HttpResponse.h"
#include "tests/support/LocalHttpServer.h"
#include "tests/support/TempDir.h"

using namespace engine::network;
using testsupport::HttpReply;
using testsupport::HttpRequestSeen;
using testsupport::LocalHttpServer;

namespace {

// Holds copies taken inside the callback, so a test can check them after the callback has
// returned. The request keeps a bare pointer to this object, so it has to stay in place until the
// callback has run. The defaults are a state no finished request leaves: done is false and code is
// 0, while a failed transfer reports -1.
struct Outcome {
    bool done = false;
    bool succeed = false;
    long code = 0;
    std::string body;
    std::string header;
    std::string error;
};

// Returns the request with the one reference that new gave it, which the caller must release after
// handing the request to the client. outcome and order are captured as pointers, not copied.
HttpRequest* makeRequest(const std::string& url, HttpRequest::Type type, Outcome* outcome,
    std::vector<std::string>* order = nullptr, const std::string& tag = "")
{
    auto* request = new HttpRequest();
    request->setUrl(url);
    request->setRequestType(type);
    request->setTag(tag);
    request->setResponseCallback([outcome, order](HttpClient*, HttpResponse* response) {
        // done is set before the other fields. That relies on the callback and the waiting
        // predicate running on the same thread, so that no waiter sees a half-filled outcome.
        outcome->done = true;
        outcome->succeed = response->isSucceed();
        outcome->code = response->getResponseCode();
        // The body is copied by range and not as a C string, so a zero byte in it would not cut it
        // short.
        outcome->body.assign(response->getResponseData()->begin(), response->getResponseData()->end());
        outcome->header.assign(response->getResponseHeader()->begin(), response->getResponseHeader()->end());
        outcome->error = response->getErrorBuffer();
        // Only a test that compares delivery order passes a list; the tag then tells which request
        // was answered.
        if (order != nullptr)
            order->push_back(response->getHttpRequest()->getTag());
    });
    return request;
}

class HttpClientTest : public ::testing::Test {
protected:
    // Each test ends without a client, so a read timeout or certificate file set in one test does
    // not reach the next. The destructor body runs before the members are destroyed, so home still
    // exists when destroyInstance is called.
    ~HttpClientTest() override { HttpClient::destroyInstance(); }

    // Sends one request through the queue and waits for its callback.
    Outcome fetch(const std::string& url, HttpRequest::Type type = HttpRequest::Type::GET, const std::string& body = "")
    {
        Outcome outcome;
        HttpRequest* request = makeRequest(url, type, &outcome);
        // An empty body means setRequestData is not called at all, which differs from setting data
        // of length zero.
        if (!body.empty())
            request->setRequestData(body.data(), body.size());
        HttpClient::getInstance()->send(request);
        // The test gives up its reference straight after send. The request survives until its
        // callback only because the client holds a reference of its own.
        request->release();
        // This check is not fatal: after a failed wait the caller still gets an Outcome, with done
        // false.
        EXPECT_TRUE(nettest::pumpUntil([&] { return outcome.done; })) << url;
        return outcome;
    }

    testsupport::ScopedHome home;
};

// Picks the reply by request target. Targets without a branch of their own reach the last one,
// which echoes the target in the body; that is how a test can tell which path finally answered.
HttpReply statusReply(const HttpRequestSeen& request)
{
    HttpReply reply;
    if (request.target == "/missing") {
        reply.status = 404;
        // The wire says "Nope", yet the status row for this path expects "404 Not Found". The
        // client's header text must therefore take its wording from the code and not from the
        // server's reason.
        reply.reason = "Nope";
        reply.body = "no such page";
    } else if (request.target == "/chunked") {
        reply.body = "one-two-three-four";
        // The expected body is the same plain text, so the chunk framing must be gone by the time
        // the callback reads it.
        reply.chunked = true;
    } else if (request.target == "/redirect") {
        reply.status = 302;
        reply.reason = "Found";
        reply.headers = { { "Location", "/final" } };
    } else if (request.target == "/elsewhere") {
        reply.status = 302;
        // The target uses a scheme other than HTTP. A client that follows the redirect must end in
        // a failure, which the transport failure test checks.
        reply.headers = { { "Location", "ftp://127.0.0.1/file" } };
    } else {
        reply.headers = { { "X-First", "1" }, { "X-Second", "two words" } };
        reply.body = "hello from " + request.target;
    }
    return reply;
}

} // namespace

// Columns: path, succeed, code, body, status line.
struct StatusCase {
    const char* path;
    long code;
    const char* body;
    const char* statusLine;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// StatusCase. Without it, the parameter would be printed as raw bytes.
void PrintTo(const StatusCase& c, std::ostream* out)
{
    *out << c.path;
}

// HttpClientTest already derives from Test, so the parameter comes in through WithParamInterface;
// TestWithParam would bring in a second Test base.
class HttpStatusTest : public HttpClientTest, public ::testing::WithParamInterface<StatusCase> { };

TEST_P(HttpStatusTest, CompletedTransfersSucceedWhateverTheStatus)
{
    LocalHttpServer server(statusReply);
    const StatusCase& c = GetParam();
    const Outcome outcome = fetch(server.url(c.path));
    // Success means that the transfer completed, not that the status was good, so the 404 row must
    // pass here too.
    EXPECT_TRUE(outcome.succeed);
    EXPECT_EQ(outcome.code, c.code);
    EXPECT_EQ(outcome.body, c.body);
    // The text before the first newline is the status line. A carriage return left at its end
    // would break the comparison. For "/redirect" this line must already be the final 200, so the
    // 302 answer leaves nothing at the start of the text.
    EXPECT_EQ(outcome.header.substr(0, outcome.header.find('\n')), c.statusLine);
    EXPECT_NE(outcome.header.back(), '\n') << "no final newline";
    EXPECT_EQ(outcome.error, "");
}

// The last row follows a redirect: "/redirect" answers 302 with Location "/final", the client asks
// for that, and the default branch of statusReply answers 200 with "hello from /final".
INSTANTIATE_TEST_SUITE_P(Statuses, HttpStatusTest,
    ::testing::Values(StatusCase { "/page", 200, "hello from /page", "HTTP/1.1 200 OK" },
        StatusCase { "/missing", 404, "no such page", "HTTP/1.1 404 Not Found" },
        StatusCase { "/chunked", 200, "one-two-three-four", "HTTP/1.1 200 OK" },
        StatusCase { "/redirect", 200, "hello from /final", "HTTP/1.1 200 OK" }));

TEST_F(HttpClientTest, HeaderTextListsTheHeadersInArrivalOrder)
{
    LocalHttpServer server(statusReply);
    const Outcome outcome = fetch(server.url("/page"));
    // The last two headers are not in statusReply; the server adds them after the reply's own. The
    // length is 16 because "hello from /page" has 16 characters. Lines are joined by single
    // newlines, with none after the last.
    EXPECT_EQ(
        outcome.header, "HTTP/1.1 200 OK\nX-First: 1\nX-Second: two words\nContent-Length: 16\nConnection: close");
}

TEST_F(HttpClientTest, RequestHeadersAndBodiesByMethod)
{
    LocalHttpServer server(statusReply);
    // Columns: type, method seen, body sent, body expected at the server.
    struct Case {
        HttpRequest::Type type;
        const char* method;
        const char* sent;
        const char* seen;
    };
    // Data is set on all four requests, but only POST and PUT may send it. For GET and DELETE the
    // server must see an empty body.
    const Case cases[] = {
        { HttpRequest::Type::GET, "GET", "ignored", "" },
        { HttpRequest::Type::POST, "POST", "a=1&b=2", "a=1&b=2" },
        { HttpRequest::Type::PUT, "PUT", "put body", "put body" },
        { HttpRequest::Type::DELETE, "DELETE", "ignored", "" },
    };
    for (const Case& c : cases) {
        Outcome outcome;
        HttpRequest* request = makeRequest(server.url("/m"), c.type, &outcome);
        request->setRequestData(c.sent, std::char_traits<char>::length(c.sent));
        request->setHeaders({ "X-Token: abc", "X-Spaced:  two" });
        HttpClient::getInstance()->send(request);
        request->release();
        ASSERT_TRUE(nettest::pumpUntil([&] { return outcome.done; }));
        // The last request seen is the one just sent, because each pass waits for its callback
        // before the next begins.
        const HttpRequestSeen seen = server.requests().back();
        EXPECT_EQ(seen.method, c.method);
        EXPECT_EQ(seen.body, c.seen) << c.method;
        // The header goes out as "X-Token" and is looked up here in lower case.
        EXPECT_EQ(seen.header("x-token"), "abc");
    }
}

TEST_F(HttpClientTest, CallbacksArriveInQueueOrderOnLaterUpdates)
{
    LocalHttpServer server(statusReply);
    // Both callbacks append to this one list, so it shows their relative order, which two separate
    // outcomes could not.
    std::vector<std::string> order;
    Outcome first;
    Outcome second;
    HttpRequest* a = makeRequest(server.url("/a"), HttpRequest::Type::GET, &first, &order, "a");
    HttpRequest* b = makeRequest(server.url("/b"), HttpRequest::Type::GET, &second, &order, "b");
    HttpClient::getInstance()->send(a);
    HttpClient::getInstance()->send(b);
    a->release();
    b->release();
    EXPECT_TRUE(order.empty()) << "nothing is delivered inside send";
    // Waiting for the second request alone is enough: if the queue keeps its order, the first has
    // been delivered by then, and the comparison below fails if it has not.
    ASSERT_TRUE(nettest::pumpUntil([&] { return second.done; }));
    EXPECT_EQ(order, (std::vector<std::string> { "a", "b" }));
    // The server's own record shows that the requests were also sent in queue order, not merely
    // delivered in it.
    const auto seen = server.requests();
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].target, "/a");
}

TEST_F(HttpClientTest, TransportFailuresFailWithMinusOneAndATextAndTheQueueMovesOn)
{
    // This limit is what ends the "/stall" case, whose reply is held back. It is set before the
    // first request of the test.
    HttpClient::getInstance()->setTimeoutForRead(1);
    LocalHttpServer server([](const HttpRequestSeen& request) {
        HttpReply reply;
        if (request.target == "/stall")
            reply.delayMs = -1;
        if (request.target == "/elsewhere")
            return statusReply(request);
        if (request.target == "/huge") {
            // Announces 2^40 bytes, or 1,099,511,627,776, while the body is only "ok". The client
            // must refuse because of the announced size. The LL suffix is needed, as a 32-bit int
            // cannot be shifted by 40.
            reply.contentLength = 1LL << 40;
            reply.delayMs = 0;
        }
        reply.body = "ok";
        return reply;
    });
    // To get a port where nothing listens, a server is started, its port noted, and the server
    // destroyed at the end of the inner scope. A connection to that port should then be refused.
    int closedPort = 0;
    {
        LocalHttpServer gone(statusReply);
        closedPort = gone.port();
    }
    const std::string refused = "http://127.0.0.1:" + std::to_string(closedPort) + "/x";
    // Columns: URL, type, a word the error text holds.
    struct Case {
        std::string url;
        HttpRequest::Type type;
        // An empty word is found at position 0 of any string, so those rows only ask for some
        // error text. "larger" and "type" pin the reason where the client itself refuses the
        // answer or the request.
        const char* word;
    };
    const Case cases[] = {
        { refused, HttpRequest::Type::GET, "" },
        { server.url("/stall"), HttpRequest::Type::GET, "" },
        { server.url("/huge"), HttpRequest::Type::GET, "larger" },
        { server.url("/none"), HttpRequest::Type::NONE, "type" },
        { "ftp://127.0.0.1/file", HttpRequest::Type::GET, "" },
        { server.url("/elsewhere"), HttpRequest::Type::GET, "" },
    };
    for (const Case& c : cases) {
        const Outcome outcome = fetch(c.url, c.type);
        EXPECT_FALSE(outcome.succeed) << c.url;
        // -1 cannot be mistaken for an HTTP status. It is expected even for "/elsewhere", where a
        // 302 did arrive before the transfer failed.
        EXPECT_EQ(outcome.code, -1) << c.url;
        EXPECT_FALSE(outcome.error.empty()) << c.url;
        EXPECT_NE(outcome.error.find(c.word), std::string::npos) << outcome.error;
        // Strictly less, so the text and a terminating zero fit into a buffer of that size.
        EXPECT_LT(outcome.error.size(), HttpClient::RESPONSE_BUFFER_SIZE);
    }
    // The same client has just worked through six failures. "/after" matches no special target and
    // gets the plain "ok", which shows that neither the stall nor the refused answer blocks the
    // queue.
    EXPECT_EQ(fetch(server.url("/after")).body, "ok") << "the worker is free again";
    server.releaseStalls();
}

namespace {

// The older callback form: a target and its member function.
class Receiver : public engine::Ref {
public:
    // Only records the code; the test waits until the list is no longer empty and then checks it,
    // so a second delivery before the check would show as an extra entry.
    void onResponse(HttpClient*, HttpResponse* response) { codes.push_back(response->getResponseCode()); }
    std::vector<long> codes;
};

} // namespace

TEST_F(HttpClientTest, TargetAndSelectorReceiveWhenNoFunctionIsSet)
{
    LocalHttpServer server(statusReply);
    auto* receiver = new Receiver();
    auto* request = new HttpRequest();
    request->setUrl(server.url("/missing"));
    request->setRequestType(HttpRequest::Type::GET);
    request->setResponseCallback(receiver, httpresponse_selector(Receiver::onResponse));
    // One reference comes from new and one from the request. The second keeps the receiver alive
    // for as long as the request can still call it.
    EXPECT_EQ(receiver->getReferenceCount(), 2u) << "the request holds its target";
    HttpClient::getInstance()->send(request);
    request->release();
    ASSERT_TRUE(nettest::pumpUntil([&] { return !receiver->codes.empty(); }));
    EXPECT_EQ(receiver->codes, std::vector<long> { 404 });
    // The callback runs while the client still holds the request. A few more updates let it drop
    // that reference, and with it the request's hold on the receiver, before the count is read.
    nettest::pumpFor(0.02);
    EXPECT_EQ(receiver->getReferenceCount(), 1u) << "released with the request";
    receiver->release();
}

TEST_F(HttpClientTest, SendImmediateDeliversOnTheMainThreadToo)
{
    LocalHttpServer server(statusReply);
    Outcome outcome;
    HttpRequest* request = makeRequest(server.url("/now"), HttpRequest::Type::GET, &outcome);
    // The caller's reference is dropped right after this call as well, so this path must also keep
    // the request alive until its callback has run.
    HttpClient::getInstance()->sendImmediate(request);
    request->release();
    ASSERT_TRUE(nettest::pumpUntil([&] { return outcome.done; }));
    EXPECT_EQ(outcome.body, "hello from /now");
}

TEST_F(HttpClientTest, DestroyWithQueuedRequestsDeliversNothingAndANewClientWorks)
{
    LocalHttpServer server([](const HttpRequestSeen&) {
        HttpReply reply;
        // The delay keeps the answers from being complete when the client is destroyed just after
        // the three sends.
        reply.delayMs = 50;
        reply.body = "late";
        return reply;
    });
    Outcome outcomes[3];
    for (Outcome& outcome : outcomes) {
        HttpRequest* request = makeRequest(server.url("/q"), HttpRequest::Type::GET, &outcome);
        HttpClient::getInstance()->send(request);
        request->release();
    }
    // All three requests are handed over but no update has run yet, so no callback can have fired
    // before this point.
    HttpClient::destroyInstance();
    // The result of the wait is not used; the count is checked further down.
    nettest::pumpUntil([&] { return server.requestCount() == 3; });
    // The server may count a request before its reply has gone out. With a 50 ms delay per reply,
    // 0.2 s leaves time for the last answer to arrive and for a wrong callback to show up.
    nettest::pumpFor(0.2);
    for (const Outcome& outcome : outcomes)
        EXPECT_FALSE(outcome.done);
    EXPECT_EQ(server.requestCount(), 3) << "requests queued before the call are still worked";

    Outcome after;
    HttpRequest* request = makeRequest(server.url("/new"), HttpRequest::Type::GET, &after);
    // getInstance makes a fresh client here, which must work although the old one was destroyed
    // with requests still queued.
    HttpClient::getInstance()->send(request);
    request->release();
    ASSERT_TRUE(nettest::pumpUntil([&] { return after.done; }));
    EXPECT_EQ(after.body, "late");
}

TEST_F(HttpClientTest, AKnownCertificateFileLeavesPlainHttpAlone)
{
    LocalHttpServer server(statusReply);
    // The length 5 is passed because the last byte is zero; without it the string would end before
    // that byte. The file is named ".der" while the setting below says ".cer", so the client has
    // to look for the ".der" file beside the given name.
    testsupport::writeFile(home.dir().path() / "own.der", std::string("\x30\x03\x02\x01\x00", 5));
    HttpClient::getInstance()->setCaCertificateFile(home.dir().str() + "own.cer");
    EXPECT_EQ(fetch(server.url("/page")).body, "hello from /page");
    // The port is that of the plain HTTP server, so a connection is accepted but the TLS handshake
    // cannot succeed. The result is a transport failure, with -1 and no HTTP status.
    const Outcome tls = fetch("https://127.0.0.1:" + std::to_string(server.port()) + "/page");
    EXPECT_FALSE(tls.succeed) << "no TLS server answers there";
    EXPECT_EQ(tls.code, -1);
}

TEST_F(HttpClientTest, AnUnknownCertificateFileRefusesTheRequest)
{
    LocalHttpServer server(statusReply);
    HttpClient::getInstance()->setCaCertificateFile("nosuchcert.cer");
    // The getter returns the name exactly as it was set, while the error text below names the
    // ".der" file that was looked for.
    EXPECT_EQ(HttpClient::getInstance()->getCaCertificateFile(), "nosuchcert.cer");
    const Outcome outcome = fetch(server.url("/page"));
    EXPECT_FALSE(outcome.succeed);
    EXPECT_NE(outcome.error.find("nosuchcert.der"), std::string::npos) << outcome.error;
    // The refusal comes before anything is sent: the URL is plain HTTP, and still the server sees
    // no request.
    EXPECT_EQ(server.requestCount(), 0);
}
