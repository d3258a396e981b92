/*
 * Creates a record's request body as an empty object, keeps the address of its answer and runs the
 * stored callback with the record.
 */
#include "game/api/HttpData.h"

#include "game/json/CheckedJson.h"

HttpData::HttpData()
    : _request(std::make_unique<rapidjson::Document>())
{
    _request->SetObject();
}

HttpData::~HttpData() = default;

void HttpData::invokeCallback()
{
    if (_callback)
        _callback(this);
}

void HttpData::setResponse(const rapidjson::Value& response)
{
    _response = &response;
    _systemResultCode = checkedjson::getInt(response, "systemResultCode", -1);
}
