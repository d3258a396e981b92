#include "game/ui/UiFrameRoles.h"

namespace uirole {
namespace {

class NoStageRuleChanges final : public StageRuleChanges {
public:
    std::vector<StageRuleChangeRow> getStageRuleChangeList(int) const override { return {}; }
    void updateAppearQuroList(int) override { }
};

class NoCharacterBook final : public CharacterBook {
public:
    int getCompanionSetNumber(int) const override { return 0; }
};

NoStageRuleChanges g_noStageRuleChanges;
StageRuleChanges* g_stageRuleChanges = nullptr;
NoCharacterBook g_noCharacterBook;
CharacterBook* g_characterBook = nullptr;

} // namespace

void setStageRuleChanges(StageRuleChanges* changes)
{
    g_stageRuleChanges = changes;
}

StageRuleChanges& stageRuleChanges()
{
    return g_stageRuleChanges != nullptr ? *g_stageRuleChanges : g_noStageRuleChanges;
}

void setCharacterBook(CharacterBook* book)
{
    g_characterBook = book;
}

CharacterBook& characterBook()
{
    return g_characterBook != nullptr ? *g_characterBook : g_noCharacterBook;
}

} // namespace uirole
