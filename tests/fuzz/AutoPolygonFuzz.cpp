// Fuzz target: random alpha masks through AutoPolygon. The outline walk ends, every index is in
// range, and the triangles cover exactly the area of the outline they were cut from.
#include "engine/renderer/CCImage.h"
#include "engine/scene/CCAutoPolygon.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Bytes: width, height (1..48 each), epsilon in tenths, threshold, then one alpha per pixel.
    if (size < 4)
        return 0;
    const int width = data[0] % 48 + 1;
    const int height = data[1] % 48 + 1;
    const float epsilon = static_cast<float>(data[2]) / 10.0f;
    const float threshold = static_cast<float>(data[3]);
    std::vector<unsigned char> rgba(static_cast<size_t>(width * height * 4), 255);
    for (int i = 0; i < width * height; ++i)
        rgba[static_cast<size_t>(i) * 4 + 3] = 4 + static_cast<size_t>(i) < size ? data[4 + i] : 0;

    auto* image = new engine::Image();
    if (!image->initWithRawData(rgba.data(), static_cast<int64_t>(rgba.size()), width, height, 8, false)) {
        image->release();
        return 0;
    }
    engine::AutoPolygon ap(image, "fuzz");
    const engine::Rect rect = ap.getRealRect(engine::Rect::ZERO);
    const std::vector<engine::Vec2> outline
        = ap.expand(ap.reduce(ap.trace(rect, threshold), rect, epsilon), rect, epsilon);
    const engine::PolygonInfo info = ap.generateTriangles(engine::Rect::ZERO, epsilon, threshold);

    for (int i = 0; i < info.triangles.indexCount; ++i) {
        if (info.triangles.indices[i] >= info.triangles.vertCount) {
            std::fprintf(stderr, "index %d out of %d vertices\n", info.triangles.indices[i], info.triangles.vertCount);
            std::abort();
        }
    }
    if (outline.size() >= 3 && info.triangles.indexCount > 0) {
        double area = 0;
        for (size_t i = 0, j = outline.size() - 1; i < outline.size(); j = i++)
            area += static_cast<double>(outline[j].x) * outline[i].y - static_cast<double>(outline[i].x) * outline[j].y;
        area = std::fabs(area / 2);
        if (std::fabs(info.getArea() - area) > 1e-3 * (area + 1)) {
            std::fprintf(stderr, "triangles cover %f of an outline of %f\n", static_cast<double>(info.getArea()), area);
            std::abort();
        }
    }
    return 0;
}
