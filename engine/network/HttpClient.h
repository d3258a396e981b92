#pragma once
// engine::network::HttpClient: the process-wide HTTP client. One worker thread works a queue of
// requests in order; sendImmediate runs one request on a thread of its own. Every response reaches
// its request's callback on the main thread, at a scheduler update after the transfer.
//
// Request pipeline:
//   main: send(request) -> request queue -> worker: transfer -> response queue
//         -> Scheduler::performFunctionInMainThread -> main: dispatchResponseCallbacks -> callback
//
// Thread note: every public operation belongs to the main thread. The client deletes itself once
// its owner (destroyInstance) and every running worker thread have let go of it.
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

namespace engine {
class Scheduler;
}

namespace engine::network {

class HttpCookie;
class HttpRequest;
class HttpResponse;

class HttpClient {
public:
    // The largest response body held in memory; a larger one fails the transfer.
    static constexpr long long MAX_RESPONSE_BODY = 256LL * 1024 * 1024;
    static constexpr std::size_t RESPONSE_BUFFER_SIZE = 256;

    static HttpClient* getInstance();
    static void destroyInstance();

    void enableCookies(const char* cookieFile);
    std::string getCookieFilename();
    HttpCookie* getCookie() const { return _cookie; }

    void setSSLVerification(const std::string& caFile) { setCaCertificateFile(caFile); }
    // Names a DER certificate among the resources that becomes the only trust anchor.
    void setCaCertificateFile(const std::string& caFile);
    std::string getCaCertificateFile();

    void send(HttpRequest* request);
    void sendImmediate(HttpRequest* request);

    void setTimeoutForConnect(int value);
    int getTimeoutForConnect();
    // A transfer that stays silent this long fails.
    void setTimeoutForRead(int value);
    int getTimeoutForRead();

    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

private:
    HttpClient();
    virtual ~HttpClient();

    void networkThread();
    void networkThreadAlone(HttpRequest* request, HttpResponse* response);
    void dispatchResponseCallbacks();
    void processResponse(HttpResponse* response, char* responseMessage);
    void increaseThreadCount();
    void decreaseThreadCountAndMayDeleteThis();
    // Posts fn to the main thread unless the client has been destroyed; false when dropped.
    bool postToMainThread(std::function<void()> fn);

    bool _isInited = false;

    int _timeoutForConnect = 30;
    std::mutex _timeoutForConnectMutex;
    int _timeoutForRead = 60;
    std::mutex _timeoutForReadMutex;

    int _threadCount = 0;
    std::mutex _threadCountMutex;

    Scheduler* _scheduler = nullptr;
    std::mutex _schedulerMutex;

    std::deque<HttpRequest*> _requestQueue;
    // One response per queued request (not the sentinel), made by send on the main thread.
    std::deque<HttpResponse*> _pendingResponses;
    std::mutex _requestQueueMutex;
    std::deque<HttpResponse*> _responseQueue;
    std::mutex _responseQueueMutex;

    std::string _cookieFilename;
    std::mutex _cookieFileMutex;
    std::string _sslCaFilename;
    std::mutex _sslCaFileMutex;

    // One lock for the jar pointer and its records: the worker threads read and update them.
    HttpCookie* _cookie = nullptr;
    std::mutex _cookieMutex;
    // Main thread only: set by destroyInstance, so deliveries already posted are dropped.
    std::shared_ptr<bool> _destroyed;

    std::condition_variable_any _sleepCondition;
    char _responseMessage[RESPONSE_BUFFER_SIZE];
    HttpRequest* _requestSentinel;
};

} // namespace engine::network
