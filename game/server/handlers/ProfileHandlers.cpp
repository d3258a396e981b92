// The daily login bonus, the profile setters (name, picture, title) and the two read-only event
// progress queries.
#include "game/server/handlers/ServerHandlers.h"

#include "game/server/InsideServer.h"
#include "game/server/handlers/HandlerSupport.h"
#include "game/server/logic/EventLogic.h"
#include "game/server/logic/LogicSupport.h"
#include "game/server/logic/LoginBonusLogic.h"
#include "game/server/logic/PlayerMissionLogic.h"
#include "game/server/records/ServerPlayerDatabase.h"

#include <string_view>

using namespace serverhandlers;

namespace {

// Each handler checks its request, changes the player or the mission state through the database
// and logic classes, fills the answer and saves. The two event queries share one writer and save
// nothing. A malformed setter request is refused, whereas a well-formed picture or title id the
// player can't use is replaced by a default and still answered with success. In the login bonus
// the order matters: the bonus is applied first, then the mission event is counted, and only then
// is the mission progress written.
constexpr std::int32_t kLoginBonusCondition = 9400;
// Counted in bytes, not characters: sixteen ASCII letters fit, but only five characters of three
// bytes each (15 bytes), since a sixth would make 18.
constexpr std::size_t kMaxUserNameBytes = 16;
// The built-in picture ids run from 1 to this number, both included.
constexpr std::int32_t kBuiltInPictures = 10;
constexpr std::int32_t kFallbackPicture = 1;

// Well-formed UTF-8 (no overlong forms, no surrogates, nothing past U+10FFFF) without NUL.
bool isCleanUtf8(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size()) {
        // Plain char may be signed, in which case a byte such as 0xE3 would be negative and pass
        // the ASCII test below.
        const auto lead = static_cast<unsigned char>(text[i]);
        if (lead == 0)
            return false;
        std::size_t length = 0;
        std::uint32_t code = 0;
        if (lead < 0x80) {
            ++i;
            continue;
        } else if ((lead & 0xE0) == 0xC0) {
            // The lead byte tells the length of the sequence, and the mask keeps its payload bits:
            // five here, four for three bytes, three for four bytes.
            length = 2;
            code = lead & 0x1F;
        } else if ((lead & 0xF0) == 0xE0) {
            length = 3;
            code = lead & 0x0F;
        } else if ((lead & 0xF8) == 0xF0) {
            length = 4;
            code = lead & 0x07;
        } else {
            // Reached by a continuation byte with no lead (0x80 to 0xBF) and by 0xF8 and above,
            // which start no valid sequence.
            return false;
        }
        // Must come before the loop, which reads up to text[i + length - 1]. A three-byte lead as
        // the last byte of the text ends here.
        if (i + length > text.size())
            return false;
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80)
                return false;
            // Each continuation byte adds six bits. For E3 81 82 the code goes from 3 to 3 * 64 +
            // 1 = 193 and then to 193 * 64 + 2 = 12354, which is U+3042.
            code = (code << 6) | (next & 0x3F);
        }
        // The smallest code that needs this many bytes; anything lower is an overlong form. C0 80
        // decodes to 0, below 0x80, so a NUL can't slip past the zero test above in two bytes.
        const std::uint32_t smallest = length == 2 ? 0x80 : length == 3 ? 0x800 : 0x10000;
        if (code < smallest || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
            return false;
        i += length;
    }
    return true;
}

// Also adds the success code, so a caller has nothing left to do but return true. With
// withMapEvents false the answer holds just the all-area progress and the code.
void writeOpenEventLists(InsideServer& server, rapidjson::Document& answer, bool withMapEvents)
{
    EventLogic& events = server.getEventLogic();
    auto& allocator = answer.GetAllocator();
    const std::vector<std::int32_t> noneJust;
    if (withMapEvents) {
        // Both lists are written from this one snapshot, so they describe the same set of events.
        const std::vector<ServerEventDetail> openMapEvents = events.getOpenMapEvents();
        rapidjson::Value stages;
        events.writeEventStageList(answer, openMapEvents, stages);
        answer.AddMember("eventStageList", stages, allocator);
        rapidjson::Value areaMissions;
        events.writeEventAreaMissionList(answer, openMapEvents, noneJust, areaMissions);
        answer.AddMember("eventAreaMissionProgress", areaMissions, allocator);
        answer.AddMember("eventFriendList", emptyArray(), allocator);
    }
    rapidjson::Value allArea;
    events.writeEventAllAreaMissionList(answer, noneJust, allArea);
    answer.AddMember("eventAllAreaMissionProgress", allArea, allocator);
    addResultCode(answer, kSuccess);
}

} // namespace

// Only the online path changes and saves anything. The offline answer has the same members as the
// online one, with zeros and empty arrays.
bool handlePlayerLoginBonus(InsideServer& server, const rapidjson::Document& request, rapidjson::Document& answer)
{
    auto& allocator = answer.GetAllocator();
    // NOTE: offline the bonus is not applied at all; the client gets an empty bonus as a success.
    if (checkedjson::getInt(request, "isOnline", 0) != 1) {
        answer.AddMember("loginBonusGetFlag", 0, allocator);
        answer.AddMember("loginBonusCount", 0, allocator);
        answer.AddMember("loginBonus", emptyArray(), allocator);
        answer.AddMember("beginnerMissionProgress", emptyArray(), allocator);
        addResultCode(answer, kSuccess);
        return true;
    }
    // A null result means that no bonus could be applied; the request is then refused before any
    // mission is counted or anything is saved.
    const std::unique_ptr<LoginBonusLogic::Result> result = server.getLoginBonusLogic().applyLoginBonus(
        serverlogic::accountPlayerId(server.getPlayerDatabase()), server.getNow());
    if (!result)
        return fail(answer, kBadRequest);
    PlayerMissionLogic& missions = server.getPlayerMissionLogic();
    MissionIdList just;
    // The login counts once towards the beginner missions. The call has to precede the progress
    // written below, which takes the same list.
    missions.countBeginnerMissions(kLoginBonusCondition, 1, just);

    answer.AddMember("loginBonusGetFlag", result->rewardSent, allocator);
    rapidjson::Value bonuses(rapidjson::kArrayType);
    for (const LoginBonusLogic::Entry& entry : result->entries) {
        rapidjson::Value element(rapidjson::kObjectType);
        element.AddMember("loginBonusId", entry.loginBonusId, allocator);
        // The client orders the bonuses by their type.
        element.AddMember("loginBonusType", entry.type, allocator);
        element.AddMember("loginCount", entry.day, allocator);
        element.AddMember("beginDate", entry.beginDate, allocator);
        element.AddMember("endDate", entry.endDate, allocator);
        element.AddMember("resourceId", entry.resourceId, allocator);
        bonuses.PushBack(element, allocator);
    }
    // Equals the length of the loginBonus array, as the loop adds one element per entry.
    answer.AddMember("loginBonusCount", static_cast<std::int32_t>(result->entries.size()), allocator);
    answer.AddMember("loginBonus", bonuses, allocator);
    rapidjson::Value beginner;
    missions.writeBeginnerMissionProgress(answer, missions.updateBeginnerMissions(), just, beginner);
    answer.AddMember("beginnerMissionProgress", beginner, allocator);
    addResultCode(answer, kSuccess);
    server.savePlayerData(server.getNow());
    return true;
}

bool handlePlayerSetUserName(InsideServer& server, const rapidjson::Document& request, rapidjson::Document& answer)
{
    const rapidjson::Value* name = checkedjson::findMember(request, "userName");
    if (!name || !name->IsString())
        return fail(answer, kBadRequest);
    // A view into the request's own string, valid for as long as the request is. It carries the
    // JSON length, so an embedded NUL stays visible to the check below and is refused.
    const std::string_view text(name->GetString(), name->GetStringLength());
    // An empty name needs its own test because isCleanUtf8 accepts empty text.
    if (text.empty() || text.size() > kMaxUserNameBytes || !isCleanUtf8(text))
        return fail(answer, kBadRequest);
    server.getPlayerDatabase().player->userName.assign(text);
    auto& allocator = answer.GetAllocator();
    // The allocator makes the answer hold its own copy of the name, independent of the request.
    answer.AddMember(
        "userName", rapidjson::Value(text.data(), static_cast<rapidjson::SizeType>(text.size()), allocator), allocator);
    answer.AddMember("inviteDataList", emptyArray(), allocator);
    addResultCode(answer, kSuccess);
    server.savePlayerData(server.getNow());
    return true;
}

// The flag says how to read the id: 0 means a built-in picture, anything else one from the
// player's picture list. The answer holds only the result code, so the client isn't told when its
// choice was replaced.
bool handlePlayerSetPictureId(InsideServer& server, const rapidjson::Document& request, rapidjson::Document& answer)
{
    if (!checkedjson::hasInt(request, "pictureId") || !checkedjson::hasInt(request, "pictureIdFlg"))
        return fail(answer, kBadRequest);
    ServerPlayerDatabase& database = server.getPlayerDatabase();
    std::int32_t pictureId = checkedjson::getInt(request, "pictureId");
    std::int32_t flag = checkedjson::getInt(request, "pictureIdFlg");
    if (flag != 0) {
        const bool owned = serverlogic::findFirst(database.playerProfilePictureList, [&](const auto& row) {
            return row.pictureId == pictureId;
        }) != nullptr;
        // Id and flag change together, since the fallback is a built-in picture. Flag 1 with an id
        // that isn't owned is stored as picture 1 with flag 0; leaving the flag at 1 would point
        // into the owned list.
        if (!owned) {
            pictureId = kFallbackPicture;
            flag = 0;
        }
    } else if (pictureId > kBuiltInPictures || pictureId < 1) {
        // NOTE: an id below 1 names no built-in picture either.
        pictureId = kFallbackPicture;
    }
    // With flag 0, id 10 is stored as sent, while 11 and 0 both become 1.
    database.player->pictureId = pictureId;
    database.player->pictureIdFlg = flag;
    addResultCode(answer, kSuccess);
    server.savePlayerData(server.getNow());
    return true;
}

// Id 0 stands for no title and needs no lookup. An id missing from the player's titles becomes 0
// too, and the request still succeeds.
bool handlePlayerSetTitleId(InsideServer& server, const rapidjson::Document& request, rapidjson::Document& answer)
{
    if (!checkedjson::hasInt(request, "titleId"))
        return fail(answer, kBadRequest);
    ServerPlayerDatabase& database = server.getPlayerDatabase();
    std::int32_t titleId = checkedjson::getInt(request, "titleId");
    if (titleId != 0
        && !serverlogic::findFirst(database.playerTitleList, [&](const auto& row) { return row.titleId == titleId; }))
        titleId = 0;
    database.player->titleId = titleId;
    addResultCode(answer, kSuccess);
    server.savePlayerData(server.getNow());
    return true;
}

bool handlePlayerGetPlayerEventInfo(
    InsideServer& server, const rapidjson::Document& /*request*/, rapidjson::Document& answer)
{
    // True adds the map event lists and the friend list to the all-area progress.
    writeOpenEventLists(server, answer, true);
    return true;
}

bool handlePlayerGetEventAllAreaMissionProgress(
    InsideServer& server, const rapidjson::Document& /*request*/, rapidjson::Document& answer)
{
    writeOpenEventLists(server, answer, false);
    return true;
}
