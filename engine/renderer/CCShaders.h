// The built-in shader sources (compiled behind the engine's shader header).
#pragma once

namespace engine::shaders {

// Declares the GLSL source strings that the renderer compiles into programs, vertex stages first
// and fragment stages after them. The text is defined elsewhere, so including this costs no copies
// of it. Both the characters and the pointers are const, so a shader cannot be swapped at run time
// by assigning to one of these names. A namespace-scope const has internal linkage by default;
// extern is what lets the definitions link with these declarations.
extern const char* const positionTextureColorVert;        // MVP, texture, colour
extern const char* const positionTextureColorNoMVPVert;   // projection only
extern const char* const positionColorVert;
extern const char* const positionColorTexAsPointsizeVert;
extern const char* const positionTextureVert;
extern const char* const positionUColorVert;
extern const char* const positionLengthTextureColorVert;
extern const char* const positionVert3D;
extern const char* const skinPositionTextureVert3D;
extern const char* const positionNormalTextureVert3D;
extern const char* const skinPositionNormalTextureVert3D;
extern const char* const particleVert3D;
extern const char* const skyboxVert3D;
extern const char* const terrainVert3D;
extern const char* const cameraClearVert;

// Fragment stages start here. Each varying one of them reads must be written with the same type by
// the vertex stage it is linked with, so change a pair together.
extern const char* const positionColorFrag;
extern const char* const positionTextureColorFrag;
extern const char* const positionTextureColorAlphaTestFrag;
extern const char* const positionTextureFrag;
extern const char* const positionTextureUColorFrag;
extern const char* const positionTextureA8ColorFrag;
extern const char* const positionLengthTextureColorFrag;
extern const char* const grayScaleFrag;
extern const char* const labelDistanceFieldNormalFrag;
extern const char* const labelDistanceFieldGlowFrag;
extern const char* const labelNormalFrag;
extern const char* const labelOutlineFrag;
extern const char* const colorFrag3D;
extern const char* const colorTextureFrag3D;
extern const char* const colorNormalFrag3D;
extern const char* const colorNormalTextureFrag3D;
extern const char* const particleTextureFrag3D;
extern const char* const particleColorFrag3D;
extern const char* const skyboxFrag3D;
extern const char* const terrainFrag3D;
extern const char* const cameraClearFrag;
extern const char* const etc1ASPositionTextureColorFrag;
extern const char* const etc1ASPositionTextureGrayFrag;

} // namespace engine::shaders
