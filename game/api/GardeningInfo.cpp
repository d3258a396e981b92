/*
 * Holds the state of backgrounds, materials and gardened beds, and works out with the master
 * tables which beds can be gardened. The answer readers parse a whole list into a temporary before
 * touching stored state, so a malformed element returns false and changes nothing. Bed checks go
 * from a character to its tree row, from there to a material group, and compare the group's slots
 * with the held counts. These checks spend nothing; counts change only through the setter and the
 * answer reader.
 */
#include "game/api/GardeningInfo.h"

#include "engine/director/CCDirector.h"
#include "engine/director/CCEventDispatcher.h"
#include "game/api/ClientState.h"
#include "game/api/HttpJsonRead.h"
#include "game/api/QuroInfo.h"

#include <rapidjson/document.h>

#include <array>
#include <utility>
#include <vector>

namespace {

// The group's (material id, amount) slots in slot order.
std::array<std::pair<int32_t, int32_t>, 4> slotsOf(const GardeningMaterialGroupMast& group)
{
    // All four slots are returned, used or not, so callers have to pass over the unused ones
    // themselves.
    return { { { group.useMaterialId1, group.useAmount1 }, { group.useMaterialId2, group.useAmount2 },
        { group.useMaterialId3, group.useAmount3 }, { group.useMaterialId4, group.useAmount4 } } };
}

// Reads every element of an answer's list before anything changes; false when one is malformed.
template <class Read>
bool readElements(const rapidjson::Value& answer, const char* member, bool& present, Read read)
{
    const rapidjson::Value* list = checkedjson::findMember(answer, member);
    // Tells a missing list from an empty one, since both return true.
    present = list != nullptr;
    if (list == nullptr)
        return true;
    if (!list->IsArray())
        return false;
    // Reading stops at the first bad element. Those before it have already reached the callback,
    // which should therefore write only to a temporary.
    for (const auto& element : list->GetArray())
        if (!read(element))
            return false;
    return true;
}

} // namespace

GardeningInfo* GardeningInfo::getInstance()
{
    ClientState* state = ClientState::getInstance();
    return state ? state->getGardeningInfo() : nullptr;
}

bool GardeningInfo::addQuroBackgroundData(const rapidjson::Value& answer)
{
    const rapidjson::Value* list = checkedjson::findMember(answer, "quroBackgroundList");
    // Without the list the stored backgrounds stay as they are and no event is sent.
    if (list == nullptr)
        return true;
    if (!list->IsArray())
        return false;
    std::vector<QuroBackgroundData> read;
    for (const auto& element : list->GetArray()) {
        int32_t quroId = 0;
        int32_t deckSetFlag = 0;
        int64_t getDate = 0;
        if (!httpjson::required(element, "quroId", quroId) || !httpjson::required(element, "deckSetFlag", deckSetFlag)
            || !httpjson::required(element, "getDate", getDate))
            return false;
        read.emplace_back(quroId, deckSetFlag != 0, getDate);
    }
    _backgrounds.clear();
    bool anySet = false;
    for (const QuroBackgroundData& record : read) {
        anySet = anySet || record.getDeckSetFlag();
        // try_emplace keeps the first record when an id is listed twice.
        _backgrounds.try_emplace(record.getQuroId(), std::make_unique<QuroBackgroundData>(record));
    }
    // Makes sure there is an entry for id 0, flagged only when no listed background is. If 5 and 8
    // come unflagged, 0 becomes the set one; if 8 is flagged, 0 is added unflagged. A record for 0
    // from the answer itself is left alone.
    _backgrounds.try_emplace(0, std::make_unique<QuroBackgroundData>(0, !anySet, 0));
    // Sent last, so that listeners find the new map complete.
    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent("event_UpdateBackgroundData");
    return true;
}

void GardeningInfo::setQuroBackgroundData(int32_t quroId, bool deckSetFlag, int64_t getDate)
{
    // The lookup creates an empty slot for a new id, which is filled right below, so no null
    // record stays in the map. A known record takes only the flag and keeps its own date. Flags of
    // other backgrounds are not touched, unlike in setDeckSetBackgroundId.
    auto& record = _backgrounds[quroId];
    if (record)
        record->setDeckSetFlag(deckSetFlag);
    else
        record = std::make_unique<QuroBackgroundData>(quroId, deckSetFlag, getDate);
}

// One pass sets the chosen flag and clears the rest, leaving at most one set. An id that is not in
// the map leaves none set, and getDeckSetBackgroundId then returns 0.
void GardeningInfo::setDeckSetBackgroundId(int32_t quroId)
{
    for (auto& [id, record] : _backgrounds)
        record->setDeckSetFlag(id == quroId);
}

int32_t GardeningInfo::getDeckSetBackgroundId() const
{
    for (const auto& [id, record] : _backgrounds)
        if (record->getDeckSetFlag())
            return id;
    return 0;
}

const QuroBackgroundData* GardeningInfo::findQuroBackgroundData(int32_t quroId) const
{
    const auto found = _backgrounds.find(quroId);
    return found == _backgrounds.end() ? nullptr : found->second.get();
}

int32_t GardeningInfo::getMaterialCount(int32_t materialId) const
{
    // Uses find rather than the index operator, so asking for an unknown material gives 0 without
    // adding a record.
    const auto found = _materials.find(materialId);
    return found == _materials.end() ? 0 : found->second->getMaterialCount();
}

// The count replaces the old one and is not added to it: 5 held and 3 passed leaves 3.
void GardeningInfo::setMaterialCount(int32_t materialId, int32_t count)
{
    auto& record = _materials[materialId];
    if (record)
        record->setMaterialCount(count);
    else
        record = std::make_unique<GardeningMaterialData>(materialId, count);
}

bool GardeningInfo::addQuroGardeningData(const rapidjson::Value& answer)
{
    std::vector<QuroGardeningData> read;
    bool present = false;
    if (!readElements(answer, "quroGardeningList", present, [&read](const rapidjson::Value& e) {
            int32_t quroId = 0, lineNo = 0, stepNo = 0;
            if (!httpjson::required(e, "quroId", quroId) || !httpjson::required(e, "lineNo", lineNo)
                || !httpjson::required(e, "stepNo", stepNo))
                return false;
            read.emplace_back(quroId, lineNo, stepNo);
            return true;
        }))
        return false;
    _gardened.clear();
    // Beds are grouped by character, and the isGardened test keeps a bed listed twice from being
    // stored twice.
    for (const QuroGardeningData& bed : read)
        if (!isGardened(bed.getQuroId(), bed.getLineNo(), bed.getStepNo()))
            _gardened[bed.getQuroId()].push_back(std::make_unique<QuroGardeningData>(bed));
    return true;
}

bool GardeningInfo::addGardeningMaterialData(const rapidjson::Value& answer)
{
    std::vector<GardeningMaterialData> read;
    bool present = false;
    if (!readElements(answer, "gardeningMaterialList", present, [&read](const rapidjson::Value& e) {
            int32_t materialId = 0, count = 0;
            if (!httpjson::required(e, "materialId", materialId) || !httpjson::required(e, "materialCount", count))
                return false;
            read.emplace_back(materialId, count);
            return true;
        }))
        return false;
    _materials.clear();
    // The first of two entries for one material wins: (3, 10) followed by (3, 4) leaves 10.
    for (const GardeningMaterialData& material : read)
        _materials.try_emplace(material.getMaterialId(), std::make_unique<GardeningMaterialData>(material));
    return true;
}

const GardeningMaterialGroupMast* GardeningInfo::getMaterialGroupMast(int32_t groupId) const
{
    return gardeningMaterialGroupMastMap.find(groupId);
}

const GardeningMaterialMast* GardeningInfo::getMaterialMast(int32_t materialId) const
{
    return gardeningMaterialMastMap.find(materialId);
}

const MastList<GardeningTreeMast>* GardeningInfo::getTreeRows(int32_t treeId) const
{
    return gardeningTreeMastMap.find(treeId);
}

// The first row of the line and step wins; hasGardenableBed relies on the same order when it skips
// repeated rows.
const GardeningTreeMast* GardeningInfo::getTreeRow(int32_t treeId, int32_t lineNo, int32_t stepNo) const
{
    const MastList<GardeningTreeMast>* rows = getTreeRows(treeId);
    if (rows == nullptr)
        return nullptr;
    for (const auto& row : *rows)
        if (row->lineNo == lineNo && row->stepNo == stepNo)
            return row.get();
    return nullptr;
}

// Null when any link is missing: the character table, the character, its tree or the row.
// canAfford takes that null as not affordable.
const GardeningTreeMast* GardeningInfo::getQuroTreeRow(int32_t quroId, int32_t lineNo, int32_t stepNo) const
{
    const QuroInfo* quros = QuroInfo::getInstance();
    const QuroMast* quro = quros != nullptr ? quros->getQuroMast(quroId) : nullptr;
    return quro != nullptr ? getTreeRow(quro->gardeningTreeId, lineNo, stepNo) : nullptr;
}

const QuroGardeningData* GardeningInfo::findQuroGardeningData(int32_t quroId, int32_t lineNo, int32_t stepNo) const
{
    const auto found = _gardened.find(quroId);
    if (found == _gardened.end())
        return nullptr;
    for (const auto& bed : found->second)
        if (bed->getLineNo() == lineNo && bed->getStepNo() == stepNo)
            return bed.get();
    return nullptr;
}

// A character without beds gives null, not an empty list. The pointer reaches into the stored map,
// so it must not be kept across addQuroGardeningData, which clears that map.
const std::vector<std::unique_ptr<QuroGardeningData>>* GardeningInfo::getQuroGardeningList(int32_t quroId) const
{
    const auto found = _gardened.find(quroId);
    return found == _gardened.end() ? nullptr : &found->second;
}

// Bed (2, 3) needs (2, 2), bed (2, 1) needs (1, 1), and (1, 1) needs nothing. In that last case
// the result is false and the output arguments are left unwritten.
bool GardeningInfo::getPrerequisite(int32_t lineNo, int32_t stepNo, int32_t& preLine, int32_t& preStep)
{
    if (stepNo > 1) {
        preLine = lineNo;
        preStep = stepNo - 1;
        return true;
    }
    if (lineNo > 1) {
        preLine = lineNo - 1;
        // A line opens from the first step of the line before it, so that line need not be
        // finished.
        preStep = 1;
        return true;
    }
    return false;
}

bool GardeningInfo::isBedOpen(int32_t quroId, int32_t lineNo, int32_t stepNo, bool owned) const
{
    // A bed that is already gardened is not open, whatever its prerequisite.
    if (isGardened(quroId, lineNo, stepNo))
        return false;
    int32_t preLine = 0, preStep = 0;
    // Ownership decides only for the first bed; for later beds the gardened prerequisite is enough
    // and the flag is ignored.
    if (!getPrerequisite(lineNo, stepNo, preLine, preStep))
        return owned;
    return isGardened(quroId, preLine, preStep);
}

bool GardeningInfo::canAfford(const GardeningTreeMast* treeRow) const
{
    return canAffordWith(treeRow, {});
}

// The extra map holds amounts by material id that count on top of what is held, for this check
// only. A null row or an unknown group is not affordable.
bool GardeningInfo::canAffordWith(const GardeningTreeMast* treeRow, const std::map<int32_t, int32_t>& extra) const
{
    const GardeningMaterialGroupMast* group = treeRow != nullptr ? getMaterialGroupMast(treeRow->materialGroupId) : nullptr;
    if (group == nullptr)
        return false;
    // NOTE: every used slot counts, wherever it stands: a group with a gap between its slots
    // gets the same verdict on every screen.
    for (const auto& [materialId, amount] : slotsOf(*group)) {
        if (materialId <= 0)
            continue;
        const auto bonus = extra.find(materialId);
        // With 2 held and 3 extra, an amount of 5 is met and one of 6 is not.
        const int32_t held = getMaterialCount(materialId) + (bonus != extra.end() ? bonus->second : 0);
        if (held < amount)
            return false;
    }
    // A group whose slots are all unused gets here as well and counts as affordable.
    return true;
}

bool GardeningInfo::canAffordBed(int32_t quroId, int32_t lineNo, int32_t stepNo) const
{
    return canAfford(getQuroTreeRow(quroId, lineNo, stepNo));
}

bool GardeningInfo::hasGardenableBed(int32_t quroId) const
{
    const QuroInfo* quros = QuroInfo::getInstance();
    const QuroMast* quro = quros != nullptr ? quros->getQuroMast(quroId) : nullptr;
    const MastList<GardeningTreeMast>* rows = quro != nullptr ? getTreeRows(quro->gardeningTreeId) : nullptr;
    if (rows == nullptr)
        return false;
    // One pass over the tree: the first row of each bed counts, as a lookup bed by bed would find.
    std::array<bool, GARDEN_LINE_COUNT * GARDEN_STEP_COUNT> seen {};
    for (const auto& row : *rows) {
        // This range check must come before the index below, which would otherwise fall outside
        // the array.
        if (row->lineNo < 1 || row->lineNo > GARDEN_LINE_COUNT || row->stepNo < 1 || row->stepNo > GARDEN_STEP_COUNT)
            continue;
        // Beds are numbered line by line: (1, 1) is index 0 and (2, 1) is GARDEN_STEP_COUNT.
        bool& taken = seen[static_cast<std::size_t>((row->lineNo - 1) * GARDEN_STEP_COUNT + row->stepNo - 1)];
        if (taken)
            continue;
        // Marked before the checks, so a later row for the same bed cannot succeed where the first
        // one failed.
        taken = true;
        // Ownership is passed as true, so the first bed counts as open for any character; a caller
        // that cares has to test ownership itself.
        if (isBedOpen(quroId, row->lineNo, row->stepNo, true) && canAfford(row.get()))
            return true;
    }
    return false;
}

int GardeningInfo::getColorIndex(const GardeningMaterialGroupMast* group) const
{
    if (group == nullptr)
        return 0;
    for (const auto& [materialId, amount] : slotsOf(*group)) {
        const GardeningMaterialMast* material = getMaterialMast(materialId);
        // A material that is unknown or has a colour outside 1 to 3 is passed over, so the first
        // slot with a usable colour decides. Without one the result is 0, which getColorSuffix
        // turns into an empty suffix.
        if (material != nullptr && material->materialColor >= 1 && material->materialColor <= 3)
            return material->materialColor;
    }
    return 0;
}

// The letters do not follow the numbers: 2 gives "c" and 3 gives "b", so the suffix cannot be
// computed from the index.
std::string GardeningInfo::getColorSuffix(int colorIndex)
{
    switch (colorIndex) {
    case 1:
        return "a";
    case 2:
        return "c";
    case 3:
        return "b";
    default:
        return "";
    }
}
