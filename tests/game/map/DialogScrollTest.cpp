// Stage dialogs' close codes per variant, and the map's scrolling: animated scrolls with their
// clamps and active flag, and the saved offset per kind of map.
#include "tests/game/map/MapTestSupport.h"

#include "engine/director/CCDirector.h"
#include "game/master/StageMast.h"

#include <tuple>

#include <gtest/gtest.h>

namespace maptest {
namespace {

using Kind = maprole::StageDialogKind;

// Drives a test map through scripted dialogs and scroll calls, lets time pass with runFor, and
// compares what the map did with tables of expected outcomes. Tests that script a dialog's result
// do so before the map is made, so the answer is ready when the map opens the dialog. The scroll
// tests attach a scroll view by hand, since scrollMap without one goes on at once. Fixture state
// such as session and dialogs lasts longer than one table row, so the loops that make maps clear
// or overwrite it and take each map out of the scene before the next row.
class DialogScrollTest : public MapTest { };

// The two counts are cumulative and include the first dialog: 1 and 1 means no reopening, 1 and 2
// a delayed one, 2 and 2 one within the first 0.2 s.
struct CloseCase {
    Kind kind;
    int code;
    // The map closes with the code.
    bool closes;
    // Dialogs opened within 0.2 s and within 0.8 s of the first close.
    size_t openedSoon;
    size_t openedLater;
};

TEST_F(DialogScrollTest, StageDialogCloseCodesActPerVariant)
{
    // variant, close code, map closes, dialogs opened after 0.2 s, after 0.8 s
    const CloseCase cases[] = {
        { Kind::Plain, 1, false, 1, 1 },
        { Kind::Plain, 3, false, 1, 2 },
        { Kind::Trial, 3, false, 1, 1 },
        { Kind::Fest, 3, false, 1, 1 },
        { Kind::Plain, 10, false, 2, 2 },
        { Kind::Trial, 10, false, 2, 2 },
        { Kind::Dojo, 10, false, 2, 2 },
        { Kind::Plain, 251, true, 1, 1 },
        { Kind::Craft, 251, true, 1, 1 },
        { Kind::Plain, 253, true, 1, 1 },
        { Kind::Trial, 252, true, 1, 1 },
        { Kind::Fest, 253, false, 1, 1 },
        { Kind::Plain, 255, true, 1, 1 },
        { Kind::Trial, 254, false, 1, 1 },
        { Kind::Dojo, 601, true, 1, 1 },
        { Kind::Plain, 409, false, 1, 1 },
    };
    enterScene();
    // Reopened dialogs close plainly, so the count stays readable.
    dialogs.codedCount = 1;
    for (const CloseCase& c : cases) {
        dialogs.opened.clear();
        // Codes are stored per kind, so a row replaces just its own kind's entry.
        dialogs.stageCodes[c.kind] = static_cast<EResultCode>(c.code);
        TestMap* map = makeMap();
        map->setActive(true);
        map->openStageDialog(c.kind, 7);
        runFor(0.2f);
        EXPECT_EQ(dialogs.opened.size(), c.openedSoon) << static_cast<int>(c.kind) << " " << c.code;
        // Brings the total to 0.8 s. For Plain, code 3 reopens the dialog in this stretch while
        // code 10 has already done so; a single check at the end could not tell them apart.
        runFor(0.6f);
        EXPECT_EQ(dialogs.opened.size(), c.openedLater) << static_cast<int>(c.kind) << " " << c.code;
        // Covers reopened dialogs too: they must keep the variant and the stage.
        for (const auto& o : dialogs.opened) {
            EXPECT_EQ(o.kind, c.kind);
            EXPECT_EQ(o.stageId, 7);
        }
        EXPECT_EQ(map->isClosing(), c.closes) << static_cast<int>(c.kind) << " " << c.code;
        if (c.closes) {
            EXPECT_EQ(static_cast<int>(map->getCloseResult()), c.code);
        } else {
            EXPECT_TRUE(map->isActive()) << "the dialog's close activates the map again";
        }
        // A map that closed may already have left the scene, so the parent is checked first.
        if (map->getParent() != nullptr)
            map->removeFromParent();
    }
}

TEST_F(DialogScrollTest, DialogsOnTheMapLieJustBelowTheCurrencyHeader)
{
    TestMap* map = makeMap();
    // Read from the header part itself, so the expectation follows the layout's z-order instead of
    // a fixed number.
    const int header = map->menuPlayer->getPart("menu_header_menu_header_1")->getLocalZOrder();
    EXPECT_EQ(map->getDialogZOrder(), header - 1);
    map->openDialogOnMap(MapStandInDialog::create("gift", 0, RESULT_OK), nullptr);
    EXPECT_TRUE(map->hasChildWnd()) << "a dialog hanging on the menu counts as the map's child";
    EXPECT_EQ(map->getDialogParent(), map->menuPlayer);
}

// The fraction moves the target by up to half a page: 1.0 subtracts 0.5 * 1334 = 667. Area -1 has
// a target of its own, 400 past the end of the three pages.
struct ScrollCase {
    int area;
    float fraction;
};

TEST_F(DialogScrollTest, ScrollMapMovesToTheClampedPageThenRestoresActivity)
{
    enterScene();
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    const engine::Vec2 origin = engine::Director::getInstance()->getVisibleOrigin();
    const ScrollCase cases[] = { { 1, 0.0f }, { 2, 0.0f }, { 2, 1.0f }, { 3, 1.0f }, { -1, 0.0f } };
    for (const ScrollCase& c : cases) {
        // Both starting states are needed: a scroll that simply switched the map on afterwards
        // would pass with an active map alone.
        for (const bool wasActive : { true, false }) {
            TestMap* map = makeMap();
            map->areaCount = 3;
            map->contentSize = engine::Size(750, 3 * 1334);
            map->scrollView = map->createMapScrollView();
            map->addChild(map->scrollView);
            map->setActive(wasActive);
            // For area -1 this gives -4002 - 400 = -4402, which lies beyond the lower bound, so
            // that row exercises the clamp.
            float expected = c.area == -1
                ? 3 * -1334.0f - 400.0f
                : origin.y + visible.height * 0.5f - map->getAreaPositionY(c.area) - 0.5f * c.fraction * 1334.0f;
            // The offset stays between 0 and the visible height minus the content height. With a
            // visible height of 1334 the range is -2668 to 0, so -4402 becomes -2668.
            expected = std::max(std::min(expected, 0.0f), visible.height - 3 * 1334.0f);
            int done = 0;
            bool activeInStep = true;
            // The step captures locals by reference, so it has to run before this loop body ends;
            // the waits below give it that time.
            map->scrollMap(
                c.area,
                [&] {
                    ++done;
                    // Sampled inside the step, since a check after the wait could not show which
                    // came first.
                    activeInStep = map->isActive();
                },
                c.fraction);
            EXPECT_FALSE(map->isActive());
            runFor(0.4f);
            EXPECT_EQ(done, 0) << "the step waits half a second after the move";
            // 1.4 s in total, enough for the move and the pause after it.
            runFor(1.0f);
            EXPECT_EQ(done, 1);
            EXPECT_EQ(activeInStep, wasActive) << "activity comes back before the continuation";
            EXPECT_NEAR(map->scrollView->getContentOffset().y, expected, 0.5f) << c.area << " " << c.fraction;
            map->removeFromParent();
        }
    }
    // Without a scroll view the chain goes on at once.
    TestMap* map = makeMap();
    // No time passes between the call and the check, so the step has to run inside scrollMap
    // itself.
    int done = 0;
    map->scrollMap(
        2, [&done] { ++done; }, 0.0f);
    EXPECT_EQ(done, 1);
}

// The kind is the key in session.offsets that the map type has to use; types 0 and 5 share Other.
struct OffsetCase {
    int mapType;
    int code;
    maprole::ScrollKind kind;
    bool restored;
};

TEST_F(DialogScrollTest, InitialOffsetIsRestoredOnlyForCodeZeroPerKindOfMap)
{
    // map type, create code, kind of saved offset, saved offset restored
    const OffsetCase cases[] = {
        { 0, 0, maprole::ScrollKind::Other, true },
        { 0, 1, maprole::ScrollKind::Other, false },
        { 1, 0, maprole::ScrollKind::Event, true },
        { 3, 0, maprole::ScrollKind::Dinner, true },
        { 5, 0, maprole::ScrollKind::Other, true },
        { 3, 104, maprole::ScrollKind::Dinner, false },
    };
    const float half = engine::Director::getInstance()->getVisibleSize().height * 0.5f;
    for (const OffsetCase& c : cases) {
        session.offsets.clear();
        // Must differ from the computed position, or the two outcomes would look alike. With a
        // visible height of 1334 the computed one is 667 - 300 - 1200 = -833.
        session.offsets[c.kind] = engine::Vec2(0, -500);
        // The 2 is also the key of the area record filled in below.
        session.rows[4] = { 4, 2 };
        TestMap* map = makeMap(c.mapType, static_cast<ECreateCode>(c.code));
        game().setCurrentStageId(4);
        map->scrollView = map->createMapScrollView();
        map->addChild(map->scrollView);
        map->scrollView->getContainer()->setContentSize(engine::Size(750, 4 * 1334));
        engine::Node* area = engine::Node::create();
        area->setPositionY(1200);
        map->addChild(area);
        map->areaRecords[2] = { nullptr, area };
        anim::Player* button = map->makeStageButton(4, false);
        area->addChild(button);
        // The stage's place: its area player, then its button's parent.
        map->areaRecords[2].player = button;
        button->setPositionY(300);
        map->initMapScrollPosition();
        // Without a restore the stage is centred: its button sits at 300 inside an area at 1200,
        // and half the visible height brings that point to the middle.
        const float y = c.restored ? -500.0f : half - 300.0f - 1200.0f;
        // The saved entry is checked along with the view, because in the rows without a restore
        // the computed position must also replace the saved -500.
        EXPECT_NEAR(session.offsets[c.kind].y, y, 0.5f) << c.mapType << " " << c.code;
        EXPECT_NEAR(map->scrollView->getContentOffset().y, y, 0.5f) << c.mapType << " " << c.code;
        map->removeFromParent();
    }
}

} // namespace
} // namespace maptest

namespace maptest {
namespace {

// The stage rows of one map, for the scroll factor.
class RowsDouble : public PlayModeDouble {
public:
    // The list points into rows, so it holds only while rows is neither resized nor destroyed.
    // Maps other than 3 get an empty list.
    std::vector<const StageMast*> getStageListByMapId(int32_t mapId) override
    {
        std::vector<const StageMast*> list;
        if (mapId == 3)
            for (const StageMast& row : rows)
                list.push_back(&row);
        return list;
    }
    std::vector<StageMast> rows;
};

TEST_F(DialogScrollTest, StageScrollFactorFollowsTheStagesPlaceInItsMap)
{
    RowsDouble rows;
    for (int i = 0; i < 8; ++i) {
        StageMast row;
        row.stageId = 300 + i;
        rows.rows.push_back(row);
    }
    state->setServices(&rows);
    // map, stage, factor
    const std::tuple<int, int, float> cases[] = { { 3, 302, 0.75f }, { 3, 307, 2.0f }, { 3, 300, 0.25f },
        { 3, -1, 0.0f }, { 3, 999, 2.25f }, { 4, 400, 0.0f } };
    // The factor is a quarter per place, counted from one: stage 302 is third, so 3 * 0.25 = 0.75.
    // A stage missing from the eight counts as the ninth, 2.25, while stage -1 and a map without
    // stages give 0.
    for (const auto& [mapId, stageId, factor] : cases)
        EXPECT_FLOAT_EQ(MapBaseWnd::stageScrollFactor(mapId, stageId), factor) << mapId << " " << stageId;
    // The double is a local, so the state must point back to the fixture's own before it goes out
    // of scope. The checks above are non-fatal, so a mismatch does not skip this.
    state->setServices(&playModes);
}

TEST_F(DialogScrollTest, RainbowChallengeOpensItsStageAfterTheScroll)
{
    enterScene();
    features.rainbowStage = 42;
    session.rows[42] = { 12, 2 };
    // Only 506 leads on to the stage dialog; 1 shows that another result opens nothing.
    for (const int result : { 1, 506 }) {
        dialogs.others.clear();
        dialogs.opened.clear();
        dialogs.otherCode = static_cast<EResultCode>(result);
        TestMap* map = makeMap();
        map->areaCount = 3;
        map->contentSize = engine::Size(750, 3 * 1334);
        map->scrollView = map->createMapScrollView();
        map->addChild(map->scrollView);
        map->setActive(true);
        map->onClickRainbowFlagEventButton(nullptr);
        dialogs.answer();
        EXPECT_EQ(dialogs.others, std::vector<std::string>({ "rainbow stage", "EventRainbowFlagDialog " }));
        runFor(0.2f);
        EXPECT_TRUE(dialogs.opened.empty()) << "not before the scroll has ended";
        runFor(1.5f);
        // Fatal on purpose: the next check reads opened[0], which does not exist in an empty list.
        ASSERT_EQ(dialogs.opened.size(), result == 506 ? 1u : 0u) << result;
        if (result == 506) {
            EXPECT_EQ(dialogs.opened[0].stageId, 42);
        }
        map->removeFromParent();
    }
}

} // namespace
} // namespace maptest
