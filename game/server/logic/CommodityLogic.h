// Prices, purchases and lineup weights of the shop and the gacha.
// The rules of this module come with the handlers that use them; until then it holds only the
// server it belongs to.
#pragma once

class InsideServer;

class CommodityLogic {
public:
    explicit CommodityLogic(InsideServer* server)
        : _server(server)
    {
    }
    virtual ~CommodityLogic() = default;
    CommodityLogic(const CommodityLogic&) = delete;
    CommodityLogic& operator=(const CommodityLogic&) = delete;

protected:
    InsideServer* _server;
};
