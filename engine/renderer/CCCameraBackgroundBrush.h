// Camera background brushes: what a camera draws behind its scene before the pass (nothing,
// depth only, a colour, or a cube-map sky box), with GL calls made directly.
#pragma once

#include "engine/core/CCRef.h"
#include "engine/math/CCTypes.h"
#include "engine/renderer/CCGL.h"

namespace engine {

// Declares a small hierarchy of reference-counted brushes that a camera calls through
// drawBackground(). The base class draws nothing, the depth brush draws a quad, and the colour
// brush inherits that drawing and changes its inputs.
class Camera;
class GLProgramState;
class TextureCube;

class CameraBackgroundBrush : public Ref {
public:
    enum class BrushType { NONE, DEPTH, COLOR, SKYBOX };

    static CameraBackgroundBrush* createNoneBrush();
    static class CameraBackgroundDepthBrush* createDepthBrush(float depth = 0.f);
    static class CameraBackgroundColorBrush* createColorBrush(const Color4F& color, float depth);

    CameraBackgroundBrush();
    ~CameraBackgroundBrush() override;

    virtual BrushType getBrushType() const { return BrushType::NONE; }
    virtual void drawBackground(Camera* camera) {}
    virtual bool isValid() { return true; }
    virtual bool init() { return true; }

protected:
    // Owned reference, null until the first successful lookup while drawing and released by the
    // destructor.
    GLProgramState* _glProgramState = nullptr;
};

class CameraBackgroundDepthBrush : public CameraBackgroundBrush {
public:
    static CameraBackgroundDepthBrush* create(float depth);

    BrushType getBrushType() const override { return BrushType::DEPTH; }
    void drawBackground(Camera* camera) override;
    // Takes effect at the next drawBackground(), which sends the value again on each draw.
    void setDepth(float depth) { _depth = depth; }
    bool init() override;

protected:
    float _depth = 0.0f;
    // Passed to glColorMask for all four channels; the colour brush's init() sets it to GL_TRUE.
    GLboolean _clearColor = GL_FALSE;
    // Vertex data kept in client memory and read during the draw call, so a changed colour needs
    // no buffer upload, but the brush must be alive while it draws.
    V3F_C4B_T2F_Quad _quad;
};

class CameraBackgroundColorBrush : public CameraBackgroundDepthBrush {
public:
    static CameraBackgroundColorBrush* create(const Color4F& color, float depth);

    BrushType getBrushType() const override { return BrushType::COLOR; }
    void setColor(const Color4F& color);
    bool init() override;
};

} // namespace engine
