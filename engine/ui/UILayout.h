#pragma once
// engine::ui::Layout: a widget that contains other widgets: clipping of its subtree to its
// rectangle (stencil or scissor), a background of a colour or gradient layer and a nine-slice
// image, and placement of its children by a layout manager chosen by its layout type. The
// placement runs at the start of a visit, only after something marked it due.
// Thread note: main thread only.
#include <functional>
#include <memory>
#include <string>

#include "engine/renderer/CCRenderCommand.h"
#include "engine/ui/UILayoutManager.h"
#include "engine/ui/UIWidget.h"

namespace engine {
class DrawNode;
class LayerColor;
class LayerGradient;
class StencilStateManager;
} // namespace engine

namespace engine::ui {

class Scale9Sprite;

// A resource a widget draws from: the kind of its texture, its file and the sprite sheet the file
// comes from (empty when none is named).
struct ResourceData {
    int type = 0;
    std::string file;
    std::string plist;
};

class Layout : public Widget, public LayoutProtocol {
public:
    enum class Type { ABSOLUTE = 0, VERTICAL = 1, HORIZONTAL = 2, RELATIVE = 3 };
    enum class ClippingType { STENCIL = 0, SCISSOR = 1 };
    enum class BackgroundColorType { NONE = 0, SOLID = 1, GRADIENT = 2 };
    enum class TextureResType { LOCAL = 0, PLIST = 1 };

    static Layout* create();
    Layout();
    ~Layout() override;
    Layout(const Layout&) = delete;
    Layout& operator=(const Layout&) = delete;

    virtual void setClippingEnabled(bool enabled);
    virtual bool isClippingEnabled() const { return _clippingEnabled; }
    virtual void setLayoutType(Type type);
    virtual Type getLayoutType() const { return _layoutType; }
    virtual void forceDoLayout();
    virtual void requestDoLayout() { _doLayoutDirty = true; }
    void doLayout() override;
    LayoutManager* createLayoutManager() override;
    Size getLayoutContentSize() const override { return getContentSize(); }
    const Vector<Node*>& getLayoutElements() const override { return getChildren(); }

    std::string getDescription() const override { return "Layout"; }
    using Widget::addChild;
    void addChild(Node* child) override;
    void addChild(Node* child, int localZOrder) override;
    void addChild(Node* child, int localZOrder, int tag) override;
    void addChild(Node* child, int localZOrder, const std::string& name) override;
    void removeChild(Node* child, bool cleanup = true) override;
    void removeAllChildren() override;
    void removeAllChildrenWithCleanup(bool cleanup) override;
    void onEnter() override;
    void onExit() override;
    void visit(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags) override;
    using Widget::visit;
    void setCameraMask(unsigned short mask, bool applyChildren = true) override;
    bool init() override;
    void onSizeChanged() override;

    void setClippingType(ClippingType type);
    ClippingType getClippingType() const { return _clippingType; }
    // The clipping rectangle in world points, cut to every clipping container above.
    const Rect& getClippingRect();

    void setBackgroundImage(const std::string& fileName, TextureResType texType = TextureResType::LOCAL);
    void removeBackgroundImage();
    void setBackgroundImageScale9Enabled(bool enabled);
    bool isBackgroundImageScale9Enabled() const { return _backgroundScale9Enabled; }
    void setBackgroundImageCapInsets(const Rect& capInsets);
    const Rect& getBackgroundImageCapInsets() const { return _backgroundImageCapInsets; }
    void setBackgroundColorType(BackgroundColorType type);
    BackgroundColorType getBackgroundColorType() const { return _colorType; }
    void setBackgroundColor(const Color3B& color);
    void setBackgroundColor(const Color3B& startColor, const Color3B& endColor);
    const Color3B& getBackgroundColor() const { return _cColor; }
    const Color3B& getBackgroundStartColor() const { return _gStartColor; }
    const Color3B& getBackgroundEndColor() const { return _gEndColor; }
    void setBackgroundColorOpacity(uint8_t opacity);
    uint8_t getBackgroundColorOpacity() const { return _cOpacity; }
    void setBackgroundColorVector(const Vec2& vector);
    const Vec2& getBackgroundColorVector() const { return _alongVector; }
    void setBackgroundImageColor(const Color3B& color);
    const Color3B& getBackgroundImageColor() const { return _backgroundImageColor; }
    void setBackgroundImageOpacity(uint8_t opacity);
    uint8_t getBackgroundImageOpacity() const { return _backgroundImageOpacity; }
    const Size& getBackgroundImageTextureSize() const { return _backgroundImageTextureSize; }
    // The background image: its texture kind and file; no sprite sheet is named.
    ResourceData getRenderFile() const { return { static_cast<int>(_bgImageTexType), _backgroundImageFileName, {} }; }
    Scale9Sprite* getBackgroundImage() const { return _backgroundImage; }
    LayerColor* getColorRender() const { return _colorRender; }
    LayerGradient* getGradientRender() const { return _gradientRender; }

    void setLoopFocus(bool loop) { _loopFocus = loop; }
    bool isLoopFocus() const { return _loopFocus; }
    void setPassFocusToChild(bool pass) { _passFocusToChild = pass; }
    bool isPassFocusToChild() const { return _passFocusToChild; }

    Widget* findNextFocusedWidget(FocusDirection direction, Widget* current) override;
    // Picks the child that receives the focus passed into this container; the nearest child to
    // the widget that had the focus unless the direction asks for the farthest.
    std::function<int(FocusDirection, Widget*)> onPassFocusToChild;

    // Read and written by the widget scroll view.
    bool _isInterceptTouch = false;

protected:
    Widget* createCloneInstance() override;
    void copySpecialProperties(Widget* model) override;
    void copyClonedWidgetChildren(Widget* model) override { Widget::copyClonedWidgetChildren(model); }

    void supplyLayoutParameter(Node* child);
    void stencilClippingVisit(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags);
    void scissorClippingVisit(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags);
    void onBeforeVisitScissor();
    void onAfterVisitScissor();
    void setStencilClippingSize(const Size& size);
    void addBackgroundImage();
    void supplyTheLayoutParameterLackToChild(Widget* child);

    // Focus navigation.
    Size getLayoutAccumulatedSize() const;
    Vec2 getWorldCenterPoint(Widget* widget) const;
    float calculateNearestDistance(Widget* baseWidget);
    float calculateFarthestDistance(Widget* baseWidget);
    // The nearest or farthest focusable child centre, nested layouts searched through.
    float calculateDistance(Widget* baseWidget, bool nearest);
    void findProperSearchingFunctor(FocusDirection direction, Widget* baseWidget);
    Widget* findFirstNonLayoutWidget();
    int findFirstFocusEnabledWidgetIndex();
    int findNearestChildWidgetIndex(FocusDirection direction, Widget* baseWidget);
    int findFarthestChildWidgetIndex(FocusDirection direction, Widget* baseWidget);
    Widget* passFocusToChild(FocusDirection direction, Widget* current);
    bool checkFocusEnabledChild();
    Widget* getChildWidgetByIndex(ssize_t index);
    bool isLastWidgetInContainer(Widget* widget, FocusDirection direction) const;
    bool isWidgetAncestorSupportLoopFocus(Widget* widget, FocusDirection direction) const;
    Widget* getPreviousFocusedWidget(FocusDirection direction, Widget* current);
    Widget* getNextFocusedWidget(FocusDirection direction, Widget* current);
    // One step either way; next and previous differ only in the direction and the wrap-around end.
    Widget* stepFocusedWidget(FocusDirection direction, Widget* current, bool forward);
    // Focuses `next` (a container passes it on) or answers null to go on past it.
    Widget* focusOrPass(Widget* current, Widget* next, FocusDirection direction);

    bool _backgroundScale9Enabled = false;
    Scale9Sprite* _backgroundImage = nullptr;
    std::string _backgroundImageFileName;
    Rect _backgroundImageCapInsets;
    BackgroundColorType _colorType = BackgroundColorType::NONE;
    TextureResType _bgImageTexType = TextureResType::LOCAL;
    Size _backgroundImageTextureSize;
    Color3B _backgroundImageColor = Color3B::WHITE;
    uint8_t _backgroundImageOpacity = 255;
    LayerColor* _colorRender = nullptr;
    LayerGradient* _gradientRender = nullptr;
    Color3B _cColor = Color3B::WHITE;
    Color3B _gStartColor = Color3B::WHITE;
    Color3B _gEndColor = Color3B::WHITE;
    Vec2 _alongVector { 0.0f, -1.0f };
    uint8_t _cOpacity = 255;
    bool _clippingEnabled = false;
    Type _layoutType = Type::ABSOLUTE;
    ClippingType _clippingType = ClippingType::STENCIL;
    DrawNode* _clippingStencil = nullptr;
    bool _scissorOldState = false;
    Rect _clippingOldRect;
    Rect _clippingRect;
    Layout* _clippingParent = nullptr;
    bool _clippingRectDirty = true;
    std::unique_ptr<StencilStateManager> _stencilStateManager;
    GroupCommand _groupCommand;
    CustomCommand _beforeVisitCmdStencil;
    CustomCommand _afterDrawStencilCmd;
    CustomCommand _afterVisitCmdStencil;
    CustomCommand _beforeVisitCmdScissor;
    CustomCommand _afterVisitCmdScissor;
    bool _doLayoutDirty = true;
    bool _loopFocus = false;
    bool _passFocusToChild = true;
    bool _isFocusPassing = false;
};

} // namespace engine::ui
