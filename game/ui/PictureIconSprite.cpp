/*
 * Requests a picture by address, waits for the download event that carries its own key, then
 * builds a sprite from the texture cache and reports through a one-time callback. Control runs
 * from setPictureUrl through addListener to finish and createPicture, with the hashed address
 * tying request, event and cached texture together. A new address replaces the old picture,
 * callback and listener, so an icon waits for one answer at a time. The static icon functions
 * stand apart and use only sprite frames already loaded.
 */
#include "game/ui/PictureIconSprite.h"

#include "anim/Player.h"
#include "anim/ResourceManager.h"
#include "engine/core/CCEvent.h"
#include "engine/director/CCDirector.h"
#include "engine/renderer/CCTexture2D.h"
#include "engine/renderer/CCTextureCache.h"
#include "engine/scene/CCClippingNode.h"
#include "engine/scene/CCSprite.h"
#include "engine/scene/CCSpriteFrameCache.h"
#include "game/ui/CommonUtil.h"
#include "game/ui/EventNames.h"
#include "game/ui/ExternalImageResult.h"
#include "game/ui/UiRoles.h"

#include <cstdio>

PictureIconSprite* PictureIconSprite::create()
{
    auto* icon = new PictureIconSprite();
    if (icon->init()) {
        icon->autorelease();
        return icon;
    }
    delete icon;
    return nullptr;
}

PictureIconSprite::~PictureIconSprite()
{
    // The pending callback is dropped without being called, and the listener must go because its
    // lambda holds this icon's pointer.
    _onDone = nullptr;
    _events.removeAllListeners();
}

void PictureIconSprite::setPicture(const uirole::PictureOwner* owner, const std::function<void(bool)>& onDone)
{
    _owner = owner;
    setPictureUrl(owner ? owner->getPictureUrl() : std::string(), onDone);
}

void PictureIconSprite::setPictureUrl(const std::string& url, const std::function<void(bool)>& onDone)
{
    if (_picture) {
        _picture->removeFromParent();
        _picture = nullptr;
    }
    // Key, callback and listener are all in place before the fetch, since the answer may arrive
    // inside getExternalImage.
    _pictureKey = CommonUtil::hashString(url);
    _onDone = onDone;
    // Each request sets the size back to 128, so another size, 0 for the framed form included, has
    // to be set after this call and before the answer arrives.
    _pictureSize = 128;
    addListener();
    // Kept alive over the fetch: an immediate answer may run code that drops this icon.
    retain();
    uirole::imageFetcher().getExternalImage(url, false);
    release();
}

void PictureIconSprite::addListener()
{
    // Clears the listener of an earlier request, so one event cannot be answered twice.
    _events.removeAllListeners();
    _events.addListenerWithFlag(
        eventname::ExternalImageDownloaded,
        [this](engine::EventCustom* event) {
            const auto* result = static_cast<const ExternalImageResult*>(event->getUserData());
            // Each icon answers once, for its own picture only.
            if (_pictureKey.empty() || !result || result->key != _pictureKey)
                return;
            finish(result->succeeded);
        },
        false);
}

void PictureIconSprite::removeListener()
{
    _events.removeAllListeners();
}

void PictureIconSprite::finish(bool ok)
{
    removeListener();
    if (ok)
        createPicture();
    // Moved out before the call, because the callback may start a new request that stores its own
    // _onDone. Nothing touches the icon after the call, as the callback may also release it.
    std::function<void(bool)> onDone = std::move(_onDone);
    _onDone = nullptr;
    if (onDone)
        onDone(ok);
}

void PictureIconSprite::createPicture()
{
    engine::TextureCache* cache = engine::Director::getInstance()->getTextureCache();
    engine::Texture2D* texture = cache ? cache->getTextureForKey(_pictureKey) : nullptr;
    if (!texture)
        return;
    engine::Sprite* sprite = engine::Sprite::createWithTexture(texture);
    if (!sprite)
        return;
    const engine::Size size = sprite->getContentSize();
    // Width and height are scaled separately, so a picture that is not square is stretched to one:
    // 256 by 128 at size 128 gets scales 0.5 and 1. The framed form uses an edge of 51.
    const float edge = _pictureSize > 0 ? static_cast<float>(_pictureSize) : 51.0f;
    if (size.width > 0 && size.height > 0) {
        sprite->setScaleX(edge / size.width);
        sprite->setScaleY(edge / size.height);
    }
    engine::Node* picture = sprite;
    if (_pictureSize <= 0) {
        // The project holding the stencil is loaded only when its cell is not yet known.
        if (!anim::findCell("ui_community", "ui_community", "ui_base_prof_line_icon"))
            anim::ResourceManager::getInstance()->addData("ui/ui_community.abp");
        engine::Sprite* stencil
            = anim::createSpriteFromCell("ui_community", "ui_community", "ui_base_prof_line_icon", true);
        // Without a stencil the sprite is still shown, at the framed size but unclipped.
        if (stencil) {
            engine::ClippingNode* clip = engine::ClippingNode::create(stencil);
            clip->setInverted(false);
            clip->setAlphaThreshold(0.0f);
            clip->setPosition(22, 22);
            clip->addChild(sprite);
            picture = clip;
        }
    }
    picture->setAnchorPoint(_pictureAnchor);
    addChild(picture);
    _picture = picture;
}

void PictureIconSprite::setAnchorPoint(const engine::Vec2& anchor)
{
    // Remembered for a picture that is yet to arrive; the icon node's own anchor is left as it
    // was.
    _pictureAnchor = anchor;
    if (_picture)
        _picture->setAnchorPoint(anchor);
}

// Id 7 gives "ui_usericon_d07.png" for type 0, "ui_usericon_0007.png" for type 1 and
// "ui_usericon_npc007.png" for type 3.
std::string PictureIconSprite::iconFrameName(int id, int type)
{
    char name[64];
    switch (type) {
    case 0:
        std::snprintf(name, sizeof(name), "ui_usericon_d%02d.png", id);
        return name;
    case 1:
        std::snprintf(name, sizeof(name), "ui_usericon_%04d.png", id);
        return name;
    case 3:
        std::snprintf(name, sizeof(name), "ui_usericon_npc%03d.png", id);
        return name;
    default:
        return {};
    }
}

engine::Sprite* PictureIconSprite::createIconSprite(int id, int type)
{
    const std::string frame = iconFrameName(id, type);
    if (!frame.empty() && engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(frame))
        return engine::Sprite::createWithSpriteFrameName(frame);
    return engine::Sprite::create();
}
