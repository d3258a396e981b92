// QuroBoss: the boss standing over four cells of the board. Its animations, table and moves
// build on this; the cells ask only whether it blocks.
#pragma once

#include "game/puzzle/QuroBase.h"
#include "game/ui/EventManager.h"

#include <mutex>
#include <vector>

class QuroBoss : public QuroBase {
public:
    static QuroBoss* create(int bossId);
    static QuroBoss* createForDisplay(int bossId);

    // Hit points and move frequency from the boss table (0 without a row).
    bool initWithBossId(int bossId);

    // Clears the boss slot of every cell that holds this boss.
    void detachFromCell() override;
    bool isSelectable(QuroCell*) const override { return false; }
    bool isUncovered() const override { return false; }
    // Each hit on the boss counts down its mission of the current phase.
    void reportDeleted() override;

    bool letsFillPass() const override { return _lifted; }

    // A lifted boss lets refills pass under it.
    bool isLifted() const { return _lifted; }
    void setLifted(bool lifted) { _lifted = lifted; }
    // From the start of a landing until it knocks away what stands in its area, which stays in
    // sight until then.
    bool isLanding() const { return _landing; }
    int getMoveCountdown() const { return _moveCountdown; }
    void decrementMoveCountdown();
    int getHitPoint() const { return _hitPoint; }
    void setHitPoint(int hitPoint) { _hitPoint = hitPoint; }
    int getMoveFreq() const { return _moveFreq; }
    bool isHitThisTap() const { return _isHitThisTap; }
    int getHitCombo() const { return _hitCombo; }
    // A deletion of the current tap hit the boss.
    void addHitCombo();
    // What the boss's tap listener does when a tap begins.
    void onTapBegin();

    // The boss's four cells, then each reachable cell around the area; missing cells are skipped.
    std::vector<QuroCell*> getHitCellList() const;

    // A boss that never plays (mission display, header, stage dialog): no per-frame update.
    [[nodiscard]] bool initForDisplay(int bossId);
    void update(float dt) override;
    void popUp(Callback done) override;
    using QuroBase::popUp;
    const std::string& getAnimeName(EAnimeType type, int& loop) override;
    void setAbpData(EAnimeType type) override;
    void changePartCell(EAnimeType type) override;
    void playAnimeOnce(EAnimeType type) override;
    void playHitLoop();
    using QuroBase::playDamage;
    void playDamage();
    void playDamage(int, int) override { playDamage(); }
    // moveStep leaves the boss's gimmicks and calls its continuation; onMoved refills and picks
    // the new place; onFinished runs when the landing has ended.
    using MoveStep = std::function<void(std::function<void()>)>;
    void move(const MoveStep& moveStep, const Callback& onMoved, const Callback& onFinished);
    using QuroBase::move;
    void playLiftUp(Callback done);
    void moveToCellPosition(Callback done);
    void playLanding(Callback done);

    // The move waits for two steps (its own move and the board's refill); the last one to finish
    // runs landing. The count is taken under the lock, landing runs outside it.
    void setPendingMoveSteps(int steps);
    void releaseMoveStep(const std::function<void()>& landing);

protected:
    QuroBoss() = default;

private:
    bool _lifted = false;
    bool _landing = false;
    int _moveCountdown = 0;
    int _hitPoint = 0;
    int _moveFreq = 0;
    bool _isHitThisTap = false;
    int _hitCombo = 0;
    int _pendingMoveSteps = 0;
    std::mutex _moveLock;
    EventManager _eventManager;
};
