// MapStandInDialog: the dialog of a feature that is not built yet. It draws nothing, records
// what it was opened for, and closes by itself with a chosen result a frame after it opened,
// so that whatever waits for its close goes on. Main thread only.
#pragma once

#include "game/ui/BaseDialog.h"

#include <string>

class MapStandInDialog : public NoTutorialBaseDialog {
public:
    // name says which dialog it stands for; stageId is 0 for dialogs without a stage.
    static MapStandInDialog* create(const std::string& name, int stageId, EResultCode result);

    // Opens at once (there is no animation to wait for) and closes a frame later.
    void open(const CloseCallback& callback) override;
    void opened() override;

    const std::string& getName() const override { return _name; }
    int getStageId() const { return _stageId; }
    EResultCode getResult() const { return _result; }

protected:
    MapStandInDialog() = default;
    ~MapStandInDialog() override = default;

private:
    std::string _name;
    int _stageId = 0;
    EResultCode _result = RESULT_OK;
};
