/*
 * Lets the player pick one of three saved deck layouts and supplies the buttons of the save
 * confirmations. The chooser fills its rows once, while it is created, so they show the decks as
 * they stood then. A touch on a row runs onSelected, which stores the slot and either closes with
 * RESULT_OK or first puts the overwrite question on top. After that close, getSelectedSlot names
 * the chosen layout.
 */
#include "game/features/collection/SaveDataDialogs.h"

#include "anim/CustomSprite.h"
#include "anim/Player.h"
#include "game/api/ClientState.h"
#include "game/api/PlayerData.h"
#include "game/features/collection/CollectionLookups.h"
#include "game/ui/CommonUtil.h"

#include <string>

namespace {

using collection::playerData;

} // namespace

QuroListSaveDataDialog* QuroListSaveDataDialog::create(bool isSave)
{
    return makeDialogWith<QuroListSaveDataDialog>(
        [isSave](QuroListSaveDataDialog* dialog) { return dialog->initWithSave(isSave); });
}

bool QuroListSaveDataDialog::initWithSave(bool save)
{
    // Set before the base init because getAnimationName derives "save" or "load" from it; until
    // then the member holds its default, false.
    isSave = save;
    if (!BaseDialog::init() || player == nullptr)
        return false;
    anim::Player* content = player->getPartPlayer(isSave ? "dlg_save_list_save" : "dlg_save_list_load");
    if (content == nullptr)
        return false;
    PlayerData* data = playerData();
    for (int slot = 1; slot <= 3; ++slot) {
        const std::string button = "button_save_list_" + std::to_string(slot);
        makeButton(content, button.c_str(), [this, slot](anim::CustomSprite*) {
            if (active)
                onSelected(slot);
        });
        anim::Player* row = content->getPartPlayer(button);
        if (row == nullptr)
            continue;
        const QuroDeckData* deck = data != nullptr ? data->getQuroDeck(slot) : nullptr;
        // Missing player data counts as an empty slot too. The row keeps its "nothing saved" text
        // and loses its pictures; its button goes dead in load mode, while in save mode an empty
        // slot is a valid target.
        if (deck == nullptr) {
            for (const char* part : { "set_quro_save_1", "set_quro_save_2", "set_quro_save_3", "ui_zqbg_icon_gained",
                     "ro_0000_b", "ro_0000_f" })
                row->setPartVisible(part, false);
            if (!isSave)
                if (anim::CustomSprite* part = content->getPart(button))
                    part->setButtonEnabled(false);
            continue;
        }
        row->setPartVisible("ui_txt_save_nothing", false);
        for (int position = 1; position <= 3; ++position) {
            const std::string seat = "set_quro_save_" + std::to_string(position);
            // Seats are numbered from 1 and the id list from 0, so seat 3 reads entry 2. Id 0
            // marks a free seat.
            const int quroId = deck->quroIdList[position - 1];
            if (quroId == 0) {
                row->setPartVisible(seat, false);
                continue;
            }
            if (anim::Player* face = row->getPartPlayer(seat)) {
                CommonUtil::setQuroPicture(face, quroId);
                CommonUtil::addNumberSprite(face->getPartPlayer("num_quro_score"), data->getQuroScore(quroId), 6);
            }
        }
        if (engine::Texture2D* room = collection::roomTexture(deck->getBackgroundQuroId()))
            row->replaceCellMapTexture("ui_dummy_ro", room);
    }
    return true;
}

void QuroListSaveDataDialog::onSelected(int slot)
{
    selectedSlot = slot;
    PlayerData* data = playerData();
    // Answering the question with cancel leaves the chooser open with selectedSlot already
    // changed; the next touch on a row replaces it.
    if (isSave && data != nullptr && data->getQuroDeck(slot) != nullptr) {
        openDialogOnTop(SaveConfirmAsktDialog::create(), [this](EResultCode result) {
            if (result == RESULT_OK)
                close(RESULT_OK);
        });
        return;
    }
    close(RESULT_OK);
}

void SaveConfirmDialog::getDialogButtons(std::vector<DialogButton>& entries) const
{
    entries.push_back({ holder(), "button_common_ok_1", RESULT_OK });
}

void SaveConfirmAsktDialog::getDialogButtons(std::vector<DialogButton>& entries) const
{
    SaveConfirmDialog::getDialogButtons(entries);
    entries.push_back({ holder(), "button_common_cancel_1", RESULT_CANCEL });
}
