// Built-in shader sources.
#include "engine/renderer/CCShaders.h"

#include <string>

namespace engine::shaders {

// ---- vertex ----

const char* const positionTextureColorVert = R"(
attribute vec4 a_position;
attribute vec2 a_texCoord;
attribute vec4 a_color;
#ifdef GL_ES
varying lowp vec4 v_fragmentColor;
varying mediump vec2 v_texCoord;
#else
varying vec4 v_fragmentColor;
varying vec2 v_texCoord;
#endif
void main()
{
    gl_Position = CC_MVPMatrix * a_position;
    v_fragmentColor = a_color;
    v_texCoord = a_texCoord;
}
)";

// Applies the projection alone, so positions must already be in view space. That lets vertices
// with different model transforms share one draw; feeding it untransformed positions would lose
// the node's placement.
const char* const positionTextureColorNoMVPVert = R"(
attribute vec4 a_position;
attribute vec2 a_texCoord;
attribute vec4 a_color;
#ifdef GL_ES
varying lowp vec4 v_fragmentColor;
varying mediump vec2 v_texCoord;
#else
varying vec4 v_fragmentColor;
varying vec2 v_texCoord;
#endif
void main()
{
    gl_Position = CC_PMatrix * a_position;
    v_fragmentColor = a_color;
    v_texCoord = a_texCoord;
}
)";

// Needs no texture coordinates and writes just v_fragmentColor, which is the one input
// positionColorFrag reads.
const char* const positionColorVert = R"(
attribute vec4 a_position;
attribute vec4 a_color;
#ifdef GL_ES
varying lowp vec4 v_fragmentColor;
#else
varying vec4 v_fragmentColor;
#endif
void main()
{
    gl_Position = CC_MVPMatrix * a_position;
    v_fragmentColor = a_color;
}
)";

// The x texture coordinate carries the point's size in pixels, which gives each point of a draw
// its own size. The y coordinate is not read.
const char* const positionColorTexAsPointsizeVert = R"(
attribute vec4 a_position;
attribute vec4 a_color;
attribute vec2 a_texCoord;
#ifdef GL_ES
varying lowp vec4 v_fragmentColor;
#else
varying vec4 v_fragmentColor;
#endif
void main()
{
    gl_Position = CC_MVPMatrix * a_position;
    gl_PointSize = a_texCoord.x;
    v_fragmentColor = a_color;
}
)";

// Passes no vertex colour, so it goes with fragment shaders that read v_texCoord alone, such as
// positionTextureFrag or positionTextureUColorFrag.
const char* const positionTextureVert = R"(
attribute vec4 a_position;
attribute vec2 a_texCoord;
#ifdef GL_ES
varying mediump vec2 v_texCoord;
#else
varying vec2 v_texCoord;
#endif
void main()
{
    gl_Position = CC_MVPMatrix * a_position;
    v_texCoord = a_texCoord;
}
)";

// One uniform colour and one point size serve the whole draw, so changing either needs a new draw
// call. The colour leaves through v_fragmentColor, the same varying as a per-vertex colour, so
// positionColorFrag can follow it. The size matters only when points are drawn.
const char* const positionUColorVert = R"(
attribute vec4 a_position;
uniform vec4 u_color;
uniform float u_pointSize;
#ifdef GL_ES
varying lowp vec4 v_fragmentColor;
#else
varying vec4 v_fragmentColor;
#endif
void main()
{
    gl_Position = CC_MVPMatrix * a_position;
    gl_PointSize = u_pointSize;
    v_fragmentColor = u_color;
}
)";

// Colours come in with straight alpha and leave premultiplied: (1, 0, 0, 0.5) becomes (0.5, 0, 0,
// 0.5). The blend function therefore has to take the source colour with factor one, or alpha would
// be applied twice. The varyings v_color and v_texcoord are the ones
// positionLengthTextureColorFrag reads; renaming them in one shader breaks linking with the other.
const char* const positionLengthTextureColorVert = R"(
#ifdef GL_ES
attribute mediump vec4 a_position;
attribute mediump vec2 a_texcoord;
attribute mediump vec4 a_color;
varying mediump vec4 v_color;
varying mediump vec2 v_texcoord;
#else
attribute vec4 a_position;
attribute vec2 a_texcoord;
attribute vec4 a_color;
varying vec4 v_color;
varying vec2 v_texcoord;
#endif
void main()
{
    v_color = vec4(a_color.rgb * a_color.a, a_color.a);
    v_texcoord = a_texcoord;
    gl_Position = CC_MVPMatrix * a_position;
}
)";

// Turns the v coordinate upside down, so 0.25 becomes 0.75. The fragment shaders that read
// TextureCoordOut sample it as it arrives, so the flip must happen exactly once, here.
const char* const positionVert3D = R"(
attribute vec4 a_position;
attribute vec2 a_texCoord;
varying vec2 TextureCoordOut;
void main(void)
{
    gl_Position = CC_MVPMatrix * a_position;
    TextureCoordOut = a_texCoord;
    TextureCoordOut.y = 1.0 - TextureCoordOut.y;
}
)";

// Blends up to four joints per vertex. Each joint takes three vec4 entries, the rows of an affine
// matrix, so joint 2 reads entries 6, 7 and 8, and 60 joints take 180 uniform vectors. The
// row-wise dot products then give x, y and z, while w is kept. The weights are tested in order and
// the first zero stops the blend, so used weights must come first: (0.5, 0, 0.5, 0) would lose its
// third joint. The sum is not normalised, so weights that do not add up to 1 scale the mesh.
static const char* const kSkinningHead = R"(
const int SKINNING_JOINT_COUNT = 60;
attribute vec3 a_position;
attribute vec4 a_blendWeight;
attribute vec4 a_blendIndex;
attribute vec2 a_texCoord;
uniform vec4 u_matrixPalette[SKINNING_JOINT_COUNT * 3];
varying vec2 TextureCoordOut;
vec4 getPosition()
{
    float blendWeight = a_blendWeight[0];
    int matrixIndex = int(a_blendIndex[0]) * 3;
    vec4 matrixPalette1 = u_matrixPalette[matrixIndex] * blendWeight;
    vec4 matrixPalette2 = u_matrixPalette[matrixIndex + 1] * blendWeight;
    vec4 matrixPalette3 = u_matrixPalette[matrixIndex + 2] * blendWeight;
    blendWeight = a_blendWeight[1];
    if (blendWeight > 0.0) {
        matrixIndex = int(a_blendIndex[1]) * 3;
        matrixPalette1 += u_matrixPalette[matrixIndex] * blendWeight;
        matrixPalette2 += u_matrixPalette[matrixIndex + 1] * blendWeight;
        matrixPalette3 += u_matrixPalette[matrixIndex + 2] * blendWeight;
        blendWeight = a_blendWeight[2];
        if (blendWeight > 0.0) {
            matrixIndex = int(a_blendIndex[2]) * 3;
            matrixPalette1 += u_matrixPalette[matrixIndex] * blendWeight;
            matrixPalette2 += u_matrixPalette[matrixIndex + 1] * blendWeight;
            matrixPalette3 += u_matrixPalette[matrixIndex + 2] * blendWeight;
            blendWeight = a_blendWeight[3];
            if (blendWeight > 0.0) {
                matrixIndex = int(a_blendIndex[3]) * 3;
                matrixPalette1 += u_matrixPalette[matrixIndex] * blendWeight;
                matrixPalette2 += u_matrixPalette[matrixIndex + 1] * blendWeight;
                matrixPalette3 += u_matrixPalette[matrixIndex + 2] * blendWeight;
            }
        }
    }
    vec4 p = vec4(a_position, 1.0);
    vec4 _skinnedPosition;
    _skinnedPosition.x = dot(p, matrixPalette1);
    _skinnedPosition.y = dot(p, matrixPalette2);
    _skinnedPosition.z = dot(p, matrixPalette3);
    _skinnedPosition.w = p.w;
    return _skinnedPosition;
}
)";

// The head declares the attributes, the palette and getPosition(), so it must come before this
// main(). Skinning happens in model space, ahead of the matrix that takes the result to clip
// space.
static const std::string kSkinPositionTextureVert3D = std::string(kSkinningHead) + R"(
void main()
{
    vec4 position = getPosition();
    gl_Position = CC_MVPMatrix * position;
    TextureCoordOut = a_texCoord;
    TextureCoordOut.y = 1.0 - TextureCoordOut.y;
}
)";

// The MAX_ light counts must be defined ahead of this text. A count of 0 removes the arrays
// altogether, because GLSL does not allow an array of length zero. With USE_NORMAL_MAPPING the
// light directions are uniforms of the vertex stage and travel on as tangent-space varyings;
// without it just the normal is passed and the fragment stage reads the directions itself. These
// declarations must match those in kLightFragHead by name, type and array size, or the program
// does not link.
static const char* const kLightVaryings = R"(
#if (MAX_POINT_LIGHT_NUM > 0)
uniform vec3 u_PointLightSourcePosition[MAX_POINT_LIGHT_NUM];
varying vec3 v_vertexToPointLightDirection[MAX_POINT_LIGHT_NUM];
#endif
#if (MAX_SPOT_LIGHT_NUM > 0)
uniform vec3 u_SpotLightSourcePosition[MAX_SPOT_LIGHT_NUM];
varying vec3 v_vertexToSpotLightDirection[MAX_SPOT_LIGHT_NUM];
#endif
#ifdef USE_NORMAL_MAPPING
#if (MAX_DIRECTIONAL_LIGHT_NUM > 0)
uniform vec3 u_DirLightSourceDirection[MAX_DIRECTIONAL_LIGHT_NUM];
varying vec3 v_dirLightDirection[MAX_DIRECTIONAL_LIGHT_NUM];
#endif
#if (MAX_SPOT_LIGHT_NUM > 0)
uniform vec3 u_SpotLightSourceDirection[MAX_SPOT_LIGHT_NUM];
varying vec3 v_spotLightDirection[MAX_SPOT_LIGHT_NUM];
#endif
attribute vec3 a_tangent;
attribute vec3 a_binormal;
#else
varying vec3 v_normal;
#endif
varying vec2 TextureCoordOut;
)";

// Works in eye space, so light positions and directions must be given in eye space too. With
// normal mapping, the dot products with tangent, binormal and normal turn each vector into tangent
// space, where the normal map's values live; otherwise tangent and binormal are ignored. The
// vectors to point and spot lights keep their length, since the fragment stage derives the range
// falloff from it: a light at z = -5 and a vertex at z = -8 give (0, 0, 3). Normalising them here
// would break that falloff.
static const char* const kLightOutputs = R"(
void lightOutputs(vec4 ePosition, vec3 normal, vec3 tangent, vec3 binormal)
{
#ifdef USE_NORMAL_MAPPING
    vec3 eTangent = normalize(CC_NormalMatrix * tangent);
    vec3 eBinormal = normalize(CC_NormalMatrix * binormal);
    vec3 eNormal = normalize(CC_NormalMatrix * normal);
#endif
#if (MAX_DIRECTIONAL_LIGHT_NUM > 0) && defined(USE_NORMAL_MAPPING)
    for (int i = 0; i < MAX_DIRECTIONAL_LIGHT_NUM; ++i) {
        v_dirLightDirection[i].x = dot(eTangent, u_DirLightSourceDirection[i]);
        v_dirLightDirection[i].y = dot(eBinormal, u_DirLightSourceDirection[i]);
        v_dirLightDirection[i].z = dot(eNormal, u_DirLightSourceDirection[i]);
    }
#endif
#if (MAX_POINT_LIGHT_NUM > 0)
    for (int i = 0; i < MAX_POINT_LIGHT_NUM; ++i) {
        vec3 pointLightDir = u_PointLightSourcePosition[i].xyz - ePosition.xyz;
#ifdef USE_NORMAL_MAPPING
        v_vertexToPointLightDirection[i] = vec3(dot(eTangent, pointLightDir), dot(eBinormal, pointLightDir), dot(eNormal, pointLightDir));
#else
        v_vertexToPointLightDirection[i] = pointLightDir;
#endif
    }
#endif
#if (MAX_SPOT_LIGHT_NUM > 0)
    for (int i = 0; i < MAX_SPOT_LIGHT_NUM; ++i) {
        vec3 spotLightDir = u_SpotLightSourcePosition[i] - ePosition.xyz;
#ifdef USE_NORMAL_MAPPING
        v_vertexToSpotLightDirection[i] = vec3(dot(eTangent, spotLightDir), dot(eBinormal, spotLightDir), dot(eNormal, spotLightDir));
        v_spotLightDirection[i] = vec3(dot(eTangent, u_SpotLightSourceDirection[i]), dot(eBinormal, u_SpotLightSourceDirection[i]), dot(eNormal, u_SpotLightSourceDirection[i]));
#else
        v_vertexToSpotLightDirection[i] = spotLightDir;
#endif
    }
#endif
#ifndef USE_NORMAL_MAPPING
    v_normal = CC_NormalMatrix * normal;
#endif
}
)";

// lightOutputs() has to stand before main(), since GLSL needs a function declared before its call.
// The model-view and projection matrices are applied in two steps because the lighting needs the
// eye-space position in between. a_tangent and a_binormal exist only under USE_NORMAL_MAPPING, so
// the other branch passes zero vectors, which lightOutputs() then does not read.
static const std::string kPositionNormalTextureVert3D = std::string(kLightVaryings) + R"(
attribute vec4 a_position;
attribute vec2 a_texCoord;
attribute vec3 a_normal;
)" + kLightOutputs + R"(
void main(void)
{
    vec4 ePosition = CC_MVMatrix * a_position;
#ifdef USE_NORMAL_MAPPING
    lightOutputs(ePosition, a_normal, a_tangent, a_binormal);
#else
    lightOutputs(ePosition, a_normal, vec3(0.0), vec3(0.0));
#endif
    TextureCoordOut = a_texCoord;
    TextureCoordOut.y = 1.0 - TextureCoordOut.y;
    gl_Position = CC_PMatrix * ePosition;
}
)";

// Repeats the blend of kSkinningHead inside main(), because the blended rows are needed again for
// the normal, tangent and binormal; a change to the joint count or palette layout must be made in
// both. Those directions get w = 0, which leaves out the translation held in the fourth component
// of each row, while the position gets w = 1. The empty std::string in front makes the chain of +
// a string concatenation, as two character pointers cannot be added.
static const std::string kSkinPositionNormalTextureVert3D = std::string() + R"(
const int SKINNING_JOINT_COUNT = 60;
attribute vec3 a_position;
attribute vec4 a_blendWeight;
attribute vec4 a_blendIndex;
attribute vec2 a_texCoord;
attribute vec3 a_normal;
uniform vec4 u_matrixPalette[SKINNING_JOINT_COUNT * 3];
)" + kLightVaryings + kLightOutputs + R"(
void main()
{
    float blendWeight = a_blendWeight[0];
    int matrixIndex = int(a_blendIndex[0]) * 3;
    vec4 matrixPalette1 = u_matrixPalette[matrixIndex] * blendWeight;
    vec4 matrixPalette2 = u_matrixPalette[matrixIndex + 1] * blendWeight;
    vec4 matrixPalette3 = u_matrixPalette[matrixIndex + 2] * blendWeight;
    blendWeight = a_blendWeight[1];
    if (blendWeight > 0.0) {
        matrixIndex = int(a_blendIndex[1]) * 3;
        matrixPalette1 += u_matrixPalette[matrixIndex] * blendWeight;
        matrixPalette2 += u_matrixPalette[matrixIndex + 1] * blendWeight;
        matrixPalette3 += u_matrixPalette[matrixIndex + 2] * blendWeight;
        blendWeight = a_blendWeight[2];
        if (blendWeight > 0.0) {
            matrixIndex = int(a_blendIndex[2]) * 3;
            matrixPalette1 += u_matrixPalette[matrixIndex] * blendWeight;
            matrixPalette2 += u_matrixPalette[matrixIndex + 1] * blendWeight;
            matrixPalette3 += u_matrixPalette[matrixIndex + 2] * blendWeight;
            blendWeight = a_blendWeight[3];
            if (blendWeight > 0.0) {
                matrixIndex = int(a_blendIndex[3]) * 3;
                matrixPalette1 += u_matrixPalette[matrixIndex] * blendWeight;
                matrixPalette2 += u_matrixPalette[matrixIndex + 1] * blendWeight;
                matrixPalette3 += u_matrixPalette[matrixIndex + 2] * blendWeight;
            }
        }
    }
    vec4 p = vec4(a_position, 1.0);
    vec4 position = vec4(dot(p, matrixPalette1), dot(p, matrixPalette2), dot(p, matrixPalette3), 1.0);
    vec4 n = vec4(a_normal, 0.0);
    vec3 normal = vec3(dot(n, matrixPalette1), dot(n, matrixPalette2), dot(n, matrixPalette3));
    vec4 ePosition = CC_MVMatrix * position;
#ifdef USE_NORMAL_MAPPING
    vec4 t = vec4(a_tangent, 0.0);
    vec4 b = vec4(a_binormal, 0.0);
    lightOutputs(ePosition, normal, vec3(dot(t, matrixPalette1), dot(t, matrixPalette2), dot(t, matrixPalette3)),
                 vec3(dot(b, matrixPalette1), dot(b, matrixPalette2), dot(b, matrixPalette3)));
#else
    lightOutputs(ePosition, normal, vec3(0.0), vec3(0.0));
#endif
    TextureCoordOut = a_texCoord;
    TextureCoordOut.y = 1.0 - TextureCoordOut.y;
    gl_Position = CC_PMatrix * ePosition;
}
)";

// Takes positions already in view space, as the model-view matrix is not applied. Colour and
// flipped texture coordinates go on as ColorOut and TextureCoordOut, for particleTextureFrag3D or
// particleColorFrag3D.
const char* const particleVert3D = R"(
attribute vec4 a_position;
attribute vec4 a_color;
attribute vec2 a_texCoord;
varying vec2 TextureCoordOut;
varying vec4 ColorOut;
void main()
{
    ColorOut = a_color;
    TextureCoordOut = a_texCoord;
    TextureCoordOut.y = 1.0 - TextureCoordOut.y;
    gl_Position = CC_PMatrix * a_position;
}
)";

// The x and y of the vertices are used directly as clip coordinates, so the mesh must span -1 to 1
// to fill the viewport. With z and w both 1 the box lies at the far plane, depth 1.0 in the
// default range; against a depth buffer cleared to 1.0 it passes a less-or-equal test but not a
// strict less. The rotated position serves as the lookup direction for skyboxFrag3D.
const char* const skyboxVert3D = R"(
uniform mat4 u_cameraRot;
attribute vec3 a_position;
varying vec3 v_reflect;
void main(void)
{
    vec4 reflect = u_cameraRot * vec4(a_position, 1.0);
    v_reflect = reflect.xyz;
    gl_Position = vec4(a_position.xy, 1.0, 1.0);
}
)";

// The normal is passed on untransformed, so the light direction that terrainFrag3D compares it
// with must be in the terrain's own model space.
const char* const terrainVert3D = R"(
attribute vec4 a_position;
attribute vec2 a_texCoord;
attribute vec3 a_normal;
#ifdef GL_ES
varying mediump vec2 v_texCoord;
varying mediump vec3 v_normal;
#else
varying vec2 v_texCoord;
varying vec3 v_normal;
#endif
void main()
{
    gl_Position = CC_MVPMatrix * a_position;
    v_texCoord = a_texCoord;
    v_normal = a_normal;
}
)";

// No matrix is applied: x and y are clip coordinates, and depth replaces z. As w is 1, depth runs
// from -1 (near) to 1 (far), and in the default depth range 0 is stored as 0.5 and 1 as 1.0.
const char* const cameraClearVert = R"(
uniform float depth;
attribute vec4 a_position;
attribute vec2 a_texCoord;
attribute vec3 a_color;
#ifdef GL_ES
varying mediump vec2 v_texCoord;
varying mediump vec3 v_color;
#else
varying vec2 v_texCoord;
varying vec3 v_color;
#endif
void main()
{
    gl_Position = a_position;
    gl_Position.z = depth;
    gl_Position.w = 1.0;
    v_texCoord = a_texCoord;
    v_color = a_color;
}
)";

// ---- fragment ----

const char* const positionColorFrag = R"(
#ifdef GL_ES
precision lowp float;
#endif
varying vec4 v_fragmentColor;
void main()
{
    gl_FragColor = v_fragmentColor;
}
)";

// Multiplies all four channels, so the vertex colour must follow the texture's alpha convention.
// For a premultiplied texture, half opacity is (0.5, 0.5, 0.5, 0.5); with (1, 1, 1, 0.5) the
// colour would stay at full strength.
const char* const positionTextureColorFrag = R"(
#ifdef GL_ES
precision lowp float;
#endif
varying vec4 v_fragmentColor;
varying vec2 v_texCoord;
void main()
{
    gl_FragColor = v_fragmentColor * texture2D(CC_Texture0, v_texCoord);
}
)";

const char* const positionTextureColorAlphaTestFrag = R"(
#ifdef GL_ES
precision lowp float;
#endif
varying vec4 v_fragmentColor;
varying vec2 v_texCoord;
uniform float CC_alpha_value;
void main()
{
    vec4 texColor = texture2D(CC_Texture0, v_texCoord);
    if (texColor.a <= CC_alpha_value)
        discard;
    gl_FragColor = texColor * v_fragmentColor;
}
)";

// Shows the texture as it is; tint and opacity have no effect here.
const char* const positionTextureFrag = R"(
#ifdef GL_ES
precision lowp float;
#endif
varying vec2 v_texCoord;
void main()
{
    gl_FragColor = texture2D(CC_Texture0, v_texCoord);
}
)";

// The tint is a uniform, so it holds for the whole draw, and the vertices need no colour
// attribute.
const char* const positionTextureUColorFrag = R"(
#ifdef GL_ES
precision lowp float;
#endif
uniform vec4 u_color;
varying vec2 v_texCoord;
void main()
{
    gl_FragColor = texture2D(CC_Texture0, v_texCoord) * u_color;
}
)";

// An alpha-only texture samples as black, so its rgb must stay out of the product. The colour
// comes from the vertex alone and the texture scales the opacity: 0.5 times a texel of 0.5 gives
// 0.25.
const char* const positionTextureA8ColorFrag = R"(
#ifdef GL_ES
precision lowp float;
#endif
varying vec4 v_fragmentColor;
varying vec2 v_texCoord;
void main()
{
    gl_FragColor = vec4(v_fragmentColor.rgb, v_fragmentColor.a * texture2D(CC_Texture0, v_texCoord).a);
}
)";

// Cuts a disc out of the shape, with texture coordinates measured from its centre. At (0.6, 0.8)
// the length is 1 and the pixel keeps its colour; at (0.8, 0.8) it is about 1.13 and step() gives
// 0. Pixels outside become zero in all channels, which leaves the target unchanged under
// premultiplied blending, but they are not discarded and can still write depth or stencil.
const char* const positionLengthTextureColorFrag = R"(
#ifdef GL_ES
varying mediump vec4 v_color;
varying mediump vec2 v_texcoord;
#else
varying vec4 v_color;
varying vec2 v_texcoord;
#endif
void main()
{
    gl_FragColor = v_color * step(0.0, 1.0 - length(v_texcoord));
}
)";

// The grey is taken after tinting, so the vertex colour affects the brightness. The weights add up
// to 1, so white stays white, while pure red drops to 0.2126. Alpha passes through unchanged.
const char* const grayScaleFrag = R"(
#ifdef GL_ES
precision mediump float;
#endif
varying vec4 v_fragmentColor;
varying vec2 v_texCoord;
void main(void)
{
    vec4 c = v_fragmentColor * texture2D(CC_Texture0, v_texCoord);
    gl_FragColor.xyz = vec3(0.2126 * c.r + 0.7152 * c.g + 0.0722 * c.b);
    gl_FragColor.w = c.w;
}
)";

// The texture's alpha holds a distance, not a coverage, with the glyph's edge at 0.5. Values up to
// 0.46 are clear, those from 0.54 on are solid, and the smooth step between them softens the edge.
// A larger width blurs the text, and 0 would leave smoothstep() undefined.
const char* const labelDistanceFieldNormalFrag = R"(
#ifdef GL_ES
precision lowp float;
#endif
varying vec4 v_fragmentColor;
varying vec2 v_texCoord;
uniform vec4 u_textColor;
void main()
{
    float dist = texture2D(CC_Texture0, v_texCoord).a;
    float width = 0.04;
    float alpha = smoothstep(0.5 - width, 0.5 + width, dist) * u_textColor.a;
    gl_FragColor = v_fragmentColor * vec4(u_textColor.rgb, alpha);
}
)";

// Two ramps run over the same distance: alpha covers the glyph and mu the wider glow. The square
// root makes the glow begin at a distance of 0.25. At 0.36 alpha is still 0, so the pixel has the
// effect colour at an opacity of about 0.10. Past 0.54 alpha is 1 and the text colour takes over;
// max() keeps the glyph solid there, where mu alone would be weaker.
const char* const labelDistanceFieldGlowFrag = R"(
#ifdef GL_ES
precision lowp float;
#endif
varying vec4 v_fragmentColor;
varying vec2 v_texCoord;
uniform vec4 u_effectColor;
uniform vec4 u_textColor;
void main()
{
    float dist = texture2D(CC_Texture0, v_texCoord).a;
    float alpha = smoothstep(0.46, 0.54, dist);
    float mu = smoothstep(0.5, 1.0, sqrt(dist));
    vec4 color = u_effectColor * (1.0 - alpha) + u_textColor * alpha;
    gl_FragColor = v_fragmentColor * vec4(color.rgb, max(alpha, mu) * color.a);
}
)";

// Here the texture's alpha is plain coverage. It scales the opacity, while the rgb comes from the
// text colour times the vertex colour.
const char* const labelNormalFrag = R"(
#ifdef GL_ES
precision lowp float;
#endif
varying vec4 v_fragmentColor;
varying vec2 v_texCoord;
uniform vec4 u_textColor;
void main()
{
    gl_FragColor = v_fragmentColor * vec4(u_textColor.rgb, u_textColor.a * texture2D(CC_Texture0, v_texCoord).a);
}
)";

// Needs a glyph texture with two separate coverages: alpha for the letter and red for the outline.
// The letter lies on top: with alpha 0.25 and red 1 the colour is a quarter text and three
// quarters effect, at full coverage. Where both are 0 the pixel is discarded, so it leaves depth
// and stencil alone.
const char* const labelOutlineFrag = R"(
#ifdef GL_ES
precision lowp float;
#endif
varying vec4 v_fragmentColor;
varying vec2 v_texCoord;
uniform vec4 u_effectColor;
uniform vec4 u_textColor;
void main()
{
    vec4 texSample = texture2D(CC_Texture0, v_texCoord);
    float fontAlpha = texSample.a;
    float outlineAlpha = texSample.r;
    if ((fontAlpha + outlineAlpha) > 0.0) {
        vec4 color = u_textColor * fontAlpha + u_effectColor * (1.0 - fontAlpha);
        gl_FragColor = v_fragmentColor * vec4(color.rgb, max(fontAlpha, outlineAlpha) * color.a);
    } else {
        discard;
    }
}
)";

// Each pixel gets the same colour, so texture coordinates written by the vertex stage have no
// effect.
const char* const colorFrag3D = R"(
#ifdef GL_ES
varying lowp vec4 DestinationColor;
#else
varying vec4 DestinationColor;
#endif
uniform vec4 u_color;
void main(void)
{
    gl_FragColor = u_color;
}
)";

// Samples with coordinates that the 3D vertex shaders have already flipped; flipping again here
// would turn the texture upside down.
const char* const colorTextureFrag3D = R"(
#ifdef GL_ES
varying mediump vec2 TextureCoordOut;
#else
varying vec2 TextureCoordOut;
#endif
uniform vec4 u_color;
void main(void)
{
    gl_FragColor = texture2D(CC_Texture0, TextureCoordOut) * u_color;
}
)";

// lit() starts from the ambient light and adds a diffuse term per light, then multiplies by
// u_color; alpha stays that of u_color. Direction uniforms point the way the light travels, hence
// the minus sign, while point and spot vectors already run towards the light. Falloff is 1 -
// (distance / range)², so 0.75 at half range and 0 from the full range on. A spot fades between
// two cosines, and the outer must be the smaller one, as smoothstep() needs rising edges. With no
// lights compiled in, u_color is returned without the ambient term.
static const char* const kLightFragHead = R"(
#if (MAX_DIRECTIONAL_LIGHT_NUM > 0)
uniform vec3 u_DirLightSourceColor[MAX_DIRECTIONAL_LIGHT_NUM];
uniform vec3 u_DirLightSourceDirection[MAX_DIRECTIONAL_LIGHT_NUM];
#endif
#if (MAX_POINT_LIGHT_NUM > 0)
uniform vec3 u_PointLightSourceColor[MAX_POINT_LIGHT_NUM];
uniform float u_PointLightSourceRangeInverse[MAX_POINT_LIGHT_NUM];
#endif
#if (MAX_SPOT_LIGHT_NUM > 0)
uniform vec3 u_SpotLightSourceColor[MAX_SPOT_LIGHT_NUM];
uniform vec3 u_SpotLightSourceDirection[MAX_SPOT_LIGHT_NUM];
uniform float u_SpotLightSourceInnerAngleCos[MAX_SPOT_LIGHT_NUM];
uniform float u_SpotLightSourceOuterAngleCos[MAX_SPOT_LIGHT_NUM];
uniform float u_SpotLightSourceRangeInverse[MAX_SPOT_LIGHT_NUM];
#endif
uniform vec3 u_AmbientLightSourceColor;
#ifdef GL_ES
varying mediump vec2 TextureCoordOut;
#if MAX_POINT_LIGHT_NUM
varying mediump vec3 v_vertexToPointLightDirection[MAX_POINT_LIGHT_NUM];
#endif
#if MAX_SPOT_LIGHT_NUM
varying mediump vec3 v_vertexToSpotLightDirection[MAX_SPOT_LIGHT_NUM];
#endif
#ifdef USE_NORMAL_MAPPING
#if MAX_DIRECTIONAL_LIGHT_NUM
varying mediump vec3 v_dirLightDirection[MAX_DIRECTIONAL_LIGHT_NUM];
#endif
#if MAX_SPOT_LIGHT_NUM
varying mediump vec3 v_spotLightDirection[MAX_SPOT_LIGHT_NUM];
#endif
uniform sampler2D u_normalTex;
#else
varying mediump vec3 v_normal;
#endif
#else
varying vec2 TextureCoordOut;
#if MAX_POINT_LIGHT_NUM
varying vec3 v_vertexToPointLightDirection[MAX_POINT_LIGHT_NUM];
#endif
#if MAX_SPOT_LIGHT_NUM
varying vec3 v_vertexToSpotLightDirection[MAX_SPOT_LIGHT_NUM];
#endif
#ifdef USE_NORMAL_MAPPING
#if MAX_DIRECTIONAL_LIGHT_NUM
varying vec3 v_dirLightDirection[MAX_DIRECTIONAL_LIGHT_NUM];
#endif
#if MAX_SPOT_LIGHT_NUM
varying vec3 v_spotLightDirection[MAX_SPOT_LIGHT_NUM];
#endif
uniform sampler2D u_normalTex;
#else
varying vec3 v_normal;
#endif
#endif
uniform vec4 u_color;
vec3 computeLighting(vec3 normalVector, vec3 lightDirection, vec3 lightColor, float attenuation)
{
    float diffuse = max(dot(normalVector, lightDirection), 0.0);
    return lightColor * diffuse * attenuation;
}
vec4 lit()
{
#ifdef USE_NORMAL_MAPPING
    vec3 normal = normalize(2.0 * texture2D(u_normalTex, TextureCoordOut).xyz - 1.0);
#else
    vec3 normal = normalize(v_normal);
#endif
    vec4 combinedColor = vec4(u_AmbientLightSourceColor, 1.0);
#if (MAX_DIRECTIONAL_LIGHT_NUM > 0)
    for (int i = 0; i < MAX_DIRECTIONAL_LIGHT_NUM; ++i) {
#ifdef USE_NORMAL_MAPPING
        vec3 lightDirection = normalize(v_dirLightDirection[i] * 2.0);
#else
        vec3 lightDirection = normalize(u_DirLightSourceDirection[i] * 2.0);
#endif
        combinedColor.xyz += computeLighting(normal, -lightDirection, u_DirLightSourceColor[i], 1.0);
    }
#endif
#if (MAX_POINT_LIGHT_NUM > 0)
    for (int i = 0; i < MAX_POINT_LIGHT_NUM; ++i) {
        vec3 dir = v_vertexToPointLightDirection[i] * u_PointLightSourceRangeInverse[i];
        float attenuation = clamp(1.0 - dot(dir, dir), 0.0, 1.0);
        combinedColor.xyz += computeLighting(normal, normalize(v_vertexToPointLightDirection[i]), u_PointLightSourceColor[i], attenuation);
    }
#endif
#if (MAX_SPOT_LIGHT_NUM > 0)
    for (int i = 0; i < MAX_SPOT_LIGHT_NUM; ++i) {
        vec3 dir = v_vertexToSpotLightDirection[i] * u_SpotLightSourceRangeInverse[i];
        float attenuation = clamp(1.0 - dot(dir, dir), 0.0, 1.0);
        vec3 vertexToSpotLightDirection = normalize(v_vertexToSpotLightDirection[i]);
#ifdef USE_NORMAL_MAPPING
        vec3 spotLightDirection = normalize(v_spotLightDirection[i] * 2.0);
#else
        vec3 spotLightDirection = normalize(u_SpotLightSourceDirection[i] * 2.0);
#endif
        float spotCurrentAngleCos = dot(spotLightDirection, -vertexToSpotLightDirection);
        attenuation = clamp(attenuation * smoothstep(u_SpotLightSourceOuterAngleCos[i], u_SpotLightSourceInnerAngleCos[i], spotCurrentAngleCos), 0.0, 1.0);
        combinedColor.xyz += computeLighting(normal, vertexToSpotLightDirection, u_SpotLightSourceColor[i], attenuation);
    }
#endif
#if ((MAX_DIRECTIONAL_LIGHT_NUM > 0) || (MAX_POINT_LIGHT_NUM > 0) || (MAX_SPOT_LIGHT_NUM > 0))
    return u_color * combinedColor;
#else
    return u_color;
#endif
}
)";

// The light head supplies lit() and its inputs, so just main() is added here. The vertex shader
// must come from the lighting family and be compiled with the same light counts and normal-mapping
// switch.
static const std::string kColorNormalFrag3D = std::string(kLightFragHead) + R"(
void main(void)
{
    gl_FragColor = lit();
}
)";

// The texel scales the lit colour and also its alpha, so transparent parts of the texture stay
// transparent whatever the light.
static const std::string kColorNormalTextureFrag3D = std::string(kLightFragHead) + R"(
void main(void)
{
    gl_FragColor = texture2D(CC_Texture0, TextureCoordOut) * lit();
}
)";

// Three factors multiply: texel, the particle's own colour, and u_color for the whole draw.
// Setting u_color to 0.5 in alpha fades the whole system without touching the vertices.
const char* const particleTextureFrag3D = R"(
#ifdef GL_ES
varying mediump vec2 TextureCoordOut;
varying mediump vec4 ColorOut;
#else
varying vec4 ColorOut;
varying vec2 TextureCoordOut;
#endif
uniform vec4 u_color;
void main(void)
{
    gl_FragColor = texture2D(CC_Texture0, TextureCoordOut) * ColorOut * u_color;
}
)";

// For particles without a texture; the coordinates that particleVert3D also writes are simply not
// read.
const char* const particleColorFrag3D = R"(
#ifdef GL_ES
varying mediump vec4 ColorOut;
#else
varying vec4 ColorOut;
#endif
uniform vec4 u_color;
void main(void)
{
    gl_FragColor = ColorOut * u_color;
}
)";

// The direction needs no normalising, because a cube map lookup depends on its direction alone and
// not on its length.
const char* const skyboxFrag3D = R"(
#ifdef GL_ES
varying mediump vec3 v_reflect;
#else
varying vec3 v_reflect;
#endif
uniform samplerCube u_Env;
uniform vec4 u_color;
void main(void)
{
    gl_FragColor = textureCube(u_Env, v_reflect) * u_color;
}
)";

// Without an alpha map the first texture is stretched once over the terrain. With one, four tiled
// detail textures are mixed by red, green, blue and 1 - alpha, so (0.5, 0.5, 0, 1) blends the
// first two equally and (0, 0, 0, 0) shows the fourth alone. The weights are not normalised, so a
// map whose weights add up to more than 1 brightens the ground. u_lightDir points away from the
// light, hence its minus sign; slopes facing away get a negative factor and end up black.
const char* const terrainFrag3D = R"(
#ifdef GL_ES
precision mediump float;
uniform lowp int u_has_alpha;
uniform lowp int u_has_light_map;
#else
uniform int u_has_alpha;
uniform int u_has_light_map;
#endif
uniform vec3 u_color;
varying vec2 v_texCoord;
varying vec3 v_normal;
uniform sampler2D u_alphaMap;
uniform sampler2D u_texture0;
uniform sampler2D u_texture1;
uniform sampler2D u_texture2;
uniform sampler2D u_texture3;
uniform sampler2D u_lightMap;
uniform float u_detailSize[4];
uniform vec3 u_lightDir;
void main()
{
    vec4 lightColor;
    if (u_has_light_map <= 0) {
        lightColor = vec4(1.0, 1.0, 1.0, 1.0);
    } else {
        lightColor = texture2D(u_lightMap, v_texCoord);
    }
    float lightFactor = dot(-u_lightDir, v_normal);
    if (u_has_alpha <= 0) {
        gl_FragColor = texture2D(u_texture0, v_texCoord) * lightColor * lightFactor;
    } else {
        vec4 blendFactor = texture2D(u_alphaMap, v_texCoord);
        vec4 color = vec4(0.0, 0.0, 0.0, 0.0);
        color = texture2D(u_texture0, v_texCoord * u_detailSize[0]) * blendFactor.r +
                texture2D(u_texture1, v_texCoord * u_detailSize[1]) * blendFactor.g +
                texture2D(u_texture2, v_texCoord * u_detailSize[2]) * blendFactor.b +
                texture2D(u_texture3, v_texCoord * u_detailSize[3]) * (1.0 - blendFactor.a);
        gl_FragColor = vec4(color.rgb * lightColor.rgb * lightFactor, 1.0);
    }
}
)";

// Alpha is fixed at 1, so the clear colour is opaque; the depth written comes from
// cameraClearVert.
const char* const cameraClearFrag = R"(
#ifdef GL_ES
varying mediump vec2 v_texCoord;
varying mediump vec3 v_color;
#else
varying vec2 v_texCoord;
varying vec3 v_color;
#endif
void main()
{
    gl_FragColor = vec4(v_color, 1.0);
}
)";

// ETC1 stores no alpha, so the red channel of a second texture supplies it. Colour is then
// multiplied by that alpha: (1, 0.5, 0) with 0.5 gives (0.5, 0.25, 0, 0.5), the premultiplied
// form. Both textures are sampled at the same coordinates, so their layouts must match, and
// CC_Texture1 must be bound as well.
const char* const etc1ASPositionTextureColorFrag = R"(
#ifdef GL_ES
precision mediump float;
#endif
varying vec4 v_fragmentColor;
varying vec2 v_texCoord;
void main()
{
    vec4 texColor = vec4(texture2D(CC_Texture0, v_texCoord).rgb, texture2D(CC_Texture1, v_texCoord).r);
    texColor.rgb *= texColor.a;
    gl_FragColor = v_fragmentColor * texColor;
}
)";

// Greying comes last, after tint and alpha. As the weighted sum is linear, the grey is still
// premultiplied by the same alpha and blends like the coloured variant.
const char* const etc1ASPositionTextureGrayFrag = R"(
#ifdef GL_ES
precision mediump float;
#endif
varying vec4 v_fragmentColor;
varying vec2 v_texCoord;
void main()
{
    vec4 texColor = texture2D(CC_Texture0, v_texCoord);
    texColor.a = texture2D(CC_Texture1, v_texCoord).r;
    texColor.rgb *= texColor.a;
    gl_FragColor = v_fragmentColor * texColor;
    gl_FragColor.rgb = vec3(0.2126 * gl_FragColor.r + 0.7152 * gl_FragColor.g + 0.0722 * gl_FragColor.b);
}
)";

// This and the pointers below refer to the text inside the static strings above, so those strings
// must stay unmodified and be defined earlier in the file. Unlike the plain literals they are
// filled in at start-up, so a static initialiser in another source file may run before they are
// set.
const char* const skinPositionTextureVert3D = kSkinPositionTextureVert3D.c_str();
const char* const positionNormalTextureVert3D = kPositionNormalTextureVert3D.c_str();
const char* const skinPositionNormalTextureVert3D = kSkinPositionNormalTextureVert3D.c_str();
const char* const colorNormalFrag3D = kColorNormalFrag3D.c_str();
const char* const colorNormalTextureFrag3D = kColorNormalTextureFrag3D.c_str();

} // namespace engine::shaders
