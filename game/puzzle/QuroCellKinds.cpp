// QuroCell's kind queries as one table: which slot each asks and the ids it answers true for,
// and the compound tests built on the slots.
#include "game/puzzle/QuroCell.h"

#include "game/api/GimmickInfo.h"
#include "game/puzzle/QuroBase.h"
#include "game/puzzle/QuroBoardShared.h"

#include <cstring>
#include <initializer_list>
#include <utility>
#include <vector>

namespace {

// Gimmick or floor: the gimmick layer when it is filled, else the floor layer.
enum class Slot { Floor, GimmickOrFloor, Gimmick, Top };

// One row of the table: the query's key, the layer it looks at and the ids it accepts. An id needs
// to fall in just one of the ranges.
struct KindQuery {
    // The lookup key, compared by content, so it must match the string the member function passes
    // letter for letter.
    const char* name;
    Slot slot;
    // Both ends are included; a single id is written as a range with equal ends.
    std::vector<std::pair<GimmickId, GimmickId>> ranges;
};

// The table is built on the first call and lives until the program ends, so references into it
// stay valid between calls.
const std::vector<KindQuery>& kindQueries()
{
    // Names must be unique, since the lookup stops at the first match. Id ranges may overlap
    // between rows: 4803 answers true to both isDango and isDango4802To4805.
    static const std::vector<KindQuery> table {
        { "isAgarFloor", Slot::Floor, { { 3601, 3603 } } },
        { "isDountFloor", Slot::Floor, { { 502, 504 } } },
        { "isJellyFloor", Slot::Floor, { { 2901, 2901 } } },
        { "isJuicerFloor", Slot::Floor, { { 1511, 1511 } } },
        { "isJuicer4602Floor", Slot::Floor, { { 4602, 4602 } } },
        { "isSweetTeaFloor", Slot::Floor, { { 3301, 3301 } } },
        { "isHotCakePlateFloor", Slot::Floor, { { 3803, 3803 } } },
        { "isDorayakiMakerFloor", Slot::Floor, { { 4503, 4503 } } },
        { "isGulpColaInFloor", Slot::Floor, { { 4901, 4901 } } },
        { "isNeriameFloor", Slot::Floor, { { 4401, 4401 } } },
        { "isExtendNeriameFloor", Slot::Floor, { { 5270, 5270 } } },
        { "isNumberJellyFloor", Slot::Floor, { { 5261, 5269 } } },
        { "isFruit4604", Slot::GimmickOrFloor, { { 4604, 4604 } } },
        { "isFruit4605", Slot::GimmickOrFloor, { { 4605, 4605 } } },
        { "isIchigoDaifuku5112", Slot::GimmickOrFloor, { { 5112, 5112 } } },
        { "isIchigoDaifuku5113To5115", Slot::GimmickOrFloor, { { 5113, 5115 } } },
        { "isSakuraMochi5253", Slot::GimmickOrFloor, { { 5253, 5253 } } },
        { "isSakuraMochi5254To5256", Slot::GimmickOrFloor, { { 5254, 5256 } } },
        { "isSakuraMochi5251", Slot::GimmickOrFloor, { { 5251, 5251 } } },
        { "isSakuraMochi5252", Slot::GimmickOrFloor, { { 5252, 5252 } } },
        { "isMarshmallowCup", Slot::Gimmick, { { 1991, 1991 } } },
        { "isMarshmallowCupPortrait", Slot::Gimmick, { { 5152, 5152 } } },
        { "isCottonCandyMaker", Slot::Top, { { 891, 891 } } },
        { "isGimmick1491Or1492", Slot::Top, { { 1491, 1492 } } },
        { "isMacaronMaker", Slot::Gimmick, { { 2201, 2204 } } },
        { "isMacaronPortraitMaker", Slot::Gimmick, { { 5190, 5193 } } },
        { "isJellyMaker", Slot::Gimmick, { { 2501, 2504 } } },
        { "isCoffeeJellyMaker", Slot::Gimmick, { { 2511, 2514 } } },
        { "isJellyBeansCup", Slot::Gimmick, { { 3791, 3791 } } },
        { "isDrumMaker", Slot::Gimmick, { { 4101, 4103 }, { 4201, 4203 }, { 4301, 4303 } } },
        { "isIceMaker", Slot::Gimmick, { { 4701, 4704 } } },
        { "isChocolatePortraitMaker", Slot::Gimmick, { { 5230, 5233 } } },
        { "isCaramelMaker", Slot::Gimmick, { { 5280, 5283 } } },
        { "isJellyMaterial", Slot::Gimmick, { { 311, 311 } } },
        { "isGimmick1512", Slot::Gimmick, { { 1512, 1512 } } },
        { "isNumberMacaron2701", Slot::Gimmick, { { 2701, 2706 } } },
        { "isNumberMacaron2801", Slot::Gimmick, { { 2801, 2809 } } },
        { "isParfaitPortrait", Slot::Gimmick, { { 3201, 3204 } } },
        { "isSugarCube", Slot::Gimmick, { { 3311, 3313 } } },
        { "isHotCakeMaterial", Slot::Gimmick, { { 3802, 3802 } } },
        { "isNeriameBottle", Slot::Gimmick, { { 4402, 4402 } } },
        { "isExtendNeriameBottle", Slot::Gimmick, { { 5271, 5271 } } },
        { "isGimmick4502", Slot::Gimmick, { { 4502, 4502 } } },
        { "isGimmick4603", Slot::Gimmick, { { 4603, 4603 } } },
        { "isDango", Slot::Gimmick, { { 4801, 4808 } } },
        { "isDango4806To4808", Slot::Gimmick, { { 4806, 4808 } } },
        { "isDango4802To4805", Slot::Gimmick, { { 4802, 4805 } } },
        { "isTurnSwitch", Slot::Gimmick, { { 5131, 5134 } } },
        { "isBigPopcorn", Slot::Gimmick, { { 1011, 1011 } } },
        { "isColorfulChocolate", Slot::Gimmick, { { 5160, 5170 } } },
        { "isTaiyaki", Slot::Gimmick, { { 5180, 5182 } } },
    };
    return table;
}

// For the isDrumMaker row, id 4202 misses 4101-4103 and matches 4201-4203, while 4104 falls
// between the ranges and gives false. An empty list matches nothing.
bool inRanges(GimmickId id, const std::vector<std::pair<GimmickId, GimmickId>>& ranges)
{
    for (const auto& [first, last] : ranges)
        if (id >= first && id <= last)
            return true;
    return false;
}

// A null object matches no id, so callers can pass a layer pointer without checking whether the
// layer is filled.
bool inIds(const QuroBase* object, std::initializer_list<GimmickId> ids)
{
    if (!object)
        return false;
    for (GimmickId id : ids)
        if (object->getGimmickId() == id)
            return true;
    return false;
}

using quroboard::kindInRange;

} // namespace

// Finds the row by name, picks the object from the row's slot and tests its id. An unknown name
// gives false, the same answer as a cell that does not match, so a caller cannot tell the two
// apart.
bool QuroCell::answersKindQuery(const char* name) const
{
    for (const KindQuery& q : kindQueries()) {
        if (std::strcmp(q.name, name) != 0)
            continue;
        // Stays null when the chosen layer is empty, which the return below turns into false.
        const QuroBase* object = nullptr;
        switch (q.slot) {
        case Slot::Floor:
            object = _floorGimmick;
            break;
        case Slot::GimmickOrFloor:
            // A filled gimmick layer hides the floor: with 4604 on the floor and another gimmick
            // above it, isFruit4604 looks only at the upper one and gives false.
            object = _gimmick ? _gimmick : _floorGimmick;
            break;
        case Slot::Gimmick:
            object = _gimmick;
            break;
        case Slot::Top:
            // The choice of layer is left to getTopObject() here; the other slots read the cell's
            // fields directly.
            object = getTopObject();
            break;
        }
        // The first row with the name settles the answer, even when that answer is false.
        return object && inRanges(object->getGimmickId(), q.ranges);
    }
    return false;
}

// Names come back in table order, each one a key that answersKindQuery accepts. They are copied
// into strings, so the caller may change the list without touching the table.
std::vector<std::string> QuroCell::getKindQueryNames()
{
    std::vector<std::string> names;
    for (const KindQuery& q : kindQueries())
        names.emplace_back(q.name);
    return names;
}

// This and the named queries down to isTaiyaki hold no ids of their own: each passes its name as
// the key, so renaming one means changing its string and its table row together.
bool QuroCell::isAgarFloor() const
{
    return answersKindQuery("isAgarFloor");
}

bool QuroCell::isDountFloor() const
{
    return answersKindQuery("isDountFloor");
}

bool QuroCell::isJellyFloor() const
{
    return answersKindQuery("isJellyFloor");
}

// Id 1511 is also written out in isReceiverOrIngredientCell, which does not read the table; a
// change to the row must be carried over there.
bool QuroCell::isJuicerFloor() const
{
    return answersKindQuery("isJuicerFloor");
}

bool QuroCell::isJuicer4602Floor() const
{
    return answersKindQuery("isJuicer4602Floor");
}

bool QuroCell::isSweetTeaFloor() const
{
    return answersKindQuery("isSweetTeaFloor");
}

bool QuroCell::isHotCakePlateFloor() const
{
    return answersKindQuery("isHotCakePlateFloor");
}

bool QuroCell::isDorayakiMakerFloor() const
{
    return answersKindQuery("isDorayakiMakerFloor");
}

bool QuroCell::isGulpColaInFloor() const
{
    return answersKindQuery("isGulpColaInFloor");
}

bool QuroCell::isNeriameFloor() const
{
    return answersKindQuery("isNeriameFloor");
}

bool QuroCell::isExtendNeriameFloor() const
{
    return answersKindQuery("isExtendNeriameFloor");
}

// Accepts the nine ids 5261 to 5269, on the floor layer only; a gimmick standing on the cell does
// not affect the answer.
bool QuroCell::isNumberJellyFloor() const
{
    return answersKindQuery("isNumberJellyFloor");
}

// Looks at the gimmick first and at the floor only when there is no gimmick, as do the queries
// after it through isSakuraMochi5252.
bool QuroCell::isFruit4604() const
{
    return answersKindQuery("isFruit4604");
}

bool QuroCell::isFruit4605() const
{
    return answersKindQuery("isFruit4605");
}

bool QuroCell::isIchigoDaifuku5112() const
{
    return answersKindQuery("isIchigoDaifuku5112");
}

bool QuroCell::isIchigoDaifuku5113To5115() const
{
    return answersKindQuery("isIchigoDaifuku5113To5115");
}

bool QuroCell::isSakuraMochi5253() const
{
    return answersKindQuery("isSakuraMochi5253");
}

bool QuroCell::isSakuraMochi5254To5256() const
{
    return answersKindQuery("isSakuraMochi5254To5256");
}

bool QuroCell::isSakuraMochi5251() const
{
    return answersKindQuery("isSakuraMochi5251");
}

bool QuroCell::isSakuraMochi5252() const
{
    return answersKindQuery("isSakuraMochi5252");
}

// Reads the gimmick layer alone, so a matching id on the floor layer would not count.
bool QuroCell::isMarshmallowCup() const
{
    return answersKindQuery("isMarshmallowCup");
}

bool QuroCell::isMarshmallowCupPortrait() const
{
    return answersKindQuery("isMarshmallowCupPortrait");
}

// Asks about the cell's top object rather than a fixed layer, so the answer can depend on what
// else the cell holds.
bool QuroCell::isCottonCandyMaker() const
{
    return answersKindQuery("isCottonCandyMaker");
}

bool QuroCell::isGimmick1491Or1492() const
{
    return answersKindQuery("isGimmick1491Or1492");
}

bool QuroCell::isMacaronMaker() const
{
    return answersKindQuery("isMacaronMaker");
}

bool QuroCell::isMacaronPortraitMaker() const
{
    return answersKindQuery("isMacaronPortraitMaker");
}

bool QuroCell::isJellyMaker() const
{
    return answersKindQuery("isJellyMaker");
}

bool QuroCell::isCoffeeJellyMaker() const
{
    return answersKindQuery("isCoffeeJellyMaker");
}

bool QuroCell::isJellyBeansCup() const
{
    return answersKindQuery("isJellyBeansCup");
}

bool QuroCell::isDrumMaker() const
{
    return answersKindQuery("isDrumMaker");
}

bool QuroCell::isIceMaker() const
{
    return answersKindQuery("isIceMaker");
}

bool QuroCell::isChocolatePortraitMaker() const
{
    return answersKindQuery("isChocolatePortraitMaker");
}

bool QuroCell::isCaramelMaker() const
{
    return answersKindQuery("isCaramelMaker");
}

bool QuroCell::isJellyMaterial() const
{
    return answersKindQuery("isJellyMaterial");
}

bool QuroCell::isGimmick1512() const
{
    return answersKindQuery("isGimmick1512");
}

// The range 2701-2706 is repeated in isNormalQuroCell, so the two must be kept in step.
bool QuroCell::isNumberMacaron2701() const
{
    return answersKindQuery("isNumberMacaron2701");
}

bool QuroCell::isNumberMacaron2801() const
{
    return answersKindQuery("isNumberMacaron2801");
}

bool QuroCell::isParfaitPortrait() const
{
    return answersKindQuery("isParfaitPortrait");
}

bool QuroCell::isSugarCube() const
{
    return answersKindQuery("isSugarCube");
}

bool QuroCell::isHotCakeMaterial() const
{
    return answersKindQuery("isHotCakeMaterial");
}

bool QuroCell::isNeriameBottle() const
{
    return answersKindQuery("isNeriameBottle");
}

bool QuroCell::isExtendNeriameBottle() const
{
    return answersKindQuery("isExtendNeriameBottle");
}

bool QuroCell::isGimmick4502() const
{
    return answersKindQuery("isGimmick4502");
}

bool QuroCell::isGimmick4603() const
{
    return answersKindQuery("isGimmick4603");
}

// Covers 4801-4808. The two narrower queries below split 4802-4808 between them, so 4801 answers
// true only here.
bool QuroCell::isDango() const
{
    return answersKindQuery("isDango");
}

bool QuroCell::isDango4806To4808() const
{
    return answersKindQuery("isDango4806To4808");
}

bool QuroCell::isDango4802To4805() const
{
    return answersKindQuery("isDango4802To4805");
}

// isNormalQuroCell tests the same ids, 5131-5134, directly on the gimmick layer.
bool QuroCell::isTurnSwitch() const
{
    return answersKindQuery("isTurnSwitch");
}

bool QuroCell::isBigPopcorn() const
{
    return answersKindQuery("isBigPopcorn");
}

bool QuroCell::isColorfulChocolate() const
{
    return answersKindQuery("isColorfulChocolate");
}

bool QuroCell::isTaiyaki() const
{
    return answersKindQuery("isTaiyaki");
}

// Works in two steps because the layers are treated differently: the first id list counts on the
// floor whatever stands above it, the second only on the gimmick, or on the floor when there is no
// gimmick.
bool QuroCell::isReceiverOrIngredientCell() const
{
    if (inIds(_floorGimmick, { 1511, 3301, 3803, 4503, 4602, 4901 }))
        return true;
    // The same choice as Slot::GimmickOrFloor. A floor of 4602 has already returned true under any
    // gimmick, but a floor of 4604 is seen only when the gimmick layer is empty.
    const QuroBase* layer = _gimmick ? _gimmick : _floorGimmick;
    return inIds(layer, { 4604, 4605, 5112, 5253, 5251, 5252 }) || kindInRange(layer, 5113, 5115)
        || kindInRange(layer, 5254, 5256);
}

// Works by exclusion: any one of the tests rules the cell out. Holding a quro is not required by
// the tests written out here, as a null top object just skips the check for id 101.
bool QuroCell::isNormalQuroCell() const
{
    // Any floor gimmick rules the cell out, whatever its id.
    if (_floorGimmick || isReceiverCell() || _boss)
        return false;
    // The quro is looked at before the gimmick, so a gimmick with id 101 under a quro is not
    // caught by this check.
    const QuroBase* top = _quro ? _quro : _gimmick;
    if (top && top->getGimmickId() == 101)
        return false;
    if (hasLargeGimmick() || isMakerCell() || hasCreamEclair())
        return false;
    // These ids are tested on the gimmick layer itself, so they rule the cell out even when a quro
    // is also present.
    return !(kindInRange(_gimmick, 2701, 2706) || inIds(_gimmick, { 311 }) || kindInRange(_gimmick, 5131, 5134));
}

// An empty quro layer does not refuse placement; a quro refuses it only through its id, 11 or 21,
// or by being special.
bool QuroCell::canPlaceChocolateChip() const
{
    // Any gimmick blocks placement, while a floor gimmick blocks it here only when the cell is a
    // receiver or the floor's id carries property flag 4.
    if (isReceiverCell() || inIds(_quro, { 11, 21 }) || _gimmick || isFloorPropertyFlag4() || _boss)
        return false;
    return !(_quro && _quro->isSpecialQuro());
}

// Asks isSpecialKind(), not the isSpecialQuro() used by canPlaceChocolateChip, so the two tests
// should not be swapped for one another. No quro gives false.
bool QuroCell::hasSpecialKindQuro() const
{
    return _quro && _quro->isSpecialKind();
}

// The flag belongs to the gimmick id and is looked up in GimmickInfo, not stored in the cell. No
// floor gimmick gives false.
bool QuroCell::isFloorPropertyFlag4() const
{
    return _floorGimmick && GimmickInfo::isPropertyFlag4(_floorGimmick->getGimmickId());
}

// False also covers a cell with no gimmick, so it does not prove that an uncovered gimmick is
// there.
bool QuroCell::isGimmickNotUncovered() const
{
    return _gimmick && !_gimmick->isUncovered();
}

// Returns the cell's own floor object, not a copy, or null when the floor is empty or has another
// id. Callers must check for null.
QuroBase* QuroCell::getGulpColaInFloor() const
{
    return inIds(_floorGimmick, { 4901 }) ? _floorGimmick : nullptr;
}
