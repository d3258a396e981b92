// The game's application object: the launch sequence (settings, version clean-up, language and
// search paths, the first scene), the background and foreground handlers, the resign and become
// active notices, and the app's URL scheme.
#pragma once

#include "engine/math/CCGeometry.h"
#include "engine/platform/CCAppActivity.h"
#include "engine/platform/CCApplication.h"

#include <string>

class AppDelegate : public engine::Application, public engine::AppActivityObserver {
public:
    // The layout every screen is made for.
    static constexpr float DESIGN_WIDTH = 750.0f;
    static constexpr float DESIGN_HEIGHT = 1334.0f;
    static constexpr const char* kUrlScheme = "tevlin.quroquro://";
    static constexpr const char* kAppVersion = "1.1.1";

    AppDelegate();
    ~AppDelegate() override;

    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
    void initGLContextAttrs() override;
    const char* getCurrentLanguageCode() override;

    void applicationWillResignActive() override;
    void applicationDidBecomeActive() override;
    void applicationOpenURL(const std::string& url);

    static engine::Size getDesignResolutionSize();
    static engine::Vec2 getScreenMargin();
    // The settings' language (or the device's) into the texts and the search paths.
    static void applyLanguageAndSearchPaths();
    static void setResourceSearchPaths(int language);
    // The value after "af_event_code=" up to "?", "&" or the end; "" without the key.
    static std::string extractEventCode(const std::string& url);
    // "%d/%d/%d %02d:%02d:%02d" of the game clock in local time.
    static std::string gameTimeText();

    bool isMusicPausedInBackground() const { return _musicPausedInBackground; }

private:
    bool _musicPausedInBackground = false;
};
