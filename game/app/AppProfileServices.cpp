#include "game/app/AppProfileServices.h"

#include "game/app/CommonPlatform.h"
#include "game/features/profile/ProfileServices.h"

namespace {

class AppProfileServices final : public profile::ProfileServices {
public:
    std::string getLocalPlayerName() const override { return CommonPlatform::getLocalPlayerName(); }
};

} // namespace

std::unique_ptr<profile::ProfileServices> makeProfileServices()
{
    return std::make_unique<AppProfileServices>();
}
