// DojoWnd: the dojo hall, one indoor page. Its look follows the open state taken once at init
// (no event, closing or not yet qualified, open, completed); it shows the season, the time left,
// the own level with belt, the next level's reward and the clears still needed, and the master
// character. It runs the season-result chain (certificate, then reward) when it opens and the
// rank-up dialog after a dojo stage's result. Main thread only.
#pragma once

#include "game/map/MapWnd.h"

#include <cstdint>
#include <string>

class DojoWnd : public IndoorMapWnd {
public:
    static DojoWnd* create(ECreateCode code);

    [[nodiscard]] bool initWithCode(ECreateCode code) override;
    void opened() override;
    std::string getMenuDataName() const override { return "ui_menu_dojo"; }
    std::string getMenuAnimeName() const override { return mapAnimeFor(openState); }
    std::string getFooterPartName() const override { return footerPartFor(openState); }
    int getMapType() const override;
    int getStageFlagCount(int) override { return 0; }

    static std::string mapAnimeFor(int openState);
    static std::string footerPartFor(int openState);
    // The master character's animation; variant is 1-4 (the open hall's random pose).
    static std::string masterAnimeFor(int openState, int variant);
    static std::string masterPlaceholderFor(int openState);

    void initButton();
    // Redraws the level panel from the dojo state; a pending change shows the old level and one
    // clear still needed.
    void updateLevelPanel(bool pending = false);
    void openDojoRankReward();
    // The current season's ranking, on top; no button of the hall asks for it.
    void openDojoRanking();
    // Opens the rank-up dialog when a level change waits to be shown.
    void checkRankUp();

    int getOpenState() const { return openState; }
    int64_t getEndDate() const { return endDate; }
    anim::Player* getMasterPlayer() const { return masterPlayer; }
    // The clears still needed as last drawn.
    int getShownClearsNeeded() const { return shownClearsNeeded; }

protected:
    DojoWnd() = default;
    ~DojoWnd() override = default;

private:
    void showSeasonAndTime();
    void showMyIcon();
    void makeMasterCharacter();
    void openSeasonResult();

    int openState = 0;
    int64_t endDate = 0;
    anim::Player* masterPlayer = nullptr;
    int shownClearsNeeded = 0;
};
