// The resource download: the archives of the game info's list that are not installed (in the
// current language or for all), sized, confirmed by the player, downloaded one by one, unpacked
// into the resource folder and recorded as installed; then the game re-enters through the
// loading scene in login mode. Every failure ends in an error dialog that leads to the title.
//
//   onEnter ─► queue ─► size check (task pool) ─► confirm ─► download ─► unpack (task pool) ─┐
//                                                               ▲                          │
//                                                               └──────── next archive ◄───┘
#pragma once

#include "game/ui/BaseScene.h"
#include "game/ui/BaseWnd.h"

#include <atomic>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

class GaugeSprite;
class ResourceMast;

namespace engine {
class Label;
}
namespace engine::network {
class Downloader;
}

class DownloadWnd : public BaseWnd {
public:
    static constexpr int kWalkers = 8;
    static constexpr float kSlot = 150.0f;
    static constexpr float kWalkSpeed = 60.0f;
    static constexpr float kRotationPeriod = 2.5f;
    static constexpr float kDotPeriod = 1.0f;
    static constexpr float kRowY = -350.0f;
    // The tag of a walker's walking player.
    static constexpr int kWalkTag = 1;

    static DownloadWnd* create();
    bool init() override;
    void onEnter() override;
    void onExit() override;
    void update(float dt) override;

    void setStatusText(const std::string& text);
    void setProgress(bool showPercent, float rate);

    const std::string& getStatusLine() const { return _statusLine; }
    const std::string& getPercentLine() const { return _percentLine; }
    float getGaugeRate() const { return _gauge; }
    GaugeSprite* getGauge() const { return _gaugeSprite; }
    const std::vector<int>& getCharacterIds() const { return _characterIds; }
    const std::vector<engine::Node*>& getWalkers() const { return _walkers; }
    // The character of the walker in slot s (0 at the right end).
    int characterInSlot(int slot) const;
    // Takes the characters with art (at most 256), shuffled from the one seed source.
    void chooseCharacters(const std::vector<int>& withArt);
    // The tap reaction at a location in the scene; false: the touch is not claimed.
    bool tapWalker(engine::Node* walker, const engine::Vec2& location);

private:
    DownloadWnd() = default;
    void arrange();
    void showStatus();
    // The walker's character cell on the part "ch_0001_r" of a player.
    void showCharacter(anim::Player* target, int characterId) const;
    anim::Player* makeCharacterPlayer(const char* animation, int loop, int characterId) const;

    std::string _statusText;
    float _dotTimer = 0.0f;
    int _dotCount = 0;
    float _percent = 0.0f;
    float _gauge = 0.0f;
    std::string _statusLine;
    std::string _percentLine;
    engine::Label* _statusLabel = nullptr;
    engine::Label* _percentLabel = nullptr;
    GaugeSprite* _gaugeSprite = nullptr;
    int _rotation = 0;
    float _walkTimer = 0.0f;
    engine::Node* _row = nullptr;
    std::vector<engine::Node*> _walkers;
    std::vector<int> _walkerIds;
    std::vector<int> _characterIds;
    // The cell map of each character cell of the title project, by character id.
    std::map<int, std::string> _characterCells;
    int _nextCharacter = 0;
    bool _arranged = false;
};

class DownloadScene : public BaseScene {
public:
    static constexpr long kConnectTimeoutSeconds = 10;
    static constexpr long kSizeCheckTimeoutSeconds = 30;
    static constexpr int kSizeAttempts = 3;

    static engine::Scene* createScene();
    static DownloadScene* create();
    bool init() override;
    ~DownloadScene() override;
    void onEnter() override;

    void getRemoteFileSize();
    void startDownload();
    int unzip(const std::string& archivePath);
    void onUnzipFinished(int result, int code);
    void onDownloadError(int errorCode, int internalCode);
    void openWriteErrorDlg(int code);
    void openDownloadErrorDlg(int code);

    // The size in MiB the confirmation shows: whole MiB, at least 1.
    static int64_t confirmMegabytes(int64_t totalBytes);
    // The Content-Length of a header block (blanks and carriage returns ignored); 0 when absent.
    static int64_t contentLengthOf(const std::string& headers);

    DownloadWnd* getWindow() const { return _window; }
    std::size_t getQueueSize() const { return _queue.size(); }
    int64_t getTotalBytes() const { return _totalBytes; }

private:
    DownloadScene() = default;
    void afterSizeCheck();
    void openErrorDialog(const std::string& formatKey, int code, bool withPath);

    engine::network::Downloader* _downloader = nullptr;
    std::vector<const ResourceMast*> _queue;
    std::atomic<int> _unzipResult { 0 };
    int64_t _downloadedBytes = 0;
    std::atomic<int64_t> _totalBytes { 0 };
    DownloadWnd* _window = nullptr;
};
