#pragma once
// engine::network::HttpResponse: the result of one request. It keeps its request alive.
#include <string>
#include <vector>

#include "engine/core/CCRef.h"

namespace engine::network {

class HttpRequest;

class HttpResponse : public Ref {
public:
    // Retains the request (null is allowed).
    explicit HttpResponse(HttpRequest* request);
    ~HttpResponse() override;

    HttpRequest* getHttpRequest() const { return _request; }
    // True when the transfer completed, whatever the HTTP status.
    bool isSucceed() const { return _succeed; }
    std::vector<char>* getResponseData() { return &_responseData; }
    std::vector<char>* getResponseHeader() { return &_responseHeader; }
    // The HTTP status, -1 when the transfer failed, 0 before any transfer.
    long getResponseCode() const { return _responseCode; }
    const char* getErrorBuffer() const { return _errorBuffer.c_str(); }
    const std::string& getResponseDataString() const { return _responseDataString; }

    void setSucceed(bool value) { _succeed = value; }
    void setResponseData(std::vector<char>* data) { _responseData = *data; }
    void setResponseHeader(std::vector<char>* data) { _responseHeader = *data; }
    void setResponseCode(long value) { _responseCode = value; }
    void setErrorBuffer(const char* value) { _errorBuffer = value != nullptr ? value : ""; }

private:
    HttpRequest* _request;
    bool _succeed = false;
    std::vector<char> _responseData;
    std::vector<char> _responseHeader;
    long _responseCode = 0;
    std::string _errorBuffer;
    std::string _responseDataString;
};

} // namespace engine::network
