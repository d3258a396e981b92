// Stepped frames draw cheaply until a test reads the window: whatever a frame's code draws into a
// render texture must still come out whole, wherever in the frame that code runs.
#include "engine/renderer/CCRenderer.h"
#include "engine/scene/CCRenderTexture.h"
#include "tests/engine/scene/DirectorGLFixture.h"

#include <functional>

namespace {

using testsupport::pixelsMatch;

// Paints a window-sized render texture blue and shows it, drawn at once as picture code does.
engine::RenderTexture* paintBlue(int width, int height)
{
    engine::RenderTexture* target = engine::RenderTexture::create(width, height);
    if (target == nullptr)
        return nullptr;
    target->beginWithClear(0, 0, 1, 1);
    target->end();
    engine::Director::getInstance()->getRenderer()->render();
    target->setPosition(width / 2.0f, height / 2.0f);
    return target;
}

class EnterPaintedScene : public engine::Scene {
public:
    static EnterPaintedScene* create()
    {
        auto* scene = new EnterPaintedScene;
        if (!scene->init()) {
            delete scene;
            return nullptr;
        }
        scene->autorelease();
        return scene;
    }
    void onEnter() override
    {
        Scene::onEnter();
        if (engine::RenderTexture* target = paintBlue(750, 1334))
            addChild(target);
    }
};

class SteppedFrameTest : public scenetest::DirectorGLTest { };

TEST_F(SteppedFrameTest, RenderTexturesDrawnInAFrameComeOutWhole)
{
    struct Case {
        const char* name;
        std::function<void(engine::Director*)> paint;
    };
    const Case cases[] = {
        { "while a scene switch enters the new scene",
            [](engine::Director* d) { d->replaceScene(EnterPaintedScene::create()); } },
        { "in an update",
            [](engine::Director* d) {
                engine::Scene* scene = d->getRunningScene();
                scene->scheduleOnce(
                    [scene](float) {
                        if (engine::RenderTexture* target = paintBlue(750, 1334))
                            scene->addChild(target);
                    },
                    0.0f, "paint");
            } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        start(red());
        c.paint(director);
        frames.steps(3);
        EXPECT_TRUE(pixelsMatch(frame(), { { 2, 2, BLUE }, { W / 2, H / 2, BLUE }, { W - 3, H - 3, BLUE } }));
        frames.steps(2);
        EXPECT_TRUE(pixelsMatch(frame(), { { W - 3, 2, BLUE } })) << "read again after more stepped frames";
    }
}

} // namespace
