// The opening movie on the director's loop: it plays through the video layer, a tap stops it and
// the title follows; left alone it runs to its end and the title follows too.
#include "game/app/SplashScenes.h"
#include "game/ui/VideoLayer.h"
#include "tests/game/app/AppSceneFixture.h"

#include <gtest/gtest.h>

namespace {

bool onTitleMovie(engine::Scene* scene)
{
    if (scene)
        for (engine::Node* child : scene->getChildren())
            if (dynamic_cast<TitleMovieScene*>(child))
                return true;
    return false;
}

using TitleMovieTest = apptest::AppSceneTest;

TEST_F(TitleMovieTest, ATapStopsTheMovieAndTheTitleFollows)
{
    struct Case {
        const char* name;
        bool tap;
        int framesAtMost;
    };
    // A tap ends it at once; the movie alone (a few seconds, or at once when it is missing) later.
    for (const Case& c : { Case { "tap", true, 40 }, Case { "alone", false, 1200 } }) {
        SCOPED_TRACE(c.name);
        if (director->getRunningScene())
            director->replaceScene(TitleMovieScene::createScene());
        else
            director->runWithScene(TitleMovieScene::createScene());
        frames.steps(3);
        ASSERT_TRUE(onTitleMovie(director->getRunningScene()));
        if (c.tap) {
            ASSERT_TRUE(apptest::findTitleWindow(director->getRunningScene()) == nullptr);
            tapCentre();
        }
        int frame = 0;
        for (; frame < 1500 && !apptest::findTitleWindow(director->getRunningScene()); ++frame)
            frames.step();
        EXPECT_NE(apptest::findTitleWindow(director->getRunningScene()), nullptr);
        EXPECT_LE(frame, c.framesAtMost);
    }
}

} // namespace
