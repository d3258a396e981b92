// engine::Application on Linux: the frame loop, window lifecycle, language from the
// environment, and URLs handed to the desktop.
#include "engine/platform/CCApplication.h"

#include "engine/core/CCAutoreleasePool.h"
#include "engine/core/CCClock.h"
#include "engine/core/CCLog.h"
#include "engine/platform/CCAppActivity.h"
#include "engine/platform/linux/CCDirectorCaller.h"
#include "engine/platform/linux/CCGLViewImpl.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <thread>

extern char** environ;

namespace engine {

namespace {

Application* sharedApplication = nullptr;

GLView* currentView()
{
    GLViewDelegate* loop = GLView::getDelegate();
    return loop ? loop->getOpenGLView() : nullptr;
}

// The user's locale as POSIX says it is chosen for messages: LC_ALL, then LC_MESSAGES, then LANG.
std::string userLocale()
{
    for (const char* name : { "LC_ALL", "LC_MESSAGES", "LANG" }) {
        const char* value = std::getenv(name);
        if (value && *value)
            return value;
    }
    return {};
}

// "language[_TERRITORY][.codeset][@modifier]" split into its parts; the language in lower case.
struct LocaleParts {
    std::string language;
    std::string territory;
    std::string modifier;
};

LocaleParts parseLocale(const std::string& locale)
{
    LocaleParts parts;
    std::size_t i = 0;
    while (i < locale.size() && std::isalpha(static_cast<unsigned char>(locale[i])))
        parts.language += static_cast<char>(std::tolower(static_cast<unsigned char>(locale[i++])));
    if (i < locale.size() && (locale[i] == '_' || locale[i] == '-')) {
        ++i;
        while (i < locale.size() && std::isalnum(static_cast<unsigned char>(locale[i])))
            parts.territory += locale[i++];
    }
    const std::size_t at = locale.find('@', i);
    if (at != std::string::npos)
        parts.modifier = locale.substr(at + 1);
    // "C" and "POSIX" name no language.
    if (parts.language == "c" || parts.language == "posix")
        parts.language.clear();
    return parts;
}

} // namespace

Application::Application()
{
    sharedApplication = this;
}

Application::~Application()
{
    if (sharedApplication == this)
        sharedApplication = nullptr;
    PoolManager::destroyInstance();
}

Application* Application::getInstance()
{
    return sharedApplication;
}

int Application::run()
{
    if (!applicationDidFinishLaunching())
        return 0;

    DirectorCaller::getInstance()->startMainLoop();
    unsigned int ticks = 0;
    while (DirectorCaller::hasInstance() && DirectorCaller::getInstance()->isRunning()) {
        if (auto* window = dynamic_cast<GLViewImpl*>(currentView()))
            window->pumpEvents(*this);
        if (!DirectorCaller::hasInstance())
            break;

        DirectorCaller* caller = DirectorCaller::getInstance();
        const long long tickMicroseconds = caller->getTickMicroseconds();
        Clock* clock = Clock::getInstance();
        const std::int64_t start = clock->steadyMicroseconds();

        caller->tick();

        if (_frameLimit > 0 && ++ticks >= _frameLimit)
            break;

        // A manual clock (headless runs, tests) is stepped one tick per frame, so that runs are
        // the same on every machine; the real one is waited for.
        if (auto* manual = dynamic_cast<ManualClock*>(clock)) {
            manual->advanceMicroseconds(tickMicroseconds);
        } else {
            const std::int64_t left = start + tickMicroseconds - clock->steadyMicroseconds();
            if (left > 0)
                std::this_thread::sleep_for(std::chrono::microseconds(left));
        }
    }
    return 0;
}

void Application::setAnimationInterval(float interval)
{
    DirectorCaller::getInstance()->setAnimationInterval(interval);
}

void Application::handleWindowEvent(WindowEvent event)
{
    DirectorCaller* caller = DirectorCaller::getInstance();
    // NOTE: once the window was asked to close, what the window reports after it (the focus a
    // window manager takes for its close button, a hide) must not stop the tick that ends the
    // director, or the close is lost and the game runs on.
    if (_closeRequested)
        return;
    const bool wasActive = caller->isAppActive();
    switch (event) {
    case WindowEvent::FOCUS_GAINED:
        if (!_inBackground)
            caller->appDidBecomeActive();
        break;
    case WindowEvent::FOCUS_LOST:
        caller->appDidBecomeInactive();
        break;
    case WindowEvent::MINIMIZED:
        if (_inBackground)
            break;
        caller->appDidBecomeInactive();
        _inBackground = true;
        applicationDidEnterBackground();
        break;
    case WindowEvent::RESTORED:
        if (!_inBackground)
            break;
        _inBackground = false;
        applicationWillEnterForeground();
        caller->appDidBecomeActive();
        break;
    case WindowEvent::CLOSE_REQUESTED:
        _closeRequested = true;
        // Closing the window is the desktop's way of leaving the game: it is kept as on going to
        // the background, before the director ends.
        if (!_inBackground) {
            _inBackground = true;
            applicationDidEnterBackground();
        }
        AppActivityObserver::notifyWillTerminate();
        // The purge happens in the next tick, which must run even when the window is hidden.
        if (GLViewDelegate* loop = GLView::getDelegate())
            loop->end();
        caller->appDidBecomeActive();
        return;
    }
    // Services above the platform layer hear of each change of activity.
    if (wasActive && !caller->isAppActive())
        AppActivityObserver::notifyWillResignActive();
    else if (!wasActive && caller->isAppActive())
        AppActivityObserver::notifyDidBecomeActive();
}

LanguageType Application::getCurrentLanguage()
{
    const LocaleParts parts = parseLocale(userLocale());
    if (parts.language == "zh") {
        // Locales name the script rarely ("@Hant"); the territory stands in for it.
        const std::string& script = parts.modifier.empty() ? parts.territory : parts.modifier;
        if (script == "Hant" || script == "HK" || script == "TW")
            return LanguageType::CHINESE_TRADITIONAL;
        if (script == "Hans" || script == "CN")
            return LanguageType::CHINESE_SIMPLIFIED;
        return LanguageType::CHINESE_OTHER;
    }
    static const struct {
        const char* code;
        LanguageType language;
    } table[] = {
        { "en", LanguageType::ENGLISH },
        { "fr", LanguageType::FRENCH },
        { "it", LanguageType::ITALIAN },
        { "de", LanguageType::GERMAN },
        { "es", LanguageType::SPANISH },
        { "nl", LanguageType::DUTCH },
        { "ru", LanguageType::RUSSIAN },
        { "ko", LanguageType::KOREAN },
        { "ja", LanguageType::JAPANESE },
        { "hu", LanguageType::HUNGARIAN },
        { "pt", LanguageType::PORTUGUESE },
        { "ar", LanguageType::ARABIC },
        { "nb", LanguageType::NORWEGIAN },
        { "pl", LanguageType::POLISH },
        { "tr", LanguageType::TURKISH },
        { "uk", LanguageType::UKRAINIAN },
        { "ro", LanguageType::ROMANIAN },
        { "bg", LanguageType::BULGARIAN },
    };
    for (const auto& entry : table) {
        if (parts.language == entry.code)
            return entry.language;
    }
    return LanguageType::ENGLISH;
}

const char* Application::getCurrentLanguageCode()
{
    static char code[3] = {};
    std::string language = parseLocale(userLocale()).language;
    if (language.empty())
        language = "en";
    std::strncpy(code, language.c_str(), 2);
    code[2] = '\0';
    return code;
}

ApplicationProtocol::Platform Application::getTargetPlatform()
{
    // The desktop window plays the phone's portrait screen, so the game takes its phone paths.
    return Platform::OS_IPHONE;
}

std::string Application::getVersion()
{
    return "";
}

bool Application::openURL(const std::string& url)
{
    // NOTE: the URL goes to xdg-open as one argument with no shell in between; one that starts
    // with "-" would be read as an option, so it is refused.
    if (url.empty() || url[0] == '-') {
        log("Application::openURL: refused \"%s\"", url.c_str());
        return false;
    }
    if (!dynamic_cast<GLViewImpl*>(currentView())) {
        log("Application::openURL: %s (headless, not opened)", url.c_str());
        return true;
    }
    const char* argv[] = { "xdg-open", url.c_str(), nullptr };
    pid_t pid = 0;
    if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, const_cast<char* const*>(argv), environ) != 0) {
        log("Application::openURL: cannot start xdg-open for %s", url.c_str());
        return false;
    }
    // The answer is not awaited; the child is only reaped.
    std::thread([pid] { waitpid(pid, nullptr, 0); }).detach();
    return true;
}

} // namespace engine
