/*
 * Carries one request as plain data that setters fill in and getters read back. A response retains
 * its request, so the tag and user data can still be read when the callback runs. The callback has
 * two independent forms, a retained target with a member pointer and a std::function; setting one
 * leaves the other in place. Nothing here is locked, so a request has to be complete before it
 * goes to the client, whose worker thread reads it.
 */
#pragma once
// engine::network::HttpRequest: one HTTP request (method, URL, headers, body and the callback that
// receives its response on the main thread).
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/CCRef.h"

namespace engine::network {

class HttpClient;
class HttpResponse;

using ccHttpRequestCallback = std::function<void(HttpClient* client, HttpResponse* response)>;
using SEL_HttpResponse = void (Ref::*)(HttpClient* client, HttpResponse* response);
// The C-style cast accepts a member function of another signature without complaint, so the method
// named must really take (HttpClient*, HttpResponse*).
#define httpresponse_selector(_SELECTOR) (engine::network::SEL_HttpResponse)(&_SELECTOR)

class HttpRequest : public Ref {
public:
    enum class Type { GET = 0, POST = 1, PUT = 2, DELETE = 3, NONE = 4 };

    HttpRequest() = default;
    ~HttpRequest() override;

    void setRequestType(Type type) { _requestType = type; }
    Type getRequestType() const { return _requestType; }

    void setUrl(const std::string& url) { _url = url; }
    const char* getUrl() const { return _url.c_str(); }

    // Copies the bytes. Sent only with POST and PUT.
    void setRequestData(const char* buffer, std::size_t len);
    // Null for an empty body; the next setRequestData may invalidate the pointer.
    char* getRequestData() { return _requestData.empty() ? nullptr : _requestData.data(); }
    std::size_t getRequestDataSize() const { return _requestData.size(); }

    void setTag(const std::string& tag) { _tag = tag; }
    const char* getTag() const { return _tag.c_str(); }

    // Stored as a bare pointer that the request does not free, so its owner keeps it alive until
    // the callback has used it.
    void setUserData(void* userData) { _userData = userData; }
    void* getUserData() const { return _userData; }

    // The target is retained while held.
    void setResponseCallback(Ref* target, SEL_HttpResponse selector);
    void setResponseCallback(const ccHttpRequestCallback& callback) { _callback = callback; }
    Ref* getTarget() const { return _target; }
    SEL_HttpResponse getSelector() const { return _selector; }
    const ccHttpRequestCallback& getCallback() const { return _callback; }

    // Each entry is "Name: value".
    void setHeaders(const std::vector<std::string>& headers) { _headers = headers; }
    const std::vector<std::string>& getHeaders() const { return _headers; }

private:
    Type _requestType = Type::NONE;
    std::string _url;
    std::vector<char> _requestData;
    std::string _tag;
    Ref* _target = nullptr;
    SEL_HttpResponse _selector = nullptr;
    ccHttpRequestCallback _callback;
    void* _userData = nullptr;
    std::vector<std::string> _headers;
};

} // namespace engine::network
