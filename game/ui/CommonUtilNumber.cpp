// Numbers drawn with digit images: part-hosted numbers on a screen's own player, and freestanding
// numbers on a player of "ui_num_all".
#include "game/ui/CommonUtil.h"

#include "anim/Player.h"
#include "game/ui/NumberSpriteCell.h"

#include <cstdio>

namespace {

// attachNumber replaces a number by finding it under this name; cells from makeNumberSpriteOfType
// carry no name until the caller gives one.
constexpr const char* kNumberChild = "NumberSprite";

// The row position is the style number callers pass, so rows must not be reordered or removed.
// Pack and animation are used by makeNumberPlayer, the image formats and the last two values by
// the cell. The last value has to agree with the formats: it is 0 where they take two numbers, as
// in "ui_num_w_%ddigit_%d", and 1 where they take one.
const CommonUtil::NumberPartStyle kStyles[CommonUtil::kNumberPartStyleCount] = {
    { "num_set_right", "num_2digit", "ui_num_w_%d", "ui_num_b_%d", 4, 1 }, // 0
    { "num_set_right", "num_3digit", "ui_num_w_%d", "ui_num_b_%d", 4, 1 }, // 1
    { "num_set_right", "num_9digit", "ui_num_w_%d", "ui_num_b_%d", 4, 1 }, // 2
    { "num_set_right", "num_header_coin", "ui_num_w_%d", "ui_num_b_%d", 4, 1 }, // 3
    { "num_set_time", "num_time_clover", "ui_num_w_time_%d", "ui_num_b_time_%d", 4, 1 }, // 4
    { "num_set_time", "num_time_mission", "ui_num_w_time_%d", "ui_num_b_time_%d", 4, 1 }, // 5
    { "num_set_time", "num_time_daily", "ui_num_w_time_%d", "ui_num_b_time_%d", 4, 1 }, // 6
    { "num_set_time", "num_flag", "ui_num_w_time_%d", "ui_num_b_time_%d", 4, 1 }, // 7
    { "num_set_right", "num_login", "ui_num_w_%d", "ui_num_b_%d", 4, 1 }, // 8
    { "num_set_right", "num_login_total", "ui_num_w_%d", "ui_num_b_%d", 4, 1 }, // 9
    { "num_set_right", "num_login_gift", "ui_num_w_%d", "ui_num_b_%d", 4, 1 }, // 10
    { "num_set_right", "num_gift", "ui_num_w_%d", "ui_num_b_%d", 4, 1 }, // 11
    { "num_set_left", "num_area", "ui_num_w_%d", "ui_num_b_%d", 4, 1 }, // 12
    { "num_set_center", "num_prepare_stage", "ui_num_w_%ddigit_%d", "ui_num_b_%ddigit_%d", 5, 0 }, // 13
    { "num_set_right", "num_coin", "ui_num_w_%d", "ui_num_b_%d", 4, 1 }, // 14
    { "num_set_center", "num_mission", "ui_num_w_%ddigit_%d", "ui_num_b_%ddigit_%d", 4, 0 }, // 15
    { "num_set_center", "num_mission_header", "ui_num_w_%ddigit_%d", "ui_num_b_%ddigit_%d", 4, 0 }, // 16
    { "num_set_right", "num_score_header", "ui_num_w_%d", "ui_num_b_%d", 4, 1 }, // 17
    { "num_set_center", "num_move", "ui_num_w_%ddigit_%d", "ui_num_b_%ddigit_%d", 5, 0 }, // 18
    { "num_set_center", "num_move_2", "ui_num_w_%ddigit_%d", "ui_num_b_%ddigit_%d", 5, 0 }, // 19
    { "num_set_right", "num_page", "ui_num_b_%d", "", 4, 1 }, // 20
    { "num_set_left", "num_quro_level_1", "ui_num_w_%d", "ui_num_b_%d", 4, 1 }, // 21
    { "num_set_left", "num_quro_level_mini", "ui_num_w_%d", "ui_num_b_%d", 4, 1 }, // 22
    { "num_set_left", "num_quro_level_after", "ui_num_w_%d", "ui_num_b_%d", 4, 1 }, // 23
    { "num_set_left", "num_quro_score", "ui_num_w_%d", "ui_num_b_%d", 4, 1 }, // 24
    { "num_set_left", "num_quro_score_mini", "ui_num_w_%d", "ui_num_b_%d", 4, 1 }, // 25
    { "num_set_left", "num_quro_score_after", "ui_num_w_%d", "ui_num_b_%d", 4, 1 }, // 26
    { "num_set_left", "num_quro_score_double", "ui_num_w_%d", "ui_num_b_%d", 4, 1 }, // 27
    { "num_box", "num_box_left", "ui_num_b_%d", "", 4, 1 }, // 28
    { "num_box", "num_box_max", "ui_num_b_%d", "", 4, 1 }, // 29
    { "num_box_kuji", "num_box_kuji", "ui_num_w_%ddigit_%d", "ui_num_b_%ddigit_%d", 5, 0 }, // 30
    { "num_time_fes", "num_time_fes", "ui_num_w_time_%d", "ui_num_b_time_%d", 4, 1 }, // 31
};

// The format must take exactly one int; the result is cut at 127 characters.
std::string groupName(const char* format, int n)
{
    char name[128];
    std::snprintf(name, sizeof(name), format, n);
    return name;
}

// Puts a number on the host in place of the one attached before. The host must not be null, which
// both callers check. If the cell cannot be made, the host is left without a number.
NumberSpriteCell* attachNumber(
    anim::Player* host, int number, int cellStyle, const char* front, const char* back, int kind)
{
    host->removeChildByName(kNumberChild, true);
    NumberSpriteCell* cell = NumberSpriteCell::create(host, front, back);
    if (!cell)
        return nullptr;
    cell->setName(kNumberChild);
    // Style and format kind are filled in before setNumber, so they are in place when the number
    // is set; makeNumberSpriteOfType keeps the same order.
    cell->style = cellStyle;
    cell->formatKind = kind;
    cell->setNumber(number);
    host->addChild(cell);
    return cell;
}

} // namespace

const CommonUtil::NumberPartStyle& CommonUtil::numberPartStyle(int style)
{
    // A style outside 0 to 31 falls back to row 0, so -1 and 32 both give "num_2digit" and the
    // table is never read past its ends. The reference stays valid for the whole run.
    return kStyles[style >= 0 && style < kNumberPartStyleCount ? style : 0];
}

// Accepts a null host, so setRightNumber and setDigitPartNumber can pass on a part player without
// testing it first.
NumberSpriteCell* CommonUtil::addNumberSprite(anim::Player* host, int number, int cellStyle)
{
    if (!host)
        return nullptr;
    return attachNumber(host, number, cellStyle, "ui_num_w_%d", "ui_num_b_%d", 1);
}

NumberSpriteCell* CommonUtil::replaceNumberSprite(anim::Player* host, int number, int cellStyle)
{
    // Adding already removes the earlier number, so replacing needs nothing more.
    return addNumberSprite(host, number, cellStyle);
}

// Uses images that differ by digit count. Their formats take two numbers, so the kind is 0 here,
// against 1 in addNumberSprite.
NumberSpriteCell* CommonUtil::addDigitNumberSprite(anim::Player* host, int number, int cellStyle)
{
    if (!host)
        return nullptr;
    return attachNumber(host, number, cellStyle, "ui_num_w_%ddigit_%d", "ui_num_b_%ddigit_%d", 0);
}

// The caller chooses the group; it is not worked out from the number. A digitCount of 3 writes
// into "num_set_right_num_3digit_1", whatever the number's length. No other group is hidden.
void CommonUtil::setRightNumber(anim::Player* player, int digitCount, int number)
{
    if (!player)
        return;
    addNumberSprite(player->getPartPlayer(groupName("num_set_right_num_%ddigit_1", digitCount)), number, 4);
}

// Shows a number in the one group laid out for its digit count. The group format takes that count,
// and the chosen group's player hosts the digits.
void CommonUtil::setDigitPartNumber(anim::Player* player, int number, const char* groupFormat, int cellStyle)
{
    if (!player)
        return;
    // All four groups are hidden first, because the last call may have shown another: going from
    // 120 to 95 would otherwise leave the three-digit group visible beside the two-digit one.
    for (int n = 1; n <= 4; ++n)
        player->setPartVisible(groupName(groupFormat, n), false);
    int digits = 0;
    if (number > 0) {
        // Counts decimal digits by dividing: 1250 goes 125, 12, 1, 0 and gives 4.
        for (int rest = number; rest > 0; rest /= 10)
            ++digits;
    } else if (number == 0) {
        // Zero goes straight to the two-digit group, even where a one-digit group exists.
        digits = 2;
    }
    // One-digit and negative numbers use the one-digit group if the animation has it and the
    // two-digit group otherwise. So 7 may land in either, depending on the player's parts.
    if (number < 0 || digits == 1)
        digits = player->getPart(groupName(groupFormat, 1)) ? 1 : 2;
    const std::string group = groupName(groupFormat, digits);
    player->setPartVisible(group, true);
    addNumberSprite(player->getPartPlayer(group), number, cellStyle);
}

// Price and sale price live in differently named groups, each with its own host, so replacing one
// number does not remove the other.
void CommonUtil::setShopPriceNumbers(anim::Player* player, int price, int salePrice)
{
    setDigitPartNumber(player, price, "num_set_right_num_%ddigit_1", 4);
    setDigitPartNumber(player, salePrice, "num_shop_sale_%ddigit_1", 4);
}

// Updates the sale groups only; the regular price keeps its digits and visibility.
void CommonUtil::setShopSaleNumber(anim::Player* player, int salePrice)
{
    setDigitPartNumber(player, salePrice, "num_shop_sale_%ddigit_1", 4);
}

// Builds a cell from a table row but neither names nor attaches it; that is left to the caller.
// The host is handed to the cell without a null test here.
NumberSpriteCell* CommonUtil::makeNumberSpriteOfType(anim::Player* host, int style, int number, int minDigits)
{
    const NumberPartStyle& row = numberPartStyle(style);
    NumberSpriteCell* cell = NumberSpriteCell::create(host, row.frontFormat, row.backFormat);
    if (!cell)
        return nullptr;
    cell->style = row.cellStyle;
    cell->formatKind = row.formatKind;
    cell->minDigits = minDigits;
    cell->setNumber(number);
    return cell;
}

// Unlike addNumberSprite, this gives the cell no name and removes no earlier one, so a second call
// adds another cell. To change the number, keep the returned cell or clear the host first. The
// host must not be null.
NumberSpriteCell* CommonUtil::addNumberSpriteOfType(anim::Player* host, int style, int number)
{
    NumberSpriteCell* cell = makeNumberSpriteOfType(host, style, number, 0);
    if (cell)
        host->addChild(cell);
    return cell;
}

// Makes a number that needs no screen player. The usual order is turned round: the cell is built
// on the new player, and then that player becomes the cell's child. Adding the returned cell to a
// node therefore brings the digit layout along with it.
NumberSpriteCell* CommonUtil::makeNumberPlayer(int style, int number)
{
    const NumberPartStyle& row = numberPartStyle(style);
    anim::Player* player = anim::Player::create();
    if (!player || !player->setData("ui_num_all"))
        return nullptr;
    // The row's animation is started before the cell is made, so the cell is built on a player
    // already set to that layout.
    player->play(row.packName, row.animeName, 0, 0);
    NumberSpriteCell* cell = makeNumberSpriteOfType(player, style, number, 0);
    if (cell)
        cell->addChild(player);
    return cell;
}

void CommonUtil::setPartNumberPlayer(anim::Player* player, const std::string& partName, int style, int number)
{
    if (!player)
        return;
    anim::Player* child = player->getPartPlayer(partName);
    if (!child)
        return;
    // Clears every child of the part's player, not only numbers, so nothing else should be kept
    // there. If no new number can be made, the part stays empty.
    child->removeAllChildren();
    if (NumberSpriteCell* cell = makeNumberPlayer(style, number))
        child->addChild(cell);
}
