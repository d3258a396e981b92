// The decisions of the stage dialogs as plain functions of plain inputs: the checks of a play
// tap, the reading of a stage-play answer, the retry handler, and the resources, layouts,
// buttons and reward numbers of the stage and result dialogs. The dialogs gather the inputs
// from the client state and act on the answers. Main thread only.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

class HttpData;

namespace stageflow {

// --- Play tap ---------------------------------------------------------------------------------

enum class PlayCheck {
    Inactive,
    CoinLack,
    RubyLack,
    EventEnded,
    NoDinnerTicket,
    NoClover,
    MaintenanceSoon,
    SendRetryResult,
    StartPlay,
};

struct PlayCheckInput {
    bool active = true;
    int64_t pendingCoin = 0;
    int64_t coin = 0;
    int64_t pendingRuby = 0;
    int64_t ruby = 0;
    // The current event's record of type 1, and its end.
    bool hasEvent = false;
    int64_t eventEndDate = 0;
    int64_t serverTime = 0;
    bool dinnerDialog = false;
    int32_t dinnerTickets = 0;
    bool dinnerTicketUnlimited = false;
    int32_t clovers = 0;
    // Board-game mode with the stop-stage flag set.
    bool boardGameStopStage = false;
    int64_t maintenanceStart = 0;
    bool retry = false;
    // The retry result of the play being left has already gone.
    bool retryResultSent = false;
};

// The first check that holds, in the order a tap runs them.
PlayCheck checkPlayTap(const PlayCheckInput& in);
// The next maintenance starts more than 0 and at most 180000 ms after now.
bool isMaintenanceSoon(int64_t maintenanceStart, int64_t now);

// --- Stage-play answer ------------------------------------------------------------------------

struct StagePlayAnswer {
    int32_t maintenanceStatus = 0;
    std::string maintenanceMessage;
    int32_t resultCode = 0;
};

// Null when the request got no answer.
bool readStagePlayAnswer(const HttpData* data, StagePlayAnswer& out);

enum class AnswerAction {
    // No answer: the dialog is active again, the selection kept.
    NoAnswer,
    // Status 2: ask whether to start anyway.
    AskForcePlay,
    // Another non-zero status: tell the message.
    Inform,
    // 10902 (and 17001): the event has ended.
    EventEnded,
    // Every other code goes through the purchase check to the success step.
    PurchaseCheck,
};

// maintenanceRead is false on the repeat after a force-play confirmation: its status is not
// read again.
AnswerAction decideAnswer(bool answered, const StagePlayAnswer& answer, bool maintenanceRead);

// Frames between the mission change and the close with 251.
int successCloseFrames(bool missionChanged);

// --- Play requests of the modes ---------------------------------------------------------------

enum class PlayKind { Normal, Fest, Dojo, Craft, Sugoroku };

enum class KindAnswer {
    // Not one of the kind's own codes: the normal handling (purchase check) goes on.
    None,
    // The event-ended dialog on top, no close.
    EventEnded,
    // The event-ended dialog; when it closes the dialog closes with 409.
    EventEndedClose409,
    // The fest term ended (12002, 12003) or the player is banned (12004): back to the map.
    FestTermEnd,
    FestBan,
};
// The codes a mode's play answer handles before the purchase check (after the maintenance
// status). The normal kind keeps the plain stage-play handling.
KindAnswer kindAnswerCode(PlayKind kind, int32_t resultCode);
// Fest, board game and normal plays run the mission change and wait 28 or 54 frames; dojo and
// craft close at once.
bool playsMissionChange(PlayKind kind);
// The stage argument of the play request: 0 for dojo, the craft item index for craft.
int32_t playStageArgument(PlayKind kind, int32_t stageId, int32_t craftState);
// The craft item index (1-3) from the craft state value.
int32_t craftItemIndex(int32_t craftState);

// The dialog telling how the rainbow-flag challenge moved on.
enum class RainbowDialogKind { End, DateChanged, HighFlag, NextArea };
RainbowDialogKind chooseRainbowDialog(
    int32_t state, bool stageMapEmpty, bool nextStageOpen, int32_t flaggedStages, int32_t fullFlaggedStages);

enum class RetryAction { FestTermEnd, FestBan, EventEnded, StartPlay, NoAnswer };
RetryAction decideRetryAnswer(bool answered, int32_t resultCode);

// --- Stage information dialog resources ---------------------------------------------------------

struct StageLook {
    bool dinner = false;
    bool campaign = false;
    bool boss = false;
    // The second boss form.
    bool extended = false;
};

struct StageResources {
    std::string projectFile;
    std::string pack;
    std::string animation;
    std::string layout;
    std::string contentPart;
    // The other form drawn by the same animation (the boss stage's two forms, the board game's two
    // bonus forms); the dialog hides it. Empty when the animation has one form.
    std::string siblingPart;
};

StageResources stageInfoResources(const StageLook& look);

// The mode forms of the stage dialog; each retry form keeps the resources of its mode form.
enum class StageVariant { Plain, Trial, Fest, Dojo, Craft, Sugoroku };

// The board-game form's look: the stop-stage flag and the stage's value in the board-game mode.
struct BoardGameLook {
    bool stopStage = false;
    int32_t stageValue = 0;
};

// The resources of a mode form. Trial keeps the plain project and pack (the dinner ones in dinner
// mode); fest, dojo, craft and board game have their own whatever the stage (no boss layouts).
StageResources variantResources(StageVariant variant, const StageLook& look, const BoardGameLook& board);

// --- Content panels ----------------------------------------------------------------------------

// The flag part a stage record's flag count shows; empty for 0 (no flags).
std::string flagPart(int32_t flagCount, bool eventMode);

struct TurnImages {
    bool hideA = false;
    bool hideB = false;
};
// The turn images by the stage's turn mode; a turn-switch gimmick (or no stage row) hides both.
TurnImages turnImages(int32_t turnMode, bool hasTurnSwitch, bool rowMissing);

// The reward boost a stage reward event gives an uncleared stage: 2, 3 or 0.
int rewardBoostTimes(int32_t timesCount, bool cleared, bool eventFestOrDinner);

struct CompanionBoostInput {
    bool serverTimeKnown = false;
    bool trial = false;
    int32_t playMode = 0;
    int32_t stageId = 0;
    int32_t highestClearedStageId = 0;
    int64_t now = 0;
    int64_t boostEnd = 0;
};
// The companion boost badge: a running boost on a new stage of the normal or event map.
bool isCompanionBoostShown(const CompanionBoostInput& in);
// The boost's time left as the badge shows it: the day text (days >= 1, via the localized
// format), else hh:mm:ss, else empty.
std::string companionBoostText(int64_t remainingMs, const std::string& dayFormat);

// The event point boost rate of a stage from the type-4 event's extra entries (stage, rate);
// 0 when the stage has none.
int32_t eventPointBoostRate(const std::vector<std::pair<int32_t, int32_t>>& extInfos, int32_t stageId);
// The rate's text cell; empty for rate 3 (the badge's own art).
std::string eventPointBoostCell(int32_t rate);

// --- Festival score-up bonus ------------------------------------------------------------------

// The bonus left: the answer's bonus less the whole seconds since its check date, not below 0.
int32_t festBonusNow(int32_t scoreBonusPoint, int64_t checkDate, int64_t now);
// The max face above 2160; the tappable normal face at 2160 and below.
bool isBonusDrinkFull(int32_t shownBonus);

struct ScoreBonus {
    int32_t point = 2400;
    int64_t checkDate = 0;
};
// The bonus a drink use answer restarts from: 2400 and now when it does not say.
ScoreBonus readScoreBonus(const HttpData* data, int64_t now);

// --- Serial-clear campaign -------------------------------------------------------------------

struct CampaignCount {
    int count = 0;
    int tier = 0;
};
// The count and bonus tier shown for the campaign's consecutive clears.
CampaignCount campaignCount(int32_t point, bool explanation, bool retry);

struct CampaignTime {
    // 1 or more: the day text with this many days (the cell hidden).
    int days = 0;
    bool cellShown = false;
    // hours * 10000 + minutes * 100 + seconds.
    int cellValue = 0;
};
CampaignTime campaignTime(int64_t remainingMs);

// --- Tickets ---------------------------------------------------------------------------------

// The skip ticket: not in the event, fest, dinner and board-game modes; else with the
// player's skip-ticket flag on a stage not yet cleared.
bool isSkipTicketOffered(int32_t playMode, int32_t skipTicketFlag, bool cleared);

struct ClearTicketInput {
    bool skipTicketOffered = false;
    int32_t mode = 0;
    bool cleared = false;
    bool stage20Cleared = true;
    // The "CLEAR_TICKET" switch.
    bool featureOn = false;
};
bool isClearTicketOffered(const ClearTicketInput& in);

enum class TicketAction {
    // No answer: the dialog is active again, nothing recorded.
    NoAnswer,
    // 10902 or 17001: the event-ended message, nothing recorded.
    EventEnded,
    // Another refusal: nothing recorded (the API client has told the player).
    Refused,
    // Result 0: the clear is recorded and the dialog closes with 252 or 253.
    Record,
};
TicketAction decideTicketAnswer(bool answered, int32_t resultCode);

// --- Result dialog ----------------------------------------------------------------------------

struct ResultLook {
    bool trial = false;
    bool fest = false;
    bool dojo = false;
    bool craft = false;
    bool dinner = false;
    bool sugoroku = false;
    // Board-game bonus stage.
    bool bonusStage = false;
    bool eventPoint = false;
    bool cleared = true;
    bool hardMode = false;
};

// Codes 103 and 111 are failures; every other code is a clear.
bool isFailedCode(int code);

StageResources resultResources(const ResultLook& look);

struct ResultButton {
    // Empty: the root player.
    std::string parentPart;
    std::string buttonPart;
    int result = 0;
};
std::vector<ResultButton> resultButtons(const ResultLook& look);

struct RewardNumber {
    int32_t commodityId = 0;
    // Empty: the layout player itself.
    std::string parentPart;
    std::string part;
    int32_t amount = 0;
};
struct RewardDisplay {
    std::vector<RewardNumber> numbers;
    // The highest special die present (7001-7006) and its amount; 0 when none.
    int32_t specialDieId = 0;
    int32_t specialDieAmount = 0;
};
RewardDisplay rewardDisplay(const std::map<int32_t, int32_t>& rewards, bool bonusStage);

// --- Result dialog character ---------------------------------------------------------------------

// The star rank the character shows: the play's star count, at least 1.
int resultStarRank(int32_t starCount);
// The star sound of the rank: 46 to 49.
int resultStarSound(int starRank);
// The character's clear chain: each played once, the last looped.
std::vector<std::string> clearChain(int starRank, bool eventMode);
std::vector<std::string> festClearChain(int starRank);

// A world rank worth drawing.
bool isWorldRankShown(int32_t rank);

} // namespace stageflow
