// The features' road walked with a stand-in feature: the real app to the map, the feature's
// dialog opened by a touch on the map's footer, its request on a path without a handler answered
// by a script, the dialog closed by a touch on its button; a picture per screen.
#include "game/api/HttpData.h"
#include "game/api/HttpInfo.h"
#include "game/map/MapWndNormal.h"
#include "game/ui/FeatureDirectory.h"
#include "game/ui/CommonDialog.h"
#include "tests/support/features/FeatureWalk.h"
#include "tests/support/features/ScriptedAnswers.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

// The stand-in feature's dialog: the common two-button message; on opening it asks for the
// share bonus, a path the server has no handler for.
class StandInFeatureDialog : public CommonDialog {
public:
    static StandInFeatureDialog* create()
    {
        return makeDialogWith<StandInFeatureDialog>(
            [](StandInFeatureDialog* dialog) { return dialog->initWithText("A stand-in feature", "Stand-in", 1); });
    }
    void opened() override
    {
        CommonDialog::opened();
        HttpInfo::getInstance()->reqShareBonus([](HttpData* data) {
            answerCode = data != nullptr ? data->getSystemResultCode() : -1;
        });
    }
    void close(EResultCode result) override
    {
        closedWith = result;
        CommonDialog::close(result);
    }

    static inline std::optional<int> answerCode;
    static inline std::optional<EResultCode> closedWith;

protected:
    StandInFeatureDialog() = default;
};

void registerStandInFeature(feature::FeatureHost& host)
{
    host.registerDialog("QurokatuListDialog", [](const engine::ValueMap&) { return StandInFeatureDialog::create(); });
}

class StandInWalk : public featureroad::FeatureWalkTest {
protected:
    StandInWalk()
        : FeatureWalkTest("standin")
    {
    }
    void SetUp() override
    {
        FeatureWalkTest::SetUp();
        StandInFeatureDialog::answerCode.reset();
        StandInFeatureDialog::closedWith.reset();
    }
};

TEST_F(StandInWalk, OpenedByATouchOnTheMapAndClosedByATouchOnItsButton)
{
    launch();
    featureroad::ScriptedAnswers answers(*GameManager::getInstance()->getHttpInfo());
    answers.script("/friend/shareBonus", R"({"nextShareEnableTime":0})");
    registerStandInFeature(feature::featureHost());

    ASSERT_NE(walkToMap(), nullptr) << "the normal map after boot";
    EXPECT_FALSE(shot("map").empty());

    ASSERT_TRUE(tapPart("button_all_foot_qurokatu")) << "the footer's button on the map";
    ASSERT_TRUE(runUntil([this] {
        auto* dialog = find<StandInFeatureDialog>();
        return dialog != nullptr && dialog->isActive();
    })) << "the feature's dialog after the touch";
    ASSERT_TRUE(runUntil([] { return StandInFeatureDialog::answerCode.has_value(); }));
    EXPECT_EQ(*StandInFeatureDialog::answerCode, 0) << "the scripted answer went through the client";
    EXPECT_EQ(answers.answeredCount("/friend/shareBonus"), 1);
    frames.steps(30);
    EXPECT_FALSE(shot("dialog").empty());

    ASSERT_TRUE(tapPart("button_common_ok")) << "the dialog's button";
    ASSERT_TRUE(runUntil([this] { return find<StandInFeatureDialog>() == nullptr; })) << "the dialog closes";
    EXPECT_EQ(StandInFeatureDialog::closedWith, RESULT_OK);
    frames.steps(30);
    MapWndNormal* map = currentMap();
    ASSERT_NE(map, nullptr);
    EXPECT_TRUE(map->isActive()) << "the map takes touches again";
    EXPECT_FALSE(shot("map_again").empty());
}

} // namespace
