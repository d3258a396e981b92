// Colour conversions and comparisons, and the named constants of the small records.
#include "engine/math/CCTypes.h"

#include <cstddef>

namespace engine {

namespace {

// Truncates toward zero and keeps the low 8 bits; values no int can hold give 0 rather than
// undefined behaviour.
std::uint8_t toByte(float value) {
    // 0.5 gives 127.5 and so 127; 1.1 gives 280, which wraps to 24; -0.1 gives -25, which wraps to
    // 231.
    const float scaled = value * 255.0f;
    // Written as a negated range test so that NaN, which fails every comparison, is caught as
    // well.
    if (!(scaled > -2147483648.0f && scaled < 2147483648.0f)) return 0;
    return static_cast<std::uint8_t>(static_cast<std::int32_t>(scaled) & 0xFF);
}

float toFloat(std::uint8_t value) { return static_cast<float>(value) / 255.0f; }

} // namespace

// A namespace-scope const is private to its source file by default; the extern declaration in the
// header is what lets other files link to it.
const std::string STRING_EMPTY;

Color3B::Color3B(const Color4B& color) : r(color.r), g(color.g), b(color.b) {}

Color3B::Color3B(const Color4F& color) : r(toByte(color.r)), g(toByte(color.g)), b(toByte(color.b)) {}

bool Color3B::operator==(const Color4B& right) const {
    return r == right.r && g == right.g && b == right.b && right.a == 255;
}

// Color3B::ORANGE does not equal Color4F::ORANGE here, because 127 / 255 is about 0.498 and not
// 0.5. With the operands swapped the floats are truncated to bytes, 0.5 becomes 127, and they are
// equal.
bool Color3B::operator==(const Color4F& right) const {
    return right.a == 1.0f && toFloat(r) == right.r && toFloat(g) == right.g && toFloat(b) == right.b;
}

Color4B::Color4B(const Color4F& color)
    : r(toByte(color.r)), g(toByte(color.g)), b(toByte(color.b)), a(toByte(color.a)) {}

// Many floats share one byte, so 0.5 and 0.4999 both match 127, and out-of-range values match
// whatever byte they wrap to.
bool Color4B::operator==(const Color4F& right) const { return *this == Color4B(right); }

Color4F::Color4F(const Color3B& color, float alpha)
    : r(toFloat(color.r)), g(toFloat(color.g)), b(toFloat(color.b)), a(alpha) {}

Color4F::Color4F(const Color4B& color)
    : r(toFloat(color.r)), g(toFloat(color.g)), b(toFloat(color.b)), a(toFloat(color.a)) {}

// Color3B drops the alpha, so it has to be tested separately before the conversion.
bool Color4F::operator==(const Color3B& right) const { return a == 1.0f && Color3B(*this) == right; }

bool Color4F::operator==(const Color4B& right) const {
    return toFloat(right.r) == r && toFloat(right.g) == g && toFloat(right.b) == b && toFloat(right.a) == a;
}

// These constants use constexpr constructors with constant arguments, so they are set before any
// dynamic initialiser runs and other statics may read them.
const Color3B Color3B::WHITE(255, 255, 255);
const Color3B Color3B::YELLOW(255, 255, 0);
const Color3B Color3B::GREEN(0, 255, 0);
const Color3B Color3B::BLUE(0, 0, 255);
const Color3B Color3B::RED(255, 0, 0);
const Color3B Color3B::MAGENTA(255, 0, 255);
const Color3B Color3B::BLACK(0, 0, 0);
const Color3B Color3B::ORANGE(255, 127, 0);
const Color3B Color3B::GRAY(166, 166, 166);

const Color4B Color4B::WHITE(255, 255, 255, 255);
const Color4B Color4B::YELLOW(255, 255, 0, 255);
const Color4B Color4B::GREEN(0, 255, 0, 255);
const Color4B Color4B::BLUE(0, 0, 255, 255);
const Color4B Color4B::RED(255, 0, 0, 255);
const Color4B Color4B::MAGENTA(255, 0, 255, 255);
const Color4B Color4B::BLACK(0, 0, 0, 255);
const Color4B Color4B::ORANGE(255, 127, 0, 255);
const Color4B Color4B::GRAY(166, 166, 166, 255);

const Color4F Color4F::WHITE(1.0f, 1.0f, 1.0f, 1.0f);
const Color4F Color4F::YELLOW(1.0f, 1.0f, 0.0f, 1.0f);
const Color4F Color4F::GREEN(0.0f, 1.0f, 0.0f, 1.0f);
const Color4F Color4F::BLUE(0.0f, 0.0f, 1.0f, 1.0f);
const Color4F Color4F::RED(1.0f, 0.0f, 0.0f, 1.0f);
const Color4F Color4F::MAGENTA(1.0f, 0.0f, 1.0f, 1.0f);
const Color4F Color4F::BLACK(0.0f, 0.0f, 0.0f, 1.0f);
const Color4F Color4F::ORANGE(1.0f, 0.5f, 0.0f, 1.0f);
const Color4F Color4F::GRAY(0.65f, 0.65f, 0.65f, 1.0f);

// The numbers are OpenGL factors: 0 is GL_ZERO, 1 is GL_ONE, 0x302 is GL_SRC_ALPHA and 0x303 is
// GL_ONE_MINUS_SRC_ALPHA. One and zero make the source replace the destination.
const BlendFunc BlendFunc::DISABLE = {1, 0};
const BlendFunc BlendFunc::ALPHA_PREMULTIPLIED = {1, 0x303};
// The source is scaled by its alpha during blending, while the premultiplied pair above expects
// that to be done already. Using the wrong pair applies alpha twice or not at all.
const BlendFunc BlendFunc::ALPHA_NON_PREMULTIPLIED = {0x302, 0x303};
const BlendFunc BlendFunc::ADDITIVE = {0x302, 1};

// The size checks in the header would still pass if colors and texCoords were swapped; these
// offsets pin their order as well.
static_assert(offsetof(V2F_C4B_T2F, colors) == 8 && offsetof(V2F_C4B_T2F, texCoords) == 12);
static_assert(offsetof(V3F_C4B_T2F, colors) == 12 && offsetof(V3F_C4B_T2F, texCoords) == 16);

} // namespace engine
