// The main-loop driver that stands in for the display link.
#include "engine/platform/linux/CCDirectorCaller.h"

#include "engine/platform/CCGLView.h"

namespace engine {

namespace {
// Null until the first getInstance() and again after destroy(); a later getInstance() then builds
// a fresh driver, stopped and with interval 1.
DirectorCaller* sharedCaller = nullptr;
}

DirectorCaller* DirectorCaller::getInstance()
{
    if (!sharedCaller)
        sharedCaller = new DirectorCaller();
    return sharedCaller;
}

bool DirectorCaller::hasInstance()
{
    return sharedCaller != nullptr;
}

void DirectorCaller::destroy()
{
    if (!sharedCaller)
        return;
    sharedCaller->stopMainLoop();
    delete sharedCaller;
    sharedCaller = nullptr;
}

void DirectorCaller::startMainLoop()
{
    stopMainLoop();
    _running = true;
}

void DirectorCaller::stopMainLoop()
{
    _running = false;
}

void DirectorCaller::setAnimationInterval(double seconds)
{
    stopMainLoop();
    // The cast drops the fraction: 0.04 s gives 2.4, so 2 refreshes; 0.01 s gives 0, which
    // setInterval raises to 1.
    setInterval(static_cast<int>(seconds * REFRESH_RATE));
    startMainLoop();
}

long long DirectorCaller::getTickMicroseconds() const
{
    // Multiplying before dividing keeps the precision: interval 1 gives 16666, interval 2 gives
    // 33333.
    return static_cast<long long>(_interval) * 1000000LL / REFRESH_RATE;
}

bool DirectorCaller::tick()
{
    if (!_running || !_isAppActive)
        return false;
    GLViewDelegate* loop = GLView::getDelegate();
    GLView* view = loop ? loop->getOpenGLView() : nullptr;
    if (!view)
        return false;
    view->makeContextCurrent();
    // If this call ends the view, destroy() deletes this driver, so no member is read afterwards.
    loop->mainLoop();
    return true;
}

} // namespace engine
