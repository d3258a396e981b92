// MapScene: the scene of every world map. From the create code and the play mode it picks the
// window, sends the requests that window needs first, starts the music, and turns the window's
// close result into the next scene.
//
//   initWithCode -> code 0 / >= 8: play mode first; 1-7: the code
//                -> normal road: rainbow-challenge stages -> map pouches -> normal map
//                -> dinner road: dinner pouches -> dinner map
//                -> board-game road: board state (154) -> board window
//   makeWnd      -> projects -> factory -> child, centred -> open(close table)
//
// A window that cannot be built falls back to the normal map, and the normal map to the title.
#pragma once

#include "game/ui/BaseScene.h"
#include "game/ui/EResultCode.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class AudioManager;
class BaseWnd;
class HttpInfo;

class MapScene : public BaseScene {
public:
    // The windows, numbered as the play modes (and every map window's map type).
    enum MapType : int {
        MAP_NORMAL = 0,
        MAP_EVENT = 1,
        MAP_FEST = 2,
        MAP_DINNER = 3,
        MAP_SUGOROKU = 4,
        MAP_DOJO = 5,
        MAP_CRAFT = 6,
    };
    // Builds and initialises a window for the code; null when it cannot.
    using WindowFactory = std::function<BaseWnd*(ECreateCode)>;

    // A scene change the close table asks for: the transit scene's target and the code.
    struct NextScene {
        int target = 0;
        int createCode = 0;
    };

    static engine::Scene* createScene(int createCode);
    static MapScene* create(int createCode);
    bool initWithCode(int createCode) override;

    void makeWnd(MapType type, ECreateCode code);
    static void playBGM(int createCode);

    static void getPreloadFiles(std::vector<std::string>& files);
    static void getRemoveFiles(std::vector<std::string>& files);
    static void getObsoleteFiles(std::vector<std::string>& files) { getRemoveFiles(files); }
    // Deletes the remove list's files from the downloaded-resource folder; a file reached through
    // a link, or lying outside that folder, is left alone. The number deleted.
    static int removeObsoleteFiles(const std::string& resourceDirectory);

    // The window classes of later features register here; the normal, event, fest and dinner maps are built in.
    static void setWindowFactory(MapType type, const WindowFactory& factory);
    // The projects a type loads before its window.
    static std::vector<std::string> getWindowProjects(MapType type);
    // The close table; false when the result changes nothing.
    static bool findNextScene(EResultCode result, NextScene& next);
    // The music a code starts: 0 stops it; -1 the event music.
    static int getBgmForCode(int createCode);
    // The event's own music on the map (an intro followed by its loop, or one looping id), else
    // the map's.
    static void playEventBgm(AudioManager& audio);

    BaseWnd* getWnd() const { return _wnd; }
    // The type whose window is on the scene; -1 before one is built.
    int getBuiltType() const { return _builtType; }

private:
    MapScene() = default;
    ~MapScene() override;
    void takeNormalRoad(ECreateCode code);
    void takeDinnerRoad(ECreateCode code);
    void takeSugorokuRoad(ECreateCode code);
    // Builds the window once the request `ask` makes has called back.
    void takeRequestedRoad(MapType type, ECreateCode code,
        const std::function<void(HttpInfo&, const std::function<void()>&)>& ask);
    void onWndClosed(EResultCode result);
    // Runs fn later only while the scene still exists.
    std::function<void()> guarded(const std::function<void()>& fn);

    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
    BaseWnd* _wnd = nullptr;
    int _builtType = -1;
};
