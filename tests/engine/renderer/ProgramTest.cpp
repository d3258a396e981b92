// GL programs, the built-in program table, program states and the GL state cache.
#include <gtest/gtest.h>

#include <ostream>

#include "RendererFixture.h"
#include "engine/core/CCFileUtils.h"
#include "engine/renderer/CCGLProgramCache.h"
#include "tests/support/TempDir.h"

using namespace engine;
using namespace rendertest;

// One row of the table: a semicolon-separated list of defines and the shader text it must turn
// into.
struct DefinesCase {
    const char* defines;
    const char* expected;
};

// Found by googletest through the argument's type, so it has to stay in the namespace of
// DefinesCase. Failures then name the defines instead of dumping the bytes of the struct.
void PrintTo(const DefinesCase& c, std::ostream* out)
{
    *out << "defines '" << c.defines << "'";
}

class ProgramDefines : public testing::TestWithParam<DefinesCase> {};

TEST_P(ProgramDefines, BecomeDefineLines)
{
    EXPECT_EQ(GLProgram::definesText(GetParam().defines), GetParam().expected);
}

// A non-empty list gives one newline and then a line for each entry that is not empty: "A;B 1"
// becomes the newline, "#define A" and "#define B 1". In ";;" all entries are empty, so only the
// newline is left, while an empty list gives no text at all.
INSTANTIATE_TEST_SUITE_P(Table, ProgramDefines,
                         testing::Values(DefinesCase{"", ""}, DefinesCase{"A", "\n#define A\n"},
                                         DefinesCase{"A;B 1", "\n#define A\n#define B 1\n"},
                                         DefinesCase{";;", "\n"}, DefinesCase{"X;", "\n#define X\n"}));

namespace {

// Both uniforms are used in main() because a GLSL compiler may drop unused ones, and the tests
// look them up. CC_MVPMatrix is not declared here; creating the program has to supply its
// declaration.
const char* kVertex = R"(
attribute vec4 a_position;
uniform float u_scale[3];
uniform vec4 u_tint;
void main() { gl_Position = CC_MVPMatrix * a_position * u_scale[1] + u_tint; }
)";
// Reads no varying, so it links with a vertex shader that writes none.
const char* kFragment = R"(
void main() { gl_FragColor = vec4(1.0); }
)";

} // namespace

using ProgramGLTest = RendererGLTest;

TEST_F(ProgramGLTest, LinkListsUserUniformsUnderBareNamesAndBuiltinsNot)
{
    GLProgram* program = GLProgram::createWithByteArrays(kVertex, kFragment);
    ASSERT_NE(program, nullptr);
    EXPECT_NE(program->getProgram(), 0u);
    // GL reports an array uniform as "u_scale[0]"; the program has to list it without the index.
    EXPECT_NE(program->getUniform("u_scale"), nullptr);
    EXPECT_NE(program->getUniform("u_tint"), nullptr);
    // Built-in uniforms are kept out of the user's list even when the shader uses them, as this
    // one does.
    EXPECT_EQ(program->getUniform("CC_MVPMatrix"), nullptr);
    EXPECT_NE(program->getVertexAttrib("a_position"), nullptr);
    EXPECT_EQ(program->getVertexAttrib("a_position")->index, 0u);
}

TEST_F(ProgramGLTest, FragmentThatDoesNotCompileOrLinkGivesNull)
{
    // This text fails at the compile step, the one below only at the link step, and both must end
    // in null.
    EXPECT_EQ(GLProgram::createWithByteArrays(kVertex, "void main() { this is not glsl }"), nullptr);
    // compiles alone, but reads a varying the vertex shader never writes
    const char* unmatched = "varying vec4 v_missing;\nvoid main() { gl_FragColor = v_missing; }\n";
    EXPECT_EQ(GLProgram::createWithByteArrays(kVertex, unmatched), nullptr);
    testsupport::TempDir dir;
    testsupport::writeFile(dir.path() / "v.vsh", kVertex);
    testsupport::writeFile(dir.path() / "f.fsh", unmatched);
    // The same link failure by way of files, which must give the same result as byte arrays.
    EXPECT_EQ(GLProgram::createWithFilenames((dir.path() / "v.vsh").string(), (dir.path() / "f.fsh").string()), nullptr);
}

TEST_F(ProgramGLTest, UniformCacheSendsOnlyChangedValues)
{
    GLProgram* program = GLProgram::createWithByteArrays(kVertex, kFragment);
    ASSERT_NE(program, nullptr);
    const GLint location = program->getUniform("u_tint")->location;
    const float four[4] = {1, 2, 3, 4};
    // The result says whether the value differs from the one last remembered for this location,
    // and so whether it has to be sent. The first value counts as changed.
    EXPECT_TRUE(program->updateUniformLocation(location, four, 16));
    EXPECT_FALSE(program->updateUniformLocation(location, four, 16));
    const float three[3] = {1, 2, 3};
    // The remembered value is 1, 2, 3, 4 and its first three floats match, so a shorter value with
    // the same start counts as unchanged.
    EXPECT_FALSE(program->updateUniformLocation(location, three, 12)); // compares 12 bytes only
    const float other[4] = {1, 2, 3, 5};
    // Differs only in the fourth float, which the 12-byte comparison above would not have reached.
    EXPECT_TRUE(program->updateUniformLocation(location, other, 16));
    // -1 is GL's location for a uniform that is not active; there is nothing to send.
    EXPECT_FALSE(program->updateUniformLocation(-1, four, 16));

    // The value really reaches GL once.
    program->use();
    program->setUniformLocationWith4f(location, 0.5f, 0.25f, 1, 0);
    float readBack[4] = {};
    glGetUniformfv(program->getProgram(), location, readBack);
    EXPECT_FLOAT_EQ(readBack[0], 0.5f);
    EXPECT_FLOAT_EQ(readBack[1], 0.25f);
}

TEST_F(ProgramGLTest, CacheHoldsTheBuiltinProgramsAndKeepsObjectsOnReload)
{
    GLProgramCache* cache = GLProgramCache::getInstance();
    EXPECT_EQ(cache->getPrograms().size(), 34u);
    // Checks each entry by name, so a failure says which built-in program did not link.
    for (const auto& entry : cache->getPrograms()) {
        ASSERT_NE(entry.second, nullptr) << entry.first;
        EXPECT_NE(entry.second->getProgram(), 0u) << entry.first << " did not link";
    }
    EXPECT_NE(cache->getGLProgram("#ShaderETC1ASPositionTextureGray_noMVP"), nullptr);
    GLProgram* lit = cache->getGLProgram("Shader3DPositionNormal");
    GLProgram* sprite = cache->getGLProgram("ShaderPositionTextureColor_noMVP");
    // The GL name is kept to tell a program that was left alone from one that was linked again.
    const GLuint spriteName = sprite->getProgram();
    cache->reloadDefaultGLProgramsRelativeToLights();
    // Callers may hold pointers to the lit program, so the reload must keep the object. Its GL
    // name may change, which is why only a nonzero name is asked for.
    EXPECT_EQ(cache->getGLProgram("Shader3DPositionNormal"), lit);
    EXPECT_NE(lit->getProgram(), 0u);
    // This program does not depend on the lights and must not be rebuilt.
    EXPECT_EQ(sprite->getProgram(), spriteName);

    const unsigned int count = sprite->getReferenceCount();
    cache->addGLProgram(sprite, "ShaderPositionTextureColor_noMVP");
    // Adding a program again under its own key must balance the cache's retain and release, or
    // each repeat would leak a reference or drop one too many.
    EXPECT_EQ(sprite->getReferenceCount(), count);
}

TEST_F(ProgramGLTest, SharedStatesAndTextureUnits)
{
    GLProgramState* a = GLProgramState::getOrCreateWithProgramName("ShaderPositionTextureColor_noMVP");
    GLProgramState* b = GLProgramState::getOrCreateWithProgramName("ShaderPositionTextureColor_noMVP");
    // States asked for by program name are shared, so a uniform set on one is seen by everyone who
    // uses that name.
    EXPECT_EQ(a, b);
    EXPECT_EQ(GLProgramState::getOrCreateWithProgramName("NoSuchProgram"), nullptr);

    GLProgram* terrain = GLProgramCache::getInstance()->getGLProgram("Shader3DTerrain");
    // create() gives a state of its own, so the samplers set below do not reach a shared one.
    GLProgramState* state = GLProgramState::create(terrain);
    state->setUniformTexture("u_texture0", 11u);
    state->setUniformTexture("u_texture1", 12u);
    // Setting the same sampler again replaces its texture but keeps its unit. Were a new unit
    // taken here, the clone's next one would be 7 and not 6.
    state->setUniformTexture("u_texture0", 13u);
    EXPECT_EQ(state->getUniformValue("u_texture0")->getType(), UniformValue::Type::VALUE);
    GLProgramState* copy = state->clone();
    copy->setUniformTexture("u_lightMap", 14u);
    // units 4 and 5 went to the first two samplers; the clone continues at 6
    // (checked through what applying sends)
    state->apply(Mat4::IDENTITY);
    // Not a valid unit, so a query that writes nothing cannot pass for a match.
    GLint unit = -1;
    glGetUniformiv(terrain->getProgram(), terrain->getUniform("u_texture0")->location, &unit);
    EXPECT_EQ(unit, 4);
    glGetUniformiv(terrain->getProgram(), terrain->getUniform("u_texture1")->location, &unit);
    EXPECT_EQ(unit, 5);
    // Both states use the same GL program, and uniforms live in the program, so each state has to
    // be applied right before its units are read.
    copy->apply(Mat4::IDENTITY);
    glGetUniformiv(terrain->getProgram(), terrain->getUniform("u_lightMap")->location, &unit);
    EXPECT_EQ(unit, 6);
}

TEST_F(ProgramGLTest, ResetStartsUnitsAtOneButKeepsBoundUnits)
{
    GLProgram* terrain = GLProgramCache::getInstance()->getGLProgram("Shader3DTerrain");
    GLProgramState* state = GLProgramState::create(terrain);
    // The first sampler of a new state takes unit 4.
    state->setUniformTexture("u_texture0", 11u);
    state->resetGLProgram();
    EXPECT_EQ(state->getGLProgram(), nullptr);
    // The reset drops the uniforms and attributes along with the program, so the samplers have to
    // be set again below.
    EXPECT_EQ(state->getUniformCount(), 0);
    EXPECT_EQ(state->getVertexAttribsFlags(), 0u);
    state->setGLProgram(terrain);
    state->setUniformTexture("u_texture0", 12u);
    state->setUniformTexture("u_texture1", 13u);
    state->apply(Mat4::IDENTITY);
    GLint unit = -1;
    glGetUniformiv(terrain->getProgram(), terrain->getUniform("u_texture0")->location, &unit);
    EXPECT_EQ(unit, 4) << "a sampler keeps its unit across the reset";
    glGetUniformiv(terrain->getProgram(), terrain->getUniform("u_texture1")->location, &unit);
    // u_texture1 had no unit before the reset, so it takes the first one of the restarted count,
    // 1, while u_texture0 stays on 4.
    EXPECT_EQ(unit, 1);
}

TEST_F(ProgramGLTest, TextureWithAlphaCompanionSwapsTheProgramKey)
{
    Texture2D* colour = solid(1, 2, 3);
    Texture2D* alpha = solid(4, 4, 4);
    colour->setAlphaTexture(alpha);
    EXPECT_TRUE(colour->hasPremultipliedAlpha());
    GLProgramState* grey = GLProgramState::getOrCreateWithProgramName("ShaderUIGrayScale", colour);
    ASSERT_NE(grey, nullptr);
    // With an alpha companion the grey program gives way to the variant meant for one, though the
    // state was asked for under the plain name.
    EXPECT_EQ(grey->getGLProgram(),
              GLProgramCache::getInstance()->getGLProgram("#ShaderETC1ASPositionTextureGray_noMVP"));
    GLProgramState* plain = GLProgramState::getOrCreateWithProgramName("ShaderPositionTexture", colour);
    // This name keeps its own program even with the same texture.
    EXPECT_EQ(plain->getGLProgram(), GLProgramCache::getInstance()->getGLProgram("ShaderPositionTexture"));
}

TEST_F(ProgramGLTest, StateFromShaderFilesCompilesOnce)
{
    testsupport::TempDir dir;
    testsupport::writeFile(dir.path() / "v.vsh", kVertex);
    testsupport::writeFile(dir.path() / "f.fsh", kFragment);
    const std::string v = (dir.path() / "v.vsh").string(), f = (dir.path() / "f.fsh").string();
    GLProgramState* one = GLProgramState::getOrCreateWithShaders(v, f, "");
    GLProgramState* two = GLProgramState::getOrCreateWithShaders(v, f, "");
    ASSERT_NE(one, nullptr);
    ASSERT_NE(two, nullptr);
    // Each call gives a new state, but both share one compiled program, found in the cache by its
    // files and defines.
    EXPECT_NE(one, two);
    EXPECT_EQ(one->getGLProgram(), two->getGLProgram());
    // The key is both paths and the defines joined by plus signs; it ends in one because the
    // defines are empty. Removing it keeps a program made from temporary files out of the shared
    // cache.
    GLProgramCache::getInstance()->removeGLProgram(v + "+" + f + "+");
}

TEST_F(ProgramGLTest, ApplyingAStateWithoutAttributesLeavesArraysAlone)
{
    GL::enableVertexAttribs(GL::VERTEX_ATTRIB_FLAG_POSITION);
    // This state has no attribute set, so apply() must neither switch off array 0, enabled just
    // before, nor switch on array 1.
    GLProgramState::getOrCreateWithProgramName("ShaderPositionTextureColor_noMVP")->apply(Mat4::IDENTITY);
    GLint enabled = 0;
    glGetVertexAttribiv(0, GL_VERTEX_ATTRIB_ARRAY_ENABLED, &enabled);
    EXPECT_EQ(enabled, GL_TRUE);
    glGetVertexAttribiv(1, GL_VERTEX_ATTRIB_ARRAY_ENABLED, &enabled);
    EXPECT_EQ(enabled, GL_FALSE);
}

// ---- GL state cache and state blocks ----

TEST_F(ProgramGLTest, StateCacheSkipsRedundantBindsAndForgetsDeletedTextures)
{
    GLuint name = 0;
    glGenTextures(1, &name);
    GL::bindTexture2D(name);
    glBindTexture(GL_TEXTURE_2D, 0); // behind the cache's back
    // The cache still holds this name as bound and skips the call, so GL keeps the 0 set directly
    // above. That 0 is the evidence of the skip.
    GL::bindTexture2D(name);
    GLint bound = -1;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    EXPECT_EQ(bound, 0) << "the second bind was not skipped";
    // Deleting has to clear the remembered name too. If the driver reuses it for the next texture,
    // a stale entry would make the cache skip the bind and leave 0 bound.
    GL::deleteTexture(name);
    GLuint again = 0;
    glGenTextures(1, &again); // the driver may hand the same name back
    GL::bindTexture2D(again);
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    EXPECT_EQ(static_cast<GLuint>(bound), again);
    GL::deleteTexture(again);
}

TEST_F(ProgramGLTest, BlendOneZeroDisablesBlending)
{
    GL::blendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    EXPECT_TRUE(glIsEnabled(GL_BLEND));
    // One times the source plus zero times the target is the source itself, the same as no
    // blending, so the cache turns blending off.
    GL::blendFunc(GL_ONE, GL_ZERO);
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
    // The default state block must follow, since bound blocks are restored to what it holds.
    EXPECT_FALSE(RenderState::StateBlock::getDefaultState()->getBlend());
}

TEST_F(ProgramGLTest, EnableVertexAttribsSetsExactlyTheFlags)
{
    // One bit per attribute index: 3 enables arrays 0 and 1, 7 adds array 2 and 4 leaves array 2
    // alone.
    GL::enableVertexAttribs(3);
    GL::enableVertexAttribs(7);
    GLint enabled[3] = {};
    for (int i = 0; i < 3; ++i) glGetVertexAttribiv(static_cast<GLuint>(i), GL_VERTEX_ATTRIB_ARRAY_ENABLED, &enabled[i]);
    EXPECT_EQ(enabled[0] + enabled[1] + enabled[2], 3);
    GL::enableVertexAttribs(4);
    glGetVertexAttribiv(0, GL_VERTEX_ATTRIB_ARRAY_ENABLED, &enabled[0]);
    // Array 0 was on under 7 and is missing from 4, so the call has to disable as well as enable.
    EXPECT_EQ(enabled[0], GL_FALSE);
}

// Needs no GL fixture, as the block is only filled in and never bound.
TEST(StateBlock, SetStateParsesKeysAndValues)
{
    RenderState::StateBlock block;
    block.setState("blend", "TRUE");
    // Only lower-case "true" counts as true. The value is read as false, yet the blend bit is set,
    // so the block does control blending.
    EXPECT_FALSE(block.getBlend());
    EXPECT_EQ(block.getBits() & RenderState::StateBlock::RS_BLEND, RenderState::StateBlock::RS_BLEND);
    block.setState("cullFaceSide", "front");
    EXPECT_EQ(block.getCullFaceSide(), static_cast<GLenum>(GL_FRONT));
    block.setState("depthFunc", "lequal");
    EXPECT_EQ(block.getDepthFunction(), static_cast<GLenum>(GL_LEQUAL));
    block.setState("blendSrc", "bogus");
    // An unknown blend name falls back to GL_ONE.
    EXPECT_EQ(block.getBlendSrc(), static_cast<GLenum>(GL_ONE));
    block.setState("frontFace", "cw");
    EXPECT_EQ(block.getFrontFace(), static_cast<GLenum>(GL_CW));
    // An unknown key has to be tolerated; there is no value to check, only that the call returns.
    block.setState("unknownKey", "true");
}

TEST_F(ProgramGLTest, BoundBlockIsUndoneByTheNextBlock)
{
    RenderState::StateBlock cull;
    cull.setCullFace(true);
    cull.bind();
    EXPECT_TRUE(glIsEnabled(GL_CULL_FACE));
    RenderState::StateBlock noBlend;
    noBlend.setBlend(false);
    glEnable(GL_BLEND);
    // GL and the default state are both set to blending on, so that they agree before noBlend
    // overrides them.
    RenderState::StateBlock::getDefaultState()->setBlend(true);
    noBlend.bind();
    // noBlend says nothing about culling, so binding it must first undo what the block before it
    // had switched on.
    EXPECT_FALSE(glIsEnabled(GL_CULL_FACE));
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
    // With no bits passed, nothing is exempt from the restore, and blending returns to the default
    // state's value, on.
    RenderState::StateBlock::restore(0);
    EXPECT_TRUE(glIsEnabled(GL_BLEND));
}
