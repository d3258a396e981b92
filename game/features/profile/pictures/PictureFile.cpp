/*
 * Renders a player into an off-screen texture at once, then has the texture saved and reports the
 * end through done.
 */
#include "game/features/profile/pictures/PictureFile.h"

#include "anim/Player.h"
#include "engine/core/CCFileUtils.h"
#include "engine/core/CCLog.h"
#include "engine/core/CCScheduler.h"
#include "engine/director/CCDirector.h"
#include "engine/renderer/CCRenderer.h"
#include "engine/scene/CCRenderTexture.h"

namespace profile {

std::string picturePath(const std::string& fileName)
{
    return engine::FileUtils::getInstance()->getWritablePath() + fileName;
}

void writePicture(anim::Player* content, int width, int height, const std::string& fileName,
    const std::function<void()>& done)
{
    engine::RenderTexture* target = content != nullptr ? engine::RenderTexture::create(width, height) : nullptr;
    if (target == nullptr) {
        engine::log("picture: no %dx%d target for %s", width, height, fileName.c_str());
        if (done)
            done();
        return;
    }
    target->addChild(content);
    // The save can finish after this function returns, so the target gets an extra reference,
    // given back from the save callback. The content stays alive as its child.
    target->retain();
    target->beginWithClear(0, 0, 0, 1);
    content->update(0);
    content->visit();
    target->end();
    // Visiting the content merely queues its draw commands; running the renderer here carries them
    // out before the save is requested.
    engine::Director::getInstance()->getRenderer()->render();
    target->saveToFile(fileName, false, [done](engine::RenderTexture* written, const std::string&) {
        // Let go of the target after its own save command has returned.
        engine::Director::getInstance()->getScheduler()->performFunctionInMainThread(
            [written] { written->release(); });
        if (done)
            done();
    });
}

} // namespace profile
