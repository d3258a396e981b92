/*
 * Ties a dialog to the list its subclass builds: the list is created during initialisation, hidden
 * on closing, and its scrolling is forwarded to the optional scroll bar.
 */
#include "game/ui/UiListBaseDialog.h"

#include "game/ui/ListDataSource.h"
#include "game/ui/ListLayer.h"
#include "game/ui/ScrollBarView.h"

bool UiListBaseDialog::init()
{
    return initWithCode(CREATE_DEFAULT);
}

bool UiListBaseDialog::initWithCode(ECreateCode code)
{
    (void)BaseDialog::initWithCode(code);
    // Runs after the base set-up; being pure virtual, it must not be called from the constructor.
    tableView = createTableView();
    return true;
}

void UiListBaseDialog::close(EResultCode result)
{
    // Stops a repeated close from playing the sound again.
    if (closing)
        return;
    if (tableView != nullptr)
        tableView->setVisible(false);
    playOpenCloseSe(false);
    BaseDialog::close(result);
}

void UiListBaseDialog::scrollViewDidScroll(engine::extension::ScrollView*)
{
    refreshScrollBar();
}

void UiListBaseDialog::refreshScrollBar()
{
    if (scrollBar != nullptr)
        scrollBar->refresh();
}

anim::Player* UiListBaseDialog::getCellPlayer(std::int64_t index)
{
    if (tableView == nullptr)
        return nullptr;
    return getPlayerChild(tableView->cellAtIndex(index));
}
