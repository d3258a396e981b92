// Mat4: layout, factories, products, inversion and decomposition.
#include "engine/math/CCMat4.h"
#include "engine/math/CCQuaternion.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

using engine::Mat4;
using engine::Quaternion;
using engine::Vec3;
using engine::Vec4;

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

void expectNear(const Mat4& actual, const Mat4& expected, float tolerance = 1e-5f) {
    for (int i = 0; i < 16; ++i) {
        EXPECT_NEAR(actual.m[i], expected.m[i], tolerance) << "element " << i;
    }
}

void expectNear(const Vec3& actual, const Vec3& expected, float tolerance = 1e-5f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// A general, well-conditioned matrix: rotation, non-uniform scale and translation.
Mat4 sampleTransform() {
    Mat4 m;
    Mat4::createTranslation(3, -2, 5, &m);
    m.rotate(Vec3(1, 2, 3), 0.7f);
    m.scale(2, 0.5f, 3);
    return m;
}

} // namespace

TEST(Mat4Layout, RowByRowConstructorStoresColumnMajor) {
    const Mat4 m(1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16);
    EXPECT_EQ(m.m[0], 1);
    EXPECT_EQ(m.m[1], 5);  // m21
    EXPECT_EQ(m.m[4], 2);  // m12
    EXPECT_EQ(m.m[12], 4); // m14: translation x
    EXPECT_EQ(m.m[15], 16);
    EXPECT_TRUE(Mat4().isIdentity());
    EXPECT_EQ(Mat4(), Mat4::IDENTITY);
}

TEST(Mat4Layout, IsIdentityComparesBits) {
    Mat4 m;
    m.m[1] = -0.0f;
    EXPECT_FALSE(m.isIdentity());
    EXPECT_EQ(m, Mat4::IDENTITY); // value comparison treats -0 as 0
}

TEST(Mat4Product, ColumnMajorOrderAndAliasing) {
    Mat4 t;
    Mat4::createTranslation(10, 0, 0, &t);
    Mat4 s;
    Mat4::createScale(2, 2, 2, &s);
    // T x S scales first, then translates.
    Vec3 p(1, 1, 1);
    (t * s).transformPoint(&p);
    EXPECT_EQ(p, Vec3(12, 2, 2));
    // S x T translates first.
    p.set(1, 1, 1);
    (s * t).transformPoint(&p);
    EXPECT_EQ(p, Vec3(22, 2, 2));

    Mat4 a = sampleTransform();
    const Mat4 b = t * s;
    const Mat4 expected = a * b;
    Mat4::multiply(a, b, &a);
    expectNear(a, expected, 0.0f);
    Mat4 c = b;
    Mat4::multiply(sampleTransform(), c, &c);
    expectNear(c, sampleTransform() * b, 0.0f);
}

TEST(Mat4Product, PostMultiplyingHelpersMatchFactories) {
    const Mat4 base = sampleTransform();
    Mat4 r;
    Mat4::createRotationZ(0.3f, &r);
    Mat4 viaHelper = base;
    viaHelper.rotateZ(0.3f);
    expectNear(viaHelper, base * r, 0.0f);

    Mat4 dst;
    base.translate(Vec3(1, 2, 3), &dst);
    Mat4 t;
    Mat4::createTranslation(1, 2, 3, &t);
    expectNear(dst, base * t, 0.0f);
}

TEST(Mat4Transform, PointsVectorsAndFourVectors) {
    Mat4 m;
    Mat4::createTranslation(1, 2, 3, &m);
    m.rotateZ(kPi / 2);
    Vec3 point(1, 0, 0);
    m.transformPoint(&point);
    expectNear(point, Vec3(1, 3, 3));
    Vec3 direction(1, 0, 0);
    m.transformVector(&direction);
    expectNear(direction, Vec3(0, 1, 0));
    const Vec4 h = m * Vec4(1, 0, 0, 2);
    EXPECT_NEAR(h.x, 2, 1e-6f);
    EXPECT_NEAR(h.y, 5, 1e-6f);
    EXPECT_NEAR(h.z, 6, 1e-6f);
    EXPECT_EQ(h.w, 2);
}

TEST(Mat4Factories, AxisRotationsAndAxisAngleAgree) {
    struct Case {
        Vec3 axis;
        void (*factory)(float, Mat4*);
    };
    const Case cases[] = {{Vec3(1, 0, 0), Mat4::createRotationX},
                          {Vec3(0, 5, 0), Mat4::createRotationY}, // not unit: normalised
                          {Vec3(0, 0, 1), Mat4::createRotationZ}};
    for (const Case& c : cases) {
        Mat4 byAxis;
        Mat4 byFactory;
        Mat4::createRotation(c.axis, 0.8f, &byAxis);
        c.factory(0.8f, &byFactory);
        expectNear(byAxis, byFactory, 1e-6f);

        Mat4 byQuaternion;
        Mat4::createRotation(Quaternion(c.axis, 0.8f), &byQuaternion);
        expectNear(byQuaternion, byFactory, 1e-6f);
    }
    Mat4 z;
    Mat4::createRotationZ(kPi / 2, &z);
    Vec3 x(1, 0, 0);
    z.transformVector(&x);
    expectNear(x, Vec3(0, 1, 0)); // counter-clockwise
}

TEST(Mat4Factories, OrthographicMapsBoxToClipCube) {
    Mat4 m;
    Mat4::createOrthographic(0, 750, 0, 1334, -1, 1, &m);
    Vec3 corner(750, 1334, 1);
    m.transformPoint(&corner);
    expectNear(corner, Vec3(1, 1, -1));
    Vec3 origin(0, 0, -1);
    m.transformPoint(&origin);
    expectNear(origin, Vec3(-1, -1, 1));

    Mat4 centred;
    Mat4::createOrthographic(100, 50, 1, 10, &centred);
    Mat4 offCentre;
    Mat4::createOrthographic(-50, 50, -25, 25, 1, 10, &offCentre);
    expectNear(centred, offCentre, 0.0f);
}

TEST(Mat4Factories, PerspectiveAndDegenerateFieldOfView) {
    Mat4 m;
    Mat4::createPerspective(60, 2, 1, 100, &m);
    const float f = 1.0f / std::tan(30.0f * 0.017453292f);
    EXPECT_NEAR(m.m[0], f / 2, 1e-5f);
    EXPECT_NEAR(m.m[5], f, 1e-5f);
    EXPECT_NEAR(m.m[10], -101.0f / 99.0f, 1e-6f);
    EXPECT_EQ(m.m[11], -1);
    EXPECT_NEAR(m.m[14], -200.0f / 99.0f, 1e-6f);
    EXPECT_EQ(m.m[15], 0);

    for (float fov : {0.0f, 180.0f}) {
        Mat4 untouched = sampleTransform();
        Mat4::createPerspective(fov, 1, 1, 100, &untouched);
        EXPECT_EQ(untouched, sampleTransform()) << fov;
    }
}

TEST(Mat4Factories, LookAtMovesEyeToOriginFacingMinusZ) {
    Mat4 view;
    Mat4::createLookAt(Vec3(0, 0, 10), Vec3(0, 0, 0), Vec3(0, 2, 0), &view);
    Vec3 target(0, 0, 0);
    view.transformPoint(&target);
    expectNear(target, Vec3(0, 0, -10));
    Vec3 eye(5, 5, 5);
    Vec3 up(0, 1, 0);
    Mat4::createLookAt(eye, Vec3(0, 0, 0), up, &view);
    view.transformPoint(&eye);
    expectNear(eye, Vec3(0, 0, 0));
}

TEST(Mat4Factories, BillboardFacesCamera) {
    Mat4 m;
    // The back axis points from the camera through the object.
    Mat4::createBillboard(Vec3(1, 2, 3), Vec3(1, 2, 13), Vec3(0, 1, 0), &m);
    expectNear(m, Mat4(-1, 0, 0, 1, 0, 1, 0, 2, 0, 0, -1, 3, 0, 0, 0, 1));
    // Camera on the object and no forward vector: translation only.
    Mat4::createBillboard(Vec3(1, 2, 3), Vec3(1, 2, 3), Vec3(0, 1, 0), &m);
    expectNear(m, Mat4(1, 0, 0, 1, 0, 1, 0, 2, 0, 0, 1, 3, 0, 0, 0, 1), 0.0f);
    // Without distance the forward vector gives the direction.
    Mat4::createBillboard(Vec3(0, 0, 0), Vec3(0, 0, 0), Vec3(0, 1, 0), Vec3(1, 0, 0), &m);
    Vec3 back;
    m.getBackVector(&back);
    expectNear(back, Vec3(1, 0, 0));
}

TEST(Mat4Inverse, RoundTripsAndRejectsSingular) {
    const Mat4 m = sampleTransform();
    Mat4 inv = m;
    ASSERT_TRUE(inv.inverse());
    expectNear(m * inv, Mat4::IDENTITY, 1e-5f);
    expectNear(m.getInversed(), inv, 0.0f);

    Mat4 zero = Mat4::ZERO;
    EXPECT_FALSE(zero.inverse());
    EXPECT_EQ(zero, Mat4::ZERO);

    Mat4 flat;
    Mat4::createScale(1, 1, 0, &flat);
    flat.m[12] = 4;
    EXPECT_EQ(flat.getInversed(), flat);
    EXPECT_FLOAT_EQ(m.determinant(), 3.0f);
}

TEST(Mat4Decompose, ScaleRotationTranslation) {
    const Quaternion q(Vec3(0, 1, 1), 1.2f);
    Mat4 m;
    Mat4::createTranslation(4, 5, 6, &m);
    m.rotate(q);
    m.scale(2, 3, 4);

    Vec3 scale;
    Quaternion rotation;
    Vec3 translation;
    ASSERT_TRUE(m.decompose(&scale, &rotation, &translation));
    expectNear(scale, Vec3(2, 3, 4));
    expectNear(translation, Vec3(4, 5, 6), 0.0f);
    EXPECT_NEAR(std::fabs(rotation.x * q.x + rotation.y * q.y + rotation.z * q.z + rotation.w * q.w), 1.0f, 1e-5f);

    // Each branch of the extraction: rotations of pi about x, y and z have trace near zero.
    for (const Vec3& axis : {Vec3(1, 0, 0), Vec3(0, 1, 0), Vec3(0, 0, 1)}) {
        Mat4 r;
        Mat4::createRotation(axis, kPi, &r);
        Quaternion extracted;
        ASSERT_TRUE(r.getRotation(&extracted));
        Mat4 rebuilt;
        Mat4::createRotation(extracted, &rebuilt);
        expectNear(rebuilt, r, 1e-5f);
    }
}

TEST(Mat4Decompose, MirroredAndDegenerate) {
    Mat4 mirrored;
    Mat4::createScale(1, 1, -2, &mirrored);
    Vec3 scale;
    Quaternion rotation(1, 2, 3, 4);
    ASSERT_TRUE(mirrored.decompose(&scale, &rotation, nullptr));
    EXPECT_EQ(scale, Vec3(1, 1, -2));
    EXPECT_TRUE(rotation.isIdentity());

    Mat4 flat;
    Mat4::createScale(0, 1, 1, &flat);
    Quaternion untouched(1, 2, 3, 4);
    EXPECT_FALSE(flat.getRotation(&untouched));
    EXPECT_EQ(untouched, Quaternion(1, 2, 3, 4));
    Vec3 t;
    flat.getTranslation(&t);
    EXPECT_EQ(t, Vec3(0, 0, 0));
}

TEST(Mat4Elementwise, AddSubtractNegateTranspose) {
    const Mat4 m(1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16);
    Mat4 plus;
    m.add(1.0f, &plus);
    EXPECT_EQ(plus - m, Mat4(1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1));
    EXPECT_EQ(m + m.getNegated(), Mat4::ZERO);
    const Mat4 t = m.getTransposed();
    EXPECT_EQ(t, Mat4(1, 5, 9, 13, 2, 6, 10, 14, 3, 7, 11, 15, 4, 8, 12, 16));
    Mat4 doubled = m;
    doubled.multiply(2.0f);
    EXPECT_EQ(doubled, m + m);
    Vec3 up;
    Vec3 forward;
    m.getUpVector(&up);
    m.getForwardVector(&forward);
    EXPECT_EQ(up, Vec3(2, 6, 10));
    EXPECT_EQ(forward, Vec3(-3, -7, -11));
}
