// Layers: input listeners on demand, the coloured and gradient rectangles, the multiplexer.
#include "engine/scene/CCLayer.h"

#include <cmath>
#include <new>

#include "engine/core/CCEventDevice.h"
#include "engine/core/CCEventListener.h"
#include "engine/core/CCStringUtils.h"
#include "engine/director/CCDirector.h"
#include "engine/director/CCEventDispatcher.h"
#include "engine/platform/CCDevice.h"
#include "engine/renderer/CCGL.h"
#include "engine/renderer/CCGLProgram.h"
#include "engine/renderer/CCGLProgramState.h"
#include "engine/renderer/CCGLStateCache.h"
#include "engine/renderer/CCRenderer.h"

namespace engine {

namespace {

// Finishes the two-step construction used by the create() functions. The pointer comes from a
// nothrow new, and ok tells whether its init succeeded. On success the autorelease pool takes over
// the creator's reference, so a caller who wants to keep the object must retain it or add it to a
// parent.
template <class T>
T* autoreleased(T* object, bool ok) {
    if (object != nullptr && ok) {
        object->autorelease();
        return object;
    }
    // Reached when the allocation failed or init returned false. Deleting a null pointer does
    // nothing, so one path serves both.
    delete object;
    return nullptr;
}

// The callbacks reach the layer's operations through its virtual table, so overrides get them.
EventListener* touchListenerFor(Layer* layer, bool oneByOne, bool swallowsTouches) {
    // The kind of listener is fixed here: one kind reports single touches, the other a vector of
    // them. A later change of mode therefore needs a new listener.
    if (oneByOne) {
        auto* listener = EventListenerTouchOneByOne::create();
        listener->setSwallowTouches(swallowsTouches);
        // The lambdas hold a plain pointer to the layer, so the listener must not fire after the
        // layer is gone. The bool from onTouchBegan() goes back to the dispatcher and decides
        // whether this listener claims the touch.
        listener->onTouchBegan = [layer](Touch* t, Event* e) { return layer->onTouchBegan(t, e); };
        listener->onTouchMoved = [layer](Touch* t, Event* e) { layer->onTouchMoved(t, e); };
        listener->onTouchEnded = [layer](Touch* t, Event* e) { layer->onTouchEnded(t, e); };
        listener->onTouchCancelled = [layer](Touch* t, Event* e) { layer->onTouchCancelled(t, e); };
        return listener;
    }
    // swallowsTouches is not used on this path; it has an effect in one-by-one mode alone.
    auto* listener = EventListenerTouchAllAtOnce::create();
    listener->onTouchesBegan = [layer](const std::vector<Touch*>& t, Event* e) { layer->onTouchesBegan(t, e); };
    listener->onTouchesMoved = [layer](const std::vector<Touch*>& t, Event* e) { layer->onTouchesMoved(t, e); };
    listener->onTouchesEnded = [layer](const std::vector<Touch*>& t, Event* e) { layer->onTouchesEnded(t, e); };
    listener->onTouchesCancelled = [layer](const std::vector<Touch*>& t, Event* e) {
        layer->onTouchesCancelled(t, e);
    };
    return listener;
}

}  // namespace

// ----------------------------------------------------------------------------------------------
// Layer

Layer::Layer() {
    // Position refers to the lower left corner, while the centred anchor still serves as the pivot
    // for rotation and scale.
    _ignoreAnchorPointForPosition = true;
    setAnchorPoint(Vec2(0.5f, 0.5f));
}

Layer* Layer::create() {
    Layer* layer = new (std::nothrow) Layer();
    return autoreleased(layer, layer != nullptr && layer->init());
}

bool Layer::init() {
    // setContentSize() is virtual, so for a LayerColor this call already lands in its override and
    // writes the corners.
    setContentSize(_director->getWinSize());
    return true;
}

std::string Layer::getDescription() const { return formatString("<Layer | Tag = %d>", _tag); }

void Layer::setTouchEnabled(bool enabled) {
    // setTouchMode() and setSwallowsTouches() depend on this early return: they have to pass
    // through false, because a second true would leave the old listener in place.
    if (_touchEnabled == enabled) return;
    _touchEnabled = enabled;
    if (enabled) {
        // Keeps a listener that is already held; registering a second one would deliver touches
        // twice.
        if (_touchListener != nullptr) return;
        // Without a dispatcher the flag stays true but no listener is made, so isTouchEnabled()
        // can be true while getTouchListener() is null.
        if (_eventDispatcher == nullptr) return;
        _touchListener = touchListenerFor(this, _touchMode == TouchDispatchMode::ONE_BY_ONE, _swallowsTouches);
        _eventDispatcher->addListenerForNode(_touchListener, this);
    } else {
        if (_eventDispatcher != nullptr && _touchListener != nullptr)
            _eventDispatcher->removeEventListener(_touchListener);
        // Cleared so that the next enable builds a new listener from the current mode and swallow
        // flag.
        _touchListener = nullptr;
    }
}

void Layer::setTouchMode(TouchDispatchMode mode) {
    if (_touchMode == mode) return;
    _touchMode = mode;
    // With touch off, storing the mode is enough, since the next enable reads it. A live listener
    // has to be replaced.
    if (_touchEnabled) {
        setTouchEnabled(false);
        setTouchEnabled(true);
    }
}

void Layer::setSwallowsTouches(bool swallowsTouches) {
    if (_swallowsTouches == swallowsTouches) return;
    _swallowsTouches = swallowsTouches;
    if (_touchEnabled) {
        setTouchEnabled(false);
        setTouchEnabled(true);
    }
}

void Layer::setAccelerometerEnabled(bool enabled) {
    if (enabled == _accelerometerEnabled) return;
    _accelerometerEnabled = enabled;
    // Switched before the dispatcher is checked, so the device follows the flag even when no
    // listener can be registered.
    Device::setAccelerometerEnabled(enabled);
    // Runs on enabling as well as disabling, so an earlier listener is gone before a new one is
    // registered.
    if (_eventDispatcher != nullptr && _accelerationListener != nullptr)
        _eventDispatcher->removeEventListener(_accelerationListener);
    _accelerationListener = nullptr;
    if (!enabled || _eventDispatcher == nullptr) return;
    _accelerationListener =
        EventListenerAcceleration::create([this](Acceleration* a, Event* e) { onAcceleration(a, e); });
    _eventDispatcher->addListenerForNode(_accelerationListener, this);
}

void Layer::setAccelerometerInterval(double interval) {
    // The interval is not stored: a call made while the accelerometer is off or the layer is not
    // running has no effect and must be repeated later.
    if (_accelerometerEnabled && _running) Device::setAccelerometerInterval(static_cast<float>(interval));
}

void Layer::setKeyboardEnabled(bool enabled) {
    if (enabled == _keyboardEnabled) return;
    _keyboardEnabled = enabled;
    if (_eventDispatcher != nullptr && _keyboardListener != nullptr)
        _eventDispatcher->removeEventListener(_keyboardListener);
    _keyboardListener = nullptr;
    if (!enabled || _eventDispatcher == nullptr) return;
    // The callbacks are set through the concrete type, because the member is a plain EventListener
    // pointer.
    auto* listener = EventListenerKeyboard::create();
    listener->onKeyPressed = [this](EventKeyboard::KeyCode key, Event* e) { onKeyPressed(key, e); };
    listener->onKeyReleased = [this](EventKeyboard::KeyCode key, Event* e) { onKeyReleased(key, e); };
    _eventDispatcher->addListenerForNode(listener, this);
    _keyboardListener = listener;
}

// ----------------------------------------------------------------------------------------------
// LayerColor

LayerColor::LayerColor() = default;
LayerColor::~LayerColor() = default;

LayerColor* LayerColor::create() {
    LayerColor* layer = new (std::nothrow) LayerColor();
    return autoreleased(layer, layer != nullptr && layer->init());
}

LayerColor* LayerColor::create(const Color4B& color, float width, float height) {
    LayerColor* layer = new (std::nothrow) LayerColor();
    return autoreleased(layer, layer != nullptr && layer->initWithColor(color, width, height));
}

LayerColor* LayerColor::create(const Color4B& color) {
    LayerColor* layer = new (std::nothrow) LayerColor();
    return autoreleased(layer, layer != nullptr && layer->initWithColor(color));
}

bool LayerColor::init() {
    // The default is fully transparent black over the whole window, so nothing shows until an
    // opacity is set.
    const Size s = _director->getWinSize();
    return initWithColor(Color4B(0, 0, 0, 0), s.width, s.height);
}

bool LayerColor::initWithColor(const Color4B& color) {
    const Size s = _director->getWinSize();
    return initWithColor(color, s.width, s.height);
}

bool LayerColor::initWithColor(const Color4B& color, float width, float height) {
    if (!Layer::init()) return false;
    // Replaces the member's premultiplied default, because updateColor() does not multiply the
    // colours by their alpha. A blend function set before this call is lost.
    _blendFunc = BlendFunc::ALPHA_NON_PREMULTIPLIED;
    // The displayed values are written along with the real ones because updateColor() reads the
    // displayed ones. The alpha byte becomes the node's opacity.
    _displayedColor.r = _realColor.r = color.r;
    _displayedColor.g = _realColor.g = color.g;
    _displayedColor.b = _realColor.b = color.b;
    _displayedOpacity = _realOpacity = color.a;
    // Layer::init() has already stored window-sized corners through the virtual setContentSize().
    // They are zeroed here and sized again below.
    for (Vec2& v : _squareVertices) v = Vec2();
    // A virtual call: for a LayerGradient it runs the gradient version, which needs the end
    // colour, opacities and direction to be set by now.
    updateColor();
    setContentSize(Size(width, height));
    setGLProgramState(GLProgramState::getOrCreateWithGLProgramName("ShaderPositionColor_noMVP"));
    return true;
}

void LayerColor::setContentSize(const Size& size) {
    // Writes just the coordinates that can differ from zero, in triangle strip order. For 100 by
    // 50 the corners are (0, 0), (100, 0), (0, 50) and (100, 50).
    _squareVertices[1].x = size.width;
    _squareVertices[2].y = size.height;
    _squareVertices[3].x = size.width;
    _squareVertices[3].y = size.height;
    Layer::setContentSize(size);
}

void LayerColor::changeWidthAndHeight(float w, float h) { setContentSize(Size(w, h)); }
void LayerColor::changeWidth(float w) { setContentSize(Size(w, _contentSize.height)); }
void LayerColor::changeHeight(float h) { setContentSize(Size(_contentSize.width, h)); }

void LayerColor::updateColor() {
    // The four corners get the same colour, which makes the fill flat. Bytes map to the range 0 to
    // 1, so 51 becomes 0.2.
    for (Color4F& c : _squareColors) {
        c.r = _displayedColor.r / 255.0f;
        c.g = _displayedColor.g / 255.0f;
        c.b = _displayedColor.b / 255.0f;
        c.a = _displayedOpacity / 255.0f;
    }
}

void LayerColor::draw(Renderer* renderer, const Mat4& transform, uint32_t flags) {
    if (renderer != nullptr) {
        // The layer owns a single command and refills it on each draw, so the layer must stay
        // alive until the renderer has run it.
        _customCommand.init(_globalZOrder, transform, flags);
        // transform and flags are captured by value, since the references may end before the
        // command runs. Corners and colours are read through this at that later time.
        _customCommand.func = [this, transform, flags] { onDraw(transform, flags); };
        renderer->addCommand(&_customCommand);
    }
    // Moves the corners into view space on the CPU; onDraw() sends these results instead of
    // _squareVertices. This also happens without a renderer.
    for (int i = 0; i < 4; ++i) {
        Vec4 pos(_squareVertices[i].x, _squareVertices[i].y, _positionZ, 1.0f);
        _modelViewTransform.transformVector(&pos);
        // Dividing by w returns to three coordinates; under an affine transform w stays 1 and
        // nothing changes.
        _noMVPVertices[i] = Vec3(pos.x / pos.w, pos.y / pos.w, pos.z / pos.w);
    }
}

void LayerColor::onDraw(const Mat4& transform, uint32_t /*flags*/) {
    GLProgram* program = getGLProgram();
    if (program == nullptr) return;
    program->use();
    program->setUniformsForBuiltins(transform);
    GL::bindVAO(0);
    GL::enableVertexAttribs(GL::VERTEX_ATTRIB_FLAG_POSITION | GL::VERTEX_ATTRIB_FLAG_COLOR);
    // With a buffer bound, GL would read the two pointers below as offsets into it. Unbinding
    // makes it fetch from the member arrays.
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glVertexAttribPointer(GLProgram::VERTEX_ATTRIB_POSITION, 3, GL_FLOAT, GL_FALSE, 0, _noMVPVertices);
    glVertexAttribPointer(GLProgram::VERTEX_ATTRIB_COLOR, 4, GL_FLOAT, GL_FALSE, 0, _squareColors);
    GL::blendFunc(_blendFunc.src, _blendFunc.dst);
    // Corners 0, 1, 2 form the first triangle and 1, 2, 3 the second.
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    if (Renderer* renderer = _director->getRenderer()) {
        renderer->addDrawnBatches(1);
        renderer->addDrawnVertices(4);
    }
}

std::string LayerColor::getDescription() const { return formatString("<LayerColor | Tag = %d>", _tag); }

// ----------------------------------------------------------------------------------------------
// LayerGradient

LayerGradient* LayerGradient::create() {
    LayerGradient* layer = new (std::nothrow) LayerGradient();
    return autoreleased(layer, layer != nullptr && layer->init());
}

LayerGradient* LayerGradient::create(const Color4B& start, const Color4B& end) {
    LayerGradient* layer = new (std::nothrow) LayerGradient();
    return autoreleased(layer, layer != nullptr && layer->initWithColor(start, end));
}

LayerGradient* LayerGradient::create(const Color4B& start, const Color4B& end, const Vec2& v) {
    LayerGradient* layer = new (std::nothrow) LayerGradient();
    return autoreleased(layer, layer != nullptr && layer->initWithColor(start, end, v));
}

// Start and end are both opaque black, so a gradient made without colours looks like a flat black
// rectangle.
bool LayerGradient::init() { return initWithColor(Color4B(0, 0, 0, 255), Color4B(0, 0, 0, 255)); }

bool LayerGradient::initWithColor(const Color4B& start, const Color4B& end) {
    return initWithColor(start, end, Vec2(0.0f, -1.0f));
}

bool LayerGradient::initWithColor(const Color4B& start, const Color4B& end, const Vec2& v) {
    // These fields must be set before the base call at the end, because that call runs
    // updateColor(), which reads them.
    _endColor.r = end.r;
    _endColor.g = end.g;
    _endColor.b = end.b;
    _endOpacity = end.a;
    _startOpacity = start.a;
    _alongVector = v;
    _compressedInterpolation = true;
    // The start colour becomes the node's own colour. Its alpha is already in _startOpacity, so
    // the node opacity starts at 255; passing start.a here as well would apply it twice.
    return LayerColor::initWithColor(Color4B(start.r, start.g, start.b, 255));
}

void LayerGradient::updateColor() {
    // Fills the corners with the flat start colour, which is the result that remains when the
    // direction has no length.
    LayerColor::updateColor();
    const float h = _alongVector.length();
    if (h == 0.0f) return;

    // For a unit vector, u.x + u.y lies between minus and plus the square root of 2, so with this
    // c the factors below stay within 0 and 1.
    const float c = std::sqrt(2.0f);
    Vec2 u(_alongVector.x / h, _alongVector.y / h);
    // Scale the direction so that the two extreme corners reach the exact start and end colours.
    if (_compressedInterpolation) {
        // Afterwards |u.x| + |u.y| equals c. For (0, -1), u becomes about (0, -1.414): the bottom
        // factors are 0 and the top ones 1. Unscaled they would be about 0.146 and 0.854, so
        // neither pure colour would appear at a corner.
        const float h2 = 1 / (std::fabs(u.x) + std::fabs(u.y));
        u = Vec2(u.x * h2 * c, u.y * h2 * c);
    }

    // The node's opacity scales both ends. With start opacity 128 and displayed opacity 128, the
    // start alpha is about 0.252.
    const float opacityf = _displayedOpacity / 255.0f;
    const Color4F S(_displayedColor.r / 255.0f, _displayedColor.g / 255.0f, _displayedColor.b / 255.0f,
                    _startOpacity * opacityf / 255.0f);
    const Color4F E(_endColor.r / 255.0f, _endColor.g / 255.0f, _endColor.b / 255.0f,
                    _endOpacity * opacityf / 255.0f);
    // The share of start colour for each corner, in the order of _squareVertices. Direction (1,
    // -1) gives 0.5, 0, 1 and 0.5: start at the top left, end at the bottom right.
    const float factors[4] = {
        (c + u.x + u.y) / (2.0f * c),  // bottom left
        (c - u.x + u.y) / (2.0f * c),  // bottom right
        (c + u.x - u.y) / (2.0f * c),  // top left
        (c - u.x - u.y) / (2.0f * c),  // top right
    };
    for (int i = 0; i < 4; ++i) {
        const float f = factors[i];
        _squareColors[i].r = E.r + (S.r - E.r) * f;
        _squareColors[i].g = E.g + (S.g - E.g) * f;
        _squareColors[i].b = E.b + (S.b - E.b) * f;
        _squareColors[i].a = E.a + (S.a - E.a) * f;
    }
}

void LayerGradient::setEndColor(const Color3B& color) {
    // draw() does not recompute the corner colours, so the setters here refresh them at once.
    _endColor = color;
    updateColor();
}

void LayerGradient::setStartOpacity(uint8_t opacity) {
    _startOpacity = opacity;
    updateColor();
}

void LayerGradient::setEndOpacity(uint8_t opacity) {
    _endOpacity = opacity;
    updateColor();
}

void LayerGradient::setVector(const Vec2& alongVector) {
    // updateColor() normalises the vector, so (0, -5) looks the same as (0, -1).
    _alongVector = alongVector;
    updateColor();
}

void LayerGradient::setCompressedInterpolation(bool compress) {
    _compressedInterpolation = compress;
    updateColor();
}

std::string LayerGradient::getDescription() const { return formatString("<LayerGradient | Tag = %d>", _tag); }

// ----------------------------------------------------------------------------------------------
// LayerMultiplex

LayerMultiplex::~LayerMultiplex() {
    // The stored layers that are not enabled are not children, so cleanup is called through the
    // list. Null entries are slots emptied by switchToAndReleaseCurrent().
    for (Layer* layer : _layers) {
        if (layer != nullptr) layer->cleanup();
    }
}

LayerMultiplex* LayerMultiplex::create() {
    LayerMultiplex* layer = new (std::nothrow) LayerMultiplex();
    return autoreleased(layer, layer != nullptr && layer->init());
}

LayerMultiplex* LayerMultiplex::create(Layer* first, ...) {
    va_list args;
    va_start(args, first);
    LayerMultiplex* layer = new (std::nothrow) LayerMultiplex();
    // The result is kept so that va_end() runs before the return even when allocation or init
    // fails.
    const bool ok = layer != nullptr && layer->initWithLayers(first, args);
    va_end(args);
    return autoreleased(layer, ok);
}

// The null ends the argument list; without it initWithLayers() would read past the arguments.
LayerMultiplex* LayerMultiplex::createWithLayer(Layer* first) { return create(first, nullptr); }

LayerMultiplex* LayerMultiplex::createWithArray(const Vector<Layer*>& arrayOfLayers) {
    LayerMultiplex* layer = new (std::nothrow) LayerMultiplex();
    return autoreleased(layer, layer != nullptr && layer->initWithArray(arrayOfLayers));
}

bool LayerMultiplex::init() {
    if (!Layer::init()) return false;
    _enabledLayer = 0;
    return true;
}

bool LayerMultiplex::initWithLayers(Layer* first, va_list params) {
    if (!Layer::init()) return false;
    _layers.reserve(5);
    // Stored without a null test and made the child below, so the first layer must not be null.
    _layers.pushBack(first);
    for (Layer* l = va_arg(params, Layer*); l != nullptr; l = va_arg(params, Layer*)) _layers.pushBack(l);
    _enabledLayer = 0;
    addChild(_layers.at(0));
    return true;
}

bool LayerMultiplex::initWithArray(const Vector<Layer*>& arrayOfLayers) {
    if (!Layer::init()) return false;
    _layers.reserve(arrayOfLayers.size());
    _layers.pushBack(arrayOfLayers);
    _enabledLayer = 0;
    // Takes element 0 unconditionally, so the array must hold at least one layer.
    addChild(_layers.at(0));
    return true;
}

// Stores the layer without showing it. It becomes a child when a switch gets its index, which is
// the number of entries before this call.
void LayerMultiplex::addLayer(Layer* layer) { _layers.pushBack(layer); }

void LayerMultiplex::switchTo(int n) {
    // Needs the old index, so the removal comes before the update. The removed layer is cleaned up
    // but stays in _layers and can be chosen again.
    removeChild(_layers.at(_enabledLayer), true);
    _enabledLayer = n;
    addChild(_layers.at(n));
}

void LayerMultiplex::switchToAndReleaseCurrent(int n) {
    removeChild(_layers.at(_enabledLayer), true);
    // The slot is emptied, not erased, so the other layers keep their indices. n must name a
    // different slot that still holds a layer, since at(n) is read after this.
    _layers.replace(_enabledLayer, nullptr);
    _enabledLayer = n;
    addChild(_layers.at(n));
}

std::string LayerMultiplex::getDescription() const {
    return formatString("<LayerMultiplex | Tag = %d, Layers = %d", _tag, static_cast<int>(_children.size()));
}

// ----------------------------------------------------------------------------------------------

__LayerRGBA* __LayerRGBA::create() {
    __LayerRGBA* layer = new (std::nothrow) __LayerRGBA();
    return autoreleased(layer, layer != nullptr && layer->init());
}

}  // namespace engine
