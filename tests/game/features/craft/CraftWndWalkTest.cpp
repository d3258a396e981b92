// The craft map: the crafts still needed and the count-down at their bounds; the real road
// without a craft handler (one error dialog, then the title); and the walk from the map that
// has not been joined, through the entry, to a craft that waits for its answer.
#include "anim/CustomSprite.h"
#include "anim/Player.h"
#include "engine/core/CCClock.h"
#include "engine/director/CCDirector.h"
#include "engine/director/CCEventDispatcher.h"
#include "engine/renderer/CCTextureCache.h"
#include "engine/scene/CCSprite.h"
#include "engine/scene/CCSpriteFrameCache.h"
#include "game/api/ClientState.h"
#include "game/api/CraftInfo.h"
#include "game/api/FriendInfo.h"
#include "game/api/GameData.h"
#include "game/api/HttpData.h"
#include "game/api/HttpInfo.h"
#include "game/api/PlayerData.h"
#include "game/app/ClearTextureCacheScene.h"
#include "game/app/GameManager.h"
#include "game/features/craft/CraftCntRankingDialog.h"
#include "game/features/craft/CraftEntryDialog.h"
#include "game/features/craft/CraftPhotoDialog.h"
#include "game/features/craft/CraftRankingTabs.h"
#include "game/features/craft/CraftRewardDialogs.h"
#include "game/features/craft/CraftTeamDialogs.h"
#include "game/features/craft/CraftTradeDialogs.h"
#include "game/features/craft/CraftWnd.h"
#include "game/features/profile/ProfileDialogs.h"
#include "game/features/tutorial/EventTutorialPages.h"
#include "game/ui/CommonDialog.h"
#include "game/ui/EventManager.h"
#include "game/ui/FeatureDirectory.h"
#include "game/ui/FeaturePages.h"
#include "game/ui/FeatureScenes.h"
#include "game/ui/FixedDialogs.h"
#include "game/ui/ListDataSource.h"
#include "game/ui/ListLayer.h"
#include "game/ui/UiRoles.h"
#include "tests/game/features/craft/CraftEventTables.h"
#include "tests/game/app/PlayerFinger.h"
#include "tests/support/TempDir.h"
#include "tests/support/features/FeatureWalk.h"
#include "tests/support/features/HeldEvent.h"
#include "tests/support/features/ScriptedAnswers.h"

#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

namespace {

// The walks script this one path again and again: the state before joining, the team's state, the
// craft's answer and the ended event come from it in turn. The new answer has to be in place
// before the touch or reload that asks for it.
constexpr const char* kCraftInfoPath = "/eventCraft/getCraftInfo";

// Sets an environment variable for a scope.
class ScopedEnvironment {
public:
    // Saves what the variable held, then overwrites it. The destructor puts the old state back, so
    // the change lasts exactly as long as the object, also when a failed ASSERT returns from the
    // test early.
    ScopedEnvironment(const char* name, const std::string& value)
        : _name(name)
    {
        // The value is copied before setenv runs, because the pointer from getenv may no longer be
        // valid once the variable is changed.
        if (const char* old = std::getenv(name))
            _old = old;
        // Kept apart from the saved text, so a variable that was set but empty goes back to empty,
        // while one that was not set at all is removed again.
        _had = std::getenv(name) != nullptr;
        setenv(name, value.c_str(), 1);
    }
    ~ScopedEnvironment()
    {
        if (_had)
            setenv(_name, _old.c_str(), 1);
        else
            unsetenv(_name);
    }

private:
    // The pointer is kept, not the characters: the name must outlive this object. The string
    // literals passed in this test do.
    const char* _name;
    std::string _old;
    bool _had = false;
};

// Checks the count as plain arithmetic on a local ClientState filled by hand, so no game is
// launched and no event is held.
TEST(CraftMapCounts, CraftsStillNeededByLevelAndCount)
{
    ClientState state;
    CraftInfo& craft = *state.getCraftInfo();
    // What each level needs by itself. The levels add up: reaching the end of level 2 takes 10 +
    // 20 = 30 crafts, and the end of level 5 takes 150.
    const int needs[] = { 10, 20, 30, 40, 50 };
    for (int level = 1; level <= 5; ++level) {
        auto* row = new EventCraftDeliverablesMast();
        row->setData("cr1", level, "Cake", needs[level - 1]);
        craft.eventCraftDeliverablesMastMap.add(row);
    }
    struct Case {
        int level, count, remaining;
    };
    // Up to level 4 one more craft than the sum is asked for. Level 2 with 40 crafts gives 31 - 40
    // = -9, shown as 0; level 5 gives 150 - 100 = 50 without the extra one; level 0 has no rows to
    // add, so just the extra one is left.
    const Case cases[] = {
        { 2, 25, 6 }, // 10 + 20 + 1 - 25
        { 2, 40, 0 }, // never below 0
        { 5, 100, 50 }, // level 5 adds no one
        { 0, 0, 1 },
    };
    for (const Case& c : cases)
        EXPECT_EQ(CraftWnd::remainingCrafts(craft, "cr1", c.level, c.count), c.remaining)
            << "level " << c.level << " count " << c.count;
}

// Checks how milliseconds split into days and a clock time, where the clock time is one decimal
// number: 23:59:59 is 235959.
TEST(CraftMapCounts, CountdownAtTheDayAndEndBounds)
{
    struct Case {
        int64_t remainingMs;
        int days, hhmmss;
        bool ended;
    };
    // With a whole day left the clock part stays 0: one day and one second gives 1 and 0, not 1
    // and 1. One second under a day gives 0 days and 235959. A single millisecond already reads as
    // 0 but has not ended; the end begins at exactly 0 and covers negative times.
    const Case cases[] = {
        { 86'400'000 + 1000, 1, 0, false },
        { 86'399'000, 0, 235959, false },
        { 1, 0, 0, false },
        { 0, 0, 0, true },
        { -5000, 0, 0, true },
    };
    for (const Case& c : cases) {
        const CraftWnd::Countdown shown = CraftWnd::countdownOf(c.remainingMs);
        EXPECT_EQ(shown.days, c.days) << c.remainingMs;
        EXPECT_EQ(shown.hhmmss, c.hhmmss) << c.remainingMs;
        EXPECT_EQ(shown.ended, c.ended) << c.remainingMs;
    }
}

// The common ground of the craft walks: they hold an event, script the server's answers, touch
// parts by name and poll with runUntil until the expected window is active. The helpers look
// windows up through find, which gives null while there is none.
class CraftWalk : public featureroad::FeatureWalkTest {
protected:
    CraftWalk()
        : FeatureWalkTest("craft")
    {
    }

    // As the map's event button does before the craft map opens.
    void goToCraftMap()
    {
        // The event id is set before the scene is replaced, because the craft window takes its own
        // event id from what is current when it is made. Without a held event the id is "ev000",
        // which the walk without a handler checks on the window.
        GameData::getInstance()->setEventId(CraftInfo::getInstance()->getHeldCraftEvent()
                ? CraftInfo::getInstance()->getHeldCraftEvent()->eventId
                : std::string("ev000"));
        GameManager::getInstance()->replaceSceneAfterClearCache(ClearTextureCacheScene::SCENE_MAP, 5);
    }
    // The craft map once built and taking touches, in that play status when one is given.
    CraftWnd* builtCraftMap(int status = -1)
    {
        // Looked up anew on each call, so a poll across a scene change picks up the new map
        // instead of holding on to the old one.
        CraftWnd* map = find<CraftWnd>();
        if (map == nullptr || !map->isBuilt() || !map->isActive())
            return nullptr;
        // A negative status accepts whichever status the map is in. With a status given, a map in
        // another one counts as not there yet, so a poll goes on until the awaited map has
        // replaced it.
        return status < 0 || map->getCraftPlayStatus() == status ? map : nullptr;
    }
    // Holds the craft event of the walks.
    void holdCraftEvent(int64_t endDate = 0)
    {
        // Needs the game to be launched, since the event is handed to the embedded server of the
        // running GameManager.
        featureroad::HeldEvent event;
        event.eventId = "cr001";
        event.type = 18;
        event.endDate = endDate;
        event.tables = crafttest::craftEventTables();
        std::string error;
        // A failed ASSERT returns from this helper alone; the walk that called it goes on to its
        // next line.
        ASSERT_TRUE(featureroad::holdEvent(GameManager::getInstance()->getHttpInfo()->getServer(), event, error))
            << error;
    }
    // A team member row of an answer.
    static std::string member(
        const std::string& id, const char* name, int friendStatus, int64_t lastHelp, int64_t nextHelp)
    {
        // The row is joined as plain text and nothing is escaped, so id and name must hold no
        // quotes or backslashes. Mind the order of the two times: the last help is passed before
        // the next one, while the JSON carries them the other way round.
        return R"({"playerId":")" + id + R"(","userName":")" + name + R"(","pictureId":1,"friendStatus":)"
            + std::to_string(friendStatus) + R"(,"nextHelpRecoveryTime":)" + std::to_string(nextHelp)
            + R"(,"lastHelpReceiveTime":)" + std::to_string(lastHelp)
            + R"(,"titleId":0,"totalLoginDays":1,"stageId":1,"stageFlagCount":0,"stageGreatFlagCount":0,)"
            + R"("stageRainbowFlagCount":0})";
    }
    // Read from the live client state at each call, so it belongs after the launch, when the
    // player is known.
    static std::string ownId() { return ClientState::getInstance()->getPlayerData()->getPlayerId(); }
    // Accepts null, so a poll can pass the result of find directly while the dialog has not been
    // made yet.
    bool activeDialog(BaseWnd* dialog) const { return dialog != nullptr && dialog->isActive(); }
    // Taps a part of one row of a list where a finger would.
    bool tapRowPart(anim::Player* row, const std::string& part)
    {
        // The rows of a list repeat the same part names, so a touch by name alone could not tell
        // them apart. The part is taken from the given row and touched at its point on the screen.
        anim::CustomSprite* sprite = row != nullptr ? row->getPart(part) : nullptr;
        if (sprite == nullptr)
            return false;
        const engine::Vec2 at = screenPointOf(sprite);
        tapAt(at.x, at.y);
        // The condition is never true, so runUntil goes on to its limit of 30: a plain wait that
        // gives the touch time to take effect.
        runUntil([] { return false; }, 30);
        return true;
    }
    // Closes the dialog on top (a profile or help) by touch; false when none shows.
    bool closeTopDialog()
    {
        // The dialogs name their close buttons differently. The names are tried in turn and the
        // first touch that succeeds ends the search, so one call closes at most one dialog.
        return tapPart("button_common_close2_1") || tapPart("button_common_close") || tapPart("button_common_close_1");
    }
    static int askedCount(const featureroad::ScriptedAnswers& answers, const std::string& path)
    {
        // Counts exact matches over all requests so far. To check a single step, take the count
        // before it and compare afterwards.
        return static_cast<int>(std::count(answers.asked().begin(), answers.asked().end(), path));
    }
};

// No craft handler on the embedded server: the window's first request gets the no-handler code,
// the player sees one error dialog and comes back at the title, with nothing waiting.
TEST_F(CraftWalk, TheRealRoadWithoutACraftHandlerEndsAtTheTitle)
{
    launch();
    ASSERT_NE(walkToMap(), nullptr);
    // Checked before the map is opened, so a craft window that was not registered is reported as
    // such and not as a timeout in the wait below.
    ASSERT_NE(feature::featureHost().answerer<feature::MapWindowMaker>("CraftWnd"), nullptr)
        << "the app registers the craft window";
    goToCraftMap();
    ASSERT_TRUE(runUntil([this] { return find<CraftWnd>() != nullptr; })) << "the craft window is made";
    // No event was held in this walk, which is why the status is kNotHeld and the window carries
    // the fallback id.
    EXPECT_EQ(CraftInfo::getInstance()->getCraftPlayStatus(), CraftInfo::kNotHeld);
    EXPECT_EQ(find<CraftWnd>()->getWindowEventId(), "ev000");
    ASSERT_TRUE(runUntil([this] { return find<CommonDialog>() != nullptr && find<CommonDialog>()->isActive(); }))
        << "the error dialog";
    shot("no_handler_error");
    // The window exists but has stayed unbuilt: it is made first and built once the state has
    // arrived, which is why builtCraftMap asks for both.
    EXPECT_FALSE(find<CraftWnd>()->isBuilt()) << "nothing is built without the state";
    ASSERT_TRUE(tapPart("button_common_close") || tapPart("button_common_ok_1"));
    ASSERT_TRUE(runUntil([this] { return apptest::findTitleWindow(director->getRunningScene()) != nullptr; }, 1200))
        << "back at the title";
    // Looked for after the return to the title, so that a second error left waiting behind the
    // first would show up here.
    EXPECT_EQ(find<CommonDialog>(), nullptr) << "one dialog only";
}

// The held event's own product and item pictures when it has them, else the placeholders.
TEST_F(CraftWalk, TheHeldEventsOwnPicturesOrThePlaceholders)
{
    launch();
    uirole::IconServices* icons = uirole::iconServices();
    ASSERT_NE(icons, nullptr);
    // The cache gives back the same texture for the same path, so equal pointers below mean that
    // the same picture file was chosen.
    engine::TextureCache* cache = director->getTextureCache();
    CraftInfo* craft = CraftInfo::getInstance();
    const struct {
        const char* eventId;
        const char* product;
        const char* items;
    } cases[] = {
        { "cr001", "event/cr001_cr.png", "event/cr001_it.png" },
        { "cr404", "ui/texture/ui_dummy_craft_cr.png", "ui/texture/ui_dummy_craft_it.png" }, // none of its own
        { nullptr, "ui/texture/ui_dummy_craft_cr.png", "ui/texture/ui_dummy_craft_it.png" }, // none held
    };
    for (const auto& c : cases) {
        // The override is set directly, without event tables, because the choice of pictures
        // depends on the event id alone here. Resetting it stands for no held event.
        if (c.eventId != nullptr)
            craft->heldCraftEventOverride = CraftInfo::HeldCraftEvent { c.eventId, 0, 0 };
        else
            craft->heldCraftEventOverride.reset();
        // A printable name for the failure messages, since the id is null in the last case and a
        // null pointer cannot be made into a string.
        const std::string held = c.eventId != nullptr ? c.eventId : "none";
        engine::Texture2D* product = icons->loadCraftDeliverablesTexture();
        // Ruled out first: if both the service and the cache failed to load the picture, two null
        // pointers would compare equal and the check below would pass.
        ASSERT_NE(product, nullptr) << held;
        EXPECT_EQ(product, cache->addImage(c.product)) << held;
        EXPECT_EQ(icons->loadCraftItemTexture(), cache->addImage(c.items)) << held;
    }
}

// A craft event from a test master document and scripted craft answers: the map before joining,
// the join and its entry dialog, the map of the team, a craft and its answer.
TEST_F(CraftWalk, JoinThenCraftByTouches)
{
    launch();
    // Follows the launch, whose embedded server receives the event, and precedes the walk to the
    // map, so the event is already held when the map opens.
    holdCraftEvent();
    featureroad::ScriptedAnswers answers(*GameManager::getInstance()->getHttpInfo());
    // Team 0 means that the player has no team, which gives kNotJoined. The second walk sends the
    // same dispStatus with team 7 and gets kPlaying.
    answers.script(kCraftInfoPath, R"({"dispStatus":0,"teamId":0})");
    ASSERT_NE(walkToMap(), nullptr);

    goToCraftMap();
    // Waits for a map of whatever status, so that a wrong status fails in the check below with its
    // value shown, instead of as a timeout here.
    ASSERT_TRUE(runUntil([this] { return builtCraftMap() != nullptr; }, 1200)) << "the map before joining";
    CraftWnd* before = builtCraftMap();
    EXPECT_EQ(before->getWindowEventId(), "cr001");
    EXPECT_EQ(before->getCraftPlayStatus(), CraftInfo::kNotJoined);
    EXPECT_EQ(before->getCraftButton(), nullptr) << "no craft button before joining";
    shot("status1_before_joining");

    // The amounts are chosen to differ once divided by the level 1 conditions of 2, 3 and 1: 5, 9
    // and 4 items are enough for 2, 3 and 4 crafts.
    const std::string team = R"({"dispStatus":1,"teamId":7,"deliverablesLevel":1,"teamCraftCount":4,
        "playerCraftItemList":[{"craftItemId":1,"amount":5},{"craftItemId":2,"amount":9},{"craftItemId":3,"amount":4}],
        "craftMessagePlayerList":[]})";
    // Replaces the answer before the join button is touched, because the map that opens after the
    // entry asks the same path again and has to find the team.
    answers.script(kCraftInfoPath, team);
    ASSERT_TRUE(tapPart("button_craft_join"));
    ASSERT_TRUE(runUntil([this] {
        return find<CraftEntryDialog>() != nullptr && find<CraftEntryDialog>()->isActive();
    })) << "the entry dialog";
    shot("entry");
    ASSERT_TRUE(tapPart("button_common_ok_1"));
    ASSERT_TRUE(runUntil([this] { return builtCraftMap(CraftInfo::kPlaying) != nullptr; }, 1200))
        << "the map of the team";
    CraftWnd* playing = builtCraftMap(CraftInfo::kPlaying);
    ASSERT_NE(playing->getCraftButton(), nullptr);
    // Each amount is divided by its condition and rounded down, and the smallest result counts: 2,
    // 3 and 4 allow 2 crafts. Item 1 is the limit.
    EXPECT_EQ(playing->getCraftableCount(), 2) << "5/2, 9/3, 4/1";
    shot("status2_playing");

    ASSERT_TRUE(tapPart("button_craft_gimmick_right"));
    EXPECT_EQ(CraftInfo::getInstance()->selectedCraftIndex, 2);

    // Opening the map before and after the join has already asked this path, so the check after
    // the craft compares with this count instead of a fixed number.
    const int asked = askedCount(answers, kCraftInfoPath);
    // The craft raises the product to level 2, with a clover and an owned medal as rank-up rewards:
    // medal 2, a title of the master data with a picture of its own.
    answers.script(kCraftInfoPath, R"({"dispStatus":2,"teamId":7,"preDeliverablesLevel":1,"deliverablesLevel":2,
        "teamCraftCount":12,
        "playerCraftItemList":[{"craftItemId":1,"amount":2},{"craftItemId":2,"amount":3},{"craftItemId":3,"amount":2}],
        "craftGetRewardList":[{"rewardType":1,"commodityId":101,"paramId":0,"amount":5},
                              {"rewardType":1,"commodityId":1501,"paramId":2,"amount":0}]})");
    ASSERT_TRUE(tapPart("button_craft_craft", 20));
    // Has to be checked before the wait below: the map becomes active again later, once the
    // rank-up is closed.
    EXPECT_FALSE(playing->isActive()) << "inactive while crafting";
    shot("crafting");
    ASSERT_TRUE(runUntil(
        [this] { return find<CraftRankupDialog>() != nullptr && find<CraftRankupDialog>()->isActive(); }, 1200))
        << "the rank-up after the craft answer";
    // Exactly one more request: the craft's own answer brings the new state, with no second
    // question for it afterwards.
    EXPECT_EQ(askedCount(answers, kCraftInfoPath), asked + 1);
    CraftRankupDialog* rankup = find<CraftRankupDialog>();
    EXPECT_EQ(rankup->getAnimationName(), "dlg_craft_rankup");
    // An ASSERT, because the next lines read the second reward by its index.
    ASSERT_EQ(rankup->getRewards().size(), 2u);
    EXPECT_EQ(rankup->getRewards()[1].amount, 1) << "the owned medal shown as one";
    // The answer said 0 for the medal. The amount is raised in the shared CraftInfo as well, not
    // just in the list the dialog shows.
    EXPECT_EQ(CraftInfo::getInstance()->craftGetRewardList[1].amount, 1);
    // The owned medal's message stands over the rank-up until it is closed.
    if (CommonDialog* owned = find<CommonDialog>(); owned != nullptr) {
        ASSERT_TRUE(runUntil([owned] { return owned->isActive(); }));
        shot("rankup_owned_medal_message");
        ASSERT_TRUE(tapPart("button_common_ok_1") || tapPart("button_common_close"));
        ASSERT_TRUE(runUntil([this] { return find<CommonDialog>() == nullptr; }));
    }
    // The rank-up takes touches again once the message above it has gone, so this wait has to come
    // before its close button is touched.
    ASSERT_TRUE(runUntil([rankup] { return rankup->isActive(); }));
    // The medal's row shows the medal's picture in the icon's place; the clover's row its own icon.
    engine::SpriteFrame* medal = engine::SpriteFrameCache::getInstance()->getSpriteFrameByName("ui_medal_0002.png");
    // Must be found, since the loop below compares the rows' sprites with this frame and would
    // have nothing to compare with.
    ASSERT_NE(medal, nullptr) << "medal 2's picture";
    std::vector<anim::Player*> players;
    // The reward rows are not reached by name here; the search gathers the players under the
    // dialog, and those without a shown icon part are passed over below.
    walk::findNodes<anim::Player>(rankup, players);
    int icons = 0, medals = 0;
    for (anim::Player* row : players)
        if (anim::CustomSprite* icon = row->getPart("ui_gifticon_coin"); icon != nullptr && walk::isShown(icon)) {
            ++icons;
            // The medal's picture hangs as a child sprite on the icon part, so both rows count as
            // icons and the medal is told apart by the frame its child displays.
            for (engine::Node* child : icon->getChildren())
                if (auto* sprite = dynamic_cast<engine::Sprite*>(child); sprite != nullptr && sprite->isFrameDisplayed(medal))
                    ++medals;
        }
    EXPECT_EQ(icons, 2) << "a clover's row and a medal's";
    EXPECT_EQ(medals, 1) << "the medal's picture on its row";
    shot("rankup");
    ASSERT_TRUE(tapPart("button_common_close"));
    // The pointer taken before the craft is still used: a craft leaves the same window standing
    // under its dialogs, whereas the join is followed by a new lookup of the map.
    ASSERT_TRUE(runUntil([this, playing] { return find<CraftRankupDialog>() == nullptr && playing->isActive(); }))
        << "back on the map";
    EXPECT_EQ(CraftInfo::getInstance()->teamCraftCount, 12);
    // The event's tables have conditions for level 1 only. After the rise to level 2 no row
    // applies, and the count is 0 although 2, 3 and 2 items are left.
    EXPECT_EQ(playing->getCraftableCount(), 0) << "no condition rows at level 2 for item 2 and 3";
    shot("crafted_level2");
}

// A team's map: a trade (an event-over answer first), the cheer list, a cheer and its flowers;
// then the event's end reopens the map ended, with the ranking rewards of the craft item the
// player is ranked in and the member list.
TEST_F(CraftWalk, TradeCheerThenTheEndsRewardsAndMembersByTouches)
{
    launch();
    holdCraftEvent();
    featureroad::ScriptedAnswers answers(*GameManager::getInstance()->getHttpInfo());
    ASSERT_NE(walkToMap(), nullptr);
    // The times below are set against the server clock, in milliseconds, so that they suit the
    // clock the game itself goes by and not the test machine's.
    const int64_t now = uirole::serverClock().getServerTime();
    // The last helps are 2 hours ago for the player, 10 minutes for Aki and 2.5 hours for Bo, all
    // different so that the cheer list has one clear order. The next help is already due for the
    // player and Aki, and a minute away for Bo.
    const std::string team = "[" + member(ownId(), "Me", 0, now - 7'200'000, now) + ","
        + member("p_aki", "Aki", 1, now - 600'000, now - 1) + ","
        + member("p_bo", "Bo", 2, now - 9'000'000, now + 60'000) + "]";
    // One of each item is enough for the trade that costs 1 of item 1 but not for the one that
    // costs 5 of item 3. The player also stands in the message list, which shows that the banner
    // leaves the own name out.
    answers.script(kCraftInfoPath,
        R"({"dispStatus":0,"teamId":7,"deliverablesLevel":1,"teamCraftCount":3,
        "playerCraftItemList":[{"craftItemId":1,"amount":1},{"craftItemId":2,"amount":1},{"craftItemId":3,"amount":1}],
        "craftRankingList":[{"craftItemId":1,"craftItemCountRankingList":[{"playerId":"p_aki","rank":1,"amount":12},
            {"playerId":")"
            + ownId() + R"(","rank":2,"amount":7}]},
            {"craftItemId":2,"craftItemCountRankingList":[{"playerId":"p_aki","rank":1,"amount":30},
            {"playerId":")"
            + ownId() + R"(","rank":2,"amount":20}]}],
        "craftMessagePlayerList":[{"playerId":")"
            + ownId() + R"("},{"playerId":"p_aki"}],"craftTeamPlayerList":)" + team + "}");
    goToCraftMap();
    ASSERT_TRUE(runUntil([this] { return builtCraftMap(CraftInfo::kPlaying) != nullptr; }, 1200));
    // The team banner names the other members who crafted: Aki alone.
    bool banner = false;
    // The banner is recognised by the animation it plays, whose key ends in the number of names,
    // among the direct children of the menu player.
    for (engine::Node* child : builtCraftMap()->menuPlayer->getChildren())
        if (auto* shown = dynamic_cast<anim::Player*>(child))
            banner = banner || shown->getPlayAnimeKey() == "anm_craft_notice_play/notice_play_1";
    EXPECT_TRUE(banner) << "the banner of one name";
    shot("status2_team_banner");

    // The running ranking opens on the item the player is ranked in; another tab shows the flare
    // on that one; a member's picture opens the profile; the reward table opens on the shown item.
    ASSERT_TRUE(tapPart("button_footer_craft"));
    ASSERT_TRUE(runUntil([this] { return activeDialog(find<CraftCntRankingDialog>()); })) << "the count ranking";
    CraftCntRankingDialog* counts = find<CraftCntRankingDialog>();
    EXPECT_EQ(counts->ownItemId, 2) << "ranked in items 1 and 2: the later";
    EXPECT_EQ(counts->shownItemId, 2) << "opened on the own item, not the item 1 it was given";
    // A missing tab or flare reads as off. The check further down that the flare of tab b is on
    // proves that the part name is right, which gives the checks for off their weight.
    const auto flareOn = [counts](const char* tab) {
        anim::Player* face = counts->getTabButtonPlayer()->getPartPlayer(tab);
        anim::CustomSprite* flare = face != nullptr ? face->getPart("eff_flare_rot_craft_eff_flare_rot_craft_1") : nullptr;
        return flare != nullptr && flare->isVisible();
    };
    // The own item's tab is the open one here, so it needs no mark; the flare appears on it after
    // another tab is touched.
    EXPECT_FALSE(flareOn("button_craft_tab_b"));
    shot("count_ranking");
    ASSERT_TRUE(tapPart("button_craft_tab_a"));
    EXPECT_EQ(counts->shownItemId, 1);
    EXPECT_TRUE(flareOn("button_craft_tab_b")) << "the own item's tab marked";
    EXPECT_FALSE(flareOn("button_craft_tab_a"));
    shot("count_ranking_item1_flare");
    auto* itemOne = dynamic_cast<CraftRankingTab*>(counts->tabs["button_craft_tab_a"]);
    ASSERT_NE(itemOne, nullptr);
    ASSERT_NE(itemOne->list, nullptr);
    // Row 0 of item 1 is Aki, ranked first with 12 against the player's 7. Touching the own row
    // would not lead to another player's profile.
    ASSERT_TRUE(tapRowPart(getPlayerChild(itemOne->list->cellAtIndex(0)), "button_dummy_prof_icon"));
    ASSERT_TRUE(runUntil([this] { return activeDialog(find<ProfileOtherCraftDialog>()); }))
        << "Aki's profile: an offer may be sent";
    shot("count_ranking_profile");
    ASSERT_TRUE(closeTopDialog());
    // Here and below, closing a dialog is followed by a wait until the one beneath is active,
    // because the next touch is meant for that one.
    ASSERT_TRUE(runUntil([counts] { return counts->isActive(); }));
    ASSERT_TRUE(tapPart("button_craft_rankreward"));
    ASSERT_TRUE(runUntil([this] { return activeDialog(find<CraftRankingRewardDialog>()); })) << "the reward table";
    CraftRankingRewardDialog* table = find<CraftRankingRewardDialog>();
    EXPECT_EQ(table->initialItemId, 1);
    EXPECT_NE(dynamic_cast<CraftRankRewardTab*>(table->tabs["button_craft_tab_a"]), nullptr);
    for (const char* tab : { "button_craft_tab_a", "button_craft_tab_b", "button_craft_tab_c" }) {
        anim::Player* face = table->getTabButtonPlayer()->getPartPlayer(tab);
        anim::CustomSprite* flare = face != nullptr ? face->getPart("eff_flare_rot_craft_eff_flare_rot_craft_1") : nullptr;
        EXPECT_TRUE(flare == nullptr || !flare->isVisible()) << tab << ": the reward table marks no tab";
    }
    shot("count_ranking_rewards");
    ASSERT_TRUE(tapPart("button_common_close2_1"));
    ASSERT_TRUE(runUntil([this, counts] { return find<CraftRankingRewardDialog>() == nullptr && counts->isActive(); }));
    ASSERT_TRUE(tapPart("button_all_event_tuto_2"));
    ASSERT_TRUE(runUntil([this] { return activeDialog(find<CraftTutorialPageDialog>()); })) << "the craft help";
    shot("count_ranking_help");
    ASSERT_TRUE(closeTopDialog());
    ASSERT_TRUE(runUntil([this, counts] { return find<CraftTutorialPageDialog>() == nullptr && counts->isActive(); }));
    ASSERT_TRUE(tapPart("button_common_close2_1"));
    ASSERT_TRUE(runUntil([this] { return builtCraftMap(CraftInfo::kPlaying) != nullptr; }));

    // The trade: the exchanges in display order, the one whose source item falls short disabled.
    ASSERT_TRUE(tapPart("button_craft_trade"));
    ASSERT_TRUE(runUntil([this] { return activeDialog(find<CraftTradeDialog>()); })) << "the trade list";
    CraftTradeDialog* trade = find<CraftTradeDialog>();
    ASSERT_EQ(trade->getExchanges().size(), 2u);
    // Index 2 comes first because its dispOrder is 1 and that of index 1 is 2. Row 0 is therefore
    // the trade of 5 of item 3, and row 1 the trade of 1 of item 1.
    EXPECT_EQ(trade->getExchanges()[0].index, 2);
    anim::Player* shortRow = trade->getCellPlayer(0);
    ASSERT_NE(shortRow, nullptr);
    EXPECT_FALSE(shortRow->getPart("button_craft_trade")->isButtonEnabled()) << "1 of the 5 needed";
    EXPECT_TRUE(trade->getCellPlayer(1)->getPart("button_craft_trade")->isButtonEnabled());
    shot("trade");
    // An answer that the event is over shows the event's end, not a trade.
    answers.script("/eventCraft/craftItemExchange", "{}", 12007);
    // Asked for on the trade list itself, without touching the row's button; the question dialog
    // that follows is answered by touch.
    trade->askTrade(1);
    ASSERT_TRUE(runUntil([this] { return activeDialog(find<CraftTradeAskDialog>()); }));
    ASSERT_TRUE(tapPart("button_common_ok_1"));
    ASSERT_TRUE(runUntil([this] { return activeDialog(find<EventEndDialog>()); })) << "the event's end";
    EXPECT_EQ(find<CraftTradeDoneDialog>(), nullptr);
    ASSERT_TRUE(tapPart("button_common_ok_1"));
    ASSERT_TRUE(runUntil([trade] { return trade->isActive(); })) << "the trade list takes touches again";
    // Takes the place of the event-over answer on the same path, so the same trade now goes
    // through. It costs 1 of item 1 and brings 2 of item 2: the amounts 1, 1, 1 become 0, 3, 1.
    answers.script("/eventCraft/craftItemExchange",
        R"({"playerCraftItemList":[{"craftItemId":1,"amount":0},{"craftItemId":2,"amount":3},{"craftItemId":3,"amount":1}]})");
    trade->askTrade(1);
    ASSERT_TRUE(runUntil([this] { return activeDialog(find<CraftTradeAskDialog>()); })) << "the trade's question";
    shot("trade_ask");
    ASSERT_TRUE(tapPart("button_common_ok_1"));
    ASSERT_TRUE(runUntil([this] { return activeDialog(find<CraftTradeDoneDialog>()); })) << "the trade done";
    shot("trade_done");
    ASSERT_TRUE(tapPart("button_common_ok_1"));
    ASSERT_TRUE(runUntil([trade] { return trade->isActive(); }));
    EXPECT_FALSE(trade->getCellPlayer(1)->getPart("button_craft_trade")->isButtonEnabled()) << "item 1 is spent";
    ASSERT_TRUE(tapPart("button_common_close2_1"));
    ASSERT_TRUE(runUntil([this] { return builtCraftMap(CraftInfo::kPlaying) != nullptr; }));

    // Scripted before the button is touched, since the cheer list is filled from this answer.
    answers.script("/eventCraft/getCraftHelpInfo",
        R"({"helpPlayerCount":11,"helpBoostValue":100,"craftTeamPlayerList":)" + team + "}");
    ASSERT_TRUE(tapPart("button_craft_cheer"));
    ASSERT_TRUE(runUntil([this] { return activeDialog(find<CraftCheerListDialog>()); })) << "the cheer list";
    CraftCheerListDialog* cheer = find<CraftCheerListDialog>();
    // Sorted by the last help received, newest first: 10 minutes, 2 hours, 2.5 hours. The player's
    // own row is part of the list.
    EXPECT_EQ(cheer->getMemberIds(), (std::vector<std::string> { "p_aki", ownId(), "p_bo" }))
        << "most recently cheered first";
    shot("cheer_list");
    // Aki's picture: not a friend, so the craft profile with its offer.
    ASSERT_TRUE(tapRowPart(cheer->getCellPlayer(cheer->rowOf("p_aki")), "button_dummy_prof_icon"));
    ASSERT_TRUE(runUntil([this] { return activeDialog(find<ProfileOtherCraftDialog>()); }))
        << "a non-friend's profile from the cheer list";
    shot("cheer_profile");
    ASSERT_TRUE(closeTopDialog());
    ASSERT_TRUE(runUntil([cheer] { return cheer->isActive(); }));

    // Friend offers to Aki: a changed friend list sends nothing and records nothing; only a
    // success records the offer.
    const struct {
        int code;
        int friendStatus;
        bool recorded;
    } offers[] = { { 50007, 1, false }, { 50018, 1, false }, { 0, 4, true } };
    // The accepted offer has to stay last: it records the offer and sets the friend status to 4,
    // and both would still be there for a refused case run after it.
    for (const auto& offer : offers) {
        rapidjson::Document body;
        body.SetObject();
        body.AddMember("systemResultCode", offer.code, body.GetAllocator());
        HttpData answer;
        // The answer is built by hand and given straight to the handler, so no request goes out
        // and the result code is the one thing that differs between the cases.
        answer.setResponse(body);
        cheer->onOfferAnswer(&answer, "p_aki", cheer->rowOf("p_aki"));
        // Gives a message the time to appear; without this wait the loop below could find no
        // dialog and end too early.
        runUntil([] { return false; }, 20);
        // The message of a refused offer is closed by touch.
        for (int i = 0; i < 3 && find<CommonDialog>() != nullptr; ++i) {
            // The three button names are tried in turn. With no button to touch the loop stops,
            // and the check after it reports the dialog that is still open.
            if (!tapPart("button_common_close") && !tapPart("button_common_ok") && !tapPart("button_common_ok_1"))
                break;
            runUntil([this] { return find<CommonDialog>() == nullptr; }, 60);
        }
        EXPECT_EQ(find<CommonDialog>(), nullptr) << offer.code;
        ASSERT_TRUE(runUntil([cheer] { return cheer->isActive(); })) << offer.code;
        // For a refused offer this is still the 1 that the team's answer gave Aki.
        EXPECT_EQ(CraftInfo::getInstance()->getCraftTeamPlayer("p_aki")->getFriendStatus(), offer.friendStatus)
            << offer.code;
        EXPECT_EQ(FriendInfo::getInstance()->getOfferPlayerData("p_aki") != nullptr, offer.recorded) << offer.code;
    }

    // Bo is cheered: the answer brings the team with Bo cheered just now.
    const std::string cheered = "[" + member(ownId(), "Me", 0, now - 7'200'000, now) + ","
        + member("p_aki", "Aki", 1, now - 600'000, now - 1) + "," + member("p_bo", "Bo", 2, now, now + 3'600'000) + "]";
    answers.script("/eventCraft/sendCraftHelp", R"({"craftTeamPlayerList":)" + cheered + "}");
    cheer->memberCheer("p_bo", 2);
    ASSERT_TRUE(runUntil([cheer] { return cheer->rowOf("p_bo") == 0; })) << "Bo moves to the top";
    shot("cheered");
    ASSERT_TRUE(tapPart("button_common_close2_1"));
    ASSERT_TRUE(runUntil([this] { return find<CraftCheerListDialog>() == nullptr; }));

    // The event ends: the API client's reload event brings the end dialog, then the ended map.
    CraftInfo::getInstance()->heldCraftEventOverride->endDate = now - 1000;
    // The player is ranked in item 2 alone this time and stands third, although listed first. The
    // rewards dialog has to find both the item and the rank from this list.
    answers.script(kCraftInfoPath,
        R"({"dispStatus":0,"teamId":7,"deliverablesLevel":2,"teamCraftCount":30,
        "craftRankingList":[{"craftItemId":2,"craftItemCountRankingList":[{"playerId":")"
            + ownId() + R"(","rank":3,"amount":40},{"playerId":"p_aki","rank":1,"amount":90}]}],
        "craftGetRewardList":[{"rewardType":2,"commodityId":511,"paramId":0,"amount":300}],
        "craftTeamPlayerList":)"
            + cheered + "}");
    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent("event_reloadCraftMap");
    ASSERT_TRUE(runUntil([this] { return activeDialog(find<EventEndDialog>()); })) << "the event-end dialog";
    shot("event_end");
    ASSERT_TRUE(tapPart("button_common_ok_1"));
    ASSERT_TRUE(runUntil([this] { return activeDialog(find<CraftRewardGetListDialog>()); }, 1200))
        << "the ranking rewards on the ended map";
    CraftRewardGetListDialog* rewards = find<CraftRewardGetListDialog>();
    EXPECT_EQ(rewards->craftItemId, 2);
    EXPECT_EQ(rewards->rank, 3);
    ASSERT_EQ(rewards->getRewards().size(), 1u);
    shot("rank_rewards");
    {
        // Counted over the whole running scene, because a lookup with find gives back one dialog
        // and would not reveal a second one.
        int count = 0;
        // A named std::function, since the lambda calls itself for the children and a lambda has
        // no name of its own to call.
        std::function<void(engine::Node*)> walk = [&](engine::Node* node) {
            if (dynamic_cast<CraftRewardGetListDialog*>(node) != nullptr)
                ++count;
            for (engine::Node* child : node->getChildren())
                walk(child);
        };
        walk(director->getRunningScene());
        EXPECT_EQ(count, 1) << "one ranking reward dialog";
    }
    ASSERT_TRUE(tapPart("button_common_close2_1"));
    ASSERT_TRUE(runUntil([this] { return builtCraftMap(CraftInfo::kEnded) != nullptr; })) << "the ended map";
    shot("status3_ended");

    // The final ranking, once aggregated, opens on the craft item the player is ranked in.
    CraftInfo::getInstance()->heldCraftEventOverride->endDate = now - 3'600'000;
    ASSERT_TRUE(tapPart("button_footer_craft"));
    ASSERT_TRUE(runUntil([this] { return activeDialog(find<CraftRankResultDialog>()); })) << "the final ranking";
    CraftRankResultDialog* ranking = find<CraftRankResultDialog>();
    // Tabs are counted by craft item: 2 is item 2, the page kept under button_craft_tab_b.
    EXPECT_EQ(ranking->selectedTab, 2);
    EXPECT_EQ(ranking->ownTab, 2);
    auto* page = dynamic_cast<CraftRankResultTab*>(ranking->tabs["button_craft_tab_b"]);
    ASSERT_NE(page, nullptr);
    EXPECT_FALSE(page->showsAggregation()) << "ended an hour ago";
    ASSERT_NE(page->list, nullptr);
    // Rows count from 0, so this is the second of the two players in the ranking.
    EXPECT_NE(page->list->cellAtIndex(1), nullptr) << "both ranked rows drawn";
    shot("rank_result");
    ASSERT_TRUE(tapPart("button_common_close2_1"));
    ASSERT_TRUE(runUntil([this] { return builtCraftMap(CraftInfo::kEnded) != nullptr; }));

    // The ranking's pages by name, as the rankings' tab dialogs host them.
    engine::ValueMap args;
    args["craftItemId"] = engine::Value(2);
    // The cast shows that the name leads to this very type, and the item checked below shows that
    // the arguments reached the page.
    auto* live = dynamic_cast<CraftRankingTab*>(createFeaturePage("CraftRankingTab", nullptr, args));
    ASSERT_NE(live, nullptr);
    EXPECT_EQ(live->craftItemId, 2);
    ASSERT_NE(dynamic_cast<CraftRankRewardTab*>(createFeaturePage("CraftRankRewardTab", nullptr, args)), nullptr);

    // The photo card: the picture written, then saved into the album of a home of the test's own.
    answers.script("/eventCraft/craftPhoto", "{}");
    ASSERT_TRUE(tapPart("button_craft_photo"));
    ASSERT_TRUE(runUntil([this] { return activeDialog(find<CraftPhotoDialog>()); })) << "the photo card";
    CraftPhotoDialog* photo = find<CraftPhotoDialog>();
    EXPECT_FALSE(photo->isWritingImage());
    // A PNG begins with 8 signature bytes, then 4 for the length and 4 for the type of its header
    // chunk. The width therefore starts at byte 16, the height at 20, and the colour type is byte
    // 25; the size check above these reads keeps them inside the file.
    const std::string picture = testsupport::readFile(CraftPhotoDialog::imagePath());
    ASSERT_GT(picture.size(), 26u) << "QuroShare.png is written";
    // Made unsigned before shifting, as a plain char may be negative from 128 on. 750 is stored as
    // 0, 0, 2, 238, and 2 * 256 + 238 gives 750 only if the last byte counts as 238.
    const auto byteAt = [&picture](size_t i) { return static_cast<unsigned char>(picture[i]); };
    EXPECT_EQ((byteAt(16) << 24) | (byteAt(17) << 16) | (byteAt(18) << 8) | byteAt(19), 750) << "width";
    EXPECT_EQ((byteAt(20) << 24) | (byteAt(21) << 16) | (byteAt(22) << 8) | byteAt(23), 750) << "height";
    EXPECT_EQ(byteAt(25), 2) << "colour without alpha";
    shot("photo");
    // A share that went out is reported by a request that sends nothing; the card takes touches
    // again after its second.
    const size_t askedBeforeShare = answers.asked().size();
    ASSERT_TRUE(tapPart("button_share_share_other", 1));
    EXPECT_FALSE(photo->isActive());
    // The result of the share is sent by the test itself, in the place of a platform's sharing
    // sheet.
    EventManager::dispatch_SNS_ResultEvent(true);
    ASSERT_TRUE(runUntil([photo] { return photo->isActive(); }, 180));
    EXPECT_EQ(answers.asked().size(), askedBeforeShare);
    // Nothing leaves this desktop: the player is told so, and closes the notice to use the card again.
    ASSERT_TRUE(runUntil([this] { return find<CommonDialog>() != nullptr && find<CommonDialog>()->isActive(); }))
        << "the share's notice";
    ASSERT_TRUE(tapPart("button_common_ok_1") || tapPart("button_common_close"));
    ASSERT_TRUE(runUntil([this] { return find<CommonDialog>() == nullptr; }));
    {
        // Declared before the two variables, and so destroyed after them: the environment points
        // to the real home again before this folder goes.
        testsupport::TempDir pictures;
        ScopedEnvironment homeVar("HOME", pictures.path().string());
        // Set along with HOME because a value already in the environment would take precedence
        // over the .config folder of the new home, and the pictures folder could then be one
        // outside the test's.
        ScopedEnvironment configVar("XDG_CONFIG_HOME", (pictures.path() / ".config").string());
        ASSERT_TRUE(tapPart("button_rendition_save_img_1"));
        ASSERT_TRUE(runUntil([&pictures] { return std::filesystem::exists(pictures.path() / "Pictures" / "zq2"); }))
            << "saved into the album";
        // The folder alone does not show a saved picture, so it must also hold something.
        ASSERT_FALSE(std::filesystem::is_empty(pictures.path() / "Pictures" / "zq2"));
        runUntil([] { return false; }, 30);
        shot("photo_saved");
        // The saved notice, when the profile's dialog shows it.
        if (!photo->isActive()) {
            ASSERT_TRUE(
                tapPart("button_common_ok_1") || tapPart("button_common_close") || tapPart("button_common_close2_1"));
        }
        ASSERT_TRUE(runUntil([photo] { return photo->isActive(); }));
        // Without the picture the album save fails: the error, no post, the card active again.
        std::filesystem::remove(CraftPhotoDialog::imagePath());
        ASSERT_TRUE(tapPart("button_share_instagram"));
        ASSERT_TRUE(runUntil([this] { return find<CommonDialog>() != nullptr && find<CommonDialog>()->isActive(); }))
            << "the save error";
        shot("photo_save_error");
        ASSERT_TRUE(tapPart("button_common_cancel"));
        // Still inside the block: the last step that tries to save has to end while the home of
        // the test is in force.
        ASSERT_TRUE(runUntil([photo] { return photo->isActive(); })) << "the card takes touches again";
    }
    ASSERT_TRUE(tapPart("button_common_close2_1"));
    ASSERT_TRUE(runUntil([this] { return builtCraftMap(CraftInfo::kEnded) != nullptr; }));

    ASSERT_TRUE(tapPart("button_craft_member"));
    ASSERT_TRUE(runUntil([this] { return activeDialog(find<CraftMemberListDialog>()); })) << "the member list";
    // The player, Aki and Bo: the member list counts the own row too, as the cheer list does.
    EXPECT_EQ(find<CraftMemberListDialog>()->getMemberIds().size(), 3u);
    shot("members");
    ASSERT_TRUE(tapPart("button_common_close2_1"));
    ASSERT_TRUE(runUntil([this] { return builtCraftMap(CraftInfo::kEnded) != nullptr; }));
}

} // namespace
