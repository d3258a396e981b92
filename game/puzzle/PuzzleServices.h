// What the board objects ask of the app shell: the game-wide turn direction. The app shell
// implements it and registers it at start-up; tests register a double. Without one the
// direction is 0 (characters facing right, refill from the lower right).
#pragma once

#include "game/api/GimmickInfo.h"

#include <string>

namespace engine {
class Node;
class Texture2D;
} // namespace engine

class PuzzleServices {
public:
    virtual ~PuzzleServices() = default;

    // 0 at the start of a stage; the board's turn-around flips it between 0 and 1.
    virtual int getTurnDirection() const = 0;
    // Whether a tutorial is playing (mission-target delete effects stay plain during one).
    virtual bool isTutorialPlaying() const { return false; }
    // Character and boss textures, and the board's tile texture; null when none is held.
    virtual engine::Texture2D* getQuroTexture(int, bool) { return nullptr; }
    virtual engine::Texture2D* getBossTexture(int) { return nullptr; }
    virtual engine::Texture2D* getBoardTileTexture() { return nullptr; }
    // Whether the stage's missions count the kind (the puzzle header's test).
    virtual bool isMissionTarget(GimmickId, int) const { return false; }
    // The puzzle header's layer, where board notices are shown; null without a play window.
    virtual engine::Node* getNoticeLayer() { return nullptr; }
    // The running event's art name (gimmick art of the event play mode); empty without one.
    virtual std::string getEventResourceName() const { return {}; }

    static void setInstance(PuzzleServices* services);
    static PuzzleServices* getInstance();
    // The registered direction, 0 without services.
    static int turnDirection();
    static bool tutorialPlaying();
};
