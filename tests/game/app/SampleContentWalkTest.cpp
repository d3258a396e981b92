// What our sample content holds beyond the first stages, reached in the running game by touches
// from the map on the content as built, with nothing held by the test: stage 5, whose first
// cleared group lets a fifth kind onto the board, the spring meadow event with its own event
// stages and its how-to-play page, the dojo's hall, page and a past season's certificate, and the
// continue campaign's offer on the second map. The player's progress up to there is given by the
// server's own clears (a past dojo season by the dojo's answer); everything after is touched. A
// picture per screen goes to the feature walk folder "sample".
#include "anim/CustomSprite.h"
#include "anim/Player.h"
#include "engine/core/CCFileUtils.h"
#include "engine/director/CCDirector.h"
#include "engine/extension/CCScrollView.h"
#include "engine/renderer/CCImage.h"
#include "game/api/ClientState.h"
#include "game/api/CommodityInfo.h"
#include "game/api/DojoInfo.h"
#include "game/api/GameData.h"
#include "game/api/HttpInfo.h"
#include "game/api/PlayerData.h"
#include "game/api/StageInfo.h"
#include "game/app/GameManager.h"
#include "game/features/dojo/DojoDialogs.h"
#include "game/features/dojo/DojoWnd.h"
#include "game/features/tutorial/EventTutorialPages.h"
#include "game/map/MapWndEvent.h"
#include "game/map/MapWndNormal.h"
#include "game/master/CommodityMast.h"
#include "game/puzzle/QuroCell.h"
#include "game/puzzle/QuroMatrix.h"
#include "game/puzzle/screen/MainScene.h"
#include "game/puzzle/screen/MainWnd.h"
#include "game/puzzle/screen/PlayDialogs.h"
#include "game/puzzle/screen/StageInfoDialog.h"
#include "game/server/InsideServer.h"
#include "game/server/ServerRequest.h"
#include "game/server/records/ServerPlayerDatabase.h"
#include "game/server/records/ServerPlayerRecords.h"
#include "game/ui/BannerDialogs.h"
#include "game/ui/NumberSpriteCell.h"
#include "tests/game/app/PlayerFinger.h"
#include "tests/support/features/BoardWalk.h"
#include "tests/support/features/ScriptedAnswers.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>

namespace {

class SampleContentWalk : public featureroad::BoardWalkTest {
protected:
    SampleContentWalk()
        : BoardWalkTest("sample")
    {
    }

    InsideServer& server() { return GameManager::getInstance()->getHttpInfo()->getServer(); }

    // A new player who has cleared the stages up to lastCleared (and, past the first map, opened
    // the second), back on the normal map with the server's record read again.
    void walkToMapAfterClears(int lastCleared, bool pastFirstMap)
    {
        launch();
        ASSERT_NE(walkToMap(12000), nullptr) << "the map after the title";
        ASSERT_TRUE(server().debugClearStages(lastCleared, 3));
        if (pastFirstMap)
            server().getPlayerDatabase().player->lastUnlockedNormalMapId = 2;
        ASSERT_TRUE(reenterMap()) << "the map entered again on the server's record";
        frames.steps(60);
    }

    // Touches a piece of the largest group (or of the smallest of two or more) and waits for the
    // board's next turn; false when no such group is left.
    bool clearGroup(Group which)
    {
        const auto point = groupPoint(which, 2);
        if (!point)
            return false;
        tapAt(point->x, point->y);
        // The turn starts with the touch, and the board waits again once it has ended.
        if (!runUntil([this] { return !boardWaits(); }, 60))
            return false;
        return runUntil([this] { return boardWaits() || walk::topDialog() != nullptr; }, 1500);
    }

    // One finger pulled down the screen, which brings the map's upper pages in.
    void pullMapDown()
    {
        const engine::Size size = engine::Director::getInstance()->getVisibleSize();
        const engine::Vec2 from = walk::toScreen(engine::Vec2(size.width / 2.0f, size.height * 0.8f));
        const engine::Vec2 to = walk::toScreen(engine::Vec2(size.width / 2.0f, size.height * 0.2f));
        dragAt(from.x, from.y, to.x - from.x, to.y - from.y);
        frames.steps(30);
    }

    static bool onScreen(const engine::Node* node)
    {
        if (node == nullptr || !walk::isShown(node))
            return false;
        return walk::isOnScreen(walk::toScreen(node->convertToWorldSpace(engine::Vec2::ZERO)));
    }

    // The page as drawn: the share of the screen's pixels it changed against the picture before
    // it opened, and its picture from its own sheet standing whole in its scroll area.
    void expectPageDrawn(DojoTutorialPageDialog* page, const testsupport::Frame& before, const char* sheet)
    {
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->textureName, sheet);
        ASSERT_NE(page->scrollView, nullptr) << "the page's scroll area";
        engine::Node* container = page->scrollView->getContainer();
        ASSERT_NE(container, nullptr);
        ASSERT_FALSE(container->getChildren().empty()) << "the page's picture, found in its sheet";
        engine::Node* picture = container->getChildren().front();
        EXPECT_TRUE(walk::isShown(picture));
        EXPECT_GT(picture->getContentSize().width, 400.0f);
        EXPECT_GT(picture->getContentSize().height, 400.0f) << "a heading, pictures and their lines";
        const engine::Rect area = walk::drawnBox(page->scrollView);
        const engine::Rect drawn = walk::drawnBox(picture);
        EXPECT_TRUE(area.intersectsRect(drawn)) << "the picture shows in the page's area";
        const testsupport::Frame after = frame();
        ASSERT_EQ(before.rgba().size(), after.rgba().size());
        std::size_t changed = 0;
        for (std::size_t i = 0; i + 3 < after.rgba().size(); i += 4)
            if (std::abs(before.rgba()[i] - after.rgba()[i]) + std::abs(before.rgba()[i + 1] - after.rgba()[i + 1])
                    + std::abs(before.rgba()[i + 2] - after.rgba()[i + 2])
                > 24)
                ++changed;
        EXPECT_GT(static_cast<double>(changed) / static_cast<double>(after.rgba().size() / 4), 0.2)
            << "the page drawn over the screen";
    }

    // The colours a box of the screen (engine coordinates) shows, as shares of its pixels; each
    // channel is read to the nearest 32, so that a smoothed edge is no colour of its own.
    static std::map<std::uint32_t, double> colourShares(const testsupport::Frame& shot, const engine::Rect& box)
    {
        const engine::GLView* view = engine::Director::getInstance()->getOpenGLView();
        const float sx = static_cast<float>(shot.width()) / view->getDesignResolutionSize().width;
        const float sy = static_cast<float>(shot.height()) / view->getDesignResolutionSize().height;
        std::map<std::uint32_t, double> shares;
        int pixels = 0;
        for (int y = static_cast<int>(box.getMinY() * sy); y < static_cast<int>(box.getMaxY() * sy); ++y)
            for (int x = static_cast<int>(box.getMinX() * sx); x < static_cast<int>(box.getMaxX() * sx); ++x) {
                const testsupport::Rgba c = shot.at(x, y);
                const auto near = [](std::uint8_t v) { return static_cast<std::uint32_t>((v + 16) / 32); };
                shares[(near(c.r) << 16) | (near(c.g) << 8) | near(c.b)] += 1;
                ++pixels;
            }
        for (auto& [colour, share] : shares)
            share /= std::max(pixels, 1);
        return shares;
    }
    // How many colours each cover at least a share of the box: a picture of something shows
    // several, a stand-in block one and its border.
    static int coloursOver(const testsupport::Frame& shot, const engine::Rect& box, double least)
    {
        int count = 0;
        for (const auto& [colour, share] : colourShares(shot, box))
            count += share >= least ? 1 : 0;
        return count;
    }

    // The cell a part shows this frame, null when none.
    static const anim::CellEntry* shownCell(anim::CustomSprite* part)
    {
        auto* owner = part != nullptr ? dynamic_cast<anim::Player*>(part->getParent()) : nullptr;
        if (owner == nullptr || owner->getResourceSet() == nullptr || !walk::isShown(part) || !part->getState().visible)
            return nullptr;
        return owner->getResourceSet()->getReference(part->getState().cellIndex);
    }

    // The number a counter under a part of the panel draws, as read.
    static std::string drawnNumberOn(anim::Player* panel, const std::string& part)
    {
        anim::Player* host = panel != nullptr ? panel->getPartPlayer(part) : nullptr;
        auto* counter = host != nullptr ? dynamic_cast<NumberSpriteCell*>(host->getChildByName("NumberSprite")) : nullptr;
        return walk::drawnDigits(counter);
    }

    // From the map after the second map's stages, up to the held dojo's button and into its hall.
    void walkToTheDojoHall()
    {
        walkToMapAfterClears(12, true);
        if (HasFatalFailure())
            return;
        for (int pulls = 0; pulls < 40 && !onScreen(findPart("button_dojo")); ++pulls)
            pullMapDown();
        ASSERT_TRUE(onScreen(findPart("button_dojo"))) << "the held dojo's button above the maps";
        EXPECT_EQ(findPart("button_dojo_reserve"), nullptr) << "not the look of a dojo without an event";
        shot("map_dojo");
        ASSERT_TRUE(tapPart("button_dojo"));
        ASSERT_TRUE(runUntil([this] { return findActive<DojoWnd>() != nullptr; }, 900)) << "the dojo hall";
        frames.steps(30);
    }

    void expectHallReads(DojoWnd* hall);

    // Where a certificate leaves its place for the player's picture, in the certificate's own
    // points (its middle at the origin): the box of the stand-in picture the player's replaces.
    static engine::Rect picturePlace(anim::Player* certificate)
    {
        anim::CustomSprite* place = certificate->getPart("ui_usericon_dummy");
        const engine::Size size = place->getContentSize();
        const engine::Vec2 a = certificate->convertToNodeSpace(place->convertToWorldSpace(engine::Vec2::ZERO));
        const engine::Vec2 b
            = certificate->convertToNodeSpace(place->convertToWorldSpace(engine::Vec2(size.width, size.height)));
        return engine::Rect(std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y));
    }
    // The same place on the screen.
    static engine::Rect onScreenBox(anim::Player* certificate, const engine::Rect& local)
    {
        const engine::Vec2 a = certificate->convertToWorldSpace(local.origin);
        const engine::Vec2 b = certificate->convertToWorldSpace(engine::Vec2(local.getMaxX(), local.getMaxY()));
        return engine::Rect(std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y));
    }
    // How many colours each cover at least a share of a box of a written picture (its middle the
    // certificate's origin; rows written top first).
    static int coloursOverPicture(const engine::Image& picture, const engine::Rect& local, double least)
    {
        const int w = picture.getWidth();
        const int h = picture.getHeight();
        const int channels = picture.hasAlpha() ? 4 : 3;
        const int left = std::max(0, static_cast<int>(local.getMinX()) + w / 2);
        const int right = std::min(w, static_cast<int>(local.getMaxX()) + w / 2);
        const int bottom = std::max(0, static_cast<int>(local.getMinY()) + h / 2);
        const int top = std::min(h, static_cast<int>(local.getMaxY()) + h / 2);
        std::map<std::uint32_t, int> counts;
        int pixels = 0;
        for (int y = bottom; y < top; ++y)
            for (int x = left; x < right; ++x) {
                const unsigned char* c = picture.getData() + (static_cast<std::size_t>(h - 1 - y) * w + x) * channels;
                const auto near = [](unsigned char v) { return static_cast<std::uint32_t>((v + 16) / 32); };
                ++counts[(near(c[0]) << 16) | (near(c[1]) << 8) | near(c[2])];
                ++pixels;
            }
        int count = 0;
        for (const auto& [colour, n] : counts)
            count += n >= least * std::max(pixels, 1) ? 1 : 0;
        return count;
    }
};

// Pieces cleared one by one tell the stage where they were; a large group that turns into a
// special piece does not, so the walk clears small groups, as a new player mostly does.
TEST_F(SampleContentWalk, StageFiveLetsAFifthKindOntoTheBoardOnceAGroupIsCleared)
{
    if (!hasContent())
        GTEST_SKIP() << "no built content";
    walkToMapAfterClears(4, false);
    if (HasFatalFailure())
        return;
    shot("map_stage5");
    ASSERT_TRUE(tapPart("button_stage_5")) << "stage 5's button on the map";
    playFromTheStageDialog();
    if (HasFatalFailure())
        return;
    ASSERT_EQ(GameData::getInstance()->getStageId(), 5);
    shot("stage5_board");
    const int kindsAtStart = StageInfo::getInstance()->getAppearKindLimit();
    EXPECT_EQ(kindsAtStart, 4);
    EXPECT_LE(drawnKinds().size(), 4u);

    ASSERT_TRUE(clearGroup(Group::Smallest));
    EXPECT_EQ(StageInfo::getInstance()->getAppearKindLimit(), kindsAtStart + 1) << "the rule change after a clear";
    // The refills bring the new kind; later clears do not raise the count again.
    for (int taps = 0; taps < 8 && drawnKinds().size() < 5 && boardWaits(); ++taps)
        ASSERT_TRUE(clearGroup(Group::Largest));
    frames.steps(2);
    shot("stage5_fifth_kind");
    EXPECT_EQ(drawnKinds().size(), 5u);
    EXPECT_EQ(StageInfo::getInstance()->getAppearKindLimit(), kindsAtStart + 1);
}

TEST_F(SampleContentWalk, TheSpringMeadowEventOpensItsMapAndItsFirstStageLaysItsOwnBoard)
{
    if (!hasContent())
        GTEST_SKIP() << "no built content";
    walkToMapAfterClears(12, true);
    if (HasFatalFailure())
        return;
    shot("map_with_event");
    ASSERT_TRUE(tapPart("button_event_event_dummy_1")) << "the event's button on the map";
    ASSERT_TRUE(runUntil([this] { return currentEventMap() != nullptr && currentEventMap()->isActive(); }, 3000))
        << "the event map";
    frames.steps(60);
    shot("event_map");
    for (int stage = 1; stage <= 3; ++stage)
        EXPECT_NE(findPart("button_stage_" + std::to_string(stage)), nullptr) << "event stage " << stage;

    // The first stage stands at the bottom, where the deck's footer character covers the
    // button's middle: the finger goes to its uncovered lower right corner.
    anim::CustomSprite* first = findPart("button_stage_1");
    ASSERT_NE(first, nullptr);
    const engine::Vec2 corner = walk::toScreen(first->convertToWorldSpace(engine::Vec2::ZERO) + engine::Vec2(44, -44));
    tapAt(corner.x, corner.y);
    playFromTheStageDialog();
    if (HasFatalFailure())
        return;
    shot("event_board");
    EXPECT_EQ(GameData::getInstance()->getPlayMode(), GameData::kEventMode);
    EXPECT_EQ(GameData::getInstance()->getStageId(), 5101);
    // The event stage's own rows: two corners left empty and a chocolate in the middle.
    QuroMatrix* board = playWindow()->getBoard();
    for (const auto& [l, r] : { std::pair { 0, 0 }, std::pair { 4, 4 } }) {
        QuroCell* cell = board->findMatrix(l, r);
        ASSERT_NE(cell, nullptr);
        EXPECT_TRUE(cell->isClosed()) << l << "," << r;
        EXPECT_EQ(cell->getQuro(), nullptr) << l << "," << r;
    }
    QuroCell* middle = board->findMatrix(2, 2);
    ASSERT_NE(middle, nullptr);
    ASSERT_NE(middle->getGimmickLayer(), nullptr);
    EXPECT_EQ(middle->getGimmickLayer()->getGimmickId(), 401);
    EXPECT_TRUE(walk::isShown(middle->getGimmickLayer()));
    EXPECT_EQ(drawnKinds().size(), 3u) << "the event stage's three kinds";
    // The play loaded its pieces' projects in the event's own look, each one there to load.
    std::vector<std::string> preloads;
    ASSERT_TRUE(MainScene::getPreloadFiles(preloads));
    for (const std::string& path : preloads)
        EXPECT_TRUE(engine::FileUtils::getInstance()->isFileExist(path)) << path << " is missing";
}

// The event map's missions hold the event's How to play: its page, drawn in the event's own
// sheet, scrolls in the news dialog; the event map's Main map button leads back.
TEST_F(SampleContentWalk, TheSpringMeadowEventsMissionsOpenItsHowToPlayPage)
{
    if (!hasContent())
        GTEST_SKIP() << "no built content";
    walkToMapAfterClears(12, true);
    if (HasFatalFailure())
        return;
    ASSERT_TRUE(tapPart("button_event_event_dummy_1")) << "the event's button on the map";
    ASSERT_TRUE(runUntil([this] { return currentEventMap() != nullptr && currentEventMap()->isActive(); }, 3000))
        << "the event map";
    frames.steps(60);
    shot("event_map_missions");
    ASSERT_TRUE(tapPart("button_mission_event_2")) << "the event map's missions button";
    ASSERT_TRUE(runUntil([] { return walk::topDialog() != nullptr && walk::topDialog()->isActive(); }, 600))
        << "the event's missions";
    frames.steps(30);
    shot("event_missions");
    ASSERT_TRUE(tapPart("button_all_event_tuto_1")) << "the missions' How to play";
    BannerEventDialog* page = nullptr;
    ASSERT_TRUE(runUntil([this, &page] {
        page = find<BannerEventDialog>();
        return page != nullptr && page->isActive();
    }, 600)) << "the event's page";
    EXPECT_EQ(page->eventId, "ev001");
    ASSERT_NE(page->scrollView, nullptr) << "the page's picture, found in the event's sheet";
    ASSERT_NE(page->scrollView->getContainer(), nullptr);
    EXPECT_GT(page->scrollView->getContainer()->getContentSize().height, 700.0f)
        << "the whole page: its days, picture, stages and how to play them";
    frames.steps(20);
    shot("event_how_to_play");
    ASSERT_TRUE(tapPart("button_common_close"));
    EXPECT_TRUE(runUntil([this] { return find<BannerEventDialog>() == nullptr; }, 600));
    // A player who entered the event leaves it for the normal map by the event map's own button.
    ASSERT_TRUE(tapPart("button_common_close2_1")) << "the event's missions' close button";
    ASSERT_TRUE(runUntil([this] { return currentEventMap() != nullptr && currentEventMap()->isActive(); }, 600));
    ASSERT_TRUE(tapPart("button_normalmap_normalmap_1")) << "the event map's Main map button";
    const bool back = runUntil([this] { return currentMap() != nullptr && currentMap()->isActive(); }, 3000);
    shot("event_map_left");
    EXPECT_TRUE(back) << "the normal map after the event map's Main map button";
}

// The dojo's event is held: its hall, above the last map, opens from the map by touch for a player
// on the second map (not yet past the last stage, so the hall waits), and its info button opens
// the dojo's page.
TEST_F(SampleContentWalk, TheDojosHallAboveTheMapOpensTheDojosPage)
{
    if (!hasContent())
        GTEST_SKIP() << "no built content";
    walkToTheDojoHall();
    if (HasFatalFailure())
        return;
    DojoWnd* hall = find<DojoWnd>();
    EXPECT_EQ(hall->getEventId(), "ev002");
    EXPECT_EQ(hall->getOpenState(), DojoInfo::OPEN_BEFORE) << "the last stage is not cleared yet";
    shot("dojo_hall");
    expectHallReads(hall);
    // A touch where the play button stands once the dojo opens starts no play the server refuses.
    {
        // The hall's words stand in its place.
        anim::CustomSprite* place = findPart("ui_txt_dojo_before");
        ASSERT_NE(place, nullptr);
        const engine::Vec2 where = walk::toScreen(place->convertToWorldSpace(
            engine::Vec2(place->getContentSize().width / 2, place->getContentSize().height / 2)));
        tapAt(where.x, where.y);
        frames.steps(60);
        EXPECT_EQ(walk::topDialog(), nullptr) << "a stage dialog or a refusal over the waiting hall";
        EXPECT_TRUE(hall->isActive());
    }

    const testsupport::Frame before = frame();
    ASSERT_TRUE(tapPart("button_common_info")) << "the hall's info button";
    ASSERT_TRUE(waitActive<DojoTutorialPageDialog>()) << "the dojo's page";
    frames.steps(20);
    expectPageDrawn(find<DojoTutorialPageDialog>(), before, "ui/texture/ui_tuto_dojo");
    shot("dojo_page");
    ASSERT_TRUE(tapPart("button_common_close2_1"));
    EXPECT_TRUE(runUntil([this] { return find<DojoTutorialPageDialog>() == nullptr && find<DojoWnd>()->isActive(); }));
}

// The hall as drawn reads as a finished screen: the master is a picture of someone, not a block;
// the not-yet-ranked level is a word from the level's words picture; the reward and the clears
// left are named by words of the label table, and the master's button carries its word.
void SampleContentWalk::expectHallReads(DojoWnd* hall)
{
    const testsupport::Frame shot = frame();
    ASSERT_NE(hall->getMasterPlayer(), nullptr);
    anim::CustomSprite* master = hall->getMasterPlayer()->getPart("body");
    ASSERT_NE(master, nullptr);
    EXPECT_TRUE(walk::isShown(master));
    EXPECT_GE(coloursOver(shot, walk::drawnBox(master), 0.03), 4) << "the master: a figure of several colours";

    anim::CustomSprite* level = findPart("ui_dojo_txt_rank-entry");
    const anim::CellEntry* levelCell = shownCell(level);
    ASSERT_NE(levelCell, nullptr) << "the not-yet-ranked word";
    EXPECT_NE(levelCell->texturePath.find("ui_dojo_txt_words.png"), std::string::npos) << levelCell->texturePath;
    EXPECT_GE(coloursOver(shot, walk::drawnBox(level), 0.03), 3) << "letters, their outline and the wall behind";

    struct Named {
        const char* part;
        const char* what;
    };
    for (const Named& n : { Named { "ui_txt_dojo_next_reward", "the next rank's reward" },
             Named { "ui_txt_dojo_clears_left", "the clears left" } }) {
        const anim::CellEntry* cell = shownCell(findPart(n.part));
        ASSERT_NE(cell, nullptr) << n.what;
        EXPECT_STREQ(cell->cellMapName, "words") << n.what << ": a word of the label table";
    }
    anim::CustomSprite* button = findPart("button_dummy_qurogami");
    ASSERT_NE(button, nullptr);
    ASSERT_NE(button->getChildPlayer(), nullptr);
    EXPECT_NE(shownCell(button->getChildPlayer()->getPart("word_label")), nullptr) << "the master's button's word";

    // What a player reads or touches, as drawn: each inside the window and clear of the others,
    // and the numbers large enough to read.
    struct Drawn {
        std::string what;
        engine::Rect box;
    };
    std::vector<Drawn> drawn { { "the master", walk::drawnBox(master) }, { "the level", walk::drawnBox(level) } };
    for (const char* part : { "ui_dojo_belt", "ui_txt_dojo_next_reward", "ui_txt_dojo_clears_left" })
        drawn.push_back({ part, walk::drawnBox(findPart(part)) });
    // The player's own picture hangs on its part.
    anim::CustomSprite* icon = findPart("usericon");
    ASSERT_TRUE(icon != nullptr && !icon->getChildren().empty()) << "the player's picture";
    drawn.push_back({ "the player's picture", walk::drawnBox(icon->getChildren().front()) });
    // A button is drawn by its face, which a part hidden from the start never makes.
    const auto faceOf = [this](const char* part) -> anim::Player* {
        anim::Player* face = findPart(part) != nullptr ? findPart(part)->getChildPlayer() : nullptr;
        return face != nullptr && walk::isShown(findPart(part)) && walk::isShown(face) ? face : nullptr;
    };
    const bool playShown = faceOf("button_dojo_stage") != nullptr;
    for (const char* part : { "button_dummy_qurogami", "button_dojo_reward", "button_common_info", "button_dojo_stage",
             "button_normalmap" }) {
        // The play button stands hidden while the dojo waits (below).
        if (std::string(part) == "button_dojo_stage" && !playShown)
            continue;
        anim::Player* face = faceOf(part);
        ASSERT_NE(face, nullptr) << part;
        drawn.push_back({ part, walk::drawnBox(face->getPart("normal")) });
    }
    // The season's end above the master, clear of him in every look he breathes in, at every frame.
    anim::CustomSprite* time = findPart("systemfont_time");
    ASSERT_TRUE(time != nullptr && !time->getChildren().empty()) << "the season's end";
    const engine::Rect ends = walk::drawnBox(time->getChildren().front());
    drawn.push_back({ "the season's end", ends });
    for (const char* look : { "before", "wait_1", "wait_2", "wait_3", "wait_4" }) {
        hall->getMasterPlayer()->play(std::string("anm_qurogami_dojo/") + look, 0, 0);
        float highest = 0;
        for (int step = 0; step < 90; ++step) {
            frames.step();
            highest = std::max(highest, walk::drawnBox(master).getMaxY());
        }
        EXPECT_LT(highest, ends.getMinY() + 2) << "the master breathing in " << look << " reaches the season's end";
    }
    const bool waiting = hall->getOpenState() == DojoInfo::OPEN_BEFORE;
    hall->getMasterPlayer()->play(waiting ? "anm_qurogami_dojo/before" : "anm_qurogami_dojo/wait_1", 0, 0);
    // Until the dojo takes plays, the hall says what opens it where its play button would stand.
    EXPECT_EQ(playShown, !waiting) << "the play button";
    anim::CustomSprite* notice = findPart("ui_txt_dojo_before");
    EXPECT_EQ(walk::isShown(notice), waiting) << "what opens the dojo";
    if (waiting && notice != nullptr) {
        const anim::CellEntry* cell = shownCell(notice);
        EXPECT_TRUE(cell != nullptr && std::string(cell->cellMapName) == "words")
            << "what opens the dojo: a word of the label table";
        drawn.push_back({ "what opens the dojo", walk::drawnBox(notice) });
    }
    for (const char* part : { "num_set_dojo-reward", "num_set_dojo_play" }) {
        NumberSpriteCell* counter = walk::counterUnder(findPart(part));
        ASSERT_NE(counter, nullptr) << part;
        EXPECT_FALSE(walk::drawnDigits(counter).empty()) << part;
        const engine::Rect digits = walk::digitsBox(counter);
        EXPECT_GE(digits.size.height, 18.0f) << part << ": digits large enough to read";
        drawn.push_back({ part, digits });
    }
    const engine::Size window = engine::Director::getInstance()->getOpenGLView()->getDesignResolutionSize();
    const engine::Rect inside(0, 0, window.width, window.height);
    for (std::size_t i = 0; i < drawn.size(); ++i) {
        const Drawn& a = drawn[i];
        EXPECT_GT(a.box.size.width, 0.0f) << a.what;
        EXPECT_TRUE(inside.containsPoint(a.box.origin)
            && inside.containsPoint(engine::Vec2(a.box.getMaxX(), a.box.getMaxY())))
            << a.what << " inside the window";
        for (std::size_t j = i + 1; j < drawn.size(); ++j) {
            const engine::Rect& b = drawn[j].box;
            // Edges a point inside each other still read as side by side.
            const float across = std::min(a.box.getMaxX(), b.getMaxX()) - std::max(a.box.getMinX(), b.getMinX());
            const float up = std::min(a.box.getMaxY(), b.getMaxY()) - std::max(a.box.getMinY(), b.getMinY());
            EXPECT_FALSE(across > 2 && up > 2) << a.what << " drawn over " << drawn[j].what;
        }
    }
}

// A past season's certificate, from the hall's certificates button and the record list's latest
// one, shows the player's picture in its place, on the screen and in the picture it writes. Our
// server keeps no past seasons: the dojo's answer brings one, of the player as the server has it.
TEST_F(SampleContentWalk, TheDojosPastCertificateShowsThePlayersPicture)
{
    if (!hasContent())
        GTEST_SKIP() << "no built content";
    HttpInfo* http = GameManager::getInstance()->getHttpInfo();
    http->setAnswerHook([](const std::string& url, std::string&, ServerResponse& response) {
        if (url.find("/eventDojo/getDojoInfo") == std::string::npos)
            return;
        const PlayerData* me = ClientState::getInstance()->getPlayerData();
        const std::string record = R"({"dojoLevelRecordList":[{"eventId":"ev_past","dojoLevel":12,"userName":"Me",)"
                                   R"("pictureId":)"
            + std::to_string(me->getPictureId()) + R"(,"pictureIdFlg":)" + std::to_string(me->getPictureIdFlg())
            + R"(,"titleId":0,"recordDate":1000}]})";
        if (std::string with = featureroad::withMembers(response.data, record); !with.empty())
            response.data = with;
    });
    struct Unhook {
        HttpInfo* http;
        ~Unhook() { http->setAnswerHook(nullptr); }
    } unhook { http };
    walkToTheDojoHall();
    if (HasFatalFailure())
        return;
    ASSERT_EQ(DojoInfo::getInstance()->getRecordList().size(), 1u) << "the past season, answered";

    // A picture of someone: its face, outline and ground, not the paper alone.
    constexpr int kPictureColours = 3;
    ASSERT_TRUE(tapPart("button_dojo_past-certificate")) << "the hall's certificates button";
    ASSERT_TRUE(waitActive<DojoRecordlistDialog>()) << "the record list";
    frames.steps(20);
    shot("dojo_records");
    anim::Player* latest = find<DojoRecordlistDialog>()->player->getPartPlayer("certificate_last");
    ASSERT_NE(latest, nullptr);
    EXPECT_GE(coloursOver(frame(), onScreenBox(latest, picturePlace(latest)), 0.03), kPictureColours)
        << "the latest certificate's picture";

    ASSERT_TRUE(tapPart("button_dummy_certificate_1")) << "the latest certificate";
    DojoRecordDialog* certificate = nullptr;
    ASSERT_TRUE(runUntil([this, &certificate] {
        certificate = findActive<DojoRecordDialog>();
        return certificate != nullptr && certificate->isImageWritten();
    })) << "the certificate, its picture written";
    frames.steps(20);
    shot("dojo_certificate");
    anim::Player* paper = certificate->getCertificatePlayer();
    ASSERT_NE(paper, nullptr);
    const engine::Rect place = picturePlace(paper);
    EXPECT_GE(coloursOver(frame(), onScreenBox(paper, place), 0.03), kPictureColours) << "the picture on the screen";
    engine::Image written;
    ASSERT_TRUE(written.initWithImageFile(DojoRecordDialog::imagePath()));
    ASSERT_EQ(written.getWidth(), DojoRecordDialog::kImageSize);
    EXPECT_GE(coloursOverPicture(written, place, 0.03), kPictureColours) << "the picture in the written certificate";
    ASSERT_TRUE(tapPart("button_common_close2_1"));
    EXPECT_TRUE(waitActive<DojoRecordlistDialog>());
}

// The continue campaign runs: a stage of the second map played out of moves offers the first of
// the campaign's four continues, at its own price and moves.
TEST_F(SampleContentWalk, ASecondMapStageOutOfMovesOffersTheContinueCampaignsFirstContinue)
{
    if (!hasContent())
        GTEST_SKIP() << "no built content";
    walkToMapAfterClears(15, true);
    if (HasFatalFailure())
        return;
    // Stage 16, the fourth of the second map, from its button on the map.
    MapWndNormal* map = currentMap();
    const auto area = map->getAreaNodes().find(2);
    ASSERT_NE(area, map->getAreaNodes().end());
    anim::CustomSprite* stage = area->second.page->getPart("button_stage_4");
    ASSERT_NE(stage, nullptr);
    const engine::Vec2 at = screenPointOf(stage);
    tapAt(at.x, at.y);
    playFromTheStageDialog();
    if (HasFatalFailure())
        return;
    ASSERT_EQ(GameData::getInstance()->getStageId(), 16);
    shot("stage16_board");
    // The deal is cut to its last three moves, too few for its missions (eighteen pieces, twelve of
    // one kind) by the smallest groups: those moves are touched until they run out.
    GameData* game = GameData::getInstance();
    game->setMoveLimit(game->getMovesUsed() + 3);
    ContinueDialog* offer = nullptr;
    for (int taps = 0; taps < 6 && offer == nullptr && boardWaits(); ++taps) {
        ASSERT_TRUE(clearGroup(Group::Smallest)) << "a group to clear";
        runUntil([this, &offer] {
            offer = find<ContinueDialog>();
            return (offer != nullptr && offer->isActive()) || boardWaits();
        });
        if (offer != nullptr && !offer->isActive())
            offer = nullptr;
    }
    ASSERT_NE(offer, nullptr) << "the continue offer once the moves ran out";
    frames.steps(30);
    shot("continue_campaign_offer");
    EXPECT_EQ(offer->getAnimePackName(), "anm_dlg_move_continue_cp");
    anim::Player* panel = offer->player->getPartPlayer(offer->getButtonParentPart());
    ASSERT_NE(panel, nullptr);
    for (int n = 1; n <= 4; ++n) {
        anim::CustomSprite* badge = panel->getPart("ui_dialog_continue_cp_continue_" + std::to_string(n));
        ASSERT_NE(badge, nullptr);
        EXPECT_EQ(walk::isShown(badge) && badge->getState().visible, n == 1) << "the campaign's continue " << n;
    }
    // The shown words read at the default window (half the design size): their letters' rows, dark
    // on the offer's light ground, stand at least 12 pixels tall there.
    {
        const testsupport::Frame shown = frame();
        const engine::Rect box = walk::drawnBox(panel->getPart("ui_dialog_continue_cp_continue_1"));
        int top = -1;
        int bottom = -1;
        for (int y = static_cast<int>(box.getMinY()); y < static_cast<int>(box.getMaxY()); ++y)
            for (int x = static_cast<int>(box.getMinX()); x < static_cast<int>(box.getMaxX()); ++x) {
                const testsupport::Rgba px = shown.at(x, y);
                if (px.r + px.g + px.b < 380) {
                    top = top < 0 ? y : top;
                    bottom = y;
                    break;
                }
            }
        EXPECT_GE(bottom - top + 1, 24) << "the letters of \"which continue\" in a box " << box.size.width << " x "
                                        << box.size.height;
    }
    const CommodityMast* first = CommodityInfo::getInstance()->getCommodityMast(211);
    ASSERT_NE(first, nullptr) << "the campaign's first continue";
    EXPECT_EQ(drawnNumberOn(panel->getPartPlayer(offer->getBuyButtonParts().first),
                  first->price > 9 ? "num_set_right_num_2digit_1" : "num_set_right_num_1digit_1"),
        std::to_string(first->price))
        << "the first campaign continue's price";
    std::string moves;
    for (const char* part : { "num_set_center_num_move_1", "num_set_center_num_move_2", "num_set_center_num_move_3" })
        moves += drawnNumberOn(panel, part);
    EXPECT_EQ(moves, "5") << "its moves, without the plain offer's bonus";
}

} // namespace
