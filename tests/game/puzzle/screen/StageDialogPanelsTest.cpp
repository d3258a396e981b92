// The stage dialog's deck, skill gauge, gogo medal, craft cheer and dinner star panels, read from
// the parts of a small dialog project registered under the dialog's own data key.
#include "anim/CustomSprite.h"
#include "engine/core/CCClock.h"
#include "engine/core/CCFileUtils.h"
#include "engine/director/CCDirector.h"
#include "engine/director/CCEventDispatcher.h"
#include "engine/text/CCLabel.h"
#include "game/api/ApiSessionHost.h"
#include "game/api/ClientState.h"
#include "game/api/CommodityInfo.h"
#include "game/api/ConfigInfo.h"
#include "game/api/CraftInfo.h"
#include "game/api/DinnerInfo.h"
#include "game/api/EventData.h"
#include "game/api/EventInfo.h"
#include "game/api/EventStageInfo.h"
#include "game/api/FriendInfo.h"
#include "game/api/GameData.h"
#include "game/api/GogoQuroInfo.h"
#include "game/api/PlayerData.h"
#include "game/api/QuroInfo.h"
#include "game/api/StageInfo.h"
#include "game/api/WorldRecordPlayerData.h"
#include "game/api/SugorokuInfo.h"
#include "game/master/CommodityMast.h"
#include "game/master/EventAreaBoostQuroMast.h"
#include "game/master/EventFesDetailMast.h"
#include "game/master/QuroMast.h"
#include "game/master/QuroSkillMast.h"
#include "game/master/StageMast.h"
#include "game/master/StageMissionMast.h"
#include "game/puzzle/Quro.h"
#include "game/ui/FeatureDirectory.h"
#include "game/puzzle/screen/StageDialogRoles.h"
#include "game/puzzle/screen/StageInfoDialog.h"
#include "game/puzzle/screen/StageInfoDialogVariants.h"
#include "game/ui/EventNames.h"
#include "game/ui/GaugeSprite.h"
#include "game/ui/ListLayer.h"
#include "tests/game/app/PlayerFinger.h"
#include "game/ui/NumberSpriteCell.h"
#include "tests/game/api/ApiTestSupport.h"
#include "tests/game/puzzle/BuiltResources.h"
#include "tests/game/puzzle/screen/OnlineSession.h"
#include "tests/game/ui/UiTestSupport.h"
#include "tests/support/GLFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <vector>

namespace {

// Fills in one part name from a pattern that takes exactly one int, so "badge_score_%d_double"
// with 2 gives "badge_score_2_double". The buffer holds 63 characters and the terminator; snprintf
// cuts a longer name instead of overrunning, and a cut name would then match no part.
std::string numbered(const char* format, int n)
{
    char name[64];
    std::snprintf(name, sizeof name, format, n);
    return name;
}

// Lists the parts of a content animation: eight single ones, then eight for each of the three deck
// slots, 32 in all. The tests look parts up by these exact names, so a new check on the small
// project needs its part added here first. Names that begin with "button_" are turned into
// touchable buttons by panelProject.
std::vector<std::string> contentParts()
{
    std::vector<std::string> parts
        = { "ui_puzzle_skillguage", "eff_skillbar_prepare", "button_event_boost", "button_challenge_challenge_1",
              "ui_flag_dinner_base_off", "ui_flag_dinner_base_1", "ui_flag_dinner_base_2", "ui_flag_dinner_base_3" };
    for (int k = 1; k <= 3; ++k)
        for (const char* format : { "ch_dummy_%d", "ch_shadow_%d", "ui_attendant_lock_%d", "ui_badge_noskill_%d",
                 "badge_score_%d_120", "badge_score_%d_150", "badge_score_%d_160", "badge_score_%d_double" })
            parts.push_back(numbered(format, k));
    return parts;
}

// A dialog project: root animations with the medals and cheer badges over their content part,
// and content animations with the deck, gauge and flag parts, every part shown with a plain cell.
// Buttons are a face with a hit area, side by side below the medals, so that a finger tells them
// apart.
using Layouts = std::vector<std::pair<std::string, std::string>>; // root animation, content part

// Builds the project text in two halves for each pack, the part list and the initial state of
// those parts, and joins them at the end. A layout's content part is an instance of the "holder"
// animation of the same name, which is why the tests reach deck, gauge and flags through the
// content player and medals and cheer badges through the root player. Without gaugeArt the
// "ui_common" cell map is left out, and the dialog then makes no gauge.
std::string panelProject(const std::string& pack, const Layouts& layouts, bool gaugeArt)
{
    const std::string instance = R"({"start": 0, "end": 0, "loop": 0, "flags": 1})";
    // Shared by all calls of plainParts, so the button positions go on from one pack to the next
    // instead of starting over and overlapping. Button 0 lands at x -300, y -250, button 5 at x
    // 300 in the same row, and button 6 starts the next row at x -300, y -350.
    int buttons = 0;
    // Returns the part list and the matching initial states for a list of names. The list starts
    // with "root", so each further part can be written with a leading comma, whereas the initial
    // states have no first entry and must test for it.
    const auto plainParts = [&buttons, &instance](const std::vector<std::string>& names) {
        std::string parts = R"({"name": "root"})", initial;
        for (const std::string& n : names) {
            // Opens the quote of the key; both branches below close it with the text they add
            // after the name.
            initial += initial.empty() ? "\"" : ", \"";
            // rfind with start 0 can match only at the beginning, which makes this a prefix test:
            // a name with "button_" further in would still be a plain part.
            if (n.rfind("button_", 0) == 0) {
                parts += R"(, {"name": ")" + n + R"(", "type": 3, "instance": "btn/b"})";
                initial += n + R"(": {"x": )" + std::to_string(-300 + buttons % 6 * 120) + R"(, "y": )"
                    + std::to_string(-250 - buttons / 6 * 100) + R"(, "instance": )" + instance + "}";
                ++buttons;
            } else {
                parts += R"(, {"name": ")" + n + "\"}";
                initial += n + R"(": {"cell": "m/c"})";
            }
        }
        return std::make_pair(parts, initial);
    };
    std::vector<std::string> counts, rootNames;
    for (int n = 1; n <= 6; ++n)
        counts.push_back(numbered("button_gogo_quroquro_medal_count_%d", n));
    for (int n = 1; n <= 5; ++n)
        rootNames.push_back(numbered("badge_craft_cheer_boost_%d", n));
    rootNames.push_back("button_all_play_1");
    // The order of these three calls decides where the buttons stand. The content parts take
    // places 0 and 1, the six medal counts places 2 to 7 and the play button place 8, which is x
    // -60, y -350. The root strings are not const because medals and content parts are added to
    // them below.
    const auto [contentList, contentInitial] = plainParts(contentParts());
    const auto [countList, countInitial] = plainParts(counts);
    auto [rootList, rootInitial] = plainParts(rootNames);
    // All six medals are instances of one animation that holds all six count buttons. A test that
    // wants the count of medal 2 therefore goes through the player of medal 2 and asks it for
    // count 2.
    for (int n = 1; n <= 6; ++n) {
        const std::string medal = numbered("button_gogo_quroquro_medal_%d", n);
        rootList += R"(, {"name": ")" + medal + R"(", "type": 3, "instance": "medal/m"})";
        rootInitial += ", \"" + medal + R"(": {"instance": )" + instance + "}";
    }
    std::string holderAnimations, rootAnimations;
    // The content parts of all layouts are declared in the one root part list, but each root
    // animation gives an initial state to its own content part only. The boss animation, for
    // example, knows "dlg_prepare_normal" as a part without placing it.
    for (const auto& [animation, content] : layouts) {
        rootList += R"(, {"name": ")" + content + R"(", "type": 3, "instance": "holder/)" + content + "\"}";
        holderAnimations += std::string(holderAnimations.empty() ? "" : ", ") + R"({"name": ")" + content
            + R"(", "frames": 1, "initial": {)" + contentInitial + "}}";
        // Frames count from 0, so the last label, "closed" at 14, sits on the last of the 15
        // frames.
        rootAnimations += std::string(rootAnimations.empty() ? "" : ", ") + R"({"name": ")" + animation
            + R"(", "fps": 30, "frames": 15, "labels": [["open", 0], ["opened", 6], ["close", 8], ["closed", 14]],
              "initial": {)"
            + rootInitial + ", \"" + content + R"(": {"instance": )" + instance + "}}}";
    }
    // A button's hit area is the 2 by 2 cell scaled by 40, so 80 units wide and high. With buttons
    // 120 apart across and 100 apart down, neighbouring areas do not touch. The opacity of 0 keeps
    // the areas out of the picture while they still take the finger.
    return std::string(
               R"({"cellMaps": [{"name": "m", "image": "m.png", "shape": {"width": 8, "height": 8, "color": [9, 9, 9, 255]},
        "cells": [{"name": "c", "w": 2, "h": 2}]},
        {"name": "ui_dummy_common", "image": "m.png", "cells": [{"name": "dummy_common", "x": 2, "w": 2, "h": 2}]})")
        + (gaugeArt
                ? R"(, {"name": "ui_common", "image": "m.png", "cells": [{"name": "ui_puzzle_skillguage", "w": 8, "h": 2},
            {"name": "ui_puzzle_skillguage_mask", "y": 2, "w": 8, "h": 2}]})"
                : "")
        + R"(],
      "packs": [{"name": "btn", "parts": [{"name": "root"}, {"name": "_hit_area", "parent": "root"}],
        "animations": [{"name": "b", "frames": 8, "labels": [["normal", 0], ["tap", 2], ["disable", 4], ["active", 6]],
        "initial": {"_hit_area": {"cell": "m/c", "scaleX": 40, "scaleY": 40, "opacity": 0}}}]},
      {"name": "medal", "parts": [)"
        + countList + R"(], "animations": [{"name": "m", "frames": 1, "initial": {)" + countInitial
        + R"(}}]}, {"name": "holder", "parts": [)" + contentList + R"(], "animations": [)" + holderAnimations
        + R"(]}, {"name": ")" + pack + R"(", "parts": [)" + rootList + R"(], "animations": [)" + rootAnimations
        + "]}]}";
}

// Receives the requests a dialog makes while a test touches its buttons. Play and result requests
// are dropped and their callbacks are not run, so no stage starts; a request for another dialog is
// noted by name.
class Requests final : public stagerole::StagePlayRequests {
public:
    void reqStagePlay(int32_t, const IntList&, const IntList&, const IntList&, bool, bool, const Callback&) override { }
    void reqStageResult(const Callback&, int32_t) override { }
    // Returning null means no second dialog is created, so the name in the list is the whole
    // effect of the touch. The number passed along is not recorded, and the tests cannot check it.
    BaseDialog* createFeatureDialog(const std::string& name, int32_t) override
    {
        features.push_back(name);
        return nullptr;
    }
    // Names in the order they were asked for. The list is not emptied between touches, so a test
    // that compares the whole list also proves that earlier touches asked for nothing.
    std::vector<std::string> features;
};

using stagetest::OnlineSession;

// Each test writes the player's and the stage's data into a fresh ClientState, creates a dialog
// from it and then reads parts, numbers and labels off the dialog's players. The data has to be in
// place before create, because the tests look at what the new dialog shows. Tests whose names
// start with Built replace the small project with the shipped one through useBuilt and are skipped
// when it has not been built.
class StageDialogPanelsTest : public uitest::WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        // A skip or fatal failure in the base SetUp only returns from that function, so it is
        // checked again here. Leaving at this point keeps state null, which TearDown relies on.
        if (IsSkipped() || HasFatalFailure())
            return;
        state = std::make_unique<ClientState>();
        // setInstance hands back the instance that was installed before, kept so that TearDown can
        // put it back for the tests that follow.
        previous = ClientState::setInstance(state.get());
        modes = std::make_unique<apitest::FakePlayModeServices>(*state);
        state->setServices(modes.get());
        state->setSessionHost(&session);
        stagerole::setStagePlayRequests(&requests);
        // addPanels returns the key the project was registered under. It must equal the name the
        // dialog looks for, or every later create would fail with a less clear message. Boss and
        // normal stages share this one project and differ in their root animation.
        ASSERT_EQ(
            addPanels("ui_menu_stage_01_normal",
                { { "anm_dlg_prepare", "dlg_prepare_normal" }, { "anm_dlg_prepare_boss", "dlg_stage_prepare_boss" } }),
            "ui_menu_stage_01_normal");
        // Characters 11 and 12 with skills of kind 1 and 11 (kind 11 is refused on boss stages);
        // character 13 has no master row, so no skill.
        addCharacter(11, 701, 1);
        addCharacter(12, 702, 11);
        // This mission row is all that sets the boss stage apart in the fixture. Neither it nor
        // the normal stage gets a StageMast row here; tests that need item sales or a difficulty
        // add one themselves.
        auto* boss = new StageMissionMast();
        boss->stageId = kBossStage;
        boss->stageMissionId = 1;
        boss->gimmickId = 99999;
        boss->phase = 1;
        state->getStageInfo()->stageMissionMastMap.add(boss);
        // Parent of the dialogs a test keeps. Dialogs made in a loop stay under it together until
        // teardown unless the test removes them.
        host = BaseWnd::create();
        root->addChild(host);
        // The dialogs stand in the middle of the screen, where a finger reaches their buttons.
        enterTouchScene();
        root->setPosition(kDesignW / 2, kDesignH / 2);
    }
    // The play requests are detached first, then the base takes its window down while this test's
    // state is still installed, and the former state comes back last. Restoring it earlier would
    // let anything that reads ClientState during the base teardown see another test's data.
    void TearDown() override
    {
        stagerole::setStagePlayRequests(nullptr);
        WindowTest::TearDown();
        // A null state means SetUp left early and nothing was installed. previous would still be
        // null then, and passing it on would wipe out the instance that is really in place.
        if (state != nullptr)
            ClientState::setInstance(previous);
    }

    // Only composes the path, whether or not the file is there. The tests ask the file system
    // about the result to decide whether to skip.
    static std::string builtProject(const std::string& key)
    {
        return (puzzletest::builtResourcesDir() / "ui" / (key + ".abp")).string();
    }
    // The shipped project in place of any registered one of its name.
    void useBuilt(const std::string& key)
    {
        // The small project from SetUp holds the same key as the shipped normal one, so it has to
        // go before the shipped file can take that key. Loops call this again for the same key,
        // which reloads the project.
        registry()->removeData(key);
        // A failed ASSERT leaves only this function, not the calling test. That is why callers
        // wrap the call in ASSERT_NO_FATAL_FAILURE.
        ASSERT_EQ(registry()->addData(builtProject(key)), key) << builtProject(key);
    }
    // Builds and registers a small project in one go. The returned key is compared with the pack
    // name by the callers, since this function itself reports nothing.
    std::string addPanels(const std::string& pack, const Layouts& layouts, bool gaugeArt = true)
    {
        return registry()->addData(project(pack, panelProject(pack, layouts, gaugeArt)));
    }
    // Adds a character and its skill as a linked pair: the character's activeSkillId is the id of
    // the skill row, and kind becomes that row's type. addCharacter(12, 702, 11) gives character
    // 12 the skill 702 of kind 11.
    void addCharacter(int32_t quroId, int32_t skillId, int32_t kind)
    {
        auto* quro = new QuroMast();
        quro->quroId = quroId;
        quro->activeSkillId = skillId;
        state->getQuroInfo()->quroMastMap.add(quro);
        auto* skill = new QuroSkillMast();
        skill->skillId = skillId;
        skill->type = kind;
        state->getQuroInfo()->quroSkillMastMap.add(skill);
    }
    // A fresh player record with the deck in slot order and the open slot count.
    void setDeck(int32_t openSlots, const std::vector<int32_t>& deck)
    {
        // Replacing the whole record also drops items, skill points, player id and stage records.
        // Call setDeck before setting any of those, or they are lost; loops use this on purpose to
        // start each case from an empty player.
        state->adoptPlayerData(std::make_unique<PlayerData>());
        PlayerData* data = state->getPlayerData();
        data->setMyQuroCount(openSlots);
        // Slots in the record count from 0 while the parts count from 1, so the first character of
        // the deck shows up in "ch_dummy_1". The deck may be longer than the open slot count; the
        // locked slot case depends on that.
        for (size_t i = 0; i < deck.size(); ++i)
            data->setPlayerQuro(deck[i], 1, 1, static_cast<int32_t>(i), false, 0, 0);
    }
    // The dialog, kept by the host window.
    template <class Dialog> Dialog* keep(Dialog* dialog)
    {
        EXPECT_NE(dialog, nullptr);
        if (dialog != nullptr)
            host->addChild(dialog);
        return dialog;
    }

    // Moves the player to frame 0 and leaves it paused there, so the answer does not depend on how
    // far an animation has run. A part whose state cannot be read counts as not shown, so a
    // misspelt name passes an expectation of false; pair such checks with one that expects true
    // for the same name somewhere.
    static bool shown(anim::Player* p, const std::string& part)
    {
        anim::PartStateInfo info;
        p->pauseAtFrame(0);
        return p->getPartState(info, part) && info.visible;
    }
    // The part draws its own image (not hidden for a node on it).
    static bool ownImage(anim::Player* p, const std::string& part)
    {
        anim::PartStateInfo info;
        p->pauseAtFrame(0);
        return p->getPartState(info, part) && info.cellIndex >= 0;
    }
    // Looks for a piece among the direct children of the part; one nested deeper would not be
    // found. A missing part gives false, not a failure.
    static bool carriesPiece(anim::Player* p, const std::string& part)
    {
        const anim::CustomSprite* holder = p->getPart(part);
        if (holder == nullptr)
            return false;
        for (engine::Node* child : holder->getChildren())
            if (dynamic_cast<Quro*>(child) != nullptr)
                return true;
        return false;
    }
    // Runs one of the checks above on slots 1 to 3 and returns the slots that pass. Comparing
    // whole sets catches a mark on the wrong slot as well as a missing one, and a failure prints
    // the slots it found.
    static std::set<int> slotsWhere(
        anim::Player* p, const char* format, bool (*test)(anim::Player*, const std::string&))
    {
        std::set<int> out;
        for (int k = 1; k <= 3; ++k)
            if (test(p, numbered(format, k)))
                out.insert(k);
        return out;
    }

    static constexpr int32_t kStage = 40;
    static constexpr int32_t kBossStage = 41;
    // Owns the state that ClientState hands out during the test. It is null until SetUp has got
    // past its early return.
    std::unique_ptr<ClientState> state;
    // The play mode services the state asks. Tests set its extendedStages and normalStars
    // directly; these live outside PlayerData, so setDeck does not reset them.
    std::unique_ptr<apitest::FakePlayModeServices> modes;
    OnlineSession session;
    ClientState* previous = nullptr;
    Requests requests;
    BaseWnd* host = nullptr;
};

// Each case creates its own dialog and checks all three slots for lock, piece, own image and the
// no-skill badge, so a change in one slot cannot hide behind another.
TEST_F(StageDialogPanelsTest, DeckSlotsShowTheDeckAndLeaveTheOtherSlotsAsAuthored)
{
    struct Case {
        const char* name;
        int32_t openSlots;
        std::vector<int32_t> deck;
        int32_t stageId;
        std::set<int> unlocked;
        std::set<int> pieces;
        std::set<int> noSkill;
    };
    // In the boss case slot 1 holds character 12, whose kind 11 is refused there, slot 2 holds 13
    // without a skill and slot 3 holds 11 with kind 1, hence badges on 1 and 2. In the second case
    // three characters meet two open slots, so the third gets no piece. An open count of 1000
    // gives the same three slots as 3.
    const Case cases[] = {
        { "a short deck", 3, { 11 }, kStage, { 1, 2, 3 }, { 1 }, {} },
        { "slots past the open count stay locked", 2, { 11, 12, 13 }, kStage, { 1, 2 }, { 1, 2 }, {} },
        { "a boss stage refuses kind 11; no skill at all is unusable", 3, { 12, 13, 11 }, kBossStage, { 1, 2, 3 },
            { 1, 2, 3 }, { 1, 2 } },
        { "no slot open", 0, { 11 }, kStage, {}, {}, {} },
        { "a count above the three slots", 1000, { 13 }, kStage, { 1, 2, 3 }, { 1 }, { 1 } },
    };
    for (const Case& c : cases) {
        setDeck(c.openSlots, c.deck);
        StageInfoDialog* dialog = keep(StageInfoDialog::create(c.stageId));
        ASSERT_NE(dialog, nullptr) << c.name;
        anim::Player* content = dialog->getContentPlayer();
        ASSERT_NE(content, nullptr) << c.name;
        // Collects the slots whose lock is not shown, which is why the set is compared with the
        // unlocked slots of the case.
        std::set<int> locked;
        for (int k = 1; k <= 3; ++k)
            if (!shown(content, numbered("ui_attendant_lock_%d", k)))
                locked.insert(k);
        EXPECT_EQ(locked, c.unlocked) << c.name;
        EXPECT_EQ(slotsWhere(content, "ch_dummy_%d", carriesPiece), c.pieces) << c.name;
        // A slot without a character keeps its dummy image; one with a piece hides it.
        for (int k = 1; k <= 3; ++k)
            EXPECT_EQ(ownImage(content, numbered("ch_dummy_%d", k)), c.pieces.count(k) == 0) << c.name << " " << k;
        EXPECT_EQ(slotsWhere(content, "ui_badge_noskill_%d", shown), c.noSkill) << c.name;
        // The shadow parts are visible in the project as built, so an empty set here proves that
        // the dialog hides all three, for empty and locked slots too.
        EXPECT_TRUE(slotsWhere(content, "ch_shadow_%d", shown).empty()) << c.name;
        EXPECT_FALSE(shown(content, "button_event_boost")) << c.name << ": no event, no boost button";
    }
}

// The boost rows are tied to an event id, so the same deck is read twice: once while the running
// event has rows and once for an event without any.
TEST_F(StageDialogPanelsTest, EventBoostRowsMarkTheirCharactersAndShowTheBoostButton)
{
    GameData* game = state->getGameData();
    game->setPlayMode(GameData::kEventMode);
    game->setEventId("ev1");
    const std::pair<int32_t, int32_t> rates[] = { { 11, 150 }, { 12, 200 } };
    for (const auto& [quroId, rate] : rates) {
        auto* row = new EventAreaBoostQuroMast();
        row->eventId = "ev1";
        row->quroId = quroId;
        row->boostRate = rate;
        state->getEventInfo()->eventAreaBoostQuroMastMap.add(row);
    }
    // The deck order differs from the order of the rows, so the badges must follow the character
    // and not the row. Slot 1 holds 12 with rate 200 and gets the double badge, slot 2 holds 13
    // without a row and gets none, slot 3 holds 11 with rate 150 and gets the 150 badge.
    setDeck(3, { 12, 13, 11 });
    StageInfoDialog* dialog = keep(StageInfoDialog::create(kStage));
    ASSERT_NE(dialog, nullptr);
    anim::Player* content = dialog->getContentPlayer();
    ASSERT_NE(content, nullptr);
    EXPECT_TRUE(dialog->hasEventBoostList());
    EXPECT_TRUE(shown(content, "button_event_boost"));
    {
        // The button asks for the running event's explanation.
        feature::FeatureRegistry features;
        std::vector<std::string> asked;
        // The factory notes the event id and returns null, so no dialog opens. It holds a
        // reference to the list, and both the list and the registry live only in this block.
        features.registerDialog("EventBoostDialog", [&asked](const engine::ValueMap& args) -> BaseDialog* {
            const auto it = args.find("eventId");
            asked.push_back(it != args.end() ? it->second.asString() : "");
            return nullptr;
        });
        feature::setFeatureHost(&features);
        anim::CustomSprite* button = content->getPart("button_event_boost");
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(button->getTapCallback());
        touchPart(button);
        // The host must be unset before the block ends, because the registry it points to is
        // destroyed there.
        feature::setFeatureHost(nullptr);
        EXPECT_EQ(asked, std::vector<std::string> { "ev1" });
    }
    EXPECT_EQ(slotsWhere(content, "badge_score_%d_double", shown), std::set<int>({ 1 }));
    EXPECT_EQ(slotsWhere(content, "badge_score_%d_150", shown), std::set<int>({ 3 }));
    EXPECT_TRUE(slotsWhere(content, "badge_score_%d_120", shown).empty());

    // Another event has no list: no badges, no button.
    game->setEventId("ev2");
    StageInfoDialog* other = keep(StageInfoDialog::create(kStage));
    ASSERT_NE(other, nullptr);
    EXPECT_FALSE(other->hasEventBoostList());
    EXPECT_FALSE(shown(other->getContentPlayer(), "button_event_boost"));
    EXPECT_TRUE(slotsWhere(other->getContentPlayer(), "badge_score_%d_double", shown).empty());
}

// The rate is the points divided by 100 and held between 0 and 1, so 45 points give 0.45, 250 give
// 1 and -5 give 0. The full-gauge effect starts at 100 exactly; 99 points fill 0.99 of the gauge
// without it.
TEST_F(StageDialogPanelsTest, SkillGaugeFollowsTheActiveSkillPoints)
{
    const std::pair<int32_t, float> cases[]
        = { { 0, 0.0f }, { 45, 0.45f }, { 99, 0.99f }, { 100, 1.0f }, { 250, 1.0f }, { -5, 0.0f } };
    for (const auto& [points, rate] : cases) {
        // An empty deck is enough, as the gauge depends on the points alone here. The points are
        // set after this call because it replaces the player record.
        setDeck(1, {});
        state->getPlayerData()->setActiveSkillPoint(points);
        StageInfoDialog* dialog = keep(StageInfoDialog::create(kStage));
        ASSERT_NE(dialog, nullptr);
        ASSERT_NE(dialog->getSkillGauge(), nullptr) << points;
        EXPECT_FLOAT_EQ(dialog->getSkillGauge()->getRate(), rate) << points;
        anim::Player* content = dialog->getContentPlayer();
        EXPECT_EQ(shown(content, "eff_skillbar_prepare"), points > 99) << points;
        EXPECT_FALSE(ownImage(content, "ui_puzzle_skillguage")) << "the gauge takes the part's place";
    }
}

// The medal needs all of these at once: the normal map, an end time still ahead, the stage among
// the targets and a clear count that has a medal part. Each failing case breaks just one of them.
TEST_F(StageDialogPanelsTest, GogoMedalShowsOnARunningTargetStageOfTheNormalMap)
{
    // With a clock that moves only by hand, an end time equal to now stays equal while the dialog
    // is being built, so the boundary case is exact. manual is declared first and so outlives the
    // scope that has it installed.
    engine::ManualClock manual;
    engine::ScopedClock scoped(&manual);
    // The clock counts microseconds, the end time of the medal event milliseconds.
    const int64_t now = manual.systemMicroseconds() / 1000;
    struct Case {
        const char* name;
        int32_t playMode;
        int64_t endTime;
        std::vector<int32_t> targets;
        int32_t medal;
        int shown; // the medal part shown, 0 for none
    };
    // An end time equal to now already counts as over; one second later still runs. The last case
    // asks for medal 7, while the project has parts 1 to 6 only, so nothing may be shown and
    // nothing may fail.
    const Case cases[] = {
        { "a running target", GameData::kNormalMode, now + 1000, { 5, kStage }, 3, 3 },
        { "the end has come", GameData::kNormalMode, now, { kStage }, 3, 0 },
        { "not a target", GameData::kNormalMode, now + 1000, { 5 }, 3, 0 },
        { "no medal yet", GameData::kNormalMode, now + 1000, { kStage }, 0, 0 },
        { "the event map", GameData::kEventMode, now + 1000, { kStage }, 3, 0 },
        { "a medal without art", GameData::kNormalMode, now + 1000, { kStage }, 7, 0 },
    };
    for (const Case& c : cases) {
        state->getGameData()->setPlayMode(c.playMode);
        GogoQuroInfo* gogo = state->getGogoQuroInfo();
        gogo->endTime = c.endTime;
        gogo->targetStageIds = c.targets;
        gogo->serialClearCount = c.medal;
        StageInfoDialog* dialog = keep(StageInfoDialog::create(kStage));
        ASSERT_NE(dialog, nullptr) << c.name;
        anim::Player* top = dialog->player;
        ASSERT_NE(top, nullptr);
        // Stays 0 when no medal is shown, takes the number of a single one and turns to -1 as soon
        // as a second one is found. Once it is -1 it cannot return to a valid number, so two
        // visible medals always fail the comparison.
        int visible = 0;
        for (int n = 1; n <= 6; ++n)
            if (shown(top, numbered("button_gogo_quroquro_medal_%d", n)))
                visible = visible == 0 ? n : -1;
        EXPECT_EQ(visible, c.shown) << c.name;
    }

    // The count part opens the reward dialog, only while the dialog is active.
    state->getGameData()->setPlayMode(GameData::kNormalMode);
    // Sets all fields again, since the last case of the loop left a clear count without art. A
    // count of 2 selects medal 2, whose own player then holds the count part touched below.
    GogoQuroInfo* gogo = state->getGogoQuroInfo();
    gogo->endTime = now + 1000;
    gogo->targetStageIds = { kStage };
    gogo->serialClearCount = 2;
    StageInfoDialog* dialog = keep(StageInfoDialog::create(kStage));
    ASSERT_NE(dialog, nullptr);
    anim::Player* medal = dialog->player->getPartPlayer("button_gogo_quroquro_medal_2");
    ASSERT_NE(medal, nullptr);
    anim::CustomSprite* count = medal->getPart("button_gogo_quroquro_medal_count_2");
    ASSERT_NE(count, nullptr);
    ASSERT_TRUE(count->getTapCallback());
    // Not opened yet: the dialog is inactive until its hold is released.
    ASSERT_FALSE(dialog->isActive());
    touchPart(count);
    EXPECT_TRUE(requests.features.empty());
    dialog->releaseActivationHold();
    ASSERT_TRUE(dialog->isActive());
    touchPart(count);
    // One entry after two touches: the touch before the hold was released asked for nothing and
    // was not kept for later either.
    EXPECT_EQ(requests.features, std::vector<std::string>({ "GogoQuroRewardDialog" }));
}

// The craft dialog reads its own project, so that one is registered beside the normal one. The
// cheer badges stand in the root animation and are read from the dialog's player.
TEST_F(StageDialogPanelsTest, CraftCheerBadgeShowsTheCheerLevelOnly)
{
    ASSERT_EQ(addPanels("ui_menu_stage_04_craft", { { "anm_dlg_prepare_craft", "dlg_prepare_craft" } }),
        "ui_menu_stage_04_craft");
    state->getGameData()->setPlayMode(GameData::kCraftMode);
    // 149 still gives level 2 and 150 gives level 3, 199 is still level 4, and 260 gives the top
    // badge 5. Comparing sets makes sure that lower levels do not stay visible below the one
    // reached.
    const std::pair<int32_t, int> cases[] = { { 0, 0 }, { 50, 1 }, { 149, 2 }, { 150, 3 }, { 199, 4 }, { 260, 5 } };
    for (const auto& [value, level] : cases) {
        state->getCraftInfo()->helpBoostValue = value;
        CraftStageInfoDialog* dialog = keep(CraftStageInfoDialog::create(kStage));
        ASSERT_NE(dialog, nullptr);
        std::set<int> badges;
        for (int n = 1; n <= 5; ++n)
            if (shown(dialog->player, numbered("badge_craft_cheer_boost_%d", n)))
                badges.insert(n);
        EXPECT_EQ(badges, level == 0 ? std::set<int>() : std::set<int>({ level })) << value;
    }
}

// The flag is worked out from the challenges still open: three minus the open ones are cleared, so
// with 2 and 3 open the flag is number 1. Panels are registered without gauge art, which the last
// part of the test uses.
TEST_F(StageDialogPanelsTest, DinnerStarFlagsCountTheClearedChallenges)
{
    ASSERT_EQ(addPanels("ui_menu_stage_05_dinner", { { "anm_dlg_prepare_dinner", "dlg_prepare_dinner" } }, false),
        "ui_menu_stage_05_dinner");
    state->getGameData()->setPlayMode(GameData::kDinnerMode);
    struct Case {
        const char* name;
        // Tells a stage never played from one with nothing left to clear. Both have an empty list
        // of open challenges, but the first shows the off flag and the second flag 3.
        bool record;
        std::vector<int32_t> open;
        const char* flag;
    };
    const Case cases[] = {
        { "never played", false, {}, "ui_flag_dinner_base_off" },
        { "every challenge open", true, { 1, 2, 3 }, "ui_flag_dinner_base_off" },
        { "one cleared", true, { 2, 3 }, "ui_flag_dinner_base_1" },
        { "two cleared", true, { 3 }, "ui_flag_dinner_base_2" },
        { "no open challenge left", true, {}, "ui_flag_dinner_base_3" },
    };
    const char* const flags[]
        = { "ui_flag_dinner_base_off", "ui_flag_dinner_base_1", "ui_flag_dinner_base_2", "ui_flag_dinner_base_3" };
    for (const Case& c : cases) {
        DinnerInfo* dinner = state->getDinnerInfo();
        // The dinner data belongs to the state and lives on from case to case, so both lists are
        // emptied first. Otherwise challenges added for one case would still count as open in the
        // next.
        dinner->clearStageRecords();
        dinner->clearStageChallengeIds();
        if (c.record)
            dinner->addStageRecord({ kStage, 0, 0, 0 });
        for (int32_t id : c.open)
            dinner->addStageChallengeId(kStage, id);
        StageInfoDialog* dialog = keep(StageInfoDialog::create(kStage));
        ASSERT_NE(dialog, nullptr) << c.name;
        anim::Player* content = dialog->getContentPlayer();
        ASSERT_NE(content, nullptr) << c.name;
        // Goes through all four flags, so exactly one may be visible; a flag left over beneath the
        // right one fails too.
        for (const char* flag : flags)
            EXPECT_EQ(shown(content, flag), std::string(flag) == c.flag) << c.name << " " << flag;
    }
    // The challenge button opens the stage's challenge board. This project has no gauge art: the
    // gauge's part keeps its own image, the full-gauge effect still shows.
    state->getPlayerData()->setActiveSkillPoint(100);
    StageInfoDialog* dialog = keep(StageInfoDialog::create(kStage));
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->getSkillGauge(), nullptr);
    EXPECT_TRUE(ownImage(dialog->getContentPlayer(), "ui_puzzle_skillguage"));
    EXPECT_TRUE(shown(dialog->getContentPlayer(), "eff_skillbar_prepare"));
    anim::CustomSprite* button = dialog->getContentPlayer()->getPart("button_challenge_challenge_1");
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(button->getTapCallback());
    // The activation hold has not been released here, and the request is still expected, unlike
    // the touch on the medal count in the gogo test.
    touchPart(button);
    EXPECT_EQ(requests.features, std::vector<std::string>({ "DinnerChallengeDialog" }));
}

// The shipped dialogs carry every panel part: opened on the built projects with a full deck, a
// full gauge and a gogo medal, each mode's layout shows the deck pieces, the gauge and its effect,
// and its own badges.
TEST_F(StageDialogPanelsTest, BuiltDialogsShowTheDeckTheFullGaugeAndTheirBadges)
{
    // The normal project serves as the sign that content has been built. If it is there, the craft
    // and dinner projects are expected too, and useBuilt fails the test when one cannot be loaded.
    if (!std::filesystem::exists(builtProject("ui_menu_stage_01_normal")))
        GTEST_SKIP() << "no built content";
    // Loading shipped projects takes real time. With the clock held still, a medal that ends in
    // one second cannot run out before the dialog is read.
    engine::ManualClock manual;
    engine::ScopedClock scoped(&manual);
    struct Case {
        const char* name;
        const char* project;
        int32_t playMode;
        int32_t stageId;
        // Parts to look up in the dialog's own player; contentShown below holds those of the
        // nested content player. A name put in the wrong list would be read as not shown.
        std::vector<std::string> rootShown;
        std::vector<std::string> contentShown;
    };
    // The expected parts follow from the values set in the loop: a clear count of 3 gives medal 3,
    // a cheer value of 150 gives badge 3, and a dinner stage without a record shows the off flag.
    const Case cases[] = {
        { "normal", "ui_menu_stage_01_normal", GameData::kNormalMode, kStage, { "button_gogo_quroquro_medal_3" }, {} },
        { "boss", "ui_menu_stage_01_normal", GameData::kNormalMode, kBossStage, { "button_gogo_quroquro_medal_3" },
            {} },
        { "craft", "ui_menu_stage_04_craft", GameData::kCraftMode, kStage, { "badge_craft_cheer_boost_3" }, {} },
        { "dinner", "ui_menu_stage_05_dinner", GameData::kDinnerMode, kStage, {},
            { "ui_flag_dinner_base_off", "button_challenge_challenge_1" } },
    };
    for (const Case& c : cases) {
        ASSERT_NO_FATAL_FAILURE(useBuilt(c.project));
        state->getGameData()->setPlayMode(c.playMode);
        GogoQuroInfo* gogo = state->getGogoQuroInfo();
        gogo->endTime = manual.systemMicroseconds() / 1000 + 1000;
        gogo->targetStageIds = { c.stageId };
        gogo->serialClearCount = 3;
        state->getCraftInfo()->helpBoostValue = 150;
        setDeck(3, { 11, 12, 13 });
        state->getPlayerData()->setActiveSkillPoint(100);

        // Craft stages have a dialog class of their own, the other modes here share
        // StageInfoDialog. The conditional turns the craft dialog into a pointer to the shared
        // type, so the checks below fit both.
        StageInfoDialog* dialog = c.playMode == GameData::kCraftMode ? keep(CraftStageInfoDialog::create(c.stageId))
                                                                     : keep(StageInfoDialog::create(c.stageId));
        ASSERT_NE(dialog, nullptr) << c.name;
        anim::Player* content = dialog->getContentPlayer();
        ASSERT_NE(content, nullptr) << c.name;
        EXPECT_EQ(slotsWhere(content, "ch_dummy_%d", carriesPiece), std::set<int>({ 1, 2, 3 })) << c.name;
        EXPECT_EQ(slotsWhere(content, "ch_dummy_%d", shown), std::set<int>({ 1, 2, 3 })) << c.name;
        EXPECT_TRUE(slotsWhere(content, "ui_attendant_lock_%d", shown).empty()) << c.name;
        ASSERT_NE(dialog->getSkillGauge(), nullptr) << c.name << ": the gauge art is in the project";
        EXPECT_FLOAT_EQ(dialog->getSkillGauge()->getRate(), 1.0f) << c.name;
        // The gauge hangs on the part it replaces. The part must therefore stay visible while its
        // own image is gone, which the next two checks tell apart: hiding the whole part would
        // hide the gauge with it.
        EXPECT_EQ(dialog->getSkillGauge()->getParent(), content->getPart("ui_puzzle_skillguage")) << c.name;
        EXPECT_TRUE(shown(content, "ui_puzzle_skillguage")) << c.name;
        EXPECT_FALSE(ownImage(content, "ui_puzzle_skillguage")) << c.name;
        EXPECT_TRUE(shown(content, "eff_skillbar_prepare")) << c.name;
        for (const std::string& part : c.contentShown)
            EXPECT_TRUE(shown(content, part)) << c.name << " " << part;
        for (const std::string& part : c.rootShown)
            EXPECT_TRUE(shown(dialog->player, part)) << c.name << " " << part;
        // The medal data is set for every case, but only normal mode shows the medal, so its count
        // button is looked up there only.
        if (c.playMode == GameData::kNormalMode) {
            anim::Player* medal = dialog->player->getPartPlayer("button_gogo_quroquro_medal_3");
            ASSERT_NE(medal, nullptr) << c.name;
            anim::CustomSprite* count = medal->getPart("button_gogo_quroquro_medal_count_3");
            ASSERT_NE(count, nullptr) << c.name;
            EXPECT_TRUE(count->getTapCallback()) << c.name;
        }
    }
}

// The shipped stage dialog shows one play button: the hard one for a hard stage (the layout
// hides neither; the dialog hides the other), and it takes touches.
TEST_F(StageDialogPanelsTest, BuiltDialogShowsOnePlayButtonTheHardOneForAHardStage)
{
    if (!std::filesystem::exists(builtProject("ui_menu_stage_01_normal")))
        GTEST_SKIP() << "no built content";
    engine::ManualClock manual;
    engine::ScopedClock scoped(&manual);
    ASSERT_NO_FATAL_FAILURE(useBuilt("ui_menu_stage_01_normal"));
    state->getGameData()->setPlayMode(GameData::kNormalMode);
    setDeck(1, { 11 });
    constexpr int32_t kHardStage = 42;
    // Only difficulty differs between the two rows: 0 for the plain stage and 1 for the hard one.
    // The boss stage gets no row at all and must fall back to the ordinary play button.
    for (const auto& [stageId, difficulty] : { std::pair { kStage, 0 }, std::pair { kHardStage, 1 } }) {
        auto* row = new StageMast();
        row->stageId = stageId;
        row->mapId = 1;
        row->difficulty = difficulty;
        state->getStageInfo()->stageMastMap.add(row);
    }
    struct Case {
        int32_t stageId;
        const char* shownButton;
        const char* hiddenButton;
    };
    const Case cases[] = {
        { kStage, "button_all_play_1", "button_stage_hardmode_play_1" },
        { kHardStage, "button_stage_hardmode_play_1", "button_all_play_1" },
        { kBossStage, "button_all_play_1", "button_stage_hardmode_play_1" },
    };
    for (const Case& c : cases) {
        StageInfoDialog* dialog = keep(StageInfoDialog::create(c.stageId));
        ASSERT_NE(dialog, nullptr) << c.stageId;
        EXPECT_TRUE(shown(dialog->player, c.shownButton)) << c.stageId;
        EXPECT_FALSE(shown(dialog->player, c.hiddenButton)) << c.stageId;
        anim::CustomSprite* button = dialog->player->getPart(c.shownButton);
        ASSERT_NE(button, nullptr) << c.stageId;
        EXPECT_TRUE(button->getTapCallback()) << c.stageId;
    }
}

// The number a part player draws (the dialog hangs one number cell on it), or none.
NumberSpriteCell* panelNumberOn(anim::Player* holder)
{
    // Accepting null lets callers pass a nested lookup straight in; a missing part then ends as a
    // null cell, which the callers assert on.
    if (holder == nullptr)
        return nullptr;
    for (engine::Node* child : holder->getChildren())
        if (auto* cell = dynamic_cast<NumberSpriteCell*>(child))
            return cell;
    return nullptr;
}

// Returns the text of the first label directly on the part. An empty optional means that the
// holder, the part or the label is missing, which stays distinct from a label that exists with an
// empty text.
std::optional<std::string> labelOn(anim::Player* holder, const std::string& part)
{
    const anim::CustomSprite* sprite = holder != nullptr ? holder->getPart(part) : nullptr;
    if (sprite != nullptr)
        for (engine::Node* child : sprite->getChildren())
            if (auto* label = dynamic_cast<engine::Label*>(child))
                return label->getString();
    return std::nullopt;
}

// The shipped campaign and second boss forms: the dialog reads the form its stage asks for, hides
// the other form of a shared animation, and fills the campaign layout (count, tier badge, remaining
// time, explanation button) and the companion boost badge with its countdown.
TEST_F(StageDialogPanelsTest, BuiltCampaignAndSecondBossFormsShowWhatTheDialogFillsIn)
{
    if (!std::filesystem::exists(builtProject("ui_menu_stage_01_normal")))
        GTEST_SKIP() << "no built content";
    engine::ManualClock manual;
    engine::ScopedClock scoped(&manual);
    const int64_t now = manual.systemMicroseconds() / 1000;
    ASSERT_NO_FATAL_FAILURE(useBuilt("ui_menu_stage_01_normal"));
    // Stage 15 is a boss stage below the campaign's stages.
    auto* boss = new StageMissionMast();
    boss->stageId = 15;
    boss->stageMissionId = 1;
    boss->gimmickId = 99999;
    boss->phase = 1;
    state->getStageInfo()->stageMissionMastMap.add(boss);
    // Says for each boss stage whether its second form is used. The loop overwrites the entry of
    // the stage it is about to open, so the same boss stage can be tested in both forms.
    modes->extendedStages = { { 15, true }, { kBossStage, true } };
    // Stage 25 asks for twelve plain pieces and one brought down.
    for (const auto& [id, gimmick, count] : { std::tuple { 1, 1, 12 }, std::tuple { 2, 11, 1 } }) {
        auto* row = new StageMissionMast();
        row->stageId = 25;
        row->stageMissionId = id;
        row->gimmickId = gimmick;
        row->count = count;
        state->getStageInfo()->stageMissionMastMap.add(row);
    }
    // 5 hours, 6 minutes and 7 seconds in milliseconds. The countdown cell holds the digits side
    // by side, so the same time reads 5 * 10000 + 6 * 100 + 7 = 50607.
    const int64_t hours = (5 * 3600 + 6 * 60 + 7) * 1000LL;

    struct Case {
        const char* name;
        int32_t stageId;
        bool extended;
        int32_t point;
        int64_t left; // campaign time left
        const char* content;
        const char* sibling; // the other form of the animation, hidden
        int count; // -1: no campaign layout
        int badge;
        int clock; // the countdown cell's value, -1 hidden
        int32_t flags = 0; // the player's record of the stage: flags and best score (0: no record)
        int32_t score = 0;
    };
    // Points give both the count and the tier badge: 3 points show 3 and badge 3, while 1200 are
    // shown as 999 with badge 5, the highest. With three days left the clock cell is hidden. The
    // same campaign runs in the stage 15 cases, but that stage gets no campaign layout, so count
    // and clock are -1 there.
    const Case cases[] = {
        { "campaign, a few hours left", 25, false, 3, hours, "dlg_prepare_clearcp_1", nullptr, 3, 3, 50607 },
        { "campaign, a long chain, days left", 25, false, 1200, 3 * 86'400'000LL, "dlg_prepare_clearcp_1", nullptr, 999,
            5, -1 },
        { "campaign on the second boss form", kBossStage, true, 1, hours, "dlg_prepare_clearcp_boss_2",
            "dlg_prepare_clearcp_boss", 1, 1, 50607 },
        { "campaign on the first boss form", kBossStage, false, 4, hours, "dlg_prepare_clearcp_boss",
            "dlg_prepare_clearcp_boss_2", 4, 4, 50607 },
        { "second boss form without a campaign", 15, true, 3, hours, "dlg_stage_prepare_boss_2",
            "dlg_stage_prepare_boss", -1, 0, -1 },
        { "a cleared second boss form shows its flags and best score", 15, true, 3, hours, "dlg_stage_prepare_boss_2",
            "dlg_stage_prepare_boss", -1, 0, -1, 2, 4321 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        modes->extendedStages[c.stageId] = c.extended;
        // Removes the campaign of the case before, which has the same id but other points and
        // another end.
        state->getEventInfo()->clearEventData();
        // The campaign began one second ago, so it is running at now, and ends after the time the
        // case gives.
        auto campaign = std::make_unique<EventData>("cp", 1, 21, now - 1000, now + c.left);
        campaign->setPoint(c.point);
        state->getEventInfo()->addEventData(std::move(campaign));
        setDeck(3, { 11, 12, 13 });
        // The fresh player record from setDeck does not reach this table. Without the erase, a
        // flag count from an earlier case could stay with a stage that now has no record.
        modes->normalStars.erase(c.stageId);
        // The flag count is written in two places, the player's record and the mode services, and
        // the two must agree. A case with 0 flags gets neither entry, which stands for a stage not
        // cleared yet.
        if (c.flags > 0) {
            state->getPlayerData()->addStage(c.stageId, c.score, c.flags, 0);
            modes->normalStars[c.stageId] = c.flags;
        }
        // 90 minutes from the fixed now, so the badge label has to read exactly "01:30:00".
        state->getQuroInfo()->setOtomoQuroDelCountDouble(now + 90 * 60 * 1000LL);
        StageInfoDialog* dialog = keep(StageInfoDialog::create(c.stageId));
        ASSERT_NE(dialog, nullptr);
        anim::Player* form = dialog->player;
        anim::Player* content = dialog->getContentPlayer();
        ASSERT_NE(content, nullptr) << "the built art has " << c.content;
        // Proves which form the dialog took: its content player is the very player of the expected
        // part, not just another one that looks alike.
        EXPECT_EQ(content, form->getPartPlayer(c.content));
        EXPECT_TRUE(shown(form, c.content));
        if (c.sibling != nullptr) {
            EXPECT_FALSE(shown(form, c.sibling)) << "one form at a time";
        }
        EXPECT_EQ(slotsWhere(content, "ch_dummy_%d", carriesPiece), std::set<int>({ 1, 2, 3 }));

        // The companion boost runs for 90 more minutes, shown on a stage above the highest cleared one.
        const bool companion = c.flags == 0;
        EXPECT_EQ(dialog->isCompanionBoostBadgeShown(), companion);
        EXPECT_EQ(shown(form, "badge_otomo_boost"), companion);
        if (companion) {
            EXPECT_EQ(labelOn(form->getPartPlayer("badge_otomo_boost"), "ui_systemfont_count"), "01:30:00");
        }
        // The flag progress and, without a campaign, the best score.
        EXPECT_EQ(shown(content, "ui_flag_base"), c.flags == 0);
        EXPECT_EQ(shown(content, "ui_flag_base_clear"), c.flags > 0);
        EXPECT_EQ(shown(content, "ui_flag_prepare_2"), c.flags == 2);
        if (c.flags > 0) {
            NumberSpriteCell* best = panelNumberOn(content->getPartPlayer("num_set_right_num_9digit_1"));
            ASSERT_NE(best, nullptr);
            EXPECT_EQ(best->getTargetValue(), c.score);
            EXPECT_TRUE(shown(content, "num_set_right_num_9digit_1"));
            // The part for an empty score must give way once a score is drawn, or both would stand
            // in the same field.
            EXPECT_FALSE(shown(content, "ui_txt_num_empty_2"));
        }

        if (c.stageId == 25) {
            // The two-mission row's cells carry the pieces; the plain one shows its count.
            for (int i = 1; i <= 2; ++i) {
                anim::Player* slot = content->getPartPlayer(numbered("mission_sub_null_2_%d", i));
                ASSERT_NE(slot, nullptr) << i;
                EXPECT_TRUE(carriesPiece(slot, "ch_dummy")) << i;
            }
            // The count sits two levels down: the content holds the mission slot, and the slot
            // holds the player its digits hang on.
            NumberSpriteCell* count
                = panelNumberOn(content->getPartPlayer("mission_sub_null_2_1")->getPartPlayer("num_mission_1"));
            ASSERT_NE(count, nullptr);
            EXPECT_EQ(count->getTargetValue(), 12);
        }
        // Without a campaign there must be no campaign event either, and the rest of the loop
        // reads only the campaign layout, so the case ends here.
        if (c.count < 0) {
            EXPECT_EQ(dialog->getClearCampaignEvent(), nullptr);
            continue;
        }
        EXPECT_TRUE(shown(content, "layout_clearcp_only")) << "no reward boost";
        EXPECT_FALSE(shown(content, "layout_clearcp"));
        anim::Player* layout = content->getPartPlayer("layout_clearcp_only");
        ASSERT_NE(layout, nullptr);
        // Checks all five tiers, so exactly one badge and the one matching bonus layout may be
        // visible.
        for (int n = 1; n <= 5; ++n) {
            EXPECT_EQ(shown(layout, numbered("ui_clear_bonus_badge_%d", n)), n == c.badge) << n;
            EXPECT_EQ(shown(layout, numbered("layout_clearcp_bonus_%d", n)), n == c.badge) << n;
        }
        NumberSpriteCell* count = panelNumberOn(layout->getPartPlayer("num_set_center_clearcp"));
        ASSERT_NE(count, nullptr);
        EXPECT_EQ(count->getTargetValue(), c.count);
        // The cell must exist even when it is hidden: with days left the test expects a cell that
        // is there but not visible, not a missing one.
        NumberSpriteCell* clock = panelNumberOn(layout->getPartPlayer("num_time_num_time_mission_1"));
        ASSERT_NE(clock, nullptr) << "the countdown has its digits";
        EXPECT_EQ(clock->isVisible(), c.clock >= 0);
        if (c.clock >= 0) {
            EXPECT_EQ(clock->getTargetValue(), c.clock);
        }
        // Checked for every time left, because the label has to be there whether or not the clock
        // is the one on show. Its text is not compared.
        EXPECT_TRUE(labelOn(layout->getPartPlayer("num_time_num_time_event_1"), "ui_systemfont_data").has_value())
            << "the days label is made";
        anim::CustomSprite* info = layout->getPart("button_common_info");
        ASSERT_NE(info, nullptr);
        EXPECT_TRUE(info->getTapCallback()) << "the explanation button";
    }
}

// The best score beside the flags is the record the flags come from: on the event map the event
// stage's, not the normal stage of the same id. Both records stand, with other scores.
TEST_F(StageDialogPanelsTest, BuiltDialogShowsTheBestScoreOfThePlayModesRecord)
{
    if (!std::filesystem::exists(builtProject("ui_menu_stage_01_normal")))
        GTEST_SKIP() << "no built content";
    struct Case {
        const char* name;
        int32_t playMode;
        int32_t best; // the score drawn beside "Best score"
    };
    for (const Case& c : { Case { "the normal map", GameData::kNormalMode, 4321 },
             Case { "the event map", GameData::kEventMode, 36860 } }) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(useBuilt("ui_menu_stage_01_normal"));
        // Starts the loop from a new player record. The normal stage's record is therefore added
        // again below in both passes.
        setDeck(3, { 11, 12, 13 });
        state->getPlayerData()->addStage(kStage, 4321, 2, 0);
        modes->normalStars[kStage] = 2;
        state->getEventStageInfo()->setPlayerStage(kStage, 36860, 3, 0);
        state->getGameData()->setPlayMode(c.playMode);
        StageInfoDialog* dialog = keep(StageInfoDialog::create(kStage));
        ASSERT_NE(dialog, nullptr);
        anim::Player* content = dialog->getContentPlayer();
        ASSERT_NE(content, nullptr);
        EXPECT_TRUE(shown(content, "num_set_right_num_9digit_1"));
        NumberSpriteCell* best = panelNumberOn(content->getPartPlayer("num_set_right_num_9digit_1"));
        ASSERT_NE(best, nullptr);
        EXPECT_EQ(best->getTargetValue(), c.best);
    }
}

// The shipped normal dialog with an item row (two items to buy, one covered, one owned twice),
// clear tickets held and a ranking of the world record, a friend and the player.
std::optional<engine::Rect> drawnRect(const engine::Node* node);
// Declared ahead because the next test uses both helpers while their bodies stand further down.
std::string describe(const engine::Rect& r);

// One dialog is filled with everything at once and read in sections: prices and owned items, the
// ticket button, then the ranking list. The data for all sections is set before create.
TEST_F(StageDialogPanelsTest, BuiltDialogShowsItemsTicketsAndTheRanking)
{
    if (!std::filesystem::exists(builtProject("ui_menu_stage_01_normal")))
        GTEST_SKIP() << "no built content";
    ASSERT_NO_FATAL_FAILURE(useBuilt("ui_menu_stage_01_normal"));
    auto* row = new StageMast();
    row->stageId = kStage;
    row->stageNumber = kStage;
    // Puts items 1, 2 and 4 on sale. The drum set is left out, so item 3 is the one that must come
    // up covered and without a callback.
    row->itemScoreup = row->itemRainbow = row->itemMovesup = 1;
    state->getStageInfo()->stageMastMap.add(row);
    // Items 301 to 304 fill the places 1 to 4. The outer two cost 30 and are shown with the coin
    // parts, the inner two cost 5 and use the ruby parts.
    for (int32_t id = 301; id <= 304; ++id) {
        auto* item = new CommodityMast();
        item->commodityId = id;
        item->type = 3;
        item->priceType = id == 301 || id == 304 ? 10 : 0;
        item->price = id == 301 || id == 304 ? 30 : 5;
        state->getCommodityInfo()->commodityMastMap.add(item);
    }
    setDeck(3, { 11, 12, 13 });
    PlayerData* data = state->getPlayerData();
    data->setPlayerId("me");
    // Two of item 304 are owned, so place 4 shows a count in place of a price. The three of item
    // 2101 are the number expected later on the clear ticket button.
    data->setItemCount(304, 2);
    data->setItemCount(2101, 3);
    data->addStage(20, 100, 1, 0);
    ConfigInfo::getInstance()->set("CLEAR_TICKET", "ON");
    auto pal = std::make_unique<FriendData>();
    pal->setPlayerId("pal");
    pal->setUserName("Pal");
    state->getFriendInfo()->friends()["pal"] = std::move(pal);
    // The friend list carries the player too, under the nickname the player entered.
    auto self = std::make_unique<FriendData>();
    self->setPlayerId("me");
    self->setUserName("Tester");
    state->getFriendInfo()->friends()["me"] = std::move(self);
    StageInfo* stage = state->getStageInfo();
    // The ranking rows carry id, rank and score but no name. The record holder is not among them
    // and comes from its own object below, with its own name.
    stage->addScoreRank("pal", 1, 900);
    stage->addScoreRank("me", 2, 700);
    stage->worldRecordPlayer = std::make_unique<WorldRecordPlayerData>();
    stage->worldRecordPlayer->setPlayerId("w");
    stage->worldRecordPlayer->setUserName("World");
    stage->worldRecordPlayer->setScore(5000);

    StageInfoDialog* dialog = keep(StageInfoDialog::create(kStage));
    // ConfigInfo is one shared object for the whole test program. The setting is needed only while
    // the dialog is created, and it is cleared before the first ASSERT so that a failure cannot
    // leave it on for later tests.
    ConfigInfo::getInstance()->clear();
    ASSERT_NE(dialog, nullptr);
    anim::Player* content = dialog->getContentPlayer();
    ASSERT_NE(content, nullptr);

    // Items 1 and 2 show their prices by digit count, item 3 is covered, item 4 shows it is owned twice.
    struct Price {
        const char* part;
        const char* digits;
        int value;
    };
    // The name of the digit part depends on the length of the price: 30 is drawn in the two-digit
    // part and 5 in the one-digit part.
    for (const Price& p : { Price { "coin_num_set_1", "num_set_right_num_2digit_1", 30 },
             Price { "ruby_num_set_2", "num_set_right_num_1digit_1", 5 } }) {
        EXPECT_TRUE(shown(content, p.part)) << p.part;
        anim::Player* price = content->getPartPlayer(p.part);
        ASSERT_NE(price, nullptr) << p.part;
        NumberSpriteCell* number = panelNumberOn(price->getPartPlayer(p.digits));
        ASSERT_NE(number, nullptr) << p.part;
        EXPECT_EQ(number->getTargetValue(), p.value) << p.part;
    }
    for (int n : { 1, 2, 4 }) {
        anim::CustomSprite* face = content->getPart(numbered("button_item_item_a-%d_1", n));
        ASSERT_NE(face, nullptr) << n;
        EXPECT_TRUE(face->getTapCallback()) << n;
    }
    anim::CustomSprite* covered = content->getPart("button_item_item_a-3_1");
    ASSERT_NE(covered, nullptr);
    // No callback means a touch on the covered item does nothing at all; the cover alone would
    // only change its look.
    EXPECT_FALSE(covered->getTapCallback());
    EXPECT_FALSE(covered->getChildren().empty()) << "the cover hangs on the face";
    EXPECT_FALSE(shown(content, "coin_num_set_4"));
    EXPECT_TRUE(shown(content, "badge_item_2_badge_item_4"));
    anim::Player* owned = content->getPartPlayer("badge_item_2_badge_item_4");
    ASSERT_NE(owned, nullptr);
    NumberSpriteCell* ownedCount = panelNumberOn(owned->getPartPlayer("num_badge_item"));
    ASSERT_NE(ownedCount, nullptr);
    EXPECT_EQ(ownedCount->getTargetValue(), 2);

    // The clear ticket is offered with its held count; no skip ticket.
    anim::Player* dialogRoot = dialog->player;
    EXPECT_TRUE(dialog->isClearTicketOffered());
    EXPECT_TRUE(shown(dialogRoot, "button_clear-ticket"));
    EXPECT_FALSE(shown(dialogRoot, "button_skip-ticket"));
    anim::Player* ticket = dialogRoot->getPartPlayer("button_clear-ticket");
    ASSERT_NE(ticket, nullptr);
    EXPECT_TRUE(shown(ticket, "badge_item_2_badge_item_1"));
    anim::Player* ticketBadge = ticket->getPartPlayer("badge_item_2_badge_item_1");
    ASSERT_NE(ticketBadge, nullptr);
    NumberSpriteCell* held = panelNumberOn(ticketBadge->getPartPlayer("num_badge_item"));
    ASSERT_NE(held, nullptr);
    EXPECT_EQ(held->getTargetValue(), 3);

    // The ranking list hangs in "scroll_ranking" and shows the record holder, the friend and the player.
    ASSERT_NE(dialog->tableView, nullptr);
    anim::Player* scroll = dialogRoot->getPartPlayer("scroll_ranking");
    ASSERT_NE(scroll, nullptr);
    EXPECT_EQ(dialog->tableView->getParent(), scroll->getPart("anc_list_item"));
    {
        // The list lies under the dialog: a tap on the play button is not the list's.
        anim::CustomSprite* play = dialogRoot->getPart("button_all_play_1");
        ASSERT_TRUE(play != nullptr && play->getChildPlayer() != nullptr);
        engine::Node* hit = play->getChildPlayer()->getPart("_hit_area");
        ASSERT_NE(hit, nullptr);
        // The middle of the play button's hit area, taken in the area's own coordinates and
        // converted to the screen's, since the list rectangle is compared in the same space.
        const engine::Vec2 at
            = hit->convertToWorldSpace(engine::Vec2(hit->getContentSize().width / 2, hit->getContentSize().height / 2));
        const engine::Rect list = dialog->tableView->getViewRect();
        EXPECT_FALSE(list.containsPoint(at))
            << "list " << list.origin.x << "," << list.origin.y << " " << list.size.width << "x" << list.size.height
            << "; play " << at.x << "," << at.y;
    }
    // The event dispatcher is switched on for this one event and off again right after it. The
    // dialog answers the friend update by filling the ranking rows, which are counted next.
    director->getEventDispatcher()->setEnabled(true);
    director->getEventDispatcher()->dispatchCustomEvent(eventname::UpdateFriend);
    director->getEventDispatcher()->setEnabled(false);
    // Record holder, friend and player, in this order: 5000, 900 and 700 points. The cell indexes
    // below rely on it.
    ASSERT_EQ(UiStageBaseDialog::rankingRows().size(), 3u);
    anim::Player* king = dialog->getCellPlayer(0);
    anim::Player* friendRow = dialog->getCellPlayer(1);
    anim::Player* own = dialog->getCellPlayer(2);
    ASSERT_NE(king, nullptr);
    ASSERT_NE(friendRow, nullptr);
    ASSERT_NE(own, nullptr);
    // The score of the record holder comes from the separate record object, so this checks that it
    // really became the first row.
    NumberSpriteCell* score = panelNumberOn(king->getPartPlayer("num_set_right_num_ranking_scor_1"));
    ASSERT_NE(score, nullptr);
    EXPECT_EQ(score->getTargetValue(), 5000);
    EXPECT_TRUE(shown(friendRow, "ui_badge_rank_1"));
    EXPECT_FALSE(shown(friendRow, "ui_badge_rank_none"));
    EXPECT_TRUE(shown(friendRow, "button_all_clover_send_1"));
    EXPECT_FALSE(shown(own, "button_all_clover_send_1")) << "no clover to oneself";
    EXPECT_TRUE(shown(own, "ui_badge_rank_2"));

    // Every row's name is the friend list's: the player's own row reads the nickname, with no note.
    const auto nameOn = [](anim::Player* cell) {
        anim::CustomSprite* line = cell->getPart("systemfont");
        auto* label = line != nullptr ? dynamic_cast<engine::Label*>(line->getChildByName("label")) : nullptr;
        return label != nullptr ? label->getString() : std::string();
    };
    EXPECT_EQ(nameOn(friendRow), "Pal");
    EXPECT_EQ(nameOn(own), "Tester");
    // The row of the signed-in player must carry the name only. A child of this name would mean
    // the row was built as if nobody were signed in.
    EXPECT_EQ(own->getPart("systemfont")->getChildByName("signedOutNote"), nullptr);
    // The rows are 196 x 140, and what a row draws stands inside it.
    const engine::Size cell = dialog->tableView->getDataSource()->cellSizeForTable(dialog->tableView);
    EXPECT_EQ(cell.width, 196.0f);
    EXPECT_EQ(cell.height, 140.0f);
    // Compares what is really drawn with the row's box, left and right only. Half a unit is
    // allowed on both sides for rounding, hence 196.5 for a width of 196.
    for (anim::Player* rowPlayer : { king, friendRow, own }) {
        const engine::Vec2 origin = rowPlayer->getParent()->convertToWorldSpace(engine::Vec2::ZERO);
        const std::optional<engine::Rect> drawn = drawnRect(rowPlayer);
        ASSERT_TRUE(drawn.has_value());
        EXPECT_GE(drawn->getMinX(), origin.x - 0.5f) << describe(*drawn);
        EXPECT_LE(drawn->getMaxX(), origin.x + 196.5f) << describe(*drawn);
    }
}

// Where a node draws on screen: the world rectangle of each visible sprite with a size in it (the
// node and what hangs below it), merged. Empty when nothing of it is drawn.
void addDrawn(const engine::Node* node, engine::Rect& out, bool& any)
{
    if (node == nullptr || !node->isVisible())
        return;
    const engine::Size size = node->getContentSize();
    if (dynamic_cast<const engine::Sprite*>(node) != nullptr && size.width > 0 && size.height > 0) {
        // Two opposite corners are converted, and either may end up on the left or at the bottom
        // when a node is mirrored. With a.x 50 and b.x 30 the rectangle starts at 30 and is 20
        // wide, so min and fabs keep the size positive.
        const engine::Vec2 a = node->convertToWorldSpace(engine::Vec2(0, 0));
        const engine::Vec2 b = node->convertToWorldSpace(engine::Vec2(size.width, size.height));
        const engine::Rect r(std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y));
        // The first rectangle is copied, not merged. out begins as an empty rectangle at the
        // origin, and a merge with it would stretch the result down to 0, 0.
        if (any)
            out.merge(r);
        else
            out = r;
        any = true;
    }
    for (engine::Node* child : node->getChildren())
        addDrawn(child, out, any);
}

// The const_cast is needed because pausing changes the player, so measuring moves it to frame 0.
// That happens for the given node alone; players nested below it are measured at the frame they
// stand on, and callers pause those themselves where it matters.
std::optional<engine::Rect> drawnRect(const engine::Node* node)
{
    // A part player draws its parts as they stand at its frame.
    if (auto* player = dynamic_cast<anim::Player*>(const_cast<engine::Node*>(node)))
        player->pauseAtFrame(0);
    engine::Rect out;
    bool any = false;
    addDrawn(node, out, any);
    return any ? std::optional<engine::Rect>(out) : std::nullopt;
}

// Writes the horizontal range, then the vertical one, as "left..right x bottom..top", for failure
// messages.
std::string describe(const engine::Rect& r)
{
    return std::to_string(r.getMinX()) + ".." + std::to_string(r.getMaxX()) + " x " + std::to_string(r.getMinY())
        + ".." + std::to_string(r.getMaxY());
}


// What the shipped dialog draws reads on its own: a mission's count stands under its cell, not over
// the piece; an owned item's count stands clear of the item's face and its word; a price's digits
// are drawn at a size one reads, right of their coin. Read from where the sprites are drawn.
TEST_F(StageDialogPanelsTest, BuiltDialogDrawsCountsAndPricesClearOfWhatTheyNameAtAReadableSize)
{
    if (!std::filesystem::exists(builtProject("ui_menu_stage_01_normal")))
        GTEST_SKIP() << "no built content";
    ASSERT_NO_FATAL_FAILURE(useBuilt("ui_menu_stage_01_normal"));
    // The digits of a counter one reads in the half-size window: at least 9 of its pixels tall.
    constexpr float kReadable = 18;
    auto* row = new StageMast();
    row->stageId = kStage;
    row->stageNumber = kStage;
    row->itemScoreup = row->itemRainbow = row->itemDrumset = row->itemMovesup = 1;
    state->getStageInfo()->stageMastMap.add(row);
    // Two missions on the same kind of piece with two-digit counts, so both slots of the
    // two-mission row have to find room for a wide number.
    for (const auto& [id, gimmick, count] : { std::tuple { 1, 1, 25 }, std::tuple { 2, 1, 15 } }) {
        auto* mission = new StageMissionMast();
        mission->stageId = kStage;
        mission->stageMissionId = id;
        mission->gimmickId = gimmick;
        mission->count = count;
        state->getStageInfo()->stageMissionMastMap.add(mission);
    }
    // The prices cover both widths: 800 for the items paid with coins and 1000 for those paid with
    // rubies. Item 301 will not show its price, as three of it are owned.
    for (int32_t id = 301; id <= 304; ++id) {
        auto* item = new CommodityMast();
        item->commodityId = id;
        item->type = 3;
        item->priceType = id == 301 || id == 304 ? 10 : 0;
        item->price = id == 301 || id == 304 ? 800 : 1000;
        state->getCommodityInfo()->commodityMastMap.add(item);
    }
    setDeck(1, { 11 });
    state->getPlayerData()->setItemCount(301, 3);

    StageInfoDialog* dialog = keep(StageInfoDialog::create(kStage));
    ASSERT_NE(dialog, nullptr);
    anim::Player* content = dialog->getContentPlayer();
    ASSERT_NE(content, nullptr);
    // drawnRect pauses just the player it is given, so the content and the slots are put on frame
    // 0 here before single parts of them are measured.
    content->pauseAtFrame(0);

    for (int i = 1; i <= 2; ++i) {
        SCOPED_TRACE(numbered("mission %d", i));
        anim::Player* slot = content->getPartPlayer(numbered("mission_sub_null_2_%d", i));
        ASSERT_NE(slot, nullptr);
        slot->pauseAtFrame(0);
        ASSERT_TRUE(carriesPiece(slot, "ch_dummy"));
        const std::optional<engine::Rect> cell = drawnRect(slot->getPart("base"));
        ASSERT_NE(panelNumberOn(slot->getPartPlayer("num_mission_1")), nullptr);
        const std::optional<engine::Rect> count = drawnRect(slot->getPartPlayer("num_mission_1"));
        ASSERT_TRUE(cell.has_value()) << "the cell frame is drawn";
        ASSERT_TRUE(count.has_value()) << "the count is drawn";
        // Y grows upwards, so the count is under the cell when its top edge is no higher than the
        // cell's bottom edge. One unit of overlap is allowed.
        EXPECT_LE(count->getMaxY(), cell->getMinY() + 1) << "count " << describe(*count) << ", cell " << describe(*cell);
        EXPECT_GE(count->size.height, kReadable) << describe(*count);
    }

    // Score Up is owned three times: its count badge stands off the face.
    anim::Player* badge = content->getPartPlayer("badge_item_2_badge_item_1");
    ASSERT_NE(badge, nullptr);
    ASSERT_NE(panelNumberOn(badge->getPartPlayer("num_badge_item")), nullptr);
    const std::optional<engine::Rect> held = drawnRect(badge->getPartPlayer("num_badge_item"));
    anim::CustomSprite* face = content->getPart("button_item_item_a-1_1");
    ASSERT_TRUE(face != nullptr && face->getChildPlayer() != nullptr);
    face->getChildPlayer()->pauseAtFrame(0);
    // Measures the face's "normal" part alone, so that other parts of the button do not widen the
    // rectangle.
    const std::optional<engine::Rect> faceRect = drawnRect(face->getChildPlayer()->getPart("normal"));
    ASSERT_TRUE(held && faceRect);
    EXPECT_FALSE(held->intersectsRect(*faceRect)) << "count " << describe(*held) << ", face " << describe(*faceRect);
    // The badge count may be a little smaller than the other digits: 0.8 of 18, so at least 14.4
    // units tall.
    EXPECT_GE(held->size.height, kReadable * 0.8f) << describe(*held);

    // The other three show their prices, four digits too, right of the coin or ruby.
    for (const char* part : { "ruby_num_set_2", "ruby_num_set_3", "coin_num_set_4" }) {
        SCOPED_TRACE(part);
        anim::Player* price = content->getPartPlayer(part);
        ASSERT_NE(price, nullptr);
        price->pauseAtFrame(0);
        // In this test rubies go with the 1000 price and coins with 800, so the prefix of the part
        // name tells which digit part to look in.
        const bool fourDigits = std::string(part).find("ruby") == 0;
        anim::Player* number
            = price->getPartPlayer(fourDigits ? "num_set_right_num_4digit_1" : "num_set_right_num_3digit_1");
        ASSERT_NE(panelNumberOn(number), nullptr);
        // Written as the header writes the coins and rubies paid with.
        EXPECT_EQ(walk::drawnDigits(panelNumberOn(number)), fourDigits ? "1,000" : "800");
        const std::optional<engine::Rect> digits = drawnRect(number);
        const std::optional<engine::Rect> icon = drawnRect(price->getPart("icon"));
        ASSERT_TRUE(digits && icon);
        EXPECT_GE(digits->size.height, kReadable) << describe(*digits);
        // The icon's right edge may reach at most one unit past the left edge of the digits.
        EXPECT_LE(icon->getMaxX(), digits->getMinX() + 1) << "icon " << describe(*icon) << ", digits " << describe(*digits);
    }
}

// A chosen item is seen on the shipped dialog: its face wears the gold frame and one pip per unit
// chosen. Score Up (301) offers a second unit, the rainbow item (302) none; a touch after the last
// unit puts the item back, with its price.
TEST_F(StageDialogPanelsTest, BuiltItemFacesShowWhatIsChosenAndATouchPutsItBack)
{
    if (!std::filesystem::exists(builtProject("ui_menu_stage_01_normal")))
        GTEST_SKIP() << "no built content";
    ASSERT_NO_FATAL_FAILURE(useBuilt("ui_menu_stage_01_normal"));
    auto* row = new StageMast();
    row->stageId = kStage;
    row->stageNumber = kStage;
    // The small board, no stage rows: room for the rainbow's piece.
    row->boardId = 1;
    row->itemScoreup = row->itemRainbow = 1;
    state->getStageInfo()->stageMastMap.add(row);
    for (int32_t id = 301; id <= 304; ++id) {
        auto* item = new CommodityMast();
        item->commodityId = id;
        item->type = 3;
        item->priceType = id == 301 || id == 304 ? 10 : 0;
        item->price = id == 301 || id == 304 ? 30 : 5;
        state->getCommodityInfo()->commodityMastMap.add(item);
    }
    setDeck(3, { 11 });
    StageInfoDialog* dialog = keep(StageInfoDialog::create(kStage));
    ASSERT_NE(dialog, nullptr);
    dialog->releaseActivationHold();
    ASSERT_TRUE(dialog->isActive());
    anim::Player* content = dialog->getContentPlayer();
    ASSERT_NE(content, nullptr);
    PlayerData* data = state->getPlayerData();
    // The face a player sees of the item (the second face stands over the first).
    const auto visibleFace = [content](int item) -> anim::CustomSprite* {
        for (int face : { 2, 1 }) {
            const std::string name = "button_item_item_a-" + std::to_string(item) + "_" + std::to_string(face);
            anim::PartStateInfo info;
            if (content->getPart(name) != nullptr && content->getPartState(info, name) && info.visible)
                return content->getPart(name);
        }
        return nullptr;
    };
    // Reads a part inside the face's own player. A missing face or player gives false, so the
    // checks for the frame and pips fail in the ordinary way instead of crashing.
    const auto looks = [](anim::CustomSprite* face, const char* part) {
        anim::PartStateInfo info;
        anim::Player* look = face != nullptr ? face->getChildPlayer() : nullptr;
        return look != nullptr && look->getPartState(info, part) && info.visible;
    };
    // What to touch, and what must hold afterwards: units selected, gold frame, number of pips and
    // the coins and rubies set aside. The amounts are totals after the touch, not the change it
    // made.
    struct Step {
        int item;
        int selected;
        bool frame;
        int pips;
        int pendingCoin;
        int pendingRuby;
    };
    // Item 1 costs 30 coins: one unit sets 30 aside, a second makes it 60 and the third touch goes
    // back to 0. Item 2 costs 5 rubies and stops at one unit, so its second touch already puts it
    // back. Each item returns to 0 before the next one begins.
    const Step steps[] = {
        { 1, 1, true, 1, 30, 0 },
        { 1, 2, true, 2, 60, 0 },
        { 1, 0, false, 0, 0, 0 },
        { 2, 1, true, 1, 0, 5 },
        { 2, 0, false, 0, 0, 0 },
    };
    int touches = 0;
    for (const Step& step : steps) {
        SCOPED_TRACE(testing::Message() << "touch " << ++touches << " on item " << step.item);
        anim::CustomSprite* face = visibleFace(step.item);
        ASSERT_NE(face, nullptr);
        // The face is looked up before the touch and again after it, because choosing a unit can
        // bring the other face to the front.
        touchPart(face);
        // The frames after the touch draw the faces as the selection left them.
        runFor(0.1f);
        EXPECT_EQ(dialog->getItemSelection().selected[step.item - 1], step.selected);
        anim::CustomSprite* now = visibleFace(step.item);
        ASSERT_NE(now, nullptr);
        EXPECT_EQ(looks(now, "ui_item_chosen"), step.frame);
        EXPECT_EQ(looks(now, "ui_item_unit_1"), step.pips >= 1);
        EXPECT_EQ(looks(now, "ui_item_unit_2"), step.pips >= 2);
        EXPECT_EQ(data->getPendingItemCoin(), step.pendingCoin);
        EXPECT_EQ(data->getPendingItemRuby(), step.pendingRuby);
    }
}

// The caption under the item prices of the shipped dialog says what the item just chosen does, in
// the player's language (the language's folder first on the search path, as the game sets it): a
// line is drawn in its place for the prompt, for each item and for each count of units, and each
// language draws its own.
TEST_F(StageDialogPanelsTest, BuiltCaptionSaysWhatTheChosenItemDoesInEachLanguage)
{
    if (!std::filesystem::exists(builtProject("ui_menu_stage_01_normal")))
        GTEST_SKIP() << "no built content";
    const std::filesystem::path resources = puzzletest::builtResourcesDir();
    auto* row = new StageMast();
    row->stageId = kStage;
    row->stageNumber = kStage;
    row->itemScoreup = row->itemRainbow = row->itemDrumset = row->itemMovesup = 1;
    state->getStageInfo()->stageMastMap.add(row);
    for (int32_t id = 301; id <= 304; ++id) {
        auto* item = new CommodityMast();
        item->commodityId = id;
        item->type = 3;
        item->priceType = id == 301 || id == 304 ? 10 : 0;
        item->price = 30;
        state->getCommodityInfo()->commodityMastMap.add(item);
    }
    engine::FileUtils* files = engine::FileUtils::getInstance();
    // Puts the search paths back when the test function ends, also when an ASSERT returns early.
    // The paths are shared by the whole program, and later tests would otherwise load localized
    // files.
    struct RestorePaths {
        engine::FileUtils* files;
        std::vector<std::string> paths;
        ~RestorePaths() { files->setSearchPaths(paths); }
    } restore { files, files->getSearchPaths() };

    // The caption's place as drawn, and its pixels there: the letters' dark ink on the light body.
    struct Caption {
        std::vector<testsupport::Rgba> pixels;
        int ink = 0;
    };
    // Clears the screen, draws the whole scene and copies the pixels inside the given place. A
    // pixel counts as ink when it is nearly opaque and dark, with red, green and blue adding up to
    // less than 300, so the light body does not count.
    const auto read = [this](const engine::Rect& place) {
        glClearColor(0, 0, 0, 0);
        glClear(GL_COLOR_BUFFER_BIT);
        drawNode(scene);
        const testsupport::Frame frame = readFrame();
        Caption out;
        for (int y = static_cast<int>(place.getMinY()); y < static_cast<int>(place.getMaxY()); ++y)
            for (int x = static_cast<int>(place.getMinX()); x < static_cast<int>(place.getMaxX()); ++x) {
                const testsupport::Rgba px = frame.at(x, y);
                out.pixels.push_back(px);
                out.ink += px.a > 200 && px.r + px.g + px.b < 300 ? 1 : 0;
            }
        return out;
    };
    // Counts the pixels whose red and green together differ by more than 120, so 200, 180 against
    // 120, 130 counts with 80 + 50 = 130. Pixels are paired in reading order up to the end of the
    // shorter picture; slight differences in shade stay below the limit.
    const auto differing = [](const Caption& a, const Caption& b) {
        int count = 0;
        for (std::size_t i = 0; i < std::min(a.pixels.size(), b.pixels.size()); ++i)
            count += std::abs(a.pixels[i].r - b.pixels[i].r) + std::abs(a.pixels[i].g - b.pixels[i].g) > 120 ? 1 : 0;
        return count;
    };
    const char* const steps[] = { "the prompt", "Score Up once", "Score Up twice", "Moves Up" };
    std::map<std::string, std::vector<Caption>> seen;
    for (const char* language : { "en", "jp", "zhtw" }) {
        SCOPED_TRACE(language);
        // The language's folder comes first, so a file found there wins over the one of the same
        // name in the common folder.
        files->setSearchPaths({ (resources / "localized" / language).string(), resources.string() });
        registry()->removeData("ui_menu_stage_01_normal");
        // The relative name lets the file be found through the search paths just set. useBuilt is
        // not used because it names the file by its place in the common folder. The old project
        // must be removed first so that the art is read again for this language.
        ASSERT_EQ(registry()->addData("ui/ui_menu_stage_01_normal.abp"), "ui_menu_stage_01_normal");
        setDeck(3, { 11 });
        StageInfoDialog* dialog = keep(StageInfoDialog::create(kStage));
        ASSERT_NE(dialog, nullptr);
        dialog->releaseActivationHold();
        runFor(0.5f);
        ASSERT_TRUE(dialog->isActive());
        anim::Player* content = dialog->getContentPlayer();
        ASSERT_NE(content, nullptr);
        anim::CustomSprite* caption = content->getPart("ui_txt_item_select");
        ASSERT_NE(caption, nullptr);
        std::vector<Caption>& captions = seen[language];
        // Lets the frames after a touch run, measures the caption and stores its picture. It
        // contains ASSERTs and so returns nothing; each call is wrapped so that a failure ends the
        // test before a picture is missing from the list.
        const auto look = [&](const char* step) {
            runFor(0.1f);
            const std::optional<engine::Rect> place = drawnRect(caption);
            ASSERT_TRUE(place.has_value()) << step << ": the caption is drawn";
            // A line across the body, its letters as tall as the dialog's other words.
            EXPECT_GE(place->size.width, 400) << step << " " << describe(*place);
            EXPECT_GE(place->size.height, 30) << step << " " << describe(*place);
            captions.push_back(read(*place));
            EXPECT_GT(captions.back().ink, 300) << step << ": no letters drawn in " << describe(*place);
        };
        ASSERT_NO_FATAL_FAILURE(look(steps[0]));
        touchPart(content->getPart("button_item_item_a-1_1"));
        ASSERT_EQ(dialog->getItemSelection().selected[0], 1);
        ASSERT_NO_FATAL_FAILURE(look(steps[1]));
        // After the first unit the second face lies over the first, so the second touch has to go
        // to the face ending in _2.
        touchPart(content->getPart("button_item_item_a-1_2"));
        ASSERT_EQ(dialog->getItemSelection().selected[0], 2);
        ASSERT_NO_FATAL_FAILURE(look(steps[2]));
        // Item 1 is still chosen twice here. The caption must speak of the item touched last, not
        // of the first one chosen.
        touchPart(content->getPart("button_item_item_a-4_1"));
        ASSERT_EQ(dialog->getItemSelection().selected[3], 1);
        ASSERT_NO_FATAL_FAILURE(look(steps[3]));
        // Compares each pair of the four pictures once, six pairs in all. 40 changed pixels are
        // enough to call two captions different.
        for (std::size_t i = 0; i < captions.size(); ++i)
            for (std::size_t j = i + 1; j < captions.size(); ++j)
                EXPECT_GT(differing(captions[i], captions[j]), 40)
                    << steps[i] << " and " << steps[j] << " draw the same caption";
        // Takes this language's dialog off the screen, so the next pictures show the next dialog
        // alone.
        dialog->removeFromParent();
    }
    // Reaching this loop means that all three languages have four pictures, since any failed step
    // has ended the test already. The index is therefore within each list.
    for (std::size_t k = 0; k < std::size(steps); ++k) {
        SCOPED_TRACE(steps[k]);
        EXPECT_GT(differing(seen["en"][k], seen["jp"][k]), 40) << "English and Japanese draw the same caption";
        EXPECT_GT(differing(seen["jp"][k], seen["zhtw"][k]), 40) << "Japanese and Chinese draw the same caption";
    }
}

// The board game's clear counter on the shipped board-game dialog: a count from 1 to 4 runs,
// anything else shows the finished counter.
TEST_F(StageDialogPanelsTest, BuiltBoardGameDialogShowsItsClearCounter)
{
    if (!std::filesystem::exists(builtProject("ui_menu_stage_06_sugoroku")))
        GTEST_SKIP() << "no built content";
    ASSERT_NO_FATAL_FAILURE(useBuilt("ui_menu_stage_06_sugoroku"));
    state->getGameData()->setPlayMode(GameData::kSugorokuMode);
    setDeck(3, { 11, 12, 13 });
    // The row gives the paid skip its price; 12 has two digits, which decides the digit part read
    // at the end of the loop.
    auto* skip = new CommodityMast();
    skip->commodityId = 7101;
    skip->price = 12;
    state->getCommodityInfo()->commodityMastMap.add(skip);
    // Covers both sides of each limit: 0 and 1, 4 and 5, and a value far above. 0 and 5 both show
    // the finished counter.
    for (const int32_t streak : { 0, 1, 4, 5, 12 }) {
        SCOPED_TRACE(streak);
        state->getSugorokuInfo()->getData().stageClearStreak = streak;
        StageInfoDialog* dialog = keep(SugorokuStageInfoDialog::create(kStage));
        ASSERT_NE(dialog, nullptr);
        anim::Player* content = dialog->getContentPlayer();
        ASSERT_NE(content, nullptr);
        EXPECT_EQ(content, dialog->player->getPartPlayer("dlg_prepare_sugoroku_normal"));
        const bool running = streak >= 1 && streak <= 4;
        EXPECT_EQ(shown(content, "layout_sugoroku_clear_con"), running);
        EXPECT_EQ(shown(content, "layout_sugoroku_clear_con_end"), !running);
        anim::Player* layout = content->getPartPlayer("layout_sugoroku_clear_con");
        ASSERT_NE(layout, nullptr);
        // The layout exists in either state, but it gets a number only while the count runs. A
        // number left on the finished counter would fail the null check.
        NumberSpriteCell* count = panelNumberOn(layout->getPartPlayer("num_set_right_sugoroku_num_cle_1"));
        if (running) {
            ASSERT_NE(count, nullptr);
            EXPECT_EQ(count->getTargetValue(), streak);
        } else {
            EXPECT_EQ(count, nullptr);
        }
        // The paid stage skip beside the play button shows its price.
        anim::Player* skipFace = dialog->player->getPartPlayer("button_skip_sugoroku_skip_sugo_1");
        ASSERT_NE(skipFace, nullptr);
        EXPECT_TRUE(dialog->player->getPart("button_skip_sugoroku_skip_sugo_1")->getTapCallback());
        NumberSpriteCell* price = panelNumberOn(skipFace->getPartPlayer("num_set_right_num_2digit_1"));
        ASSERT_NE(price, nullptr);
        EXPECT_EQ(price->getTargetValue(), 12);
    }
}

// The fest dialog's bonus drink on the shipped fest project: the held count (at most 99) on both
// faces, the tappable face up to a bonus of 2160 and the full face above it.
TEST_F(StageDialogPanelsTest, BuiltFestDialogShowsTheBonusDrink)
{
    if (!std::filesystem::exists(builtProject("ui_menu_stage_02_fes")))
        GTEST_SKIP() << "no built content";
    engine::ManualClock manual;
    engine::ScopedClock scoped(&manual);
    ASSERT_NO_FATAL_FAILURE(useBuilt("ui_menu_stage_02_fes"));
    state->getGameData()->setPlayMode(GameData::kFestMode);
    struct Case {
        int32_t bonus;
        int32_t drinks;
        bool full;
    };
    // The drink counts test the cap in the same pass: 150 held must be drawn as 99, while 3 is
    // drawn as it is.
    for (const Case& c : { Case { 2160, 150, false }, Case { 2161, 3, true } }) {
        SCOPED_TRACE(c.bonus);
        setDeck(3, { 11, 12, 13 });
        state->getPlayerData()->setItemCount(2200, c.drinks);
        EventInfo* events = state->getEventInfo();
        events->scoreBonusPoint = c.bonus;
        events->scoreBonusPointCheckDate = manual.systemMicroseconds() / 1000;
        StageInfoDialog* dialog = keep(FestStageInfoDialog::create(kStage));
        ASSERT_NE(dialog, nullptr);
        anim::Player* dialogRoot = dialog->player;
        EXPECT_EQ(shown(dialogRoot, "anm_button_fes_drink_bonus_max"), c.full);
        EXPECT_EQ(shown(dialogRoot, "anm_button_fes_drink_bonus_nomal"), !c.full);
        // The count is checked on both faces, the hidden one included, so either shows the right
        // number whenever it is the one on display.
        for (const char* face : { "anm_button_fes_drink_bonus_max", "anm_button_fes_drink_bonus_nomal" }) {
            anim::Player* facePlayer = dialogRoot->getPartPlayer(face);
            ASSERT_NE(facePlayer, nullptr) << face;
            anim::Player* badge = facePlayer->getPartPlayer("badge_item_2_badge_item_1");
            ASSERT_NE(badge, nullptr) << face;
            NumberSpriteCell* count = panelNumberOn(badge->getPartPlayer("num_badge_item"));
            ASSERT_NE(count, nullptr) << face;
            EXPECT_EQ(count->getTargetValue(), std::min(c.drinks, 99)) << face;
        }
        anim::Player* normalFace = dialogRoot->getPartPlayer("anm_button_fes_drink_bonus_nomal");
        anim::CustomSprite* drink = normalFace->getPart("button_fes_drink_bonus_nomal");
        ASSERT_NE(drink, nullptr);
        EXPECT_TRUE(drink->getTapCallback());
        EXPECT_NE(dialogRoot->getPart("button_bonus_info"), nullptr);
    }
}

// The shipped fest dialog shows the running term's frame and caption, the term that started last
// up to the event's end, and none once the event has ended.
TEST_F(StageDialogPanelsTest, BuiltFestDialogShowsTheRunningTerm)
{
    if (!std::filesystem::exists(builtProject("ui_menu_stage_02_fes")))
        GTEST_SKIP() << "no built content";
    engine::ManualClock manual;
    engine::ScopedClock scoped(&manual);
    ASSERT_NO_FATAL_FAILURE(useBuilt("ui_menu_stage_02_fes"));
    state->getGameData()->setPlayMode(GameData::kFestMode);
    // Taken from the play mode services in milliseconds, the unit in which the rows and the event
    // times below are written.
    const int64_t now = ClientState::services()->getServerTime();
    constexpr int64_t hour = 3'600'000;
    struct Case {
        const char* eventId;
        int64_t termStarts[3]; // from now
        int64_t endsIn;
        char shown; // 0: no term
    };
    // In the first case the terms start two hours ago, in five and in nine hours, so only the
    // first has begun. A start equal to now does not count as begun yet, but one a millisecond ago
    // does, which separates the second and third case. An event that ends at now is already over.
    const Case cases[] = {
        { "fe1", { -2 * hour, 5 * hour, 9 * hour }, 20 * hour, 'a' },
        { "fe2", { -2 * hour, 0, 9 * hour }, 20 * hour, 'a' }, // on the boundary instant the earlier term runs
        { "fe6", { -2 * hour, -1, 9 * hour }, 20 * hour, 'b' }, // the next one from the millisecond after
        { "fe3", { -9 * hour, -5 * hour, -hour }, 20 * hour, 'c' },
        { "fe4", { -9 * hour, -5 * hour, -hour }, 0, 0 }, // the event has ended
        { "fe5", { hour, 5 * hour, 9 * hour }, 20 * hour, 0 }, // before the first term
    };
    EventInfo* events = state->getEventInfo();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.eventId);
        // Terms count from 1 and the array from 0. The rows of earlier cases remain in the map, so
        // every case needs an event id of its own.
        for (int term = 1; term <= 3; ++term) {
            auto* row = new EventFesDetailMast();
            row->setData(c.eventId, term, "", now + c.termStarts[term - 1], 900 + term, "");
            events->eventFesDetailMastMap.add(row);
        }
        events->addEventData(std::make_unique<EventData>(c.eventId, 1, 11, now - 10 * hour, now + c.endsIn));
        state->getGameData()->setEventId(c.eventId);
        setDeck(3, { 11, 12, 13 });
        StageInfoDialog* dialog = keep(FestStageInfoDialog::create(kStage));
        ASSERT_NE(dialog, nullptr);
        anim::Player* content = dialog->getContentPlayer();
        ASSERT_NE(content, nullptr);
        // A shown value of 0 equals none of the three letters, so in those cases all frames and
        // captions must be hidden.
        for (const char term : { 'a', 'b', 'c' }) {
            SCOPED_TRACE(term);
            EXPECT_EQ(shown(content, std::string("ui_dialog_stage_fes-") + term), term == c.shown);
            EXPECT_EQ(shown(content, std::string("ui_fes_txt_stage_") + term), term == c.shown);
        }
    }
}

// Rows of the fest dialog's list are rank tiers: each shows its rewards, and the gift badge marks
// the tier the player's own rank of the running term falls in.
TEST_F(StageDialogPanelsTest, BuiltFestListMarksTheOwnRanksTier)
{
    if (!std::filesystem::exists(builtProject("ui_menu_stage_02_fes")))
        GTEST_SKIP() << "no built content";
    ASSERT_NO_FATAL_FAILURE(useBuilt("ui_menu_stage_02_fes"));
    ASSERT_NO_FATAL_FAILURE(useBuilt("ui_menu_stage_01_normal"));
    engine::ManualClock manual;
    engine::ScopedClock scoped(&manual);
    state->getGameData()->setPlayMode(GameData::kFestMode);
    const int64_t now = ClientState::services()->getServerTime();
    EventInfo* events = state->getEventInfo();
    for (int term = 1; term <= 3; ++term) {
        auto* row = new EventFesDetailMast();
        // Term 2 began a millisecond ago: on its first instant term 1 would still run.
        row->setData("fr", term, "", now + (term - 2) * 3'600'000LL - 1, 900 + term, "");
        events->eventFesDetailMastMap.add(row);
    }
    events->addEventData(std::make_unique<EventData>("fr", 1, 11, now - 36'000'000LL, now + 36'000'000LL));
    state->getGameData()->setEventId("fr");
    setDeck(3, { 11, 12, 13 });
    state->getPlayerData()->setPlayerId("me");
    // Term 2 runs; the player stands 17th in it (tier 5), and 2nd in term 1.
    events->getOrAddFestData(1).rankingList = { { "me", 2, 900, 0 } };
    events->getOrAddFestData(2).rankingList = { { "x", 1, 5000, 0 }, { "me", 17, 800, 0 } };
    StageInfoDialog* dialog = keep(FestStageInfoDialog::create(kStage));
    ASSERT_NE(dialog, nullptr);
    ASSERT_NE(dialog->tableView, nullptr);
    // Static and shared by the dialogs, so the reference is assigned in place. The three entries
    // become rows 0, 1 and 2 after the reload, which must follow or the cells would still show the
    // former list.
    UiStageBaseDialog::rewardRanks() = { 2, 4, 5 };
    dialog->tableView->reloadData();
    for (int i = 0; i < 3; ++i) {
        anim::Player* cell = dialog->getCellPlayer(i);
        ASSERT_NE(cell, nullptr) << i;
        // Rank 17 belongs to tier 5, the third entry, so only row 2 may carry the badge.
        EXPECT_EQ(shown(cell, "ui_fes_badge_rankgift"), i == 2) << "tier " << UiStageBaseDialog::rewardRanks()[i];
    }
    // The list outlives the dialog and this test, so it is emptied to keep these tiers out of
    // later ones.
    UiStageBaseDialog::rewardRanks().clear();
}

} // namespace
