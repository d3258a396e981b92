// Render state: fixed-function state (blend, cull, depth) as blocks of values with a mask of the
// ones set, and one class-wide default block that mirrors what GL currently has.
// Thread note: main (GL) thread only.
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/CCRef.h"
#include "engine/renderer/CCGL.h"

namespace engine {

class Texture2D;

class RenderState : public Ref {
public:
    class StateBlock : public Ref {
    public:
        enum {
            RS_BLEND = 1 << 0,
            RS_BLEND_FUNC = 1 << 1,
            RS_CULL_FACE = 1 << 2,
            RS_DEPTH_TEST = 1 << 3,
            RS_DEPTH_WRITE = 1 << 4,
            RS_DEPTH_FUNC = 1 << 5,
            RS_CULL_FACE_SIDE = 1 << 6,
            RS_FRONT_FACE = 1 << 11,
            RS_ALL_ONES = 0xFFFFFFFF,
        };

        static StateBlock* create();
        // The block that records what GL currently has; null outside initialize .. finalize.
        static StateBlock* getDefaultState();
        // Puts back to the defaults every property that is away from them and not in overrideBits.
        static void restore(int64_t overrideBits);
        static void enableDepthWrite();

        void bind();
        void bindNoRestore();

        void setBlend(bool enabled);
        void setBlendSrc(GLenum src);
        void setBlendDst(GLenum dst);
        void setCullFace(bool enabled);
        void setCullFaceSide(GLenum side);
        void setFrontFace(GLenum winding);
        void setDepthTest(bool enabled);
        void setDepthWrite(bool enabled);
        void setDepthFunction(GLenum func);
        void setState(const std::string& name, const std::string& value);

        uint32_t getHash() const { return 0x12345678; }
        bool isDirty() const { return true; }
        void cloneInto(StateBlock* state) const;

        bool getBlend() const { return _blendEnabled; }
        GLenum getBlendSrc() const { return _blendSrc; }
        GLenum getBlendDst() const { return _blendDst; }
        bool getCullFace() const { return _cullFaceEnabled; }
        GLenum getCullFaceSide() const { return _cullFaceSide; }
        GLenum getFrontFace() const { return _frontFace; }
        bool getDepthTest() const { return _depthTestEnabled; }
        bool getDepthWrite() const { return _depthWriteEnabled; }
        GLenum getDepthFunction() const { return _depthFunction; }
        int64_t getBits() const { return _bits; }

        StateBlock() = default;
        ~StateBlock() override = default;

    private:
        bool _cullFaceEnabled = false;
        bool _depthTestEnabled = true;
        bool _depthWriteEnabled = false;
        GLenum _depthFunction = GL_LESS;
        bool _blendEnabled = true;
        GLenum _blendSrc = GL_ONE;
        GLenum _blendDst = GL_ZERO;
        GLenum _cullFaceSide = GL_BACK;
        GLenum _frontFace = GL_CCW;
        bool _stencilTestEnabled = false;
        GLuint _stencilWrite = 0xFFFFFFFF;
        GLenum _stencilFunction = GL_ALWAYS;
        GLint _stencilFunctionRef = 0;
        GLuint _stencilFunctionMask = 0xFFFFFFFF;
        GLenum _stencilOpSfail = GL_KEEP;
        GLenum _stencilOpDpfail = GL_KEEP;
        GLenum _stencilOpDppass = GL_KEEP;
        int64_t _bits = 0;

        friend class RenderState;
    };

    static void initialize();
    static void finalize();

    RenderState();
    ~RenderState() override;

    void setTexture(Texture2D* texture);
    Texture2D* getTexture() const { return _texture; }
    StateBlock* getStateBlock() const { return _state; }
    const std::string& getName() const { return _name; }
    void setParent(RenderState* parent) { _parent = parent; }
    RenderState* getParent() const { return _parent; }

    // Applies the blocks from the root of the hierarchy down to this one (the lowest level wins).
    void bindState();
    RenderState* getTopmost(RenderState* below);
    void cloneInto(RenderState* renderState) const;

protected:
    uint32_t _hash = 0;
    bool _hashDirty = true;
    StateBlock* _state = nullptr;
    RenderState* _parent = nullptr;
    std::string _name;
    Texture2D* _texture = nullptr;
};

} // namespace engine
