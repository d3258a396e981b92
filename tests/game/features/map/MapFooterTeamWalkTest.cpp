// The map's footer with a team of three: each character stands on a place of its own in the band
// under the footer's buttons, whole, inside the window and over nothing else; a touch on one of
// them does what the Team button does, and a touch on each footer button still opens what it
// opens. Pictures go to feature-walk/map/.
#include "anim/CustomSprite.h"
#include "engine/director/CCDirector.h"
#include "game/api/HttpInfo.h"
#include "game/api/PlayerData.h"
#include "game/api/PlayerInfo.h"
#include "game/app/GameManager.h"
#include "game/features/collection/QuroListWnd.h"
#include "game/features/eventmodes/activity/QurokatuDialogs.h"
#include "game/features/options/OptionDialog.h"
#include "game/map/MapWndNormal.h"
#include "game/puzzle/Quro.h"
#include "game/server/InsideServer.h"
#include "game/server/logic/PlayerLogic.h"
#include "game/server/records/ServerPlayerDatabase.h"
#include "game/server/records/ServerPlayerRecords.h"
#include "game/ui/CommonDialog.h"
#include "tests/game/app/PlayerFinger.h"
#include "tests/support/GLFixture.h"
#include "tests/support/features/FeatureWalk.h"
#include "tests/support/features/FillCheck.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

// A namespace of its own: the folder's walks are built as one unit.
namespace mapfooterteam {

using testsupport::Frame;

// A character standing in the footer: what it draws (body and shadow), in design units.
struct Standing {
    Quro* quro = nullptr;
    engine::Rect box;
    std::vector<engine::Rect> parts;
};

template <class T> bool is(BaseDialog* dialog)
{
    return dynamic_cast<T*>(dialog) != nullptr;
}

// Columns: the footer button, the dialog a touch on it opens while it takes touches (null: the
// Team button, which opens the character list in place of the map).
struct FooterButton {
    const char* part;
    bool (*opened)(BaseDialog*);
};
const FooterButton kFooter[] = {
    { "button_all_foot_quro_1", nullptr },
    { "button_all_foot_gacha_1", nullptr },
    { "button_all_foot_gift_1", nullptr },
    { "button_all_foot_otoku_1", nullptr },
    { "button_all_foot_qurokatu", is<QurokatuListDialog> },
    { "button_all_foot_friend_1", is<CommonDialog> },
    { "button_all_foot_option", is<OptionDialog> },
};

Standing standingOf(Quro* quro)
{
    Standing s { quro, {}, {} };
    for (const fillcheck::Item& item : fillcheck::read(quro).items)
        if (item.box.size.width > 0 && item.box.size.height > 0) {
            s.box = s.box.size.width > 0 ? s.box.unionWithRect(item.box) : item.box;
            s.parts.push_back(item.box);
        }
    return s;
}

bool same(const engine::Rect& a, const engine::Rect& b)
{
    return std::abs(a.getMinX() - b.getMinX()) < 0.5f && std::abs(a.getMinY() - b.getMinY()) < 0.5f
        && std::abs(a.size.width - b.size.width) < 0.5f && std::abs(a.size.height - b.size.height) < 0.5f;
}

bool overlap(const engine::Rect& a, const engine::Rect& b)
{
    return std::min(a.getMaxX(), b.getMaxX()) - std::max(a.getMinX(), b.getMinX()) > 2
        && std::min(a.getMaxY(), b.getMaxY()) - std::max(a.getMinY(), b.getMinY()) > 2;
}

bool holds(const engine::Rect& outer, const engine::Rect& inner)
{
    return inner.getMinX() >= outer.getMinX() && inner.getMaxX() <= outer.getMaxX()
        && inner.getMinY() >= outer.getMinY() && inner.getMaxY() <= outer.getMaxY();
}

int colourDistance(testsupport::Rgba a, testsupport::Rgba b)
{
    return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
}

std::string describe(const engine::Rect& r)
{
    return std::to_string(static_cast<int>(r.getMinX())) + "," + std::to_string(static_cast<int>(r.getMinY())) + " "
        + std::to_string(static_cast<int>(r.size.width)) + "x" + std::to_string(static_cast<int>(r.size.height));
}

class MapFooterTeamWalk : public featureroad::FeatureWalkTest {
protected:
    MapFooterTeamWalk()
        : FeatureWalkTest("map")
    {
    }

    InsideServer& server() { return GameManager::getInstance()->getHttpInfo()->getServer(); }

    // The player owns characters 1 to 3, may take three along, and has put them in the team in
    // that order as the character list sends it; the map is built again from what the server
    // now holds.
    void walkToMapWithATeamOfThree()
    {
        launch();
        ASSERT_NE(walkToMap(), nullptr) << "the normal map after boot";
        std::vector<int32_t> achieved;
        for (int id = 1; id <= 3; ++id)
            server().getPlayerLogic().grantQuro(id, achieved);
        ASSERT_NE(server().getPlayerDatabase().player, nullptr);
        server().getPlayerDatabase().player->myQuroCount = 3;
        bool answered = false;
        PlayerInfo::getPlayerData()->setMyQuroDataToServer(
            { 1, 2, 3 }, 0, [&answered](HttpData*) { answered = true; }, false);
        ASSERT_TRUE(runUntil([&answered] { return answered; })) << "the team sent";
        for (const auto& owned : server().getPlayerDatabase().playerQuroList) {
            if (owned->quroId >= 1 && owned->quroId <= 3) {
                ASSERT_EQ(owned->myQuroIndex, owned->quroId - 1) << "the server holds the team";
            }
        }
        ASSERT_TRUE(reenterMap()) << "the map with the team";
        frames.steps(60);
    }

    // The characters standing in the footer, in team order, with what each draws.
    std::vector<Standing> footerTeam() const
    {
        std::vector<Quro*> quros;
        walk::findNodes<Quro>(director->getRunningScene(), quros);
        std::vector<Standing> team;
        for (Quro* quro : quros)
            if (walk::isShown(quro))
                team.push_back(standingOf(quro));
        std::sort(team.begin(), team.end(),
            [](const Standing& a, const Standing& b) { return a.quro->getQuroId() < b.quro->getQuroId(); });
        return team;
    }

    bool teamListOpens() const
    {
        return const_cast<MapFooterTeamWalk*>(this)->runUntil(
            [this] { return findActive<QuroListWnd>() != nullptr; }, 1500);
    }

    void backToMap()
    {
        ASSERT_TRUE(tapPart("button_zqlist_close", 2)) << "the character list's close button";
        ASSERT_TRUE(runUntil([this] { return currentMap() != nullptr && currentMap()->isActive(); }, 1500));
        frames.steps(30);
    }
};

TEST_F(MapFooterTeamWalk, TheThreeStandApartWholeInTheWindowUnderTheButtonsAndOverNothingElse)
{
    if (!hasContent())
        GTEST_SKIP() << "no built content";
    walkToMapWithATeamOfThree();
    const std::vector<Standing> team = footerTeam();
    ASSERT_EQ(team.size(), 3u) << "the team's characters in the footer";
    shot("footer_team_of_three");

    const engine::Size design = director->getOpenGLView()->getDesignResolutionSize();
    const engine::Rect window(0, 0, design.width, design.height);
    float buttonsBottom = design.height;
    std::vector<std::pair<std::string, engine::Rect>> buttons;
    for (const FooterButton& button : kFooter) {
        anim::CustomSprite* part = findPart(button.part);
        ASSERT_NE(part, nullptr) << button.part << " shows";
        for (const fillcheck::Item& item : fillcheck::read(part).items)
            if (item.type == fillcheck::Item::Picture || item.type == fillcheck::Item::Button) {
                buttons.emplace_back(button.part, item.box);
                buttonsBottom = std::min(buttonsBottom, item.box.getMinY());
            }
    }
    // What else the map draws, the characters' own parts and the grounds they stand on aside.
    auto own = [&team](const fillcheck::Item& item) {
        for (const Standing& s : team)
            if (holds(item.box, s.box)
                || std::any_of(s.parts.begin(), s.parts.end(), [&item](const engine::Rect& r) { return same(r, item.box); }))
                return true;
        return false;
    };
    std::vector<fillcheck::Item> others;
    for (fillcheck::Item& item : fillcheck::read(currentMap()).items)
        if (!own(item))
            others.push_back(std::move(item));

    const Frame frame = Frame::readSurface();
    ASSERT_EQ(frame.width(), static_cast<int>(design.width)) << "the surface is drawn at the design size";
    const testsupport::Rgba ground = frame.at(static_cast<int>(design.width) - 8, 30);
    for (std::size_t i = 0; i < team.size(); ++i) {
        const Standing& s = team[i];
        const std::string who = "character " + std::to_string(s.quro->getQuroId()) + " at " + describe(s.box);
        EXPECT_TRUE(holds(window, s.box)) << who << " whole inside the window";
        EXPECT_LE(s.box.getMaxY(), buttonsBottom) << who << " under the footer's buttons";
        for (std::size_t j = i + 1; j < team.size(); ++j) {
            EXPECT_FALSE(overlap(s.box, team[j].box))
                << who << " apart from character " << team[j].quro->getQuroId() << " at " << describe(team[j].box);
            EXPECT_LT(s.box.getMidX(), team[j].box.getMidX()) << who << " left of the next in the team";
        }
        for (const fillcheck::Item& item : others)
            EXPECT_FALSE(overlap(s.box, item.box)) << who << " over " << item.path << " at " << describe(item.box);
        // Drawn there: its middle is not the band's ground.
        const testsupport::Rgba middle
            = frame.at(static_cast<int>(s.box.getMidX()), static_cast<int>(s.box.getMinY() + s.box.size.height * 0.6f));
        EXPECT_GT(colourDistance(middle, ground), 60) << who << " is drawn";
    }
}

TEST_F(MapFooterTeamWalk, ATouchOnACharacterOpensTheTeamAndEachFooterButtonKeepsItsOwnTouches)
{
    if (!hasContent())
        GTEST_SKIP() << "no built content";
    walkToMapWithATeamOfThree();
    // The map is built again after the character list: the team is read again each time.
    for (std::size_t i = 0; i < 3; ++i) {
        const std::vector<Standing> team = footerTeam();
        ASSERT_EQ(team.size(), 3u) << "the team's characters in the footer";
        const Standing& s = team[i];
        const int id = s.quro->getQuroId();
        const engine::Vec2 at
            = walk::toScreen(engine::Vec2(s.box.getMidX(), s.box.getMinY() + s.box.size.height * 0.6f));
        tapAt(at.x, at.y);
        ASSERT_TRUE(teamListOpens()) << "a touch on character " << id << " opens the team";
        shot("team_from_character_" + std::to_string(id));
        backToMap();
    }

    for (const FooterButton& button : kFooter) {
        anim::CustomSprite* part = findPart(button.part);
        ASSERT_NE(part, nullptr) << button.part << " shows";
        const engine::Vec2 at = screenPointOf(part);
        const bool takesTouches = part->isButtonEnabled();
        tapAt(at.x, at.y);
        if (button.opened == nullptr && takesTouches) {
            ASSERT_TRUE(teamListOpens()) << button.part << " opens the team";
            backToMap();
            continue;
        }
        // Long enough for the character list to come, had a character taken the touch.
        frames.steps(120);
        EXPECT_EQ(find<QuroListWnd>(), nullptr) << "a touch on " << button.part << " opened the team";
        ASSERT_NE(currentMap(), nullptr) << "still on the map after a touch on " << button.part;
        BaseDialog* dialog = walk::topDialog();
        if (!takesTouches) {
            EXPECT_EQ(dialog, nullptr) << button.part << " takes no touch for this player";
            continue;
        }
        ASSERT_NE(dialog, nullptr) << "what " << button.part << " opens";
        EXPECT_TRUE(button.opened(dialog)) << button.part << " opened another screen";
        shot(button.part);
        const std::optional<engine::Vec2> close = walk::dismissPoint(dialog);
        ASSERT_TRUE(close.has_value()) << "a close button on what " << button.part << " opens";
        tapAt(close->x, close->y);
        ASSERT_TRUE(runUntil([this] {
            MapWndNormal* map = currentMap();
            return walk::topDialog() == nullptr && map != nullptr && map->isActive();
        })) << "back on the map after " << button.part;
    }
}

} // namespace mapfooterteam
