// Part labels and count badges on the engine's TrueType labels; the fonts are the resources
// folder's stand-ins for the game's two font names.
#include <string>

#include "anim/CustomSprite.h"
#include "engine/core/CCFileUtils.h"
#include "engine/text/CCLabel.h"
#include "tests/anim/AnimTestSupport.h"

namespace {

// Puts text on the parts of a playing animation and checks the engine labels that result. The
// fixture plays one animation, because parts exist only while there is one, and installs a host
// whose language the tests can change. A test then sets a label or badge by part name, finds the
// label again among the part's children and reads its font, colour, anchor and text. The badge
// case goes one level deeper: its label sits on a part of the child player.
const char* kLabels = R"({"packs": [
  {"name": "badge", "parts": [{"name": "root"}, {"name": "text_anc_info"}], "animations": [{"name": "b", "frames": 1}]},
  {"name": "p", "parts": [{"name": "root"}, {"name": "title"}, {"name": "icon", "type": 3, "instance": "badge/b"},
     {"name": "empty"}],
   "animations": [{"name": "x", "frames": 1}]}]})";

// The host services with a language that a test can switch between two labels; lang is read afresh
// on each call.
class LanguageHost : public animtest::SoundRecorder {
public:
    int getLangId() const override { return lang; }
    int lang = 1;
};

class LabelTest : public animtest::AnimTest {
protected:
    void SetUp() override
    {
        AnimTest::SetUp();
        if (IsSkipped())
            return;
        // Without fonts no label could be made, so the tests are skipped rather than reported as
        // failures.
        if (!engine::FileUtils::getInstance()->isFileExist("fonts/TT_SPSeurat-EB.ttf"))
            GTEST_SKIP() << "no fonts in the resources folder";
        ASSERT_EQ(registry()->addData(project("labels", kLabels)), "labels");
        p = player("labels");
        p->play("p/x", 0, 0);
        anim::setHostServices(&host);
    }
    // Counts the children with that name, each match adding 1. Looking one up by name would not
    // show that an old label had been left beside the new one. The part must exist, as it is used
    // unchecked.
    int labelsOn(const std::string& part, const std::string& name)
    {
        int n = 0;
        for (engine::Node* child : p->getPart(part)->getChildren())
            n += child->getName() == name;
        return n;
    }
    anim::Player* p = nullptr;
    LanguageHost host;
};

// Language 3 takes the Noto font, 1 and 2 the other one. The second call removes the first label
// and builds a new one, so first must not be used after it.
TEST_F(LabelTest, PartLabelReplacesItsLabelAndTakesTheFontOfTheLanguage)
{
    struct Case {
        int lang;
        const char* font;
    } cases[]
        = { { 3, "fonts/NotoSansTC-Bold.otf" }, { 1, "fonts/TT_SPSeurat-EB.ttf" }, { 2, "fonts/TT_SPSeurat-EB.ttf" } };
    for (const Case& c : cases) {
        host.lang = c.lang;
        engine::Label* first = p->setPartLabel("title", "one", engine::Color3B(1, 2, 3), 1, 1, 20);
        ASSERT_NE(first, nullptr);
        engine::Label* second = p->setPartLabel("title", "two", engine::Color3B(10, 20, 30), 2, 0, 20);
        ASSERT_NE(second, nullptr);
        EXPECT_EQ(labelsOn("title", "label"), 1);
        EXPECT_EQ(p->getPart("title")->getChildByName("label"), second);
        EXPECT_EQ(second->getString(), "two");
        EXPECT_EQ(second->getTTFConfig().fontFilePath, c.font) << c.lang;
        EXPECT_EQ(second->getTextColor(), engine::Color4B(10, 20, 30, 255));
        EXPECT_TRUE(p->getPart("title")->isCascadeOpacityEnabled());
    }
    EXPECT_EQ(p->setPartLabel("missing", "x", engine::Color3B::WHITE, 0, 0, 20), nullptr);
}

// The anchor's y runs upwards, so code 0, top, is 1 and code 2, bottom, is 0. Codes outside 0 to 2
// fall back to anchor (0, 0) with left and top alignment, which differs from code 0 in the
// anchor's y.
TEST_F(LabelTest, AnchorsAndAlignmentsFollowTheCodes)
{
    struct Case {
        int h, v;
        engine::Vec2 anchor;
        engine::TextHAlignment ha;
        engine::TextVAlignment va;
    } cases[] = {
        { 0, 0, { 0, 1 }, engine::TextHAlignment::LEFT, engine::TextVAlignment::TOP },
        { 1, 1, { 0.5f, 0.5f }, engine::TextHAlignment::CENTER, engine::TextVAlignment::CENTER },
        { 2, 2, { 1, 0 }, engine::TextHAlignment::RIGHT, engine::TextVAlignment::BOTTOM },
        { 7, -1, { 0, 0 }, engine::TextHAlignment::LEFT, engine::TextVAlignment::TOP },
    };
    for (const Case& c : cases) {
        engine::Label* label = p->setPartLabel("title", "x", engine::Color3B::WHITE, c.h, c.v, 20);
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->getAnchorPoint(), c.anchor) << c.h << "," << c.v;
        EXPECT_EQ(label->getHorizontalAlignment(), c.ha);
        EXPECT_EQ(label->getVerticalAlignment(), c.va);
    }
}

// Unlike setPartLabel, a second call under the same name changes the label already there: text,
// colour and anchor are new, but the size of 12 and the other font are ignored.
TEST_F(LabelTest, LabelWithFontKeepsAnExistingChild)
{
    engine::Label* first = p->setPartLabelWithFont(
        "title", "one", "fonts/NotoSansTC-Bold.otf", engine::Color3B(1, 2, 3), 0, 0, "ttflabel", 30);
    ASSERT_NE(first, nullptr);
    engine::Label* again = p->setPartLabelWithFont(
        "title", "two", "fonts/TT_SPSeurat-EB.ttf", engine::Color3B(4, 5, 6), 2, 2, "ttflabel", 12);
    EXPECT_EQ(again, first);
    EXPECT_EQ(labelsOn("title", "ttflabel"), 1);
    EXPECT_EQ(again->getString(), "two");
    EXPECT_EQ(again->getTextColor(), engine::Color4B(4, 5, 6, 255));
    EXPECT_EQ(again->getAnchorPoint(), engine::Vec2(1, 0));
    EXPECT_EQ(again->getTTFConfig().fontFilePath, "fonts/NotoSansTC-Bold.otf"); // font and size stay
    EXPECT_FLOAT_EQ(again->getTTFConfig().fontSize, 30);
}

TEST_F(LabelTest, FontThatCannotBeLoadedAddsNothing)
{
    EXPECT_EQ(
        p->setPartLabelWithFont("empty", "x", "fonts/none.ttf", engine::Color3B::WHITE, 0, 0, "ttflabel", 20), nullptr);
    EXPECT_EQ(labelsOn("empty", "ttflabel"), 0);
    // The second try has to fail as well: nothing may remain from the first that would be found by
    // its name and returned.
    EXPECT_EQ(
        p->setPartLabelWithFont("empty", "x", "fonts/none.ttf", engine::Color3B::WHITE, 0, 0, "ttflabel", 20), nullptr);
}

// A count of 0 or less leaves the label in place with empty text, so a later positive count shows
// again. The last argument sets the part's visibility, true here for all rows but 123.
TEST_F(LabelTest, BadgeShowsPositiveCountsAndFollowsVisibility)
{
    struct Case {
        int count;
        const char* text;
    } cases[] = { { 7, "7" }, { 0, "" }, { -3, "" }, { 123, "123" } };
    for (const Case& c : cases) {
        p->setPartBadgeNumber("icon", c.count, engine::Color3B(255, 0, 0), c.count != 123);
        anim::Player* child = p->getPart("icon")->getChildPlayer();
        ASSERT_NE(child, nullptr);
        auto* label = dynamic_cast<engine::Label*>(child->getPart("text_anc_info")->getChildByName("label"));
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->getString(), c.text);
        EXPECT_EQ(label->getAnchorPoint(), engine::Vec2(0.5f, 0.5f));
        EXPECT_FLOAT_EQ(label->getTTFConfig().fontSize, 24);
    }
    // Applies the frame again so that the visibility asked for with the last badge reaches the
    // part.
    p->setFrame(0, 0);
    EXPECT_FALSE(p->getPart("icon")->isVisible()); // the last badge asked to hide the part
    // A part without a child player gets one for its badge.
    p->setPartBadgeNumber("empty", 2, engine::Color3B::WHITE, true);
    EXPECT_NE(p->getPart("empty")->getChildPlayer(), nullptr);
}

} // namespace
