// The map's lottery as a player who has earned it meets it: a tap on Lottery rolls the team's
// characters across the map, and every picture of that show stands whole inside the window; each
// character's result then says in words what it brought back; once the map stands again, the first
// tap on Gift box opens it (nothing left over the map takes that touch).
#include "tests/game/features/fillcheck/FillCheckWalk.h"

#include "game/features/event/QurokorogashiResultDialog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace fillwalk {
namespace {

class LotteryShowWalk : public FillCheckWalk, public ::testing::WithParamInterface<int> {
protected:
    LotteryShowWalk()
        : FillCheckWalk("fillcheck_lottery")
    {
    }

    // The parts of the show now drawn (shown, with some size) that reach past the window's edges.
    std::vector<std::string> partsOffTheWindow(anim::Player* show) const
    {
        const engine::Size size = director->getVisibleSize();
        const engine::Rect window(0, 0, size.width, size.height);
        std::vector<std::string> off;
        for (const fillcheck::Item& item : fillcheck::read(show).items) {
            if (item.box.size.width <= 0 || item.box.size.height <= 0)
                continue;
            // A pixel of slack for the edges' rounding.
            const engine::Rect box = item.box;
            if (box.getMinX() < window.getMinX() - 1 || box.getMaxX() > window.getMaxX() + 1
                || box.getMinY() < window.getMinY() - 1 || box.getMaxY() > window.getMaxY() + 1)
                off.push_back(item.path);
        }
        return off;
    }
};

// The parameter: how many characters the team seats (each rolls in a lane of its own).
TEST_P(LotteryShowWalk, TheShowStandsInTheWindowEachResultSaysItsPrizeAndTheGiftBoxAnswersAfter)
{
    const int team = GetParam();
    ASSERT_TRUE(arrivePastStage9());
    EXPECT_TRUE(server().debugClearStages(10, 3));
    ASSERT_TRUE(server().debugGrantAllQuro());
    ServerPlayerDatabase& records = server().getPlayerDatabase();
    ASSERT_GE(records.playerQuroList.size(), static_cast<std::size_t>(team)) << "characters to roll";
    for (std::size_t i = 0; i < records.playerQuroList.size(); ++i)
        records.playerQuroList[i]->myQuroIndex = static_cast<int>(i) < team ? static_cast<int>(i) : -1;
    ASSERT_TRUE(server().debugResetRollingRecovery()) << "the lottery due";
    reenterMap();
    ASSERT_FALSE(HasFatalFailure());

    std::string button;
    runUntil([this, &button] {
        for (const char* name : { "button_rolling_1", "button_rolling_2", "button_rolling_3" })
            if (findPart(name) != nullptr)
                button = name;
        return !button.empty();
    }, 300);
    ASSERT_FALSE(button.empty()) << "the Lottery button on the map";
    MapWndNormal* map = currentMap();
    ASSERT_NE(map, nullptr);
    ASSERT_TRUE(tapPart(button, 1)) << "Lottery tapped";

    // The show plays untouched, at its own pace, to its first result; each frame's pictures read.
    std::vector<std::string> off;
    anim::Player* last = nullptr;
    int shown = 0;
    int pictures = 0;
    const bool toResult = runUntil([&] {
        if (findActive<QurokorogashiResultDialog>() != nullptr)
            return true;
        if (map->rollingAnimePlayer != nullptr) {
            last = map->rollingAnimePlayer;
            ++shown;
            for (const std::string& part : partsOffTheWindow(map->rollingAnimePlayer))
                if (std::find(off.begin(), off.end(), part) == off.end())
                    off.push_back(part);
            if (shown % 60 == 1)
                shot("lottery show " + std::to_string(++pictures));
        }
        return false;
    }, 1800);
    ASSERT_TRUE(toResult) << "the show ends in a result";
    EXPECT_GT(shown, 300) << "the show plays its sections, not a flash";
    std::string list;
    for (const std::string& part : off)
        list += "\n  " + part;
    EXPECT_TRUE(off.empty()) << "drawn past the window's edges:" << list;

    // While the results show, the show's last picture stays: its characters stand back on the
    // footer's strip, clear of the footer's buttons and words.
    ASSERT_NE(last, nullptr);
    ASSERT_NE(map->footerPlayer, nullptr);
    const std::vector<fillcheck::Item> footer = fillcheck::read(map->footerPlayer).items;
    int standing = 0;
    for (const fillcheck::Item& character : fillcheck::read(last).items) {
        if (character.box.size.width <= 0 || character.box.size.height <= 0)
            continue;
        ++standing;
        for (const fillcheck::Item& item : footer)
            if (item.type != fillcheck::Item::Picture && item.box.intersectsRect(character.box))
                ADD_FAILURE() << character.path << " drawn over the footer's " << item.path << " " << item.text;
    }
    EXPECT_EQ(standing, team) << "each character back on the strip";

    // Each result says what it gives in words, and closes to the next, then to the map.
    int results = 0;
    const auto nextResult = [this]() -> QurokorogashiResultDialog* {
        runUntil([this] { return findActive<QurokorogashiResultDialog>() != nullptr || mapStands(); }, 600);
        return findActive<QurokorogashiResultDialog>();
    };
    while (auto* result = nextResult()) {
        frames.steps(40);
        const std::string screen = "lottery result " + std::to_string(++results);
        look(screen, result);
        bool words = false;
        for (const fillcheck::Item& item : readings[screen].items)
            words = words || (item.type == fillcheck::Item::Word && item.text.size() > 3);
        EXPECT_TRUE(words) << screen << " names its prize in words";
        // The closing words stand inside the frame, their tails clear of its rim.
        const fillcheck::Item* closing = nullptr;
        const fillcheck::Item* frame = nullptr;
        for (const fillcheck::Item& item : readings[screen].items) {
            if (item.type == fillcheck::Item::Word && item.path.find("ui_txt_tap_close") != std::string::npos)
                closing = &item;
            if (item.type == fillcheck::Item::Picture && item.path == "body")
                frame = &item;
        }
        ASSERT_TRUE(closing != nullptr && frame != nullptr) << screen << ": the closing words and the frame";
        // The frame's wooden rim is 28 units deep; the words' tails stand a little above it.
        constexpr float kRim = 28;
        EXPECT_GE(closing->box.getMinY(), frame->box.getMinY() + kRim + 4)
            << screen << ": \"Tap anywhere to close\" on the frame's rim";
        // It says "Tap anywhere to close".
        const engine::Vec2 middle = walk::toScreen(engine::Vec2(director->getVisibleSize().width / 2.0f, 300.0f));
        tapAt(middle.x, middle.y);
        ASSERT_TRUE(runUntil([&] { return findActive<QurokorogashiResultDialog>() != result; }, 300))
            << screen << " closed by a touch";
    }
    EXPECT_GE(results, 1);
    ASSERT_TRUE(runUntil([this] { return mapStands(); }, 600)) << "the map stands again after the lottery";
    EXPECT_EQ(map->rollingAnimePlayer, nullptr);

    // The first tap on Gift box opens it.
    ASSERT_TRUE(tapPart("button_all_foot_gift_1", 1)) << "the Gift box button shows";
    BaseDialog* opened = waitNewDialog(nullptr, 300);
    EXPECT_NE(dynamic_cast<GiftListDialog*>(opened), nullptr)
        << "the first Gift box tap after the lottery opens the gift box, not "
        << (opened != nullptr ? screenOf(opened) : std::string("nothing"));
    closeDownTo(nullptr);
    expectOnlyKnownFaults();
}

INSTANTIATE_TEST_SUITE_P(Teams, LotteryShowWalk, ::testing::Values(1, 3),
    [](const ::testing::TestParamInfo<int>& param) { return "team_of_" + std::to_string(param.param); });

} // namespace
} // namespace fillwalk
