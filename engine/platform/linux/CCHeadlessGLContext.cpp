// Headless EGL context: Mesa surfaceless display, pbuffer surface, OpenGL ES 2.
#include "engine/platform/linux/CCHeadlessGLContext.h"

#include "engine/core/CCLog.h"
#include "engine/platform/linux/CCDriverMemory.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GLES2/gl2.h>

#include <cstdlib>
#include <mutex>

namespace engine {

namespace {

// One surfaceless display per process, initialised while any headless context uses it.
// NOTE: eglTerminate would pull the display from under every other context, so it runs only
// when the last user goes.
std::mutex displayMutex;
EGLDisplay sharedDisplay = EGL_NO_DISPLAY;
int displayUsers = 0;

EGLDisplay acquireDisplay()
{
    std::lock_guard<std::mutex> lock(displayMutex);
    if (displayUsers > 0) {
        ++displayUsers;
        return sharedDisplay;
    }
    // The software rasteriser gives the same pixels on every machine; a caller that wants a GPU
    // can still set the variable to 0 beforehand.
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 0);
    keepDriverBlocksForReuse();

    EGLDisplay display = eglGetPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    if (display == EGL_NO_DISPLAY) {
        log("HeadlessGLContext: no surfaceless EGL display (error 0x%04X)", eglGetError());
        return EGL_NO_DISPLAY;
    }
    EGLint major = 0;
    EGLint minor = 0;
    if (!eglInitialize(display, &major, &minor)) {
        log("HeadlessGLContext: eglInitialize failed (error 0x%04X)", eglGetError());
        return EGL_NO_DISPLAY;
    }
    sharedDisplay = display;
    displayUsers = 1;
    return display;
}

void releaseDisplay()
{
    std::lock_guard<std::mutex> lock(displayMutex);
    if (displayUsers == 0)
        return;
    if (--displayUsers == 0) {
        eglTerminate(sharedDisplay);
        sharedDisplay = EGL_NO_DISPLAY;
    }
}

} // namespace

HeadlessGLContext::~HeadlessGLContext()
{
    destroy();
}

bool HeadlessGLContext::init(int width, int height, const GLContextAttrs& attrs)
{
    destroy();
    if (width <= 0 || height <= 0) {
        log("HeadlessGLContext: invalid size %d x %d", width, height);
        return false;
    }
    EGLDisplay display = acquireDisplay();
    if (display == EGL_NO_DISPLAY)
        return false;
    _display = display;

    const EGLint configAttrs[] = {
        EGL_SURFACE_TYPE, EGL_PBUFFER_BIT,
        EGL_RENDERABLE_TYPE, EGL_OPENGL_ES2_BIT,
        EGL_RED_SIZE, attrs.redBits,
        EGL_GREEN_SIZE, attrs.greenBits,
        EGL_BLUE_SIZE, attrs.blueBits,
        EGL_ALPHA_SIZE, attrs.alphaBits,
        EGL_DEPTH_SIZE, attrs.depthBits,
        EGL_STENCIL_SIZE, attrs.stencilBits,
        EGL_NONE,
    };
    EGLConfig config = nullptr;
    EGLint count = 0;
    if (!eglChooseConfig(display, configAttrs, &config, 1, &count) || count < 1) {
        log("HeadlessGLContext: no EGL config for RGBA %d%d%d%d, depth %d, stencil %d", attrs.redBits,
            attrs.greenBits, attrs.blueBits, attrs.alphaBits, attrs.depthBits, attrs.stencilBits);
        destroy();
        return false;
    }
    if (!eglBindAPI(EGL_OPENGL_ES_API)) {
        log("HeadlessGLContext: OpenGL ES is not available through EGL");
        destroy();
        return false;
    }
    const EGLint surfaceAttrs[] = { EGL_WIDTH, width, EGL_HEIGHT, height, EGL_NONE };
    EGLSurface surface = eglCreatePbufferSurface(display, config, surfaceAttrs);
    if (surface == EGL_NO_SURFACE) {
        log("HeadlessGLContext: cannot create a %d x %d pbuffer (error 0x%04X)", width, height, eglGetError());
        destroy();
        return false;
    }
    _surface = surface;
    const EGLint contextAttrs[] = { EGL_CONTEXT_CLIENT_VERSION, 2, EGL_NONE };
    EGLContext context = eglCreateContext(display, config, EGL_NO_CONTEXT, contextAttrs);
    if (context == EGL_NO_CONTEXT) {
        log("HeadlessGLContext: cannot create an OpenGL ES 2 context (error 0x%04X)", eglGetError());
        destroy();
        return false;
    }
    _context = context;
    _width = width;
    _height = height;
    if (!makeCurrent()) {
        destroy();
        return false;
    }
    glViewport(0, 0, width, height);
    return true;
}

bool HeadlessGLContext::makeCurrent()
{
    if (!_context)
        return false;
    if (!eglMakeCurrent(_display, _surface, _surface, _context)) {
        log("HeadlessGLContext: eglMakeCurrent failed (error 0x%04X)", eglGetError());
        return false;
    }
    return true;
}

void HeadlessGLContext::swapBuffers()
{
    if (!_context)
        return;
    // NOTE: swapping a pbuffer presents nothing and submits nothing, so the driver would keep
    // every frame's commands, and each texture upload they use, for the rest of the run (about a
    // third of a megabyte per game frame). A frame ends here as a window's swap ends it.
    glFinish();
    eglSwapBuffers(_display, _surface);
}

void HeadlessGLContext::destroy()
{
    if (!_display)
        return;
    if (_context && eglGetCurrentContext() == _context)
        eglMakeCurrent(_display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    if (_context)
        eglDestroyContext(_display, _context);
    if (_surface)
        eglDestroySurface(_display, _surface);
    _context = nullptr;
    _surface = nullptr;
    _display = nullptr;
    _width = 0;
    _height = 0;
    releaseDisplay();
}

} // namespace engine
