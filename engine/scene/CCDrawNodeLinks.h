#pragma once
// Internal: the draw node's GL buffers and render commands.
#include <cstdint>

#include "engine/math/CCMat4.h"
#include "engine/math/CCTypes.h"

namespace engine {

class DrawNode;
class GLProgramState;
class RenderCommand;
class Renderer;

namespace links {

enum class DrawNodePrimitive { TRIANGLES, POINTS, LINES };

void createDrawNodeBuffers(DrawNode* node, const V2F_C4B_T2F* buffer, int capacity, unsigned int* vao,
                           unsigned int* vbo);
void deleteDrawNodeBuffers(DrawNode* node, unsigned int vao, unsigned int vbo, unsigned int vaoPoint,
                           unsigned int vboPoint, unsigned int vaoLine, unsigned int vboLine);
void queueCommand(Renderer* renderer, RenderCommand* command);
// Uploads the buffer when dirty and draws its vertices with the node's state or a built-in program.
void drawDrawNodeBuffer(DrawNode* node, GLProgramState* state, const char* programName, const Mat4& transform,
                        const BlendFunc& blend, const V2F_C4B_T2F* buffer, int capacity, int count, bool* dirty,
                        unsigned int vao, unsigned int vbo, DrawNodePrimitive primitive, float lineWidth);

}  // namespace links
}  // namespace engine
