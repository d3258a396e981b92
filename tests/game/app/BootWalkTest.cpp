// The boot walked on the real resources with the real embedded server, no answer hook and the real
// map: from an empty home through splash, title (tapped once its prompt shows), loading and the
// map. One picture per scene goes to $ZQ2_BOOT_WALK_DIR (else boot-walk/ beside the resources
// folder) for a person to look at; each is taken while its scene shows what makes it that scene,
// and the walk fails when a picture does not show it.
#include "anim/CustomSprite.h"
#include "anim/Player.h"
#include "engine/core/CCFileUtilsLinux.h"
#include "game/app/LoadingScene.h"
#include "game/app/MapScene.h"
#include "game/app/SplashScenes.h"
#include "game/map/MapWndNormal.h"
#include "game/ui/BaseWnd.h"
#include "game/ui/CommonDialog.h"
#include "game/ui/LoadingDialog.h"
#include "tests/game/app/AppSceneFixture.h"
#include "tests/game/app/PlayerFinger.h"

#include <filesystem>
#include <set>

namespace {

class BootWalkTest : public apptest::AppSceneTest {
protected:
    void SetUp() override
    {
        AppSceneTest::SetUp();
        // The walk's last picture is the map a player gets, not a stand-in for it.
        ClearTextureCacheScene::setMapSceneMaker(nullptr);
    }
};

// The app's own scene under the running scene, by kind; empty while a transition runs.
std::string sceneKind(engine::Scene* scene)
{
    if (!scene)
        return {};
    for (engine::Node* child : scene->getChildren()) {
        if (dynamic_cast<SplashMovieScene*>(child))
            return "splash_movie";
        if (dynamic_cast<SplashScene*>(child))
            return "splash";
        if (dynamic_cast<TitleMovieScene*>(child))
            return "title_movie";
        if (dynamic_cast<TitleScene*>(child))
            return "title";
        if (dynamic_cast<LoadingScene*>(child))
            return "loading";
        if (dynamic_cast<MapScene*>(child))
            return "map";
    }
    return {};
}

// Share of pixels that differ from the lower-left one: zero for a blank frame.
double drawnShare(const testsupport::Frame& frame)
{
    const testsupport::Rgba background = frame.at(0, 0);
    long differing = 0;
    for (int y = 0; y < frame.height(); y += 2)
        for (int x = 0; x < frame.width(); x += 2)
            if (!(frame.at(x, y) == background))
                ++differing;
    return differing / (double(frame.width() / 2) * (frame.height() / 2));
}

// Pixels of a box around a point (frame coordinates) that differ from the colour at its corner.
long drawnInBox(const testsupport::Frame& frame, int cx, int cy, int halfWidth, int halfHeight)
{
    const testsupport::Rgba background = frame.at(cx - halfWidth, cy - halfHeight);
    long drawn = 0;
    for (int y = cy - halfHeight; y <= cy + halfHeight; ++y)
        for (int x = cx - halfWidth; x <= cx + halfWidth; ++x)
            if (!(frame.at(x, y) == background))
                ++drawn;
    return drawn;
}

// Share of sampled pixels where two frames differ.
double differingShare(const testsupport::Frame& a, const testsupport::Frame& b)
{
    long differing = 0;
    long sampled = 0;
    for (int y = 0; y < a.height(); y += 4)
        for (int x = 0; x < a.width(); x += 4, ++sampled)
            if (!(a.at(x, y) == b.at(x, y)))
                ++differing;
    return sampled ? differing / double(sampled) : 0.0;
}

// The normal map of the running scene once it is built and its first area stands.
MapWndNormal* builtMap(engine::Scene* scene)
{
    MapScene* map = walk::findNode<MapScene>(scene);
    auto* wnd = map ? dynamic_cast<MapWndNormal*>(map->getWnd()) : nullptr;
    return wnd && !wnd->isBuilding() && wnd->getAreaNodes().count(1) ? wnd : nullptr;
}

std::string walkDirectory(const std::string& resources)
{
    if (const char* dir = std::getenv("ZQ2_BOOT_WALK_DIR"); dir && *dir)
        return dir;
    return (std::filesystem::path(resources).parent_path() / "boot-walk").string();
}

TEST_F(BootWalkTest, EmptyHomeWalksTheRealContentToTheMap)
{
    auto* files = dynamic_cast<engine::FileUtilsLinux*>(engine::FileUtils::getInstance());
    ASSERT_NE(files, nullptr);
    std::string resources = files->getResourceDirectory();
    while (resources.size() > 1 && resources.back() == '/')
        resources.pop_back();
    if (!std::filesystem::exists(resources + "/ui/ui_title.abp"))
        GTEST_SKIP() << "no built content in " << resources;
    const std::string out = walkDirectory(resources);
    std::filesystem::create_directories(out);

    // A scene's picture is its frame once it has settled (a second in), or its last one if it
    // leaves sooner; the title's is the one where the prompt first shows on the opened window; the
    // loading scene's is taken once its overlay has turned a while, and the map's once the map is
    // built and has stood a second.
    constexpr int kSettleFrames = 60;
    constexpr int kOverlayFrames = 20;
    std::map<std::string, testsupport::Frame> pictures;
    std::vector<std::string> order;
    std::string current;
    int framesInScene = 0;
    int overlayFrames = 0;
    engine::Vec2 prompt(-1, -1);
    MapScene* map = nullptr;

    app.applicationDidFinishLaunching();
    for (int i = 0; i < 6000 && map == nullptr; ++i) {
        frames.step();
        engine::Scene* running = director->getRunningScene();
        const std::string kind = sceneKind(running);
        if (kind.empty())
            continue;
        if (kind != current) {
            current = kind;
            framesInScene = 0;
            if (std::find(order.begin(), order.end(), kind) == order.end())
                order.push_back(kind);
        }
        ++framesInScene;
        TitleWnd* title = apptest::findTitleWindow(running);
        // The title's picture once its window has opened and the prompt shows.
        if (title && title->getState() == TitleWnd::STATE_READY && title->isActive()) {
            pictures[kind] = frame();
            if (title->getPlayer())
                if (engine::Node* part = title->getPlayer()->getPart("tapstart"))
                    prompt = part->convertToWorldSpace(engine::Vec2::ZERO);
            ++titleVisits;
            tapCentre();
            continue;
        }
        if (kind == "loading") {
            if (walk::findNode<LoadingDialog>(running) && ++overlayFrames == kOverlayFrames)
                pictures[kind] = frame();
            continue;
        }
        if (kind == "map") {
            if (builtMap(running)) {
                map = walk::findNode<MapScene>(running);
                frames.steps(kSettleFrames);
                pictures[kind] = frame();
            }
            continue;
        }
        if (kind != "title" && framesInScene <= kSettleFrames)
            pictures[kind] = frame();
    }

    int index = 0;
    for (const std::string& kind : order) {
        auto found = pictures.find(kind);
        if (found == pictures.end())
            continue;
        char name[64];
        std::snprintf(name, sizeof name, "%02d_%s.png", ++index, kind.c_str());
        EXPECT_TRUE(found->second.writePng(out + "/" + name)) << out << "/" << name;
    }

    std::string walked;
    for (const std::string& kind : order)
        walked += kind + " ";
    SCOPED_TRACE("scenes walked: " + walked + "(pictures in " + out + ")");
    ASSERT_NE(map, nullptr) << "the map was not built";
    EXPECT_EQ(map->getCreateCode(), LoadingScene::CODE_NEW_PLAYER);
    EXPECT_EQ(titleVisits, 1);
    for (const char* kind : { "title", "loading", "map" }) {
        EXPECT_NE(std::find(order.begin(), order.end(), kind), order.end()) << kind;
        EXPECT_TRUE(pictures.count(kind)) << "no picture of the " << kind << " scene";
    }
    if (HasFailure())
        return;

    // The loading scene is its overlay: the ring of dots turns in the middle of the screen.
    EXPECT_GT(drawnInBox(pictures["loading"], W / 2, H / 2, 80, 80), 200)
        << "the loading picture shows no overlay in the middle";
    // The map fills the screen with its own picture, not the last scene's or a blank one.
    EXPECT_GT(drawnShare(pictures["map"]), 0.3) << "the map picture is mostly one colour";
    EXPECT_GT(differingShare(pictures["map"], pictures["loading"]), 0.3) << "the map picture is the loading one";
    EXPECT_GT(differingShare(pictures["map"], pictures["title"]), 0.3) << "the map picture is the title one";

    // The splash is its movie when the movie files are there, else the still logo.
    ASSERT_FALSE(order.empty());
    const std::string splash = order.front();
    ASSERT_TRUE(splash == "splash_movie" || splash == "splash") << splash;
    EXPECT_GT(drawnShare(pictures[splash]), 0.01) << "the splash frame is blank";
    EXPECT_GT(drawnShare(pictures["title"]), 0.01) << "the title frame is blank";
    // The prompt: a box around the prompt part whose corners lie on the background.
    ASSERT_GE(prompt.x, 0.0f) << "the title project has no prompt part";
    const int px = int(prompt.x);
    const int py = int(prompt.y);
    EXPECT_GT(drawnInBox(pictures["title"], px, py, 150, 30), 1000)
        << "nothing drawn at the title's prompt (" << px << ", " << py << ")";
}

// The system message box of the real content with three and with four lines of message: the
// small and the larger box, each line on its text part; one picture each beside the walk's.
TEST_F(BootWalkTest, SystemDialogWithThreeAndFourLines)
{
    auto* files = dynamic_cast<engine::FileUtilsLinux*>(engine::FileUtils::getInstance());
    ASSERT_NE(files, nullptr);
    std::string resources = files->getResourceDirectory();
    while (resources.size() > 1 && resources.back() == '/')
        resources.pop_back();
    if (!std::filesystem::exists(resources + "/ui/ui_menu_main.abp"))
        GTEST_SKIP() << "no built content in " << resources;
    const std::string out = walkDirectory(resources);
    std::filesystem::create_directories(out);
    GameManager::getInstance();

    struct Case {
        int lines;
        const char* animation;
        const char* holder;
    };
    for (const Case& c : { Case { 3, "dlg_system_xs_1", "dlg_system_dlg_system_xs_1" },
             Case { 4, "dlg_system_s_1", "dlg_system_dlg_system_s_1" } }) {
        SCOPED_TRACE(c.lines);
        engine::Scene* scene = engine::Scene::create();
        BaseWnd* window = BaseWnd::create();
        // Windows stand at the centre of the screen, as the title's does.
        window->setPosition(W / 2.0f, H / 2.0f);
        scene->addChild(window);
        window->setActive(true);
        if (director->getRunningScene())
            director->replaceScene(scene);
        else
            director->runWithScene(scene);
        frames.step();
        std::string message;
        const char* texts[] = { "The first line of the message", "and its second line,", "a third one here",
            "and the fourth at last." };
        for (int i = 0; i < c.lines; ++i)
            message += std::string(i ? "\n" : "") + texts[i];
        CommonDialog* dialog = CommonDialog::createWithText(message, "Message title", 0);
        ASSERT_NE(dialog, nullptr);
        window->openDialog(dialog, nullptr, 10, nullptr);
        for (int i = 0; i < 120 && !dialog->isActive(); ++i)
            frames.step();
        ASSERT_TRUE(dialog->isActive()) << "the box opened on the director's loop";
        frames.steps(5);
        EXPECT_EQ(dialog->lines.size(), static_cast<size_t>(c.lines));
        ASSERT_NE(dialog->player, nullptr);
        EXPECT_EQ(dialog->player->getPlayAnimeName(), c.animation);
        anim::Player* holder = dialog->player->getPartPlayer(c.holder);
        ASSERT_NE(holder, nullptr);
        for (int i = 0; i < c.lines; ++i) {
            anim::CustomSprite* part = holder->getPart("systemfont_" + std::to_string(7 + i));
            ASSERT_NE(part, nullptr);
            EXPECT_FALSE(part->getChildren().empty()) << "line " << i + 1 << " has no text";
        }
        // The close button stands below the last line, not over it.
        anim::CustomSprite* lastPart = holder->getPart("systemfont_" + std::to_string(6 + c.lines));
        anim::CustomSprite* close = dialog->player->getPart("button_common_close");
        ASSERT_TRUE(lastPart && !lastPart->getChildren().empty() && close && close->getChildPlayer());
        engine::Node* lastLine = lastPart->getChildren().front();
        engine::Node* hit = close->getChildPlayer()->getPart("_hit_area");
        ASSERT_NE(hit, nullptr);
        const float lineBottom = lastLine->convertToWorldSpace(engine::Vec2::ZERO).y;
        const float buttonTop = hit->convertToWorldSpace(engine::Vec2(0, hit->getContentSize().height)).y;
        EXPECT_LE(buttonTop, lineBottom + 2) << "the close button covers the last line";
        // A line as wide as the message is wrapped to (540) stands inside the frame's rim (a
        // sixteenth of the frame's width) with room on each side.
        anim::CustomSprite* firstPart = holder->getPart("systemfont_7");
        engine::Node* body = dialog->player->getPart("body");
        ASSERT_TRUE(firstPart && body);
        const float lineLeft = firstPart->convertToWorldSpace(engine::Vec2(-270, 0)).x;
        const float lineRight = firstPart->convertToWorldSpace(engine::Vec2(270, 0)).x;
        const float bodyLeft = body->convertToWorldSpace(engine::Vec2::ZERO).x;
        const float bodyRight = body->convertToWorldSpace(engine::Vec2(body->getContentSize().width, 0)).x;
        const float rim = (bodyRight - bodyLeft) / 16;
        EXPECT_GE(lineLeft - (bodyLeft + rim), 24) << "a full line touches the frame's left rim";
        EXPECT_GE((bodyRight - rim) - lineRight, 24) << "a full line touches the frame's right rim";
        const testsupport::Frame shown = frame();
        char name[64];
        std::snprintf(name, sizeof name, "system_dialog_%d_lines.png", c.lines);
        EXPECT_TRUE(shown.writePng(out + "/" + name)) << out << "/" << name;
        EXPECT_GT(drawnShare(shown), 0.05) << "the box is not drawn";
        // The box stands in the middle of the screen, over the window's empty background.
        EXPECT_FALSE(shown.at(W / 2, H / 2) == shown.at(2, 2)) << "nothing drawn at the centre";
    }
}

} // namespace
