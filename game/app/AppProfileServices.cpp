#include "game/app/AppProfileServices.h"

#include "engine/director/CCDirector.h"
#include "engine/core/CCScheduler.h"
#include "game/app/CommonPlatform.h"
#include "game/api/ClientState.h"
#include "game/api/FriendInfo.h"
#include "game/api/PlayerData.h"
#include "game/app/GameManager.h"
#include "game/features/profile/ProfileServices.h"

namespace {

// NOTE: this platform has no game service to sign in to, so the name line that would show its
// display name would stay empty on every own row; the player's own name stands there instead.
std::string ownName()
{
    const std::string signedIn = CommonPlatform::getLocalPlayerName();
    if (!signedIn.empty())
        return signedIn;
    const FriendInfo* friends = FriendInfo::getInstance();
    const FriendData* mine = friends != nullptr ? friends->getMyPlayerData() : nullptr;
    if (mine != nullptr && !mine->getUserName().empty())
        return mine->getUserName();
    // No nickname given yet: the default the nickname entry offers, its digits the last two of
    // the player id so that every screen shows the same one.
    ClientState* state = ClientState::getInstance();
    const std::string id = state != nullptr && state->hasPlayerData() ? state->getPlayerData()->getPlayerId() : std::string();
    std::string digits;
    for (auto c = id.rbegin(); c != id.rend() && digits.size() < 2; ++c)
        if (*c >= '0' && *c <= '9')
            digits.insert(digits.begin(), *c);
    while (digits.size() < 2)
        digits.insert(digits.begin(), '0');
    return "Rookie" + digits;
}

class AppProfileServices final : public profile::ProfileServices {
public:
    std::string getLocalPlayerName() const override { return ownName(); }
    void resetAfterAccountDeletion() const override
    {
        GameManager::getInstance()->goToTitle();
        // The title replaces the scene on the frame its posted step runs; the state goes a frame later.
        engine::Director::getInstance()->getScheduler()->performFunctionInMainThread([] {
            engine::Director::getInstance()->getScheduler()->performFunctionInMainThread([] {
                GameManager* manager = GameManager::getInstance();
                manager->releasePlayerData();
                manager->clearAllData();
            });
        });
    }
};

} // namespace

std::unique_ptr<profile::ProfileServices> makeProfileServices()
{
    return std::make_unique<AppProfileServices>();
}
