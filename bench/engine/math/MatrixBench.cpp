// Matrix products, inverses and point transforms: the per-node work of every frame.
#include "engine/math/CCMat4.h"
#include "engine/math/CCQuaternion.h"

#include <benchmark/benchmark.h>

#include <vector>

using engine::Mat4;
using engine::Vec3;

namespace {

// Fills a list with varied translate, rotate and scale matrices that the four benchmarks share as
// input. For i = 100 the matrix moves by (100, 2, -3), turns by 1 radian and scales by 1.1. Each
// benchmark builds its 1,024 matrices before timing and counts every matrix as one item.
std::vector<Mat4> makeTransforms(int count) {
    std::vector<Mat4> transforms(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        Mat4& m = transforms[static_cast<size_t>(i)];
        Mat4::createTranslation(static_cast<float>(i), 2.0f, -3.0f, &m);
        m.rotateZ(0.01f * static_cast<float>(i));
        m.scale(1.0f + 0.001f * static_cast<float>(i));
    }
    return transforms;
}

void BM_Mat4Multiply(benchmark::State& state) {
    const std::vector<Mat4> transforms = makeTransforms(1024);
    Mat4 accumulated;
    for (auto _ : state) {
        for (const Mat4& m : transforms) {
            // The destination is also the left operand, so each product needs the one before it
            // and the chain cannot be reordered.
            Mat4::multiply(accumulated, m, &accumulated);
        }
        benchmark::DoNotOptimize(accumulated);
        // Each pass starts from the identity, not from the product the last one left behind.
        accumulated.setIdentity();
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(transforms.size()));
}
BENCHMARK(BM_Mat4Multiply);

void BM_Mat4Inverse(benchmark::State& state) {
    const std::vector<Mat4> transforms = makeTransforms(1024);
    for (auto _ : state) {
        for (const Mat4& m : transforms) {
            Mat4 inverse = m.getInversed();
            // Every result is marked as used; otherwise the compiler could drop the unused
            // inverses.
            benchmark::DoNotOptimize(inverse);
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(transforms.size()));
}
BENCHMARK(BM_Mat4Inverse);

void BM_Mat4TransformPoint(benchmark::State& state) {
    const std::vector<Mat4> transforms = makeTransforms(1024);
    for (auto _ : state) {
        for (const Mat4& m : transforms) {
            // transformPoint overwrites its argument, so a fresh point is made for each matrix to
            // keep the input the same.
            Vec3 p(1.0f, 2.0f, 0.0f);
            m.transformPoint(&p);
            benchmark::DoNotOptimize(p);
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(transforms.size()));
}
BENCHMARK(BM_Mat4TransformPoint);

void BM_QuaternionRoundTrip(benchmark::State& state) {
    const std::vector<Mat4> transforms = makeTransforms(1024);
    for (auto _ : state) {
        for (const Mat4& m : transforms) {
            engine::Quaternion q;
            // Only the quaternion is carried over to the rebuilt matrix, so the translation of m
            // does not reach r.
            m.getRotation(&q);
            Mat4 r;
            Mat4::createRotation(q, &r);
            benchmark::DoNotOptimize(r);
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(transforms.size()));
}
BENCHMARK(BM_QuaternionRoundTrip);

} // namespace
