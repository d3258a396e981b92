// MapBaseWnd: footer badges, button availability and the event-button column.
#include "game/map/MapBaseWnd.h"

#include "anim/CustomSprite.h"
#include "anim/Player.h"
#include "anim/ResourceManager.h"
#include "engine/core/CCLog.h"
#include "engine/scene/CCSprite.h"
#include "engine/scene/CCSpriteFrame.h"
#include "engine/scene/CCSpriteFrameCache.h"
#include "game/api/ClientState.h"
#include "game/api/ConfigInfo.h"
#include "game/api/EventData.h"
#include "game/api/GameData.h"
#include "game/api/NoticeInfo.h"
#include "game/api/PlayerData.h"
#include "game/api/TutorialInfo.h"
#include "game/map/EventButtonInfo.h"
#include "game/map/MapLookups.h"
#include "game/ui/AnimFontData.h"
#include "game/ui/CommonUtil.h"
#include "game/ui/LocalFlags.h"
#include "game/ui/NumberSpriteCell.h"
#include "game/ui/TextFormat.h"
#include "game/ui/UiFrameRoles.h"
#include "game/ui/UiRoles.h"

#include <algorithm>

namespace {

// Drives the footer badges and enabled states, and keeps the column of event buttons in step with
// the running events. The badge and availability methods read feature state, notices and sale
// events and push the result into parts of footerPlayer or menuPlayer. The event column lives in
// eventButtons, a list of heap-allocated entries that the set... methods extend or shrink,
// reporting whether they changed it. refreshEventButtons ties this together: it drops expired
// entries, runs those methods, then hangs the visible players on numbered menu parts. Adding a
// button builds its face and sorts the list, so order and visibility are settled before the
// players are attached.
const engine::Color3B kWhite(255, 255, 255);

using maplookup::isFeatureOn;
using maplookup::isTutorialCleared;

// A missing NoticeInfo reads as zero notices, so the badge methods need no null check of their
// own.
int badgeCount(int key)
{
    const NoticeInfo* notices = NoticeInfo::getInstance();
    return notices != nullptr ? notices->getBadgeCount(key) : 0;
}

// Gives null both when there is no client state and when the state holds no player data; callers
// test one pointer for both cases.
const PlayerData* statePlayerData()
{
    ClientState* state = ClientState::getInstance();
    return state != nullptr ? state->getPlayerData() : nullptr;
}

// A button player of a menu project, resting on its first frame.
anim::Player* makeButtonPlayer(const char* dataKey, const char* animeKey)
{
    // The player is returned even when its data or animation is missing, merely without a section
    // playing. Callers therefore still get a button entry, and the log line is the trace of the
    // missing asset. setData has to come first, because hasAnime asks about the data just set.
    anim::Player* target = anim::Player::create();
    if (!target->setData(dataKey) || !target->hasAnime(animeKey)) {
        engine::log("MapBaseWnd: no event-button animation %s in %s", animeKey, dataKey);
        return target;
    }
    // Plays from frame 0 to frame 0, which holds the face still until makeEventButtonPlayer
    // decides whether it should replay.
    target->playSection(animeKey, 0, 0, 1, true, false);
    return target;
}

} // namespace

// --- badges ------------------------------------------------------------------------------------

void MapBaseWnd::updateGachaButtonBadge()
{
    if (footerPlayer == nullptr)
        return;
    // All four badges are cleared first, so the early return below leaves none of them over from a
    // previous call.
    for (const char* badge : { "badge_event_gacha", "badge_new_gacha", "badge_sale_gacha", "badge_fev" })
        footerPlayer->setPartVisible(badge, false);
    // Until tutorial step 70301 is cleared the gacha button carries no badge, even if lineups or
    // sales are running.
    if (!isTutorialCleared(70301))
        return;
    const std::vector<maprole::GachaLineup> lineups = maprole::mapFeatureState().getGachaLineups();
    const auto hasType = [&lineups](int type) {
        return std::any_of(lineups.begin(), lineups.end(), [type](const auto& l) { return l.type == type; });
    };
    // The event badge wins over the new badge: with lineups of type 1 and type 2 present, only
    // badge_event_gacha is shown, even if the type 1 lineup is unseen.
    if (hasType(2) || hasType(3)) {
        footerPlayer->setPartVisible("badge_event_gacha", true);
    } else {
        // The new badge needs at least one type 1 lineup whose quroId has not yet been marked as
        // displayed; once all of them have been, it stays hidden.
        const bool unseen = std::any_of(lineups.begin(), lineups.end(),
            [](const auto& l) { return l.type == 1 && !isNewlyGachaQuroDisplayed(l.quroId); });
        if (unseen)
            footerPlayer->setPartVisible("badge_new_gacha", true);
    }
    // Type 3 lights two badges at once: the event badge above and this one.
    if (hasType(3))
        footerPlayer->setPartVisible("badge_fev", true);
    // One active sale among the four targets is enough. Once it is found, the short circuit skips
    // the remaining lookups.
    bool sale = false;
    for (int target : { 7, 8, 10, 11 })
        sale = sale || uirole::saleEvents().getActiveSaleEventId(target) != 0;
    footerPlayer->setPartVisible("badge_sale_gacha", sale);
}

// Uses notice key 2, the same key updateInviteBadge reads, so both badges follow one count.
void MapBaseWnd::updateFriendBadge()
{
    if (footerPlayer != nullptr)
        footerPlayer->setPartVisible("badge_new_friend", badgeCount(2) > 0);
}

void MapBaseWnd::updateGiftBadge()
{
    // While the badge is locked, neither the stored count nor the shown part changes; the last
    // state stays on screen.
    if (giftBadgeLocked || footerPlayer == nullptr)
        return;
    giftBadgeCount = badgeCount(1);
    const bool pending = maprole::mapFeatureState().isEventBonusPending();
    // A pending event bonus shows the badge even with no gifts, in which case the number passed is
    // 0. With 3 gifts but tutorial 10303 not cleared, the count is stored as 3 and the badge stays
    // hidden.
    const bool visible = (pending || giftBadgeCount > 0) && isTutorialCleared(10303);
    footerPlayer->setPartBadgeNumber("badge_new_gift", giftBadgeCount, kWhite, visible);
}

void MapBaseWnd::updateInviteBadge()
{
    if (footerPlayer == nullptr)
        return;
    // The count is stored before the feature test, so inviteBadgeCount stays current even while
    // QURO_KATU hides the badge.
    inviteBadgeCount = badgeCount(2);
    if (isFeatureOn("QURO_KATU"))
        footerPlayer->setPartVisible("badge_new_invite", false);
    else
        footerPlayer->setPartBadgeNumber("badge_new_invite", inviteBadgeCount, kWhite, inviteBadgeCount > 0);
}

void MapBaseWnd::updateCloverBadge()
{
    if (footerPlayer == nullptr)
        return;
    const PlayerData* player_ = statePlayerData();
    // Needs all three conditions: invites enabled for the session, player data present, and
    // sharing enabled for that player. The null test must stand before isShareEnabled.
    footerPlayer->setPartVisible("badge_clover_badge_clover_1",
        maprole::mapSession().isInviteEnabled() && player_ != nullptr && player_->isShareEnabled());
}

void MapBaseWnd::updateQurokatuTicketBadge()
{
    // The digits sit two levels down, a part player inside the badge's part player. A missing
    // level yields null and the count is simply not drawn.
    anim::Player* badge = footerPlayer != nullptr ? footerPlayer->getPartPlayer("badge_qurokatu_count") : nullptr;
    anim::Player* digits = badge != nullptr ? badge->getPartPlayer("num_set_right_num_5digit_1") : nullptr;
    if (digits != nullptr)
        CommonUtil::addNumberSprite(digits, maprole::mapFeatureState().getQurokatuTicketCount(), 4);
}

void MapBaseWnd::updateNewQuroBadge()
{
    if (footerPlayer != nullptr)
        footerPlayer->setPartVisible("badge_new_quro", maprole::mapFeatureState().hasUnseenQuroOrBackground());
}

void MapBaseWnd::updateCoinSaleBadge()
{
    // An id of 0 from getActiveSaleEventId means no sale is active for the target, here target 14.
    if (footerPlayer != nullptr)
        footerPlayer->setPartVisible("badge_icon_coin_half_1", uirole::saleEvents().getActiveSaleEventId(14) != 0);
}

// Requires menuPlayer to be set already; it is used directly, while the footer methods test their
// player first.
void MapBaseWnd::hideDailyMissionParts()
{
    for (const char* part : { "button_mission_mission_daily_1", "layout_time_dailymission_1", "badge_event_friend" })
        menuPlayer->setPartVisible(part, false);
}

void MapBaseWnd::updateFreeItemButtons()
{
    const maprole::MapFeatureState& state = maprole::mapFeatureState();
    // The free item button needs the feature switch, something free to give, and a known server
    // time. If one of the three is missing, the button stays hidden.
    bool freeShown = false;
    if (isFeatureOn("FREE_ITEM") && state.hasFreeItemOrBoost())
        freeShown = uirole::serverClock().hasServerTime();
    menuPlayer->setPartVisible("button_item_free_item_free_1", freeShown);
    bool boost = false;
    const GameData* game = GameData::getInstance();
    // The boost is looked up by the current event id, so it applies only while the game is in
    // event mode.
    if (game != nullptr && game->isEventMode())
        boost = state.hasEventBoostList(game->getEventId());
    // The two boost parts exclude each other: with the free button shown, boost_2 appears,
    // otherwise boost_1. With no boost both are hidden, whatever freeShown says.
    menuPlayer->setPartVisible("button_main_event_boost_1", boost && !freeShown);
    menuPlayer->setPartVisible("button_main_event_boost_2", boost && freeShown);
}

void MapBaseWnd::updateFooterButtons()
{
    if (footerPlayer == nullptr)
        return;
    // The gift button opens up through either route: tutorial 10301 cleared, or a current normal
    // stage above 1. At stage 1 without the tutorial it is disabled.
    footerPlayer->setButtonEnabled(
        "button_all_foot_gift_1", isTutorialCleared(10301) || maprole::mapFeatureState().getCurrentNormalStageId() > 1);
    footerPlayer->setButtonEnabled("button_all_foot_otoku_1", isTutorialCleared(180001));
    // Clearing 70301 enables gacha and quro outright. Before that each depends on what is
    // available: gacha on a nonzero gacha count, quro on the player owning at least one.
    if (isTutorialCleared(70301)) {
        footerPlayer->setButtonEnabled("button_all_foot_gacha_1", true);
        footerPlayer->setButtonEnabled("button_all_foot_quro_1", true);
        return;
    }
    const PlayerData* player_ = statePlayerData();
    footerPlayer->setButtonEnabled("button_all_foot_gacha_1", uirole::saleEvents().getGachaCount(0) != 0);
    footerPlayer->setButtonEnabled("button_all_foot_quro_1", player_ != nullptr && !player_->getMyQuroIdList().empty());
}

// --- event buttons -----------------------------------------------------------------------------

EventButtonInfo* MapBaseWnd::addEventButtonInfo(int kind, const std::string& name, int order, int64_t startTime,
    int64_t endTime, anim::Player* buttonPlayer, const std::function<void(anim::CustomSprite*)>& tap, int extra)
{
    // With no server time nothing is built and null is returned, which the calling setters turn
    // into "nothing changed", so a later refresh tries again.
    if (!uirole::serverClock().hasServerTime())
        return nullptr;
    // The event's sheet holds the pictures its button wears.
    if (startTime < uirole::serverClock().getServerTime() && !name.empty())
        if (uirole::IconServices* icons = uirole::iconServices())
            icons->hasEventImage(name);
    // The order of the next steps matters. extra must be set before makeEventButtonPlayer, which
    // picks the KIND_GOGO part from it, and that call must precede the layout, which sorts by the
    // shown flag it stores. The sheet request above comes earlier still, because the face is
    // dressed from frames found in the cache.
    auto* button = new EventButtonInfo(kind, name, order, startTime, endTime, buttonPlayer, tap);
    button->setExtra(extra);
    makeEventButtonPlayer(button);
    eventButtons.push_back(button);
    layoutEventButtons();
    return button;
}

EventButtonInfo* MapBaseWnd::addLoginBonusButtonInfo(int kind, int resourceId, int order, int64_t startTime,
    int64_t endTime, anim::Player* buttonPlayer, const std::function<void(anim::CustomSprite*)>& tap)
{
    // The login bonus's sheet holds the pictures its button wears.
    if (resourceId > 0 && startTime < uirole::serverClock().getServerTime())
        if (uirole::IconServices* icons = uirole::iconServices())
            icons->hasLoginSheetImage(resourceId);
    // The entry's name is the resource id padded to three digits, so id 7 becomes "007".
    // setHappyLoginEvent formats the id the same way to recognise buttons it already added; if the
    // two formats differ, the button is added again on each refresh.
    auto* button = new EventButtonInfo(
        kind, uitext::format("%03d", { resourceId }), order, startTime, endTime, buttonPlayer, tap);
    makeEventButtonPlayer(button);
    eventButtons.push_back(button);
    layoutEventButtons();
    return button;
}

void MapBaseWnd::addBlankEventButton()
{
    // The largest int as order sorts a blank ahead of other entries with the same shown flag. It
    // has no player but still uses up a slot, and its start time of 0 keeps refreshEventButtons
    // from expiring it.
    eventButtons.push_back(new EventButtonInfo(EventButtonInfo::KIND_BLANK, "", 2147483647, 0, 0, nullptr, nullptr));
    layoutEventButtons();
}

// Compares the name alone, whatever the kind. An event id may be shared by entries of different
// kinds, which is why setEventDataButtons makes an extra check for type 31.
bool MapBaseWnd::hasEventButtonNamed(const std::string& name) const
{
    return std::any_of(
        eventButtons.begin(), eventButtons.end(), [&name](const EventButtonInfo* b) { return b->name == name; });
}

// Returns the first match in the current sort order, or null. The pointer stays valid only until
// that entry is removed, since removal deletes it.
EventButtonInfo* MapBaseWnd::findEventButtonOfKind(int kind) const
{
    const auto found = std::find_if(
        eventButtons.begin(), eventButtons.end(), [kind](const EventButtonInfo* b) { return b->kind == kind; });
    return found != eventButtons.end() ? *found : nullptr;
}

bool MapBaseWnd::removeEventButtonOfKind(int kind)
{
    const auto found = std::find_if(
        eventButtons.begin(), eventButtons.end(), [kind](const EventButtonInfo* b) { return b->kind == kind; });
    if (found == eventButtons.end())
        return false;
    // The pointer is copied out before erase, which invalidates the iterator. The player is then
    // detached from its parent before the entry is deleted, so the menu keeps no child belonging
    // to a deleted button. One entry goes per call.
    EventButtonInfo* button = *found;
    eventButtons.erase(found);
    if (button->player != nullptr && button->player->getParent() != nullptr)
        button->player->removeFromParent();
    delete button;
    return true;
}

void MapBaseWnd::layoutEventButtons()
{
    // Shown entries come first, then higher order, then the earlier end. With the orders used in
    // this file the column reads beginner mission 90002, rainbow flag 80001, gogo 60000, revival
    // 20001, login bonus 10001, daily mission 10. Two events of equal order put the one ending
    // sooner on top.
    std::sort(eventButtons.begin(), eventButtons.end(), [](const EventButtonInfo* a, const EventButtonInfo* b) {
        if (a->shown != b->shown)
            return a->shown;
        if (a->order != b->order)
            return a->order > b->order;
        return a->endTime < b->endTime;
    });
    int slot = 0;
    for (EventButtonInfo* button : eventButtons) {
        // The "more" button takes no slot here, so it never pushes an ordinary button out, and its
        // visibility is left as makeEventButtonPlayer set it.
        if (button->kind == EventButtonInfo::KIND_MORE)
            continue;
        if (button->kind == EventButtonInfo::KIND_BLANK) {
            ++slot;
            continue;
        }
        if (button->player == nullptr || !button->shown)
            continue;
        // Slots 0 to 8 are visible, nine in all. A tenth shown entry gets slot 9 and is hidden,
        // though its shown flag stays true, and setEventListButton counts on that flag to offer
        // the full list. Blanks use up slots too: with one blank, eight real buttons remain
        // visible.
        button->player->setVisible(slot < 9);
        ++slot;
    }
}

// Works out from the kind which part is the tappable face and whether the button may be seen, then
// dresses the face, wires the tap and prepares the time display. The result is stored in
// button->shown and also returned. A null player is allowed; then only the fields of the entry are
// set.
bool MapBaseWnd::makeEventButtonPlayer(EventButtonInfo* button)
{
    bool shown = true;
    std::string part;
    switch (button->kind) {
    case EventButtonInfo::KIND_EVENT:
    case EventButtonInfo::KIND_EVENT_MAP:
    case EventButtonInfo::KIND_MISSION_EVENT:
    case EventButtonInfo::KIND_PACK_NEWS:
        part = "button_event_event_dummy_1";
        // Event buttons stay hidden until stage seven is cleared, but the entry is still listed.
        // Because the flag is computed here and not in the layout, it keeps its value until this
        // method runs for the button again.
        shown = maprole::mapSession().isStageSevenCleared();
        break;
    case EventButtonInfo::KIND_HAPPY_LOGIN:
        part = "button_event_event_dummy_1";
        shown = maprole::mapSession().isStageSevenCleared();
        break;
    case EventButtonInfo::KIND_ALL_AREA_MISSION:
        part = "button_kimagure_kimagure_1";
        break;
    case EventButtonInfo::KIND_RAINBOW_FLAG:
        part = "button_rainbow_rainbow_1";
        break;
    case EventButtonInfo::KIND_REVIVAL:
    case EventButtonInfo::KIND_ARCADE_LIST:
        part = "button_event_revival";
        break;
    case EventButtonInfo::KIND_CONTINUE_CAMPAIGN:
        part = "button_continue_cp_continue_cp_1";
        shown = uirole::friendLimits().getCurrentMapId() > 1;
        break;
    case EventButtonInfo::KIND_POWER_DAILY:
    case EventButtonInfo::KIND_BEGINNER:
        part = "button_mission_daily";
        break;
    case EventButtonInfo::KIND_COLLAB:
        part = "button_collabomission";
        break;
    case EventButtonInfo::KIND_GOGO: {
        static const char* const courses[]
            = { "button_gogo_quroquro_a", "button_gogo_quroquro_b", "button_gogo_quroquro_c" };
        // An extra outside 1 to 3 leaves part empty, and the button then gets neither a tap
        // handler nor a time display. The check also guards the array: extra 3 reads courses[2].
        if (button->extra >= 1 && button->extra <= 3)
            part = courses[button->extra - 1];
        break;
    }
    case EventButtonInfo::KIND_MORE:
        part = "button_more_event_more_1";
        break;
    default:
        break;
    }
    // The picture of an event's own button: the frames the sprite-frame cache holds.
    std::string picture;
    // The pictures are found by name. A login bonus named "007" gives "ui_lg007_button_event", and
    // the loop below then asks for "ui_lg007_button_event_n.png", "_t.png" and "_d.png". Kinds
    // with art of their own leave the name empty and skip the dressing.
    if (button->kind == EventButtonInfo::KIND_HAPPY_LOGIN)
        picture = "ui_lg" + button->name + "_button_event";
    else if (button->kind == EventButtonInfo::KIND_EVENT || button->kind == EventButtonInfo::KIND_EVENT_MAP
        || button->kind == EventButtonInfo::KIND_MISSION_EVENT || button->kind == EventButtonInfo::KIND_PACK_NEWS)
        picture = "ui_" + maprole::mapFeatureState().getEventImageBase(button->name) + "_button_mission";
    anim::Player* face = button->player != nullptr && !picture.empty()
        ? button->player->getPartPlayer("button_event_event_dummy_1")
        : nullptr;
    if (face != nullptr) {
        engine::SpriteFrameCache* frames = engine::SpriteFrameCache::getInstance();
        for (const auto& [suffix, state] : { std::pair<const char*, const char*> { "_n.png", "normal" },
                 { "_t.png", "tap" }, { "_d.png", "disable" } }) {
            // A frame missing from the cache is skipped, so that state keeps the face it already
            // has while the other states are still dressed.
            if (engine::SpriteFrame* frame = frames->getSpriteFrameByName(picture + suffix)) {
                // NOTE: a child stands in its part's own space, whose origin is the corner of the
                // part's cell: the picture is centred on the face it dresses.
                engine::Sprite* look = engine::Sprite::createWithSpriteFrame(frame);
                if (anim::CustomSprite* dressed = face->getPart(state))
                    look->setPosition(
                        engine::Vec2(dressed->getContentSize().width / 2, dressed->getContentSize().height / 2));
                face->addChildToPart(state, look, 0);
            }
        }
    }
    anim::Player* target = button->player;
    if (target != nullptr) {
        target->setVisible(shown);
        if (!part.empty()) {
            // The button owns the player, so the player never taps for a deleted button.
            target->makeButton(part, [this, button](anim::CustomSprite* sprite) {
                // tapCallback is read at the moment of the tap, not copied here. That lets
                // setPowerDailyMissionButton fill it in after the button is built, and an empty
                // callback makes the tap do nothing.
                if (isActive() && button->tapCallback)
                    button->tapCallback(sprite);
            });
            target->setPartVisible(part, shown);
        }
        // The flare follows both flags, so a hidden button never shows its effect. The animation
        // itself follows effectOn alone: it replays with the effect on and rests on frame 0
        // without it.
        target->setPartVisible("eff_flare_rot_2_eff_flare_rot_2", shown && button->effectOn);
        target->setPartVisible("effect_1", shown && button->effectOn);
        if (button->effectOn)
            target->replay(0);
        else
            target->pauseAtFrame(0);
    }
    // The label is deleted because the entry owns it, while the cell is only forgotten. Both are
    // cleared before the lookup, so if no time display is built below, no pointer from an earlier
    // run remains.
    button->timerCell = nullptr;
    delete button->timerLabel;
    button->timerLabel = nullptr;
    anim::Player* partPlayer = target != nullptr && !part.empty() ? target->getPartPlayer(part) : nullptr;
    if (partPlayer != nullptr) {
        const bool timed = EventButtonInfo::hasTimeDisplay(button->kind);
        if (anim::Player* host = partPlayer->getPartPlayer("num_time_num_time_mission_1")) {
            if (timed) {
                button->timerCell = CommonUtil::addNumberSpriteOfType(host, 5, 0);
                if (button->timerCell != nullptr) {
                    // The countdown is padded to at least six digits and starts hidden, so no
                    // placeholder number appears before a time is set.
                    button->timerCell->minDigits = 6;
                    button->timerCell->setVisible(false);
                }
            } else {
                // For kinds without a countdown the number part is hidden, as the animation would
                // otherwise show it with nothing driving it.
                partPlayer->setPartVisible("num_time_num_time_mission_1", false);
            }
        }
        anim::Player* timeLabel = timed ? partPlayer->getPartPlayer("num_time_num_time_event_1") : nullptr;
        if (timeLabel != nullptr) {
            auto* style = new AnimFontData();
            if (style->initWithPart(timeLabel, "ui_dummy_systemfont")) {
                style->partName = "ui_systemfont_data";
                // Language 0 gets the smaller size, 16; other languages get 21.
                style->fontSize = uirole::textSource().getLanguage() == 0 ? 16 : 21;
                style->fontColor = kWhite;
                style->makeLabelOnPlayer(timeLabel, "");
                // Ownership of the style passes to the button only after initWithPart succeeds; on
                // failure it is deleted here and timerLabel stays null.
                button->timerLabel = style;
            } else {
                delete style;
            }
        }
        // The "event ended" text starts hidden, whatever the animation's first frame shows.
        partPlayer->setPartVisible("ui_txt_event_end", false);
        partPlayer->pauseAtFrame(0);
    }
    // Recorded at the end, also when the part is empty or the player null, so the entry always
    // reflects the latest run.
    button->buttonPartName = part;
    button->shown = shown;
    return shown;
}

// Returns true only when the list changed, by adding or removing the button. An active course
// whose button already exists returns false, which keeps refreshEventButtons from laying out the
// column for nothing. A course outside 1 to 3 counts as inactive and removes the button.
bool MapBaseWnd::setGogoQuroMission()
{
    const maprole::MapFeatureState& state = maprole::mapFeatureState();
    const int course = state.getGogoCourse();
    if (state.isGogoActive() && course >= 1 && course <= 3) {
        if (findEventButtonOfKind(EventButtonInfo::KIND_GOGO) != nullptr)
            return false;
        static const char* const animes[] = { "anm_button_gogo_quroquro/button_wait_gogo_quroquro_a",
            "anm_button_gogo_quroquro/button_wait_gogo_quroquro_b",
            "anm_button_gogo_quroquro/button_wait_gogo_quroquro_c" };
        // Courses count from 1 and the array from 0, so course 2 picks the "_b" animation. The
        // same course number is passed on as extra, from which makeEventButtonPlayer picks the
        // matching part.
        anim::Player* target = makeButtonPlayer("ui_menu_gogo_quroquro_button", animes[course - 1]);
        return addEventButtonInfo(
                   EventButtonInfo::KIND_GOGO, "", 60000, 0, state.getGogoEndTime(), target,
                   [this](anim::CustomSprite*) {
                       openDialogIfActive(
                           maprole::mapDialogs().createFeatureDialog("GogoQuroRewardDialog", {}), nullptr);
                   },
                   course)
            != nullptr;
    }
    return removeEventButtonOfKind(EventButtonInfo::KIND_GOGO);
}

bool MapBaseWnd::setBeginnerMission()
{
    // Before stage seven is cleared this returns without touching the list; it neither adds a
    // button nor removes one.
    if (!maprole::mapSession().isStageSevenCleared())
        return false;
    if (maprole::mapFeatureState().hasBeginnerMissions()) {
        if (findEventButtonOfKind(EventButtonInfo::KIND_BEGINNER) != nullptr)
            return false;
        anim::Player* target
            = makeButtonPlayer("ui_menu_qurochallenge_button", "anm_button_qurochallenge/button_wait_qurochallenge");
        // A start time of 0 exempts the entry from expiry in refreshEventButtons. It leaves only
        // through the removal below, once there are no beginner missions.
        return addEventButtonInfo(
                   EventButtonInfo::KIND_BEGINNER, "", 90002, 0, EventButtonInfo::kNoEnd, target,
                   [this](anim::CustomSprite*) {
                       openShopDialog(
                           [] { return maprole::mapDialogs().createFeatureDialog("BeginnerMissionDialog", {}); },
                           nullptr, false);
                   },
                   0)
            != nullptr;
    }
    return removeEventButtonOfKind(EventButtonInfo::KIND_BEGINNER);
}

bool MapBaseWnd::setRainbowFlagEventButton()
{
    const GameData* game = GameData::getInstance();
    // Outside normal mode nothing changes here, so an existing rainbow button stays until it
    // expires or the mode allows this method to act.
    if (game == nullptr || !game->isNormalMode())
        return false;
    int64_t start = 0;
    int64_t end = 0;
    if (maprole::mapFeatureState().findRunningRainbowFlagEvent(start, end)) {
        // start and end are used only when the button is created; a button already present keeps
        // the times it was built with.
        if (findEventButtonOfKind(EventButtonInfo::KIND_RAINBOW_FLAG) != nullptr)
            return false;
        anim::Player* target = makeButtonPlayer("ui_menu_main", "anm_button_rainbow/button_wait_rainbow");
        return addEventButtonInfo(
                   EventButtonInfo::KIND_RAINBOW_FLAG, "", 80001, start, end, target,
                   [this](anim::CustomSprite* sender) { onClickRainbowFlagEventButton(sender); }, 0)
            != nullptr;
    }
    return removeEventButtonOfKind(EventButtonInfo::KIND_RAINBOW_FLAG);
}

void MapBaseWnd::showArcadeRevivalCount(anim::Player* button, int complete, int total, bool reached)
{
    // Remembers what was last written and returns early when nothing differs, so calling this on
    // each refresh does not rebuild the label.
    if (button == nullptr
        || (complete == arcadeCountShown.first && total == arcadeCountShown.second && reached == arcadeReachedShown))
        return;
    anim::Player* face = button->getPartPlayer("button_event_revival");
    if (face == nullptr)
        return;
    // Stored only after the face is found. If the face is missing, the values stay unrecorded and
    // the next call tries again.
    arcadeCountShown = { complete, total };
    arcadeReachedShown = reached;
    // Until the second map is open no event map can be played (a tap says until when); a count of
    // events to be done would read as if they were open now.
    const std::string words = reached
        ? uitext::format(uirole::textSource().getText("LS_TEXT_EVENT_COMPLETE_RATE_EVENT_BUTTON"), { complete, total })
        : uirole::textSource().getText("LS_TEXT_EVENT_BUTTON_LOCKED");
    face->setPartLabel("ui_systemfont_comp_stat", words, kWhite, 1, 1, 18.0f);
}

bool MapBaseWnd::setArcadeRevivalEventList()
{
    int complete = 0;
    // Gives the total as its result and writes the finished count into complete, so complete must
    // not be read before this call.
    const int total = maprole::mapFeatureState().countOpenEventMaps(complete);
    const bool reached = uirole::friendLimits().getCurrentMapId() > 1;
    // The button stays once built, but its count follows what the player receives: built once, it
    // read 0/1 after the event's last reward while the list it opens said 1/1.
    if (EventButtonInfo* shown = findEventButtonOfKind(EventButtonInfo::KIND_ARCADE_LIST)) {
        showArcadeRevivalCount(shown->getPlayer(), complete, total, reached);
        return false;
    }
    if (total < 1)
        return false;
    anim::ResourceManager* registry = anim::ResourceManager::getInstance();
    // The data must be registered before makeButtonPlayer asks for it by key; the check keeps it
    // from being added twice.
    if (!registry->isDataKeyExists("ui_arcade_out"))
        registry->addData("ui/ui_arcade_out.abp");
    anim::Player* target = makeButtonPlayer("ui_arcade_out", "anm_button_ev_list/wait");
    // Resets the remembered count for the new player. The total is at least 1 here, so it cannot
    // equal -1 and the label is sure to be written. Without the reset, a rebuilt button with the
    // same count as the old one would keep its default text.
    arcadeCountShown = { -1, -1 };
    showArcadeRevivalCount(target, complete, total, reached);
    const auto tap = [this](anim::CustomSprite*) {
        maprole::MapDialogs& dialogs = maprole::mapDialogs();
        // The map is checked again at tap time, not captured when the button is built, so a player
        // who has since reached the second map gets the list at once.
        if (uirole::friendLimits().getCurrentMapId() <= 1) {
            openDialogOnTop(dialogs.createFeatureDialog("EventUnreachedDialog", {}), nullptr);
            return;
        }
        openDialogOnTop(dialogs.createFeatureDialog("ArcadeEventListDialog", {}), [this](EResultCode result) {
            // Result 402 is passed on by closing this window with it, the same result an event-map
            // tap closes with. With other results the map stays open.
            if (static_cast<int>(result) == 402)
                close(result);
        });
    };
    return addEventButtonInfo(EventButtonInfo::KIND_ARCADE_LIST, "", 0, 0, EventButtonInfo::kNoEnd, target, tap, 0)
        != nullptr;
}

bool MapBaseWnd::setHappyLoginEvent()
{
    const GameData* game = GameData::getInstance();
    // In these three modes the list is left as it is: no login button is added and none is
    // removed.
    if (game != nullptr && (game->isFestMode() || game->isDojoMode() || game->isCraftMode()))
        return false;
    const std::vector<maprole::HappyLogin> logins = maprole::mapFeatureState().getHappyLogins();
    if (logins.empty())
        return removeEventButtonOfKind(EventButtonInfo::KIND_HAPPY_LOGIN);
    bool changed = false;
    for (const maprole::HappyLogin& login : logins) {
        const std::string name = uitext::format("%03d", { login.resourceId });
        // Matches kind and name together, because the padded resource id alone could equal the
        // name of some other entry.
        const bool present = std::any_of(eventButtons.begin(), eventButtons.end(), [&name](const EventButtonInfo* b) {
            return b->kind == EventButtonInfo::KIND_HAPPY_LOGIN && b->name == name;
        });
        if (present)
            continue;
        // The id is copied into the closure, since login belongs to a local list that is gone by
        // the time the button is tapped.
        const int bonusId = login.loginBonusId;
        addLoginBonusButtonInfo(EventButtonInfo::KIND_HAPPY_LOGIN, login.resourceId, 10001, login.beginTime,
            login.endTime, makeButtonPlayer("ui_menu_main", "anm_eventbutton/button_wait"),
            [this, bonusId](anim::CustomSprite*) {
                openDialogOnTop(
                    maprole::mapDialogs().createFeatureDialog("LoginBonusDialog", std::to_string(bonusId)), nullptr);
            });
        changed = true;
    }
    return changed;
}

void MapBaseWnd::onClickRainbowFlagEventButton(anim::CustomSprite*)
{
    if (!isActive())
        return;
    // The dialog opens from the callback of the stage request, not from the tap itself, so it
    // appears only once that request calls back.
    maprole::mapDialogs().requestRainbowChallengeStage(guarded([this] {
        openDialogOnTop(maprole::mapDialogs().createFeatureDialog("EventRainbowFlagDialog", {}),
            [this](EResultCode result) { onCloseRainbowFlagEventDialog(result); });
    }));
}

void MapBaseWnd::onCloseRainbowFlagEventDialog(EResultCode result)
{
    // Only result 506 leads on to a stage; closing the dialog in another way ends here.
    if (static_cast<int>(result) != 506)
        return;
    const int stageId = maprole::mapFeatureState().getFirstRainbowChallengeStageId();
    maprole::StageRow row;
    // Stage id 0 means there is no rainbow challenge stage. A stage without a row cannot be
    // scrolled to either, as the row supplies the area number.
    if (stageId == 0 || !maprole::mapSession().findStageRow(stageId, row))
        return;
    // The stage dialog opens from the scroll's callback, so the map is already at the stage behind
    // it.
    scrollToStage(row.areaNo, stageId, guarded([this, stageId] { dispStageDialog(stageId); }));
}

bool MapBaseWnd::setPowerDailyMissionButton()
{
    if (!uirole::serverClock().hasServerTime())
        return false;
    if (maprole::mapFeatureState().isPowerDailyMissionOn()) {
        if (findEventButtonOfKind(EventButtonInfo::KIND_POWER_DAILY) != nullptr)
            return false;
        anim::Player* target = makeButtonPlayer(
            "ui_menu_mission_daily_button", "anm_button_mission_daily_new/button_wait_mission_daily");
        // The end of today in seconds; times 1000 stays far inside 64 bits for any real date.
        const int64_t end = CommonUtil::getEndOfTodayTime() * 1000;
        // The tap needs the entry's own end time, so the button is created with no callback and
        // the closure is attached afterwards, once the pointer exists. added is captured by value;
        // the closure is stored inside the entry it points to, so it does not outlive it.
        EventButtonInfo* added = nullptr;
        added = addEventButtonInfo(EventButtonInfo::KIND_POWER_DAILY, "", 10, 0, end, target, nullptr, 0);
        if (added != nullptr) {
            added->tapCallback = [this, added](anim::CustomSprite*) {
                // After today's end the tap does nothing. The start time of 0 keeps
                // refreshEventButtons from expiring this entry, so an ended button may still be in
                // the column.
                if (added->endTime < uirole::serverClock().getServerTime())
                    return;
                openDialogOnTop(maprole::mapDialogs().createFeatureDialog("EventPowerDailyMissionDialog", {}), nullptr);
            };
        }
        return added != nullptr;
    }
    return removeEventButtonOfKind(EventButtonInfo::KIND_POWER_DAILY);
}

bool MapBaseWnd::setEventListButton()
{
    // The "more" button is left out of the count, otherwise it could keep itself alive: nine real
    // buttons plus itself would make ten. The count must see the finished list, which is why
    // refreshEventButtons calls this last.
    const auto count = std::count_if(eventButtons.begin(), eventButtons.end(),
        [](const EventButtonInfo* b) { return b->shown && b->kind != EventButtonInfo::KIND_MORE; });
    // Nine slots are visible, so ten shown entries mean that at least one is hidden and needs the
    // list dialog to be reached. At nine the "more" button is removed.
    if (count >= 10) {
        if (findEventButtonOfKind(EventButtonInfo::KIND_MORE) != nullptr
            || findEventButtonOfKind(EventButtonInfo::KIND_EVENT_MAP) != nullptr)
            return false;
        anim::Player* target = makeButtonPlayer("ui_menu_main", "anm_button_more/button_act_more");
        return addEventButtonInfo(
                   EventButtonInfo::KIND_MORE, "", 0, 0, EventButtonInfo::kNoEnd, target,
                   [this](anim::CustomSprite*) {
                       // The chosen copy acts as the button itself.
                       openDialogOnTop(maprole::mapDialogs().createEventListButtonDialog(eventButtons,
                                           [](EventButtonInfo* chosen) {
                                               if (chosen->tapCallback)
                                                   chosen->tapCallback(nullptr);
                                           }),
                           nullptr);
                   },
                   0)
            != nullptr;
    }
    return removeEventButtonOfKind(EventButtonInfo::KIND_MORE);
}

// Same removal steps as removeEventButtonOfKind, keyed on the name: one entry per call, detached
// before it is deleted.
bool MapBaseWnd::removeEventButtonNamed(const std::string& name)
{
    const auto found = std::find_if(
        eventButtons.begin(), eventButtons.end(), [&name](const EventButtonInfo* b) { return b->name == name; });
    if (found == eventButtons.end())
        return false;
    EventButtonInfo* button = *found;
    eventButtons.erase(found);
    if (button->player != nullptr && button->player->getParent() != nullptr)
        button->player->removeFromParent();
    delete button;
    return true;
}

// Walks the current events and adds buttons for those that qualify. Reopened events are not added
// one by one but gathered, and share a single revival button. Apart from that button and type 23,
// events that no longer qualify are just skipped; their buttons leave through the expiry in
// refreshEventButtons.
bool MapBaseWnd::setEventDataButtons()
{
    const maprole::MapFeatureState& state = maprole::mapFeatureState();
    const int64_t now = uirole::serverClock().getServerTime();
    const GameData* game = GameData::getInstance();
    const bool eventMode = game != nullptr && game->isEventMode();
    const std::string currentEvent = game != nullptr ? game->getEventId() : std::string();
    bool changed = false;
    std::vector<const EventData*> reopened;
    for (const EventData* event : state.getCurrentEventList()) {
        if (event == nullptr)
            continue;
        const EventData::Details& details = event->getDetails();
        const std::string& id = event->getEventId();
        const int type = event->getType();
        // The event now being played gets no button for itself, unless it is a reopened one or of
        // type 31.
        if (details.reOpenFlag != 1 && id == currentEvent && type != 31)
            continue;
        int64_t grace = 0;
        if (type == 23) {
            int64_t saleEnd = 0;
            // Type 23 has conditions of its own: the first extInfos entry must hold 1, the
            // language must be 11, and a sale end must be known. The emptiness test must come
            // before front(). If a condition fails, its button is removed at once, without waiting
            // for expiry.
            const bool offered = !details.extInfos.empty() && details.extInfos.front().second == 1
                && uirole::textSource().getLanguage() == 11 && state.findEventPackSaleEnd(id, saleEnd);
            if (!offered) {
                // The removal stands left of the || so that it runs even when changed is already
                // true; swapped, the short circuit would skip it.
                changed = removeEventButtonNamed(id) || changed;
                continue;
            }
        } else {
            int minutes = 0;
            if (state.findFestGraceMinutes(id, minutes))
                grace = static_cast<int64_t>(minutes) * 60000;
            else
                grace = type == 31 ? 0 : 86400000;
        }
        // The end comes from the answer: compare without adding to it.
        const bool qualifies = event->getStartDate() < now && now - grace < event->getEndDate()
            && details.eventButtonFlag == 1 && !eventMode;
        if (!qualifies)
            continue;
        if (details.reOpenFlag == 1) {
            reopened.push_back(event);
            continue;
        }
        bool add = !hasEventButtonNamed(id);
        if (!add && type == 31) {
            // Type 31 may share its id with an entry of another kind, so a name already present
            // does not settle it; only an existing KIND_COLLAB entry with that id blocks the
            // addition.
            add = std::none_of(eventButtons.begin(), eventButtons.end(),
                [&id](const EventButtonInfo* b) { return b->name == id && b->kind == EventButtonInfo::KIND_COLLAB; });
        }
        if (add) {
            addEventButton(event);
            changed = true;
        }
    }
    EventButtonInfo* revival = findEventButtonOfKind(EventButtonInfo::KIND_REVIVAL);
    if (!reopened.empty() && revival != nullptr) {
        revival->endTime = reopened.back()->getEndDate();
    } else if (!reopened.empty()) {
        // Equal ends go by event id, so the same list always picks the same event.
        std::stable_sort(reopened.begin(), reopened.end(), [](const EventData* a, const EventData* b) {
            if (a->getEndDate() != b->getEndDate())
                return a->getEndDate() < b->getEndDate();
            return a->getEventId() < b->getEventId();
        });
        // After the sort the last entry is the one that ends latest: of ends 500 and 900, the
        // event ending at 900 supplies the button. Between equal ends the greater id wins.
        addEventButton(reopened.back());
        changed = true;
    } else {
        changed = removeEventButtonOfKind(EventButtonInfo::KIND_REVIVAL) || changed;
    }
    // Runs even when nothing was added, because a revival button may have received a new endTime,
    // which is a sort key, and because the removal methods do not lay out the list themselves.
    layoutEventButtons();
    return changed;
}

// Translates an event's type into a button kind, order, end time and animation, then hands over to
// addEventButtonInfo. The event id becomes the entry's name, which is how hasEventButtonNamed and
// removeEventButtonNamed find it later.
void MapBaseWnd::addEventButton(const EventData* event)
{
    if (event == nullptr)
        return;
    const int type = event->getType();
    static const int kNoButton[] = { 9, 11, 12, 13, 14, 15, 18, 19, 20, 22, 25, 26, 27 };
    if (std::find(std::begin(kNoButton), std::end(kNoButton), type) != std::end(kNoButton))
        return;
    if (type == 31 && uirole::textSource().getLangId() != 1)
        return;
    const maprole::MapFeatureState& state = maprole::mapFeatureState();
    const std::string& id = event->getEventId();
    const EventData::Details& details = event->getDetails();
    int64_t endTime = event->getEndDate();
    int kind = EventButtonInfo::KIND_EVENT;
    int order = 0;
    anim::Player* target = nullptr;
    // The reopened flag overrides the type: such an event becomes the revival button with the
    // fixed order 20001, and its type and display order are not consulted.
    if (details.reOpenFlag == 1) {
        kind = EventButtonInfo::KIND_REVIVAL;
        order = 20001;
        target = makeButtonPlayer("ui_event_revival", "anm_button_event_revival/wait");
    } else {
        // A display order of 0 counts as unset and falls back to the order in the event master.
        order = details.dispOrder != 0 ? details.dispOrder : state.getEventMasterDispOrder(id);
        switch (type) {
        case 1:
            kind = EventButtonInfo::KIND_EVENT_MAP;
            break;
        case 2:
        case 3:
            kind = EventButtonInfo::KIND_MISSION_EVENT;
            break;
        case 6:
            kind = EventButtonInfo::KIND_ALL_AREA_MISSION;
            break;
        case 23: {
            kind = EventButtonInfo::KIND_PACK_NEWS;
            int64_t saleEnd = 0;
            // A pack button counts down to the end of its sale when one is known, otherwise to the
            // end of the event.
            if (state.findEventPackSaleEnd(id, saleEnd))
                endTime = saleEnd;
            break;
        }
        case 24:
            kind = EventButtonInfo::KIND_CONTINUE_CAMPAIGN;
            break;
        case 31:
            kind = EventButtonInfo::KIND_COLLAB;
            break;
        default:
            break;
        }
        switch (kind) {
        case EventButtonInfo::KIND_ALL_AREA_MISSION:
            target = makeButtonPlayer("ui_menu_main", "anm_button_kimagure/button_act_kimagure");
            break;
        case EventButtonInfo::KIND_CONTINUE_CAMPAIGN:
            target = makeButtonPlayer("ui_menu_continue_cp_button", "anm_button_continue_cp/button_wait_continue_cp");
            break;
        case EventButtonInfo::KIND_COLLAB:
            target = makeButtonPlayer("ui_collabomission_button", "anm_button_collabomission/button_act_collabo");
            break;
        default:
            target = makeButtonPlayer("ui_menu_main", "anm_eventbutton/button_act");
            break;
        }
    }
    if (kind == EventButtonInfo::KIND_EVENT_MAP) {
        // The completion rate is written once, when the button is built; it does not change while
        // that entry stays in the list.
        if (anim::Player* face = target->getPartPlayer("button_event_event_dummy_1")) {
            const std::string text
                = uitext::format(uirole::textSource().getText("LS_TEXT_EVENT_MISSION_RATE_EVENT_BUTTON"),
                    { state.getEventCompletionRate(id) });
            face->setPartLabel("ui_systemfont_acv_rate", text, kWhite, 1, 1, 26.0f);
        }
    }
    // The event's real start date is passed, and a nonzero start is what makes the entry subject
    // to expiry in refreshEventButtons.
    addEventButtonInfo(kind, id, order, event->getStartDate(), endTime, target, makeEventTap(kind, id), 0);
}

// Builds the tap action for a kind. The closures hold the event name by value, since the event
// they came from may no longer be at hand when the tap comes, and they test the current map when
// tapped, not when built.
std::function<void(anim::CustomSprite*)> MapBaseWnd::makeEventTap(int kind, const std::string& eventName)
{
    const auto reached = [] { return uirole::friendLimits().getCurrentMapId() > 1; };
    const auto feature
        = [eventName](const char* name) { return maprole::mapDialogs().createFeatureDialog(name, eventName); };
    switch (kind) {
    case EventButtonInfo::KIND_EVENT_MAP:
        return [this, reached, feature, eventName](anim::CustomSprite*) {
            if (!reached()) {
                openDialogOnTop(feature("EventUnreachedDialog"), nullptr);
                return;
            }
            // The event id must be set before close, so that whoever handles result 402 already
            // finds the chosen event in GameData.
            if (GameData* game = GameData::getInstance())
                game->setEventId(eventName);
            close(static_cast<EResultCode>(402));
        };
    case EventButtonInfo::KIND_MISSION_EVENT:
    case EventButtonInfo::KIND_ALL_AREA_MISSION: {
        // The closure keeps this bare pointer, which is valid because both names are string
        // literals and live for the whole run.
        const char* name
            = kind == EventButtonInfo::KIND_MISSION_EVENT ? "MissionEventDialog" : "AllAreaMissionEventDialog";
        return [this, feature, name](
                   anim::CustomSprite*) { openShopDialog([feature, name] { return feature(name); }, nullptr, false); };
    }
    case EventButtonInfo::KIND_REVIVAL:
        return [this, reached, feature](anim::CustomSprite*) {
            if (!reached()) {
                openDialogOnTop(feature("EventUnreachedDialog"), nullptr);
                return;
            }
            openDialogOnTop(feature("EventRevivalDialog"), [this](EResultCode result) {
                if (static_cast<int>(result) == 402)
                    close(result);
            });
        };
    case EventButtonInfo::KIND_PACK_NEWS:
        return [this, feature, eventName](anim::CustomSprite*) {
            int64_t end = 0;
            // The sale is looked up again on tap, so a pack whose sale is no longer known opens
            // nothing even though its button is still there.
            if (maprole::mapFeatureState().findEventPackSaleEnd(eventName, end))
                openDialogOnTop(feature("PackNewsDialog"), nullptr);
        };
    case EventButtonInfo::KIND_CONTINUE_CAMPAIGN:
        return [this, reached, feature](anim::CustomSprite*) {
            // Before the second map the tap does nothing. makeEventButtonPlayer hides this kind
            // under the same condition.
            if (reached())
                openDialogOnTop(feature("ContinueCPTutorialDialog"), nullptr);
        };
    case EventButtonInfo::KIND_COLLAB:
        return [this, reached, feature](anim::CustomSprite*) {
            openDialogOnTop(feature(reached() ? "EventCollabDialog" : "EventUnreachedDialog"), nullptr);
        };
    default:
        // Other kinds, such as plain KIND_EVENT, get no action; the handler in
        // makeEventButtonPlayer tests for an empty callback before calling it.
        return nullptr;
    }
}

// Runs in a fixed order: expire old entries, let the setters add or remove theirs, re-attach the
// players if something changed, then update each entry. forceLayout asks for the re-attaching even
// when the list is unchanged.
void MapBaseWnd::refreshEventButtons(bool forceLayout)
{
    bool changed = forceLayout;
    const int64_t now = uirole::serverClock().getServerTime();
    for (auto it = eventButtons.begin(); it != eventButtons.end();) {
        EventButtonInfo* button = *it;
        int64_t grace = 86400000;
        int festMinutes = 0;
        // Rainbow flag and pack buttons go at their exact end. For the rest, the configured
        // minutes apply where the name has them, otherwise one day.
        if (button->kind == EventButtonInfo::KIND_RAINBOW_FLAG || button->kind == EventButtonInfo::KIND_PACK_NEWS)
            grace = 0;
        else if (maprole::mapFeatureState().findFestGraceMinutes(button->name, festMinutes))
            grace = static_cast<int64_t>(festMinutes) * 60000;
        // endTime comes from answers and may be the no-end marker: compare without adding to it.
        const bool expired = button->startTime != 0 && button->endTime < now - grace;
        if (!expired) {
            ++it;
            continue;
        }
        // erase returns the following element, so the loop goes on without an increment; advancing
        // as well would skip an entry.
        it = eventButtons.erase(it);
        if (button->player != nullptr && button->player->getParent() != nullptr)
            button->player->removeFromParent();
        delete button;
        changed = true;
    }

    bool built = false;
    // Each setter stands left of the || so that it runs whatever the earlier ones returned.
    // setEventListButton has to stay last, because it counts what the others have put in the list.
    built = setGogoQuroMission() || built;
    built = setBeginnerMission() || built;
    built = setArcadeRevivalEventList() || built;
    built = setRainbowFlagEventButton() || built;
    built = setHappyLoginEvent() || built;
    built = setPowerDailyMissionButton() || built;
    built = setEventDataButtons() || built;
    built = setEventListButton() || built;

    if ((built || changed) && menuPlayer != nullptr) {
        // All players are detached before any is attached again, since a button may move to
        // another slot and a node can have only one parent. Passing false skips the cleanup, as
        // most of these players go straight back on.
        for (EventButtonInfo* button : eventButtons)
            if (button->player != nullptr && button->player->getParent() != nullptr)
                button->player->removeFromParentAndCleanup(false);
        // Parts are numbered from 1, so the first visible button hangs on event_1. A blank leaves
        // its number empty: a blank followed by one button puts that button on event_2.
        int slot = 1;
        for (EventButtonInfo* button : eventButtons) {
            if (button->kind == EventButtonInfo::KIND_BLANK) {
                ++slot;
                continue;
            }
            // Players hidden by the layout, past the ninth slot or not yet unlocked, stay detached
            // and use no number. With nine visible buttons ahead of it, "more" lands on event_10.
            if (button->player == nullptr || !button->player->isVisible())
                continue;
            menuPlayer->addChildToPart(uitext::format("event_%d", { slot }), button->player, 0);
            ++slot;
        }
    }

    bool anyBadge = false;
    // Each entry is told whether an earlier one already reported true, so list order decides who
    // comes first. update stands left of the || and so runs for all entries, not just up to the
    // first that reports.
    for (EventButtonInfo* button : eventButtons)
        anyBadge = button->update(anyBadge) || anyBadge;
}
