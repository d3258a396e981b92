// The parfait: a large gimmick over four cells holding one to four sweets, each showing the
// character whose group takes it. The hit on the last sweet deletes the parfait.
#pragma once

#include "game/puzzle/gimmicks/QuroGimmick.h"

#include <functional>
#include <vector>

class QuroGimmickParfaitPortrait : public QuroGimmick {
public:
    bool initWithQuroId(GimmickId id, int quroId, int extra) override;
    bool isDeletableOnNeighborQuroDeletedNormal(int quroId, const QuroCell* deleted, const QuroCell*) const override;
    void deleteGimmick(Callback callback, int delay) override;
    void playDamage(int damage, int delayFrames, QuroCell* cell) override;
    // Fewer than two sweets left: the next hit deletes the parfait.
    bool isHitFull() const override;
    const std::string& getAnimeName(EAnimeType type, int& loop) override;
    GimmickId getMissionId() const override { return 3201; }
    void changePartCell(EAnimeType type) override;
    void setAbpData(EAnimeType type) override;

    // Takes the sweet of slot away after delay frames, or the whole parfait when slot < 0.
    void playDeleteParfait(int slot, int delay, const std::function<void(anim::Player*)>& endCallback);
    void showDeleteParts(bool deleting);
    void setSweetQuroTexture(anim::Player* partPlayer, int slot);

    // The target of a slot; a slot beyond the characters in play shares the target of slot
    // j mod k, so that every sweet can be taken.
    int getTargetQuroId(int slot) const;
    const std::vector<int>& getTargetQuroIds() const { return _targetQuroIds; }
    const std::vector<int>& getSweetStates() const { return _sweetStates; }
    int getLastHitQuroId() const { return _lastHitQuroId; }
    int countSweets() const;

private:
    bool isPresent(int slot) const;
    int pickSlot() const;

    std::vector<int> _targetQuroIds;
    std::vector<int> _sweetStates;
    // Written by the neighbour test that lets a group hit the parfait.
    mutable int _lastHitQuroId = 0;
};
