/*
 * Maps prizes, or a random draw for lanes without one, to the names of the rolling object
 * pictures. Nothing is stored here; the character table and the localized texts are consulted on
 * each call.
 */
#include "game/map/RollingInfo.h"

#include "engine/core/CCRandom.h"
#include "game/api/QuroInfo.h"
#include "game/ui/UiRoles.h"

#include <random>

RollingInfo* RollingInfo::getInstance()
{
    static RollingInfo instance;
    return &instance;
}

std::string RollingInfo::getRandomObjectName() const
{
    // A draw of 0..2147483647 taken modulo 3: 0 coin, 1 letter, 2 item.
    std::uniform_int_distribution<int> draw(0, 2147483647);
    // The 2147483648 possible draws don't divide evenly by 3, so coin and letter each have a
    // single draw more than item. The event picture is never drawn.
    switch (draw(engine::getRandomEngine()) % 3) {
    case 0:
        return "ui_rolling_object_coin";
    case 1:
        return "ui_rolling_object_letter";
    default:
        return "ui_rolling_object_item";
    }
}

std::optional<std::string> RollingInfo::getObjectName(const RollingResult& prize) const
{
    switch (prize.commodityId) {
    case 511:
        return "ui_rolling_object_coin";
    case 901:
        return "ui_rolling_object_letter";
    case 911:
        return "ui_rolling_object_event";
    case 1001:
        // For this commodity countOrId holds a character id, not an amount, and the character
        // decides the picture.
        return isQuroGodLetter(prize) ? "ui_rolling_object_letter" : "ui_rolling_object_item";
    case 1101:
        return "ui_rolling_object_item";
    default:
        return std::nullopt;
    }
}

bool RollingInfo::isQuroGodLetter(const RollingResult& prize) const
{
    const QuroInfo* quros = QuroInfo::getInstance();
    const QuroMast* quro = quros != nullptr ? quros->quroMastMap.find(prize.countOrId) : nullptr;
    // An exact comparison, so the character's name and the localized text must be written
    // identically. Otherwise getObjectName falls back to the item picture.
    return quro != nullptr && quro->quroName == uirole::textSource().getText("LS_TEXT_QURO_GOD_LETTER");
}
