// The web view widget: loading calls forwarded to its platform side, frame and visibility.
#include "engine/ui/UIWebView.h"

#include "engine/ui/UIWebViewImpl.h"

#include <new>

namespace engine::ui {

// Ties a page widget to one platform-side object that lives exactly as long as the widget does.
// Loading, history, script and appearance calls pass straight through to it, while the widget
// itself holds the owner's callbacks, which the platform side reads when it reports back. Drawing
// passes the node's flags on so that the page's rectangle can follow the node. Visibility is
// filtered here: hiding goes through at once, showing waits until the widget is in a running
// scene.
WebView::WebView()
    : _impl(new WebViewImpl(this))
{
}

WebView::~WebView()
{
    // Also unschedules the per-frame update, whose callback holds a raw pointer to this object.
    delete _impl;
    _impl = nullptr;
}

WebView* WebView::create()
{
    auto* view = new (std::nothrow) WebView();
    if (view != nullptr && view->init()) {
        // The caller gets an autoreleased widget and must retain it or add it to a parent to keep
        // it.
        view->autorelease();
        return view;
    }
    delete view;
    return nullptr;
}

void WebView::setOpacityWebView(float opacity)
{
    _impl->setOpacityWebView(opacity);
}

// Reads 0 until some call has created the platform view, whatever the default opacity is.
float WebView::getOpacityWebView() const
{
    return _impl->getOpacityWebView();
}

void WebView::setBackgroundTransparent()
{
    _impl->setBackgroundTransparent();
}

void WebView::setJavascriptInterfaceScheme(const std::string& scheme)
{
    _impl->setJavascriptInterfaceScheme(scheme);
}

void WebView::loadData(
    const Data& data, const std::string& MIMEType, const std::string& encoding, const std::string& baseURL)
{
    _impl->loadData(data, MIMEType, encoding, baseURL);
}

void WebView::loadHTMLString(const std::string& string, const std::string& baseURL)
{
    _impl->loadHTMLString(string, baseURL);
}

void WebView::loadURL(const std::string& url)
{
    _impl->loadURL(url, false);
}

void WebView::loadURL(const std::string& url, bool cleanCachedData)
{
    _impl->loadURL(url, cleanCachedData);
}

void WebView::loadFile(const std::string& fileName)
{
    _impl->loadFile(fileName);
}

void WebView::stopLoading()
{
    _impl->stopLoading();
}

void WebView::reload()
{
    _impl->reload();
}

bool WebView::canGoBack()
{
    return _impl->canGoBack();
}

bool WebView::canGoForward()
{
    return _impl->canGoForward();
}

void WebView::goBack()
{
    _impl->goBack();
}

void WebView::goForward()
{
    _impl->goForward();
}

void WebView::evaluateJS(const std::string& js)
{
    _impl->evaluateJS(js);
}

void WebView::setScalesPageToFit(bool scalesPageToFit)
{
    _impl->setScalesPageToFit(scalesPageToFit);
}

void WebView::draw(Renderer* renderer, const Mat4& transform, uint32_t flags)
{
    Widget::draw(renderer, transform, flags);
    _impl->draw(renderer, transform, flags);
}

void WebView::setVisible(bool visible)
{
    Widget::setVisible(visible);
    // Showing a page for a widget outside a running scene would lay it over whatever is on screen,
    // so onEnter does it later.
    if (!visible || _running)
        _impl->setVisible(visible);
}

void WebView::onEnter()
{
    Widget::onEnter();
    if (isVisible())
        _impl->setVisible(true);
}

void WebView::onExit()
{
    Widget::onExit();
    // Only the page is hidden; the widget's own flag stays, so onEnter can show the page again.
    _impl->setVisible(false);
}

Widget* WebView::createCloneInstance()
{
    return WebView::create();
}

void WebView::copySpecialProperties(Widget* model)
{
    auto* view = dynamic_cast<WebView*>(model);
    if (view == nullptr)
        return;
    // A clone shares the owner's reactions but not the loaded page, the opacity or the script
    // scheme.
    _onShouldStartLoading = view->_onShouldStartLoading;
    _onDidFinishLoading = view->_onDidFinishLoading;
    _onDidFailLoading = view->_onDidFailLoading;
    _onJSCallback = view->_onJSCallback;
}

} // namespace engine::ui
