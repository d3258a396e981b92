// A small scripted HTTP/1.1 server on 127.0.0.1 for network tests. Each connection gets one
// answer from the test's handler and is then closed. It misbehaves on request: it can stall,
// cut a body after N bytes or send a body in chunks.
#pragma once

#include <atomic>
#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace testsupport {

struct HttpRequestSeen {
    std::string method;
    std::string target; // path and query
    std::string host; // the Host header
    // Lower-cased names.
    std::map<std::string, std::string> headers;
    std::string body;

    std::string header(const std::string& lowerName) const;
};

struct HttpReply {
    int status = 200;
    std::string reason = "OK";
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;
    bool chunked = false;
    // Body bytes sent before the connection is cut; -1 sends it all.
    long cutAfter = -1;
    // After a cut, hold the connection open until the server stops or releases its stalls.
    bool holdAfterCut = false;
    // Milliseconds to wait before answering; -1 waits until the server stops.
    int delayMs = 0;
    // Milliseconds to wait after sending the headers and before the body.
    int bodyDelayMs = 0;
    // Announce this Content-Length instead of the body's own (-1: the body's).
    long long contentLength = -1;
};

class LocalHttpServer {
public:
    using Handler = std::function<HttpReply(const HttpRequestSeen&)>;

    // Listens on 127.0.0.1 at a port the kernel picks.
    explicit LocalHttpServer(Handler handler);
    ~LocalHttpServer();
    LocalHttpServer(const LocalHttpServer&) = delete;
    LocalHttpServer& operator=(const LocalHttpServer&) = delete;

    int port() const { return _port; }
    // "http://127.0.0.1:<port>" + path; host may be given as "a.localhost".
    std::string url(const std::string& path, const std::string& host = "127.0.0.1") const;

    std::vector<HttpRequestSeen> requests() const;
    int requestCount() const;
    // The largest number of requests in hand at one time (from arrival until the body goes out).
    int maxConcurrent() const { return _maxActive.load(); }
    // Lets the waiting (stalled) answers go on.
    void releaseStalls();

private:
    void acceptLoop();
    void serve(int fd);
    // Waits up to ms (forever for -1); false when the server is stopping.
    bool wait(int ms);

    Handler _handler;
    int _listenFd = -1;
    int _port = 0;
    std::thread _acceptThread;
    std::vector<std::thread> _workers;
    std::vector<int> _openFds;
    mutable std::mutex _mutex;
    std::condition_variable _cv;
    bool _stopping = false;
    bool _stallsReleased = false;
    std::vector<HttpRequestSeen> _requests;
    std::atomic<int> _active { 0 };
    std::atomic<int> _maxActive { 0 };
};

} // namespace testsupport
