// The box gacha and its bonus rewards.
// The rules of this module come with the handlers that use them; until then it holds only the
// server it belongs to.
#pragma once

class InsideServer;

class BoxGachaLogic {
public:
    explicit BoxGachaLogic(InsideServer* server)
        : _server(server)
    {
    }
    virtual ~BoxGachaLogic() = default;
    BoxGachaLogic(const BoxGachaLogic&) = delete;
    BoxGachaLogic& operator=(const BoxGachaLogic&) = delete;

protected:
    InsideServer* _server;
};
