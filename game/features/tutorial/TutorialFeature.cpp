#include "game/features/tutorial/TutorialFeature.h"

#include "engine/core/CCUserDefault.h"
#include "game/features/tutorial/TutorialManager.h"
#include "game/features/tutorial/TutorialTalkDialogs.h"
#include "game/ui/FeatureDirectory.h"
#include "game/ui/LocalFlags.h"
#include "game/ui/UiFrameRoles.h"

#include <memory>

namespace {

// The tutorials role as the tutorial engine answers it.
class ManagedTutorials final : public uirole::Tutorials {
public:
    bool findTutorial(int, uirole::TutorialStep&) const override { return false; }
    void startTutorial(int tutorialId) override { manager().startTutorial(tutorialId); }
    bool isSkippedTutorial(int tutorialId) const override { return TutorialManager::isSkippedTutorial(tutorialId); }
    void endTutorial(bool postEvent) override { manager().endTutorial(postEvent); }
    void nextStep() override { manager().nextStep(); }
    bool isPlaying() const override { return manager().isPlaying(); }
    bool getCurrentStep(uirole::TutorialStep& out) const override
    {
        const auto& step = manager().getCurrentStep();
        if (!step)
            return false;
        out.tutorialId = step->tutorialId;
        out.type = step->type;
        out.nextId = step->nextId;
        return true;
    }
    void sendTutorialLog(int) override { }
    void setSkipAll(bool on) override
    {
        if (on)
            setTutorialSkipAll();
        else
            engine::UserDefault::getInstance()->setBoolForKey(localflag::TutorialSkipAll, false);
    }
    BaseDialog* createTalkDialog(int tutorialId, const std::function<void()>& onStop) override
    {
        return TutorialQurogamiDialog::create(tutorialId, onStop);
    }
    void openReviewGuide(const std::function<void()>& done) override
    {
        if (done)
            done();
    }
    bool isPlayingTutorial(int tutorialId) const override { return manager().isPlayingTutorial(tutorialId); }
    bool isCurrentStep(int stepId) const override { return manager().isCurrentStep(stepId); }
    bool isSelectQuroStep() const override { return manager().isSelectQuroStep(); }
    bool isItemTutorialFor(int listIndex) const override { return manager().isItemTutorialFor(listIndex); }
    bool isSpecialStageTutorial() const override { return manager().isSpecialStageTutorial(); }
    bool isCharacterTutorial() const override { return manager().isCharacterTutorial(); }
    bool canSkipTutorial(int tutorialId) const override { return TutorialManager::canSkipTutorial(tutorialId); }
    int getRunningTutorialId() const override { return manager().getRunningTutorialId(); }

private:
    static TutorialManager& manager() { return *TutorialManager::getInstance(); }
};

} // namespace

void registerTutorialFeature(feature::FeatureHost& host)
{
    // A new app session starts without a tutorial from the last one.
    TutorialManager::getInstance()->reset();
    ManagedTutorials& tutorials = host.keep(std::make_unique<ManagedTutorials>());
    host.answer<uirole::Tutorials>(&tutorials,
        { "startTutorial", "isSkippedTutorial", "endTutorial", "nextStep", "isPlaying", "getCurrentStep", "setSkipAll",
            "createTalkDialog", "isPlayingTutorial", "isCurrentStep", "isSelectQuroStep", "isItemTutorialFor",
            "isSpecialStageTutorial", "isCharacterTutorial", "canSkipTutorial", "getRunningTutorialId" });
}
