// Collecting cups: every hit counts one toward the stage mission of the cup's reported id while
// the cup stays; once that mission is done the board's remove phase takes every such cup away.
#pragma once

#include "game/puzzle/gimmicks/QuroGimmick.h"

class QuroGimmickMarshmallowCup : public QuroGimmick {
public:
    int getCountGimmickId() const override { return 1901; }
    GimmickId getMissionId() const override { return getCountGimmickId(); }
    bool isSelectable(QuroCell* deleteFrom) const override;
    bool isDeletableOnNeighborQuroDeletedNormal(int quroId, const QuroCell*, const QuroCell*) const override;
    const std::string& getAnimeName(EAnimeType type, int& loop) override;
    void deleteGimmick(Callback callback, int delay) override;
    void removeGimmick(Callback callback, int delay) override;
    // Whether the mission of the reported id still wants cups.
    bool isCollecting() const;

protected:
    // The jelly beans cup names its waits as every gimmick does.
    virtual bool waitsWithoutEnd() const { return true; }
};

class QuroGimmickMarshmallowCupPortrait : public QuroGimmickMarshmallowCup {
public:
    int getCountGimmickId() const override { return 5151; }
    bool isDeletableOnNeighborQuroDeletedNormal(int quroId, const QuroCell*, const QuroCell*) const override;
    void changePartCell(EAnimeType) override { showCharacterPicture(); }
};

class QuroGimmickJellyBeansCup : public QuroGimmickMarshmallowCup {
public:
    int getCountGimmickId() const override { return 3701; }

protected:
    bool waitsWithoutEnd() const override { return false; }
};
