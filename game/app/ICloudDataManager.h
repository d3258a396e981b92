// ICloudDataManager: one copy of the device save in the cloud container, named so that its date,
// device and progress show without opening it, and the restore of that copy by the player's
// choice at the title. Here the container is the folder "cloud/" of the writable folder
// (PlatformBackend::cloudContainer); items are always local.
//
// The restore never risks the player's data:
//   backup --copy--> "restore/playerData.sDat" beside the save --check it loads--> keep the old save
//   as "playerData.sDattmp" --rename over the save (atomic)--> reload the live data
// Until the rename the device save and the live data are untouched; after it the save is the
// checked backup. A crash at any step leaves a save that loads.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

class InsideServer;

// The descriptor of one save: its time (seconds), the device it came from and its progress.
struct SaveSlotInfo {
    std::int64_t saveTime = 0;
    std::int32_t stageId = 0;
    std::string deviceName;

    bool operator==(const SaveSlotInfo&) const = default;
};

// "%lld_%s_%d.dat" of saveTime, deviceName, stageId.
std::string makeSaveFileName(const SaveSlotInfo& info);
// The descriptor of a file name (the device name URL-decoded); all zero and empty when a number
// cannot be read.
SaveSlotInfo parseSaveFileName(const std::string& fileName);

// The device save that backups copy and restores replace.
class PlayerSaveHost {
public:
    virtual ~PlayerSaveHost() = default;
    virtual std::string saveFilePath() = 0;
    // Whether the file at path holds a save that loads, without touching the live data.
    virtual bool checkSaveFile(const std::string& path) = 0;
    // Loads the live data from the save file again.
    virtual bool reloadSave() = 0;
    // The save date of the last backup (ms) and the player's cleared stage.
    virtual std::int64_t iCloudSaveDateMilliseconds() = 0;
    virtual std::int32_t clearedStageId() = 0;
};

// The embedded server's save.
class InsideServerSaveHost : public PlayerSaveHost {
public:
    explicit InsideServerSaveHost(InsideServer& server, std::string saveKey = "");
    std::string saveFilePath() override;
    bool checkSaveFile(const std::string& path) override;
    bool reloadSave() override;
    std::int64_t iCloudSaveDateMilliseconds() override;
    std::int32_t clearedStageId() override;

private:
    InsideServer& _server;
    std::string _saveKey;
};

class ICloudDataManager {
public:
    // Steps of a restore at which a test may stop it as if the process died there.
    enum class RestoreStep { CopyBeside, Check, KeepOld, Swap, Reload, Cleanup };

    static ICloudDataManager* getInstance();

    // The save that backups copy and restores replace; no host: backups and restores do nothing.
    void setSaveHost(std::shared_ptr<PlayerSaveHost> host);
    // Installs the manager as the server's backup hook; highestClearedStage (when given) names
    // the progress shown on the backup, else the server's cleared stage.
    void connectServer(InsideServer& server, std::function<std::int32_t()> highestClearedStage = nullptr);

    void backup(const SaveSlotInfo& info);
    // The newest backup's path.
    std::optional<std::string> findNewestBackup();
    bool hasBackup();
    // Reads the newest backup once, then calls then; then always comes.
    void readNewestBackup(const std::function<void()>& then);
    void load();
    void deleteAllBackups();
    SaveSlotInfo getBackupInfo();
    SaveSlotInfo getDeviceInfo();
    bool isRestored() const { return _restored; }

    // The container's backup folder ("Library/" in it, ending in "/"); empty without a container.
    std::string backupFolder();

    // Test seam: asked before each step of a restore; false stops the restore right there.
    using RestoreFaultHook = std::function<bool(RestoreStep)>;
    void setRestoreFaultHook(RestoreFaultHook hook) { _faultHook = std::move(hook); }

private:
    ICloudDataManager() = default;
    void restore();
    bool reach(RestoreStep step) const { return !_faultHook || _faultHook(step); }

    std::shared_ptr<PlayerSaveHost> _host;
    RestoreFaultHook _faultHook;
    bool _restored = false;
};

// The save-data choice at the title: the cloud backup or the data on the device. Holds the two
// descriptors and the selected side; the dialog that shows it (ArcadeSaveSelectDialog) calls
// these steps.
class SaveDataChoice {
public:
    enum class Side { ICloud, Device };

    // False (nothing to offer) when there is no backup or both sides have the same time.
    [[nodiscard]] bool init();
    void setCloseCallback(std::function<void()> callback) { _closeCallback = std::move(callback); }
    void select(Side side) { _selected = side; }
    Side getSelected() const { return _selected; }
    const SaveSlotInfo& getICloudInfo() const { return _iCloud; }
    const SaveSlotInfo& getDeviceInfo() const { return _device; }
    // The device name as its label shows it: the first 15 bytes.
    static std::string labelName(const std::string& deviceName);

    // The confirmation's answer: 0 carries out the choice and closes; anything else keeps it open.
    // Answers whether the choice was closed.
    bool decideCallback(int confirmResult);
    // After the choice closed: the success or failure message, then the opener's callback.
    void closed();
    // Whether the chosen data are in place: the device side, or a restore that loaded.
    bool succeeded() const;

private:
    SaveSlotInfo _iCloud;
    SaveSlotInfo _device;
    Side _selected = Side::Device;
    std::function<void()> _closeCallback;
};
