/*
 * Shows the points of a deletion as flying numbers and reports the sum to the game. The manager
 * keeps one layer and passes each call to the current pop-up. There every piece's number plays at
 * its place, flies to the base point and is added to a running total; after the last arrival the
 * group, drum and combo bonuses fly in one after another. The pop-up then completes once,
 * dispatches the total and removes itself. Number cells draw the digits by swapping the cells of
 * named parts, and each step is started by the end callback of the one before, so a callback that
 * never runs stops the chain.
 */
#include "game/puzzle/screen/PuzzleScoreAnime.h"

#include "anim/Player.h"
#include "anim/ResourceManager.h"
#include "engine/actions/CCActionInstant.h"
#include "engine/actions/CCActionInterval.h"
#include "engine/actions/CCActionProperty.h"
#include "game/puzzle/PuzzleServices.h"
#include "game/puzzle/screen/PlayScreenServices.h"
#include "game/ui/CommonUtil.h"
#include "game/ui/EventManager.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <new>

namespace {

// About 0.23 seconds, for piece scores and bonuses alike.
constexpr float kFlyTime = 7.0f / 30.0f;
constexpr int kTallyChannel = 83;

void playTally(bool interrupt)
{
    if (PlayScreenServices* services = PlayScreenServices::getInstance())
        services->playSeOnChannel(kTallyChannel, interrupt);
}

// Uses the thresholds of ScoreNumberSpriteCell::sizeClass, so a group's voice and its number art
// change at the same sizes. They differ only below 3, where 0 means no voice. A group of 12 gives
// 5, one of 11 gives 4.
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

template <class T> T* makeNode()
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
    // The result of initPlayer is not checked: a cell without its art is still handed out, and
    // playScore then keeps time for it without drawing.
    auto* cell = new (std::nothrow) ScoreNumberSpriteCell();
    if (cell == nullptr)
        return nullptr;
    if (!cell->init()) {
        delete cell;
        return nullptr;
    }
    cell->autorelease();
    cell->initPlayer();
    return cell;
}

bool ScoreNumberSpriteCell::initPlayer()
{
    if (!anim::ResourceManager::getInstance()->isDataKeyExists("ef_puzzle_num"))
        return false;
    anim::Player* player = anim::Player::create();
    if (player == nullptr || !player->setData("ef_puzzle_num"))
        return false;
    // Set only once the data has loaded, so the other methods can take a non-null _player as ready
    // to play.
    _player = player;
    addChild(_player);
    return true;
}

// 1203 gives 4. Zero and negative values give 0, so the loops built on this count show no digit
// for them.
int ScoreNumberSpriteCell::digitCount(int value)
{
    int digits = 0;
    for (int rest = value; rest > 0; rest /= 10)
        ++digits;
    return digits;
}

int ScoreNumberSpriteCell::sizeClass(int count)
{
    if (count >= 20)
        return 7;
    if (count >= 15)
        return 6;
    if (count >= 12)
        return 5;
    if (count >= 9)
        return 4;
    if (count >= 7)
        return 3;
    if (count >= 3)
        return 2;
    return 1;
}

// The cap matches the digits each type has room for, 5, 6 or 7. It limits only what is drawn; the
// score that gets dispatched is not cut. An unknown type returns -1, which playScore takes as
// nothing to play.
int ScoreNumberSpriteCell::capOf(int type)
{
    switch (type) {
    case kNormal:
    case kDamage:
        return 99999;
    case kTotal:
        return 999999;
    case kFinalLarge:
    case kFinal:
        return 9999999;
    default:
        return -1;
    }
}

// A cell is played repeatedly, as the total is, so parts switched on for the last number must be
// reset or its extra digits would remain beside a shorter one.
void ScoreNumberSpriteCell::clearParts()
{
    _partCells.clear();
    if (_player != nullptr) {
        _player->resetPartCell();
        _player->resetPartVisible();
    }
}

// The part is recorded in _partCells even without a player, so the record tells what the cell
// should show whether or not art is loaded.
void ScoreNumberSpriteCell::showCell(const std::string& part, const std::string& cell, const char* map)
{
    _partCells[part] = cell;
    if (_player != nullptr) {
        _player->setPartVisible(part, true);
        _player->setPartCell(part, map, cell);
    }
}

void ScoreNumberSpriteCell::hidePart(const std::string& part)
{
    _partCells.erase(part);
    if (_player != nullptr)
        _player->setPartVisible(part, false);
}

// Returns false when nothing was started; onEnd will then not be called from here and the caller
// has to see to it. The callback is cleared before onEnd runs, because onEnd may start the next
// number on this same player and set a callback of its own, which clearing afterwards would wipe
// out.
bool ScoreNumberSpriteCell::playOnce(const std::string& animation, const std::function<void()>& onEnd)
{
    _animation = animation;
    if (_player == nullptr || !_player->hasAnime(animation))
        return false;
    _player->setPlayEndCallback([onEnd](anim::Player* ended) {
        ended->setPlayEndCallback(nullptr);
        if (onEnd)
            onEnd();
    });
    _player->play(animation, 1, 0);
    return true;
}

// Plays one number and calls onEnd when its animation is over. Starting another number on the same
// cell replaces the first: its end callback is overwritten or its wait stopped, so the earlier
// onEnd no longer runs.
void ScoreNumberSpriteCell::playScore(int type, int score, int count, const std::function<void()>& onEnd)
{
    clearParts();
    _type = type;
    _score = score;
    // Tag 1 marks the wait that stands in for missing art. Left running, it would fire the
    // previous number's onEnd in the middle of this one.
    stopActionByTag(1);
    const int cap = capOf(type);
    // An unknown type draws nothing but still reports its end, so whatever waits on it goes on.
    if (cap < 0) {
        if (onEnd)
            onEnd();
        return;
    }
    int value = std::min(score, cap);
    const int digits = digitCount(value);
    char text[64];
    const char* format = type == kTotal ? "ef_num_add/ef_num_add_%ddigit"
        : type == kFinalLarge           ? "ef_num_all/ef_num_all_%ddigit"
        : type == kFinal                ? "ef_num_all/ef_num_all_%ddigit_s"
                                        : "ef_num_normal/ef_num_%ddigit";
    // The animation is picked by the number of digits: a kFinal of 12345 plays
    // "ef_num_all/ef_num_all_5digit_s".
    std::snprintf(text, sizeof text, format, digits);
    if (!playOnce(text, onEnd)) {
        // Without the number art the number still takes its few frames, so chains keep their
        // pace.
        if (onEnd) {
            auto* wait = engine::Sequence::create(engine::DelayTime::create(CommonUtil::framesToSeconds(kPlayFrames)),
                engine::CallFunc::create(onEnd), nullptr);
            wait->setTag(1);
            runAction(wait);
        }
    }
    // Wider numbers are pushed further in from the edge: 4 digits give 40, 5 give 70, 6 give 100.
    auto edgeRule = [](int d) { return static_cast<float>(d * 30 - 80); };
    if (type == kNormal || type == kFinal) {
        _digitCell = "ef_del_num_1_%d";
        if (type == kFinal && digits >= 4)
            shiftAtEdge(316, digits, edgeRule, edgeRule);
    } else if (type == kDamage) {
        _digitCell = "ef_del_num_damage_%d";
    } else {
        const int size = sizeClass(count);
        // The doubled percent sign leaves a "%d" in the result, to be filled per digit below. Size
        // 3 gives "ef_del_num_3_%d", and the digit 7 then turns it into "ef_del_num_3_7".
        std::snprintf(text, sizeof text, "ef_del_num_%d_%%d", size);
        _digitCell = text;
        std::snprintf(text, sizeof text, "ef_del_num_%d_comma", size);
        showCell("ef_del_num_dummy_comma", text);
        if (type == kFinalLarge) {
            std::snprintf(text, sizeof text, "ef_del_txt_%d", size);
            showCell("ef_del_txt_2", text);
        }
        shiftAtEdge(316, digits, edgeRule, edgeRule);
    }
    // Place 1 is the ones digit. For 1203 the loop sets place 1 to 3, place 2 to 0, place 3 to 2
    // and place 4 to 1, each on a "w" part and a "dummy" part that have to show the same digit.
    for (int i = 1; i <= digits; ++i, value /= 10) {
        const int k = value % 10;
        char part[48];
        char cell[48];
        std::snprintf(part, sizeof part, "ef_del_num_w_%ddigit_%d", digits, i);
        std::snprintf(cell, sizeof cell, "ef_del_num_w_%d", k);
        showCell(part, cell);
        std::snprintf(part, sizeof part, "ef_del_num_dummy_%ddigit_%d", digits, i);
        std::snprintf(cell, sizeof cell, _digitCell.c_str(), k);
        showCell(part, cell);
    }
}

// Needs _digitCell set beforehand, as it is the format for the cell names. The part names say
// "2digit" whatever the length, so a third digit goes to "ef_del_num_w_2digit_3".
void ScoreNumberSpriteCell::setDigits(int value, int maxDigits)
{
    const int digits = digitCount(value);
    char part[48];
    char cell[48];
    for (int i = 1; i <= digits; ++i, value /= 10) {
        const int k = value % 10;
        std::snprintf(part, sizeof part, "ef_del_num_w_2digit_%d", i);
        std::snprintf(cell, sizeof cell, "ef_del_num_w_%d", k);
        showCell(part, cell);
        std::snprintf(part, sizeof part, "ef_del_num_dummy_2digit_%d", i);
        std::snprintf(cell, sizeof cell, _digitCell.c_str(), k);
        showCell(part, cell);
    }
    // Places beyond the number are hidden: 7 with a maximum of 2 shows place 1 and hides place 2.
    // maxDigits only bounds this hiding and does not shorten a longer number.
    for (int i = digits + 1; i <= maxDigits; ++i) {
        std::snprintf(part, sizeof part, "ef_del_num_w_2digit_%d", i);
        hidePart(part);
        std::snprintf(part, sizeof part, "ef_del_num_dummy_2digit_%d", i);
        hidePart(part);
    }
}

void ScoreNumberSpriteCell::playQurokoroBonus(int groupSize)
{
    clearParts();
    playOnce("ef_num_qurobonus/ef_num_qurobonus", nullptr);
    setBonusCount(groupSize);
    const int digits = digitCount(groupSize);
    // The shift is worked out from the full group size, so the cell has room for the final count
    // from the start and does not move while the count climbs. A group of 12 moves in by 60 on the
    // left and by 50 on the right.
    shiftAtEdge(
        316, digits, [](int d) { return static_cast<float>(d * 30); }, [](int) { return 50.0f; });
}

// Called again for each arriving piece, so the art grows with the count: going from 2 to 3
// switches from size 1 to size 2, for the digits and the word together.
void ScoreNumberSpriteCell::setBonusCount(int count)
{
    _bonusCount = count;
    const int size = sizeClass(count);
    char text[48];
    std::snprintf(text, sizeof text, "ef_del_num_%d_%%d", size);
    _digitCell = text;
    std::snprintf(text, sizeof text, "ef_del_txt_bonus_%d", size);
    showCell("ef_del_txt_bonus", text);
    setDigits(count, 2);
}

void ScoreNumberSpriteCell::playDrumBonus(int percent)
{
    clearParts();
    playOnce("ef_num_drumbonus/ef_num_drumbonus", nullptr);
    _drumPercent = percent;
    _digitCell = "ef_del_num_drum_%d";
    setDigits(percent, 3);
    // A percent of the total, not points: its sign says so.
    showCell("ef_del_txt_bonus", "ef_del_txt_drum");
    const int digits = digitCount(percent);
    // The two shifts cannot add up: each compares the position without its offset, and that equals
    // 237 or 316 but not both.
    if (digits == 3)
        shiftAtEdge(
            237, 3, [](int) { return 30.0f; }, [](int) { return 0.0f; });
    shiftAtEdge(
        316, digits, [](int d) { return static_cast<float>(d * 30 + 20); }, [](int) { return 70.0f; });
}

void ScoreNumberSpriteCell::playCombo(int count)
{
    clearParts();
    playOnce("ef_num_combo/ef_num_comobo", nullptr);
    _comboCount = count;
    _digitCell = "ef_del_num_combo_%d";
    setDigits(count, 2);
    // Hits on the boss in a row, not points: its word says so, in the player's language.
    showCell("ef_del_txt_bonus", "ef_del_txt_combo", "eff_del_words");
}

// Moves a cell inwards if it stands exactly at plus or minus halfWidth, and leaves it alone
// anywhere else. The last offset is taken off first, so repeated calls do not creep: at -316, 5
// digits shift by 70 to -246, and 6 digits then start from -316 again and end at -216. On the
// right the rule's value is subtracted.
void ScoreNumberSpriteCell::shiftAtEdge(int halfWidth, int digits, const DistanceRule& left, const DistanceRule& right)
{
    const float x = getPositionX();
    const float before = x - _edgeOffset;
    if (std::abs(before) != static_cast<float>(halfWidth))
        return;
    const float offset = before < 0 ? left(digits) : -right(digits);
    _edgeOffset = offset;
    setPositionX(before + offset);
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

// Runs however the pop-up ends, by its own removal or with its layer, so the manager's pointer to
// it is dropped in either case.
PuzzleScoreAnime::~PuzzleScoreAnime()
{
    if (onGone)
        onGone(this);
}

// The callback is part of the cell's own action, so a cell that is removed in flight takes its
// callback with it.
void PuzzleScoreAnime::fly(ScoreNumberSpriteCell* cell, const engine::Vec2& target, const std::function<void()>& then)
{
    cell->runAction(
        engine::Sequence::create(engine::MoveTo::create(kFlyTime, target), engine::CallFunc::create(then), nullptr));
}

// Index is a delay in frames, which makes the pieces of one deletion appear one after another. The
// number plays at the piece, then flies to the base point and counts on arrival. A score of 0
// starts nothing and brings no arrival.
void PuzzleScoreAnime::playNormalScore(int score, const engine::Vec2& position, int index)
{
    if (score == 0 || _completed)
        return;
    CommonUtil::delayCallFrames(
        this,
        [this, score, position, index] {
            // The pop-up may have completed during the delay; a number started now would miss the
            // total already dispatched.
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
                    // The extra reference keeps the cell alive while arrive drops it from _pending
                    // and the parent lets it go.
                    cell->retain();
                    arrive(score, index, cell);
                    cell->removeFromParent();
                    cell->release();
                });
            });
        },
        index);
}

// Adds one landed piece and decides whether it was the last. With a group of 3 and scores 50, 40
// and 60 the total reads 50 and 90 as kNormal, then 150 as kTotal, and the third arrival moves on
// to the bonuses.
void PuzzleScoreAnime::arrive(int score, int index, ScoreNumberSpriteCell* cell)
{
    if (_completed)
        return;
    _pending.eraseObject(cell);
    const int before = _arrived;
    _arrived = before + 1;
    // The group's count already shows 1 from its start, so it is raised from the second arrival
    // on.
    if (_groupCell != nullptr && _groupSize >= 1 && before >= 1)
        _groupCell->setBonusCount(before + 1);
    _total += score;
    const int type = _total > 99 ? ScoreNumberSpriteCell::kTotal : ScoreNumberSpriteCell::kNormal;
    bool last = false;
    // With a group size the arrivals are counted against it; without one, the piece that leaves
    // _pending empty is taken as the last.
    if (_groupSize >= 1) {
        if (_arrived > _groupSize)
            return;
        last = _arrived == _groupSize;
    } else {
        last = _pending.empty();
    }
    // With no bonus to wait for, the final number replaces the running total at once. The tally
    // sound is skipped here because doComplete plays it.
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
    // A group of 3 or more is shown even without points; one of 1 or 2 needs a bonus score. A
    // refused call leaves _groupSize untouched, and arrive goes by that.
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
    // The call above laid the cell out for the full size; the count now goes back to 1 and climbs
    // with the arrivals.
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

// Flies in one bonus per call, in the order group, drum, combo; continueBonusScore shows the new
// total and comes back here for the next. The order affects the sum, since the percent applies to
// the pieces and the group bonus but not to the combo. A total of 1000 with group 200, drum 50 and
// combo 300 runs 1200, 1800, 2100.
void PuzzleScoreAnime::checkBonusScore()
{
    if (_completed)
        return;
    auto targetOf = [this](ScoreNumberSpriteCell* cell, float down) {
        // When the bonus started at the base point the cell drops straight down from where it
        // stands, keeping any shift from the edge. Otherwise it flies to below the base point.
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
            // Computed as a double and limited to the int range before the cast, since casting a
            // larger value would be undefined. The fraction is cut off: 150 raised by 25 percent
            // is 187.5 and becomes 187.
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

// The group cell needs no test, as it flies before the others. With no drum or combo left the
// pop-up completes, using the large final number from a group of 3 up.
void PuzzleScoreAnime::continueBonusScore()
{
    if (_drumCell == nullptr && _comboCell == nullptr) {
        doComplete(_groupSize < 3 ? ScoreNumberSpriteCell::kFinal : ScoreNumberSpriteCell::kFinalLarge);
        return;
    }
    playTally(true);
    showTotal(ScoreNumberSpriteCell::kTotal, _groupSize, [this] { checkBonusScore(); });
}

// The flag is set before anything else, so pieces still delayed or in flight can neither change
// the total nor complete a second time. The score is dispatched as the final number starts, not
// when it ends.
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

// The first arrival with a given index interrupts the sound already on the channel; later ones
// with that index do not.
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
        // A later init may already have put another layer in place, and an old layer going away
        // must not clear that one.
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

// The former layer is only forgotten, not removed; that is left to its parent. With a null parent
// the manager has no layer, and startScoreAnime does nothing.
void PuzzleScoreAnimeManager::init(engine::Node* parent)
{
    _current = nullptr;
    _layer = nullptr;
    if (parent == nullptr)
        return;
    LayerNode* layer = makeNode<LayerNode>();
    if (layer == nullptr)
        return;
    parent->addChild(layer);
    _layer = layer;
}

// The new pop-up takes over all further calls, while an earlier one still in the layer plays to
// its end on its own.
void PuzzleScoreAnimeManager::startScoreAnime(const engine::Vec2& position)
{
    if (_layer == nullptr)
        return;
    PuzzleScoreAnime* anime = PuzzleScoreAnime::create(position);
    if (anime == nullptr)
        return;
    anime->onGone = [this](PuzzleScoreAnime* gone) {
        // Compared because an earlier pop-up may end after a newer one has become current.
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

// Shows a single number that belongs to no pop-up and removes itself when it has played. Outside a
// tutorial the score is dispatched even if there is no layer to draw on.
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

// The layer itself stays, so new pop-ups can start right after. A pop-up removed before it
// completed dispatches no score.
void PuzzleScoreAnimeManager::clear()
{
    if (_layer != nullptr)
        _layer->removeAllChildren();
    _current = nullptr;
}
