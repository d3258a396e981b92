// Colour records with their named constants, blend-function pairs, and the vertex and quad
// records uploaded to the GPU as they are laid out here.
#pragma once

#include "engine/math/CCVec2.h"
#include "engine/math/CCVec3.h"

#include <cstdint>
#include <string>

namespace engine {

struct Color4B;
struct Color4F;

// Float-to-byte conversions truncate toward zero and keep the low 8 bits (values outside 0..1 wrap).
struct Color3B {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;

    constexpr Color3B() = default;
    constexpr Color3B(std::uint8_t red, std::uint8_t green, std::uint8_t blue) : r(red), g(green), b(blue) {}
    explicit Color3B(const Color4B& color);
    explicit Color3B(const Color4F& color);

    constexpr bool operator==(const Color3B& right) const { return r == right.r && g == right.g && b == right.b; }
    constexpr bool operator!=(const Color3B& right) const { return !(*this == right); }
    // Equal colour and an opaque alpha.
    bool operator==(const Color4B& right) const;
    bool operator!=(const Color4B& right) const { return !(*this == right); }
    // Alpha exactly 1 and each byte / 255 exactly equal to the float.
    bool operator==(const Color4F& right) const;
    bool operator!=(const Color4F& right) const { return !(*this == right); }

    static const Color3B WHITE;
    static const Color3B YELLOW;
    static const Color3B BLUE;
    static const Color3B GREEN;
    static const Color3B RED;
    static const Color3B MAGENTA;
    static const Color3B BLACK;
    static const Color3B ORANGE;
    static const Color3B GRAY;
};

struct Color4B {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t a = 0;

    constexpr Color4B() = default;
    constexpr Color4B(std::uint8_t red, std::uint8_t green, std::uint8_t blue, std::uint8_t alpha)
        : r(red), g(green), b(blue), a(alpha) {}
    constexpr Color4B(const Color3B& color, std::uint8_t alpha) : r(color.r), g(color.g), b(color.b), a(alpha) {}
    explicit Color4B(const Color4F& color);

    constexpr bool operator==(const Color4B& right) const {
        return r == right.r && g == right.g && b == right.b && a == right.a;
    }
    constexpr bool operator!=(const Color4B& right) const { return !(*this == right); }
    bool operator==(const Color3B& right) const { return right == *this; }
    bool operator!=(const Color3B& right) const { return !(*this == right); }
    // The float colour converted to bytes equals this.
    bool operator==(const Color4F& right) const;
    bool operator!=(const Color4F& right) const { return !(*this == right); }

    static const Color4B WHITE;
    static const Color4B YELLOW;
    static const Color4B BLUE;
    static const Color4B GREEN;
    static const Color4B RED;
    static const Color4B MAGENTA;
    static const Color4B BLACK;
    static const Color4B ORANGE;
    static const Color4B GRAY;
};

struct Color4F {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 0.0f;

    constexpr Color4F() = default;
    constexpr Color4F(float red, float green, float blue, float alpha) : r(red), g(green), b(blue), a(alpha) {}
    Color4F(const Color3B& color, float alpha);
    explicit Color4F(const Color4B& color);

    constexpr bool operator==(const Color4F& right) const {
        return r == right.r && g == right.g && b == right.b && a == right.a;
    }
    constexpr bool operator!=(const Color4F& right) const { return !(*this == right); }
    // NOTE: the byte-float comparisons differ by direction. This one converts the floats to bytes
    // (truncating), the Color3B/Color4B ones divide the bytes by 255 and compare exactly.
    bool operator==(const Color3B& right) const;
    bool operator!=(const Color3B& right) const { return !(*this == right); }
    bool operator==(const Color4B& right) const;
    bool operator!=(const Color4B& right) const { return !(*this == right); }

    static const Color4F WHITE;
    static const Color4F YELLOW;
    static const Color4F BLUE;
    static const Color4F GREEN;
    static const Color4F RED;
    static const Color4F MAGENTA;
    static const Color4F BLACK;
    static const Color4F ORANGE;
    static const Color4F GRAY;
};

// The factors handed to glBlendFunc.
struct BlendFunc {
    std::uint32_t src = 0;
    std::uint32_t dst = 0;

    constexpr bool operator==(const BlendFunc& other) const { return src == other.src && dst == other.dst; }
    constexpr bool operator!=(const BlendFunc& other) const { return !(*this == other); }
    constexpr bool operator<(const BlendFunc& other) const {
        return src < other.src || (src == other.src && dst < other.dst);
    }

    static const BlendFunc DISABLE;
    static const BlendFunc ALPHA_PREMULTIPLIED;
    static const BlendFunc ALPHA_NON_PREMULTIPLIED;
    static const BlendFunc ADDITIVE;
};

struct Tex2F {
    float u = 0.0f;
    float v = 0.0f;

    constexpr Tex2F() = default;
    constexpr Tex2F(float uu, float vv) : u(uu), v(vv) {}
};

// 2D primitives: stride 20.
struct V2F_C4B_T2F {
    Vec2 vertices;
    Color4B colors;
    Tex2F texCoords;
};

// Quads and triangles: position 3 floats, colour 4 normalised bytes, texture coordinate 2 floats; stride 24.
struct V3F_C4B_T2F {
    Vec3 vertices;
    Color4B colors;
    Tex2F texCoords;
};

// Drawn as the triangles (tl, bl, tr) and (br, tr, bl).
struct V3F_C4B_T2F_Quad {
    V3F_C4B_T2F tl;
    V3F_C4B_T2F bl;
    V3F_C4B_T2F tr;
    V3F_C4B_T2F br;
};

static_assert(sizeof(V2F_C4B_T2F) == 20, "2D vertex layout is uploaded as is");
static_assert(sizeof(V3F_C4B_T2F) == 24, "vertex layout is uploaded as is");
static_assert(sizeof(V3F_C4B_T2F_Quad) == 96, "quad layout is uploaded as is");

// Returned by string getters that have no text.
extern const std::string STRING_EMPTY;

} // namespace engine
