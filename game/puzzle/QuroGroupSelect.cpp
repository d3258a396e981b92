// QuroGroup's highlight while a piece is pressed and its guide blink with the notice of the super
// piece the group would make.
#include "game/puzzle/QuroGroup.h"

#include "engine/core/CCRandom.h"
#include "game/api/StageShuffle.h"
#include "game/puzzle/PuzzleServices.h"
#include "game/puzzle/QuroBase.h"
#include "game/puzzle/QuroBoss.h"
#include "game/puzzle/QuroCell.h"
#include "game/puzzle/QuroNotice.h"

namespace {

void tapIfFree(QuroBase* object)
{
    if (object && object->isSelectable(nullptr))
        object->playTap();
}

// Every object of the cell, a placeholder in the gimmick layer included.
void forEachObjectAll(QuroCell* cell, const std::function<void(QuroBase*)>& fn)
{
    // forEachObject leaves out the placeholder with id 101, so it is added here. unSelect relies
    // on this to stop the placeholders of member cells too.
    cell->forEachObject(fn);
    if (QuroBase* layer = cell->getGimmickLayer(); layer && layer->getGimmickId() == 101)
        fn(layer);
}

} // namespace

void QuroGroup::select(QuroCell* cell, QuroBoss* boss)
{
    _selected = true;
    for (QuroCell* m : _memberCells) {
        QuroBase* piece = m->getQuro();
        // Only the pressed ordinary piece previews the result: kind 1 means no super piece would
        // come, so it just plays its tap. This branch skips the general loop, which is why the
        // floor is tapped separately.
        if (m == cell && piece && piece->getGimmickId() == 1) {
            const int kind = getSuperGimmickId();
            if (kind == 1)
                piece->playTap();
            else
                piece->showNotice(kind);
            tapIfFree(m->getFloorGimmick());
            continue;
        }
        m->forEachObject(tapIfFree);
    }
    for (const auto& [hit, count] : _hitCounts)
        if (hit)
            hit->forEachObject(tapIfFree);
    _selectedBoss = boss;
    if (boss)
        boss->playTap();
}

void QuroGroup::unSelect()
{
    if (!_selected)
        return;
    _selected = false;
    // Stopping does not ask isSelectable, so an object that became unselectable during the press
    // is stopped as well.
    auto stop = [](QuroBase* object) { object->playQuroStop(); };
    for (QuroCell* m : _memberCells)
        forEachObjectAll(m, stop);
    for (const auto& [hit, count] : _hitCounts)
        if (hit)
            hit->forEachObject(stop);
    if (_selectedBoss) {
        _selectedBoss->playQuroStop();
        _selectedBoss = nullptr;
    }
}

void QuroGroup::playQuroGuide()
{
    if (_memberCells.empty())
        return;
    auto guide = [this](bool second) {
        for (QuroCell* m : _memberCells)
            if (QuroBase* piece = m->getQuro())
                second ? piece->playGuide2() : piece->playGuide();
    };
    // A group led by a special piece blinks in the second style and gets no notice, as the super
    // piece kind is never asked for.
    const QuroBase* first = _memberCells.front()->getQuro();
    if (first && first->isSpecialQuro()) {
        guide(true);
        return;
    }
    const int kind = getSuperGimmickId();
    if (kind == 1) {
        guide(false);
        return;
    }
    guide(true);
    // The empty check at the top keeps this index valid. The draw comes before the layer check, so
    // the play random engine advances even when no notice can be shown.
    QuroCell* at = _memberCells[stageshuffle::drawBelow(engine::getPlayRandomEngine(), _memberCells.size())];
    QuroBase* piece = at->getQuro();
    PuzzleServices* services = PuzzleServices::getInstance();
    engine::Node* layer = services ? services->getNoticeLayer() : nullptr;
    if (!piece || !layer)
        return;
    if (QuroNotice* notice = QuroNotice::create(kind, piece->getQuroId())) {
        notice->setPosition(piece->getBodyPosition());
        layer->addChild(notice);
        // Kept so that stopQuroGuide can take the notice off the layer again.
        _notice = notice;
    }
}

void QuroGroup::stopQuroGuide()
{
    if (_notice) {
        _notice->removeFromParent();
        _notice = nullptr;
    }
    for (QuroCell* m : _memberCells)
        if (QuroBase* piece = m->getQuro())
            piece->playQuroStop();
}
