// The small character rules: whether a character is available yet.
#pragma once

#include <cstdint>

class InsideServer;
class QuroMast;

class QuroLogic {
public:
    explicit QuroLogic(InsideServer* server)
        : _server(server)
    {
    }
    virtual ~QuroLogic() = default;
    QuroLogic(const QuroLogic&) = delete;
    QuroLogic& operator=(const QuroLogic&) = delete;

    // True when the row exists and its "deliverDate" is not after the time (ms).
    static bool isDelivered(const QuroMast* quro, std::int64_t timeMs);

protected:
    InsideServer* _server;
};
