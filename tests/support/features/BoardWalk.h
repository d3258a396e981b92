// The features' test road on a stage's board: the play window the running scene shows, when its
// board waits for the next touch, and where a finger touches a group of pieces.
#pragma once

#include "tests/support/features/FeatureWalk.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <set>
#include <string>

class BaseDialog;
class InsideServer;
class MainWnd;
class ResultDialog;

namespace featureroad {

class BoardWalkTest : public FeatureWalkTest {
protected:
    using FeatureWalkTest::FeatureWalkTest;

    // The play window of the running scene; null off the board.
    MainWnd* playWindow() const;
    // The board takes a touch: its window is active, its turn has ended and no dialog is on top.
    // A stage's tutorial holding the play is followed first, a touch at a time, as a player does.
    bool boardWaits();
    // The play button the stage dialog on top shows: a hard-mode stage's own or the usual one;
    // empty when it shows none.
    std::string shownPlayButton() const;
    // From the stage dialog on top, the play button it shows, until the board waits for a tap
    // (a stage's tutorial before it followed by touches).
    void playFromTheStageDialog();
    // One touch that follows the stage tutorial holding the play (its talk, its lit group); false
    // when it asks for none now.
    bool followStageTutorial();

    enum class Group { Largest, Smallest };
    // Where a finger touches a piece of the largest (or the smallest) group of at least `least`
    // pieces, the first such on the board; none when the board has no such group.
    std::optional<engine::Vec2> groupPoint(Group which, std::size_t least) const;
    // The kinds of the character pieces drawn on the board.
    std::set<int> drawnKinds() const;

    // Touches a piece of the largest group and waits for the board's next turn; false when no
    // group is left or the play has ended.
    bool clearLargestGroup();
    // Runs until the result's character has come to rest, playing its endless wait (after a clear,
    // holding the flags it raised); false when it does not within the budget.
    bool resultComesToRest(ResultDialog* result, int budget = 600);
    // After a play: each dialog that comes (the result, the notices after it) is given to `read`
    // once it has filled, with its name, then answered by touch, until the map stands alone. The
    // name of a dialog that showed no button to go on, else empty.
    std::string answerUntilTheMap(const std::function<void(BaseDialog*, const std::string&)>& read);
    // The same, until `stands` holds with no dialog open (a play started elsewhere than the maps
    // comes back to its own screen).
    std::string answerUntil(
        const std::function<bool()>& stands, const std::function<void(BaseDialog*, const std::string&)>& read);
};

// A board walk whose boards fill the same on every run: the random seam is seeded after the
// app's set-up, before each case.
class SeededBoardWalkTest : public BoardWalkTest {
protected:
    explicit SeededBoardWalkTest(std::string feature, unsigned seed = 1);

    void SetUp() override;

    // The server the app plays against.
    static InsideServer& server();
    // The dialog a player answers now; null when none is open.
    static BaseDialog* top();
    // A dialog's project and animation, as a walk names its screen.
    static std::string screenOf(BaseDialog* dialog);

private:
    unsigned _seed;
};

} // namespace featureroad
