// The room that belongs to no character, "Meadow" by name, as its page draws it on the map: the
// picture shows the meadow its name says (grass under a sky), not an empty room.
#include "anim/CustomSprite.h"
#include "anim/Player.h"
#include "engine/text/CCLabel.h"
#include "game/app/LocalizedManager.h"
#include "game/features/collection/ZqlistDialogs.h"
#include "game/map/MapWndNormal.h"
#include "tests/game/app/PlayerFinger.h"
#include "tests/game/features/collection/CollectionMapWalk.h"
#include "tests/support/GLFixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

class MeadowRoomWalk : public CollectionMapWalk { };

// Greens and sky blues: what a meadow under the sky is drawn in, and no room's wall or floor.
bool meadowGrass(const testsupport::Rgba& c) { return c.g > c.r + 30 && c.g > c.b + 30; }
bool meadowSky(const testsupport::Rgba& c) { return c.b > c.r + 40 && c.b >= c.g; }

TEST_F(MeadowRoomWalk, TheMeadowsPageShowsAMeadow)
{
    MapWndNormal* map = boot();
    ASSERT_NE(map, nullptr);
    ZqlistBgDetailDialog* page = ZqlistBgDetailDialog::create(0, 0);
    ASSERT_NE(page, nullptr);
    map->openDialogOnTop(page, nullptr);
    ASSERT_TRUE(runUntil([page] { return page->isActive(); }));
    frames.steps(30);
    shot("meadow_room_page");
    anim::Player* content = page->getContentPlayer();
    ASSERT_NE(content, nullptr);
    std::string name;
    for (engine::Node* child : content->getPart("systemfont_bg-name")->getChildren())
        if (auto* label = dynamic_cast<engine::Label*>(child))
            name = label->getString();
    EXPECT_EQ(name, LocalizedManager::getText("LS_TEXT_DEFAULT_BG_NAME"));
    const engine::Rect box = walk::drawnBox(content->getPart("ui_dummy_ro"));
    ASSERT_GT(box.size.width, 0.0f);
    const testsupport::Frame frame = testsupport::Frame::readSurface();
    int grassy = 0, skyish = 0, all = 0;
    for (int y = static_cast<int>(box.getMinY()) + 2; y < static_cast<int>(box.getMaxY()) - 2; ++y)
        for (int x = static_cast<int>(box.getMinX()) + 2; x < static_cast<int>(box.getMaxX()) - 2; ++x) {
            const testsupport::Rgba c = frame.at(x, y);
            grassy += meadowGrass(c);
            skyish += meadowSky(c);
            ++all;
        }
    ASSERT_GT(all, 0);
    EXPECT_GT(grassy * 5, all) << "a fifth of the picture or more is grass";
    EXPECT_GT(skyish * 5, all) << "a fifth of the picture or more is sky";
}

} // namespace
