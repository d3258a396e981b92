// Extension entry points through eglGetProcAddress, looked up once per process.
#include "engine/renderer/CCGLExtensions.h"

#include <EGL/egl.h>

#include <cstring>

namespace engine::glext {

namespace {

// Resolves optional GL functions once and wraps them so that callers need no function pointers.
// The first use of entries() fills one static table, and the wrappers read it from then on. A
// missing function turns its wrapper into a no-op or a null or GL_FALSE result, which the has...()
// queries let callers find out beforehand. The first call needs a current GL context, because the
// extension list is read then and the answer is kept for the life of the process.
struct Entries {
    PFNGLGENVERTEXARRAYSOESPROC genVertexArrays = nullptr;
    PFNGLBINDVERTEXARRAYOESPROC bindVertexArray = nullptr;
    PFNGLDELETEVERTEXARRAYSOESPROC deleteVertexArrays = nullptr;
    PFNGLMAPBUFFEROESPROC mapBuffer = nullptr;
    PFNGLUNMAPBUFFEROESPROC unmapBuffer = nullptr;
    PFNGLMAPBUFFERRANGEEXTPROC mapBufferRange = nullptr;
};

// Matches whole words in the space-separated list: a plain strstr would find "GL_EXT_map_buffer"
// inside "GL_EXT_map_buffer_range". The list is null without a current context, which counts as
// not advertised.
bool advertised(const char* name)
{
    const auto* all = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
    if (!all)
        return false;
    const std::size_t length = std::strlen(name);
    for (const char* at = std::strstr(all, name); at; at = std::strstr(at + length, name))
        if ((at == all || at[-1] == ' ') && (at[length] == ' ' || at[length] == '\0'))
            return true;
    return false;
}

const Entries& entries()
{
    // Initialisation of a function-level static runs once, even with several threads arriving
    // together.
    static const Entries e = [] {
        Entries r;
        r.genVertexArrays = reinterpret_cast<PFNGLGENVERTEXARRAYSOESPROC>(eglGetProcAddress("glGenVertexArraysOES"));
        r.bindVertexArray = reinterpret_cast<PFNGLBINDVERTEXARRAYOESPROC>(eglGetProcAddress("glBindVertexArrayOES"));
        r.deleteVertexArrays =
            reinterpret_cast<PFNGLDELETEVERTEXARRAYSOESPROC>(eglGetProcAddress("glDeleteVertexArraysOES"));
        r.mapBuffer = reinterpret_cast<PFNGLMAPBUFFEROESPROC>(eglGetProcAddress("glMapBufferOES"));
        r.unmapBuffer = reinterpret_cast<PFNGLUNMAPBUFFEROESPROC>(eglGetProcAddress("glUnmapBufferOES"));
        // Looked up by name alone an entry point may be a stub of a driver without the extension.
        if (advertised("GL_EXT_map_buffer_range"))
            r.mapBufferRange = reinterpret_cast<PFNGLMAPBUFFERRANGEEXTPROC>(eglGetProcAddress("glMapBufferRangeEXT"));
        return r;
    }();
    return e;
}

} // namespace

bool hasVertexArrayObject()
{
    const Entries& e = entries();
    // All three are required, since arrays that could be created but not bound or deleted would be
    // of no use.
    return e.genVertexArrays && e.bindVertexArray && e.deleteVertexArrays;
}

void genVertexArrays(GLsizei n, GLuint* arrays)
{
    // Without the function, arrays is left unwritten, so ask hasVertexArrayObject() before relying
    // on the names.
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
    // GL_FALSE also comes from a real unmap when the buffer contents were lost while mapped, so it
    // does not by itself mean that the function is absent.
    return entries().unmapBuffer ? entries().unmapBuffer(target) : GL_FALSE;
}

bool hasMapBufferRange()
{
    // The range call has no unmap of its own here, hence the test for unmapBuffer as well.
    return entries().mapBufferRange && entries().unmapBuffer;
}

void* mapBufferRange(GLenum target, GLintptr offset, GLsizeiptr length, GLbitfield access)
{
    return entries().mapBufferRange ? entries().mapBufferRange(target, offset, length, access) : nullptr;
}

} // namespace engine::glext
