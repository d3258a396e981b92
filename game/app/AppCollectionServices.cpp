/*
 * Implements the collection feature's service interface by forwarding to GameManager,
 * ResourcesManager and GardeningInfo, so that the feature depends on the interface alone. List
 * mode, sort and page are kept in the manager and not here, so they outlast this object.
 */
#include "game/app/AppCollectionServices.h"

#include "game/api/GardeningInfo.h"
#include "game/app/GameManager.h"
#include "game/app/ResourcesManager.h"
#include "game/features/collection/CollectionServices.h"

namespace {

class AppCollectionServices : public collection::CollectionServices {
public:
    explicit AppCollectionServices(GameManager& manager)
        : _manager(manager)
    {
    }
    int getQuroListStatusMode() const override { return _manager.getQuroListStatusMode(); }
    bool isGardenStepReady(int quroId) const override
    {
        // Without gardening data no quro counts as ready.
        const GardeningInfo* garden = GardeningInfo::getInstance();
        return garden != nullptr && garden->hasGardenableBed(quroId);
    }
    void setQuroListStatusMode(int mode) override { _manager.setQuroListStatusMode(mode); }
    engine::Texture2D* getOriginImage(int pictureId) override
    {
        ResourcesManager* resources = ResourcesManager::getInstance();
        return resources != nullptr ? resources->getOrgImageTexture(pictureId) : nullptr;
    }
    // Takes no picture id, so the caller cannot pick which picture is released; without a
    // resources manager nothing happens.
    void releaseOriginImage() override
    {
        if (ResourcesManager* resources = ResourcesManager::getInstance())
            resources->releaseOrgImageTexture();
    }
    void replaceSceneAfterClearCache(int sceneCode, int createCode) override
    {
        _manager.replaceSceneAfterClearCache(sceneCode, createCode);
    }
    int getQuroListSortId() const override { return _manager.getCharaListSort(); }
    void setQuroListSortId(int sortId) override { _manager.setCharaListSort(sortId); }
    int getQuroListPage() const override { return _manager.getCharaListPage(); }
    void setQuroListPage(int page) override { _manager.setCharaListPage(page); }
    // Reads and resets in one go, so a jump is acted on once: with 3 stored, the first call
    // returns 3 and the next returns 0.
    int takeBeginnerMissionJump() override
    {
        const int jump = _manager.beginnerMissionJump;
        _manager.beginnerMissionJump = 0;
        return jump;
    }

private:
    // Not owned; the manager must outlive this object.
    GameManager& _manager;
};

} // namespace

std::unique_ptr<collection::CollectionServices> makeCollectionServices(GameManager& manager)
{
    return std::make_unique<AppCollectionServices>(manager);
}
