// The character piece's animation tables: which animation, which data set and where the touch
// button sits for each animation type. Pure data, so the tables can be checked without players.
#pragma once

#include "game/api/GimmickInfo.h"

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

struct QuroAnimeContext {
    GimmickId kind = 1;
    bool turned = false;
    // The delete and item-use effects' facing (the piece's own facing on a flag-4 floor).
    bool facing = true;
    bool missionTarget = false;
    bool tutorialPlaying = false;
    int nextGimmickId = 1;
    int myQuroIndex = 0;
    // A fresh random pick each time a name with two variants is asked.
    std::function<bool()> pick;
};

enum class QuroAnimePlayer { None, Body, Effect };

struct QuroAbpChoice {
    QuroAnimePlayer player = QuroAnimePlayer::None;
    const char* dataSet = nullptr;
};

// The super pieces a random change can produce, in draw order.
inline constexpr std::array<GimmickId, 4> kRandomSuperQuroKinds { 10002, 10003, 10001, 20000 };

bool isSuperQuroKind(GimmickId kind);
// Empty when the type has no entry (the caller keeps its previous name).
std::optional<std::string> getQuroAnimeName(int type, const QuroAnimeContext& context);
QuroAbpChoice getQuroAbpData(int type, const QuroAnimeContext& context);
float getQuroButtonOffsetY(int type, int myQuroIndex);

// The body's part names whose cells an animation start sets.
struct QuroPartNames {
    const char* item = "ch_item_dummy";
    const char* character = "ch_dummy";
    const char* glow = "ch_dummy_r_glow";
    const char* glowAdd = "ch_glow_dummy_add";
    const char* rainbow = "ch_item_rainbow_dummy_r";
};

QuroPartNames getQuroPartNames(int type, GimmickId kind, int nextGimmickId);

// What decides the facing of the character cells a type shows.
struct QuroFacingState {
    bool turned = false;
    // Covered by a floor gimmick that is not being deleted.
    bool onHoldingFloor = false;
    bool floorFlag4 = false;
    bool facingRight = true;
};

// "r" or "l".
const char* getQuroFacingSuffix(int type, const QuroFacingState& state);

// One step of setting the body's part images after an animation start.
struct QuroPartCellStep {
    enum class Kind {
        Cell, // part shows cell of cellMap
        Hide, // part hidden
        RainbowSprite, // the rainbow character sprite (facing in cell) centred on part
        Texture, // the "ch_dummy" cell map shows quroId's texture (big), after delayFrames
    };
    Kind kind = Kind::Cell;
    std::string part;
    std::string cellMap;
    std::string cell;
    int quroId = 0;
    bool big = false;
    int delayFrames = 0;

    bool operator==(const QuroPartCellStep&) const = default;
};

struct QuroPartCellContext {
    GimmickId kind = 1;
    int quroId = 0;
    int nextGimmickId = 1;
    int scoreUpQuroId = -1;
    int quroSubState = -1;
    // "r" or "l" (getQuroFacingSuffix).
    std::string facing = "r";
};

// The part images of a type, in the order they are set.
std::vector<QuroPartCellStep> getQuroPartCellSteps(int type, const QuroPartCellContext& context);
