// abptool render: one frame of an animation drawn on a headless GL view and saved as a PNG.
#include "tools/abp/AbpRender.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "anim/AbpFormat.h"
#include "anim/AnimManager.h"
#include "anim/CustomSprite.h"
#include "anim/Player.h"
#include "anim/ResourceManager.h"
#include "anim/ResourceSet.h"
#include "engine/core/CCAtomicFile.h"
#include "engine/core/CCAutoreleasePool.h"
#include "engine/director/CCDirector.h"
#include "engine/platform/linux/CCGLViewHeadless.h"
#include "engine/renderer/CCGL.h"
#include "engine/renderer/CCRenderer.h"
#include "tools/abp/AbpTool.h"

namespace abptool {

// Works in two stages. The project file is read and checked on its own first, which finds the
// animation, its canvas size and its pivot and refuses a bad key or frame; after that a GL view is
// made and the player set up, drawn and read back. A false return leaves the reason in error. The
// PNG is written last, so an earlier failure leaves outPng as it was.
bool renderFrame(const std::string& projectPath, const std::string& animeKey, int frame, const std::string& outPng,
    std::string& error, const std::string& pressPart)
{
    const std::string path = std::filesystem::absolute(projectPath).string();
    std::ifstream in(path, std::ios::binary);
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Stream buffer iterators leave the stream's state alone, so a failed stream here means the
    // file did not open. An empty file that opens goes on to checkProject.
    if (!in && bytes.empty()) {
        error = "cannot read " + projectPath;
        return false;
    }
    std::string check;
    if (!anim::abp::checkProject(bytes.data(), bytes.size(), check)) {
        error = projectPath + ": " + check;
        return false;
    }

    // The canvas of the animation sizes the picture (the design size when it has none).
    const anim::abp::ProjectView pv(bytes.data(), bytes.size());
    // These hold when no canvas is given. Both canvas sides must be positive to replace them: a
    // canvas of 200 by 0 still gives 750 by 1334.
    int width = 750, height = 1334;
    float pivotX = 0.5f, pivotY = 0.5f;
    bool found = false;
    for (int i = 0; i < pv.packCount() && !found; ++i) {
        const anim::abp::AnimePackRecord pack = pv.pack(i);
        for (int k = 0; k < pack.animationCount && !found; ++k) {
            const anim::abp::AnimationRecord an = pv.animation(pack, k);
            // The key is the pack's name, a slash and the animation's name, the same form the
            // player is given in play().
            if (std::string(pv.string(pack.name)) + "/" + pv.string(an.name) != animeKey)
                continue;
            found = true;
            if (an.canvasWidth > 0 && an.canvasHeight > 0) {
                width = an.canvasWidth;
                height = an.canvasHeight;
            }
            pivotX = an.canvasPivotX;
            pivotY = an.canvasPivotY;
            // Valid frames run from 0 to frameCount - 1: with 30 frames, 29 passes and 30 is
            // refused. Testing it here spares making a GL context for a bad frame.
            if (frame < 0 || frame >= an.frameCount) {
                error = "frame " + std::to_string(frame) + " is outside " + animeKey;
                return false;
            }
        }
    }
    if (!found) {
        error = "no animation " + animeKey + " in " + projectPath;
        return false;
    }

    engine::GLViewHeadless* view = engine::GLViewHeadless::create(width, height);
    if (view == nullptr) {
        error = "no headless GL context";
        return false;
    }
    engine::Director* director = engine::Director::getInstance();
    director->setOpenGLView(view);

    const std::string key = anim::ResourceManager::getInstance()->addData(path);
    if (key.empty()) {
        error = "cannot load " + projectPath;
        return false;
    }
    anim::AnimManager::getInstance()->createSpritePool(512);
    anim::Player* player = anim::Player::create();
    player->setData(key);
    player->play(animeKey, 0, 0);
    player->pauseAtFrame(frame);
    // The pivot is a fraction of the canvas, so 0.5 and 0.5 on 750 by 1334 put the player at (375,
    // 667).
    player->setPosition(width * pivotX, height * pivotY);
    if (!pressPart.empty()) {
        anim::CustomSprite* button = player->makeButton(pressPart, nullptr);
        if (button == nullptr) {
            error = "no part " + pressPart + " in " + animeKey;
            return false;
        }
        button->pressButton();
        if (anim::Player* look = button->getChildPlayer())
            look->setFrame(look->getFrameNo(), 0);
    }

    glViewport(0, 0, width, height);
    // Alpha 0 leaves the picture transparent wherever the player draws nothing.
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // Canvas pixels straight onto the surface: an orthographic projection, nothing else.
    engine::Mat4 ortho;
    engine::Mat4::createOrthographic(0, static_cast<float>(width), 0, static_cast<float>(height), -1024, 1024, &ortho);
    director->loadMatrix(engine::MATRIX_STACK_TYPE::MATRIX_STACK_PROJECTION, ortho);
    director->loadIdentityMatrix(engine::MATRIX_STACK_TYPE::MATRIX_STACK_MODELVIEW);
    player->visit(director->getRenderer(), engine::Mat4::IDENTITY, engine::Node::FLAGS_TRANSFORM_DIRTY);
    director->getRenderer()->render();
    glFinish();
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * height * 4);
    // Rows are read without padding, as the row copy below counts on exactly width * 4 bytes a
    // row.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    std::vector<std::uint8_t> topFirst(pixels.size());
    const std::size_t row = static_cast<std::size_t>(width) * 4;
    // GL hands over the bottom row first and a PNG starts with the top one, so row 0 of the
    // picture is taken from row height - 1 of the read pixels.
    for (int y = 0; y < height; ++y)
        std::copy_n(pixels.data() + static_cast<std::size_t>(height - 1 - y) * row, row, topFirst.data() + y * row);
    // No game loop runs here, so the autorelease pool is emptied by hand, after the pixels have
    // been copied out.
    engine::PoolManager::getInstance()->getCurrentPool()->clear();
    if (!engine::AtomicFile::write(outPng, encodePng(width, height, topFirst))) {
        error = "cannot write " + outPng;
        return false;
    }
    return true;
}

} // namespace abptool
