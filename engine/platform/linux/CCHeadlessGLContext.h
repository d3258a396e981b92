// An OpenGL ES 2 context on an EGL pbuffer, with no window and no display server.
//
// The display is Mesa's surfaceless platform with its software rasteriser (llvmpipe), so that
// frames come out the same on every machine. Tests and the headless GL view draw into it and
// read the pixels back.
#pragma once

#include "engine/platform/CCGLContextAttrs.h"

namespace engine {

class HeadlessGLContext {
public:
    static constexpr int DEFAULT_WIDTH = 750;
    static constexpr int DEFAULT_HEIGHT = 1334;

    HeadlessGLContext() = default;
    ~HeadlessGLContext();
    HeadlessGLContext(const HeadlessGLContext&) = delete;
    HeadlessGLContext& operator=(const HeadlessGLContext&) = delete;

    // Creates the pbuffer (width x height pixels) and the context, and makes it current.
    // False, with one log line, when EGL or the config cannot be had.
    [[nodiscard]] bool init(int width, int height, const GLContextAttrs& attrs);

    bool makeCurrent();
    // A pbuffer has nothing to present; this only finishes the frame's GL work.
    void swapBuffers();

    int getWidth() const { return _width; }
    int getHeight() const { return _height; }
    bool isReady() const { return _context != nullptr; }

private:
    void destroy();

    // EGL handles, kept untyped so that EGL stays out of the header.
    void* _display = nullptr;
    void* _surface = nullptr;
    void* _context = nullptr;
    int _width = 0;
    int _height = 0;
};

} // namespace engine
