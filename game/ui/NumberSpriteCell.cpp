/*
 * Draws an int by showing one part per digit on a player's animation, and can walk the shown value
 * to a target over several frames. setNumber and the update tick both end in showNumber, which
 * hides the digit parts of every layout and then lights the ones the value needs through
 * setDigitPart. Part names come from the two printf formats, cell names from the style row plus
 * the digit. The owner's style, formatKind and minDigits are read at each showing, so a change
 * appears with the next number shown.
 */
#include "game/ui/NumberSpriteCell.h"

#include "anim/Player.h"

#include <cstdio>

namespace {

const NumberSpriteCell::CellStyle kCellStyles[] = {
    { "ui_num", "ui_num_w_", "ui_num_b_" },
    { "ui_num", "ui_num_w_", "ui_num_b2_" },
    { "ui_num", "ui_num_w_", "ui_num_b2_" },
    { "ma_num_map", "ma_button_num_on_", "" },
    { "ui_num", "ui_num_28_w_", "ui_num_28_b_" },
    { "ui_num", "ui_num_56_w_", "ui_num_56_b_" },
    { "ui_num", "ui_num_28_w_", "" },
    { "ui_num", "ui_num_56_w_", "" },
};

// Count steps: the first row whose bound the difference reaches.
struct Step {
    std::int64_t atLeast;
    std::int64_t step;
};
// Rows must stay in descending order of bound, because countStep takes the first that fits. No
// step is larger than its bound, so a count cannot overshoot, and the last row keeps any remaining
// difference moving. Rising by 100 goes 31, 21, 11, 11, 3 and so on.
const Step kUpSteps[] = { { 1000000, 333331 }, { 600000, 233331 }, { 300000, 133331 }, { 100000, 33331 },
    { 60000, 23331 }, { 30000, 13331 }, { 10000, 3331 }, { 6000, 2331 }, { 3000, 1331 }, { 1000, 331 }, { 600, 231 },
    { 300, 131 }, { 100, 31 }, { 60, 21 }, { 30, 11 }, { 10, 3 }, { 1, 1 } };
// Falls are capped at 3331 a frame: a fall of 1000000 starts with 3331 where a rise of the same
// size starts with 333331.
const Step kDownSteps[] = { { 10000, 3331 }, { 6000, 2331 }, { 3000, 1331 }, { 1000, 331 }, { 600, 231 }, { 300, 131 },
    { 100, 31 }, { 60, 21 }, { 30, 11 }, { 10, 3 }, { 1, 1 } };

// Expects a magnitude of 0 or more; 0 counts as one digit, so zero is drawn as a single 0.
int digitCount(std::int64_t magnitude)
{
    int n = 1;
    while (magnitude >= 10) {
        magnitude /= 10;
        ++n;
    }
    return n;
}

} // namespace

const NumberSpriteCell::CellStyle& NumberSpriteCell::cellStyle(int index)
{
    const int count = static_cast<int>(sizeof(kCellStyles) / sizeof(kCellStyles[0]));
    // An index outside the table falls back to the first row.
    return kCellStyles[index >= 0 && index < count ? index : 0];
}

std::int64_t NumberSpriteCell::countStep(std::int64_t diff)
{
    if (diff > 0) {
        for (const Step& s : kUpSteps)
            if (diff >= s.atLeast)
                return s.step;
    } else if (diff < 0) {
        for (const Step& s : kDownSteps)
            if (-diff >= s.atLeast)
                return -s.step;
    }
    return 0;
}

NumberSpriteCell* NumberSpriteCell::create(anim::Player* digitPlayer, const char* frontFormat, const char* backFormat)
{
    auto* cell = new NumberSpriteCell();
    if (cell->initWithPlayer(digitPlayer, frontFormat, backFormat)) {
        cell->autorelease();
        return cell;
    }
    delete cell;
    return nullptr;
}

bool NumberSpriteCell::initWithPlayer(anim::Player* digitPlayer, const char* frontFormat, const char* backFormat)
{
    if (!Node::init() || !digitPlayer)
        return false;
    _digitPlayer = digitPlayer;
    _frontFormat = frontFormat ? frontFormat : "";
    _backFormat = backFormat ? backFormat : "";
    _digitPlayer->pause();
    _digitPlayer->setFrameNo(0);
    return true;
}

NumberSpriteCell::~NumberSpriteCell()
{
    unscheduleUpdate();
}

void NumberSpriteCell::setNumber(int value)
{
    _targetValue = value;
    showNumber(value);
}

void NumberSpriteCell::setNumberDeferred(int value)
{
    _targetValue = value;
    scheduleUpdate();
}

void NumberSpriteCell::update(float)
{
    // 64-bit: the difference of far-apart ints does not fit an int.
    const std::int64_t diff = static_cast<std::int64_t>(_targetValue) - _shownValue;
    // Reached one tick after the target is hit, or on the first tick when the value was already
    // shown; it draws the target once more and ends the updates.
    if (diff == 0) {
        showNumber(_targetValue);
        unscheduleUpdate();
        return;
    }
    // The step has the sign of the difference, and the sum lies between the shown value and the
    // target, so it fits an int.
    showNumber(static_cast<int>(_shownValue + countStep(diff)));
}

// The format's placeholders must match formatKind: one int for kind 1, two for kind 0. With kind 0
// a format like "n_%d_%d" names the ones digit of a three-digit number "n_3_1". Another kind gives
// an empty name, so no digit is drawn.
std::string NumberSpriteCell::makePartName(const std::string& format, int count, int position) const
{
    char name[128];
    if (formatKind == 1)
        std::snprintf(name, sizeof(name), format.c_str(), position);
    else if (formatKind == 0)
        std::snprintf(name, sizeof(name), format.c_str(), count, position);
    else
        return {};
    return name;
}

// Shows or hides one digit position. False means the layout has no front part there, which
// showNumber's hiding loop uses as its end mark.
bool NumberSpriteCell::setDigitPart(int position, int count, int digit, bool show)
{
    const std::string front = makePartName(_frontFormat, count, position);
    if (front.empty() || !_digitPlayer->getPart(front))
        return false;
    const std::string back = _backFormat.empty() ? std::string() : makePartName(_backFormat, count, position);
    const CellStyle& cells = cellStyle(style);
    const std::string digitText = std::to_string(digit % 10);
    if (!back.empty()) {
        // A style without a back prefix hides the back part even while the digit is shown.
        if (show && cells.backPrefix[0] != '\0') {
            _digitPlayer->setPartVisible(back, true);
            _digitPlayer->setPartCell(back, cells.cellMap, cells.backPrefix + digitText);
        } else {
            _digitPlayer->setPartVisible(back, false);
        }
    }
    _digitPlayer->setPartVisible(front, show);
    if (show)
        _digitPlayer->setPartCell(front, cells.cellMap, cells.frontPrefix + digitText);
    // A separator (thousands comma, a clock's colon) stands and falls with the digit left of it.
    if (!back.empty() && _digitPlayer->getPart(back))
        for (const char* separator : { "_comma", "_colon" }) {
            _digitPlayer->setPartVisible(back + separator, show);
            _digitPlayer->setPartVisible(front + separator, show);
        }
    return true;
}

void NumberSpriteCell::showNumber(int value)
{
    _digitPlayer->resetPartCell();
    _digitPlayer->resetPartVisible();
    _shownValue = value;

    // Hides every digit before the new ones are lit, so a shorter number leaves no old digits
    // behind. Kind 0 has a separate set of parts per digit count, so counts are tried until one
    // has no first position; kind 1 has a single set and needs one pass.
    for (int count = 1;; ++count) {
        int found = 0;
        for (int position = 1; setDigitPart(position, count, 0, false); ++position)
            ++found;
        if (formatKind != 0 || found == 0)
            break;
    }

    // 64-bit: the magnitude of the lowest int does not fit an int.
    std::int64_t magnitude = value < 0 ? -static_cast<std::int64_t>(value) : value;
    const int digits = digitCount(magnitude);
    int position = 1;
    // Lights digits from the ones upward and pads with zeros to minDigits: 7 with minDigits 3 puts
    // 7, 0, 0 on positions 1, 2, 3. A position the layout lacks is skipped.
    for (; position <= digits || position <= minDigits; ++position) {
        setDigitPart(position, digits, static_cast<int>(magnitude % 10), true);
        magnitude /= 10;
    }
    const int lastPosition = position - 1;

    if (value < 0) {
        _digitPlayer->pauseAtFrame(1);
        // The minus sign is made at the first negative number and reused afterwards. If its data
        // cannot be set the pointer is cleared, and the next negative number tries again.
        if (!_minusPlayer) {
            _minusPlayer = anim::Player::create();
            if (_minusPlayer && _minusPlayer->setData("ui_num_all")) {
                _digitPlayer->addChild(_minusPlayer);
                _minusPlayer->play("num_set_right/num_minus", 0, 0);
            } else {
                _minusPlayer = nullptr;
            }
        }
        if (_minusPlayer) {
            anim::PartStateInfo back;
            // The sign goes 28 units left of the highest digit's back part; without that part's
            // state it keeps its former place.
            if (_digitPlayer->getPartState(back, makePartName(_backFormat, digits, lastPosition)))
                _minusPlayer->setPositionX(back.x - 28);
            _minusPlayer->setVisible(true);
        }
    } else {
        _digitPlayer->pauseAtFrame(0);
        if (_minusPlayer)
            _minusPlayer->setVisible(false);
    }
}

void NumberSpriteCell::setVisible(bool visible)
{
    Node::setVisible(visible);
    // The digits belong to the player, which is this cell's parent, so hiding the cell alone would
    // leave them on screen.
    _digitPlayer->setVisible(visible);
}

void NumberSpriteCell::restartAnime()
{
    // Sets the player running again after the pause showNumber leaves it in.
    _digitPlayer->resumeFromFrame(0);
}

void NumberSpriteCell::clearShaders()
{
    _digitPlayer->clearPartShaders();
    if (_minusPlayer)
        _minusPlayer->clearPartShaders();
}
