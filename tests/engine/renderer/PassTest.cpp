// Material passes and vertex attribute bindings on the headless GL fixture: a binding alone feeds
// a mesh to its program, bindings are shared per mesh and program, a pass without a program
// state draws with its node's, and a pass's clone and hash.
#include "engine/core/CCAutoreleasePool.h"
#include "engine/renderer/CCGLProgram.h"
#include "engine/renderer/CCGLProgramCache.h"
#include "engine/renderer/CCGLProgramState.h"
#include "engine/renderer/CCMaterial.h"
#include "engine/renderer/CCPass.h"
#include "engine/renderer/CCTexture2D.h"
#include "engine/renderer/CCVertexAttribBinding.h"
#include "engine/renderer/CCVertexIndexBuffer.h"
#include "tests/engine/renderer/RendererFixture.h"

#include <gtest/gtest.h>

namespace passtest {
namespace {

using rendertest::flat;
using testsupport::pixelsMatch;
using testsupport::Rgba;

constexpr Rgba kPassRed { 255, 0, 0, 255 };
constexpr Rgba kPassGreen { 0, 255, 0, 255 };
// Equal to the clear colour. Its alpha of 0 tells an untouched pixel from anything drawn, since
// both drawn colours are opaque.
constexpr Rgba kPassNone { 0, 0, 0, 0 };

// Each test starts from a frame cleared to kPassNone and judges a pass by the pixels it leaves, so
// a probe outside the quad also proves that nothing was drawn there.
class PassTest : public rendertest::RendererGLTest {
protected:
    void SetUp() override
    {
        RendererGLTest::SetUp();
        // A fatal failure in the base SetUp() only returns from that function. Without this check
        // the GL calls below would run on a fixture that was not set up.
        if (HasFatalFailure())
            return;
        // With blending off a drawn colour replaces what was there, so the pixels can be compared
        // exactly and a later draw over the same place wins.
        glDisable(GL_BLEND);
        glClearColor(0, 0, 0, 0);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    // A quad over (x, y, w, h): a colour (ignored by the program) after each 3D position, so that
    // the position's stride and the offsets of the layout matter.
    static engine::MeshIndexData* quad(float x, float y, float w, float h)
    {
        // Seven floats a vertex: three of position, then four 9s as the colour. A wrong stride or
        // offset would feed the 9s in as positions and move the quad away from its probes.
        const float v[]
            = { x, y, 0, 9, 9, 9, 9, x + w, y, 0, 9, 9, 9, 9, x, y + h, 0, 9, 9, 9, 9, x + w, y + h, 0, 9, 9, 9, 9 };
        // Two triangles that share the edge between corners 1 and 2 and wind the same way, so
        // culling would treat them alike.
        const unsigned short i[] = { 0, 1, 2, 1, 3, 2 };
        engine::VertexBuffer* vertices = engine::VertexBuffer::create(7 * sizeof(float), 4);
        engine::IndexBuffer* indices
            = engine::IndexBuffer::create(engine::IndexBuffer::IndexType::INDEX_TYPE_SHORT_16, 6);
        // EXPECT rather than ASSERT, because ASSERT can only be used in a function that returns
        // void.
        EXPECT_TRUE(vertices->updateVertices(v, 4, 0));
        EXPECT_TRUE(indices->updateIndices(i, 6, 0));
        // The layout gives sizes in vertex order and no offsets. They follow from the sizes:
        // position at 0, colour at 12, and a stride of 12 + 16 = 28 bytes.
        const std::vector<engine::MeshVertexAttrib> layout = {
            { 3, GL_FLOAT, engine::GLProgram::VERTEX_ATTRIB_POSITION, 3 * sizeof(float) },
            { 4, GL_FLOAT, engine::GLProgram::VERTEX_ATTRIB_COLOR, 4 * sizeof(float) },
        };
        return engine::MeshIndexData::create(engine::MeshVertexData::create(vertices, layout), indices);
    }
    // Draws a mesh made by quad(): the count of 6 and the short index type are fixed to match it.
    // The null pointer means offset 0 in the bound index buffer, so the draw depends on bind()
    // having bound the mesh's buffers, and it must come before unbind().
    static void draw(engine::Pass* pass)
    {
        pass->bind(engine::Mat4::IDENTITY);
        glDrawElements(GL_TRIANGLES, 6, GL_UNSIGNED_SHORT, nullptr);
        pass->unbind();
    }
};

TEST_F(PassTest, ABindingAloneFeedsTheMeshToTheProgram)
{
    engine::GLProgramState* red = flat(engine::Vec4(1, 0, 0, 1));
    engine::VertexAttribBinding* binding = engine::VertexAttribBinding::create(quad(10, 10, 30, 30), red);
    ASSERT_NE(binding, nullptr);
    // Only the attributes the program has: the position, at the start of each 28-byte vertex.
    engine::VertexAttribValue* position = binding->getVertexAttribValue(engine::GLProgram::ATTRIBUTE_NAME_POSITION);
    ASSERT_NE(position, nullptr);
    EXPECT_TRUE(position->isEnabled());
    // The flags hold one bit per attribute index, so a program that reads only the position has
    // exactly that bit set, although the mesh also carries colours.
    EXPECT_EQ(binding->getVertexAttribsFlags(), 1u << position->getVertexAttrib()->index);
    EXPECT_EQ(binding->getVertexAttribValue(engine::GLProgram::ATTRIBUTE_NAME_COLOR), nullptr);
    // The program has no normal either, so setting a pointer for it must change nothing.
    binding->setVertexAttribPointer(engine::GLProgram::ATTRIBUTE_NAME_NORMAL, 3, GL_FLOAT, GL_FALSE, 0, nullptr);
    EXPECT_EQ(binding->getVertexAttribsFlags(), 1u << position->getVertexAttrib()->index);

    engine::Technique* technique = engine::Technique::create();
    engine::Pass* pass = engine::Pass::createWithGLProgramState(technique, red);
    pass->setVertexAttribBinding(binding);
    draw(pass);
    // The quad spans 10 to 40 both ways. (20, 20) lies in its first triangle and (35, 35) in its
    // second, so both halves must be drawn; (60, 20) is outside.
    EXPECT_TRUE(pixelsMatch(readFrame(), { { 20, 20, kPassRed }, { 35, 35, kPassRed }, { 60, 20, kPassNone } }));
    // The pass binds its own binding again: a second pass of another colour over the same mesh.
    engine::GLProgramState* green = flat(engine::Vec4(0, 1, 0, 1));
    engine::Pass* second = engine::Pass::createWithGLProgramState(technique, green);
    // The same mesh with another program state gives a binding of its own. The frame is not
    // cleared in between, so green at (20, 20) shows that the second pass drew over the first.
    second->setVertexAttribBinding(engine::VertexAttribBinding::create(binding->getMeshIndexData(), green));
    draw(second);
    EXPECT_TRUE(pixelsMatch(readFrame(), { { 20, 20, kPassGreen }, { 60, 20, kPassNone } }));
}

TEST_F(PassTest, BindingsAreSharedPerMeshAndProgramWhileAlive)
{
    engine::MeshIndexData* mesh = quad(0, 0, 10, 10);
    engine::GLProgramState* red = flat(engine::Vec4(1, 0, 0, 1));
    engine::GLProgramState* green = flat(engine::Vec4(0, 1, 0, 1));
    // Counted relative to this start, as bindings made elsewhere may still be alive.
    const std::size_t before = engine::VertexAttribBinding::getLiveBindingCount();
    engine::VertexAttribBinding* first = engine::VertexAttribBinding::create(mesh, red);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(engine::VertexAttribBinding::create(mesh, red), first);
    EXPECT_NE(engine::VertexAttribBinding::create(mesh, green), first);
    EXPECT_NE(engine::VertexAttribBinding::create(quad(0, 0, 10, 10), red), first);
    // Three new ones: mesh with red, mesh with green, and the second quad with red. Asking again
    // for mesh and red added none, and equal vertex data does not make two meshes the same.
    EXPECT_EQ(engine::VertexAttribBinding::getLiveBindingCount(), before + 3);
    EXPECT_EQ(engine::VertexAttribBinding::create(nullptr, red), nullptr);
    // Released with the pool: none is handed out again.
    engine::PoolManager::getInstance()->getCurrentPool()->clear();
    EXPECT_EQ(engine::VertexAttribBinding::getLiveBindingCount(), before);
}

TEST_F(PassTest, APassWithoutAProgramStateDrawsWithItsNodes)
{
    engine::GLProgramState* green = flat(engine::Vec4(0, 1, 0, 1));
    engine::Material* material = engine::Material::create();
    engine::Technique* technique = engine::Technique::create();
    material->setTechnique(technique);
    engine::Pass* pass = engine::Pass::create(technique);
    // The pass has to be in the technique, and the technique in the material, for setTarget()
    // below to reach it.
    technique->addPass(pass);
    EXPECT_EQ(pass->getTarget(), nullptr);
    auto* node = reinterpret_cast<engine::Node*>(material);
    // The callback supplies the node's program state, which the pass falls back on because it was
    // created without one.
    material->setTarget(node, [green] { return green; });
    EXPECT_EQ(pass->getTarget(), node);
    pass->setVertexAttribBinding(engine::VertexAttribBinding::create(quad(50, 50, 20, 20), green));
    draw(pass);
    EXPECT_TRUE(pixelsMatch(readFrame(), { { 60, 60, kPassGreen }, { 20, 20, kPassNone } }));
}

TEST_F(PassTest, ACloneKeepsTheBindingAndCopiesTheProgramStateAndTheHashFollowsTheTexture)
{
    engine::GLProgramState* red = flat(engine::Vec4(1, 0, 0, 1));
    engine::Technique* technique = engine::Technique::create();
    engine::Pass* pass = engine::Pass::createWithGLProgramState(technique, red);
    pass->setVertexAttribBinding(engine::VertexAttribBinding::create(quad(0, 0, 10, 10), red));
    // Gives the clone a state to carry over, checked at the end.
    pass->getStateBlock()->setCullFace(true);
    const uint32_t program = red->getGLProgram()->getProgram();
    // While no texture is set, 0xFFFFFFFF takes the place that the texture's name has in the
    // second check below; the other two terms stay the same.
    EXPECT_EQ(pass->getHash(), program ^ 0xFFFFFFFFu ^ 0x12345678u);
    auto* texture = new engine::Texture2D();
    const unsigned char pixel[4] = { 255, 255, 255, 255 };
    ASSERT_TRUE(texture->initWithData(pixel, 4, engine::Texture2D::PixelFormat::RGBA8888, 1, 1, engine::Size(1, 1)));
    pass->setTexture(texture);
    // The pass holds its own reference, which keeps the texture valid for the checks that follow.
    texture->release();
    EXPECT_EQ(pass->getHash(), program ^ texture->getName() ^ 0x12345678u);

    engine::Pass* copy = pass->clone();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->getParent(), technique);
    EXPECT_EQ(copy->getVertexAttribBinding(), pass->getVertexAttribBinding());
    ASSERT_NE(copy->getGLProgramState(), nullptr);
    // The program state is a new object over the same GL program, so uniforms set on the clone do
    // not have to affect the original. The binding and the texture are shared by pointer.
    EXPECT_NE(copy->getGLProgramState(), red);
    EXPECT_EQ(copy->getGLProgramState()->getGLProgram(), red->getGLProgram());
    EXPECT_EQ(copy->getTexture(), texture);
    EXPECT_TRUE(copy->getStateBlock()->getCullFace());
    // Equal although the program states differ, since the hash takes in the GL program's name and
    // not the state object.
    EXPECT_EQ(copy->getHash(), pass->getHash());
}

} // namespace
} // namespace passtest
