/*
 * Builds the scrolling pages: stackPieces fills a container with pictures and sets its size, and
 * hang then wraps that container in a scroll view on a layout part. The order matters, because
 * hang reads the container's size once for the width and the starting offset. loadSheet has to
 * come before the frames of a page's sheet are looked up, and unloadSheet belongs at the end of
 * the page's life.
 */
#include "game/ui/ScrollPage.h"

#include "anim/CustomSprite.h"
#include "anim/Player.h"
#include "engine/core/CCFileUtils.h"
#include "engine/director/CCDirector.h"
#include "engine/extension/CCScrollView.h"
#include "engine/renderer/CCTextureCache.h"
#include "engine/scene/CCSprite.h"
#include "engine/scene/CCSpriteFrameCache.h"
#include "game/ui/UIBaseLayer.h"

#include <algorithm>

namespace scrollpage {

engine::extension::ScrollView* hang(anim::Player* page, const char* areaPart, const char* holderPart,
    engine::Node* container, engine::extension::ScrollViewDelegate* delegate, bool narrowToContent)
{
    anim::CustomSprite* holder = page != nullptr ? page->getPart(holderPart) : nullptr;
    // A null page leaves holder null, so the test stops before page is used for the area part.
    if (holder == nullptr || page->getPart(areaPart) == nullptr || container == nullptr)
        return nullptr;
    engine::Size view = partAreaSize(page, areaPart);
    // The view places its container by the lower-left corner.
    container->setAnchorPoint(engine::Vec2::ZERO);
    const engine::Size content = container->getContentSize();
    if (narrowToContent)
        view.width = std::min(view.width, content.width);
    engine::extension::ScrollView* scroll = engine::extension::ScrollView::create(view, container);
    if (scroll == nullptr)
        return nullptr;
    scroll->setCascadeOpacityEnabled(true);
    scroll->setDirection(engine::extension::ScrollView::Direction::VERTICAL);
    scroll->setBounceable(false);
    scroll->setDelegate(delegate);
    // The view extends upwards from its position, so lowering it by its own height puts its top
    // edge at the holder's origin.
    scroll->setPosition(engine::Vec2(0, -view.height));
    holder->addChild(scroll);
    // Lines up the top edges: a view of 600 over content of 1500 starts at -900, and content of
    // only 400 starts at 200.
    scroll->setContentOffset(engine::Vec2(0, view.height - content.height));
    return scroll;
}

int stackPieces(engine::Node* container, const std::function<engine::SpriteFrame*(int piece)>& frameOf, int maxPieces)
{
    int placed = 0;
    for (int piece = 1; piece <= maxPieces; ++piece) {
        engine::SpriteFrame* frame = frameOf(piece);
        engine::Sprite* sprite = frame != nullptr ? engine::Sprite::createWithSpriteFrame(frame) : nullptr;
        if (sprite == nullptr)
            break;
        const engine::Size size = sprite->getContentSize();
        // Everything already in the container moves up to make room at the bottom. With heights
        // 300 and 200, piece 1 is placed at 0 and raised to 200, then piece 2 goes in at 0, and
        // the height becomes 500.
        for (engine::Node* above : container->getChildren())
            above->setPositionY(above->getPositionY() + size.height);
        sprite->setAnchorPoint(engine::Vec2::ZERO);
        sprite->setPosition(engine::Vec2::ZERO);
        container->addChild(sprite);
        const engine::Size was = container->getContentSize();
        // The height adds to what the container had before, so an empty container should come in
        // with height 0. The width is that of the piece placed last.
        container->setContentSize(engine::Size(size.width, was.height + size.height));
        ++placed;
    }
    return placed;
}

engine::SpriteFrame* findFrame(const std::string& name)
{
    return engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(name);
}

bool loadSheet(const std::string& sheet)
{
    const std::string plist = sheet + ".plist";
    if (!engine::FileUtils::getInstance()->isFileExist(plist))
        return false;
    engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(plist);
    return true;
}

void unloadSheet(const std::string& sheet)
{
    // Both caches have to let go: the frames refer to the texture, so removing only the texture's
    // entry would not free its memory.
    engine::SpriteFrameCache::getInstance()->removeSpriteFramesFromFile(sheet + ".plist");
    engine::Director::getInstance()->getTextureCache()->removeTextureForKey(sheet + ".png");
}

} // namespace scrollpage
