// The batch downloader: one batch at a time, one report for the whole batch.
//
//   downloadFile -> tasks started (none: report at once) -> each task's end, on the main thread:
//   count it -> last one (or the first error without continue-on-error): report, then hand the
//   downloader to the next main-loop step to be deleted (never inside its own callback).
// Files go through the engine downloader's temporary file, so a failed or abandoned task never
// leaves a file at its path that a later batch would count as cached.
#include "game/ui/CommonUtil.h"

#include "anim/CustomSprite.h"
#include "anim/Player.h"
#include "engine/core/CCFileUtils.h"
#include "engine/core/CCLog.h"
#include "engine/core/CCScheduler.h"
#include "engine/director/CCDirector.h"
#include "engine/network/CCDownloader.h"
#include "engine/scene/CCSprite.h"

#include <cstdlib>
#include <memory>

namespace {

struct Batch {
    std::unique_ptr<engine::network::Downloader> downloader;
    int started = 0;
    int finished = 0;
    bool continueOnError = false;
    bool reported = false;
    std::function<void(bool)> onFinished;
};

// The running batch, or null.
Batch* runningBatch = nullptr;

void retire(Batch* batch)
{
    if (runningBatch == batch)
        runningBatch = nullptr;
    engine::Director::getInstance()->getScheduler()->performFunctionInMainThread([batch] { delete batch; });
}

void report(Batch* batch, bool ok)
{
    if (batch->reported)
        return;
    batch->reported = true;
    std::function<void(bool)> onFinished = std::move(batch->onFinished);
    batch->onFinished = nullptr;
    // Another batch may start from the callback.
    if (runningBatch == batch)
        runningBatch = nullptr;
    if (onFinished)
        onFinished(ok);
    retire(batch);
}

void taskEnded(Batch* batch)
{
    if (batch->reported)
        return;
    ++batch->finished;
    if (batch->finished >= batch->started)
        report(batch, true);
}

} // namespace

std::string CommonUtil::getTemporaryPath()
{
    const char* tmp = std::getenv("TMPDIR");
    std::string folder = tmp && *tmp ? tmp : "/tmp";
    if (folder.back() != '/')
        folder += '/';
    return folder + "zq2/";
}

std::string CommonUtil::getCachedImagePath(const std::string& url)
{
    if (url.find(".png") == std::string::npos)
        return {};
    const size_t slash = url.rfind('/');
    const std::string name = slash == std::string::npos ? url : url.substr(slash + 1);
    // Only a plain file name: nothing that leaves the temporary folder.
    if (name.empty() || name == "." || name == ".." || name.find('\\') != std::string::npos
        || name.find('\0') != std::string::npos)
        return {};
    return getTemporaryPath() + name;
}

bool CommonUtil::isDownloadRunning()
{
    return runningBatch != nullptr;
}

void CommonUtil::downloadFile(const std::unordered_map<std::string, std::string>& files,
    const std::function<void(bool)>& onFinished, bool continueOnError)
{
    if (runningBatch) {
        if (onFinished)
            onFinished(false);
        return;
    }
    auto* batch = new Batch();
    batch->continueOnError = continueOnError;
    batch->onFinished = onFinished;
    batch->downloader = std::make_unique<engine::network::Downloader>();
    batch->downloader->onFileTaskSuccess = [batch](const engine::network::DownloadTask&) { taskEnded(batch); };
    batch->downloader->onTaskError
        = [batch](const engine::network::DownloadTask& task, int errorCode, int, const std::string& error) {
              engine::log("downloadFile: %s failed (%d %s)", task.requestURL.c_str(), errorCode, error.c_str());
              if (batch->continueOnError)
                  taskEnded(batch);
              else
                  report(batch, false);
          };
    runningBatch = batch;

    engine::FileUtils* fileUtils = engine::FileUtils::getInstance();
    const std::string temporary = getTemporaryPath();
    if (!fileUtils->isDirectoryExist(temporary))
        fileUtils->createDirectory(temporary);

    for (const auto& [url, path] : files) {
        if (path.empty() || url.empty() || fileUtils->isFileExist(path))
            continue;
        batch->downloader->createDownloadFileTask(url, path, "");
        ++batch->started;
    }
    if (batch->started == 0)
        report(batch, true);
}

engine::Sprite* CommonUtil::putCachedPicture(
    anim::Player* player, const std::string& partName, const std::string& path, bool removeBroken)
{
    engine::FileUtils* files = engine::FileUtils::getInstance();
    const bool exists = !path.empty() && files->isFileExist(path);
    engine::Sprite* picture = exists ? engine::Sprite::create(path) : nullptr;
    if (picture == nullptr) {
        if (exists && removeBroken)
            files->removeFile(path);
        return nullptr;
    }
    anim::CustomSprite* part = player != nullptr ? player->getPart(partName) : nullptr;
    if (part == nullptr)
        return nullptr;
    part->addChild(picture);
    return picture;
}
