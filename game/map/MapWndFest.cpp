/*
 * Runs the map window of a fest event: the layout, buttons, point total, rank badge and
 * countdowns, and the result dialogs shown on entry. Setup reads the fest state and term once,
 * then builds the controls that suit that state. From then on a per-frame update compares the live
 * state with the stored one and, when they differ, leaves the window so that the fest map is
 * entered again. Reward data lives in the shared EventInfo, which the dialog chains read and then
 * empty as dialogs close. Times are server milliseconds.
 */
#include "game/map/MapWndFest.h"

#include "anim/CustomSprite.h"
#include "anim/Player.h"
#include "engine/core/CCLog.h"
#include "game/api/ClientState.h"
#include "game/api/EventData.h"
#include "game/api/EventInfo.h"
#include "game/api/EventStageInfo.h"
#include "game/api/FriendInfo.h"
#include "game/api/GameData.h"
#include "game/api/PlayerData.h"
#include "game/map/MapRoles.h"
#include "game/master/EventFesBoostQuroMast.h"
#include "game/master/EventFesDetailMast.h"
#include "game/master/EventRewardMast.h"
#include "game/ui/CommonUtil.h"
#include "game/ui/LoadingDialog.h"
#include "game/ui/NumberSpriteCell.h"
#include "game/ui/TextFormat.h"
#include "game/ui/UiFrameRoles.h"
#include "game/ui/UiRoles.h"

#include <algorithm>
#include <new>
#include <vector>

namespace {

constexpr int kEntryFest = 11;
constexpr int kEntryFestPoints = 12;
constexpr int64_t kMinuteMs = 60'000;

int64_t now()
{
    return uirole::serverClock().getServerTime();
}

// Yields null both when there is no EventInfo and when the event has no entry of this type, so
// callers test one pointer. Type 11 serves for the sub id, end date and aggregation details, type
// 12 for the points.
const EventData* entryOf(const std::string& eventId, int type)
{
    const EventInfo* events = EventInfo::getInstance();
    return events != nullptr ? events->getEventDataByType(eventId, type) : nullptr;
}

} // namespace

MapWndFest* MapWndFest::create(ECreateCode code)
{
    return makeDialogWith<MapWndFest>([code](MapWndFest* window) { return window->initWithCode(code); });
}

// The fallback of 0 lies far before any server time, so update() sees a negative remainder and
// leaves the term timer as it is.
int64_t MapWndFest::getFestTermEndTime(const std::string& eventId, int64_t at)
{
    const EventInfo* events = EventInfo::getInstance();
    return events != nullptr ? events->getCurrentFestTermEndTime(eventId, at) : 0;
}

int MapWndFest::getFestTermState(const std::string& eventId, int64_t at)
{
    const EventInfo* events = EventInfo::getInstance();
    return events != nullptr ? events->getFestTermState(eventId, at) : FEST_NONE;
}

// The term matters only while results are being aggregated: term 3 has its own animation there,
// and the other terms share one. For example, FEST_AGGREGATE with term 2 gives
// map_fes_3_aggregate, with term 3 map_fes_3_aggregate_c. A state outside the four cases gives an
// empty string, so a caller must be ready for no name.
std::string MapWndFest::menuAnimeFor(int state, int termId)
{
    switch (state) {
    case FEST_BEFORE:
        return "map_fes/map_fes_1_before";
    case FEST_PLAY:
        return "map_fes/map_fes_2_play";
    case FEST_AGGREGATE:
        return termId == 3 ? "map_fes/map_fes_3_aggregate_c" : "map_fes/map_fes_3_aggregate";
    case FEST_END:
        return "map_fes/map_fes_4_end";
    default:
        return {};
    }
}

const EventData* MapWndFest::festEntry() const
{
    return entryOf(eventId, kEntryFest);
}

// Event id, state and term are stored first because the button, timer, badge and mark setup
// further down branches on them. The chosen controls are not rebuilt when the state changes later;
// update() closes the window instead. Returns false only when the base window's own setup fails.
bool MapWndFest::initWithCode(ECreateCode code)
{
    const GameData* game = GameData::getInstance();
    eventId = game != nullptr ? game->getEventId() : std::string();
    festState = getFestTermState(eventId, now());
    const EventInfo* festInfo = EventInfo::getInstance();
    // Without EventInfo the term falls back to 4, which getShownRank() treats like term 3.
    currentTermId = festInfo != nullptr ? festInfo->getCurrentFestTermId(eventId, now()) : 4;
    if (EventStageInfo* stages = EventStageInfo::getInstance())
        stages->resetCurrentStage();
    const EventData* entry = festEntry();
    eventNo = entry != nullptr ? entry->getEventSubId() : 0;
    // With no fest entry the end stays 0, so the first update() already takes the event as over
    // and shows the ended layout.
    eventEnd = entry != nullptr ? entry->getEndDate() : 0;

    initPlayerWithLayout(getMenuDataName(), "anm_layout_fade", "layout_fade");
    addBlankEventButton();
    if (!MapBaseWnd::initWithCode(code))
        return false;

    const EventInfo* events = EventInfo::getInstance();
    if (footerPlayer != nullptr) {
        anim::CustomSprite* fest = makeButton(footerPlayer, "button_footer_fes", [this](anim::CustomSprite*) {
            if (isActive())
                openFestRankingDialog();
        });
        footerPlayer->setPartVisible("button_footer_fes", true);
        footerPlayer->setPartVisible("button_all_foot_friend_1", false);
        // Ranking needs data to show, so the footer button is enabled only if at least one term
        // record exists and the fest has begun. This is decided once, at setup.
        if (fest != nullptr)
            fest->setButtonEnabled(events != nullptr && !events->festDataList.empty() && festState != FEST_BEFORE);
    }
    menuPlayer->setPartVisible("button_fes_fes_mission_1", false);
    menuPlayer->setPartVisible("button_normalmap", true);

    const EventData* points = entryOf(eventId, kEntryFestPoints);
    // Relies on the order of the enum: every code from CREATE_CLEARED_AGAIN to
    // CREATE_FIRST_CLEAR_MAP_END counts as a return from a stage. In that case the header starts
    // from the total held when the stage began, and event_UpdateEventPoint later moves it to the
    // latest total. A new create code placed between those two would get the same treatment.
    const bool fromStage = code >= CREATE_CLEARED_AGAIN && code <= CREATE_FIRST_CLEAR_MAP_END;
    showPoint(
        fromStage && game != nullptr ? game->getEventPointAtStart() : (points != nullptr ? points->getPoint() : 0));
    // The number sprite takes shownPoint as its first value, so showPoint() has to run before
    // this. If either nested part is missing, pointNumber is not set here and the listener skips
    // drawing.
    if (anim::Player* header = menuPlayer->getPartPlayer("layout_header_fespoint"))
        if (anim::Player* cell = header->getPartPlayer("num_set_right_num_4digit_1"))
            pointNumber = CommonUtil::addNumberSprite(cell, shownPoint, 4);
    eventManager.addListenerWithFlag(
        "event_UpdateEventPoint",
        [this](engine::EventCustom*) {
            const EventData* latest = entryOf(eventId, kEntryFestPoints);
            showPoint(latest != nullptr ? latest->getPoint() : 0);
            if (pointNumber != nullptr)
                pointNumber->setNumberDeferred(shownPoint);
        },
        false);
    eventManager.addListenerWithFlag(
        "event_UpdateFestRanking",
        [this](engine::EventCustom*) {
            updateRankBadge();
            updateTermMarks();
        },
        false);
    eventManager.addListenerWithFlag(
        "event_UpdateAreaMission", [this](engine::EventCustom*) { updateMissionEffect(); }, false);

    initButton();
    setMyIcon();
    setMyName();
    updateRankBadge();
    updateTermMarks();
    // An ended fest has no term left to count down. The timer is made hidden, and update() reveals
    // it once it has a value of at least one second to show.
    if (festState != FEST_END)
        if (anim::Player* timer = menuPlayer->getPartPlayer("num_time_fes")) {
            termTimer = CommonUtil::addNumberSpriteOfType(timer, 31, 0);
            if (termTimer != nullptr)
                termTimer->setVisible(false);
        }
    if (festState != FEST_END)
        setBoostQuro();
    // From here opened() may do its work. A call that came earlier left only openedPending behind
    // and is replayed now, when the parts and timers it may depend on exist.
    built = true;
    if (openedPending) {
        openedPending = false;
        opened();
    }
    return true;
}

MapWndFest::~MapWndFest() = default;

// Only stores the clamped value. Drawing is up to the caller: setup passes shownPoint to the new
// sprite, and the point listener pushes it with setNumberDeferred().
void MapWndFest::showPoint(int point)
{
    shownPoint = std::clamp(point, 0, kPointCap);
}

void MapWndFest::initButton()
{
    makeButton(menuPlayer, "button_normalmap", [this](anim::CustomSprite*) {
        if (isActive())
            close(RESULT_GO_NORMAL_MAP);
    });
    if (festState == FEST_PLAY)
        makeButton(menuPlayer, "button_dummy_rank", [this](anim::CustomSprite*) {
            if (isActive())
                openFestRankingDialog();
        });
    // The term is looked up at the moment of the press, so the dialog gets the stage of the term
    // running then. Between terms the lookup may give null, and the press does nothing.
    const auto openStage = [this](anim::CustomSprite*) {
        if (!isActive())
            return;
        const EventInfo* events = EventInfo::getInstance();
        const EventFesDetailMast* term = events != nullptr ? events->getCurrentFestTerm(eventId, now()) : nullptr;
        if (term != nullptr)
            dispFestStageDialog(term->stageId);
    };
    // Before the fest the join button takes the place of the normal stage button, with the same
    // handler. During aggregation and after the end the button remains but is disabled.
    anim::CustomSprite* stage
        = makeButton(menuPlayer, festState == FEST_BEFORE ? "button_fes_stage_join" : "button_fes_stage", openStage);
    if (stage != nullptr && (festState == FEST_AGGREGATE || festState == FEST_END))
        stage->setButtonEnabled(false);
    makeButton(menuPlayer, "button_dummy_prof_icon", [this](anim::CustomSprite*) {
        openDialogIfActive(maprole::mapDialogs().createFeatureDialog("ProfileDialog", ""), nullptr);
    });
    setMissionButton();
}

void MapWndFest::setMissionButton()
{
    anim::Player* act = menuPlayer->getPartPlayer("anm_button_fes_mission_act");
    if (act == nullptr)
        return;
    makeButton(act, "button_fes_mission", [this](anim::CustomSprite*) {
        if (isActive())
            openDialogOnMap(maprole::mapDialogs().createFeatureDialog("FestRankingMissionDialog", eventId), nullptr);
    });
    anim::Player* button = act->getPartPlayer("button_fes_mission");
    if (button == nullptr)
        return;
    // Counts down the event's last day. It stays hidden until update() finds less than a day left.
    if (anim::Player* mission = button->getPartPlayer("num_time_num_time_mission_1"))
        if ((missionTimer = CommonUtil::makeNumberSpriteOfType(mission, 5, 0, 6)) != nullptr) {
            mission->addChild(missionTimer);
            missionTimer->setVisible(false);
        }
    // Clearing writtenTimeText together with the label makes update() write the current text again
    // onto a rebuilt label; otherwise an unchanged text would count as already drawn. The label is
    // kept only if its font setup succeeds, so a null eventTimeLabel means there is nowhere to
    // write the days.
    eventTimeLabel.reset();
    writtenTimeText.clear();
    if (anim::Player* timer = button->getPartPlayer("num_time_num_time_event_1")) {
        auto font = std::make_unique<AnimFontData>();
        if (font->initWithPart(timer, "ui_dummy_systemfont")) {
            font->partName = "ui_systemfont_data";
            font->fontSize = uirole::textSource().getLanguage() != 0 ? 21 : 16;
            font->fontColor = engine::Color3B(255, 255, 255);
            font->makeLabelOnPlayer(timer, "");
            eventTimeLabel = std::move(font);
        }
    }
    button->setPartVisible("ui_txt_event_end", false);
    updateMissionEffect();
}

bool MapWndFest::hasReceivableReward(const std::string& eventId)
{
    const EventInfo* events = EventInfo::getInstance();
    return events != nullptr && events->hasReceivableReward(eventId);
}

// Called at setup and on each event_UpdateAreaMission. With nothing to receive, the animation is
// held on frame 0 as well as having its effect parts hidden, so the button rests in its first
// pose.
void MapWndFest::updateMissionEffect()
{
    anim::Player* act = menuPlayer != nullptr ? menuPlayer->getPartPlayer("anm_button_fes_mission_act") : nullptr;
    if (act == nullptr)
        return;
    const bool receivable = hasReceivableReward(eventId);
    act->setPartVisible("effect_1", receivable);
    act->setPartVisible("eff_flare_rot_2_eff_flare_rot_2", receivable);
    if (receivable)
        act->replay();
    else
        act->pauseAtFrame(0);
}

// Term 4 has no record of its own here, so it shows the rank of term 3. Example: currentTermId 4
// searches for fesTermId 3 and returns its myRank. The result is 0 when that term has no record.
int MapWndFest::getShownRank() const
{
    const EventInfo* events = EventInfo::getInstance();
    if (events == nullptr)
        return 0;
    const int term = currentTermId == 4 ? 3 : currentTermId;
    for (const FestData& data : events->festDataList)
        if (data.fesTermId == term)
            return data.myRank;
    return 0;
}

void MapWndFest::updateRankBadge()
{
    if (anim::Player* badge = menuPlayer->getPartPlayer("set_rank"))
        CommonUtil::setFestRankBadge(badge, getShownRank());
}

void MapWndFest::setMyIcon()
{
    FriendInfo* friends = FriendInfo::getInstance();
    const FriendData* me = friends != nullptr ? friends->getMyPlayerData() : nullptr;
    if (me != nullptr)
        CommonUtil::setPlayerPicture(menuPlayer, { me->getPlayerId(), me->getPictureId(), me->getPictureIdFlg() },
            "set_usericon_usericon_1", nullptr, -1);
}

void MapWndFest::setMyName()
{
    FriendInfo* friends = FriendInfo::getInstance();
    const FriendData* me = friends != nullptr ? friends->getMyPlayerData() : nullptr;
    if (me != nullptr)
        CommonUtil::setNameText(menuPlayer, me->getUserName(), engine::Vec2(0.5f, 0.5f), 24);
}

// Both holders are hidden first, so a boost without a row, with quro id 0 or without a layout part
// stays hidden. The first row with a matching boostId wins; later duplicates are ignored.
void MapWndFest::setBoostQuro()
{
    menuPlayer->setPartVisible("set_quro_fes_drink_bonus_boost_1", false);
    menuPlayer->setPartVisible("set_quro_fes_drink_bonus_boost_2", false);
    const EventInfo* events = EventInfo::getInstance();
    const auto* rows = events != nullptr ? events->eventFesBoostQuroMastMap.find(eventId) : nullptr;
    uirole::IconServices* icons = uirole::iconServices();
    if (rows == nullptr)
        return;
    for (int boost = 1; boost <= 2; ++boost) {
        int quro = 0;
        for (const auto& row : *rows)
            if (row->boostId == boost) {
                quro = row->quroId;
                break;
            }
        const std::string part = "set_quro_fes_drink_bonus_boost_" + std::to_string(boost);
        anim::Player* holder = menuPlayer->getPartPlayer(part);
        if (quro == 0 || holder == nullptr)
            continue;
        if (engine::Texture2D* texture = icons != nullptr ? icons->getQuroTexture(quro) : nullptr)
            holder->replaceCellMapTexture("ch_dummy", texture);
        menuPlayer->setPartVisible(part, true);
    }
}

// All six marks are switched off before one stage and clock hand pair is switched on, so repeated
// calls leave exactly one letter lit. Term 2 lights b, term 3 or an ended fest lights c, and
// everything else, including no current term, lights a.
void MapWndFest::updateTermMarks()
{
    for (const char* part : { "ui_fes_stage_a", "ui_fes_clock_hand_a", "ui_fes_stage_b", "ui_fes_clock_hand_b",
             "ui_fes_stage_c", "ui_fes_clock_hand_c" })
        menuPlayer->setPartVisible(part, false);
    char letter = 'a';
    const EventInfo* events = EventInfo::getInstance();
    if (festState == FEST_END) {
        letter = 'c';
    } else if (const EventFesDetailMast* term
        = events != nullptr ? events->getCurrentFestTerm(eventId, now()) : nullptr) {
        if (term->fesTermId == 2)
            letter = 'b';
        else if (term->fesTermId == 3)
            letter = 'c';
    }
    menuPlayer->setPartVisible(std::string("ui_fes_stage_") + letter, true);
    menuPlayer->setPartVisible(std::string("ui_fes_clock_hand_") + letter, true);
}

// Result dialogs appear only when the window was created with CREATE_FEST_MAP; other codes stop
// after the base class work. Example: if terms 1 and 3 hold rewards and term 2 holds none,
// openTermResult() runs for 1 and 3.
void MapWndFest::opened()
{
    if (!built) {
        openedPending = true;
        return;
    }
    MapBaseWnd::opened();
    if (getCreateCode() != CREATE_FEST_MAP)
        return;
    const EventInfo* events = EventInfo::getInstance();
    std::vector<int> terms;
    if (events != nullptr)
        for (const FestData& data : events->festDataList)
            if (!data.getRewardList.empty())
                terms.push_back(data.fesTermId);
    // Point rewards received without a term's result would otherwise wait for the next one.
    if (terms.empty()) {
        openPointRewardGetDialog();
        return;
    }
    for (int term : terms)
        openTermResult(term);
}

namespace {

// Dialog callbacks call this again by term id instead of keeping a pointer, since the list may
// have changed while a dialog was open. Null means no EventInfo or no such term.
FestData* festDataOf(int termId)
{
    EventInfo* events = EventInfo::getInstance();
    if (events != nullptr)
        for (FestData& data : events->festDataList)
            if (data.fesTermId == termId)
                return &data;
    return nullptr;
}

bool hasRewardOfKind(int termId, int kind)
{
    const FestData* data = festDataOf(termId);
    return data != nullptr
        && std::any_of(data->getRewardList.begin(), data->getRewardList.end(),
            [kind](const FestGetRewardData& reward) { return reward.rewardType == kind; });
}

} // namespace

// Each step starts when the dialog before it closes: result, then rewards of kind 1, then kind 2,
// then endTermChain(). A kind with no rewards is skipped, so a term with only kind 2 goes from the
// result straight to that list. Every path must reach endTermChain(), or the term's rewards stay
// stored and would be shown again on the next entry.
void MapWndFest::openTermResult(int termId)
{
    openDialogOnTop(maprole::mapDialogs().createFestDialog("FestRankResultDialog", eventId, { termId, 0, 0 }),
        [this, termId](EResultCode) {
            if (hasRewardOfKind(termId, 1)) {
                openTermRewards(termId, 1, [this, termId] {
                    if (hasRewardOfKind(termId, 2))
                        openTermRewards(termId, 2, [this, termId] { endTermChain(termId); });
                    else
                        endTermChain(termId);
                });
            } else if (hasRewardOfKind(termId, 2)) {
                openTermRewards(termId, 2, [this, termId] { endTermChain(termId); });
            } else {
                endTermChain(termId);
            }
        });
}

void MapWndFest::openTermRewards(int termId, int kind, const std::function<void()>& then)
{
    const FestData* data = festDataOf(termId);
    const maprole::FestDialogArgs args { termId, data != nullptr ? data->myRank : 0, kind };
    // The callback holds its own copy of then, because the reference parameter is gone by the time
    // the dialog closes.
    openDialogOnTop(maprole::mapDialogs().createFestDialog("FestRewardGetListDialog", eventId, args),
        [then](EResultCode) { then(); });
}

void MapWndFest::endTermChain(int termId)
{
    // Emptying the list marks the term as shown: opened() picks terms by a non-empty
    // getRewardList. It must wait until here, as hasRewardOfKind() reads the same list between the
    // dialogs.
    if (FestData* data = festDataOf(termId))
        data->getRewardList.clear();
    openPointRewardGetDialog();
}

// Does nothing when no point rewards are waiting. The rank stays 0 if the player's id is unknown
// or absent from the ranking. The rewards are cleared on closing rather than on opening, so they
// remain in EventInfo while the dialog is up.
void MapWndFest::openPointRewardGetDialog()
{
    EventInfo* events = EventInfo::getInstance();
    if (events == nullptr || events->festPointRankingGetRewardList.empty())
        return;
    ClientState* state = ClientState::getInstance();
    const std::string self = state != nullptr && state->hasPlayerData() ? state->getPlayerData()->getPlayerId() : "";
    int rank = 0;
    for (const FestPointRankingData& row : events->festPointRankingList)
        if (!self.empty() && row.playerId == self)
            rank = row.rank;
    const maprole::FestDialogArgs args { 4, rank, 3 };
    openDialogOnTop(maprole::mapDialogs().createFestDialog("FestRewardGetListDialog", eventId, args), [](EResultCode) {
        if (EventInfo* owner = EventInfo::getInstance())
            owner->festPointRankingGetRewardList.clear();
    });
}

// Asks for the term again instead of using currentTermId, which dates from setup.
void MapWndFest::openFestRankingDialog()
{
    const EventInfo* events = EventInfo::getInstance();
    const int term = events != nullptr ? events->getCurrentFestTermId(eventId, now()) : 4;
    openDialogOnTop(maprole::mapDialogs().createFestDialog("FestRankingDialog", eventId, { term, 0, 0 }), nullptr);
}

void MapWndFest::openWaitDialog()
{
    if (WaitDialog::show([this](EResultCode) { close(RESULT_GO_FEST_MAP_2); }) == nullptr) {
        // Without the wait dialog nothing would ever leave the old state's board.
        engine::log("MapWndFest: no wait dialog; the fest reloads at once");
        close(RESULT_GO_FEST_MAP_2);
    }
}

// One reading of the clock serves the whole frame, so the event countdown, the state check and the
// term timer agree with each other. The base update still runs once the window is leaving, but
// nothing here does.
void MapWndFest::update(float delta)
{
    MapBaseWnd::update(delta);
    if (leaving)
        return;
    const int64_t at = now();
    const int64_t left = eventEnd - at;
    if (left >= 86'400'000) {
        // Whole days are rounded down: 129'600'000 ms, a day and a half, shows 1. The value is
        // capped before the narrowing cast to int.
        const int days = static_cast<int>(std::min<int64_t>(left / 86'400'000, kDaysCap));
        const std::string text = uitext::format(uirole::textSource().getText("LS_TEXT_FORMAT_REMAINING_DAY"), { days });
        eventTimeText = text;
        if (missionTimer != nullptr)
            missionTimer->setVisible(false);
    } else {
        eventTimeText.clear();
        // Less than a full second counts as over: 1000 ms still shows one second, 999 ms goes to
        // the ended branch. The number is redrawn only when the second changes, not on every
        // frame.
        if (left > 999) {
            const int64_t seconds = left / 1000;
            if (missionTimer != nullptr && seconds != shownMissionSeconds) {
                shownMissionSeconds = seconds;
                missionTimer->setNumberDeferred(CommonUtil::secondsToHhmmss(seconds));
                missionTimer->setVisible(true);
            }
        } else if (eventEndPlayer == nullptr) {
            // The null check on eventEndPlayer makes this branch run once, though the time stays
            // expired on each later frame.
            eventEndPlayer = anim::Player::create();
            eventEndPlayer->setData(getMenuDataName());
            eventEndPlayer->play("layout_event/event_end", 0, 0);
            menuPlayer->addChild(eventEndPlayer, getDialogZOrder() - 1);
            if (missionTimer != nullptr)
                missionTimer->setVisible(false);
            if (anim::Player* act = menuPlayer->getPartPlayer("anm_button_fes_mission_act"))
                if (anim::Player* button = act->getPartPlayer("button_fes_mission"))
                    button->setPartVisible("ui_txt_event_end", true);
        }
    }
    if (eventTimeLabel != nullptr && eventTimeText != writtenTimeText) {
        writtenTimeText = eventTimeText;
        if (eventTimeLabel->player != nullptr)
            eventTimeLabel->makeLabelOnPlayer(eventTimeLabel->player, eventTimeText);
    }
    const int state = getFestTermState(eventId, at);
    if (state != festState) {
        festState = state;
        // Set before the wait dialog is requested, so later frames return early and cannot request
        // a second one. The controls were chosen for the old state, which is why the window is
        // left rather than patched.
        leaving = true;
        openWaitDialog();
        return;
    }
    if (termTimer != nullptr) {
        const EventData* entry = festEntry();
        int64_t target = getFestTermEndTime(eventId, at);
        // Outside aggregation the timer counts to the start of the aggregation period, not to the
        // end of the term. With aggregateTime 30 the target moves 1'800'000 ms earlier. During
        // aggregation it counts to the term end itself. Under one second left, the last number
        // drawn stays until the state changes.
        if (state != FEST_AGGREGATE && entry != nullptr)
            target -= static_cast<int64_t>(entry->getDetails().aggregateTime) * kMinuteMs;
        if (target - at >= 1000) {
            termTimer->setNumberDeferred(CommonUtil::secondsToHhmmss((target - at) / 1000));
            termTimer->setVisible(true);
        }
    }
}
