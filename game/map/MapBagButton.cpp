/*
 * Shows the time left on a map button as whole days or as a clock, and hides the button once the
 * time is up. update() turns the end time into a remainder, countdown() chooses the form, and the
 * switch shows one counter and hides the other. The blink keeps no state of its own: nextOpacity()
 * reads its phase from the player's current opacity.
 */
#include "game/map/MapBagButton.h"

#include "anim/Player.h"
#include "game/api/ClientState.h"
#include "game/api/PlayModeServices.h"
#include "game/ui/CommonUtil.h"
#include "game/ui/NumberSpriteCell.h"

#include <algorithm>

MapBagButton::Display MapBagButton::countdown(int64_t remainingMs)
{
    constexpr int64_t kDayMs = 24LL * 60 * 60 * 1000;
    // Exactly 86,400,000 ms is 1 day; one ms less falls to the clock with 86,399 seconds. The cap
    // is applied in 64 bits, before the cast could cut off a huge value.
    if (remainingMs >= kDayMs)
        return { Countdown::Days, static_cast<int>(std::min<int64_t>(remainingMs / kDayMs, 99)) };
    if (remainingMs > 999)
        return { Countdown::Time, CommonUtil::secondsToHhmmss(remainingMs / 1000) };
    return { Countdown::Ended, 0 };
}

// Cycles 255, 254, 1, so two updates look opaque and the third nearly invisible. Any other opacity
// restarts at 255.
int MapBagButton::nextOpacity(int opacity)
{
    if (opacity == 255)
        return 254;
    if (opacity == 254)
        return 1;
    return 255;
}

MapBagButton::~MapBagButton()
{
    if (_player != nullptr)
        _player->release();
}

void MapBagButton::setPlayer(anim::Player* player)
{
    // There is no check for the same player, so retaining first keeps it alive when it is set
    // again.
    if (player != nullptr)
        player->retain();
    if (_player != nullptr)
        _player->release();
    _player = player;
}

void MapBagButton::update()
{
    update(ClientState::services()->getServerTime());
}

void MapBagButton::update(int64_t nowMs)
{
    // Once the end has hidden the player, later calls stop here until it is made visible again.
    if (_player != nullptr && !_player->isVisible())
        return;
    if (_blink && _player != nullptr)
        _player->setOpacity(static_cast<uint8_t>(nextOpacity(_player->getOpacity())));
    // The end time may lie anywhere; the difference is taken without overflow.
    const int64_t remaining = _endTime > nowMs ? _endTime - std::max<int64_t>(nowMs, 0) : 0;
    const Display shown = countdown(remaining);
    switch (shown.kind) {
    case Countdown::Days:
        if (_timeCounter != nullptr)
            _timeCounter->setVisible(false);
        if (_dayCounter != nullptr) {
            _dayCounter->setVisible(true);
            _dayCounter->setNumber(shown.value);
        }
        break;
    case Countdown::Time:
        if (_dayCounter != nullptr)
            _dayCounter->setVisible(false);
        if (_timeCounter != nullptr) {
            _timeCounter->setVisible(true);
            _timeCounter->setNumber(shown.value);
        }
        break;
    case Countdown::Ended:
        if (_player != nullptr)
            _player->setVisible(false);
        if (_timeCounter != nullptr)
            _timeCounter->setVisible(false);
        if (_dayCounter != nullptr)
            _dayCounter->setVisible(false);
        break;
    }
}
