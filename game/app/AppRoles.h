// The app's implementations of the roles the layers below it declare (the UI helpers' and the
// map's). Made by GameManager after the client state and the API client, and destroyed before
// them: each set registers its implementations when made and puts the stand-ins back when
// destroyed, so no late call reaches an object that is gone.
// Main thread only.
#pragma once

#include <memory>

class GameManager;

class AppRoleSet {
public:
    virtual ~AppRoleSet() = default;
};

std::unique_ptr<AppRoleSet> createAppUiRoles(GameManager& manager);
std::unique_ptr<AppRoleSet> createAppMapRoles(GameManager& manager);
std::unique_ptr<AppRoleSet> createAppPurchaseRoles(GameManager& manager);
// At the server-address answer, once the store reported its queue: a kept purchase whose payment
// went through is sent once more for verification.
void settleKeptPurchaseAtStart(GameManager& manager);

class AppRoles {
public:
    explicit AppRoles(GameManager& manager);
    ~AppRoles();
    AppRoles(const AppRoles&) = delete;
    AppRoles& operator=(const AppRoles&) = delete;

private:
    std::unique_ptr<AppRoleSet> _ui;
    std::unique_ptr<AppRoleSet> _map;
    std::unique_ptr<AppRoleSet> _purchase;
};
