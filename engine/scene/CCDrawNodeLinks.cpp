// The draw node's GL side.
// NOTE: until the renderer's commands and program states land, nothing is uploaded or queued.
#include "engine/scene/CCDrawNodeLinks.h"

namespace engine::links {

void createDrawNodeBuffers(DrawNode*, const V2F_C4B_T2F*, int, unsigned int*, unsigned int*) {}
void deleteDrawNodeBuffers(DrawNode*, unsigned int, unsigned int, unsigned int, unsigned int, unsigned int,
                           unsigned int) {}
void queueDrawNode(Renderer*, DrawNode*, int, float, const Mat4&, uint32_t) {}
void drawDrawNodeBuffer(DrawNode*, GLProgramState*, const char*, const Mat4&, const BlendFunc&,
                        const V2F_C4B_T2F*, int, int, bool*, unsigned int, unsigned int, DrawNodePrimitive, float) {}

}  // namespace engine::links
