// Quro: the character piece (ordinary pieces, the mission pieces 11 and 21, the super pieces).
// Its animation tables and reactions build on this.
#pragma once

#include "game/puzzle/QuroBase.h"

class Quro : public QuroBase {
public:
    static Quro* createWithIds(GimmickId gimmickId, int quroId);
    static Quro* createWithGimmick(GimmickId gimmickId, int quroId) { return createWithIds(gimmickId, quroId); }

    void detachFromCell() override;
    // Not fixed, and the cell's gimmick (if any) is a neriame or does not hold the piece.
    bool isSelectable(QuroCell* deleteFrom) const override;
    bool isUncovered() const override;
    void reportDeleted() override;

protected:
    Quro() = default;
};
