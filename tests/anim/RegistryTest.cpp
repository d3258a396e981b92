// The project registry: data keys, synchronous and asynchronous loads, removal and textures.
#include <chrono>
#include <thread>

#include "anim/Player.h"
#include "anim/ResourceSet.h"
#include "engine/core/CCLog.h"
#include "engine/core/CCScheduler.h"
#include "engine/renderer/CCGLStateCache.h"
#include "engine/renderer/CCTexture2D.h"
#include "engine/renderer/CCTextureCache.h"
#include "tests/anim/AnimTestSupport.h"

namespace {

using animtest::AnimTest;

// A project of one cell map with a generated image of a colour.
std::string simpleProject(
    const std::string& image, int r, int g, int b, int wrap = 0, int filter = 1, const std::string& extra = "")
{
    // The extra text lands right after the opening brace, so it must be whole JSON members and end
    // with its own comma. The animation "p/x" has five frames, and the project has a single 4 by 4
    // cell.
    return R"({)" + extra + R"("cellMaps": [{"name": "m", "image": ")" + image + R"(", "wrap": )" + std::to_string(wrap)
        + R"(, "filter": )" + std::to_string(filter) + R"(, "shape": {"width": 4, "height": 4, "color": [)"
        + std::to_string(r) + "," + std::to_string(g) + "," + std::to_string(b) + R"(, 255]},
      "cells": [{"name": "c", "w": 4, "h": 4}]}],
    "packs": [{"name": "p", "parts": [{"name": "root"}, {"name": "a"}],
      "animations": [{"name": "x", "frames": 5, "initial": {"a": {"cell": "m/c"}}}]}]})";
}

TEST(AnimDataKey, IsTheFileNameWithoutFolderAndExtension)
{
    // Only a dot after the last separator starts an extension, so "dir.v/file" keeps "file", and
    // only the last dot counts, so "x.y.abp" gives "x.y". A backslash separates folders only where
    // the path has no forward slash: "a/b\c.abp" keeps the backslash in its key.
    const std::pair<const char*, const char*> cases[] = {
        { "ui/ui_menu_giftlist.abp", "ui_menu_giftlist" },
        { "a\\b\\c.abp", "c" },
        { "ui/x.y.abp", "x.y" },
        { "plain", "plain" },
        { "dir.v/file", "file" },
        { "a/b\\c.abp", "b\\c" },
    };
    for (const auto& [path, key] : cases)
        EXPECT_EQ(anim::ResourceManager::getDataKeyOfPath(path), key) << path;
}

class RegistryTest : public AnimTest {
protected:
    // Runs the scheduler until the registry has no pending request (bounded).
    void drainAsync()
    {
        // Finished loads are delivered by the scheduler, so it has to be stepped here, and the
        // short sleep gives the loader thread time to work. With 500 rounds of at least 2 ms, a
        // stuck load fails after a second or more instead of hanging.
        for (int i = 0; i < 500 && registry()->getPendingAsyncCount() > 0; ++i) {
            director->getScheduler()->update(1.0f / 60);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        // A failed assertion leaves only this helper; the calling test carries on with its next
        // line.
        ASSERT_EQ(registry()->getPendingAsyncCount(), 0);
    }
    bool stepScheduled()
    {
        // Asks for the exact pair of selector and target, so other work on the scheduler does not
        // count.
        return director->getScheduler()->isScheduled(
            CC_SCHEDULE_SELECTOR(anim::ResourceManager::addDataAsyncCallBack), registry());
    }
    static GLint texParameter(engine::Texture2D* t, GLenum which)
    {
        // OpenGL reads the parameter from whichever texture is bound, so the bind must come first.
        // Binding through the engine keeps its record of the bound texture in step with OpenGL.
        engine::GL::bindTexture2D(t->getName());
        GLint value = 0;
        glGetTexParameteriv(GL_TEXTURE_2D, which, &value);
        return value;
    }
};

TEST_F(RegistryTest, AddDataRegistersOnceUnderItsKey)
{
    const std::string path = project("ui_menu_giftlist", simpleProject("g.png", 255, 0, 0));
    EXPECT_EQ(registry()->addData(path), "ui_menu_giftlist");
    EXPECT_TRUE(registry()->isDataKeyExists("ui_menu_giftlist"));
    anim::ResourceSet* set = registry()->getData("ui_menu_giftlist");
    // An empty string is the answer for "nothing was registered"; the set that is already there
    // stays in place, as the pointer check shows.
    EXPECT_EQ(registry()->addData(path), "") << "already registered";
    EXPECT_EQ(registry()->getData("ui_menu_giftlist"), set);

    // The key ignores the folder, so two files of one name in different folders compete for the
    // same key and the first one keeps it.
    std::filesystem::create_directories(folder / "other");
    const std::string again
        = animtest::writeProject(folder / "other", "ui_menu_giftlist", simpleProject("h.png", 0, 255, 0));
    EXPECT_EQ(registry()->addData(again), "") << "a file of the same name elsewhere";
    EXPECT_EQ(registry()->getDataKeys(), std::vector<std::string> { "ui_menu_giftlist" });
    EXPECT_EQ(registry()->getMaxFrame("ui_menu_giftlist", "p/x"), 5);
    // An unknown animation and an unknown key both give 0 frames, so a caller cannot tell them
    // apart by this value.
    EXPECT_EQ(registry()->getMaxFrame("ui_menu_giftlist", "p/none"), 0);
    EXPECT_EQ(registry()->getMaxFrame("none", "p/x"), 0);

    EXPECT_EQ(set->getReference(-1), nullptr);
    // Valid cell indexes run from 0 to the cell count minus one; both neighbours of that range
    // give null.
    EXPECT_EQ(set->getReference(set->getCellCount()), nullptr);
    ASSERT_NE(set->getReference(0), nullptr);
    EXPECT_NE(set->getReference(0)->texture, nullptr);

    // The result is the number of projects removed, so a repeated removal is harmless and gives 0.
    EXPECT_EQ(registry()->removeData("ui_menu_giftlist"), 1);
    EXPECT_EQ(registry()->removeData("ui_menu_giftlist"), 0);
    EXPECT_TRUE(registry()->getTextures("ui_menu_giftlist").empty());
}

TEST_F(RegistryTest, CellMapModesSetTheTextureParameters)
{
    struct Case {
        int wrap, filter;
        GLint glWrap, glFilter;
    };
    const Case cases[] = { { 0, 1, GL_CLAMP_TO_EDGE, GL_LINEAR }, { 1, 0, GL_REPEAT, GL_NEAREST },
        { 2, 1, GL_MIRRORED_REPEAT, GL_LINEAR },
        { 7, 9, GL_CLAMP_TO_EDGE, GL_LINEAR } }; // unknown values: clamp and linear
    int n = 0;
    for (const Case& c : cases) {
        // A name for each case gives it its own key, file and image, so no case reads parameters
        // that an earlier one set.
        const std::string name = "modes" + std::to_string(n++);
        const std::string path = project(name, simpleProject(name + ".png", 1, 2, 3, 0, 1));
        // The writer refuses unknown modes, so patch the record in the written file.
        std::string bytes = testsupport::readFile(path);
        // The view reads straight from the string's memory. The patches below overwrite single
        // bytes and never resize the string, so that memory stays where it is.
        const anim::abp::ProjectView pv(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
        // The cell's link to its map is a byte offset from the start of the file, so it can index
        // the string directly. The wrap mode is at offset 10 of the map record and the filter at
        // 12.
        const std::size_t map = static_cast<std::size_t>(pv.cell(0).cellMap);
        bytes[map + 10] = static_cast<char>(c.wrap);
        bytes[map + 12] = static_cast<char>(c.filter);
        testsupport::writeFile(path, bytes);
        ASSERT_EQ(registry()->addData(path), name);
        engine::Texture2D* t = registry()->getTextures(name).at(0);
        EXPECT_EQ(texParameter(t, GL_TEXTURE_WRAP_S), c.glWrap) << name;
        EXPECT_EQ(texParameter(t, GL_TEXTURE_WRAP_T), c.glWrap) << name;
        EXPECT_EQ(texParameter(t, GL_TEXTURE_MIN_FILTER), c.glFilter) << name;
        EXPECT_EQ(texParameter(t, GL_TEXTURE_MAG_FILTER), c.glFilter) << name;
    }
}

TEST_F(RegistryTest, ARefusedOrMissingProjectIsNotRegistered)
{
    const std::string path = project("broken", simpleProject("b.png", 1, 2, 3));
    std::string bytes = testsupport::readFile(path);
    bytes.resize(bytes.size() - 3); // the last string loses its NUL
    testsupport::writeFile(path, bytes);
    EXPECT_EQ(registry()->addData(path), "");
    EXPECT_FALSE(registry()->isDataKeyExists("broken"));
    EXPECT_EQ(registry()->addData((folder / "absent.abp").string()), "");

    std::vector<std::string> calls;
    // The request is accepted because the file exists and its key is free. The refusal comes
    // later, and the callback then gets the key all the same, so a caller has to ask the registry
    // whether the load worked.
    EXPECT_TRUE(registry()->addDataAsync(path, [&](std::string key) { calls.push_back(key); }));
    drainAsync();
    EXPECT_EQ(calls, std::vector<std::string> { "broken" }) << "the caller still hears back";
    EXPECT_FALSE(registry()->isDataKeyExists("broken"));
}

TEST_F(RegistryTest, APlayerAskingForAFileNeverLoadedSaysSoOnceNamingIt)
{
    struct Lines : engine::LogListener {
        // The listener points at a local object, so it is installed and removed with that object's
        // lifetime; a failed assertion that leaves the test early still unhooks it.
        Lines() { engine::setLogListener(this); }
        ~Lines() override { engine::setLogListener(nullptr); }
        void onLogLine(const char* line) override { seen.emplace_back(line); }
        std::vector<std::string> seen;
    } lines;
    // Every piece of a board asks for the same file: one line in all.
    for (int i = 0; i < 3; ++i) {
        anim::Player* player = anim::Player::create();
        ASSERT_NE(player, nullptr);
        EXPECT_FALSE(player->setData("never_loaded_here"));
    }
    // All three attempts are refused, yet only one line is logged. The assertion also guards the
    // access to the first line below.
    ASSERT_EQ(lines.seen.size(), 1u);
    EXPECT_NE(lines.seen[0].find("never_loaded_here.abp"), std::string::npos) << lines.seen[0];
}

TEST_F(RegistryTest, AMissingImageLeavesItsCellsWithoutTexture)
{
    std::string json = simpleProject("gone.png", 1, 2, 3);
    // Cuts the shape out so that no image file is generated. Only the length of the second string
    // is used, so it must match what simpleProject writes, character for character, including the
    // comma and the one-digit colour values.
    json.replace(json.find("\"shape\""),
        std::string(R"("shape": {"width": 4, "height": 4, "color": [1,2,3, 255]},)").size(), "");
    const std::string path = project("noimage", json);
    EXPECT_EQ(registry()->addData(path), "noimage");
    // A missing image does not refuse the project: the key is registered and the cell exists, but
    // its texture is null, so code that draws cells has to allow for that.
    EXPECT_EQ(registry()->getData("noimage")->getReference(0)->texture, nullptr);
    EXPECT_TRUE(registry()->getTextures("noimage").empty());

    // A later map that loads keeps its own texture: the failed map must not shift the slots.
    std::string two = R"({"cellMaps": [
      {"name": "gone", "image": "gone2.png", "cells": [{"name": "c", "w": 4, "h": 4}]},
      {"name": "here", "image": "here.png", "shape": {"width": 4, "height": 4, "color": [9, 8, 7, 255]},
       "cells": [{"name": "c", "w": 4, "h": 4}]}],
    "packs": [{"name": "p", "parts": [{"name": "root"}, {"name": "a"}],
      "animations": [{"name": "x", "frames": 5, "initial": {"a": {"cell": "here/c"}}}]}]})";
    ASSERT_EQ(registry()->addData(project("twomaps", two)), "twomaps");
    const anim::ResourceSet* set = registry()->getData("twomaps");
    // Cells are numbered across the maps in order: cell 0 belongs to "gone" and cell 1 to "here".
    // The texture list holds only the one that loaded.
    EXPECT_EQ(set->getReference(0)->texture, nullptr);
    ASSERT_NE(set->getReference(1)->texture, nullptr);
    EXPECT_NE(set->getReference(1)->texturePath.find("here.png"), std::string::npos);
    EXPECT_EQ(registry()->getTextures("twomaps").size(), 1u);
}

TEST_F(RegistryTest, AsyncLoadsCompleteInCallOrderAndUnscheduleTheirStep)
{
    const std::string big = project("big", simpleProject("big.png", 1, 2, 3));
    const std::string small = project("small", simpleProject("small.png", 4, 5, 6));
    const std::string third = project("third", simpleProject("third.png", 7, 8, 9));
    std::vector<std::string> calls;
    // The sign records whether the key was registered at the moment of the callback, not at the
    // end of the test.
    auto record = [&](std::string key) { calls.push_back(key + (registry()->isDataKeyExists(key) ? "+" : "-")); };
    EXPECT_TRUE(registry()->addDataAsync(big, record));
    EXPECT_TRUE(registry()->addDataAsync(big, record)) << "a second request before the first completes";
    EXPECT_TRUE(registry()->addDataAsync(small, record));
    EXPECT_TRUE(registry()->addDataAsync(third, record));
    EXPECT_EQ(registry()->removeData("big"), 0) << "not registered while pending";
    EXPECT_TRUE(stepScheduled());
    EXPECT_EQ(registry()->getPendingAsyncCount(), 4);
    drainAsync();
    // The second request for "big" is answered in its turn and finds the key registered, while the
    // key list below still holds it once.
    EXPECT_EQ(calls, (std::vector<std::string> { "big+", "big+", "small+", "third+" }));
    EXPECT_FALSE(stepScheduled());
    EXPECT_EQ(registry()->getDataKeys(), (std::vector<std::string> { "big", "small", "third" }));
}

TEST_F(RegistryTest, AsyncOfARegisteredOrMissingFileCallsBackAtOnce)
{
    const std::string path = project("ready", simpleProject("r.png", 1, 2, 3));
    ASSERT_EQ(registry()->addData(path), "ready");
    std::vector<std::string> calls;
    EXPECT_FALSE(registry()->addDataAsync(path, [&](std::string key) { calls.push_back(key); }));
    EXPECT_FALSE(
        registry()->addDataAsync((folder / "missing.abp").string(), [&](std::string key) { calls.push_back(key); }));
    // Both callbacks have already run when addDataAsync returns false, in the order of the calls.
    // The missing file reports its key as well, so the callback alone does not prove that data is
    // there.
    EXPECT_EQ(calls, (std::vector<std::string> { "ready", "missing" }));
    EXPECT_FALSE(stepScheduled());
}

TEST_F(RegistryTest, TheLoaderThreadDecodesBesideTheFileAndRegistrationUsesTheHeaderFolder)
{
    const std::filesystem::path art = folder / "art";
    std::filesystem::create_directories(art);
    // Written only for its picture; this project is never registered. The two pictures share a
    // name but not a colour or folder: green here, red beside the project file.
    animtest::writeProject(art, "unused", simpleProject("pic.png", 0, 255, 0)); // green beside the header folder
    const std::string path = project(
        "headerdir", simpleProject("pic.png", 255, 0, 0, 0, 1, R"("imageBaseDir": ")" + art.string() + R"(",)"));
    engine::TextureCache* cache = director->getTextureCache();
    const std::string besideFile = (folder / "pic.png").string();
    const std::string inHeaderFolder = (art / "pic.png").string();
    // The cache must not hold this path yet, or finding it there after the load would prove
    // nothing.
    ASSERT_EQ(cache->getTextureForKey(besideFile), nullptr);

    std::vector<std::string> calls;
    ASSERT_TRUE(registry()->addDataAsync(path, [&](std::string key) { calls.push_back(key); }));
    drainAsync();
    ASSERT_EQ(calls, std::vector<std::string> { "headerdir" });
    const anim::CellEntry* cell = registry()->getData("headerdir")->getReference(0);
    EXPECT_EQ(cell->texturePath, inHeaderFolder);
    EXPECT_NE(cache->getTextureForKey(besideFile), nullptr) << "the decoded image is cached under its own path";
    // The cell uses the picture from the header's folder, so the one decoded beside the file ends
    // up in the cache without a cell that points to it.
    EXPECT_EQ(cell->texture, cache->getTextureForKey(inHeaderFolder));
    registry()->removeData("headerdir");
    // No cell refers to this entry, so the test takes it out of the shared cache by hand.
    cache->removeTextureForKey(besideFile);
}

TEST_F(RegistryTest, RemovingAProjectAPlayerShowsLeavesThePlayerSafe)
{
    const std::string path = project("held", simpleProject("held.png", 1, 2, 3));
    ASSERT_EQ(registry()->addData(path), "held");
    anim::Player* p = player("held");
    p->play("p/x");
    // Removal frees the key but must leave the player's animation and cells usable, so the updates
    // and the draw below run after it on purpose.
    EXPECT_EQ(registry()->removeData("held"), 1);
    EXPECT_FALSE(registry()->isDataKeyExists("held"));
    for (int i = 0; i < 10; ++i)
        p->update(1.0f / 30);
    drawNode(p);
    // Ten updates at one frame each are exactly two passes over five frames, which ends on frame 0
    // again.
    EXPECT_EQ(p->getFrameNo(), 0) << "endless loop of 5 frames at one frame per update";
}

} // namespace
