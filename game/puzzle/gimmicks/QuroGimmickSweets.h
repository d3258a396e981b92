// Small sweets: the sugar cube and the sweet tea it dissolves in, the juicers that take their
// fruit, the fortune cookie that pays gimmick coins and the colourful chocolate pairs.
#pragma once

#include "game/puzzle/gimmicks/QuroGimmick.h"

class QuroGimmickSugarCube : public QuroGimmick {
public:
    bool isDeletableOnNeighborQuroDeletedNormal(int, const QuroCell*, const QuroCell*) const override { return true; }
    const std::string& getAnimeName(EAnimeType type, int& loop) override;
    // Carried into a sweet tea: plays its act and leaves the board.
    void dissolveAnimation(Callback callback) override;
};

class QuroGimmickSweetTea : public QuroGimmick {
public:
    void deleteGimmick(Callback callback, int delay) override;
    void deleteProc(int delayFrames, bool flag) override;
};

class QuroGimmickJuicer : public QuroGimmick {
public:
    void deleteGimmick(Callback callback, int delay) override;
    void deleteProc(int delayFrames, bool flag) override;
};

class QuroGimmickFortuneCookie : public QuroGimmick {
public:
    bool isSelectable(QuroCell* deleteFrom) const override;
    void deleteGimmick(Callback callback, int delay) override;
    GimmickId getMissionId() const override { return _gimmickId; }
    const std::string& getAnimeName(EAnimeType type, int& loop) override;
    bool isRare() const { return _quroFlag; }
    // One draw in [0, 2147483647] that gives a rare cookie: 400 of every 10000.
    static bool isRareDraw(int draw) { return draw % 10000 <= 399; }
};

class QuroGimmickColorfulChocolate : public QuroGimmick {
public:
    bool isSelectable(QuroCell* deleteFrom) const override;
    // A pair goes only with the partner: the board hands the objects next to the deleted group.
    bool isDeletableOnNeighborQuroDeleted(int quroId, const QuroCell* member, const QuroCell* neighbour) const override;
    GimmickId getMissionId() const override;
    void reportDeleted() override;
    void deleteGimmick(Callback callback, int delay) override;
    // 5161 with 5162 ... 5169 with 5170; -1 for 5160.
    static GimmickId partnerId(GimmickId id);
    bool isDeletableWith(const std::vector<const QuroBase*>& neighbours) const;

private:
    bool isLockedHere() const;
    bool isFirstOfPair() const { return _gimmickId >= 5161 && _gimmickId % 2 == 1; }
};
