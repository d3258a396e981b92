// PictureIconSprite: a player's profile picture fetched by address and shown once its texture is
// in the cache; also the factory of the built-in user, default and NPC icon sprites.
// Main thread only.
#pragma once

#include "engine/scene/CCNode.h"
#include "game/ui/EventManager.h"

#include <functional>
#include <string>

namespace engine {
class Sprite;
}
namespace uirole {
class PictureOwner;
}

class PictureIconSprite : public engine::Node {
public:
    static PictureIconSprite* create();

    // Fetches the owner's picture; onDone runs once, with whether this icon's own picture came.
    void setPicture(const uirole::PictureOwner* owner, const std::function<void(bool)>& onDone);
    void setPictureUrl(const std::string& url, const std::function<void(bool)>& onDone);
    void addListener();
    void removeListener();

    // The built-in icon of an id: type 0 default, 1 user, 3 NPC; an empty sprite otherwise or when
    // the frame is not loaded.
    static engine::Sprite* createIconSprite(int id, int type);
    static std::string iconFrameName(int id, int type);

    // Passed on to the picture node.
    void setAnchorPoint(const engine::Vec2& anchor) override;

    engine::Node* getPicture() const { return _picture; }
    const std::string& getPictureKey() const { return _pictureKey; }
    // 0 selects the framed form.
    void setPictureSize(int size) { _pictureSize = size; }

    PictureIconSprite(const PictureIconSprite&) = delete;
    PictureIconSprite& operator=(const PictureIconSprite&) = delete;

protected:
    PictureIconSprite() = default;
    ~PictureIconSprite() override;

private:
    void createPicture();
    void finish(bool ok);

    engine::Node* _picture = nullptr;
    std::string _pictureKey;
    int _pictureSize = 0;
    const uirole::PictureOwner* _owner = nullptr;
    std::function<void(bool)> _onDone;
    engine::Vec2 _pictureAnchor { 0.5f, 0.5f };
    EventManager _events;
};
