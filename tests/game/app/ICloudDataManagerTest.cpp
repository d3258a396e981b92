// The cloud backup: file names, backups, the newest one, the save-data choice and the restore,
// including a damaged backup and a restore stopped at each of its steps.
#include "tests/game/app/PlatformFixture.h"

#include "game/app/ICloudDataManager.h"
#include "game/server/InsideServer.h"
#include "game/server/records/ServerPlayerDatabase.h"

#include <chrono>

namespace {

namespace fs = std::filesystem;

// --- File names ----------------------------------------------------------------------------------

struct NameCase {
    // A name that must be refused is paired with an empty descriptor, so a refusal shows up as a
    // default SaveSlotInfo and not as an exception.
    const char* fileName;
    SaveSlotInfo info;
};

// GoogleTest finds this function by argument-dependent lookup and uses it to name the parameter in
// its output; without it a failing case would be printed as raw bytes.
void PrintTo(const NameCase& c, std::ostream* out)
{
    *out << '"' << c.fileName << '"';
}

class SaveFileNameTest : public ::testing::TestWithParam<NameCase> { };

TEST_P(SaveFileNameTest, Parses)
{
    // The whole descriptor is compared, so the cases also fix what happens to odd parts: a plus
    // sign becomes a space, broken percent escapes such as %zz stay as written, and in
    // 1_x_3.dat.tmp the stage number ends at the first dot, giving 3. A time too large for 64 bits
    // refuses the whole name.
    EXPECT_EQ(parseSaveFileName(GetParam().fileName), GetParam().info) << GetParam().fileName;
}

// Columns: file name, descriptor {saveTime, stageId, deviceName}.
INSTANTIATE_TEST_SUITE_P(Cases, SaveFileNameTest,
    ::testing::Values(NameCase { "1700000000_iPhone 13 Pro_125.dat", { 1700000000, 125, "iPhone 13 Pro" } },
        NameCase { "1700000000_iPhone%2013%20Pro_125.dat", { 1700000000, 125, "iPhone 13 Pro" } },
        NameCase { "5_iPad Pro 9.7inch WiFi_3.dat", { 5, 3, "iPad Pro 9.7inch WiFi" } },
        NameCase { "5_iPad mini 6 WiFi+Cellular_3.dat", { 5, 3, "iPad mini 6 WiFi Cellular" } },
        NameCase { "5_Simulator(x86_64)_3.dat", { 5, 3, "Simulator(x86_64)" } }, NameCase { "12a_x_3.dat", {} },
        NameCase { "_x_3.dat", {} }, NameCase { "1_x_.dat", {} }, NameCase { "1_x_3", { 1, 3, "x" } },
        NameCase { "1_x_3.dat.tmp", { 1, 3, "x" } }, NameCase { "1_%zz%4_2.dat", { 1, 2, "%zz%4" } },
        NameCase { "99999999999999999999_x_1.dat", {} }, NameCase { "", {} }));

TEST(SaveFileName, RoundTripsTheDescriptor)
{
    // The zero time and stage and the negative stage are legal values here and must come back
    // unchanged, not be mistaken for a failed parse.
    const SaveSlotInfo infos[]
        = { { 1700000000, 125, "iPhone 13 Pro" }, { 0, 0, "iPad Pro 9.7inch WiFi" }, { 42, -1, "Linux box" } };
    for (const SaveSlotInfo& info : infos)
        EXPECT_EQ(parseSaveFileName(makeSaveFileName(info)), info);
    EXPECT_EQ(makeSaveFileName({ 1700000000, 125, "iPhone 13 Pro" }), "1700000000_iPhone 13 Pro_125.dat");
    // Slashes in the device name become dashes, so the result stays a single file name and cannot
    // add folders to the path it is appended to.
    EXPECT_EQ(makeSaveFileName({ 1, 2, "a/../b" }), "1_a-..-b_2.dat");
}

// --- The manager over a real server save --------------------------------------------------------------

class ICloudTest : public apptest::PlatformFixture {
protected:
    ICloudTest()
    {
        // The folder has to be set before makeServer(), which copies it into the server's
        // settings.
        saveFolder = folders().writable + "Library/zqd/";
        server = makeServer();
        manager->connectServer(*server);
        // The manager is a singleton shared by the tests in this process, so a hook set elsewhere
        // must not reach this one.
        manager->setRestoreFaultHook(nullptr);
        // The presenter records the text and closes the message at once, so whatever waits for the
        // closing runs inside the same call and the tests need no user input.
        CommonPlatform::setMessagePresenter(
            [this](const std::string& text, const std::string&, std::function<void()> close, const std::string&) {
                messages.push_back(text);
                if (close)
                    close();
            });
    }
    ~ICloudTest() override
    {
        // The singleton outlives the fixture. This body runs before the members are destroyed, so
        // the save host, which may refer to the server, is dropped while the server still exists.
        manager->setRestoreFaultHook(nullptr);
        manager->setSaveHost(nullptr);
    }

    // Each server made here uses the same save folder. A second one therefore reads what is on
    // disk, which is how the tests look past the live data of the first.
    std::unique_ptr<InsideServer> makeServer()
    {
        InsideServer::Settings settings;
        settings.saveFolder = saveFolder;
        settings.scheduleUpdate = false;
        settings.masterLanguage = 0;
        settings.scheduler = _scheduler;
        return InsideServer::create(settings);
    }

    // Saves the player with the cleared stage at the given time (seconds).
    void savePlayer(std::int32_t stage, std::int64_t now, bool forICloud)
    {
        // The clock value is passed in as seconds and later appears as the first part of the
        // backup's file name, so tests choose the names by choosing the times.
        ServerPlayerDatabase& database = server->getPlayerDatabase();
        if (!database.player)
            server->resetPlayerData(true);
        database.player->clearedStageId = stage;
        // An ASSERT in a helper returns only from the helper; the calling test carries on after a
        // failed save, with the failure recorded.
        ASSERT_TRUE(forICloud ? server->savePlayerDataForICloud(now) : server->savePlayerData(now));
    }

    std::vector<std::string> backups() const
    {
        std::vector<std::string> names;
        const fs::path folder = folders().writable + "cloud/Library/";
        // A folder that does not exist yet counts as no backups; iterating over it would throw.
        if (fs::is_directory(folder))
            for (const auto& entry : fs::directory_iterator(folder))
                names.push_back(entry.path().filename().string());
        // Directory iteration has no fixed order, so the names are sorted to make whole-list
        // comparisons stable.
        std::sort(names.begin(), names.end());
        return names;
    }

    std::string saveFile() const { return saveFolder + "playerData.sDat"; }

    std::string saveFolder;
    std::unique_ptr<InsideServer> server;
    ICloudDataManager* manager = ICloudDataManager::getInstance();
    // Texts shown so far, in order. Tests compare the whole list, so an extra message fails them
    // just as a missing one does.
    std::vector<std::string> messages;
};

TEST_F(ICloudTest, TheServersBackupKeepsExactlyOneCopyNamedForItsSave)
{
    EXPECT_FALSE(manager->hasBackup());
    savePlayer(7, 1'700'000'100, true);
    server->backupToICloud();
    const std::string device = CommonPlatform::getDeviceModelName();
    // Comparing the full list checks both the name and that no second file lies beside it.
    EXPECT_EQ(backups(), std::vector<std::string> { "1700000100_" + device + "_7.dat" });
    EXPECT_EQ(manager->getBackupInfo(), (SaveSlotInfo { 1'700'000'100, 7, device }));
    EXPECT_EQ(manager->getDeviceInfo(), (SaveSlotInfo { 1'700'000'100, 7, device }));

    // The same name again writes nothing; a new one replaces the old.
    manager->backup({ 1'700'000'100, 7, device });
    EXPECT_EQ(backups().size(), 1u);
    savePlayer(8, 1'700'000'200, false);
    server->backupToICloud();
    EXPECT_EQ(backups(), std::vector<std::string> { "1700000200_" + device + "_8.dat" });
}

TEST_F(ICloudTest, TheNewestBackupIsFoundByItsDate)
{
    const fs::path folder = folders().writable + "cloud/Library/";
    fs::create_directories(folder);
    // One reading of the file clock serves all items, so the two files with age 10 get exactly
    // equal dates.
    const auto now = fs::file_time_type::clock::now();
    struct Item {
        const char* name;
        int age;
    };
    // Columns: file name, age in seconds. Equal dates: the first in name order stays.
    for (Item item :
        { Item { "1_a_1.dat", 30 }, Item { "2_b_2.dat", 10 }, Item { "3_c_3.dat", 10 }, Item { "4_d_4.dat", 20 } }) {
        testsupport::writeFile(folder / item.name, "x");
        // Writing a file sets its date to the present, so the wanted date can only be applied
        // afterwards.
        fs::last_write_time(folder / item.name, now - std::chrono::seconds(item.age));
    }
    // Files 2 and 3 tie at 10 seconds and the first in name order wins. File 4 has the largest
    // save time in its name but is 20 seconds old, so the file's date decides, not the time in the
    // name.
    EXPECT_EQ(manager->getBackupInfo(), (SaveSlotInfo { 2, 2, "b" }));
}

// A backend without a cloud container.
class NoCloudBackend : public LinuxPlatformBackend {
public:
    using LinuxPlatformBackend::LinuxPlatformBackend;
    std::string cloudContainer() override { return ""; }
};

TEST_F(ICloudTest, WithoutAContainerNothingIsBackedUpOrOffered)
{
    CommonPlatform::setBackend(std::make_shared<NoCloudBackend>(folders()));
    savePlayer(7, 1'700'000'100, true);
    server->backupToICloud();
    EXPECT_FALSE(manager->hasBackup());
    EXPECT_TRUE(backups().empty());
    SaveDataChoice dialog;
    EXPECT_FALSE(dialog.init());
    int then = 0;
    // The continuation must run exactly once even with nothing to read, or a caller waiting for it
    // would never go on.
    manager->readNewestBackup([&] { ++then; });
    EXPECT_EQ(then, 1);
}

TEST_F(ICloudTest, TheChoiceIsOfferedOnlyForDifferentTimesAndTheDeviceSideDeletesTheBackups)
{
    savePlayer(7, 1'700'000'100, true);
    server->backupToICloud();
    SaveDataChoice same;
    EXPECT_FALSE(same.init()) << "equal times: no choice";

    savePlayer(9, 1'700'000'300, true);
    manager->backup({ 1'700'000'200, 8, "Other phone with a long name" });
    // Leaves no backup carrying the device save's own time, so the choice is between 1700000200 in
    // the cloud and 1700000300 on the device. Removing a path that does not exist is not an error
    // for fs::remove.
    fs::remove(folders().writable + "cloud/Library/1700000300_" + CommonPlatform::getDeviceModelName() + "_9.dat");
    SaveDataChoice dialog;
    ASSERT_TRUE(dialog.init());
    EXPECT_EQ(dialog.getSelected(), SaveDataChoice::Side::Device);
    // The label keeps the first 15 characters of the device name, counting spaces.
    EXPECT_EQ(SaveDataChoice::labelName(dialog.getICloudInfo().deviceName), "Other phone wit");
    int continued = 0;
    dialog.setCloseCallback([&] { ++continued; });
    EXPECT_FALSE(dialog.decideCallback(1)) << "any other answer keeps the choice open";
    EXPECT_TRUE(manager->hasBackup());
    EXPECT_TRUE(dialog.decideCallback(0));
    // The close callback is expected once the dialog has closed, so a test has to call closed()
    // itself after an accepted answer.
    dialog.closed();
    EXPECT_FALSE(manager->hasBackup());
    EXPECT_EQ(messages, std::vector<std::string> { "LS_TEXT_ICLOUD_DATA_LOAD_SUCCESS_TEXT" });
    EXPECT_EQ(continued, 1);
    EXPECT_EQ(server->getClearedStageId(), 9);
}

TEST_F(ICloudTest, AGoodRestoreReplacesTheSaveAndTheLiveDataAndDeletesTheBackups)
{
    savePlayer(7, 1'700'000'100, true);
    server->backupToICloud();
    // The device moves on to stage 12 after the backup of stage 7, so the stage number tells which
    // save won, and the differing times let the dialog open.
    savePlayer(12, 1'700'000'500, true);

    SaveDataChoice dialog;
    ASSERT_TRUE(dialog.init());
    int continued = 0;
    dialog.setCloseCallback([&] { ++continued; });
    dialog.select(SaveDataChoice::Side::ICloud);
    EXPECT_TRUE(dialog.decideCallback(0));
    dialog.closed();
    EXPECT_TRUE(manager->isRestored());
    EXPECT_EQ(server->getClearedStageId(), 7);
    EXPECT_FALSE(manager->hasBackup());
    EXPECT_EQ(messages, std::vector<std::string> { "LS_TEXT_ICLOUD_DATA_LOAD_SUCCESS_TEXT" });
    EXPECT_EQ(continued, 1);
    // Neither the copy beside the save nor the one in the restore folder may remain after a
    // completed restore.
    EXPECT_FALSE(fs::exists(saveFile() + "tmp"));
    EXPECT_FALSE(fs::exists(saveFolder + "restore/playerData.sDat"));
    // The check above saw the live data; a new server proves that the file on disk was replaced
    // too.
    auto fresh = makeServer();
    EXPECT_EQ(fresh->getClearedStageId(), 7);
}

TEST_F(ICloudTest, ADamagedBackupChangesNothingAndTheTitleGoesOn)
{
    savePlayer(12, 1'700'000'500, false);
    // The bytes are kept for comparison, so even a rewrite of the save with equal content but
    // another layout would be noticed.
    const std::string before = testsupport::readFile(saveFile());
    const fs::path folder = folders().writable + "cloud/Library/";
    fs::create_directories(folder);
    // Columns: what the backup holds.
    for (const char* damaged : { "", "not a save at all", "{\"player\":" }) {
        testsupport::writeFile(folder / "1700000100_phone_7.dat", damaged);
        messages.clear();
        SaveDataChoice dialog;
        // The choice is still offered for a damaged backup: its name parses and its time differs
        // from the device's. The damage shows only when the restore is attempted.
        ASSERT_TRUE(dialog.init());
        int continued = 0;
        dialog.setCloseCallback([&] { ++continued; });
        dialog.select(SaveDataChoice::Side::ICloud);
        dialog.decideCallback(0);
        dialog.closed();
        EXPECT_FALSE(manager->isRestored());
        EXPECT_EQ(testsupport::readFile(saveFile()), before);
        EXPECT_EQ(server->getClearedStageId(), 12) << "the live data stays";
        EXPECT_EQ(messages, std::vector<std::string> { "LS_TEXT_ICLOUD_DATA_LOAD_FAILED_TEXT" });
        EXPECT_EQ(continued, 1);
        // A failed restore keeps the backup, whereas a successful one deletes it.
        EXPECT_TRUE(manager->hasBackup());
    }
}

TEST_F(ICloudTest, ARestoreStoppedAtAnyStepLeavesASaveThatLoads)
{
    using Step = ICloudDataManager::RestoreStep;
    for (Step stop : { Step::CopyBeside, Step::Check, Step::KeepOld, Step::Swap, Step::Reload, Step::Cleanup }) {
        // Each round starts from empty folders, so files left by the previous stop cannot
        // influence the next one.
        fs::remove_all(folders().writable);
        server = makeServer();
        // Assigning the new server destroyed the old one, so the manager must be connected again
        // before it is used.
        manager->connectServer(*server);
        savePlayer(7, 1'700'000'100, true);
        server->backupToICloud();
        savePlayer(12, 1'700'000'500, false);

        // Returning false stops the restore at that step, leaving the files as they are at that
        // moment.
        manager->setRestoreFaultHook([stop](Step step) { return step != stop; });
        manager->load();
        manager->setRestoreFaultHook(nullptr);

        // As after a crash: a new process reads the save.
        auto fresh = makeServer();
        EXPECT_TRUE(fresh->getSetAsidePath().empty()) << static_cast<int>(stop);
        const std::int32_t stage = fresh->getClearedStageId();
        EXPECT_TRUE(stage == 7 || stage == 12) << static_cast<int>(stop) << " gave " << stage;
        // The comparison relies on the order in which RestoreStep declares its values. A stop at
        // Swap or earlier leaves the device save, 12; from Reload on the backup already has its
        // place, so a new process reads 7.
        EXPECT_EQ(stage, stop >= Step::Reload ? 7 : 12) << static_cast<int>(stop);
        // And the restore can be run again to its end.
        server = makeServer();
        manager->connectServer(*server);
        // A stopped run may already have deleted the backup, and then there is nothing to restore
        // again.
        if (manager->hasBackup()) {
            manager->load();
            EXPECT_TRUE(manager->isRestored());
            EXPECT_EQ(server->getClearedStageId(), 7);
        }
    }
}

// A save host whose reload fails once the backup has taken the save's place.
class FailingReloadHost : public InsideServerSaveHost {
public:
    using InsideServerSaveHost::InsideServerSaveHost;
    bool reloadSave() override
    {
        // Only the first call fails, the one after the swap; a later reload, needed once the old
        // save is back in place, goes to the real host.
        if (calls++ == 0)
            return false;
        return InsideServerSaveHost::reloadSave();
    }
    int calls = 0;
};

TEST_F(ICloudTest, AFailedReloadPutsTheDeviceSaveBack)
{
    savePlayer(7, 1'700'000'100, true);
    server->backupToICloud();
    savePlayer(12, 1'700'000'500, false);
    const std::string before = testsupport::readFile(saveFile());
    manager->setSaveHost(std::make_shared<FailingReloadHost>(*server));
    manager->load();
    EXPECT_FALSE(manager->isRestored());
    // Unlike a stop by the hook at Reload, which leaves the backup in place as a crash would, a
    // reload that reports failure is rolled back: file and live data both return to stage 12.
    EXPECT_EQ(testsupport::readFile(saveFile()), before);
    EXPECT_EQ(server->getClearedStageId(), 12);
    EXPECT_TRUE(manager->hasBackup());
}

} // namespace
