// engine::network::HttpClient over libcurl: the queue worker, the one-shot threads, the transfer
// itself and the main-thread delivery.
#include "engine/network/HttpClient.h"

#include <algorithm>
#include <cstdio>
#include <new>
#include <set>
#include <thread>

#include "engine/director/CCDirector.h"
#include "engine/core/CCFileUtils.h"
#include "engine/core/CCScheduler.h"
#include "engine/network/CurlSupport.h"
#include "engine/network/HttpCookie.h"
#include "engine/network/HttpRequest.h"
#include "engine/network/HttpResponse.h"

namespace engine::network {

namespace {

// No lock guards this pointer, so getInstance and destroyInstance must be called from one thread.
HttpClient* s_httpClient = nullptr;

// What one transfer gathers from libcurl's callbacks.
struct TransferState {
    // Points at a buffer owned by the caller of the transfer, which must outlive the libcurl
    // handle.
    std::vector<char>* body = nullptr;
    // Tells an oversized body apart from other write errors, since libcurl reports both with the
    // same code.
    bool bodyTooLarge = false;
    // Header lines of the latest response (a redirect or a 100 starts them afresh).
    std::vector<std::string> headerLines;
    // Names of every cookie the answers set.
    std::set<std::string> cookieNames;
};

// Appends a chunk to the body and returns the number of bytes taken. Returning 0 for a non-empty
// chunk makes libcurl abort the transfer. The limit is checked before the insert, so the body
// never grows past MAX_RESPONSE_BODY; a body of exactly that size is accepted.
std::size_t writeBody(char* data, std::size_t size, std::size_t count, void* user)
{
    auto* state = static_cast<TransferState*>(user);
    const std::size_t bytes = size * count;
    if (static_cast<long long>(state->body->size() + bytes) > HttpClient::MAX_RESPONSE_BODY) {
        state->bodyTooLarge = true;
        return 0;
    }
    state->body->insert(state->body->end(), data, data + bytes);
    return bytes;
}

// libcurl calls this once per header line, status lines included. It returns the full byte count
// even for lines it skips, because a smaller number would abort the transfer.
std::size_t writeHeader(char* data, std::size_t size, std::size_t count, void* user)
{
    auto* state = static_cast<TransferState*>(user);
    const std::size_t bytes = size * count;
    std::string_view line(data, bytes);
    // A status line opens a new response, so what an earlier redirect or interim answer left is
    // thrown away. cookieNames is kept on purpose, as a cookie set by a redirect still has to
    // reach the jar.
    if (line.substr(0, 5) == "HTTP/") {
        state->headerLines.clear();
        state->body->clear();
        return bytes;
    }
    const std::string name = curlsupport::headerName(line);
    // The blank line that ends the headers has no colon and is skipped here.
    if (name.empty())
        return bytes;
    const std::string value = curlsupport::headerValue(line);
    // The name keeps the spelling the server sent; the lower-cased copy serves for comparison
    // only.
    state->headerLines.push_back(std::string(line.substr(0, line.find(':'))) + ": " + value);
    if (name == "set-cookie")
        state->cookieNames.insert(value.substr(0, value.find('=')));
    return bytes;
}

// Puts a failed transfer into its common form: code -1, not succeeded, and the text in the
// caller's buffer. The buffer must hold RESPONSE_BUFFER_SIZE bytes, and longer text is cut to fit.
void fail(HttpResponse* response, char* message, const char* text)
{
    std::snprintf(message, HttpClient::RESPONSE_BUFFER_SIZE, "%s", text);
    response->setResponseCode(-1);
    response->setSucceed(false);
    response->setErrorBuffer(message);
}

} // namespace

HttpClient* HttpClient::getInstance()
{
    if (s_httpClient == nullptr)
        s_httpClient = new (std::nothrow) HttpClient();
    return s_httpClient;
}

// Detaches the client from the main thread and gives up the instance's own share of the thread
// count. The object itself lives on until the last running thread has finished, so this call does
// not wait for transfers. A later getInstance creates a new client.
void HttpClient::destroyInstance()
{
    if (s_httpClient == nullptr)
        return;
    HttpClient* client = s_httpClient;
    s_httpClient = nullptr;
    *client->_destroyed = true;
    {
        // Taking the scheduler mutex waits for a post in progress. Once the pointer is null,
        // postToMainThread returns false.
        std::lock_guard<std::mutex> lock(client->_schedulerMutex);
        if (client->_scheduler != nullptr)
            client->_scheduler->unscheduleAllForTarget(client);
        client->_scheduler = nullptr;
    }
    {
        std::lock_guard<std::mutex> lock(client->_requestQueueMutex);
        // The sentinel goes to the back, so the worker still transfers the requests queued ahead
        // of it before it stops. Their answers are no longer delivered.
        client->_requestQueue.push_back(client->_requestSentinel);
    }
    client->_sleepCondition.notify_one();
    client->decreaseThreadCountAndMayDeleteThis();
}

// The count starts at 1 for the instance itself, which destroyInstance gives back. With one worker
// it goes 1, 2 on the first send, 1 on destroyInstance and 0 when the worker ends, and that last
// step deletes the client.
HttpClient::HttpClient()
    : _threadCount(1)
    , _destroyed(std::make_shared<bool>(false))
    , _requestSentinel(new HttpRequest())
{
    curlsupport::ensureGlobalInit();
    std::fill(std::begin(_responseMessage), std::end(_responseMessage), '\0');
    // The scheduler is fetched once here, so worker threads do not have to ask the Director for
    // it.
    _scheduler = Director::getInstance()->getScheduler();
}

// Runs on whichever thread brings the count to zero, which may be a worker. By then no network
// thread is using the client, so _cookieFilename is read without its own mutex. The jar is written
// to disk here before it is deleted.
HttpClient::~HttpClient()
{
    _requestSentinel->release();
    std::lock_guard<std::mutex> lock(_cookieMutex);
    if (_cookie != nullptr) {
        if (!_cookieFilename.empty())
            _cookie->writeFile();
        delete _cookie;
        _cookie = nullptr;
    }
}

// Turns the cookie jar on: a non-empty _cookieFilename is what processResponse tests. The two
// mutexes are taken one after the other and not nested, so no lock order has to be kept between
// them.
void HttpClient::enableCookies(const char* cookieFile)
{
    std::string path = cookieFile != nullptr ? FileUtils::getInstance()->fullPathForFilename(cookieFile)
                                             : FileUtils::getInstance()->getWritablePath() + "cookieFile.txt";
    {
        std::lock_guard<std::mutex> lock(_cookieFileMutex);
        _cookieFilename = path;
    }
    std::lock_guard<std::mutex> lock(_cookieMutex);
    if (_cookie == nullptr)
        _cookie = new HttpCookie();
    // NOTE: the file is read once per path; reading it again would drop what arrived since.
    if (_cookie->getCookieFileName() == path)
        return;
    _cookie->setCookieFileName(path);
    _cookie->readFile();
}

std::string HttpClient::getCookieFilename()
{
    std::lock_guard<std::mutex> lock(_cookieFileMutex);
    return _cookieFilename;
}

// The name is read when a transfer is set up, so a change affects transfers that start later.
void HttpClient::setCaCertificateFile(const std::string& caFile)
{
    std::lock_guard<std::mutex> lock(_sslCaFileMutex);
    _sslCaFilename = caFile;
}

std::string HttpClient::getCaCertificateFile()
{
    std::lock_guard<std::mutex> lock(_sslCaFileMutex);
    return _sslCaFilename;
}

// In seconds, as libcurl's connect timeout expects.
void HttpClient::setTimeoutForConnect(int value)
{
    std::lock_guard<std::mutex> lock(_timeoutForConnectMutex);
    _timeoutForConnect = value;
}

int HttpClient::getTimeoutForConnect()
{
    std::lock_guard<std::mutex> lock(_timeoutForConnectMutex);
    return _timeoutForConnect;
}

void HttpClient::setTimeoutForRead(int value)
{
    std::lock_guard<std::mutex> lock(_timeoutForReadMutex);
    _timeoutForRead = value;
}

int HttpClient::getTimeoutForRead()
{
    std::lock_guard<std::mutex> lock(_timeoutForReadMutex);
    return _timeoutForRead;
}

// Queues the request for the single worker, which handles requests one at a time in the order
// sent. The first call starts that worker, even when the request is null. The reference taken here
// is released after delivery or when the queues are dropped.
void HttpClient::send(HttpRequest* request)
{
    if (!_isInited) {
        // Counted before the thread exists, so the client cannot be deleted between its start and
        // its first use of a member.
        increaseThreadCount();
        std::thread(&HttpClient::networkThread, this).detach();
        _isInited = true;
    }
    if (request == nullptr)
        return;
    request->retain();
    // NOTE: the response is made here, on the main thread, so that reference counts are only ever
    // changed on the main thread while a caller may still hold the request.
    auto* response = new HttpResponse(request);
    {
        // Both queues grow under one lock, so the front request and the front response always
        // belong together.
        std::lock_guard<std::mutex> lock(_requestQueueMutex);
        _requestQueue.push_back(request);
        _pendingResponses.push_back(response);
    }
    _sleepCondition.notify_one();
}

// Gives the request a thread of its own, so it does not wait behind the queue and may be answered
// before requests sent earlier. The number of such threads is not limited here.
void HttpClient::sendImmediate(HttpRequest* request)
{
    if (request == nullptr)
        return;
    request->retain();
    auto* response = new HttpResponse(request);
    // Must come before the thread starts: a fast transfer would otherwise lower the count from 1
    // to 0 and delete a client still in use.
    increaseThreadCount();
    std::thread(&HttpClient::networkThreadAlone, this, request, response).detach();
}

void HttpClient::networkThread()
{
    for (;;) {
        HttpRequest* request = nullptr;
        HttpResponse* response = nullptr;
        {
            std::unique_lock<std::mutex> lock(_requestQueueMutex);
            // The predicate covers spurious wake-ups and a notify that came before the wait began.
            _sleepCondition.wait(lock, [this] { return !_requestQueue.empty(); });
            request = _requestQueue.front();
            _requestQueue.pop_front();
            // Tested before _pendingResponses is popped, because the sentinel is queued without a
            // response.
            if (request == _requestSentinel)
                break;
            response = _pendingResponses.front();
            _pendingResponses.pop_front();
        }
        // Runs without a lock, so send can add requests during a transfer. The worker alone uses
        // _responseMessage; one-shot threads bring their own buffer.
        processResponse(response, _responseMessage);
        {
            std::lock_guard<std::mutex> lock(_responseQueueMutex);
            _responseQueue.push_back(response);
        }
        // One post per queued response, and each run of dispatchResponseCallbacks takes one off
        // the front. If the post is refused, the response stays in the queue and is released after
        // the loop.
        postToMainThread([this] { dispatchResponseCallbacks(); });
    }
    // Whatever was queued behind the sentinel or never delivered is dropped here.
    {
        std::lock_guard<std::mutex> lock(_requestQueueMutex);
        for (HttpResponse* response : _pendingResponses)
            response->release();
        for (HttpRequest* request : _requestQueue)
            if (request != _requestSentinel)
                request->release();
        _pendingResponses.clear();
        _requestQueue.clear();
    }
    {
        std::lock_guard<std::mutex> lock(_responseQueueMutex);
        for (HttpResponse* response : _responseQueue) {
            // The request still carries the reference send took, so it is released along with its
            // response.
            response->getHttpRequest()->release();
            response->release();
        }
        _responseQueue.clear();
    }
    // The client may be gone once this returns, so it has to be the last statement.
    decreaseThreadCountAndMayDeleteThis();
}

// Transfers one request and captures the pair in the posted function, bypassing the response
// queue. A callback takes precedence over a target and selector; with neither, the answer is
// released unseen.
void HttpClient::networkThreadAlone(HttpRequest* request, HttpResponse* response)
{
    char message[RESPONSE_BUFFER_SIZE] = {};
    processResponse(response, message);
    const bool posted = postToMainThread([this, request, response] {
        const ccHttpRequestCallback& callback = request->getCallback();
        if (callback) {
            callback(this, response);
        } else if (request->getTarget() != nullptr && request->getSelector() != nullptr) {
            (request->getTarget()->*request->getSelector())(this, response);
        }
        response->release();
        request->release();
    });
    // NOTE: an answer that can no longer be delivered is left to the process's end, as releasing
    // it here would touch reference counts off the main thread.
    (void)posted;
    decreaseThreadCountAndMayDeleteThis();
}

// Hands the function to the main thread and returns false once destroyInstance has cleared the
// scheduler. True means it was posted, not that it has run or will run. The mutex is held across
// the post so the scheduler cannot be cleared halfway.
bool HttpClient::postToMainThread(std::function<void()> fn)
{
    std::lock_guard<std::mutex> lock(_schedulerMutex);
    if (_scheduler == nullptr)
        return false;
    // The flag is captured as a shared pointer of its own, so it can still be read after the
    // client has been deleted.
    std::shared_ptr<bool> destroyed = _destroyed;
    _scheduler->performFunctionInMainThread([destroyed, fn = std::move(fn)] {
        // A delivery posted before destroyInstance must not reach a client that may be gone.
        if (!*destroyed)
            fn();
    });
    return true;
}

// Delivers one response on the main thread. The queue lock is dropped before the callback, which
// may take long or send further requests.
void HttpClient::dispatchResponseCallbacks()
{
    HttpResponse* response = nullptr;
    {
        std::lock_guard<std::mutex> lock(_responseQueueMutex);
        if (_responseQueue.empty())
            return;
        response = _responseQueue.front();
        _responseQueue.pop_front();
    }
    HttpRequest* request = response->getHttpRequest();
    const ccHttpRequestCallback& callback = request->getCallback();
    if (callback) {
        callback(this, response);
    } else if (request->getTarget() != nullptr && request->getSelector() != nullptr) {
        (request->getTarget()->*request->getSelector())(this, response);
    }
    // From here on only locals are used, because the callback may have called destroyInstance and
    // the client may already be deleted.
    response->release();
    request->release();
}

void HttpClient::increaseThreadCount()
{
    std::lock_guard<std::mutex> lock(_threadCountMutex);
    ++_threadCount;
}

// The result is noted under the lock and the delete happens after it, since the mutex is a member
// and must not be destroyed while held. Callers must not touch the client afterwards.
void HttpClient::decreaseThreadCountAndMayDeleteThis()
{
    bool last = false;
    {
        std::lock_guard<std::mutex> lock(_threadCountMutex);
        last = --_threadCount == 0;
    }
    if (last)
        delete this;
}

// Carries out one blocking transfer on the calling thread and fills in the response. Failures go
// through fail; the header and body are copied into the response on success only, so an aborted
// transfer leaves no partial data there.
void HttpClient::processResponse(HttpResponse* response, char* responseMessage)
{
    HttpRequest* request = response->getHttpRequest();
    const char* method = nullptr;
    switch (request->getRequestType()) {
    case HttpRequest::Type::GET:
        method = "GET";
        break;
    case HttpRequest::Type::POST:
        method = "POST";
        break;
    case HttpRequest::Type::PUT:
        method = "PUT";
        break;
    case HttpRequest::Type::DELETE:
        method = "DELETE";
        break;
    case HttpRequest::Type::NONE:
        break;
    }
    // A request of type NONE is turned away before a handle is created, so there is nothing to
    // clean up.
    if (method == nullptr) {
        fail(response, responseMessage, "HttpClient: the request has no type; nothing was sent");
        return;
    }

    CURL* handle = curl_easy_init();
    if (handle == nullptr) {
        fail(response, responseMessage, "HttpClient: cannot start a transfer");
        return;
    }
    // libcurl writes into this array during the transfer, so it has to outlive the handle.
    char curlError[CURL_ERROR_SIZE] = {};
    TransferState state;
    std::vector<char> body;
    state.body = &body;
    curlsupport::setCommonOptions(handle);
    curl_easy_setopt(handle, CURLOPT_ERRORBUFFER, curlError);
    curl_easy_setopt(handle, CURLOPT_URL, request->getUrl());
    curl_easy_setopt(handle, CURLOPT_CONNECTTIMEOUT, static_cast<long>(getTimeoutForConnect()));
    // A transfer that moves no byte for the read timeout gives up.
    curl_easy_setopt(handle, CURLOPT_LOW_SPEED_LIMIT, 1L);
    // Raised to at least 1 second, because 0 would switch the stall check off.
    curl_easy_setopt(handle, CURLOPT_LOW_SPEED_TIME, static_cast<long>(std::max(1, getTimeoutForRead())));
    // Refuses a body whose announced length is already too large; writeBody enforces the same
    // limit while data arrives.
    curl_easy_setopt(handle, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(MAX_RESPONSE_BODY));
    curl_easy_setopt(handle, CURLOPT_ACCEPT_ENCODING, "");
    curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, writeBody);
    curl_easy_setopt(handle, CURLOPT_WRITEDATA, &state);
    curl_easy_setopt(handle, CURLOPT_HEADERFUNCTION, writeHeader);
    curl_easy_setopt(handle, CURLOPT_HEADERDATA, &state);

    const std::string caFile = getCaCertificateFile();
    if (!caFile.empty()) {
        // The configured extension is replaced: "certs/root.pem" becomes "certs/root.der", and
        // "root" without a dot becomes "root.der".
        const std::string name = caFile.substr(0, caFile.rfind('.')) + ".der";
        FileUtils* files = FileUtils::getInstance();
        const std::string path = files->fullPathForFilename(name);
        const std::string der = path.empty() ? std::string() : files->getStringFromFile(path);
        // A configured certificate that is missing or empty fails the request rather than falling
        // back to the default authorities.
        if (der.empty()) {
            curl_easy_cleanup(handle);
            const std::string text = "HttpClient: CA certificate " + name + " not found";
            fail(response, responseMessage, text.c_str());
            return;
        }
        const std::string pem = curlsupport::derToPem(der);
        // The PEM text goes out of scope before the transfer starts, so libcurl is told to keep a
        // copy.
        curl_blob blob { const_cast<char*>(pem.data()), pem.size(), CURL_BLOB_COPY };
        curl_easy_setopt(handle, CURLOPT_CAINFO_BLOB, &blob);
    }

    curl_slist* headers = nullptr;
    for (const std::string& header : request->getHeaders()) {
        // An entry without a colon is not a header line and is left out.
        if (header.find(':') == std::string::npos)
            continue;
        headers = curl_slist_append(headers, header.c_str());
    }
    // libcurl would otherwise add "Expect: 100-continue" to larger bodies.
    headers = curl_slist_append(headers, "Expect:");
    // libcurl keeps a pointer to this list, so it is freed after curl_easy_perform and not before.
    curl_easy_setopt(handle, CURLOPT_HTTPHEADER, headers);

    const std::string methodText = method;
    // Data attached to a GET or DELETE is not sent.
    const bool hasBody = (methodText == "POST" || methodText == "PUT") && request->getRequestDataSize() > 0;
    if (methodText == "GET") {
        curl_easy_setopt(handle, CURLOPT_HTTPGET, 1L);
    } else if (methodText == "POST") {
        curl_easy_setopt(handle, CURLOPT_POST, 1L);
    } else {
        // This changes just the method name. For a PUT with data, the body comes from the
        // POSTFIELDS options below.
        curl_easy_setopt(handle, CURLOPT_CUSTOMREQUEST, method);
    }
    if (hasBody) {
        // The explicit size lets binary data with zero bytes through whole. The data itself is not
        // copied by libcurl, so the request must stay alive during the transfer; the reference
        // taken when it was sent ensures that.
        curl_easy_setopt(handle, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request->getRequestDataSize()));
        curl_easy_setopt(handle, CURLOPT_POSTFIELDS, request->getRequestData());
    } else if (methodText == "POST") {
        // A POST without data has to state a size of 0, or libcurl would try to read a body from
        // its read callback.
        curl_easy_setopt(handle, CURLOPT_POSTFIELDSIZE, 0L);
        curl_easy_setopt(handle, CURLOPT_POSTFIELDS, "");
    }

    // The process-wide store sends what matches; the jar's own match joins it first.
    curl_easy_setopt(handle, CURLOPT_SHARE, curlsupport::sharedCookieStore());
    curl_easy_setopt(handle, CURLOPT_COOKIEFILE, "");
    const bool cookiesOn = !getCookieFilename().empty();
    if (cookiesOn) {
        // The match is a pointer handed out by the jar, so the lock is held until its line has
        // been built and passed on.
        std::lock_guard<std::mutex> lock(_cookieMutex);
        const CookiesInfo* match = _cookie != nullptr ? _cookie->getMatchCookie(request->getUrl()) : nullptr;
        if (match != nullptr)
            curl_easy_setopt(handle, CURLOPT_COOKIELIST, curlsupport::toNetscapeLine(*match).c_str());
    }

    const CURLcode code = curl_easy_perform(handle);
    curl_slist_free_all(headers);
    // This covers transport failures only. An HTTP error such as 404 is a completed transfer and
    // ends below with setSucceed(true) and code 404.
    if (code != CURLE_OK) {
        std::string text;
        if (state.bodyTooLarge || code == CURLE_FILESIZE_EXCEEDED) {
            char buffer[128];
            std::snprintf(
                buffer, sizeof buffer, "HttpClient: the response body is larger than %lld bytes", MAX_RESPONSE_BODY);
            text = buffer;
        } else {
            // The error buffer has the more detailed text but may be empty, in which case the
            // general text for the code is used.
            text = curlError[0] != '\0' ? curlError : curl_easy_strerror(code);
        }
        curl_easy_cleanup(handle);
        fail(response, responseMessage, text.c_str());
        return;
    }

    long status = 0;
    curl_easy_getinfo(handle, CURLINFO_RESPONSE_CODE, &status);
    if (cookiesOn && !state.cookieNames.empty()) {
        curl_slist* cookies = nullptr;
        // The list holds the whole shared store, including cookies from other transfers. Filtering
        // by cookieNames keeps to names this transfer's answers set. The list belongs to the
        // caller and is freed below.
        curl_easy_getinfo(handle, CURLINFO_COOKIELIST, &cookies);
        std::lock_guard<std::mutex> lock(_cookieMutex);
        for (curl_slist* item = cookies; item != nullptr && _cookie != nullptr; item = item->next) {
            CookiesInfo cookie;
            if (!curlsupport::parseNetscapeLine(item->data, &cookie))
                continue;
            if (state.cookieNames.count(cookie.name) == 0)
                continue;
            cookie.tailmatch = true;
            _cookie->updateOrAddCookie(&cookie);
        }
        curl_slist_free_all(cookies);
    }
    curl_easy_cleanup(handle);

    char statusLine[64];
    // The line is rebuilt from the code, so it reads "HTTP/1.1 404 Not Found" whatever protocol
    // version or reason text the server used. Header lines follow, separated by '\n', with none
    // after the last.
    std::snprintf(statusLine, sizeof statusLine, "HTTP/1.1 %ld %s", status, curlsupport::reasonPhrase(status));
    std::string headerText = statusLine;
    for (const std::string& line : state.headerLines) {
        headerText += '\n';
        headerText += line;
    }
    std::vector<char>* header = response->getResponseHeader();
    header->insert(header->end(), headerText.begin(), headerText.end());
    std::vector<char>* data = response->getResponseData();
    data->insert(data->end(), body.begin(), body.end());
    response->setResponseCode(status);
    response->setSucceed(true);
}

} // namespace engine::network
