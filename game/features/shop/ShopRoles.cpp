#include "game/features/shop/ShopRoles.h"

#include "game/api/ApiSessionHost.h"
#include "game/api/ClientState.h"
#include "game/api/EventData.h"
#include "game/api/EventInfo.h"
#include "game/api/GameInfo.h"
#include "game/api/PurchaseProductInfo.h"
#include "game/ui/FeatureDirectory.h"
#include "game/ui/UiFrameRoles.h"
#include "game/ui/UiRoles.h"

#include <memory>

namespace {

const GameInfo* game()
{
    ClientState* state = ClientState::getInstance();
    return state != nullptr ? state->getGameInfo() : nullptr;
}

int64_t now()
{
    return ClientState::sessionHost()->getServerTime();
}

// Only the sale calls are registered; the others belong to other features.
class ShopSales final : public uirole::SaleEvents {
public:
    long long getActiveSaleEventId(int saleTarget) const override
    {
        const SaleEventData* sale = game() != nullptr ? game()->getActiveSaleEvent(saleTarget) : nullptr;
        return sale != nullptr ? sale->getShopSaleEventSeq() : 0;
    }
    bool hasActiveSaleEventForParam(int saleTarget, int paramId) const override
    {
        return game() != nullptr && game()->getActiveSaleEventForParam(saleTarget, paramId) != nullptr;
    }
    bool isTutorialCleared(int) const override { return false; }
    int getGachaCount(int) const override { return 0; }
    bool isOfferWallEventHeld() const override
    {
        ClientState* state = ClientState::getInstance();
        if (state == nullptr)
            return false;
        const int64_t time = now();
        for (const auto& [seq, event] : state->getEventInfo()->getOfferwallEvents())
            if (event.startDate <= time && time <= event.endDate)
                return true;
        return false;
    }
    bool getActiveSale(int saleTarget, uirole::ActiveSale& out) const override
    {
        const SaleEventData* sale = game() != nullptr ? game()->getActiveSaleEvent(saleTarget) : nullptr;
        if (sale == nullptr)
            return false;
        out = { sale->getSaleTarget(), sale->getCampaignType(), sale->getEndDate() };
        return true;
    }
    std::vector<std::pair<std::string, long long>> getPackProductEnds() const override
    {
        std::vector<std::pair<std::string, long long>> ends;
        const PurchaseProductInfo* info = PurchaseProductInfo::getInstance();
        if (info == nullptr)
            return ends;
        const int64_t time = now();
        for (const PackSaleData& sale : info->getPackSales())
            if (sale.startDate <= time && time <= sale.endDate && !sale.isSoldOut())
                // The announcement's kind is read from the store product id, not the number.
                if (const PurchaseProductMast* product = info->getPurchaseProductMast(sale.purchaseId))
                    ends.emplace_back(product->productId, sale.endDate);
        return ends;
    }
};

class ShopBanners final : public uirole::NeutralBannerSource {
public:
    bool activeSaleBanner(int targetType, std::string& url) const override
    {
        const SaleEventData* sale = game() != nullptr ? game()->getActiveSaleEvent(targetType) : nullptr;
        if (sale == nullptr || sale->getBannerUrl().empty())
            return false;
        url = sale->getBannerUrl();
        return true;
    }
};

} // namespace

void registerShopRoles(feature::FeatureHost& host)
{
    ShopSales& sales = host.keep(std::make_unique<ShopSales>());
    host.answer<uirole::SaleEvents>(&sales,
        { "getActiveSaleEventId", "hasActiveSaleEventForParam", "isOfferWallEventHeld", "getActiveSale",
            "getPackProductEnds" });
    ShopBanners& banners = host.keep(std::make_unique<ShopBanners>());
    host.answer<uirole::BannerSource>(&banners, { "activeSaleBanner" });
}
