// Extension entry points through eglGetProcAddress, looked up once per process.
#include "engine/renderer/CCGLExtensions.h"

#include <EGL/egl.h>

namespace engine::glext {

namespace {

struct Entries {
    PFNGLGENVERTEXARRAYSOESPROC genVertexArrays = nullptr;
    PFNGLBINDVERTEXARRAYOESPROC bindVertexArray = nullptr;
    PFNGLDELETEVERTEXARRAYSOESPROC deleteVertexArrays = nullptr;
    PFNGLMAPBUFFEROESPROC mapBuffer = nullptr;
    PFNGLUNMAPBUFFEROESPROC unmapBuffer = nullptr;
};

const Entries& entries()
{
    static const Entries e = [] {
        Entries r;
        r.genVertexArrays = reinterpret_cast<PFNGLGENVERTEXARRAYSOESPROC>(eglGetProcAddress("glGenVertexArraysOES"));
        r.bindVertexArray = reinterpret_cast<PFNGLBINDVERTEXARRAYOESPROC>(eglGetProcAddress("glBindVertexArrayOES"));
        r.deleteVertexArrays =
            reinterpret_cast<PFNGLDELETEVERTEXARRAYSOESPROC>(eglGetProcAddress("glDeleteVertexArraysOES"));
        r.mapBuffer = reinterpret_cast<PFNGLMAPBUFFEROESPROC>(eglGetProcAddress("glMapBufferOES"));
        r.unmapBuffer = reinterpret_cast<PFNGLUNMAPBUFFEROESPROC>(eglGetProcAddress("glUnmapBufferOES"));
        return r;
    }();
    return e;
}

} // namespace

bool hasVertexArrayObject()
{
    const Entries& e = entries();
    return e.genVertexArrays && e.bindVertexArray && e.deleteVertexArrays;
}

void genVertexArrays(GLsizei n, GLuint* arrays)
{
    if (entries().genVertexArrays) entries().genVertexArrays(n, arrays);
}

void bindVertexArray(GLuint array)
{
    if (entries().bindVertexArray) entries().bindVertexArray(array);
}

void deleteVertexArrays(GLsizei n, const GLuint* arrays)
{
    if (entries().deleteVertexArrays) entries().deleteVertexArrays(n, arrays);
}

bool hasMapBuffer() { return entries().mapBuffer && entries().unmapBuffer; }

void* mapBuffer(GLenum target, GLenum access)
{
    return entries().mapBuffer ? entries().mapBuffer(target, access) : nullptr;
}

GLboolean unmapBuffer(GLenum target)
{
    return entries().unmapBuffer ? entries().unmapBuffer(target) : GL_FALSE;
}

} // namespace engine::glext
