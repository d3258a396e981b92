#include "game/ui/UiFrameRoles.h"

namespace uirole {
namespace {

class NoStageRuleChanges final : public StageRuleChanges {
public:
    std::vector<StageRuleChangeRow> getStageRuleChangeList(int) const override { return {}; }
    void updateAppearQuroList(int) override { }
};

NoStageRuleChanges g_noStageRuleChanges;
StageRuleChanges* g_stageRuleChanges = nullptr;

} // namespace

void setStageRuleChanges(StageRuleChanges* changes)
{
    g_stageRuleChanges = changes;
}

StageRuleChanges& stageRuleChanges()
{
    return g_stageRuleChanges != nullptr ? *g_stageRuleChanges : g_noStageRuleChanges;
}

} // namespace uirole
