// Effect models: the particle effect definitions of a project, copied out of the file at load
// time into a node tree whose nodes carry their behaviour elements. The effect runtime reads them.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/CCGeometry.h"

namespace engine {
class Texture2D;
}

namespace anim {

// One behaviour element; `kind` is the element kind of the file (1-17).
struct AnimEffectElement {
    explicit AnimEffectElement(int k)
        : kind(k)
    {
    }
    virtual ~AnimEffectElement() = default;
    int kind;
};

struct ParticleElementBasic final : AnimEffectElement {
    ParticleElementBasic()
        : AnimEffectElement(1)
    {
    }
    int priority = 0, maxParticles = 0, attimeCreate = 0, interval = 0, lifetime = 0;
    float speedMin = 0, speedMax = 0;
    int lifespanMin = 0, lifespanMax = 0;
    float angle = 0, angleVariance = 0;
};
struct ParticleElementRndSeedChange final : AnimEffectElement {
    ParticleElementRndSeedChange()
        : AnimEffectElement(2)
    {
    }
    int seed = 0;
};
struct ParticleElementDelay final : AnimEffectElement {
    ParticleElementDelay()
        : AnimEffectElement(3)
    {
    }
    int delay = 0;
};
struct ParticleElementGravity final : AnimEffectElement {
    ParticleElementGravity()
        : AnimEffectElement(4)
    {
    }
    float gravityX = 0, gravityY = 0;
};
struct ParticleElementPosition final : AnimEffectElement {
    ParticleElementPosition()
        : AnimEffectElement(5)
    {
    }
    float offsetXMin = 0, offsetXMax = 0, offsetYMin = 0, offsetYMax = 0;
};
struct ParticleElementRotation final : AnimEffectElement {
    ParticleElementRotation()
        : AnimEffectElement(6)
    {
    }
    float rotationMin = 0, rotationMax = 0, rotationAddMin = 0, rotationAddMax = 0;
};
struct ParticleElementRotationTrans final : AnimEffectElement {
    ParticleElementRotationTrans()
        : AnimEffectElement(7)
    {
    }
    float rotationFactor = 0, endLifeTimePer = 0;
};
struct ParticleElementTransSpeed final : AnimEffectElement {
    ParticleElementTransSpeed()
        : AnimEffectElement(8)
    {
    }
    float speedMin = 0, speedMax = 0;
};
struct ParticleElementTangentialAcceleration final : AnimEffectElement {
    ParticleElementTangentialAcceleration()
        : AnimEffectElement(9)
    {
    }
    float accelerationMin = 0, accelerationMax = 0;
};
// Colour words with bits 0-7 and 16-23 already swapped by the loader.
struct ParticleElementInitColor final : AnimEffectElement {
    ParticleElementInitColor()
        : AnimEffectElement(10)
    {
    }
    std::uint32_t colorMin = 0, colorMax = 0;
};
struct ParticleElementTransColor final : AnimEffectElement {
    ParticleElementTransColor()
        : AnimEffectElement(11)
    {
    }
    std::uint32_t colorMin = 0, colorMax = 0;
};
struct ParticleElementAlphaFade final : AnimEffectElement {
    ParticleElementAlphaFade()
        : AnimEffectElement(12)
    {
    }
    float dispFrom = 0, dispTo = 0;
};
struct ParticleElementSize final : AnimEffectElement {
    ParticleElementSize()
        : AnimEffectElement(13)
    {
    }
    float sizeXMin = 0, sizeXMax = 0, sizeYMin = 0, sizeYMax = 0, scaleFactorMin = 0, scaleFactorMax = 0;
};
struct ParticleElementTransSize final : AnimEffectElement {
    ParticleElementTransSize()
        : AnimEffectElement(14)
    {
    }
    float sizeXMin = 0, sizeXMax = 0, sizeYMin = 0, sizeYMax = 0, scaleFactorMin = 0, scaleFactorMax = 0;
};
struct ParticlePointGravity final : AnimEffectElement {
    ParticlePointGravity()
        : AnimEffectElement(15)
    {
    }
    float pointX = 0, pointY = 0, power = 0;
};
struct ParticleTurnToDirectionEnabled final : AnimEffectElement {
    ParticleTurnToDirectionEnabled()
        : AnimEffectElement(16)
    {
    }
    std::uint32_t value = 0;
};
struct ParticleInfiniteEmitEnabled final : AnimEffectElement {
    ParticleInfiniteEmitEnabled()
        : AnimEffectElement(17)
    {
    }
};

// The elements of one node, in file order.
struct AnimEffectBehavior {
    std::vector<std::unique_ptr<AnimEffectElement>> elements;
};

struct AnimEffectNode {
    int arrayIndex = 0;
    int parentIndex = -1;
    int nodeType = 0;
    int cellIndex = -1;
    int blendType = 0;
    // The cell's data when cellIndex >= 0 and the cell exists (the texture is the set's).
    engine::Texture2D* texture = nullptr;
    engine::Rect rect;
    float pivotX = 0, pivotY = 0;
    std::string texturePath;
    std::string cellName;
    AnimEffectBehavior behavior;
    std::vector<AnimEffectNode*> children;
};

struct AnimEffectModel {
    std::string name;
    int fps = 0;
    bool seedLocked = false;
    int lockedSeed = 0;
    int layoutScaleX = 100, layoutScaleY = 100;
    std::vector<std::unique_ptr<AnimEffectNode>> nodes; // node 0 is the root
    AnimEffectNode* root() const { return nodes.empty() ? nullptr : nodes[0].get(); }
};

// Builds the element of a kind from its parameter words; null for unknown kinds.
std::unique_ptr<AnimEffectElement> makeEffectElement(int kind, const std::uint8_t* params);

} // namespace anim
