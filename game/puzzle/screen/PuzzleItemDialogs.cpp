/*
 * Builds the dialogs around using an item or a skill during a puzzle, and finds the item rows they
 * show. Each create function allocates a dialog, lets its init load the layout, and hands it back
 * autoreleased, or null when init fails. The init methods then fill named layout parts with text,
 * icons and numbers, skipping what the layout lacks. The dialogs carry out no purchase, item or
 * skill themselves: they close with a result code, and whoever opened them acts on it. An item is
 * addressed by its index in puzzleItemList, so the list given for the same tutorial flag has to
 * agree between the buttons and the buy question.
 */
#include "game/puzzle/screen/PuzzleItemDialogs.h"

#include "anim/CustomSprite.h"
#include "anim/Player.h"
#include "engine/core/CCLog.h"
#include "engine/scene/CCSprite.h"
#include "engine/text/CCLabel.h"
#include "game/api/CommodityInfo.h"
#include "game/api/PlayerData.h"
#include "game/api/PlayerInfo.h"
#include "game/api/QuroInfo.h"
#include "game/master/QuroMast.h"
#include "game/master/QuroSkillMast.h"
#include "game/puzzle/Quro.h"
#include "game/puzzle/screen/PlayEndRules.h"
#include "game/ui/CommonUtil.h"
#include "game/ui/FeatureDirectory.h"
#include "game/ui/UiFrameRoles.h"
#include "game/ui/UiRoles.h"

#include <algorithm>
#include <cstdio>
#include <new>

namespace {

// Runs the two-phase creation shared by the dialogs: a failed init deletes the half-built object,
// a successful one leaves it autoreleased, so the caller has to add or retain it. Args is deduced
// from the init signature and from the call, so the arguments passed must have exactly the
// parameter types, such as int and bool, with no conversion.
template <class T, class... Args> T* finishWith(T* dialog, bool (T::*init)(Args...), Args... args)
{
    if (dialog == nullptr)
        return nullptr;
    if (!(dialog->*init)(args...)) {
        delete dialog;
        return nullptr;
    }
    dialog->autorelease();
    return dialog;
}

// Through the player: it sets every part's visibility from its key frames each frame, so a part
// hidden on the sprite itself would show again on the next frame.
void setPartVisible(anim::Player* host, const char* part, bool visible)
{
    if (host != nullptr)
        host->setPartVisible(part, visible);
}

// The label is added as a child of the part and nothing is removed first, so a second call for the
// same part would lay one text over the other. A missing part is passed over.
void setPartLabel(anim::Player* host, const char* part, const std::string& text, float size)
{
    anim::CustomSprite* sprite = host != nullptr ? host->getPart(part) : nullptr;
    if (sprite == nullptr)
        return;
    if (engine::Label* label = CommonUtil::createLabel(text, engine::Vec2(0, 0.5f), engine::Color3B::WHITE, size))
        sprite->addChild(label);
}

} // namespace

// The pointers are borrowed from the commodity map and stay valid only as long as its rows do.
// Without commodity data the list is empty, which callers have to expect before they index it.
std::vector<const CommodityMast*> puzzleItemList(bool specialTutorial)
{
    std::vector<const CommodityMast*> list;
    const CommodityInfo* commodities = CommodityInfo::getInstance();
    if (commodities == nullptr)
        return list;
    const int type = specialTutorial ? 41 : 4;
    for (const auto& entry : commodities->commodityMastMap)
        if (entry.second != nullptr && entry.second->type == type)
            list.push_back(entry.second.get());
    return list;
}

// --- the overlay while a target is chosen -------------------------------------------------------

PuzzleItemUseDialog* PuzzleItemUseDialog::create(
    const CommodityMast* item, int listIndex, bool free, bool specialTutorial)
{
    return finishWith(new (std::nothrow) PuzzleItemUseDialog(), &PuzzleItemUseDialog::initWithItem, item, listIndex,
        free, specialTutorial);
}

// Only a missing item or a failed base init makes this fail. Without a player the dialog still
// succeeds, with its flags set but no parts filled and no close button wired.
bool PuzzleItemUseDialog::initWithItem(const CommodityMast* item, int listIndex, bool free, bool specialTutorial)
{
    if (item == nullptr || !BaseDialog::init())
        return false;
    _locked = false;
    _free = free;
    _specialTutorial = specialTutorial;
    if (player != nullptr) {
        makeButton(player, "button_puzzle_item_puzzle_i_1", nullptr);
        if (anim::Player* icon = player->getPartPlayer("button_puzzle_item_puzzle_i_1")) {
            char cell[32];
            // The list index counts from 0 and the cell names from 1: index 0 gives
            // "ui_button_item_b-1", index 2 gives "ui_button_item_b-3".
            std::snprintf(cell, sizeof cell, "ui_button_item_b-%d", listIndex + 1);
            CommonUtil::setPartTexture(icon, "ui_button_item", cell);
        }
        std::string title = item->name;
        if (free)
            title += " " + uirole::textSource().getText("LS_TEXT_ONE_TIME_FREE");
        setPartLabel(player, "systemfont_title", title, 28);
        // Without its measure the note keeps the lines it was written with.
        const std::vector<std::string> lines = player->getPart("systemfont_explain_1") != nullptr
            ? CommonUtil::addLineFeedForPart(item->note, 24, player, "systemfont_explain_1", false)
            : CommonUtil::split(item->note, false);
        // The layout has two text parts, so a third line of the note and those after it are not
        // shown. Each line is tested first because a note may give fewer than two.
        if (!lines.empty())
            setPartLabel(player, "systemfont_1", lines[0], 24);
        if (lines.size() > 1)
            setPartLabel(player, "systemfont_2", lines[1], 24);
        setPartVisible(player, "badge_item_free", free);
        const PlayerData* owner = PlayerInfo::getPlayerData();
        const int count = owner != nullptr ? owner->getItemCount(item->commodityId) : 0;
        if (anim::Player* badge = player->getPartPlayer("badge_item_badge_item_1")) {
            // The count badge and the free badge exclude each other: a free use hides the count
            // even when the player owns some, and a count of 0 shows neither unless the use is
            // free.
            badge->setVisible(count >= 1 && !free);
            if (anim::Player* number = badge->getPartPlayer("num_badge_item"))
                CommonUtil::addDigitNumberSprite(number, count, 6);
        }
        makeButton(player, "button_close_3_close_3_1", [this](anim::CustomSprite*) { requestCancel(); });
        // This stops the buttons, while requestCancel tests the same flag for the back key, which
        // does not go through them.
        if (specialTutorial)
            setButtonsReact(false);
    }
    return true;
}

// The close button and the back key both end here, so the lock and the tutorial rule hold for
// either.
void PuzzleItemUseDialog::requestCancel()
{
    if (_locked || _specialTutorial)
        return;
    closeIfActive(RESULT_CANCEL);
}

// --- the buy question -----------------------------------------------------------------------------

PuzzleItemAskDialog* PuzzleItemAskDialog::create(int listIndex, bool sale, bool specialTutorial)
{
    return finishWith(new (std::nothrow) PuzzleItemAskDialog(), &PuzzleItemAskDialog::initWithIndex, listIndex, sale,
        specialTutorial);
}

// Only the cancel button is listed. The buy button is wired in initWithIndex, because whether it
// exists for the player depends on the balance.
void PuzzleItemAskDialog::getDialogButtons(std::vector<DialogButton>& entries) const
{
    entries.push_back({ "dlg_puzzle_item_dlg_item_as", "button_common_cancel_2", RESULT_CANCEL });
}

// The index is checked against a freshly built list before the base init, so a stale or negative
// index fails without loading a layout. With three items, 0 to 2 pass and 3 is logged and refused.
bool PuzzleItemAskDialog::initWithIndex(int listIndex, bool sale, bool specialTutorial)
{
    const std::vector<const CommodityMast*> items = puzzleItemList(specialTutorial);
    if (listIndex < 0 || static_cast<size_t>(listIndex) >= items.size()) {
        engine::log("PuzzleItemAskDialog: no item at %d", listIndex);
        return false;
    }
    _item = items[static_cast<size_t>(listIndex)];
    _sale = sale;
    if (!BaseDialog::init())
        return false;
    // Remembers the sale running as the question opens; the check in onBuyTapped needs it to
    // notice a sale that began in the meantime.
    storeCurrentSaleEvent();
    // With a price of 100, a discount price of 60 and a balance of 80, the buy button is offered
    // in a sale and not outside one. Without player data it is never offered.
    const int price = sale ? _item->discountPrice : _item->price;
    const PlayerData* owner = PlayerInfo::getPlayerData();
    // The balance of the item's own price type decides, coins for coin items.
    _offersBuy = owner != nullptr && playend::canAfford(_item->priceType, price, owner->getRuby(), owner->getCoin());
    anim::Player* panel = player != nullptr ? player->getPartPlayer("dlg_puzzle_item_dlg_item_as") : nullptr;
    if (panel != nullptr) {
        CommonUtil::setRewardIcon(panel, "ui_gifticon_item", _item->commodityId, 0, false, false, false);
        if (anim::Player* number = panel->getPartPlayer("num_set_right_num_1digit_1"))
            CommonUtil::addNumberSprite(number, _item->number, 4);
        if (sale) {
            if (anim::Player* numbers = panel->getPartPlayer("num_set_ruby_num_set_2_sale_1"))
                CommonUtil::setShopPriceNumbers(numbers, _item->price, _item->discountPrice);
        } else {
            CommonUtil::setDigitPartNumber(
                panel->getPartPlayer("num_set_ruby_num_set_2"), _item->price, "num_set_right_num_%ddigit_1", 4);
        }
        // The plain price and the sale price are separate parts of one layout, so exactly one of
        // them must be switched on.
        setPartVisible(panel, "num_set_ruby_num_set_2", !sale);
        setPartVisible(panel, "num_set_ruby_num_set_2_sale_1", sale);
        setPartVisible(panel, "ui_banner_shop_dummy", sale && getStoredSaleEvent() != 0);
        setPartVisible(panel, "ui_txt_attention_clear_ticket_buy", !_offersBuy);
        // An item the player cannot pay for gets the attention text, and its buy button is both
        // hidden and left without a handler.
        if (_offersBuy)
            makeButton(panel, "button_common_ok_1", [this](anim::CustomSprite*) { onBuyTapped(); });
        else
            setPartVisible(panel, "button_common_ok_1", false);
    }
    return true;
}

// The guard repeats the balance decision because this method is public and can be reached without
// the button. RESULT_OK is sent from inside the sale check, so the question does not close as
// bought before that check lets it through.
void PuzzleItemAskDialog::onBuyTapped()
{
    if (!_offersBuy || !isActive())
        return;
    checkAndDoProc(
        this, [this] { close(RESULT_OK); }, false);
}

// --- the bought notice ----------------------------------------------------------------------------

PuzzleItemBoughtDialog* PuzzleItemBoughtDialog::create(int commodityId, int subId, int count)
{
    // finishWith does not fit here: init is inherited, so a pointer to it belongs to a base class,
    // and the template could not deduce a single T from it and the dialog.
    auto* dialog = new (std::nothrow) PuzzleItemBoughtDialog();
    if (dialog == nullptr)
        return nullptr;
    if (!dialog->init()) {
        delete dialog;
        return nullptr;
    }
    dialog->autorelease();
    // The panel can be filled only after init, which is what loads the player. If the panel is
    // missing the notice is still returned.
    if (anim::Player* panel
        = dialog->player != nullptr ? dialog->player->getPartPlayer("dlg_puzzle_item_dlg_item_bo") : nullptr) {
        CommonUtil::setRewardIcon(panel, "ui_gifticon_item", commodityId, subId, false, false, false);
        if (anim::Player* number = panel->getPartPlayer("num_set_right_num_1digit_1"))
            CommonUtil::addNumberSprite(number, count, 4);
    }
    return dialog;
}

void PuzzleItemBoughtDialog::getDialogButtons(std::vector<DialogButton>& entries) const
{
    entries.push_back({ "dlg_puzzle_item_dlg_item_bo", "button_common_ok_1", RESULT_OK });
}

// --- the skill overlay ------------------------------------------------------------------------------

namespace {

// The description's lines start at this size and shrink only to fit their measure; smaller would
// not read at the default window.
constexpr int kExplainFontSize = 28;

} // namespace

SkillUseDialog* SkillUseDialog::create(int quroId, bool selectMode)
{
    auto* dialog = new (std::nothrow) SkillUseDialog();
    if (dialog == nullptr)
        return nullptr;
    // The layout depends on the mode, which init reads.
    dialog->_selectMode = selectMode;
    return finishWith(dialog, &SkillUseDialog::initWithQuro, quroId, selectMode);
}

void SkillUseDialog::getDialogButtons(std::vector<DialogButton>& entries) const
{
    // No panel is named because the close button lies on the dialog's own layout, where
    // initWithQuro fetches it too.
    entries.push_back({ nullptr, "button_close_3_close_3_1", RESULT_CANCEL });
}

// The character is shown even when the player's data has no such quro or it has no skill; only the
// title and the description are then left out.
bool SkillUseDialog::initWithQuro(int quroId, bool selectMode)
{
    _selectMode = selectMode;
    if (!BaseDialog::init())
        return false;
    // Tested once, while the dialog is built, and it covers the buttons. The tap beside them and
    // the back key are tested in requestCancel at the moment they happen.
    if (uirole::tutorials().isPlaying())
        setButtonsReact(false);
    const PlayerData* owner = PlayerInfo::getPlayerData();
    const PlayerQuroData* quro = owner != nullptr
        ? owner->findPlayerQuro([quroId](const PlayerQuroData& entry) { return entry.quroId == quroId; })
        : nullptr;
    const QuroSkillMast* skill = quro != nullptr && quro->skill1 != nullptr ? quro->skill1 : nullptr;
    showCharacter(quroId);
    if (player != nullptr && skill != nullptr) {
        setPartLabel(player, "systemfont_title", skill->name, 28);
        const QuroInfo* quros = QuroInfo::getInstance();
        const QuroMast* mast = quros != nullptr ? quros->quroMastMap.find(quroId) : nullptr;
        // The description is made for the quro's own skill level and growth. Without a master row
        // there is no growth id to ask with, so the skill's fixed note stands in. A skill implies
        // a quro here, so quro needs no further test.
        const std::string text = quros != nullptr && mast != nullptr
            ? quros->getSkillDescription(skill->skillId, mast->activeSkillGrowthId, quro->skillLevel)
            : skill->note;
        const std::vector<std::string> lines = CommonUtil::split(text, false);
        const char* const lineParts[2][2]
            = { { "systemfont_1", "systemfont_explain_1" }, { "systemfont_2", "systemfont_explain_2" } };
        for (std::size_t i = 0; i < 2 && i < lines.size(); ++i) {
            // Each line is measured on its own against its explain part, so a long first line may
            // come out smaller than a short second one. The text itself goes on the other part of
            // the pair.
            const int size = CommonUtil::getFitFontSizeForPart(player, lines[i], kExplainFontSize, lineParts[i][1]);
            setPartLabel(player, lineParts[i][0], lines[i], static_cast<float>(size));
        }
    }
    // The close button is a square face with an item's picture slot, which this panel leaves empty.
    if (anim::Player* close = player != nullptr ? player->getPartPlayer("button_close_3_close_3_1") : nullptr)
        close->setPartVisible("ui_button_item", false);
    return true;
}

void SkillUseDialog::showCharacter(int quroId)
{
    constexpr const char* kPart = "ch_skill_select_skill_select_1";
    anim::CustomSprite* part = player != nullptr ? player->getPart(kPart) : nullptr;
    if (part == nullptr)
        return;
    // The part's own children are hidden rather than removed, and this happens before the art is
    // made, so the part stays empty if no art can be created.
    for (engine::Node* child : part->getChildren())
        child->setVisible(false);
    if (engine::Sprite* art = Quro::createQuroAnimeCurrentFacing(quroId)) {
        art->setName("skill_character");
        // A child stands in the part's own space, its origin the frame's lower left corner: the
        // face goes to the frame's middle, as large as the frame holds it.
        const engine::Size frame = part->getContentSize();
        const engine::Size own = art->getContentSize();
        art->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        art->setPosition(frame.width / 2, frame.height / 2);
        // The smaller ratio keeps the whole face inside the frame without distorting it. A frame
        // of 200 by 100 and art of 100 by 200 give ratios 2 and 0.5, so the art is drawn at 50 by
        // 100. The test for sizes above 0 prevents a division by zero.
        if (frame.width > 0 && frame.height > 0 && own.width > 0 && own.height > 0)
            art->setScale(std::min(frame.width / own.width, frame.height / own.height));
        player->addChildToPart(kPart, art, 0);
    }
}

void SkillUseDialog::requestCancel()
{
    if (uirole::tutorials().isPlaying())
        return;
    closeIfActive(RESULT_CANCEL);
}

// Kinds are listed one by one because their groups do not follow number ranges: 111, 112 and 114
// share one prompt while 113 has another, and 202 differs from 201 and 203. A new kind falls to
// the empty string until it is added here, so callers have to handle that.
std::string skillSelectText(int kind)
{
    switch (kind) {
    case 1:
    case 4:
    case 5:
    case 6:
    case 501:
    case 511:
    case 521:
        return "anm_skill_select_txt/skill_select_txt_whole";
    case 2:
    case 3:
    case 101:
    case 102:
    case 111:
    case 112:
    case 114:
    case 202:
    case 301:
    case 302:
    case 304:
    case 451:
        return "anm_skill_select_txt/skill_select_txt";
    case 11:
    case 211:
    case 401:
    case 402:
        return "anm_skill_select_txt/skill_select_txt_probablly";
    case 113:
    case 201:
    case 203:
    case 204:
    case 303:
        return "anm_skill_select_txt/skill_select_txt_random";
    default:
        return {};
    }
}

namespace {

// The fallback applies only to an absent key; a value that is present goes through asInt, whatever
// type it was stored as.
int intArg(const engine::ValueMap& args, const char* key, int fallback)
{
    const auto found = args.find(key);
    return found != args.end() ? found->second.asInt() : fallback;
}

} // namespace

void registerPuzzleScreenDialogs(feature::FeatureHost& host)
{
    // The class name and the keys are matched as strings, so renaming one here without its callers
    // falls back to the defaults or finds no dialog, with no error from the compiler.
    host.registerDialog("PuzzleItemBoughtDialog", [](const engine::ValueMap& args) -> BaseDialog* {
        return PuzzleItemBoughtDialog::create(
            intArg(args, "commodityId", 0), intArg(args, "subId", 0), intArg(args, "amount", 1));
    });
}
