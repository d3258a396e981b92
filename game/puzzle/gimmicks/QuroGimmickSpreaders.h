// Gimmicks that put other gimmicks on the cells around them: the neriame bottles and floors, the
// jelly material and the chocolate chip cookie.
#pragma once

#include "game/puzzle/gimmicks/QuroGimmick.h"

#include <vector>

class QuroGimmickNeriame : public QuroGimmick {
public:
    bool isSelectable(QuroCell*) const override { return true; }
    void changePartCell(EAnimeType type) override;
};

class QuroGimmickExtendNeriame : public QuroGimmick {
public:
    bool isSelectable(QuroCell*) const override { return true; }
    void changePartCell(EAnimeType type) override;
    const std::string& getAnimeName(EAnimeType type, int& loop) override;
    // The growth into a new cell at the end of a turn.
    void playGrowth2(Callback callback) override;
};

// Breaks when hit and, 45 frames on, pours its kind onto the cells chosen by pourTargets and
// onto its own cell; calls back when its own cell's share is done.
class QuroGimmickSpillingGimmick : public QuroGimmick {
public:
    void deleteGimmick(Callback callback, int delay) override;

protected:
    QuroGimmickSpillingGimmick() = default;
    virtual std::vector<QuroCell*> pourTargets(const QuroCell* own) const = 0;
    virtual void pourInto(QuroCell* cell, Callback done) const = 0;
};

class QuroGimmickNeriameBottle : public QuroGimmickSpillingGimmick {
protected:
    std::vector<QuroCell*> pourTargets(const QuroCell* own) const override;
    void pourInto(QuroCell* cell, Callback done) const override;
};

class QuroGimmickExtendNeriameBottle : public QuroGimmickNeriameBottle {
protected:
    void pourInto(QuroCell* cell, Callback done) const override;
};

class QuroGimmickJellyMaterial : public QuroGimmickSpillingGimmick {
protected:
    std::vector<QuroCell*> pourTargets(const QuroCell* own) const override;
    void pourInto(QuroCell* cell, Callback done) const override;
};

class QuroGimmickChocolateChipCookie : public QuroGimmick {
public:
    bool isDeletableOnNeighborQuroDeletedNormal(int, const QuroCell*, const QuroCell*) const override { return true; }
    void deleteGimmick(Callback callback, int delay) override;
    void playGrowth(Callback callback) override;
    bool isPopPending() const override { return _charged; }
    void playPop(Callback callback) override;
    bool isCharged() const { return _charged; }
    const std::vector<QuroCell*>& getChipTargets() const { return _chipTargets; }

private:
    std::vector<QuroCell*> _chipTargets;
    bool _charged = false;
};
