// What the running game answers: every call the app hands to a feature has a feature answering
// it, every dialog the layers below ask for by class name is registered, and the calls the app
// answers itself from the client state and the platform give what those hold.
#include "tests/game/app/AppSceneFixture.h"

#include "engine/core/CCFileUtilsLinux.h"

#include "game/api/ClientState.h"
#include "game/api/ConfigInfo.h"
#include "game/api/GameData.h"
#include "game/api/GameInfo.h"
#include "game/api/PlayerData.h"
#include "game/api/QuroInfo.h"
#include "game/app/AppRoleTable.h"
#include "game/app/CommonPlatform.h"
#include "game/app/LinuxPlatformBackend.h"
#include "game/map/MapChainRoles.h"
#include "game/map/MapRoles.h"
#include "game/map/MapStandInDialog.h"
#include "game/master/QuroMast.h"
#include "game/master/TitleMast.h"
#include "game/puzzle/screen/PuzzleItemDialogs.h"
#include "game/puzzle/screen/StageDialogRoles.h"
#include "game/ui/FeatureDirectory.h"
#include "game/ui/FeatureScenes.h"
#include "game/ui/FixedDialogs.h"
#include "game/ui/UiFrameRoles.h"
#include "game/ui/UiRoles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <sstream>
#include <string>

namespace apptest {
namespace {

// --- Routing ------------------------------------------------------------------------------------

using AnsweredCheck = std::function<bool(const feature::FeatureHost&, const std::string&)>;

// The lambda captures nothing and the role is fixed by the template argument, so checks for
// unrelated role types all fit the one AnsweredCheck signature and can share a map keyed by role
// name.
template <class Role> AnsweredCheck answeredAs()
{
    return
        [](const feature::FeatureHost& host, const std::string& call) { return host.answerer<Role>(call) != nullptr; };
}

class AppRoutingTest : public AppSceneTest {
protected:
    // A skip or fatal failure inside the base SetUp returns from that function only, so the same
    // test is repeated here before the manager is touched. Derived fixtures have to do likewise
    // after calling this one.
    void SetUp() override
    {
        AppSceneTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // The manager installs the features the app registers, as main does.
        GameManager::getInstance();
    }
};

TEST_F(AppRoutingTest, EveryCallHandedToAFeatureHasAFeatureAnsweringIt)
{
    // One way per role of the table to ask the host; a role missing here fails below.
    const std::map<std::string, AnsweredCheck> checks = {
        { "uirole::IconServices", answeredAs<uirole::IconServices>() },
        { "uirole::NoticeBoard", answeredAs<uirole::NoticeBoard>() },
        { "uirole::Tutorials", answeredAs<uirole::Tutorials>() },
        { "uirole::BannerSource", answeredAs<uirole::BannerSource>() },
        { "uirole::QuroFlowServices", answeredAs<uirole::QuroFlowServices>() },
        { "uirole::EventRewards", answeredAs<uirole::EventRewards>() },
        { "uirole::SaleEvents", answeredAs<uirole::SaleEvents>() },
        { "maprole::MapSession", answeredAs<maprole::MapSession>() },
        { "maprole::MapFeatureState", answeredAs<maprole::MapFeatureState>() },
        { "maprole::MapDialogs", answeredAs<maprole::MapDialogs>() },
        { "maprole::MapRolling", answeredAs<maprole::MapRolling>() },
        { "maprole::MapReturn", answeredAs<maprole::MapReturn>() },
        { "maprole::MapNotices", answeredAs<maprole::MapNotices>() },
        { "maprole::MapTutorials", answeredAs<maprole::MapTutorials>() },
        { "stagerole::StagePlayRequests", answeredAs<stagerole::StagePlayRequests>() },
        { "feature dialog",
            [](const feature::FeatureHost& host, const std::string& name) { return host.hasDialog(name); } },
        { "feature scene", answeredAs<feature::SceneMaker>() },
        { "feature window", answeredAs<feature::MapWindowMaker>() },
    };
    const feature::FeatureHost& host = feature::featureHost();
    // With an empty table the loop below would run no check and the test would pass without having
    // asked anything.
    ASSERT_FALSE(approle::featureCalls().empty());
    for (const approle::FeatureCall& row : approle::featureCalls()) {
        const auto check = checks.find(row.role);
        // The role text in the table must equal a key above exactly. An unknown role stops the
        // test here, since the iterator could not be dereferenced, while an unanswered call is a
        // plain EXPECT, so one run lists every such row up to that point.
        ASSERT_NE(check, checks.end()) << row.role << " cannot be asked about here";
        EXPECT_TRUE(check->second(host, row.call))
            << row.role << " " << row.call << " is left with the neutral answer: " << row.feature
            << " does not answer it";
    }
}

// The class names the layers below the features pass to the directory of feature dialogs, found
// in the arguments of the calls that take a name, with where each was found.
std::map<std::string, std::string> dialogNamesAskedFor()
{
    // The word boundary and the required parenthesis make the whole identifier match. For
    // featureDialogOrNull( the shorter alternatives feature and featureDialog fail at the
    // parenthesis, and the matcher goes on to the full name. A new function that takes a dialog
    // name has to be added here, or its names go unchecked.
    static const std::regex call(
        R"(\b(createFeatureDialog|openFeatureDialog|openFeatureThen|createRewardDialog|createProfileDialog|createFestDialog|featureDialog|featureDialogOrNull|feature|createDialog)\s*\()");
    // Matches a quoted literal that starts with a capital and ends in Dialog, capturing it without
    // the quotes. The custom raw-string delimiter is needed because the pattern itself contains a
    // parenthesis followed by a quote, which would end a plain raw string. A name held in a
    // variable or constant is not seen.
    static const std::regex name(R"re("([A-Z][A-Za-z0-9]*Dialog)")re");
    std::map<std::string, std::string> names;
    const std::filesystem::path root(ZQ2_SOURCE_DIR);
    for (const char* layer : { "game/ui", "game/api", "game/puzzle", "game/map", "game/app" }) {
        // This form of the directory iterator throws when the folder does not exist, so a layer
        // that is moved or renamed breaks the test instead of quietly dropping out of the scan.
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root / layer)) {
            const std::string extension = entry.path().extension().string();
            if (extension != ".cpp" && extension != ".h")
                continue;
            // The file is read whole, not line by line, because the arguments of a call may run
            // over several lines.
            std::ifstream in(entry.path());
            std::stringstream text;
            text << in.rdbuf();
            // The regex iterators point into this string, so it has to be a named object that
            // outlives the loop; a temporary from text.str() would leave them dangling.
            const std::string source = text.str();
            for (auto found = std::sregex_iterator(source.begin(), source.end(), call); found != std::sregex_iterator();
                 ++found) {
                // The call's arguments, up to its closing parenthesis.
                std::size_t at = static_cast<std::size_t>(found->position() + found->length());
                const std::size_t begin = at;
                // Depth starts at 1 because the match has already consumed the opening
                // parenthesis. For createDialog("ADialog", f(x)) it goes 1, 2 at f(, 1 after x),
                // and 0 at the last one, leaving the index just past it. The size check ends the
                // walk when no closing parenthesis follows.
                for (int depth = 1; at < source.size() && depth > 0; ++at)
                    depth += source[at] == '(' ? 1 : source[at] == ')' ? -1 : 0;
                const std::string arguments = source.substr(begin, at - begin);
                // A name inside a nested call is met once for the outer call and once for the
                // inner. emplace keeps the first entry, so the repeat does no harm, and a name
                // used in several files is reported with just one of them.
                for (auto n = std::sregex_iterator(arguments.begin(), arguments.end(), name);
                     n != std::sregex_iterator(); ++n)
                    names.emplace((*n)[1].str(), std::filesystem::relative(entry.path(), root).string());
            }
        }
    }
    return names;
}

TEST_F(AppRoutingTest, EveryDialogAskedForByNameIsRegistered)
{
    // The names come from the source tree at run time, so a newly written call is covered without
    // editing this test.
    const std::map<std::string, std::string> names = dialogNamesAskedFor();
    // The scan finds the calls: names of several layers are among them.
    for (const char* known : { "PuzzleItemBoughtDialog", "EventEndDialog", "GiftListDialog", "RecommendDialog" })
        EXPECT_EQ(names.count(known), 1u) << known << " not found by the scan";
    const feature::FeatureHost& host = feature::featureHost();
    for (const auto& [dialog, where] : names)
        EXPECT_TRUE(host.hasDialog(dialog)) << dialog << " asked for in " << where << " is registered by no one";
}

// The dialogs of the layers below the features, asked for by name, are the real ones.
TEST_F(AppRoutingTest, DialogsOfTheLayersBelowAreMadeByName)
{
    auto* files = dynamic_cast<engine::FileUtilsLinux*>(engine::FileUtils::getInstance());
    ASSERT_NE(files, nullptr);
    const std::filesystem::path resources(files->getResourceDirectory());
    // Creating the dialogs is tried only when the built user interface content is there; without
    // it the test is skipped, not failed.
    if (!std::filesystem::exists(resources / "ui" / "ui_menu_main.abp"))
        GTEST_SKIP() << "no built content";
    BaseDialog* ended = maprole::mapDialogs().createFeatureDialog("EventEndDialog", {});
    EXPECT_NE(dynamic_cast<EventEndDialog*>(ended), nullptr);
    EXPECT_EQ(dynamic_cast<MapStandInDialog*>(ended), nullptr);

    BaseDialog* bought = stagerole::stagePlayRequests().createRewardDialog("PuzzleItemBoughtDialog", 2101, 1);
    EXPECT_NE(dynamic_cast<PuzzleItemBoughtDialog*>(bought), nullptr);
}

// --- What the app answers from the client state --------------------------------------------------

class AppAnswersTest : public AppRoutingTest {
protected:
    void SetUp() override
    {
        AppRoutingTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        state = GameManager::getInstance()->getClientState();
        // The flags live in a singleton apart from the GameManager that the fixture destroys, so
        // they are copied here and put back in TearDown.
        keptFlags = ConfigInfo::getInstance()->getFlags();
    }
    void TearDown() override
    {
        // Clearing comes before restoring so that a flag the test added, and that was not there
        // before, does not stay behind for later tests.
        ConfigInfo::getInstance()->clear();
        for (const auto& [flag, value] : keptFlags)
            ConfigInfo::getInstance()->set(flag, value);
        AppRoutingTest::TearDown();
    }

    // Borrowed from the GameManager. It is null until SetUp has succeeded and must not be used
    // once the base TearDown has destroyed the manager.
    ClientState* state = nullptr;
    std::map<std::string, std::string> keptFlags;
};

TEST_F(AppAnswersTest, TheActivityTicketBadgeCountsThePlayersTickets)
{
    EXPECT_EQ(maprole::mapFeatureState().getQurokatuTicketCount(), 0) << "no player data";
    for (int tickets : { 0, 7, 12345 }) {
        GameManager::getInstance()->getPlayerData()->setQuroActivityTicketCount(tickets);
        EXPECT_EQ(maprole::mapFeatureState().getQurokatuTicketCount(), tickets);
    }
}

TEST_F(AppAnswersTest, TheTitleTutorialIsDueWhenOnAndThePlayersTitleIsNotInTheTable)
{
    auto* title = new TitleMast();
    title->titleId = 5;
    // Title 5 is the only row added. Player title 99 is not found, so the tutorial is due; title 5
    // is found, so it is not; with the flag OFF or empty the title makes no difference.
    state->getGameInfo()->titleMastMap.add(title);
    struct Case {
        const char* flag;
        int titleId;
        bool due;
    };
    // flag "TUTORIAL_TITLE", the player's title, due
    const Case cases[] = {
        { "ON", 0, true },
        { "ON", 99, true },
        { "ON", 5, false },
        { "OFF", 0, false },
        { "", 0, false },
    };
    // Both the flag and the title are set for each case, so no case depends on what the one before
    // it left behind.
    for (const Case& c : cases) {
        ConfigInfo::getInstance()->set("TUTORIAL_TITLE", c.flag);
        GameManager::getInstance()->getPlayerData()->setTitleId(c.titleId);
        EXPECT_EQ(maprole::mapTutorials().needsTitleTutorial(), c.due) << c.flag << " title " << c.titleId;
    }
}

TEST_F(AppAnswersTest, GachaItemIconsAndCompanionSetsComeFromTheirTables)
{
    uirole::IconServices* icons = uirole::iconServices();
    ASSERT_NE(icons, nullptr);
    // Kinds of the gacha-item table answer (a null player changes nothing); others do not.
    for (int kind : { 11, 33, 102 })
        EXPECT_TRUE(icons->setGachaItemIcon(nullptr, "ui_gifticon_dummy", kind)) << kind;
    for (int kind : { 0, 14, 1101 })
        EXPECT_FALSE(icons->setGachaItemIcon(nullptr, "ui_gifticon_dummy", kind)) << kind;

    struct Formation {
        int quroId;
        int formationId;
    };
    // Quro 1 has formation 3 and answers set 3. Quro 2 is held with formation 0 and answers 1,
    // which keeps it apart from quro 3, which has no row and answers 0.
    for (const Formation& f : { Formation { 1, 3 }, Formation { 2, 0 } }) {
        auto* row = new QuroMast();
        row->quroId = f.quroId;
        row->formationId = f.formationId;
        state->getQuroInfo()->quroMastMap.add(row);
    }
    // quro id, companion-set number (0: not held)
    for (const auto& [quroId, set] : { std::pair { 1, 3 }, std::pair { 2, 1 }, std::pair { 3, 0 } })
        EXPECT_EQ(uirole::characterBook().getCompanionSetNumber(quroId), set) << quroId;
}

// A platform with a signed-in game account.
class SignedInBackend : public LinuxPlatformBackend {
public:
    using LinuxPlatformBackend::LinuxPlatformBackend;
    bool isGameCenterAuthenticated() override { return true; }
    std::string gameCenterDisplayName() override { return "Quro"; }
};

TEST_F(AppAnswersTest, TheLocalPlayerNameIsThePlatformsSignedInAccount)
{
    // The same PlayerData object is asked before and after the backend is swapped, so the second
    // answer shows that the name is taken from the current platform on each call and not
    // remembered.
    const PlayerData* data = GameManager::getInstance()->getPlayerData();
    EXPECT_EQ(data->getLocalPlayerName(), "") << "no one is signed in on this platform";
    const std::string root = home.dir().str();
    CommonPlatform::setBackend(std::make_shared<SignedInBackend>(
        LinuxPlatformBackend::Folders { root + "home/", root + "cache/", root + "tmp/", root + "pictures/" }));
    EXPECT_EQ(data->getLocalPlayerName(), "Quro");
    // The backend is shared by the whole process, so the fake is removed here. The checks above
    // are EXPECTs, which do not return, so this line is reached even when one fails.
    CommonPlatform::setBackend(nullptr);
}

} // namespace
} // namespace apptest
