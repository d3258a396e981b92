// A request to close the game window, in the game's own loop: after the window was resized, a
// close request whose window loses its focus right behind it (as a window manager takes the focus
// for its close button) ends the game, and the save holds the player the walk made.
#include <string>
#include <vector>

#include "engine/core/CCFileUtils.h"
#include "game/api/PlayerData.h"
#include "game/app/GameManager.h"
#include "game/server/InsideServer.h"
#include "game/server/records/PlayerDataFile.h"
#include "tests/window/GameLoopWalk.h"

namespace {

class WindowClose : public gameloop::GameLoopWalk {
protected:
    // The window manager's close request: WM_DELETE_WINDOW sent to the game window.
    void askToClose()
    {
        XEvent request {};
        request.xclient.type = ClientMessage;
        request.xclient.window = gameWindow();
        request.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
        request.xclient.format = 32;
        request.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
        request.xclient.data.l[1] = CurrentTime;
        XSendEvent(display, gameWindow(), False, NoEventMask, &request);
        XFlush(display);
    }
    // True once SDL holds the close request among the events the game will read next.
    bool closeQueued()
    {
        SDL_PumpEvents();
        SDL_Event queued[64];
        const int count = SDL_PeepEvents(queued, 64, SDL_PEEKEVENT, SDL_WINDOWEVENT, SDL_WINDOWEVENT);
        for (int i = 0; i < count; ++i)
            if (queued[i].window.event == SDL_WINDOWEVENT_CLOSE)
                return true;
        return false;
    }
};

TEST_F(WindowClose, AResizedWindowsCloseEndsTheGameAndKeepsTheSave)
{
    const std::string saveFolder = engine::FileUtils::getInstance()->getWritablePath() + "Library/zqd/";
    std::string playerId;
    std::vector<gameloop::Step> steps = toTheMap();
    steps.push_back(act("the window is made larger",
        [this, &playerId] {
            if (GameManager::getInstance()->getPlayerData() != nullptr)
                playerId = GameManager::getInstance()->getPlayerData()->getPlayerId();
            XResizeWindow(display, gameWindow(), 450, 800);
            XFlush(display);
        },
        [this] { return static_cast<int>(window->getFrameSize().width) == 450; }));
    // Sent and queued within one frame, before the game reads its events again.
    steps.push_back({ "the window is asked to close and loses its focus behind the request", [this] {
                         askToClose();
                         XSync(display, False);
                         for (int i = 0; i < 500 && !closeQueued(); ++i)
                             std::this_thread::sleep_for(std::chrono::milliseconds(2));
                         SDL_Event lost {};
                         lost.type = SDL_WINDOWEVENT;
                         lost.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
                         lost.window.windowID = SDL_GetWindowID(sdlWindow);
                         SDL_PushEvent(&lost);
                         return true;
                     } });
    steps.push_back({ "the game ends", [] { return false; }, 15 });

    EXPECT_EQ(walk(steps, false), "the game ends");
    EXPECT_FALSE(stalled) << "the close request was lost: the game ran on until asked again";
    ASSERT_FALSE(playerId.empty()) << "no player was made";
    const PlayerDataFile::ReadResult saved = PlayerDataFile(saveFolder, InsideServer::kDefaultSaveKey).readPlayerDataFile();
    ASSERT_EQ(saved.status, PlayerDataFile::ReadStatus::Read) << saveFolder;
    EXPECT_NE(saved.text.find(playerId), std::string::npos) << "the save does not hold the player";
}

} // namespace
