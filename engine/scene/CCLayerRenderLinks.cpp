// The coloured layer's GL draw: four corners from client memory as one triangle strip.
#include "engine/scene/CCLayerLinks.h"

#include "engine/director/CCDirector.h"
#include "engine/renderer/CCGL.h"
#include "engine/renderer/CCGLProgram.h"
#include "engine/renderer/CCGLStateCache.h"
#include "engine/renderer/CCRenderer.h"

namespace engine::links {

// Both arrays must hold four entries in strip order: lower left, lower right, upper left, upper
// right. A null program returns early and leaves GL state and the counters as they were.
void drawLayerColor(GLProgram* program, const Mat4& transform, const Vec3* vertices, const Color4F* colors,
                    const BlendFunc& blend) {
    if (program == nullptr) return;
    program->use();
    program->setUniformsForBuiltins(transform);
    GL::bindVAO(0);
    GL::enableVertexAttribs(GL::VERTEX_ATTRIB_FLAG_POSITION | GL::VERTEX_ATTRIB_FLAG_COLOR);
    // A bound buffer would turn the pointers below into offsets. With none bound, GL reads client
    // memory, so both arrays must stay alive through glDrawArrays().
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glVertexAttribPointer(GLProgram::VERTEX_ATTRIB_POSITION, 3, GL_FLOAT, GL_FALSE, 0, vertices);
    glVertexAttribPointer(GLProgram::VERTEX_ATTRIB_COLOR, 4, GL_FLOAT, GL_FALSE, 0, colors);
    GL::blendFunc(blend.src, blend.dst);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    if (Renderer* renderer = Director::getInstance()->getRenderer()) {
        renderer->addDrawnBatches(1);
        renderer->addDrawnVertices(4);
    }
}

}  // namespace engine::links
