/*
 * Builds the scrolling index of help pages and the dialog that shows one page over it. The index
 * looks up its numbered buttons in the layout, hangs them in a scroll view and opens a page dialog
 * on a tap, or by itself once opened if it was created with a page. A page dialog loads its sheet,
 * puts one picture or a stack of pieces into a container and hangs that the same way. Both dialogs
 * are the delegate of their scroll view and pass its movement on to the scroll bar. Missing layout
 * parts leave out the scrolling content without failing the init.
 */
#include "game/features/options/OptionTutorialDialogs.h"

#include "anim/CustomSprite.h"
#include "anim/Player.h"
#include "engine/scene/CCSprite.h"
#include "game/api/ConfigInfo.h"
#include "game/ui/ScrollBarView.h"
#include "game/ui/ScrollPage.h"

#include <algorithm>
#include <cstdio>

namespace {

constexpr const char* kArea = "scroll_area";
constexpr const char* kAnchor = "anc_list_item";

// The buffer holds 63 characters and snprintf cuts what is longer, so patterns must stay short. A
// pattern with one number ignores b: "button_all_tuto_%03d" with 7 gives "button_all_tuto_007".
std::string formatted(const char* pattern, int a, int b = 0)
{
    char text[64];
    std::snprintf(text, sizeof(text), pattern, a, b);
    return text;
}

// Entries shown only while the garden is on.
bool isGardenEntry(int entry)
{
    return entry == 9 || entry == 10;
}

} // namespace

// --- OptionTutorialIndexDialog -------------------------------------------------------------------

OptionTutorialIndexDialog* OptionTutorialIndexDialog::create(int page)
{
    return makeDialogWith<OptionTutorialIndexDialog>(
        [page](OptionTutorialIndexDialog* dialog) { return dialog->initWithPage(page); });
}

void OptionTutorialIndexDialog::getDialogButtons(std::vector<DialogButton>& entries) const
{
    entries.push_back({ nullptr, "button_common_close2_1", RESULT_OK });
}

bool OptionTutorialIndexDialog::initWithPage(int firstPage)
{
    if (!BaseDialog::init())
        return false;
    page = firstPage;
    anim::Player* list = player != nullptr ? player->getPartPlayer(kListPart) : nullptr;
    if (list == nullptr || list->getPart(kArea) == nullptr)
        return true;
    list->setCascadeOpacityEnabled(true);
    indexPlayer = anim::Player::create();
    if (indexPlayer == nullptr || !indexPlayer->setData("ui_menu_option"))
        return true;
    indexPlayer->setCascadeOpacityEnabled(true);
    indexPlayer->play("set_tuto_index/set_tuto_index");
    const ConfigInfo* config = ConfigInfo::getInstance();
    const bool garden = config != nullptr && config->isOn("GARDEN");
    // Entries must be numbered from 1 without a gap, because the first missing part ends the loop.
    for (int entry = 1;; ++entry) {
        const std::string name = formatted("button_all_tuto_%03d", entry);
        if (indexPlayer->getPart(name) == nullptr)
            break;
        // Not swallowing: a drag that starts on an entry still scrolls the list.
        indexPlayer->makeButton(
            name, [this, entry](anim::CustomSprite*) { onEntryTapped(entry); }, false, false);
        // A hidden entry is still a part of the layout, so the loop goes on past it.
        if (isGardenEntry(entry) && !garden)
            indexPlayer->setPartVisible(name, false);
    }
    indexPlayer->setContentSize(indexPlayer->getCanvasSize());
    scrollView = scrollpage::hang(list, kArea, kAnchor, indexPlayer, this, false);
    if (scrollView == nullptr)
        return true;
    const float view = scrollView->getViewSize().height;
    const float content = indexPlayer->getContentSize().height;
    const float top = view - content;
    // The offset view minus content shows the top of the list, and a larger one shows rows further
    // down. With a view of 600 and content of 1500, top is -900; page 8 lies two rows past
    // kTopPages and asks for -900 + 204.8 = -695.2.
    const float wanted = page > kTopPages ? top + static_cast<float>(page - kTopPages) * kRowStep : top;
    // A page past the end shows the end.
    scrollView->setContentOffset(engine::Vec2(0, std::min(wanted, std::max(top, 0.0f))));
    // The bar comes after the first offset is set, so scrollViewDidScroll has to cope with a null
    // bar.
    scrollBar = ScrollBarView::create(scrollView, 2);
    return true;
}

void OptionTutorialIndexDialog::opened()
{
    BaseDialog::opened();
    if (page <= 0)
        return;
    const int shown = page;
    // Cleared before the page opens, so a further call of opened() does not open it again.
    page = 0;
    openDialogIfActive(OptionTutorialPageDialog::create(shown), nullptr);
}

void OptionTutorialIndexDialog::onEntryTapped(int entry)
{
    // The entries let touches through to the list, so a touch that has scrolled it must not count
    // as a tap on the entry.
    if (scrollView != nullptr && scrollView->isTouchMoved())
        return;
    openDialogIfActive(OptionTutorialPageDialog::create(entry), nullptr);
}

void OptionTutorialIndexDialog::scrollViewDidScroll(engine::extension::ScrollView*)
{
    if (scrollBar != nullptr)
        scrollBar->refresh();
}

// --- OptionTutorialPageDialog --------------------------------------------------------------------

std::string OptionTutorialPageDialog::sheetOf(int page)
{
    return formatted("ui/texture/ui_tuto_%03d", page);
}

OptionTutorialPageDialog* OptionTutorialPageDialog::create(int page)
{
    return makeDialogWith<OptionTutorialPageDialog>(
        [page](OptionTutorialPageDialog* dialog) { return dialog->initWithPage(page); });
}

OptionTutorialPageDialog::~OptionTutorialPageDialog()
{
    // Pairs with loadSheet in initWithPage. The name is still empty when the base init failed, and
    // then there is no sheet to give back.
    if (!textureName.empty())
        scrollpage::unloadSheet(textureName);
}

void OptionTutorialPageDialog::getDialogButtons(std::vector<DialogButton>& entries) const
{
    entries.push_back({ nullptr, "button_common_close2_1", RESULT_CANCEL });
}

bool OptionTutorialPageDialog::initWithPage(int page)
{
    if (!BaseDialog::init())
        return false;
    textureName = sheetOf(page);
    // The sheet has to be loaded before findFrame looks for its pictures. The name is stored
    // first, so the destructor also unloads it after the early return below.
    scrollpage::loadSheet(textureName);
    anim::Player* part = player != nullptr ? player->getPartPlayer(getPagePartName()) : nullptr;
    if (part == nullptr || part->getPart(kArea) == nullptr)
        return true;
    part->setCascadeOpacityEnabled(true);
    engine::Node* container = engine::Node::create();
    container->setCascadeOpacityEnabled(true);
    engine::SpriteFrame* whole = scrollpage::findFrame(formatted("ui_tuto_%03d.png", page));
    // Page 7 is looked for as "ui_tuto_007.png" and then as "ui_tuto_7.png"; the pieces below
    // follow the same two forms.
    if (whole == nullptr)
        whole = scrollpage::findFrame(formatted("ui_tuto_%d.png", page));
    if (whole != nullptr) {
        engine::Sprite* sprite = engine::Sprite::createWithSpriteFrame(whole);
        // With its anchor at the lower left corner the picture covers the container exactly, whose
        // size is then the height that can be scrolled.
        sprite->setAnchorPoint(engine::Vec2::ZERO);
        container->addChild(sprite);
        container->setContentSize(sprite->getContentSize());
    } else {
        scrollpage::stackPieces(
            container,
            [page](int piece) {
                engine::SpriteFrame* frame = scrollpage::findFrame(formatted("ui_tuto_%03d-%d.png", page, piece));
                return frame != nullptr ? frame : scrollpage::findFrame(formatted("ui_tuto_%d-%d.png", page, piece));
            },
            3);
    }
    scrollView = scrollpage::hang(part, kArea, kAnchor, container, this);
    if (scrollView != nullptr)
        scrollBar = ScrollBarView::create(scrollView, 2);
    return true;
}

void OptionTutorialPageDialog::scrollViewDidScroll(engine::extension::ScrollView*)
{
    if (scrollBar != nullptr)
        scrollBar->refresh();
}

OptionBeginnerTutorialPageDialog* OptionBeginnerTutorialPageDialog::create(int page)
{
    // The inherited initWithPage does the building; it finds this dialog's own part through the
    // virtual getPagePartName.
    return makeDialogWith<OptionBeginnerTutorialPageDialog>(
        [page](OptionBeginnerTutorialPageDialog* dialog) { return dialog->initWithPage(page); });
}

void OptionBeginnerTutorialPageDialog::getDialogButtons(std::vector<DialogButton>& entries) const
{
    // The two results let the opener tell the challenge button from a plain close.
    entries.push_back({ nullptr, "button_quro_challenge_challeng_1", RESULT_OK });
    entries.push_back({ "dlg_option_tutorial_dlg_tutori_3", "button_common_close_1", RESULT_CANCEL });
}
