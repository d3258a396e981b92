// The login bonus calendar and its rewards.
// The rules of this module come with the handlers that use them; until then it holds only the
// server it belongs to.
#pragma once

class InsideServer;

class LoginBonusLogic {
public:
    explicit LoginBonusLogic(InsideServer* server)
        : _server(server)
    {
    }
    virtual ~LoginBonusLogic() = default;
    LoginBonusLogic(const LoginBonusLogic&) = delete;
    LoginBonusLogic& operator=(const LoginBonusLogic&) = delete;

protected:
    InsideServer* _server;
};
