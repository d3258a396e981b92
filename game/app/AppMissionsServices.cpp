/*
 * Hands the missions feature a small object that writes the mission type it is given straight into
 * the game manager; the manager is held by reference and must outlive that object.
 */
#include "game/app/AppMissionsServices.h"

#include "game/app/GameManager.h"

namespace {

class AppMissionsServices final : public missions::MissionsServices {
public:
    explicit AppMissionsServices(GameManager& manager)
        : _manager(manager)
    {
    }
    void setBeginnerMissionJump(int missionType) override { _manager.beginnerMissionJump = missionType; }

private:
    GameManager& _manager;
};

} // namespace

std::unique_ptr<missions::MissionsServices> makeMissionsServices(GameManager& manager)
{
    return std::make_unique<AppMissionsServices>(manager);
}
