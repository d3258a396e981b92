// Grids: a subtree drawn into an off-screen texture (through a Grabber's frame buffer) and then
// onto the screen as a mesh whose points the grid actions move. Grid3D is one connected mesh of
// shared points; TiledGrid3D gives every cell its own four corners so tiles can move apart.
//
// Sizes are whole numbers of at least 1; the 16-bit indices limit a Grid3D to 65,536 mesh points
// and a TiledGrid3D to 16,384 tiles. Positions outside the grid read zero and write nothing.
#pragma once

#include "engine/core/CCRef.h"
#include "engine/math/CCGeometry.h"
#include "engine/math/CCVec3.h"
#include "engine/renderer/CCGL.h"

#include <cstdint>
#include <vector>

namespace engine {

class GLProgram;
class Node;
class Texture2D;

// The four corners of one tile: bottom left, bottom right, top left, top right.
struct Quad3 {
    Vec3 bl;
    Vec3 br;
    Vec3 tl;
    Vec3 tr;
};

// A frame buffer bound to a texture, switched on around the off-screen pass.
class Grabber : public Ref {
public:
    Grabber();
    ~Grabber() override;

    // False when the frame buffer is not complete with the texture attached.
    bool grab(Texture2D* texture);
    void beforeRender(Texture2D* texture);
    void afterRender(Texture2D* texture);

protected:
    GLuint _FBO = 0;
    GLint _oldFBO = 0;
    GLfloat _oldClearColor[4] = { 0, 0, 0, 0 };
};

class GridBase : public Ref {
public:
    // The largest whole-number grid sizes the 16-bit indices allow.
    static constexpr int MAX_MESH_POINTS = 65536;
    static constexpr int MAX_TILES = 16384;

    static GridBase* create(const Size& gridSize);
    static GridBase* create(const Size& gridSize, Texture2D* texture, bool flipped);

    GridBase() = default;
    ~GridBase() override;

    [[nodiscard]] bool initWithSize(const Size& gridSize);
    [[nodiscard]] bool initWithSize(const Size& gridSize, const Rect& rect);
    [[nodiscard]] bool initWithSize(const Size& gridSize, Texture2D* texture, bool flipped);
    [[nodiscard]] bool initWithSize(const Size& gridSize, Texture2D* texture, bool flipped, const Rect& rect);

    bool isActive() const { return _active; }
    // Switching off re-applies the director's projection, which a grid pass may have left changed.
    void setActive(bool active);
    int getReuseGrid() const { return _reuseGrid; }
    void setReuseGrid(int reuseGrid) { _reuseGrid = reuseGrid; }
    const Size& getGridSize() const { return _gridSize; }
    const Vec2& getStep() const { return _step; }
    bool isTextureFlipped() const { return _isTextureFlipped; }
    void setTextureFlipped(bool flipped);
    // Stores the rect only: step and mesh stay.
    void setGridRect(const Rect& rect) { _gridRect = rect; }
    const Rect& getGridRect() const { return _gridRect; }
    Texture2D* getTexture() const { return _texture; }

    void set2DProjection();
    void beforeDraw();
    void afterDraw(Node* target);

    virtual void beforeBlit() { }
    virtual void afterBlit() { }
    virtual void blit() { }
    virtual void reuse() { }
    virtual void calculateVertexPoints() { }

protected:
    // Whole numbers of at least 1 within the index limit of the mesh kind.
    virtual bool isSizeAllowed(const Size& gridSize) const;
    // Points bound to the program's position and texture attributes from client memory.
    void drawMesh(const float* vertices, const float* texCoords, const std::vector<std::uint16_t>& indices);

    bool _active = false;
    int _reuseGrid = 0;
    Size _gridSize;
    Texture2D* _texture = nullptr;
    Vec2 _step;
    Grabber* _grabber = nullptr;
    bool _isTextureFlipped = false;
    GLProgram* _shaderProgram = nullptr;
    int _directorProjection = 0;
    Rect _gridRect;
};

class Grid3D : public GridBase {
public:
    static Grid3D* create(const Size& gridSize);
    static Grid3D* create(const Size& gridSize, const Rect& rect);
    static Grid3D* create(const Size& gridSize, Texture2D* texture, bool flipped);
    static Grid3D* create(const Size& gridSize, Texture2D* texture, bool flipped, const Rect& rect);

    Grid3D() = default;

    // Mesh point (x, y), 0 <= x <= width, 0 <= y <= height.
    Vec3 getVertex(const Vec2& pos) const;
    Vec3 getOriginalVertex(const Vec2& pos) const;
    void setVertex(const Vec2& pos, const Vec3& vertex);

    void setNeedDepthTestForBlit(bool value) { _needDepthTestForBlit = value; }
    bool getNeedDepthTestForBlit() const { return _needDepthTestForBlit; }

    const std::vector<float>& getVertices() const { return _vertices; }
    const std::vector<float>& getTexCoordinates() const { return _texCoordinates; }
    const std::vector<std::uint16_t>& getIndices() const { return _indices; }

    void beforeBlit() override;
    void afterBlit() override;
    void blit() override;
    void reuse() override;
    void calculateVertexPoints() override;

protected:
    bool isSizeAllowed(const Size& gridSize) const override;
    // -1 outside the mesh.
    int pointIndex(const Vec2& pos) const;

    std::vector<float> _texCoordinates;
    std::vector<float> _vertices;
    std::vector<float> _originalVertices;
    std::vector<std::uint16_t> _indices;
    bool _needDepthTestForBlit = false;
    bool _oldDepthTestValue = false;
    bool _oldDepthWriteValue = false;
};

class TiledGrid3D : public GridBase {
public:
    static TiledGrid3D* create(const Size& gridSize);
    static TiledGrid3D* create(const Size& gridSize, const Rect& rect);
    static TiledGrid3D* create(const Size& gridSize, Texture2D* texture, bool flipped);
    static TiledGrid3D* create(const Size& gridSize, Texture2D* texture, bool flipped, const Rect& rect);

    TiledGrid3D() = default;

    // Cell (x, y), 0 <= x < width, 0 <= y < height.
    Quad3 getTile(const Vec2& pos) const;
    Quad3 getOriginalTile(const Vec2& pos) const;
    void setTile(const Vec2& pos, const Quad3& coords);

    const std::vector<float>& getVertices() const { return _vertices; }
    const std::vector<float>& getTexCoordinates() const { return _texCoordinates; }
    const std::vector<std::uint16_t>& getIndices() const { return _indices; }

    void blit() override;
    void reuse() override;
    void calculateVertexPoints() override;

protected:
    bool isSizeAllowed(const Size& gridSize) const override;
    // -1 outside the grid.
    int tileIndex(const Vec2& pos) const;

    std::vector<float> _texCoordinates;
    std::vector<float> _vertices;
    std::vector<float> _originalVertices;
    std::vector<std::uint16_t> _indices;
};

} // namespace engine
