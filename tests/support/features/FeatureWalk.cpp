/*
 * Drives the app as a player would: it launches it, taps through the title to the map, finds parts
 * by name in the running scene, turns them into touch points and steps frames until a condition
 * holds. SetUp must get through before a walk starts, since it finds the built content and makes
 * the feature's picture folder; TearDown judges the missing resources logged meanwhile and drops
 * the host window. Waits that hang on loading threads last by the clock as well as by frames, the
 * others by frames alone.
 */
#include "tests/support/features/FeatureWalk.h"

#include "anim/CustomSprite.h"
#include "anim/Player.h"
#include "engine/core/CCFileUtilsLinux.h"
#include "game/api/GameData.h"
#include "game/api/HttpInfo.h"
#include "game/app/ClearTextureCacheScene.h"
#include "game/app/GameManager.h"
#include "game/app/MapScene.h"
#include "game/map/MapWndDinner.h"
#include "game/map/MapWndEvent.h"
#include "game/map/MapWndNormal.h"
#include "game/server/InsideServer.h"
#include "game/server/logic/DinnerLogic.h"
#include "game/server/records/ServerPlayerDatabase.h"
#include "game/ui/BaseWnd.h"
#include "game/ui/ListDataSource.h"
#include "game/ui/ListLayer.h"
#include "tests/game/app/PlayerFinger.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <set>

namespace featureroad {

namespace {

// Depth first in drawing order; a part's own player (held, not a child) is walked where the part
// is. The last visible match is the one drawn on top.
void findVisiblePart(engine::Node* node, const std::string& name, bool visible, std::set<engine::Node*>& seen,
    anim::CustomSprite*& found)
{
    // A player can be reached both as a child and through the part that holds it. The set lets
    // only the first visit count, which also ends any loop in the links.
    if (node == nullptr || !seen.insert(node).second)
        return;
    // Visibility is carried down, so a part that is itself visible does not match under a hidden
    // ancestor.
    visible = visible && node->isVisible();
    if (auto* player = dynamic_cast<anim::Player*>(node)) {
        anim::CustomSprite* part = player->getPart(name);
        if (visible && part != nullptr && part->isVisible())
            found = part;
        for (int i = 0; i < player->getPartCount(); ++i)
            if (anim::CustomSprite* each = player->getPartByIndex(i))
                findVisiblePart(each->getChildPlayer(), name, visible && each->isVisible(), seen, found);
    }
    if (auto* part = dynamic_cast<anim::CustomSprite*>(node))
        findVisiblePart(part->getChildPlayer(), name, visible, seen, found);
    for (engine::Node* child : node->getChildren())
        findVisiblePart(child, name, visible, seen, found);
}

// The road to the title and the map waits on threads that load projects and answer requests, which
// run on the clock: on a loaded machine the frames race ahead of them. Those waits therefore last
// at least as long as their frames would take at 60 a second.
class WallFloor {
public:
    // A budget of 3000 frames gives 3000 * 1000 / 60 = 50000 ms, so the floor holds for 50
    // seconds.
    explicit WallFloor(int frames)
        : _until(std::chrono::steady_clock::now() + std::chrono::milliseconds(frames * 1000 / 60))
    {
    }
    bool holds() const { return std::chrono::steady_clock::now() < _until; }

private:
    std::chrono::steady_clock::time_point _until;
};


// The marks of the log lines that say a screen asked for a resource and could not load it.
const std::vector<std::string> kMissingResourceMarks = {
    walk::kUnloadedAnimation,
    ": no project \"",
    ": no animation ",
    "not found",
    "cannot open",
    "Can't load",
    "Cannot load",
    "cannot be loaded",
    "cannot read the image",
    "cannot read the font",
    "cannot load the image",
};

// The missing resources known and not yet mended, one log line a line ('#' starts a comment).
std::set<std::string> knownMissingResources()
{
    std::set<std::string> known;
    std::ifstream in(ZQ2_KNOWN_MISSING_RESOURCES);
    // Lines are compared whole, so an entry must equal the log line exactly. A list that cannot be
    // opened gives an empty set, and then each missing resource fails the case.
    for (std::string line; std::getline(in, line);)
        if (!line.empty() && line[0] != '#')
            known.insert(line);
    return known;
}

} // namespace

FeatureWalkTest::FeatureWalkTest(std::string feature)
    : _feature(std::move(feature))
{
}

FeatureWalkTest::~FeatureWalkTest() = default;

BaseWnd* FeatureWalkTest::launchToHostWindow()
{
    launch();
    const WallFloor floor(3000);
    for (int i = 0; apptest::findTitleWindow(director->getRunningScene()) == nullptr; ++i) {
        if (i >= 3000 && !floor.holds())
            return nullptr;
        frames.step();
    }
    return openHostWindow();
}

BaseWnd* FeatureWalkTest::openHostWindow()
{
    // Made once a case: a later call returns the same window and does not move it to a scene that
    // has since replaced the first. The retain is paired with the release in TearDown, so the
    // pointer outlives that scene.
    if (_hostWindow == nullptr) {
        _hostWindow = BaseWnd::create();
        _hostWindow->retain();
        _hostWindow->setActive(true);
        if (engine::Scene* scene = director->getRunningScene())
            scene->addChild(_hostWindow, 100);
    }
    return _hostWindow;
}

void FeatureWalkTest::TearDown()
{
    if (_missing != nullptr) {
        const std::set<std::string> known = knownMissingResources();
        for (std::string line : _missing->lines()) {
            // The known list is read without line ends, so they must go here too or no line would
            // match.
            while (!line.empty() && (line.back() == '\n' || line.back() == '\r'))
                line.pop_back();
            if (!known.count(line))
                ADD_FAILURE() << "a resource the game asked for is missing (" << ZQ2_KNOWN_MISSING_RESOURCES
                              << " lists those not yet mended): " << line;
        }
        // The lines have been judged by now, so what the base tear-down logs cannot fail the case.
        _missing.reset();
    }
    if (_hostWindow != nullptr) {
        _hostWindow->removeAllChildren();
        _hostWindow->removeFromParent();
        _hostWindow->release();
        _hostWindow = nullptr;
    }
    AppSceneTest::TearDown();
}

void FeatureWalkTest::SetUp()
{
    // The watch starts before the base set-up, so resources missed during that set-up are heard as
    // well.
    _missing = std::make_unique<walk::LogWatch>(kMissingResourceMarks);
    AppSceneTest::SetUp();
    // A skip or a fatal failure in the base set-up returns only from that function, so it has to
    // be asked for here.
    if (IsSkipped() || HasFatalFailure())
        return;
    // The walks go through the real map.
    ClearTextureCacheScene::setMapSceneMaker(nullptr);

    auto* files = dynamic_cast<engine::FileUtilsLinux*>(engine::FileUtils::getInstance());
    ASSERT_NE(files, nullptr);
    std::filesystem::path resources = files->getResourceDirectory();
    // A path with a trailing slash has an empty file name: "/a/res/" becomes "/a/res" here.
    // Without this step parent_path() below would give "/a/res" instead of "/a", and the pictures
    // would land among the resources.
    if (resources.filename().empty())
        resources = resources.parent_path();
    _hasContent = std::filesystem::exists(resources / "ma" / "ma_001.abp");
    if (!_hasContent)
        GTEST_SKIP() << "no built content in " << resources;
    std::filesystem::path root = resources.parent_path() / "feature-walk";
    if (const char* dir = std::getenv("ZQ2_FEATURE_WALK_DIR"); dir != nullptr && *dir != '\0')
        root = dir;
    _dir = (root / _feature).string();
    std::error_code error;
    // Once a run, the pictures an earlier run left go: the folder shows this run's screens only,
    // numbered as this run took them.
    static std::set<std::string> cleared;
    // The set is shared by all cases of the process and insert() succeeds once for each folder, so
    // a later case of the same feature keeps the pictures of the earlier ones.
    if (cleared.insert(_dir).second && std::filesystem::is_directory(_dir, error))
        for (const auto& entry : std::filesystem::directory_iterator(_dir, error))
            if (entry.path().extension() == ".png")
                std::filesystem::remove(entry.path(), error);
    std::filesystem::create_directories(_dir, error);
    ASSERT_FALSE(error) << "cannot make " << _dir << ": " << error.message();
}

void FeatureWalkTest::launch()
{
    app.applicationDidFinishLaunching();
}

MapWndNormal* FeatureWalkTest::walkToMap(int budget, bool closeArrivalDialogs)
{
    const WallFloor floor(budget);
    for (int i = 0; i < budget || floor.holds(); ++i) {
        MapWndNormal* wnd = currentMap();
        if (wnd != nullptr && !wnd->isBuilding() && wnd->getAreaNodes().count(1) != 0) {
            // The map's opening animations and follow-up chain settle.
            frames.steps(240);
            if (!closeArrivalDialogs)
                return currentMap();
            // Dialogs can follow one another with gaps, so thirty frames in a row without one are
            // needed: a dialog opening after 29 quiet frames sets the count back to 0. A tap is
            // tried only on every tenth frame, which leaves a dialog time to react.
            int quiet = 0;
            for (int j = 0; j < 3000 && quiet < 30; ++j) {
                BaseDialog* top = walk::topDialog();
                quiet = top == nullptr ? quiet + 1 : 0;
                if (top != nullptr && j % 10 == 0)
                    if (auto point = walk::dismissPoint(top))
                        tapAt(point->x, point->y);
                frames.step();
            }
            return quiet >= 30 ? currentMap() : nullptr;
        }
        frames.step();
        TitleWnd* title = apptest::findTitleWindow(director->getRunningScene());
        if (title != nullptr && title->getState() == TitleWnd::STATE_READY && title->isActive())
            tapCentre();
    }
    return nullptr;
}

MapWndNormal* FeatureWalkTest::currentMap() const
{
    MapScene* scene = find<MapScene>();
    return scene != nullptr ? dynamic_cast<MapWndNormal*>(scene->getWnd()) : nullptr;
}

namespace {

// Marks the window a walk is leaving. A tag tells it from its successor even if the new window is
// given the old one's address, which comparing pointers could not do.
constexpr int kLeftMapTag = 0x1eff;

} // namespace

void FeatureWalkTest::markMapLeft()
{
    if (MapWndNormal* map = currentMap())
        map->setTag(kLeftMapTag);
}

bool FeatureWalkTest::rebuiltMapStands(bool active) const
{
    MapWndNormal* map = currentMap();
    return map != nullptr && map->getTag() != kLeftMapTag && !map->isBuilding() && (!active || map->isActive());
}

MapWndEvent* FeatureWalkTest::currentEventMap() const
{
    MapScene* scene = find<MapScene>();
    return scene != nullptr ? dynamic_cast<MapWndEvent*>(scene->getWnd()) : nullptr;
}

MapWndDinner* FeatureWalkTest::enterDinnerMap()
{
    InsideServer& server = GameManager::getInstance()->getHttpInfo()->getServer();
    // The player record, the dinner info and the play mode are set before the scene is replaced,
    // so that they are in place when the new map is built.
    server.getPlayerDatabase().player->clearedStageId = 200;
    server.getDinnerLogic().setUpDinnerInfo();
    GameData::getInstance()->setPlayMode(GameData::kDinnerMode);
    GameManager::getInstance()->replaceSceneAfterClearCache(ClearTextureCacheScene::SCENE_MAP, CREATE_DINNER_MAP);
    MapWndDinner* map = nullptr;
    runUntil(
        [this, &map] {
            map = find<MapWndDinner>();
            return map != nullptr && map->isActive();
        },
        1500);
    // The wait may have run out with a map found but not yet active, so both conditions are asked
    // again.
    return map != nullptr && map->isActive() ? map : nullptr;
}

bool FeatureWalkTest::reenterMap()
{
    bool read = false;
    // The player's data is fetched first, so the map built next can show what the server holds
    // now.
    GameManager::getInstance()->getHttpInfo()->reqGetPlayerAllData([&read](HttpData*) { read = true; });
    if (!runUntil([&read] { return read; }))
        return false;
    GameManager::getInstance()->replaceSceneAfterClearCache(ClearTextureCacheScene::SCENE_MAP, CREATE_NORMAL_MAP);
    return runUntil([this] { return currentMap() != nullptr && currentMap()->isActive(); }, 1500);
}

void FeatureWalkTest::tapAt(float x, float y)
{
    const intptr_t id = 1;
    // Press and lift go out with no frame between them, and none after: the caller steps frames to
    // see what the tap starts.
    director->getOpenGLView()->handleTouchesBegin(1, &id, &x, &y);
    director->getOpenGLView()->handleTouchesEnd(1, &id, &x, &y);
}

anim::CustomSprite* FeatureWalkTest::findPart(const std::string& name) const
{
    std::set<engine::Node*> seen;
    anim::CustomSprite* found = nullptr;
    findVisiblePart(director->getRunningScene(), name, true, seen, found);
    return found;
}

engine::Vec2 FeatureWalkTest::screenPointOf(anim::CustomSprite* part) const
{
    engine::Vec2 world;
    anim::Player* look = part->getChildPlayer();
    anim::CustomSprite* area = look != nullptr ? look->getPart("_hit_area") : nullptr;
    if (area != nullptr) {
        // A round hit area is taken at its origin, a rectangular one at half its sizes: 80 by 40
        // gives (40, 20) in the area's own space.
        const anim::PartState& state = area->getState();
        world = state.boundingRadius > 0 ? area->convertToWorldSpace(engine::Vec2::ZERO)
                                         : area->convertToWorldSpace(engine::Vec2(state.sizeX / 2, state.sizeY / 2));
    } else {
        const engine::Size size = part->getContentSize();
        world = part->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2));
    }
    return walk::toScreen(world);
}

bool FeatureWalkTest::tapPart(const std::string& name, int frameCount)
{
    anim::CustomSprite* part = findPart(name);
    if (part == nullptr)
        return false;
    const engine::Vec2 point = screenPointOf(part);
    tapAt(point.x, point.y);
    frames.steps(frameCount);
    return true;
}

void FeatureWalkTest::dragAt(float x, float y, float dx, float dy, int steps)
{
    const intptr_t id = 1;
    engine::GLView* view = director->getOpenGLView();
    view->handleTouchesBegin(1, &id, &x, &y);
    // The way is cut into equal moves with a frame after each, so the list follows the finger: 180
    // over 10 steps moves 18 a frame.
    for (int i = 0; i < steps; ++i) {
        x += dx / static_cast<float>(steps);
        y += dy / static_cast<float>(steps);
        view->handleTouchesMove(1, &id, &x, &y);
        frames.step();
    }
    view->handleTouchesEnd(1, &id, &x, &y);
}

bool FeatureWalkTest::tapRowPart(ListLayer* list, std::int64_t row, const std::string& name, int frameCount)
{
    if (list == nullptr)
        return false;
    const bool vertical = list->getDirection() != ListLayer::Direction::HORIZONTAL;
    for (int drag = 0; drag < 60; ++drag) {
        const engine::Rect view = list->getViewRect();
        engine::extension::TableViewCell* cell = list->cellAtIndex(row);
        anim::Player* player = getPlayerChild(cell);
        if (cell != nullptr) {
            anim::CustomSprite* part = player != nullptr ? player->getPart(name) : nullptr;
            // The row is built but does not show the part, and more dragging would not change
            // that, so the search ends.
            if (part == nullptr || !walk::isShown(part))
                return false;
            const engine::Vec2 point = screenPointOf(part);
            // Touch points count y from the top, the view's rectangle from the bottom, hence the
            // flip: were H 1000, a touch at y 300 would be tested at 700.
            if (view.containsPoint(engine::Vec2(point.x, static_cast<float>(H) - point.y))) {
                tapAt(point.x, point.y);
                frames.steps(frameCount);
                return true;
            }
        }
        // Drag the rows towards the one wanted: where its slot lies against the view says which way.
        const engine::Vec2 slot = list->convertToWorldSpace(list->getContainerOffset() + list->cellAtIndexOffset(row));
        const engine::Vec2 middle(view.getMidX(), view.getMidY());
        const float along = vertical ? slot.y - middle.y : slot.x - middle.x;
        // One drag covers less than the view, so the wanted row is not carried right across it: a
        // view 600 long gives 300 * 0.6 = 180, one 200 long gives 120.
        const float reach = std::min(vertical ? view.size.height : view.size.width, 300.0f) * 0.6f;
        // The rows move against the side the slot lies on. A slot 400 above the middle gives a
        // move of -180; as touch y grows downwards, the vertical drag passes -move, and the finger
        // goes down by 180.
        const float move = along > 0 ? -reach : reach;
        const float screenY = static_cast<float>(H) - middle.y;
        if (vertical)
            dragAt(middle.x, screenY, 0, -move);
        else
            dragAt(middle.x, screenY, move, 0);
        // The list needs time to stop gliding before its offsets are read for the next drag.
        frames.steps(45);
    }
    return false;
}

bool FeatureWalkTest::runUntil(const std::function<bool()>& done, int budget)
{
    // The condition is asked before each frame and once more after the last, so a budget of 0
    // still asks once.
    for (int i = 0; i < budget; ++i) {
        if (done())
            return true;
        frames.step();
    }
    return done();
}

bool FeatureWalkTest::runUntilInRealTime(const std::function<bool()>& done, int budget)
{
    const WallFloor floor(budget);
    // Gives up only when both the frames and their time are spent: with a budget of 600 that is at
    // least 10 seconds, and a fast machine runs more than 600 frames.
    for (int i = 0; i < budget || floor.holds(); ++i) {
        if (done())
            return true;
        frames.step();
    }
    return done();
}

std::string FeatureWalkTest::shot(const std::string& name)
{
    const std::string number = std::to_string(++_shots);
    // Numbers below ten get a leading zero so that the files sort in order: 7 becomes "07", 12
    // stays "12".
    const std::string path = _dir + "/" + std::string(number.size() < 2 ? 1 : 0, '0') + number + "_" + name + ".png";
    return frame().writePng(path) ? path : std::string();
}

} // namespace featureroad
