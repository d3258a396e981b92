// engine::network::HttpRequest and HttpResponse.
#include "engine/network/HttpRequest.h"

#include "engine/network/HttpResponse.h"

namespace engine::network {

HttpRequest::~HttpRequest()
{
    if (_target != nullptr)
        _target->release();
}

void HttpRequest::setRequestData(const char* buffer, std::size_t len)
{
    // A null buffer forces the length to 0, so the range is empty and an earlier body is cleared.
    if (buffer == nullptr)
        len = 0;
    _requestData.assign(buffer, buffer + len);
}

void HttpRequest::setResponseCallback(Ref* target, SEL_HttpResponse selector)
{
    // Retained before the old target is released: if both are the same object, the other order
    // could free it in between.
    if (target != nullptr)
        target->retain();
    if (_target != nullptr)
        _target->release();
    _target = target;
    _selector = selector;
}

HttpResponse::HttpResponse(HttpRequest* request)
    : _request(request)
{
    if (_request != nullptr)
        _request->retain();
}

HttpResponse::~HttpResponse()
{
    if (_request != nullptr)
        _request->release();
}

} // namespace engine::network
