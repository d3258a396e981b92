#include "game/puzzle/screen/PuzzleHeaderUI.h"

#include "game/api/GameData.h"

#include <limits>
#include <new>

PuzzleHeaderUI* PuzzleHeaderUI::sInstance = nullptr;

PuzzleHeaderUI* PuzzleHeaderUI::create(anim::Player* layoutPlayer)
{
    auto* header = new (std::nothrow) PuzzleHeaderUI();
    if (header == nullptr)
        return nullptr;
    if (!header->init()) {
        delete header;
        return nullptr;
    }
    header->_layout = layoutPlayer;
    header->autorelease();
    header->_events.addAddScoreEventListener([header](int score, int) { header->addScore(score); });
    sInstance = header;
    return header;
}

PuzzleHeaderUI::~PuzzleHeaderUI()
{
    if (sInstance == this)
        sInstance = nullptr;
}

void PuzzleHeaderUI::setMoveNum(int remaining)
{
    _moves = remaining < 0 ? 0 : remaining;
}

void PuzzleHeaderUI::refreshMoves()
{
    const GameData* game = GameData::getInstance();
    if (game != nullptr)
        setMoveNum(game->getMoveLimit() - game->getMovesUsed());
}

bool PuzzleHeaderUI::isMissionOpenFor(int gimmickId, int quroId) const
{
    const GameData* game = GameData::getInstance();
    if (game == nullptr)
        return false;
    const int index = game->getRule().findMissionIndex(gimmickId, quroId);
    return index >= 0 && game->getMissionRemainCountAt(index) > 0;
}

void PuzzleHeaderUI::addScore(int points)
{
    if (points <= 0)
        return;
    _score = points > std::numeric_limits<int>::max() - _score ? std::numeric_limits<int>::max() : _score + points;
}
