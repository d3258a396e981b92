// The screens a player meets past the first map, read as the game fills them, in the language the
// run speaks: the second map with its minimap, its area missions and its companion's missions;
// the barrier before the third map while the second is not fully flagged (the unlock dialog and
// each of its ways: rubies, flags, friends) and once it is (the free unlock); the third map and
// its minimap; the event's map, its missions and its first stage's dialog; the dojo's hall above
// the maps once the last stage is cleared. Every screen is held to every rule of the fill check,
// the digits' least height too (a clock too small to read is a fault). Faults still open are
// listed in fill_faults_known.txt; pictures go to feature-walk/fillcheck/.
#include "tests/game/features/fillcheck/PastTheFirstMapWalk.h"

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
