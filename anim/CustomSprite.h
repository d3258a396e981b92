// The sprite of one animation part: its state at the applied frame, its matrix below its parent
// part, its child player, and the drawing of the animation format's colour blending through the
// "AnimPlayerShader" program.
#pragma once

#include <cstdint>
#include <functional>

#include "anim/AbpFormat.h"
#include "engine/math/CCMat4.h"
#include "engine/scene/CCSprite.h"

namespace engine {
class Event;
class GLProgram;
class GLProgramState;
class Touch;
} // namespace engine

namespace anim {

class AnimEffectRenderV2;
class Player;

// What the effect renderer reads of its part each frame.
struct AnimPartState {
    float alpha = 1.0f;
};

// The values of a part at the applied frame, as frame application computes them.
struct PartState {
    std::int32_t flags = 0;
    std::int32_t cellIndex = -1;
    float x = 0, y = 0, z = 0;
    float anchorX = 0, anchorY = 0;
    float rotationX = 0, rotationY = 0, rotationZ = 0;
    float scaleX = 1, scaleY = 1;
    std::int32_t opacity = 255;
    float sizeX = 1, sizeY = 1;
    float uvMoveX = 0, uvMoveY = 0, uvRotation = 0, uvScaleX = 1, uvScaleY = 1;
    float boundingRadius = 0;
    std::int32_t reserved[2] = { 0, 0 };
    std::uint8_t flipX = 0, flipY = 0, visible = 0;
    float inheritedRotationX = 0, inheritedRotationY = 0, inheritedRotationZ = 0;
    abp::InstanceValues instanceValues;
    abp::EffectValues effectValues;

    bool operator==(const PartState&) const = default;
};

class CustomSprite : public engine::Sprite {
public:
    using ButtonCallback = std::function<void(CustomSprite*)>;
    using TouchCallback = std::function<void(engine::Touch*, engine::Event*)>;

    static CustomSprite* create();

    static engine::GLProgram* getShaderProgram();
    static void removeShaderProgram();

    ~CustomSprite() override;

    // Copies the state; marks the part changed when any field differs.
    void setState(const PartState& state);
    const PartState& getState() const { return _state; }
    void resetState();
    bool isChanged() const { return _changed; }
    void setChanged(bool changed) { _changed = changed; }

    const engine::Mat4& getPartMatrix() const { return _mat; }
    void setPartMatrix(const engine::Mat4& m);
    CustomSprite* getParentPart() const { return _parentPart; }
    void setParentPart(CustomSprite* parent) { _parentPart = parent; }

    Player* getChildPlayer() const { return _childPlayer; }
    // Holds the player (retained) without adding it as a child.
    void setChildPlayer(Player* player);
    // On the child player: the clock is set to the frame (applied at its next update).
    void setPlayerFrame(int frame);

    void changeShader(bool useCustom);
    void clearShader();
    bool getUseCustomShader() const { return _useCustomShader; }

    engine::V3F_C4B_T2F_Quad& quad() { return _quad; }
    // Sets texture rectangle and flips together, positions unflipped and texture corners swapped.
    void setCellRect(const engine::Rect& rect, bool flipX, bool flipY);

    void setPartBlend(int blend) { _partBlend = blend; }
    int getPartBlend() const { return _partBlend; }
    void setPremultiplied(bool premultiplied) { _premultiplied = premultiplied; }
    void setColorBlendSelector(int selector) { _colorBlendSelector = selector; }
    int getColorBlendSelector() const { return _colorBlendSelector; }
    float getAlpha() const { return _alpha; }

    // Part colour multipliers (0-255 each).
    int partColor[3] = { 255, 255, 255 };

    // Buttons. A look is a label frame of the paused child player.
    void pressButton();
    void releaseButton(CustomSprite* other);
    void tapButton();
    void leaveButton();
    void setButtonEnabled(bool enabled);
    void setButtonActive(bool active);
    bool isButtonEnabled() const { return enabled; }
    // Shows a label of the child player; false when there is none.
    bool showLook(const char* label);
    // Replaces the tap callback (a one-shot drop leaves a callback set meanwhile in place).
    void setTapCallback(const ButtonCallback& callback);
    const ButtonCallback& getTapCallback() const { return _tapCallback; }

    bool pressed = false;
    bool enabled = true;
    bool active = false;
    bool postsTapEvent = false;
    bool reacts = true;
    bool oneShot = false;
    ButtonCallback pressCallback;
    ButtonCallback releaseCallback;
    ButtonCallback leaveCallback;
    TouchCallback touchBeganCallback;
    TouchCallback touchMovedCallback;
    TouchCallback touchEndedCallback;

    // Effects: the renderer is owned; the clock is started at the first applied effect step.
    AnimEffectRenderV2* getEffectRender() const { return _effect; }
    void setEffectRender(AnimEffectRenderV2* render);
    AnimPartState& partState() { return _partState; }
    float effectTime = 0;
    bool effectStarted = false;

    void draw(engine::Renderer* renderer, const engine::Mat4& transform, std::uint32_t flags) override;
    const engine::Mat4& getNodeToParentTransform() const override;
    using engine::Node::getNodeToParentTransform;
    void setOpacity(std::uint8_t opacity) override;
    void setTexture(engine::Texture2D* texture) override;
    using engine::Sprite::setTexture;
    bool init() override;

    void markPartTransformDirty() { markTransformDirty(); }

    CustomSprite(const CustomSprite&) = delete;
    CustomSprite& operator=(const CustomSprite&) = delete;

protected:
    CustomSprite() = default;

private:
    PartState _state;
    bool _changed = true;
    engine::Mat4 _mat;
    CustomSprite* _parentPart = nullptr;
    Player* _childPlayer = nullptr;
    engine::GLProgramState* _defaultProgramState = nullptr;
    engine::GLProgramState* _ownProgramState = nullptr;
    bool _useCustomShader = false;
    float _alpha = 1.0f;
    bool _premultiplied = false;
    int _colorBlendSelector = 0;
    int _partBlend = 0;
    ButtonCallback _tapCallback;
    std::uint32_t _tapCallbackGeneration = 0;
    AnimEffectRenderV2* _effect = nullptr;
    AnimPartState _partState;
};

} // namespace anim
