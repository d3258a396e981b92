// WebKitGTK under the game window: one shared web context (sandboxed, no downloads), one
// borderless GTK window per view, reparented into the SDL window.
#include "engine/platform/linux/CCWebViewLinux.h"

#include "engine/core/CCLog.h"
#include "engine/platform/linux/CCGLViewImpl.h"

#include <EGL/egl.h>
#include <SDL.h>
#include <SDL_syswm.h>
#include <gdk/gdkx.h>
#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <algorithm>
#include <cmath>
#include <map>

namespace engine {

namespace {

// Dispatches per serve: enough for a page's burst of work, few enough to keep a frame short.
constexpr int kDispatchesPerServe = 64;

// NOTE: WebKit makes EGL contexts of its own current on this thread (the first page drops the
// game's), and SDL believes its context is still current, so every frame after would draw nowhere.
// Each call into GTK and WebKit puts back what was current before it.
class KeepGameContext {
public:
    KeepGameContext()
        : _display(eglGetCurrentDisplay())
        , _draw(eglGetCurrentSurface(EGL_DRAW))
        , _read(eglGetCurrentSurface(EGL_READ))
        , _context(eglGetCurrentContext())
    {
    }
    ~KeepGameContext()
    {
        if (_display == EGL_NO_DISPLAY || _context == EGL_NO_CONTEXT)
            return;
        if (eglGetCurrentContext() != _context || eglGetCurrentSurface(EGL_DRAW) != _draw
            || eglGetCurrentSurface(EGL_READ) != _read)
            eglMakeCurrent(_display, _draw, _read, _context);
    }
    KeepGameContext(const KeepGameContext&) = delete;
    KeepGameContext& operator=(const KeepGameContext&) = delete;

private:
    EGLDisplay _display;
    EGLSurface _draw;
    EGLSurface _read;
    EGLContext _context;
};

enum class GtkState { UNTRIED, READY, FAILED };
GtkState gtkState = GtkState::UNTRIED;
WebKitWebContext* sharedContext = nullptr;

// The game window's X11 id, 0 when SDL runs on another video system.
unsigned long x11WindowOf(GLViewImpl* host)
{
    auto* window = host != nullptr ? static_cast<SDL_Window*>(host->getSDLWindow()) : nullptr;
    if (window == nullptr)
        return 0;
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11)
        return 0;
    return static_cast<unsigned long>(info.info.x11.window);
}

bool startGtk()
{
    if (gtkState == GtkState::UNTRIED) {
        // The game's number formatting must not follow the user's locale.
        gtk_disable_setlocale();
        // The page is placed inside the SDL window, which is an X11 window.
        gdk_set_allowed_backends("x11");
        gtkState = gtk_init_check(nullptr, nullptr) ? GtkState::READY : GtkState::FAILED;
        if (gtkState == GtkState::FAILED)
            log("WebView: GTK cannot open the X display; pages are not shown");
    }
    return gtkState == GtkState::READY;
}

void onDownloadStarted(WebKitWebContext*, WebKitDownload* download, gpointer)
{
    // Pages are shown, never saved to the player's disk.
    webkit_download_cancel(download);
}

WebKitWebContext* webContext()
{
    if (sharedContext == nullptr) {
        sharedContext = webkit_web_context_new();
        // Page content runs in WebKit's bubblewrap sandbox; it must be set before the first
        // page process starts. Test machines without user namespaces switch it off through
        // WebKit's own environment setting, never here.
        webkit_web_context_set_sandbox_enabled(sharedContext, TRUE);
        g_signal_connect(sharedContext, "download-started", G_CALLBACK(onDownloadStarted), nullptr);
    }
    return sharedContext;
}

} // namespace

struct WebViewLinux::Native {
    GtkWidget* window = nullptr;
    WebKitWebView* view = nullptr;
    GdkWindow* parent = nullptr;
    std::vector<Event> events;
    std::map<int, WebKitPolicyDecision*> decisions;
    int nextDecision = 1;
    // The current load has already been reported as failed: its finish is not a success.
    bool loadFailed = false;
    // A main page answered with an HTTP error: its cancelled load is reported as a failure.
    std::string httpErrorURL;
    std::vector<std::pair<GtkWidget*, WebKitScriptDialog*>> alerts;
    // Cache clears finish later; a load they hold back must not outlive its view.
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
    Rect frame;
    bool placed = false;
    bool visible = false;

    void push(Event::Kind kind, const std::string& url, int decision = 0)
    {
        events.push_back(Event { kind, url, decision });
    }
};

namespace {

using Native = WebViewLinux::Native;

gboolean onDecidePolicy(WebKitWebView*, WebKitPolicyDecision* decision, WebKitPolicyDecisionType type, gpointer data)
{
    auto* native = static_cast<Native*>(data);
    switch (type) {
    case WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION: {
        WebKitNavigationAction* action
            = webkit_navigation_policy_decision_get_navigation_action(WEBKIT_NAVIGATION_POLICY_DECISION(decision));
        const char* uri = webkit_uri_request_get_uri(webkit_navigation_action_get_request(action));
        // Answered by the owner at its next frame.
        const int id = native->nextDecision++;
        native->decisions[id] = WEBKIT_POLICY_DECISION(g_object_ref(decision));
        native->push(WebViewLinux::Event::Kind::SHOULD_START, uri != nullptr ? uri : "", id);
        return TRUE;
    }
    case WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION:
        // The game has one page per view; links that open windows go nowhere.
        webkit_policy_decision_ignore(decision);
        return TRUE;
    case WEBKIT_POLICY_DECISION_TYPE_RESPONSE: {
        auto* response = WEBKIT_RESPONSE_POLICY_DECISION(decision);
        WebKitURIResponse* answer = webkit_response_policy_decision_get_response(response);
        if (webkit_response_policy_decision_is_main_frame_main_resource(response)
            && webkit_uri_response_get_status_code(answer) >= 400) {
            // A server's error page is not the page that was asked for.
            const char* uri = webkit_uri_response_get_uri(answer);
            native->httpErrorURL = uri != nullptr ? uri : "";
            webkit_policy_decision_ignore(decision);
            return TRUE;
        }
        return FALSE;
    }
    }
    return FALSE;
}

void onLoadChanged(WebKitWebView* view, WebKitLoadEvent event, gpointer data)
{
    auto* native = static_cast<Native*>(data);
    if (event == WEBKIT_LOAD_STARTED) {
        native->loadFailed = false;
    } else if (event == WEBKIT_LOAD_FINISHED && !native->loadFailed) {
        const char* uri = webkit_web_view_get_uri(view);
        native->push(WebViewLinux::Event::Kind::DID_FINISH, uri != nullptr ? uri : "");
    }
}

gboolean onLoadFailed(WebKitWebView*, WebKitLoadEvent event, gchar* failingURI, GError* error, gpointer data)
{
    auto* native = static_cast<Native*>(data);
    native->loadFailed = true;
    const std::string uri = failingURI != nullptr ? failingURI : "";
    const bool httpError = !native->httpErrorURL.empty() && uri == native->httpErrorURL;
    native->httpErrorURL.clear();
    // A load the owner stopped, replaced or refused is no failure of the page.
    const bool interrupted = g_error_matches(error, WEBKIT_NETWORK_ERROR, WEBKIT_NETWORK_ERROR_CANCELLED)
        || g_error_matches(error, WEBKIT_POLICY_ERROR, WEBKIT_POLICY_ERROR_FRAME_LOAD_INTERRUPTED_BY_POLICY_CHANGE);
    // Only failures before the page was committed are reported, and only with their address.
    const bool beforeCommit = event != WEBKIT_LOAD_COMMITTED && event != WEBKIT_LOAD_FINISHED;
    if (!uri.empty() && beforeCommit && (httpError || !interrupted))
        native->push(WebViewLinux::Event::Kind::DID_FAIL, uri);
    // No WebKit error page: the view keeps what it showed.
    return TRUE;
}

void onAlertAnswered(GtkDialog* dialog, gint, gpointer data)
{
    auto* native = static_cast<Native*>(data);
    for (auto it = native->alerts.begin(); it != native->alerts.end(); ++it) {
        if (it->first != GTK_WIDGET(dialog))
            continue;
        webkit_script_dialog_close(it->second);
        webkit_script_dialog_unref(it->second);
        native->alerts.erase(it);
        break;
    }
    gtk_widget_destroy(GTK_WIDGET(dialog));
}

gboolean onScriptDialog(WebKitWebView*, WebKitScriptDialog* dialog, gpointer data)
{
    auto* native = static_cast<Native*>(data);
    switch (webkit_script_dialog_get_dialog_type(dialog)) {
    case WEBKIT_SCRIPT_DIALOG_ALERT: {
        // Titled with the message, no text, one cancel-style button "Ok".
        GtkWidget* alert = gtk_message_dialog_new(GTK_WINDOW(native->window), GTK_DIALOG_DESTROY_WITH_PARENT,
            GTK_MESSAGE_OTHER, GTK_BUTTONS_NONE, "%s", webkit_script_dialog_get_message(dialog));
        gtk_dialog_add_button(GTK_DIALOG(alert), "Ok", GTK_RESPONSE_CANCEL);
        gtk_window_set_decorated(GTK_WINDOW(alert), FALSE);
        gtk_window_set_keep_above(GTK_WINDOW(alert), TRUE);
        gtk_window_set_position(GTK_WINDOW(alert), GTK_WIN_POS_CENTER_ON_PARENT);
        native->alerts.emplace_back(alert, webkit_script_dialog_ref(dialog));
        g_signal_connect(alert, "response", G_CALLBACK(onAlertAnswered), native);
        gtk_widget_show_all(alert);
        return TRUE;
    }
    case WEBKIT_SCRIPT_DIALOG_BEFORE_UNLOAD_CONFIRM:
        // Leaving a page is the game's decision, not the page's.
        webkit_script_dialog_confirm_set_confirmed(dialog, TRUE);
        return TRUE;
    default:
        // Confirmations answer no and prompts nothing, as with no dialog at all.
        return TRUE;
    }
}

gboolean onPageKey(GtkWidget*, GdkEventKey* key, gpointer)
{
    if (key->keyval != GDK_KEY_Escape)
        return FALSE;
    // Escape belongs to the game even while the page holds the keyboard: it reaches the game's
    // window as if typed there.
    SDL_Event event {};
    event.type = key->type == GDK_KEY_PRESS ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.state = key->type == GDK_KEY_PRESS ? SDL_PRESSED : SDL_RELEASED;
    event.key.keysym.sym = SDLK_ESCAPE;
    event.key.keysym.scancode = SDL_SCANCODE_ESCAPE;
    SDL_PushEvent(&event);
    return TRUE;
}

gboolean onContextMenu(WebKitWebView*, WebKitContextMenu*, GdkEvent*, WebKitHitTestResult*, gpointer)
{
    // Its entries (open in a new window, save, download) would step past the navigation decision.
    return TRUE;
}

struct ClearThenLoad {
    std::weak_ptr<bool> alive;
    WebKitWebView* view;
    std::string url;
};

void onCacheCleared(GObject* manager, GAsyncResult* result, gpointer data)
{
    std::unique_ptr<ClearThenLoad> pending(static_cast<ClearThenLoad*>(data));
    webkit_website_data_manager_clear_finish(WEBKIT_WEBSITE_DATA_MANAGER(manager), result, nullptr);
    if (!pending->alive.expired())
        webkit_web_view_load_uri(pending->view, pending->url.c_str());
}

} // namespace

std::unique_ptr<WebViewLinux> WebViewLinux::create(GLViewImpl* host)
{
    const KeepGameContext keep;
    const unsigned long hostWindow = x11WindowOf(host);
    if (hostWindow == 0) {
        log("WebView: no X11 game window; pages are not shown");
        return nullptr;
    }
    if (!startGtk())
        return nullptr;
    GdkDisplay* display = gdk_display_get_default();
    GdkWindow* parent = gdk_x11_window_foreign_new_for_display(display, hostWindow);
    if (parent == nullptr) {
        log("WebView: the game window is not on GTK's display; pages are not shown");
        return nullptr;
    }

    auto native = std::make_unique<Native>();
    native->parent = parent;
    native->view = WEBKIT_WEB_VIEW(webkit_web_view_new_with_context(webContext()));
    WebKitSettings* settings = webkit_web_view_get_settings(native->view);
    // Drawn by the CPU: the same on every X server, virtual ones included.
    webkit_settings_set_hardware_acceleration_policy(settings, WEBKIT_HARDWARE_ACCELERATION_POLICY_NEVER);
    webkit_settings_set_enable_developer_extras(settings, FALSE);
    webkit_settings_set_allow_file_access_from_file_urls(settings, FALSE);
    webkit_settings_set_allow_universal_access_from_file_urls(settings, FALSE);
    webkit_settings_set_javascript_can_open_windows_automatically(settings, FALSE);
    g_signal_connect(native->view, "decide-policy", G_CALLBACK(onDecidePolicy), native.get());
    g_signal_connect(native->view, "load-changed", G_CALLBACK(onLoadChanged), native.get());
    g_signal_connect(native->view, "load-failed", G_CALLBACK(onLoadFailed), native.get());
    g_signal_connect(native->view, "script-dialog", G_CALLBACK(onScriptDialog), native.get());
    g_signal_connect(native->view, "context-menu", G_CALLBACK(onContextMenu), native.get());

    // A popup window has no border and is never moved by a window manager.
    native->window = gtk_window_new(GTK_WINDOW_POPUP);
    g_signal_connect(native->window, "key-press-event", G_CALLBACK(onPageKey), nullptr);
    g_signal_connect(native->window, "key-release-event", G_CALLBACK(onPageKey), nullptr);
    gtk_container_add(GTK_CONTAINER(native->window), GTK_WIDGET(native->view));
    gtk_widget_show(GTK_WIDGET(native->view));
    gtk_widget_realize(native->window);
    // As a child of the game window it moves with it and stays over the GL drawing.
    gdk_x11_display_error_trap_push(display);
    gdk_window_reparent(gtk_widget_get_window(native->window), parent, 0, 0);
    if (gdk_x11_display_error_trap_pop(display) != 0) {
        log("WebView: the page cannot be placed in the game window; pages are not shown");
        gtk_widget_destroy(native->window);
        g_object_unref(parent);
        return nullptr;
    }
    return std::unique_ptr<WebViewLinux>(new WebViewLinux(std::move(native)));
}

void WebViewLinux::serveEvents()
{
    const KeepGameContext keep;
    if (gtkState != GtkState::READY)
        return;
    for (int i = 0; i < kDispatchesPerServe && g_main_context_iteration(nullptr, FALSE); ++i) {
    }
}

namespace {
int openPages = 0;
} // namespace

bool WebViewLinux::anyOpen()
{
    return openPages > 0;
}

WebViewLinux::WebViewLinux(std::unique_ptr<Native> native)
    : _native(std::move(native))
{
    ++openPages;
}

WebViewLinux::~WebViewLinux()
{
    --openPages;
    const KeepGameContext keep;
    Native& n = *_native;
    n.alive.reset();
    g_signal_handlers_disconnect_by_data(n.view, &n);
    for (auto& [id, decision] : n.decisions) {
        webkit_policy_decision_ignore(decision);
        g_object_unref(decision);
    }
    for (auto& [alert, dialog] : n.alerts) {
        g_signal_handlers_disconnect_by_data(alert, &n);
        webkit_script_dialog_close(dialog);
        webkit_script_dialog_unref(dialog);
        gtk_widget_destroy(alert);
    }
    // The game window may already be gone, and the page's window with it.
    GdkDisplay* display = gdk_display_get_default();
    gdk_x11_display_error_trap_push(display);
    gtk_widget_destroy(n.window);
    g_object_unref(n.parent);
    gdk_display_flush(display);
    gdk_x11_display_error_trap_pop_ignored(display);
}

std::vector<WebViewLinux::Event> WebViewLinux::takeEvents()
{
    std::vector<Event> taken;
    taken.swap(_native->events);
    return taken;
}

void WebViewLinux::decide(int decision, bool allow)
{
    const KeepGameContext keep;
    const auto it = _native->decisions.find(decision);
    if (it == _native->decisions.end())
        return;
    if (allow)
        webkit_policy_decision_use(it->second);
    else
        webkit_policy_decision_ignore(it->second);
    g_object_unref(it->second);
    _native->decisions.erase(it);
}

void WebViewLinux::loadURL(const std::string& url, bool cleanCachedData)
{
    const KeepGameContext keep;
    if (!cleanCachedData) {
        webkit_web_view_load_uri(_native->view, url.c_str());
        return;
    }
    WebKitWebsiteDataManager* manager = webkit_web_view_get_website_data_manager(_native->view);
    auto* pending = new ClearThenLoad { _native->alive, _native->view, url };
    webkit_website_data_manager_clear(manager,
        static_cast<WebKitWebsiteDataTypes>(WEBKIT_WEBSITE_DATA_MEMORY_CACHE | WEBKIT_WEBSITE_DATA_DISK_CACHE), 0,
        nullptr, onCacheCleared, pending);
}

void WebViewLinux::loadHTMLString(const std::string& html, const std::string& baseURL)
{
    const KeepGameContext keep;
    webkit_web_view_load_html(_native->view, html.c_str(), baseURL.c_str());
}

void WebViewLinux::loadData(
    const std::string& bytes, const std::string& mimeType, const std::string& encoding, const std::string& baseURL)
{
    const KeepGameContext keep;
    GBytes* data = g_bytes_new(bytes.data(), bytes.size());
    webkit_web_view_load_bytes(_native->view, data, mimeType.empty() ? nullptr : mimeType.c_str(),
        encoding.empty() ? nullptr : encoding.c_str(), baseURL.c_str());
    g_bytes_unref(data);
}

void WebViewLinux::stopLoading()
{
    const KeepGameContext keep;
    webkit_web_view_stop_loading(_native->view);
}

void WebViewLinux::reload()
{
    const KeepGameContext keep;
    webkit_web_view_reload(_native->view);
}

bool WebViewLinux::canGoBack() const
{
    return webkit_web_view_can_go_back(_native->view) != FALSE;
}

bool WebViewLinux::canGoForward() const
{
    return webkit_web_view_can_go_forward(_native->view) != FALSE;
}

void WebViewLinux::goBack()
{
    const KeepGameContext keep;
    webkit_web_view_go_back(_native->view);
}

void WebViewLinux::goForward()
{
    const KeepGameContext keep;
    webkit_web_view_go_forward(_native->view);
}

void WebViewLinux::evaluateJS(const std::string& script)
{
    const KeepGameContext keep;
    webkit_web_view_evaluate_javascript(
        _native->view, script.c_str(), static_cast<gssize>(script.size()), nullptr, nullptr, nullptr, nullptr, nullptr);
}

void WebViewLinux::setFrame(const Rect& pixels)
{
    const KeepGameContext keep;
    Native& n = *_native;
    if (n.placed && n.frame.equals(pixels))
        return;
    n.frame = pixels;
    n.placed = true;
    const int scale = gtk_widget_get_scale_factor(n.window) > 0 ? gtk_widget_get_scale_factor(n.window) : 1;
    const int x = static_cast<int>(std::lround(pixels.origin.x / scale));
    const int y = static_cast<int>(std::lround(pixels.origin.y / scale));
    const int width = std::max(1, static_cast<int>(std::lround(pixels.size.width / scale)));
    const int height = std::max(1, static_cast<int>(std::lround(pixels.size.height / scale)));
    gtk_widget_set_size_request(GTK_WIDGET(n.view), width, height);
    gtk_window_resize(GTK_WINDOW(n.window), width, height);
    gtk_window_move(GTK_WINDOW(n.window), x, y);
    // Placed at once, not at GTK's next layout pass, so the page and the node move together.
    if (GdkWindow* window = gtk_widget_get_window(n.window))
        gdk_window_move_resize(window, x, y, width, height);
    if (n.visible)
        gtk_widget_show(n.window);
}

void WebViewLinux::setVisible(bool visible)
{
    const KeepGameContext keep;
    Native& n = *_native;
    if (n.visible == visible)
        return;
    n.visible = visible;
    // Shown once it has a place, never for a moment at the window's corner.
    if (visible && n.placed)
        gtk_widget_show(n.window);
    else if (!visible)
        gtk_widget_hide(n.window);
}

void WebViewLinux::setOpacity(float opacity)
{
    const KeepGameContext keep;
    _opacity = opacity;
    gtk_widget_set_opacity(GTK_WIDGET(_native->view), opacity);
    const GdkRGBA white { 1.0, 1.0, 1.0, 1.0 };
    webkit_web_view_set_background_color(_native->view, &white);
}

void WebViewLinux::setBackgroundTransparent()
{
    const KeepGameContext keep;
    const GdkRGBA clear { 0.0, 0.0, 0.0, 0.0 };
    webkit_web_view_set_background_color(_native->view, &clear);
}

} // namespace engine
