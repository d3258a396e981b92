// The weighted draws of the gacha, the rolling draw and the letters.
// The rules of this module come with the handlers that use them; until then it holds only the
// server it belongs to.
#pragma once

class InsideServer;

class LotLogic {
public:
    explicit LotLogic(InsideServer* server)
        : _server(server)
    {
    }
    virtual ~LotLogic() = default;
    LotLogic(const LotLogic&) = delete;
    LotLogic& operator=(const LotLogic&) = delete;

protected:
    InsideServer* _server;
};
