// HttpException: a failure found while an answer of the game API is checked. Thrown and caught
// inside the answer handling only.
#pragma once

#include <exception>
#include <string>
#include <utility>

class HttpException : public std::exception {
public:
    enum ErrCode {
        INVALID = 0,
        SERVER_MAINTENANCE = 1,
        CLIENT_UPDATE = 2,
        MASTER_UPDATE = 3,
        NETWORK_ERROR = 4,
        SEQ_ERROR = 5,
        NO_PENDING_REQUEST = 6,
        DATA_LINK_ERROR = 7,
    };

    HttpException(std::string message, ErrCode code)
        : _message(std::move(message))
        , _code(code)
    {
    }
    ~HttpException() override = default;

    const std::string& getMessage() const { return _message; }
    ErrCode getCode() const { return _code; }

private:
    std::string _message;
    ErrCode _code;
};
