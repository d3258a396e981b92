/*
 * Creates the dialog in two steps, then has open call opened directly, which logs what the dialog
 * stands for and schedules its close with the stored result.
 */
#include "game/map/MapStandInDialog.h"

#include "engine/core/CCLog.h"
#include "game/ui/CommonUtil.h"

#include <new>

MapStandInDialog* MapStandInDialog::create(const std::string& name, int stageId, EResultCode result)
{
    auto* dialog = new (std::nothrow) MapStandInDialog();
    if (dialog == nullptr)
        return nullptr;
    dialog->_name = name;
    dialog->_stageId = stageId;
    dialog->_result = result;
    if (!dialog->init()) {
        delete dialog;
        return nullptr;
    }
    dialog->autorelease();
    return dialog;
}

void MapStandInDialog::open(const CloseCallback& callback)
{
    NoTutorialBaseDialog::open(callback);
    opened();
}

void MapStandInDialog::opened()
{
    NoTutorialBaseDialog::opened();
    engine::log("MapStandInDialog: %s (stage %d) is not built; closing with %d", _name.c_str(), _stageId,
        static_cast<int>(_result));
    // Waiting one frame lets open return to its caller before the close callback can run.
    CommonUtil::delayCallFrames(
        this, [this] { close(_result); }, 1);
}
