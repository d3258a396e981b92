// The draw node's GL side: its vertex buffers (with vertex arrays where available), uploads of
// changed buffers and the draws themselves.
#include "engine/scene/CCDrawNodeLinks.h"

#include <cstddef>

#include "engine/core/CCConfiguration.h"
#include "engine/director/CCDirector.h"
#include "engine/renderer/CCGL.h"
#include "engine/renderer/CCGLExtensions.h"
#include "engine/renderer/CCGLProgram.h"
#include "engine/renderer/CCGLProgramCache.h"
#include "engine/renderer/CCGLProgramState.h"
#include "engine/renderer/CCGLStateCache.h"
#include "engine/renderer/CCRenderCommand.h"
#include "engine/renderer/CCRenderer.h"

namespace engine::links {

namespace {

// Used both as the attribute stride and to turn vertex counts into upload sizes.
constexpr GLsizei kStride = sizeof(V2F_C4B_T2F);

// The pointers passed here are byte offsets into the buffer bound to GL_ARRAY_BUFFER, so that
// buffer must be bound before the call.
void pointAttributes() {
    glVertexAttribPointer(GLProgram::VERTEX_ATTRIB_POSITION, 2, GL_FLOAT, GL_FALSE, kStride,
                          reinterpret_cast<const void*>(offsetof(V2F_C4B_T2F, vertices)));
    // GL_TRUE normalises the colour bytes: 255 reaches the shader as 1.0 instead of 255.0.
    glVertexAttribPointer(GLProgram::VERTEX_ATTRIB_COLOR, 4, GL_UNSIGNED_BYTE, GL_TRUE, kStride,
                          reinterpret_cast<const void*>(offsetof(V2F_C4B_T2F, colors)));
    glVertexAttribPointer(GLProgram::VERTEX_ATTRIB_TEX_COORD, 2, GL_FLOAT, GL_FALSE, kStride,
                          reinterpret_cast<const void*>(offsetof(V2F_C4B_T2F, texCoords)));
}

bool useVAO() { return Configuration::getInstance()->supportsShareableVAO() && GL::supportsVAO(); }

}  // namespace

// Writes the new names through vao and vbo. *vao is written only when vertex arrays are in use, so
// the caller must pass it in as 0; the test further down reads it in either case.
void createDrawNodeBuffers(DrawNode*, const V2F_C4B_T2F* buffer, int capacity, unsigned int* vao,
                           unsigned int* vbo) {
    if (useVAO()) {
        glext::genVertexArrays(1, vao);
        GL::bindVAO(*vao);
    }
    glGenBuffers(1, vbo);
    glBindBuffer(GL_ARRAY_BUFFER, *vbo);
    // The cast comes first so the multiplication is done in GLsizeiptr and not in a narrower type.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(kStride) * capacity, buffer, GL_STREAM_DRAW);
    // The vertex array records the enabled attributes and the buffer behind each one, so later
    // draws only need to bind it.
    if (*vao != 0) {
        glEnableVertexAttribArray(GLProgram::VERTEX_ATTRIB_POSITION);
        glEnableVertexAttribArray(GLProgram::VERTEX_ATTRIB_COLOR);
        glEnableVertexAttribArray(GLProgram::VERTEX_ATTRIB_TEX_COORD);
        pointAttributes();
        // Unbound at once, so attribute changes made elsewhere are not recorded into this array.
        GL::bindVAO(0);
    }
    glBindBuffer(GL_ARRAY_BUFFER, 0);
}

void deleteDrawNodeBuffers(DrawNode*, unsigned int vao, unsigned int vbo, unsigned int vaoPoint, unsigned int vboPoint,
                           unsigned int vaoLine, unsigned int vboLine) {
    const GLuint buffers[3] = {vbo, vboPoint, vboLine};
    for (GLuint b : buffers) {
        if (b != 0) glDeleteBuffers(1, &b);
    }
    const GLuint arrays[3] = {vao, vaoPoint, vaoLine};
    for (GLuint a : arrays) {
        if (a != 0) {
            // Unbinds through the state cache first, so a deleted name is not left there as the
            // current array.
            GL::bindVAO(0);
            glext::deleteVertexArrays(1, &a);
        }
    }
}

void queueCommand(Renderer* renderer, RenderCommand* command) { renderer->addCommand(command); }

void drawDrawNodeBuffer(DrawNode*, GLProgramState* state, const char* programName, const Mat4& transform,
                        const BlendFunc& blend, const V2F_C4B_T2F* buffer, int capacity, int count, bool* dirty,
                        unsigned int vao, unsigned int vbo, DrawNodePrimitive primitive, float lineWidth) {
    // Leaves before the dirty flag is cleared, so a pending upload waits for the next draw that
    // has vertices.
    if (vbo == 0 || count <= 0) return;
    // A state supplied by the node wins; programName is looked up only without one.
    if (state != nullptr) {
        state->apply(transform);
    } else {
        GLProgram* program = GLProgramCache::getInstance()->getGLProgram(programName);
        if (program == nullptr) return;
        program->use();
        program->setUniformsForBuiltins(transform);
    }
    GL::blendFunc(blend.src, blend.dst);

    if (vao != 0) GL::bindVAO(vao);
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    // Sends the whole capacity, which also resizes the GL buffer after growth. With capacity 512
    // and count 6, 512 vertices are uploaded and 6 drawn.
    if (*dirty) {
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(kStride) * capacity, buffer, GL_STREAM_DRAW);
        *dirty = false;
    }
    // Without a vertex array nothing remembers the layout, so it is set again on each draw while
    // the buffer is still bound.
    if (vao == 0) {
        GL::enableVertexAttribs(GL::VERTEX_ATTRIB_FLAG_POS_COLOR_TEX);
        pointAttributes();
    }

    GLenum mode = GL_TRIANGLES;
    if (primitive == DrawNodePrimitive::LINES) {
        mode = GL_LINES;
        glLineWidth(lineWidth);
    } else if (primitive == DrawNodePrimitive::POINTS) {
        mode = GL_POINTS;
    }
    glDrawArrays(mode, 0, count);

    // A buffer left bound would make later client-memory pointers be read as offsets.
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    if (vao != 0) GL::bindVAO(0);
    if (Renderer* renderer = Director::getInstance()->getRenderer()) {
        renderer->addDrawnBatches(1);
        renderer->addDrawnVertices(count);
    }
}

}  // namespace engine::links
