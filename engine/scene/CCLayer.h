/*
 * Keeps input off until it is asked for: enabling touch, keyboard or accelerometer makes a
 * listener whose callbacks call the layer's virtual methods, and disabling removes it and clears
 * the pointer. In the rectangles, a size change rewrites the local corners and updateColor() the
 * corner colours. draw() then moves the corners into view space and queues a command, and onDraw()
 * later sends both arrays to GL. The gradient replaces the colour step and inherits the rest. The
 * multiplexer stores its layers in a list and adds the enabled one as a child, so index and child
 * have to change together.
 */
#pragma once
// Layers: engine::Layer (a window-sized node that takes touches, keys and accelerometer samples
// through listeners it creates on demand), LayerColor (a filled rectangle), LayerGradient (a
// two-colour gradient along a direction), LayerMultiplex (one of several layers at a time) and the
// compatibility __LayerRGBA.
#include <cstdarg>
#include <vector>

#include "engine/core/CCEvent.h"
#include "engine/core/CCEventDevice.h"
#include "engine/renderer/CCRenderCommand.h"
#include "engine/scene/CCNode.h"
#include "engine/scene/CCProtocols.h"

namespace engine {

class EventListener;

// Each input has a flag and a listener pointer that belong together. The setters change both in
// one call, so subclasses should go through them rather than assign the protected fields.
class Layer : public Node {
public:
    ~Layer() override = default;
    using TouchDispatchMode = Touch::DispatchMode;

    static Layer* create();

    // Old-style hooks: never called by the engine.
    virtual bool legacyTouchBegan(Touch* touch, Event* event) { return false; }
    virtual void legacyTouchMoved(Touch* touch, Event* event) {}
    virtual void legacyTouchEnded(Touch* touch, Event* event) {}
    virtual void legacyTouchCancelled(Touch* touch, Event* event) {}
    virtual void legacyTouchesBegan(const std::vector<Touch*>& touches, Event* event) {}
    virtual void legacyTouchesMoved(const std::vector<Touch*>& touches, Event* event) {}
    virtual void legacyTouchesEnded(const std::vector<Touch*>& touches, Event* event) {}
    virtual void legacyTouchesCancelled(const std::vector<Touch*>& touches, Event* event) {}

    // A one-by-one touch-enabled layer that keeps this base claims every touch that reaches it.
    virtual bool onTouchBegan(Touch* touch, Event* event) { return true; }
    // Empty defaults let a subclass override just the events it needs. In one-by-one mode these
    // follow a touch that onTouchBegan() has claimed.
    virtual void onTouchMoved(Touch* touch, Event* event) {}
    virtual void onTouchEnded(Touch* touch, Event* event) {}
    virtual void onTouchCancelled(Touch* touch, Event* event) {}
    // Used in all-at-once mode, which is the default. These return nothing, so there is no
    // claiming of single touches here.
    virtual void onTouchesBegan(const std::vector<Touch*>& touches, Event* event) {}
    virtual void onTouchesMoved(const std::vector<Touch*>& touches, Event* event) {}
    virtual void onTouchesEnded(const std::vector<Touch*>& touches, Event* event) {}
    virtual void onTouchesCancelled(const std::vector<Touch*>& touches, Event* event) {}

    virtual void legacyDidAccelerate(Acceleration* acceleration) {}
    virtual void onAcceleration(Acceleration* acceleration, Event* event) {}
    virtual void legacyRegisterWithTouchDispatcher() {}

    virtual void setTouchMode(TouchDispatchMode mode);
    virtual TouchDispatchMode getTouchMode() const { return _touchMode; }
    // Matters in one-by-one mode, where a claimed touch is then kept from the listeners that come
    // later.
    virtual void setSwallowsTouches(bool swallowsTouches);
    virtual bool isSwallowsTouches() const { return _swallowsTouches; }
    virtual bool isAccelerometerEnabled() const { return _accelerometerEnabled; }
    virtual void setAccelerometerEnabled(bool enabled);
    // Takes effect while the accelerometer is enabled and the layer is running, so call it after
    // both.
    virtual void setAccelerometerInterval(double interval);
    virtual bool isKeyboardEnabled() const { return _keyboardEnabled; }
    virtual void setKeyboardEnabled(bool enabled);

    virtual void legacyKeyPressed(int keyCode) {}
    virtual void legacyKeyReleased(int keyCode) {}
    virtual void onKeyPressed(EventKeyboard::KeyCode keyCode, Event* event) {}
    virtual void onKeyReleased(EventKeyboard::KeyCode keyCode, Event* event) {}
    // Another name for the keyboard switch; there is no separate keypad state.
    virtual bool isKeypadEnabled() const { return _keyboardEnabled; }
    virtual void setKeypadEnabled(bool enabled) { setKeyboardEnabled(enabled); }
    virtual void legacyKeyBackClicked() {}
    virtual void legacyKeyMenuClicked() {}

    std::string getDescription() const override;
    bool init() override;

    void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return _touchEnabled; }
    // Null while touch is off, or when there was no dispatcher at the time of enabling. Changing
    // the mode or the swallow flag replaces a live listener, so do not cache this pointer.
    EventListener* getTouchListener() const { return _touchListener; }
    EventListener* getKeyboardListener() const { return _keyboardListener; }
    EventListener* getAccelerationListener() const { return _accelerationListener; }

protected:
    Layer();

    bool _touchEnabled = false;
    bool _accelerometerEnabled = false;
    bool _keyboardEnabled = false;
    // Plain pointers: this class neither retains nor deletes the listeners. It hands them to the
    // dispatcher and sets the fields to null on removal.
    EventListener* _touchListener = nullptr;
    EventListener* _keyboardListener = nullptr;
    EventListener* _accelerationListener = nullptr;
    // Read when the listener is made, as is _swallowsTouches, so assigning either field directly
    // does not alter a live listener.
    TouchDispatchMode _touchMode = TouchDispatchMode::ALL_AT_ONCE;
    bool _swallowsTouches = true;
};

// The fill follows the node's displayed colour and opacity. Local corners and colours are
// refreshed when they change, and just the view-space corners are computed on each draw.
class LayerColor : public Layer, public BlendProtocol {
public:
    ~LayerColor() override;
    static LayerColor* create();
    static LayerColor* create(const Color4B& color, float width, float height);
    static LayerColor* create(const Color4B& color);

    virtual const BlendFunc& getBlendFunc() const override { return _blendFunc; }
    // Needs no refresh, because onDraw() reads the value when the queued command runs.
    virtual void setBlendFunc(const BlendFunc& blendFunc) override { _blendFunc = blendFunc; }

    bool init() override;
    // Keeps the corner array equal to the node size; calling the base version directly would leave
    // the drawn rectangle at its old size.
    void setContentSize(const Size& size) override;
    void draw(Renderer* renderer, const Mat4& transform, uint32_t flags) override;
    std::string getDescription() const override;

    bool initWithColor(const Color4B& color, float width, float height);
    bool initWithColor(const Color4B& color);
    void changeWidthAndHeight(float w, float h);
    void changeWidth(float w);
    void changeHeight(float h);

    // Corners in the layer's own space, whereas getNoMVPVertices() gives them in view space as of
    // the last draw().
    const Vec2* getSquareVertices() const { return _squareVertices; }
    const Color4F* getSquareColors() const { return _squareColors; }
    const Vec3* getNoMVPVertices() const { return _noMVPVertices; }

protected:
    LayerColor();

    void updateColor() override;
    void onDraw(const Mat4& transform, uint32_t flags);

    BlendFunc _blendFunc = BlendFunc::ALPHA_PREMULTIPLIED;
    // A member rather than a local, since the renderer is given its address and uses it after
    // draw() has returned.
    CustomCommand _customCommand;
    // Ordered lower left, lower right, upper left, upper right. _squareColors and _noMVPVertices
    // share this order, and the triangle strip depends on it.
    Vec2 _squareVertices[4];
    Color4F _squareColors[4];
    Vec3 _noMVPVertices[4];
};

// The start colour is the node's own colour, so setColor() changes that end of the gradient, while
// the end colour is a field of its own that setColor() does not write.
class LayerGradient : public LayerColor {
public:
    ~LayerGradient() override = default;
    static LayerGradient* create();
    static LayerGradient* create(const Color4B& start, const Color4B& end);
    static LayerGradient* create(const Color4B& start, const Color4B& end, const Vec2& v);

    bool init() override;
    std::string getDescription() const override;

    bool initWithColor(const Color4B& start, const Color4B& end);
    bool initWithColor(const Color4B& start, const Color4B& end, const Vec2& v);

    void setStartColor(const Color3B& color) { setColor(color); }
    // The node's own colour before anything is cascaded from a parent. The gradient is drawn from
    // _displayedColor, which can differ.
    const Color3B& getStartColor() const { return _realColor; }
    void setEndColor(const Color3B& color);
    const Color3B& getEndColor() const { return _endColor; }
    // Separate from the node's opacity, which scales both ends on top of this value.
    void setStartOpacity(uint8_t opacity);
    uint8_t getStartOpacity() const { return _startOpacity; }
    void setEndOpacity(uint8_t opacity);
    uint8_t getEndOpacity() const { return _endOpacity; }
    void setVector(const Vec2& alongVector);
    const Vec2& getVector() const { return _alongVector; }
    void setCompressedInterpolation(bool compress);
    bool isCompressedInterpolation() const { return _compressedInterpolation; }

protected:
    LayerGradient() = default;
    void updateColor() override;

    Color3B _endColor = Color3B::BLACK;
    uint8_t _startOpacity = 255;
    uint8_t _endOpacity = 255;
    // Points from the start colour towards the end colour. Its length is ignored, and a zero
    // vector gives a flat fill.
    Vec2 _alongVector{0.0f, -1.0f};
    bool _compressedInterpolation = true;
};

// An index is the handle for a layer and stays valid, because entries are appended or set to null
// but not erased.
class LayerMultiplex : public Layer {
public:
    ~LayerMultiplex() override;
    static LayerMultiplex* create();
    // The list of further layers ends with null.
    static LayerMultiplex* create(Layer* layer, ...);
    static LayerMultiplex* createWithLayer(Layer* layer);
    static LayerMultiplex* createWithArray(const Vector<Layer*>& arrayOfLayers);

    bool init() override;
    std::string getDescription() const override;

    // Reads params up to the terminating null; va_start() and va_end() remain the caller's job.
    bool initWithLayers(Layer* layer, va_list params);
    bool initWithArray(const Vector<Layer*>& arrayOfLayers);
    void addLayer(Layer* layer);
    // The caller passes an index below the number of layers.
    void switchTo(int n);
    void switchToAndReleaseCurrent(int n);
    // Also 0 after create() without layers, when nothing is shown yet.
    int getEnabledLayer() const { return _enabledLayer; }

protected:
    LayerMultiplex() = default;

    int _enabledLayer = 0;
    // Can contain null where a layer was released, so test the entries when looping.
    Vector<Layer*> _layers;
};

// The colour and opacity operations come in through two base classes; these overrides send calls
// made through either one to the Layer implementation.
class __LayerRGBA : public Layer, public __RGBAProtocol {
public:
    ~__LayerRGBA() override = default;
    static __LayerRGBA* create();

    // The Layer:: prefix matters here and below: an unqualified call would pick this override
    // again and recurse without end.
    void setColor(const Color3B& color) override { Layer::setColor(color); }
    const Color3B& getColor() const override { return Layer::getColor(); }
    const Color3B& getDisplayedColor() const override { return Layer::getDisplayedColor(); }
    uint8_t getDisplayedOpacity() const override { return Layer::getDisplayedOpacity(); }
    uint8_t getOpacity() const override { return Layer::getOpacity(); }
    void setOpacity(uint8_t opacity) override { Layer::setOpacity(opacity); }
    void setOpacityModifyRGB(bool value) override { Layer::setOpacityModifyRGB(value); }
    bool isOpacityModifyRGB() const override { return Layer::isOpacityModifyRGB(); }
    bool isCascadeColorEnabled() const override { return Layer::isCascadeColorEnabled(); }
    void setCascadeColorEnabled(bool value) override { Layer::setCascadeColorEnabled(value); }
    void updateDisplayedColor(const Color3B& color) override { Layer::updateDisplayedColor(color); }
    bool isCascadeOpacityEnabled() const override { return Layer::isCascadeOpacityEnabled(); }
    void setCascadeOpacityEnabled(bool value) override { Layer::setCascadeOpacityEnabled(value); }
    void updateDisplayedOpacity(uint8_t opacity) override { Layer::updateDisplayedOpacity(opacity); }

protected:
    __LayerRGBA() = default;
};

}  // namespace engine
