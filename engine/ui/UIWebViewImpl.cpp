// The desktop web view's platform side: state, frame placement and navigation decisions.
#include "engine/ui/UIWebViewImpl.h"

#include "engine/core/CCData.h"
#include "engine/director/CCDirector.h"
#include "engine/core/CCFileUtils.h"
#include "engine/core/CCLog.h"
#include "engine/core/CCScheduler.h"
#include "engine/platform/CCGLView.h"
#include "engine/scene/CCNode.h"
#include "engine/ui/UIWebView.h"

namespace engine::ui {

namespace {

std::string schemeOf(const std::string& url)
{
    const auto colon = url.find(':');
    return colon == std::string::npos ? std::string() : url.substr(0, colon);
}

} // namespace

WebViewImpl::WebViewImpl(WebView* webView)
    : _webView(webView)
{
    if (Scheduler* scheduler = Director::getInstance()->getScheduler())
        scheduler->schedulePerFrame([this](float dt) { update(dt); }, this, 0, false);
}

WebViewImpl::~WebViewImpl()
{
    if (Scheduler* scheduler = Director::getInstance()->getScheduler())
        scheduler->unscheduleUpdate(this);
}

void WebViewImpl::setupWebView()
{
    _viewCreated = true;
}

std::string WebViewImpl::baseFileURL(const std::string& baseURL) const
{
    std::string root = FileUtils::getInstance()->getDefaultResourceRootPath();
    if (!root.empty() && root.back() != '/')
        root += '/';
    return "file://" + root + baseURL;
}

void WebViewImpl::navigate(const std::string& url)
{
    _lastURL = url;
    _pending.push_back(url);
}

void WebViewImpl::loadData(
    const Data& data, const std::string& /*MIMEType*/, const std::string& /*encoding*/, const std::string& baseURL)
{
    // Like the native view, data before the view exists loads nothing.
    if (!_viewCreated || data.isNull())
        return;
    navigate(baseFileURL(baseURL));
}

void WebViewImpl::loadHTMLString(const std::string& /*string*/, const std::string& baseURL)
{
    setupWebView();
    navigate(baseFileURL(baseURL));
}

void WebViewImpl::loadURL(const std::string& url, bool /*cleanCachedData*/)
{
    setupWebView();
    navigate(url);
}

void WebViewImpl::loadFile(const std::string& fileName)
{
    setupWebView();
    navigate("file://" + FileUtils::getInstance()->fullPathForFilename(fileName));
}

void WebViewImpl::stopLoading()
{
    _pending.clear();
}

void WebViewImpl::reload()
{
    if (_viewCreated && !_lastURL.empty())
        _pending.push_back(_lastURL);
}

void WebViewImpl::update(float /*dt*/)
{
    if (_pending.empty())
        return;
    std::deque<std::string> due;
    due.swap(_pending);
    // The owner may close the view from a callback; it lives until the batch is done.
    _webView->retain();
    for (const std::string& url : due)
        decide(url);
    _webView->release();
}

void WebViewImpl::decide(const std::string& url)
{
    WebView* view = _webView;
    if (!_jsScheme.empty() && schemeOf(url) == _jsScheme) {
        if (view->_onJSCallback)
            view->_onJSCallback(view, url);
        return;
    }
    if (view->_onShouldStartLoading && !view->_onShouldStartLoading(view, url))
        return;
    // No web engine: an allowed navigation fails before anything arrives.
    log("WebView: no web engine here; %s is not shown", url.c_str());
    if (view->_onDidFailLoading)
        view->_onDidFailLoading(view, url);
}

void WebViewImpl::draw(Renderer* /*renderer*/, const Mat4& /*transform*/, uint32_t flags)
{
    if ((flags & Node::FLAGS_TRANSFORM_DIRTY) == 0)
        return;
    Director* director = Director::getInstance();
    GLView* glView = director->getOpenGLView();
    if (glView == nullptr)
        return;
    setupWebView();
    const Size frameSize = glView->getFrameSize();
    const Size winSize = director->getWinSize();
    const float sx = glView->getScaleX();
    const float sy = glView->getScaleY();
    const float k = glView->getContentScaleFactor();
    const Size content = _webView->getContentSize();
    const Vec2 lb = _webView->convertToWorldSpace(Vec2::ZERO);
    const Vec2 rt = _webView->convertToWorldSpace(Vec2(content.width, content.height));
    const Rect frame((frameSize.width / 2.0f + (lb.x - winSize.width / 2.0f) * sx) / k,
        (frameSize.height / 2.0f - (rt.y - winSize.height / 2.0f) * sy) / k, (rt.x - lb.x) * sx / k,
        (rt.y - lb.y) * sy / k);
    if (!frame.equals(_frame)) {
        _frame = frame;
        ++_frameChanges;
    }
}

void WebViewImpl::setVisible(bool visible)
{
    setupWebView();
    _visible = visible;
}

void WebViewImpl::setOpacityWebView(float opacity)
{
    setupWebView();
    _opacity = opacity;
    _transparent = false;
}

float WebViewImpl::getOpacityWebView() const
{
    return _viewCreated ? _opacity : 0.0f;
}

void WebViewImpl::setBackgroundTransparent()
{
    setupWebView();
    _transparent = true;
}

} // namespace engine::ui
