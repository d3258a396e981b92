// GL extension entry points looked up at run time (vertex array objects, buffer mapping).
// Each query answers false when the driver lacks the entry point, and callers then take the
// plain GLES 2 path.
#pragma once

#include "engine/renderer/CCGL.h"

namespace engine::glext {

bool hasVertexArrayObject();
void genVertexArrays(GLsizei n, GLuint* arrays);
void bindVertexArray(GLuint array);
void deleteVertexArrays(GLsizei n, const GLuint* arrays);

bool hasMapBuffer();
void* mapBuffer(GLenum target, GLenum access);
GLboolean unmapBuffer(GLenum target);
// Unmapped with unmapBuffer.
bool hasMapBufferRange();
void* mapBufferRange(GLenum target, GLintptr offset, GLsizeiptr length, GLbitfield access);

} // namespace engine::glext
