// The game's custom event names: every name posted on the director's dispatcher, with what a
// post carries as user data. Posters and listeners use these constants, never spelled-out strings.
// Typed names (payload Map, and DebugErrorMsg) are posted only through EventManager's dispatch
// functions.
#pragma once

#include <span>

namespace eventname {

// What the user-data pointer of a post points at (None: a null pointer). Int, Bool and String
// point at an engine::Value on the poster's stack, Map at an engine::ValueMap.
enum class Payload { None, Int, Bool, String, Map };

// Ties a name to the type behind its user data, which the dispatcher itself does not check. A new
// constant needs an entry in all() as well, or the table no longer covers every name and find()
// cannot report its payload.
struct Entry {
    // Not owned: it refers to a constant with static storage, so there is nothing to free. Compare
    // names by text, not by address, because a caller's string may be a separate copy of the same
    // characters.
    const char* name;
    // Tells a listener what to cast the untyped pointer to; a cast to another type is undefined
    // behaviour. Check for None before dereferencing, as the pointer is then null. The other kinds
    // live on the poster's stack, so copy what is needed before the callback returns.
    Payload payload;
};

// inline gives the whole program one array per name, although many sources include this header.
// The string is the constant's own name after "event_", a pattern the names below keep. As an
// array its size counts the terminator: 21 characters here, so sizeof gives 22.
inline constexpr char EnterBackground[] = "event_EnterBackground";
inline constexpr char EnterForeground[] = "event_EnterForeground";
inline constexpr char ResignActive[] = "event_ResignActive";
inline constexpr char BecomeActive[] = "event_BecomeActive";
inline constexpr char OpenedFromUrl[] = "event_OpenedFromUrl";
inline constexpr char ExternalImageDownloaded[] = "event_ExternalImageDownloaded";
// Has no typed pair in EventManager, unlike OAuthLoginCompleted, so listeners register through
// addListenerWithFlag or addListener and read the user data themselves.
inline constexpr char OAuthRefreshCompleted[] = "event_OAuthRefreshCompleted";
// EventManager's functions say ShareSNS, without "To", and no constant has that spelling. Search
// for both forms when tracing this event.
inline constexpr char ShareToSNS[] = "event_ShareToSNS";
inline constexpr char SNS_Result[] = "event_SNS_Result";
inline constexpr char TwitterShareWithResultForAndroid[] = "event_TwitterShareWithResultForAndroid";
inline constexpr char ShareCancel[] = "event_ShareCancel";
// The typed adder for this name is one-shot, so code that waits for a second login has to register
// again.
inline constexpr char OAuthLoginCompleted[] = "event_OAuthLoginCompleted";
inline constexpr char UpdateCoin[] = "event_UpdateCoin";
inline constexpr char UpdateRuby[] = "event_UpdateRuby";
inline constexpr char UpdateClover[] = "event_UpdateClover";
// Names are matched whole, not by prefix: a listener on UpdateCoin does not hear this event. Code
// that must react to both needs two registrations.
inline constexpr char UpdateCoinAtItemCancel[] = "event_UpdateCoinAtItemCancel";
inline constexpr char UpdateRubyAtItemCancel[] = "event_UpdateRubyAtItemCancel";
inline constexpr char AddClover[] = "event_AddClover";
inline constexpr char UseClover[] = "event_UseClover";
// Independent of AddClover despite the shared beginning; posting one does not notify listeners of
// the other.
inline constexpr char AddCloverByTapjoy[] = "event_AddCloverByTapjoy";
inline constexpr char AddDinnerTicket[] = "event_AddDinnerTicket";
inline constexpr char UpdateDinnerTicket[] = "event_UpdateDinnerTicket";
inline constexpr char UseDinnerTicket[] = "event_UseDinnerTicket";
inline constexpr char UpdateEventPoint[] = "event_UpdateEventPoint";
inline constexpr char UpdateQurokatuTicket[] = "event_UpdateQurokatuTicket";
inline constexpr char PlayGetCoin[] = "event_PlayGetCoin";
inline constexpr char PlayGetRuby[] = "event_PlayGetRuby";
inline constexpr char PlayGetRubyAndCoin[] = "event_PlayGetRubyAndCoin";
inline constexpr char PlayGetClover[] = "event_PlayGetClover";
// The digit is part of the name, making this a second event beside PlayGetClover and not a variant
// selected by payload.
inline constexpr char PlayGetClover2[] = "event_PlayGetClover2";
inline constexpr char PlayGetDinnerTicket[] = "event_PlayGetDinnerTicket";
inline constexpr char PlayGetDice[] = "event_PlayGetDice";
inline constexpr char PlusCoinBtnTapped[] = "event_PlusCoinBtnTapped";
inline constexpr char PlusRubyBtnTapped[] = "event_PlusRubyBtnTapped";
inline constexpr char PlusCloverBtnTapped[] = "event_PlusCloverBtnTapped";
inline constexpr char PlusDinnerTicketBtnTapped[] = "event_PlusDinnerTicketBtnTapped";
inline constexpr char PlusBtnDisable[] = "event_PlusBtnDisable";
inline constexpr char PlusBtnEnable[] = "event_PlusBtnEnable";
inline constexpr char CoinShopClose[] = "event_CoinShopClose";
inline constexpr char RubyShopClose[] = "event_RubyShopClose";
inline constexpr char CloverShopClose[] = "event_CloverShopClose";
inline constexpr char DinnerTicketShopClose[] = "event_DinnerTicketShopClose";
inline constexpr char MatrixTapBegin[] = "event_MatrixTapBegin";
inline constexpr char TapEnd[] = "event_TapEnd";
inline constexpr char MatrixPopupEnd[] = "event_MatrixPopupEnd";
inline constexpr char BossMoveFillEnd[] = "event_BossMoveFillEnd";
inline constexpr char PuzzleHeaderMissionPhaseOK[] = "event_PuzzleHeaderMissionPhaseOK";
inline constexpr char PuzzleHeaderMissionAllOK[] = "event_PuzzleHeaderMissionAllOK";
// Constant and string share this spelling. Change both together, and only if nothing outside these
// constants spells the name out.
inline constexpr char FotterTapiokaStop[] = "event_FotterTapiokaStop";
inline constexpr char UseBigwave[] = "event_UseBigwave";
inline constexpr char ActiveSkillEnd[] = "event_ActiveSkillEnd";
inline constexpr char AfterItemEnd[] = "event_AfterItemEnd";
inline constexpr char UpdateItem[] = "event_UpdateItem";
inline constexpr char UpdateGameCraftItemCount[] = "event_UpdateGameCraftItemCount";
inline constexpr char TutorialOnSelectQuro[] = "event_TutorialOnSelectQuro";
// Differs from the previous name by just two letters, "ed". Both are valid constants, so picking
// the wrong one compiles and the listener simply stays silent.
inline constexpr char TutorialOnSelectedQuro[] = "event_TutorialOnSelectedQuro";
// Typed event carrying four ints: gimmickId, quroId, leftIndex and rightIndex. AppearQuroppoQuro
// below carries the last three without the gimmick.
inline constexpr char MatrixAddQuro[] = "event_MatrixAddQuro";
inline constexpr char AppearQuroppoQuro[] = "event_AppearQuroppoQuro";
inline constexpr char AddScore[] = "event_AddScore";
// There is no constant spelled PlayAddScoreSkill, although EventManager's functions use that form.
// Do not confuse it with AddScore, whose typed functions carry a score and an effect type.
inline constexpr char AddScoreSkill[] = "event_AddScoreSkill";
inline constexpr char PlaySkillFillQuroFixNum[] = "event_PlaySkillFillQuroFixNum";
inline constexpr char AddMoves[] = "event_AddMoves";
// The widest of the puzzle payloads: three ids, a position and a flag. A change to these values
// must reach dispatcher, reader and callback signature together.
inline constexpr char DeleteMission[] = "event_DeleteMission";
inline constexpr char ChargeSkill[] = "event_ChargeSkill";
// Its typed adder returns the listener, so a screen can drop this registration early and keep its
// others.
inline constexpr char PlaySkillEffect[] = "event_PlaySkillEffect";
inline constexpr char GetGardeningMaterialDrop[] = "event_GetGardeningMaterialDrop";
inline constexpr char UpdateClearTicket[] = "event_UpdateClearTicket";
inline constexpr char UpdateBonusMaxDrink[] = "event_UpdateBonusMaxDrink";
inline constexpr char UpdateBonusMaxDrinkBtn[] = "event_UpdateBonusMaxDrinkBtn";
// Keep the spelling of constant and string in step, since a post under a differently spelled name
// would reach no listener of this one.
inline constexpr char OpneItemFreeEndDialog[] = "event_OpneItemFreeEndDialog";
// First of the names that begin in lower case. Matching is case-sensitive, so the capital used by
// its neighbours would make a different event.
inline constexpr char continueClearCpEventData[] = "event_continueClearCpEventData";
inline constexpr char UpdateRanking[] = "event_UpdateRanking";
inline constexpr char EndResultDialogAnimation[] = "event_EndResultDialogAnimation";
// EventManager also has GetRewardFest functions, but no constant carries that name; check which
// name they use before changing either event.
inline constexpr char GetReward[] = "event_GetReward";
inline constexpr char PlayGetFespoAndCoin[] = "event_PlayGetFespoAndCoin";
inline constexpr char dojoRankUp[] = "event_dojoRankUp";
inline constexpr char ResultNextButton[] = "event_ResultNextButton";
inline constexpr char CloseDialogResult[] = "event_CloseDialogResult";
inline constexpr char GetSkipTicket[] = "event_GetSkipTicket";
inline constexpr char TutorialStart[] = "event_TutorialStart";
inline constexpr char TutorialEnd[] = "event_TutorialEnd";
inline constexpr char TutorialCompleted[] = "event_TutorialCompleted";
// Carries tutorialId and seq through EventManager, whose adder returns the listener for separate
// removal.
inline constexpr char PlayTutorial[] = "event_PlayTutorial";
inline constexpr char ButtonTapCallback[] = "event_ButtonTapCallback";
inline constexpr char CloseDialogOption[] = "event_CloseDialogOption";
inline constexpr char CloseDialogGiftBox[] = "event_CloseDialogGiftBox";
inline constexpr char CloseDialogGiftGet[] = "event_CloseDialogGiftGet";
inline constexpr char CloseDialogGachaResult[] = "event_CloseDialogGachaResult";
inline constexpr char CloseDialogQuroRoll[] = "event_CloseDialogQuroRoll";
inline constexpr char CloseDialogQuroDetail[] = "event_CloseDialogQuroDetail";
inline constexpr char CloseDialogQuroLevelUp[] = "event_CloseDialogQuroLevelUp";
inline constexpr char UpdateTime1Sec[] = "event_UpdateTime1Sec";
// Separate from UpdateTime1Sec, so a listener that needs both rates registers twice, once per
// name.
inline constexpr char UpdateTime5Sec[] = "event_UpdateTime5Sec";
inline constexpr char UpdateAreaMission[] = "event_UpdateAreaMission";
inline constexpr char VisibleTreasureFlagBox[] = "event_VisibleTreasureFlagBox";
inline constexpr char OpenDialogGiftBox[] = "event_OpenDialogGiftBox";
inline constexpr char OpenStageInfo[] = "event_OpenStageInfo";
inline constexpr char OpenFriendSearch[] = "event_OpenFriendSearch";
inline constexpr char CloseMapAndOpenBook[] = "event_CloseMapAndOpenBook";
inline constexpr char CloseMapAndOpenGacha[] = "event_CloseMapAndOpenGacha";
inline constexpr char FooterBtnDisable[] = "event_FooterBtnDisable";
inline constexpr char FooterBtnEnable[] = "event_FooterBtnEnable";
inline constexpr char UpdateBadgeCount[] = "event_UpdateBadgeCount";
inline constexpr char UpdateGachaLineup[] = "event_UpdateGachaLineup";
// Typed event with a result code and an event id. The id reaches the callback by const reference,
// so store a copy if it is needed later.
inline constexpr char MapWndCloseAndOpen[] = "event_MapWndCloseAndOpen";
inline constexpr char moveCraftMap[] = "event_moveCraftMap";
inline constexpr char reloadCraftMap[] = "event_reloadCraftMap";
inline constexpr char UpdatePickup[] = "event_UpdatePickup";
inline constexpr char UpdateGachaInfoBanner[] = "event_UpdateGachaInfoBanner";
// Typed event with a single int, quroId. It is a different name from CloseDialogQuroLevelUp, so a
// listener on one is not told about the other.
inline constexpr char QuroLevelUpButtonPushed[] = "event_QuroLevelUpButtonPushed";
// Shares the shape quroId, lineNo, stepNo with ConfirmGarden. The callbacks have the same
// signature, so the compiler cannot tell a handler registered on the wrong one.
inline constexpr char OpenGardenMain[] = "event_OpenGardenMain";
inline constexpr char ConfirmGarden[] = "event_ConfirmGarden";
inline constexpr char ChangeMyQuro[] = "event_ChangeMyQuro";
inline constexpr char ChangeMyBg[] = "event_ChangeMyBg";
inline constexpr char EditZqlstMyQuro[] = "event_EditZqlstMyQuro";
inline constexpr char ChangeZqlstStsMode[] = "event_ChangeZqlstStsMode";
inline constexpr char OpenBgDetail[] = "event_OpenBgDetail";
inline constexpr char UpdateBackgroundData[] = "event_UpdateBackgroundData";
inline constexpr char GardeningResult[] = "event_GardeningResult";
// No constant is spelled ProfileDialog, the form used by EventManager's profile functions, so a
// search for that word alone does not lead here.
inline constexpr char FriendDialogOpenProfile[] = "event_FriendDialogOpenProfile";
inline constexpr char FriendDialogRefreshTabApplication[] = "event_FriendDialogRefreshTabApplication";
inline constexpr char FriendDialogRefreshTabApproval[] = "event_FriendDialogRefreshTabApproval";
inline constexpr char FriendDialogRefreshTabSearch[] = "event_FriendDialogRefreshTabSearch";
inline constexpr char UpdateFriend[] = "event_UpdateFriend";
inline constexpr char UpdateProvider[] = "event_UpdateProvider";
inline constexpr char UpdatePicture[] = "event_UpdatePicture";
inline constexpr char UpdateTitleId[] = "event_UpdateTitleId";
inline constexpr char UpdateUserName[] = "event_UpdateUserName";
inline constexpr char UpdateSugorokuItem[] = "event_UpdateSugorokuItem";
inline constexpr char UpdateFestRanking[] = "event_UpdateFestRanking";
inline constexpr char UpdateFestPointRanking[] = "event_UpdateFestPointRanking";
inline constexpr char UpdatePlayerCraftItem[] = "event_UpdatePlayerCraftItem";
inline constexpr char craftEntryUpdate[] = "event_craftEntryUpdate";
inline constexpr char craftGetRankingReward[] = "event_craftGetRankingReward";
inline constexpr char craftItemCntUpdate[] = "event_craftItemCntUpdate";
inline constexpr char craftTradeUpdate[] = "event_craftTradeUpdate";
inline constexpr char craftLevelUpUpdate[] = "event_craftLevelUpUpdate";
// Distinct from craftLevelUpUpdate just above, which merely starts with the same text.
inline constexpr char craftLevelUp[] = "event_craftLevelUp";
// Its shorter relative dojoRankUp stands much earlier, beside the result names; the two are
// separate events.
inline constexpr char dojoRankUpUpdate[] = "event_dojoRankUpUpdate";
inline constexpr char GogoQuroUpdateList[] = "event_GogoQuroUpdateList";
inline constexpr char GogoQuroEndAnimation[] = "event_GogoQuroEndAnimation";
inline constexpr char GogoQuroFailAnimation[] = "event_GogoQuroFailAnimation";
inline constexpr char UpdateGiftBox[] = "event_UpdateGiftBox";
inline constexpr char UpdatePackBadge[] = "event_UpdatePackBadge";
// Carries six values through EventManager, while SaleEventOpen carries only seq. A handler written
// for one payload cannot read the other.
inline constexpr char SaleEventClose[] = "event_SaleEventClose";
inline constexpr char SaleEventOpen[] = "event_SaleEventOpen";
// Two bools, ret and isExist, travel together, so swapping them compiles unnoticed. The typed
// adder is one-shot: register again before the next recovery.
inline constexpr char RecoverPurchase[] = "event_RecoverPurchase";
// The exception among the typed names: it goes through EventManager, yet its payload is not a Map.
// The two debug names below have no typed functions.
inline constexpr char DebugErrorMsg[] = "event_DebugErrorMsg";
inline constexpr char DebugBossMasterError[] = "event_DebugBossMasterError";
inline constexpr char DebugNotFoundMissionQuroppo[] = "event_DebugNotFoundMissionQuroppo";

// Every name above, once each.
std::span<const Entry> all();

// The entry of a name, or null when the game does not use it.
const Entry* find(const char* name);

} // namespace eventname
