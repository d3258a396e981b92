// The player's tutorial progress and the tutorials that the stage progress implies.
#pragma once

#include <cstdint>
#include <vector>

class InsideServer;

class TutorialLogic {
public:
    explicit TutorialLogic(InsideServer* server)
        : _server(server)
    {
    }
    virtual ~TutorialLogic() = default;
    TutorialLogic(const TutorialLogic&) = delete;
    TutorialLogic& operator=(const TutorialLogic&) = delete;

    // recordType 1 records a new tutorial as started, 2 as finished; other types record nothing.
    void setTutorialStatus(std::int32_t tutorialId, std::int32_t recordType);
    // The tutorials the player's cleared stage implies, in threshold order, minus those known.
    std::vector<std::int32_t> getTutorialList(const std::vector<std::int32_t>& known);

protected:
    InsideServer* _server;
};
