/*
 * Refreshes one event button from the map state and the server clock, and holds the references
 * that keep its player alive. update() picks the badge, writes the countdown text and then settles
 * the flare through setEffectOn(), which touches the player only on a change. Its result feeds
 * back in as anyBadge for the "more" button, so that button has to be updated after the others.
 * The timer label is owned and deleted here, while the timer cell is only pointed to.
 */
#include "game/map/EventButtonInfo.h"

#include "anim/Player.h"
#include "game/map/MapRoles.h"
#include "game/ui/AnimFontData.h"
#include "game/ui/CommonUtil.h"
#include "game/ui/NumberSpriteCell.h"
#include "game/ui/TextFormat.h"
#include "game/ui/UiRoles.h"

#include <algorithm>
#include <utility>

EventButtonInfo::EventButtonInfo(int kind_, std::string name_, int order_, int64_t startTime_, int64_t endTime_,
    anim::Player* player_, TapCallback tapCallback_)
    : kind(kind_)
    , name(std::move(name_))
    , order(order_)
    , startTime(startTime_)
    , endTime(endTime_)
    , tapCallback(std::move(tapCallback_))
{
    // The player field starts as null, so this retains the argument without releasing anything.
    setPlayer(player_);
}

EventButtonInfo::~EventButtonInfo()
{
    delete timerLabel;
    if (player != nullptr)
        player->release();
}

void EventButtonInfo::setPlayer(anim::Player* value)
{
    if (value == player)
        return;
    // Retain comes before release, so a new player that only the old one keeps alive survives the
    // swap.
    if (value != nullptr)
        value->retain();
    if (player != nullptr)
        player->release();
    player = value;
}

void EventButtonInfo::setEffectOn(bool value)
{
    // Without this check each update would replay the running flare from frame 0.
    if (value == effectOn)
        return;
    effectOn = value;
    // The value is already recorded, so isEffectOn() answers correctly even without a player.
    if (player == nullptr)
        return;
    player->setPartVisible("eff_flare_rot_2_eff_flare_rot_2", value);
    player->setPartVisible("effect_1", value);
    if (value)
        player->replay(0);
    else
        player->pauseAtFrame(0);
}

void EventButtonInfo::copyFrom(const EventButtonInfo& other)
{
    kind = other.kind;
    name = other.name;
    order = other.order;
    startTime = other.startTime;
    endTime = other.endTime;
    effectOn = other.effectOn;
    buttonPartName = other.buttonPartName;
    shown = other.shown;
    extra = other.extra;
    tapCallback = other.tapCallback;
    // Drops the reference to this button's own player; the source's player and timer objects stay
    // with the source.
    setPlayer(nullptr);
    timerCell = nullptr;
    delete timerLabel;
    timerLabel = nullptr;
}

// KIND_MORE is absent because its flare follows the other buttons, not a reward of its own.
bool EventButtonInfo::hasEffect(int kind)
{
    switch (kind) {
    case KIND_EVENT_MAP:
    case KIND_MISSION_EVENT:
    case KIND_ALL_AREA_MISSION:
    case KIND_BLANK:
    case KIND_RAINBOW_FLAG:
    case KIND_BEGINNER:
    case KIND_COLLAB:
        return true;
    default:
        return false;
    }
}

bool EventButtonInfo::hasTimeDisplay(int kind)
{
    return kind != KIND_BEGINNER && kind != KIND_MORE;
}

bool EventButtonInfo::update(bool anyBadge)
{
    const maprole::MapFeatureState& state = maprole::mapFeatureState();
    anim::Player* button
        = player != nullptr && !buttonPartName.empty() ? player->getPartPlayer(buttonPartName) : nullptr;

    if (kind == KIND_GOGO && button != nullptr) {
        // Clamped to the eight badge parts 0 to 7, so exactly one is shown: a count of 9 shows
        // part 7, a negative one part 0.
        const int medals = std::min(std::max(state.getGogoMedalCount(), 0), 7);
        for (int i = 0; i <= 7; ++i)
            button->setPartVisible(uitext::format("ui_badge_main_gogo_clearcount_%d", { i }), i == medals);
    }

    if (kind == KIND_POWER_DAILY) {
        if (timerCell != nullptr)
            timerCell->setVisible(false);
        if (timerLabel != nullptr) {
            const uirole::ServerClock& clock = uirole::serverClock();
            const uirole::TextSource& texts = uirole::textSource();
            std::string text;
            if (!clock.hasServerTime()) {
                text = texts.getText("LS_TEXT_FORMAT_REMAIN_TIME_ERROR");
            } else {
                // Both values are known times, but the end may be the no-end marker.
                const int64_t now = clock.getServerTime();
                // An end already passed gives 0 and so the finished text, never a negative time.
                const int64_t remaining = endTime > now ? endTime - now : 0;
                if (remaining < 1) {
                    text = texts.getText("LS_TEXT_FORMAT_REMAINING_FINISHED_SHORT");
                } else {
                    // 3,725,000 ms gives 3725 seconds, shown as 1, 2 and 5. The last 999 ms still
                    // count as running and show three zeros.
                    const int64_t seconds = remaining / 1000;
                    const int64_t hours = std::min<int64_t>((seconds / 3600) % 100, 99);
                    text = uitext::format(texts.getText("LS_TEXT_FORMAT_POWERUP_DAILY_REMAIN"),
                        { static_cast<int>(hours), static_cast<int>((seconds / 60) % 60),
                            static_cast<int>(seconds % 60) });
                }
            }
            timerLabel->makeLabelOnPlayer(timerLabel->player, text);
        }
    }

    // Kinds without a flare only clear the flag; their player's parts and playback are left alone.
    if (kind == KIND_MORE)
        setEffectOn(anyBadge);
    else if (hasEffect(kind))
        setEffectOn(state.hasEventButtonReward(kind, name));
    else
        effectOn = false;
    return effectOn;
}
