// The in-app browser: a page over the whole game window below a bar with a close button, over
// the running scene. The game's touches stop at it; the close button and Escape close it, and a
// page that cannot be loaded is replaced by words saying so. Reopening the app through its
// address (event_OpenedFromUrl) closes whatever browser is shown.
// Thread note: main thread only.
#pragma once

#include "engine/scene/CCNode.h"

#include <string>

namespace engine {
class Label;
}
namespace engine::ui {
class WebView;
}

class InAppBrowser : public engine::Node {
public:
    // Shows url over the running scene; false (nothing shown) without a game window to place a
    // page over (headless) or without a running scene.
    static bool present(const std::string& url);
    // Closes the browser shown, if any.
    static void dismissPresented();
    static InAppBrowser* getPresented();

    ~InAppBrowser() override;

    engine::ui::WebView* getWebView() const { return _webView; }
    // The words shown in place of a page that failed to load; null while none failed.
    engine::Label* getFailureLabel() const { return _failureLabel; }
    // The close button's centre, in world points.
    engine::Vec2 getCloseButtonPosition() const;

private:
    InAppBrowser() = default;
    bool initWithUrl(const std::string& url);
    void showFailure();
    void closeLater();

    engine::ui::WebView* _webView = nullptr;
    engine::Node* _closeButton = nullptr;
    engine::Label* _failureLabel = nullptr;
};
