/*
 * Answers the gacha feature's calls by passing them to the app's managers: scene changes to the
 * GameManager it was built with, textures to ResourcesManager and sounds to AudioManager. The last
 * two are looked up again on each call, so nothing of them is kept here.
 */
#include "game/app/AppGachaServices.h"

#include "game/app/AudioManager.h"
#include "game/app/GameManager.h"
#include "game/app/ResourcesManager.h"
#include "game/features/gacha/GachaServices.h"

namespace {

class AppGachaServices final : public gacha::GachaServices {
public:
    explicit AppGachaServices(GameManager& manager)
        : _manager(manager)
    {
    }
    void replaceSceneAfterClearCache(int sceneCode, int createCode) override
    {
        _manager.replaceSceneAfterClearCache(sceneCode, createCode);
    }
    engine::Texture2D* getQuroTexture(int quroId) override
    {
        ResourcesManager* resources = ResourcesManager::getInstance();
        // Without a resources manager the texture is null, so callers must be ready for that.
        return resources != nullptr ? resources->getQuroTexture(quroId, false) : nullptr;
    }
    engine::Texture2D* getBoxTexture(int gachaId) override
    {
        ResourcesManager* resources = ResourcesManager::getInstance();
        return resources != nullptr ? resources->getBoxTexture(gachaId) : nullptr;
    }

    void dropBoxTexture(int) override
    {
        // The release takes no id, so the gacha id given by the caller plays no part.
        if (ResourcesManager* resources = ResourcesManager::getInstance())
            resources->releaseBoxTexture();
    }
    void playSe(int id) override { AudioManager::getInstance()->playSe(id); }
    void playSeOnChannel(int id, int channel, bool replace, bool loop) override
    {
        AudioManager::getInstance()->playSeOnChannel(id, channel, replace, loop);
    }
    void stopSeOnChannel(int channel) override { AudioManager::getInstance()->stopSeOnChannel(channel); }

private:
    GameManager& _manager;
};

} // namespace

gacha::GachaServices& appGachaServices(GameManager& manager)
{
    // Built on the first call; later calls return the same object and their argument is not looked
    // at. The manager is held by reference.
    static AppGachaServices services(manager);
    return services;
}
