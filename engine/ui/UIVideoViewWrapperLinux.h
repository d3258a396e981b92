#pragma once
// engine::ui::UIVideoViewWrapperLinux: the desktop's movie view behind the video player. It
// keeps the player's settings, a playback state (0 none, 1 paused, 2 stopped, 3 playing,
// 4 completed) and reports events to the player. The picture due on the movie clock (the sound
// track's play position when the movie has one, else the director's clock) is uploaded into a
// texture and drawn over the player's rectangle above the whole scene, letterboxed on black when
// the aspect ratio is kept, aspect-filled otherwise.
//
// A movie that cannot be played (no file, unreadable, undecodable) reports COMPLETED once, on
// the frame after play; a decoding error mid-movie reports it when it happens.
// Thread note: main thread only (the decoder's worker stays inside MovieDecoder).
#include <memory>
#include <string>

#include "engine/math/CCGeometry.h"
#include "engine/math/CCMat4.h"
#include "engine/renderer/CCRenderCommand.h"

namespace engine {
class Renderer;
class Texture2D;
} // namespace engine

namespace engine::experimental::ui {
class VideoPlayer;
}

namespace engine::ui {

class MovieDecoder;

class UIVideoViewWrapperLinux {
public:
    enum State { NONE = 0, PAUSED = 1, STOPPED = 2, PLAYING = 3, COMPLETED = 4 };

    explicit UIVideoViewWrapperLinux(experimental::ui::VideoPlayer* player);
    ~UIVideoViewWrapperLinux();
    UIVideoViewWrapperLinux(const UIVideoViewWrapperLinux&) = delete;
    UIVideoViewWrapperLinux& operator=(const UIVideoViewWrapperLinux&) = delete;

    // source 1: a remote URL (not played here: reported as unplayable); otherwise a file path.
    void setURL(int source, const std::string& url);
    void setFrame(int left, int top, int width, int height);
    void setVisible(bool visible) { _visible = visible; }
    void showPlaybackControls(bool show) { _showPlaybackControls = show; }
    void setRepeatEnabled(bool enabled) { _repeatEnabled = enabled; }
    void setUserInteractionEnabled(bool enabled) { _userInteractionEnabled = enabled; }
    void setKeepRatioEnabled(bool enabled) { _keepRatioEnabled = enabled; }
    void setFullScreenEnabled(bool) { }
    bool isFullScreenEnabled() const { return false; }
    // Stored only: the movie's sound is not played here.
    void volume(float value) { _volume = value; }

    void play();
    void pause();
    void resume();
    void stop();
    void seekTo(float seconds);

    // One frame of the director's clock.
    void update(float dt);
    // Queues the movie over the player's rectangle (node space, transform of the player).
    void draw(Renderer* renderer, const Mat4& transform, const Size& size);

    int getState() const { return _state; }
    bool isVisible() const { return _visible; }
    bool isRepeatEnabled() const { return _repeatEnabled; }
    bool isKeepRatioEnabled() const { return _keepRatioEnabled; }
    bool isShowingPlaybackControls() const { return _showPlaybackControls; }
    bool isUserInteractionEnabled() const { return _userInteractionEnabled; }
    float getVolume() const { return _volume; }
    const Rect& getFrame() const { return _frame; }
    int getFrameUpdates() const { return _frameUpdates; }
    // Where the movie clock stands, in seconds.
    double getPosition() const { return _position; }
    // The movie's picture size; zero before a movie was opened.
    Size getMovieSize() const;
    // The last frame uploaded, for tests: its time, or -1 when none.
    double getShownFrameSeconds() const { return _shownSeconds; }
    // Seconds of the sound track played since it last started; -1 when none plays.
    double getSoundSeconds() const;

private:
    void send(int event);
    void finish();
    // Moves the movie clock on by a frame of the director's clock, or to the sound's position.
    void advanceClock(float dt);
    void upload(const void* rgba, int width, int height);

    bool _keepRatioEnabled = false;
    bool _repeatEnabled = false;
    bool _showPlaybackControls = true;
    bool _userInteractionEnabled = true;
    int _state = NONE;
    experimental::ui::VideoPlayer* _videoPlayer = nullptr;

    bool _hasPlayer = false;
    bool _unplayable = false;
    bool _failurePending = false;
    bool _visible = false;
    float _volume = 1.0f;
    Rect _frame;
    int _frameUpdates = 0;
    double _position = 0.0;
    // The movie time at which the playing sound stream's position 0 lies, and that position when
    // last read (-1 before the stream's first reading).
    double _soundBase = 0.0;
    double _lastHeard = -1.0;
    double _shownSeconds = -1.0;
    std::unique_ptr<MovieDecoder> _decoder;
    Texture2D* _texture = nullptr;
    Texture2D* _black = nullptr;
    V3F_C4B_T2F _quads[8];
    unsigned short _indices[12];
    TrianglesCommand _barsCommand;
    TrianglesCommand _movieCommand;
};

} // namespace engine::ui
