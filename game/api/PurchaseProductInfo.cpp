/*
 * Answers shop lookups from two sources: the master tables of the base class and the pack sales
 * that setPackSaleData collects at run time. The purchase id links the two, and
 * getPackTermOfPurchase and hasBuyablePack cross from one to the other. Lookups that return
 * pointers lend out rows still owned by these containers, so a result must not be kept across a
 * table clear or a change of the sale list. A failed lookup gives null, -1, zero or something
 * empty, not an error. Time, event and campaign checks read the client state on each call, so the
 * same question can get another answer later.
 */
#include "game/api/PurchaseProductInfo.h"

#include "game/api/ApiSessionHost.h"
#include "game/api/ClientState.h"
#include "game/api/EventData.h"
#include "game/api/EventInfo.h"
#include "game/api/GameInfo.h"

namespace {

// The sale terms are compared directly with this value, so startDate and endDate have to use the
// same clock and unit.
int64_t now()
{
    return ClientState::sessionHost()->getServerTime();
}

// Null when no client state is registered; both callers test for that before they ask for an
// event.
const EventInfo* events()
{
    ClientState* state = ClientState::getInstance();
    return state != nullptr ? state->getEventInfo() : nullptr;
}

// Copies one key's rows into a list of borrowed pointers; an unknown key gives an empty list, so
// callers can loop without a check. T appears only in the return type and cannot be deduced, which
// is why each call names it.
template <class T, class Map, class Key> std::vector<const T*> listOf(const Map& map, const Key& key)
{
    std::vector<const T*> rows;
    if (const auto* list = map.find(key))
        for (const auto& row : *list)
            rows.push_back(row.get());
    return rows;
}

// Pack kinds by a part of the pack sale id, searched in this order.
struct PackName {
    int32_t kind;
    const char* part;
};
// Kind 4 has no entry because getPackKind derives it from kind 5. The parts are matched as
// substrings, so a new part that contains an existing one, or is contained in it, makes the order
// of the entries matter.
constexpr PackName kPackNames[] = {
    { 0, "NormalPack0001" },
    { 1, "NormalPack0002" },
    { 2, "NormalPack0003" },
    { 3, "BeginnerPack" },
    { 5, "EventPack" },
    { 6, "CoinPack" },
    { 7, "StagePack" },
    { 8, "ScorePack" },
    { 9, "PowderPack" },
    { 10, "SugorokuPack" },
    { 11, "GardeningPackA" },
    { 12, "GardeningPackB" },
    { 13, "GardeningPackC" },
    { 14, "GardeningPackD" },
};

constexpr int32_t kRealGoodsEventType = 23;
constexpr int32_t kMedalCommodity = 1501;
constexpr int32_t kPictureCommodity = 1101;

} // namespace

PurchaseProductInfo* PurchaseProductInfo::getInstance()
{
    ClientState* state = ClientState::getInstance();
    return state ? state->getPurchaseProductInfo() : nullptr;
}

void PurchaseProductInfo::setPackSaleData(const PackSaleData& sale)
{
    for (PackSaleData& known : _packSales)
        if (known.packSaleId == sale.packSaleId) {
            // Overwrites the whole entry, buyCount included, and keeps its position, so the order
            // is that of first arrival.
            known = sale;
            return;
        }
    // Appending can reallocate the vector, which invalidates sale pointers handed out earlier by
    // the find methods.
    _packSales.push_back(sale);
}

// --- products ---------------------------------------------------------------------------------------

const PurchaseProductMast* PurchaseProductInfo::getPurchaseProductMast(int32_t purchaseId) const
{
    return purchaseProductMastMap.find(purchaseId);
}

const PurchaseProductMast* PurchaseProductInfo::findPurchaseProductByProductId(const std::string& productId) const
{
    for (const auto& [id, row] : purchaseProductMastMap)
        if (row->productId == productId)
            return row.get();
    return nullptr;
}

std::vector<const PurchaseProductMast*> PurchaseProductInfo::getPurchaseProductList(
    int32_t shopType, int32_t campaignType) const
{
    std::vector<const PurchaseProductMast*> rows;
    for (const auto& [id, row] : purchaseProductMastMap)
        if (row->shopType == shopType && row->campaignType == campaignType)
            rows.push_back(row.get());
    return rows;
}

// Several products can share a tier and campaign type; the first in map order wins.
int32_t PurchaseProductInfo::findPurchaseIdByTier(int32_t tier, int32_t campaignType) const
{
    for (const auto& [id, row] : purchaseProductMastMap)
        if (row->tier == tier && row->campaignType == campaignType)
            return row->purchaseId;
    return -1;
}

// Adds up the rows of every commodity alike; a purchase id without rows gives 0.
int32_t PurchaseProductInfo::getTotalAmount(int32_t purchaseId) const
{
    int32_t total = 0;
    for (const PurchaseProductCommodityMast* row :
        listOf<PurchaseProductCommodityMast>(purchaseProductCommodityMastMap, purchaseId))
        total += row->amount;
    return total;
}

int32_t PurchaseProductInfo::getCommodityAmount(int32_t purchaseId, int32_t commodityId) const
{
    int32_t total = 0;
    for (const PurchaseProductCommodityMast* row :
        listOf<PurchaseProductCommodityMast>(purchaseProductCommodityMastMap, purchaseId))
        if (row->commodityId == commodityId)
            total += row->amount;
    return total;
}

std::vector<std::string> PurchaseProductInfo::getProductIdList() const
{
    std::vector<std::string> ids;
    for (const auto& [id, row] : purchaseProductMastMap)
        ids.push_back(row->productId);
    return ids;
}

// The key is the tail of the store identifier. For example, "shop.ruby10" with shop type 1 gives
// "ruby10", and "shop.set3" with the pack type gives "pack_set3". An identifier without the marker
// gives an empty key, without the "pack_" prefix.
std::string PurchaseProductInfo::getProductKey(const PurchaseProductMast* product)
{
    if (product == nullptr)
        return {};
    const std::string& id = product->productId;
    if (product->shopType == 1 || product->shopType == 2 || product->shopType == 11) {
        const size_t at = id.find("ruby");
        return at == std::string::npos ? std::string() : id.substr(at);
    }
    if (product->shopType == kPackShopType) {
        const size_t at = id.find("set");
        return at == std::string::npos ? std::string() : "pack_" + id.substr(at);
    }
    return {};
}

// --- packs ------------------------------------------------------------------------------------------

std::vector<const PackPurchaseProductMast*> PurchaseProductInfo::getPackProductList(int32_t purchaseId) const
{
    return listOf<PackPurchaseProductMast>(packPurchaseProductMastMap, purchaseId);
}

// One purchase id can have several rows, so the pack sale id picks among them.
const PackPurchaseProductMast* PurchaseProductInfo::findPackProduct(
    const std::string& packSaleId, int32_t purchaseId) const
{
    for (const PackPurchaseProductMast* row : getPackProductList(purchaseId))
        if (row->packSaleId == packSaleId)
            return row;
    return nullptr;
}

std::vector<const PackPurchaseProductCommodityMast*> PurchaseProductInfo::getPackCommodityList(int32_t purchaseId) const
{
    return listOf<PackPurchaseProductCommodityMast>(packPurchaseProductCommodityMastMap, purchaseId);
}

bool PurchaseProductInfo::hasMedal(int32_t purchaseId) const
{
    for (const PackPurchaseProductCommodityMast* row : getPackCommodityList(purchaseId))
        if (row->commodityId == kMedalCommodity)
            return true;
    return false;
}

// The last digit of paramId selects the class and the tens digit must be 1 to 3: 21 has tens 2 and
// digit 1 and sets a, while 9 (tens 0) and 24 (digit 4) set none. The result only tells whether a
// row was given, so true can come with all three flags false.
bool PurchaseProductInfo::getPictureClass(const PackPurchaseProductCommodityMast* row, bool& a, bool& b, bool& c)
{
    a = b = c = false;
    if (row == nullptr)
        return false;
    if (row->commodityId == kPictureCommodity && row->paramId <= 33) {
        const int32_t kind = row->paramId % 10;
        const int32_t tens = row->paramId / 10;
        if (tens >= 1 && tens <= 3) {
            a = kind == 1;
            b = kind == 2;
            c = kind == 3;
        }
    }
    return true;
}

// Counts rows, not their amounts. The totals are reset first, so earlier values of the arguments
// are lost.
void PurchaseProductInfo::countPictureClasses(int32_t purchaseId, int32_t& a, int32_t& b, int32_t& c) const
{
    a = b = c = 0;
    for (const PackPurchaseProductCommodityMast* row : getPackCommodityList(purchaseId)) {
        bool isA = false, isB = false, isC = false;
        getPictureClass(row, isA, isB, isC);
        a += isA ? 1 : 0;
        b += isB ? 1 : 0;
        c += isC ? 1 : 0;
    }
}

// The first product row whose sale id contains a known part decides the kind; rows without one are
// passed over. A product without pack rows ends up as kPackKindNone, the same as a null product.
int32_t PurchaseProductInfo::getPackKind(const PurchaseProductMast* product) const
{
    if (product == nullptr)
        return kPackKindNone;
    for (const PackPurchaseProductMast* row : getPackProductList(product->purchaseId))
        for (const PackName& name : kPackNames) {
            if (row->packSaleId.find(name.part) == std::string::npos)
                continue;
            // The name alone cannot tell the two event kinds apart, so the row's event is looked
            // up: if it exists with the real-goods type the result is 4, otherwise, or without
            // event info, it stays 5.
            if (name.kind == kPackKindEvent) {
                const EventInfo* info = events();
                if (info != nullptr && info->getEventDataByType(row->eventId, kRealGoodsEventType) != nullptr)
                    return kPackKindRealGoods;
            }
            return name.kind;
        }
    return kPackKindNone;
}

// Terms are keyed by pack sale id, so the purchase id is first translated through the reported
// sales. Until a sale for it has been set the result is null, even if the table has a term.
const PackPurchaseProductTermMast* PurchaseProductInfo::getPackTermOfPurchase(int32_t purchaseId) const
{
    const PackSaleData* sale = findPackSaleByPurchaseId(purchaseId);
    return sale != nullptr ? packPurchaseProductTermMastMap.find(sale->packSaleId) : nullptr;
}

// --- coin rates -------------------------------------------------------------------------------------

std::vector<const CoinRateMast*> PurchaseProductInfo::getCoinRateList(int32_t campaignType) const
{
    std::vector<const CoinRateMast*> rows;
    for (const auto& [id, row] : coinRateMastMap)
        if (row->campaignType == campaignType)
            rows.push_back(row.get());
    return rows;
}

// The index counts within the rates of the chosen campaign type, not within the whole table.
// Without an active sale event the type falls back to 0, so the same index can give another rate
// once a sale starts or ends.
const CoinRateMast* PurchaseProductInfo::getCoinRate(size_t index) const
{
    ClientState* state = ClientState::getInstance();
    const SaleEventData* sale = state != nullptr ? state->getGameInfo()->getActiveSaleEvent(2) : nullptr;
    const std::vector<const CoinRateMast*> rates = getCoinRateList(sale != nullptr ? sale->getCampaignType() : 0);
    return index < rates.size() ? rates[index] : nullptr;
}

// --- pack sales -------------------------------------------------------------------------------------

const PackSaleData* PurchaseProductInfo::findPackSaleByPurchaseId(int32_t purchaseId) const
{
    for (const PackSaleData& sale : _packSales)
        if (sale.purchaseId == purchaseId)
            return &sale;
    return nullptr;
}

const PackSaleData* PurchaseProductInfo::findPackSale(const std::string& packSaleId) const
{
    for (const PackSaleData& sale : _packSales)
        if (sale.packSaleId == packSaleId)
            return &sale;
    return nullptr;
}

// Both ends count: a sale from 100 to 200 is found at 100 and at 200, but not at 201.
const PackSaleData* PurchaseProductInfo::findActivePackSale(const std::string& packSaleId) const
{
    const int64_t time = now();
    for (const PackSaleData& sale : _packSales)
        if (sale.packSaleId == packSaleId && sale.startDate <= time && time <= sale.endDate)
            return &sale;
    return nullptr;
}

// Only the pack sale id is unique in the list, so one purchase id can have several sales. Testing
// the term inside the loop lets a running sale be found behind an expired one.
const PackSaleData* PurchaseProductInfo::findActivePackSaleByPurchaseId(int32_t purchaseId) const
{
    const int64_t time = now();
    for (const PackSaleData& sale : _packSales)
        if (sale.purchaseId == purchaseId && sale.startDate <= time && time <= sale.endDate)
            return &sale;
    return nullptr;
}

const PackSaleData* PurchaseProductInfo::findRealGoodsPackSale(const std::string& eventId) const
{
    const EventInfo* info = events();
    const EventData* event = info != nullptr ? info->getEventDataByType(eventId, kRealGoodsEventType) : nullptr;
    // front() on an empty list is undefined, so an event without ext-info entries has to leave
    // here.
    if (event == nullptr || event->getDetails().extInfos.empty())
        return nullptr;
    return findPackSaleByPurchaseId(event->getDetails().extInfos.front().first);
}

// A sale whose product is not in the table gets kPackKindNone and is not counted. Neither is one
// with limitCount 0. With a limit of 3, a buyCount of 2 still qualifies and 3 does not.
bool PurchaseProductInfo::hasBuyablePack() const
{
    const int64_t time = now();
    for (const PackSaleData& sale : _packSales) {
        const int32_t kind = getPackKind(getPurchaseProductMast(sale.purchaseId));
        // Covers kinds 4 to 8 and 10; kind 9 lies between them but is left out, so the test cannot
        // be joined into one range.
        const bool limited = (kind >= 4 && kind <= 8) || kind == 10;
        if (limited && sale.limitCount > 0 && sale.buyCount < sale.limitCount && sale.startDate < time
            && time < sale.endDate)
            return true;
    }
    return false;
}
