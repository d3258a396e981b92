// QuroNotice: the notice of the super piece that a pressed or hinted group would make.
#pragma once

#include "engine/scene/CCNode.h"

namespace anim {
class Player;
}

class QuroNotice : public engine::Node {
public:
    // Null when the notice animation cannot be set up; the caller then shows nothing.
    static QuroNotice* create(int kind, int quroId);

    // The "ch_common" cell the item part shows for a kind; empty to keep the part's own cell.
    static const char* getItemCell(int kind, bool turned);
    anim::Player* getPlayer() const { return _player; }

protected:
    QuroNotice() = default;
    [[nodiscard]] bool initWithKind(int kind, int quroId);

private:
    anim::Player* _player = nullptr;
};
