/*
 * Keeps a bar in the same proportion to the view as the view is to the content, and at the
 * matching height. create runs initWithTableView, which builds the sprites, measures the table and
 * hangs the node beside it under the same parent. After that the bar moves only through refresh,
 * which reads the content length and offset again and passes them through updateShown,
 * updateBarLength and updateBarPosition. The length has to be settled before the position, which
 * is computed from it. Without the bar picture the lengths are still kept and only the drawing is
 * left out.
 */
#include "game/ui/ScrollBarView.h"

#include "engine/core/CCLog.h"
#include "engine/scene/CCSpriteFrame.h"
#include "engine/scene/CCSpriteFrameCache.h"
#include "engine/ui/UIScale9Sprite.h"
#include "game/ui/ListLayer.h"

#include <algorithm>
#include <cmath>
#include <new>

namespace {

// The picture's size before its transparent border was cut off. A missing frame counts as zero, so
// the layout sums still work without it.
engine::Size untrimmed(const engine::SpriteFrame* frame)
{
    return frame != nullptr ? frame->getOriginalSize() : engine::Size::ZERO;
}

} // namespace

// Subclass access for the factory: the constructor is protected.
class ScrollBarViewFactory : public ScrollBarView {
public:
    static ScrollBarView* make() { return new (std::nothrow) ScrollBarViewFactory(); }
};

ScrollBarView* ScrollBarView::create(engine::extension::ScrollView* table, int kind)
{
    ScrollBarView* view = ScrollBarViewFactory::make();
    if (view == nullptr)
        return nullptr;
    if (!view->initWithTableView(table, kind)) {
        // Gives up the one reference that new created, which destroys the half-built node.
        view->release();
        return nullptr;
    }
    view->autorelease();
    return view;
}

bool ScrollBarView::initWithTableView(engine::extension::ScrollView* owner, int barKind)
{
    if (barKind != 1 && barKind != 2) {
        // Horizontal bars were never built; no screen asks for one.
        engine::log("ScrollBarView: kind %d is not a vertical bar; no bar made", barKind);
        return false;
    }
    if (owner == nullptr || !engine::Node::init())
        return false;
    // Kept as a plain pointer without a retain, so the table has to outlive the last refresh.
    table = owner;
    kind = barKind;
    setAnchorPoint(engine::Vec2(0, 0));
    engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("ui_scroll.plist");
    initVertical();
    const float startOffset = table->getContentOffset().y;
    updateShown();
    setCascadeOpacityEnabled(true);
    // The track is added before the bar, so at equal z-order the bar is drawn over it.
    if (track != nullptr) {
        track->setCascadeOpacityEnabled(true);
        addChild(track);
    }
    if (bar != nullptr) {
        bar->setCascadeOpacityEnabled(true);
        addChild(bar);
    }
    updateBarLength();
    updateBarPosition(startOffset);
    // A table that has no parent yet leaves the bar unattached; the caller then has to add it.
    if (table->getParent() != nullptr)
        table->getParent()->addChild(this, 1000, 1000);
    return true;
}

void ScrollBarView::initVertical()
{
    barFrame = engine::SpriteFrameCache::getInstance()->getSpriteFrameByName("ui_scroll_bar.png");
    if (barFrame != nullptr)
        bar = engine::ui::Scale9Sprite::createWithSpriteFrame(barFrame, engine::Rect(3, 6, 8, 4));
    else
        engine::log("ScrollBarView: no frame ui_scroll_bar.png; the bar is not drawn");
    const float barWidth = untrimmed(barFrame).width;
    if (bar != nullptr) {
        bar->setAnchorPoint(engine::Vec2(0.5f, 0));
        bar->setPosition(barWidth / 2 + 2, 0);
    }
    // The view length is measured here and nowhere else. refresh follows a changed content length,
    // but a table whose view is resized needs a new bar.
    viewLength = table->getViewSize().height;
    contentLength = table->getContentSize().height;
    sizedContentLength = contentLength;
    const engine::Vec2 tablePos = table->getPosition();
    const float viewWidth = table->getViewSize().width;
    if (kind == 1) {
        if (bar != nullptr) {
            bar->setOpacity(128);
            bar->setPosition(barWidth / 2, 0);
        }
        setPosition(tablePos.x + viewWidth - untrimmed(barFrame).height, tablePos.y);
        return;
    }
    engine::SpriteFrame* trackFrame
        = engine::SpriteFrameCache::getInstance()->getSpriteFrameByName("ui_scroll_base.png");
    if (trackFrame != nullptr) {
        track = engine::ui::Scale9Sprite::createWithSpriteFrame(trackFrame, engine::Rect(1, 1, 18, 13));
        track->setContentSize(engine::Size(untrimmed(trackFrame).width, viewLength));
        track->setAnchorPoint(engine::Vec2(0.5f, 0));
        track->setPosition(barWidth / 2 + 3, 3);
    }
    if (bar != nullptr)
        bar->setPosition(barWidth / 2 + 3, 3);
    setPosition(tablePos.x + std::ceil(viewWidth), tablePos.y);
}

void ScrollBarView::setShown(bool value)
{
    shown = value;
    setVisible(value);
}

void ScrollBarView::updateShown()
{
    // Equal lengths hide the bar, since there is nothing to scroll.
    setShown(contentLength > viewLength);
}

void ScrollBarView::updateBarLength()
{
    sizedContentLength = contentLength;
    // An empty list shows no bar; nothing is divided by its length.
    if (contentLength <= 0) {
        barLength = 0;
        return;
    }
    // A view of 400 over content of 1600 gives 400 * 400 / 1600 = 100, a quarter of the view as
    // the view is a quarter of the content.
    barLength = viewLength * viewLength / contentLength;
    const engine::Size frameSize = untrimmed(barFrame);
    // The sprite is resized only from the picture's own height up to just under the view length;
    // outside that range it keeps its former size.
    if (bar != nullptr && barLength >= frameSize.height && barLength < viewLength)
        bar->setContentSize(engine::Size(frameSize.width, barLength));
}

void ScrollBarView::updateBarPosition(float offsetY)
{
    if (contentLength <= 0)
        return;
    // The offset is 0 at the end of the list and most negative at its top. With view 400, content
    // 1600 and bar 100, offset -1200 gives 800 / 1600 * 400 + 100 = 300, so the bar's upper end
    // touches 400; offset 0 gives -100 + 100 = 0.
    float y = (-offsetY - viewLength) / contentLength * viewLength + barLength;
    y = std::max(y, 0.0f);
    y = std::min(y, viewLength - barLength + 1);
    barY = y;
    if (bar != nullptr)
        bar->setPosition(bar->getPosition().x, y);
}

void ScrollBarView::refresh()
{
    if (table == nullptr)
        return;
    contentLength = table->getContentSize().height;
    updateShown();
    // Scrolling alone leaves the content length as it was, so the sprite is resized only after the
    // list has grown or shrunk.
    if (contentLength != sizedContentLength)
        updateBarLength();
    updateBarPosition(table->getContentOffset().y);
}
