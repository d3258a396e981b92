// The fill check's rules on small screens of a few texts laid out by hand: each shows one fault
// (or none) as a person would meet it, and the check names that fault and no other.
#include "engine/director/CCDirector.h"
#include "engine/scene/CCScene.h"
#include "engine/text/CCLabel.h"
#include "tests/support/features/FeatureWalk.h"
#include "tests/support/features/FillCheck.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

namespace {

struct Text {
    const char* words;
    float x, y;
    float fontSize;
};

struct RuleCase {
    const char* what;
    std::vector<Text> texts;
    const char* fault; // a piece of the one fault expected, empty for none
};

class FillCheckRules : public featureroad::FeatureWalkTest, public ::testing::WithParamInterface<RuleCase> {
protected:
    FillCheckRules()
        : FeatureWalkTest("fillcheck_rules")
    {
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
        engine::Label* label = engine::Label::createWithTTF(t.words, "fonts/TT_SPSeurat-EB.ttf", t.fontSize);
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

INSTANTIATE_TEST_SUITE_P(FillCheck, FillCheckRules,
    ::testing::Values(RuleCase { "a count beside its word", { { "Score", 250, 600, 32 }, { "1,234", 360, 600, 32 } }, "" },
        RuleCase { "a count alone", { { "Score", 250, 900, 32 }, { "1,234", 420, 600, 32 } },
            "number with no word or icon beside it" },
        RuleCase { "one word over another", { { "Save", 375, 600, 32 }, { "Not saved", 380, 604, 32 } },
            "word drawn over word" },
        RuleCase { "a word twice over itself", { { "Saves", 375, 600, 32 }, { "Saves", 377, 601, 32 } },
            "word drawn twice over itself" },
        RuleCase { "words too small to read", { { "Sound", 375, 600, 12 } }, "text 4 px tall" },
        RuleCase { "a key in place of a word", { { "LS_OPTION_SOUND", 375, 600, 32 } }, "key or stand-in word" },
        RuleCase { "a word off the window", { { "Options", -20, 600, 32 } }, "word outside the body" },
        RuleCase { "a word wholly off the window, not seen", { { "Options", -300, 600, 32 } }, "" }),
    [](const ::testing::TestParamInfo<RuleCase>& caseInfo) {
        std::string name;
        for (const char* p = caseInfo.param.what; *p != '\0'; ++p)
            name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
        return name;
    });

} // namespace
