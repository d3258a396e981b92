// The API session of the dialog tests: online, the server clock is the engine clock.
#pragma once

#include "engine/core/CCClock.h"
#include "game/api/ApiSessionHost.h"

#include <optional>
#include <string>
#include <vector>

namespace stagetest {

class OnlineSession final : public ApiSessionHost {
public:
    void goToTitle() override { }
    void reloadPlayerDataWithLogin() override { }
    int64_t getServerTime() const override { return engine::Clock::getInstance()->systemMilliseconds(); }
    bool hasServerTime() const override { return true; }
    std::optional<std::string> loadUserKey() override { return std::nullopt; }
    bool saveUserKey(const std::string&) override { return true; }
    void deleteUserKey() override { }
    void setUpStoreProducts(const std::vector<std::string>&) override { }
    int32_t getLangId() const override { return 2; }
};

} // namespace stagetest
