#pragma once
// engine::ui::WebViewImpl: the web view's platform side on the desktop. It keeps what the native
// view would hold (frame, visibility, opacity, transparency, the script scheme) and decides each
// navigation as the native delegate would: the script scheme goes to onJSCallback and is
// cancelled, a should-start answer of false cancels, and an allowed navigation fails (no web
// engine here) with onDidFailLoading on the next frame.
// Thread note: main thread only.
#include <deque>
#include <string>

#include "engine/math/CCGeometry.h"
#include "engine/math/CCMat4.h"

namespace engine {
class Data;
class Renderer;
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
    bool canGoBack() const { return false; }
    bool canGoForward() const { return false; }
    void goBack() { }
    void goForward() { }
    void evaluateJS(const std::string& js) { }
    void setBounces(bool bounces) { }
    void setScalesPageToFit(bool scalesPageToFit) { }

    // One frame: navigations asked for since the last one are decided.
    void update(float dt);

    bool hasNativeView() const { return _viewCreated; }
    bool isVisible() const { return _visible; }
    bool isBackgroundTransparent() const { return _transparent; }
    const Rect& getFrame() const { return _frame; }
    int getFrameChanges() const { return _frameChanges; }

private:
    void setupWebView();
    void navigate(const std::string& url);
    void decide(const std::string& url);
    std::string baseFileURL(const std::string& baseURL) const;

    WebView* _webView;
    bool _viewCreated = false;
    bool _visible = false;
    bool _transparent = false;
    float _opacity = 1.0f;
    Rect _frame;
    int _frameChanges = 0;
    std::string _jsScheme;
    std::string _lastURL;
    std::deque<std::string> _pending;
};

} // namespace engine::ui
