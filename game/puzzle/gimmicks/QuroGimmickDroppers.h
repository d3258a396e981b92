// Gimmicks that drop products after a hit: the sweets balloons and the big scone. A hit marks
// them; the board's post-processing then lets them throw into its changeable cells.
#pragma once

#include "game/puzzle/gimmicks/QuroGimmick.h"

class QuroGimmickSweetsBalloon : public QuroGimmick {
public:
    bool isLastLevel() const override { return _gimmickId != 5202; }
    const std::string& getAnimeName(EAnimeType type, int& loop) override;
    bool isDeletableOnNeighborQuroDeletedNormal(int, const QuroCell*, const QuroCell*) const override { return true; }
    void deleteGimmick(Callback callback, int delay) override;
    bool isPopPending() const override { return _popLevel > 0; }
    void playPop(Callback callback) override;
    // 0 idle, 1 pop after stepping down from 5202, 2 the small balloon's last pop.
    int getPopLevel() const { return _popLevel; }
    // Cell indices a tutorial keeps free of products.
    static bool isTutorialCell(const QuroCell* cell);

private:
    int _popLevel = 0;
};

class QuroGimmickSconeBig : public QuroGimmick {
public:
    bool isSelectable(QuroCell* deleteFrom) const override;
    bool isDeletableOnNeighborQuroDeletedNormal(int, const QuroCell*, const QuroCell*) const override { return true; }
    void deleteGimmick(Callback callback, int delay) override;
    bool isPopPending() const override { return _isPopReady; }
    void playPop(Callback callback) override;
    bool isPopReady() const { return _isPopReady; }

private:
    bool _isPopReady = false;
};
