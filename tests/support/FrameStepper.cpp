// Manual frame stepping for director-driven tests.
//
// Software GL spends most of a stepped frame on pixels nobody reads: a walk steps hundreds of
// frames per picture it checks. So a stepped frame visits the whole scene (layout, labels, every
// command and its material) but leaves out its batched draws into the window, and the few other
// draws (atlases, shapes) go through a one-pixel viewport; render textures are still drawn,
// through their own viewport. The frame is drawn at full size, without advancing anything,
// when a test reads the window. The director's clear of the window, which would still fill every
// pixel, is scissored to one pixel: from the end of the update until the scene draws.
#include "tests/support/FrameStepper.h"

#include "engine/director/CCDirector.h"
#include "engine/director/CCEventDispatcher.h"
#include "engine/core/CCEvent.h"
#include "engine/math/CCMat4.h"
#include "engine/platform/CCGLView.h"
#include "engine/renderer/CCRenderer.h"
#include "engine/scene/CCCamera.h"
#include "engine/scene/CCScene.h"

#include <GLES2/gl2.h>

#include <cmath>
#include <vector>

namespace testsupport {

namespace {

bool stepping = false;
bool framePending = false;
engine::GLView* hookedView = nullptr;

struct ScissoredClear {
    bool active = false;
    bool wasEnabled = false;
    GLint box[4] = {};
};
ScissoredClear scissoredClear;

void restoreScissor()
{
    if (!scissoredClear.active)
        return;
    scissoredClear.active = false;
    glScissor(scissoredClear.box[0], scissoredClear.box[1], scissoredClear.box[2], scissoredClear.box[3]);
    if (!scissoredClear.wasEnabled)
        glDisable(GL_SCISSOR_TEST);
}

void scissorTheClear()
{
    engine::Director* director = engine::Director::getInstance();
    if (!stepping || scissoredClear.active || director->getOpenGLView() != hookedView)
        return;
    // A scene switch runs enter and exit code between the clear and the draw, which may draw into
    // a render texture: no scissor then.
    const std::vector<engine::Scene*>& stack = director->getSceneStack();
    if (stack.empty() || stack.back() != director->getRunningScene())
        return;
    scissoredClear.active = true;
    scissoredClear.wasEnabled = glIsEnabled(GL_SCISSOR_TEST) == GL_TRUE;
    glGetIntegerv(GL_SCISSOR_BOX, scissoredClear.box);
    glEnable(GL_SCISSOR_TEST);
    glScissor(0, 0, 1, 1);
}

class PixelFrameHook : public engine::GLViewRenderHook {
public:
    void setup(engine::GLView* view) override { hookedView = view; }
    void cleanup() override
    {
        hookedView = nullptr;
        framePending = false;
    }
    void render(engine::Scene* scene, engine::Renderer* renderer) override
    {
        restoreScissor();
        if (!stepping) {
            scene->render(renderer, engine::Mat4::IDENTITY, nullptr);
            framePending = false;
            return;
        }
        const engine::Viewport full = engine::Camera::getDefaultViewport();
        engine::Camera::setDefaultViewport(engine::Viewport(full._left, full._bottom, 1, 1));
        renderer->setWindowDrawsSkipped(true);
        scene->render(renderer, engine::Mat4::IDENTITY, nullptr);
        renderer->setWindowDrawsSkipped(false);
        engine::Camera::setDefaultViewport(full);
        framePending = true;
    }
};

void hookView()
{
    engine::GLView* view = engine::Director::getInstance()->getOpenGLView();
    if (view == nullptr || view == hookedView)
        return;
    view->setRenderHook(new PixelFrameHook);
    if (engine::EventDispatcher* events = engine::Director::getInstance()->getEventDispatcher())
        events->addCustomEventListener(engine::Director::EVENT_AFTER_UPDATE, [](engine::EventCustom*) { scissorTheClear(); });
}

} // namespace

void drawPendingFrame()
{
    if (!framePending)
        return;
    GLint framebuffer = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &framebuffer);
    if (framebuffer != 0)
        return;
    framePending = false;
    engine::Director* director = engine::Director::getInstance();
    engine::Scene* scene = director->getRunningScene();
    if (scene == nullptr || director->getOpenGLView() != hookedView)
        return;
    engine::Renderer* renderer = director->getRenderer();
    renderer->clear();
    director->pushMatrix(engine::MATRIX_STACK_TYPE::MATRIX_STACK_MODELVIEW);
    scene->render(renderer, engine::Mat4::IDENTITY, nullptr);
    director->popMatrix(engine::MATRIX_STACK_TYPE::MATRIX_STACK_MODELVIEW);
}

FrameStepper::FrameStepper()
    : _install(&_clock)
{
}

FrameStepper::~FrameStepper() = default;

void FrameStepper::step(float seconds)
{
    _clock.advanceMicroseconds(static_cast<std::int64_t>(std::llround(static_cast<double>(seconds) * 1e6)));
    hookView();
    stepping = true;
    engine::Director::getInstance()->mainLoop();
    restoreScissor();
    stepping = false;
}

void FrameStepper::steps(int count, float seconds)
{
    for (int i = 0; i < count; ++i)
        step(seconds);
}

} // namespace testsupport
