// The dojo event: its levels, stages and level rewards.
// The rules of this module come with the handlers that use them; until then it holds only the
// server it belongs to.
#pragma once

class InsideServer;

class DojoLogic {
public:
    explicit DojoLogic(InsideServer* server)
        : _server(server)
    {
    }
    virtual ~DojoLogic() = default;
    DojoLogic(const DojoLogic&) = delete;
    DojoLogic& operator=(const DojoLogic&) = delete;

protected:
    InsideServer* _server;
};
