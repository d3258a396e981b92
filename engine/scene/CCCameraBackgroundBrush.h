// Camera background brushes: what a camera draws behind its scene before the pass (nothing,
// depth only, a colour, or a cube-map sky box), with GL calls made directly.
#pragma once

#include <string>

#include "engine/core/CCRef.h"
#include "engine/math/CCTypes.h"
#include "engine/renderer/CCGL.h"

namespace engine {

class Camera;
class GLProgramState;
class TextureCube;

class CameraBackgroundBrush : public Ref {
public:
    enum class BrushType { NONE, DEPTH, COLOR, SKYBOX };

    static CameraBackgroundBrush* createNoneBrush();
    static class CameraBackgroundDepthBrush* createDepthBrush(float depth = 0.f);
    static class CameraBackgroundColorBrush* createColorBrush(const Color4F& color, float depth);
    // Faces in the order positive x, negative x, positive y, negative y, positive z, negative z;
    // null when the cube texture cannot be made.
    static class CameraBackgroundSkyBoxBrush* createSkyboxBrush(const std::string& positiveX,
        const std::string& negativeX, const std::string& positiveY, const std::string& negativeY,
        const std::string& positiveZ, const std::string& negativeZ);

    CameraBackgroundBrush();
    ~CameraBackgroundBrush() override;

    virtual BrushType getBrushType() const { return BrushType::NONE; }
    virtual void drawBackground(Camera* camera) {}
    virtual bool isValid() { return true; }
    virtual bool init() { return true; }

protected:
    GLProgramState* _glProgramState = nullptr;
};

class CameraBackgroundDepthBrush : public CameraBackgroundBrush {
public:
    static CameraBackgroundDepthBrush* create(float depth);

    BrushType getBrushType() const override { return BrushType::DEPTH; }
    void drawBackground(Camera* camera) override;
    void setDepth(float depth) { _depth = depth; }
    bool init() override;

protected:
    float _depth = 0.0f;
    GLboolean _clearColor = GL_FALSE;
    V3F_C4B_T2F_Quad _quad;
};

class CameraBackgroundColorBrush : public CameraBackgroundDepthBrush {
public:
    static CameraBackgroundColorBrush* create(const Color4F& color, float depth);

    BrushType getBrushType() const override { return BrushType::COLOR; }
    void setColor(const Color4F& color);
    bool init() override;
};

// A cube map drawn behind the scene, turned with the camera's rotation (not its position).
class CameraBackgroundSkyBoxBrush : public CameraBackgroundBrush {
public:
    // A brush without a texture; null when the sky-box program or its buffers cannot be made.
    static CameraBackgroundSkyBoxBrush* create();

    CameraBackgroundSkyBoxBrush();
    ~CameraBackgroundSkyBoxBrush() override;
    CameraBackgroundSkyBoxBrush(const CameraBackgroundSkyBoxBrush&) = delete;
    CameraBackgroundSkyBoxBrush& operator=(const CameraBackgroundSkyBoxBrush&) = delete;

    BrushType getBrushType() const override { return BrushType::SKYBOX; }
    void drawBackground(Camera* camera) override;
    bool isValid() override { return _actived; }
    bool init() override;

    void setTexture(TextureCube* texture);
    TextureCube* getTexture() const { return _texture; }
    void setTextureValid(bool valid) { _textureValid = valid; }

protected:
    void deleteBuffers();

    GLuint _vao = 0;
    GLuint _vertexBuffer = 0;
    GLuint _indexBuffer = 0;
    TextureCube* _texture = nullptr;
    bool _actived = true;
    bool _textureValid = true;
};

} // namespace engine
