#pragma once
// engine::ui::WebView: a widget that shows a web page over its rectangle. The platform side
// (WebViewImpl) places a WebKitGTK page over the game window and runs the navigation decision;
// with no window (headless) a load that is allowed reports a failed load on the next frame. Links
// that must leave the game go through Application::openURL, never through this view.
// Thread note: main thread only.
#include <functional>
#include <string>

#include "engine/ui/UIWidget.h"

namespace engine {
class Data;
}

namespace engine::ui {

class WebViewImpl;

class WebView : public Widget {
public:
    using ccWebViewCallback = std::function<void(WebView*, const std::string&)>;
    using ccWebViewShouldStart = std::function<bool(WebView*, const std::string&)>;

    static WebView* create();
    WebView();
    ~WebView() override;
    WebView(const WebView&) = delete;
    WebView& operator=(const WebView&) = delete;

    virtual void setOpacityWebView(float opacity);
    virtual float getOpacityWebView() const;
    virtual void setBackgroundTransparent();

    void setJavascriptInterfaceScheme(const std::string& scheme);
    void loadData(
        const Data& data, const std::string& MIMEType, const std::string& encoding, const std::string& baseURL);
    void loadHTMLString(const std::string& string, const std::string& baseURL = "");
    void loadURL(const std::string& url);
    void loadURL(const std::string& url, bool cleanCachedData);
    void loadFile(const std::string& fileName);
    void stopLoading();
    void reload();
    bool canGoBack();
    bool canGoForward();
    void goBack();
    void goForward();
    void evaluateJS(const std::string& js);
    void setScalesPageToFit(bool scalesPageToFit);

    void setOnShouldStartLoading(const ccWebViewShouldStart& callback) { _onShouldStartLoading = callback; }
    void setOnDidFinishLoading(const ccWebViewCallback& callback) { _onDidFinishLoading = callback; }
    void setOnDidFailLoading(const ccWebViewCallback& callback) { _onDidFailLoading = callback; }
    void setOnJSCallback(const ccWebViewCallback& callback) { _onJSCallback = callback; }
    ccWebViewShouldStart getOnShouldStartLoading() const { return _onShouldStartLoading; }
    ccWebViewCallback getOnDidFinishLoading() const { return _onDidFinishLoading; }
    ccWebViewCallback getOnDidFailLoading() const { return _onDidFailLoading; }
    ccWebViewCallback getOnJSCallback() const { return _onJSCallback; }

    void draw(Renderer* renderer, const Mat4& transform, uint32_t flags) override;
    void setVisible(bool visible) override;
    void onEnter() override;
    void onExit() override;

    WebViewImpl* getImpl() const { return _impl; }

protected:
    Widget* createCloneInstance() override;
    void copySpecialProperties(Widget* model) override;

    ccWebViewShouldStart _onShouldStartLoading;
    ccWebViewCallback _onDidFinishLoading;
    ccWebViewCallback _onDidFailLoading;
    ccWebViewCallback _onJSCallback;
    WebViewImpl* _impl = nullptr;

    friend class WebViewImpl;
};

} // namespace engine::ui
