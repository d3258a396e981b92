// Quro: the character piece (ordinary pieces, the mission pieces 11 and 21, the super pieces).
// Its animation tables and reactions build on this.
#pragma once

#include "game/puzzle/QuroAnimeTable.h"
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

    // The animation of a type, written into the current name; a type without an entry keeps the
    // previous name. The loop count is left to the caller's default.
    const std::string& getAnimeName(EAnimeType type, int& loop) override;
    QuroAbpChoice getAbpData(EAnimeType type) const;
    float getButtonOffsetY(EAnimeType type) const override { return getQuroButtonOffsetY(type, _myQuroIndex); }
    const std::string& getCurrentAnimeName() const { return _animeName; }
    // The delete and item-use effects' facing: against the board's turn, except on a floor whose
    // gimmick holds the piece, where the piece's own facing counts.
    bool getEffectFacing() const;
    // "r" or "l" for the character cells a type shows.
    const char* getFacingSuffix(EAnimeType type) const;
    void setMissionTarget(bool target) { _isMissionTarget = target; }
    bool isMissionTarget() const { return _isMissionTarget; }
    void setMyQuroIndex(int index) { _myQuroIndex = index; }
    int getMyQuroIndex() const { return _myQuroIndex; }

protected:
    Quro() = default;

private:
    QuroAnimeContext makeAnimeContext() const;

    bool _isMissionTarget = false;
    int _myQuroIndex = 0;
};
