/*
 * Offers three trial stages and lets the player pick only the first one without stars. The records
 * are checked before the dialog is built, then decide which button is enabled and which clear
 * marks show. A tap stores the number for getSelected and closes the dialog.
 */
#include "game/map/SkipMenuDialog.h"

#include "anim/CustomSprite.h"
#include "anim/Player.h"
#include "game/api/ClientState.h"
#include "game/api/PlayerData.h"

#include <new>
#include <string>

int SkipMenuDialog::choosableTrial(const std::vector<PlayerTrialStageData>& records)
{
    // The order of the records decides, not the stage number: with stars 3, 0, 0 for stages 1 to 3
    // the answer is 2.
    for (const PlayerTrialStageData& record : records)
        if (record.star <= 0)
            return record.stageNo;
    return 0;
}

SkipMenuDialog* SkipMenuDialog::create()
{
    auto* dialog = new (std::nothrow) SkipMenuDialog();
    if (dialog == nullptr)
        return nullptr;
    if (!dialog->init()) {
        delete dialog;
        return nullptr;
    }
    dialog->autorelease();
    return dialog;
}

bool SkipMenuDialog::init()
{
    ClientState* state = ClientState::getInstance();
    if (state == nullptr || !state->hasPlayerData())
        return false;
    const std::vector<PlayerTrialStageData> records = state->getPlayerData()->getTrialStages();
    if (records.size() < 3)
        return false;
    if (!BaseDialog::init())
        return false;
    anim::Player* menu = player != nullptr ? player->getPartPlayer("dlg_skip_menu") : nullptr;
    if (menu == nullptr)
        menu = player;
    // Without any player the dialog still counts as initialized, but has no buttons.
    if (menu == nullptr)
        return true;
    const int choosable = choosableTrial(records);
    for (int n = 1; n <= 3; ++n) {
        const std::string part = "button_trial_stage_" + std::to_string(n);
        anim::CustomSprite* button = makeButton(menu, part.c_str(), [this, n](anim::CustomSprite*) {
            // Set before closing, so the number can already be read when the result arrives.
            _selected = n;
            close(RESULT_OK);
        });
        // With choosable at 0, when every record has stars, no n matches and all three buttons are
        // disabled.
        if (button != nullptr)
            button->setButtonEnabled(n == choosable);
    }
    for (const PlayerTrialStageData& record : records)
        menu->setPartVisible("ui_skip_clear_" + std::to_string(record.stageNo), record.star > 0);
    return true;
}
