// The scripted local HTTP server of the network tests: POSIX sockets, one thread per connection.
#include "tests/support/LocalHttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>

namespace testsupport {

namespace {

std::string lower(std::string text)
{
    // The cast to unsigned char is needed: std::tolower is undefined for negative values, which
    // bytes above 0x7F become where char is signed.
    for (char& ch : text)
        ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    return text;
}

// Loops because send may take fewer bytes than asked. False means part of the data may already be
// out, so serve sends nothing more on that connection.
bool sendAll(int fd, const char* data, std::size_t size)
{
    while (size > 0) {
        // Without MSG_NOSIGNAL a client that has hung up would raise SIGPIPE and end the whole
        // test process; with it the call returns -1.
        const ssize_t sent = ::send(fd, data, size, MSG_NOSIGNAL);
        if (sent <= 0)
            return false;
        data += sent;
        size -= static_cast<std::size_t>(sent);
    }
    return true;
}

bool sendAll(int fd, const std::string& text)
{
    return sendAll(fd, text.data(), text.size());
}

} // namespace

// Names match only in lower case, as serve stores them. A missing header and one with an empty
// value both give an empty string.
std::string HttpRequestSeen::header(const std::string& lowerName) const
{
    auto it = headers.find(lowerName);
    return it == headers.end() ? std::string() : it->second;
}

LocalHttpServer::LocalHttpServer(Handler handler)
    : _handler(std::move(handler))
{
    _listenFd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address {};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;
    ::bind(_listenFd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    ::listen(_listenFd, 64);
    // With port 0 bound, the real port is known only after asking the socket for its address; it
    // comes back in network byte order.
    socklen_t length = sizeof address;
    ::getsockname(_listenFd, reinterpret_cast<sockaddr*>(&address), &length);
    _port = ntohs(address.sin_port);
    // Started last, so that acceptLoop finds _listenFd set.
    _acceptThread = std::thread(&LocalHttpServer::acceptLoop, this);
}

// Wakes each kind of blocked thread before joining it: the shutdowns end a recv or accept4, the
// notify ends a wait.
LocalHttpServer::~LocalHttpServer()
{
    {
        std::lock_guard<std::mutex> lock(_mutex);
        _stopping = true;
        for (int fd : _openFds)
            ::shutdown(fd, SHUT_RDWR);
    }
    _cv.notify_all();
    ::shutdown(_listenFd, SHUT_RDWR);
    ::close(_listenFd);
    // Joined before the workers because acceptLoop appends to _workers; once it has ended, the
    // vector can be walked without the lock.
    _acceptThread.join();
    for (std::thread& worker : _workers)
        worker.join();
}

std::string LocalHttpServer::url(const std::string& path, const std::string& host) const
{
    return "http://" + host + ":" + std::to_string(_port) + path;
}

std::vector<HttpRequestSeen> LocalHttpServer::requests() const
{
    std::lock_guard<std::mutex> lock(_mutex);
    return _requests;
}

int LocalHttpServer::requestCount() const
{
    std::lock_guard<std::mutex> lock(_mutex);
    return static_cast<int>(_requests.size());
}

// The flag stays set, so later open-ended waits return at once too. Timed delays still run their
// full length.
void LocalHttpServer::releaseStalls()
{
    {
        std::lock_guard<std::mutex> lock(_mutex);
        _stallsReleased = true;
    }
    _cv.notify_all();
}

// A timeout counts as success: wait(200) returns true after 200 ms, even if releaseStalls is
// called meanwhile. A negative ms ends on a release (true) or on stopping (false).
bool LocalHttpServer::wait(int ms)
{
    std::unique_lock<std::mutex> lock(_mutex);
    auto done = [this] { return _stopping || _stallsReleased; };
    if (ms < 0) {
        _cv.wait(lock, done);
    } else {
        _cv.wait_for(lock, std::chrono::milliseconds(ms), [this] { return _stopping; });
    }
    return !_stopping;
}

void LocalHttpServer::acceptLoop()
{
    for (;;) {
        const int fd = ::accept4(_listenFd, nullptr, nullptr, SOCK_CLOEXEC);
        // Checking _stopping and registering the socket under one lock leaves no gap: a new
        // connection is either in _openFds when the destructor shuts those down, or is closed
        // here.
        std::lock_guard<std::mutex> lock(_mutex);
        if (fd < 0 || _stopping) {
            if (fd >= 0)
                ::close(fd);
            return;
        }
        _openFds.push_back(fd);
        _workers.emplace_back(&LocalHttpServer::serve, this, fd);
    }
}

void LocalHttpServer::serve(int fd)
{
    // A connection counts as active until its body starts going out: the client cannot finish it
    // (and so start another) before that, so overlapping counts are real concurrency.
    bool counted = true;
    const int now = ++_active;
    int seen = _maxActive.load();
    // Raises the maximum without a lock. A failed exchange reloads seen, so with now at 3 the loop
    // ends if another thread has meanwhile stored 4.
    while (now > seen && !_maxActive.compare_exchange_weak(seen, now)) { }

    std::string input;
    char buffer[8192];
    std::size_t headerEnd = std::string::npos;
    // Searches the whole input again after each read, since the blank line may be split between
    // two. If the client closes first, headerEnd stays npos and the request is neither recorded
    // nor answered.
    while ((headerEnd = input.find("\r\n\r\n")) == std::string::npos) {
        const ssize_t got = ::recv(fd, buffer, sizeof buffer, 0);
        if (got <= 0)
            break;
        input.append(buffer, static_cast<std::size_t>(got));
    }
    if (headerEnd != std::string::npos) {
        HttpRequestSeen request;
        std::size_t lineEnd = input.find("\r\n");
        const std::string first = input.substr(0, lineEnd);
        // For "GET /a?b=1 HTTP/1.1" the spaces are at 3 and 10, so the target is the 6 characters
        // from index 4.
        const std::size_t space1 = first.find(' ');
        const std::size_t space2 = first.find(' ', space1 + 1);
        request.method = first.substr(0, space1);
        request.target = first.substr(space1 + 1, space2 - space1 - 1);
        std::size_t pos = lineEnd + 2;
        while (pos < headerEnd) {
            lineEnd = input.find("\r\n", pos);
            const std::string line = input.substr(pos, lineEnd - pos);
            const std::size_t colon = line.find(':');
            if (colon != std::string::npos) {
                std::string value = line.substr(colon + 1);
                value.erase(0, value.find_first_not_of(' '));
                // A repeated header keeps its last value.
                request.headers[lower(line.substr(0, colon))] = value;
            }
            pos = lineEnd + 2;
        }
        request.host = request.header("host");
        // Without a Content-Length the empty string parses as 0, and no further body is read.
        const std::size_t length = std::strtoul(request.header("content-length").c_str(), nullptr, 10);
        request.body = input.substr(headerEnd + 4);
        while (request.body.size() < length) {
            const ssize_t got = ::recv(fd, buffer, sizeof buffer, 0);
            if (got <= 0)
                break;
            request.body.append(buffer, static_cast<std::size_t>(got));
        }
        {
            // Recorded before the handler runs, so a test sees the request while its answer is
            // still stalled. The lock is released first, so handlers of several connections can
            // run at once.
            std::lock_guard<std::mutex> lock(_mutex);
            _requests.push_back(request);
        }
        const HttpReply reply = _handler(request);
        if (reply.delayMs == 0 || wait(reply.delayMs)) {
            std::string head = "HTTP/1.1 " + std::to_string(reply.status) + " " + reply.reason + "\r\n";
            for (const auto& [name, value] : reply.headers)
                head += name + ": " + value + "\r\n";
            if (reply.chunked) {
                head += "Transfer-Encoding: chunked\r\n";
            } else {
                // Taken from the uncut body: 10 bytes with cutAfter 4 announce 10 and send 4,
                // which the client sees as a broken transfer.
                const long long announced
                    = reply.contentLength >= 0 ? reply.contentLength : static_cast<long long>(reply.body.size());
                head += "Content-Length: " + std::to_string(announced) + "\r\n";
            }
            head += "Connection: close\r\n\r\n";
            bool ok = sendAll(fd, head);
            if (ok && reply.bodyDelayMs != 0)
                ok = wait(reply.bodyDelayMs);
            --_active;
            counted = false;
            std::string body = reply.body;
            if (reply.cutAfter >= 0)
                body.resize(std::min<std::size_t>(body.size(), reply.cutAfter));
            if (ok && reply.chunked) {
                // Three chunks at most, so the reader has to join them.
                const std::size_t step = std::max<std::size_t>(1, (body.size() + 2) / 3);
                // The step rounds up: 10 bytes give (10 + 2) / 3 = 4, so chunks of 4, 4 and 2,
                // each led by its size in hex.
                for (std::size_t at = 0; ok && at < body.size(); at += step) {
                    const std::string part = body.substr(at, step);
                    char size[32];
                    std::snprintf(size, sizeof size, "%zx\r\n", part.size());
                    ok = sendAll(fd, size) && sendAll(fd, part) && sendAll(fd, "\r\n");
                }
                // After a cut the closing zero chunk is left out, so the client can tell that the
                // body is incomplete.
                if (ok && reply.cutAfter < 0)
                    sendAll(fd, "0\r\n\r\n");
            } else if (ok) {
                ok = sendAll(fd, body);
            }
            if (ok && reply.cutAfter >= 0 && reply.holdAfterCut)
                wait(-1);
        }
    }
    ::shutdown(fd, SHUT_WR);
    {
        // Unlisted before the close: the kernel may reuse the number, and the destructor would
        // then shut down an unrelated descriptor.
        std::lock_guard<std::mutex> lock(_mutex);
        _openFds.erase(std::remove(_openFds.begin(), _openFds.end(), fd), _openFds.end());
    }
    // Still counted when the headers never completed or the server stopped during the first delay.
    if (counted)
        --_active;
    // Drain what the client still sends, so the close does not reset the connection early.
    while (::recv(fd, buffer, sizeof buffer, MSG_DONTWAIT) > 0) { }
    ::close(fd);
}

} // namespace testsupport
