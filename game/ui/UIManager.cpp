#include "game/ui/UIManager.h"

#include "anim/Player.h"
#include "game/ui/UiFrameRoles.h"

#include <array>
#include <cstdio>

namespace {

struct GachaItemIcon {
    int kind;
    const char* cell;
};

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
    for (int i = 1; i <= 4; ++i) {
        std::snprintf(name, sizeof name, "otomoset_ro_%d", i);
        player->setPartVisible(name, false);
    }
    int set = uirole::characterBook().getCompanionSetNumber(quroId);
    if (set <= 0)
        set = 1;
    std::snprintf(name, sizeof name, "otomoset_ro_%d", set);
    player->setPartVisible(name, true);
    return player->getPartPlayer(name);
}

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
