// The help pages over the real app, by touch: the play window's gimmick index and a gimmick's
// page on stage 10, the board game's index and its pages (their pictures in each language), and the
// event screens' pages opened by the names their screens use, each closed by its own button with its
// art freed afterwards.
#include "anim/CustomSprite.h"
#include "anim/Player.h"
#include "anim/ResourceManager.h"
#include "engine/director/CCDirector.h"
#include "engine/renderer/CCTexture2D.h"
#include "engine/renderer/CCTextureCache.h"
#include "engine/scene/CCSpriteFrameCache.h"
#include "engine/text/CCLabel.h"
#include "game/api/ClientState.h"
#include "game/api/EventData.h"
#include "game/api/EventInfo.h"
#include "game/api/GimmickInfo.h"
#include "game/api/GameData.h"
#include "game/api/HttpData.h"
#include "game/api/HttpInfo.h"
#include "game/api/QuroInfo.h"
#include "game/api/StageInfo.h"
#include "game/api/SugorokuInfo.h"
#include "game/app/AppDelegate.h"
#include "game/app/GameManager.h"
#include "game/app/LocalizedManager.h"
#include "game/features/tutorial/EventTutorialPages.h"
#include "game/features/tutorial/GimmickTutorialDialogs.h"
#include "game/map/MapWndNormal.h"
#include "game/master/EventRewardMast.h"
#include "game/master/EventSugorokuBoostQuroMast.h"
#include "game/master/QuroMast.h"
#include "game/master/ServerMasterDataManager.h"
#include "game/puzzle/QuroMatrix.h"
#include "game/puzzle/screen/MainScene.h"
#include "game/puzzle/screen/MainWnd.h"
#include "game/server/InsideServer.h"
#include "game/ui/BaseWnd.h"
#include "game/ui/CommonUtil.h"
#include "game/ui/FeatureDirectory.h"
#include "game/ui/ScrollBarView.h"
#include "game/ui/UiRoles.h"
#include "tests/game/app/PlayerFinger.h"
#include "tests/support/GLFixture.h"
#include "tests/support/features/FeatureWalk.h"
#include "tests/support/features/FillCheck.h"
#include "tests/support/features/HeldEvent.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

// The tests share these steps on top of the inherited ones that launch the app, tap parts by name
// and wait for dialogs. Each waiting step reports success as a bool or a pointer, so a test can
// stop at the step that failed.
class HelpPagesWalk : public featureroad::FeatureWalkTest {
protected:
    HelpPagesWalk()
        : FeatureWalkTest("tutorial")
    {
    }
    // One frame name stands for its whole sheet: the cache returns null for a name it does not
    // hold. The same lookup therefore shows that art was loaded while a page is open and freed
    // once it has closed.
    static bool sheetLoaded(const std::string& frame)
    {
        return engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(frame) != nullptr;
    }
    // The window the pages open over: the map when it stands.
    BaseWnd* host()
    {
        // The second choice lets a page open in a test that never walked to the map.
        BaseWnd* map = currentMap();
        return map != nullptr ? map : openHostWindow();
    }
    // Opens a page by the name its screen uses.
    template <class T> T* openByName(const std::string& name, const engine::ValueMap& args = {})
    {
        // The dialog is made through its registered name instead of its class, so a name that
        // leads to another type shows up as a failed wait for T.
        host()->openDialogOnTop(createFeatureDialog(name, args), nullptr);
        // Null means that no dialog of type T became active within the wait; callers check for it
        // before they touch the page.
        return waitActive<T>() ? findActive<T>() : nullptr;
    }
    // The label on a layout's date part, null when none was written.
    static engine::Node* dateLabel(BaseDialog* dialog, const char* layout)
    {
        // The lookup goes from the dialog's player to the layout's own player and then to the date
        // part. Any of these may be absent, and each absence ends in null, so the test fails on
        // its own check and does not crash here.
        anim::Player* page = dialog->player != nullptr ? dialog->player->getPartPlayer(layout) : nullptr;
        anim::CustomSprite* part = page != nullptr ? page->getPart("ui_systemfont_date") : nullptr;
        if (part == nullptr)
            return nullptr;
        // The label is recognised by its type, as the part may hold other children too; the first
        // one found is returned.
        for (engine::Node* child : part->getChildren())
            if (dynamic_cast<engine::Label*>(child) != nullptr)
                return child;
        return nullptr;
    }
    static MainWnd* playWindow(engine::Node* node) { return findIn<MainWnd>(node); }
    // The play window of a stage, started as the stage dialog starts it.
    MainWnd* playStage(int stageId)
    {
        // The play mode, the stage id and the stage's info are set before the request. The rest of
        // the stage's state is filled in after the answer and before the scene changes.
        ClientState* state = ClientState::getInstance();
        GameData* game = state->getGameData();
        game->setPlayMode(GameData::kNormalMode);
        game->setStageId(stageId);
        state->getStageInfo()->resetForStage(stageId);
        bool answered = false;
        // The callback sets the flag only for a reply that carries data. A failed request leaves
        // it false, and the wait below then ends in a null window.
        GameManager::getInstance()->reqStagePlay(
            stageId, {}, {}, {}, false, false, [&answered](HttpData* data) { answered = data != nullptr; });
        if (!runUntil([&answered] { return answered; }))
            return nullptr;
        game->initStage();
        state->getStageInfo()->updateAppearQuroList(0);
        GameManager::getInstance()->replaceSceneAfterClearCache(MainScene::kSceneCode, 0);
        MainWnd* wnd = nullptr;
        // The running scene is asked for again on each try, since the scene change need not be
        // done when the call returns. The window can stand before its board, and the board before
        // it accepts taps, so the conditions are tested in that order and the earlier ones guard
        // the later ones against null.
        runUntil(
            [&wnd, this] {
                wnd = playWindow(director->getRunningScene());
                return wnd != nullptr && wnd->getBoard() != nullptr
                    && wnd->getBoard()->getMatrixState() == QuroMatrix::WaitTap;
            },
            1200);
        return wnd;
    }
};

TEST_F(HelpPagesWalk, GimmickIndexAndPageFromThePlayWindow)
{
    launch();
    ASSERT_NE(walkToMap(), nullptr);
    MainWnd* wnd = playStage(10);
    ASSERT_NE(wnd, nullptr) << "stage 10's board";
    // Stage 10 brings in gimmick 21 alone, so the index opened below has a single row and that row
    // leads to 21.
    EXPECT_EQ(MainWnd::getStageRelatedGimmicks(), (std::set<int32_t> { 21 }));
    EXPECT_FALSE(shot("play_stage10").empty());

    // The board was last seen in WaitTap. Opening the help must move it to Dialog, and closing the
    // help must bring it back, which the last check of this test waits for.
    ASSERT_TRUE(tapPart("button_puzzle_info"));
    ASSERT_TRUE(waitActive<GimmickTutorialIndexDialog>());
    EXPECT_EQ(wnd->getBoard()->getMatrixState(), QuroMatrix::Dialog) << "the board waits under the help";
    EXPECT_EQ(GimmickTutorialIndexDialog::gimmickList(), std::vector<int32_t>({ 21 }));
    // The count is asserted first because at() throws on a missing key, which would end the test
    // without a useful message.
    ASSERT_EQ(GimmickTutorialIndexDialog::buttonTextures().count(21), 1u);
    EXPECT_NE(GimmickTutorialIndexDialog::buttonTextures().at(21), nullptr) << "the plain button art";
    // Ten more frames run before the picture, so it is not taken on the very first frame in which
    // the dialog counts as active.
    frames.steps(10);
    EXPECT_FALSE(shot("gimmick_index").empty());

    // The number at the end of the button's name is the row's place in the list, not the gimmick's
    // id: row 1 opens gimmick 21.
    ASSERT_TRUE(tapPart("button_tuto_gi_tuto_gi_1"));
    ASSERT_TRUE(waitActive<GimmickTutorialPopupDialog>());
    GimmickTutorialPopupDialog* page = findActive<GimmickTutorialPopupDialog>();
    EXPECT_EQ(page->gimmickId, 21);
    // The page name is the id padded to five digits, 21 becoming 00021, and a variant would add a
    // suffix such as the _di of the dinner mode.
    EXPECT_EQ(page->pageName, "ui_tuto_gi_00021") << "no variant in the normal mode";
    ASSERT_NE(page->scrollView, nullptr);
    EXPECT_NE(page->scrollBar, nullptr) << "the page is taller than its area";
    frames.steps(10);
    EXPECT_FALSE(shot("gimmick_page").empty());
    ASSERT_TRUE(tapPart("button_common_close2_1"));
    // The page has to be gone before the cache is asked, since its art is released with the page
    // and not with the tap.
    ASSERT_TRUE(waitGone<GimmickTutorialPopupDialog>());
    EXPECT_FALSE(sheetLoaded("ui_tuto_gi_00021.png")) << "the page's art goes with it";

    // The index's close button has the same part name as the page's, so the index must be the
    // active dialog again before the next tap, or the tap could not be told apart from the one
    // before.
    ASSERT_TRUE(waitActive<GimmickTutorialIndexDialog>());
    ASSERT_TRUE(tapPart("button_common_close2_1"));
    ASSERT_TRUE(waitGone<GimmickTutorialIndexDialog>());
    // The button textures sit in a static table that outlives the dialog, so an empty table shows
    // that closing cleared it.
    EXPECT_TRUE(GimmickTutorialIndexDialog::buttonTextures().empty()) << "the index frees its button art";
    // The board may return to WaitTap some frames after the dialog has gone, hence a wait instead
    // of a single comparison.
    EXPECT_TRUE(runUntil([wnd] { return wnd->getBoard()->getMatrixState() == QuroMatrix::WaitTap; }));
}

TEST_F(HelpPagesWalk, ArtVariantsByPlayMode)
{
    // A plain host window is enough here: the loaders are static and take their variant from the
    // game data, and only the empty page at the end needs something to open over.
    ASSERT_NE(launchToHostWindow(), nullptr);
    GameData* game = ClientState::getInstance()->getGameData();
    // Each case sets a play mode and an event id, then names the page that loadPage must settle on
    // and whether button art must be found.
    struct Case {
        int mode;
        const char* eventId;
        const char* page;
        bool button;
    };
    // The dinner page exists for 21 only; an event without its own art uses the plain one, and
    // the dinner art is never tried in the event mode.
    const Case cases[] = {
        { GameData::kNormalMode, "", "ui_tuto_gi_00021", true },
        { GameData::kDinnerMode, "", "ui_tuto_gi_00021_di", true },
        { GameData::kEventMode, "ev_other", "ui_tuto_gi_00021", true },
        { GameData::kDinnerMode, "", "ui_tuto_gi_99999", true },
    };
    for (const Case& c : cases) {
        // Both values are written in each case before artVariant() is called, because that call
        // takes no arguments and reads the current state. The empty event id of the last case also
        // replaces the ev_other left by the one before it.
        game->setPlayMode(c.mode);
        game->setEventId(c.eventId);
        // The id is taken from the expected page name: a name with 99999 in it asks for 99999, any
        // other for 21. The last case thus asks for 99999 in the dinner mode and expects the name
        // without _di, while 21 in the same mode gets its _di page.
        const int id = std::string(c.page).find("99999") != std::string::npos ? 99999 : 21;
        const GimmickTutorialBaseDialog::ArtVariant variant = GimmickTutorialBaseDialog::artVariant();
        EXPECT_EQ(GimmickTutorialPopupDialog::loadPage(id, variant), c.page) << c.mode << " " << c.eventId;
        EXPECT_EQ(GimmickTutorialIndexDialog::loadButtonTexture(id, variant) != nullptr, c.button);
    }
    // A gimmick without any art opens an empty page that still closes with its button.
    game->setPlayMode(GameData::kNormalMode);
    auto* empty
        = openByName<GimmickTutorialPopupDialog>("GimmickTutorialPopupDialog", { { "gimmickId", engine::Value(7) } });
    ASSERT_NE(empty, nullptr);
    // With no art there is nothing to scroll, so no scroll view is built; code that uses this
    // member has to allow for null.
    EXPECT_EQ(empty->scrollView, nullptr);
    EXPECT_EQ(GimmickTutorialIndexDialog::loadButtonTexture(7, {}), nullptr);
    ASSERT_TRUE(tapPart("button_common_close2_1"));
    EXPECT_TRUE(waitGone<GimmickTutorialPopupDialog>());
}

// Every gimmick a stage of the sample data puts on its board (the normal, dinner and event
// stages) has its row's button art in the play window's index and a page behind it: a row with no
// art is a blank bar, its page empty.
TEST_F(HelpPagesWalk, EveryGimmickOfTheSampleStagesHasItsButtonAndItsPage)
{
    ASSERT_NE(launchToHostWindow(), nullptr);
    ClientState::getInstance()->getGameData()->setPlayMode(GameData::kNormalMode);
    // The rows come from the tables of the server that runs inside the app, so the test follows
    // the sample data and needs no list of its own.
    const ServerMasterTables& tables = GameManager::getInstance()->getHttpInfo()->getServer().getMasterData().getTables();
    // This remembers one stage per gimmick, for the failure messages only. emplace keeps the first
    // entry, so a gimmick found on several stages names the one met first, and an event stage is
    // named only when no normal stage has the gimmick.
    std::map<int32_t, int32_t> stageOf;
    for (const auto& [stageId, rows] : tables.stageSetMasts)
        for (const auto& row : rows)
            stageOf.emplace(row->gimmickId, stageId);
    for (const auto& [stageId, rows] : tables.eventStageSetMasts)
        for (const auto& row : rows)
            stageOf.emplace(row->gimmickId, stageId);
    std::set<int32_t> used;
    for (const auto& entry : stageOf)
        used.insert(entry.first);
    // The set is widened from the gimmicks on the boards to those related to them, so it can hold
    // an id that is on no board.
    const std::set<int32_t> related = GimmickInfo::getRelatedGimmickSet(used);
    // An empty set would let the loop below pass without checking anything.
    ASSERT_FALSE(related.empty());
    for (const int32_t id : related) {
        // A related gimmick that is on no board itself has no entry here and is reported as stage
        // 0.
        const int32_t stage = stageOf.contains(id) ? stageOf.at(id) : 0;
        EXPECT_NE(GimmickTutorialIndexDialog::loadButtonTexture(id, {}), nullptr) << "gimmick " << id << " of stage " << stage;
        // The returned name is looked up in the frame cache, so a page counts only when its sheet
        // was really loaded.
        const std::string page = GimmickTutorialPopupDialog::loadPage(id, {});
        EXPECT_TRUE(sheetLoaded(page + ".png")) << "gimmick " << id << " of stage " << stage << ": page " << page;
    }
}

TEST_F(HelpPagesWalk, BoardGameIndexOpensItsPagesByTouch)
{
    launch();
    ASSERT_NE(walkToMap(), nullptr);
    auto* index = openByName<SugorokuTutorialDialog>("SugorokuTutorialDialog");
    ASSERT_NE(index, nullptr);
    ASSERT_NE(index->content, nullptr);
    ASSERT_NE(index->scrollView, nullptr);
    frames.steps(10);
    EXPECT_FALSE(shot("board_index").empty());
    // The digits at the end of the button's name are the page number: 001 opens page 1, and 004
    // below opens page 4.
    ASSERT_TRUE(tapPart("button_all_tuto_001"));
    ASSERT_TRUE(waitActive<SugorokuTutorialPageDialog>());
    SugorokuTutorialPageDialog* page = findActive<SugorokuTutorialPageDialog>();
    EXPECT_EQ(page->page, 1);
    // This looks for the index without asking that it be the active dialog, since the page now
    // lies over it.
    EXPECT_NE(find<SugorokuTutorialDialog>(), nullptr) << "the index stays open under its pages";
    frames.steps(10);
    EXPECT_FALSE(shot("board_page1").empty());
    ASSERT_TRUE(tapPart("button_common_close"));
    ASSERT_TRUE(waitGone<SugorokuTutorialPageDialog>());
    ASSERT_TRUE(waitActive<SugorokuTutorialDialog>());
    ASSERT_TRUE(tapPart("button_all_tuto_004"));
    ASSERT_TRUE(waitActive<SugorokuTutorialPageDialog>());
    EXPECT_EQ(findActive<SugorokuTutorialPageDialog>()->page, 4);
    ASSERT_TRUE(tapPart("button_common_close"));
    ASSERT_TRUE(waitGone<SugorokuTutorialPageDialog>());

    // Page 5 shows the event's boost characters: one in the first slot, two in the other two.
    ClientState::getInstance()->getGameData()->setEventId("ev_board");
    // The rows added below carry the same event id that was just set as the current one, ev_board.
    SugorokuInfo* board = SugorokuInfo::getInstance();
    ASSERT_NE(board, nullptr);
    // Each call adds one more row and takes none away, so the second round of the loop below runs
    // with characters 1 and 2 both listed.
    const auto boost = [board](int quroId) {
        auto* row = new EventSugorokuBoostQuroMast();
        row->setData("ev_board", quroId, 150);
        board->eventSugorokuBoostQuroMastMap.add(row);
    };
    // Gives one digit per slot, 1 for visible and 0 for hidden or absent, so "011" means that
    // slots two and three show and slot one does not. It reads the page that is active at the time
    // of the call, so a page must be open.
    const auto slotsShown = [this] {
        std::string shown;
        anim::Player* content = findActive<SugorokuTutorialPageDialog>()->content;
        for (int slot = 1; slot <= 3; ++slot) {
            anim::CustomSprite* part = content->getPart("set_sugoroku_tuto_ch_" + std::to_string(slot));
            shown += part != nullptr && part->isVisible() ? "1" : "0";
        }
        return shown;
    };
    // In round one the list holds only character 1, which gives "100". In round two it holds 1 and
    // 2, which gives "011": the lone slot gives way to the pair. The row is added before the page
    // is opened, so each round opens the page afresh.
    for (const auto& [quroId, expected] : { std::pair { 1, "100" }, std::pair { 2, "011" } }) {
        boost(quroId);
        ASSERT_TRUE(waitActive<SugorokuTutorialDialog>());
        ASSERT_TRUE(tapPart("button_all_tuto_005"));
        ASSERT_TRUE(waitActive<SugorokuTutorialPageDialog>());
        EXPECT_EQ(slotsShown(), expected) << quroId;
        frames.steps(10);
        EXPECT_FALSE(shot(std::string("board_page5_") + expected).empty());
        ASSERT_TRUE(tapPart("button_common_close"));
        ASSERT_TRUE(waitGone<SugorokuTutorialPageDialog>());
    }
    board->eventSugorokuBoostQuroMastMap.clear();

    // Page 1 fills a slot per character among the event's rewards and names the medal's title.
    EventInfo* events = EventInfo::getInstance();
    // Each row gets a slot number of its own and the current event's id; the commodity and its
    // parameter are what the calls vary.
    const auto reward = [events](int slot, int commodityId, int paramId) {
        auto* row = new EventRewardMast();
        row->setData("ev_board", 1, 1, slot, "", 0, commodityId, paramId, 1);
        events->eventRewardMastMap.add(row);
    };
    // The checks inside are EXPECT and not ASSERT because a fatal assertion can only be used in a
    // function that returns void. A failure comes back as a null page, which the callers assert
    // on.
    const auto openFirstPage = [this] {
        EXPECT_TRUE(waitActive<SugorokuTutorialDialog>());
        EXPECT_TRUE(tapPart("button_all_tuto_001"));
        EXPECT_TRUE(waitActive<SugorokuTutorialPageDialog>());
        return findActive<SugorokuTutorialPageDialog>();
    };
    // Of these two rows only the first counts as a character, so two rewards still fill a single
    // slot.
    reward(1, 801, 1);
    reward(2, 1501, 4);
    SugorokuTutorialPageDialog* first = openFirstPage();
    ASSERT_NE(first, nullptr);
    // Only the first two digits are compared; the third slot is left out of this check.
    EXPECT_EQ(slotsShown().substr(0, 2), "10") << "one character: the second slot hidden";
    anim::Player* medal = first->content->getPartPlayer("set_sugoroku_tuto_medal");
    ASSERT_NE(medal, nullptr);
    anim::CustomSprite* title = medal->getPart("ui_systemfont_medal");
    ASSERT_NE(title, nullptr);
    // This asks only that a title was written on the part, whatever its text is.
    EXPECT_NE(title->getChildByName("titlename"), nullptr) << "the medal's title, or \"-\"";
    ASSERT_TRUE(tapPart("button_common_close"));
    ASSERT_TRUE(waitGone<SugorokuTutorialPageDialog>());
    // With these two the event has three character rows, 1, 2 and 3, so the page opened next must
    // show "111".
    reward(3, 801, 2);
    reward(4, 801, 3);
    ASSERT_NE(openFirstPage(), nullptr);
    EXPECT_EQ(slotsShown(), "111");
    frames.steps(10);
    EXPECT_FALSE(shot("board_page1_rewards").empty());
    ASSERT_TRUE(tapPart("button_common_close"));
    ASSERT_TRUE(waitGone<SugorokuTutorialPageDialog>());
    events->eventRewardMastMap.clear();
    ASSERT_TRUE(waitActive<SugorokuTutorialDialog>());
    ASSERT_TRUE(tapPart("button_common_close"));
    EXPECT_TRUE(waitGone<SugorokuTutorialDialog>());
}

// Each of the board game's seven pages, opened from its index by touch, shows the picture drawn
// in the language the app runs in: the language's own file, found first on its search path, and
// on screen a page with its heading at the top that differs from the English one.
TEST_F(HelpPagesWalk, BoardGamePagesShowTheirPictureInEachLanguage)
{
    launch();
    ASSERT_NE(walkToMap(), nullptr);
    // The destructor runs on every way out of the test, including the early return of a failed
    // ASSERT, so the tests that follow do not inherit another language's search paths.
    struct EnglishAgain {
        ~EnglishAgain() { AppDelegate::setResourceSearchPaths(LocalizedManager::kEnglish); }
    } englishAgain;
    // English has to come first, because the other languages are compared with the headings
    // recorded in its round. Its folder is empty as its pictures lie outside the localized
    // folders.
    const struct {
        int language;
        const char* name;
        const char* folder;
    } languages[] = { { LocalizedManager::kEnglish, "en", "" }, { LocalizedManager::kJapanese, "jp", "localized/jp/" },
        { LocalizedManager::kTraditionalChinese, "zhtw", "localized/zhtw/" } };
    // The heading strip of each page in English, as drawn: the other languages must draw another.
    std::map<int, std::vector<bool>> englishHeading;
    for (const auto& language : languages) {
        SCOPED_TRACE(language.name);
        // As the app starts in that language: its folder first, the project read afresh.
        AppDelegate::setResourceSearchPaths(language.language);
        anim::ResourceManager::getInstance()->removeData("ui_menu_sugoroku");
        ASSERT_NE(openByName<SugorokuTutorialDialog>("SugorokuTutorialDialog"), nullptr);
        for (int page = 1; page <= 7; ++page) {
            SCOPED_TRACE("page " + std::to_string(page));
            // The two fixed zeros suit one-digit page numbers, which covers the seven pages.
            const std::string button = "button_all_tuto_00" + std::to_string(page);
            // The lower rows are scrolled into the index's view first, by a finger beside the rows.
            ASSERT_TRUE(waitActive<SugorokuTutorialDialog>());
            SugorokuTutorialDialog* index = findActive<SugorokuTutorialDialog>();
            anim::CustomSprite* row = index->content->getPart(button);
            ASSERT_NE(row, nullptr);
            // A row counts as in view when its anchor point lies within the scroll view's
            // rectangle, both taken in world coordinates; its edges may still be cut off.
            const auto inView = [index, row] {
                const engine::Vec2 at = row->convertToWorldSpaceAR(engine::Vec2::ZERO);
                const engine::Vec2 low = index->scrollView->convertToWorldSpace(engine::Vec2::ZERO);
                const engine::Size size = index->scrollView->getViewSize();
                return engine::Rect(low.x, low.y, size.width, size.height).containsPoint(at);
            };
            // A row already in view is not dragged at all, and after four drags the loop gives up
            // and leaves the verdict to the check below.
            for (int drag = 0; drag < 4 && !inView(); ++drag) {
                dragAt(140, 900, 0, -300);
                // The condition is never true, so this uses up its whole limit and gives the
                // scrolling time to come to rest before the row's position is read again.
                runUntil([] { return false; }, 30);
            }
            // Stopping here keeps the test from tapping at a row that is outside the view.
            ASSERT_TRUE(inView());
            ASSERT_TRUE(tapPart(button));
            ASSERT_TRUE(waitActive<SugorokuTutorialPageDialog>());
            SugorokuTutorialPageDialog* shown = findActive<SugorokuTutorialPageDialog>();
            ASSERT_NE(shown, nullptr);
            EXPECT_EQ(shown->page, page);
            ASSERT_NE(shown->content, nullptr);
            anim::CustomSprite* art = shown->content->getPart("page_art");
            ASSERT_NE(art, nullptr);
            ASSERT_NE(art->getTexture(), nullptr);
            const std::string path = art->getTexture()->getPath();
            const std::string file = "ui/ui_sugoroku_tuto_" + std::to_string(page) + ".png";
            // Only the end part of the path is searched for, as what stands before it depends on
            // where the app's files are. For Japanese and page 3 that part is
            // localized/jp/ui/ui_sugoroku_tuto_3.png.
            EXPECT_NE(path.find(std::string(language.folder) + file), std::string::npos) << path;
            // With an empty folder the search above would also match a picture from a localized
            // folder, so English needs this second check.
            if (std::string(language.name) == "en") {
                EXPECT_EQ(path.find("localized/"), std::string::npos) << path;
            }

            // What the screen shows at the page's top, inside its view: the page's light ground and
            // the dark letters of its heading.
            frames.steps(10);
            // The pixels are read while the page is still open and after the extra frames, and all
            // the checks below work on this one copy.
            const testsupport::Frame frame = testsupport::Frame::readSurface();
            shot(std::string("board_page") + std::to_string(page) + "_" + language.name);
            const engine::Rect pageBox = walk::drawnBox(art);
            const engine::Vec2 low = shown->scrollView->convertToWorldSpace(engine::Vec2::ZERO);
            const engine::Size view = shown->scrollView->getViewSize();
            const engine::Rect visible(low.x, low.y, view.width, view.height);
            // A page that lies wholly outside its view would make the strip below meaningless.
            ASSERT_TRUE(pageBox.intersectsRect(visible));
            // The strip lies under the lower of the two tops, the page's and the view's, so it
            // stays on what can be seen. With that top at 1000 it runs from 920 to 990, and a page
            // 640 wide gives a strip of 600, 20 in from each side.
            const engine::Rect heading(pageBox.getMinX() + 20, std::min(pageBox.getMaxY(), visible.getMaxY()) - 80,
                pageBox.size.width - 40, 70);
            // One entry per pixel, row by row in the same order for each language, so equal
            // indexes mean equal places when the strips have the same size.
            std::vector<bool> letters;
            int ground = 0;
            for (int y = static_cast<int>(heading.getMinY()); y < static_cast<int>(heading.getMaxY()); ++y)
                for (int x = static_cast<int>(heading.getMinX()); x < static_cast<int>(heading.getMaxX()); ++x) {
                    // The limits leave a gap between the two groups: 140, 100, 80 counts as a
                    // letter, 240, 235, 215 as ground, and a blended edge such as 200, 180, 150 as
                    // neither.
                    const testsupport::Rgba c = frame.at(x, y);
                    letters.push_back(c.r < 150 && c.g < 120 && c.b < 90);
                    ground += c.r > 235 && c.g > 230 && c.b > 210 ? 1 : 0;
                }
            const long lettered = std::count(letters.begin(), letters.end(), true);
            // The two limits work together: enough dark pixels show that something is written, and
            // light ones over more than half the strip show that it is not just a dark picture. A
            // strip of 600 by 70 has 42000 pixels and needs over 21000 light ones.
            EXPECT_GT(lettered, 150) << "the heading's letters";
            EXPECT_GT(ground, static_cast<long>(letters.size()) / 2) << "the page's ground around them";
            // The English round stores its strip. The later ones are compared only when the strips
            // have equal sizes, since otherwise an index would not mean the same place; a page
            // with no stored strip has size zero and is passed over too.
            if (std::string(language.name) == "en") {
                englishHeading[page] = letters;
            } else if (englishHeading[page].size() == letters.size()) {
                // A pixel counts when it is a letter in one language and not in the other,
                // whichever way round. With 900 letter pixels on this page, more than 300 must
                // differ, so a few stray pixels do not pass for another heading.
                long differing = 0;
                for (std::size_t i = 0; i < letters.size(); ++i)
                    differing += letters[i] != englishHeading[page][i] ? 1 : 0;
                EXPECT_GT(differing, lettered / 3) << "the English heading";
            }
            ASSERT_TRUE(tapPart("button_common_close"));
            ASSERT_TRUE(waitGone<SugorokuTutorialPageDialog>());
        }
        // The index is closed at the end of each round, so the next language opens a new one under
        // its own search paths.
        ASSERT_TRUE(waitActive<SugorokuTutorialDialog>());
        ASSERT_TRUE(tapPart("button_common_close"));
        ASSERT_TRUE(waitGone<SugorokuTutorialDialog>());
    }
}

TEST_F(HelpPagesWalk, EventBoostPageShowsTheSlotsOfTheListLength)
{
    launch();
    ASSERT_NE(walkToMap(), nullptr);
    struct Case {
        std::vector<int> ids;
        int next;
        std::vector<const char*> shown;
    };
    // The length of the list picks the set of slots. One or two ids use the boost_2 parts, filled
    // from the first, and four ids use the three boost_3 parts, so the fourth gets no slot. The
    // next character has its own part, shown in these cases only when its id is not 0, even with
    // an empty list.
    const Case cases[] = {
        { { 1, 2 }, 0, { "boost_2_1", "boost_2_2" } },
        { { 1, 2, 3, 4 }, 2, { "boost_3_1", "boost_3_2", "boost_3_3", "boost_next" } },
        { { 3 }, 0, { "boost_2_1" } },
        { {}, 1, { "boost_next" } },
    };
    // Each case goes through all six parts, so a slot left visible from the wrong set fails as
    // surely as a missing one.
    const char* all[] = { "boost_2_1", "boost_2_2", "boost_3_1", "boost_3_2", "boost_3_3", "boost_next" };
    int round = 0;
    for (const Case& c : cases) {
        engine::ValueVector ids;
        for (int id : c.ids)
            ids.emplace_back(id);
        auto* page = openByName<EventBoostTutorialDialog>(
            "EventBoostTutorialDialog", { { "quroIds", engine::Value(ids) }, { "nextQuroId", engine::Value(c.next) } });
        ASSERT_NE(page, nullptr);
        ASSERT_NE(page->content, nullptr);
        for (const char* part : all) {
            // The names are compared as strings because comparing two char pointers would compare
            // their addresses.
            const bool wanted = std::find_if(c.shown.begin(), c.shown.end(), [part](const char* s) {
                return std::string(s) == part;
            }) != c.shown.end();
            anim::CustomSprite* sprite = page->content->getPart(part);
            ASSERT_NE(sprite, nullptr) << part;
            EXPECT_EQ(sprite->isVisible(), wanted) << part << " with " << c.ids.size() << " ids";
        }
        // The counter goes up on each pass, and only the second case, the one with the most parts
        // on show, is photographed.
        if (round++ == 1) {
            frames.steps(10);
            EXPECT_FALSE(shot("event_boost").empty());
        }
        ASSERT_TRUE(tapPart("button_common_close"));
        ASSERT_TRUE(waitGone<EventBoostTutorialDialog>());
    }
}

// The boost characters of the page carry their names from their master rows, as the app names them.
TEST_F(HelpPagesWalk, EventBoostPageNamesItsCharacters)
{
    launch();
    ASSERT_NE(walkToMap(), nullptr);
    const QuroInfo* quros = QuroInfo::getInstance();
    ASSERT_NE(quros, nullptr);
    // Two ids select the boost_2 pair of slots, which is why the table below looks for characters
    // 2 and 4 there and for 5 in boost_next.
    engine::ValueVector ids { engine::Value(2), engine::Value(4) };
    auto* page = openByName<EventBoostTutorialDialog>(
        "EventBoostTutorialDialog", { { "quroIds", engine::Value(ids) }, { "nextQuroId", engine::Value(5) } });
    ASSERT_NE(page, nullptr);
    ASSERT_NE(page->content, nullptr);
    // Columns: the slot, its character.
    for (const auto& [slot, quroId] : { std::pair { "boost_2_1", 2 }, { "boost_2_2", 4 }, { "boost_next", 5 } }) {
        // The expected name is read from the character's own row, so a change in the sample data's
        // names does not break the test.
        const QuroMast* row = quros->getQuroMast(quroId);
        ASSERT_NE(row, nullptr) << quroId;
        anim::Player* holder = page->content->getPartPlayer(slot);
        ASSERT_NE(holder, nullptr) << slot;
        anim::CustomSprite* part = holder->getPart("ui_systemfont_quroquro_name");
        ASSERT_NE(part, nullptr) << slot;
        // The cast gives null both when there is no child of that name and when the child is not a
        // label, so one check covers the two.
        auto* label = dynamic_cast<engine::Label*>(part->getChildByName("label"));
        ASSERT_NE(label, nullptr) << slot << " shows no name";
        EXPECT_EQ(label->getString(), row->quroName) << slot;
    }
    frames.steps(10);
    EXPECT_FALSE(shot("event_boost_names").empty());
    // The game writes the names in white; the page's ground is cream: each name reads on what
    // it stands on.
    (void)testsupport::Frame::readSurface();
    // The check sets what was gathered from the open page against the pixels on screen and returns
    // a list of the faults found; an empty list is a pass, and a failure prints the whole list.
    const std::vector<std::string> unreadable
        = fillcheck::faultsOfInk(fillcheck::read(page), "event boost page", testsupport::Frame::readSurface());
    EXPECT_TRUE(unreadable.empty()) << ::testing::PrintToString(unreadable);
    ASSERT_TRUE(tapPart("button_common_close"));
    ASSERT_TRUE(waitGone<EventBoostTutorialDialog>());
}

TEST_F(HelpPagesWalk, PicturePagesShowTheirArtAndFreeItWhenClosed)
{
    launch();
    // This campaign is placed on the inner server after the launch and before the walk to the map,
    // unlike the clear campaign below, which goes straight into the client's event list.
    featureroad::HeldEvent campaign;
    campaign.eventId = "ev_continue";
    campaign.type = 24;
    std::string error;
    ASSERT_TRUE(featureroad::holdEvent(GameManager::getInstance()->getHttpInfo()->getServer(), campaign, error))
        << error;
    ASSERT_NE(walkToMap(), nullptr);
    // A clear campaign that ended an hour ago: still held in its grace day, with no time left.
    const long long now = uirole::serverClock().getServerTime();
    // The times are in milliseconds: 86400000 is a day and 3600000 an hour, both counted back from
    // the server's clock and not the device's.
    EventInfo::getInstance()->addEventData(
        std::make_unique<EventData>("ev_clear", 1, 21, now - 86400000LL, now - 3600000LL));
    // A null frame marks a page that has no sheet to look for, and pieces is the number of
    // children expected in the scrolled container.
    struct Case {
        const char* name;
        engine::ValueMap args;
        const char* frame;
        const char* close;
        int pieces;
    };
    // The craft page is tried with three kinds: 0 is made of two pieces, 1 of one, and 5 has no
    // art at all yet must still open and close. The close button's name is part of the case
    // because it differs between the pages.
    const Case cases[] = {
        { "CraftTutorialPageDialog", { { "kind", engine::Value(0) } }, "ui_craft_tuto_1.png", "button_common_close2_1",
            2 },
        { "CraftTutorialPageDialog", { { "kind", engine::Value(1) } }, "ui_craft_bonus_tuto.png",
            "button_common_close2_1", 1 },
        { "CraftTutorialPageDialog", { { "kind", engine::Value(5) } }, nullptr, "button_common_close2_1", 0 },
        { "DojoTutorialPageDialog", {}, "ui_tuto_dojo.png", "button_common_close2_1", 1 },
        { "ContinueCPTutorialDialog", {}, "ui_tuto_continue_cp.png", "button_common_close", 1 },
        { "ClearCPTutorialPageDialog", {}, "ui_tuto_clear_cp.png", "button_common_close", 1 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BaseDialog* dialog = createFeatureDialog(c.name, c.args);
        ASSERT_NE(dialog, nullptr);
        // The pages share this base class, which lets one loop open, measure and close them
        // without knowing their own types.
        auto* page = dynamic_cast<EventTutorialPage*>(dialog);
        ASSERT_NE(page, nullptr);
        host()->openDialogOnTop(dialog, nullptr);
        ASSERT_TRUE(waitActive<EventTutorialPage>());
        ASSERT_NE(page->scrollView, nullptr);
        // The bar is expected on all of them, the page without pieces included.
        EXPECT_NE(page->scrollBar, nullptr);
        engine::Node* container = page->scrollView->getContainer();
        ASSERT_NE(container, nullptr);
        EXPECT_EQ(static_cast<int>(container->getChildrenCount()), c.pieces);
        if (c.frame != nullptr) {
            EXPECT_TRUE(sheetLoaded(c.frame));
        }
        if (std::string(c.name) == "ContinueCPTutorialDialog") {
            EXPECT_NE(dateLabel(page, "layout_continue_cp_tuto"), nullptr) << "the campaign's end date";
        }
        if (std::string(c.name) == "ClearCPTutorialPageDialog") {
            engine::Node* left = dateLabel(page, "layout_clearcp_menu");
            ASSERT_NE(left, nullptr);
            auto* label = dynamic_cast<engine::Label*>(left);
            ASSERT_NE(label, nullptr);
            // The campaign ended an hour ago, so the plain difference would be 3600000 below zero;
            // the text must be the one for 0.
            EXPECT_EQ(label->getString(), CommonUtil::getLeftTimeStr(0)) << "none left, not a negative time";
        }
        frames.steps(10);
        // The craft page comes up more than once under one name, so the suffix keeps the picture
        // of its two-piece form apart.
        EXPECT_FALSE(shot(std::string(c.name) + (c.pieces == 2 ? "_pieces" : "")).empty());
        ASSERT_TRUE(tapPart(c.close));
        // The wait comes before the cache check because the sheet is let go with the page; the
        // page pointer must not be used from here on.
        ASSERT_TRUE(waitGone<EventTutorialPage>());
        if (c.frame != nullptr) {
            EXPECT_FALSE(sheetLoaded(c.frame)) << "the sheet goes with the page";
        }
    }
}

} // namespace
