/*
 * Sets icons and the festival score bonus on the animation players it is given, addressing their
 * parts by name, and looks up the animation type numbers of a set. The bonus display hangs on one
 * count of seconds: getFestBonusLevel turns it into a level from 0 to 5, the time within the level
 * follows from that, and setFestScoreBonus shows the level's parts, moves its marker and fills the
 * gauge. These methods store nothing in the manager; what is shown lives in the players.
 */
#include "game/ui/UIManager.h"

#include "anim/CustomSprite.h"
#include "anim/Player.h"
#include "game/ui/GaugeSprite.h"
#include "game/ui/NumberSpriteCell.h"
#include "game/ui/UiFrameRoles.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>

namespace {

struct GachaItemIcon {
    int kind;
    const char* cell;
};

// The cell has to be looked up, as it cannot be computed from the kind: the letters run a, c, b
// within each group, so 12 is c and 13 is b.
constexpr GachaItemIcon kGachaItemIcons[] = {
    { 11, "ui_gifticon_ga-item_a_1" },
    { 12, "ui_gifticon_ga-item_c_1" },
    { 13, "ui_gifticon_ga-item_b_1" },
    { 21, "ui_gifticon_ga-item_a_2" },
    { 22, "ui_gifticon_ga-item_c_2" },
    { 23, "ui_gifticon_ga-item_b_2" },
    { 31, "ui_gifticon_ga-item_a_3" },
    { 32, "ui_gifticon_ga-item_c_3" },
    { 33, "ui_gifticon_ga-item_b_3" },
    { 101, "ui_gifticon_ga-item_f_1" },
    { 102, "ui_gifticon_ga-item_f_2" },
};

// Which of the three entries each set member takes, per layout row.
constexpr std::array<std::array<int, 3>, 4> kSetLayout = { { { 1, 2, 2 }, { 1, 1, 0 }, { 1, 1, 1 }, { 0, 0, 0 } } };

// Each layout value is an index into entries, and a row outside 0 to 3 counts as row 0. With
// entries 36, 37, 38, row 1 (1, 1, 0) gives 37, 37, 36.
void setAnimeTypes(const std::array<int, 3>& entries, int row, int& first, int& second, int& third)
{
    const std::array<int, 3>& layout = kSetLayout[row >= 0 && row <= 3 ? row : 0];
    first = entries[layout[0]];
    second = entries[layout[1]];
    third = entries[layout[2]];
}

} // namespace

UIManager* UIManager::getInstance()
{
    static UIManager* instance = new UIManager();
    return instance;
}

// True means that the kind is known, not that a cell was set: a null player still gives true. An
// unknown kind leaves the part as it was.
bool UIManager::setGachaItemIcon(anim::Player* player, const std::string& partName, int kind)
{
    for (const GachaItemIcon& icon : kGachaItemIcons) {
        if (icon.kind == kind) {
            setGiftIconCell(player, partName, icon.cell);
            return true;
        }
    }
    return false;
}

void UIManager::setGiftIconCell(anim::Player* player, const std::string& partName, const std::string& cell)
{
    if (player != nullptr)
        player->setPartCell(partName, "ui_gifticon", cell);
}

anim::Player* UIManager::setOtomoSetIcons(anim::Player* player, int quroId)
{
    if (player == nullptr)
        return nullptr;
    char name[32];
    // Hiding all the set parts first clears the choice of an earlier call on the same player. The
    // loop covers sets 1 to 4, so a further set needs a higher bound.
    for (int i = 1; i <= 4; ++i) {
        std::snprintf(name, sizeof name, "otomoset_ro_%d", i);
        player->setPartVisible(name, false);
    }
    int set = uirole::characterBook().getCompanionSetNumber(quroId);
    // Without a positive set number the character gets set 1, so one part is still chosen.
    if (set <= 0)
        set = 1;
    std::snprintf(name, sizeof name, "otomoset_ro_%d", set);
    player->setPartVisible(name, true);
    return player->getPartPlayer(name);
}

// The five variants differ only in their three consecutive numbers, which together cover 30 to 44
// without overlap. The order is not rising throughout: variant 4 starts at 30 and variant 3 at 33.
void UIManager::getSetAnimeTypes1(int row, int& first, int& second, int& third) const
{
    setAnimeTypes({ 36, 37, 38 }, row, first, second, third);
}

void UIManager::getSetAnimeTypes2(int row, int& first, int& second, int& third) const
{
    setAnimeTypes({ 39, 40, 41 }, row, first, second, third);
}

void UIManager::getSetAnimeTypes3(int row, int& first, int& second, int& third) const
{
    setAnimeTypes({ 33, 34, 35 }, row, first, second, third);
}

void UIManager::getSetAnimeTypes4(int row, int& first, int& second, int& third) const
{
    setAnimeTypes({ 30, 31, 32 }, row, first, second, third);
}

void UIManager::getSetAnimeTypes5(int row, int& first, int& second, int& third) const
{
    setAnimeTypes({ 42, 43, 44 }, row, first, second, third);
}

namespace {

constexpr int kFestBonusFull = 2400;
constexpr int kFestBarWidth = 680;
// Lower bound and marker segment (points) of each level; level 0 has neither.
constexpr int kLevelStart[] = { 0, 0, 720, 1320, 1800, 2160 };
// The segments add up to the bar width of 680, and each is its level's share of the full 2400
// seconds: level 1 lasts 720, and 680 * 720 / 2400 is 204. A change to the level bounds or the bar
// width has to be carried through here.
constexpr int kLevelSegment[] = { 0, 204, 170, 136, 102, 68 };

std::string numbered(const char* format, int n)
{
    char name[96];
    std::snprintf(name, sizeof(name), format, n);
    return name;
}

} // namespace

// A bound belongs to the level it closes: 720 is still level 1 and 721 is level 2. Level 5 has no
// upper bound.
int UIManager::getFestBonusLevel(int seconds)
{
    if (seconds <= 0)
        return 0;
    if (seconds <= 720)
        return 1;
    if (seconds <= 1320)
        return 2;
    if (seconds <= 1800)
        return 3;
    if (seconds <= 2160)
        return 4;
    return 5;
}

// Since bounds close their level, 720 gives 720 in level 1 and 721 gives 1 in level 2.
int UIManager::getFestBonusTimeInLevel(int seconds)
{
    return seconds - kLevelStart[getFestBonusLevel(seconds)];
}

int UIManager::getFestBonusLevelLength(int level)
{
    // Yields 720, 600, 480, 360 and 240 for levels 1 to 5, matching the steps of kLevelStart up to
    // 2400. Other levels give 0, so a caller must check before dividing.
    return level >= 1 && level <= 5 ? 840 - 120 * level : 0;
}

void UIManager::showFestBonusTime(anim::Player* numberPlayer, int seconds)
{
    if (numberPlayer == nullptr)
        return;
    const int inLevel = getFestBonusTimeInLevel(seconds);
    // The previous cell goes first, or repeated updates would stack numbers on top of each other.
    numberPlayer->removeChildByName("NumberSprite", true);
    NumberSpriteCell* cell = NumberSpriteCell::create(numberPlayer, "ui_num_w_time_%d", "ui_num_b_time_%d");
    if (cell == nullptr)
        return;
    cell->setName("NumberSprite");
    cell->style = 4;
    cell->formatKind = 1;
    cell->minDigits = 3;
    // Packs minutes and seconds into one number: 615 seconds in the level become 10 * 100 + 15 =
    // 1015.
    cell->setNumber(inLevel / 60 * 100 + inLevel % 60);
    numberPlayer->addChild(cell);
}

void UIManager::setFestScoreBonus(anim::Player* player, int seconds, bool showEffect)
{
    if (player == nullptr)
        return;
    if (showEffect) {
        if (seconds >= kFestBonusFull) {
            player->setPartVisible("eff_score-bonus_all", true);
            player->replayPartPlayer("eff_score-bonus_all", 1);
        } else {
            // 64-bit: the product of a far-off count must not wrap.
            const auto x = static_cast<std::int64_t>(seconds) * kFestBarWidth / kFestBonusFull - kFestBarWidth / 2;
            // The offset is measured from the middle of the bar: 0 seconds gives -340, 1200 gives
            // 0 and 2399 gives 339.
            player->setPartPositionOffset("eff_score-bonus_point", static_cast<float>(x), 0);
            player->setPartVisible("eff_score-bonus_point", true);
            player->replayPartPlayer("eff_score-bonus_point", 1);
        }
    } else {
        player->setPartVisible("eff_score-bonus_all", false);
        player->setPartVisible("eff_score-bonus_point", false);
    }
    player->setPartVisible("ui_fes_txt_s-bonus_none", seconds < 1);
    player->setPartVisible("ui_fes_txt_s-bonus_act", seconds > 0);

    const int level = getFestBonusLevel(seconds);
    // All five levels are set on each call, so the parts of a level just left disappear. Level 0
    // matches none and hides them all.
    for (int i = 1; i <= 5; ++i) {
        const bool current = i == level;
        const std::string timePart = numbered("set_scoreup-bonus_time_%d", i);
        player->setPartVisible(numbered("ui_fes_s-bonus_act_%d", i), current);
        player->setPartVisible(numbered("ui_fes_s-bonus_num_a_%d", i), current);
        player->setPartVisible(timePart, current);
        player->setPartVisible(numbered("ui_fes_s-bonus_bar_mask_%d", i), false);
        if (!current)
            continue;
        anim::Player* timePlayer = player->getPart(timePart) ? player->getPartPlayer(timePart) : nullptr;
        if (timePlayer != nullptr && timePlayer->getPart("num_time_1"))
            showFestBonusTime(timePlayer->getPartPlayer("num_time_1"), seconds);
        const int length = getFestBonusLevelLength(level);
        // Multiplying before dividing keeps the integer result from collapsing to 0. For 1020
        // seconds, level 2 is 300 seconds in, so the marker moves 170 * 300 / 600 = 85.
        const int marker = length > 0 ? kLevelSegment[level] * getFestBonusTimeInLevel(seconds) / length : 0;
        player->setPartPositionOffset(timePart, static_cast<float>(marker), 0);
    }

    anim::CustomSprite* bar = player->hidePartImageAndGetPart("ui_fes_s-bonus_bar");
    if (bar == nullptr)
        return;
    // Found by name from the second call on, so the bar gets one gauge and later calls only change
    // its rate.
    auto* gauge = dynamic_cast<GaugeSprite*>(bar->getChildByName("gauge"));
    if (gauge == nullptr) {
        gauge = GaugeSprite::create(
            "ui_menu_stage_02_fes", "ui_fes_bonus", "ui_fes_s-bonus_bar", "ui_fes_s-bonus_bar_mask");
        if (gauge == nullptr)
            return;
        gauge->setName("gauge");
        bar->addChild(gauge);
    }
    // The cast avoids integer division, so 600 seconds give 0.25; the clamp holds negative counts
    // at 0 and counts above 2400 at 1.
    gauge->setRate(std::clamp(static_cast<float>(seconds) / kFestBonusFull, 0.0f, 1.0f));
}
