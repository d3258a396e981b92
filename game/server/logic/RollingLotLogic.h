// The daily rolling draw.
// The rules of this module come with the handlers that use them; until then it holds only the
// server it belongs to.
#pragma once

class InsideServer;

class RollingLotLogic {
public:
    explicit RollingLotLogic(InsideServer* server)
        : _server(server)
    {
    }
    virtual ~RollingLotLogic() = default;
    RollingLotLogic(const RollingLotLogic&) = delete;
    RollingLotLogic& operator=(const RollingLotLogic&) = delete;

protected:
    InsideServer* _server;
};
