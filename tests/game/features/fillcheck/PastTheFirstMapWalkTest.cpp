// The screens a player meets past the first map, read as the game fills them, in the language the
// run speaks: the second map with its minimap, its area missions and its companion's missions;
// the barrier before the third map while the second is not fully flagged (the unlock dialog and
// each of its ways: rubies, flags, friends) and once it is (the free unlock); the third map and
// its minimap; the event's map, its missions and its first stage's dialog; the dojo's hall above
// the maps once the last stage is cleared. Every screen is held to every rule of the fill check,
// the digits' least height too (a clock too small to read is a fault). Faults still open are
// listed in fill_faults_known.txt; pictures go to feature-walk/fillcheck/.
#include "tests/game/features/fillcheck/PastTheFirstMapWalk.h"

#include <map>

namespace {

using PastTheFirstMap = fillwalk::PastTheFirstMapWalk;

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
    arriveOnTheMap();
    if (HasFatalFailure())
        return;
    ASSERT_TRUE(server().debugClearStages(19, 3));
    reenterMap();
    if (HasFatalFailure())
        return;
    dojoHall();
    ASSERT_TRUE(unreached.empty()) << unreached.front();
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

} // namespace
