// The desktop web view's platform side: state, frame placement, navigation decisions, and the
// WebKitGTK page over the game window where there is one.
#include "engine/ui/UIWebViewImpl.h"

#include "engine/core/CCData.h"
#include "engine/director/CCDirector.h"
#include "engine/core/CCFileUtils.h"
#include "engine/core/CCFileUtilsLinux.h"
#include "engine/core/CCLog.h"
#include "engine/core/CCScheduler.h"
#include "engine/platform/CCGLView.h"
#include "engine/platform/linux/CCGLViewImpl.h"
#include "engine/platform/linux/CCWebViewLinux.h"
#include "engine/scene/CCNode.h"
#include "engine/ui/UIWebView.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

namespace engine::ui {

namespace {

// Runs a web page laid over the game window, or imitates the outcome of a load when no page could
// be made. Calls that need the view go through setupWebView, which tries once to create the page.
// After that, loads go to the page, whose events are collected later, or into a queue of URLs;
// update serves both once per frame and calls the owner's callbacks from there. Each navigation
// served this way passes through decide, which checks the script scheme, then the owner's veto,
// then isLoadableURL. Separately, draw converts the node's rectangle into window coordinates for
// the page.
std::string schemeOf(const std::string& url)
{
    const auto colon = url.find(':');
    if (colon == std::string::npos)
        return std::string();
    std::string scheme = url.substr(0, colon);
    // Schemes are case-insensitive; the web engine hands them over lower-cased.
    std::transform(scheme.begin(), scheme.end(), scheme.begin(),
        [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return scheme;
}

int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    // The negative result doubles as the test for a valid digit in percentDecoded.
    return -1;
}

std::string percentDecoded(const std::string& text)
{
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A malformed or cut-off escape is copied as it stands: "%zz" and a trailing "%4" stay
        // unchanged. Decoding is a single pass, so "%252e" becomes "%2e" and not ".".
        if (text[i] == '%' && i + 2 < text.size() && hexValue(text[i + 1]) >= 0 && hexValue(text[i + 2]) >= 0) {
            out += static_cast<char>(hexValue(text[i + 1]) * 16 + hexValue(text[i + 2]));
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

// A file URL for an absolute path, with every byte outside the unreserved set escaped.
std::string fileURLOf(const std::string& path)
{
    // The bytes are taken as unsigned, so the shift below gives an index from 0 to 15 even for
    // bytes above 127. A space becomes "%20", and a two-byte UTF-8 character becomes two escapes.
    // The slash is kept because it separates the folders.
    static const char* hex = "0123456789ABCDEF";
    std::string url = "file://";
    for (const unsigned char c : path) {
        if (std::isalnum(c) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~') {
            url += static_cast<char>(c);
        } else {
            url += '%';
            url += hex[c >> 4];
            url += hex[c & 15];
        }
    }
    return url;
}

// The folder the game's own pages come from (absolute, ending in "/").
std::string resourceFolder()
{
    FileUtils* files = FileUtils::getInstance();
    std::string root = files->getDefaultResourceRootPath();
    // On Linux file utilities the resource directory replaces the default root read above.
    if (auto* linux = dynamic_cast<FileUtilsLinux*>(files))
        root = linux->getResourceDirectory();
    // An empty root stays empty rather than turning into "/", which would make isLoadableURL
    // accept files from the whole disk.
    if (!root.empty() && root.back() != '/')
        root += '/';
    return root;
}

} // namespace

// Web addresses and "about:blank" pass on their own; a file URL must lie below resourceRoot. The
// check works on the text of the path and does not touch the disk.
bool WebViewImpl::isLoadableURL(const std::string& url, const std::string& resourceRoot)
{
    const std::string scheme = schemeOf(url);
    if (scheme == "http" || scheme == "https")
        return true;
    if (url == "about:blank")
        return true;
    // Without a known root there is nothing to compare a file path with, so file URLs are refused.
    if (scheme != "file" || resourceRoot.empty())
        return false;
    // file://[localhost]/path[?query][#fragment]
    std::string rest = url.substr(5);
    if (rest.compare(0, 2, "//") != 0)
        return false;
    rest = rest.substr(2);
    if (rest.compare(0, 9, "localhost") == 0)
        rest = rest.substr(9);
    // After the optional host the path must start at once. This turns away other hosts, and also
    // "localhostx/a", which leaves "x/a".
    if (rest.empty() || rest[0] != '/')
        return false;
    // Cut before decoding, so that an escaped "%3F" or "%23" remains part of the file name.
    rest = rest.substr(0, rest.find_first_of("?#"));
    // Decoding comes before normalising, so escaped dots count as well: with root "/res/",
    // "/res/%2e%2e/a" becomes "/res/../a", then "/a", and is refused.
    const std::string path = std::filesystem::path(percentDecoded(rest)).lexically_normal().string();
    std::string root = std::filesystem::path(resourceRoot).lexically_normal().string();
    // The closing slash makes the prefix end at a folder boundary; without it "/res-old/a" would
    // match the root "/res".
    if (root.empty() || root.back() != '/')
        root += '/';
    // A decoded "%00" would end the path early for C file functions, so such a path is refused.
    return path.compare(0, root.size(), root) == 0 && path.find('\0') == std::string::npos;
}

WebViewImpl::WebViewImpl(WebView* webView)
    : _webView(webView)
{
    // The callback captures this, so the destructor has to unschedule it under the same target.
    if (Scheduler* scheduler = Director::getInstance()->getScheduler())
        scheduler->schedulePerFrame([this](float dt) { update(dt); }, this, 0, false);
}

WebViewImpl::~WebViewImpl()
{
    if (Scheduler* scheduler = Director::getInstance()->getScheduler())
        scheduler->unscheduleUpdate(this);
}

// Creates the page on first need and hands it the settings stored so far. Later calls return at
// once, so callers may use it freely before touching the page, but must still check _page for
// null.
void WebViewImpl::setupWebView()
{
    if (_viewCreated)
        return;
    // Set before the attempt, so a failed creation is not repeated; the view then counts as
    // created but has no page, and loads are queued.
    _viewCreated = true;
    GLView* glView = Director::getInstance()->getOpenGLView();
    _page = WebViewLinux::create(dynamic_cast<GLViewImpl*>(glView));
    if (_page == nullptr)
        return;
    _page->setVisible(_visible);
    if (_opacity != 1.0f)
        _page->setOpacity(_opacity);
    if (_transparent)
        _page->setBackgroundTransparent();
    if (_frameChanges > 0) {
        const float k = glView->getContentScaleFactor();
        _page->setFrame(Rect(_frame.origin * k, Size(_frame.size.width * k, _frame.size.height * k)));
    }
}

std::string WebViewImpl::baseFileURL(const std::string& baseURL) const
{
    return fileURLOf(resourceFolder() + baseURL);
}

// Stands in for a load when there is no page. The outcome is reported from update, not inside the
// caller's own load call, and the URL is kept for reload.
void WebViewImpl::navigate(const std::string& url)
{
    _lastURL = url;
    _pending.push_back(url);
}

void WebViewImpl::loadData(
    const Data& data, const std::string& MIMEType, const std::string& encoding, const std::string& baseURL)
{
    // Like the native view, data before the view exists loads nothing.
    if (!_viewCreated || data.isNull())
        return;
    if (_page != nullptr) {
        // The length is passed along, so the data may contain zero bytes and needs no terminator.
        _page->loadData(std::string(reinterpret_cast<const char*>(data.getBytes()), data.getSize()), MIMEType,
            encoding, baseFileURL(baseURL));
        return;
    }
    // The content is dropped here; the base URL stands for the load when update decides and
    // reports on it.
    navigate(baseFileURL(baseURL));
}

void WebViewImpl::loadHTMLString(const std::string& string, const std::string& baseURL)
{
    setupWebView();
    if (_page != nullptr)
        _page->loadHTMLString(string, baseFileURL(baseURL));
    else
        navigate(baseFileURL(baseURL));
}

void WebViewImpl::loadURL(const std::string& url, bool cleanCachedData)
{
    setupWebView();
    if (_page == nullptr) {
        navigate(url);
        return;
    }
    // The web engine runs such an address as script without asking: never from here.
    if (schemeOf(url) == "javascript") {
        log("WebView: %s refused", url.c_str());
        return;
    }
    _page->loadURL(url, cleanCachedData);
}

void WebViewImpl::loadFile(const std::string& fileName)
{
    setupWebView();
    const std::string url = fileURLOf(FileUtils::getInstance()->fullPathForFilename(fileName));
    if (_page != nullptr)
        _page->loadURL(url, false);
    else
        navigate(url);
}

void WebViewImpl::stopLoading()
{
    // Loads still queued are forgotten without any callback.
    _pending.clear();
    if (_page != nullptr)
        _page->stopLoading();
}

void WebViewImpl::reload()
{
    if (_page != nullptr)
        _page->reload();
    else if (_viewCreated && !_lastURL.empty())
        _pending.push_back(_lastURL);
}

bool WebViewImpl::canGoBack() const
{
    return _page != nullptr && _page->canGoBack();
}

bool WebViewImpl::canGoForward() const
{
    return _page != nullptr && _page->canGoForward();
}

void WebViewImpl::goBack()
{
    if (_page != nullptr)
        _page->goBack();
}

void WebViewImpl::goForward()
{
    if (_page != nullptr)
        _page->goForward();
}

// Without a page the script is dropped and nothing is reported.
void WebViewImpl::evaluateJS(const std::string& js)
{
    setupWebView();
    if (_page != nullptr)
        _page->evaluateJS(js);
}

void WebViewImpl::update(float /*dt*/)
{
    // With a page the work goes on even when nothing is queued, since its events must still be
    // served.
    if (_pending.empty() && _page == nullptr)
        return;
    // The owner may close the view from a callback; it lives until the batch is done.
    _webView->retain();
    if (_page != nullptr) {
        WebViewLinux::serveEvents();
        for (const WebViewLinux::Event& event : _page->takeEvents()) {
            switch (event.kind) {
            case WebViewLinux::Event::Kind::SHOULD_START: {
                const Decision decision = decide(event.url);
                // The page gets its answer before the failure callback runs. Both CANCEL and FAIL
                // refuse the navigation, but only FAIL is reported to the owner.
                _page->decide(event.decision, decision == Decision::ALLOW);
                if (decision == Decision::FAIL && _webView->_onDidFailLoading)
                    _webView->_onDidFailLoading(_webView, event.url);
                break;
            }
            case WebViewLinux::Event::Kind::DID_FINISH:
                if (_webView->_onDidFinishLoading)
                    _webView->_onDidFinishLoading(_webView, event.url);
                break;
            case WebViewLinux::Event::Kind::DID_FAIL:
                if (_webView->_onDidFailLoading)
                    _webView->_onDidFailLoading(_webView, event.url);
                break;
            }
        }
    }
    std::deque<std::string> due;
    // Swapping first means that a callback which loads again fills the emptied queue. That URL
    // waits for the next frame, so an owner that retries on failure cannot keep this loop running.
    due.swap(_pending);
    for (const std::string& url : due) {
        // With no page even an allowed URL ends as a failed load; a cancelled one ends silently.
        if (decide(url) != Decision::CANCEL)
            failWithoutPage(url);
    }
    // Must stay last: this can drop the final reference, and the view's destructor deletes this
    // object.
    _webView->release();
}

// Callbacks run in here, so a URL should be passed through once per navigation. The order matters:
// script calls are caught before the owner's veto and before the loadable check, which would
// refuse their scheme.
WebViewImpl::Decision WebViewImpl::decide(const std::string& url)
{
    WebView* view = _webView;
    if (!_jsScheme.empty() && schemeOf(url) == schemeOf(_jsScheme + ":")) {
        if (view->_onJSCallback)
            view->_onJSCallback(view, url);
        return Decision::CANCEL;
    }
    if (view->_onShouldStartLoading && !view->_onShouldStartLoading(view, url))
        return Decision::CANCEL;
    // An owner waiting for the page (a loading overlay) hears of it as of any page that fails.
    if (!isLoadableURL(url, resourceFolder())) {
        log("WebView: %s is not shown in the game", url.c_str());
        return Decision::FAIL;
    }
    return Decision::ALLOW;
}

void WebViewImpl::failWithoutPage(const std::string& url)
{
    // For other URLs decide has already logged the refusal, so they get no second message.
    if (isLoadableURL(url, resourceFolder()))
        log("WebView: no window to show %s over", url.c_str());
    if (_webView->_onDidFailLoading)
        _webView->_onDidFailLoading(_webView, url);
}

void WebViewImpl::draw(Renderer* /*renderer*/, const Mat4& /*transform*/, uint32_t flags)
{
    Director* director = Director::getInstance();
    GLView* glView = director->getOpenGLView();
    if (glView == nullptr)
        return;
    const Size frameSize = glView->getFrameSize();
    // NOTE: measured when the node moved, and also when the window was resized: that moves the
    // page on the screen while the node's transform stays as it was.
    if ((flags & Node::FLAGS_TRANSFORM_DIRTY) == 0 && frameSize.equals(_measuredFrameSize))
        return;
    _measuredFrameSize = frameSize;
    setupWebView();
    // Design coordinates are scaled about the window's centre, and y is flipped because the page's
    // frame counts from the top. With a 1280x720 window, a 640x360 design size, scale 2 and k 1,
    // corners (100,50) and (300,150) give x 640-220*2=200, y 360+30*2=420, width 400 and height
    // 200.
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
    // The counter lets the first measurement through even if it equals the initial value of
    // _frame.
    if (frame.equals(_frame) && _frameChanges > 0)
        return;
    _frame = frame;
    ++_frameChanges;
    // The frame is in the native view's points; the game window counts pixels.
    if (_page != nullptr)
        _page->setFrame(Rect(frame.origin * k, Size(frame.size.width * k, frame.size.height * k)));
}

void WebViewImpl::setVisible(bool visible)
{
    setupWebView();
    _visible = visible;
    if (_page != nullptr)
        _page->setVisible(visible);
}

// Setting an opacity also clears the stored transparent-background flag, so the later of the two
// calls decides what is remembered.
void WebViewImpl::setOpacityWebView(float opacity)
{
    setupWebView();
    _opacity = opacity;
    _transparent = false;
    if (_page != nullptr)
        _page->setOpacity(opacity);
}

float WebViewImpl::getOpacityWebView() const
{
    // The stored opacity counts only once the view has been created; before that the answer is 0.
    return _viewCreated ? _opacity : 0.0f;
}

void WebViewImpl::setBackgroundTransparent()
{
    setupWebView();
    _transparent = true;
    if (_page != nullptr)
        _page->setBackgroundTransparent();
}

} // namespace engine::ui
