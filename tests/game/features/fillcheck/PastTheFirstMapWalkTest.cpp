// The screens a player meets past the first map, read as the game fills them, in the language the
// run speaks: the second map with its minimap, its area missions and its companion's missions;
// the barrier before the third map while the second is not fully flagged (the unlock dialog and
// each of its ways: rubies, flags, friends) and once it is (the free unlock); the third map and
// its minimap; the event's map, its missions and its first stage's dialog; the dojo's hall above
// the maps once the last stage is cleared. Every screen is held to every rule of the fill check,
// the digits' least height too (a clock too small to read is a fault). Faults still open are
// listed in fill_faults_known.txt; pictures go to feature-walk/fillcheck/.
#include "tests/game/features/fillcheck/PastTheFirstMapWalk.h"

#include "game/api/CraftInfo.h"
#include "game/api/DojoInfo.h"
#include "game/puzzle/screen/ResultDialog.h"

#include <map>
#include <set>

namespace {

class PastTheFirstMap : public fillwalk::PastTheFirstMapWalk {
protected:
    void readResultOver(BaseWnd* window, const char* screen, int code, int steps);
};

TEST_F(PastTheFirstMap, EveryScreenPastTheFirstMapReadsAsTheGameFillsIt)
{
    if (!hasContent())
        GTEST_SKIP() << "no built content";
    if (!walkPastTheFirstMap())
        return;

    std::string screens, missed;
    for (const std::string& s : looked)
        screens += "\n  " + s;
    for (const std::string& s : unreached)
        missed += "\n  " + s;
    std::cout << "[ fill     ] past the first map: " << looked.size() << " screens read, " << found.size()
              << " faults\n[ fill     ] screens:" << screens << "\n[ fill     ] not reached:" << missed << "\n";
    EXPECT_TRUE(unreached.empty()) << "screens not reached:" << missed;
    expectOnlyKnownFaults();
    // A mend landed beside this walk strikes its line; until then the line only says so.
    std::string gone;
    for (const std::string& k : knownFaults())
        if (!found.count(k) && std::find(looked.begin(), looked.end(), k.substr(0, k.find(" | "))) != looked.end())
            gone += "\n" + k;
    if (!gone.empty())
        std::cout << "[ fill     ] listed in " << ZQ2_KNOWN_FILL_FAULTS << " but no longer found; strike them:" << gone
                  << "\n";
}

// The event's boost dialog: each slot shown tells its character's boost rate in letters on its
// badge, and its boosted score stands beside the word that names it, in the same slot.
TEST_F(PastTheFirstMap, EachBoostSlotTellsItsRateAndNamesItsScore)
{
    if (!hasContent())
        GTEST_SKIP() << "no built content";
    if (!walkPastTheFirstMap())
        return;
    ASSERT_TRUE(readings.count("event map: boost")) << "the boost dialog was read";
    // The slot a part stands in: its path up to the part after the slot holder.
    auto slotOf = [](const std::string& path) {
        const std::size_t at = path.find("/quro_");
        return at == std::string::npos ? std::string() : path.substr(0, path.find('/', at + 1));
    };
    std::map<std::string, int> badges, scores, words;
    for (const fillcheck::Item& item : readings["event map: boost"].items) {
        const std::string slot = slotOf(item.path);
        if (slot.empty())
            continue;
        if (item.type == fillcheck::Item::Picture && item.path.find("/badge_score_") != std::string::npos) {
            ++badges[slot];
            EXPECT_GT(item.capHeight, 0.0f) << item.path << ": a badge with no rate written on it";
        }
        if (item.type == fillcheck::Item::Number && item.path.find("/num_quro_score") != std::string::npos)
            ++scores[slot];
        if (item.type == fillcheck::Item::Word && item.path.find("/ui_txt_score") != std::string::npos)
            ++words[slot];
    }
    ASSERT_FALSE(scores.empty()) << "no slot shows a score";
    for (const auto& [slot, count] : scores) {
        EXPECT_EQ(count, 1) << slot << ": one score";
        EXPECT_EQ(words[slot], 1) << slot << ": its score without the word that names it";
        EXPECT_EQ(badges[slot], 1) << slot << ": one rate badge";
    }
}

// The dojo's stage dialog opens before the server draws which stage of the level is played, so
// it lists no missions: it says so in words, read clean where it stands.
TEST_F(PastTheFirstMap, TheDojoStageDialogSaysWhenItsMissionsAreDrawn)
{
    if (!hasContent())
        GTEST_SKIP() << "no built content";
    if (arriveInTheDojoHall() == nullptr)
        return;
    BaseDialog* dialog = openAndRead("dojo stage dialog", "button_dojo_stage");
    ASSERT_NE(dialog, nullptr) << unreached.front();
    std::vector<std::string> words;
    for (const fillcheck::Item& item : readings["dojo stage dialog"].items)
        if (item.type == fillcheck::Item::Word)
            words.push_back(item.text);
    EXPECT_NE(std::find(words.begin(), words.end(), "ui_txt_dojo_missions"), words.end())
        << "no word says where the missions are";
    for (const std::string& f : found)
        EXPECT_EQ(f.find("ui_txt_dojo_missions"), std::string::npos) << f;
}


// A result that shows only the play's own rows, read as drawn: one drawn button closes it (with
// 103, as the dialog lists its buttons), and no stretch of its frame's inside as tall as three
// lines of words stands empty.
static void expectOneCloseAndAFrameEndingUnderItsRows(ResultDialog* result, const fillcheck::Reading& reading)
{
    // The buttons drawn that close it, as the dialog lists its buttons.
    std::vector<BaseDialog::DialogButton> buttons;
    result->getDialogButtons(buttons);
    std::set<std::string> closes;
    for (const fillcheck::Item& item : reading.items)
        for (const BaseDialog::DialogButton& b : buttons) {
            if (b.result != RESULT_BACK_TO_MAP || item.button.empty())
                continue;
            const std::string name = (b.parentPart != nullptr ? std::string(b.parentPart) + "/" : std::string())
                + b.buttonPart;
            if (item.button == name
                || (item.button.size() > name.size()
                    && item.button.compare(item.button.size() - name.size() - 1, name.size() + 1, "/" + name) == 0))
                closes.insert(item.button);
        }
    std::string names;
    for (const std::string& n : closes)
        names += " " + n;
    EXPECT_EQ(closes.size(), 1u) << "buttons that close the result:" << names;

    // The stretches of the frame's inside that what it shows covers, top to bottom.
    const engine::Rect inside = reading.inside;
    ASSERT_GT(inside.size.height, 0.0f) << "the result's frame";
    std::vector<std::pair<float, float>> spans;
    for (const fillcheck::Item& item : reading.items) {
        const float lo = std::max(item.box.getMinY(), inside.getMinY());
        const float hi = std::min(item.box.getMaxY(), inside.getMaxY());
        // The frame itself and what lies under the whole of it are no rows.
        if (item.path == "body" || hi <= lo || item.box.size.height >= inside.size.height * 0.9f)
            continue;
        if (item.box.getMaxX() <= inside.getMinX() || item.box.getMinX() >= inside.getMaxX())
            continue;
        spans.emplace_back(lo, hi);
    }
    std::sort(spans.begin(), spans.end());
    float reached = inside.getMinY();
    float widest = 0, from = reached;
    for (const auto& [lo, hi] : spans) {
        if (lo - reached > widest) {
            widest = lo - reached;
            from = reached;
        }
        reached = std::max(reached, hi);
    }
    if (inside.getMaxY() - reached > widest) {
        widest = inside.getMaxY() - reached;
        from = reached;
    }
    // Design units: three lines of the result's words, 9 pixels each at the default window,
    // with the room between them.
    EXPECT_LE(widest, 100.0f) << "the result's frame empty over " << widest << " units up from y " << from
                              << " (its inside " << inside.getMinY() << " to " << inside.getMaxY() << ")";
}

// A result opened over its window as a play's end opens it (the rewards set, the play mode
// chosen), read once its counts have run, held to every rule and to one close over a frame that
// ends under its rows, then closed by touch back to that window.
void PastTheFirstMap::readResultOver(BaseWnd* window, const char* screen, int code, int steps)
{
    ResultDialog* result = ResultDialog::create(static_cast<ECreateCode>(code));
    ASSERT_NE(result, nullptr);
    window->openDialog(result, nullptr, 1, nullptr);
    ASSERT_EQ(activeOnTop<ResultDialog>(900), result) << "the result takes touches";
    frames.steps(steps);
    read(screen, result);
    expectOneCloseAndAFrameEndingUnderItsRows(result, readings[screen]);
    for (const std::string& f : found)
        if (f.rfind(screen, 0) == 0)
            ADD_FAILURE() << f;
    EXPECT_TRUE(closeDownTo(nullptr)) << "the result closed by touch";
    ASSERT_TRUE(runUntil([this] { return find<ResultDialog>() == nullptr; }));
}

// The dojo's result over its hall, cleared and not: one button closes it (a cleared stage's own
// Close under its rows; a failed one's corner, beside its Retry), and its frame ends under what it
// shows (the score, the clovers, the coins, the button and the character): no stretch of its
// inside as tall as three lines of words stands empty. Each is read clean by every rule.
TEST_F(PastTheFirstMap, TheDojoResultClosesByOneButtonAndEndsUnderWhatItShows)
{
    if (!hasContent())
        GTEST_SKIP() << "no built content";
    DojoWnd* hall = arriveInTheDojoHall();
    if (hall == nullptr)
        return;
    struct Case {
        const char* screen;
        int code; // the dojo's clear, its failure
    };
    for (const Case& c : { Case { "dojo result: cleared", 110 }, Case { "dojo result: not cleared", 111 } }) {
        SCOPED_TRACE(c.screen);
        GameData::getInstance()->setPlayMode(GameData::kDojoMode);
        StageInfo::getInstance()->clearStageResultRewards();
        StageInfo::getInstance()->addStageResultReward(511, 300);
        readResultOver(hall, c.screen, c.code, 60);
        if (HasFatalFailure())
            return;
        ASSERT_NE(findActive<DojoWnd>(), nullptr) << "back in the hall";
    }
    GameData::getInstance()->setPlayMode(GameData::kNormalMode);
}

// The craft's result, cleared and not, over the map (no craft event is held in this edition, so the
// result opens as a craft play's end would): as the dojo's, one drawn button closes it, the
// word-led Close under its rows (the root's; the layout holds no corner close beside it), and its
// frame ends under what it shows (the score, the clovers, the coins, the craft count beside its
// item, the button and the character). Each is read clean by every rule.
TEST_F(PastTheFirstMap, TheCraftResultClosesByOneButtonAndEndsUnderWhatItShows)
{
    if (!hasContent())
        GTEST_SKIP() << "no built content";
    arriveOnTheMap();
    if (HasFatalFailure())
        return;
    BaseWnd* map = currentMap();
    ASSERT_NE(map, nullptr);
    CraftInfo* craft = CraftInfo::getInstance();
    ASSERT_NE(craft, nullptr);
    craft->targetCraftItemId = 1;
    craft->targetCraftItemCount = 24;
    struct Case {
        const char* screen;
        int code; // a clear, a failure
    };
    for (const Case& c : { Case { "craft result: cleared", 101 }, Case { "craft result: not cleared", 103 } }) {
        SCOPED_TRACE(c.screen);
        GameData::getInstance()->setPlayMode(GameData::kCraftMode);
        GameData::getInstance()->setEventPoint(12);
        StageInfo::getInstance()->clearStageResultRewards();
        StageInfo::getInstance()->addStageResultReward(511, 300);
        // The count's boost to the answer's runs to its end before the reading.
        readResultOver(map, c.screen, c.code, 180);
        if (HasFatalFailure())
            return;
        ASSERT_NE(currentMap(), nullptr) << "back on the map";
    }
    GameData::getInstance()->setPlayMode(GameData::kNormalMode);
}

// The hall's rank reads as one: the first rank's word or the number, then its unit just after it
// ("1 dan", 初段, "2 dan", 2段), no wider apart than a space between words; drawn alone, each
// shows its own ink, and the two do not touch or cross.
TEST_F(PastTheFirstMap, TheHallsRankAndItsUnitReadAsOne)
{
    if (!hasContent())
        GTEST_SKIP() << "no built content";
    DojoWnd* hall = arriveInTheDojoHall();
    if (hall == nullptr)
        return;
    anim::Player* menu = hall->menuPlayer;
    ASSERT_NE(menu, nullptr);
    // The columns and rows of the picture, about the rank's two cells, where a part's drawing
    // differs from the hall without it: its ink with its outline, in the picture's pixels.
    struct Ink {
        int left = 1 << 20, right = -1, bottom = 1 << 20, top = -1;
    };
    const engine::Rect cells = walk::drawnBox(menu->getPart("ui_dojo_txt_rank-first-jp"))
                                   .unionWithRect(walk::drawnBox(menu->getPart("ui_dojo_txt_unit")));
    const engine::Size design = director->getOpenGLView()->getDesignResolutionSize();
    const auto inkOf = [&](const testsupport::Frame& bare, const testsupport::Frame& drawn) {
        Ink ink;
        const float sx = drawn.width() / design.width, sy = drawn.height() / design.height;
        const int x0 = std::max(0, static_cast<int>((cells.getMinX() - 30) * sx));
        const int x1 = std::min(drawn.width(), static_cast<int>((cells.getMaxX() + 30) * sx));
        const int y0 = std::max(0, static_cast<int>((cells.getMinY() - 10) * sy));
        const int y1 = std::min(drawn.height(), static_cast<int>((cells.getMaxY() + 10) * sy));
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                const testsupport::Rgba a = bare.at(x, y);
                const testsupport::Rgba b = drawn.at(x, y);
                if (std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > 60) {
                    ink.left = std::min(ink.left, x);
                    ink.right = std::max(ink.right, x);
                    ink.bottom = std::min(ink.bottom, y);
                    ink.top = std::max(ink.top, y);
                }
            }
        return ink;
    };
    DojoInfo* dojo = DojoInfo::getInstance();
    const int kept = dojo->dojoLevel;
    for (int level : { 1, 2, 12 }) {
        SCOPED_TRACE("level " + std::to_string(level));
        dojo->dojoLevel = level;
        engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent("event_dojoRankUpUpdate");
        frames.steps(10);
        const std::string rank = level == 1 ? "ui_dojo_txt_rank-first-jp" : "num_set_dojo_rank";
        ASSERT_TRUE(walk::isShown(menu->getPart(rank))) << rank;
        ASSERT_TRUE(walk::isShown(menu->getPart("ui_dojo_txt_unit")));
        shot("dojo hall: level " + std::to_string(level));
        // The master's breath moves nothing near the rank; the belt below it stays as it is.
        const auto drawnWith = [&](bool number, bool unit) {
            menu->setPartVisible(rank, number);
            menu->setPartVisible("ui_dojo_txt_unit", unit);
            frames.steps(1);
            return frame();
        };
        const testsupport::Frame bare = drawnWith(false, false);
        const Ink number = inkOf(bare, drawnWith(true, false));
        const Ink unit = inkOf(bare, drawnWith(false, true));
        drawnWith(true, true);
        ASSERT_GE(number.right, 0) << "the rank draws nothing";
        ASSERT_GE(unit.right, 0) << "the unit draws nothing";
        const int gap = unit.left - number.right - 1;
        const int tall = unit.top - unit.bottom + 1;
        EXPECT_GE(gap, 0) << "the unit over the rank";
        EXPECT_LE(gap, tall / 2) << "the rank and its unit " << gap << " pixels apart, the unit " << tall
                                 << " tall: they read as two words";
        EXPECT_LT(std::abs((unit.top + unit.bottom) - (number.top + number.bottom)), tall)
            << "the rank and its unit on one line";
    }
    dojo->dojoLevel = kept;
    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent("event_dojoRankUpUpdate");
}

} // namespace
