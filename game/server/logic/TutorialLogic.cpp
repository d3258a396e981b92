// Tutorial progress.
#include "game/server/logic/TutorialLogic.h"

#include "game/server/logic/LogicSupport.h"

using namespace serverlogic;

namespace {

// The rolling draw's tutorial: finishing it starts the draw's clock.
constexpr std::int32_t kRollingTutorialId = 90301;

// Pairs a cleared stage with a tutorial it implies; a stage may appear in several entries, as
// stage 2 does.
struct ImpliedTutorial {
    std::int32_t clearedStageId;
    std::int32_t tutorialId;
};

// The result of getTutorialList follows this order, so new entries belong at their place by
// ascending stage.
constexpr ImpliedTutorial kImpliedTutorials[] = {
    { 1, 10101 },
    { 2, 10301 },
    { 2, 10303 },
    { 8, 70301 },
    { 10, 90301 },
    { 17, 180001 },
    { 19, 180101 },
    { 20, 190101 },
};

} // namespace

void TutorialLogic::setTutorialStatus(std::int32_t tutorialId, std::int32_t recordType)
{
    ServerPlayerDatabase& database = _server->getPlayerDatabase();
    ServerPlayerTutorialProgressEntity* row
        = findFirst(database.playerTutorialProgressList, [&](const auto& r) { return r.tutorialId == tutorialId; });
    if (row) {
        // Status only moves forward: a repeated start (1) leaves a finished row at 2.
        if (recordType == 2)
            row->status = 2;
    } else if (recordType == 1 || recordType == 2) {
        // A finish with no earlier start also lands here and creates the row directly with status
        // 2.
        auto progress = std::make_unique<ServerPlayerTutorialProgressEntity>();
        progress->playerId = accountPlayerId(database);
        progress->tutorialId = tutorialId;
        progress->status = recordType;
        database.playerTutorialProgressList.push_back(std::move(progress));
    }
    if (tutorialId == kRollingTutorialId)
        database.tutotrialRollingFinishTime = _server->getNow();
}

std::vector<std::int32_t> TutorialLogic::getTutorialList(const std::vector<std::int32_t>& known)
{
    std::vector<std::int32_t> implied;
    const ServerPlayerEntity* player = _server->getPlayerDatabase().player.get();
    // Without a player row this is 0, below the lowest threshold, so nothing is implied.
    const std::int32_t cleared = player ? player->clearedStageId : 0;
    for (const ImpliedTutorial& tutorial : kImpliedTutorials) {
        // The threshold is inclusive: cleared stage 2 with 10301 known yields 10101 and 10303.
        // Only the caller's list filters; the stored progress rows are not consulted.
        if (cleared >= tutorial.clearedStageId && !containsId(known, tutorial.tutorialId))
            implied.push_back(tutorial.tutorialId);
    }
    return implied;
}
