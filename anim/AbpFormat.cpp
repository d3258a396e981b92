// The .abp reader: record decoders and the one walk that checks a project before any use.
#include "anim/AbpFormat.h"

#include <algorithm>
#include <bit>
#include <cstdio>

namespace anim::abp {

// Proves that the offsets and counts in an .abp buffer can be followed, then turns its bytes into
// plain structs. Records refer to each other by offsets from the start of the buffer. checkProject
// must pass first: its Checker goes from the header to cells, packs, animations, frames, user data
// and effects. After that, ProjectView adds offsets to the base address and hands the result to
// the read functions, which test no bounds. The Checker works out the length of frame and
// user-data records separately from decodeFramePart and decodeUserData, so a layout change has to
// be made on both sides.
int effectElementParamCount(int kind)
{
    // Slot 0 is a filler, as kinds start at 1. Each count must cover the words that
    // makeEffectElement reads for that kind: kind 1 reads words 0 to 10, so it has 11. Kind 17 has
    // none.
    static constexpr int kCounts[18] = { -1, 11, 1, 1, 2, 4, 4, 2, 2, 2, 2, 2, 2, 6, 6, 3, 1, 0 };
    return kind >= 1 && kind <= 17 ? kCounts[kind] : -1;
}

// The last field ends at byte 34, which is kHeaderSize, so the length test in Checker::run covers
// this whole read. Bytes 0 to 11 are not decoded.
Header readHeader(const std::uint8_t* p)
{
    Header h;
    h.imageBaseDir = s32(p + 12);
    h.cells = s32(p + 16);
    h.animePacks = s32(p + 20);
    h.effectFiles = s32(p + 24);
    h.cellCount = s16(p + 28);
    h.animePackCount = s16(p + 30);
    h.effectFileCount = s16(p + 32);
    return h;
}

// Only part of the 44-byte record is decoded: bytes 8-9, 18-19 and 28-43 are passed over. Step
// through the array by kCellSize, not by the end of the last field read.
CellRecord readCell(const std::uint8_t* p)
{
    CellRecord c;
    c.name = s32(p);
    c.cellMap = s32(p + 4);
    c.x = s16(p + 10);
    c.y = s16(p + 12);
    c.width = u16(p + 14);
    c.height = u16(p + 16);
    c.pivotX = f32(p + 20);
    c.pivotY = f32(p + 24);
    return c;
}

CellMapRecord readCellMap(const std::uint8_t* p)
{
    CellMapRecord m;
    m.name = s32(p);
    m.imagePath = s32(p + 4);
    m.index = s16(p + 8);
    m.wrapMode = s16(p + 10);
    m.filterMode = s16(p + 12);
    return m;
}

AnimePackRecord readPack(const std::uint8_t* p)
{
    AnimePackRecord r;
    r.name = s32(p);
    r.parts = s32(p + 4);
    r.animations = s32(p + 8);
    r.partCount = s16(p + 12);
    r.animationCount = s16(p + 14);
    return r;
}

PartRecord readPart(const std::uint8_t* p)
{
    PartRecord r;
    r.name = s32(p);
    r.index = s16(p + 4);
    r.parentIndex = s16(p + 6);
    r.type = u16(p + 8);
    r.boundsType = s16(p + 10);
    r.blendType = u16(p + 12);
    r.instanceAnime = s32(p + 16);
    r.effectName = s32(p + 20);
    r.colorLabel = s32(p + 24);
    return r;
}

// frames and userData are offsets of tables with one 4-byte entry per frame, and labels is a
// similar table with one entry per label. The entries are offsets themselves, so reaching a frame
// or a label takes two steps.
AnimationRecord readAnimation(const std::uint8_t* p)
{
    AnimationRecord r;
    r.name = s32(p);
    r.initialValues = s32(p + 4);
    r.frames = s32(p + 8);
    r.userData = s32(p + 12);
    r.labels = s32(p + 16);
    r.frameCount = s16(p + 20);
    r.fps = s16(p + 22);
    r.labelCount = s16(p + 24);
    r.canvasWidth = s16(p + 26);
    r.canvasHeight = s16(p + 28);
    r.canvasPivotX = f32(p + 32);
    r.canvasPivotY = f32(p + 36);
    return r;
}

namespace {

// Takes 24 bytes. The block has the same layout in the initial values and in a frame record; its
// size is repeated in valueBytes, in decodeFramePart and in the step from 84 to 108 in
// readInitialValues.
void readInstance(const std::uint8_t* p, InstanceValues& v)
{
    v.keyFrame = s32(p);
    v.start = s32(p + 4);
    v.end = s32(p + 8);
    v.loopCount = s32(p + 12);
    v.speed = f32(p + 16);
    v.loopFlags = s32(p + 20);
}

void readEffect(const std::uint8_t* p, EffectValues& v)
{
    v.keyFrame = s32(p);
    v.startTime = s32(p + 4);
    v.speed = f32(p + 8);
    v.loopFlags = s32(p + 12);
}

// Bytes of the flagged attribute values of a flag word (bits 3-14 and 17-26).
std::size_t valueBytes(std::uint32_t flags)
{
    // The sum must equal what decodeFramePart consumes between the 6-byte head and the vertex
    // block. The hide and flip bits carry no data. Example: kCell, kPosX, kPosY and kOpacity give
    // flags 0x4038, so 2 + 8 + 2 = 12 bytes.
    std::size_t n = 0;
    if (flags & kCell)
        n += 2;
    n += 4 * static_cast<std::size_t>(std::popcount(flags & 0x3FF0u)); // bits 4-13
    if (flags & kOpacity)
        n += 2;
    // Bits 15 and 16 are left out because the colour blend and vertex blocks have a length that
    // depends on their own first word; checkFrame measures them.
    n += 4 * static_cast<std::size_t>(std::popcount(flags & 0x1FE0000u)); // bits 17-24
    if (flags & kInstance)
        n += 24;
    if (flags & kEffect)
        n += 16;
    return n;
}

} // namespace

// The first 8 bytes are not decoded. The effect block starts at 108 and takes 16 bytes, so the
// read ends at 124, exactly kInitialValuesSize.
PartValues readInitialValues(const std::uint8_t* p)
{
    PartValues v;
    v.cellIndex = s16(p + 8);
    v.opacity = u16(p + 10);
    v.posX = f32(p + 12);
    v.posY = f32(p + 16);
    v.posZ = f32(p + 20);
    v.anchorX = f32(p + 24);
    v.anchorY = f32(p + 28);
    v.rotX = f32(p + 32);
    v.rotY = f32(p + 36);
    v.rotZ = f32(p + 40);
    v.scaleX = f32(p + 44);
    v.scaleY = f32(p + 48);
    v.sizeX = f32(p + 52);
    v.sizeY = f32(p + 56);
    v.uvMoveX = f32(p + 60);
    v.uvMoveY = f32(p + 64);
    v.uvRotation = f32(p + 68);
    v.uvScaleX = f32(p + 72);
    v.uvScaleY = f32(p + 76);
    v.boundingRadius = f32(p + 80);
    readInstance(p + 84, v.instance);
    readEffect(p + 108, v.effect);
    return v;
}

LabelRecord readLabel(const std::uint8_t* p)
{
    LabelRecord r;
    r.name = s32(p);
    r.frame = u16(p + 4);
    return r;
}

EffectFileRecord readEffectFile(const std::uint8_t* p)
{
    EffectFileRecord r;
    r.name = s32(p);
    r.fps = s16(p + 4);
    r.seedLocked = u16(p + 6);
    r.lockedSeed = s16(p + 8);
    r.layoutScaleX = s16(p + 10);
    r.layoutScaleY = s16(p + 12);
    r.nodeCount = s16(p + 14);
    r.nodes = s32(p + 16);
    return r;
}

// elements is the offset of a table of offsets; the kind word of an element lies one step further,
// at the value effectElement returns.
EffectNodeRecord readEffectNode(const std::uint8_t* p)
{
    EffectNodeRecord r;
    r.arrayIndex = s16(p);
    r.parentIndex = s16(p + 2);
    r.nodeType = s16(p + 4);
    r.cellIndex = s16(p + 6);
    r.blendType = s16(p + 8);
    r.elementCount = s16(p + 10);
    r.elements = s32(p + 12);
    return r;
}

// Works as a cursor: p moves past each value whose flag is set, so the order of the steps below is
// the file format itself. Swapping two of them would shift every value read after them.
const std::uint8_t* decodeFramePart(const std::uint8_t* p, const std::uint8_t* initialValuesBase, FramePart& out)
{
    out.partIndex = s16(p);
    const std::uint32_t f = u32(p + 2);
    out.flags = f;
    p += 6;
    PartValues& v = out.values;
    // The defaults are found by the part index stored in the record, not by the record's place in
    // the stream. They must be loaded before the flagged values, which overwrite them one by one.
    v = readInitialValues(initialValuesBase + static_cast<std::size_t>(out.partIndex) * kInitialValuesSize);
    auto takeF = [&p](std::uint32_t bit, std::uint32_t flags, float& dst) {
        if (flags & bit) {
            dst = f32(p);
            p += 4;
        }
    };
    if (f & kCell) {
        v.cellIndex = s16(p);
        p += 2;
    }
    takeF(kPosX, f, v.posX);
    takeF(kPosY, f, v.posY);
    takeF(kPosZ, f, v.posZ);
    takeF(kAnchorX, f, v.anchorX);
    takeF(kAnchorY, f, v.anchorY);
    takeF(kRotX, f, v.rotX);
    takeF(kRotY, f, v.rotY);
    takeF(kRotZ, f, v.rotZ);
    takeF(kScaleX, f, v.scaleX);
    takeF(kScaleY, f, v.scaleY);
    // Opacity takes 2 bytes and sits between the scale and size values, which matches its bit
    // position.
    if (f & kOpacity) {
        v.opacity = u16(p);
        p += 2;
    }
    takeF(kSizeX, f, v.sizeX);
    takeF(kSizeY, f, v.sizeY);
    takeF(kUvMoveX, f, v.uvMoveX);
    takeF(kUvMoveY, f, v.uvMoveY);
    takeF(kUvRotation, f, v.uvRotation);
    takeF(kUvScaleX, f, v.uvScaleX);
    takeF(kUvScaleY, f, v.uvScaleY);
    takeF(kBoundingRadius, f, v.boundingRadius);
    if (f & kInstance) {
        readInstance(p, v.instance);
        p += 24;
    }
    if (f & kEffect) {
        readEffect(p, v.effect);
        p += 16;
    }
    // The reset clears offsets left by an earlier decode when the caller reuses one FramePart;
    // corners without a mask bit then stay at 0.
    out.vertex = VertexOffsets {};
    if (f & kVertex) {
        out.vertex.mask = u16(p);
        p += 2;
        // Only corners in the mask have bytes. Mask 0x5 means corners 0 and 2, so the block is 2 +
        // 2 * 4 = 10 bytes long.
        for (int c = 0; c < 4; ++c) {
            if (out.vertex.mask & (1u << c)) {
                out.vertex.dx[c] = s16(p);
                out.vertex.dy[c] = s16(p + 2);
                p += 4;
            }
        }
    }
    out.blend = ColorBlend {};
    if (f & kColorBlend) {
        // The low byte is the type, bits 8-11 are the corner mask and bit 12 marks a single entry.
        // Header 0x0301 gives type 1 with entries for corners 0 and 1, 2 + 16 = 18 bytes in all.
        const std::uint16_t header = u16(p);
        p += 2;
        out.blend.type = header & 0xFF;
        out.blend.single = (header & 0x1000) != 0;
        if (out.blend.single) {
            // The one entry is copied to all four corners and the mask is filled in, so users of
            // the struct can read per-corner data without testing single. The mask bits in the
            // header are ignored here, as they are in checkFrame.
            out.blend.mask = 0xF;
            const float rate = f32(p);
            const std::uint32_t color = u32(p + 4);
            p += 8;
            for (int c = 0; c < 4; ++c) {
                out.blend.rate[c] = rate;
                out.blend.color[c] = color;
            }
        } else {
            out.blend.mask = static_cast<std::uint16_t>((header >> 8) & 0xF);
            for (int c = 0; c < 4; ++c) {
                if (out.blend.mask & (1u << c)) {
                    out.blend.rate[c] = f32(p);
                    out.blend.color[c] = u32(p + 4);
                    p += 8;
                }
            }
        }
    }
    // Records are packed without padding or a length field, so this address is the only way to
    // reach the next part of the frame.
    return p;
}

// Expects a record, not the address that ProjectView::userData returns: that one points at the
// 16-bit count, and the first record starts 2 bytes later. Call it once per counted record,
// passing on the returned address.
const std::uint8_t* decodeUserData(const std::uint8_t* p, UserDataRecord& out)
{
    // Clears fields that this record does not carry, so nothing stays from the record decoded
    // before it.
    out = UserDataRecord {};
    out.flags = u16(p);
    out.partIndex = u16(p + 2);
    p += 4;
    if (out.flags & kUdInteger) {
        out.integer = s32(p);
        p += 4;
    }
    if (out.flags & kUdRect) {
        for (int i = 0; i < 4; ++i)
            out.rect[i] = s32(p + 4 * i);
        p += 16;
    }
    if (out.flags & kUdPoint) {
        out.point[0] = s32(p);
        out.point[1] = s32(p + 4);
        p += 8;
    }
    if (out.flags & kUdString) {
        out.stringLength = u16(p);
        out.string = s32(p + 2);
        p += 6;
    }
    return p;
}

// A negative count reads as empty, the same way Checker::array accepts it. The explicit int is
// needed because the stored count is 16 bits wide and std::max wants one type.
int ProjectView::cellCount() const
{
    return std::max<int>(0, header().cellCount);
}
// The index is not tested; it must be from 0 to cellCount() - 1. The same holds for the other
// indexed accessors and their counts.
CellRecord ProjectView::cell(int index) const
{
    return readCell(_data + header().cells + static_cast<std::size_t>(index) * kCellSize);
}
int ProjectView::packCount() const
{
    return std::max<int>(0, header().animePackCount);
}
AnimePackRecord ProjectView::pack(int index) const
{
    return readPack(_data + header().animePacks + static_cast<std::size_t>(index) * kPackSize);
}
PartRecord ProjectView::part(const AnimePackRecord& pack, int index) const
{
    return readPart(_data + pack.parts + static_cast<std::size_t>(index) * kPartSize);
}
AnimationRecord ProjectView::animation(const AnimePackRecord& pack, int index) const
{
    return readAnimation(_data + pack.animations + static_cast<std::size_t>(index) * kAnimationSize);
}
int ProjectView::effectCount() const
{
    return std::max<int>(0, header().effectFileCount);
}
EffectFileRecord ProjectView::effectFile(int index) const
{
    return readEffectFile(_data + header().effectFiles + static_cast<std::size_t>(index) * kEffectFileSize);
}
EffectNodeRecord ProjectView::effectNode(const EffectFileRecord& file, int index) const
{
    return readEffectNode(_data + file.nodes + static_cast<std::size_t>(index) * kEffectNodeSize);
}
std::int32_t ProjectView::effectElement(const EffectNodeRecord& node, int index) const
{
    return s32(_data + node.elements + static_cast<std::size_t>(index) * 4);
}

// Returns the first part record of the frame. There is one record for each part of the pack, so
// the caller decodes partCount of them in a row.
const std::uint8_t* ProjectView::frameData(const AnimationRecord& anim, int frame) const
{
    if (frame < 0 || frame >= anim.frameCount)
        return nullptr;
    return _data + s32(_data + anim.frames + static_cast<std::size_t>(frame) * 4);
}

// Two kinds of zero mean no data: a zero table offset for the whole animation and a zero entry for
// one frame. The table test must come first, or the entry would be read from the file header.
const std::uint8_t* ProjectView::userData(const AnimationRecord& anim, int frame) const
{
    if (anim.userData == 0 || frame < 0 || frame >= anim.frameCount)
        return nullptr;
    const std::int32_t entry = s32(_data + anim.userData + static_cast<std::size_t>(frame) * 4);
    return entry == 0 ? nullptr : _data + entry;
}

// A zero entry ends the table early: with labelCount 5 and a zero in the third entry, the result
// is 2. The Checker stops at the same entry and leaves later ones unchecked, so label() may only
// be given an index below this result.
int ProjectView::labelCount(const AnimationRecord& anim) const
{
    if (anim.labels == 0)
        return 0;
    int n = 0;
    for (; n < anim.labelCount; ++n) {
        if (s32(_data + anim.labels + static_cast<std::size_t>(n) * 4) == 0)
            break;
    }
    return n;
}

LabelRecord ProjectView::label(const AnimationRecord& anim, int index) const
{
    return readLabel(_data + s32(_data + anim.labels + static_cast<std::size_t>(index) * 4));
}

// Compares whole names, case included, in table order. A label without a name has the string "",
// so it matches an empty search name.
int ProjectView::labelFrame(const AnimationRecord& anim, const char* name) const
{
    const int n = labelCount(anim);
    for (int i = 0; i < n; ++i) {
        const LabelRecord l = label(anim, i);
        if (std::strcmp(string(l.name), name) == 0)
            return l.frame;
    }
    return -1;
}

// ------------------------------------------------------------------------------------------------
// The check

namespace {

// One pass over one buffer. Each method tests a range before it reads from it, stops at the first
// bad record and passes false up to run. The read functions are shared with ProjectView, so both
// see the same fields.
class Checker {
public:
    Checker(const std::uint8_t* data, std::size_t size, std::string& error)
        : _d(data)
        , _n(size)
        , _error(error)
    {
    }

    bool run();

private:
    // Always returns false, so a check can report and leave in one statement. Longer texts would
    // be cut to fit the buffer.
    bool fail(const char* what, std::int64_t offset)
    {
        char buf[200];
        std::snprintf(buf, sizeof buf, "%s (offset %lld)", what, static_cast<long long>(offset));
        _error = buf;
        return false;
    }
    // A range of `len` bytes at `offset` inside the file.
    bool inside(std::int64_t offset, std::int64_t len) const
    {
        // The length is compared with the bytes left after offset instead of adding the two, so a
        // large value cannot overflow. In a 100-byte file, offset 96 with length 4 passes and with
        // length 5 fails. An offset equal to the size passes only with length 0.
        return offset >= 0 && len >= 0 && offset <= static_cast<std::int64_t>(_n)
            && len <= static_cast<std::int64_t>(_n) - offset;
    }
    bool array(std::int64_t offset, std::int64_t count, std::int64_t recordSize) const
    {
        // An empty or negative count passes whatever the offset is, since no element will be read.
        // The product is taken in 64 bits.
        return count <= 0 || inside(offset, count * recordSize);
    }
    // 0 (none) or a NUL-terminated string inside the file.
    bool str(std::int32_t offset) const
    {
        if (offset == 0)
            return true;
        if (!inside(offset, 1))
            return false;
        // The search is limited to the rest of the file. The test above guarantees at least one
        // byte there.
        return std::memchr(_d + offset, 0, _n - static_cast<std::size_t>(offset)) != nullptr;
    }

    bool checkCells(const Header& h);
    bool checkPack(const AnimePackRecord& pack, std::int64_t at);
    bool checkAnimation(const AnimationRecord& anim, int partCount, std::int64_t at);
    bool checkFrame(std::int64_t offset, int partCount);
    bool checkUserData(std::int64_t offset, int partCount);
    bool checkEffect(const EffectFileRecord& file, std::int64_t at);

    const std::uint8_t* _d;
    std::size_t _n;
    // Refers to the caller's string, which must outlive the Checker. It is written only on
    // failure.
    std::string& _error;
};

bool Checker::run()
{
    if (_n < kHeaderSize)
        return fail("header: file shorter than the header", 0);
    const Header h = readHeader(_d);
    if (!str(h.imageBaseDir))
        return fail("header: image folder string", 12);
    // The three arrays must be known to lie inside the file before the loops below read their
    // records. The number passed to fail is where the offset field sits in the header.
    if (!array(h.cells, h.cellCount, kCellSize))
        return fail("header: cell array", 16);
    if (!array(h.animePacks, h.animePackCount, kPackSize))
        return fail("header: anime pack array", 20);
    if (!array(h.effectFiles, h.effectFileCount, kEffectFileSize))
        return fail("header: effect file array", 24);
    if (!checkCells(h))
        return false;
    for (int i = 0; i < h.animePackCount; ++i) {
        const std::int64_t at = h.animePacks + static_cast<std::int64_t>(i) * kPackSize;
        if (!checkPack(readPack(_d + at), at))
            return false;
    }
    for (int i = 0; i < h.effectFileCount; ++i) {
        const std::int64_t at = h.effectFiles + static_cast<std::int64_t>(i) * kEffectFileSize;
        if (!checkEffect(readEffectFile(_d + at), at))
            return false;
    }
    return true;
}

// Relies on run having checked the cell array. Cells may point to the same map record, which is
// then simply checked again.
bool Checker::checkCells(const Header& h)
{
    for (int i = 0; i < h.cellCount; ++i) {
        const std::int64_t at = h.cells + static_cast<std::int64_t>(i) * kCellSize;
        const CellRecord c = readCell(_d + at);
        if (!str(c.name))
            return fail("cell: name string", at);
        // Unlike a string offset, 0 does not stand for none here: the 14 bytes are read for each
        // cell.
        if (!inside(c.cellMap, kCellMapSize))
            return fail("cell: cell map record", at);
        const CellMapRecord m = readCellMap(_d + c.cellMap);
        if (!str(m.name) || !str(m.imagePath))
            return fail("cell map: name or image path string", c.cellMap);
        if (m.index < 0)
            return fail("cell map: negative texture slot", c.cellMap);
    }
    return true;
}

bool Checker::checkPack(const AnimePackRecord& pack, std::int64_t at)
{
    if (!str(pack.name))
        return fail("anime pack: name string", at);
    if (pack.partCount > kMaxParts)
        return fail("anime pack: more than 512 parts", at);
    if (!array(pack.parts, pack.partCount, kPartSize))
        return fail("anime pack: part array", at);
    if (!array(pack.animations, pack.animationCount, kAnimationSize))
        return fail("anime pack: animation array", at);
    // A negative count becomes 0 before it is passed on, because checkFrame and checkUserData
    // compare part indexes with it.
    const int partCount = std::max<int>(0, pack.partCount);
    // Part 0 is the root and its parentIndex is not tested. For part 3 only parents 0, 1 and 2 are
    // accepted, which also rules out loops in the tree.
    for (int i = 0; i < partCount; ++i) {
        const std::int64_t pat = pack.parts + static_cast<std::int64_t>(i) * kPartSize;
        const PartRecord p = readPart(_d + pat);
        if (!str(p.name) || !str(p.instanceAnime) || !str(p.effectName) || !str(p.colorLabel))
            return fail("part: string", pat);
        // The matrices are built in index order from the parent's, so a parent must come first.
        if (i > 0 && (p.parentIndex < 0 || p.parentIndex >= i))
            return fail("part: parent index", pat);
    }
    for (int i = 0; i < pack.animationCount; ++i) {
        const std::int64_t aat = pack.animations + static_cast<std::int64_t>(i) * kAnimationSize;
        if (!checkAnimation(readAnimation(_d + aat), partCount, aat))
            return false;
    }
    return true;
}

// The part count comes from the pack, since neither the initial values nor the frame streams store
// how many parts they cover.
bool Checker::checkAnimation(const AnimationRecord& a, int partCount, std::int64_t at)
{
    if (!str(a.name))
        return fail("animation: name string", at);
    if (a.fps <= 0)
        return fail("animation: fps not above 0", at);
    // Other negative counts pass as empty, but this one is refused.
    if (a.frameCount < 0)
        return fail("animation: negative frame count", at);
    // decodeFramePart picks a block by part index, so there must be one 124-byte block per part.
    // With 3 parts that is 372 bytes.
    if (partCount > 0 && !inside(a.initialValues, static_cast<std::int64_t>(partCount) * kInitialValuesSize))
        return fail("animation: initial values", at);
    if (!array(a.frames, a.frameCount, 4))
        return fail("animation: frame table", at);
    for (int f = 0; f < a.frameCount; ++f) {
        if (!checkFrame(s32(_d + a.frames + static_cast<std::int64_t>(f) * 4), partCount))
            return false;
    }
    if (a.userData != 0) {
        if (!array(a.userData, a.frameCount, 4))
            return fail("animation: user data table", at);
        for (int f = 0; f < a.frameCount; ++f) {
            const std::int32_t entry = s32(_d + a.userData + static_cast<std::int64_t>(f) * 4);
            if (entry != 0 && !checkUserData(entry, partCount))
                return false;
        }
    }
    if (a.labels != 0 && a.labelCount > 0) {
        if (!array(a.labels, a.labelCount, 4))
            return fail("animation: label table", at);
        for (int i = 0; i < a.labelCount; ++i) {
            const std::int32_t entry = s32(_d + a.labels + static_cast<std::int64_t>(i) * 4);
            if (entry == 0)
                break;
            if (!inside(entry, kLabelSize) || !str(s32(_d + entry)))
                return fail("label record", entry);
        }
    }
    return true;
}

// Walks the frame as decodeFramePart does but only measures it. A record's length is known only
// from its flags, so one record has to be measured before the next can be found.
bool Checker::checkFrame(std::int64_t offset, int partCount)
{
    std::int64_t p = offset;
    for (int k = 0; k < partCount; ++k) {
        if (!inside(p, 6))
            return fail("frame part record: outside the file", p);
        const int index = s16(_d + p);
        // The index selects a block of initial values in decodeFramePart, so it must be below the
        // part count. Records may come in any order.
        if (index < 0 || index >= partCount)
            return fail("frame part record: part index", p);
        const std::uint32_t flags = u32(_d + p + 2);
        // Not yet known to be inside the file. The block headers read from here on are each tested
        // first, and the test at the end covers the whole record.
        std::int64_t end = p + 6 + static_cast<std::int64_t>(valueBytes(flags));
        if (flags & kVertex) {
            if (!inside(end, 2))
                return fail("frame part record: vertex block", p);
            // Only the low four mask bits count, as in the decoder, which looks at four corners.
            // The vertex block must be measured before the colour blend because it comes first in
            // the stream.
            end += 2 + 4 * std::popcount(static_cast<unsigned>(u16(_d + end) & 0xF));
        }
        if (flags & kColorBlend) {
            if (!inside(end, 2))
                return fail("frame part record: colour blend block", p);
            const std::uint16_t header = u16(_d + end);
            // Header 0x1002 has the single bit, so one entry and 10 bytes; 0x0F02 has four mask
            // bits, so four entries and 34 bytes.
            const int entries = (header & 0x1000) ? 1 : std::popcount(static_cast<unsigned>((header >> 8) & 0xF));
            end += 2 + 8 * entries;
        }
        if (!inside(p, end - p))
            return fail("frame part record: values past the end", p);
        p = end;
    }
    return true;
}

bool Checker::checkUserData(std::int64_t offset, int partCount)
{
    if (!inside(offset, 2))
        return fail("user data: record count", offset);
    const int count = u16(_d + offset);
    std::int64_t p = offset + 2;
    for (int i = 0; i < count; ++i) {
        if (!inside(p, 4))
            return fail("user data record: outside the file", p);
        const std::uint16_t flags = u16(_d + p);
        // With no parts, any record is refused, as no index is below 0.
        if (u16(_d + p + 2) >= partCount)
            return fail("user data record: part index", p);
        std::int64_t len = 4;
        if (flags & kUdInteger)
            len += 4;
        if (flags & kUdRect)
            len += 16;
        if (flags & kUdPoint)
            len += 8;
        if (flags & kUdString)
            len += 6;
        if (!inside(p, len))
            return fail("user data record: values past the end", p);
        if (flags & kUdString) {
            // The string fields come last in the record, so they are found from its end. With an
            // integer and a string, len is 4 + 4 + 6 = 14: the length is at p + 8 and the offset
            // at p + 10.
            const std::uint16_t strLen = u16(_d + p + len - 6);
            const std::int32_t strOff = s32(_d + p + len - 4);
            // str accepts 0 as no string, but a record that flags one must point at it. The extra
            // byte leaves room for the terminator after the stated length.
            if (strOff == 0 || !inside(strOff, static_cast<std::int64_t>(strLen) + 1) || !str(strOff))
                return fail("user data record: string", p);
        }
        p += len;
    }
    return true;
}

bool Checker::checkEffect(const EffectFileRecord& file, std::int64_t at)
{
    if (!str(file.name))
        return fail("effect file: name string", at);
    if (!array(file.nodes, file.nodeCount, kEffectNodeSize))
        return fail("effect file: node array", at);
    for (int i = 0; i < file.nodeCount; ++i) {
        const std::int64_t nat = file.nodes + static_cast<std::int64_t>(i) * kEffectNodeSize;
        const EffectNodeRecord n = readEffectNode(_d + nat);
        // Looser than the rule for parts: a negative parent passes for any node, while a parent at
        // or after the node itself is refused.
        if (i > 0 && n.parentIndex >= i)
            return fail("effect node: parent index", nat);
        if (!array(n.elements, n.elementCount, 4))
            return fail("effect node: element table", nat);
        for (int e = 0; e < n.elementCount; ++e) {
            const std::int32_t eo = s32(_d + n.elements + static_cast<std::int64_t>(e) * 4);
            // The kind word must be readable before it can tell how many parameters follow.
            if (!inside(eo, 4))
                return fail("effect element: kind word", eo);
            // An unknown kind gives -1 and is accepted with only its kind word checked;
            // makeEffectElement returns null for it. Kind 5 has 4 parameters, so 4 + 16 = 20 bytes
            // must fit.
            const int params = effectElementParamCount(s32(_d + eo));
            if (params > 0 && !inside(eo, 4 + 4 * params))
                return fail("effect element: parameters", eo);
        }
    }
    return true;
}

} // namespace

// On success error keeps whatever it held, so callers must go by the return value.
bool checkProject(const std::uint8_t* data, std::size_t size, std::string& error)
{
    if (data == nullptr) {
        error = "no data";
        return false;
    }
    return Checker(data, size, error).run();
}

} // namespace anim::abp
