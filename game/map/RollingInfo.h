// RollingInfo: names the object pictures of the rolling draw (cell map "ui_rolling"): the
// picture of a prize, a random picture for the objects of empty lanes, and the test for the
// character prize shown as a letter. One instance for the process. Main thread only.
#pragma once

#include "game/api/PlayerInfo.h"

#include <optional>
#include <string>

class RollingInfo {
public:
    virtual ~RollingInfo() = default;
    static RollingInfo* getInstance();

    // Coin, letter or item with equal chance, from the process-wide random engine.
    std::string getRandomObjectName() const;
    // None for a commodity without a picture.
    std::optional<std::string> getObjectName(const RollingResult& prize) const;
    // The prize's character is named like the localized "LS_TEXT_QURO_GOD_LETTER" text; a
    // character the table lacks is not.
    bool isQuroGodLetter(const RollingResult& prize) const;

protected:
    RollingInfo() = default;
};
