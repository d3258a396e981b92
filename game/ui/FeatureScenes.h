// A scene a feature builds for the app's scene switch. The feature answers the call named after
// the scene's class ("GachaScene") through the feature host; the app's switch asks the host and
// keeps its own stand-in scene while no feature answers. Main thread only.
#pragma once

#include <string>
#include <vector>

class BaseWnd;
namespace engine {
class Scene;
} // namespace engine

namespace feature {

class SceneMaker {
public:
    virtual ~SceneMaker() = default;
    // An autoreleased scene; null when it cannot be made.
    virtual engine::Scene* createScene(int createCode) = 0;
    // Appends the projects the cache-clearing scene loads before making the scene.
    virtual void getPreloadFiles(std::vector<std::string>& /*files*/) { }
};

// A map window a feature builds for the map scene, answered under the window's class name
// ("SugorokuIndoorMapWnd", "CraftWnd", "DojoWnd"); while no feature answers, the map scene keeps its fallback.
class MapWindowMaker {
public:
    virtual ~MapWindowMaker() = default;
    // An autoreleased window, initialised for the create code; null when it cannot be made.
    virtual BaseWnd* createWindow(int createCode) = 0;
};

} // namespace feature
