// The fill check's rules on small screens of a few texts laid out by hand: each shows one fault
// (or none) as a person would meet it, and the check names that fault and no other.
#include "anim/CustomSprite.h"
#include "anim/Player.h"
#include "anim/ResourceManager.h"
#include "anim/ResourceSet.h"
#include "engine/director/CCDirector.h"
#include "engine/extension/CCScrollView.h"
#include "engine/scene/CCLayer.h"
#include "engine/scene/CCScene.h"
#include "engine/scene/CCSprite.h"
#include "engine/text/CCLabel.h"
#include "game/app/LocalizedManager.h"
#include "game/ui/CommonUtil.h"
#include "game/ui/ScrollBarView.h"
#include "tests/game/app/PlayerFinger.h"
#include "tests/support/features/FeatureWalk.h"
#include "tests/support/features/FillCheck.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <ostream>
#include <string>
#include <vector>

namespace {

struct Text {
    const char* words;
    float x, y;
    float fontSize;
    // The running language's face when none is named (Traditional Chinese has one of its own).
    const char* font = nullptr;
};

struct RuleCase {
    const char* what;
    std::vector<Text> texts;
    const char* fault; // a piece of the one fault expected, empty for none
};

void PrintTo(const RuleCase& c, std::ostream* out)
{
    *out << c.what;
}

class FillCheckRules : public featureroad::FeatureWalkTest, public ::testing::WithParamInterface<RuleCase> {
protected:
    FillCheckRules()
        : FeatureWalkTest("fillcheck_rules")
    {
    }

    // The map's menu standing over a scroll view, as the map lays them: what the view scrolls
    // passes beneath the menu's fixed parts. `shown` is a menu part made visible first.
    struct MapMenu {
        engine::Scene* scene = nullptr;
        engine::extension::ScrollView* view = nullptr;
        anim::Player* menu = nullptr;
    };
    MapMenu mapMenuOverAScrollView(const char* shown = nullptr)
    {
        MapMenu m;
        const std::string key = anim::ResourceManager::getInstance()->addData("ui/ui_menu_main.abp");
        if (key.empty())
            return m;
        m.scene = engine::Scene::create();
        m.view = engine::extension::ScrollView::create(engine::Size(750, 1334));
        if (m.view == nullptr)
            return m;
        m.scene->addChild(m.view, 0);
        anim::Player* menu = anim::Player::create();
        if (!menu->setData(key))
            return m;
        menu->play("map", "map", 0, 0);
        menu->setPosition(engine::Vec2(375, 667));
        if (shown != nullptr)
            menu->setPartVisible(shown, true);
        m.scene->addChild(menu, 1);
        m.menu = menu;
        return m;
    }
};

TEST_P(FillCheckRules, TheCheckNamesTheFaultOfASmallScreen)
{
    if (!hasContent())
        GTEST_SKIP() << "no built content";
    const RuleCase& c = GetParam();
    engine::Scene* scene = engine::Scene::create();
    int n = 0;
    for (const Text& t : c.texts) {
        const char* font = t.font != nullptr ? t.font
            : LocalizedManager::getInstance()->getLangId() == 3             ? "fonts/NotoSansTC-Bold.otf"
                                                                            : "fonts/TT_SPSeurat-EB.ttf";
        engine::Label* label = engine::Label::createWithTTF(t.words, font, t.fontSize);
        ASSERT_NE(label, nullptr) << "the game's font";
        label->setPosition(engine::Vec2(t.x, t.y));
        label->setName("text" + std::to_string(++n));
        scene->addChild(label);
    }
    director->runWithScene(scene);
    frames.steps(2);
    const std::vector<std::string> faults = fillcheck::faultsOf(fillcheck::read(scene), "case", frame());
    std::string list;
    for (const std::string& f : faults)
        list += "\n  " + f;
    if (std::string(c.fault).empty()) {
        EXPECT_TRUE(faults.empty()) << list;
        return;
    }
    ASSERT_EQ(faults.size(), 1u) << list;
    EXPECT_NE(faults[0].find(c.fault), std::string::npos) << list;
    EXPECT_EQ(faults[0].rfind("case | ", 0), 0u) << list;
}

// A word of our content is a cell padded around its letters: the check reads where the letters
// stand. A dialog's title clear of the frame passes; the same title raised onto the frame does not.
TEST_F(FillCheckRules, ATitleIsReadByItsLettersNotItsPaddedCell)
{
    if (!hasContent())
        GTEST_SKIP() << "no built content";
    const std::string key = anim::ResourceManager::getInstance()->addData("ui/ui_menu_frienddata.abp");
    ASSERT_FALSE(key.empty()) << "the profile's project";
    engine::Scene* scene = engine::Scene::create();
    anim::Player* dialog = anim::Player::create();
    ASSERT_TRUE(dialog->setData(key));
    dialog->play("anm_dlg_profile_new", "dlg_profile_my", 0, 0);
    dialog->setPosition(engine::Vec2(375, 667));
    scene->addChild(dialog);
    director->runWithScene(scene);
    frames.steps(60);
    auto titleFaults = [&] {
        std::vector<std::string> faults;
        for (const std::string& f : fillcheck::faultsOf(fillcheck::read(scene), "case", frame()))
            if (f.find("| dlg_profile_my/word_label |") != std::string::npos)
                faults.push_back(f);
        return faults;
    };
    anim::Player* content = dialog->getPartPlayer("dlg_profile_my");
    ASSERT_NE(content, nullptr);
    anim::CustomSprite* title = content->getPart("word_label");
    ASSERT_NE(title, nullptr);
    ASSERT_TRUE(title->isVisible());
    EXPECT_EQ(titleFaults(), std::vector<std::string>()) << "the title as laid out";
    const engine::Rect laid = walk::drawnBox(title);
    const float y = title->getPositionY();
    title->setPositionY(y + 10);
    const float perUnit = (walk::drawnBox(title).getMidY() - laid.getMidY()) / 10;
    ASSERT_GT(perUnit, 0.0f);
    // Its cell's top on the body's top edge: the letters then stand on the frame's rim.
    const engine::Rect body = fillcheck::read(scene).body;
    title->setPositionY(y + (body.getMaxY() - laid.getMaxY()) / perUnit);
    const std::vector<std::string> raised = titleFaults();
    EXPECT_TRUE(std::any_of(raised.begin(), raised.end(),
        [](const std::string& f) { return f.find("word over the body's frame") != std::string::npos; }))
        << "the title raised onto the frame";

    // Its capitals' height is what the words tool drew it at, scaled as the part is shown: at its
    // place it reads; shown at half its picture's pixels, its padded cell still stands over 9
    // pixels but its capitals (seven tenths of the tool's font size) stand under.
    title->setPositionY(y);
    auto tooSmall = [&] {
        std::vector<std::string> small;
        for (const std::string& f : titleFaults())
            if (f.find("px tall") != std::string::npos)
                small.push_back(f);
        return small;
    };
    EXPECT_EQ(tooSmall(), std::vector<std::string>()) << "the title at its size";
    const anim::ResourceSet* set = content->getResourceSet();
    ASSERT_NE(set, nullptr);
    const anim::CellEntry* cell = set->getReference(title->getState().cellIndex);
    ASSERT_NE(cell, nullptr);
    const float half = 0.5f * cell->rect.size.height / walk::drawnBox(title).size.height;
    title->setScale(title->getScaleX() * half, title->getScaleY() * half);
    const std::vector<std::string> shrunk = tooSmall();
    ASSERT_EQ(shrunk.size(), 1u) << "the title shrunk";
    EXPECT_NE(shrunk[0].find("word "), std::string::npos) << shrunk[0];
}

// Buttons side by side say their words at one size. The clover shop's two buttons below its
// offer pass as laid out; one word drawn a quarter taller than its neighbour is found, a tenth
// taller is not, and a quarter taller on a button a row lower or on a taller button is no row's.
TEST_F(FillCheckRules, WordsOfOneRowOfButtonsStandAtOneSize)
{
    if (!hasContent())
        GTEST_SKIP() << "no built content";
    const std::string key = anim::ResourceManager::getInstance()->addData("ui/ui_menu_trade.abp");
    ASSERT_FALSE(key.empty()) << "the clover shop's project";
    engine::Scene* scene = engine::Scene::create();
    anim::Player* dialog = anim::Player::create();
    ASSERT_TRUE(dialog->setData(key));
    dialog->play("anm_dlg_clover", "dlg_clover_shop", 0, 0);
    dialog->setPosition(engine::Vec2(375, 667));
    scene->addChild(dialog);
    director->runWithScene(scene);
    frames.steps(60);
    anim::CustomSprite* button = dialog->getPart("button_video_video_1");
    anim::Player* look = dialog->getPartPlayer("button_video_video_1");
    ASSERT_NE(button, nullptr);
    ASSERT_NE(look, nullptr);
    anim::CustomSprite* word = look->getPart("word_label");
    ASSERT_NE(word, nullptr);
    auto read = [&](const std::string& part, fillcheck::Item::Type type) {
        for (const fillcheck::Item& item : fillcheck::read(scene).items)
            if (item.type == type && item.path.find(part) != std::string::npos)
                return item;
        return fillcheck::Item {};
    };
    auto capOf = [&](const char* part) { return read(std::string(part) + "/word_label", fillcheck::Item::Word).capHeight; };
    auto rowFaults = [&] {
        std::vector<std::string> faults;
        for (const std::string& f : fillcheck::faultsOf(fillcheck::read(scene), "case", frame()))
            if (f.find("words of one row at different sizes") != std::string::npos)
                faults.push_back(f);
        return faults;
    };
    ASSERT_GT(capOf("button_video_video_1"), 0.0f);
    ASSERT_GT(capOf("button_all_ask_friend_1"), 0.0f);
    EXPECT_EQ(rowFaults(), std::vector<std::string>()) << "the buttons as laid out";

    const engine::Vec2 at = button->getPosition();
    const engine::Vec2 scale(button->getScaleX(), button->getScaleY());
    const engine::Vec2 wordScale(word->getScaleX(), word->getScaleY());
    const engine::Rect face = read("button_video_video_1", fillcheck::Item::Button).box;
    ASSERT_GT(face.size.height, 0.0f);
    const struct {
        const char* name;
        float taller; // the video's word over the other's
        float rowsDown;
        float faceScale;
        bool fault;
    } cases[] = {
        { "a tenth taller", 1.1f, 0, 1, false },
        { "a quarter taller", 1.25f, 0, 1, true },
        { "a quarter taller a row lower", 1.25f, 1.5f, 1, false },
        { "a quarter taller on a taller button", 1.25f, 0, 1.5f, false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Taller only: a wider face would reach over its neighbour's.
        button->setScale(scale.x, scale.y * c.faceScale);
        button->setPosition(at);
        // The window's units per unit of the shop's own; the face's centre where the case puts it.
        const float perUnit = button->getParent()->convertToWorldSpace(engine::Vec2(0, 1)).y
            - button->getParent()->convertToWorldSpace(engine::Vec2::ZERO).y;
        ASSERT_GT(perUnit, 0.0f);
        const float midY = read("button_video_video_1", fillcheck::Item::Button).box.getMidY();
        button->setPositionY(at.y + (face.getMidY() - c.rowsDown * face.size.height - midY) / perUnit);
        word->setScale(wordScale.x, wordScale.y);
        const float grown = c.taller * capOf("button_all_ask_friend_1") / capOf("button_video_video_1");
        word->setScale(wordScale.x * grown, wordScale.y * grown);
        const std::vector<std::string> faults = rowFaults();
        if (!c.fault) {
            EXPECT_EQ(faults, std::vector<std::string>());
            continue;
        }
        ASSERT_EQ(faults.size(), 1u) << ::testing::PrintToString(faults);
        EXPECT_NE(faults[0].find("button_video_video_1/word_label |"), std::string::npos) << faults[0];
    }
}

// A mark's letters (a garden bed's "+10") are read by the table of where the art tool drew them:
// at the badge's size they read, at half of it they do not. A gift's icon is a pictogram: the
// coin's "C", however small, is no text to read.
TEST_F(FillCheckRules, AMarksLettersAreReadButAGiftIconsAreNot)
{
    if (!hasContent())
        GTEST_SKIP() << "no built content";
    const std::string key = anim::ResourceManager::getInstance()->addData("ui/ui_garden.abp");
    ASSERT_FALSE(key.empty()) << "the garden's project";
    struct Case {
        const char* pack;
        const char* part;
        float shrink;
        bool fault;
    };
    const Case cases[] = { { "set_ga_reward_scoreup", "ui_ga_reward_score_10", 1.0f, false },
        { "set_ga_reward_scoreup", "ui_ga_reward_score_10", 0.5f, true },
        { "set_ga_reward_limit-break", "ui_ga_reward_limit-break", 0.5f, true },
        { "set_gift", "ui_gifticon_dummy", 0.3f, false } };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.pack) + " at " + std::to_string(c.shrink));
        engine::Scene* scene = engine::Scene::create();
        anim::Player* mark = anim::Player::create();
        ASSERT_TRUE(mark->setData(key));
        mark->play(c.pack, c.pack, 0, 0);
        mark->setPosition(engine::Vec2(375, 667));
        mark->setScale(c.shrink);
        scene->addChild(mark);
        director->runWithScene(scene);
        frames.steps(2);
        anim::CustomSprite* part = mark->getPart(c.part);
        ASSERT_NE(part, nullptr);
        ASSERT_TRUE(part->isVisible());
        std::vector<std::string> small;
        for (const std::string& f : fillcheck::faultsOf(fillcheck::read(scene), "case", frame()))
            if (f.find("letters of a mark") != std::string::npos)
                small.push_back(f);
        EXPECT_EQ(small.size(), c.fault ? 1u : 0u) << (small.empty() ? std::string() : small[0]);
    }
}

// A counter's digit cells are taller than their digits: the login bonus slot's count reads at the
// scale its layout gives it; near the scale it once had, its digits stand 6 px tall while the
// cells' boxes pass the plain size rule.
TEST_F(FillCheckRules, ACountersDigitsAreReadByTheirInkNotTheirCells)
{
    if (!hasContent())
        GTEST_SKIP() << "no built content";
    const std::string key = anim::ResourceManager::getInstance()->addData("ui/ui_login.abp");
    ASSERT_FALSE(key.empty()) << "the login bonus's project";
    struct Case {
        float shrink;
        bool fault;
    };
    // At 0.65 the count stands near its old scale, its cells still over 9 px tall.
    for (const Case c : { Case { 1.0f, false }, Case { 0.65f, true } }) {
        SCOPED_TRACE("at " + std::to_string(c.shrink));
        engine::Scene* scene = engine::Scene::create();
        anim::Player* slot = anim::Player::create();
        ASSERT_TRUE(slot->setData(key));
        slot->play("set_gift", "set_gift", 0, 0);
        slot->setPosition(engine::Vec2(375, 667));
        slot->setScale(c.shrink);
        scene->addChild(slot);
        ASSERT_NE(slot->getPart("num_gift"), nullptr);
        ASSERT_NE(CommonUtil::addNumberSprite(slot->getPartPlayer("num_gift"), 100, 4), nullptr);
        director->runWithScene(scene);
        frames.steps(2);
        const fillcheck::Reading reading = fillcheck::read(scene);
        const std::vector<std::string> small = fillcheck::faultsOfDigits(reading, "case");
        EXPECT_EQ(small.size(), c.fault ? 1u : 0u) << (small.empty() ? std::string() : small[0]);
        for (const std::string& f : fillcheck::faultsOf(reading, "case", frame()))
            EXPECT_EQ(f.find("px tall"), std::string::npos) << "the cells' boxes are tall enough: " << f;
    }
}

// Two counts on one line read as one number when nearly nothing stands between them: the stage
// dialog's mission counts once drew "20" and "13" as "2013". A digit's height apart, they read as
// two; apart by a sliver, the second is named as run into.
TEST_F(FillCheckRules, TwoCountsSideBySideWithNoRoomBetweenReadAsOne)
{
    if (!hasContent())
        GTEST_SKIP() << "no built content";
    const std::string key = anim::ResourceManager::getInstance()->addData("ui/ui_login.abp");
    ASSERT_FALSE(key.empty()) << "the login bonus's project";
    struct Case {
        float gapInDigits; // the room between the counts, in the digits' own height
        bool fault;
    };
    for (const Case c : { Case { 1.2f, false }, Case { 0.1f, true } }) {
        SCOPED_TRACE("apart by " + std::to_string(c.gapInDigits));
        engine::Scene* scene = engine::Scene::create();
        std::vector<anim::Player*> slots;
        std::vector<NumberSpriteCell*> counts;
        for (int i = 0; i < 2; ++i) {
            slots.push_back(anim::Player::create());
            ASSERT_TRUE(slots.back()->setData(key));
            slots.back()->play("set_gift", "set_gift", 0, 0);
            slots.back()->setPosition(engine::Vec2(200, 667));
            scene->addChild(slots.back());
            counts.push_back(CommonUtil::addNumberSprite(slots.back()->getPartPlayer("num_gift"), 20 - 7 * i, 4));
            ASSERT_NE(counts.back(), nullptr);
        }
        director->runWithScene(scene);
        frames.steps(2);
        float digitsCap = 0;
        for (const fillcheck::Item& e : fillcheck::read(scene).items)
            if (e.type == fillcheck::Item::Number)
                digitsCap = std::max(digitsCap, e.digitsCap);
        ASSERT_GT(digitsCap, 0) << "the digits' height is read";
        // The second slot moves right until its count stands the case's room past the first's.
        const engine::Rect first = walk::digitsBox(counts[0]);
        const engine::Rect second = walk::digitsBox(counts[1]);
        slots[1]->setPositionX(200 + first.getMaxX() - second.getMinX() + c.gapInDigits * digitsCap);
        frames.steps(2);
        const fillcheck::Reading reading = fillcheck::read(scene);
        std::vector<std::string> runs;
        for (const std::string& f : fillcheck::faultsOfDigits(reading, "case"))
            if (f.find("run into") != std::string::npos)
                runs.push_back(f);
        EXPECT_EQ(runs.size(), c.fault ? 1u : 0u) << (runs.empty() ? std::string() : runs[0]);
    }
}

// The map scrolls beneath its footer's bar: a stage number under the bar is hidden by it, not read
// over the footer's words; with the bar taken away the same number is drawn over them.
TEST_F(FillCheckRules, WhatScrollsBeneathABarIsHiddenByIt)
{
    if (!hasContent())
        GTEST_SKIP() << "no built content";
    const MapMenu m = mapMenuOverAScrollView();
    ASSERT_NE(m.menu, nullptr) << "the map's menu over its scroll view";
    engine::Scene* scene = m.scene;
    engine::extension::ScrollView* view = m.view;
    anim::Player* menu = m.menu;
    anim::CustomSprite* footerWord = nullptr;
    if (anim::Player* footer = menu->getPartPlayer("menu_footer_menu_footer_1"))
        if (anim::Player* team = footer->getPartPlayer("button_all_foot_quro_1"))
            footerWord = team->getPart("word_label");
    ASSERT_NE(footerWord, nullptr) << "the footer's Team word";
    director->runWithScene(scene);
    frames.steps(4);
    const engine::Rect word = walk::drawnBox(footerWord);
    engine::Label* number = engine::Label::createWithTTF("12", "fonts/TT_SPSeurat-EB.ttf", 40);
    ASSERT_NE(number, nullptr);
    number->setPosition(view->getContainer()->convertToNodeSpace(engine::Vec2(word.getMidX(), word.getMidY())));
    view->getContainer()->addChild(number);
    frames.steps(2);
    auto overFooter = [&] {
        std::vector<std::string> faults;
        for (const std::string& f : fillcheck::faultsOf(fillcheck::read(scene), "case", frame()))
            if (f.find("button_all_foot_quro_1") != std::string::npos)
                faults.push_back(f);
        return faults;
    };
    EXPECT_EQ(overFooter(), std::vector<std::string>()) << "the number under the bar";
    menu->setPartVisible("ui_footer_cover", false);
    frames.steps(2);
    EXPECT_FALSE(overFooter().empty()) << "the number with no bar over it";
}

// The map's companion gauge stands fixed over the scenery that scrolls beneath it: a scenery
// picture passing under the gauge's word is hidden by the gauge's plate, drawn whole; with the
// plate see-through or gone the word is drawn over the picture.
TEST_F(FillCheckRules, WhatScrollsBeneathAFixedPlateIsHiddenByIt)
{
    if (!hasContent())
        GTEST_SKIP() << "no built content";
    const MapMenu m = mapMenuOverAScrollView("menu_otomo_mission_gauge");
    ASSERT_NE(m.menu, nullptr) << "the map's menu over its scroll view";
    engine::Scene* scene = m.scene;
    engine::extension::ScrollView* view = m.view;
    anim::Player* menu = m.menu;
    anim::Player* gauge = menu->getPartPlayer("menu_otomo_mission_gauge");
    ASSERT_NE(gauge, nullptr) << "the companion gauge";
    anim::CustomSprite* word = gauge->getPart("ui_txt_otomo_stage");
    anim::CustomSprite* plate = gauge->getPart("base");
    ASSERT_NE(word, nullptr);
    ASSERT_NE(plate, nullptr);
    // The band the gauge hangs on hides the scenery too; the case is the plate's alone.
    anim::CustomSprite* band = gauge->getPart("otomo_band_cover");
    director->runWithScene(scene);
    frames.steps(4);
    // The scenery: a picture whose edge passes under the word's middle.
    const engine::Rect at = walk::drawnBox(word);
    engine::Sprite* scenery = engine::Sprite::create("ui/ui_arcade_out_frame.png");
    ASSERT_NE(scenery, nullptr);
    scenery->setAnchorPoint(engine::Vec2(0, 0));
    scenery->setScale(750.0f / scenery->getContentSize().width, 300.0f / scenery->getContentSize().height);
    scenery->setPosition(view->getContainer()->convertToNodeSpace(engine::Vec2(0, at.getMidY())));
    view->getContainer()->addChild(scenery);
    frames.steps(2);
    auto overScenery = [&] {
        std::vector<std::string> faults;
        for (const std::string& f : fillcheck::faultsOf(fillcheck::read(scene), "case", frame()))
            if (f.find("ui_txt_otomo_stage | word drawn over picture") != std::string::npos)
                faults.push_back(f);
        return faults;
    };
    // Columns: what the plate is, whether the word reads as drawn over the scenery.
    const struct {
        const char* what;
        bool shown;
        std::uint8_t opacity;
        bool fault;
    } cases[] = { { "the plate drawn whole", true, 255, false }, { "the plate see-through", true, 120, true },
        { "no plate", false, 255, true } };
    for (const auto& c : cases) {
        // Read at once: the gauge's next frame would set its plate's opacity again.
        plate->setVisible(c.shown);
        plate->setOpacity(c.opacity);
        if (band != nullptr)
            band->setVisible(false);
        EXPECT_EQ(!overScenery().empty(), c.fault) << c.what << ": " << ::testing::PrintToString(overScenery());
    }
}

// A button stands where two pictures of the scenery meet (the dojo's button on the map's end
// page): its face, drawn whole over them, hides the edge beneath its word; with the face
// see-through or gone the word is drawn over the picture.
TEST_F(FillCheckRules, AButtonsFaceHidesTheSceneryBeneathItsWord)
{
    if (!hasContent())
        GTEST_SKIP() << "no built content";
    const std::string key = anim::ResourceManager::getInstance()->addData("ui/ui_menu_dojo_button.abp");
    ASSERT_FALSE(key.empty()) << "the dojo button's project";
    engine::Scene* scene = engine::Scene::create();
    engine::Node* layer = engine::Node::create();
    scene->addChild(layer, 0);
    anim::Player* dojo = anim::Player::create();
    ASSERT_TRUE(dojo->setData(key));
    dojo->play("anm_button_dojo/wait", 0, 0);
    dojo->setPosition(engine::Vec2(375, 667));
    layer->addChild(dojo, 1);
    director->runWithScene(scene);
    frames.steps(1);
    anim::Player* button = dojo->getPartPlayer("button_dojo");
    ASSERT_NE(button, nullptr);
    anim::CustomSprite* word = button->getPart("word_label");
    anim::CustomSprite* face = button->getPart("normal");
    ASSERT_NE(word, nullptr);
    ASSERT_NE(face, nullptr);
    // The scenery, in the button's own layer and drawn before it: a picture whose top edge
    // passes under the word's middle.
    engine::Sprite* scenery = engine::Sprite::create("ui/ui_arcade_out_frame.png");
    ASSERT_NE(scenery, nullptr);
    scenery->setAnchorPoint(engine::Vec2(0, 1));
    scenery->setScale(750.0f / scenery->getContentSize().width, 300.0f / scenery->getContentSize().height);
    scenery->setPosition(engine::Vec2(0, 667));
    layer->addChild(scenery, 0);
    frames.steps(2);
    auto overScenery = [&] {
        std::vector<std::string> faults;
        for (const std::string& f : fillcheck::faultsOf(fillcheck::read(scene), "case", frame()))
            if (f.find("word_label | word drawn over picture") != std::string::npos)
                faults.push_back(f);
        return faults;
    };
    // Columns: what the face is, whether the word reads as drawn over the scenery.
    const struct {
        const char* what;
        bool shown;
        std::uint8_t opacity;
        bool fault;
    } cases[] = { { "the face drawn whole", true, 255, false }, { "the face see-through", true, 120, true },
        { "no face", false, 255, true } };
    for (const auto& c : cases) {
        face->setVisible(c.shown);
        face->setOpacity(c.opacity);
        EXPECT_EQ(!overScenery().empty(), c.fault) << c.what << ": " << ::testing::PrintToString(overScenery());
    }
}

// A stage button's number is a digit cell per place, held ones first: the reader reads them as
// one number, left to right, as a player does.
TEST_F(FillCheckRules, DigitCellsReadAsOneNumberLeftToRight)
{
    if (!hasContent())
        GTEST_SKIP() << "no built content";
    const std::string key = anim::ResourceManager::getInstance()->addData("ma/ma_common.abp");
    ASSERT_FALSE(key.empty()) << "the map's common project";
    for (const int number : { 7, 12, 105 }) {
        SCOPED_TRACE(number);
        engine::Scene* scene = engine::Scene::create();
        anim::Player* button = anim::Player::create();
        ASSERT_TRUE(button->setData(key));
        button->play("button_stage/button_stage_0", 1, 0);
        button->setPosition(engine::Vec2(375, 667));
        scene->addChild(button);
        director->runWithScene(scene);
        frames.steps(2);
        anim::Player* digits = button->getPartPlayer("button_stage_0");
        ASSERT_NE(digits, nullptr) << "the button's digits";
        const int places = number >= 100 ? 3 : number >= 10 ? 2 : 1;
        for (int count = 1; count <= 4; ++count)
            for (int i = 1; i <= count; ++i)
                digits->setPartVisible("num_" + std::to_string(count) + "digit_" + std::to_string(i), false);
        int rest = number;
        for (int i = 1; i <= places; ++i, rest /= 10) {
            const std::string part = "num_" + std::to_string(places) + "digit_" + std::to_string(i);
            digits->setPartVisible(part, true);
            digits->setPartCell(part, "ma_num_map", "ma_button_num_on_" + std::to_string(rest % 10));
        }
        frames.steps(2);
        std::vector<std::string> read;
        for (const fillcheck::Item& item : fillcheck::read(scene).items)
            if (item.type == fillcheck::Item::Number)
                read.push_back(item.text);
        ASSERT_EQ(read.size(), 1u) << "one number";
        EXPECT_EQ(read[0], "ma_button_num_on_" + std::to_string(number));
    }
}

// The game hangs a name on a small stand-in part and takes a part's own player off to put a piece of
// its own there: the name stands on its part, and what was taken off is not read. A name moved over
// another part of the slot still is.
TEST_F(FillCheckRules, ANameOnItsOwnPartAndAPlayerTakenOffReadAsDrawn)
{
    if (!hasContent())
        GTEST_SKIP() << "no built content";
    const std::string key = anim::ResourceManager::getInstance()->addData("ui/ui_zqlist.abp");
    ASSERT_FALSE(key.empty()) << "the collection's project";
    engine::Scene* scene = engine::Scene::create();
    anim::Player* slot = anim::Player::create();
    ASSERT_TRUE(slot->setData(key));
    slot->play("holder_set_quro", "set_quro", 0, 0);
    slot->setPosition(engine::Vec2(375, 667));
    scene->addChild(slot);
    anim::Player* detail = anim::Player::create();
    ASSERT_TRUE(detail->setData(key));
    detail->play("holder_dlg_zqlist_1", "dlg_zqlist_1", 0, 0);
    detail->setPosition(engine::Vec2(375, 1500));
    scene->addChild(detail);
    engine::Label* name = engine::Label::createWithTTF("Mochi", "fonts/TT_SPSeurat-EB.ttf", 40);
    ASSERT_NE(name, nullptr);
    slot->setPartCell("systemfont", "ui_dummy_common", "dummy_common");
    slot->addChildToPart("systemfont", name, 0);
    anim::CustomSprite* seat = detail->getPart("ch_anm_zqlist_wait_gacha_1");
    ASSERT_NE(seat, nullptr);
    ASSERT_NE(seat->getChildPlayer(), nullptr);
    seat->removeAllChildren();
    director->runWithScene(scene);
    frames.steps(2);
    auto faultsOn = [&](const std::string& part) {
        std::vector<std::string> on;
        for (const std::string& f : fillcheck::faultsOf(fillcheck::read(scene), "case", frame()))
            if (f.find(part) != std::string::npos)
                on.push_back(f);
        return on;
    };
    EXPECT_EQ(faultsOn("systemfont/"), std::vector<std::string>()) << "the name on its own part";
    EXPECT_EQ(faultsOn("ch_anm_zqlist_wait_gacha_1/"), std::vector<std::string>()) << "the player taken off";
    anim::CustomSprite* plate = slot->getPart("ui_zqlist_scorebase_1");
    ASSERT_NE(plate, nullptr);
    slot->setPartVisible("ui_zqlist_scorebase_1", true);
    name->setPosition(name->getParent()->convertToNodeSpace(plate->convertToWorldSpace(engine::Vec2::ZERO)));
    frames.steps(2);
    EXPECT_FALSE(faultsOn("systemfont/").empty()) << "the name moved over the score's plate";
}

// A ranking row's name plate: bare, it reads as a lost name; a friend's name or the own row's
// note that nobody is signed in stands on it.
TEST_F(FillCheckRules, ANamePlateWithNoNameOnItIsFound)
{
    if (!hasContent())
        GTEST_SKIP() << "no built content";
    const std::string key = anim::ResourceManager::getInstance()->addData("ui/ui_menu_stage_01_normal.abp");
    ASSERT_FALSE(key.empty()) << "the stage dialog's project";
    engine::Scene* scene = engine::Scene::create();
    anim::Player* row = anim::Player::create();
    ASSERT_TRUE(row->setData(key));
    row->play("set_user_1", "set_user_1", 0, 0);
    row->setPosition(engine::Vec2(375, 667));
    scene->addChild(row);
    director->runWithScene(scene);
    frames.steps(2);
    auto bare = [&] {
        std::vector<std::string> on;
        for (const std::string& f : fillcheck::faultsOf(fillcheck::read(scene), "case", frame()))
            if (f.find("name_plate | empty name plate") != std::string::npos)
                on.push_back(f);
        return on;
    };
    EXPECT_EQ(bare().size(), 1u) << "the plate with no name";
    row->setPartLabel("systemfont", "Mochi", engine::Color3B(240, 230, 200), 0, 1, 19);
    frames.steps(2);
    EXPECT_EQ(bare(), std::vector<std::string>()) << "a friend's name on the plate";
    row->removePartChildByName("systemfont", "label");
    CommonUtil::showSignedOutNote(row, "systemfont", "", 19, 170);
    frames.steps(2);
    EXPECT_EQ(bare(), std::vector<std::string>()) << "the note on the own row's plate";
}

// The words of the code a player may meet, each as the walk reads it from a drawn text; the
// same text read in the languages where it is or is not the game's own word.
TEST(FillCheckWords, AWordOfTheCodeIsFoundInTheTextsAPlayerReads)
{
    struct Case {
        const char* text;
        bool english;
        const char* word; // empty: the text shows none
    };
    const Case cases[] = {
        { "Gift: quro activity", true, "quro" },
        { "Reward: LS_TEXT_GIFT_MISSION", true, "LS_TEXT_GIFT_MISSION" },
        { "Send to ch_0001 now", true, "ch_0001" },
        { "Your quroId", true, "quroId" },
        { "Clover 15min", true, "15min" },
        { "Otomo mission", true, "Otomo" },
        { "Gacha points", true, "Gacha" },
        { "ガチャポイント 12", false, "" },
        { "所持 pts", false, "pts" },
        { "TAP to start", false, "to" },
        { "Activity exchange", true, "" },
        { "Lv 12 and 3rd place, 100% done", true, "" },
        { "Lv 12 ID OK", false, "" },
        { "Google Play", false, "" },
        { "Clear %d times with %s", true, "" },
        { "New high score reward", true, "" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(fillcheck::wordOfTheCode(c.text, c.english), c.word) << c.text << (c.english ? " in English" : " in Japanese");
}

// A part kept for words shown with nothing on it is an empty box to a player: the friends' page
// with nobody on it shows its nobody part; with the words hung on it, it reads.
TEST_F(FillCheckRules, APartForWordsShownBareIsFound)
{
    if (!hasContent())
        GTEST_SKIP() << "no built content";
    const std::string key = anim::ResourceManager::getInstance()->addData("ui/ui_menu_frienddata.abp");
    ASSERT_FALSE(key.empty()) << "the friends' project";
    engine::Scene* scene = engine::Scene::create();
    anim::Player* page = anim::Player::create();
    ASSERT_TRUE(page->setData(key));
    page->play("page_offer", "offer", 0, 0);
    page->setPosition(engine::Vec2(375, 667));
    scene->addChild(page);
    // Shown bare: the layout's own stand-in cell, no words on it.
    page->setPartCell("ui_txt_friend_nobody", "text", "text");
    page->setPartVisible("ui_txt_friend_nobody", true);
    director->runWithScene(scene);
    frames.steps(2);
    auto bare = [&] {
        std::vector<std::string> on;
        for (const std::string& f : fillcheck::faultsOf(fillcheck::read(scene), "case", frame()))
            if (f.find("ui_txt_friend_nobody | part for words shows none") != std::string::npos)
                on.push_back(f);
        return on;
    };
    EXPECT_EQ(bare().size(), 1u) << "the nobody part shown bare";
    engine::Label* words = engine::Label::createWithTTF("No requests yet", "fonts/TT_SPSeurat-EB.ttf", 40);
    ASSERT_NE(words, nullptr);
    page->addChildToPart("ui_txt_friend_nobody", words, 0);
    frames.steps(2);
    EXPECT_EQ(bare(), std::vector<std::string>()) << "the nobody part with its words";
}

// The game's other face has no box for some Chinese letters ("啟" shows as an empty box): where
// the game speaks Chinese, a word in that face is a fault, the same word in the Chinese face none.
TEST_F(FillCheckRules, ChineseWordsInTheOtherFaceAreFound)
{
    if (!hasContent())
        GTEST_SKIP() << "no built content";
    LocalizedManager* texts = LocalizedManager::getInstance();
    const int spoken = texts->getLanguage();
    ASSERT_TRUE(texts->setLanguage(LocalizedManager::kTraditionalChinese));
    engine::Scene* scene = engine::Scene::create();
    const struct {
        const char* font;
        float y;
    } faces[] = { { "fonts/TT_SPSeurat-EB.ttf", 800 }, { "fonts/NotoSansTC-Bold.otf", 400 } };
    for (const auto& face : faces) {
        engine::Label* label = engine::Label::createWithTTF("無法啟動", face.font, 32);
        ASSERT_NE(label, nullptr) << face.font;
        label->setPosition(engine::Vec2(375, face.y));
        label->setName(std::string("text_") + (face.y > 600 ? "other" : "chinese"));
        scene->addChild(label);
    }
    director->runWithScene(scene);
    frames.steps(2);
    const std::vector<std::string> faults = fillcheck::faultsOf(fillcheck::read(scene), "case", frame());
    texts->setLanguage(spoken);
    ASSERT_EQ(faults.size(), 1u);
    EXPECT_NE(faults[0].find("/text_other |"), std::string::npos) << faults[0];
    EXPECT_NE(faults[0].find("not the Chinese face"), std::string::npos) << faults[0];
}

// Words on a plate: white vanishes on a pale one and reads on a dark one, dark reads on pale,
// and an outline sets white letters off whatever they stand on.
TEST_F(FillCheckRules, WordsWhoseInkIsNearlyTheirGroundAreFound)
{
    if (!hasContent())
        GTEST_SKIP() << "no built content";
    const struct {
        const char* name;
        engine::Color4B plate;
        engine::Color3B ink;
        bool outlined;
        bool fault;
    } cases[] = {
        { "white_on_pale", { 250, 244, 228, 255 }, { 255, 255, 255 }, false, true },
        { "white_on_dark", { 50, 35, 20, 255 }, { 255, 255, 255 }, false, false },
        { "dark_on_pale", { 250, 244, 228, 255 }, { 60, 40, 20 }, false, false },
        { "outlined_on_pale", { 250, 244, 228, 255 }, { 255, 255, 255 }, true, false },
    };
    engine::Scene* scene = engine::Scene::create();
    float y = 200;
    for (const auto& c : cases) {
        engine::LayerColor* plate = engine::LayerColor::create(c.plate, 400, 120);
        plate->setPosition(engine::Vec2(175, y - 60));
        scene->addChild(plate);
        engine::Label* label = engine::Label::createWithTTF("0/30 left", "fonts/TT_SPSeurat-EB.ttf", 40);
        ASSERT_NE(label, nullptr);
        label->setTextColor(engine::Color4B(c.ink.r, c.ink.g, c.ink.b, 255));
        if (c.outlined)
            label->enableOutline(engine::Color4B(60, 40, 20, 255), 3);
        label->setPosition(engine::Vec2(375, y));
        label->setName(c.name);
        scene->addChild(label);
        y += 250;
    }
    director->runWithScene(scene);
    frames.steps(2);
    const std::vector<std::string> faults = fillcheck::faultsOfInk(fillcheck::read(scene), "case", frame());
    for (const auto& c : cases) {
        const bool found = std::any_of(faults.begin(), faults.end(),
            [&c](const std::string& f) { return f.find(std::string("/") + c.name + " | ink too close") != std::string::npos; });
        EXPECT_EQ(found, c.fault) << c.name;
    }
    EXPECT_EQ(faults.size(), 1u) << ::testing::PrintToString(faults);
}

// A list in a dialog, longer than its view, with its scroll bar: in its track right of the rows
// inside the frame it passes; moved with its list onto the frame's rim, or drawn over the rows'
// right edge where a long word ends, it is found.
TEST_F(FillCheckRules, AScrollBarOnTheFrameOrOverWordsIsFound)
{
    if (!hasContent())
        GTEST_SKIP() << "no built content";
    const std::string key = anim::ResourceManager::getInstance()->addData("ui/ui_menu_friendranking.abp");
    ASSERT_FALSE(key.empty()) << "a list dialog's project";
    // kind: 2 in a track right of the view, 1 over the view's right edge.
    const struct {
        const char* name;
        int kind;
        float fromRim; // the view's right edge, design units left of the frame's rim
        float wordEnd; // where a row's word ends, design units left of the view's right edge
        const char* fault; // a piece of the one fault expected, empty for none
    } cases[] = {
        { "in_its_track_beside_the_rows", 2, 40, 2, "" },
        { "in_its_track_on_the_frame", 2, 4, 60, "scroll bar over the body's frame" },
        { "over_the_rows_clear_of_words", 1, 40, 60, "" },
        { "over_the_rows_on_a_word", 1, 40, 2, "scroll bar over word /row" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Scene* scene = engine::Scene::create();
        anim::Player* dialog = anim::Player::create();
        ASSERT_TRUE(dialog->setData(key));
        dialog->play("anm_dlg_eventranking", "dlg_eventranking", 0, 0);
        // Held open, as a dialog stands once it has opened.
        dialog->pauseAtLabel("opened");
        dialog->setPosition(engine::Vec2(375, 667));
        scene->addChild(dialog);
        director->runWithScene(scene);
        frames.steps(30);
        const fillcheck::Reading bare = fillcheck::read(scene);
        ASSERT_TRUE(bare.framed) << "the dialog's body";
        const engine::Size view(400, 400);
        auto* list = engine::extension::ScrollView::create(view);
        ASSERT_NE(list, nullptr);
        list->setContentSize(engine::Size(view.width, view.height * 3));
        scene->addChild(list, 10);
        // A word near the content's top; the list scrolled to its top.
        engine::Label* word = engine::Label::createWithTTF("Rank", "fonts/TT_SPSeurat-EB.ttf", 32);
        ASSERT_NE(word, nullptr);
        word->setName("row");
        word->setAnchorPoint(engine::Vec2(1, 0.5f));
        word->setPosition(engine::Vec2(view.width - c.wordEnd, view.height * 3 - 40));
        list->getContainer()->addChild(word);
        list->setContentOffset(engine::Vec2(0, -view.height * 2));
        ScrollBarView* bar = ScrollBarView::create(list, c.kind);
        ASSERT_NE(bar, nullptr);
        // The bar keeps where it stands from the list as it places itself.
        const engine::Vec2 off = bar->getPosition() - list->getPosition();
        list->setPosition(engine::Vec2(bare.inside.getMaxX() - c.fromRim - view.width, 500));
        bar->setPosition(list->getPosition() + off);
        bar->refresh();
        frames.steps(2);
        ASSERT_TRUE(bar->isVisible()) << "the list is longer than its view";
        std::vector<std::string> faults;
        for (const std::string& f : fillcheck::faultsOf(fillcheck::read(scene), "case", frame()))
            if (f.find("scroll bar") != std::string::npos)
                faults.push_back(f);
        if (std::string(c.fault).empty()) {
            EXPECT_EQ(faults, std::vector<std::string>());
            continue;
        }
        ASSERT_EQ(faults.size(), 1u) << ::testing::PrintToString(faults);
        EXPECT_NE(faults[0].find(c.fault), std::string::npos) << faults[0];
    }
}

// A tall dialog's frame draws its rim from each axis of its picture (4 of its 64 pixels), so its
// top and bottom rims stand deeper than its sides'. A word on any rim is found; the same word just
// inside the rim passes.
TEST_F(FillCheckRules, AWordOnATallFramesRimIsFound)
{
    if (!hasContent())
        GTEST_SKIP() << "no built content";
    const std::string key = anim::ResourceManager::getInstance()->addData("ui/ui_garden.abp");
    ASSERT_FALSE(key.empty()) << "the garden's project";
    // Where the word's letters stand: their edge nearest the rim, in tenths of that rim's depth
    // from the body's edge (10 is the rim's inner edge).
    enum Side { Bottom, Top, Left };
    const struct {
        const char* name;
        Side side;
        float depth;
        bool fault;
    } cases[] = {
        { "on_the_bottom_rim", Bottom, 7, true },
        { "inside_the_bottom_rim", Bottom, 11, false },
        { "on_the_top_rim", Top, 7, true },
        { "inside_the_top_rim", Top, 11, false },
        { "on_the_left_rim", Left, 5, true },
        { "inside_the_left_rim", Left, 12, false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Scene* scene = engine::Scene::create();
        anim::Player* dialog = anim::Player::create();
        ASSERT_TRUE(dialog->setData(key));
        dialog->play("anm_garden_strage", "garden_strage", 0, 0);
        dialog->pauseAtLabel("opened");
        dialog->setPosition(engine::Vec2(375, 667));
        scene->addChild(dialog);
        director->runWithScene(scene);
        frames.steps(30);
        const engine::Rect body = fillcheck::read(scene).body;
        ASSERT_GT(body.size.height, body.size.width * 1.5f) << "a tall dialog";
        // The frame's picture: a 4-pixel border round 64 pixels, stretched with the body.
        const float rimY = body.size.height * 4 / 64, rimX = body.size.width * 4 / 64;
        ASSERT_GT(rimY * 0.7f, rimX + 3) << "the top and bottom rims deeper than the sides'";
        engine::Label* word = engine::Label::createWithTTF("Storage", "fonts/TT_SPSeurat-EB.ttf", 32);
        ASSERT_NE(word, nullptr);
        word->setName("word");
        scene->addChild(word, 10);
        frames.steps(1);
        const float height = walk::drawnBox(word).size.height;
        const float width = walk::drawnBox(word).size.width;
        // Left of the close button below and the help button above.
        const float clearOfButtons = body.getMinX() + body.size.width * 0.3f;
        switch (c.side) {
        case Bottom:
            word->setAnchorPoint(engine::Vec2(0.5f, 0));
            word->setPosition(engine::Vec2(clearOfButtons, body.getMinY() + rimY * c.depth / 10));
            break;
        case Top:
            word->setAnchorPoint(engine::Vec2(0.5f, 1));
            word->setPosition(engine::Vec2(clearOfButtons, body.getMaxY() - rimY * c.depth / 10));
            break;
        case Left:
            word->setAnchorPoint(engine::Vec2(0, 0.5f));
            word->setPosition(engine::Vec2(body.getMinX() + rimX * c.depth / 10, body.getMidY() - 200));
            break;
        }
        frames.steps(1);
        ASSERT_GT(height, 0.0f);
        ASSERT_LT(width, body.size.width / 2);
        std::vector<std::string> faults;
        for (const std::string& f : fillcheck::faultsOf(fillcheck::read(scene), "case", frame()))
            if (f.find("| /word |") != std::string::npos)
                faults.push_back(f);
        if (!c.fault) {
            EXPECT_EQ(faults, std::vector<std::string>());
            continue;
        }
        ASSERT_EQ(faults.size(), 1u) << ::testing::PrintToString(faults);
        EXPECT_NE(faults[0].find("word over the body's frame"), std::string::npos) << faults[0];
    }
}

// A stage dialog's friends strip stands on a plate of its own under the dialog's frame: a word
// wholly on the plate, clear of its rim, passes, and so does the bare strip; a word on the plate's
// rim, one half off the plate, and the plate raised onto the frame are found.
TEST_F(FillCheckRules, APlateUnderTheFrameIsABodyForWhatStandsOnIt)
{
    if (!hasContent())
        GTEST_SKIP() << "no built content";
    const std::string key = anim::ResourceManager::getInstance()->addData("ui/ui_menu_stage_01_normal.abp");
    ASSERT_FALSE(key.empty()) << "the stage dialog's project";
    enum class At { Middle, OnTheRim, HalfOff };
    const struct {
        const char* name;
        At at;
        float rise; // the strip raised, design units
        std::vector<std::string> faults; // a piece of each fault expected
    } cases[] = {
        { "on_the_plate", At::Middle, 0, {} },
        { "on_the_plate_s_rim", At::OnTheRim, 0, { "row | word over the plate's frame" } },
        { "half_off_the_plate", At::HalfOff, 0,
            { "row | word drawn over picture scroll_ranking/plate_body", "row | word outside the body" } },
        { "the_plate_raised_onto_the_frame", At::Middle, 20,
            { "| scroll_ranking/plate_body | plate over the body's frame" } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Scene* scene = engine::Scene::create();
        anim::Player* dialog = anim::Player::create();
        ASSERT_TRUE(dialog->setData(key));
        dialog->play("ui_menu_stage_01_normal", "anm_dlg_prepare", 0, 0);
        dialog->pauseAtLabel("opened");
        dialog->setPosition(engine::Vec2(375, 667));
        scene->addChild(dialog);
        director->runWithScene(scene);
        frames.steps(30);
        anim::CustomSprite* strip = dialog->getPart("scroll_ranking");
        ASSERT_NE(strip, nullptr);
        ASSERT_TRUE(strip->isVisible());
        const fillcheck::Reading bare = fillcheck::read(scene);
        ASSERT_TRUE(bare.framed) << "the dialog's body";
        // Where a part (or the word) is read, by the end of its name.
        const auto boxOf = [&](const std::string& name) {
            for (const fillcheck::Item& item : fillcheck::read(scene).items)
                if (item.path.size() >= name.size() && item.path.compare(item.path.size() - name.size(), name.size(), name) == 0)
                    return item.box;
            return engine::Rect();
        };
        // The strip's faults, and the word's.
        auto faultsOfStrip = [&] {
            std::vector<std::string> faults;
            for (const std::string& f : fillcheck::faultsOf(fillcheck::read(scene), "case", frame()))
                if (f.find("scroll_ranking") != std::string::npos || f.find("row | ") != std::string::npos)
                    faults.push_back(f);
            return faults;
        };
        EXPECT_EQ(faultsOfStrip(), std::vector<std::string>()) << "the bare strip";
        const engine::Rect plate = boxOf("scroll_ranking/plate_body");
        ASSERT_GT(plate.size.width, 0.0f) << "the strip's plate";
        // The plate bare, without the rows' area on it.
        anim::Player* rows = dialog->getPartPlayer("scroll_ranking");
        ASSERT_NE(rows, nullptr);
        rows->setPartVisible("scroll_area", false);
        if (c.rise > 0) {
            const float y = rows->getPositionY();
            rows->setPositionY(y + 10);
            frames.steps(2);
            const float perUnit = (boxOf("scroll_ranking/plate_body").getMidY() - plate.getMidY()) / 10;
            ASSERT_GT(perUnit, 0.0f);
            rows->setPositionY(y + c.rise / perUnit);
            frames.steps(2);
            ASSERT_GT(boxOf("scroll_ranking/plate_body").getMaxY(), bare.body.getMinY() + 5) << "on the frame";
        }
        engine::Label* word = engine::Label::createWithTTF("Rank", "fonts/TT_SPSeurat-EB.ttf", 32);
        ASSERT_NE(word, nullptr);
        word->setName("row");
        word->setPosition(engine::Vec2(plate.getMidX(), plate.getMidY() + c.rise));
        scene->addChild(word, 10);
        frames.steps(2);
        const engine::Rect middle = boxOf("row");
        ASSERT_GT(middle.size.width, 0.0f) << "the word is read";
        // Its letters' left edge just inside the plate's edge, or the word's middle on that edge.
        if (c.at == At::OnTheRim)
            word->setPositionX(word->getPositionX() + plate.getMinX() + 2 - middle.getMinX());
        else if (c.at == At::HalfOff)
            word->setPositionX(word->getPositionX() + plate.getMinX() - middle.getMidX());
        frames.steps(2);
        const std::vector<std::string> faults = faultsOfStrip();
        ASSERT_EQ(faults.size(), c.faults.size()) << ::testing::PrintToString(faults);
        for (const std::string& piece : c.faults)
            EXPECT_TRUE(std::any_of(faults.begin(), faults.end(),
                [&piece](const std::string& f) { return f.find(piece) != std::string::npos; }))
                << piece << " in " << ::testing::PrintToString(faults);
    }
}

// A list row's plate holds what stands on it: the gift box's row as laid out passes; its button
// pushed onto the plate's stretched rim, or with its edge past the plate's, is found; pushed off
// the plate altogether, it is no longer the plate's to hold.
TEST_F(FillCheckRules, AButtonReachingPastItsRowsPlateIsFound)
{
    if (!hasContent())
        GTEST_SKIP() << "no built content";
    const std::string key = anim::ResourceManager::getInstance()->addData("ui/ui_menu_giftlist.abp");
    ASSERT_FALSE(key.empty()) << "the gift box's project";
    const struct {
        const char* name;
        float dx, dy; // the button moved, design units
        bool found;
    } cases[] = {
        { "as_laid_out", 0, 0, false },
        { "onto_the_right_rim", 30, 0, true },
        { "its_right_edge_past_the_plate", 60, 0, true },
        { "its_bottom_edge_past_the_plate", 0, -40, true },
        { "off_the_plate", 320, 0, false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Scene* scene = engine::Scene::create();
        anim::Player* row = anim::Player::create();
        ASSERT_TRUE(row->setData(key));
        row->play("set_user_7", "set_user_7", 0, 0);
        row->setPartVisible("button_all_send_1", false);
        row->setPartPositionOffset("button_all_get_1", c.dx, c.dy);
        row->setPosition(engine::Vec2(85, 600));
        scene->addChild(row);
        director->runWithScene(scene);
        frames.steps(4);
        const fillcheck::Reading reading = fillcheck::read(scene);
        ASSERT_EQ(reading.rowPlates.size(), 1u) << "the row's plate";
        const std::vector<std::string> faults = fillcheck::faultsOfRowPlates(reading, "case");
        if (!c.found) {
            EXPECT_EQ(faults, std::vector<std::string>());
            continue;
        }
        EXPECT_TRUE(std::any_of(faults.begin(), faults.end(), [](const std::string& f) {
            return f.rfind("case | button_all_get_1 | button over its row plate's rim base", 0) == 0;
        })) << ::testing::PrintToString(faults);
    }
}

INSTANTIATE_TEST_SUITE_P(FillCheck, FillCheckRules,
    ::testing::Values(RuleCase { "a count beside its word", { { "Score", 250, 600, 32 }, { "1,234", 360, 600, 32 } }, "" },
        RuleCase { "a count alone", { { "Score", 250, 900, 32 }, { "1,234", 420, 600, 32 } },
            "number with no word or icon beside it" },
        RuleCase { "a count held against its most beside its word",
            { { "Friends", 250, 600, 32 }, { "0/30", 350, 600, 32 } }, "" },
        RuleCase { "a count held against its most alone", { { "Friends", 250, 900, 32 }, { "0/30", 420, 600, 32 } },
            "number with no word or icon beside it" },
        RuleCase { "a count at the end of its line of words",
            { { "Items Used", 200, 600, 32 }, { "0/1", 640, 600, 32 } }, "" },
        RuleCase { "a count past another count from its line of words",
            { { "Items", 150, 600, 32 }, { "25", 400, 600, 32 }, { "0/1", 640, 600, 32 } },
            "/text3 | number with no word or icon beside it" },
        RuleCase { "one word over another", { { "Save", 375, 600, 32 }, { "Not Saved", 380, 604, 32 } },
            "word drawn over word" },
        RuleCase { "a word twice over itself", { { "Saves", 375, 600, 32 }, { "Saves", 377, 601, 32 } },
            "word drawn twice over itself" },
        RuleCase { "words too small to read", { { "Sound", 375, 600, 12 } }, "text 4 px tall" },
        RuleCase { "a key in place of a word", { { "LS_OPTION_SOUND", 375, 600, 32 } }, "key or stand-in word" },
        RuleCase { "a word off the window", { { "Options", -20, 600, 32 } }, "word outside the body" },
        RuleCase { "a word wholly off the window, not seen", { { "Options", -300, 600, 32 } }, "" },
        // The same rules read Japanese and Chinese letters.
        RuleCase { "a count beside its Japanese word", { { "スコア", 250, 600, 32 }, { "1,234", 360, 600, 32 } }, "" },
        RuleCase { "a count far from its Japanese word", { { "スコア", 250, 900, 32 }, { "1,234", 420, 600, 32 } },
            "number with no word or icon beside it" },
        RuleCase { "a count beside its Chinese word",
            { { "分數", 260, 600, 32, "fonts/NotoSansTC-Bold.otf" }, { "1,234", 360, 600, 32 } }, "" },
        RuleCase { "Japanese words too small to read", { { "サウンド", 375, 600, 12 } }, "text 4 px tall" },
        RuleCase { "Chinese words too small to read", { { "音效", 375, 600, 12, "fonts/NotoSansTC-Bold.otf" } },
            "text 4 px tall" },
        RuleCase { "one Japanese word over another", { { "セーブ", 375, 600, 32 }, { "未保存", 380, 604, 32 } },
            "word drawn over word" }),
    [](const ::testing::TestParamInfo<RuleCase>& caseInfo) {
        std::string name;
        for (const char* p = caseInfo.param.what; *p != '\0'; ++p)
            name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
        return name;
    });

} // namespace

// A dialog's title heads what it holds. The options' title as laid out passes; moved down between
// its first and second rows of buttons (where the words tool once left it, kept below the frame's
// rim) it is found under the first row, and the close button on the rim never counts.
TEST_F(FillCheckRules, ATitlePushedDownAmongItsButtonsIsFound)
{
    if (!hasContent())
        GTEST_SKIP() << "no built content";
    const std::string key = anim::ResourceManager::getInstance()->addData("ui/ui_menu_option.abp");
    ASSERT_FALSE(key.empty()) << "the options' project";
    engine::Scene* scene = engine::Scene::create();
    anim::Player* dialog = anim::Player::create();
    ASSERT_TRUE(dialog->setData(key));
    dialog->play("anm_dlg_option", "dlg_option_2", 0, 0);
    dialog->setPosition(engine::Vec2(375, 667));
    scene->addChild(dialog);
    director->runWithScene(scene);
    frames.steps(60);
    auto below = [&] {
        std::vector<std::string> faults;
        for (const std::string& f : fillcheck::faultsOf(fillcheck::read(scene), "case", frame()))
            if (f.find("title below") != std::string::npos)
                faults.push_back(f);
        return faults;
    };
    anim::Player* content = dialog->getPartPlayer("dlg_option_2_dlg_option_1");
    ASSERT_NE(content, nullptr);
    anim::CustomSprite* title = content->getPart("word_label");
    anim::CustomSprite* first = content->getPart("button_all_opt_news_1");
    anim::CustomSprite* second = content->getPart("button_all_opt_tutorial_1");
    ASSERT_TRUE(title != nullptr && first != nullptr && second != nullptr);
    EXPECT_EQ(below(), std::vector<std::string>()) << "the title as laid out";

    const engine::Rect laid = walk::drawnBox(title);
    const float y = title->getPositionY();
    title->setPositionY(y + 10);
    const float perUnit = (walk::drawnBox(title).getMidY() - laid.getMidY()) / 10;
    ASSERT_GT(perUnit, 0.0f);
    const float between = (walk::drawnBox(first).getMinY() + walk::drawnBox(second).getMaxY()) / 2;
    title->setPositionY(y + (between - laid.getMidY()) / perUnit);
    const std::vector<std::string> found = below();
    ASSERT_FALSE(found.empty()) << "the title between the rows";
    for (const std::string& f : found)
        EXPECT_EQ(f.find("close"), std::string::npos) << f;
    EXPECT_TRUE(std::any_of(found.begin(), found.end(),
        [](const std::string& f) { return f.find("button_all_opt_news_1") != std::string::npos; }))
        << ::testing::PrintToString(found);
}
