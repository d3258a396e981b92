// engine::Application: the platform's application object, which the game's AppDelegate derives
// from. It runs the main loop that calls the director once per frame and turns the window's
// focus, minimise and close into the lifecycle hooks.
#pragma once

#include "engine/platform/CCApplicationProtocol.h"

namespace engine {

class Application : public ApplicationProtocol {
public:
    // What the window reports between frames.
    enum class WindowEvent {
        FOCUS_GAINED,
        FOCUS_LOST,
        MINIMIZED,
        RESTORED,
        CLOSE_REQUESTED,
    };

    Application();
    ~Application() override;
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    static Application* getInstance();

    // Launches the game; when applicationDidFinishLaunching answers true, runs the main loop
    // until the director ends (the window was closed) or the frame limit is reached. The GL view
    // must already be installed (Director::setOpenGLView), which GLViewDelegate reports. Returns 0.
    int run();

    void setAnimationInterval(float interval) override;
    LanguageType getCurrentLanguage() override;
    const char* getCurrentLanguageCode() override;
    Platform getTargetPlatform() override;
    std::string getVersion() override;
    bool openURL(const std::string& url) override;

    // Stops run() after this many main-loop ticks; 0 (the default) runs until the director ends.
    // The director is left as it is, so the last frame can still be read.
    void setFrameLimit(unsigned int ticks) { _frameLimit = ticks; }

    // Focus and minimise reach the same hooks the phone's callbacks reach: losing focus makes
    // the app inactive (no frames run), minimising also sends it to the background, restoring
    // brings it to the foreground, and closing sends it to the background (once) and ends the
    // director; nothing reported after a close undoes it.
    void handleWindowEvent(WindowEvent event);

private:
    unsigned int _frameLimit = 0;
    bool _inBackground = false;
    bool _closeRequested = false;
};

} // namespace engine
