// Launch: diagnostics, settings, version clean-up, language and search paths, the first scene;
// background and foreground; the URL scheme.
#include "game/app/AppDelegate.h"

#include "engine/core/CCFileUtils.h"
#include "engine/core/CCLog.h"
#include "engine/director/CCDirector.h"
#include "engine/director/CCEventDispatcher.h"
#include "engine/platform/CCGLView.h"
#include "engine/renderer/CCGLProgramCache.h"
#include "engine/scene/CCScene.h"
#include "game/api/GameInfo.h"
#include "game/app/AudioManager.h"
#include "game/app/CommonPlatform.h"
#include "game/app/ConfigData.h"
#include "game/app/GameManager.h"
#include "game/app/LocalNotification.h"
#include "game/app/LocalizedManager.h"
#include "game/app/SplashScenes.h"
#include "game/app/StoreKitManager.h"

#include <cstdio>
#include <ctime>

// Registers this object by pointer for the activity callbacks; the destructor has to take it out
// again, or a later callback could reach a destroyed object.
AppDelegate::AppDelegate()
{
    engine::AppActivityObserver::addObserver(this);
}

AppDelegate::~AppDelegate()
{
    engine::AppActivityObserver::removeObserver(this);
}

std::string AppDelegate::gameTimeText()
{
    // The server time is in milliseconds and time_t here takes whole seconds, so 1999 becomes 1.
    const time_t seconds = static_cast<time_t>(GameManager::getInstance()->getServerTime() / 1000);
    struct tm parts { };
    localtime_r(&seconds, &parts);
    char text[64];
    // tm_year counts from 1900 and tm_mon from 0, so 125 and 0 print as 2025/1. The date parts are
    // not padded, the time parts have two digits. The hour is that of the device's time zone.
    std::snprintf(text, sizeof text, "%d/%d/%d %02d:%02d:%02d", parts.tm_year + 1900, parts.tm_mon + 1, parts.tm_mday,
        parts.tm_hour, parts.tm_min, parts.tm_sec);
    return text;
}

bool AppDelegate::applicationDidFinishLaunching()
{
    CommonPlatform::recordDiagnosticNote("AppLaunching", gameTimeText());
    GameManager* manager = GameManager::getInstance();
    CommonPlatform::setDiagnosticUserId(manager->loadUserKeySafe());

    ConfigData* config = ConfigData::getInstance();
    // A missing file and a failed load end the same way: defaults are set and saved, so the steps
    // below have a usable configuration.
    if (config->exists() && config->load()) {
        // loaded
    } else {
        config->setDefaults();
        config->save();
    }
    // The directory is emptied before the new version is saved. If the launch is cut short in
    // between, the next one still sees the old version and empties it again.
    if (config->getAppVersion() != kAppVersion) {
        GameManager::clearTemporaryDirectory();
        config->setAppVersion(kAppVersion);
        config->save();
    }

    // Needs the configuration from above for the language id, and has to run before the first
    // scene is created, so that the scene finds its files and texts in the right language.
    applyLanguageAndSearchPaths();
    CommonPlatform::refreshOtherAudioHint();

    engine::Director* director = engine::Director::getInstance();
    director->setDisplayStats(false);
    // FIT_EXPAND can make the view's design size larger than these constants in one direction;
    // getScreenMargin works out the surplus.
    if (engine::GLView* view = director->getOpenGLView())
        view->setDesignResolutionSize(DESIGN_WIDTH, DESIGN_HEIGHT, engine::ResolutionPolicy::FIT_EXPAND);
    if (engine::Scene* scene = SplashMovieScene::createScene())
        director->runWithScene(scene);
    director->startAnimation();
    return true;
}

void AppDelegate::applicationDidEnterBackground()
{
    CommonPlatform::recordDiagnosticNote("EnterBackground", gameTimeText());
    engine::Director* director = engine::Director::getInstance();
    director->getEventDispatcher()->dispatchCustomEvent("event_EnterBackground");
    director->stopAnimation();
    AudioManager* audio = AudioManager::getInstance();
    // The flag records that the pause was made here. Music that was already silent leaves it
    // false, and the return to the foreground then does not start it.
    if (audio->isBgmPlaying()) {
        audio->pause();
        _musicPausedInBackground = true;
    }
    LocalNotification::registPush();
    GameManager::getInstance()->applicationDidEnterBackground();
    StoreKitManager::getInstance()->applicationDidEnterBackground();
}

// Undoes what entering the background did: animation first, then the music if it was paused there.
// The foreground event goes out after GameManager has handled the change, so listeners run with
// the manager already updated.
void AppDelegate::applicationWillEnterForeground()
{
    CommonPlatform::recordDiagnosticNote("EnterForeground", gameTimeText());
    engine::Director* director = engine::Director::getInstance();
    director->startAnimation();
    if (_musicPausedInBackground) {
        AudioManager::getInstance()->resume();
        _musicPausedInBackground = false;
    }
    engine::GLProgramCache::getInstance()->removeGLProgram("AnimPlayerShader");
    GameManager::getInstance()->applicationWillEnterForeground();
    director->getEventDispatcher()->dispatchCustomEvent("event_EnterForeground");
    LocalNotification::cancelStandardNotifications();
    StoreKitManager::getInstance()->applicationWillEnterForeground();
}

// Losing and regaining the active state only sends an event; animation and music are left to the
// background and foreground handlers.
void AppDelegate::applicationWillResignActive()
{
    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent("event_ResignActive");
}

void AppDelegate::applicationDidBecomeActive()
{
    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent("event_BecomeActive");
}

std::string AppDelegate::extractEventCode(const std::string& url)
{
    static const std::string key = "af_event_code=";
    const std::size_t at = url.find(key);
    if (at == std::string::npos)
        return "";
    const std::size_t start = at + key.size();
    const std::size_t end = url.find_first_of("?&", start);
    // The end is a position but substr wants a length, hence the subtraction; npos is passed on
    // unchanged to mean "up to the end".
    return url.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

void AppDelegate::applicationOpenURL(const std::string& url)
{
    // Compares only the start of the url, and case counts. A url shorter than the scheme does not
    // match either.
    if (url.empty() || url.compare(0, std::char_traits<char>::length(kUrlScheme), kUrlScheme) != 0)
        return;
    // Sent for every url with the app's scheme, with or without a code, and before the code is
    // stored, so a listener that runs during the dispatch does not see the new code yet.
    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent("event_OpenedFromUrl");
    const std::string code = extractEventCode(url);
    if (!code.empty())
        GameManager::getInstance()->setEventCode(code);
}

void AppDelegate::initGLContextAttrs()
{
    engine::GLView::setGLContextAttrs(engine::GLContextAttrs { 8, 8, 8, 8, 24, 8, 0 });
}

const char* AppDelegate::getCurrentLanguageCode()
{
    // The qualifier is needed: without it the function would call itself.
    return Application::getCurrentLanguageCode();
}

engine::Size AppDelegate::getDesignResolutionSize()
{
    return engine::Size(DESIGN_WIDTH, DESIGN_HEIGHT);
}

// Half of what the view's design size has beyond the fixed one, that is, the strip on each side.
// If the view is 60 units wider than DESIGN_WIDTH and equally high, the result is (30, 0). Without
// a view it is zero.
engine::Vec2 AppDelegate::getScreenMargin()
{
    engine::GLView* view = engine::Director::getInstance()->getOpenGLView();
    if (!view)
        return engine::Vec2::ZERO;
    const engine::Size design = view->getDesignResolutionSize();
    return engine::Vec2((design.width - DESIGN_WIDTH) / 2, (design.height - DESIGN_HEIGHT) / 2);
}

void AppDelegate::applyLanguageAndSearchPaths()
{
    // An id of 0 means the device's language is used; any other id is translated to a language by
    // LocalizedManager.
    const int langId = ConfigData::getInstance()->getLangId();
    const int language
        = langId != 0 ? LocalizedManager::languageFromLangId(langId) : LocalizedManager::getDeviceLanguage();
    // The search paths come first so that the texts are read from the language's folders.
    setResourceSearchPaths(language);
    LocalizedManager::getInstance()->setLanguage(language);
}

void AppDelegate::setResourceSearchPaths(int language)
{
    const std::string downloaded = GameInfo::getResourceDirectory();
    const std::string languageFolder = std::string("localized/") + LocalizedManager::suffixOf(language);
    // The order ranks the folders: downloaded files come before those outside the download
    // directory, and within the downloads the language's folder comes before the general one. The
    // directory and folder are joined without a separator, so the directory text must already end
    // with one.
    engine::FileUtils::getInstance()->setSearchPaths({ downloaded + languageFolder, downloaded, languageFolder, "" });
}
