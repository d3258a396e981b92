// Cube textures from six face files and the sky-box brush that samples them, checked by pixels.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <fstream>
#include <png.h>

#include "ImageFixtures.h"
#include "RendererFixture.h"
#include "engine/core/CCAutoreleasePool.h"
#include "engine/scene/CCCamera.h"
#include "engine/scene/CCCameraBackgroundBrush.h"
#include "engine/renderer/CCTextureCube.h"
#include "tests/support/TempDir.h"

using namespace engine;
using namespace rendertest;
using testsupport::Rgba;

namespace {

// One colour per face, in the order +x, -x, +y, -y, +z, -z.
const std::array<Rgba, 6> kFaceColours {{
    {255, 0, 0, 255},
    {0, 255, 0, 255},
    {0, 0, 255, 255},
    {255, 255, 0, 255},
    {0, 255, 255, 255},
    {255, 0, 255, 255},
}};

// The face a direction samples: its largest component decides, by sign.
int faceOf(const Vec3& d)
{
    // Ties go to x first, then y. For (0, 0, -1) the sizes are 0, 0 and 1, so both tests fail and
    // the sign of z gives face 5.
    const float ax = std::fabs(d.x), ay = std::fabs(d.y), az = std::fabs(d.z);
    if (ax >= ay && ax >= az) return d.x > 0 ? 0 : 1;
    if (ay >= az) return d.y > 0 ? 2 : 3;
    return d.z > 0 ? 4 : 5;
}

} // namespace

class SkyBoxGLTest : public WindowGLTest {
protected:
    void TearDown() override
    {
        // Autoreleased cubes and brushes are let go here, before the base fixture is torn down.
        PoolManager::getInstance()->getCurrentPool()->clear();
        WindowGLTest::TearDown();
    }

    std::string write(const std::string& name, const imagefixtures::Bytes& bytes)
    {
        const std::string path = dir.str() + name;
        // The stream is a temporary, destroyed at the end of this statement, so the file is
        // flushed and closed before a test loads it. Binary mode keeps the PNG bytes from newline
        // translation.
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                    static_cast<std::streamsize>(bytes.size()));
        return path;
    }

    // A size x size face of one colour; face 0 carries alpha, the others are RGB.
    std::string face(int i, int size = 4)
    {
        // A 4 x 4 face takes 64 bytes for face 0 and 48 for the others, so the cube has to be
        // built from files of differing pixel formats.
        const Rgba c = kFaceColours[static_cast<size_t>(i)];
        imagefixtures::Bytes pixels;
        const bool alpha = i == 0;
        for (int p = 0; p < size * size; ++p) {
            pixels.insert(pixels.end(), {c.r, c.g, c.b});
            if (alpha) pixels.push_back(c.a);
        }
        // The size is part of the name, so face(5, 8) writes face5-8.png and leaves face5-4.png as
        // it was.
        return write("face" + std::to_string(i) + "-" + std::to_string(size) + ".png",
                     imagefixtures::png(size, size, alpha ? PNG_COLOR_TYPE_RGBA : PNG_COLOR_TYPE_RGB, 8, pixels));
    }

    std::array<std::string, 6> faces()
    {
        std::array<std::string, 6> paths;
        for (int i = 0; i < 6; ++i) paths[static_cast<size_t>(i)] = face(i);
        return paths;
    }

    testsupport::TempDir dir;
};

TEST_F(SkyBoxGLTest, CameraSeesTheFaceItLooksAt)
{
    const auto paths = faces();
    CameraBackgroundSkyBoxBrush* brush =
        CameraBackgroundBrush::createSkyboxBrush(paths[0], paths[1], paths[2], paths[3], paths[4], paths[5]);
    ASSERT_NE(brush, nullptr);
    EXPECT_EQ(brush->getBrushType(), CameraBackgroundBrush::BrushType::SKYBOX);
    EXPECT_TRUE(brush->isValid());
    ASSERT_NE(brush->getTexture(), nullptr);
    EXPECT_EQ(brush->getTexture()->getPixelsWide(), 4);

    Camera* camera = Camera::createOrthographic(200, 100, -1024, 1024);
    // Balanced by the release at the end, this keeps the camera alive through the loop whatever
    // the autorelease pool does.
    camera->retain();
    camera->setPosition3D(Vec3(500, -300, 40)); // the position does not move the sky
    camera->setBackgroundBrush(brush);

    // Euler rotations (degrees) that turn the view axis (0, 0, -1) towards each of the six faces.
    const Vec3 rotations[] = {{0, 0, 0}, {0, 180, 0}, {0, 90, 0}, {0, -90, 0}, {90, 0, 0}, {-90, 0, 0}};
    std::array<bool, 6> seen {};
    for (const Vec3& rotation : rotations) {
        camera->setRotation3D(rotation);
        Vec3 view(0, 0, -1);
        // transformVector treats view as a direction, so the camera's translation drops out and
        // only the rotation counts. A turn of 180 degrees about y gives about (0, 0, 1), which is
        // face 4.
        camera->getNodeToWorldTransform().transformVector(&view);
        const int expected = faceOf(view);
        seen[static_cast<size_t>(expected)] = true;

        // Transparent black matches none of the face colours, so a sky that was not drawn cannot
        // pass. Clearing depth keeps the previous pass from affecting this one.
        glClearColor(0, 0, 0, 0);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        camera->clearBackground();
        const testsupport::Frame frame = readFrame();
        // The centre pixel looks straight along the view axis, so it must show the face that
        // faceOf picked.
        EXPECT_TRUE(testsupport::pixelsMatch(frame, {{surfaceWidth() / 2, surfaceHeight() / 2,
                                                        kFaceColours[static_cast<size_t>(expected)], 4}}))
            << "rotation " << rotation.x << ", " << rotation.y;
    }
    // The expected face is computed from the camera itself, so this check is needed to prove that
    // the six rotations reached six different faces.
    EXPECT_EQ(seen, (std::array<bool, 6> {true, true, true, true, true, true})) << "every face was looked at";
    camera->release();
    // GL state outlives the draw calls, so culling and depth testing are switched off again and
    // the depth function returns to the GL default.
    glDisable(GL_CULL_FACE);
    glDepthFunc(GL_LESS);
    glDisable(GL_DEPTH_TEST);
}

TEST_F(SkyBoxGLTest, FacesThatDoNotFitGiveNoCubeAndNoBrush)
{
    auto paths = faces();
    const std::string nonSquare = write("wide.png", imagefixtures::png(4, 2, PNG_COLOR_TYPE_RGB, 8,
                                                                        imagefixtures::Bytes(4 * 2 * 3, 200)));
    // A proper square image on its own; it is unfit only because it is 8 x 8 while the other five
    // are 4 x 4.
    const std::string larger = face(5, 8);
    // Starts with the first four bytes of the PNG signature and then breaks off, so the file
    // exists but cannot be decoded.
    const std::string damaged = write("damaged.png", imagefixtures::Bytes {0x89, 'P', 'N', 'G', 1, 2, 3});
    const std::string missing = dir.str() + "missing.png";
    // which face is replaced, and by what
    const std::pair<int, std::string> cases[] = {{2, missing}, {1, nonSquare}, {4, larger}, {3, damaged}};
    for (const auto& [index, replacement] : cases) {
        // Each case works on a fresh copy, so exactly one face is wrong at a time.
        auto broken = paths;
        broken[static_cast<size_t>(index)] = replacement;
        EXPECT_EQ(TextureCube::create(broken[0], broken[1], broken[2], broken[3], broken[4], broken[5]), nullptr)
            << replacement;
        EXPECT_EQ(CameraBackgroundBrush::createSkyboxBrush(broken[0], broken[1], broken[2], broken[3], broken[4],
                                                           broken[5]),
                  nullptr)
            << replacement;
    }
    // The untouched paths still give a cube, which shows that the failures above came from the
    // replaced face.
    TextureCube* cube = TextureCube::create(paths[0], paths[1], paths[2], paths[3], paths[4], paths[5]);
    ASSERT_NE(cube, nullptr);
    EXPECT_TRUE(cube->reloadTexture());
    EXPECT_EQ(cube->getImagePaths()[4], paths[4]);
}
