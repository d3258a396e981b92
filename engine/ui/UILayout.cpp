// The layout container: children and their layout, clipping, backgrounds, cloning.
#include "engine/ui/UILayout.h"

#include "engine/director/CCDirector.h"
#include "engine/core/CCObjectFactory.h"
#include "engine/platform/CCGLView.h"
#include "engine/renderer/CCRenderer.h"
#include "engine/renderer/CCStencilStateManager.h"
#include "engine/scene/CCDrawNode.h"
#include "engine/scene/CCLayer.h"
#include "engine/scene/CCSprite.h"
#include "engine/ui/UIScale9Sprite.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <new>

namespace engine::ui {

namespace {

Ref* createLayout()
{
    return Layout::create();
}

// Built during static initialization, it ties the type name "Layout" to its creator function. The
// string is the lookup key, so changing it would break whoever asks for the type by name.
const ObjectFactory::TypeEntry kLayoutType("Layout", createLayout);

// Both backgrounds are protected children with negative z, so they are drawn before the layout
// itself, and the colour at -2 lies beneath the image at -1.
constexpr int kBackgroundImageZ = -1;
constexpr int kBackgroundColorZ = -2;
constexpr int kBackgroundTag = -1;

// True as soon as one of the four components differs by FLT_EPSILON or more. The scissor code uses
// it to skip calls that would set the rectangle already in force.
bool rectsDiffer(const Rect& a, const Rect& b)
{
    return std::fabs(a.origin.x - b.origin.x) >= FLT_EPSILON || std::fabs(a.origin.y - b.origin.y) >= FLT_EPSILON
        || std::fabs(a.size.width - b.size.width) >= FLT_EPSILON
        || std::fabs(a.size.height - b.size.height) >= FLT_EPSILON;
}

} // namespace

Layout::Layout()
    : _stencilStateManager(std::make_unique<StencilStateManager>())
{
}

// The stencil is not a child of this node, so no parent releases it; the reference taken in
// setClippingEnabled is given back here.
Layout::~Layout()
{
    if (_clippingStencil != nullptr)
        _clippingStencil->release();
    _clippingStencil = nullptr;
}

// Returns an autoreleased layout, or null if allocation or init fails. The delete also copes with
// a failed allocation, because deleting null does nothing.
Layout* Layout::create()
{
    auto* layout = new (std::nothrow) Layout();
    if (layout != nullptr && layout->init()) {
        layout->autorelease();
        return layout;
    }
    delete layout;
    return nullptr;
}

bool Layout::init()
{
    if (!Widget::init())
        return false;
    ignoreContentAdaptWithSize(false);
    setContentSize(Size::ZERO);
    // A zero anchor puts the layout's origin at its lower left corner, for new layouts until a
    // caller changes it.
    setAnchorPoint(Vec2::ZERO);
    // Starts with the nearest-child search, so focus can enter the layout before
    // findProperSearchingFunctor has picked a search for a direction.
    onPassFocusToChild = [this](FocusDirection d, Widget* w) { return findNearestChildWidgetIndex(d, w); };
    return true;
}

// ---------------------------------------------------------------------------------------------
// children and layout

void Layout::supplyTheLayoutParameterLackToChild(Widget* child)
{
    if (child == nullptr)
        return;
    switch (_layoutType) {
    case Type::ABSOLUTE:
        break;
    case Type::HORIZONTAL:
    case Type::VERTICAL:
        // The cast gives null both for a child without a parameter and for one holding another
        // kind, so either case gets a fresh linear parameter. A child that already has a linear
        // one keeps it, with its settings.
        if (dynamic_cast<LinearLayoutParameter*>(child->getLayoutParameter()) == nullptr)
            child->setLayoutParameter(LinearLayoutParameter::create());
        break;
    case Type::RELATIVE:
        if (dynamic_cast<RelativeLayoutParameter*>(child->getLayoutParameter()) == nullptr)
            child->setLayoutParameter(RelativeLayoutParameter::create());
        break;
    }
}

// A child that is not a Widget becomes null in the cast and is ignored, so plain nodes can sit in
// a layout without a parameter.
void Layout::supplyLayoutParameter(Node* child)
{
    supplyTheLayoutParameterLackToChild(dynamic_cast<Widget*>(child));
}

void Layout::addChild(Node* child)
{
    addChild(child, child->getLocalZOrder(), child->getTag());
}

void Layout::addChild(Node* child, int localZOrder)
{
    addChild(child, localZOrder, child->getTag());
}

void Layout::addChild(Node* child, int localZOrder, int tag)
{
    // The parameter is supplied before the child is attached, so the child already carries one
    // that suits the layout type when the base class takes it in. The dirty flag then leaves the
    // arranging to the next doLayout.
    supplyLayoutParameter(child);
    Widget::addChild(child, localZOrder, tag);
    _doLayoutDirty = true;
}

void Layout::addChild(Node* child, int localZOrder, const std::string& name)
{
    supplyLayoutParameter(child);
    Widget::addChild(child, localZOrder, name);
    _doLayoutDirty = true;
}

void Layout::removeChild(Node* child, bool cleanup)
{
    Widget::removeChild(child, cleanup);
    _doLayoutDirty = true;
}

void Layout::removeAllChildren()
{
    removeAllChildrenWithCleanup(true);
}

void Layout::removeAllChildrenWithCleanup(bool cleanup)
{
    Widget::removeAllChildrenWithCleanup(cleanup);
    _doLayoutDirty = true;
}

// Existing children are run through the parameter check again, because those suited to the old
// type may not fit the new one: going from VERTICAL to RELATIVE replaces their linear parameters
// with relative ones.
void Layout::setLayoutType(Type type)
{
    _layoutType = type;
    for (Node* child : _children)
        supplyLayoutParameter(child);
    _doLayoutDirty = true;
}

// Gives null for ABSOLUTE, where children keep the positions they were given; doLayout then sorts
// the children and clears the flag without moving them.
LayoutManager* Layout::createLayoutManager()
{
    switch (_layoutType) {
    case Type::VERTICAL:
        return LinearVerticalLayoutManager::create();
    case Type::HORIZONTAL:
        return LinearHorizontalLayoutManager::create();
    case Type::RELATIVE:
        return RelativeLayoutManager::create();
    case Type::ABSOLUTE:
        break;
    }
    return nullptr;
}

void Layout::doLayout()
{
    if (!_doLayoutDirty)
        return;
    // Children are sorted before the manager runs, so it sees them in their sorted order rather
    // than the order they were added in.
    sortAllChildren();
    if (LayoutManager* manager = createLayoutManager())
        manager->doLayout(this);
    _doLayoutDirty = false;
}

// doLayout returns at once while the flag is clean, so the request has to come first.
void Layout::forceDoLayout()
{
    requestDoLayout();
    doLayout();
}

void Layout::onEnter()
{
    Widget::onEnter();
    // The stencil lives outside the child list, so entering, leaving and camera mask changes have
    // to be passed on to it by hand here, in onExit and in setCameraMask.
    if (_clippingStencil != nullptr)
        _clippingStencil->onEnter();
    // While the layout was out of the scene its parent chain and world position may have changed,
    // so both the arrangement and the cached clipping rectangle are worked out again.
    _doLayoutDirty = true;
    _clippingRectDirty = true;
}

void Layout::onExit()
{
    Widget::onExit();
    if (_clippingStencil != nullptr)
        _clippingStencil->onExit();
}

void Layout::setCameraMask(unsigned short mask, bool applyChildren)
{
    Widget::setCameraMask(mask, applyChildren);
    if (_clippingStencil != nullptr)
        _clippingStencil->setCameraMask(mask, applyChildren);
}

// Carries a new size to whatever depends on it: the stencil shape, the child arrangement, the
// cached clipping rectangle and the backgrounds. The image stays centred, and stretches to the new
// size in scale-9 mode but otherwise keeps its texture size.
void Layout::onSizeChanged()
{
    Widget::onSizeChanged();
    setStencilClippingSize(_contentSize);
    _doLayoutDirty = true;
    _clippingRectDirty = true;
    if (_backgroundImage != nullptr) {
        _backgroundImage->setPosition(Vec2(_contentSize.width / 2.0f, _contentSize.height / 2.0f));
        if (_backgroundScale9Enabled)
            _backgroundImage->setPreferredSize(_contentSize);
        else
            _backgroundImage->setPreferredSize(_backgroundImageTextureSize);
    }
    if (_colorRender != nullptr)
        _colorRender->setContentSize(_contentSize);
    if (_gradientRender != nullptr)
        _gradientRender->setContentSize(_contentSize);
}

// ---------------------------------------------------------------------------------------------
// clipping

void Layout::setStencilClippingSize(const Size& size)
{
    // A resize without an active stencil is dropped here without loss, since setClippingEnabled
    // draws the shape from the current size when it creates the stencil.
    if (!_clippingEnabled || _clippingType != ClippingType::STENCIL || _clippingStencil == nullptr)
        return;
    const Vec2 rect[4] = { Vec2::ZERO, Vec2(size.width, 0), Vec2(size.width, size.height), Vec2(0, size.height) };
    // The old polygon is cleared first; otherwise shrinking the layout would leave the larger
    // shape in the stencil and go on showing content outside the new bounds.
    _clippingStencil->clear();
    _clippingStencil->drawPolygon(rect, 4, Color4F(0, 1, 0, 1), 0, Color4F(0, 1, 0, 1));
}

void Layout::setClippingEnabled(bool enabled)
{
    if (enabled == _clippingEnabled)
        return;
    _clippingEnabled = enabled;
    // Creates or drops the stencil to match the flag. SCISSOR needs no object of its own, so there
    // the flag alone changes.
    if (_clippingType == ClippingType::STENCIL) {
        if (enabled) {
            _clippingStencil = DrawNode::create(2);
            // A layout already in the running scene has had its onEnter, so the new stencil must
            // be entered here; otherwise it waits for the layout's own onEnter.
            if (_running)
                _clippingStencil->onEnter();
            // The retain keeps the stencil alive through this pointer alone, since it is not added
            // as a child. It is paired with the release below or in the destructor.
            _clippingStencil->retain();
            setStencilClippingSize(_contentSize);
        } else if (_clippingStencil != nullptr) {
            if (_running)
                _clippingStencil->onExit();
            _clippingStencil->release();
            _clippingStencil = nullptr;
        }
    }
}

void Layout::setClippingType(ClippingType type)
{
    if (type == _clippingType)
        return;
    const bool clippingEnabled = _clippingEnabled;
    // Clipping is switched off while the old type is still set, which frees a stencil if there was
    // one, and switched back on under the new type, which creates one if needed. Changing
    // _clippingType first would miss that cleanup.
    setClippingEnabled(false);
    _clippingType = type;
    setClippingEnabled(clippingEnabled);
}

// Computes the scissor rectangle in world space, cut down to that of the nearest clipping
// ancestor, and caches it until the dirty flag is set again. The flag is raised on entering, on
// resizing and when a scissor visit receives dirty parent flags.
const Rect& Layout::getClippingRect()
{
    if (!_clippingRectDirty)
        return _clippingRect;
    const Vec2 worldPos = convertToWorldSpace(Vec2::ZERO);
    const AffineTransform t = getNodeToWorldAffineTransform();
    // The size is multiplied by the world transform's diagonal terms: a width of 100 under a
    // horizontal scale of 2 gives a scissor width of 200.
    const float scissorWidth = _contentSize.width * t.a;
    const float scissorHeight = _contentSize.height * t.d;

    _clippingParent = nullptr;
    for (Node* parent = _parent; parent != nullptr; parent = parent->getParent()) {
        auto* layout = dynamic_cast<Layout*>(parent);
        // The search goes up through an unbroken chain of layouts and ends at the first parent of
        // another kind, so a clipping layout above such a node is not taken into account.
        if (layout == nullptr)
            break;
        if (layout->isClippingEnabled()) {
            _clippingParent = layout;
            break;
        }
    }

    if (_clippingParent == nullptr) {
        _clippingRect = Rect(worldPos.x, worldPos.y, scissorWidth, scissorHeight);
    } else {
        // The ancestor's rectangle has already been cut by its own clipping ancestor, so
        // intersecting with this one covers deeper nesting too.
        const Rect parentRect = _clippingParent->getClippingRect();
        float finalX = worldPos.x;
        float finalY = worldPos.y;
        float finalWidth = scissorWidth;
        float finalHeight = scissorHeight;
        const float leftOffset = worldPos.x - parentRect.origin.x;
        // An overhang on the left moves the edge in and shortens the width by the same amount.
        // With a parent spanning 0 to 100 and a layout at -20 that is 140 wide, the width drops to
        // 120 here, and the overhang of 20 on the right then cuts it to 100.
        if (leftOffset < 0.0f) {
            finalX = parentRect.origin.x;
            finalWidth += leftOffset;
        }
        const float rightOffset = (worldPos.x + scissorWidth) - (parentRect.origin.x + parentRect.size.width);
        if (rightOffset > 0.0f)
            finalWidth -= rightOffset;
        const float topOffset = (worldPos.y + scissorHeight) - (parentRect.origin.y + parentRect.size.height);
        if (topOffset > 0.0f)
            finalHeight -= topOffset;
        const float bottomOffset = worldPos.y - parentRect.origin.y;
        if (bottomOffset < 0.0f) {
            finalY = parentRect.origin.y;
            finalHeight += bottomOffset;
        }
        // A layout wholly outside its ancestor ends up with a negative extent: at -80 and 60 wide
        // against a parent starting at 0, the width becomes -20. Clamping turns it into an empty
        // rectangle.
        _clippingRect = Rect(finalX, finalY, std::max(0.0f, finalWidth), std::max(0.0f, finalHeight));
    }
    _clippingRectDirty = false;
    return _clippingRect;
}

// Remembers the scissor state it finds, then applies this layout's rectangle. The saved flag and
// rectangle are members because onAfterVisitScissor reads them back once the content between the
// two commands has been drawn.
void Layout::onBeforeVisitScissor()
{
    GLView* glview = Director::getInstance()->getOpenGLView();
    if (glview == nullptr)
        return;
    _scissorOldState = glview->isScissorEnabled();
    if (!_scissorOldState)
        glview->setScissorEnabled(true);
    const Rect clippingRect = getClippingRect();
    _clippingOldRect = glview->getScissorRect();
    if (rectsDiffer(clippingRect, _clippingOldRect))
        glview->setScissorInPoints(
            clippingRect.origin.x, clippingRect.origin.y, clippingRect.size.width, clippingRect.size.height);
}

void Layout::onAfterVisitScissor()
{
    GLView* glview = Director::getInstance()->getOpenGLView();
    if (glview == nullptr)
        return;
    // Scissoring that was on before goes back to the outer rectangle, which lets nested layouts
    // unwind one level at a time. If it was off, switching it off is enough and the rectangle is
    // left as it is.
    if (_scissorOldState) {
        if (rectsDiffer(_clippingOldRect, _clippingRect))
            glview->setScissorInPoints(_clippingOldRect.origin.x, _clippingOldRect.origin.y,
                _clippingOldRect.size.width, _clippingOldRect.size.height);
    } else {
        glview->setScissorEnabled(false);
    }
}

void Layout::visit(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags)
{
    if (!_visible)
        return;
    adaptRenderers();
    // The arrangement is brought up to date before anything is drawn, so children added or resized
    // since the last frame appear in their new places at once.
    doLayout();
    if (_clippingEnabled) {
        switch (_clippingType) {
        case ClippingType::STENCIL:
            stencilClippingVisit(renderer, parentTransform, parentFlags);
            break;
        case ClippingType::SCISSOR:
            scissorClippingVisit(renderer, parentTransform, parentFlags);
            break;
        }
    } else {
        Widget::visit(renderer, parentTransform, parentFlags);
    }
}

void Layout::stencilClippingVisit(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags)
{
    if (!_visible || renderer == nullptr)
        return;
    const uint32_t flags = processParentFlags(parentTransform, parentFlags);
    Director* director = Director::getInstance();
    director->pushMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_MODELVIEW);
    director->loadMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_MODELVIEW, _modelViewTransform);

    // The command objects are members because the renderer is handed their addresses, so they have
    // to outlive this call.
    _groupCommand.init(_globalZOrder);
    renderer->addCommand(&_groupCommand);
    // Everything up to popGroup goes into this layout's own queue, which keeps the stencil steps
    // together with the content they clip. The group and the matrix stack must both be popped
    // again, so an early return added in between would leave them unbalanced.
    renderer->pushGroup(_groupCommand.getRenderQueueID());

    _beforeVisitCmdStencil.init(_globalZOrder);
    // The stencil changes are queued as commands instead of made directly, so they fall in the
    // right place among the draw commands: set up, draw the shape, switch to clipping, draw the
    // content, restore.
    _beforeVisitCmdStencil.func = [this] { _stencilStateManager->onBeforeVisit(); };
    renderer->addCommand(&_beforeVisitCmdStencil);
    if (_clippingStencil != nullptr)
        _clippingStencil->visit(renderer, _modelViewTransform, flags);
    _afterDrawStencilCmd.init(_globalZOrder);
    _afterDrawStencilCmd.func = [this] { _stencilStateManager->onAfterDrawStencil(); };
    renderer->addCommand(&_afterDrawStencilCmd);

    // The loops below stop at the first child whose z is not negative, so they rely on both lists
    // being sorted.
    sortAllChildren();
    sortAllProtectedChildren();
    // Draws negative children, then negative protected children such as the backgrounds, then the
    // layout, then the remaining protected children and last the remaining children. An ordinary
    // child at z -1 therefore lies beneath the background, while one at 0 lies above it.
    auto child = _children.begin();
    for (; child != _children.end() && *child != nullptr && (*child)->getLocalZOrder() < 0; ++child)
        (*child)->visit(renderer, _modelViewTransform, flags);
    auto guarded = _protectedChildren.begin();
    for (; guarded != _protectedChildren.end() && *guarded != nullptr && (*guarded)->getLocalZOrder() < 0; ++guarded)
        (*guarded)->visit(renderer, _modelViewTransform, flags);
    if (isVisitableByVisitingCamera())
        draw(renderer, _modelViewTransform, flags);
    for (; guarded != _protectedChildren.end(); ++guarded)
        (*guarded)->visit(renderer, _modelViewTransform, flags);
    for (; child != _children.end(); ++child)
        (*child)->visit(renderer, _modelViewTransform, flags);

    _afterVisitCmdStencil.init(_globalZOrder);
    _afterVisitCmdStencil.func = [this] { _stencilStateManager->onAfterVisit(); };
    renderer->addCommand(&_afterVisitCmdStencil);

    renderer->popGroup();
    director->popMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_MODELVIEW);
}

void Layout::scissorClippingVisit(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags)
{
    if (renderer == nullptr)
        return;
    // Dirty parent flags mean something above has moved or changed, so the cached rectangle may be
    // out of date. It is computed again when the queued command calls onBeforeVisitScissor.
    if ((parentFlags & FLAGS_DIRTY_MASK) != 0)
        _clippingRectDirty = true;
    _beforeVisitCmdScissor.init(_globalZOrder);
    _beforeVisitCmdScissor.func = [this] { onBeforeVisitScissor(); };
    renderer->addCommand(&_beforeVisitCmdScissor);
    ProtectedNode::visit(renderer, parentTransform, parentFlags);
    _afterVisitCmdScissor.init(_globalZOrder);
    _afterVisitCmdScissor.func = [this] { onAfterVisitScissor(); };
    renderer->addCommand(&_afterVisitCmdScissor);
}

// ---------------------------------------------------------------------------------------------
// backgrounds

void Layout::setBackgroundColorType(BackgroundColorType type)
{
    if (_colorType == type)
        return;
    // The first switch removes the renderer of the old type and the second builds one for the new
    // type from the stored colours, opacity and vector. Afterwards SOLID has a _colorRender and
    // GRADIENT a _gradientRender, which setBackgroundColorOpacity counts on.
    switch (_colorType) {
    case BackgroundColorType::NONE:
        if (_colorRender != nullptr) {
            removeProtectedChild(_colorRender, true);
            // The pointer does not keep the node alive, so it is cleared once the node is removed;
            // the null tests elsewhere depend on that.
            _colorRender = nullptr;
        }
        if (_gradientRender != nullptr) {
            removeProtectedChild(_gradientRender, true);
            _gradientRender = nullptr;
        }
        break;
    case BackgroundColorType::SOLID:
        if (_colorRender != nullptr) {
            removeProtectedChild(_colorRender, true);
            _colorRender = nullptr;
        }
        break;
    case BackgroundColorType::GRADIENT:
        if (_gradientRender != nullptr) {
            removeProtectedChild(_gradientRender, true);
            _gradientRender = nullptr;
        }
        break;
    }
    _colorType = type;
    switch (_colorType) {
    case BackgroundColorType::NONE:
        break;
    case BackgroundColorType::SOLID:
        _colorRender = LayerColor::create();
        _colorRender->setContentSize(_contentSize);
        _colorRender->setOpacity(_cOpacity);
        _colorRender->setColor(_cColor);
        addProtectedChild(_colorRender, kBackgroundColorZ, kBackgroundTag);
        break;
    case BackgroundColorType::GRADIENT:
        _gradientRender = LayerGradient::create();
        _gradientRender->setContentSize(_contentSize);
        _gradientRender->setOpacity(_cOpacity);
        _gradientRender->setStartColor(_gStartColor);
        _gradientRender->setEndColor(_gEndColor);
        _gradientRender->setVector(_alongVector);
        addProtectedChild(_gradientRender, kBackgroundColorZ, kBackgroundTag);
        break;
    }
}

void Layout::setBackgroundColor(const Color3B& color)
{
    // The colour is stored even without a renderer, so a later switch to SOLID picks it up. The
    // gradient, opacity and vector setters store their values for the same purpose.
    _cColor = color;
    if (_colorRender != nullptr)
        _colorRender->setColor(color);
}

void Layout::setBackgroundColor(const Color3B& startColor, const Color3B& endColor)
{
    _gStartColor = startColor;
    if (_gradientRender != nullptr)
        _gradientRender->setStartColor(startColor);
    _gEndColor = endColor;
    if (_gradientRender != nullptr)
        _gradientRender->setEndColor(endColor);
}

void Layout::setBackgroundColorOpacity(uint8_t opacity)
{
    _cOpacity = opacity;
    switch (_colorType) {
    case BackgroundColorType::NONE:
        break;
    case BackgroundColorType::SOLID:
        // Used without a null test: setBackgroundColorType creates the matching renderer whenever
        // it sets this type.
        _colorRender->setOpacity(opacity);
        break;
    case BackgroundColorType::GRADIENT:
        _gradientRender->setOpacity(opacity);
        break;
    }
}

void Layout::setBackgroundColorVector(const Vec2& vector)
{
    _alongVector = vector;
    if (_gradientRender != nullptr)
        _gradientRender->setVector(vector);
}

void Layout::addBackgroundImage()
{
    _backgroundImage = Scale9Sprite::create();
    // The sprite starts in plain mode; each caller then applies _backgroundScale9Enabled itself.
    _backgroundImage->setScale9Enabled(false);
    addProtectedChild(_backgroundImage, kBackgroundImageZ, kBackgroundTag);
    _backgroundImage->setPosition(Vec2(_contentSize.width / 2.0f, _contentSize.height / 2.0f));
}

// An empty name is ignored and leaves the current image alone; removeBackgroundImage is the way to
// take it away. The sprite is created on first use, and later calls load the new picture into it.
void Layout::setBackgroundImage(const std::string& fileName, TextureResType texType)
{
    if (fileName.empty())
        return;
    if (_backgroundImage == nullptr) {
        addBackgroundImage();
        _backgroundImage->setScale9Enabled(_backgroundScale9Enabled);
    }
    _backgroundImageFileName = fileName;
    _bgImageTexType = texType;
    switch (_bgImageTexType) {
    case TextureResType::LOCAL:
        (void)_backgroundImage->initWithFile(fileName);
        break;
    case TextureResType::PLIST:
        (void)_backgroundImage->initWithSpriteFrameName(fileName);
        break;
    }
    // Taken right after loading, before setPreferredSize can stretch the sprite, so plain mode can
    // later return to the picture's own size.
    _backgroundImageTextureSize = _backgroundImage->getContentSize();
    _backgroundImage->setPosition(Vec2(_contentSize.width / 2.0f, _contentSize.height / 2.0f));
    _backgroundImage->setPreferredSize(_backgroundScale9Enabled ? _contentSize : _backgroundImageTextureSize);
    // Colour and opacity are applied again after each load, which also covers values set while
    // there was no sprite.
    _backgroundImage->setColor(_backgroundImageColor);
    _backgroundImage->setOpacity(_backgroundImageOpacity);
}

void Layout::removeBackgroundImage()
{
    if (_backgroundImage == nullptr)
        return;
    removeProtectedChild(_backgroundImage, true);
    _backgroundImage = nullptr;
    // The name is cleared along with the sprite; otherwise a later scale-9 change or a clone would
    // load the removed picture again.
    _backgroundImageFileName.clear();
    _backgroundImageTextureSize = Size::ZERO;
}

void Layout::setBackgroundImageScale9Enabled(bool enabled)
{
    if (_backgroundScale9Enabled == enabled)
        return;
    _backgroundScale9Enabled = enabled;
    if (_backgroundImage == nullptr) {
        addBackgroundImage();
        // With no file name stored this returns at once, but the sprite from the line above exists
        // either way, so the calls below have something to work on.
        setBackgroundImage(_backgroundImageFileName, _bgImageTexType);
    }
    _backgroundImage->setScale9Enabled(_backgroundScale9Enabled);
    _backgroundImage->setPreferredSize(_backgroundScale9Enabled ? _contentSize : _backgroundImageTextureSize);
    // setBackgroundImageCapInsets merely stores its value while scale-9 is off, so the stored
    // insets are handed to the sprite at this point.
    setBackgroundImageCapInsets(_backgroundImageCapInsets);
}

void Layout::setBackgroundImageCapInsets(const Rect& capInsets)
{
    _backgroundImageCapInsets = capInsets;
    if (_backgroundImage != nullptr && _backgroundScale9Enabled)
        _backgroundImage->setCapInsets(capInsets);
}

void Layout::setBackgroundImageColor(const Color3B& color)
{
    _backgroundImageColor = color;
    if (_backgroundImage != nullptr)
        _backgroundImage->setColor(color);
}

void Layout::setBackgroundImageOpacity(uint8_t opacity)
{
    _backgroundImageOpacity = opacity;
    if (_backgroundImage != nullptr)
        _backgroundImage->setOpacity(opacity);
}

// ---------------------------------------------------------------------------------------------
// focus navigation

namespace {

using FocusDirection = Widget::FocusDirection;

bool isLayout(const Node* node)
{
    return dynamic_cast<const Layout*>(node) != nullptr;
}

} // namespace

// Estimates the extent of a layout's content by adding up its children, recursing into nested
// layouts and counting half of each widget's margins. Focus navigation uses it to find a layout's
// centre.
Size Layout::getLayoutAccumulatedSize() const
{
    Size size;
    int widgetCount = 0;
    for (Node* child : getChildren()) {
        if (auto* layout = dynamic_cast<Layout*>(child)) {
            const Size s = layout->getLayoutAccumulatedSize();
            size = Size(size.width + s.width, size.height + s.height);
        } else if (auto* widget = dynamic_cast<Widget*>(child)) {
            ++widgetCount;
            Margin m;
            if (LayoutParameter* parameter = widget->getLayoutParameter())
                m = parameter->getMargin();
            const Size s = widget->getContentSize();
            size = Size(
                size.width + s.width + (m.left + m.right) * 0.5f, size.height + s.height + (m.top + m.bottom) * 0.5f);
        }
    }
    if (widgetCount == 0)
        return size;
    const float count = static_cast<float>(widgetCount);
    // Widgets in a row do not stack in height, so the summed height is brought back to an average.
    // Three widgets of 100 by 40 without margins add up to 300 by 120; 120 / 3 * 2 = 80 is taken
    // off, leaving 300 by 40. VERTICAL does the same with the width.
    if (_layoutType == Type::HORIZONTAL)
        size.height -= size.height / count * (count - 1.0f);
    if (_layoutType == Type::VERTICAL)
        size.width -= size.width / count * (count - 1.0f);
    return size;
}

// A layout is measured by its accumulated content rather than its own size, so a large container
// with a few widgets near its origin has its centre close to those widgets.
Vec2 Layout::getWorldCenterPoint(Widget* widget) const
{
    auto* layout = dynamic_cast<Layout*>(widget);
    const Size size = layout != nullptr ? layout->getLayoutAccumulatedSize() : widget->getContentSize();
    return widget->convertToWorldSpace(Vec2(size.width / 2.0f, size.height / 2.0f));
}

float Layout::calculateNearestDistance(Widget* baseWidget)
{
    return calculateDistance(baseWidget, true);
}

float Layout::calculateFarthestDistance(Widget* baseWidget)
{
    return calculateDistance(baseWidget, false);
}

float Layout::calculateDistance(Widget* baseWidget, bool nearest)
{
    // The starting value doubles as the answer when nothing here takes focus. A nested layout
    // returning it fails the strict comparison below, so it does not affect the outer result.
    float distance = nearest ? FLT_MAX : -FLT_MAX;
    const Vec2 widgetPosition = getWorldCenterPoint(baseWidget);
    for (Node* node : getChildren()) {
        float length;
        if (auto* layout = dynamic_cast<Layout*>(node)) {
            length = layout->calculateDistance(baseWidget, nearest);
        } else if (auto* w = dynamic_cast<Widget*>(node); w != nullptr && w->isFocusEnabled()) {
            length = (getWorldCenterPoint(w) - widgetPosition).length();
        } else {
            continue;
        }
        // Fractions are dropped before comparing, so 10.7 and 10.2 both count as 10 and the child
        // met first is kept.
        length = std::trunc(length);
        if (nearest ? length < distance : length > distance)
            distance = length;
    }
    return distance;
}

// Returns 0 both when the first child takes focus and when no child does, so passFocusToChild
// calls checkFocusEnabledChild beforehand to tell the two apart.
int Layout::findFirstFocusEnabledWidgetIndex()
{
    int index = 0;
    for (Node* node : getChildren()) {
        auto* w = dynamic_cast<Widget*>(node);
        if (w != nullptr && w->isFocusEnabled())
            return index;
        ++index;
    }
    return 0;
}

// Returns the index of the focusable child closest to baseWidget, measuring a nested layout by its
// closest focusable widget. The direction is just checked for range here;
// findProperSearchingFunctor has already used it to choose between this search and the farthest
// one.
int Layout::findNearestChildWidgetIndex(FocusDirection direction, Widget* baseWidget)
{
    if (baseWidget == nullptr || baseWidget == this)
        return findFirstFocusEnabledWidgetIndex();
    const int d = static_cast<int>(direction);
    if (d < 0 || d > 3)
        return 0;
    int index = 0;
    int found = 0;
    float distance = FLT_MAX;
    const Vec2 widgetPosition = getWorldCenterPoint(baseWidget);
    for (Node* node : getChildren()) {
        auto* w = dynamic_cast<Widget*>(node);
        if (w != nullptr && w->isFocusEnabled()) {
            float length;
            if (auto* layout = dynamic_cast<Layout*>(w))
                length = layout->calculateNearestDistance(baseWidget);
            else
                length = (getWorldCenterPoint(w) - widgetPosition).length();
            if (length < distance) {
                found = index;
                distance = length;
            }
        }
        // Children that are not focusable widgets are counted as well, because the result is an
        // index into the full child list, as getChildWidgetByIndex expects.
        ++index;
    }
    return found;
}

// Mirrors the nearest search with the comparison reversed. It serves focus that enters from the
// opposite side, as when navigation wraps around.
int Layout::findFarthestChildWidgetIndex(FocusDirection direction, Widget* baseWidget)
{
    if (baseWidget == nullptr || baseWidget == this)
        return findFirstFocusEnabledWidgetIndex();
    const int d = static_cast<int>(direction);
    if (d < 0 || d > 3)
        return 0;
    int index = 0;
    int found = 0;
    float distance = -FLT_MAX;
    const Vec2 widgetPosition = getWorldCenterPoint(baseWidget);
    for (Node* node : getChildren()) {
        auto* w = dynamic_cast<Widget*>(node);
        if (w != nullptr && w->isFocusEnabled()) {
            float length;
            if (auto* layout = dynamic_cast<Layout*>(w))
                length = layout->calculateFarthestDistance(baseWidget);
            else
                length = (getWorldCenterPoint(w) - widgetPosition).length();
            if (length > distance) {
                found = index;
                distance = length;
            }
        }
        ++index;
    }
    return found;
}

// Searches depth first, so a widget inside an earlier nested layout comes before a later direct
// child. Focusability is not checked, since the result just serves as a position to compare with.
Widget* Layout::findFirstNonLayoutWidget()
{
    for (Node* node : getChildren()) {
        if (auto* layout = dynamic_cast<Layout*>(node)) {
            if (Widget* found = layout->findFirstNonLayoutWidget())
                return found;
        } else if (auto* w = dynamic_cast<Widget*>(node)) {
            return w;
        }
    }
    return nullptr;
}

// Chooses how focus enters this layout by comparing the previous widget's centre with that of the
// first plain widget inside. Moving RIGHT from x 50 towards a first widget at 200 picks the
// nearest child; moving RIGHT from 500 back to one at 100 picks the farthest, so a row is again
// entered from its left end. Without a previous widget or a plain widget inside, the earlier
// choice stays.
void Layout::findProperSearchingFunctor(FocusDirection direction, Widget* baseWidget)
{
    if (baseWidget == nullptr)
        return;
    const Vec2 previousCenter = getWorldCenterPoint(baseWidget);
    Widget* first = findFirstNonLayoutWidget();
    if (first == nullptr)
        return;
    const Vec2 widgetCenter = getWorldCenterPoint(first);
    bool nearest = false;
    switch (direction) {
    case FocusDirection::LEFT:
        nearest = previousCenter.x > widgetCenter.x;
        break;
    case FocusDirection::RIGHT:
        nearest = previousCenter.x <= widgetCenter.x;
        break;
    case FocusDirection::UP:
        nearest = previousCenter.y < widgetCenter.y;
        break;
    case FocusDirection::DOWN:
        nearest = previousCenter.y > widgetCenter.y;
        break;
    }
    if (nearest)
        onPassFocusToChild = [this](FocusDirection d, Widget* w) { return findNearestChildWidgetIndex(d, w); };
    else
        onPassFocusToChild = [this](FocusDirection d, Widget* w) { return findFarthestChildWidgetIndex(d, w); };
}

bool Layout::checkFocusEnabledChild()
{
    for (Node* node : getChildren()) {
        auto* w = dynamic_cast<Widget*>(node);
        if (w != nullptr && w->isFocusEnabled())
            return true;
    }
    return false;
}

// Starts at index, runs to the end and then wraps to the children before it, skipping nodes that
// are not widgets: index 2 of 5 tries 2, 3, 4, 0, 1. A negative index starts at 0, one past the
// end goes through the whole list, and null means no child is a widget.
Widget* Layout::getChildWidgetByIndex(ssize_t index)
{
    const Vector<Node*>& children = getChildren();
    const ssize_t size = children.size();
    for (ssize_t i = std::max<ssize_t>(index, 0); i < size; ++i) {
        if (auto* w = dynamic_cast<Widget*>(children.at(i)))
            return w;
    }
    for (ssize_t i = 0; i < std::min(index, size); ++i) {
        if (auto* w = dynamic_cast<Widget*>(children.at(i)))
            return w;
    }
    return nullptr;
}

// Moves focus into this layout and returns the widget that receives it, or the layout itself if no
// child can take focus. The search is chosen from the direction first, because the functor called
// next depends on it.
Widget* Layout::passFocusToChild(FocusDirection direction, Widget* current)
{
    if (!checkFocusEnabledChild())
        return this;
    Widget* previousWidget = Widget::getCurrentFocusedWidget();
    findProperSearchingFunctor(direction, previousWidget);
    const int index = onPassFocusToChild ? onPassFocusToChild(direction, previousWidget) : 0;
    Widget* widget = getChildWidgetByIndex(index);
    if (widget == nullptr)
        return this;
    if (auto* layout = dynamic_cast<Layout*>(widget)) {
        // The flag makes the nested layout treat the call as focus entering it, so it looks among
        // its own children instead of stepping past one of them.
        layout->_isFocusPassing = true;
        return layout->findNextFocusedWidget(direction, layout);
    }
    dispatchFocusEvent(current, widget);
    return widget;
}

// Tells whether focus has nowhere further to go in this direction at this level or above. At the
// end of a row the parent must be last in turn, and a direction across the row is decided by the
// parent alone. The top of the layout chain counts as last, while layouts that are neither
// HORIZONTAL nor VERTICAL answer false.
bool Layout::isLastWidgetInContainer(Widget* widget, FocusDirection direction) const
{
    auto* parent = dynamic_cast<Layout*>(widget->getParent());
    if (parent == nullptr)
        return true;
    const Vector<Node*>& children = parent->getChildren();
    const ssize_t index = children.getIndex(widget);
    switch (parent->getLayoutType()) {
    case Type::HORIZONTAL:
        switch (direction) {
        case FocusDirection::LEFT:
            return index == 0 && isLastWidgetInContainer(parent, direction);
        case FocusDirection::RIGHT:
            return index == children.size() - 1 && isLastWidgetInContainer(parent, direction);
        case FocusDirection::UP:
        case FocusDirection::DOWN:
            return isLastWidgetInContainer(parent, direction);
        }
        return false;
    case Type::VERTICAL:
        switch (direction) {
        case FocusDirection::UP:
            return index == 0 && isLastWidgetInContainer(parent, direction);
        case FocusDirection::DOWN:
            return index == children.size() - 1 && isLastWidgetInContainer(parent, direction);
        case FocusDirection::LEFT:
        case FocusDirection::RIGHT:
            return isLastWidgetInContainer(parent, direction);
        }
        return false;
    default:
        return false;
    }
}

// Looks upward for a looping layout whose axis matches the direction. A looping HORIZONTAL parent
// settles LEFT and RIGHT, but for UP and DOWN the search goes on above it. A looping parent of
// another type ends the search with false.
bool Layout::isWidgetAncestorSupportLoopFocus(Widget* widget, FocusDirection direction) const
{
    auto* parent = dynamic_cast<Layout*>(widget->getParent());
    if (parent == nullptr)
        return false;
    if (!parent->isLoopFocus())
        return isWidgetAncestorSupportLoopFocus(parent, direction);
    switch (parent->getLayoutType()) {
    case Type::HORIZONTAL:
        if (direction == FocusDirection::LEFT || direction == FocusDirection::RIGHT)
            return true;
        return isWidgetAncestorSupportLoopFocus(parent, direction);
    case Type::VERTICAL:
        if (direction == FocusDirection::UP || direction == FocusDirection::DOWN)
            return true;
        return isWidgetAncestorSupportLoopFocus(parent, direction);
    default:
        return false;
    }
}

// Gives focus to next, or enters it if it is a layout. Null means next takes no focus, which tells
// stepFocusedWidget to try a further child.
Widget* Layout::focusOrPass(Widget* current, Widget* next, FocusDirection direction)
{
    if (!next->isFocusEnabled())
        return nullptr;
    if (auto* layout = dynamic_cast<Layout*>(next)) {
        layout->_isFocusPassing = true;
        return layout->findNextFocusedWidget(direction, layout);
    }
    dispatchFocusEvent(current, next);
    return next;
}

// The steps below skip widgets that take no focus. Each step looks at one more child at most, so
// a step gives up once it has looked at every child: it must end even where the wrapping lookup
// keeps answering the same widget.
Widget* Layout::getNextFocusedWidget(FocusDirection direction, Widget* current)
{
    return stepFocusedWidget(direction, current, true);
}

Widget* Layout::getPreviousFocusedWidget(FocusDirection direction, Widget* current)
{
    return stepFocusedWidget(direction, current, false);
}

Widget* Layout::stepFocusedWidget(FocusDirection direction, Widget* current, bool forward)
{
    const Vector<Node*>& children = getChildren();
    const ssize_t count = children.size();
    Widget* from = current;
    for (ssize_t guard = 0; guard <= count; ++guard) {
        // Counted from the last child tried, not from current, so each round moves past a widget
        // that refused focus.
        const ssize_t index = children.getIndex(from) + (forward ? 1 : -1);
        Widget* step = nullptr;
        if (forward ? index < count : index >= 0) {
            step = getChildWidgetByIndex(index);
            if (step == nullptr)
                return current;
        } else if (_loopFocus) {
            // With looping on and nothing focusable there is no use in wrapping, so focus stays
            // where it is.
            if (!checkFocusEnabledChild())
                return isLayout(current) ? current : _focusedWidget;
            // Wraps to the other end of the list. With three children and focus on index 2, a
            // forward step gives index 3, which is out of range, so it continues at 0 and then 1
            // if child 0 takes no focus.
            step = getChildWidgetByIndex(forward ? 0 : count - 1);
            if (step == nullptr)
                return current;
        } else {
            // Past the end without looping, the move goes on through the base class if there is
            // somewhere further to go or an ancestor that loops. Otherwise focus stays put.
            if (!isLastWidgetInContainer(current, direction) || isWidgetAncestorSupportLoopFocus(this, direction))
                return Widget::findNextFocusedWidget(direction, this);
            return isLayout(current) ? current : _focusedWidget;
        }
        if (Widget* focused = focusOrPass(current, step, direction))
            return focused;
        from = step;
    }
    return current;
}

// Serves two cases. If the layout is focused or being entered, focus goes down to a child or up to
// the parent; otherwise current is a child inside it, and focus steps along the layout's axis or
// leaves across it.
Widget* Layout::findNextFocusedWidget(FocusDirection direction, Widget* current)
{
    if (_isFocusPassing || isFocused()) {
        auto* parent = dynamic_cast<Layout*>(_parent);
        // Cleared before passing the call on, so the mark covers this one entry; left set, the
        // next step between children would be taken for a new entry.
        _isFocusPassing = false;
        // A layout that does not pass focus inward sends the search up to its parent, or keeps the
        // focus itself at the top of the chain.
        if (!_passFocusToChild) {
            if (parent == nullptr)
                return this;
            parent->_isFocusPassing = true;
            return parent->findNextFocusedWidget(direction, this);
        }
        Widget* w = passFocusToChild(direction, current);
        // Getting a layout back means the descent ended at a container instead of a plain widget,
        // so the parent is asked to carry on the search.
        if (isLayout(w) && parent != nullptr) {
            parent->_isFocusPassing = true;
            return parent->findNextFocusedWidget(direction, this);
        }
        return w;
    }
    // Stepping starts from a widget that holds focus or from a nested layout handing the search
    // up; for anything else the answer is the widget passed in.
    if (current == nullptr || !(current->isFocused() || isLayout(current)))
        return current;

    // A row cannot answer UP or DOWN, nor a column LEFT or RIGHT, so such a move has to leave this
    // layout.
    const bool leaving
        = (_layoutType == Type::HORIZONTAL && (direction == FocusDirection::UP || direction == FocusDirection::DOWN))
        || (_layoutType == Type::VERTICAL && (direction == FocusDirection::LEFT || direction == FocusDirection::RIGHT));
    if (leaving) {
        // If nothing lies further that way and no layout from current's parent upward loops along
        // it, focus stays on current.
        if (isLastWidgetInContainer(this, direction) && !isWidgetAncestorSupportLoopFocus(current, direction))
            return current;
        return Widget::findNextFocusedWidget(direction, this);
    }
    if (_layoutType == Type::HORIZONTAL) {
        if (direction == FocusDirection::LEFT)
            return getPreviousFocusedWidget(direction, current);
        return getNextFocusedWidget(direction, current);
    }
    if (_layoutType == Type::VERTICAL) {
        if (direction == FocusDirection::UP)
            return getPreviousFocusedWidget(direction, current);
        return getNextFocusedWidget(direction, current);
    }
    // Reached by layout types without an axis, such as ABSOLUTE and RELATIVE, where there is no
    // next child to step to.
    return current;
}

// ---------------------------------------------------------------------------------------------
// cloning

Widget* Layout::createCloneInstance()
{
    return Layout::create();
}

void Layout::copySpecialProperties(Widget* widget)
{
    // A source that is not a Layout leaves this object unchanged.
    auto* layout = dynamic_cast<Layout*>(widget);
    if (layout == nullptr)
        return;
    // The setters are used so that sprites and renderers are built as well as values stored.
    // Scale-9 mode comes before the image so the picture is sized for it, and an empty file name
    // loads nothing.
    setBackgroundImageScale9Enabled(layout->_backgroundScale9Enabled);
    setBackgroundImage(layout->_backgroundImageFileName, layout->_bgImageTexType);
    setBackgroundImageCapInsets(layout->_backgroundImageCapInsets);
    // The type goes first so that its renderer exists when the colours, opacity and vector arrive.
    setBackgroundColorType(layout->_colorType);
    setBackgroundColor(layout->_cColor);
    setBackgroundColor(layout->_gStartColor, layout->_gEndColor);
    setBackgroundColorOpacity(layout->_cOpacity);
    setBackgroundColorVector(layout->_alongVector);
    setLayoutType(layout->_layoutType);
    setClippingEnabled(layout->_clippingEnabled);
    // May follow the enabled flag, since setClippingType switches clipping off and on again around
    // the change and so leaves the stencil matching the copied type.
    setClippingType(layout->_clippingType);
    _isInterceptTouch = layout->_isInterceptTouch;
    _loopFocus = layout->_loopFocus;
    _passFocusToChild = layout->_passFocusToChild;
}

} // namespace engine::ui
