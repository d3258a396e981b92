// GL state cache variables and their setters.
#include "engine/renderer/CCGLStateCache.h"

#include "engine/core/CCConfiguration.h"
#include "engine/renderer/CCRenderHost.h"
#include "engine/renderer/CCGLExtensions.h"
#include "engine/renderer/CCGLProgram.h"
#include "engine/renderer/CCRenderState.h"
#include "engine/renderer/CCTexture2D.h"

#include <cstddef>

namespace engine::GL {

namespace {

constexpr int kMaxTextureUnits = 16;
constexpr int kMaxAttributes = 16;
constexpr GLuint kUnknown = 0xFFFFFFFF;

GLuint sCurrentProgram = kUnknown;
GLuint sBoundTextures[kMaxTextureUnits] = {kUnknown, kUnknown, kUnknown, kUnknown, kUnknown, kUnknown,
                                           kUnknown, kUnknown, kUnknown, kUnknown, kUnknown, kUnknown,
                                           kUnknown, kUnknown, kUnknown, kUnknown};
GLenum sBlendingSource = kUnknown;
GLenum sBlendingDest = kUnknown;
GLenum sActiveTexture = kUnknown;
uint32_t sAttributeFlags = 0;
GLuint sVAO = 0;

void setBlending(GLenum sfactor, GLenum dfactor)
{
    RenderState::StateBlock* block = RenderState::StateBlock::getDefaultState();
    if (sfactor == GL_ONE && dfactor == GL_ZERO) {
        glDisable(GL_BLEND);
        if (block) block->setBlend(false);
    } else {
        glEnable(GL_BLEND);
        glBlendFunc(sfactor, dfactor);
        if (block) {
            block->setBlend(true);
            block->setBlendSrc(sfactor);
            block->setBlendDst(dfactor);
        }
    }
}

} // namespace

bool supportsVAO()
{
    const Configuration* configuration = Configuration::getInstance();
    return configuration && configuration->supportsVertexArrayObject() && glext::hasVertexArrayObject();
}

void invalidateStateCache()
{
    if (RenderHost* host = RenderHost::get()) host->resetMatrixStack();
    sAttributeFlags = 0;
    sCurrentProgram = kUnknown;
    for (GLuint& t : sBoundTextures) t = kUnknown;
    sBlendingSource = kUnknown;
    sBlendingDest = kUnknown;
    sVAO = 0;
}

void useProgram(GLuint program)
{
    if (program != sCurrentProgram) {
        sCurrentProgram = program;
        glUseProgram(program);
    }
}

void deleteProgram(GLuint program)
{
    if (program == sCurrentProgram) sCurrentProgram = kUnknown;
    glDeleteProgram(program);
}

void blendFunc(GLenum sfactor, GLenum dfactor)
{
    if (sfactor != sBlendingSource || dfactor != sBlendingDest) {
        sBlendingSource = sfactor;
        sBlendingDest = dfactor;
        setBlending(sfactor, dfactor);
    }
}

void blendResetToCache()
{
    glBlendEquation(GL_FUNC_ADD);
    setBlending(sBlendingSource, sBlendingDest);
}

void bindTexture2D(GLuint textureId) { bindTexture2DN(0, textureId); }

void bindTexture2D(Texture2D* texture)
{
    if (!texture) return;
    bindTexture2DN(0, texture->getName());
    if (GLuint alpha = texture->getAlphaTextureName()) bindTexture2DN(1, alpha);
}

void bindTexture2DN(GLuint textureUnit, GLuint textureId) { bindTextureN(textureUnit, textureId, GL_TEXTURE_2D); }

void bindTextureN(GLuint textureUnit, GLuint textureId, GLuint textureType)
{
    if (textureUnit >= static_cast<GLuint>(kMaxTextureUnits)) return;
    if (sBoundTextures[textureUnit] != textureId) {
        sBoundTextures[textureUnit] = textureId;
        activeTexture(GL_TEXTURE0 + textureUnit);
        glBindTexture(textureType, textureId);
    }
}

void activeTexture(GLenum texture)
{
    if (texture != sActiveTexture) {
        sActiveTexture = texture;
        glActiveTexture(texture);
    }
}

void deleteTexture(GLuint textureId)
{
    for (GLuint& t : sBoundTextures) {
        if (t == textureId) t = kUnknown;
    }
    glDeleteTextures(1, &textureId);
}

void deleteTextureN(GLuint /*textureUnit*/, GLuint textureId) { deleteTexture(textureId); }

void setVertexAttribPointersPosColorTex()
{
    glVertexAttribPointer(GLProgram::VERTEX_ATTRIB_POSITION, 3, GL_FLOAT, GL_FALSE, sizeof(V3F_C4B_T2F),
                          reinterpret_cast<GLvoid*>(offsetof(V3F_C4B_T2F, vertices)));
    glVertexAttribPointer(GLProgram::VERTEX_ATTRIB_COLOR, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(V3F_C4B_T2F),
                          reinterpret_cast<GLvoid*>(offsetof(V3F_C4B_T2F, colors)));
    glVertexAttribPointer(GLProgram::VERTEX_ATTRIB_TEX_COORD, 2, GL_FLOAT, GL_FALSE, sizeof(V3F_C4B_T2F),
                          reinterpret_cast<GLvoid*>(offsetof(V3F_C4B_T2F, texCoords)));
}

void bindVAO(GLuint vaoId)
{
    if (supportsVAO() && sVAO != vaoId) {
        sVAO = vaoId;
        glext::bindVertexArray(vaoId);
    }
}

void enableVertexAttribs(uint32_t flags)
{
    bindVAO(0);
    for (int i = 0; i < kMaxAttributes; ++i) {
        const uint32_t bit = 1u << i;
        const bool enabled = (flags & bit) != 0;
        const bool wasEnabled = (sAttributeFlags & bit) != 0;
        if (enabled != wasEnabled) {
            if (enabled) glEnableVertexAttribArray(i);
            else glDisableVertexAttribArray(i);
        }
    }
    sAttributeFlags = flags;
}

} // namespace engine::GL
