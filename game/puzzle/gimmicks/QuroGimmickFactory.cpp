// The id -> class table of the gimmick factory. An id without a row is a plain QuroGimmick.
#include "game/puzzle/QuroMatrix.h"
#include "game/puzzle/gimmicks/QuroGimmick.h"
#include "game/puzzle/gimmicks/QuroGimmickKinds.h"

#include <algorithm>
#include <iterator>
#include <new>

namespace {

using Maker = QuroGimmick* (*)();

// Gives each class a plain function with one signature, so the table can hold it as a pointer.
// When memory runs out the result is null instead of an exception, and finishGimmick passes that
// null on.
template <class T> QuroGimmick* make()
{
    return new (std::nothrow) T();
}

// Both ends belong to the range, and a row for a single id repeats it. The rows must stay sorted
// and apart, because newGimmick searches them by halves; a row in the wrong place could hide
// itself or others from the search.
struct Row {
    GimmickId first;
    GimmickId last;
    Maker maker;
};

// Ascending, without overlaps.
constexpr Row kRows[] = {
    { 111, 112, make<QuroGimmickSoda> },
    { 121, 122, make<QuroGimmickSoda> },
    { 131, 132, make<QuroGimmickSoda> },
    { 141, 142, make<QuroGimmickSoda> },
    { 151, 151, make<QuroGimmickWall> },
    { 152, 152, make<QuroGimmickWallProtrude> },
    { 153, 153, make<QuroGimmickWallWhite> },
    { 161, 161, make<QuroGimmickSpringOutSoda> },
    { 220, 229, make<QuroGimmickBox> },
    { 301, 305, make<QuroGimmickJelly> },
    { 311, 311, make<QuroGimmickJellyMaterial> },
    { 361, 365, make<QuroGimmickJelly> },
    { 371, 375, make<QuroGimmickJelly> },
    { 501, 504, make<QuroGimmickDount> },
    { 601, 601, make<QuroGimmickChocolatePortrait> },
    { 611, 611, make<QuroGimmickChocolatePortraitChange> },
    { 801, 801, make<QuroGimmickCottonCandy> },
    { 891, 891, make<QuroGimmickCottonCandyMaker> },
    { 900, 909, make<QuroGimmickBalloonMoveUp> },
    { 910, 915, make<QuroGimmickBalloonKey> },
    { 1001, 1001, make<QuroGimmickPopcorn> },
    { 1011, 1011, make<QuroGimmickBigPopcorn> },
    { 1101, 1101, make<QuroGimmickCookie> },
    { 1201, 1201, make<QuroGimmickJellyPortrait> },
    { 1491, 1491, make<QuroGimmickWaffleMaker> },
    { 1492, 1492, make<QuroGimmickWaffleMakerPortrait> },
    { 1511, 1511, make<QuroGimmickJuicer> },
    { 1611, 1611, make<QuroGimmickArrowChocolate> },
    { 1621, 1621, make<QuroGimmickArrowChocolate> },
    { 1631, 1631, make<QuroGimmickArrowChocolate> },
    { 1641, 1641, make<QuroGimmickArrowChocolate> },
    { 1651, 1651, make<QuroGimmickArrowChocolate> },
    { 1661, 1661, make<QuroGimmickArrowChocolate> },
    { 1691, 1691, make<QuroGimmickArrowChocolate> },
    { 1711, 1711, make<QuroGimmickArrowChocolateSpin> },
    { 1721, 1721, make<QuroGimmickArrowChocolateSpin> },
    { 1731, 1731, make<QuroGimmickArrowChocolateSpin> },
    { 1741, 1741, make<QuroGimmickArrowChocolateSpin> },
    { 1751, 1751, make<QuroGimmickArrowChocolateSpin> },
    { 1761, 1761, make<QuroGimmickArrowChocolateSpin> },
    { 1791, 1791, make<QuroGimmickArrowChocolateSpin> },
    { 1801, 1801, make<QuroGimmickFortuneCookie> },
    { 1991, 1991, make<QuroGimmickMarshmallowCup> },
    { 2001, 2001, make<QuroGimmickMacaronPortrait> },
    { 2102, 2109, make<QuroGimmickCreamEclair> },
    { 2112, 2119, make<QuroGimmickCreamEclair> },
    { 2201, 2204, make<QuroGimmickMacaronMaker> },
    { 2301, 2301, make<QuroGimmickCookiePortrait> },
    { 2401, 2401, make<QuroGimmickMacaronPortraitChange> },
    { 2501, 2504, make<QuroGimmickJellyMaker> },
    { 2511, 2514, make<QuroGimmickCoffeeJellyMaker> },
    { 2701, 2706, make<QuroGimmickRocketCandy> },
    { 2801, 2809, make<QuroGimmickNumberMacaron> },
    { 2901, 2905, make<QuroGimmickJelly> },
    { 3001, 3002, make<QuroGimmickBubbleGum> },
    { 3101, 3101, make<QuroGimmickPoppinCandy> },
    { 3201, 3204, make<QuroGimmickParfaitPortrait> },
    { 3301, 3301, make<QuroGimmickSweetTea> },
    { 3311, 3313, make<QuroGimmickSugarCube> },
    { 3401, 3403, make<QuroGimmickCandyBox> },
    { 3601, 3603, make<QuroGimmickAgar> },
    { 3791, 3791, make<QuroGimmickJellyBeansCup> },
    { 3801, 3801, make<QuroGimmickHotCake> },
    { 3802, 3802, make<QuroGimmickHotCakeMaterial> },
    { 3803, 3803, make<QuroGimmickHotCakePlate> },
    { 3901, 3901, make<QuroGimmickSconeSmall> },
    { 3902, 3902, make<QuroGimmickSconeBig> },
    { 4001, 4002, make<QuroGimmickCaramelPortrait> },
    { 4101, 4103, make<QuroGimmickDrumMaker> },
    { 4201, 4203, make<QuroGimmickDrumMaker> },
    { 4301, 4303, make<QuroGimmickDrumMaker> },
    { 4401, 4401, make<QuroGimmickNeriame> },
    { 4402, 4402, make<QuroGimmickNeriameBottle> },
    { 4501, 4501, make<QuroGimmickDorayakiPortrait> },
    { 4502, 4502, make<QuroGimmickDorayaki> },
    { 4503, 4503, make<QuroGimmickDorayakiPortraitMaker> },
    { 4602, 4602, make<QuroGimmickJuicer> },
    { 4604, 4605, make<QuroGimmickFruit> },
    { 4701, 4704, make<QuroGimmickIceMaker> },
    { 4801, 4808, make<QuroGimmickDango> },
    { 4901, 4901, make<QuroGimmickGulpColaIn> },
    { 5001, 5001, make<QuroGimmickFluffyDount> },
    { 5101, 5105, make<QuroGimmickSweetsBox> },
    { 5111, 5115, make<QuroGimmickIchigoDaifuku> },
    { 5120, 5120, make<QuroGimmickChocolateChipCookie> },
    { 5131, 5134, make<QuroGimmickTurnSwitch> },
    { 5152, 5152, make<QuroGimmickMarshmallowCupPortrait> },
    { 5160, 5170, make<QuroGimmickColorfulChocolate> },
    { 5180, 5182, make<QuroGimmickTaiyaki> },
    { 5190, 5193, make<QuroGimmickMacaronPortraitMaker> },
    { 5201, 5202, make<QuroGimmickSweetsBalloon> },
    { 5210, 5218, make<QuroGimmickKaminariOkoshi> },
    { 5221, 5228, make<QuroGimmickKaminariOkoshi> },
    { 5230, 5233, make<QuroGimmickChocolatePortraitMaker> },
    { 5250, 5256, make<QuroGimmickSakuraMochi> },
    { 5261, 5269, make<QuroGimmickNumberJelly> },
    { 5270, 5270, make<QuroGimmickExtendNeriame> },
    { 5271, 5271, make<QuroGimmickExtendNeriameBottle> },
    { 5280, 5283, make<QuroGimmickCaramelMaker> },
};

// The plain class has a protected constructor, so the factory reaches it through this.
class PlainGimmick : public QuroGimmick {
public:
    // Being a derived class, it may call the protected constructor that make and newGimmick can't
    // use directly.
    PlainGimmick() = default;
};

// Shared end of the create calls: runs the given init and settles who owns the object. The result
// is null or an initialised gimmick that the autorelease pool holds, so a caller who wants to keep
// it must retain it or add it to a parent.
template <class Init> QuroGimmick* finishGimmick(QuroGimmick* gimmick, Init init)
{
    if (!gimmick)
        return nullptr;
    if (!init(gimmick)) {
        // Deleted directly, because at this point nothing has put the object into the autorelease
        // pool, which would otherwise release it a second time.
        delete gimmick;
        return nullptr;
    }
    gimmick->autorelease();
    return gimmick;
}

} // namespace

// Picks the class for an id but does not initialise it. The caller gets a raw object, or null when
// memory runs out, and has to pass it through finishGimmick.
QuroGimmick* QuroGimmick::newGimmick(GimmickId id)
{
    const Row* end = std::end(kRows);
    // Finds the first row whose last id is not below the given one. For 2105 that is the row 2102
    // to 2109, which also starts early enough, so an eclair is made.
    const Row* row
        = std::lower_bound(std::begin(kRows), end, id, [](const Row& r, GimmickId value) { return r.last < value; });
    // The search looks at the upper end only, so the lower end is tested here. Id 113 lands on the
    // row 121 to 122, which starts too late, and becomes a plain gimmick; an id above 5283 finds
    // no row at all.
    if (row != end && row->first <= id)
        return row->maker();
    return new (std::nothrow) PlainGimmick();
}

QuroGimmick* QuroGimmick::create(GimmickId id)
{
    // Goes through the two-argument form with a quro id of 0, so both share one init path.
    return create(id, 0);
}

QuroGimmick* QuroGimmick::create(GimmickId id, int quroId)
{
    // This form uses initWithGimmickId, while the one with the extra value uses initWithQuroId. A
    // class that needs the extra value has to be made through the other form.
    return finishGimmick(newGimmick(id), [&](QuroGimmick* g) { return g->initWithGimmickId(id, quroId); });
}

QuroGimmick* QuroGimmick::create(GimmickId id, int quroId, int extra)
{
    // The meaning of the extra value is up to the class: the cream eclair takes it as the part's
    // index from zero, so 2 makes its third part.
    return finishGimmick(newGimmick(id), [&](QuroGimmick* g) { return g->initWithQuroId(id, quroId, extra); });
}

// Hands the board a function that makes gimmicks, so the board can ask for one by id and get it
// back as a QuroBase. It has to run before the board first needs a gimmick from this hook.
void QuroGimmick::installBoardFactory()
{
    // The lambda captures nothing and so depends on no object's lifetime. The board's third value
    // arrives as the extra value of create, and a failed creation comes back as null, which the
    // receiver must expect.
    QuroMatrix::setGimmickFactory(
        [](int id, int quroId, int value) -> QuroBase* { return QuroGimmick::create(id, quroId, value); });
}
