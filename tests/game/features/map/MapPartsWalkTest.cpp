// Parts of the map the game fills as the player goes on, read as drawn on the real app: the
// player's marker over the stage they stand at, clear of every stage's number as it moves up the
// first stages; the event button dressed in its event's picture once it shows; the footer's
// activity-ticket count named by a word. Pictures go to feature-walk/map/.
#include "anim/CustomSprite.h"
#include "anim/Player.h"
#include "engine/core/CCFileUtils.h"
#include "engine/director/CCDirector.h"
#include "engine/extension/CCScrollView.h"
#include "engine/text/CCLabel.h"
#include "game/api/HttpInfo.h"
#include "game/api/NoticeInfo.h"
#include "game/app/ClearTextureCacheScene.h"
#include "game/app/GameManager.h"
#include "game/map/EventButtonInfo.h"
#include "game/master/OtomoQuroMissionMast.h"
#include "game/master/StageMast.h"
#include "game/api/ClientState.h"
#include "game/api/GameData.h"
#include "game/api/MapInfo.h"
#include "game/api/MissionInfo.h"
#include "game/api/QuroInfo.h"
#include "game/map/MapWndNormal.h"
#include "game/map/MinimapDialog.h"
#include "game/server/InsideServer.h"
#include "tests/game/app/PlayerFinger.h"
#include "tests/support/GLFixture.h"
#include "tests/support/TempDir.h"
#include "tests/support/features/FeatureWalk.h"
#include "tests/support/features/FillCheck.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <string>

namespace {

using testsupport::Frame;

bool overlap(const engine::Rect& a, const engine::Rect& b)
{
    const float w = std::min(a.getMaxX(), b.getMaxX()) - std::max(a.getMinX(), b.getMinX());
    const float h = std::min(a.getMaxY(), b.getMaxY()) - std::max(a.getMinY(), b.getMinY());
    return w > 2 && h > 2;
}

class MapPartsWalk : public featureroad::FeatureWalkTest {
protected:
    MapPartsWalk()
        : FeatureWalkTest("map")
    {
    }

    InsideServer& server() { return GameManager::getInstance()->getHttpInfo()->getServer(); }

    // The map built again for a player who has cleared the first `cleared` stages.
    MapWndNormal* mapAfterClearing(int cleared)
    {
        if (cleared > 0 && !server().debugClearStages(cleared, 3))
            return nullptr;
        bool read = false;
        GameManager::getInstance()->getHttpInfo()->reqGetPlayerAllData([&read](HttpData*) { read = true; });
        if (!runUntil([&read] { return read; }))
            return nullptr;
        GameManager::getInstance()->replaceSceneAfterClearCache(ClearTextureCacheScene::SCENE_MAP, CREATE_NORMAL_MAP);
        if (!runUntilInRealTime([this] { return currentMap() != nullptr && currentMap()->isActive(); }, 1500))
            return nullptr;
        closeDialogs();
        frames.steps(60);
        return currentMap();
    }
    // The event map's button the map shows; null when it shows none.
    static EventButtonInfo* shownEventMapButton(MapWndNormal* map)
    {
        EventButtonInfo* event = nullptr;
        for (EventButtonInfo* b : map->eventButtons)
            if (b->kind == EventButtonInfo::KIND_EVENT_MAP && b->player != nullptr && b->player->isVisible())
                event = b;
        return event;
    }
    // The button's face wears a picture over its whole face, drawn: not the plain green face.
    void expectDressed(EventButtonInfo* event, const std::string& shotName)
    {
        anim::Player* face = event->player->getPartPlayer("button_event_event_dummy_1");
        ASSERT_NE(face, nullptr);
        anim::CustomSprite* normal = face->getPart("normal");
        ASSERT_TRUE(normal != nullptr && walk::isShown(normal));
        const engine::Rect faceBox = walk::drawnBox(normal);
        engine::Sprite* picture = nullptr;
        for (engine::Node* child : normal->getChildren())
            if (auto* sprite = dynamic_cast<engine::Sprite*>(child); sprite != nullptr && child != normal->getChildPlayer())
                picture = sprite;
        ASSERT_NE(picture, nullptr) << "the face wears no picture of its own";
        const engine::Rect pictureBox = walk::drawnBox(picture);
        EXPECT_NEAR(pictureBox.getMidX(), faceBox.getMidX(), 2.0f) << "the picture stands on the face";
        EXPECT_NEAR(pictureBox.getMidY(), faceBox.getMidY(), 2.0f);
        EXPECT_NEAR(pictureBox.size.width, faceBox.size.width, 2.0f) << "and covers it";
        EXPECT_NEAR(pictureBox.size.height, faceBox.size.height, 2.0f);
        // As drawn: the face's plain green no longer fills it.
        shot(shotName);
        const Frame drawn = Frame::readSurface();
        int plain = 0, all = 0;
        for (int y = static_cast<int>(faceBox.getMinY()) + 8; y < static_cast<int>(faceBox.getMaxY()) - 8; ++y)
            for (int x = static_cast<int>(faceBox.getMinX()) + 8; x < static_cast<int>(faceBox.getMaxX()) - 8; ++x) {
                const testsupport::Rgba c = drawn.at(x, y);
                plain += std::abs(c.r - 90) < 16 && std::abs(c.g - 180) < 16 && std::abs(c.b - 90) < 16;
                ++all;
            }
        ASSERT_GT(all, 0);
        EXPECT_LT(plain * 100 / all, 20) << "the face is drawn plain, without its picture";
    }

    // Where the player's marker is drawn this frame: its frame and picture together.
    static engine::Rect markerBox(anim::Player* marker)
    {
        engine::Rect box;
        for (int i = 0; i < marker->getPartCount(); ++i)
            if (anim::CustomSprite* part = marker->getPartByIndex(i);
                part != nullptr && walk::isShown(part) && part->getState().visible && part->getState().cellIndex >= 0) {
                const engine::Rect drawn = walk::drawnBox(part);
                box = box.size.width <= 0 ? drawn : box.unionWithRect(drawn);
            }
        return box;
    }

    void closeDialogs()
    {
        for (int i = 0; i < 8; ++i) {
            BaseDialog* top = walk::topDialog();
            if (top == nullptr)
                return;
            const auto at = walk::dismissPoint(top);
            if (!at)
                return;
            tapAt(at->x, at->y);
            runUntil([top] { return walk::topDialog() != top; }, 300);
            frames.steps(30);
        }
    }
};

// Columns: stages cleared before the map is built (the marker stands at the next one).
class MarkerWalk : public MapPartsWalk, public ::testing::WithParamInterface<int> { };

TEST_P(MarkerWalk, TheMarkerCoversNoStagesNumberThroughItsWait)
{
    const int cleared = GetParam();
    launch();
    ASSERT_NE(walkToMap(12000), nullptr) << "the map after the title";
    MapWndNormal* map = mapAfterClearing(cleared);
    ASSERT_NE(map, nullptr) << "the map after clearing " << cleared;
    anim::Player* marker = map->getMyIconPlayer();
    ASSERT_NE(marker, nullptr) << "the player's marker";
    EXPECT_EQ(map->myIconStageId, cleared + 1) << "the marker stands at the next stage";
    // Every stage's number as drawn.
    std::vector<std::pair<int, engine::Rect>> numbers;
    for (const auto& [stageId, button] : map->stageButtonPlayers)
        if (button != nullptr && walk::isShown(button))
            for (const fillcheck::Item& item : fillcheck::read(button).items)
                if (item.type == fillcheck::Item::Number)
                    numbers.emplace_back(stageId, item.box);
    ASSERT_GE(numbers.size(), 10u) << "the first map's stage numbers";
    // The marker bobs while it waits: every frame of one round of its wait.
    std::string over;
    for (int frame = 0; frame < 45; ++frame) {
        const engine::Rect box = markerBox(marker);
        for (const auto& [stageId, number] : numbers)
            if (overlap(box, number) && over.find(" " + std::to_string(stageId) + " ") == std::string::npos)
                over += " " + std::to_string(stageId) + " ";
        frames.steps(1);
    }
    shot("marker after " + std::to_string(cleared) + " cleared");
    EXPECT_TRUE(over.empty()) << "the marker at stage " << cleared + 1 << " is drawn over the number of stage" << over;
}

INSTANTIATE_TEST_SUITE_P(FirstStages, MarkerWalk, ::testing::Range(0, 10),
    [](const ::testing::TestParamInfo<int>& param) { return "cleared_" + std::to_string(param.param); });

// With every stage of the sample cleared the marker stays at the last one, whose flags stand
// over its circle: through its wait the marker covers neither those flags nor any number.
TEST_F(MapPartsWalk, AtTheLastStageTheMarkerStandsClearOfItsFlags)
{
    launch();
    ASSERT_NE(walkToMap(12000), nullptr) << "the map after the title";
    MapWndNormal* map = mapAfterClearing(9999);
    ASSERT_NE(map, nullptr);
    anim::Player* marker = map->getMyIconPlayer();
    ASSERT_NE(marker, nullptr) << "the player's marker";
    const auto at = map->stageButtonPlayers.find(map->myIconStageId);
    ASSERT_TRUE(at != map->stageButtonPlayers.end() && at->second != nullptr) << "the marker's stage button";
    std::vector<std::pair<std::string, engine::Rect>> marks;
    for (const fillcheck::Item& item : fillcheck::read(at->second).items)
        if (item.path.find("/flag_") != std::string::npos || item.type == fillcheck::Item::Number)
            marks.emplace_back(item.path, item.box);
    ASSERT_EQ(marks.size(), 4u) << "stage " << at->first << " with its three flags and its number";
    std::string over;
    for (int frame = 0; frame < 45; ++frame) {
        const engine::Rect box = markerBox(marker);
        for (const auto& [path, mark] : marks)
            if (overlap(box, mark) && over.find(" " + path) == std::string::npos)
                over += " " + path;
        frames.steps(1);
    }
    shot("marker at the last stage");
    EXPECT_TRUE(over.empty()) << "the marker at stage " << at->first << " is drawn over its" << over;
}

// Past stage 7 the event's button shows; it wears its event's picture over its whole face, not the
// plain face every button has, and the footer's ticket count has its word beside it.
TEST_F(MapPartsWalk, TheEventButtonWearsItsEventsPictureAndTheTicketCountItsWord)
{
    launch();
    ASSERT_NE(walkToMap(12000), nullptr) << "the map after the title";
    MapWndNormal* map = mapAfterClearing(9);
    ASSERT_NE(map, nullptr);
    EventButtonInfo* event = shownEventMapButton(map);
    ASSERT_NE(event, nullptr) << "the sample event's button shows";
    expectDressed(event, "event button past stage 9");

    // The ticket count: its digits, and a word close beside them that names them.
    ASSERT_NE(map->footerPlayer, nullptr);
    const fillcheck::Reading footer = fillcheck::read(map->footerPlayer);
    const fillcheck::Item* count = nullptr;
    for (const fillcheck::Item& item : footer.items)
        if (item.type == fillcheck::Item::Number && item.path.find("badge_qurokatu_count") != std::string::npos)
            count = &item;
    ASSERT_NE(count, nullptr) << "the ticket count is drawn";
    const fillcheck::Item* word = nullptr;
    for (const fillcheck::Item& item : footer.items)
        if (item.type == fillcheck::Item::Word && item.path.find("badge_qurokatu_count") != std::string::npos)
            word = &item;
    ASSERT_NE(word, nullptr) << "no word names the ticket count";
    const float gap
        = std::max({ 0.0f, word->box.getMinX() - count->box.getMaxX(), count->box.getMinX() - word->box.getMaxX(),
            word->box.getMinY() - count->box.getMaxY(), count->box.getMinY() - word->box.getMaxY() });
    EXPECT_LE(gap, 30.0f) << "the word stands beside the count";
    EXPECT_GE(word->box.size.height, 18.0f) << "the word reads at the default window";
    for (const fillcheck::Item& item : footer.items) {
        if (item.type == fillcheck::Item::Button) {
            EXPECT_FALSE(overlap(item.box, word->box)) << "the word is drawn over " << item.path;
        }
    }
}

// The event button's share of prizes, white letters the game writes across the middle of the
// event's picture, stands on the picture's green band in every language: no letter on the pale
// sky above it, and the event's name on the ribbon below kept apart from it. The letters are found
// where the face drawn with the share differs from the face drawn without it.
class EventButtonRateWalk : public MapPartsWalk, public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override
    {
        const char* saved = std::getenv("LC_ALL");
        savedLocale = saved != nullptr ? std::optional<std::string>(saved) : std::nullopt;
        setenv("LC_ALL", GetParam(), 1);
        MapPartsWalk::SetUp();
    }
    void TearDown() override
    {
        MapPartsWalk::TearDown();
        if (savedLocale)
            setenv("LC_ALL", savedLocale->c_str(), 1);
        else
            unsetenv("LC_ALL");
    }
    std::optional<std::string> savedLocale;
};

// The parameter: the locale the game is launched in.
TEST_P(EventButtonRateWalk, TheShareStandsOnTheGreenClearOfTheEventsName)
{
    launch();
    ASSERT_NE(walkToMap(12000), nullptr) << "the map after the title";
    MapWndNormal* map = mapAfterClearing(9);
    ASSERT_NE(map, nullptr);
    EventButtonInfo* event = shownEventMapButton(map);
    ASSERT_NE(event, nullptr) << "the sample event's button shows";
    anim::Player* face = event->player->getPartPlayer("button_event_event_dummy_1");
    ASSERT_NE(face, nullptr);
    anim::CustomSprite* rate = face->getPart("ui_systemfont_acv_rate");
    ASSERT_TRUE(rate != nullptr && walk::isShown(rate)) << "the share is written";
    const engine::Rect faceBox = walk::drawnBox(face->getPart("normal"));
    shot(std::string("event button share ") + GetParam());
    // The part's own look is kept by its animation: its letters are the label it holds.
    std::vector<engine::Label*> letters;
    walk::findNodes<engine::Label>(rate, letters);
    ASSERT_FALSE(letters.empty()) << "the share's label";
    const Frame drawn = Frame::readSurface();
    for (engine::Label* label : letters)
        label->setVisible(false);
    frames.steps(1);
    const Frame bare = Frame::readSurface();
    for (engine::Label* label : letters)
        label->setVisible(true);
    frames.steps(1);
    // Inside the face's white rim.
    const int x0 = static_cast<int>(faceBox.getMinX()) + 4, x1 = static_cast<int>(faceBox.getMaxX()) - 4;
    const int y0 = static_cast<int>(faceBox.getMinY()) + 4, y1 = static_cast<int>(faceBox.getMaxY()) - 4;
    const auto light = [](const testsupport::Rgba& c) { return (c.r * 30 + c.g * 59 + c.b * 11) / 100; };
    int inked = 0, onPale = 0, bottom = y1;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const testsupport::Rgba a = bare.at(x, y);
            const testsupport::Rgba b = drawn.at(x, y);
            if (std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) <= 60)
                continue;
            ++inked;
            bottom = std::min(bottom, y);
            // White letters read on the green (about 120 light), not on the sky (about 190).
            onPale += light(a) > 160;
        }
    ASSERT_GT(inked, 20) << "the share draws its letters";
    EXPECT_EQ(onPale, 0) << onPale << " of the share's " << inked << " pixels stand on the pale sky";
    // The event's name: the white letters of the picture below the share.
    int nameTop = -1;
    for (int y = y0; y < bottom; ++y)
        for (int x = x0; x < x1; ++x)
            if (const testsupport::Rgba c = bare.at(x, y); c.r > 230 && c.g > 230 && c.b > 230)
                nameTop = std::max(nameTop, y);
    ASSERT_GE(nameTop, 0) << "the event's name on its ribbon";
    // Four design units: two pixels of the default window.
    EXPECT_GE(bottom - nameTop - 1, 4) << "the share's letters and the event's name touch";
}

INSTANTIATE_TEST_SUITE_P(Languages, EventButtonRateWalk, ::testing::Values("en_US.UTF-8", "ja_JP.UTF-8", "zh_TW.UTF-8"),
    [](const ::testing::TestParamInfo<const char*>& param) { return std::string(param.param).substr(0, 2); });

// Once the second map opens, its minimap button shows on the menu beside the companion mission's
// gauge that opens with it and the area missions' button: it is drawn over neither.
TEST_F(MapPartsWalk, TheMinimapButtonOfTheSecondMapStandsClearOfTheGaugeAndTheMissions)
{
    launch();
    ASSERT_NE(walkToMap(12000), nullptr) << "the map after the title";
    MapWndNormal* map = mapAfterClearing(13);
    ASSERT_NE(map, nullptr);
    ASSERT_TRUE(map->getMinimapButton() != nullptr && walk::isShown(map->getMinimapButton()));
    ASSERT_TRUE(map->otomoGaugePlayer != nullptr && walk::isShown(map->otomoGaugePlayer)) << "the companion gauge";
    shot("minimap button on the second map");
    const fillcheck::Reading menu = fillcheck::read(map->menuPlayer);
    const fillcheck::Item* minimap = nullptr;
    for (const fillcheck::Item& item : menu.items)
        if (item.type == fillcheck::Item::Button && item.path.find("button_minimap_minimap_1") != std::string::npos)
            minimap = &item;
    ASSERT_NE(minimap, nullptr) << "the minimap button is drawn";
    for (const fillcheck::Item& item : menu.items)
        // (The gauge's band is a bar like the header's, which the menu's buttons lie over.)
        if (item.path.find("button_minimap_minimap_1") == std::string::npos && item.path.find("_cover") == std::string::npos
            && (item.path.find("otomo") != std::string::npos || item.path.find("missionbutton") != std::string::npos
                || item.path.find("button_common_info_1") != std::string::npos)) {
            EXPECT_FALSE(overlap(item.box, minimap->box)) << "the minimap button is drawn over " << item.path;
        }
}

// The minimap of a player on the second map: its frame, a row per area from the last down to the
// first with the dojo's on top, each area's words and its counts of flagged stages as the player's
// record has them; a tapped area moves the map there, and the close button closes it.
TEST_F(MapPartsWalk, TheMinimapListsEveryAreaWithItsCountsAndTakesThePlayerWhereATapPoints)
{
    launch();
    ASSERT_NE(walkToMap(12000), nullptr) << "the map after the title";
    // Stages 1-13 at 3 flags: the first area's twelve all, the second's one of seven.
    MapWndNormal* map = mapAfterClearing(13);
    ASSERT_NE(map, nullptr);
    ASSERT_TRUE(runUntil([map] { return map->getMinimapButton() != nullptr && walk::isShown(map->getMinimapButton()); }))
        << "the minimap button of the second map";
    ASSERT_TRUE(tapPart("button_minimap_minimap_1"));
    ASSERT_TRUE(waitActive<MinimapDialog>()) << "the minimap opens";
    MinimapDialog* minimap = findActive<MinimapDialog>();
    ASSERT_TRUE(minimap != nullptr && minimap->tableView != nullptr) << "its list is built";
    frames.steps(30);
    shot("minimap");
    const fillcheck::Reading reading = fillcheck::read(minimap);
    EXPECT_TRUE(reading.framed) << "the minimap stands in its frame";
    std::vector<std::string> faults = fillcheck::faultsOfListDialog(reading, "minimap", frame());
    for (const std::string& fault : fillcheck::faultsOfDigits(reading, "minimap"))
        faults.push_back(fault);
    EXPECT_TRUE(faults.empty()) << ::testing::PrintToString(faults);

    const std::vector<int>& rows = MinimapMapIdDataSource::rows();
    ASSERT_GE(rows.size(), 5u);
    EXPECT_EQ(rows.front(), MinimapMapIdDataSource::kDojoRow);
    EXPECT_EQ(rows.back(), 1) << "the first area at the foot";
    struct Case {
        int area;
        std::vector<std::string> counts; // the row's numbers, left to right: 3, 4 and 5 flags
    };
    std::set<engine::Texture2D*> pictures; // each area's own
    for (const Case& c : { Case { 1, { "12", "0", "0" } }, Case { 2, { "1" } } }) {
        const auto at = std::find(rows.begin(), rows.end(), c.area);
        ASSERT_NE(at, rows.end()) << "area " << c.area << " has a row";
        const std::int64_t index = at - rows.begin();
        // It opens at the area the map stands at, the second, with the first below it.
        anim::Player* row = minimap->getCellPlayer(index);
        ASSERT_NE(row, nullptr) << "area " << c.area << " is shown";
        anim::CustomSprite* picture = row->getPart("ui_mission");
        ASSERT_TRUE(picture != nullptr && walk::isShown(picture)) << "area " << c.area;
        EXPECT_TRUE(pictures.insert(picture->getTexture()).second) << "area " << c.area << " wears another's picture";
        const fillcheck::Reading drawn = fillcheck::read(row);
        std::vector<fillcheck::Item> numbers;
        for (const fillcheck::Item& item : drawn.items)
            if (item.type == fillcheck::Item::Number)
                numbers.push_back(item);
        std::sort(numbers.begin(), numbers.end(),
            [](const fillcheck::Item& a, const fillcheck::Item& b) { return a.box.getMidX() < b.box.getMidX(); });
        std::vector<std::string> read;
        for (const fillcheck::Item& number : numbers)
            read.push_back(number.text);
        EXPECT_EQ(read, c.counts) << "area " << c.area;
    }

    // The first area's row moves the map down to it.
    const auto first = std::find(rows.begin(), rows.end(), 1);
    ASSERT_TRUE(tapRowPart(minimap->tableView, first - rows.begin(), "button_minimap_area"));
    ASSERT_TRUE(waitGone<MinimapDialog>()) << "a tapped area closes the minimap";
    EXPECT_EQ(MapInfo::getInstance()->getSelectedMapId(), 1);
    ASSERT_TRUE(runUntil([map] { return map->isActive(); })) << "the map comes to rest";
    ASSERT_FALSE(map->getBuiltAreas().empty());
    EXPECT_LE(map->getBuiltAreas().front(), 1) << "the map stands at the first area";
    shot("minimap chose the first area");

    // Before stage 200 the dinner map is closed: neither switch button shows.
    ASSERT_TRUE(tapPart("button_minimap_minimap_1"));
    ASSERT_TRUE(waitActive<MinimapDialog>());
    for (const char* name : { "button_minimap_normal", "button_minimap_dinner" }) {
        anim::CustomSprite* part = findActive<MinimapDialog>()->player->getPart(name);
        EXPECT_TRUE(part == nullptr || !walk::isShown(part)) << name;
    }
    ASSERT_TRUE(tapPart("button_minimap_minimap_close_1"));
    ASSERT_TRUE(waitGone<MinimapDialog>()) << "the close button closes it";
}

// A happy login's button past stage 7 wears its login sheet's picture: the sheet is loaded when
// the button is added. The sheet here is the sample event's, its button frames named as a login
// sheet names them.
TEST_F(MapPartsWalk, TheHappyLoginButtonWearsItsSheetsPicture)
{
    launch();
    ASSERT_NE(walkToMap(12000), nullptr) << "the map after the title";
    const std::string eventSheet = engine::FileUtils::getInstance()->fullPathForFilename("event/ev001.plist");
    ASSERT_FALSE(eventSheet.empty()) << "the sample event's sheet";
    testsupport::TempDir folder;
    std::filesystem::create_directories(folder.path() / "login");
    std::filesystem::copy_file(std::filesystem::path(eventSheet).replace_extension(".png"),
        folder.path() / "login" / "lg901.png");
    std::string sheet = testsupport::readFile(eventSheet);
    for (const auto& [from, to] : { std::pair<std::string, std::string> { "ui_ev001_button_mission_", "ui_lg901_button_event_" },
             { "<string>ev001.png</string>", "<string>lg901.png</string>" } })
        for (std::size_t at = sheet.find(from); at != std::string::npos; at = sheet.find(from, at + to.size()))
            sheet.replace(at, from.size(), to);
    std::ofstream(folder.path() / "login" / "lg901.plist") << sheet;
    engine::FileUtils::getInstance()->addSearchPath(folder.str());

    // An event login bonus (not the daily, its total or the comeback) running now.
    LoginBonusData happy;
    happy.loginBonusId = 9;
    happy.loginBonusType = 4;
    happy.resourceId = 901;
    happy.endDate = 4102412400000;
    NoticeInfo::getInstance()->loginBonuses = { happy };
    MapWndNormal* map = mapAfterClearing(9);
    ASSERT_NE(map, nullptr);
    EventButtonInfo* login = nullptr;
    for (EventButtonInfo* b : map->eventButtons)
        if (b->kind == EventButtonInfo::KIND_HAPPY_LOGIN && b->player != nullptr && b->player->isVisible())
            login = b;
    ASSERT_NE(login, nullptr) << "the happy login's button shows";
    expectDressed(login, "happy login button past stage 9");
}

} // namespace

namespace {

// The boxes of what a player reads of a node, drawn; empty when it draws nothing.
engine::Rect drawnBounds(engine::Node* node)
{
    engine::Rect all;
    bool any = false;
    for (const fillcheck::Item& item : fillcheck::read(node).items) {
        all = any ? all.unionWithRect(item.box) : item.box;
        any = true;
    }
    return all;
}

// The brightness of a colour, 0 (black) to 1 (white), as the eye weighs its channels.
float brightness(const testsupport::Rgba& c)
{
    const auto linear = [](int v) {
        const float f = static_cast<float>(v) / 255.0f;
        return f <= 0.04045f ? f / 12.92f : std::pow((f + 0.055f) / 1.055f, 2.4f);
    };
    return 0.2126f * linear(c.r) + 0.7152f * linear(c.g) + 0.0722f * linear(c.b);
}

// How much of a counter's digits stands off what they are drawn on: the share of the pixels
// inside their box whose brightness against the ground (the most common brightness of a ring
// just round the box) is at a ratio (the brighter to the darker, each plus 0.05) of 2 or more, as
// words need to read. Digits in their ground's own colour with a thin edge read as a smudge.
float digitInkShare(const Frame& drawn, const engine::Rect& box)
{
    const int x0 = static_cast<int>(box.getMinX()), x1 = static_cast<int>(box.getMaxX());
    const int y0 = static_cast<int>(box.getMinY()), y1 = static_cast<int>(box.getMaxY());
    std::map<int, int> ring;
    for (int y = y0 - 8; y < y1 + 8; ++y)
        for (int x = x0 - 8; x < x1 + 8; ++x)
            if (x < x0 - 3 || x >= x1 + 3 || y < y0 - 3 || y >= y1 + 3)
                ++ring[static_cast<int>(brightness(drawn.at(x, y)) * 50)];
    int most = 0, level = 0;
    for (const auto& [value, count] : ring)
        if (count > most) {
            most = count;
            level = value;
        }
    const float ground = (static_cast<float>(level) + 0.5f) / 50.0f;
    int ink = 0, all = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const float b = brightness(drawn.at(x, y));
            ink += (std::max(b, ground) + 0.05f) / (std::min(b, ground) + 0.05f) >= 2.0f;
            ++all;
        }
    return all > 0 ? static_cast<float>(ink) / static_cast<float>(all) : 0.0f;
}

} // namespace

// The companion gauge of the second map: a word over its rows says what the mission asks, and
// its count is drawn whole on its plate, the longest the sample's missions reach too. It hangs
// from the header, and no stage the player goes on to rests under it or under the footer: each
// stage of the map as the map scrolls to it to open its dialog, and the next stage above the one
// the map centres after a play.
TEST_F(MapPartsWalk, TheCompanionGaugeSaysWhatItAsksAndNoStageToPlayRestsUnderIt)
{
    launch();
    ASSERT_NE(walkToMap(12000), nullptr) << "the map after the title";
    MapWndNormal* map = mapAfterClearing(13);
    ASSERT_NE(map, nullptr);
    ASSERT_TRUE(map->otomoGaugePlayer != nullptr && walk::isShown(map->otomoGaugePlayer)) << "the companion gauge";
    shot("companion gauge on the second map");
    // The home as the server left it, kept beside the pictures for a look in a window
    // (ZQ2_HOME=<it> zq2).
    std::error_code kept;
    std::filesystem::remove_all(walkDir() + "/home", kept);
    std::filesystem::copy(home.dir().path(), walkDir() + "/home", std::filesystem::copy_options::recursive, kept);

    // Its goal in words; its count whole, "61/100" too (the third mission's goal).
    const auto countAndGoal = [this, map](const char* count) {
        QuroInfo* quros = QuroInfo::getInstance();
        quros->prevOtomoQuroMissionCount = std::atoi(count);
        map->dispOtomoMission(false, true);
        const fillcheck::Reading gauge = fillcheck::read(map->otomoGaugePlayer);
        const fillcheck::Item *goal = nullptr, *shown = nullptr, *plate = nullptr;
        for (const fillcheck::Item& item : gauge.items) {
            if (item.type == fillcheck::Item::Word && item.path.find("ui_txt_otomo_goal") != std::string::npos)
                goal = &item;
            if (item.type == fillcheck::Item::Number && item.path.find("ui_systemfont_count/") != std::string::npos)
                shown = &item;
            if (item.path == "base")
                plate = &item;
        }
        EXPECT_TRUE(goal != nullptr && !goal->text.empty()) << "a word says what the mission asks";
        // The stage to play, named by its word, in digits that read on what they stand on.
        const fillcheck::Item *stage = nullptr, *stageWord = nullptr;
        for (const fillcheck::Item& item : gauge.items) {
            if (item.type == fillcheck::Item::Number && item.path.find("num_set_l_num_prepare_stage_1") != std::string::npos)
                stage = &item;
            if (item.type == fillcheck::Item::Word && item.path.find("ui_txt_otomo_stage") != std::string::npos)
                stageWord = &item;
        }
        ASSERT_NE(stage, nullptr) << "the stage's number is drawn";
        EXPECT_TRUE(stageWord != nullptr && !stageWord->text.empty()) << "a word names the stage's number";
        shot(std::string("companion gauge count ") + (count[0] == '0' ? "0" : "61"));
        // The game's dark digits on the dark plate stood off it by their thin edge only (a sixth
        // of their box); on a ground of their own, their strokes do (near half).
        const float ink = digitInkShare(Frame::readSurface(), stage->box);
        EXPECT_GE(ink, 0.3f) << "the stage's number " << stage->text << " reads off its ground (" << ink
                             << " of its box stands off it)";
        ASSERT_NE(shown, nullptr) << "the count is drawn";
        ASSERT_NE(plate, nullptr) << "the gauge's plate";
        EXPECT_EQ(shown->text, count) << "the count as drawn";
        // Inside the plate's cream rim, on which the white digits would vanish.
        const float rim = 20;
        const engine::Rect inside(plate->box.origin.x + rim, plate->box.origin.y + rim, plate->box.size.width - 2 * rim,
            plate->box.size.height - 2 * rim);
        EXPECT_TRUE(inside.containsPoint(shown->box.origin)
            && inside.containsPoint(engine::Vec2(shown->box.getMaxX(), shown->box.getMaxY())))
            << "the count " << count << " drawn whole on its plate: " << shown->path << " at " << shown->box.origin.x
            << "," << shown->box.origin.y << " " << shown->box.size.width << "x" << shown->box.size.height << ", "
            << plate->path << " at " << plate->box.origin.x << "," << plate->box.origin.y << " " << plate->box.size.width
            << "x" << plate->box.size.height;
    };
    const int shownId = QuroInfo::getInstance()->prevOtomoQuroMissionId;
    countAndGoal("0/30");
    QuroInfo::getInstance()->prevOtomoQuroMissionId = 3;
    countAndGoal("61/100");

    // The reward of each mission the sample's rows give, in words with its count and unit under
    // its icon (whose picture carries no number), on the plate, over nothing else the gauge draws.
    // Columns: the mission, its reward row's commodity, the words.
    const struct {
        int mission;
        int commodity;
        const char* words;
    } rewards[] = {
        { 1, 30130, "Score Up free for 30 min" },
        { 2, 8000, "Buddy ×2 for 30 min" },
        { 3, 110, "Unlimited clovers, 30 min" },
    };
    for (const auto& r : rewards) {
        SCOPED_TRACE("mission " + std::to_string(r.mission));
        const OtomoQuroMissionMast* row = MissionInfo::getInstance()->otomoQuroMissionMastMap.find(r.mission);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->rewardCommodityId, r.commodity) << "the sample's reward row";
        QuroInfo::getInstance()->prevOtomoQuroMissionId = r.mission;
        map->dispOtomoMission(false, true);
        frames.steps(2);
        shot("companion gauge reward " + std::to_string(r.commodity));
        const fillcheck::Reading gauge = fillcheck::read(map->otomoGaugePlayer);
        const fillcheck::Item *words = nullptr, *plate = nullptr;
        for (const fillcheck::Item& item : gauge.items) {
            if (item.type == fillcheck::Item::Word && item.path.find("ui_systemfont_reward_name/") != std::string::npos)
                words = &item;
            if (item.path == "base")
                plate = &item;
        }
        ASSERT_NE(words, nullptr) << "the reward is said in words";
        ASSERT_NE(plate, nullptr);
        EXPECT_EQ(words->text, r.words);
        const float rim = 20;
        const engine::Rect inside(plate->box.origin.x + rim, plate->box.origin.y + rim, plate->box.size.width - 2 * rim,
            plate->box.size.height - 2 * rim);
        EXPECT_TRUE(inside.containsPoint(words->box.origin)
            && inside.containsPoint(engine::Vec2(words->box.getMaxX(), words->box.getMaxY())))
            << "the reward's words drawn whole on the plate, " << words->box.size.width << " wide";
        for (const fillcheck::Item& item : gauge.items)
            if (&item != words && &item != plate && item.path.find("otomo_band_cover") == std::string::npos
                && item.box.size.width > 0 && overlap(item.box, words->box))
                ADD_FAILURE() << "the reward's words drawn over " << item.path;
    }
    QuroInfo::getInstance()->prevOtomoQuroMissionId = shownId;
    QuroInfo::getInstance()->prevOtomoQuroMissionCount = 0;
    map->dispOtomoMission(false, true);

    // What stands over the map where the stages pass: the gauge with its info button, and the bars.
    const engine::Rect gauge = drawnBounds(map->otomoGaugePlayer);
    engine::Rect info, footer, header;
    for (const fillcheck::Item& item : fillcheck::read(map->menuPlayer).items) {
        if (item.type == fillcheck::Item::Button && item.path.find("button_common_info_1") != std::string::npos)
            info = item.box;
        if (item.path.find("ui_footer_cover") != std::string::npos)
            footer = item.box;
        if (item.path.find("ui_header_cover") != std::string::npos)
            header = item.box;
    }
    ASSERT_GT(info.size.width, 0) << "the gauge's info button";
    ASSERT_GT(footer.size.height, 0) << "the footer's bar";
    ASSERT_GT(header.size.height, 0) << "the header's bar";
    const auto clearToTouch = [&](int stageId, const std::string& when) {
        frames.steps(30);
        const auto button = map->stageButtonPlayers.find(stageId);
        ASSERT_NE(button, map->stageButtonPlayers.end()) << "stage " << stageId << "'s button";
        const engine::Rect face = drawnBounds(button->second);
        ASSERT_GT(face.size.width, 0) << "stage " << stageId << " is drawn";
        shot("stage " + std::to_string(stageId) + " " + when);
        EXPECT_FALSE(overlap(face, gauge)) << "stage " << stageId << " " << when << " rests under the companion gauge";
        EXPECT_FALSE(overlap(face, info)) << "stage " << stageId << " " << when << " rests under the gauge's info button";
        EXPECT_GE(face.getMinY(), footer.getMaxY()) << "stage " << stageId << " " << when << " rests under the footer";
        EXPECT_LE(face.getMaxY(), header.getMinY()) << "stage " << stageId << " " << when << " rests under the header";
    };
    std::vector<int> stages;
    for (const StageMast* stage : ClientState::services()->getStageListByMapId(2))
        stages.push_back(stage->stageId);
    ASSERT_FALSE(stages.empty());
    for (const int stageId : stages) {
        bool scrolled = false;
        map->scrollToStage(2, stageId, [&scrolled] { scrolled = true; });
        ASSERT_TRUE(runUntil([&scrolled] { return scrolled; })) << "the map scrolls to stage " << stageId;
        clearToTouch(stageId, "scrolled to");
    }
    for (size_t i = 1; i < stages.size(); ++i) {
        GameData::getInstance()->setCurrentStageId(stages[i - 1]);
        map->scrollView->setContentOffset(map->getStageScrollOffset(), false);
        clearToTouch(stages[i], "above the stage played");
    }

    // The sheet its info button opens says in words what the missions ask and names the stage.
    BaseDialog* under = walk::topDialog();
    ASSERT_TRUE(tapPart("button_common_info_1"));
    ASSERT_TRUE(runUntil([under] { return walk::topDialog() != nullptr && walk::topDialog() != under; }));
    BaseDialog* sheet = walk::topDialog();
    frames.steps(40);
    shot("companion missions sheet");
    std::string how, stage;
    for (const fillcheck::Item& item : fillcheck::read(sheet).items) {
        if (item.type == fillcheck::Item::Word && item.path.find("ui_txt_otomo_mission_how") != std::string::npos)
            how = item.text;
        if (item.type == fillcheck::Item::Word && item.path.find("ui_txt_otomo_stage") != std::string::npos)
            stage = item.text;
    }
    EXPECT_FALSE(how.empty()) << "the sheet says what the missions ask";
    EXPECT_FALSE(stage.empty()) << "the sheet names the stage number";
}

// Every stage cleared on the last map, the run still open: the gauge stays on the map built again,
// says in words that no stage is left where it named the next one (no "Stage" without its
// number), and at the map's top the dojo's button stands clear of it.
TEST_F(MapPartsWalk, OnTheLastMapClearedTheCompanionGaugeSaysSoAndStandsClearOfTheDojo)
{
    launch();
    ASSERT_NE(walkToMap(12000), nullptr) << "the map after the title";
    // The run starts on the second map, where the sample's missions stand.
    ASSERT_NE(mapAfterClearing(13), nullptr);
    ASSERT_GT(QuroInfo::getInstance()->getOtomoQuroMissionId(), 0) << "a companion mission runs";
    // Every stage of the sample, the last map's last one too.
    MapWndNormal* map = mapAfterClearing(9999);
    ASSERT_NE(map, nullptr);
    // The home kept beside the pictures for a look in a window (ZQ2_HOME=<it> zq2).
    std::error_code kept;
    std::filesystem::remove_all(walkDir() + "/home_all_cleared", kept);
    std::filesystem::copy(
        home.dir().path(), walkDir() + "/home_all_cleared", std::filesystem::copy_options::recursive, kept);
    ASSERT_GT(QuroInfo::getInstance()->getOtomoQuroMissionEndDate(), 0) << "the run is still open";
    ASSERT_TRUE(map->otomoGaugePlayer != nullptr && walk::isShown(map->otomoGaugePlayer))
        << "the companion gauge on the map built with every stage cleared";
    frames.steps(2);
    shot("companion gauge with every stage cleared");
    std::string cleared, count;
    bool stageWord = false, stageNumber = false;
    for (const fillcheck::Item& item : fillcheck::read(map->otomoGaugePlayer).items) {
        if (item.type == fillcheck::Item::Word && item.path.find("ui_txt_otomo_all_cleared") != std::string::npos)
            cleared = item.text;
        if (item.type == fillcheck::Item::Word && item.path.find("ui_txt_otomo_stage") != std::string::npos)
            stageWord = true;
        if (item.type == fillcheck::Item::Number && item.path.find("num_set_l_num_prepare_stage_1") != std::string::npos)
            stageNumber = true;
        if (item.type == fillcheck::Item::Number && item.path.find("ui_systemfont_count/") != std::string::npos)
            count = item.text;
    }
    EXPECT_FALSE(cleared.empty()) << "a word says every stage is cleared";
    EXPECT_FALSE(stageWord && !stageNumber) << "the word \"Stage\" drawn with no number beside it";
    EXPECT_EQ(count, "0/30") << "the run's count as the server keeps it";

    // The map at its top: the dojo's button over nothing the menu draws.
    map->scrollView->setContentOffset(map->scrollView->minContainerOffset(), false);
    frames.steps(30);
    engine::Node* dojo = map->mapLayer->getChildByTag(MapWndNormal::kDojoButtonTag);
    ASSERT_NE(dojo, nullptr) << "the dojo's button at the map's top";
    const engine::Rect face = drawnBounds(dojo);
    ASSERT_GT(face.size.width, 0) << "the dojo's button is drawn";
    shot("the last map's top with every stage cleared");
    for (const fillcheck::Item& item : fillcheck::read(map->menuPlayer).items)
        if (item.box.size.width > 0 && overlap(item.box, face))
            ADD_FAILURE() << "the dojo's button under " << item.path << " (button " << face.getMinY() << ".."
                          << face.getMaxY() << ", it " << item.box.getMinY() << ".." << item.box.getMaxY() << ")";

    // The sheet names no stage either, and says the running mission's reward in words.
    BaseDialog* under = walk::topDialog();
    ASSERT_TRUE(tapPart("button_common_info_1"));
    ASSERT_TRUE(runUntil([under] { return walk::topDialog() != nullptr && walk::topDialog() != under; }));
    BaseDialog* sheet = walk::topDialog();
    frames.steps(40);
    shot("companion missions sheet with every stage cleared");
    std::string sheetCleared, reward;
    bool sheetStage = false;
    for (const fillcheck::Item& item : fillcheck::read(sheet).items) {
        if (item.type == fillcheck::Item::Word && item.path.find("ui_txt_otomo_all_cleared") != std::string::npos)
            sheetCleared = item.text;
        if (item.type == fillcheck::Item::Word && item.path.find("ui_txt_otomo_stage") != std::string::npos)
            sheetStage = true;
        if (item.type == fillcheck::Item::Word && item.path.find("dlg_otomo_mission_stage_clear/ui_systemfont_reward_name")
            != std::string::npos)
            reward = item.text;
    }
    EXPECT_FALSE(sheetCleared.empty()) << "the sheet says every stage is cleared";
    EXPECT_FALSE(sheetStage) << "the sheet's word \"Stage\" with no number";
    EXPECT_EQ(reward, "Score Up free for 30 min") << "the sheet's reward line in words";
}

// Every mission of the run done (no current mission, a stage ahead): the gauge's and the sheet's
// "complete" looks draw no word with nothing beside it ("Stage", "Reward", the goal), no icon for
// a reward there is not, and say in words that the missions are done.
TEST_F(MapPartsWalk, WithEveryMissionDoneTheGaugeAndTheSheetSaySo)
{
    launch();
    ASSERT_NE(walkToMap(12000), nullptr) << "the map after the title";
    MapWndNormal* map = mapAfterClearing(13);
    ASSERT_NE(map, nullptr);
    QuroInfo* quros = QuroInfo::getInstance();
    quros->prevOtomoQuroMissionId = 0;
    quros->setOtomoQuroMissionId(0);
    map->dispOtomoMission(false, true);
    frames.steps(2);
    ASSERT_TRUE(map->otomoGaugePlayer != nullptr && walk::isShown(map->otomoGaugePlayer)) << "the complete look";
    ASSERT_EQ(map->otomoGaugeState, 2);
    shot("companion gauge with every mission done");
    // The words drawn in a look, by part.
    const auto wordsOf = [](engine::Node* node) {
        std::map<std::string, std::string> words;
        for (const fillcheck::Item& item : fillcheck::read(node).items)
            if (item.type == fillcheck::Item::Word || item.type == fillcheck::Item::Number)
                words[item.path] = item.text;
        return words;
    };
    const auto has = [](const std::map<std::string, std::string>& words, const char* part) {
        return std::any_of(words.begin(), words.end(), [part](const auto& w) { return w.first.find(part) != std::string::npos; });
    };
    const auto gauge = wordsOf(map->otomoGaugePlayer);
    EXPECT_TRUE(has(gauge, "ui_txt_otomo_all_done")) << "a word says every mission is done";
    EXPECT_FALSE(has(gauge, "ui_txt_otomo_goal")) << "the goal's word with no count beside it";
    EXPECT_FALSE(has(gauge, "ui_txt_otomo_stage")) << "the word \"Stage\" with no number";

    BaseDialog* under = walk::topDialog();
    ASSERT_TRUE(tapPart("button_common_info_1"));
    ASSERT_TRUE(runUntil([under] { return walk::topDialog() != nullptr && walk::topDialog() != under; }));
    BaseDialog* sheet = walk::topDialog();
    frames.steps(40);
    shot("companion missions sheet with every mission done");
    const auto words = wordsOf(sheet);
    EXPECT_TRUE(has(words, "dlg_otomo_mission_complete/word_label")) << "the sheet's title says the missions are done";
    EXPECT_FALSE(has(words, "dlg_otomo_mission_complete/ui_txt_otomo_stage")) << "the sheet's \"Stage\" with no number";
    EXPECT_FALSE(has(words, "dlg_otomo_mission_complete/ui_txt_otomo_reward")) << "the sheet's \"Reward\" with no reward";
    // No reward is left: no stand-in icon stands for one.
    for (const fillcheck::Item& item : fillcheck::read(sheet).items)
        EXPECT_TRUE(item.path.find("dlg_otomo_mission_complete/ui_gifticon_dummy") == std::string::npos
            && item.path.find("dlg_otomo_mission_complete/set_gift_otomo_boost_icon") == std::string::npos)
            << item.path;
    for (const fillcheck::Item& item : fillcheck::read(map->otomoGaugePlayer).items)
        EXPECT_TRUE(item.path.find("otomo_mission_map_reward") == std::string::npos) << "the gauge's " << item.path;
}
