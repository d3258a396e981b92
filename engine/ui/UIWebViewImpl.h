#pragma once
// engine::ui::WebViewImpl: the web view's platform side on the desktop. Over a windowed game it
// drives a WebKitGTK page placed over the node (WebViewLinux); it keeps the view's state (frame,
// visibility, opacity, transparency, the script scheme) and decides each navigation, once a frame:
// the script scheme goes to onJSCallback and is cancelled; otherwise a should-start answer of false
// cancels; an allowed address outside what the game may show (http(s), about:blank, files under
// the resources folder) is not loaded and fails, as an address the web engine cannot open would.
// Finished and failed loads report their address.
// Without a window to place a page over (headless, no X display) an allowed navigation fails
// with onDidFailLoading on the next frame.
// Thread note: main thread only.
#include <deque>
#include <memory>
#include <string>

#include "engine/math/CCGeometry.h"
#include "engine/math/CCMat4.h"

namespace engine {
class Data;
class Renderer;
class WebViewLinux;
} // namespace engine

namespace engine::ui {

class WebView;

class WebViewImpl {
public:
    explicit WebViewImpl(WebView* webView);
    virtual ~WebViewImpl();
    WebViewImpl(const WebViewImpl&) = delete;
    WebViewImpl& operator=(const WebViewImpl&) = delete;

    virtual void draw(Renderer* renderer, const Mat4& transform, uint32_t flags);
    virtual void setVisible(bool visible);
    virtual void setOpacityWebView(float opacity);
    virtual float getOpacityWebView() const;
    virtual void setBackgroundTransparent();

    void setJavascriptInterfaceScheme(const std::string& scheme) { _jsScheme = scheme; }
    void loadData(
        const Data& data, const std::string& MIMEType, const std::string& encoding, const std::string& baseURL);
    void loadHTMLString(const std::string& string, const std::string& baseURL);
    void loadURL(const std::string& url, bool cleanCachedData = false);
    void loadFile(const std::string& fileName);
    void stopLoading();
    void reload();
    bool canGoBack() const;
    bool canGoForward() const;
    void goBack();
    void goForward();
    void evaluateJS(const std::string& js);
    void setBounces(bool bounces) { }
    void setScalesPageToFit(bool scalesPageToFit) { }

    // One frame: GLib's ready work runs, then navigations asked for since the last one are
    // decided and finished or failed loads reported.
    void update(float dt);

    // Whether an address may be shown at all: http(s), about:blank, or a file URL under root
    // (after "." and ".." are resolved). Every other scheme is refused.
    static bool isLoadableURL(const std::string& url, const std::string& resourceRoot);

    bool hasNativeView() const { return _viewCreated; }
    // The page shown over the game window; null headless.
    WebViewLinux* getNativePage() const { return _page.get(); }
    bool isVisible() const { return _visible; }
    bool isBackgroundTransparent() const { return _transparent; }
    const Rect& getFrame() const { return _frame; }
    int getFrameChanges() const { return _frameChanges; }

private:
    void setupWebView();
    void navigate(const std::string& url);
    enum class Decision { CANCEL, ALLOW, FAIL };
    Decision decide(const std::string& url);
    void failWithoutPage(const std::string& url);
    std::string baseFileURL(const std::string& baseURL) const;

    WebView* _webView;
    bool _viewCreated = false;
    bool _visible = false;
    bool _transparent = false;
    float _opacity = 1.0f;
    Rect _frame;
    int _frameChanges = 0;
    // The window's size when the page was last measured.
    Size _measuredFrameSize;
    std::string _jsScheme;
    std::string _lastURL;
    std::deque<std::string> _pending;
    std::unique_ptr<WebViewLinux> _page;
};

} // namespace engine::ui
