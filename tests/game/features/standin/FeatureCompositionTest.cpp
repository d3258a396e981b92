// Two features that know nothing of each other, registered through the app's feature host: each
// answers its own calls of the sales role and opens the other's dialog by name only; a call no
// feature answers keeps its stand-in; the host goes away with the app's manager.
#include "engine/core/CCLog.h"
#include "game/ui/BaseDialog.h"
#include "game/ui/FeatureDirectory.h"
#include "game/ui/UiFrameRoles.h"
#include "tests/game/app/AppSceneFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// A feature's dialog: what it was made with, and the other feature's dialog it leads to.
class NamedDialog : public NoTutorialBaseDialog {
public:
    static NamedDialog* create(std::string name, engine::ValueMap args, std::string next)
    {
        return makeDialogWith<NamedDialog>([&](NamedDialog* dialog) {
            dialog->name = std::move(name);
            dialog->args = std::move(args);
            dialog->nextName = std::move(next);
            return dialog->init();
        });
    }
    BaseDialog* openNext() const { return createFeatureDialog(nextName, { { "from", engine::Value(name) } }); }

    std::string name;
    engine::ValueMap args;
    std::string nextName;

protected:
    NamedDialog() = default;
};

// One fake feature: its dialog, the sales calls it answers (each with its own value) and a
// flag that tells when the host let go of it.
struct FakeFeature {
    const char* dialog;
    const char* otherDialog;
    long long answer;
};

class FakeSales : public uirole::SaleEvents {
public:
    FakeSales(long long answer, bool* gone)
        : _answer(answer)
        , _gone(gone)
    {
    }
    ~FakeSales() override { *_gone = true; }
    long long getActiveSaleEventId(int saleTarget) const override { return _answer + saleTarget; }
    bool hasActiveSaleEventForParam(int, int paramId) const override { return paramId == _answer; }
    bool isTutorialCleared(int) const override { return true; }
    int getGachaCount(int) const override { return static_cast<int>(_answer); }
    bool isOfferWallEventHeld() const override { return true; }

private:
    long long _answer;
    bool* _gone;
};

void registerFakeFeature(feature::FeatureHost& host, const FakeFeature& fake, const char* call, bool* gone)
{
    FakeSales& sales = host.keep(std::make_unique<FakeSales>(fake.answer, gone));
    host.answer<uirole::SaleEvents>(&sales, { call });
    const std::string name = fake.dialog;
    const std::string other = fake.otherDialog;
    host.registerDialog(
        name, [name, other](const engine::ValueMap& args) { return NamedDialog::create(name, args, other); });
}

class LogLines : public engine::LogListener {
public:
    LogLines() { engine::setLogListener(this); }
    ~LogLines() override { engine::setLogListener(nullptr); }
    void onLogLine(const char* line) override { lines.emplace_back(line); }
    int countContaining(const std::string& text) const
    {
        int count = 0;
        for (const std::string& line : lines)
            count += line.find(text) != std::string::npos ? 1 : 0;
        return count;
    }
    std::vector<std::string> lines;
};

class FeatureCompositionTest : public apptest::AppSceneTest {
protected:
    void SetUp() override
    {
        AppSceneTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        GameManager::getInstance();
        registerFakeFeature(feature::featureHost(), alpha, "getActiveSaleEventId", &alphaGone);
        registerFakeFeature(feature::featureHost(), beta, "hasActiveSaleEventForParam", &betaGone);
    }

    const FakeFeature alpha { "AlphaDialog", "BetaDialog", 100 };
    const FakeFeature beta { "BetaDialog", "AlphaDialog", 7 };
    bool alphaGone = false;
    bool betaGone = false;
};

TEST_F(FeatureCompositionTest, EachCallIsAnsweredByTheFeatureThatRegisteredItOrByTheStandIn)
{
    // The app's own router of the role: it asks the host which feature answers each call.
    uirole::SaleEvents& router = uirole::saleEvents();

    // Alpha answers its call, beta its own; neither answers the other's.
    EXPECT_EQ(router.getActiveSaleEventId(5), 105);
    EXPECT_TRUE(router.hasActiveSaleEventForParam(1, 7));
    EXPECT_FALSE(router.hasActiveSaleEventForParam(1, 100));
    // No feature registered the offer wall: the neutral answer, not a fake's.
    EXPECT_FALSE(router.isOfferWallEventHeld());
}

TEST_F(FeatureCompositionTest, EachFeatureOpensTheOthersDialogByNameOnly)
{
    auto* first = dynamic_cast<NamedDialog*>(createFeatureDialog("AlphaDialog", { { "saleTarget", engine::Value(3) } }));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->name, "AlphaDialog");
    EXPECT_EQ(first->args.at("saleTarget").asInt(), 3);

    auto* second = dynamic_cast<NamedDialog*>(first->openNext());
    ASSERT_NE(second, nullptr) << "alpha opens beta's dialog by its name";
    EXPECT_EQ(second->name, "BetaDialog");
    EXPECT_EQ(second->args.at("from").asString(), "AlphaDialog");

    auto* third = dynamic_cast<NamedDialog*>(second->openNext());
    ASSERT_NE(third, nullptr) << "beta opens alpha's dialog by its name";
    EXPECT_EQ(third->name, "AlphaDialog");
}

TEST_F(FeatureCompositionTest, AnUnknownNameGivesNullAndOneLogLine)
{
    LogLines log;
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(createFeatureDialog("NoSuchDialog"), nullptr);
    EXPECT_EQ(log.countContaining("NoSuchDialog"), 1);
    // Another unknown name has its own line.
    EXPECT_EQ(createFeatureDialog("NoOtherDialog"), nullptr);
    EXPECT_EQ(log.countContaining("NoOtherDialog"), 1);
}

TEST_F(FeatureCompositionTest, TheFeaturesGoWithTheAppsManager)
{
    ASSERT_TRUE(feature::featureHost().hasDialog("AlphaDialog"));
    GameManager::destroyInstance();
    EXPECT_TRUE(alphaGone);
    EXPECT_TRUE(betaGone);
    // The process's host is the empty one again: nothing reaches the features that went.
    EXPECT_FALSE(feature::featureHost().hasDialog("AlphaDialog"));
    EXPECT_EQ(feature::featureHost().answerer<uirole::SaleEvents>("getActiveSaleEventId"), nullptr);
    EXPECT_EQ(createFeatureDialog("AlphaDialog"), nullptr);
    // A new manager starts with a registry of its own, holding only what the app registers.
    GameManager::getInstance();
    EXPECT_FALSE(feature::featureHost().hasDialog("AlphaDialog"));
}

} // namespace
