/*
 * Connects the tutorial code to the rest of the game through a feature host. Registration first
 * resets the tutorial manager, then hands the host an adapter that answers the tutorials role, and
 * last registers the help dialogs by name. The adapter holds no state: its calls go to the one
 * TutorialManager, to the skip-all flag or to a dialog factory. The dialog factories read their
 * arguments from a value map, where a missing number counts as 0.
 */
#include "game/features/tutorial/TutorialFeature.h"

#include "engine/core/CCUserDefault.h"
#include "game/features/tutorial/EventTutorialPages.h"
#include "game/features/tutorial/GimmickTutorialDialogs.h"
#include "game/features/tutorial/TutorialManager.h"
#include "game/features/tutorial/TutorialTalkDialogs.h"
#include "game/ui/FeatureDirectory.h"
#include "game/ui/LocalFlags.h"
#include "game/ui/UiFrameRoles.h"

#include <memory>
#include <vector>

namespace {

// The tutorials role as the tutorial engine answers it.
class ManagedTutorials final : public uirole::Tutorials {
public:
    // Reports that nothing was found and leaves the step argument untouched.
    bool findTutorial(int, uirole::TutorialStep&) const override { return false; }
    void startTutorial(int tutorialId) override { manager().startTutorial(tutorialId); }
    bool isSkippedTutorial(int tutorialId) const override { return TutorialManager::isSkippedTutorial(tutorialId); }
    void endTutorial(bool postEvent) override { manager().endTutorial(postEvent); }
    void nextStep() override { manager().nextStep(); }
    bool isPlaying() const override { return manager().isPlaying(); }
    bool getCurrentStep(uirole::TutorialStep& out) const override
    {
        const auto& step = manager().getCurrentStep();
        // Without a current step the caller's struct keeps its old contents, so the return value
        // must be checked before reading it.
        if (!step)
            return false;
        // Copies three fields only; the manager's step also has a trigger and a stage, which
        // callers of the role don't get here.
        out.tutorialId = step->tutorialId;
        out.type = step->type;
        out.nextId = step->nextId;
        return true;
    }
    void sendTutorialLog(int) override { }
    void setSkipAll(bool on) override
    {
        // Switching on goes through the shared helper, while switching off writes the stored flag
        // directly.
        if (on)
            setTutorialSkipAll();
        else
            engine::UserDefault::getInstance()->setBoolForKey(localflag::TutorialSkipAll, false);
    }
    BaseDialog* createTalkDialog(int tutorialId, const std::function<void()>& onStop) override
    {
        // The dialog gets the caller's onStop callback; the manager takes no part in creating it.
        return TutorialQurogamiDialog::create(tutorialId, onStop);
    }
    // Opens nothing and reports completion at once, before returning, so a caller waiting for the
    // callback carries on.
    void openReviewGuide(const std::function<void()>& done) override
    {
        // Calling an empty std::function throws, so a caller may pass none.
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
    // Dereferencing is fine because getInstance creates the manager on first use and never returns
    // null.
    static TutorialManager& manager() { return *TutorialManager::getInstance(); }
};

// A missing key gives 0, which each dialog reads in its own way: as "kind" it selects the craft
// rules, as "nextQuroId" it means no next character, and as "page" it lies outside 1 to 7.
int intArg(const engine::ValueMap& args, const char* key)
{
    const auto found = args.find(key);
    return found != args.end() ? found->second.asInt() : 0;
}

std::vector<int> intsArg(const engine::ValueMap& args, const char* key)
{
    std::vector<int> ids;
    const auto found = args.find(key);
    // The type is checked before the value is read as a list; a missing key or a value of another
    // type gives an empty list.
    if (found != args.end() && found->second.getType() == engine::Value::Type::VECTOR)
        for (const engine::Value& id : found->second.asValueVector())
            ids.push_back(id.asInt());
    return ids;
}

// The strings are the names under which the host knows the dialogs, so renaming a class must not
// change them unless the places that open it by name change too. The lambdas capture nothing and
// build a new dialog from the arguments of each call.
void registerHelpPages(feature::FeatureHost& host)
{
    // Argument "kind": 0 the craft rules, 1 the craft bonus.
    host.registerDialog("CraftTutorialPageDialog",
        [](const engine::ValueMap& args) { return CraftTutorialPageDialog::createWithPage(intArg(args, "kind")); });
    host.registerDialog(
        "DojoTutorialPageDialog", [](const engine::ValueMap&) { return DojoTutorialPageDialog::create(); });
    host.registerDialog(
        "ContinueCPTutorialDialog", [](const engine::ValueMap&) { return ContinueCPTutorialDialog::create(); });
    host.registerDialog(
        "ClearCPTutorialPageDialog", [](const engine::ValueMap&) { return ClearCPTutorialPageDialog::create(); });
    // Arguments "quroIds" (a list of character ids) and "nextQuroId".
    host.registerDialog("EventBoostTutorialDialog", [](const engine::ValueMap& args) {
        // For example, quroIds [3, 8] with no nextQuroId gives the two characters and 0, so no
        // next one is shown.
        return EventBoostTutorialDialog::create(intsArg(args, "quroIds"), intArg(args, "nextQuroId"));
    });
    host.registerDialog(
        "SugorokuTutorialDialog", [](const engine::ValueMap&) { return SugorokuTutorialDialog::create(); });
    // Argument "page": 1 to 7.
    host.registerDialog("SugorokuTutorialPageDialog",
        [](const engine::ValueMap& args) { return SugorokuTutorialPageDialog::create(intArg(args, "page")); });
    host.registerDialog(
        "GimmickTutorialIndexDialog", [](const engine::ValueMap&) { return GimmickTutorialIndexDialog::create(); });
    // Argument "gimmickId".
    host.registerDialog("GimmickTutorialPopupDialog",
        [](const engine::ValueMap& args) { return GimmickTutorialPopupDialog::create(intArg(args, "gimmickId")); });
}

} // namespace

void registerTutorialFeature(feature::FeatureHost& host)
{
    // A new app session starts without a tutorial from the last one.
    TutorialManager::getInstance()->reset();
    // The host takes ownership of the adapter, and the reference is used for the role below; a
    // local object would be gone when this function returns.
    ManagedTutorials& tutorials = host.keep(std::make_unique<ManagedTutorials>());
    // Names the role's calls answered here. findTutorial, sendTutorialLog and openReviewGuide are
    // left out of the list, although the adapter overrides them.
    host.answer<uirole::Tutorials>(&tutorials,
        { "startTutorial", "isSkippedTutorial", "endTutorial", "nextStep", "isPlaying", "getCurrentStep", "setSkipAll",
            "createTalkDialog", "isPlayingTutorial", "isCurrentStep", "isSelectQuroStep", "isItemTutorialFor",
            "isSpecialStageTutorial", "isCharacterTutorial", "canSkipTutorial", "getRunningTutorialId" });
    registerHelpPages(host);
}
