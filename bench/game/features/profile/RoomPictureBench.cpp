// The room picture written as the camera's dialog writes it: the room layout built, drawn into a
// 750 x 750 target and saved as an 8-bit RGB PNG. The anchor, in the same run, reads the same
// number of pixels back from an already drawn target and writes them with the raw PNG writer;
// "ratio" is the dialog's time over the anchor's.
#include "anim/ResourceManager.h"
#include "bench/support/BenchGL.h"
#include "engine/core/CCFileUtils.h"
#include "engine/core/CCScheduler.h"
#include "engine/director/CCDirector.h"
#include "engine/renderer/CCImage.h"
#include "engine/renderer/CCRenderer.h"
#include "engine/scene/CCRenderTexture.h"
#include "game/api/ClientState.h"
#include "game/features/profile/pictures/QuroShareDialog.h"

#include <benchmark/benchmark.h>

#include <chrono>

namespace {

void BM_RoomPictureOverRawPngWrite(benchmark::State& state)
{
    std::string skip;
    if (benchsupport::drawingResources(750, 1334, "ui/ui_quro_share.abp", skip).empty()) {
        state.SkipWithError(skip.c_str());
        return;
    }
    anim::ResourceManager::getInstance()->addData("ui/ui_quro_share.abp");
    ClientState client;
    ClientState* previous = ClientState::setInstance(&client);
    QuroShareDialog* dialog = QuroShareDialog::create();
    engine::RenderTexture* anchor = engine::RenderTexture::create(QuroShareDialog::kSize, QuroShareDialog::kSize);
    if (dialog == nullptr || anchor == nullptr) {
        state.SkipWithError("the room picture dialog or the anchor's target was not built");
        ClientState::setInstance(previous);
        return;
    }
    dialog->retain();
    anchor->retain();
    engine::Director* director = engine::Director::getInstance();
    engine::Renderer* renderer = director->getRenderer();
    // Commands are drawn only once the renderer has its buffers.
    renderer->initGLView();
    anchor->beginWithClear(0.2f, 0.4f, 0.6f, 1);
    anchor->end();
    renderer->render();
    const std::string anchorPath = engine::FileUtils::getInstance()->getWritablePath() + "RoomPictureAnchor.png";

    using Steady = std::chrono::steady_clock;
    Steady::duration dialogTime {}, anchorTime {};
    for (auto _ : state) {
        const auto t0 = Steady::now();
        dialog->makeImage();
        // The save runs with the next frame's commands.
        renderer->render();
        director->getScheduler()->update(0);
        const auto t1 = Steady::now();
        engine::Image* pixels = anchor->newImage();
        const bool written = pixels != nullptr && pixels->saveToFile(anchorPath, true);
        if (pixels != nullptr)
            pixels->release();
        const auto t2 = Steady::now();
        benchmark::DoNotOptimize(written);
        dialogTime += t1 - t0;
        anchorTime += t2 - t1;
    }
    if (anchorTime.count() > 0)
        state.counters["ratio"] = static_cast<double>(dialogTime.count()) / static_cast<double>(anchorTime.count());
    state.counters["written"] = dialog->isPictureWritten() ? 1 : 0;

    anchor->release();
    dialog->release();
    director->getScheduler()->update(0);
    ClientState::setInstance(previous);
}

} // namespace

BENCHMARK(BM_RoomPictureOverRawPngWrite)->Iterations(20);
