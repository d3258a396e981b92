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
    // The single cached origin picture of an id; null when it cannot be loaded.
    virtual engine::Texture2D* getOriginImage(int pictureId) = 0;
    virtual void releaseOriginImage() = 0;
    // Whether one of the character's garden steps can be taken now; the garden's progress is
    // the garden feature's, so nothing is ready until it answers.
    virtual bool isGardenStepReady(int /*quroId*/) const { return false; }
};

// The services the feature was registered with, or the stand-in.
CollectionServices& services();
// Null puts the stand-in back. The caller keeps ownership.
void setServices(CollectionServices* services);

} // namespace collection
