// The video layer: taps stop only skippable movies, and touches pass only while it is hidden.
#include "game/ui/VideoLayer.h"

#include "tests/engine/scene/SceneGLFixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using EventType = engine::experimental::ui::VideoPlayer::EventType;

// A movie player that plays until stopped, whatever the file.
class EndlessMovie : public engine::experimental::ui::VideoPlayer {
public:
    // Setting the flag is all that playing means here: nothing counts down to an end, so only
    // stop() clears it.
    void play() override { _isPlaying = true; }
    void stop() override
    {
        _isPlaying = false;
        // The event is sent inside stop(), after the flag is cleared, so a listener already finds
        // the movie stopped and no frame has to be stepped.
        onPlayEvent(static_cast<int>(EventType::STOPPED));
    }
};

class EndlessVideoLayer : public VideoLayer {
public:
    static EndlessVideoLayer* create()
    {
        auto* layer = new EndlessVideoLayer();
        if (!layer->init()) {
            // The reference from new is the only one at this point, so release() destroys the
            // layer.
            layer->release();
            return nullptr;
        }
        layer->autorelease();
        return layer;
    }

protected:
    // The layer gets its player through this override, which lets the tests run without decoding a
    // file. The player is handed over autoreleased, so the receiver has to take its own reference.
    engine::experimental::ui::VideoPlayer* createMoviePlayer() override
    {
        auto* movie = new EndlessMovie();
        movie->init();
        movie->autorelease();
        return movie;
    }
};

class VideoLayerTest : public scenetest::SceneGLTest { };

TEST_F(VideoLayerTest, BeforePlayNothingPlaysAndTouchesAreSwallowedWhileVisible)
{
    VideoLayer* layer = VideoLayer::create();
    ASSERT_NE(layer, nullptr);
    EXPECT_FALSE(layer->isPlaying());
    // With no movie yet, these two calls only have to return without harm.
    layer->resume();
    layer->seekTo(1);
    EXPECT_TRUE(layer->onTouchBegan(nullptr, nullptr));
    layer->setVisible(false);
    EXPECT_FALSE(layer->onTouchBegan(nullptr, nullptr));
}

TEST_F(VideoLayerTest, ATapStopsOnlyASkippableMovie)
{
    for (bool skippable : { true, false }) {
        VideoLayer* layer = EndlessVideoLayer::create();
        std::vector<EventType> events;
        layer->play(
            "movie/none.mp4", [&](engine::Ref*, EventType type) { events.push_back(type); }, skippable);
        ASSERT_NE(layer->getMoviePlayer(), nullptr);
        EXPECT_TRUE(layer->getMoviePlayer()->isKeepAspectRatioEnabled());
        ASSERT_TRUE(layer->isPlaying());
        // The touch is swallowed in both cases. A skippable movie is stopped and events holds
        // STOPPED; otherwise it plays on and events stays empty.
        EXPECT_TRUE(layer->onTouchBegan(nullptr, nullptr));
        EXPECT_EQ(layer->isPlaying(), !skippable) << skippable;
        EXPECT_EQ(events, skippable ? std::vector<EventType> { EventType::STOPPED } : std::vector<EventType> {});
        layer->setVisible(false);
        EXPECT_FALSE(layer->getMoviePlayer()->isVisible());
        EXPECT_FALSE(layer->onTouchBegan(nullptr, nullptr));
    }
}

} // namespace
