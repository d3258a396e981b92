/*
 * Answers questions about characters and their skills from the loaded master tables: texts, growth
 * steps, scores, release state and the collection list. A skill description goes from the skill
 * row and the growth step chosen for a level into makeSkillText, which formats the effect values
 * through formatSkillValue. Lookups treat an id without a row as a normal case and answer with
 * null or a plain default. The collection list also needs a process-wide table of first gachas,
 * which is filled on demand and shared by all instances.
 */
#include "game/api/QuroInfo.h"

#include "game/api/ClientState.h"
#include "game/api/GachaInfo.h"
#include "game/api/GardeningInfo.h"
#include "game/api/HttpInfo.h"
#include "game/api/PlayerData.h"
#include "game/master/ServerMasterDataManager.h"
#include "game/server/InsideServer.h"
#include "game/ui/UiRoles.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <string_view>
#include <unordered_map>

QuroInfo* QuroInfo::getInstance()
{
    ClientState* state = ClientState::getInstance();
    return state ? state->getQuroInfo() : nullptr;
}

void QuroInfo::fillInheritedTexts()
{
    // Because ids ascend, a chain only fills through when it points downwards: with 30 naming 20
    // and 20 naming 10, row 20 is filled first and passes the text of 10 on to 30. If 10 names 20
    // and 20 names 30, row 10 reads 20 before it has been filled.
    for (const auto& [quroId, owned] : quroMastMap) {
        QuroMast* record = owned.get();
        if (record->originalQuroId == 0)
            continue;
        const QuroMast* original = quroMastMap.find(record->originalQuroId);
        if (!original)
            continue;
        if (record->productionName.empty())
            record->productionName = original->productionName;
        if (record->originalProfile.empty())
            record->originalProfile = original->originalProfile;
    }
}

int32_t QuroInfo::getSkillType(int32_t skillId) const
{
    const QuroSkillMast* skill = quroSkillMastMap.find(skillId);
    // Type 0 is not among the target types, so isTargetSkill answers false for an unknown skill.
    return skill ? skill->type : 0;
}

bool QuroInfo::isTargetSkillType(int32_t type)
{
    switch (type) {
    case 2:
    case 3:
    case 101:
    case 102:
    case 111:
    case 112:
    case 114:
    case 202:
    case 211:
    case 301:
    case 302:
    case 304:
    case 401:
    case 402:
    case 451:
        return true;
    default:
        return false;
    }
}

const QuroSkillGrowthMast* QuroInfo::getSkillGrowthMast(int32_t skillGrowthId, int32_t level) const
{
    const auto* rows = quroSkillGrowthMastMap.find(skillGrowthId);
    if (rows == nullptr)
        return nullptr;
    // No order of the rows is assumed, so all of them are scanned. With requiredLevel 1, 5 and 10,
    // level 7 gives the row of 5, and level 0 gives null.
    const QuroSkillGrowthMast* best = nullptr;
    for (const auto& row : *rows)
        if (row->requiredLevel <= level && (best == nullptr || row->requiredLevel > best->requiredLevel))
            best = row.get();
    return best;
}

namespace {

// Character id -> the lowest gacha id whose lineup holds it; built once per process.
std::unordered_map<int32_t, int32_t>& firstGachaTable()
{
    // The table outlives any QuroInfo, so it does not follow reloaded lineups until
    // resetFirstGachaTable empties it.
    static std::unordered_map<int32_t, int32_t> table;
    return table;
}

void buildFirstGachaTable()
{
    // Without HttpInfo the table stays empty. The caller then finds no first gacha for anyone and
    // lists every character, and its next call tries the build again.
    HttpInfo* http = HttpInfo::getInstance();
    if (http == nullptr)
        return;
    auto& table = firstGachaTable();
    // The table is keyed in ascending id order, so the first id recorded is the lowest; ids below
    // 1 never count.
    for (const auto& [gachaId, rows] : http->getServer().getMasterData().getTables().gachaLineupMasts) {
        if (gachaId < 1)
            continue;
        // emplace leaves an existing entry alone: a character in gachas 3 and 8 keeps 3.
        for (const auto& row : rows)
            table.emplace(row->quroId, gachaId);
    }
}

} // namespace

std::string QuroInfo::formatSkillValue(float value)
{
    char text[64];
    const float scaled = value * 10.0f;
    // Out of int's range the conversions below would be undefined: such values keep one decimal.
    if (!std::isfinite(scaled) || scaled >= 2147483520.0f || scaled <= -2147483520.0f) {
        std::snprintf(text, sizeof text, "%0.1f", static_cast<double>(value));
        return text;
    }
    // The cast cuts instead of rounding, so only full tenths count: 2.5 gives 25, whose last digit
    // selects the decimal form, while 3.04 gives 30 and prints as "3".
    const auto tenths = static_cast<int>(scaled);
    if (tenths % 10 < 1)
        std::snprintf(text, sizeof text, "%d", static_cast<int>(value));
    else
        std::snprintf(text, sizeof text, "%0.1f", static_cast<double>(value));
    return text;
}

std::string QuroInfo::makeSkillText(
    const QuroSkillMast* skill, const QuroSkillGrowthMast* step, SkillTextPositions* positions)
{
    if (skill == nullptr || step == nullptr)
        return {};
    // One pass over the note, each placeholder taken at its first place: a value put in never
    // joins the text around it into another placeholder ("effect_val" before a probability of
    // "2..." would read as "effect_val2"), so each recorded place names its own value.
    struct Placeholder {
        std::string_view name;
        std::string value;
        bool done = false;
    };
    // The search below takes the first entry that matches, so the longer "effect_val2" must stand
    // before "effect_val". For the note "probability% for effect_val" with 20 and 1.5 the text is
    // "20% for 1.5", with the spans (0, 2) and (8, 3).
    Placeholder placeholders[] = { { "probability", std::to_string(step->probability) },
        { "effect_val2", formatSkillValue(step->effectVal2) }, { "effect_val", formatSkillValue(step->effectVal) } };
    const std::string& note = skill->note;
    std::string text;
    text.reserve(note.size());
    for (std::size_t i = 0; i < note.size();) {
        Placeholder* found = nullptr;
        for (Placeholder& p : placeholders)
            if (!p.done && note.compare(i, p.name.size(), p.name) == 0) {
                found = &p;
                break;
            }
        if (found == nullptr) {
            text += note[i++];
            continue;
        }
        // The start is the length of the text so far, so this must run before the value is
        // appended. emplace keeps an existing key, so a map reused from an earlier call would keep
        // its old spans.
        if (positions != nullptr)
            positions->emplace(std::string(found->name), SkillTextSpan { text.size(), found->value.size() });
        text += found->value;
        i += found->name.size();
        found->done = true;
    }
    return text;
}

std::string QuroInfo::getSkillDescription(int32_t skillId, int32_t skillGrowthId, int32_t level) const
{
    return makeSkillText(quroSkillMastMap.find(skillId), getSkillGrowthMast(skillGrowthId, level));
}

const QuroLevelupCostMast* QuroInfo::getLevelRecord(int32_t quroId, int32_t level) const
{
    const QuroMast* quro = quroMastMap.find(quroId);
    // Cost rows are keyed by grade, so characters of one grade share them.
    const auto* rows = quro != nullptr ? quroLevelupCostMastMap.find(quro->quroGrade) : nullptr;
    if (rows == nullptr)
        return nullptr;
    for (const auto& row : *rows)
        if (row->level == level)
            return row.get();
    return nullptr;
}

namespace {

// The level is 64-bit so that the callers can add or subtract 1 at the limits of int32_t without
// overflow.
const QuroSkillGrowthMast* stepAtLevel(const MastList<QuroSkillGrowthMast>* rows, int64_t level)
{
    if (rows == nullptr)
        return nullptr;
    for (const auto& row : *rows)
        if (row->level == level)
            return row.get();
    return nullptr;
}

} // namespace

// Goes by the row's own level, not by requiredLevel as getSkillGrowthMast does. A gap in the
// levels therefore ends the walk with null.
const QuroSkillGrowthMast* QuroInfo::getNextSkillGrowthMast(const QuroSkillGrowthMast* step) const
{
    if (step == nullptr)
        return nullptr;
    return stepAtLevel(quroSkillGrowthMastMap.find(step->skillGrowthId), int64_t { step->level } + 1);
}

const QuroSkillGrowthMast* QuroInfo::getPrevSkillGrowthMast(const QuroSkillGrowthMast* step) const
{
    if (step == nullptr)
        return nullptr;
    return stepAtLevel(quroSkillGrowthMastMap.find(step->skillGrowthId), int64_t { step->level } - 1);
}

bool QuroInfo::isReleased(int32_t quroId) const
{
    const QuroMast* quro = quroMastMap.find(quroId);
    return quro != nullptr && uirole::serverClock().getServerTime() >= quro->deliverDate;
}

int32_t QuroInfo::getDisplayType(int32_t quroId) const
{
    const QuroMast* quro = quroMastMap.find(quroId);
    return quro != nullptr ? std::max(quro->formationId, 1) : 1;
}

int32_t QuroInfo::getScoreParams(int32_t& outMaxLevel, int32_t quroId) const
{
    const QuroMast* quro = quroMastMap.find(quroId);
    outMaxLevel = quro != nullptr ? quro->maxLv : 0;
    return quro != nullptr ? quro->baseScore : 0;
}

namespace {

int32_t clampToInt32(int64_t value)
{
    return static_cast<int32_t>(std::clamp<int64_t>(
        value, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

} // namespace

int32_t QuroInfo::calcScore(int32_t& outScoreBonus, int32_t& outLevel, int32_t quroId) const
{
    // Both outputs are set before the lookup, so an unknown id leaves zeros and not the caller's
    // old values.
    outScoreBonus = 0;
    outLevel = 0;
    const QuroMast* quro = quroMastMap.find(quroId);
    if (quro == nullptr)
        return 0;
    int64_t bonus = 0;
    // With maxLv 50, baseScore 1000, growthScore 10 and tree steps of 200 for commodity 1201 and 5
    // for 1202, the bonus is 200, the level 55 and the score 1000 + 200 + 10 x 54 = 1740.
    int64_t level = quro->maxLv;
    const GardeningInfo* garden = GardeningInfo::getInstance();
    const auto* steps = garden != nullptr ? garden->gardeningTreeMastMap.find(quro->gardeningTreeId) : nullptr;
    if (steps != nullptr)
        for (const auto& step : *steps) {
            if (step->commodityId == 1201)
                bonus += step->amount;
            else if (step->commodityId == 1202)
                level += step->amount;
        }
    // Each result is clamped on its own. The score is summed from the wide bonus and level, so a
    // clamped output does not distort it.
    outScoreBonus = clampToInt32(bonus);
    outLevel = clampToInt32(level);
    return clampToInt32(int64_t { quro->baseScore } + bonus + int64_t { quro->growthScore } * (level - 1));
}

std::vector<const QuroMast*> QuroInfo::getCollectionQuroList() const
{
    std::vector<int32_t> lineup;
    if (const GachaInfo* gacha = GachaInfo::getInstance())
        lineup = gacha->getLineupGachaIds();
    // With no current lineup, gacha 1 stands in, so characters first offered there are still
    // listed.
    if (lineup.empty())
        lineup.push_back(1);
    auto& firsts = firstGachaTable();
    if (firsts.empty())
        buildFirstGachaTable();
    ClientState* state = ClientState::getInstance();
    const PlayerData* player = state != nullptr && state->hasPlayerData() ? state->getPlayerData() : nullptr;
    std::vector<const QuroMast*> list;
    for (const auto& [quroId, quro] : quroMastMap) {
        const auto first = firsts.find(quroId);
        // Without player data nobody counts as owned, and the gacha rules alone decide.
        const bool owned = player != nullptr && player->getPlayerQuro(quroId) != nullptr;
        if (owned || first == firsts.end()
            || std::find(lineup.begin(), lineup.end(), first->second) != lineup.end())
            list.push_back(quro.get());
    }
    // std::sort is not stable, so characters with equal dispOrder may come out in any order. The
    // list points at rows owned by quroMastMap and must not outlive them.
    std::sort(list.begin(), list.end(),
        [](const QuroMast* a, const QuroMast* b) { return a->dispOrder < b->dispOrder; });
    return list;
}

void QuroInfo::resetFirstGachaTable()
{
    firstGachaTable().clear();
}
