// LoadingScene: carries the player from the title into the game under the loading overlay.
//
//   mode 2: master check ─► (master download) ─► login ─► (make player) ─► fetch ─► resource step
//   mode 1:                                      login ─► (make player) ─► fetch
//   ─► map through the transit scene with 8 (existing player) or 9 (new player)
//
// A step whose answer comes back without success goes to the title.
#pragma once

#include "game/ui/BaseScene.h"

#include <functional>

class HttpData;

namespace engine::network {
class Downloader;
}

class LoadingScene : public BaseScene {
public:
    static constexpr int MODE_LOGIN = 1;
    static constexpr int MODE_GAME_START = 2;
    static constexpr int CODE_EXISTING_PLAYER = 8;
    static constexpr int CODE_NEW_PLAYER = 9;
    static constexpr const char* kResourceListPath = "/zq2/resource/resource.zq2";
    static constexpr const char* kDownloadTempFile = "downloadtmp.zq2";

    using CodeCallback = std::function<void(int)>;
    using DoneCallback = std::function<void()>;

    static engine::Scene* createScene(int mode);
    static LoadingScene* create(int mode);
    [[nodiscard]] virtual bool initWithMode(int mode);
    void onEnter() override;
    void onExit() override;

    void checkMasterVersion(const CodeCallback& callback);
    void downloadMaster(const DoneCallback& callback);
    void loginAndCheckResource(const CodeCallback& callback);
    void login(const CodeCallback& callback);
    void makePlayerData(const CodeCallback& callback);
    void getPlayerData(const CodeCallback& callback, int createCode);
    void downloadResourceData(const DoneCallback& callback);
    void checkResourceDownload(const DoneCallback& callback);

    // The list text of a downloaded version-list archive, written to the temporary folder; the
    // archive is deleted. Empty when nothing usable was written (then an error report is sent).
    static std::string extractResourceData(const std::string& archivePath);
    // Empties the game info's resource list and fills it from the file's lines.
    static void readResourceListFile(const std::string& path);

    int getMode() const { return _mode; }
    ~LoadingScene() override;

private:
    LoadingScene() = default;
    // A step succeeded when the answer came with commResult 0 and passed the result checks.
    static bool succeeded(const HttpData* data);

    int _mode = 0;
    engine::network::Downloader* _downloader = nullptr;
};
