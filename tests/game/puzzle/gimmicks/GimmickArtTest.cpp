// Which animation data a gimmick takes in each play mode: the event's or the dinner's own set
// when it is registered, the plain set otherwise.
#include "GimmickTestBoard.h"

#include "anim/ResourceManager.h"
#include "tests/support/TempDir.h"
#include "tools/abp/AbpTool.h"

namespace {

// Builds the source of a tiny data set with one 4 by 4 cell and one animation of 5 frames. The
// cell map image uses the full key, but the pack uses only the id: gi_00301_xmas still holds
// gi_00301_wait/wait. All sets of an id thus share their animation names.
std::string project(const std::string& key)
{
    const std::string id = key.substr(0, 8); // "gi_00301"
    return R"({"cellMaps": [{"name": "m", "image": ")" + key + R"(.png", "wrap": 0, "filter": 1,
      "shape": {"width": 4, "height": 4, "color": [200, 100, 50, 255]}, "cells": [{"name": "c", "w": 4, "h": 4}]}],
      "packs": [{"name": ")"
        + id + R"(_wait", "parts": [{"name": "root"}, {"name": "a"}],
      "animations": [{"name": "wait", "frames": 5, "initial": {"a": {"cell": "m/c"}}}]}]})";
}

// Lets a test choose the event's resource name through a plain field.
class EventServices : public GimmickServices {
public:
    std::string getEventResourceName() const override { return resource; }
    std::string resource;
};

class GimmickArtTest : public GimmickBoardTest {
protected:
    void SetUp() override
    {
        GimmickBoardTest::SetUp();
        // 301 gets a plain, a dinner and an event set, while 305 gets only the plain one, which
        // makes the fallback testable.
        for (const char* key : { "gi_00301", "gi_00301_di", "gi_00301_xmas", "gi_00305" }) {
            abptool::WriteOptions options;
            options.baseDir = temp.path().string();
            std::vector<std::uint8_t> bytes;
            std::string error;
            ASSERT_TRUE(abptool::writeProject(project(key), options, bytes, error)) << error;
            const auto path = temp.path() / (std::string(key) + ".abp");
            testsupport::writeFile(path, std::string(bytes.begin(), bytes.end()));
            anim::ResourceManager::getInstance()->addData(path.string());
            // Noted after the data is added, so TearDown removes just these keys.
            registered.push_back(key);
        }
        oldMode = GameData::getInstance()->getPlayMode();
    }
    // The play mode and the registered data live in singletons that outlast the fixture, so both
    // are put back for the tests that follow.
    void TearDown() override
    {
        GameData::getInstance()->setPlayMode(oldMode);
        for (const std::string& key : registered)
            anim::ResourceManager::getInstance()->removeData(key);
        GimmickBoardTest::TearDown();
    }

    testsupport::TempDir temp;
    std::vector<std::string> registered;
    int oldMode = 0;
};

TEST_F(GimmickArtTest, PlayModeChoosesTheDataSet)
{
    struct Case {
        int mode;
        const char* resource;
        GimmickId id;
        const char* key;
    };
    // Mode 3 looks for the _di set and mode 1 for the set named by the event. 305 has no _di set,
    // and "none" and the empty name match no set, so these rows end at the plain key.
    const Case cases[] = {
        { 0, "", 301, "gi_00301" },
        { 3, "", 301, "gi_00301_di" },
        { 3, "", 305, "gi_00305" },
        { 1, "xmas", 301, "gi_00301_xmas" },
        { 1, "none", 301, "gi_00301" },
        { 1, "", 301, "gi_00301" },
    };
    for (const Case& c : cases) {
        EventServices eventArt;
        eventArt.resource = c.resource;
        GameData::getInstance()->setPlayMode(c.mode);
        QuroGimmick* g = place(3, 3, c.id);
        ASSERT_TRUE(g);
        g->playAnime(0, 1);
        EXPECT_EQ(g->getBodyPlayer()->getDataKey(), c.key) << c.mode << " " << c.resource << " " << c.id;
        ASSERT_TRUE(g->getUpperPlayer());
        EXPECT_EQ(g->getUpperPlayer()->getDataKey(), c.key);
        // The animation name stays the same in every mode; only the data set it is played from
        // changes.
        EXPECT_EQ(g->getBodyPlayer()->getPlayAnimeKey(), "gi_00" + std::to_string(c.id) + "_wait/wait");
        // Each row needs a new object on this cell, made after its own mode was set.
        matrix->removeQuro(g);
    }
}

} // namespace
