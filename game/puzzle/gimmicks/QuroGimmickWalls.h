// The wall kinds: fixed walls, protruding walls that sink and rise every turn, and phase walls
// that block in the stage phases their wall type names.
#pragma once

#include "game/puzzle/QuroGimmickWallBase.h"

#include <array>
#include <string>

class QuroGimmickWallKind : public QuroGimmickWallBase {
public:
    // Art families and kinds that join a wall to the walls around it.
    struct Variant {
        char family = 0; // 'l', 'r', or 0 for a cap wall (no family)
        const char* kind = "center"; // "all", "back", "side", "center"
    };
    // The variant from the walls registered around the owning cell, blocking or not.
    Variant getWallVariant() const;
    // The wall's side in its owning cell (0 without one).
    int getOwnSide() const;
    // A wall always stands at the upper cell of its edge, whether that cell exists or not.
    engine::Vec2 getCellPosition() const override;

protected:
    QuroGimmickWallKind() = default;
    // Out: the wait. Sunk: the sinking the first time, the sunk wait after.
    void playRestPose(bool blocking);
    void showRestPose(bool blocking);
    // Rises (70) or sinks (69), rests out (1) or sunk (71), then calls done.
    void playSwitch(bool blocking, Callback done);

    bool _downShown = false;
};

class QuroGimmickWall : public QuroGimmickWallKind {
public:
    const std::string& getAnimeName(EAnimeType type, int& loop) override;
    bool isBlocking() const override { return true; }
    // "part_l_back" ... or "part_center" for a cap wall.
    std::string getWallPartName() const;
};

class QuroGimmickWallProtrude : public QuroGimmickWallKind {
public:
    const std::string& getAnimeName(EAnimeType type, int& loop) override;
    bool isBlocking() const override { return _wallType == 0; }
    void playDefaultWallAnime() override;
    void changeWallType(Callback done) override;
    // "l_back" ... or "center".
    std::string getWallPartName() const;
};

class QuroGimmickWallWhite : public QuroGimmickWallKind {
public:
    const std::string& getAnimeName(EAnimeType type, int& loop) override;
    bool isBlocking() const override;
    void setWallType(int type) override;
    void playDefaultWallAnime() override;
    void changeWallType(Callback done) override;
    // The art set ("l_3c" ...) and the animation name ("l_side" ...).
    std::pair<std::string, std::string> getWallPartName() const;
    bool isBlockingInPhase(int phase) const;

protected:
    bool _shownBlocking = false;
    std::array<bool, 4> _phaseBlocking {};
};
