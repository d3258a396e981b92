// Element objects from the parameter words of the file.
#include "anim/AnimEffectModel.h"

#include "anim/AbpFormat.h"

#include <algorithm>

namespace anim {

namespace {

// Builds one typed element object from a kind number and the parameter words that follow the kind
// word in the file. makeEffectElement picks the class by kind, copies the words into its fields by
// position and hands ownership to the caller. It tests no bounds, so it depends on checkProject
// having measured the element with effectElementParamCount. Colours pass through swapRedBlue,
// which exchanges bytes 0 and 2 and keeps the other two: 0x80112233 becomes 0x80332211.
std::uint32_t swapRedBlue(std::uint32_t c)
{
    return (c & 0xFF00FF00u) | ((c & 0xFFu) << 16) | ((c >> 16) & 0xFFu);
}

} // namespace

// p is the address of the first parameter, 4 bytes after the kind word that checkEffect starts
// from.
std::unique_ptr<AnimEffectElement> makeEffectElement(int kind, const std::uint8_t* p)
{
    // The index counts 32-bit words, so F(5) reads bytes 20 to 23. The reads are byte copies, so p
    // need not be aligned.
    auto I = [p](int i) { return abp::s32(p + 4 * i); };
    auto F = [p](int i) { return abp::f32(p + 4 * i); };
    auto U = [p](int i) { return abp::u32(p + 4 * i); };
    switch (kind) {
    // The clamp on the second word turns 5000 into 4096 and -3 into 0; the other words are stored
    // as they are.
    case 1: {
        auto e = std::make_unique<ParticleElementBasic>();
        e->priority = I(0);
        // Bounded: the emitter's tables are sized from it; negative counts are none.
        e->maxParticles = std::clamp(I(1), 0, abp::kMaxEffectParticles);
        e->attimeCreate = I(2);
        e->interval = I(3);
        e->lifetime = I(4);
        e->speedMin = F(5);
        e->speedMax = F(6);
        e->lifespanMin = I(7);
        e->lifespanMax = I(8);
        e->angle = F(9);
        e->angleVariance = F(10);
        return e;
    }
    case 2: {
        auto e = std::make_unique<ParticleElementRndSeedChange>();
        e->seed = I(0);
        return e;
    }
    case 3: {
        auto e = std::make_unique<ParticleElementDelay>();
        e->delay = I(0);
        return e;
    }
    case 4: {
        auto e = std::make_unique<ParticleElementGravity>();
        e->gravityX = F(0);
        e->gravityY = F(1);
        return e;
    }
    case 5: {
        auto e = std::make_unique<ParticleElementPosition>();
        e->offsetXMin = F(0);
        e->offsetXMax = F(1);
        e->offsetYMin = F(2);
        e->offsetYMax = F(3);
        return e;
    }
    case 6: {
        auto e = std::make_unique<ParticleElementRotation>();
        e->rotationMin = F(0);
        e->rotationMax = F(1);
        e->rotationAddMin = F(2);
        e->rotationAddMax = F(3);
        return e;
    }
    case 7: {
        auto e = std::make_unique<ParticleElementRotationTrans>();
        e->rotationFactor = F(0);
        e->endLifeTimePer = F(1);
        return e;
    }
    case 8: {
        auto e = std::make_unique<ParticleElementTransSpeed>();
        e->speedMin = F(0);
        e->speedMax = F(1);
        return e;
    }
    case 9: {
        auto e = std::make_unique<ParticleElementTangentialAcceleration>();
        e->accelerationMin = F(0);
        e->accelerationMax = F(1);
        return e;
    }
    case 10: {
        auto e = std::make_unique<ParticleElementInitColor>();
        // Both bounds are swapped, so they stay comparable channel by channel.
        e->colorMin = swapRedBlue(U(0));
        e->colorMax = swapRedBlue(U(1));
        return e;
    }
    case 11: {
        auto e = std::make_unique<ParticleElementTransColor>();
        e->colorMin = swapRedBlue(U(0));
        e->colorMax = swapRedBlue(U(1));
        return e;
    }
    case 12: {
        auto e = std::make_unique<ParticleElementAlphaFade>();
        e->dispFrom = F(0);
        e->dispTo = F(1);
        return e;
    }
    case 13:
    case 14: {
        // The two size classes share field names but are filled through a generic lambda, so they
        // need no common base for these fields. Both must keep the same six-word order.
        auto fill = [&](auto& e) {
            e->sizeXMin = F(0);
            e->sizeXMax = F(1);
            e->sizeYMin = F(2);
            e->sizeYMax = F(3);
            e->scaleFactorMin = F(4);
            e->scaleFactorMax = F(5);
        };
        if (kind == 13) {
            auto e = std::make_unique<ParticleElementSize>();
            fill(e);
            return e;
        }
        auto e = std::make_unique<ParticleElementTransSize>();
        fill(e);
        return e;
    }
    case 15: {
        auto e = std::make_unique<ParticlePointGravity>();
        e->pointX = F(0);
        e->pointY = F(1);
        e->power = F(2);
        return e;
    }
    case 16: {
        auto e = std::make_unique<ParticleTurnToDirectionEnabled>();
        e->value = U(0);
        return e;
    }
    case 17:
        // Reads no parameters, so p is not touched; the object's type alone carries the setting.
        return std::make_unique<ParticleInfiniteEmitEnabled>();
    default:
        // checkProject lets unknown kinds through, so a caller has to expect null even for a
        // checked project.
        return nullptr;
    }
}

} // namespace anim
