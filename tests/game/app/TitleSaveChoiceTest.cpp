// The title's start with a cloud backup that differs from the device save: the save-data choice
// dialog opens over the title with both sides' texts; the device choice goes on to loading, a
// restore that does not load and a close without a choice leave the title tappable.
#include "anim/CustomSprite.h"
#include "anim/Player.h"
#include "engine/text/CCLabel.h"
#include "game/app/ArcadeSaveSelectDialog.h"
#include "game/app/LoadingScene.h"
#include "game/ui/CommonDialog.h"
#include "tests/anim/AnimTestSupport.h"
#include "tests/game/app/AppSceneFixture.h"
#include "tests/game/app/PlayerFinger.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The choice dialog: five faces in the holder part, each with its three text parts.
std::string arcadeOutProject()
{
    // Each side's on and off looks share a place; the decision stands below them.
    std::string buttons;
    // Each entry brings its own leading comma because the list is spliced in straight after the
    // root part. All five buttons play the same face animation, so one hit area and one set of
    // text parts serves them all.
    for (const char* name : { "button_slect_data_cloud_on", "button_slect_data_device_on",
             "button_slect_data_cloud_off", "button_slect_data_device_off", "button_common_decsion" })
        buttons += std::string(R"(, {"name": ")") + name + R"(", "type": 3, "instance": "btn/face"})";
    return R"({"packs": [
      {"name": "btn", "parts": [{"name": "root"}, {"name": "_hit_area"}, {"name": "systemfont_1"},
         {"name": "systemfont_2"}, {"name": "systemfont_3"}],
       "animations": [{"name": "face", "frames": 8, "labels": [["normal", 0], ["tap", 2], ["disable", 4], ["active", 6]],
         "initial": {"_hit_area": {"sizeX": 80, "sizeY": 40}}}]},
      {"name": "holder", "parts": [{"name": "root"})"
        + buttons + R"(], "animations": [{"name": "h", "frames": 1, "initial": {
         "button_slect_data_cloud_on": {"x": -150, "y": 40}, "button_slect_data_cloud_off": {"x": -150, "y": 40},
         "button_slect_data_device_on": {"x": 150, "y": 40}, "button_slect_data_device_off": {"x": 150, "y": 40},
         "button_common_decsion": {"x": 0, "y": -180}}}]},
      {"name": "ui_arcade_out", "parts": [{"name": "root"},
         {"name": "dlg_select_data", "type": 3, "instance": "holder/h"}],
       "animations": [{"name": "anm_dlg_select_data", "frames": 10,
         "labels": [["open", 0], ["opened", 2], ["close", 3], ["closed", 5]]}]}]})";
}

// Answers for the device side with fixed values that the labels are later checked against: 200'000
// milliseconds must show as dateText(200), and stage 3 must be the last character of the device's
// third text.
class FakeSaveHost : public PlayerSaveHost {
public:
    explicit FakeSaveHost(std::string path)
        : _path(std::move(path))
    {
    }
    std::string saveFilePath() override { return _path; }
    bool checkSaveFile(const std::string&) override { return loads; }
    bool reloadSave() override { return loads; }
    std::int64_t iCloudSaveDateMilliseconds() override { return 200'000; }
    std::int32_t clearedStageId() override { return 3; }
    // Drives both checkSaveFile and reloadSave, so false makes a restore fail whichever of the two
    // it asks. The test sets it before the scene runs.
    bool loads = true;

private:
    std::string _path;
};

// The Device road taps neither side button and goes straight to the decision, so it relies on the
// device side being selected when the dialog opens.
enum class Road { CloseWithoutChoice, Device, CloudThatDoesNotLoad };

// One way through the dialog and the state it must end in. When reachesLoading is false, the title
// must also be ready again with the dialog gone from it.
struct ChoiceCase {
    const char* name;
    Road road;
    bool reachesLoading;
    const char* message; // "" for none
    bool backupsKept;
};

void PrintTo(const ChoiceCase& c, std::ostream* out)
{
    *out << c.name;
}

class TitleSaveChoiceTest : public apptest::AppSceneTest, public ::testing::WithParamInterface<ChoiceCase> {
protected:
    void SetUp() override
    {
        AppSceneTest::SetUp();
        // A fatal assertion or a skip in the base SetUp leaves only that function, so without this
        // check the lines below would run on a half-built fixture.
        if (IsSkipped() || HasFatalFailure())
            return;
        const std::string path = animtest::writeProject(home.dir().path(), "ui_arcade_out", arcadeOutProject());
        ASSERT_EQ(anim::ResourceManager::getInstance()->addData(path), "ui_arcade_out");
        GameManager::getInstance();
        const fs::path save = home.dir().path() / "Library/zqd/playerData.sDat";
        fs::create_directories(save.parent_path());
        // The test reads this text back at its end: no road, not even the failed restore, may
        // change the device file.
        testsupport::writeFile(save, "device save");
        host = std::make_shared<FakeSaveHost>(save.string());
        // The host is shared with the cloud manager, so the test can still change loads through
        // its own pointer after handing it over.
        cloud()->setSaveHost(host);
        const std::string folder = cloud()->backupFolder();
        // With an empty folder the backup path below would become relative to the working
        // directory, so setup stops here instead.
        ASSERT_FALSE(folder.empty());
        fs::create_directories(folder);
        // The middle part of the name is longer than the dialog shows: the label is expected to
        // hold its first 15 characters, "Other phone wit". The content differs from the device
        // save, which is what brings the choice up.
        testsupport::writeFile(fs::path(folder) / "100_Other phone with a long name_7.dat", "cloud save");
        // Records each text and closes the message at once, so a flow that waits for the close
        // goes on without a finger. The callback captures the fixture and must not outlive it.
        CommonPlatform::setMessagePresenter(
            [this](const std::string& text, const std::string&, std::function<void()> close, const std::string&) {
                messages.push_back(text);
                if (close)
                    close();
            });
    }
    void TearDown() override
    {
        // TearDown runs even when SetUp stopped early, hence the null check on the cloud manager.
        // The presenter and the host go first because both belong to this fixture, then the base
        // takes down the rest.
        CommonPlatform::setMessagePresenter(nullptr);
        if (cloud())
            cloud()->setSaveHost(nullptr);
        AppSceneTest::TearDown();
    }
    static ICloudDataManager* cloud() { return ICloudDataManager::getInstance(); }

    // A finger on the button where it is drawn.
    static void touch(anim::CustomSprite* button)
    {
        const auto point = walk::buttonPoint(button);
        ASSERT_TRUE(point && walk::isOnScreen(*point)) << "the button is not on the screen";
        walk::Finger().tap(*point);
    }
    // Looks at direct children only, which is enough because the dialog hangs directly under the
    // title. Null means it has not opened yet or has already been removed.
    static ArcadeSaveSelectDialog* findChoice(BaseWnd* window)
    {
        for (engine::Node* child : window->getChildren())
            if (auto* dialog = dynamic_cast<ArcadeSaveSelectDialog*>(child))
                return dialog;
        return nullptr;
    }
    // Walks from the button part to the player nested in it, then to the text part and the label
    // attached there. A missing step gives a marker text, so a failed comparison shows how far the
    // walk came.
    static std::string labelOn(anim::Player* holder, const char* face, const char* part)
    {
        anim::CustomSprite* button = holder->getPart(face);
        anim::Player* look = button ? button->getChildPlayer() : nullptr;
        anim::CustomSprite* holderPart = look ? look->getPart(part) : nullptr;
        if (!holderPart)
            return "<no part>";
        for (engine::Node* child : holderPart->getChildren())
            if (auto* label = dynamic_cast<engine::Label*>(child))
                return label->getString();
        return "<no label>";
    }
    static bool onLoading(engine::Scene* scene)
    {
        if (scene)
            for (engine::Node* child : scene->getChildren())
                if (dynamic_cast<LoadingScene*>(child))
                    return true;
        return false;
    }

    std::shared_ptr<FakeSaveHost> host;
    std::vector<std::string> messages;
};

TEST_P(TitleSaveChoiceTest, ChoiceFromTheTitle)
{
    const ChoiceCase& c = GetParam();
    host->loads = c.road != Road::CloudThatDoesNotLoad;
    director->runWithScene(TitleScene::createScene());
    TitleWnd* title = nullptr;
    // Looks the title up anew on each frame, as it may not be there at first, and also waits for
    // it to become active. The limit of 120 frames turns a title that never opens into a failure
    // rather than a hang.
    for (int i = 0; i < 120 && !(title && title->isActive()); ++i) {
        frames.step();
        title = apptest::findTitleWindow(director->getRunningScene());
    }
    ASSERT_NE(title, nullptr);
    ASSERT_TRUE(title->isActive());
    ASSERT_EQ(title->getState(), TitleWnd::STATE_READY);
    title->touchEndedAt(engine::Vec2(W / 2.0f, H / 2.0f));
    // No frame is stepped in between: the state has to change within the touch call itself.
    EXPECT_EQ(title->getState(), TitleWnd::STATE_STARTING);

    ArcadeSaveSelectDialog* dialog = nullptr;
    for (int i = 0; i < 30 && !(dialog && dialog->isActive()); ++i) {
        frames.step();
        dialog = findChoice(title);
    }
    ASSERT_NE(dialog, nullptr) << "a differing backup offers the choice";
    ASSERT_TRUE(dialog->isActive());
    EXPECT_FALSE(onLoading(director->getRunningScene()));
    anim::Player* holder = dialog->player->getPartPlayer("dlg_select_data");
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(labelOn(holder, "button_slect_data_cloud_off", "systemfont_1"), "Other phone wit");
    EXPECT_EQ(labelOn(holder, "button_slect_data_device_on", "systemfont_3").back(), '3');
    EXPECT_EQ(labelOn(holder, "button_slect_data_device_on", "systemfont_2"), ArcadeSaveSelectDialog::dateText(200));

    switch (c.road) {
    case Road::CloseWithoutChoice:
        dialog->onAndroidBackKeyReleased();
        break;
    case Road::Device:
    case Road::CloudThatDoesNotLoad: {
        if (c.road == Road::CloudThatDoesNotLoad) {
            // The cloud side is not selected yet, so its off look is the one to touch. The
            // selection is expected to change within the tap, before another frame runs.
            anim::CustomSprite* off = holder->getPart("button_slect_data_cloud_off");
            ASSERT_NE(off, nullptr);
            touch(off);
            EXPECT_EQ(dialog->getChoice().getSelected(), SaveDataChoice::Side::ICloud);
        }
        anim::CustomSprite* decide = holder->getPart("button_common_decsion");
        ASSERT_NE(decide, nullptr);
        touch(decide);
        CommonDialog* confirm = nullptr;
        // The confirmation must already be a child of the dialog when the tap returns, since no
        // frame is stepped. With no break in the loop, the last match is taken.
        for (engine::Node* child : dialog->getChildren())
            if (auto* found = dynamic_cast<CommonDialog*>(child))
                confirm = found;
        ASSERT_NE(confirm, nullptr) << "the decision asks once more";
        EXPECT_EQ(confirm->type, 1);
        confirm->close(RESULT_CANCEL);
        // The dialog has to become active again before the decision is tapped a second time.
        for (int i = 0; i < 60 && !dialog->isActive(); ++i)
            frames.step();
        EXPECT_EQ(findChoice(title), dialog) << "declining the confirmation keeps the choice open";
        touch(decide);
        // Cleared so that the pointer to the declined confirmation cannot pass for a new one. The
        // chosen side is not tapped again, so it has to survive the refusal.
        confirm = nullptr;
        for (engine::Node* child : dialog->getChildren())
            if (auto* found = dynamic_cast<CommonDialog*>(child))
                confirm = found;
        ASSERT_NE(confirm, nullptr);
        confirm->close(RESULT_OK);
        break;
    }
    }
    bool loading = false;
    // Stops early once loading appears. On the other two roads all 300 frames run, which gives a
    // wrong move to loading time to show itself.
    for (int i = 0; i < 300 && !loading; ++i) {
        frames.step();
        loading = onLoading(director->getRunningScene());
    }
    EXPECT_EQ(loading, c.reachesLoading);
    // The title is touched only when loading was not reached, because a change of scene may have
    // destroyed it.
    if (!c.reachesLoading) {
        EXPECT_EQ(title->getState(), TitleWnd::STATE_READY) << "the title takes a tap again";
        EXPECT_EQ(findChoice(title), nullptr);
    }
    if (*c.message) {
        // Comparing the whole list also proves that the message came exactly once.
        EXPECT_EQ(messages, std::vector<std::string> { c.message });
    } else {
        EXPECT_TRUE(messages.empty());
    }
    EXPECT_EQ(cloud()->hasBackup(), c.backupsKept);
    EXPECT_EQ(testsupport::readFile(home.dir().path() / "Library/zqd/playerData.sDat"), "device save");
}

INSTANTIATE_TEST_SUITE_P(Roads, TitleSaveChoiceTest,
    ::testing::Values(ChoiceCase { "CloseWithoutChoice", Road::CloseWithoutChoice, false, "", true },
        ChoiceCase { "Device", Road::Device, true, "LS_TEXT_ICLOUD_DATA_LOAD_SUCCESS_TEXT", false },
        ChoiceCase {
            "CloudThatDoesNotLoad", Road::CloudThatDoesNotLoad, false, "LS_TEXT_ICLOUD_DATA_LOAD_FAILED_TEXT", true }),
    [](const ::testing::TestParamInfo<ChoiceCase>& param) { return std::string(param.param.name); });

} // namespace
