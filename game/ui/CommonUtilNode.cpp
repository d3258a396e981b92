// Labels, images and nodes on parts, screen centring, delays, random draws and counting.
#include "game/ui/CommonUtil.h"

#include "anim/Player.h"
#include "engine/actions/CCActionInstant.h"
#include "engine/actions/CCActionInterval.h"
#include "engine/core/CCRandom.h"
#include "engine/director/CCDirector.h"
#include "engine/platform/CCGLView.h"
#include "engine/scene/CCSprite.h"
#include "engine/scene/CCSpriteFrameCache.h"
#include "engine/text/CCLabel.h"
#include "game/ui/AnimFontData.h"

#include <cstdio>

namespace {

// Fills one number into a part name. The format must hold exactly one %d, and names are cut at 127
// characters.
std::string partName(const char* format, int n)
{
    char name[128];
    std::snprintf(name, sizeof(name), format, n);
    return name;
}

// The screen centre y, computed in double precision and rounded to float.
float screenCentreY()
{
    engine::Director* director = engine::Director::getInstance();
    // With a visible height of 1334 and origin y 50 the centre is 717. isCenteredOnScreen compares
    // positions with this result exactly, so both it and centerOnScreen must take the value from
    // here.
    const double height = director->getVisibleSize().height;
    const double origin = director->getVisibleOrigin().y;
    return static_cast<float>(height / 2.0 + origin);
}

// Half the difference between the view's design size and the game's 750 x 1334.
engine::Vec2 screenMargin()
{
    // A design size of 1000 x 1334 gives (125, 0), and 750 x 1624 gives (0, 145). Without a view
    // the margin is zero on both axes.
    engine::GLView* view = engine::Director::getInstance()->getOpenGLView();
    if (!view)
        return engine::Vec2::ZERO;
    const engine::Size design = view->getDesignResolutionSize();
    return engine::Vec2((design.width - 750) / 2, (design.height - 1334) / 2);
}

engine::Sprite* coverSprite(const char* frameName)
{
    return engine::Sprite::createWithSpriteFrameName(frameName);
}

} // namespace

engine::Label* CommonUtil::createLabel(
    const std::string& text, const engine::Vec2& anchor, const engine::Color3B& color, float fontSize)
{
    engine::Label* label = engine::Label::createWithTTF(text, AnimFontData::fontFile(), fontSize);
    if (!label)
        return nullptr;
    label->setPosition(0, 0);
    label->setColor(color);
    label->setAnchorPoint(anchor);
    label->setCascadeOpacityEnabled(true);
    return label;
}

void CommonUtil::setPartTexture(anim::Player* player, const std::string& name, const std::string& imageName)
{
    // Parts the animation does not have are passed over, so a range may include numbers that do
    // not exist in it.
    if (player && player->getPart(name))
        player->setPartCell(name, imageName, "dummy_common");
}

// Both ends are included: first 1 and last 3 touch three parts, and first above last touches none.
// The format takes one %d.
void CommonUtil::setPartRangeTexture(
    anim::Player* player, const char* format, int first, int last, const std::string& imageName)
{
    for (int n = first; n <= last; ++n)
        setPartTexture(player, partName(format, n), imageName);
}

void CommonUtil::hidePartRange(anim::Player* player, const char* format, int first, int last)
{
    // Tested here because, unlike setPartTexture, the loop calls the player directly.
    if (!player)
        return;
    for (int n = first; n <= last; ++n)
        player->setPartVisible(partName(format, n), false);
}

// Swaps the part's own image for the placeholder cell, hangs the node there and restarts the
// player from frame 0. The node is added even when the part lookup in setPartTexture finds
// nothing.
void CommonUtil::attachNodeToPart(anim::Player* player, const std::string& name, engine::Node* node)
{
    if (!player)
        return;
    setPartTexture(player, name, "ui_dummy_common");
    player->addChildToPart(name, node, 0);
    player->resumeFromFrame(0);
}

// The child's own position is kept as an offset from the centre: in a 200 x 100 parent, a child at
// (10, 0) ends at (110, 50). Both pointers must be valid.
void CommonUtil::addChildAtCenter(engine::Node* parent, engine::Node* child)
{
    parent->addChild(child);
    const engine::Size size = parent->getContentSize();
    child->setPosition(child->getPosition() + engine::Vec2(size.width / 2, size.height / 2));
}

// Climbs from the window to the root, and the first node whose y is exactly plus or minus the
// centre decides. With a centre of 667, a node at 667 means the content is already centred; one at
// -667 means a shift has been taken back, so it is not. With neither found, or a null window, the
// answer is false.
bool CommonUtil::isCenteredOnScreen(engine::Node* window)
{
    const float centre = screenCentreY();
    for (engine::Node* node = window; node; node = node->getParent()) {
        if (node->getPositionY() == centre)
            return true;
        if (node->getPositionY() == -centre)
            return false;
    }
    return false;
}

// Adds the centre to the node's y unless the window chain already supplies it. The test looks at
// the window and its ancestors, so a repeated call moves the node again unless the node is itself
// one of them.
void CommonUtil::centerOnScreen(engine::Node* window, engine::Node* node)
{
    if (!node || isCenteredOnScreen(window))
        return;
    node->setPositionY(node->getPositionY() + screenCentreY());
}

void CommonUtil::adjustDialogPosition(engine::Node* window, engine::Node* dialog)
{
    centerOnScreen(window, dialog);
}

void CommonUtil::setPriceWithCurrency(const AnimFontData& style, const std::string& price)
{
    engine::Label* priceLabel = style.makeLabelOnPlayer(style.player, price);
    if (!priceLabel)
        return;
    // The price moves right by 5.6 and the sign is placed a further 5.6 beyond half the price's
    // width to the left, which keeps a gap between them.
    priceLabel->setPositionX(5.6f);
    // A copy, so the caller's style keeps its size and label name. The sign is 10 smaller and has
    // its own label name to tell it from the price.
    AnimFontData currencyStyle = style;
    currencyStyle.fontSize = style.fontSize - 10;
    currencyStyle.labelName = "currency";
    engine::Label* currency = currencyStyle.makeLabelOnPlayer(style.player, "\xC2\xA5");
    // The offset depends on the price's drawn width, so the price label has to exist first: a
    // width of 100 puts the sign at x -55.6.
    if (currency)
        currency->setPosition(-priceLabel->getContentSize().width / 2 - 5.6f, -2.4f);
}

// A null node or a delay of 0 or less runs the callback at once, before this returns, so it must
// not be empty. Otherwise the wait is an action on the node: it ends with the node, and stopping
// the node's actions cancels the callback.
void CommonUtil::delayCall(engine::Node* node, const std::function<void()>& callback, float seconds)
{
    if (seconds > 0 && node) {
        node->runAction(engine::Sequence::createWithTwoActions(
            engine::DelayTime::create(seconds), engine::CallFunc::create(callback)));
        return;
    }
    callback();
}

void CommonUtil::delayCallFrames(engine::Node* node, const std::function<void()>& callback, int frames)
{
    delayCall(node, callback, framesToSeconds(frames));
}

void CommonUtil::removeNextFrame(engine::Node* owner, engine::Node* node, const std::function<void()>& then)
{
    // Keeps the node alive until the callback, whatever its parent does meanwhile. The matching
    // release is in the callback, so the owner has to go on running its actions until then.
    node->retain();
    delayCallFrames(
        owner,
        [node, then] {
            node->removeFromParent();
            node->release();
            // Runs after the release, when the node may already be destroyed, so it must not touch
            // the node unless something else holds it.
            if (then)
                then();
        },
        1);
}

bool CommonUtil::randomBool()
{
    // The top 31 bits: uniform over 0 .. 2^31 - 1 on every standard library.
    const std::uint32_t draw = engine::getPlayRandomEngine()() >> 1;
    // Half of the 31-bit values are even, so both results are equally likely. A raw draw of 5
    // becomes 2 and gives true; 6 becomes 3 and gives false.
    return (draw & 1u) == 0;
}

void CommonUtil::countUp(std::map<int, int>& counts, int key)
{
    // An unknown key is first created with 0, so its first count gives 1.
    ++counts[key];
}

// Covers the strips left and right of the 750-wide game area, and only when the design height is
// exactly 1334. At a design width of 1000 the left cover ends at x 125 and the right one starts at
// 875.
void CommonUtil::addScreenCovers(engine::Node* scene)
{
    const engine::Vec2 margin = screenMargin();
    if (!scene || margin.y != 0)
        return;
    // The sheet must be loaded before the sprites are asked for, since they are found by frame
    // name in this cache.
    engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("ui_cover.plist");
    if (engine::Sprite* left = coverSprite("ui_cover_l.png")) {
        // Anchored on its inner edge, so the cover grows outwards from the game area whatever its
        // width. Z-order 1000 keeps it above scene children of lower order.
        left->setAnchorPoint(engine::Vec2(1, 0.5f));
        left->setPosition(margin.x, left->getContentSize().height * 0.5f);
        scene->addChild(left, 1000);
    }
    if (engine::Sprite* right = coverSprite("ui_cover_r.png")) {
        right->setAnchorPoint(engine::Vec2(0, 0.5f));
        right->setPosition(margin.x + 750, right->getContentSize().height * 0.5f);
        scene->addChild(right, 1000);
    }
}

// The counterpart for tall screens, used only when the design width is exactly 750. At a height of
// 1624 the margin is 145: the bottom cover ends at y 145 and the top one starts at 1479. These
// covers take the default z-order, unlike the side ones.
void CommonUtil::addScreenCoversTopBottom(engine::Node* scene)
{
    const engine::Vec2 margin = screenMargin();
    if (!scene || margin.x != 0)
        return;
    engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("ui_cover.plist");
    if (engine::Sprite* bottom = coverSprite("ui_cover_b.png")) {
        bottom->setAnchorPoint(engine::Vec2(0.5f, 1));
        bottom->setPosition(bottom->getContentSize().width * 0.5f, margin.y);
        scene->addChild(bottom);
    }
    if (engine::Sprite* top = coverSprite("ui_cover_t.png")) {
        top->setAnchorPoint(engine::Vec2(0.5f, 0));
        top->setPosition(top->getContentSize().width * 0.5f, margin.y + 1334);
        scene->addChild(top);
    }
}
