// The barrier before the second area as a new player meets it: the unlock dialog the map opens
// there, its ruby confirmation, the flag confirmation, the ask-friends list and the free unlock.
// Each says its price where it is drawn, in the master data's figure, under one title, with no
// word drawn over another. Pictures go to feature-walk/map/.
#include "anim/CustomSprite.h"
#include "anim/Player.h"
#include "engine/text/CCLabel.h"
#include "game/api/ClientState.h"
#include "game/api/CommodityInfo.h"
#include "game/api/DinnerInfo.h"
#include "game/api/GameData.h"
#include "game/api/HttpInfo.h"
#include "game/api/PlayerData.h"
#include "game/api/StageInfo.h"
#include "game/app/ClearTextureCacheScene.h"
#include "game/app/GameManager.h"
#include "game/features/friends/FriendAskDialog.h"
#include "game/map/AreaUnlockDialogs.h"
#include "game/map/MapWndDinner.h"
#include "game/map/MapWndNormal.h"
#include "game/master/CommodityMast.h"
#include "game/master/StageMast.h"
#include "game/puzzle/screen/UiStageBaseDialog.h"
#include "game/server/InsideServer.h"
#include "game/server/logic/DinnerLogic.h"
#include "game/server/records/ServerPlayerDatabase.h"
#include "game/ui/TextFormat.h"
#include "game/ui/UiRoles.h"
#include "tests/game/app/PlayerFinger.h"
#include "tests/support/features/FeatureWalk.h"
#include "tests/support/features/FillCheck.h"
#include "tests/support/features/NumberCells.h"
#include "tests/support/features/TopDialog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

class AreaUnlockWalk : public featureroad::FeatureWalkTest {
protected:
    AreaUnlockWalk()
        : FeatureWalkTest("map")
    {
    }

    BaseDialog* topmost() const { return featureroad::topDialogBelow(director->getRunningScene()); }

    // The map a new player reaches, and the first area's stages in the master data's order.
    void arriveWithTheFirstAreasStages(MapWndNormal*& map, std::vector<const StageMast*>& stages)
    {
        launch();
        map = walkToMap();
        ASSERT_NE(map, nullptr);
        stages = ClientState::getInstance()->getStageInfo()->getStageListByMapId(1);
        ASSERT_GE(stages.size(), 4u) << "the sample's first area";
    }

    // The question's OK opens the dialog of the stage it named; that dialog closes by touch back
    // to the map, which takes touches again.
    void okOpensTheStageDialogOf(int stageId, BaseWnd* map)
    {
        ASSERT_TRUE(tapPart("button_common_ok_2"));
        auto* stage = waitTop<UiStageBaseDialog>();
        ASSERT_NE(stage, nullptr) << "OK opens a stage's dialog";
        EXPECT_EQ(stage->getStageId(), stageId) << "the stage the question named";
        const std::optional<engine::Vec2> close = walk::dismissPoint(stage);
        ASSERT_TRUE(close.has_value());
        tapAt(close->x, close->y);
        ASSERT_TRUE(waitGone<UiStageBaseDialog>());
        ASSERT_TRUE(runUntil([&] { return map->isActive(); }));
    }

    // The dialog on top once it takes taps; null when none of that type comes.
    template <class T> T* waitTop()
    {
        T* found = nullptr;
        runUntil([&] {
            found = dynamic_cast<T*>(topmost());
            return found != nullptr && found->isActive();
        });
        if (found != nullptr)
            frames.steps(30);
        return found;
    }

    // What a player would find wrong reading the dialog: a word over another or twice over itself,
    // a word cut, a number with nothing saying what it counts.
    void expectReadsWhole(BaseDialog* dialog, const std::string& screen)
    {
        for (const std::string& fault : fillcheck::faultsOf(fillcheck::read(dialog), screen, frame()))
            ADD_FAILURE() << fault;
        EXPECT_FALSE(shot(screen).empty());
    }

    // The words drawn at a part of the dialog (every label under it, in drawing order).
    static std::string drawnAt(BaseDialog* dialog, const char* part)
    {
        std::string drawn;
        for (const fillcheck::Item& item : fillcheck::read(dialog).items)
            if (item.path.find(part) != std::string::npos)
                drawn += item.text;
        return drawn;
    }

    static std::string digitsOn(anim::Player* holder, const char* group)
    {
        anim::Player* digits = holder != nullptr ? holder->getPartPlayer(group) : nullptr;
        return walk::drawnDigits(featureroad::numberCellOn(digits));
    }
};

TEST_F(AreaUnlockWalk, TheBarrierDialogsShowTheRubyPriceUnderOneTitleEach)
{
    launch();
    MapWndNormal* map = walkToMap();
    ASSERT_NE(map, nullptr);
    const int price = MapUnlockDialog::getRubyPrice();
    ASSERT_GT(price, 0) << "the sample data prices the ruby unlock";
    // Enough rubies for the price, held alike by the server and the client, so the button is live
    // (the header, drawn before, still shows the rubies of the arrival).
    ASSERT_TRUE(GameManager::getInstance()->getHttpInfo()->getServer().debugSetFreeRuby(price + 30));
    ClientState::getInstance()->getPlayerData()->setRuby(price + 30, price + 30);

    map->dispUnlockDialog(2);
    auto* unlock = waitTop<MapUnlockDialog>();
    ASSERT_NE(unlock, nullptr);
    anim::Player* content = unlock->player->getPartPlayer("dlg_maplock_1");
    ASSERT_NE(content, nullptr);
    EXPECT_EQ(digitsOn(content->getPartPlayer("button_num_ruby_change_2"), "num_set_right_num_2digit_1"),
        std::to_string(price))
        << "the buy button shows the price";
    expectReadsWhole(unlock, "area_unlock");

    ASSERT_TRUE(tapPart("button_num_ruby_change_2"));
    auto* ruby = waitTop<RubyUnlockDialog>();
    ASSERT_NE(ruby, nullptr);
    anim::Player* cost = ruby->player->getPartPlayer("dlg_maplock_s_dlg_maplock_cost_1");
    ASSERT_NE(cost, nullptr);
    const std::string group = "num_set_right_num_" + std::to_string(std::to_string(price).size()) + "digit_1";
    EXPECT_EQ(digitsOn(cost->getPartPlayer("num_set_ruby_num_set_2"), group.c_str()), std::to_string(price))
        << "the confirmation says how many rubies";
    expectReadsWhole(ruby, "area_unlock_rubies");
    ASSERT_TRUE(tapPart("button_common_cancel_2"));
    ASSERT_EQ(waitTop<MapUnlockDialog>(), unlock) << "cancelling the confirmation leaves the unlock dialog";

    // The other ways past the same barrier, each opened by its touch and shut by its own close.
    struct Way {
        const char* button;
        const char* screen;
        std::function<BaseDialog*()> opened;
        const char* closer;
    };
    const Way ways[] = {
        { "button_all_unlock_stage", "area_unlock_flags", [this] { return waitTop<FlagUnlockDialog>(); },
            "button_common_cancel_2" },
        { "button_all_unlock_friend_1", "area_unlock_friends", [this] { return waitTop<FriendAskDialog>(); }, nullptr },
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.screen);
        ASSERT_TRUE(tapPart(way.button));
        BaseDialog* dialog = way.opened();
        ASSERT_NE(dialog, nullptr);
        expectReadsWhole(dialog, way.screen);
        const std::optional<engine::Vec2> close
            = way.closer != nullptr ? walk::buttonPoint(findPart(way.closer)) : walk::dismissPoint(dialog);
        ASSERT_TRUE(close.has_value());
        tapAt(close->x, close->y);
        ASSERT_EQ(waitTop<MapUnlockDialog>(), unlock);
    }
    ASSERT_TRUE(tapPart("button_common_close2_1"));
    ASSERT_TRUE(waitGone<MapUnlockDialog>());

    // The free unlock, as the map opens it once every stage before the barrier holds three flags.
    map->openDialogOnMap(CompUnlockDialog::create(2), nullptr);
    auto* free = waitTop<CompUnlockDialog>();
    ASSERT_NE(free, nullptr);
    expectReadsWhole(free, "area_unlock_free");
}

// The free bridge's three thanks wait for friends' keys: the line over them says, in words, how
// many friends have sent a key to this area, as the player's key record holds them. Columns: the
// keys held for the area (and one for another area, never counted), what the line says.
TEST_F(AreaUnlockWalk, TheFreeBridgeSaysHowManyFriendsHaveSentAKey)
{
    launch();
    MapWndNormal* map = walkToMap();
    ASSERT_NE(map, nullptr);
    const auto text = [](const char* key) { return uirole::textSource().getText(key); };
    const std::pair<int, std::string> rows[] = {
        { 0, text("LS_MSG_MAPLOCK_NO_KEY_YET") },
        { 1, uitext::format(text("LS_MSG_FORMAT_MAPLOCK_KEYS_SENT"), { 1 }) },
        { 3, uitext::format(text("LS_MSG_FORMAT_MAPLOCK_KEYS_SENT"), { 3 }) },
    };
    PlayerData* me = ClientState::getInstance()->getPlayerData();
    for (const auto& [keys, says] : rows) {
        SCOPED_TRACE(keys);
        ASSERT_FALSE(says.empty());
        me->clearMapUnlockKeys();
        me->addMapUnlockKey(3, 1, "friend_other_area", 90);
        for (int i = 1; i <= keys; ++i)
            me->addMapUnlockKey(2, i, "friend_" + std::to_string(i), static_cast<uint64_t>(100 + i));
        map->openDialogOnMap(CompUnlockDialog::create(2), nullptr);
        auto* free = waitTop<CompUnlockDialog>();
        ASSERT_NE(free, nullptr);
        EXPECT_EQ(drawnAt(free, "ui_txt_maplock_keys"), says);
        expectReadsWhole(free, "area_unlock_free_keys_" + std::to_string(keys));
        ASSERT_TRUE(tapPart("button_common_close2_1"));
        ASSERT_TRUE(waitGone<CompUnlockDialog>());
    }
}

// The flag confirmation, and the unlock under its three ways, say what the flag way rests on: how
// many stages of the area before hold their three flags (the player's stage records, one per
// stage; one flag does not count), of all its stages (the master data). Each row records more
// stages, as plays would; both dialogs are read after each.
TEST_F(AreaUnlockWalk, TheFlagQuestionAndTheUnlockSayTheStagesHoldingThreeFlagsOfAll)
{
    MapWndNormal* map = nullptr;
    std::vector<const StageMast*> stages;
    ASSERT_NO_FATAL_FAILURE(arriveWithTheFirstAreasStages(map, stages));
    const int all = static_cast<int>(stages.size());
    struct Row {
        int first, end, flags; // the first area's stages [first, end) recorded with these flags
        int held; // the stages holding three flags after the row
    };
    const Row rows[] = { { 0, 0, 0, 0 }, { 0, 2, 3, 2 }, { 2, 3, 1, 2 }, { 3, all, 3, all - 1 } };
    // The dialogs that say it: how each is made, its screen's name, the button that shuts it.
    struct Asker {
        std::function<BaseDialog*()> made;
        const char* screen;
        const char* closer;
    };
    const Asker askers[] = {
        { [] { return FlagUnlockDialog::create(2); }, "area_unlock_flags_", "button_common_cancel_2" },
        { [] { return MapUnlockDialog::create(2); }, "area_unlock_ways_", "button_common_close2_1" },
    };
    PlayerData* me = ClientState::getInstance()->getPlayerData();
    ASSERT_EQ(me->countMapStagesWithFlags(1, 1), 0) << "a new player's first area";
    for (const Row& row : rows) {
        SCOPED_TRACE(row.end);
        for (int i = row.first; i < row.end; ++i)
            me->addStage(stages[static_cast<std::size_t>(i)]->stageId, 1000, row.flags, 0);
        for (const Asker& asker : askers) {
            SCOPED_TRACE(asker.screen);
            map->openDialogOnMap(asker.made(), nullptr);
            BaseDialog* dialog = waitTop<BaseDialog>();
            ASSERT_NE(dialog, nullptr);
            EXPECT_EQ(drawnAt(dialog, "ui_txt_maplock_flags"),
                uitext::format(uirole::textSource().getText("LS_MSG_FORMAT_MAPLOCK_FLAGS_HELD"), { row.held, all }));
            expectReadsWhole(dialog, asker.screen + std::to_string(row.end));
            ASSERT_TRUE(tapPart(asker.closer));
            ASSERT_TRUE(waitGone<BaseDialog>());
        }
    }
}

// The flag way's question says which stage its OK goes to, and OK goes there: the first stage of
// the area before, in the master data's order, that lacks three flags (a one-flag stage lacks
// them), its stage dialog opened over the map. Each row records more stages, as plays would: all
// but the first and the last, then the first, then the last with one flag.
// Columns: the first area's stages [first, end) recorded with these flags, the index of the
// stage OK goes to after the row.
TEST_F(AreaUnlockWalk, TheFlagQuestionSaysWhichStageItsOkGoesTo)
{
    MapWndNormal* map = nullptr;
    std::vector<const StageMast*> stages;
    ASSERT_NO_FATAL_FAILURE(arriveWithTheFirstAreasStages(map, stages));
    const int all = static_cast<int>(stages.size());
    struct Row {
        int first, end, flags;
        int goesTo;
    };
    const Row rows[] = { { 0, 0, 0, 0 }, { 1, all - 1, 3, 0 }, { 0, 1, 3, all - 1 }, { all - 1, all, 1, all - 1 } };
    PlayerData* me = ClientState::getInstance()->getPlayerData();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.end);
        for (int i = row.first; i < row.end; ++i)
            me->addStage(stages[static_cast<std::size_t>(i)]->stageId, 1000, row.flags, 0);
        const StageMast* target = stages[static_cast<std::size_t>(row.goesTo)];
        map->dispUnlockDialog(2);
        ASSERT_NE(waitTop<MapUnlockDialog>(), nullptr);
        ASSERT_TRUE(tapPart("button_all_unlock_stage"));
        auto* question = waitTop<FlagUnlockDialog>();
        ASSERT_NE(question, nullptr);
        EXPECT_EQ(drawnAt(question, "ui_txt_maplock_way"),
            uitext::format(uirole::textSource().getText("LS_MSG_FORMAT_MAPLOCK_FLAG_WAY"), { target->stageNumber }));
        expectReadsWhole(question, "area_unlock_flags_way_" + std::to_string(row.end));
        okOpensTheStageDialogOf(target->stageId, map);
        if (HasFatalFailure())
            return;
    }
}

// The flag question's answer line keeps each of its lines under the middle of the dialog, as the
// dialog's own lines stand, when the language breaks it in two (the Japanese text does).
TEST_F(AreaUnlockWalk, TheFlagQuestionsTwoLinesStandEachInTheMiddle)
{
    // The running language's texts, the question's line broken in two of unlike widths.
    class TwoLineWay final : public uirole::TextSource {
    public:
        explicit TwoLineWay(uirole::TextSource& running)
            : kept(running)
        {
        }
        int getLanguage() const override { return kept.getLanguage(); }
        int getLangId() const override { return kept.getLangId(); }
        std::string getText(const std::string& key) const override
        {
            return key == "LS_MSG_FORMAT_MAPLOCK_FLAG_WAY" ? "Short of flags:\nshall we go to stage %d now?"
                                                            : kept.getText(key);
        }

    private:
        uirole::TextSource& kept;
    };
    launch();
    MapWndNormal* map = walkToMap();
    ASSERT_NE(map, nullptr);
    uirole::TextSource& kept = uirole::textSource();
    TwoLineWay texts(kept);
    uirole::setTextSource(&texts);
    map->dispUnlockDialog(2);
    ASSERT_NE(waitTop<MapUnlockDialog>(), nullptr);
    ASSERT_TRUE(tapPart("button_all_unlock_stage"));
    auto* question = waitTop<FlagUnlockDialog>();
    uirole::setTextSource(&kept);
    ASSERT_NE(question, nullptr);
    engine::Node* part = findPart("ui_txt_maplock_way");
    ASSERT_NE(part, nullptr);
    ASSERT_EQ(part->getChildrenCount(), 1u);
    auto* label = dynamic_cast<engine::Label*>(part->getChildren().at(0));
    ASSERT_NE(label, nullptr);
    ASSERT_EQ(label->getStringNumLines(), 2);
    const float width = label->getContentSize().width;
    for (int line = 0; line < 2; ++line) {
        SCOPED_TRACE(line);
        float left = width;
        float right = 0;
        const std::vector<engine::Label::LetterInfo>& letters = label->getLettersInfo();
        for (std::size_t i = 0; i < letters.size(); ++i) {
            engine::Sprite* drawn
                = letters[i].valid && letters[i].utf16Char > u' ' && letters[i].lineIndex == line ? label->getLetter(static_cast<int>(i)) : nullptr;
            if (drawn == nullptr)
                continue;
            left = std::min(left, drawn->getPositionX());
            right = std::max(right, drawn->getPositionX());
        }
        ASSERT_LT(left, right) << "the line has letters";
        EXPECT_NEAR((left + right) / 2, width / 2, width * 0.06f) << "the line stands in the middle";
    }
    expectReadsWhole(question, "area_unlock_flags_two_lines");
}

// The dinner map's star way asks the same honestly: the unlock and its question each say in words
// the stars the dinner area before has won of all it can (each read whole, every button's word
// too), the question names the stage its OK goes to (the first of that
// area, in the dinner table's order, short of three stars; an unplayed stage has none), and OK
// opens that stage's dialog. The sample's one dinner area stands before a second, which the
// question is asked for as its sign would.
// Columns: the stars held by the first area's stages (-1 not played), the index of the stage OK
// goes to.
TEST_F(AreaUnlockWalk, TheStarQuestionSaysWhichDinnerStageItsOkGoesTo)
{
    launch();
    ASSERT_NE(walkToMap(), nullptr);
    MapWndDinner* map = enterDinnerMap();
    ASSERT_NE(map, nullptr);
    DinnerInfo* dinner = DinnerInfo::getInstance();
    const std::vector<const StageMast*> stages = dinner->getStageListByArea(MapWndDinner::kFirstArea);
    ASSERT_EQ(stages.size(), 3u) << "the sample's dinner area";
    struct Row {
        int stars[3];
        int goesTo;
    };
    const Row rows[] = { { { -1, -1, -1 }, 0 }, { { 3, 2, 3 }, 1 }, { { 3, 3, -1 }, 2 }, { { 1, 3, 3 }, 0 },
        { { 3, 3, 0 }, 2 } };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << row.stars[0] << " " << row.stars[1] << " " << row.stars[2]);
        dinner->clearStageRecords();
        dinner->clearStageChallengeIds();
        int won = 0;
        for (std::size_t i = 0; i < stages.size(); ++i) {
            if (row.stars[i] < 0)
                continue;
            dinner->addStageRecord({ stages[i]->stageId, 1000, 1, 0 });
            for (int open = 1; open <= 3 - row.stars[i]; ++open)
                dinner->addStageChallengeId(stages[i]->stageId, open);
            won += row.stars[i];
        }
        const StageMast* target = stages[static_cast<std::size_t>(row.goesTo)];
        map->dispUnlockDialog(MapWndDinner::kFirstArea + 1);
        auto* unlock = waitTop<DinnerMapUnlockDialog>();
        ASSERT_NE(unlock, nullptr);
        const std::string held
            = uitext::format(uirole::textSource().getText("LS_MSG_FORMAT_MAPLOCK_STARS_HELD"), { won, 9 });
        EXPECT_EQ(drawnAt(unlock, "ui_txt_maplock_flags"), held) << "the unlock's count in words";
        expectReadsWhole(unlock, "dinner_unlock_" + std::to_string(won));
        ASSERT_TRUE(tapPart("button_all_unlock_stage_dinner"));
        auto* question = waitTop<DinnerFlagUnlockDialog>();
        ASSERT_NE(question, nullptr);
        EXPECT_EQ(drawnAt(question, "ui_txt_maplock_flags"), held);
        EXPECT_EQ(drawnAt(question, "ui_txt_maplock_way"),
            uitext::format(uirole::textSource().getText("LS_MSG_FORMAT_MAPLOCK_STAR_WAY"), { target->stageNumber }));
        expectReadsWhole(question, "dinner_unlock_stars_way_" + std::to_string(row.goesTo) + "_" + std::to_string(won));
        okOpensTheStageDialogOf(target->stageId, map);
        if (HasFatalFailure())
            return;
    }
}

// The free bridge names the other way's price as the Unlock button charges it: the master data's
// row, whatever it holds. Column: the row's price (the sample's, then another).
TEST_F(AreaUnlockWalk, TheFreeBridgeNamesTheRubyPriceTheUnlockCharges)
{
    launch();
    MapWndNormal* map = walkToMap();
    ASSERT_NE(map, nullptr);
    CommodityInfo* commodities = ClientState::getInstance()->getCommodityInfo();
    const CommodityMast* sample = commodities->getCommodityMast(2000);
    ASSERT_NE(sample, nullptr) << "the sample prices the ruby unlock";
    const CommodityMast kept = *sample;
    for (const int price : { kept.price, kept.price + 15 }) {
        SCOPED_TRACE(price);
        auto* row = new CommodityMast(kept);
        row->price = price;
        commodities->commodityMastMap.replace(row);
        map->openDialogOnMap(CompUnlockDialog::create(2), nullptr);
        auto* free = waitTop<CompUnlockDialog>();
        ASSERT_NE(free, nullptr);
        EXPECT_EQ(drawnAt(free, "ui_txt_maplock_price"),
            uitext::format(uirole::textSource().getText("LS_MSG_FORMAT_MAPLOCK_RUBY_PRICE"), { price }));
        expectReadsWhole(free, "area_unlock_free_price_" + std::to_string(price));
        ASSERT_TRUE(tapPart("button_common_close2_1"));
        ASSERT_TRUE(waitGone<CompUnlockDialog>());

        map->openDialogOnMap(MapUnlockDialog::create(2), nullptr);
        auto* unlock = waitTop<MapUnlockDialog>();
        ASSERT_NE(unlock, nullptr);
        EXPECT_EQ(digitsOn(unlock->player->getPartPlayer("dlg_maplock_1")->getPartPlayer("button_num_ruby_change_2"),
                      "num_set_right_num_2digit_1"),
            std::to_string(price))
            << "the Unlock button's price";
        ASSERT_TRUE(tapPart("button_common_close2_1"));
        ASSERT_TRUE(waitGone<MapUnlockDialog>());
    }
    commodities->commodityMastMap.replace(new CommodityMast(kept));
}

// Once the unlock is paid, the bridge is built and the clouds part with the header and the footer
// hidden: a line where the header stood says in words which area is open, on a plate of its own,
// over nothing else; it goes when the header comes back and the map takes touches.
TEST_F(AreaUnlockWalk, WhileTheBridgeIsBuiltALineSaysTheAreaIsOpen)
{
    launch();
    MapWndNormal* map = walkToMap();
    ASSERT_NE(map, nullptr);
    const int price = MapUnlockDialog::getRubyPrice();
    ASSERT_TRUE(GameManager::getInstance()->getHttpInfo()->getServer().debugSetFreeRuby(price + 30));
    ClientState::getInstance()->getPlayerData()->setRuby(price + 30, price + 30);
    map->dispUnlockDialog(2);
    ASSERT_NE(waitTop<MapUnlockDialog>(), nullptr);
    ASSERT_TRUE(tapPart("button_num_ruby_change_2"));
    ASSERT_NE(waitTop<RubyUnlockDialog>(), nullptr);
    ASSERT_TRUE(tapPart("button_common_ok_2"));

    const std::string says = uitext::format(uirole::textSource().getText("LS_MSG_FORMAT_MAP_AREA_OPENED"), { 2 });
    ASSERT_FALSE(says.empty());
    const auto drawn = [&] {
        for (const fillcheck::Item& item : fillcheck::read(map).items)
            if (item.text == says)
                return true;
        return false;
    };
    ASSERT_TRUE(runUntil([&] { return topmost() == nullptr && drawn(); })) << "the line while the bridge is built";
    frames.steps(20);
    ASSERT_TRUE(drawn());
    for (const std::string& fault : fillcheck::faultsOf(fillcheck::read(map), "area_opened", frame()))
        ADD_FAILURE() << fault;
    EXPECT_FALSE(shot("area_opened").empty());

    ASSERT_TRUE(runUntil([&] { return map->isActive(); }, 1800)) << "the map takes touches after the unlock";
    EXPECT_EQ(ClientState::getInstance()->getPlayerData()->getLastUnlockedNormalMapId(), 2);
    EXPECT_FALSE(drawn()) << "the line stays over the header";
    EXPECT_FALSE(shot("area_opened_after").empty());
}

// The free bridge's two lines of its own, the other way's price and how many friends have sent a
// key, one under the other, read as two lines in every language: letters of the same face and
// size, each line's ink kept apart from the other's (CJK letters fill their squares). A line's
// ink is found where the dialog drawn with it differs from the dialog drawn without it.
class FreeBridgeLinesWalk : public AreaUnlockWalk, public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override
    {
        const char* saved = std::getenv("LC_ALL");
        savedLocale = saved != nullptr ? std::optional<std::string>(saved) : std::nullopt;
        setenv("LC_ALL", GetParam(), 1);
        AreaUnlockWalk::SetUp();
    }
    void TearDown() override
    {
        AreaUnlockWalk::TearDown();
        if (savedLocale)
            setenv("LC_ALL", savedLocale->c_str(), 1);
        else
            unsetenv("LC_ALL");
    }
    std::optional<std::string> savedLocale;
};

// The parameter: the locale the game is launched in.
TEST_P(FreeBridgeLinesWalk, ThePriceAndTheKeysLinesStandApart)
{
    launch();
    MapWndNormal* map = walkToMap(12000);
    ASSERT_NE(map, nullptr);
    map->openDialogOnMap(CompUnlockDialog::create(2), nullptr);
    auto* free = waitTop<CompUnlockDialog>();
    ASSERT_NE(free, nullptr);
    shot(std::string("free bridge lines ") + GetParam());
    anim::Player* root = free->player->getPartPlayer("dlg_maplock_2");
    ASSERT_NE(root, nullptr);
    // The rows (frame rows, origin below) that hold a line's ink.
    const auto inkRows = [this, root](const char* part) {
        std::vector<engine::Label*> letters;
        walk::findNodes<engine::Label>(root->getPart(part), letters);
        std::pair<int, int> rows { -1, -1 };
        if (letters.empty())
            return rows;
        const testsupport::Frame drawn = testsupport::Frame::readSurface();
        for (engine::Label* label : letters)
            label->setVisible(false);
        frames.steps(1);
        const testsupport::Frame bare = testsupport::Frame::readSurface();
        for (engine::Label* label : letters)
            label->setVisible(true);
        frames.steps(1);
        for (int y = 0; y < drawn.height(); ++y)
            for (int x = 0; x < drawn.width(); ++x) {
                const testsupport::Rgba a = bare.at(x, y), b = drawn.at(x, y);
                if (std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > 60) {
                    rows.first = rows.first < 0 ? y : std::min(rows.first, y);
                    rows.second = std::max(rows.second, y);
                }
            }
        return rows;
    };
    const auto price = inkRows("ui_txt_maplock_price");
    const auto keys = inkRows("ui_txt_maplock_keys");
    ASSERT_GE(price.first, 0) << "the price line draws its letters";
    ASSERT_GE(keys.first, 0) << "the keys line draws its letters";
    // Four design units: two pixels of the default window.
    EXPECT_GE(price.first - keys.second - 1, 4) << "the price line (rows " << price.first << ".." << price.second
                                                << ") and the keys line under it (rows " << keys.first << ".."
                                                << keys.second << ") touch";
    expectReadsWhole(free, std::string("free bridge lines read ") + GetParam());
}

INSTANTIATE_TEST_SUITE_P(Languages, FreeBridgeLinesWalk, ::testing::Values("en_US.UTF-8", "ja_JP.UTF-8", "zh_TW.UTF-8"),
    [](const ::testing::TestParamInfo<const char*>& param) { return std::string(param.param).substr(0, 2); });

} // namespace
