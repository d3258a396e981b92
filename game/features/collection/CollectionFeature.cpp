#include "game/features/collection/CollectionFeature.h"

#include "engine/core/CCLog.h"
#include "game/api/ClientState.h"
#include "game/api/GardeningInfo.h"
#include "game/api/PlayerData.h"
#include "game/features/collection/CollectionServices.h"
#include "game/features/collection/ItemUseDialogs.h"
#include "game/features/collection/QuroListScene.h"
#include "game/features/collection/ZqlistDialogs.h"
#include "game/map/MapNeutralRoles.h"
#include "game/ui/FeatureDirectory.h"
#include "game/ui/FeatureScenes.h"
#include "game/ui/LocalFlags.h"

namespace collection {

namespace {

class StandInServices : public CollectionServices {
public:
    int getQuroListStatusMode() const override
    {
        logOnce(_modeLogged, "no status-view mode; the boxes show");
        return 0;
    }
    engine::Texture2D* getOriginImage(int) override
    {
        logOnce(_pictureLogged, "no origin pictures");
        return nullptr;
    }
    void releaseOriginImage() override { }

private:
    static void logOnce(bool& logged, const char* what)
    {
        if (!logged)
            engine::log("collection: %s", what);
        logged = true;
    }
    mutable bool _modeLogged = false;
    bool _pictureLogged = false;
};

CollectionServices*& installed()
{
    static CollectionServices* current = nullptr;
    return current;
}

class QuroListSceneMaker final : public feature::SceneMaker {
public:
    engine::Scene* createScene(int createCode) override { return QuroListScene::createScene(createCode); }
    void getPreloadFiles(std::vector<std::string>& files) override { QuroListScene::getPreloadFiles(files); }
};

// The map's new-character badge: a held background or an owned character whose "new" mark was
// not seen yet, backgrounds first.
class CollectionMapState final : public maprole::NeutralMapFeatureState {
public:
    bool hasUnseenQuroOrBackground() const override
    {
        ClientState* state = ClientState::getInstance();
        if (state == nullptr)
            return false;
        if (const GardeningInfo* garden = state->getGardeningInfo())
            for (const auto& [id, record] : garden->getQuroBackgroundMap())
                if (!isNewBgSeen(id))
                    return true;
        PlayerData* player = state->getPlayerData();
        if (player == nullptr)
            return false;
        for (const auto& [id, record] : player->getPlayerQuroMap())
            if (!isNewlyQuroDisplayed(id))
                return true;
        return false;
    }
};

int intArg(const engine::ValueMap& args, const char* key, int fallback = 0)
{
    const auto found = args.find(key);
    return found != args.end() ? found->second.asInt() : fallback;
}

} // namespace

CollectionServices& services()
{
    static StandInServices standIn;
    CollectionServices* current = installed();
    return current != nullptr ? *current : standIn;
}

void setServices(CollectionServices* services)
{
    installed() = services;
}

} // namespace collection

void registerCollectionFeature(feature::FeatureHost& host, std::unique_ptr<collection::CollectionServices> services)
{
    if (services != nullptr) {
        collection::setServices(&host.keep(std::move(services)));
        // Kept after the services, so let go of first: nothing reaches them once they go.
        struct Uninstall {
            ~Uninstall() { collection::setServices(nullptr); }
        };
        host.keep(std::make_unique<Uninstall>());
    }
    host.answer<feature::SceneMaker>(&host.keep(std::make_unique<collection::QuroListSceneMaker>()), { "QuroListScene" });
    host.answer<maprole::MapFeatureState>(
        &host.keep(std::make_unique<collection::CollectionMapState>()), { "hasUnseenQuroOrBackground" });
    using collection::intArg;
    // Keys: "quroId" (the character).
    host.registerDialog("ZqlistGachaAfterDetailDialog",
        [](const engine::ValueMap& args) { return ZqlistGachaAfterDetailDialog::create(intArg(args, "quroId")); });
    // Keys: "quroId", "openMode" (0 when absent).
    host.registerDialog("ZqlistGachaUnGainedDetailDialog", [](const engine::ValueMap& args) {
        return ZqlistGachaUnGainedDetailDialog::create(intArg(args, "quroId"), intArg(args, "openMode"));
    });
    // No keys. Closes with 0 once a character is chosen: the gift parameter holds it.
    host.registerDialog("PowerUpDialog", [](const engine::ValueMap&) { return PowerUpDialog::create(); });
    // Keys: "commodityId" (631-633), "scrollOffsetY" (the list's offset kept from an earlier
    // opening; 0 or less, others ignored). Closes with 0 once a character is chosen: the gift
    // parameter holds it, as selectedQuroId does.
    host.registerDialog("ScoreUpListDialog", [](const engine::ValueMap& args) {
        ScoreUpListDialog* dialog = ScoreUpListDialog::create(intArg(args, "commodityId"));
        const auto offset = args.find("scrollOffsetY");
        if (dialog != nullptr && offset != args.end())
            dialog->setScrollOffsetY(offset->second.asFloat());
        return dialog;
    });
    // Keys: "quroId" (the character just levelled up).
    host.registerDialog("ZqlistLevelUpDialog",
        [](const engine::ValueMap& args) { return ZqlistLevelUpDialog::create(intArg(args, "quroId")); });
}
