// The binary animation project (.abp): record layouts, the one checked reader, and the decoders
// that the loader, the player, the inspector and the fuzz target share.
//
// A project is read in place from one buffer. `checkProject` walks every record once and refuses
// a buffer in which any offset, count, string, index or frame stream would leave the file; after
// it has passed, the unchecked accessors below may read anything that the tables reach.
// Values are little-endian and often unaligned, so every read is a byte copy.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

namespace anim::abp {

// A pack may hold at most this many parts: the player keeps one draw slot per part.
constexpr int kMaxParts = 512;

constexpr std::size_t kHeaderSize = 34;
constexpr std::size_t kCellSize = 44;
constexpr std::size_t kCellMapSize = 14;
constexpr std::size_t kPackSize = 16;
constexpr std::size_t kPartSize = 28;
constexpr std::size_t kAnimationSize = 40;
constexpr std::size_t kInitialValuesSize = 124;
constexpr std::size_t kLabelSize = 6;
// The most particle slots of one emitter: its tables take 3x and 8x as many entries.
constexpr int kMaxEffectParticles = 4096;
constexpr std::size_t kEffectFileSize = 20;
constexpr std::size_t kEffectNodeSize = 16;

enum PartFlag : std::uint32_t {
    kHide = 1u << 0,
    kFlipX = 1u << 1,
    kFlipY = 1u << 2,
    kCell = 1u << 3,
    kPosX = 1u << 4,
    kPosY = 1u << 5,
    kPosZ = 1u << 6,
    kAnchorX = 1u << 7,
    kAnchorY = 1u << 8,
    kRotX = 1u << 9,
    kRotY = 1u << 10,
    kRotZ = 1u << 11,
    kScaleX = 1u << 12,
    kScaleY = 1u << 13,
    kOpacity = 1u << 14,
    kColorBlend = 1u << 15,
    kVertex = 1u << 16,
    kSizeX = 1u << 17,
    kSizeY = 1u << 18,
    kUvMoveX = 1u << 19,
    kUvMoveY = 1u << 20,
    kUvRotation = 1u << 21,
    kUvScaleX = 1u << 22,
    kUvScaleY = 1u << 23,
    kBoundingRadius = 1u << 24,
    kInstance = 1u << 25,
    kEffect = 1u << 26,
};

enum UserDataFlag : std::uint16_t { kUdInteger = 1, kUdRect = 2, kUdPoint = 4, kUdString = 8 };

enum PartType : int { kPartInstance = 3 };

inline std::int16_t s16(const std::uint8_t* p)
{
    std::int16_t v;
    std::memcpy(&v, p, 2);
    return v;
}
inline std::uint16_t u16(const std::uint8_t* p)
{
    std::uint16_t v;
    std::memcpy(&v, p, 2);
    return v;
}
inline std::int32_t s32(const std::uint8_t* p)
{
    std::int32_t v;
    std::memcpy(&v, p, 4);
    return v;
}
inline std::uint32_t u32(const std::uint8_t* p)
{
    std::uint32_t v;
    std::memcpy(&v, p, 4);
    return v;
}
inline float f32(const std::uint8_t* p)
{
    float v;
    std::memcpy(&v, p, 4);
    return v;
}

struct Header {
    std::int32_t imageBaseDir = 0;
    std::int32_t cells = 0;
    std::int32_t animePacks = 0;
    std::int32_t effectFiles = 0;
    std::int16_t cellCount = 0;
    std::int16_t animePackCount = 0;
    std::int16_t effectFileCount = 0;
};

struct CellRecord {
    std::int32_t name = 0;
    std::int32_t cellMap = 0;
    std::int16_t x = 0;
    std::int16_t y = 0;
    std::uint16_t width = 0;
    std::uint16_t height = 0;
    float pivotX = 0;
    float pivotY = 0;
};

struct CellMapRecord {
    std::int32_t name = 0;
    std::int32_t imagePath = 0;
    std::int16_t index = 0;
    std::int16_t wrapMode = 0;
    std::int16_t filterMode = 0;
};

struct AnimePackRecord {
    std::int32_t name = 0;
    std::int32_t parts = 0;
    std::int32_t animations = 0;
    std::int16_t partCount = 0;
    std::int16_t animationCount = 0;
};

struct PartRecord {
    std::int32_t name = 0;
    std::int16_t index = 0;
    std::int16_t parentIndex = 0;
    std::uint16_t type = 0;
    std::int16_t boundsType = 0;
    std::uint16_t blendType = 0;
    std::int32_t instanceAnime = 0;
    std::int32_t effectName = 0;
    std::int32_t colorLabel = 0;
};

struct AnimationRecord {
    std::int32_t name = 0;
    std::int32_t initialValues = 0;
    std::int32_t frames = 0;
    std::int32_t userData = 0;
    std::int32_t labels = 0;
    std::int16_t frameCount = 0;
    std::int16_t fps = 0;
    std::int16_t labelCount = 0;
    std::int16_t canvasWidth = 0;
    std::int16_t canvasHeight = 0;
    float canvasPivotX = 0;
    float canvasPivotY = 0;
};

struct InstanceValues {
    std::int32_t keyFrame = 0;
    std::int32_t start = 0;
    std::int32_t end = 0;
    std::int32_t loopCount = 0;
    float speed = 0;
    std::int32_t loopFlags = 0;
    bool operator==(const InstanceValues&) const = default;
};

struct EffectValues {
    std::int32_t keyFrame = 0;
    std::int32_t startTime = 0;
    float speed = 0;
    std::int32_t loopFlags = 0;
    bool operator==(const EffectValues&) const = default;
};

// Every attribute of one part, as InitialPartValues holds it and a frame record overrides it.
struct PartValues {
    std::int16_t cellIndex = -1;
    std::uint16_t opacity = 255;
    float posX = 0, posY = 0, posZ = 0;
    float anchorX = 0, anchorY = 0;
    float rotX = 0, rotY = 0, rotZ = 0;
    float scaleX = 1, scaleY = 1;
    float sizeX = 0, sizeY = 0;
    float uvMoveX = 0, uvMoveY = 0, uvRotation = 0, uvScaleX = 1, uvScaleY = 1;
    float boundingRadius = 0;
    InstanceValues instance;
    EffectValues effect;
};

struct VertexOffsets {
    std::uint16_t mask = 0; // bit 0 top-left, 1 top-right, 2 bottom-left, 3 bottom-right
    std::int16_t dx[4] = {};
    std::int16_t dy[4] = {};
};

struct ColorBlend {
    int type = 0;
    bool single = false; // one entry for all four corners
    std::uint16_t mask = 0; // corners with an entry (bit 0 top-left .. bit 3 bottom-right)
    float rate[4] = {};
    std::uint32_t color[4] = {};
};

struct FramePart {
    int partIndex = 0;
    std::uint32_t flags = 0;
    PartValues values;
    VertexOffsets vertex;
    ColorBlend blend;
};

struct LabelRecord {
    std::int32_t name = 0;
    std::uint16_t frame = 0;
};

struct UserDataRecord {
    std::uint16_t flags = 0;
    std::uint16_t partIndex = 0;
    std::int32_t integer = 0;
    std::int32_t rect[4] = {};
    std::int32_t point[2] = {};
    std::uint16_t stringLength = 0;
    std::int32_t string = 0;
};

struct EffectFileRecord {
    std::int32_t name = 0;
    std::int16_t fps = 0;
    std::uint16_t seedLocked = 0;
    std::int16_t lockedSeed = 0;
    std::int16_t layoutScaleX = 0;
    std::int16_t layoutScaleY = 0;
    std::int16_t nodeCount = 0;
    std::int32_t nodes = 0;
};

struct EffectNodeRecord {
    std::int16_t arrayIndex = 0;
    std::int16_t parentIndex = 0;
    std::int16_t nodeType = 0;
    std::int16_t cellIndex = 0;
    std::int16_t blendType = 0;
    std::int16_t elementCount = 0;
    std::int32_t elements = 0;
};

// Number of 32-bit parameters after the kind word of an effect element; -1 for unknown kinds.
int effectElementParamCount(int kind);

// Record decoders: `p` points at the record.
Header readHeader(const std::uint8_t* p);
CellRecord readCell(const std::uint8_t* p);
CellMapRecord readCellMap(const std::uint8_t* p);
AnimePackRecord readPack(const std::uint8_t* p);
PartRecord readPart(const std::uint8_t* p);
AnimationRecord readAnimation(const std::uint8_t* p);
PartValues readInitialValues(const std::uint8_t* p);
LabelRecord readLabel(const std::uint8_t* p);
EffectFileRecord readEffectFile(const std::uint8_t* p);
EffectNodeRecord readEffectNode(const std::uint8_t* p);

// Decodes one frame part record into `out` (unflagged values from `initial`); returns the
// address just past it. Only for checked projects.
const std::uint8_t* decodeFramePart(const std::uint8_t* p, const std::uint8_t* initialValuesBase, FramePart& out);
// Decodes one user-data record; returns the address just past it. Only for checked projects.
const std::uint8_t* decodeUserData(const std::uint8_t* p, UserDataRecord& out);

// A checked project: the buffer and offset-based helpers over it.
class ProjectView {
public:
    ProjectView() = default;
    ProjectView(const std::uint8_t* data, std::size_t size)
        : _data(data)
        , _size(size)
    {
    }

    const std::uint8_t* data() const { return _data; }
    std::size_t size() const { return _size; }
    const std::uint8_t* at(std::int32_t offset) const { return _data + offset; }
    // The string at an offset; "" for offset 0.
    const char* string(std::int32_t offset) const
    {
        return offset == 0 ? "" : reinterpret_cast<const char*>(_data + offset);
    }

    Header header() const { return readHeader(_data); }
    int cellCount() const;
    CellRecord cell(int index) const;
    int packCount() const;
    AnimePackRecord pack(int index) const;
    PartRecord part(const AnimePackRecord& pack, int index) const;
    AnimationRecord animation(const AnimePackRecord& pack, int index) const;
    int effectCount() const;
    EffectFileRecord effectFile(int index) const;
    EffectNodeRecord effectNode(const EffectFileRecord& file, int index) const;
    // The offset of element i of a node.
    std::int32_t effectElement(const EffectNodeRecord& node, int index) const;

    // The address of frame n's part data; null when n is outside the animation.
    const std::uint8_t* frameData(const AnimationRecord& anim, int frame) const;
    // The address of frame n's user data (its count word); null when the frame has none.
    const std::uint8_t* userData(const AnimationRecord& anim, int frame) const;
    const std::uint8_t* initialValues(const AnimationRecord& anim, int partIndex) const
    {
        return _data + anim.initialValues + static_cast<std::size_t>(partIndex) * kInitialValuesSize;
    }
    // Frame of the first label with that name, -1 when none.
    int labelFrame(const AnimationRecord& anim, const char* name) const;
    int labelCount(const AnimationRecord& anim) const;
    LabelRecord label(const AnimationRecord& anim, int index) const;

private:
    const std::uint8_t* _data = nullptr;
    std::size_t _size = 0;
};

// Checks a whole project once. On failure `error` names the record and its offset.
[[nodiscard]] bool checkProject(const std::uint8_t* data, std::size_t size, std::string& error);

} // namespace anim::abp
