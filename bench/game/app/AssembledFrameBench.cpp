// One whole director frame of the map and of the play screen in the assembled app, booted from an
// empty home on the built content with the embedded server: with every role the app registers,
// against the same frames with those roles put back to the stand-ins the walks ran on. Counters:
// "ratio" (assembled over stand-ins, both in one run), "cpu_ms" (the assembled frame's CPU time)
// and "budget" (that time over a 60 Hz frame of 16.7 ms).
#include "bench/support/BenchGL.h"
#include "engine/core/CCAutoreleasePool.h"
#include "engine/core/CCConfiguration.h"
#include "engine/core/CCFileUtilsLinux.h"
#include "engine/director/CCDirector.h"
#include "engine/platform/CCGLView.h"
#include "engine/renderer/CCRenderState.h"
#include "engine/scene/CCScene.h"
#include "game/api/ClientState.h"
#include "game/api/GameData.h"
#include "game/api/HttpData.h"
#include "game/api/StageInfo.h"
#include "game/app/AppDelegate.h"
#include "game/app/ConfigData.h"
#include "game/app/GameManager.h"
#include "game/app/MapScene.h"
#include "game/app/TitleScene.h"
#include "game/map/MapChainRoles.h"
#include "game/map/MapRoles.h"
#include "game/puzzle/QuroMatrix.h"
#include "game/puzzle/screen/MainScene.h"
#include "game/puzzle/screen/MainWnd.h"
#include "game/ui/UiFrameRoles.h"
#include "game/ui/UiRoles.h"
#include "tests/support/FrameStepper.h"
#include "tests/support/TempDir.h"

#include <benchmark/benchmark.h>

#include <time.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

namespace {

class BenchView : public engine::GLView {
public:
    BenchView(float width, float height) { setFrameSize(width, height); }
    void end() override { release(); }
    bool isOpenGLReady() override { return true; }
    // Nothing is presented, as there is no window; a frame's cost ends with the drawing calls.
    void swapBuffers() override { }
    void setIMEKeyboardState(bool) override { }
    // Reports success when the headless context exists; its size matches the frame size the app is
    // booted with.
    bool makeContextCurrent() override { return benchsupport::headlessContext(750, 1334) != nullptr; }
};

// Counts CPU time of the calling thread, so waiting and the work of other threads stay out. A
// reading of 2 s and 500,000 ns becomes 2000.5 ms.
double threadCpuMs()
{
    timespec t {};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

// The app's scenes are looked for among the direct children of the running engine scene, not as
// that scene itself. Returns null when nothing is running or no child has the type, which makes it
// usable as a polling test while scenes change.
template <class Scene> Scene* runningAppScene()
{
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (scene != nullptr)
        for (engine::Node* child : scene->getChildren())
            if (auto* found = dynamic_cast<Scene*>(child))
                return found;
    return nullptr;
}

// The app's registrations of the roles, taken away and given back.
class RoleSwap {
public:
    void toStandIns()
    {
        _bridge = &uirole::platformBridge();
        _images = &uirole::imageFetcher();
        _sound = &uirole::soundSettings();
        _windows = &uirole::windowServices();
        _icons = uirole::iconServices();
        _characters = &uirole::characterBook();
        _friends = &uirole::friendLimits();
        _rules = &uirole::stageRuleChanges();
        _notices = &uirole::noticeBoard();
        _tutorials = &uirole::tutorials();
        _banners = &uirole::bannerSource();
        _quroFlow = uirole::quroFlowServices();
        _rewards = &uirole::eventRewards();
        _sales = &uirole::saleEvents();
        _session = &maprole::mapSession();
        _state = &maprole::mapFeatureState();
        _dialogs = &maprole::mapDialogs();
        _return = &maprole::mapReturn();
        _mapNotices = &maprole::mapNotices();
        _mapTutorials = &maprole::mapTutorials();
        _rolling = &maprole::mapRolling();
        set(nullptr);
    }
    // Needs an earlier toStandIns(). Before that the recorded pointers are null, and this would
    // clear the roles instead of restoring them.
    void back() { set(this); }

private:
    void set(const RoleSwap* from)
    {
        uirole::setPlatformBridge(from ? from->_bridge : nullptr);
        uirole::setImageFetcher(from ? from->_images : nullptr);
        uirole::setSoundSettings(from ? from->_sound : nullptr);
        uirole::setWindowServices(from ? from->_windows : nullptr);
        uirole::setIconServices(from ? from->_icons : nullptr);
        uirole::setCharacterBook(from ? from->_characters : nullptr);
        uirole::setFriendLimits(from ? from->_friends : nullptr);
        uirole::setStageRuleChanges(from ? from->_rules : nullptr);
        uirole::setNoticeBoard(from ? from->_notices : nullptr);
        uirole::setTutorials(from ? from->_tutorials : nullptr);
        uirole::setBannerSource(from ? from->_banners : nullptr);
        uirole::setQuroFlowServices(from ? from->_quroFlow : nullptr);
        uirole::setEventRewards(from ? from->_rewards : nullptr);
        uirole::setSaleEvents(from ? from->_sales : nullptr);
        maprole::setMapSession(from ? from->_session : nullptr);
        maprole::setMapFeatureState(from ? from->_state : nullptr);
        maprole::setMapDialogs(from ? from->_dialogs : nullptr);
        maprole::setMapReturn(from ? from->_return : nullptr);
        maprole::setMapNotices(from ? from->_mapNotices : nullptr);
        maprole::setMapTutorials(from ? from->_mapTutorials : nullptr);
        maprole::setMapRolling(from ? from->_rolling : nullptr);
    }

    // These pointers are borrowed; the swap neither creates nor deletes a role.
    uirole::PlatformBridge* _bridge = nullptr;
    uirole::ImageFetcher* _images = nullptr;
    uirole::SoundSettings* _sound = nullptr;
    uirole::WindowServices* _windows = nullptr;
    uirole::IconServices* _icons = nullptr;
    uirole::CharacterBook* _characters = nullptr;
    uirole::FriendLimits* _friends = nullptr;
    uirole::StageRuleChanges* _rules = nullptr;
    uirole::NoticeBoard* _notices = nullptr;
    uirole::Tutorials* _tutorials = nullptr;
    uirole::BannerSource* _banners = nullptr;
    uirole::QuroFlowServices* _quroFlow = nullptr;
    uirole::EventRewards* _rewards = nullptr;
    uirole::SaleEvents* _sales = nullptr;
    maprole::MapSession* _session = nullptr;
    maprole::MapFeatureState* _state = nullptr;
    maprole::MapDialogs* _dialogs = nullptr;
    maprole::MapReturn* _return = nullptr;
    maprole::MapNotices* _mapNotices = nullptr;
    maprole::MapTutorials* _mapTutorials = nullptr;
    maprole::MapRolling* _rolling = nullptr;
};

// The app booted once per process, on the manual clock, to the map and then into stage 1.
class AssembledApp {
public:
    // The static initialiser runs once, so a failed boot is remembered as null and not tried
    // again. A booted app is kept until the process ends.
    static AssembledApp* get()
    {
        static AssembledApp* app = [] {
            auto* made = new AssembledApp();
            if (!made->boot()) {
                delete made;
                return static_cast<AssembledApp*>(nullptr);
            }
            return made;
        }();
        return app;
    }

    // The order matters: a GL context must be current before the GPU is queried and the render
    // state set up, and the view must be in place before the app launches.
    bool boot()
    {
        if (benchsupport::headlessContext(750, 1334) == nullptr)
            return false;
        auto* files = dynamic_cast<engine::FileUtilsLinux*>(engine::FileUtils::getInstance());
        // Looks for one built layout file first, so that a tree without built content ends here
        // instead of stepping through thousands of frames.
        if (files == nullptr || !std::filesystem::exists(files->getResourceDirectory() + "/ui/ui_title.abp"))
            return false;
        // Points temporary files at the scoped home before the app starts, replacing any value
        // already set.
        setenv("TMPDIR", home.dir().path().c_str(), 1);
        engine::Configuration::getInstance()->gatherGPUInfo();
        engine::RenderState::initialize();
        engine::Director* director = engine::Director::getInstance();
        auto* view = new BenchView(750, 1334);
        director->setOpenGLView(view);
        // Drops the creator's reference; the director's own keeps the view alive from here on.
        view->release();
        ConfigData::getInstance()->setDefaults();
        app.applicationDidFinishLaunching();
        // Steps frames until the map appears, giving up after 4,000. The map test comes before
        // each step, so no further frame or tap follows once it is there.
        for (int i = 0; i < 4000 && runningAppScene<MapScene>() == nullptr; ++i) {
            frames.step();
            if (TitleScene* title = runningAppScene<TitleScene>())
                if (TitleWnd* wnd = title->getWindow(); wnd && wnd->getState() == TitleWnd::STATE_READY)
                    tap(375, 667);
        }
        // Lets the map run on for 120 frames before measuring, then checks that it is still the
        // running scene.
        frames.steps(120);
        return runningAppScene<MapScene>() != nullptr;
    }

    // Stage 1 as the stage dialog starts it, up to the board waiting for a tap.
    bool enterStageOne()
    {
        ClientState* state = ClientState::getInstance();
        GameData* game = state->getGameData();
        // Mode and stage are set before the play request, and the stage itself is initialised
        // after the answer has arrived.
        game->setPlayMode(GameData::kNormalMode);
        game->setStageId(1);
        state->getStageInfo()->resetForStage(1);
        bool answered = false;
        // The flag is set only by an answer that carries data. A null answer leaves it false, and
        // the wait below then runs out.
        GameManager::getInstance()->reqStagePlay(
            1, {}, {}, {}, false, false, [&answered](HttpData* data) { answered = data != nullptr; });
        // The answer comes in while frames are stepped, so waiting means stepping; 600 frames is
        // the limit.
        for (int i = 0; i < 600 && !answered; ++i)
            frames.step();
        if (!answered)
            return false;
        game->initStage();
        state->getStageInfo()->updateAppearQuroList(0);
        GameManager::getInstance()->replaceSceneAfterClearCache(MainScene::kSceneCode, 0);
        // The new scene, its window and the board's waiting state turn up over several frames. The
        // null checks come first so that the board is not asked for before its window exists.
        for (int i = 0; i < 900; ++i) {
            frames.step();
            MainScene* scene = runningAppScene<MainScene>();
            if (scene != nullptr && scene->getWindow() != nullptr
                && scene->getWindow()->getBoard()->getMatrixState() == QuroMatrix::WaitTap)
                return true;
        }
        return false;
    }

    // Begin and end are sent with the same id and no frame between them. The touch functions take
    // arrays, so the addresses of single values stand for arrays of length one.
    void tap(float x, float y)
    {
        const intptr_t id = 1;
        engine::GLView* view = engine::Director::getInstance()->getOpenGLView();
        view->handleTouchesBegin(1, &id, &x, &y);
        view->handleTouchesEnd(1, &id, &x, &y);
    }

    // Declared first, so the home is created before the app and removed after it.
    testsupport::ScopedHome home;
    testsupport::FrameStepper frames;
    AppDelegate app;
    // Goes from false to true once and never back; the map benchmark reads it to refuse running
    // after the stage was entered.
    bool inStage = false;
};

void measureFrames(benchmark::State& state, AssembledApp& app)
{
    RoleSwap swap;
    double assembledMs = 0;
    double standInMs = 0;
    long frames = 0;
    for (auto _ : state) {
        const double t0 = threadCpuMs();
        app.frames.step();
        const double t1 = threadCpuMs();
        swap.toStandIns();
        app.frames.step();
        swap.back();
        const double t2 = threadCpuMs();
        assembledMs += t1 - t0;
        standInMs += t2 - t1;
        ++frames;
    }
    if (frames > 0 && standInMs > 0) {
        state.counters["ratio"] = assembledMs / standInMs;
        state.counters["cpu_ms"] = assembledMs / static_cast<double>(frames);
        state.counters["budget"] = assembledMs / static_cast<double>(frames) / 16.7;
    }
}

void BM_AssembledMapFrameOverStandIns(benchmark::State& state)
{
    AssembledApp* app = AssembledApp::get();
    // Refuses to run when the boot failed, the stage was already entered or another scene is
    // showing, because the numbers would then not be the map's.
    if (app == nullptr || app->inStage || runningAppScene<MapScene>() == nullptr) {
        state.SkipWithError("the app did not reach the map (no GL or no built content)");
        return;
    }
    measureFrames(state, *app);
}
// The fixed count of 300 passes means 600 director frames, and keeps the library from rerunning
// the function to find a count of its own.
BENCHMARK(BM_AssembledMapFrameOverStandIns)->Iterations(300)->Unit(benchmark::kMillisecond);

void BM_AssembledPlayFrameOverStandIns(benchmark::State& state)
{
    AssembledApp* app = AssembledApp::get();
    if (app == nullptr) {
        state.SkipWithError("the app did not reach the map (no GL or no built content)");
        return;
    }
    // Enters the stage on the first run; a repeated run finds the flag set and measures on the
    // board already showing.
    if (!app->inStage) {
        app->inStage = true;
        if (!app->enterStageOne()) {
            state.SkipWithError("stage 1 did not reach its board");
            return;
        }
    }
    measureFrames(state, *app);
}
BENCHMARK(BM_AssembledPlayFrameOverStandIns)->Iterations(300)->Unit(benchmark::kMillisecond);

} // namespace
