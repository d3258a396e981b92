// The headless GL view: an OpenGL ES 2 pbuffer with no window (tests, --headless runs).
#pragma once

#include "engine/platform/CCGLView.h"
#include "engine/platform/linux/CCHeadlessGLContext.h"

namespace engine {

class GLViewHeadless : public GLView {
public:
    // An autoreleased view over a width x height pbuffer with the attributes of
    // GLView::getGLContextAttrs; screen and design size are the pbuffer's. Null when EGL
    // cannot give one.
    static GLViewHeadless* create(int width = HeadlessGLContext::DEFAULT_WIDTH,
        int height = HeadlessGLContext::DEFAULT_HEIGHT);

    void end() override;
    bool isOpenGLReady() override { return _context.isReady(); }
    void swapBuffers() override;
    void setIMEKeyboardState(bool open) override {}
    bool makeContextCurrent() override { return _context.makeCurrent(); }
    // No insets: the visible area in GL coordinates.
    Rect getSafeAreaRect() const override { return safeAreaRectForInsets(0, 0, 0, 0); }

    // Frames presented so far.
    unsigned int getSwapCount() const { return _swapCount; }

private:
    GLViewHeadless() = default;

    HeadlessGLContext _context;
    unsigned int _swapCount = 0;
};

} // namespace engine
