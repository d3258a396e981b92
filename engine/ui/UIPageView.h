#pragma once
// engine::ui::PageView: a list view whose items are pages as large as the view, one shown at a
// time. On release it settles on the page nearest the centre or, after a fast flick, the next or
// previous page, and reports a turn when the settling scroll ends on another page. It can show a
// row of dots with the current page marked.
// Thread note: main thread only.
#include <functional>

#include "engine/ui/UIListView.h"

namespace engine::ui {

class PageViewIndicator;

class PageView : public ListView {
public:
    enum class EventType { TURNING = 0 };
    enum class PageViewEventType { PAGEVIEW_EVENT_TURNING = 0 };
    using ccPageViewCallback = std::function<void(Ref*, EventType)>;
    using SEL_PageViewEvent = void (Ref::*)(Ref*, PageViewEventType);

    static PageView* create();
    PageView();
    ~PageView() override;

    std::string getDescription() const override { return "PageView"; }
    bool init() override;
    void onSizeChanged() override;
    void doLayout() override;
    void setDirection(Direction direction) override;
    void moveInnerContainer(const Vec2& deltaMove, bool canStartBounceBack) override;
    void handlePressLogic(Touch* touch) override;
    void handleReleaseLogic(Touch* touch) override;
    float getAutoScrollStopEpsilon() const override { return _autoScrollStopEpsilon; }
    void onItemListChanged() override;
    void remedyLayoutParameter(Widget* item) override;

    void addPage(Widget* page) { pushBackCustomItem(page); }
    void insertPage(Widget* page, ssize_t index) { insertCustomItem(page, index); }
    void insertPage(Widget* page, int index) { insertCustomItem(page, index); }
    void removePage(Widget* page) { removeItem(getIndex(page)); }
    void removePageAtIndex(ssize_t index) { removeItem(index); }
    void removeAllPages() { removeAllItems(); }
    // The pages that are layout containers, in order; a fresh list for each call.
    Vector<Layout*> getPages();
    // Null outside the pages and for a page that is no layout container.
    Layout* getPage(ssize_t index);

    void setCurrentPageIndex(ssize_t index);
    void scrollToPage(ssize_t index);
    ssize_t getCurrentPageIndex();
    void setAutoScrollStopEpsilon(float epsilon) { _autoScrollStopEpsilon = epsilon; }

    void addEventListenerPageView(Ref* target, SEL_PageViewEvent selector);
    void addEventListener(const ccPageViewCallback& callback);

    void setIndicatorEnabled(bool enabled);
    bool getIndicatorEnabled() const { return _indicator != nullptr; }
    void setIndicatorPositionAsAnchorPoint(const Vec2& positionAsAnchorPoint);
    const Vec2& getIndicatorPositionAsAnchorPoint() const { return _indicatorPositionAsAnchorPoint; }
    void setIndicatorPosition(const Vec2& position);
    const Vec2& getIndicatorPosition() const;
    void setIndicatorSpaceBetweenIndexNodes(float spaceBetweenIndexNodes);
    float getIndicatorSpaceBetweenIndexNodes() const;
    void setIndicatorSelectedIndexColor(const Color3B& color);
    const Color3B& getIndicatorSelectedIndexColor() const;
    void setIndicatorIndexNodesColor(const Color3B& color);
    const Color3B& getIndicatorIndexNodesColor() const;
    void setIndicatorIndexNodesScale(float indexNodesScale);
    float getIndicatorIndexNodesScale() const;
    void setIndicatorIndexNodesTexture(const std::string& texName, Layout::TextureResType texType);
    PageViewIndicator* getIndicator() const { return _indicator; }

protected:
    Widget* createCloneInstance() override;
    void copySpecialProperties(Widget* model) override;

    void pageTurningEvent();
    void installPageTurnHookup();
    void refreshIndicatorPosition();

    PageViewIndicator* _indicator = nullptr;
    Vec2 _indicatorPositionAsAnchorPoint { 0.5f, 0.1f };
    ssize_t _currentPageIndex = -1;
    Ref* _pageViewEventListener = nullptr;
    SEL_PageViewEvent _pageViewEventSelector = nullptr;
    ccPageViewCallback _eventCallback;
    float _autoScrollStopEpsilon = 0.001f;
    ssize_t _previousPageIndex = -1;
    bool _isTouchBegin = false;
};

} // namespace engine::ui
