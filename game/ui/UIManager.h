// UIManager: builders that several screens share (gacha-item icons, the companion-set icon, the
// animation types a set of three characters plays together). Stateless; main thread only.
#pragma once

#include <string>

namespace anim {
class Player;
}

class UIManager {
public:
    // Created on first use, never destroyed.
    static UIManager* getInstance();

    virtual ~UIManager() = default;
    UIManager(const UIManager&) = delete;
    UIManager& operator=(const UIManager&) = delete;

    // Sets the part's cell to the kind's gacha-item icon; false (nothing changed) for a kind not
    // in the table. A null player changes nothing, but a known kind still answers true.
    bool setGachaItemIcon(anim::Player* player, const std::string& partName, int kind);
    void setGiftIconCell(anim::Player* player, const std::string& partName, const std::string& cell);
    // Shows the companion-set part of the character ("otomoset_ro_1" when it has none) and
    // returns its child player.
    anim::Player* setOtomoSetIcons(anim::Player* player, int quroId);

    // The animation ids each of three set members plays, by layout row (outside 0-3: row 0).
    void getSetAnimeTypes1(int row, int& first, int& second, int& third) const;
    void getSetAnimeTypes2(int row, int& first, int& second, int& third) const;
    void getSetAnimeTypes3(int row, int& first, int& second, int& third) const;
    void getSetAnimeTypes4(int row, int& first, int& second, int& third) const;
    void getSetAnimeTypes5(int row, int& first, int& second, int& third) const;
    void getRowColors(int row, int& first, int& second, int& third) const
    {
        getSetAnimeTypes2(row, first, second, third);
    }

private:
    UIManager() = default;
};
