// What the board objects ask of the app shell: the game-wide turn direction. The app shell
// implements it and registers it at start-up; tests register a double. Without one the
// direction is 0 (characters facing right, refill from the lower right).
#pragma once

class PuzzleServices {
public:
    virtual ~PuzzleServices() = default;

    // 0 at the start of a stage; the board's turn-around flips it between 0 and 1.
    virtual int getTurnDirection() const = 0;

    static void setInstance(PuzzleServices* services);
    static PuzzleServices* getInstance();
    // The registered direction, 0 without services.
    static int turnDirection();
};
