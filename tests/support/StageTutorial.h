// A new player's first stage opens with a tutorial on its board: a talk, a tap on the lit group,
// a talk; then the stage's own board and the game. A walk that plays such a stage follows it as a
// player does: it touches the talk's balloon, and then a piece of the lit group.
#pragma once

#include "anim/CustomSprite.h"
#include "anim/Player.h"
#include "engine/director/CCDirector.h"
#include "engine/scene/CCScene.h"
#include "game/puzzle/QuroBase.h"
#include "game/puzzle/QuroCell.h"
#include "game/puzzle/QuroMatrix.h"
#include "game/puzzle/screen/MainWnd.h"
#include "game/ui/BaseDialog.h"
#include "tests/support/PartTouch.h"

#include <optional>
#include <vector>

namespace stagetutorial {

namespace detail {

inline void dialogsUnder(engine::Node* node, std::vector<BaseDialog*>& out)
{
    if (node == nullptr)
        return;
    if (auto* dialog = dynamic_cast<BaseDialog*>(node))
        out.push_back(dialog);
    for (engine::Node* child : node->getChildren())
        dialogsUnder(child, out);
}

inline MainWnd* playWindowUnder(engine::Node* node)
{
    if (node == nullptr)
        return nullptr;
    if (auto* wnd = dynamic_cast<MainWnd*>(node))
        return wnd;
    for (engine::Node* child : node->getChildren())
        if (MainWnd* wnd = playWindowUnder(child))
            return wnd;
    return nullptr;
}

inline anim::CustomSprite* partUnder(engine::Node* node, const char* name)
{
    if (node == nullptr)
        return nullptr;
    if (auto* player = dynamic_cast<anim::Player*>(node))
        if (anim::CustomSprite* part = player->getPart(name))
            return part;
    for (engine::Node* child : node->getChildren())
        if (anim::CustomSprite* part = partUnder(child, name))
            return part;
    return nullptr;
}

} // namespace detail

// The guide character's talk open over the screen (taking touches or not); null when none is.
inline BaseDialog* talk()
{
    std::vector<BaseDialog*> dialogs;
    detail::dialogsUnder(engine::Director::getInstance()->getRunningScene(), dialogs);
    for (BaseDialog* dialog : dialogs)
        if (dialog->getAnimationName() == "qurogami_talk" && !dialog->isClosing())
            return dialog;
    return nullptr;
}

// The play window of the running scene; null off the board.
inline MainWnd* playWindow()
{
    return detail::playWindowUnder(engine::Director::getInstance()->getRunningScene());
}

// The board waits for the tutorial's guided tap: its tutorial state on a tap step.
inline bool waitsOnTheGuidedTap(MainWnd* wnd)
{
    QuroMatrix* board = wnd != nullptr ? wnd->getBoard() : nullptr;
    int type = 0;
    int tutorialId = 0;
    return board != nullptr && board->getMatrixState() == QuroMatrix::TutorialWaitTap
        && wnd->getTutorialStep(type, tutorialId) && (type == 1 || type == 2);
}

// A piece of the lit group that takes the guided tap now; null while none does (the pieces still
// popping up, no tap step).
inline QuroBase* guidedPiece(MainWnd* wnd)
{
    if (!waitsOnTheGuidedTap(wnd) || !wnd->isFocusShown())
        return nullptr;
    int type = 0;
    int tutorialId = 0;
    wnd->getTutorialStep(type, tutorialId);
    for (QuroCell* cell : wnd->getBoard()->getCellList()) {
        QuroBase* piece = cell->getQuro();
        if (piece != nullptr && piece->getButton() != nullptr && !piece->isActing()
            && wnd->getBoard()->isTapAllowedInTutorial(tutorialId, piece))
            return piece;
    }
    return nullptr;
}

// Where a player touches next to follow the tutorial, as a world point (design units, lower-left
// origin): the text of a talk that takes touches, or a piece of the lit group. None while nothing
// asks for a touch.
inline std::optional<engine::Vec2> nextTouch()
{
    if (BaseDialog* open = talk()) {
        if (!open->isActive() || open->player == nullptr)
            return std::nullopt;
        // The talk takes a touch anywhere but on its skip buttons, which stand at the top while
        // its balloon may still be moving in there: the screen's middle is clear of them.
        const engine::Size size = engine::Director::getInstance()->getWinSize();
        return engine::Vec2(size.width / 2, size.height / 2);
    }
    if (QuroBase* piece = guidedPiece(playWindow()))
        return parttouch::pointOf(piece->getButton());
    return std::nullopt;
}

// The tutorial holds the play: a talk is open over the board or the board waits on the guided tap.
inline bool holdsThePlay()
{
    return talk() != nullptr || waitsOnTheGuidedTap(playWindow());
}

} // namespace stagetutorial
