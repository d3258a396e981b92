// QuroBoss: the boss standing over four cells of the board. Its animations, table and moves
// build on this; the cells ask only whether it blocks.
#pragma once

#include "game/puzzle/QuroBase.h"

class QuroBoss : public QuroBase {
public:
    static QuroBoss* create(int bossId);

    // Clears the boss slot of every cell that holds this boss.
    void detachFromCell() override;
    bool isSelectable(QuroCell*) const override { return false; }
    bool isUncovered() const override { return false; }
    void reportDeleted() override { }

    // A lifted boss lets refills pass under it.
    bool isLifted() const { return _lifted; }
    void setLifted(bool lifted) { _lifted = lifted; }

protected:
    QuroBoss() = default;

private:
    bool _lifted = false;
};
