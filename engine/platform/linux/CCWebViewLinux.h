// A native web page over the game window: WebKitGTK in a borderless GTK window that is made a
// child of the game's X11 window, so that it lies over the node's rectangle, stays above the GL
// drawing, moves with the game window and takes the pointer itself (clicks, scrolling, links).
//
// Nothing here calls its owner from inside GTK: navigation questions, finished and failed loads
// wait in a queue that the owner drains once per frame (takeEvents) and answers (decide). A page's
// script alert is answered here with a native dialog, since a dialog drawn by the game would lie
// under the page.
// Thread note: main thread only; GLib's default main context is served by serveEvents.
#pragma once

#include "engine/math/CCGeometry.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {

class GLViewImpl;

class WebViewLinux {
public:
    struct Event {
        enum class Kind { SHOULD_START, DID_FINISH, DID_FAIL };
        Kind kind = Kind::DID_FINISH;
        std::string url;
        // SHOULD_START: the pending decision, answered through decide().
        int decision = 0;
    };

    // Null (with one log line) when there is no X11 game window to show pages over or GTK
    // cannot open the display: callers then report their loads as failed.
    static std::unique_ptr<WebViewLinux> create(GLViewImpl* host);
    // Runs GLib's ready work without waiting; a bounded number of dispatches per call, so that
    // a busy page cannot hold up a frame.
    static void serveEvents();
    // Whether a page window lies over the game: the pointer can then come back from it unseen.
    static bool anyOpen();

    ~WebViewLinux();
    WebViewLinux(const WebViewLinux&) = delete;
    WebViewLinux& operator=(const WebViewLinux&) = delete;

    std::vector<Event> takeEvents();
    // Lets the navigation go on or cancels it; unknown or answered decisions are ignored.
    void decide(int decision, bool allow);

    void loadURL(const std::string& url, bool cleanCachedData);
    void loadHTMLString(const std::string& html, const std::string& baseURL);
    void loadData(const std::string& bytes, const std::string& mimeType, const std::string& encoding,
        const std::string& baseURL);
    void stopLoading();
    void reload();
    bool canGoBack() const;
    bool canGoForward() const;
    void goBack();
    void goForward();
    void evaluateJS(const std::string& script);

    // In the game window's pixels, origin top left.
    void setFrame(const Rect& pixels);
    void setVisible(bool visible);
    void setOpacity(float opacity);
    float getOpacity() const { return _opacity; }
    void setBackgroundTransparent();

    // Opaque to keep GTK out of the header.
    struct Native;

private:
    explicit WebViewLinux(std::unique_ptr<Native> native);

    std::unique_ptr<Native> _native;
    float _opacity = 1.0f;
};

} // namespace engine
