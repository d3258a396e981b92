// Our movies play through the game's own video player on the director's clock, as the splash
// and opening scenes use them: a picture shows, and the movie completes once, in time.
#include <chrono>
#include <thread>

#include "engine/core/CCScheduler.h"
#include "engine/ui/UIVideoPlayer.h"
#include "engine/ui/UIVideoViewWrapperLinux.h"
#include "tests/content/ContentSupport.h"
#include "tests/engine/extension/ExtensionTestSupport.h"

namespace {

using engine::experimental::ui::VideoPlayer;

class MoviePlayback : public extensiontest::ExtensionTest {
protected:
    // One headless frame (1/30 s); the decoder thread gets a moment each time.
    template <typename Condition> int stepUntil(Condition done, int maxSteps)
    {
        for (int i = 0; i < maxSteps; ++i) {
            if (done())
                return i;
            director->getScheduler()->update(1.0f / 30.0f);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return done() ? maxSteps : -1;
    }
};

TEST_F(MoviePlayback, SplashAndOpeningShowAPictureAndComplete)
{
    const struct {
        const char* file;
        int width, height;
    } movies[] = {
        { "splash_video/16x9/1920_1366_1334_1136/16x9_Portrait_1920.mp4", 136, 242 },
        { "splash_video/19.5x9/19.5x9_Portrait.mp4", 112, 242 },
        { "splash_video/4x3/4x3_Portrait.mp4", 180, 240 },
        { "opening.mp4", 136, 242 },
    };
    for (const auto& m : movies) {
        int completed = 0;
        VideoPlayer* player = VideoPlayer::create();
        player->setContentSize(engine::Size(375, 667));
        player->addEventListener([&completed](engine::Ref*, VideoPlayer::EventType e) {
            completed += e == VideoPlayer::EventType::COMPLETED ? 1 : 0;
        });
        root->addChild(player);
        player->setFileName((contenttest::resources() / m.file).string());
        player->play();
        engine::ui::UIVideoViewWrapperLinux* view = player->getVideoView();
        // The first picture waits on the decoder thread, which a loaded machine slows.
        ASSERT_GE(stepUntil([view] { return view->getShownFrameSeconds() >= 0.0; }, 1000), 0)
            << m.file << " shows nothing";
        EXPECT_EQ(completed, 0) << m.file << " ended before it played";
        EXPECT_EQ(view->getMovieSize().width, m.width) << m.file;
        EXPECT_EQ(view->getMovieSize().height, m.height) << m.file;
        // Not before a second of play on the director's clock; the end waits for the decoder
        // thread to reach it, which a loaded machine slows, so the bound past that is generous.
        EXPECT_GE(stepUntil([&completed] { return completed > 0; }, 30 * 60), 30) << m.file << " did not complete";
        EXPECT_EQ(completed, 1) << m.file;
        player->removeFromParent();
    }
}

} // namespace
