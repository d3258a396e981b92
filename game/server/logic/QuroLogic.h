// Character delivery dates and level-up costs.
// The rules of this module come with the handlers that use them; until then it holds only the
// server it belongs to.
#pragma once

class InsideServer;

class QuroLogic {
public:
    explicit QuroLogic(InsideServer* server)
        : _server(server)
    {
    }
    virtual ~QuroLogic() = default;
    QuroLogic(const QuroLogic&) = delete;
    QuroLogic& operator=(const QuroLogic&) = delete;

protected:
    InsideServer* _server;
};
