/*
 * Shows a prize's entry deadline and opens the address web page at most once per dialog. The
 * address button leads to openAddressPage, which marks the page as opened and builds the URL from
 * the server type, the held event, the player and the gift. That same mark decides the result the
 * close button reports to the opener.
 */
#include "game/features/shop/RealGoodsAddressDialog.h"

#include "anim/CustomSprite.h"
#include "anim/Player.h"
#include "game/api/ConfigInfo.h"
#include "game/api/EventData.h"
#include "game/api/EventInfo.h"
#include "game/ui/CommonUtil.h"
#include "game/ui/UiRoles.h"

namespace {

constexpr int32_t kAddressRealGoodsEventType = 23;
// Settings: the prize-address host of the production server, and of every other server type.
constexpr const char* kProductionHost = "https://present.zq2.example";
constexpr const char* kOtherHost = "https://present-dev.zq2.example";

} // namespace

RealGoodsAddressDialog* RealGoodsAddressDialog::create(int32_t commodityId, int64_t limitDate)
{
    return makeDialogWith<RealGoodsAddressDialog>([commodityId, limitDate](RealGoodsAddressDialog* dialog) {
        return dialog->initWithGiftboxData(commodityId, limitDate);
    });
}

bool RealGoodsAddressDialog::initWithGiftboxData(int32_t commodity, int64_t limit)
{
    if (!BaseDialog::init())
        return false;
    commodityId = commodity;
    limitDate = limit;
    anim::Player* body = player != nullptr ? player->getPartPlayer("dlg_otoku_address_dlg_otoku_ad_1") : nullptr;
    if (body != nullptr) {
        // The limit is passed on as stored; without the body part both the deadline and the
        // address button are left out, while the close button is still made.
        CommonUtil::setEndDate(body, limitDate, nullptr, 28);
        makeButton(body, "button_address_address", [this](anim::CustomSprite* sender) {
            // The flag is what holds the page to one opening; disabling the button needs a sender,
            // which may be null.
            if (pageOpened)
                return;
            if (sender != nullptr)
                sender->setButtonEnabled(false);
            openAddressPage();
        });
    }
    if (player != nullptr)
        makeButton(player, "button_common_close2_1",
            [this](anim::CustomSprite*) { close(pageOpened ? RESULT_OK : RESULT_CANCEL); });
    return true;
}

void RealGoodsAddressDialog::openAddressPage()
{
    pageOpened = true;
    const ConfigInfo* config = ConfigInfo::getInstance();
    // Without a config the server type counts as 0, which selects the production host.
    uirole::platformBridge().openInAppBrowser(makeAddressUrl(config != nullptr ? config->getServerType() : 0,
        runningEventId(), uirole::playerState().getPlayerId(), commodityId));
}

std::string RealGoodsAddressDialog::makeAddressUrl(
    int serverType, const std::string& eventId, const std::string& playerId, int32_t commodity)
{
    // Both ids are text and are encoded so that a character such as & can't split the query; the
    // commodity is a plain number and needs no encoding. An empty event id still leaves its
    // parameter in place, with no value.
    return std::string(serverType == 0 ? kProductionHost : kOtherHost)
        + "/login_present.php?eventId=" + CommonUtil::percentEncode(eventId)
        + "&playerId=" + CommonUtil::percentEncode(playerId) + "&commodityId=" + std::to_string(commodity);
}

std::string RealGoodsAddressDialog::runningEventId()
{
    const EventInfo* events = EventInfo::getInstance();
    const EventData* event = events != nullptr ? events->getHeldEventDataByType(kAddressRealGoodsEventType, false) : nullptr;
    return event != nullptr ? event->getEventId() : std::string();
}
