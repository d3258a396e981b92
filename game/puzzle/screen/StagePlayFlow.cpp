/*
 * Holds the decisions around starting, retrying and finishing a stage: whether a tap may start
 * play, how a server answer is handled, and which resources, buttons, rewards and animation steps
 * the dialogs use. The functions work from their arguments and keep nothing between calls, so the
 * caller supplies the time and the mode flags. Server answers are first read into a small struct
 * with defaults, then judged by a separate function. Where several conditions can hold at once,
 * the order of the tests sets the priority.
 */
#include "game/puzzle/screen/StagePlayFlow.h"

#include "game/api/HttpData.h"
#include "game/json/CheckedJson.h"
#include "game/ui/CommonUtil.h"
#include "game/ui/TextFormat.h"

#include <algorithm>
#include <climits>
#include <cstdio>

namespace stageflow {

namespace {
// Three minutes in milliseconds, 3 * 60 * 1000.
constexpr int64_t kMaintenanceNoticeMs = 180000;
} // namespace

// True only for a start still ahead and at most three minutes away, limit included: 180000 ms
// ahead gives true, 180001 gives false. A start equal to now or already past gives false. The
// first comparison must stay in front, because the unsigned difference of an earlier start would
// wrap to a huge number.
bool isMaintenanceSoon(int64_t maintenanceStart, int64_t now)
{
    // Both are outside input and may lie far apart: the difference of a later start is taken
    // unsigned, where it cannot overflow.
    return maintenanceStart > now
        && static_cast<uint64_t>(maintenanceStart) - static_cast<uint64_t>(now) <= kMaintenanceNoticeMs;
}

// Returns the first reason that blocks the tap, so the order fixes what the player is told when
// several apply. With too few coins and no clovers, for example, the answer is CoinLack.
PlayCheck checkPlayTap(const PlayCheckInput& in)
{
    if (!in.active)
        return PlayCheck::Inactive;
    if (in.pendingCoin > in.coin)
        return PlayCheck::CoinLack;
    if (in.pendingRuby > in.ruby)
        return PlayCheck::RubyLack;
    // The end date itself still counts as running; the event is over only once the server time is
    // past it.
    if (in.hasEvent && in.eventEndDate < in.serverTime)
        return PlayCheck::EventEnded;
    // A dinner dialog is checked for tickets and never for clovers; the other dialogs are checked
    // for clovers and never for tickets. Unlimited tickets lift the first check, a board game stop
    // stage lifts the second.
    if (in.dinnerDialog && in.dinnerTickets <= 0 && !in.dinnerTicketUnlimited)
        return PlayCheck::NoDinnerTicket;
    if (!in.dinnerDialog && in.clovers <= 0 && !in.boardGameStopStage)
        return PlayCheck::NoClover;
    if (isMaintenanceSoon(in.maintenanceStart, in.serverTime))
        return PlayCheck::MaintenanceSoon;
    // Tested last, so an unsent retry result is requested only when nothing else would stop the
    // play.
    if (in.retry && !in.retryResultSent)
        return PlayCheck::SendRetryResult;
    return PlayCheck::StartPlay;
}

// Clears out first, so values of an earlier answer cannot linger. Null data gives false; data
// whose response is missing or not an object still gives true, with the result code filled in and
// the maintenance fields at their defaults. The bool fits the answered argument of decideAnswer.
bool readStagePlayAnswer(const HttpData* data, StagePlayAnswer& out)
{
    out = StagePlayAnswer();
    if (data == nullptr)
        return false;
    out.resultCode = data->getSystemResultCode();
    if (const rapidjson::Value* response = data->getResponse(); response != nullptr && response->IsObject()) {
        out.maintenanceStatus = checkedjson::getInt(*response, "stageMaintenanceStatus", 0);
        out.maintenanceMessage = checkedjson::getString(*response, "stageMaintenanceMessage", "");
    }
    return true;
}

// Maintenance outranks the result code: status 2 together with code 10902 gives AskForcePlay, not
// EventEnded. With maintenanceRead false the status is ignored and the code alone decides. Any
// other nonzero status only informs, and codes not listed here go on to the purchase check.
AnswerAction decideAnswer(bool answered, const StagePlayAnswer& answer, bool maintenanceRead)
{
    if (!answered)
        return AnswerAction::NoAnswer;
    if (maintenanceRead && answer.maintenanceStatus == 2)
        return AnswerAction::AskForcePlay;
    if (maintenanceRead && answer.maintenanceStatus != 0)
        return AnswerAction::Inform;
    if (answer.resultCode == 10902 || answer.resultCode == 17001)
        return AnswerAction::EventEnded;
    return AnswerAction::PurchaseCheck;
}

int successCloseFrames(bool missionChanged)
{
    return missionChanged ? 54 : 28;
}

// The same code can mean different things per kind: 17001 closes a Sugoroku dialog but gives None
// for Fest, while 10902 gives EventEnded for each kind other than Normal and Sugoroku. None means
// that no kind-specific handling applies.
KindAnswer kindAnswerCode(PlayKind kind, int32_t resultCode)
{
    if (kind == PlayKind::Normal)
        return KindAnswer::None;
    const bool sugoroku = kind == PlayKind::Sugoroku;
    switch (resultCode) {
    case 10902:
        return sugoroku ? KindAnswer::EventEndedClose409 : KindAnswer::EventEnded;
    case 17001:
        return sugoroku ? KindAnswer::EventEndedClose409 : KindAnswer::None;
    case 12002:
    case 12003:
        return kind == PlayKind::Fest || sugoroku ? KindAnswer::FestTermEnd : KindAnswer::None;
    case 12004:
        return kind == PlayKind::Fest || sugoroku ? KindAnswer::FestBan : KindAnswer::None;
    default:
        return KindAnswer::None;
    }
}

bool playsMissionChange(PlayKind kind)
{
    return kind != PlayKind::Dojo && kind != PlayKind::Craft;
}

// States 2 and 1 map to 3 and 2; any other state, zero and negatives included, falls back to 1.
int32_t craftItemIndex(int32_t craftState)
{
    return craftState == 2 ? 3 : craftState == 1 ? 2 : 1;
}

// The argument is the stage id only outside dojo and craft. Dojo passes 0 and craft passes the
// item index, so craft state 2 gives 3 whatever the stage id is.
int32_t playStageArgument(PlayKind kind, int32_t stageId, int32_t craftState)
{
    if (kind == PlayKind::Dojo)
        return 0;
    if (kind == PlayKind::Craft)
        return craftItemIndex(craftState);
    return stageId;
}

// NextArea is what remains when the state is nonzero, the stage map is empty, no next stage is
// open and the flagged count equals the full count. A state of zero ends the matter before the
// other values are looked at.
RainbowDialogKind chooseRainbowDialog(
    int32_t state, bool stageMapEmpty, bool nextStageOpen, int32_t flaggedStages, int32_t fullFlaggedStages)
{
    if (state == 0)
        return RainbowDialogKind::End;
    if (!stageMapEmpty)
        return RainbowDialogKind::DateChanged;
    if (nextStageOpen || flaggedStages != fullFlaggedStages)
        return RainbowDialogKind::HighFlag;
    return RainbowDialogKind::NextArea;
}

// Starting play is the default, so a code not listed here does not block the retry. Unlike
// kindAnswerCode, this takes no play kind, and 17001 counts as an ended event in every mode.
RetryAction decideRetryAnswer(bool answered, int32_t resultCode)
{
    if (!answered)
        return RetryAction::NoAnswer;
    switch (resultCode) {
    case 12002:
    case 12003:
        return RetryAction::FestTermEnd;
    case 12004:
        return RetryAction::FestBan;
    case 10902:
    case 17001:
        return RetryAction::EventEnded;
    default:
        return RetryAction::StartPlay;
    }
}

// Dinner takes precedence over campaign in the file, animation and part names. The boss animation
// varies with dinner and campaign, but the boss layout varies only with extended.
StageResources stageInfoResources(const StageLook& look)
{
    StageResources r;
    if (look.dinner) {
        r.projectFile = "ui/ui_menu_stage_05_dinner.abp";
        r.pack = "ui_menu_stage_05_dinner";
        r.animation = look.boss ? "anm_dlg_prepare_boss_dinner" : "anm_dlg_prepare_dinner";
    } else {
        r.projectFile = "ui/ui_menu_stage_01_normal.abp";
        r.pack = "ui_menu_stage_01_normal";
        if (look.campaign)
            r.animation = look.boss ? "anm_dlg_prepare_boss_clearcp" : "anm_dlg_prepare_clearcp";
        else
            r.animation = look.boss ? "anm_dlg_prepare_boss" : "anm_dlg_prepare";
    }
    // Boss looks come as a pair of parts, with and without the _2 ending. The content part is the
    // one in use and the sibling is the other: an extended dinner boss gets
    // dlg_prepare_boss_dinner_2 as content and dlg_prepare_boss_dinner as sibling. Looks without a
    // boss leave siblingPart at its default.
    if (look.boss) {
        r.layout = look.extended ? "dlg_prepare_boss_2" : "dlg_prepare_boss";
        const char* base = look.dinner ? "dlg_prepare_boss_dinner"
            : look.campaign            ? "dlg_prepare_clearcp_boss"
                                       : "dlg_stage_prepare_boss";
        r.contentPart = std::string(base) + (look.extended ? "_2" : "");
        r.siblingPart = std::string(base) + (look.extended ? "" : "_2");
    } else {
        r.layout = look.dinner ? "dlg_prepare_dinner" : look.campaign ? "dlg_prepare_clearcp_1" : "dlg_prepare_normal";
        r.contentPart = r.layout;
    }
    return r;
}

StageResources variantResources(StageVariant variant, const StageLook& look, const BoardGameLook& board)
{
    StageResources r;
    // Derives both file names from one stem so they cannot drift apart: 02_fes gives the pack
    // ui_menu_stage_02_fes and the project ui/ui_menu_stage_02_fes.abp. It writes into r by
    // reference, so r must be declared before it.
    const auto own = [&r](const char* stem, const char* animation, const char* layout, const char* content) {
        r.pack = std::string("ui_menu_stage_") + stem;
        r.projectFile = "ui/" + r.pack + ".abp";
        r.animation = animation;
        r.layout = layout;
        r.contentPart = content;
    };
    switch (variant) {
    case StageVariant::Plain:
        return stageInfoResources(look);
    case StageVariant::Trial: {
        // Only dinner is carried over, because it picks the project file and pack. The caller's
        // boss, campaign and extended values are left out, and animation, layout and content are
        // then replaced by the trial names.
        StageLook plain;
        plain.dinner = look.dinner;
        r = stageInfoResources(plain);
        r.animation = "anm_dlg_prepare_trial";
        r.layout = "dlg_prepare_trial";
        r.contentPart = "dlg_prepare_trial";
        return r;
    }
    case StageVariant::Fest:
        own("02_fes", "anm_dlg_prepare_fes", "dlg_prepare_fes", "dlg_prepare_fes");
        return r;
    case StageVariant::Dojo:
        own("03_dojo", "anm_dlg_prepare_dojo", "dlg_prepare_dojo", "dlg_prepare_dojo");
        return r;
    case StageVariant::Craft:
        own("04_craft", "anm_dlg_prepare_craft", "dlg_prepare_craft", "dlg_prepare_craft");
        return r;
    case StageVariant::Sugoroku:
        // An ordinary board stage uses the normal layout. A stop stage uses one of two bonus
        // layouts, the first for stage value 0 and the second for any other value.
        if (!board.stopStage)
            own("06_sugoroku", "anm_dlg_prepare_sugoroku", "dlg_prepare_normal", "dlg_prepare_sugoroku_normal");
        else if (board.stageValue == 0)
            own("06_sugoroku", "anm_dlg_prepare_sugoroku_bonus", "dlg_prepare_bonus_1", "dlg_prepare_sugoroku_bonus_1");
        else
            own("06_sugoroku", "anm_dlg_prepare_sugoroku_bonus", "dlg_prepare_bonus_2", "dlg_prepare_sugoroku_bonus_2");
        // As with the boss looks, the sibling names the bonus part that is not in use; an ordinary
        // board stage has none.
        if (board.stopStage)
            r.siblingPart = board.stageValue == 0 ? "dlg_prepare_sugoroku_bonus_2" : "dlg_prepare_sugoroku_bonus_1";
        return r;
    }
    return stageInfoResources(look);
}

// Event mode changes the name only for three flags. Zero gives an empty string, five the rainbow
// part, and counts without a case of their own put the number in the name, so 2 gives
// ui_flag_prepare_2.
std::string flagPart(int32_t flagCount, bool eventMode)
{
    switch (flagCount) {
    case 0:
        return {};
    case 3:
        return eventMode ? "ui_flag_prepare_3_ev" : "ui_flag_prepare_3";
    case 4:
        return "ui_flag_prepare_4";
    case 5:
        return "ui_flag_prepare_rainbow";
    default:
        return "ui_flag_prepare_" + std::to_string(flagCount);
    }
}

// A turn switch or a missing row turns both images on whatever the mode says. Otherwise modes 0
// and 1 turn on one image each, mode 2 both, and an unknown mode neither.
TurnImages turnImages(int32_t turnMode, bool hasTurnSwitch, bool rowMissing)
{
    if (hasTurnSwitch || rowMissing)
        return { true, true };
    switch (turnMode) {
    case 0:
        return { true, false };
    case 1:
        return { false, true };
    case 2:
        return { true, true };
    default:
        return { false, false };
    }
}

// Zero means no boost. Only the counts 2 and 3 pass through, so a count of 4 is treated like none.
int rewardBoostTimes(int32_t timesCount, bool cleared, bool eventFestOrDinner)
{
    if (cleared || eventFestOrDinner)
        return 0;
    return timesCount == 2 || timesCount == 3 ? timesCount : 0;
}

// The stage must lie beyond the highest cleared one, so replaying a cleared stage shows no boost.
// The comparison with boostEnd is strict: at the end time itself the boost is already hidden.
bool isCompanionBoostShown(const CompanionBoostInput& in)
{
    return in.serverTimeKnown && !in.trial && (in.playMode == 0 || in.playMode == 1)
        && in.stageId > in.highestClearedStageId && in.now < in.boostEnd;
}

// From one day on, the text shows only the day count in the given format; below that it is a
// clock, so 1 hour, 2 minutes and 3 seconds read 01:02:03. Time that has run out gives an empty
// string.
std::string companionBoostText(int64_t remainingMs, const std::string& dayFormat)
{
    if (remainingMs <= 0)
        return {};
    return CommonUtil::formatDuration(remainingMs, [&dayFormat](int days, int hours, int minutes, int seconds) {
        if (days > 0)
            return uitext::format(dayFormat, { days });
        char text[32];
        std::snprintf(text, sizeof text, "%02d:%02d:%02d", hours, minutes, seconds);
        return std::string(text);
    });
}

// The first entry for the stage wins when it is listed twice, and 0 stands for a stage that is not
// listed.
int32_t eventPointBoostRate(const std::vector<std::pair<int32_t, int32_t>>& extInfos, int32_t stageId)
{
    for (const auto& [stage, rate] : extInfos)
        if (stage == stageId)
            return rate;
    return 0;
}

// Rate 3 gives an empty name. Rates above 9 share the cell of 9, so 12 gives ui_txt_point_boost_9.
std::string eventPointBoostCell(int32_t rate)
{
    if (rate == 3)
        return {};
    return "ui_txt_point_boost_" + std::to_string(std::min(rate, 9));
}

// The bonus loses one point per full second since checkDate and stops at zero: 2400 points after
// 90,500 ms leave 2400 - 90 = 2310. A check date still ahead takes nothing off.
int32_t festBonusNow(int32_t scoreBonusPoint, int64_t checkDate, int64_t now)
{
    // Both dates are outside input: the difference is taken where it cannot overflow.
    if (now <= checkDate)
        return std::max(0, scoreBonusPoint);
    const uint64_t elapsedSeconds = (static_cast<uint64_t>(now) - static_cast<uint64_t>(checkDate)) / 1000;
    if (scoreBonusPoint <= 0 || elapsedSeconds >= static_cast<uint64_t>(scoreBonusPoint))
        return 0;
    // The cast cannot lose anything, because elapsedSeconds is below scoreBonusPoint here and so
    // fits in an int32_t.
    return scoreBonusPoint - static_cast<int32_t>(elapsedSeconds);
}

// The limit itself is not full. A bonus starting at 2400 counts as full through 239 elapsed
// seconds (2161) and no longer at 240 (2160).
bool isBonusDrinkFull(int32_t shownBonus)
{
    return shownBonus > 2160;
}

// Two fallbacks differ: with no usable response the point keeps the struct's default, while a
// response lacking the field gives 2400. The check date falls back to now in both cases, so
// festBonusNow called with that same time deducts nothing.
ScoreBonus readScoreBonus(const HttpData* data, int64_t now)
{
    ScoreBonus bonus;
    bonus.checkDate = now;
    const rapidjson::Value* response = data != nullptr ? data->getResponse() : nullptr;
    if (response == nullptr || !response->IsObject())
        return bonus;
    bonus.point = checkedjson::getInt(*response, "scoreBonusPoint", 2400);
    bonus.checkDate = checkedjson::getInt64(*response, "scoreBonusPointCheckDate", now);
    return bonus;
}

// Retry is tested first and gives zeros even when explanation is set. Points above 999 are held at
// 999, and a negative point gives 5 and 5.
CampaignCount campaignCount(int32_t point, bool explanation, bool retry)
{
    if (retry)
        return { 0, 0 };
    if (explanation)
        return { 0, 5 };
    if (point > 999)
        return { 999, 999 };
    if (point < 0)
        return { 5, 5 };
    return { point, point };
}

// From one day on, only whole days are reported and the rest is dropped, so 36 hours give 1 day.
// Below that the time goes to a cell value, which can be 0 during the last second while the cell
// is still shown. Nothing left returns the defaults.
CampaignTime campaignTime(int64_t remainingMs)
{
    CampaignTime t;
    if (remainingMs <= 0)
        return t;
    const int64_t days = remainingMs / 86'400'000;
    if (days >= 1) {
        t.days = days > INT32_MAX ? INT32_MAX : static_cast<int>(days);
        return t;
    }
    const int64_t seconds = remainingMs / 1000;
    t.cellShown = true;
    // Packs hours, minutes and seconds into pairs of decimal digits: 3,723,000 ms is 3723 s, or
    // 1:02:03, and gives 10203. Less than a day remains here, so the value stays at or below
    // 235959.
    t.cellValue = static_cast<int>((seconds / 3600) * 10000 + ((seconds / 60) % 60) * 100 + seconds % 60);
    return t;
}

bool isFailedCode(int code)
{
    return code == 103 || code == 111;
}

// Each name is picked by its own chain of tests, and the chains differ in order and cases. A look
// with both trial and dinner set takes the dinner pack and content part but the trial animation
// and layout, so reordering one chain changes such mixed looks.
StageResources resultResources(const ResultLook& look)
{
    StageResources r;
    const char* stem = look.fest ? "02_fes"
        : look.dojo              ? "03_dojo"
        : look.craft             ? "04_craft"
        : look.dinner            ? "05_dinner"
        : look.sugoroku          ? "06_sugoroku"
                                 : "01_normal";
    r.pack = std::string("ui_menu_stage_") + stem;
    r.projectFile = "ui/" + r.pack + ".abp";

    r.animation = look.fest ? "anm_dlg_result_fes"
        : look.eventPoint   ? "anm_dlg_result_event"
        : look.trial        ? "anm_dlg_result_trial"
        : look.dojo         ? "anm_dlg_result_dojo"
        : look.craft        ? "anm_dlg_result_craft"
        : look.dinner       ? "anm_dlg_result_dinner"
        : look.sugoroku     ? (look.bonusStage ? "anm_dlg_result_sugoroku_bonus" : "anm_dlg_result_sugoroku")
                            : "anm_dlg_result";

    const bool c = look.cleared;
    // Fest and event points have no case here, so they use the plain layouts unless another flag
    // matches, and are told apart by animation and content part.
    r.layout = look.trial ? (c ? "dlg_result_clear_trial" : "dlg_result_failed_trial")
        : look.dojo       ? (c ? "dlg_result_clear_dojo" : "dlg_result_failed_dojo")
        : look.craft      ? (c ? "dlg_result_craft_clear" : "dlg_result_craft_failed")
        : look.dinner     ? (c ? "dlg_result_dinner_clear" : "dlg_result_dinner_failed")
        : look.sugoroku   ? (c ? "dlg_result_sugoroku_clear" : "dlg_result_sugoroku_failed")
                          : (c ? "dlg_result_clear" : "dlg_result_failed");

    if (look.fest)
        r.contentPart = c ? "dlg_clear_fes" : "dlg_failed_fes";
    else if (look.eventPoint)
        r.contentPart = c ? "dlg_clear_event" : "dlg_failed_event";
    else if (look.dojo)
        r.contentPart = c ? "dlg_clear" : "dlg_failed";
    else if (look.craft)
        r.contentPart = c ? "dlg_stage_result_craft" : "dlg_stage_result_craft_1";
    else if (look.dinner)
        r.contentPart = c ? "dlg_clear_dinner" : "dlg_faileddinner";
    else if (look.sugoroku && look.bonusStage)
        r.contentPart = c ? "dlg_clear_sugoroku_bonus" : "dlg_stage_result_sugoroku_bonu_1";
    else if (look.sugoroku)
        r.contentPart = c ? "dlg_clear_sugoroku" : "dlg_falied_sugoroku";
    else
        r.contentPart = c ? "dlg_clear" : "dlg_failed";
    return r;
}

// The mode picks the first buttons, and the common close button is added last for every look. A
// cleared ordinary stage gets result_retry with 102, result_next with 101 and the close button
// with 103; when it is failed, result_next is missing.
std::vector<ResultButton> resultButtons(const ResultLook& look)
{
    std::vector<ResultButton> out;
    if (look.dojo) {
        out.push_back(
            look.cleared ? ResultButton { "", "button_close", 103 } : ResultButton { "", "result_retry", 102 });
    } else if (look.craft) {
        out.push_back({ "", "button_common_close2_1", 103 });
    } else if (look.sugoroku && look.bonusStage) {
        out.push_back({ "", "button_stage_close_1", 103 });
        out.push_back({ "", "result_retry", 101 });
    } else if (look.sugoroku) {
        out.push_back({ "", "button_stage_close", 103 });
        out.push_back({ "", "result_next", 101 });
    } else {
        out.push_back({ "", !look.cleared && look.hardMode ? "hardmode_result_retry" : "result_retry", 102 });
        if (look.fest)
            out.push_back({ "", "fes_result_close", 103 });
        else if (look.trial)
            out.push_back({ "", "result_next", 103 });
        else if (look.cleared)
            out.push_back({ "", "result_next", 101 });
    }
    // This button is tied to the content part, so the name must come from resultResources for the
    // same look.
    out.push_back({ resultResources(look).contentPart, "button_common_close_1", 103 });
    return out;
}

RewardDisplay rewardDisplay(const std::map<int32_t, int32_t>& rewards, bool bonusStage)
{
    std::map<int32_t, int32_t> all = rewards;
    // Makes sure an entry for 101 is shown even when the rewards lack it. emplace leaves an
    // existing amount alone, and working on a copy keeps the caller's map unchanged.
    all.emplace(101, 0);
    RewardDisplay d;
    // The map runs in ascending id order, which fixes the order of the numbers. Ids without a
    // branch are skipped.
    for (const auto& [id, amount] : all) {
        if (id == 101)
            d.numbers.push_back({ id, "", "num_3digit_2", amount });
        else if (id == 511 && bonusStage)
            d.numbers.push_back({ id, "", "num_set_right_num_4digit_1", amount });
        else if (id == 511)
            d.numbers.push_back({ id, "", "num_3digit", std::min(amount, 999) });
        else if (id == 7000)
            d.numbers.push_back({ id, "layout_puzzle_dice_get", "num_set_right_num_3digit_1", amount });
        else if (id >= 7001 && id <= 7006) {
            // There is room for one special die, so with both 7002 and 7005 present the higher id,
            // visited later, is kept.
            d.specialDieId = id;
            d.specialDieAmount = amount;
        } else if (id == 7010)
            d.numbers.push_back({ id, "layout_puzzle_sugorokupoint_ge_1", "num_set_right_num_6digit_1", amount });
    }
    return d;
}

// A result is never ranked below one star, so a count of 0 still gets the sound and chain of rank
// 1.
int resultStarRank(int32_t starCount)
{
    return std::max(1, starCount);
}

int resultStarSound(int starRank)
{
    return starRank <= 1 ? 46 : starRank == 2 ? 47 : starRank == 3 ? 48 : 49;
}

// Lists the animations in playing order: one change per star reached, then the wait that matches
// the last change. The event ending is used from the third change on, but not on the rainbow
// steps, so rank 5 in event mode has it only on clear_change_3.
std::vector<std::string> clearChain(int starRank, bool eventMode)
{
    const std::string base = "result_qurogami/";
    const std::string ev = eventMode ? "_ev" : "";
    if (starRank <= 1)
        return { base + "clear_change_1", base + "clear_wait1" };
    if (starRank == 2)
        return { base + "clear_change_1", base + "clear_change_2", base + "clear_wait2" };
    if (starRank == 4)
        return { base + "clear_change_1", base + "clear_change_2", base + "clear_change_3" + ev,
            base + "clear_change_4_high" + ev, base + "clear_wait4_high" };
    if (starRank >= 5)
        return { base + "clear_change_1", base + "clear_change_2", base + "clear_change_3" + ev,
            base + "clear_change_4_rainbow", base + "clear_wait4_rainbow" };
    // Only rank 3 gets here, since the tests above take the ranks below and above it.
    return { base + "clear_change_1", base + "clear_change_2", base + "clear_change_3" + ev,
        base + "clear_wait3" + ev };
}

// Ranks of three and more share the last chain; there are no high, rainbow or event steps as in
// clearChain.
std::vector<std::string> festClearChain(int starRank)
{
    const std::string base = "result_qurogami_fes/";
    if (starRank <= 1)
        return { base + "clear_change_1", base + "clear_wait1" };
    if (starRank == 2)
        return { base + "clear_change_1", base + "clear_change_2", base + "clear_wait2" };
    return { base + "clear_change_1", base + "clear_change_2", base + "clear_change_3", base + "clear_wait3" };
}

// A rank of -1 is not shown, and 9,999,999 is the largest that is, which keeps the number within
// seven digits.
bool isWorldRankShown(int32_t rank)
{
    return rank != -1 && rank < 10000000;
}

} // namespace stageflow
