/*
 * Answers how a gimmick id behaves from a property table compiled into the code, and keeps the
 * per-stage number counters. The id queries are static: the property ones look the id up in one
 * map built before main, while levels, hits and families come from fixed id ranges in the
 * functions themselves. Preloading runs in a chain, where a stage's ids are first reduced to
 * preload groups and the base id of each group is then added. Only the counters and the boss
 * factor lookup need an instance, which the client state hands out. The counters must be reset
 * before their values mean anything, and the jelly counter also waits for its flag to be cleared
 * between steps.
 */
#include "game/api/GimmickInfo.h"

#include "engine/core/CCLog.h"
#include "game/api/ClientState.h"

#include <initializer_list>
#include <utility>

namespace {

// Both ends belong to the range, so a single id is written with first equal to last.
struct IdRange {
    GimmickId first;
    GimmickId last;
};

// One property record shared by every id in its ranges. The initializer_list does not own its
// elements; they live as long as the static array that holds this record, so do not build one from
// a temporary list and keep it.
struct PropertyClass {
    GimmickProperty property;
    std::initializer_list<IdRange> ids;
};

// The fifteen property classes; every listed id belongs to exactly one. Irregular on purpose:
// 2110 and 30004 are absent, piece 1 lies in the floor layer, 11 and 21 are fixed.
const std::map<GimmickId, GimmickProperty>& buildTable()
{
    // The values follow the field order of GimmickProperty: category, lock, skillTarget, fixed,
    // floorLayer, movable. Piece 1, for example, reads { 1, true, false, false, true, true }:
    // category 1, locked, no skill target, not fixed, in the floor layer and movable. Reordering
    // the struct's fields would silently change the meaning of every row.
    static const PropertyClass classes[] = {
        { { 0, true, true, false, false, false },
            { { 1491, 1492 }, { 1991, 1991 }, { 2201, 2204 }, { 2501, 2504 }, { 2511, 2514 }, { 4101, 4103 },
                { 4201, 4203 }, { 4301, 4303 }, { 4701, 4704 }, { 5131, 5134 }, { 5152, 5152 }, { 5190, 5193 },
                { 5230, 5233 }, { 5280, 5283 } } },
        { { 0, false, false, true, true, false },
            { { 111, 112 }, { 121, 122 }, { 131, 132 }, { 141, 142 }, { 161, 161 }, { 4901, 4901 } } },
        { { 0, true, false, true, false, false }, { { 151, 153 }, { 891, 891 }, { 99999, 99999 } } },
        { { 0, true, false, true, true, false }, { { 1511, 1511 }, { 4602, 4602 } } },
        { { 0, true, true, true, false, false }, { { 0, 0 } } },
        { { 0, false, false, true, false, false }, { { 101, 101 } } },
        { { 1, true, false, false, false, true }, { { 10001, 10003 }, { 20000, 20000 } } },
        { { 1, true, false, false, true, true }, { { 1, 1 } } },
        { { 2, true, true, false, false, true },
            { { 201, 203 }, { 220, 229 }, { 231, 231 }, { 311, 311 }, { 900, 915 }, { 1001, 1001 }, { 1301, 1302 },
                { 1322, 1322 }, { 1401, 1402 }, { 1513, 1513 }, { 1801, 1801 }, { 1901, 1901 }, { 2001, 2001 },
                { 2401, 2401 }, { 2601, 2602 }, { 2801, 2809 }, { 3101, 3101 }, { 3311, 3313 }, { 3401, 3402 },
                { 3501, 3504 }, { 3701, 3701 }, { 3791, 3791 }, { 3801, 3801 }, { 4002, 4002 }, { 4402, 4402 },
                { 4501, 4502 }, { 4601, 4601 }, { 5101, 5105 }, { 5111, 5111 }, { 5113, 5115 }, { 5120, 5120 },
                { 5141, 5141 }, { 5151, 5151 }, { 5210, 5210 }, { 5250, 5250 }, { 5254, 5256 }, { 5271, 5271 },
                { 10004, 10004 }, { 30001, 30003 }, { 30005, 30008 }, { 40001, 40003 } } },
        { { 2, true, true, false, false, false },
            { { 401, 407 }, { 601, 601 }, { 611, 611 }, { 701, 703 }, { 801, 801 }, { 1011, 1011 }, { 1101, 1101 },
                { 1321, 1321 }, { 1611, 1611 }, { 1621, 1621 }, { 1631, 1631 }, { 1641, 1641 }, { 1651, 1651 },
                { 1661, 1661 }, { 1691, 1691 }, { 1711, 1711 }, { 1721, 1721 }, { 1731, 1731 }, { 1741, 1741 },
                { 1751, 1751 }, { 1761, 1761 }, { 1791, 1791 }, { 2100, 2109 }, { 2111, 2119 }, { 2301, 2301 },
                { 2701, 2706 }, { 3001, 3002 }, { 3201, 3204 }, { 4001, 4001 }, { 4801, 4808 }, { 5142, 5142 },
                { 5180, 5182 }, { 5201, 5202 }, { 5211, 5218 }, { 5221, 5228 }, { 5240, 5243 } } },
        { { 2, false, true, false, true, false },
            { { 301, 305 }, { 361, 365 }, { 371, 375 }, { 1201, 1201 }, { 2901, 2905 }, { 5261, 5269 } } },
        { { 2, true, false, false, false, true }, { { 3403, 3403 }, { 3901, 3902 }, { 5160, 5170 } } },
        { { 2, true, false, true, false, true },
            { { 11, 11 }, { 21, 21 }, { 1512, 1512 }, { 3802, 3802 }, { 4603, 4605 }, { 5112, 5112 },
                { 5251, 5253 } } },
        { { 2, true, true, false, true, false },
            { { 501, 504 }, { 3601, 3603 }, { 4401, 4401 }, { 5001, 5001 }, { 5270, 5270 } } },
        { { 2, true, false, true, true, false }, { { 3301, 3301 }, { 3803, 3803 }, { 4503, 4503 } } },
    };
    // Built by the first call only; later calls return the same map, so references and pointers
    // into it stay valid while the program runs.
    static const std::map<GimmickId, GimmickProperty> table = [] {
        std::map<GimmickId, GimmickProperty> out;
        // Expands the ranges into one entry per id, so { 1491, 1492 } gives two entries with equal
        // properties. emplace keeps an existing entry, so an id listed twice by mistake would
        // quietly keep the class that comes first.
        for (const PropertyClass& c : classes)
            for (const IdRange& r : c.ids)
                for (GimmickId id = r.first; id <= r.last; ++id)
                    out.emplace(id, c.property);
        return out;
    }();
    return table;
}

// Filled before main so the queries never race the first lookup.
const std::map<GimmickId, GimmickProperty>& kTable = buildTable();

// Gives null for an unlisted id and leaves the fallback to the caller. It does not log, so the
// queries built on it stay silent on unknown ids, unlike findProperty.
const GimmickProperty* lookup(GimmickId id)
{
    const auto it = kTable.find(id);
    return it == kTable.end() ? nullptr : &it->second;
}

// Inclusive at both ends, as the step tables below rely on: a row { 1302, 1302, 1301 } matches
// exactly one id.
bool in(GimmickId id, GimmickId first, GimmickId last)
{
    return id >= first && id <= last;
}

// Adds to what the set already holds; ids already present are ignored, and nothing is added when
// first is above last.
void insertRange(std::set<GimmickId>& out, GimmickId first, GimmickId last)
{
    for (GimmickId id = first; id <= last; ++id)
        out.insert(id);
}

} // namespace

// The static queries work without a registered client state; callers that want the counters or the
// boss factors must check for null here.
GimmickInfo* GimmickInfo::getInstance()
{
    ClientState* state = ClientState::getInstance();
    return state ? state->getGimmickInfo() : nullptr;
}

// Hands out the same map the queries read, not a copy.
const std::map<GimmickId, GimmickProperty>& GimmickInfo::propertyTable()
{
    return buildTable();
}

// Returns the record by value, so changing the result does not touch the table.
GimmickProperty GimmickInfo::findProperty(GimmickId id)
{
    if (const GimmickProperty* p = lookup(id))
        return *p;
    // An unknown id is a content fault, not a reason to stop the board: defaults, said once.
    static std::set<GimmickId> logged;
    // insert reports true only the first time an id is added, so a board asking about the same
    // unknown id again and again writes a single line.
    if (logged.insert(id).second)
        engine::log("GimmickInfo: gimmick id %d is not in the property table; using defaults", id);
    return GimmickProperty {};
}

// The property tests handle an unlisted id to match the defaults in GimmickProperty: a test whose
// default is false uses p &&, one whose default is true uses !p ||. Changing a default in the
// struct means changing the matching test here, or it will disagree with findProperty.
bool GimmickInfo::isCategory0(GimmickId id)
{
    const GimmickProperty* p = lookup(id);
    return p && p->category == 0;
}

bool GimmickInfo::isCategory1(GimmickId id)
{
    const GimmickProperty* p = lookup(id);
    return p && p->category == 1;
}

// The default category is 2, so the unlisted 2110 answers true here and false for categories 0 and
// 1. Each id therefore falls in exactly one category.
bool GimmickInfo::isCategory2(GimmickId id)
{
    const GimmickProperty* p = lookup(id);
    return !p || p->category == 2;
}

// True for an unlisted id, as in the defaults; the classes holding 111 and 301 are among those
// that turn it off.
bool GimmickInfo::isLock(GimmickId id)
{
    const GimmickProperty* p = lookup(id);
    return !p || p->lock;
}

// Independent of lock: 301 is a skill target without lock, while 10001 has lock and is no skill
// target.
bool GimmickInfo::isSkillTarget(GimmickId id)
{
    const GimmickProperty* p = lookup(id);
    return !p || p->skillTarget;
}

bool GimmickInfo::isFixed(GimmickId id)
{
    const GimmickProperty* p = lookup(id);
    return p && p->fixed;
}

bool GimmickInfo::isFloorLayer(GimmickId id)
{
    const GimmickProperty* p = lookup(id);
    return p && p->floorLayer;
}

// Not the opposite of isFixed: 11, 21 and 1512 are both fixed and movable, so test the flag that
// is meant.
bool GimmickInfo::isMovable(GimmickId id)
{
    const GimmickProperty* p = lookup(id);
    return p && p->movable;
}

// Ask with the id itself, not its base: 3002 and 5202 are large, but getBaseGimmickId turns them
// into 3001 and 5201, which are not.
bool GimmickInfo::isLargeGimmick(GimmickId id)
{
    return id == 1011 || id == 1101 || id == 2301 || id == 3002 || in(id, 3201, 3204) || id == 5202 || id == 99999;
}

// Succeeds for the same ids as isCreamEclair. One of the two levels is set and the other stays 0:
// 2105 gives upper 5, and 2114 gives lower 4. The neighbours 2100, 2101 and 2111 carry no level
// and return false.
bool GimmickInfo::getCreamEclairLevels(GimmickId id, int& upper, int& lower)
{
    // Cleared before the tests, so the outputs are defined even when the answer is false.
    upper = 0;
    lower = 0;
    if (in(id, 2102, 2109)) {
        upper = id - 2100;
        return true;
    }
    if (in(id, 2112, 2119)) {
        lower = id - 2110;
        return true;
    }
    return false;
}

// Works like the eclair levels, but the ids start one lower in their block, so the offsets are
// 5209 and 5219: 5211 gives a = 2, 5218 gives a = 9, and 5221 gives b = 2.
bool GimmickInfo::getKaminariOkoshiLevels(GimmickId id, int& a, int& b)
{
    a = 0;
    b = 0;
    if (in(id, 5211, 5218)) {
        a = id - 5209;
        return true;
    }
    if (in(id, 5221, 5228)) {
        b = id - 5219;
        return true;
    }
    return false;
}

// Not the same as category 1: piece 1 is in that category but is no item, and items such as 10004
// and 30001 are in category 2.
bool GimmickInfo::isItemId(GimmickId id)
{
    return in(id, 10001, 10004) || id == 20000 || in(id, 30001, 30003) || in(id, 30005, 30008) || in(id, 40001, 40003);
}

// The mapping runs one way: 1511 leads to 1513, but 1513 itself gives -1.
int GimmickInfo::getJuicerPartnerId(GimmickId id)
{
    if (id == 1511)
        return 1513;
    if (id == 4602)
        return 4601;
    return -1;
}

// Ids without an entry of their own take one hit, 3201 among them. For the eclair ranges the count
// equals the level, so 2105 takes 5 and 2119 takes 9.
int GimmickInfo::getHitMax(GimmickId id)
{
    switch (id) {
    case 1011:
        return 6;
    case 1101:
        return 15;
    case 2301:
        return 10;
    case 3202:
        return 2;
    case 3203:
        return 3;
    case 3204:
        return 4;
    default:
        break;
    }
    if (in(id, 2102, 2109))
        return id - 2100;
    if (in(id, 2112, 2119))
        return id - 2110;
    return 1;
}

// Leads a later member of a family to its first id, such as 304 to 301. An id outside the steps is
// its own base, and no base lies inside a step, so applying this twice changes nothing.
GimmickId GimmickInfo::getBaseGimmickId(GimmickId id)
{
    struct Step {
        GimmickId first, last, base;
    };
    static constexpr Step steps[] = { { 202, 203, 201 }, { 302, 305, 301 }, { 362, 365, 361 }, { 372, 375, 371 },
        { 402, 407, 401 }, { 502, 504, 501 }, { 702, 703, 701 }, { 1302, 1302, 1301 }, { 1322, 1322, 1321 },
        { 2602, 2602, 2601 }, { 2902, 2905, 2901 }, { 3002, 3002, 3001 }, { 3312, 3313, 3311 }, { 3502, 3504, 3501 },
        { 3602, 3603, 3601 }, { 4002, 4002, 4001 }, { 5142, 5142, 5141 }, { 5202, 5202, 5201 }, { 5241, 5243, 5240 } };
    for (const Step& s : steps)
        if (in(id, s.first, s.last))
            return s.base;
    return id;
}

// A different grouping from the base ids: 302 has base 301 but is its own group, while 1621 is its
// own base but belongs to group 1611. The group id need not be the lowest of its members, as 5101
// maps to 5102 and 5254 to 5256.
GimmickId GimmickInfo::getGroupGimmickId(GimmickId id)
{
    struct Step {
        GimmickId first, last, group;
    };
    static constexpr Step steps[] = { { 202, 203, 201 }, { 221, 229, 220 }, { 901, 909, 900 }, { 911, 915, 910 },
        { 1302, 1302, 1301 }, { 1322, 1322, 1321 }, { 1621, 1621, 1611 }, { 1631, 1631, 1611 }, { 1641, 1641, 1611 },
        { 1651, 1651, 1611 }, { 1661, 1661, 1611 }, { 1691, 1691, 1611 }, { 1721, 1721, 1711 }, { 1731, 1731, 1711 },
        { 1741, 1741, 1711 }, { 1751, 1751, 1711 }, { 1761, 1761, 1711 }, { 1791, 1791, 1711 }, { 2602, 2602, 2601 },
        { 3312, 3313, 3311 }, { 3402, 3403, 3401 }, { 3502, 3504, 3501 }, { 4002, 4002, 4001 }, { 5101, 5101, 5102 },
        { 5103, 5105, 5102 }, { 5114, 5115, 5113 }, { 5142, 5142, 5141 }, { 5241, 5243, 5240 }, { 5254, 5255, 5256 } };
    for (const Step& s : steps)
        if (in(id, s.first, s.last))
            return s.group;
    return id;
}

// Matches getHitMax for the eclairs, 2301 and 3202 to 3204, but not for 1011 and 1101, which take
// 6 and 15 hits and still score as level 1. Keep the two apart.
int GimmickInfo::getScoreLevel(GimmickId id)
{
    if (in(id, 2102, 2109))
        return id - 2100;
    if (in(id, 2112, 2119))
        return id - 2110;
    if (in(id, 3202, 3204))
        return id - 3200;
    if (id == 2301)
        return 10;
    return 1;
}

// The first matching branch decides the result. The set need not contain id itself: 225 gives 221
// and 231. An id that no branch names gives just itself.
std::set<GimmickId> GimmickInfo::getRelatedGimmickIds(GimmickId id)
{
    std::set<GimmickId> s;
    // These give an empty set. The list differs from the one in getPreloadGroupId: 1 and 101 give
    // themselves here but -1 there, and 21 is empty here but its own group there.
    if (id == 0 || id == 11 || id == 21 || in(id, 10001, 10004) || id == 20000)
        return s;
    // Both helpers add to the same set, so a branch may combine them in either order. Some
    // families are listed whole, others only as the first id and the asked one, as 2704 gives 2701
    // and 2704.
    auto range = [&](GimmickId a, GimmickId b) { insertRange(s, a, b); };
    auto ids = [&](std::initializer_list<GimmickId> list) { s.insert(list.begin(), list.end()); };
    if (in(id, 202, 203))
        range(201, 203);
    else if (in(id, 220, 229))
        ids({ 221, 231 });
    else if (in(id, 302, 305))
        range(301, 305);
    else if (id == 311)
        ids({ 301, 311, 361, 371 });
    else if (in(id, 362, 365))
        range(361, 365);
    else if (in(id, 372, 375))
        range(371, 375);
    else if (in(id, 402, 407))
        range(401, 407);
    else if (in(id, 502, 504))
        range(501, 504);
    else if (in(id, 702, 703))
        range(701, 703);
    else if (id == 891)
        ids({ 801, 891 });
    else if (in(id, 900, 909))
        range(901, 909);
    else if (in(id, 910, 915))
        range(911, 915);
    else if (in(id, 1301, 1302))
        range(1301, 1302);
    else if (in(id, 1321, 1322))
        range(1321, 1322);
    else if (id == 1491)
        ids({ 1401, 1491 });
    else if (id == 1492)
        ids({ 1402, 1492 });
    else if (in(id, 1511, 1513))
        range(1511, 1513);
    else if (id == 1611 || id == 1621 || id == 1631 || id == 1641 || id == 1651 || id == 1661 || id == 1691)
        ids({ 1611, 1621, 1631, 1641, 1651, 1661 });
    else if (id == 1711 || id == 1721 || id == 1731 || id == 1741 || id == 1751 || id == 1761 || id == 1791)
        ids({ 1711, 1721, 1731, 1741, 1751, 1761 });
    else if (id == 1901 || id == 1991)
        ids({ 1901, 1991 });
    else if (in(id, 2102, 2109) || in(id, 2112, 2119))
        ids({ 2100, 2101, 2111 });
    else if (in(id, 2201, 2204)) {
        // Some families also need an id from another one: 2203 gives 201 as well as 2201 to 2204.
        ids({ 201 });
        range(2201, 2204);
    } else if (in(id, 2501, 2504)) {
        ids({ 301 });
        range(2501, 2504);
    } else if (in(id, 2511, 2514)) {
        range(2511, 2514);
        ids({ 2901 });
    } else if (in(id, 2601, 2602))
        range(2601, 2602);
    else if (in(id, 2702, 2706))
        ids({ 2701, id });
    else if (in(id, 2802, 2809))
        ids({ 2801, id });
    else if (in(id, 2901, 2905))
        range(2901, 2905);
    else if (id == 3002)
        ids({ 3001, 3002 });
    else if (in(id, 3202, 3204))
        ids({ 3201, id });
    else if (id == 3301 || in(id, 3311, 3313))
        ids({ 3301, 3311, 3312, 3313 });
    else if (in(id, 3401, 3403))
        range(3401, 3403);
    else if (in(id, 3501, 3504))
        range(3501, 3504);
    else if (in(id, 3601, 3603))
        range(3601, 3603);
    else if (id == 3701 || id == 3791)
        ids({ 3701, 3791 });
    else if (in(id, 3801, 3803))
        range(3801, 3803);
    else if (in(id, 3901, 3902))
        range(3901, 3902);
    else if (in(id, 4001, 4002))
        range(4001, 4002);
    else if (in(id, 4101, 4103))
        range(4101, 4103);
    else if (in(id, 4201, 4203))
        range(4201, 4203);
    else if (in(id, 4301, 4303))
        range(4301, 4303);
    else if (in(id, 4401, 4402))
        range(4401, 4402);
    else if (in(id, 4501, 4503))
        range(4501, 4503);
    else if (in(id, 4601, 4605))
        range(4601, 4605);
    else if (in(id, 4701, 4704)) {
        ids({ 1301, 1302 });
        range(4701, 4704);
    } else if (in(id, 4801, 4808))
        range(4801, 4808);
    else if (in(id, 5101, 5105)) {
        ids({ 201, 301, 401 });
        range(5101, 5104);
    } else if (in(id, 5111, 5115))
        range(5111, 5115);
    else if (id == 5120) {
        // The relation is not symmetric: 5120 brings in 5131 to 5134, but asking for 5131 does not
        // bring in 5120.
        ids({ 401, 5120 });
        range(5131, 5134);
    } else if (in(id, 5131, 5134))
        range(5131, 5134);
    else if (in(id, 5141, 5142))
        range(5141, 5142);
    else if (in(id, 5151, 5152))
        range(5151, 5152);
    else if (in(id, 5160, 5170))
        range(5160, 5170);
    else if (in(id, 5180, 5182))
        range(5180, 5182);
    else if (in(id, 5190, 5193)) {
        ids({ 2001 });
        range(5190, 5193);
    } else if (in(id, 5201, 5202))
        ids({ 401, 801, 1321, 1322, 3401, 3402, 3403, 5120, 5201, 5202 });
    else if (in(id, 5210, 5218) || in(id, 5221, 5228))
        ids({ 5210, 5211, 5221 });
    else if (in(id, 5230, 5233)) {
        ids({ 601 });
        range(5230, 5233);
    } else if (in(id, 5240, 5243))
        range(5240, 5243);
    else if (in(id, 5250, 5256))
        range(5250, 5256);
    else if (in(id, 5262, 5269))
        ids({ 5261, id });
    else if (in(id, 5270, 5271))
        range(5270, 5271);
    else if (in(id, 5280, 5283)) {
        ids({ 1321, 1322 });
        range(5280, 5283);
    } else
        s.insert(id);
    return s;
}

// Reduces an id to the one that stands for its preload group, and gives the id itself when no step
// lists it. No group id lies inside a step, so a group maps to itself.
GimmickId GimmickInfo::getPreloadGroupId(GimmickId id)
{
    if (id == 0 || id == 1 || id == 11 || id == 101 || in(id, 10001, 10004) || id == 20000)
        return -1;
    struct Step {
        GimmickId first, last, group;
    };
    // Several families keep their first id apart from the later ones: 201 stays 201, while 203
    // becomes 202. Families can also share a group: 372 to 375 become 302, and 371 becomes 301.
    static constexpr Step steps[] = { { 112, 112, 111 }, { 121, 122, 111 }, { 131, 132, 111 }, { 141, 142, 111 },
        { 203, 203, 202 }, { 221, 229, 220 }, { 303, 305, 302 }, { 362, 365, 302 }, { 372, 375, 302 },
        { 361, 361, 301 }, { 371, 371, 301 }, { 403, 407, 402 }, { 503, 504, 502 }, { 703, 703, 702 },
        { 901, 909, 900 }, { 911, 915, 910 }, { 1302, 1302, 1301 }, { 1322, 1322, 1321 }, { 1512, 1512, 1511 },
        { 1621, 1621, 1611 }, { 1631, 1631, 1611 }, { 1641, 1641, 1611 }, { 1651, 1651, 1611 }, { 1661, 1661, 1611 },
        { 1691, 1691, 1611 }, { 1721, 1721, 1711 }, { 1731, 1731, 1711 }, { 1741, 1741, 1711 }, { 1751, 1751, 1711 },
        { 1761, 1761, 1711 }, { 1791, 1791, 1711 }, { 2101, 2109, 2100 }, { 2111, 2119, 2100 }, { 2202, 2204, 2201 },
        { 2502, 2504, 2501 }, { 2512, 2514, 2511 }, { 2602, 2602, 2601 }, { 2702, 2706, 2701 }, { 2802, 2809, 2801 },
        { 2903, 2905, 2902 }, { 3002, 3002, 3001 }, { 3202, 3204, 3201 }, { 3311, 3313, 3301 }, { 3402, 3403, 3401 },
        { 3502, 3504, 3501 }, { 3602, 3603, 3601 }, { 3802, 3803, 3801 }, { 3902, 3902, 3901 }, { 4002, 4002, 4001 },
        { 4102, 4103, 4101 }, { 4201, 4203, 4101 }, { 4301, 4303, 4101 }, { 4402, 4402, 4401 }, { 4502, 4503, 4501 },
        { 4602, 4605, 4601 }, { 4702, 4704, 4701 }, { 4802, 4808, 4801 }, { 5102, 5105, 5101 }, { 5112, 5115, 5111 },
        { 5132, 5134, 5131 }, { 5142, 5142, 5141 }, { 5152, 5152, 5151 }, { 5161, 5170, 5160 }, { 5181, 5182, 5180 },
        { 5191, 5193, 5190 }, { 5202, 5202, 5201 }, { 5211, 5218, 5210 }, { 5221, 5228, 5210 }, { 5231, 5233, 5230 },
        { 5241, 5243, 5240 }, { 5251, 5256, 5250 }, { 5262, 5269, 5261 }, { 5271, 5271, 5270 }, { 5281, 5283, 5280 } };
    for (const Step& s : steps)
        if (in(id, s.first, s.last))
            return s.group;
    return id;
}

// Makes one pass over the stage's ids; what it adds is not expanded again. A stage using only 203
// gets group 202 and then its base 201, so the result is { 201, 202 }.
std::set<GimmickId> GimmickInfo::getRelatedGimmickSet(const std::set<GimmickId>& stageGimmickIds)
{
    std::set<GimmickId> out;
    for (GimmickId id : stageGimmickIds) {
        const GimmickId g = getPreloadGroupId(id);
        // Must come before the inserts, because getBaseGimmickId returns -1 unchanged and the set
        // would then hold an id that stands for nothing.
        if (g == -1)
            continue;
        out.insert(g);
        // These extra ids go in directly, which works because each is already its own preload
        // group and its own base.
        if (g == 5201 || g == 5202)
            out.insert({ 5120, 801, 1321, 3401 });
        // Restores the first id that the grouping kept apart, such as 401 for group 402. When the
        // group is its own base the set ignores the repeat.
        out.insert(getBaseGimmickId(g));
    }
    return out;
}

// Numbering starts at 1, while a new object holds 0, so call this before the first number is read.
// The jelly flag is left alone; clearNumberJellyAdvanced resets it.
void GimmickInfo::resetNumberCounters()
{
    _nextNumberMacaron = 1;
    _nextNumberJelly = 1;
}

// Moves on only when n is the number now due: with 1 due, 3 is ignored and 1 makes 2 due. A
// repeated 1 then has no effect, but 2 may follow at once.
void GimmickInfo::advanceNumberMacaron(int n)
{
    if (_nextNumberMacaron == n)
        _nextNumberMacaron = n + 1;
}

// Like the macaron counter, but it moves at most once until the flag is cleared. With 4 due, 4
// makes 5 due, and a 5 in the same turn is ignored.
void GimmickInfo::advanceNumberJelly(int n)
{
    if (!_numberJellyAdvanced && _nextNumberJelly == n) {
        _numberJellyAdvanced = true;
        _nextNumberJelly = n + 1;
    }
}

// Reads a table reached through the object, so it needs an instance, unlike the property queries.
const SuperquroBossFactorMast* GimmickInfo::getSuperQuroBossFactorMast(GimmickId id) const
{
    return superquroBossFactorMastMap.find(id);
}
