// The dojo's dialogs over a bare window, from touches: the certificate and its picture, the
// season chain's reward, the level reward list's marks and first place, and the record list's
// certificates and orders; the feature answers every call the app's table gives it.
#include "anim/CustomSprite.h"
#include "anim/Player.h"
#include "engine/core/CCFileUtils.h"
#include "engine/renderer/CCImage.h"
#include "game/api/ClientState.h"
#include "game/api/DojoInfo.h"
#include "game/app/AppRoleTable.h"
#include "game/features/dojo/DojoDialogs.h"
#include "game/features/dojo/DojoRankupDialog.h"
#include "game/map/MapChainRoles.h"
#include "game/ui/FeatureDirectory.h"
#include "game/ui/FeatureScenes.h"
#include "game/ui/ListLayer.h"
#include "engine/text/CCLabel.h"
#include "game/ui/UiRoles.h"
#include "tests/support/features/FeatureWalk.h"
#include "tests/support/features/FillCheck.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <optional>

namespace {

// Drives the dojo's dialogs by touch over one host window and checks the parts they show, the
// picture file they write and the code they close with. A test launches the host, fills the
// DojoInfo singleton, and only then creates a dialog, since the dialogs draw on that shared data.
// The open helper clears the stored result code and waits for the dialog to take touches; the
// close helper taps a button and waits for the code to arrive. Both rest on the host pointer and
// on the code's slot, so a dialog is opened before it is closed by them.
class DojoDialogsWalk : public featureroad::FeatureWalkTest {
protected:
    DojoDialogsWalk()
        : FeatureWalkTest("dojo")
    {
    }

    DojoInfo& dojo() { return *DojoInfo::getInstance(); }

    // The bare window over the title, centred as a map window stands, so the pictures show the
    // dialogs where a player sees them; like the hall, it loads the players' pictures.
    BaseWnd* launchHost()
    {
        // Null is passed on to the caller, so each test that uses the host asserts on it before
        // opening anything.
        BaseWnd* window = launchToHostWindow();
        if (window != nullptr) {
            const engine::Size size = director->getVisibleSize();
            window->setPosition(engine::Vec2(size.width * 0.5f, size.height * 0.5f));
            if (uirole::IconServices* icons = uirole::iconServices())
                icons->loadIconFrames();
        }
        return window;
    }

    // Returns once the dialog is active and 20 more frames have run, so pictures and part checks
    // see it after its opening. The callback keeps the close code for closeBy to wait on.
    void open(BaseDialog* dialog)
    {
        // Without this reset, the code of an earlier dialog would end the next closeBy at once,
        // before its own dialog had closed.
        closedWith.reset();
        ASSERT_NE(dialog, nullptr);
        host->openDialogOnTop(dialog, [this](EResultCode code) { closedWith = code; });
        EXPECT_TRUE(runUntil([dialog] { return dialog->isActive(); }));
        frames.steps(20);
    }
    // Works for a dialog whose callback fills closedWith. A dialog opened by another dialog
    // reports elsewhere, and this wait would run out.
    void closeBy(const char* button)
    {
        ASSERT_TRUE(tapPart(button)) << button;
        ASSERT_TRUE(runUntil([this] { return closedWith.has_value(); }));
    }
    // Name and picture are the same for all records, so the tests tell them apart by event, level
    // and date.
    static DojoRecordData record(const char* eventId, int level, int64_t date)
    {
        DojoRecordData r;
        r.setEventId(eventId);
        r.setDojoLevel(level);
        r.setUserName("Player");
        r.setPictureId(1);
        r.setRecordDate(date);
        return r;
    }
    // Adds one row per level from 1 to count, with amounts growing by 100: 20 rows run from 100 to
    // 2000. Call it before the dialog is created.
    void rewardRows(int count)
    {
        for (int level = 1; level <= count; ++level) {
            auto* row = new EventDojoLevelRewardMast();
            row->setData(level, 511, 0, 100 * level);
            dojo().eventDojoLevelRewardMastMap.add(row);
        }
    }

    BaseWnd* host = nullptr;
    // Empty from the opening of a dialog until its close callback runs; a value means the dialog
    // has reported its result.
    std::optional<EResultCode> closedWith;
};

// Needs no host window: it only compares the app's table with what the feature host can answer.
// Rows of other features are skipped.
TEST_F(DojoDialogsWalk, TheFeatureAnswersEveryCallTheAppRoutesToIt)
{
    launch();
    feature::FeatureHost& features = feature::featureHost();
    int answered = 0;
    for (const approle::FeatureCall& row : approle::featureCalls()) {
        if (std::strcmp(row.feature, "dojo") != 0)
            continue;
        ++answered;
        // The role picks the kind of answer asked for: a dialog by name, a window maker, or, for
        // every remaining role, a map return.
        if (std::strcmp(row.role, "feature dialog") == 0)
            EXPECT_TRUE(features.hasDialog(row.call)) << row.call;
        else if (std::strcmp(row.role, "feature window") == 0)
            EXPECT_NE(features.answerer<feature::MapWindowMaker>(row.call), nullptr) << row.call;
        else
            EXPECT_NE(features.answerer<maprole::MapReturn>(row.call), nullptr) << row.call;
    }
    // A table with no dojo rows would pass the loop without checking anything; this floor makes
    // that a failure.
    EXPECT_GE(answered, 6);
}

// Two certificates are made in turn, one from a season result and one from a record, and both are
// checked against the same file path.
TEST_F(DojoDialogsWalk, TheCertificateWritesItsPictureAndTheNextOneOverwritesIt)
{
    host = launchHost();
    ASSERT_NE(host, nullptr);
    const std::string path = DojoRecordDialog::imagePath();
    EXPECT_EQ(DojoRecordDialog::createWithRecord(nullptr), nullptr) << "no certificate of no record";

    DojoSeasonResult season;
    season.hasResult = true;
    season.eventId = "old";
    season.dojoLevel = 45;
    season.userName = "Player";
    season.pictureId = 1;
    auto* first = DojoRecordDialog::createWithSeasonResult(season);
    open(first);
    // The file is read only after the dialog reports it written; an earlier read could meet no
    // file, or one left by a previous run.
    ASSERT_TRUE(runUntil([first] { return first->isImageWritten(); }));
    anim::Player* certificate = first->getCertificatePlayer();
    ASSERT_NE(certificate, nullptr);
    EXPECT_TRUE(certificate->getPart("num_set_dojo_rank")->isVisible()) << "45 as a number";
    EXPECT_FALSE(certificate->getPart("ui_dojo_txt_rank-first-jp")->isVisible());
    EXPECT_FALSE(shot("certificate").empty());
    engine::Image picture;
    ASSERT_TRUE(picture.initWithImageFile(path)) << path;
    EXPECT_EQ(picture.getWidth(), DojoRecordDialog::kImageSize);
    EXPECT_EQ(picture.getHeight(), DojoRecordDialog::kImageSize);
    EXPECT_FALSE(picture.hasAlpha());
    // Taken before the second certificate exists, so its write can be compared with this one.
    const auto written = std::filesystem::last_write_time(path);
    closeBy("button_common_close2_1");
    EXPECT_EQ(*closedWith, RESULT_CANCEL);

    // The dialog is given a pointer to this local, which lives to the end of the test and so
    // outlasts the dialog's use here.
    DojoRecordData one = record("older", 1, 5);
    auto* second = DojoRecordDialog::createWithRecord(&one);
    open(second);
    ASSERT_TRUE(runUntil([second] { return second->isImageWritten(); }));
    EXPECT_TRUE(second->getCertificatePlayer()->getPart("ui_dojo_txt_rank-first-jp")->isVisible());
    // Equal times pass as well, since two quick writes can fall within one tick of the file clock;
    // the wait above is what shows the second write was done.
    EXPECT_GE(std::filesystem::last_write_time(path), written) << "one picture, written again";
    // Saving keeps a copy in the pictures folder and shows the saved notice.
    ASSERT_TRUE(tapPart("button_rendition_save_img_1"));
    EXPECT_TRUE(runUntil([this] { return findPart("button_common_close2_1") != nullptr; }));
}

TEST_F(DojoDialogsWalk, TheSeasonRewardShowsTheRankAndTheRewardAndFailsWithoutAResult)
{
    host = launchHost();
    ASSERT_NE(host, nullptr);
    // The singleton may still hold a result from earlier, so it is emptied before the case without
    // one is tried.
    dojo().clearSeasonResult();
    EXPECT_EQ(DojoGetRewardDialog::create(), nullptr) << "no result, no dialog";
    dojo().setSeasonResult(true, "old", 1, "Player", 1, 0, 0, 1500);
    dojo().setSeasonReward(511, 3000, 0);
    auto* dialog = DojoGetRewardDialog::create();
    open(dialog);
    dojo().setSeasonResultShown();
    anim::Player* own = dialog->player->getPartPlayer("dlg_dojo_reward")->getPartPlayer("set_user_dojo-rank");
    EXPECT_TRUE(own->getPart("ui_badge_rank_none")->isVisible()) << "rank 1500: no badge";
    EXPECT_FALSE(own->getPart("ui_badge_rank_1")->isVisible());
    EXPECT_NE(dialog->getCellPlayer(0), nullptr) << "the one reward row";
    // Nobody is signed in to a game service here: the name line says so, as every line of that
    // name does, and stands inside the row.
    engine::Node* nameLine = own->getPart("systemfont_name");
    ASSERT_NE(nameLine, nullptr);
    // The cast gives null both for a missing child and for one that is not a label, so the next
    // check covers both.
    auto* note = dynamic_cast<engine::Label*>(nameLine->getChildByName("signedOutNote"));
    ASSERT_NE(note, nullptr) << "the empty name line says why it is empty";
    EXPECT_EQ(note->getString(), uirole::textSource().getText("LS_TEXT_GAME_SERVICE_SIGNED_OUT"));
    // Only faults that name the name line count here; others found in the dialog are passed over.
    for (const std::string& fault : fillcheck::faultsOf(fillcheck::read(dialog), "season reward", frame()))
        if (fault.find("systemfont_name") != std::string::npos)
            ADD_FAILURE() << fault;
    EXPECT_FALSE(shot("season_reward").empty());
    closeBy("button_common_close2_1");
}

// The offsets are checked first because they need no window. The expected values follow 83 for
// each row from the player's level to the end, plus one: level 5 of 20 gives 16 rows, or -1328,
// and level 0 gives 21, or -1743. A completed list takes all 20 rows and 120 more, -1780.
TEST_F(DojoDialogsWalk, TheLevelRewardListMarksReachedLevelsAndOpensAtThePlayersPlace)
{
    struct Case {
        int level, rows;
        bool completed;
        float y;
    };
    // level, rows, completed, first offset y before clamping
    const Case cases[] = { { 5, 20, false, -83.0f * 16 }, { 1, 20, false, -83.0f * 20 },
        { 99, 20, true, -83.0f * 20 - 120 }, { 0, 20, false, -83.0f * 21 } };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(DojoRankRewardDialog::firstOffsetY(c.level, c.rows, c.completed), c.y) << c.level;

    host = launchHost();
    ASSERT_NE(host, nullptr);
    rewardRows(20);
    dojo().dojoLevel = 5;
    auto* dialog = DojoRankRewardDialog::create();
    open(dialog);
    EXPECT_FALSE(shot("level_rewards").empty());
    // Reached levels with their badge and tick beside open ones: each row reads as drawn.
    for (const std::string& fault : fillcheck::faultsOf(fillcheck::read(dialog), "level rewards", frame()))
        ADD_FAILURE() << fault;
    // Rows without a cell at the moment are skipped. Indexes start at 0 and levels at 1, so index
    // 4 is level 5 and ticked, while index 5 is level 6 and open.
    for (std::int64_t i = 0; i < 20; ++i)
        if (anim::Player* cell = dialog->getCellPlayer(i)) {
            EXPECT_EQ(cell->getPart("ui_badge_clear")->isVisible(), i + 1 <= 5) << "level " << i + 1;
        }
    closeBy("button_common_close2_1");

    dojo().dojoLevel = 99;
    auto* completed = DojoRankRewardDialog::create();
    open(completed);
    // Level 99 lies past the 20 reward rows, so the list holds those 20 and one more.
    EXPECT_EQ(completed->tableView->getDataSource()->numberOfCellsInTableView(completed->tableView), 21) << "the completion cell";
}

TEST_F(DojoDialogsWalk, TheRecordListShowsTheLatestAndBestAndListsInAnswerOrderFirst)
{
    host = launchHost();
    ASSERT_NE(host, nullptr);
    // The newest record (date 300) has level 3 and the best has level 12, so the latest and the
    // best certificate cannot be mistaken for each other.
    dojo().setRecordList({ record("s3", 3, 300), record("s12", 12, 200), record("s7", 7, 100) });
    const auto listed = [] {
        std::vector<int> levels;
        for (const DojoRecordData* r : DojoRecordlistDialog::rows())
            levels.push_back(r->getDojoLevel());
        return levels;
    };
    auto* first = DojoRecordlistDialog::create();
    open(first);
    EXPECT_EQ(listed(), (std::vector<int> { 3, 12, 7 })) << "the answer's order";
    EXPECT_TRUE(first->player->getPartPlayer("certificate_last")->getPart("num_set_dojo_rank")->isVisible());
    EXPECT_FALSE(first->player->getPart("button_footer_dojorank_past")->isVisible()) << "no dojo held";
    EXPECT_FALSE(shot("record_list").empty());
    ASSERT_TRUE(tapPart("button_dummy_certificate_2")) << "the best certificate";
    ASSERT_TRUE(runUntil([this] {
        auto* certificate = find<DojoRecordDialog>();
        return certificate != nullptr && certificate->isActive();
    }));
    EXPECT_FALSE(shot("record_best_certificate").empty());
    // Tapped directly, not through closeBy: the list opened this certificate itself, so closedWith
    // waits for the list's code and stays empty here.
    ASSERT_TRUE(tapPart("button_common_close2_1"));
    // Both dialogs use the same button name, so the list has to be active again before the next
    // tap is meant for it.
    ASSERT_TRUE(runUntil([first] { return first->isActive(); }));
    closeBy("button_common_close2_1");

    auto* again = DojoRecordlistDialog::create();
    open(again);
    // The records were not set again in between: the first opening left them sorted by level,
    // highest first, and the second lists them that way.
    EXPECT_EQ(listed(), (std::vector<int> { 12, 7, 3 })) << "as the best record left them";
}

TEST_F(DojoDialogsWalk, ARecordListWithoutRecordsShowsTheFirstLevelArtAndNoCertificateButton)
{
    host = launchHost();
    ASSERT_NE(host, nullptr);
    dojo().setRecordList({});
    auto* dialog = DojoRecordlistDialog::create();
    open(dialog);
    EXPECT_TRUE(dialog->player->getPartPlayer("certificate_best")->getPart("ui_dojo_txt_rank-first-jp")->isVisible());
    EXPECT_FALSE(dialog->player->getPart("button_dummy_certificate_1")->isVisible());
    EXPECT_EQ(findPart("button_dummy_certificate_2"), nullptr);
}

TEST_F(DojoDialogsWalk, TheRankUpSwitchesAtItsFrameAndAClosedDialogPlaysNoDelayedMusic)
{
    struct Case {
        int from, to;
        const char* before;
        const char* after;
    };
    // from, to, the art shown before and after the switch
    const Case cases[] = { { 0, 1, "ui_dojo_txt_rank-entry", "ui_dojo_txt_rank-first-jp" },
        { 1, 2, "ui_dojo_txt_rank-first-jp", "num_set_dojo_rank" }, { 29, 30, "num_set_dojo_rank", "num_set_dojo_rank" } };
    host = launchHost();
    ASSERT_NE(host, nullptr);
    for (const Case& c : cases) {
        // The singleton is given the same two levels as the dialog, so that there is a level
        // change for the closing to clear, as checked at the end of each round.
        dojo().setPreDojoLevel(c.from);
        dojo().dojoLevel = c.to;
        auto* dialog = DojoRankupDialog::create(c.from, c.to);
        closedWith.reset();
        // Opened without the open helper, whose wait for an active dialog could run past the
        // switch; the old art has to be seen after two frames.
        host->openDialogOnTop(dialog, [this](EResultCode code) { closedWith = code; });
        frames.steps(2);
        EXPECT_TRUE(dialog->player->getPart(c.before)->isVisible()) << c.from;
        ASSERT_TRUE(runUntil([dialog] { return dialog->isSwapped(); })) << c.from;
        // The condition is polled, so the player may already stand past the switch frame when it
        // is noticed.
        EXPECT_GE(dialog->player->getFrameNo(), DojoRankupDialog::kSwapFrame);
        EXPECT_TRUE(dialog->player->getPart(c.after)->isVisible()) << c.from;
        // From 29 to 30 both levels use the number part, which stays visible; only a change of
        // part can be checked for hiding the old one.
        if (std::strcmp(c.before, c.after) != 0) {
            EXPECT_FALSE(dialog->player->getPart(c.before)->isVisible()) << c.from;
        }
        ASSERT_TRUE(runUntil([dialog] { return dialog->isActive(); }));
        closeBy("button_common_close2_1");
        EXPECT_FALSE(dojo().isLevelChanged());
    }
    // Closed before the fanfare's music starts: nothing is left to run.
    auto* early = DojoRankupDialog::create(2, 3);
    host->openDialogOnTop(early, nullptr);
    frames.steps(5);
    // Closed by call, not by touch, because five frames in the dialog may not take taps yet.
    early->close(RESULT_OK);
    // Long enough for a delayed call left behind to come due and touch the closed dialog.
    frames.steps(240);
    EXPECT_EQ(find<DojoRankupDialog>(), nullptr);
}

} // namespace
