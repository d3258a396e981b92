// abptool's writer and describer: round trips, determinism, layouts and refusals.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "anim/AbpFormat.h"
#include "tests/support/TempDir.h"
#include "tools/abp/AbpTool.h"

namespace {

namespace abp = anim::abp;

// Every record and every flag bit of the format.
const char* kFull = R"({
  "imageBaseDir": "art",
  "cellMaps": [
    {"name": "a", "image": "a.png", "wrap": 1, "filter": 0,
     "cells": [{"name": "c0", "x": 1, "y": 2, "w": 30, "h": 40, "pivotX": 0.25, "pivotY": -0.5},
               {"name": "c1", "x": 31, "y": 0, "w": 8, "h": 8}]},
    {"name": "b", "image": "sub/b.png", "wrap": 2, "cells": [{"name": "c0", "w": 16, "h": 16}]}
  ],
  "packs": [
    {"name": "main",
     "parts": [
       {"name": "root"},
       {"name": "body", "blend": "multiply", "colorLabel": "Green", "bounds": 2},
       {"name": "inst", "parent": "body", "type": 3, "instance": "child/loop"},
       {"name": "fx", "parent": "body", "effect": "sparkle", "blend": 2}
     ],
     "animations": [{
       "name": "all", "fps": 24, "frames": 6, "canvas": [320, 200], "pivot": [0.5, 0.25],
       "labels": [["in", 0], ["out", 5]],
       "initial": {"body": {"cell": "a/c0", "x": 3, "rotZ": 10, "radius": 4},
                   "inst": {"instance": {"start": 0, "end": 3, "loop": 2, "flags": 5}},
                   "fx": {"effect": {"startTime": 2, "speed": 0.5}}},
       "keys": {
         "body": {
           "cell": [[0, "a/c0"], [2, "b/c0"], [4, "a/c1"]],
           "x": [[0, 3], [5, 8]], "y": [[1, 1], [3, -2]], "z": [[0, 1]],
           "anchorX": [[0, 0.1]], "anchorY": [[0, -0.1]],
           "rotX": [[0, 15]], "rotY": [[0, 30]], "rotZ": [[0, 10], [5, 100]],
           "scaleX": [[0, 2]], "scaleY": [[0, 0.5]], "opacity": [[0, 255], [5, 0]],
           "sizeX": [[1, 20], [3, 40]], "sizeY": [[2, 10], [4, null]],
           "uvMoveX": [[0, 0.1]], "uvMoveY": [[0, 0.2]], "uvRotation": [[0, 90]],
           "uvScaleX": [[0, 2]], "uvScaleY": [[0, 0.5]], "radius": [[0, 4], [5, 9]],
           "hide": [[3, true], [4, false]], "flipX": [[1, true]], "flipY": [[2, true], [3, false]],
           "vertex": [[2, {"tl": [1, -1], "br": [4, 5]}], [4, null]],
           "colorBlend": [[0, {"type": "add", "all": [0.5, 16711680]}],
                          [3, {"type": 1, "tr": [0.25, 255], "bl": [1, 65280]}]]
         },
         "inst": {"instance": [[2, {"keyFrame": 1, "start": 1, "end": 2, "loop": 0, "speed": 2, "flags": 8}]]},
         "fx": {"effect": [[3, {"keyFrame": 3, "startTime": 0, "speed": 1, "flags": 1}]]}
       },
       "order": [[2, ["root", "fx", "inst", "body"]], [4, ["root", "body", "inst", "fx"]]],
       "userData": [
         {"frame": 0, "part": "body", "integer": 7, "point": [3, -4], "string": "go"},
         {"frame": 0, "part": "root", "se": [5, 2, 1]},
         {"frame": 2, "part": "fx", "jingle": [1, 3, 0]},
         {"frame": 3, "part": "fx", "skill": [12, 2, 0]},
         {"frame": 5, "part": "root", "gimmick": [105, 1, 1], "integer": -1},
         {"frame": 5, "part": "inst", "rect": [3000, 1, 2, 3]}
       ]}]},
    {"name": "child",
     "parts": [{"name": "root"}, {"name": "dot"}],
     "animations": [{"name": "loop", "frames": 4, "initial": {"dot": {"cell": "a/c1"}},
                     "keys": {"dot": {"y": [[0, 0], [3, 3]]}}}]}
  ],
  "effects": [{
    "name": "sparkle", "fps": 60, "seedLocked": true, "lockedSeed": 42, "layoutScale": [150, 80],
    "emitters": [
      {"cell": "a/c1", "blend": "add", "elements": [
        {"kind": "basic", "priority": 1, "maxParticles": 20, "perEmission": 3, "interval": 2, "lifetime": 30,
         "speedMin": 1.5, "speedMax": 3, "lifeMin": 10, "lifeMax": 20, "angle": 90, "angleSpread": 45},
        {"kind": "seed", "seed": 9}, {"kind": "delay", "delay": 4}, {"kind": "gravity", "x": 0, "y": -9.5},
        {"kind": "position", "xMin": -1, "xMax": 1, "yMin": -2, "yMax": 2},
        {"kind": "rotation", "min": 0, "max": 90, "speedMin": 1, "speedMax": 2},
        {"kind": "rotationTrans", "factor": 0.5, "percent": 50}, {"kind": "transSpeed", "min": 0, "max": 1},
        {"kind": "tangentialAcceleration", "min": -1, "max": 1},
        {"kind": "initColor", "min": 4278190335, "max": 4294967295},
        {"kind": "transColor", "min": 16711935, "max": 65280}, {"kind": "alphaFade", "in": 10, "out": 80},
        {"kind": "size", "xMin": 1, "xMax": 2, "yMin": 1, "yMax": 2, "scaleMin": 0.5, "scaleMax": 1.5},
        {"kind": "transSize", "xMin": 0, "xMax": 1, "yMin": 0, "yMax": 1, "scaleMin": 1, "scaleMax": 2},
        {"kind": "pointGravity", "x": 5, "y": 6, "power": 7}, {"kind": "turnToDirection", "value": 1},
        {"kind": "infiniteEmit"}]},
      {"parent": 0, "cell": "b/c0", "elements": [{"kind": "basic", "maxParticles": 4, "lifetime": 10}]}
    ]}]
})";

// Writes a description with image output switched off, so the tests look at the project bytes
// alone. No base directory is set; the sprite-sheet test, whose description names a file to read,
// calls writeProject itself.
bool write(const std::string& json, std::vector<std::uint8_t>& out, std::string& error)
{
    abptool::WriteOptions options;
    options.writeImages = false;
    return abptool::writeProject(json, options, out, error);
}

// Checks determinism in two ways: writing one description twice, and writing the description that
// describeProject makes of the result. The flag scan at the end guards the test itself: it shows
// that kFull really uses each flag bit, so the byte comparison covers them all.
TEST(AbpWriter, RoundTripThroughTheCanonicalDescriptionGivesTheSameBytes)
{
    std::vector<std::uint8_t> first, again, fromDump;
    std::string error;
    ASSERT_TRUE(write(kFull, first, error)) << error;
    ASSERT_TRUE(write(kFull, again, error)) << error;
    EXPECT_EQ(first, again) << "same description, same bytes";

    std::string dump, dump2;
    // The dump is fed back to the writer, so it has to spell out everything the bytes depend on.
    // Comparing bytes catches what the description loses; comparing the second dump with the first
    // shows that the description has settled and does not drift from one pass to the next.
    ASSERT_TRUE(abptool::describeProject(first, dump, error)) << error;
    ASSERT_TRUE(write(dump, fromDump, error)) << error << "\n" << dump;
    EXPECT_EQ(first, fromDump);
    ASSERT_TRUE(abptool::describeProject(fromDump, dump2, error)) << error;
    EXPECT_EQ(dump, dump2);

    // Every flag bit appears somewhere in the written frames.
    const abp::ProjectView pv(first.data(), first.size());
    // Pack 0 is "main", whose one animation holds nearly all the keys of kFull. The "child" pack
    // is not scanned, so a flag used only there would not count below.
    const abp::AnimePackRecord pack = pv.pack(0);
    const abp::AnimationRecord an = pv.animation(pack, 0);
    std::uint32_t seen = 0;
    for (int f = 0; f < an.frameCount; ++f) {
        // A frame's part records lie one after another and differ in length with their flags, so
        // there is no indexing into them: each decode returns the start of the next record. The
        // pointer is taken afresh for every frame.
        const std::uint8_t* p = pv.frameData(an, f);
        for (int k = 0; k < pack.partCount; ++k) {
            abp::FramePart fp;
            p = abp::decodeFramePart(p, pv.at(an.initialValues), fp);
            seen |= fp.flags;
        }
    }
    // The mask is the 27 low bits, 0 to 26. A flag bit added to the format makes this fail once a
    // frame of kFull sets it; one that kFull never sets goes unnoticed, so kFull and the mask have
    // to grow together.
    EXPECT_EQ(seen, 0x07FFFFFFu);
}

// Reads the written bytes back through ProjectView and checks values that the description leaves
// out or gives only indirectly: cell-map slots, strings of absent references, initial defaults and
// the frames on which a size edit is flagged.
TEST(AbpWriter, WritesWhatTheLoaderReliesOn)
{
    std::vector<std::uint8_t> bytes;
    std::string error;
    ASSERT_TRUE(write(kFull, bytes, error)) << error;
    const abp::ProjectView pv(bytes.data(), bytes.size());
    // Cell-map slots in first-reference order; "none" strings point at a real NUL.
    EXPECT_EQ(abp::readCellMap(pv.at(pv.cell(0).cellMap)).index, 0);
    // Cells are numbered across all the maps: "a" has two, so cell 2 is c0 of "b", which belongs
    // to the second slot.
    EXPECT_EQ(abp::readCellMap(pv.at(pv.cell(2).cellMap)).index, 1);
    const abp::PartRecord root = pv.part(pv.pack(0), 0);
    // The root names no instance. The first check rules out a zero offset, the second that the
    // offset leads to some other text.
    EXPECT_NE(root.instanceAnime, 0);
    EXPECT_STREQ(pv.string(root.instanceAnime), "");
    // Initial opacity 255 and scales 1 unless given; the size of the cell by default.
    const abp::AnimationRecord an = pv.animation(pv.pack(0), 0);
    // Part 1 is "body". Its initial block gives only cell, x, rotZ and radius, while its keys set
    // scaleX to 2, uvScaleY to 0.5 and sizeX to 20. The values expected here are therefore the
    // defaults, untouched by the keys; the size 30 is the width of its initial cell a/c0.
    const abp::PartValues v = abp::readInitialValues(pv.initialValues(an, 1));
    EXPECT_EQ(v.opacity, 255);
    EXPECT_FLOAT_EQ(v.scaleX, 1);
    EXPECT_FLOAT_EQ(v.uvScaleY, 1);
    EXPECT_FLOAT_EQ(v.sizeX, 30);
    // Size edits are flagged on every frame from their first key on, and off after a null key.
    std::vector<bool> sizeY;
    for (int f = 0; f < an.frameCount; ++f) {
        const std::uint8_t* p = pv.frameData(an, f);
        // The "main" pack has four parts. All four records are decoded even though only body's is
        // wanted, because a record is reached only by decoding those before it. The part is told
        // by partIndex and not by k, as kFull changes its draw order at frames 2 and 4.
        for (int k = 0; k < 4; ++k) {
            abp::FramePart fp;
            p = abp::decodeFramePart(p, pv.at(an.initialValues), fp);
            if (fp.partIndex == 1)
                sizeY.push_back((fp.flags & abp::kSizeY) != 0);
        }
    }
    // body's sizeY keys are 10 at frame 2 and null at frame 4 of six frames, hence frames 2 and 3
    // only. Comparing the whole vector also checks that body has exactly one record in each frame.
    EXPECT_EQ(sizeY, (std::vector<bool> { false, false, true, true, false, false }));
}

// Pins the text of the layout listing in a few places only, so the rest of its wording can change
// freely. The full text is printed when one of the first two searches fails.
TEST(AbpWriter, LayoutListsEveryRecordWithOffsetFlagsAndLength)
{
    std::vector<std::uint8_t> bytes;
    std::string error, text;
    ASSERT_TRUE(write(kFull, bytes, error)) << error;
    ASSERT_TRUE(abptool::describeLayout(bytes, text, error)) << error;
    EXPECT_NE(text.find("00000000 header           len=34"), std::string::npos) << text;
    // The root of "main" has neither initial values nor keys, so its record carries no flags and
    // no values: these 6 bytes are what a part costs in a frame when nothing about it is edited.
    EXPECT_NE(text.find("framePart        flags=00000000 len=6 frame 0 root"), std::string::npos) << text;
    EXPECT_NE(text.find("userData"), std::string::npos);
    EXPECT_NE(text.find("label"), std::string::npos);
    EXPECT_NE(text.find("effectNode"), std::string::npos);
}

// Each description is meant to hold a single mistake, and the error must contain the given
// fragment. The fragment is searched for, not compared whole, so a message may say more around it.
TEST(AbpWriter, RefusesNamingThePlace)
{
    struct Case {
        const char* name;
        const char* json;
        const char* message;
    };
    // A new case must be valid up to its one mistake, or an earlier check may answer instead. The
    // button cases, for example, list all four labels so that the complaint is about the hit area.
    // Frames count from 0: with 3 frames the last is 2, so the label and the key at 3 are the
    // first ones past the end. In the parent case "b" does exist, but after the part that names
    // it.
    const Case cases[] = {
        { "not JSON", "{", "not valid JSON" },
        { "duplicate cell map", R"({"cellMaps": [{"name": "m", "image": "x"}, {"name": "m", "image": "y"}]})",
            "cellMaps[1]: duplicate cell map name m" },
        { "duplicate cell", R"({"cellMaps": [{"name": "m", "image": "x", "cells": [{"name": "c"}, {"name": "c"}]}]})",
            "duplicate cell name c" },
        { "duplicate part", R"({"packs": [{"name": "p", "parts": [{"name": "r"}, {"name": "r"}]}]})",
            "packs[0].parts[1]: duplicate part name r" },
        { "parent not listed before",
            R"({"packs": [{"name": "p", "parts": [{"name": "r"}, {"name": "a", "parent": "b"}, {"name": "b"}]}]})",
            "parent b is not listed before" },
        { "unknown cell", R"({"packs": [{"name": "p", "parts": [{"name": "r"}],
            "animations": [{"name": "a", "initial": {"r": {"cell": "m/none"}}}]}]})",
            "unknown cell m/none" },
        { "unknown part in keys", R"({"packs": [{"name": "p", "parts": [{"name": "r"}],
            "animations": [{"name": "a", "keys": {"q": {"x": [[0, 1]]}}}]}]})",
            "unknown part q" },
        { "unknown instance",
            R"({"packs": [{"name": "p", "parts": [{"name": "r"}, {"name": "i", "instance": "p/none"}]}]})",
            "unknown instance animation p/none" },
        { "unknown effect", R"({"packs": [{"name": "p", "parts": [{"name": "r", "effect": "none"}]}]})",
            "unknown effect none" },
        { "duplicate animation", R"({"packs": [{"name": "p", "parts": [{"name": "r"}],
            "animations": [{"name": "a"}, {"name": "a"}]}]})",
            "duplicate animation name a" },
        { "label past the end", R"({"packs": [{"name": "p", "parts": [{"name": "r"}],
            "animations": [{"name": "a", "frames": 3, "labels": [["x", 3]]}]}]})",
            "label frame past the end" },
        { "key past the end", R"({"packs": [{"name": "p", "parts": [{"name": "r"}],
            "animations": [{"name": "a", "frames": 3, "keys": {"r": {"x": [[3, 1]]}}}]}]})",
            "past the end" },
        { "fps 0", R"({"packs": [{"name": "p", "parts": [{"name": "r"}], "animations": [{"name": "a", "fps": 0}]}]})",
            "\"fps\" out of range" },
        { "window without close", R"({"packs": [{"name": "p", "parts": [{"name": "r"}],
            "animations": [{"name": "a", "role": "window", "frames": 4,
              "labels": [["open", 0], ["opened", 1], ["close", 2]]}]}]})",
            "needs the label \"closed\"" },
        { "button without hit area", R"({"packs": [{"name": "p", "parts": [{"name": "r"}],
            "animations": [{"name": "a", "role": "button", "frames": 4,
              "labels": [["normal", 0], ["tap", 1], ["disable", 2], ["active", 3]]}]}]})",
            "needs the part \"_hit_area\"" },
        { "button hit area without size", R"({"packs": [{"name": "p", "parts": [{"name": "r"}, {"name": "_hit_area"}],
            "animations": [{"name": "a", "role": "button", "frames": 4,
              "labels": [["normal", 0], ["tap", 1], ["disable", 2], ["active", 3]]}]}]})",
            "needs a size or a bounding radius" },
        { "slider without hit area", R"({"packs": [{"name": "p", "parts": [{"name": "r"}],
            "animations": [{"name": "a", "role": "slider"}]}]})",
            "needs the part \"_hit_area\"" },
        { "draw order missing a part", R"({"packs": [{"name": "p", "parts": [{"name": "r"}, {"name": "a"}],
            "animations": [{"name": "x", "order": [[0, ["a"]]]}]}]})",
            "every part must be listed" },
        { "initial hide not true or false", R"({"packs": [{"name": "p", "parts": [{"name": "r"}],
            "animations": [{"name": "a", "initial": {"r": {"hide": 1}}}]}]})",
            "initial.r.hide: value is not true or false" },
        { "unknown element", R"({"effects": [{"name": "e", "emitters": [{"elements": [{"kind": "nope"}]}]}]})",
            "unknown element kind" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both are new for each case, so a message left by the case before cannot satisfy the
        // search.
        std::vector<std::uint8_t> bytes;
        std::string error;
        EXPECT_FALSE(write(c.json, bytes, error));
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
    }
}

// Follows hide and flipX through four frames to tell apart a value held from the initial block,
// one changed by a key and one that has no initial value at all.
TEST(AbpWriter, OnOffAttributesOfTheInitialHoldUntilAKeySaysOtherwise)
{
    // Part "a" starts hidden and flipped, is shown from frame 2 and hidden again from 3; part
    // "b" has only keys, so it shows before its first one.
    const char* json = R"({"packs": [{"name": "p", "parts": [{"name": "r"}, {"name": "a"}, {"name": "b"}],
        "animations": [{"name": "x", "frames": 4,
          "initial": {"a": {"hide": true, "flipX": true, "flipY": false}},
          "keys": {"a": {"hide": [[2, false], [3, true]]}, "b": {"hide": [[1, true]]}}}]}]})";
    std::vector<std::uint8_t> bytes;
    std::string error;
    ASSERT_TRUE(write(json, bytes, error)) << error;
    const abp::ProjectView pv(bytes.data(), bytes.size());
    const abp::AnimePackRecord pack = pv.pack(0);
    const abp::AnimationRecord an = pv.animation(pack, 0);
    // What one frame should show; the array below has one entry per frame, starting at frame 0.
    struct Expected {
        bool aHidden, aFlipped, bHidden;
    };
    // For "a" the initial hide covers frames 0 and 1, the key at 2 shows it and the key at 3 hides
    // it again, while flipX has no key and stays on throughout. For "b" the key at 1 hides it from
    // then on, so only frame 0 shows it.
    const Expected expected[] = { { true, true, false }, { true, true, true }, { false, true, true },
        { true, true, true } };
    for (int f = 0; f < an.frameCount; ++f) {
        SCOPED_TRACE(f);
        std::uint32_t flags[3] = {};
        const std::uint8_t* p = pv.frameData(an, f);
        for (int k = 0; k < pack.partCount; ++k) {
            abp::FramePart fp;
            p = abp::decodeFramePart(p, pv.at(an.initialValues), fp);
            // Stored by partIndex, so the checks below do not depend on the order in which the
            // frame lists its parts.
            flags[fp.partIndex] = fp.flags;
        }
        EXPECT_EQ((flags[1] & abp::kHide) != 0, expected[f].aHidden);
        EXPECT_EQ((flags[1] & abp::kFlipX) != 0, expected[f].aFlipped);
        // Giving flipY as false in the initial block must not set the flag; only its value counts,
        // not its presence.
        EXPECT_EQ(flags[1] & abp::kFlipY, 0u);
        EXPECT_EQ((flags[2] & abp::kHide) != 0, expected[f].bHidden);
    }
}

// Reads cells from a plist written to a temporary directory, then marks one frame as rotated and
// expects a refusal that names it. Only the plist is created, never sheet.png, and image output is
// off.
TEST(AbpWriter, TakesCellsFromASpriteSheetAndRefusesRotatedFrames)
{
    testsupport::TempDir dir;
    // b.png is listed before a.png on purpose of the check below: the cells come out with "a"
    // first, so their numbers do not follow the order in the document.
    const std::string plist = R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict><key>frames</key><dict>
<key>b.png</key><dict><key>frame</key><string>{{10,0},{5,6}}</string><key>rotated</key><false/></dict>
<key>a.png</key><dict><key>frame</key><string>{{0,0},{10,12}}</string><key>rotated</key><false/></dict>
</dict></dict></plist>)";
    testsupport::writeFile(dir.path() / "sheet.plist", plist);
    abptool::WriteOptions options;
    // The description names the sheet by a relative path, which is looked up from here.
    options.baseDir = dir.path().string();
    options.writeImages = false;
    std::vector<std::uint8_t> bytes;
    std::string error;
    const std::string json = R"({"cellMaps": [{"name": "s", "image": "sheet.png", "sheet": "sheet.plist"}]})";
    ASSERT_TRUE(abptool::writeProject(json, options, bytes, error)) << error;
    const abp::ProjectView pv(bytes.data(), bytes.size());
    ASSERT_EQ(pv.cellCount(), 2);
    // The cell takes the frame's name without ".png". Height 12 belongs to a.png and x 10 to
    // b.png, so the two checks after this also show that each cell kept its own rectangle.
    EXPECT_STREQ(pv.string(pv.cell(0).name), "a");
    EXPECT_EQ(pv.cell(0).height, 12);
    EXPECT_EQ(pv.cell(1).x, 10);

    std::string rotated = plist;
    // The 8 is the length of "<false/>". find stops at the first match, which is b.png's entry, so
    // that is the name expected in the error; a.png stays unrotated.
    rotated.replace(rotated.find("<false/>"), 8, "<true/>");
    // Overwrites the same file, so the description and options above serve again and the rotated
    // frame is the only difference between the two calls.
    testsupport::writeFile(dir.path() / "sheet.plist", rotated);
    EXPECT_FALSE(abptool::writeProject(json, options, bytes, error));
    EXPECT_NE(error.find("frame b.png is rotated"), std::string::npos) << error;
}

// Puts a description from the source tree through the same round trip as kFull, so a change to the
// writer that refuses or alters this content shows up here. Editing the sample needs no change to
// the test as long as it still writes.
TEST(AbpWriter, TheSampleWindowWritesAndRoundTrips)
{
    const std::filesystem::path source = std::filesystem::path(ZQ2_SOURCE_DIR) / "content/abp/ui_sample_window.json";
    const std::string json = testsupport::readFile(source);
    // Stops on an empty text, which the writer would otherwise report as a fault in the JSON.
    ASSERT_FALSE(json.empty());
    std::vector<std::uint8_t> bytes, again;
    std::string error, dump;
    ASSERT_TRUE(write(json, bytes, error)) << error;
    ASSERT_TRUE(abptool::describeProject(bytes, dump, error)) << error;
    ASSERT_TRUE(write(dump, again, error)) << error;
    EXPECT_EQ(bytes, again);
}

} // namespace
