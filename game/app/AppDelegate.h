// The game's application object: for now only what the engine needs of it at launch and on
// the lifecycle hooks; the scene it shows is a placeholder.
#pragma once

#include "engine/platform/CCApplication.h"

class AppDelegate : public engine::Application {
public:
    // The layout every screen is made for.
    static constexpr float DESIGN_WIDTH = 750.0f;
    static constexpr float DESIGN_HEIGHT = 1334.0f;

    AppDelegate() = default;
    ~AppDelegate() override = default;

    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
    void initGLContextAttrs() override;
    const char* getCurrentLanguageCode() override;
};
