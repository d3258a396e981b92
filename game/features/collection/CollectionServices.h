// What the character collection needs from the app: the list window's status-view mode and the
// origin picture. The app hands one over when it registers the feature; until then a stand-in
// answers mode 0 and no picture (one log line each).
#pragma once

namespace engine {
class Texture2D;
} // namespace engine

namespace collection {

class CollectionServices {
public:
    virtual ~CollectionServices() = default;
    // 0 shows the status boxes, 1 hides them.
    virtual int getQuroListStatusMode() const = 0;
    // The view buttons flip it for the rest of the process.
    virtual void setQuroListStatusMode(int /*mode*/) { }
    // The single cached origin picture of an id; null when it cannot be loaded.
    virtual engine::Texture2D* getOriginImage(int pictureId) = 0;
    virtual void releaseOriginImage() = 0;
    // Whether one of the character's garden steps can be taken now; the garden's progress is
    // the garden feature's, so nothing is ready until it answers.
    virtual bool isGardenStepReady(int /*quroId*/) const { return false; }

    // The scene switch of the list's scene (7 the map, 9 the gacha); nothing without the app.
    virtual void replaceSceneAfterClearCache(int /*sceneCode*/, int /*createCode*/) { }
    // The list's sort id and book page, kept for the next opening in this process.
    virtual int getQuroListSortId() const { return 0; }
    virtual void setQuroListSortId(int /*sortId*/) { }
    virtual int getQuroListPage() const { return 0; }
    virtual void setQuroListPage(int /*page*/) { }
    // The beginner mission's pending jump, handed over once: 0 afterwards.
    virtual int takeBeginnerMissionJump() { return 0; }
};

// The services the feature was registered with, or the stand-in.
CollectionServices& services();
// Null puts the stand-in back. The caller keeps ownership.
void setServices(CollectionServices* services);

} // namespace collection
