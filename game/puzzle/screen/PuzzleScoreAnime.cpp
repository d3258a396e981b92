#include "game/puzzle/screen/PuzzleScoreAnime.h"

#include "engine/actions/CCActionInstant.h"
#include "engine/actions/CCActionInterval.h"
#include "engine/actions/CCActionProperty.h"
#include "game/puzzle/PuzzleServices.h"
#include "game/puzzle/screen/PlayScreenServices.h"
#include "game/ui/CommonUtil.h"
#include "game/ui/EventManager.h"

#include <memory>
#include <new>

namespace {

constexpr float kFlyTime = 7.0f / 30.0f;
constexpr int kTallyChannel = 83;

void playTally(bool interrupt)
{
    if (PlayScreenServices* services = PlayScreenServices::getInstance())
        services->playSeOnChannel(kTallyChannel, interrupt);
}

int voiceForGroup(int size)
{
    if (size >= 20)
        return 7;
    if (size >= 15)
        return 6;
    if (size >= 12)
        return 5;
    if (size >= 9)
        return 4;
    if (size >= 7)
        return 3;
    if (size >= 3)
        return 2;
    return 0;
}

template <class T> T* make()
{
    auto* node = new (std::nothrow) T();
    if (node == nullptr)
        return nullptr;
    if (!node->init()) {
        delete node;
        return nullptr;
    }
    node->autorelease();
    return node;
}

} // namespace

// --- number cell ---------------------------------------------------------------------------------

ScoreNumberSpriteCell* ScoreNumberSpriteCell::create()
{
    auto* cell = new (std::nothrow) ScoreNumberSpriteCell();
    if (cell == nullptr)
        return nullptr;
    if (!cell->init()) {
        delete cell;
        return nullptr;
    }
    cell->autorelease();
    return cell;
}

void ScoreNumberSpriteCell::playScore(int type, int score, int count, const std::function<void()>& onEnd)
{
    (void)count;
    _type = type;
    _score = score;
    stopActionByTag(1);
    if (!onEnd)
        return;
    auto* wait = engine::Sequence::create(
        engine::DelayTime::create(CommonUtil::framesToSeconds(kPlayFrames)), engine::CallFunc::create(onEnd), nullptr);
    wait->setTag(1);
    runAction(wait);
}

// --- one deletion's pop-up -----------------------------------------------------------------------

PuzzleScoreAnime* PuzzleScoreAnime::create(const engine::Vec2& base)
{
    auto* anime = new (std::nothrow) PuzzleScoreAnime();
    if (anime == nullptr)
        return nullptr;
    if (!anime->init()) {
        delete anime;
        return nullptr;
    }
    anime->autorelease();
    anime->_base = base;
    anime->_totalCell = ScoreNumberSpriteCell::create();
    if (anime->_totalCell != nullptr) {
        anime->_totalCell->setPosition(base);
        anime->addChild(anime->_totalCell, 4);
    }
    return anime;
}

PuzzleScoreAnime::~PuzzleScoreAnime()
{
    if (onGone)
        onGone(this);
}

void PuzzleScoreAnime::fly(ScoreNumberSpriteCell* cell, const engine::Vec2& target, const std::function<void()>& then)
{
    cell->runAction(
        engine::Sequence::create(engine::MoveTo::create(kFlyTime, target), engine::CallFunc::create(then), nullptr));
}

void PuzzleScoreAnime::playNormalScore(int score, const engine::Vec2& position, int index)
{
    if (score == 0 || _completed)
        return;
    CommonUtil::delayCallFrames(
        this,
        [this, score, position, index] {
            if (_completed)
                return;
            ScoreNumberSpriteCell* cell = ScoreNumberSpriteCell::create();
            if (cell == nullptr)
                return;
            _pending.pushBack(cell);
            cell->setPosition(position);
            addChild(cell, 2);
            cell->playScore(ScoreNumberSpriteCell::kNormal, score, 1, [this, cell, score, index] {
                if (_completed)
                    return;
                fly(cell, _base, [this, cell, score, index] {
                    cell->retain();
                    arrive(score, index, cell);
                    cell->removeFromParent();
                    cell->release();
                });
            });
        },
        index);
}

void PuzzleScoreAnime::arrive(int score, int index, ScoreNumberSpriteCell* cell)
{
    if (_completed)
        return;
    _pending.eraseObject(cell);
    const int before = _arrived;
    _arrived = before + 1;
    if (_groupCell != nullptr && _groupSize >= 1 && before >= 1)
        _groupCell->setBonusCount(before + 1);
    _total += score;
    const int type = _total > 99 ? ScoreNumberSpriteCell::kTotal : ScoreNumberSpriteCell::kNormal;
    bool last = false;
    if (_groupSize >= 1) {
        if (_arrived > _groupSize)
            return;
        last = _arrived == _groupSize;
    } else {
        last = _pending.empty();
    }
    if (last && _groupCell == nullptr && _drumPercent == 0 && _comboCell == nullptr) {
        doComplete(ScoreNumberSpriteCell::kFinal);
        return;
    }
    playTallySound(index);
    if (last)
        showTotal(type, 1, [this] { checkBonusScore(); });
    else
        showTotal(type, 1, nullptr);
}

void PuzzleScoreAnime::showTotal(int type, int count, const std::function<void()>& onEnd)
{
    if (_totalCell == nullptr)
        return;
    _shown.emplace_back(type, _total);
    _totalCell->playScore(type, _total, count, onEnd);
}

void PuzzleScoreAnime::playQurokoroBonus(int groupSize, int bonusScore, const engine::Vec2& position)
{
    if (_completed || !(groupSize > 2 || (groupSize >= 1 && bonusScore >= 1)))
        return;
    _bonusPos = position;
    _groupScore = bonusScore;
    _groupSize = groupSize;
    if (_groupCell != nullptr)
        _groupCell->removeFromParent();
    _groupCell = ScoreNumberSpriteCell::create();
    if (_groupCell == nullptr)
        return;
    _groupCell->setPosition(position);
    addChild(_groupCell, 5);
    _groupCell->playQurokoroBonus(groupSize);
    _groupCell->setBonusCount(1);
}

void PuzzleScoreAnime::playDrumBonus(int percent, const engine::Vec2& position)
{
    if (percent == 0 || _completed)
        return;
    _bonusPos = position;
    _drumPercent = percent;
    if (_drumCell != nullptr)
        _drumCell->removeFromParent();
    _drumCell = ScoreNumberSpriteCell::create();
    if (_drumCell == nullptr)
        return;
    _drumCell->setPosition(position);
    addChild(_drumCell, 5);
    _drumCell->playDrumBonus(percent);
}

void PuzzleScoreAnime::playCombo(int count, int bonusScore, const engine::Vec2& position)
{
    if (_completed)
        return;
    _comboCount = count;
    _comboScore = bonusScore;
    if (_comboCell != nullptr)
        _comboCell->removeFromParent();
    _comboCell = ScoreNumberSpriteCell::create();
    if (_comboCell == nullptr)
        return;
    _comboCell->setPosition(position);
    addChild(_comboCell, 5);
    _comboCell->playCombo(count);
}

void PuzzleScoreAnime::checkBonusScore()
{
    if (_completed)
        return;
    auto targetOf = [this](ScoreNumberSpriteCell* cell, float down) {
        const engine::Vec2 origin = _bonusPos == _base ? cell->getPosition() : _base;
        return engine::Vec2(origin.x, origin.y - down);
    };
    if (_groupCell != nullptr) {
        ScoreNumberSpriteCell* cell = _groupCell;
        fly(cell, targetOf(cell, 60), [this, cell] {
            _groupCell = nullptr;
            _total += _groupScore;
            cell->removeFromParent();
            continueBonusScore();
        });
    } else if (_drumCell != nullptr) {
        ScoreNumberSpriteCell* cell = _drumCell;
        fly(cell, targetOf(cell, 120), [this, cell] {
            _drumCell = nullptr;
            const double raised = static_cast<double>(_total) * (1.0 + _drumPercent / 100.0);
            _total = raised >= 2147483647.0 ? 2147483647
                : raised <= -2147483648.0   ? -2147483647 - 1
                                            : static_cast<int>(raised);
            cell->removeFromParent();
            continueBonusScore();
        });
    } else if (_comboCell != nullptr) {
        ScoreNumberSpriteCell* cell = _comboCell;
        fly(cell, engine::Vec2(_base.x, _base.y - 120), [this, cell] {
            _comboCell = nullptr;
            _total += _comboScore;
            cell->removeFromParent();
            continueBonusScore();
        });
    } else {
        continueBonusScore();
    }
}

void PuzzleScoreAnime::continueBonusScore()
{
    if (_drumCell == nullptr && _comboCell == nullptr) {
        doComplete(_groupSize < 3 ? ScoreNumberSpriteCell::kFinal : ScoreNumberSpriteCell::kFinalLarge);
        return;
    }
    playTally(true);
    showTotal(ScoreNumberSpriteCell::kTotal, _groupSize, [this] { checkBonusScore(); });
}

void PuzzleScoreAnime::doComplete(int type)
{
    if (_completed || _totalCell == nullptr)
        return;
    _completed = true;
    playTally(true);
    showTotal(type, _groupSize, [this] {
        _totalCell->removeFromParent();
        _totalCell = nullptr;
        // The pop-up's own removal ends the node that runs this callback: after this frame.
        runAction(engine::RemoveSelf::create());
    });
    EventManager::dispatchAddScoreEvent(_total, 0);
    if (const int voice = voiceForGroup(_groupSize); voice != 0)
        if (PlayScreenServices* services = PlayScreenServices::getInstance())
            services->playVoice(voice);
}

void PuzzleScoreAnime::playTallySound(int index)
{
    if (_completed)
        return;
    const bool first = _tallied.insert(index).second;
    playTally(first);
}

// --- manager -------------------------------------------------------------------------------------

// The layer tells the manager when it goes, so no plain pointer outlives it.
class PuzzleScoreAnimeManager::LayerNode : public engine::Node {
public:
    ~LayerNode() override
    {
        PuzzleScoreAnimeManager* manager = PuzzleScoreAnimeManager::getInstance();
        if (manager->_layer == this) {
            manager->_layer = nullptr;
            manager->_current = nullptr;
        }
    }
};

PuzzleScoreAnimeManager* PuzzleScoreAnimeManager::getInstance()
{
    static PuzzleScoreAnimeManager instance;
    return &instance;
}

void PuzzleScoreAnimeManager::init(engine::Node* parent)
{
    _current = nullptr;
    _layer = nullptr;
    if (parent == nullptr)
        return;
    LayerNode* layer = make<LayerNode>();
    if (layer == nullptr)
        return;
    parent->addChild(layer);
    _layer = layer;
}

void PuzzleScoreAnimeManager::startScoreAnime(const engine::Vec2& position)
{
    if (_layer == nullptr)
        return;
    PuzzleScoreAnime* anime = PuzzleScoreAnime::create(position);
    if (anime == nullptr)
        return;
    anime->onGone = [this](PuzzleScoreAnime* gone) {
        if (_current == gone)
            _current = nullptr;
    };
    _layer->addChild(anime, 2);
    _current = anime;
}

void PuzzleScoreAnimeManager::playNormalScore(int score, const engine::Vec2& position, int index)
{
    if (_current != nullptr && !PuzzleServices::tutorialPlaying())
        _current->playNormalScore(score, position, index);
}

void PuzzleScoreAnimeManager::playQurokoroBonus(int groupSize, int bonusScore, const engine::Vec2& position)
{
    if (_current != nullptr && !PuzzleServices::tutorialPlaying())
        _current->playQurokoroBonus(groupSize, bonusScore, position);
}

void PuzzleScoreAnimeManager::playDrumBonus(int percent, const engine::Vec2& position)
{
    if (_current != nullptr)
        _current->playDrumBonus(percent, position);
}

void PuzzleScoreAnimeManager::playCombo(int count, int bonusScore, const engine::Vec2& position)
{
    if (_current != nullptr)
        _current->playCombo(count, bonusScore, position);
}

void PuzzleScoreAnimeManager::countSkippedPiece()
{
    if (_current != nullptr)
        _current->countSkippedPiece();
}

void PuzzleScoreAnimeManager::playAllsScoreAnime(int score, const engine::Vec2& position)
{
    if (PuzzleServices::tutorialPlaying())
        return;
    if (_layer != nullptr) {
        if (ScoreNumberSpriteCell* cell = ScoreNumberSpriteCell::create()) {
            cell->setPosition(position);
            _layer->addChild(cell, 4);
            cell->playScore(
                ScoreNumberSpriteCell::kFinal, score, 1, [cell] { cell->runAction(engine::RemoveSelf::create()); });
        }
    }
    EventManager::dispatchAddScoreEvent(score, 0);
}

void PuzzleScoreAnimeManager::clear()
{
    if (_layer != nullptr)
        _layer->removeAllChildren();
    _current = nullptr;
}
