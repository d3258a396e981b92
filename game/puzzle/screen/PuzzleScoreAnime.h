// Score pop-ups of a deletion: every piece's points fly into a running total, the bonus numbers
// follow, the final total plays and goes to the header as one score event.
//
//   startScoreAnime -> playNormalScore x n (index frames apart) -> arrivals -> bonuses fly in
//     -> doComplete: final total, "event_AddScore", voice -> the pop-up removes itself
//
// ScoreNumberSpriteCell is the number node; without the number art it "plays" for a few frames.
#pragma once

#include "engine/core/CCVector.h"
#include "engine/scene/CCNode.h"

namespace anim {
class Player;
}

#include <functional>
#include <map>
#include <set>
#include <string>

class ScoreNumberSpriteCell : public engine::Node {
public:
    // 0 piece number, 2 damage, 4 running total of three digits and more, 8 and 9 final totals.
    enum EScoreType { kNormal = 0, kDamage = 2, kTotal = 4, kFinalLarge = 8, kFinal = 9 };
    static constexpr int kPlayFrames = 6;
    using DistanceRule = std::function<float(int)>;

    static ScoreNumberSpriteCell* create();
    // Plays the number; onEnd once when it has played (at once for a type without a style).
    void playScore(int type, int score, int count, const std::function<void()>& onEnd);
    void playScore(int type, int score, const std::function<void()>& onEnd) { playScore(type, score, 1, onEnd); }
    void playQurokoroBonus(int groupSize);
    void setBonusCount(int count);
    void playDrumBonus(int percent);
    void playCombo(int count);
    // Pushes a cell standing exactly at +-halfWidth from the edge inwards by the rule of its side
    // for the digit count; the previous push is taken off first.
    void shiftAtEdge(int halfWidth, int digits, const DistanceRule& left, const DistanceRule& right);

    // Digits of a number; 0 for 0 or below.
    static int digitCount(int value);
    // The size class of a group's piece count (1-7).
    static int sizeClass(int count);
    // The largest number a type shows; -1 for a type without a style.
    static int capOf(int type);

    int getLastType() const { return _type; }
    int getLastScore() const { return _score; }
    int getBonusCount() const { return _bonusCount; }
    int getDrumPercent() const { return _drumPercent; }
    int getComboCount() const { return _comboCount; }
    // The cell each part shows now (what the number art draws).
    const std::map<std::string, std::string>& getPartCells() const { return _partCells; }
    const std::string& getAnimation() const { return _animation; }
    float getEdgeOffset() const { return _edgeOffset; }

private:
    ScoreNumberSpriteCell() = default;
    bool initPlayer();
    void clearParts();
    void showCell(const std::string& part, const std::string& cell, const char* map = "eff_del_num");
    void hidePart(const std::string& part);
    // Bonus digits on the two-digit parts: positions past the number (up to maxDigits) hidden.
    void setDigits(int value, int maxDigits);
    bool playOnce(const std::string& animation, const std::function<void()>& onEnd);

    anim::Player* _player = nullptr;
    std::map<std::string, std::string> _partCells;
    std::string _digitCell;
    std::string _animation;
    float _edgeOffset = 0.0f;
    int _type = -1;
    int _score = 0;
    int _bonusCount = 0;
    int _drumPercent = 0;
    int _comboCount = 0;
};

class PuzzleScoreAnime : public engine::Node {
public:
    static PuzzleScoreAnime* create(const engine::Vec2& base);
    ~PuzzleScoreAnime() override;

    void playNormalScore(int score, const engine::Vec2& position, int index);
    void playQurokoroBonus(int groupSize, int bonusScore, const engine::Vec2& position);
    void playDrumBonus(int percent, const engine::Vec2& position);
    void playCombo(int count, int bonusScore, const engine::Vec2& position);
    void countSkippedPiece() { ++_arrived; }
    void checkBonusScore();
    void continueBonusScore();
    void doComplete(int type);
    void playTallySound(int index);

    bool isCompleted() const { return _completed; }
    int getTotal() const { return _total; }
    ScoreNumberSpriteCell* getTotalCell() const { return _totalCell; }
    ScoreNumberSpriteCell* getGroupBonusCell() const { return _groupCell; }
    // Every (type, total) the total cell has shown, for the presentation checks.
    const std::vector<std::pair<int, int>>& getShownTotals() const { return _shown; }

    // Called with the pop-up when it is destroyed; the manager forgets it then.
    std::function<void(PuzzleScoreAnime*)> onGone;

private:
    PuzzleScoreAnime() = default;
    void arrive(int score, int index, ScoreNumberSpriteCell* cell);
    void showTotal(int type, int count, const std::function<void()>& onEnd);
    void fly(ScoreNumberSpriteCell* cell, const engine::Vec2& target, const std::function<void()>& then);

    engine::Vec2 _base;
    engine::Vec2 _bonusPos;
    ScoreNumberSpriteCell* _totalCell = nullptr;
    engine::Vector<ScoreNumberSpriteCell*> _pending;
    int _arrived = 0;
    ScoreNumberSpriteCell* _groupCell = nullptr;
    int _groupScore = 0;
    int _groupSize = 0;
    ScoreNumberSpriteCell* _drumCell = nullptr;
    int _drumPercent = 0;
    ScoreNumberSpriteCell* _comboCell = nullptr;
    int _comboCount = 0;
    int _comboScore = 0;
    int _total = 0;
    bool _completed = false;
    std::set<int> _tallied;
    std::vector<std::pair<int, int>> _shown;
};

// The process-wide entry of the board's score calls; plain pointers that are cleared when their
// nodes go.
class PuzzleScoreAnimeManager {
public:
    static PuzzleScoreAnimeManager* getInstance();

    void init(engine::Node* parent);
    void startScoreAnime(const engine::Vec2& position);
    void playNormalScore(int score, const engine::Vec2& position, int index);
    void playQurokoroBonus(int groupSize, int bonusScore, const engine::Vec2& position);
    void playDrumBonus(int percent, const engine::Vec2& position);
    void playCombo(int count, int bonusScore, const engine::Vec2& position);
    void countSkippedPiece();
    void playAllsScoreAnime(int score, const engine::Vec2& position);
    void playAllsScoreAnime(int score) { playAllsScoreAnime(score, engine::Vec2(0, 600)); }
    void clear();

    engine::Node* getLayer() const { return _layer; }
    PuzzleScoreAnime* getCurrent() const { return _current; }

private:
    class LayerNode;
    friend class LayerNode;
    engine::Node* _layer = nullptr;
    PuzzleScoreAnime* _current = nullptr;
};
