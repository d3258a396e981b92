// State blocks and the default block.
#include "engine/renderer/CCRenderState.h"

#include <algorithm>
#include <cctype>

#include "engine/renderer/CCGLStateCache.h"
#include "engine/renderer/CCTexture2D.h"

namespace engine {

namespace {

// Keeps GL's blend, cull and depth settings in step with blocks of wanted values while avoiding
// redundant calls. This one default block mirrors what was last sent to GL, and its bits mark the
// properties that were moved away from their defaults. Binding has two steps: restore resets
// marked properties the new blocks do not cover, then bindNoRestore applies the covered ones that
// differ from the mirror. A RenderState does this for its whole parent chain, from the root down.
// Call initialize first, since without the mirror both steps do nothing, and change these settings
// through here, or the mirror no longer matches GL.
RenderState::StateBlock* sDefaultState = nullptr;

std::string upper(std::string s)
{
    // The unsigned char parameter matters: toupper has undefined behaviour for negative values,
    // which a plain char can hold for non-ASCII text.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::toupper(c); });
    return s;
}

// Case does not matter, so "src_alpha" gives GL_SRC_ALPHA. Text that matches no name gives GL_ONE.
GLenum parseBlend(const std::string& value)
{
    const std::string v = upper(value);
    if (v == "ZERO") return GL_ZERO;
    if (v == "ONE") return GL_ONE;
    if (v == "SRC_COLOR") return GL_SRC_COLOR;
    if (v == "ONE_MINUS_SRC_COLOR") return GL_ONE_MINUS_SRC_COLOR;
    if (v == "DST_COLOR") return GL_DST_COLOR;
    if (v == "ONE_MINUS_DST_COLOR") return GL_ONE_MINUS_DST_COLOR;
    if (v == "SRC_ALPHA") return GL_SRC_ALPHA;
    if (v == "ONE_MINUS_SRC_ALPHA") return GL_ONE_MINUS_SRC_ALPHA;
    if (v == "DST_ALPHA") return GL_DST_ALPHA;
    if (v == "ONE_MINUS_DST_ALPHA") return GL_ONE_MINUS_DST_ALPHA;
    if (v == "CONSTANT_ALPHA") return GL_CONSTANT_ALPHA;
    if (v == "ONE_MINUS_CONSTANT_ALPHA") return GL_ONE_MINUS_CONSTANT_ALPHA;
    if (v == "SRC_ALPHA_SATURATE") return GL_SRC_ALPHA_SATURATE;
    return GL_ONE;
}

// Text that matches no name falls back to GL_LESS, which is also the block's default.
GLenum parseDepthFunc(const std::string& value)
{
    const std::string v = upper(value);
    if (v == "NEVER") return GL_NEVER;
    if (v == "LESS") return GL_LESS;
    if (v == "EQUAL") return GL_EQUAL;
    if (v == "LEQUAL") return GL_LEQUAL;
    if (v == "GREATER") return GL_GREATER;
    if (v == "NOTEQUAL") return GL_NOTEQUAL;
    if (v == "GEQUAL") return GL_GEQUAL;
    if (v == "ALWAYS") return GL_ALWAYS;
    return GL_LESS;
}

void setBit(int64_t& bits, int64_t bit, bool on)
{
    if (on) bits |= bit;
    else bits &= ~bit;
}

} // namespace

// ---- StateBlock ----

RenderState::StateBlock* RenderState::StateBlock::create()
{
    // The block is handed to the autorelease pool, so a caller that wants to keep it must retain
    // it.
    auto* block = new StateBlock();
    block->autorelease();
    return block;
}

RenderState::StateBlock* RenderState::StateBlock::getDefaultState() { return sDefaultState; }

// A bit means "differs from the default", not "was set". Blending is on by default, so
// setBlend(false) raises RS_BLEND and setBlend(true) clears it.
void RenderState::StateBlock::setBlend(bool enabled)
{
    _blendEnabled = enabled;
    setBit(_bits, RS_BLEND, !enabled);
}

void RenderState::StateBlock::setBlendSrc(GLenum src)
{
    _blendSrc = src;
    // Source and destination share one bit, so both are tested whichever changed. With GL_ONE and
    // GL_ONE_MINUS_SRC_ALPHA the bit is raised by the destination alone, and setting the source to
    // GL_ONE again must not clear it.
    setBit(_bits, RS_BLEND_FUNC, _blendSrc != GL_ONE || _blendDst != GL_ZERO);
}

void RenderState::StateBlock::setBlendDst(GLenum dst)
{
    _blendDst = dst;
    setBit(_bits, RS_BLEND_FUNC, _blendSrc != GL_ONE || _blendDst != GL_ZERO);
}

void RenderState::StateBlock::setCullFace(bool enabled)
{
    _cullFaceEnabled = enabled;
    setBit(_bits, RS_CULL_FACE, enabled);
}

void RenderState::StateBlock::setCullFaceSide(GLenum side)
{
    _cullFaceSide = side;
    setBit(_bits, RS_CULL_FACE_SIDE, side != GL_BACK);
}

void RenderState::StateBlock::setFrontFace(GLenum winding)
{
    _frontFace = winding;
    setBit(_bits, RS_FRONT_FACE, winding != GL_CCW);
}

void RenderState::StateBlock::setDepthTest(bool enabled)
{
    _depthTestEnabled = enabled;
    // Inverted like blending, because the depth test is on by default.
    setBit(_bits, RS_DEPTH_TEST, !enabled);
}

void RenderState::StateBlock::setDepthWrite(bool enabled)
{
    _depthWriteEnabled = enabled;
    // Not inverted: depth writes are off by default, so turning them on is the departure.
    setBit(_bits, RS_DEPTH_WRITE, enabled);
}

void RenderState::StateBlock::setDepthFunction(GLenum func)
{
    _depthFunction = func;
    setBit(_bits, RS_DEPTH_FUNC, func != GL_LESS);
}

void RenderState::StateBlock::setState(const std::string& name, const std::string& value)
{
    // Switches are on only for the exact text "true"; "TRUE" or "1" turns them off, whereas the GL
    // names below ignore case. An unknown property name changes nothing.
    if (name == "blend") setBlend(value == "true");
    else if (name == "blendSrc") setBlendSrc(parseBlend(value));
    else if (name == "blendDst") setBlendDst(parseBlend(value));
    else if (name == "cullFace") setCullFace(value == "true");
    else if (name == "cullFaceSide") {
        const std::string v = upper(value);
        setCullFaceSide(v == "FRONT" ? GL_FRONT : v == "FRONT_AND_BACK" ? GL_FRONT_AND_BACK : GL_BACK);
    } else if (name == "frontFace") setFrontFace(upper(value) == "CW" ? GL_CW : GL_CCW);
    else if (name == "depthTest") setDepthTest(value == "true");
    else if (name == "depthWrite") setDepthWrite(value == "true");
    else if (name == "depthFunc") setDepthFunction(parseDepthFunc(value));
}

void RenderState::StateBlock::bind()
{
    // Passing this block's own bits spares those properties a reset to the default just before
    // they are set. The restore must come first, or settings left by the previous block would leak
    // into this draw.
    restore(_bits);
    bindNoRestore();
}

// Applies only properties whose bit is raised and whose value differs from the mirror. Defaults
// are not applied here; the caller must have run restore with bits that include this block's.
void RenderState::StateBlock::bindNoRestore()
{
    StateBlock* d = sDefaultState;
    if (!d) return;
    if ((_bits & RS_BLEND) && _blendEnabled != d->_blendEnabled) {
        if (_blendEnabled) glEnable(GL_BLEND);
        else glDisable(GL_BLEND);
        d->_blendEnabled = _blendEnabled;
    }
    if ((_bits & RS_BLEND_FUNC) && (_blendSrc != d->_blendSrc || _blendDst != d->_blendDst)) {
        // GL takes both factors in one call, so a change in either sends and records the pair.
        GL::blendFunc(_blendSrc, _blendDst);
        d->_blendSrc = _blendSrc;
        d->_blendDst = _blendDst;
    }
    if ((_bits & RS_CULL_FACE) && _cullFaceEnabled != d->_cullFaceEnabled) {
        if (_cullFaceEnabled) glEnable(GL_CULL_FACE);
        else glDisable(GL_CULL_FACE);
        d->_cullFaceEnabled = _cullFaceEnabled;
    }
    if ((_bits & RS_CULL_FACE_SIDE) && _cullFaceSide != d->_cullFaceSide) {
        glCullFace(_cullFaceSide);
        d->_cullFaceSide = _cullFaceSide;
    }
    if ((_bits & RS_FRONT_FACE) && _frontFace != d->_frontFace) {
        glFrontFace(_frontFace);
        d->_frontFace = _frontFace;
    }
    if ((_bits & RS_DEPTH_TEST) && _depthTestEnabled != d->_depthTestEnabled) {
        if (_depthTestEnabled) glEnable(GL_DEPTH_TEST);
        else glDisable(GL_DEPTH_TEST);
        d->_depthTestEnabled = _depthTestEnabled;
    }
    if ((_bits & RS_DEPTH_WRITE) && _depthWriteEnabled != d->_depthWriteEnabled) {
        glDepthMask(_depthWriteEnabled ? GL_TRUE : GL_FALSE);
        d->_depthWriteEnabled = _depthWriteEnabled;
    }
    if ((_bits & RS_DEPTH_FUNC) && _depthFunction != d->_depthFunction) {
        glDepthFunc(_depthFunction);
        d->_depthFunction = _depthFunction;
    }
    // Records what is now away from the defaults, so that a later restore knows what to undo. Bits
    // are added, not replaced, since blocks bound earlier in the chain still apply.
    d->_bits |= _bits;
}

void RenderState::StateBlock::restore(int64_t overrideBits)
{
    StateBlock* d = sDefaultState;
    // Nothing to do when each raised bit is covered by the coming blocks. With blend and depth
    // write away (1 | 16 = 17) and an override of 1, 16 remains, so only the depth mask is reset.
    if (!d || (d->_bits & ~overrideBits) == 0) return;
    auto away = [&](int64_t bit) { return (d->_bits & bit) && !(overrideBits & bit); };
    // In each branch the GL call, the cleared bit and the mirrored value go together. Leaving one
    // out would make a later bind skip a needed call. The values must also match the member
    // defaults in StateBlock.
    if (away(RS_BLEND)) {
        glEnable(GL_BLEND);
        d->_bits &= ~RS_BLEND;
        d->_blendEnabled = true;
    }
    if (away(RS_BLEND_FUNC)) {
        GL::blendFunc(GL_ONE, GL_ZERO);
        d->_bits &= ~RS_BLEND_FUNC;
        d->_blendSrc = GL_ONE;
        d->_blendDst = GL_ZERO;
    }
    if (away(RS_CULL_FACE)) {
        glDisable(GL_CULL_FACE);
        d->_bits &= ~RS_CULL_FACE;
        d->_cullFaceEnabled = false;
    }
    if (away(RS_CULL_FACE_SIDE)) {
        glCullFace(GL_BACK);
        d->_bits &= ~RS_CULL_FACE_SIDE;
        d->_cullFaceSide = GL_BACK;
    }
    if (away(RS_FRONT_FACE)) {
        glFrontFace(GL_CCW);
        d->_bits &= ~RS_FRONT_FACE;
        d->_frontFace = GL_CCW;
    }
    if (away(RS_DEPTH_TEST)) {
        glEnable(GL_DEPTH_TEST);
        d->_bits &= ~RS_DEPTH_TEST;
        d->_depthTestEnabled = true;
    }
    if (away(RS_DEPTH_WRITE)) {
        glDepthMask(GL_FALSE);
        d->_bits &= ~RS_DEPTH_WRITE;
        d->_depthWriteEnabled = false;
    }
    if (away(RS_DEPTH_FUNC)) {
        glDepthFunc(GL_LESS);
        d->_bits &= ~RS_DEPTH_FUNC;
        d->_depthFunction = GL_LESS;
    }
}

void RenderState::StateBlock::enableDepthWrite()
{
    StateBlock* d = sDefaultState;
    if (d && !d->_depthWriteEnabled) {
        glDepthMask(GL_TRUE);
        d->_depthWriteEnabled = true;
        d->_bits &= ~RS_DEPTH_WRITE;
    }
}

// Copies the values together with their mask, since binding reads both. No GL call is made, and
// the target keeps its own reference count.
void RenderState::StateBlock::cloneInto(StateBlock* state) const
{
    state->_cullFaceEnabled = _cullFaceEnabled;
    state->_depthTestEnabled = _depthTestEnabled;
    state->_depthWriteEnabled = _depthWriteEnabled;
    state->_depthFunction = _depthFunction;
    state->_blendEnabled = _blendEnabled;
    state->_blendSrc = _blendSrc;
    state->_blendDst = _blendDst;
    state->_cullFaceSide = _cullFaceSide;
    state->_frontFace = _frontFace;
    state->_stencilTestEnabled = _stencilTestEnabled;
    state->_stencilWrite = _stencilWrite;
    state->_stencilFunction = _stencilFunction;
    state->_stencilFunctionRef = _stencilFunctionRef;
    state->_stencilFunctionMask = _stencilFunctionMask;
    state->_stencilOpSfail = _stencilOpSfail;
    state->_stencilOpDpfail = _stencilOpDpfail;
    state->_stencilOpDppass = _stencilOpDppass;
    state->_bits = _bits;
}

// ---- RenderState ----

void RenderState::initialize()
{
    // Repeated calls keep the existing mirror. GL is neither queried nor changed here: the mirror
    // starts from the member defaults, with no bits raised.
    if (!sDefaultState) sDefaultState = new StateBlock();
}

void RenderState::finalize()
{
    if (sDefaultState) sDefaultState->release();
    // Null turns later binds and restores into no-ops and lets initialize build a new mirror.
    sDefaultState = nullptr;
}

RenderState::RenderState()
    : _state(new StateBlock())
{
}

// Releases the block created by the constructor and the retained texture. The parent is not
// retained, so it must outlive its children or be cleared with setParent.
RenderState::~RenderState()
{
    if (_state) _state->release();
    if (_texture) _texture->release();
}

void RenderState::setTexture(Texture2D* texture)
{
    if (_texture == texture) return;
    // The new texture is retained before the old one is released, in case the old one held the
    // last reference to it. Null simply drops the current texture.
    if (texture) texture->retain();
    if (_texture) _texture->release();
    _texture = texture;
}

// Finds the next state to apply after `below` on the way from the root to this one. For a chain
// root, middle, leaf, called on the leaf: null gives root, root gives middle, middle gives leaf,
// and leaf gives null.
RenderState* RenderState::getTopmost(RenderState* below)
{
    RenderState* rs = this;
    if (rs == below) return nullptr;
    while (rs) {
        if (rs->_parent == below || rs->_parent == nullptr) return rs;
        rs = rs->_parent;
    }
    return nullptr;
}

void RenderState::bindState()
{
    // Only this state's own texture is bound; textures of its parents are not considered.
    if (_texture) GL::bindTexture2D(_texture->getName());
    int64_t overrideBits = _state ? _state->_bits : 0;
    // The bits of the whole chain are gathered before the single restore, so a property set by a
    // parent is not reset and then set again. The parent links must not form a cycle, or this walk
    // does not end.
    for (RenderState* rs = _parent; rs; rs = rs->_parent) {
        if (rs->_state) overrideBits |= rs->_state->_bits;
    }
    StateBlock::restore(overrideBits);
    RenderState* applied = nullptr;
    // Goes one level down per pass until this state has been applied, so a later block overwrites
    // what an ancestor set for the same property.
    while (applied != this) {
        RenderState* next = getTopmost(applied);
        if (!next) break;
        if (next->_state) next->_state->bindNoRestore();
        applied = next;
    }
}

void RenderState::cloneInto(RenderState* renderState) const
{
    // Values are copied into the target's own block rather than sharing the pointer, so later
    // changes to one state do not reach the other.
    if (_state) _state->cloneInto(renderState->_state);
    renderState->_name = _name;
    // Goes through setTexture so that the target retains the texture its destructor will release.
    renderState->setTexture(_texture);
    renderState->_parent = _parent;
}

} // namespace engine
