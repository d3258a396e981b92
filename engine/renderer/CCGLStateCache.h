// The GL state cache: the current program, textures per unit, blend function, vertex array object
// and enabled attribute arrays, so that binding what is already bound costs no GL call.
// Thread note: main (GL) thread only.
#pragma once

#include <cstdint>

#include "engine/renderer/CCGL.h"

namespace engine {

class Texture2D;

namespace GL {

enum {
    VERTEX_ATTRIB_FLAG_NONE = 0,
    VERTEX_ATTRIB_FLAG_POSITION = 1 << 0,
    VERTEX_ATTRIB_FLAG_COLOR = 1 << 1,
    VERTEX_ATTRIB_FLAG_TEX_COORD = 1 << 2,
    VERTEX_ATTRIB_FLAG_NORMAL = 1 << 3,
    VERTEX_ATTRIB_FLAG_BLEND_WEIGHT = 1 << 4,
    VERTEX_ATTRIB_FLAG_BLEND_INDEX = 1 << 5,
    VERTEX_ATTRIB_FLAG_POS_COLOR_TEX = VERTEX_ATTRIB_FLAG_POSITION | VERTEX_ATTRIB_FLAG_COLOR | VERTEX_ATTRIB_FLAG_TEX_COORD,
};

void invalidateStateCache();
void useProgram(GLuint program);
void deleteProgram(GLuint program);
void blendFunc(GLenum sfactor, GLenum dfactor);
void blendResetToCache();
void bindTexture2D(GLuint textureId);
void bindTexture2D(Texture2D* texture);
void bindTexture2DN(GLuint textureUnit, GLuint textureId);
void bindTextureN(GLuint textureUnit, GLuint textureId, GLuint textureType = GL_TEXTURE_2D);
void activeTexture(GLenum texture);
void deleteTexture(GLuint textureId);
void deleteTextureN(GLuint textureUnit, GLuint textureId);
void bindVAO(GLuint vaoId);
void enableVertexAttribs(uint32_t flags);

// Whether the renderer may use vertex array objects: the configuration reports them and the
// driver gave the entry points.
bool supportsVAO();

// Points the position, colour and texture-coordinate attributes at the bound array buffer laid
// out as V3F_C4B_T2F vertices; enabling the arrays is left to the caller.
void setVertexAttribPointersPosColorTex();

} // namespace GL
} // namespace engine
