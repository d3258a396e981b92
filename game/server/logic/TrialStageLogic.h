// Trial stages: the trial's open test and its per-stage records.
// The rules of this module come with the handlers that use them; until then it holds only the
// server it belongs to.
#pragma once

class InsideServer;

class TrialStageLogic {
public:
    explicit TrialStageLogic(InsideServer* server)
        : _server(server)
    {
    }
    virtual ~TrialStageLogic() = default;
    TrialStageLogic(const TrialStageLogic&) = delete;
    TrialStageLogic& operator=(const TrialStageLogic&) = delete;

protected:
    InsideServer* _server;
};
