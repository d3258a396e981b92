// The play's pause menus and continue offers opened on the built content: each form's layout,
// buttons, numbers, badges and sliders as the shipped projects carry them, the volumes the
// sliders set and save, the offer's tap delay and sale check, and the board game's skip.
#include "anim/CustomSprite.h"
#include "anim/Player.h"
#include "anim/ResourceManager.h"
#include "anim/ResourceSet.h"
#include "engine/core/CCEvent.h"
#include "engine/core/CCFileUtils.h"
#include "engine/director/CCDirector.h"
#include "engine/text/CCLabel.h"
#include "game/api/CommodityInfo.h"
#include "game/api/EventData.h"
#include "game/api/EventInfo.h"
#include "game/api/GogoQuroInfo.h"
#include "game/api/SugorokuInfo.h"
#include "game/master/CommodityMast.h"
#include "game/master/GogoQuroRewardMast.h"
#include "game/puzzle/screen/PlayDialogs.h"
#include "game/puzzle/screen/StageDialogRoles.h"
#include "game/ui/FeatureDirectory.h"
#include "game/ui/GaugeSprite.h"
#include "game/ui/NumberSpriteCell.h"
#include "game/ui/UiFrameRoles.h"
#include "tests/game/puzzle/BuiltResources.h"
#include "tests/game/puzzle/screen/PlayWindowFixture.h"
#include "tests/game/puzzle/screen/SampleCommodities.h"

#include <algorithm>
#include <filesystem>

namespace {

using puzzletest::dropCampaignContinueRows;

// Creates pause menus and continue offers on the built animation projects and compares their
// parts, numbers and buttons with tables of expected values. A fixture puts in-memory settings and
// a switchable sale behind the dialogs and resets the shared singletons afterwards. The tests that
// create dialogs open the play window first, then set the play mode, stage, rubies and events, and
// then create the dialog, which is read as it stands after creation. Tests that need a close
// result pass a callback to the window and run frames until it has written one, starting from this
// value, which stands for "not closed yet".
constexpr EResultCode kNoResult = static_cast<EResultCode>(-1);

// Resource keys that TearDown removes from the shared resource manager. A project that a new test
// loads belongs here too, or its data stays loaded for the tests that follow.
const char* const kDialogProjects[] = { "ui_menu_trade", "ui_menu_sugoroku", "ui_pause_01_normal", "ui_pause_02_fes",
    "ui_pause_03_dojo", "ui_pause_04_craft", "ui_pause_05_sugoroku" };

// Holds the campaign flag, the stage counter and the sound settings in plain fields, so a test can
// set them before it creates a dialog and read back what the sliders wrote.
class DialogShell : public playwindow::ItemShell {
public:
    bool isContinueCampaignActive() const override { return campaign; }
    int getStageRecordCount() const override { return stageCount; }
    float getBgmVolume() const override { return bgm; }
    float getSeVolume() const override { return se; }
    void setBgmVolume(float volume) override { bgm = volume; }
    void setSeVolume(float volume) override { se = volume; }
    // Counts the call and reports success without writing anything. The slider test relies on the
    // count to tell a save made while dragging from the one made on close.
    bool saveSoundSettings() override
    {
        ++saves;
        return true;
    }
    bool isOtherAudioPlaying() const override { return otherAudio; }

    bool campaign = false;
    int stageCount = 0;
    float bgm = 1.0f;
    float se = 1.0f;
    int saves = 0;
    bool otherAudio = false;
};

// A continue sale that can start while an offer is open.
class Sales final : public uirole::SaleEvents {
public:
    // An id of 0 means that no sale runs. Targets other than 4 get 0 whatever continueSale holds,
    // so a dialog that asked for the wrong target would miss the sale and fail the reopen case.
    long long getActiveSaleEventId(int target) const override { return target == 4 ? continueSale : 0; }
    bool hasActiveSaleEventForParam(int, int) const override { return false; }
    bool isTutorialCleared(int) const override { return true; }
    int getGachaCount(int) const override { return 0; }
    bool isOfferWallEventHeld() const override { return false; }
    long long continueSale = 0;
};

// Counts the ruby-lack flows asked of the shops.
class RubyLacks final : public stagerole::NeutralStagePlayRequests {
public:
    // Neither callback is run, so the flow stops at the request. That is why the offer in the
    // shortage case is still open when the test looks at its result.
    void doRubyLack(BaseWnd*, const std::function<void()>&, const std::function<void()>&) override { ++count; }
    int count = 0;
};

class PlayDialogArtTest : public playwindow::BuiltFixture {
protected:
    // The base fixture takes one project; the others the dialogs use are not named here but are
    // still removed in TearDown through kDialogProjects.
    PlayDialogArtTest()
        : BuiltFixture("ui/ui_menu_trade.abp")
    {
    }
    void SetUp() override
    {
        // The base goes first because it can skip or fail the test. Returning then leaves loaded
        // false, and TearDown does not touch singletons this fixture has not set up. Installing
        // the shell after the base makes it the one in place when the test body starts.
        playwindow::BuiltFixture::SetUp();
        if (skippedOrFailed())
            return;
        PlayScreenServices::setInstance(&dialogShell);
        uirole::setSaleEvents(&sales);
        loaded = true;
    }
    void TearDown() override
    {
        playwindow::BuiltFixture::TearDown();
        if (!loaded)
            return;
        // The sale source is a member of the fixture and the feature host is a local of the
        // stop-stage test, so both global pointers are cleared before a later test could reach a
        // destroyed object. The singletons below outlive the test as well, and a play mode, event
        // or stop stage left set would change the forms that later tests get.
        uirole::setSaleEvents(nullptr);
        feature::setFeatureHost(nullptr);
        EventInfo::getInstance()->clearEventData();
        SugorokuInfo::getInstance()->setStopStage(false);
        SugorokuInfo::getInstance()->useStageSkip = false;
        GogoQuroInfo::getInstance()->endTime = 0;
        GogoQuroInfo::getInstance()->targetStageIds.clear();
        GameData::getInstance()->setPlayMode(GameData::kNormalMode);
        GameData::getInstance()->setTrialStage(false);
        GameData::getInstance()->setContinueCount(0);
        for (const char* key : kDialogProjects)
            anim::ResourceManager::getInstance()->removeData(key);
    }
    // A serial-clear campaign held now with the count (none for 0); its stages are above 20.
    static void holdClearCampaign(int count)
    {
        // Clearing comes before the early return, so a count of 0 also drops the campaign of the
        // previous table row, and repeated calls hold one campaign at most.
        EventInfo::getInstance()->clearEventData();
        if (count == 0)
            return;
        auto data = std::make_unique<EventData>("ev_clearcp", 1, 21, 0, 4102412400000LL);
        // The clear count travels as the event's point: 3 leads to the third bonus badge in the
        // offer table, and 7 to the fifth.
        data->setPoint(count);
        EventInfo::getInstance()->addEventData(std::move(data));
    }
    static void addCommodity(int id, int price, int number)
    {
        // An id that is already present keeps its own row and price, so a caller that depends on
        // the price must use an id that the loaded data do not hold.
        if (CommodityInfo::getInstance()->getCommodityMast(id) != nullptr)
            return;
        auto* row = new CommodityMast();
        row->setData(id, 4, "", number, 0, price, price, 0, "");
        CommodityInfo::getInstance()->commodityMastMap.add(row);
    }
    static int shownNumber(anim::Player* host)
    {
        // Gives -1 for a null host, a missing child or a child of another type. The numbers the
        // tests expect are 0 or more, so a missing number fails the comparison instead of
        // crashing.
        auto* cell = host != nullptr ? dynamic_cast<NumberSpriteCell*>(host->getChildByName("NumberSprite")) : nullptr;
        return cell != nullptr ? cell->getTargetValue() : -1;
    }
    static bool shown(anim::Player* player, const std::string& part)
    {
        // A missing part and a null player count as hidden. A false result therefore does not
        // prove that the part exists, which is why some checks below also require getPart to
        // return something.
        const anim::CustomSprite* sprite = player != nullptr ? player->getPart(part) : nullptr;
        return sprite != nullptr && sprite->isVisible();
    }
    static bool hasButton(const BaseWnd* dialog, const anim::CustomSprite* part)
    {
        // Looks for the very same sprite in the dialog's button list, so a part that is drawn but
        // was not registered as a button gives false.
        return part != nullptr
            && std::find(dialog->buttons.begin(), dialog->buttons.end(), part) != dialog->buttons.end();
    }
    // Opens the dialog on the window and runs its opening to the end.
    void openOnWindow(BaseDialog* dialog, EResultCode* result)
    {
        // The callback keeps the result pointer until the dialog closes, so the caller's variable
        // must live that long. A caller whose dialog may still be open has to close it before the
        // variable goes out of scope.
        wnd->openDialog(
            dialog, [result](EResultCode code) { *result = code; }, 5, nullptr);
        settle(40);
    }

    DialogShell dialogShell;
    Sales sales;
    bool loaded = false;
};

enum class Offer { Plain, BoardGame, StopStage, Gogo };

ContinueDialog* makeOffer(Offer offer)
{
    // Plain has no case of its own and falls to the default, as would an enumerator added without
    // a case here.
    switch (offer) {
    case Offer::BoardGame:
        return SugorokuContinueDialog::create(false);
    case Offer::StopStage:
        return SugorokuStopStageContinueDialog::create(false);
    case Offer::Gogo:
        return GogoQuroContinueDialog::create(false);
    default:
        return ContinueDialog::create(false);
    }
}

// Walks one open window through the table. Each row rewrites the state an offer depends on,
// creates the offer without opening it, and checks its form, price, moves, badges and buttons.
// Rows share singletons, so a new input must be set for every row and not just for the one that
// needs it.
TEST_F(PlayDialogArtTest, EachContinueFormShowsItsLayoutPriceMovesAndBadges)
{
    // offer, play mode, stage, serial-clear count, continue campaign, continues used, rubies; then
    // the animation, layout, button part holder, buy part, its stand-in, price, moves, the badge
    // shown (empty: none), the board game's clears left (-1: not shown).
    const struct {
        Offer offer;
        int mode;
        int stageId;
        int clearCount;
        bool campaign;
        int used;
        int rubies;
        const char* anime;
        const char* layout;
        const char* parent;
        const char* buy;
        const char* standIn;
        int price;
        int moves;
        const char* badge;
        int clearsLeft;
    } cases[] = {
        { Offer::Plain, GameData::kNormalMode, 1, 0, false, 0, 100, "anm_dlg_move", "dlg_move_ask",
            "dlg_move_dlg_move_ask_1", "button_num_ruby_change_2_2", "button_num_ruby_change_sale_2", 10, 5, "", -1 },
        { Offer::Plain, GameData::kNormalMode, 1, 0, false, 1, 100, "anm_dlg_move", "dlg_move_ask_2nd",
            "dlg_move_dlg_move_ask_2nd_1", "button_num_ruby_change_2_2", "button_num_ruby_change_sale_2", 10, 5, "",
            -1 },
        // Without the campaign's commodity 213: price and moves 0, and the balance check passes.
        { Offer::Plain, GameData::kNormalMode, 1, 0, true, 2, 0, "anm_dlg_move_continue_cp", "dlg_move_continue_cp_ask",
            "dlg_move_continue_cp_dlg_ask", "button_num_ruby_change_2_2", "button_num_ruby_change_sale_2", 0, 0,
            "ui_dialog_continue_cp_continue_3", -1 },
        { Offer::Plain, GameData::kNormalMode, 25, 3, false, 0, 100, "anm_dlg_clearcp_move", "dlg_move_ask",
            "dlg_clearcp_move_ask_1", "button_num_ruby_change_2_1", "button_num_ruby_change_sale_1", 10, 5,
            "ui_clear_bonus_badge_3", -1 },
        { Offer::Plain, GameData::kNormalMode, 25, 7, true, 0, 100, "anm_dlg_clearcp_move_continue_cp", "dlg_move_ask",
            "dlg_clearcp_continue_cp_move_d_1", "button_num_ruby_change_2_1", "button_num_ruby_change_sale_1", 0, 0,
            "ui_clear_bonus_badge_5", -1 },
        // The campaign does not count on an event stage.
        { Offer::Plain, GameData::kEventMode, 25, 3, false, 0, 100, "anm_dlg_move", "dlg_move_ask",
            "dlg_move_dlg_move_ask_1", "button_num_ruby_change_2_2", "button_num_ruby_change_sale_2", 10, 5, "", -1 },
        { Offer::Plain, GameData::kNormalMode, 1, 0, false, 0, 9, "anm_dlg_move", "dlg_move_ask",
            "dlg_move_dlg_move_ask_1", "button_num_ruby_change_2_2", "button_num_ruby_change_sale_2", 10, 5, "", -1 },
        { Offer::BoardGame, GameData::kSugorokuMode, 1, 0, false, 0, 100, "anm_dlg_sugoroku_continue", "continue",
            "dlg_sugoroku_continue", "button_num_ruby_change_2_1", "button_num_ruby_change_sale_1", 10, 5, "", 3 },
        { Offer::StopStage, GameData::kSugorokuMode, 1, 0, false, 0, 100, "anm_dlg_move", "dlg_move_ask",
            "dlg_move_dlg_move_ask_1", "button_num_ruby_change_2_2", "button_num_ruby_change_sale_2", 10, 5, "", -1 },
        { Offer::Gogo, GameData::kNormalMode, 1, 0, false, 0, 100, "anm_dlg_gogo_quroquro_continue", "continue_c",
            "dlg_gogo_quroquro_continue_c", "button_num_ruby_change_2_1", "button_num_ruby_change_sale_1", 10, 5, "",
            -1 },
    };
    // Every badge is looked up on every form, so a form that shows a second, unexpected badge
    // fails too. Names that the form's panel does not have are passed over.
    const char* const badges[] = { "ui_clear_bonus_badge_1", "ui_clear_bonus_badge_2", "ui_clear_bonus_badge_3",
        "ui_clear_bonus_badge_4", "ui_clear_bonus_badge_5", "ui_dialog_continue_cp_continue_1",
        "ui_dialog_continue_cp_continue_2", "ui_dialog_continue_cp_continue_3", "ui_dialog_continue_cp_continue_4" };
    openWindow(1);
    // The campaign's forms without their continue rows, which the sample data hold.
    dropCampaignContinueRows();
    // Gives the board game row its expected 3 clears left: five less the streak of 2.
    SugorokuInfo::getInstance()->getData().stageClearStreak = 2;
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.layout << " " << c.parent << " rubies " << c.rubies);
        GameData::getInstance()->setPlayMode(c.mode);
        GameData::getInstance()->setStageId(c.stageId);
        GameData::getInstance()->setContinueCount(c.used);
        PlayerInfo::getPlayerData()->setRuby(c.rubies, 0);
        holdClearCampaign(c.clearCount);
        dialogShell.campaign = c.campaign;
        // The first continue of this play has counted on the stage record already.
        dialogShell.stageCount = c.used;
        GogoQuroInfo::getInstance()->gogoType = 3;
        ContinueDialog* offer = makeOffer(c.offer);
        ASSERT_NE(offer, nullptr);
        EXPECT_EQ(offer->getAnimePackName(), c.anime);
        EXPECT_EQ(offer->getAnimationName(), c.layout);
        EXPECT_STREQ(offer->getButtonParentPart(), c.parent);
        ASSERT_NE(offer->player, nullptr) << "the built project has the animation";
        // Updating by 0 runs the player without moving its time on, so the parts are read at the
        // start of the layout. The panel is a player nested in a part and gets its own update
        // below.
        offer->player->update(0);
        anim::Player* panel = offer->player->getPartPlayer(c.parent);
        ASSERT_NE(panel, nullptr);
        panel->update(0);
        EXPECT_TRUE(shown(offer->player, c.parent));
        EXPECT_EQ(offer->getPrice(), c.price);
        EXPECT_EQ(offer->getMoves(), c.moves);
        anim::Player* buy = panel->getPartPlayer(c.buy);
        ASSERT_NE(buy, nullptr);
        // A price of 0 shows on the two-digit group.
        const int digits = c.price >= 10 || c.price == 0 ? 2 : 1;
        EXPECT_EQ(shownNumber(buy->getPartPlayer("num_set_right_num_" + std::to_string(digits) + "digit_1")), c.price);
        EXPECT_FALSE(shown(panel, c.standIn));
        // The row with 9 rubies against a price of 10 is the one that cannot pay. The campaign row
        // with 0 rubies can, since its price is 0. Registration of the button is checked
        // separately because it must not depend on the balance.
        const bool affordable = c.rubies >= c.price;
        EXPECT_EQ(offer->isBuyable(), affordable);
        EXPECT_TRUE(hasButton(offer, panel->getPart(c.buy))) << "the buy takes a tap, short of rubies too";
        int moveNumbers = 0;
        // The forms name their moves part differently, so all three names are tried and the ones
        // found are counted. Without the count, a form with none of them would pass unnoticed.
        for (const char* part :
            { "num_set_center_num_move_1", "num_set_center_num_move_2", "num_set_center_num_move_3" })
            if (anim::Player* moves = panel->getPartPlayer(part)) {
                ++moveNumbers;
                EXPECT_EQ(shownNumber(moves), c.moves) << part;
            }
        EXPECT_EQ(moveNumbers, 1) << "each form draws its moves once";
        for (const char* badge : badges)
            if (panel->getPart(badge) != nullptr) {
                // The combined form also shows the continue campaign's badge of the continues used.
                const bool expected = std::string(badge) == c.badge
                    || (c.campaign
                        && std::string(badge) == "ui_dialog_continue_cp_continue_" + std::to_string(c.used + 1));
                EXPECT_EQ(shown(panel, badge), expected) << badge;
                // Which continue this is reads in words, not as a bare mark.
                if (expected && std::string(badge).rfind("ui_dialog_continue_cp_", 0) == 0) {
                    auto* part = panel->getPart(badge);
                    const anim::CellEntry* cell = panel->getResourceSet() != nullptr
                        ? panel->getResourceSet()->getReference(part->getState().cellIndex)
                        : nullptr;
                    EXPECT_TRUE(cell != nullptr && std::string(cell->cellMapName) == "words") << badge << " draws a word";
                }
            }
        // The loop above skips badges the panel lacks, so a form that had lost its expected badge
        // would pass there. This check requires the part to exist.
        if (*c.badge != '\0') {
            EXPECT_NE(panel->getPart(c.badge), nullptr);
        }
        if (c.clearsLeft >= 0) {
            EXPECT_EQ(shownNumber(panel->getPartPlayer("num_set_right_sugoroku_clear")), c.clearsLeft);
        }
        EXPECT_FALSE(shown(offer->player, "menu_header_menu_header_ruby_1"));
        EXPECT_FALSE(shown(offer->player, "ui_banner_shop_dummy")) << "no continue sale runs";
    }
}

TEST_F(PlayDialogArtTest, BoardGameCounterShowsTheClearsLeftOfFive)
{
    // The result is five less the counter, held between 0 and 5: 2 gives 3, 9 would give -4 and
    // becomes 0, and -3 would give 8 and becomes 5. No window is needed, as the function is called
    // without a dialog.
    const std::pair<int, int> cases[] = { { 0, 5 }, { 2, 3 }, { 5, 0 }, { 9, 0 }, { -3, 5 } };
    for (const auto& [counter, left] : cases)
        EXPECT_EQ(SugorokuContinueDialog::clearsLeft(counter), left) << counter;
}

// The expected moves beyond the progress fit one rule: the base, plus the stage counter capped at
// 5, less 1 once a continue has been used. Counter 9 gives 5 + 5, and counter 0 after one continue
// gives 5 - 1. On the trial row the base is the 4 set as the next continue's moves, and two used
// continues still take off just 1: 4 + 3 - 1 = 6.
TEST_F(PlayDialogArtTest, MovesOfferedAddTheStageCounterOnlyBeyondTheProgress)
{
    // trial, stage counter, continues used, current stage beyond the progress; moves offered.
    const struct {
        bool trial;
        int counter;
        int used;
        bool beyond;
        int moves;
    } cases[] = {
        { false, 3, 0, true, 5 + 3 },
        { false, 9, 0, true, 5 + 5 },
        { false, 3, 1, true, 5 + 2 },
        { false, 0, 1, true, 5 - 1 },
        { false, 3, 0, false, 5 },
        { true, 3, 2, true, 4 + 2 },
    };
    openWindow(1);
    // Puts stage 5 on record so that the table's two stages fall on either side of the progress.
    // The assertion guards that premise: if stage 12 were already cleared, the rows marked beyond
    // would test the wrong branch.
    PlayerInfo::getPlayerData()->addStage(5, 100, 1, 0);
    PlayerInfo::getPlayerData()->updateCurrentStage();
    ASSERT_LT(PlayerInfo::getPlayerData()->getLastClearedStageId(), 12);
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "counter " << c.counter << " used " << c.used << " beyond " << c.beyond);
        GameData::getInstance()->setTrialStage(c.trial);
        GameData::getInstance()->setNextContinueMove(4);
        GameData::getInstance()->setContinueCount(c.used);
        GameData::getInstance()->setStageId(c.beyond ? 12 : 5);
        dialogShell.stageCount = c.counter;
        ContinueDialog* offer = ContinueDialog::create(false);
        ASSERT_NE(offer, nullptr);
        EXPECT_EQ(offer->getMoves(), c.moves);
    }
}

// The offer compares the sale at the tap with the one at its opening. Only a sale that is there at
// the tap but was not at the opening asks for a reopen; one that has ended since, 7 then 0, still
// closes with OK.
TEST_F(PlayDialogArtTest, BuyTapWaitsForTheDelayThenReopensOnASaleThatStartedSince)
{
    // sale at the opening, sale at the tap; the close result.
    const struct {
        long long atOpen;
        long long atTap;
        EResultCode result;
    } cases[] = {
        { 0, 0, RESULT_OK },
        { 0, 7, RESULT_REOPEN },
        { 7, 7, RESULT_OK },
        { 7, 0, RESULT_OK },
    };
    openWindow(1);
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "sale " << c.atOpen << " then " << c.atTap);
        // Has to be set before the offer is created, so that the offer's opening state sees it.
        sales.continueSale = c.atOpen;
        ContinueDialog* offer = ContinueDialog::create(false);
        ASSERT_NE(offer, nullptr);
        EResultCode result = kNoResult;
        wnd->openDialog(
            offer, [&result](EResultCode code) { result = code; }, 5, nullptr);
        // Taps before the buttons take them change nothing; they do 0.3 s after the opening
        // (its animation takes 0.2 s).
        int frames = 0;
        // Taps on each frame until the offer becomes active, so an early tap that got through
        // would show up as a result. The limit of 120 frames ends the loop if the offer stays
        // inactive, and the acceptsTaps check then reports it.
        for (; frames < 120 && !offer->isActive(); ++frames) {
            offer->onBuyTapped();
            settle(1);
        }
        EXPECT_EQ(result, kNoResult);
        EXPECT_TRUE(offer->acceptsTaps());
        // The bound is the 0.2 s opening plus the 0.3 s delay, less 0.02 s of slack because the
        // wait is measured in whole frames.
        EXPECT_GE(frames * engine::Director::getInstance()->getAnimationInterval(), 0.5f - 0.02f);
        // Changed between the opening and the tap, which is the moment the case is about. Setting
        // it earlier would make the sale part of the opening state.
        sales.continueSale = c.atTap;
        offer->onBuyTapped();
        settleUntil([&] { return result != kNoResult; }, 200);
        EXPECT_EQ(result, c.result);
    }
}

// The first two types show a reward text, while type 3 fills gift slots from its reward list.
// Twelve gifts fill ten slots, and an empty list leaves none shown.
TEST_F(PlayDialogArtTest, GogoOfferShowsTheRewardOrTheFirstTenGifts)
{
    // gogo type, gifts in the type's reward list; the reward text (empty: none) and gift slots shown.
    const struct {
        int type;
        int gifts;
        const char* reward;
        int slots;
    } cases[] = {
        { 1, 1, "12,345", 0 },
        { 2, 0, "0", 0 },
        { 3, 12, "", 10 },
        { 3, 3, "", 3 },
        { 3, 0, "", 0 },
    };
    openWindow(1);
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.type << " gifts " << c.gifts);
        GogoQuroInfo* gogo = GogoQuroInfo::getInstance();
        // Drops the gifts of the previous row; without it the rows for type 3 would add up, and
        // the case with no gifts would still find some.
        gogo->clearMasterData();
        for (int i = 0; i < c.gifts; ++i) {
            auto* row = new GogoQuroRewardMast();
            // The first gift is 12345, which shows the thousands separator in the reward text. The
            // others are 10 + i, so no two gifts in a list share an amount and a slot that shows
            // the wrong gift is caught.
            row->setData(c.type, 2, 0, i == 0 ? 12345 : 10 + i);
            gogo->gogoQuroRewardMastMap.add(row);
        }
        gogo->gogoType = c.type;
        gogo->playerNum = 120;
        gogo->failedPlayerNum = 7;
        auto* offer = GogoQuroContinueDialog::create(false);
        ASSERT_NE(offer, nullptr);
        anim::Player* panel
            = offer->player != nullptr ? offer->player->getPartPlayer(offer->getButtonParentPart()) : nullptr;
        ASSERT_NE(panel, nullptr);
        // Returns an empty string both for a missing part or label and for a label without text,
        // so an empty reward in the table accepts either.
        auto text = [panel](const char* part, const char* name) {
            anim::CustomSprite* sprite = panel->getPart(part);
            auto* label = sprite != nullptr ? dynamic_cast<engine::Label*>(sprite->getChildByName(name)) : nullptr;
            return label != nullptr ? label->getString() : std::string();
        };
        EXPECT_EQ(text("ui_dummy_systemfont_3", "ui_systemfont_participant"), "120");
        EXPECT_EQ(text("ui_dummy_systemfont_4", "ui_systemfont_failure"), "7");
        EXPECT_EQ(text("ui_dummy_systemfont_2", "ui_systemfont_reward"), c.reward);
        panel->update(0);
        int slots = 0;
        for (int n = 1; n <= GogoQuroContinueDialog::kGiftSlots; ++n) {
            const std::string slot = "layout_set_gogo_quroquro_gift_" + std::to_string(n);
            if (c.type == 3) {
                ASSERT_NE(panel->getPart(slot), nullptr) << slot;
            }
            // Slots count from 1 and gifts from 0, so slot n shows gift n - 1: slot 1 shows 12345
            // and slot 2 shows 10 + 1 = 11.
            if (shown(panel, slot)) {
                ++slots;
                EXPECT_EQ(
                    shownNumber(panel->getPartPlayer(slot)->getPartPlayer("num_gift")), n == 1 ? 12345 : 10 + n - 1);
            }
        }
        // The other types' panels need not have gift slots, so neither their presence nor their
        // number is checked there.
        if (c.type == 3) {
            EXPECT_EQ(slots, c.slots);
        }
    }
    // The reward rows sit in a singleton that TearDown does not empty, so they are removed here.
    GogoQuroInfo::getInstance()->clearMasterData();
}

// Cancelling the offer opens a skip dialog, whose answer decides what follows. Accepting with 30
// rubies keeps the skip and closes the offer; with 29 it asks for the ruby shop and leaves the
// offer open; declining closes the offer without a skip, however many rubies there are.
TEST_F(PlayDialogArtTest, StopStageCancelAsksTheSkipAndKeepsItOnlyWhenTheRubiesReach)
{
    // the skip dialog's answer, the rubies against the skip's price of 30; the skip kept, the
    // ruby shop asked for, the offer's close result (none: still open).
    const struct {
        EResultCode skipAnswer;
        int rubies;
        bool kept;
        bool shortage;
        EResultCode result;
    } cases[] = {
        { RESULT_OK, 30, true, false, RESULT_CANCEL },
        { RESULT_OK, 29, false, true, kNoResult },
        { RESULT_CANCEL, 100, false, false, RESULT_CANCEL },
    };
    feature::FeatureRegistry registry;
    std::vector<std::string> opened;
    BaseDialog* skip = nullptr;
    // The factory answers with a plain ask dialog in place of the real skip dialog. It notes the
    // stage id it was given and keeps the pointer, so the test can close the dialog with the
    // answer of its choice.
    registry.registerDialog("SugorokuSkipDialog", [&](const engine::ValueMap& args) {
        opened.push_back("skip " + std::to_string(args.at("stageId").asInt()));
        skip = PauseGiveUpAskDialog::create();
        return skip;
    });
    RubyLacks lacks;
    stagerole::setStagePlayRequests(&lacks);
    // Locals are destroyed in reverse order, so this clears the global pointer before lacks goes
    // away, including when an ASSERT leaves the test early.
    struct Restore {
        ~Restore() { stagerole::setStagePlayRequests(nullptr); }
    } restore;
    feature::setFeatureHost(&registry);
    addCommodity(7101, 30, 0);
    SugorokuInfo::getInstance()->setStopStage(true);
    openWindow(1, GameData::kSugorokuMode);
    GameData::getInstance()->setStageId(1);
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "answer " << c.skipAnswer << " rubies " << c.rubies);
        opened.clear();
        lacks.count = 0;
        // A skip kept by the first row would otherwise still be set in the rows that expect none.
        SugorokuInfo::getInstance()->useStageSkip = false;
        PlayerInfo::getPlayerData()->setRuby(c.rubies, 0);
        auto* offer = SugorokuStopStageContinueDialog::create(false);
        ASSERT_NE(offer, nullptr);
        EResultCode result = kNoResult;
        openOnWindow(offer, &result);
        // The cancel tap must come after the opening, as the offer does not take taps before it is
        // active.
        ASSERT_TRUE(offer->isActive());
        offer->onCancelTapped();
        settle(40);
        // Comparing the whole list also catches a second skip dialog opened by the same tap.
        ASSERT_EQ(opened, std::vector<std::string>({ "skip 1" }));
        skip->close(c.skipAnswer);
        // In the shortage row no result is expected, so this runs to its limit of 120 and gives a
        // wrongly closing offer time to show itself.
        settleUntil([&] { return result != kNoResult; }, 120);
        EXPECT_EQ(SugorokuInfo::getInstance()->useStageSkip, c.kept);
        EXPECT_EQ(lacks.count == 1, c.shortage);
        EXPECT_EQ(result, c.result);
        // The shortage row leaves the offer open with a callback that refers to this iteration's
        // result. Closing it and running the frames below lets the callback fire while the
        // variable still exists, and leaves the window free for the next row.
        if (result == kNoResult)
            offer->close(RESULT_CANCEL);
        settle(40);
    }
}

// A gogo event running for stage 1 (or none), on a clock with server time.
class GogoEvent {
public:
    // Keeps the current session host and puts its own clock in place. The target stage is set even
    // when no event runs; an end time of 0 is what marks the event as absent.
    explicit GogoEvent(bool running)
    {
        previous = ClientState::getInstance()->getSessionHost();
        ClientState::getInstance()->setSessionHost(&clock);
        GogoQuroInfo& info = *GogoQuroInfo::getInstance();
        info.endTime = running ? 5000 : 0;
        info.serialClearCount = 1;
        info.targetStageIds = { 1 };
    }
    // Runs before the clock member is destroyed, so the client state is handed back its earlier
    // host while the clock is still alive.
    ~GogoEvent()
    {
        GogoQuroInfo::getInstance()->endTime = 0;
        GogoQuroInfo::getInstance()->targetStageIds.clear();
        ClientState::getInstance()->setSessionHost(previous);
    }
    // The client state points at the clock inside this very object, and a copy would put the
    // earlier host back a second time.
    GogoEvent(const GogoEvent&) = delete;
    GogoEvent& operator=(const GogoEvent&) = delete;

private:
    playwindow::ClockHost clock;
    ApiSessionHost* previous = nullptr;
};

// Checks the menu straight after creation, without opening it on the window. The table covers how
// the play mode selects the project, how trial and stop stages change the layout or the buttons,
// and when the restart is missing, greyed out or usable.
TEST_F(PlayDialogArtTest, EachPauseFormShowsItsLayoutButtonsHeaderAndSliders)
{
    // play mode, trial, stop stage, stage, serial-clear campaign, gogo event; then the project,
    // animation, layout, button holder, the buttons (giveup code 0: none), the restart button (-1
    // none, 0 greyed out, 1 usable) and the header number part with its number (null: none).
    const struct {
        int mode;
        bool trial;
        bool stopStage;
        int stageId;
        bool campaign;
        bool gogo;
        const char* project;
        const char* anime;
        const char* layout;
        const char* parent;
        const char* giveup;
        int giveupCode;
        int restart;
        const char* header;
        int number;
    } cases[] = {
        { GameData::kNormalMode, false, false, 3, false, false, "ui_pause_01_normal", "anm_dlg_pause", "dlg_pause",
            "dlg_pose_dialog_pause", "button_dlg_pose_giveup_1", 105, 1, "num_set_l_num_prepare_stage_1", 3 },
        { GameData::kNormalMode, false, false, 25, true, false, "ui_pause_01_normal", "anm_dlg_pause", "dlg_pause",
            "dlg_pose_dialog_pause", "button_dlg_pose_giveup_1", 105, 0, "num_set_l_num_prepare_stage_1", 0 },
        { GameData::kNormalMode, false, false, 1, false, true, "ui_pause_01_normal", "anm_dlg_pause", "dlg_pause",
            "dlg_pose_dialog_pause", "button_dlg_pose_giveup_1", 105, 0, "num_set_l_num_prepare_stage_1", 1 },
        // Only normal play greys the restart out.
        { GameData::kEventMode, false, false, 1, false, true, "ui_pause_01_normal", "anm_dlg_pause", "dlg_pause",
            "dlg_pose_dialog_pause", "button_dlg_pose_giveup_1", 105, 1, "num_set_l_num_prepare_stage_1", 1 },
        { GameData::kDinnerMode, false, false, 2, false, false, "ui_pause_01_normal", "anm_dlg_pause", "dlg_pause",
            "dlg_pose_dialog_pause", "button_dlg_pose_giveup_1", 105, 1, "num_set_l_num_prepare_stage_1", 2 },
        { GameData::kNormalMode, true, false, 4, true, true, "ui_pause_01_normal", "anm_dlg_pause_trial", "dlg_pause",
            "dlg_pause_trial", "button_dlg_pose_giveup_2", 105, 1, "num_set_l_num_prepare_stage_2", 17 },
        { GameData::kFestMode, false, false, 1, false, false, "ui_pause_02_fes", "anm_dlg_pause_fes", "dlg_pause",
            "dlg_pause_fes_dlg_pause_1", "button_dlg_pose_giveup_1", 105, 1, nullptr, 0 },
        { GameData::kFestMode, true, false, 1, false, false, "ui_pause_02_fes", "anm_dlg_pause_fes", "dlg_pause",
            "dlg_pause_fes_dlg_pause_1", "button_dlg_pose_giveup_2", 105, 1, nullptr, 0 },
        { GameData::kDojoMode, false, false, 1, false, false, "ui_pause_03_dojo", "anm_dlg_pause_dojo", "dlg_pause",
            "dlg_pause_dojo", "button_dlg_pose_giveup_1", 106, -1, nullptr, 0 },
        { GameData::kCraftMode, false, false, 1, false, false, "ui_pause_04_craft", "anm_dlg_pause_craft", "dlg_pause",
            "dlg_pause_craft_dlg_pause_1", "button_dlg_pose_giveup_1", 107, -1, nullptr, 0 },
        { GameData::kSugorokuMode, false, false, 1, false, false, "ui_pause_05_sugoroku", "anm_dlg_pause_sugoroku",
            "dlg_pause", "dlg_pause_sugoroku", "button_dlg_pose_giveup_1", 105, -1, nullptr, 0 },
        { GameData::kSugorokuMode, false, true, 1, false, false, "ui_pause_05_sugoroku", "anm_dlg_pause_sugoroku",
            "dlg_pause_bonus", "dlg_pause_sugoroku_bonus", "button_dlg_pose_giveup_1", 105, -1, nullptr, 0 },
    };
    openWindow(1);
    PlayerInfo::getPlayerData()->clearTrialStages();
    // Only this trial stage is listed. The trial row has stage id 4 but expects 17 in the header,
    // so a menu that showed the plain stage id would fail.
    PlayerInfo::getPlayerData()->addTrialStage(17, 4, 0);
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << " trial " << c.trial << " stop " << c.stopStage
                                        << " stage " << c.stageId);
        GameData::getInstance()->setPlayMode(c.mode);
        GameData::getInstance()->setTrialStage(c.trial);
        GameData::getInstance()->setStageId(c.stageId);
        SugorokuInfo::getInstance()->setStopStage(c.stopStage);
        holdClearCampaign(c.campaign ? 2 : 0);
        // Must stay in scope until the end of the iteration: its destructor ends the event and
        // puts the earlier session host back.
        GogoEvent gogo(c.gogo);
        PauseDialog* menu = PauseDialog::create();
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(menu->getDataKey(), c.project);
        EXPECT_EQ(menu->getAnimePackName(), c.anime);
        EXPECT_EQ(menu->getAnimationName(), c.layout);
        ASSERT_NE(menu->player, nullptr) << "the built project has the animation";
        menu->player->update(0);
        anim::Player* panel = menu->player->getPartPlayer(c.parent);
        ASSERT_NE(panel, nullptr);
        panel->update(0);
        EXPECT_TRUE(shown(menu->player, c.parent));
        std::vector<BaseDialog::DialogButton> buttons;
        menu->getDialogButtons(buttons);
        ASSERT_FALSE(buttons.empty());
        // The give-up button has to be first in the list. Its result code differs by mode: 106 in
        // the dojo, 107 in craft, and 105 in the other rows.
        EXPECT_STREQ(buttons.front().buttonPart, c.giveup);
        EXPECT_EQ(buttons.front().result, c.giveupCode);
        const BaseDialog::DialogButton* restart = nullptr;
        for (const BaseDialog::DialogButton& b : buttons) {
            EXPECT_STREQ(b.parentPart, c.parent);
            EXPECT_TRUE(hasButton(menu, panel->getPart(b.buttonPart))) << b.buttonPart;
            EXPECT_TRUE(shown(panel, b.buttonPart)) << b.buttonPart;
            if (b.result == RESULT_RESTART)
                restart = &b;
        }
        ASSERT_EQ(restart != nullptr, c.restart >= 0);
        if (restart != nullptr) {
            // A greyed-out restart has passed the loop above like the rest: it is listed,
            // registered and visible, and differs only in being disabled.
            EXPECT_EQ(panel->getPart(restart->buttonPart)->isButtonEnabled(), c.restart == 1);
        }
        if (c.header != nullptr) {
            EXPECT_EQ(shownNumber(panel->getPartPlayer(c.header)), c.number);
            EXPECT_EQ(menu->getHeaderNumber(), c.number);
        }
        for (const char* slider : { "slider_slider_1", "slider_slider_2" })
            EXPECT_TRUE(shown(panel, slider)) << slider;
        EXPECT_FALSE(shown(panel, "ui_txt_bgm_other"));
        EXPECT_NE(menu->getBgmGauge(), nullptr);
        EXPECT_NE(menu->getSeGauge(), nullptr);
        // The fest menu holds the fest's and a trial stage's buttons on one place: the set it does
        // not make stays hidden.
        if (c.mode == GameData::kFestMode)
            for (const char* b : { "button_dlg_pose_giveup", "button_dlg_pose_start", "button_dlg_pose_restart" }) {
                // A trial stage uses the buttons ending in _2, so its unused set ends in _1, and
                // the other way round. The part must exist as well as be hidden, because shown
                // also gives false for a part that is missing.
                const std::string unused = std::string(b) + (c.trial ? "_1" : "_2");
                EXPECT_NE(panel->getPart(unused), nullptr) << unused;
                EXPECT_FALSE(shown(panel, unused)) << unused;
            }
        if (c.mode == GameData::kFestMode)
            for (const char* term : { "ui_dialog_stage_fes-a", "ui_fes_txt_stage_a", "ui_dialog_stage_fes-c" }) {
                EXPECT_NE(panel->getPart(term), nullptr) << term;
                EXPECT_FALSE(shown(panel, term)) << "no fest term runs: " << term;
            }
    }
}

// A drag changes the volume by its length over a track of 300, held between 0 and 1. The music
// starts at 0.5, so 75 gives 0.5 + 0.25 = 0.75, while 400 and -400 run into the ends. Volume and
// gauge must agree after the drag.
TEST_F(PlayDialogArtTest, SlidersMoveTheVolumesAndTheGaugesAndTheMenuSavesOnceOnClose)
{
    openWindow(1);
    // other audio playing; the slider dragged by; the music volume after the drag.
    const struct {
        bool otherAudio;
        float drag;
        float bgm;
    } cases[] = {
        { false, 75, 0.75f },
        { false, 400, 1.0f },
        { false, -400, 0.0f },
        { true, 75, 0.75f },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "drag " << c.drag << " other audio " << c.otherAudio);
        // The shell outlives the menus, so the volumes and the save count start afresh in each
        // row; otherwise a drag would begin where the last one ended.
        dialogShell.bgm = 0.5f;
        dialogShell.se = 0.25f;
        dialogShell.saves = 0;
        dialogShell.otherAudio = c.otherAudio;
        PauseDialog* menu = PauseDialog::create();
        ASSERT_NE(menu, nullptr);
        EResultCode result = kNoResult;
        openOnWindow(menu, &result);
        anim::Player* panel = menu->player->getPartPlayer(menu->getButtonParentPart());
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(shown(panel, "slider_slider_1"), !c.otherAudio);
        EXPECT_EQ(shown(panel, "ui_txt_bgm_other"), c.otherAudio);
        EXPECT_TRUE(shown(panel, "slider_slider_2"));
        ASSERT_NE(menu->getBgmGauge(), nullptr);
        EXPECT_FLOAT_EQ(menu->getBgmGauge()->getTargetRate(), 0.5f);
        EXPECT_FLOAT_EQ(menu->getSeGauge()->getTargetRate(), 0.25f);
        // Drags of the knobs: the music knob stands at the middle of its track.
        for (const char* slider : { "slider_slider_1", "slider_slider_2" }) {
            // The callbacks are called directly, without hit testing. That lets the row with other
            // audio playing drag the music knob even though its slider is hidden, and the volume
            // is still expected to reach 0.75.
            anim::CustomSprite* knob = panel->getPartPlayer(slider)->getPart("button");
            ASSERT_NE(knob, nullptr);
            ASSERT_TRUE(knob->touchMovedCallback);
            engine::Touch touch;
            touch.setTouchInfo(0, 300, 600);
            // A second position for the same touch gives it a movement of c.drag along x, while y
            // stays put.
            touch.setTouchInfo(0, 300 + c.drag, 600);
            knob->touchMovedCallback(&touch, nullptr);
            knob->touchEndedCallback(&touch, nullptr);
        }
        EXPECT_FLOAT_EQ(dialogShell.bgm, c.bgm);
        EXPECT_FLOAT_EQ(menu->getBgmGauge()->getTargetRate(), c.bgm);
        // The second slider starts from 0.25: a drag of 75 gives 0.5, 400 is held at 1 and -400 at
        // 0. The comparison allows a small tolerance for float rounding.
        const float se = std::clamp(0.25f + c.drag / 300.0f, 0.0f, 1.0f);
        EXPECT_NEAR(dialogShell.se, se, 1e-4);
        EXPECT_NEAR(menu->getSeGauge()->getTargetRate(), se, 1e-4);
        EXPECT_EQ(dialogShell.saves, 0) << "nothing is written while the menu is open";
        // The opening has already run to its end, so the menu is active and this call closes it.
        // The save is counted after the close result has arrived, and one is expected even though
        // two sliders were moved.
        menu->closeIfActive(RESULT_RESUME);
        settleUntil([&] { return result != kNoResult; }, 120);
        EXPECT_EQ(result, RESULT_RESUME);
        EXPECT_EQ(dialogShell.saves, 1);
    }
}

} // namespace
