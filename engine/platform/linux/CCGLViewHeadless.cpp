// Headless GL view over a pbuffer.
#include "engine/platform/linux/CCGLViewHeadless.h"

#include "engine/platform/linux/CCDirectorCaller.h"

namespace engine {

GLViewHeadless* GLViewHeadless::create(int width, int height)
{
    auto* view = new GLViewHeadless();
    if (!view->_context.init(width, height, getGLContextAttrs())) {
        // Deleted directly, because the view joins the autorelease pool only once its context
        // exists.
        delete view;
        return nullptr;
    }
    view->setFrameSize(static_cast<float>(width), static_cast<float>(height));
    view->autorelease();
    return view;
}

void GLViewHeadless::end()
{
    DirectorCaller::destroy();
    // Comes last because it may delete this view; no member may be used after it.
    release();
}

void GLViewHeadless::swapBuffers()
{
    _context.swapBuffers();
    ++_swapCount;
}

} // namespace engine
