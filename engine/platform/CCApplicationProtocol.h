// The interface between the engine and the game's application object: launch, background and
// foreground, the GL surface attributes, the user's language and the platform.
#pragma once

#include <string>

namespace engine {

enum class LanguageType {
    ENGLISH = 0,
    CHINESE_TRADITIONAL = 1,
    CHINESE_SIMPLIFIED = 2,
    CHINESE_OTHER = 3,
    FRENCH = 4,
    ITALIAN = 5,
    GERMAN = 6,
    SPANISH = 7,
    DUTCH = 8,
    RUSSIAN = 9,
    KOREAN = 10,
    JAPANESE = 11,
    HUNGARIAN = 12,
    PORTUGUESE = 13,
    ARABIC = 14,
    NORWEGIAN = 15,
    POLISH = 16,
    TURKISH = 17,
    UKRAINIAN = 18,
    ROMANIAN = 19,
    BULGARIAN = 20,
};

class ApplicationProtocol {
public:
    enum class Platform {
        OS_WINDOWS = 0,
        OS_LINUX = 1,
        OS_MAC = 2,
        OS_ANDROID = 3,
        OS_IPHONE = 4,
        OS_IPAD = 5,
    };

    virtual ~ApplicationProtocol() = default;

    // The game sets the design resolution and runs its first scene here.
    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;

    // Seconds between frames; passed on to the main-loop driver.
    virtual void setAnimationInterval(float interval) = 0;
    // Sets the surface attributes (GLView::setGLContextAttrs) before the GL view is made.
    virtual void initGLContextAttrs() {}

    virtual LanguageType getCurrentLanguage() = 0;
    // Two letters at most, in a buffer shared by all callers and overwritten by each call.
    virtual const char* getCurrentLanguageCode() = 0;
    virtual Platform getTargetPlatform() = 0;
    virtual std::string getVersion() = 0;
    virtual bool openURL(const std::string& url) = 0;
    virtual void applicationScreenSizeChanged(int width, int height) {}
};

} // namespace engine
