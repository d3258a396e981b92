// The fill check's reading of what lies beneath an open dialog, on a small window of plain
// blocks: a dialog, a badge of the window beneath it where it overlaps the dialog's corner, and
// what else a window has about a dialog. Only what the window beneath draws over the dialog is a
// fault; what is drawn after the dialog on purpose (a header) and what the dialog covers are not.
#include "engine/director/CCDirector.h"
#include "engine/scene/CCLayer.h"
#include "engine/scene/CCScene.h"
#include "tests/support/features/FeatureWalk.h"
#include "tests/support/features/FillCheck.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

struct BeneathCase {
    const char* what;
    float badgeGlobalZ; // the badge beneath the dialog, drawn out of its turn when above 0
    bool headerOverDialog; // a header the window keeps above its dialogs, across the dialog's top
    bool windowDrawsItself; // the window an opaque layer of its own, under everything on it
    bool faulted;
};

void PrintTo(const BeneathCase& c, std::ostream* out)
{
    *out << c.what;
}

// Columns: what the case shows, the badge's global z, a header over the dialog, a window that
// draws itself, whether the check names a fault.
const BeneathCase kCases[] = {
    { "the dialog over the badge", 0, false, false, false },
    { "the badge drawn out of its turn over the dialog", 1, false, false, true },
    { "a header kept above the dialog", 0, true, false, false },
    { "a window drawn opaque under all it holds", 0, false, true, false },
    { "the badge over the dialog on a window drawn opaque", 1, true, true, true },
};

class FillCheckBeneath : public featureroad::FeatureWalkTest, public ::testing::WithParamInterface<BeneathCase> {
protected:
    FillCheckBeneath()
        : FeatureWalkTest("fillcheck_rules")
    {
    }
};

engine::LayerColor* block(const engine::Color4B& color, float x, float y, float w, float h)
{
    engine::LayerColor* layer = engine::LayerColor::create(color, w, h);
    layer->setPosition(engine::Vec2(x, y));
    return layer;
}

TEST_P(FillCheckBeneath, OnlyWhatLiesBeneathTheDialogAndShowsOverItIsAFault)
{
    const BeneathCase& c = GetParam();
    engine::Scene* scene = engine::Scene::create();
    engine::Node* window = c.windowDrawsItself ? static_cast<engine::Node*>(block({ 120, 180, 110, 255 }, 0, 0, 750, 1334))
                                               : engine::Node::create();
    scene->addChild(window);
    // The badge at the dialog's lower-left corner, as the map's round buttons stand by a dialog.
    engine::LayerColor* badge = block({ 220, 120, 40, 255 }, 40, 260, 128, 128);
    badge->setGlobalZOrder(c.badgeGlobalZ);
    window->addChild(badge, 0);
    engine::LayerColor* dialog = block({ 250, 245, 235, 255 }, 90, 320, 570, 700);
    window->addChild(dialog, 4);
    if (c.headerOverDialog)
        window->addChild(block({ 50, 35, 20, 255 }, 0, 980, 750, 100), 1000);
    director->runWithScene(scene);
    frames.steps(2);

    const std::vector<std::string> faults = fillcheck::faultsBeneath(dialog, "case");
    std::string list;
    for (const std::string& f : faults)
        list += "\n  " + f;
    if (!c.faulted) {
        EXPECT_TRUE(faults.empty()) << list;
        return;
    }
    ASSERT_EQ(faults.size(), 1u) << list;
    EXPECT_EQ(faults[0].rfind("case | beneath | drawn over the dialog", 0), 0u) << list;
    // The badge's quarter over the dialog's corner, and nothing else.
    EXPECT_NE(faults[0].find("x 90..167, y 320..387"), std::string::npos) << list;
    // The surface shows the scene as it stands again: the badge over the corner.
    const testsupport::Frame after = testsupport::Frame::readSurface();
    EXPECT_EQ(after.at(100, 330).r, 220);
    EXPECT_EQ(after.at(400, 600).r, 250);
}

INSTANTIATE_TEST_SUITE_P(Cases, FillCheckBeneath, ::testing::ValuesIn(kCases));

} // namespace
