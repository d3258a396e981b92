// The gift box: the list (newest first, at most 999 kept) and the receipt of one gift or of
// several at once.
//
// An answer carries one "systemResultCode": a receipt that cannot go ahead as asked (a gift that
// must be taken alone in a bulk request, a missing target character, a title id of 0) fails the
// whole request and the router restores the database, so the client never sees a half-received
// box behind an error dialog.
#include "game/server/handlers/ServerHandlers.h"

#include "game/master/ServerMasterDataManager.h"
#include "game/server/InsideServer.h"
#include "game/server/handlers/HandlerSupport.h"
#include "game/server/handlers/PlayerListWriters.h"
#include "game/server/logic/ActivityLogic.h"
#include "game/server/logic/LogicSupport.h"
#include "game/server/logic/PlayerBadgeLogic.h"
#include "game/server/logic/PlayerLogic.h"
#include "game/server/logic/PlayerMissionLogic.h"
#include "game/server/logic/ProfilePictureLogic.h"
#include "game/server/logic/TitleLogic.h"
#include "game/server/records/ServerPlayerDatabase.h"

#include <algorithm>
#include <optional>

using namespace serverhandlers;

namespace {

// Lists the gift box and turns chosen gifts into changes to the player's data. A receipt first
// vets the whole list of sequence numbers, then passes each gift to receiveGift, which applies the
// special commodities itself and hands the rest to receiveGiftCommodity. The outcome code that
// comes back decides whether the answer holds a receipt, an error entry or nothing, and whether
// the gift leaves the box. GiftRequest carries the shared state through these calls, and a refusal
// set in it overrides the outcome. Both handlers work on the stored playerGiftboxList itself, so
// sorting, trimming and erasing change the box and not a copy.
constexpr std::size_t kGiftBoxCapacity = 999;
// Also answers a receipt whose character cannot be found after the gift was applied.
constexpr std::int32_t kTakeAlone = 10301;
constexpr std::int32_t kMaxDinnerTickets = 5;
// A gift type, not a commodity id. Its receipt shows the number 0, whatever the gift holds.
constexpr std::int32_t kNothingToApplyType = 13;

// kReceived and kUnlimitedRunning are also the bounds of the range test in handleGiftboxGetGift. A
// new outcome outside 22 to 36 would be dropped there like kSkip.
constexpr std::int32_t kReceived = 22;
constexpr std::int32_t kReceivedNothing = 23;
// The one error that also takes the gift out of the box; after the others it stays and can be
// tried again.
constexpr std::int32_t kErrorRemoved = 24;
constexpr std::int32_t kLimitReached = 26;
constexpr std::int32_t kCharacterNotYet = 27;
constexpr std::int32_t kNoDinner = 35;
constexpr std::int32_t kUnlimitedRunning = 36;
// Not receivable now: the gift stays and the answer says nothing of it.
constexpr std::int32_t kSkip = -1;

bool isLevelItem(std::int32_t commodityId)
{
    return commodityId == 631 || commodityId == 632 || commodityId == 633;
}

// For these commodities the receipt includes the character's full record, looked up by the gift's
// quroId. That field must therefore name the right character by the time the receipt is built.
bool carriesCharacter(std::int32_t commodityId)
{
    return commodityId == 621 || isLevelItem(commodityId) || commodityId == 801;
}

// Gifts that a bulk receipt may not hold: their rules need the player's choice or a single look.
bool mustBeTakenAlone(std::int32_t commodityId)
{
    return carriesCharacter(commodityId) || commodityId == 1502 || commodityId == 6010 || commodityId == 6011;
}

// The id shown in the list, read from the field that the commodity stores it in. It differs from
// receiptParamId: a gift of 701 lists 0 but its receipt gives the mapId, while 1502 lists its
// quroId and its receipt gives 0.
std::int32_t listParamId(const ServerPlayerGiftboxEntity& gift)
{
    switch (gift.commodityId) {
    case 621:
    case 631:
    case 632:
    case 633:
    case 801:
    case 811:
    case 1502:
        return gift.quroId;
    case 2000:
        return gift.mapId;
    default:
        return 0;
    }
}

// Runs after receiveGift, which has by then written the chosen character into quroId for 621 and
// the level items.
std::int32_t receiptParamId(const ServerPlayerGiftboxEntity& gift)
{
    if (carriesCharacter(gift.commodityId) || gift.commodityId == 811)
        return gift.quroId;
    return gift.commodityId == 701 ? gift.mapId : 0;
}

// Copies the string into the document's allocator, so the answer stays valid when the gift is
// erased. The explicit size keeps text after an embedded zero character.
rapidjson::Value text(const std::string& value, rapidjson::Document& doc)
{
    return rapidjson::Value(value.c_str(), static_cast<rapidjson::SizeType>(value.size()), doc.GetAllocator());
}

// Returns null when the box has no such gift. The pointer dies with the row, so each use looks the
// gift up afresh.
ServerPlayerGiftboxEntity* findGift(ServerPlayerDatabase& database, std::int64_t seq)
{
    return serverlogic::findFirst(database.playerGiftboxList, [&](const auto& gift) { return gift.giftboxSeq == seq; });
}

// The generic commodities: clover, items and currencies, map keys and activity tickets.
std::int32_t receiveGiftCommodity(InsideServer& server, const ServerPlayerGiftboxEntity& gift, bool bulk)
{
    // Tested before the commodity id, so such a gift is used up without effect even if its id is
    // unknown below.
    if (gift.type == kNothingToApplyType)
        return kReceivedNothing;
    ServerPlayerDatabase& database = server.getPlayerDatabase();
    PlayerLogic& playerLogic = server.getPlayerLogic();
    switch (gift.commodityId) {
    case 701:
        // A map key is left in the box by a bulk receipt without failing the other gifts, unlike
        // the ids in mustBeTakenAlone, which refuse the whole request.
        if (bulk)
            return kSkip;
        // A key another player sent is taken out of the box without opening anything.
        if (gift.sendPlayerId == database.player->playerId)
            playerLogic.addMapUnlockKey(gift.mapId, gift.number, gift.giftboxSeq);
        return kReceived;
    case 920:
        server.getActivityLogic().addActivityTickets(gift.number);
        return kReceived;
    case 101:
    case 109:
    case 110:
    case 111:
    case 301:
    case 302:
    case 303:
    case 304:
    case 401:
    case 402:
    case 403:
    case 501:
    case 502:
    case 503:
    case 511:
    case 512:
    case 2101:
    case 2200: {
        // A result of 0 or more is passed on as the outcome code, so it has to come from the same
        // set of numbers. A negative one leaves the gift in the box.
        const std::int32_t result = playerLogic.addCommodityByType(gift.commodityId, gift.number, bulk);
        return result < 0 ? kSkip : result;
    }
    // An unknown commodity stays in the box, and the answer does not mention it.
    default:
        return kSkip;
    }
}

// Holds references to the handler's own variables, so it must not outlive the call. A helper that
// sets refusal also stops its own work, and the caller has to test refusal before it looks at the
// outcome.
struct GiftRequest {
    InsideServer& server;
    const rapidjson::Document& request;
    bool bulk;
    MissionIdList& achieved;
    // Set when the request must fail as a whole with this code.
    std::optional<std::int32_t> refusal;
};

// The request's target character of a single receipt, or nullopt after refusing the request.
std::optional<std::int32_t> targetCharacter(GiftRequest& context)
{
    const std::int32_t target = checkedjson::getInt(context.request, "paramId", 0);
    // A missing or non-integer paramId and a value of 0 or less are refused alike, as no character
    // could be meant.
    if (!checkedjson::hasInt(context.request, "paramId") || target <= 0) {
        context.refusal = kBadRequest;
        return std::nullopt;
    }
    return target;
}

// Applies one gift and returns its outcome, but leaves the row in the box, as the caller still
// reads it for the receipt. Level items come first because three ids share one path; ids without a
// case of their own go on to receiveGiftCommodity.
std::int32_t receiveGift(GiftRequest& context, ServerPlayerGiftboxEntity& gift)
{
    InsideServer& server = context.server;
    ServerPlayerDatabase& database = server.getPlayerDatabase();
    PlayerLogic& playerLogic = server.getPlayerLogic();
    const ServerMasterDataManager& master = server.getMasterData();
    const std::int64_t nowMs = serverlogic::nowMs(server);

    if (isLevelItem(gift.commodityId)) {
        const std::optional<std::int32_t> target = targetCharacter(context);
        if (!target)
            return kSkip;
        const std::int32_t result = playerLogic.raiseQuroLevel(gift.commodityId, *target);
        // Only a real level gain counts for the daily mission, not an error outcome such as a
        // reached limit.
        if (result == kReceived)
            server.countPowerDailyType1000(checkedjson::getInt(context.request, "dailyMissionIsValid", 0) != 0,
                static_cast<std::int64_t>(database.player->lastStagePlayTime));
        // The receipt finds the character through this field and sends it as paramId, so the
        // player's choice has to be stored here.
        gift.quroId = *target;
        return result < 0 ? kSkip : result;
    }
    switch (gift.commodityId) {
    case 621: {
        const std::optional<std::int32_t> target = targetCharacter(context);
        if (!target)
            return kSkip;
        const std::int32_t result = playerLogic.addQuroSkillLevel(*target, context.achieved);
        // Unlike the level items, a negative result here fails the whole request instead of
        // leaving the gift unmentioned.
        if (result < 0) {
            context.refusal = kBadRequest;
            return kSkip;
        }
        gift.quroId = *target;
        return result;
    }
    case 801: {
        const auto* tutorial = serverlogic::findFirst(
            database.playerTutorialProgressList, [](const auto& row) { return row.tutorialId == 70301; });
        // Either a finished tutorial row, with status 2 or 9, or stage progress of 8 opens this
        // gift. Status 1 at stage 7 gives kCharacterNotYet; status 1 at stage 8 goes through.
        const bool tutorialDone = tutorial && (tutorial->status == 2 || tutorial->status == 9);
        if (!tutorialDone && database.player->progressStageId < 8)
            return kCharacterNotYet;
        const std::int32_t result = playerLogic.grantQuro(gift.quroId, context.achieved);
        // A failed grant is reported with the same code as a character that is too early, so the
        // gift stays and the client gets an error entry.
        return result < 0 ? kCharacterNotYet : result;
    }
    case 1501:
        // For this commodity mapId holds the title id. Titles may be part of a bulk receipt, so
        // one bad id here fails all the gifts in the request.
        if (gift.mapId <= 0) {
            context.refusal = kBadRequest;
            return kSkip;
        }
        if (!master.getTitleMast(gift.mapId))
            return kSkip;
        server.getTitleLogic().grantTitle(gift.mapId, gift.type);
        return kReceived;
    case 1502:
        // For this commodity quroId holds the picture id. An id without a master row leaves the
        // gift in the box.
        if (!master.getProfilePictureMast(gift.quroId))
            return kSkip;
        server.getProfilePictureLogic().addProfilePicture(gift.quroId);
        return kReceived;
    case 6000: {
        ServerPlayerDinnerInfoEntity* dinner = database.playerDinnerInfo.get();
        if (!dinner)
            return kNoDinner;
        const auto* unlimited = database.playerDinnerUnlimitedDinnerTicketInfo.get();
        // The end time itself still counts as running. No single tickets are added while the
        // unlimited one lasts.
        if (unlimited && static_cast<std::int64_t>(unlimited->unlimitedDinnerTicketEndTime) >= nowMs)
            return kUnlimitedRunning;
        // All or nothing: with 4 tickets a gift of 1 makes 5 and fits, while a gift of 2 would
        // make 6 and stays in the box whole. The sum is taken in 64 bits, so a large number cannot
        // wrap below the limit.
        if (static_cast<std::int64_t>(dinner->dinnerTicketCount) + gift.number > kMaxDinnerTickets)
            return kLimitReached;
        dinner->dinnerTicketCount += gift.number;
        return kReceived;
    }
    case 6010:
    case 6011: {
        ServerPlayerDinnerInfoEntity* dinner = database.playerDinnerInfo.get();
        if (!dinner)
            return kNoDinner;
        // The first unlimited ticket has no row yet. It is built and started outside the database,
        // then moved in, and this path counts as received without a further test.
        if (!database.playerDinnerUnlimitedDinnerTicketInfo) {
            auto ticket = std::make_unique<ServerPlayerDinnerUnlimitedDinnerTicketInfoEntity>();
            ticket->playerId = dinner->playerId;
            playerLogic.startUnlimitedDinnerTicket(dinner, ticket.get(), gift.commodityId, false);
            database.playerDinnerUnlimitedDinnerTicketInfo = std::move(ticket);
            return kReceived;
        }
        // With a row in place the call can decline, which is reported as kUnlimitedRunning and
        // keeps the gift.
        return playerLogic.startUnlimitedDinnerTicket(
                   dinner, database.playerDinnerUnlimitedDinnerTicketInfo.get(), gift.commodityId, true)
            ? kReceived
            : kUnlimitedRunning;
    }
    default:
        return receiveGiftCommodity(server, gift, context.bulk);
    }
}

} // namespace

bool handleGiftboxGetGiftBoxList(
    InsideServer& server, const rapidjson::Document& /*request*/, rapidjson::Document& answer)
{
    ServerPlayerDatabase& database = server.getPlayerDatabase();
    auto& gifts = database.playerGiftboxList;
    // Has to run before the trim, which cuts from the end and would otherwise drop arbitrary gifts
    // instead of the oldest. Gifts with equal dates keep their order, so repeated calls give the
    // same list.
    std::stable_sort(gifts.begin(), gifts.end(), [](const auto& a, const auto& b) {
        return static_cast<std::uint64_t>(a->receiveDate) > static_cast<std::uint64_t>(b->receiveDate);
    });
    // Remembered for the end of the handler, where only a real trim causes a save. With 1001
    // gifts, the two oldest are destroyed here for good.
    const bool trimmed = gifts.size() > kGiftBoxCapacity;
    if (trimmed)
        gifts.resize(kGiftBoxCapacity);

    auto& allocator = answer.GetAllocator();
    rapidjson::Value list(rapidjson::kArrayType);
    list.Reserve(static_cast<rapidjson::SizeType>(gifts.size()), allocator);
    for (const auto& gift : gifts) {
        rapidjson::Value element(rapidjson::kObjectType);
        element.AddMember("giftboxSeq", gift->giftboxSeq, allocator);
        element.AddMember("type", gift->type, allocator);
        element.AddMember("quroId", gift->quroId, allocator);
        element.AddMember("mapId", gift->mapId, allocator);
        // Copied through text, while the empty literals below can be referenced as they are
        // because they live as long as the program.
        element.AddMember("sendPlayerId", text(gift->sendPlayerId, answer), allocator);
        element.AddMember("displayName", "", allocator);
        element.AddMember("pictureId", 1, allocator);
        element.AddMember("pictureIdFlg", 0, allocator);
        element.AddMember("titleId", 0, allocator);
        element.AddMember("commodityId", gift->commodityId, allocator);
        element.AddMember("paramId", listParamId(*gift), allocator);
        element.AddMember("number", gift->number, allocator);
        element.AddMember("receiveDate", static_cast<std::int64_t>(gift->receiveDate), allocator);
        element.AddMember("limitDate", static_cast<std::int64_t>(gift->expirationDate), allocator);
        element.AddMember("giftboxMessage", "", allocator);
        list.PushBack(element, allocator);
    }
    // Asking for the list is what clears the badge; no gift has to be received for it.
    server.getPlayerBadgeLogic().clearGiftBadge();

    const ServerPlayerEntity& player = *database.player;
    answer.AddMember("clover", player.clover, allocator);
    // A player without dinner data gets 0 instead of a missing member.
    answer.AddMember(
        "dinnerTicketCnt", database.playerDinnerInfo ? database.playerDinnerInfo->dinnerTicketCount : 0, allocator);
    answer.AddMember("nextCloverRecoveryTime", static_cast<std::int64_t>(player.nextCloverRecoveryTime), allocator);
    answer.AddMember("giftList", list, allocator);
    addResultCode(answer, kSuccess);
    if (trimmed)
        server.savePlayerData(server.getNow());
    return true;
}

bool handleGiftboxGetGift(InsideServer& server, const rapidjson::Document& request, rapidjson::Document& answer)
{
    std::vector<std::int32_t> seqs;
    const rapidjson::Value* seqList = checkedjson::findArray(request, "giftSeqList");
    // An empty list is accepted: it runs through without a gift and still answers with all members
    // and saves.
    if (!seqList || seqList->Size() > kGiftBoxCapacity)
        return fail(answer, kBadRequest);
    for (const auto& seq : seqList->GetArray()) {
        // Only numbers that fit 32 bits are accepted, although giftboxSeq is searched as a 64-bit
        // value.
        if (!seq.IsInt())
            return fail(answer, kBadRequest);
        seqs.push_back(seq.GetInt());
    }
    ServerPlayerDatabase& database = server.getPlayerDatabase();
    // Counts entries, not different gifts: the list 7, 7 is bulk, and its second 7 finds nothing
    // once the first has been taken.
    const bool bulk = seqs.size() > 1;
    // Looks at the whole list before any gift is applied, so this refusal comes while the data is
    // still unchanged.
    if (bulk) {
        for (const std::int32_t seq : seqs)
            if (const ServerPlayerGiftboxEntity* gift = findGift(database, seq);
                gift && mustBeTakenAlone(gift->commodityId))
                return fail(answer, kTakeAlone);
    }

    auto& allocator = answer.GetAllocator();
    MissionIdList achieved;
    GiftRequest context { server, request, bulk, achieved, std::nullopt };
    rapidjson::Value receipts(rapidjson::kArrayType);
    rapidjson::Value errors(rapidjson::kArrayType);
    for (const std::int32_t seq : seqs) {
        ServerPlayerGiftboxEntity* gift = findGift(database, seq);
        // An unknown or already taken number is passed over without an error entry.
        if (!gift)
            continue;
        const std::int32_t outcome = receiveGift(context, *gift);
        // Has to come before the range test, because a refusal arrives together with kSkip and
        // would be passed over there.
        if (context.refusal)
            return fail(answer, *context.refusal);
        if (outcome < kReceived || outcome > kUnlimitedRunning)
            continue;
        // kReceivedNothing still gets a receipt, so the client sees the gift go. The remaining
        // codes in the range become error entries.
        if (outcome != kReceived && outcome != kReceivedNothing) {
            rapidjson::Value error(rapidjson::kObjectType);
            error.AddMember("giftboxSeq", seq, allocator);
            error.AddMember("errorCode", outcome, allocator);
            errors.PushBack(error, allocator);
        } else {
            rapidjson::Value receipt(rapidjson::kObjectType);
            receipt.AddMember("giftboxSeq", gift->giftboxSeq, allocator);
            receipt.AddMember("commodityId", gift->commodityId, allocator);
            receipt.AddMember("number", gift->type == kNothingToApplyType ? 0 : gift->number, allocator);
            if (carriesCharacter(gift->commodityId)) {
                // Searched after the gift was applied, so the record sent to the client already
                // holds the new level or the new character.
                const auto* quro = serverlogic::findFirst(
                    database.playerQuroList, [&](const auto& row) { return row.quroId == gift->quroId; });
                if (!quro)
                    return fail(answer, kTakeAlone);
                rapidjson::Value object(rapidjson::kObjectType);
                quro->writeClientJson(object, allocator);
                receipt.AddMember("quro", object, allocator);
            }
            receipt.AddMember("paramId", receiptParamId(*gift), allocator);
            receipts.PushBack(receipt, allocator);
        }
        if (outcome == kReceived || outcome == kReceivedNothing || outcome == kErrorRemoved) {
            auto& gifts = database.playerGiftboxList;
            // Destroys the row gift points to, so the receipt above must be finished first. erase
            // needs a valid position, which holds as long as receiveGift leaves the row in the
            // box.
            gifts.erase(
                std::find_if(gifts.begin(), gifts.end(), [&](const auto& row) { return row->giftboxSeq == seq; }));
        }
    }

    const ServerPlayerEntity& player = *database.player;
    answer.AddMember("giftList", receipts, allocator);
    answer.AddMember("giftErrorList", errors, allocator);
    answer.AddMember("unlimitedCloverEndTime", static_cast<std::int64_t>(player.unlimitedCloverEndTime), allocator);
    PlayerMissionLogic& missions = server.getPlayerMissionLogic();
    rapidjson::Value beginner;
    // Runs after the loop, when achieved holds the missions from all the gifts.
    missions.writeBeginnerMissionProgress(answer, missions.updateBeginnerMissions(), achieved, beginner);
    answer.AddMember("beginnerMissionProgress", beginner, allocator);
    const auto* unlimited = database.playerDinnerUnlimitedDinnerTicketInfo.get();
    // 0 tells the client that no unlimited ticket has been started.
    answer.AddMember("unlimitedDinnerTicketEndTime",
        unlimited ? static_cast<std::int64_t>(unlimited->unlimitedDinnerTicketEndTime) : 0, allocator);
    answer.AddMember("quroActivityId", ActivityLogic::kActivityId, allocator);
    const auto* ticket = serverlogic::findFirst(database.playerQuroActivityTicketList,
        [](const auto& row) { return row.quroActivityId == ActivityLogic::kActivityId; });
    answer.AddMember("ticketCount", ticket ? ticket->ticketCount : 0, allocator);
    // Saves once for the whole request, even when no gift was taken. The failure returns above
    // never get here.
    server.savePlayerData(server.getNow());
    addResultCode(answer, kSuccess);
    return true;
}
