// The resource download scene against a local HTTP server on 127.0.0.1: the queue by language
// and installed list, sizes from the list or a header-only request, progress, unpacking, the
// installed list, the way back into the game, and the error roads to the title. Also the window's
// status dots, percentage and walker rotation.
#include "game/app/DownloadScene.h"

#include "anim/CustomSprite.h"
#include "anim/Player.h"
#include "anim/ResourceManager.h"
#include "engine/core/CCAsyncTaskPool.h"
#include "game/api/GameInfo.h"
#include "game/app/LoadingScene.h"
#include "game/app/LocalizedManager.h"
#include "game/app/ResourceArchive.h"
#include "game/ui/CommonDialog.h"
#include "game/ui/GaugeSprite.h"
#include "tests/anim/AnimTestSupport.h"
#include "tests/game/app/AppSceneFixture.h"
#include "tests/support/LocalHttpServer.h"

#include <minizip/zip.h>

#include <chrono>
#include <thread>

namespace {

namespace fs = std::filesystem;
using apptest::findTitleWindow;

// Builds a zip from name and content pairs and returns it in the form the server hands out.
// Running descramble over a plain zip produces that form, which relies on the step undoing itself
// when it is applied again.
std::string makeArchive(const std::vector<std::pair<std::string, std::string>>& entries)
{
    // The directory lasts only as long as this function, so the archive is read back into memory
    // before returning.
    testsupport::TempDir dir;
    const std::string path = (dir.path() / "a.zip").string();
    zipFile zf = zipOpen64(path.c_str(), APPEND_STATUS_CREATE);
    for (const auto& [name, data] : entries) {
        zip_fileinfo info {};
        zipOpenNewFileInZip64(
            zf, name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED, Z_DEFAULT_COMPRESSION, 0);
        zipWriteInFileInZip(zf, data.data(), static_cast<unsigned>(data.size()));
        zipCloseFileInZip(zf);
    }
    // Closing writes the zip's central directory. Reading the file before this would give an
    // archive that cannot be opened.
    zipClose(zf, nullptr);
    std::string bytes = testsupport::readFile(path);
    ResourceArchive::descramble(bytes);
    return bytes;
}

// Returns the first direct child of the wanted type, or null. Deeper nodes are not searched, and a
// null scene is accepted, so the running scene can be passed in unchecked.
template <class T> T* layerOf(engine::Scene* scene)
{
    if (!scene)
        return nullptr;
    for (engine::Node* child : scene->getChildren())
        if (auto* layer = dynamic_cast<T*>(child))
            return layer;
    return nullptr;
}

class DownloadSceneTest : public apptest::AppSceneTest {
protected:
    void TearDown() override
    {
        // The pool is a singleton that would outlive the test, so it goes before the base class
        // takes down the rest.
        engine::AsyncTaskPool::destroyInstance();
        // The address is static as well. Left in place, it would point the next test at a server
        // that no longer exists.
        GameInfo::setResourceUrl("");
        apptest::AppSceneTest::TearDown();
    }

    // Runs the scene until it leaves for the loading scene or the title, answering each message
    // box on the window with its first button (OK, or close) once it takes a tap.
    std::string run()
    {
        director->runWithScene(DownloadScene::createScene());
        // The bound turns a scene that never leaves into the result "stuck". With the pause below,
        // that takes at least 4 seconds.
        for (int i = 0; i < 2000; ++i) {
            frames.step();
            engine::Scene* running = director->getRunningScene();
            if (auto* scene = layerOf<DownloadScene>(running); scene && scene->getWindow())
                for (engine::Node* child : scene->getWindow()->getChildren())
                    if (auto* box = dynamic_cast<CommonDialog*>(child); box && box->isActive()) {
                        // The name is noted before the box is closed. The list is not cleared
                        // between runs, so it covers all the runs of one test.
                        answered.push_back(box->getName());
                        box->close(RESULT_OK);
                    }
            if (findTitleWindow(running))
                return "title";
            if (layerOf<LoadingScene>(running))
                return "loading";
            // The server and the transfers work in real time, while a step only moves the engine's
            // clock. The pause lets them get on.
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return "stuck";
    }

    // Adds to the game info of the current GameManager, so it has to come after any
    // destroyInstance, which would throw the entries away.
    void list(const std::vector<std::string>& lines)
    {
        GameManager::getInstance()->getGameInfo()->addResourceMastFromList(lines);
    }

    // The names of the message boxes answered, in order.
    std::vector<std::string> answered;
};

TEST_F(DownloadSceneTest, DownloadsUnpacksAndRecordsWhatIsMissing)
{
    // "ui/" is a folder entry: its name ends in a slash and it has no content. Unpacking has to
    // cope with it as well as with files.
    const std::string a = makeArchive({ { "ui/", "" }, { "ui/a.txt", "alpha" } });
    const std::string b = makeArchive({ { "sound/b.txt", "beta" } });
    // The handler holds both archives by reference, so they are declared before the server and
    // outlive it. Any other path gets 404.
    testsupport::LocalHttpServer server([&](const testsupport::HttpRequestSeen& request) {
        testsupport::HttpReply reply;
        if (request.target == "/r/a.zq2")
            reply.body = a;
        else if (request.target == "/r/b.zq2")
            reply.body = b;
        else
            reply.status = 404;
        return reply;
    });
    GameManager* manager = GameManager::getInstance();
    // Set before the scene builds its queue. English takes the lines whose second column is 0 or 2
    // and passes over the one with 1.
    LocalizedManager::getInstance()->setLanguage(LocalizedManager::kEnglish);
    GameInfo::setResourceUrl(server.url(""));
    // a: all languages, sized by a header-only request; b: English, size in the list; jp: another
    // language; old: installed already.
    list({ "1,0,1,r/a.zq2,0,1", "2,2,1,r/b.zq2," + std::to_string(b.size()) + ",1", "3,1,1,r/jp.zq2,10,1",
        "0,0,1,r/old.zq2,5,1" });
    ResourceMast old;
    // The same six values, in the same order, as the last line of the list. That makes the scene
    // treat this archive as present.
    old.setData(0, 0, 1, "r/old.zq2", 5, 1);
    ASSERT_TRUE(manager->addResourceVersion(old));

    EXPECT_EQ(run(), "loading");
    EXPECT_EQ(answered, std::vector<std::string> { "DownloadConfirmDialog" }) << "the player confirms the download";
    const std::string folder = GameInfo::getResourceDirectory();
    EXPECT_EQ(testsupport::readFile(folder + "ui/a.txt"), "alpha");
    EXPECT_EQ(testsupport::readFile(folder + "sound/b.txt"), "beta");
    std::vector<std::unique_ptr<ResourceMast>> installed;
    manager->loadResourceVersionList(installed);
    std::vector<std::string> paths;
    for (const auto& record : installed)
        paths.push_back(record->filePath);
    // New records are added behind the existing one, in the order of the queue.
    EXPECT_EQ(paths, (std::vector<std::string> { "r/old.zq2", "r/a.zq2", "r/b.zq2" }));
    // Only a.zq2 is listed with size 0 and needs a HEAD request. The listed size of b.zq2 saves
    // one, so the total is 1.
    int heads = 0;
    for (const auto& request : server.requests()) {
        heads += request.method == "HEAD";
        EXPECT_NE(request.target, "/r/jp.zq2");
        EXPECT_NE(request.target, "/r/old.zq2");
    }
    EXPECT_EQ(heads, 1);
}

TEST_F(DownloadSceneTest, ErrorsLeadToTheTitle)
{
    // columns: archive reply status, archive body, what stays recorded
    struct Case {
        const char* name;
        int status;
        std::string body;
    };
    const Case cases[] = {
        { "not found", 404, "" },
        { "not an archive", 200, "garbage bytes" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new manager for each case, since the resource list of the previous one would otherwise
        // still be queued.
        GameManager::destroyInstance();
        testsupport::LocalHttpServer server([&](const testsupport::HttpRequestSeen&) {
            testsupport::HttpReply reply;
            reply.status = c.status;
            reply.body = c.body;
            return reply;
        });
        GameInfo::setResourceUrl(server.url(""));
        // The size of 100 is given, so no header-only request is made and the bad reply meets the
        // download itself.
        list({ "1,0,1,r/a.zq2,100,1" });
        EXPECT_EQ(run(), "title");
        std::vector<std::unique_ptr<ResourceMast>> installed;
        GameManager::getInstance()->loadResourceVersionList(installed);
        // An archive that failed must not be recorded, or it would pass for installed.
        EXPECT_TRUE(installed.empty());
    }
    // Nothing to download: the size check totals 0 and the error (code 7) leads to the title.
    GameManager::destroyInstance();
    // No list is added after the manager is replaced, so the queue is empty.
    EXPECT_EQ(run(), "title");
    // No resource address at all: never fetched, the title again.
    GameManager::destroyInstance();
    list({ "1,0,1,r/a.zq2,100,1" });
    EXPECT_EQ(run(), "title");
}

TEST(DownloadSizes, MegabytesAndContentLength)
{
    // columns: total bytes, MiB shown
    const std::pair<int64_t, int64_t> sizes[] = { { 1, 1 }, { 1048575, 1 }, { 3 * 1048576 + 1, 3 }, { 10485760, 10 } };
    // Rounds down but never below 1: 1048575 bytes is just short of one MiB and shows 1, while 3
    // MiB and one byte shows 3, not 4.
    for (const auto& [bytes, mib] : sizes)
        EXPECT_EQ(DownloadScene::confirmMegabytes(bytes), mib) << bytes;
    // columns: header block, length
    const std::pair<const char*, int64_t> headers[] = {
        { "HTTP/1.1 200 OK\r\nContent-Length: 1234\r\n\r\n", 1234 },
        { "HTTP/1.1 200 OK\r\ncontent-length:   77 \r\n", 77 },
        { "HTTP/1.1 200 OK\r\nContent-Type: x\r\n", 0 },
        { "Content-Length: lots\r\n", 0 },
    };
    // The header name matches in any case and blanks before the number are skipped. No header, or
    // a value that is not a number, gives 0, which the resource list also uses for a size not yet
    // known.
    for (const auto& [text, length] : headers)
        EXPECT_EQ(DownloadScene::contentLengthOf(text), length) << text;
}

TEST_F(DownloadSceneTest, WindowDotsPercentAndWalkers)
{
    // An empty scene is enough, as the window is tested without the download scene and its
    // requests.
    start(engine::Scene::create());
    DownloadWnd* wnd = DownloadWnd::create();
    ASSERT_NE(wnd, nullptr);
    director->getRunningScene()->addChild(wnd);
    wnd->setStatusText("Checking");
    // A step of no length lets the window start before time is counted. The following second then
    // adds exactly one dot.
    frames.step(0);
    frames.step(1.0f);
    EXPECT_EQ(wnd->getStatusLine(), "Checking.");
    // Four seconds in all bring the line back to no dots.
    frames.steps(3, 1.0f);
    EXPECT_EQ(wnd->getStatusLine(), "Checking");

    wnd->setProgress(true, 0.5f);
    EXPECT_EQ(wnd->getPercentLine(), "50.0%");
    // With false only the gauge moves, to 0.25, and the text keeps the last percentage it was
    // given.
    wnd->setProgress(false, 0.25f);
    EXPECT_EQ(wnd->getPercentLine(), "50.0%") << "the label stays without the percentage";
    EXPECT_FLOAT_EQ(wnd->getGaugeRate(), 0.25f);
    wnd->setProgress(true, 1.5f);
    // The text shows the rate as given, 1.5 as 150.0%, but the gauge stops at 1.
    EXPECT_EQ(wnd->getPercentLine(), "150.0%");
    EXPECT_FLOAT_EQ(wnd->getGaugeRate(), 1.0f);

    // Fewer characters than walkers: the rotation wraps and never reads past the list.
    wnd->chooseCharacters({ 5, 6, 7 });
    // Forty full periods over three characters take the rotation around the list many times.
    for (int i = 0; i < 40; ++i)
        frames.step(DownloadWnd::kRotationPeriod);
    // The characters given are 5, 6 and 7, so a slot left without one would show up as a number
    // below 1.
    for (int s = 0; s < DownloadWnd::kWalkers; ++s)
        EXPECT_GE(wnd->characterInSlot(s), 1);
}

} // namespace

namespace {

// The window's parts of the title project: gauge cells, three character cells (of 1..256) and the
// walking and tap animations.
std::string downloadWindowProject()
{
    // The part and cell names are the ones the window looks up, so they must match it exactly.
    // ch_0300_r is there to be left out, being above 256. The tap animation has 4 frames, which
    // lets the reaction end well within the 30 steps the test allows it.
    return R"({"cellMaps": [
      {"name": "gauge", "image": "gauge.png", "wrap": 0, "filter": 0,
       "shape": {"width": 16, "height": 16, "color": [0, 200, 0, 255]},
       "cells": [{"name": "ui_title_loading_guage", "x": 0, "y": 0, "w": 16, "h": 8},
                 {"name": "ui_title_loading_guage_mask", "x": 0, "y": 8, "w": 16, "h": 8}]},
      {"name": "chars", "image": "chars.png", "wrap": 0, "filter": 0,
       "shape": {"width": 16, "height": 16, "color": [200, 0, 0, 255]},
       "cells": [{"name": "ch_0003_r", "x": 0, "y": 0, "w": 8, "h": 8}, {"name": "ch_0010_r", "x": 8, "y": 0, "w": 8, "h": 8},
                 {"name": "ch_0200_r", "x": 0, "y": 8, "w": 8, "h": 8}, {"name": "ch_0300_r", "x": 8, "y": 8, "w": 8, "h": 8}]}],
     "packs": [
      {"name": "anm_update", "parts": [{"name": "root"}, {"name": "ui_systemfont_1"}, {"name": "ui_systemfont_2"},
         {"name": "ui_title_loading_guage"}],
       "animations": [{"name": "anm_update", "frames": 10, "labels": [["open", 0], ["opened", 2], ["close", 3], ["closed", 5]],
         "initial": {"ui_title_loading_guage": {"cell": "gauge/ui_title_loading_guage"}}}]},
      {"name": "ch_anm_update", "parts": [{"name": "root"}, {"name": "ch_0001_r"}],
       "animations": [{"name": "ch_dummy_wait", "frames": 30, "initial": {"ch_0001_r": {"cell": "chars/ch_0003_r"}}},
                      {"name": "ch_dummy_tap", "frames": 4, "initial": {"ch_0001_r": {"cell": "chars/ch_0003_r"}}}]}]})";
}

TEST_F(DownloadSceneTest, WalkersPlayTheirCharactersAndReactToATap)
{
    // The project is loaded before the window is created, because the window takes its animations
    // and character cells from the loaded data.
    const std::string path = animtest::writeProject(home.dir().path(), "ui_title", downloadWindowProject());
    ASSERT_EQ(anim::ResourceManager::getInstance()->addData(path), "ui_title");
    start(engine::Scene::create());
    DownloadWnd* wnd = DownloadWnd::create();
    ASSERT_NE(wnd, nullptr);
    wnd->setPosition(W / 2.0f, H / 2.0f);
    director->getRunningScene()->addChild(wnd);
    frames.steps(10);

    std::vector<int> ids = wnd->getCharacterIds();
    // Sorted because the test makes no claim about the order in which the window picks its
    // characters.
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(ids, (std::vector<int> { 3, 10, 200 })) << "only the characters with a cell, up to 256";
    ASSERT_EQ(wnd->getWalkers().size(), static_cast<size_t>(DownloadWnd::kWalkers));
    // There are more walkers than the three characters, yet each one must have its own player
    // under the walk tag.
    for (engine::Node* walker : wnd->getWalkers()) {
        auto* walk = dynamic_cast<anim::Player*>(walker->getChildByTag(DownloadWnd::kWalkTag));
        ASSERT_NE(walk, nullptr) << walker->getName();
        EXPECT_EQ(walk->getPlayAnimeKey(), "ch_anm_update/ch_dummy_wait");
        // The test never updates a player itself, so a frame above 0 after ten steps can only come
        // from the running scene.
        EXPECT_GT(walk->getFrameNo(), 0) << "the walkers walk on the director's loop";
    }

    // The labels hang on their parts and the gauge on its part.
    ASSERT_NE(wnd->player, nullptr);
    EXPECT_FALSE(wnd->player->getPart("ui_systemfont_1")->getChildren().empty());
    ASSERT_NE(wnd->getGauge(), nullptr);
    EXPECT_EQ(wnd->getGauge()->getParent(), static_cast<engine::Node*>(wnd->player->getPart("ui_title_loading_guage")));
    // columns: rate given, gauge shown
    for (const auto& [rate, shown] :
        { std::pair { 0.5f, 0.5f }, std::pair { 1.5f, 1.0f }, std::pair { -1.0f, 0.0f } }) {
        wnd->setProgress(true, rate);
        // Read without a step in between: the target is limited to 0..1 within setProgress,
        // whatever the gauge shows at that moment.
        EXPECT_FLOAT_EQ(wnd->getGauge()->getTargetRate(), shown) << rate;
    }

    engine::Node* walker = wnd->getWalkers().front();
    auto* walk = dynamic_cast<anim::Player*>(walker->getChildByTag(DownloadWnd::kWalkTag));
    // The walker's own origin in world coordinates counts as a hit. Adding 400 both ways lands
    // clear of it.
    const engine::Vec2 centre = walker->convertToWorldSpace(engine::Vec2::ZERO);
    // The return value reads the other way round from a hit test: true for a miss, false for a
    // hit.
    EXPECT_TRUE(wnd->tapWalker(walker, centre + engine::Vec2(400, 400))) << "a miss claims the touch for its moves";
    EXPECT_TRUE(walk->isVisible());
    EXPECT_FALSE(wnd->tapWalker(walker, centre)) << "a hit does not claim the touch";
    EXPECT_FALSE(walk->isVisible());
    // The reaction is a second child beside the hidden walk, which is kept and not replaced.
    EXPECT_EQ(walker->getChildrenCount(), 2);
    EXPECT_FALSE(wnd->tapWalker(walker, centre)) << "nothing while the reaction runs";
    // Still 2: a tap during the reaction must not stack another one on top.
    EXPECT_EQ(walker->getChildrenCount(), 2);
    // Ends as soon as the walk shows again. The limit keeps a reaction that never finishes from
    // hanging the test, and the check below then fails.
    for (int i = 0; i < 30 && !walk->isVisible(); ++i)
        frames.step();
    frames.steps(2);
    EXPECT_TRUE(walk->isVisible()) << "the walk goes on after the reaction";
    // Back to the walk alone. The two steps above leave time for the reaction's node to be
    // removed.
    EXPECT_EQ(walker->getChildrenCount(), 1);
}

} // namespace
