// TextureAtlas: an array of quads over one texture, drawn with one indexed call; the quads are
// uploaded to the vertex buffer only when they changed since the last draw.
// Thread note: main (GL) thread only.
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/CCRef.h"
#include "engine/math/CCTypes.h"
#include "engine/renderer/CCGL.h"

namespace engine {

class Texture2D;

class TextureAtlas : public Ref {
public:
    // Indices are 16-bit: at most this many quads can be addressed.
    static constexpr int64_t MAX_QUADS = 16384;

    static TextureAtlas* create(const std::string& file, int64_t capacity);
    static TextureAtlas* createWithTexture(Texture2D* texture, int64_t capacity);

    TextureAtlas();
    ~TextureAtlas() override;

    [[nodiscard]] bool initWithFile(const std::string& file, int64_t capacity);
    [[nodiscard]] bool initWithTexture(Texture2D* texture, int64_t capacity);

    void updateQuad(V3F_C4B_T2F_Quad* quad, int64_t index);
    void insertQuad(V3F_C4B_T2F_Quad* quad, int64_t index);
    void insertQuads(V3F_C4B_T2F_Quad* quads, int64_t index, int64_t amount);
    void insertQuadFromIndex(int64_t fromIndex, int64_t newIndex);
    void removeQuadAtIndex(int64_t index);
    void removeQuadsAtIndex(int64_t index, int64_t amount);
    void removeAllQuads();
    bool resizeCapacity(int64_t capacity);
    void increaseTotalQuadsWith(int64_t amount);
    void moveQuadsFromIndex(int64_t oldIndex, int64_t amount, int64_t newIndex);
    void moveQuadsFromIndex(int64_t index, int64_t newIndex);
    void fillWithEmptyQuadsFromIndex(int64_t index, int64_t amount);

    void drawNumberOfQuads(int64_t n, int64_t start = 0);
    void drawQuads();

    bool isDirty() const { return _dirty; }
    void setDirty(bool dirty) { _dirty = dirty; }
    virtual std::string getDescription() const;

    int64_t getTotalQuads() const { return _totalQuads; }
    int64_t getCapacity() const { return _capacity; }
    Texture2D* getTexture() const { return _texture; }
    void setTexture(Texture2D* texture);
    V3F_C4B_T2F_Quad* getQuads();
    void setQuads(V3F_C4B_T2F_Quad* quads) { _quads = quads; }

    // How many times the vertex buffer has been filled from the quads (for tests and statistics).
    int64_t getUploadCount() const { return _uploads; }

private:
    void setupIndices();
    void mapBuffers();
    void setupVBOandVAO();
    void setupVBO();

    GLushort* _indices = nullptr;
    GLuint _VAOname = 0;
    GLuint _buffersVBO[2] = {0, 0};
    bool _dirty = false;
    int64_t _totalQuads = 0;
    int64_t _capacity = 0;
    Texture2D* _texture = nullptr;
    V3F_C4B_T2F_Quad* _quads = nullptr;
    int64_t _uploads = 0;
};

} // namespace engine
