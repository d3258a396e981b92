/*
 * Two dialogs for choosing the order of a list, one for characters and one for backgrounds; the
 * choice stays in sortId for whoever reads the closed dialog. The character dialog stays open
 * while order and filter are changed, redraws its marks each time and ends with RESULT_OK. The
 * background dialog closes with RESULT_OK as soon as an order is picked, and its other exits here
 * give RESULT_CANCEL. Orders count from 0, while the button parts count from 1.
 */
#include "game/features/collection/QuroListSortDialog.h"

#include "anim/CustomSprite.h"
#include "anim/Player.h"
#include "engine/text/CCLabel.h"
#include "game/features/collection/CollectionLookups.h"
#include "game/ui/CommonUtil.h"
#include "game/ui/UiRoles.h"

#include <string>

namespace {

using collection::kTextColor;
const engine::Color3B kChosenColor(210, 120, 92);
// The orders' words, large enough that dense Japanese and Chinese letters keep their strokes at
// the default window.
constexpr int kListFontSize = 30;
// The order on the sort button's plate: the longest order's word stays on the plate.
constexpr int kPlateFontSize = 18;

// Does nothing when the owner or its text part is absent, so callers pass the result of
// getPartPlayer unchecked.
void setSortLabel(anim::Player* owner, const std::string& key, const engine::Color3B& color, int size,
    const engine::Vec2& anchor)
{
    anim::CustomSprite* part = owner != nullptr ? owner->getPart("ui_systemfont_sort") : nullptr;
    if (part == nullptr)
        return;
    // The old label goes first, found by the name given below; otherwise each refresh would lay
    // another text over the last.
    part->removeChildByName("text");
    if (engine::Label* label = CommonUtil::createLabel(uirole::textSource().getText(key), anchor, color, size)) {
        label->setName("text");
        part->addChild(label);
    }
}

// Order 2 gives LS_TEXT_QURO_SORT_2; the number is the order itself, not the button's.
std::string sortKey(int id)
{
    return "LS_TEXT_QURO_SORT_" + std::to_string(id);
}

} // namespace

QuroListSortDialog* QuroListSortDialog::create(int sortId, bool ownedOnly)
{
    return makeDialogWith<QuroListSortDialog>(
        [&](QuroListSortDialog* dialog) { return dialog->initWithSortId(sortId, ownedOnly); });
}

bool QuroListSortDialog::initWithSortId(int id, bool owned)
{
    if (!BaseDialog::init())
        return false;
    sortId = id;
    ownedOnly = owned;
    makeButton(player, "button_sort", [this](anim::CustomSprite*) { closeIfActive(RESULT_OK); });
    // Set once: it names the order the dialog opened with.
    setSortLabel(player != nullptr ? player->getPartPlayer("button_sort") : nullptr, sortKey(sortId), kTextColor,
        kPlateFontSize,
        engine::Vec2(0.5f, 0.5f));
    anim::Player* list = player != nullptr ? player->getPartPlayer("dlg_sort_ch") : nullptr;
    // Without the list part the dialog still opens and can be closed; sortId and ownedOnly then
    // keep the values passed in.
    if (list == nullptr)
        return true;
    // Button button_sort_list_1 selects order 0 and button_sort_list_4 order 3; i is captured by
    // value, so each button keeps its own order.
    for (int i = 0; i < 4; ++i)
        makeButton(list, ("button_sort_list_" + std::to_string(i + 1)).c_str(),
            [this, i](anim::CustomSprite*) { selectSort(i); });
    makeButton(list, "button_filter_list_1", [this](anim::CustomSprite*) { toggleOwnedOnly(); });
    refreshSortList();
    refreshFilter();
    return true;
}

// Only records the order and moves the mark; the dialog stays open, so several choices can be
// tried and the last one counts.
void QuroListSortDialog::selectSort(int id)
{
    sortId = id;
    refreshSortList();
}

void QuroListSortDialog::toggleOwnedOnly()
{
    ownedOnly = !ownedOnly;
    refreshFilter();
}

void QuroListSortDialog::refreshSortList()
{
    anim::Player* list = player != nullptr ? player->getPartPlayer("dlg_sort_ch") : nullptr;
    if (list == nullptr)
        return;
    // All four entries are redrawn, which also takes the mark and colour off the previous choice.
    // A sortId outside 0 to 3 leaves none marked.
    for (int i = 0; i < 4; ++i) {
        anim::Player* entry = list->getPartPlayer("button_sort_list_" + std::to_string(i + 1));
        if (entry == nullptr)
            continue;
        entry->setPartVisible("ui_sortlist_point", i == sortId);
        setSortLabel(entry, sortKey(i), i == sortId ? kChosenColor : kTextColor, kListFontSize, engine::Vec2(0, 0.5f));
    }
}

// The filter is independent of the order: its single entry is marked while ownedOnly is true and
// returns to the plain colour when it is switched off.
void QuroListSortDialog::refreshFilter()
{
    anim::Player* list = player != nullptr ? player->getPartPlayer("dlg_sort_ch") : nullptr;
    anim::Player* entry = list != nullptr ? list->getPartPlayer("button_filter_list_1") : nullptr;
    if (entry == nullptr)
        return;
    entry->setPartVisible("ui_sortlist_point", ownedOnly);
    setSortLabel(entry, "LS_TEXT_QURO_SORT_FILTER", ownedOnly ? kChosenColor : kTextColor, kListFontSize,
        engine::Vec2(0, 0.5f));
}

void QuroListSortDialog::onTouchEnded(engine::Touch* touch, engine::Event* event)
{
    NoTutorialBaseDialog::onTouchEnded(touch, event);
    // A touch no button took closes the dialog; the choices made so far apply.
    closeIfActive(RESULT_OK);
}

BgListSortDialog* BgListSortDialog::create(int sortId)
{
    return makeDialogWith<BgListSortDialog>([&](BgListSortDialog* dialog) { return dialog->initWithSortId(sortId); });
}

bool BgListSortDialog::initWithSortId(int id)
{
    if (!BaseDialog::init())
        return false;
    sortId = id;
    // Closing by this button keeps the order the dialog opened with, because sortId changes only
    // together with RESULT_OK below.
    makeButton(player, "button_sort", [this](anim::CustomSprite*) { closeIfActive(RESULT_CANCEL); });
    setSortLabel(player != nullptr ? player->getPartPlayer("button_sort") : nullptr,
        "LS_TEXT_BG_SORT_" + std::to_string(sortId), kTextColor, kPlateFontSize, engine::Vec2(0.5f, 0.5f));
    anim::Player* list = player != nullptr ? player->getPartPlayer("dlg_sort_bg") : nullptr;
    if (list == nullptr)
        return true;
    for (int k = 1; k <= 2; ++k) {
        const std::string name = "button_sort_list_" + std::to_string(k);
        makeButton(list, name.c_str(), [this, k](anim::CustomSprite*) {
            // Checked before sortId is written, so a tap on a dialog that is no longer active
            // cannot alter the order its owner reads.
            if (!active)
                return;
            sortId = k - 1;
            close(RESULT_OK);
        });
        // Drawn once against the opening order: a pick closes the dialog, so no refresh is needed.
        setSortLabel(list->getPartPlayer(name), "LS_TEXT_BG_SORT_" + std::to_string(k - 1),
            k - 1 == id ? kChosenColor : kTextColor, kListFontSize, engine::Vec2(0, 0.5f));
        // The current order cannot be picked again; opened with order 0, the dialog disables
        // button_sort_list_1.
        if (k - 1 == id)
            list->setButtonEnabled(name, false);
    }
    return true;
}

// Here a touch elsewhere cancels, unlike in the character dialog, since no choice can be pending
// while this one is open.
void BgListSortDialog::onTouchEnded(engine::Touch* touch, engine::Event* event)
{
    NoTutorialBaseDialog::onTouchEnded(touch, event);
    closeIfActive(RESULT_CANCEL);
}
