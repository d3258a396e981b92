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

class FullVolume final : public SoundSettings {
public:
    float getMusicVolume() const override { return 1.0f; }
};

NoStageRuleChanges g_noStageRuleChanges;
StageRuleChanges* g_stageRuleChanges = nullptr;
NoCharacterBook g_noCharacterBook;
CharacterBook* g_characterBook = nullptr;
FullVolume g_fullVolume;
SoundSettings* g_soundSettings = nullptr;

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

void setSoundSettings(SoundSettings* settings)
{
    g_soundSettings = settings;
}

SoundSettings& soundSettings()
{
    return g_soundSettings != nullptr ? *g_soundSettings : g_fullVolume;
}

} // namespace uirole
