/*
 * Hands out the registered sharing platform, or a built-in one that shares nothing when none is
 * registered. The built-in one still answers posts and album saves, through the scheduler, so
 * screens waiting for a result carry on.
 */
#include "game/ui/SharePlatform.h"

#include "engine/core/CCScheduler.h"
#include "engine/core/CCLog.h"
#include "engine/director/CCDirector.h"
#include "engine/director/CCEventDispatcher.h"
#include "game/ui/EventManager.h"
#include "game/ui/EventNames.h"

namespace uirole {

namespace {

// Queues the function for a later scheduler run, so an answer never arrives while the caller is
// still inside the call that asked for it.
void later(std::function<void()> function)
{
    engine::Director::getInstance()->getScheduler()->performFunctionInMainThread(std::move(function));
}

class StandInSharePlatform final : public SharePlatform {
public:
    void postInviteToTwitter(const std::string&, const std::string& imagePath) override { cancel(imagePath); }
    void postToTwitter(const std::string&, const std::string& imagePath) override { cancel(imagePath); }
    void postToInstagram(const std::string&, const std::string& imagePath) override
    {
        engine::log("share stand-in: no Instagram for %s", imagePath.c_str());
        // Instagram posts are answered by the result event with false, not by the cancel event of
        // the other posts.
        later([] { EventManager::dispatch_SNS_ResultEvent(false); });
    }
    void shareImage(const std::string& imagePath) override
    {
        engine::log("share stand-in: share sheet for %s", imagePath.c_str());
    }
    void saveImageToAlbum(const std::string& imagePath, std::function<void(int)> done) override
    {
        engine::log("share stand-in: no album for %s", imagePath.c_str());
        // An empty callback is skipped, as calling it would throw. Otherwise it is moved into the
        // queued function, which outlives this call, and gets 1, an error code.
        if (done)
            later([done = std::move(done)] { done(1); });
    }
    void openAppSettings() override { engine::log("share stand-in: no settings app"); }

private:
    static void cancel(const std::string& imagePath)
    {
        engine::log("share stand-in: post of %s cancelled", imagePath.c_str());
        later([] { engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(eventname::ShareCancel); });
    }
};

StandInSharePlatform& standIn()
{
    static StandInSharePlatform instance;
    return instance;
}

SharePlatform* g_platform = nullptr;

} // namespace

void setSharePlatform(SharePlatform* platform)
{
    // Only the pointer is stored, so the platform must stay alive until another one or null is
    // set.
    g_platform = platform;
}

SharePlatform& sharePlatform()
{
    return g_platform != nullptr ? *g_platform : standIn();
}

} // namespace uirole
