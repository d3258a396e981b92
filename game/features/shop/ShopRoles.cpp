/*
 * Answers what other features ask about the shops: whether a sale, pack or free item is running,
 * which banner it has, and how to open a shop over a given window. The role classes hold no
 * fields; they read the client's current data at each call, so nothing has to be refreshed when
 * that data changes. Missing data gives a neutral answer such as 0, false or an empty list.
 * registerShopRoles hands one object of each class to the feature host, together with the names of
 * the calls it answers.
 */
#include "game/features/shop/ShopRoles.h"

#include "game/api/ApiSessionHost.h"
#include "game/api/ClientState.h"
#include "game/api/EventData.h"
#include "game/api/EventInfo.h"
#include "game/api/FreeItemInfo.h"
#include "game/api/GameInfo.h"
#include "game/api/NoticeInfo.h"
#include "game/api/PlayerData.h"
#include "game/api/PurchaseProductInfo.h"
#include "game/features/shop/CloverShop.h"
#include "game/features/shop/CoinShop.h"
#include "game/features/shop/DinnerTicketShop.h"
#include "game/features/shop/RubyShop.h"
#include "game/features/shop/ShopText.h"
#include "game/map/MapNeutralRoles.h"
#include "game/puzzle/screen/StageDialogRoles.h"
#include "game/ui/FeatureDirectory.h"
#include "game/ui/UiFrameRoles.h"
#include "game/ui/UiRoles.h"

#include <memory>

namespace {

// Null before the client state exists, and whenever that state has no game info, so the callers
// test the result before using it.
const GameInfo* game()
{
    ClientState* state = ClientState::getInstance();
    return state != nullptr ? state->getGameInfo() : nullptr;
}

// The sale and event windows are checked against the session host's server time. It is compared
// with their start and end dates without conversion, so both must be in the same unit.
int64_t now()
{
    return ClientState::sessionHost()->getServerTime();
}

// Only the sale calls are registered; the others belong to other features.
class ShopSales final : public uirole::SaleEvents {
public:
    // 0 stands for "no sale", whether the game info is missing or no sale runs for this target.
    long long getActiveSaleEventId(int saleTarget) const override
    {
        const SaleEventData* sale = game() != nullptr ? game()->getActiveSaleEvent(saleTarget) : nullptr;
        return sale != nullptr ? sale->getShopSaleEventSeq() : 0;
    }
    bool hasActiveSaleEventForParam(int saleTarget, int paramId) const override
    {
        return game() != nullptr && game()->getActiveSaleEventForParam(saleTarget, paramId) != nullptr;
    }
    // This and getGachaCount are not in the name list of registerShopRoles, so their fixed values
    // are not offered to the host as answers.
    bool isTutorialCleared(int) const override { return false; }
    int getGachaCount(int) const override { return 0; }
    bool isOfferWallEventHeld() const override
    {
        ClientState* state = ClientState::getInstance();
        if (state == nullptr)
            return false;
        const int64_t time = now();
        // Both ends count as held: an event from 1000 to 2000 is held at 1000 and at 2000, but not
        // at 2001. One running event is enough.
        for (const auto& [seq, event] : state->getEventInfo()->getOfferwallEvents())
            if (event.startDate <= time && time <= event.endDate)
                return true;
        return false;
    }
    // `out` is written only when the result is true; on false it keeps what the caller had in it.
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
        // A pack is listed while its dates hold and it is not sold out. A pack without a product
        // row is left out, since there would be no store id to report.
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
    // A running sale without a banner address counts as no banner, and `url` is then left as it
    // was.
    bool activeSaleBanner(int targetType, std::string& url) const override
    {
        const SaleEventData* sale = game() != nullptr ? game()->getActiveSaleEvent(targetType) : nullptr;
        if (sale == nullptr || sale->getBannerUrl().empty())
            return false;
        url = sale->getBannerUrl();
        return true;
    }
};

// The map's shop buttons: the pack sale of a real-goods event on its button, and the free items.
class ShopMapState final : public maprole::NeutralMapFeatureState {
public:
    // The free-item button: an unexpired free item. The companion boost's end is not among what
    // the client holds, so it never shows the button on its own.
    bool hasFreeItemOrBoost() const override
    {
        const FreeItemInfo* items = FreeItemInfo::getInstance();
        return items != nullptr && !items->getUnexpiredFreeItems().empty();
    }
    // Uses the same lookup as the "PackNewsDialog" registration does for an "eventId", so the
    // button's end time and the dialog it opens belong to the same pack sale. `endTime` is written
    // only on true.
    bool findEventPackSaleEnd(const std::string& eventId, int64_t& endTime) const override
    {
        const PurchaseProductInfo* info = PurchaseProductInfo::getInstance();
        const PackSaleData* sale = info != nullptr ? info->findRealGoodsPackSale(eventId) : nullptr;
        if (sale == nullptr)
            return false;
        endTime = sale->endDate;
        return true;
    }
};

// The pack sales the last stage result announced, for the map's news chain.
class ShopMapNotices final : public maprole::NeutralMapNotices {
public:
    // Without client state or notices the list is empty, so the news chain gets no pack from here.
    std::vector<std::string> getPackNoticeIds() const override
    {
        ClientState* state = ClientState::getInstance();
        const NoticeInfo* notices = state != nullptr ? state->getNoticeInfo() : nullptr;
        return notices != nullptr ? notices->getPackSaleIds() : std::vector<std::string>();
    }
};

// The shops' flows the play screen and its dialogs ask for over their own window.
class ShopStageFlows final : public stagerole::NeutralStagePlayRequests {
public:
    void doCoinLack(BaseWnd* window, const std::function<void()>& onBuy, const std::function<void()>& onCancel) override
    {
        CoinLackDialog::doCoinLack(window, onBuy, onCancel);
    }
    void doRubyLack(BaseWnd* window, const std::function<void()>& onBuy, const std::function<void()>& onCancel) override
    {
        RubyLackDialog::doRubyLack(window, onBuy, onCancel);
    }
    // A player with unlimited clovers gets the endless dialog instead of the shop. If the player
    // record does not exist yet, the shop opens.
    void openCloverPlus(BaseWnd* window) override
    {
        if (window == nullptr)
            return;
        const PlayerData* data = shoptext::player();
        if (data != nullptr && data->isCloverUnlimited())
            window->openDialogOnTop(CloverBoughtEndlessDialog::create(), nullptr);
        else
            window->openShopDialog(
                [] { return CloverShopDialog::create(); },
                [window](EResultCode result) {
                    // Friend search chosen in the shop's ask list: the friend screen, at its search page.
                    if (result == RESULT_SEARCH_FRIEND)
                        window->openDialogOnTop(::createFeatureDialog("FriendDialog"), nullptr);
                },
                false);
    }
    void buyDinnerTicket(
        BaseWnd* window, const std::function<void()>& onBought, const std::function<void()>& onNotBought) override
    {
        DinnerTicketBuyDialog::buyDinnerTicket(window, onBought, onNotBought);
    }
};

} // namespace

// The host must be given each object twice: keep() takes the ownership and returns a reference,
// and answer() gets the plain pointer with the call names.
void registerShopRoles(feature::FeatureHost& host)
{
    ShopSales& sales = host.keep(std::make_unique<ShopSales>());
    // A new override in one of these classes also needs its name in the list here to be registered
    // as an answer.
    host.answer<uirole::SaleEvents>(&sales,
        { "getActiveSaleEventId", "hasActiveSaleEventForParam", "isOfferWallEventHeld", "getActiveSale",
            "getPackProductEnds" });
    ShopBanners& banners = host.keep(std::make_unique<ShopBanners>());
    host.answer<uirole::BannerSource>(&banners, { "activeSaleBanner" });
    ShopMapState& mapState = host.keep(std::make_unique<ShopMapState>());
    host.answer<maprole::MapFeatureState>(&mapState, { "findEventPackSaleEnd", "hasFreeItemOrBoost" });
    ShopMapNotices& mapNotices = host.keep(std::make_unique<ShopMapNotices>());
    host.answer<maprole::MapNotices>(&mapNotices, { "getPackNoticeIds" });
    ShopStageFlows& flows = host.keep(std::make_unique<ShopStageFlows>());
    host.answer<stagerole::StagePlayRequests>(
        &flows, { "doCoinLack", "doRubyLack", "openCloverPlus", "buyDinnerTicket" });
}
