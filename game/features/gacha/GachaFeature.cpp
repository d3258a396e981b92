/*
 * Connects the gacha to the host in one call: it stores the services, tells the scene how to make
 * its window, registers an object for each role with the names it answers to, and adds the
 * dialogs. The rest of the feature reaches the services through gacha::services().
 */
#include "game/features/gacha/GachaFeature.h"

#include "game/features/gacha/GachaDialogs.h"
#include "game/features/gacha/GachaRoleAnswers.h"
#include "game/features/gacha/GachaScene.h"
#include "game/features/gacha/GachaServices.h"
#include "game/features/gacha/GachaWnd.h"
#include "game/ui/FeatureDirectory.h"
#include "game/ui/FeatureScenes.h"

#include <memory>

namespace gacha {
namespace {

// Holds a pointer without owning it, so the services object must outlive its users. It is null
// until registration, and registering again replaces it.
GachaServices*& installed()
{
    static GachaServices* current = nullptr;
    return current;
}

class GachaSceneMaker final : public feature::SceneMaker {
public:
    engine::Scene* createScene(int) override { return GachaScene::createScene(); }
};

} // namespace

GachaServices* services()
{
    return installed();
}

} // namespace gacha

void registerGachaFeature(feature::FeatureHost& host, gacha::GachaServices& services)
{
    // Stored first, so that the services are in place before the host learns of anything that may
    // ask for them.
    gacha::installed() = &services;
    GachaScene::setWndMaker([]() -> BaseWnd* { return GachaWnd::create(); });
    // keep() takes over the object and returns a reference to it, whose address then serves as the
    // answer.
    host.answer<feature::SceneMaker>(&host.keep(std::make_unique<gacha::GachaSceneMaker>()), { "GachaScene" });
    host.answer<maprole::MapFeatureState>(&host.keep(std::make_unique<gacha::GachaMapState>()), { "getGachaLineups" });
    host.answer<maprole::MapDialogs>(&host.keep(std::make_unique<gacha::GachaMapDialogs>()), { "requestGachaLineup" });
    host.answer<uirole::BannerSource>(&host.keep(std::make_unique<gacha::GachaBannerSource>()), { "findGachaBanner" });
    host.answer<uirole::SaleEvents>(&host.keep(std::make_unique<gacha::GachaSaleEvents>()),
        { "isTutorialCleared", "getGachaCount", "getGachaLineupEntries" });
    host.answer<uirole::QuroFlowServices>(&host.keep(std::make_unique<gacha::GachaQuroFlow>()),
        { "getSkillGrowthLevel", "convertMaxedQuro", "openResultDialog", "openMessageDialog", "playSkillLevelUp",
            "playPowerUp" });
    gacha::registerGachaDialogs(host);
}
