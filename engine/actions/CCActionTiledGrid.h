// Tiled-grid effects: each installs a tiled grid on its NodeGrid and recomputes every tile's corners
// from the tile's starting corners at every update (shake, shatter, shuffle, fade out along a
// front, switch off, wave, jump, split rows or columns).
//
// Random numbers: the shakers draw from the shared engine; ShuffleTiles and TurnOffTiles draw their
// order from an engine of their own, seeded at every start with their seed (any seed but
// 4294967295, which takes a fresh seed from makeRandomSeed), so a seed gives the same order on every
// platform. A draw onto 0..n-1 is the engine's 32-bit output modulo n.
#pragma once

#include "engine/actions/CCActionGrid.h"

#include <cstdint>
#include <random>
#include <vector>

namespace engine {

struct Quad3;

class ShakyTiles3D : public TiledGrid3DAction {
public:
    // Null for a range below 1.
    static ShakyTiles3D* create(float duration, const Size& gridSize, int range, bool shakeZ);
    [[nodiscard]] bool initWithDuration(float duration, const Size& gridSize, int range, bool shakeZ);
    ShakyTiles3D* clone() const override;
    void update(float t) override;

protected:
    int _randrange = 0;
    bool _shakeZ = false;
};

class ShatteredTiles3D : public TiledGrid3DAction {
public:
    // Null for a range below 1.
    static ShatteredTiles3D* create(float duration, const Size& gridSize, int range, bool shatterZ);
    [[nodiscard]] bool initWithDuration(float duration, const Size& gridSize, int range, bool shatterZ);
    ShatteredTiles3D* clone() const override;
    void update(float t) override;

protected:
    int _randrange = 0;
    bool _once = false;
    bool _shatterZ = false;
};

struct Tile {
    Vec2 position;
    Vec2 startPosition;
    Size delta;
};

class ShuffleTiles : public TiledGrid3DAction {
public:
    static constexpr unsigned int NO_RESEED = 4294967295u;

    static ShuffleTiles* create(float duration, const Size& gridSize, unsigned int seed);
    [[nodiscard]] bool initWithDuration(float duration, const Size& gridSize, unsigned int seed);

    void shuffle(unsigned int* array, unsigned int len);
    Size getDelta(const Size& pos) const;
    void placeTile(const Vec2& pos, const Tile& t);

    ShuffleTiles* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    unsigned int _seed = 0;
    unsigned int _tilesCount = 0;
    std::vector<unsigned int> _tilesOrder;
    std::vector<Tile> _tiles;
    std::mt19937 _random;
};

// Tiles shrink towards nothing behind a front sweeping from the bottom left to the top right.
class FadeOutTRTiles : public TiledGrid3DAction {
public:
    static FadeOutTRTiles* create(float duration, const Size& gridSize);
    // 1 leaves a tile whole, 0 switches it off, between shrinks it.
    virtual float testFunc(const Size& pos, float time);
    void turnOnTile(const Vec2& pos);
    void turnOffTile(const Vec2& pos);
    virtual void transformTile(const Vec2& pos, float distance);

    FadeOutTRTiles* clone() const override;
    void update(float t) override;
};

class FadeOutBLTiles : public FadeOutTRTiles {
public:
    static FadeOutBLTiles* create(float duration, const Size& gridSize);
    float testFunc(const Size& pos, float time) override;
    FadeOutBLTiles* clone() const override;
};

class FadeOutUpTiles : public FadeOutTRTiles {
public:
    static FadeOutUpTiles* create(float duration, const Size& gridSize);
    float testFunc(const Size& pos, float time) override;
    void transformTile(const Vec2& pos, float distance) override;
    FadeOutUpTiles* clone() const override;
};

class FadeOutDownTiles : public FadeOutUpTiles {
public:
    static FadeOutDownTiles* create(float duration, const Size& gridSize);
    float testFunc(const Size& pos, float time) override;
    FadeOutDownTiles* clone() const override;
};

// Tiles vanish one by one in a shuffled order.
class TurnOffTiles : public TiledGrid3DAction {
public:
    static TurnOffTiles* create(float duration, const Size& gridSize);
    static TurnOffTiles* create(float duration, const Size& gridSize, unsigned int seed);
    [[nodiscard]] bool initWithDuration(float duration, const Size& gridSize, unsigned int seed);

    void shuffle(unsigned int* array, unsigned int len);
    void turnOnTile(const Vec2& pos);
    void turnOffTile(const Vec2& pos);
    const std::vector<unsigned int>& getTilesOrder() const { return _tilesOrder; }

    TurnOffTiles* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    unsigned int _seed = 0;
    unsigned int _tilesCount = 0;
    std::vector<unsigned int> _tilesOrder;
    std::mt19937 _random;
};

// An amplitude wrapper's rate reaches these two.
class WavesTiles3D : public TiledGrid3DAction {
public:
    static WavesTiles3D* create(float duration, const Size& gridSize, unsigned int waves, float amplitude);
    [[nodiscard]] bool initWithDuration(float duration, const Size& gridSize, unsigned int waves, float amplitude);

    float getAmplitude() const { return _amplitude; }
    void setAmplitude(float amplitude) { _amplitude = amplitude; }
    float getAmplitudeRate() override { return _amplitudeRate; }
    void setAmplitudeRate(float rate) override { _amplitudeRate = rate; }

    WavesTiles3D* clone() const override;
    void update(float t) override;

protected:
    unsigned int _waves = 0;
    float _amplitude = 0.0f;
    float _amplitudeRate = 1.0f;
};

class JumpTiles3D : public TiledGrid3DAction {
public:
    static JumpTiles3D* create(float duration, const Size& gridSize, unsigned int numberOfJumps, float amplitude);
    [[nodiscard]] bool initWithDuration(
        float duration, const Size& gridSize, unsigned int numberOfJumps, float amplitude);

    float getAmplitude() const { return _amplitude; }
    void setAmplitude(float amplitude) { _amplitude = amplitude; }
    float getAmplitudeRate() override { return _amplitudeRate; }
    void setAmplitudeRate(float rate) override { _amplitudeRate = rate; }

    JumpTiles3D* clone() const override;
    void update(float t) override;

protected:
    unsigned int _jumps = 0;
    float _amplitude = 0.0f;
    float _amplitudeRate = 1.0f;
};

// Rows slide out alternately to the left and to the right. Null for 0 rows.
class SplitRows : public TiledGrid3DAction {
public:
    static SplitRows* create(float duration, unsigned int rows);
    [[nodiscard]] bool initWithDuration(float duration, unsigned int rows);
    SplitRows* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    unsigned int _rows = 0;
    Size _winSize;
};

// Columns slide out alternately downwards and upwards. Null for 0 columns.
class SplitCols : public TiledGrid3DAction {
public:
    static SplitCols* create(float duration, unsigned int cols);
    [[nodiscard]] bool initWithDuration(float duration, unsigned int cols);
    SplitCols* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    unsigned int _cols = 0;
    Size _winSize;
};

} // namespace engine
