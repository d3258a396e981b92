// HttpData: one request of the game API and its answer, from its builder through the send queue
// to the answer handling and the requester's callback. HttpInfo owns it and deletes it right after
// the callback returns; a callback must not keep the pointer. Main thread only.
#pragma once

#include <rapidjson/fwd.h>

#include <cstdint>
#include <functional>
#include <memory>

class HttpInfo;

class HttpData {
public:
    using Callback = std::function<void(HttpData*)>;

    HttpData();
    virtual ~HttpData();
    HttpData(const HttpData&) = delete;
    HttpData& operator=(const HttpData&) = delete;

    int32_t getSeqNo() const { return _seqNo; }
    int32_t getProtocol() const { return _protocol; }
    void setProtocol(int32_t protocol) { _protocol = protocol; }
    int32_t getSendCount() const { return _sendCount; }
    // The request body: an empty object at first; builders add members, the sender the envelope.
    rapidjson::Document& getRequest() { return *_request; }
    const rapidjson::Document& getRequest() const { return *_request; }
    bool isEnvelopePending() const { return _envelopePending; }
    // The answer's root object; null until it arrives, valid only during the answer handling.
    const rapidjson::Value* getResponse() const { return _response; }
    int32_t getCommResult() const { return _commResult; }
    int32_t getSystemResultCode() const { return _systemResultCode; }
    bool isCommOk() const { return _commOk; }
    bool isResultOk() const { return _resultOk; }
    int64_t getSentAt() const { return _sentAt; }
    int64_t getAnsweredAt() const { return _answeredAt; }
    bool isBootRequest() const { return _bootRequest; }
    void setBootRequest(bool bootRequest) { _bootRequest = bootRequest; }

    void setCallback(const Callback& callback) { _callback = callback; }
    bool hasCallback() const { return static_cast<bool>(_callback); }
    // Calls the stored callback with this record, when one is stored.
    void invokeCallback();
    // Keeps the answer's root and reads its "systemResultCode" (-1 when absent or no integer).
    void setResponse(const rapidjson::Value& response);

private:
    friend class HttpInfo;

    int32_t _seqNo = 0;
    int32_t _protocol = 0;
    int32_t _sendCount = 0;
    std::unique_ptr<rapidjson::Document> _request;
    bool _envelopePending = true;
    const rapidjson::Value* _response = nullptr;
    int32_t _commResult = -1;
    int32_t _systemResultCode = -1;
    bool _commOk = false;
    bool _resultOk = false;
    int64_t _sentAt = 0;
    int64_t _answeredAt = 0;
    Callback _callback;
    bool _bootRequest = false;
    // The loading overlay was shown for this request and is hidden when the request ends.
    bool _showsLoading = false;
};
