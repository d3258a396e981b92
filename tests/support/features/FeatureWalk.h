// The features' test road: the real app booted on the headless view to the normal map, then
// driven only by touches at screen positions, found by the names of the parts to touch; a
// picture per screen into the feature's walk folder.
//
//   class GachaWalk : public featureroad::FeatureWalkTest {
//       GachaWalk() : FeatureWalkTest("gacha") { }
//   };
//   TEST_F(GachaWalk, ...) { launch(); walkToMap(); tapPart("button_all_foot_gacha_1"); shot("lineup"); ... }
//
// The touch helpers take only screen points and part names, so that they can sit on the player
// walk's helpers later without the walks changing.
#pragma once

#include "tests/game/app/AppSceneFixture.h"

#include <memory>
#include <string>

class BaseWnd;
class ListLayer;
class MapWndDinner;
class MapWndEvent;
class MapWndNormal;

namespace walk {
class LogWatch;
} // namespace walk
namespace anim {
class CustomSprite;
} // namespace anim

namespace featureroad {

class FeatureWalkTest : public apptest::AppSceneTest {
protected:
    // Pictures go to $ZQ2_FEATURE_WALK_DIR/<feature>/, else feature-walk/<feature>/ beside the
    // resources folder.
    explicit FeatureWalkTest(std::string feature);
    ~FeatureWalkTest() override;

    void SetUp() override;
    void TearDown() override;

    // Launches as main does: the app's manager, its feature host and the API client exist
    // afterwards, no request has gone out yet.
    void launch();
    // Plays until the normal map stands (tapping the title's prompt) and, unless told not to,
    // closes by touch the dialogs the map opens on arrival (the login bonus sheets and their
    // notices); null when it does not within the budget.
    MapWndNormal* walkToMap(int budget = 5000, bool closeArrivalDialogs = true);
    // The normal map the running scene shows now; ask again after frames, which may rebuild it.
    MapWndNormal* currentMap() const;
    // Before the map is built again: marks the map shown now as left. The map built again may
    // stand where the left one stood in memory, so it is told apart by the mark, not its address.
    void markMapLeft();
    // The map built since markMapLeft stands built (and active, when asked).
    bool rebuiltMapStands(bool active) const;
    // The event map the running scene shows now; null on any other map.
    MapWndEvent* currentEventMap() const;
    // The dinner map, entered as its minimap button would once it opens (far along the road, from
    // stage 200), with the dinner record the server sets up then; null when it takes no taps.
    MapWndDinner* enterDinnerMap();
    // What the server now holds for the player read again and the normal map entered afresh, as
    // after a stage; true once that map takes taps.
    bool reenterMap();

    // One finger down and up at a screen point (top-left origin, view pixels).
    void tapAt(float x, float y);
    // The top-most visible part of that name in the running scene (a dialog over the map first);
    // null when none shows.
    anim::CustomSprite* findPart(const std::string& name) const;
    // Where a finger touches the part: the centre of its hit area when it is a button, else its
    // origin; screen coordinates.
    engine::Vec2 screenPointOf(anim::CustomSprite* part) const;
    // Taps the part of that name where a finger would, then runs the frames; false (and nothing
    // touched) when the part does not show.
    bool tapPart(const std::string& name, int frames = 30);

    // Touches a part of a list row where the row draws it (a button at its hit area), then runs
    // the frames; the finger first drags the list until that part shows inside it. False (and
    // nothing touched) when the row has no such part or never shows.
    bool tapRowPart(ListLayer* list, std::int64_t row, const std::string& name, int frames = 30);
    // One finger down at a screen point, moved by (dx, dy) screen pixels in steps, and up.
    void dragAt(float x, float y, float dx, float dy, int steps = 8);

    // Runs frames until the predicate holds; false when the budget runs out first.
    bool runUntil(const std::function<bool()>& done, int budget = 600);
    // The same for what waits on the loader's threads too (a map being built): the frames run
    // for at least as long as they would last in real time, so a loaded machine gets as long.
    bool runUntilInRealTime(const std::function<bool()>& done, int budget);
    // The first node of a type in the running scene, depth first; null when there is none.
    template <class T> T* find() const { return findIn<T>(director->getRunningScene()); }
    template <class T> static T* findIn(engine::Node* node)
    {
        if (node == nullptr)
            return nullptr;
        if (auto* found = dynamic_cast<T*>(node))
            return found;
        for (engine::Node* child : node->getChildren())
            if (T* found = findIn<T>(child))
                return found;
        return nullptr;
    }

    // The first node of a type that takes taps (a window or dialog that is active); null otherwise.
    template <class T> T* findActive() const
    {
        T* found = find<T>();
        return found != nullptr && found->isActive() ? found : nullptr;
    }
    // Runs frames until one of the type takes taps, or until none is left.
    template <class T> bool waitActive(int budget = 600)
    {
        return runUntil([this] { return findActive<T>() != nullptr; }, budget);
    }
    template <class T> bool waitGone(int budget = 600)
    {
        return runUntil([this] { return find<T>() == nullptr; }, budget);
    }

    // Writes the frame drawn last as "NN_<name>.png" (numbered in order) in the walk folder;
    // the file's path, empty when it could not be written.
    std::string shot(const std::string& name);
    const std::string& walkDir() const { return _dir; }
    // A bare active window over the running scene's windows, to open dialogs on; it goes at
    // TearDown.
    BaseWnd* openHostWindow();
    // Launches, waits for the title (a steady scene that stands until tapped) and opens the host
    // window over it; null when the title did not come.
    BaseWnd* launchToHostWindow();

    // False (and the test skipped) when the built content is missing.
    bool hasContent() const { return _hasContent; }

private:
    // The log lines of resources a screen asked for and could not load; each fails the walk at
    // its end unless listed in missing_resources_known.txt beside this file.
    std::unique_ptr<walk::LogWatch> _missing;
    std::string _feature;
    std::string _dir;
    int _shots = 0;
    bool _hasContent = false;
    BaseWnd* _hostWindow = nullptr;
};

} // namespace featureroad
