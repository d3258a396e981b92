// The character side of PlayerData: owned characters, the three selected slots, the saved
// decks and the score a character adds, with its boosts.
#include "game/api/PlayerData.h"

#include "engine/core/CCLog.h"
#include "engine/director/CCDirector.h"
#include "engine/director/CCEventDispatcher.h"
#include "game/api/ClientState.h"
#include "game/api/CommodityInfo.h"
#include "game/api/EventInfo.h"
#include "game/api/EventStageInfo.h"
#include "game/api/GameData.h"
#include "game/api/HttpData.h"
#include "game/api/HttpInfo.h"
#include "game/api/HttpJsonRead.h"
#include "game/api/MissionProgress.h"
#include "game/api/QuroInfo.h"
#include "game/api/SugorokuInfo.h"

#include <algorithm>
#include <climits>
#include <optional>

using httpjson::optional;
using httpjson::required;

namespace {

// Duplicate conversion: the kind of characters whose duplicates become ruby, and the commodity
// rows whose price is credited.
constexpr int32_t kRubyDuplicateKind = 2;
constexpr int32_t kRubyDuplicateCommodity = 10;
constexpr int32_t kCoinDuplicateCommodity = 20;
constexpr int32_t kFestEventType = 11;
constexpr int32_t kBoardGameEventType = 25;

// Null both without QuroInfo and for an unknown id, so callers need to test one pointer.
const QuroMast* quroMast(int32_t quroId)
{
    const QuroInfo* quros = QuroInfo::getInstance();
    return quros ? quros->quroMastMap.find(quroId) : nullptr;
}

// The growth step in force for the character's skill points: the board and the screens use the
// same step.
const QuroSkillGrowthMast* skillGrowth(int32_t growthId, int32_t points)
{
    const QuroInfo* quros = QuroInfo::getInstance();
    return quros ? quros->getSkillGrowthMast(growthId, points) : nullptr;
}

// Searches the grade's rows for this exact level. Null covers a missing QuroInfo, an unknown grade
// and a level without a row, and the level-up methods treat it as nothing to buy.
const QuroLevelupCostMast* levelRecord(int32_t grade, int32_t level)
{
    const QuroInfo* quros = QuroInfo::getInstance();
    const auto* rows = quros ? quros->quroLevelupCostMastMap.find(grade) : nullptr;
    if (!rows)
        return nullptr;
    for (const auto& row : *rows)
        if (row->level == level)
            return row.get();
    return nullptr;
}

// Caches the master rows the record points to. The growth steps depend on skillLevel, so this must
// run again whenever that changes; setPlayerQuro does it on each write. When the master is
// missing, the four pointers are cleared so none is left from an earlier state.
void resolveMasters(PlayerQuroData& record)
{
    const QuroMast* mast = quroMast(record.quroId);
    const QuroInfo* quros = QuroInfo::getInstance();
    if (!mast || !quros) {
        record.skill1 = record.skill2 = nullptr;
        record.skill1Growth = record.skill2Growth = nullptr;
        return;
    }
    record.skill1 = quros->quroSkillMastMap.find(mast->activeSkillId);
    record.skill2 = quros->quroSkillMastMap.find(mast->mapSkillId);
    record.skill1Growth = skillGrowth(mast->activeSkillGrowthId, record.skillLevel);
    record.skill2Growth = skillGrowth(mast->mapSkillGrowthId, record.skillLevel);
}

int32_t doubledBoost(int32_t score)
{
    // Gives twice the score in tenths arithmetic: 165 becomes 3309 / 10 = 330. The added 9 would
    // round a fraction up, but score * 20 leaves none.
    return (score * 20 + 9) / 10;
}

bool contains(const std::vector<int32_t>& ids, int32_t id)
{
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

} // namespace

// The record stays owned by _quros; the pointer ends when setMyQuroDataToServer empties the
// collection.
PlayerQuroData* PlayerData::getPlayerQuro(int32_t quroId) const
{
    const auto found = _quros.find(quroId);
    return found == _quros.end() ? nullptr : found->second.get();
}

PlayerQuroData* PlayerData::setPlayerQuro(int32_t quroId, int32_t level, int32_t skillLevel, int32_t myQuroIndex,
    bool boostTargetFlag, int32_t addLimitLevel, int32_t addScore)
{
    // An existing record is updated in place, so its address, which the selection slots may hold,
    // does not change.
    std::unique_ptr<PlayerQuroData>& slot = _quros[quroId];
    if (!slot)
        slot = std::make_unique<PlayerQuroData>();
    PlayerQuroData& record = *slot;
    record.quroId = quroId;
    record.level = level;
    record.skillLevel = skillLevel;
    record.myQuroIndex = myQuroIndex;
    record.boostTargetFlag = boostTargetFlag;
    record.addLimitLevel = addLimitLevel;
    record.addScore = addScore;
    resolveMasters(record);
    // An index within the slots selects the character, replacing whoever was there, and -1 means
    // not selected. Another value is logged and fills no slot, though the record keeps it.
    if (myQuroIndex >= 0 && myQuroIndex < static_cast<int32_t>(_myQuroSlots.size()))
        _myQuroSlots[static_cast<std::size_t>(myQuroIndex)] = &record;
    else if (myQuroIndex != -1)
        engine::log("PlayerData: character %d has no selection slot %d", quroId, myQuroIndex);
    return &record;
}

bool PlayerData::setPlayerQuroFromJson(const rapidjson::Value& object)
{
    int32_t boostTargetFlag = 0;
    int32_t quroId = 0;
    int32_t level = 0;
    int32_t skillLevel = 0;
    int32_t myQuroIndex = 0;
    int32_t addLimitLevel = 0;
    int32_t addScore = 0;
    // The three optional fields fall back to 0, while a missing required one rejects the object
    // before anything is stored.
    if (!object.IsObject() || !optional(object, "boostTargetFlag", boostTargetFlag, 0)
        || !required(object, "quroId", quroId) || !required(object, "level", level)
        || !required(object, "skillLevel", skillLevel) || !required(object, "myQuroIndex", myQuroIndex)
        || !optional(object, "addLimitLevel", addLimitLevel, 0) || !optional(object, "addScore", addScore, 0))
        return false;
    setPlayerQuro(quroId, level, skillLevel, myQuroIndex, boostTargetFlag != 0, addLimitLevel, addScore);
    return true;
}

void PlayerData::raiseSkillLevel(int32_t quroId)
{
    // The raise goes through setPlayerQuro so that the growth steps are resolved for the new skill
    // level. The fields are passed by value, so overwriting the same record is no problem. The
    // maximum is not looked at here; isSkillLevelMax is the separate check.
    if (const PlayerQuroData* record = getPlayerQuro(quroId)) {
        setPlayerQuro(quroId, record->level, record->skillLevel + 1, record->myQuroIndex, record->boostTargetFlag,
            record->addLimitLevel, record->addScore);
        return;
    }
    // A character not yet owned enters at level 1 with skill level 1, outside the selection.
    setPlayerQuro(quroId, 1, 1, -1, false, 0, 0);
}

bool PlayerData::isSkillLevelMax(int32_t quroId) const
{
    const PlayerQuroData* record = getPlayerQuro(quroId);
    const QuroMast* mast = quroMast(quroId);
    return record && mast && record->skillLevel >= mast->maxSkillLv;
}

// The top step is the one in force at maxSkillLv, and reaching the level where it begins is
// enough. With a maximum of 50 and a last step at level 45, a skill level of 45 already answers
// true, while isSkillLevelMax still answers false.
bool PlayerData::isSkill1AtMaxGrowth(const PlayerQuroData& record) const
{
    const QuroMast* mast = quroMast(record.quroId);
    const QuroSkillGrowthMast* top = mast ? skillGrowth(mast->activeSkillGrowthId, mast->maxSkillLv) : nullptr;
    return top && record.skillLevel >= top->level;
}

// The same test as for the first skill, but on the map skill's growth rows, so the two can reach
// their top at different skill levels.
bool PlayerData::isSkill2AtMaxGrowth(const PlayerQuroData& record) const
{
    const QuroMast* mast = quroMast(record.quroId);
    const QuroSkillGrowthMast* top = mast ? skillGrowth(mast->mapSkillGrowthId, mast->maxSkillLv) : nullptr;
    return top && record.skillLevel >= top->level;
}

void PlayerData::convertDuplicateQuro(int32_t quroId)
{
    // Without a master the duplicate counts as the coin kind. A missing commodity row credits 0,
    // yet the update event is still sent.
    const QuroMast* mast = quroMast(quroId);
    const CommodityInfo* commodities = CommodityInfo::getInstance();
    const bool toRuby = mast && mast->deliverFlag == kRubyDuplicateKind;
    const CommodityMast* row = commodities
        ? commodities->getCommodityMast(toRuby ? kRubyDuplicateCommodity : kCoinDuplicateCommodity)
        : nullptr;
    const int32_t amount = row ? row->price : 0;
    auto* dispatcher = engine::Director::getInstance()->getEventDispatcher();
    if (toRuby) {
        // The amount is added to both counts, so a converted duplicate is booked as free ruby as
        // well.
        setRuby(_ruby + amount, _freeRuby + amount);
        dispatcher->dispatchCustomEvent("event_UpdateRuby");
    } else {
        _coin += amount;
        dispatcher->dispatchCustomEvent("event_UpdateCoin");
    }
}

void PlayerData::clearBoostTargetFlags()
{
    for (auto& entry : _quros)
        entry.second->boostTargetFlag = false;
}

// Returns the first match in the collection's order, or null; the predicate must be callable,
// since it is not tested.
PlayerQuroData* PlayerData::findPlayerQuro(const std::function<bool(const PlayerQuroData&)>& predicate) const
{
    for (const auto& entry : _quros)
        if (predicate(*entry.second))
            return entry.second.get();
    return nullptr;
}

bool PlayerData::hasQuroAboveLevel1() const
{
    return findPlayerQuro([](const PlayerQuroData& record) { return record.level > 1; }) != nullptr;
}

PlayerQuroData* PlayerData::getLowestOwnedQuro() const
{
    // The first entry is the lowest id only as long as _quros is ordered by its key.
    return _quros.empty() ? nullptr : _quros.begin()->second.get();
}

bool PlayerData::canLevelUpQuro(int32_t quroId) const
{
    const PlayerQuroData* record = getPlayerQuro(quroId);
    const QuroMast* mast = quroMast(quroId);
    // The extra limit levels raise the cap: with maxLv 60 and addLimitLevel 5, level 64 may still
    // rise and level 65 may not.
    if (!record || !mast || record->level >= mast->maxLv + record->addLimitLevel)
        return false;
    // The row of the current level holds the price of leaving it. A missing row or a price of 0
    // means there is no level-up.
    const QuroLevelupCostMast* cost = levelRecord(mast->quroGrade, record->level);
    return cost && cost->levelupCoin > 0;
}

// Answers 0 when there is no record, master or row, and does not test the level cap, so 0 must not
// be read as a free level-up.
int32_t PlayerData::getLevelUpCost(int32_t quroId) const
{
    const PlayerQuroData* record = getPlayerQuro(quroId);
    const QuroMast* mast = quroMast(quroId);
    const QuroLevelupCostMast* cost = record && mast ? levelRecord(mast->quroGrade, record->level) : nullptr;
    return cost ? cost->levelupCoin : 0;
}

// canLevelUpQuro is asked first because a cost of 0 from getLevelUpCost would otherwise count as
// affordable.
bool PlayerData::canAffordLevelUp(int32_t quroId) const
{
    return canLevelUpQuro(quroId) && _coin >= getLevelUpCost(quroId);
}

void PlayerData::setMyQuroIdList(const std::vector<int32_t>& ids)
{
    // The old selection is reached through the slots, so the records lose their index before the
    // slots are reset. In the other order they would keep a stale index.
    for (PlayerQuroData* record : _myQuroSlots)
        if (record)
            record->myQuroIndex = -1;
    resetMyQuroSlots();
    std::size_t slot = 0;
    // Characters not owned are skipped without using up a slot: for 5, 9 and 7 with 9 not owned, 5
    // takes slot 0 and 7 takes slot 1. This leaves no gap, which getMyQuroIdList relies on. Ids
    // beyond the last slot are dropped.
    for (int32_t id : ids) {
        PlayerQuroData* record = getPlayerQuro(id);
        if (!record) {
            engine::log("PlayerData: character %d is not owned and cannot be selected", id);
            continue;
        }
        if (slot >= _myQuroSlots.size())
            break;
        record->myQuroIndex = static_cast<int32_t>(slot);
        _myQuroSlots[slot++] = record;
    }
}

std::vector<int32_t> PlayerData::getMyQuroIdList() const
{
    std::vector<int32_t> ids;
    // Stops at the first empty slot, so a character behind a gap is not listed, and the averages
    // and totals built on this list leave it out too.
    for (const PlayerQuroData* record : _myQuroSlots) {
        if (!record)
            break;
        ids.push_back(record->quroId);
    }
    return ids;
}

int32_t PlayerData::getFirstMyQuroId() const
{
    return _myQuroSlots[0] ? _myQuroSlots[0]->quroId : 0;
}

PlayerQuroData* PlayerData::getMyQuroByIndex(std::size_t index) const
{
    // Counts positions in the gap-free list rather than raw slots, so an index past its end gives
    // null.
    const std::vector<int32_t> ids = getMyQuroIdList();
    return index < ids.size() ? getPlayerQuro(ids[index]) : nullptr;
}

bool PlayerData::readPlayerQuroList(const rapidjson::Value& answer)
{
    // An answer without the list is valid and changes nothing; a member of another type is an
    // error.
    const rapidjson::Value* list = checkedjson::findMember(answer, "playerQuro");
    if (!list)
        return true;
    if (!list->IsArray())
        return false;
    bool wellFormed = true;
    // The element is read before wellFormed is tested, so one bad entry makes the result false but
    // does not stop the ones after it from being stored.
    for (const auto& element : list->GetArray())
        wellFormed = setPlayerQuroFromJson(element) && wellFormed;
    return wellFormed;
}

void PlayerData::setMyQuroDataToServer(
    const std::vector<int32_t>& ids, int32_t deckId, const std::function<void(HttpData*)>& callback, bool flag)
{
    // The slots point into _quros, so they are reset before the records are freed. Until the
    // answer has been read the player owns no characters here: getPlayerQuro answers null and
    // getQuroScore gives kBaseQuroScore. Record pointers taken earlier must not be used after
    // this.
    resetMyQuroSlots();
    _quros.clear();
    HttpInfo* http = HttpInfo::getInstance();
    if (!http) {
        if (callback)
            callback(nullptr);
        return;
    }
    http->reqSetMyQuro(
        [callback](HttpData* data) {
            // ClientState is asked again when the answer arrives, so the lambda does not hold
            // this. The list is read before the callback, which therefore sees the new characters.
            ClientState* state = ClientState::getInstance();
            if (data && data->getResponse() && state)
                state->getPlayerData()->readPlayerQuroList(*data->getResponse());
            if (callback)
                callback(data);
        },
        ids, deckId, flag);
}

bool PlayerData::setQuroDeckData(const rapidjson::Value& object)
{
    struct Slot {
        int32_t quroIndex = 0;
        int32_t quroId = 0;
    };
    std::vector<Slot> slots;
    bool present = false;
    int32_t deckId = 0;
    int32_t backgroundQuroId = 0;
    // The whole object is read before the deck is touched, so a malformed one leaves the stored
    // deck as it was.
    if (!object.IsObject()
        || !httpjson::readList(object, "quroIdList", slots, present,
            [](const rapidjson::Value& e, Slot& r) {
                return required(e, "quroIndex", r.quroIndex) && required(e, "quroId", r.quroId);
            })
        || !required(object, "deckId", deckId) || !optional(object, "backgroundQuroId", backgroundQuroId, 0))
        return false;
    // Slots the answer does not name stay 0: indexes 0 and 2 with characters 7 and 9 give 7, 0, 9.
    // For a repeated index the last entry wins.
    std::array<int32_t, 3> ids { 0, 0, 0 };
    for (const Slot& slot : slots) {
        if (slot.quroIndex < 0 || slot.quroIndex > 2) {
            engine::log("PlayerData: deck %d names slot %d", deckId, slot.quroIndex);
            continue;
        }
        ids[static_cast<std::size_t>(slot.quroIndex)] = slot.quroId;
    }
    setQuroDeck(deckId, backgroundQuroId, ids[0], ids[1], ids[2]);
    return true;
}

void PlayerData::setQuroDeck(int32_t deckId, int32_t backgroundQuroId, int32_t id0, int32_t id1, int32_t id2)
{
    // Deck ids run from 1 to 3 and are stored at 0 to 2; others are ignored without a log.
    if (deckId < 1 || deckId > 3)
        return;
    std::unique_ptr<QuroDeckData>& deck = _decks[static_cast<std::size_t>(deckId - 1)];
    // Three zero ids delete the deck, so getQuroDeck answers null for it and pointers handed out
    // before are no longer valid.
    if (id0 == 0 && id1 == 0 && id2 == 0) {
        deck.reset();
        return;
    }
    if (!deck)
        deck = std::make_unique<QuroDeckData>();
    deck->setDeckId(deckId);
    deck->setBackgroundQuroId(backgroundQuroId);
    deck->quroIdList = { id0, id1, id2 };
}

QuroDeckData* PlayerData::getQuroDeck(int32_t deckId) const
{
    if (deckId < 1 || deckId > 3)
        return nullptr;
    return _decks[static_cast<std::size_t>(deckId - 1)].get();
}

int32_t PlayerData::getQuroScore(int32_t quroId) const
{
    const PlayerQuroData* record = getPlayerQuro(quroId);
    if (!record)
        return kBaseQuroScore;
    // The first level adds no growth: base 100, growth 5, level 10 and an added score of 20 make
    // 100 + 5 * 9 + 20 = 165. Without a master just the added score remains.
    const QuroMast* mast = quroMast(quroId);
    const int32_t base = mast ? mast->baseScore : 0;
    const int32_t growth = mast ? mast->growthScore : 0;
    return base + growth * (record->level - 1) + record->addScore;
}

int32_t PlayerData::getQuroScoreInStage(int32_t quroId, bool inStage) const
{
    const GameData* game = GameData::getInstance();
    // The area event's boost, while its screen is open.
    if (_eventScreenFlag && game && game->isEventMode()) {
        // A matching event row returns from this block, so it replaces the boosts further down
        // instead of combining with them, and inStage plays no part.
        const EventInfo* events = EventInfo::getInstance();
        const EventStageInfo* stages = EventStageInfo::getInstance();
        const std::string& eventId = game->getEventId();
        const bool areaParam = stages && stages->getFirstAreaStageParam(eventId);
        if (const std::optional<EventInfo::BoostRow> boost
            = events ? events->findEventListRowById(quroId, eventId, areaParam) : std::nullopt) {
            int64_t boosted = getQuroScore(quroId);
            const PlayerQuroData* record = getPlayerQuro(quroId);
            // Kinds 1 to 3 score an owned character as if it stood at its level cap. Base 100,
            // growth 5, maxLv 50, 5 limit levels and an added score of 20 give 100 + 5 * 54 + 20 =
            // 390, whatever the current level.
            if (record && boost->kind >= 1 && boost->kind <= 3) {
                const QuroMast* mast = quroMast(quroId);
                const int64_t levels = mast ? int64_t { mast->maxLv } - 1 + record->addLimitLevel : 0;
                boosted = (mast ? int64_t { mast->baseScore } + int64_t { mast->growthScore } * levels : 0)
                    + record->addScore;
            }
            // Computed wide: a master rate or score near the int range does not overflow.
            const int64_t result = (boosted * boost->rate + 90) / 100;
            // The rate is a percentage, and adding 90 rounds up from a fraction of 0.10: 333 at
            // 150 gives 50040 / 100 = 500. The clamp keeps the narrowing within range.
            return static_cast<int32_t>(std::clamp<int64_t>(result, INT32_MIN, INT32_MAX));
        }
    }
    const int32_t score = getQuroScore(quroId);
    // The three doublings below are exclusive: the first that applies returns, so a character in
    // several lists is still doubled once.
    if (quroId == _scoreUpQuroId)
        return score * 2;
    const bool fest = game && game->isFestMode();
    const bool boardGame = game && game->isSugorokuMode();
    // In a fest stage the board game boost does not count, and in a board game stage the fest
    // boost does not. With inStage false both lists apply whatever the mode.
    if (!(inStage && fest) && isBoardGameBoostQuro(quroId))
        return doubledBoost(score);
    if (!(inStage && boardGame) && isFestBoostQuro(quroId))
        return doubledBoost(score);
    return score;
}

int32_t PlayerData::getQuroSkillValue(int32_t quroId, int32_t skillOwnerId) const
{
    const PlayerQuroData* owner = getPlayerQuro(skillOwnerId);
    if (!owner || !owner->skill1Growth)
        return 0;
    // The growth step comes from the skill's owner but the score from quroId, which may be another
    // character. The cast drops the fraction: 1.5 times 333 gives 499.
    return static_cast<int32_t>(owner->skill1Growth->effectVal * static_cast<float>(getQuroScoreInStage(quroId, true)));
}

int32_t PlayerData::getAverageMyQuroScore() const
{
    // Uses plain scores without event boosts, and whole-number division: 100, 101 and 103 average
    // to 101. The empty case must return early, or the division would be by zero.
    const std::vector<int32_t> ids = getMyQuroIdList();
    if (ids.empty())
        return kBaseQuroScore;
    int32_t total = 0;
    for (int32_t id : ids)
        total += getQuroScore(id);
    return total / static_cast<int32_t>(ids.size());
}

int32_t PlayerData::getTotalMyQuroScoreInStage() const
{
    // An empty selection still yields kBaseQuroScore rather than 0.
    const std::vector<int32_t> ids = getMyQuroIdList();
    if (ids.empty())
        return kBaseQuroScore;
    int32_t total = 0;
    for (int32_t id : ids)
        total += getQuroScoreInStage(id, true);
    return total;
}

int32_t PlayerData::getNextLevelScore(int32_t quroId) const
{
    const PlayerQuroData* record = getPlayerQuro(quroId);
    const QuroMast* mast = quroMast(quroId);
    // Growth times the current level is the score one level higher: base 100 and growth 5 at level
    // 10 give 150. Unlike getQuroScore, the added score is left out.
    return record && mast ? mast->baseScore + mast->growthScore * record->level : 0;
}

int32_t PlayerData::getPrevLevelScore(int32_t quroId) const
{
    const PlayerQuroData* record = getPlayerQuro(quroId);
    const QuroMast* mast = quroMast(quroId);
    return record && mast ? mast->baseScore + mast->growthScore * (record->level - 2) : 0;
}

void PlayerData::updateEventBoostQuroList()
{
    // Both lists are caches read by getQuroScoreInStage, so this has to run again when the held
    // events change. Clearing first leaves a list empty when its event is not held.
    _festBoostQuros.clear();
    const EventInfo* events = EventInfo::getInstance();
    if (const EventData* fest = events ? events->getHeldEventDataByType(kFestEventType, false) : nullptr) {
        if (const auto* rows = events->eventFesBoostQuroMastMap.find(fest->getEventId()))
            for (const auto& row : *rows)
                _festBoostQuros.push_back(row->quroId);
    }
    _boardGameBoostQuros.clear();
    const SugorokuInfo* boardGame = SugorokuInfo::getInstance();
    if (const EventData* held = events ? events->getHeldEventDataByType(kBoardGameEventType, false) : nullptr) {
        // The board game's rows come from SugorokuInfo, though the held event itself comes from
        // EventInfo; if either is missing the list stays empty.
        if (const auto* rows = boardGame ? boardGame->eventSugorokuBoostQuroMastMap.find(held->getEventId()) : nullptr)
            for (const auto& row : *rows)
                _boardGameBoostQuros.push_back(row->quroId);
    }
}

bool PlayerData::isFestBoostQuro(int32_t quroId) const
{
    return contains(_festBoostQuros, quroId);
}

bool PlayerData::isBoardGameBoostQuro(int32_t quroId) const
{
    return contains(_boardGameBoostQuros, quroId);
}

int32_t PlayerData::countMyQuroFestBoosted() const
{
    int32_t count = 0;
    for (int32_t id : getMyQuroIdList())
        count += isFestBoostQuro(id) ? 1 : 0;
    return count;
}

void PlayerData::setDailyMission(const DailyMissionRecord& record)
{
    // A new shared record replaces the old one instead of being written into it, so a holder of
    // the earlier pointer keeps reading the earlier values.
    _dailyMission = std::make_shared<DailyMissionRecord>(record);
}

void PlayerData::setDinnerDailyMission(const DailyMissionRecord& record)
{
    _dinnerDailyMission = std::make_shared<DailyMissionRecord>(record);
}
