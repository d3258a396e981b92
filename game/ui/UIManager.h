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

    // The fest score bonus of `seconds` (0 to 2400) on the bar of the player: the level parts, the
    // time within the level, its marker on the level's segment and the gauge; with showEffect the
    // point (or, when full, the "all") effect plays.
    void setFestScoreBonus(anim::Player* player, int seconds, bool showEffect);
    void setFestScoreUpBonusGauge(anim::Player* player, int seconds, bool showEffect)
    {
        setFestScoreBonus(player, seconds, showEffect);
    }
    // The time within the current level of `seconds` as m:ss on the player's time digits.
    void showFestBonusTime(anim::Player* numberPlayer, int seconds);

    // The levels of the bonus: 0 for none, then 1-5 over segments that shrink.
    static int getFestBonusLevel(int seconds);
    static int getFestBonusTimeInLevel(int seconds);
    static int getFestBonusLevelLength(int level);

private:
    UIManager() = default;
};
