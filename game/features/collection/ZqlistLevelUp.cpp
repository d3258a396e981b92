// The level-up for coins: the confirmation (price, coin check, request) and the result.
//
//   OK ─► coins (less those reserved for pre-game items) below the price? ─► coin shop, stays open
//      └► inactive ─► [tutorial step 70502: set-my-character first] ─► level-up request
//           answer 0 ─► coins down by the price, level + 1, "event_UpdateCoin", close 0
//           10017    ─► the sale ends here too, message, close 2
//           other    ─► nothing changes, close 1
#include "game/features/collection/ZqlistDialogs.h"

#include "anim/CustomSprite.h"
#include "anim/HostServices.h"
#include "anim/Player.h"
#include "engine/core/CCLog.h"
#include "engine/director/CCDirector.h"
#include "engine/director/CCEventDispatcher.h"
#include "game/api/ApiSessionHost.h"
#include "game/api/ClientState.h"
#include "game/api/GameInfo.h"
#include "game/api/HttpData.h"
#include "game/api/HttpInfo.h"
#include "game/api/PlayerData.h"
#include "game/api/QuroInfo.h"
#include "game/features/collection/CollectionLookups.h"
#include "game/puzzle/Quro.h"
#include "game/ui/CommonUtil.h"
#include "game/ui/FeatureDirectory.h"
#include "game/ui/SaleEventChecker.h"
#include "game/ui/UiFrameRoles.h"

namespace {

using collection::kLevelUpSaleTarget;
constexpr int kSaleEndedResult = 10017;
constexpr int kSetFirstCharacterStep = 70502;

using collection::findQuro;
using collection::playerData;
using collection::showNumber;

// Looked up afresh on each call and not cached, so a sale whose end date has been moved to now
// stops being found. Null means either that no level-up sale is running or that there is no game
// info.
const SaleEventData* runningLevelUpSale()
{
    const GameInfo* game = GameInfo::getInstance();
    return game != nullptr ? game->getActiveSaleEvent(kLevelUpSaleTarget) : nullptr;
}

} // namespace

// --- the confirmation ----------------------------------------------------------------------------

int ZqlistLevelUpConfirmDialog::getPrice(int quroId, bool half)
{
    // The free case is decided first, from the whole collection and not from this character, so
    // the cost table is not consulted at all while hasQuroAboveLevel1() is false. After that the
    // row is chosen by the level the character has now, not the one it is going to. A character
    // that is not owned or has no row also yields 0, so a result of 0 does not prove that the
    // level-up is allowed. With a levelupCoin of 1001 the sale price is 500, because the integer
    // division drops the remainder.
    const PlayerData* owner = playerData();
    const QuroInfo* quros = QuroInfo::getInstance();
    const PlayerQuroData* owned = owner != nullptr ? owner->getPlayerQuro(quroId) : nullptr;
    if (owner == nullptr || !owner->hasQuroAboveLevel1())
        return 0;
    const QuroLevelupCostMast* cost
        = owned != nullptr && quros != nullptr ? quros->getLevelRecord(quroId, owned->level) : nullptr;
    const int price = cost != nullptr ? cost->levelupCoin : 0;
    return half ? price / 2 : price;
}

ZqlistLevelUpConfirmDialog* ZqlistLevelUpConfirmDialog::create(int quroId)
{
    return makeDialogWith<ZqlistLevelUpConfirmDialog>(
        [&](ZqlistLevelUpConfirmDialog* dialog) { return dialog->initWithQuroId(quroId); });
}

void ZqlistLevelUpConfirmDialog::getDialogButtons(std::vector<DialogButton>& entries) const
{
    entries.push_back({ "dlg_zqlist_levelup_dlg_zqli_1", "button_common_cancel_1", RESULT_CANCEL });
}

// Both arguments are ignored and sizeIndex keeps the caller's value.
anim::CustomSprite* ZqlistLevelUpConfirmDialog::getTutorialFocusPart(int, int&)
{
    anim::Player* content = getContentPlayer();
    return content != nullptr ? content->getPart("button_common_ok_1") : nullptr;
}

// saleActive is read once here and kept for the dialog's life: the price drawn, the price checked
// in doCoinCheck and the flag sent with the request all follow it, so they agree even if the sale
// changes while the dialog is open.
bool ZqlistLevelUpConfirmDialog::initWithQuroId(int id)
{
    saleActive = runningLevelUpSale() != nullptr;
    const PlayerData* owner = playerData();
    const PlayerQuroData* owned = owner != nullptr ? owner->getPlayerQuro(id) : nullptr;
    const QuroMast* quro = findQuro(id);
    if (owned == nullptr || quro == nullptr)
        return false;
    // The picture and the waiting piece; the name stays as the layout has it.
    if (!ZqlistBaseDialogWithQuro::initWithQuroId(id))
        return false;
    anim::Player* content = getContentPlayer();
    if (content == nullptr)
        return true;
    const int level = owned->level;
    showNumber(content, "num_score", collection::scoreAtLevel(*quro, level, owned->addScore), 6);
    showNumber(content, "num_quro_level_now", level, 6);
    // The preview is worked out locally from level + 1; nothing is changed on the owned record.
    // With base 100, growth 10, addScore 5 and level 4, the page shows 135 now and 145 after.
    showNumber(content, "num_quro_score_after", collection::scoreAtLevel(*quro, level + 1, owned->addScore), 6);
    showNumber(content, "num_quro_level_after", level + 1, 4);
    // The limit belongs to the owned character: the master's maxLv plus the levels added to this
    // one, so 50 with 5 added shows 55.
    showNumber(content, "num_quro_level_max", quro->maxLv + owned->addLimitLevel, 6);
    showNumber(content, "num_quro_level_max_1", quro->maxLv + owned->addLimitLevel, 6);
    const int price = getPrice(id, false);
    CommonUtil::setPartNumberPlayer(content, "num_set_right_num_6digit_1", 2, price);
    // Exactly one price layout is visible: the single number without a sale, or the full price,
    // the halved price and the sale badges with one. All the numbers are filled in either way, and
    // only the visibility differs.
    content->setPartVisible("num_set_right_num_6digit_1", !saleActive);
    showNumber(content, "num_set_right_num_6digit_2", price, 4);
    showNumber(content, "num_shop_sale", getPrice(id, true), 4);
    for (const char* part :
        { "num_set_right_num_6digit_2", "num_shop_sale", "badge_icon_coin_half_3", "ui_sale_correct_2" })
        content->setPartVisible(part, saleActive);
    content->setPartVisible("num_quro_level_new", false);
    makeButton(content, "button_common_ok_1", [this](anim::CustomSprite*) { doCoinCheck(quroId); });
    return true;
}

void ZqlistLevelUpConfirmDialog::doCoinCheck(int id)
{
    if (!active || requestSent)
        return;
    const PlayerData* owner = playerData();
    if (owner == nullptr)
        return;
    // Computed again at the tap, but with the saleActive kept from opening. This same value
    // travels through sendLevelUp and is what gets deducted on success.
    const int price = getPrice(id, saleActive);
    // Reserved coins count as already spent: 1000 coins with 300 reserved against a price of 800
    // leaves 700 and opens the shop. Having exactly the price is enough. This branch must come
    // before setActive(false) and requestSent, so that OK still works after the player returns
    // from the shop.
    if (owner->getCoin() - owner->getPendingItemCoin() < price) {
        // The coin-shortage flow: the shops' coin shop over this dialog, which stays open.
        openShopDialog(
            [] {
                BaseDialog* shop = createFeatureDialog("CoinShopDialog");
                if (shop == nullptr)
                    engine::log("ZqlistLevelUpConfirmDialog: no coin shop to open");
                return shop;
            },
            nullptr, false);
        return;
    }
    setActive(false);
    requestSent = true;
    HttpInfo* http = HttpInfo::getInstance();
    if (http == nullptr) {
        engine::log("ZqlistLevelUpConfirmDialog: no API client; the level-up is not sent");
        return;
    }
    // step is filled by getCurrentStep, so the order of the && chain matters: tutorialId is read
    // only after that call has succeeded.
    uirole::TutorialStep step;
    const bool firstCharacterStep = uirole::tutorials().isPlaying() && uirole::tutorials().getCurrentStep(step)
        && step.tutorialId == kSetFirstCharacterStep;
    if (firstCharacterStep) {
        const PlayerQuroData* lowest = owner->getLowestOwnedQuro();
        std::vector<int32_t> ids;
        if (lowest != nullptr)
            ids.push_back(lowest->quroId);
        // Keeps the dialog alive until the answer arrives. sendLevelUp takes its own reference
        // when it sends, before this one is dropped, so the dialog survives from one request to
        // the next.
        retain();
        http->reqSetMyQuro(
            [this, price](HttpData*) {
                sendLevelUp(price);
                release();
            },
            ids, 0, true);
        return;
    }
    sendLevelUp(price);
}

void ZqlistLevelUpConfirmDialog::sendLevelUp(int price)
{
    HttpInfo* http = HttpInfo::getInstance();
    if (http == nullptr)
        return;
    // Balanced by exactly one release() on each of the three answer paths below; a new path needs
    // its own. Where close() is called, release() comes after it, because it may drop the last
    // reference and nothing may touch the dialog afterwards.
    retain();
    http->reqLevelUpQuro(
        [this, price](HttpData* answer) {
            // A missing answer becomes -1 and so takes the path of any other failure: no coins are
            // taken and no level is given.
            const int code = answer != nullptr ? answer->getSystemResultCode() : -1;
            if (code == kSaleEndedResult) {
                // NOTE: the holder keeps the sale record; ending it here makes it stop counting
                // as running at once.
                if (const SaleEventData* sale = runningLevelUpSale())
                    const_cast<SaleEventData*>(sale)->setEndDate(ClientState::sessionHost()->getServerTime());
                // The reference is held until the message calls back, since that callback still
                // uses this dialog.
                GachaSaleEventChecker::showRequiredCoinUpdateMessageDialog([this] {
                    close(RESULT_SALE_ENDED);
                    release();
                });
                return;
            }
            if (code != 0) {
                // Only a plain success grants the level: any other code changes nothing.
                engine::log("ZqlistLevelUpConfirmDialog: level-up answered %d; nothing changes", code);
                close(RESULT_CANCEL);
                release();
                return;
            }
            // Player data is fetched again because the answer arrives later than the tap. The
            // coins are lowered before the event goes out, so its listeners read the new balance.
            if (PlayerData* owner = playerData()) {
                owner->setCoin(owner->getCoin() - price);
                engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent("event_UpdateCoin");
                if (PlayerQuroData* owned = owner->getPlayerQuro(quroId))
                    owned->level += 1;
            }
            close(RESULT_OK);
            release();
        },
        quroId, saleActive);
}

// --- the result ----------------------------------------------------------------------------------

ZqlistLevelUpDialog* ZqlistLevelUpDialog::create(int quroId)
{
    return makeDialogWith<ZqlistLevelUpDialog>(
        [&](ZqlistLevelUpDialog* dialog) { return dialog->initWithQuroId(quroId); });
}

void ZqlistLevelUpDialog::getDialogButtons(std::vector<DialogButton>& entries) const
{
    entries.push_back({ nullptr, "button_common_close2_", RESULT_OK });
}

anim::CustomSprite* ZqlistLevelUpDialog::getTutorialFocusPart(int, int&)
{
    // The close button is looked up on the dialog's own player, unlike the confirmation's OK
    // button, which sits in the content player.
    return player != nullptr ? player->getPart("button_common_close2_") : nullptr;
}

// Expects the level-up to be applied already: owned->level is the new level and the old values are
// derived from level - 1. A character just raised to 5 shows 4 and 5. Opened before the increment,
// the page would be one level behind.
bool ZqlistLevelUpDialog::initWithQuroId(int id)
{
    const PlayerData* owner = playerData();
    const PlayerQuroData* owned = owner != nullptr ? owner->getPlayerQuro(id) : nullptr;
    const QuroMast* quro = findQuro(id);
    if (owned == nullptr || quro == nullptr)
        return false;
    if (anim::HostServices* sound = anim::hostServices())
        sound->playSe(100);
    if (!ZqlistBaseDialogWithQuro::initWithQuroId(id))
        return false;
    anim::Player* content = getContentPlayer();
    const int level = owned->level;
    showNumber(content, "num_score_old_1", collection::scoreAtLevel(*quro, level - 1, owned->addScore), 6);
    showNumber(content, "num_quro_level_1", level - 1, 6);
    showNumber(content, "num_quro_score_after", collection::scoreAtLevel(*quro, level, owned->addScore), 6);
    showNumber(content, "num_quro_level_after", level, 4);
    if (Quro* piece = Quro::create(id)) {
        piece->setupAnime(51, false, nullptr);
        CommonUtil::attachNodeToPart(player, "ch_dummy", piece);
    }
    CommonUtil::setPartTexture(player, "ch_dummy_r_glow", "ui_dummy_common");
    // The two-line name is set here because the init call above goes to ZqlistBaseDialogWithQuro
    // directly, bypassing the class that handles the name.
    if (content != nullptr)
        CommonUtil::setTwoLineName(content->getPartPlayer("gacha_name_gacha_name_1"), quro->quroName,
            quro->productionName, "ui_dummy_systemfont_name1");
    return true;
}

// The event is sent only after the base class has done its own closing work, so listeners run
// after that.
void ZqlistLevelUpDialog::closed()
{
    ZqlistBaseDialogWithQuroName::closed();
    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent("event_CloseDialogQuroLevelUp");
}
