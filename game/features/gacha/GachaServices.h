// What the gacha screens need of the app above them: the scene switch and the app's textures.
// The app implements it and hands it over at registration; it must outlive the feature host.
// Main thread only.
#pragma once

namespace engine {
class Texture2D;
} // namespace engine

namespace gacha {

class GachaServices {
public:
    // The scene codes the gacha leaves for.
    static constexpr int kSceneMap = 7;
    static constexpr int kSceneGacha = 9;

    virtual ~GachaServices() = default;
    // Leaves for the scene of the code through the texture-clearing scene.
    virtual void replaceSceneAfterClearCache(int sceneCode, int createCode) = 0;
    // A character's picture; null when there is none.
    virtual engine::Texture2D* getQuroTexture(int quroId) = 0;
    // The picture of a box gacha's box; null when there is none.
    virtual engine::Texture2D* getBoxTexture(int gachaId) = 0;
    // Forgets the cached picture of a box gacha's box.
    virtual void dropBoxTexture(int gachaId) = 0;
    // Sound effects by id; a channel holds one sound, a new one replaces it when asked to.
    virtual void playSe(int id) = 0;
    virtual void playSeOnChannel(int id, int channel, bool replace, bool loop) = 0;
    virtual void stopSeOnChannel(int channel) = 0;
};

// The services handed over at registration; null before.
GachaServices* services();

} // namespace gacha
