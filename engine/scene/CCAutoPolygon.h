// AutoPolygon: turns the opaque area of an image into a triangle mesh a sprite can draw instead of
// a quad. The outline of the pixels above an alpha threshold is traced with marching squares,
// simplified (Ramer-Douglas-Peucker), grown by a margin and clipped to the source rectangle
// (Clipper), and cut into triangles by ear clipping.
//
// Coordinates: the source rectangle and traced pixels are image pixels, y down; outline points are
// points, y up, from the rectangle's bottom-left corner.
#pragma once

#include "engine/math/CCGeometry.h"
#include "engine/scene/CCSpriteFrame.h"

#include <string>
#include <vector>

namespace engine {

class Image;

class AutoPolygon {
public:
    // Decodes the file; an image that cannot be decoded (or converted to RGBA8888) gives empty meshes.
    explicit AutoPolygon(const std::string& filename);
    // Takes ownership of an already decoded image; name is used for the result and log lines.
    AutoPolygon(Image* image, const std::string& name);
    ~AutoPolygon();
    AutoPolygon(const AutoPolygon&) = delete;
    AutoPolygon& operator=(const AutoPolygon&) = delete;

    // rect in points, the zero rect meaning the whole image; epsilon in points is both the
    // simplification tolerance and the margin; threshold is the alpha a pixel must exceed.
    static PolygonInfo generatePolygon(
        const std::string& filename, const Rect& rect = Rect::ZERO, float epsilon = 2.0f, float threshold = 0.05f);

    PolygonInfo generateTriangles(const Rect& rect = Rect::ZERO, float epsilon = 2.0f, float threshold = 0.05f);

    // The steps, in pipeline order.
    // In pixels, clipped to the image.
    Rect getRealRect(const Rect& rect) const;
    std::vector<Vec2> trace(const Rect& rect, float threshold);
    // The corner below the first pixel above the threshold, in row order.
    Vec2 findFirstNonTransparentPixel(const Rect& rect, float threshold) const;
    // Empty (logged) when the walk does not close within its bound.
    std::vector<Vec2> marchSquare(const Rect& rect, const Vec2& start, float threshold);
    unsigned int getSquareValue(unsigned int x, unsigned int y, const Rect& rect, float threshold) const;
    std::vector<Vec2> reduce(const std::vector<Vec2>& points, const Rect& rect, float epsilon);
    std::vector<Vec2> rdp(const std::vector<Vec2>& v, float optimization);
    static float perpendicularDistance(const Vec2& i, const Vec2& start, const Vec2& end);
    std::vector<Vec2> expand(const std::vector<Vec2>& points, const Rect& rect, float epsilon);
    // n points of a simple outline give n - 2 triangles covering it exactly.
    Triangles triangulate(const std::vector<Vec2>& points);
    void calculateUV(const Rect& rect, V3F_C4B_T2F* verts, ssize_t count) const;

    unsigned char getAlphaByIndex(unsigned int i) const;
    unsigned char getAlphaByPos(const Vec2& pos) const;
    bool hasImage() const { return _data != nullptr; }

protected:
    void adoptImage(Image* image);

    Image* _image = nullptr;
    unsigned char* _data = nullptr;
    // The converted pixels when the image was not RGBA8888.
    std::vector<unsigned char> _converted;
    std::string _filename;
    unsigned int _width = 0;
    unsigned int _height = 0;
    float _scaleFactor = 1.0f;
};

} // namespace engine
