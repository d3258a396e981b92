/*
 * Answers the profile feature with the platform's player name and, after an account is deleted,
 * goes to the title and then drops the player's state. The order matters: the title is requested
 * first and the data is released two posted steps later.
 */
#include "game/app/AppProfileServices.h"

#include "engine/director/CCDirector.h"
#include "engine/core/CCScheduler.h"
#include "game/app/CommonPlatform.h"
#include "game/app/GameManager.h"
#include "game/features/profile/ProfileServices.h"

namespace {

class AppProfileServices final : public profile::ProfileServices {
public:
    std::string getLocalPlayerName() const override { return CommonPlatform::getLocalPlayerName(); }
    void resetAfterAccountDeletion() const override
    {
        GameManager::getInstance()->goToTitle();
        // The title replaces the scene on the frame its posted step runs; the state goes a frame later.
        engine::Director::getInstance()->getScheduler()->performFunctionInMainThread([] {
            // Posting again from inside the posted step is what gives the extra frame.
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
