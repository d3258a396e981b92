// The .abp reader: record decoding, and the one check that refuses a project before any use.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "anim/AbpFormat.h"
#include "tools/abp/AbpTool.h"

namespace {

namespace abp = anim::abp;

// Builds a record by chained calls, in host byte order and without padding. Each method fixes the
// width by converting before it calls raw, which writes sizeof(T) bytes: s16(7) adds two bytes,
// while raw(7) would add four.
struct Bytes {
    std::vector<std::uint8_t> b;
    Bytes& s16(int v) { return raw(static_cast<std::int16_t>(v)); }
    Bytes& u16(int v) { return raw(static_cast<std::uint16_t>(v)); }
    Bytes& s32(std::int32_t v) { return raw(v); }
    Bytes& u32(std::uint32_t v) { return raw(v); }
    Bytes& f32(float v) { return raw(v); }
    template <typename T> Bytes& raw(T v)
    {
        std::uint8_t tmp[sizeof(T)];
        std::memcpy(tmp, &v, sizeof(T));
        b.insert(b.end(), tmp, tmp + sizeof(T));
        return *this;
    }
};

// Initial values of one part: everything distinct, so that a value taken from here shows.
std::vector<std::uint8_t> initialValues()
{
    // Twelve bytes with cell index 7 and opacity 200, then 18 floats from 100 to 117, then 40
    // bytes for the instance (1 to 6) and the effect (7 to 10): 124 in all. A float's value gives
    // its place in the run, so the 108 expected for scaleX is the ninth.
    Bytes v;
    v.s16(0).s16(0).u32(0).s16(7).u16(200);
    for (int i = 0; i < 18; ++i)
        v.f32(100.0f + i);
    v.s32(1).s32(2).s32(3).s32(4).f32(5).s32(6).s32(7).s32(8).f32(9).s32(10);
    // EXPECT and not ASSERT, because the ASSERT macros return without a value and don't compile in
    // a function that returns one.
    EXPECT_EQ(v.b.size(), abp::kInitialValuesSize);
    return v.b;
}

// A record is two bytes, a four-byte flag word and then only the flagged values, in an order fixed
// by the format. The decoder returns the address just after the record, so a value read at the
// wrong width also shows up as a wrong length.
TEST(AbpDecode, FrameRecordsTakeWhatTheyFlagAndTheRestFromInitialValues)
{
    const std::vector<std::uint8_t> init = initialValues();
    struct Case {
        const char* name;
        Bytes record;
        std::size_t length;
        std::function<void(const abp::FramePart&)> check;
    };
    std::vector<Case> cases;
    cases.push_back({ "flag word 0", Bytes().s16(0).u32(0), 6, [](const abp::FramePart& f) {
                         EXPECT_EQ(f.values.cellIndex, 7);
                         EXPECT_EQ(f.values.opacity, 200);
                         EXPECT_FLOAT_EQ(f.values.posX, 100);
                         EXPECT_FLOAT_EQ(f.values.boundingRadius, 117);
                         EXPECT_EQ(f.values.instance.end, 3);
                         EXPECT_EQ(f.values.effect.loopFlags, 10);
                     } });
    // 6 + 2 + 4 + 2 = 14 bytes. Reading the cell as four bytes would shift scaleY and opacity.
    // scaleX isn't flagged and keeps its initial 108.
    cases.push_back({ "cell and opacity are two bytes each",
        Bytes().s16(0).u32(abp::kCell | abp::kOpacity | abp::kScaleY).s16(3).f32(2.5f).u16(77), 14,
        [](const abp::FramePart& f) {
            EXPECT_EQ(f.values.cellIndex, 3);
            EXPECT_FLOAT_EQ(f.values.scaleY, 2.5f);
            EXPECT_EQ(f.values.opacity, 77);
            EXPECT_FLOAT_EQ(f.values.scaleX, 108);
        } });
    // Corners left out of a mask take no room. Vertex mask 0x5 names corners 0 and 2 with two
    // shorts each: 2 + 2 x 4 = 10 bytes. In 0x0A02 the low byte is the type and bits 8-11 name
    // corners 1 and 3, with a rate and a colour each: 2 + 2 x 8 = 18. The second entry of a block
    // therefore belongs to corner 2 or 3, not to corner 1.
    cases.push_back({ "instance, effect, vertex and colour blocks in order",
        Bytes()
            .s16(0)
            .u32(abp::kInstance | abp::kEffect | abp::kVertex | abp::kColorBlend)
            .s32(11)
            .s32(12)
            .s32(13)
            .s32(14)
            .f32(1.5f)
            .s32(15)
            .s32(21)
            .s32(22)
            .f32(0.5f)
            .s32(23)
            .u16(0x5)
            .s16(1)
            .s16(-2)
            .s16(3)
            .s16(-4)
            .u16(0x0A02)
            .f32(0.25f)
            .u32(0x112233)
            .f32(0.75f)
            .u32(0x445566),
        6 + 24 + 16 + 10 + 18, [](const abp::FramePart& f) {
            EXPECT_EQ(f.values.instance.keyFrame, 11);
            EXPECT_FLOAT_EQ(f.values.instance.speed, 1.5f);
            EXPECT_EQ(f.values.effect.loopFlags, 23);
            EXPECT_EQ(f.vertex.mask, 0x5);
            EXPECT_EQ(f.vertex.dx[2], 3);
            EXPECT_EQ(f.vertex.dy[2], -4);
            EXPECT_EQ(f.blend.type, 2);
            EXPECT_FALSE(f.blend.single);
            EXPECT_EQ(f.blend.mask, 0xA);
            EXPECT_EQ(f.blend.color[1], 0x112233u);
            EXPECT_FLOAT_EQ(f.blend.rate[3], 0.75f);
        } });
    // Bit 12 of 0x1F01 marks a single colour, so one rate and one colour follow. Going by the four
    // corner bits would read 32 bytes instead of 8. The colour is copied to all four corners, so
    // it can be looked up by corner in either form.
    cases.push_back({ "one colour for all corners whatever bits 8-11 say",
        Bytes().s16(0).u32(abp::kColorBlend).u16(0x1F01).f32(0.5f).u32(0xABCDEF), 6 + 2 + 8,
        [](const abp::FramePart& f) {
            EXPECT_TRUE(f.blend.single);
            for (int c = 0; c < 4; ++c)
                EXPECT_EQ(f.blend.color[c], 0xABCDEFu);
        } });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        abp::FramePart out;
        const std::uint8_t* end = abp::decodeFramePart(c.record.b.data(), init.data(), out);
        EXPECT_EQ(static_cast<std::size_t>(end - c.record.b.data()), c.length);
        // Checks the row itself: bytes that don't add up to the stated length fail here and aren't
        // blamed on the decoder alone.
        EXPECT_EQ(c.record.b.size(), c.length);
        c.check(out);
    }
}

// Four bytes of flags and part index come first, then 4 for the integer, 16 for the second value,
// 8 for the third and 6 for the string, each only if its bit is set. All four bits give 4 + 4 + 16
// + 8 + 6 = 38. An absent integer or string offset reads as 0.
TEST(AbpDecode, UserDataRecordsSkipAbsentValues)
{
    struct Case {
        int flags;
        std::size_t length;
    };
    for (const Case& c : { Case { 8, 10 }, Case { 1, 8 }, Case { 2, 20 }, Case { 4, 12 }, Case { 15, 38 } }) {
        Bytes r;
        r.u16(c.flags).u16(0);
        if (c.flags & 1)
            r.s32(5);
        if (c.flags & 2)
            r.s32(3100).s32(1).s32(2).s32(0);
        if (c.flags & 4)
            r.s32(-1).s32(9);
        // The string is stored as a length and an offset. Offset 40 lies beyond even the longest
        // record here, so the decoder must only copy it and not follow it.
        if (c.flags & 8)
            r.u16(3).s32(40);
        abp::UserDataRecord out;
        EXPECT_EQ(static_cast<std::size_t>(abp::decodeUserData(r.b.data(), out) - r.b.data()), c.length);
        EXPECT_EQ(out.flags, c.flags);
        EXPECT_EQ(out.integer, (c.flags & 1) ? 5 : 0);
        EXPECT_EQ(out.string, (c.flags & 8) ? 40 : 0);
    }
}

// The tests below rely on the numbers in this project. The parts get indices 0, 1 and 2, so 3 is
// the first invalid one; frames run from 0 to 2; and only frame 1 has user data.
const char* kProject = R"({
  "cellMaps": [{"name": "m", "image": "m.png", "cells": [{"name": "c", "w": 4, "h": 4}]}],
  "packs": [{"name": "p",
    "parts": [{"name": "root"}, {"name": "a"}, {"name": "b", "parent": "a"}],
    "animations": [{"name": "x", "frames": 3,
      "labels": [["start", 0], ["end", 2]],
      "initial": {"a": {"cell": "m/c"}},
      "keys": {"a": {"x": [[0, 0], [2, 10]]}},
      "userData": [{"frame": 1, "part": "b", "string": "hello"}]}]}],
  "effects": [{"name": "fx", "emitters": [{"cell": "m/c", "elements": [{"kind": "basic", "maxParticles": 8, "lifetime": 10}]}]}]
})";

std::vector<std::uint8_t> project()
{
    std::vector<std::uint8_t> bytes;
    std::string error;
    abptool::WriteOptions options;
    options.writeImages = false;
    EXPECT_TRUE(abptool::writeProject(kProject, options, bytes, error)) << error;
    return bytes;
}

TEST(AbpCheck, AWrittenProjectPassesAndReadsBack)
{
    const std::vector<std::uint8_t> bytes = project();
    std::string error;
    // The view below is built only on bytes that the check has accepted, so a refusal ends the
    // test here.
    ASSERT_TRUE(abp::checkProject(bytes.data(), bytes.size(), error)) << error;
    const abp::ProjectView pv(bytes.data(), bytes.size());
    const abp::AnimePackRecord pack = pv.pack(0);
    const abp::AnimationRecord anim = pv.animation(pack, 0);
    EXPECT_EQ(pv.labelFrame(anim, "end"), 2);
    EXPECT_EQ(pv.labelFrame(anim, "missing"), -1);
    // Frames outside 0 to 2 must give null and not a neighbouring table entry. Frame 0 is valid
    // but has no user data, which is also null, so callers can't tell the two apart by the
    // pointer.
    EXPECT_EQ(pv.frameData(anim, 3), nullptr);
    EXPECT_EQ(pv.frameData(anim, -1), nullptr);
    EXPECT_EQ(pv.userData(anim, 0), nullptr);
    ASSERT_NE(pv.userData(anim, 1), nullptr);
}

TEST(AbpCheck, NoLabelTableMeansNoLabels)
{
    std::vector<std::uint8_t> bytes = project();
    const abp::ProjectView pv(bytes.data(), bytes.size());
    const abp::AnimePackRecord pack = pv.pack(0);
    const std::size_t at = static_cast<std::size_t>(pack.animations);
    // Each field is cleared in its own copy while the other keeps its value. A zero offset with a
    // count of 2 and a good offset with a count of 0 must both pass the check and both mean that
    // there are no labels.
    for (int which : { 16, 24 }) { // the label table offset, then the label count
        std::vector<std::uint8_t> copy = bytes;
        std::memset(copy.data() + at + which, 0, which == 16 ? 4 : 2);
        std::string error;
        ASSERT_TRUE(abp::checkProject(copy.data(), copy.size(), error)) << error;
        const abp::ProjectView view(copy.data(), copy.size());
        EXPECT_EQ(view.labelFrame(view.animation(view.pack(0), 0), "start"), -1);
    }
}

// Each row damages one place in a copy of a good project. The places are worked out from offsets
// read in the undamaged bytes, which hold for the copy because its layout is the same.
TEST(AbpCheck, RefusesWhatWouldLeaveTheFileNamingThePlace)
{
    const std::vector<std::uint8_t> good = project();
    const abp::ProjectView pv(good.data(), good.size());
    const abp::Header h = pv.header();
    const abp::AnimePackRecord pack = pv.pack(0);
    const std::size_t anim = static_cast<std::size_t>(pack.animations);
    const abp::AnimationRecord ar = pv.animation(pack, 0);
    const std::size_t frame0 = static_cast<std::size_t>(abp::s32(good.data() + ar.frames));
    const std::size_t ud1 = static_cast<std::size_t>(abp::s32(good.data() + ar.userData + 4));
    const abp::EffectFileRecord fx = pv.effectFile(0);
    using Mutate = std::function<void(std::vector<std::uint8_t>&)>;
    // The returned lambda keeps the place and the value by copy, since it runs long after these
    // parameters are gone. memcpy is used because the place needn't be aligned.
    auto put32 = [](std::size_t at, std::int32_t v) {
        return [at, v](std::vector<std::uint8_t>& b) { std::memcpy(b.data() + at, &v, 4); };
    };
    auto put16 = [](std::size_t at, std::int16_t v) {
        return [at, v](std::vector<std::uint8_t>& b) { std::memcpy(b.data() + at, &v, 2); };
    };
    struct Case {
        const char* name;
        Mutate mutate;
        const char* message;
    };
    // 0x7FFFFFF0 is 15 below the 32-bit maximum, so a bounds test that adds a record size in 32
    // bits would overflow on it. Part 1 with parent 2 points forward, which breaks the rule that
    // parents come before their children. The file's last byte is the NUL of a string, so
    // replacing it lets that string run off the end.
    const std::vector<Case> cases = {
        { "shorter than the header", [](std::vector<std::uint8_t>& b) { b.resize(20); }, "header" },
        { "cell array past the end", put16(28, 30000), "cell array" },
        { "cell offset far outside", put32(16, 0x7FFFFFF0), "cell array" },
        { "negative cell map slot", put16(static_cast<std::size_t>(abp::s32(good.data() + h.cells + 4)) + 8, -1),
            "negative texture slot" },
        { "string without its NUL", [](std::vector<std::uint8_t>& b) { b.back() = 'x'; }, "string" },
        { "parent after its child", put16(static_cast<std::size_t>(pack.parts) + 28 + 6, 2), "parent index" },
        { "more than 512 parts", put16(static_cast<std::size_t>(h.animePacks) + 12, 513), "512" },
        { "fps 0", put16(anim + 22, 0), "fps" },
        { "negative fps", put16(anim + 22, -5), "fps" },
        { "frame part index out of range", put16(frame0, 3), "part index" },
        { "frame table entry outside", put32(static_cast<std::size_t>(ar.frames) + 8, 0x7FFFFFFF), "frame part" },
        { "frame record past the end",
            [&ar](std::vector<std::uint8_t>& b) {
                // The six bytes of index and flags still fit into the last eight, but the two
                // flagged floats need eight more: 14 in all.
                const std::int32_t nearEnd = static_cast<std::int32_t>(b.size() - 8);
                std::memcpy(b.data() + ar.frames, &nearEnd, 4);
                const std::uint32_t flags = abp::kPosX | abp::kPosY; // 8 more bytes than remain
                std::memcpy(b.data() + nearEnd + 2, &flags, 4);
                // Part index 0 is valid, so this row is refused for its length and not for its
                // index.
                b[static_cast<std::size_t>(nearEnd)] = 0;
                b[static_cast<std::size_t>(nearEnd) + 1] = 0;
            },
            "frame part record" },
        { "user data part index", put16(ud1 + 4, 9), "user data record: part index" },
        { "user data string outside", put32(ud1 + 2 + 6, 0x7FFFFFF0), "user data record: string" },
        { "label record outside", put32(static_cast<std::size_t>(ar.labels), -4), "label" },
        { "effect node parent after itself", put16(static_cast<std::size_t>(fx.nodes) + 16 + 2, 5), "effect node" },
        { "effect element outside",
            put32(static_cast<std::size_t>(abp::s32(good.data() + fx.nodes + 16 + 12)), 0x7FFFFFF0), "effect element" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every row starts from the good bytes again. Otherwise the damage of an earlier row could
        // cause the refusal that a later one expects.
        std::vector<std::uint8_t> bytes = good;
        c.mutate(bytes);
        std::string error;
        EXPECT_FALSE(abp::checkProject(bytes.data(), bytes.size(), error));
        // The message has to name the structure and give an offset, so a refusal for some other
        // reason doesn't count as a pass.
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
        EXPECT_NE(error.find("offset"), std::string::npos) << error;
    }
}

} // namespace
