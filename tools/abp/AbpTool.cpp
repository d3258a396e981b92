// The project writer and describer. Layout of a written file, in order: header, cell array, cell
// map records (slot order), pack array, then per pack its parts, animations and each animation's
// initial values, frame table and frames, user data and labels; then effects (files, nodes,
// element tables, elements); last the string pool. References are patched once the pool is laid.
#include "tools/abp/AbpTool.h"

#include "anim/AbpFormat.h"
#include "engine/core/CCAtomicFile.h"
#include "engine/core/CCPlistXml.h"
#include "engine/core/CCValue.h"

#include <rapidjson/document.h>
#include <rapidjson/prettywriter.h>
#include <rapidjson/stringbuffer.h>
#include <zlib.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <set>

namespace abptool {

namespace abp = anim::abp;
using rapidjson::Value;

namespace {

// ------------------------------------------------------------------------------------------------
// Attributes and element parameters by name

struct NumAttr {
    // The key used in the JSON under "initial" and "keys". The describer hands it to rapidjson by
    // reference, without a copy, so it has to be a string that lives as long as the program, as a
    // literal does.
    const char* name;
    // The flag in a frame part's flag word that says the value is stored in that frame's record.
    std::uint32_t bit;
    bool edit; // applies only on frames that flag it
};

// Stream order of the numeric attributes (cell and opacity included).
constexpr NumAttr kAttrs[] = {
    { "cell", abp::kCell, false },
    { "x", abp::kPosX, false },
    { "y", abp::kPosY, false },
    { "z", abp::kPosZ, false },
    { "anchorX", abp::kAnchorX, false },
    { "anchorY", abp::kAnchorY, false },
    { "rotX", abp::kRotX, false },
    { "rotY", abp::kRotY, false },
    { "rotZ", abp::kRotZ, false },
    { "scaleX", abp::kScaleX, false },
    { "scaleY", abp::kScaleY, false },
    { "opacity", abp::kOpacity, false },
    { "sizeX", abp::kSizeX, true },
    { "sizeY", abp::kSizeY, true },
    { "uvMoveX", abp::kUvMoveX, true },
    { "uvMoveY", abp::kUvMoveY, true },
    { "uvRotation", abp::kUvRotation, true },
    { "uvScaleX", abp::kUvScaleX, true },
    { "uvScaleY", abp::kUvScaleY, true },
    { "radius", abp::kBoundingRadius, false },
};
// A position in kAttrs is the attribute number that attrSlot, attrGet and attrSet take: 0 is the
// cell, 11 the opacity, 19 the radius. Moving or inserting a row means renumbering the cases there
// too.
constexpr int kAttrCount = static_cast<int>(std::size(kAttrs));

// An attribute with no value of its own: the flag bit in the frame's flag word is the whole of it,
// so nothing follows it in the stream.
struct OnOffAttr {
    const char* name;
    std::uint32_t bit;
};
// Read for the "initial" block. The key reader in writeAnimation and the describer name the same
// three attributes themselves, so a fourth one has to be added in all three places.
constexpr OnOffAttr kOnOffAttrs[] = { { "hide", abp::kHide }, { "flipX", abp::kFlipX }, { "flipY", abp::kFlipY } };

// Finds the float field behind an attribute number. Cell (0) and opacity (11) are integers and get
// null, so attrGet and attrSet deal with those two before they dereference the result. The pointer
// is good as long as v is.
float* attrSlot(abp::PartValues& v, int a)
{
    switch (a) {
    case 1:
        return &v.posX;
    case 2:
        return &v.posY;
    case 3:
        return &v.posZ;
    case 4:
        return &v.anchorX;
    case 5:
        return &v.anchorY;
    case 6:
        return &v.rotX;
    case 7:
        return &v.rotY;
    case 8:
        return &v.rotZ;
    case 9:
        return &v.scaleX;
    case 10:
        return &v.scaleY;
    case 12:
        return &v.sizeX;
    case 13:
        return &v.sizeY;
    case 14:
        return &v.uvMoveX;
    case 15:
        return &v.uvMoveY;
    case 16:
        return &v.uvRotation;
    case 17:
        return &v.uvScaleX;
    case 18:
        return &v.uvScaleY;
    case 19:
        return &v.boundingRadius;
    default:
        return nullptr;
    }
}

// A double holds the 16-bit integers and the floats exactly, so two results can be compared with
// != to see whether a value differs from the initial one. The const_cast is for sharing attrSlot;
// nothing is written through it.
double attrGet(const abp::PartValues& v, int a)
{
    if (a == 0)
        return v.cellIndex;
    if (a == 11)
        return v.opacity;
    return *attrSlot(const_cast<abp::PartValues&>(v), a);
}

// Narrows the value to the type the file stores: an opacity of 127.6 becomes 128, a cell number
// loses its fraction, and the rest become floats. Reading back with attrGet therefore gives the
// stored value, not the one passed in.
void attrSet(abp::PartValues& v, int a, double value)
{
    if (a == 0)
        v.cellIndex = static_cast<std::int16_t>(value);
    else if (a == 11)
        v.opacity = static_cast<std::uint16_t>(std::lround(value));
    else
        *attrSlot(v, a) = static_cast<float>(value);
}

// One kind of emitter element. In the file it is the kind number followed by its parameters, four
// bytes each, in the order of params. The letter in types at the same position gives a parameter's
// type, and the end of that string ends the loops over the parameters, so both lists must stay
// equally long.
struct ElementKind {
    int kind;
    const char* name;
    const char* params[11];
    const char* types; // 'i' int, 'f' float, 'u' unsigned (colour)
};

// The rows may stand in any order, as they are looked up by name or by number, but the order of
// the parameters within a row is the file layout. "basic" has eleven of them and takes 4 + 11 * 4
// = 48 bytes; "infiniteEmit" has none and takes the 4 bytes of its number.
const ElementKind kElements[] = {
    { 1, "basic",
        { "priority", "maxParticles", "perEmission", "interval", "lifetime", "speedMin", "speedMax", "lifeMin",
            "lifeMax", "angle", "angleSpread" },
        "iiiiiffiiff" },
    { 2, "seed", { "seed" }, "i" },
    { 3, "delay", { "delay" }, "i" },
    { 4, "gravity", { "x", "y" }, "ff" },
    { 5, "position", { "xMin", "xMax", "yMin", "yMax" }, "ffff" },
    { 6, "rotation", { "min", "max", "speedMin", "speedMax" }, "ffff" },
    { 7, "rotationTrans", { "factor", "percent" }, "ff" },
    { 8, "transSpeed", { "min", "max" }, "ff" },
    { 9, "tangentialAcceleration", { "min", "max" }, "ff" },
    { 10, "initColor", { "min", "max" }, "uu" },
    { 11, "transColor", { "min", "max" }, "uu" },
    { 12, "alphaFade", { "in", "out" }, "ff" },
    { 13, "size", { "xMin", "xMax", "yMin", "yMax", "scaleMin", "scaleMax" }, "ffffff" },
    { 14, "transSize", { "xMin", "xMax", "yMin", "yMax", "scaleMin", "scaleMax" }, "ffffff" },
    { 15, "pointGravity", { "x", "y", "power" }, "fff" },
    { 16, "turnToDirection", { "value" }, "i" },
    { 17, "infiniteEmit", {}, "" },
};

// Used when writing. The match is exact, case included; null makes writeEffects refuse the
// element.
const ElementKind* elementByName(const std::string& name)
{
    for (const auto& e : kElements)
        if (name == e.name)
            return &e;
    return nullptr;
}
// Used when describing. Null means a number the table does not list, and describeProject then
// leaves that element out of the JSON.
const ElementKind* elementByKind(int kind)
{
    for (const auto& e : kElements)
        if (e.kind == kind)
            return &e;
    return nullptr;
}

// The position is both the bit in a corner mask and the index into the corner arrays, so "tl" with
// "br" gives the mask 1 + 8 = 9.
const char* const kCorners[4] = { "tl", "tr", "bl", "br" };
// The position is the number stored for a part's blend or a colour blend, so "add" is 2 here.
// Emitters number their blends differently, see effectBlendByName.
const char* const kBlendNames[4] = { "mix", "multiply", "add", "subtract" };

// ------------------------------------------------------------------------------------------------
// Byte output with patched references

class Out {
public:
    // Where the next byte will land. The buffer starts at the start of the file, so this is also
    // the file offset that references are made of.
    std::size_t pos() const { return _b.size(); }
    void u8(std::uint8_t v) { _b.push_back(v); }
    // Low byte first: 0x1234 goes out as 34 12. The wider writers are built on this one and keep
    // the same order whatever the machine's own is.
    void u16(std::uint16_t v)
    {
        u8(v & 0xFF);
        u8(v >> 8);
    }
    void s16(std::int16_t v) { u16(static_cast<std::uint16_t>(v)); }
    // Low half first, so 0x11223344 goes out as 44 33 22 11.
    void u32(std::uint32_t v)
    {
        u16(v & 0xFFFF);
        u16(v >> 16);
    }
    void s32(std::int32_t v) { u32(static_cast<std::uint32_t>(v)); }
    void f32(float v)
    {
        // The float's bits are copied into an integer and written as one: 1.0 is 0x3F800000 and
        // goes out as 00 00 80 3F.
        std::uint32_t u;
        std::memcpy(&u, &v, 4);
        u32(u);
    }
    // Serves as padding, and to reserve records and offset tables whose contents are known only
    // later. A reserved field that is not patched stays 0.
    void zeros(std::size_t n) { _b.insert(_b.end(), n, 0); }
    // Overwrites four bytes that are already there and does not grow the buffer, so the place must
    // have been written or reserved before. The cast to unsigned makes the shifts plain for
    // negative values too.
    void putS32(std::size_t at, std::int32_t v)
    {
        for (int i = 0; i < 4; ++i)
            _b[at + i] = static_cast<std::uint8_t>(static_cast<std::uint32_t>(v) >> (8 * i));
    }
    void putS16(std::size_t at, std::int16_t v)
    {
        _b[at] = static_cast<std::uint8_t>(v & 0xFF);
        _b[at + 1] = static_cast<std::uint8_t>(static_cast<std::uint16_t>(v) >> 8);
    }
    // A string reference written later, when the pool is laid out.
    void str(const std::string& s)
    {
        // The position is noted before the placeholder is written, so it names the first of the
        // four bytes that finish() fills in.
        _strings.emplace_back(pos(), s);
        s32(0);
    }
    // For a string field inside a record reserved with zeros(). Nothing is appended here; the four
    // bytes must already exist by the time finish() runs.
    void strAt(std::size_t at, const std::string& s) { _strings.emplace_back(at, s); }
    // Lays out the pool at the end of the buffer and fills in every string reference. It has to
    // run once and last: a string registered after it would keep its placeholder, and a second run
    // would append the pool again.
    void finish()
    {
        // Pool in first-use order, so that the layout follows the description.
        std::map<std::string, std::size_t> placed;
        // The order is that of the str() and strAt() calls, not that of the places in the file. A
        // pack's name, for instance, is registered after its parts and animations and so comes
        // later in the pool.
        for (const auto& [at, s] : _strings) {
            auto it = placed.find(s);
            // Equal strings share one copy. If "root" is registered three times, its five bytes
            // are stored once and the three references get the same offset.
            if (it == placed.end()) {
                // The offset is taken before the characters are appended, so it points at the
                // first of them.
                it = placed.emplace(s, pos()).first;
                _b.insert(_b.end(), s.begin(), s.end());
                u8(0);
            }
            putS32(at, static_cast<std::int32_t>(it->second));
        }
    }
    // Gives out the buffer itself, which lets writeProject move the bytes away instead of copying
    // them. The references are complete once finish() has run.
    std::vector<std::uint8_t>& bytes() { return _b; }

private:
    std::vector<std::uint8_t> _b;
    // Each entry is the place of a four-byte reference and the text it shall point to, kept until
    // finish().
    std::vector<std::pair<std::size_t, std::string>> _strings;
};

// ------------------------------------------------------------------------------------------------
// PNG of one colour, for art that does not exist yet

void pngChunk(std::string& out, const char* type, const std::string& data)
{
    // PNG stores its integers high byte first, the reverse of what Out does, hence a writer of its
    // own.
    auto be32 = [&out](std::uint32_t v) {
        for (int i = 3; i >= 0; --i)
            out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
    };
    // The length counts the data alone, while the checksum below covers the four type letters as
    // well. That is why the two are joined into one string first.
    be32(static_cast<std::uint32_t>(data.size()));
    const std::string typed = std::string(type, 4) + data;
    out += typed;
    be32(static_cast<std::uint32_t>(
        crc32(0, reinterpret_cast<const Bytef*>(typed.data()), static_cast<uInt>(typed.size()))));
}

// A pixel belongs to the border when it lies fewer than border pixels from a side. With a width of
// 16 and a border of 2 those are columns 0, 1, 14 and 15. A border of 0 colours nothing, and one
// of half the size or more covers the whole picture.
std::string solidPng(int w, int h, const std::uint8_t rgba[4], int border, const std::uint8_t borderRgba[4])
{
    std::vector<std::uint8_t> pixels;
    pixels.reserve(static_cast<std::size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const bool edge = x < border || y < border || x >= w - border || y >= h - border;
            const std::uint8_t* c = edge ? borderRgba : rgba;
            pixels.insert(pixels.end(), c, c + 4);
        }
    }
    return encodePng(w, h, pixels);
}

// ------------------------------------------------------------------------------------------------
// The writer

struct Fail {
    // The text that writeProject hands back as its error: the place in the description, then what
    // is wrong there.
    std::string message;
};

// Leaves the writer from any depth by throwing; writeProject catches it. The where text is a path
// into the description such as packs[0].parts[2]. As it does not return, functions like
// blendByName can end on it without a return value.
[[noreturn]] void fail(const std::string& where, const std::string& what)
{
    throw Fail { where + ": " + what };
}

// Null both for a missing member and for a value that is no object, so the getters built on it
// treat a non-object as one without members. The pointer leads into the parsed document and lives
// as long as that does.
const Value* member(const Value& v, const char* name)
{
    if (!v.IsObject())
        return nullptr;
    auto it = v.FindMember(name);
    return it == v.MemberEnd() ? nullptr : &it->value;
}

// A missing member gives the default, or fails when it is required. A member that is present with
// another type fails in either case, and that includes an explicit null.
std::string getString(
    const Value& v, const char* name, const std::string& where, const std::string& def = "", bool required = false)
{
    const Value* m = member(v, name);
    if (m == nullptr) {
        if (required)
            fail(where, std::string("\"") + name + "\" is missing");
        return def;
    }
    if (!m->IsString())
        fail(where, std::string("\"") + name + "\" is not a string");
    return m->GetString();
}

// Missing gives the default; present but not a number fails. Integers come back as doubles too,
// which getInt relies on.
double getNumber(const Value& v, const char* name, const std::string& where, double def)
{
    const Value* m = member(v, name);
    if (m == nullptr)
        return def;
    if (!m->IsNumber())
        fail(where, std::string("\"") + name + "\" is not a number");
    return m->GetDouble();
}

// Takes whole numbers in any notation, so 3.0 passes and 3.5 fails. The default goes through the
// same test as a given value. The limits are those of a signed 16-bit field unless the caller
// names others, since most integers in the file are stored that way.
int getInt(const Value& v, const char* name, const std::string& where, int def, int lo = -32768, int hi = 32767)
{
    const double d = getNumber(v, name, where, def);
    if (d != std::floor(d) || d < lo || d > hi)
        fail(where, std::string("\"") + name + "\" out of range");
    return static_cast<int>(d);
}

const Value& getArray(const Value& v, const char* name, const std::string& where, bool required = false)
{
    // One empty list shared by all calls. Returning it by reference lets callers loop over an
    // absent list without a null test, and the reference stays valid when a caller keeps its
    // address, as writeEffects does.
    static const Value empty(rapidjson::kArrayType);
    const Value* m = member(v, name);
    if (m == nullptr) {
        if (required)
            fail(where, std::string("\"") + name + "\" is missing");
        return empty;
    }
    if (!m->IsArray())
        fail(where, std::string("\"") + name + "\" is not a list");
    return *m;
}

// Absent means 0, "mix". Otherwise a number from 0 to 3 or one of the four names is taken, and
// anything else fails.
int blendByName(const Value* v, const std::string& where)
{
    if (v == nullptr)
        return 0;
    // Numbers are accepted beside the names because the describer writes blends as numbers.
    if (v->IsInt() && v->GetInt() >= 0 && v->GetInt() <= 3)
        return v->GetInt();
    if (v->IsString())
        for (int i = 0; i < 4; ++i)
            if (std::string(v->GetString()) == kBlendNames[i])
                return i;
    fail(where, "unknown blend");
}

// An emitter's particle blend: 0 by alpha ("mix"), 1 additive ("add"); other numbers as given.
int effectBlendByName(const Value* v, const std::string& where)
{
    if (v == nullptr)
        return 0;
    // Numbers pass through as they are, so 2 stays 2 although no name here stands for it.
    if (v->IsInt() && v->GetInt() >= 0 && v->GetInt() <= 3)
        return v->GetInt();
    if (v->IsString() && (std::string(v->GetString()) == "mix" || std::string(v->GetString()) == "alpha"))
        return 0;
    if (v->IsString() && std::string(v->GetString()) == "add")
        return 1;
    fail(where, "unknown particle blend");
}

// A cell of a cell map: its rectangle in the picture and its pivot. The map is held by name, and
// run() turns that into a reference to the map's record.
struct CellDesc {
    std::string map, name;
    int x = 0, y = 0, w = 0, h = 0;
    float pivotX = 0, pivotY = 0;
};
// A cell map as described. The numbers are held to 0 to 2 for wrap and 0 to 1 for filter when they
// are read.
struct MapDesc {
    std::string name, image;
    int wrap = 0, filter = 1;
};

// A part as described, with the parent already turned into an index; -1 marks the root. instance
// is an animation key of the form pack/animation and effect is an effect's name; both are checked
// at the end of run().
struct PartDesc {
    std::string name, instance, effect, colorLabel;
    int parent = -1, type = 0, bounds = 0, blend = 0;
};

// Turns one description into the bytes of a project. The cell maps are read into lists first;
// packs and effects are then written as they are read, with references between them checked at the
// end. Any error leaves through fail(), and the contents of out are then not a usable project.
class Writer {
public:
    Writer(const WriteOptions& options)
        : _opt(options)
    {
    }
    // Meant for one call on a fresh Writer: the lists and name sets below are filled as it goes
    // and are not cleared.
    void run(const rapidjson::Document& doc);
    Out out;

private:
    void readCellMaps(const Value& maps);
    void readSheet(const Value& map, MapDesc& m, const std::string& where);
    int cellByRef(const Value& v, const std::string& where) const;
    void writePack(const Value& pack, std::size_t recordAt, const std::string& where);
    void writeAnimation(
        const Value& anim, const std::vector<PartDesc>& parts, std::size_t recordAt, const std::string& where);
    void writeEffects(const Value& effects);
    void checkEmitter(const Value* elements, const std::string& where);

    // A reference, so the options must outlive the writer. In writeProject both live within the
    // same call.
    const WriteOptions& _opt;
    std::vector<MapDesc> _maps;
    // All cells of all maps in one list. The position is the cell number stored in the file, so
    // the list must be complete before the first reference to a cell is resolved.
    std::vector<CellDesc> _cells;
    // Every pack/animation key written so far; run() holds the pending instances against it.
    std::set<std::string> _animKeys;
    std::set<std::string> _effectNames;
    // References are gathered while the packs are written and looked up afterwards, because a part
    // may name an animation of a later pack, or an effect, and effects come after all packs.
    std::vector<std::pair<std::string, std::string>> _pendingInstances; // where, key
    std::vector<std::pair<std::string, std::string>> _pendingEffects;
};

// Adds a cell for each frame of a property-list sprite sheet, after the cells already listed. The
// pivots stay 0, and the names are tested for duplicates by the caller.
void Writer::readSheet(const Value& map, MapDesc& m, const std::string& where)
{
    const std::string sheet = getString(map, "sheet", where);
    const std::filesystem::path path = std::filesystem::path(_opt.baseDir) / sheet;
    std::ifstream in(path, std::ios::binary);
    if (!in)
        fail(where, "cannot read sprite sheet " + path.string());
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const engine::Value root = engine::PlistXml::parse(text.data(), text.size());
    if (root.getType() != engine::Value::Type::MAP)
        fail(where, "sprite sheet is not a property list");
    const auto& top = root.asValueMap();
    auto frames = top.find("frames");
    if (frames == top.end() || frames->second.getType() != engine::Value::Type::MAP)
        fail(where, "sprite sheet has no frames");
    std::vector<std::string> names;
    // The names are sorted so that the cell numbers do not depend on the order in which the value
    // map hands out its entries; the same sheet then gives the same file.
    for (const auto& [name, value] : frames->second.asValueMap())
        names.push_back(name);
    std::sort(names.begin(), names.end());
    for (const std::string& name : names) {
        const engine::Value& fv = frames->second.asValueMap().at(name);
        if (fv.getType() != engine::Value::Type::MAP)
            fail(where, "frame " + name + " is not a dictionary");
        const auto& f = fv.asValueMap();
        auto rotated = f.find("rotated");
        // A cell record has no field for a rotation, so such a frame could not be described and is
        // refused.
        if (rotated != f.end() && rotated->second.asBool())
            fail(where, "frame " + name + " is rotated");
        auto rectIt = f.find("frame");
        // Sheets name the rectangle in one of two ways; "frame" is tried first, "textureRect" when
        // it is absent.
        if (rectIt == f.end())
            rectIt = f.find("textureRect");
        if (rectIt == f.end())
            fail(where, "frame " + name + " has no rectangle");
        int x = 0, y = 0, w = 0, h = 0;
        // The rectangle is a string such as {{2,4},{30,40}}, giving x 2, y 4, width 30 and height
        // 40. Fewer than four numbers read means the text has another form.
        if (std::sscanf(rectIt->second.asString().c_str(), "{{%d,%d},{%d,%d}}", &x, &y, &w, &h) != 4)
            fail(where, "frame " + name + " rectangle unreadable");
        CellDesc c;
        c.map = m.name;
        // The folder and the last extension are dropped: "ui/ok.png" becomes "ok". Two frames that
        // differ in nothing else end up with the same name and are refused by readCellMaps.
        c.name = std::filesystem::path(name).stem().string();
        c.x = x;
        c.y = y;
        c.w = w;
        c.h = h;
        _cells.push_back(c);
    }
}

// Reads every cell map into _maps and _cells and, when images are asked for, draws the plain
// pictures of those with a "shape". Such pictures are written at once, so they stay on disk even
// if a later part of the description is refused.
void Writer::readCellMaps(const Value& maps)
{
    std::set<std::string> mapNames;
    for (rapidjson::SizeType i = 0; i < maps.Size(); ++i) {
        const Value& map = maps[i];
        const std::string where = "cellMaps[" + std::to_string(i) + "]";
        MapDesc m;
        m.name = getString(map, "name", where, "", true);
        if (!mapNames.insert(m.name).second)
            fail(where, "duplicate cell map name " + m.name);
        m.image = getString(map, "image", where, "", true);
        m.wrap = getInt(map, "wrap", where, 0, 0, 2);
        m.filter = getInt(map, "filter", where, 1, 0, 1);
        _maps.push_back(m);
        std::set<std::string> cellNames;
        // The first cell of this map in the common list. The duplicate test below starts here, so
        // a name may be used again in another map but not within one.
        const std::size_t first = _cells.size();
        if (member(map, "sheet") != nullptr)
            readSheet(map, m, where);
        // A map may have both a sheet and listed cells; the sheet's come first in the numbering.
        const Value& cells = getArray(map, "cells", where);
        for (rapidjson::SizeType j = 0; j < cells.Size(); ++j) {
            const std::string cw = where + ".cells[" + std::to_string(j) + "]";
            CellDesc c;
            c.map = m.name;
            c.name = getString(cells[j], "name", cw, "", true);
            c.x = getInt(cells[j], "x", cw, 0);
            c.y = getInt(cells[j], "y", cw, 0);
            // Width and height go up to 65535 because they are stored unsigned, while x and y are
            // signed and keep the default limits.
            c.w = getInt(cells[j], "w", cw, 0, 0, 65535);
            c.h = getInt(cells[j], "h", cw, 0, 0, 65535);
            c.pivotX = static_cast<float>(getNumber(cells[j], "pivotX", cw, 0));
            c.pivotY = static_cast<float>(getNumber(cells[j], "pivotY", cw, 0));
            _cells.push_back(c);
        }
        for (std::size_t k = first; k < _cells.size(); ++k)
            if (!cellNames.insert(_cells[k].name).second)
                fail(where, "duplicate cell name " + _cells[k].name);
        if (const Value* shape = member(map, "shape"); shape != nullptr && _opt.writeImages) {
            const std::string sw = where + ".shape";
            const int w = getInt(*shape, "width", sw, 16, 1, 4096);
            const int h = getInt(*shape, "height", sw, 16, 1, 4096);
            std::uint8_t rgba[4] = { 255, 255, 255, 255 };
            std::uint8_t edge[4] = { 255, 255, 255, 255 };
            const Value& color = getArray(*shape, "color", sw);
            // The fill colour is set for the border too, so a border without "borderColor" does
            // not show. A shorter list leaves the remaining channels at 255: [10, 20, 30] is an
            // opaque colour.
            for (rapidjson::SizeType k = 0; k < color.Size() && k < 4; ++k)
                rgba[k] = edge[k] = color[k].GetInt();
            const Value& bc = getArray(*shape, "borderColor", sw);
            for (rapidjson::SizeType k = 0; k < bc.Size() && k < 4; ++k)
                edge[k] = bc[k].GetInt();
            const int border = getInt(*shape, "border", sw, 0, 0, 4096);
            const std::filesystem::path path = std::filesystem::path(_opt.baseDir) / m.image;
            std::error_code ec;
            std::filesystem::create_directories(path.parent_path(), ec);
            if (!engine::AtomicFile::write(path.string(), solidPng(w, h, rgba, border, edge)))
                fail(sw, "cannot write " + path.string());
        }
    }
}

// Resolves "map/name" or a bare "name" to a cell number. The number -1 means no cell and is the
// one number accepted. The text is split at the first slash; a bare name takes the first match in
// list order, so a name used in several maps needs the map in front to pick another.
int Writer::cellByRef(const Value& v, const std::string& where) const
{
    if (v.IsInt() && v.GetInt() == -1)
        return -1;
    if (!v.IsString())
        fail(where, "cell reference is not a string");
    const std::string ref = v.GetString();
    const auto slash = ref.find('/');
    const std::string map = slash == std::string::npos ? "" : ref.substr(0, slash);
    const std::string name = slash == std::string::npos ? ref : ref.substr(slash + 1);
    for (std::size_t i = 0; i < _cells.size(); ++i)
        if (_cells[i].name == name && (map.empty() || _cells[i].map == map))
            return static_cast<int>(i);
    fail(where, "unknown cell " + ref);
}

// Writes the file from front to back. Records that point at later data are reserved first and
// patched once the target's offset is known. The order matters: the cells must be read before any
// pack or effect refers to one, the pending references are checked when all names are known, and
// the string pool comes last.
void Writer::run(const rapidjson::Document& doc)
{
    if (!doc.IsObject())
        fail("description", "not an object");
    readCellMaps(getArray(doc, "cellMaps", "description"));

    // Header; the image folder stays 0 unless a description asks for one.
    out.zeros(12);
    const std::string baseDir = getString(doc, "imageBaseDir", "description");
    if (baseDir.empty())
        out.s32(0);
    else
        out.str(baseDir);
    // Three references are patched through this place: the cells at +0, the packs at +4 and the
    // effects at +8. Each stays 0 when its list is empty.
    const std::size_t headerRefs = out.pos();
    out.zeros(12);
    const Value& packs = getArray(doc, "packs", "description");
    const Value& effects = getArray(doc, "effects", "description");
    // The counts are stored as signed 16-bit numbers, which end at 32767.
    if (_cells.size() > 32767 || packs.Size() > 32767 || effects.Size() > 32767)
        fail("description", "too many");
    out.s16(static_cast<std::int16_t>(_cells.size()));
    out.s16(static_cast<std::int16_t>(packs.Size()));
    out.s16(static_cast<std::int16_t>(effects.Size()));
    out.zeros(2);

    // Cells, then their cell maps in first-reference order (the slot numbering).
    const std::size_t cellsAt = out.pos();
    std::vector<std::string> slotOrder;
    std::map<std::string, int> slotOf;
    // A map gets its slot when its first cell is met. With cells of the maps A, A, B the slots are
    // A 0 and B 1. A map without a cell gets neither a slot nor a record in the file.
    for (const CellDesc& c : _cells)
        if (slotOf.emplace(c.map, static_cast<int>(slotOrder.size())).second)
            slotOrder.push_back(c.map);
    // The cell records have a fixed size, so the place of the maps behind them can be worked out
    // before either is written. This holds as long as the loop below writes exactly kCellSize
    // bytes a cell; its calls add up to 44.
    const std::size_t mapsAt = cellsAt + _cells.size() * abp::kCellSize;
    for (const CellDesc& c : _cells) {
        out.str(c.name);
        out.s32(static_cast<std::int32_t>(mapsAt + slotOf[c.map] * abp::kCellMapSize));
        out.zeros(2);
        out.s16(static_cast<std::int16_t>(c.x));
        out.s16(static_cast<std::int16_t>(c.y));
        out.u16(static_cast<std::uint16_t>(c.w));
        out.u16(static_cast<std::uint16_t>(c.h));
        out.zeros(2);
        out.f32(c.pivotX);
        out.f32(c.pivotY);
        out.zeros(16);
    }
    for (std::size_t s = 0; s < slotOrder.size(); ++s) {
        // The search succeeds for each slot, since the slot names come from cells and each cell
        // took its map name from an entry of _maps.
        const MapDesc& m
            = *std::find_if(_maps.begin(), _maps.end(), [&](const MapDesc& d) { return d.name == slotOrder[s]; });
        out.str(m.name);
        out.str(m.image);
        out.s16(static_cast<std::int16_t>(s));
        out.s16(static_cast<std::int16_t>(m.wrap));
        out.s16(static_cast<std::int16_t>(m.filter));
    }
    out.putS32(headerRefs, _cells.empty() ? 0 : static_cast<std::int32_t>(cellsAt));

    // Packs.
    const std::size_t packsAt = out.pos();
    out.putS32(headerRefs + 4, packs.Empty() ? 0 : static_cast<std::int32_t>(packsAt));
    // The pack records must lie side by side, while the data of a pack varies in length. So all
    // records are reserved here and writePack fills each one in.
    out.zeros(packs.Size() * abp::kPackSize);
    std::set<std::string> packNames;
    for (rapidjson::SizeType i = 0; i < packs.Size(); ++i) {
        const std::string where = "packs[" + std::to_string(i) + "]";
        const std::string name = getString(packs[i], "name", where, "", true);
        // Animations are found by pack/animation, so two packs with one name could not be told
        // apart.
        if (!packNames.insert(name).second)
            fail(where, "duplicate pack name " + name);
        writePack(packs[i], packsAt + i * abp::kPackSize, where);
    }

    const std::size_t effectsAt = out.pos();
    out.putS32(headerRefs + 8, effects.Empty() ? 0 : static_cast<std::int32_t>(effectsAt));
    writeEffects(effects);

    // Run over all packs and effects at once, so the order in which they are described does not
    // matter. The place noted with each key lets the message name the part that asked for it.
    for (const auto& [where, key] : _pendingInstances)
        if (_animKeys.count(key) == 0)
            fail(where, "unknown instance animation " + key);
    for (const auto& [where, name] : _pendingEffects)
        if (_effectNames.count(name) == 0)
            fail(where, "unknown effect " + name);
    // Comes after the last str() and strAt() call, as these only note the strings.
    out.finish();
}

// Reads all parts before writing any, then writes the part records, reserves the animation
// records, has writeAnimation fill these, and last patches the pack's own record at recordAt.
void Writer::writePack(const Value& pack, std::size_t recordAt, const std::string& where)
{
    const std::string packName = getString(pack, "name", where);
    const Value& partsDesc = getArray(pack, "parts", where, true);
    if (partsDesc.Size() == 0)
        fail(where, "a pack needs at least one part");
    if (partsDesc.Size() > static_cast<unsigned>(abp::kMaxParts))
        fail(where, "more than 512 parts");
    std::vector<PartDesc> parts;
    std::map<std::string, int> index;
    for (rapidjson::SizeType i = 0; i < partsDesc.Size(); ++i) {
        const std::string pw = where + ".parts[" + std::to_string(i) + "]";
        const Value& p = partsDesc[i];
        PartDesc d;
        d.name = getString(p, "name", pw, "", true);
        if (index.count(d.name))
            fail(pw, "duplicate part name " + d.name);
        // The first part is the root. Any other part hangs under the named parent, or under the
        // root when none is named.
        const std::string parent = getString(p, "parent", pw);
        if (i == 0) {
            if (!parent.empty())
                fail(pw, "the root part has no parent");
        } else {
            const std::string pn = parent.empty() ? parts[0].name : parent;
            // The parent must already be in the index, so a parent's number is lower than its
            // child's. The part itself is entered further down, so it cannot be its own parent
            // either.
            auto it = index.find(pn);
            if (it == index.end())
                fail(pw, "parent " + pn + " is not listed before the part");
            d.parent = it->second;
        }
        d.type = getInt(p, "type", pw, 0, 0, 65535);
        d.bounds = getInt(p, "bounds", pw, 0);
        d.blend = blendByName(member(p, "blend"), pw);
        d.instance = getString(p, "instance", pw);
        d.effect = getString(p, "effect", pw);
        d.colorLabel = getString(p, "colorLabel", pw);
        // Only noted here; the animation or effect may not have been read yet.
        if (!d.instance.empty())
            _pendingInstances.emplace_back(pw, d.instance);
        if (!d.effect.empty())
            _pendingEffects.emplace_back(pw, d.effect);
        index[d.name] = static_cast<int>(i);
        parts.push_back(d);
    }
    const Value& anims = getArray(pack, "animations", where);
    const std::size_t partsAt = out.pos();
    for (std::size_t i = 0; i < parts.size(); ++i) {
        const PartDesc& d = parts[i];
        out.str(d.name);
        out.s16(static_cast<std::int16_t>(i));
        out.s16(static_cast<std::int16_t>(d.parent));
        out.u16(static_cast<std::uint16_t>(d.type));
        out.s16(static_cast<std::int16_t>(d.bounds));
        out.u16(static_cast<std::uint16_t>(d.blend));
        out.zeros(2);
        out.str(d.instance);
        out.str(d.effect);
        out.str(d.colorLabel);
    }
    const std::size_t animsAt = out.pos();
    // The animation records are reserved side by side for the same reason as the pack records:
    // frames, labels and user data of varying length follow them.
    out.zeros(anims.Size() * abp::kAnimationSize);
    std::set<std::string> animNames;
    for (rapidjson::SizeType i = 0; i < anims.Size(); ++i) {
        const std::string aw = where + ".animations[" + std::to_string(i) + "]";
        const std::string name = getString(anims[i], "name", aw, "", true);
        if (!animNames.insert(name).second)
            fail(aw, "duplicate animation name " + name);
        // Entered before the pending instances are checked in run(), so a part may also name an
        // animation of its own pack.
        _animKeys.insert(packName + "/" + name);
        writeAnimation(anims[i], parts, animsAt + i * abp::kAnimationSize, aw);
    }
    // Fills the 16 bytes of the pack record: name, parts and animations as references, then the
    // two counts.
    out.strAt(recordAt, packName);
    out.putS32(recordAt + 4, static_cast<std::int32_t>(partsAt));
    out.putS32(recordAt + 8, anims.Empty() ? 0 : static_cast<std::int32_t>(animsAt));
    out.putS16(recordAt + 12, static_cast<std::int16_t>(parts.size()));
    out.putS16(recordAt + 14, static_cast<std::int16_t>(anims.Size()));
}

// ------------------------------------------------------------------------------------------------
// Animations

struct Key {
    int frame = 0;
    // Points into the parsed description, which outlives the keys.
    const Value* value = nullptr; // null JSON value allowed for edits
};

// Checks a list of [frame, value] pairs and returns it with frames within the animation and
// strictly rising. The functions below rely on that order, and on no two keys sharing a frame. An
// empty list is returned as it is and the caller has to skip it.
std::vector<Key> readKeys(const Value& list, int frameCount, const std::string& where)
{
    if (!list.IsArray())
        fail(where, "keys are not a list");
    std::vector<Key> keys;
    for (rapidjson::SizeType i = 0; i < list.Size(); ++i) {
        const Value& k = list[i];
        if (!k.IsArray() || k.Size() != 2 || !k[0].IsInt())
            fail(where, "a key is [frame, value]");
        const int f = k[0].GetInt();
        if (f < 0 || f >= frameCount)
            fail(where, "key frame " + std::to_string(f) + " past the end");
        if (!keys.empty() && f <= keys.back().frame)
            fail(where, "key frames not in ascending order");
        keys.push_back({ f, &k[1] });
    }
    return keys;
}

// The key in force at frame f (the last at or before it; the first before any).
int keyAt(const std::vector<Key>& keys, int f)
{
    // With keys at frames 5 and 10, frame 3 gives key 0, frame 7 key 0 and frame 20 key 1. Frame 3
    // and frame 7 look the same here, so callers that treat frames before the first key
    // differently test for them separately.
    int k = 0;
    for (std::size_t i = 0; i < keys.size(); ++i)
        if (keys[i].frame <= f)
            k = static_cast<int>(i);
    return k;
}

double numberOf(const Value& v, const std::string& where)
{
    if (!v.IsNumber())
        fail(where, "key value is not a number");
    return v.GetDouble();
}

// Linear between number keys; exact on a key.
double interpolate(const std::vector<Key>& keys, int f, const std::string& where)
{
    // Keys [0, 0] and [10, 5] give 2 at frame 4: t is 0.4 of the way from 0 to 5. Before the first
    // key its value applies, and after the last key that one is held. The list must not be empty.
    const int k = keyAt(keys, f);
    const Key& a = keys[k];
    const double va = numberOf(*a.value, where);
    if (f <= a.frame || k + 1 >= static_cast<int>(keys.size()))
        return va;
    const Key& b = keys[k + 1];
    // A null ends a run of values, so there is nothing to move towards and the value is held up to
    // it.
    if (b.value->IsNull())
        return va;
    const double vb = numberOf(*b.value, where);
    // The divisor is at least 1, since readKeys lets no two keys share a frame.
    const double t = static_cast<double>(f - a.frame) / (b.frame - a.frame);
    return static_cast<float>(va + (vb - va) * t);
}

// Fields that are not given keep the value from def. The callers pass the initial values, so a key
// of {"start": 5} changes the start and takes the rest from there, not from the key before it.
// "loop" and "flags" are the JSON names of loopCount and loopFlags.
abp::InstanceValues readInstanceValues(const Value& v, const std::string& where, const abp::InstanceValues& def)
{
    if (!v.IsObject())
        fail(where, "instance values are not an object");
    abp::InstanceValues r = def;
    r.keyFrame = static_cast<std::int32_t>(getNumber(v, "keyFrame", where, r.keyFrame));
    r.start = static_cast<std::int32_t>(getNumber(v, "start", where, r.start));
    r.end = static_cast<std::int32_t>(getNumber(v, "end", where, r.end));
    r.loopCount = static_cast<std::int32_t>(getNumber(v, "loop", where, r.loopCount));
    r.speed = static_cast<float>(getNumber(v, "speed", where, r.speed));
    r.loopFlags = static_cast<std::int32_t>(getNumber(v, "flags", where, r.loopFlags));
    return r;
}

// Works like readInstanceValues, with the fields of an effect.
abp::EffectValues readEffectValues(const Value& v, const std::string& where, const abp::EffectValues& def)
{
    if (!v.IsObject())
        fail(where, "effect values are not an object");
    abp::EffectValues r = def;
    r.keyFrame = static_cast<std::int32_t>(getNumber(v, "keyFrame", where, r.keyFrame));
    r.startTime = static_cast<std::int32_t>(getNumber(v, "startTime", where, r.startTime));
    r.speed = static_cast<float>(getNumber(v, "speed", where, r.speed));
    r.loopFlags = static_cast<std::int32_t>(getNumber(v, "flags", where, r.loopFlags));
    return r;
}

// A corner that is not given leaves its mask bit clear, and writeFramePart then stores nothing for
// it. With "tl" and "br" the bits 0 and 3 are set, and two offsets follow in the file.
abp::VertexOffsets readVertex(const Value& v, const std::string& where)
{
    abp::VertexOffsets r;
    if (!v.IsObject())
        fail(where, "vertex offsets are not an object");
    for (int c = 0; c < 4; ++c) {
        const Value* d = member(v, kCorners[c]);
        if (d == nullptr)
            continue;
        if (!d->IsArray() || d->Size() != 2 || !(*d)[0].IsInt() || !(*d)[1].IsInt())
            fail(where, "a vertex offset is [dx, dy]");
        r.mask |= static_cast<std::uint16_t>(1u << c);
        r.dx[c] = static_cast<std::int16_t>((*d)[0].GetInt());
        r.dy[c] = static_cast<std::int16_t>((*d)[1].GetInt());
    }
    return r;
}

// Reads either one entry for the whole part, "all", or entries for single corners. An entry is a
// rate and a colour, and at least one is needed.
abp::ColorBlend readColorBlend(const Value& v, const std::string& where)
{
    abp::ColorBlend r;
    if (!v.IsObject())
        fail(where, "colour blend is not an object");
    r.type = blendByName(member(v, "type"), where);
    auto entry = [&](const Value& e, int c) {
        if (!e.IsArray() || e.Size() != 2 || !e[0].IsNumber() || !e[1].IsUint())
            fail(where, "a colour blend entry is [rate, 0xRRGGBB]");
        r.rate[c] = static_cast<float>(e[0].GetDouble());
        // The colour keeps its lower 24 bits; a higher byte in the description is dropped.
        r.color[c] = e[1].GetUint() & 0xFFFFFF;
    };
    // "all" takes precedence: corner entries beside it are not looked at. The entry is copied to
    // all four corners, although writeFramePart stores just the first of them.
    if (const Value* all = member(v, "all")) {
        r.single = true;
        r.mask = 0xF;
        for (int c = 0; c < 4; ++c)
            entry(*all, c);
        return r;
    }
    for (int c = 0; c < 4; ++c)
        if (const Value* e = member(v, kCorners[c])) {
            r.mask |= static_cast<std::uint16_t>(1u << c);
            entry(*e, c);
        }
    if (r.mask == 0)
        fail(where, "colour blend without an entry");
    return r;
}

// Writes the record of one part on one frame: part index, flag word, then the flagged values
// alone, in a fixed order. The records have no length field, so a reader finds the next one only
// by taking the same values in the same order; a change here needs the same change in
// abp::decodeFramePart.
void writeFramePart(Out& out, const abp::FramePart& fp)
{
    const abp::PartValues& v = fp.values;
    const std::uint32_t f = fp.flags;
    out.s16(static_cast<std::int16_t>(fp.partIndex));
    // "hide", "flipX" and "flipY" are complete with this word; no bytes follow for them.
    out.u32(f);
    if (f & abp::kCell)
        out.s16(v.cellIndex);
    // Listed in bit order from bit 4 to bit 13: posY, at index 1, is written when bit 5 is set.
    // The list and the flag constants must keep the same order.
    const float seq1[] = { v.posX, v.posY, v.posZ, v.anchorX, v.anchorY, v.rotX, v.rotY, v.rotZ, v.scaleX, v.scaleY };
    for (int i = 0; i < 10; ++i)
        if (f & (1u << (4 + i)))
            out.f32(seq1[i]);
    if (f & abp::kOpacity)
        out.u16(v.opacity);
    // The same scheme for the bits 17 to 24, from sizeX to the bounding radius.
    const float seq2[]
        = { v.sizeX, v.sizeY, v.uvMoveX, v.uvMoveY, v.uvRotation, v.uvScaleX, v.uvScaleY, v.boundingRadius };
    for (int i = 0; i < 8; ++i)
        if (f & (1u << (17 + i)))
            out.f32(seq2[i]);
    // An instance is stored whole, 24 bytes, even if a single field differs from the initial
    // values. The effect below takes 16 bytes in the same way.
    if (f & abp::kInstance) {
        out.s32(v.instance.keyFrame);
        out.s32(v.instance.start);
        out.s32(v.instance.end);
        out.s32(v.instance.loopCount);
        out.f32(v.instance.speed);
        out.s32(v.instance.loopFlags);
    }
    if (f & abp::kEffect) {
        out.s32(v.effect.keyFrame);
        out.s32(v.effect.startTime);
        out.f32(v.effect.speed);
        out.s32(v.effect.loopFlags);
    }
    if (f & abp::kVertex) {
        out.u16(fp.vertex.mask);
        // Two numbers for each corner in the mask, in corner order; the mask tells a reader how
        // many follow.
        for (int c = 0; c < 4; ++c)
            if (fp.vertex.mask & (1u << c)) {
                out.s16(fp.vertex.dx[c]);
                out.s16(fp.vertex.dy[c]);
            }
    }
    if (f & abp::kColorBlend) {
        const abp::ColorBlend& b = fp.blend;
        // The low byte is the blend, bits 8 to 11 are the corners, and 0x1000 marks one entry for
        // the whole part. Blend 2 on "tl" and "tr" gives 0x0302; for the whole part it gives
        // 0x1002.
        out.u16(static_cast<std::uint16_t>((b.type & 0xFF) | (b.single ? 0x1000 : (b.mask & 0xF) << 8)));
        for (int c = 0; c < 4; ++c) {
            // A single entry is stored once, from corner 0; otherwise one entry follows for each
            // corner in the mask.
            if (b.single ? c == 0 : (b.mask & (1u << c)) != 0) {
                out.f32(b.rate[c]);
                out.u32(b.color[c]);
            }
        }
    }
}

// Writes all values of a part whether they are used or not, so the record has a fixed size and can
// be reached by part number. The calls add up to 124 bytes, which has to agree with
// kInitialValuesSize.
void writeInitial(Out& out, int index, const abp::PartValues& v)
{
    out.s16(static_cast<std::int16_t>(index));
    out.zeros(2);
    out.u32(0);
    out.s16(v.cellIndex);
    out.u16(v.opacity);
    // The order is that of kAttrs without cell and opacity, which were written above as 16-bit
    // numbers.
    const float fs[] = { v.posX, v.posY, v.posZ, v.anchorX, v.anchorY, v.rotX, v.rotY, v.rotZ, v.scaleX, v.scaleY,
        v.sizeX, v.sizeY, v.uvMoveX, v.uvMoveY, v.uvRotation, v.uvScaleX, v.uvScaleY, v.boundingRadius };
    for (float x : fs)
        out.f32(x);
    out.s32(v.instance.keyFrame);
    out.s32(v.instance.start);
    out.s32(v.instance.end);
    out.s32(v.instance.loopCount);
    out.f32(v.instance.speed);
    out.s32(v.instance.loopFlags);
    out.s32(v.effect.keyFrame);
    out.s32(v.effect.startTime);
    out.f32(v.effect.speed);
    out.s32(v.effect.loopFlags);
}

// What a part starts from when "initial" does not mention it. The speeds are set to 1 here; the
// other fields keep the defaults of PartValues.
abp::PartValues defaultInitial()
{
    abp::PartValues v;
    v.instance.speed = 1;
    v.effect.speed = 1;
    return v;
}

// Works the animation out in memory first: initial values, every part on every frame, draw order,
// labels and user data. Then it writes these blocks one after another and patches their offsets
// into the record reserved at recordAt. The keys are spread out over the frames, so the file holds
// a value for each frame and no key frames.
void Writer::writeAnimation(
    const Value& anim, const std::vector<PartDesc>& parts, std::size_t recordAt, const std::string& where)
{
    const std::string name = getString(anim, "name", where);
    const int fps = getInt(anim, "fps", where, 30, 1, 32767);
    const int frameCount = getInt(anim, "frames", where, 1, 1, 32767);
    const int partCount = static_cast<int>(parts.size());
    std::map<std::string, int> partIndex;
    for (int i = 0; i < partCount; ++i)
        partIndex[parts[i].name] = i;
    // Turns a part name into its number within the pack and fails for an unknown one, naming the
    // place w that used it.
    auto partOf = [&](const std::string& n, const std::string& w) {
        auto it = partIndex.find(n);
        if (it == partIndex.end())
            fail(w, "unknown part " + n);
        return it->second;
    };

    // Initial values.
    std::vector<abp::PartValues> initial(partCount, defaultInitial());
    // The on/off attributes have no slot in the initial record: an initial one holds on every
    // frame until a key of the same attribute says otherwise.
    std::vector<std::uint32_t> initialFlags(partCount, 0);
    if (const Value* init = member(anim, "initial")) {
        if (!init->IsObject())
            fail(where, "\"initial\" is not an object");
        for (auto it = init->MemberBegin(); it != init->MemberEnd(); ++it) {
            const std::string iw = where + ".initial." + it->name.GetString();
            const int part = partOf(it->name.GetString(), iw);
            abp::PartValues& v = initial[part];
            const Value& o = it->value;
            // False means the same as not giving the attribute: the bit stays clear.
            for (const auto& [flagName, bit] : kOnOffAttrs)
                if (const Value* m = member(o, flagName)) {
                    if (!m->IsBool())
                        fail(iw + "." + flagName, "value is not true or false");
                    if (m->GetBool())
                        initialFlags[part] |= bit;
                }
            // Noted up front because a size that is given, even as 0, must not be replaced by the
            // cell's size below.
            bool sizeGiven[2] = { member(o, "sizeX") != nullptr, member(o, "sizeY") != nullptr };
            for (int a = 0; a < kAttrCount; ++a) {
                const Value* m = member(o, kAttrs[a].name);
                if (m == nullptr)
                    continue;
                if (a == 0) {
                    v.cellIndex = static_cast<std::int16_t>(cellByRef(*m, iw));
                } else {
                    attrSet(v, a, numberOf(*m, iw));
                }
            }
            // A part with a cell takes its size from it where none is given. For a cell of 64 by
            // 32 and a sizeX of 100 the size becomes 100 by 32. This happens for the initial cell;
            // a key that changes the cell leaves the size alone.
            if (v.cellIndex >= 0) {
                if (!sizeGiven[0])
                    v.sizeX = static_cast<float>(_cells[v.cellIndex].w);
                if (!sizeGiven[1])
                    v.sizeY = static_cast<float>(_cells[v.cellIndex].h);
            }
            if (const Value* m = member(o, "instance"))
                v.instance = readInstanceValues(*m, iw, v.instance);
            if (const Value* m = member(o, "effect"))
                v.effect = readEffectValues(*m, iw, v.effect);
        }
    }

    // Frames: start from the initial values, then the keys of each part.
    std::vector<std::vector<abp::FramePart>> frames(frameCount, std::vector<abp::FramePart>(partCount));
    // Each frame starts as a copy of the initial values with at most the on/off bits set. A part
    // without keys therefore stores no value on any frame and is read back from the initial
    // record.
    for (int f = 0; f < frameCount; ++f)
        for (int p = 0; p < partCount; ++p) {
            frames[f][p].partIndex = p;
            frames[f][p].flags = initialFlags[p];
            frames[f][p].values = initial[p];
        }
    if (const Value* keys = member(anim, "keys")) {
        if (!keys->IsObject())
            fail(where, "\"keys\" is not an object");
        for (auto it = keys->MemberBegin(); it != keys->MemberEnd(); ++it) {
            const std::string kw = where + ".keys." + it->name.GetString();
            const int p = partOf(it->name.GetString(), kw);
            if (!it->value.IsObject())
                fail(kw, "not an object");
            for (auto at = it->value.MemberBegin(); at != it->value.MemberEnd(); ++at) {
                const std::string attr = at->name.GetString();
                const std::string aw = kw + "." + attr;
                const std::vector<Key> list = readKeys(at->value, frameCount, aw);
                // An empty list counts as no keys at all. Going on would index its first entry.
                if (list.empty())
                    continue;
                // The number of a numeric attribute, or -1 for the others, which are told apart by
                // name below.
                int a = -1;
                for (int i = 0; i < kAttrCount; ++i)
                    if (attr == kAttrs[i].name)
                        a = i;
                for (int f = 0; f < frameCount; ++f) {
                    abp::FramePart& fp = frames[f][p];
                    const int k = keyAt(list, f);
                    // keyAt returns the first key for these frames as well, so the kinds of
                    // attribute that wait for their first key need this test.
                    const bool before = f < list[0].frame;
                    const Value& held = *list[k].value;
                    if (a == 0) {
                        // Cells are held from key to key and not blended; before the first key the
                        // initial cell shows.
                        const int cell = before ? initial[p].cellIndex : cellByRef(held, aw);
                        fp.values.cellIndex = static_cast<std::int16_t>(cell);
                        // The flag is set only where the value differs from the initial one.
                        // Frames without the flag carry no bytes for it, and the initial record
                        // supplies the value.
                        if (cell != initial[p].cellIndex)
                            fp.flags |= abp::kCell;
                    } else if (a > 0 && !kAttrs[a].edit) {
                        // These take the first key's value on the frames before it too: with x at
                        // 0 initially and one key [5, 10], x is 10 from frame 0 on.
                        attrSet(fp.values, a, interpolate(list, f, aw));
                        // Compared after attrSet, so both sides have been rounded in the same way.
                        // An opacity of 255.2 equals an initial 255 and is not stored.
                        if (attrGet(fp.values, a) != attrGet(initial[p], a))
                            fp.flags |= kAttrs[a].bit;
                    } else if (a > 0) {
                        // Without the flag the edit does not apply to the frame, so before the
                        // first key, and from a null key to the next one, the part is left alone.
                        if (before || held.IsNull())
                            continue;
                        attrSet(fp.values, a, interpolate(list, f, aw));
                        // Set even when the value equals the initial one, since for these
                        // attributes the flag itself turns the edit on.
                        fp.flags |= kAttrs[a].bit;
                    } else if (attr == "hide" || attr == "flipX" || attr == "flipY") {
                        // Before the first key the bit from the initial values stays as it is.
                        if (before)
                            continue;
                        if (!held.IsBool())
                            fail(aw, "value is not true or false");
                        const std::uint32_t bit = attr == "hide" ? abp::kHide
                            : attr == "flipX"                    ? abp::kFlipX
                                                                 : abp::kFlipY;
                        // A false key has to clear the bit, as the initial values may have set it
                        // on every frame.
                        if (held.GetBool())
                            fp.flags |= bit;
                        else
                            fp.flags &= ~bit;
                    } else if (attr == "instance") {
                        if (before)
                            continue;
                        // Held from its key without blending. The missing fields come from the
                        // initial values, not from the key before.
                        fp.values.instance = readInstanceValues(held, aw, initial[p].instance);
                        if (!(fp.values.instance == initial[p].instance))
                            fp.flags |= abp::kInstance;
                    } else if (attr == "effect") {
                        if (before)
                            continue;
                        fp.values.effect = readEffectValues(held, aw, initial[p].effect);
                        if (!(fp.values.effect == initial[p].effect))
                            fp.flags |= abp::kEffect;
                    } else if (attr == "vertex") {
                        // Offsets are held from key to key and not blended, and a null key ends
                        // them. The colour blend below follows the same rule.
                        if (before || held.IsNull())
                            continue;
                        fp.vertex = readVertex(held, aw);
                        fp.flags |= abp::kVertex;
                    } else if (attr == "colorBlend") {
                        if (before || held.IsNull())
                            continue;
                        fp.blend = readColorBlend(held, aw);
                        fp.flags |= abp::kColorBlend;
                    } else {
                        fail(aw, "unknown attribute");
                    }
                }
            }
        }
    }

    // Draw order, held from its key frames.
    std::vector<std::vector<int>> order(frameCount);
    // Until the first order key, the parts are drawn in the order in which the pack lists them.
    std::vector<int> current(partCount);
    for (int p = 0; p < partCount; ++p)
        current[p] = p;
    // Sorted by frame, so order keys may be listed in any sequence; a later entry for the same
    // frame replaces the earlier one.
    std::map<int, std::vector<int>> orderKeys;
    const Value& orderDesc = getArray(anim, "order", where);
    for (rapidjson::SizeType i = 0; i < orderDesc.Size(); ++i) {
        const std::string ow = where + ".order[" + std::to_string(i) + "]";
        const Value& o = orderDesc[i];
        if (!o.IsArray() || o.Size() != 2 || !o[0].IsInt() || !o[1].IsArray())
            fail(ow, "order is [frame, [parts]]");
        const int f = o[0].GetInt();
        if (f < 0 || f >= frameCount)
            fail(ow, "frame past the end");
        std::vector<int> list;
        std::set<int> seen;
        for (const Value& n : o[1].GetArray()) {
            if (!n.IsString())
                fail(ow, "part names expected");
            const int p = partOf(n.GetString(), ow);
            if (!seen.insert(p).second)
                fail(ow, "part listed twice");
            list.push_back(p);
        }
        // Together with the test for repeated names this makes each list hold every part once.
        // Readers take exactly partCount records from each frame, so a shorter or longer list
        // would shift all that follows.
        if (static_cast<int>(list.size()) != partCount)
            fail(ow, "every part must be listed");
        orderKeys[f] = list;
    }
    // Each frame gets its own copy: the order of the last key at or before it.
    for (int f = 0; f < frameCount; ++f) {
        if (auto it = orderKeys.find(f); it != orderKeys.end())
            current = it->second;
        order[f] = current;
    }

    // Labels.
    std::vector<std::pair<std::string, int>> labels;
    // Keeps the names unique and serves the role checks below.
    std::set<std::string> labelNames;
    const Value& labelDesc = getArray(anim, "labels", where);
    for (rapidjson::SizeType i = 0; i < labelDesc.Size(); ++i) {
        const std::string lw = where + ".labels[" + std::to_string(i) + "]";
        const Value& l = labelDesc[i];
        if (!l.IsArray() || l.Size() != 2 || !l[0].IsString() || !l[1].IsInt())
            fail(lw, "a label is [name, frame]");
        const int f = l[1].GetInt();
        if (f < 0 || f >= frameCount)
            fail(lw, "label frame past the end");
        if (!labelNames.insert(l[0].GetString()).second)
            fail(lw, std::string("duplicate label ") + l[0].GetString());
        labels.emplace_back(l[0].GetString(), f);
    }

    // Roles that screens rely on.
    const std::string role = getString(anim, "role", where);
    auto need = [&](const char* label) {
        if (!labelNames.count(label))
            fail(where, std::string("a ") + role + " animation needs the label \"" + label + "\"");
    };
    // Checks that the part exists and, when sized is set, that its initial width, height or radius
    // is above 0; one of the three is enough. A slider asks for the part alone.
    auto needHitArea = [&](bool sized) {
        auto it = partIndex.find("_hit_area");
        if (it == partIndex.end())
            fail(where, "a " + role + " animation needs the part \"_hit_area\"");
        if (sized) {
            const abp::PartValues& v = initial[it->second];
            if (v.sizeX <= 0 && v.sizeY <= 0 && v.boundingRadius <= 0)
                fail(where, "\"_hit_area\" needs a size or a bounding radius");
        }
    };
    if (role == "window") {
        for (const char* l : { "open", "opened", "close", "closed" })
            need(l);
    } else if (role == "button") {
        for (const char* l : { "normal", "tap", "disable", "active" })
            need(l);
        needHitArea(true);
    } else if (role == "slider") {
        needHitArea(false);
    } else if (!role.empty()) {
        fail(where, "unknown role " + role);
    }

    // User data, grouped by frame in listing order.
    struct Ud {
        // The string is kept beside the record because its place in the file is known only when
        // the pool is laid out.
        abp::UserDataRecord rec;
        std::string str;
    };
    std::vector<std::vector<Ud>> userData(frameCount);
    const Value& udDesc = getArray(anim, "userData", where);
    for (rapidjson::SizeType i = 0; i < udDesc.Size(); ++i) {
        const std::string uw = where + ".userData[" + std::to_string(i) + "]";
        const Value& u = udDesc[i];
        const int f = getInt(u, "frame", uw, 0);
        if (f < 0 || f >= frameCount)
            fail(uw, "frame past the end");
        Ud ud;
        // Without "part" the entry belongs to the root part.
        ud.rec.partIndex = static_cast<std::uint16_t>(partOf(getString(u, "part", uw, parts[0].name), uw));
        if (const Value* m = member(u, "integer")) {
            if (!m->IsInt())
                fail(uw, "\"integer\" is not an integer");
            ud.rec.flags |= abp::kUdInteger;
            ud.rec.integer = m->GetInt();
        }
        // Short forms for sounds. Each puts its command number and three arguments into the
        // rectangle of the record: "se" with [12, 0, true] becomes the rectangle 3100, 12, 0, 1.
        // The describer shows it as a plain "rect".
        const struct {
            const char* name;
            int command;
        } sounds[] = { { "se", 3100 }, { "jingle", 3200 }, { "skill", 3300 }, { "gimmick", 3400 } };
        for (const auto& s : sounds) {
            if (const Value* m = member(u, s.name)) {
                // A record has room for one rectangle, so two sounds, or a sound and a "rect",
                // need two entries on the same frame.
                if (ud.rec.flags & abp::kUdRect)
                    fail(uw, "two rectangles");
                if (!m->IsArray() || m->Size() != 3)
                    fail(uw, std::string("\"") + s.name + "\" is [id, arg, replace]");
                ud.rec.flags |= abp::kUdRect;
                ud.rec.rect[0] = s.command;
                for (int k = 0; k < 3; ++k) {
                    if (!(*m)[k].IsInt() && !(*m)[k].IsBool())
                        fail(uw, "sound arguments are integers");
                    ud.rec.rect[k + 1] = (*m)[k].IsBool() ? (*m)[k].GetBool() : (*m)[k].GetInt();
                }
            }
        }
        if (const Value* m = member(u, "rect")) {
            if (ud.rec.flags & abp::kUdRect)
                fail(uw, "two rectangles");
            if (!m->IsArray() || m->Size() != 4)
                fail(uw, "\"rect\" is four integers");
            ud.rec.flags |= abp::kUdRect;
            for (int k = 0; k < 4; ++k)
                ud.rec.rect[k] = (*m)[k].GetInt();
        }
        if (const Value* m = member(u, "point")) {
            if (!m->IsArray() || m->Size() != 2)
                fail(uw, "\"point\" is two integers");
            ud.rec.flags |= abp::kUdPoint;
            ud.rec.point[0] = (*m)[0].GetInt();
            ud.rec.point[1] = (*m)[1].GetInt();
        }
        if (const Value* m = member(u, "string")) {
            // The length goes into the file as an unsigned 16-bit number.
            if (!m->IsString() || m->GetStringLength() > 65535)
                fail(uw, "\"string\" is a string");
            ud.rec.flags |= abp::kUdString;
            ud.str = m->GetString();
        }
        // The flags tell a reader which values follow; an entry with none of them would carry
        // nothing.
        if (ud.rec.flags == 0)
            fail(uw, "user data without a value");
        userData[f].push_back(ud);
    }

    // Layout.
    const std::size_t initAt = out.pos();
    for (int p = 0; p < partCount; ++p)
        writeInitial(out, p, initial[p]);
    const std::size_t tableAt = out.pos();
    // One offset for each frame. The frames differ in length, so the table is reserved first and
    // each entry is patched just before its frame is written.
    out.zeros(static_cast<std::size_t>(frameCount) * 4);
    for (int f = 0; f < frameCount; ++f) {
        out.putS32(tableAt + f * 4, static_cast<std::int32_t>(out.pos()));
        // The sequence of the records is the draw order of the frame; the part index inside each
        // record tells which part it is.
        for (int p : order[f])
            writeFramePart(out, frames[f][p]);
    }
    // Stays 0 when no frame has user data, and then no table is written.
    std::size_t udAt = 0;
    const bool anyUd = std::any_of(userData.begin(), userData.end(), [](const auto& v) { return !v.empty(); });
    if (anyUd) {
        udAt = out.pos();
        out.zeros(static_cast<std::size_t>(frameCount) * 4);
        for (int f = 0; f < frameCount; ++f) {
            // The offset of such a frame stays 0.
            if (userData[f].empty())
                continue;
            out.putS32(udAt + f * 4, static_cast<std::int32_t>(out.pos()));
            out.u16(static_cast<std::uint16_t>(userData[f].size()));
            for (const Ud& ud : userData[f]) {
                // The values follow in the fixed order integer, rectangle, point, string, each
                // present only with its flag. As with the frame parts, nothing else tells a reader
                // where the next entry starts.
                out.u16(ud.rec.flags);
                out.u16(ud.rec.partIndex);
                if (ud.rec.flags & abp::kUdInteger)
                    out.s32(ud.rec.integer);
                if (ud.rec.flags & abp::kUdRect)
                    for (int k = 0; k < 4; ++k)
                        out.s32(ud.rec.rect[k]);
                if (ud.rec.flags & abp::kUdPoint) {
                    out.s32(ud.rec.point[0]);
                    out.s32(ud.rec.point[1]);
                }
                if (ud.rec.flags & abp::kUdString) {
                    // The length in bytes comes before the reference to the text, which is what
                    // the describer passes on when it builds the JSON string.
                    out.u16(static_cast<std::uint16_t>(ud.str.size()));
                    out.str(ud.str);
                }
            }
        }
    }
    std::size_t labelsAt = 0;
    if (!labels.empty()) {
        labelsAt = out.pos();
        // A table of offsets first, then the label records themselves, six bytes each: the name's
        // reference and the frame.
        out.zeros(labels.size() * 4);
        for (std::size_t i = 0; i < labels.size(); ++i) {
            out.putS32(labelsAt + i * 4, static_cast<std::int32_t>(out.pos()));
            out.str(labels[i].first);
            out.u16(static_cast<std::uint16_t>(labels[i].second));
        }
    }
    // Neither is required. Without a list of two values the canvas is stored as 0 by 0, which
    // renderFrame takes as no canvas, and the pivot as 0.5, 0.5.
    const Value& canvas = getArray(anim, "canvas", where);
    const Value& pivot = getArray(anim, "pivot", where);
    // Fills the record reserved by writePack. The fields lie at fixed distances from recordAt; the
    // two bytes at +30 are not patched and stay 0.
    out.strAt(recordAt, name);
    out.putS32(recordAt + 4, static_cast<std::int32_t>(initAt));
    out.putS32(recordAt + 8, static_cast<std::int32_t>(tableAt));
    out.putS32(recordAt + 12, static_cast<std::int32_t>(udAt));
    out.putS32(recordAt + 16, static_cast<std::int32_t>(labelsAt));
    out.putS16(recordAt + 20, static_cast<std::int16_t>(frameCount));
    out.putS16(recordAt + 22, static_cast<std::int16_t>(fps));
    out.putS16(recordAt + 24, static_cast<std::int16_t>(labels.size()));
    out.putS16(recordAt + 26, static_cast<std::int16_t>(canvas.Size() == 2 ? canvas[0].GetInt() : 0));
    out.putS16(recordAt + 28, static_cast<std::int16_t>(canvas.Size() == 2 ? canvas[1].GetInt() : 0));
    const float px = pivot.Size() == 2 ? static_cast<float>(pivot[0].GetDouble()) : 0.5f;
    const float py = pivot.Size() == 2 ? static_cast<float>(pivot[1].GetDouble()) : 0.5f;
    // putS32 takes an integer, so the pivot's float bits are carried over in one.
    std::uint32_t bits;
    std::memcpy(&bits, &px, 4);
    out.putS32(recordAt + 32, static_cast<std::int32_t>(bits));
    std::memcpy(&bits, &py, 4);
    out.putS32(recordAt + 36, static_cast<std::int32_t>(bits));
}

// ------------------------------------------------------------------------------------------------
// Effects: a root node, then per emitter its emitter node and the particle node that child
// emitters hang under.

// What the runtime relies on: bounded particle tables, and a lifetime only with an end (an
// endless emitter says so with "infiniteEmit"; a lifetime of 0 alone would show nothing).
void Writer::checkEmitter(const Value* elements, const std::string& where)
{
    // The root node and the particle nodes have no element list, and there is nothing to check in
    // them.
    if (elements == nullptr)
        return;
    bool endless = false, zeroLife = false;
    for (rapidjson::SizeType k = 0; k < elements->Size(); ++k) {
        const Value& el = (*elements)[k];
        const std::string kind = getString(el, "kind", where, "", true);
        if (kind == "infiniteEmit")
            endless = true;
        if (kind != "basic")
            continue;
        const std::string kw = where + ".elements[" + std::to_string(k) + "]";
        // Called for its range test; the value itself is read again when the element is written.
        getInt(el, "maxParticles", kw, 0, 0, anim::abp::kMaxEffectParticles);
        // A missing lifetime counts as 0, so a "basic" element without one needs "infiniteEmit" in
        // the same list. The two may stand in either order, since the test comes after the loop.
        zeroLife = getNumber(el, "lifetime", kw, 0) <= 0;
    }
    if (zeroLife && !endless)
        fail(where, "an emitter with lifetime 0 needs the element infiniteEmit");
}

// Reserves all effect records side by side. Then for each effect it turns the emitters into nodes,
// writes the node records, follows with each node's element table and elements, and patches the
// effect's record last.
void Writer::writeEffects(const Value& effects)
{
    const std::size_t filesAt = out.pos();
    out.zeros(effects.Size() * abp::kEffectFileSize);
    for (rapidjson::SizeType i = 0; i < effects.Size(); ++i) {
        const std::string where = "effects[" + std::to_string(i) + "]";
        const Value& e = effects[i];
        const std::string name = getString(e, "name", where, "", true);
        if (!_effectNames.insert(name).second)
            fail(where, "duplicate effect name " + name);
        const Value& emitters = getArray(e, "emitters", where);
        struct Node {
            int parent, type, cell, blend;
            const Value* elements;
        };
        // Node 0 is the root, with type 0, no parent and no cell.
        std::vector<Node> nodes { { -1, 0, -1, 0, nullptr } };
        // For each emitter, the number of its particle node. With emitter 1 under emitter 0 the
        // nodes are: 0 root, 1 and 2 emitter and particles of the first, 3 and 4 those of the
        // second, and node 3 has node 2 as its parent.
        std::vector<int> particleNodeOf;
        for (rapidjson::SizeType k = 0; k < emitters.Size(); ++k) {
            const std::string ew = where + ".emitters[" + std::to_string(k) + "]";
            const Value& em = emitters[k];
            const int parent = getInt(em, "parent", ew, -1);
            // The parent's particle node must exist already when it is looked up, so an emitter
            // may refer only to an earlier one. A negative number hangs the emitter under the
            // root.
            if (parent >= static_cast<int>(k))
                fail(ew, "parent emitter must be listed before");
            const Value* cell = member(em, "cell");
            const int cellIndex = cell == nullptr ? -1 : cellByRef(*cell, ew);
            const int blend = effectBlendByName(member(em, "blend"), ew);
            const int emitterNode = static_cast<int>(nodes.size());
            // The address of the element list is kept. That is sound because getArray returns a
            // list inside the description or its own static empty one.
            nodes.push_back(
                { parent < 0 ? 0 : particleNodeOf[parent], 1, cellIndex, blend, &getArray(em, "elements", ew) });
            particleNodeOf.push_back(static_cast<int>(nodes.size()));
            nodes.push_back({ emitterNode, 2, -1, 0, nullptr });
        }
        const std::size_t nodesAt = out.pos();
        out.zeros(nodes.size() * abp::kEffectNodeSize);
        for (std::size_t n = 0; n < nodes.size(); ++n) {
            const std::size_t at = nodesAt + n * abp::kEffectNodeSize;
            out.putS16(at, static_cast<std::int16_t>(n));
            out.putS16(at + 2, static_cast<std::int16_t>(nodes[n].parent));
            out.putS16(at + 4, static_cast<std::int16_t>(nodes[n].type));
            out.putS16(at + 6, static_cast<std::int16_t>(nodes[n].cell));
            out.putS16(at + 8, static_cast<std::int16_t>(nodes[n].blend));
            const Value* elements = nodes[n].elements;
            const int count = elements == nullptr ? 0 : static_cast<int>(elements->Size());
            // Run before the node's elements are written, so an emitter that breaks the limits
            // stops the writer here.
            checkEmitter(elements, where + ".node" + std::to_string(n));
            out.putS16(at + 10, static_cast<std::int16_t>(count));
            // Leaves the reference to the element table at 0.
            if (count == 0)
                continue;
            const std::size_t tableAt = out.pos();
            out.putS32(at + 12, static_cast<std::int32_t>(tableAt));
            out.zeros(static_cast<std::size_t>(count) * 4);
            for (int k = 0; k < count; ++k) {
                const std::string kw = where + ".node" + std::to_string(n) + ".elements[" + std::to_string(k) + "]";
                const Value& el = (*elements)[k];
                const ElementKind* kind = elementByName(getString(el, "kind", kw, "", true));
                if (kind == nullptr)
                    fail(kw, "unknown element kind");
                // The entry is patched just before the element is written, since elements differ
                // in length by kind.
                out.putS32(tableAt + k * 4, static_cast<std::int32_t>(out.pos()));
                out.s32(kind->kind);
                for (int pi = 0; kind->types[pi] != 0; ++pi) {
                    // A parameter that is not given is written as 0, so each element has the full
                    // length of its kind.
                    const double v = getNumber(el, kind->params[pi], kw, 0);
                    if (kind->types[pi] == 'f')
                        out.f32(static_cast<float>(v));
                    else if (kind->types[pi] == 'u')
                        out.u32(static_cast<std::uint32_t>(v));
                    else
                        out.s32(static_cast<std::int32_t>(v));
                }
            }
        }
        const std::size_t at = filesAt + i * abp::kEffectFileSize;
        out.strAt(at, name);
        out.putS16(at + 4, static_cast<std::int16_t>(getInt(e, "fps", where, 30, 1, 32767)));
        const Value* locked = member(e, "seedLocked");
        // Anything other than true, a missing member included, is stored as 0.
        out.putS16(at + 6, static_cast<std::int16_t>(locked != nullptr && locked->IsBool() && locked->GetBool()));
        out.putS16(at + 8, static_cast<std::int16_t>(getInt(e, "lockedSeed", where, 0)));
        const Value& scale = getArray(e, "layoutScale", where);
        // Without a list of two values both scales are 100.
        out.putS16(at + 10, static_cast<std::int16_t>(scale.Size() == 2 ? scale[0].GetInt() : 100));
        out.putS16(at + 12, static_cast<std::int16_t>(scale.Size() == 2 ? scale[1].GetInt() : 100));
        out.putS16(at + 14, static_cast<std::int16_t>(nodes.size()));
        out.putS32(at + 16, static_cast<std::int32_t>(nodesAt));
    }
}

// ------------------------------------------------------------------------------------------------
// Describing a project

using Alloc = rapidjson::Document::AllocatorType;

// Copies the text into the document's allocator, so the JSON value does not depend on the
// project's bytes.
Value jstr(const char* s, Alloc& a)
{
    return Value(s, a);
}

// The reverse of cellByRef: gives "map/name", with the map in front so that a name used in several
// maps stays clear. A number outside the cell list is given as it is; that is how -1, no cell,
// comes out.
Value cellRef(const abp::ProjectView& pv, int index, Alloc& a)
{
    if (index < 0 || index >= pv.cellCount())
        return Value(index);
    const abp::CellRecord c = pv.cell(index);
    const std::string ref = std::string(pv.string(abp::readCellMap(pv.at(c.cellMap)).name)) + "/" + pv.string(c.name);
    return Value(ref.c_str(), a);
}

// Uses the names readInstanceValues reads. A float turned into a double keeps its exact value.
Value instanceJson(const abp::InstanceValues& v, Alloc& a)
{
    Value o(rapidjson::kObjectType);
    o.AddMember("keyFrame", v.keyFrame, a);
    o.AddMember("start", v.start, a);
    o.AddMember("end", v.end, a);
    o.AddMember("loop", v.loopCount, a);
    o.AddMember("speed", static_cast<double>(v.speed), a);
    o.AddMember("flags", v.loopFlags, a);
    return o;
}

Value effectJson(const abp::EffectValues& v, Alloc& a)
{
    Value o(rapidjson::kObjectType);
    o.AddMember("keyFrame", v.keyFrame, a);
    o.AddMember("startTime", v.startTime, a);
    o.AddMember("speed", static_cast<double>(v.speed), a);
    o.AddMember("flags", v.loopFlags, a);
    return o;
}

// Rebuilds a description from the stored frames. The file has no key frames, so keys are made from
// the flags: a value on each frame for most attributes, and just the changes for the on/off ones
// and the draw order. Attributes that no frame flags are left out.
Value describeAnimation(
    const abp::ProjectView& pv, const abp::AnimePackRecord& pack, const abp::AnimationRecord& an, Alloc& a)
{
    const int partCount = std::max<int>(0, pack.partCount);
    std::vector<std::string> names;
    for (int p = 0; p < partCount; ++p)
        names.push_back(pv.string(pv.part(pack, p).name));
    Value o(rapidjson::kObjectType);
    o.AddMember("name", jstr(pv.string(an.name), a), a);
    o.AddMember("fps", an.fps, a);
    o.AddMember("frames", an.frameCount, a);
    Value canvas(rapidjson::kArrayType);
    canvas.PushBack(an.canvasWidth, a).PushBack(an.canvasHeight, a);
    o.AddMember("canvas", canvas, a);
    Value pivot(rapidjson::kArrayType);
    pivot.PushBack(static_cast<double>(an.canvasPivotX), a).PushBack(static_cast<double>(an.canvasPivotY), a);
    o.AddMember("pivot", pivot, a);
    Value labels(rapidjson::kArrayType);
    for (int i = 0; i < pv.labelCount(an); ++i) {
        const abp::LabelRecord l = pv.label(an, i);
        Value pair(rapidjson::kArrayType);
        pair.PushBack(jstr(pv.string(l.name), a), a).PushBack(static_cast<int>(l.frame), a);
        labels.PushBack(pair, a);
    }
    o.AddMember("labels", labels, a);

    std::vector<abp::PartValues> initial(partCount);
    Value init(rapidjson::kObjectType);
    for (int p = 0; p < partCount; ++p) {
        // All values are listed, defaults too. As sizeX and sizeY are then given, writing the
        // description again does not replace them by the cell's size.
        initial[p] = abp::readInitialValues(pv.initialValues(an, p));
        Value v(rapidjson::kObjectType);
        v.AddMember("cell", cellRef(pv, initial[p].cellIndex, a), a);
        for (int k = 1; k < kAttrCount; ++k)
            v.AddMember(rapidjson::StringRef(kAttrs[k].name), attrGet(initial[p], k), a);
        v.AddMember("instance", instanceJson(initial[p].instance, a), a);
        v.AddMember("effect", effectJson(initial[p].effect, a), a);
        init.AddMember(Value(names[p].c_str(), a), v, a);
    }
    o.AddMember("initial", init, a);

    // Decode every frame once.
    const int fc = an.frameCount;
    std::vector<std::vector<abp::FramePart>> frames(fc, std::vector<abp::FramePart>(partCount));
    std::vector<std::vector<int>> order(fc);
    for (int f = 0; f < fc; ++f) {
        // The records have no index of their own, so the pointer is moved on by what
        // decodeFramePart returns, through exactly partCount records.
        const std::uint8_t* p = pv.frameData(an, f);
        for (int k = 0; k < partCount; ++k) {
            abp::FramePart fp;
            p = abp::decodeFramePart(p, pv.at(an.initialValues), fp);
            // The sequence in the stream is the draw order, while the decoded record is filed
            // under its part number. The loops below need both.
            order[f].push_back(fp.partIndex);
            frames[f][fp.partIndex] = fp;
        }
    }
    Value keys(rapidjson::kObjectType);
    for (int p = 0; p < partCount; ++p) {
        Value pk(rapidjson::kObjectType);
        // Whether any frame sets the bit for this part. If none does, the attribute gets no keys
        // and the initial value stands for all frames.
        auto flagged = [&](std::uint32_t bit) {
            for (int f = 0; f < fc; ++f)
                if (frames[f][p].flags & bit)
                    return true;
            return false;
        };
        for (int k = 0; k < kAttrCount; ++k) {
            if (!flagged(kAttrs[k].bit))
                continue;
            Value list(rapidjson::kArrayType);
            bool started = false;
            for (int f = 0; f < fc; ++f) {
                const abp::FramePart& fp = frames[f][p];
                const bool on = (fp.flags & kAttrs[k].bit) != 0;
                Value pair(rapidjson::kArrayType);
                pair.PushBack(f, a);
                if (kAttrs[k].edit) {
                    // The frames before the first edit get no key, as the writer leaves these
                    // alone.
                    if (!on && !started)
                        continue;
                    // Once begun, each frame gets a key: the value where the edit is on and null
                    // where it is off. The writer reads null as the end of an edit.
                    started = true;
                    if (on)
                        pair.PushBack(attrGet(fp.values, k), a);
                    else
                        pair.PushBack(Value(rapidjson::kNullType), a);
                } else if (k == 0) {
                    // Where the flag is clear the initial cell is written out, so every frame has
                    // a key of its own.
                    pair.PushBack(cellRef(pv, on ? fp.values.cellIndex : initial[p].cellIndex, a), a);
                } else {
                    // With a key on each frame the writer finds every value on a key and has
                    // nothing to blend between.
                    pair.PushBack(attrGet(on ? fp.values : initial[p], k), a);
                }
                list.PushBack(pair, a);
            }
            pk.AddMember(rapidjson::StringRef(kAttrs[k].name), list, a);
        }
        const struct {
            const char* name;
            std::uint32_t bit;
        } bools[] = { { "hide", abp::kHide }, { "flipX", abp::kFlipX }, { "flipY", abp::kFlipY } };
        for (const auto& b : bools) {
            if (!flagged(b.bit))
                continue;
            Value list(rapidjson::kArrayType);
            // Starting from false, a bit that is set on frame 0 gives the key [0, true]. Bits that
            // "initial" had set thus come back as keys, because the file keeps them only in the
            // frames. A run of equal frames gives one key.
            bool prev = false;
            for (int f = 0; f < fc; ++f) {
                const bool on = (frames[f][p].flags & b.bit) != 0;
                if (on == prev)
                    continue;
                Value pair(rapidjson::kArrayType);
                pair.PushBack(f, a).PushBack(on, a);
                list.PushBack(pair, a);
                prev = on;
            }
            pk.AddMember(rapidjson::StringRef(b.name), list, a);
        }
        // Every frame's value.
        auto everyFrameKeys = [&](std::uint32_t bit, const char* name, auto&& valueOf) {
            // Like the number attributes, left out unless some frame carries the flag.
            if (!flagged(bit))
                return;
            Value list(rapidjson::kArrayType);
            for (int f = 0; f < fc; ++f) {
                Value pair(rapidjson::kArrayType);
                pair.PushBack(f, a).PushBack(valueOf(frames[f][p]), a);
                list.PushBack(pair, a);
            }
            pk.AddMember(rapidjson::StringRef(name), list, a);
        };
        // From the first frame that sets the bit on: its value where set, null where not.
        auto setFrameKeys = [&](std::uint32_t bit, const char* name, auto&& valueOf) {
            if (!flagged(bit))
                return;
            Value list(rapidjson::kArrayType);
            bool started = false;
            for (int f = 0; f < fc; ++f) {
                const abp::FramePart& fp = frames[f][p];
                const bool on = (fp.flags & bit) != 0;
                // Skips the frames before the first one with the bit, which need no null.
                if (!on && !started)
                    continue;
                started = true;
                Value pair(rapidjson::kArrayType);
                pair.PushBack(f, a);
                if (on)
                    pair.PushBack(valueOf(fp), a);
                else
                    pair.PushBack(Value(rapidjson::kNullType), a);
                list.PushBack(pair, a);
            }
            pk.AddMember(rapidjson::StringRef(name), list, a);
        };
        everyFrameKeys(abp::kInstance, "instance",
            [&](const abp::FramePart& fp) { return instanceJson(fp.values.instance, a); });
        everyFrameKeys(
            abp::kEffect, "effect", [&](const abp::FramePart& fp) { return effectJson(fp.values.effect, a); });
        setFrameKeys(abp::kVertex, "vertex", [&](const abp::FramePart& fp) {
            Value v(rapidjson::kObjectType);
            // Lists just the corners in the mask; readVertex builds the same mask from the names
            // that are present.
            for (int c = 0; c < 4; ++c)
                if (fp.vertex.mask & (1u << c)) {
                    Value d(rapidjson::kArrayType);
                    d.PushBack(static_cast<int>(fp.vertex.dx[c]), a)
                        .PushBack(static_cast<int>(fp.vertex.dy[c]), a);
                    v.AddMember(rapidjson::StringRef(kCorners[c]), d, a);
                }
            return v;
        });
        setFrameKeys(abp::kColorBlend, "colorBlend", [&](const abp::FramePart& fp) {
            Value v(rapidjson::kObjectType);
            v.AddMember("type", fp.blend.type, a);
            auto entry = [&](int c) {
                Value e(rapidjson::kArrayType);
                e.PushBack(static_cast<double>(fp.blend.rate[c]), a).PushBack(fp.blend.color[c] & 0xFFFFFF, a);
                return e;
            };
            // A single entry comes back as "all", taken from corner 0. Listing the four corners
            // instead would be written again as four entries.
            if (fp.blend.single) {
                v.AddMember("all", entry(0), a);
            } else {
                for (int c = 0; c < 4; ++c)
                    if (fp.blend.mask & (1u << c))
                        v.AddMember(rapidjson::StringRef(kCorners[c]), entry(c), a);
            }
            return v;
        });
        // Parts that no frame changes do not appear under "keys".
        if (pk.MemberCount() > 0)
            keys.AddMember(Value(names[p].c_str(), a), pk, a);
    }
    o.AddMember("keys", keys, a);

    Value orderJson(rapidjson::kArrayType);
    // Begins with the order of the pack, as the writer does, so an animation that never changes it
    // gets an empty list.
    std::vector<int> prev(partCount);
    for (int p = 0; p < partCount; ++p)
        prev[p] = p;
    for (int f = 0; f < fc; ++f) {
        // A key is added only on frames where the order differs from the frame before.
        if (order[f] == prev)
            continue;
        Value pair(rapidjson::kArrayType);
        Value list(rapidjson::kArrayType);
        for (int p : order[f])
            list.PushBack(Value(names[p].c_str(), a), a);
        pair.PushBack(f, a).PushBack(list, a);
        orderJson.PushBack(pair, a);
        prev = order[f];
    }
    o.AddMember("order", orderJson, a);

    Value ud(rapidjson::kArrayType);
    for (int f = 0; f < fc; ++f) {
        const std::uint8_t* p = pv.userData(an, f);
        if (p == nullptr)
            continue;
        // Each frame's block starts with a 16-bit count; the entries follow and vary in length, so
        // decodeUserData returns where the next one begins.
        const int count = abp::u16(p);
        p += 2;
        for (int i = 0; i < count; ++i) {
            abp::UserDataRecord r;
            p = abp::decodeUserData(p, r);
            Value u(rapidjson::kObjectType);
            u.AddMember("frame", f, a);
            u.AddMember("part", Value(names[r.partIndex].c_str(), a), a);
            if (r.flags & abp::kUdInteger)
                u.AddMember("integer", r.integer, a);
            if (r.flags & abp::kUdRect) {
                Value rect(rapidjson::kArrayType);
                for (int k = 0; k < 4; ++k)
                    rect.PushBack(r.rect[k], a);
                u.AddMember("rect", rect, a);
            }
            if (r.flags & abp::kUdPoint) {
                Value pt(rapidjson::kArrayType);
                pt.PushBack(r.point[0], a).PushBack(r.point[1], a);
                u.AddMember("point", pt, a);
            }
            // The length is taken from the record and passed on, so the text is copied by its
            // stored length.
            if (r.flags & abp::kUdString)
                u.AddMember("string", Value(pv.string(r.string), r.stringLength, a), a);
            ud.PushBack(u, a);
        }
    }
    o.AddMember("userData", ud, a);
    return o;
}

std::string toJson(const Value& v)
{
    rapidjson::StringBuffer buf;
    rapidjson::PrettyWriter<rapidjson::StringBuffer> w(buf);
    w.SetIndent(' ', 2);
    // Keeps lists on one line, so that a key such as [12, 0.5] does not spread over four.
    w.SetFormatOptions(rapidjson::kFormatSingleLineArray);
    v.Accept(w);
    return std::string(buf.GetString(), buf.GetSize()) + "\n";
}

} // namespace

// Packs rows of four bytes a pixel, top row first, into a PNG held in a string. rgba must hold at
// least width * height * 4 bytes, as the size is not tested here. solidPng and renderFrame both
// end in this call.
std::string encodePng(int width, int height, const std::vector<std::uint8_t>& rgba)
{
    std::string raw;
    for (int y = 0; y < height; ++y) {
        // Each row starts with a byte naming its filter, 0 for none. A picture of 2 by 1 pixels is
        // thus 1 + 8 = 9 bytes before compression.
        raw.push_back(0);
        raw.append(reinterpret_cast<const char*>(rgba.data()) + static_cast<std::size_t>(y) * width * 4,
            static_cast<std::size_t>(width) * 4);
    }
    // The largest size the compressed data can take. compress2 replaces len by the size it used,
    // and the string is cut to that below.
    uLongf len = compressBound(static_cast<uLong>(raw.size()));
    std::string z(len, '\0');
    // zlib's default level: the highest took three times as long for pictures 6 % smaller.
    compress2(reinterpret_cast<Bytef*>(z.data()), &len, reinterpret_cast<const Bytef*>(raw.data()),
        static_cast<uLong>(raw.size()), 6);
    z.resize(len);
    std::string png = "\x89PNG\r\n\x1a\n";
    std::string ihdr;
    for (std::uint32_t v : { static_cast<std::uint32_t>(width), static_cast<std::uint32_t>(height) })
        for (int i = 3; i >= 0; --i)
            ihdr.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
    // The length is given because the bytes contain zeros, at which a plain C string would end.
    ihdr += std::string("\x08\x06\x00\x00\x00", 5);
    pngChunk(png, "IHDR", ihdr);
    pngChunk(png, "IDAT", z);
    pngChunk(png, "IEND", "");
    return png;
}

// Parses the JSON, runs a Writer over it and has the result checked. On false, error says why. A
// syntax error or a refusal by the writer leaves out untouched; after a failed check it holds the
// refused bytes.
bool writeProject(
    const std::string& json, const WriteOptions& options, std::vector<std::uint8_t>& out, std::string& error)
{
    rapidjson::Document doc;
    doc.Parse(json.c_str(), json.size());
    if (doc.HasParseError()) {
        error = "description: not valid JSON at offset " + std::to_string(doc.GetErrorOffset());
        return false;
    }
    try {
        Writer w(options);
        // Fail is the one exception turned into an error text here; others pass through to the
        // caller.
        w.run(doc);
        out = std::move(w.out.bytes());
    } catch (const Fail& f) {
        error = f.message;
        return false;
    }
    // The same check that describeProject and renderFrame make before reading, so a file that
    // passes here is not turned away by theirs.
    if (!abp::checkProject(out.data(), out.size(), error)) {
        error = "written project refused: " + error;
        return false;
    }
    return true;
}

// Turns a project's bytes into a JSON description with the names the writer reads. The check comes
// first and nothing is decoded if it fails. The document's allocator owns all values, and the text
// is made from them at the end.
bool describeProject(const std::vector<std::uint8_t>& bytes, std::string& json, std::string& error)
{
    if (!abp::checkProject(bytes.data(), bytes.size(), error))
        return false;
    const abp::ProjectView pv(bytes.data(), bytes.size());
    rapidjson::Document doc(rapidjson::kObjectType);
    Alloc& a = doc.GetAllocator();
    const abp::Header h = pv.header();
    if (h.imageBaseDir != 0)
        doc.AddMember("imageBaseDir", jstr(pv.string(h.imageBaseDir), a), a);

    // Cell maps in slot order, each with its cells in array order.
    std::vector<std::int32_t> maps;
    // The header has no list of cell maps, so they are gathered from the cells, each offset once,
    // in the order of first use.
    for (int i = 0; i < pv.cellCount(); ++i) {
        const std::int32_t m = pv.cell(i).cellMap;
        if (std::find(maps.begin(), maps.end(), m) == maps.end())
            maps.push_back(m);
    }
    Value mapsJson(rapidjson::kArrayType);
    for (std::int32_t mo : maps) {
        const abp::CellMapRecord m = abp::readCellMap(pv.at(mo));
        Value mj(rapidjson::kObjectType);
        mj.AddMember("name", jstr(pv.string(m.name), a), a);
        mj.AddMember("image", jstr(pv.string(m.imagePath), a), a);
        mj.AddMember("wrap", m.wrapMode, a);
        mj.AddMember("filter", m.filterMode, a);
        Value cells(rapidjson::kArrayType);
        // Goes over all cells for each map and picks its own. Cells of different maps that
        // alternate in the file are grouped by this and get other numbers; the description refers
        // to them by name, so the references still fit.
        for (int i = 0; i < pv.cellCount(); ++i) {
            const abp::CellRecord c = pv.cell(i);
            if (c.cellMap != mo)
                continue;
            Value cj(rapidjson::kObjectType);
            cj.AddMember("name", jstr(pv.string(c.name), a), a);
            cj.AddMember("x", c.x, a);
            cj.AddMember("y", c.y, a);
            cj.AddMember("w", c.width, a);
            cj.AddMember("h", c.height, a);
            cj.AddMember("pivotX", static_cast<double>(c.pivotX), a);
            cj.AddMember("pivotY", static_cast<double>(c.pivotY), a);
            cells.PushBack(cj, a);
        }
        mj.AddMember("cells", cells, a);
        mapsJson.PushBack(mj, a);
    }
    doc.AddMember("cellMaps", mapsJson, a);

    Value packs(rapidjson::kArrayType);
    for (int i = 0; i < pv.packCount(); ++i) {
        const abp::AnimePackRecord pack = pv.pack(i);
        Value pj(rapidjson::kObjectType);
        pj.AddMember("name", jstr(pv.string(pack.name), a), a);
        Value parts(rapidjson::kArrayType);
        for (int p = 0; p < pack.partCount; ++p) {
            const abp::PartRecord r = pv.part(pack, p);
            Value rj(rapidjson::kObjectType);
            rj.AddMember("name", jstr(pv.string(r.name), a), a);
            // The root is written without a parent, since writePack refuses one there.
            if (p > 0)
                rj.AddMember("parent", jstr(pv.string(pv.part(pack, r.parentIndex).name), a), a);
            rj.AddMember("type", r.type, a);
            rj.AddMember("bounds", r.boundsType, a);
            rj.AddMember("blend", r.blendType, a);
            rj.AddMember("instance", jstr(pv.string(r.instanceAnime), a), a);
            rj.AddMember("effect", jstr(pv.string(r.effectName), a), a);
            rj.AddMember("colorLabel", jstr(pv.string(r.colorLabel), a), a);
            parts.PushBack(rj, a);
        }
        pj.AddMember("parts", parts, a);
        Value anims(rapidjson::kArrayType);
        for (int k = 0; k < pack.animationCount; ++k)
            anims.PushBack(describeAnimation(pv, pack, pv.animation(pack, k), a), a);
        pj.AddMember("animations", anims, a);
        packs.PushBack(pj, a);
    }
    doc.AddMember("packs", packs, a);

    Value effects(rapidjson::kArrayType);
    for (int i = 0; i < pv.effectCount(); ++i) {
        const abp::EffectFileRecord e = pv.effectFile(i);
        Value ej(rapidjson::kObjectType);
        ej.AddMember("name", jstr(pv.string(e.name), a), a);
        ej.AddMember("fps", e.fps, a);
        ej.AddMember("seedLocked", e.seedLocked != 0, a);
        ej.AddMember("lockedSeed", e.lockedSeed, a);
        Value scale(rapidjson::kArrayType);
        scale.PushBack(e.layoutScaleX, a).PushBack(e.layoutScaleY, a);
        ej.AddMember("layoutScale", scale, a);
        Value emitters(rapidjson::kArrayType);
        // Needed because the description counts emitters alone, while the file numbers all nodes.
        std::map<int, int> emitterOfNode; // emitter node -> emitter number
        for (int n = 0; n < e.nodeCount; ++n) {
            const abp::EffectNodeRecord node = pv.effectNode(e, n);
            // Only emitter nodes appear in the description. The writer makes the root and the
            // particle nodes again by itself.
            if (node.nodeType != 1)
                continue;
            int parent = -1;
            // A child emitter's parent is a particle node, and the parent of that is the emitter
            // wanted. For nodes 0 root, 1 and 2 first emitter, 3 second one: node 3 leads to 2, 2
            // to 1, and node 1 is emitter 0. An emitter right under the root keeps -1.
            if (node.parentIndex > 0 && node.parentIndex < e.nodeCount) {
                const abp::EffectNodeRecord pn = pv.effectNode(e, node.parentIndex);
                if (auto it = emitterOfNode.find(pn.parentIndex); it != emitterOfNode.end())
                    parent = it->second;
            }
            emitterOfNode[n] = static_cast<int>(emitters.Size());
            Value em(rapidjson::kObjectType);
            em.AddMember("parent", parent, a);
            if (node.cellIndex >= 0)
                em.AddMember("cell", cellRef(pv, node.cellIndex, a), a);
            em.AddMember("blend", node.blendType, a);
            Value elements(rapidjson::kArrayType);
            for (int k = 0; k < node.elementCount; ++k) {
                const std::uint8_t* p = pv.at(pv.effectElement(node, k));
                const ElementKind* kind = elementByKind(abp::s32(p));
                if (kind == nullptr)
                    continue;
                Value el(rapidjson::kObjectType);
                el.AddMember("kind", rapidjson::StringRef(kind->name), a);
                for (int pi = 0; kind->types[pi] != 0; ++pi) {
                    // The parameters follow the four bytes of the kind number, four bytes each:
                    // the third one starts at p + 12.
                    const std::uint8_t* q = p + 4 + 4 * pi;
                    if (kind->types[pi] == 'f')
                        el.AddMember(rapidjson::StringRef(kind->params[pi]), static_cast<double>(abp::f32(q)), a);
                    else if (kind->types[pi] == 'u')
                        el.AddMember(rapidjson::StringRef(kind->params[pi]), abp::u32(q), a);
                    else
                        el.AddMember(rapidjson::StringRef(kind->params[pi]), abp::s32(q), a);
                }
                elements.PushBack(el, a);
            }
            em.AddMember("elements", elements, a);
            emitters.PushBack(em, a);
        }
        ej.AddMember("emitters", emitters, a);
        effects.PushBack(ej, a);
    }
    doc.AddMember("effects", effects, a);
    json = toJson(doc);
    return true;
}

// Adds one line of text for each record: its offset in hex, its kind, its length and its name. It
// follows the structure of the project, so offsets need not rise from line to line. Cell maps,
// offset tables, effect elements and the string pool get no line. The lines are appended to what
// text already holds.
bool describeLayout(const std::vector<std::uint8_t>& bytes, std::string& text, std::string& error)
{
    if (!abp::checkProject(bytes.data(), bytes.size(), error))
        return false;
    const abp::ProjectView pv(bytes.data(), bytes.size());
    const abp::Header h = pv.header();
    char line[256];
    // flags is 64 bits wide so that a full 32-bit flag word stays positive, and -1 can mean that
    // the record has none to show.
    auto add = [&](const char* kind, std::int64_t offset, std::int64_t length, const std::string& name,
                   std::int64_t flags = -1) {
        if (flags >= 0)
            std::snprintf(line, sizeof line, "%08llx %-16s flags=%08llx len=%lld %s\n",
                static_cast<unsigned long long>(offset), kind, static_cast<unsigned long long>(flags),
                static_cast<long long>(length), name.c_str());
        else
            std::snprintf(line, sizeof line, "%08llx %-16s len=%lld %s\n", static_cast<unsigned long long>(offset),
                kind, static_cast<long long>(length), name.c_str());
        text += line;
    };
    add("header", 0, abp::kHeaderSize, "");
    for (int i = 0; i < pv.cellCount(); ++i)
        add("cell", h.cells + i * static_cast<std::int64_t>(abp::kCellSize), abp::kCellSize,
            pv.string(pv.cell(i).name));
    for (int i = 0; i < pv.packCount(); ++i) {
        const abp::AnimePackRecord pack = pv.pack(i);
        add("pack", h.animePacks + i * static_cast<std::int64_t>(abp::kPackSize), abp::kPackSize, pv.string(pack.name));
        for (int p = 0; p < pack.partCount; ++p)
            add("part", pack.parts + p * static_cast<std::int64_t>(abp::kPartSize), abp::kPartSize,
                pv.string(pv.part(pack, p).name));
        for (int k = 0; k < pack.animationCount; ++k) {
            const abp::AnimationRecord an = pv.animation(pack, k);
            add("animation", pack.animations + k * static_cast<std::int64_t>(abp::kAnimationSize), abp::kAnimationSize,
                pv.string(an.name));
            add("initialValues", an.initialValues, pack.partCount * static_cast<std::int64_t>(abp::kInitialValuesSize),
                "");
            for (int f = 0; f < an.frameCount; ++f) {
                const std::uint8_t* p = pv.frameData(an, f);
                for (int q = 0; q < pack.partCount; ++q) {
                    abp::FramePart fp;
                    // A frame part's length depends on its flags, so it is found by decoding: the
                    // distance to the next record is the length shown.
                    const std::uint8_t* next = abp::decodeFramePart(p, pv.at(an.initialValues), fp);
                    add("framePart", p - pv.data(), next - p,
                        "frame " + std::to_string(f) + " " + pv.string(pv.part(pack, fp.partIndex).name), fp.flags);
                    p = next;
                }
                if (const std::uint8_t* u = pv.userData(an, f)) {
                    const int count = abp::u16(u);
                    const std::uint8_t* q = u + 2;
                    for (int r = 0; r < count; ++r) {
                        abp::UserDataRecord rec;
                        const std::uint8_t* next = abp::decodeUserData(q, rec);
                        add("userData", q - pv.data(), next - q, "frame " + std::to_string(f), rec.flags);
                        q = next;
                    }
                }
            }
            for (int l = 0; l < pv.labelCount(an); ++l) {
                // The label block is a table of offsets; the record itself lies where the entry
                // points.
                const std::int32_t at = abp::s32(pv.at(an.labels + l * 4));
                add("label", at, abp::kLabelSize, pv.string(abp::readLabel(pv.at(at)).name));
            }
        }
    }
    for (int i = 0; i < pv.effectCount(); ++i) {
        const abp::EffectFileRecord e = pv.effectFile(i);
        add("effect", h.effectFiles + i * static_cast<std::int64_t>(abp::kEffectFileSize), abp::kEffectFileSize,
            pv.string(e.name));
        for (int n = 0; n < e.nodeCount; ++n)
            add("effectNode", e.nodes + n * static_cast<std::int64_t>(abp::kEffectNodeSize), abp::kEffectNodeSize,
                std::to_string(n));
    }
    return true;
}

} // namespace abptool
